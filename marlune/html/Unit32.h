// Form32, "Komentarz".
// The comment dialog of PHP documents, where several comment syntaxes are
// valid: the user picks one. One instance for the run keeps the choice.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class TForm1;

class TForm32 : public QDialog {
    Q_OBJECT
public:
    explicit TForm32(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "/*  */"
    QRadioButton *RadioButton2 = nullptr; // "//"
    QRadioButton *RadioButton3 = nullptr; // "#"
    QRadioButton *RadioButton4 = nullptr; // "<!--  -->"
    QPushButton *Button1 = nullptr;       // "Wstaw"
    QPushButton *Button2 = nullptr;       // "Zamknij"

    // Inserts the chosen comment around the selection (or empty, the
    // caret inside) and closes the dialog.
    void Button1Click();
    void Button2Click();

private:
    TForm1 &okno_;
};
