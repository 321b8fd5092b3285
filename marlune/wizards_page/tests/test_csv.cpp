// CSV files of the table cell editor: splitting lines, limits, malformed
// quoting, round trips with quotes, separators and Polish letters, and the
// window's load, save, add and move commands on real files.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "documents/Dokumenty.h"
#include "wizards_page/KreatoryStrony.h"
#include "wizards_page/Unit54.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <dialogi.h>
#include <komunikat.h>

// Checks CSV reading and writing at two levels: the csv functions on strings and byte arrays, and
// the table cell window, whose buttons are clicked against real files in a temporary folder. One
// handler stands in for the file dialog during the whole run: a test queues its answers in wybory,
// clicks, then compares the requests kept in zapytania, the recorded messages, the grid and the
// bytes on disk. Each test gets a new main form, but the folder and the files in it stay from one
// test to the next.
Q_DECLARE_METATYPE(csv::Blad)

namespace {

// Each line gets its own CR LF, the last one too, so plik_linii(1000) ends in a line break with
// nothing after it. The limit tests depend on that ending.
QByteArray plik_linii(int linii, const QByteArray &linia = "a")
{
    QByteArray b;
    for (int i = 0; i < linii; ++i)
        b += linia + "\r\n";
    return b;
}

// Gives "1;2;3" for n = 3. With the flag a separator is added at the end, which makes one more,
// empty field: pola(1000, true) holds 1001 fields.
QString pola(int n, bool z_pustym_na_koncu = false)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QString::number(i);
    return l.join(QLatin1Char(';')) + (z_pustym_na_koncu ? QStringLiteral(";") : QString());
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    TForm1 *okno = nullptr;
    // Fetched from the wizards of okno in init() and not deleted here; it must not be used after
    // cleanup() has deleted okno.
    TForm54 *f = nullptr;
    // The handler that was installed before this class put in its own, kept so that it can be put
    // back.
    platform::ObslugaWyboruPliku stara;
    // The answers of the file dialog, in order; an empty name cancels.
    QList<QPair<QString, int>> wybory;
    // Every request is kept, also one that is then cancelled, so the size tells how often the
    // dialog was opened.
    QList<platform::ZapytanieOPlik> zapytania;

    QString sciezka(const QString &nazwa) const { return katalog.filePath(nazwa); }

    // An existing file is truncated first. The file closes when p goes out of scope, so the data
    // is on disk before the window reads it. A failed QVERIFY leaves only this helper; the calling
    // test goes on, already marked as failed.
    void zapisz_plik(const QString &nazwa, const QByteArray &dane)
    {
        QFile p(sciezka(nazwa));
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write(dane);
    }

    // The marker text keeps a file that cannot be opened apart from an empty one in a comparison.
    QByteArray czytaj_plik(const QString &sciezka_pliku)
    {
        QFile p(sciezka_pliku);
        if (!p.open(QIODevice::ReadOnly))
            return "<brak>";
        return p.readAll();
    }

    // Row 0 and column 0 hold the headings, so the data starts at 1 and a count of 3 means two
    // data rows. Cells takes the column first, then the row. Without data rows the result is an
    // empty list, whatever the number of columns.
    QList<QStringList> siatka() const
    {
        QList<QStringList> w;
        for (int r = 1; r < f->RowCount(); ++r) {
            QStringList wiersz;
            for (int c = 1; c < f->ColCount(); ++c)
                wiersz << f->Cells(c, r);
            w << wiersz;
        }
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        stara = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            zapytania << z;
            platform::WyborPliku w;
            // With no answer left the dialog counts as cancelled, just as with an empty name, so
            // an unexpected dialog does not stop the run.
            if (wybory.isEmpty())
                return w;
            // The answer is taken off the queue, so a dialog that opens again after a refusal gets
            // the next one.
            const auto [nazwa, filtr] = wybory.takeFirst();
            if (nazwa.isEmpty())
                return w;
            w.ok = true;
            // The name goes back exactly as queued, with no extension added. Adding ".csv" is left
            // to the window, and the save tests check it.
            w.pliki = {sciezka(nazwa)};
            w.indeks_filtra = filtr;
            return w;
        });
    }

    // The installed handler holds this, so it must be gone before the object is destroyed.
    void cleanupTestCase() { platform::ustaw_obsluge_wyboru_pliku(stara); }

    void init()
    {
        okno = new TForm1;
        f = kreatory_strony(*okno).Form54();
        // An answer that a test left unused would otherwise be given to the first dialog of the
        // next one.
        wybory.clear();
        zapytania.clear();
    }

    void cleanup() { delete okno; }

    void linie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("linie");
        QTest::newRow("pusty") << "" << QStringList{};
        QTest::newRow("bez końca wiersza") << "a" << QStringList{"a"};
        // CR LF is one break, while a lone LF or a lone CR is a break of its own. The break at the
        // end starts no fifth line.
        QTest::newRow("CR LF, LF i CR") << "a\r\nb\nc\rd\r\n" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("pusty w środku") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        // Text before Ctrl-Z on the same line is kept, so "b" stays, and everything after it is
        // dropped, so "c" is never seen.
        QTest::newRow("Ctrl-Z kończy") << "a\r\nb\x1a\r\nc" << QStringList{"a", "b"};
        // A line break alone ends one empty line, while the empty text of the first row has no
        // lines at all.
        QTest::newRow("tylko koniec wiersza") << "\r\n" << QStringList{""};
    }
    void linie()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, linie);
        // The csv:: prefix is needed: inside this slot the plain name means the fetched list.
        QCOMPARE(csv::linie(tekst), linie);
    }

    void dzielenie_data()
    {
        QTest::addColumn<QString>("linia");
        QTest::addColumn<QString>("separator");
        // A column of this type, and the QFETCH that reads it, need the metatype declaration of
        // csv::Blad above.
        QTest::addColumn<csv::Blad>("blad");
        QTest::addColumn<QStringList>("pola");
        QTest::newRow("proste") << "b;c;d" << ";" << csv::Blad::Brak << QStringList{"b", "c", "d"};
        // A separator always opens another field, so two separators give three fields even when
        // nothing follows the last one.
        QTest::newRow("pusty na końcu") << "a;b;" << ";" << csv::Blad::Brak << QStringList{"a", "b", ""};
        QTest::newRow("same separatory") << ";;" << ";" << csv::Blad::Brak << QStringList{"", "", ""};
        QTest::newRow("jeden znak") << "x" << ";" << csv::Blad::Brak << QStringList{"x"};
        QTest::newRow("separator w cudzysłowie") << "\"x;y\";z" << ";" << csv::Blad::Brak
                                                 << QStringList{"x;y", "z"};
        // Inside quotes a doubled quote stands for one quote character, so the field reads a "b" c
        // and ends only at the single quote before the separator.
        QTest::newRow("podwójny cudzysłów") << "\"a \"\"b\"\" c\";d" << ";" << csv::Blad::Brak
                                            << QStringList{"a \"b\" c", "d"};
        // A quote opens a quoted field only as the first character; further on in an unquoted
        // field it is ordinary text.
        QTest::newRow("cudzysłów w polu bez cudzysłowów") << "a\"b;c" << ";" << csv::Blad::Brak
                                                          << QStringList{"a\"b", "c"};
        QTest::newRow("spacje należą do pól") << " a ; b " << ";" << csv::Blad::Brak
                                              << QStringList{" a ", " b "};
        QTest::newRow("cudzysłów na końcu linii") << "a;\"b\"" << ";" << csv::Blad::Brak
                                                  << QStringList{"a", "b"};
        QTest::newRow("pusty w cudzysłowie") << "\"\";x" << ";" << csv::Blad::Brak
                                             << QStringList{"", "x"};
        QTest::newRow("przecinek") << "a,\"b,c\"" << "," << csv::Blad::Brak
                                   << QStringList{"a", "b,c"};
        // The separator is not detected from the content: read with a comma, the whole line is one
        // field.
        QTest::newRow("średniki czytane przecinkiem") << "a;b;c" << "," << csv::Blad::Brak
                                                      << QStringList{"a;b;c"};
        QTest::newRow("polskie litery") << "zażółć;\"gęślą jaźń\"" << ";" << csv::Blad::Brak
                                        << QStringList{"zażółć", "gęślą jaźń"};
        // An empty line gives no fields, not one empty field.
        QTest::newRow("pusta linia") << "" << ";" << csv::Blad::Brak << QStringList{};
        // Malformed quoting is refused, not guessed.
        QTest::newRow("tekst po cudzysłowie") << "\"ab\"c;d" << ";" << csv::Blad::Cudzyslow
                                              << QStringList{};
        QTest::newRow("otwarty cudzysłów") << "x;\"ab" << ";" << csv::Blad::Cudzyslow
                                           << QStringList{};
        // After the opening quote and "a", the two quotes are read as one literal quote, so no
        // closing quote is left and the field stays open.
        QTest::newRow("otwarty po podwójnym") << "\"a\"\"" << ";" << csv::Blad::Cudzyslow
                                              << QStringList{};
        QTest::newRow("sam cudzysłów") << "\"" << ";" << csv::Blad::Cudzyslow << QStringList{};
        QTest::newRow("1000 pól") << pola(1000) << ";" << csv::Blad::Brak
                                  << pola(1000).split(QLatin1Char(';'));
        QTest::newRow("1001 pól") << pola(1001) << ";" << csv::Blad::ZaDuzoPol << QStringList{};
        // The empty field after the 1000th separator counts towards the limit as well, so this
        // line is refused although it has only 1000 numbers.
        QTest::newRow("1001. pole puste") << pola(1000, true) << ";" << csv::Blad::ZaDuzoPol
                                          << QStringList{};
    }
    void dzielenie()
    {
        QFETCH(QString, linia);
        QFETCH(QString, separator);
        QFETCH(csv::Blad, blad);
        QFETCH(QStringList, pola);
        QStringList wynik;
        QCOMPARE(csv::podziel_linie_csv(linia, separator.at(0), QLatin1Char('"'), wynik), blad);
        // After an error the fields are not compared, so callers should not rely on what the list
        // then holds.
        if (blad == csv::Blad::Brak)
            QCOMPARE(wynik, pola);
    }

    void wczytanie()
    {
        csv::Wczytanie w = csv::wczytaj("a\r\nb;c;d\r\n", QLatin1Char(';'));
        QCOMPARE(w.blad, csv::Blad::Brak);
        // The width is that of the longest row. The rows keep their own lengths here, {"a"} stays
        // one field; it is the window that fills up the short ones.
        QCOMPARE(w.szerokosc, 3);
        QCOMPARE(w.wiersze, (QList<QStringList>{{"a"}, {"b", "c", "d"}}));

        w = csv::wczytaj("a;b;\r\n;\r\n", QLatin1Char(';'));
        // The first line splits into "a", "b" and an empty third field, yet the width is 2: the
        // empty field after the last separator does not widen the table.
        QCOMPARE(w.szerokosc, 2);

        QCOMPARE(csv::wczytaj(plik_linii(1000), QLatin1Char(';')).wiersze.size(), 1000);
        QCOMPARE(csv::wczytaj(plik_linii(1001), QLatin1Char(';')).blad, csv::Blad::ZaDuzoWierszy);
        // A line break after the 1000th line makes no 1001st line.
        QCOMPARE(csv::wczytaj(plik_linii(1000) + "\x1a" + plik_linii(5), QLatin1Char(';')).blad,
                 csv::Blad::Brak);

        w = csv::wczytaj("a\r\n\"b\"x\r\n", QLatin1Char(';'));
        QCOMPARE(w.blad, csv::Blad::Cudzyslow);
        // Lines are counted from 1, so the bad second line is reported as 2. The good first line
        // is not handed over either: a failed load gives no rows.
        QCOMPARE(w.wiersz_bledu, 2);
        QVERIFY(w.wiersze.isEmpty());

        // Bytes that are no UTF-8 (a file in another code page) are reported.
        QCOMPARE(csv::wczytaj("za\xbf\xf3\xb3\xe6", QLatin1Char(';')).blad, csv::Blad::Kodowanie);
        QCOMPARE(csv::wczytaj("", QLatin1Char(';')).wiersze.size(), 0);
    }

    // Whole files are decoded at once: a character cut off at the end is
    // reported as not UTF-8, never dropped.
    void kodowanie_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<bool>("blad");
        QTest::addColumn<QString>("pole");
        QTest::newRow("UTF-8") << QByteArray("z\xc3\xb3") << false << QStringLiteral("zó");
        // 0xF3 opens a four-byte character in UTF-8, but the data ends there.
        QTest::newRow("ucięty znak na końcu") << QByteArray("z\xf3") << true << QString();
        QTest::newRow("ucięty UTF-8 na końcu") << QByteArray("a;z\xc5") << true << QString();
        // The first three bytes of a four-byte character, with the last one missing.
        QTest::newRow("ucięty czterobajtowy") << QByteArray("a\r\nb\xf0\x9f\x98") << true << QString();
        // 0xC5 needs a continuation byte and a semicolon is not one. The separator must not be
        // swallowed as part of the character.
        QTest::newRow("ucięty w środku") << QByteArray("z\xc5;b") << true << QString();
    }

    void kodowanie()
    {
        QFETCH(QByteArray, dane);
        QFETCH(bool, blad);
        QFETCH(QString, pole);
        const csv::Wczytanie w = csv::wczytaj(dane, QLatin1Char(';'));
        QCOMPARE(w.blad, blad ? csv::Blad::Kodowanie : csv::Blad::Brak);
        // value() gives an empty string when a row or field is missing, so a wrong result fails
        // the comparison and does not stop the program on a bad index.
        if (!blad)
            QCOMPARE(w.wiersze.value(0).value(0), pole);
    }

    void obieg_data()
    {
        QTest::addColumn<QString>("separator");
        for (const char *s : {";", ","})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void obieg()
    {
        QFETCH(QString, separator);
        // Both separators occur in the cells whichever one is being tested, next to lone and
        // doubled quotes, outer spaces and an empty first cell. These are the values that would
        // come back changed if quoting or doubling went wrong.
        const QList<QStringList> komorki = {
            {"zwykły", "z \"cudzysłowem\"", "\"", "a;b", "a,b"},
            {"", " spacje ", "zażółć gęślą jaźń", "ŻÓŁW", "&nbsp;"},
            {"\"\"", "x\"", ";", ",", "ostatnia"},
        };
        const QByteArray dane = csv::zapisz(komorki, separator.at(0));
        QVERIFY(dane.endsWith("\r\n"));
        // Even a plain word is written in quotes. The second cell ends in three quotes: two for
        // the quote in the text and one that closes the field.
        QVERIFY(dane.startsWith("\"zwykły\"" + separator.toLatin1() + "\"z \"\"cudzysłowem\"\"\""));
        const csv::Wczytanie w = csv::wczytaj(dane, separator.at(0));
        QCOMPARE(w.blad, csv::Blad::Brak);
        QCOMPARE(w.wiersze, komorki);
    }

    void zapis_bez_kolumn()
    {
        // A row without cells still writes its line break, so two such rows give two breaks, while
        // no rows give no bytes.
        QCOMPARE(csv::zapisz({{}, {}}, QLatin1Char(';')), QByteArray("\r\n\r\n"));
        QCOMPARE(csv::zapisz({}, QLatin1Char(';')), QByteArray());
    }

    void przygotowanie_i_dodawanie()
    {
        // The arguments are rows, then columns, then whether the cells start with "&nbsp;". The
        // counts checked next are one higher, because they include the headings.
        f->przygotuj(2, 3, true);
        QCOMPARE(f->RowCount(), 3);
        QCOMPARE(f->ColCount(), 4);
        QCOMPARE(f->Cells(3, 0), QStringLiteral("3"));
        QCOMPARE(f->Cells(2, 2), QStringLiteral("&nbsp;"));
        QVERIFY(!f->edytor_tabeli_zatwierdzony);
        // FormShow is called directly, as the window is not shown in this test. The flag checked
        // after it decides what new cells contain.
        f->FormShow();
        QVERIFY(f->nowe_komorki_z_nbsp);
        // Button3 adds a column and Button4 a row, each at the end: 4 columns become 5 and 3 rows
        // become 4. The new column also gets its number in row 0.
        f->Button3->click();
        f->Button4->click();
        QCOMPARE(f->ColCount(), 5);
        QCOMPARE(f->RowCount(), 4);
        QCOMPARE(f->Cells(4, 0), QStringLiteral("4"));
        QCOMPARE(f->Cells(4, 1), QStringLiteral("&nbsp;"));
        QCOMPARE(f->Cells(1, 3), QStringLiteral("&nbsp;"));

        // The same window is prepared again, so the "&nbsp;" setting of the first use must not
        // remain.
        f->przygotuj(1, 1, false);
        f->FormShow();
        QVERIFY(!f->nowe_komorki_z_nbsp);
        f->Button3->click();
        QCOMPARE(f->Cells(2, 1), QString());
    }

    void granice()
    {
        platform::RejestratorKomunikatow r;
        // 1000 data rows and columns are the most allowed. Both clicks must be refused with a
        // message and leave the counts at 1001, headings included.
        f->przygotuj(1000, 1000, false);
        f->FormShow();
        f->Button3->click();
        f->Button4->click();
        QCOMPARE(f->ColCount(), 1001);
        QCOMPARE(f->RowCount(), 1001);
        QCOMPARE(r.teksty(), (QStringList{QStringLiteral("Nie można wstawić więcej niż 1000 kolumn."),
                                          QStringLiteral("Nie można wstawić więcej niż 1000 wierszy.")}));
        QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(r.ostatni().wlasciciel, f);
    }

    void przeniesienie_kolumny()
    {
        f->przygotuj(1, 3, false);
        for (int c = 1; c <= 3; ++c)
            f->setCells(c, 1, QStringLiteral("k%1").arg(c));
        // Dragging column 3 to the front moves its cells; the numbers stay in order.
        f->StringGrid1->horizontalHeader()->moveSection(2, 0);
        QCOMPARE(siatka(), (QList<QStringList>{{"k3", "k1", "k2"}}));
        QCOMPARE((QStringList{f->Cells(1, 0), f->Cells(2, 0), f->Cells(3, 0)}),
                 (QStringList{"1", "2", "3"}));
        // The header itself is back in its natural order after the drag. The move lives in the
        // cells alone; if the sections stayed moved as well, the display would be shifted twice.
        QCOMPARE(f->StringGrid1->horizontalHeader()->visualIndex(0), 0);
        f->przygotuj(2, 1, false);
        f->setCells(1, 1, QStringLiteral("a"));
        f->setCells(1, 2, QStringLiteral("b"));
        // Rows work the same way: section 1 is grid row 2, which goes to the top.
        f->StringGrid1->verticalHeader()->moveSection(1, 0);
        QCOMPARE(siatka(), (QList<QStringList>{{"b"}, {"a"}}));
    }

    void wczytanie_z_pliku_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<int>("filtr");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QList<QStringList>>("komorki");
        // The short first row is filled up with empty cells to the width of the longest one, here
        // 3.
        QTest::newRow("średniki") << QByteArray("a\r\nb;c;d\r\n") << 1 << ""
                                  << QList<QStringList>{{"a", "", ""}, {"b", "c", "d"}};
        QTest::newRow("przecinki") << QByteArray("\"x,y\",z\n\nq") << 2 << ""
                                   << QList<QStringList>{{"x,y", "z"}, {"", ""}, {"q", ""}};
        // An empty file is not an error: it replaces the table with one that has no data cells.
        QTest::newRow("pusty plik") << QByteArray() << 1 << "" << QList<QStringList>{};
        QTest::newRow("za dużo wierszy") << plik_linii(1001) << 1
                                         << "Nie można wczytać danych z pliku '%1'.\r\n Ilość wierszy "
                                            "w tym pliku przewyższa wartość dozwoloną (1000)."
                                         << QList<QStringList>{{"stare"}};
        // This message carries no file name, unlike the other errors, so the test must cope with
        // texts without %1.
        QTest::newRow("za dużo pól") << QByteArray("a\r\n" + pola(1001).toLatin1()) << 1
                                     << "Ilość kolumn większa niż dozwolona (1000)."
                                     << QList<QStringList>{{"stare"}};
        QTest::newRow("zły cudzysłów") << QByteArray("a\r\n\"b\"c;d") << 1
                                       << "Nie można wczytać danych z pliku '%1'.\r\n Niepoprawne "
                                          "użycie cudzysłowu w wierszu 2."
                                       << QList<QStringList>{{"stare"}};
        QTest::newRow("inna strona kodowa") << QByteArray("\xbf\xf3\xb3w") << 1
                                            << "Nie można wczytać danych z pliku '%1'.\r\n Plik nie "
                                               "jest zapisany w kodowaniu UTF-8."
                                            << QList<QStringList>{{"stare"}};
    }
    void wczytanie_z_pliku()
    {
        QFETCH(QByteArray, dane);
        QFETCH(int, filtr);
        QFETCH(QString, komunikat);
        QFETCH(QList<QStringList>, komorki);
        zapisz_plik(QStringLiteral("dane.csv"), dane);
        f->przygotuj(1, 1, false);
        // The old cell has two uses: it makes the window ask before replacing, and it shows that a
        // refused file leaves the table untouched.
        f->setCells(1, 1, QStringLiteral("stare"));
        platform::RejestratorKomunikatow r;
        r.odpowiadaj({platform::IDYES});
        wybory = {{QStringLiteral("dane.csv"), filtr}};
        f->Button5->click();
        QCOMPARE(zapytania.size(), 1);
        QCOMPARE(zapytania[0].tytul, QStringLiteral("Wczytywanie z pliku CSV"));
        QCOMPARE(zapytania[0].filtr,
                 QStringLiteral("Pliki CSV rozdzielane średnikami (*.csv)|*.csv|Pliki CSV "
                                "rozdzielane przecinkami (*.csv)|*.csv"));
        QStringList oczekiwane = {QStringLiteral("Czy na pewno chcesz wczytać dane z pliku CSV i "
                                                 "zastąpić dane znajdujące się aktualnie w tabeli?")};
        // Only a text with a place for the file name gets the full path.
        if (komunikat.contains(QLatin1String("%1")))
            oczekiwane << komunikat.arg(sciezka(QStringLiteral("dane.csv")));
        else if (!komunikat.isEmpty())
            oczekiwane << komunikat;
        // The whole list is compared, so the order counts too: first the question, then the error
        // if there is one, and nothing else.
        QCOMPARE(r.teksty(), oczekiwane);
        QCOMPARE(siatka(), komorki);
        if (!komunikat.isEmpty())
            QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        // The grid list is empty whenever there are no data rows, so the column count has to be
        // checked separately.
        if (komorki.isEmpty()) {
            QCOMPARE(f->RowCount(), 1);
            QCOMPARE(f->ColCount(), 1);
        }
    }

    void wczytanie_pytanie()
    {
        zapisz_plik(QStringLiteral("p.csv"), "nowe");
        // Blanks alone count as empty: no question.
        f->przygotuj(1, 2, false);
        f->setCells(1, 1, QStringLiteral("  \t"));
        platform::RejestratorKomunikatow r;
        QVERIFY(okno->dokumenty);
        okno->dokumenty->ostatni_katalog = katalog.path();
        wybory = {{QStringLiteral("p.csv"), 1}};
        f->Button5->click();
        QVERIFY(r.teksty().isEmpty());
        // The dialog starts in the folder of the last opened document and
        // leaves that folder as it was.
        QCOMPARE(zapytania.at(0).folder, katalog.path());
        QCOMPARE(okno->dokumenty->ostatni_katalog, katalog.path());
        // The table takes the size of the file: two columns become one.
        QCOMPARE(siatka(), (QList<QStringList>{{"nowe"}}));
        // "&nbsp;" is content: the question comes, and No keeps the grid.
        f->przygotuj(1, 1, true);
        r.odpowiadaj({platform::IDNO});
        wybory = {{QStringLiteral("p.csv"), 1}};
        f->Button5->click();
        QCOMPARE(r.teksty().size(), 1);
        QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        QCOMPARE(siatka(), (QList<QStringList>{{"&nbsp;"}}));
        QCOMPARE(zapytania.size(), 1); // No: the file dialog was not shown
        // A missing file is reported and changes nothing.
        r.wyczysc();
        // The cell is empty again, so no question is asked and the error about the file is the
        // only message.
        f->przygotuj(1, 1, false);
        wybory = {{QStringLiteral("brak.csv"), 1}};
        f->Button5->click();
        QCOMPARE(r.teksty(), QStringList{QStringLiteral("Nie można wczytać danych z pliku '")
                                         + sciezka(QStringLiteral("brak.csv"))
                                         + QStringLiteral("'.")});
        // Cancelling the file dialog changes nothing.
        wybory = {{QString(), 1}};
        f->Button5->click();
        QCOMPARE(siatka(), (QList<QStringList>{{""}}));
    }

    void zapis_do_pliku()
    {
        f->przygotuj(2, 2, false);
        // Cell (2, 2) is left empty on purpose, to see how an empty cell is written.
        f->setCells(1, 1, QStringLiteral("za\"ż\""));
        f->setCells(2, 1, QStringLiteral("a;b"));
        f->setCells(1, 2, QStringLiteral("x,y"));
        platform::RejestratorKomunikatow r;
        // The name has no extension, so the window must add ".csv" before it writes.
        wybory = {{QStringLiteral("wynik"), 1}};
        f->Button6->click();
        QCOMPARE(zapytania.size(), 1);
        QCOMPARE(zapytania[0].tytul, QStringLiteral("Zapisywanie do pliku CSV"));
        QCOMPARE(zapytania[0].filtr,
                 QStringLiteral("Plik CSV rozdzielany średnikami (*.csv)|*.csv|Plik CSV rozdzielany "
                                "przecinkami (*.csv)|*.csv"));
        QVERIFY(zapytania[0].pytaj_o_nadpisanie);
        // The text za"ż" has its two quotes doubled and is then quoted itself, which gives three
        // quotes at its end. The empty cell is written as two quotes.
        QCOMPARE(czytaj_plik(sciezka(QStringLiteral("wynik.csv"))),
                 QByteArray("\"za\"\"ż\"\"\";\"a;b\"\r\n\"x,y\";\"\"\r\n"));
        // The save dialog keeps the full name with the added extension.
        QCOMPARE(f->SaveDialog1.FileName, sciezka(QStringLiteral("wynik.csv")));
        QVERIFY(r.teksty().isEmpty());

        // Another extension stays; the comma filter writes commas.
        wybory = {{QStringLiteral("wynik.txt"), 2}};
        f->Button6->click();
        QCOMPARE(czytaj_plik(sciezka(QStringLiteral("wynik.txt"))),
                 QByteArray("\"za\"\"ż\"\"\",\"a;b\"\r\n\"x,y\",\"\"\r\n"));

        // Loading the file back gives the same cells.
        const QList<QStringList> przed = siatka();
        r.odpowiadaj({platform::IDYES});
        // The filter must match the one used for saving. Read with semicolons, the first line
        // would have a comma right after a closing quote and be refused.
        wybory = {{QStringLiteral("wynik.txt"), 2}};
        f->Button5->click();
        QCOMPARE(siatka(), przed);
    }

    void zapis_pyta_o_zastapienie()
    {
        zapisz_plik(QStringLiteral("istnieje.csv"), "stare");
        f->przygotuj(1, 1, false);
        f->setCells(1, 1, QStringLiteral("nowe"));
        platform::RejestratorKomunikatow r;
        // "istnieje" becomes an existing file only with ".csv" added: asked;
        // No goes back to the dialog, which is cancelled.
        r.odpowiadaj({platform::IDNO});
        // Two answers are queued because No opens the dialog a second time; the second one cancels
        // it.
        wybory = {{QStringLiteral("istnieje"), 1}, {QString(), 1}};
        f->Button6->click();
        QCOMPARE(r.teksty(), QStringList{QStringLiteral("Plik '")
                                         + sciezka(QStringLiteral("istnieje.csv"))
                                         + QStringLiteral("' już istnieje.\r\nCzy chcesz go zastąpić?")});
        QCOMPARE(zapytania.size(), 2);
        // The second dialog starts from the name with ".csv" already added, not from the one that
        // was typed.
        QCOMPARE(zapytania[1].nazwa, sciezka(QStringLiteral("istnieje.csv")));
        QCOMPARE(czytaj_plik(sciezka(QStringLiteral("istnieje.csv"))), QByteArray("stare"));
        // Yes replaces it.
        r.odpowiadaj({platform::IDYES});
        wybory = {{QStringLiteral("istnieje"), 1}};
        f->Button6->click();
        // The old content is replaced as a whole, not appended to.
        QCOMPARE(czytaj_plik(sciezka(QStringLiteral("istnieje.csv"))), QByteArray("\"nowe\"\r\n"));
    }

    void zapis_nieudany()
    {
        QVERIFY(QDir(katalog.path()).mkpath(QStringLiteral("folder.csv")));
        f->przygotuj(1, 1, false);
        platform::RejestratorKomunikatow r;
        // The name is a folder: the save fails, is reported, and the dialog
        // opens again until the user cancels.
        wybory = {{QStringLiteral("folder.csv"), 1}, {QString(), 1}};
        f->Button6->click();
        QCOMPARE(zapytania.size(), 2);
        // The one message is the error: no question about replacing comes first, although
        // something with this name exists.
        QCOMPARE(r.teksty().size(), 1);
        const QString t = r.ostatni().tekst;
        // Only the beginning and the end of the message are fixed; the text between them is left
        // open.
        QVERIFY2(t.startsWith(QStringLiteral("Nie udało się zapisać danych do pliku '")
                              + sciezka(QStringLiteral("folder.csv")) + QStringLiteral("'.\r\n")),
                 qPrintable(t));
        QVERIFY(t.endsWith(QStringLiteral(
            "Spróbuj utworzyć plik o innej nazwie lub zapisać plik w innej lokalizacji.")));
        QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QVERIFY(QFileInfo(sciezka(QStringLiteral("folder.csv"))).isDir());
    }

    void zatwierdzenie()
    {
        f->przygotuj(1, 1, false);
        // Button2 has to come first: once Button1 has set the flag, this check could no longer
        // show that Button2 leaves it unset.
        f->Button2->click();
        QVERIFY(!f->edytor_tabeli_zatwierdzony);
        f->Button1->click();
        QVERIFY(f->edytor_tabeli_zatwierdzony);
        QCOMPARE(f->windowTitle(), QStringLiteral("Edytor tabeli"));
        QVERIFY(f->minimumWidth() >= 750);
    }
};

MARLUNE_TEST_MAIN(TestCsv)
#include "test_csv.moc"
