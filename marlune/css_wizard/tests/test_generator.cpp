// The wizard's generator without widgets: fields in, exact CSS out, in the
// four output forms, and the checks that refuse input. Every output that
// should be CSS is read by css-tree.
#include "ProgramTestow.h"

#include "SprawdzanieCss.h"
#include "css_wizard/Generator.h"
#include "html/KodyKolorow.h"

#include <QtTest>

using namespace kreator;

namespace {

// Fields from a compact list: "ComboBox2=12pt" sets a text, "+CheckBox2"
// checks a box, "#3=0000FF" gives ColorBox3 the colour $BBGGRR, "rgb" the
// rgb code form, and "!szer_pole" and its siblings the four change flags.
PolaKreatora pola(const QStringList &opis)
{
    // Entry order in the list matters little: the rgb flag is read first, then the colours, then
    // everything else. A field named twice keeps its later value only if the second ustaw call
    // replaces the first, which the colour rows with a typed code rely on.
    PolaKreatora p;
    // Must be set before the colour loop, because kod_koloru writes the code in the form this flag
    // selects and the generator refuses a code in the other form.
    p.rgb = opis.contains(QStringLiteral("rgb"));
    // Colours first, so a code typed into an edit can overrule its box's.
    for (const QString &o : opis)
        if (o.startsWith(QLatin1Char('#'))) {
            // One digit is read, so the index has to be a single character. "#3=0000FF" gives i =
            // 3, and the value starts at position 3, right after the equals sign.
            const int i = o.mid(1, 1).toInt();
            // The hex digits are read as $BBGGRR, so 0000FF is red and comes out as #FF0000, while
            // 0A80FF comes out as #FF800A.
            p.kolory[std::size_t(i)] = o.mid(3).toUInt(nullptr, 16);
            // Colour i belongs to the code edit i + 5: colour 1 to Edit6, colour 6 to Edit11. The
            // code has to be filled in along with the colour, since a set colour makes the
            // generator check its edit.
            p.ustaw(QStringLiteral("Edit%1").arg(i + 5), kod_koloru(p.kolory[std::size_t(i)], p.rgb));
        }
    for (const QString &o : opis) {
        // Only entries that begin with the hash are colours. "Edit6=#12" begins with a letter, so
        // it passes on to the text branch and replaces the code written by the first loop.
        if (o.startsWith(QLatin1Char('#')) || o == QLatin1String("rgb"))
            continue;
        if (o.startsWith(QLatin1Char('+'))) {
            // The name without its plus sign goes into the set, so radio buttons work the same way
            // as check boxes: "+RadioButton9" is stored as "RadioButton9".
            p.zaznaczone.insert(o.mid(1));
        } else if (o == QLatin1String("!szer_pole")) {
            // The change flags decide whether a placeholder in the matching width or height field
            // is checked; without the flag an "x" there is let through.
            p.zmiana_szerokosci_pole = true;
        } else if (o == QLatin1String("!wys_pole")) {
            p.zmiana_wysokosci_pole = true;
        } else if (o == QLatin1String("!szer_poz")) {
            p.zmiana_szerokosci_pozycjonowanie = true;
        } else if (o == QLatin1String("!wys_poz")) {
            p.zmiana_wysokosci_pozycjonowanie = true;
        } else {
            // The split is at the first equals sign, so a value may hold more of them, as the
            // image name with onmouseover= does. An entry that is neither a flag nor a colour must
            // contain one.
            const qsizetype r = o.indexOf(QLatin1Char('='));
            p.ustaw(o.left(r), o.mid(r + 1));
        }
    }
    return p;
}

// Takes the fields by value, so one set can be run through several output forms without one run
// affecting the next. The defaults stand for a caret in the first column, no selector and the
// opening brace on the selector's line.
WynikKreatora uruchom(PolaKreatora p, Forma forma, int kolumna = 1, const QString &selektor = {},
                      const QString &nawiasy = QStringLiteral("1"))
{
    p.forma = forma;
    p.kolumna = kolumna;
    p.selektor = selektor;
    p.nawiasy = nawiasy;
    return generuj(p);
}

} // namespace

// Table-driven tests over generuj and two of its helpers. Qt Test runs the slots in the order of
// declaration on one object, and that order matters here: deklaracje gathers its output in arkusz
// row by row, and css_tree then reads the whole sheet in one go. The other tests share no state
// and can be run or moved on their own.
class TestGenerator : public QObject {
    Q_OBJECT
    QString arkusz;   // every rule and inline form that must be CSS

private slots:
    // One table for the property blocks: the declarations in chain order.
    // The bare form and the inline form must carry the same declarations,
    // and css-tree must accept both unless the row says otherwise.
    void deklaracje_data()
    {
        QTest::addColumn<QStringList>("opis");
        QTest::addColumn<QStringList>("oczekiwane");
        // False marks output that is fixed here as text but is not valid CSS. Such a row is still
        // compared in both forms but stays out of the sheet css-tree reads.
        QTest::addColumn<bool>("poprawny_css");
        // The last argument defaults to true, so a new row is put before css-tree unless it opts
        // out.
        auto r = [](const char *nazwa, QStringList o, QStringList d, bool css = true) {
            QTest::newRow(nazwa) << o << d << css;
        };
        // Font and text.
        r("font skrót", {"ComboBox2=12pt", "ComboBox56=Arial", "+CheckBox2", "ComboBox7=kapitaliki",
                         "ComboBox3=bold", "ComboBox59=1,5"},
          {"font: italic small-caps bold 12pt /1.5 Arial"});
        // A bare number gets px and keeps the size out of the font shorthand, whereas 12pt with a
        // family, as in the row above, produces the shorthand.
        r("rozmiar liczbą", {"ComboBox2=12", "ComboBox56=Arial"},
          {"font-size: 12px", "font-family: Arial"});
        // CSS allows inherit only as the whole value of a property, never as one part of a
        // shorthand, so size and family are written separately here and in the next row.
        r("rozmiar inherit", {"ComboBox2=inherit", "ComboBox56=Arial"},
          {"font-size: inherit", "font-family: Arial"});
        r("rodzina inherit", {"ComboBox2=12pt", "ComboBox56=inherit"},
          {"font-size: 12pt", "font-family: inherit"});
        r("bez rodziny", {"ComboBox2=12pt"}, {"font-size: 12pt"});
        r("waga inherit", {"ComboBox3=inherit"}, {"font-weight: inherit"});
        // The inherited weight has to follow the shorthand: font resets font-weight, so a
        // declaration placed before it would be lost.
        r("waga inherit ze skrótem", {"ComboBox2=12pt", "ComboBox56=Arial", "ComboBox3=inherit"},
          {"font: 12pt Arial", "font-weight: inherit"});
        r("wariant odziedziczony", {"ComboBox2=12pt", "ComboBox56=serif", "ComboBox7=odziedziczona"},
          {"font: 12pt serif", "font-variant: inherit"});
        // The list entry kapitaliki goes into the shorthand, but a typed small-caps becomes a
        // declaration of its own, again after the shorthand that would reset it.
        r("wariant wpisany", {"ComboBox2=12pt", "ComboBox56=serif", "ComboBox7=small-caps"},
          {"font: 12pt serif", "font-variant: small-caps"});
        // A typed variant comes after the family even when there is no shorthand. A variant picked
        // from the list, as in the next row, comes before the weight.
        r("wariant wpisany bez skrótu", {"ComboBox56=serif", "ComboBox7=small-caps", "+CheckBox2"},
          {"font-style: italic", "font-family: serif", "font-variant: small-caps"});
        // Line height 2 becomes 2px because whole numbers get a unit. A decimal such as 1,5 only
        // has its comma turned into a point and stays unitless, as the first row shows.
        r("pojedyncze", {"+CheckBox2", "ComboBox7=normalna", "ComboBox3=700", "ComboBox59=2"},
          {"font-style: italic", "font-variant: normal", "font-weight: 700", "line-height: 2px"});
        r("interlinia w skrócie", {"ComboBox2=1em", "ComboBox56=serif", "ComboBox59=2"},
          {"font: 1em /2px serif"});
        r("dekoracje", {"+CheckBox3", "+CheckBox6"}, {"text-decoration: underline overline"});
        r("trzy dekoracje", {"+CheckBox3", "+CheckBox4", "+CheckBox6"},
          {"text-decoration: underline line-through overline"});
        r("transformacja", {"ComboBox8=litery na małe"}, {"text-transform: lowercase"});
        // Text that matches no list entry is passed through as typed, so values the list lacks can
        // still be used.
        r("transformacja wpisana", {"ComboBox8=full-width"}, {"text-transform: full-width"});
        // Background, block, list, box.
        r("tło czerwone", {"#2=0000FF"}, {"background: #FF0000"});
        // In $BBGGRR the leading 80 is blue, so the result is #000080. Swapped channels would give
        // #800000, which the pure red of the row above would also reveal.
        r("tło granatowe", {"#2=800000"}, {"background: #000080"});
        r("tło rgb", {"#2=0000FF", "rgb"}, {"background: rgb(255,0,0)"});
        // The parts have a fixed order: colour, image, repeat, attachment, position. The two
        // position numbers get px separately, so "10 20" becomes 10px 20px.
        r("tło pełne", {"#2=0000FF", "FileNameEdit6=img/tlo.png", "ComboBox4=nie powtarzaj",
                        "ComboBox6=tak", "ComboBox5=10 20"},
          {"background: #FF0000 url('img/tlo.png') no-repeat scroll 10px 20px"});
        r("obrazek z dysku", {"FileNameEdit6=C:/Obrazy/tlo.png"},
          {"background: url('file://C:/Obrazy/tlo.png')"});
        // A name that already has a scheme gets no second prefix, and its percent escapes are
        // kept: %C5 must not turn into %25C5.
        r("obrazek z adresem", {"FileNameEdit6=file:///home/a/t%C5%82o.png"},
          {"background: url('file:///home/a/t%C5%82o.png')"});
        // Both kinds of quote are escaped, the double one as %22 and the single one as %27. The
        // first could end the style attribute and the second the url string; the blank and the
        // parentheses can stay because they are inside quotes.
        r("obrazek z cudzysłowami", {"FileNameEdit6=x.png\" onmouseover=\"alert('1')"},
          {"background: url('x.png%22 onmouseover=%22alert(%271%27)')"});
        r("pozycja słowami", {"FileNameEdit6=a.png", "ComboBox5=50% 50%"},
          {"background: url('a.png') 50% 50%"});
        // Zero is written without a unit while its neighbour still gets px.
        r("pozycja zero", {"FileNameEdit6=a.png", "ComboBox5=0 15"}, {"background: url('a.png') 0 15px"});
        // List entries are matched with regard to case. With a capital N the text is taken as
        // typed, which is why the row is marked as not CSS.
        r("powtórzenie wpisane", {"FileNameEdit6=a.png", "ComboBox4=Nie powtarzaj"},
          {"background: url('a.png') Nie powtarzaj"}, false);
        // Inherited repeat and attachment cannot stand inside the shorthand, so they follow it as
        // separate declarations. In front of it they would be reset by background.
        r("dziedziczone tło", {"#2=0000FF", "FileNameEdit6=a.png", "ComboBox4=odziedziczone",
                               "ComboBox6=inherit", "ComboBox5=left top"},
          {"background: #FF0000 url('a.png') left top", "background-repeat: inherit",
           "background-attachment: inherit"});
        // The sign does not stop a whole number from getting its unit.
        r("wyrównanie pionowe", {"ComboBox9=-2"}, {"vertical-align: -2px"});
        r("wyrównanie pionowe zero", {"ComboBox9=0"}, {"vertical-align: 0"});
        r("wyrównanie pionowe em", {"ComboBox9=1,5em"}, {"vertical-align: 1.5em"});
        r("blok i lista", {"ComboBox14=nowrap", "ComboBox15=inline-block", "ComboBox13=square",
                           "ComboBox16=na zewnątrz wykazu", "ComboBox27=left", "ComboBox28=both"},
          {"white-space: nowrap", "display: inline-block", "list-style-type: square",
           "list-style-position: outside", "float: left", "clear: both"});
        r("display compact", {"ComboBox15=compact"}, {"display: compact"}, false);
        r("pozycja znaku", {"ComboBox16=odziedziczona"}, {"list-style-position: inherit"});
        r("pozycja znaku wpisana", {"ComboBox16=outside"}, {"list-style-position: outside"});
        // The margin fields run 29 top, 30 right, 32 bottom, 31 left, so the last two are not in
        // numeric order. The rows below list them in CSS order.
        r("marginesy równe", {"ComboBox29=10", "ComboBox30=10", "ComboBox32=10", "ComboBox31=10"},
          {"margin: 10px"});
        r("marginesy dwa", {"ComboBox29=10", "ComboBox30=20", "ComboBox32=10", "ComboBox31=20"},
          {"margin: 10px 20px"});
        // Right and left are both 20 but top and bottom differ, so the left value is dropped: CSS
        // takes it from the right one.
        r("marginesy trzy", {"ComboBox29=10", "ComboBox30=20", "ComboBox32=30", "ComboBox31=20"},
          {"margin: 10px 20px 30px"});
        // Top and bottom agree, but with right 20 and left 30 no value can be dropped and all four
        // are written.
        r("marginesy cztery", {"ComboBox29=10", "ComboBox30=20", "ComboBox32=10", "ComboBox31=30"},
          {"margin: 10px 20px 10px 30px"});
        // Sides are compared as typed, before units are added. "10" and "10px" count as different,
        // so top and bottom form one pair, right and left the other, and the result is 10px 10px
        // rather than 10px.
        r("marginesy jak wpisane", {"ComboBox29=10", "ComboBox30=10px", "ComboBox32=10", "ComboBox31=10px"},
          {"margin: 10px 10px"});
        // The shorthand needs all four sides. With only some filled in, each gets its own property
        // and the empty ones are left out.
        r("marginesy pojedyncze", {"ComboBox29=10", "ComboBox31=5"},
          {"margin-top: 10px", "margin-left: 5px"});
        r("margines auto", {"ComboBox29=auto"}, {"margin-top: auto"});
        // With CheckBox9 only the top margin counts. It is empty, so the values in the right and
        // left fields produce nothing.
        r("takie same puste", {"+CheckBox9", "ComboBox30=5", "ComboBox31=5"}, {});
        // CheckBox10 does the same for padding: ComboBox33 applies to all sides and the 9 in
        // ComboBox36 is ignored.
        r("takie same", {"+CheckBox10", "ComboBox33=3", "ComboBox36=9"}, {"padding: 3px"});
        // The padding fields run 33 top, 36 right, 35 bottom, 34 left, the reverse numbering of
        // what one might expect from the margins.
        r("dopełnienie", {"ComboBox33=1", "ComboBox36=2", "ComboBox35=3", "ComboBox34=4"},
          {"padding: 1px 2px 3px 4px"});
        // Borders.
        r("ramka jednakowa", {"ComboBox17=solid", "ComboBox18=solid", "ComboBox21=solid", "ComboBox23=solid",
                              "ComboBox19=2", "ComboBox20=2", "ComboBox22=2", "ComboBox24=2",
                              "#3=0000FF", "#4=0000FF", "#5=0000FF", "#6=0000FF"},
          {"border: 2px solid #FF0000"});
        r("ramka rgb", {"ComboBox17=solid", "ComboBox18=solid", "ComboBox21=solid", "ComboBox23=solid",
                        "ComboBox19=2", "ComboBox20=2", "ComboBox22=2", "ComboBox24=2",
                        "#3=0000FF", "#4=0000FF", "#5=0000FF", "#6=0000FF", "rgb"},
          {"border: 2px solid rgb(255,0,0)"});
        // Black has the value 0 and must still count as a chosen colour, so the generator cannot
        // use 0 to mean that no colour was set.
        r("ramka sam kolor", {"#3=000000", "#4=000000", "#5=000000", "#6=000000"}, {"border: #000000"});
        // A colour on the left side alone is enough to prevent the common border, and every side
        // is then written out, including the three that agree.
        r("ramka lewa inna", {"ComboBox17=dashed", "ComboBox18=dashed", "ComboBox21=dashed", "ComboBox23=dashed",
                              "ComboBox19=1", "ComboBox20=1", "ComboBox22=1", "ComboBox24=1", "#6=00FF00"},
          {"border-top: 1px dashed", "border-right: 1px dashed", "border-bottom: 1px dashed",
           "border-left: 1px dashed #00FF00"});
        // As with margins, the comparison is of typed text: 3 and 3px give the same output but
        // still keep the sides apart.
        r("ramka 3 i 3px", {"ComboBox17=solid", "ComboBox18=solid", "ComboBox21=solid", "ComboBox23=solid",
                            "ComboBox19=3", "ComboBox20=3", "ComboBox22=3", "ComboBox24=3px"},
          {"border-top: 3px solid", "border-right: 3px solid", "border-bottom: 3px solid",
           "border-left: 3px solid"});
        r("ramka dolna", {"ComboBox21=double"}, {"border-bottom: double"});
        r("ramka prawa gruba", {"ComboBox20=thick"}, {"border-right: thick"});
        r("ramka inherit", {"ComboBox17=inherit", "ComboBox18=inherit", "ComboBox21=inherit",
                            "ComboBox23=inherit", "ComboBox19=2", "ComboBox20=2", "ComboBox22=2",
                            "ComboBox24=2"},
          {"border: 2px inherit"}, false);
        r("ramka styl i kolor", {"ComboBox17=dotted", "#3=FF0000"}, {"border-top: dotted #0000FF"});
        // Corner radii.
        r("promień takie same", {"+CheckBox11", "ComboBox64=10"}, {"border-radius: 10px"});
        // Vertical radii are compared with the horizontal ones after units are added: 10 becomes
        // 10px, equals the typed 10px, and the part after the slash is dropped.
        r("promień pionowe równe", {"+CheckBox11", "ComboBox64=10", "ComboBox63=10", "ComboBox62=10",
                                    "ComboBox61=10", "ComboBox68=10px", "ComboBox67=10px",
                                    "ComboBox66=10px", "ComboBox65=10px"},
          {"border-radius: 10px"});
        // Once one vertical radius is given, the empty corners are filled with 0, so that the 5px
        // applies to the top left corner alone.
        r("promień pionowy jeden", {"+CheckBox11", "ComboBox64=10", "ComboBox68=5"},
          {"border-radius: 10px / 5px 0 0 0"});
        r("promień takie same pusty", {"+CheckBox11"}, {});
        r("promienie dwa", {"ComboBox64=10", "ComboBox63=5", "ComboBox62=10", "ComboBox61=5"},
          {"border-radius: 10px 5px"});
        // Horizontal and vertical lengths are shortened separately, four eights to 8px and four
        // fours to 4px, and then joined by the slash.
        r("promienie osiem", {"ComboBox64=8", "ComboBox63=8", "ComboBox62=8", "ComboBox61=8",
                              "ComboBox68=4", "ComboBox67=4", "ComboBox66=4", "ComboBox65=4"},
          {"border-radius: 8px / 4px"});
        // Empty corners become 0, yet the horizontal lengths keep all four values here. The
        // vertical ones do shorten in the same situation, as the row with empty vertical radii
        // shows with 0 8px.
        r("promienie z pustymi", {"ComboBox64=10", "ComboBox62=10"}, {"border-radius: 10px 0 10px 0"});
        r("promień zero", {"ComboBox64=0"}, {"border-radius: 0"});
        r("promień zero pionowy zero", {"ComboBox64=0", "ComboBox68=0"}, {"border-radius: 0 / 0"});
        // Corners are compared as typed, so 10 and 10px differ. Top right and bottom left agree,
        // but unlike margins this does not lead to a three-value form.
        r("promienie różnie wpisane", {"ComboBox64=10", "ComboBox63=10px", "ComboBox62=10px", "ComboBox61=10px"},
          {"border-radius: 10px 10px 10px 10px"});
        // The corners run clockwise from the top left as 64, 63, 62, 61 and, for the vertical
        // lengths, 68, 67, 66, 65. Opposite vertical corners agree here, 5 with 5 and 8 with 8,
        // hence the two values after the slash.
        r("promienie pionowe dwa", {"ComboBox64=1", "ComboBox63=2", "ComboBox62=3", "ComboBox61=4",
                                    "ComboBox68=5", "ComboBox66=5", "ComboBox67=8", "ComboBox65=8"},
          {"border-radius: 1px 2px 3px 4px / 5px 8px"});
        r("promienie pionowe puste", {"ComboBox64=1", "ComboBox63=2", "ComboBox62=3", "ComboBox61=4",
                                      "ComboBox67=8", "ComboBox65=8"},
          {"border-radius: 1px 2px 3px 4px / 0 8px"});
        r("promień przecinek", {"ComboBox64=2,5em"}, {"border-radius: 2.5em 0 0 0"});
        r("promień ułamek", {"+CheckBox11", "ComboBox64=12,5"}, {"border-radius: 12.5"}, false);
        // The rest.
        r("odstępy", {"ComboBox57=3", "ComboBox58=normal", "ComboBox60=1,5em"},
          {"word-spacing: 3px", "letter-spacing: normal", "text-indent: 1.5em"});
        r("odstęp zero", {"ComboBox57=0"}, {"word-spacing: 0"});
        r("kolor", {"#1=0A80FF"}, {"color: #FF800A"});
        r("kolor rgb", {"#1=0A80FF", "rgb"}, {"color: rgb(255,128,10)"});
        r("znak wypunktowania", {"FileNameEdit7=obrazki/kropka.png"},
          {"list-style-image: url('obrazki/kropka.png')"});
        r("znak z dysku", {"FileNameEdit7=C:/obrazki/kropka.png"},
          {"list-style-image: url('file://C:/obrazki/kropka.png')"});
        r("wyrównanie", {"+RadioButton9"}, {"text-align: justify"});
        r("rozmieszczenie", {"ComboBox37=10", "ComboBox38=5%"}, {"top: 10px", "left: 5%"});
        // The order inside rect is top, right, bottom, left, and ComboBox42 is the left edge, so
        // 20px comes last. Edges left empty become auto.
        r("obcięcie", {"ComboBox41=10", "ComboBox42=20"}, {"clip: rect(10px,auto,auto,20px)"});
        // One filled field is enough for the declaration to be written, even if its value is the
        // auto that empty fields get anyway.
        r("obcięcie auto", {"ComboBox44=auto"}, {"clip: rect(auto,auto,auto,auto)"});
        r("pozycjonowanie", {"ComboBox49=absolute", "ComboBox45=100", "ComboBox46=50%",
                             "ComboBox47=hidden", "ComboBox50=0,5", "ComboBox48=5", "ComboBox10=auto",
                             "ComboBox11=scroll", "ComboBox12=hidden"},
          {"position: absolute", "width: 100px", "height: 50%", "visibility: hidden", "opacity: 0.5",
           "z-index: 5", "overflow: auto", "overflow-x: scroll", "overflow-y: hidden"});
        // The "(CSS 3)" remark belongs to the list entry and has to be cut off before the value is
        // written.
        r("kursor css 3", {"ComboBox51=ns-resize (CSS 3)"}, {"cursor: ns-resize"});
        // The comma here separates cursor values and must survive; the change to a decimal point
        // is for numbers.
        r("kursor wpisany", {"ComboBox51=url(reka.cur), auto"}, {"cursor: url(reka.cur), auto"});
        r("inne", {"ComboBox52=always", "ComboBox53=avoid", "ComboBox54=wyświetlaj", "ComboBox55=none"},
          {"page-break-before: always", "page-break-after: avoid", "empty-cells: show",
           "user-select: none"});
        r("puste komórki wpisane", {"ComboBox54=show"}, {"empty-cells: show"});
        // A checked box or button alone does not mean there is something to insert: this row
        // expects an empty result with wstaw false.
        r("nic", {"+RadioButton5"}, {});
        // The whole chain keeps its order across the blocks.
        r("kolejność", {"ComboBox55=text", "ComboBox64=4", "ComboBox17=solid", "ComboBox29=1",
                        "ComboBox9=top", "#2=FFFFFF", "ComboBox8=bez zmian", "ComboBox3=bold", "#1=000000"},
          {"font-weight: bold", "text-transform: none", "background: #FFFFFF", "vertical-align: top",
           "margin-top: 1px", "border-top: solid", "border-radius: 4px 0 0 0", "color: #000000",
           "user-select: text"});
    }
    void deklaracje()
    {
        QFETCH(QStringList, opis);
        QFETCH(QStringList, oczekiwane);
        QFETCH(bool, poprawny_css);
        const PolaKreatora p = pola(opis);

        const WynikKreatora bloki = uruchom(p, Forma::BezSelektora);
        QVERIFY(!bloki.odmowa);
        // When no declaration results, the bare and inline forms report that nothing is to be
        // inserted, which is not the same as a refusal.
        QCOMPARE(bloki.wstaw, !oczekiwane.isEmpty());
        QStringList linie;
        // In the bare form the last declaration also ends in a semicolon, so that more can be
        // typed after it. The inline form below puts semicolons only between declarations.
        for (const QString &d : oczekiwane)
            linie << d + QLatin1Char(';');
        QCOMPARE(bloki.tekst, linie.join(QStringLiteral("\r\n")));
        // The value -1 means the result asks for no particular caret position; only rules return
        // an offset.
        QCOMPARE(bloki.kursor, qsizetype(-1));

        const WynikKreatora w_wierszu = uruchom(p, Forma::StylBezAtrybutu);
        QCOMPARE(w_wierszu.tekst, oczekiwane.join(QStringLiteral("; ")));
        QCOMPARE(w_wierszu.wstaw, !oczekiwane.isEmpty());

        // css-tree reads them all at once in the next test.
        if (poprawny_css && !oczekiwane.isEmpty()) {
            // Row names contain Polish letters, and currentDataTag returns raw bytes, so they are
            // decoded as UTF-8.
            const QString nazwa = QString::fromUtf8(QTest::currentDataTag());
            // The row name goes in as a CSS comment ahead of its output, so that a place in the
            // joined sheet can be traced back to its row.
            arkusz += QStringLiteral("/* ") + nazwa + QStringLiteral(" */\r\n")
                      + uruchom(p, Forma::ZSelektorem, 1, QStringLiteral("p")).tekst
                      + QStringLiteral("\r\n");
            // Inline declarations are not a style sheet by themselves, so they are wrapped in a
            // rule. Written as x{ without a blank, it is not counted by the "p {" check in
            // css_tree.
            arkusz += QStringLiteral("/* ") + nazwa + QStringLiteral(", w wierszu */\r\nx{")
                      + w_wierszu.tekst + QStringLiteral("}\r\n");
        }
    }
    void css_tree()
    {
        // Guards against a pass on an empty or shortened sheet. The sheet is filled by deklaracje,
        // so this test fails when it is run alone.
        QVERIFY2(arkusz.count(QStringLiteral("p {")) > 70, qPrintable(QString::number(arkusz.count(QStringLiteral("p {")))));
        QCOMPARE(test::bledy_css(arkusz), QString());
    }

    // The rule around the declarations: selector, brace setting, column,
    // indentation and the caret.
    void regula_data()
    {
        QTest::addColumn<QString>("selektor");
        QTest::addColumn<QString>("nawiasy");
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<bool>("deklaracja");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("kursor");
        // The caret goes to the end of the blank indented line: five characters of "div {", two
        // for the line break and two blanks make 9.
        QTest::newRow("pusta reguła, 1") << "div" << "1" << 1 << false << "div {\r\n  \r\n}" << 9;
        // With the setting 0 the brace gets a line of its own, which adds a line break in place of
        // the blank and moves the caret to 10.
        QTest::newRow("pusta reguła, 0") << "div" << "0" << 1 << false << "div\r\n{\r\n  \r\n}" << 10;
        // Column 5 means four blanks before the closing brace and six before the declaration; the
        // first line gets none, as the caret is already there. The caret ends after the semicolon:
        // 4 + 2 + 6 + 15 = 27.
        QTest::newRow("kolumna 5") << "h1" << "1" << 5 << true
                                   << "h1 {\r\n      color: #FF0000;\r\n    }" << 27;
        QTest::newRow("kolumna 5, 0") << "h1" << "0" << 5 << true
                                      << "h1\r\n    {\r\n      color: #FF0000;\r\n    }" << 32;
        // Without a selector the caret goes to 0, in front of the rule, where the selector has yet
        // to be typed.
        QTest::newRow("bez selektora, 1") << "" << "1" << 1 << true << " {\r\n  color: #FF0000;\r\n}" << 0;
        QTest::newRow("bez selektora, 0") << "" << "0" << 3 << true
                                          << "\r\n  {\r\n    color: #FF0000;\r\n  }" << 0;
    }
    void regula()
    {
        QFETCH(QString, selektor);
        QFETCH(QString, nawiasy);
        QFETCH(int, kolumna);
        QFETCH(bool, deklaracja);
        QFETCH(QString, tekst);
        QFETCH(int, kursor);
        const PolaKreatora p = pola(deklaracja ? QStringList{"#1=0000FF"} : QStringList{});
        const WynikKreatora w = uruchom(p, Forma::ZSelektorem, kolumna, selektor, nawiasy);
        // A rule is inserted even without declarations, unlike the bare form.
        QVERIFY(w.wstaw);
        QCOMPARE(w.tekst, tekst);
        QCOMPARE(w.kursor, qsizetype(kursor));
        // A rule without a selector is not valid CSS until one is typed, so css-tree reads only
        // the rows that have one.
        if (!selektor.isEmpty())
            QCOMPARE(test::bledy_css(w.tekst), QString());
    }

    void bez_selektora_w_kolumnie()
    {
        const PolaKreatora p = pola({"ComboBox57=2", "ComboBox58=1"});
        const WynikKreatora w = uruchom(p, Forma::BezSelektora, 5);
        // The first line has no indentation because it starts at the caret; the following ones get
        // kolumna - 1 blanks, here four.
        QCOMPARE(w.tekst, QStringLiteral("word-spacing: 2px;\r\n    letter-spacing: 1px;"));
        QCOMPARE(uruchom(PolaKreatora{}, Forma::BezSelektora, 5).wstaw, false);
    }

    void atrybut()
    {
        const WynikKreatora pusty = uruchom(PolaKreatora{}, Forma::StylZAtrybutem);
        // With the attribute, an empty result is still inserted as style="", whereas the same
        // declarations without the attribute would insert nothing.
        QVERIFY(pusty.wstaw);
        QCOMPARE(pusty.tekst, QStringLiteral("style=\"\""));
        const WynikKreatora w = uruchom(pola({"ComboBox57=2", "ComboBox58=1"}), Forma::StylZAtrybutem);
        QCOMPARE(w.tekst, QStringLiteral("style=\"word-spacing: 2px; letter-spacing: 1px\""));
        const WynikKreatora d = uruchom(pola({"+CheckBox4"}), Forma::StylZAtrybutem);
        QCOMPARE(d.tekst, QStringLiteral("style=\"text-decoration: line-through\""));
        // A double quote typed into a value cannot end the attribute.
        const WynikKreatora c = uruchom(pola({"ComboBox56=\"Times New Roman\", serif"}),
                                        Forma::StylZAtrybutem);
        QCOMPARE(c.tekst, QStringLiteral("style=\"font-family: 'Times New Roman', serif\""));
        // mid(7) removes the seven characters of style=" and chopped(1) the closing quote, which
        // leaves the declarations alone for css-tree.
        QCOMPARE(test::bledy_deklaracji(c.tekst.mid(7).chopped(1)), QString());
    }

    // Long inline attributes: lines of at most 80 bytes, broken only
    // between declarations' words outside strings and parentheses.
    void zawijanie()
    {
        const PolaKreatora p = pola(
            {"ComboBox2=14pt", "ComboBox56='Times New Roman','Zażółć Gęślą Jaźń',Georgia,serif",
             "FileNameEdit6=obrazy/bardzo długa nazwa katalogu/jeszcze dłuższa nazwa obrazka tła.png",
             "#2=00FF00", "ComboBox4=nie powtarzaj", "ComboBox5=center top", "ComboBox29=10",
             "ComboBox30=20", "ComboBox32=30", "ComboBox31=40", "+CheckBox3", "ComboBox51=pointer",
             "ComboBox8=litery na wielkie"});
        const WynikKreatora w = uruchom(p, Forma::StylZAtrybutem);
        const QStringList linie = w.tekst.split(QStringLiteral("\r\n"));
        // Makes sure the sample is long enough to be wrapped, otherwise the checks below would
        // prove nothing.
        QVERIFY(linie.size() > 3);
        const QByteArray utf8 = w.tekst.toUtf8();
        QCOMPARE(QString::fromUtf8(utf8), w.tekst);
        for (qsizetype i = 0; i < linie.size(); ++i) {
            // The limit is in UTF-8 bytes, not characters, so a Polish letter such as ż counts as
            // two.
            const qsizetype bajty = linie[i].toUtf8().size();
            // The last line is allowed one byte more, for the quote that closes the attribute.
            const bool ostatni = i == linie.size() - 1;
            if (bajty > 80 + (ostatni ? 1 : 0))
                // Only a whole token stands alone on an over-long line.
                QVERIFY2(!linie[i].contains(QLatin1Char(' ')) || linie[i].startsWith(QLatin1String("url(")),
                         qPrintable(linie[i]));
        }
        QVERIFY(w.tekst.contains(QLatin1String("'Times New Roman'")));
        QVERIFY(w.tekst.contains(QStringLiteral("'Zażółć Gęślą Jaźń'")));
        // Nothing lost: each line break stands for one blank.
        QCOMPARE(QString(w.tekst).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                 QStringLiteral("style=\"") + uruchom(p, Forma::StylBezAtrybutu).tekst + QLatin1Char('"'));
        // Line breaks must be harmless inside the attribute, so the wrapped text is parsed as it
        // is.
        QCOMPARE(test::bledy_deklaracji(w.tekst.mid(7).chopped(1)), QString());
    }

    void zawin_tekst_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("szerokosc");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("krótki") << "aa bb" << 5 << "aa bb";
        // A line may fill the width exactly: aaaa takes all 4 bytes, and the break replaces the
        // blank instead of following it.
        QTest::newRow("na granicy") << "aaaa bbbb" << 4 << "aaaa\r\nbbbb";
        // A word longer than the width is not cut; it gets a line to itself.
        QTest::newRow("długie słowo zostaje") << "a bbbbbbbb c" << 4 << "a\r\nbbbbbbbb\r\nc";
        QTest::newRow("cudzysłów") << "a 'b c d' e" << 4 << "a\r\n'b c d'\r\ne";
        // url(a b) takes 8 bytes against a width of 6 but stays whole, because the blank inside
        // the parentheses is no place to break.
        QTest::newRow("nawias") << "x url(a b) y" << 6 << "x\r\nurl(a b)\r\ny";
        QTest::newRow("polskie litery") << "ąą ęę" << 4 << "ąą\r\nęę";
        // Only one of the two blanks becomes the break and the other stays at the end of the line,
        // so turning each break back into a blank restores the text.
        QTest::newRow("dwa odstępy") << "ab  cd" << 3 << "ab \r\ncd";
    }
    void zawin_tekst()
    {
        QFETCH(QString, tekst);
        QFETCH(int, szerokosc);
        QFETCH(QString, wynik);
        QCOMPARE(kreator::zawin_tekst(tekst, szerokosc), wynik);
    }

    // The checks: the first refusal wins, with its message, page and control.
    void sprawdzenia_data()
    {
        QTest::addColumn<QStringList>("opis");
        // The number identifies the check that refused, and lower numbers are tested first
        // wherever a row here breaks two rules.
        QTest::addColumn<int>("numer");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("strona");
        QTest::addColumn<QString>("kontrolka");
        const QString m1 = QStringLiteral("Niepoprawny kod koloru.");
        const QString m2 = QStringLiteral("Zmienną \"x\" należy zastąpić liczbą.");
        const QString m3 = QStringLiteral("Zmienne \"x\" i \"y\" należy zastąpić liczbami.");
        auto r = [](const char *n, QStringList o, int nr, QString k, const char *s, const char *c) {
            QTest::newRow(n) << o << nr << k << QString::fromLatin1(s) << QString::fromLatin1(c);
        };
        // ComboBox2 holds a placeholder too, which would be refusal 7, but the colour code is
        // checked earlier.
        r("kolor czcionki pierwszy", {"#1=000000", "Edit6=#12", "ComboBox2=x"}, 1, m1, "TabSheet1", "Edit6");
        // The code has to match the chosen form: an rgb code is refused while hexadecimal is on,
        // and the kod rgb row below tests the reverse.
        r("kolor tła", {"#2=000000", "Edit7=rgb(1,2,3)"}, 2, m1, "TabSheet2", "Edit7");
        r("kolor lewej krawędzi", {"#6=000000", "Edit11=#GGGGGG"}, 6, m1, "TabSheet5", "Edit11");
        r("kod rgb", {"#3=000000", "rgb", "Edit8=#000000"}, 3, m1, "TabSheet5", "Edit8");
        r("rozmiar x%", {"ComboBox2=x%"}, 7, m2, "TabSheet1", "ComboBox2");
        r("pionowe x%", {"ComboBox9=x%"}, 8, m2, "TabSheet3", "ComboBox9");
        r("pozycja tła x y", {"ComboBox5=x y"}, 9, m3, "TabSheet2", "ComboBox5");
        r("pozycja tła x% y%", {"ComboBox5=x% y%"}, 9, m3, "TabSheet2", "ComboBox5");
        r("pionowe x", {"ComboBox9=x"}, 10, m2, "TabSheet3", "ComboBox9");
        // The right side is reported although the bottom one is listed first, so the order of the
        // checks decides and not the order of filling in.
        r("szerokość krawędzi", {"ComboBox22=x", "ComboBox20=x"}, 12, m2, "TabSheet5", "ComboBox20");
        r("szerokość pole", {"ComboBox25=x%", "!szer_pole"}, 15, m2, "TabSheet4", "ComboBox25");
        r("wysokość pole", {"ComboBox26=x", "!wys_pole"}, 16, m2, "TabSheet4", "ComboBox26");
        r("margines lewy", {"ComboBox31=x"}, 19, m2, "TabSheet4", "ComboBox31");
        r("dopełnienie prawe", {"ComboBox36=x%"}, 24, m2, "TabSheet4", "ComboBox36");
        r("rozmieszczenie", {"ComboBox40=x"}, 28, m2, "TabSheet7", "ComboBox40");
        r("obcięcie", {"ComboBox43=x"}, 31, m2, "TabSheet7", "ComboBox43");
        // Both width fields hold an x, but only the flag of the positioning page is set, so
        // ComboBox25 is passed over and ComboBox45 is reported.
        r("szerokość poz", {"ComboBox45=x", "ComboBox25=x", "!szer_poz"}, 33, m2, "TabSheet7", "ComboBox45");
        r("wysokość poz", {"ComboBox46=x%", "!wys_poz"}, 34, m2, "TabSheet7", "ComboBox46");
        r("z-index", {"ComboBox48=x"}, 35, m2, "TabSheet7", "ComboBox48");
        r("litery", {"ComboBox58=x"}, 37, m2, "TabSheet3", "ComboBox58");
        r("wcięcie", {"ComboBox60=x%"}, 39, m2, "TabSheet3", "ComboBox60");
        r("promień", {"ComboBox62=x"}, 41, m2, "TabSheet9", "ComboBox62");
        // All four corners hold the placeholder, and the refusal points to the top left one.
        r("promień wyłączony", {"+CheckBox11", "ComboBox64=x", "ComboBox63=x", "ComboBox62=x",
                                "ComboBox61=x"},
          40, m2, "TabSheet9", "ComboBox64");
        r("pionowy wyłączony", {"+CheckBox16", "ComboBox68=x%", "ComboBox67=x%", "ComboBox66=x%",
                                "ComboBox65=x%"},
          44, m2, "TabSheet9", "ComboBox68");
        // A vertical radius needs the horizontal one of the same corner. The control returned is
        // the empty horizontal field, the one the user has to fill in, not the vertical field that
        // holds the 5.
        r("bez poziomego lewego górnego", {"ComboBox68=5"}, 48,
          QStringLiteral("Nie podano długości promienia poziomego górnego lewego narożnika."),
          "TabSheet9", "ComboBox64");
        // The rule is applied per corner: the 1 in the top left does not make up for the missing
        // horizontal length in the bottom right.
        r("bez poziomego dolnego prawego", {"ComboBox66=5", "ComboBox64=1"}, 50,
          QStringLiteral("Nie podano długości promienia poziomego dolnego prawego narożnika."),
          "TabSheet9", "ComboBox62");
        r("bez poziomego dolnego lewego", {"ComboBox65=5"}, 51,
          QStringLiteral("Nie podano długości promienia poziomego dolnego lewego narożnika."),
          "TabSheet9", "ComboBox61");
    }
    void sprawdzenia()
    {
        QFETCH(QStringList, opis);
        QFETCH(int, numer);
        QFETCH(QString, komunikat);
        QFETCH(QString, strona);
        QFETCH(QString, kontrolka);
        // The rule form is used because it inserts something even without declarations, so the
        // empty text checked at the end can only come from the refusal.
        const WynikKreatora w = uruchom(pola(opis), Forma::ZSelektorem, 1, QStringLiteral("p"));
        QVERIFY(w.odmowa);
        QCOMPARE(w.powod.numer, numer);
        QCOMPARE(w.powod.komunikat, komunikat);
        QCOMPARE(w.powod.strona, strona);
        QCOMPARE(w.powod.kontrolka, kontrolka);
        QVERIFY(w.tekst.isEmpty());
    }

    // What passes: no colour means no code check, a lone "x" in the
    // background position, a mirrored placeholder no flag covers.
    void przepuszczone_data()
    {
        QTest::addColumn<QStringList>("opis");
        // Colour 1 is not set, so the code in Edit6 is neither used nor checked.
        QTest::newRow("kod bez koloru") << QStringList{"Edit6=#zz"};
        QTest::newRow("x w pozycji tła") << QStringList{"ComboBox5=x"};
        QTest::newRow("lustro bez flagi") << QStringList{"ComboBox25=x", "ComboBox45=x", "!szer_pole"};
        // Word spacing differs from text indent here: x% is refused in ComboBox60 but passes in
        // ComboBox57.
        QTest::newRow("x% w odstępie") << QStringList{"ComboBox57=x%"};
        // The helper writes the code into Edit6 in rgb form, which shows that the check accepts
        // what kod_koloru produces.
        QTest::newRow("kod rgb") << QStringList{"#1=112233", "rgb"};
    }
    void przepuszczone()
    {
        QFETCH(QStringList, opis);
        PolaKreatora p = pola(opis);
        // The mirrored copy on "Pole" holds "x" but only the other page changed.
        if (opis.contains(QStringLiteral("!szer_pole")))
            p.ustaw(QStringLiteral("ComboBox25"), QStringLiteral("auto"));
        QVERIFY(!uruchom(p, Forma::BezSelektora).odmowa);
    }

    void adres_obrazka_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("adres");
        QTest::newRow("względny") << "img/a%20b.png" << "img/a%20b.png";
        QTest::newRow("dysk") << "D:\\x.png" << "file://D:%5Cx.png";
        QTest::newRow("schemat") << "file:///tmp/x.png" << "file:///tmp/x.png";
        QTest::newRow("http") << "http://a.pl/x.png" << "http://a.pl/x.png";
        QTest::newRow("apostrof") << "l'x.png" << "l%27x.png";
        // A raw line break is not allowed in a CSS string, so it is escaped as %0A.
        QTest::newRow("sterujący") << QStringLiteral("a\nb.png") << "a%0Ab.png";
    }
    void adres_obrazka()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, adres);
        QCOMPARE(kreator::adres_obrazka(nazwa), adres);
    }

    // Long, blank-only and quote-laden texts everywhere: a result, no crash,
    // and an attribute that ends where it should.
    void zle_dane()
    {
        PolaKreatora p;
        const QString dlugi(5000, QLatin1Char('w'));
        // The three kinds of text alternate by number: 3 gets the long word, 4 two blanks, 5 the
        // text with an unclosed quote and parenthesis. None is a placeholder, so no check may
        // refuse. ComboBox65 is filled while its horizontal partner 61 holds just blanks, which
        // must count as given.
        for (int i = 2; i <= 68; ++i)
            p.ustaw(QStringLiteral("ComboBox%1").arg(i), i % 3 == 0 ? dlugi : i % 3 == 1 ? QStringLiteral("  ") : QStringLiteral("a\"b'c(d"));
        p.ustaw(QStringLiteral("FileNameEdit6"), QStringLiteral("\"'"));
        for (Forma f : {Forma::ZSelektorem, Forma::BezSelektora, Forma::StylBezAtrybutu, Forma::StylZAtrybutem}) {
            // The form is set directly rather than through uruchom, so column, selector and brace
            // setting keep the defaults of PolaKreatora.
            p.forma = f;
            const WynikKreatora w = generuj(p);
            QVERIFY(!w.odmowa);
            QVERIFY(w.wstaw);
            if (f == Forma::StylZAtrybutem) {
                QVERIFY(w.tekst.startsWith(QLatin1String("style=\"")));
                QVERIFY(w.tekst.endsWith(QLatin1Char('"')));
                // Exactly two double quotes may remain, the ones around the attribute value; those
                // typed into the fields must have been replaced or escaped.
                QCOMPARE(w.tekst.count(QLatin1Char('"')), 2);
            }
        }
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestGenerator)
#include "test_generator.moc"
