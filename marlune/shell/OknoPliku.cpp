/*
 * Fills a query from a dialog component without showing anything; for kinds other than Zapisz the
 * name and the overwrite question keep their defaults.
 */
#include "OknoPliku.h"

#include "Unit1.h"

namespace marlune {

platform::ZapytanieOPlik zapytanie_o_plik(const TFileDialog &d, platform::ZapytanieOPlik::Rodzaj rodzaj)
{
    platform::ZapytanieOPlik z;
    z.rodzaj = rodzaj;
    z.tytul = d.Title;
    z.filtr = d.Filter;
    z.indeks_filtra = d.FilterIndex;
    z.folder = d.InitialDir;
    if (rodzaj == platform::ZapytanieOPlik::Zapisz) {
        z.nazwa = d.FileName;
        z.pytaj_o_nadpisanie = true;
    }
    return z;
}

} // namespace marlune
