// The parameter prompts of the "Style CSS" tab: for a property item and a
// placeholder value, which inputs appear, their Polish prompts and the
// texts put before and after what the user types. One rule table, as data.
#pragma once

#include <QString>
#include <initializer_list>
#include <span>

namespace css {

enum class RodzajPola : unsigned char {
    JednoPole,  // Edit1 under Label2
    DwaPola,    // Edit1 and Edit2, Label3 with the second prompt
    Kolor,      // as one field, after the colour dialog
    Funkcja,    // as one field; Before is the value's own function name
    Czcionki,   // ComboBox56 and "Wybierz" under Label1
};

enum class TestWartosci : unsigned char {
    Dokladnie,  // the value item equals `wartosc`
    Dowolna,    // any value
    Nawias,     // any value whose first character is "["
};

struct RegulaParametru {
    TestWartosci test;
    const char *wartosc;
    std::initializer_list<const char *> wlasciwosci;
    RodzajPola rodzaj;
    const char *podpis;
    const char *przed = "";
    const char *po = "";
    const char *podpis2 = "";
    bool fokus_od_razu = false;   // Edit1 takes the focus at once, its text not selected
};

std::span<const RegulaParametru> reguly_parametrow();

// The one rule for the property item and the value item; null when none applies.
const RegulaParametru *regula_parametru(const QString &wlasciwosc, const QString &wartosc);

// Before for a rule: the value's function name with "(" for the function
// kind ("[rotate(kąt)]" -> "rotate("; empty when there is no "("), else
// the rule's own text.
QString przed_wartoscia(const RegulaParametru &r, const QString &wartosc);

// The colour code the prompts write for an accepted colour: "#RRGGBB" in
// upper-case hexadecimal, or "rgb(r,g,b)" when `rgb` is "1".
QString kod_koloru_css(int r, int g, int b, const QString &rgb);

} // namespace css
