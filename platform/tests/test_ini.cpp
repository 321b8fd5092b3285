/*
 * Checks how PlikIni reads, changes and writes INI text. Some tests hand it bytes in memory,
 * others go through files in one temporary folder and compare the values read back or the exact
 * bytes on disk. Reading is lenient about malformed lines and old encodings, while ustaw_wartosc
 * refuses what could not be read back as given; the data tables mark that border. wartosc gives an
 * empty text both for an empty value and for a missing name, so ma_wartosc is checked beside it
 * where the difference counts. Raw file access bypasses PlikIni, so an error made alike in reading
 * and writing cannot hide.
 */
#include "ProgramTestow.h"

#include "ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

using platform::PlikIni;

class TestIni : public QObject {
    Q_OBJECT

private:
    // One folder serves all the tests and is deleted with the object. The tests use different file
    // names in it, so none depends on what another left behind; a new test needs a name of its
    // own.
    QTemporaryDir katalog_;

    QString sciezka(const QString &nazwa) const { return katalog_.filePath(nazwa); }

    // Opened without QIODevice::Text, so line ends and bytes that are no UTF-8 reach the disk
    // exactly as given. The function is void because QVERIFY and QCOMPARE leave it by a plain
    // return.
    static void zapisz_surowo(const QString &sciezka, const QByteArray &dane)
    {
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(dane), dane.size());
    }

    // QVERIFY cannot be used in a function that returns a value, so a file that does not open
    // gives an empty array. The callers compare with texts that are not empty, and so they still
    // fail.
    static QByteArray czytaj_surowo(const QString &sciezka)
    {
        QFile f(sciezka);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

private slots:
    // When initTestCase fails, Qt Test skips the remaining tests, so they need not check the
    // folder again.
    void initTestCase() { QVERIFY(katalog_.isValid()); }

    void odczyt_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QString>("sekcja");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("jest");
        QTest::addColumn<QString>("wartosc");

        // Most of the first rows look into this one text, whose lines each carry a single
        // peculiarity. The doubled backslash in the last header is one character in the file.
        const QByteArray plik = "; komentarz\n"
                                "[Podstawowe]\n"
                                "Czcionka edycyjna=Courier New\n"
                                "  Rozmiar = 10  \n"
                                "Pusta=\n"
                                "Cytat=\" 1\"\n"
                                "Rownosc=a=b\n"
                                "bez znaku rownosci\n"
                                "; Ukryta=1\n"
                                "\n"
                                "[Skróty klawiaturowe\\v8.11]\n"
                                "OK=1\n"
                                "2.5=16462\n";
        QTest::newRow("zwykla") << plik << "Podstawowe" << "Czcionka edycyjna" << true
                                << "Courier New";
        // Section and name are both found regardless of case, while the value comes back exactly
        // as written.
        QTest::newRow("wielkosc liter w nazwie") << plik << "podstawowe" << "CZCIONKA EDYCYJNA"
                                                 << true << "Courier New";
        // Blanks around the name and around the value are dropped: "  Rozmiar = 10  " gives the
        // name "Rozmiar" and the value "10".
        QTest::newRow("odstepy przy rownosci") << plik << "Podstawowe" << "Rozmiar" << true << "10";
        // The name is present and its value is empty. Only the flag distinguishes this row from
        // the one for a name that does not exist.
        QTest::newRow("pusta wartosc") << plik << "Podstawowe" << "Pusta" << true << "";
        // The outer pair of quotes is removed and what it holds is kept, so the blank before the 1
        // survives the trimming.
        QTest::newRow("cudzyslowy") << plik << "Podstawowe" << "Cytat" << true << " 1";
        // The first equals sign ends the name and later ones belong to the value, so "Rownosc=a=b"
        // gives "a=b".
        QTest::newRow("rownosc w wartosci") << plik << "Podstawowe" << "Rownosc" << true << "a=b";
        QTest::newRow("komentarz") << plik << "Podstawowe" << "; Ukryta" << false << "";
        QTest::newRow("sekcja z ukosnikiem") << plik << "Skróty klawiaturowe\\v8.11" << "2.5"
                                             << true << "16462";
        QTest::newRow("brak nazwy") << plik << "Podstawowe" << "Nie ma" << false << "";
        QTest::newRow("brak sekcji") << plik << "Inna" << "OK" << false << "";
        QTest::newRow("CR LF") << QByteArray("[A]\r\nx=1\r\ny=2\r\n") << "A" << "y" << true << "2";
        // The three bytes of the mark stand before the bracket. Left in place, they would keep the
        // first header from being recognised and its values would have no section.
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[A]\nx=1\n") << "A" << "x" << true << "1";
        QTest::newRow("bez konca wiersza") << QByteArray("[A]\nx=1") << "A" << "x" << true << "1";
        // Sections whose names differ only in case count as one. y stands under the second header,
        // [a], and has to be found although the first [A] lacks it.
        QTest::newRow("powtorzona sekcja") << QByteArray("[A]\nx=1\n[B]\n[a]\ny=2\n") << "A" << "y"
                                           << true << "2";
        // Of equal names in a section the first one counts: x is 1, not the later 2.
        QTest::newRow("pierwsza kopia nazwy") << QByteArray("[A]\nx=1\nX=2\n") << "A" << "x" << true
                                              << "1";
        // A header without its closing bracket still opens the section, so the values under it are
        // not lost.
        QTest::newRow("naglowek bez nawiasu") << QByteArray("[A\nx=1\n") << "A" << "x" << true << "1";
        // A line before the first header belongs to no section, and its x=0 must not hide the x=1
        // of [A].
        QTest::newRow("wiersze przed sekcja") << QByteArray("x=0\n[A]\nx=1\n") << "A" << "x" << true
                                              << "1";
        // The byte BF cannot begin a UTF-8 character, so the whole file is read as Windows-1250.
        // The letter d is written as \x64 because a plain d right after \xf3 would be taken as one
        // more hex digit of that escape.
        QTest::newRow("Windows-1250") << QByteArray("[Dane u\xbfytkownika]\nImi\xea=\xa3\xf3\x64\x9f\n")
                                      << "Dane użytkownika" << "Imię" << true << "Łódź";
        // A character cut off at the very end is no UTF-8: the file is read
        // as Windows-1250, never shortened.
        QTest::newRow("ucięty znak na końcu") << QByteArray("[A]\nx=Krak\xf3") << "A" << "x" << true
                                             << "Krakó";
        // C5 82 alone would be a valid "ł", but the lone C3 after it makes the file invalid as
        // UTF-8. The encoding is chosen for the file as a whole, so the valid pair is read as two
        // Windows-1250 letters as well.
        QTest::newRow("ucięty dwubajtowy na końcu") << QByteArray("[A]\nx=\xc5\x82\xc3") << "A" << "x"
                                                   << true << "Ĺ‚Ă";
        // The counterpart of the cut-off rows: with C3 B3 complete, the file is UTF-8 and the two
        // bytes give one letter.
        QTest::newRow("pełny znak na końcu") << QByteArray("[A]\nx=Krak\xc3\xb3") << "A" << "x" << true
                                            << "Krakó";
    }

    void odczyt()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QString, sekcja);
        QFETCH(QString, nazwa);
        QFETCH(bool, jest);
        QFETCH(QString, wartosc);
        PlikIni ini;
        ini.wczytaj_tekst(tekst);
        QCOMPARE(ini.ma_wartosc(sekcja, nazwa), jest);
        QCOMPARE(ini.wartosc(sekcja, nazwa), wartosc);
    }

    // Whatever the writer accepts reads back alike, through a real file.
    void zapis_i_odczyt_data()
    {
        QTest::addColumn<QString>("sekcja");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        QTest::newRow("zwykla") << "Podstawowe" << "Czcionka edycyjna" << "Courier New";
        QTest::newRow("pusta") << "Podstawowe" << "x" << "";
        // Reading trims outer blanks and strips a pair of quotes, as odczyt() shows. This row and
        // the next ones therefore need the writer to protect the value, or it would come back
        // changed.
        QTest::newRow("odstep z przodu") << "Podstawowe" << "x" << " 1";
        QTest::newRow("odstep z tylu") << "Podstawowe" << "x" << "1 ";
        QTest::newRow("same odstepy") << "Podstawowe" << "x" << "   ";
        QTest::newRow("w cudzyslowach") << "Podstawowe" << "x" << "\"a\"";
        QTest::newRow("dwa cudzyslowy") << "Podstawowe" << "x" << "\"\"";
        // A lone quote is both the first and the last character of the value, yet it is no pair
        // and must not be stripped as one.
        QTest::newRow("jeden cudzyslow") << "Podstawowe" << "x" << "\"";
        QTest::newRow("apostrofy") << "Podstawowe" << "x" << "'Times New Roman',Times,serif";
        QTest::newRow("rownosc i srednik") << "Podstawowe" << "x" << "a=b;c";
        // The value looks like the header of the very section that zapis_i_odczyt() writes beside
        // it, so taking it for a header would mix up the two.
        QTest::newRow("nawias") << "Podstawowe" << "x" << "[Inna]";
        QTest::newRow("polskie litery") << "Przeglądarki" << "Imię i nazwisko" << "Zażółć gęślą jaźń";
        QTest::newRow("ukosniki") << "Skróty klawiaturowe\\v8.11" << "2.5" << "C:\\Program Files\\x";
        QTest::newRow("tabulator") << "A" << "x" << "a\tb";
        // The same blanks are given when writing and when looking up, so the row asks only that
        // both sides treat them alike.
        QTest::newRow("nazwa z odstepami") << "A" << "  x  " << "1";
    }

    void zapis_i_odczyt()
    {
        QFETCH(QString, sekcja);
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        const QString plik = sciezka(QStringLiteral("zapis.ini"));
        // All rows use the same path. Removing the old file makes each row start from a missing
        // one, which wczytaj() accepts as empty.
        QFile::remove(plik);
        {
            // The block ends the writing object's life, so the values checked afterwards can come
            // only from the file.
            PlikIni ini;
            QVERIFY(ini.wczytaj(plik));
            // A second section is written beside the tested one. Reading it back at the end shows
            // that an odd value did not spill over into its neighbour.
            QVERIFY(ini.ustaw_wartosc(QStringLiteral("Inna"), QStringLiteral("y"), QStringLiteral("2")));
            QVERIFY(ini.ustaw_wartosc(sekcja, nazwa, wartosc));
            QVERIFY(ini.zapisz(plik));
        }
        PlikIni ini;
        QVERIFY(ini.wczytaj(plik));
        QVERIFY(ini.ma_wartosc(sekcja, nazwa));
        QCOMPARE(ini.wartosc(sekcja, nazwa), wartosc);
        QCOMPARE(ini.wartosc(QStringLiteral("Inna"), QStringLiteral("y")), QStringLiteral("2"));
    }

    void odmowa_zapisu_data()
    {
        QTest::addColumn<QString>("sekcja");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        QTest::newRow("LF w wartosci") << "A" << "x" << "a\nb";
        QTest::newRow("CR w wartosci") << "A" << "x" << "a\rb";
        // Written as it stands, this value would end its line and add a section [B] with a y of
        // its own.
        QTest::newRow("wstrzykniecie sekcji") << "A" << "x" << "1\n[B]\ny=2";
        // The line would be "a=b=1" and would read back as the name "a" with the value "b=1".
        QTest::newRow("rownosc w nazwie") << "A" << "a=b" << "1";
        QTest::newRow("pusta nazwa") << "A" << "" << "1";
        QTest::newRow("nazwa z odstepow") << "A" << "   " << "1";
        // A line beginning with a bracket reads as a header and one beginning with a semicolon as
        // a comment, so neither this name nor the next one could be found again.
        QTest::newRow("nazwa jak sekcja") << "A" << "[B]" << "1";
        QTest::newRow("nazwa jak komentarz") << "A" << ";x" << "1";
        QTest::newRow("LF w nazwie") << "A" << "x\ny" << "1";
        QTest::newRow("pusta sekcja") << "" << "x" << "1";
        QTest::newRow("LF w sekcji") << "A\nB" << "x" << "1";
    }

    void odmowa_zapisu()
    {
        QFETCH(QString, sekcja);
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        PlikIni ini;
        ini.wczytaj_tekst("[A]\nx=0\n");
        // Taken before the attempt and compared after it: a refusal must leave no trace, such as a
        // new section header without its value.
        const QByteArray przed = ini.tekst();
        QVERIFY(!ini.ustaw_wartosc(sekcja, nazwa, wartosc));
        QCOMPARE(ini.tekst(), przed);
    }

    void zachowuje_reszte_pliku()
    {
        PlikIni ini;
        ini.wczytaj_tekst("; naglowek\n[A]\nx=1\n  ; uwaga\nśmieci bez równości\n\n[B]\nY = 2\n");
        // The lookup ignores case, but the line keeps the file's own spelling: the request for "X"
        // in "a" gives "x=9" under [A].
        QVERIFY(ini.ustaw_wartosc(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("9")));
        // A new name goes after the section's last line with text and before the blank line that
        // separates it from [B]. The comment and the line without an equals sign stay where they
        // were.
        QVERIFY(ini.ustaw_wartosc(QStringLiteral("A"), QStringLiteral("nowa"), QStringLiteral("3")));
        // A new section is added at the end, with a blank line before its header. The untouched "Y
        // = 2" keeps its blanks, since only changed lines are written anew.
        QVERIFY(ini.ustaw_wartosc(QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("4")));
        QCOMPARE(ini.tekst(), QByteArray("; naglowek\n[A]\nx=9\n  ; uwaga\nśmieci bez równości\n"
                                         "nowa=3\n\n[B]\nY = 2\n\n[C]\nz=4\n"));
        QCOMPARE(ini.sekcje(), (QStringList{"A", "B", "C"}));
        // Names come in file order and in the file's spelling; comments and lines without an
        // equals sign are not listed.
        QCOMPARE(ini.nazwy(QStringLiteral("a")), (QStringList{"x", "nowa"}));
    }

    void usuwanie()
    {
        PlikIni ini;
        ini.wczytaj_tekst("[A]\nx=1\ny=2\n[B]\nx=3\n[a]\nX=4\n");
        // One call removes each copy of the name in each section of that name: x=1 under [A] and
        // X=4 under [a]. If only the first went, the later copy would come to light as the value.
        QVERIFY(ini.usun_wartosc(QStringLiteral("A"), QStringLiteral("x")));
        QVERIFY(!ini.ma_wartosc(QStringLiteral("A"), QStringLiteral("x"))); // the later copy too
        // Nothing is left to remove, and the result says so; callers can tell a removal from a
        // request that changed nothing.
        QVERIFY(!ini.usun_wartosc(QStringLiteral("A"), QStringLiteral("x")));
        QCOMPARE(ini.wartosc(QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("3"));
        QVERIFY(ini.ma_sekcje(QStringLiteral("a")));
        // Both headers, [A] and [a], go together with the y=2 that was left, so only [B] remains
        // in the text.
        QVERIFY(ini.usun_sekcje(QStringLiteral("a")));
        QVERIFY(!ini.ma_sekcje(QStringLiteral("A")));
        QVERIFY(!ini.usun_sekcje(QStringLiteral("A")));
        QCOMPARE(ini.tekst(), QByteArray("[B]\nx=3\n"));
    }

    void brak_pliku_to_pusty_plik()
    {
        PlikIni ini;
        // The object starts with content, so the empty list of sections after loading proves that
        // wczytaj() replaces the old content rather than adding to it.
        ini.wczytaj_tekst("[A]\nx=1\n");
        QVERIFY(ini.wczytaj(sciezka(QStringLiteral("nie ma.ini"))));
        QVERIFY(ini.sekcje().isEmpty());
        QVERIFY(!QFile::exists(sciezka(QStringLiteral("nie ma.ini"))));
    }

    void plik_nieczytelny()
    {
        const QString folder = sciezka(QStringLiteral("katalog.ini"));
        QVERIFY(QDir().mkpath(folder));
        PlikIni ini;
        // errno keeps its old value when nothing fails, so it is cleared first. The value checked
        // afterwards must then come from wczytaj(), which leaves the reason of its failure there
        // for the caller.
        errno = 0;
        QVERIFY(!ini.wczytaj(folder));
        QCOMPARE(errno, EISDIR);
        QVERIFY(ini.sekcje().isEmpty());
    }

    void zapis_nieudany_zostawia_plik()
    {
        // The folder "nie ma" does not exist, and saving is expected to fail rather than create
        // it.
        const QString brak = sciezka(QStringLiteral("nie ma/plik.ini"));
        PlikIni ini;
        QVERIFY(ini.ustaw_wartosc(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
        errno = 0;
        QVERIFY(!ini.zapisz(brak));
        QVERIFY(errno != 0);
        QVERIFY(!QFile::exists(brak));

        // A folder in place of the file: the save fails and the folder stays.
        const QString folder = sciezka(QStringLiteral("folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!ini.zapisz(folder));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void zapis_zastepuje_w_calosci()
    {
        const QString plik = sciezka(QStringLiteral("calosc.ini"));
        // The file begins with CR LF, and the saved bytes show that zapisz() writes LF alone, also
        // on the header line that was not changed.
        zapisz_surowo(plik, "[A]\r\nx=1\r\n");
        PlikIni ini;
        QVERIFY(ini.wczytaj(plik));
        QVERIFY(ini.ustaw_wartosc(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
        QVERIFY(ini.zapisz(plik));
        QCOMPARE(czytaj_surowo(plik), QByteArray("[A]\nx=2\n"));
        // No temporary file is left behind.
        QCOMPARE(QDir(katalog_.path()).entryList({QStringLiteral("calosc*")}, QDir::Files),
                 QStringList{QStringLiteral("calosc.ini")});
    }

    // Stray CRs before a line end are no part of a line: the first save
    // drops them, with nothing else, and a second save changes no byte.
    void zbedne_cr_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QByteArray>("po_zapisie");
        QTest::newRow("CR przed CR LF") << QByteArray("[A]\r\na=1\r\r\nb=2\r\n") << QByteArray("[A]\na=1\nb=2\n");
        // The blanks inside the quotes belong to the value and the quotes stay in the file; only
        // the CRs after them go.
        QTest::newRow("CR przed LF") << QByteArray("[A]\na=1\r\nb=\" 2 \"\r\r\r\n")
                                     << QByteArray("[A]\na=1\nb=\" 2 \"\n");
        // The last line has no LF. Its CRs are dropped all the same and the saved file ends with a
        // proper line end.
        QTest::newRow("CR na koncu pliku") << QByteArray("[A]\na=1\r\r") << QByteArray("[A]\na=1\n");
        QTest::newRow("CR w naglowku") << QByteArray("[A]\r\r\na=1\n") << QByteArray("[A]\na=1\n");
        // A line of nothing but CRs is an empty line: it stays as one and still separates the
        // sections.
        QTest::newRow("CR w komentarzu i pustym wierszu")
            << QByteArray("; uwaga\r\r\n[A]\na=1\n\r\r\n[B]\nb=2\n")
            << QByteArray("; uwaga\n[A]\na=1\n\n[B]\nb=2\n");
        // The blank before the CRs is part of the line. Reading the value ignores it, but saving
        // an unchanged line must keep it.
        QTest::newRow("odstep przed CR") << QByteArray("[A]\na=1 \r\r\n") << QByteArray("[A]\na=1 \n");
    }

    void zbedne_cr()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QByteArray, po_zapisie);
        const QString plik = sciezka(QStringLiteral("cr.ini"));
        zapisz_surowo(plik, tekst);
        // Each name of each section with its value.
        const auto wpisy = [](const PlikIni &ini) {
            // The entries are listed in the order sekcje() and nazwy() give, so comparing two
            // lists also notices a change of order, not only of values.
            QStringList l;
            for (const QString &s : ini.sekcje())
                for (const QString &n : ini.nazwy(s))
                    l << s + QLatin1Char('/') + n + QLatin1Char('=') + ini.wartosc(s, n);
            return l;
        };
        PlikIni pierwszy;
        QVERIFY(pierwszy.wczytaj(plik));
        const QStringList przed = wpisy(pierwszy);
        // Nothing was set in between, so any difference from the first bytes is the work of
        // reading and saving alone.
        QVERIFY(pierwszy.zapisz(plik));
        QCOMPARE(czytaj_surowo(plik), po_zapisie);
        PlikIni drugi;
        QVERIFY(drugi.wczytaj(plik));
        QCOMPARE(wpisy(drugi), przed);
        QVERIFY(drugi.zapisz(plik));
        QCOMPARE(czytaj_surowo(plik), po_zapisie);
    }

    void stary_plik_cp1250_nic_nie_traci()
    {
        const QString plik = sciezka(QStringLiteral("stary.ini"));
        // The bytes after the last backslash are "Łódź" in Windows-1250 and no valid UTF-8. The
        // value set later is unrelated, yet saving rewrites the whole file, so this one has to
        // survive the conversion.
        zapisz_surowo(plik, "[Podstawowe]\nKatalog=C:\\Dokumenty\\\xa3\xf3\x64\x9f\n");
        PlikIni ini;
        QVERIFY(ini.wczytaj(plik));
        QVERIFY(ini.ustaw_wartosc(QStringLiteral("Podstawowe"), QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(ini.zapisz(plik));
        // A fresh object reads the saved file. Comparing the value rather than the bytes leaves
        // the encoding of the saved file open.
        PlikIni po;
        QVERIFY(po.wczytaj(plik));
        QCOMPARE(po.wartosc(QStringLiteral("Podstawowe"), QStringLiteral("Katalog")),
                 QStringLiteral("C:\\Dokumenty\\Łódź"));
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestIni)
#include "test_ini.moc"
