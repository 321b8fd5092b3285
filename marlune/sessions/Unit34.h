// Form34, "Zadanie do wykonania".
// "Zadanie do wykonania": writes a new to-do task at the caret of the
// active editor, in the comment form of the document's kind.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TForm1;

class TForm34 : public QDialog {
    Q_OBJECT
public:
    explicit TForm34(TForm1 &okno);

    QLabel *Label1 = nullptr; // "Opis zadania"
    QLineEdit *Edit1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QPushButton *Button1 = nullptr; // "Wstaw"
    QPushButton *Button2 = nullptr; // "Zamknij"
    QLabel *Image1 = nullptr;

    void FormShow();
    void Button1Click();
    void Button2Click();
    int priorytet() const;

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};
