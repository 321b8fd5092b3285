// The CSS property catalogue and the parameter prompt rules as data: the
// counts, the rules every entry follows, the entries given whole, exact
// key matching, and one prompt rule for every placeholder offered.
#include "ProgramTestow.h"

#include "css/Katalog.h"
#include "css/Parametry.h"

#include <QHash>
#include <QSet>
#include <QtTest>

using namespace css;

namespace {

// Decodes one entry's value list from UTF-8 C strings, keeping order and repeats. The order
// matters because inherit() looks at the end of the list and podane() compares whole lists; the
// decoding matters because many placeholders contain Polish letters.
QStringList wartosci(const WlasciwoscCss &w)
{
    QStringList l;
    for (const char *v : w.wartosci)
        l << QString::fromUtf8(v);
    return l;
}

// CSS 2 keys whose value list must end with "inherit" and then "[parametry]". A key missing here
// is expected to end with plain "inherit", as cue does, so adding a shorthand to the catalogue
// means changing this list and the counts in inherit() together.
const QStringList skroty = {"background", "border", "border-bottom", "border-left", "border-right",
                            "border-top", "font", "list-style", "margin", "outline", "padding",
                            "pause"};
// Names are stored without the CSS 3 mark, so a catalogue key has to go through bez_znaku_css3()
// before it is looked up here.
const QStringList css3_z_inherit = {"font-size-adjust", "font-stretch", "text-shadow",
                                    "box-direction", "box-orient", "box-sizing", "outline-offset"};

} // namespace

// Qt Test runs the private slots, pairing each slot that has a _data twin with the rows the twin
// builds. The slots share no mutable fixture state, so any of them can be run alone. The totals
// are fixed numbers that support each other across slots, so one catalogue edit usually means
// updating several of them.
class TestKatalogCss : public QObject {
    Q_OBJECT

private slots:
    // Pins the catalogue's size in several ways: entries, distinct keys, marked keys and the sum
    // of all value lists. The 96 marked keys and the 119 unmarked ones counted in inherit() add up
    // to 215.
    void liczby()
    {
        const auto k = katalog_css();
        QCOMPARE(int(k.size()), 215);
        int css3 = 0, wszystkie = 0;
        // Collecting keys in a set exposes duplicates: if one key appeared twice among 215
        // entries, the set would hold 214 and the later size check would fail.
        QSet<QString> klucze;
        for (const WlasciwoscCss &w : k) {
            const QString klucz = QString::fromUtf8(w.klucz);
            klucze << klucz;
            // endsWith() gives a bool, which adds 1 for a marked key and 0 otherwise.
            css3 += klucz.endsWith(ZNAK_CSS3);
            wszystkie += int(w.wartosci.size());
            // Both limits are reached by real entries: border-image (CSS 3) has the single value
            // "[parametry]", and cursor has 33 values. The key is passed as the failure message,
            // so a bad entry can be found inside the loop.
            QVERIFY2(w.wartosci.size() >= 1 && w.wartosci.size() <= 33, w.klucz);
            const QStringList v = wartosci(w);
            // A value listed twice in one property would make the set smaller than the list. Other
            // slots rely on this uniqueness, since contains() counts a value once per property
            // while reguly() visits each list item.
            QCOMPARE(QSet<QString>(v.begin(), v.end()).size(), v.size());
        }
        QCOMPARE(klucze.size(), 215);
        QCOMPARE(css3, 96);
        QCOMPARE(wszystkie, 962);
        // klucze_wlasciwosci() is a second way to reach the keys, so its length is checked against
        // the same 215. Just its two ends are pinned here; the order in between is not compared.
        QCOMPARE(klucze_wlasciwosci().size(), 215);
        QCOMPARE(klucze_wlasciwosci().first(), QStringLiteral("align-content (CSS 3)"));
        QCOMPARE(klucze_wlasciwosci().last(), QStringLiteral("z-index"));
    }

    // Every CSS 2 property offers "inherit": last, or just before the final
    // "[parametry]" of the twelve shorthands; of CSS 3 only seven do.
    void inherit()
    {
        // Each unmarked key lands in exactly one of two groups, so ostatnie and przed_parametrami
        // must add up to css2: 107 + 12 = 119.
        int css2 = 0, ostatnie = 0, przed_parametrami = 0, css3 = 0;
        for (const WlasciwoscCss &w : katalog_css()) {
            const QString klucz = QString::fromUtf8(w.klucz);
            const QStringList v = wartosci(w);
            if (!klucz.endsWith(ZNAK_CSS3)) {
                ++css2;
                // QVERIFY2 leaves the slot on failure, so after this check the list is known to be
                // non-empty and v.last() below may be called.
                QVERIFY2(v.contains(QStringLiteral("inherit")), w.klucz);
                if (skroty.contains(klucz)) {
                    // Takes the last two items and compares them in order. For font these follow
                    // six system font keywords; for background they are the whole list.
                    QCOMPARE(v.mid(v.size() - 2),
                             (QStringList{QStringLiteral("inherit"), QStringLiteral("[parametry]")}));
                    ++przed_parametrami;
                } else {
                    QCOMPARE(v.last(), QStringLiteral("inherit"));
                    ++ostatnie;
                }
            } else if (v.contains(QStringLiteral("inherit"))) {
                ++css3;
                // Membership alone would accept fewer than seven. Together with the final count of
                // 7 and the distinct keys checked in liczby(), it proves that exactly the listed
                // properties offer "inherit".
                QVERIFY2(css3_z_inherit.contains(bez_znaku_css3(klucz)), w.klucz);
            }
        }
        // These totals also catch a property moving between groups: a key that gains the CSS 3
        // mark lowers css2 to 118 even if its values stay the same.
        QCOMPARE(css2, 119);
        QCOMPARE(ostatnie, 107);
        QCOMPARE(przed_parametrami, 12);
        QCOMPARE(css3, 7);
    }

    // Holds the wording of descriptions to one pattern with four named exceptions. An empty
    // description elsewhere fails, because it cannot start with "określa ".
    void opisy()
    {
        for (const WlasciwoscCss &w : katalog_css()) {
            const QString o = QString::fromUtf8(w.opis);
            const QString klucz = QString::fromUtf8(w.klucz);
            // This description starts with a noun instead of "określa ", so it is compared whole
            // and must be tested before the general rule in the last branch.
            if (klucz == QLatin1String("filter (CSS 3)"))
                QCOMPARE(o, QStringLiteral("funkcje zmieniające kolorystykę elementu"));
            else if (QStringList{"box-lines (CSS 3)", "punctuation-trim (CSS 3)",
                                 "hanging-punctuation (CSS 3)"}
                         .contains(klucz))
                QVERIFY(o.isEmpty());
            else
                QVERIFY2(o.startsWith(QStringLiteral("określa ")) && !o.endsWith(QLatin1Char('.')),
                         w.klucz);
        }
    }

    // Only these value items carry the CSS 3 mark.
    void wartosci_css3()
    {
        // Each hit is stored as "property/value", for example "cursor/cell (CSS 3)", so the same
        // value under two properties would stay two separate items.
        QStringList oznaczone;
        for (const WlasciwoscCss &w : katalog_css())
            for (const QString &v : wartosci(w))
                if (v.endsWith(ZNAK_CSS3))
                    oznaczone << QString::fromUtf8(w.klucz) + QLatin1Char('/') + v;
        // The total closes the list: three background items named below plus 14 cursor items make
        // 17, which leaves no room for a marked value under any other property.
        QCOMPARE(oznaczone.size(), 17);
        QVERIFY(oznaczone.contains(QStringLiteral("background-attachment/local (CSS 3)")));
        QVERIFY(oznaczone.contains(QStringLiteral("background-repeat/space (CSS 3)")));
        QVERIFY(oznaczone.contains(QStringLiteral("background-repeat/round (CSS 3)")));
        // filter() matches a substring, so the slash is included to tie the match to the property
        // part of the stored text.
        QCOMPARE(oznaczone.filter(QStringLiteral("cursor/")).size(), 14);
        // The space before the mark must go as well, or the result would be "local " and would not
        // match a plain CSS keyword. Text without the mark comes back unchanged.
        QCOMPARE(bez_znaku_css3(QStringLiteral("local (CSS 3)")), QStringLiteral("local"));
        QCOMPARE(bez_znaku_css3(QStringLiteral("auto")), QStringLiteral("auto"));
    }

    // The row name is the placeholder itself, and ile is the number of properties offering it. The
    // 72 rows add up to 204, the number of bracketed pairs that reguly() expects: 139 in the rows
    // above 2, 12 in the six rows of 2, and 53 in the rows of 1.
    void zastepniki_data()
    {
        QTest::addColumn<int>("ile");
        QTest::newRow("[w procentach]") << 34;
        // Twelve of these are the shorthands in skroty; the other eight, border-image (CSS 3)
        // among them, lie outside that list.
        QTest::newRow("[parametry]") << 20;
        QTest::newRow("[szerokość]") << 16;
        QTest::newRow("[liczba]") << 12;
        QTest::newRow("[kolor]") << 10;
        QTest::newRow("[odległość]") << 9;
        QTest::newRow("[URL]") << 8;
        QTest::newRow("[wysokość]") << 7;
        QTest::newRow("[czas]") << 6;
        QTest::newRow("[długość]") << 5;
        QTest::newRow("[odstęp]") << 5;
        QTest::newRow("[ilość]") << 4;
        QTest::newRow("[kąt]") << 3;
        QTest::newRow("[cechy]") << 2;
        QTest::newRow("[cubic-bezier(n,n,n,n)]") << 2;
        QTest::newRow("[identyfikator liczba]") << 2;
        QTest::newRow("[nazwa]") << 2;
        QTest::newRow("[steps(n,p)]") << 2;
        QTest::newRow("[x y]") << 2;
        // A placeholder of its own, used by cue. It is not counted in the "[URL]" row, because the
        // comparison is on the whole string.
        QTest::newRow("[URLprzed URLpo]") << 1;
        QTest::newRow("[attr(x)]") << 1;
        QTest::newRow("[blur(x)]") << 1;
        QTest::newRow("[brightness(x%)]") << 1;
        QTest::newRow("[cień wewnętrzny]") << 1;
        QTest::newRow("[cień zewnętrzny]") << 1;
        QTest::newRow("[contrast(x%)]") << 1;
        QTest::newRow("[counter()]") << 1;
        QTest::newRow("[counters()]") << 1;
        QTest::newRow("[częstotliwość]") << 1;
        QTest::newRow("[drop-shadow(x y b c)]") << 1;
        QTest::newRow("[grayscale(x%)]") << 1;
        QTest::newRow("[hue-rotate(kąt)]") << 1;
        QTest::newRow("[identyfikator]") << 1;
        QTest::newRow("[ilość słów na minutę]") << 1;
        QTest::newRow("[imię i nazwisko osoby]") << 1;
        QTest::newRow("[invert(x%)]") << 1;
        QTest::newRow("[matrix(n,n,n,n,n,n)]") << 1;
        QTest::newRow("[matrix3d(n,n,n,n,n,n,n,n,n,n,n,n,n,n,n,n)]") << 1;
        QTest::newRow("[numer warstwy]") << 1;
        QTest::newRow("[od góry, od prawej, od dołu, od lewej]") << 1;
        QTest::newRow("[opacity(x%)]") << 1;
        QTest::newRow("[otwierający zamykający]") << 1;
        QTest::newRow("[perspective(n)]") << 1;
        QTest::newRow("[pozycja]") << 1;
        QTest::newRow("[rotate(kąt)]") << 1;
        QTest::newRow("[rotate3d(x,y,z,kąt)]") << 1;
        QTest::newRow("[rotateX(kąt)]") << 1;
        QTest::newRow("[rotateY(kąt)]") << 1;
        QTest::newRow("[rotateZ(kąt)]") << 1;
        QTest::newRow("[rozmiar]") << 1;
        QTest::newRow("[saturate(x%)]") << 1;
        QTest::newRow("[scale(x,y)]") << 1;
        QTest::newRow("[scale3d(x,y,z)]") << 1;
        QTest::newRow("[scaleX(x)]") << 1;
        QTest::newRow("[scaleY(y)]") << 1;
        QTest::newRow("[scaleZ(z)]") << 1;
        QTest::newRow("[sepia(x%)]") << 1;
        QTest::newRow("[skew(x-kąt,y-kąt)]") << 1;
        QTest::newRow("[skewX(kąt)]") << 1;
        QTest::newRow("[skewY(kąt)]") << 1;
        QTest::newRow("[szerokość ilość]") << 1;
        QTest::newRow("[szerokość wysokość]") << 1;
        QTest::newRow("[tekst zastępczy]") << 1;
        QTest::newRow("[translate(x,y)]") << 1;
        QTest::newRow("[translate3d(x,y,z)]") << 1;
        QTest::newRow("[translateX(x)]") << 1;
        QTest::newRow("[translateY(y)]") << 1;
        QTest::newRow("[translateZ(z)]") << 1;
        QTest::newRow("[wartości]") << 1;
        QTest::newRow("[wymiary]") << 1;
        QTest::newRow("[x y z]") << 1;
        QTest::newRow("[łańcuch znaków]") << 1;
    }
    void zastepniki()
    {
        QFETCH(int, ile);
        // The tag doubles as test data, so it is decoded as UTF-8 in the same way as the catalogue
        // values; otherwise tags with Polish letters would not match.
        const QString zastepnik = QString::fromUtf8(QTest::currentDataTag());
        int n = 0;
        // QStringList::contains() compares whole items, so "[identyfikator]" does not also count
        // "[identyfikator liczba]". Each property adds 0 or 1.
        for (const WlasciwoscCss &w : katalog_css())
            n += wartosci(w).contains(zastepnik);
        QCOMPARE(n, ile);
    }

    void wszystkie_zastepniki()
    {
        // Guards the table above from the other side. A new placeholder in the catalogue would
        // leave every existing row passing, but here it raises the number of distinct ones from 72
        // to 73. Anyone adding one should add its row too.
        QSet<QString> z;
        for (const WlasciwoscCss &w : katalog_css())
            for (const QString &v : wartosci(w))
                if (v.startsWith(QLatin1Char('[')))
                    z << v;
        QCOMPARE(z.size(), 72);
    }

    // The row name is the full catalogue key, mark included, and podane() uses it for the lookup.
    // Value lists are compared in order, so moving a value in the catalogue breaks its row just as
    // renaming it does.
    void podane_data()
    {
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QStringList>("wartosci");
        QTest::newRow("align-content (CSS 3)") << QStringLiteral("określa wyrównanie kilku wierszy lub kolumn \"dzieci\" elementu")
            << QStringList{QStringLiteral("stretch"), QStringLiteral("flex-start"), QStringLiteral("flex-end"), QStringLiteral("center"), QStringLiteral("space-between"), QStringLiteral("space-around")};
        QTest::newRow("animation-timing-function (CSS 3)") << QStringLiteral("określa tempo animacji")
            << QStringList{QStringLiteral("linear"), QStringLiteral("ease"), QStringLiteral("ease-in"), QStringLiteral("ease-out"), QStringLiteral("ease-in-out"), QStringLiteral("step-start"), QStringLiteral("step-end"), QStringLiteral("[cubic-bezier(n,n,n,n)]"), QStringLiteral("[steps(n,p)]")};
        QTest::newRow("azimuth") << QStringLiteral("określa kąt wydobywania się dźwięku w poziomie")
            << QStringList{QStringLiteral("center"), QStringLiteral("left-side"), QStringLiteral("far-left"), QStringLiteral("left"), QStringLiteral("center-left"), QStringLiteral("center-right"), QStringLiteral("right"), QStringLiteral("far-right"), QStringLiteral("right-side"), QStringLiteral("leftwards"), QStringLiteral("rightwards"), QStringLiteral("[kąt]"), QStringLiteral("inherit")};
        QTest::newRow("background") << QStringLiteral("określa parametry tła")
            << QStringList{QStringLiteral("inherit"), QStringLiteral("[parametry]")};
        QTest::newRow("background-attachment") << QStringLiteral("określa przewijanie graficznego tła")
            << QStringList{QStringLiteral("scroll"), QStringLiteral("fixed"), QStringLiteral("local (CSS 3)"), QStringLiteral("inherit")};
        QTest::newRow("background-position") << QStringLiteral("określa położenie tła graficznego")
            << QStringList{QStringLiteral("[pozycja]"), QStringLiteral("center"), QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top left"), QStringLiteral("top center"), QStringLiteral("top right"), QStringLiteral("center left"), QStringLiteral("center center"), QStringLiteral("center right"), QStringLiteral("bottom left"), QStringLiteral("bottom center"), QStringLiteral("bottom right"), QStringLiteral("inherit")};
        QTest::newRow("background-repeat") << QStringLiteral("określa powtórzenie tła graficznego")
            << QStringList{QStringLiteral("repeat"), QStringLiteral("repeat-x"), QStringLiteral("repeat-y"), QStringLiteral("space (CSS 3)"), QStringLiteral("round (CSS 3)"), QStringLiteral("no-repeat"), QStringLiteral("inherit")};
        QTest::newRow("background-size (CSS 3)") << QStringLiteral("określa wielkość obrazu tła")
            << QStringList{QStringLiteral("auto"), QStringLiteral("[szerokość wysokość]"), QStringLiteral("[w procentach]"), QStringLiteral("cover"), QStringLiteral("contain")};
        // The shortest list allowed by liczby(): one placeholder, with neither a keyword nor
        // "inherit".
        QTest::newRow("border-image (CSS 3)") << QStringLiteral("określa parametry obramowania obrazkowego")
            << QStringList{QStringLiteral("[parametry]")};
        QTest::newRow("border-radius (CSS 3)") << QStringLiteral("określa zaokrąglenie narożników pojemnika")
            << QStringList{QStringLiteral("[długość]"), QStringLiteral("[w procentach]")};
        QTest::newRow("box-lines (CSS 3)") << QStringLiteral("")
            << QStringList{QStringLiteral("single"), QStringLiteral("multiple")};
        QTest::newRow("box-shadow (CSS 3)") << QStringLiteral("określa cień pojemnika")
            << QStringList{QStringLiteral("none"), QStringLiteral("[cień zewnętrzny]"), QStringLiteral("[cień wewnętrzny]")};
        QTest::newRow("clip") << QStringLiteral("określa widoczną część elementu dla stylu overflow")
            << QStringList{QStringLiteral("auto"), QStringLiteral("[od góry, od prawej, od dołu, od lewej]"), QStringLiteral("inherit")};
        QTest::newRow("content") << QStringLiteral("określa tworzenie zawartości dokumentu")
            << QStringList{QStringLiteral("normal"), QStringLiteral("[łańcuch znaków]"), QStringLiteral("[URL]"), QStringLiteral("[counter()]"), QStringLiteral("[counters()]"), QStringLiteral("open-quote"), QStringLiteral("close-quote"), QStringLiteral("no-open-quote"), QStringLiteral("no-close-quote"), QStringLiteral("[attr(x)]"), QStringLiteral("inherit")};
        QTest::newRow("counter-increment") << QStringLiteral("określa zmianę wartości licznika")
            << QStringList{QStringLiteral("none"), QStringLiteral("[identyfikator liczba]"), QStringLiteral("inherit")};
        QTest::newRow("cue") << QStringLiteral("określa odtwarzanie dźwięku przed lub po elemencie")
            << QStringList{QStringLiteral("none"), QStringLiteral("[URLprzed URLpo]"), QStringLiteral("inherit")};
        // The longest list, at 33 values: 18 unmarked ones, then the 14 marked ones that
        // wartosci_css3() counts, then "inherit", which stays last because cursor is a CSS 2
        // property.
        QTest::newRow("cursor") << QStringLiteral("określa kształt kursora (wskaźnika) myszy")
            << QStringList{QStringLiteral("auto"), QStringLiteral("default"), QStringLiteral("[URL]"), QStringLiteral("n-resize"), QStringLiteral("ne-resize"), QStringLiteral("e-resize"), QStringLiteral("se-resize"), QStringLiteral("s-resize"), QStringLiteral("sw-resize"), QStringLiteral("w-resize"), QStringLiteral("nw-resize"), QStringLiteral("crosshair"), QStringLiteral("progress"), QStringLiteral("pointer"), QStringLiteral("move"), QStringLiteral("text"), QStringLiteral("wait"), QStringLiteral("help"), QStringLiteral("none (CSS 3)"), QStringLiteral("context-menu (CSS 3)"), QStringLiteral("cell (CSS 3)"), QStringLiteral("vertical-text (CSS 3)"), QStringLiteral("alias (CSS 3)"), QStringLiteral("copy (CSS 3)"), QStringLiteral("no-drop (CSS 3)"), QStringLiteral("not-allowed (CSS 3)"), QStringLiteral("ns-resize (CSS 3)"), QStringLiteral("ew-resize (CSS 3)"), QStringLiteral("nesw-resize (CSS 3)"), QStringLiteral("col-resize (CSS 3)"), QStringLiteral("row-resize (CSS 3)"), QStringLiteral("all-scroll (CSS 3)"), QStringLiteral("inherit")};
        QTest::newRow("filter (CSS 3)") << QStringLiteral("funkcje zmieniające kolorystykę elementu")
            << QStringList{QStringLiteral("none"), QStringLiteral("[grayscale(x%)]"), QStringLiteral("[sepia(x%)]"), QStringLiteral("[saturate(x%)]"), QStringLiteral("[hue-rotate(kąt)]"), QStringLiteral("[invert(x%)]"), QStringLiteral("[opacity(x%)]"), QStringLiteral("[brightness(x%)]"), QStringLiteral("[contrast(x%)]"), QStringLiteral("[blur(x)]"), QStringLiteral("[drop-shadow(x y b c)]")};
        QTest::newRow("font") << QStringLiteral("określa parametry czcionki")
            << QStringList{QStringLiteral("caption"), QStringLiteral("icon"), QStringLiteral("menu"), QStringLiteral("message-box"), QStringLiteral("small-caption"), QStringLiteral("status-bar"), QStringLiteral("inherit"), QStringLiteral("[parametry]")};
        QTest::newRow("font-family") << QStringLiteral("określa styl oraz rodzinę czcionki")
            << QStringList{QStringLiteral("[nazwa]"), QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("cursive"), QStringLiteral("fantasy"), QStringLiteral("monospace"), QStringLiteral("inherit")};
        QTest::newRow("font-size-adjust (CSS 3)") << QStringLiteral("określa współczynnik wielkości do wysokości znaku")
            << QStringList{QStringLiteral("none"), QStringLiteral("[liczba]"), QStringLiteral("inherit")};
        QTest::newRow("font-weight") << QStringLiteral("określa grubość (wagę) czcionki")
            << QStringList{QStringLiteral("normal"), QStringLiteral("bold"), QStringLiteral("bolder"), QStringLiteral("lighter"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("600"), QStringLiteral("700"), QStringLiteral("800"), QStringLiteral("900"), QStringLiteral("inherit")};
        QTest::newRow("hanging-punctuation (CSS 3)") << QStringLiteral("")
            << QStringList{QStringLiteral("none"), QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("allow-end"), QStringLiteral("force-end")};
        // Twenty-one steps from 1 down to 0 by 0.05. They are compared as text, so "0.9" must not
        // become "0.90" and "1" must not become "1.0".
        QTest::newRow("opacity (CSS 3)") << QStringLiteral("określa nieprzezroczystość (krycie) elementu")
            << QStringList{QStringLiteral("1"), QStringLiteral("0.95"), QStringLiteral("0.9"), QStringLiteral("0.85"), QStringLiteral("0.8"), QStringLiteral("0.75"), QStringLiteral("0.7"), QStringLiteral("0.65"), QStringLiteral("0.6"), QStringLiteral("0.55"), QStringLiteral("0.5"), QStringLiteral("0.45"), QStringLiteral("0.4"), QStringLiteral("0.35"), QStringLiteral("0.3"), QStringLiteral("0.25"), QStringLiteral("0.2"), QStringLiteral("0.15"), QStringLiteral("0.1"), QStringLiteral("0.05"), QStringLiteral("0")};
        QTest::newRow("punctuation-trim (CSS 3)") << QStringLiteral("")
            << QStringList{QStringLiteral("none"), QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("allow-end"), QStringLiteral("adjacent")};
        QTest::newRow("quotes") << QStringLiteral("określa znak cudzysłowu")
            << QStringList{QStringLiteral("none"), QStringLiteral("[otwierający zamykający]"), QStringLiteral("inherit")};
        QTest::newRow("speech-rate") << QStringLiteral("określa szybkość czytania tekstu")
            << QStringList{QStringLiteral("medium"), QStringLiteral("x-slow"), QStringLiteral("slow"), QStringLiteral("fast"), QStringLiteral("x-fast"), QStringLiteral("slower"), QStringLiteral("faster"), QStringLiteral("[ilość słów na minutę]"), QStringLiteral("inherit")};
        QTest::newRow("text-overflow (CSS 3)") << QStringLiteral("określa sposób wyświetlania skróconego tekstu")
            << QStringList{QStringLiteral("clip"), QStringLiteral("ellipsis"), QStringLiteral("[tekst zastępczy]")};
        QTest::newRow("text-shadow (CSS 3)") << QStringLiteral("określa cień dla tekstu")
            << QStringList{QStringLiteral("none"), QStringLiteral("[wartości]"), QStringLiteral("inherit")};
        // "none" plus 21 function placeholders. The letters inside are part of the exact text:
        // matrix has 6 arguments and matrix3d has 16, and one n too few would also break the
        // matching row in zastepniki_data().
        QTest::newRow("transform (CSS 3)") << QStringLiteral("określa transformację obiektu")
            << QStringList{QStringLiteral("none"), QStringLiteral("[matrix(n,n,n,n,n,n)]"), QStringLiteral("[matrix3d(n,n,n,n,n,n,n,n,n,n,n,n,n,n,n,n)]"), QStringLiteral("[translate(x,y)]"), QStringLiteral("[translate3d(x,y,z)]"), QStringLiteral("[translateX(x)]"), QStringLiteral("[translateY(y)]"), QStringLiteral("[translateZ(z)]"), QStringLiteral("[scale(x,y)]"), QStringLiteral("[scale3d(x,y,z)]"), QStringLiteral("[scaleX(x)]"), QStringLiteral("[scaleY(y)]"), QStringLiteral("[scaleZ(z)]"), QStringLiteral("[rotate(kąt)]"), QStringLiteral("[rotate3d(x,y,z,kąt)]"), QStringLiteral("[rotateX(kąt)]"), QStringLiteral("[rotateY(kąt)]"), QStringLiteral("[rotateZ(kąt)]"), QStringLiteral("[skew(x-kąt,y-kąt)]"), QStringLiteral("[skewX(kąt)]"), QStringLiteral("[skewY(kąt)]"), QStringLiteral("[perspective(n)]")};
        QTest::newRow("transform-style (CSS 3)") << QStringLiteral("określa styl przekształcenia dla właściwości \"transform\"")
            << QStringList{QStringLiteral("flat"), QStringLiteral("preserve-3d")};
        QTest::newRow("voice-family") << QStringLiteral("określa rodzinę głosów lub głos konkretnej osoby")
            << QStringList{QStringLiteral("male"), QStringLiteral("female"), QStringLiteral("child"), QStringLiteral("[imię i nazwisko osoby]"), QStringLiteral("inherit")};
        QTest::newRow("z-index") << QStringLiteral("określa kolejność ułożenia elementów na stosie")
            << QStringList{QStringLiteral("auto"), QStringLiteral("[numer warstwy]"), QStringLiteral("inherit")};
    }
    void podane()
    {
        QFETCH(QString, opis);
        // QFETCH declares a local variable named wartosci, which hides the helper function of the
        // same name for the rest of this slot.
        QFETCH(QStringList, wartosci);
        const WlasciwoscCss *w = znajdz_wlasciwosc(QString::fromUtf8(QTest::currentDataTag()));
        // Stops the slot when the key is unknown, before the pointer is dereferenced below.
        QVERIFY(w);
        QCOMPARE(QString::fromUtf8(w->opis), opis);
        // The leading :: reaches the file-level helper past the local list that hides it.
        QCOMPARE(::wartosci(*w), wartosci);
    }

    // Row names here are just labels; the key under test is in the klucz column. The false rows
    // show that lookup does not add or drop the mark, fold case or trim spaces: "z-index " fails
    // although "z-index" exists.
    void klucze_data()
    {
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<bool>("jest");
        QTest::newRow("z oznaczeniem") << "border-radius (CSS 3)" << true;
        QTest::newRow("bez oznaczenia") << "border-radius" << false;
        QTest::newRow("wielkie litery") << "Z-INDEX" << false;
        QTest::newRow("dodatkowa spacja") << "z-index " << false;
        QTest::newRow("CSS 2 z oznaczeniem") << "width (CSS 3)" << false;
        QTest::newRow("pusty") << "" << false;
        QTest::newRow("CSS 2") << "width" << true;
    }
    void klucze()
    {
        QFETCH(QString, klucz);
        QFETCH(bool, jest);
        // Only presence is compared; the content of found entries is the job of podane().
        QCOMPARE(znajdz_wlasciwosc(klucz) != nullptr, jest);
    }

    // Each bracketed pair has exactly one rule, no plain value has one, and
    // the rules cover 204 pairs on 135 properties, all of them offered.
    void reguly()
    {
        int pary = 0;
        QSet<QString> wlasciwosci;
        // Counts uses by rule address. This works because regula_parametru() and
        // reguly_parametrow() must refer to the same stored rules; if one handed out copies, the
        // addresses would differ and the check for unused rules would fail.
        QHash<const RegulaParametru *, int> uzyte;
        for (const WlasciwoscCss &w : katalog_css()) {
            const QString p = QString::fromUtf8(w.klucz);
            for (const QString &v : wartosci(w)) {
                int ile = 0;
                // The production lookup supplies the rule that gets credited with the use, while
                // the loop below works out the matches independently.
                const RegulaParametru *jedna = regula_parametru(p, v);
                // Count every rule that fits, not just the first.
                for (const RegulaParametru &r : reguly_parametrow()) {
                    // A rule may name several properties; one exact match, mark included, is
                    // enough.
                    bool wl = false;
                    for (const char *n : r.wlasciwosci)
                        wl = wl || p == QString::fromUtf8(n);
                    // Dowolna accepts any value, Nawias any value starting with a bracket, and
                    // Dokladnie just the rule's own text. Since plain values must match no rule,
                    // Dowolna can only serve properties whose values are all bracketed, such as
                    // border-radius (CSS 3); elsewhere it would also match "inherit" and fail.
                    const bool war = r.test == TestWartosci::Dowolna
                                     || (r.test == TestWartosci::Nawias && v.startsWith(QLatin1Char('[')))
                                     || (r.test == TestWartosci::Dokladnie && v == QString::fromUtf8(r.wartosc));
                    // Property and value must both fit. Two overlapping rules give ile = 2 and
                    // fail, even though a first-match lookup would hide the overlap.
                    ile += wl && war;
                }
                if (v.startsWith(QLatin1Char('['))) {
                    QVERIFY2(ile == 1, qPrintable(p + QLatin1Char('/') + v));
                    ++pary;
                    wlasciwosci << p;
                    ++uzyte[jedna];
                } else {
                    QVERIFY2(ile == 0, qPrintable(p + QLatin1Char('/') + v));
                }
            }
        }
        // The same 204 results from adding up the rows in zastepniki_data(), so adding a
        // placeholder to a property changes both places.
        QCOMPARE(pary, 204);
        QCOMPARE(wlasciwosci.size(), 135);
        // No rule is dead, and every property a rule names is in the list.
        for (const RegulaParametru &r : reguly_parametrow()) {
            // value() returns 0 for a rule that was never credited, without inserting it into the
            // hash.
            QVERIFY2(uzyte.value(&r) > 0, r.podpis);
            // A misspelt property name would simply match nothing in the loop above, and the
            // rule's other names could still keep it in use. Looking up each name is what exposes
            // the mistake.
            for (const char *n : r.wlasciwosci)
                QVERIFY2(znajdz_wlasciwosc(QString::fromUtf8(n)), n);
        }
    }

    // przed and po are the texts on either side of the entered value. With 50 between them, the
    // height row reads "50%", and with 30 the azimuth row reads "30deg".
    void przed_wartoscia_data()
    {
        QTest::addColumn<QString>("wlasciwosc");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // The expected prefix equals the placeholder's text after the bracket, up to and including
        // the opening parenthesis: "[rotate(kąt)]" gives "rotate(".
        QTest::newRow("rotate") << "transform (CSS 3)" << "[rotate(kąt)]" << "rotate(" << ")";
        QTest::newRow("drop-shadow") << "filter (CSS 3)" << "[drop-shadow(x y b c)]" << "drop-shadow(" << ")";
        QTest::newRow("URL") << "background-image" << "[URL]" << "url('" << "')";
        QTest::newRow("procent") << "height" << "[w procentach]" << "" << "%";
        // The space after "inset" is significant, as it separates the keyword from the value that
        // follows.
        QTest::newRow("cień wewnętrzny") << "box-shadow (CSS 3)" << "[cień wewnętrzny]" << "inset " << "";
        QTest::newRow("kąt") << "azimuth" << "[kąt]" << "" << "deg";
        QTest::newRow("clip") << "clip" << "[od góry, od prawej, od dołu, od lewej]" << "rect(" << ")";
    }
    void przed_wartoscia()
    {
        QFETCH(QString, wlasciwosc);
        QFETCH(QString, wartosc);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        const RegulaParametru *r = regula_parametru(wlasciwosc, wartosc);
        QVERIFY(r);
        // The css:: qualifier is required because this slot has the same name and hides the
        // namespace function inside the class. The prefix depends on the rule and the value, while
        // the suffix is read straight from the rule.
        QCOMPARE(css::przed_wartoscia(*r, wartosc), przed);
        QCOMPARE(QString::fromUtf8(r->po), po);
    }

    void kody_kolorow_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("rgb");
        QTest::newRow("czerwony") << 255 << 0 << 0 << "#FF0000" << "rgb(255,0,0)";
        QTest::newRow("granatowy") << 0 << 0 << 128 << "#000080" << "rgb(0,0,128)";
        // Checks zero padding and upper case: 1 becomes 01, 10 becomes 0A, and 171 = 10 * 16 + 11
        // becomes AB. Without padding the code would be too short to be a six-digit colour.
        QTest::newRow("jednocyfrowe") << 1 << 10 << 171 << "#010AAB" << "rgb(1,10,171)";
    }
    void kody_kolorow()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QString, hex);
        QFETCH(QString, rgb);
        // The last argument selects the format: "0" and an empty string both give the hex code,
        // and "1" gives the rgb() form, written without spaces after the commas.
        QCOMPARE(kod_koloru_css(r, g, b, QStringLiteral("0")), hex);
        QCOMPARE(kod_koloru_css(r, g, b, QString()), hex);
        QCOMPARE(kod_koloru_css(r, g, b, QStringLiteral("1")), rgb);
    }
};

// Because the Q_OBJECT class is defined in this .cpp, moc's output has to be included at the end,
// after the class definition; without it the class's meta-object code would be missing.
MARLUNE_TEST_GUILESS_MAIN(TestKatalogCss)
#include "test_katalog_css.moc"
