// Commands on the file of the active tab: rename, move to the trash, the
// read-only attribute (the owner's write permission), and copying its
// name or full path. Each does nothing for an untitled document.
#pragma once

#include <QString>

class QObject;
class TForm1;

void MenuItem746Click(TForm1 &okno, QObject *nadawca);   // "Zmień nazwę pliku"
void MenuItem747Click(TForm1 &okno, QObject *nadawca);   // "Usuń plik"
void MenuItem976Click(TForm1 &okno, QObject *nadawca);   // read-only attribute
void MenuItem525Click(TForm1 &okno, QObject *nadawca);   // "Kopiuj nazwę pliku"
void MenuItem653Click(TForm1 &okno, QObject *nadawca);   // "Kopiuj nazwę pliku ze ścieżką"

namespace marlune {

// Renames a file without ever replacing an existing one, atomically where
// the file system allows it. On failure `blad` holds errno (EEXIST when the
// new name is taken).
bool zmien_nazwe_bez_zastepowania(const QString &z, const QString &na, int &blad);

// Moves a file (not a folder) to the user's freedesktop trash. Never
// deletes it: when the trash cannot take it, the file stays where it was
// and the result is false (errno in `blad`, 0 when the system gave none).
bool przenies_do_kosza(const QString &plik, int &blad);

// Sets or clears the owner's write permission; false (errno in `blad`)
// when the system refuses.
bool ustaw_zapis_wlasciciela(const QString &sciezka, bool zapis, int &blad);

} // namespace marlune

void zarejestruj_operacje_plikowe(TForm1 &okno);
