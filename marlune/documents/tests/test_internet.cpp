// "Wczytaj z Internetu" against a real HTTP server on 127.0.0.1 started by
// the test: the document's kind from the address, empty bodies, error
// statuses, redirects, time and size limits, the address history, and a
// window that keeps working while the document arrives.
#include "ProgramTestow.h"

#include "WspolneDodatki.h"
#include "Czytnik.h"
#include "PetlaOkna.h"
#include "SerwerTestowy.h"

#include <QTimer>

// Drives the real main window through the menu command that loads a document by address, with the
// user's answers queued in advance and the messages shown recorded for checking. One server
// process and its base address serve the whole run, while the window and its recorders are built
// anew for each data row. A typical test readies the active tab, queues an address, triggers the
// command and then reads tabs, captions, status text and messages. The command returns once
// loading has succeeded or failed, so the checks can follow it directly without waiting.
class TestInternet : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    test::SerwerTestowy serwer_;
    // Holds scheme, host and port without a trailing slash, because the paths joined to it begin
    // with one.
    QString baza_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<test::OdpowiedziDialogow> dialogi_;
    std::unique_ptr<test::OdpowiedziNazw> adresy_;

    // Looked up from the current window on each call, since init() replaces the window and a kept
    // pointer would outlive it.
    TForm37 *dialog() { return dokumenty_dodatki(*okno_).Form37(); }

    void wczytaj(const QString &adres)
    {
        adresy_->teksty.push_back(adres.startsWith(QLatin1Char('/')) ? baza_ + adres : adres);
        test::poz(*okno_, "MenuItem459")->trigger();
    }

    // The active tab holds changes, so a fetched document needs a new tab.
    void zajmij_karte()
    {
        okno_->aktywny_edytor()->setTextAll(QStringLiteral("moje zmiany"));
        // The modified mark is set explicitly, and it is what the tests count on to keep the
        // fetched page out of this tab.
        okno_->aktywny_edytor()->UstawZmodyfikowany();
    }

private slots:
    void initTestCase()
    {
        test::przygotuj_srodowisko(katalog_);
        const int port = serwer_.uruchom(QStringLiteral("serwer_dokumentow.py"));
        // The port is known once the server runs. A failure here makes Qt Test skip the test
        // functions, so none of them runs with an unset base address.
        QVERIFY(port > 0);
        baza_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    void cleanupTestCase()
    {
        serwer_.zatrzymaj();
    }
    void init()
    {
        // The recorders exist before the window, so messages or dialogs raised during its
        // construction already reach them.
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<test::OdpowiedziDialogow>();
        adresy_ = std::make_unique<test::OdpowiedziNazw>();
        okno_ = std::make_unique<TForm1>();
    }
    void cleanup()
    {
        // The window goes first, while the recorders can still answer anything it shows on
        // closing. Leaving this to the destructor would reverse it, as members are destroyed from
        // the last declared to the first and the window is declared before its recorders.
        okno_.reset();
        adresy_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }

    void rodzaj_z_adresu_data()
    {
        QTest::addColumn<QString>("adres");
        // The language stored for the tab and the document kind are separate values: the HTML 4
        // row expects "HTML 4" and "HTML", while the HTML 5 row expects "HTML 5" for both.
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("podswietlacz");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("css") << "/styl.css" << "CSS" << "CSS" << "SynCssSyn1" << "color: red";
        QTest::newRow("js") << "/skrypt.js" << "JavaScript" << "JS" << "SynJScriptSyn1" << "var a";
        QTest::newRow("sql") << "/dane.sql" << "MySQL" << "SQL" << "SynSQLSyn1" << "SELECT";
        QTest::newRow("xml") << "/dane.xml" << "XML" << "XML" << "SynXMLSyn" << "<a/>";
        QTest::newRow("php z DOCTYPE HTML 5") << "/strona.php" << "HTML 5" << "HTML 5" << "SynMultiSynHTML" << "<p>x";
        QTest::newRow("ukośnik bez DOCTYPE") << "/strona/" << "XHTML" << "HTML" << "SynMultiSynHTML" << "<body>";
        // The query string must not hide the .html ending, and the version comes from the DOCTYPE
        // in the body.
        QTest::newRow("zapytanie z DOCTYPE HTML 4") << "/strona.html?x=1" << "HTML 4" << "HTML" << "SynMultiSynHTML"
                                                    << "4.01";
    }
    void rodzaj_z_adresu()
    {
        QFETCH(QString, adres);
        QFETCH(QString, jezyk);
        QFETCH(QString, rodzaj);
        QFETCH(QString, podswietlacz);
        QFETCH(QString, fragment);
        TForm1 &o = *okno_;
        zajmij_karte();
        wczytaj(adres);
        QCOMPARE(komunikaty_->teksty(), QStringList());
        // Tab 0 was occupied by zajmij_karte(), so the page must open a second tab, at index 1,
        // and make it active.
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(o.PageControl1->currentIndex(), 1);
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY2(e->Text().contains(fragment), qPrintable(e->Text()));
        // A fetched page has no file on disk, so it counts as unsaved: the caption carries an
        // asterisk and the stored path stays "Bez nazwy", not the address.
        QVERIFY(e->Modified());
        QCOMPARE(test::podpis(o), QStringLiteral("*Bez nazwy"));
        QCOMPARE(o.sciezki_kart.at(1), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.biezacy_plik, QStringLiteral("Bez nazwy"));
        QVERIFY(!o.tylko_do_odczytu_kart.at(1));
        QCOMPARE(o.kodowanie_kart.at(1), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(o.jezyk_kart.at(1), jezyk);
        QCOMPARE(o.rodzaj_dokumentu, rodzaj);
        QCOMPARE(e->podswietlacz(), podswietlacz);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
        // No recent-files entry for an address.
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[0], QString());
        // The other tab keeps its text.
        QCOMPARE(o.edytor_karty(0)->Text(), QStringLiteral("moje zmiany"));
    }

    void pusta_tresc()
    {
        TForm1 &o = *okno_;
        zajmij_karte();
        wczytaj(QStringLiteral("/pusty.html"));
        // An empty body is a successful load, not an error. It still opens the second tab, but
        // with nothing to save the tab is unmodified and its caption has no asterisk.
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(test::podpis(o), QStringLiteral("Bez nazwy"));
        QVERIFY(!o.aktywny_edytor()->Modified());
        QCOMPARE(o.aktywny_edytor()->Text(), QString());
    }

    void konce_linii_i_kodowanie()
    {
        TForm1 &o = *okno_;
        wczytaj(QStringLiteral("/iso.html"));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QVERIFY(o.aktywny_edytor()->Text().contains(QStringLiteral("<p>żółw</p>")));
        wczytaj(QStringLiteral("/lf.css"));
        // The editor text is expected to have CR LF between lines, whatever line ends the document
        // arrived with.
        QVERIFY(o.aktywny_edytor()->Text().contains(QStringLiteral("a {}\r\nb {}")));
        // Without a declaration the encoding is asked for.
        dialogi_->kodowania = {QStringLiteral("Windows-1250")};
        wczytaj(QStringLiteral("/bez-deklaracji.html"));
        // The counter covers all three loads of this test, so 1 also proves that the first two did
        // not ask for an encoding.
        QCOMPARE(dialogi_->pokazane_kodowania, 1);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: Windows-1250"));
        QCOMPARE(komunikaty_->teksty(), QStringList());
    }

    // Text a screen reader types into the tab the page goes to while its
    // code page is asked for (its editable text passes the dialog) would
    // not stay once the page is read in: the tab takes none, and it is
    // told the editor is read-only meanwhile.
    void edycja_w_wyborze_kodowania_data() { test::karta_wczytania_data(); }
    void edycja_w_wyborze_kodowania()
    {
        QFETCH(bool, nowa_karta);
        TForm1 &o = *okno_;
        if (nowa_karta)
            zajmij_karte();
        test::Czytnik czytnik;
        // Both start at the opposite of the expected result, so the test fails if the encoding
        // dialog never appears and the callback never sets them.
        bool przyjete = true, tylko = false;
        // Declared after the variables its callback captures by reference, so it is destroyed
        // before them. It must stay in scope while wczytaj() runs.
        test::WPetliDialogow w_oknie([&](QDialog *d) {
            if (!qobject_cast<TForm13 *>(d))
                return;
            // The editor is fetched here, inside the callback, because with an occupied tab the
            // page's own tab appears during the load; a pointer taken earlier would name the old
            // one.
            przyjete = czytnik.wstaw(o.aktywny_edytor(), 0, QStringLiteral("czytnik "));
            tylko = czytnik.tylko_do_odczytu(o.aktywny_edytor());
        });
        dialogi_->kodowania = {QStringLiteral("Windows-1250")};
        wczytaj(QStringLiteral("/bez-deklaracji.html"));
        QCOMPARE(dialogi_->pokazane_kodowania, 1);
        QVERIFY(!przyjete);
        QVERIFY(tylko);
        QCOMPARE(o.PageControl1->currentIndex(), nowa_karta ? 1 : 0);
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(!e->Text().contains(QStringLiteral("czytnik")));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: Windows-1250"));
        // The lock must end with the load: the same insertion refused during the dialog is now
        // accepted.
        QVERIFY(!czytnik.tylko_do_odczytu(e));
        QVERIFY(czytnik.wstaw(e, 0, QStringLiteral("czytnik ")));
    }

    void nieudane_pobranie_data()
    {
        QTest::addColumn<QString>("adres");  // "/" paths on the test server
        // A zero in either limit column leaves the dialog's own limit in place.
        QTest::addColumn<int>("limit_ms");
        QTest::addColumn<qint64>("limit_rozmiaru");
        QTest::newRow("404") << "/brak.html" << 0 << qint64(0);
        QTest::newRow("500") << "/blad.html" << 0 << qint64(0);
        QTest::newRow("przekierowanie do file://") << "/do-pliku" << 0 << qint64(0);
        // Together with piec_przekierowan() this fixes the boundary: five redirects are followed,
        // the sixth is refused.
        QTest::newRow("sześć przekierowań") << "/przekieruj/6" << 0 << qint64(0);
        QTest::newRow("za długo") << "/wolno-dlugo" << 1000 << qint64(0);
        QTest::newRow("za duży") << "/duzy.html" << 0 << qint64(1000);
        // The word "https" is a marker that the test turns into a full address, because the port
        // is not fixed in the table.
        QTest::newRow("https do serwera bez TLS") << "https" << 0 << qint64(0);
        QTest::newRow("file://") << "file:///etc/hostname" << 0 << qint64(0);
        QTest::newRow("ftp://") << "ftp://127.0.0.1:1/plik.html" << 0 << qint64(0);
        // The .invalid top-level domain is reserved and never resolves, so the row does not depend
        // on the network it runs in.
        QTest::newRow("nieznany host") << "http://nie-ma-takiego-hosta.invalid/a.html" << 0 << qint64(0);
    }
    void nieudane_pobranie()
    {
        QFETCH(QString, adres);
        QFETCH(int, limit_ms);
        QFETCH(qint64, limit_rozmiaru);
        TForm1 &o = *okno_;
        // The path is one that loads over plain HTTP, so the failure can only come from the TLS
        // handshake. The result no longer starts with "/", so wczytaj() leaves it alone.
        if (adres == QLatin1String("https"))
            adres = QString(baza_).replace(QStringLiteral("http://"), QStringLiteral("https://"))
                    + QStringLiteral("/styl.css");
        if (limit_ms)
            dialog()->limit_calkowity_ms = limit_ms;
        if (limit_rozmiaru)
            dialog()->limit_rozmiaru = limit_rozmiaru;
        zajmij_karte();
        // Shown first so that finding it hidden later proves the load did it. isHidden() reports
        // the widget's own state, which works even if the window itself is not on screen.
        o.ListBox1->show();
        wczytaj(adres);
        // Every cause gives the same single message; comparing the whole list also catches a
        // second one.
        QCOMPARE(komunikaty_->teksty(), QStringList({"Nie można wczytać dokumentu."}));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        // The owner is the main window, unlike the empty address message, which belongs to the
        // address dialog.
        QCOMPARE(komunikaty_->ostatni().wlasciciel, static_cast<QWidget *>(&o));
        // No tab for the error page or anything else.
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("moje zmiany"));
        // The validation results were emptied before the fetch.
        QVERIFY(o.ListBox1->isHidden());
    }

    void piec_przekierowan()
    {
        wczytaj(QStringLiteral("/przekieruj/5"));
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QVERIFY(okno_->aktywny_edytor()->Text().contains(QStringLiteral("color: red")));
    }

    void okno_dziala_podczas_pobierania()
    {
        TForm1 &o = *okno_;
        int tykniecia = 0;
        QTimer zegar;
        zegar.setInterval(50);
        // Ticks are counted only between start() and stop(), so they come from events processed
        // inside wczytaj(). Two seconds at 50 ms would give about 40; the threshold of 10 leaves
        // room for a slow machine, while a blocking transfer would give none.
        connect(&zegar, &QTimer::timeout, this, [&] { ++tykniecia; });
        zegar.start();
        wczytaj(QStringLiteral("/wolno.css"));
        zegar.stop();
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QVERIFY(o.aktywny_edytor()->Text().startsWith(QStringLiteral("@charset")));
        // About two seconds of transfer: the event loop ran all along.
        QVERIFY2(tykniecia >= 10, qPrintable(QString::number(tykniecia)));
        QCOMPARE(o.rodzaj_dokumentu, QStringLiteral("CSS"));
    }

    void historia_adresow()
    {
        TForm1 &o = *okno_;
        const QString a = baza_ + QStringLiteral("/styl.css");
        const QString b = baza_ + QStringLiteral("/skrypt.js");
        wczytaj(a);
        wczytaj(a);
        wczytaj(b);
        // Differs from the first address in letter case alone and must get its own entry. Four
        // loads therefore leave three entries, newest first: STYL.css, skrypt.js, styl.css.
        // Whether this address loads is not checked here.
        QString wielkie = a;
        wielkie.replace(QStringLiteral("styl.css"), QStringLiteral("STYL.css"));
        wczytaj(wielkie);
        QComboBox *c = dialog()->ComboBox1;
        QCOMPARE(c->count(), 3);
        QCOMPARE(c->itemText(0), wielkie);
        QCOMPARE(c->itemText(1), b);
        QCOMPARE(c->itemText(2), a);
        // Every showing starts from "http://".
        adresy_->teksty.clear();
        // With no queued answer the dialog closes unanswered, so the field still shows what
        // opening put there and not the last address.
        test::poz(o, "MenuItem459")->trigger();
        QCOMPARE(c->currentText(), QStringLiteral("http://"));
    }

    void pusty_adres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::newRow("pusty") << "";
        // The bare scheme counts as no address in either letter case.
        QTest::newRow("samo HTTP://") << "HTTP://";
        QTest::newRow("samo http://") << "http://";
    }
    void pusty_adres()
    {
        QFETCH(QString, adres);
        TForm1 &o = *okno_;
        bool otwarty_po = false;
        // The queued answers cannot look at the dialog between two clicks, so this test installs
        // its own handler and keeps the previous one.
        const platform::ObslugaDialogu poprzednia = platform::ustaw_obsluge_dialogow([&](QDialog *d) {
            auto *f = qobject_cast<TForm37 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            // Shown explicitly so that isVisible() after the click tells whether the dialog stayed
            // open.
            f->show();
            f->ComboBox1->setEditText(adres);
            f->Button1->click();
            otwarty_po = f->isVisible();
            // Confirming an empty address leaves the dialog open, so it has to be closed by its
            // other button.
            f->Button2->click();
            return f->result();
        });
        test::poz(o, "MenuItem459")->trigger();
        // Restored before the checks: a failing QVERIFY returns at once and would leave a handler
        // installed that refers to dead local variables.
        platform::ustaw_obsluge_dialogow(poprzednia);
        QVERIFY(otwarty_po);
        QCOMPARE(komunikaty_->teksty(), QStringList({"Nie podano adresu."}));
        QCOMPARE(komunikaty_->ostatni().wlasciciel, static_cast<QWidget *>(dialog()));
        // A refused address must neither enter the history nor count as confirmed.
        QCOMPARE(dialog()->ComboBox1->count(), 0);
        QVERIFY(!dialog()->adres_url_zatwierdzony);
        QCOMPARE(liczba_dokumentow(o), 1);
    }

    void anulowanie_niczego_nie_zmienia()
    {
        TForm1 &o = *okno_;
        zajmij_karte();
        o.ListBox1->addItem(QStringLiteral("Error: coś"));
        o.ListBox1->show();
        // Gives the encoding panel a known text, so that any rewriting of it by a cancelled load
        // would show.
        o.StatusBar1->ustaw_tekst(6, QStringLiteral(" Kodowanie: ISO-8859-2"));
        test::poz(o, "MenuItem459")->trigger(); // the queue is empty: "Zamknij"
        // Proves that the dialog did open, so the unchanged state below is the result of
        // cancelling.
        QCOMPARE(adresy_->pokazane, 1);
        QCOMPARE(liczba_dokumentow(o), 1);
        QVERIFY(!o.ListBox1->isHidden());
        // One item was added above, so the expected 2 includes one the list already held.
        QCOMPARE(o.ListBox1->count(), 2);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("moje zmiany"));
        QCOMPARE(komunikaty_->teksty(), QStringList());
    }

    void piecdziesiat_kart_data()
    {
        QTest::addColumn<bool>("nietknieta");
        QTest::newRow("nietknięta karta bez nazwy") << true;
        QTest::newRow("bez wolnej karty") << false;
    }
    void piecdziesiat_kart()
    {
        QFETCH(bool, nietknieta);
        TForm1 &o = *okno_;
        // The window starts with one tab, so 49 more bring it to the limit of 50, with the last
        // one, index 49, active.
        for (int k = 1; k < 50; ++k)
            QVERIFY(otworz_nowa_karte(o));
        if (!nietknieta)
            zajmij_karte();
        wczytaj(QStringLiteral("/styl.css"));
        QCOMPARE(liczba_dokumentow(o), 50);
        if (nietknieta) {
            QCOMPARE(komunikaty_->teksty(), QStringList());
            QCOMPARE(o.PageControl1->currentIndex(), 49);
            QVERIFY(o.aktywny_edytor()->Text().contains(QStringLiteral("color: red")));
            QCOMPARE(test::podpis(o), QStringLiteral("*Bez nazwy"));
        } else {
            // At the limit with no reusable tab the command refuses before asking for an address,
            // so the queued one stays unused.
            QCOMPARE(adresy_->pokazane, 0);
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY(komunikaty_->teksty().at(0).startsWith(QStringLiteral("Nie można otworzyć więcej niż 50 kart.")));
            QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("moje zmiany"));
        }
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the definition, or
// the program does not link.
MARLUNE_TEST_MAIN(TestInternet)
#include "test_internet.moc"
