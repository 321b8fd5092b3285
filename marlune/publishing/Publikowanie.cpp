#include "Publikowanie.h"

#include "Podglad.h"

void zarejestruj_publikowanie(TForm1 &okno)
{
    zarejestruj_podglad(okno);
}
