// The tab model: the tab limit, the tab change, the close-menu state, the
// language commands and the bookmark items of the menus.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabBar>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

// Drives a TForm1 window through its tab control, menu items and document functions, then checks
// that per-tab lists, title, menus and recorded message boxes agree. The fixture s_ is prepared
// once; init opens the form and cleanup closes it around each test, so a test starts from one
// untitled tab. The lists sciezki_kart, kodowanie_kart, jezyk_kart and tylko_do_odczytu_kart are
// indexed like the tabs, and fields such as biezacy_plik and tryb_xhtml take their values from the
// active tab's slot when the tab changes. Functions ending in _data supply rows to the test of the
// same name.
class TestKarty : public QObject {
    Q_OBJECT
    test::Stanowisko s_;

private slots:
    void initTestCase() { s_.przygotuj(); }
    // Qt Test runs init and cleanup around each data row, not just around each function, so a row
    // may leave extra tabs and changed captions behind.
    void init() { s_.otworz(); }
    void cleanup() { s_.zamknij(); }

    void pierwsza_karta()
    {
        TForm1 &o = *s_.okno;
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
        // The leading space belongs to the stored label. The status text and the report of
        // MenuItem520Click carry it too, so it must survive being copied about.
        QCOMPARE(o.kodowanie_kart.at(0), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("HTML 5"));
        QVERIFY(nietknieta_karta_bez_nazwy(o));
    }

    void piecdziesiata_pierwsza_karta_odrzucona()
    {
        TForm1 &o = *s_.okno;
        // The form already has one tab, so the loop starts at 1: 49 calls succeed and bring the
        // count to 50, and the next request is the first one refused.
        for (int i = 1; i < 50; ++i)
            QVERIFY(otworz_nowa_karte(o));
        QCOMPARE(liczba_dokumentow(o), 50);
        // Reaching the limit is silent. The message belongs to the refusal, not to the fiftieth
        // tab.
        QVERIFY(s_.komunikaty->teksty().isEmpty());
        // This check is more than a query: when it refuses, it shows the message itself, so the
        // recorded count goes from 0 to 1 and a caller needs no message of its own.
        QVERIFY(!czy_mozna_otworzyc_nowa_karte(o));
        QCOMPARE(s_.komunikaty->teksty().size(), 1);
        QCOMPARE(s_.komunikaty->ostatni().tekst,
                 QStringLiteral("Nie można otworzyć więcej niż 50 kart.\r\n"
                                "Zamknij którąś z otwartych kart i spróbuj ponownie."));
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(s_.komunikaty->ostatni().tytul, QStringLiteral("Marlune"));
        // The refusal also leaves a flag behind, set here by the check alone, before
        // otworz_nowa_karte has been tried at the limit.
        QVERIFY(o.dokumenty->odmowa_nowej_karty);
        // The routine that makes a tab refuses for every caller.
        QVERIFY(!otworz_nowa_karte(o));
        // The second refusal brings its own message, from 1 to 2, and the page count stays at 50,
        // so no half-made page is left in the control.
        QCOMPARE(s_.komunikaty->teksty().size(), 2);
        QCOMPARE(o.PageControl1->count(), 50);
    }

    void zaparkowana_karta_nie_liczy_sie()
    {
        TForm1 &o = *s_.okno;
        QVERIFY(otworz_nowa_karte(o));
        o.sciezki_kart.at(1) = QStringLiteral("Bez nazwy");
        o.PageControl1->setCurrentIndex(0);
        // Closes the first tab while a second one exists. TabSheet1 is not destroyed by this: it
        // moves behind the remaining document and is hidden, so pointers to it stay good.
        zamknij_aktywna_karte(o);
        // The designed page waits, hidden, behind the only document.
        QCOMPARE(o.PageControl1->count(), 2);
        QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), 1);
        QVERIFY(!o.PageControl1->isTabVisible(1));
        // PageControl1->count() includes the hidden page and gives 2, while liczba_dokumentow
        // gives 1. Code that means open documents has to use the latter.
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        // A new tab stands before it.
        QVERIFY(otworz_nowa_karte(o));
        QCOMPARE(o.PageControl1->currentIndex(), 1);
        // The new tab takes index 1 and pushes TabSheet1 from 1 to 2. Keeping the hidden page last
        // leaves the documents at 0 and 1, in step with their slots in the per-tab lists.
        QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), 2);
        QCOMPARE(liczba_dokumentow(o), 2);
        // Two documents are open, so 48 more make 50. The control then holds 51 pages; a limit
        // measured by count() would have refused the last of these tabs.
        for (int i = 2; i < 50; ++i)
            QVERIFY(otworz_nowa_karte(o));
        QCOMPARE(liczba_dokumentow(o), 50);
        QCOMPARE(o.PageControl1->count(), 51);
        QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), 50);
        QVERIFY(!otworz_nowa_karte(o));
    }

    void nowa_karta_kopiuje_aktywny_edytor()
    {
        TForm1 &o = *s_.okno;
        TSynEdit *wzor = o.aktywny_edytor();
        // QScintilla's own default tab width is 8, so finding 7 in the new editor shows that the
        // value was copied and not merely left at the default.
        wzor->setTabWidth(7);
        wzor->setIndentationsUseTabs(true);
        // Key and modifier are packed into one int, the form that QsciCommand::setKey takes.
        const int klawisz = QKeyCombination(Qt::ALT, Qt::Key_Home).toCombined();
        wzor->standardCommands()->find(QsciCommand::SelectAll)->setKey(klawisz);
        // setKey leaves the binding unchanged when it cannot use the key, so the binding is read
        // back first. Otherwise a refused key would look like a failure to copy.
        QCOMPARE(wzor->standardCommands()->find(QsciCommand::SelectAll)->key(), klawisz);
        TSynEdit *zgloszony = nullptr;
        // The signal passes the new editor first and the one it was modelled on second. zgloszony
        // is compared right after the call, so the signal has to be emitted before
        // otworz_nowa_karte returns.
        connect(o.dokumenty, &Dokumenty::nowy_edytor, this,
                [&](TSynEdit *e, TSynEdit *w) {
                    zgloszony = e;
                    QCOMPARE(w, wzor);
                });
        QVERIFY(otworz_nowa_karte(o));
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(e != wzor);
        QCOMPARE(zgloszony, e);
        QCOMPARE(e->tabWidth(), 7);
        QVERIFY(e->indentationsUseTabs());
        QCOMPARE(e->standardCommands()->find(QsciCommand::SelectAll)->key(), klawisz);
        QCOMPARE(e->podswietlacz(), QString());
        // Copying settings and key bindings must not count as an edit, or a fresh tab would look
        // like unsaved work.
        QVERIFY(!e->Modified());
        QCOMPARE(test::podpis(o), QStringLiteral("Bez nazwy"));
        // For a tab just made the title ends after the dash, although the tab's caption already
        // reads "Bez nazwy". An untitled tab reached by a tab change has the name in the title, as
        // zmiana_karty_przywraca_stan checks.
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - "));
        QCOMPARE(o.biezacy_plik, QString());
    }

    void zmiana_karty_przywraca_stan()
    {
        TForm1 &o = *s_.okno;
        const QString plik = s_.katalog.filePath(QStringLiteral("a.css"));
        QVERIFY(otworz_nowa_karte(o));
        // The slots of tab 1 are written directly while it is active, with no refresh. Leaving the
        // tab must not overwrite them with the form's older state, and coming back must load them.
        o.sciezki_kart.at(1) = plik;
        o.kodowanie_kart.at(1) = QStringLiteral(" Kodowanie: ISO-8859-2");
        o.jezyk_kart.at(1) = QStringLiteral("XHTML");
        o.tylko_do_odczytu_kart.at(1) = true;
        o.PageControl1->setCurrentIndex(0);
        QCOMPARE(o.tryb_html5, 1);
        QCOMPARE(o.rodzaj_dokumentu, QStringLiteral("HTML 5"));
        QVERIFY(!o.aktywny_edytor()->ReadOnly());
        o.PageControl1->setCurrentIndex(1);
        QCOMPARE(o.biezacy_plik, plik);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: XHTML"));
        QCOMPARE(o.tryb_xhtml, 1);
        QCOMPARE(o.tryb_html5, 0);
        QCOMPARE(o.zamkniecie_znacznika_pustego, QStringLiteral(" /"));
        // rodzaj_dokumentu is the broad kind, "HTML" for XHTML as well as for HTML 4, while
        // jezyk_dokumentu keeps the exact name. Code that needs to tell the two apart must look at
        // the name or the mode flags.
        QCOMPARE(o.rodzaj_dokumentu, QStringLiteral("HTML"));
        QCOMPARE(o.dokumenty->jezyk_dokumentu, QStringLiteral("XHTML"));
        // A language has two menu items, one in the menu and one in the popup. Both must be
        // checked, and the HTML 5 item that was checked for tab 0 must lose its mark.
        QVERIFY(o.pozycja(QStringLiteral("MenuItem287"))->isChecked());
        QVERIFY(o.pozycja(QStringLiteral("MenuItem533"))->isChecked());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem493"))->isChecked());
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - [tylko do odczytu] ") + plik);
        // The read-only state comes from the slot, not from the title.
        QVERIFY(o.aktywny_edytor()->ReadOnly());
        // An untitled tab never shows the mark, even with the flag set.
        o.tylko_do_odczytu_kart.at(0) = true;
        o.PageControl1->setCurrentIndex(0);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
    }

    void menu_zamykania_data()
    {
        QTest::addColumn<int>("karty");
        QTest::addColumn<int>("aktywna");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("zamknij");
        QTest::addColumn<bool>("wlaczone");
        QTest::addColumn<bool>("operacje");
        QTest::addColumn<int>("ikona");
        // A lone untitled tab with no star has nothing to close, so the close item is off. It is
        // also the one row whose tab data is 153 instead of 152.
        QTest::newRow("samotna bez nazwy") << 1 << 0 << "Bez nazwy" << "Zamknij kartę" << false << false << 153;
        // The star alone turns the item on and changes its text to "Zamknij plik". The file
        // operations stay off, since the tab still has no file name.
        QTest::newRow("samotna zmieniona") << 1 << 0 << "*Bez nazwy" << "Zamknij plik" << true << false << 152;
        QTest::newRow("samotny plik") << 1 << 0 << "a.html" << "Zamknij plik" << true << true << 152;
        // With two tabs the text is "Zamknij kartę" and closing is allowed even for an untouched
        // tab. The file operations still depend on the active caption: off for "Bez nazwy" here,
        // on for "b.css" in the next row.
        QTest::newRow("pierwsza z dwóch") << 2 << 0 << "Bez nazwy" << "Zamknij kartę" << true << false << 152;
        QTest::newRow("druga z dwóch") << 2 << 1 << "b.css" << "Zamknij kartę" << true << true << 152;
    }

    void menu_zamykania()
    {
        QFETCH(int, karty);
        QFETCH(int, aktywna);
        QFETCH(QString, podpis);
        QFETCH(QString, zamknij);
        QFETCH(bool, wlaczone);
        QFETCH(bool, operacje);
        QFETCH(int, ikona);
        TForm1 &o = *s_.okno;
        for (int i = 1; i < karty; ++i)
            QVERIFY(otworz_nowa_karte(o));
        o.PageControl1->setCurrentIndex(aktywna);
        // Only the caption is changed; the path slot and the editor stay as they were. The first
        // two rows differ in nothing else, so the menu state has to be worked out from the tab
        // text.
        o.PageControl1->setTabText(aktywna, podpis);
        // Called by hand because setting a caption causes no tab change, and with one tab
        // setCurrentIndex(0) changes nothing either.
        ustaw_menu_zamykania_karty(o);
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem225"))->text(), zamknij);
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem601"))->text(), zamknij);
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem225"))->isEnabled(), wlaczone);
        for (const char *n : {"MenuItem746", "MenuItem747", "MenuItem977"})
            QCOMPARE(o.pozycja(QString::fromLatin1(n))->isEnabled(), operacje);
        // The tab data is brought up to date by the change handler, called directly here. It is
        // read from tab 0 in each row, also when tab 1 is the active one.
        PageControl1Change(o, nullptr);
        QCOMPARE(o.PageControl1->tabBar()->tabData(0).toInt(), ikona);
    }

    // The close items follow the tabs with no command asking for it: a
    // file opened beside the only one (as a session opens its files), a
    // tab closed down to one file, another tab made active, a tab after the
    // active one closed.
    void menu_zamykania_nadaza()
    {
        TForm1 &o = *s_.okno;
        const QString a = s_.katalog.filePath(QStringLiteral("a.html"));
        const QString b = s_.katalog.filePath(QStringLiteral("b.html"));
        QVERIFY(test::zapisz(a, "<meta charset=\"utf-8\"><p>a</p>"));
        QVERIFY(test::zapisz(b, "<meta charset=\"utf-8\"><p>b</p>"));
        QAction *menu = o.pozycja(QStringLiteral("MenuItem601"));
        QAction *karta = o.pozycja(QStringLiteral("MenuItem225"));
        auto podpisy = [&] { return QStringList{menu->text(), karta->text()}; };
        const QStringList plik{QStringLiteral("Zamknij plik"), QStringLiteral("Zamknij plik")};
        const QStringList karty{QStringLiteral("Zamknij kartę"), QStringLiteral("Zamknij kartę")};
        // The first file takes over the untouched untitled tab: the captions then speak of a
        // single file, and opening the second file makes the count 2, not 3.
        QCOMPARE(otworz_plik_w_karcie(o, a), marlune::WynikOtwarcia::Otwarty);
        // QTRY_COMPARE keeps the event loop running until the values match or time runs out, so an
        // update that is queued for later passes too. A plain QCOMPARE would demand that it happen
        // inside the call.
        QTRY_COMPARE(podpisy(), plik);
        QCOMPARE(otworz_plik_w_karcie(o, b), marlune::WynikOtwarcia::Otwarty);
        QCOMPARE(liczba_dokumentow(o), 2);
        QTRY_COMPARE(podpisy(), karty);
        o.PageControl1->setCurrentIndex(0);
        QTRY_COMPARE(podpisy(), karty);
        QVERIFY(karta->isEnabled());
        o.PageControl1->setCurrentIndex(1);
        QTRY_COMPARE(podpisy(), karty);
        // The active tab is 1, so this closes b.html and leaves a.html in slot 0.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.sciezki_kart.at(0), a);
        QTRY_COMPARE(podpisy(), plik);
        QVERIFY(karta->isEnabled());
        // A tab after the active one goes, the active one staying: no change
        // of tab comes with it.
        QCOMPARE(otworz_plik_w_karcie(o, b), marlune::WynikOtwarcia::Otwarty);
        o.PageControl1->setCurrentIndex(0);
        QTRY_COMPARE(podpisy(), karty);
        // The spy is made after the switch to tab 0, so it records just what the deletion below
        // causes.
        QSignalSpy zmiany(o.PageControl1, &QTabWidget::currentChanged);
        // Deleting the page makes QTabWidget drop the tab with no close command run. Index 0 stays
        // current and currentChanged is not emitted, so the menu cannot rely on that signal alone.
        delete o.PageControl1->widget(1);
        QCOMPARE(liczba_dokumentow(o), 1);
        QVERIFY(zmiany.isEmpty());
        QTRY_COMPARE(podpisy(), plik);
    }

    void polecenia_jezyka_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<int>("xhtml");
        QTest::addColumn<int>("html5");
        QTest::addColumn<QString>("podswietlacz");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("popup");
        // The two flags are never both 1. html5 is set for "HTML 5" and "PHP z HTML 5", both are 0
        // for the HTML 4 pair, and the rest, CSS, scripts and SQL included, run with xhtml at 1.
        // The three SQL dialects share the kind "SQL" but have separate highlighters.
        const struct {
            const char *menu, *popup, *jezyk, *rodzaj;
            int xhtml, html5;
            const char *podswietlacz, *pozycja_menu, *pozycja_popup;
        } w[] = {
            {"MenuItem493Click", "MenuItem561Click", "HTML 5", "HTML 5", 0, 1, "SynMultiSynHTML", "MenuItem493", "MenuItem561"},
            {"MenuItem287Click", "MenuItem533Click", "XHTML", "HTML", 1, 0, "SynMultiSynHTML", "MenuItem287", "MenuItem533"},
            {"MenuItem288Click", "MenuItem556Click", "HTML 4", "HTML", 0, 0, "SynMultiSynHTML", "MenuItem288", "MenuItem556"},
            {"MenuItem259Click", "MenuItem557Click", "CSS", "CSS", 1, 0, "SynCssSyn1", "MenuItem259", "MenuItem557"},
            {"MenuItem572Click", "MenuItem573Click", "JavaScript", "JS", 1, 0, "SynJScriptSyn1", "MenuItem572", "MenuItem573"},
            {"MenuItem519Click", "MenuItem560Click", "PHP z HTML 5", "PHP", 0, 1, "SynMultiSynPHP", "MenuItem519", "MenuItem560"},
            {"MenuItem364Click", "MenuItem558Click", "PHP z XHTML", "PHP", 1, 0, "SynMultiSynPHP", "MenuItem364", "MenuItem558"},
            {"MenuItem518Click", "MenuItem559Click", "PHP z HTML 4", "PHP", 0, 0, "SynMultiSynPHP", "MenuItem518", "MenuItem559"},
            {"MenuItem574Click", "MenuItem576Click", "MySQL", "SQL", 1, 0, "SynSQLSyn1", "MenuItem574", "MenuItem576"},
            {"MenuItem797Click", "MenuItem798Click", "SQLite", "SQL", 1, 0, "SynSQLSyn2", "MenuItem797", "MenuItem798"},
            {"MenuItem679Click", "MenuItem680Click", "PostgreSQL", "SQL", 1, 0, "SynSQLSyn3", "MenuItem679", "MenuItem680"},
            {"MenuItem575Click", "MenuItem577Click", "XML", "XML", 1, 0, "SynXMLSyn", "MenuItem575", "MenuItem577"},
        };
        // An entry yields two rows, one for the menu handler and one for its popup twin, so 12
        // entries make 24 rows. Both handlers must leave exactly the same state.
        for (const auto &r : w)
            for (const char *h : {r.menu, r.popup})
                QTest::newRow(h) << QString::fromLatin1(h) << QString::fromUtf8(r.jezyk) << QString::fromUtf8(r.rodzaj)
                                 << r.xhtml << r.html5 << QString::fromLatin1(r.podswietlacz)
                                 << QString::fromLatin1(r.pozycja_menu) << QString::fromLatin1(r.pozycja_popup);
    }

    void polecenia_jezyka()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, jezyk);
        QFETCH(QString, rodzaj);
        QFETCH(int, xhtml);
        QFETCH(int, html5);
        QFETCH(QString, podswietlacz);
        QFETCH(QString, menu);
        QFETCH(QString, popup);
        TForm1 &o = *s_.okno;
        // The command runs on a second tab, so that slot 1 takes the change and slot 0 can show
        // that it was left alone.
        QVERIFY(otworz_nowa_karte(o));
        QVERIFY(o.uruchom(obsluga));
        QCOMPARE(o.rodzaj_dokumentu, rodzaj);
        QCOMPARE(o.tryb_xhtml, xhtml);
        QCOMPARE(o.tryb_html5, html5);
        // The ending of empty tags follows the xhtml flag and not the kind: "HTML 4" has flag 0
        // and gets nothing, while "CSS" has flag 1 and gets " /".
        QCOMPARE(o.zamkniecie_znacznika_pustego, xhtml ? QStringLiteral(" /") : QString());
        QCOMPARE(o.jezyk_kart.at(1), jezyk);
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: ") + jezyk);
        QCOMPARE(o.aktywny_edytor()->podswietlacz(), podswietlacz);
        int zaznaczone = 0;
        // Goes through the items of the whole language table, so a mark left over from the
        // previous language is caught. A checked item must be one of the expected two, and the
        // total of 2 then proves that both are checked.
        for (const marlune::JezykDokumentu &j : marlune::jezyki_dokumentow()) {
            for (const char *n : {j.pozycja_menu, j.pozycja_popup}) {
                QAction *a = o.pozycja(QString::fromLatin1(n));
                QVERIFY(a);
                if (a->isChecked()) {
                    ++zaznaczone;
                    QVERIFY(QString::fromLatin1(n) == menu || QString::fromLatin1(n) == popup);
                }
            }
        }
        QCOMPARE(zaznaczone, 2);
        // Choosing a language changes the highlighter but must not mark the text as edited.
        QVERIFY(!o.aktywny_edytor()->Modified());
        // The other tab keeps its own language.
        o.PageControl1->setCurrentIndex(0);
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: HTML 5"));
        QCOMPARE(o.tryb_html5, 1);
        o.PageControl1->setCurrentIndex(1);
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: ") + jezyk);
    }

    void pozycje_zakladek()
    {
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        e->setTextAll(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10"));
        // The first argument is the bookmark number, which the menu items go by: 6 and 9 here.
        e->SetBookMark(6, 2);
        e->SetBookMark(9, 5);
        // The bookmarks were set directly on the editor, so the menu is refreshed by hand. The tab
        // changes further down get no such call and must refresh it themselves.
        aktualizuj_zaznaczenia_zakladek_w_menu(o);
        QCOMPARE(o.slad_polecen[0], QStringLiteral("1:46"));
        // Items go by their captions: "6" and "9" of "Idź do zakładki" are
        // MenuItem323 and MenuItem320.
        QVERIFY(o.pozycja(QStringLiteral("MenuItem323"))->isEnabled());
        QVERIFY(o.pozycja(QStringLiteral("MenuItem320"))->isEnabled());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem316"))->isEnabled());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem319"))->isEnabled());
        // These items show a set bookmark by a check mark, where the ones above show it by being
        // enabled. A refresh has to keep both kinds in step.
        QVERIFY(o.pozycja(QStringLiteral("MenuItem310"))->isChecked());
        QVERIFY(o.pozycja(QStringLiteral("MenuItem333"))->isChecked());
        QVERIFY(o.pozycja(QStringLiteral("MenuItem341"))->isEnabled());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem304"))->isChecked());
        // Switching to a tab without bookmarks clears the items.
        QVERIFY(otworz_nowa_karte(o));
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem323"))->isEnabled());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem310"))->isChecked());
        o.PageControl1->setCurrentIndex(0);
        // Bookmarks belong to the editor of their tab, so returning to tab 0 brings the mark back
        // without setting the bookmark again.
        QVERIFY(o.pozycja(QStringLiteral("MenuItem310"))->isChecked());
    }

    void usuwanie_zakladek_data()
    {
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<bool>("zakladka");
        QTest::addColumn<bool>("zmieniony");
        // Clearing counts as an edit only if bookmarks are saved, setting "1", and there was one
        // to remove. Lacking either condition, as in the next two rows, the text stays unmodified.
        QTest::newRow("zapisywane, ustawiona") << "1" << true << true;
        QTest::newRow("zapisywane, brak") << "1" << false << false;
        QTest::newRow("niezapisywane, ustawiona") << "0" << true << false;
    }

    void usuwanie_zakladek()
    {
        QFETCH(QString, ustawienie);
        QFETCH(bool, zakladka);
        QFETCH(bool, zmieniony);
        test::ustaw(*s_.okno, &marlune::StanUstawien::zapisuj_zakladki, ustawienie);
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        // Neither loading the bytes nor setting the bookmark may mark the text as modified, or the
        // rows that expect false could not hold.
        e->ustaw_bajty_utf8("a\r\nb\r\nc");
        if (zakladka)
            e->SetBookMark(3, 2);
        aktualizuj_zaznaczenia_zakladek_w_menu(o);
        usun_wszystkie_zakladki(o);
        QCOMPARE(e->Modified(), zmieniony);
        // Looks at the ten numbers 0 to 9, not just at 3, the one that was set.
        for (int n = 0; n < 10; ++n)
            QVERIFY(!e->GetBookMark(n, nullptr));
        // No refresh follows the removal, so usun_wszystkie_zakladki has to update the menu
        // itself.
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem307"))->isChecked());
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem317"))->isEnabled());
        // Puts the setting back to "1", so that the "0" of the last row is not carried into later
        // tests.
        test::ustaw(*s_.okno, &marlune::StanUstawien::zapisuj_zakladki, QStringLiteral("1"));
    }

    void parametry_karty()
    {
        TForm1 &o = *s_.okno;
        QVERIFY(o.uruchom(QStringLiteral("MenuItem520Click")));
        // The report gives zero-based indices, the read-only flag as 0 or 1, and the encoding
        // label as stored, with its leading space and no line break after it.
        QCOMPARE(s_.komunikaty->ostatni().tekst,
                 QStringLiteral("tab1pageindex=0\r\nactivepageindex=0\r\nactivetabindex=0\r\nnazwa=Bez nazwy\r\n"
                                "jezyk=HTML 5\r\ntylko do odczytu=0\r\n Kodowanie: UTF-8"));
    }
};

MARLUNE_TEST_MAIN(TestKarty)
#include "test_karty.moc"
