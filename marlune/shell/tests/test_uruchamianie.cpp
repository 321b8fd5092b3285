// What the main window does once it is on the screen: the deferred
// start-up tick (command-line file, file browser, dialogs, session timer),
// the stored position and size, the Insert key's switch, and the one
// instance of every dialog.
#include "ProgramTestow.h"

#include "Srodowisko.h"
#include "documents/Dokumenty.h"
#include "sessions/MagazynSesji.h"
#include "shell/Aktualizacja.h"
#include "shell/JednaKopia.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <komunikat.h>
#include <algorithm>
#include <dialogi.h>
#include <memory>

using namespace marlune;
using marlune::sesje::ZapisSesji;
using marlune::sesje::zapisz_sesje;

namespace {

// QVERIFY inside a helper returns only from the helper, so a failed write marks the test as failed
// while the calling test carries on. A test that stores under a new name must also add that name
// to the list removed in init(), or the value stays for the rows that follow.
void zapisz_tresc(const char *nazwa, const QString &wartosc)
{
    QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QString::fromUtf8(nazwa), wartosc));
}

// A dialog of another subsystem as it registers itself.
QDialog *dialog_z_lista(TForm1 &okno, const char *nazwa, const QStringList &pozycje)
{
    // The window is the parent and so owns the dialog, which is deleted along with it. The object
    // names matter as much as the type, because the start-up test finds the list again by
    // "ListBox1".
    auto *d = new QDialog(&okno);
    d->setObjectName(QString::fromLatin1(nazwa));
    auto *l = new QListWidget(d);
    l->setObjectName(QStringLiteral("ListBox1"));
    l->addItems(pozycje);
    return d;
}

// Works out where a window of its present size sits when centred in the usable area of its screen.
// The area's own origin is added, so a task bar on the left or top shifts the result. With an area
// of 1920 x 1080 at (0, 0) and a 600 x 400 window it gives (660, 340).
QPoint srodek_ekranu(const QWidget &okno)
{
    const QRect obszar = okno.screen()->availableGeometry();
    return QPoint(obszar.x() + (obszar.width() - okno.width()) / 2,
                  obszar.y() + (obszar.height() - okno.height()) / 2);
}

} // namespace

// Qt Test runs each private slot once per row of its _data partner, with init() before and
// cleanup() after every row. A typical test changes settings or stored values on the fresh window,
// calls start() to drive the deferred tick, then reads the window's public fields and the recorded
// messages. Because Q_OBJECT sits in a .cpp file, the generated .moc has to be included at the
// end.
class TestUruchamiania : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;
    std::unique_ptr<TForm1> okno;
    // One temporary folder serves the whole test object, unlike the window, which is new for each
    // row. Files from earlier rows are still there, so a test that needs a name to be absent has
    // to remove it first.
    QTemporaryDir pliki;
    platform::ObslugaDialogu poprzednia_obsluga;

    // Counts the exact matches of one identifier in the command trace. Tests that want only their
    // own entries first overwrite the whole trace with "0:0", since showing the window already
    // leaves entries in it.
    int wpisy_sladu(const QString &id) const
    {
        return int(std::count(okno->slad_polecen.begin(), okno->slad_polecen.end(), id));
    }

    // Looked up afresh from the current window on every call. A stored reference would not survive
    // nowe_okno(), which replaces the window for each row.
    Uruchamianie &u() { return uruchamianie(*okno); }

    // A window as the program entry leaves it, with nothing that would go
    // to the network or reopen a session unless a test asks for it.
    void nowe_okno()
    {
        okno = std::make_unique<TForm1>();
        okno->ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("0");
        okno->ustawienia.maksymalizuj_okno = QStringLiteral("0");
        // Drops whatever was recorded while the window was being built, so the counts of messages
        // in the tests cover only what the test itself causes.
        komunikaty->wyczysc();
    }

    void wiersz_polecen(const QString &sciezka)
    {
        // Entry 0 is the program name, as in a real argument list, and the path follows at 1. An
        // empty path leaves the flag false, which lets rows without a file go through the same
        // helper.
        okno->powloka->argumenty = {QStringLiteral("marlune"), sciezka};
        okno->plik_z_wiersza_polecen = !sciezka.isEmpty();
    }

    // Runs the deferred start-up without waiting for the timer. The window has to be on the screen
    // first, since a tick on a hidden window does nothing but leave Timer1 running. Settings,
    // stored values and the command line must be in place before this call.
    void start()
    {
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        u().Timer1Timer();
        QVERIFY(!okno->Timer1->isActive());
    }

    QString plik(const QString &nazwa, const QByteArray &tresc)
    {
        // WriteOnly truncates a file of the same name left by an earlier row. The destructor
        // closes the file on return, so its bytes are written out before the caller uses the path.
        // An empty string means the file could not be opened.
        QFile f(pliki.filePath(nazwa));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(tresc);
        return f.fileName();
    }

private slots:
    void init()
    {
        // The encoding question of a file without a declaration: closed,
        // which leaves UTF-8.
        poprzednia_obsluga = platform::ustaw_obsluge_dialogow([](QDialog *) { return int(QDialog::Rejected); });
        // The recorder has to exist before nowe_okno() runs, because that function clears it.
        komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        // Removes the stored values these tests write, so that each row starts as a first run
        // would. It comes before the window is made, so that no value of an earlier row can reach
        // it.
        for (const char *n : {"Window left", "Window top", "Window height", "Window width",
                              "Katalog panelu Pliki", "Root panelu Pliki",
                              "Filtr plików w panelu Pliki"})
            usun_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(n));
        nowe_okno();
    }
    void cleanup()
    {
        // The window goes first, while the message recorder and the dialog handler are still in
        // place to catch anything raised during its destruction. The handler found by init() is
        // put back last.
        okno.reset();
        komunikaty.reset();
        platform::ustaw_obsluge_dialogow(poprzednia_obsluga);
    }

    // --- the dialogs -----------------------------------------------------

    void okna_przy_pierwszym_uzyciu()
    {
        // Each factory adds its own number when it runs, so this list shows both which dialogs
        // were made and in what order.
        QList<int> kolejnosc;
        auto zglos = [&](int n, TworzenieOkna kiedy) {
            u().zglos_okno(
                n,
                [&, n] {
                    kolejnosc << n;
                    auto *d = new QDialog(okno.get());
                    d->setObjectName(QStringLiteral("Form%1").arg(n));
                    return d;
                },
                kiedy);
        };
        // The numbers are registered out of order on purpose: 60 before 3 here, and 52, 40, 22
        // below. Only then does the expected order 22, 40 show that creation goes by number and
        // not by registration.
        for (int n : {60, 3})
            zglos(n, TworzenieOkna::PrzyPierwszymUzyciu);
        for (int n : {52, 40, 22})
            zglos(n, TworzenieOkna::PrzyStarcie);
        // The start makes only what must exist early, in number order, and
        // the colour picker after the scaling.
        u().utworz_okna();
        // 52 was registered for the start as well, yet it is left out here and made only by the
        // separate call that follows.
        QCOMPARE(kolejnosc, (QList<int>{22, 40}));
        u().utworz_okno_52();
        QCOMPARE(kolejnosc, (QList<int>{22, 40, 52}));
        RejestrOkien &r = rejestr_okien(*okno);
        QVERIFY(!r.istniejacy(3));
        QVERIFY(r.zgloszony(3));
        // Made on first use, once for the whole run.
        QWidget *f3 = u().formularz(3);
        QCOMPARE(f3->objectName(), QStringLiteral("Form3"));
        QCOMPARE(r.formularz(3), f3);
        // A second pass makes nothing again: 22, 40 and 52 keep their single entries, and the one
        // new entry, 3, comes from the formularz(3) call above.
        u().utworz_okna();
        QCOMPARE(kolejnosc, (QList<int>{22, 40, 52, 3}));
        // This test registers neither 2 nor 7, and both are still found. 1 gives null, while 61
        // throws; 60, used above and below, is a valid number.
        QCOMPARE(u().formularz(2)->objectName(), QStringLiteral("Form2"));
        QCOMPARE(u().formularz(7)->objectName(), QStringLiteral("Form7"));
        QVERIFY(!u().formularz(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, u().formularz(61));
        // A step for a dialog runs when it is made, or at once when it is.
        QStringList kroki;
        // 60 is registered but not made, so its step waits. 3 already exists, so its step runs
        // within the call. 11 is not made in this test, so its step leaves no entry, and the list
        // holds Form3 alone.
        r.po_utworzeniu(60, [&](QWidget *w) { kroki << w->objectName(); });
        r.po_utworzeniu(3, [&](QWidget *w) { kroki << w->objectName(); });
        r.po_utworzeniu(11, [&](QWidget *w) { kroki << w->objectName(); });
        QCOMPARE(kroki, QStringList{QStringLiteral("Form3")});
        // Asking for 60 makes the dialog and runs the waiting step. The second request returns the
        // existing dialog without repeating the step, so the count stays at 2.
        r.formularz(60);
        QCOMPARE(kroki, (QStringList{QStringLiteral("Form3"), QStringLiteral("Form60")}));
        r.formularz(60);
        QCOMPARE(kroki.size(), 2);
    }

    // --- size and position ----------------------------------------------

    void rozmiar_okna_data()
    {
        QTest::addColumn<QString>("wysokosc");
        QTest::addColumn<QString>("szerokosc");
        QTest::addColumn<QSize>("rozmiar");
        QTest::addColumn<bool>("maksymalne");
        // The stored texts come as height, then width, while QSize takes width first: "700" and
        // "1000" become QSize(1000, 700). 874 x 633 is the size the test sets beforehand, so
        // either number in a result means that side was left alone.
        QTest::newRow("first run, nothing stored") << QString() << QString() << QSize(874, 633) << false;
        QTest::newRow("numbers") << "700" << "1000" << QSize(1000, 700) << false;
        QTest::newRow("both max") << "max" << "max" << QSize(874, 633) << true;
        // The height is handled first, and anything wrong with it stops the rest: "max" beside
        // 1000 changes nothing, not even the width. In the next row the height 700 is already
        // applied when the width turns out to be unusable, which gives 874 x 700.
        QTest::newRow("max and a number") << "max" << "1000" << QSize(874, 633) << false;
        QTest::newRow("a number and max: the height stays set") << "700" << "max" << QSize(874, 700) << false;
        QTest::newRow("valid height, width no number") << "500" << "abc" << QSize(874, 500) << false;
        QTest::newRow("height no number") << "abc" << "1000" << QSize(874, 633) << false;
    }
    void rozmiar_okna()
    {
        QFETCH(QString, wysokosc);
        QFETCH(QString, szerokosc);
        QFETCH(QSize, rozmiar);
        QFETCH(bool, maksymalne);
        // An empty column means the value is not stored at all, which is a different case from
        // storing text that is no number.
        if (!wysokosc.isEmpty())
            zapisz_tresc("Window height", wysokosc);
        if (!szerokosc.isEmpty())
            zapisz_tresc("Window width", szerokosc);
        okno->resize(874, 633);
        // Called directly on a window that has not been shown, so the size compared below is the
        // one this function set and not one adjusted by the window system.
        przywroc_rozmiar_okna(*okno);
        QCOMPARE(bool(okno->windowState() & Qt::WindowMaximized), maksymalne);
        QCOMPARE(okno->size(), rozmiar);
    }

    void pozycja_okna_data()
    {
        QTest::addColumn<QString>("lewo");
        QTest::addColumn<QString>("gora");
        QTest::addColumn<bool>("lewo_zapisane");
        QTest::addColumn<bool>("gora_zapisana");
        QTest::newRow("nothing stored: centred") << QString() << QString() << false << false;
        QTest::newRow("both numbers") << "100" << "50" << true << true;
        QTest::newRow("left 100, top no number") << "100" << "abc" << true << false;
        // A left value that is no number also stops the top from being read: 50 is stored, yet
        // both sides stay centred. A missing left value does not have that effect, as the next row
        // shows, where the top alone is taken.
        QTest::newRow("left no number: stays centred") << "abc" << "50" << false << false;
        QTest::newRow("only top") << QString() << "50" << false << true;
    }
    void pozycja_okna()
    {
        QFETCH(QString, lewo);
        QFETCH(QString, gora);
        QFETCH(bool, lewo_zapisane);
        QFETCH(bool, gora_zapisana);
        if (!lewo.isEmpty())
            zapisz_tresc("Window left", lewo);
        if (!gora.isEmpty())
            zapisz_tresc("Window top", gora);
        okno->resize(600, 400);
        okno->show();
        // Computed after the showing from the window's actual size and screen, so the expected
        // centre holds on any display the tests run on.
        const QPoint srodek = srodek_ekranu(*okno);
        // The literals 100 and 50 are the only valid numbers in the rows, and the flags say
        // whether each is expected to count or the centre is.
        QCOMPARE(okno->x(), lewo_zapisane ? 100 : srodek.x());
        QCOMPARE(okno->y(), gora_zapisana ? 50 : srodek.y());
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:851"));
    }

    // Every showing reads the stored position afresh.
    void pozycja_przy_kazdym_pokazaniu()
    {
        zapisz_tresc("Window left", QStringLiteral("30"));
        zapisz_tresc("Window top", QStringLiteral("40"));
        okno->resize(600, 400);
        okno->show();
        QCOMPARE(okno->pos(), QPoint(30, 40));
        okno->hide();
        // Only the left value changes while the window is hidden. The second showing must give
        // (70, 40): the new left, and the top of 40 still in store.
        zapisz_tresc("Window left", QStringLiteral("70"));
        okno->show();
        QCOMPARE(okno->pos(), QPoint(70, 40));
    }

    // --- the Insert key ------------------------------------------------------

    void klawisz_insert_data()
    {
        QTest::addColumn<int>("modyfikatory");
        QTest::addColumn<bool>("przelacza");
        QTest::newRow("Insert") << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Insert") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Insert") << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Insert") << int(Qt::AltModifier) << false;
    }
    void klawisz_insert()
    {
        QFETCH(int, modyfikatory);
        QFETCH(bool, przelacza);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        okno->SynEdit1->setFocus();
        // The key goes to the native window and not straight to the editor, so it travels as a
        // real key press does, through the window to the widget with the focus. That is why the
        // window must be exposed and the editor focused beforehand.
        QWindow *w = okno->windowHandle();
        const auto mod = Qt::KeyboardModifiers(modyfikatory);

        // Wipes the entries left by the showing, so that the count below covers only this key
        // press.
        okno->slad_polecen.fill(QStringLiteral("0:0"));
        QTest::keyClick(w, Qt::Key_Insert, mod);
        // One entry for every key pressed: the modifier's own and Insert.
        QCOMPARE(wpisy_sladu(QStringLiteral("1:30")), mod == Qt::NoModifier ? 1 : 2);
        QCOMPARE(u().tryb_nadpisywania, przelacza);
        QCOMPARE(okno->SynEdit1->overwriteMode(), przelacza);
        QCOMPARE(okno->StatusBar1->tekst(2),
                 przelacza ? QStringLiteral(" Nadpisywanie") : QStringLiteral(" Wstawianie"));

        // The second press takes plain Insert back to inserting. With a modifier the mode was not
        // switched the first time and must not be now, so every row ends in the same state.
        QTest::keyClick(w, Qt::Key_Insert, mod);
        QVERIFY(!u().tryb_nadpisywania);
        QVERIFY(!okno->SynEdit1->overwriteMode());
        QCOMPARE(okno->StatusBar1->tekst(2), QStringLiteral(" Wstawianie"));
    }

    // Every key passes the window first, once, and reaches the editor after.
    void klawisze_raz_i_dalej_do_edytora()
    {
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        okno->SynEdit1->setFocus();
        okno->slad_polecen.fill(QStringLiteral("0:0"));
        QTest::keyClick(okno->windowHandle(), 'a');
        QTest::keyClick(okno->windowHandle(), 'b');
        // The text shows that both keys reached the editor, and the count of 2 that the window
        // handled each of them once. Either check alone would miss a key that was swallowed or one
        // that was handled twice.
        QCOMPARE(okno->SynEdit1->Text(), QStringLiteral("ab"));
        QCOMPARE(wpisy_sladu(QStringLiteral("1:30")), 2);
    }

    // --- the deferred start-up --------------------------------------------

    void timer1_czeka_na_widoczne_okno()
    {
        // A tick while the window is hidden: its step has run (connected
        // before the spy, and nothing else runs a command here) and left
        // the timer running.
        QSignalSpy tiki(okno->Timer1, &QTimer::timeout);
        okno->Timer1->start();
        QVERIFY(tiki.wait(marlune::testy::limit_ms(5000)));
        QVERIFY(okno->Timer1->isActive());
        QVERIFY(!okno->powloka->uruchamianie_zakonczone);
        // The tick is not called by hand here. The timer that the hidden window left running has
        // to fire again by itself, find the window visible, finish the start-up and stop.
        okno->show();
        QTRY_VERIFY(!okno->Timer1->isActive());
        QVERIFY(okno->powloka->uruchamianie_zakonczone);
    }

    void maksymalizacja_i_panel_boczny()
    {
        // Both settings have to be changed before start(), since the tick is what applies them.
        // "0" for the panel on the right means it belongs on the left, which is index 0 of the
        // splitter.
        okno->ustawienia.maksymalizuj_okno = QStringLiteral("1");
        okno->ustawienia.panel_boczny_po_prawej = QStringLiteral("0");
        start();
        QVERIFY(okno->windowState() & Qt::WindowMaximized);
        QCOMPARE(okno->Splitter1->indexOf(okno->PageControl3), 0);
    }

    void bez_pliku_dokument_html5()
    {
        start();
        QCOMPARE(okno->rodzaj_dokumentu, QStringLiteral("HTML 5"));
        QCOMPARE(okno->tryb_html5, 1);
        QCOMPARE(okno->tryb_xhtml, 0);
        QCOMPARE(okno->zamkniecie_znacznika_pustego, QString());
        QCOMPARE(okno->StatusBar1->tekst(6), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(okno->StatusBar1->tekst(7), QStringLiteral(" Język dokumentu: HTML 5"));
        // The loop below tells this language from the others by address, so the lookup has to
        // return a pointer into the same table that jezyki_dokumentow() gives. A copy would make
        // the loop expect HTML 5 to be unchecked too.
        const JezykDokumentu *html5 = znajdz_jezyk(QStringLiteral("HTML 5"));
        QVERIFY(html5);
        QVERIFY(okno->pozycja(QString::fromLatin1(html5->pozycja_menu))->isChecked());
        QVERIFY(okno->pozycja(QString::fromLatin1(html5->pozycja_popup))->isChecked());
        for (const JezykDokumentu &j : jezyki_dokumentow())
            if (&j != html5)
                QVERIFY2(!okno->pozycja(QString::fromLatin1(j.pozycja_menu))->isChecked(), j.nazwa);
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    // The close items name what they close from the start, before any tab
    // is made active: the one untitled document is a tab with nothing to
    // close ("Zamknij kartę", disabled in the tab pop-up), a file given on
    // the command line is a file.
    void menu_zamykania_od_startu_data()
    {
        QTest::addColumn<bool>("z_plikiem");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<bool>("wlaczone");
        QTest::newRow("bez pliku") << false << "Zamknij kartę" << false;
        QTest::newRow("plik z wiersza poleceń") << true << "Zamknij plik" << true;
    }
    void menu_zamykania_od_startu()
    {
        QFETCH(bool, z_plikiem);
        QFETCH(QString, podpis);
        QFETCH(bool, wlaczone);
        QAction *menu = okno->pozycja(QStringLiteral("MenuItem601"));
        QAction *karta = okno->pozycja(QStringLiteral("MenuItem225"));
        QVERIFY(menu && karta);
        // A lambda, so that the texts are read anew at each use. QTRY_COMPARE below evaluates it
        // repeatedly until the labels have changed or the time runs out.
        auto podpisy = [&] { return QStringList{menu->text(), karta->text()}; };
        const QStringList bez_nazwy{QStringLiteral("Zamknij kartę"), QStringLiteral("Zamknij kartę")};
        // As the window first shows, before its start-up tick.
        QCOMPARE(podpisy(), bez_nazwy);
        QVERIFY(!karta->isEnabled());
        // The file declares its encoding, so no question about it comes up during the start.
        if (z_plikiem)
            wiersz_polecen(plik(QStringLiteral("start.html"), "<meta charset=\"utf-8\"><p>start</p>"));
        start();
        QTRY_COMPARE(podpisy(), (QStringList{podpis, podpis}));
        QCOMPARE(karta->isEnabled(), wlaczone);
        QCOMPARE(okno->PageControl1->currentIndex(), 0);
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    void plik_z_wiersza_polecen_data()
    {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<bool>("tekst_obecny");
        QTest::newRow("a document") << QByteArray("<p>Ala</p>\r\n<p>kot</p>") << true;
        QTest::newRow("empty") << QByteArray() << false;
        // A lone line break counts as no text for the commands checked below, yet it is not thrown
        // away: the editor must still hold exactly "\r\n".
        QTest::newRow("one line break") << QByteArray("\r\n") << false;
    }
    void plik_z_wiersza_polecen()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(bool, tekst_obecny);
        const QString sciezka = plik(QStringLiteral("strona.html"), tresc);
        wiersz_polecen(sciezka);
        start();
        QVERIFY(komunikaty->teksty().isEmpty());
        // The start uses the flag up.
        QVERIFY(!okno->plik_z_wiersza_polecen);
        QCOMPARE(okno->PageControl1->currentIndex(), 0);
        QCOMPARE(okno->biezacy_plik, sciezka);
        QCOMPARE(okno->sciezki_kart.at(0), sciezka);
        QCOMPARE(okno->windowTitle(), QStringLiteral("Marlune - ") + sciezka);
        // Compared as bytes, which shows that the CRLF line ends come through loading unchanged.
        QCOMPARE(okno->SynEdit1->Text().toUtf8(), tresc);
        QCOMPARE(okno->dokumenty->lista_ostatnio_otwieranych[0], sciezka);
        // This item is enabled in every row, even for an empty file, while the two that follow
        // depend on there being text.
        QVERIFY(okno->pozycja(QStringLiteral("MenuItem6"))->isEnabled());
        QCOMPARE(okno->pozycja(QStringLiteral("MenuItem113"))->isEnabled(), tekst_obecny);
        QCOMPARE(okno->przycisk(QStringLiteral("SpeedButton52"))->isEnabled(), tekst_obecny);
        if (tekst_obecny)
            QVERIFY(okno->pozycja(QStringLiteral("MenuItem117"))->isEnabled());
    }

    // A relative command-line path is kept as the full path it names.
    void wzgledna_sciezka()
    {
        const QString sciezka = plik(QStringLiteral("wzgledny.css"), "p { }");
        // The working folder belongs to the whole process, so it has to be put back for the later
        // tests. That may happen only after start(), because the relative path is resolved during
        // the tick.
        const QString poprzedni = QDir::currentPath();
        QDir::setCurrent(pliki.path());
        wiersz_polecen(QStringLiteral("wzgledny.css"));
        start();
        QDir::setCurrent(poprzedni);
        QCOMPARE(okno->biezacy_plik, sciezka);
        QCOMPARE(okno->sciezki_kart.at(0), sciezka);
    }

    // A file that is missing, a folder or a file that cannot be read: the
    // message, an untitled HTML 5 document in the first tab, and the rest
    // of the start-up (here the session timer) still follows.
    void plik_nie_do_otwarcia_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("poczatek_komunikatu");
        QTest::newRow("missing") << "brak" << "Nie można odnaleźć pliku '";
        QTest::newRow("a folder") << "folder" << "Nie można odnaleźć pliku '";
        QTest::newRow("unreadable") << "nieczytelny" << "Nie można otworzyć pliku '";
    }
    void plik_nie_do_otwarcia()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, poczatek_komunikatu);
        QString sciezka;
        if (rodzaj == QLatin1String("brak")) {
            sciezka = pliki.filePath(QStringLiteral("nie ma mnie.html"));
        } else if (rodzaj == QLatin1String("folder")) {
            sciezka = pliki.filePath(QStringLiteral("folder.html"));
            // The folder carries the name of an HTML file, so only a look at the disk tells the
            // two apart. The expected message is the one for a missing file.
            QVERIFY(QDir().mkpath(sciezka));
        } else {
            sciezka = plik(QStringLiteral("zamkniety.html"), "<p>tajne</p>");
            // Taking all permissions away does not stop the superuser, so the outcome is tried
            // out. If the file still opens, /proc/self/mem stands in: it exists and opens, but
            // reading from its start fails because nothing is mapped at address 0.
            QFile::setPermissions(sciezka, QFileDevice::Permissions());
            QFile proba(sciezka);
            if (proba.open(QIODevice::ReadOnly)) // the superuser reads anything
                sciezka = QStringLiteral("/proc/self/mem");
        }
        // Text planted so that the empty editor checked below shows a real reset and not just the
        // state of a new window.
        okno->SynEdit1->setTextAll(QStringLiteral("stary tekst"));
        // Reopening is switched on so that Timer2 has a reason to run. Its being active afterwards
        // shows that the failed file did not cut the start-up short.
        okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("1");
        wiersz_polecen(sciezka);
        start();

        QCOMPARE(komunikaty->teksty().size(), 1);
        const platform::Komunikat k = komunikaty->ostatni();
        QCOMPARE(k.tekst, QString::fromUtf8(poczatek_komunikatu.toUtf8()) + sciezka + QStringLiteral("'."));
        QCOMPARE(k.tytul, QStringLiteral("Marlune"));
        QCOMPARE(k.flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(okno->PageControl1->count(), 1);
        QCOMPARE(okno->PageControl1->tabText(0), QStringLiteral("Bez nazwy"));
        QCOMPARE(okno->biezacy_plik, QStringLiteral("Bez nazwy"));
        QCOMPARE(okno->sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
        QCOMPARE(okno->windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
        QCOMPARE(okno->SynEdit1->Text(), QString());
        QVERIFY(!okno->SynEdit1->Modified());
        QCOMPARE(okno->rodzaj_dokumentu, QStringLiteral("HTML 5"));
        QCOMPARE(okno->StatusBar1->tekst(6), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(okno->StatusBar1->tekst(7), QStringLiteral(" Język dokumentu: HTML 5"));
        QVERIFY(okno->Timer2->isActive());
        // A file that could not be opened must not enter the list of recently opened ones.
        QVERIFY(!QStringList(okno->dokumenty->lista_ostatnio_otwieranych.begin(),
                             okno->dokumenty->lista_ostatnio_otwieranych.end())
                     .contains(sciezka));
    }

    // A save ended between taking the old file away and putting the new
    // one under its name (a file system without hard links): the start
    // says where the text is, and "Tak" puts it back and opens it; "Nie"
    // gives it a name the user sees beside. A user's own dot-file of that
    // name is no save's.
    void przerwany_zapis_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("Tak") << int(platform::IDYES);
        QTest::newRow("Nie") << int(platform::IDNO);
    }
    void przerwany_zapis()
    {
        QFETCH(int, odpowiedz);
        // A file that cannot be opened yields "<brak>", which keeps it distinct from an empty
        // file.
        auto czytaj = [](const QString &s) {
            QFile f(s);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
        };
        const QString sciezka = pliki.filePath(QStringLiteral("przerwany.html"));
        // The "Tak" row leaves the restored file in the shared folder. Without this removal the
        // "Nie" row would find a file under the name, and there would be no interrupted save to
        // report.
        QFile::remove(sciezka);
        const QByteArray tekst = "<meta charset=\"utf-8\">\n<p>tekst zapisywany</p>\n";
        // The hidden name is a dot, the file's name, ".marlune-" and six more characters. The
        // user's own file beside it begins with the same ".przerwany.html." and differs only after
        // that, so a match on the beginning alone would take the wrong one.
        const QString ukryty = plik(QStringLiteral(".przerwany.html.marlune-Ab12Cd"), tekst);
        const QString wlasny = plik(QStringLiteral(".przerwany.html.backup"), "<p>kopia użytkownika</p>\n");
        QVERIFY(!ukryty.isEmpty() && !wlasny.isEmpty());
        // The answer has to be queued before the start, because the question is asked while
        // start() is running.
        komunikaty->odpowiadaj({odpowiedz});
        wiersz_polecen(sciezka);
        start();
        const QStringList teksty = komunikaty->teksty();
        QVERIFY(!teksty.isEmpty());
        QCOMPARE(teksty[0], QStringLiteral("Zapis pliku '") + sciezka
                                + QStringLiteral("' został przerwany i pod jego nazwą nie ma teraz pliku.\r\nTekst tego "
                                                 "pliku pozostał w ukrytym pliku '")
                                + ukryty + QStringLiteral("'.\r\n\r\nCzy przywrócić go pod nazwą '") + sciezka
                                + QStringLiteral("'?"));
        if (odpowiedz == platform::IDYES) {
            QCOMPARE(teksty.size(), 1);
            QCOMPARE(czytaj(sciezka), tekst);
            QVERIFY(!QFileInfo::exists(ukryty));
            QCOMPARE(okno->sciezki_kart.at(0), sciezka);
            QVERIFY(okno->SynEdit1->Text().contains(QStringLiteral("<p>tekst zapisywany</p>")));
        } else {
            // The text stays beside under a name the user sees; that
            // message is the last (no file is said to be missing).
            const QString zachowany = pliki.filePath(QStringLiteral("przerwany (zachowany).html"));
            QCOMPARE(teksty.size(), 2);
            QCOMPARE(teksty[1], QStringLiteral("Tekst pliku '") + sciezka
                                    + QStringLiteral("' został zachowany obok w pliku '") + zachowany
                                    + QStringLiteral("'."));
            QCOMPARE(czytaj(zachowany), tekst);
            QVERIFY(!QFileInfo::exists(ukryty));
            QVERIFY(!QFileInfo::exists(sciezka));
            QFile::remove(zachowany);
        }
        // Holds for both answers: the user's own dot-file is neither taken for the saved text nor
        // removed.
        QCOMPARE(czytaj(wlasny), QByteArray("<p>kopia użytkownika</p>\n"));
    }

    void sesja_albo_aktualizacja_data()
    {
        QTest::addColumn<QString>("otwieraj");
        QTest::addColumn<bool>("timer2");
        QTest::newRow("reopen the last files") << "1" << true;
        QTest::newRow("neither") << "0" << false;
    }
    void sesja_albo_aktualizacja()
    {
        QFETCH(QString, otwieraj);
        QFETCH(bool, timer2);
        okno->ustawienia.otwieraj_ostatnie_pliki = otwieraj;
        start();
        // Timer2 is the one that brings the session back, so it runs only when reopening is
        // switched on. No update check may have begun in either row, because nowe_okno() turned
        // the new-version notice off.
        QCOMPARE(okno->Timer2->isActive(), timer2);
        QVERIFY(!u().aktualizacja->aktualizacja_sprawdzona());
        QVERIFY(!u().aktualizacja->trwa_sprawdzanie());
    }

    // A later start's file that arrives before the start-up tick (the
    // socket answers from before the window is shown) waits for the
    // start-up: the command line's file and the reopened session do not
    // take its tab, nor does the new document's language become its own.
    void przekazanie_przed_startem_data()
    {
        QTest::addColumn<QString>("przekazany");
        QTest::addColumn<bool>("z_wiersza");
        QTest::addColumn<bool>("z_sesja");
        QTest::newRow("command-line file") << "b.html" << true << false;
        QTest::newRow("session reopened") << "b.html" << false << true;
        QTest::newRow("command-line file, session reopened beside it") << "b.html" << true << true;
        QTest::newRow("style sheet, nothing else") << "b.css" << false << false;
    }
    void przekazanie_przed_startem()
    {
        QFETCH(QString, przekazany);
        QFETCH(bool, z_wiersza);
        QFETCH(bool, z_sesja);
        const QString b = plik(przekazany, "p { color: red }");
        // Collects the expected tabs in their order: the command line's file, the session's file,
        // then the one passed on. The row with all three expects c.html, s.html, b.html.
        QStringList oczekiwane;
        if (z_wiersza)
            oczekiwane << plik(QStringLiteral("c.html"), "<meta charset=\"utf-8\"><p>c</p>");
        // value(0) gives an empty string when the list is empty, and that leaves the command-line
        // flag false.
        wiersz_polecen(oczekiwane.value(0));
        ZapisSesji sesja;
        if (z_sesja) {
            oczekiwane << plik(QStringLiteral("s.html"), "<meta charset=\"utf-8\"><p>s</p>");
            // last() and not the first entry, since c.html may already stand ahead of it in the
            // list.
            sesja.sciezki[0] = oczekiwane.last();
            okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("1");
            // One millisecond in place of the usual delay, so that the reopening follows the tick
            // almost at once.
            okno->Timer2->setInterval(1);
        }
        // An emptied "auto" record: no earlier row's session comes back.
        QVERIFY(zapisz_sesje(QStringLiteral("auto"), sesja));
        oczekiwane << b;

        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        // A minute's delay holds the tick back while the window is already visible, so the passed
        // file surely arrives before the start-up. The timer is started again with 1 ms below to
        // let the tick through.
        okno->Timer1->start(60000);
        DefaultHandler(*okno, {b});
        QCoreApplication::processEvents();

        okno->Timer1->start(1);
        // The start-up is over only when both timers have stopped: Timer1 after the tick and
        // Timer2 after the session. The waiting file may be opened a little later still, so the
        // next check retries as well.
        QTRY_VERIFY(!okno->Timer1->isActive() && !okno->Timer2->isActive());
        QTRY_COMPARE(okno->biezacy_plik, b);
        QStringList karty;
        for (int i = 0; i < okno->PageControl1->count(); ++i)
            karty << okno->sciezki_kart.at(std::size_t(i));
        QCOMPARE(karty, oczekiwane);
        const auto &lista = okno->dokumenty->lista_ostatnio_otwieranych;
        // Exactly one entry: the file was neither dropped nor recorded twice on its way through
        // the wait.
        QCOMPARE(std::count(lista.begin(), lista.end(), b), 1);
        if (przekazany.endsWith(QLatin1String(".css")))
            QCOMPARE(okno->StatusBar1->tekst(7), QStringLiteral(" Język dokumentu: CSS"));
        QVERIFY2(komunikaty->teksty().isEmpty(), qPrintable(komunikaty->teksty().join(u'|')));
    }

    void panel_plikow_filtr_data()
    {
        QTest::addColumn<QString>("zapisany");
        QTest::addColumn<int>("pozycja");
        // The stored number counts from 1 and the list index from 0, so "3" selects index 2. Empty
        // text, text that is no number, 0 and 999 all fall back to the first mask.
        QTest::newRow("3: the third mask") << "3" << 2;
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("no number") << "trzy" << 0;
        QTest::newRow("beyond the list") << "999" << 0;
        QTest::newRow("zero") << "0" << 0;
    }
    void panel_plikow_filtr()
    {
        QFETCH(QString, zapisany);
        QFETCH(int, pozycja);
        if (!zapisany.isEmpty())
            zapisz_tresc("Filtr plików w panelu Pliki", zapisany);
        QList<QObject *> nadawcy;
        okno->rejestr.dodaj(QStringLiteral("ComboBox2Change"), [&](QObject *n) {
            // Restoring the mask stores nothing yet.
            QVERIFY(!okno->powloka->uruchamianie_zakonczone);
            // Reached only if the check above holds, since a failing QVERIFY returns from the
            // lambda. A call that comes after the start-up has ended therefore also shows up as a
            // missing sender below.
            nadawcy << n;
        });
        // Guards the rows: with too few masks "3" would lie beyond the list too, and index 2 could
        // not be expected.
        QVERIFY(okno->ComboBox2->count() > 3);
        start();
        QCOMPARE(okno->ComboBox2->currentIndex(), pozycja);
        // One call, with the window itself as the sender, even in the rows where the first mask is
        // merely the fallback.
        QCOMPARE(nadawcy, (QList<QObject *>{okno.get()}));
        QVERIFY(okno->powloka->uruchamianie_zakonczone);
    }

    void panel_plikow_folder_data()
    {
        QTest::addColumn<QString>("korzen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("zostaje");
        QTest::addColumn<bool>("nadawca_o_programie");
        // "*" stands for the temporary folder, whose path the test puts in before storing. The
        // last two columns say whether the stored folder is kept and whether the root handler gets
        // Form2 or the window as its sender.
        QTest::newRow("drives, an existing folder") << "Dyski" << "*" << true << true;
        QTest::newRow("nothing stored") << QString() << QString() << false << true;
        QTest::newRow("drives, a folder that is gone") << "Dyski" << "/nie/ma/takiego" << false << true;
        QTest::newRow("drives, a bare drive not in the tree") << "Dyski" << "D:" << false << true;
        QTest::newRow("documents, a path") << "Dokumenty" << "*" << true << false;
        QTest::newRow("desktop, a top node not in the tree") << "Pulpit" << "nic" << false << false;
    }
    void panel_plikow_folder()
    {
        QFETCH(QString, korzen);
        QFETCH(QString, folder);
        QFETCH(bool, zostaje);
        QFETCH(bool, nadawca_o_programie);
        if (folder == QLatin1String("*"))
            folder = pliki.path();
        if (!korzen.isEmpty())
            zapisz_tresc("Root panelu Pliki", korzen);
        if (!folder.isEmpty())
            zapisz_tresc("Katalog panelu Pliki", folder);
        QList<QObject *> nadawcy;
        okno->rejestr.dodaj(QStringLiteral("ComboBox1Change"), [&](QObject *n) { nadawcy << n; });
        start();
        QCOMPARE(okno->powloka->korzen_panelu_plikow, korzen);
        // A folder that is gone or not in the tree is forgotten: "/nie/ma/takiego" leaves an empty
        // path, while the root text stays as it was stored.
        QCOMPARE(okno->powloka->folder_panelu_plikow, zostaje ? folder : QString());
        QCOMPARE(nadawcy.size(), 1);
        // The About window tells the root handler that this is the start-up.
        QCOMPARE(nadawcy[0], nadawca_o_programie ? u().formularz(2) : static_cast<QObject *>(okno.get()));
    }

    // What the tick does with the dialogs of other subsystems.
    void okna_dialogowe_po_starcie()
    {
        TForm1 &o = *okno;
        u().zglos_okno(22, [&] {
            return dialog_z_lista(o, "Form22", {QStringLiteral("color (CSS 1)"), QStringLiteral("gap (CSS 3)")});
        });
        // The entry "stare" is there to be replaced. The list of Form56 must end up with the two
        // entries of Form22 and nothing of its own.
        u().zglos_okno(56, [&] { return dialog_z_lista(o, "Form56", {QStringLiteral("stare")}); });
        for (int n : {8, 15})
            u().zglos_okno(n, [&, n] {
                auto *d = new QDialog(&o);
                d->setObjectName(QStringLiteral("Form%1").arg(n));
                auto *strony = new QTabWidget(d);
                strony->setObjectName(QStringLiteral("PageControl1"));
                strony->addTab(new QWidget, QStringLiteral("Jeden"));
                strony->addTab(new QWidget, QStringLiteral("Dwa"));
                // Leaves the second page current, so that index 0 checked below can come only from
                // the start-up step.
                strony->setCurrentIndex(1);
                return d;
            });
        u().zglos_okno(3, [&] {
            auto *d = new QDialog(&o);
            d->setObjectName(QStringLiteral("Form3"));
            auto *e = new TSynEdit(d);
            e->setObjectName(QStringLiteral("SynEdit1"));
            // Empties every key binding of this editor, so that the keys found to be equal at the
            // end can only have been copied from the main editor.
            e->standardCommands()->clearKeys();
            return d;
        });
        u().utworz_okna();
        // One dialog made before the tick, the others when first asked for.
        QVERIFY(u().formularz(8));
        QVERIFY(!rejestr_okien(o).istniejacy(15));
        start();
        // The tick only leaves its step waiting and does not make the dialog. The request below
        // makes it, and its list must be filled by the time it is returned.
        QVERIFY(!rejestr_okien(o).istniejacy(56));

        auto *lista = u().formularz(56)->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("color (CSS 1)"));
        QCOMPARE(lista->item(1)->text(), QStringLiteral("gap (CSS 3)"));
        for (int n : {8, 15})
            QCOMPARE(u().formularz(n)->findChild<QTabWidget *>()->currentIndex(), 0);
        auto *e3 = u().formularz(3)->findChild<TSynEdit *>();
        const auto wzor = okno->SynEdit1->standardCommands()->commands();
        const auto kopia = e3->standardCommands()->commands();
        // Equal sizes have to be settled first, because the loop uses one index for both lists.
        QCOMPARE(kopia.size(), wzor.size());
        for (qsizetype i = 0; i < wzor.size(); ++i)
            QCOMPARE(kopia[i]->key(), wzor[i]->key());
    }
};

MARLUNE_TEST_WEJSCIE(wykonaj_w_domu<TestUruchamiania>)

#include "test_uruchamianie.moc"
