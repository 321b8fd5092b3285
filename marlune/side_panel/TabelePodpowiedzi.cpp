/*
 * Holds two static tables, ready-made tag snippets and the attributes of each element, and turns
 * them into string lists. For snippets, control runs from wersja_dokumentu, which takes the
 * document type from the main form, to wiersze_dla_wersji, which picks the rows whose version
 * digit fits, and on to wiersze_znacznikow_obejmujacych, which drops the rows of empty elements.
 * Attributes take a separate path: atrybuty_elementu finds the row of one element and
 * dodaj_atrybuty expands its shorthand, with no filtering by version. The two paths treat version
 * digits differently: snippets come out without them, attributes keep them for the caller to
 * interpret. The tables are constant and the functions keep nothing between calls.
 */
#include "TabelePodpowiedzi.h"

#include "css/Znaczniki.h"
#include "shell/Unit1.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

// The 333 tag snippets, each led by its version digit: "1" every version,
// "2" HTML 4, "3" XHTML, "4" HTML 4 and XHTML, "5" HTML 5, "6" HTML 4 and
// HTML 5, "7" XHTML and HTML 5. Ordered by element name.
constexpr const char *podpowiedzi[] = {
    R"(1a href="")",
    R"(1a href="" target="")",
    R"(7a id="")",
    R"(2a name="")",
    R"(1abbr title="")",
    R"(4acronym)",
    R"(1address)",
    R"(4applet code="" width="" height="")",
    R"(1area shape="" coords="" href="" alt="")",
    R"(5article)",
    R"(5aside)",
    R"(5audio src="" controls="controls")",
    R"(5audio src="" controls="controls" autoplay="autoplay")",
    R"(5audio src="" controls="controls" autoplay="autoplay" loop="loop")",
    R"(1b)",
    R"(1base href="")",
    R"(4basefont size="")",
    R"(4basefont size="" color="")",
    R"(4basefont size="" color="" face="")",
    R"(5bdi)",
    R"(1bdo dir="ltr")",
    R"(1bdo dir="rtl")",
    R"(4big)",
    R"(1blockquote cite="")",
    R"(1body)",
    R"(1br)",
    R"(1button name="" type="button")",
    R"(1button name="" id="" type="button")",
    R"(1button name="" type="submit")",
    R"(1button name="" type="reset")",
    R"(5canvas width="" height="")",
    R"(5canvas id="" width="" height="")",
    R"(1caption)",
    R"(4center)",
    R"(1cite)",
    R"(1code)",
    R"(1col span="")",
    R"(1col span="" style="width: ")",
    R"(4col span="" width="")",
    R"(5col span="" class="")",
    R"(1colgroup span="")",
    R"(1colgroup span="" style="width: ")",
    R"(4colgroup span="" width="")",
    R"(5colgroup span="" class="")",
    R"(5command type="" label="" icon="" onclick="")",
    R"(5command type="" label="" checked="checked" icon="" onclick="")",
    R"(5datalist id="")",
    R"(1dd)",
    R"(1del datetime="")",
    R"(5details)",
    R"(1dfn)",
    R"(5dialog)",
    R"(5dialog open="open")",
    R"(4dir)",
    R"(1div)",
    R"(1div id="")",
    R"(1div class="")",
    R"(1div id="" class="")",
    R"(1dl)",
    R"(1dt)",
    R"(1em)",
    R"(5embed)",
    R"(5embed src="")",
    R"(5embed src="" type="")",
    R"(5embed src="" width="" height="")",
    R"(5embed src="" type="" width="" height="")",
    R"(1fieldset)",
    R"(5fieldset name="")",
    R"(5figcaption)",
    R"(5figure)",
    R"(4font size="")",
    R"(4font color="")",
    R"(4font face="")",
    R"(4font size="" color="" face="")",
    R"(5footer)",
    R"(1form name="" action="" method="post")",
    R"(1form name="" action="" method="post" enctype="application/x-www-form-urlencoded")",
    R"(1form name="" action="" method="post" enctype="text/plain")",
    R"(1form name="" action="" method="post" enctype="multipart/form-data")",
    R"(1form name="" action="" method="get")",
    R"(1form name="" action="" method="get" enctype="application/x-www-form-urlencoded")",
    R"(1form name="" action="" method="get" enctype="text/plain")",
    R"(1form name="" id="" action="" method="post")",
    R"(1form name="" id="" action="" method="post" enctype="application/x-www-form-urlencoded")",
    R"(1form name="" id="" action="" method="post" enctype="text/plain")",
    R"(1form name="" id="" action="" method="post" enctype="multipart/form-data")",
    R"(1form name="" id="" action="" method="get")",
    R"(1form name="" id="" action="" method="get" enctype="application/x-www-form-urlencoded")",
    R"(1form name="" id="" action="" method="get" enctype="text/plain")",
    R"(1form id="" action="" method="post")",
    R"(1form id="" action="" method="post" enctype="application/x-www-form-urlencoded")",
    R"(1form id="" action="" method="post" enctype="text/plain")",
    R"(1form id="" action="" method="post" enctype="multipart/form-data")",
    R"(1form id="" action="" method="get")",
    R"(1form id="" action="" method="get" enctype="application/x-www-form-urlencoded")",
    R"(1form id="" action="" method="get" enctype="text/plain")",
    R"(3frame id="" src="")",
    R"(6frame name="" src="")",
    R"(4frameset rows="")",
    R"(4frameset cols="")",
    R"(1h1)",
    R"(1h2)",
    R"(1h3)",
    R"(1h4)",
    R"(1h5)",
    R"(1h6)",
    R"(1head)",
    R"(5header)",
    R"(5hgroup)",
    R"(1hr)",
    R"(1html)",
    R"(5html manifest="")",
    R"(1i)",
    R"(1iframe src="" width="" height="")",
    R"(1iframe name="" src="" width="" height="")",
    R"(1img src="" style="border: 0" alt="")",
    R"(1img src="" style="border: 0" width="" height="" alt="")",
    R"(1input name="" type="" value="" size="" title="")",
    R"(5input name="" type="" value="" size="" placeholder="" title="")",
    R"(1input name="" id="" type="" value="" size="" title="")",
    R"(5input name="" id="" type="" value="" size="" placeholder="" title="")",
    R"(1input name="" type="button" value="" title="")",
    R"(1input name="" id="" type="button" value="" title="")",
    R"(1input name="" type="checkbox" value="" title="")",
    R"(5input name="" type="checkbox" value="" required="required" title="")",
    R"(1input name="" id="" type="checkbox" value="" title="")",
    R"(5input name="" id="" type="checkbox" value="" required="required" title="")",
    R"(5input name="" type="color" value="#FFFFFF" title="")",
    R"(5input name="" id="" type="color" value="#FFFFFF" title="")",
    R"(5input name="" type="date" value="" min="" max="" step="" title="")",
    R"(5input name="" type="date" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="date" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="date" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" type="datetime" value="" min="" max="" step="" title="")",
    R"(5input name="" type="datetime" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="datetime" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="datetime" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" type="datetime-local" value="" min="" max="" step="" title="")",
    R"(5input name="" type="datetime-local" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="datetime-local" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="datetime-local" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" type="email" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" type="email" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(5input name="" id="" type="email" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" id="" type="email" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(1input name="" type="file" title="")",
    R"(5input name="" type="file" accept="" required="required" title="")",
    R"(1input name="" id="" type="file" title="")",
    R"(5input name="" id="" type="file" accept="" required="required" title="")",
    R"(1input name="" type="hidden" value="" title="")",
    R"(1input name="" id="" type="hidden" value="" title="")",
    R"(1input type="image" src="" alt="" title="")",
    R"(1input name="" type="image" src="" alt="" title="")",
    R"(1input name="" id="" type="image" src="" alt="" title="")",
    R"(5input name="" type="month" value="" min="" max="" step="" title="")",
    R"(5input name="" type="month" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="month" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="month" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" type="number" value="" min="" max="" step="" title="")",
    R"(5input name="" type="number" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="number" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="number" value="" min="" max="" step="" required="required" title="")",
    R"(1input name="" type="password" value="" size="" maxlength="" title="")",
    R"(5input name="" type="password" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" type="password" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(1input name="" id="" type="password" value="" size="" maxlength="" title="")",
    R"(5input name="" id="" type="password" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" id="" type="password" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(1input name="" type="radio" value="" title="")",
    R"(5input name="" type="radio" value="" required="required" title="")",
    R"(1input name="" id="" type="radio" value="" title="")",
    R"(5input name="" id="" type="radio" value="" required="required" title="")",
    R"(5input name="" type="range" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="range" value="" min="" max="" step="" title="")",
    R"(1input type="reset" value="Wyczyść" title="")",
    R"(1input name="" type="reset" value="Wyczyść" title="")",
    R"(1input name="" id="" type="reset" value="Wyczyść" title="")",
    R"(5input name="" type="search" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" type="search" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(5input name="" id="" type="search" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" id="" type="search" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(1input type="submit" value="Wyślij" title="")",
    R"(1input name="" type="submit" value="Wyślij" title="")",
    R"(1input name="" id="" type="submit" value="Wyślij" title="")",
    R"(5input name="" type="tel" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" type="tel" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(5input name="" id="" type="tel" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" id="" type="tel" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(1input name="" type="text" value="" size="" maxlength="" title="")",
    R"(5input name="" type="text" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" type="text" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(1input name="" id="" type="text" value="" size="" maxlength="" title="")",
    R"(5input name="" id="" type="text" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" id="" type="text" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(5input name="" type="time" value="" min="" max="" step="" title="")",
    R"(5input name="" type="time" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="time" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="time" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" type="url" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" type="url" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(5input name="" id="" type="url" value="" size="" maxlength="" pattern="" placeholder="" title="")",
    R"(5input name="" id="" type="url" value="" size="" maxlength="" pattern="" placeholder="" required="required" title="")",
    R"(5input name="" type="week" value="" min="" max="" step="" title="")",
    R"(5input name="" type="week" value="" min="" max="" step="" required="required" title="")",
    R"(5input name="" id="" type="week" value="" min="" max="" step="" title="")",
    R"(5input name="" id="" type="week" value="" min="" max="" step="" required="required" title="")",
    R"(1ins datetime="")",
    R"(1kbd)",
    R"(5keygen name="")",
    R"(5keygen name="" keytype="")",
    R"(1label)",
    R"(1label for="")",
    R"(1legend)",
    R"(1li)",
    R"(1li id="")",
    R"(1link rel="" href="" type="")",
    R"(5main)",
    R"(3map id="")",
    R"(6map name="")",
    R"(5mark)",
    R"(1menu)",
    R"(5menu type="")",
    R"(5menu type="" label="")",
    R"(5menuitem label="" icon="")",
    R"(5meta charset="")",
    R"(1meta http-equiv="" content="")",
    R"(1meta name="" content="")",
    R"(5meter value="")",
    R"(5meter value="" min="" max="")",
    R"(5meter value="" min="" max="" low="" high="" optimum="")",
    R"(5nav)",
    R"(4noframes)",
    R"(1noscript)",
    R"(1object data="" type="")",
    R"(3object id="")",
    R"(3object id="" data="" type="")",
    R"(3object id="" data="" width="" height="")",
    R"(3object id="" data="" type="" width="" height="")",
    R"(6object name="")",
    R"(6object name="" data="" type="")",
    R"(6object name="" data="" width="" height="")",
    R"(6object name="" data="" type="" width="" height="")",
    R"(1ol)",
    R"(1ol start="")",
    R"(1ol class="")",
    R"(1optgroup label="")",
    R"(1option value="")",
    R"(1option value="" selected="selected")",
    R"(5output name="" for="")",
    R"(5output name="" id="" for="")",
    R"(1p)",
    R"(1p id="")",
    R"(1p class="")",
    R"(1param name="" value="")",
    R"(1pre)",
    R"(5progress value="" max="")",
    R"(1q cite="")",
    R"(5rp)",
    R"(5rt)",
    R"(5ruby)",
    R"(1s)",
    R"(1samp)",
    R"(1script type="text/javascript")",
    R"(1script type="text/javascript" src="")",
    R"(5section)",
    R"(1select name="" title="")",
    R"(1select name="" size="" title="")",
    R"(1select name="" size="" multiple="multiple" title="")",
    R"(5select name="" title="" required="required")",
    R"(5select name="" size="" title="" required="required")",
    R"(5select name="" size="" multiple="multiple" title="" required="required")",
    R"(1select name="" id="" title="")",
    R"(1select name="" id="" size="" title="")",
    R"(1select name="" id="" size="" multiple="multiple" title="")",
    R"(5select name="" id="" title="" required="required")",
    R"(5select name="" id="" size="" title="" required="required")",
    R"(5select name="" id="" size="" multiple="multiple" title="" required="required")",
    R"(1small)",
    R"(5source src="" type="")",
    R"(5source src="" type="" media="")",
    R"(1span)",
    R"(1span id="")",
    R"(1span class="")",
    R"(4strike)",
    R"(1strong)",
    R"(1style type="text/css")",
    R"(1sub)",
    R"(5summary)",
    R"(1sup)",
    R"(1table border="" style="width: ")",
    R"(4table border="" width="")",
    R"(1table border="" style="width: ; border-spacing: ")",
    R"(4table border="" width="" cellspacing="")",
    R"(4table border="" width="" cellpadding="" cellspacing="")",
    R"(1table border="" style="width: ; border-collapse: collapse")",
    R"(4table border="" width="" cellpadding="" cellspacing="" summary="")",
    R"(4table border="" width="" align="")",
    R"(4table border="" width="" bgcolor="")",
    R"(1tbody)",
    R"(1td)",
    R"(1td colspan="")",
    R"(1td rowspan="")",
    R"(1td colspan="" rowspan="")",
    R"(1textarea name="" rows="" cols="" title="")",
    R"(5textarea name="" rows="" cols="" maxlength="" placeholder="" title="")",
    R"(5textarea name="" rows="" cols="" maxlength="" placeholder="" required="required" title="")",
    R"(1textarea name="" id="" rows="" cols="" title="")",
    R"(5textarea name="" id="" rows="" cols="" maxlength="" placeholder="" title="")",
    R"(5textarea name="" id="" rows="" cols="" maxlength="" required="required" title="")",
    R"(1tfoot)",
    R"(1th)",
    R"(1th colspan="")",
    R"(1th rowspan="")",
    R"(1th colspan="" rowspan="")",
    R"(1thead)",
    R"(5time)",
    R"(5time datetime="")",
    R"(5time pubdate="")",
    R"(1title)",
    R"(1tr)",
    R"(5track src="" kind="" srclang="" label="")",
    R"(5track src="" kind="" srclang="" label="" default="default")",
    R"(4tt)",
    R"(5u)",
    R"(1ul)",
    R"(1var)",
    R"(5video width="" height="" controls="controls" src="")",
    R"(5video width="" height="" controls="controls" src="" poster="")",
    R"(5video width="" height="" controls="controls" autoplay="autoplay" src="")",
    R"(5video width="" height="" controls="controls" autoplay="autoplay" loop="loop" src="")",
    R"(5video width="" height="" controls="controls" src="" poster="" preload="")",
    R"(5video width="" height="" controls="controls" autoplay="autoplay" loop="loop" src="" poster="")",
    R"(5wbr)",
};
// Change this number together with the table whenever a row is added or removed. The check also
// catches a lost comma: C++ joins adjacent string literals, so two rows would silently become one
// and the count would come out as 332.
static_assert(std::size(podpowiedzi) == 333);

// Attributes per element. "@r" stands for id, class, style and title, "@j"
// for the language and direction, "@z" for the ten mouse and key events,
// "@5" for the attributes every element has in HTML 5 only. A leading
// digit is the version marker the item keeps.
struct AtrybutyElementu {
    // Must be written in lower case, because atrybuty_elementu lowers the name it is given and
    // then compares it byte for byte with this field.
    const char *element;
    // Items separated by spaces, in the order in which they are to appear in the result. Plain
    // names, names with a version digit and @ groups may be mixed freely, and a group expands at
    // the place where it stands.
    const char *atrybuty;
};

// A long row is split over several literals which the language joins without adding anything, so
// each piece but the last must end with a space; without it "4coords" and "onfocus" would fuse
// into one name. A row such as "@r @j @5 @z" expands to 4 + 3 + 7 + 10 = 24 items. Elements like
// acronym, big and tt leave out "@5", and rows like br or iframe spell out the four names of "@r"
// by hand, with the same result.
constexpr AtrybutyElementu atrybuty[] = {
    {"a", "href hreflang type rel 4rev 4charset 4name target accesskey tabindex 4shape 4coords "
          "onfocus onblur 5download 5media @r @j @5 @z"},
    {"abbr", "@r @j @5 @z"},
    {"acronym", "@r @j @z"},
    {"address", "@r @j @5 @z"},
    {"applet", "code codebase archive object alt name width height align hspace vspace id class "
               "style title"},
    {"area", "shape coords href 4nohref alt target tabindex accesskey onfocus onblur 5hreflang "
             "5rel 5media @r @j @5 @z"},
    {"article", "@r @j @5 @z"},
    {"aside", "@r @j @5 @z"},
    {"audio", "src controls autoplay loop preload @r @j @5 @z"},
    {"b", "@r @j @5 @z"},
    {"base", "href target"},
    {"basefont", "id size color face"},
    {"bdi", "@r @j @5 @z"},
    {"bdo", "lang dir id class style title 3xml:lang"},
    {"big", "@r @j @z"},
    {"blockquote", "cite @r @j @5 @z"},
    {"body", "onload onunload 4background 4bgcolor 4text 4link 4vlink 4alink @r @j @5 @z"},
    {"br", "4clear id class style title"},
    {"button", "name value type disabled tabindex accesskey onfocus onblur 5autofocus 5form "
               "@r @j @5 @z"},
    {"canvas", "width height @r @j @5 @z"},
    {"caption", "4align @r @j @5 @z"},
    {"center", "@r @j @z"},
    {"cite", "@r @j @5 @z"},
    {"code", "@r @j @5 @z"},
    {"col", "span 4width 4align 4valign @r @j @5 @z"},
    {"colgroup", "span 4width 4align 4valign @r @j @5 @z"},
    {"command", "type label icon disabled checked radiogroup @r @j @5 @z"},
    {"datalist", "@r @j @5 @z"},
    {"dd", "@r @j @5 @z"},
    {"del", "cite datetime @r @j @5 @z"},
    {"details", "open @r @j @5 @z"},
    {"dfn", "@r @j @5 @z"},
    {"dialog", "open @r @j @5 @z"},
    {"dir", "compact @r @j @z"},
    {"div", "4align @r @j @5 @z"},
    {"dl", "4compact @r @j @5 @z"},
    {"dt", "@r @j @5 @z"},
    {"em", "@r @j @5 @z"},
    {"embed", "src type width height @r @j @5 @z"},
    {"fieldset", "5disabled 5form 5name @r @j @5 @z"},
    {"figcaption", "@r @j @5 @z"},
    {"figure", "@r @j @5 @z"},
    {"font", "size color face @r @j"},
    {"footer", "@r @j @5 @z"},
    {"form", "action method enctype accept-charset 4accept 4name target onsubmit onreset "
             "5autocomplete 5novalidate @r @j @5 @z"},
    {"frame", "longdesc name src frameborder marginwidth marginheight noresize scrolling id "
              "class style title"},
    {"frameset", "rows cols onload onunload id class style title"},
    {"h1", "4align @r @j @5 @z"},
    {"h2", "4align @r @j @5 @z"},
    {"h3", "4align @r @j @5 @z"},
    {"h4", "4align @r @j @5 @z"},
    {"h5", "4align @r @j @5 @z"},
    {"h6", "4align @r @j @5 @z"},
    {"head", "4profile @j"},
    {"header", "@r @j @5 @z"},
    {"hgroup", "@r @j @5 @z"},
    {"hr", "4align 4noshade 4size 4width @r @j @5 @z"},
    {"html", "3xmlns 5manifest @j"},
    {"i", "@r @j @5 @z"},
    {"iframe", "src name width height 4longdesc 4frameborder 4marginwidth 4marginheight "
               "4scrolling 4align 5sandbox 5srcdoc id class style title"},
    {"img", "src alt width height usemap ismap 4longdesc 4name 4align 4border 4hspace 4vspace "
            "@r @j @5 @z"},
    {"input", "type name value size maxlength checked disabled readonly src alt accept tabindex "
              "accesskey onfocus onblur onselect onchange 4align 5autocomplete 5autofocus 5form "
              "5list 5min 5max 5step 5multiple 5pattern 5placeholder 5required @r @j @5 @z"},
    {"ins", "cite datetime @r @j @5 @z"},
    {"kbd", "@r @j @5 @z"},
    {"keygen", "name challenge keytype autofocus disabled form @r @j @5 @z"},
    {"label", "for accesskey onfocus onblur 5form @r @j @5 @z"},
    {"legend", "accesskey 4align @r @j @5 @z"},
    {"li", "value 4type @r @j @5 @z"},
    {"link", "rel href hreflang type media 4rev 4charset 5sizes @r @j @5 @z"},
    {"main", "@r @j @5 @z"},
    {"map", "name @r @j @5 @z"},
    {"mark", "@r @j @5 @z"},
    {"menu", "4compact 5type 5label @r @j @5 @z"},
    {"menuitem", "label icon @r @j @5 @z"},
    {"meta", "name content http-equiv 4scheme 5charset @j"},
    {"meter", "value min max low high optimum @r @j @5 @z"},
    {"nav", "@r @j @5 @z"},
    {"noframes", "@r @j @z"},
    {"noscript", "@r @j @5 @z"},
    {"object", "data type name width height usemap tabindex 4classid 4codebase 4codetype "
               "4archive 4standby 4declare 4align 4border 4hspace 4vspace 5form @r @j @5 @z"},
    {"ol", "start type 4compact 5reversed @r @j @5 @z"},
    {"optgroup", "label disabled @r @j @5 @z"},
    {"option", "value label selected disabled @r @j @5 @z"},
    {"output", "for form name @r @j @5 @z"},
    {"p", "4align @r @j @5 @z"},
    {"param", "name value id 4type 4valuetype"},
    {"pre", "4width @r @j @5 @z"},
    {"progress", "value max @r @j @5 @z"},
    {"q", "cite @r @j @5 @z"},
    {"rp", "@r @j @5 @z"},
    {"rt", "@r @j @5 @z"},
    {"ruby", "@r @j @5 @z"},
    {"s", "@r @j @5 @z"},
    {"samp", "@r @j @5 @z"},
    {"script", "type src defer charset 4language 5async"},
    {"section", "@r @j @5 @z"},
    {"select", "name size multiple disabled tabindex onfocus onblur onchange 5autofocus 5form "
               "5required @r @j @5 @z"},
    {"small", "@r @j @5 @z"},
    {"source", "src type media"},
    {"span", "@r @j @5 @z"},
    {"strike", "@r @j @z"},
    {"strong", "@r @j @5 @z"},
    {"style", "type media title @j"},
    {"sub", "@r @j @5 @z"},
    {"summary", "@r @j @5 @z"},
    {"sup", "@r @j @5 @z"},
    {"table", "border 4summary 4width 4frame 4rules 4cellspacing 4cellpadding 4align 4bgcolor "
              "@r @j @5 @z"},
    {"tbody", "4align 4valign @r @j @5 @z"},
    {"td", "colspan rowspan headers 4abbr 4axis 4scope 4align 4valign 4nowrap 4bgcolor 4width "
           "4height @r @j @5 @z"},
    {"textarea", "name rows cols disabled readonly tabindex accesskey onfocus onblur onselect "
                 "onchange 5autofocus 5form 5maxlength 5placeholder 5required 5wrap @r @j @5 @z"},
    {"tfoot", "4align 4valign @r @j @5 @z"},
    {"th", "colspan rowspan headers scope abbr 4axis 4align 4valign 4nowrap 4bgcolor 4width "
           "4height @r @j @5 @z"},
    {"thead", "4align 4valign @r @j @5 @z"},
    {"time", "datetime pubdate @r @j @5 @z"},
    {"title", "@j"},
    {"tr", "4align 4valign 4bgcolor @r @j @5 @z"},
    {"track", "src kind srclang label default"},
    {"tt", "@r @j @z"},
    {"u", "@r @j @5 @z"},
    {"ul", "4type 4compact @r @j @5 @z"},
    {"var", "@r @j @5 @z"},
    {"video", "src width height poster controls autoplay loop preload @r @j @5 @z"},
    {"wbr", "@r"},
};

// Expansion of "@r". No item carries a digit, so these four come out unmarked for whichever
// element uses the group.
constexpr const char *grupa_r = "id class style title";
// Expansion of "@j". lang and dir come out unmarked, while xml:lang keeps its 3 and so reaches the
// caller as an XHTML attribute.
constexpr const char *grupa_j = "lang dir 3xml:lang";
// Expansion of "@5". The 5 in the group's name only selects this string and is not passed on to
// the items, so each name here has to carry its own 5; one added without it would be reported as
// an unmarked attribute.
constexpr const char *grupa_5 = "5accesskey 5tabindex 5hidden 5contenteditable 5draggable "
                                "5spellcheck 5translate";
// Expansion of "@z", and also the fallback for a group letter that dodaj_atrybuty does not
// recognise.
constexpr const char *grupa_z = "onclick ondblclick onmousedown onmouseup onmouseover "
                                "onmousemove onmouseout onkeypress onkeydown onkeyup";

// Exact, case-sensitive search shared by znacznik_pusty and znacznik_zamykany. It walks the list
// from the start, so the entries need no particular order.
bool w_tablicy(std::span<const char *const> tablica, QByteArrayView nazwa)
{
    // Each C string is wrapped in a view so that contents and lengths are compared, not pointers.
    // A match covers the whole name: "b" does not match an entry "br".
    return std::any_of(tablica.begin(), tablica.end(),
                       [&](const char *n) { return nazwa == QByteArrayView(n); });
}

// Appends the expanded form of opis to wynik without clearing it, which is what lets the function
// call itself for a group and add to the same list. With "href 4rev @j" the words end at 4, 9 and
// 12, and the items added are href="", 4rev="", lang="", dir="" and 3xml:lang="". Nothing removes
// repeats: the row of "a" names accesskey and also uses "@5", so both accesskey="" and
// 5accesskey="" are added.
void dodaj_atrybuty(QStringList &wynik, QByteArrayView opis)
{
    qsizetype i = 0;
    // i is the start of the next word. After the last word it becomes size + 1, which is why the
    // test is "less than" and not "not equal". An empty opis adds nothing.
    while (i < opis.size()) {
        qsizetype koniec = opis.indexOf(' ', i);
        // No further space means that this is the last word, which runs to the end of the text.
        // The -1 from indexOf must be replaced before it is used to work out a length.
        if (koniec < 0)
            koniec = opis.size();
        // A view into opis, not a copy; it is turned into an owned QString only when the item is
        // appended.
        const QByteArrayView slowo = opis.sliced(i, koniec - i);
        // Steps over the word and its space at once. This has to happen before the tests below,
        // because both continue statements rely on i having moved already; otherwise the loop
        // would stay on the same word forever.
        i = koniec + 1;
        // Two spaces in a row, or one at the start, give an empty word. It is skipped here since
        // front() below requires at least one character.
        if (slowo.isEmpty())
            continue;
        // A group reference is replaced by the items of its string. The recursion goes one level
        // deep, because none of the four group strings contains an "@"; a group that named itself,
        // directly or through another, would never finish.
        if (slowo.front() == '@') {
            // The length test keeps a lone "@" from being read past its end; g is then 0 and the
            // choice below falls through to its last branch.
            const char g = slowo.size() > 1 ? slowo[1] : 0;
            // Only r, j and 5 are tested by letter, and everything else gives grupa_z. A new group
            // therefore needs its own branch before the last one, or its items would silently come
            // out as mouse and key events.
            dodaj_atrybuty(wynik, g == 'r'   ? grupa_r
                                  : g == 'j' ? grupa_j
                                  : g == '5' ? grupa_5
                                             : grupa_z);
            continue;
        }
        // Markers lead an item; the attribute's own name never has a digit
        // in front, so a name left over without a marker is reported as is.
        const bool ma_znacznik = slowo.size() > 1 && (slowo.front() == '3' || slowo.front() == '4'
                                                      || slowo.front() == '5');
        // Splits off the digit, so "4rev" gives "rev" here and "4" as the prefix. A word of a
        // single digit is kept whole, since taking its marker away would leave no name.
        const QByteArrayView sama = ma_znacznik ? slowo.sliced(1) : slowo;
        const QString przedrostek = ma_znacznik ? QString(QLatin1Char(slowo.front())) : QString();
        // The marker goes back in front of the name, so an item reads 4rev="" and not rev="".
        // Whoever shows or inserts the item has to deal with that digit. Latin-1 decoding is
        // enough here, as the attribute table and the groups hold plain ASCII.
        wynik.append(przedrostek + QString::fromLatin1(sama) + QStringLiteral("=\"\""));
    }
}

} // namespace

namespace marlune {

// Tells whether the name is in the list from znaczniki_puste(). The caller passes the bare element
// name in the letter case of that list; a row with attributes has to be cut down by
// nazwa_elementu_wiersza first.
bool znacznik_pusty(QByteArrayView nazwa)
{
    return w_tablicy(znaczniki_puste(), nazwa);
}

// The same exact lookup as znacznik_pusty, but in the separate list from znaczniki_zamykane(). The
// answer comes from that list alone and is not derived from znacznik_pusty.
bool znacznik_zamykany(QByteArrayView nazwa)
{
    return w_tablicy(znaczniki_zamykane(), nazwa);
}

// Cuts a snippet row down to its element name: a href="" gives a, and br, which has no space,
// comes back whole. The version digit must be gone already, otherwise it stays part of the name.
// The result is a view into the caller's bytes and may be used only as long as they exist.
QByteArrayView nazwa_elementu_wiersza(QByteArrayView wiersz)
{
    const qsizetype spacja = wiersz.indexOf(' ');
    // A row that starts with a space gives an empty name, not the first word after the space.
    return spacja < 0 ? wiersz : wiersz.first(spacja);
}

// Collects in one value everything the choice of rows depends on, so wiersze_dla_wersji can work
// without the form.
WersjaDokumentu wersja_dokumentu(const TForm1 &okno)
{
    // The values are passed by position, so their order has to follow WersjaDokumentu. The last
    // one is the text shown in panel 7 of the status bar, which makes that displayed text an input
    // to the version tests; moving the panel or rewording it changes which rows are offered.
    return {okno.tryb_xhtml, okno.rodzaj_dokumentu, okno.StatusBar1->tekst(7)};
}

// Returns the fitting snippets without their version digit, in table order, so the variants of one
// element stay together. If none of the three versions is recognised, the list is empty, because
// even rows marked "1" are added only through one of the tests. For example 3map id="" goes to
// XHTML, while 6map name="" goes to HTML 4 and HTML 5.
QStringList wiersze_dla_wersji(const WersjaDokumentu &w)
{
    // Any value other than zero counts as XHTML, whatever the two texts say.
    const bool xhtml = w.tryb_xhtml != 0;
    // HTML 5 is recognised from two sources: the document kind, or the panel text for PHP with
    // HTML 5. The comparison is exact, including the leading space and the Polish letters, so a
    // changed label on the form must be changed here as well.
    const bool html5 = w.rodzaj_dokumentu == QStringLiteral("HTML 5")
                       || w.jezyk_panelu == QStringLiteral(" Język dokumentu: PHP z HTML 5");
    // HTML 4 is recognised from the panel text alone, again by exact match; rodzaj_dokumentu is
    // not consulted for it.
    const bool html4 = w.jezyk_panelu == QStringLiteral(" Język dokumentu: HTML 4")
                       || w.jezyk_panelu == QStringLiteral(" Język dokumentu: PHP z HTML 4");
    QStringList wynik;
    for (const char *wiersz : podpowiedzi) {
        // The first byte is always the version digit, so a new row must begin with one of 1 to 7.
        // A row without it would lose the first letter of its element name below, and would fit no
        // version.
        const char c = wiersz[0];
        // Skips the digit. The rows are decoded as UTF-8 and not as Latin-1 because some button
        // captions, such as Wyczyść and Wyślij, contain letters outside Latin-1.
        const QString tekst = QString::fromUtf8(wiersz + 1);
        // Three independent tests, as the rule is written: a row passing
        // two of them would come twice (no document passes two).
        if (xhtml && (c == '1' || c == '3' || c == '4' || c == '7'))
            wynik.append(tekst);
        // The digits 5, 6 and 7 all include HTML 5. A row like 7a id="" passes here and in the
        // XHTML test, but not in the one for HTML 4.
        if (html5 && (c == '1' || c == '5' || c == '6' || c == '7'))
            wynik.append(tekst);
        // The digit 2 is accepted only here, so 2a name="" is offered for HTML 4 alone, while 4big
        // is shared with XHTML.
        if (html4 && (c == '1' || c == '2' || c == '4' || c == '6'))
            wynik.append(tekst);
    }
    return wynik;
}

// Narrows the rows for a version to elements that can enclose content, by dropping those
// znacznik_pusty recognises. The order of the remaining rows does not change, and an empty list
// from wiersze_dla_wersji stays empty.
QStringList wiersze_znacznikow_obejmujacych(const WersjaDokumentu &w)
{
    QStringList wynik = wiersze_dla_wersji(w);
    wynik.removeIf([](const QString &wiersz) {
        // The bytes need a named variable: the view returned by nazwa_elementu_wiersza points into
        // them and must stay valid until znacznik_pusty has finished comparing.
        const QByteArray b = wiersz.toUtf8();
        // A row is dropped if either its full text or its first word is in the list. The second
        // test is what catches rows with attributes: if the list holds "img", then img src=""
        // alt="" is removed by its name, although the whole row matches no such entry.
        return znacznik_pusty(b) || znacznik_pusty(nazwa_elementu_wiersza(b));
    });
    return wynik;
}

// Returns the attributes of one element in table order, each ending in ="" and with its version
// digit kept, for all versions together. Letter case does not matter: "TD" finds the row "td" and
// gives colspan="", rowspan="", headers="", 4abbr="" and so on. Each row of the table names at
// least one attribute, so an empty list means that the element is unknown.
QStringList atrybuty_elementu(const QString &nazwa)
{
    // Lower case is needed because the table is written that way and the comparison below is
    // exact. An empty name matches no row.
    const QByteArray szukana = nazwa.toLatin1().toLower();
    // A linear search that stops at the first match, so a second row for the same element would
    // never be reached; new attributes belong in the existing row.
    const auto *it = std::find_if(std::begin(atrybuty), std::end(atrybuty),
                                  [&](const AtrybutyElementu &a) { return szukana == a.element; });
    QStringList wynik;
    // For an unknown name the iterator stands past the last row and must not be dereferenced. The
    // length comparison is there for names with characters outside Latin-1, for which Qt does not
    // define the result of toLatin1: a name that lost characters on the way could otherwise pass
    // for a shorter, known one.
    if (it != std::end(atrybuty) && nazwa.size() == szukana.size())
        dodaj_atrybuty(wynik, it->atrybuty);
    return wynik;
}

} // namespace marlune
