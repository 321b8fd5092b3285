// Preview of the active document in a web browser: the six browser slots
// of the settings ("Plik" > "Podgląd w przeglądarce" and the toolbar's
// drop-down), and the system's default program. Unsaved text is shown from
// a private temporary file.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

class QObject;
class TForm1;

namespace marlune {

// Display name of a browser from the stem of its command's file name.
QString nazwa_przegladarki(const QString &rdzen);

// What a user slot (5 or 6) shows for its command.
struct OpisPrzegladarki {
    bool ustawiona = false;     // the trimmed command is not empty
    QString podpis;             // "<nie ustawiono>" or the display name
    int obraz = 6;              // image index: 6, or 169 .. 174
};
OpisPrzegladarki opis_przegladarki(const QString &polecenie);

// The picture of an image index of the browser items.
QIcon ikona_przegladarki(int obraz);

// The executable a slot's command names: the command itself when it holds
// a "/" (a path), otherwise looked up on PATH; empty when there is no such
// executable file.
QString program_przegladarki(const QString &polecenie);

// The editor's text as the preview file holds it: every line ended by
// CR LF (a final line break adds no empty line; no text gives no bytes).
QByteArray wiersze_crlf(const QString &tekst);

// The private folder of the preview file inside `katalog_tymczasowy`:
// "marlune-" and the user id, made with mode 0700 when missing. Empty when
// it cannot be made or is not a real folder of this user with mode 0700.
QString katalog_podgladu(const QString &katalog_tymczasowy);
// A fresh private folder with a random name ("marlune-<uid>-XXXXXX", made
// by mkdtemp, mode 0700) inside `katalog_tymczasowy`; empty on failure.
QString nowy_katalog_podgladu(const QString &katalog_tymczasowy);
// True when `katalog` is a real folder of this user with mode 0700.
bool prywatny_katalog(const QString &katalog);

// Writes "tymczasowy.html" (mode 0600) into the private folder `katalog`;
// the full path, or empty on any failure (nothing half-written is left
// behind).
QString zapisz_plik_podgladu(const QString &katalog, const QByteArray &bajty);

} // namespace marlune

// Rebuilds the twelve browser items (both menus) from the six commands of
// the settings: enabled state, and caption and image of slots 5 and 6.
void odswiez_liste_przegladarek_w_menu(TForm1 &okno);

// Shows the active document: an empty caption means the system's default
// program, otherwise the caption names the browser whose command is given.
void Podglad_w_przegladarce(TForm1 &okno, const QString &podpis, const QString &polecenie);

// Registers the preview commands and installs the menu rebuild in the shell.
void zarejestruj_podglad(TForm1 &okno);
