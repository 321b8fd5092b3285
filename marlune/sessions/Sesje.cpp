/*
 * Registers snippets, to-do tasks and saved sessions with one main window.
 */
#include "Sesje.h"

#include "Multischowek.h"
#include "PoleceniaZadan.h"
#include "ZapisaneSesje.h"

void zarejestruj_sesje(TForm1 &okno)
{
    zarejestruj_multischowek(okno);
    zarejestruj_zadania(okno);
    zarejestruj_zapisane_sesje(okno);
}
