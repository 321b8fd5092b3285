// What the editing commands take from the application shell: the status
// routines and the settings they read, in one place.
#pragma once

#include <QString>

class QObject;
class TForm1;

namespace marlune::edycja {

void pokaz_pozycje(TForm1 &okno, QObject *edytor);
void odswiez_stan(TForm1 &okno, QObject *nadawca);
void dopasuj_panele(TForm1 &okno);
// True while the editors' status event must stay silent (closing, an
// automatic tag insertion).
bool stan_wstrzymany(const TForm1 &okno);
// "Zapisuj pozycje zakładek w plikach": "1" or "0".
QString zapisuj_zakladki(const TForm1 &okno);
// The standard text size in points ("Rozmiar czcionki edycyjnej").
int standardowy_rozmiar_czcionki(const TForm1 &okno);

} // namespace marlune::edycja
