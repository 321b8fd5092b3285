// Form9, "Idź do linii...".
// "Idź do linii...": the line number the caret of the active document
// jumps to.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

namespace marlune {
// The runtime's integer conversion as the line number uses it: blanks and
// tabs in front, an optional sign, then decimal digits, or hexadecimal after
// "$", "x", "X", "0x" or "0X", binary after "%", octal after "&"; nothing
// may follow. False when that is no 32-bit signed number.
bool tekst_na_liczbe_calkowita(const QString &tekst, qint32 &wynik);
} // namespace marlune

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Zamknij"

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void blad(const QString &tekst);
    TForm1 &okno;
};
