/*
 * Builds CSS declarations from the texts, colours and check marks of named controls, after running
 * numbered checks on them. generuj calls sprawdz first and stops at a refusal. Otherwise one
 * Emiter passes through czcionka, tlo_i_pole, obramowanie, promienie and pozostale, and that call
 * order is the order of the declarations in the result. These functions share no state but the
 * Emiter they append to; pozostale also hands back the opacity text. generuj then trims, wraps or
 * encloses the collected text for the chosen form, counting on the exact framing Emiter put around
 * each declaration.
 */
#include "Generator.h"

#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"
#include "shell/Funkcje.h"

#include <QRegularExpression>
#include <QStringList>

using marlune::clNone;

namespace kreator {

namespace {

// M1 goes with the six colour checks, M3 with the two-part text of ComboBox5, and M2 with the
// checks for a single placeholder.
const QString M1 = QStringLiteral("Niepoprawny kod koloru.");
const QString M2 = QStringLiteral("Zmienną \"x\" należy zastąpić liczbą.");
const QString M3 = QStringLiteral("Zmienne \"x\" i \"y\" należy zastąpić liczbami.");

// One check: `kontrolka` refuses when its text is one of `zakazane`.
struct Sprawdzenie {
    const char *kontrolka;
    // An initializer_list is only a view of its array, and copying it copies no elements. A list
    // used here must therefore live as long as the check itself, which is why sprawdz keeps the
    // shared ones in named locals.
    std::initializer_list<const char *> zakazane;
    const char *strona;
};

// Compares the whole text, with case: for the list "x", "x%" the text "x" matches, while "10x" and
// "X" do not. An empty text matches none of the lists used here, so an unset control passes.
bool jest_jednym_z(const QString &t, std::initializer_list<const char *> lista)
{
    for (const char *z : lista)
        if (t == QLatin1String(z))
            return true;
    return false;
}

// Declarations in the chosen framing: inline "style=\"a: 1; b: 2" or one
// line per declaration with the indentation.
class Emiter {
public:
    Emiter(bool w_wierszu, QString wciecie) : w_wierszu_(w_wierszu), wciecie_(std::move(wciecie)) {}

    // Appends one declaration given without its semicolon. In a row the opening style=" is written
    // with the first declaration only, so an untouched Emiter leaves tekst empty and generuj can
    // tell that nothing was set. The closing quote is left to generuj.
    void operator()(const QString &deklaracja)
    {
        if (w_wierszu_) {
            // A double quote would end the style attribute.
            QString d = deklaracja;
            d.replace(QLatin1Char('"'), QLatin1Char('\''));
            tekst += (tekst.isEmpty() ? QStringLiteral("style=\"") : QStringLiteral("; ")) + d;
        } else {
            // The indentation in front and the CR LF behind are both cut off again by generuj for
            // bare declaration lines, so a change here must be matched there.
            tekst += wciecie_ + deklaracja + QStringLiteral(";\r\n");
        }
    }
    // Only when the value is set.
    void jesli(const QString &glowa, const QString &wartosc)
    {
        if (!wartosc.isEmpty())
            (*this)(glowa + wartosc);
    }

    // Holds the declarations so far, without a closing quote or brace; generuj reads it once all
    // the sections have run.
    QString tekst;

private:
    bool w_wierszu_;
    QString wciecie_;
};

QString px(const QString &t)
{
    return uzupelnij_px(t);
}

// Writes the font properties, either as one "font" shorthand or as separate declarations, then the
// decoration and the case transformation, which the shorthand does not cover.
void czcionka(const PolaKreatora &p, Emiter &d)
{
    const QString rozmiar = p.tekst(QStringLiteral("ComboBox2"));
    const QString rodziny = p.tekst(QStringLiteral("ComboBox56"));
    const QString waga = p.tekst(QStringLiteral("ComboBox3"));
    const QString wariant = p.tekst(QStringLiteral("ComboBox7"));
    const QString linia = p.tekst(QStringLiteral("ComboBox59"));
    const bool kursywa = p.zaznaczony(QStringLiteral("CheckBox2"));
    const QString inherit = QStringLiteral("inherit");
    // The shorthand is valid only with both a size and a family, and neither may be "inherit"
    // inside it. A size that czy_liczba_nieujemna accepts also goes to the separate declarations,
    // as does a missing size or family.
    const bool skrot = !rozmiar.isEmpty() && rozmiar != inherit
                       && !marlune::czy_liczba_nieujemna(rozmiar) && !rodziny.isEmpty()
                       && rodziny != inherit;
    if (skrot) {
        QStringList czesci;
        if (kursywa)
            czesci << QStringLiteral("italic");
        if (wariant == QLatin1String("normalna"))
            czesci << QStringLiteral("normal");
        else if (wariant == QLatin1String("kapitaliki"))
            czesci << QStringLiteral("small-caps");
        if (!waga.isEmpty() && waga != inherit)
            czesci << waga;
        // CSS fixes the order from here on: the size, the line height behind a slash, the families
        // last. Style, variant and weight must come before the size. Joining with blanks puts one
        // before the slash, which CSS allows.
        czesci << px(rozmiar);
        if (!linia.isEmpty())
            czesci << QLatin1Char('/') + px(linia);
        czesci << rodziny;
        d(QStringLiteral("font: ") + czesci.join(QLatin1Char(' ')));
        // The shorthand cannot say "inherit" for one part.
        if (waga == inherit)
            d(QStringLiteral("font-weight: inherit"));
    } else {
        if (kursywa)
            d(QStringLiteral("font-style: italic"));
        if (wariant == QLatin1String("normalna"))
            d(QStringLiteral("font-variant: normal"));
        else if (wariant == QLatin1String("kapitaliki"))
            d(QStringLiteral("font-variant: small-caps"));
        d.jesli(QStringLiteral("font-weight: "), waga);
        if (!rozmiar.isEmpty())
            d(QStringLiteral("font-size: ") + px(rozmiar));
        if (!linia.isEmpty())
            d(QStringLiteral("line-height: ") + px(linia));
        d.jesli(QStringLiteral("font-family: "), rodziny);
    }
    // Handles the variants neither branch above has written. This must follow the shorthand,
    // because "font" resets font-variant and would undo an earlier declaration. A text that is not
    // one of the Polish names goes out as typed.
    if (wariant == QLatin1String("odziedziczona") || wariant == inherit)
        d(QStringLiteral("font-variant: inherit"));
    else if (!wariant.isEmpty() && wariant != QLatin1String("normalna")
             && wariant != QLatin1String("kapitaliki"))
        d(QStringLiteral("font-variant: ") + wariant);

    // The three check boxes share one declaration, since a second text-decoration would replace
    // the first rather than add to it. With CheckBox3 and CheckBox4 set the value is "underline
    // line-through".
    QStringList dekoracje;
    if (p.zaznaczony(QStringLiteral("CheckBox3")))
        dekoracje << QStringLiteral("underline");
    if (p.zaznaczony(QStringLiteral("CheckBox4")))
        dekoracje << QStringLiteral("line-through");
    if (p.zaznaczony(QStringLiteral("CheckBox6")))
        dekoracje << QStringLiteral("overline");
    if (!dekoracje.isEmpty())
        d(QStringLiteral("text-decoration: ") + dekoracje.join(QLatin1Char(' ')));

    static const QHash<QString, QString> transformacje{
        {QStringLiteral("bez zmian"), QStringLiteral("none")},
        {QStringLiteral("pierwsze litery na wielkie"), QStringLiteral("capitalize")},
        {QStringLiteral("litery na wielkie"), QStringLiteral("uppercase")},
        {QStringLiteral("litery na małe"), QStringLiteral("lowercase")},
        {QStringLiteral("odziedziczona"), QStringLiteral("inherit")},
    };
    const QString transformacja = p.tekst(QStringLiteral("ComboBox8"));
    // Looking the text up with itself as the default lets a CSS keyword typed by hand through
    // unchanged, and keeps an empty text empty, so jesli writes nothing. The other translation
    // tables here work the same way.
    d.jesli(QStringLiteral("text-transform: "), transformacje.value(transformacja, transformacja));
}

// Accepts the Polish entry and the CSS keyword alike. The ending matters: these lists use
// "odziedziczone", while ComboBox7, ComboBox8 and ComboBox16 are compared with "odziedziczona".
bool dziedziczone(const QString &t)
{
    return t == QLatin1String("odziedziczone") || t == QLatin1String("inherit");
}

// Writes the background, the alignment, display and list properties, and then margin and padding.
void tlo_i_pole(const PolaKreatora &p, Emiter &d)
{
    // Parts of one "background" shorthand. A colour alone is enough for it, but repetition,
    // scrolling and position are added only when there is an image for them to act on.
    QStringList tlo;
    if (p.kolory[2] != clNone)
        tlo << kod_koloru(p.kolory[2], p.rgb);
    const QString obrazek = p.tekst(QStringLiteral("FileNameEdit6"));
    const QString powtorzenie = p.tekst(QStringLiteral("ComboBox4"));
    const QString przewijanie = p.tekst(QStringLiteral("ComboBox6"));
    if (!obrazek.isEmpty()) {
        tlo << QStringLiteral("url('") + adres_obrazka(obrazek) + QStringLiteral("')");
        static const QHash<QString, QString> powtorzenia{
            {QStringLiteral("nie powtarzaj"), QStringLiteral("no-repeat")},
            {QStringLiteral("w poziomie i pionie"), QStringLiteral("repeat")},
            {QStringLiteral("w pionie"), QStringLiteral("repeat-y")},
            {QStringLiteral("w poziomie"), QStringLiteral("repeat-x")},
            {QStringLiteral("dopasuj wg odległości (CSS 3)"), QStringLiteral("space")},
            {QStringLiteral("dopasuj wg odległości"), QStringLiteral("space")},
            {QStringLiteral("dopasuj wg wymiarów (CSS 3)"), QStringLiteral("round")},
            {QStringLiteral("dopasuj wg wymiarów"), QStringLiteral("round")},
        };
        static const QHash<QString, QString> przewijania{
            {QStringLiteral("tak"), QStringLiteral("scroll")},
            {QStringLiteral("nie"), QStringLiteral("fixed")},
            {QStringLiteral("lokalnie (CSS 3)"), QStringLiteral("local")},
            {QStringLiteral("lokalnie"), QStringLiteral("local")},
        };
        if (!powtorzenie.isEmpty() && !dziedziczone(powtorzenie))
            tlo << powtorzenia.value(powtorzenie, powtorzenie);
        if (!przewijanie.isEmpty() && !dziedziczone(przewijanie))
            tlo << przewijania.value(przewijanie, przewijanie);
        const QString pozycja = p.tekst(QStringLiteral("ComboBox5"));
        if (!pozycja.isEmpty())
            tlo << uzupelnij_px2(pozycja);
    }
    if (!tlo.isEmpty())
        d(QStringLiteral("background: ") + tlo.join(QLatin1Char(' ')));
    // "inherit" cannot be one part of a shorthand, so it was left out above and gets its own
    // declaration. These two must come after "background", which resets both properties. They are
    // written with or without an image.
    if (dziedziczone(powtorzenie))
        d(QStringLiteral("background-repeat: inherit"));
    if (dziedziczone(przewijanie))
        d(QStringLiteral("background-attachment: inherit"));

    const QString pionowo = p.tekst(QStringLiteral("ComboBox9"));
    if (!pionowo.isEmpty())
        d(QStringLiteral("vertical-align: ") + px(pionowo));
    d.jesli(QStringLiteral("white-space: "), p.tekst(QStringLiteral("ComboBox14")));
    d.jesli(QStringLiteral("display: "), p.tekst(QStringLiteral("ComboBox15")));
    d.jesli(QStringLiteral("list-style-type: "), p.tekst(QStringLiteral("ComboBox13")));
    static const QHash<QString, QString> pozycje_znaku{
        {QStringLiteral("na zewnątrz wykazu"), QStringLiteral("outside")},
        {QStringLiteral("wewnątrz wykazu"), QStringLiteral("inside")},
        {QStringLiteral("odziedziczona"), QStringLiteral("inherit")},
    };
    const QString znak = p.tekst(QStringLiteral("ComboBox16"));
    d.jesli(QStringLiteral("list-style-position: "), pozycje_znaku.value(znak, znak));
    d.jesli(QStringLiteral("float: "), p.tekst(QStringLiteral("ComboBox27")));
    d.jesli(QStringLiteral("clear: "), p.tekst(QStringLiteral("ComboBox28")));

    // Margin and padding: the shortest shorthand the four texts allow.
    struct Boki {
        // Object names of the controls for one property, in the CSS order top, right, bottom,
        // left. The control numbers do not follow that order, so the rows below must not be sorted
        // by number.
        const char *wlasciwosc, *takie_same, *gora, *prawo, *dol, *lewo;
    };
    for (const Boki &b : {Boki{"margin", "CheckBox9", "ComboBox29", "ComboBox30", "ComboBox32",
                               "ComboBox31"},
                          Boki{"padding", "CheckBox10", "ComboBox33", "ComboBox36", "ComboBox35",
                               "ComboBox34"}}) {
        const QString w = QLatin1String(b.wlasciwosc);
        const QString g = p.tekst(QLatin1String(b.gora)), pr = p.tekst(QLatin1String(b.prawo)),
                      dl = p.tekst(QLatin1String(b.dol)), l = p.tekst(QLatin1String(b.lewo));
        // With the "same on all sides" box checked, the top text stands for all four and the other
        // three are ignored, whatever they hold. An empty top text then writes nothing.
        if (p.zaznaczony(QLatin1String(b.takie_same))) {
            if (!g.isEmpty())
                d(w + QStringLiteral(": ") + px(g));
        } else if (!g.isEmpty() && !pr.isEmpty() && !dl.isEmpty() && !l.isEmpty()) {
            // Texts are compared as typed, before px, so two spellings of the same length count as
            // different and give a longer form. Top 5, right 10, bottom 5, left 10 gives two
            // values; with bottom 7 instead it gives three, for top, sides and bottom. Only when
            // right and left differ are all four written.
            QString wartosc;
            if (g == dl && pr == l)
                wartosc = g == pr ? px(g) : px(g) + QLatin1Char(' ') + px(pr);
            else if (pr == l)
                wartosc = px(g) + QLatin1Char(' ') + px(pr) + QLatin1Char(' ') + px(dl);
            else
                wartosc = px(g) + QLatin1Char(' ') + px(pr) + QLatin1Char(' ') + px(dl)
                          + QLatin1Char(' ') + px(l);
            d(w + QStringLiteral(": ") + wartosc);
        } else {
            // With at least one side empty a shorthand would also set that side, so the filled
            // ones get their own properties and the others stay untouched.
            if (!g.isEmpty())
                d(w + QStringLiteral("-top: ") + px(g));
            if (!pr.isEmpty())
                d(w + QStringLiteral("-right: ") + px(pr));
            if (!dl.isEmpty())
                d(w + QStringLiteral("-bottom: ") + px(dl));
            if (!l.isEmpty())
                d(w + QStringLiteral("-left: ") + px(l));
        }
    }
}

// Writes one "border" when the four sides agree in style, width and colour, and otherwise one
// declaration for each side that has something set.
void obramowanie(const PolaKreatora &p, Emiter &d)
{
    struct Krawedz {
        QString styl, szerokosc, kolor;
        bool ustawiona() const { return !styl.isEmpty() || !szerokosc.isEmpty() || !kolor.isEmpty(); }
        // Compares the three texts as they were entered, so sides that mean the same but are
        // spelled differently are written separately.
        bool operator==(const Krawedz &) const = default;
    };
    // The index i ties these three arrays together with colours 3 to 6, in the order top, right,
    // bottom, left. Reordering one means reordering them all.
    const char *style[] = {"ComboBox17", "ComboBox18", "ComboBox21", "ComboBox23"};
    const char *szerokosci[] = {"ComboBox19", "ComboBox20", "ComboBox22", "ComboBox24"};
    const char *nazwy[] = {"border-top", "border-right", "border-bottom", "border-left"};
    Krawedz k[4];
    for (int i = 0; i < 4; ++i) {
        k[i].styl = p.tekst(QLatin1String(style[i]));
        k[i].szerokosc = p.tekst(QLatin1String(szerokosci[i]));
        if (p.kolory[3 + i] != clNone)
            k[i].kolor = QLatin1Char(' ') + kod_koloru(p.kolory[3 + i], p.rgb);
    }
    auto deklaracja = [&](const QString &nazwa, const Krawedz &e) {
        // The name ends in a colon without a blank because each part brings its own. A side with
        // only a colour thus still comes out as "border-top: " and the colour, with no double
        // blank.
        QString w = nazwa + QLatin1Char(':');
        if (!e.szerokosc.isEmpty() && !e.styl.isEmpty())
            w += QLatin1Char(' ') + px(e.szerokosc) + QLatin1Char(' ') + e.styl;
        else if (!e.styl.isEmpty())
            w += QLatin1Char(' ') + e.styl;
        else if (!e.szerokosc.isEmpty())
            w += QLatin1Char(' ') + px(e.szerokosc);
        d(w + e.kolor);
    };
    // Four empty sides are equal too, so ustawiona has to be asked before writing. The return
    // keeps the side loop from repeating what "border" has said.
    if (k[0] == k[1] && k[1] == k[2] && k[2] == k[3]) {
        if (k[0].ustawiona())
            deklaracja(QStringLiteral("border"), k[0]);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (k[i].ustawiona())
            deklaracja(QLatin1String(nazwy[i]), k[i]);
}

// Writes border-radius in the shortest form the corners allow, with the vertical radii behind a
// slash when they add something. CheckBox16 is not asked here: the four vertical texts are taken
// as they stand.
void promienie(const PolaKreatora &p, Emiter &d)
{
    // Corners top left, top right, bottom right, bottom left.
    const QString h[4] = {p.tekst(QStringLiteral("ComboBox64")), p.tekst(QStringLiteral("ComboBox63")),
                          p.tekst(QStringLiteral("ComboBox62")), p.tekst(QStringLiteral("ComboBox61"))};
    const QString v[4] = {p.tekst(QStringLiteral("ComboBox68")), p.tekst(QStringLiteral("ComboBox67")),
                          p.tekst(QStringLiteral("ComboBox66")), p.tekst(QStringLiteral("ComboBox65"))};
    // The lists of border-radius are positional: an empty corner left out in the middle would
    // shift the later values to other corners, so each value goes through pusty_na_zero.
    auto zero = [](const QString &t) { return marlune::pusty_na_zero(px(t)); };
    // Gives the vertical part with its leading " / ", or an empty string when no vertical radius
    // is set. Equal values shrink to one. Two are enough when opposite corners match: 5, 10, 5, 10
    // needs only 5 and 10, since CSS applies the first to top left and bottom right.
    auto pionowe = [&]() -> QString {
        if (v[0].isEmpty() && v[1].isEmpty() && v[2].isEmpty() && v[3].isEmpty())
            return QString();
        if (zero(v[1]) == zero(v[0]) && zero(v[2]) == zero(v[1]) && zero(v[3]) == zero(v[2]))
            return QStringLiteral(" / ") + zero(v[0]);
        if (v[2] == v[0] && v[3] == v[1])
            return QStringLiteral(" / ") + zero(v[0]) + QLatin1Char(' ') + zero(v[1]);
        return QStringLiteral(" / ") + zero(v[0]) + QLatin1Char(' ') + zero(v[1]) + QLatin1Char(' ')
               + zero(v[2]) + QLatin1Char(' ') + zero(v[3]);
    };
    const QString glowa = QStringLiteral("border-radius: ");
    if (p.zaznaczony(QStringLiteral("CheckBox11"))) {
        if (h[0].isEmpty())
            return;
        QString pion = pionowe();
        // A vertical radius equal to the horizontal one says nothing new, because a lone value
        // already applies to both axes.
        if (pion == QStringLiteral(" / ") + px(h[0]))
            pion.clear();
        d(glowa + px(h[0]) + pion);
        return;
    }
    // Opposite corners agree here, so one or two horizontal values are enough. The test for empty
    // texts matters: two blank corners would also be equal, and they belong in the four-value form
    // below.
    if (h[2] == h[0] && h[3] == h[1] && !h[0].isEmpty() && !h[1].isEmpty()) {
        QString pion = pionowe();
        if (h[1] == h[0]) {
            if (pion == QStringLiteral(" / ") + px(h[0]))
                pion.clear();
            d(glowa + px(h[0]) + pion);
        } else {
            d(glowa + px(h[0]) + QLatin1Char(' ') + px(h[1]) + pion);
        }
        return;
    }
    const QString pion = pionowe();
    // No vertical radius is lost by returning here, since sprawdz has already refused one whose
    // horizontal partner is empty.
    if (h[0].isEmpty() && h[1].isEmpty() && h[2].isEmpty() && h[3].isEmpty())
        return;
    const QString poziome = zero(h[0]) + QLatin1Char(' ') + zero(h[1]) + QLatin1Char(' ') + zero(h[2])
                            + QLatin1Char(' ') + zero(h[3]);
    // A row of four zeros is shortened to a single one.
    d(glowa + (poziome == QLatin1String("0 0 0 0") ? QStringLiteral("0") : poziome) + pion);
}

// Writes the remaining properties: text spacing, colour, alignment, positioning, size, visibility,
// cursor, page breaks, table cells and selection. The opacity text is also passed out through the
// reference parameter.
void pozostale(const PolaKreatora &p, Emiter &d, QString &nieprzezroczystosc)
{
    // For lengths: the text goes through px. Its sibling wpisana writes the text as entered, for
    // keywords and plain numbers such as z-index.
    auto uzupelniona = [&](const char *glowa, const char *kontrolka) {
        const QString t = p.tekst(QLatin1String(kontrolka));
        if (!t.isEmpty())
            d(QLatin1String(glowa) + px(t));
    };
    auto wpisana = [&](const char *glowa, const char *kontrolka) {
        d.jesli(QLatin1String(glowa), p.tekst(QLatin1String(kontrolka)));
    };
    uzupelniona("word-spacing: ", "ComboBox57");
    uzupelniona("letter-spacing: ", "ComboBox58");
    uzupelniona("text-indent: ", "ComboBox60");
    if (p.kolory[1] != clNone)
        d(QStringLiteral("color: ") + kod_koloru(p.kolory[1], p.rgb));
    const QString znak = p.tekst(QStringLiteral("FileNameEdit7"));
    if (!znak.isEmpty())
        d(QStringLiteral("list-style-image: url('") + adres_obrazka(znak) + QStringLiteral("')"));
    static const std::pair<const char *, const char *> wyrownania[] = {
        {"RadioButton6", "left"}, {"RadioButton7", "center"}, {"RadioButton8", "right"},
        {"RadioButton9", "justify"}, {"RadioButton10", "inherit"}};
    for (const auto &[przycisk, wartosc] : wyrownania)
        if (p.zaznaczony(QLatin1String(przycisk)))
            d(QStringLiteral("text-align: ") + QLatin1String(wartosc));
    uzupelniona("top: ", "ComboBox37");
    uzupelniona("right: ", "ComboBox40");
    uzupelniona("bottom: ", "ComboBox39");
    uzupelniona("left: ", "ComboBox38");
    // Again top, right, bottom, left, which is not the order of the control numbers.
    const QString obc[4] = {p.tekst(QStringLiteral("ComboBox41")), p.tekst(QStringLiteral("ComboBox44")),
                            p.tekst(QStringLiteral("ComboBox43")), p.tekst(QStringLiteral("ComboBox42"))};
    if (!obc[0].isEmpty() || !obc[1].isEmpty() || !obc[2].isEmpty() || !obc[3].isEmpty()) {
        QStringList boki;
        // rect() takes all four sides, so an empty one becomes "auto". With only ComboBox41 filled
        // the value is its length followed by three times "auto".
        for (const QString &b : obc)
            boki << (b.isEmpty() ? QStringLiteral("auto") : px(b));
        d(QStringLiteral("clip: rect(") + boki.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    wpisana("position: ", "ComboBox49");
    // Width and height come from ComboBox45 and ComboBox46 alone; the copies in ComboBox25 and
    // ComboBox26 are checked by sprawdz but not read for output.
    uzupelniona("width: ", "ComboBox45");
    uzupelniona("height: ", "ComboBox46");
    wpisana("visibility: ", "ComboBox47");
    // Assigned even when the field is empty. A text "0,5" becomes "0.5", as CSS accepts only the
    // point.
    nieprzezroczystosc = p.tekst(QStringLiteral("ComboBox50"));
    nieprzezroczystosc.replace(QLatin1Char(','), QLatin1Char('.'));
    d.jesli(QStringLiteral("opacity: "), nieprzezroczystosc);
    wpisana("z-index: ", "ComboBox48");
    // "overflow" sets both axes, so it has to stand before overflow-x and overflow-y or it would
    // override them.
    wpisana("overflow: ", "ComboBox10");
    wpisana("overflow-x: ", "ComboBox11");
    wpisana("overflow-y: ", "ComboBox12");
    QString kursor = p.tekst(QStringLiteral("ComboBox51"));
    // List entries may carry this note after the keyword. Cutting at its first character, the
    // blank, leaves the bare CSS value: "grab (CSS 3)" becomes "grab".
    const qsizetype css3 = kursor.indexOf(QLatin1String(" (CSS 3)"));
    if (css3 >= 0)
        kursor.truncate(css3);
    d.jesli(QStringLiteral("cursor: "), kursor);
    wpisana("page-break-before: ", "ComboBox52");
    wpisana("page-break-after: ", "ComboBox53");
    static const QHash<QString, QString> komorki{
        {QStringLiteral("ukrywaj"), QStringLiteral("hide")},
        {QStringLiteral("wyświetlaj"), QStringLiteral("show")},
        {QStringLiteral("odziedziczone"), QStringLiteral("inherit")},
    };
    const QString puste = p.tekst(QStringLiteral("ComboBox54"));
    d.jesli(QStringLiteral("empty-cells: "), komorki.value(puste, puste));
    wpisana("user-select: ", "ComboBox55");
}

} // namespace

// Returns false at the first refusal with odmowa filled in, and true with odmowa untouched. The
// numbers come from a running counter, so adding, removing or moving a check renumbers those after
// it.
bool sprawdz(const PolaKreatora &p, Odmowa &odmowa)
{
    int numer = 0;
    // Reads numer by reference, so it reports the check being run at that moment. It returns false
    // so that a caller can refuse and leave in one statement.
    auto odmow = [&](const QString &komunikat, const char *strona, const QString &kontrolka) {
        odmowa = Odmowa{numer, komunikat, QLatin1String(strona), kontrolka};
        return false;
    };
    // 1-6: a colour box with a colour needs a valid code beside it.
    static const char *strony_kolorow[] = {"", "TabSheet1", "TabSheet2", "TabSheet5",
                                           "TabSheet5", "TabSheet5", "TabSheet5"};
    for (int i = 1; i <= 6; ++i) {
        ++numer;
        // The code edit for colour i is five numbers higher: colour 1 goes with Edit6 and colour 6
        // with Edit11.
        const QString pole = QStringLiteral("Edit%1").arg(i + 5);
        if (p.kolory[i] != clNone && !poprawny_kod_koloru(p.tekst(pole), p.rgb))
            return odmow(M1, strony_kolorow[i], pole);
    }
    // A disabled copy of a "takie same" group cannot take the focus: its
    // group's first box, the one the user edits, gets it.
    auto do_fokusu = [&](const QString &k) {
        static const QStringList poziome{QStringLiteral("ComboBox63"), QStringLiteral("ComboBox62"),
                                         QStringLiteral("ComboBox61")};
        static const QStringList pionowe{QStringLiteral("ComboBox67"), QStringLiteral("ComboBox66"),
                                         QStringLiteral("ComboBox65")};
        // With CheckBox11 set, a refusal over ComboBox62 moves the focus to ComboBox64; CheckBox16
        // does the same for the vertical group and ComboBox68.
        if (p.zaznaczony(QStringLiteral("CheckBox11")) && poziome.contains(k))
            return QStringLiteral("ComboBox64");
        if (p.zaznaczony(QStringLiteral("CheckBox16")) && pionowe.contains(k))
            return QStringLiteral("ComboBox68");
        return k;
    };
    auto sprawdz_jeden = [&](const Sprawdzenie &s, const QString &komunikat) {
        // Counted before the test, so a check that passes uses up its number as well.
        ++numer;
        const QString k = QLatin1String(s.kontrolka);
        if (jest_jednym_z(p.tekst(k), s.zakazane))
            return odmow(komunikat, s.strona, do_fokusu(k));
        return true;
    };
    // Placeholders a control may still hold. Some fields are checked for the bare "x" only, others
    // for the percentage form too, and ComboBox5 for the pair.
    const auto x = {"x"};
    const auto xp = {"x", "x%"};
    const auto xy = {"x y", "x% y%"};
    // Checks 7 and 8. ComboBox9 is looked at twice, here for "x%" and as check 10 for "x", with
    // ComboBox5 as check 9 in between.
    const Sprawdzenie przed_wymiarami[] = {
        {"ComboBox2", xp, "TabSheet1"},
        // The only box offering a lone "x%" that nothing else checks for it.
        {"ComboBox9", {"x%"}, "TabSheet3"},
    };
    for (const Sprawdzenie &s : przed_wymiarami)
        if (!sprawdz_jeden(s, M2))
            return false;
    if (!sprawdz_jeden({"ComboBox5", xy, "TabSheet2"}, M3))
        return false;
    // Checks 10 to 14: the vertical alignment and the four border widths.
    const Sprawdzenie dalej[] = {
        {"ComboBox9", x, "TabSheet3"},
        {"ComboBox19", x, "TabSheet5"}, {"ComboBox20", x, "TabSheet5"},
        {"ComboBox22", x, "TabSheet5"}, {"ComboBox24", x, "TabSheet5"},
    };
    for (const Sprawdzenie &s : dalej)
        if (!sprawdz_jeden(s, M2))
            return false;
    // 15, 16: a mirrored width or height counts only where it was changed.
    auto wymiar = [&](const char *k, bool zmieniony, const char *strona) {
        ++numer;
        if (zmieniony && jest_jednym_z(p.tekst(QLatin1String(k)), {"x", "x%"}))
            return odmow(M2, strona, QLatin1String(k));
        return true;
    };
    // The short circuit matters: after a refusal the second call must not run, or it could
    // overwrite the reason and move the counter on.
    if (!wymiar("ComboBox25", p.zmiana_szerokosci_pole, "TabSheet4")
        || !wymiar("ComboBox26", p.zmiana_wysokosci_pole, "TabSheet4"))
        return false;
    // Checks 17 to 32: margins, paddings, offsets and the clip sides.
    const Sprawdzenie pole[] = {
        {"ComboBox29", xp, "TabSheet4"}, {"ComboBox30", xp, "TabSheet4"},
        {"ComboBox31", xp, "TabSheet4"}, {"ComboBox32", xp, "TabSheet4"},
        {"ComboBox33", xp, "TabSheet4"}, {"ComboBox34", xp, "TabSheet4"},
        {"ComboBox35", xp, "TabSheet4"}, {"ComboBox36", xp, "TabSheet4"},
        {"ComboBox37", xp, "TabSheet7"}, {"ComboBox38", xp, "TabSheet7"},
        {"ComboBox39", xp, "TabSheet7"}, {"ComboBox40", xp, "TabSheet7"},
        {"ComboBox41", x, "TabSheet7"},  {"ComboBox42", x, "TabSheet7"},
        {"ComboBox43", x, "TabSheet7"},  {"ComboBox44", x, "TabSheet7"},
    };
    for (const Sprawdzenie &s : pole)
        if (!sprawdz_jeden(s, M2))
            return false;
    if (!wymiar("ComboBox45", p.zmiana_szerokosci_pozycjonowanie, "TabSheet7")
        || !wymiar("ComboBox46", p.zmiana_wysokosci_pozycjonowanie, "TabSheet7"))
        return false;
    // Checks 35 to 47, from the stacking order and text spacing to the eight corner radii.
    const Sprawdzenie reszta[] = {
        {"ComboBox48", x, "TabSheet7"},  {"ComboBox57", x, "TabSheet3"},
        {"ComboBox58", x, "TabSheet3"},  {"ComboBox59", xp, "TabSheet3"},
        {"ComboBox60", xp, "TabSheet3"}, {"ComboBox61", xp, "TabSheet9"},
        {"ComboBox62", xp, "TabSheet9"}, {"ComboBox63", xp, "TabSheet9"},
        {"ComboBox64", xp, "TabSheet9"}, {"ComboBox65", xp, "TabSheet9"},
        {"ComboBox66", xp, "TabSheet9"}, {"ComboBox67", xp, "TabSheet9"},
        {"ComboBox68", xp, "TabSheet9"},
    };
    for (const Sprawdzenie &s : reszta)
        if (!sprawdz_jeden(s, M2))
            return false;
    // 48-51: a vertical radius needs its horizontal one.
    static const std::pair<const char *, const char *> narozniki[] = {
        {"ComboBox68", "ComboBox64"}, {"ComboBox67", "ComboBox63"},
        {"ComboBox66", "ComboBox62"}, {"ComboBox65", "ComboBox61"}};
    // These hold Polish letters in UTF-8 and so are read with fromUtf8; QLatin1String, used for
    // the plain control names, would garble them.
    static const char *nazwy[] = {"górnego lewego", "górnego prawego", "dolnego prawego",
                                  "dolnego lewego"};
    for (int i = 0; i < 4; ++i) {
        ++numer;
        if (!p.tekst(QLatin1String(narozniki[i].first)).isEmpty()
            && p.tekst(QLatin1String(narozniki[i].second)).isEmpty())
            return odmow(QStringLiteral("Nie podano długości promienia poziomego ")
                             + QString::fromUtf8(nazwy[i]) + QStringLiteral(" narożnika."),
                         "TabSheet9", do_fokusu(QLatin1String(narozniki[i].second)));
    }
    return true;
}

// On a refusal only odmowa, powod and forma are filled in; the text stays empty and wstaw stays
// false.
WynikKreatora generuj(const PolaKreatora &p)
{
    WynikKreatora w;
    w.forma = p.forma;
    if (!sprawdz(p, w.powod)) {
        w.odmowa = true;
        return w;
    }
    const bool w_wierszu = p.forma == Forma::StylBezAtrybutu || p.forma == Forma::StylZAtrybutem;
    // A column below 1 would make the count of blanks negative.
    const int kolumna = std::max(1, p.kolumna);
    // Blanks that bring a new line to the caret column: column 5 gives four. The declarations of a
    // rule are indented two further, six in that case.
    const QString przed = QString(kolumna - 1, QLatin1Char(' '));
    QString wciecie, otwarcie, zamkniecie;
    if (p.forma == Forma::ZSelektorem) {
        wciecie = QString(kolumna + 1, QLatin1Char(' '));
        // The setting "1" keeps the brace on the selector's line; with another value it goes on a
        // line of its own, indented like the closing one.
        otwarcie = p.nawiasy == QLatin1String("1")
                       ? p.selektor + QStringLiteral(" {\r\n")
                       : p.selektor + QStringLiteral("\r\n") + przed + QStringLiteral("{\r\n");
        zamkniecie = przed + QLatin1Char('}');
    } else if (p.forma == Forma::BezSelektora) {
        wciecie = przed;
    }

    Emiter d(w_wierszu, wciecie);
    czcionka(p, d);
    tlo_i_pole(p, d);
    obramowanie(p, d);
    promienie(p, d);
    pozostale(p, d, w.nieprzezroczystosc);
    QString tekst = d.tekst;

    switch (p.forma) {
    case Forma::StylBezAtrybutu:
        // Drops the seven characters of style=" that Emiter put in front. An empty text stays
        // empty, and then nothing is inserted.
        w.tekst = tekst.mid(7);
        w.wstaw = !w.tekst.isEmpty();
        break;
    case Forma::StylZAtrybutem:
        // The 7 tells zawin_tekst to skip the opening style=", whose quote would otherwise count
        // as open to the end and prevent all line breaks. The closing quote is added after
        // wrapping and is not counted in the width.
        w.tekst = tekst.isEmpty() ? QStringLiteral("style=\"\"")
                                  : zawin_tekst(tekst, 80, 7) + QLatin1Char('"');
        w.wstaw = true;
        break;
    case Forma::BezSelektora:
        if (!tekst.isEmpty()) {
            // The first line begins at the caret, so its indentation would be doubled; later lines
            // keep theirs. The last CR LF is removed so that no empty line follows.
            tekst = tekst.mid(wciecie.size());
            tekst.chop(2);
            w.tekst = tekst;
            w.wstaw = true;
        }
        break;
    case Forma::ZSelektorem:
        // A rule without declarations still gets one indented blank line between its braces.
        w.tekst = otwarcie + (tekst.isEmpty() ? wciecie + QStringLiteral("\r\n") : tekst) + zamkniecie;
        w.wstaw = true;
        // Without a selector the caret goes to the very start, where the selector belongs.
        // Otherwise it goes before the last CR LF, at the end of the line above the closing brace.
        w.kursor = p.selektor.isEmpty() ? 0 : w.tekst.lastIndexOf(QLatin1String("\r\n"));
        break;
    }
    return w;
}

// Works in two passes: the text is first cut at the blanks where a break is allowed, then the
// pieces are packed into lines one after another.
QString zawin_tekst(const QString &tekst, int szerokosc, qsizetype poczatek)
{
    // Runs between the blanks a line may break at.
    QStringList kawalki;
    QChar cudzyslow;
    int nawiasy = 0;
    qsizetype od = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        // Skipped characters are not examined, yet they stay in the first piece because od still
        // points at 0.
        if (i < poczatek)
            continue;
        // Tested first, so parentheses and the other kind of quote inside a string have no effect.
        // A quote that is never closed leaves the rest as one piece.
        if (!cudzyslow.isNull()) {
            if (c == cudzyslow)
                cudzyslow = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            cudzyslow = c;
        } else if (c == QLatin1Char('(')) {
            ++nawiasy;
        } else if (c == QLatin1Char(')')) {
            // A stray closing parenthesis is ignored; a negative count would never equal 0 at the
            // following blanks and would stop further breaks.
            if (nawiasy > 0)
                --nawiasy;
        } else if (c == QLatin1Char(' ') && nawiasy == 0) {
            kawalki << tekst.mid(od, i - od);
            od = i + 1;
        }
    }
    kawalki << tekst.mid(od);

    QString wynik, wiersz;
    qsizetype bajty = 0;
    // A flag rather than a test for an empty line, since a text starting with a blank has an empty
    // first piece whose blank must be kept.
    bool pierwszy = true;
    for (const QString &k : kawalki) {
        // Bytes, not characters: "ż" counts as two.
        const qsizetype dlugosc = k.toUtf8().size();
        if (pierwszy) {
            wiersz = k;
            bajty = dlugosc;
            pierwszy = false;
        } else if (bajty + 1 + dlugosc <= szerokosc) {
            // The 1 stands for the blank between the pieces. At a width of 10, pieces of 4 and 5
            // bytes share a line (4 + 1 + 5 = 10), and a further piece of 1 byte starts the next.
            wiersz += QLatin1Char(' ') + k;
            bajty += 1 + dlugosc;
        } else {
            // The blank at the break is dropped, with CR LF taking its place.
            wynik += wiersz + QStringLiteral("\r\n");
            wiersz = k;
            bajty = dlugosc;
        }
    }
    return wynik + wiersz;
}

QString adres_obrazka(const QString &nazwa)
{
    // One letter, a colon, then a slash, a backslash or the end. A scheme such as "http:" has more
    // letters before its colon and does not match.
    static const QRegularExpression dysk(QStringLiteral("^[A-Za-z]:([/\\\\]|$)"));
    QString w = dysk.match(nazwa).hasMatch() ? QStringLiteral("file://") : QString();
    for (const QChar c : nazwa) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7F || c == QLatin1Char('\'') || c == QLatin1Char('"')
            || c == QLatin1Char('\\'))
            w += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            w += c;
    }
    return w;
}

} // namespace kreator
