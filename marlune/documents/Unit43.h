// Form43, "Zmiana nazwy pliku" (or a session's name).
// The name dialog, its caption set by each use: a file's new name, or a
// session's name. What is being named chooses the checks. Callers use
// przygotuj(), show the dialog through platform::wykonaj_dialog and read
// okno_anulowane and Edit1->text().
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

class TForm43 : public QDialog {
    Q_OBJECT
public:
    explicit TForm43(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;   // "OK"
    QPushButton *Button2 = nullptr;   // "Anuluj"

    // Set on every showing, cleared only when a name is accepted.
    bool okno_anulowane = true;

    // The stored session names (up to 20, empty where none is stored),
    // supplied by the session commands; none until they install it.
    std::function<QStringList()> nazwy_sesji;

    // What the name is for: a file renamed, a session saved under a new
    // name (a taken one may be replaced) or a session renamed (a taken one
    // is refused).
    enum class Nazywane { Plik, NowaSesja, ZmienianaSesja };

    // What is named, caption, prompt, maximum length and starting text in
    // one go.
    void przygotuj(Nazywane co, const QString &tytul, const QString &etykieta, int maks_dlugosc,
                   const QString &tekst);

    // False for an empty name and for one holding \ / : * ? " < > |.
    bool poprawna_nazwa_pliku(const QString &nazwa);

    void FormShow();
    void Button1Click();
    void Button2Click();

    static inline const QString TYTUL_PLIKU = QStringLiteral("Zmiana nazwy pliku");
    static inline const QString TYTUL_ZMIANY_SESJI = QStringLiteral("Zmiana nazwy sesji");

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    // The checks of what is named; false after telling the user.
    bool sprawdz_nazwe(const QString &tekst);
    bool sprawdz_nazwe_pliku(const QString &tekst);
    bool sprawdz_nazwe_sesji(const QString &tekst);
    void odmow(const QString &komunikat);

    TForm1 &okno_;
    Nazywane nazywane_ = Nazywane::Plik;
};
