// The library's 17 exports. Each one only unpacks its arguments; the
// services live in the other files of the library.
#include "orvo_wewn.h"

using namespace orvo;

namespace {

// a1 to a10 become a[0] to a[9] in the same order. The texts are copied, and a null argument turns
// into an empty text, so the set no longer counts as komplet.
AdresyDiagnostyczne adresy(const char *a1, const char *a2, const char *a3, const char *a4,
                           const char *a5, const char *a6, const char *a7, const char *a8,
                           const char *a9, const char *a10)
{
    return {{tekst(a1), tekst(a2), tekst(a3), tekst(a4), tekst(a5), tekst(a6), tekst(a7),
             tekst(a8), tekst(a9), tekst(a10)}};
}

} // namespace

extern "C" {

OrvoBool Sprawdz_czy_wersja_finalna_h(const char *program, const char *wersja, OrvoWindow okno,
                                      OrvoBool pokaz_komunikat)
{
    // Any nonzero byte from a C caller counts as true, and the bool goes back as a plain 0 or 1.
    return sprawdz_czy_finalna(program, wersja, okno, pokaz_komunikat != 0) ? 1 : 0;
}

void Zglaszanie_propozycji_h(const char *program, const char *wersja, OrvoWindow okno)
{
    zglos_propozycje(program, wersja, okno);
}

// The pointer is to constant text and must not be freed. "20" gives "Brisko"; an unknown or null
// sid gives "", not null.
const char *Get_nazwa_programu(const char *sid)
{
    return nazwa_programu(sid);
}

// The same table read the other way: "Tessel" gives "2", while "tessel" gives "" because letter
// case counts.
const char *Get_sid(const char *program)
{
    return sid_programu(program);
}

void Wyswietl_ChangeLog_h(const char *program, const char *wersja, OrvoWindow okno)
{
    pokaz_rejestr_zmian(program, wersja, okno);
}

// The forms that have an _h twin call it with a null owner, so the two differ in nothing but the
// owner of the message boxes.
void Wyswietl_ChangeLog(const char *program, const char *wersja)
{
    Wyswietl_ChangeLog_h(program, wersja, nullptr);
}

void Obsluga_bledu_h(const char *program, const char *wersja, const char *komunikat,
                     OrvoWindow okno, const char *a1, const char *a2, const char *a3,
                     const char *a4, const char *a5, const char *a6, const char *a7,
                     const char *a8, const char *a9, const char *a10)
{
    obsluz_blad(program, wersja, komunikat, okno, adresy(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10));
}

void Obsluga_bledu(const char *program, const char *wersja, const char *komunikat,
                   const char *a1, const char *a2, const char *a3, const char *a4,
                   const char *a5, const char *a6, const char *a7, const char *a8,
                   const char *a9, const char *a10)
{
    // The null sits in the okno place, between komunikat and a1; the ten addresses keep their
    // order.
    Obsluga_bledu_h(program, wersja, komunikat, nullptr, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

void Zglaszanie_bledu_h(const char *program, const char *wersja, const char *raport,
                        OrvoWindow okno, const char *a1, const char *a2, const char *a3,
                        const char *a4, const char *a5, const char *a6, const char *a7,
                        const char *a8, const char *a9, const char *a10)
{
    zglos_blad(program, wersja, raport, okno, adresy(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10));
}

void Zglaszanie_bledu(const char *program, const char *wersja, const char *raport,
                      const char *a1, const char *a2, const char *a3, const char *a4,
                      const char *a5, const char *a6, const char *a7, const char *a8,
                      const char *a9, const char *a10)
{
    Zglaszanie_bledu_h(program, wersja, raport, nullptr, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

OrvoBool Sprawdzenie_czy_jest_nowa_wersja_programu_h(const char *program, const char *wersja,
                                                     OrvoWindow okno, OrvoBool *brak_odpowiedzi)
{
    // false selects the check asked for by hand, which also reports failures and an up-to-date
    // program. A null brak_odpowiedzi is allowed: the check then uses a byte of its own. The
    // result is 1 just for a final, non-portable build whose user pressed Yes.
    return sprawdz_nowa_wersje(program, wersja, okno, false, brak_odpowiedzi) ? 1 : 0;
}

OrvoBool Sprawdzenie_czy_jest_nowa_wersja_programu(const char *program, const char *wersja,
                                                   OrvoBool *brak_odpowiedzi)
{
    return Sprawdzenie_czy_jest_nowa_wersja_programu_h(program, wersja, nullptr, brak_odpowiedzi);
}

OrvoBool Automatyczne_powiadomienie_o_nowej_wersji_programu_h(const char *program,
                                                              const char *wersja,
                                                              OrvoWindow okno)
{
    OrvoBool nieczytana = 1; // the automatic mode's flag: nobody reads it
    // true selects the quiet mode: nothing is shown unless there is a version to offer. Here 1 can
    // also come from a test build, whichever button was pressed.
    return sprawdz_nowa_wersje(program, wersja, okno, true, &nieczytana) ? 1 : 0;
}

OrvoBool Automatyczne_powiadomienie_o_nowej_wersji_programu(const char *program,
                                                            const char *wersja)
{
    return Automatyczne_powiadomienie_o_nowej_wersji_programu_h(program, wersja, nullptr);
}

const char *Strona_WWW_Ferroxa(void)
{
    return strona_ferroxa();
}

const char *Moj_adres_email(void)
{
    return adres_email_autora();
}

const char *Moja_strona_WWW(void)
{
    // The constant address, not korzen_strony(), so a root set by a test build does not show up
    // here.
    return strona_autora();
}

} // extern "C"
