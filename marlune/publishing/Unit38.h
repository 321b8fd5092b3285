// Form38, "Formatowanie kodu za pomocą programu Tidy".
// "Formatowanie kodu za pomocą programu Tidy": the saved (X)HTML document
// reformatted by tidy with the options chosen here, put in place of the
// editor's text as one undo step; tidy's messages and version in the memo.
#pragma once

#include "documents/Dokumenty.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TForm1;
class TSynEdit;

namespace marlune {

// The dialog's choices.
struct OpcjeFormatowania {
    bool wciecie = true;        // CheckBox1
    int szerokosc_wciecia = 2;  // SpinEdit1
    bool word2000 = false;      // CheckBox2
    bool czysc = false;         // CheckBox3
    int konwersja = 0;          // 0 none, 1 XHTML, 2 XML, 3 HTML
    bool zawijanie = false;     // CheckBox4
    int kolumna_zawijania = 80; // SpinEdit2
};

// The options the choices give, as shown (no trailing blank).
QString parametry_tidy(const OpcjeFormatowania &o, StronaKodowa strona);
// The fixed tail after the options, with the quoted path.
QString koncowka_polecenia_tidy(const QString &plik);
// The whole argument list of a formatting run: the fixed options, the
// entity guard of raw mode, the chosen options, the extra ones typed by the
// user (split as a command line is), the tail and the path.
QStringList argumenty_formatowania(const OpcjeFormatowania &o, StronaKodowa strona, const QString &dodatkowe,
                                   const QString &plik);

// The first line end of a text: "\r\n", "\n" or "\r"; empty when none.
QString koniec_linii_tekstu(QStringView tekst);

inline const QString ADRES_OPCJI_TIDY = QStringLiteral("https://api.html-tidy.org/tidy/quickref_5.6.0.html");

} // namespace marlune

class TForm38 : public QDialog {
    Q_OBJECT
public:
    explicit TForm38(TForm1 &okno);

    QCheckBox *CheckBox1 = nullptr;  // "Szerokość wcięcia (w kolumnach)"
    QSpinBox *SpinEdit1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;  // "Usuń formatowanie kodu programu Word 2000"
    QCheckBox *CheckBox3 = nullptr;  // "Zastąp przestarzałe znaczniki stylami CSS"
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr;
    QCheckBox *CheckBox4 = nullptr;  // "Zawijanie tekstu w kolumnie nr"
    QSpinBox *SpinEdit2 = nullptr;
    QLineEdit *Edit2 = nullptr;      // extra options
    QLineEdit *Edit1 = nullptr;      // options in use
    QPlainTextEdit *Memo1 = nullptr; // tidy's messages
    QPushButton *Button1 = nullptr;  // "Wykonaj formatowanie kodu"
    QPushButton *Button2 = nullptr;  // "Zamknij"
    QPushButton *Button3 = nullptr;  // "Sprawdź wersję programu Tidy"
    QPushButton *Button4 = nullptr;  // "Lista opcji konfiguracyjnych (online)"

    // Built when the dialog is shown: the document and the editor it
    // belongs to.
    QString plik;
    QPointer<TSynEdit> edytor;
    QString parametry;

    marlune::OpcjeFormatowania opcje() const;
    void FormShow();
    void ustaw_i_pokaz_parametry();
    void Button1Click();
    void Button3Click();
    void Button4Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void pokaz_w_memo(const QStringList &linie);
    TForm1 &okno;
};

// "Formatuj kod za pomocą programu Tidy".
void MenuItem460Click(TForm1 &okno, QObject *nadawca);
void zarejestruj_formatowanie_tidy(TForm1 &okno);
