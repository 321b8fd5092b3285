// The quick table and the three list wizards: their text for the cases
// that matter, the markup checked by tidy (and xmllint for XHTML) inside
// real pages, and the dialogs run from their commands.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Sprawdzanie.h"

#include "wizards_page/GeneratoryKreatorow.h"
#include "wizards_page/KreatoryStrony.h"
#include "wizards_page/Unit24.h"
#include "wizards_page/Unit45.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include "Czytnik.h"
#include "PetlaOkna.h"

namespace {

// A page of each kind around a fragment of the body.
QString strona(const QString &rodzaj, const QString &tresc)
{
    // The fragment goes in as it stands, without escaping, because it is markup already. The page
    // around it must be complete, with a title and a charset, or the checker would complain about
    // the frame instead of the fragment.
    if (rodzaj == QLatin1String("HTML 5"))
        return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"UTF-8\">\n"
                              "<title>t</title>\n</head>\n<body>\n")
               + tresc + QStringLiteral("\n</body>\n</html>\n");
    // The XML declaration has to be the first thing in the text, and the DOCTYPE names the Strict
    // DTD, so the fragment is held to the strict rules of XHTML.
    if (rodzaj == QLatin1String("XHTML 1.0"))
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html PUBLIC "
                              "\"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n"
                              "<head>\n<title>t</title>\n</head>\n<body>\n")
               + tresc + QStringLiteral("\n</body>\n</html>\n");
    // There is no comparison for this kind: a name that matches neither test above ends up here
    // and gets an HTML 4.01 Strict page.
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                          "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n<head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
                          "<title>t</title>\n</head>\n<body>\n")
           + tresc + QStringLiteral("\n</body>\n</html>\n");
}

// These names must match the ones strona() compares, character for character. A name changed here
// alone would be wrapped as HTML 4.01 without any error, and the page meant to be tested would go
// unchecked.
const QStringList rodzaje_stron{QStringLiteral("HTML 4.01"), QStringLiteral("XHTML 1.0"),
                                QStringLiteral("HTML 5")};

} // namespace

// Tests of the text generators and of the dialogs that use them. Qt Test calls init() and
// cleanup() around each test function and each of its data rows, so a row starts with a newly
// opened window and sees nothing typed by the row before. The class is declared in a .cpp file,
// which is why the moc output is included at the end.
class TestListy : public QObject {
    Q_OBJECT
    test::Stanowisko s;

    // The quick table writes no summary attribute, as the expected texts below show, and the
    // callers demand an empty report. The remark about that attribute is therefore passed along as
    // the one to leave out.
    static QString tidy(const QString &dokument)
    {
        return test::tidy(dokument, {QStringLiteral("lacks \"summary\" attribute")});
    }

    // Puts one fragment into the three kinds of page and expects no remarks about it. A QVERIFY2
    // that fails here leaves only this helper: the test is marked as failed, the remaining kinds
    // are skipped, and the calling test function goes on with its next statement.
    void sprawdz_w_stronach(const QString &fragment)
    {
        for (const QString &r : rodzaje_stron) {
            const QString d = strona(r, fragment);
            QVERIFY2(tidy(d).isEmpty(), qPrintable(r + QLatin1Char('\n') + tidy(d) + QLatin1Char('\n') + d));
            if (r == QLatin1String("XHTML 1.0"))
                QVERIFY2(test::xmllint(d).isEmpty(), qPrintable(test::xmllint(d)));
        }
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init() { s.otworz(); }
    void cleanup() { s.zamknij(); }

    // --- quick table ----------------------------------------------------------------

    void tabela_data()
    {
        QTest::addColumn<QString>("podpis");
        // A sum of bits: 3 means border and nbsp without numbering, 4 means numbering alone.
        QTest::addColumn<int>("opcje");  // 1 border, 2 nbsp, 4 numbering
        // The editor column, counted from 1, at which the table starts. Lines after the first are
        // indented by this number less one; the first needs nothing, since it goes in at the
        // caret.
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<QString>("tekst");
        // Counted from 0, starting at the first line of the table, so 3 is the fourth line.
        QTest::addColumn<int>("wiersz");
        // Counted from 1 and including the indentation. In a line of six spaces and "<td>" the
        // caret stands behind ten characters, which gives 11.
        QTest::addColumn<int>("kolumna_kursora");
        // The caption gives columns before rows: "2x1" is two cells inside one row, not two rows.
        QTest::newRow("2x1 przykład") << "2x1" << 3 << 1
            << linie({"<table border=\"1\">", "  <tbody>", "    <tr>", "      <td>&nbsp;</td>",
                      "      <td>&nbsp;</td>", "    </tr>", "  </tbody>", "</table>"})
            << 3 << 11;
        // Without the nbsp option the cell is left empty, and the caret still belongs between its
        // tags.
        QTest::newRow("1x1 bez opcji") << "1x1" << 0 << 1
            << linie({"<table>", "  <tbody>", "    <tr>", "      <td></td>", "    </tr>",
                      "  </tbody>", "</table>"})
            << 3 << 11;
        // Column 5 adds four spaces to each line but the first, so "<tbody>" stands behind six.
        // The numbering comment above the cell moves the caret line from 3 to 4, and ten spaces
        // with "<td>" put the caret in column 15.
        QTest::newRow("1x3 trzy wiersze, kolumna 5") << "1x3" << 4 << 5
            << linie({"<table>", "      <tbody>", "        <tr>", "          <!-- wiersz 1, kolumna 1 -->",
                      "          <td></td>", "        </tr>", "        <tr>",
                      "          <!-- wiersz 2, kolumna 1 -->", "          <td></td>", "        </tr>",
                      "        <tr>", "          <!-- wiersz 3, kolumna 1 -->", "          <td></td>",
                      "        </tr>", "      </tbody>", "    </table>"})
            << 4 << 15;
    }

    void tabela()
    {
        QFETCH(QString, podpis);
        QFETCH(int, opcje);
        QFETCH(int, kolumna);
        int C = 0, R = 0;
        // The numbers come back through the two references. The check stops the row here when the
        // caption can't be read, before the zeros could be used as a size.
        QVERIFY(rozmiar_z_podpisu(podpis, C, R));
        // The masks give 0, 1, 2 or 4, and what isn't zero counts as true. The order of the
        // arguments is border, nbsp, numbering.
        const SzybkaTabela t = szybka_tabela(C, R, opcje & 1, opcje & 2, opcje & 4, kolumna);
        // QTEST compares with the column of that name in the current data row, which is why the
        // expected values aren't fetched above.
        QTEST(t.tekst, "tekst");
        QTEST(t.wiersz_kursora, "wiersz");
        QTEST(t.kolumna_kursora, "kolumna_kursora");
    }

    void tabela_10x10_i_tidy()
    {
        int C = 0, R = 0;
        QVERIFY(rozmiar_z_podpisu(QStringLiteral("10x10"), C, R));
        QCOMPARE(C, 10);
        QCOMPARE(R, 10);
        // A caption with its second number missing is refused, not read as a size with a zero in
        // it.
        QVERIFY(!rozmiar_z_podpisu(QStringLiteral("10x"), C, R));
        const SzybkaTabela t = szybka_tabela(10, 10, true, true, true, 1);
        // The lines are joined with CR LF. The split would leave an empty last item if the text
        // ended with a line break, and the count below would then be one too high.
        const QStringList l = t.tekst.split(QStringLiteral("\r\n"));
        // Four lines open and close the table and its body, each of the ten rows adds an opening
        // and a closing tag, and each of the hundred cells takes two lines, its comment and
        // itself: 4 + 20 + 200 = 224.
        QCOMPARE(l.size(), 4 + 10 * 2 + 200);
        QCOMPARE(l.at(4), QStringLiteral("      <td>&nbsp;</td>"));
        // Items 0 to 2 are the table, body and row tags, so the first cell's comment is item 3 and
        // the cell itself item 4.
        QCOMPARE(l.at(3), QStringLiteral("      <!-- wiersz 1, kolumna 1 -->"));
        // Counted from the end: the closing tags of table, body and row, then the last cell, then
        // its comment.
        QCOMPARE(l.at(l.size() - 5), QStringLiteral("      <!-- wiersz 10, kolumna 10 -->"));
        sprawdz_w_stronach(t.tekst);
        // The smallest table is checked as well as the largest one.
        sprawdz_w_stronach(szybka_tabela(1, 1, true, true, true, 1).tekst);
    }

    void odmiana_liczebnika_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("wiersze");
        QTest::addColumn<QString>("kolumny");
        // Adds a row named after its number, so that a failure shows which number was declined
        // wrongly.
        const auto w = [](int n, const char *wiersz, const char *kolumna) {
            QTest::addRow("%d", n) << n << QString::fromUtf8(wiersz) << QString::fromUtf8(kolumna);
        };
        // The singular belongs to the number 1 alone; 21 further down ends in 1 and still takes
        // the same form as 5.
        w(1, "1 wiersz", "1 kolumna");
        // Numbers ending in 2, 3 or 4 take the second form, unless their last two digits are 12,
        // 13 or 14.
        w(2, "2 wiersze", "2 kolumny");
        w(3, "3 wiersze", "3 kolumny");
        w(4, "4 wiersze", "4 kolumny");
        w(5, "5 wierszy", "5 kolumn");
        w(10, "10 wierszy", "10 kolumn");
        w(11, "11 wierszy", "11 kolumn");
        // The exception to that rule: 12 ends in 2 but is declined like 5. Looking at the last
        // digit alone would give "12 wiersze".
        w(12, "12 wierszy", "12 kolumn");
        w(14, "14 wierszy", "14 kolumn");
        w(21, "21 wierszy", "21 kolumn");
        // 22 is back to the second form, since its last two digits are outside 12 to 14.
        w(22, "22 wiersze", "22 kolumny");
        w(24, "24 wiersze", "24 kolumny");
        // The exception depends on the last two digits, not on the whole number: 112 leaves 12 and
        // takes the third form, while 102 leaves 2 and takes the second.
        w(112, "112 wierszy", "112 kolumn");
        w(102, "102 wiersze", "102 kolumny");
        w(0, "0 wierszy", "0 kolumn");
    }
    void odmiana_liczebnika()
    {
        QFETCH(int, n);
        QFETCH(QString, wiersze);
        QFETCH(QString, kolumny);
        // The three forms are passed in the order for 1, for 2 and for 5. The result holds the
        // number as well as the noun.
        QCOMPARE(liczba_z_rzeczownikiem(n, QStringLiteral("wiersz"), QStringLiteral("wiersze"),
                                        QStringLiteral("wierszy")),
                 wiersze);
        QCOMPARE(liczba_z_rzeczownikiem(n, QStringLiteral("kolumna"), QStringLiteral("kolumny"),
                                        QStringLiteral("kolumn")),
                 kolumny);
    }

    // What a screen reader says for the buttons of the grid.
    void nazwy_przyciskow_szybkiej_tabeli_data()
    {
        // Counted from 1, along the rows of a grid ten buttons wide: column + 10 * (row - 1).
        // "6x4" is therefore 6 + 30 = 36.
        QTest::addColumn<int>("przycisk");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("1x1") << 1 << "1x1" << "Tabela: 1 kolumna, 1 wiersz";
        QTest::newRow("2x1") << 2 << "2x1" << "Tabela: 2 kolumny, 1 wiersz";
        QTest::newRow("4x1") << 4 << "4x1" << "Tabela: 4 kolumny, 1 wiersz";
        QTest::newRow("5x1") << 5 << "5x1" << "Tabela: 5 kolumn, 1 wiersz";
        QTest::newRow("1x2") << 11 << "1x2" << "Tabela: 1 kolumna, 2 wiersze";
        QTest::newRow("3x3") << 23 << "3x3" << "Tabela: 3 kolumny, 3 wiersze";
        QTest::newRow("6x4") << 36 << "6x4" << "Tabela: 6 kolumn, 4 wiersze";
        QTest::newRow("1x5") << 41 << "1x5" << "Tabela: 1 kolumna, 5 wierszy";
        QTest::newRow("10x10") << 100 << "10x10" << "Tabela: 10 kolumn, 10 wierszy";
    }
    void nazwy_przyciskow_szybkiej_tabeli()
    {
        QFETCH(int, przycisk);
        QFETCH(QString, podpis);
        QFETCH(QString, nazwa);
        TForm45 f(s.okno.get());
        // The numbers of the data rows start at 1 and the array at 0.
        QPushButton *b = f.przyciski[size_t(przycisk - 1)];
        QCOMPARE(b->text(), podpis);
        QCOMPARE(b->accessibleName(), nazwa);
        // Every button's name agrees with its caption.
        for (QPushButton *p : f.przyciski) {
            int c = 0, r = 0;
            QVERIFY(rozmiar_z_podpisu(p->text(), c, r));
            QCOMPARE(p->accessibleName(), nazwa_szybkiej_tabeli(c, r));
        }
    }

    void szybka_tabela_z_menu()
    {
        // Runs the command from the menu and then from the toolbar button. The window blocks while
        // a dialog is open, so what has to happen inside the dialog is handed over beforehand as a
        // script.
        TForm1 &okno = *s.okno;
        TSynEdit *e = okno.aktywny_edytor();
        // The selection made from left to right: the table goes where it begins.
        e->setText(QStringLiteral("ab XYZ"));
        // The base class is named because TSynEdit has a setSelection of its own that takes two
        // positions. This one takes line and index twice, counted from 0, and selects "XYZ".
        e->QsciScintilla::setSelection(0, 3, 0, 6);
        test::SkryptDialogow skrypt;
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm45 *>(d);
            QVERIFY(f);
            QVERIFY(f->CheckBox1->isChecked() && f->CheckBox2->isChecked() && !f->CheckBox3->isChecked());
            QCOMPARE(f->przyciski[0]->text(), QStringLiteral("1x1"));
            // The grid is ten buttons wide, so index 10 is the first button of the second row.
            QCOMPARE(f->przyciski[10]->text(), QStringLiteral("1x2"));
            QCOMPARE(f->focusWidget(), f->przyciski[0]);
            // Turning one option off and another on gives a set that differs from the defaults, so
            // the comparison below shows that the boxes are read.
            f->CheckBox1->setChecked(false);
            f->CheckBox3->setChecked(true);
            // Clicking a size is enough: it closes the dialog and inserts the table, with no
            // button to confirm it.
            f->przyciski[1]->click();  // "2x1"
        };
        okno.pozycja(QStringLiteral("MenuItem490"))->trigger();
        // The selection began at index 3, which is column 4, so the later lines of the table are
        // indented by three spaces. "ab " in front of it stays.
        QCOMPARE(e->text(), QStringLiteral("ab ") + szybka_tabela(2, 1, false, true, true, 4).tekst);
        QCOMPARE(e->CaretY(), 5);
        // Three spaces for the column, six for the cell's own indentation and four characters of
        // "<td>" put 13 characters in front of the caret.
        QCOMPARE(e->CaretX(), 14);
        // A single undo must bring the selected text back too, so removing the selection and
        // inserting the table have to form one step.
        e->undo();
        QCOMPARE(e->text(), QStringLiteral("ab XYZ"));

        // Options are back at their defaults at the next opening; the close box inserts nothing.
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm45 *>(d);
            QVERIFY(f->CheckBox1->isChecked() && !f->CheckBox3->isChecked());
            f->close();
        };
        okno.przycisk(QStringLiteral("SpeedButton128"))->click();
        // Two dialogs shown proves that the second script ran; without this the unchanged text
        // below would also pass if the button did nothing.
        QCOMPARE(skrypt.pokazane, 2);
        QCOMPARE(e->text(), QStringLiteral("ab XYZ"));
    }

    // --- lists ------------------------------------------------------------------------

    void lista_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("pozycje");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("wyroznik");
        QTest::addColumn<int>("kolumna");
        // When true, the list replaces a selection and the column is ignored: later lines get no
        // indentation for it.
        QTest::addColumn<bool>("zaznaczenie");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("wiersz_kursora");  // -1: after the text
        QTest::addColumn<int>("kolumna_kursora");
        // The rows carry plain numbers because the column is declared as int; lista() turns them
        // back into the enumeration.
        const int ol = int(RodzajListy::Numerowana), ul = int(RodzajListy::Nienumerowana),
                  dl = int(RodzajListy::Definicyjna);
        QTest::newRow("pusta numerowana") << ol << "" << "" << "" << "liczby arabskie [decimal]" << 1 << false
            << linie({"<ol style=\"list-style-type: decimal\">", "  ", "</ol>"}) << 1 << 3;
        // Column 9 puts eight spaces in front of the later lines. The item line has two more,
        // which places the caret in column 11.
        QTest::newRow("pusta w kolumnie 9") << ol << "" << "" << "" << "liczby arabskie [decimal]" << 9 << false
            << linie({"<ol style=\"list-style-type: decimal\">", "          ", "        </ol>"}) << 1 << 11;
        // The line break after "c" closes the third line and doesn't begin a fourth item. Column 5
        // has no effect, because there was a selection.
        QTest::newRow("trzy linie zaznaczone, końcowy znak nowej linii") << ul << "a\r\nb\r\nc\r\n" << "" << ""
            << "koło [disc]" << 5 << true
            << linie({"<ul style=\"list-style-type: disc\">", "  <li>a</li>", "  <li>b</li>",
                      "  <li>c</li>", "</ul>"}) << -1 << 0;
        // An empty style entry leaves the whole attribute out instead of writing an empty one.
        QTest::newRow("bez wyróżnika") << ul << "x" << "" << "" << "" << 1 << false
            << linie({"<ul>", "  <li>x</li>", "</ul>"}) << -1 << 0;
        // An entry without brackets is taken whole, so a value can be typed by hand.
        QTest::newRow("wyróżnik wpisany") << ul << "x" << "" << "" << "square" << 1 << false
            << linie({"<ul style=\"list-style-type: square\">", "  <li>x</li>", "</ul>"}) << -1 << 0;
        QTest::newRow("przykład: kolumna 5") << ol << "a<b\nc" << "x" << "" << "małe litery [lower-alpha]" << 5 << false
            << linie({"<ol id=\"x\" style=\"list-style-type: lower-alpha\">", "      <li>a&lt;b</li>",
                      "      <li>c</li>", "    </ol>"}) << -1 << 0;
        // What already reads as an entity is kept, while a lone ampersand is escaped: "&amp; & >"
        // becomes "&amp; &amp; &gt;". An empty line between two others still gives an item.
        QTest::newRow("encje zostają, puste pozycje też") << ol << "&nbsp;\n\n&amp; & >" << "" << "" << "" << 1 << false
            << linie({"<ol>", "  <li>&nbsp;</li>", "  <li></li>", "  <li>&amp; &amp; &gt;</li>", "</ol>"}) << -1 << 0;
        // Quotes are escaped in the three attributes, also in the style value taken from between
        // the brackets.
        QTest::newRow("id, styl, klasa w tej kolejności; cudzysłowy") << ol << "a" << "main\"" << "wide \"x\""
            << "l\"[decimal\"]" << 1 << false
            << linie({"<ol id=\"main&quot;\" style=\"list-style-type: decimal&quot;\" class=\"wide &quot;x&quot;\">",
                      "  <li>a</li>", "</ol>"}) << -1 << 0;
        // In a definition list the lines alternate between term and description. With an odd
        // number of lines the last term gets an empty description, so terms and descriptions stay
        // paired.
        QTest::newRow("definicyjna A a B") << dl << "A\na\nB" << "" << "" << "" << 1 << false
            << linie({"<dl>", "  <dt>A</dt>", "    <dd>a</dd>", "  <dt>B</dt>", "    <dd></dd>", "</dl>"}) << -1 << 0;
        QTest::newRow("definicyjna pusta") << dl << "" << "" << "" << "" << 1 << false
            << linie({"<dl>", "  ", "</dl>"}) << 1 << 3;
        // The counterpart of the row for column 9: with a selection the caret stays in column 3,
        // as if the list began in column 1.
        QTest::newRow("pusta z zaznaczeniem od kolumny 7") << ol << "" << "" << "" << "" << 7 << true
            << linie({"<ol>", "  ", "</ol>"}) << 1 << 3;
        // Letters outside ASCII are written as they are, in attributes and in items, not turned
        // into entities.
        QTest::newRow("polskie litery") << dl << "żółw\nźdźbło" << "ą" << "ę" << "" << 1 << false
            << linie({"<dl id=\"ą\" class=\"ę\">", "  <dt>żółw</dt>", "    <dd>źdźbło</dd>", "</dl>"}) << -1 << 0;
    }

    void lista()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, pozycje);
        QFETCH(int, wiersz_kursora);
        ParametryListy p;
        p.rodzaj = RodzajListy(rodzaj);
        // Splits the text with the same function that podzial_na_linie() tests, so the rules for
        // line ends count here too.
        p.pozycje = linie_pola(pozycje);
        QFETCH(QString, id);
        QFETCH(QString, klasa);
        QFETCH(QString, wyroznik);
        QFETCH(int, kolumna);
        QFETCH(bool, zaznaczenie);
        p.identyfikator = id;
        p.klasa = klasa;
        p.wyroznik = wyroznik;
        p.kolumna = kolumna;
        p.zaznaczenie = zaznaczenie;
        const TekstListy t = generuj_liste(p);
        QTEST(t.tekst, "tekst");
        // A caret line without a value means that the caret goes behind the list; -1 stands for
        // that in the data rows.
        QCOMPARE(t.wiersz_kursora.value_or(-1), wiersz_kursora);
        // The column is read only when the row expects a caret inside the list, since an optional
        // without a value must not be dereferenced.
        if (wiersz_kursora >= 0)
            QTEST(*t.kolumna_kursora, "kolumna_kursora");
    }

    void podzial_na_linie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("linie");
        // Empty text has no lines, whereas a single line break makes one empty line: a break ends
        // a line and doesn't merely separate two.
        QTest::newRow("pusty") << "" << QStringList{};
        QTest::newRow("sam koniec linii") << "\n" << QStringList{QString()};
        QTest::newRow("CR LF i końcowy") << "a\r\nb\r\n" << QStringList{"a", "b"};
        // A CR on its own is a full line end, so two in a row enclose an empty line, while CR LF
        // in the row above counts once.
        QTest::newRow("CR, LF, pusta w środku") << "a\r\rb\nc" << QStringList{"a", "", "b", "c"};
    }

    void podzial_na_linie()
    {
        QFETCH(QString, tekst);
        QTEST(::linie_pola(tekst), "linie");
    }

    void listy_w_tidy()
    {
        for (RodzajListy r : {RodzajListy::Numerowana, RodzajListy::Nienumerowana, RodzajListy::Definicyjna}) {
            ParametryListy p;
            p.rodzaj = r;
            // Three items on purpose: in the definition list the third is a term without a
            // description, which has to pass the checks too.
            p.pozycje = {QStringLiteral("Ala & <kot>"), QStringLiteral("\"cytat\" 'x'"), QStringLiteral("żółć")};
            p.identyfikator = QStringLiteral("l1");
            // The quote in the class would break the tag if it weren't escaped, and the checkers
            // would report it.
            p.klasa = QStringLiteral("a\"b");
            p.wyroznik = QStringLiteral("kwadrat [square]");
            sprawdz_w_stronach(generuj_liste(p).tekst);
        }
    }

    void lista_z_menu()
    {
        TForm1 &okno = *s.okno;
        TSynEdit *e = okno.aktywny_edytor();
        e->setText(QStringLiteral("    jeden\r\ndwa\r\n"));
        // From the start of "jeden" to the end, left to right: no indentation.
        e->QsciScintilla::setSelection(0, 4, 2, 0);
        test::SkryptDialogow skrypt;
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<KreatorListy *>(d);
            QVERIFY(f);
            QCOMPARE(f->objectName(), QStringLiteral("Form24"));
            // The field shows line ends as LF, and the break at the end of the selection arrives
            // with the text. It still gives no third item, as the result below shows.
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("jeden\ndwa\n"));
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("liczby arabskie [decimal]"));
            f->Edit1->setText(QStringLiteral("n"));
            f->Button1->click();
        };
        okno.pozycja(QStringLiteral("MenuItem19"))->trigger();
        // The four spaces in front were outside the selection and stay, and the list adds none of
        // its own. The last line break was selected, so it is gone and the text ends with the
        // closing tag.
        QCOMPARE(e->text(), QStringLiteral("    <ol id=\"n\" style=\"list-style-type: decimal\">\r\n"
                                           "  <li>jeden</li>\r\n  <li>dwa</li>\r\n</ol>"));
        e->undo();
        QCOMPARE(e->text(), QStringLiteral("    jeden\r\ndwa\r\n"));

        // An empty list at column 5: the caret on the blank item line.
        e->setText(QStringLiteral("abcd"));
        // The column comes first and the line second: the caret stands behind the four letters.
        e->setCaretXY(5, 1);
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<KreatorListy *>(d);
            QCOMPARE(f->objectName(), QStringLiteral("Form28"));
            QCOMPARE(f->Edit1->text(), QString());  // emptied at each opening
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("koło [disc]"));
            f->Button1->click();
        };
        okno.przycisk(QStringLiteral("SpeedButton122"))->click();
        QCOMPARE(e->text(), QStringLiteral("abcd<ul style=\"list-style-type: disc\">\r\n      \r\n    </ul>"));
        QCOMPARE(e->CaretY(), 2);
        QCOMPARE(e->CaretX(), 7);

        // "Wyczyść" empties only the items; "Zamknij" inserts nothing.
        e->setText(QStringLiteral("x"));
        e->selectAll();
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<KreatorListy *>(d);
            QCOMPARE(f->objectName(), QStringLiteral("Form39"));
            // The definition list dialog has no style box, and its pointer is null. Code shared by
            // the three dialogs has to test it before use.
            QVERIFY(!f->ComboBox1);
            f->Edit2->setText(QStringLiteral("k"));
            f->Button3->click();
            QCOMPARE(f->Memo1->toPlainText(), QString());
            // The class was typed before the clearing and must survive it.
            QCOMPARE(f->Edit2->text(), QStringLiteral("k"));
            f->Button2->click();
        };
        okno.pozycja(QStringLiteral("MenuItem72"))->trigger();
        QCOMPARE(e->text(), QStringLiteral("x"));
        QCOMPARE(skrypt.pokazane, 3);
    }

    // The list dialogs show the selected lines as the items and put the
    // list in the selection's place. A screen reader edits the document
    // while the dialog is open (its editable text passes the dialog):
    // inside the selected lines, or the whole text away. The edit is
    // refused and the editor tells it it is read-only meanwhile, so the
    // list replaces the lines the dialog showed, as without the edit; one
    // "Cofnij" takes back the list and nothing else, and the tab's mark
    // follows what the document holds.
    void edycja_w_oknie_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<bool>("usuniecie");
        // Three dialogs, each with an insertion and with a deletion of the whole text, make six
        // rows.
        for (const char *p : {"MenuItem19", "MenuItem58", "MenuItem72"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, wstawienie").arg(QLatin1String(p))))
                << QString::fromLatin1(p) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, usunięcie całego tekstu").arg(QLatin1String(p))))
                << QString::fromLatin1(p) << true;
        }
    }
    void edycja_w_oknie()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, usuniecie);
        TForm1 &okno = *s.okno;
        TSynEdit *e = okno.aktywny_edytor();
        const QString przed = QStringLiteral("<p>\r\n  jeden\r\n  dwa\r\n</p>");
        test::Czytnik czytnik;
        // The first counts the edits that were let through, the second the times the editor called
        // itself read-only.
        int przyjete = 0, odmowy = 0;
        // Off for the first run, which gives the result to compare with, and on for the second.
        bool czytnik_pisze = false;
        QString pozycje;
        test::SkryptDialogow skrypt;
        // Serves both runs. It captures by reference, so it sees the flag change and can hand back
        // the items it found in the dialog.
        skrypt.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<KreatorListy *>(d);
            QVERIFY(f);
            pozycje = f->Memo1->toPlainText();
            if (czytnik_pisze)
                test::w_petli_okna([&] {
                    // Offset 8 falls behind the "j" of "jeden": three characters of "<p>", two of
                    // the line break, two spaces and one letter. An edit let through there would
                    // change the very lines the list is about to replace.
                    przyjete += usuniecie ? czytnik.usun(e, 0, int(e->Text().size()))
                                          : czytnik.wstaw(e, 8, QStringLiteral("XYZ"));
                    odmowy += czytnik.tylko_do_odczytu(e);
                    QCOMPARE(e->Text(), przed);
                    QVERIFY(!okno.PageControl1->tabText(0).startsWith(u'*'));
                });
            f->Button1->click();
        };
        auto lista = [&] {
            e->setTextAll(przed);
            // Makes this text the unmodified state, so that undoing back to it can clear the mark
            // on the tab.
            e->setModified(false);
            // The two lines with their indentation, right to left.
            e->setSelection(int(przed.indexOf(QLatin1String("dwa"))) + 3, 5);
            // The tab's caption may follow the document with a delay, so it is waited for rather
            // than read once.
            QTRY_VERIFY(!okno.PageControl1->tabText(0).startsWith(u'*'));
            const QString podpis = okno.PageControl1->tabText(0);
            okno.pozycja(polecenie)->trigger();
            QCOMPARE(pozycje, QStringLiteral("  jeden\n  dwa"));
            QVERIFY(e->Modified());
            QTRY_COMPARE(okno.PageControl1->tabText(0), QStringLiteral("*") + podpis);
        };
        // What the dialog puts in without a screen reader.
        lista();
        // The first run supplies the expected text and caret, so the second is measured against
        // the dialog's own result rather than a copy written out here.
        const QString po = e->Text();
        const int y = e->CaretY(), x = e->CaretX();
        // Guards the comparison value itself: the list starts right at the beginning of the second
        // line and the items keep their indentation. Without this two equally wrong runs would
        // agree.
        QVERIFY2(po.startsWith(QLatin1String("<p>\r\n<")) && po.contains(QLatin1String("  dwa</")),
                 qPrintable(po));

        czytnik_pisze = true;
        lista();
        QCOMPARE(skrypt.pokazane, 2);
        QCOMPARE(przyjete, 0);
        QCOMPARE(odmowy, 1);
        QCOMPARE(e->Text(), po);
        QCOMPARE(e->CaretY(), y);
        QCOMPARE(e->CaretX(), x);
        e->undo();
        QCOMPARE(e->Text(), przed);
        // Nothing is left to undo, so the refused edit added no step of its own.
        QVERIFY(!e->isUndoAvailable());
        QVERIFY(!e->Modified());
        QTRY_VERIFY(!okno.PageControl1->tabText(0).startsWith(u'*'));
        // The dialog closed, the document takes edits again.
        QVERIFY(!czytnik.tylko_do_odczytu(e));
        // The read-only state has to end with the dialog; this insertion is the same kind of edit
        // that was refused before.
        QVERIFY(czytnik.wstaw(e, 0, QStringLiteral("XYZ")));
        QCOMPARE(e->Text(), QStringLiteral("XYZ") + przed);
    }

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const char *o : {"MenuItem490Click", "MenuItem19Click", "MenuItem58Click", "MenuItem72Click"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }

    void tylko_do_odczytu()
    {
        QFETCH(QString, obsluga);
        // Set before the command runs, because the handler has to notice it before opening its
        // dialog.
        s.okno->aktywny_edytor()->setReadOnly(true);
        test::SkryptDialogow skrypt;
        // The handler is called by name. True is expected although it refuses to work, so the
        // value doesn't tell whether a list was inserted; the two counts below do.
        QVERIFY(s.okno->uruchom(obsluga));
        // No script is set here: the object serves only to count dialogs, and there must be none,
        // just one message.
        QCOMPARE(skrypt.pokazane, 0);
        QCOMPARE(s.komunikaty->teksty().size(), 1);
    }
};

MARLUNE_TEST_MAIN(TestListy)
#include "test_listy.moc"
