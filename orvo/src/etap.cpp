// Release stage of a version text and the gate that refuses test builds.
#include "orvo_wewn.h"

#include "komunikat.h"

namespace orvo {

Etap etap_wersji(const QByteArray &wersja)
{
    const QByteArray m = wersja.toLower(); // ASCII letters only
    if (m.contains("alfa") || m.contains("alpha"))
        return Etap::alfa;
    if (m.contains("beta"))
        return Etap::beta;
    if (m.contains("rc"))
        return Etap::rc;
    return Etap::finalna;
}

bool wersja_alfa(const QByteArray &wersja)
{
    return etap_wersji(wersja) == Etap::alfa;
}

// The cut goes by length from the end, so the word has to come last: "5.2 portable" is 12
// characters and keeps the first 3, "5.2".
QByteArray wersja_bez_portable(const QByteArray &wersja, bool *przenosna)
{
    const bool jest = wersja.toLower().contains("portable");
    if (przenosna)
        *przenosna = jest;
    if (!jest)
        return wersja;
    // "portable" alone is only 8 characters: never cut below empty.
    return wersja.left(qMax<qsizetype>(0, wersja.size() - 9));
}

QByteArray komunikat_etapu(Etap etap)
{
    switch (etap) {
    case Etap::alfa: return "Wybrana funkcja nie jest dostępna w wersji alfa programu.";
    case Etap::beta: return "Wybrana funkcja nie jest dostępna w wersji beta programu.";
    case Etap::rc: return "Wybrana funkcja nie jest dostępna w wersji RC programu.";
    case Etap::finalna: break;
    }
    return {};
}

bool sprawdz_czy_finalna(const char *program, const char *wersja, OrvoWindow okno,
                         bool pokaz_komunikat)
{
    const Etap etap = etap_wersji(tekst(wersja));
    if (etap == Etap::finalna)
        return true;
    // The answer is false with or without the box; pokaz_komunikat decides just whether the user
    // is told why.
    if (pokaz_komunikat)
        pokaz(okno, komunikat_etapu(etap), tekst(program),
              platform::MB_OK | platform::MB_ICONINFORMATION);
    return false;
}

} // namespace orvo
