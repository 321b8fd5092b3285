/*
 * Writes form controls as markup lines, reads such lines back, and tells which fields a kind of
 * control uses. A kind is a number from 1 to 27, its place in the table of rodzaje plus one, and
 * the other functions branch on that number. srodek is the shared rule: linia_elementu writes the
 * attributes it lists and dostepnosc enables the same ones, so the two agree when given the same
 * HTML 5 answer. Inserting or moving a kind means changing the table, typ_rodzaju and every
 * numeric range together.
 */
#include "ElementyFormularza.h"

#include <initializer_list>

namespace formularz {

namespace {

// Indexed by Pole, so the order must match that enum: Rozmiar is 2 and gives "size". The same
// names serve writing and reading.
const char *const nazwy_pol[LICZBA_POL] = {"name", "id", "size", "maxlength", "rows", "cols",
                                           "value", "placeholder", "pattern", "title", "min",
                                           "max", "step", "src", "alt"};
// Indexed by Flaga in the same way; each name is also written as the flag's value.
const char *const nazwy_flag[LICZBA_FLAG] = {"disabled", "required", "checked", "readonly",
                                             "autofocus"};

QString wartosc(const QString &t, const Jezyk &j)
{
    if (j.jako_wpisane)
        return t;
    // The attribute is enclosed in double quotes, so a bare one inside would end it early: a"b
    // becomes a&quot;b.
    QString w = t;
    return w.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

QString atrybut(const char *nazwa, const QString &t, const Jezyk &j)
{
    return QLatin1Char(' ') + QLatin1String(nazwa) + QStringLiteral("=\"") + wartosc(t, j)
           + QLatin1Char('"');
}

} // namespace

const std::array<Rodzaj, 27> &rodzaje()
{
    // The captions also act as keys: numer_rodzaju and rodzaj_linii work with these texts, so each
    // must stay unique. Kinds 7 to 19 are the HTML 5 ones.
    static const std::array<Rodzaj, 27> r{{
        {"Obszar tekstowy", false, "SpeedButton81"},
        {"Pole tekstowe", false, "SpeedButton80"},
        {"Pole hasła", false, "SpeedButton76"},
        {"Pole ukryte", false, "SpeedButton77"},
        {"Pole opcji (radio)", false, "SpeedButton140"},
        {"Pole wyboru (checkbox)", false, "SpeedButton144"},
        {"Pole liczbowe", true, "SpeedButton139"},
        {"Pole zakresu liczbowego", true, "SpeedButton79"},
        {"Pole daty", true, "SpeedButton82"},
        {"Pole czasu", true, "SpeedButton82"},
        {"Pole daty i czasu", true, "SpeedButton82"},
        {"Pole lokalnej daty i czasu", true, "SpeedButton82"},
        {"Pole daty - miesiąc", true, "SpeedButton82"},
        {"Pole daty - tydzień", true, "SpeedButton82"},
        {"Pole adresu URL", true, "SpeedButton142"},
        {"Pole adresu e-mail", true, "SpeedButton18"},
        {"Pole wyszukiwania", true, "SpeedButton74"},
        {"Pole numeru telefonu", true, "SpeedButton75"},
        {"Pole wyboru koloru", true, "SpeedButton141"},
        {"Pole wyboru pliku", false, "SpeedButton71"},
        {"Lista rozwijana, z możliwością wybrania tylko jednej opcji", false, "SpeedButton78"},
        {"Lista wyboru, z możliwością wybrania tylko jednej opcji", false, "SpeedButton78"},
        {"Lista wyboru, z możliwością wybrania wielu opcji", false, "SpeedButton78"},
        {"Przycisk", false, "SpeedButton70"},
        {"Przycisk graficzny", false, "SpeedButton70"},
        {"Przycisk \"Wyślij\"", false, "SpeedButton70"},
        {"Przycisk \"Wyczyść\"", false, "SpeedButton70"},
    }};
    return r;
}

QStringList podpisy_rodzajow(bool html5)
{
    // Without HTML 5 the list skips 13 kinds, so a position in it is not a kind number; use
    // numer_rodzaju on the caption instead.
    QStringList p;
    for (const Rodzaj &r : rodzaje())
        if (html5 || !r.tylko_html5)
            p << QString::fromUtf8(r.podpis);
    return p;
}

int numer_rodzaju(const QString &podpis)
{
    for (size_t i = 0; i < rodzaje().size(); ++i)
        if (podpis == QString::fromUtf8(rodzaje()[i].podpis))
            return int(i) + 1;
    return 0;
}

namespace {

const char *typ_rodzaju(int r)
{
    // Entry r - 1 belongs to kind r. The null entries are the textarea (1) and the three selects
    // (21 to 23), which have no type attribute.
    static const char *const typy[] = {
        nullptr, "text", "password", "hidden", "radio", "checkbox", "number", "range", "date",
        "time", "datetime", "datetime-local", "month", "week", "url", "email", "search", "tel",
        "color", "file", nullptr, nullptr, nullptr, "button", "image", "submit", "reset"};
    return r >= 1 && r <= 27 ? typy[r - 1] : nullptr;
}

// The attributes of a kind's line between the type and the title.
std::initializer_list<Pole> srodek(int r, bool html5)
{
    // The lists are static because an initializer_list only refers to its elements; a local one
    // would leave the caller with a dangling range.
    static const std::initializer_list<Pole> tekst_html5 = {Wartosc, Rozmiar, MaksDlugosc, Wzorzec,
                                                            Podpowiedz};
    static const std::initializer_list<Pole> tekst = {Wartosc, Rozmiar, MaksDlugosc};
    static const std::initializer_list<Pole> wartosc_ = {Wartosc};
    static const std::initializer_list<Pole> liczba = {Wartosc, Min, Max, Krok, Podpowiedz};
    static const std::initializer_list<Pole> zakres = {Wartosc, Min, Max, Krok};
    static const std::initializer_list<Pole> adres = {Wartosc, Rozmiar, MaksDlugosc, Wzorzec,
                                                      Podpowiedz};
    static const std::initializer_list<Pole> nic = {};
    static const std::initializer_list<Pole> rozmiar = {Rozmiar};
    static const std::initializer_list<Pole> obraz = {Zrodlo, Alt};
    if (r == 2 || r == 3)
        return html5 ? tekst_html5 : tekst;
    if (r >= 4 && r <= 6)
        return wartosc_;
    if (r == 7)
        return liczba;
    if (r >= 8 && r <= 14)
        return zakres;
    if (r >= 15 && r <= 18)
        return adres;
    if (r == 19 || r == 24 || r == 26 || r == 27)
        return wartosc_;
    if (r == 22 || r == 23)
        return rozmiar;
    if (r == 25)
        return obraz;
    // Kinds 1, 20 and 21 end here: the textarea's own attributes are handled by the callers, and
    // the file field and the drop-down list have none in the middle.
    return nic;
}

} // namespace

QString linia_elementu(int r, const Element &e, const Jezyk &j)
{
    // An unknown kind, such as the 0 from numer_rodzaju, gives an empty line.
    if (r < 1 || r > 27)
        return QString();
    const auto a = [&](Pole p) { return atrybut(nazwy_pol[p], e.pola[p], j); };
    QString s;
    s += r == 1 ? QStringLiteral("<textarea")
                : (r >= 21 && r <= 23 ? QStringLiteral("<select") : QStringLiteral("<input"));
    // Example: kind 2 without HTML 5, named "a" and otherwise empty, gives name="a" id=""
    // type="text" value="" size="" maxlength="" title="", then the closer.
    s += a(Nazwa) + a(Id);
    if (r == 1) {
        s += a(Wiersze) + a(Kolumny);
        if (j.html5)
            s += a(MaksDlugosc);
    } else if (const char *typ = typ_rodzaju(r)) {
        s += QStringLiteral(" type=\"") + QLatin1String(typ) + QLatin1Char('"');
    }
    for (Pole p : srodek(r, j.html5))
        s += a(p);
    if (r == 23)
        s += QStringLiteral(" multiple=\"multiple\"");
    s += a(Tytul);
    // Flags are written just as set, without asking dostepnosc whether the kind allows them.
    for (int f = 0; f < LICZBA_FLAG; ++f)
        if (e.flagi[f])
            s += QLatin1Char(' ') + QLatin1String(nazwy_flag[f]) + QStringLiteral("=\"")
                 + QLatin1String(nazwy_flag[f]) + QLatin1Char('"');
    if (r == 1)
        return s + QStringLiteral("></textarea>");
    if (r >= 21 && r <= 23)
        return s + QStringLiteral("></select>");
    // Kinds 7 to 19 exist only in HTML 5 and end without the closer; the remaining inputs take it
    // from the language.
    const bool zamykany = !(r >= 7 && r <= 19);
    return s + (zamykany ? j.zamkniecie : QString()) + QLatin1Char('>');
}

QString rodzaj_linii(const QString &linia)
{
    QString wynik;
    const auto jest = [&](const char *t) { return linia.contains(QLatin1String(t)); };
    if (jest("<textarea"))
        wynik = QString::fromUtf8(rodzaje()[0].podpis);
    // The closing quote is part of the search, so "datetime" does not match a line with
    // "datetime-local". Kinds 2 to 20 all have a type, so no null pointer reaches the comparison.
    for (int r = 2; r <= 20; ++r)
        if (linia.contains(QStringLiteral("type=\"") + QLatin1String(typ_rodzaju(r)) + QLatin1Char('"')))
            wynik = QString::fromUtf8(rodzaje()[size_t(r - 1)].podpis);
    // The buttons in the order of the kind table: button, submit, image, reset.
    for (int r : {24, 26, 25, 27})
        if (linia.contains(QStringLiteral("type=\"") + QLatin1String(typ_rodzaju(r)) + QLatin1Char('"')))
            wynik = QString::fromUtf8(rodzaje()[size_t(r - 1)].podpis);
    // A select has no type, so its size and multiple attributes decide. Neither gives kind 21,
    // size alone gives 22, and multiple gives 23 with or without a size, as its test overrides the
    // first one.
    if (jest("<select")) {
        const bool wielokrotny = jest("multiple=\"multiple\"");
        const bool rozmiar = jest("size=\"");
        if (!rozmiar)
            wynik = QString::fromUtf8(rodzaje()[20].podpis);
        if (wielokrotny)
            wynik = QString::fromUtf8(rodzaje()[22].podpis);
        if (!wielokrotny && rozmiar)
            wynik = QString::fromUtf8(rodzaje()[21].podpis);
    }
    return wynik;
}

Odczyt odczytaj_linie(const QString &linia)
{
    Odczyt o;
    for (int p = 0; p < LICZBA_POL; ++p) {
        // A blank before the name, so "id" is never found inside another name.
        const QString klucz = QLatin1Char(' ') + QLatin1String(nazwy_pol[p]) + QStringLiteral("=\"");
        const qsizetype i = linia.indexOf(klucz);
        if (i < 0)
            continue;
        const qsizetype od = i + klucz.size();
        const qsizetype koniec = linia.indexOf(QLatin1Char('"'), od);
        // A value with no closing quote is read as empty, yet the attribute still counts as found.
        QString w = koniec < 0 ? QString() : linia.mid(od, koniec - od);
        w.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        o.element.pola[size_t(p)] = w;
        o.znalezione[size_t(p)] = true;
    }
    // A flag counts only in the long form that linia_elementu writes, such as disabled="disabled".
    for (int f = 0; f < LICZBA_FLAG; ++f)
        o.element.flagi[size_t(f)] =
            linia.contains(QLatin1String(nazwy_flag[f]) + QStringLiteral("=\"")
                           + QLatin1String(nazwy_flag[f]) + QLatin1Char('"'));
    return o;
}

Dostepnosc dostepnosc(int r, bool html5_dokument, bool html5_jezyk)
{
    Dostepnosc d;
    if (r < 1 || r > 27)
        return d;
    // Everything starts as false, so only what the kind uses is switched on; name, id and title
    // belong to all kinds.
    d.pola[Nazwa] = d.pola[Id] = d.pola[Tytul] = true;
    if (r == 1) {
        d.pola[Wiersze] = d.pola[Kolumny] = true;
        d.pola[MaksDlugosc] = html5_dokument;
    }
    for (Pole p : srodek(r, html5_dokument))
        d.pola[p] = true;
    d.flagi[Zablokowany] = true;
    // Read-only suits the typed fields: kinds 1 to 3, 7 and 9 to 18. The range slider (8) is left
    // out.
    d.flagi[TylkoDoOdczytu] = (r >= 1 && r <= 3) || r == 7 || (r >= 9 && r <= 18);
    // Not offered for the hidden field (4), the range (8), the colour (19) and the buttons (24 and
    // up). These two flags follow html5_jezyk, while the fields above follow html5_dokument.
    d.flagi[Wymagany] = html5_jezyk && r != 4 && r != 8 && r != 19 && r < 24;
    d.flagi[Autofokus] = html5_jezyk && r != 4;
    d.flagi[Zaznaczony] = r == 5 || r == 6;
    // Other kinds keep an empty starting value.
    if (r == 19)
        d.wartosc_poczatkowa = QStringLiteral("#FFFFFF");
    else if (r == 26)
        d.wartosc_poczatkowa = QStringLiteral("Wyślij");
    else if (r == 27)
        d.wartosc_poczatkowa = QStringLiteral("Wyczyść");
    return d;
}

} // namespace formularz
