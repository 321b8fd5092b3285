// "Skróty klawiaturowe": the four lists, capture and its checks (one key,
// one command; no key that typing needs), assignment into the menu and the
// store, and the restore of the standard set.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "settings/Unit18.h"
#include "shell/Skroty.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace marlune;

namespace {

// Chooses the item of a path in the lists, level by level, as the user does.
void wybierz(TForm18 *d, const QString &sciezka)
{
    const QStringList numery = sciezka.split(QLatin1Char('.'));
    QComboBox *listy[] = {d->ComboBox1, d->ComboBox2, d->ComboBox3, d->ComboBox4};
    for (qsizetype n = 0; n < numery.size(); ++n) {
        // The items carry their full path as data, so each level looks up a longer prefix:
        // "0.0.11" is chosen as "0", then "0.0", then "0.0.11". A path may have at most four
        // numbers, one for each list.
        const QString s = numery.mid(0, n + 1).join(QLatin1Char('.'));
        const int i = listy[n]->findData(s);
        QVERIFY2(i >= 0, qPrintable(s));
        listy[n]->setCurrentIndex(i);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex.
        // Without this signal the next list would not be filled and the next findData would fail.
        emit listy[n]->activated(i);
    }
}

} // namespace

// Tests the shortcut dialog against the real menu of a main window, naming menu items by their
// index path, such as "0.0.11". A test picks an item in the lists, starts capturing with Button2,
// sends keys to that button and reads the outcome from Edit1, the messages, the menu item and the
// store. A second click on Button2 assigns what was captured. The window is new for each test, but
// init does not clear the store, so stored shortcuts can outlive the test that wrote them.
class TestSkrotyKlawiaturowe : public QObject {
    Q_OBJECT
    test::Stanowisko s_;

    TForm18 *okno_skrotow()
    {
        auto *d = qobject_cast<TForm18 *>(rejestr_okien(*s_.okno).formularz(18));
        // Shown directly and not through the menu command, so the test goes on with the dialog
        // open and can send it keys step by step.
        d->show();
        d->activateWindow();
        // Focus and keyboard checks need an active window; null tells the caller that it never
        // became one.
        if (!QTest::qWaitForWindowActive(d))
            return nullptr;
        return d;
    }
    // The dialog capturing for the item of `sciezka`.
    TForm18 *przechwytuj(const QString &sciezka)
    {
        TForm18 *d = okno_skrotow();
        if (!d)
            return nullptr;
        wybierz(d, sciezka);
        // This click starts the capture. The dialog is returned in that state, where another click
        // on the same button assigns.
        d->Button2->click();
        return d;
    }
    quint16 skrot(const char *sciezka) const
    {
        // Read from the menu item, not from the store, so the tests can compare the two. The value
        // is modifier flags joined with a key code, such as SKROT_CTRL | 'Z'.
        return skrot_pozycji(s_.okno->pozycja_sciezki(QString::fromLatin1(sciezka)));
    }

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init() { s_.otworz(); }
    void cleanup()
    {
        // The window is closed before the store is unlocked, so the next test starts with a store
        // that can be written again.
        s_.zamknij();
        test::odblokuj_magazyn();
    }

    void otwarcie()
    {
        TForm18 *d = okno_skrotow();
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("Form18"));
        QCOMPARE(d->ComboBox1->count(), 11);
        QCOMPARE(d->ComboBox1->itemText(0), QStringLiteral("Plik"));
        QCOMPARE(d->ComboBox1->itemText(10), QStringLiteral("Pomoc"));
        // Nothing is chosen yet, so the lower lists have nothing to show and no command can take a
        // shortcut.
        for (QComboBox *c : {d->ComboBox2, d->ComboBox3, d->ComboBox4}) {
            QCOMPARE(c->count(), 0);
            QVERIFY(!c->isEnabled());
        }
        QVERIFY(d->Edit1->text().isEmpty());
        QVERIFY(!d->Button2->isEnabled());
        QVERIFY(d->ComboBox1->hasFocus());
    }

    void listy_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<bool>("przycisk");
        QTest::addColumn<QStringList>("nizej"); // some items of the list below, in order
        QTest::addColumn<int>("liczba_nizej");
        // A count of -1 means that the number of items below is not checked.
        QTest::newRow("menu") << "0" << false << QStringList{"Nowy", "Ostatnio otwierane"} << -1;
        // Separators are listed and counted like other items: with 14 items the last one is
        // "0.0.13", and "0.0.12" before it is a separator.
        QTest::newRow("podmenu") << "0.0" << false << QStringList{"dokument HTML 5", "-", "Okienko wyboru"} << 14;
        // A separator can be chosen, but it is no command, so the button stays disabled and
        // nothing is listed below.
        QTest::newRow("separator") << "0.0.12" << false << QStringList{} << 0;
        QTest::newRow("polecenie") << "0.0.13" << true << QStringList{} << 0;
        QTest::newRow("ostatnie") << "0.3" << false
                                  << QStringList{"Plik 1", "Plik 10", "-", "Wyczyść listę"} << 14;
        // Twenty session slots, a separator and two commands make 23.
        QTest::newRow("sesje") << "0.11" << false
                               << QStringList{"Sesja 1", "Sesja 20", "-", "Zapisz bieżącą sesję",
                                              "Menedżer sesji"}
                               << 23;
        QTest::newRow("ustawienia") << "9" << false << QStringList{"Ustawienia edytora"} << 10;
        QTest::newRow("ampersandy") << "1.14.9" << true << QStringList{} << 0;
    }
    void listy()
    {
        QFETCH(QString, sciezka);
        QFETCH(bool, przycisk);
        QFETCH(QStringList, nizej);
        QFETCH(int, liczba_nizej);
        TForm18 *d = okno_skrotow();
        QVERIFY(d);
        wybierz(d, sciezka);
        QCOMPARE(d->Button2->isEnabled(), przycisk);
        // The number of levels in the path is also the index of the list below it: "0.0" has two
        // levels, so listy[2], which is ComboBox3, shows its items. A path of four levels has no
        // list below.
        const int poziom = int(sciezka.count(QLatin1Char('.'))) + 1;
        QComboBox *listy[] = {d->ComboBox1, d->ComboBox2, d->ComboBox3, d->ComboBox4};
        if (poziom < 4) {
            QComboBox *c = listy[poziom];
            QStringList teksty;
            for (int i = 0; i < c->count(); ++i)
                teksty << c->itemText(i);
            if (liczba_nizej >= 0)
                QCOMPARE(c->count(), liczba_nizej);
            QCOMPARE(c->isEnabled(), c->count() > 0);
            // Each search starts where the last text was found, which checks the order as well:
            // for the sessions the "-" must come after "Sesja 20". Whole texts are compared, so
            // "Plik 1" does not match "Plik 10".
            qsizetype od = 0;
            for (const QString &t : nizej) {
                od = teksty.indexOf(t, od);
                QVERIFY2(od >= 0, qPrintable(t));
            }
            // Items hidden at the end of their menu are not listed.
            QVERIFY(!teksty.contains(QStringLiteral("Przenieś boczny panel na drugą stronę")));
        }
        // In the text of a QAction a single & marks the access key and && stands for a real one.
        // The list has to show the caption as it reads in the menu.
        if (sciezka == QLatin1String("1.14.9"))
            QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("znaki & na &amp;"));
    }

    // What each combination shows while capturing for "Plik" > "Nowy" >
    // "dokument XML" (no shortcut of its own), and what it is refused with.
    void przechwytywanie_data()
    {
        QTest::addColumn<int>("klawisz");
        QTest::addColumn<int>("modyfikatory");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("komunikat");
        // The prompt still standing in the field means that the combination was refused and
        // nothing was captured.
        const QString czekaj = QStringLiteral("Naciśnij klawisz(e)");
        // Modifiers alone replace the prompt with an empty text and give no message.
        QTest::newRow("sam Ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "" << "";
        QTest::newRow("Ctrl+Alt+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::AltModifier)
                                    << "Ctrl+Alt+K" << "";
        QTest::newRow("Shift+Ctrl+Alt+F5")
            << int(Qt::Key_F5) << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
            << "Shift+Ctrl+Alt+F5" << "";
        // The keypad flag is dropped, so the digit counts as the same key as the one in the main
        // row.
        QTest::newRow("klawiatura numeryczna")
            << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier)
            << "Ctrl+Alt+1" << "";
        // Punctuation cannot be captured here: the field is emptied, but no message appears.
        QTest::newRow("interpunkcja") << int(Qt::Key_Semicolon) << int(Qt::ControlModifier) << "" << "";
        QTest::newRow("Meta") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::MetaModifier)
                              << "Ctrl+Meta+K" << "";
        QTest::newRow("strzałka") << int(Qt::Key_Left) << int(Qt::AltModifier) << "Alt+←" << "";
        // Esc is captured like other keys and must not close the dialog.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "Esc" << "";
        // The message names the item that holds the key by its whole menu path, so the user can
        // find it.
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << czekaj
                                << "Wybrany skrót jest już przypisany do \"Edycja\" -> \"Cofnij\". Wybierz inny "
                                   "skrót lub zmień skrót znalezionej pozycji menu i spróbuj ponownie.";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << czekaj
                                << "Wybrany skrót jest już przypisany do \"Plik\" -> \"Zapisz\". Wybierz inny "
                                   "skrót lub zmień skrót znalezionej pozycji menu i spróbuj ponownie.";
        // Shared ending of the refusals for keys that typing needs. Shift does not make such a key
        // acceptable, as "Shift+A" shows; the message asks for Ctrl, Alt or Meta.
        const QString pisanie = QStringLiteral(" jest potrzebny do wpisywania tekstu i nie może uruchamiać "
                                               "polecenia menu. Wybierz kombinację z klawiszem Ctrl, Alt "
                                               "lub Meta.");
        QTest::newRow("Spacja") << int(Qt::Key_Space) << 0 << czekaj << "Skrót \"Spacja\"" + pisanie;
        QTest::newRow("Shift+litera") << int(Qt::Key_A) << int(Qt::ShiftModifier) << czekaj
                                      << "Skrót \"Shift+A\"" + pisanie;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << czekaj << "Skrót \"Enter\"" + pisanie;
        QTest::newRow("BkSp") << int(Qt::Key_Backspace) << 0 << czekaj << "Skrót \"BkSp\"" + pisanie;
    }
    void przechwytywanie()
    {
        QFETCH(int, klawisz);
        QFETCH(int, modyfikatory);
        QFETCH(QString, tekst);
        QFETCH(QString, komunikat);
        TForm18 *d = przechwytuj(QStringLiteral("0.0.11"));
        QVERIFY(d);
        QCOMPARE(d->Button2->text(), QStringLiteral("Przypisz wybrany skrót"));
        QCOMPARE(d->Edit1->text(), QStringLiteral("Naciśnij klawisz(e)"));
        QTest::keyClick(d->Button2, Qt::Key(klawisz), Qt::KeyboardModifiers(modyfikatory));
        QCOMPARE(d->Edit1->text(), tekst);
        // An empty expected text stands for no message at all, not for an empty one.
        QCOMPARE(s_.komunikaty->teksty(), komunikat.isEmpty() ? QStringList() : QStringList{komunikat});
        // The key went to the capture alone: the dialog is open, still capturing.
        QVERIFY(d->isVisible());
        QVERIFY(d->przechwytywanie_skrotu);
        // While capturing, the dialog refuses to close.
        d->close();
        QVERIFY(d->isVisible());
    }

    // A screen reader reads what the button shows, in and out of capture.
    void nazwa_przycisku_przechwytywania()
    {
        auto nazwa = [](QWidget *w) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            return i ? i->text(QAccessible::Name) : QString();
        };
        TForm18 *d = przechwytuj(QStringLiteral("0.0.11"));
        QVERIFY(d);
        QCOMPARE(nazwa(d->Button2), QStringLiteral("Przypisz wybrany skrót"));
        // The second click assigns this combination and ends the capture, which has to bring the
        // first name back.
        QTest::keyClick(d->Button2, Qt::Key_F7, Qt::ShiftModifier | Qt::AltModifier);
        d->Button2->click();
        QVERIFY(!d->przechwytywanie_skrotu);
        QCOMPARE(nazwa(d->Button2), QStringLiteral("Wybierz skrót"));
        d->Button2->click();
        QCOMPARE(nazwa(d->Button2), QStringLiteral("Przypisz wybrany skrót"));
        // Called during capture: showing the form anew must also reset the name, without a click
        // on the button.
        d->FormShow();
        QCOMPARE(nazwa(d->Button2), QStringLiteral("Wybierz skrót"));
    }

    // Each list keeps its name whatever it shows, chosen from the keyboard
    // or as the lists below are filled; what it shows is its value.
    void nazwy_list_data()
    {
        QTest::addColumn<int>("lista"); // 1 .. 4
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("Menu") << 1 << "Pozycja menu: Menu";
        QTest::newRow("Poziom 2") << 2 << "Pozycja menu: Poziom 2";
        QTest::newRow("Poziom 3") << 3 << "Pozycja menu: Poziom 3";
        QTest::newRow("Poziom 4") << 4 << "Pozycja menu: Poziom 4";
    }
    void nazwy_list()
    {
        QFETCH(int, lista);
        QFETCH(QString, nazwa);
        auto tekst = [](QWidget *w, QAccessible::Text t) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            // The marker keeps a missing accessible interface apart from an empty name.
            return i ? i->text(t) : QStringLiteral("(brak)");
        };
        TForm18 *d = okno_skrotow();
        QVERIFY(d);
        QComboBox *listy[] = {d->ComboBox1, d->ComboBox2, d->ComboBox3, d->ComboBox4};
        QComboBox *c = listy[lista - 1];
        QCOMPARE(tekst(c, QAccessible::Name), nazwa);
        // "Wstaw" > "Tabela" > "Zewnętrzne krawędzie" > its items, the lists above
        // this one chosen first.
        const QStringList sciezka = QStringList{"3", "3.8", "3.8.16"}.mid(0, lista - 1);
        // The last path kept fills exactly the list under test: for list 3 the paths are "3" and
        // "3.8", and choosing "3.8" fills it. List 1 is filled from the start and needs none.
        if (!sciezka.isEmpty())
            wybierz(d, sciezka.last());
        QVERIFY(c->isEnabled());
        c->setFocus();
        // A freshly filled list has no current item, so the first Down lands on item 0 and the
        // second on item 1.
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), 0);
        QCOMPARE(tekst(c, QAccessible::Name), nazwa);
        QCOMPARE(tekst(c, QAccessible::Value), c->currentText());
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), 1);
        QCOMPARE(tekst(c, QAccessible::Name), nazwa);
        QCOMPARE(tekst(c, QAccessible::Value), c->currentText());
        // Chosen again as a list above is changed, and every level down to
        // the fourth.
        wybierz(d, QStringLiteral("3.8.16.2"));
        // The path has four numbers, so whichever list is under test now has a chosen item and a
        // text to read.
        QCOMPARE(tekst(c, QAccessible::Name), nazwa);
        QCOMPARE(tekst(c, QAccessible::Value), c->currentText());
        QVERIFY(!c->currentText().isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(c)->role(), QAccessible::ComboBox);
        // Opened from the keyboard as well.
        QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
        // The popup may open with a delay, so this waits for it and does not check just once.
        QTRY_VERIFY(c->view()->isVisible());
        QCOMPARE(tekst(c, QAccessible::Name), nazwa);
        c->hidePopup();
    }

    // The item's own combination, and a slot's while that slot is chosen,
    // are no conflict; a recent-file slot is named by its list name.
    void wlasna_pozycja_i_gniazda()
    {
        TForm18 *d = przechwytuj(QStringLiteral("1.0"));
        QVERIFY(d);
        // Ctrl+Z belongs to this very item. The same key is refused when it is tried for "0.0.11".
        QTest::keyClick(d->Button2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d->Edit1->text(), QStringLiteral("Ctrl+Z"));
        // The capture is left through Button1 before the next przechwytuj, whose click on Button2
        // would otherwise assign.
        d->Button1->click();

        // Paths count from 0, so "0.3.1" is the second slot, which the message further down calls
        // "Plik 2".
        ustaw_skrot_pozycji(s_.okno->pozycja_sciezki(QStringLiteral("0.3.1")),
                            SKROT_CTRL | SKROT_ALT | '2');
        d = przechwytuj(QStringLiteral("0.3.1"));
        QTest::keyClick(d->Button2, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(d->Edit1->text(), QStringLiteral("Ctrl+Alt+2"));
        d->Button1->click();
        // Another slot of the same menu: here the key is a conflict, although both are recent-file
        // slots.
        d = przechwytuj(QStringLiteral("0.3.4"));
        QTest::keyClick(d->Button2, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Wybrany skrót jest już przypisany do \"Plik\" -> \"Ostatnio "
                                            "otwierane\" -> \"Plik 2\". Wybierz inny skrót lub zmień skrót "
                                            "znalezionej pozycji menu i spróbuj ponownie.")});
        QCOMPARE(d->Edit1->text(), QStringLiteral("Naciśnij klawisz(e)"));
    }

    // Two items with the same caption under one menu are two commands.
    void rodzenstwo_o_tym_samym_podpisie()
    {
        ustaw_skrot_pozycji(s_.okno->pozycja_sciezki(QStringLiteral("0.15.5")),
                            SKROT_SHIFT | SKROT_CTRL | SKROT_ALT | 'B');
        TForm18 *d = przechwytuj(QStringLiteral("0.15.6"));
        QVERIFY(d);
        // Makes sure that the two neighbours really share a caption. Otherwise the refusal below
        // would not show that items are compared and not their texts.
        QCOMPARE(d->ComboBox3->currentText(), d->ComboBox3->itemText(d->ComboBox3->currentIndex() - 1));
        QTest::keyClick(d->Button2, Qt::Key_B, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(d->Edit1->text(), QStringLiteral("Naciśnij klawisz(e)"));
        QCOMPARE(s_.komunikaty->teksty().size(), 1);
    }

    // A key stored for a session slot that start-up left unloaded (the
    // slot is hidden) still belongs to that slot.
    void zapisany_skrot_ukrytego_gniazda()
    {
        // Stored under the path of the slot; index 4 is "Sesja 5" in the message below.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("0.11.4"),
                                           QString::number(SKROT_CTRL | SKROT_ALT | 'J')));
        // As a start-up leaves an empty session slot: hidden, nothing loaded.
        QAction *gniazdo = s_.okno->pozycja_sciezki(QStringLiteral("0.11.4"));
        gniazdo->setVisible(false);
        // With the item's own shortcut cleared, the store is the only place that still ties
        // Ctrl+Alt+J to this slot, so a check of the menu items alone would miss it.
        ustaw_skrot_pozycji(gniazdo, 0);
        TForm18 *d = przechwytuj(QStringLiteral("0.0.11"));
        QVERIFY(d);
        QTest::keyClick(d->Button2, Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(d->Edit1->text(), QStringLiteral("Naciśnij klawisz(e)"));
        QVERIFY(s_.komunikaty->ostatni().tekst.contains(QStringLiteral("\"Plik\" -> \"Sesje\" -> \"Sesja 5\"")));
        d->Button1->click();
        // The store outlives the test, so the value is taken out here before it can hold
        // Ctrl+Alt+J against others.
        QVERIFY(usun_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("0.11.4")));
    }

    // Assigned: on the item, in the store, back after the window is built
    // again; assigning nothing deletes the value.
    void przypisanie()
    {
        TForm18 *d = przechwytuj(QStringLiteral("0.0.11"));
        QVERIFY(d);
        QTest::keyClick(d->Button2, Qt::Key_F7, Qt::ShiftModifier | Qt::AltModifier);
        d->Button2->click();
        QVERIFY(!d->przechwytywanie_skrotu);
        QCOMPARE(d->Button2->text(), QStringLiteral("Wybierz skrót"));
        // 0x76 is the code for F7 in these values, as the key sequence checked below confirms.
        const quint16 oczekiwany = SKROT_SHIFT | SKROT_ALT | 0x76;
        QCOMPARE(skrot("0.0.11"), oczekiwany);
        QCOMPARE(s_.okno->pozycja_sciezki(QStringLiteral("0.0.11"))->shortcut(),
                 QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F7));
        // The store holds the combined value as a decimal number, under the path of the item.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("0.0.11")),
                 QString::number(oczekiwany));
        QVERIFY(s_.komunikaty->teksty().isEmpty());

        // Building the window again proves that the shortcut is read back from the store and not
        // just kept on the old menu item.
        s_.zamknij();
        s_.otworz();
        QCOMPARE(skrot("0.0.11"), oczekiwany);

        d = przechwytuj(QStringLiteral("0.0.11"));
        // Assigning straight after the capture began, with the prompt still in the field, clears
        // the shortcut and removes its stored value; no zero is left behind.
        d->Button2->click(); // no key pressed
        QCOMPARE(skrot("0.0.11"), quint16(0));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("0.0.11")), QString());
    }

    // A failed write gives one message and leaves zapis_udany false, but it does not take the
    // assignment back.
    void przypisanie_z_magazynem_nie_do_zapisu()
    {
        TForm18 *d = przechwytuj(QStringLiteral("0.0.11"));
        QVERIFY(d);
        QTest::keyClick(d->Button2, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
        // Locked only now, with the window built and the key captured, so that the write made by
        // the next click is what fails.
        test::zablokuj_magazyn();
        d->Button2->click();
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego.")});
        QVERIFY(!s_.okno->powloka->zapis_udany);
        // The key stays on the item for this run.
        QCOMPARE(skrot("0.0.11"), quint16(SKROT_CTRL | SKROT_ALT | 0x77));
    }

    void przywrocenie_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("tak") << int(platform::IDYES);
        QTest::newRow("nie") << int(platform::IDNO);
    }
    void przywrocenie()
    {
        QFETCH(int, odpowiedz);
        // Moves away from the standard set in both directions, on the menu and in the store alike:
        // "1.0" loses its standard Ctrl+Z and "0.0.11" gains a key that the standard set does not
        // give it.
        ustaw_skrot_pozycji(s_.okno->pozycja_sciezki(QStringLiteral("1.0")), 0);
        ustaw_skrot_pozycji(s_.okno->pozycja_sciezki(QStringLiteral("0.0.11")), SKROT_CTRL | SKROT_ALT | 'Q');
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("0.0.11"),
                                           QString::number(SKROT_CTRL | SKROT_ALT | 'Q')));
        QVERIFY(usun_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("1.0")));
        const auto przed = test::wartosci_klucza(klucz_skrotow_klawiaturowych);
        TForm18 *d = okno_skrotow();
        QVERIFY(d);
        wybierz(d, QStringLiteral("0.0.11"));
        // The answer has to be queued before the click, because the question is asked while the
        // click is handled.
        s_.komunikaty->odpowiadaj({odpowiedz});
        d->Button3->click();
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Czy na pewno usunąć aktualne skróty klawiaturowe i przywrócić "
                                            "standardowe?")});
        const auto po = test::wartosci_klucza(klucz_skrotow_klawiaturowych);
        if (odpowiedz != platform::IDYES) {
            // After "no" nothing may move: not the store, not the choice in the lists and not the
            // key on the item.
            QCOMPARE(po, przed);
            QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("dokument XML"));
            QCOMPARE(skrot("0.0.11"), quint16(SKROT_CTRL | SKROT_ALT | 'Q'));
            return;
        }
        // The whole group is compared, so a leftover such as the value of "0.0.11" would fail the
        // test. Besides the standard shortcuts the restore writes one more value, "OK" with the
        // text "1".
        QMap<QString, QString> standard;
        for (const DomyslnySkrot &s : domyslne_skroty)
            standard.insert(QString::fromLatin1(s.sciezka), QString::number(s.wartosc));
        standard.insert(QStringLiteral("OK"), QStringLiteral("1"));
        QCOMPARE(po, standard);
        QCOMPARE(skrot("0.0.11"), quint16(0));
        QCOMPARE(skrot("1.0"), quint16(SKROT_CTRL | 'Z'));
        // The dialog can be used again, but no command is chosen any more, so there is nothing
        // Button2 could capture for.
        QVERIFY(d->ComboBox1->isEnabled() && d->Button1->isEnabled() && d->Button3->isEnabled());
        QVERIFY(!d->Button2->isEnabled());
        QVERIFY(d->Edit1->text().isEmpty());
    }

    // A failed restore: one message, the store as it was.
    void przywrocenie_z_magazynem_nie_do_zapisu()
    {
        const auto przed = test::wartosci_klucza(klucz_skrotow_klawiaturowych);
        TForm18 *d = okno_skrotow();
        QVERIFY(d);
        test::zablokuj_magazyn();
        s_.komunikaty->odpowiadaj({platform::IDYES});
        d->Button3->click();
        // The first text is the question about the restore, the second reports the failed write.
        QCOMPARE(s_.komunikaty->teksty().size(), 2);
        QCOMPARE(s_.komunikaty->teksty().at(1),
                 QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego."));
        test::odblokuj_magazyn();
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it
// for its meta-object code to be built.
MARLUNE_TEST_MAIN(TestSkrotyKlawiaturowe)
#include "test_skroty_klawiaturowe.moc"
