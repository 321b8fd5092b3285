// Form50, "Sortowanie danych".
// "Sortowanie danych": a scratch pad whose lines are sorted, and inserted
// into the active document in place of its selection.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TForm1;

class TForm50 : public QDialog {
    Q_OBJECT
public:
    explicit TForm50(TForm1 &okno);

    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label1 = nullptr;            // "Linia N"
    QRadioButton *RadioButton1 = nullptr; // "Sortuj rosnąco"
    QRadioButton *RadioButton2 = nullptr; // "Sortuj malejąco"
    QCheckBox *CheckBox1 = nullptr;      // "Uwzględniaj wielkość liter"
    QCheckBox *CheckBox2 = nullptr;      // "Usuń duplikaty"
    QPushButton *Button1 = nullptr;      // "Sortuj"
    QPushButton *Button3 = nullptr;      // "Wstaw"
    QPushButton *Button4 = nullptr;      // "Wyczyść"
    QPushButton *Button2 = nullptr;      // "Zamknij"

    void FormShow();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button2Click();
    void pokaz_numer_linii();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The line indicator follows after the event that changed the memo.
    void zaplanuj_numer_linii(const char *slad);
    TForm1 &okno;
    bool numer_zaplanowany_ = false;
};
