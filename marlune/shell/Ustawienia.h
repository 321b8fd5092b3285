// The settings store: the one way the editor reads, writes and deletes a
// single stored value. Every value is text and lives under a key path of the
// per-user key SOFTWARE\Orvo_Software\Marlune.
//
// Two forms, chosen by the version text:
// - the registry form (the usual one): QSettings in its native format, which
//   is the registry key itself on Windows and a per-user file
//   (<config folder>/Orvo_Software/Marlune.conf) elsewhere; a subkey below the
//   main key is a group of that file;
// - the portable form (the version text contains "portable"): INI files in
//   the program folder, "Config.ini", "Sesje.ini", "Wstawki.ini" and "FTP.ini".
//
// No call raises, shows a message or caches anything: each one opens the
// store, acts and closes it. On a failed write or delete errno holds the
// system's reason when there is one, for the caller's message.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace marlune {

// Key paths as the program passes them to the store.
inline const QString klucz_glowny = QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune");
inline const QString klucz_przegladarek =
    QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune\\Przeglądarki");
inline const QString klucz_podswietlenia_skladni =
    QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune\\Podświetlenie składni");
inline const QString klucz_skrotow_klawiaturowych =
    QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune\\Skróty klawiaturowe\\v8.11");
inline const QString klucz_danych_uzytkownika =
    QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune\\Dane użytkownika");
inline const QString klucz_ostatnio_otwieranych =
    QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune\\Ostatnio otwierane pliki");
inline const QString klucz_wstawek = QStringLiteral("SOFTWARE\\Orvo_Software\\Marlune\\Wstawki");
inline const QString przedrostek_sesji = QStringLiteral("Sesja ");
inline const QString przedrostek_ftp = QStringLiteral("FTP ");
QString klucz_sesji(const QString &nazwa_sesji);
QString klucz_polaczenia_ftp(const QString &nazwa_polaczenia);

// Process-wide choices of the store, set once by the program entry (and by
// tests, which point both folders at temporary ones).
struct KonfiguracjaMagazynu {
    // The program's version text; empty: the application's version.
    QString wersja;
    // Folder of the portable INI files; empty: the executable's folder.
    QString katalog_programu;
    // Folder that holds the per-user settings file of the registry form where
    // that form is a file; empty: the system's per-user config folder
    // (XDG_CONFIG_HOME on Linux). Not used where the native form is the registry.
    QString katalog_konfiguracji;
    // Receives one line for each failed attempt of the registry form (the main
    // window discards them; tests count them).
    std::function<void(const QString &)> log;
};

void ustaw_konfiguracje_magazynu(const KonfiguracjaMagazynu &konfiguracja);
KonfiguracjaMagazynu konfiguracja_magazynu();

// True when the version text, in lower case, contains "portable".
bool magazyn_przenosny();
// The message of a failed settings write, for the form in use (with the
// system's text of `kod` for the portable files).
QString opis_bledu_zapisu_ustawien(int kod);
bool wersja_przenosna(const QString &wersja);

// The value's text; empty when the key or value is missing, is not text, or
// anything fails. Never creates anything.
QString pobierz_z_rejestru_Marlune(const QString &klucz, const QString &nazwa);
// Stores the value (creating the key). The registry form reads it back and
// tries up to 10 times until the read-back equals the value.
bool zapisz_do_rejestru_Marlune(const QString &klucz, const QString &nazwa,
                                const QString &wartosc);
// True when the value existed and was deleted (portable form: also when it
// was not there).
bool usun_z_rejestru_Marlune(const QString &klucz, const QString &nazwa);

// For the users that work on whole keys (listing sessions and FTP
// connections, erasing them), so that they find the same places.

// Registry form: the per-user settings, without system-wide fallbacks.
std::unique_ptr<QSettings> otworz_ustawienia_rejestru();
// Registry form: the QSettings group of a key path ("" for the main key,
// "Skróty klawiaturowe/v8.11" ...); nothing when the key is not below the
// main key or cannot be a group.
std::optional<QString> grupa_klucza(const QString &klucz);

// Portable form: where a key lives.
struct MiejsceWPlikuIni {
    QString plik;      // full path of the INI file
    QString sekcja;
    bool szesnastkowo = false; // values kept as hexadecimal text (snippets)
};
std::optional<MiejsceWPlikuIni> miejsce_w_pliku_ini(const QString &klucz);
// Full path of one of the portable files ("Config.ini", "Sesje.ini", ...).
QString sciezka_pliku_przenosnego(const QString &nazwa_pliku);

} // namespace marlune
