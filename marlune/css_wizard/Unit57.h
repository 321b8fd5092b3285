// Form57, "Kreator stylów CSS".
// The CSS style wizard: nine pages of CSS properties made into a style
// attribute, bare declarations or a rule at the caret. One instance for the
// run; the fields keep their values between openings except what FormShow
// resets. What is written comes from kreator::generuj (Generator.h).
#pragma once

#include "css_wizard/Generator.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TColorBox;
class TForm1;

class TForm57 : public QDialog {
    Q_OBJECT
public:
    explicit TForm57(TForm1 &okno);

    QTabWidget *PageControl1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // "Wstaw z selektorem"
    QComboBox *ComboBox1 = nullptr;         // the selector
    QRadioButton *RadioButton4 = nullptr;   // "Wstaw bez selektora"
    QRadioButton *RadioButton3 = nullptr;   // local style without the attribute
    QRadioButton *RadioButton2 = nullptr;   // local style with the attribute
    QPushButton *Button1 = nullptr;         // "Wstaw"
    QPushButton *Button2 = nullptr;         // "Zamknij"
    QPushButton *Button3 = nullptr;         // "Wybierz" (font chooser)
    QLineEdit *FileNameEdit6 = nullptr;     // background image
    QLineEdit *FileNameEdit7 = nullptr;     // bullet image
    QToolButton *wybor_obrazka6 = nullptr;  // the edits' "…" buttons
    QToolButton *wybor_obrazka7 = nullptr;

    // Controls by object name: "ComboBox29", "CheckBox9", "Edit8",
    // "TabSheet4", "BitBtn17", "RadioButton7".
    QComboBox *pole(int numer) const;
    QCheckBox *CheckBox(int numer) const;
    TColorBox *ColorBox(int numer) const;
    QLineEdit *Edit(int numer) const;
    QWidget *TabSheet(int numer) const;
    QPushButton *BitBtn(int numer) const;
    QRadioButton *RadioButton(int numer) const;

    // Set by the width and height fields while their own page is shown.
    bool zmiana_szerokosci_pole = false;
    bool zmiana_wysokosci_pole = false;
    bool zmiana_szerokosci_pozycjonowanie = false;
    bool zmiana_wysokosci_pozycjonowanie = false;

    // The fields as the generator takes them.
    kreator::PolaKreatora pola() const;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // A picked image as the edit will hold it: relative to the saved
    // document, a file address for an untitled one (after the warning);
    // empty when the user cancels.
    QString obrazek_wybrany(const QString &sciezka, const char *slad);
    void wybierz_obrazek(QLineEdit *pole, const QString &tytul, const char *slad);

    // The file filter and folder the image pickers start with (FormShow).
    QString filtr_obrazkow;
    QString folder_obrazkow;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    TForm1 &okno_;
    QHash<QString, QWidget *> kontrolki_;
    template <typename T> T *kontrolka(const QString &nazwa) const;
};

// "Style CSS" > "Kreator stylów" and its toolbar button: the read-only
// refusal, else the wizard.
void MenuItem975Click(TForm1 &okno);

// Registers dialog 57 and the command.
void zarejestruj_kreator_stylow(TForm1 &okno);
