/*
 * Translates the table of syntax colours into QScintilla lexer styles, and marks the occurrences
 * of the selection or of the word at the caret. A cell of the table is addressed by language,
 * element and property (0 text colour, 1 background, 2 style letters), and the same three numbers
 * name its stored setting. ustaw_podswietlenie_skladni walks the editors and their lexers, and
 * pokoloruj_lekser paints one lexer; the lexer's object name decides which languages and styles
 * apply. PodswietlanieWystapien works apart from this, as a child of its editor that searches
 * after a delay and draws with an indicator.
 */
#include "SkladniaKolory.h"

#include "Edytor.h"
#include "Kolory.h"
#include "Start.h"
#include "Unit1.h"
#include "Ustawienia.h"

#include <cstdio>
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>
#include <QByteArrayMatcher>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTabWidget>
#include <initializer_list>

namespace marlune {
namespace {

// The index is the language number used in the style tables, the defaults and the stored names, so
// a new order would attach saved colours to other languages.
const char *const nazwy_jezykow[liczba_jezykow_skladni] = {
    "(X)HTML", "PHP", "CSS", "JavaScript", "SQL", "Wszystkie", "XML"};

// Rows follow nazwy_jezykow, and the column is the element number that the style tables and
// defaults refer to. Shorter rows are filled up with null pointers, which nazwa_elementu_skladni
// avoids by checking the element count of the language first.
const std::array<std::array<const char *, 14>, liczba_jezykow_skladni> nazwy_elementow{{
    {"Encja", "Skrypt ASP", "Sekcja CDATA", "Komentarz", "Identyfikator", "Znacznik", "Odstęp",
     "Symbol", "Tekst", "Nieznany znacznik", "Wartość", "Deklaracja typu dokumentu"},
    {"Komentarz", "Identyfikator", "Nieprawidłowy symbol", "Słowo kluczowe", "Wartość liczbowa",
     "Odstęp", "Wartość tekstowa", "Symbol", "Zmienna"},
    {"Komentarz", "Identyfikator", "Słowo kluczowe", "Wartość liczbowa", "Odstęp",
     "Wartość tekstowa", "Symbol", "Jednostka"},
    {"Komentarz", "Zdarzenie", "Identyfikator", "Słowo kluczowe", "Niezastrzeżone słowo kluczowe",
     "Wartość liczbowa", "Odstęp", "Wartość tekstowa", "Symbol"},
    {"Komentarz", "Typ danych", "Domyślny pakiet", "Wyjątek", "Funkcja", "Identyfikator",
     "Słowo kluczowe", "Wartość liczbowa", "PLSQL", "Odstęp", "SQLPlus", "Wartość tekstowa",
     "Symbol", "Zmienna"},
    {"Wyznaczniki schematu podświetlenia składni"},
    {"Atrybut", "Wartość atrybutu", "Sekcja CDATA", "Komentarz", "Deklaracja typu dokumentu",
     "Element", "Odwołanie do encji", "Przestrzeń nazw", "Wartość przestrzeni nazw",
     "Instrukcja przetwarzania", "Odstęp", "Symbol", "Tekst"},
}};

enum class Rodzaj { Brak, Html, Css, JavaScript, Sql, Xml };

// The comparison is exact and case-sensitive. An unknown name gives Brak, which has no languages,
// so pokoloruj_lekser then sets just the common font and background.
Rodzaj rodzaj_podswietlacza(const QString &nazwa)
{
    if (nazwa == QLatin1String("SynMultiSynHTML") || nazwa == QLatin1String("SynMultiSynPHP")
        || nazwa == QLatin1String("SynHTMLSyn1") || nazwa == QLatin1String("SynPHPSyn1"))
        return Rodzaj::Html;
    if (nazwa == QLatin1String("SynCssSyn1"))
        return Rodzaj::Css;
    if (nazwa == QLatin1String("SynJScriptSyn1"))
        return Rodzaj::JavaScript;
    if (nazwa == QLatin1String("SynSQLSyn1") || nazwa == QLatin1String("SynSQLSyn2")
        || nazwa == QLatin1String("SynSQLSyn3"))
        return Rodzaj::Sql;
    if (nazwa == QLatin1String("SynXMLSyn"))
        return Rodzaj::Xml;
    return Rodzaj::Brak;
}

using H = QsciLexerHTML;
using C = QsciLexerCPP;
using S = QsciLexerSQL;
using Css = QsciLexerCSS;
using Lista = std::initializer_list<int>;

// Tokens that whitespace, the invalid-symbol and a few other elements stand
// for have no style of their own in QScintilla; those elements map to none.
QList<int> style_html(int jezyk, int e)
{
    // One HTML lexer also styles embedded PHP and script, so the language number picks the table.
    // Language 5 stands for the marks that open or close embedded code, and the languages without
    // a case here get no styles.
    switch (jezyk) {
    case 0: {
        // An initializer_list only refers to its elements; as t is static, the arrays behind the
        // lists live as long as it does.
        static const Lista t[12] = {
            {H::Entity, H::SGMLEntity},
            {H::ASPAtStart, H::ASPStart, H::ASPXCComment},
            {H::CDATA},
            {H::HTMLComment, H::SGMLComment},
            {H::Attribute},
            {H::Tag, H::XMLTagEnd},
            {},
            {H::OtherInTag},
            {H::Default},
            {H::UnknownTag, H::UnknownAttribute},
            {H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue, H::HTMLNumber},
            {H::SGMLDefault, H::SGMLCommand, H::SGMLParameter, H::SGMLDoubleQuotedString,
             H::SGMLSingleQuotedString, H::SGMLSpecial, H::SGMLBlockDefault}};
        // Only the upper bound is tested, here and in the other style functions; style_elementu
        // has already turned negative numbers away.
        return e < 12 ? QList<int>(t[e]) : QList<int>();
    }
    case 1: {
        static const Lista t[9] = {{H::PHPComment, H::PHPCommentLine},
                                   {H::PHPDefault},
                                   {},
                                   {H::PHPKeyword},
                                   {H::PHPNumber},
                                   {},
                                   {H::PHPDoubleQuotedString, H::PHPSingleQuotedString},
                                   {H::PHPOperator},
                                   {H::PHPVariable, H::PHPDoubleQuotedVariable}};
        return e < 9 ? QList<int>(t[e]) : QList<int>();
    }
    case 3: {
        // Elements 1 and 4, the events and the non-reserved keywords, have no style inside a page,
        // although the stand-alone script lexer has one for each.
        static const Lista t[9] = {
            {H::JavaScriptComment, H::JavaScriptCommentLine, H::JavaScriptCommentDoc},
            {},
            {H::JavaScriptWord},
            {H::JavaScriptKeyword},
            {},
            {H::JavaScriptNumber},
            {H::JavaScriptDefault},
            {H::JavaScriptDoubleQuotedString, H::JavaScriptSingleQuotedString,
             H::JavaScriptUnclosedString, H::JavaScriptRegex},
            {H::JavaScriptSymbol}};
        return e < 9 ? QList<int>(t[e]) : QList<int>();
    }
    case 5:
        return e == 0 ? QList<int>{H::XMLStart, H::XMLEnd, H::PHPStart, H::JavaScriptStart}
                      : QList<int>();
    }
    return {};
}

QList<int> style_css(int e)
{
    // Elements 3, 4 and 7 (numbers, whitespace and units) are empty, so colours set for them
    // change nothing in the editor.
    static const Lista t[8] = {{Css::Comment},
                               {Css::Value},
                               {Css::CSS1Property, Css::CSS2Property, Css::CSS3Property,
                                Css::ExtendedCSSProperty, Css::AtRule, Css::MediaRule,
                                Css::Important},
                               {},
                               {},
                               {Css::DoubleQuotedString, Css::SingleQuotedString},
                               {Css::Operator},
                               {}};
    return e < 8 ? QList<int>(t[e]) : QList<int>();
}

QList<int> style_javascript(int e)
{
    // Stand-alone scripts use the C++ lexer, whose style numbers differ from those of script
    // inside HTML. That is why language 3 has two tables, and an element added to it needs an
    // entry in both.
    static const Lista t[9] = {
        {C::Comment, C::CommentLine, C::CommentDoc, C::CommentLineDoc, C::CommentDocKeyword},
        {C::KeywordSet2},
        {C::Identifier},
        {C::Keyword},
        {C::GlobalClass},
        {C::Number},
        {C::Default},
        {C::DoubleQuotedString, C::SingleQuotedString, C::UnclosedString, C::Regex, C::RawString},
        {C::Operator}};
    return e < 9 ? QList<int>(t[e]) : QList<int>();
}

QList<int> style_sql(int e)
{
    constexpr int slowa_obiektow = 16; // database objects, PL/SQL words
    static const Lista t[14] = {
        {S::Comment, S::CommentLine, S::CommentDoc, S::CommentLineHash, S::PlusComment},
        {S::KeywordSet5},
        {S::KeywordSet6},
        {S::KeywordSet7},
        {S::KeywordSet8},
        {S::Identifier, S::QuotedIdentifier},
        {S::Keyword},
        {S::Number},
        {slowa_obiektow},
        {S::Default},
        {S::PlusKeyword, S::PlusPrompt},
        {S::DoubleQuotedString, S::SingleQuotedString},
        {S::Operator, S::QuotedOperator},
        {}};
    return e < 14 ? QList<int>(t[e]) : QList<int>();
}

QList<int> style_xml(int e)
{
    // XML is painted with the style numbers of the HTML lexer. The two namespace elements (7 and
    // 8) and whitespace (10) have no style there.
    static const Lista t[13] = {
        {H::Attribute, H::UnknownAttribute},
        {H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue, H::HTMLNumber},
        {H::CDATA},
        {H::HTMLComment, H::SGMLComment},
        {H::SGMLDefault, H::SGMLCommand, H::SGMLParameter, H::SGMLDoubleQuotedString,
         H::SGMLSingleQuotedString, H::SGMLSpecial, H::SGMLBlockDefault},
        {H::Tag, H::UnknownTag, H::XMLTagEnd},
        {H::Entity, H::SGMLEntity},
        {},
        {},
        {H::XMLStart, H::XMLEnd},
        {},
        {H::OtherInTag},
        {H::Default}};
    return e < 13 ? QList<int>(t[e]) : QList<int>();
}

QColor kolor_komorki(const QString &tekst, const QColor &zastepczy)
{
    // A cell whose text gives no valid colour takes the colour of its surroundings, passed in by
    // the caller.
    const QColor k = kolor_do_qcolor(stringtocolor2(tekst));
    return k.isValid() ? k : zastepczy;
}

} // namespace

QString nazwa_jezyka_skladni(int jezyk)
{
    if (jezyk < 0 || jezyk >= liczba_jezykow_skladni)
        return {};
    return QString::fromUtf8(nazwy_jezykow[jezyk]);
}

QString nazwa_elementu_skladni(int jezyk, int element)
{
    if (jezyk < 0 || jezyk >= liczba_jezykow_skladni || element < 0
        || element >= liczby_elementow_skladni_projektu.at(jezyk))
        return {};
    return QString::fromUtf8(nazwy_elementow.at(jezyk).at(element));
}

QString nazwa_wartosci_skladni(int jezyk, int element, int wlasciwosc)
{
    // Built in one go: start-up asks for several hundred of these names.
    char bufor[40];
    const int n = std::snprintf(bufor, sizeof bufor, "%d.%d.%d", jezyk, element, wlasciwosc);
    return QString::fromLatin1(bufor, n);
}

// Each row is language, element, property and value. The table is sparse: a triple without a row
// gets its value from the fallback in wbudowana_wartosc_skladni. The declared count has to follow
// the rows, as too many do not compile and too few leave blank rows at the end.
const std::array<DomyslnaWartoscSkladni, liczba_domyslnych_wartosci_skladni>
    domyslne_wartosci_skladni{{
        // (X)HTML
        {0, 0, 0, "clTeal"}, {0, 0, 2, "B"},
        {0, 1, 0, "clTeal"}, {0, 1, 1, "clNone"},
        {0, 2, 0, "clBlack"},
        {0, 3, 0, "clGray"}, {0, 3, 2, "I"},
        {0, 4, 2, "B"},
        {0, 5, 0, "$00FF0080"}, {0, 5, 2, "B"},
        {0, 7, 2, "B"},
        {0, 9, 0, "clRed"}, {0, 9, 2, "B"},
        {0, 10, 0, "$00FF8000"},
        {0, 11, 0, "clBlack"}, {0, 11, 1, "clYellow"}, {0, 11, 2, "B"},
        // PHP
        {1, 0, 0, "clGray"}, {1, 0, 2, "I"},
        {1, 3, 2, "B"},
        {1, 4, 0, "clNavy"},
        {1, 6, 0, "clBlue"},
        {1, 7, 0, "clRed"},
        {1, 8, 0, "clPurple"},
        // CSS
        {2, 0, 0, "clGray"}, {2, 0, 2, "I"},
        {2, 1, 0, "$00FF0080"},
        {2, 2, 2, "B"},
        {2, 3, 0, "$00FF0080"},
        {2, 5, 2, "B"},
        {2, 7, 0, "clNone"},
        // JavaScript
        {3, 0, 2, "I"},
        {3, 3, 2, "B"},
        // SQL
        {4, 0, 2, "I"},
        {4, 1, 2, "B"},
        {4, 2, 2, "B"},
        {4, 3, 2, "I"},
        {4, 4, 2, "B"},
        {4, 6, 2, "B"},
        {4, 8, 2, "B"},
        {4, 10, 2, "B"},
        // markers of embedded languages
        {5, 0, 0, "clBlack"}, {5, 0, 1, "clYellow"}, {5, 0, 2, "B"},
        // XML: font colours first, then the styles
        {6, 0, 0, "clMaroon"},
        {6, 1, 0, "clNavy"},
        {6, 2, 0, "clOlive"},
        {6, 3, 0, "clGray"}, {6, 3, 1, "clNone"},
        {6, 4, 0, "clBlue"},
        {6, 5, 0, "clMaroon"},
        {6, 6, 0, "clBlue"},
        {6, 7, 0, "clRed"},
        {6, 8, 0, "clRed"},
        {6, 9, 0, "clBlue"},
        {6, 11, 0, "clBlue"},
        {6, 12, 0, "clBlack"},
        {6, 1, 2, "B"},
        {6, 2, 2, "I"},
        {6, 3, 2, "BI"},
        {6, 4, 2, "I"},
        {6, 5, 2, "B"},
        {6, 6, 2, "B"},
        {6, 8, 2, "B"},
        {6, 12, 2, "B"},
    }};

QString wbudowana_wartosc_skladni(int jezyk, int element, int wlasciwosc)
{
    QString wynik;
    // The loop does not stop at a match, so the last row for a triple wins, just as the last write
    // does in zapisz_domyslne_kolory_skladni.
    for (const DomyslnaWartoscSkladni &d : domyslne_wartosci_skladni)
        if (d.jezyk == jezyk && d.element == element && d.wlasciwosc == wlasciwosc)
            wynik = QString::fromLatin1(d.wartosc);
    if (!wynik.isEmpty())
        return wynik;
    // A dash stands for no style letters. Whitespace in (X)HTML has no row, for example, so 0.6.0
    // gives "clNone" and 0.6.2 gives "-".
    return wlasciwosc == 2 ? QStringLiteral("-") : QStringLiteral("clNone");
}

QString domyslny_zapis_skladni(int jezyk, int element, int wlasciwosc)
{
    const QString w = wbudowana_wartosc_skladni(jezyk, element, wlasciwosc);
    // Colours pass through both conversions so that they have the spelling colortostring2 writes;
    // style letters are not colours and stay as they are.
    return wlasciwosc == 2 ? w : colortostring2(stringtocolor2(w));
}

void zapisz_domyslne_kolory_skladni(ZbiorczyMagazyn &magazyn, const LiczbyElementowSkladni &liczby)
{
    const QString klucz = klucz_podswietlenia_skladni;
    // Dashes go in first under each name and the built-in values are written over them; the other
    // order would wipe the defaults. A colour without a row is therefore stored as "-", while
    // domyslny_zapis_skladni starts from "clNone" for it.
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int p = 0; p < 3; ++p)
                magazyn.zapisz(klucz, nazwa_wartosci_skladni(j, e, p), QStringLiteral("-"));
    for (const DomyslnaWartoscSkladni &d : domyslne_wartosci_skladni) {
        const QString w = QString::fromLatin1(d.wartosc);
        magazyn.zapisz(klucz, nazwa_wartosci_skladni(d.jezyk, d.element, d.wlasciwosc),
                       d.wlasciwosc == 2 ? w : colortostring2(stringtocolor2(w)));
    }
}

StylCzcionki stylczcionki(const QString &litery)
{
    // Letters may come in any order and other characters are ignored: "BI" gives bold italic, "-"
    // gives a plain style. Small letters do not count.
    StylCzcionki s;
    s.pogrubienie = litery.contains(QLatin1Char('B'));
    s.pochylenie = litery.contains(QLatin1Char('I'));
    s.podkreslenie = litery.contains(QLatin1Char('U'));
    s.przekreslenie = litery.contains(QLatin1Char('S'));
    return s;
}

QFont zastosuj_styl(QFont czcionka, const StylCzcionki &styl)
{
    // Each attribute is set either way, so a plain style also removes bold from an editor font
    // that has it. The font is a copy; the caller's stays unchanged.
    czcionka.setBold(styl.pogrubienie);
    czcionka.setItalic(styl.pochylenie);
    czcionka.setUnderline(styl.podkreslenie);
    czcionka.setStrikeOut(styl.przekreslenie);
    return czcionka;
}

QList<int> jezyki_podswietlacza(const QString &podswietlacz)
{
    switch (rodzaj_podswietlacza(podswietlacz)) {
    case Rodzaj::Html:
        // CSS (2) is not in the list, so the CSS cells of the table have no effect on a page shown
        // by the HTML lexer.
        return {0, 1, 3, 5};
    case Rodzaj::Css:
        return {2};
    case Rodzaj::JavaScript:
        return {3};
    case Rodzaj::Sql:
        return {4};
    case Rodzaj::Xml:
        return {6};
    case Rodzaj::Brak:
        break;
    }
    return {};
}

QList<int> style_elementu(const QString &podswietlacz, int jezyk, int element)
{
    if (element < 0)
        return {};
    switch (rodzaj_podswietlacza(podswietlacz)) {
    case Rodzaj::Html:
        return style_html(jezyk, element);
    case Rodzaj::Css:
        // Style numbers mean different things in different lexers, so a language that does not
        // belong to this one must give nothing rather than paint unrelated styles.
        return jezyk == 2 ? style_css(element) : QList<int>();
    case Rodzaj::JavaScript:
        return jezyk == 3 ? style_javascript(element) : QList<int>();
    case Rodzaj::Sql:
        return jezyk == 4 ? style_sql(element) : QList<int>();
    case Rodzaj::Xml:
        return jezyk == 6 ? style_xml(element) : QList<int>();
    case Rodzaj::Brak:
        break;
    }
    return {};
}

void pokoloruj_lekser(QsciLexer *lekser, const QString &podswietlacz,
                      const TablicaKolorowSkladni &tablica, const QFont &czcionka,
                      const QColor &kolor_tekstu, const QColor &tlo)
{
    if (!lekser)
        return;
    // Every style takes the editor's font family and size and background;
    // the lexer's own fonts would otherwise show.
    lekser->setDefaultFont(czcionka);
    // Style -1 stands for all styles, so this and the background call below must come before the
    // loop, or they would overwrite what it sets. Text colours are not reset: a style no element
    // maps to keeps the colour the lexer had.
    lekser->setFont(czcionka, -1);
    lekser->setDefaultPaper(tlo);
    lekser->setPaper(tlo, -1);
    for (int j : jezyki_podswietlacza(podswietlacz)) {
        for (int e = 0; e < liczby_elementow_skladni_projektu.at(j); ++e) {
            const QList<int> style = style_elementu(podswietlacz, j, e);
            if (style.isEmpty())
                continue;
            const auto &komorka = tablica.at(j).at(e);
            const QColor pierwszy_plan = kolor_komorki(komorka.at(0), kolor_tekstu);
            const QColor tlo_elementu = kolor_komorki(komorka.at(1), tlo);
            const QFont f = zastosuj_styl(czcionka, stylczcionki(komorka.at(2)));
            // One element can cover several styles. With the defaults, element 3 of (X)HTML paints
            // both HTML and SGML comments grey and italic.
            for (int s : style) {
                lekser->setColor(pierwszy_plan, s);
                lekser->setPaper(tlo_elementu, s);
                lekser->setFont(f, s);
            }
        }
    }
}

// --- highlight of the word at the caret ---------------------------------------

PodswietlanieWystapien::PodswietlanieWystapien(TSynEdit *edytor)
    : QObject(edytor), edytor_(edytor)
{
    setObjectName(QStringLiteral("PodswietlanieWystapien"));
    // Moving the caret, selecting and typing all restart the same single-shot timer, so a
    // keystroke that raises several signals still leads to one search.
    czasomierz_.setSingleShot(true);
    connect(&czasomierz_, &QTimer::timeout, this, &PodswietlanieWystapien::odswiez);
    connect(edytor, &QsciScintilla::cursorPositionChanged, this, &PodswietlanieWystapien::zaplanuj);
    connect(edytor, &QsciScintilla::selectionChanged, this, &PodswietlanieWystapien::zaplanuj);
    connect(edytor, &QsciScintilla::textChanged, this, &PodswietlanieWystapien::zaplanuj);
    edytor->indicatorDefine(QsciScintilla::StraightBoxIndicator, WSKAZNIK);
    // The box is filled with an opaque colour, so it has to lie beneath the text to leave it
    // readable.
    edytor->setIndicatorDrawUnder(true, WSKAZNIK);
}

PodswietlanieWystapien *PodswietlanieWystapien::dla(TSynEdit *edytor)
{
    if (!edytor)
        return nullptr;
    // The empty name matches any object name, so the search goes by type. An editor that already
    // has a highlighter gets it back; a second one would fight over the same indicator.
    if (auto *p = edytor->findChild<PodswietlanieWystapien *>(QString(), Qt::FindDirectChildrenOnly))
        return p;
    return new PodswietlanieWystapien(edytor);
}

void PodswietlanieWystapien::ustaw_kolor(const QColor &kolor)
{
    kolor_ = kolor;
    // An invalid colour is remembered but leaves the indicator as it was. A valid one is drawn
    // opaque, whatever alpha it came with.
    if (edytor_ && kolor.isValid()) {
        QColor k = kolor;
        k.setAlpha(255);
        edytor_->setIndicatorForegroundColor(k, WSKAZNIK);
        edytor_->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, WSKAZNIK, 255);
    }
}

void PodswietlanieWystapien::ustaw_wlaczone(bool wlaczone)
{
    wlaczone_ = wlaczone;
    if (!wlaczone) {
        // Stops a search that is still waiting; the marks and the list are then emptied together
        // so that they keep agreeing.
        czasomierz_.stop();
        if (edytor_)
            edytor_->WyczyscWskaznik(WSKAZNIK);
        wystapienia_.clear();
    } else {
        zaplanuj();
    }
}

void PodswietlanieWystapien::zaplanuj()
{
    // Starting a running timer begins the wait again, so the search comes after a pause in typing.
    // A negative delay counts as 0.
    if (wlaczone_)
        czasomierz_.start(std::max(0, opoznienie));
}

namespace {

// The code point that begins at byte `i` of UTF-8 text, with its length.
char32_t znak_od(QByteArrayView t, qsizetype i, int *dlugosc)
{
    const auto b = static_cast<unsigned char>(t[i]);
    // The first byte tells the length: 0xC0 and up means 2 bytes, 0xE0 3, 0xF0 4. A continuation
    // byte (0x80 to 0xBF) met on its own counts as one.
    const int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // A character cut off by the end of the text is taken as a single byte, so a caller that adds
    // the length never passes the end.
    if (n == 1 || i + n > t.size()) {
        *dlugosc = 1;
        return b;
    }
    // The mask drops the length bits, then each further byte adds six bits. For C4 85, n is 2, C4
    // & 1F gives 4, and 4 * 64 + 5 is 0x105, the letter "ą".
    char32_t z = b & (0x7F >> n);
    for (int k = 1; k < n; ++k)
        z = (z << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
    *dlugosc = n;
    return z;
}

// The code point that ends at byte `i` (exclusive), with its length.
char32_t znak_przed(QByteArrayView t, qsizetype i, int *dlugosc)
{
    qsizetype p = i - 1;
    // Steps back over continuation bytes, three at most, since a character has no more than four
    // bytes. The caller must pass i above 0.
    while (p > 0 && i - p < 4 && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80)
        --p;
    const char32_t z = znak_od(t, p, dlugosc);
    // If the character found does not end exactly at i, the bytes are not proper UTF-8; the last
    // byte is then taken alone, so that stepping back still moves by what was read.
    if (p + *dlugosc != i) {
        *dlugosc = 1;
        return static_cast<unsigned char>(t[i - 1]);
    }
    return z;
}

bool litera(char32_t c)
{
    // Digits and the underscore belong to words, so "kolor_2" is one word.
    return QChar::isLetterOrNumber(c) || c == U'_';
}

} // namespace

void PodswietlanieWystapien::odswiez()
{
    if (!edytor_)
        return;
    // Old marks go before any of the early returns below, so a search that finds nothing to look
    // for leaves nothing marked.
    edytor_->WyczyscWskaznik(WSKAZNIK);
    wystapienia_.clear();
    if (!wlaczone_)
        return;
    // The editor's own bytes, never a copy of the whole text: a large
    // document would otherwise cost three times its size at each search.
    const QByteArrayView tekst = edytor_->bajty_utf8();
    int d = 0;
    QByteArray szukany;
    if (edytor_->SelAvail()) {
        QString zaznaczony = edytor_->SelText();
        if (przycinanie)
            zaznaczony = zaznaczony.trimmed();
        // Tested after the trimming: with przycinanie on, a word selected together with its line
        // end is still searched for, while a selection across lines is not.
        if (zaznaczony.contains(QLatin1Char('\n')) || zaznaczony.contains(QLatin1Char('\r')))
            return;
        szukany = zaznaczony.toUtf8();
    } else {
        const qsizetype kursor =
            std::clamp<qsizetype>(edytor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0, tekst.size());
        qsizetype a = kursor, b = kursor;
        // Grows from the caret in both directions while word characters follow. In "ab cd" with
        // the caret at 4, a goes to 3 and b to 5, which gives "cd"; a caret with no word character
        // on either side gives an empty text and ends the search.
        while (a > 0 && litera(znak_przed(tekst, a, &d)))
            a -= d;
        while (b < tekst.size() && litera(znak_od(tekst, b, &d)))
            b += d;
        szukany = tekst.sliced(a, b - a).toByteArray();
    }
    if (szukany.isEmpty())
        return;
    // The whole-word test makes sense only for text that begins and ends with a word character; a
    // selection such as "(x" is matched anywhere.
    const bool slowo_na_brzegach =
        litera(znak_od(szukany, 0, &d)) && litera(znak_przed(szukany, szukany.size(), &d));
    const QByteArrayMatcher wzorzec(szukany);
    edytor_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, WSKAZNIK);
    // Bytes are compared, so case matters. The next search starts one byte after the last hit, so
    // overlapping ones are found too: "aa" in "aaa" is met at 0 and at 1.
    for (qsizetype i = wzorzec.indexIn(tekst.data(), tekst.size()); i >= 0;
         i = wzorzec.indexIn(tekst.data(), tekst.size(), i + 1)) {
        const qsizetype koniec = i + szukany.size();
        // Drops a hit that touches a word character on either side. For "cat" in "cat concat" the
        // hit at 0 stays, and the one at 7 goes because "n" precedes it.
        if (cale_slowa && slowo_na_brzegach
            && ((i > 0 && litera(znak_przed(tekst, i, &d)))
                || (koniec < tekst.size() && litera(znak_od(tekst, koniec, &d)))))
            continue;
        // Byte positions, with the end exclusive, as the indicator call below needs them;
        // wystapienia converts them to characters.
        wystapienia_.append({int(i), int(koniec)});
        edytor_->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, i, koniec - i);
    }
}

QList<std::pair<int, int>> PodswietlanieWystapien::wystapienia() const
{
    QList<std::pair<int, int>> w;
    if (!edytor_)
        return w;
    w.reserve(wystapienia_.size());
    // The pairs come from the last search, so until the timer has run again they may not match
    // text changed since.
    for (const auto &[od, do_] : wystapienia_)
        w.append({edytor_->znak_z_bajtu(od), edytor_->znak_z_bajtu(do_)});
    return w;
}

} // namespace marlune

using namespace marlune;

namespace {

QColor kolor_ustawienia(TForm1 &okno, const QString &tekst)
{
    bool przez_konwersje = false;
    const TColor k = stringtocolor2(tekst, przez_konwersje);
    // The trail is left only when the conversion reports, through its second argument, that it
    // took that path.
    if (przez_konwersje)
        okno.slad_gdy_inny(QString::fromLatin1(id_sladu_stringtocolor2));
    return kolor_do_qcolor(k);
}

void pokoloruj(TForm1 &okno, TSynEdit *edytor, QsciLexer *lekser)
{
    if (!okno.powloka || !edytor || !lekser)
        return;
    QColor tlo = kolor_ustawienia(okno, okno.ustawienia.kolor_tla_edycji);
    // Without a valid background in the settings the editor is painted white; black is the text
    // colour for cells that have none.
    if (!tlo.isValid())
        tlo = QColor(Qt::white);
    pokoloruj_lekser(lekser, lekser->objectName(), okno.powloka->tablica_kolorow_skladni,
                     edytor->font(), QColor(Qt::black), tlo);
}

} // namespace

void ustaw_podswietlenie_skladni(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:10"));
    // Goes through all lexers that are direct children of an editor, not just the attached one, so
    // those not in use at the moment get the new colours as well.
    for (TSynEdit *e : okno.findChildren<TSynEdit *>())
        for (QsciLexer *l : e->findChildren<QsciLexer *>(QString(), Qt::FindDirectChildrenOnly))
            pokoloruj(okno, e, l);
}

void pokoloruj_podswietlacz_edytora(TForm1 &okno, TSynEdit *edytor)
{
    // Touches the attached lexer alone; for an editor without one, lexer() is null and pokoloruj
    // returns at once.
    if (edytor)
        pokoloruj(okno, edytor, edytor->lexer());
}
