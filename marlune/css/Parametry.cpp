/*
 * Decides which input prompt belongs to a CSS property item and one of its value items, and which
 * text goes around what the user types. The knowledge sits in one constant table. A lookup walks
 * it from the top, gives each row to a matching helper and returns a pointer to the first row that
 * fits, or null. That row, together with the same value item, is then the input for working out
 * the opening text, because one kind of row takes it from the value instead of from the table. The
 * colour formatter stands apart and uses neither the table nor the lookup. No state is kept
 * between calls.
 */
#include "Parametry.h"

namespace {

using css::RodzajPola;
using css::TestWartosci;
using R = css::RegulaParametru;

constexpr TestWartosci D = TestWartosci::Dokladnie;
constexpr RodzajPola P1 = RodzajPola::JednoPole;

// The columns are positional: test, value item, property items, kind, prompt, text before, text
// after, second prompt, early focus. Trailing columns left out keep the defaults of the struct, so
// a row that sets a late one must spell out those in between: the "animation-name (CSS 3)" row
// writes three empty strings just to reach its final true. The same value item may stand in
// several rows as long as their property lists differ, which is how "[liczba]" gets a different
// prompt for "flex-grow (CSS 3)" and "tab-size (CSS 3)". Property items carry the " (CSS 3)" mark,
// since they are compared whole.
const R reguly[] = {
    {D, "[długość]", {"border-radius (CSS 3)"}, P1, "Podaj długości zaokrągleń wraz z jednostkami"},
    {D, "[długość]",
     {"border-bottom-left-radius (CSS 3)", "border-bottom-right-radius (CSS 3)",
      "border-top-left-radius (CSS 3)", "border-top-right-radius (CSS 3)"},
     P1, "Podaj długość zaokrąglenia wraz z jednostką"},
    {D, "[w procentach]", {"border-radius (CSS 3)"}, P1, "Podaj wielkości zaokrągleń w procentach"},
    {D, "[w procentach]",
     {"border-bottom-left-radius (CSS 3)", "border-bottom-right-radius (CSS 3)",
      "border-top-left-radius (CSS 3)", "border-top-right-radius (CSS 3)"},
     P1, "Podaj wielkość zaokrąglenia w procentach"},
    {D, "[w procentach]", {"background-size (CSS 3)"}, P1, "Podaj szerokość i wysokość w procentach"},
    {D, "[w procentach]", {"border-image-width (CSS 3)"}, P1, "Podaj szerokość w procentach"},
    {D, "[w procentach]", {"border-image-slice (CSS 3)"}, P1, "Podaj wartość obcięcia w procentach"},
    {D, "[w procentach]", {"rotation-point (CSS 3)"}, P1,
     "Podaj procentową lokalizację punktu (szerokość w %, wysokość w %)"},
    {D, "[w procentach]",
     {"bottom", "font-size", "height", "left", "right", "line-height", "margin-bottom", "margin-top",
      "margin-left", "margin-right", "min-height", "max-height", "min-width", "max-width",
      "padding-bottom", "padding-top", "padding-left", "padding-right", "pause-before",
      "pause-after", "text-indent", "top", "vertical-align", "volume", "width"},
     P1, "Podaj wartość w procentach", "", "%"},
    {D, "[szerokość wysokość]", {"background-size (CSS 3)"}, P1,
     "Podaj szerokość i wysokość wraz z jednostkami"},
    {D, "[tekst zastępczy]", {"text-overflow (CSS 3)"}, P1, "Podaj tekst zastępczy", "'", "'"},
    {D, "[cień zewnętrzny]", {"box-shadow (CSS 3)"}, P1, "Określ parametry"},
    {D, "[cień wewnętrzny]", {"box-shadow (CSS 3)"}, P1, "Określ parametry", "inset "},
    {D, "[URL]",
     {"border-image-source (CSS 3)", "background-image", "cue-after", "cue-before", "cursor",
      "content", "list-style-image", "play-during"},
     P1, "Podaj adres URL", "url('", "')"},
    {D, "[szerokość]",
     {"border-image-width (CSS 3)", "border-bottom-width", "border-left-width", "border-right-width",
      "border-top-width", "width", "border-width", "margin-left", "margin-right", "max-width",
      "outline-width", "min-width", "text-indent", "column-rule-width (CSS 3)",
      "column-width (CSS 3)"},
     P1, "Podaj szerokość wraz z jednostką"},
    {D, "[szerokość]", {"border-image-outset (CSS 3)"}, P1,
     "Podaj szerokość nawisu wraz z jednostką"},
    {D, "[parametry]",
     {"border-image-slice (CSS 3)", "background", "border-bottom", "border-left", "border-right",
      "border-top", "border", "font", "list-style", "margin", "outline", "pause",
      "text-outline (CSS 3)", "perspective (CSS 3)", "padding"},
     P1, "Określ parametry"},
    {D, "[parametry]", {"animation (CSS 3)"}, P1, "Określ parametry animacji"},
    {D, "[parametry]", {"column-rule (CSS 3)"}, P1, "Określ parametry linii między kolumnami"},
    {D, "[parametry]", {"transition (CSS 3)"}, P1, "Określ parametry przemiany"},
    {D, "[parametry]", {"flex (CSS 3)"}, P1, "Określ parametry elastyczności"},
    {TestWartosci::Dowolna, "", {"border-image (CSS 3)"}, P1, "Określ parametry"},
    {D, "[wartości]", {"text-shadow (CSS 3)"}, P1,
     "Podaj wartości (kolor x-odchylenie y-odchylenie rozmycie)"},
    {D, "[liczba]", {"font-size-adjust (CSS 3)"}, P1, "Podaj współczynnik"},
    {D, "[liczba]", {"box-flex (CSS 3)"}, P1,
     "Podaj liczbę określającą szerokość pustej przestrzeni elementu"},
    {D, "[liczba]", {"box-ordinal-group (CSS 3)", "order (CSS 3)"}, P1, "Podaj liczbę porządkową"},
    {D, "[liczba]", {"flex-grow (CSS 3)"}, P1, "Podaj proporcję rozrostu"},
    {D, "[liczba]", {"flex-shrink (CSS 3)"}, P1, "Podaj proporcję skurczenia"},
    {D, "[liczba]", {"tab-size (CSS 3)"}, P1, "Określ rozmiar znaku tabulacji"},
    {D, "[liczba]", {"pitch-range", "richness", "stress", "vertical-align", "volume"}, P1,
     "Podaj wartość liczbową"},
    {D, "[nazwa]", {"animation-name (CSS 3)"}, P1, "Podaj nazwę animacji", "", "", "", true},
    {D, "[nazwa]", {"font-family"}, RodzajPola::Czcionki, "Podaj nazwy i rodziny czcionek"},
    {D, "[czas]", {"animation-duration (CSS 3)"}, P1,
     "Podaj czas trwania jednego cyklu animacji wraz z jednostką"},
    {D, "[czas]", {"animation-delay (CSS 3)"}, P1,
     "Podaj czas opóźnienia startu animacji wraz z jednostką"},
    {D, "[czas]", {"transition-delay (CSS 3)"}, P1,
     "Podaj czas opóźnienia startu przemiany wraz z jednostką"},
    {D, "[czas]", {"transition-duration (CSS 3)"}, P1, "Podaj czas trwania przemiany"},
    {D, "[czas]", {"pause-before", "pause-after"}, P1, "Podaj czas wraz z jednostką"},
    {D, "[ilość]", {"animation-iteration-count (CSS 3)"}, P1, "Podaj ilość cykli animacji"},
    {D, "[ilość]", {"column-count (CSS 3)"}, P1, "Podaj ilość kolumn"},
    {D, "[ilość]", {"orphans", "widows"}, P1, "Podaj ilość wierszy"},
    {D, "[cubic-bezier(n,n,n,n)]",
     {"animation-timing-function (CSS 3)", "transition-timing-function (CSS 3)"}, P1,
     "Podaj wartości funkcji cubic-bezier (4 liczby rozdzielone przecinkami)", "cubic-bezier(", ")"},
    {D, "[steps(n,p)]",
     {"animation-timing-function (CSS 3)", "transition-timing-function (CSS 3)"}, P1,
     "Podaj wartości funkcji steps (ilość klatek, pominięcie [start/end lub bez])", "steps(", ")"},
    {D, "[odstęp]",
     {"column-gap (CSS 3)", "padding-bottom", "padding-top", "padding-left", "padding-right"}, P1,
     "Podaj odstęp wraz z jednostką"},
    {D, "[szerokość ilość]", {"columns (CSS 3)"}, P1,
     "Podaj szerokość (wraz z jednostką) i ilość kolumn"},
    {D, "[cechy]", {"transition-property (CSS 3)"}, P1, "Podaj cechy"},
    {D, "[cechy]", {"flex-flow (CSS 3)"}, P1, "Określ kierunek oraz sposób ułożenia"},
    {D, "[kąt]", {"rotation (CSS 3)", "azimuth", "elevation"}, P1,
     "Podaj wartość kąta (w stopniach)", "", "deg"},
    {TestWartosci::Nawias, "", {"transform (CSS 3)", "filter (CSS 3)"}, RodzajPola::Funkcja,
     "Podaj parametry wybranej funkcji", "", ")"},
    {D, "[x y z]", {"transform-origin (CSS 3)"}, P1, "Podaj współrzędne punktu"},
    {D, "[x y]", {"perspective-origin (CSS 3)", "object-position (CSS 3)"}, P1,
     "Podaj współrzędne punktu"},
    {D, "[odległość]",
     {"outline-offset (CSS 3)", "border-spacing", "bottom", "left", "right", "letter-spacing",
      "marker-offset", "top", "word-spacing"},
     P1, "Podaj odległość wraz z jednostką"},
    {D, "[rozmiar]", {"flex-basis (CSS 3)"}, P1, "Podaj bazowy rozmiar szerokości lub wysokości"},
    {D, "[pozycja]", {"background-position"}, P1, "Podaj pozycję x i y (oddziel je spacją)"},
    {D, "[numer warstwy]", {"z-index"}, P1, "Podaj numer warstwy"},
    {D, "[kolor]",
     {"border-color", "border-left-color", "border-bottom-color", "background-color",
      "border-right-color", "border-top-color", "color", "outline-color",
      "column-rule-color (CSS 3)", "text-decoration-color (CSS 3)"},
     RodzajPola::Kolor, "Podaj nazwę lub kod koloru"},
    {D, "[od góry, od prawej, od dołu, od lewej]", {"clip"}, P1,
     "Podaj odstępy wraz z jednostkami (rozdzielone przecinkami)", "rect(", ")"},
    {D, "[URLprzed URLpo]", {"cue"}, RodzajPola::DwaPola, "Podaj pierwszy adres URL", "url('", "')",
     "Podaj drugi adres URL"},
    {D, "[identyfikator liczba]", {"counter-reset", "counter-increment"}, RodzajPola::DwaPola,
     "Podaj identyfikator", "", "", "Podaj wartość liczbową"},
    {D, "[counter()]", {"content"}, P1, "Podaj identyfikator licznika", "counter(", ")"},
    {D, "[counters()]", {"content"}, P1, "Podaj identyfikatory liczników", "counters(", ")"},
    {D, "[attr(x)]", {"content"}, P1, "Podaj nazwę atrybutu", "attr(", ")"},
    {D, "[łańcuch znaków]", {"content"}, P1, "Podaj łańcuch znaków", "'", "'"},
    {D, "[wymiary]", {"size"}, P1, "Podaj wymiary wraz z jednostkami"},
    {D, "[częstotliwość]", {"pitch"}, P1, "Podaj częstotliwość wraz z jednostką"},
    {D, "[otwierający zamykający]", {"quotes"}, P1, "Podaj znaki cudzysłowu"},
    {D, "[identyfikator]", {"page"}, P1, "Podaj identyfikator"},
    {D, "[ilość słów na minutę]", {"speech-rate"}, P1, "Podaj ilość słów na minutę"},
    {D, "[wysokość]",
     {"font-size", "height", "line-height", "margin-bottom", "margin-top", "max-height",
      "min-height"},
     P1, "Podaj wysokość wraz z jednostką"},
    {D, "[imię i nazwisko osoby]", {"voice-family"}, P1,
     "Podaj imię i nazwisko osoby, która ma czytać tekst", "'", "'"},
};

// Tests the value first and the property last, and both must fit. For "width" with "[w
// procentach]" the rows with another value item drop out at once, the "background-size (CSS 3)"
// row passes the value test but lacks the property, and the row listing "width" returns true.
// Leaving the switch by a break means only that the value is acceptable.
bool pasuje(const R &r, const QString &wlasciwosc, const QString &wartosc)
{
    switch (r.test) {
    case TestWartosci::Dokladnie:
        // Value items hold Polish letters, so the table text has to be decoded as UTF-8; read as
        // Latin-1, "[długość]" would never equal the item. The comparison is exact, with brackets,
        // blanks and letter case all counting.
        if (wartosc != QString::fromUtf8(r.wartosc))
            return false;
        break;
    // The value is not looked at, so the property list alone decides and the row's own value text
    // stays unread. A row of this kind would hide any later row for the same property, as the
    // lookup stops at the first fit.
    case TestWartosci::Dowolna:
        break;
    case TestWartosci::Nawias:
        // An empty value fails here too. For "transform (CSS 3)" this lets "[rotate(kąt)]" through
        // and turns away a plain keyword such as "none", which then ends without a rule.
        if (!wartosc.startsWith(QLatin1Char('[')))
            return false;
        break;
    }
    // Whole items are compared, not prefixes: "border-image (CSS 3)" does not match the row for
    // "border-image-width (CSS 3)", and "columns" without its mark matches nothing.
    for (const char *w : r.wlasciwosci)
        if (wlasciwosc == QString::fromUtf8(w))
            return true;
    return false;
}

} // namespace

// A view of the table itself, not a copy. The table has static storage, so the view and the
// pointers into it stay valid while the program runs.
std::span<const css::RegulaParametru> css::reguly_parametrow()
{
    return reguly;
}

// The pointer returned leads into the static table, so the caller must not delete it and may keep
// it. A new row must not overlap an existing one for the same property and value, or the one
// further down is never reached.
const css::RegulaParametru *css::regula_parametru(const QString &wlasciwosc, const QString &wartosc)
{
    // At most one rule fits a pair of the catalogue.
    for (const R &r : reguly)
        if (pasuje(r, wlasciwosc, wartosc))
            return &r;
    // The ordinary result for a value that needs no input: "width" with "auto" equals no value
    // item, has no leading bracket, and "width" is not in the row that accepts any value.
    return nullptr;
}

// Expects the value item that led to the rule, as the function kind reads its name from there.
QString css::przed_wartoscia(const RegulaParametru &r, const QString &wartosc)
{
    // The kinds other than the function kind have a fixed opening text, which may be empty, and
    // the value plays no part in it.
    if (r.rodzaj != RodzajPola::Funkcja)
        return QString::fromUtf8(r.przed);
    const qsizetype nawias = wartosc.indexOf(QLatin1Char('('));
    // The position of the parenthesis serves as the length: skipping the leading "[" loses one
    // character and including the "(" gains one. In "[rotate(kąt)]" the parenthesis is at 7, so
    // seven characters from position 1 give "rotate(". The closing ")" comes from the rule's own
    // text after.
    return nawias < 0 ? QString() : wartosc.mid(1, nawias);
}

// The components are expected in the range 0 to 255; nothing is clamped here.
QString css::kod_koloru_css(int r, int g, int b, const QString &rgb)
{
    // Only the exact text "1" selects the decimal form; an empty or other setting falls through to
    // hexadecimal.
    if (rgb == QLatin1String("1"))
        return QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
    // Width 2 with a zero as fill keeps a small component at two digits: 255, 10, 0 becomes
    // "#ff0a00" and then "#FF0A00", where without the fill 10 would add a single "a" and shorten
    // the code. The width is a minimum, so a component above 255 would produce more than two
    // digits.
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}
