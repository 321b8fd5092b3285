// Document kind and language: by the file name's extension, by the DOCTYPE
// of the text, or chosen by hand.
#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "shell/Unit1.h"

#include <QAction>
#include <algorithm>

using namespace marlune;
using namespace marlune::dokumenty;

namespace marlune {

// Several rows share a kind (three are "PHP", three "SQL"), so only the name identifies a
// language. The table is static, so pointers to its rows stay valid for the whole run and can be
// compared by address.
const std::array<JezykDokumentu, 12> &jezyki_dokumentow()
{
    static const std::array<JezykDokumentu, 12> tabela = {{
        {"XHTML", "HTML", 1, 0, "MenuItem287", "MenuItem533", "SynMultiSynHTML"},
        {"HTML 4", "HTML", 0, 0, "MenuItem288", "MenuItem556", "SynMultiSynHTML"},
        {"HTML 5", "HTML 5", 0, 1, "MenuItem493", "MenuItem561", "SynMultiSynHTML"},
        {"CSS", "CSS", 1, 0, "MenuItem259", "MenuItem557", "SynCssSyn1"},
        {"JavaScript", "JS", 1, 0, "MenuItem572", "MenuItem573", "SynJScriptSyn1"},
        {"PHP z XHTML", "PHP", 1, 0, "MenuItem364", "MenuItem558", "SynMultiSynPHP"},
        {"PHP z HTML 4", "PHP", 0, 0, "MenuItem518", "MenuItem559", "SynMultiSynPHP"},
        {"PHP z HTML 5", "PHP", 0, 1, "MenuItem519", "MenuItem560", "SynMultiSynPHP"},
        {"MySQL", "SQL", 1, 0, "MenuItem574", "MenuItem576", "SynSQLSyn1"},
        {"SQLite", "SQL", 1, 0, "MenuItem797", "MenuItem798", "SynSQLSyn2"},
        {"PostgreSQL", "SQL", 1, 0, "MenuItem679", "MenuItem680", "SynSQLSyn3"},
        {"XML", "XML", 1, 0, "MenuItem575", "MenuItem577", "SynXMLSyn"},
    }};
    return tabela;
}

// The match is exact, case included, and gives null for an unknown name. Callers in this file that
// pass a literal dereference the result unchecked, so renaming a row means changing those literals
// too.
const JezykDokumentu *znajdz_jezyk(const QString &nazwa)
{
    for (const JezykDokumentu &j : jezyki_dokumentow())
        if (nazwa == QString::fromUtf8(j.nazwa))
            return &j;
    return nullptr;
}

} // namespace marlune

namespace marlune::dokumenty {

// Rows are compared by address, so the argument must point into the table itself; a copy of a row,
// or null, would leave no language marked.
void zaznacz_jezyk(const TForm1 &okno, const JezykDokumentu *jezyk)
{
    for (const JezykDokumentu &j : jezyki_dokumentow()) {
        zaznacz(okno, j.pozycja_menu, &j == jezyk);
        zaznacz(okno, j.pozycja_popup, &j == jezyk);
    }
}

// Copies the row's flags to the window only; the tab's slot, the menus and the status bar are left
// to zastosuj_jezyk.
void ustaw_flagi_jezyka(TForm1 &okno, const JezykDokumentu &jezyk)
{
    okno.rodzaj_dokumentu = QString::fromUtf8(jezyk.rodzaj);
    okno.tryb_xhtml = jezyk.tryb_xhtml;
    okno.zamkniecie_znacznika_pustego = jezyk.tryb_xhtml ? QStringLiteral(" /") : QString();
    okno.tryb_html5 = jezyk.tryb_html5;
}

} // namespace marlune::dokumenty

namespace {

// The name ends with the extension (dot included), ASCII letters compared
// in upper case.
bool ma_rozszerzenie(const QString &nazwa, const char *rozszerzenie)
{
    const QLatin1StringView r(rozszerzenie);
    if (nazwa.size() < r.size())
        return false;
    const QStringView koniec = QStringView(nazwa).right(r.size());
    // Only the name is folded, so the extension passed in must already be in upper case. For
    // "a.Php" and ".PHP" the last four characters are compared: 'p' (112) becomes 'P' (80) and the
    // name matches.
    for (qsizetype i = 0; i < r.size(); ++i) {
        QChar c = koniec[i];
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        if (c != QLatin1Char(r[i]))
            return false;
    }
    return true;
}

bool ma_ktores(const QString &nazwa, std::initializer_list<const char *> rozszerzenia)
{
    return std::any_of(rozszerzenia.begin(), rozszerzenia.end(),
                       [&](const char *r) { return ma_rozszerzenie(nazwa, r); });
}

const std::initializer_list<const char *> rozszerzenia_xml = {".XML", ".XSD", ".XSL", ".XSLT", ".DTD"};
const std::initializer_list<const char *> rozszerzenia_php = {".PHP", ".PHP3", ".PHP4", ".PHP5", ".PHP6"};
// The dot takes part in the comparison, so "a.xhtml" does not match ".HTML" and needs an entry of
// its own.
const std::initializer_list<const char *> rozszerzenia_html = {".HTML", ".HTM", ".XHTML", ".XHT",
                                                               ".XHTM", ".DHTML", ".SHTML"};

// Language of a row into the active document and the active tab's slot.
void zastosuj_jezyk(TForm1 &okno, const JezykDokumentu &j, bool z_podswietlaczem)
{
    if (z_podswietlaczem)
        if (TSynEdit *e = okno.aktywny_edytor())
            e->ustaw_podswietlacz(QString::fromLatin1(j.podswietlacz));
    okno.rodzaj_dokumentu = QString::fromUtf8(j.rodzaj);
    zaznacz_jezyk(okno, &j);
    ustaw_flagi_jezyka(okno, j);
    // The index is -1 when no tab is open, and then there is no slot to write the language name
    // to.
    const int i = okno.PageControl1->currentIndex();
    if (i >= 0)
        okno.jezyk_kart.at(i) = QString::fromUtf8(j.nazwa);
    okno.StatusBar1->ustaw_tekst(7, PRZEDROSTEK_JEZYKA + QString::fromUtf8(j.nazwa));
}

} // namespace

namespace marlune::dokumenty {

// Only picks a name and changes no state. A downloaded PHP page gets the HTML highlighter, since a
// server normally sends the script's output and not its source; unknown extensions end up there as
// well.
QString podswietlacz_dla_nazwy(const QString &nazwa, bool pobrany)
{
    if (ma_rozszerzenie(nazwa, ".CSS"))
        return QStringLiteral("SynCssSyn1");
    if (ma_ktores(nazwa, rozszerzenia_php))
        return pobrany ? QStringLiteral("SynMultiSynHTML") : QStringLiteral("SynMultiSynPHP");
    if (ma_rozszerzenie(nazwa, ".JS"))
        return QStringLiteral("SynJScriptSyn1");
    if (ma_rozszerzenie(nazwa, ".SQL"))
        return QStringLiteral("SynSQLSyn1");
    if (ma_ktores(nazwa, rozszerzenia_xml))
        return QStringLiteral("SynXMLSyn");
    return QStringLiteral("SynMultiSynHTML");
}

} // namespace marlune::dokumenty

// Sets the kind alone, without flags, menus or highlighter. Names that match no branch, PHP ones
// included, keep "HTML".
void ustal_rodzaj_dokumentu_na_podstawie_rozszerzenia(TForm1 &okno, const QString &nazwa)
{
    okno.rodzaj_dokumentu = QStringLiteral("HTML");
    if (ma_rozszerzenie(nazwa, ".CSS"))
        okno.rodzaj_dokumentu = QStringLiteral("CSS");
    else if (ma_rozszerzenie(nazwa, ".JS"))
        okno.rodzaj_dokumentu = QStringLiteral("JS");
    else if (ma_rozszerzenie(nazwa, ".SQL"))
        okno.rodzaj_dokumentu = QStringLiteral("SQL");
    else if (ma_ktores(nazwa, rozszerzenia_xml))
        okno.rodzaj_dokumentu = QStringLiteral("XML");
}

// An extension shared by several languages gets one fixed row: PHP starts as "PHP z XHTML", SQL as
// "MySQL". HTML names, unknown names and downloaded PHP leave the row null, and the text decides
// instead.
void ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(TForm1 &okno, const QString &nazwa,
                                                              bool pobrany)
{
    okno.slad(SLAD_USTAL_RODZAJ_I_JEZYK);
    const char *jezyk = nullptr;
    if (ma_rozszerzenie(nazwa, ".CSS"))
        jezyk = "CSS";
    else if (ma_ktores(nazwa, rozszerzenia_php) && !pobrany)
        jezyk = "PHP z XHTML";
    else if (ma_ktores(nazwa, rozszerzenia_php))
        jezyk = nullptr;
    else if (ma_rozszerzenie(nazwa, ".JS"))
        jezyk = "JavaScript";
    else if (ma_rozszerzenie(nazwa, ".SQL"))
        jezyk = "MySQL";
    else if (ma_ktores(nazwa, rozszerzenia_xml))
        jezyk = "XML";
    if (jezyk) {
        zastosuj_jezyk(okno, *znajdz_jezyk(QString::fromUtf8(jezyk)), true);
        return;
    }
    if (TSynEdit *e = okno.aktywny_edytor())
        e->ustaw_podswietlacz(QStringLiteral("SynMultiSynHTML"));
    // Must be set before the call below, which keeps the caller's kind unless the text turns out
    // to be HTML 5.
    okno.rodzaj_dokumentu = QStringLiteral("HTML");
    ustaw_html_lub_xhtml(okno);
}

// Chooses among the three HTML rows by searching the whole text for a DOCTYPE, in any letter case.
// An XHTML DOCTYPE matches neither pattern, because "DTD XHTML" is not "DTD HTML", so it falls to
// the default, as do a text without a DOCTYPE and a window without an editor.
void ustaw_html_lub_xhtml(TForm1 &okno)
{
    okno.slad(SLAD_USTAW_HTML_LUB_XHTML);
    okno.tryb_html5 = 0;
    const TSynEdit *e = okno.aktywny_edytor();
    const QByteArrayView tekst = e ? e->bajty_utf8() : QByteArrayView();
    const char *jezyk = "XHTML";
    if (szukaj_bez_wielkosci_liter(tekst, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML") >= 0)
        jezyk = "HTML 4";
    else if (szukaj_bez_wielkosci_liter(tekst, "<!DOCTYPE HTML>") >= 0)
        jezyk = "HTML 5";
    const JezykDokumentu &j = *znajdz_jezyk(QString::fromUtf8(jezyk));
    // HTML 4 and XHTML leave the kind as the caller set it.
    const QString rodzaj = okno.rodzaj_dokumentu;
    // This overwrites the kind with the row's own, which is why the old one is saved first.
    // Passing false leaves the editor's highlighter as the caller set it.
    zastosuj_jezyk(okno, j, false);
    if (j.tryb_html5 == 0)
        okno.rodzaj_dokumentu = rodzaj;
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
}

bool dokument_html(TForm1 &okno, const QString &nazwa)
{
    okno.slad(SLAD_DOKUMENT_HTML);
    return ma_ktores(nazwa, rozszerzenia_html);
}

// Judges by the name alone; the window serves only for the trace call.
bool dokument_obslugiwany(TForm1 &okno, const QString &nazwa)
{
    okno.slad(SLAD_DOKUMENT_OBSLUGIWANY);
    return ma_ktores(nazwa, rozszerzenia_html) || ma_ktores(nazwa, rozszerzenia_php)
           || ma_ktores(nazwa, rozszerzenia_xml)
           || ma_ktores(nazwa, {".JS", ".CSS", ".SQL"});
}

// An unknown name changes nothing. Unlike the detection from the text, a choice made here also
// replaces the kind and the highlighter with those of the row.
void ustaw_jezyk_dokumentu(TForm1 &okno, const QString &jezyk)
{
    if (const JezykDokumentu *j = znajdz_jezyk(jezyk))
        zastosuj_jezyk(okno, *j, true);
}
