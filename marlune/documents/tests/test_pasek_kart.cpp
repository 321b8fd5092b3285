// The document tab strip under real mouse and wheel events: closing by the
// close icon and the middle button, dragging tabs with their per-tab state,
// the path hint, and the menu states set when the tab pop-up and the
// "Plik" menu open.
#include "ProgramTestow.h"

#include "WspolneDodatki.h"

#include "documents/PasekKart.h"

#include <QMenu>
#include <QToolTip>

#include <sys/stat.h>

// Sends mouse, wheel and context-menu events to a real window and checks which tabs remain, in
// what order, and whether the state kept for each tab stays with it. Every test gets a fresh
// window from init, while the temporary folder and the stored settings are shared by the whole
// run. Tests usually open files through otworz, aim at points computed from the tab rectangles,
// then compare podpisy, the current index and the per-tab slots. Menu tests open a menu, or only
// emit its aboutToShow signal, and read the item states that result.
class TestPasekKart : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<test::OdpowiedziDialogow> dialogi_;

    // Opens files a.html, b.html, ... (the first into the untitled tab).
    QStringList otworz(int ile)
    {
        // File k is named by the letter 'a' + k, so three files give a.html, b.html and c.html.
        // One failed opening returns an empty list, which callers can detect by its size. With ile
        // equal to 0 nothing is opened and the untitled tab remains.
        QStringList sciezki;
        for (int k = 0; k < ile; ++k) {
            const QString s = test::otworz_plik(*okno_, katalog_, QString(QChar('a' + k)) + QStringLiteral(".html"));
            if (s.isEmpty())
                return {};
            sciezki << s;
        }
        return sciezki;
    }

    QStringList podpisy()
    {
        // The loop runs over the documents, not over PageControl1->count(), because a parked page
        // is counted there without being a document; after a close the two can be 3 and 4.
        QStringList w;
        for (int i = 0; i < liczba_dokumentow(*okno_); ++i)
            w << okno_->PageControl1->tabText(i);
        return w;
    }

    // Distinct values in every slot, so that a move shows in all four.
    void oznacz_sloty()
    {
        TForm1 &o = *okno_;
        for (int i = 0; i < liczba_dokumentow(o); ++i) {
            // The path slots already differ, since otworz gave each tab its own file. A flag
            // cannot take a distinct value for every tab, so only a.html is marked read-only.
            o.kodowanie_kart.at(i) = QStringLiteral(" Kodowanie: ") + o.PageControl1->tabText(i);
            o.jezyk_kart.at(i) = o.PageControl1->tabText(i);
            o.tylko_do_odczytu_kart.at(i) = o.PageControl1->tabText(i) == QLatin1String("a.html");
        }
    }

    void ustaw_zamykanie(const QString &ikona, const QString &srodkowy)
    {
        // Tests call this after init has built the window, so a changed setting has to take effect
        // on a window that already exists.
        test::ustaw("Wyświetlaj przyciski zamykania kart", ikona);
        test::ustaw("Zamykaj karty środkowym przyciskiem myszy", srodkowy);
    }

private slots:
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    void init()
    {
        // The message recorder and the dialog answers are created before the window and released
        // after it in cleanup, so both exist during its construction and destruction.
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<test::OdpowiedziDialogow>();
        // Settings outlive the window, so both are put back to "1" here in case the previous row
        // left one at "0".
        ustaw_zamykanie(QStringLiteral("1"), QStringLiteral("1"));
        okno_ = std::make_unique<TForm1>();
        // The window gets a fixed size and is shown because the tests aim at tab rectangles and at
        // the free part of the tab row, which need a real layout.
        okno_->resize(900, 600);
        okno_->show();
    }
    void cleanup()
    {
        okno_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }

    void obslugi_zarejestrowane_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const char *n : {"MenuItem1Click", "MenuItem545Click", "MenuItem127Click", "MenuItem130Click",
                              "MenuItem136Click", "MenuItem135Click", "MenuItem134Click", "MenuItem138Click",
                              "MenuItem139Click", "MenuItem140Click", "MenuItem141Click", "MenuItem142Click",
                              "MenuItem655Click", "MenuItem657Click", "MenuItem658Click", "MenuItem659Click",
                              "MenuItem660Click", "MenuItem661Click", "SpeedButton62Click", "MenuItem746Click",
                              "MenuItem747Click", "MenuItem976Click", "MenuItem525Click", "MenuItem653Click",
                              "MenuItem968Click", "MenuItem459Click"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void obslugi_zarejestrowane()
    {
        QFETCH(QString, obsluga);
        // A handler must be both among those the window uses and present in its registry; either
        // check alone would miss a broken link on the other side.
        QVERIFY(okno_->uzyte_obslugi().contains(obsluga));
        QVERIFY(okno_->rejestr.ma(obsluga));
    }

    void ikona_zamkniecia_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<bool>("zamyka");
        // Offsets count from the tab's top left corner. The icon covers x from 10 to 17 and y from
        // 6 to 13, edges included; these two rows hit opposite corners, and the next four miss by
        // one pixel on each side.
        QTest::newRow("lewy górny róg ikony") << 10 << 6 << "1" << true;
        QTest::newRow("prawy dolny róg ikony") << 17 << 13 << "1" << true;
        QTest::newRow("tuż na lewo") << 9 << 8 << "1" << false;
        QTest::newRow("tuż na prawo") << 18 << 8 << "1" << false;
        QTest::newRow("tuż nad") << 12 << 5 << "1" << false;
        QTest::newRow("tuż pod") << 12 << 14 << "1" << false;
        // The point (12, 8) lies inside the icon, so only the setting keeps the tab open.
        QTest::newRow("przyciski wyłączone") << 12 << 8 << "0" << false;
    }
    void ikona_zamkniecia()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(QString, ustawienie);
        QFETCH(bool, zamyka);
        ustaw_zamykanie(ustawienie, QStringLiteral("1"));
        TForm1 &o = *okno_;
        QCOMPARE(otworz(3).size(), 3);
        // Tab 0 is current while the click goes to tab 1. A hit must close a tab that was not
        // selected, and a miss acts as an ordinary click that moves the current index from 0 to 1.
        o.PageControl1->setCurrentIndex(0);
        const QPoint p = test::pasek(o)->tabRect(1).topLeft() + QPoint(dx, dy);
        test::klik(o, Qt::LeftButton, p);
        if (zamyka) {
            QCOMPARE(podpisy(), QStringList({"a.html", "c.html"}));
        } else {
            QCOMPARE(podpisy(), QStringList({"a.html", "b.html", "c.html"}));
            QCOMPARE(o.PageControl1->currentIndex(), 1);
        }
        QCOMPARE(komunikaty_->teksty(), QStringList());
    }

    void samotna_karta_sie_nie_zamyka()
    {
        TForm1 &o = *okno_;
        // Both closing settings are "1" and the point is inside the icon area, so the tab survives
        // only because it is the last document.
        const QPoint ikona = test::pasek(o)->tabRect(0).topLeft() + QPoint(12, 8);
        test::klik(o, Qt::LeftButton, ikona);
        test::klik(o, Qt::MiddleButton, test::srodek_karty(o, 0));
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(test::podpis(o), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
        QCOMPARE(komunikaty_->teksty(), QStringList());
    }

    void srodkowy_przycisk_data()
    {
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QStringList>("zostaja");
        QTest::newRow("zamyka") << "1" << QStringList({"a.html", "b.html"});
        QTest::newRow("tylko wybiera") << "0" << QStringList({"a.html", "b.html", "c.html"});
    }
    void srodkowy_przycisk()
    {
        QFETCH(QString, ustawienie);
        QFETCH(QStringList, zostaja);
        ustaw_zamykanie(QStringLiteral("1"), ustawienie);
        TForm1 &o = *okno_;
        const QStringList sciezki = otworz(3);
        o.PageControl1->setCurrentIndex(0);
        test::klik(o, Qt::MiddleButton, test::srodek_karty(o, 2));
        QCOMPARE(podpisy(), zostaja);
        // Three remaining tabs mean that closing by the middle button is off. The press must then
        // select tab 2, and the current file has to follow the selection.
        if (zostaja.size() == 3) {
            QCOMPARE(o.PageControl1->currentIndex(), 2);
            QCOMPARE(o.biezacy_plik, sciezki[2]);
        }
        // The state of the closed tab is gone with it.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.sciezki_kart.at(zostaja.size()));
    }

    void prawy_przycisk_wybiera_karte()
    {
        TForm1 &o = *okno_;
        const QStringList sciezki = otworz(3);
        o.PageControl1->setCurrentIndex(0);
        // The right button selects the tab under it without closing it, even though init has
        // switched both ways of closing on.
        test::klik(o, Qt::RightButton, test::srodek_karty(o, 1));
        QCOMPARE(o.PageControl1->currentIndex(), 1);
        QCOMPARE(o.biezacy_plik, sciezki[1]);
        QCOMPARE(liczba_dokumentow(o), 3);
    }

    void nacisniecie_obok_kart_data()
    {
        QTest::addColumn<int>("przycisk");
        QTest::newRow("lewy") << int(Qt::LeftButton);
        QTest::newRow("prawy") << int(Qt::RightButton);
        QTest::newRow("środkowy") << int(Qt::MiddleButton);
    }
    void nacisniecie_obok_kart()
    {
        QFETCH(int, przycisk);
        TForm1 &o = *okno_;
        otworz(2);
        o.PageControl1->setCurrentIndex(0);
        // Beside the last tab lies the tab control's own band of the row.
        QTabWidget *k = o.PageControl1;
        // The tab bar's geometry is given in the tab control's coordinates, so the point is 30
        // pixels right of the bar and still inside the control. It has to be mapped into the bar
        // before karta_pod_punktem can judge it, and -1 means that no tab is there.
        const QRect r = test::pasek(o)->geometry();
        const QPoint obok(r.right() + 30, r.center().y());
        QVERIFY(k->rect().contains(obok));
        QCOMPARE(karta_pod_punktem(o, test::pasek(o)->mapFrom(k, obok)), -1);
        const auto b = Qt::MouseButton(przycisk);
        // The events go straight to the tab control in the order press, context menu, release.
        // None of the three buttons may select a tab, close one or open the pop-up here.
        test::mysz(k, QEvent::MouseButtonPress, b, b, obok);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, obok, k->mapToGlobal(obok));
        QApplication::sendEvent(k, &menu);
        test::mysz(k, QEvent::MouseButtonRelease, b, Qt::NoButton, obok);
        QCOMPARE(podpisy(), QStringList({"a.html", "b.html"}));
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        QVERIFY(!o.popup(QStringLiteral("PM_Karta"))->isVisible());
        // A left press beside the tabs must not leave a drag ready to start on the next mouse
        // move.
        QVERIFY(!dokumenty_dodatki(o).przeciaganie_mozliwe);
        // The wheel works over the whole row, beside the tabs too.
        QWheelEvent kolko(QPointF(obok), QPointF(k->mapToGlobal(obok)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(k, &kolko);
        QCOMPARE(o.PageControl1->currentIndex(), 1);
    }

    void kolko_nad_edytorem_nie_zmienia_karty()
    {
        TForm1 &o = *okno_;
        otworz(2);
        o.PageControl1->setCurrentIndex(0);
        // A wheel event that the page leaves unhandled reaches the tab
        // control on its way up, below the tab row.
        QTabWidget *k = o.PageControl1;
        // The middle of the control lies over the page. The wheel event is otherwise the same as
        // one that changes tabs over the tab row, so the position alone must decide.
        const QPoint strona(k->width() / 2, k->height() / 2);
        QWheelEvent kolko(QPointF(strona), QPointF(k->mapToGlobal(strona)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(k, &kolko);
        QCOMPARE(o.PageControl1->currentIndex(), 0);
    }

    void przeciaganie_data()
    {
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("na");
        QTest::addColumn<QStringList>("kolejnosc");
        // The dragged tab ends up at the index of the tab it is dropped on: moving a from 0 to 2
        // gives b, c, a, and the tabs it passes each shift by one.
        QTest::newRow("pierwsza na trzecią") << 0 << 2 << QStringList({"b.html", "c.html", "a.html"});
        QTest::newRow("trzecia na pierwszą") << 2 << 0 << QStringList({"c.html", "a.html", "b.html"});
        QTest::newRow("pierwsza na drugą") << 0 << 1 << QStringList({"b.html", "a.html", "c.html"});
        QTest::newRow("na siebie") << 1 << 1 << QStringList({"a.html", "b.html", "c.html"});
    }
    void przeciaganie()
    {
        QFETCH(int, z);
        QFETCH(int, na);
        QFETCH(QStringList, kolejnosc);
        TForm1 &o = *okno_;
        const QStringList sciezki = otworz(3);
        QCOMPARE(sciezki.size(), 3);
        oznacz_sloty();
        // The expected text is looked up by tab caption, because after the drop an index no longer
        // tells which document it was.
        QHash<QString, QString> tekst_edytora;
        for (int i = 0; i < 3; ++i) {
            // Each editor's text names its tab; the documents stay unchanged.
            o.edytor_karty(i)->setTextAll(o.PageControl1->tabText(i));
            o.edytor_karty(i)->setModified(false);
            tekst_edytora.insert(o.PageControl1->tabText(i), o.PageControl1->tabText(i));
        }
        test::przeciagnij(o, test::srodek_karty(o, z), test::srodek_karty(o, na));
        QCOMPARE(podpisy(), kolejnosc);
        // The dragged tab stays current, so the current index is the drop position.
        QCOMPARE(o.PageControl1->currentIndex(), na);
        for (int i = 0; i < 3; ++i) {
            const QString nazwa = kolejnosc[i];
            // Captions alone could be right while the state behind them is not. Path, encoding,
            // language, read-only flag and editor are therefore each compared with the caption
            // expected at that index.
            QCOMPARE(QFileInfo(o.sciezki_kart.at(i)).fileName(), nazwa);
            QCOMPARE(o.kodowanie_kart.at(i), QStringLiteral(" Kodowanie: ") + nazwa);
            QCOMPARE(o.jezyk_kart.at(i), nazwa);
            QCOMPARE(o.tylko_do_odczytu_kart.at(i), nazwa == QLatin1String("a.html"));
            QCOMPARE(o.edytor_karty(i)->Text(), tekst_edytora.value(nazwa));
        }
        QVERIFY(!o.dokumenty->przeciaganie_karty);
        // A real move clears the remembered tab to -1. A drop on the same tab moves nothing and
        // leaves it set, so the row from 1 to 1 expects 1.
        QCOMPARE(dokumenty_dodatki(o).przeciagana_karta, z == na ? z : -1);
        // The tab change works again and reads the moved slots.
        o.PageControl1->setCurrentIndex(na == 0 ? 1 : 0);
        const int i = o.PageControl1->currentIndex();
        QCOMPARE(QFileInfo(o.biezacy_plik).fileName(), kolejnosc[i]);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ") + kolejnosc[i]);
    }

    void upuszczenie_obok_kart()
    {
        TForm1 &o = *okno_;
        otworz(3);
        oznacz_sloty();
        QTabBar *b = test::pasek(o);
        // Still on the tab bar while the button is held (it has the mouse).
        const QPoint obok(b->tabRect(2).right() + 30, b->tabRect(2).center().y());
        test::przeciagnij(o, test::srodek_karty(o, 0), obok);
        QCOMPARE(podpisy(), QStringList({"a.html", "b.html", "c.html"}));
        // The state must stay in place as well; unchanged captions would not show a shifted slot.
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("a.html"));
        QVERIFY(!o.dokumenty->przeciaganie_karty);
        // Released outside the strip altogether: nothing either.
        test::przeciagnij(o, test::srodek_karty(o, 0), QPoint(b->width() / 2, b->height() + 200));
        QCOMPARE(podpisy(), QStringList({"a.html", "b.html", "c.html"}));
        QVERIFY(!o.dokumenty->przeciaganie_karty);
    }

    // The tabs' state is held by their pages: a tab moved takes its own
    // along and those in between keep theirs.
    void stan_za_przesunieta_karta_data()
    {
        QTest::addColumn<int>("stary");
        QTest::addColumn<int>("nowy");
        QTest::addColumn<QString>("wynik"); // tabs 0..5 as letters
        // The result lists the tabs from left to right: b leaves index 1, then c, d and e each
        // step one to the left, and b lands at index 4.
        QTest::newRow("w prawo") << 1 << 4 << "acdebf";
        QTest::newRow("w lewo") << 4 << 1 << "aebcdf";
        QTest::newRow("sąsiednie") << 2 << 3 << "abdcef";
        QTest::newRow("bez zmiany") << 3 << 3 << "abcdef";
    }
    void stan_za_przesunieta_karta()
    {
        QFETCH(int, stary);
        QFETCH(int, nowy);
        QFETCH(QString, wynik);
        TForm1 &o = *okno_;
        // The window starts with one document, so five more make the six tabs that the letters a
        // to f need.
        for (int i = 1; i < 6; ++i)
            QVERIFY(otworz_nowa_karte(o));
        for (int i = 0; i < 6; ++i) {
            const QString z(QChar('a' + i));
            o.sciezki_kart.at(i) = z;
            // Each slot gets a different form of the letter, such as "b", "bb" and "B", so values
            // swapped between slots would be noticed too.
            o.kodowanie_kart.at(i) = z + z;
            o.jezyk_kart.at(i) = z.toUpper();
            o.tylko_do_odczytu_kart.at(i) = i == stary;
        }
        // The move is made directly on the tab bar, without any mouse events, so the state must
        // follow the tab's page and not depend on the drag handling.
        test::pasek(o)->moveTab(stary, nowy);
        for (int i = 0; i < 6; ++i) {
            const QString z(wynik[i]);
            QCOMPARE(o.sciezki_kart.at(i), z);
            QCOMPARE(o.kodowanie_kart.at(i), z + z);
            QCOMPARE(o.jezyk_kart.at(i), z.toUpper());
            // Only the moved tab was marked read-only, so the flag may be set at its new index and
            // nowhere else.
            QCOMPARE(o.tylko_do_odczytu_kart.at(i), i == nowy);
        }
    }

    // No tab, no state: an index past the tabs is an error, not an empty
    // slot.
    void stan_poza_kartami()
    {
        TForm1 &o = *okno_;
        QVERIFY(otworz_nowa_karte(o));
        // Two documents make 0 and 1 the valid indexes. Index 1 can be written, while 2 is the
        // first that must throw.
        o.sciezki_kart.at(1) = QStringLiteral("z");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.sciezki_kart.at(2));
        // A negative index and the largest unsigned one must both be rejected and never wrap round
        // to an existing tab.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.jezyk_kart.at(-1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.tylko_do_odczytu_kart.at(size_t(-1)));
        // Deleting the page also removes its tab, so index 1, valid a moment ago, must now throw.
        delete o.PageControl1->widget(1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.sciezki_kart.at(1));
    }

    void kolko_i_nastepna_karta_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("kroki"); // > 0 wheel up, < 0 wheel down
        QTest::addColumn<int>("koniec");
        // With three documents the wheel goes round at both ends: down from 2 gives 0, and up from
        // 0 gives 2.
        QTest::newRow("w dół z ostatniej na pierwszą") << 2 << -1 << 0;
        QTest::newRow("w górę z pierwszej na ostatnią") << 0 << 1 << 2;
        QTest::newRow("w dół o jedną") << 0 << -1 << 1;
        QTest::newRow("w górę o jedną") << 2 << 1 << 1;
    }
    void kolko_i_nastepna_karta()
    {
        QFETCH(int, start);
        QFETCH(int, kroki);
        QFETCH(int, koniec);
        TForm1 &o = *okno_;
        // Four files are opened because one is closed next, leaving three documents beside the
        // parked page.
        otworz(4);
        // The designed page is parked behind the others once its document closes.
        o.PageControl1->setCurrentIndex(0);
        zamknij_aktywna_karte(o);
        // The control still has four pages, with TabSheet1 at index 3, but only three documents.
        // Stepping down from index 2 must therefore go to 0 and skip the parked page.
        QCOMPARE(o.PageControl1->count(), 4);
        QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), 3);
        QCOMPARE(podpisy(), QStringList({"b.html", "c.html", "d.html"}));
        o.PageControl1->setCurrentIndex(start);
        test::kolko(o, kroki);
        QCOMPARE(o.PageControl1->currentIndex(), koniec);
        if (kroki < 0) {
            // "Przejdź do następnej karty" goes the same way.
            o.PageControl1->setCurrentIndex(start);
            test::poz(o, "MenuItem545")->trigger();
            QCOMPARE(o.PageControl1->currentIndex(), koniec);
        }
    }

    void podpowiedz_ze_sciezka()
    {
        TForm1 &o = *okno_;
        const QStringList sciezki = otworz(2);
        QVERIFY(otworz_nowa_karte(o));
        // The third tab is given the placeholder path explicitly, because a tab with this path
        // must show no hint.
        o.sciezki_kart.at(2) = QStringLiteral("Bez nazwy");
        QTabBar *b = test::pasek(o);
        // The moves are sent with no button held, so they count as hovering and not as dragging.
        auto ruch = [&](const QPoint &p) { test::mysz(b, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, p); };
        ruch(test::srodek_karty(o, 0));
        QCOMPARE(b->toolTip(), sciezki[0]);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), sciezki[0]);
        ruch(test::srodek_karty(o, 1));
        QCOMPARE(b->toolTip(), sciezki[1]);
        QCOMPARE(QToolTip::text(), sciezki[1]);
        // Moving onto the untitled tab must clear the hint of the previous tab, and moving back to
        // tab 0 must set it again.
        ruch(test::srodek_karty(o, 2));
        QCOMPARE(b->toolTip(), QString());
        ruch(test::srodek_karty(o, 0));
        QCOMPARE(b->toolTip(), sciezki[0]);
        // The move handler stores its trail id only once in a row.
        QCOMPARE(o.slad_polecen[0], QStringLiteral("1:785"));
        QVERIFY(o.slad_polecen[1] != QStringLiteral("1:785"));
        // No mouse move arrives once the pointer is gone, so leaving the bar has to clear the hint
        // by itself.
        QEvent wyjscie(QEvent::Leave);
        QApplication::sendEvent(b, &wyjscie);
        QCOMPARE(b->toolTip(), QString());
        // Qt hides a tool tip after a short delay, so the check is repeated until it disappears.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void menu_karty_data()
    {
        QTest::addColumn<int>("pliki");     // 0: the lone untitled tab
        QTest::addColumn<bool>("inne");     // MenuItem245
        QTest::addColumn<bool>("kopiuj");   // MenuItem525, MenuItem653
        QTest::addColumn<bool>("wszystkie"); // MenuItem672, MenuItem804
        QTest::addColumn<QString>("zamknij");
        QTest::newRow("samotna bez nazwy") << 0 << false << false << false << "Zamknij kartę";
        // One file already enables copying and the commands for all tabs, but the item for the
        // other tabs needs a second document. The closing item speaks of a file only when a single
        // file is open.
        QTest::newRow("jeden plik") << 1 << false << true << true << "Zamknij plik";
        QTest::newRow("dwa pliki") << 2 << true << true << true << "Zamknij kartę";
    }
    void menu_karty()
    {
        QFETCH(int, pliki);
        QFETCH(bool, inne);
        QFETCH(bool, kopiuj);
        QFETCH(bool, wszystkie);
        QFETCH(QString, zamknij);
        TForm1 &o = *okno_;
        otworz(pliki);
        QMenu *m = o.popup(QStringLiteral("PM_Karta"));
        QTabBar *b = test::pasek(o);
        const QPoint p = test::srodek_karty(o, 0);
        // The press, the context-menu event and the release follow the order of a real right
        // click. The pop-up must still be visible after the release, so opening it may not block
        // and the release may not dismiss it.
        test::mysz(b, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, p);
        QContextMenuEvent z(QContextMenuEvent::Mouse, p, b->mapToGlobal(p));
        QApplication::sendEvent(b, &z);
        test::mysz(b, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, p);
        QVERIFY(m->isVisible());
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        QCOMPARE(test::poz(o, "MenuItem245")->isEnabled(), inne);
        QCOMPARE(test::poz(o, "MenuItem525")->isEnabled(), kopiuj);
        QCOMPARE(test::poz(o, "MenuItem653")->isEnabled(), kopiuj);
        QCOMPARE(test::poz(o, "MenuItem672")->isEnabled(), wszystkie);
        QCOMPARE(test::poz(o, "MenuItem804")->isEnabled(), wszystkie);
        QCOMPARE(test::poz(o, "MenuItem225")->text(), zamknij);
        QCOMPARE(test::poz(o, "MenuItem977")->text(),
                 pliki ? QStringLiteral("Dodaj atrybut \"tylko do odczytu\"")
                       : QStringLiteral("Dodaj/usuń atrybut \"tylko do odczytu\""));
        // The newest trail entry is at index 0, so opening the pop-up must be the last command
        // recorded.
        QCOMPARE(o.slad_polecen[0], QStringLiteral("1:747"));
        m->hide();
    }

    void przelacznik_tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("plik"); // "" untitled, "ro" read-only, "brak" deleted, "rw"
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<int>("ikona");
        QTest::newRow("bez nazwy") << "" << "Dodaj/usuń atrybut \"tylko do odczytu\"" << 140;
        QTest::newRow("tylko do odczytu") << "ro" << "Usuń atrybut \"tylko do odczytu\"" << 205;
        // A file deleted from the disk is treated like a read-only one: it gets the same caption
        // and icon 205. An untitled document shares icon 140 with a writable file but has a
        // neutral caption.
        QTest::newRow("usunięty z dysku") << "brak" << "Usuń atrybut \"tylko do odczytu\"" << 205;
        QTest::newRow("zwykły") << "rw" << "Dodaj atrybut \"tylko do odczytu\"" << 140;
    }
    void przelacznik_tylko_do_odczytu()
    {
        QFETCH(QString, plik);
        QFETCH(QString, podpis);
        QFETCH(int, ikona);
        TForm1 &o = *okno_;
        if (!plik.isEmpty()) {
            // The folder is shared by all rows, so each case gets its own name, such as p_ro.html,
            // and never reopens a file that an earlier row made read-only.
            const QString s = test::otworz_plik(o, katalog_, QStringLiteral("p_%1.html").arg(plik));
            QVERIFY(!s.isEmpty());
            // The file is changed on disk only after it has been opened, so the caption must come
            // from its state when the menu opens and not from a value remembered at opening time.
            if (plik == QLatin1String("ro"))
                QVERIFY(::chmod(QFile::encodeName(s).constData(), 0444) == 0);
            else if (plik == QLatin1String("brak"))
                QVERIFY(QFile::remove(s));
        }
        // Emitting the signal runs the handler that prepares the menu without showing it on
        // screen.
        emit o.podmenu(QStringLiteral("MenuItem1"))->aboutToShow();
        QCOMPARE(test::poz(o, "MenuItem976")->text(), podpis);
        QCOMPARE(test::poz(o, "MenuItem976")->property("ikona").toInt(), ikona);
        // The tab pop-up has its own item for the same switch and must arrive at the same caption
        // and icon as the "Plik" menu.
        QMenu *m = o.popup(QStringLiteral("PM_Karta"));
        emit m->aboutToShow();
        QCOMPARE(test::poz(o, "MenuItem977")->text(), podpis);
        QCOMPARE(test::poz(o, "MenuItem977")->property("ikona").toInt(), ikona);
    }

    void menu_plik_data()
    {
        QTest::addColumn<int>("pliki");
        QTest::addColumn<int>("aktywna");
        QTest::addColumn<bool>("nastepna");   // MenuItem545
        QTest::addColumn<bool>("zamknij");    // MenuItem601
        QTest::addColumn<QString>("podpis");  // of MenuItem601
        QTest::addColumn<bool>("inne");       // MenuItem673
        QTest::addColumn<bool>("wszystkie");  // MenuItem674, MenuItem803
        QTest::addColumn<bool>("operacje");   // the five file items
        QTest::newRow("samotna bez nazwy") << 0 << 0 << false << false << "Zamknij kartę" << false << false << false;
        QTest::newRow("jeden plik") << 1 << 0 << false << true << "Zamknij plik" << false << true << true;
        // This row and the next differ only in the active tab, and the expected states are equal:
        // the number of documents matters, not which one is in front.
        QTest::newRow("pierwszy z dwóch") << 2 << 0 << true << true << "Zamknij kartę" << true << true << true;
        QTest::newRow("drugi z dwóch") << 2 << 1 << true << true << "Zamknij kartę" << true << true << true;
    }
    void menu_plik()
    {
        QFETCH(int, pliki);
        QFETCH(int, aktywna);
        QFETCH(bool, nastepna);
        QFETCH(bool, zamknij);
        QFETCH(QString, podpis);
        QFETCH(bool, inne);
        QFETCH(bool, wszystkie);
        QFETCH(bool, operacje);
        TForm1 &o = *okno_;
        otworz(pliki);
        o.PageControl1->setCurrentIndex(aktywna);
        emit o.podmenu(QStringLiteral("MenuItem1"))->aboutToShow();
        // The whole trail is searched, so the entry may stand at any position; the tab pop-up test
        // is stricter and expects its entry first.
        QVERIFY(std::find(o.slad_polecen.begin(), o.slad_polecen.end(), QStringLiteral("1:285"))
                != o.slad_polecen.end());
        QCOMPARE(test::poz(o, "MenuItem545")->isEnabled(), nastepna);
        QCOMPARE(test::poz(o, "MenuItem601")->isEnabled(), zamknij);
        QCOMPARE(test::poz(o, "MenuItem601")->text(), podpis);
        QCOMPARE(test::poz(o, "MenuItem673")->isEnabled(), inne);
        QCOMPARE(test::poz(o, "MenuItem674")->isEnabled(), wszystkie);
        QCOMPARE(test::poz(o, "MenuItem803")->isEnabled(), wszystkie);
        // These five items act together: they are disabled for the lone untitled document and
        // enabled as soon as a file is open.
        for (const char *n : {"MenuItem757", "MenuItem758", "MenuItem748", "MenuItem749", "MenuItem976"})
            QCOMPARE(test::poz(o, n)->isEnabled(), operacje);
    }

    void podpowiedzi_skladni_wedlug_rodzaju_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<bool>("wlaczone");
        for (const char *r : {"HTML", "HTML 5", "CSS", "PHP"})
            QTest::newRow(r) << QString::fromLatin1(r) << true;
        for (const char *r : {"JS", "SQL", "XML"})
            QTest::newRow(r) << QString::fromLatin1(r) << false;
    }
    void podpowiedzi_skladni_wedlug_rodzaju()
    {
        QFETCH(QString, rodzaj);
        QFETCH(bool, wlaczone);
        TForm1 &o = *okno_;
        // The document kind is set directly on the window without opening a file, so the menu
        // handler has to read it each time the menu is about to open.
        o.rodzaj_dokumentu = rodzaj;
        emit o.podmenu(QStringLiteral("MenuItem1"))->aboutToShow();
        // Both items follow the same rule: enabled for HTML, HTML 5, CSS and PHP, disabled for JS,
        // SQL and XML.
        QCOMPARE(test::poz(o, "MenuItem974")->isEnabled(), wlaczone);
        QCOMPARE(test::poz(o, "MenuItem685")->isEnabled(), wlaczone);
    }
};

MARLUNE_TEST_MAIN(TestPasekKart)
#include "test_pasek_kart.moc"
