// What the insertion commands generate, checked by the real tidy in
// HTML 4.01, XHTML 1.0 and HTML 5 pages and by xmllint against the XHTML
// DTDs. Each command runs in the editor inside a page at a place where its
// element may stand; the empty values it leaves for the user are then
// filled in as a user would.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Sprawdzanie.h"

#include "html/Unit59.h"
#include "html/Wstawianie.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <dialogi.h>
#include <komunikat.h>

namespace {

using namespace test; // the standards and their pages

// Decides which standards a row is run in, and for RAMKI also the kind of page. WSZYSTKIE gives
// three runs, TYLKO_HTML5 one, BEZ_HTML5 two. RAMKI gives the same two as BEZ_HTML5, but sprawdz()
// then asks strona() for a frameset page.
enum Zakres { WSZYSTKIE, TYLKO_HTML5, BEZ_HTML5, RAMKI };

// One command with the surroundings it needs to give a valid page. In the three markup fields
// "{/}" marks the end of an empty element: sprawdz() turns it into " /" for XHTML and into nothing
// otherwise, so one row serves all standards.
struct Przypadek {
    // The name given to okno->uruchom(); it also forms the first part of the test row's name.
    const char *obsluga;
    Zakres zakres;
    const char *miejsce;  // the body around the command: "|" caret, "[...]" selection
    const char *tresc;    // typed at the caret afterwards, "" for nothing
    const char *srodek;   // put in the block's empty lines, "" for nothing
};

// The test rows refer to these entries by index. A row must place its caret where the result is
// allowed, and the rest of the body must already be complete. For MenuItem736Click, for example,
// the page holds an input with the id "c1", and "c1" is typed at the caret the command leaves, so
// the reference has a target. For MenuItem265Click, "Dane" is typed at the caret and the input
// goes into the empty lines of the block.
const Przypadek przypadki[] = {
    // special characters
    {"MenuItem43Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem74Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem187Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem73Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem351Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem352Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem244Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem243Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem451Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem452Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem246Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem249Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem733Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem250Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem251Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem248Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem247Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem242Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem75Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem76Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem77Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem78Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem79Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem80Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem81Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem85Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem349Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem350Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem353Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem354Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem355Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    {"MenuItem356Click", WSZYSTKIE, "<p>a|b</p>", "", ""},
    // alignment
    {"MenuItem95Click", WSZYSTKIE, "|", "t", ""},
    {"MenuItem104Click", WSZYSTKIE, "[t]", "", ""},
    {"MenuItem583Click", WSZYSTKIE, "|", "t", ""},
    {"MenuItem585Click", WSZYSTKIE, "[<p>t</p>]", "", ""},
    {"MenuItem450Click", WSZYSTKIE, "<p style=\"color: red|\">t</p>", "", ""},
    {"SpeedButton37Click", WSZYSTKIE, "<p style=\"|\">t</p>", "", ""},
    {"MenuItem83Click", WSZYSTKIE, "<p><img src=\"a.png\" alt=\"a\" style=\"|\"{/}></p>", "", ""},
    // colours, time
    {"MenuItem790Click", WSZYSTKIE, "<p style=\"color: |\">t</p>", "", ""},
    {"MenuItem514Click", TYLKO_HTML5, "<p>[jutro]</p>", "", ""},
    // image map, comments, CDATA
    {"MenuItem523Click", WSZYSTKIE, "<p>|</p>", "", ""},
    {"MenuItem44Click", WSZYSTKIE, "<p>a[b]c</p>", "", ""},
    {"MenuItem264Click", WSZYSTKIE, "<script type=\"text/javascript\">|</script>", "", ""},
    // form controls
    {"MenuItem538Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem512Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem219Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem540Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem541Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem284Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem539Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem511Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem542Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem220Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem221Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem222Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem504Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem505Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem506Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem507Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem510Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem509Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem265Click", WSZYSTKIE, "<form action=\"x\">|</form>", "Dane",
     "<input type=\"text\" name=\"n\"{/}>"},
    {"MenuItem736Click", WSZYSTKIE, "<form action=\"x\"><div><input type=\"text\" id=\"c1\" name=\"c\"{/}>|</div></form>",
     "c1", ""},
    {"MenuItem223Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem228Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", "<option>t</option>"},
    {"MenuItem261Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", "<option>t</option>"},
    {"MenuItem231Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", "<option>t</option>"},
    {"MenuItem517Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", "<option value=\"t\">"},
    {"MenuItem292Click", WSZYSTKIE, "<form action=\"x\"><div><select name=\"s\">|</select></div></form>", "",
     "<option>t</option>"},
    {"MenuItem588Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem591Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem229Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem230Click", WSZYSTKIE, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem502Click", TYLKO_HTML5, "<form action=\"x\"><div>|</div></form>", "", ""},
    {"MenuItem227Click", WSZYSTKIE, "<form action=\"x\"><div><select name=\"s\">|</select></div></form>", "", ""},
    // form attributes
    {"MenuItem537Click", TYLKO_HTML5, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem536Click", TYLKO_HTML5, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem234Click", WSZYSTKIE, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "5", ""},
    {"MenuItem1036Click", WSZYSTKIE, "<form action=\"x\"><div><select name=\"s\"><option|>t</option></select></div></form>",
     "", ""},
    {"MenuItem1037Click", WSZYSTKIE, "<form action=\"x\"><div><input type=\"checkbox\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem282Click", TYLKO_HTML5, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem289Click", WSZYSTKIE, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem587Click", WSZYSTKIE, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem676Click", TYLKO_HTML5, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem233Click", TYLKO_HTML5, "<form action=\"x\"><div><input type=\"text\" name=\"a\"|{/}></div></form>", "", ""},
    {"MenuItem494Click", TYLKO_HTML5, "<form action=\"x\"|><div>t</div></form>", "", ""},
    // frames
    {"MenuItem50Click", RAMKI, "<frameset cols=\"50%,50%\">|<frame src=\"b.html\"{/}></frameset>", "", ""},
    {"MenuItem278Click", RAMKI, "<frameset cols=\"50%,50%\">|<frame src=\"b.html\"{/}></frameset>", "", ""},
    {"MenuItem195Click", RAMKI, "<frameset cols=\"100%\">|</frameset>", "", "<body><p>t</p></body>"},
    {"MenuItem189Click", RAMKI, "<frameset cols=\"100%\"><frame src=\"b.html\"{/}>|</frameset>", "<body><p>t</p></body>", ""},
    {"MenuItem188Click", RAMKI, "|", "<frame src=\"a.html\"{/}>", ""},
    {"MenuItem192Click", RAMKI, "<frameset|><frame src=\"a.html\"{/}></frameset>", "100%", ""},
    {"MenuItem193Click", RAMKI, "<frameset|><frame src=\"a.html\"{/}></frameset>", "100%", ""},
    {"MenuItem279Click", RAMKI, "<frameset cols=\"100%\"><frame src=\"a.html\"|{/}></frameset>", "", ""},
    {"MenuItem194Click", WSZYSTKIE, "<div>|</div>", "", ""},
    // table parts, borders, list items
    {"MenuItem160Click", WSZYSTKIE, "<table summary=\"t\">|<tbody><tr><td>t</td></tr></tbody></table>", "<tr><td>t</td></tr>", ""},
    {"MenuItem161Click", WSZYSTKIE, "<table summary=\"t\">|</table>", "<tr><td>t</td></tr>", ""},
    {"MenuItem162Click", WSZYSTKIE, "<table summary=\"t\">|<tbody><tr><td>t</td></tr></tbody></table>", "<tr><td>t</td></tr>", ""},
    {"MenuItem155Click", WSZYSTKIE, "<table summary=\"t\">|<tr><td>t</td></tr></table>", "t", ""},
    {"MenuItem157Click", WSZYSTKIE, "<table summary=\"t\"><tr>|</tr></table>", "t", ""},
    {"MenuItem149Click", WSZYSTKIE, "<table summary=\"t\">|</table>", "<td>t</td>", ""},
    {"MenuItem150Click", WSZYSTKIE, "<table summary=\"t\"><tr>[t]</tr></table>", "", ""},
    {"MenuItem16Click", WSZYSTKIE, "<ul>|</ul>", "t", ""},
    {"MenuItem237Click", WSZYSTKIE, "<dl>|<dd>t</dd></dl>", "t", ""},
    {"MenuItem238Click", WSZYSTKIE, "<dl><dt>t</dt>|</dl>", "t", ""},
    {"MenuItem159Click", WSZYSTKIE, "<table summary=\"t\"><tr><td|>t</td></tr></table>", "1", ""},
    {"MenuItem206Click", BEZ_HTML5, "<table summary=\"t\"|><tr><td>t</td></tr></table>", "", ""},
    {"MenuItem211Click", BEZ_HTML5, "<table summary=\"t\"|><tr><td>t</td></tr></table>", "", ""},
    {"MenuItem169Click", WSZYSTKIE, "<table summary=\"t\">|<tr><td>t</td></tr></table>", "1", ""},
    {"MenuItem170Click", WSZYSTKIE, "<table summary=\"t\">|<tr><td>t</td></tr></table>", "1", ""},
    // headings, sections, other elements
    {"MenuItem62Click", WSZYSTKIE, "|", "t", ""},
    {"MenuItem184Click", WSZYSTKIE, "[<p>t</p>]", "", ""},
    {"MenuItem500Click", TYLKO_HTML5, "[<p>t</p>]", "", ""},
    {"MenuItem801Click", TYLKO_HTML5, "[<p>t</p>]", "", ""},
    {"MenuItem530Click", TYLKO_HTML5, "[<p>t</p>]", "", ""},
    {"MenuItem555Click", TYLKO_HTML5, "[<h1>t</h1>]", "", ""},
    {"MenuItem737Click", TYLKO_HTML5, "|", "t", ""},
    {"MenuItem524Click", TYLKO_HTML5, "<p>|</p>", "1", ""},
    {"MenuItem515Click", TYLKO_HTML5, "<video src=\"a.webm\">|</video>", "a.vtt", ""},
    {"MenuItem544Click", TYLKO_HTML5, "<video>|</video>", "a.webm", ""},
    {"MenuItem534Click", TYLKO_HTML5, "|", "<img src=\"a.png\" alt=\"a\"{/}>", ""},
    {"MenuItem499Click", TYLKO_HTML5, "<div>|</div>", "c", ""},
    {"MenuItem526Click", TYLKO_HTML5, "<p>[75]</p>", "", ""},
    {"MenuItem48Click", WSZYSTKIE, "<div>a</div>|", "", ""},
    {"MenuItem492Click", WSZYSTKIE, "<div>|</div>", "b", ""},
    {"MenuItem675Click", WSZYSTKIE, "<p>|</p>", "", ""},
};

// A value for an attribute the command left empty, as a user would write it.
QString wartosc(const QString &atrybut, int &numer)
{
    // Values are chosen by attribute name alone, so each must suit every element it may appear on.
    // Some have to agree with others: "min", "low", "optimum", "high" and "max" are 1, 2, 5, 8 and
    // 9, in rising order, "for" and "href" point at the id "c1" used in the table of cases, and
    // "usemap" matches the map name set in wypelnij().
    static const QHash<QString, QString> stale = {
        {"width", "3"}, {"height", "3"}, {"size", "3"}, {"maxlength", "3"}, {"min", "1"}, {"max", "9"},
        {"step", "1"}, {"rows", "3"}, {"cols", "3"}, {"span", "1"}, {"low", "2"}, {"high", "8"},
        {"optimum", "5"}, {"value", "1"}, {"src", "a.png"}, {"href", "#c1"}, {"usemap", "#m"},
        {"shape", "rect"}, {"coords", "0,0,1,1"}, {"align", "left"}, {"valign", "top"},
        {"style", "color: red"}, {"pattern", "[a-z]+"}, {"datetime", "2026-03-05"}, {"kind", "subtitles"},
        {"srclang", "pl"}, {"type", "video/webm"}, {"for", "c1"}, {"label", "t"}};
    // Identifiers must not repeat within a page, so they are numbered and not taken from the
    // table: the first is v1, the next v2. The caller owns the counter, which keeps the numbering
    // going across one page.
    if (atrybut == QLatin1String("id") || atrybut == QLatin1String("name"))
        return QStringLiteral("v%1").arg(++numer);
    // An attribute missing from the table, such as "alt" or "title", gets "t". A new command whose
    // attribute needs a number or a keyword must have an entry above.
    return stale.value(atrybut, QStringLiteral("t"));
}

// Works in a fixed order: empty attributes, then map names, then empty elements, then blank lines.
// Attributes come first because the map step looks for the numbered names they produce. The
// content for blank lines comes last, so it goes in exactly as the case gives it and is not filled
// in itself.
QString wypelnij(QString t, const QString &srodek)
{
    // Starts again for each page, so the same input gives the same document.
    int numer = 0;
    // Matches only a lower-case name followed by two quotes with nothing between them, so
    // attributes that already have a value stay as they are.
    static const QRegularExpression puste(QStringLiteral("([a-z-]+)=\"\""));
    QString wynik;
    qsizetype od = 0;
    // The result is built in a second string while t stays unchanged, which keeps the match
    // offsets valid. For a="" b="" the loop copies the text from od up to each match, writes the
    // name with its new value and moves od past the match.
    for (auto it = puste.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        wynik += t.mid(od, m.capturedStart() - od) + m.captured(1) + QStringLiteral("=\"")
                 + wartosc(m.captured(1), numer) + QLatin1Char('"');
        od = m.capturedEnd();
    }
    // Copies what follows the last match; when nothing matched, od is still 0 and this is the
    // whole text.
    wynik += t.mid(od);
    // A map's name is what usemap points at.
    wynik.replace(QRegularExpression(QStringLiteral("<map (name|id)=\"v\\d+\"")), QStringLiteral("<map \\1=\"m\""));
    // The empty elements get their text, the empty lines of blocks their content.
    static const QRegularExpression pusty_element(
        QStringLiteral("<(label|legend|option|button|output|time|dialog|figcaption|caption|textarea|li|dt|dd|"
                       "h[1-6]|td|th|p|div|span|progress|meter)( [^>]*)?></\\1>"));
    // The back reference demands that the closing tag directly follows its own opening tag, and
    // the second group keeps the attributes: <option value="1"></option> becomes <option
    // value="1">t</option>. An element that holds even a space is left alone.
    wynik.replace(pusty_element, QStringLiteral("<\\1\\2>t</\\1>"));
    // Looks for two line ends with nothing but spaces between them and puts the content there on a
    // line of its own. Every such gap in the page is filled, not only the one inside the block.
    // The pattern expects the CR LF line ends of the editor's text.
    if (!srodek.isEmpty())
        wynik.replace(QRegularExpression(QStringLiteral("\r\n *\r\n")), QStringLiteral("\r\n") + srodek + QStringLiteral("\r\n"));
    return wynik;
}

} // namespace

// Each test row ends in sprawdz(), which sets the page up in the shared editor, runs one command,
// completes the result and hands it to the checkers. The dialog and file handlers installed in
// initTestCase() answer for the user, so the commands run unattended.
class TestStandardy : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    TForm1 *okno = nullptr;
    TSynEdit *e = nullptr;
    // The handlers that were active before; both are put back in cleanupTestCase(), because the
    // new file handler captures this object.
    platform::ObslugaDialogu stara;
    platform::ObslugaWyboruPliku stary_wybor;

    // The page after the command, filled in, with the checkers' reports.
    void sprawdz(Standard s, bool ramki, const QString &miejsce, const QString &obsluga, const QString &tresc,
                 const QString &srodek)
    {
        // Indexed by the standard, so the order must follow the enumeration: HTML4, XHTML, HTML5.
        // The same holds for the names in polecenia_data().
        static const char *jezyki[] = {"HTML 4", "XHTML", "HTML 5"};
        // The document type is set before the page is loaded and the command run, so that the
        // command works for the standard the page is written in.
        ustaw_rodzaj(*okno, QString::fromLatin1(jezyki[s]));
        const QString zamkniecie = s == XHTML ? QStringLiteral(" /") : QString();
        // HTML 5 has no table summary; the older standards ask for one.
        auto z_zamknieciem = [&](QString t) {
            // The leading space goes with the attribute, so a table tag with the caret inside it
            // becomes "<table|>" and stays well formed. The lambda works on its own copy, so the
            // strings of the case are untouched.
            if (s == HTML5)
                t.remove(QStringLiteral(" summary=\"t\""));
            return t.replace(QLatin1String("{/}"), zamkniecie);
        };
        // The marks are put into the fragment before strona() wraps it, so the caret or selection
        // ends up at the right place inside the complete page.
        ustaw_stan(e, strona(s, ramki, z_zamknieciem(miejsce)));
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, nullptr));
        // A warning is acceptable, any other message fails the row with its text. Emptiness is
        // tested first, so ostatni() is asked only when there is a message; it is the last one
        // that counts.
        QVERIFY2(rej.teksty().isEmpty() || rej.ostatni().flagi & platform::MB_ICONWARNING,
                 qPrintable(rej.teksty().join(QLatin1Char('\n'))));
        // Typed right after the command, while the caret is still where the command left it; that
        // position is therefore part of what is tested. If the command leaves a selection, the
        // text replaces it.
        if (!tresc.isEmpty())
            e->setSelText(z_zamknieciem(tresc));
        // The whole page is filled in, not only the inserted part, so empty attributes and
        // elements in the surroundings get values too.
        const QString dokument = wypelnij(e->Text(), z_zamknieciem(srodek));
        // The flag selects the additional XHTML check. An empty report means that the page passed;
        // otherwise the failure prints the report together with the complete document it speaks
        // of.
        const QString uwagi = test::sprawdz_strone(dokument, s == XHTML);
        QVERIFY2(uwagi.isEmpty(), qPrintable(uwagi + QLatin1Char('\n') + dokument));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        // Written before the window is created, so the question about non-standard elements is off
        // from the start and does not interrupt a row.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        // The folder has to exist, because QImage::save() does not create one. The space in the
        // file name is deliberate test data: it has to come out of the commands in a form the
        // checkers accept in an address.
        QDir().mkpath(katalog.filePath(QStringLiteral("www/img")));
        QImage(12, 4, QImage::Format_RGB32).save(katalog.filePath(QStringLiteral("www/img/logo a.png")));
        // Only TForm59 is confirmed. Its button is clicked first so that the form's own handler
        // runs before the result is returned; any other dialog counts as cancelled.
        stara = platform::ustaw_obsluge_dialogow([](QDialog *d) {
            auto *f = qobject_cast<TForm59 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            f->Button1->click();
            return int(QDialog::Accepted);
        });
        // Every request for a file, whatever it asks for, gets the one picture made above.
        stary_wybor = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &) {
            platform::WyborPliku w;
            w.ok = true;
            w.pliki << katalog.filePath(QStringLiteral("www/img/logo a.png"));
            return w;
        });
        okno = new TForm1;
        // Gives the page a place on disk beside the img folder, so the picture can be reached by a
        // path relative to the page.
        okno->biezacy_plik = katalog.filePath(QStringLiteral("www/index.html"));
        e = okno->aktywny_edytor();
    }

    void cleanupTestCase()
    {
        // As the window may still use the handlers, it is destroyed before they are exchanged.
        delete okno;
        platform::ustaw_obsluge_dialogow(stara);
        platform::ustaw_obsluge_wyboru_pliku(stary_wybor);
    }

    void polecenia_data()
    {
        QTest::addColumn<int>("indeks");
        QTest::addColumn<int>("standard");
        static const char *nazwy[] = {"HTML 4.01", "XHTML 1.0", "HTML 5"};
        // Each case becomes one row per standard it applies to, named for example "MenuItem43Click
        // HTML 4.01", so a single failing combination can be run alone.
        for (int i = 0; i < int(std::size(przypadki)); ++i) {
            const Przypadek &p = przypadki[i];
            for (int s : {HTML4, XHTML, HTML5}) {
                // A TYLKO_HTML5 case skips the first two standards, BEZ_HTML5 and RAMKI skip the
                // last, and WSZYSTKIE meets neither condition and skips nothing.
                if ((p.zakres == TYLKO_HTML5 && s != HTML5)
                    || ((p.zakres == BEZ_HTML5 || p.zakres == RAMKI) && s == HTML5))
                    continue;
                // The row stores only the index and the standard as plain numbers; polecenia()
                // looks the case up again.
                QTest::addRow("%s %s", p.obsluga, nazwy[s]) << i << s;
            }
        }
    }
    void polecenia()
    {
        QFETCH(int, indeks);
        QFETCH(int, standard);
        const Przypadek &p = przypadki[indeks];
        // Only RAMKI asks for the frameset page. The markup is decoded as UTF-8, so a case may
        // hold characters outside ASCII.
        sprawdz(Standard(standard), p.zakres == RAMKI, QString::fromUtf8(p.miejsce),
                QString::fromLatin1(p.obsluga), QString::fromUtf8(p.tresc), QString::fromUtf8(p.srodek));
    }

    // Pictures and links to a real file, and a table of contents of
    // anchors whose names come from elsewhere.
    void pliki_i_spis_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("miejsce");
        // The caret of the last row stands behind the paragraph, since a list is not allowed
        // inside one. The HTML 4 names decode to k&2 and x"><b, the second in single quotes
        // because it holds a double one; links to them must be escaped again or the page breaks.
        // The other standards get plain ids, one in each kind of quotes.
        for (int s : {HTML4, XHTML, HTML5}) {
            QTest::addRow("obrazek %d", s) << s << "MenuItem522Click" << "<p>|</p>";
            QTest::addRow("odsyłacz %d", s) << s << "MenuItem296Click" << "<p>|</p>";
            // Names may hold anything where the standard lets them.
            QTest::addRow("spis treści %d", s) << s << "MenuItem462Click"
                << (s == HTML4 ? "<p><a id=\"Start\">a</a> <a name=\"k&amp;2\">b</a> <a name='x\"&gt;&lt;b'>c</a></p>\n|"
                               : "<p><a id=\"Start\">a</a> <a id='kontakt'>b</a></p>\n|");
        }
    }
    void pliki_i_spis()
    {
        QFETCH(int, standard);
        QFETCH(QString, obsluga);
        QFETCH(QString, miejsce);
        // Nothing is typed and no block content is given, but wypelnij() still runs, so an empty
        // attribute such as alt="" gets a value before the check.
        sprawdz(Standard(standard), false, miejsce, obsluga, QString(), QString());
    }
};

MARLUNE_TEST_MAIN(TestStandardy)
#include "test_standardy.moc"
