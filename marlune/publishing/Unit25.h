// Form25, "Drukowanie".
// The print dialog "Drukowanie": the title of the printout and the printer.
// The printer list is filled by Timer1 once the dialog is on the screen.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TForm1;

class TForm25 : public QDialog {
    Q_OBJECT
public:
    explicit TForm25(TForm1 &okno);

    QLabel *Label1 = nullptr;       // "Tytuł wydruku"
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;       // "Drukarka"
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr; // "Drukuj"
    QPushButton *Button2 = nullptr; // "Zamknij"
    QTimer *Timer1 = nullptr;
    QLabel *Image1 = nullptr;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    // Shows a printer-list failure and closes the dialog.
    void zglos_i_zamknij(const QString &tekst);

    TForm1 &okno_;
};
