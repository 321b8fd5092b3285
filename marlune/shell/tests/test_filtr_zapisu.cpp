// The save dialog's file types for the active document, and the name a
// chosen file gets from the chosen type.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "shell/FiltrZapisu.h"
#include "shell/Unit1.h"

#include <QtTest>

using namespace marlune;

namespace {
const QString html = QStringLiteral("Dokument (X)HTML (*.html)|*.html|Dokument (X)HTML (*.htm)|*.htm");
const QString xhtml = QStringLiteral("Dokument XHTML (*.xhtml)|*.xhtml");
const QString php = QStringLiteral("Dokument PHP (*.php)|*.php|Dokument PHP5 (*.php5)|*.php5|"
                                   "Dokument PHP4 (*.php4)|*.php4|Dokument PHP3 (*.php3)|*.php3");
// A single row with five patterns split by semicolons. The first pattern counts most: a name
// without an extension gets .xml, while schemat.xsd is already covered and stays as it is.
const QString xml = QStringLiteral("Dokument XML (*.xml; *.xsd; *.xsl; *.xslt; *.dtd)|"
                                   "*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
} // namespace

// Qt Test runs initTestCase first, then calls filtr and nazwa once for each row of the _data slot
// with the same name. QFETCH looks columns up by name and type, so a renamed column has to change
// in both slots.
class TestFiltrZapisu : public QObject {
    Q_OBJECT
    QTemporaryDir dom_;

private slots:
    void initTestCase()
    {
        QVERIFY(dom_.isValid());
        testy_powloki::przenies_katalogi_uzytkownika(dom_);
    }

    void filtr_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<int>("xhtml");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QString>("rozszerzenie");
        // Unlike the shared constants, css and js end with '|', so they are put straight in front
        // of the next row.
        const QString css = QStringLiteral("Arkusz stylów CSS (*.css)|*.css|");
        const QString js = QStringLiteral("Plik skryptu JavaScript (*.js)|*.js|");
        QTest::newRow("HTML 5") << "HTML 5" << 0 << "1" << html << ".html";
        QTest::newRow("HTML 4") << "HTML" << 0 << "0" << html << ".html";
        // With xhtml at 1 the setting picks the order: "1" puts the .xhtml row first, "0" puts it
        // last. With xhtml at 0 the setting changes nothing, as the HTML 5 row shows with "1". The
        // expected extension is the first pattern of the whole filter.
        QTest::newRow("XHTML, .xhtml") << "HTML" << 1 << "1" << xhtml + '|' + html << ".xhtml";
        QTest::newRow("XHTML") << "HTML" << 1 << "0" << html + '|' + xhtml << ".html";
        QTest::newRow("CSS, XHTML, .xhtml") << "CSS" << 1 << "1" << css + xhtml + '|' + html + '|' + php << ".css";
        QTest::newRow("CSS, XHTML") << "CSS" << 1 << "0" << css + html + '|' + xhtml + '|' + php << ".css";
        QTest::newRow("CSS") << "CSS" << 0 << "1" << css + html + '|' + php << ".css";
        QTest::newRow("JS, XHTML, .xhtml") << "JS" << 1 << "1" << js + xhtml + '|' + html + '|' + php << ".js";
        QTest::newRow("JS") << "JS" << 0 << "0" << js + html + '|' + php << ".js";
        // SQL, PHP and XML get xhtml 1 here and still expect no XHTML row; only HTML, CSS and JS
        // documents react to that mode.
        QTest::newRow("SQL") << "SQL" << 1 << "1" << QStringLiteral("Plik SQL (*.sql)|*.sql|") + php << ".sql";
        QTest::newRow("PHP") << "PHP" << 1 << "1" << php << ".php";
        QTest::newRow("PHP z HTML 5") << "PHP" << 0 << "0" << php << ".php";
        QTest::newRow("XML") << "XML" << 1 << "0" << xml << ".xml";
    }
    void filtr()
    {
        QFETCH(QString, rodzaj);
        QFETCH(int, xhtml);
        QFETCH(QString, ustawienie);
        QFETCH(QString, filtr);
        QFETCH(QString, rozszerzenie);
        // An unknown kind gives an empty result, so the QVERIFY has to stay ahead of the
        // comparisons: it leaves the slot on failure, before f is dereferenced.
        const auto f = filtr_okna_zapisu(rodzaj, xhtml, ustawienie);
        QVERIFY(f);
        QCOMPARE(f->filtr, filtr);
        QCOMPARE(f->rozszerzenie, rozszerzenie);
    }

    // The window's dialog: kind, mode and setting of the active document;
    // an unknown kind and the filter index leave the dialog alone.
    void okno_zapisu()
    {
        // Declared ahead of the window so that it exists when TForm1 is constructed and is
        // destroyed after it.
        testy_powloki::CzystyMagazyn magazyn;
        TForm1 okno;
        // Set to 2 because a silent return to the first row, index 1, would then show in the check
        // after the call.
        okno.SaveDialog1.FilterIndex = 2;
        okno.rodzaj_dokumentu = QStringLiteral("HTML");
        okno.tryb_xhtml = 1;
        okno.ustawienia.rozszerzenie_xhtml = QStringLiteral("1");
        ustaw_filtr_okna_zapisu(okno);
        QCOMPARE(okno.SaveDialog1.Filter, xhtml + '|' + html);
        QCOMPARE(okno.SaveDialog1.DefaultExt, QStringLiteral(".xhtml"));
        QCOMPARE(okno.SaveDialog1.FilterIndex, 2);
        QCOMPARE(okno.slad_polecen.at(0), QStringLiteral("1:12"));
        // The filter left by the HTML call must still be in the dialog after this one.
        okno.rodzaj_dokumentu = QStringLiteral("TXT");
        ustaw_filtr_okna_zapisu(okno);
        QCOMPARE(okno.SaveDialog1.Filter, xhtml + '|' + html);
        QVERIFY(!filtr_okna_zapisu(QStringLiteral("TXT"), 0, QStringLiteral("0")));
    }

    // The index counts filter rows from 1, not '|' fields: for html, 1 turns /d/strona into
    // /d/strona.html and 2 into /d/strona.htm.
    void nazwa_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("bez rozszerzenia") << "/d/strona" << html << 1 << "/d/strona.html";
        QTest::newRow("drugi wiersz") << "/d/strona" << html << 2 << "/d/strona.htm";
        QTest::newRow("zgodne") << "/d/strona.html" << html << 1 << "/d/strona.html";
        QTest::newRow("wielkie litery") << "/d/STRONA.HTML" << html << 1 << "/d/STRONA.HTML";
        // The chosen row lists only *.html, yet .htm is kept; it belongs to row 2 of the same
        // filter.
        QTest::newRow("index.htm przy .html") << "/d/index.htm" << html << 1 << "/d/index.htm";
        QTest::newRow("xsd w wierszu XML") << "/d/schemat.xsd" << xml << 1 << "/d/schemat.xsd";
        // An extension the filter doesn't know is treated as part of the name, so .html is added
        // after .txt instead of replacing it.
        QTest::newRow("obce rozszerzenie") << "/d/notatki.txt" << html << 1 << "/d/notatki.txt.html";
        QTest::newRow("XML bez rozszerzenia") << "/d/dane" << xml << 1 << "/d/dane.xml";
        // Only the last part of the path decides whether there is an extension; the dot in d.v2
        // must not count.
        QTest::newRow("kropka w folderze") << "/d.v2/strona" << html << 1 << "/d.v2/strona.html";
        QTest::newRow("wszystkie pliki") << "/d/strona" << QStringLiteral("Dowolny plik (*.*)|*.*") << 1
                                         << "/d/strona";
        // The same filter serves both rows below, so only the index decides: *.* in row 1 has no
        // extension to add, row 2 adds .html.
        const QString zapisz_jako = QStringLiteral("Dowolny plik (*.*)|*.*|Dokument (X)HTML (*.html)|*.html");
        QTest::newRow("bez kropki, wszystkie pliki") << "/d/Makefile" << zapisz_jako << 1 << "/d/Makefile";
        QTest::newRow("bez kropki, wiersz HTML") << "/d/README" << zapisz_jako << 2 << "/d/README.html";
        // The filter has two rows, so index 7 selects none and the name comes back unchanged.
        QTest::newRow("indeks poza filtrem") << "/d/strona" << html << 7 << "/d/strona";
    }
    void nazwa()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, filtr);
        QFETCH(int, indeks);
        QFETCH(QString, wynik);
        QCOMPARE(uzupelnij_nazwe_z_filtra(nazwa, filtr, indeks), wynik);
    }
};

MARLUNE_TEST_MAIN(TestFiltrZapisu)
#include "test_filtr_zapisu.moc"
