// Edit-style files: what is written (read back by crudini), what is taken
// and what is refused before anything changes, through the dialog's
// "Wczytaj" and "Zapisz".
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/KodyKolorow.h"
#include "settings/StylEdycyjny.h"
#include "settings/Unit3.h"

#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>

using namespace marlune;

namespace {

// Complete style from which the good and the damaged test files are made. Each counted element has
// its three parts filled, so a reading test can take one line out and know that this line alone is
// missing.
StylEdycyjny przykladowy_styl()
{
    StylEdycyjny s;
    s.czcionka = QStringLiteral("DejaVu Sans Mono");
    s.tlo = QStringLiteral("$00FFFFFF");
    s.linia = QStringLiteral("-");
    s.podswietlenie = QStringLiteral("$0000FF00");
    s.tekst_zaznaczenia = QStringLiteral("$8000000E");
    s.tlo_zaznaczenia = QStringLiteral("$8000000D");
    s.rozmiar = QStringLiteral("12");
    s.tabulator = QStringLiteral("4");
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby_elementow_skladni_projektu.at(j); ++e)
            for (int p = 0; p < 3; ++p)
                s.tablica[j][e][p] = domyslny_zapis_skladni(j, e, p);
    // Set after the loops, which would otherwise put the default back. odczyt looks for this value
    // to see that the table really came from the text.
    s.tablica[0][0][0] = QStringLiteral("$00123456");
    return s;
}

// Drops the lines that begin with one of the given texts. Splitting at LF leaves the CR at the end
// of its line, so joining gives CRLF ends back unchanged. The match is by prefix: "2.7." takes out
// 2.7.0, 2.7.1 and 2.7.2 together, while "4.5.1=" takes out one entry.
QByteArray bez_wierszy(QByteArray dane, const QList<QByteArray> &poczatki)
{
    QList<QByteArray> wynik;
    for (const QByteArray &w : dane.split('\n')) {
        bool pomin = false;
        for (const QByteArray &p : poczatki)
            pomin = pomin || w.startsWith(p);
        if (!pomin)
            wynik << w;
    }
    return wynik.join('\n');
}

// Converts through the iconv program, which reads until its input ends; without closing the write
// channel the wait would run into its time limit. If iconv cannot be started the result is empty.
QByteArray do_cp1250(const QByteArray &utf8)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                          QStringLiteral("WINDOWS-1250")});
    iconv.write(utf8);
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    return iconv.readAllStandardOutput();
}

} // namespace

// The window is opened anew for each test and each data row, but the folder pliki_ and the
// file-choice handler last for the whole class. A test sets wybrany_ or anuluj_ first and then
// presses a button of the dialog, and the handler answers from these fields.
class TestStyleEdycyjne : public QObject {
    Q_OBJECT
    test::Stanowisko s_;
    std::unique_ptr<test::SkryptDialogow> dialogi_;
    QTemporaryDir pliki_;
    // Path given back as the chosen file. init does not clear it, so a test that loads or saves
    // has to set it itself.
    QString wybrany_;
    // Makes the handler answer "not ok"; the path is still in the answer then, so the code under
    // test has to look at the flag.
    bool anuluj_ = false;
    QStringList foldery_; // where each file dialog started
    platform::ObslugaWyboruPliku poprzednia_;

    // The step is put in place before the command starts, because it runs while the command shows
    // the dialog. A failed check inside the step leaves just the step, and the test goes on after
    // this call.
    void w_oknie(const std::function<void(TForm3 *)> &krok)
    {
        dialogi_->skrypt = [&](QDialog *d) { krok(qobject_cast<TForm3 *>(d)); };
        QVERIFY(s_.okno->uruchom(QStringLiteral("MenuItem64Click")));
    }
    // Returns the full path, or an empty text when the file could not be opened or written whole.
    // The file is closed on return, so its contents are on disk before the dialog reads them.
    QString zapisz_plik(const QString &nazwa, const QByteArray &dane)
    {
        const QString sciezka = pliki_.filePath(nazwa);
        QFile f(sciezka);
        if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size())
            return {};
        return sciezka;
    }

private slots:
    void initTestCase()
    {
        s_.przygotuj();
        poprzednia_ = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            // Noted before the answer is made, so cancelled dialogs are counted too.
            foldery_ << z.folder;
            platform::WyborPliku w;
            w.ok = !anuluj_;
            w.pliki = QStringList{wybrany_};
            return w;
        });
    }
    // The handler set in initTestCase holds a pointer to this object, so it must not stay in place
    // after the tests.
    void cleanupTestCase() { platform::ustaw_obsluge_wyboru_pliku(poprzednia_); }
    void init()
    {
        s_.otworz();
        dialogi_ = std::make_unique<test::SkryptDialogow>();
        anuluj_ = false;
        foldery_.clear();
    }
    void cleanup()
    {
        dialogi_.reset();
        s_.zamknij();
    }

    // The rows built on the good text change one thing in it, so the expected result can be put
    // down to that change.
    void odczyt_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<int>("wynik");
        const QByteArray dobry = tekst_stylu(przykladowy_styl(), liczby_elementow_skladni_projektu);
        const int ok = int(OdczytStylu::Poprawny), nie_styl = int(OdczytStylu::NieStyl),
                  niepelny = int(OdczytStylu::Niekompletny);
        QTest::newRow("zapisany") << dobry << ok;
        // replace works in place, hence the copy; the later rows need the good text as it was.
        QTest::newRow("końce LF") << QByteArray(dobry).replace("\r\n", "\n") << ok;
        QTest::newRow("pusty") << QByteArray() << nie_styl;
        // The length is given because the data begins with a zero byte; taken as a C string it
        // would be empty and repeat the row above.
        QTest::newRow("binarny") << QByteArray("\x00\x01\xff\xfe\x00", 5) << nie_styl;
        // The text after the mark is good, so this row shows that the header has to start at the
        // very first byte.
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF") + dobry << nie_styl;
        QTest::newRow("wielkość liter nagłówka")
            << QByteArray(dobry).replace("; Styl edycyjny", "; styl edycyjny") << nie_styl;
        // The header and values are good and the filler is semicolons, but the file is longer than
        // the limit by the length of the good text.
        QTest::newRow("ogromny") << dobry + QByteArray(najwiekszy_plik_stylu, ';') << nie_styl;
        QTest::newRow("bez czt") << bez_wierszy(dobry, {"czt="}) << niepelny;
        QTest::newRow("puste toe") << QByteArray(dobry).replace("toe=$00FFFFFF", "toe=") << niepelny;
        QTest::newRow("nie kolor") << QByteArray(dobry).replace("toe=$00FFFFFF", "toe=zielonkawy") << niepelny;
        // The entries of 2.7 may be missing, since odczyt expects them to be filled from 2.2; the
        // next row shows that 4.5.1 has no such replacement.
        QTest::newRow("bez 2.7.x") << bez_wierszy(dobry, {"2.7."}) << ok;
        QTest::newRow("bez 4.5.1") << bez_wierszy(dobry, {"4.5.1="}) << niepelny;
        QTest::newRow("bez rcz i szt") << bez_wierszy(dobry, {"rcz=", "szt="}) << ok;
        // Just the section's header line goes; the entries below it stay in the file and still
        // must not be accepted.
        QTest::newRow("bez sekcji składni") << bez_wierszy(dobry, {"[Pod"}) << niepelny;
        // The header has to be known in both encodings: "ś" is the single byte 9C in Windows-1250
        // and the two bytes C5 9B in UTF-8.
        QTest::newRow("nagłówek sekcji w Windows-1250")
            << QByteArray(dobry).replace("[Podświetlenie składni]", do_cp1250("[Podświetlenie składni]"))
            << ok;
    }
    void odczyt()
    {
        QFETCH(QByteArray, dane);
        QFETCH(int, wynik);
        StylEdycyjny s;
        // A mark that must survive a refusal: the reader may not leave a half-read style in its
        // output.
        s.czcionka = QStringLiteral("bez zmian");
        QCOMPARE(int(odczytaj_styl(dane, liczby_elementow_skladni_projektu, s)), wynik);
        if (wynik != int(OdczytStylu::Poprawny)) {
            QCOMPARE(s.czcionka, QStringLiteral("bez zmian"));
            return;
        }
        const StylEdycyjny w = przykladowy_styl();
        QCOMPARE(s.czcionka, w.czcionka);
        QCOMPARE(s.tekst_zaznaczenia, w.tekst_zaznaczenia);
        QCOMPARE(s.tablica[0][0][0], QStringLiteral("$00123456"));
        // The tag is a plain C string; with a QByteArray on the other side the texts are compared
        // and not the pointers.
        if (QTest::currentDataTag() == QByteArray("bez 2.7.x")) {
            // Element 7 of language 2 takes its first two parts from element 2 of the same
            // language. The third part is not taken over and stays empty.
            QCOMPARE(s.tablica[2][7][0], w.tablica[2][2][0]);
            QCOMPARE(s.tablica[2][7][1], w.tablica[2][2][1]);
            QCOMPARE(s.tablica[2][7][2], QString());
        }
    }

    // Saved through the dialog: crudini reads every value; loading it back
    // changes nothing.
    void zapis_i_wczytanie()
    {
        // Given without an extension, so the dialog has to add ".ini"; the space and the Polish
        // letter test the name as well.
        wybrany_ = pliki_.filePath(QStringLiteral("mój styl"));
        const QString plik = wybrany_ + QStringLiteral(".ini");
        TablicaKolorowSkladni przed{};
        w_oknie([&](TForm3 *d) {
            d->ComboBox2->setCurrentText(QStringLiteral("14"));
            d->ListBox1->setCurrentRow(2);
            d->ListBox2->setCurrentRow(1);
            d->ColorBox7->setSelected(0x0000FF); // not applied, saved all the same
            // Copied after the colour change, so the table to compare with already holds red at
            // 2.1.0.
            przed = d->tablica;
            d->BitBtn2->click();
        });
        QVERIFY(s_.komunikaty->teksty().isEmpty());
        QVERIFY(QFileInfo::exists(plik));
        // A reader from outside the program, so a mistake made alike in writing and reading cannot
        // hide. The trimming takes off the line end that crudini prints.
        auto crudini = [&](const QString &sekcja, const QString &klucz) {
            QProcess p;
            p.start(QStringLiteral("crudini"), {QStringLiteral("--get"), plik, sekcja, klucz});
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(crudini(QStringLiteral("Obszar edycji"), QStringLiteral("rcz")), QStringLiteral("14"));
        QCOMPARE(crudini(QStringLiteral("Podświetlenie składni"), QStringLiteral("2.1.0")),
                 QStringLiteral("$000000FF"));
        QCOMPARE(crudini(QStringLiteral("Podświetlenie składni"), QStringLiteral("6.12.2")), przed[6][12][2]);
        QProcess lista;
        lista.start(QStringLiteral("crudini"), {QStringLiteral("--get"), plik, QStringLiteral("Podświetlenie składni")});
        lista.waitForFinished();
        // crudini lists one key on a line: 66 elements with three parts make 198.
        QCOMPARE(lista.readAllStandardOutput().count('\n'), 198);

        wybrany_ = plik;
        w_oknie([&](TForm3 *d) {
            d->BitBtn1->click();
            QVERIFY(s_.komunikaty->teksty().isEmpty());
            QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("14"));
            // One difference is allowed after the round trip: an entry that was "clNone" comes
            // back as "-".
            for (int j = 0; j < liczba_jezykow_skladni; ++j)
                for (int e = 0; e < liczby_elementow_skladni_projektu.at(j); ++e)
                    for (int p = 0; p < 3; ++p)
                        QCOMPARE(d->tablica[j][e][p], przed[j][e][p] == QLatin1String("clNone")
                                                          ? QStringLiteral("-")
                                                          : przed[j][e][p]);
            // Loading leaves the first language chosen, and the second list must show that
            // language's 12 elements.
            QCOMPARE(d->ListBox1->currentRow(), 0);
            QCOMPARE(d->ListBox2->count(), 12);
        });
    }

    // A refused file: the message, nothing changed in the dialog.
    void odmowa_data()
    {
        // The messages keep %1 for the path, which is known when odmowa has written the file.
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<QString>("komunikat");
        const QByteArray dobry = tekst_stylu(przykladowy_styl(), liczby_elementow_skladni_projektu);
        QTest::newRow("nagłówek") << QByteArray("[Obszar edycji]\r\n")
                                  << "Plik '%1' nie jest plikiem stylu edycyjnego dla edytora Marlune.";
        QTest::newRow("niekompletny") << bez_wierszy(dobry, {"0.3.1="})
                                      << "Nie można odczytać wszystkich wymaganych ustawień z pliku '%1'.\r\nPlik "
                                         "jest niekompatybilny z bieżącą wersją programu lub uległ uszkodzeniu.";
        QTest::newRow("folder") << QByteArray() << "Nie można odczytać pliku '%1'.";
    }
    void odmowa()
    {
        QFETCH(QByteArray, dane);
        QFETCH(QString, komunikat);
        // The folder row ignores its data and chooses the temporary directory itself, a path that
        // exists but cannot be read as a file.
        wybrany_ = QTest::currentDataTag() == QByteArray("folder")
                       ? pliki_.path()
                       : zapisz_plik(QStringLiteral("zly.ini"), dane);
        w_oknie([&](TForm3 *d) {
            const auto tablica = d->tablica;
            const QString rozmiar = d->ComboBox2->currentText();
            const TColor tlo = d->ColorBox1->Selected();
            d->BitBtn1->click();
            // Comparing the whole list also proves that there was one message and no second one.
            QCOMPARE(s_.komunikaty->teksty(), QStringList{komunikat.arg(wybrany_)});
            QVERIFY(d->tablica == tablica);
            QCOMPARE(d->ComboBox2->currentText(), rozmiar);
            QCOMPARE(d->ColorBox1->Selected(), tlo);
        });
    }

    // Saving where no file can be written: the message with the reason.
    void zapis_nieudany()
    {
        // A plain file stands where the path needs a folder, so the writing fails whatever rights
        // the user has, root included.
        QVERIFY(!zapisz_plik(QStringLiteral("zwykly_plik"), "nie folder").isEmpty());
        wybrany_ = pliki_.filePath(QStringLiteral("zwykly_plik/styl.ini"));
        w_oknie([](TForm3 *d) { d->BitBtn2->click(); });
        QCOMPARE(s_.komunikaty->teksty().size(), 1);
        const QString t = s_.komunikaty->teksty().first();
        // The middle line is the system's reason and differs between systems, so just the
        // beginning, the end and the two line breaks are compared.
        QVERIFY2(t.startsWith(QStringLiteral("Nie można zapisać pliku '") + wybrany_ + QStringLiteral("'.\r\n")),
                 qPrintable(t));
        QVERIFY(t.endsWith(QStringLiteral("\r\nSpróbuj zapisać plik w innym katalogu.")));
        QCOMPARE(t.count(QStringLiteral("\r\n")), 2);
    }

    // A first start in a home without a configuration folder: the data
    // folder is made then and both dialogs start in it, not in the program's
    // folder.
    void folder_przy_pierwszym_uruchomieniu_data()
    {
        QTest::addColumn<bool>("xdg");
        QTest::newRow("dom bez .config") << false;
        QTest::newRow("XDG_CONFIG_HOME jeszcze nie istnieje") << true;
    }
    void folder_przy_pierwszym_uruchomieniu()
    {
        QFETCH(bool, xdg);
        QTemporaryDir dom;
        QVERIFY(dom.isValid());
        // dom is declared before the guard, so the variables are back before the directory is
        // removed, also when a check ends the test early. A null value means the variable was not
        // set, and then it is unset again rather than made empty.
        const QByteArray stary_dom = qgetenv("HOME"), stary_xdg = qgetenv("XDG_CONFIG_HOME");
        const auto przywroc = qScopeGuard([&] {
            qputenv("HOME", stary_dom);
            if (stary_xdg.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", stary_xdg);
        });
        qputenv("HOME", dom.path().toUtf8());
        // Two levels that do not exist yet, so making the last folder alone would not be enough.
        const QString konfiguracja = xdg ? dom.filePath(QStringLiteral("nowy/konfiguracja"))
                                         : dom.filePath(QStringLiteral(".config"));
        if (xdg)
            qputenv("XDG_CONFIG_HOME", konfiguracja.toUtf8());
        else
            qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(!QFileInfo::exists(konfiguracja));
        // The window from init started with the old variables; the folder is chosen at the start,
        // so the window has to be opened again.
        s_.zamknij();
        s_.otworz();
        const QString oczekiwany = konfiguracja + QStringLiteral("/Marlune");
        QCOMPARE(s_.okno->powloka->katalog_danych_programu, oczekiwany);
        QVERIFY(QFileInfo(oczekiwany).isDir());
        anuluj_ = true;
        w_oknie([](TForm3 *d) {
            d->BitBtn1->click();
            d->BitBtn2->click();
        });
        // Two entries, the first from loading and the second from saving; cancelling keeps both
        // from touching a file.
        QCOMPARE(foldery_, (QStringList{oczekiwany, oczekiwany}));
    }

    // wybrany_ may still hold a path from an earlier test, so nothing but the "not ok" answer
    // stops the loading and the saving.
    void anulowanie()
    {
        anuluj_ = true;
        w_oknie([&](TForm3 *d) {
            const auto tablica = d->tablica;
            d->BitBtn1->click();
            d->BitBtn2->click();
            QVERIFY(d->tablica == tablica);
        });
        QVERIFY(s_.komunikaty->teksty().isEmpty());
    }
};

// The generated .moc is included below because the Q_OBJECT class is defined in this .cpp and not
// in a header.
MARLUNE_TEST_MAIN(TestStyleEdycyjne)
#include "test_style_edycyjne.moc"
