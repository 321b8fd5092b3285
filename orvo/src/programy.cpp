#include "orvo_wewn.h"

#include <cstring>

namespace orvo {
namespace {

struct Program {
    const char *nazwa;
    const char *sid;
};

// The ids are the author's site's own identifiers, not positions.
constexpr Program tablica_programow[] = {
    {"Marlune", "1"},
    {"Tessel", "2"},
    {"Calvora", "5"},
    {"Brisko", "20"},
    {"Memlet", "23"},
};

constexpr const char *pusty = "";

// The `pole` of the last program whose `klucz` is `wartosc`; "" for none
// and for a null `wartosc`.
const char *znajdz(const char *Program::*klucz, const char *wartosc, const char *Program::*pole)
{
    const char *wynik = pusty;
    if (wartosc)
        for (const auto &p : tablica_programow)
            if (std::strcmp(p.*klucz, wartosc) == 0)
                wynik = p.*pole;
    return wynik;
}

} // namespace

const char *sid_programu(const char *nazwa)
{
    return znajdz(&Program::nazwa, nazwa, &Program::sid);
}

const char *nazwa_programu(const char *sid)
{
    return znajdz(&Program::sid, sid, &Program::nazwa);
}

const char *strona_autora()
{
    return "http://www.orvo-software.pl";
}

const char *adres_email_autora()
{
    return "autor@orvo-software.pl";
}

const char *strona_ferroxa()
{
    return "http://www.ferrox-ide.org";
}

} // namespace orvo
