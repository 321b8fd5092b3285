// Nuvator's one window: reads the command line, ends or waits out the
// program being updated, downloads its installer on a worker thread,
// checks the publisher's signature and starts it silently.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTemporaryDir;

namespace nuvator {

struct Pobranie;

inline constexpr char tytul_aplikacji[] = "Nuvator";
inline constexpr char wersja_nuvatora[] = "1.6";

// What the window needs from outside; main() fills it from libOrvo and
// the build, the tests from their own local site.
struct Konfiguracja {
    QStringList argumenty;                                 // without the program's own path
    std::function<QString(const QString &id)> nazwa_dla_id; // empty for an unknown id
    QString strona_www;                                    // site root, no trailing slash
    QByteArray klucz_wydawcy;                              // PEM, Ed25519
    QString folder_programu;                               // the updater's own folder
    QString folder_tymczasowy;                             // where the private folder is made
    int limit_oczekiwania_ms = 30000; // check mode: how long the program may take to close
    int limit_zakonczenia_ms = 5000;  // end mode: grace between SIGTERM and SIGKILL
};

// The worker thread; runs one job at a time for the window.
class drugi_watek : public QThread {
public:
    explicit drugi_watek(std::function<void()> zadanie) : zadanie_(std::move(zadanie)) {}

protected:
    void run() override { zadanie_(); }

private:
    std::function<void()> zadanie_;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Konfiguracja konfiguracja, QWidget *parent = nullptr);
    ~TForm1() override;

    // Reads the command line and prepares the state. False: the program
    // ends (a message has been shown) and the window must not be shown.
    bool FormCreate();

    QPushButton *Button1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // Written once by FormCreate, only read afterwards.
    QString nazwa_programu;
    QString tryb_aktualizacji; // "1" check mode, "0" end mode
    QString adres_instalatora;
    QString folder_tymczasowy;
    QString sciezka_instalatora;

    bool czy_zakonczony() const { return zakonczony_; }
    // For tests: the look at the running programs has reported back (its
    // answer acted on), whether the download has started, and whether it
    // has reported back (its result acted on).
    bool procesy_sprawdzone() const { return procesy_sprawdzone_; }
    bool pobieranie_rozpoczete() const { return pobieranie_rozpoczete_; }
    bool pobieranie_zakonczone() const { return pobieranie_zakonczone_; }

signals:
    // The program is to end now (exit code 0).
    void koniec();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    enum class Wynik;
    struct WynikWatku;

    void FormShow();
    void FormClose();
    void Button1Click();

    void uruchom_w_tle(std::function<void()> zadanie);
    void po_sprawdzeniu_procesow(bool wolne);
    void pobierz();
    void po_pobraniu(const WynikWatku &w);
    void uruchom_instalator();
    void ustaw_etap(const QString &tekst);
    void ustaw_postep(qint64 pobrane, qint64 oczekiwane);
    int komunikat(const QString &tekst, unsigned flagi);
    void zakoncz_program();

    Konfiguracja konf_;
    std::atomic<bool> anuluj_pobieranie{false};
    bool pokazany_ = false;
    bool zakonczony_ = false;
    bool procesy_sprawdzone_ = false;
    bool pobieranie_rozpoczete_ = false;
    bool pobieranie_zakonczone_ = false;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<drugi_watek> watek_;
};

} // namespace nuvator
