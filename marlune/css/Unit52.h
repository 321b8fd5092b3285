// Form52, "Pobieranie kodu koloru".
// The screen colour picker: while it is open the main window is minimised,
// a magnifier shows the pixels around the mouse pointer ten times enlarged,
// and "Wstaw" writes the code of the pixel under the pointer at the caret.
// Each tick grabs only the few pixels around the pointer from the screen
// under it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class TForm1;

namespace css {

// Pixels grabbed around the pointer: 21 by 11 (the pointer's pixel in the
// middle), in the screen's device pixels. A null image: the system refused.
using Przechwytywanie = std::function<QImage(const QPoint &wskaznik)>;
// For tests: replaces the real grab (empty: the real one). Returns the previous.
Przechwytywanie ustaw_przechwytywanie(Przechwytywanie p);
QImage przechwyc_otoczenie(const QPoint &wskaznik);

// The window system refuses screen capture to applications (Wayland).
bool przechwytywanie_zabronione();

// The code of the pixel in the middle of a grab, "#RRGGBB" or, with `rgb`
// "1", "rgb(r,g,b)"; empty for a null image.
QString kod_srodka(const QImage &otoczenie, const QString &rgb);

} // namespace css

class TForm52 : public QDialog {
    Q_OBJECT
public:
    explicit TForm52(TForm1 &okno);

    QLabel *Label1 = nullptr;   // instructions
    QLabel *Image1 = nullptr;   // the magnifier
    QLabel *Label2 = nullptr;   // the code of the last pixel read
    QPushButton *Button1 = nullptr;  // "Wstaw"
    QTimer *Timer1 = nullptr;   // hexadecimal codes
    QTimer *Timer2 = nullptr;   // rgb codes

    void FormShow();
    void FormClose();
    // One tick: grabs, magnifies, shows the code (rgb form with `rgb`).
    void odczytaj(bool rgb);
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int wynik) override;

private:
    TForm1 &okno_;
    bool blad_pokazany_ = false;
};

// "Kod koloru z wybranej pozycji ekranu".
void MenuItem593Click(TForm1 &okno);
