// "Plik" > "Ostatnio otwierane" with real files and the real settings store
// in a temporary folder: opening entries one by one and all at once,
// dropping unavailable entries, clearing the list, and the toolbar's
// drop-down twin.
#include "ProgramTestow.h"

#include "WspolneDodatki.h"

#include "documents/MenuOstatnich.h"

#include <QMenu>
#include <QToolButton>

namespace {

// Index k stands for entry k of the list, stored in slot k + 1. The object numbers do not run in
// that order, so the order comes from this array alone: the second entry is MenuItem130, the
// fourth MenuItem135.
constexpr const char *pozycje[10] = {"MenuItem127", "MenuItem130", "MenuItem136", "MenuItem135", "MenuItem134",
                                     "MenuItem138", "MenuItem139", "MenuItem140", "MenuItem141", "MenuItem142"};
// Paired with pozycje by index: blizniaki[k] and pozycje[k] must stand for the same entry, as
// MenuItem153 and MenuItem130 do for the second.
constexpr const char *blizniaki[10] = {"MenuItem106", "MenuItem153", "MenuItem154", "MenuItem156", "MenuItem436",
                                       "MenuItem438", "MenuItem439", "MenuItem440", "MenuItem441", "MenuItem442"};

// Reads the settings store and not the window's list, so a test sees what was really written.
// Slots run from 1 to 10, while the arrays and lists here count from 0.
QString zapisany(int slot)
{
    return marlune::pobierz_z_rejestru_Marlune(marlune::klucz_ostatnio_otwieranych, QString::number(slot));
}

} // namespace

// The folder and the settings in it last for the whole class, while the window, the recorder of
// messages and the dialog answers are new for each test. A test first calls lista(), which fills
// the store and only then makes the window; the other helpers read that window.
class TestMenuOstatnich : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    // Null from init() until lista() makes it.
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<test::OdpowiedziDialogow> dialogi_;

    // With `utworz` false only the path is given and nothing is deleted. The folder is shared by
    // the tests, so an entry meant to be missing needs a name that no other test creates, such as
    // m.html.
    QString plik(const QString &nazwa, bool utworz = true)
    {
        const QString s = katalog_.filePath(nazwa);
        if (utworz)
            test::zapisz(s, QByteArray("<p>") + nazwa.toUtf8() + "</p>\r\n");
        return s;
    }

    // The stored list, then a window that has read it.
    void lista(const QStringList &sciezki)
    {
        // All ten slots are written, the ones past the end with empty text, so that a longer list
        // left by an earlier test does not show through.
        for (int k = 0; k < 10; ++k)
            QVERIFY(marlune::zapisz_do_rejestru_Marlune(marlune::klucz_ostatnio_otwieranych, QString::number(k + 1),
                                                        k < sciezki.size() ? sciezki[k] : QString()));
        okno_ = std::make_unique<TForm1>();
        wczytaj_ostatnio_otwierane(*okno_);
    }

    // Gives the texts as displayed, in list order, hidden items left out. They equal the paths
    // only while these have no ampersand, which the menu shows doubled.
    QStringList w_menu()
    {
        QStringList w;
        for (const char *n : pozycje) {
            QAction *a = test::poz(*okno_, n);
            if (a->isVisible())
                w << a->text();
        }
        return w;
    }

    // A tab without a file gives an empty name here, so a comparison with file names alone also
    // proves that no untitled tab is left.
    QStringList otwarte()
    {
        QStringList w;
        for (int i = 0; i < liczba_dokumentow(*okno_); ++i)
            w << QFileInfo(okno_->sciezki_kart.at(i)).fileName();
        return w;
    }

    QStringList wpisy()
    {
        QStringList w;
        for (const QString &s : okno_->dokumenty->lista_ostatnio_otwieranych)
            w << QFileInfo(s).fileName();
        while (!w.isEmpty() && w.back().isEmpty())
            w.pop_back();
        return w;
    }

private slots:
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    void init()
    {
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<test::OdpowiedziDialogow>();
    }
    void cleanup()
    {
        // The window goes first, while the recorder and the dialog answers still exist.
        okno_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }

    // Both rows name the second entry, so the file opened is b.html and the order of the list has
    // to change.
    void wpis_otwiera_plik_data()
    {
        QTest::addColumn<QString>("pozycja");
        QTest::newRow("menu") << "MenuItem130";
        QTest::newRow("lista przycisku") << "MenuItem153";
    }
    void wpis_otwiera_plik()
    {
        QFETCH(QString, pozycja);
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html"));
        lista({a, b});
        TForm1 &o = *okno_;
        SpeedButton62Click(o, nullptr);
        o.popup(QStringLiteral("PM_OstatnioOtwierane"))->hide();
        o.pozycja(pozycja)->trigger();
        QCOMPARE(o.biezacy_plik, b);
        QCOMPARE(otwarte(), QStringList({"b.html"}));
        // The opened entry moves to the front and is not entered twice: {a, b} becomes {b, a}.
        QCOMPARE(w_menu(), QStringList({b, a}));
        QCOMPARE(zapisany(1), b);
        QVERIFY(std::find(o.slad_polecen.begin(), o.slad_polecen.end(), QStringLiteral("1:227"))
                != o.slad_polecen.end());
    }

    void otworz_wszystkie()
    {
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html")),
                      c = plik(QStringLiteral("c.html"));
        lista({a, b, c});
        TForm1 &o = *okno_;
        test::poz(o, "MenuItem655")->trigger();
        // The first entry went into the untouched untitled tab.
        QCOMPARE(otwarte(), QStringList({"a.html", "b.html", "c.html"}));
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        // Each opening moves its entry to the front: {a, b, c}, then {b, a, c}, then {c, b, a}.
        // The tab in front is nevertheless the first one.
        QCOMPARE(w_menu(), QStringList({c, b, a}));
        QCOMPARE(zapisany(1), c);
        QCOMPARE(zapisany(3), a);
        QCOMPARE(komunikaty_->teksty(), QStringList());
    }

    void otworz_wszystkie_z_brakujacym_plikiem()
    {
        const QString a = plik(QStringLiteral("a.html")), m = plik(QStringLiteral("m.html"), false),
                      b = plik(QStringLiteral("b.html"));
        lista({a, m, b});
        TForm1 &o = *okno_;
        // Through the drop-down's twin of the command.
        test::poz(o, "MenuItem657")->trigger();
        QCOMPARE(komunikaty_->teksty(), QStringList({QStringLiteral("Nie można odnaleźć pliku '") + m + "'."}));
        QCOMPARE(otwarte(), QStringList({"a.html", "b.html"}));
        // The missing file neither stops the command nor leaves the list. Opening a keeps {a, m,
        // b}, m fails and stays where it is, and b moves to the front.
        QCOMPARE(w_menu(), QStringList({b, a, m}));
    }

    void otworz_wszystkie_do_limitu_kart()
    {
        QStringList sciezki;
        for (int k = 0; k < 5; ++k)
            sciezki << plik(QStringLiteral("w%1.html").arg(k));
        lista(sciezki);
        TForm1 &o = *okno_;
        // The window starts with one tab, so 47 more make 48 and leave room for two.
        for (int k = 1; k < 48; ++k)
            QVERIFY(otworz_nowa_karte(o));
        // The active tab must not count as untouched, or the first entry would go into it and a
        // third would still fit under the limit.
        o.aktywny_edytor()->setTextAll(QStringLiteral("zmiany"));
        o.aktywny_edytor()->UstawZmodyfikowany();
        QCOMPARE(liczba_dokumentow(o), 48);
        test::poz(o, "MenuItem655")->trigger();
        QCOMPARE(liczba_dokumentow(o), 50);
        // Three entries are left when the limit is met; a single message shows that the command
        // ended at the first refusal.
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty().at(0).startsWith(QStringLiteral("Nie można otworzyć więcej niż 50 kart.")));
        // The mark of a refused tab must not outlast the command.
        QVERIFY(!o.dokumenty->odmowa_nowej_karty);
        // The second opened entry stays active; the others were not tried.
        QCOMPARE(o.biezacy_plik, sciezki[1]);
        QCOMPARE(w_menu(), QStringList({sciezki[1], sciezki[0], sciezki[2], sciezki[3], sciezki[4]}));
    }

    void usun_niedostepne_data()
    {
        QTest::addColumn<QString>("obecne");   // per entry: 1 exists, 0 missing, d a folder
        QTest::addColumn<QString>("zostaja");  // indices of the entries kept
        // Entries 1 and 4 exist, hence "14". One digit for each index is enough, since the list
        // ends at index 9.
        QTest::newRow("brak pierwszego, trzeciego i czwartego") << "01001" << "14";
        QTest::newRow("folder się nie liczy") << "1d1" << "02";
        QTest::newRow("wszystkie brakują") << "000" << "";
        QTest::newRow("pełna lista, brak ostatniego") << "1111111110" << "012345678";
    }
    void usun_niedostepne()
    {
        QFETCH(QString, obecne);
        QFETCH(QString, zostaja);
        QStringList sciezki;
        for (int k = 0; k < obecne.size(); ++k) {
            // The row's pattern is part of the name, so a file made for one row cannot turn up as
            // present in another.
            const QString nazwa = QStringLiteral("u%1_%2.html").arg(obecne).arg(k);
            const QString s = plik(nazwa, obecne[k] == QLatin1Char('1'));
            if (obecne[k] == QLatin1Char('d'))
                QVERIFY(QDir().mkpath(s));
            sciezki << s;
        }
        lista(sciezki);
        TForm1 &o = *okno_;
        test::poz(o, "MenuItem660")->trigger();
        QStringList oczekiwane;
        for (const QChar c : zostaja)
            oczekiwane << sciezki[c.digitValue()];
        QCOMPARE(w_menu(), oczekiwane);
        // The kept entries close up and the rest is emptied: for "01001" slots 1 and 2 hold
        // entries 1 and 4, and slots 3 to 10 are empty. The window's own list must agree with the
        // store.
        for (int k = 0; k < 10; ++k)
            QCOMPARE(zapisany(k + 1), k < oczekiwane.size() ? oczekiwane[k] : QString());
        for (int k = 0; k < 10; ++k)
            QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[std::size_t(k)],
                     k < oczekiwane.size() ? oczekiwane[k] : QString());
        QCOMPARE(o.dokumenty->liczba_ostatnio_otwieranych, oczekiwane.size());
        // With no entry left the submenu is hidden and the toolbar button disabled.
        const bool jest = !oczekiwane.isEmpty();
        QCOMPARE(test::poz(o, "MenuItem125")->isVisible(), jest);
        QCOMPARE(o.przycisk(QStringLiteral("SpeedButton62"))->isEnabled(), jest);
        // The drop-down shows the same entries.
        SpeedButton62Click(o, nullptr);
        QMenu *m = o.popup(QStringLiteral("PM_OstatnioOtwierane"));
        QVERIFY(m->isVisible());
        m->hide();
        // All ten pairs are compared, the hidden ones too, so a text left over in a hidden twin
        // also fails.
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(test::poz(o, blizniaki[k])->isVisible(), test::poz(o, pozycje[k])->isVisible());
            QCOMPARE(test::poz(o, blizniaki[k])->text(), test::poz(o, pozycje[k])->text());
        }
    }

    void usun_niedostepne_nic_nie_zapisuje_gdy_wszystkie_sa()
    {
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html"));
        lista({a, b});
        // Changed behind the window's back: a write would overwrite it.
        QVERIFY(marlune::zapisz_do_rejestru_Marlune(marlune::klucz_ostatnio_otwieranych, QStringLiteral("10"),
                                                    QStringLiteral("zewnętrzny")));
        // Both files exist, so nothing is dropped. Slot 10 lies past the two entries, and writing
        // out the whole list would empty it.
        test::poz(*okno_, "MenuItem658")->trigger();
        QCOMPARE(zapisany(10), QStringLiteral("zewnętrzny"));
        QCOMPARE(w_menu(), QStringList({a, b}));
    }

    void wyczysc_liste_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("nie") << int(platform::IDNO);
        QTest::newRow("tak") << int(platform::IDYES);
    }
    void wyczysc_liste()
    {
        QFETCH(int, odpowiedz);
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html"));
        lista({a, b});
        TForm1 &o = *okno_;
        // The answer is set beforehand because the question is asked while trigger() runs.
        komunikaty_->odpowiadaj({odpowiedz});
        test::poz(o, "MenuItem659")->trigger();
        QCOMPARE(komunikaty_->ostatni().tekst,
                 QStringLiteral("Czy na pewno wyczyścić listę ostatnio otwieranych plików?"));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONQUESTION));
        if (odpowiedz == platform::IDNO) {
            QCOMPARE(w_menu(), QStringList({a, b}));
            QCOMPARE(zapisany(1), a);
            QVERIFY(test::poz(o, "MenuItem125")->isVisible());
            return;
        }
        QCOMPARE(w_menu(), QStringList());
        QVERIFY(!test::poz(o, "MenuItem125")->isVisible());
        QVERIFY(!o.przycisk(QStringLiteral("SpeedButton62"))->isEnabled());
        // Every slot is checked, since an old path left in a later one could come back when the
        // list is next read.
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(zapisany(k), QString());
        // The next opened file brings the submenu back with that one entry.
        QCOMPARE(otworz_plik_w_karcie(o, b), marlune::WynikOtwarcia::Otwarty);
        QCOMPARE(w_menu(), QStringList({b}));
        QVERIFY(test::poz(o, "MenuItem125")->isVisible());
        QVERIFY(o.przycisk(QStringLiteral("SpeedButton62"))->isEnabled());
    }

    void sciezka_z_ampersandem()
    {
        const QString a = plik(QStringLiteral("R&D.html"));
        lista({a});
        TForm1 &o = *okno_;
        QAction *p = test::poz(o, "MenuItem127");
        // In an action's text a single ampersand marks a shortcut key, so R&D.html has to be shown
        // as R&&D.html. The doubling is for display only: the entry must open, and the store must
        // keep, the plain path.
        QCOMPARE(p->text(), QString(a).replace(QStringLiteral("&"), QStringLiteral("&&")));
        p->trigger();
        QCOMPARE(o.biezacy_plik, a);
        // The search for unavailable files has to use the plain path too; the displayed one names
        // no file, and the entry would be dropped.
        test::poz(o, "MenuItem660")->trigger();
        QCOMPARE(zapisany(1), a);
        QCOMPARE(w_menu(), QStringList({p->text()}));
    }

    void blad_zapisu_listy()
    {
        const QString a = plik(QStringLiteral("a.html"));
        lista({a});
        TForm1 &o = *okno_;
        // The settings file turned into a folder: no write can succeed.
        const QString ustawienia =
            katalog_.filePath(QStringLiteral("config/Orvo_Software/Marlune.conf"));
        // Makes sure that this is the file the settings are really kept in; a folder put anywhere
        // else would block nothing.
        QVERIFY(QFileInfo(ustawienia).isFile());
        QVERIFY(QFile::remove(ustawienia));
        QVERIFY(QDir().mkpath(ustawienia));
        // Answers the question about clearing. The error comes after it, so it is the last message
        // recorded.
        komunikaty_->odpowiadaj({platform::IDYES});
        test::poz(o, "MenuItem661")->trigger();
        QCOMPARE(komunikaty_->ostatni().tekst,
                 QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego."));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        // When the store cannot be written, the window keeps its entries and the submenu stays
        // visible.
        QCOMPARE(w_menu(), QStringList({a}));
        QVERIFY(test::poz(o, "MenuItem125")->isVisible());
        // The store is shared by the class: with the folder left in place, lista() could not write
        // in a test run after this one.
        QVERIFY(QDir(ustawienia).removeRecursively());
    }
};

MARLUNE_TEST_MAIN(TestMenuOstatnich)
#include "test_menu_ostatnich.moc"
