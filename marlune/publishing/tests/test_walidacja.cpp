// "Waliduj za pomocą programu Tidy" with the real tidy: the rows of the
// results list, their order and colours, the gutter marks; a configuration
// of the user's own that must change nothing; programs that fail.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "publishing/Walidacja.h"

#include <QElapsedTimer>
#include <QStandardPaths>

using namespace marlune;

namespace {

QByteArray dokument_html4(const char *kodowanie)
{
    const QString t = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\"><title>t</title></head>\n"
        "<body>\n<div>\n\t<img src=\"a.png\">\n</div>\n<p id=\"ąśżźółćęń\" id=\"b\">x</p>\n"
        "<p><foo>bar</foo></p>\n</body></html>\n")
                          .arg(QLatin1String(kodowanie));
    const QByteArray utf8 = t.toUtf8();
    // Two names select a single-byte code page and other names leave the bytes as UTF-8. The
    // Polish letters of the id value are encoded differently in the three cases, so a document
    // read in the wrong encoding spoils the row that quotes that value.
    StronaKodowa s = StronaKodowa::UTF8;
    if (qstrcmp(kodowanie, "iso-8859-2") == 0)
        s = StronaKodowa::ISO88592;
    else if (qstrcmp(kodowanie, "windows-1250") == 0)
        s = StronaKodowa::Windows1250;
    return s == StronaKodowa::UTF8 ? utf8 : koduj_z_utf8(utf8, s);
}

QByteArray dokument_html5()
{
    QStringList l = {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html><head><title>t</title></head>"),
                     QStringLiteral("<body>"), QStringLiteral("<p><blink>a</blink></p>")};
    while (l.size() < 11)
        l << QStringLiteral("<p>x</p>");
    l << QStringLiteral("<p>y<blink>b</blink></p>");
    while (l.size() < 29)
        l << QStringLiteral("<p>x</p>");
    l << QStringLiteral("<img src=\"a.png\">") << QStringLiteral("</body></html>");
    return (l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Expected start of the list for dokument_html4() in each of its encodings: the summary, the
// messages in line order, the "Info:" rows and one blank row. The summary agrees with the rows
// below it, four warnings and one error. The table does not end with KONIEC, so further rows may
// follow it.
const QStringList WIERSZE_HTML4 = {
    QStringLiteral("Tidy found 4 warnings and 1 error!"),
    QStringLiteral("line 5 column 3 - Warning: <img> lacks \"alt\" attribute"),
    QStringLiteral("line 7 column 1 - Warning: <p> dropping value \"ąśżźółćęń\" for repeated attribute \"id\""),
    QStringLiteral("line 8 column 4 - Error: <foo> is not recognized!"),
    QStringLiteral("line 8 column 4 - Warning: discarding unexpected <foo>"),
    QStringLiteral("line 8 column 12 - Warning: discarding unexpected </foo>"),
    QStringLiteral("Info: Doctype given is \"-//W3C//DTD HTML 4.01//EN\""),
    QStringLiteral("Info: Document content looks like HTML 4.01 Strict"),
    QString()};

// Marks the end of the rows in a table of them.
const QString KONIEC = QStringLiteral("(koniec)");

// Pieces of tidy's general advice, which says nothing of the document.
const char *const PORADY_TIDY[] = {"About HTML Tidy", "Bug reports and comments", "mailing list",
                                   "dev.w3.org/html5", "Validate your HTML documents",
                                   "Lobby your company", "a language other than English", "localize HTML Tidy"};

} // namespace

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so every
// case gets a newly opened window. The directory pliki_ is shared by the whole run.
class TestWalidacja : public QObject {
    Q_OBJECT
    test::Stanowisko s_;
    QTemporaryDir pliki_;
    std::unique_ptr<test::Dialogi> dialogi_;

private slots:
    void initTestCase()
    {
        s_.przygotuj();
        QVERIFY(pliki_.isValid());
        // A failure in initTestCase() makes Qt Test skip the tests, so a machine without tidy
        // reports this one reason instead of many misleading ones.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty(), "tidy is not installed");
    }
    void init()
    {
        s_.otworz();
        dialogi_ = std::make_unique<test::Dialogi>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the dialog helper goes before the window it
        // was created after.
        dialogi_.reset();
        s_.zamknij();
    }

    // A table ending with KONIEC must match the whole list, any other table only its start. The
    // column zaznaczony is the index of the row selected after the run: the first message if there
    // is one, otherwise row 0.
    void wiersze_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QStringList>("poczatek");  // the first rows, exactly (all of them when they end in "")
        QTest::addColumn<QList<int>>("znaczniki");
        QTest::addColumn<int>("zaznaczony");

        // Documents taken as HTML 5 get this notice as row 0, which moves the summary to row 1 and
        // the first message to row 2. That is why the three-message HTML 5 case expects selection
        // 2 and the HTML 4 cases expect 1.
        const QString uwaga = UWAGA_HTML5;
        QTest::newRow("clean HTML 5")
            << "czysty.html"
            << QByteArray("<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body>\n<p>x</p>\n</body>\n</html>\n")
            << QStringList{uwaga, QStringLiteral("No warnings or errors were found."),
                           QStringLiteral("Info: Document content looks like HTML5"), KONIEC}
            << QList<int>{} << 0;
        // Tidy reports line 30 first (while reading) and 4 and 12 later.
        QTest::newRow("HTML 5, lines 30, 4, 12")
            << "html5.html" << dokument_html5()
            << QStringList{uwaga, QStringLiteral("Tidy found 3 warnings and 0 errors!"),
                           QStringLiteral("line 4 column 4 - Warning: <blink> is not approved by W3C"),
                           QStringLiteral("line 12 column 5 - Warning: <blink> is not approved by W3C"),
                           QStringLiteral("line 30 column 1 - Warning: <img> lacks \"alt\" attribute"),
                           QStringLiteral("Info: Document content looks like HTML5"), KONIEC}
            << QList<int>{4, 12, 30} << 2;
        // Three messages on line 8 (one mark), a tab-indented line 5
        // (column 3), Polish letters in each code page.
        for (const char *k : {"utf-8", "iso-8859-2", "windows-1250"})
            QTest::newRow(k) << QStringLiteral("html4-%1.html").arg(QLatin1String(k)) << dokument_html4(k)
                             << WIERSZE_HTML4 << QList<int>{5, 7, 8} << 1;
        // An empty file is not taken as HTML 5 by the editor, so there is no notice row, although
        // tidy's own "Info:" row says HTML5. The file name may be a plain literal because Qt Test
        // stores a char pointer as QString; the bytes need an explicit QByteArray to match their
        // column type.
        QTest::newRow("empty") << "pusty.html" << QByteArray()
                               << QStringList{QStringLiteral("Tidy found 1 warning and 0 errors!"),
                                              QStringLiteral("line 1 column 1 - Warning: inserting missing 'title' element"),
                                              QStringLiteral("Info: Document content looks like HTML5"), KONIEC}
                               << QList<int>{1} << 1;
    }
    // Opens the document, runs the validation command and checks everything it leaves behind: the
    // rows, the gutter marks, the selected row, two menu items and the caret.
    void wiersze()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, bajty);
        QFETCH(QStringList, poczatek);
        QFETCH(QList<int>, znaczniki);
        QFETCH(int, zaznaczony);
        TForm1 &o = *s_.okno;
        QVERIFY(!test::otworz_dokument(o, pliki_, nazwa, bajty).isEmpty());
        TSynEdit *e = o.aktywny_edytor();
        // Separates a wrongly detected document type from wrong rows. Without this check the same
        // mistake would appear as a long list difference starting at the missing notice.
        const bool html5 = o.rodzaj_dokumentu == QLatin1String("HTML 5");
        if (!html5 && poczatek.first() == UWAGA_HTML5)
            QFAIL("the document was not taken as HTML 5");
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);

        QVERIFY2(s_.komunikaty->teksty().isEmpty(), qPrintable(s_.komunikaty->teksty().join(u'|')));
        QVERIFY(!o.ListBox1->isHidden());
        QStringList w = test::wiersze_listy(o);
        // The marker itself is never a row, so it is removed before the exact comparison. The
        // checks below still run for such a table, with nothing left over for the loop.
        if (poczatek.last() == KONIEC) {
            poczatek.removeLast();
            QCOMPARE(w, poczatek);
        }
        QVERIFY(w.size() >= poczatek.size());
        QCOMPARE(w.mid(0, poczatek.size()), poczatek);
        // Checks what follows the expected start. For HTML 4 the loop begins at index 9, just
        // after the expected blank row 8, so a second blank row there already fails. No table is
        // empty, so i - 1 is a valid index.
        for (qsizetype i = poczatek.size(); i < w.size(); ++i) {
            QVERIFY(!wiersz_komunikatu(w.at(i)));
            QVERIFY(!(w.at(i).isEmpty() && w.at(i - 1).isEmpty())); // blank rows folded
        }
        // The report about the document, without tidy's general advice
        // and links, and no blank row left at its end.
        for (const QString &r : std::as_const(w))
            for (const char *porada : PORADY_TIDY)
                QVERIFY2(!r.contains(QLatin1String(porada)), qPrintable(r));
        // The HTML 4 table ends with a blank row, so this also requires at least one row of text
        // after it.
        QVERIFY(!w.last().isEmpty());
        QCOMPARE(test::linie_ze_znacznikiem(e), znaczniki);
        QCOMPARE(o.ListBox1->currentRow(), zaznaczony);
        // Both menu items follow the presence of message rows. The clean page has a summary and an
        // "Info:" row but no message, so it expects them disabled.
        const bool komunikaty = std::any_of(w.cbegin(), w.cend(), [](const QString &r) { return wiersz_komunikatu(r); });
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem966"))->isEnabled(), komunikaty);
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem972"))->isEnabled(), komunikaty);
        // Selecting a row leaves the caret alone.
        QCOMPARE(e->CaretY(), 1);
    }

    // Pages that bring each kind of tidy's advice: tidy, run here as the
    // validation runs it, follows its summary with that advice; the rows
    // keep its summary, its messages and its "Info:" lines, none of it.
    void porady_data() { test::wiersze_stron_z_poradami(); }
    void porady()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QStringList, porady);
        QFETCH(bool, bledy);
        TForm1 &o = *s_.okno;
        const QString plik = test::otworz_dokument(o, pliki_, QStringLiteral("porady.html"), bajty);
        QVERIFY(!plik.isEmpty());
        // Runs tidy directly on the same file to get its unfiltered output for comparison. The tab
        // size of 2 is also what puts the tab-indented img of dokument_html4() in column 3.
        const QString surowy = QString::fromUtf8(test::raport_tidy(
            stale_opcje_tidy()
            + QStringList{"-e", "-raw", "--tab-size", "2", "--char-encoding", "utf8", plik}));
        // The advice has to be present in the raw output first; otherwise its absence from the
        // list would prove nothing.
        for (const QString &p : std::as_const(porady))
            QVERIFY2(surowy.contains(p), qPrintable(surowy));
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        QVERIFY2(s_.komunikaty->teksty().isEmpty(), qPrintable(s_.komunikaty->teksty().join(u'|')));
        QStringList w = test::wiersze_listy(o);
        // Some pages may be taken as HTML 5 and get the notice row, which is the editor's and not
        // tidy's. Without it the summary must come first in either case.
        if (!w.isEmpty() && w.first() == UWAGA_HTML5)
            w.removeFirst();
        QVERIFY(!w.isEmpty());
        QVERIFY2(wiersz_podsumowania(w.first()), qPrintable(w.join(u'\n')));
        QVERIFY(std::any_of(w.cbegin(), w.cend(), [](const QString &r) { return wiersz_komunikatu(r); }));
        for (const QString &r : std::as_const(w))
            QVERIFY2(test::wiersz_raportu_tidy(r), qPrintable(r));
        // This sentence belongs to the part of the report that is kept. The comparison is with a
        // whole row, and the row must be there exactly when the page has errors.
        QCOMPARE(w.contains(QStringLiteral("This document has errors that must be fixed before")), bledy);
        QVERIFY(!w.last().isEmpty());
    }

    // An HTML document set to "PHP z HTML 5" is validated as HTML 5 too.
    void php_z_html5()
    {
        TForm1 &o = *s_.okno;
        QVERIFY(!test::otworz_dokument(o, pliki_, QStringLiteral("php5.html"), dokument_html5()).isEmpty());
        o.uruchom(QStringLiteral("MenuItem560Click"), &o);
        QCOMPARE(o.StatusBar1->tekst(7), QStringLiteral(" Język dokumentu: PHP z HTML 5"));
        // The stored type differs from plain "HTML 5", so a validation that compared only with
        // that name would leave out the notice expected below.
        QVERIFY(o.rodzaj_dokumentu != QLatin1String("HTML 5"));
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        // value(0) gives an empty string for an empty list, so a run without rows fails the
        // comparison instead of reading past the end.
        QCOMPARE(test::wiersze_listy(o).value(0), UWAGA_HTML5);
    }

    // What the user's own tidy configuration or language would change is
    // kept out: the rows are the same.
    void konfiguracja_uzytkownika()
    {
        TForm1 &o = *s_.okno;
        QVERIFY(!test::otworz_dokument(o, pliki_, QStringLiteral("konf.html"), dokument_html4("utf-8")).isEmpty());
        QTemporaryDir dom;
        // These options alter tidy's report itself, for example the form of its message lines, so
        // a configuration that got through would make the rows differ from the table.
        const QByteArray konf = "gnu-emacs: yes\nquiet: yes\nmute-id: yes\nshow-warnings: yes\n";
        QVERIFY(test::zapisz_plik(dom.filePath(QStringLiteral(".tidyrc")), konf));
        QVERIFY(test::zapisz_plik(dom.filePath(QStringLiteral("wlasny.conf")), konf));
        const QByteArray home = qgetenv("HOME");
        // Child processes inherit this environment. The same options are offered by two routes,
        // .tidyrc in the home directory and the file named by HTML_TIDY, and the locale variables
        // ask for French messages.
        qputenv("HOME", dom.path().toUtf8());
        qputenv("HTML_TIDY", dom.filePath(QStringLiteral("wlasny.conf")).toUtf8());
        qputenv("LANG", "fr_FR.UTF-8");
        qputenv("LC_ALL", "fr_FR.UTF-8");
        qputenv("LANGUAGE", "fr");
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        // Done before the comparison because a failing QCOMPARE returns from the function at once,
        // and the later tests would then run with the temporary home directory and the French
        // locale.
        qputenv("HOME", home);
        for (const char *n : {"HTML_TIDY", "LANG", "LC_ALL", "LANGUAGE"})
            qunsetenv(n);
        QCOMPARE(test::wiersze_listy(o).mid(0, WIERSZE_HTML4.size()), WIERSZE_HTML4);
    }

    // Cases in which the validation must end with one message and no results. A script replaces
    // tidy where the case needs a particular way of failing.
    void odmowy_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("skrypt");   // stand-in tidy; empty: the real one
        QTest::addColumn<bool>("anuluj");
        QTest::addColumn<bool>("usun_plik");
        QTest::addColumn<QString>("komunikat");    // %1: the path
        const QString blad = QStringLiteral("Nie można wykonać walidacji pliku '%1'.");
        QTest::newRow("php by its name") << "strona.php" << QByteArray() << false << false
                                         << "Nie można wykonać walidacji.\r\nPlik nie jest dokumentem (X)HTML.";
        // Tidy ends with 0, 1 or 2 for a clean run, warnings or errors. Status 3 must count as a
        // failure even though the script prints a well-formed message line.
        QTest::newRow("exit 3") << "a.html" << QByteArray("echo 'line 1 column 1 - Warning: x' >&2; exit 3")
                                << false << false << blad;
        QTest::newRow("prints nothing") << "b.html" << QByteArray("exit 0") << false << false << blad;
        QTest::newRow("crashes") << "c.html" << QByteArray("kill -SEGV $$") << false << false << blad;
        // With exec the shell becomes the sleeping process itself, so ending the started program
        // leaves no sleeping child behind.
        QTest::newRow("hangs, cancelled") << "d.html" << QByteArray("exec sleep 60") << true << false << blad;
        QTest::newRow("file vanished") << "e.html" << QByteArray() << false << true << blad;
    }
    void odmowy()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, skrypt);
        QFETCH(bool, anuluj);
        QFETCH(bool, usun_plik);
        QFETCH(QString, komunikat);
        TForm1 &o = *s_.okno;
        test::zastepczy_tidy(o, skrypt);
        const QString p = test::otworz_dokument(o, pliki_, nazwa, "<p>x</p>\n");
        QVERIFY(!p.isEmpty());
        // The file goes after it was opened, so the editor still holds the document while the real
        // tidy finds nothing at its path.
        if (usun_plik)
            QVERIFY(QFile::remove(p));
        test::Anulowanie anulowanie;
        QElapsedTimer czas;
        czas.start();
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        // The real program is put back before the first check, since a failing check would leave
        // the function here.
        test::zastepczy_tidy(o, {});
        // Sitting through the 60 second sleep would take three times the 20000 ms given to
        // limit_ms(), so the cancelled case has to end through the cancellation.
        QVERIFY(czas.elapsed() < ::marlune::testy::limit_ms(20000));
        QCOMPARE(anulowanie.anulowane > 0, anuluj);
        // Only texts with a %1 go through arg(), because Qt prints a warning when there is no
        // placeholder to fill. The list comparison also requires that there was exactly one
        // message.
        QCOMPARE(s_.komunikaty->teksty(), QStringList{komunikat.contains(u"%1") ? komunikat.arg(p) : komunikat});
        QVERIFY(o.ListBox1->isHidden());
        QCOMPARE(test::linie_ze_znacznikiem(o.aktywny_edytor()), QList<int>{});
    }

    void brak_programu()
    {
        TForm1 &o = *s_.okno;
        QVERIFY(!test::otworz_dokument(o, pliki_, QStringLiteral("f.html"), "<p>x</p>\n").isEmpty());
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        // PATH is restored before any check can return, as later tests need to find tidy again.
        qputenv("PATH", path);
        // The message quotes the program folder without the last character of katalog_programu, so
        // that character is cut off here.
        QString folder = o.powloka->katalog_programu;
        folder.chop(1);
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można odnaleźć programu 'tidy' w katalogu roboczym edytora '") + folder
                             + QStringLiteral("'.\r\nProgram ten jest wymagany do uruchomienia wybranej funkcji.")});
        QVERIFY(o.ListBox1->isHidden());
    }

    // Unsaved changes: "Nie" ends the command, the earlier results hidden.
    void niezapisany_dokument()
    {
        TForm1 &o = *s_.okno;
        QVERIFY(!test::otworz_dokument(o, pliki_, QStringLiteral("g.html"), dokument_html4("utf-8")).isEmpty());
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        QVERIFY(!o.ListBox1->isHidden());
        TSynEdit *e = o.aktywny_edytor();
        // Inserting one space makes the document modified, which is what brings up the question
        // about saving on the second run.
        e->setCaretXY(1, 1);
        e->setSelText(QStringLiteral(" "));
        s_.komunikaty->odpowiadaj({platform::IDNO});
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        // Exactly one text is expected, so the first validation must have finished without any
        // message.
        QCOMPARE(s_.komunikaty->teksty(), QStringList{PYTANIE_O_ZAPIS});
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONINFORMATION));
        QVERIFY(o.ListBox1->isHidden());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem966"))->isEnabled());
        // The marks stay on their lines but are no longer shown.
        QCOMPARE(e->marginMarkerMask(0) & (1 << TSynEdit::MARKER_WALIDACJI), 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included after
// it.
MARLUNE_TEST_MAIN(TestWalidacja)
#include "test_walidacja.moc"
