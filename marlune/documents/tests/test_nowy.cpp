// New documents of the twelve types, the chooser and the encoding dialog.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include <QAction>
#include <QTimer>
#include <QWheelEvent>

// QObject has to stay the first base, as moc requires. The window, the recorded messages and the
// dialog answers (okno_, komunikaty_, dialogi_) come from the second base, and the tests share
// them with no setup of their own.
class TestNowy : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

private slots:
    void initTestCase() { przygotuj(); }
    // Qt Test calls this before each test and again before each data row. The tests rely on that:
    // typy expects exactly two tabs and a dialog count of 0 or 1 in each of its rows, which holds
    // only from a fresh start.
    void init()
    {
        // Both settings are written before the window is created. A test that needs another value
        // later sets it on the live window, as bez_okna_szkieletu does.
        test::ustaw("Zapisuj kodowanie w plikach CSS, JavaScript i SQL", QStringLiteral("1"));
        test::ustaw("Wyświetlaj okno \"Szkielet strony\" podczas tworzenia nowego dokumentu (X)HTML",
                    QStringLiteral("1"));
        utworz_okno();
    }
    void cleanup() { zniszcz_okno(); }

    // Fourteen rows cover twelve types, because SQLite and PostgreSQL can each be reached by two
    // commands, one from the menu and one from the pop-up. Both commands must give the same
    // result.
    void typy_data()
    {
        // Column names and types must match the QFETCH lines in typy, and a row gives its values
        // in this column order. A mismatch shows up when the test runs, not when it is built.
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<int>("xhtml");
        QTest::addColumn<int>("html5");
        QTest::addColumn<QString>("podswietlacz");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("dialog_kodowania");
        // The first three rows expect no encoding dialog because init turns the page skeleton
        // window on. With that setting off the dialog does come, as bez_okna_szkieletu checks for
        // HTML 4.
        QTest::newRow("HTML 5") << "MenuItem563Click" << "HTML 5" << "HTML 5" << 0 << 1 << "SynMultiSynHTML" << "" << false;
        // XHTML and HTML 4 share the kind "HTML" and differ in the xhtml flag alone, while HTML 5
        // is a kind of its own. The flag is also 1 for CSS, JavaScript, SQL and XML, so it does
        // not by itself mean an XHTML page.
        QTest::newRow("XHTML") << "MenuItem521Click" << "XHTML" << "HTML" << 1 << 0 << "SynMultiSynHTML" << "" << false;
        QTest::newRow("HTML 4") << "MenuItem562Click" << "HTML 4" << "HTML" << 0 << 0 << "SynMultiSynHTML" << "" << false;
        // The text column is what the new document holds from the start. Here it is a line
        // declaring the encoding, in the comment or rule form that suits the language.
        QTest::newRow("CSS") << "MenuItem564Click" << "CSS" << "CSS" << 1 << 0 << "SynCssSyn1" << "@charset \"UTF-8\";" << true;
        QTest::newRow("JavaScript") << "MenuItem571Click" << "JavaScript" << "JS" << 1 << 0 << "SynJScriptSyn1"
                                    << "/* encoding=\"UTF-8\" */" << true;
        QTest::newRow("PHP z HTML 5") << "MenuItem567Click" << "PHP z HTML 5" << "PHP" << 0 << 1 << "SynMultiSynPHP" << "" << true;
        QTest::newRow("PHP z XHTML") << "MenuItem565Click" << "PHP z XHTML" << "PHP" << 1 << 0 << "SynMultiSynPHP" << "" << true;
        QTest::newRow("PHP z HTML 4") << "MenuItem566Click" << "PHP z HTML 4" << "PHP" << 0 << 0 << "SynMultiSynPHP" << "" << true;
        QTest::newRow("MySQL") << "MenuItem578Click" << "MySQL" << "SQL" << 1 << 0 << "SynSQLSyn1" << "/* encoding=\"UTF-8\" */" << true;
        QTest::newRow("SQLite menu") << "MenuItem799Click" << "SQLite" << "SQL" << 1 << 0 << "SynSQLSyn2" << "/* encoding=\"UTF-8\" */" << true;
        QTest::newRow("SQLite pop-up") << "MenuItem800Click" << "SQLite" << "SQL" << 1 << 0 << "SynSQLSyn2" << "/* encoding=\"UTF-8\" */" << true;
        QTest::newRow("PostgreSQL menu") << "MenuItem681Click" << "PostgreSQL" << "SQL" << 1 << 0 << "SynSQLSyn3" << "/* encoding=\"UTF-8\" */" << true;
        QTest::newRow("PostgreSQL pop-up") << "MenuItem682Click" << "PostgreSQL" << "SQL" << 1 << 0 << "SynSQLSyn3" << "/* encoding=\"UTF-8\" */" << true;
        QTest::newRow("XML") << "MenuItem579Click" << "XML" << "XML" << 1 << 0 << "SynXMLSyn" << "" << true;
    }

    // Runs one command from a window whose only tab is in use, then checks that the window's
    // current state, the per-tab records, the editor and the menus all agree on the new document.
    void typy()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, jezyk);
        QFETCH(QString, rodzaj);
        QFETCH(int, xhtml);
        QFETCH(int, html5);
        QFETCH(QString, podswietlacz);
        QFETCH(QString, tekst);
        QFETCH(bool, dialog_kodowania);
        TForm1 &o = *okno_;
        // A saved file is active, so the document gets a new tab.
        o.aktywny_edytor()->setSelText(QStringLiteral("zajęta"));
        // The bookmark is looked for again at the end of the test. Together with the text it shows
        // that the first tab's editor was neither reused nor reset.
        o.aktywny_edytor()->SetBookMark(0, 1);
        QVERIFY(o.uruchom(obsluga));
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(test::aktywna(o), 1);
        QCOMPARE(dialogi_->pokazane_kodowania, dialog_kodowania ? 1 : 0);
        QCOMPARE(o.rodzaj_dokumentu, rodzaj);
        QCOMPARE(o.tryb_xhtml, xhtml);
        QCOMPARE(o.tryb_html5, html5);
        // The ending of an empty tag follows the xhtml flag: " /" when it is 1, nothing when it is
        // 0.
        QCOMPARE(o.zamkniecie_znacznika_pustego, xhtml ? QStringLiteral(" /") : QString());
        QCOMPARE(o.dokumenty->jezyk_dokumentu, jezyk);
        QCOMPARE(o.jezyk_kart.at(1), jezyk);
        QCOMPARE(o.sciezki_kart.at(1), QStringLiteral("Bez nazwy"));
        // The tab's own record and the label on show are checked separately, since they can
        // differ: okno_kodowania changes the label while the record stays at UTF-8.
        QCOMPARE(o.kodowanie_kart.at(1), QStringLiteral(" Kodowanie: UTF-8"));
        QVERIFY(!o.tylko_do_odczytu_kart.at(1));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: ") + jezyk);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
        QCOMPARE(o.biezacy_plik, QStringLiteral("Bez nazwy"));
        TSynEdit *e = o.aktywny_edytor();
        QCOMPARE(e->podswietlacz(), podswietlacz);
        QCOMPARE(e->Text(), tekst);
        // An inserted encoding line counts as a change, so a CSS document starts modified and its
        // tab reads "*Bez nazwy". An XML document starts empty, unmodified and without the star.
        QCOMPARE(e->Modified(), !tekst.isEmpty());
        QCOMPARE(test::podpis(o), tekst.isEmpty() ? QStringLiteral("Bez nazwy") : QStringLiteral("*Bez nazwy"));
        const marlune::JezykDokumentu *j = marlune::znajdz_jezyk(jezyk);
        // Both the menu item and the pop-up item of the language must be checked, whichever of the
        // two started the command.
        QVERIFY(o.pozycja(QString::fromLatin1(j->pozycja_menu))->isChecked());
        QVERIFY(o.pozycja(QString::fromLatin1(j->pozycja_popup))->isChecked());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem304"))->isChecked());
        // The first tab is untouched.
        QCOMPARE(o.edytor_karty(0)->Text(), QStringLiteral("zajęta"));
        QVERIFY(o.edytor_karty(0)->GetBookMark(0, nullptr));
    }

    void kodowanie_wybrane_data()
    {
        QTest::addColumn<QString>("wybor");
        QTest::addColumn<QString>("etykieta");
        QTest::newRow("ISO-8859-2") << "ISO-8859-2" << " Kodowanie: ISO-8859-2";
        QTest::newRow("Windows-1250") << "Windows-1250" << " Kodowanie: Windows-1250";
        QTest::newRow("zamknięte") << "" << " Kodowanie: UTF-8";
    }

    void kodowanie_wybrane()
    {
        QFETCH(QString, wybor);
        QFETCH(QString, etykieta);
        TForm1 &o = *okno_;
        // The answer is queued before the command runs, because the dialog is answered during the
        // command.
        dialogi_->kodowania.push_back(wybor);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem564Click")));
        // The untouched untitled tab took it.
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(test::etykieta(o), etykieta);
        QCOMPARE(o.kodowanie_kart.at(0), etykieta);
        // The prefix " Kodowanie: " is 12 characters long, so mid(12) leaves the bare name: "
        // Kodowanie: ISO-8859-2" gives "ISO-8859-2", and the expected text is @charset
        // "ISO-8859-2";.
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("@charset \"%1\";").arg(etykieta.mid(12)));
        QVERIFY(o.aktywny_edytor()->Modified());
    }

    // With the skeleton window turned off, a new HTML 4 document asks for its encoding instead,
    // and the skeleton callback is not called.
    void bez_okna_szkieletu()
    {
        test::ustaw(*okno_, &marlune::StanUstawien::okno_szkieletu_strony, QStringLiteral("0"));
        int szkielety = 0;
        okno_->dokumenty->szkielet_strony = [&] { ++szkielety; };
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem562Click")));
        QCOMPARE(dialogi_->pokazane_kodowania, 1);
        QCOMPARE(szkielety, 0);
        test::ustaw(*okno_, &marlune::StanUstawien::okno_szkieletu_strony, QStringLiteral("1"));
    }

    void szkielet_strony()
    {
        TForm1 &o = *okno_;
        // The callback takes the place of the skeleton window and types a declaration into the new
        // document. The label must then follow that declaration, so the encoding has to be worked
        // out after the callback returns, not before.
        o.dokumenty->szkielet_strony = [&o] {
            o.aktywny_edytor()->setSelText(QStringLiteral("<meta charset=\"windows-1250\" />"));
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem521Click")));
        QCOMPARE(dialogi_->pokazane_kodowania, 0);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: Windows-1250"));
        QCOMPARE(o.kodowanie_kart.at(0), QStringLiteral(" Kodowanie: Windows-1250"));
    }

    void limit_kart()
    {
        TForm1 &o = *okno_;
        // Counting starts at 1 because the window already has one tab: 49 more make 50, and the
        // last has index 49.
        for (int i = 1; i < 50; ++i)
            QVERIFY(otworz_nowa_karte(o));
        // An untouched untitled tab takes the document without a refusal.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem579Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(o.jezyk_kart.at(49), QStringLiteral("XML"));
        // A modified one does not: the refusal, nothing changed.
        o.aktywny_edytor()->setSelText(QStringLiteral("x"));
        // uruchom returns true for a refused command too, so the refusal has to be seen in the
        // message and in the unchanged tab count, language and kind.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem563Click")));
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QCOMPARE(liczba_dokumentow(o), 50);
        QCOMPARE(o.jezyk_kart.at(49), QStringLiteral("XML"));
        QCOMPARE(o.rodzaj_dokumentu, QStringLiteral("XML"));
        // The chooser is not shown either.
        o.pozycja(QStringLiteral("MenuItem570"))->trigger();
        QCOMPARE(dialogi_->pokazane_wybory, 0);
        // Messages add up over the test: one from the refused command, one from the refused
        // chooser.
        QCOMPARE(komunikaty_->teksty().size(), 2);
    }

    void okienko_wyboru()
    {
        TForm1 &o = *okno_;
        // The answer is a row of the chooser counted from 0. Row 8 is MySQL and row 11 is XML in
        // wybor_typu, and row 9 here is SQLite.
        dialogi_->typy.push_back(9);
        o.pozycja(QStringLiteral("MenuItem570"))->trigger();
        QCOMPARE(dialogi_->pokazane_wybory, 1);
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("SQLite"));
        QCOMPARE(o.aktywny_edytor()->podswietlacz(), QStringLiteral("SynSQLSyn2"));
        QCOMPARE(dialogi_->pokazane_kodowania, 1);
        // Closed without a type: the document stays as it is.
        o.aktywny_edytor()->SetBookMark(1, 1);
        dialogi_->typy.push_back(-1);
        o.pozycja(QStringLiteral("MenuItem570"))->trigger();
        QCOMPARE(liczba_dokumentow(o), 2 - 1);
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("SQLite"));
        // A bookmark that is still there shows the editor was not cleared. The encoding dialog
        // count staying at 1 shows the command stopped at the chooser.
        QVERIFY(o.aktywny_edytor()->GetBookMark(1, nullptr));
        QCOMPARE(dialogi_->pokazane_kodowania, 1);
    }

    // Drives the chooser form itself, not the command that opens it, so the result is read from
    // the fields the form leaves in dokumenty and not from a new tab.
    void wybor_typu()
    {
        TForm1 &o = *okno_;
        TForm27 *f = o.dokumenty->Form27();
        QCOMPARE(f->windowTitle(), QStringLiteral("Nowy"));
        QCOMPARE(TForm27::typy().size(), 12);
        QCOMPARE(f->ListView1->count(), 12);
        QCOMPARE(f->ListView1->item(11)->text(), QStringLiteral("dokument XML"));
        // The first showing starts on "dokument HTML 5" as it shows, before
        // any turn of the loop: an Enter at once takes it.
        f->show();
        QVERIFY(!f->Timer1->isActive());
        QCOMPARE(f->ListView1->currentRow(), 0);
        QVERIFY(f->ListView1->item(0)->isSelected());
        // The wheel walks round the list and never scrolls it.
        auto kolko = [&](int delta) {
            QWheelEvent z(QPointF(5, 5), f->ListView1->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f->ListView1->viewport(), &z);
            return z.isAccepted();
        };
        // One wheel notch is 120 units. A notch up from row 0 wraps to row 11, and a notch down
        // from there wraps back to row 0. sendEvent delivers the event before it returns, so the
        // row can be read at once.
        QVERIFY(kolko(120));
        QCOMPARE(f->ListView1->currentRow(), 11);
        QVERIFY(kolko(-120));
        QCOMPARE(f->ListView1->currentRow(), 0);
        // "Utwórz" without a type.
        f->ListView1->clearSelection();
        // clearSelection leaves the current row at 0 and removes just the selection, so the
        // refusal shows that the button goes by what is selected.
        f->Button1->click();
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie wybrano żadnego typu pliku.")});
        QCOMPARE(komunikaty_->ostatni().wlasciciel, static_cast<QWidget *>(f));
        QVERIFY(f->isVisible());
        f->ListView1->setCurrentRow(8);
        f->Button1->click();
        QVERIFY(!f->isVisible());
        // Setting the current row also selects it, so this time the button accepts: row 8 is
        // MySQL.
        QCOMPARE(o.dokumenty->jezyk_dokumentu, QStringLiteral("MySQL"));
        QVERIFY(o.dokumenty->nowy_dokument_zatwierdzony);
        QVERIFY(!o.dokumenty->nowy_dokument_anulowany);
        // The choice stays for the next showing: the timer that starts the
        // list on its first row has done so once and stays stopped.
        f->show();
        QVERIFY(!f->Timer1->isActive());
        QCOMPARE(f->ListView1->currentRow(), 8);
        f->Button2->click();
    }

    // Uses the encoding form directly, with no command waiting for its answer. The first button
    // puts the choice in the label and in wybrana_etykieta; the second must leave the label alone.
    void okno_kodowania()
    {
        TForm13 *f = okno_->dokumenty->Form13();
        QCOMPARE(f->windowTitle(), QStringLiteral("Wybór kodowania"));
        QCOMPARE(f->ComboBox1->count(), 3);
        QCOMPARE(f->ComboBox1->itemText(2), QStringLiteral("Windows-1250"));
        QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("UTF-8"));
        QVERIFY(f->Button1->isDefault());
        f->ComboBox1->setCurrentIndex(1);
        f->Button1->click();
        QCOMPARE(test::etykieta(*okno_), QStringLiteral(" Kodowanie: ISO-8859-2"));
        // The command that asked binds the choice to its own tab.
        QCOMPARE(f->wybrana_etykieta, QStringLiteral(" Kodowanie: ISO-8859-2"));
        QCOMPARE(okno_->kodowanie_kart.at(0), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(okno_->slad_polecen[0], QStringLiteral("13:2"));
        f->ComboBox1->setCurrentIndex(2);
        f->Button2->click();
        // Windows-1250 was picked in the list before the second button was clicked, yet the label
        // keeps the earlier ISO-8859-2, so a pick takes effect through the first button and not on
        // selection.
        QCOMPARE(test::etykieta(*okno_), QStringLiteral(" Kodowanie: ISO-8859-2"));
    }
};

// The test class is defined in a .cpp file with Q_OBJECT, so moc's output for it has to be
// included here, after the full class definition.
MARLUNE_TEST_MAIN(TestNowy)
#include "test_nowy.moc"
