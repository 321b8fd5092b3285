/*
 * Builds the PHP and JavaScript snippets that get inserted into an editor and works out where the
 * caret belongs afterwards. Fixed snippets sit in a constant table. uloz_fragment takes one entry,
 * picks its variant, obtains its lines from stored text or a generator function, and has
 * uloz_wiersze join and indent them into a Wstawka. Texts that depend on parameters (switch, for,
 * the Polish date function) come from functions returning plain line lists without outer
 * indentation, so they still need a pass through uloz_wiersze. No mutable state is kept, so calls
 * don't affect one another.
 */
#include "Fragmenty.h"

#include <array>

namespace skrypty {

namespace {

using R = RegulaKursora;

// Leaves the rule at its defaults. The table uses it for texts with no gap to fill in, such as
// "history.back()".
constexpr R koniec() { return R{}; }
// Counts characters back from the end of the text. For alert(""); a value of 3 steps over the
// quote, the parenthesis and the semicolon, which puts the caret between the quotes.
constexpr R w_lewo(int o) { return R{R::WLewo, o, 0, 0, 0}; }
// Rows and columns count from 0 within the snippet. Two rows are needed because a brace on its own
// line pushes the body down: in the do loop the body is row 1 with "do {" but row 2 when "{"
// stands alone. The column is shared by both variants, so both texts must have the gap at the same
// offset; "if (" gives 4 either way.
constexpr R pozycja(int wiersz, int wiersz_inny, int kolumna)
{
    return R{R::Pozycja, 0, wiersz, wiersz_inny, kolumna};
}

// These wrappers fix the first two arguments so that a table entry can hold a function taking just
// the brace flag. The dd versions print the day with two digits, the d versions without a leading
// zero.
QStringList data_dd(bool k) { return wiersze_funkcji_data(true, false, k); }
QStringList data_d(bool k) { return wiersze_funkcji_data(false, false, k); }
QStringList data_tydzien_dd(bool k) { return wiersze_funkcji_data(true, true, k); }
QStringList data_tydzien_d(bool k) { return wiersze_funkcji_data(false, true, k); }

// Entries marked N or X carry two texts or a generator: for N the first text has the brace on the
// header line, for X it is the CDATA form. Entries with a single text pass nullptr as the second
// and leave the variant out.
constexpr Wariant N = Wariant::Nawiasy;
constexpr Wariant X = Wariant::Xhtml;

// clang-format off
const Fragment fragmenty[] = {
    // Control statements (both languages unless the handler says otherwise).
    {"MenuItem99Click", "1:520", "if () {\n  \n}", "if ()\n{\n  \n}", pozycja(0, 0, 4), N},
    {"MenuItem100Click", "1:36", "if () {\n  \n} else {\n  \n}", "if ()\n{\n  \n} else\n{\n  \n}",
     pozycja(0, 0, 4), N},
    {"MenuItem398Click", "1:116", "while () {\n  \n}", "while ()\n{\n  \n}", pozycja(0, 0, 7), N},
    {"MenuItem373Click", "1:94", "do {\n  \n} while ()", "do\n{\n  \n} while ()", pozycja(1, 2, 2), N},
    {"MenuItem396Click", "1:114", "do {\n  \n} while ();", "do\n{\n  \n} while ();", pozycja(1, 2, 2), N},
    {"MenuItem241Click", "1:326", "foreach ( as ) {\n  \n}", "foreach ( as )\n{\n  \n}",
     pozycja(0, 0, 9), N},
    {"MenuItem388Click", "1:108", "function () {\n  \n  return\n}", "function ()\n{\n  \n  return\n}",
     pozycja(0, 0, 9), N},
    {"MenuItem98Click", "1:519", "function () {\n  \n  return ;\n}",
     "function ()\n{\n  \n  return ;\n}", pozycja(0, 0, 9), N},

    // JavaScript blocks and one-liners.
    {"MenuItem370Click", "1:91",
     "<script type=\"text/javascript\">\n  // <![CDATA[\n    \n  // ]]>\n</script>",
     "<script type=\"text/javascript\">\n  <!--\n    \n  -->\n</script>", pozycja(2, 2, 4), X},
    {"MenuItem371Click", "1:92",
     "<script type=\"text/javascript\">\n  // <![CDATA[\n    \n  // ]]>\n</script>\n"
     "<noscript>\n  \n</noscript>",
     "<script type=\"text/javascript\">\n  <!--\n    \n  -->\n</script>\n"
     "<noscript>\n    \n</noscript>", pozycja(2, 2, 4), X},
    {"MenuItem376Click", "1:97", "alert(\"\");", nullptr, w_lewo(3)},
    {"MenuItem377Click", "1:98", "confirm(\"\");", nullptr, w_lewo(3)},
    {"MenuItem392Click", "1:111", "document.write(\"\");", nullptr, w_lewo(3)},
    {"MenuItem600Click", "1:472", "<script type=\"text/javascript\" src=\"\"></script>", nullptr,
     w_lewo(11)},
    {"MenuItem418Click", "1:135", "history.go()", nullptr, w_lewo(1)},
    {"MenuItem419Click", "1:136", "history.back()", nullptr, koniec()},
    {"MenuItem420Click", "1:138", "history.forward()", nullptr, koniec()},
    {"MenuItem409Click", "1:126", "date.getDate()", nullptr, koniec()},
    {"MenuItem410Click", "1:128", "date.getFullYear()", nullptr, koniec()},
    {"MenuItem411Click", "1:129", "date.getMonth()", nullptr, koniec()},
    {"MenuItem412Click", "1:130", "date.getDay()", nullptr, koniec()},
    {"MenuItem413Click", "1:131", "date.getTime()", nullptr, koniec()},
    {"MenuItem414Click", "1:132", "date.getHours()", nullptr, koniec()},
    {"MenuItem415Click", "1:133", "date.getMinutes()", nullptr, koniec()},
    {"MenuItem416Click", "1:134", "date.getSeconds()", nullptr, koniec()},

    // PHP templates and one-liners.
    {"MenuItem97Click", "1:518", "<?php\n  \n?>", nullptr, pozycja(1, 1, 2)},
    {"MenuItem428Click", "1:146",
     "$adresat=\"\";\n$nadawca=\"\";\n$temat=\"\";\n$wiadomosc=\"\";\n"
     "mail($adresat,$temat,$wiadomosc,\"From: $nadawca\");", nullptr, pozycja(0, 0, 10)},
    {"MenuItem482Click", "1:193",
     "$serwer='';\n$uzytkownik='';\n$haslo='';\n"
     "$sql_conn=mysql_connect($serwer,$uzytkownik,$haslo) or die('Nie można połączyć się z bazą danych.');",
     nullptr, pozycja(0, 0, 9)},
    {"MenuItem484Click", "1:195", "$zapytanie=\"\";\n$id_zapytania=mysql_query($zapytanie);", nullptr,
     pozycja(0, 0, 12)},
    {"MenuItem165Click", "1:256", "include(\"\");", nullptr, w_lewo(3)},
    {"MenuItem443Click", "1:155", "include_once(\"\");", nullptr, w_lewo(3)},
    {"MenuItem378Click", "1:99", "require(\"\");", nullptr, w_lewo(3)},
    {"MenuItem444Click", "1:156", "require_once(\"\");", nullptr, w_lewo(3)},
    {"MenuItem379Click", "1:100", "echo \"\";", nullptr, w_lewo(2)},
    {"MenuItem115Click", "1:218", "header(\"\");", nullptr, w_lewo(3)},
    {"MenuItem381Click", "1:102", "header(\"Location: \");", nullptr, w_lewo(3)},
    {"MenuItem478Click", "1:188", "isset()", nullptr, w_lewo(1)},
    {"MenuItem479Click", "1:189", "empty()", nullptr, w_lewo(1)},
    {"MenuItem386Click", "1:106", "$_COOKIE['']", nullptr, w_lewo(2)},
    {"MenuItem387Click", "1:107", "$_ENV['']", nullptr, w_lewo(2)},
    {"MenuItem384Click", "1:104", "$_GET['']", nullptr, w_lewo(2)},
    {"MenuItem383Click", "1:103", "$_POST['']", nullptr, w_lewo(2)},
    {"MenuItem429Click", "1:147", "$_REQUEST['']", nullptr, w_lewo(2)},
    {"MenuItem423Click", "1:141", "$_SERVER['HTTP_HOST']", nullptr, koniec()},
    {"MenuItem424Click", "1:142", "$_SERVER['HTTP_REFERER']", nullptr, koniec()},
    {"MenuItem426Click", "1:144", "$_SERVER['HTTP_REMOTE_HOST']", nullptr, koniec()},
    {"MenuItem422Click", "1:140", "$_SERVER['HTTP_USER_AGENT']", nullptr, koniec()},
    {"MenuItem427Click", "1:145", "$_SERVER['QUERY_STRING']", nullptr, koniec()},
    {"MenuItem425Click", "1:143", "$_SERVER['REMOTE_ADDR']", nullptr, koniec()},
    {"MenuItem735Click", "1:607", "$_SERVER['REQUEST_URI']", nullptr, koniec()},
    {"MenuItem421Click", "1:139", "$_SERVER['SCRIPT_FILENAME']", nullptr, koniec()},
    {"MenuItem395Click", "1:113", "$_SERVER['SCRIPT_NAME']", nullptr, koniec()},
    {"MenuItem385Click", "1:105", "$_SESSION['']", nullptr, w_lewo(2)},
    {"MenuItem474Click", "1:184", "session_start();", nullptr, koniec()},
    {"MenuItem475Click", "1:185", "session_register(\"\");", nullptr, w_lewo(3)},
    {"MenuItem477Click", "1:187", "session_id(\"\");", nullptr, w_lewo(3)},
    {"MenuItem476Click", "1:186", "session_destroy();", nullptr, koniec()},
    {"MenuItem480Click", "1:191", "mysql_create_db('');", nullptr, w_lewo(3)},
    {"MenuItem481Click", "1:192", "mysql_select_db('');", nullptr, w_lewo(3)},
    {"MenuItem483Click", "1:194", "mysql_close($sql_conn);", nullptr, koniec()},
    {"MenuItem485Click", "1:196", "$ilosc_wierszy=mysql_num_rows($zapytanie);", nullptr, koniec()},
    {"MenuItem486Click", "1:197", "mysql_error()", nullptr, koniec()},
    {"MenuItem487Click", "1:198", "mysql_errno()", nullptr, koniec()},

    // PHP date and time.
    {"MenuItem400Click", "1:118", "date(\"d.m.Y\")", nullptr, koniec()},
    {"MenuItem402Click", "1:120", "date(\"j.m.Y\")", nullptr, koniec()},
    {"MenuItem401Click", "1:119", "date(\"d.m.y\")", nullptr, koniec()},
    {"MenuItem403Click", "1:121", "date(\"j.m.y\")", nullptr, koniec()},
    {"MenuItem408Click", "1:125", "date(\"Y.m.d\")", nullptr, koniec()},
    {"MenuItem430Click", "1:148", "date(\"m.d.Y\")", nullptr, koniec()},
    {"MenuItem405Click", "1:122", "date(\"H:i\")", nullptr, koniec()},
    {"MenuItem406Click", "1:123", "date(\"G:i\")", nullptr, koniec()},
    {"MenuItem407Click", "1:124", "date(\"H:i:s\")", nullptr, koniec()},
    {"MenuItem431Click", "1:149", "date(\"G:i:s\")", nullptr, koniec()},
    {"MenuItem432Click", "1:150", "date(\"h:i\")", nullptr, koniec()},
    {"MenuItem433Click", "1:151", "date(\"g:i\")", nullptr, koniec()},
    {"MenuItem434Click", "1:152", "date(\"h:i:s\")", nullptr, koniec()},
    {"MenuItem435Click", "1:153", "date(\"g:i:s\")", nullptr, koniec()},
    {"MenuItem465Click", "1:173", nullptr, nullptr, koniec(), N, data_dd},
    {"MenuItem466Click", "1:174", nullptr, nullptr, koniec(), N, data_d},
    {"MenuItem467Click", "1:175", nullptr, nullptr, koniec(), N, data_tydzien_dd},
    {"MenuItem468Click", "1:176", nullptr, nullptr, koniec(), N, data_tydzien_d},
};
// clang-format on

QStringList wiersze_tekstu(const char *tekst)
{
    // The table has to break lines with a bare \n, since a \r would survive the split and end up
    // inside a line. UTF-8 decoding matters for the Polish letters in some texts.
    return QString::fromUtf8(tekst).split(QLatin1Char('\n'));
}

} // namespace

std::span<const Fragment> tabela_fragmentow()
{
    // The span views a constant array with static storage, so it stays valid after the call and
    // callers need not copy it.
    return fragmenty;
}

QString uloz_wiersze(const QStringList &wiersze, int kursor_x)
{
    // kursor_x counts columns from 1, so a caret in column 5 has 4 characters before it and later
    // lines get 4 spaces. The clamp keeps a zero or negative column from producing a negative
    // length.
    const QString wciecie(std::max(0, kursor_x - 1), QLatin1Char(' '));
    QString tekst;
    for (qsizetype i = 0; i < wiersze.size(); ++i) {
        if (i > 0) {
            tekst += QLatin1String("\r\n");
            // The first line gets no indentation because it continues at the caret. Empty lines
            // stay empty, but a body line of two spaces is not empty and is indented, which the
            // caret column relies on.
            if (!wiersze[i].isEmpty())
                tekst += wciecie;
        }
        tekst += wiersze[i];
    }
    return tekst;
}

Wstawka uloz_fragment(const Fragment &f, const QString &nawiasy, int tryb_xhtml, int kursor_x)
{
    // Stays true for entries with neither variant, so they use their first text and first row
    // whatever the settings are.
    bool pierwsza = true;
    if (f.wariant == Wariant::Nawiasy)
        pierwsza = nawiasy == QLatin1String("1");
    else if (f.wariant == Wariant::Xhtml)
        pierwsza = tryb_xhtml == 1;
    QStringList wiersze;
    // The generator must be tested first, because entries that have one store nullptr for both
    // texts. A missing second text falls back to the first.
    if (f.tworz)
        wiersze = f.tworz(pierwsza);
    else
        wiersze = wiersze_tekstu(pierwsza || !f.wiersze_inne ? f.wiersze : f.wiersze_inne);

    Wstawka w;
    w.tekst = uloz_wiersze(wiersze, kursor_x);
    w.wielowierszowa = wiersze.size() > 1;
    w.rodzaj = f.kursor.rodzaj;
    w.w_lewo = f.kursor.o;
    // The row must follow the same choice as the text, or the caret would land on the brace line
    // instead of in the body.
    w.wiersz = pierwsza ? f.kursor.wiersz : f.kursor.wiersz_inny;
    // The row stays relative to the insertion, while the column is already an editor column. With
    // kursor_x 5 and the if snippet it is 5 + 4 = 9, just after "if (". This holds on later rows
    // too, because they are indented by kursor_x - 1.
    w.kolumna = kursor_x + f.kursor.kolumna;
    return w;
}

// --- texts with parameters ----------------------------------------------------

QStringList wiersze_switch(bool php, int stany, bool domyslna, bool klamra_w_wierszu)
{
    QStringList w;
    if (klamra_w_wierszu) {
        w << QStringLiteral("switch () {");
    } else {
        w << QStringLiteral("switch ()") << QStringLiteral("{");
    }
    // The PHP lines carry semicolons that the other language's lines leave out.
    const QString przypadek = php ? QStringLiteral("  case : ;") : QStringLiteral("  case :");
    const QString przerwa = php ? QStringLiteral("    break;") : QStringLiteral("    break");
    // Each state adds a case line and a break line; zero or a negative count adds none, leaving
    // only the optional default between the braces.
    for (int i = 0; i < stany; ++i)
        w << przypadek << przerwa;
    if (domyslna)
        w << (php ? QStringLiteral("  default: ;") : QStringLiteral("  default:"));
    w << QStringLiteral("}");
    return w;
}

QString zmienna_petli(bool php, const QString &tekst)
{
    // A name that already starts with $ is returned unchanged, so applying this twice is harmless.
    // Empty text in PHP mode becomes a lone "$".
    if (!php || tekst.startsWith(QLatin1Char('$')))
        return tekst;
    return QLatin1Char('$') + tekst;
}

QStringList wiersze_for(const QString &v, bool inkrementacja, bool klamra_w_wierszu)
{
    // The counting-up form leaves the upper limit blank, the counting-down form the start value.
    // These gaps are what kolumna_for measures, so any change to this text must be matched there.
    QString pierwszy = inkrementacja
                           ? QStringLiteral("for (") + v + QStringLiteral("=0; ") + v
                                 + QStringLiteral("<=; ") + v + QStringLiteral("++)")
                           : QStringLiteral("for (") + v + QStringLiteral("=; ") + v
                                 + QStringLiteral(">=0; ") + v + QStringLiteral("--)");
    if (klamra_w_wierszu)
        return {pierwszy + QStringLiteral(" {"), QStringLiteral("  "), QStringLiteral("}")};
    return {pierwszy, QStringLiteral("{"), QStringLiteral("  "), QStringLiteral("}")};
}

int kolumna_for(const QString &v, bool inkrementacja)
{
    // Offset from the start of the header to its gap, without kursor_x. For "$i" counting up, "for
    // ($i=0; $i<=" is 11 + 2 * 2 = 15 characters; counting down, "for ($i=" is 6 + 2 = 8. Pass the
    // same name as to wiersze_for, with any $ already added.
    return inkrementacja ? 11 + 2 * int(v.size()) : 6 + int(v.size());
}

QStringList wiersze_funkcji_data(bool dwucyfrowy_dzien, bool dzien_tygodnia, bool k)
{
    // The order follows PHP's date("w"), where 0 is Sunday, so the index doubles as the case
    // label.
    static const std::array<const char *, 7> dni = {"niedziela", "poniedziałek", "wtorek", "środa",
                                                     "czwartek", "piątek", "sobota"};
    static const std::array<const char *, 12> miesiace = {
        "stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca",
        "sierpnia", "września", "października", "listopada", "grudnia"};
    // Opens a block in the chosen brace style. The indentation is used only when the brace gets
    // its own line, to align it with its header.
    auto blok = [&](QStringList &w, const QString &naglowek, const QString &wciecie) {
        if (k) {
            w << naglowek + QStringLiteral(" {");
        } else {
            w << naglowek << wciecie + QLatin1Char('{');
        }
    };
    QStringList w;
    blok(w, QStringLiteral("function data()"), QString());
    if (dzien_tygodnia)
        w << QStringLiteral("  $dzien_tygodnia=date(\"w\");");
    w << (dwucyfrowy_dzien ? QStringLiteral("  $dzien=date(\"d\");")
                           : QStringLiteral("  $dzien=date(\"j\");"));
    w << QStringLiteral("  $miesiac=date(\"m\");") << QStringLiteral("  $rok=date(\"Y\");");
    if (dzien_tygodnia) {
        blok(w, QStringLiteral("  switch ($dzien_tygodnia)"), QStringLiteral("  "));
        for (int i = 0; i < 7; ++i)
            w << QStringLiteral("    case %1: $dzien_tygodnia=\"%2\"; break;")
                     .arg(i)
                     .arg(QString::fromUtf8(dni[size_t(i)]));
        w << QStringLiteral("  }");
    }
    blok(w, QStringLiteral("  switch ($miesiac)"), QStringLiteral("  "));
    // date("m") yields "01" to "12", so the label is i + 1 padded to two digits: i = 0 gives '01'.
    // The quotes also matter, as PHP reads unquoted numbers with a leading zero as octal, where 08
    // and 09 are invalid.
    for (int i = 0; i < 12; ++i)
        w << QStringLiteral("    case '%1': $miesiac=\"%2\"; break;")
                 .arg(i + 1, 2, 10, QLatin1Char('0'))
                 .arg(QString::fromUtf8(miesiace[size_t(i)]));
    w << QStringLiteral("  }");
    // By this point the generated switches have replaced the numbers in $miesiac and
    // $dzien_tygodnia with names, so the return must come after them.
    w << (dzien_tygodnia
              ? QStringLiteral("  return $dzien_tygodnia.\", \".$dzien.\" \".$miesiac.\" \".$rok;")
              : QStringLiteral("  return $dzien.\" \".$miesiac.\" \".$rok;"));
    w << QStringLiteral("}") << QString() << QStringLiteral("echo data();");
    return w;
}

} // namespace skrypty
