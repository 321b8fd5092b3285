// Form37, "Wczytaj z Internetu".
// "Plik" > "Wczytaj z Internetu": the address dialog and the command that
// fetches the document into an untitled tab.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

class TForm37 : public QDialog {
    Q_OBJECT
public:
    explicit TForm37(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;   // the address, with this run's history
    QPushButton *Button1 = nullptr;   // "Wczytaj"
    QPushButton *Button2 = nullptr;   // "Zamknij"

    bool adres_url_zatwierdzony = false;

    // Limits of the fetch.
    int limit_polaczenia_ms = 10000;
    int limit_calkowity_ms = 60000;
    qint64 limit_rozmiaru = 32 * 1024 * 1024;
    int przekierowania = 5;

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};

namespace marlune {

// GET of an http or https address (redirects likewise, at most
// `przekierowania`) on a worker thread, while the window goes on
// repainting. True with the body when a whole response with a status below
// 400 arrived within the limits of `ustawienia`.
bool pobierz_dokument(const TForm37 &ustawienia, const QString &adres, QByteArray &tresc);

} // namespace marlune

void MenuItem459Click(TForm1 &okno, QObject *nadawca);

void zarejestruj_wczytywanie_z_internetu(TForm1 &okno);
