// "Formatuj kod za pomocą programu Tidy": the options shown and passed, the
// text replaced in one undo step, errors and failing programs that leave
// the document alone, and the version.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "Czytnik.h"
#include "PetlaOkna.h"
#include "publishing/Unit38.h"

#include <QFileInfo>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace marlune;

namespace {

const QByteArray STRONA = "<!DOCTYPE html>\r\n<html><head><title>t</title></head>\r\n<body>\r\n"
                          "<p>a<b>ż</b></p><img src=\"a.png\">\r\n</body></html>\r\n";
const QString OSTRZEZENIE_BLEDOW = QStringLiteral(
    "\r\nZnaleziono błędy, które należy poprawić przed formatowaniem kodu.\r\n"
    "Proszę uruchomić walidator (menu \"Walidacja\" => \"Waliduj za pomocą programu Tidy\"), poprawić "
    "wskazane błędy i spróbować ponownie.");

} // namespace

// Each test opens its own window, installs a dialog script through formatuj and then checks what
// the command left behind: the editor's text and modified mark, the messages shown and the values
// the script copied out of the dialog. The checks on the document come after the command has
// returned, when the dialog is no longer in the way.
class TestFormatowanie : public QObject {
    Q_OBJECT
    test::Stanowisko s_;
    // One directory serves every test of the class, while the window and the dialog hook are made
    // anew for each test.
    QTemporaryDir pliki_;
    std::unique_ptr<test::Dialogi> dialogi_;
    // Counts on through all the tests and is not reset in init, so no two documents in the shared
    // directory get the same name.
    int nr_ = 0;

    // Opens `bajty` and runs the command; `skrypt` acts in the shown dialog.
    QString formatuj(const QByteArray &bajty, std::function<void(TForm38 *)> skrypt, const char *rozszerzenie = "html")
    {
        TForm1 &o = *s_.okno;
        // The counter is raised before use, so the first document of a run is "d1.html".
        const QString p = test::otworz_dokument(o, pliki_, QStringLiteral("d%1.%2").arg(++nr_).arg(QLatin1String(rozszerzenie)),
                                                bajty);
        // An empty path means the document was not opened. The command is then not run, and
        // callers that need the dialog check the returned path.
        if (p.isEmpty())
            return {};
        // The script is captured by value because dialogi_ keeps the lambda after formatuj has
        // returned. The cast limits it to TForm38, so another dialog that reaches the hook is left
        // alone.
        dialogi_->skrypt = [skrypt](QDialog *d) {
            if (auto *f = qobject_cast<TForm38 *>(d))
                skrypt(f);
        };
        // Callers read the locals their script fills as soon as formatuj returns, so the script
        // must have run by the end of this call.
        o.uruchom(QStringLiteral("MenuItem460Click"), &o);
        return p;
    }

private slots:
    void initTestCase()
    {
        // This runs once, before any window exists. If the check below fails, Qt Test runs none of
        // the tests.
        s_.przygotuj();
        QVERIFY(pliki_.isValid());
    }
    void init()
    {
        // The window is opened first and the dialog hook is made after it; cleanup takes them down
        // in the reverse order.
        s_.otworz();
        dialogi_ = std::make_unique<test::Dialogi>();
    }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed test too, so a script holding references to that
        // test's dead locals does not live on into the next one.
        dialogi_.reset();
        s_.zamknij();
    }

    void parametry_data()
    {
        QTest::addColumn<int>("konwersja");
        QTest::addColumn<bool>("wciecie");
        QTest::addColumn<bool>("zawijanie");
        QTest::addColumn<bool>("czysc");
        QTest::addColumn<int>("strona");
        QTest::addColumn<QString>("oczekiwane");
        // The second column, indenting, is the only one switched on: it gives "--indent yes" with
        // its "--indent-spaces 2", and no wrapping gives "--wrap 0". A UTF-8 page is passed as
        // utf8, while the Windows-1250 and ISO-8859-2 rows below expect raw.
        QTest::newRow("design, UTF-8") << 0 << true << false << false << int(StronaKodowa::UTF8)
                                       << "--wrap 0 --indent yes --indent-spaces 2 --char-encoding utf8";
        QTest::newRow("design, Windows-1250") << 0 << true << false << false << int(StronaKodowa::Windows1250)
                                              << "--wrap 0 --indent yes --indent-spaces 2 --char-encoding raw";
        QTest::newRow("XHTML, wrap 80, no indent")
            << 1 << false << true << false << int(StronaKodowa::UTF8)
            << "--output-xhtml yes --wrap 80 --indent no --char-encoding utf8";
        QTest::newRow("HTML, clean") << 3 << false << false << true << int(StronaKodowa::ISO88592)
                                     << "--output-html yes --clean yes --wrap 0 --indent no --char-encoding raw";
    }
    // Checks two results for the same options: the string parametry_tidy builds and the argument
    // list argumenty_formatowania makes for the process.
    void parametry()
    {
        QFETCH(int, konwersja);
        QFETCH(bool, wciecie);
        QFETCH(bool, zawijanie);
        QFETCH(bool, czysc);
        QFETCH(int, strona);
        QFETCH(QString, oczekiwane);
        OpcjeFormatowania o;
        o.konwersja = konwersja;
        o.wciecie = wciecie;
        o.zawijanie = zawijanie;
        o.czysc = czysc;
        QCOMPARE(parametry_tidy(o, StronaKodowa(strona)), oczekiwane);
        // The extra options hold a quoted value and the path holds a blank. The quotes must group
        // "a b" into one argument and then disappear, and the path must stay in one piece.
        const QStringList a = argumenty_formatowania(o, StronaKodowa(strona), QStringLiteral("--foo \"a b\""),
                                                     QStringLiteral("/x y/p.html"));
        QStringList spodziewane = stale_opcje_tidy();
        // This pair goes with the raw encoding and is missing from the string parametry_tidy
        // returns, so it is added here by hand.
        if (StronaKodowa(strona) != StronaKodowa::UTF8)
            spodziewane << "--preserve-entities" << "yes";
        // Splitting at blanks works because no expected string has a value with a blank in it. The
        // order is part of the check: the user's options follow the dialog's, the mark and report
        // settings come after both, and the file is last.
        spodziewane << oczekiwane.split(u' ') << "--foo" << "a b" << "--tidy-mark" << "no" << "--show-warnings" << "0"
                    << "--show-errors" << "0" << "/x y/p.html";
        QCOMPARE(a, spodziewane);
    }

    // The dialog as designed on a UTF-8 document; one formatting, undone in
    // one step byte for byte; the document's CR LF line ends kept.
    void formatowanie_i_cofniecie()
    {
        TForm1 &o = *s_.okno;
        QString edit1;
        // Each flag starts at the opposite of what is expected, so a script that never ran makes
        // the test fail instead of pass.
        bool spin1 = false, spin2 = true, przycisk_po = true;
        const QString p = formatuj(STRONA, [&](TForm38 *f) {
            edit1 = f->Edit1->text();
            spin1 = f->SpinEdit1->isEnabled();
            spin2 = f->SpinEdit2->isEnabled();
            f->Button1->click();
            // Read right after the click, within the same script: the button must already be
            // disabled once the formatting is done.
            przycisk_po = f->Button1->isEnabled();
        });
        QVERIFY(!p.isEmpty());
        // The field begins with the string parametry_tidy gives for a UTF-8 page and ends with the
        // document's path in double quotes.
        QCOMPARE(edit1, QStringLiteral("--wrap 0 --indent yes --indent-spaces 2 --char-encoding utf8 --tidy-mark no "
                                       "--show-warnings 0 --show-errors 0 \"")
                            + p + QLatin1Char('"'));
        QVERIFY(spin1 && !spin2 && !przycisk_po);
        QVERIFY(s_.komunikaty->teksty().isEmpty());
        TSynEdit *e = o.aktywny_edytor();
        const QString nowy = e->text();
        // Two blanks before the head element show that tidy's indented output reached the editor,
        // and the CR LF pairs around it that the line ends were converted to the document's.
        QVERIFY(nowy.contains(QStringLiteral("\r\n  <head>\r\n")));
        // Looks for an LF that follows any character but CR; a single one would mean mixed line
        // ends.
        QVERIFY(!nowy.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
        QVERIFY(e->Modified());
        // A single undo has to bring back the opened bytes. If the old text were removed and the
        // new one inserted as separate steps, this would stop halfway.
        e->undo();
        QCOMPARE(e->text().toUtf8(), STRONA);
        e->redo();
        QCOMPARE(e->text(), nowy);
    }

    // A screen reader edits the document while the window is open (its
    // editable text passes the window, and tidy's busy box): the edit is
    // refused and it is told the editor is read-only, so the formatting,
    // made from the saved file, loses nothing; one "Cofnij" brings the
    // saved text back, and the document's mark follows what it holds.
    void edycja_w_oknie()
    {
        TForm1 &o = *s_.okno;
        test::Czytnik czytnik;
        // Each attempt adds 0 or 1 to both counters, so the two attempts below must end as 0
        // accepted and 2 refused.
        int przyjete = 0, odmowy = 0;
        QString podpis_w_oknie;
        auto czytnik_pisze = [&] {
            test::w_petli_okna([&] {
                TSynEdit *e = o.aktywny_edytor();
                przyjete += czytnik.wstaw(e, 0, QStringLiteral("<p>akapit</p>\r\n"));
                odmowy += czytnik.tylko_do_odczytu(e);
                // The editor's own read-only flag stays off while the reader is told otherwise, so
                // the refusal does not come from that flag. A failed check here leaves just this
                // inner lambda, but the test is still marked as failed.
                QVERIFY(!e->ReadOnly());
            });
        };
        const QString p = formatuj(STRONA, [&](TForm38 *f) {
            // The first attempt comes before the formatting and the second after it, while the
            // script still runs; the document has to be closed to the reader at both moments.
            czytnik_pisze();
            // Taken after the refused edit: a caption that is still the bare file name shows that
            // the attempt did not mark the document as modified.
            podpis_w_oknie = o.PageControl1->tabText(o.PageControl1->currentIndex());
            f->Button1->click();
            czytnik_pisze();
        });
        QVERIFY(!p.isEmpty());
        QCOMPARE(przyjete, 0);
        QCOMPARE(odmowy, 2);
        QCOMPARE(podpis_w_oknie, QFileInfo(p).fileName());
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(e->text().contains(QStringLiteral("\r\n  <head>\r\n")));
        QVERIFY(!e->text().contains(QStringLiteral("akapit")));
        QVERIFY(e->Modified());
        // The asterisk may appear only after events are processed, so the check is repeated until
        // it holds or times out.
        QTRY_COMPARE(o.PageControl1->tabText(o.PageControl1->currentIndex()), QStringLiteral("*") + podpis_w_oknie);
        e->undo();
        QCOMPARE(e->text().toUtf8(), STRONA);
        // With the dialog gone the reader must be able to write again; a block left on would show
        // here.
        QVERIFY(!czytnik.tylko_do_odczytu(e));
        QVERIFY(czytnik.wstaw(e, 0, QStringLiteral("<p>akapit</p>\r\n")));
    }

    // Tidy finds errors: the text stays, the memo shows the report (not
    // tidy's general advice), the three-line message, the dialog closes.
    void bledy()
    {
        TForm1 &o = *s_.okno;
        // The unknown element foo is an error for tidy, not a warning. The line ends are bare LF,
        // unlike those of STRONA, so a conversion on this path would be noticed.
        const QByteArray zly = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n<foo>x</foo>\n</body></html>\n";
        QString memo;
        bool widoczny = true;
        const QString p = formatuj(zly, [&](TForm38 *f) {
            f->Button1->click();
            // The form still exists while the script runs, so its memo can be read even though the
            // click has already hidden the dialog.
            memo = f->Memo1->toPlainText();
            widoczny = f->isVisible();
        });
        // The options turn off single warnings and errors, so tidy's summary says that not all
        // were shown.
        QVERIFY2(memo.contains(QStringLiteral(" error! Not all warnings/errors were shown.")), qPrintable(memo));
        QVERIFY(memo.contains(QStringLiteral("This document has errors that must be fixed before")));
        // Tidy's general advice and links are left out of the report.
        QVERIFY2(!memo.contains(QStringLiteral("About HTML Tidy")) && !memo.contains(QStringLiteral("Lobby")),
                 qPrintable(memo));
        QVERIFY(!widoczny);
        QCOMPARE(o.aktywny_edytor()->text().toUtf8(), zly); // as opened, its LF line ends kept
        QVERIFY(!o.aktywny_edytor()->Modified());
        // OSTRZEZENIE_BLEDOW starts with CR LF, so it continues the line with the path and makes
        // three lines in all.
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można wykonać formatowania kodu w pliku '") + p + QStringLiteral("'.")
                             + OSTRZEZENIE_BLEDOW});
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
    }

    // Pages that bring each kind of tidy's advice: tidy, run here as the
    // dialog runs it, follows its summary with that advice; the report
    // shows the summary (and that the page has errors) but none of it.
    void porady_w_raporcie_data() { test::wiersze_stron_z_poradami(); }
    void porady_w_raporcie()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QStringList, porady);
        QFETCH(bool, bledy);
        QString memo, surowy;
        const QString p = formatuj(bajty, [&](TForm38 *f) {
            // Tidy is run with the dialog's own options, extra text and file before the click, so
            // the raw report and the memo describe the same page.
            surowy = QString::fromUtf8(test::raport_tidy(
                argumenty_formatowania(f->opcje(), StronaKodowa::UTF8, f->Edit2->text(), f->plik)));
            f->Button1->click();
            memo = f->Memo1->toPlainText();
        });
        QVERIFY(!p.isEmpty());
        // Without this check a page that brings no advice would pass, although nothing had been
        // filtered out.
        for (const QString &porada : std::as_const(porady))
            QVERIFY2(surowy.contains(porada), qPrintable(surowy));
        // Splitting gives at least one item even for an empty memo, so first() is valid and an
        // empty report fails at the summary check.
        const QStringList linie = memo.split(u'\n');
        QVERIFY2(wiersz_podsumowania_tidy(QStringView(linie.first())), qPrintable(memo));
        for (const QString &l : linie)
            QVERIFY2(test::wiersz_raportu_tidy(l), qPrintable(QStringLiteral("\"%1\" in:\n%2").arg(l, memo)));
        // Compared both ways: the sentence must be there for a page with errors and absent for one
        // without.
        QCOMPARE(memo.contains(QStringLiteral("This document has errors that must be fixed before")), bledy);
    }

    // Raw mode keeps entities of characters the code page has not, and
    // the bytes of those it has.
    void encje_w_trybie_surowym()
    {
        TForm1 &o = *s_.okno;
        // The reference &#380; stands for the letter ż, which also begins the word before it. The
        // same letter is thus written in two ways, and each must come back as it was written.
        const QString t = QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"windows-1250\"><title>t</title></head>\n"
            "<body>\n<p>żółw &#380;&hellip;&mdash;</p>\n</body></html>\n");
        formatuj(koduj_z_utf8(t.toUtf8(), StronaKodowa::Windows1250), [](TForm38 *f) { f->Button1->click(); });
        // If the page were taken for UTF-8, the raw mode would not be used and the check on the
        // entities would prove nothing about it.
        QCOMPARE(o.StatusBar1->tekst(6), QStringLiteral(" Kodowanie: Windows-1250"));
        QVERIFY(s_.komunikaty->teksty().isEmpty());
        QVERIFY2(o.aktywny_edytor()->text().contains(QStringLiteral("żółw &#380;&hellip;&mdash;")),
                 qPrintable(o.aktywny_edytor()->text()));
    }

    void odmowy_data()
    {
        QTest::addColumn<QByteArray>("skrypt");
        QTest::addColumn<bool>("anuluj");
        QTest::addColumn<QString>("dodatkowe");
        // The first column is a shell script run in place of tidy; an empty one leaves the real
        // program. This row prints a page and still has to be refused because of its exit code.
        QTest::newRow("exit 3") << QByteArray("echo '<p>zle</p>'; exit 3") << false << QString();
        // A successful exit is not enough: with no output, the document must not be replaced by an
        // empty text.
        QTest::newRow("prints nothing") << QByteArray("exit 0") << false << QString();
        // With exec the sleep takes over the shell's process, so ending that process ends the wait
        // and leaves no child behind.
        QTest::newRow("hangs, cancelled") << QByteArray("exec sleep 60") << true << QString();
        QTest::newRow("output with exit 2") << QByteArray("echo '<p>zle</p>'; exit 2") << false << QString();
        // The real program: an unknown option, a stray word.
        QTest::newRow("unknown option") << QByteArray() << false << QStringLiteral("--bez-takiej-opcji tak");
    }
    void odmowy()
    {
        QFETCH(QByteArray, skrypt);
        QFETCH(bool, anuluj);
        QFETCH(QString, dodatkowe);
        TForm1 &o = *s_.okno;
        test::zastepczy_tidy(o, skrypt);
        // Present in every row, so the later check also proves that nothing was cancelled where no
        // cancelling was expected.
        test::Anulowanie anulowanie;
        QString memo;
        bool widoczny = false;
        const QString p = formatuj(STRONA, [&](TForm38 *f) {
            f->Edit2->setText(dodatkowe);
            f->Button1->click();
            memo = f->Memo1->toPlainText();
            widoczny = f->isVisible();
        });
        // The real program is put back before the checks, because a failed check returns from the
        // function at once.
        test::zastepczy_tidy(o, {});
        QCOMPARE(anulowanie.anulowane > 0, anuluj);
        // This row is no refusal: the option is reported in the memo, no message appears, and the
        // checks for an untouched document are skipped.
        if (!dodatkowe.isEmpty()) {
            // Tidy names the option and goes on with the rest.
            QVERIFY2(memo.contains(QStringLiteral("Config: unknown option: bez-takiej-opcji")), qPrintable(memo));
            QVERIFY(s_.komunikaty->teksty().isEmpty());
            return;
        }
        QCOMPARE(o.aktywny_edytor()->text().toUtf8(), STRONA);
        QVERIFY(!o.aktywny_edytor()->Modified());
        QVERIFY(widoczny); // the dialog stays for another try
        // Exit code 2 ends without a message. The other refusals show the line with the path
        // alone, without OSTRZEZENIE_BLEDOW.
        if (skrypt.contains("exit 2"))
            QVERIFY(s_.komunikaty->teksty().isEmpty());
        else
            QCOMPARE(s_.komunikaty->teksty(),
                     QStringList{QStringLiteral("Nie można wykonać formatowania kodu w pliku '") + p + QStringLiteral("'.")});
    }

    void odmowa_przed_oknem_data()
    {
        QTest::addColumn<QString>("rozszerzenie");
        QTest::addColumn<bool>("tylko_do_odczytu");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("read-only") << "html" << true
                                   << "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".";
        // The content is the same STRONA as in the other row, so the extension alone decides this
        // refusal.
        QTest::newRow("php") << "php" << false << "Nie można wykonać formatowania kodu.\r\nPlik nie jest dokumentem (X)HTML.";
    }
    void odmowa_przed_oknem()
    {
        QFETCH(QString, rozszerzenie);
        QFETCH(bool, tylko_do_odczytu);
        QFETCH(QString, komunikat);
        TForm1 &o = *s_.okno;
        QVERIFY(!test::otworz_dokument(o, pliki_, QStringLiteral("r%1.%2").arg(++nr_).arg(rozszerzenie), STRONA).isEmpty());
        o.aktywny_edytor()->setReadOnly(tylko_do_odczytu);
        int pokazane = 0;
        // Counts any dialog, with no cast to TForm38, so a different window opened by mistake
        // would be noticed too.
        dialogi_->skrypt = [&](QDialog *) { ++pokazane; };
        o.uruchom(QStringLiteral("MenuItem460Click"), &o);
        QCOMPARE(pokazane, 0);
        QCOMPARE(s_.komunikaty->teksty(), QStringList{komunikat});
    }

    void wersja()
    {
        QString memo;
        formatuj(STRONA, [&](TForm38 *f) {
            f->Button3->click();
            memo = f->Memo1->toPlainText();
        });
        // The text is the installed program's own, so this test needs a Linux build of Tidy 5.
        QVERIFY2(memo.startsWith(QStringLiteral("HTML Tidy for Linux version 5.")), qPrintable(memo));
        QVERIFY(s_.komunikaty->teksty().isEmpty());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
MARLUNE_TEST_MAIN(TestFormatowanie)
#include "test_formatowanie.moc"
