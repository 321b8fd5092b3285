// Keyboard shortcuts: the stored number format and its text, the factory
// table on the menu items of its index paths, and their copies on pop-up
// twins and in toolbar hints.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "shell/Skroty.h"
#include "shell/StylMenu.h"
#include "shell/TabelaMenu.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QtTest>

using namespace marlune;

namespace {

// Tests shortcuts as stored numbers, as text and as Qt keys, and then their way from main menu
// items to pop-up twins and button hints. The helper twin looks up a pop-up item by its menu name
// and dotted index in tabela_popup and returns null when no row matches. Tests set a number on a
// main item with ustaw_skrot_pozycji, run the copying functions, and read the result from the twin
// or the tooltip. The window is made anew for each test, but the store belongs to the base class,
// so values written there have to be put back.
QAction *twin(TForm1 &okno, const char *menu, const char *indeks)
{
    for (int i = 0; i < liczba_pozycji_popup; ++i)
        if (QLatin1String(tabela_popup[i].menu) == QLatin1String(menu)
            && QLatin1String(tabela_popup[i].indeks) == QLatin1String(indeks))
            return okno.pozycja(QString::fromLatin1(tabela_popup[i].nazwa));
    return nullptr;
}

} // namespace

class TestSkroty : public QObject, private testy_powloki::DomZMagazynem {
    Q_OBJECT
    std::unique_ptr<TForm1> okno_;

private slots:
    void initTestCase() { przygotuj_dom(); }
    // Qt Test runs init before each data row too, so a row that changes shortcuts does not affect
    // the next one.
    void init() { okno_ = std::make_unique<TForm1>(); }
    void cleanup() { okno_.reset(); }

    void tekst_skrotu_data()
    {
        QTest::addColumn<int>("wartosc");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QKeySequence>("klawisz");
        // The low byte is the key code and the high bits are the modifiers: 16463 is 0x404F, that
        // is 0x4000 for Ctrl plus 0x4F for O.
        QTest::newRow("Ctrl+O") << 16463 << "Ctrl+O" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("F12") << 123 << "F12" << QKeySequence(Qt::Key_F12);
        QTest::newRow("Del") << 46 << "Del" << QKeySequence(Qt::Key_Delete);
        QTest::newRow("Ctrl+Tab") << 16393 << "Ctrl+Tab" << QKeySequence(Qt::CTRL | Qt::Key_Tab);
        QTest::newRow("Ctrl+Enter") << 16397 << "Ctrl+Enter" << QKeySequence(Qt::CTRL | Qt::Key_Return);
        QTest::newRow("Alt+F4") << 32883 << "Alt+F4" << QKeySequence(Qt::ALT | Qt::Key_F4);
        // 24666 is 0x605A: 0x2000 for Shift, 0x4000 for Ctrl and 0x5A for Z. The text puts Shift
        // before Ctrl.
        QTest::newRow("Shift+Ctrl+Z") << 24666 << "Shift+Ctrl+Z"
                                      << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z);
        QTest::newRow("Shift+Ctrl+Spacja") << 24608 << "Shift+Ctrl+Spacja"
                                           << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Space);
        QTest::newRow("Ctrl+Spacja") << 16416 << "Ctrl+Spacja" << QKeySequence(Qt::CTRL | Qt::Key_Space);
        // 41030 is 0xA046: 0x2000 for Shift, 0x8000 for Alt and 0x46 for F.
        QTest::newRow("Shift+Alt+F") << 41030 << "Shift+Alt+F" << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F);
        QTest::newRow("Ctrl+Alt+I") << 49225 << "Ctrl+Alt+I" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I);
        QTest::newRow("Shift+F10") << 8313 << "Shift+F10" << QKeySequence(Qt::SHIFT | Qt::Key_F10);
        QTest::newRow("Ctrl+5") << 16437 << "Ctrl+5" << QKeySequence(Qt::CTRL | Qt::Key_5);
        QTest::newRow("strzałka") << 0x25 << "←" << QKeySequence(Qt::Key_Left);
        QTest::newRow("Shift+strzałka w dół") << 0x2028 << "Shift+↓" << QKeySequence(Qt::SHIFT | Qt::Key_Down);
        // 0xD04B adds the Meta bit 0x1000 to Ctrl (0x4000) and Alt (0x8000), and the low byte 0x4B
        // is K.
        QTest::newRow("Meta między Ctrl a Alt")
            << 0xD04B << "Ctrl+Meta+Alt+K" << QKeySequence(Qt::CTRL | Qt::META | Qt::ALT | Qt::Key_K);
        // Keypad 1 has the same text as the ordinary digit, whose number is 0x4031. The keypad
        // modifier in the key sequence is what lets skrot_z_klawisza return 0x4061 and not 0x4031.
        QTest::newRow("cyfra numeryczna") << 0x4061 << "Ctrl+1"
                                          << QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_1));
        QTest::newRow("e-mail") << 0xB4 << "klawisz multimed. E-mail" << QKeySequence(Qt::Key_LaunchMail);
        // A key can work without having a text: the sequence is valid although the text is empty.
        // Empty text therefore does not mean that there is no shortcut.
        QTest::newRow("interpunkcja bez nazwy") << 0x40BA << "" << QKeySequence(Qt::CTRL | Qt::Key_Semicolon);
        QTest::newRow("brak") << 0 << "" << QKeySequence();
        // For an unknown key code the modifier is dropped as well, so 0x4007 gives an empty text
        // and not a lone "Ctrl+".
        QTest::newRow("nieznany klawisz") << 0x4007 << "" << QKeySequence();
    }
    void tekst_skrotu()
    {
        QFETCH(int, wartosc);
        QFETCH(QString, tekst);
        QFETCH(QKeySequence, klawisz);
        // The full qualification is needed because this test method has the same name and would
        // hide the function under test.
        QCOMPARE(::marlune::tekst_skrotu(quint16(wartosc)), tekst);
        QCOMPARE(klawisz_ze_skrotu(quint16(wartosc)), klawisz);
        // Both 0 and the unknown 0x4007 give an empty sequence, so the number cannot be recovered
        // from it and the way back is checked for real keys only.
        if (!klawisz.isEmpty())
            QCOMPARE(skrot_z_klawisza(klawisz), quint16(wartosc));
    }

    void tekst_na_skrot_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("wartosc");
        QTest::newRow("Ctrl+N") << "Ctrl+N" << 0x404E;
        // The four modifier bits add up to 0xF000, and F24 is 0x87. The prefixes are accepted in
        // the order Shift, Ctrl, Meta, Alt.
        QTest::newRow("wszystkie przedrostki") << "Shift+Ctrl+Meta+Alt+F24" << 0xF087;
        // The text "Ctrl+1" is read as the ordinary digit, 0x31, although keypad 1 is written the
        // same way. Text to number is therefore not an exact inverse for keypad keys.
        QTest::newRow("cyfra") << "Ctrl+1" << 0x4031;
        QTest::newRow("strzałka") << "Alt+→" << 0x8027;
        QTest::newRow("Spacja") << "Shift+Spacja" << 0x2020;
        QTest::newRow("e-mail") << "klawisz multimed. E-mail" << 0xB4;
        QTest::newRow("pusty") << "" << 0;
        QTest::newRow("sam przedrostek") << "Ctrl+" << 0;
        // The same prefixes in another order are rejected as a whole; the result is 0 and not a
        // shortcut with some modifiers missing.
        QTest::newRow("zła kolejność") << "Alt+Ctrl+N" << 0;
        QTest::newRow("nieznany") << "Ctrl+Num 1" << 0;
        QTest::newRow("oczekiwanie") << "Naciśnij klawisz(e)" << 0;
    }
    void tekst_na_skrot()
    {
        QFETCH(QString, tekst);
        QFETCH(int, wartosc);
        QCOMPARE(int(skrot_z_tekstu_skrotu(tekst)), wartosc);
        // Zero stands for text that gives no shortcut, so the way back to the same text is checked
        // only for accepted rows.
        if (wartosc)
            QCOMPARE(::marlune::tekst_skrotu(quint16(wartosc)), tekst);
    }

    void skrot_z_tekstu_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("wartosc");
        QTest::newRow("liczba") << "16463" << true << 16463;
        // A stored "0" is a valid value meaning no shortcut. The returned flag is what tells it
        // from a failed conversion, which also leaves 0.
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("najwiekszy") << "65535" << true << 65535;
        // 65536 is one more than quint16 can hold. It has to be refused, because cutting it to 16
        // bits would turn it into a valid-looking 0.
        QTest::newRow("za duży") << "65536" << false << 0;
        QTest::newRow("ujemny") << "-1" << false << 0;
        QTest::newRow("tekst") << "Ctrl+O" << false << 0;
        QTest::newRow("pusty") << "" << false << 0;
        QTest::newRow("przepełnienie") << "99999999999" << false << 0;
    }
    void skrot_z_tekstu()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, ok);
        QFETCH(int, wartosc);
        quint16 s = 0;
        QCOMPARE(::marlune::skrot_z_tekstu(tekst, s), ok);
        QCOMPARE(int(s), wartosc);
    }

    // Every factory shortcut sits on the item its index path names, in the
    // number and in the key Qt fires; no two items share one.
    void domyslne_na_pozycjach_sciezek()
    {
        QSet<quint16> wartosci;
        for (const DomyslnySkrot &s : domyslne_skroty) {
            QAction *a = okno_->pozycja_sciezki(QString::fromLatin1(s.sciezka));
            QVERIFY2(a, s.sciezka);
            QCOMPARE(a->objectName(), QString::fromLatin1(s.nazwa));
            QCOMPARE(skrot_pozycji(a), s.wartosc);
            QCOMPARE(a->shortcut(), klawisz_ze_skrotu(s.wartosc));
            QVERIFY2(!a->shortcut().isEmpty(), s.sciezka);
            // Two actions with the same key in one window are ambiguous to Qt, which then triggers
            // neither of them, so the numbers must be unique.
            QVERIFY(!wartosci.contains(s.wartosc));
            wartosci.insert(s.wartosc);
        }
        // The bookmark digits follow the menu positions, not the names.
        QCOMPARE(okno_->pozycja("MenuItem323")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_6));
        QCOMPARE(okno_->pozycja("MenuItem320")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    }

    // A shortcut fires its menu command: the handler bound to the item runs.
    void skrot_uruchamia_polecenie()
    {
        int uruchomienia = 0;
        QObject *nadawca = nullptr;
        // The handler keeps references to the two locals above, so it must not run after this
        // function returns. The window that holds it is destroyed in cleanup.
        okno_->rejestr.dodaj(QStringLiteral("MenuItem607Click"), [&](QObject *n) {
            ++uruchomienia;
            nadawca = n;
        });
        okno_->show();
        // Qt delivers window shortcuts to the active window, so the window has to be exposed and
        // activated before the key is sent. Without that the counter could stay at 0.
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
        okno_->activateWindow();
        QTest::keyClick(okno_.get(), Qt::Key_F1);
        QCOMPARE(uruchomienia, 1);
        QCOMPARE(nadawca, okno_->pozycja("MenuItem607"));
    }

    // Menus draw shortcuts in the program's own form; the keys stay.
    void tekst_w_menu_data()
    {
        QTest::addColumn<QKeySequence>("klawisz");
        QTest::addColumn<QString>("tekst");
        // Qt writes this key as Ctrl+Shift+Z, while the program's form puts Shift first.
        QTest::newRow("shift and ctrl") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "Shift+Ctrl+Z";
        QTest::newRow("enter") << QKeySequence(Qt::CTRL | Qt::Key_Return) << "Ctrl+Enter";
        QTest::newRow("space") << QKeySequence(Qt::CTRL | Qt::Key_Space) << "Ctrl+Spacja";
        QTest::newRow("function key") << QKeySequence(Qt::Key_F1) << "F1";
        QTest::newRow("alt") << QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_X) << "Shift+Alt+X";
    }
    void tekst_w_menu()
    {
        QFETCH(QKeySequence, klawisz);
        QFETCH(QString, tekst);
        // Qt menus pass the caption and the shortcut to the style as one string split by a tab.
        // The native text is built here the same way, so the input matches the platform.
        const QString podpis = QStringLiteral("Ponów\t") + klawisz.toString(QKeySequence::NativeText);
        QCOMPARE(tekst_pozycji_menu(podpis), QStringLiteral("Ponów\t") + tekst);
        // A caption without a tab has no shortcut part and must come back unchanged.
        QCOMPARE(tekst_pozycji_menu(QStringLiteral("Ponów")), QStringLiteral("Ponów"));
        QVERIFY(qobject_cast<StylMenu *>(okno_->style()));
    }

    // The second argument decides how far the reset goes. With the main window, factory items get
    // their numbers back (0.2 returns from 16466 to 16463) and the others keep theirs. With an
    // object named Form18, items outside the factory table are cleared too, so 0.9 drops from
    // 16465 to 0.
    void standardowe_z_okna_skrotow_czysci_reszte()
    {
        QAction *obca = okno_->pozycja_sciezki("0.9");
        ustaw_skrot_pozycji(obca, 16465);
        ustaw_skrot_pozycji(okno_->pozycja_sciezki("0.2"), 16466);
        ustaw_standardowe_skroty_klawiaturowe(*okno_, okno_.get());
        QCOMPARE(skrot_pozycji(obca), quint16(16465));
        QCOMPARE(skrot_pozycji(okno_->pozycja_sciezki("0.2")), quint16(16463));

        // A plain QObject is enough here, because its object name is what makes the call count as
        // coming from that form.
        QObject form18;
        form18.setObjectName(QStringLiteral("Form18"));
        ustaw_standardowe_skroty_klawiaturowe(*okno_, &form18);
        QCOMPARE(skrot_pozycji(obca), quint16(0));
        QVERIFY(obca->shortcut().isEmpty());
        int z_skrotem = 0;
        // The comparison adds 0 or 1 for each path. The sum must equal the size of the factory
        // table, which proves that no other item kept a shortcut.
        for (const QString &s : okno_->sciezki_menu())
            z_skrotem += skrot_pozycji(okno_->pozycja_sciezki(s)) != 0;
        QCOMPARE(z_skrotem, liczba_domyslnych_skrotow);
    }

    // A hidden third-level item keeps its shortcut and its children are
    // not read.
    void ukryta_pozycja_trzeciego_poziomu()
    {
        // Both stored numbers differ from the factory ones, so it shows which items were read. The
        // hidden 1.28.0 stays at 16432 (Ctrl+0), while its neighbour 1.29.0 takes 16466.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "1.28.0", "16465"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "1.29.0", "16466"));
        QAction *ukryta = okno_->pozycja_sciezki("1.28.0");
        ukryta->setVisible(false);
        wczytaj_skroty(*okno_);
        QCOMPARE(skrot_pozycji(ukryta), quint16(16432));
        QCOMPARE(skrot_pozycji(okno_->pozycja_sciezki("1.29.0")), quint16(16466));
        // Under a visible third-level head the fourth level is read.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "3.11.5.0", "16467"));
        wczytaj_skroty(*okno_);
        QCOMPARE(skrot_pozycji(okno_->pozycja_sciezki("3.11.5.0")), quint16(16467));
        // The factory numbers 16432 and 24624 are written back and the extra entry is removed,
        // because the store outlives this window and later windows would load the changed values.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "1.28.0", "16432"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "1.29.0", "24624"));
        QVERIFY(usun_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, "3.11.5.0"));
    }

    // Rows pair a pop-up position with the main menu path it copies. The two numberings are
    // independent: position 10 of PM_SynEdit belongs to 1.7. A dotted index such as 16.6 leads
    // into a submenu of the pop-up.
    void blizniaki_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("indeks");
        QTest::addColumn<QString>("sciezka");
        QTest::newRow("edytor: cofnij") << "PM_SynEdit" << "3" << "1.0";
        QTest::newRow("edytor: usuń") << "PM_SynEdit" << "10" << "1.7";
        QTest::newRow("edytor: zakładka 6") << "PM_SynEdit" << "16.6" << "1.28.6";
        QTest::newRow("edytor: ustaw 9") << "PM_SynEdit" << "17.9" << "1.29.9";
        QTest::newRow("edytor: język") << "PM_SynEdit" << "27" << "9.3.0";
        QTest::newRow("edytor: plik przy kursorze") << "PM_SynEdit" << "40" << "0.4";
        QTest::newRow("walidacja") << "PM_OknoWalidacji" << "0" << "8.7";
        QTest::newRow("karta: zamknij") << "PM_Karta" << "0" << "0.20";
        QTest::newRow("nowy: HTML 5") << "PM_PrzyciskNowy" << "0" << "0.0.0";
        QTest::newRow("sesje") << "PM_Sesje" << "22" << "0.11.22";
        QTest::newRow("znaki: spacja") << "PM_PrzyciskWZnakiSpecjalne" << "0" << "3.27.0";
        QTest::newRow("data") << "PM_DataCzas" << "3" << "3.17.3";
        QTest::newRow("data po separatorze") << "PM_DataCzas" << "7" << "3.17.7";
        QTest::newRow("nagłówki") << "PM_PrzyciskWNaglowki" << "0" << "3.1.0";
    }
    void blizniaki()
    {
        QFETCH(QString, menu);
        QFETCH(QString, indeks);
        QFETCH(QString, sciezka);
        QAction *glowna = okno_->pozycja_sciezki(sciezka);
        QAction *kopia = twin(*okno_, menu.toLatin1().constData(), indeks.toLatin1().constData());
        QVERIFY(glowna && kopia);
        QCOMPARE(skrot_pozycji(kopia), skrot_pozycji(glowna));
        QCOMPARE(kopia->shortcut(), glowna->shortcut());
        // A new shortcut on the main item reaches the twin; none clears it.
        ustaw_skrot_pozycji(glowna, 16465);
        // Both functions are called because drop-downs also get shortcuts from the one that sets
        // the button hints. A row can then name a menu served by either of them.
        ustaw_skroty_menu_popup(*okno_, okno_.get());
        ustaw_podpowiedzi_przyciskow_speedbutton(*okno_, okno_.get());
        QCOMPARE(skrot_pozycji(kopia), quint16(16465));
        // Clearing has to be copied like any other value. A copy that skipped zero would leave the
        // old 16465 on the twin, and its key would go on working.
        ustaw_skrot_pozycji(glowna, 0);
        ustaw_skroty_menu_popup(*okno_, okno_.get());
        ustaw_podpowiedzi_przyciskow_speedbutton(*okno_, okno_.get());
        QCOMPARE(skrot_pozycji(kopia), quint16(0));
        QVERIFY(kopia->shortcut().isEmpty());
    }

    // The new-document drop-down's SQLite and PostgreSQL items never show one.
    void nowy_sqlite_bez_skrotu()
    {
        // The main item gets a shortcut on purpose, so the zero on its twin shows that copying
        // skips this item and not that there was nothing to copy.
        ustaw_skrot_pozycji(okno_->pozycja_sciezki("0.0.9"), 16465);
        ustaw_skroty_menu_popup(*okno_, okno_.get());
        QCOMPARE(skrot_pozycji(twin(*okno_, "PM_PrzyciskNowy", "9")), quint16(0));
        QCOMPARE(skrot_pozycji(twin(*okno_, "PM_PrzyciskNowy", "10")), quint16(0));
    }

    // Placeholder items of the drop-downs take caption and handler.
    void rozwijane_przejmuja_podpis_i_obsluge()
    {
        QAction *euro = twin(*okno_, "PM_PrzyciskWZnakiSpecjalne", "20");
        QAction *glowna = okno_->pozycja_sciezki("3.27.20");
        QCOMPARE(euro->text(), glowna->text());
        QVERIFY(!euro->text().isEmpty());
        QCOMPARE(skrot_pozycji(euro), quint16(16453));
        // The property holds the name under which the handler is registered. Registering a
        // function under that name lets the test watch what the twin's trigger reaches.
        const QString obsluga = glowna->property("obsluga").toString();
        QVERIFY(!obsluga.isEmpty());
        QObject *nadawca = nullptr;
        okno_->rejestr.dodaj(obsluga, [&](QObject *n) { nadawca = n; });
        euro->trigger();
        // The handler receives the item that was triggered, so for a twin the sender is the twin
        // and not the main menu item.
        QCOMPARE(nadawca, euro);
        // Running the copy again binds nothing twice.
        ustaw_skroty_menu_popup(*okno_, okno_.get());
        // A second connection made by the repeated copy would run the handler twice for one
        // trigger and give 2 here.
        int razy = 0;
        okno_->rejestr.dodaj(obsluga, [&](QObject *) { ++razy; });
        euro->trigger();
        QCOMPARE(razy, 1);

        QAction *grupa = twin(*okno_, "PM_JS_Zdarzenia", "3");
        QCOMPARE(grupa->text(), okno_->pozycja_sciezki("5.19.3")->text());
        // The index 4.22 lies one level deeper, so this shows that captions are copied inside
        // submenus as well as at the top level.
        QAction *zdarzenie = twin(*okno_, "PM_JS_Zdarzenia", "4.22");
        QCOMPARE(zdarzenie->text(), okno_->pozycja_sciezki("5.19.4.22")->text());
        QAction *edytor = twin(*okno_, "PM_SynEdit", "40");
        QCOMPARE(edytor->property("obsluga").toString(), QStringLiteral("MenuItem968Click"));
        QAction *kolor = twin(*okno_, "PM_PodstawoweKolory", "15");
        QCOMPARE(kolor->text(), okno_->pozycja_sciezki("3.14.15")->text());
    }

    void podpowiedzi_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("podpowiedz");
        QTest::newRow("drukuj") << "SpeedButton17" << "Drukuj (Ctrl+P)";
        QTest::newRow("otwórz") << "SpeedButton4" << "Otwórz (Ctrl+O)";
        // Without a shortcut the hint is the bare caption, with no empty brackets.
        QTest::newRow("bez skrótu") << "SpeedButton64" << "Zapisz wszystkie";
        QTest::newRow("rozwijany") << "SpeedButton63" << "Nowy plik";
        QTest::newRow("usuń") << "SpeedButton10" << "Usuń (Del)";
        QTest::newRow("tabela") << "SpeedButton123" << "Tabela (Shift+Ctrl+T)";
        QTest::newRow("php") << "SpeedButton116" << "Szablon <?php ?> (Ctrl+Alt+P)";
        // The mouse wheel part is fixed text that shares the brackets with the shortcut, joined by
        // "lub" when there is one.
        QTest::newRow("zwiększ") << "SpeedButton152" << "Zwiększ rozmiar tekstu (F2 lub Ctrl+kółko myszy w górę)";
        QTest::newRow("zmniejsz") << "SpeedButton153"
                                  << "Zmniejsz rozmiar tekstu (Ctrl+F2 lub Ctrl+kółko myszy w dół)";
    }
    void podpowiedzi()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, podpowiedz);
        QCOMPARE(okno_->przycisk(przycisk)->toolTip(), podpowiedz);
    }

    // Hints have to follow a shortcut that is removed, one that is added, and one that is removed
    // while the wheel text stays. Path 0.9 gets 32851, which is 0x8053: 0x8000 for Alt and 0x53
    // for S, shown as "(Alt+S)".
    void podpowiedzi_po_zmianie_skrotow()
    {
        ustaw_skrot_pozycji(okno_->pozycja_sciezki("0.17"), 0);
        ustaw_skrot_pozycji(okno_->pozycja_sciezki("1.35"), 0);
        ustaw_skrot_pozycji(okno_->pozycja_sciezki("0.9"), 32851);
        ustaw_podpowiedzi_przyciskow_speedbutton(*okno_, okno_.get());
        // The repeated call is deliberate: a hint must be built afresh each time, or the second
        // run would append another pair of brackets.
        ustaw_podpowiedzi_przyciskow_speedbutton(*okno_, okno_.get());
        QCOMPARE(okno_->przycisk("SpeedButton17")->toolTip(), QStringLiteral("Drukuj"));
        QCOMPARE(okno_->przycisk("SpeedButton64")->toolTip(), QStringLiteral("Zapisz wszystkie (Alt+S)"));
        QCOMPARE(okno_->przycisk("SpeedButton152")->toolTip(),
                 QStringLiteral("Zwiększ rozmiar tekstu (Ctrl+kółko myszy w górę)"));
        // Every button of the bars but the blank spacers has its hint.
        for (int i = 0; i < liczba_przyciskow; ++i) {
            const PrzyciskPaska &p = tabela_przyciskow[i];
            // Spacer rows in the button table have no hint by design, so they are left out before
            // the check.
            if (p.odstep)
                continue;
            QVERIFY2(!okno_->przycisk(QString::fromLatin1(p.nazwa))->toolTip().isEmpty(), p.nazwa);
        }
        // The drop-downs filled by the form take the shortcuts too.
        ustaw_skrot_pozycji(okno_->pozycja_sciezki("5.17.3"), 16465);
        // This call alone must reach the drop-down, as ustaw_skroty_menu_popup is not run in this
        // test.
        ustaw_podpowiedzi_przyciskow_speedbutton(*okno_, okno_.get());
        QCOMPARE(skrot_pozycji(twin(*okno_, "PM_PrzyciskJSDataCzas", "3")), quint16(16465));
        // 32840 is 0x8048, that is Alt+H.
        QCOMPARE(skrot_pozycji(twin(*okno_, "PM_PrzyciskWNaglowki", "0")), quint16(32840));
    }
};

MARLUNE_TEST_MAIN(TestSkroty)
#include "test_skroty.moc"
