// Form19, "Kreator formularza".
// The form wizard: the form element's attributes on one page, its controls
// as element lines on the other, and the whole form inserted at the caret.
// The element list is emptied at every opening.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TForm1;
class TForm26;

namespace marlune {
class ListaUporzadkowana;
}

// What the properties page says, for the plain function below.
struct WlasciwosciFormularza {
    QString akcja = QStringLiteral("http://");
    QString nazwa, identyfikator, klasa;
    QString metoda = QStringLiteral("POST");
    QString kodowanie, cel;
    QString autouzupelnianie, walidacja; // "", "tak", "nie"
};

// The action as written: entities for "<", ">" and "&"; a prefix alone
// (any letter case) or nothing gives an empty action.
QString akcja_formularza(const QString &akcja);
// Empty when the action is fine; else the message ("Niepoprawny adres e-mail.").
QString blad_akcji(const QString &akcja);
// The file-field message for the method and encoding, empty when both fit.
QString komunikat_pola_pliku(const QString &metoda, const QString &kodowanie);
// The form for the caret at column `kolumna` (1-based): start tag, the
// element lines (or one blank line), end tag, joined by CR LF. With
// `z_celem` false the target is left out. `jako_wpisane`: PHP documents,
// where values stand as typed. The method and encoding must have been
// corrected for a file field already.
QString tekst_formularza(const WlasciwosciFormularza &w, const QStringList &elementy, int kolumna,
                         bool z_celem, bool jako_wpisane = false);

class TForm19 : public QDialog {
    Q_OBJECT
public:
    explicit TForm19(TForm1 &okno);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    QComboBox *ComboBox1 = nullptr; // action
    QLineEdit *Edit1 = nullptr;     // name
    QLineEdit *Edit3 = nullptr;     // id
    QPushButton *Button8 = nullptr; // "Użyj nazwy"
    QLineEdit *Edit2 = nullptr;     // class
    QComboBox *ComboBox2 = nullptr; // method
    QComboBox *ComboBox4 = nullptr; // encoding
    QComboBox *ComboBox3 = nullptr; // target
    QComboBox *ComboBox5 = nullptr; // autocomplete
    QComboBox *ComboBox6 = nullptr; // validation
    QPushButton *BitBtn7 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr, *BitBtn10 = nullptr,
                *BitBtn11 = nullptr;
    marlune::ListaUporzadkowana *lista = nullptr; // ListBox1 and its buttons
    QPushButton *BitBtn1 = nullptr; // "Dodaj"
    QPushButton *BitBtn3 = nullptr; // "Edytuj"
    QPushButton *Button1 = nullptr; // "Wstaw"
    QPushButton *Button2 = nullptr; // "Zamknij"

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button8Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn6Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void pomoc(QPushButton *przycisk);

    WlasciwosciFormularza wlasciwosci() const;
    TForm26 *Form26();

    static const QStringList &przedrostki_akcji();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};

namespace marlune {
// "Wstaw" > "Formularz" > "Nowy formularz": the read-only refusal, else the wizard.
void MenuItem103Click(TForm1 &okno);
}
