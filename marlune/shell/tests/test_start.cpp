// Start-up of the main window: the first-run defaults in the store, loading
// them back, mending only what is missing or malformed, and applying the
// settings to the first editor, the window and the status bar.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "shell/Edytor.h"
#include "shell/Kolory.h"
#include "shell/SkladniaKolory.h"
#include "shell/Skroty.h"
#include "shell/Start.h"
#include "shell/TabelaUstawien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <ini.h>
#include <komunikat.h>

#include <Qsci/qscilexerhtml.h>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace marlune;
using testy_powloki::CzystyMagazyn;

namespace {

// Decodes the literal as UTF-8, because many setting names hold Polish letters. Read as Latin-1,
// the two bytes of "ł" would become two characters and the lookup in the store would miss the
// entry.
QString w(const char *t)
{
    return QString::fromUtf8(t);
}

// Parses the colour and formats it again, which gives the spelling the store is expected to hold
// in place of the one in the defaults table.
QString kolor_z_ustawien(const char *nazwa)
{
    return colortostring2(stringtocolor2(QString::fromLatin1(nazwa)));
}

} // namespace

// Building a TForm1 runs the whole start-up against the current store, so a test prepares the
// store first, then builds the window and inspects both. The store object is declared before the
// window and therefore outlives it.
class TestStart : public QObject {
    Q_OBJECT
    QTemporaryDir dom_;

private slots:
    // QtTest runs this once before the tests. A failed QVERIFY returns at once, so the helper is
    // not given an unusable folder, and QtTest then skips the tests. The folder is a member
    // because it has to last for the whole run.
    void initTestCase()
    {
        QVERIFY(dom_.isValid());
        testy_powloki::przenies_katalogi_uzytkownika(dom_);
    }

    // An empty store receives every default; the next start reads them back
    // and writes nothing.
    void pierwsze_uruchomienie_zapisuje_wszystko()
    {
        CzystyMagazyn magazyn;
        // Set up before the first window, so that a message raised during construction is caught
        // as well.
        platform::RejestratorKomunikatow komunikaty;
        {
            // The inner scope destroys the first window before the store is read, so the values
            // checked below are those a finished run leaves.
            TForm1 okno;
            QVERIFY(komunikaty.teksty().isEmpty());
            QVERIFY(okno.powloka->zapis_udany);
        }
        // An empty name asks for the main group. Its 32 entries do not include those of the
        // subgroups, which are counted separately further down.
        const auto glowny = CzystyMagazyn::klucz(QString());
        QCOMPARE(glowny.size(), 32);
        for (const Ustawienie &u : tabela_ustawien) {
            QString oczekiwana = w(u.domyslna);
            // Colours are stored in their converted form, the other kinds as the table spells
            // them.
            if (u.rodzaj == RodzajUstawienia::Kolor)
                oczekiwana = kolor_z_ustawien(u.domyslna);
            QCOMPARE(glowny.value(w(u.nazwa)), oczekiwana);
        }
        // The loop takes its expected colours from the conversion functions themselves, so a
        // mistake there could agree with itself. These literals pin the actual text.
        QCOMPARE(glowny.value(w("Kolor tła obszaru edycji")), QStringLiteral("$00FFFFFF"));
        QCOMPARE(glowny.value(w("Kolor tła zaznaczonego tekstu")), QStringLiteral("$8000000D"));
        QCOMPARE(glowny.value(w("Kolor czcionki zaznaczonego tekstu")), QStringLiteral("$8000000E"));
        QCOMPARE(glowny.value(w("Kolor tła podświetlonych elementów")), QStringLiteral("$0000FF00"));
        // The dash means no colour: with this default the caret line is not highlighted, as
        // ustawienia_edytora checks.
        QCOMPARE(glowny.value(w("Kolor tła linii z kursorem")), QStringLiteral("-"));

        const auto przegladarki = CzystyMagazyn::klucz(w("Przeglądarki"));
        QCOMPARE(przegladarki.size(), 6);
        QCOMPARE(przegladarki.value("1"), QStringLiteral("xdg-open"));
        QCOMPARE(przegladarki.value("2"), QStringLiteral("firefox-esr"));
        QCOMPARE(przegladarki.value("3"), QStringLiteral("chromium"));
        QCOMPARE(przegladarki.value("4"), QStringLiteral("opera"));
        // value() also returns an empty string for a key that is absent, so it is the count of 6
        // above that tells an entry stored empty from a missing one.
        QCOMPARE(przegladarki.value("5"), QString());
        QCOMPARE(przegladarki.value("6"), QString());

        // The three numbers of a key are the indexes into tablica_kolorow_skladni: "6.3.2" is
        // at(6).at(3).at(2). In the entries checked here, last numbers 0 and 1 hold colours and 2
        // holds style letters such as "BI".
        const auto skladnia = CzystyMagazyn::klucz(w("Podświetlenie składni"));
        QCOMPARE(skladnia.size(), 198);
        int kreski = 0;
        for (const QString &v : skladnia) {
            QVERIFY(!v.isEmpty());
            // The comparison adds 1 for a dash and 0 otherwise. With 136 dashes among 198 entries,
            // 62 carry a real colour or style. An unset entry is written as a dash, not left
            // empty, because an empty one counts as damaged and gets mended.
            kreski += v == QLatin1String("-");
        }
        QCOMPARE(kreski, 136);
        QCOMPARE(skladnia.value("6.3.2"), QStringLiteral("BI"));
        QCOMPARE(skladnia.value("0.0.0"), QStringLiteral("$00808000"));
        QCOMPARE(skladnia.value("0.5.0"), QStringLiteral("$00FF0080"));
        QCOMPARE(skladnia.value("0.11.1"), QStringLiteral("$0000FFFF"));
        QCOMPARE(skladnia.value("4.6.2"), QStringLiteral("B"));
        QVERIFY(!skladnia.contains("5.1.0"));

        const auto skroty = CzystyMagazyn::klucz(w("Skróty klawiaturowe/v8.11"));
        // The count includes the marker "OK", so 123 entries are shortcuts. The marker tells the
        // next start that the table has been written; without it the factory shortcuts are put
        // back.
        QCOMPARE(skroty.size(), 124);
        QCOMPARE(skroty.value("OK"), QStringLiteral("1"));
        // A shortcut is one number, the modifier plus the key code: 16463 is 16384 for Ctrl plus
        // 79 for the letter O. The same item is compared with Ctrl+O at the end of this test.
        QCOMPARE(skroty.value("0.2"), QStringLiteral("16463"));
        QCOMPARE(skroty.value("1.28.9"), QStringLiteral("16441"));
        QCOMPARE(skroty.value("10.0.9"), QStringLiteral("8313"));

        // The second start reads the same values and writes nothing.
        const auto przed = CzystyMagazyn::wszystko();
        // The sum is 360, so start-up has written nothing outside the four groups checked above.
        QCOMPARE(przed.size(), 32 + 6 + 198 + 124);
        TForm1 drugie;
        QCOMPARE(CzystyMagazyn::wszystko(), przed);
        QVERIFY(komunikaty.teksty().isEmpty());
        // Each table entry carries a pointer to its field in the settings, so one loop covers them
        // all. The expected value comes from the store and not from the table, because colours are
        // loaded in their stored form.
        for (const Ustawienie &u : tabela_ustawien)
            QCOMPARE(drugie.ustawienia.*u.pole, glowny.value(w(u.nazwa)));
        QCOMPARE(drugie.ustawienia.sciezka_przegladarki_1, QStringLiteral("xdg-open"));
        QCOMPARE(drugie.ustawienia.sciezka_przegladarki_5, QString());
        QCOMPARE(drugie.powloka->tablica_kolorow_skladni.at(6).at(3).at(2), QStringLiteral("BI"));
        QCOMPARE(drugie.powloka->tablica_kolorow_skladni.at(0).at(0).at(0), QStringLiteral("$00808000"));
        // The item keeps the stored number as well as the Qt key sequence made from it, and the
        // two have to agree.
        QCOMPARE(skrot_pozycji(drugie.pozycja_sciezki("0.2")), quint16(16463));
        QCOMPARE(drugie.pozycja_sciezki("0.2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    }

    // One bad value is mended alone: the user's other settings, colours and
    // shortcuts stay.
    void naprawia_tylko_bledne_wartosci_data()
    {
        // An empty klucz means the main group; otherwise it names a subgroup. The last two columns
        // are the damaged value and the default that has to replace it.
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("zla");
        QTest::addColumn<QString>("naprawiona");
        QTest::newRow("paski 4") << QString() << w("Paski narzędziowe") << "4" << "1";
        QTest::newRow("paski puste") << QString() << w("Paski narzędziowe") << "" << "1";
        // Yes/no values are matched exactly: a "1" with a space before it does not count as yes,
        // so the default "0" comes back.
        QTest::newRow("tak/nie ' 1'") << QString() << w("Kody kolorów w formacie RGB") << " 1" << "0";
        QTest::newRow("tak/nie true") << QString() << w("Wyświetlaj boczny panel") << "true" << "1";
        QTest::newRow("pusty kolor") << QString() << w("Kolor tła obszaru edycji") << ""
                                     << "$00FFFFFF";
        QTest::newRow("pusta czcionka") << QString() << w("Czcionka edycyjna") << ""
                                        << "Courier New";
        QTest::newRow("przeglądarka 4") << w("Przeglądarki") << "4" << "" << "opera";
        // This element has no colour by default, so the mended value is the dash and not a colour.
        QTest::newRow("kolor składni 4.13.2") << w("Podświetlenie składni") << "4.13.2" << "" << "-";
        QTest::newRow("kolor składni 0.5.0") << w("Podświetlenie składni") << "0.5.0" << ""
                                             << "$00FF0080";
    }
    // Fills a store, adds the user's choices, damages one entry and starts again. The snapshots
    // from before and after the last start may differ in that entry alone.
    void naprawia_tylko_bledne_wartosci()
    {
        QFETCH(QString, klucz);
        QFETCH(QString, nazwa);
        QFETCH(QString, zla);
        QFETCH(QString, naprawiona);
        CzystyMagazyn magazyn;
        // Runs one complete start and closes the window, so that the writes below alter a store
        // already holding every default.
        delete new TForm1;
        // The user's own choices elsewhere.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Szerokość tabulatora"), "7"));
        // Together with the writes around it, this leaves a non-default value in each of the four
        // groups, so a reset of a whole group would show up in the comparison.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_przegladarek, "2", "/opt/mojaprzegladarka"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_podswietlenia_skladni, "2.1.0", "$000000FF"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "0.2", "16465"));
        // The registry functions take a path with a backslash, while the snapshot of the store
        // uses a slash, hence the second spelling in grupa below.
        const QString pelny = klucz.isEmpty() ? klucz_glowny : klucz_glowny + '\\' + klucz;
        QVERIFY(zapisz_do_rejestru_Marlune(pelny, nazwa, zla));
        // Taken after the damage, so any later difference is the work of the start under test.
        const auto przed = CzystyMagazyn::wszystko();

        platform::RejestratorKomunikatow komunikaty;
        TForm1 okno;
        QVERIFY(komunikaty.teksty().isEmpty());
        QCOMPARE(pobierz_z_rejestru_Marlune(pelny, nazwa), naprawiona);
        auto po = CzystyMagazyn::wszystko();
        const QString grupa = klucz.isEmpty() ? nazwa : klucz + '/' + nazwa;
        // The mended entry is taken out of both maps. Comparing what remains also catches keys
        // that were added or lost, not just changed values.
        po.remove(grupa);
        auto oczekiwane = przed;
        oczekiwane.remove(grupa);
        QCOMPARE(po, oczekiwane);
        QCOMPARE(okno.ustawienia.szerokosc_tabulatora, QStringLiteral("7"));
        // Seven is not the default width of 2, so this shows that the user's value was applied to
        // the editor as well as kept in the store.
        QCOMPARE(okno.SynEdit1->tabWidth(), 7);
        QCOMPARE(skrot_pozycji(okno.pozycja_sciezki("0.2")), quint16(16465));
    }

    // Browser 5 and 6 are never tested; only 1 to 4 must be set.
    void przegladarka_5_pusta_nie_zmienia_niczego()
    {
        CzystyMagazyn magazyn;
        delete new TForm1;
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_przegladarek, "5", ""));
        // A browser path that differs from the default makes a fallback to the factory list
        // visible as a change.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_przegladarek, "3", "/usr/bin/moja"));
        const auto przed = CzystyMagazyn::wszystko();
        TForm1 okno;
        QCOMPARE(CzystyMagazyn::wszystko(), przed);
        QCOMPARE(okno.ustawienia.sciezka_przegladarki_3, QStringLiteral("/usr/bin/moja"));
    }

    // Without the shortcut marker only the shortcuts come back; a shortcut
    // the user gave to an item outside the factory table stays.
    void brak_znacznika_przywraca_tylko_skroty()
    {
        CzystyMagazyn magazyn;
        delete new TForm1;
        auto s = otworz_ustawienia_rejestru();
        s->remove(w("Skróty klawiaturowe/v8.11/OK"));
        // Item 0.2 is in the factory table and goes back to 16463. Item 0.9 is not, so nothing
        // overwrites its 16466.
        s->setValue(w("Skróty klawiaturowe/v8.11/0.2"), "16465");
        s->setValue(w("Skróty klawiaturowe/v8.11/0.9"), "16466");
        // The default here is "0", so finding "1" after the start proves that the main settings
        // were not reset along with the shortcuts.
        s->setValue(w("Kody kolorów w formacie RGB"), "1");
        // The changes are flushed and the settings object is released before the window opens the
        // store, so start-up reads the edited values.
        s->sync();
        s.reset();
        TForm1 okno;
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, "OK"), QStringLiteral("1"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, "0.2"), QStringLiteral("16463"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, "0.9"), QStringLiteral("16466"));
        QCOMPARE(okno.ustawienia.kody_kolorow_rgb, QStringLiteral("1"));
        QCOMPARE(skrot_pozycji(okno.pozycja_sciezki("0.9")), quint16(16466));
    }

    // A store that cannot be written: the message once, and the window
    // opens with the built-in settings.
    void niezapisywalny_magazyn()
    {
        testy_powloki::NiezapisywalnyMagazyn magazyn;
        platform::RejestratorKomunikatow komunikaty;
        TForm1 okno;
        // Comparing the whole list checks the number of messages too: a second failed write must
        // not add another one.
        QCOMPARE(komunikaty.teksty(),
                 QStringList{w("Nie można zapisać ustawień programu do rejestru systemowego.")});
        QCOMPARE(komunikaty.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(komunikaty.ostatni().tytul, QStringLiteral("Marlune"));
        QVERIFY(!okno.powloka->zapis_udany);
        QCOMPARE(okno.ustawienia.powiadomienie_o_nowej_wersji, QStringLiteral("1"));
        QCOMPARE(okno.ustawienia.paski_narzedziowe, QStringLiteral("1"));
        QCOMPARE(okno.ustawienia.rozmiar_czcionki, QStringLiteral("10"));
        QCOMPARE(okno.ustawienia.sciezka_przegladarki_1, QStringLiteral("xdg-open"));
        QCOMPARE(okno.ustawienia.imie_i_nazwisko, QString());
        QCOMPARE(skrot_pozycji(okno.pozycja_sciezki("1.0")), quint16(16474));
        // Defaults taken straight from the built-in table keep their colour names. The same entry
        // read back from a store is "$00808000", as the first test shows.
        QCOMPARE(okno.powloka->tablica_kolorow_skladni.at(0).at(0).at(0), QStringLiteral("clTeal"));
        QCOMPARE(okno.powloka->tablica_kolorow_skladni.at(0).at(6).at(0), QStringLiteral("clNone"));
        QCOMPARE(okno.powloka->tablica_kolorow_skladni.at(0).at(6).at(2), QStringLiteral("-"));
    }

    // The portable build keeps its settings in Config.ini; a failed write
    // names that file and the system's reason.
    void przenosna_wersja()
    {
        // The word "portable" in the version text is what makes start-up use Config.ini here.
        CzystyMagazyn magazyn(QStringLiteral("8.6 portable"));
        const QString config = magazyn.katalog_programu() + QStringLiteral("/Config.ini");
        {
            QFile f(config);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file starts with a shortcut group of an earlier version. The letter ó is written
            // as its two UTF-8 bytes, because write() takes raw bytes.
            f.write("[Skr\xc3\xb3ty klawiaturowe\\v8.10]\r\n0.2=16465\r\n");
        }
        {
            TForm1 okno;
            QVERIFY(okno.powloka->zapis_udany);
        }
        platform::PlikIni ini;
        QVERIFY(ini.wczytaj(config));
        // The old group is removed and a new one with its own marker is written. The backslash is
        // part of the section name, since an INI file has no nested groups.
        QVERIFY(!ini.ma_sekcje(w("Skróty klawiaturowe\\v8.10")));
        QCOMPARE(ini.wartosc(w("Skróty klawiaturowe\\v8.11"), "OK"), QStringLiteral("1"));
        // Main settings have no group name of their own in the registry form; in the file they go
        // under the section "Podstawowe".
        QCOMPARE(ini.wartosc("Podstawowe", w("Paski narzędziowe")), QStringLiteral("1"));
        QCOMPARE(ini.nazwy(w("Podświetlenie składni")).size(), 198);

        // Config.ini replaced by a folder: nothing can be written there.
        QVERIFY(QFile::remove(config));
        // The file has to be removed first, because mkpath fails where a file of that name exists.
        // A folder cannot be opened for writing whatever the user's rights, so the failure does
        // not depend on permissions.
        QVERIFY(QDir().mkpath(config));
        platform::RejestratorKomunikatow komunikaty;
        TForm1 okno;
        QCOMPARE(komunikaty.teksty().size(), 1);
        // Just the beginning is compared, since the reason that follows comes from the system and
        // its wording varies.
        QVERIFY(komunikaty.teksty().first().startsWith(
            w("Nie można zapisać ustawień programu do pliku konfiguracyjnego 'Config.ini'.")));
    }

    // What the loader makes of values the first-run test lets through.
    void wczytywanie_i_stosowanie_data()
    {
        // The columns give the stored text, what the loader keeps in memory, and the font size and
        // tab width the editor ends up with.
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("w_pamieci");
        QTest::addColumn<int>("rozmiar");
        QTest::addColumn<int>("tabulator");
        // Font sizes are limited to 6 to 48: 4 is raised to 6 and 100 lowered to 48. Text that is
        // no number gives the default, 10 for the font and 2 for the tab width.
        QTest::newRow("czcionka 4") << w("Rozmiar czcionki edycyjnej") << "4" << "6" << 6 << 2;
        QTest::newRow("czcionka 100") << w("Rozmiar czcionki edycyjnej") << "100" << "48" << 48 << 2;
        QTest::newRow("czcionka abc") << w("Rozmiar czcionki edycyjnej") << "abc" << "10" << 10 << 2;
        QTest::newRow("czcionka 14") << w("Rozmiar czcionki edycyjnej") << "14" << "14" << 14 << 2;
        QTest::newRow("tabulator x") << w("Szerokość tabulatora") << "x" << "2" << 10 << 2;
        QTest::newRow("tabulator 4") << w("Szerokość tabulatora") << "4" << "4" << 10 << 4;
    }
    void wczytywanie_i_stosowanie()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        QFETCH(QString, w_pamieci);
        QFETCH(int, rozmiar);
        QFETCH(int, tabulator);
        CzystyMagazyn magazyn;
        delete new TForm1;
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, nazwa, wartosc));
        TForm1 okno;
        // The arrow binds before the .* operator, so this finds the table entry by name and then
        // reads the field it points to. The name must be one the table holds.
        QCOMPARE(okno.ustawienia.*znajdz_ustawienie(nazwa)->pole, w_pamieci);
        QCOMPARE(okno.SynEdit1->font().pointSize(), rozmiar);
        QCOMPARE(okno.ustawienia.standardowy_rozmiar_czcionki, rozmiar);
        QCOMPARE(okno.SynEdit1->tabWidth(), tabulator);
        // The store keeps what it held.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, nazwa), wartosc);
    }

    // The first setting covers two bars: "1" shows both, "0" neither, "2" just ToolBar1 and "3"
    // just PageControl2. With "0" in the second column PageControl3 comes first in the splitter.
    void paski_i_panel_boczny_data()
    {
        QTest::addColumn<QString>("paski");
        QTest::addColumn<QString>("po_prawej");
        QTest::addColumn<bool>("pasek");
        QTest::addColumn<bool>("szybka_edycja");
        QTest::addColumn<bool>("panel_pierwszy");
        QTest::newRow("1") << "1" << "1" << true << true << false;
        QTest::newRow("0") << "0" << "1" << false << false << false;
        QTest::newRow("2") << "2" << "1" << true << false << false;
        QTest::newRow("3") << "3" << "0" << false << true << true;
    }
    void paski_i_panel_boczny()
    {
        QFETCH(QString, paski);
        QFETCH(QString, po_prawej);
        QFETCH(bool, pasek);
        QFETCH(bool, szybka_edycja);
        QFETCH(bool, panel_pierwszy);
        CzystyMagazyn magazyn;
        delete new TForm1;
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Paski narzędziowe"), paski));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Boczny panel po prawej stronie"), po_prawej));
        TForm1 okno;
        // The window is not shown in this test, so isVisible() would be false for every child.
        // isHidden() tells whether the widget itself was hidden.
        QCOMPARE(!okno.ToolBar1->isHidden(), pasek);
        QCOMPARE(!okno.PageControl2->isHidden(), szybka_edycja);
        QCOMPARE(okno.Splitter1->indexOf(okno.PageControl3) == 0, panel_pierwszy);
    }

    // Four settings are moved away from their defaults and checked in the editor, then a second
    // store shows the default state of the same properties.
    void ustawienia_edytora()
    {
        CzystyMagazyn magazyn;
        delete new TForm1;
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Wyświetlaj prawy margines (zakres wydruku)"), "0"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Zamieniaj znaki tabulacji na spacje"), "0"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Kolor tła linii z kursorem"), "$000000FF"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, w("Wyświetlaj przyciski zamykania kart"), "0"));
        TForm1 okno;
        QCOMPARE(okno.SynEdit1->edgeMode(), QsciScintilla::EdgeNone);
        QVERIFY(okno.SynEdit1->indentationsUseTabs());
        QVERIFY(okno.SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
        // The stored colour and Scintilla's share one byte order, with red lowest, so $000000FF
        // arrives as the same number, 255, which is pure red.
        QCOMPARE(okno.SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK), long(0x0000FF));
        // Close buttons that are switched off show as a zero icon size; the default window below
        // has 16 by 16.
        QCOMPARE(okno.PageControl1->iconSize(), QSize(0, 0));

        // Takes over from the first store, which still exists, so the window built next starts
        // from defaults.
        CzystyMagazyn drugi;
        TForm1 domyslne;
        QCOMPARE(domyslne.SynEdit1->edgeMode(), QsciScintilla::EdgeLine);
        QCOMPARE(domyslne.SynEdit1->edgeColumn(), 80);
        QVERIFY(!domyslne.SynEdit1->indentationsUseTabs());
        QVERIFY(!domyslne.SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
        QCOMPARE(domyslne.PageControl1->iconSize(), QSize(16, 16));
        // QFont::family() returns the family asked for and not the one matched, so the check does
        // not need Courier New to be installed.
        QCOMPARE(domyslne.SynEdit1->font().family(),
                 QFont(QStringLiteral("Courier New")).family());
    }

    // The window as a fresh start leaves it.
    void stan_okna_po_starcie()
    {
        CzystyMagazyn magazyn;
        TForm1 okno;
        QCOMPARE(okno.windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
        QCOMPARE(okno.StatusBar1->tekst(0), QStringLiteral("1 : 1"));
        QCOMPARE(okno.StatusBar1->tekst(1), QString());
        QCOMPARE(okno.StatusBar1->tekst(2), QStringLiteral(" Wstawianie"));
        QCOMPARE(okno.StatusBar1->tekst(6), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(okno.StatusBar1->tekst(7), w(" Język dokumentu: HTML 5"));
        QCOMPARE(okno.rodzaj_dokumentu, QStringLiteral("HTML 5"));
        QCOMPARE(okno.tryb_html5, 1);
        QCOMPARE(okno.tryb_xhtml, 0);
        QCOMPARE(okno.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
        QCOMPARE(okno.jezyk_kart.at(0), QStringLiteral("HTML 5"));
        QCOMPARE(okno.SynEdit1->podswietlacz(), QStringLiteral("SynMultiSynHTML"));
        QVERIFY(okno.pozycja("MenuItem493")->isChecked());
        QVERIFY(okno.pozycja("MenuItem561")->isChecked());
        QVERIFY(!okno.pozycja("MenuItem287")->isChecked());
        // This is a property of the action itself, so it can be tested although the window has not
        // been shown.
        QVERIFY(!okno.pozycja("MenuItem520")->isVisible());
        // Commands of an empty untitled document.
        QVERIFY(okno.pozycja("MenuItem6")->isEnabled());
        // An untitled document is validated only after its first change, so these commands start
        // disabled.
        QVERIFY(!okno.pozycja("MenuItem113")->isEnabled());
        QVERIFY(!okno.pozycja("MenuItem460")->isEnabled());
        QVERIFY(!okno.pozycja("MenuItem147")->isEnabled());
        QVERIFY(!okno.przycisk("SpeedButton52")->isEnabled());
        QVERIFY(!okno.przycisk("SpeedButton65")->isEnabled());
        // The trail: the create handler's fill under what start-up recorded.
        QVERIFY(okno.slad_polecen.at(19) == QLatin1String("0:0"));
        // Looked up anywhere in the trail, because its place depends on how many entries start-up
        // records after it.
        QVERIFY(std::find(okno.slad_polecen.begin(), okno.slad_polecen.end(), QStringLiteral("1:1"))
                != okno.slad_polecen.end());
        // Side panel and file browser.
        QCOMPARE(okno.ComboBox1->itemText(0), QStringLiteral("Dyski"));
        QCOMPARE(okno.ComboBox2->count(), 12);
        QCOMPARE(okno.ComboBox2->itemText(11), QStringLiteral("Wszystkie pliki (*.*)"));
        QCOMPARE(okno.powloka->filtry_panelu_plikow.size(), 24);
        QCOMPARE(okno.powloka->filtry_panelu_plikow.at(17),
                 QStringLiteral("*.aif;*.aifc;*.aiff;*.au;*.kar;*.mid;*.midi;*.mp2;*.mp3;*.mpga;*.ra;"
                                "*.ram;*.snd;*.wav;*.m3u;*.m4a;*.m4b;*.m4p;*.wma;*.ogg;*.acc;*.asf;*.weba"));
        // The dialog's filter is a chain of description and mask joined by bars, and the entry for
        // all files has to close it.
        QVERIFY(okno.OpenDialog1.Filter.endsWith(QStringLiteral("|Wszystkie pliki (*.*)|*.*")));
        QCOMPARE(okno.ComboBox56->count(), 4);
        QVERIFY(okno.ComboBox56->isHidden());
        // No validation results yet: their band takes no room from the editor.
        QVERIFY(okno.ListBox1->isHidden());
        QVERIFY(okno.ListBox1->parentWidget()->isHidden());
        // Both folders end with a slash, so a file name can be appended to them directly.
        QVERIFY(okno.powloka->katalog_tymczasowy.endsWith('/'));
        QVERIFY(okno.powloka->katalog_programu.endsWith('/'));
        QVERIFY(!okno.plik_z_wiersza_polecen);
    }

    // Snippets 0 to 49 fill the multi-clipboard list, gaps closed up.
    void wstawki()
    {
        CzystyMagazyn magazyn;
        // Key 50 lies just outside the range that is read, so four stored snippets give three
        // rows. Rows are numbered without the gaps: key 5 ends up in row 2.
        for (const char *n : {"0", "2", "5", "50"})
            QVERIFY(zapisz_do_rejestru_Marlune(klucz_wstawek, n, QStringLiteral("wstawka ") + n));
        TForm1 okno;
        QCOMPARE(okno.ListBox2->count(), 3);
        QCOMPARE(okno.ListBox2->item(0)->text(), QStringLiteral("wstawka 0"));
        QCOMPARE(okno.ListBox2->item(1)->text(), QStringLiteral("wstawka 2"));
        QCOMPARE(okno.ListBox2->item(2)->text(), QStringLiteral("wstawka 5"));
    }

    // A stored shortcut that is no number, or too large, counts as none and
    // the items after it are still loaded.
    void zly_skrot_nie_zatrzymuje_wczytywania_data()
    {
        // A shortcut has to fit in 16 bits, up to 65535. Cut down without a check, 70000 would
        // become 4464 and -5 would become 65531, both of them false shortcuts.
        QTest::addColumn<QString>("wartosc");
        QTest::newRow("tekst") << "Ctrl+O";
        QTest::newRow("za duży") << "70000";
        QTest::newRow("ujemny") << "-5";
    }
    void zly_skrot_nie_zatrzymuje_wczytywania()
    {
        QFETCH(QString, wartosc);
        CzystyMagazyn magazyn;
        delete new TForm1;
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "0.2", wartosc));
        // A valid entry at a later position: if loading stopped at the bad one, this shortcut
        // would be missing.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, "10.8", "16465"));
        TForm1 okno;
        QCOMPARE(skrot_pozycji(okno.pozycja_sciezki("0.2")), quint16(0));
        QVERIFY(okno.pozycja_sciezki("0.2")->shortcut().isEmpty());
        QCOMPARE(skrot_pozycji(okno.pozycja_sciezki("10.8")), quint16(16465));
        // The settings and the status bar show that the rest of start-up was completed too.
        QCOMPARE(okno.ustawienia.paski_narzedziowe, QStringLiteral("1"));
        QCOMPARE(okno.StatusBar1->tekst(0), QStringLiteral("1 : 1"));
    }

    // The test build shows its notice in the first editor.
    void wersja_testowa()
    {
        // Here "beta" in the version text brings up the notice, whose heading repeats that text in
        // capitals.
        CzystyMagazyn magazyn(QStringLiteral("8.7 beta"));
        TForm1 okno;
        QVERIFY(okno.SynEdit1->Text().startsWith(QStringLiteral("WERSJA TESTOWA 8.7 BETA\r\n\r\nZMIANY:")));
        // A store made without a version text gives the ordinary build, whose first editor stays
        // empty.
        CzystyMagazyn zwykly;
        TForm1 zwykle;
        QCOMPARE(zwykle.SynEdit1->Text(), QString());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, as the next line does. Without that the program would not link.
MARLUNE_TEST_MAIN(TestStart)
#include "test_start.moc"
