// Caret and tag primitives, the command gates, attribute insertion, CSS
// declaration separators and the text helpers for dialog input, on the real
// editor of a fresh main window.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/Wstawianie.h"

#include <QTabWidget>
#include <komunikat.h>

// Drives the insertion commands and text helpers of the editor through Qt Test tables, where a
// slot ending in _data supplies the rows for the slot of the same name. Qt runs init() and
// cleanup() around each row, so text, caret and window fields start afresh, while the temporary
// folder lasts for the whole run. Editor states are written as strings with | for the caret and [
// ] for the selection: ustaw_stan() loads one and opis_stanu() reads one back, so a single
// comparison covers text, caret and selection. Message boxes are caught by a
// RejestratorKomunikatow, which must exist before the call under test. The later groups, from
// entities onwards, pass plain strings and do not touch the window.
class TestWstawianie : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    // Created in init() and deleted in cleanup(), so it is valid only while a test runs.
    TForm1 *okno = nullptr;
    // Borrowed from the current window and fetched again in init(); it is not deleted here.
    TSynEdit *e = nullptr;

private slots:
    // Runs once, before the first init(), so the environment is prepared in the temporary folder
    // before any main window is constructed.
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
    }

    // Gives the row a new window with HTML 4 as the starting document type; tests that need
    // another type set it themselves afterwards.
    void init()
    {
        okno = new TForm1;
        e = okno->aktywny_edytor();
        QVERIFY(e);
        // Expected columns depend on this width: a caret after one leading tab stands in column 3,
        // and the tab rows of owijanie_data() and blok_data() count from there.
        e->setTabWidth(2);
        ustaw_rodzaj(*okno, QStringLiteral("HTML 4"));
    }

    void cleanup()
    {
        delete okno;
        okno = nullptr;
    }

    // kursor_x is the column just past the closing tag, expected only when nothing is selected.
    // From column 5, <strong></strong> adds 17 characters and gives 22. After a tab the caret is
    // in visual column 3, and the 7 characters of <i></i> give 10, not the 9 that counting the tab
    // as one character would give.
    void owijanie_data()
    {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("znacznik");
        QTest::addColumn<QString>("po");
        QTest::addColumn<int>("kursor_x");
        QTest::newRow("zaznaczenie") << "x[abc]y" << "b" << "x<b>abc</b>|y" << -1;
        QTest::newRow("kilka wierszy") << "[a\r\nb]c" << "b" << "<b>a\r\nb</b>|c" << -1;
        QTest::newRow("puste, kolumna 5") << "abcd|" << "strong" << "abcd<strong>|</strong>" << 22;
        QTest::newRow("puste, po tabulatorze") << "\t|" << "i" << "\t<i>|</i>" << 10;
    }
    // Wraps the selection, or puts an empty pair of tags around the caret, then checks that the
    // operation is a single undo step.
    void owijanie()
    {
        QFETCH(QString, przed);
        QFETCH(QString, znacznik);
        QFETCH(QString, po);
        QFETCH(int, kursor_x);
        ustaw_stan(e, przed);
        // A marker no real column can equal: rows that expect -1 prove that wrapping a selection
        // leaves the field alone.
        okno->kursor_x = -1;
        wstaw_znacznik_wokol_zaznaczenia(*okno, znacznik);
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(okno->kursor_x, kursor_x);
        // One undo step takes the whole insertion back.
        e->undo();
        // The markers are not part of the document, so they are stripped from a copy of the
        // starting state to get the plain text expected after undo.
        QCOMPARE(e->Text(), QString(przed).remove(QLatin1Char('[')).remove(QLatin1Char(']'))
                                .remove(QLatin1Char('|')));
    }

    // The inner line is indented by the starting column less one plus 2 spaces, the closing tag by
    // the starting column less one. Column 5 therefore gives 6 and 4 spaces. After a tab the start
    // is visual column 3, giving 4 and 2 spaces, so the tab is matched in width by spaces and not
    // copied.
    void blok_data()
    {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::addColumn<int>("kursor_x");
        QTest::addColumn<int>("kursor_y");
        QTest::newRow("kolumna 1") << "|" << "<div>\r\n  |\r\n</div>" << 1 << 1;
        QTest::newRow("kolumna 5") << "abcd|" << "abcd<div>\r\n      |\r\n    </div>" << 5 << 1;
        // Indented to where the selection starts, whichever way it was made.
        QTest::newRow("zaznaczenie") << "x\r\nab[cd]" << "x\r\nab<div>\r\n    |\r\n  </div>" << 3
                                     << 2;
        QTest::newRow("tabulator") << "\t|" << "\t<div>\r\n    |\r\n  </div>" << 3 << 1;
    }
    // Unlike the inline wrapper, the block command replaces selected text, and kursor_x and
    // kursor_y record where the block begins rather than where it ends.
    void blok()
    {
        QFETCH(QString, przed);
        QFETCH(QString, po);
        QFETCH(int, kursor_x);
        QFETCH(int, kursor_y);
        ustaw_stan(e, przed);
        wstaw_znacznik_blokowy(*okno, QStringLiteral("div"));
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(okno->kursor_x, kursor_x);
        QCOMPARE(okno->kursor_y, kursor_y);
    }

    // Both insertion commands must refuse before changing anything, so the selection has to
    // survive as well as the text.
    void tylko_do_odczytu()
    {
        platform::RejestratorKomunikatow r;
        ustaw_stan(e, QStringLiteral("a[b]c"));
        e->setReadOnly(true);
        wstaw_znacznik_wokol_zaznaczenia(*okno, QStringLiteral("b"));
        wstaw_znacznik_blokowy(*okno, QStringLiteral("div"));
        QCOMPARE(opis_stanu(e), QStringLiteral("a[b]c"));
        // One identical message per refused call, hence a list of two copies.
        QCOMPARE(r.teksty(),
                 QStringList(2, QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut "
                                               "\"tylko do odczytu\".")));
        QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
    }

    // The shift is relative and counted in columns. The caret starts in column 11, after the 10
    // characters of abc<b></b>, and -4 steps back over </b> to column 7, between the tags.
    void przesuniecie_kursora()
    {
        ustaw_stan(e, QStringLiteral("abc<b></b>|x"));
        przesun_kursor_w_wierszu(*okno, -4);
        QCOMPARE(opis_stanu(e), QStringLiteral("abc<b>|</b>x"));
        // The field keeps the column from before the move, 11, not the new column 7.
        QCOMPARE(okno->kursor_x, 11);
        // The line does not change, whatever the column.
        ustaw_stan(e, QStringLiteral("ab|\r\ncd"));
        // Ten columns to the right goes well past the two characters of the first line; the caret
        // must not spill over into "cd".
        przesun_kursor_w_wierszu(*okno, 10);
        QCOMPARE(e->CaretY(), 1);
    }

    // An empty string stands for no character: at the end of a line there is none at the caret,
    // and in column 1 there is none before it. Line breaks are not returned as characters.
    void znaki_przy_kursorze_data()
    {
        QTest::addColumn<QString>("stan");
        QTest::addColumn<QString>("przy");
        QTest::addColumn<QString>("przed");
        QTest::newRow("środek") << "ab|c" << "c" << "b";
        QTest::newRow("koniec wiersza") << "abc|\r\nx" << "" << "c";
        QTest::newRow("kolumna 1") << "|abc" << "a" << "";
        QTest::newRow("pusty wiersz") << "x\r\n|\r\ny" << "" << "";
        QTest::newRow("po tabulatorze") << "\t|x" << "x" << "\t";
        // Outside ASCII the helpers return one byte of the UTF-8 form as a character, not the
        // letter. Here ó is C3 B3 and ż is C5 BC, and in both directions the first byte is the one
        // expected.
        QTest::newRow("litera spoza ASCII") << "ż|ó" << QString(QChar(0xC3)) << QString(QChar(0xC5));
    }
    void znaki_przy_kursorze()
    {
        QFETCH(QString, stan);
        QFETCH(QString, przy);
        QFETCH(QString, przed);
        ustaw_stan(e, stan);
        QCOMPARE(znak_przy_kursorze(*okno), przy);
        QCOMPARE(znak_przed_kursorem(*okno), przed);
    }

    // A document counts as HTML 5 if its type is exactly "HTML 5" or if the panel text is exactly
    // the PHP with HTML 5 one, leading space included. Everything else, CSS too, falls on the HTML
    // 4 side.
    void bramki_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("html5");
        QTest::newRow("HTML 5") << "HTML 5" << " Język dokumentu: HTML 5" << true;
        QTest::newRow("PHP z HTML 5") << "PHP" << " Język dokumentu: PHP z HTML 5" << true;
        QTest::newRow("HTML 4") << "HTML" << " Język dokumentu: HTML 4" << false;
        QTest::newRow("XHTML") << "HTML" << " Język dokumentu: XHTML" << false;
        QTest::newRow("PHP z HTML 4") << "PHP" << " Język dokumentu: PHP z HTML 4" << false;
        QTest::newRow("CSS") << "CSS" << " Język dokumentu: CSS" << false;
        // Exact, case-sensitive comparisons of the whole texts.
        QTest::newRow("panel małą literą") << "PHP" << " język dokumentu: PHP z HTML 5" << false;
        QTest::newRow("panel bez spacji") << "PHP" << "Język dokumentu: PHP z HTML 5" << false;
        QTest::newRow("rodzaj html 5") << "html 5" << " Język dokumentu: HTML 4" << false;
    }
    // Checks the predicate and both gates against the same state; for any row exactly one gate
    // lets the command through.
    void bramki()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, panel);
        QFETCH(bool, html5);
        okno->rodzaj_dokumentu = rodzaj;
        // Panel 7 of the status bar is an input here, not just display: for PHP documents its text
        // alone decides which HTML version applies.
        okno->StatusBar1->ustaw_tekst(7, panel);
        okno->tryb_html5 = html5 ? 0 : 1; // the gates do not read the flag
        platform::RejestratorKomunikatow r;
        QCOMPARE(czy_html5(*okno), html5);
        QCOMPARE(bramka_html5(*okno), html5);
        QCOMPARE(bramka_html4(*okno), !html5);
        // Three calls leave one message: czy_html5() is silent and a gate speaks only when it
        // refuses. An HTML 5 document is refused by bramka_html4(), and any other by
        // bramka_html5().
        QCOMPARE(r.teksty(), QStringList{html5 ? QStringLiteral("Niedostępne w HTML 5.")
                                               : QStringLiteral("Dostępne tylko w HTML 5 i PHP z HTML 5.")});
        QCOMPARE(r.ostatni().tytul, QStringLiteral("Marlune"));
        QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
        QCOMPARE(r.ostatni().wlasciciel, okno);
    }

    // The question is skipped in two cases: the setting is "0", or the caller has an HTML 5
    // variant and the document is HTML 5 or PHP with HTML 5. In both the result is true. An answer
    // of 0 marks rows where no question is expected.
    void ostrzezenie_data()
    {
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<bool>("wariant_html5");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<bool>("wynik");
        QTest::newRow("tak") << "1" << "HTML 4" << false << int(platform::IDYES) << true << true;
        QTest::newRow("nie") << "1" << "HTML 4" << false << int(platform::IDNO) << true << false;
        QTest::newRow("wyłączone") << "0" << "HTML 4" << false << 0 << false << true;
        QTest::newRow("HTML 5 bez wariantu") << "1" << "HTML 5" << false << int(platform::IDNO)
                                             << true << false;
        QTest::newRow("wariant w HTML 5") << "1" << "HTML 5" << true << 0 << false << true;
        QTest::newRow("wariant w PHP z HTML 5") << "1" << "PHP z HTML 5" << true << 0 << false
                                                << true;
        QTest::newRow("wariant w HTML 4") << "1" << "HTML 4" << true << int(platform::IDNO) << true
                                          << false;
    }
    // Covers the result, the answer stored in the window, the message itself and where the
    // keyboard focus ends up.
    void ostrzezenie()
    {
        QFETCH(QString, ustawienie);
        QFETCH(QString, rodzaj);
        QFETCH(bool, wariant_html5);
        QFETCH(int, odpowiedz);
        QFETCH(bool, pytanie);
        QFETCH(bool, wynik);
        // Written after init() has built the window, so the value must be picked up later than
        // construction for the rows to pass.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych "
                          "elementów",
                          ustawienie);
        ustaw_rodzaj(*okno, rodzaj);
        // The window has to be on screen, since QApplication::focusWidget() reports focus only
        // within an active window.
        QVERIFY(pokaz_okno(*okno));
        // Moves focus away from the editor first; otherwise the final focus check would pass even
        // if the function did nothing about it.
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow r;
        // An answer is queued only for rows that expect a question.
        if (odpowiedz)
            r.odpowiadaj({odpowiedz});
        const QString tekst = QStringLiteral("Element nie należy do standardu.\r\nCzy na pewno "
                                             "chcesz wstawić ten znacznik?");
        QCOMPARE(ostrzezenie_o_standardach(*okno, tekst, wariant_html5), wynik);
        // The field is filled in even when nothing was asked: a skipped question is stored as
        // IDYES, the same as a confirmed one.
        QCOMPARE(okno->odpowiedz_komunikatu, wynik ? int(platform::IDYES) : int(platform::IDNO));
        QCOMPARE(r.teksty().size(), pytanie ? 1 : 0);
        if (pytanie) {
            QCOMPARE(r.ostatni().tekst, tekst);
            QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        }
        // Focus returns to the editor whether the user agreed, refused or was not asked.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
    }

    // A space is added on a side that lacks one, except before >, so ab|cd gets two and <td |>
    // none. A tab does not count as a space, hence "\t id". The caret goes between empty quotes,
    // or behind the attribute if its value is already filled in. Insertion is refused between two
    // quotes, just after < or >, and just before <.
    void atrybut_data()
    {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("atrybut");
        QTest::addColumn<QString>("po");
        QTest::newRow("po nazwie znacznika") << "<td|>" << "class=\"\"" << "<td class=\"|\">";
        QTest::newRow("po spacji") << "<td |>" << "class=\"\"" << "<td class=\"|\">";
        QTest::newRow("przed ukośnikiem XHTML") << "<br |/>" << "class=\"\""
                                                << "<br class=\"|\" />";
        QTest::newRow("po cudzysłowie") << "<a href=\"x\"|>" << "title=\"\""
                                        << "<a href=\"x\" title=\"|\">";
        QTest::newRow("w słowie") << "ab|cd" << "class=\"\"" << "ab class=\"|\" cd";
        QTest::newRow("stała wartość") << "<input|>" << "checked=\"checked\""
                                       << "<input checked=\"checked\"|>";
        QTest::newRow("po tabulatorze") << "<td\t|>" << "id=\"\"" << "<td\t id=\"|\">";
        QTest::newRow("między cudzysłowami") << "<a title=\"|\">" << "id=\"\"" << "<a title=\"|\">";
        QTest::newRow("po <") << "<|a>" << "id=\"\"" << "<|a>";
        QTest::newRow("po >") << "<a>|x" << "id=\"\"" << "<a>|x";
        QTest::newRow("przed <") << "x|<a>" << "id=\"\"" << "x|<a>";
        QTest::newRow("odmowa zostawia zaznaczenie") << "<a>[xyz]</a>" << "id=\"\""
                                                     << "<a>[xyz]</a>";
        // The selection is removed as part of the insertion: " xx" goes, then a space is added
        // because the caret now follows "td".
        QTest::newRow("zaznaczenie zastąpione") << "<td[ xx]>" << "id=\"\"" << "<td id=\"|\">";
    }
    // Refusals are silent: the state stays as it was, selection included, and no message may
    // appear in any row.
    void atrybut()
    {
        QFETCH(QString, przed);
        QFETCH(QString, atrybut);
        QFETCH(QString, po);
        platform::RejestratorKomunikatow r;
        ustaw_stan(e, przed);
        wstaw_atrybut(*okno, atrybut);
        QCOMPARE(opis_stanu(e), po);
        QVERIFY(r.teksty().isEmpty());
    }

    // The separator depends on the character before the caret and on who sent the command. After a
    // letter the menu gives "; " to close the previous declaration, while the tab control gives
    // only a space. After a semicolon both give a space. After {, a space, a tab, a quote or in
    // column 1 nothing is needed.
    void styl_data()
    {
        QTest::addColumn<QString>("stan");
        QTest::addColumn<bool>("z_karty");
        QTest::addColumn<QString>("przed_deklaracja");
        QTest::newRow("po deklaracji bez ;") << "p { color: red|" << false << "; ";
        QTest::newRow("po ;") << "p { color: red;|" << false << " ";
        QTest::newRow("po {") << "p {|" << false << "";
        QTest::newRow("po spacji") << "p { |" << false << "";
        QTest::newRow("kolumna 1") << "|color" << false << "";
        QTest::newRow("po cudzysłowie") << "<p style=\"|\">" << false << "";
        QTest::newRow("po tabulatorze") << "\t|" << false << "";
        QTest::newRow("karta, po literze") << "p { color: red|" << true << " ";
        QTest::newRow("karta, po ;") << "p { color: red;|" << true << " ";
        QTest::newRow("karta, po {") << "p {|" << true << "";
    }
    // Only works out the separator: it is returned and also kept in przed_deklaracja_css of the
    // window's insertion state, and the two must agree.
    void styl()
    {
        QFETCH(QString, stan);
        QFETCH(bool, z_karty);
        QFETCH(QString, przed_deklaracja);
        ustaw_stan(e, stan);
        // The sender is passed in as an object and compared by the function, so the test can stand
        // in for either origin without a click.
        QObject *nadawca = z_karty ? static_cast<QObject *>(okno->PageControl1)
                                   : static_cast<QObject *>(okno->pozycja(QStringLiteral("MenuItem31")));
        QCOMPARE(ustaw_styl(*okno, nadawca), przed_deklaracja);
        QCOMPARE(wstawianie(*okno).przed_deklaracja_css, przed_deklaracja);
        QCOMPARE(opis_stanu(e), stan); // nothing inserted
    }

    // The first helper escapes &, < and >, the second only &, and the third only the double quote.
    // An ampersand is left alone when it begins a complete &amp; or &nbsp; in any letter case
    // shown here; without the semicolon, or with another entity such as &lt;, it is escaped.
    void encje_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("encje");
        QTest::addColumn<QString>("encje2");
        QTest::addColumn<QString>("atrybut");
        QTest::newRow("pusty") << "" << "" << "" << "";
        QTest::newRow("znaki") << "a < b & c > d" << "a &lt; b &amp; c &gt; d"
                               << "a < b &amp; c > d" << "a < b & c > d";
        QTest::newRow("istniejące encje") << "&amp; &AMP; &Nbsp; &nbsp;"
                                          << "&amp; &AMP; &Nbsp; &nbsp;"
                                          << "&amp; &AMP; &Nbsp; &nbsp;"
                                          << "&amp; &AMP; &Nbsp; &nbsp;";
        QTest::newRow("niepełne nazwy") << "&a &n &amp &nbsp" << "&amp;a &amp;n &amp;amp &amp;nbsp"
                                        << "&amp;a &amp;n &amp;amp &amp;nbsp" << "&a &n &amp &nbsp";
        QTest::newRow("inna encja i koniec") << "&lt;&" << "&amp;lt;&amp;" << "&amp;lt;&amp;"
                                             << "&lt;&";
        QTest::newRow("cudzysłowy") << "\"x\" 'y'" << "\"x\" 'y'" << "\"x\" 'y'"
                                    << "&quot;x&quot; 'y'";
        // Guards the order of replacement: if < became &lt; before the ampersands were handled,
        // the new & would be escaped again and yield &amp;lt;.
        QTest::newRow("wstawione encje nie są badane") << "&<" << "&amp;&lt;" << "&amp;<"
                                                       << "&<";
        // Typed for an attribute: only the quote that would end the value changes.
        QTest::newRow("jak wpisano") << "a \"b\" <c>&" << "a \"b\" &lt;c&gt;&amp;"
                                     << "a \"b\" <c>&amp;" << "a &quot;b&quot; <c>&";
    }
    void encje()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, encje);
        QFETCH(QString, encje2);
        QFETCH(QString, atrybut);
        QCOMPARE(zamien_niedozwolone_znaki_na_encje(tekst), encje);
        QCOMPARE(zamien_niedozwolone_znaki_na_encje2(tekst), encje2);
        QCOMPARE(wartosc_atrybutu(tekst), atrybut);
    }

    // The path is taken from the document's folder, not from the file: from /srv/a/b/c two steps
    // up reach /srv/a, then y/z.png follows. Folder names are compared with case, so U and u are
    // different folders. A document that has no path yet gets a full file address, as there is
    // nothing to be relative to.
    void sciezka_wzgledna_data()
    {
        QTest::addColumn<QString>("baza");
        QTest::addColumn<QString>("cel");
        QTest::addColumn<QString>("adres");
        QTest::newRow("podfolder ze spacją") << "/home/u/www/index.html"
                                             << "/home/u/www/img/my pic.png" << "img/my%20pic.png";
        QTest::newRow("dokument głębiej") << "/home/u/www/sub/index.html"
                                          << "/home/u/www/img/my pic.png"
                                          << "../img/my%20pic.png";
        QTest::newRow("ten sam folder") << "/srv/a/x.html" << "/srv/a/b.png" << "b.png";
        QTest::newRow("dwa poziomy w górę") << "/srv/a/b/c/x.html" << "/srv/a/y/z.png"
                                            << "../../y/z.png";
        QTest::newRow("dokument bez nazwy") << "Bez nazwy" << "/home/u/www/img/my pic.png"
                                            << "file:///home/u/www/img/my%20pic.png";
        QTest::newRow("znaki psujące znacznik") << "/d/x.html" << "/d/a&b \"c\"<>.png"
                                                << "a%26b%20%22c%22%3C%3E.png";
        // Letters outside ASCII are percent-encoded byte by byte from UTF-8, so ż becomes %C5%BC.
        QTest::newRow("polskie litery") << "/d/x.html" << "/d/żółw.png"
                                        << "%C5%BC%C3%B3%C5%82w.png";
        // Left bare, # would start a fragment, ? a query, and a colon in the first segment could
        // be read as a scheme, so the file would not be found.
        QTest::newRow("# ? i :") << "/d/x.html" << "/d/a#b?c:d.png" << "a%23b%3Fc%3Ad.png";
        QTest::newRow("wielkość liter ma znaczenie") << "/home/U/x.html" << "/home/u/a.png"
                                                     << "../u/a.png";
        QTest::newRow("z korzenia") << "/a/x.html" << "/b.png" << "../b.png";
    }
    void sciezka_wzgledna()
    {
        QFETCH(QString, baza);
        QFETCH(QString, cel);
        QFETCH(QString, adres);
        QCOMPARE(ExtractRelativePath2(baza, cel), adres);
    }

    // Whole numbers are trimmed and get the unit, negative ones included, while any spelling of
    // zero becomes a plain 0. A decimal comma turns into a dot but no unit is added. Other text
    // comes back untouched, outer spaces included.
    void px_data()
    {
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("12") << "12" << "12px";
        QTest::newRow("12 w spacjach") << " 12 " << "12px";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("00") << "00" << "0";
        QTest::newRow("-5") << "-5" << "-5px";
        QTest::newRow("1,5") << "1,5" << "1.5";
        QTest::newRow("12px") << "12px" << "12px";
        QTest::newRow("50%") << "50%" << "50%";
        QTest::newRow("puste") << "" << "";
        QTest::newRow("auto w spacjach") << " auto " << " auto ";
    }
    void px()
    {
        QFETCH(QString, wartosc);
        QFETCH(QString, wynik);
        QCOMPARE(uzupelnij_px(wartosc), wynik);
    }

    // The unit is added only when there are one or two whole numbers; with "auto" or a third part
    // the whole value stays as typed. In a pair zero keeps its spelling, so "00 5" gives "00 5px",
    // unlike the single-value helper, which shortens 00 to 0.
    void px2_data()
    {
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("10 20") << "10 20" << "10px 20px";
        QTest::newRow("0 20") << "0 20" << "0 20px";
        QTest::newRow("10 0") << "10 0" << "10px 0";
        QTest::newRow("0 0") << "0 0" << "0 0";
        QTest::newRow("10 auto") << "10 auto" << "10 auto";
        QTest::newRow("1 2 3") << "1 2 3" << "1 2 3";
        QTest::newRow("15") << "15" << "15px";
        QTest::newRow("00 5") << "00 5" << "00 5px";
        // Decimals disqualify the pair: just the comma changes, and the outer spaces and the bare
        // 2 remain.
        QTest::newRow("1,5 2 w spacjach") << " 1,5 2 " << " 1.5 2 ";
    }
    void px2()
    {
        QFETCH(QString, wartosc);
        QFETCH(QString, wynik);
        QCOMPARE(uzupelnij_px2(wartosc), wynik);
    }

    // Positions count from 1 and point at the prefix, so the value starts at the position plus the
    // prefix length: id= at 5 puts the opening quote at 8. A quoted value needs its closing quote,
    // and a bare one must end at a space or >. If the line ends first, or the position lies beyond
    // it, the result is empty.
    void etykieta_data()
    {
        QTest::addColumn<QString>("przedrostek");
        // The column is unsigned, so the rows write 5u: Qt Test checks that the type of each value
        // matches its column.
        QTest::addColumn<uint>("pozycja");
        QTest::addColumn<QString>("linia");
        QTest::addColumn<int>("flaga");
        QTest::addColumn<QString>("wynik");
        const QString linia = QStringLiteral("<ul id=\"menu\" class=x>");
        QTest::newRow("w cudzysłowie") << "id=" << 5u << linia << 0 << "menu";
        // With the flag set to 1 the value comes back twice, joined by a quote and >, instead of
        // once.
        QTest::newRow("flaga 1") << "id=" << 5u << linia << 1 << "menu\">menu";
        QTest::newRow("goła do >") << "class=" << 15u << linia << 0 << "x";
        QTest::newRow("goła do spacji") << "<a name=" << 1u << "<a name=top href=#>" << 0 << "top";
        QTest::newRow("goła do końca wiersza") << "id=" << 1u << "id=abc" << 0 << "";
        QTest::newRow("niezamknięty cudzysłów") << "id=" << 1u << "id=\"abc" << 0 << "";
        QTest::newRow("poza wierszem") << "id=" << 40u << "id=\"abc\"" << 0 << "";
    }
    void etykieta()
    {
        QFETCH(QString, przedrostek);
        QFETCH(uint, pozycja);
        QFETCH(QString, linia);
        QFETCH(int, flaga);
        QFETCH(QString, wynik);
        // The flag column is an int for the table's sake and is narrowed here to the 8-bit
        // parameter; the rows use just 0 and 1.
        QCOMPARE(pobierz_etykiete2(przedrostek, pozycja, linia, quint8(flaga)), wynik);
    }
};

// The moc include has to follow, because a Q_OBJECT class declared in a .cpp file gets its
// meta-object code only that way.
MARLUNE_TEST_MAIN(TestWstawianie)
#include "test_wstawianie.moc"
