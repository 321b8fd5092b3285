// The code tree's builders without a window: the HTML scan against
// Python's html.parser (run as a real checker) on real-shaped pages and on
// seeded random markup, the XML scan against a plain, slow transcription of
// it (delete the front at every tag, search the whole rest), the nesting,
// the icons, the style-sheet groups (a minified sheet against css-tree) and
// the bounds.
#include "ProgramTestow.h"

#include "side_panel/BudowaDrzewa.h"

#include "css/Znaczniki.h"
#include "SerwerTestowy.h"
#include "SprawdzanieCss.h"
#include "StronyTestowe.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <climits>
#include <random>

using namespace drzewo_kodu;

using namespace strony_testowe;

namespace {

// ---- the plain transcription ------------------------------------------------

const QList<QByteArray> puste_nazwy = {"param", "area", "input", "meta", "base", "link", "br", "hr",
                                      "col", "img", "embed", "frame", "wbr", "spacer", "nextid",
                                      "basefont", "bgsound", "isindex", "plaintext", "keygen",
                                      "source", "track", "command"};

// Works on bytes: the parts of a UTF-8 character lie above the A-Z range and pass unchanged.
QByteArray male(QByteArray t)
{
    for (char &c : t)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return t;
}

QByteArray przytnij(const QByteArray &t)
{
    // Cuts every byte up to 32 at both ends, control characters and NUL included. The cast matters
    // where char is signed: without it the bytes of "ą" would be negative and be cut as well.
    qsizetype a = 0, b = t.size();
    while (a < b && static_cast<unsigned char>(t[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(t[b - 1]) <= 32)
        --b;
    return t.mid(a, b - a);
}

// The editor's lines joined with CR LF.
QByteArray polaczone_wiersze(QByteArray t)
{
    // The order matters. CR LF is reduced to LF first, or the next replacement would turn it into
    // two line ends; "a\r\nb\rc" ends up as three lines joined with CR LF.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    t.replace("\n", "\r\n");
    return t;
}

// Counts the CR LF pairs that lie wholly before the position. Overwriting each found CR makes the
// next search move on; a pair cut in two by the position does not count.
int numer_linii_pozycji(const QByteArray &t, qsizetype pozycja)
{
    QByteArray kopia = t.left(pozycja);
    int n = 0;
    for (;;) {
        const qsizetype i = kopia.indexOf("\r\n");
        if (i < 0)
            return n;
        kopia[i] = '$';
        ++n;
    }
}

// Overwrites each section with "x" but keeps its CR and LF, so offsets and line numbers behind it
// stay true. Without a closing mark the section reaches the end of the text. The overwritten
// opening mark can no longer be found, which ends the loop.
void zaslon_doslownie(QByteArray &w, const char *otwarcie, const char *zamkniecie)
{
    for (;;) {
        const qsizetype i = w.indexOf(otwarcie);
        if (i < 0)
            return;
        // The search starts at the opening mark itself, so "<!-->" counts as opened and closed at
        // once.
        const qsizetype j = w.indexOf(zamkniecie, i);
        const qsizetype koniec = j < 0 ? w.size() : j + qsizetype(qstrlen(zamkniecie));
        for (qsizetype k = i; k < koniec; ++k)
            if (w[k] != '\r' && w[k] != '\n')
                w[k] = 'x';
    }
}

// Result of the plain XML scan. A closing entry stands in `wpisy` but has no slot in `wiersze`, so
// the two lists differ in length and cannot share an index.
struct Doslownie {
    QList<QByteArray> wpisy; // with their "~1" / "~2"
    QList<int> wiersze;      // slot k - 1: the line of the k-th opening entry
    bool blad = false;
};

// Working state of the scan: `w` is the text still to be read, shortened from the front, and
// `zuzyte` the number of line ends already cut off.
struct Skan {
    Doslownie d;
    QByteArray w;
    int zuzyte = 0;
    bool dodaj(const QByteArray &wpis)
    {
        // The entry that would exceed MAKS_WPISOW is not stored and turns the whole result into an
        // error, the bound the real scans are held to in granica_wpisow.
        if (d.wpisy.size() >= MAKS_WPISOW) {
            d.blad = true;
            return false;
        }
        d.wpisy << wpis;
        return true;
    }
    // A line in the whole document is the lines already removed plus those before `p` in what is
    // left. It has to be called before the front is cut.
    void zapisz_wiersz(qsizetype p) { d.wiersze << zuzyte + numer_linii_pozycji(w, p); }
};

Doslownie xml_doslownie(const QByteArray &tekst)
{
    Skan s;
    s.w = polaczone_wiersze(tekst);
    // Comments go first, so a CDATA mark inside a comment is already blanked when CDATA sections
    // are looked for.
    zaslon_doslownie(s.w, "<!--", "-->");
    zaslon_doslownie(s.w, "<![CDATA[", "]]>");
    zaslon_doslownie(s.w, "<?xml", "?>");
    QByteArray &w = s.w;
    while (w.contains('<')) {
        const qsizetype p = w.indexOf('<') + 1;
        // Position after the first ">" in the rest, or 0 when there is none. It is not required to
        // lie behind the "<".
        const qsizetype g = w.indexOf('>') + 1;
        // For "<a>" p is 1 and g is 3, which gives "a". For "<>", for a missing ">" and for a ">"
        // that comes before the "<" the text stays empty, and the scan ends below with an error.
        QByteArray t = g > p + 1 ? w.mid(p, g - 1 - p) : QByteArray();
        if (t.endsWith('/')) {
            t.chop(1);
            // Only self-closed entries lose their line ends and outer blanks; the other two kinds
            // keep the text as written.
            t = przytnij(t).replace("\r\n", "");
            if (!s.dodaj(t + "~1"))
                return s.d;
            s.zapisz_wiersz(p);
        } else if (t.isEmpty()) {
            s.d.blad = true;
            return s.d;
        } else if (t.startsWith('/')) {
            if (!s.dodaj("/" + t.mid(1) + "~2"))
                return s.d;
        } else {
            if (!s.dodaj(t + "~2"))
                return s.d;
            s.zapisz_wiersz(p);
        }
        // The front is cut just behind the "<", so the tag's own ">" stays in the text. Marked as
        // "#", it cannot be taken for the end of the next tag.
        w[g - 1] = '#';
        // Only line ends before the tag are added here. Those inside the tag are still in `w` and
        // get counted with the next round.
        s.zuzyte += numer_linii_pozycji(w, p);
        w.remove(0, p);
    }
    return s.d;
}

// The nesting as the stack makes it, the kind read from "~1" in the text:
// the parent's number of each node, by entry.
QList<int> zagniezdzenie_doslownie(const QList<QByteArray> &wpisy, bool html, bool *przerwane)
{
    QList<int> rodzice;
    // stos[k] holds the node last opened on level k, and that node is the parent of whatever comes
    // on level k + 1. Level 0 stays -1.
    QList<int> stos(2, -1); // level k at index k
    int glebokosc = 1;
    bool byl_html = false;
    *przerwane = false;
    for (const QByteArray &wpis : wpisy) {
        // The html element by its name: the entry's text up to a blank or "~".
        qsizetype k = 0;
        while (k < wpis.size() && wpis[k] != ' ' && wpis[k] != '~')
            ++k;
        // The comparison is by case, so a second "<HTML>" does not stop the nesting while a second
        // "<html>" does. Nodes made before the stop are kept.
        if (html && wpis.left(k) == "html") {
            if (byl_html) {
                *przerwane = true;
                break;
            }
            byl_html = true;
        }
        // The first entry becomes the root on level 1 whatever its kind, even a closing or a void
        // one.
        if (rodzice.isEmpty()) {
            rodzice << -1;
            stos[1] = 0;
            continue;
        }
        // A closing entry is "/", a name and "~2" ("</a/>" in XML gives the
        // void entry "/a~1").
        if (wpis.startsWith('/') && wpis.endsWith("~2")) {
            // A closing entry goes up one level without comparing names, and never above the
            // root's level, so later entries still hang under the root.
            if (glebokosc >= 2)
                --glebokosc;
            continue;
        }
        ++glebokosc;
        // For div, p, /p, span: p is on level 2 under node 0, "/p" returns to level 1, and span
        // gets level 2 and parent 0 again.
        rodzice << stos[glebokosc - 1];
        if (stos.size() <= glebokosc)
            stos.resize(glebokosc + 1);
        stos[glebokosc] = int(rodzice.size()) - 1;
        // A void entry leaves its level at once, so the next entry becomes its sibling and not its
        // child.
        if (wpis.contains("~1") && glebokosc > 1)
            --glebokosc;
    }
    return rodzice;
}

// ---- the builder's side ---------------------------------------------------------

QList<QByteArray> z_markerami(const Wpisy &w)
{
    QList<QByteArray> l;
    // Opening and closing entries both get "~2", as in xml_doslownie; they are told apart by the
    // leading "/" in the text.
    for (const Wpis &x : w.lista)
        l << w.tekst(x).toByteArray() + (x.rodzaj == RodzajWpisu::Pusty ? "~1" : "~2");
    return l;
}

QList<int> wiersze_otwarc(const Wpisy &w)
{
    // Closing entries are left out to match Doslownie::wiersze, which has no slot for them.
    QList<int> l;
    for (const Wpis &x : w.lista)
        if (x.rodzaj != RodzajWpisu::Zamykajacy)
            l << x.wiersz;
    return l;
}

// Random malformed markup from pieces the scans react to.
QByteArray losowy_tekst(std::mt19937 &los, bool xml)
{
    // Half-tags, lone quotes and single marks stand beside whole tags, so that joining pieces at
    // random gives unclosed sections and tags running into each other. Changing the table's length
    // or order changes the document behind each seed.
    static const char *const kawalki[] = {
        "<", ">", "/>", "/", " ", "  ", "\r", "\n", "\r\n", "\t", "x", "P", "=", "\"", "~1", "ą",
        "<!--", "-->", "<![CDATA[", "]]>", "<?xml", "?>", "<p>", "</p>", "<P>", "</p >", "<br>",
        "<br/>", "<BR />", "<img src=\"a.png\" />", "<img", "<a href=\"x\">", "</a>", "<div>",
        "</div>", "<div class=\"k\"\r\n>", "<html>", "<html lang=\"pl\">", "</html>", "<body>",
        "<input type=\"tel\">", "<li>", "<span", "<hr/>", "<table>", "</", "<>", "<a/>", "<b>",
        "</b>", "<?php echo 1; ?>", "<![CDATA[ <p> ]]>", "<!-- <br> -->", "<link rel=x>",
    };
    // The document length is drawn first and may be 0, so the empty text is among the cases.
    const int ile = std::uniform_int_distribution<int>(0, 60)(los);
    std::uniform_int_distribution<int> ktory(0, int(std::size(kawalki)) - 1);
    QByteArray t;
    for (int i = 0; i < ile; ++i) {
        const int k = ktory(los);
        // Piece 0 is replaced by a NUL byte about once in ten draws. It has its own append because
        // a C string ends at its NUL and would add nothing.
        if (k == 0 && std::uniform_int_distribution<int>(0, 9)(los) == 0)
            t.append('\0');
        else
            t.append(kawalki[k]);
    }
    if (xml && std::uniform_int_distribution<int>(0, 3)(los) == 0)
        t.prepend("<?xml version=\"1.0\"?>\r\n");
    return t;
}

// Random markup from whole pieces that a tokenizer reads one way: text
// with ">", "=>" and "->", tags with a ">" inside quoted values or a line
// break after the name, comments, scripts and styles that hold tags, custom
// and foreign elements.
QByteArray losowa_strona(std::mt19937 &los)
{
    // The scan must agree with a real tokenizer here, so unlike losowy_tekst this table leaves out
    // pieces such as a bare "<img" or a lone quote.
    static const char *const kawalki[] = {
        "<p>", "</p>", "<P class=\"a\">", "<div\n class=\"x\">", "<div\r\n\tid=a>", "</div>", "<br>",
        "<br/>", "<BR />", "<img src=\"a>b.png\" alt='c>d'>", "<a href=x>", "</a>", "<a\nhref=\"y\">",
        "<span>", "</span >", "<my-widget data-f=\"(a) => a > 1\">", "</my-widget>",
        "<svg viewBox=\"0 0 1 1\"><path d=\"M0 0\"/></svg>", "=>", "->", " > ", "a < b", "<3", "< p>",
        "<code>></code>", "x", "ą", "\n", "\r\n", " ", "<!-- <p> -->", "<!---->", "<!DOCTYPE html>",
        "<?php $a->b(); ?>", "<![CDATA[ <p> ]]>", "<script>if (a < b && c > d) s = \"<div>\";</script>",
        "<style>p > a { color: red }</style>", "<SCRIPT type=\"x\">\n<p></SCRIPT>", "<html>",
        "<html lang=\"pl\">", "</html>", "<input type=\"tel\" value=\">\">", "<li>", "<table>", "</",
        "<>", "</>", "<hr/>", "<b>", "</b>", "<a/>", "<h2 id=\"x\"\n>", "</ p>",
    };
    const int ile = std::uniform_int_distribution<int>(0, 60)(los);
    std::uniform_int_distribution<int> ktory(0, int(std::size(kawalki)) - 1);
    QByteArray t;
    for (int i = 0; i < ile; ++i)
        t.append(kawalki[ktory(los)]);
    return t;
}

using Znaczniki = QList<QPair<QByteArray, int>>;

// Empty with `blad` set when no Python can be run.
QList<Znaczniki> znaczniki_parsera(const QList<QByteArray> &strony, QString *blad)
{
    // Runs the script once for all pages. An empty result together with `blad` lets the tests skip
    // where Python is missing, so agreement with the parser is then simply not checked.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        *blad = QStringLiteral("no python3");
        return {};
    }
    QJsonArray wejscie;
    for (const QByteArray &s : strony)
        wejscie.append(QString::fromUtf8(s));
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(SKRYPT_PARSERA)});
    if (!p.waitForStarted()) {
        *blad = p.errorString();
        return {};
    }
    p.write(QJsonDocument(wejscie).toJson(QJsonDocument::Compact));
    // The script reads its input to the end before it starts, so without closing the channel both
    // processes would wait for each other.
    p.closeWriteChannel();
    if (!marlune::testy::czekaj_na_koniec(p)) {
        *blad = QStringLiteral("python3 did not end");
        return {};
    }
    const QJsonArray wyjscie = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // One list per page is required, because callers pair pages and lists by index.
    if (p.exitCode() != 0 || wyjscie.size() != strony.size()) {
        *blad = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QList<Znaczniki> l;
    for (const QJsonValue &dokument : wyjscie) {
        Znaczniki z;
        // Each item is a pair of the tag name and its 0-based line, as the script writes it.
        for (const QJsonValue &x : dokument.toArray())
            z.append({x.toArray().at(0).toString().toUtf8(), x.toArray().at(1).toInt()});
        l << z;
    }
    return l;
}

// The same from the scan: the name of each opening entry in lower case.
Znaczniki znaczniki_skanu(const Wpisy &w)
{
    Znaczniki z;
    for (const Wpis &x : w.lista) {
        // html.parser reports end tags to another handler, so the script's list has start tags
        // alone and the closing entries are dropped here too.
        if (x.rodzaj == RodzajWpisu::Zamykajacy)
            continue;
        // The name ends where the tokenizer ends it.
        QByteArray nazwa = w.tekst(x).toByteArray();
        qsizetype k = 0;
        // Entry texts still hold the attributes. Both "div\tclass=..." and "div class=..." give
        // "div", and a slash ends the name as well.
        while (k < nazwa.size() && !QByteArrayView(" \t\n\r\f/").contains(nazwa[k]))
            ++k;
        nazwa.truncate(k);
        z.append({male(nazwa), x.wiersz});
    }
    return z;
}

// One line of text such as "p:0 br:1 ", so a failed comparison prints both lists in full and not
// just a differing size.
QByteArray opis_znacznikow(const Znaczniki &z)
{
    QByteArray t;
    for (const auto &[nazwa, wiersz] : z)
        t += nazwa + ":" + QByteArray::number(wiersz) + " ";
    return t;
}

} // namespace

// Qt Test runs the private slots, and a slot named with `_data` supplies the rows for the slot of
// the same name. The static helpers above them turn a tree into flat lists that QCOMPARE can show.
class TestBudowaDrzewa : public QObject {
    Q_OBJECT

    // Node captions with their depth: "  " per level.
    static QStringList obraz(const Drzewo &d)
    {
        QStringList l;
        for (size_t i = 0; i < d.wezly.size(); ++i) {
            int glebokosc = 0;
            // The depth is found by climbing to the root, whose `rodzic` is negative; a grandchild
            // climbs twice and is indented by four blanks.
            for (int r = d.wezly[i].rodzic; r >= 0; r = d.wezly[size_t(r)].rodzic)
                ++glebokosc;
            l << QString(glebokosc * 2, QLatin1Char(' ')) + d.podpis(int(i));
        }
        return l;
    }
    static QList<int> ikony_wezlow(const Drzewo &d)
    {
        QList<int> l;
        for (const Wezel &w : d.wezly)
            l << w.ikona;
        return l;
    }
    static QList<int> wiersze_wezlow(const Drzewo &d)
    {
        QList<int> l;
        for (const Wezel &w : d.wezly)
            l << w.wiersz;
        return l;
    }
    // A builder's whole result: its state, the picture, each node's line
    // and icon.
    static void sprawdz(const Drzewo &d, Drzewo::Stan stan, const QStringList &drzewo,
                        const QList<int> &wiersze, const QList<int> &ikony)
    {
        // The state comes first: QCOMPARE leaves this helper at the first mismatch, so a failed
        // build is reported as such and not as a missing node.
        QCOMPARE(d.stan, stan);
        QCOMPARE(obraz(d), drzewo);
        QCOMPARE(wiersze_wezlow(d), wiersze);
        QCOMPARE(ikony_wezlow(d), ikony);
    }

    static void sprawdz_css(const QByteArray &tekst, const QStringList &drzewo, const QList<int> &wiersze)
    {
        // Groups stand at the top, their selectors one level down.
        QList<int> ikony;
        // The expected icon is derived from the indentation, so a CSS row needs no icon column.
        for (const QString &w : drzewo)
            ikony << (w.startsWith(QLatin1Char(' ')) ? IKONA_SELEKTORA : IKONA_GRUPY);
        sprawdz(drzewo_css(tekst), Drzewo::Gotowe, drzewo, wiersze, ikony);
    }

private slots:
    void tabele_nazw()
    {
        // The transcription's void names are the editor's.
        QList<QByteArray> puste;
        for (const char *z : marlune::znaczniki_puste())
            puste << QByteArray(z);
        // Both lists are sorted because order does not matter here, while a missing, extra or
        // doubled name still makes them differ.
        std::sort(puste.begin(), puste.end());
        QList<QByteArray> moje = puste_nazwy;
        std::sort(moje.begin(), moje.end());
        QCOMPARE(puste, moje);
    }

    // Every start tag Python's html.parser finds, in order and on its
    // line, on real-shaped pages.
    void html_jak_parser_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::newRow("package documentation") << QByteArray(STRONA_PAKIETU);
        QTest::newRow("change log") << QByteArray(DZIENNIK_ZMIAN);
        QTest::newRow("API reference") << QByteArray(STRONA_API);
        QByteArray dwa_wiersze = STRONA_PAKIETU;
        // The raw page has plain LF line ends, so this replacement gives clean CR LF pairs; the
        // line numbers have to come out the same as in the LF row.
        dwa_wiersze.replace("\n", "\r\n");
        QTest::newRow("package documentation, CR LF") << dwa_wiersze;
    }
    void html_jak_parser()
    {
        QFETCH(QByteArray, tekst);
        QString blad;
        const QList<Znaczniki> wzor = znaczniki_parsera({tekst}, &blad);
        if (wzor.isEmpty())
            QSKIP(qPrintable("Python's html.parser cannot be run: " + blad));
        // INT_MAX lifts the caption bound that the default call in dlugie_podpisy is subject to,
        // so long tags are not cut.
        const Znaczniki moje = znaczniki_skanu(wpisy_html(tekst, INT_MAX));
        QCOMPARE(opis_znacznikow(moje), opis_znacznikow(wzor.front()));
        // Each of them a node of the tree, on its line.
        const Drzewo d = drzewo_html(tekst);
        QCOMPARE(d.stan, Drzewo::Gotowe);
        // Closing tags make no nodes on these pages, so node i and start tag i of the parser
        // belong together and their lines can be compared by index.
        QCOMPARE(int(d.wezly.size()), int(wzor.front().size()));
        for (size_t i = 0; i < d.wezly.size(); ++i)
            QCOMPARE(d.wezly[i].wiersz, wzor.front()[qsizetype(i)].second);
    }

    // The same on seeded random markup, all documents in one run of Python;
    // and the nesting as the stack makes it from the entries.
    void html_losowo_jak_parser()
    {
        QList<QByteArray> strony;
        for (unsigned ziarno = 1; ziarno <= 3000; ++ziarno) {
            std::mt19937 los(ziarno);
            strony << losowa_strona(los);
        }
        QString blad;
        const QList<Znaczniki> wzor = znaczniki_parsera(strony, &blad);
        if (wzor.isEmpty())
            QSKIP(qPrintable("Python's html.parser cannot be run: " + blad));
        for (qsizetype k = 0; k < strony.size(); ++k) {
            // Seeds start at 1 and the list at 0, hence k + 1. Percent encoding makes control
            // characters and line ends visible, so a failing document can be copied from the log.
            const QByteArray opis = "seed " + QByteArray::number(k + 1) + ": " + strony[k].toPercentEncoding();
            const Wpisy w = wpisy_html(strony[k], INT_MAX);
            QVERIFY2(opis_znacznikow(znaczniki_skanu(w)) == opis_znacznikow(wzor[k]),
                     (opis + "\n  scan:   " + opis_znacznikow(znaczniki_skanu(w)) + "\n  python: "
                      + opis_znacznikow(wzor[k])).constData());
            // The transcription looks for "~1" anywhere in an entry, so a text that holds "~"
            // could be taken for a void one; such documents are compared by tags alone.
            if (std::any_of(w.lista.begin(), w.lista.end(), [&](const Wpis &x) { return w.tekst(x).contains('~'); }))
                continue;
            bool przerwane = false;
            const QList<int> rodzice = zagniezdzenie_doslownie(z_markerami(w), true, &przerwane);
            // The builder gets its own copy because `w` is const. With `true` the rule of the
            // second html element applies, and the last check demands the same verdict from both
            // sides.
            const Drzewo drzewo = drzewo_z_wpisow(Wpisy(w), true);
            QList<int> moi;
            for (const Wezel &x : drzewo.wezly)
                moi << x.rodzic;
            QVERIFY2(moi == rodzice, opis.constData());
            QVERIFY2((drzewo.stan == Drzewo::Przerwane) == przerwane, opis.constData());
        }
    }

    // Malformed markup of any kind: the HTML scan stays within its text
    // (the sanitizers watch the offsets) and every entry's line is the line
    // of a "<" that begins its text.
    void html_zle_sformowany()
    {
        for (unsigned ziarno = 1; ziarno <= 4000; ++ziarno) {
            std::mt19937 los(ziarno);
            // The line ends are made uniform first, so that splitting at LF below numbers the
            // lines as the scan does.
            const QByteArray t = polaczone_wiersze(losowy_tekst(los, false));
            const Wpisy w = wpisy_html(t, INT_MAX);
            QVERIFY(!w.blad);
            const QList<QByteArray> wiersze = t.split('\n');
            for (const Wpis &x : w.lista) {
                // Checked before the line is used as an index, so a wrong number fails the test
                // and does not read outside the list.
                QVERIFY(x.wiersz >= 0 && x.wiersz < wiersze.size());
                // A closing entry's text begins with the slash, so two characters are taken: "/p"
                // is looked for as "</p", and "p" as "<p".
                const QByteArray poczatek = "<" + w.tekst(x).first(x.rodzaj == RodzajWpisu::Zamykajacy ? 2 : 1).toByteArray();
                QVERIFY2(wiersze[x.wiersz].contains(poczatek), ("seed " + QByteArray::number(ziarno)).constData());
            }
        }
    }

    // The XML scan gives the transcription's entries and lines on random
    // malformed markup (the sanitizers watch the offsets).
    void xml_jak_przepis()
    {
        for (unsigned ziarno = 1; ziarno <= 4000; ++ziarno) {
            // Every third seed is used, which makes 1333 documents out of the range.
            if (ziarno % 3 != 0)
                continue;
            std::mt19937 los(ziarno);
            // The raw text goes to both sides with its mixed line ends; xml_doslownie joins them
            // itself, and equal entries show that the scan treats them the same way.
            const QByteArray t = losowy_tekst(los, true);
            const Doslownie d = xml_doslownie(t);
            const Wpisy w = wpisy_xml(t, INT_MAX);
            const QByteArray opis = "seed " + QByteArray::number(ziarno) + ": " + t.toPercentEncoding();
            QVERIFY2(w.blad == d.blad, opis.constData());
            // After an error the two sides may have gathered different numbers of entries, so only
            // the verdict is compared.
            if (d.blad)
                continue;
            QVERIFY2(z_markerami(w) == d.wpisy, opis.constData());
            QVERIFY2(wiersze_otwarc(w) == d.wiersze, opis.constData());

            // The nesting too, wherever no tag text holds "~" (which the
            // transcription would take for the kind).
            if (std::any_of(d.wpisy.begin(), d.wpisy.end(),
                            [](const QByteArray &x) { return x.chopped(2).contains('~'); }))
                continue;
            bool przerwane = false;
            const QList<int> rodzice = zagniezdzenie_doslownie(d.wpisy, false, &przerwane);
            // `false` turns off the html rule, so an XML document may hold several html elements,
            // and the last check requires that the build is not broken off.
            const Drzewo drzewo = drzewo_z_wpisow(Wpisy(w), false);
            QList<int> moi;
            for (const Wezel &x : drzewo.wezly)
                moi << x.rodzic;
            QVERIFY2(moi == rodzice, opis.constData());
            QVERIFY2(!przerwane && drzewo.stan != Drzewo::Przerwane, opis.constData());
        }
    }

    void html_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QStringList>("drzewo");
        QTest::addColumn<QList<int>>("ikony");
        QTest::addColumn<QList<int>>("wiersze");
        // Argument order is name, text, captions, icons, lines. It follows the columns above, so
        // the last two lists, both plain numbers, must not be swapped.
        auto d = [](const char *n, const QByteArray &t, const QStringList &w, const QList<int> &i,
                    const QList<int> &l) { QTest::newRow(n) << t << w << i << l; };
        // Any element written self-closed closes itself.
        d("self-closing", "<p>\n<br/>\n<p/>\n</p>", {"p", "  br", "  p"}, {60, 125, 60}, {0, 1, 2});
        // The blank and the slash before ">" are not part of the caption, but the blanks between
        // attributes are.
        d("void with attributes and blank slash", "<img src=\"a.png\" alt=\"b\" />",
          {"img src=\"a.png\" alt=\"b\""}, {51}, {0});
        d("tags in comments and CDATA", "<!-- <p>\n</p> -->\n<div>\n<![CDATA[\n<br>]]><hr>\n</div>",
          {"div", "  hr"}, {113, 63}, {2, 4});
        d("unclosed comment hides the rest", "<div>\n<!-- <p>\n<span>", {"div"}, {113}, {0});
        // "</p >" still closes p, which makes span a sibling; were it ignored, span would be one
        // level deeper.
        d("closing tag with a blank", "<div><p></p ><span></span></div>",
          {"div", "  p", "  span"}, {113, 60, 156}, {0, 0, 0});
        // The caption is one line: the lone LF after div turns into a blank, while the CR LF
        // before two blanks adds none. The node's line is that of its "<", not of its attributes.
        d("attributes on the next line", "<div\nclass=\"a\">\n<p>\n<a\r\n  href=\"x\">",
          {"div class=\"a\"", "  p", "    a  href=\"x\""}, {113, 60, 50}, {0, 2, 3});
        d("tab after the name", "<div\tclass=\"a\"><br\t/>", {"div\tclass=\"a\"", "  br"}, {113, 125}, {0, 0});
        // Names are compared by case where the second html element is concerned, so this one nests
        // like any other and the build goes on, unlike in drugi_html_przerywa.
        d("capitals keep their case", "<HTML>\n<BODY>\n<HTML>\n<P>", {"HTML", "  BODY", "    HTML", "      P"},
          {125, 215, 125, 60}, {0, 1, 2, 3});
        // No end tag is implied: a second p goes inside the first.
        d("two p nest", "<p>a<p>b", {"p", "  p"}, {60, 60}, {0, 0});
        // A void element in first place is the root, and everything after it hangs below it.
        d("void root", "<br>\n<p>\n</p>\n<div>", {"br", "  p", "  div"}, {125, 60, 113}, {0, 1, 3});
        // Each node keeps its own line, the closing root too.
        d("closing root", "\n</div>\n<p>\n<span>", {"/div", "  p", "    span"}, {125, 60, 156},
          {1, 2, 3});
        // The icon depends on the attributes: the mail link, the named anchor and the plain link
        // all differ. The abbr row shows that the name is compared whole, not by its first letter.
        d("links", "<a href=\"mailto:x@y.pl\">\n</a><a name=\"k\"></a><abbr></abbr><a href =\"x\"></a>",
          {"a href=\"mailto:x@y.pl\"", "  a name=\"k\"", "  abbr", "  a href =\"x\""},
          {102, 86, 125, 50}, {0, 1, 1, 1});
        // The type is found without regard to case, with blanks around "=" and without quotes. An
        // input with no type gets the same icon as type "text".
        d("input types",
          "<form><input type=\"datetime-local\"><input type=\"text\"><INPUT TYPE= \"Tel\">"
          "<input type =range><input>",
          {"form", "  input type=\"datetime-local\"", "  input type=\"text\"", "  INPUT TYPE= \"Tel\"",
           "  input type =range", "  input"},
          {56, 58, 107, 143, 148, 107}, {0, 0, 0, 0, 0, 0});
        // A "~1" in an attribute is text, not the kind.
        d("tilde in an attribute", "<div title=\"~1~2\"><p></p></div>", {"div title=\"~1~2\"", "  p"},
          {113, 60}, {0, 0});
        d("headings and lists", "<h2>\r<ul>\r\r<li>\r<ol><li class=\"a\"></li></ol></ul></h2>",
          {"h2", "  ul", "    li", "      ol", "        li class=\"a\""}, {66, 121, 216, 54, 216},
          {0, 1, 3, 4, 4});
        // menuitem is not void here, so "</menu>" closes only menuitem's level. That puts q
        // directly under menu, and nav inside the unclosed q.
        d("menuitem after menu", "<menu><menuitem label=\"x\"></menu><q><nav>",
          {"menu", "  menuitem label=\"x\"", "  q", "    nav"}, {113, 216, 31, 113}, {0, 0, 0, 0});
        // A "<" begins a tag only before a letter, or before a slash and a letter. A digit, a
        // blank, ">" and the empty declarations in this text make no node.
        d("no tag", "tekst > a < b <3 < p> <> </> <!> <?x?>", {}, {}, {});
        d("greater-than in the text", "a > b <p>c => d -> e</p>\n<code>></code><span>", {"p", "  code", "  span"},
          {60, 125, 156}, {0, 1, 1});
        // A ">" inside either kind of quotes does not end the tag, and the type behind it is still
        // read for the icon.
        d("greater-than in a value", "<img alt=\"a > b\" src='c>d'><input value=\">\" type=\"tel\">",
          {"img alt=\"a > b\" src='c>d'", "  input value=\">\" type=\"tel\""}, {51, 143}, {0, 0});
        // A style's text ends at its closing tag, whatever CSS string is open.
        d("style with a continued string", "<style>a::after{content:\"\\\n<b>\"}</style>\n<p>\n<style>q{content:\"\\\r\n</style><i>",
          {"style", "  p", "    style", "    i"}, {38, 60, 38, 125}, {0, 2, 3, 4});
        // The "<p>" in the script is text. The script ends at "</script >" despite the blank, and
        // "</style>" ends a STYLE element in spite of the case.
        d("script and style hold text", "<script>if (a<b) x = \"<p>\";\n</script >\n<style>a > b { }</style><STYLE></style>",
          {"script", "  style", "  STYLE"}, {97, 38, 38}, {0, 2, 2});
        d("unknown elements open and close", "<my-list>\n<my-item/><x-y a=1>t</x-y></my-list><b>",
          {"my-list", "  my-item", "  x-y a=1", "  b"}, {125, 125, 125, 125}, {0, 1, 1, 1});
        d("void closing tag closes nothing", "<div></br><p>", {"div", "  p"}, {113, 60}, {0, 0});
        d("empty comment and declarations", "<!---->\n<!--><p>\n<!DOCTYPE html><?php $a->b ?><b>",
          {"p", "  b"}, {60, 125}, {1, 2});
        // The quote is never closed, so the ">" belongs to the value, the tag has no end and is
        // left out.
        d("tag cut by the end of the text", "<p><span title=\"a>", {"p"}, {60}, {0});
        // "html-view" must not count as a second html element; a test by prefix would break the
        // build off here.
        d("custom html element", "<html><html-view></html-view><b>", {"html", "  html-view", "  b"},
          {125, 125, 125}, {0, 0, 0});
    }
    void html()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QStringList, drzewo);
        QFETCH(QList<int>, ikony);
        QFETCH(QList<int>, wiersze);
        sprawdz(drzewo_html(tekst), Drzewo::Gotowe, drzewo, wiersze, ikony);
    }

    void drugi_html_przerywa()
    {
        // Nodes read before the second html element remain in the tree, and body, which follows
        // it, is missing.
        sprawdz(drzewo_html("<html>\n<head></head>\n<html lang=\"pl\">\n<body>"), Drzewo::Przerwane,
                {"html", "  head"}, {0, 1}, {BEZ_IKONY, BEZ_IKONY});
    }

    void xml_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QStringList>("drzewo");
        QTest::addColumn<QList<int>>("wiersze");
        QTest::newRow("declaration and self-closed child")
            << QByteArray("<?xml version=\"1.0\"?>\n<a>\n  <b/>\n</a>") << QStringList({"a", "  b"})
            << QList<int>({1, 2});
        // The doctype counts as an open element that nothing closes, so it is the root. After
        // "</b></a>" the level is back at 1, and c becomes a sibling of a.
        QTest::newRow("doctype keeps everything inside")
            << QByteArray("<!DOCTYPE a>\n<a x=\"1\"><b></b></a><c/>")
            << QStringList({"!DOCTYPE a", "  a x=\"1\"", "    b", "  c"}) << QList<int>({0, 1, 1, 1});
        // The caption keeps the break as CR LF although the input had LF, because the scan reads
        // the lines as the editor joins them.
        QTest::newRow("line breaks kept in a tag") << QByteArray("<a\nb=\"1\">")
                                                   << QStringList({"a\r\nb=\"1\""}) << QList<int>({0});
    }
    void xml()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QStringList, drzewo);
        QFETCH(QList<int>, wiersze);
        sprawdz(drzewo_xml(tekst), Drzewo::Gotowe, drzewo, wiersze,
                QList<int>(drzewo.size(), IKONA_ZNACZNIKA));
    }

    void xml_bledy_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::newRow("empty tag") << QByteArray("<a><></a>");
        QTest::newRow("no greater-than") << QByteArray("<a");
        // The first ">" after the "a" tag is the one in the text, before the next "<", so the next
        // tag has no usable end.
        QTest::newRow("text greater-than ahead") << QByteArray("<a>b > c<d>");
    }
    void xml_bledy()
    {
        QFETCH(QByteArray, tekst);
        QCOMPARE(drzewo_xml(tekst).stan, Drzewo::Blad);
    }

    void css_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QStringList>("drzewo");
        QTest::addColumn<QList<int>>("wiersze");
        const QList<int> bez;
        // Groups come in the order rules, elements, classes, identifiers, and an empty group is
        // left out. A group has line -1. The nested ".x" is listed flat beside ".a", and the
        // declaration before it is not taken for a selector.
        QTest::newRow("brace on its own line, a nested rule")
            << QByteArray("h1\n{\n  color: red;\n  .x { }\n}\n.a { color: red; }\n#b { }")
            << QStringList({"Elementy", "  h1", "Klasy", "  .x", "  .a", "Identyfikatory", "  #b"})
            << QList<int>({-1, 0, -1, 3, 5, -1, 6});
        QTest::newRow("one-line rules") << QByteArray(".a { }\n.b { }\r\n@import url(x.css);")
                                        << QStringList({"Reguły", "  @import url(x.css);", "Klasy", "  .a", "  .b"})
                                        << QList<int>({-1, 2, -1, 0, 1});
        QTest::newRow("rules of a media block")
            << QByteArray("@media print {\n  .a { }\n  p { }\n}\n.c { }")
            << QStringList({"Reguły", "  @media print", "Elementy", "  p", "Klasy", "  .a", "  .c"})
            << QList<int>({-1, 0, -1, 2, -1, 1, 4});
        QTest::newRow("comments")
            << QByteArray("p { } /* .x\n.y { }\n/* .z\n.w { }\n*/\n.v { }\n} \n*/ q")
            << QStringList({"Elementy", "  p", "Klasy", "  .v"}) << QList<int>({-1, 0, -1, 5});
        QTest::newRow("one line led by a comment")
            << QByteArray("/* v1 */a{color:red}.b{x:y}@media (max-width:1px){#c{d:e}.f{g:h}}i{j:k}@charset \"a;b\";")
            << QStringList({"Reguły", "  @media (max-width:1px)", "  @charset \"a;b\";", "Elementy", "  a", "  i",
                            "Klasy", "  .b", "  .f", "Identyfikatory", "  #c"})
            << QList<int>({-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0});
        QTest::newRow("comment inside a selector, braces in strings")
            << QByteArray("ul /* x */ li, a[title=\"{\"] { content: \"}\" }\n/* a */ .k { }\n  /* b\n */ #m\n{ }")
            << QStringList({"Elementy", "  ul li, a[title=\"{\"]", "Klasy", "  .k", "Identyfikatory", "  #m"})
            << QList<int>({-1, 0, -1, 1, -1, 3});
        // A selector broken over lines gives a node per line, each in the group of its own first
        // character, so "h1," and ".b" part ways. The steps inside the keyframes make no nodes.
        QTest::newRow("selector over lines, keyframes")
            << QByteArray("h1,\n.b\n{ }\n@keyframes k {\n  from { top: 0 }\n  50% { top: 1px }\n}\n.z { }")
            << QStringList({"Reguły", "  @keyframes k", "Elementy", "  h1,", "Klasy", "  .b", "  .z"})
            << QList<int>({-1, 3, -1, 0, -1, 1, 7});
        QTest::newRow("unclosed comment, selector without a block")
            << QByteArray(".a { }\np\n/* .b { }") << QStringList({"Klasy", "  .a"}) << QList<int>({-1, 0});
        // The first character decides the group; what is not "@", "." or "#" goes to the elements,
        // a pseudo-class or an attribute selector included.
        QTest::newRow("grouped, pseudo, attribute, universal")
            << QByteArray("h1, h2 { }\n:root { }\n[data-a|=\"x\"] { }\n* { }")
            << QStringList({"Elementy", "  h1, h2", "  :root", "  [data-a|=\"x\"]", "  *"})
            << QList<int>({-1, 0, 1, 2, 3});
        QTest::newRow("no selector") << QByteArray("/* nic */\n\n}") << QStringList() << bez;
    }
    // Strings as CSS reads them: a "\\" before a line end continues one,
    // a line end without it ends one (the text goes on from there).
    void css_napisy_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QStringList>("drzewo");
        QTest::addColumn<QList<int>>("wiersze");
        for (const auto &[nazwa, koniec] : {std::pair{"LF", QByteArray("\n")}, std::pair{"CR LF", QByteArray("\r\n")},
                                            std::pair{"CR", QByteArray("\r")}})
            QTest::newRow(qPrintable(QStringLiteral("escaped %1 in a selector").arg(QLatin1String(nazwa))))
                << ".a[title=\"x\\" + koniec + "y\"]{}" + koniec + ".b{}"
                << QStringList({"Klasy", "  .a[title=\"xy\"]", "  .b"}) << QList<int>({-1, 0, 2});
        // An escaped form feed continues the string like a line end, but it does not start a new
        // line, so ".b" stays on 0.
        QTest::newRow("escaped form feed") << QByteArray(".a[title=\"x\\\fy\"]{}.b{}")
                                           << QStringList({"Klasy", "  .a[title=\"xy\"]", "  .b"})
                                           << QList<int>({-1, 0, 0});
        QTest::newRow("continued value, rules after it")
            << QByteArray(".a{content:\"x\\\ny\\\r\n\"}.b{}\n#c{}")
            << QStringList({"Klasy", "  .a", "  .b", "Identyfikatory", "  #c"}) << QList<int>({-1, 0, 2, -1, 3});
        QTest::newRow("continued at-rule") << QByteArray("@import \"a\\\nb.css\";\n.k{}")
                                           << QStringList({"Reguły", "  @import \"ab.css\";", "Klasy", "  .k"})
                                           << QList<int>({-1, 0, -1, 2});
        // The escaped quote does not end the string, so the "{" after it opens no block. Here the
        // backslash stays in the caption.
        QTest::newRow("escaped quote") << QByteArray(".a[title=\"x\\\"{\"]{}\n.b{content:'\\'}'}")
                                       << QStringList({"Klasy", "  .a[title=\"x\\\"{\"]", "  .b"})
                                       << QList<int>({-1, 0, 1});
        QTest::newRow("bad string ended by a line end")
            << QByteArray(".a{content:\"x\n}\n.b{}") << QStringList({"Klasy", "  .a", "  .b"})
            << QList<int>({-1, 0, 2});
        QTest::newRow("bad string ended by a form feed")
            << QByteArray(".a{content:\"x\f}.b{}") << QStringList({"Klasy", "  .a", "  .b"})
            << QList<int>({-1, 0, 0});
        QTest::newRow("backslash at the end in a string")
            << QByteArray(".a{}\n.b{content:\"x\\") << QStringList({"Klasy", "  .a", "  .b"}) << QList<int>({-1, 0, 1});
        QTest::newRow("backslash at the end") << QByteArray(".a{}\\") << QStringList({"Klasy", "  .a"})
                                              << QList<int>({-1, 0});
    }
    void css_napisy()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QStringList, drzewo);
        QFETCH(QList<int>, wiersze);
        sprawdz_css(tekst, drzewo, wiersze);
    }

    // A minified documentation sheet whose images are strings continued
    // over lines: every rule css-tree finds is a node, on its line.
    void css_jak_css_tree()
    {
        QFile plik(test::dane_testu(QStringLiteral("arkusz_dokumentacji.css")));
        QVERIFY2(plik.open(QIODevice::ReadOnly), qPrintable(plik.fileName()));
        const QByteArray tekst = plik.readAll();
        const QStringList reguly = test::reguly_css(QString::fromUtf8(tekst));
        // A floor on the number of rules, so that a checker that fails and returns little cannot
        // pass as agreement; the message shows the start of what it did return.
        QVERIFY2(reguly.size() > 500, qPrintable(reguly.join(QLatin1Char('\n')).left(500)));
        QStringList drzewo;
        QList<int> wiersze;
        for (const auto &[grupa, pierwsze] : {std::pair{"Reguły", "@"}, std::pair{"Elementy", ""},
                                             std::pair{"Klasy", "."}, std::pair{"Identyfikatory", "#"}}) {
            QStringList wezly;
            QList<int> linie;
            for (const QString &r : reguly) {
                // Rules arrive as "line|selector". The first bar is the separator, since a
                // selector such as [lang|="en"] has a bar of its own.
                const qsizetype kreska = r.indexOf(QLatin1Char('|'));
                const QString selektor = r.mid(kreska + 1);
                const QChar c = selektor.front();
                const bool inna = c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char('#');
                if (*pierwsze ? c == QLatin1Char(*pierwsze) : !inna) {
                    wezly << QStringLiteral("  ") + selektor;
                    linie << r.left(kreska).toInt();
                }
            }
            if (wezly.isEmpty())
                continue;
            drzewo << QString::fromUtf8(grupa) << wezly;
            // The group's own entry comes before its selectors in both lists, which keeps captions
            // and lines in step.
            wiersze << BEZ_WIERSZA << linie;
        }
        const Drzewo d = drzewo_css(tekst);
        QCOMPARE(d.stan, Drzewo::Gotowe);
        QCOMPARE(int(d.wezly.size()), int(drzewo.size()));
        QCOMPARE(obraz(d), drzewo);
        QCOMPARE(wiersze_wezlow(d), wiersze);
    }

    void css()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QStringList, drzewo);
        QFETCH(QList<int>, wiersze);
        sprawdz_css(tekst, drzewo, wiersze);
    }

    // A document of exactly the bound builds; one entry more fails.
    void granica_wpisow_data()
    {
        QTest::addColumn<QString>("budowa");
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QByteArray>("ponad");
        QTest::addColumn<int>("wezlow");
        QTest::addColumn<int>("ostatni_wiersz");
        QByteArray pary, reguly;
        // Each pair makes two entries, one node and one line end. MAKS_WPISOW / 2 pairs therefore
        // fill the bound exactly and leave the last node on line MAKS_WPISOW / 2 - 1.
        for (int i = 0; i < MAKS_WPISOW / 2; ++i)
            pary += "<b>\n</b>";
        // Each rule is one entry on a line of its own. The group node comes on top without
        // counting towards the bound, hence MAKS_WPISOW + 1 nodes.
        for (int i = 0; i < MAKS_WPISOW; ++i)
            reguly += ".k { }\n";
        QTest::newRow("html") << "html" << pary << QByteArray("<br>") << MAKS_WPISOW / 2 << MAKS_WPISOW / 2 - 1;
        QTest::newRow("xml") << "xml" << pary << QByteArray("<x/>") << MAKS_WPISOW / 2 << MAKS_WPISOW / 2 - 1;
        // One group node above the rules.
        QTest::newRow("css") << "css" << reguly << QByteArray("p { }") << MAKS_WPISOW + 1 << MAKS_WPISOW - 1;
    }
    void granica_wpisow()
    {
        QFETCH(QString, budowa);
        QFETCH(QByteArray, tekst);
        QFETCH(QByteArray, ponad);
        const auto zbuduj = [&](const QByteArray &t) {
            return budowa == QLatin1String("html") ? drzewo_html(t)
                   : budowa == QLatin1String("xml") ? drzewo_xml(t)
                                                    : drzewo_css(t);
        };
        const Drzewo d = zbuduj(tekst);
        QCOMPARE(d.stan, Drzewo::Gotowe);
        QTEST(int(d.wezly.size()), "wezlow");
        QTEST(d.wezly.back().wiersz, "ostatni_wiersz");
        // `ponad` adds a single entry in each of the three syntaxes, so this call differs from the
        // accepted one by exactly one.
        QCOMPARE(zbuduj(tekst + ponad).stan, Drzewo::Blad);
    }

    // Deep nesting: 99,999 open elements under the root.
    void glebokie_zagniezdzenie()
    {
        QByteArray t = "<html>";
        // Starting at 1 leaves room for the root, so the entries number MAKS_WPISOW. Nothing is
        // closed, so the last node, MAKS_WPISOW - 1, has the node before it as parent.
        for (int i = 1; i < MAKS_WPISOW; ++i)
            t += "<div>";
        const Drzewo d = drzewo_html(t);
        QCOMPARE(d.stan, Drzewo::Gotowe);
        QCOMPARE(d.wezly.back().rodzic, MAKS_WPISOW - 2);
    }

    // An unclosed tag before a long stretch: its text reaches the far ">"
    // (what lies between is its attributes); its caption is cut and the
    // scan stays linear.
    void dlugie_podpisy()
    {
        QByteArray t;
        for (int i = 0; i < 20000; ++i)
            t += "<a x";
        // The first ">" comes after all 20000 openings, so a scan that searched for it again from
        // each "<" would take quadratic time.
        t += QByteArray(20000, '>');
        QElapsedTimer z;
        z.start();
        const Wpisy w = wpisy_html(t);
        QCOMPARE(int(w.lista.size()), 1);
        // The bound holds for the stored text as well: at most DLUGOSC_PODPISU bytes and the
        // ellipsis, which takes three bytes in UTF-8.
        QVERIFY(w.teksty.size() < DLUGOSC_PODPISU + 4);
        const QByteArray pierwszy = w.tekst(w.lista.front()).toByteArray();
        QVERIFY(pierwszy.startsWith("a x<a x"));
        QVERIFY(pierwszy.endsWith("…"));
        QVERIFY(pierwszy.size() <= DLUGOSC_PODPISU + 3);
        QVERIFY2(z.elapsed() < ::marlune::testy::limit_ms(5000), qPrintable(QString::number(z.elapsed())));

        // Cut between characters, never inside one.
        QByteArray polskie = "<p title=\"" + QByteArray(DLUGOSC_PODPISU - 12, 'x');
        // The caption starts with 9 bytes and DLUGOSC_PODPISU - 12 times "x", which leaves 3
        // bytes. One two-byte "ż" fits and a second would be split, so the caption must end in
        // "xż" and the ellipsis.
        for (int i = 0; i < 100; ++i)
            polskie += "ż";
        polskie += "\">";
        const Drzewo d = drzewo_html(polskie);
        // A character cut in half would be decoded as the replacement character and encoded back
        // differently.
        QVERIFY(QString::fromUtf8(d.podpis_utf8(0)).toUtf8() == d.podpis_utf8(0));
        QVERIFY(d.podpis(0).endsWith(QStringLiteral("xż…")));

        // Node 0 is the group, so the cut selector is caption 1.
        const Drzewo css = drzewo_css(QByteArray(DLUGOSC_PODPISU + 100, 'a') + " { }");
        QCOMPARE(css.podpis(1), QString(DLUGOSC_PODPISU, QLatin1Char('a')) + QStringLiteral("…"));
    }
};

// The class with Q_OBJECT lives in this .cpp file, so its generated .moc file has to be included
// after the class for the program to link.
MARLUNE_TEST_GUILESS_MAIN(TestBudowaDrzewa)
#include "test_budowa_drzewa.moc"
