// Saved sessions against the real settings store in both its forms (the
// settings file and the portable "Sesje.ini"): the name list and the menu
// slots, the record a save writes, the limit of 20 with the deletion
// chooser, opening a session and one of its files, the manager's commands,
// a store that cannot be written, the toolbar's copy of the menu and the
// reopening of "auto" after start.
#include "ProgramTestow.h"

#include "PrzyrzadMagazynu.h"
#include "Widzety.h"

#include "documents/Dokumenty.h"
#include "documents/Unit43.h"
#include "sessions/MagazynSesji.h"
#include "sessions/Unit58.h"
#include "sessions/Unit60.h"
#include "sessions/ZapisaneSesje.h"
#include "shell/Start.h"
#include "shell/Uruchamianie.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <ini.h>
#include <sys/stat.h>

using namespace marlune;
using namespace marlune::sesje;

namespace {

using test::elementy;

// A session record written straight into the store.
void zapisz_rekord(const QString &nazwa, const QStringList &sciezki, const QMap<QString, QString> &inne = {})
{
    // Paths land in the record by position, so entry 0 is the value "1" and an empty string leaves
    // a gap. The list must not be longer than the record has room for.
    ZapisSesji z;
    z.dtz = QStringLiteral("2026-01-02 03:04:05");
    for (int i = 0; i < sciezki.size(); ++i)
        z.sciezki[i] = sciezki[i];
    // Any entry in `inne` marks the record as one with panel values, and names left out are then
    // given as null strings. Without entries the record looks like "auto", which carries none.
    z.z_panelem = !inne.isEmpty();
    z.rpp = inne.value(QStringLiteral("rpp"));
    z.kpp = inne.value(QStringLiteral("kpp"));
    z.fpp = inne.value(QStringLiteral("fpp"));
    // A failed QVERIFY returns from this helper only, so the calling test goes on to its own
    // checks.
    QVERIFY(zapisz_sesje(nazwa, z));
}

} // namespace

// Prepares a store, starts the main window on it, runs commands by name and then compares places
// that must agree: the open tabs, the menu slots, the manager's lists and the record read back
// from the store. Message boxes take their answers from a queue filled beforehand, and dialogs are
// driven by one script that runs while they are open. Names written straight to the store reach
// the menu only after wczytaj_nazwy_sesji reads them again.
class TestSesje : public QObject, private test::PrzyrzadMagazynu {
    Q_OBJECT
public:
    TestSesje() : PrzyrzadMagazynu(QStringLiteral("Sesje.ini")) {}

private:
    StanSesji &s() const { return stan_sesji(*okno); }
    QString plik(const QString &nazwa, const QByteArray &tresc = "<p>x</p>\r\n") const
    {
        QDir().mkpath(katalog->filePath(QStringLiteral("dok")));
        const QString p = katalog->filePath(QStringLiteral("dok/") + nazwa);
        // The file is closed, and so fully written, when `f` goes out of scope at the return;
        // callers can open the path at once. An existing file of that name is overwritten.
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(tresc);
        return p;
    }
    QStringList karty() const
    {
        QStringList w;
        // Only as many entries as there are documents are read. An untitled tab appears as
        // BEZ_NAZWY, which is what a test expects where a session left nothing open.
        for (int i = 0; i < liczba_dokumentow(*okno); ++i)
            w << okno->sciezki_kart.at(i);
        return w;
    }
    // Saves the open documents under `nazwa` through the menu.
    void zapisz_z_menu(const QString &nazwa)
    {
        dialogi->skrypt = [nazwa](QDialog *d) {
            if (auto *f = qobject_cast<TForm43 *>(d)) {
                f->Edit1->setText(nazwa);
                f->Button1->click();
            }
        };
        okno->uruchom(QStringLiteral("MenuItem1012Click"));
        dialogi->skrypt = nullptr;
    }
    // The manager shown, `krok` run in it.
    // Dialogs the manager's commands show; set from inside `krok`.
    std::function<void(QDialog *)> inne;
    void w_menedzerze(const std::function<void(TForm58 *)> &krok)
    {
        // One script serves nested dialogs: the manager runs `krok`, and a dialog that a command
        // in `krok` opens comes back here and goes to `inne`. `inne` is looked at when that dialog
        // shows, so `krok` can set it just before the click.
        dialogi->skrypt = [this, krok](QDialog *d) {
            if (auto *f = qobject_cast<TForm58 *>(d))
                krok(f);
            else if (inne)
                inne(d);
        };
        okno->uruchom(QStringLiteral("MenuItem1011Click"));
        dialogi->skrypt = nullptr;
        inne = nullptr;
    }
    QStringList menu() const
    {
        QStringList w;
        for (int slot = 1; slot <= MAKS_SESJI; ++slot) {
            // The name is taken from the action's data, not its text, where "&" is doubled. Hidden
            // slots are passed over, so an empty result means that no session shows.
            const QAction *a = okno->pozycja(pozycja_slotu(slot));
            if (a->isVisible())
                w << a->data().toString();
        }
        return w;
    }

private slots:
    void cleanup() { zamknij(); }

    // What the name list and the menu show for what the store holds.
    void lista_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<QStringList>("klucze"); // sessions as store keys, or other subkeys
        QTest::addColumn<QStringList>("oczekiwane");
        QTest::addColumn<int>("liczba");
        QStringList dwadziescia_dwie;
        // Two digits, "s01" to "s22", keep alphabetical and numerical order the same, so the
        // expected first twenty hold whether the store lists by name or in the order written.
        for (int i = 1; i <= 22; ++i)
            dwadziescia_dwie << QStringLiteral("Sesja s%1").arg(i, 2, 10, QLatin1Char('0'));
        QStringList pierwsze20;
        for (int i = 1; i <= 20; ++i)
            pierwsze20 << QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const QString &w : {rejestrowa, przenosna}) {
            const QString f = w == przenosna ? QStringLiteral("Sesje.ini: ") : QStringLiteral("plik: ");
            QTest::newRow(qPrintable(f + "pusty")) << w << QStringList{} << QStringList{} << 0;
            QTest::newRow(qPrintable(f + "tylko auto")) << w << QStringList{"Sesja auto"} << QStringList{} << 0;
            QTest::newRow(qPrintable(f + "auto w innej wielkości")) << w << QStringList{"Sesja AuTo", "Sesja Ala"}
                                                                     << QStringList{"Ala"} << 1;
            QTest::newRow(qPrintable(f + "21")) << w << dwadziescia_dwie.mid(0, 21) << pierwsze20 << 20;
            QTest::newRow(qPrintable(f + "22")) << w << dwadziescia_dwie << pierwsze20 << 20;
        }
        // Possible only in the settings file, where sessions share their parent key with other
        // data. "SESJA C" and "sesja D" are left out, so the prefix is matched with its case,
        // while the rows above show that "auto" is recognised in any case.
        QTest::newRow("plik: inne podklucze między sesjami")
            << rejestrowa
            << QStringList{"Dane użytkownika", "Przeglądarki", "Sesja A", "Sesja auto", "Sesja B", "Wstawki",
                           "SESJA C", "sesja D", "Sesja Żółw"}
            << QStringList{"A", "B", "Żółw"} << 3;
    }

    void lista()
    {
        QFETCH(QString, wersja);
        QFETCH(QStringList, klucze);
        QFETCH(QStringList, oczekiwane);
        QFETCH(int, liczba);
        uruchom(wersja, [&] {
            for (const QString &k : klucze) {
                // The prefix with its space is six characters long, so "Sesja A" gives "A".
                const QString nazwa = k.startsWith(przedrostek_sesji) ? k.mid(6) : k;
                // The portable file names its sections by the bare session name, so keys without
                // the prefix have no counterpart there. In the settings file the keys are written
                // raw, because zapisz_rekord could not make the ones that are not sessions.
                if (wersja == przenosna && k.startsWith(przedrostek_sesji))
                    zapisz_rekord(nazwa, {QStringLiteral("/a")});
                else if (wersja != przenosna)
                    QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny + QLatin1Char('\\') + k, QStringLiteral("1"),
                                                       QStringLiteral("/a")));
            }
        });
        QCOMPARE(menu(), oczekiwane);
        QCOMPARE(int(s().liczba_sesji), liczba);
        // MenuItem1010 goes together with the slots, while the two commands after it stay visible
        // even with no session.
        QCOMPARE(okno->pozycja(QStringLiteral("MenuItem1010"))->isVisible(), !oczekiwane.isEmpty());
        QVERIFY(okno->pozycja(QStringLiteral("MenuItem1011"))->isVisible());
        QVERIFY(okno->pozycja(QStringLiteral("MenuItem1012"))->isVisible());
        // More than 21 stored is no failure: no message.
        QVERIFY(komunikaty->teksty().isEmpty());
        // Slot 21 is filled although it is neither counted nor shown: the name beyond the limit is
        // read, but liczba_sesji stays at 20.
        if (klucze.size() >= 21)
            QCOMPARE(s().nazwy_sesji[21], QStringLiteral("s21"));
        // The manager lists the same names.
        w_menedzerze([&](TForm58 *f) { QCOMPARE(elementy(f->ListBox1), oczekiwane); });
    }

    // A store that cannot be read shows its message; what it gave stays.
    void lista_nieczytelna_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::newRow("plik") << rejestrowa;
        QTest::newRow("Sesje.ini") << przenosna;
    }
    void lista_nieczytelna()
    {
        QFETCH(QString, wersja);
        // A folder where the store's file belongs makes reading fail. It is made before the window
        // starts, so the message must come from the first reading of the names.
        uruchom(wersja, [this] { QVERIFY(QDir().mkpath(plik_magazynu())); });
        QCOMPARE(komunikaty->teksty().count(komunikat_listy()), 1);
        QVERIFY(menu().isEmpty());
    }

    // Tabs A, untitled, B: the record in both forms, the portable one as
    // crudini reads it.
    void rekord_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::newRow("plik") << rejestrowa;
        QTest::newRow("Sesje.ini") << przenosna;
    }
    void rekord()
    {
        QFETCH(QString, wersja);
        uruchom(wersja);
        const QString a = plik(QStringLiteral("a&b.html")), b = plik(QStringLiteral("Żółw b.css"), "p{}\r\n");
        QCOMPARE(otworz_plik_w_karcie(*okno, a), WynikOtwarcia::Otwarty);
        QVERIFY(otworz_nowa_karte(*okno));
        okno->aktywny_edytor()->UstawZmodyfikowany(); // so it is not reused
        QCOMPARE(otworz_plik_w_karcie(*okno, b), WynikOtwarcia::Otwarty);
        QCOMPARE(karty().size(), 3);
        // Index 1 is stored as "2" below, so "fpp" counts from one.
        okno->ComboBox2->setCurrentIndex(1);
        zapisz_z_menu(QStringLiteral("Praca ąę"));
        QVERIFY2(komunikaty->teksty().isEmpty(), qPrintable(komunikaty->teksty().join('|')));
        QCOMPARE(menu(), QStringList{QStringLiteral("Praca ąę")});
        const OdczytSesji o = odczytaj_sesje(QStringLiteral("Praca ąę"));
        QVERIFY(!o.blad && o.istnieje);
        QCOMPARE(o.rekord.sciezki[0], a);
        // The untitled tab keeps its place as an empty entry, so the third tab stays the third
        // value and is not moved up.
        QCOMPARE(o.rekord.sciezki[1], QString());
        QCOMPARE(o.rekord.sciezki[2], b);
        for (int k = 3; k < MAKS_KART_SESJI; ++k)
            QVERIFY(o.rekord.sciezki[k].isEmpty());
        QVERIFY(QDateTime::fromString(*o.rekord.dtz, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
        QCOMPARE(*o.rekord.fpp, QStringLiteral("2"));
        QCOMPARE(*o.rekord.rpp, okno->ComboBox1->currentText());
        QVERIFY(o.rekord.kpp.has_value());
        if (wersja == przenosna) {
            // Values "2" and "50" are empty but must exist: crudini ends with an error for a
            // missing name, so exit code 0 with no text tells the two apart.
            for (const auto &[nazwa, wartosc] : {std::pair{"1", a}, std::pair{"2", QString()},
                                                 std::pair{"3", b}, std::pair{"50", QString()},
                                                 std::pair{"fpp", QStringLiteral("2")}}) {
                QProcess p;
                p.start(QStringLiteral("crudini"), {QStringLiteral("--get"), plik_magazynu(),
                                                    QStringLiteral("Praca ąę"), QString::fromLatin1(nazwa)});
                QVERIFY(p.waitForFinished(::marlune::testy::limit_ms(20000)));
                QCOMPARE(p.exitCode(), 0);
                QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).chopped(1), wartosc);
            }
        }
        // "auto" at close: the same paths, no panel values.
        s().zapisz_sesje_auto();
        const OdczytSesji au = odczytaj_sesje(SESJA_AUTO);
        QCOMPARE(au.rekord.sciezki[2], b);
        QVERIFY(!au.rekord.rpp && !au.rekord.kpp && !au.rekord.fpp);
        QCOMPARE(menu(), QStringList{QStringLiteral("Praca ąę")});
    }

    // Only untitled documents: a save asks for a named one; "auto" is
    // written only to empty an earlier one.
    void bez_nazwanych()
    {
        uruchom(rejestrowa);
        okno->uruchom(QStringLiteral("MenuItem1012Click"));
        QCOMPARE(komunikaty->teksty(),
                 QStringList{"Aby zapisać sesję wymagany jest przynajmniej jeden otwarty i nazwany plik."});
        QCOMPARE(dialogi->pokazane, 0);
        // No record of "auto" exists yet and there is nothing to store, so the save writes none.
        // Once one exists it must be emptied, or its old file would open again at the next start.
        s().zapisz_sesje_auto();
        QVERIFY(!odczytaj_sesje(SESJA_AUTO).istnieje);
        zapisz_rekord(SESJA_AUTO, {QStringLiteral("/x")});
        s().zapisz_sesje_auto();
        const OdczytSesji o = odczytaj_sesje(SESJA_AUTO);
        QVERIFY(o.rekord.sciezki[0].isEmpty());
    }

    void domyslna_nazwa_data()
    {
        QTest::addColumn<QStringList>("zajete");
        QTest::addColumn<QString>("oczekiwana");
        const QString p = QStringLiteral("2026-03-04 05:06");
        QTest::newRow("wolna") << QStringList{"inna"} << p;
        QTest::newRow("zajęta") << QStringList{p} << p + " (2)";
        QTest::newRow("zajęta i (2) w innej wielkości") << QStringList{p, p + " (2)", "x"} << p + " (3)";
        QStringList wszystkie{p};
        // Takes every name up to "(999)", so the search ends without a free one and returns the
        // last one it tried.
        for (int i = 2; i <= 999; ++i)
            wszystkie << p + QStringLiteral(" (%1)").arg(i);
        QTest::newRow("do 999") << wszystkie << p + " (999)";
    }
    void domyslna_nazwa()
    {
        QFETCH(QStringList, zajete);
        QFETCH(QString, oczekiwana);
        const QDateTime czas(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(domyslna_nazwa_sesji(czas, zajete), oczekiwana);
    }

    // At 20 sessions: from the menu the chooser makes room; from the manager
    // only the message.
    void limit()
    {
        // Twenty records exist before the window starts, so it loads a full list and the first
        // save already meets the limit.
        uruchom(rejestrowa, [] {
            for (int i = 1; i <= 20; ++i)
                zapisz_rekord(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')), {QStringLiteral("/x")});
        });
        const QString a = plik(QStringLiteral("a.html"));
        QCOMPARE(otworz_plik_w_karcie(*okno, a), WynikOtwarcia::Otwarty);
        dialogi->pokazane = 0;
        const QString limit = QStringLiteral("Utworzono 20 sesji. Jest to ilość maksymalna.\r\n"
                                             "Usuń którąś z istniejących sesji, aby zapisać nową.");
        // Cancel, then OK with the chooser closed: nothing written.
        komunikaty->odpowiadaj({platform::IDCANCEL, platform::IDOK});
        okno->uruchom(QStringLiteral("MenuItem1012Click"));
        okno->uruchom(QStringLiteral("MenuItem1012Click"));
        QCOMPARE(komunikaty->teksty(), (QStringList{limit, limit}));
        QCOMPARE(dialogi->pokazane, 1);
        QCOMPARE(s().liczba_sesji, quint8(20));

        // OK, the chooser: Enter with nothing chosen, then s05 and No, then Yes.
        komunikaty->wyczysc();
        // The answers are used in the order of the boxes: limit, nothing chosen, first question,
        // second question.
        komunikaty->odpowiadaj({platform::IDOK, platform::IDOK, platform::IDNO, platform::IDYES});
        dialogi->skrypt = [](QDialog *d) {
            if (auto *f = qobject_cast<TForm60 *>(d)) {
                QCOMPARE(f->ComboBox1->count(), 20);
                QCOMPARE(f->ComboBox1->currentIndex(), -1);
                f->Button1->click();
                QVERIFY(f->isVisible());
                // Index 4 is "s05", the fifth name. The chooser stays open after an empty choice
                // and after "No"; only the confirmed deletion closes it and lets the name dialog
                // follow.
                f->ComboBox1->setCurrentIndex(4);
                f->Button1->click();
                QVERIFY(f->isVisible());
                f->Button1->click();
            } else if (auto *f = qobject_cast<TForm43 *>(d)) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Zapisywanie bieżącej sesji"));
                f->Edit1->setText(QStringLiteral("nowa"));
                f->Button1->click();
            }
        };
        okno->uruchom(QStringLiteral("MenuItem1012Click"));
        QCOMPARE(komunikaty->teksty(), (QStringList{limit, "Nie wybrano nazwy sesji z listy.",
                                                    "Czy na pewno usunąć sesję 's05'?",
                                                    "Czy na pewno usunąć sesję 's05'?"}));
        QVERIFY(!odczytaj_sesje(QStringLiteral("s05")).istnieje);
        QVERIFY(odczytaj_sesje(QStringLiteral("nowa")).istnieje);
        // One deleted and one added leave the count at 20. The new name must also be in the menu,
        // so the list is read again after the save.
        QCOMPARE(s().liczba_sesji, quint8(20));
        QVERIFY(menu().contains(QStringLiteral("nowa")));

        // From the manager: the message alone.
        komunikaty->wyczysc();
        w_menedzerze([](TForm58 *f) { f->BitBtn1->click(); });
        QCOMPARE(komunikaty->teksty(), QStringList{limit});
        QCOMPARE(komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
    }

    // Opening: the order of the entries, "&&" names, a file listed twice,
    // missing files with Yes and No, a file that cannot be read, reuse of
    // the untitled tab.
    void otwieranie_data()
    {
        QTest::addColumn<QString>("przypadek");
        for (const char *p : {"kolejność i luka", "&& zachowane", "&& z dawnego zapisu", "dwa razy",
                              "brak pierwszego: tak", "brak pierwszego: nie", "brak ostatniego",
                              "nieczytelny", "zmieniona karta zostaje", "brak po przerwanym zapisie",
                              "brak po przerwanym zapisie: nie"})
            QTest::newRow(p) << QString::fromUtf8(p);
    }
    void otwieranie()
    {
        QFETCH(QString, przypadek);
        uruchom(rejestrowa);
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.css"), "p{}\r\n");
        const QString brak = katalog->filePath(QStringLiteral("dok/brak.html"));
        QStringList zapis;
        QStringList oczekiwane;
        QStringList teksty;
        QList<int> odpowiedzi;
        if (przypadek == "kolejność i luka") {
            // The empty second entry is skipped without a message.
            zapis = {a, QString(), b};
            oczekiwane = {a, b};
        } else if (przypadek == "&& zachowane") {
            const QString c = plik(QStringLiteral("x&&y.html"));
            zapis = {c};
            oczekiwane = {c};
        } else if (przypadek == "&& z dawnego zapisu") {
            const QString c = plik(QStringLiteral("x&y.html"));
            // The record doubles the "&" but only "x&y.html" is on disk, so opening must fall back
            // to the single form. The case above shows that a file whose name really has two is
            // still found.
            zapis = {katalog->filePath(QStringLiteral("dok/x&&y.html"))};
            oczekiwane = {c};
        } else if (przypadek == "dwa razy") {
            zapis = {a, b, a.toUpper() == a ? a : a};
            oczekiwane = {a, b};
        } else if (przypadek == "brak pierwszego: tak") {
            zapis = {brak, a};
            odpowiedzi = {platform::IDYES};
            // The question is asked only because another file follows the missing one.
            teksty = {"Nie można odnaleźć pliku '" + brak + "'.\r\n\r\nCzy kontynuować otwieranie następnych plików z sesji?"};
            oczekiwane = {a};
        } else if (przypadek == "brak pierwszego: nie") {
            zapis = {brak, a};
            odpowiedzi = {platform::IDNO};
            teksty = {"Nie można odnaleźć pliku '" + brak + "'.\r\n\r\nCzy kontynuować otwieranie następnych plików z sesji?"};
            // Stopping at the first file opens none of the rest, and the window is left with its
            // one untitled tab.
            oczekiwane = {BEZ_NAZWY};
        } else if (przypadek == "brak ostatniego") {
            zapis = {a, brak};
            // Nothing follows, so there is nothing to ask: a plain message, and no answer is
            // queued.
            teksty = {"Nie można odnaleźć pliku '" + brak + "'."};
            oczekiwane = {a};
        } else if (przypadek == "nieczytelny") {
            const QString fifo = katalog->filePath(QStringLiteral("dok/fifo.html"));
            // A FIFO exists but is no regular file, and opening one for reading normally waits for
            // a writer. The program must refuse it with a message instead of hanging, and then go
            // on to b without a question.
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            zapis = {a, fifo, b};
            teksty = {"Nie można otworzyć pliku '" + fifo + "'."};
            oczekiwane = {a, b};
        } else if (przypadek == "brak po przerwanym zapisie") {
            // Its save ended with the old file taken away and the new one
            // under a hidden name: put back on "Tak".
            const QString ukryty = plik(QStringLiteral(".brak.html.marlune-Ab12Cd"));
            zapis = {brak, a};
            odpowiedzi = {platform::IDYES};
            teksty = {"Zapis pliku '" + brak + "' został przerwany i pod jego nazwą nie ma teraz pliku.\r\nTekst tego "
                      "pliku pozostał w ukrytym pliku '" + ukryty + "'.\r\n\r\nCzy przywrócić go pod nazwą '" + brak + "'?"};
            oczekiwane = {brak, a};
        } else if (przypadek == "brak po przerwanym zapisie: nie") {
            // "Nie": the text gets a name the user sees, which its message
            // gives; no file is said to be missing, and the session goes on.
            const QString ukryty = plik(QStringLiteral(".brak.html.marlune-Ab12Cd"));
            const QString zachowany = katalog->filePath(QStringLiteral("dok/brak (zachowany).html"));
            zapis = {brak, a};
            odpowiedzi = {platform::IDNO};
            teksty = {"Zapis pliku '" + brak + "' został przerwany i pod jego nazwą nie ma teraz pliku.\r\nTekst tego "
                      "pliku pozostał w ukrytym pliku '" + ukryty + "'.\r\n\r\nCzy przywrócić go pod nazwą '" + brak + "'?",
                      "Tekst pliku '" + brak + "' został zachowany obok w pliku '" + zachowany + "'."};
            oczekiwane = {a};
        } else if (przypadek == "zmieniona karta zostaje") {
            QCOMPARE(otworz_plik_w_karcie(*okno, a), WynikOtwarcia::Otwarty);
            okno->aktywny_edytor()->setTextAll(QStringLiteral("zmiana"));
            zapis = {b, a};
            // Cancelling the close question keeps the changed tab. It then stands first, b is
            // added after it, and a from the record finds its file already open.
            odpowiedzi = {platform::IDCANCEL}; // the close question
            teksty = {"Plik '" + a + "' został zmieniony.\r\nCzy chcesz go zapisać?"};
            oczekiwane = {a, b};
        }
        zapisz_rekord(QStringLiteral("S"), zapis);
        komunikaty->odpowiadaj(std::initializer_list<int>{});
        for (int o : odpowiedzi)
            komunikaty->odpowiadaj({o});
        s().otworz_sesje(QStringLiteral("S"), okno.get());
        QCOMPARE(komunikaty->teksty(), teksty);
        QCOMPARE(karty(), oczekiwane);
        QCOMPARE(okno->PageControl1->currentIndex(), 0);
        // Tab captions treat "&" as a mark for a shortcut key and "&&" as one visible "&", so both
        // characters of the name are doubled.
        if (przypadek == "&& zachowane")
            QCOMPARE(okno->PageControl1->tabText(0), QStringLiteral("x&&&&y.html"));
        QFile::remove(brak);
        QFile::remove(katalog->filePath(QStringLiteral("dok/brak (zachowany).html")));
    }

    // A name of blanks, or a record without paths, changes nothing.
    void nic_do_otwarcia()
    {
        uruchom(rejestrowa);
        const QString a = plik(QStringLiteral("a.html"));
        QCOMPARE(otworz_plik_w_karcie(*okno, a), WynikOtwarcia::Otwarty);
        zapisz_rekord(QStringLiteral("pusta"), {});
        // Each of the three calls must give up before it closes tabs: a is still open afterwards,
        // and there is no message, not even for the unknown name.
        s().otworz_sesje(QStringLiteral("  "), okno.get());
        s().otworz_sesje(QStringLiteral("pusta"), okno.get());
        s().otworz_sesje(QStringLiteral("nieznana"), okno.get());
        QCOMPARE(karty(), QStringList{a});
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    // The "Pliki" tab's filter from "fpp"; "auto" in any case leaves the tab.
    void panel_plikow_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("fpp");
        QTest::addColumn<int>("indeks"); // -2: unchanged
        // The stored number counts from one: "3" selects index 2 and "0" gives -1, no selection.
        // Text that is no number, or empty, selects index 0, and 99, beyond the list, leaves the
        // selection alone.
        QTest::newRow("3") << "S" << "3" << 2;
        QTest::newRow("0") << "S" << "0" << -1;
        QTest::newRow("x") << "S" << "x" << 0;
        QTest::newRow("99") << "S" << "99" << -2;
        QTest::newRow("pusty") << "S" << "" << 0;
        QTest::newRow("AUTO") << "AUTO" << "3" << -2;
        QTest::newRow("Auto") << "Auto" << "3" << -2;
    }
    void panel_plikow()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, fpp);
        QFETCH(int, indeks);
        uruchom(rejestrowa);
        const QString a = plik(QStringLiteral("a.html"));
        // Index 1 is the result of none of the rows that change the filter (2, -1 and 0), so an
        // unchanged box can be told from a set one. It is set before the counter below is
        // registered.
        okno->ComboBox2->setCurrentIndex(1);
        int zmiany = 0;
        okno->rejestr.dodaj(QStringLiteral("ComboBox2Change"), [&zmiany](QObject *) { ++zmiany; });
        zapisz_rekord(nazwa, {a}, {{"rpp", "Dyski"}, {"kpp", "/nie/ma/takiego"}, {"fpp", fpp}});
        s().otworz_sesje(nazwa, okno.get());
        QCOMPARE(karty(), QStringList{a});
        QCOMPARE(okno->ComboBox2->currentIndex(), indeks == -2 ? 1 : indeks);
        // The count is 1 even for "99", where the index does not move, so the handler is run by
        // the opening code and not by the change of the box. For "auto" it is not run.
        QCOMPARE(zmiany, sesja_automatyczna(nazwa) ? 0 : 1);
        if (!sesja_automatyczna(nazwa))
            QVERIFY(okno->powloka->folder_panelu_plikow.isEmpty());
    }

    // The manager: details in tab order, opening one file, rename, delete,
    // delete all; hints on over-wide lines.
    void menedzer()
    {
        uruchom(przenosna);
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.css"), "p{}\r\n");
        // Values in the file in the order "3", "1", "10", "2": listed by tab.
        QFile f(plik_magazynu());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The window is already running when this is written; the manager reads the file when it
        // opens. Names "01" and "51" are no tab numbers and "2" is empty, so three paths remain,
        // sorted by number: 1, 3, 10.
        f.write(("[Pierwsza]\ndtz=\n3=" + b + "\n1=" + a + "\n10=/z\n2=\n01=/zero\n51=/nie\nrpp=Pulpit\n"
                 "[Druga]\n1=" + a + "\n").toUtf8());
        f.close();
        w_menedzerze([&](TForm58 *m) {
            QCOMPARE(elementy(m->ListBox1), (QStringList{"Pierwsza", "Druga"}));
            QCOMPARE(m->wybrana_sesja(), QStringLiteral("Pierwsza"));
            QCOMPARE(elementy(m->ListBox2), (QStringList{a, b, "/z"}));
            // An empty "dtz" still gets its line because the name is in the file; "kpp" and "fpp"
            // are not there and get none.
            QCOMPARE(elementy(m->ListBox3), (QStringList{"Data i czas zapisania sesji=",
                                                         "Główny katalog w panelu \"Pliki\"=Pulpit"}));
            QVERIFY(m->BitBtn2->isEnabled() && m->BitBtn3->isEnabled() && m->BitBtn6->isEnabled());
            QVERIFY(!m->BitBtn7->isEnabled());
            m->BitBtn7->click(); // disabled: nothing
            // Qt ignores click() on a disabled button, so the handler is called directly to reach
            // its own check for a selected file.
            m->BitBtn7Click();
            QCOMPARE(komunikaty->ostatni().tekst,
                     QStringLiteral("Należy najpierw wybrać plik z listy danych zapisanych w sesji."));
            m->ListBox2->setCurrentRow(1);
            QVERIFY(m->BitBtn7->isEnabled());
            m->BitBtn7->click();
            QVERIFY(m->isVisible());
            // The file takes the place of the untitled start-up tab, and the manager stays open
            // for more.
            QCOMPARE(karty(), QStringList{b});
            m->BitBtn7->click(); // already open: only activated
            QCOMPARE(karty(), QStringList{b});

            // Rename to a name already used is refused by the dialog.
            inne = [](QDialog *d) {
                auto *f = qobject_cast<TForm43 *>(d);
                // The name differs from "Druga" only in case, so the dialog refuses it and stays
                // open.
                f->Edit1->setText(QStringLiteral("druga"));
                f->Button1->click();
                QVERIFY(f->isVisible());
                f->Edit1->setText(QStringLiteral("Nowa (1)"));
                f->Button1->click();
            };
            m->BitBtn3->click();
            QCOMPARE(elementy(m->ListBox1), (QStringList{"Druga", "Nowa (1)"}));
            QCOMPARE(m->wybrana_sesja(), QStringLiteral("Nowa (1)"));
            QCOMPARE(elementy(m->ListBox2), (QStringList{a, b, "/z"}));
            platform::PlikIni ini;
            QVERIFY(ini.wczytaj(plik_magazynu()));
            // Renaming carries over the whole record, including "51", which the manager does not
            // list.
            QCOMPARE(ini.wartosc(QStringLiteral("Nowa (1)"), QStringLiteral("51")), QStringLiteral("/nie"));
            QVERIFY(!ini.ma_sekcje(QStringLiteral("Pierwsza")));
            QCOMPARE(s().nazwy_sesji[2], QStringLiteral("Nowa (1)"));

            // Delete with No, then Yes.
            komunikaty->wyczysc();
            komunikaty->odpowiadaj({platform::IDNO, platform::IDYES});
            m->BitBtn5->click();
            m->BitBtn5->click();
            QCOMPARE(komunikaty->teksty(), (QStringList{"Czy na pewno usunąć sesję 'Nowa (1)'?",
                                                        "Czy na pewno usunąć sesję 'Nowa (1)'?"}));
            QCOMPARE(elementy(m->ListBox1), QStringList{"Druga"});
            // No other session is selected after a deletion, so the details are empty and the
            // delete button is off.
            QVERIFY(m->ListBox2->count() == 0 && !m->BitBtn5->isEnabled());

            // Delete all with one session names it.
            komunikaty->wyczysc();
            komunikaty->odpowiadaj({platform::IDYES});
            m->BitBtn6->click();
            QCOMPARE(komunikaty->teksty(), QStringList{"Czy na pewno usunąć sesję 'Druga'?"});
            QCOMPARE(m->ListBox1->count(), 0);
            QVERIFY(!m->BitBtn6->isEnabled() && m->BitBtn1->isEnabled() && m->Button1->isEnabled());
        });
        QCOMPARE(lista_sesji().nazwy, QStringList{});
    }

    // A hand-edited "Sesje.ini": Windows-1250 bytes, a line without "=", a
    // section written twice, value names outside "1" to "50".
    void reczna_edycja()
    {
        uruchom(przenosna);
        okno.reset();
        const QString a = plik(QStringLiteral("zolw.html")), b = plik(QStringLiteral("\u017C\u00F3\u0142w.html"));
        QFile f(sciezka_pliku_przenosnego(QStringLiteral("Sesje.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The last section gives its file name in Windows-1250 bytes and must still lead to `b`,
        // which was created under its Unicode name.
        f.write("[Praca]\nbez znaku rownosci\n2=" + QFile::encodeName(a) + "\n0=/zero\n01=/zero\n51=/zero\n"
                "[Inna]\n1=/x\n[praca]\n3=/dubel\n[Stara]\n1=" + katalog->filePath("dok/").toUtf8()
                + "\xbf\xf3\xb3w.html\n");
        f.close();
        okno = std::make_unique<TForm1>();
        // "[praca]" differs from "[Praca]" only in case, so it makes no fourth session; the first
        // spelling and position are kept.
        QCOMPARE(menu(), (QStringList{"Praca", "Inna", "Stara"}));
        // The second "[praca]" adds its "3" to the session.
        s().otworz_sesje(QStringLiteral("Praca"), okno.get());
        // Only "2" and "3" count as tabs. Values "0", "01" and "51" cause no message about a
        // missing file; "/dubel" comes last, so its message asks nothing.
        QCOMPARE(karty(), QStringList{a});
        QCOMPARE(komunikaty->teksty(), QStringList{"Nie można odnaleźć pliku '/dubel'."});
        s().otworz_sesje(QStringLiteral("Stara"), okno.get());
        QCOMPARE(karty(), QStringList{b});
    }

    // Opening from the manager closes it once the session is open.
    void menedzer_otwiera()
    {
        uruchom(rejestrowa);
        const QString a = plik(QStringLiteral("a.html"));
        zapisz_rekord(QStringLiteral("S"), {a});
        s().wczytaj_nazwy_sesji(1);
        bool zamkniety = false;
        w_menedzerze([&](TForm58 *m) {
            emit m->ListBox1->itemDoubleClicked(m->ListBox1->item(0));
            // Read inside the step, right after the signal returns: by then the session is open
            // and the manager has closed itself.
            zamkniety = !m->isVisible();
        });
        QVERIFY(zamkniety);
        QCOMPARE(karty(), QStringList{a});
    }

    // A store that cannot be written (its file replaced by a folder): save,
    // rename, delete and delete all each show their message once and leave
    // every record whole.
    void nieudany_zapis_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<QString>("polecenie");
        for (const QString &w : {rejestrowa, przenosna})
            for (const char *p : {"zapis", "zmiana nazwy", "usunięcie", "usunięcie wszystkich"})
                QTest::newRow(qPrintable((w == przenosna ? "Sesje.ini, " : "plik, ") + QString::fromUtf8(p)))
                    << w << QString::fromUtf8(p);
    }
    void nieudany_zapis()
    {
        QFETCH(QString, wersja);
        QFETCH(QString, polecenie);
        uruchom(wersja);
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html"));
        zapisz_rekord(QStringLiteral("A"), {a});
        zapisz_rekord(QStringLiteral("B"), {a, b}, {{"rpp", "Pulpit"}, {"kpp", ""}, {"fpp", "1"}});
        s().wczytaj_nazwy_sesji(1);
        QCOMPARE(otworz_plik_w_karcie(*okno, b), WynikOtwarcia::Otwarty);
        const QString sciezka = plik_magazynu();
        QFile oryginal(sciezka);
        QVERIFY(oryginal.open(QIODevice::ReadOnly));
        // The raw bytes are kept, so that the final comparison also notices a change that reading
        // the records would not show.
        const QByteArray przed = oryginal.readAll();
        oryginal.close();
        const QString kopia = sciezka + QStringLiteral(".kopia");
        auto zepsuj = [&] {
            QVERIFY(QFile::rename(sciezka, kopia));
            QVERIFY(QDir().mkdir(sciezka));
        };
        // A plain save has its own message, while renaming and deleting share the one for
        // updating.
        const QString blad = polecenie == "zapis" ? komunikat_zapisu(0) : komunikat_aktualizacji(0);
        komunikaty->wyczysc();
        if (polecenie == "zapis") {
            zepsuj();
            zapisz_z_menu(QStringLiteral("B"));
        } else {
            w_menedzerze([&](TForm58 *m) {
                // The session is selected while its record can still be read; only then is the
                // store broken and the message list emptied, so that just the command's own
                // messages are counted.
                m->ListBox1->setCurrentRow(1);
                zepsuj();
                komunikaty->wyczysc();
                komunikaty->odpowiadaj({platform::IDYES});
                if (polecenie == "zmiana nazwy") {
                    inne = [](QDialog *d) {
                        auto *f = qobject_cast<TForm43 *>(d);
                        f->Edit1->setText(QStringLiteral("C"));
                        f->Button1->click();
                    };
                    m->BitBtn3->click();
                } else if (polecenie == "usunięcie") {
                    m->BitBtn5->click();
                } else {
                    m->BitBtn6->click();
                }
            });
        }
        int ile = 0;
        for (const QString &t : komunikaty->teksty())
            ile += t.startsWith(blad);
        // Exactly one message: the command must stop at the first failed write and not report each
        // session, even when deleting all.
        QCOMPARE(ile, 1);
        // rmdir works only on an empty folder, so this also shows that no write left something
        // inside.
        QVERIFY(QDir().rmdir(sciezka));
        QVERIFY(QFile::copy(kopia, sciezka) && QFile::remove(kopia));
        QVERIFY(oryginal.open(QIODevice::ReadOnly));
        QCOMPARE(oryginal.readAll(), przed);
        QCOMPARE(lista_sesji().nazwy, (QStringList{"A", "B"}));
        QCOMPARE(odczytaj_sesje(QStringLiteral("B")).rekord.sciezki[1], b);
    }

    // The toolbar's menu is the main menu's copy; its slot opens the session
    // the main menu's slot names, whatever the caption shows.
    void pasek()
    {
        uruchom(rejestrowa);
        const QStringList niezwiazane = okno->rejestr.niezwiazane(okno->uzyte_obslugi());
        // Every entry from 990 to 1012 except MenuItem1010 must have its handler registered, or
        // the menu would show a command that does nothing.
        for (int i = 990; i <= 1012; ++i)
            QVERIFY(i == 1010 || !niezwiazane.contains(QStringLiteral("MenuItem%1Click").arg(i)));
        QVERIFY(!niezwiazane.contains(QStringLiteral("SpeedButton151Click")));
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html"));
        zapisz_rekord(QStringLiteral("P & Q"), {a});
        zapisz_rekord(QStringLiteral("R"), {b});
        s().wczytaj_nazwy_sesji(1);
        okno->uruchom(QStringLiteral("SpeedButton151Click"));
        QMenu *m = okno->popup(QStringLiteral("PM_Sesje"));
        // The menu may appear only after the event loop has run, so the test waits for it instead
        // of checking at once.
        QTRY_VERIFY(m->isVisible());
        m->hide();
        QAction *p1 = okno->pozycja(pozycja_slotu_popup(1));
        QVERIFY(p1->isVisible() && okno->pozycja(pozycja_slotu_popup(2))->isVisible());
        QVERIFY(!okno->pozycja(pozycja_slotu_popup(3))->isVisible());
        QVERIFY(okno->pozycja(QStringLiteral("MenuItem1033"))->isVisible());
        QCOMPARE(p1->text(), QStringLiteral("P && Q"));
        // The caption has a doubled "&", so opening by caption would look for a session that does
        // not exist.
        p1->trigger();
        QCOMPARE(karty(), QStringList{a});
        okno->pozycja(pozycja_slotu_popup(2))->trigger();
        QCOMPARE(karty(), QStringList{b});
        // "Zapisz bieżącą sesję" of the pop-up saves as the menu's does.
        dialogi->skrypt = [](QDialog *d) {
            if (auto *f = qobject_cast<TForm43 *>(d)) {
                f->Edit1->setText(QStringLiteral("T"));
                f->Button1->click();
            }
        };
        okno->pozycja(QStringLiteral("MenuItem1034"))->trigger();
        QCOMPARE(menu(), (QStringList{"P & Q", "R", "T"}));
        // With no sessions only the two commands show.
        QVERIFY(usun_sesje({"P & Q", "R", "T"}));
        // The deletion went past the window, so the names have to be read again before the next
        // press of the toolbar button brings the pop-up up to date.
        s().wczytaj_nazwy_sesji(1);
        okno->uruchom(QStringLiteral("SpeedButton151Click"));
        okno->popup(QStringLiteral("PM_Sesje"))->hide();
        // `p1` is still the action from the first opening, so the entries are hidden and shown,
        // not made again.
        QVERIFY(!p1->isVisible() && !okno->pozycja(QStringLiteral("MenuItem1033"))->isVisible());
        QVERIFY(okno->pozycja(QStringLiteral("MenuItem1034"))->isVisible());
    }

    // Timer2 fires once, opens "auto" beside a file from the command line,
    // and starts no update check when notification is off.
    void timer2()
    {
        uruchom(rejestrowa);
        const QString a = plik(QStringLiteral("a.html")), b = plik(QStringLiteral("b.html"));
        zapisz_rekord(SESJA_AUTO, {a});
        QCOMPARE(otworz_plik_w_karcie(*okno, b, WariantOtwarcia::WierszPolecen), WynikOtwarcia::Otwarty);
        // This flag makes the session open beside b; without it the open tabs would be closed
        // first.
        uruchamianie(*okno).otwarto_plik_z_wiersza_polecen = true;
        okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("1");
        okno->ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        okno->Timer2->setInterval(1);
        okno->Timer2->start();
        QTRY_VERIFY(!okno->Timer2->isActive());
        QCOMPARE(karty(), (QStringList{b, a}));
        // A late tick does nothing.
        s().Timer2Timer();
        QCOMPARE(karty(), (QStringList{b, a}));
    }
};

// The class is declared in this .cpp, so moc writes its meta-object code to the .moc file included
// below; without it the Q_OBJECT class does not link.
MARLUNE_TEST_MAIN(TestSesje)
#include "test_sesje.moc"
