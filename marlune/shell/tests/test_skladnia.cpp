// Syntax colours: the table's defaults, the style letters, the colours on
// the lexers of every editor, and the highlight of the word at the caret.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "documents/Dokumenty.h"
#include "shell/Edytor.h"
#include "shell/Kolory.h"
#include "shell/SkladniaKolory.h"
#include "shell/Start.h"
#include "shell/Unit1.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <QTabWidget>
#include <QtTest>

using namespace marlune;

// Follows the syntax colour table from its built-in defaults to the lexers of the editors, then
// tests the marking of word occurrences. A table cell is addressed by language, element and part,
// where part 0 is the text colour and part 2 the style letters. The tests edit cells through the
// window's powloka and then call ustaw_podswietlenie_skladni to carry them to open editors. The
// settings store comes from the private base class, is prepared once in initTestCase, and is
// replaced at the end of the last test.
class TestSkladnia : public QObject, private testy_powloki::DomZMagazynem {
    Q_OBJECT

private slots:
    void initTestCase() { przygotuj_dom(); }

    void domyslne()
    {
        int ustawione = 0, powtorzone = 0;
        for (const DomyslnaWartoscSkladni &d : domyslne_wartosci_skladni) {
            // Elements are counted from zero, so an index equal to the language's element count is
            // already out of range.
            QVERIFY(d.element < liczby_elementow_skladni_projektu.at(d.jezyk));
            // No default may use underline or strikeout. The search covers the whole value and is
            // case-sensitive, so a colour name with a capital S, such as clSilver, would fail the
            // next check too.
            QVERIFY(!QString::fromLatin1(d.wartosc).contains('U'));
            QVERIFY(!QString::fromLatin1(d.wartosc).contains('S'));
            // Rows holding clNone are counted apart from the rest, so the table must have 62 + 3 =
            // 65 rows. Adding or removing a default means changing these totals.
            if (QLatin1String(d.wartosc) == QLatin1String("clNone"))
                ++powtorzone;
            else
                ++ustawione;
        }
        QCOMPARE(ustawione, 62);
        QCOMPARE(powtorzone, 3);
        QCOMPARE(domyslny_zapis_skladni(6, 3, 2), QStringLiteral("BI"));
        QCOMPARE(domyslny_zapis_skladni(0, 10, 0), QStringLiteral("$00FF8000"));
        QCOMPARE(domyslny_zapis_skladni(0, 1, 1), QStringLiteral("-"));
        // The same cell reads as "-" here and as clNone from wbudowana_wartosc_skladni below: the
        // two functions differ in how they report a cell without a colour.
        QCOMPARE(domyslny_zapis_skladni(3, 8, 0), QStringLiteral("-"));
        QCOMPARE(wbudowana_wartosc_skladni(6, 2, 0), QStringLiteral("clOlive"));
        QCOMPARE(wbudowana_wartosc_skladni(3, 8, 0), QStringLiteral("clNone"));
        QCOMPARE(wbudowana_wartosc_skladni(3, 8, 2), QStringLiteral("-"));
        QCOMPARE(nazwa_jezyka_skladni(5), QStringLiteral("Wszystkie"));
        QCOMPARE(nazwa_elementu_skladni(4, 6), QString::fromUtf8("Słowo kluczowe"));
        // Language 5 has a single element, number 0, so index 1 is past its end and gives an empty
        // name rather than an error.
        QCOMPARE(nazwa_elementu_skladni(5, 1), QString());
        QCOMPARE(nazwa_wartosci_skladni(4, 6, 2), QStringLiteral("4.6.2"));
    }

    void styl_czcionki_data()
    {
        QTest::addColumn<QString>("litery");
        QTest::addColumn<bool>("b");
        QTest::addColumn<bool>("i");
        QTest::addColumn<bool>("u");
        QTest::addColumn<bool>("s");
        QTest::newRow("BU") << "BU" << true << false << true << false;
        // The letters may come in any order, so "SI" sets the same flags as "IS" would.
        QTest::newRow("SI") << "SI" << false << true << false << true;
        // Lower-case letters are ignored: "bu" must leave the four flags false.
        QTest::newRow("bu") << "bu" << false << false << false << false;
        QTest::newRow("-") << "-" << false << false << false << false;
        QTest::newRow("pusty") << "" << false << false << false << false;
        QTest::newRow("BIUS") << "BIUS" << true << true << true << true;
    }
    void styl_czcionki()
    {
        QFETCH(QString, litery);
        QFETCH(bool, b);
        QFETCH(bool, i);
        QFETCH(bool, u);
        QFETCH(bool, s);
        const StylCzcionki st = stylczcionki(litery);
        QCOMPARE(st.pogrubienie, b);
        QCOMPARE(st.pochylenie, i);
        QCOMPARE(st.podkreslenie, u);
        QCOMPARE(st.przekreslenie, s);
        const QFont f = zastosuj_styl(QFont(QStringLiteral("Courier New"), 10), st);
        QCOMPARE(f.bold(), b);
        QCOMPARE(f.italic(), i);
    }

    // The first editor's HTML lexer carries the defaults.
    void kolory_na_lekserze_html()
    {
        TForm1 okno;
        auto *lekser = qobject_cast<QsciLexerHTML *>(okno.SynEdit1->lexer());
        QVERIFY(lekser);
        // The last check of this test reads the same colour from Scintilla as 0xFF0080, because
        // Scintilla keeps blue in the high byte and red in the low one.
        QCOMPARE(lekser->color(QsciLexerHTML::Tag), QColor(0x80, 0x00, 0xFF));
        QVERIFY(lekser->font(QsciLexerHTML::Tag).bold());
        QCOMPARE(lekser->color(QsciLexerHTML::HTMLComment), QColor(0x80, 0x80, 0x80));
        QVERIFY(lekser->font(QsciLexerHTML::HTMLComment).italic());
        QCOMPARE(lekser->color(QsciLexerHTML::SGMLDefault), QColor(Qt::black));
        QCOMPARE(lekser->paper(QsciLexerHTML::SGMLDefault), QColor(Qt::yellow));
        QCOMPARE(lekser->color(QsciLexerHTML::PHPVariable), QColor(0x80, 0x00, 0x80));
        // "-" leaves the editor's text colour and background.
        QCOMPARE(lekser->color(QsciLexerHTML::Default), QColor(Qt::black));
        QCOMPARE(lekser->paper(QsciLexerHTML::Default), QColor(Qt::white));
        QVERIFY(!lekser->font(QsciLexerHTML::Default).bold());
        QCOMPARE(lekser->font(QsciLexerHTML::Default).family(), okno.SynEdit1->font().family());
        QCOMPARE(lekser->font(QsciLexerHTML::Default).pointSize(), 10);
        // Markers of embedded languages take the single "Wszystkie" element.
        for (int s : {int(QsciLexerHTML::PHPStart), int(QsciLexerHTML::JavaScriptStart),
                      int(QsciLexerHTML::XMLStart)}) {
            QCOMPARE(lekser->paper(s), QColor(Qt::yellow));
            QVERIFY(lekser->font(s).bold());
        }
        // The editor shows what the lexer says.
        QCOMPARE(okno.SynEdit1->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciLexerHTML::Tag),
                 long(0xFF0080));
    }

    // A change of the table reaches every editor's lexers; the three SQL
    // highlighters look alike.
    void zmiana_tablicy_na_wszystkich_edytorach()
    {
        TForm1 okno;
        QVERIFY(otworz_nowa_karte(okno));
        TSynEdit *drugi = okno.aktywny_edytor();
        // The new tab must have its own editor. If it were SynEdit1, switching the highlighter
        // below would replace the HTML lexer that is checked later.
        QVERIFY(drugi != okno.SynEdit1);
        drugi->ustaw_podswietlacz(QStringLiteral("SynSQLSyn1"));
        QVERIFY(otworz_nowa_karte(okno));
        TSynEdit *trzeci = okno.aktywny_edytor();
        trzeci->ustaw_podswietlacz(QStringLiteral("SynSQLSyn3"));
        // This is a reference to the window's own table, so the assignments below change the live
        // cells and not a copy.
        auto &t = okno.powloka->tablica_kolorow_skladni;
        // Red is in the low byte of the number, so $000000FF has to arrive at the lexer as
        // Qt::red.
        t.at(4).at(6).at(0) = QStringLiteral("$000000FF");
        t.at(4).at(6).at(2) = QStringLiteral("IU");
        t.at(0).at(5).at(0) = QStringLiteral("clGreen");
        ustaw_podswietlenie_skladni(okno);
        // Colour texts read by the general conversion may follow it.
        QVERIFY(okno.slad_polecen.at(0) == QLatin1String("1:10")
                || okno.slad_polecen.at(1) == QLatin1String("1:10"));
        for (TSynEdit *e : {drugi, trzeci}) {
            auto *sql = qobject_cast<QsciLexerSQL *>(e->lexer());
            QVERIFY(sql);
            QCOMPARE(sql->color(QsciLexerSQL::Keyword), QColor(Qt::red));
            QVERIFY(sql->font(QsciLexerSQL::Keyword).italic());
            QVERIFY(sql->font(QsciLexerSQL::Keyword).underline());
            // The letters replace the whole style instead of adding to it: "IU" has no B, so the
            // keyword must not be bold.
            QVERIFY(!sql->font(QsciLexerSQL::Keyword).bold());
        }
        auto *html = qobject_cast<QsciLexerHTML *>(okno.SynEdit1->lexer());
        QCOMPARE(html->color(QsciLexerHTML::Tag), QColor(0x00, 0x80, 0x00));
        // A highlighter set later gets the colours as it comes.
        drugi->ustaw_podswietlacz(QStringLiteral("SynXMLSyn"));
        auto *xml = qobject_cast<QsciLexerXML *>(drugi->lexer());
        QVERIFY(xml);
        // QsciLexerXML derives from QsciLexerHTML and shares its style numbers. The colour is not
        // the green set above, because that change was made in language 0 alone.
        QCOMPARE(xml->color(QsciLexerHTML::Tag), QColor(0x80, 0x00, 0x00));
        QVERIFY(xml->font(QsciLexerHTML::HTMLComment).bold());
        QVERIFY(xml->font(QsciLexerHTML::HTMLComment).italic());
        drugi->ustaw_podswietlacz(QStringLiteral("SynCssSyn1"));
        auto *css = qobject_cast<QsciLexerCSS *>(drugi->lexer());
        QCOMPARE(css->color(QsciLexerCSS::Comment), QColor(0x80, 0x80, 0x80));
        QVERIFY(css->font(QsciLexerCSS::CSS1Property).bold());
    }

    // The occurrences of the word at the caret, whole words only.
    void podswietlanie_wystapien()
    {
        TForm1 okno;
        TSynEdit *e = okno.SynEdit1;
        PodswietlanieWystapien *p = okno.powloka->obiekt_podswietlania_przy_kursorze;
        QVERIFY(p);
        // The test calls odswiez itself, so it never has to wait for this delay.
        QCOMPARE(p->opoznienie, 1000);
        QVERIFY(p->wlaczone());
        QCOMPARE(p->kolor(), QColor(0, 255, 0));
        e->setTextAll(QStringLiteral("<div>ala</div> ala dala ala\r\nżółw ala"));
        e->setCaretPos(6);
        p->odswiez();
        // Pairs are start and end in characters, with the end excluded. "dala" at 19 is skipped as
        // it is not the whole word. The line break counts as two characters and each Polish letter
        // as one, which puts the last "ala" at 34; counted in UTF-8 bytes it would start at 37.
        const QList<std::pair<int, int>> oczekiwane{{5, 8}, {15, 18}, {24, 27}, {34, 37}};
        QCOMPARE(p->wystapienia(), oczekiwane);
        // The selection now decides what is searched for. It begins inside the opening tag and its
        // text occurs again in the closing tag, hence two results.
        e->setSelection(1, 4);
        p->odswiez();
        QCOMPARE(p->wystapienia().size(), 2);
        // Switching off must empty the list at once, without another odswiez.
        p->ustaw_wlaczone(false);
        QVERIFY(p->wystapienia().isEmpty());

        // Switched off by the setting, but set up all the same.
        testy_powloki::CzystyMagazyn inny;
        // A window is built and destroyed before the setting is written, so the "0" is stored
        // after a first start and is what the next window reads.
        delete new TForm1;
        QVERIFY(zapisz_do_rejestru_Marlune(
            klucz_glowny,
            QString::fromUtf8("Wyszukuj i podświetlaj tekst znajdujący się przy kursorze lub zaznaczony"),
            "0"));
        TForm1 wylaczone;
        PodswietlanieWystapien *w = wylaczone.powloka->obiekt_podswietlania_przy_kursorze;
        QVERIFY(w);
        QVERIFY(!w->wlaczone());
        QCOMPARE(w->opoznienie, 1000);
        QCOMPARE(w->kolor(), QColor(0, 255, 0));
        // The base class gets a new store while wylaczone and inny are still alive. They are
        // destroyed at the closing brace, the window before the store.
        magazyn_ = std::make_unique<testy_powloki::CzystyMagazyn>();
    }
};

MARLUNE_TEST_MAIN(TestSkladnia)
#include "test_skladnia.moc"
