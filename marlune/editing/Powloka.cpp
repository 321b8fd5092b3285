/*
 * Gives the editing commands access to the form through free functions: some forward to shell
 * routines, the others read one value.
 */
#include "Powloka.h"

#include "shell/StanEdytora.h"
#include "shell/Start.h"
#include "shell/Unit1.h"

namespace marlune::edycja {

void pokaz_pozycje(TForm1 &okno, QObject *edytor)
{
    pokaz_pozycje_kursora(okno, edytor);
}

void odswiez_stan(TForm1 &okno, QObject *nadawca)
{
    odswiez_stan_edytora(okno, nadawca);
}

void dopasuj_panele(TForm1 &okno)
{
    dostosuj_rozmiar_panelow_paska_statusu(okno);
}

bool stan_wstrzymany(const TForm1 &okno)
{
    // A form without powloka counts as not suspended; the null test must come before the
    // dereference.
    return okno.powloka && okno.powloka->wstrzymaj_stan_edytora != 0;
}

QString zapisuj_zakladki(const TForm1 &okno)
{
    return okno.ustawienia.zapisuj_zakladki;
}

int standardowy_rozmiar_czcionki(const TForm1 &okno)
{
    return okno.ustawienia.standardowy_rozmiar_czcionki;
}

} // namespace marlune::edycja
