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

} // namespace

const char *sid_programu(const char *nazwa)
{
    const char *wynik = pusty;
    if (nazwa)
        for (const auto &p : tablica_programow)
            if (std::strcmp(p.nazwa, nazwa) == 0)
                wynik = p.sid;
    return wynik;
}

const char *nazwa_programu(const char *sid)
{
    const char *wynik = pusty;
    if (sid)
        for (const auto &p : tablica_programow)
            if (std::strcmp(p.sid, sid) == 0)
                wynik = p.nazwa;
    return wynik;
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
