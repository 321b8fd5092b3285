// Closing tabs: the close core with every answer, the last document, the
// designed page, and closing other, all and saved tabs.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "documents/Wewnetrzne.h"

#include <QAction>
#include <QTabBar>

using marlune::WynikOtwarcia;

// Drives tab closing in a window made anew for each test and checks what is left on screen and on
// disk. Files are written to disk and opened through otworz, typed changes mark documents as
// modified, and the close runs either directly or through a menu handler called by its name.
// Answers to message boxes and file dialogs are queued before the close, because the close asks
// for them while it runs. Afterwards the tests compare the paths of the remaining documents, the
// messages shown and the files' bytes, and many finish with sprawdz_sloty, which checks that the
// per-tab lists still match the pages.
class TestZamykanie : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    // A saved file in a tab of its own (or the untouched first tab).
    QString otworz(const QString &nazwa, const QByteArray &tresc = "charset=utf-8\r\n")
    {
        const QString p = sciezka(nazwa);
        // A failed write and a failed open both give an empty path, so the trouble shows up where
        // a caller compares that path with the window's state.
        if (!test::zapisz(p, tresc))
            return {};
        return otworz_plik_w_karcie(*okno_, p) == WynikOtwarcia::Otwarty ? p : QString();
    }

    // An untitled HTML 5 document, made as the New command makes it.
    void nowy()
    {
        okno_->uruchom(QStringLiteral("MenuItem563Click"));
    }

    // Reads only as many entries as there are documents, so a parked designed page behind them is
    // left out of the comparison.
    QStringList sciezki()
    {
        QStringList s;
        for (int i = 0; i < liczba_dokumentow(*okno_); ++i)
            s << okno_->sciezki_kart.at(i);
        return s;
    }

    // The tabs' state and their pages stay in step: each page's editor
    // shows the path its state names (the tests write the path as the first
    // line), and nothing behind the documents holds any (the parked designed
    // page keeps none; past the pages there is no state at all).
    void sprawdz_sloty()
    {
        TForm1 &o = *okno_;
        const int n = liczba_dokumentow(o);
        for (int i = 0; i < n; ++i) {
            const QString &p = o.sciezki_kart.at(i);
            // An untitled document has no file name to look for in its text, so only its caption
            // is checked, below.
            if (p != QLatin1String("Bez nazwy"))
                QVERIFY2(o.edytor_karty(i)->Text().contains(QFileInfo(p).fileName()), qPrintable(p));
            // A modified tab shows its name with an asterisk, as in "*z1.html"; it is removed so
            // that modified and saved tabs compare alike.
            QCOMPARE(o.PageControl1->tabText(i).remove(QLatin1Char('*')),
                     p == QLatin1String("Bez nazwy") ? p : QFileInfo(p).fileName());
        }
        for (int i = n; i <= marlune::MAKS_KART; ++i) {
            // An index with no page behind it must throw; the loop then moves on, since the reads
            // below would throw as well. With two documents and a parked page, index 2 is checked
            // for empty values and index 3 onwards for the exception.
            if (i >= o.PageControl1->count()) {
                QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.sciezki_kart.at(i));
                continue;
            }
            QCOMPARE(o.sciezki_kart.at(i), QString());
            QCOMPARE(o.jezyk_kart.at(i), QString());
            QCOMPARE(o.kodowanie_kart.at(i), QString());
            QVERIFY(!o.tylko_do_odczytu_kart.at(i));
        }
    }

private slots:
    void initTestCase() { przygotuj(); }
    // Qt Test calls init and cleanup around each data row too, so tabs and flags set by one row do
    // not reach the next.
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void odpowiedzi_data()
    {
        QTest::addColumn<bool>("bez_nazwy");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("zapis_w_oknie");   // untitled: a name is chosen
        QTest::addColumn<bool>("zamknieta");
        // True only where the question itself is answered with Cancel; giving up the file dialog
        // afterwards keeps the tab but leaves this false.
        QTest::addColumn<bool>("anulowane");
        QTest::newRow("plik, tak") << false << int(platform::IDYES) << false << true << false;
        QTest::newRow("plik, nie") << false << int(platform::IDNO) << false << true << false;
        QTest::newRow("plik, anuluj") << false << int(platform::IDCANCEL) << false << false << true;
        QTest::newRow("bez nazwy, tak i nazwa") << true << int(platform::IDYES) << true << true << false;
        // Yes with no name chosen: the document is not saved, so the tab must stay, yet the close
        // does not count as cancelled. zamknij_wszystkie relies on the same difference: Cancel
        // stops the whole run, while a given-up save only skips one tab.
        QTest::newRow("bez nazwy, tak i rezygnacja") << true << int(platform::IDYES) << false << false << false;
        QTest::newRow("bez nazwy, nie") << true << int(platform::IDNO) << false << true << false;
        QTest::newRow("bez nazwy, anuluj") << true << int(platform::IDCANCEL) << false << false << true;
    }

    // Opens an unmodified file first, so that a second tab can close and leave a neighbour to
    // become current, then closes the modified second one with the row's answer.
    void odpowiedzi()
    {
        QFETCH(bool, bez_nazwy);
        QFETCH(int, odpowiedz);
        QFETCH(bool, zapis_w_oknie);
        QFETCH(bool, zamknieta);
        QFETCH(bool, anulowane);
        TForm1 &o = *okno_;
        const QString pierwszy = otworz(QStringLiteral("pierwszy.html"), "pierwszy.html charset=utf-8\r\n");
        QString p;
        if (bez_nazwy) {
            nowy();
            wpisz(QStringLiteral("nowy tekst"));
        } else {
            // The name is part of the text because sprawdz_sloty looks for it there.
            p = otworz(QStringLiteral("drugi.html"), "drugi.html charset=utf-8\r\n");
            wpisz(QStringLiteral("zmiana "));
        }
        QCOMPARE(liczba_dokumentow(o), 2);
        komunikaty_->odpowiadaj({odpowiedz});
        const QString nowa_nazwa = sciezka(QStringLiteral("nowy.html"));
        // Only the row that chooses a name queues one; in the row that gives up, the dialog has
        // nothing queued to return.
        if (zapis_w_oknie)
            pliki_->wybierz({nowa_nazwa}, 1);
        zamknij_aktywna_karte(o);
        // One message exactly: a save that succeeds, or is given up in the dialog, adds no second
        // one.
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNOCANCEL | platform::MB_ICONWARNING));
        QCOMPARE(komunikaty_->ostatni().tekst,
                 bez_nazwy ? QStringLiteral("Plik został zmieniony.\r\nCzy chcesz go zapisać?")
                           : QStringLiteral("Plik '") + p + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?"));
        QCOMPARE(liczba_dokumentow(o), zamknieta ? 1 : 2);
        QCOMPARE(o.dokumenty->zamykanie_anulowane, anulowane);
        if (zamknieta) {
            QCOMPARE(o.biezacy_plik, pierwszy);
            QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + pierwszy);
        } else {
            // The kept document must still count as modified, or the next close would drop the
            // text without asking.
            QVERIFY(o.aktywny_edytor()->Modified());
        }
        // Only Yes may touch the file. The typed text lands at the start, so "drugi.html ..."
        // becomes "zmiana drugi.html ..."; after No and Cancel the old bytes remain.
        if (!bez_nazwy)
            QCOMPARE(test::czytaj(p), odpowiedz == platform::IDYES ? QByteArray("zmiana drugi.html charset=utf-8\r\n")
                                                                   : QByteArray("drugi.html charset=utf-8\r\n"));
        QCOMPARE(QFileInfo::exists(nowa_nazwa), zapis_w_oknie);
        // The row after the one that saves expects this name not to exist, so the file must not be
        // left behind.
        QFile::remove(nowa_nazwa);
        sprawdz_sloty();
    }

    void bez_zmian_bez_pytania()
    {
        TForm1 &o = *okno_;
        otworz(QStringLiteral("a.html"), "a.html\r\n");
        otworz(QStringLiteral("b.html"), "b.html\r\n");
        zamknij_aktywna_karte(o);
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(liczba_dokumentow(o), 1);
    }

    // Closing the only document does not remove its tab but turns it back into an empty untitled
    // HTML 5 one. The file is a stylesheet declared as ISO-8859-2, with a bookmark set, so that a
    // language, code page, highlighter or bookmark left over from it would differ from the
    // expected values.
    void ostatni_dokument()
    {
        TForm1 &o = *okno_;
        const QString p = otworz(QStringLiteral("jedyny.css"), "@charset \"ISO-8859-2\";\r\np {}\r\n");
        o.aktywny_edytor()->SetBookMark(2, 2);
        QVERIFY(o.PageControl1->isTabVisible(0));
        // Brings the menu item up to date with the current tabs; its text and enabled state are
        // read only after this call.
        ustaw_menu_zamykania_karty(o);
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem225"))->text(), QStringLiteral("Zamknij plik"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(liczba_dokumentow(o), 1);
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(e->Text().isEmpty());
        QVERIFY(!e->Modified());
        QVERIFY(!e->GetBookMark(2, nullptr));
        QCOMPARE(test::podpis(o), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("HTML 5"));
        QCOMPARE(o.kodowanie_kart.at(0), QStringLiteral(" Kodowanie: UTF-8"));
        QVERIFY(!o.tylko_do_odczytu_kart.at(0));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: HTML 5"));
        QCOMPARE(o.rodzaj_dokumentu, QStringLiteral("HTML 5"));
        QCOMPARE(e->podswietlacz(), QStringLiteral("SynMultiSynHTML"));
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
        QVERIFY(o.ListBox1->isHidden());
        QCOMPARE(o.ListBox1->count(), 0);
        QCOMPARE(o.PageControl1->tabBar()->tabData(0).toInt(), 153);
        // The reset concerns the editor alone: the closed file keeps its bytes.
        QCOMPARE(test::czytaj(p), QByteArray("@charset \"ISO-8859-2\";\r\np {}\r\n"));
        // The lone untitled tab cannot be closed.
        ustaw_menu_zamykania_karty(o);
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem225"))->isEnabled());
        // Calling the handler by name goes past the disabled menu item, so the close itself must
        // leave the lone tab in place.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        QCOMPARE(liczba_dokumentow(o), 1);
    }

    void zakladka_projektowa_i_srodkowa()
    {
        TForm1 &o = *okno_;
        QStringList p;
        for (const char *n : {"k0.html", "k1.html", "k2.html", "k3.html"}) {
            // The file opened next takes over this untouched untitled tab, so four rounds give
            // four documents, as the check after the loop confirms.
            if (!p.isEmpty())
                nowy();
            p << otworz(QString::fromLatin1(n), QByteArray(n) + "\r\n");
        }
        QCOMPARE(sciezki(), p);
        // A tab in the middle: the slots behind it move down.
        o.PageControl1->setCurrentIndex(1);
        zamknij_aktywna_karte(o);
        QCOMPARE(sciezki(), (QStringList{p[0], p[2], p[3]}));
        sprawdz_sloty();
        // The designed page: hidden, parked last, its neighbour active.
        o.PageControl1->setCurrentIndex(0);
        // The designed page must still be first here, otherwise the close below would test an
        // ordinary page.
        QCOMPARE(o.PageControl1->currentWidget(), o.TabSheet1);
        zamknij_aktywna_karte(o);
        QCOMPARE(sciezki(), (QStringList{p[2], p[3]}));
        // Two documents and the parked page: three pages, with the parked one at index 2, behind
        // the documents.
        QCOMPARE(o.PageControl1->count(), 3);
        QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), 2);
        QVERIFY(!o.PageControl1->isTabVisible(2));
        QCOMPARE(o.biezacy_plik, p[2]);
        QCOMPARE(test::aktywna(o), 0);
        // The parked page keeps no text of the closed document.
        QVERIFY(o.SynEdit1->bajty_utf8().isEmpty());
        sprawdz_sloty();
        // Later closes work around the parked page.
        o.PageControl1->setCurrentIndex(1);
        zamknij_aktywna_karte(o);
        QCOMPARE(sciezki(), QStringList{p[2]});
        QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), 1);
        QCOMPARE(o.biezacy_plik, p[2]);
        sprawdz_sloty();
        // One document is left although the parked page still sits behind it, so the caption must
        // follow the number of documents, not of pages.
        ustaw_menu_zamykania_karty(o);
        QCOMPARE(o.pozycja(QStringLiteral("MenuItem225"))->text(), QStringLiteral("Zamknij plik"));
    }

    void zamknij_inne()
    {
        TForm1 &o = *okno_;
        QStringList p;
        for (const char *n : {"i0.html", "i1.html", "i2.html", "i3.html"}) {
            if (!p.isEmpty())
                nowy();
            p << otworz(QString::fromLatin1(n), QByteArray(n) + "\r\n");
        }
        // The first tab asks and its save is given up: it stays and is not
        // asked about again.
        o.PageControl1->setCurrentIndex(0);
        wpisz(QStringLiteral("zmiana "));
        // The new text still holds "i0.html", which sprawdz_sloty needs for the tab that stays.
        o.aktywny_edytor()->ustaw_bajty_utf8("i0.html zmiana\r\n");
        o.aktywny_edytor()->UstawZmodyfikowany();
        // With the file read-only, the save that follows the Yes answer fails, and this is what
        // keeps the tab open.
        QVERIFY(QFile::setPermissions(p[0], QFileDevice::ReadOwner));
        // A default rather than a single queued answer, since two messages appear: the question
        // and the refusal.
        komunikaty_->ustaw_domyslna(platform::IDYES);
        o.PageControl1->setCurrentIndex(2);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem245Click")));
        // The tab the command was run from is now first and the unsaved one follows it; i1 and i3
        // closed with no question.
        QCOMPARE(sciezki(), (QStringList{p[2], p[0]}));
        QCOMPARE(test::aktywna(o), 0);
        QCOMPARE(komunikaty_->teksty().size(), 2); // the question and the read-only refusal
        sprawdz_sloty();
        // Write permission is given back so that the file can be rewritten later or, on Windows,
        // deleted.
        QFile::setPermissions(p[0], QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // An answer of 0 stands for a run without a modified document. The expected counts come from
    // one modified untitled tab and five files: Cancel at the first question keeps all 6, while a
    // given-up save keeps just the untitled one and the five unmodified files close.
    void zamknij_wszystkie_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<int>("zostaje");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("bez pytań") << 0 << 1 << "";
        QTest::newRow("anuluj zatrzymuje") << int(platform::IDCANCEL) << 6 << "bez nazwy";
        QTest::newRow("rezygnacja z zapisu pomija kartę") << int(platform::IDYES) << 1 << "bez nazwy";
    }

    void zamknij_wszystkie()
    {
        QFETCH(int, odpowiedz);
        QFETCH(int, zostaje);
        QFETCH(QString, tekst);
        TForm1 &o = *okno_;
        if (odpowiedz) {
            // A modified untitled document in the first tab, asked first.
            wpisz(QStringLiteral("bez nazwy"));
            komunikaty_->ustaw_domyslna(odpowiedz);
        }
        for (int i = 0; i < 5; ++i) {
            if (i && !odpowiedz)
                nowy();
            otworz(QStringLiteral("w%1.html").arg(i), QStringLiteral("w%1.html\r\n").arg(i).toUtf8());
        }
        sprawdz_sloty();
        o.PageControl1->setCurrentIndex(0);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem672Click")));
        QCOMPARE(liczba_dokumentow(o), zostaje);
        QCOMPARE(komunikaty_->teksty().size(), odpowiedz ? 1 : 0);
        // The file dialog appears once, only after Yes; no name is queued, so the save is given up
        // and the tab is not asked about again.
        QCOMPARE(pliki_->zapytania.size(), size_t(odpowiedz == platform::IDYES ? 1 : 0));
        sprawdz_sloty();
        // Tells apart the two ways of ending with one document: an empty text after a full close,
        // or the typed text where the save was given up.
        QCOMPARE(o.edytor_karty(0)->Text(), tekst);
        if (zostaje == 1) {
            QCOMPARE(o.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
            QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("HTML 5"));
        }
    }

    // Closes the unmodified documents and keeps the modified ones without asking, whether they
    // have a file or are untitled: z0 goes, z1 and the untitled one stay.
    void zamknij_zapisane()
    {
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("z0.html"), "z0.html\r\n");
        nowy();
        const QString b = otworz(QStringLiteral("z1.html"), "z1.html\r\n");
        wpisz(QStringLiteral("zmiana "));
        // Refreshes the window's state after typing; the caption "*z1.html" is checked below,
        // before the command runs.
        marlune::dokumenty::odswiez_stan(o);
        nowy();
        wpisz(QStringLiteral("bez nazwy"));
        marlune::dokumenty::odswiez_stan(o);
        QCOMPARE(test::podpis(o, 1), QStringLiteral("*z1.html"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem803Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(sciezki(), (QStringList{b, QStringLiteral("Bez nazwy")}));
        QCOMPARE(test::aktywna(o), 0);
        sprawdz_sloty();
        Q_UNUSED(a);
    }

    void usuniety_plik_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("tak") << int(platform::IDYES);
        QTest::newRow("nie") << int(platform::IDNO);
    }

    // Closes a modified tab whose file has vanished from disk. The question then offers only Yes
    // and No, and the tab closes after either answer.
    void usuniety_plik()
    {
        QFETCH(int, odpowiedz);
        TForm1 &o = *okno_;
        otworz(QStringLiteral("u0.html"), "u0.html\r\n");
        nowy();
        const QString p = otworz(QStringLiteral("usuniety.html"), "usuniety.html\r\n");
        wpisz(QStringLiteral("kopia "));
        QVERIFY(QFile::remove(p));
        // Set before the close to select the question about a deleted file; the close must clear
        // it again, as checked below, or the next ordinary close would ask the wrong question.
        o.dokumenty->zamykanie_po_usunieciu_pliku = true;
        komunikaty_->odpowiadaj({odpowiedz});
        const QString kopia = sciezka(QStringLiteral("kopia.html"));
        // Queued for both rows, but after No the dialog must not be used: the copy then does not
        // exist, and reading it gives the "<brak pliku>" text.
        pliki_->wybierz({kopia}, 1);
        zamknij_aktywna_karte(o);
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Plik '") + p
                             + QStringLiteral("' został usunięty, lecz w edytorze otwarta jest jego kopia z "
                                              "wprowadzonymi zmianami.\r\nCzy chcesz zapisać znalezioną kopię "
                                              "pliku, np. pod inną nazwą?")});
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        QVERIFY(!o.dokumenty->zamykanie_po_usunieciu_pliku);
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(test::czytaj(kopia), odpowiedz == platform::IDYES ? QByteArray("kopia usuniety.html\r\n")
                                                                  : QByteArray("<brak pliku>"));
        // Removed so that a copy saved after Yes is not found by the row that answers No.
        QFile::remove(kopia);
    }

    void zakoncz_program()
    {
        TForm1 &o = *okno_;
        struct Filtr : QObject {
            bool zamkniecie = false;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Close)
                    zamkniecie = true;
                // Returning false lets the event go on to the window; the filter only takes note
                // of it.
                return false;
            }
        } filtr;
        o.show();
        o.installEventFilter(&filtr);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem361Click")));
        // Read right after the handler returns, so the close event has to arrive during the call,
        // not be posted for later.
        QVERIFY(filtr.zamkniecie);
        o.removeEventFilter(&filtr);
    }
};

MARLUNE_TEST_MAIN(TestZamykanie)
#include "test_zamykanie.moc"
