// Form16, "Dane użytkownika".
// "Dane użytkownika": the user's name and e-mail address, which the page
// skeleton and mail-link wizards offer. Both live in the settings store
// and in the window's settings (TForm1::ustawienia).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

// Empty, or at least one "@" and one "." anywhere.
bool adres_email_przyjety(const QString &adres);

class TForm16 : public QDialog {
    Q_OBJECT
public:
    explicit TForm16(TForm1 &okno);

    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Zamknij"
    QLineEdit *Edit1 = nullptr;     // name
    QLineEdit *Edit2 = nullptr;     // e-mail address
    QLabel *Image1 = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};
