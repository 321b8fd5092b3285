// The insertion commands of the "Tekst", "Wstaw" and "Wyrównanie" menus and
// of the insertion toolbar, as one table: each row names its handler, the
// form that runs it, its gate and its texts. A menu item, its toolbar button
// and its pop-up twin name the same handler and so run the same row.
//
// Texts of the table: "|" marks where the caret ends (after the text when
// there is none), "{/}" stands for the void-element closer (" /" in XHTML
// mode) and "\n" for a line break, indented in blocks to the column where
// the insertion begins.
#include "PoleceniaWlasne.h"
#include "Unit59.h"
#include "Wstawianie.h"
#include "documents/Straznicy.h"
#include "shell/Unit1.h"

#include <QAction>

namespace {

enum class Forma {
    W,          // tag pair around the selection (or empty, caret inside)
    T,          // a tag pair, or a CSS declaration in a CSS document
    S,          // a span with a style, or a CSS declaration in a CSS document
    P,          // a fixed start and end tag around the selection, or both empty
    D,          // the tag-insertion dialog
    Tekst,      // a fixed text in place of the selection
    Blok,       // an indented block in place of the selection
    Atrybut,    // an attribute at the caret
    Deklaracja, // a CSS declaration after the separator the caret needs
    Kolor,      // the colour keyword of the item's own caption
    Data,       // the date or time
    Rozwin,     // the drop-down menu of a toolbar button
    Wlasna,     // steps of its own
};

enum class Bramka { Brak, Html5, Html4 };

struct Polecenie {
    const char *obsluga;
    Forma forma;
    const char *tekst;              // text, start tag, tag name, attribute, pop-up
    const char *koniec = "";        // end tag (P); CSS declaration (T, S)
    Bramka bramka = Bramka::Brak;
    const char *xhtml = "";         // the text in XHTML mode, "" for the same
    const char *html5 = "";         // the text where the HTML 5 test holds, "" for the same
    const char *pytanie = nullptr;  // the standards question asked before inserting
    bool bez_pytania_w_html5 = false;
    bool fokus_po_odmowie = false;  // the editor gets the focus after a refused gate
    const char *blizniak = "";      // a second handler that runs the row
    int wariant = 0;                // the date's kind
    void (*wlasna)(TForm1 &, QObject *) = nullptr;
};

constexpr Polecenie tekst(const char *h, const char *t, Bramka b = Bramka::Brak)
{
    return {h, Forma::Tekst, t, "", b};
}
constexpr Polecenie blok(const char *h, const char *t, Bramka b = Bramka::Brak)
{
    return {h, Forma::Blok, t, "", b};
}
constexpr Polecenie para(const char *h, const char *znacznik, Bramka b = Bramka::Brak)
{
    return {h, Forma::W, znacznik, "", b};
}
constexpr Polecenie pary(const char *h, const char *poczatek, const char *koniec,
                         Bramka b = Bramka::Brak)
{
    return {h, Forma::P, poczatek, koniec, b};
}
constexpr Polecenie atrybut(const char *h, const char *a, Bramka b = Bramka::Brak)
{
    return {h, Forma::Atrybut, a, "", b};
}
constexpr Polecenie dialog(const char *h, const char *znacznik, Bramka b = Bramka::Brak)
{
    return {h, Forma::D, znacznik, "", b};
}
constexpr Polecenie deklaracja(const char *h, const char *d, const char *blizniak = "")
{
    Polecenie p{h, Forma::Deklaracja, d};
    p.blizniak = blizniak;
    return p;
}
constexpr Polecenie rozwin(const char *h, const char *menu)
{
    return {h, Forma::Rozwin, menu};
}
constexpr Polecenie wlasna(const char *h, void (*f)(TForm1 &, QObject *))
{
    Polecenie p{h, Forma::Wlasna, ""};
    p.wlasna = f;
    return p;
}
constexpr Polecenie data(const char *h, int wariant)
{
    Polecenie p{h, Forma::Data, ""};
    p.wariant = wariant;
    return p;
}
constexpr Polecenie w_xhtml(Polecenie p, const char *t)
{
    p.xhtml = t;
    return p;
}
constexpr Polecenie w_html5(Polecenie p, const char *t)
{
    p.html5 = t;
    return p;
}
constexpr Polecenie z_pytaniem(Polecenie p, const char *pytanie, bool bez_pytania_w_html5 = false)
{
    p.pytanie = pytanie;
    p.bez_pytania_w_html5 = bez_pytania_w_html5;
    return p;
}
constexpr Polecenie z_fokusem(Polecenie p)
{
    p.fokus_po_odmowie = true;
    return p;
}

#define CZY_NA_PEWNO "\r\nCzy na pewno chcesz wstawić ten znacznik?"
constexpr const char *pytanie_frameset =
    "Znacznika 'frameset' można używać w językach HTML 4.01 Frameset oraz XHTML 1.0 Frameset. "
    "W wersjach Strict i Transitional języków HTML 4.01 i XHTML 1.0 oraz w XHTML 1.1 używanie "
    "tego znacznika jest niedozwolone." CZY_NA_PEWNO;
constexpr const char *pytanie_noframes =
    "Znacznika 'noframes' można używać w językach HTML 4.01 Transitional i Frameset oraz XHTML "
    "1.0 Transitional i Frameset. W wersji Strict języków HTML 4.01 i XHTML 1.0 oraz w XHTML 1.1 "
    "używanie tego znacznika jest niedozwolone." CZY_NA_PEWNO;
constexpr const char *pytanie_frame =
    "Znacznika 'frame' można używać w językach HTML 4.01 Frameset oraz XHTML 1.0 Frameset. "
    "W wersjach Strict i Transitional języków HTML 4.01 i XHTML 1.0 oraz w XHTML 1.1 używanie "
    "tego znacznika jest niedozwolone." CZY_NA_PEWNO;
constexpr const char *pytanie_iframe =
    "Znacznika 'iframe' można używać w językach HTML 4.01 Transitional i Frameset, XHTML 1.0 "
    "Transitional i Frameset oraz HTML 5. W wersji Strict języków HTML 4.01 i XHTML 1.0 oraz w "
    "XHTML 1.1 używanie tego znacznika jest niedozwolone." CZY_NA_PEWNO;
#undef CZY_NA_PEWNO

constexpr Bramka H5 = Bramka::Html5;
constexpr Bramka H4 = Bramka::Html4;

const Polecenie polecenia[] = {
    // --- "Tekst" ---------------------------------------------------------------------
    {"MenuItem31Click", Forma::T, "b", "font-weight: bold;"},
    {"MenuItem32Click", Forma::T, "i", "font-style: italic;"},
    {"MenuItem33Click", Forma::S, "<span style=\"text-decoration: underline\">",
     "text-decoration: underline;"},
    {"MenuItem55Click", Forma::S, "<span style=\"text-decoration: line-through\">",
     "text-decoration: line-through;"},
    {"MenuItem37Click", Forma::S, "<span style=\"font-size: larger\">", "font-size: larger;"},
    {"MenuItem53Click", Forma::S, "<span style=\"font-size: smaller\">", "font-size: smaller;"},
    {"MenuItem54Click", Forma::S, "<span style=\"font-family: monospace\">",
     "font-family: monospace;"},
    para("MenuItem36Click", "code"),
    dialog("MenuItem649Click", "p"),
    para("MenuItem180Click", "q"),
    para("MenuItem181Click", "blockquote"),
    para("MenuItem49Click", "cite"),
    para("MenuItem183Click", "samp"),
    para("MenuItem182Click", "address"),
    para("MenuItem51Click", "dfn"),
    para("MenuItem173Click", "kbd"),
    para("MenuItem174Click", "var"),
    para("MenuItem178Click", "abbr"),
    para("MenuItem179Click", "acronym", H4),
    para("MenuItem175Click", "ins"),
    para("MenuItem176Click", "del"),
    para("MenuItem56Click", "em"),
    para("MenuItem57Click", "strong"),
    para("MenuItem503Click", "mark", H5),
    pary("MenuItem546Click", "<bdo dir=\"rtl\">", "</bdo>"),
    para("MenuItem497Click", "details", H5),
    para("MenuItem498Click", "summary", H5),
    para("MenuItem114Click", "pre"),
    para("MenuItem35Click", "sup"),
    para("MenuItem34Click", "sub"),
    tekst("MenuItem46Click", "<br{/}>"),
    z_fokusem(tekst("MenuItem650Click", "<wbr{/}>", H5)),
    {"MenuItem651Click", Forma::S, "<span style=\"white-space: nowrap\">", "white-space: nowrap;"},

    // --- "Wstaw" > "Znak specjalny" ----------------------------------------------------
    tekst("MenuItem43Click", "&nbsp;"),
    tekst("MenuItem74Click", "&amp;"),
    tekst("MenuItem187Click", "&permil;"),
    tekst("MenuItem73Click", "&quot;"),
    tekst("MenuItem351Click", "&bdquo;"),
    tekst("MenuItem352Click", "&rdquo;"),
    tekst("MenuItem244Click", "&laquo;"),
    tekst("MenuItem243Click", "&raquo;"),
    tekst("MenuItem451Click", "&lsquo;"),
    tekst("MenuItem452Click", "&rsquo;"),
    tekst("MenuItem246Click", "&ndash;"),
    tekst("MenuItem249Click", "&mdash;"),
    tekst("MenuItem733Click", "&shy;"),
    tekst("MenuItem250Click", "&bull;"),
    tekst("MenuItem251Click", "&plusmn;"),
    tekst("MenuItem248Click", "&divide;"),
    tekst("MenuItem247Click", "&deg;"),
    tekst("MenuItem242Click", "&cent;"),
    tekst("MenuItem75Click", "&lt;"),
    tekst("MenuItem76Click", "&gt;"),
    tekst("MenuItem77Click", "&euro;"),
    tekst("MenuItem78Click", "&pound;"),
    tekst("MenuItem79Click", "&sect;"),
    tekst("MenuItem80Click", "&copy;"),
    tekst("MenuItem81Click", "&reg;"),
    tekst("MenuItem85Click", "&trade;"),
    tekst("MenuItem349Click", "&micro;"),
    tekst("MenuItem350Click", "&sup2;"),
    tekst("MenuItem353Click", "&sup3;"),
    tekst("MenuItem354Click", "&frac12;"),
    tekst("MenuItem355Click", "&frac14;"),
    tekst("MenuItem356Click", "&frac34;"),

    // --- "Wyrównanie" ---------------------------------------------------------------------
    pary("MenuItem94Click", "<p style=\"text-align: left\">", "</p>"),
    pary("MenuItem95Click", "<p style=\"text-align: center\">", "</p>"),
    pary("MenuItem96Click", "<p style=\"text-align: right\">", "</p>"),
    pary("MenuItem104Click", "<p style=\"text-align: justify\">", "</p>"),
    pary("MenuItem582Click", "<div style=\"text-align: left\">", "</div>"),
    pary("MenuItem583Click", "<div style=\"text-align: center\">", "</div>"),
    pary("MenuItem584Click", "<div style=\"text-align: right\">", "</div>"),
    pary("MenuItem585Click", "<div style=\"text-align: justify\">", "</div>"),
    deklaracja("MenuItem450Click", "text-align: left;", "SpeedButton34Click"),
    deklaracja("MenuItem449Click", "text-align: center;", "SpeedButton35Click"),
    deklaracja("MenuItem448Click", "text-align: right;", "SpeedButton36Click"),
    deklaracja("MenuItem447Click", "text-align: justify;", "SpeedButton37Click"),
    deklaracja("MenuItem82Click", "vertical-align: top;"),
    deklaracja("MenuItem83Click", "vertical-align: middle;"),
    deklaracja("MenuItem84Click", "vertical-align: bottom;"),

    // --- colours -------------------------------------------------------------------------------
    {"MenuItem777Click", Forma::Kolor, ""},
    {"MenuItem778Click", Forma::Kolor, ""},
    {"MenuItem779Click", Forma::Kolor, ""},
    {"MenuItem780Click", Forma::Kolor, ""},
    {"MenuItem781Click", Forma::Kolor, ""},
    {"MenuItem782Click", Forma::Kolor, ""},
    {"MenuItem783Click", Forma::Kolor, ""},
    {"MenuItem784Click", Forma::Kolor, ""},
    {"MenuItem785Click", Forma::Kolor, ""},
    {"MenuItem786Click", Forma::Kolor, ""},
    {"MenuItem787Click", Forma::Kolor, ""},
    {"MenuItem788Click", Forma::Kolor, ""},
    {"MenuItem789Click", Forma::Kolor, ""},
    {"MenuItem790Click", Forma::Kolor, ""},
    {"MenuItem791Click", Forma::Kolor, ""},
    {"MenuItem792Click", Forma::Kolor, ""},
    wlasna("MenuItem17Click", MenuItem17Click),
    rozwin("SpeedButton110Click", "PM_PodstawoweKolory"),

    // --- pictures, links, table of contents --------------------------------------------------
    wlasna("MenuItem522Click", MenuItem522Click),
    wlasna("MenuItem296Click", MenuItem296Click),
    // Every standard requires the areas' alt.
    w_xhtml(blok("MenuItem523Click",
                 "<img src=\"|\" style=\"border: 0\" usemap=\"\" width=\"\" height=\"\" alt=\"\"{/}>\n"
                 "<map name=\"\">\n"
                 "  <area shape=\"\" coords=\"\" href=\"\" alt=\"\"{/}>\n"
                 "  <area shape=\"\" coords=\"\" href=\"\" alt=\"\"{/}>\n"
                 "  <area shape=\"\" coords=\"\" href=\"\" alt=\"\"{/}>\n"
                 "</map>"),
            "<img src=\"|\" style=\"border: 0\" usemap=\"\" width=\"\" height=\"\" alt=\"\"{/}>\n"
            "<map id=\"\">\n"
            "  <area shape=\"\" coords=\"\" href=\"\" alt=\"\"{/}>\n"
            "  <area shape=\"\" coords=\"\" href=\"\" alt=\"\"{/}>\n"
            "  <area shape=\"\" coords=\"\" href=\"\" alt=\"\"{/}>\n"
            "</map>"),
    wlasna("MenuItem462Click", MenuItem462Click),
    wlasna("MenuItem367Click", MenuItem367Click),

    // --- comments ---------------------------------------------------------------------------------
    wlasna("MenuItem44Click", MenuItem44Click),
    wlasna("MenuItem264Click", MenuItem264Click),

    // --- "Data, czas" ------------------------------------------------------------------------------
    data("MenuItem39Click", 0),
    data("MenuItem143Click", 1),
    data("MenuItem144Click", 2),
    data("MenuItem145Click", 3),
    data("MenuItem164Click", 4),
    z_fokusem(pary("MenuItem514Click", "<time datetime=\"|\">", "</time>", H5)),
    rozwin("SpeedButton120Click", "PM_DataCzas"),

    // --- "Formularz": controls ---------------------------------------------------------------------
    w_html5(tekst("MenuItem538Click", "<input name=\"|\" id=\"\" type=\"text\" value=\"\" size=\"\" "
                                      "maxlength=\"\" title=\"\"{/}>"),
            "<input name=\"|\" id=\"\" type=\"text\" value=\"\" size=\"\" maxlength=\"\" title=\"\" "
            "pattern=\"\" placeholder=\"\"{/}>"),
    tekst("MenuItem539Click",
          "<input name=\"|\" id=\"\" type=\"number\" min=\"\" max=\"\" placeholder=\"\" title=\"\">", H5),
    tekst("MenuItem511Click",
          "<input name=\"|\" id=\"\" type=\"range\" min=\"\" max=\"\" step=\"\" title=\"\">", H5),
    w_html5(tekst("MenuItem512Click", "<input name=\"|\" id=\"\" type=\"password\" value=\"\" size=\"\" "
                                      "maxlength=\"\" title=\"\"{/}>"),
            "<input name=\"|\" id=\"\" type=\"password\" value=\"\" size=\"\" maxlength=\"\" title=\"\" "
            "pattern=\"\" placeholder=\"\"{/}>"),
    tekst("MenuItem219Click", "<input name=\"|\" id=\"\" type=\"hidden\" value=\"\" title=\"\"{/}>"),
    tekst("MenuItem540Click", "<input name=\"|\" id=\"\" type=\"radio\" value=\"\" title=\"\"{/}>"),
    tekst("MenuItem541Click", "<input name=\"|\" id=\"\" type=\"checkbox\" value=\"\" title=\"\"{/}>"),
    tekst("MenuItem542Click", "<input name=\"|\" id=\"\" type=\"date\" title=\"\">", H5),
    tekst("MenuItem220Click", "<input name=\"|\" id=\"\" type=\"time\" title=\"\">", H5),
    tekst("MenuItem543Click", "<input name=\"|\" id=\"\" type=\"datetime\" title=\"\">", H5),
    tekst("MenuItem221Click", "<input name=\"|\" id=\"\" type=\"datetime-local\" title=\"\">", H5),
    tekst("MenuItem222Click", "<input name=\"|\" id=\"\" type=\"month\" title=\"\">", H5),
    tekst("MenuItem504Click", "<input name=\"|\" id=\"\" type=\"week\" title=\"\">", H5),
    tekst("MenuItem505Click",
          "<input name=\"|\" id=\"\" type=\"url\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">", H5),
    tekst("MenuItem506Click",
          "<input name=\"|\" id=\"\" type=\"email\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">", H5),
    tekst("MenuItem507Click",
          "<input name=\"|\" id=\"\" type=\"search\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">", H5),
    tekst("MenuItem510Click",
          "<input name=\"|\" id=\"\" type=\"tel\" size=\"\" pattern=\"\" placeholder=\"\" title=\"\">", H5),
    tekst("MenuItem509Click", "<input name=\"|\" id=\"\" type=\"color\" value=\"#FFFFFF\" title=\"\">", H5),
    tekst("MenuItem284Click", "<input name=\"|\" id=\"\" type=\"file\" title=\"\"{/}>"),
    blok("MenuItem265Click", "<fieldset>\n  <legend>|</legend>\n  \n</fieldset>"),
    tekst("MenuItem736Click", "<label for=\"|\"></label>"),
    w_html5(tekst("MenuItem223Click",
                  "<textarea name=\"|\" id=\"\" rows=\"\" cols=\"\" title=\"\"></textarea>"),
            "<textarea name=\"|\" id=\"\" rows=\"\" cols=\"\" maxlength=\"\" title=\"\"></textarea>"),
    blok("MenuItem228Click", "<select name=\"|\" id=\"\" title=\"\">\n  \n</select>"),
    blok("MenuItem261Click", "<select name=\"|\" id=\"\" size=\"8\" title=\"\">\n  \n</select>"),
    blok("MenuItem231Click",
         "<select name=\"|\" id=\"\" size=\"8\" multiple=\"multiple\" title=\"\">\n  \n</select>"),
    blok("MenuItem517Click", "<datalist id=\"|\">\n  \n</datalist>", H5),
    blok("MenuItem292Click", "<optgroup label=\"|\">\n  \n</optgroup>"),
    tekst("MenuItem588Click", "<input name=\"|\" id=\"\" type=\"button\" value=\"\"{/}>"),
    tekst("MenuItem591Click", "<input type=\"image\" src=\"|\" alt=\"\"{/}>"),
    tekst("MenuItem229Click", "<input type=\"submit\" value=\"Wyślij\"{/}>"),
    tekst("MenuItem230Click", "<input type=\"reset\" value=\"Wyczyść\"{/}>"),
    tekst("MenuItem365Click", "<keygen name=\"|\" keytype=\"\">", H5),
    tekst("MenuItem502Click", "<output name=\"|\" for=\"\"></output>", H5),
    tekst("MenuItem227Click", "<option value=\"|\"></option>"),
    rozwin("SpeedButton70Click", "PM_PrzyciskFPrzyciski"),
    rozwin("SpeedButton78Click", "PM_PrzyciskFListy"),
    rozwin("SpeedButton82Click", "PM_PrzyciskFPolaDatyICzasu"),
    rozwin("SpeedButton86Click", "PM_PrzyciskFZaznaczenie"),
    rozwin("SpeedButton143Click", "PM_PrzyciskFAutouzupelnianie"),

    // --- "Formularz": attributes ------------------------------------------------------------------
    atrybut("MenuItem537Click", "required=\"required\"", H5),
    atrybut("MenuItem536Click", "placeholder=\"\"", H5),
    atrybut("MenuItem234Click", "maxlength=\"\""),
    atrybut("MenuItem1036Click", "selected=\"selected\""),
    atrybut("MenuItem1037Click", "checked=\"checked\""),
    atrybut("MenuItem282Click", "autocomplete=\"on\"", H5),
    atrybut("MenuItem283Click", "autocomplete=\"off\"", H5),
    atrybut("MenuItem289Click", "disabled=\"disabled\""),
    atrybut("MenuItem587Click", "readonly=\"readonly\""),
    atrybut("MenuItem676Click", "pattern=\"\"", H5),
    atrybut("MenuItem233Click", "autofocus=\"autofocus\"", H5),
    atrybut("MenuItem494Click", "novalidate=\"novalidate\"", H5),

    // --- "Ramka" --------------------------------------------------------------------------------------
    z_pytaniem(w_xhtml(tekst("MenuItem50Click", "<frame name=\"|\" src=\"\"{/}>", H4),
                       "<frame id=\"|\" src=\"\"{/}>"),
               pytanie_frame),
    z_pytaniem(w_xhtml(tekst("MenuItem278Click", "<frame noresize=\"noresize\" name=\"|\" src=\"\"{/}>", H4),
                       "<frame noresize=\"noresize\" id=\"|\" src=\"\"{/}>"),
               pytanie_frame),
    z_pytaniem(w_xhtml(blok("MenuItem195Click", "<frame name=\"|\" src=\"\">\n<noframes>\n  \n</noframes>", H4),
                       "<frame id=\"|\" src=\"\"{/}>\n<noframes>\n  \n</noframes>"),
               pytanie_frame),
    z_pytaniem(blok("MenuItem189Click", "<noframes>\n  |\n</noframes>", H4), pytanie_noframes),
    atrybut("MenuItem276Click", "scrolling=\"auto\"", H4),
    atrybut("MenuItem279Click", "scrolling=\"yes\"", H4),
    atrybut("MenuItem280Click", "scrolling=\"no\"", H4),
    z_pytaniem(blok("MenuItem188Click", "<frameset>\n  |\n</frameset>", H4), pytanie_frameset),
    atrybut("MenuItem192Click", "cols=\"\"", H4),
    atrybut("MenuItem193Click", "rows=\"\"", H4),
    z_pytaniem(w_xhtml(tekst("MenuItem194Click",
                             "<iframe name=\"|\" src=\"\" width=\"\" height=\"\"></iframe>"),
                       "<iframe id=\"|\" src=\"\" width=\"\" height=\"\"></iframe>"),
               pytanie_iframe, true),

    // --- "Tabela" and "Lista" ------------------------------------------------------------------------
    para("MenuItem160Click", "thead"),
    para("MenuItem161Click", "tbody"),
    para("MenuItem162Click", "tfoot"),
    para("MenuItem155Click", "caption"),
    para("MenuItem157Click", "th"),
    para("MenuItem149Click", "tr"),
    para("MenuItem150Click", "td"),
    para("MenuItem16Click", "li"),
    para("MenuItem237Click", "dt"),
    para("MenuItem238Click", "dd"),
    atrybut("MenuItem158Click", "rowspan=\"\""),
    atrybut("MenuItem159Click", "colspan=\"\""),
    atrybut("MenuItem199Click", "frame=\"void\"", H4),
    atrybut("MenuItem206Click", "frame=\"box\"", H4),
    atrybut("MenuItem204Click", "frame=\"hsides\"", H4),
    atrybut("MenuItem205Click", "frame=\"vsides\"", H4),
    atrybut("MenuItem201Click", "frame=\"above\"", H4),
    atrybut("MenuItem200Click", "frame=\"below\"", H4),
    atrybut("MenuItem202Click", "frame=\"lhs\"", H4),
    atrybut("MenuItem203Click", "frame=\"rhs\"", H4),
    atrybut("MenuItem209Click", "rules=\"none\"", H4),
    atrybut("MenuItem207Click", "rules=\"all\"", H4),
    atrybut("MenuItem208Click", "rules=\"rows\"", H4),
    atrybut("MenuItem210Click", "rules=\"cols\"", H4),
    atrybut("MenuItem211Click", "rules=\"groups\"", H4),
    w_html5(tekst("MenuItem169Click", "<col span=\"|\" align=\"\" valign=\"\" width=\"\"{/}>"),
            "<col span=\"|\" style=\"\"{/}>"),
    w_html5(blok("MenuItem170Click",
                 "<colgroup span=\"|\" align=\"\" valign=\"\" width=\"\">\n  \n</colgroup>"),
            "<colgroup span=\"|\" style=\"\">\n  \n</colgroup>"),

    // --- headings, sections and other elements ----------------------------------------------------
    para("MenuItem62Click", "h1"),
    para("MenuItem67Click", "h2"),
    para("MenuItem68Click", "h3"),
    para("MenuItem69Click", "h4"),
    para("MenuItem70Click", "h5"),
    para("MenuItem71Click", "h6"),
    dialog("MenuItem184Click", "div"),
    dialog("MenuItem185Click", "span"),
    dialog("MenuItem500Click", "article", H5),
    dialog("MenuItem801Click", "main", H5),
    dialog("MenuItem528Click", "header", H5),
    dialog("MenuItem529Click", "footer", H5),
    dialog("MenuItem530Click", "nav", H5),
    dialog("MenuItem531Click", "menu", H5),
    dialog("MenuItem532Click", "section", H5),
    dialog("MenuItem535Click", "aside", H5),
    dialog("MenuItem555Click", "hgroup", H5),
    tekst("MenuItem501Click",
          "<command type=\"|\" label=\"\" checked=\"checked\" icon=\"\" onclick=\"\">", H5),
    tekst("MenuItem802Click", "<menuitem label=\"|\" icon=\"\" onclick=\"\"></menuitem>", H5),
    tekst("MenuItem737Click", "<dialog open=\"open\">|</dialog>", H5),
    tekst("MenuItem524Click", "<progress value=\"|\" max=\"\"></progress>", H5),
    tekst("MenuItem515Click",
          "<track src=\"|\" kind=\"\" srclang=\"\" label=\"\" default=\"default\">", H5),
    tekst("MenuItem544Click", "<source src=\"|\" type=\"\">", H5),
    blok("MenuItem534Click", "<figure>\n  |\n  <figcaption></figcaption>\n</figure>", H5),
    blok("MenuItem499Click",
         "<canvas id=\"|\" width=\"\" height=\"\">\n"
         "  Twoja przeglądarka nie obsługuje tagu \"canvas\".\n</canvas>",
         H5),
    z_fokusem(pary("MenuItem526Click",
                   "<meter value=\"|\" min=\"\" max=\"\" low=\"\" high=\"\" optimum=\"\">", "</meter>", H5)),
    tekst("MenuItem48Click", "<hr{/}>"),
    tekst("MenuItem492Click", "<button name=\"|\" id=\"\" type=\"button\"></button>"),
    tekst("MenuItem675Click",
          "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Praesent dignissim\n"
          "convallis bibendum. In non ligula tellus. Aliquam est turpis, pretium at\n"
          "pulvinar vel, bibendum sit amet ligula. Class aptent taciti sociosqu ad litora\n"
          "torquent per conubia nostra, per inceptos himenaeos. Nullam tellus diam,\n"
          "ultrices vitae scelerisque vel, lacinia ut risus. Praesent massa lectus,\n"
          "condimentum sit amet malesuada egestas, consectetur vel metus. Suspendisse\n"
          "adipiscing porta nisi in fringilla. Mauris rutrum ultrices diam, a lobortis\n"
          "erat porta sit amet. Duis porttitor, nibh a porttitor venenatis, orci lorem\n"
          "aliquet libero, ac iaculis metus velit eget nibh. Suspendisse facilisis, nulla\n"
          "ut pellentesque sodales, enim ligula volutpat felis, ac semper mauris augue\n"
          "vitae ipsum. Suspendisse semper justo eu mauris ullamcorper rutrum."),

    // --- drop-down buttons of the "Wstawianie" page ------------------------------------------------
    rozwin("SpeedButton41Click", "PM_PrzyciskWGrupaElementow"),
    rozwin("SpeedButton42Click", "PM_PrzyciskWNaglowki"),
    rozwin("SpeedButton59Click", "PM_PrzyciskWZnakiSpecjalne"),
};

bool przejdz_bramke(TForm1 &okno, Bramka b)
{
    switch (b) {
    case Bramka::Html5: return bramka_html5(okno);
    case Bramka::Html4: return bramka_html4(okno);
    case Bramka::Brak: break;
    }
    return true;
}

bool dokument_css(const TForm1 &okno)
{
    return okno.rodzaj_dokumentu == QLatin1String("CSS");
}

void wstaw_deklaracje(TForm1 &okno, QObject *nadawca, const QString &deklaracja)
{
    const QString przed = ustaw_styl(okno, nadawca);
    okno.aktywny_edytor()->setSelText(przed + deklaracja);
}

// The row's text for the active document, the closer written out.
QString tekst_wiersza(const TForm1 &okno, const Polecenie &p)
{
    const char *t = p.tekst;
    if (*p.html5 && czy_html5(okno))
        t = p.html5;
    else if (*p.xhtml && okno.tryb_xhtml == 1)
        t = p.xhtml;
    QString wynik = QString::fromUtf8(t);
    wynik.replace(QLatin1String("{/}"), okno.zamkniecie_znacznika_pustego);
    return wynik;
}

// Takes the caret mark out of the text; its index, or -1 for none.
qsizetype bez_kursora(QString &tekst)
{
    const qsizetype i = tekst.indexOf(QLatin1Char('|'));
    if (i >= 0)
        tekst.remove(i, 1);
    return i;
}

// Start tag and end tag around the selection (caret after them), or the
// empty pair with the caret at the start tag's mark, or between the tags.
void wstaw_pare(TForm1 &okno, QString poczatek, const QString &koniec)
{
    TSynEdit *e = okno.aktywny_edytor();
    const qsizetype kursor = bez_kursora(poczatek);
    if (e->SelAvail())
        e->setSelText(poczatek + e->SelText() + koniec);
    else
        wstaw_tekst(okno, poczatek + koniec, kursor >= 0 ? kursor : poczatek.size());
}

void wykonaj(TForm1 &okno, const Polecenie &p, QObject *nadawca)
{
    const QString t = QString::fromUtf8(p.tekst);
    switch (p.forma) {
    case Forma::W:
        if (p.bramka != Bramka::Brak
            && (zablokowane_tylko_do_odczytu(okno) || !przejdz_bramke(okno, p.bramka)))
            return;
        wstaw_znacznik_wokol_zaznaczenia(okno, t);
        return;
    case Forma::Wlasna:
        p.wlasna(okno, nadawca);
        return;
    case Forma::Rozwin: {
        const QString obsluga = QString::fromLatin1(p.obsluga);
        rozwin_menu_przycisku(okno, obsluga.chopped(5), t);
        return;
    }
    default:
        break;
    }

    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (!przejdz_bramke(okno, p.bramka)) {
        if (p.fokus_po_odmowie)
            daj_fokus_edytorowi(okno);
        return;
    }
    if (p.pytanie
        && !ostrzezenie_o_standardach(okno, QString::fromUtf8(p.pytanie), p.bez_pytania_w_html5))
        return;

    TSynEdit *e = okno.aktywny_edytor();
    switch (p.forma) {
    case Forma::T:
        if (dokument_css(okno))
            wstaw_deklaracje(okno, nadawca, QString::fromUtf8(p.koniec));
        else
            wstaw_znacznik_wokol_zaznaczenia(okno, t);
        break;
    case Forma::S:
        if (dokument_css(okno))
            wstaw_deklaracje(okno, nadawca, QString::fromUtf8(p.koniec));
        else
            wstaw_pare(okno, t, QStringLiteral("</span>"));
        break;
    case Forma::P:
        wstaw_pare(okno, t, QString::fromUtf8(p.koniec));
        break;
    case Forma::D:
        okienko_wstawiania_znacznika(okno, t);
        return;
    case Forma::Tekst:
    case Forma::Blok: {
        QString tekst = tekst_wiersza(okno, p);
        const qsizetype kursor = bez_kursora(tekst);
        wstaw_tekst(okno, tekst, kursor, p.forma == Forma::Blok);
        break;
    }
    case Forma::Atrybut:
        wstaw_atrybut(okno, t);
        break;
    case Forma::Deklaracja:
        wstaw_deklaracje(okno, nadawca, t);
        break;
    case Forma::Kolor: {
        // The keyword comes from the caption of the command's own menu item,
        // whichever twin was clicked.
        const QString obsluga = QString::fromLatin1(p.obsluga);
        if (QAction *a = okno.pozycja(obsluga.chopped(5)))
            wstaw_kolor(okno, a->text());
        break;
    }
    case Forma::Data:
        // One reading of the clock: two would disagree around midnight. The
        // weekday is the user's regional settings', not the program's own
        // Polish default locale.
        e->setSelText(tekst_daty(QDateTime::currentDateTime(), QLocale::system(), p.wariant));
        break;
    default:
        break;
    }
    daj_fokus_edytorowi(okno);
}

// The trail id: the unit and the component's number ("1:43", "1:S110").
QString id_sladu(const QString &obsluga)
{
    // Built in one buffer: every window registers several hundred of these.
    QString id;
    id.reserve(3 + obsluga.size());
    id += obsluga.startsWith(QLatin1String("Speed")) ? QLatin1String("1:S") : QLatin1String("1:");
    for (QChar z : obsluga)
        if (z.isDigit())
            id += z;
    return id;
}

} // namespace

QString tekst_daty(const QDateTime &chwila, const QLocale &jezyk, int rodzaj)
{
    static const char *const wzory[] = {"dd.MM.yyyy", "dddd, dd.MM.yyyy", "HH:mm",
                                        "dd.MM.yyyy HH:mm", "dddd, dd.MM.yyyy HH:mm"};
    if (rodzaj < 0 || rodzaj >= int(std::size(wzory)))
        return QString();
    return jezyk.toString(chwila, QString::fromLatin1(wzory[rodzaj]));
}

void zarejestruj_polecenia_wstawiania(TForm1 &okno)
{
    for (const Polecenie &p : polecenia) {
        for (const char *nazwa : {p.obsluga, p.blizniak}) {
            if (!*nazwa)
                continue;
            const QString obsluga = QString::fromLatin1(nazwa);
            const QString id = id_sladu(obsluga);
            okno.rejestr.dodaj(obsluga, [&okno, &p, id](QObject *nadawca) {
                okno.slad(id);
                wykonaj(okno, p, nadawca);
            });
        }
    }
    podlacz_pasek_wstawiania(okno);
    zglos_okno_komentarza(okno);
}
