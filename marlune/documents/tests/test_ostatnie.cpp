// The recent-files list: its order, its menu items, its stored form, and
// opening an entry.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include <QAction>
#include <QToolButton>

using marlune::WynikOtwarcia;

namespace {

// Checks that the recent-files list stays the same in three places: the stored settings, the
// window's in-memory list and the ten menu items. A typical test seeds the store with
// zapisz_liste, loads it with wczytaj_ostatnio_otwierane, changes it through
// update_ostatnio_otwierane or ost_otwierane, then compares the result using lista and
// sprawdz_menu. The array gives the menu item for each list position; its order is not numeric, so
// position 2 is MenuItem136 and position 4 is MenuItem134.
const char *const pozycje_ostatnich[10] = {"MenuItem127", "MenuItem130", "MenuItem136", "MenuItem135", "MenuItem134",
                                 "MenuItem138", "MenuItem139", "MenuItem140", "MenuItem141", "MenuItem142"};

// The stored value names count from 1 to 10 while the arrays here count from 0, so callers pass k
// + 1.
QString zapisana(int k)
{
    return marlune::pobierz_z_rejestru_Marlune(marlune::klucz_ostatnio_otwieranych, QString::number(k));
}

void zapisz_liste(const QStringList &lista)
{
    // All ten values are written, with empty strings past the end of the list. A two-entry list
    // therefore blanks values 3 to 10, and nothing survives from a longer list stored before it.
    for (int k = 0; k < 10; ++k)
        QVERIFY(marlune::zapisz_do_rejestru_Marlune(marlune::klucz_ostatnio_otwieranych, QString::number(k + 1),
                                                    k < lista.size() ? lista[k] : QString()));
}

} // namespace

// New documents may open the page skeleton: the fixture's dialog answers
// close it, never wait on it.
class TestOstatnie : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT
    QStringList lista()
    {
        QStringList l;
        for (const QString &p : okno_->dokumenty->lista_ostatnio_otwieranych)
            l << p;
        // Only trailing empty slots are dropped. A gap between two entries stays in the result and
        // makes the comparison fail.
        while (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    }

    void sprawdz_menu(const QStringList &oczekiwana)
    {
        // Positions past the end of the expected list are checked too: they must have empty text,
        // be hidden and be stored as an empty string.
        for (int k = 0; k < 10; ++k) {
            QAction *a = okno_->pozycja(QString::fromLatin1(pozycje_ostatnich[k]));
            const QString p = k < oczekiwana.size() ? oczekiwana[k] : QString();
            // Qt reads a single ampersand in an action's text as a shortcut marker, so the path
            // "/d/R&D.html" is expected as "/d/R&&D.html". The replacement works on a copy because
            // p is still compared with the stored value below.
            QCOMPARE(a->text(), QString(p).replace(QLatin1Char('&'), QStringLiteral("&&")));
            QCOMPARE(a->isVisible(), !p.isEmpty());
            QCOMPARE(zapisana(k + 1), p);
        }
        // These two controls depend on the list as a whole: one entry is enough to show the item
        // and enable the button.
        QCOMPARE(okno_->pozycja(QStringLiteral("MenuItem125"))->isVisible(), !oczekiwana.isEmpty());
        QCOMPARE(okno_->przycisk(QStringLiteral("SpeedButton62"))->isEnabled(), !oczekiwana.isEmpty());
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup()
    {
        zniszcz_okno();
        // Blanks the store so that no entries reach the next test; pusta_lista writes nothing
        // itself and depends on this.
        zapisz_liste({});
    }

    void kolejnosc_data()
    {
        QTest::addColumn<QStringList>("przed");
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<QStringList>("po");
        const QStringList dziesiec{"/d/1", "/d/2", "/d/3", "/d/4", "/d/5", "/d/6", "/d/7", "/d/8", "/d/9", "/d/10"};
        QTest::newRow("pusta") << QStringList{} << "/d/a" << QStringList{"/d/a"};
        // The list holds ten entries, so the new path pushes "/d/10" off the end.
        QTest::newRow("nowa przy pełnej") << dziesiec << "/d/nowy"
                                          << QStringList{"/d/nowy", "/d/1", "/d/2", "/d/3", "/d/4", "/d/5", "/d/6",
                                                         "/d/7", "/d/8", "/d/9"};
        QTest::newRow("czwarta na górę") << dziesiec << "/d/4"
                                         << QStringList{"/d/4", "/d/1", "/d/2", "/d/3", "/d/5", "/d/6", "/d/7",
                                                        "/d/8", "/d/9", "/d/10"};
        QTest::newRow("pierwsza zostaje") << QStringList{"/d/1", "/d/2"} << "/d/1" << QStringList{"/d/1", "/d/2"};
        // With duplicates, the later copy is the one that moves: taking index 2 out leaves a, x,
        // y, and putting it in front gives a, a, x, y. Moving the copy at index 0 would leave the
        // order unchanged.
        QTest::newRow("podwójny wpis") << QStringList{"/d/a", "/d/x", "/d/a", "/d/y"} << "/d/a"
                                       << QStringList{"/d/a", "/d/a", "/d/x", "/d/y"};
        QTest::newRow("inne litery to inny plik") << QStringList{"/d/A.html"} << "/d/a.html"
                                                  << QStringList{"/d/a.html", "/d/A.html"};
        QTest::newRow("ampersand") << QStringList{"/d/x"} << "/d/R&D.html" << QStringList{"/d/R&D.html", "/d/x"};
        QTest::newRow("polskie litery") << QStringList{"/d/x"} << "/d/żółw ąę.html"
                                        << QStringList{"/d/żółw ąę.html", "/d/x"};
    }

    void kolejnosc()
    {
        QFETCH(QStringList, przed);
        QFETCH(QString, sciezka);
        QFETCH(QStringList, po);
        zapisz_liste(przed);
        // The window was built in init, before this row's list was stored, so the list has to be
        // loaded again.
        wczytaj_ostatnio_otwierane(*okno_);
        QCOMPARE(lista(), przed);
        QCOMPARE(okno_->dokumenty->liczba_ostatnio_otwieranych, int(przed.size()));
        update_ostatnio_otwierane(*okno_, sciezka);
        QCOMPARE(lista(), po);
        sprawdz_menu(po);
        QVERIFY(komunikaty_->teksty().isEmpty());
    }

    void otwieranie_wpisu()
    {
        TForm1 &o = *okno_;
        const QString a = sciezka(QStringLiteral("a.html"));
        const QString b = sciezka(QStringLiteral("R&D.html"));
        const QString brak = sciezka(QStringLiteral("usuniety.html"));
        QVERIFY(test::zapisz(a, "charset=utf-8"));
        QVERIFY(test::zapisz(b, "charset=utf-8"));
        zapisz_liste({brak, a, b});
        wczytaj_ostatnio_otwierane(o);
        // A missing file: the message, and the entry stays.
        ost_otwierane(o, 1);
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można odnaleźć pliku '") + brak + QStringLiteral("'.")});
        QCOMPARE(lista(), (QStringList{brak, a, b}));
        // Entry 3 opens and moves to the top.
        ost_otwierane(o, 3);
        QCOMPARE(o.sciezki_kart.at(0), b);
        QCOMPARE(lista(), (QStringList{b, brak, a}));
        sprawdz_menu({b, brak, a});
        // An open file only gets its tab activated; the list stays.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem563Click")));
        ost_otwierane(o, 1);
        QCOMPARE(test::aktywna(o), 0);
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(lista(), (QStringList{b, brak, a}));
        // A hidden entry opens nothing.
        ost_otwierane(o, 7);
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(komunikaty_->teksty().size(), 1);
    }

    void otwarcie_folderu_z_listy()
    {
        // A folder exists under the listed name, so a check that the path merely exists would let
        // it through. The expected message is the one for a missing file.
        const QString folder = sciezka(QStringLiteral("folder.html"));
        QVERIFY(QDir().mkpath(folder));
        zapisz_liste({folder});
        wczytaj_ostatnio_otwierane(*okno_);
        ost_otwierane(*okno_, 1);
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można odnaleźć pliku '") + folder + QStringLiteral("'.")});
        QCOMPARE(liczba_dokumentow(*okno_), 1);
    }

    void pusta_lista()
    {
        wczytaj_ostatnio_otwierane(*okno_);
        sprawdz_menu({});
    }

    void nieudany_zapis_listy()
    {
        // The settings file cannot be written: its place is taken by a folder.
        const QString plik = marlune::konfiguracja_magazynu().katalog_konfiguracji
                             + QStringLiteral("/Orvo_Software/Marlune.conf");
        // The file has to go first, because a folder cannot be created under a name that a file
        // still occupies.
        QFile::remove(plik);
        QVERIFY(QDir().mkpath(plik));
        update_ostatnio_otwierane(*okno_, QStringLiteral("/d/nowy.html"));
        // The folder is removed before the comparisons, so a failing one cannot leave it behind
        // and block the writes in cleanup.
        QVERIFY(QDir(plik).removeRecursively());
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego.")});
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        // The list and the menu keep their new state.
        QCOMPARE(lista(), QStringList{QStringLiteral("/d/nowy.html")});
        QVERIFY(okno_->pozycja(QStringLiteral("MenuItem127"))->isVisible());
    }
};

MARLUNE_TEST_MAIN(TestOstatnie)
#include "test_ostatnie.moc"
