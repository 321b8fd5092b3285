// Start-up of the main window: the run-time state of the shell, the
// first-run defaults written into the settings store (FormCreate) and the
// loading and applying of every setting (dalej).
#pragma once

#include "Funkcje.h"
#include "SkladniaKolory.h"
#include "TabelaUstawien.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QEvent;
class TForm1;
class TSynEdit;

class QSettings;

namespace platform {
class PlikIni;
}

namespace marlune {

// Many values of the settings store in one go: start-up reads about a
// thousand of them and a first start writes a few hundred, which value by
// value would open the store as many times. Reads give what
// pobierz_z_rejestru_Marlune gives; writes are queued and `zatwierdz`
// stores them together, reads every one back and retries each that does
// not read back equal through zapisz_do_rejestru_Marlune.
class ZbiorczyMagazyn {
public:
    ZbiorczyMagazyn();
    ~ZbiorczyMagazyn();
    ZbiorczyMagazyn(const ZbiorczyMagazyn &) = delete;
    ZbiorczyMagazyn &operator=(const ZbiorczyMagazyn &) = delete;

    QString pobierz(const QString &klucz, const QString &nazwa);
    void zapisz(const QString &klucz, const QString &nazwa, const QString &wartosc);
    // False when any queued write failed; errno then holds the reason of the
    // first failure. The queue is empty afterwards.
    bool zatwierdz();

private:
    struct Zapis {
        QString klucz, nazwa, wartosc;
    };
    platform::PlikIni *plik(const QString &sciezka);

    bool przenosny_;
    std::unique_ptr<QSettings> rejestr_;
    std::map<QString, std::unique_ptr<platform::PlikIni>> pliki_;
    std::vector<Zapis> kolejka_;
    // Reads come in runs under one key (the shortcuts: some 700 names), so
    // the key's group is worked out once per run.
    QString klucz_grupy_;
    std::optional<QString> grupa_;
    bool grupa_znana_ = false;
};

// The shell's share of the main window's state, one per window
// (TForm1::powloka). Settings themselves are in TForm1::ustawienia.
class StanPowloki : public QObject {
    Q_OBJECT
public:
    explicit StanPowloki(TForm1 &okno);

    TForm1 &okno;

    TablicaKolorowSkladni tablica_kolorow_skladni;
    LiczbyElementowSkladni liczby_elementow_skladni{};

    std::array<int, 8> szerokosci_paneli_paska_statusu{};
    std::array<int, 3> obramowania_paska_statusu{};
    // While 1 the editors' status changes refresh nothing (set at shut-down).
    int wstrzymaj_stan_edytora = 0;

    // Folders, each with a trailing "/" (empty when unknown).
    QString katalog_programu;
    QString katalog_tymczasowy;
    QString katalog_pulpitu;
    QString katalog_dokumentow;
    QString katalog_danych_programu;
    QString plik_sesji_ini, plik_wstawek_ini, plik_ftp_ini;

    // File browser: filter names at even, masks at odd indexes.
    TTableString filtry_panelu_plikow;
    QString folder_panelu_plikow;
    QString korzen_panelu_plikow;
    int szerokosc_panelu_bocznego = 0;
    // Set once the deferred start-up has run.
    bool uruchamianie_zakonczone = false;

    // True unless a write of the first-run defaults failed.
    bool zapis_udany = true;
    QPointer<PodswietlanieWystapien> obiekt_podswietlania_przy_kursorze;

    // The program's command line (the first entry is the program).
    QStringList argumenty;

    // Services of neighbouring subsystems, installed by them when they
    // register; the shell calls each only when it is there.
    std::function<void()> odswiez_liste_przegladarek_w_menu;
    std::function<void()> zapisz_sesje_auto;
    std::function<void(quint8 tryb)> wczytaj_nazwy_sesji;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // A close request of the window waits for its turn as the quit command.
    bool zamkniecie_zamowione_ = false;
};

// The snippet list as stored: values "0" to "49" of the snippet key, in
// order, the empty ones skipped (so a gap closes up); nothing beyond "49"
// is read. Start-up fills the side panel's list with it, and so does every
// deletion after its commit.
inline constexpr int MAKS_WSTAWEK = 50;
QStringList wczytaj_wstawki(ZbiorczyMagazyn &magazyn);
QStringList wczytaj_wstawki();

// The command of browser `nr` (0 to 5) in the settings.
QString &przegladarka(StanUstawien &u, int nr);

// The value texts FormCreate tests at every start: the 32 main values, the
// shortcut marker, browsers 1 to 4 and every used syntax-colour cell.
struct OdczytUstawien {
    StanUstawien glowne;
    QString znacznik_skrotow;
    std::array<QString, 4> przegladarki;
    TablicaKolorowSkladni kolory;
    bool pusty() const; // nothing at all stored
};
OdczytUstawien odczytaj_testowane_ustawienia(ZbiorczyMagazyn &magazyn,
                                             const LiczbyElementowSkladni &liczby);

// Writes what the stored settings lack: every default on an empty store;
// otherwise each main value that fails its test, each empty browser
// command 1 to 4 and syntax-colour cell, and the shortcuts when their
// marker is not "1". Returns false when any write failed.
bool zapisz_brakujace_ustawienia(ZbiorczyMagazyn &magazyn, const OdczytUstawien &odczyt,
                                 const LiczbyElementowSkladni &liczby);

} // namespace marlune

// The main window's create handler: run-time state, the first tab, folders
// and lists, the first-run test and defaults; ends by calling dalej.
void FormCreate(TForm1 &okno, QObject *nadawca);
// Loads every setting into memory and applies them to the first editor,
// the window, the menus and the status bar. Writes nothing.
void dalej(TForm1 &okno, QObject *nadawca);
// Font, tab width, margin, indentation and colours of the settings on one
// editor (the designed editor at start-up; the settings dialog afterwards).
void zastosuj_ustawienia_edytora(TForm1 &okno, TSynEdit *edytor);
