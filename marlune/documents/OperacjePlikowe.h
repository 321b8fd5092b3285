// Commands on the file of the active tab: rename, move to the trash, the
// read-only attribute (the owner's write permission), and copying its
// name or full path. Each does nothing for an untitled document.
#pragma once

#include "shell/Funkcje.h"

#include <QString>

class QObject;
class TForm1;

void MenuItem746Click(TForm1 &okno, QObject *nadawca);   // "Zmień nazwę pliku"
void MenuItem747Click(TForm1 &okno, QObject *nadawca);   // "Usuń plik"
void MenuItem976Click(TForm1 &okno, QObject *nadawca);   // read-only attribute
void MenuItem525Click(TForm1 &okno, QObject *nadawca);   // "Kopiuj nazwę pliku"
void MenuItem653Click(TForm1 &okno, QObject *nadawca);   // "Kopiuj nazwę pliku ze ścieżką"

namespace marlune {

// Sets or clears the owner's write permission; false (errno in `blad`)
// when the system refuses.
bool ustaw_zapis_wlasciciela(const QString &sciezka, bool zapis, int &blad);

} // namespace marlune

void zarejestruj_operacje_plikowe(TForm1 &okno);
