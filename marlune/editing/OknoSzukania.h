// What the find dialog and the replace dialog share: the single-line and
// multi-line pages, the options panel and their coupling. The dialogs only
// check and record their input; the command that opened one searches after
// it has closed.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class Edycja;
class TForm1;

class OknoSzukania : public QDialog {
    Q_OBJECT
public:
    // --- components -------------------------------------------------------
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;     // single-line
    QWidget *TabSheet2 = nullptr;     // multi-line
    QComboBox *ComboBox1 = nullptr;   // single-line search text, with history
    QPlainTextEdit *Memo1 = nullptr;  // multi-line search text
    QWidget *Panel1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;   // "Uwzględniaj wielkość liter"
    QCheckBox *CheckBox4 = nullptr;   // "Tylko całe słowa"
    QCheckBox *CheckBox5 = nullptr;   // "Wyrażenia regularne"
    QCheckBox *CheckBox3 = nullptr;   // all open files
    QCheckBox *CheckBox2 = nullptr;   // "Rozpocznij od pozycji kursora"
    QCheckBox *CheckBox6 = nullptr;   // "Tylko w zaznaczonym tekście"
    QGroupBox *RadioGroup1 = nullptr; // "Kierunek"
    QRadioButton *RadioButton2 = nullptr; // "w górę"
    QRadioButton *RadioButton1 = nullptr; // "w dół"

    bool wieloliniowa() const;
    // The search text of the page in use.
    QString tekst_szukany() const;
    QWidget *pole_szukane() const;
    // The option bits 0x1, 0x2 and 0x200 as ticked.
    quint32 opcje_podstawowe() const;
    // Where the search runs as ticked: the whole text unless it starts at
    // the caret, upwards, only in the selection.
    quint32 opcje_zakresu() const;

    // Page and option rules, run when a page becomes visible and when the
    // dialog is shown.
    void TabSheet1Show();
    void TabSheet2Show();
    void CheckBox3Change();
    void FormShow();

protected:
    struct Podpisy {
        const char *okno;
        const char *karty;  // the tab list's name
        const char *strona1;
        const char *strona2;
        const char *wszystkie_pliki;
        const char *slad_pokazania;
        const char *slad_strony1;
        const char *slad_strony2;
        const char *slad_wszystkich;
        const char *etykieta_strony2; // component name of the label on page 2
    };
    OknoSzukania(TForm1 &okno, Edycja &edycja, const Podpisy &podpisy);

    // Field layouts of the two pages, for the subclass to add its own rows.
    QVBoxLayout *uklad_strony1 = nullptr;
    QVBoxLayout *uklad_strony2 = nullptr;
    QVBoxLayout *uklad_przyciskow = nullptr;

    // Shows an error about the field owned by the dialog, then focuses it.
    void blad_pola(QWidget *pole, const QString &tekst);
    // Puts `tekst` first in the history of `lista` unless an item equals it.
    static void dopisz_do_historii(QComboBox *lista, const QString &tekst);

    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

    TForm1 &okno;
    Edycja &edycja;

private:
    void zastosuj_strone(bool wieloliniowa);

    Podpisy podpisy_;
    bool pierwsze_pokazanie_ = true;
};
