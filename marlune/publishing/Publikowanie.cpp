/*
 * Connects the publishing features to the main window by passing it to each feature's registration
 * function in turn.
 */
#include "Publikowanie.h"

#include "Drukowanie.h"
#include "Podglad.h"
#include "Unit23.h"
#include "Unit38.h"
#include "Walidacja.h"

void zarejestruj_publikowanie(TForm1 &okno)
{
    zarejestruj_podglad(okno);
    zarejestruj_walidacje(okno);
    zarejestruj_formatowanie_tidy(okno);
    zarejestruj_drukowanie(okno);
    marlune::zarejestruj_wysylanie_ftp(okno);
}
