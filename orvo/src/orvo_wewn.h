// Internals of libOrvo shared by the exports and the tests. Nothing here
// leaves the library: it is built with hidden visibility and only the
// functions of orvo.h are exported.
#pragma once

#include "orvo.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvo {

// A null text reads as empty text.
inline QByteArray tekst(const char *p)
{
    return p ? QByteArray(p) : QByteArray();
}

// ---- program table and constant addresses -------------------------------

// Both lookups compare whole texts byte for byte; unknown gives "".
const char *sid_programu(const char *nazwa);
const char *nazwa_programu(const char *sid);

const char *strona_autora();       // "http://" + host, no trailing "/"
const char *adres_email_autora();  // a bare address
const char *strona_ferroxa();      // "http://" + host, no trailing "/"

// The site root the services build their addresses on: the constant of
// strona_autora() unless a test build gave another one.
QByteArray korzen_strony();

// ---- release stage ------------------------------------------------------

enum class Etap { finalna, alfa, beta, rc };

// Only ASCII A to Z are lowered; the first word found decides.
Etap etap_wersji(const QByteArray &wersja);
bool wersja_alfa(const QByteArray &wersja);
// The text without its last 9 characters (" portable") when it holds
// "portable"; never shorter than empty.
QByteArray wersja_bez_portable(const QByteArray &wersja, bool *przenosna = nullptr);
// "Wybrana funkcja nie jest dostępna w wersji ... programu." for a test stage.
QByteArray komunikat_etapu(Etap etap);

// ---- the user's side ----------------------------------------------------

// The library's one message box: owner as passed (null: none), caption the
// program name as passed. Returns the button pressed.
int pokaz(OrvoWindow okno, const QByteArray &tresc, const QByteArray &program, unsigned flagi);

// Opens a page in the default browser; false stands for the shell's
// failure. Done on the GUI thread; a worker waits for it.
bool otworz_strone(const QByteArray &adres);

// Opens the page and reports a browser that could not be started.
void otworz_strone_lub_zglos(const QByteArray &adres, OrvoWindow okno, const QByteArray &program);

// ---- update check -------------------------------------------------------

// INI text: [section] lines and name=value lines; section and value names
// match without regard to letter case; the first of equal names counts.
class PlikIni {
public:
    explicit PlikIni(const QByteArray &tresc);
    // Empty when missing. A value of two or more characters wrapped in the
    // same quotation mark (" or ') comes without the two marks.
    QByteArray wartosc(const QByteArray &sekcja, const QByteArray &nazwa) const;

private:
    struct Sekcja {
        QString nazwa;
        std::vector<std::pair<QString, QByteArray>> wartosci;
    };
    std::vector<Sekcja> sekcje_;
};

// Up to four dotted parts, each a decimal number kept modulo 65536, a missing
// part 0. Empty optional when a part that had to be read is no number.
std::optional<bool> czy_nowsza_wersja(QByteArray opublikowana, QByteArray wlasna);

// Nothing is shown once this much time has passed since the check began,
// so the download is not waited for any longer either.
inline constexpr int limit_sprawdzenia_ms = 4000;
// The update file is a few lines; anything far larger is not it.
inline constexpr qint64 najwiekszy_plik_aktualizacji = 1 << 20;
inline constexpr const char *plik_aktualizacji = "/Orvo_software_update.ini";

bool sprawdz_nowa_wersje(const char *program, const char *wersja, OrvoWindow okno,
                         bool automatyczne, OrvoBool *brak_odpowiedzi);

// ---- report pages -------------------------------------------------------

// Every byte outside letters, digits and ! $ ' ( ) * , - . _ ~ as %XX, then
// "$" as %24.
QByteArray koduj_element_url(const QByteArray &tekst);
// The "os" code of a Windows version; "n" for any other.
QByteArray kod_windows(int glowna, int poboczna, int kompilacja, bool platforma_nt);
// The code this system reports: Linux is none of the table's Windows
// versions, so it answers as a failed version query does.
QByteArray kod_systemu();

struct AdresyDiagnostyczne {
    QByteArray a[10];
    bool komplet() const;   // all ten non-empty
    QByteArray polaczone() const;   // joined by ", "
};

QByteArray adres_zgloszenia_bledu(const QByteArray &program, const QByteArray &wersja,
                                  const QByteArray &raport, const AdresyDiagnostyczne &adresy);
void zglos_blad(const char *program, const char *wersja, const char *raport, OrvoWindow okno,
                const AdresyDiagnostyczne &adresy);
void obsluz_blad(const char *program, const char *wersja, const char *komunikat,
                 OrvoWindow okno, const AdresyDiagnostyczne &adresy);
void pokaz_rejestr_zmian(const char *program, const char *wersja, OrvoWindow okno);
void zglos_propozycje(const char *program, const char *wersja, OrvoWindow okno);
bool sprawdz_czy_finalna(const char *program, const char *wersja, OrvoWindow okno,
                         bool pokaz_komunikat);

// ---- seams for the test build -------------------------------------------
// The released library never calls these; its root and opener are fixed.
namespace testy {
// Empty: back to the constant root.
void ustaw_korzen_strony(const QByteArray &korzen);
// Replaces QDesktopServices::openUrl; the result stands for the shell's.
// Empty: the real browser. Returns the previous one.
using Otwieracz = std::function<bool(const QString &adres)>;
Otwieracz ustaw_otwieracz(Otwieracz otwieracz);
} // namespace testy

} // namespace orvo
