// The fixed texts of the "JavaScript" and "PHP i MySQL" menus on the real
// editor: layout for the caret, both brace styles, both script guards, the
// caret afterwards, refusals; node and php check what comes out.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "scripts/Fragmenty.h"
#include "scripts/Skrypty.h"

#include <QRegularExpression>

using namespace skrypty;

// Runs menu commands by handler name on a live editor and compares the text, caret and trace they
// leave with exact expectations. The data slots feed rows to the slots of the same name; other
// slots walk tabela_fragmentow or a fixed list of handlers. Two slots join many generated
// fragments into one source for a syntax check by php or node, and the last one executes the
// generated date functions. The slots share the stand s and the editor e, which init prepares
// afresh before each slot and each data row.
class TestFragmenty : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    TSynEdit *e = nullptr;

private slots:
    void initTestCase() { s.przygotuj(); }
    // QtTest calls this before each data row too, so a row that switches XHTML or the brace style
    // does not affect the next. The editor pointer is fetched again because the stand is opened
    // anew.
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        QVERIFY(e);
        ustaw_jezyk(*s.okno, QStringLiteral("HTML"), 0, QStringLiteral("HTML 4"));
        // Slots that set no brace style of their own run with "1", where the opening brace stays
        // on the line of its statement.
        nawiasy("1");
    }
    void cleanup() { s.zamknij(); }

    // In przed and po "|" marks the caret, and "[" and "]" the two ends of a selection. The
    // columns ustawienie and xhtml choose the brace style and the document mode before the command
    // runs.
    void wstawianie_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<int>("xhtml");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::addColumn<QString>("slad");
        const QString N = QStringLiteral("\r\n");
        QTest::newRow("if, kolumna 1") << "MenuItem99Click" << "1" << 0 << "|"
                                       << "if (|) {" + N + "  " + N + "}" << "1:520";
        QTest::newRow("if, klamra osobno") << "MenuItem99Click" << "0" << 0 << "|"
                                           << "if (|)" + N + "{" + N + "  " + N + "}" << "1:520";
        // Lines after the first are indented by the starting column less one. The caret is in
        // column 3, so the closing brace gets 2 spaces and the body 2 + 2 = 4.
        QTest::newRow("if..else, kolumna 3")
            << "MenuItem100Click" << "1" << 0 << "  |"
            << "  if (|) {" + N + "    " + N + "  } else {" + N + "    " + N + "  }" << "1:36";
        QTest::newRow("if..else, klamra osobno")
            << "MenuItem100Click" << "0" << 0 << "|"
            << "if (|)" + N + "{" + N + "  " + N + "} else" + N + "{" + N + "  " + N + "}" << "1:36";
        // The indent follows the column, not the white space at the start of the line: one letter
        // before the caret still gives the closing brace 1 space and the body 3.
        QTest::newRow("while") << "MenuItem398Click" << "1" << 0 << "x|"
                               << "xwhile (|) {" + N + "   " + N + " }" << "1:116";
        // Four letters before the caret put the braces at 4 spaces and the body at 6. Here the
        // caret belongs in the body, and the JavaScript form has no closing semicolon, unlike the
        // PHP row below.
        QTest::newRow("do..while JS, kolumna 5")
            << "MenuItem373Click" << "0" << 0 << "abcd|"
            << "abcddo" + N + "    {" + N + "      |" + N + "    } while ()" << "1:94";
        QTest::newRow("do..while PHP") << "MenuItem396Click" << "1" << 0 << "|"
                                       << "do {" + N + "  |" + N + "} while ();" << "1:114";
        QTest::newRow("foreach") << "MenuItem241Click" << "0" << 0 << "|"
                                 << "foreach (| as )" + N + "{" + N + "  " + N + "}" << "1:326";
        // The caret goes before the brackets, where the function name is typed. The JavaScript
        // text has a bare return, the PHP one "return ;".
        QTest::newRow("funkcja JS") << "MenuItem388Click" << "1" << 0 << "|"
                                    << "function |() {" + N + "  " + N + "  return" + N + "}"
                                    << "1:108";
        QTest::newRow("funkcja PHP") << "MenuItem98Click" << "0" << 0 << "|"
                                     << "function |()" + N + "{" + N + "  " + N + "  return ;" + N
                                            + "}"
                                     << "1:519";
        // The text replaces a selection and is laid out from where it began,
        // whichever end the caret is at.
        QTest::newRow("zaznaczenie do przodu")
            << "MenuItem99Click" << "1" << 0 << "x[abc" + N + "de]"
            << "xif (|) {" + N + "   " + N + " }" << "1:520";
        // Expects the same result as the forward row. The selection begins in column 2, which
        // gives one extra space; measured from its other end, after "de" in column 3, it would be
        // two.
        QTest::newRow("zaznaczenie do tyłu")
            << "MenuItem99Click" << "1" << 0 << "x]abc" + N + "de["
            << "xif (|) {" + N + "   " + N + " }" << "1:520";
        // Eight spaces before the caret put the guard at 10 and the caret line at 12. The opening
        // tag itself gets no indent, as the spaces are already there.
        QTest::newRow("skrypt, HTML, kolumna 9")
            << "MenuItem370Click" << "1" << 0 << "        |"
            << "        <script type=\"text/javascript\">" + N + "          <!--" + N
                   + "            |" + N + "          -->" + N + "        </script>"
            << "1:91";
        // With xhtml set to 1 the guard is a CDATA section behind JavaScript comment signs in
        // place of the HTML comment.
        QTest::newRow("skrypt, XHTML") << "MenuItem370Click" << "1" << 1 << "|"
                                       << "<script type=\"text/javascript\">" + N + "  // <![CDATA["
                                              + N + "    |" + N + "  // ]]>" + N + "</script>"
                                       << "1:91";
        QTest::newRow("skrypt i noscript, HTML")
            << "MenuItem371Click" << "1" << 0 << "|"
            << "<script type=\"text/javascript\">" + N + "  <!--" + N + "    |" + N + "  -->" + N
                   + "</script>" + N + "<noscript>" + N + "    " + N + "</noscript>"
            << "1:92";
        // The body of noscript has two spaces here and four in the HTML row. The comparison is
        // exact, so making the two alike in the generated text would fail one of them.
        QTest::newRow("skrypt i noscript, XHTML")
            << "MenuItem371Click" << "1" << 1 << "|"
            << "<script type=\"text/javascript\">" + N + "  // <![CDATA[" + N + "    |" + N
                   + "  // ]]>" + N + "</script>" + N + "<noscript>" + N + "  " + N + "</noscript>"
            << "1:92";
        QTest::newRow("noscript") << "MenuItem372Click" << "1" << 0 << "ab|"
                                  << "ab<noscript>" + N + "    |" + N + "  </noscript>" << "1:93";
        QTest::newRow("alert") << "MenuItem376Click" << "1" << 0 << "|" << "alert(\"|\");" << "1:97";
        QTest::newRow("zewnętrzny skrypt")
            << "MenuItem600Click" << "1" << 0 << "|"
            << "<script type=\"text/javascript\" src=\"|\"></script>" << "1:472";
        QTest::newRow("history.go") << "MenuItem418Click" << "1" << 0 << "|" << "history.go(|)"
                                    << "1:135";
        QTest::newRow("history.back") << "MenuItem419Click" << "1" << 0 << "|" << "history.back()|"
                                      << "1:136";
        QTest::newRow("getSeconds") << "MenuItem416Click" << "1" << 0 << "|"
                                    << "date.getSeconds()|" << "1:134";
        QTest::newRow("ramka PHP") << "MenuItem97Click" << "1" << 0 << "|"
                                   << "<?php" + N + "  |" + N + "?>" << "1:518";
        // With a selection the frame closes around it on one line and the caret ends after it;
        // without one, as in the row above, it opens over three lines with the caret inside.
        QTest::newRow("ramka PHP wokół zaznaczenia")
            << "MenuItem97Click" << "1" << 0 << "[echo 1;]" << "<?php echo 1; ?>|" << "1:518";
        QTest::newRow("mysql_query, kolumna 5")
            << "MenuItem484Click" << "1" << 0 << "    |"
            << "    $zapytanie=\"|\";" + N + "    $id_zapytania=mysql_query($zapytanie);" << "1:195";
        QTest::newRow("mail") << "MenuItem428Click" << "1" << 0 << "|"
                              << "$adresat=\"|\";" + N + "$nadawca=\"\";" + N + "$temat=\"\";" + N
                                     + "$wiadomosc=\"\";" + N
                                     + "mail($adresat,$temat,$wiadomosc,\"From: $nadawca\");"
                              << "1:146";
        QTest::newRow("mysql_connect")
            << "MenuItem482Click" << "1" << 0 << "|"
            << "$serwer='|';" + N + "$uzytkownik='';" + N + "$haslo='';" + N
                   + "$sql_conn=mysql_connect($serwer,$uzytkownik,$haslo) or die('Nie można połączyć "
                     "się z bazą danych.');"
            << "1:193";
        // Unlike the PHP frame, this command drops the selected text instead of enclosing it.
        QTest::newRow("include zamiast zaznaczenia")
            << "MenuItem165Click" << "1" << 0 << "a[bc]" << "ainclude(\"|\");" << "1:256";
        QTest::newRow("echo") << "MenuItem379Click" << "1" << 0 << "|" << "echo \"|\";" << "1:100";
        QTest::newRow("header Location") << "MenuItem381Click" << "1" << 0 << "|"
                                         << "header(\"Location: |\");" << "1:102";
        QTest::newRow("$_GET") << "MenuItem384Click" << "1" << 0 << "|" << "$_GET['|']" << "1:104";
        QTest::newRow("REQUEST_URI") << "MenuItem735Click" << "1" << 0 << "|"
                                     << "$_SERVER['REQUEST_URI']|" << "1:607";
        QTest::newRow("mysql_select_db") << "MenuItem481Click" << "1" << 0 << "|"
                                         << "mysql_select_db('|');" << "1:192";
        QTest::newRow("date 12 godz.") << "MenuItem432Click" << "1" << 0 << "|"
                                       << "date(\"h:i\")|" << "1:150";
    }
    void wstawianie()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, ustawienie);
        QFETCH(int, xhtml);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        QFETCH(QString, slad);
        // Both settings have to be in place before the command runs, because the expected layout
        // depends on them.
        nawiasy(ustawienie.toLatin1().constData());
        s.okno->tryb_xhtml = xhtml;
        ustaw_stan(e, przed);
        const QString tekst_przed = e->Text();
        QVERIFY(s.okno->uruchom(obsluga));
        QCOMPARE(opis_stanu(e), po);
        // The first entry of the trace must be the command's own identifier.
        QCOMPARE(s.okno->slad_polecen[0], slad);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        // One undo step takes it all back.
        e->undo();
        // Holds only if the command makes its whole change as a single undo step. For rows that
        // start with a selection, the replaced text has to come back too.
        QCOMPARE(e->Text(), tekst_przed);
    }

    void funkcja_daty_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<int>("wiersze");
        QTest::addColumn<QString>("dzien");
        // The same function is longer with "0", where an opening brace takes a line of its own: 24
        // lines against 22, and 35 against 32. In PHP's date(), "d" pads the day to two digits and
        // "j" does not.
        QTest::newRow("dd, 1") << "MenuItem465Click" << "1" << 22 << "  $dzien=date(\"d\");";
        QTest::newRow("dd, 0") << "MenuItem465Click" << "0" << 24 << "  $dzien=date(\"d\");";
        QTest::newRow("tydzień d, 1") << "MenuItem468Click" << "1" << 32 << "  $dzien=date(\"j\");";
        QTest::newRow("tydzień d, 0") << "MenuItem468Click" << "0" << 35 << "  $dzien=date(\"j\");";
    }
    void funkcja_daty()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, ustawienie);
        QFETCH(int, wiersze);
        QFETCH(QString, dzien);
        nawiasy(ustawienie.toLatin1().constData());
        // Four letters before the caret mean four spaces in front of each later line that is not
        // empty.
        ustaw_stan(e, QStringLiteral("abcd|"));
        QVERIFY(s.okno->uruchom(obsluga));
        const QStringList linie = e->Text().split(QStringLiteral("\r\n"));
        QCOMPARE(linie.size(), wiersze);
        // The row gives the line with its own two spaces, so together with the indent it must
        // start with six.
        QVERIFY(linie.contains(QStringLiteral("    ") + dzien));
        // Every line from the second on is indented, but the empty one.
        for (qsizetype i = 1; i < linie.size(); ++i)
            QVERIFY2(linie[i].startsWith(QStringLiteral("    ")) || (i == linie.size() - 2
                                                                    && linie[i].isEmpty()),
                     qPrintable(linie[i]));
        // The only empty line stands between the function and the call that prints its result,
        // which makes it the last but one.
        QCOMPARE(linie.value(linie.size() - 2), QString());
        // Thirteen characters: twelve for the call with its semicolon and one for the caret mark.
        QCOMPARE(opis_stanu(e).right(13), QStringLiteral("echo data();|"));
        // The column where the insertion began, just after "abcd", and not the one where the caret
        // ended.
        QCOMPARE(s.okno->kursor_x, 5);
    }

    // Every command of the table refuses a read-only document before anything else.
    void tylko_do_odczytu()
    {
        ustaw_stan(e, QStringLiteral("a[b]c"));
        e->setReadOnly(true);
        int ile = 0;
        for (const Fragment &f : tabela_fragmentow()) {
            QVERIFY(s.okno->uruchom(QString::fromLatin1(f.obsluga)));
            // Checked after each command, so entry 0 has to belong to the command just run; a
            // refused command still leaves its trace.
            QCOMPARE(s.okno->slad_polecen[0], QString::fromLatin1(f.slad));
            ++ile;
        }
        QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem372Click")));
        // One message per command, plus one for MenuItem372Click, which is run by name after the
        // loop. A second message from any of them, or a different text, would break the
        // comparison.
        QCOMPARE(s.komunikaty->teksty(), QStringList(ile + 1, READ_ONLY));
        // Neither the text nor the selection may have changed after the whole series.
        QCOMPARE(opis_stanu(e), QStringLiteral("a[b]c"));
    }

    // Everything that is not a skeleton with empty slots passes the real
    // checker of its language.
    void sprawdzenie_php()
    {
        QTemporaryDir katalog;
        QString kod = QStringLiteral("<?php\n");
        for (const Fragment &f : tabela_fragmentow()) {
            const QString obsluga = QString::fromLatin1(f.obsluga);
            // Cuts the number out of the handler name: "MenuItem428Click" without its first 8 and
            // last 5 characters is "428". A name with no number in that place gives 0 and is
            // passed over below.
            const int numer = obsluga.mid(8).chopped(5).toInt();
            const bool php_caly = (numer >= 400 && numer <= 408) || (numer >= 430 && numer <= 435)
                                  || numer == 428 || numer == 482 || numer == 484 || numer == 483
                                  || numer == 485 || numer == 474 || numer == 476;
            // Lets through the listed fragments and the four date functions, 465 to 468. Skeletons
            // such as "if ()" have empty slots and would not parse.
            if (!php_caly && !(numer >= 465 && numer <= 468))
                continue;
            for (const char *n : {"0", "1"}) {
                nawiasy(n);
                // Starts each fragment in an empty editor, so that t holds this one alone.
                e->setTextAll(QString());
                QVERIFY(s.okno->uruchom(obsluga));
                QString t = e->Text();
                // Two functions of one name in a file are an error in PHP, so each of the eight
                // variants gets its own, for example data_465_0(). The condition also holds for
                // 474, 476 and 482 to 485; they are not wrapped as expressions below.
                if (numer >= 465) {
                    // Each variant declares data(): a name of its own.
                    t.replace(QStringLiteral("data()"),
                              QStringLiteral("data_%1_%2()").arg(numer).arg(QLatin1String(n)));
                } else if (!t.endsWith(QLatin1Char(';'))) {
                    // Turns a bare expression into a statement: date("h:i") becomes
                    // $x=date("h:i"); and can be followed by the next fragment.
                    t = QStringLiteral("$x=") + t + QLatin1Char(';');
                }
                kod += t + QLatin1Char('\n');
            }
        }
        e->setTextAll(QStringLiteral("echo 1;"));
        e->selectAll();
        QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem97Click")));
        // Fragment 97 brings its own opening tag, so the block opened at the top has to be closed
        // before it.
        kod += QStringLiteral("?>\n") + e->Text() + QLatin1Char('\n');
        // A single syntax check covers the joined source. If php cannot be started, the exit code
        // is -1 and the test fails rather than passing unnoticed.
        QCOMPARE(blad_php(katalog, kod), QString());
    }

    void sprawdzenie_js()
    {
        QTemporaryDir katalog;
        QString kod = QStringLiteral("var date = new Date();\n");
        for (const char *n : {"MenuItem376Click", "MenuItem377Click", "MenuItem392Click",
                              "MenuItem419Click", "MenuItem420Click", "MenuItem409Click",
                              "MenuItem410Click", "MenuItem411Click", "MenuItem412Click",
                              "MenuItem413Click", "MenuItem414Click", "MenuItem415Click",
                              "MenuItem416Click"}) {
            e->setTextAll(QString());
            QVERIFY(s.okno->uruchom(QString::fromLatin1(n)));
            // The added semicolon ends fragments like history.back(); after alert("") with its own
            // it only makes an empty statement, which JavaScript allows.
            kod += e->Text() + QStringLiteral(";\n");
        }
        // node --check parses without running, so names that only a browser has, such as history,
        // do no harm here.
        QCOMPARE(blad_js(katalog, kod), QString());
    }

    // The date function returns today's date in Polish, as php's own date() has it.
    void funkcja_data_w_php()
    {
        // Month names start at index 0 while date('n') starts at 1, hence miesiac - 1 below. The
        // day names begin with Sunday because date('w') gives it as 0.
        static const char *miesiace[] = {"stycznia", "lutego", "marca", "kwietnia",
                                         "maja", "czerwca", "lipca", "sierpnia",
                                         "września", "października", "listopada", "grudnia"};
        static const char *dni[] = {"niedziela", "poniedziałek", "wtorek", "środa",
                                    "czwartek", "piątek", "sobota"};
        QTemporaryDir katalog;
        for (int numer : {465, 466, 467, 468}) {
            for (const char *n : {"0", "1"}) {
                nawiasy(n);
                e->setTextAll(QString());
                QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem%1Click").arg(numer)));
                // The inserted text ends by printing the date, and the added line prints "|" and
                // php's own numbers. Both come from one run, so they describe the same day unless
                // midnight falls between them.
                const QString plik = zapisz_plik(katalog, QStringLiteral("data.php"),
                                                 QStringLiteral("<?php\n") + e->Text()
                                                     + QStringLiteral("\necho '|'.date('j n w Y');\n"));
                const Wynik w = uruchom(QStringLiteral("php"), {plik});
                // This time php executes the file. Its error output is merged into wyjscie, so a
                // warning would also spoil the comparison that follows.
                QCOMPARE(w.kod, 0);
                const QStringList czesci = w.wyjscie.split(QLatin1Char('|'));
                // Exactly one "|" is expected, with the generated date before it and the reference
                // numbers after it.
                QCOMPARE(czesci.size(), 2);
                const QStringList liczby = czesci[1].split(QLatin1Char(' '));
                const int dzien = liczby[0].toInt(), miesiac = liczby[1].toInt(),
                          tydzien = liczby[2].toInt();
                // Commands 465 and 467 write the day with two digits, 466 and 468 as it is: day 7
                // is "07" in the first two and "7" in the others.
                QString oczekiwany = (numer == 465 || numer == 467)
                                         ? QStringLiteral("%1").arg(dzien, 2, 10, QLatin1Char('0'))
                                         : QString::number(dzien);
                oczekiwany += QLatin1Char(' ') + QString::fromUtf8(miesiace[miesiac - 1])
                              + QLatin1Char(' ') + liczby[3];
                // Only 467 and 468 put the weekday in front. For the numbers 7 5 2, command 467
                // must print "wtorek, 07 maja" and the year.
                if (numer >= 467)
                    oczekiwany = QString::fromUtf8(dni[tydzien]) + QStringLiteral(", ") + oczekiwany;
                QCOMPARE(czesci[0], oczekiwany);
            }
        }
    }
};

MARLUNE_TEST_MAIN(TestFragmenty)
#include "test_fragmenty.moc"
