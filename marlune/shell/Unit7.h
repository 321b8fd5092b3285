// Form7, "Pomoc" (captioned by the topic shown).
// The help window: one short text at a time, the FAQ of the "Pomoc" menu
// or the explanation behind a help button of a dialog. The opener stores
// the asking control in TForm1::nadawca_pomocy and sets the height; the
// window picks caption and text by that control.
//
// A help button is recognised by its object name and the object name of its
// window ("BitBtn3" in "Form57"), so the dialogs need no link to this unit.
#pragma once

#include <QDialog>
#include <QString>


class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm1;

namespace marlune {

struct TematPomocy {
    const char *formularz;  // object name of the dialog ("Form57")
    const char *przycisk;   // object name of its help button ("BitBtn3")
    const char *podpis;     // window caption (UTF-8)
    const char *tekst;      // lines joined by CR LF (UTF-8)
    int obrazek;            // 0: none, 1: Image1 (border styles), 2: Image2 (rounded corners)
};

// The topic of a control; nullptr when it has none.
const TematPomocy *temat_pomocy(const QObject *nadawca);

inline const QString PODPIS_FAQ = QStringLiteral("Pomoc - FAQ");
inline constexpr int WYSOKOSC_FAQ = 555;
// Lines joined by CR LF.
QString tekst_faq();

} // namespace marlune

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(TForm1 &okno);

    TForm1 &okno;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPushButton *Button1 = nullptr;

    // The height in design pixels, scaled to this screen.
    void ustaw_wysokosc(int wysokosc_96);
    // Caption and text as the FAQ command sets them.
    void ustaw_tekst(const QString &podpis, const QString &tekst);
    QString tekst() const;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;

private:
    void ulozenie();
};

// What every help button does: store the asking control, set the height
// (design pixels) and show the window modally.
void pokaz_pomoc(TForm1 &okno, QObject *nadawca, int wysokosc_96);
// The one instance of the help window.
TForm7 *Form7(TForm1 &okno);
