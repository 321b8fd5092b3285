// Sessions in the settings store: one key "Sesja <name>" per session below
// the main key (portable form: one section of "Sesje.ini" named by the bare
// name). A record holds "dtz" (the time of the save), "1" to "50" (the tab
// paths in page order, empty for an untitled tab) and, for named sessions,
// the "Pliki" tab's "rpp" (root), "kpp" (folder) and "fpp" (filter number
// from 1). Each change of the store (a save, a rename, a deletion of one or
// of all sessions) is one all-or-nothing commit: on failure the records stay
// as they were.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace marlune::sesje {

inline constexpr int MAKS_SESJI = 20;      // named sessions the program creates
inline constexpr int LICZBA_SLOTOW = 21;   // names kept from the store
inline constexpr int MAKS_KART_SESJI = 50; // path values "1" to "50"
inline const QString SESJA_AUTO = QStringLiteral("auto");

// The automatic session's name, its letters a to z in any case.
bool sesja_automatyczna(const QString &nazwa);

struct ListaSesji {
    QStringList nazwy; // store order, at most LICZBA_SLOTOW
    bool blad = false; // the store could not be listed (names read so far kept)
};
// The named sessions: registry form, the subkeys whose name begins with
// "Sesja " exactly; portable form, the sections of "Sesje.ini". The
// automatic session is never listed. Names past the 21st are dropped.
ListaSesji lista_sesji();

struct RekordSesji {
    std::array<QString, MAKS_KART_SESJI> sciezki; // value k+1 at index k
    std::optional<QString> dtz, rpp, kpp, fpp;    // absent when not stored
    // Number of non-empty paths.
    int liczba_plikow() const;
};
struct OdczytSesji {
    RekordSesji rekord;
    bool istnieje = false; // the key (section) is there
    bool blad = false;     // the store could not be read; what was read is kept
};
OdczytSesji odczytaj_sesje(const QString &nazwa);

// The record to store: "dtz", "1" to "50", and the panel values when given.
struct ZapisSesji {
    QString dtz;
    std::array<QString, MAKS_KART_SESJI> sciezki;
    bool z_panelem = false;
    QString rpp, kpp, fpp;
};
// "yyyy-MM-dd hh:mm:ss" of the time.
QString czas_zapisu(const QDateTime &czas);

// Each is one commit; false (errno set) when nothing was changed.
bool zapisz_sesje(const QString &nazwa, const ZapisSesji &zapis);
// Copies every value of the old record into the new one and removes the
// old one, in one commit.
bool zmien_nazwe_sesji(const QString &stara, const QString &nowa);
bool usun_sesje(const QStringList &nazwy);

// Messages of the form in use.
QString komunikat_listy();                 // listing failed
QString komunikat_danych();                // reading a record failed
QString komunikat_zapisu(int kod);         // a save failed
QString komunikat_aktualizacji(int kod);   // a rename or deletion failed

// The name a save offers: "yyyy-MM-dd hh:mm", or that followed by " (2)",
// " (3)" ... up to " (999)", the first that equals none of `zajete` without
// regard to letter case.
QString domyslna_nazwa_sesji(const QDateTime &czas, const QStringList &zajete);

// A stored path as the file system is asked for it: the text as stored when
// a regular file is there, else with each "&&" made "&" (older records kept
// menu captions' doubled ampersands).
QString sciezka_z_sesji(const QString &zapisana);

} // namespace marlune::sesje
