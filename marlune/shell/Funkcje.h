// Small procedures that every part of the editor calls. None of them keeps
// state or touches the action trail. The message box is `pokaz_komunikat`
// of komunikat.h.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

class QListWidget;
class QTabWidget;
class QWidget;

namespace marlune {

// A dynamic array of texts, indexed from 0.
using TTableString = QStringList;

// A text that should have been an integer; like every unexpected error it
// ends at the application's unhandled-error report.
class BladKonwersji : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The standard integer conversion of the program: blanks in front, an
// optional sign, then decimal digits or "$"/"0x" and hexadecimal digits
// (hexadecimal may use all 32 bits). False when it is no 32-bit integer.
bool tekst_na_liczbe(const QString &tekst, qint32 &wynik);

// The system's text for an errno value; empty for 0 and for codes the system
// has no text for.
QString opis_bledu_systemowego(int kod);
// Polish text of a socket error code; "Błąd <code>." for unknown ones.
QString opis_bledu_gniazda(qint32 kod);

// Splits at every occurrence of the separator (case-sensitive, never
// overlapping): n separators give n + 1 texts. An empty separator is never
// found.
TTableString podziel_tekst(const QString &tekst, const QString &separator);

// Decimal text to upper-case hexadecimal without leading zeros; empty stays
// empty. Throws BladKonwersji for text that is no integer.
QString dziesietna_na_szesnastkowa(const QString &tekst);
// 10 to 15 give "A" to "F", anything else its decimal text.
QString cyfra_szesnastkowa(int cyfra);
bool czy_liczba_nieujemna(const QString &tekst);
// Zeros in front up to the width (in front of a minus sign as well).
QString liczba_z_zerami_wiodacymi(qint32 liczba, quint8 szerokosc);
QString pusty_na_zero(const QString &tekst);
// Blanks and control characters (codes up to 32) taken off both ends.
QString przytnij(const QString &tekst);
// Every line break of a text (CR LF, LF or CR) made `koniec`.
QString z_koncami_linii(const QString &tekst, const QString &koniec);
// "\" becomes "/" and every blank "%20".
QString sciezka_na_adres_url(const QString &sciezka);
// Drops the last `ile` characters; throws std::out_of_range when there are
// fewer.
QString usun_ostatnie_znaki(const QString &tekst, quint32 ile);

// Renames a file without ever replacing an existing one, atomically where
// the file system allows it. On failure `blad` holds errno (EEXIST when the
// new name is taken).
bool zmien_nazwe_bez_zastepowania(const QString &z, const QString &na, int &blad);

// Moves a file (not a folder) to the user's freedesktop trash. Never
// deletes it: when the trash cannot take it, the file stays where it was
// and the result is false (errno in `blad`, 0 when the system gave none).
bool przenies_do_kosza(const QString &plik, int &blad);

// Moves a file to the user's trash, silently. Never deletes for good: when
// the trash cannot take it, the file stays and the result is false. Folders
// are not taken.
bool usun_do_kosza(QWidget *wlasciciel, const QString &plik);

// The user's folder for "Desktop", "Personal" (documents) or "AppData"
// (per-user application data and settings); empty when unknown or missing.
QString pobierz_folder_systemowy(const QString &nazwa);

// Lets the list scroll sideways far enough to show its widest item. Returns
// the extent: the widest item text in the list's font plus 5 pixels.
int ustaw_przewijanie_poziome_listy(QListWidget *lista);

// One wheel event turns the pages one page round (after the last comes the
// first), whatever the wheel's delta: `dalej` for the wheel turned down.
void obroc_strone(QTabWidget *strony, bool dalej);

} // namespace marlune
