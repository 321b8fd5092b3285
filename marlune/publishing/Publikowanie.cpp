#include "Publikowanie.h"

#include "Podglad.h"
#include "Walidacja.h"

void zarejestruj_publikowanie(TForm1 &okno)
{
    zarejestruj_podglad(okno);
    zarejestruj_walidacje(okno);
}
