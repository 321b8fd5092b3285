// The search and replace operation: its options on a real editor, replacing
// in text, regular expressions with groups, empty matches, line breaks, and
// what replacing does to undo, the caret and bookmarks.
#include "ProgramTestow.h"

#include "Wspolne.h"

using namespace marlune;

namespace {
// Offsets: "Ala ma kota, ala ma kota." 0-24, CR LF 25-26, "kotlet i KOT"
// 27-38, CR LF 39-40, "żółw żółwia" 41-51.
const QString TEKST = QStringLiteral("Ala ma kota, ala ma kota.\r\nkotlet i KOT\r\nżółw żółwia");

// Takes the next prepared answer off the caller's list. An empty list answers with cancel, so a
// prompt that comes once too often ends the run instead of calling takeFirst() on nothing.
TSynReplaceAction z_kolejki(QList<TSynReplaceAction> &kolejka)
{
    return kolejka.isEmpty() ? TSynReplaceAction::raCancel : kolejka.takeFirst();
}
} // namespace

// One window and one editor serve all the tests, with no reset in between. A test that uses the
// editor therefore sets its own text first, and its caret or selection where the result depends on
// it.
class TestSzukanie : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    // Borrowed from okno_, which owns the editor; it must not be used after cleanupTestCase().
    TSynEdit *e = nullptr;

private slots:
    void initTestCase()
    {
        test::przygotuj_srodowisko(katalog_);
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        okno_ = std::make_unique<TForm1>();
        e = okno_->aktywny_edytor();
    }
    void cleanupTestCase()
    {
        // The window goes first, so it does not outlive the recorder made before it. Left to the
        // destructor the order would be the reverse, because komunikaty_ is declared after okno_.
        okno_.reset();
        komunikaty_.reset();
    }

    void znajdz_data()
    {
        QTest::addColumn<QString>("wzorzec");
        QTest::addColumn<uint>("opcje");
        QTest::addColumn<int>("kursor");
        QTest::addColumn<int>("zaznaczenie_od"); // -1: none
        QTest::addColumn<int>("zaznaczenie_do");
        QTest::addColumn<int>("poczatek");       // -1: not found
        QTest::addColumn<int>("dlugosc");
        // The arguments follow the columns: pattern, options, caret, selection from and to,
        // expected start and length. znajdz() uses the caret value only in rows without a
        // selection.
        auto w = [](const char *nazwa, const char *wz, uint o, int k, int zo, int zd, int p, int d) {
            QTest::newRow(nazwa) << QString::fromUtf8(wz) << o << k << zo << zd << p << d;
        };
        w("whole document", "kot", ssoEntireScope, 30, -1, -1, 7, 3);
        // The match at 7 starts in front of the caret at 8, so the next one, at 20, is found. The
        // row below shows that a search does not wrap round to the start.
        w("from the caret", "kot", 0, 8, -1, -1, 20, 3);
        w("from the caret, none left", "ala", 0, 40, -1, -1, -1, 0);
        w("letter case", "KOT", ssoMatchCase | ssoEntireScope, 0, -1, -1, 36, 3);
        w("any letter case", "KOTA", ssoEntireScope, 0, -1, -1, 7, 4);
        // Both kota and kotlet contain the text but go on with a letter, which leaves KOT, as
        // letter case does not count here.
        w("whole words", "kot", ssoWholeWord | ssoEntireScope, 0, -1, -1, 36, 3);
        w("whole Polish words", "żółw", ssoWholeWord | ssoEntireScope, 0, -1, -1, 41, 4);
        w("Polish letter case", "ŻÓŁWIA", ssoEntireScope, 0, -1, -1, 46, 6);
        // A match that ends exactly at the caret still counts backwards: 27 plus 3 is 30.
        w("backwards from the caret", "kot", ssoBackwards, 30, -1, -1, 27, 3);
        w("backwards, whole document", "kot", ssoBackwards | ssoEntireScope, 0, -1, -1, 36, 3);
        // The caret at 30 cuts kotlet after kot, yet the letter behind the caret is still looked
        // at, so this is no whole word. The earlier matches are parts of kota.
        w("backwards, whole word at the caret", "kot", ssoBackwards | ssoWholeWord, 30, -1, -1, -1, 0);
        w("in the selection", "kot", ssoSelectedOnly, 0, 13, 26, 20, 3);
        w("in the selection, caret ignored", "kot", ssoSelectedOnly, 26, 0, 26, 7, 3);
        w("in the selection, backwards", "kot", ssoSelectedOnly | ssoBackwards, 0, 0, 26, 20, 3);
        w("in the selection, not beyond it", "KOT", ssoSelectedOnly | ssoMatchCase, 0, 0, 26, -1, 0);
        // The search goes on from the end of the selection, offset 10, or, backwards, from its
        // start, offset 20 in the next row.
        w("continue behind the selection", "kot", ssoFindContinue, 0, 7, 10, 20, 3);
        w("continue before the selection", "kot", ssoFindContinue | ssoBackwards, 0, 20, 23, 7, 3);
        w("regular expression", "k\\w+a", ssoRegExpr | ssoEntireScope, 0, -1, -1, 7, 4);
        // The line anchors work at each line without the multi-line option, and the end anchor
        // matches in front of CR LF.
        w("line start", "^kot", ssoRegExpr | ssoEntireScope, 0, -1, -1, 27, 3);
        w("line end", "KOT$", ssoRegExpr | ssoMatchCase | ssoEntireScope, 0, -1, -1, 36, 3);
        // The backward match is the whole last word, from 46 with six letters, and not merely its
        // final letter.
        w("line end, backwards", "\\w+$", ssoRegExpr | ssoBackwards | ssoEntireScope, 0, -1, -1, 46, 6);
        // The letter at 41 begins a line too, but its match would end at 42, past the caret, so
        // the line start at 27 is the nearest.
        w("line start, backwards", "^\\w", ssoRegExpr | ssoBackwards, 41, -1, -1, 27, 1);
        // Without ssoRegExprMultiLine the blank class does not cross a line break. With it, in the
        // next row, the match is five characters, CR LF and three more, ten in all.
        w("no match across lines", "kota\\.\\s+kot", ssoRegExpr | ssoEntireScope, 0, -1, -1, -1, 0);
        w("across lines", "kota\\.\\s+kot", ssoRegExpr | ssoRegExprMultiLine | ssoEntireScope, 0, -1, -1, 20, 10);
        // A line feed in the pattern matches the document's CR LF, which counts as two: 5 + 2 + 6
        // = 13.
        w("typed line break", "kota.\nkotlet", ssoRegExpr | ssoRegExprMultiLine | ssoEntireScope, 0, -1, -1, 20, 13);
        w("typed line break, line end", "KOT\n^ż", ssoRegExpr | ssoRegExprMultiLine | ssoEntireScope, 0, -1, -1, 36, 6);
        w("regular expression, whole words", "k\\w\\w", ssoRegExpr | ssoWholeWord | ssoEntireScope, 0, -1, -1, 36, 3);
        w("empty matches are not found", "x*", ssoRegExpr | ssoEntireScope, 0, -1, -1, -1, 0);
    }
    void znajdz()
    {
        QFETCH(QString, wzorzec);
        QFETCH(uint, opcje);
        QFETCH(int, kursor);
        QFETCH(int, zaznaczenie_od);
        QFETCH(int, zaznaczenie_do);
        QFETCH(int, poczatek);
        QFETCH(int, dlugosc);
        e->setTextAll(TEKST);
        if (zaznaczenie_od >= 0)
            e->setSelection(zaznaczenie_od, zaznaczenie_do);
        else
            e->setCaretPos(kursor);
        // Without ssoReplace or ssoReplaceAll the call selects a match and returns 1, or returns
        // 0. The replacement argument plays no part, and the text must stay as it was.
        const int n = SearchReplace(*e, wzorzec, QString(), opcje);
        QCOMPARE(e->Text(), TEKST);
        if (poczatek < 0) {
            QCOMPARE(n, 0);
            return;
        }
        QCOMPARE(n, 1);
        QCOMPARE(e->SelStart(), poczatek);
        QCOMPARE(e->SelEnd(), poczatek + dlugosc);
        // Forwards the caret stands behind the match, backwards in front.
        QCOMPARE(e->CaretPos(), (opcje & ssoBackwards) ? poczatek : poczatek + dlugosc);
    }

    // Each match found becomes the selection from which the next call continues. The failed last
    // call leaves KOT at 36 selected, so the way back starts in front of it and does not report 36
    // again.
    void kolejne_wyszukiwania_przechodza_caly_tekst()
    {
        e->setTextAll(TEKST);
        e->setCaretPos(0);
        QList<int> znalezione;
        while (SearchReplace(*e, QStringLiteral("kot"), QString(), ssoFindContinue) == 1)
            znalezione << e->SelStart();
        QCOMPARE(znalezione, (QList<int>{7, 20, 27, 36}));
        QList<int> wstecz;
        while (SearchReplace(*e, QStringLiteral("kot"), QString(), ssoFindContinue | ssoBackwards) == 1)
            wstecz << e->SelStart();
        QCOMPARE(wstecz, (QList<int>{27, 20, 7}));
    }

    void bledny_wzorzec()
    {
        e->setTextAll(TEKST);
        QVERIFY_THROWS_EXCEPTION(BladWzorca, SearchReplace(*e, QStringLiteral("(ko"), QString(), ssoRegExpr));
        QVERIFY_THROWS_EXCEPTION(BladWzorca, sprawdz_wyrazenie(QStringLiteral("[a-")));
        // A valid pattern has to return quietly; an exception here would fail the test.
        sprawdz_wyrazenie(QStringLiteral("(ko)\n(x)"), true);
    }

    void zamien_w_tekscie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("szukany");
        QTest::addColumn<QString>("zamiennik");
        QTest::addColumn<uint>("opcje");
        QTest::addColumn<QString>("wynik");
        QTest::addColumn<int>("ile");
        auto w = [](const char *nazwa, const char *t, const char *s, const char *z, uint o, const char *wy, int n) {
            QTest::newRow(nazwa) << QString::fromUtf8(t) << QString::fromUtf8(s) << QString::fromUtf8(z) << o
                                 << QString::fromUtf8(wy) << n;
        };
        // The dot is an ordinary character here, so it matches the two dots and not each letter.
        w("plain text", "a.b.c", ".", "-", 0, "a-b-c", 2);
        w("any letter case", "kot Kot KOT", "kot", "pies", 0, "pies pies pies", 3);
        w("letter case", "kot Kot KOT", "kot", "pies", ssoMatchCase, "pies Kot KOT", 1);
        // An underscore belongs to a word and a parenthesis does not, so kot_x stays and the last
        // kot is replaced.
        w("whole words", "kot kotlet kot_x (kot)", "kot", "pies", ssoWholeWord, "pies kotlet kot_x (pies)", 2);
        w("groups", "2024-01-31", "(\\d+)-(\\d+)-(\\d+)", "$3.$2.$1", ssoRegExpr, "31.01.2024", 1);
        // The braces end the group number, so the 0 behind them is plain text.
        w("groups in braces", "ab", "(a)(b)", "${2}${1}0", ssoRegExpr, "ba0", 1);
        w("whole match", "abc", "b", "[$0]", ssoRegExpr, "a[b]c", 1);
        w("escaped dollar", "a", "(a)", "\\$1=$1", ssoRegExpr, "$1=a", 1);
        // In a regular-expression replacement a doubled backslash gives one, while a backslash
        // before n stays as two characters and makes no line break.
        w("escaped backslash", "a", "a", "x\\\\y\\n", ssoRegExpr, "x\\y\\n", 1);
        w("group that took no part", "b", "(a)?b", "[$1]", ssoRegExpr, "[]", 1);
        w("dollar kept without regex", "a", "a", "$1", 0, "$1", 1);
        // The search goes on behind the inserted text. Otherwise each replacement would be found
        // again and the run would not end.
        w("replacement holds the text", "aa", "a", "aa", 0, "aaaa", 2);
        // An empty match fits in front of each letter and at the end, which makes four.
        w("empty matches end", "abc", "x*", "-", ssoRegExpr, "-a-b-c-", 4);
        // The emoji is a surrogate pair of two units. The position between them is skipped, which
        // leaves the places before and behind it.
        w("empty match never splits a pair", "😀", "x*", "-", ssoRegExpr, "-😀-", 2);
        // Of the five offsets 0 to 4, number 2 lies between CR and LF and is left out.
        w("empty match never splits CR LF", "a\r\nb", "x*", "-", ssoRegExpr | ssoRegExprMultiLine, "-a-\r\n-b-", 4);
        // The break at the end opens an empty last line, and its start is the third match.
        w("each line start", "a\r\nb\r\n", "^", "> ", ssoRegExpr, "> a\r\n> b\r\n> ", 3);
        w("each line end", "a\r\nb", "$", ";", ssoRegExpr, "a;\r\nb;", 2);
        w("deleting with a pattern", "a1b22c", "\\d+", "", ssoRegExpr, "abc", 2);
        w("deleting plain text", "a--b--c", "--", "", 0, "abc", 2);
        // Without the multi-line option the blanks on the two sides of the break are separate
        // matches, and the break itself survives.
        w("blanks stay on their line", "a \r\n b", "\\s+", "_", ssoRegExpr, "a_\r\n_b", 2);
        w("across lines", "a\r\nb\r\nc", "a\nb", "X", ssoRegExpr | ssoRegExprMultiLine, "X\r\nc", 1);
        w("across LF lines", "a\nb\nc", "a\nb", "X", ssoRegExpr | ssoRegExprMultiLine, "X\nc", 1);
        w("line end before CR LF", "a\r\nb", "a$", "Z", ssoRegExpr | ssoRegExprMultiLine, "Z\r\nb", 1);
        w("Polish letter case", "Łódź łódź ŁÓDŹ", "łÓdŹ", "X", 0, "X X X", 3);
        w("Polish whole words", "żółw żółwia", "\\w+", "<$0>", ssoRegExpr, "<żółw> <żółwia>", 2);
        w("nothing found", "abc", "x", "y", 0, "abc", 0);
        // This row and several below use replacements that begin or end like the match, where
        // writing just the differing middle must give the same text and count.
        w("shared start and end", "<b>x</b> <b>x</b>", "<b>x</b>", "<b>yy</b>", 0, "<b>yy</b> <b>yy</b>", 2);
        // A replacement that changes nothing still counts as one.
        w("replacement equal to the match", "aXa", "X", "X", 0, "aXa", 1);
        // Matches do not overlap: the first two letters become one, and the third has no partner
        // left.
        w("shorter replacement", "aaa", "aa", "a", 0, "aa", 1);
        // The two emojis share the first half of their surrogate pairs, so a common start measured
        // in units would end inside a character.
        w("surrogate pair kept whole", "😀a😀", "😀a", "😁a", 0, "😁a😀", 1);
        w("surrogate pair at the end", "a😀", "a😀", "a😁", 0, "a😁", 1);
        // The match and the replacement both begin with a and CR LF and both end with CR LF and b,
        // so the same break could be taken for the common start and the common end.
        w("shared line break", "a\r\nb", "a\nb", "a\r\n\r\nb", ssoRegExpr | ssoRegExprMultiLine, "a\r\n\r\nb", 1);
    }
    void zamien_w_tekscie()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, szukany);
        QFETCH(QString, zamiennik);
        QFETCH(uint, opcje);
        QFETCH(QString, wynik);
        QFETCH(int, ile);
        QString t = tekst;
        // zamien_wszystko() changes t in place and returns the number of matches; tekst stays
        // untouched for the run in the editor.
        QCOMPARE(int(zamien_wszystko(t, szukany, zamiennik, opcje)), ile);
        QCOMPARE(t, wynik);
        // The editor's replace-all gives the same, as one undo step.
        e->setTextAll(tekst);
        QCOMPARE(SearchReplace(*e, szukany, zamiennik, opcje | ssoReplaceAll | ssoEntireScope), ile);
        QCOMPARE(e->Text(), wynik);
        // With no match there is no undo step to take back.
        if (ile > 0) {
            e->undo();
            QCOMPARE(e->Text(), tekst);
            QVERIFY(!e->isUndoAvailable());
        }
    }

    void zamiennik_z_nieistniejaca_grupa()
    {
        // The pattern has a single group, so $0 and $1 exist. A higher number must be refused
        // before anything is replaced, and digits in braces are read as one number, here 10.
        const Wyszukiwarka w(QStringLiteral("(a)b"), ssoRegExpr);
        w.sprawdz_zamiennik(QStringLiteral("$1$0x"));
        w.sprawdz_zamiennik(QString());
        QVERIFY_THROWS_EXCEPTION(BladWzorca, w.sprawdz_zamiennik(QStringLiteral("$2")));
        QVERIFY_THROWS_EXCEPTION(BladWzorca, w.sprawdz_zamiennik(QStringLiteral("${10}")));
        // Without regular expressions a dollar is a dollar.
        Wyszukiwarka(QStringLiteral("a"), 0).sprawdz_zamiennik(QStringLiteral("$9"));
    }

    void zamien_raz_data()
    {
        QTest::addColumn<uint>("opcje");
        QTest::addColumn<int>("kursor");
        QTest::addColumn<QString>("wynik");
        QTest::addColumn<int>("kursor_po");
        const QString t = QStringLiteral("kot1 kot2 kot3");
        // The caret at 3 is already past the start of the first match, so the one at 5 is
        // replaced, and 5 plus four new letters is 9.
        QTest::newRow("from the caret") << uint(0) << 3 << QStringLiteral("kot1 PIES2 kot3") << 9;
        QTest::newRow("whole document") << uint(ssoEntireScope) << 8 << QStringLiteral("PIES1 kot2 kot3") << 4;
        // The last match covers 10 to 13 and so reaches past the caret at 12. The one at 5 is
        // taken, and the caret stops in front of it.
        QTest::newRow("backwards") << uint(ssoBackwards) << 12 << QStringLiteral("kot1 PIES2 kot3") << 5;
    }
    void zamien_raz()
    {
        QFETCH(uint, opcje);
        QFETCH(int, kursor);
        QFETCH(QString, wynik);
        QFETCH(int, kursor_po);
        e->setTextAll(QStringLiteral("kot1 kot2 kot3"));
        e->setCaretPos(kursor);
        QCOMPARE(SearchReplace(*e, QStringLiteral("kot"), QStringLiteral("PIES"), opcje | ssoReplace), 1);
        QCOMPARE(e->Text(), wynik);
        QCOMPARE(e->CaretPos(), kursor_po);
    }

    void zamien_raz_w_calym_dokumencie_wraca_do_tego_miejsca()
    {
        // The replacement holds the text: the same place matches again.
        e->setTextAll(QStringLiteral("x kot y"));
        // With ssoEntireScope each call starts from the top again and finds kot at the head of its
        // own result, which adds ek every time.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(SearchReplace(*e, QStringLiteral("kot"), QStringLiteral("kotek"),
                                   ssoReplace | ssoEntireScope), 1);
        QCOMPARE(e->Text(), QStringLiteral("x kotekekek y"));
    }

    void zamien_w_zaznaczeniu()
    {
        e->setTextAll(QStringLiteral("a a a\r\na a a\r\na a a"));
        // The first line takes offsets 0 to 4 and its CR LF 5 and 6.
        e->setSelection(7, 12); // the second line
        // Each replacement makes the text one longer, so the last match moves from 11 to 13,
        // behind the original end at 12. The end of the range has to move along.
        QCOMPARE(SearchReplace(*e, QStringLiteral("a"), QStringLiteral("bb"), ssoReplaceAll | ssoSelectedOnly), 3);
        QCOMPARE(e->Text(), QStringLiteral("a a a\r\nbb bb bb\r\na a a"));
    }

    void pytanie_o_kazda_zamiane()
    {
        e->setTextAll(QStringLiteral("kot kot kot kot"));
        // One answer for each match in turn: replace, skip, replace, cancel.
        QList<TSynReplaceAction> odpowiedzi = {TSynReplaceAction::raReplace, TSynReplaceAction::raSkip,
                                               TSynReplaceAction::raReplace, TSynReplaceAction::raCancel};
        QList<QString> pokazane;
        const int n = SearchReplace(*e, QStringLiteral("kot"), QStringLiteral("pies"),
                                    ssoReplaceAll | ssoPrompt | ssoEntireScope, [&](TSynEdit &ed) {
                                        // The match is selected where it now stands.
                                        pokazane << ed.SelText() + QLatin1Char('@') + QString::number(ed.SelStart());
                                        return z_kolejki(odpowiedzi);
                                    });
        // The result counts the matches asked about, the skipped and the cancelled one included,
        // not the two that were replaced.
        QCOMPARE(n, 4);
        // The places include the growth so far: the matches stood at 0, 4, 8 and 12, and each
        // accepted replacement shifts the later ones by one.
        QCOMPARE(pokazane, (QList<QString>{"kot@0", "kot@5", "kot@9", "kot@14"}));
        QCOMPARE(e->Text(), QStringLiteral("pies kot pies kot"));
        // The run is one undo step.
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("kot kot kot kot"));
    }

    void pytanie_wstecz()
    {
        e->setTextAll(QStringLiteral("kot kot kot"));
        QList<TSynReplaceAction> odpowiedzi = {TSynReplaceAction::raReplace, TSynReplaceAction::raReplace,
                                               TSynReplaceAction::raSkip};
        QList<int> pokazane;
        const int n = SearchReplace(*e, QStringLiteral("kot"), QStringLiteral("KOCUR"),
                                    ssoReplaceAll | ssoPrompt | ssoEntireScope | ssoBackwards, [&](TSynEdit &ed) {
                                        pokazane << ed.SelStart();
                                        return z_kolejki(odpowiedzi);
                                    });
        QCOMPARE(n, 3);
        // Going from the end leaves the earlier places unshifted, although the new word is longer.
        QCOMPARE(pokazane, (QList<int>{8, 4, 0}));
        QCOMPARE(e->Text(), QStringLiteral("kot KOCUR KOCUR"));
    }

    void zakladki_zostaja_przy_swoich_liniach()
    {
        QStringList linie;
        for (int i = 1; i <= 6; ++i)
            linie << QStringLiteral("a a a linia%1").arg(i);
        e->setTextAll(linie.join(QStringLiteral("\r\n")));
        // The arguments are the bookmark's number, its line and its column, with lines counted
        // from 1.
        e->SetBookMark(2, 4, 3);
        e->SetBookMark(5, 6, 1);
        // Three matches on each of six lines make 18; the last letter of linia is followed by a
        // digit and not by a space.
        QCOMPARE(SearchReplace(*e, QStringLiteral("a "), QStringLiteral("bbbb "), ssoReplaceAll | ssoEntireScope), 18);
        int linia = 0, kolumna = 0;
        QVERIFY(e->GetBookMark(2, &linia, &kolumna));
        QCOMPARE(linia, 4);
        // The column keeps its number although the text in front of it has grown.
        QCOMPARE(kolumna, 3);
        QVERIFY(e->LineText(4).endsWith(QStringLiteral("linia4")));
        // A replacement that adds lines moves the bookmarks below it down.
        QCOMPARE(SearchReplace(*e, QStringLiteral("linia1"), QStringLiteral("x\r\ny"),
                               ssoReplaceAll | ssoEntireScope), 1);
        // One added line above moves this bookmark from 4 to 5 and the other from 6 to 7.
        QVERIFY(e->GetBookMark(2, &linia));
        QCOMPARE(linia, 5);
        QVERIFY(e->LineText(5).endsWith(QStringLiteral("linia4")));
        QVERIFY(e->GetBookMark(5, &linia));
        QCOMPARE(linia, 7);
        // A match over lines whose replacement keeps the later lines leaves
        // a bookmark there where it is.
        e->setTextAll(QStringLiteral("x1\r\nKEEP\r\ny1"));
        // The bookmark sits on the second line, inside the match that the pattern below spans.
        e->SetBookMark(3, 2);
        QCOMPARE(SearchReplace(*e, QStringLiteral("x(\\d)\nKEEP"), QStringLiteral("X$1\r\nKEEP"),
                               ssoReplaceAll | ssoEntireScope | ssoRegExpr | ssoRegExprMultiLine), 1);
        QCOMPARE(e->Text(), QStringLiteral("X1\r\nKEEP\r\ny1"));
        QVERIFY(e->GetBookMark(3, &linia));
        QCOMPARE(linia, 2);
    }

    void kursor_za_ostatnia_zamiana()
    {
        e->setTextAll(QStringLiteral("ą kot ę kot ó"));
        QCOMPARE(SearchReplace(*e, QStringLiteral("kot"), QStringLiteral("żółw"), ssoReplaceAll | ssoEntireScope), 2);
        QCOMPARE(e->Text(), QStringLiteral("ą żółw ę żółw ó"));
        // The first replacement moves the second match from 8 to 9, and its four letters end at
        // 13. The Polish letters count as one position each.
        QCOMPARE(e->CaretPos(), 13);
    }
};

MARLUNE_TEST_MAIN(TestSzukanie)
#include "test_szukanie.moc"
