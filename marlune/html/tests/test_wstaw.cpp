// The "Wstaw" and "Wyrównanie" commands of the command table in every
// document kind: what each inserts with and without a selection (made
// either way), where the caret ends, its gates and questions, the
// read-only refusal, and that every menu item, pop-up item and toolbar
// button bound to a command runs it alike.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/Unit59.h"
#include "html/Wstawianie.h"
#include "shell/Skroty.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// Runs each table row through the window's command dispatcher and compares the editor, written as
// a marker string, with the state that oczekiwany() works out for the document kind. The row also
// says when the command is refused, through odmowa(), and when it first asks a question, so one
// row predicts text, messages, focus and undo. Further tests reuse the rows for read-only
// documents, for the menu items and buttons bound to the same handler, and for the answers to the
// question. One window and one editor serve all cases, and init() resets the lock, the dialog list
// and the warning setting before each.
enum BramkaWstawiania { ZAWSZE, W_HTML5, W_HTML4 };
// PYTA asks in each kind the gate lets through. PYTA_POZA_HTML5 is for a command that is allowed
// everywhere but asks only outside HTML 5, as MenuItem194Click does for "iframe".
enum Pytanie { NIE_PYTA, PYTA, PYTA_POZA_HTML5 };

// Editor states after the command, as markers (see Wspolne.h), for "x|y"
// and "x[abc]y". "%1" is the void closer; "" in `zaznaczenie` means the
// selection is replaced as the empty state is; "" in the XHTML and HTML 5
// columns means the text is the same there.
struct Wiersz {
    // The key for wiersz(), the name given to the dispatcher, and the value compared with the
    // "obsluga" property of actions and buttons.
    const char *obsluga;
    const char *puste;
    // Filled for commands that keep the selected text, such as "x<h1>abc</h1>|y". When it is
    // filled, the XHTML and HTML 5 columns are not consulted for a selection.
    const char *zaznaczenie;
    // Decides between insertion and refusal before any question is expected.
    BramkaWstawiania bramka;
    Pytanie pytanie;
    // Needed where more than the closer differs, as in the frame commands, which write "id" in
    // XHTML where other kinds get "name".
    const char *xhtml;
    // Needed where HTML 5 has other attributes: MenuItem169Click drops "align", "valign" and
    // "width" there and writes "style".
    const char *html5;
    // Whether the editor is expected to have the focus after a gate refusal. It is true for
    // MenuItem514Click and MenuItem526Click and false in the other rows.
    bool fokus_po_odmowie;
};

// For commands that treat a selection as text to be replaced: "x[abc]y" ends as "x&nbsp;|y", just
// as "x|y" does.
#define W(h, p) {h, p, "", ZAWSZE, NIE_PYTA, "", "", false}
// The same as W, but refused outside HTML 5. Its strings need no "%1", since they are compared
// only in HTML 5 kinds.
#define W5(h, p) {h, p, "", W_HTML5, NIE_PYTA, "", "", false}
// For a plain pair of tags that wraps the selection. The pieces are joined as adjacent literals,
// so z has to be a string literal: "h1" gives "x<h1>|</h1>y" and "x<h1>abc</h1>|y".
#define PARA(h, z) {h, "x<" z ">|</" z ">y", "x<" z ">abc</" z ">|y", ZAWSZE, NIE_PYTA, "", "", false}

// The strings already contain what the neighbours "x" and "y" cause: declarations start with "; "
// because "x" precedes them, attributes have a blank on both sides, and the inner lines of blocks
// are indented by one more column because the insertion begins in column 2. A handler should
// appear once, since wiersz() stops at the first match. Rows are used by several tests, so a
// changed string affects polecenia() and blizniaki() alike.
const Wiersz tabela[] = {
    // special characters
    W("MenuItem43Click", "x&nbsp;|y"), W("MenuItem74Click", "x&amp;|y"),
    W("MenuItem187Click", "x&permil;|y"), W("MenuItem73Click", "x&quot;|y"),
    W("MenuItem351Click", "x&bdquo;|y"), W("MenuItem352Click", "x&rdquo;|y"),
    W("MenuItem244Click", "x&laquo;|y"), W("MenuItem243Click", "x&raquo;|y"),
    W("MenuItem451Click", "x&lsquo;|y"), W("MenuItem452Click", "x&rsquo;|y"),
    W("MenuItem246Click", "x&ndash;|y"), W("MenuItem249Click", "x&mdash;|y"),
    W("MenuItem733Click", "x&shy;|y"), W("MenuItem250Click", "x&bull;|y"),
    W("MenuItem251Click", "x&plusmn;|y"), W("MenuItem248Click", "x&divide;|y"),
    W("MenuItem247Click", "x&deg;|y"), W("MenuItem242Click", "x&cent;|y"),
    W("MenuItem75Click", "x&lt;|y"), W("MenuItem76Click", "x&gt;|y"),
    W("MenuItem77Click", "x&euro;|y"), W("MenuItem78Click", "x&pound;|y"),
    W("MenuItem79Click", "x&sect;|y"), W("MenuItem80Click", "x&copy;|y"),
    W("MenuItem81Click", "x&reg;|y"), W("MenuItem85Click", "x&trade;|y"),
    W("MenuItem349Click", "x&micro;|y"), W("MenuItem350Click", "x&sup2;|y"),
    W("MenuItem353Click", "x&sup3;|y"), W("MenuItem354Click", "x&frac12;|y"),
    W("MenuItem355Click", "x&frac14;|y"), W("MenuItem356Click", "x&frac34;|y"),

    // alignment
    {"MenuItem94Click", "x<p style=\"text-align: left\">|</p>y",
     "x<p style=\"text-align: left\">abc</p>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem95Click", "x<p style=\"text-align: center\">|</p>y",
     "x<p style=\"text-align: center\">abc</p>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem96Click", "x<p style=\"text-align: right\">|</p>y",
     "x<p style=\"text-align: right\">abc</p>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem104Click", "x<p style=\"text-align: justify\">|</p>y",
     "x<p style=\"text-align: justify\">abc</p>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem582Click", "x<div style=\"text-align: left\">|</div>y",
     "x<div style=\"text-align: left\">abc</div>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem583Click", "x<div style=\"text-align: center\">|</div>y",
     "x<div style=\"text-align: center\">abc</div>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem584Click", "x<div style=\"text-align: right\">|</div>y",
     "x<div style=\"text-align: right\">abc</div>|y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem585Click", "x<div style=\"text-align: justify\">|</div>y",
     "x<div style=\"text-align: justify\">abc</div>|y", ZAWSZE, NIE_PYTA, "", "", false},
    W("MenuItem450Click", "x; text-align: left;|y"), W("MenuItem449Click", "x; text-align: center;|y"),
    W("MenuItem448Click", "x; text-align: right;|y"), W("MenuItem447Click", "x; text-align: justify;|y"),
    W("SpeedButton34Click", "x; text-align: left;|y"), W("SpeedButton35Click", "x; text-align: center;|y"),
    W("SpeedButton36Click", "x; text-align: right;|y"), W("SpeedButton37Click", "x; text-align: justify;|y"),
    W("MenuItem82Click", "x; vertical-align: top;|y"), W("MenuItem83Click", "x; vertical-align: middle;|y"),
    W("MenuItem84Click", "x; vertical-align: bottom;|y"),

    // basic colours
    W("MenuItem777Click", "xblack|y"), W("MenuItem778Click", "xmaroon|y"),
    W("MenuItem779Click", "xgreen|y"), W("MenuItem780Click", "xolive|y"),
    W("MenuItem781Click", "xnavy|y"), W("MenuItem782Click", "xpurple|y"),
    W("MenuItem783Click", "xteal|y"), W("MenuItem784Click", "xgray|y"),
    W("MenuItem785Click", "xsilver|y"), W("MenuItem786Click", "xred|y"),
    W("MenuItem787Click", "xlime|y"), W("MenuItem788Click", "xyellow|y"),
    W("MenuItem789Click", "xblue|y"), W("MenuItem790Click", "xfuchsia|y"),
    W("MenuItem791Click", "xaqua|y"), W("MenuItem792Click", "xwhite|y"),

    // image map
    {"MenuItem523Click",
     "x<img src=\"|\" style=\"border: 0\" usemap=\"\" width=\"\" height=\"\" alt=\"\"%1>\r\n"
     " <map name=\"\">\r\n"
     "   <area shape=\"\" coords=\"\" href=\"\" alt=\"\"%1>\r\n   <area shape=\"\" coords=\"\" href=\"\" alt=\"\"%1>\r\n"
     "   <area shape=\"\" coords=\"\" href=\"\" alt=\"\"%1>\r\n </map>y",
     "", ZAWSZE, NIE_PYTA,
     "x<img src=\"|\" style=\"border: 0\" usemap=\"\" width=\"\" height=\"\" alt=\"\"%1>\r\n"
     " <map id=\"\">\r\n"
     "   <area shape=\"\" coords=\"\" href=\"\" alt=\"\"%1>\r\n   <area shape=\"\" coords=\"\" href=\"\" alt=\"\"%1>\r\n"
     "   <area shape=\"\" coords=\"\" href=\"\" alt=\"\"%1>\r\n </map>y",
     "", false},

    // time element
    {"MenuItem514Click", "x<time datetime=\"|\"></time>y", "x<time datetime=\"\">abc</time>|y", W_HTML5,
     NIE_PYTA, "", "", true},

    // form controls
    {"MenuItem538Click",
     "x<input name=\"|\" id=\"\" type=\"text\" value=\"\" size=\"\" maxlength=\"\" title=\"\"%1>y", "",
     ZAWSZE, NIE_PYTA, "",
     "x<input name=\"|\" id=\"\" type=\"text\" value=\"\" size=\"\" maxlength=\"\" title=\"\" pattern=\"\" "
     "placeholder=\"\">y",
     false},
    W5("MenuItem539Click",
       "x<input name=\"|\" id=\"\" type=\"number\" min=\"\" max=\"\" placeholder=\"\" title=\"\">y"),
    W5("MenuItem511Click", "x<input name=\"|\" id=\"\" type=\"range\" min=\"\" max=\"\" step=\"\" title=\"\">y"),
    {"MenuItem512Click",
     "x<input name=\"|\" id=\"\" type=\"password\" value=\"\" size=\"\" maxlength=\"\" title=\"\"%1>y", "",
     ZAWSZE, NIE_PYTA, "",
     "x<input name=\"|\" id=\"\" type=\"password\" value=\"\" size=\"\" maxlength=\"\" title=\"\" "
     "pattern=\"\" placeholder=\"\">y",
     false},
    W("MenuItem219Click", "x<input name=\"|\" id=\"\" type=\"hidden\" value=\"\" title=\"\"%1>y"),
    W("MenuItem540Click", "x<input name=\"|\" id=\"\" type=\"radio\" value=\"\" title=\"\"%1>y"),
    W("MenuItem541Click", "x<input name=\"|\" id=\"\" type=\"checkbox\" value=\"\" title=\"\"%1>y"),
    W5("MenuItem542Click", "x<input name=\"|\" id=\"\" type=\"date\" title=\"\">y"),
    W5("MenuItem220Click", "x<input name=\"|\" id=\"\" type=\"time\" title=\"\">y"),
    W5("MenuItem543Click", "x<input name=\"|\" id=\"\" type=\"datetime\" title=\"\">y"),
    W5("MenuItem221Click", "x<input name=\"|\" id=\"\" type=\"datetime-local\" title=\"\">y"),
    W5("MenuItem222Click", "x<input name=\"|\" id=\"\" type=\"month\" title=\"\">y"),
    W5("MenuItem504Click", "x<input name=\"|\" id=\"\" type=\"week\" title=\"\">y"),
    W5("MenuItem505Click",
       "x<input name=\"|\" id=\"\" type=\"url\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">y"),
    W5("MenuItem506Click",
       "x<input name=\"|\" id=\"\" type=\"email\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">y"),
    W5("MenuItem507Click",
       "x<input name=\"|\" id=\"\" type=\"search\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">y"),
    W5("MenuItem510Click",
       "x<input name=\"|\" id=\"\" type=\"tel\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">y"),
    W5("MenuItem509Click", "x<input name=\"|\" id=\"\" type=\"color\" value=\"#FFFFFF\" title=\"\">y"),
    W("MenuItem284Click", "x<input name=\"|\" id=\"\" type=\"file\" title=\"\"%1>y"),
    W("MenuItem265Click", "x<fieldset>\r\n   <legend>|</legend>\r\n   \r\n </fieldset>y"),
    W("MenuItem736Click", "x<label for=\"|\"></label>y"),
    {"MenuItem223Click", "x<textarea name=\"|\" id=\"\" rows=\"\" cols=\"\" title=\"\"></textarea>y", "", ZAWSZE,
     NIE_PYTA, "",
     "x<textarea name=\"|\" id=\"\" rows=\"\" cols=\"\" maxlength=\"\" title=\"\"></textarea>y", false},
    W("MenuItem228Click", "x<select name=\"|\" id=\"\" title=\"\">\r\n   \r\n </select>y"),
    W("MenuItem261Click", "x<select name=\"|\" id=\"\" size=\"8\" title=\"\">\r\n   \r\n </select>y"),
    W("MenuItem231Click",
      "x<select name=\"|\" id=\"\" size=\"8\" multiple=\"multiple\" title=\"\">\r\n   \r\n </select>y"),
    W5("MenuItem517Click", "x<datalist id=\"|\">\r\n   \r\n </datalist>y"),
    W("MenuItem292Click", "x<optgroup label=\"|\">\r\n   \r\n </optgroup>y"),
    W("MenuItem588Click", "x<input name=\"|\" id=\"\" type=\"button\" value=\"\"%1>y"),
    W("MenuItem591Click", "x<input type=\"image\" src=\"|\" alt=\"\"%1>y"),
    W("MenuItem229Click", "x<input type=\"submit\" value=\"Wyślij\"%1>|y"),
    W("MenuItem230Click", "x<input type=\"reset\" value=\"Wyczyść\"%1>|y"),
    W5("MenuItem365Click", "x<keygen name=\"|\" keytype=\"\">y"),
    W5("MenuItem502Click", "x<output name=\"|\" for=\"\"></output>y"),
    W("MenuItem227Click", "x<option value=\"|\"></option>y"),

    // form attributes
    W5("MenuItem537Click", "x required=\"required\" |y"), W5("MenuItem536Click", "x placeholder=\"|\" y"),
    W("MenuItem234Click", "x maxlength=\"|\" y"), W("MenuItem1036Click", "x selected=\"selected\" |y"),
    W("MenuItem1037Click", "x checked=\"checked\" |y"), W5("MenuItem282Click", "x autocomplete=\"on\" |y"),
    W5("MenuItem283Click", "x autocomplete=\"off\" |y"), W("MenuItem289Click", "x disabled=\"disabled\" |y"),
    W("MenuItem587Click", "x readonly=\"readonly\" |y"), W5("MenuItem676Click", "x pattern=\"|\" y"),
    W5("MenuItem233Click", "x autofocus=\"autofocus\" |y"),
    W5("MenuItem494Click", "x novalidate=\"novalidate\" |y"),

    // frames
    {"MenuItem50Click", "x<frame name=\"|\" src=\"\"%1>y", "", W_HTML4, PYTA, "x<frame id=\"|\" src=\"\"%1>y",
     "", false},
    {"MenuItem278Click", "x<frame noresize=\"noresize\" name=\"|\" src=\"\"%1>y", "", W_HTML4, PYTA,
     "x<frame noresize=\"noresize\" id=\"|\" src=\"\"%1>y", "", false},
    {"MenuItem195Click", "x<frame name=\"|\" src=\"\">\r\n <noframes>\r\n   \r\n </noframes>y", "", W_HTML4,
     PYTA, "x<frame id=\"|\" src=\"\"%1>\r\n <noframes>\r\n   \r\n </noframes>y", "", false},
    {"MenuItem189Click", "x<noframes>\r\n   |\r\n </noframes>y", "", W_HTML4, PYTA, "", "", false},
    {"MenuItem276Click", "x scrolling=\"auto\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem279Click", "x scrolling=\"yes\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem280Click", "x scrolling=\"no\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem188Click", "x<frameset>\r\n   |\r\n </frameset>y", "", W_HTML4, PYTA, "", "", false},
    {"MenuItem192Click", "x cols=\"|\" y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem193Click", "x rows=\"|\" y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem194Click", "x<iframe name=\"|\" src=\"\" width=\"\" height=\"\"></iframe>y", "", ZAWSZE,
     PYTA_POZA_HTML5, "x<iframe id=\"|\" src=\"\" width=\"\" height=\"\"></iframe>y", "", false},

    // table parts, borders, list items
    PARA("MenuItem160Click", "thead"), PARA("MenuItem161Click", "tbody"), PARA("MenuItem162Click", "tfoot"),
    PARA("MenuItem155Click", "caption"), PARA("MenuItem157Click", "th"), PARA("MenuItem149Click", "tr"),
    PARA("MenuItem150Click", "td"), PARA("MenuItem16Click", "li"), PARA("MenuItem237Click", "dt"),
    PARA("MenuItem238Click", "dd"),
    W("MenuItem158Click", "x rowspan=\"|\" y"), W("MenuItem159Click", "x colspan=\"|\" y"),
    {"MenuItem199Click", "x frame=\"void\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem206Click", "x frame=\"box\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem204Click", "x frame=\"hsides\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem205Click", "x frame=\"vsides\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem201Click", "x frame=\"above\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem200Click", "x frame=\"below\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem202Click", "x frame=\"lhs\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem203Click", "x frame=\"rhs\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem209Click", "x rules=\"none\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem207Click", "x rules=\"all\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem208Click", "x rules=\"rows\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem210Click", "x rules=\"cols\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem211Click", "x rules=\"groups\" |y", "", W_HTML4, NIE_PYTA, "", "", false},
    {"MenuItem169Click", "x<col span=\"|\" align=\"\" valign=\"\" width=\"\"%1>y", "", ZAWSZE, NIE_PYTA, "",
     "x<col span=\"|\" style=\"\">y", false},
    {"MenuItem170Click", "x<colgroup span=\"|\" align=\"\" valign=\"\" width=\"\">\r\n   \r\n </colgroup>y",
     "", ZAWSZE, NIE_PYTA, "", "x<colgroup span=\"|\" style=\"\">\r\n   \r\n </colgroup>y", false},

    // headings, sections and other elements
    PARA("MenuItem62Click", "h1"), PARA("MenuItem67Click", "h2"), PARA("MenuItem68Click", "h3"),
    PARA("MenuItem69Click", "h4"), PARA("MenuItem70Click", "h5"), PARA("MenuItem71Click", "h6"),
    {"MenuItem184Click", "x<div>|</div>y", "x|<div>abc</div>y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem185Click", "x<span>|</span>y", "x|<span>abc</span>y", ZAWSZE, NIE_PYTA, "", "", false},
    {"MenuItem500Click", "x<article>|</article>y", "x|<article>abc</article>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem801Click", "x<main>|</main>y", "x|<main>abc</main>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem528Click", "x<header>|</header>y", "x|<header>abc</header>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem529Click", "x<footer>|</footer>y", "x|<footer>abc</footer>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem530Click", "x<nav>|</nav>y", "x|<nav>abc</nav>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem531Click", "x<menu>|</menu>y", "x|<menu>abc</menu>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem532Click", "x<section>|</section>y", "x|<section>abc</section>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem535Click", "x<aside>|</aside>y", "x|<aside>abc</aside>y", W_HTML5, NIE_PYTA, "", "", false},
    {"MenuItem555Click", "x<hgroup>|</hgroup>y", "x|<hgroup>abc</hgroup>y", W_HTML5, NIE_PYTA, "", "", false},
    W5("MenuItem501Click", "x<command type=\"|\" label=\"\" checked=\"checked\" icon=\"\" onclick=\"\">y"),
    W5("MenuItem802Click", "x<menuitem label=\"|\" icon=\"\" onclick=\"\"></menuitem>y"),
    W5("MenuItem737Click", "x<dialog open=\"open\">|</dialog>y"),
    W5("MenuItem524Click", "x<progress value=\"|\" max=\"\"></progress>y"),
    W5("MenuItem515Click", "x<track src=\"|\" kind=\"\" srclang=\"\" label=\"\" default=\"default\">y"),
    W5("MenuItem544Click", "x<source src=\"|\" type=\"\">y"),
    W5("MenuItem534Click", "x<figure>\r\n   |\r\n   <figcaption></figcaption>\r\n </figure>y"),
    W5("MenuItem499Click", "x<canvas id=\"|\" width=\"\" height=\"\">\r\n   Twoja przeglądarka nie obsługuje "
                           "tagu \"canvas\".\r\n </canvas>y"),
    {"MenuItem526Click", "x<meter value=\"|\" min=\"\" max=\"\" low=\"\" high=\"\" optimum=\"\"></meter>y",
     "x<meter value=\"\" min=\"\" max=\"\" low=\"\" high=\"\" optimum=\"\">abc</meter>|y", W_HTML5, NIE_PYTA,
     "", "", true},
    W("MenuItem48Click", "x<hr%1>|y"),
    W("MenuItem492Click", "x<button name=\"|\" id=\"\" type=\"button\"></button>y"),
};

#undef W
#undef W5
#undef PARA

// Linear search by handler name. It returns a reference into the static table, so callers may keep
// it for the whole case.
const Wiersz &wiersz(const QString &obsluga)
{
    for (const auto &w : tabela)
        if (obsluga == QLatin1String(w.obsluga))
            return w;
    // Ends the process, so the function needs no return value for an unknown name.
    qFatal("unknown handler");
}

// The expected state in a document kind.
QString oczekiwany(const Wiersz &w, const RodzajDokumentu &r, bool zaznaczenie)
{
    // A selection string of its own comes first; without one, the selection is expected to be
    // replaced and the result equals the one for "x|y".
    const char *t = zaznaczenie && *w.zaznaczenie ? w.zaznaczenie : w.puste;
    // The columns for single kinds replace the basic string, so they apply only when no selection
    // string was taken.
    if (!(zaznaczenie && *w.zaznaczenie)) {
        // HTML 5 is asked first, so for a kind with both flags set a filled HTML 5 column wins
        // over the XHTML one. With both columns empty the basic string stays.
        if (r.html5 && *w.html5)
            t = w.html5;
        else if (r.xhtml && *w.xhtml)
            t = w.xhtml;
    }
    QString s = QString::fromUtf8(t);
    // MenuItem50Click in XHTML takes the XHTML column and ends as "x<frame id="|" src="" />y"; in
    // HTML 4 it is "x<frame name="|" src="">y". Strings without the marker skip arg(), which would
    // print a warning.
    return s.contains(QLatin1String("%1")) ? s.arg(r.xhtml ? QStringLiteral(" /") : QString()) : s;
}

// ZAWSZE is never refused. Whether the command asks a question plays no part here, as a refused
// command must not get that far.
bool odmowa(const Wiersz &w, const RodzajDokumentu &r)
{
    return (w.bramka == W_HTML5 && !r.html5) || (w.bramka == W_HTML4 && r.html5);
}

// A selection of "abc" in "xabcy" with the caret at its end or its start.
void zaznacz(TSynEdit *e, bool wstecz)
{
    e->setTextAll(QStringLiteral("xabcy"));
    // The second argument is where the caret ends, so (4, 1) selects the same three letters as (1,
    // 4) but leaves the caret before "a".
    if (wstecz)
        e->setSelection(4, 1);
    else
        e->setSelection(1, 4);
}

// Turns a marker string into plain text, "x[abc]y" into "xabcy". It works on its own copy and
// suits only texts that contain none of the three marker characters themselves.
QString bez_znacznikow(QString s)
{
    return s.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('|'));
}

} // namespace

// Window, editor and dialog handler live from initTestCase() to cleanupTestCase(). Between the
// cases init() restores what they change outside the text, while each test sets the document kind
// and the text itself.
class TestWstaw : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    // Created in initTestCase() and deleted in cleanupTestCase(); it stays null if the setup fails
    // earlier, and deleting null does nothing.
    TForm1 *okno = nullptr;
    // Taken from the window once. It is not owned here and must not be used after the window is
    // deleted.
    TSynEdit *e = nullptr;
    // The previous dialog handler, returned when the test installs its own and put back at the
    // end.
    platform::ObslugaDialogu stara_obsluga;
    // Object names of the dialogs opened in the current case. The refusal and read-only tests
    // require it to be empty.
    QStringList dialogi;

private slots:
    // The environment is prepared and the dialog handler installed before the window exists, so
    // nothing the window opens while it is being built can wait for a user.
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        // The tag-insertion dialog is confirmed with both fields empty.
        stara_obsluga = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            // Noted before the cast, so dialogs of another type are listed too, even though they
            // are rejected next.
            dialogi << d->objectName();
            auto *f = qobject_cast<TForm59 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            f->Button1->click();
            return int(QDialog::Accepted);
        });
        okno = new TForm1;
        ustaw_skroty_menu_popup(*okno, okno);
        e = okno->aktywny_edytor();
        QVERIFY(pokaz_okno(*okno));
    }

    void cleanupTestCase()
    {
        // Done before the old handler returns, so a dialog opened during destruction still meets
        // the test's handler, which captures this object and may not outlive it.
        delete okno;
        platform::ustaw_obsluge_dialogow(stara_obsluga);
    }

    // Runs before each data row, whatever the case before it did or how it failed.
    void init()
    {
        // tylko_do_odczytu() leaves the editor locked, and the next case has to be able to insert.
        e->setReadOnly(false);
        dialogi.clear();
        // pytanie() and wciecie() can leave the setting at "0". With that value polecenia() would
        // wait in vain for the question of the frame commands.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("1"));
    }

    void polecenia_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<int>("zaznaczenie"); // 0 none, 1 made left to right, 2 right to left
        // Each command meets each document kind three times. The two selection directions cover
        // commands that might use the caret where they need the start of the selection.
        for (const auto &w : tabela)
            for (const auto &r : rodzaje_dokumentow)
                for (int z : {0, 1, 2})
                    QTest::addRow("%s %s %s", w.obsluga, r.nazwa, z == 0 ? "puste" : z == 1 ? "w prawo" : "w lewo")
                        << QString::fromLatin1(w.obsluga) << QString::fromUtf8(r.nazwa) << z;
    }
    // Works out first whether the command is refused and whether it asks, then runs it and follows
    // one of two paths: unchanged text with one message, or the inserted text with the focus back
    // and a single undo step.
    void polecenia()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, rodzaj);
        QFETCH(int, zaznaczenie);
        const Wiersz &w = wiersz(obsluga);
        const RodzajDokumentu &r = rodzaj_dokumentu(rodzaj);
        ustaw_rodzaj(*okno, rodzaj);
        const bool nie = odmowa(w, r);
        // A refused command must not ask as well. For the rows with PYTA the gate is W_HTML4, so
        // they ask in the kinds that are not HTML 5; MenuItem194Click has no gate and needs the
        // second condition.
        const bool pyta = !nie && (w.pytanie == PYTA || (w.pytanie == PYTA_POZA_HTML5 && !r.html5));

        if (zaznaczenie)
            zaznacz(e, zaznaczenie == 2);
        else
            ustaw_stan(e, QStringLiteral("x|y"));
        // Read back from the editor and not written by hand, so it holds for both selection
        // directions; it serves as the expected state of a refusal and, without markers, of the
        // undo.
        const QString przed = opis_stanu(e);
        // The focus starts outside the editor, otherwise the focus checks below would pass without
        // the command doing anything.
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, okno->pozycja(obsluga.chopped(5))));
        if (nie) {
            QCOMPARE(opis_stanu(e), przed);
            QCOMPARE(rej.teksty(), QStringList{w.bramka == W_HTML5
                                                   ? QStringLiteral("Dostępne tylko w HTML 5 i PHP z HTML 5.")
                                                   : QStringLiteral("Niedostępne w HTML 5.")});
            QCOMPARE(rej.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
            // Compared as a truth value, because after a refusal most commands leave the focus
            // where it was and two rows expect it in the editor.
            QCOMPARE(QApplication::focusWidget() == e, w.fokus_po_odmowie);
            QVERIFY(dialogi.isEmpty());
            // Nothing was inserted, so the checks for the insertion and its undo do not apply.
            return;
        }
        // The direction of the selection is dropped here: both directions must end in the same
        // text with the caret in the same place.
        QCOMPARE(opis_stanu(e), oczekiwany(w, r, zaznaczenie != 0));
        // Counts the messages, so a command that should insert silently fails if it says anything
        // at all.
        QCOMPARE(int(rej.teksty().size()), pyta ? 1 : 0);
        // No answer is queued in this test, so the text compared above also depends on the
        // recorder's default reply letting the insertion go on.
        if (pyta) {
            // Only the closing question is compared; the text before it is left open.
            QVERIFY(rej.ostatni().tekst.endsWith(QStringLiteral("\r\nCzy na pewno chcesz wstawić ten znacznik?")));
            QCOMPARE(rej.ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // The insertion is one undo step.
        e->undo();
        // One undo has to bring back "xabcy" or "xy". If removing the selection and inserting were
        // separate steps, "abc" would still be missing.
        QCOMPARE(e->Text(), bez_znacznikow(przed));
    }

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const auto &w : tabela)
            QTest::newRow(w.obsluga) << QString::fromLatin1(w.obsluga);
    }
    // One document kind is enough here, as HTML 5 also covers the order of the checks: a W_HTML4
    // command such as MenuItem276Click would be refused by its gate too, yet the read-only message
    // has to be the only one.
    void tylko_do_odczytu()
    {
        QFETCH(QString, obsluga);
        ustaw_rodzaj(*okno, QStringLiteral("HTML 5"));
        zaznacz(e, false);
        // Locked after the text and the selection are in place, so the state compared below is the
        // one set up here.
        e->setReadOnly(true);
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(opis_stanu(e), QStringLiteral("x[abc]y"));
        QCOMPARE(rej.teksty(), QStringList{QStringLiteral(
                                   "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QVERIFY(QApplication::focusWidget() != e);
        QVERIFY(dialogi.isEmpty());
    }

    // Every menu item, pop-up item and toolbar button bound to a command
    // does what the command does.
    void blizniaki_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const auto &w : tabela)
            QTest::newRow(w.obsluga) << QString::fromLatin1(w.obsluga);
    }
    void blizniaki()
    {
        QFETCH(QString, obsluga);
        const Wiersz &w = wiersz(obsluga);
        // Picks a kind the gate accepts: HTML 5 for W_HTML5, HTML 4 for the ungated and the
        // W_HTML4 commands. The expected text is then worked out for that same kind.
        const QString jezyk = w.bramka == W_HTML5 ? QStringLiteral("HTML 5") : QStringLiteral("HTML 4");
        const RodzajDokumentu &r = rodzaj_dokumentu(jezyk);
        ustaw_rodzaj(*okno, jezyk);
        // Actions and buttons share no nearer base than QObject, so they are collected under that
        // type.
        QList<QObject *> nadawcy;
        // findChildren goes through the whole object tree. An action without the property yields
        // an empty string, which matches no handler.
        for (QAction *a : okno->findChildren<QAction *>())
            if (a->property("obsluga").toString() == obsluga)
                nadawcy << a;
        for (QToolButton *b : okno->findChildren<QToolButton *>())
            if (b->property("obsluga").toString() == obsluga)
                nadawcy << b;
        // Without this check a command bound to nothing would pass, as the loop below would have
        // no turns.
        QVERIFY2(!nadawcy.isEmpty(), "nothing runs the command");
        // Kept alive for the whole loop, because the frame commands ask their question in HTML 4
        // and the recorder has to take it.
        platform::RejestratorKomunikatow rej;
        for (QObject *n : nadawcy) {
            // Set anew for each sender, since the one before has already changed the text.
            ustaw_stan(e, QStringLiteral("x|y"));
            // The list holds actions and tool buttons only, so whatever is not an action can be
            // cast to a button without a check. A disabled sender does nothing when triggered or
            // clicked and fails on the unchanged text.
            if (auto *a = qobject_cast<QAction *>(n))
                a->trigger();
            else
                static_cast<QToolButton *>(n)->click();
            QCOMPARE(opis_stanu(e), oczekiwany(w, r, false));
        }
    }

    // The standards question: No and the setting "0".
    void pytanie_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("wstawia");
        // Two cases for each asking command. The answer Yes is left out, as polecenia() covers the
        // insertion after the question.
        for (const auto &w : tabela)
            if (w.pytanie != NIE_PYTA) {
                // The warning is on and the answer is No, so nothing may be inserted.
                QTest::addRow("%s Nie", w.obsluga) << QString::fromLatin1(w.obsluga) << "1" << int(platform::IDNO) << false;
                // The warning is off. The 0 stands for "no answer queued" and makes the test
                // expect no message and a normal insertion.
                QTest::addRow("%s bez pytania", w.obsluga) << QString::fromLatin1(w.obsluga) << "0" << 0 << true;
            }
    }
    // Checks the two ways past the question: a No that stops the command, and the setting that
    // keeps the question from being asked.
    void pytanie()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, ustawienie);
        QFETCH(int, odpowiedz);
        QFETCH(bool, wstawia);
        // Replaces the "1" that init() wrote just before, and has to come before the command runs.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                ustawienie);
        // All asking commands pass their gate in HTML 4 and ask there, including MenuItem194Click,
        // which would stay silent in HTML 5.
        ustaw_rodzaj(*okno, QStringLiteral("HTML 4"));
        ustaw_stan(e, QStringLiteral("x|y"));
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        if (odpowiedz)
            rej.odpowiadaj({odpowiedz});
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(int(rej.teksty().size()), odpowiedz ? 1 : 0);
        // The two truth values must agree: the state is still "x|y" exactly when no insertion was
        // expected.
        QCOMPARE(opis_stanu(e) == QStringLiteral("x|y"), !wstawia);
        // The window keeps the outcome of the question. With the warning off it must read Yes
        // although nobody was asked.
        QCOMPARE(okno->odpowiedz_komunikatu, wstawia ? int(platform::IDYES) : int(platform::IDNO));
        // No or Yes, the editor has the focus back.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // After No the undo list must be empty too, so an insertion that was made and then taken
        // back would be noticed.
        if (!wstawia)
            QVERIFY(!e->isUndoAvailable());
    }

    // Blocks are indented to the column where the insertion begins, also
    // when the selection was made from left to right.
    void wciecie_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // Four characters precede the insertion, so the closing tag is indented by four blanks and
        // the line inside by two more, six in all.
        QTest::newRow("select w kolumnie 5") << "MenuItem228Click" << "HTML 4" << "abcd|"
            << "abcd<select name=\"|\" id=\"\" title=\"\">\r\n      \r\n    </select>";
        // In column 1 the base is zero: the inner lines get two blanks and the closing tag none.
        QTest::newRow("fieldset w kolumnie 1") << "MenuItem265Click" << "HTML 4" << "|"
            << "<fieldset>\r\n  <legend>|</legend>\r\n  \r\n</fieldset>";
        QTest::newRow("colgroup po dwóch spacjach") << "MenuItem170Click" << "XHTML" << "  |"
            << "  <colgroup span=\"|\" align=\"\" valign=\"\" width=\"\">\r\n    \r\n  </colgroup>";
        QTest::newRow("figure w kolumnie 3") << "MenuItem534Click" << "HTML 5" << "  |"
            << "  <figure>\r\n    |\r\n    <figcaption></figcaption>\r\n  </figure>";
        // The second element starts on a line of its own and has to line up with the first: four
        // blanks before "noframes" and six inside it.
        QTest::newRow("frame i noframes po czterech spacjach") << "MenuItem195Click" << "HTML 4" << "    |"
            << "    <frame name=\"|\" src=\"\">\r\n    <noframes>\r\n      \r\n    </noframes>";
        // The insertion begins after two characters while the caret stands after eight. The base
        // has to be two, giving four blanks inside; counting from the caret would give eight and
        // ten.
        QTest::newRow("zaznaczenie w prawo w wierszu") << "MenuItem228Click" << "HTML 4" << "  [abcdef]"
            << "  <select name=\"|\" id=\"\" title=\"\">\r\n    \r\n  </select>";
        // A wrapped selection is not re-indented: the two blanks before "b" stay as they were.
        QTest::newRow("zaznaczenie przez wiersze") << "MenuItem150Click" << "HTML 4" << "[a\r\n  b]"
            << "<td>a\r\n  b</td>|";
        // One blank precedes the selection, so the inner line gets three and the closing tag one,
        // although the caret stands after three characters.
        QTest::newRow("noframes: zaznaczenie w prawo") << "MenuItem189Click" << "XHTML" << " [ab]"
            << " <noframes>\r\n   |\r\n </noframes>";
    }
    void wciecie()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, rodzaj);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        // Some rows use frame commands in kinds where they ask. With the warning off no question
        // interrupts them, and this test sets up no recorder.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        ustaw_rodzaj(*okno, rodzaj);
        ustaw_stan(e, przed);
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(opis_stanu(e), po);
    }

    // Attributes go in with the blanks the caret's neighbours need; where
    // nothing may go, the selection stays.
    void atrybuty_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // A blank is added after the closing quote, but none before ">", where no separation is
        // needed.
        QTest::newRow("disabled przed >") << "MenuItem289Click" << "<input name=\"a\"|>"
                                          << "<input name=\"a\" disabled=\"disabled\"|>";
        QTest::newRow("placeholder przed >") << "MenuItem536Click" << "<input name=\"a\"|>"
                                             << "<input name=\"a\" placeholder=\"|\">";
        // Before "/" a blank does follow, so the attribute stays apart from the closer.
        QTest::newRow("selected w XHTML przed /") << "MenuItem1036Click" << "<option|/>"
                                                  << "<option selected=\"selected\" |/>";
        // The selection goes, and the blank already in front of it serves as separator, so no
        // second one is added.
        QTest::newRow("zaznaczenie zastąpione") << "MenuItem234Click" << "<input [abc]>"
                                                << "<input maxlength=\"|\">";
        // Directly after "<" comes the element's name, so an attribute has no place there; the
        // command must leave even the selection alone.
        QTest::newRow("po < zostaje zaznaczenie") << "MenuItem289Click" << "<[abc]input>"
                                                  << "<[abc]input>";
        // Inside a quoted value the attribute would become part of that value, so nothing is
        // inserted here either.
        QTest::newRow("między cudzysłowami") << "MenuItem159Click" << "<td class=\"[x]\">"
                                             << "<td class=\"[x]\">";
    }
    void atrybuty()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        // Has to be HTML 5, as MenuItem536Click is refused in the other kinds.
        ustaw_rodzaj(*okno, QStringLiteral("HTML 5"));
        ustaw_stan(e, przed);
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(opis_stanu(e), po);
        // Where no attribute fits the command stays silent; it does not report a refusal.
        QVERIFY(rej.teksty().isEmpty());
        // An unchanged text is not enough: the command must not leave an empty step in the undo
        // list.
        if (po == przed)
            QVERIFY(!e->isUndoAvailable());
    }

    // This command is not in the table, because its text runs over several lines and fits no
    // marker string. The line count, the first and the last line and the caret are checked in its
    // place.
    void lorem_ipsum()
    {
        ustaw_rodzaj(*okno, QStringLiteral("HTML 4"));
        // The whole text is selected, so the first line can start with "Lorem" only if the
        // selection was replaced.
        ustaw_stan(e, QStringLiteral("[abc]"));
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem675Click"), nullptr));
        const QStringList wiersze = e->Text().split(QStringLiteral("\r\n"));
        QCOMPARE(wiersze.size(), 11);
        QCOMPARE(wiersze.first(), QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. "
                                                 "Praesent dignissim"));
        QCOMPARE(wiersze.last(), QStringLiteral("vitae ipsum. Suspendisse semper justo eu mauris ullamcorper rutrum."));
        // The caret has to stand behind the last character, so its position equals the length of
        // the text, with each line break counted as two characters.
        QCOMPARE(e->CaretPos(), int(e->Text().size()));
    }

    // Looks each handler up in the window's register without running it, so a missing registration
    // is reported by name.
    void wszystkie_zarejestrowane()
    {
        for (const auto &w : tabela)
            QVERIFY2(okno->rejestr.ma(QString::fromLatin1(w.obsluga)), w.obsluga);
    }
};

// The moc output has to be included after the class, because a class with Q_OBJECT defined in a
// source file is not covered by a header.
MARLUNE_TEST_MAIN(TestWstaw)
#include "test_wstaw.moc"
