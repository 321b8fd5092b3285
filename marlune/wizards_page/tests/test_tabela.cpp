// The two table wizards: the generated text for a set of field
// combinations, the standard markup checked with the real tidy program, and
// the wizard run from the menu command with its questions, the cell editor
// and the caret placed in the first cell.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Czytnik.h"
#include "PetlaOkna.h"
#include "Sprawdzanie.h"

#include "html/KodyKolorow.h"
#include "wizards_page/GeneratorTabeli.h"
#include "wizards_page/KreatoryStrony.h"
#include "wizards_page/Unit46.h"
#include "wizards_page/Unit5.h"
#include "wizards_page/Unit54.h"

#include <QAction>
#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <dialogi.h>
#include <functional>
#include <komunikat.h>

using namespace marlune;

namespace {

// Gives the same text for each cell, so the two example tests depend only on the layout. The
// expected output keeps &nbsp; as it is: an entity already present in cell text must not come out
// as &amp;nbsp;.
QString komorka_nbsp(int, int)
{
    return QStringLiteral("&nbsp;");
}

// The generator passes the column first and the row second, while the text names the row first: c
// = 2, r = 1 gives "w1k2". As each cell names its own source position, a row moved to another part
// of the table shows up in the expected text.
QString komorka_opis(int c, int r)
{
    return QStringLiteral("w%1k%2").arg(r).arg(c);
}

} // namespace

// The generator tests call generuj_tabele directly, while the menu tests drive a real TForm1. For
// those, a test stores a function in w_kreatorze or w_edytorze that plays the user, calls
// nowa_tabela(), and then reads the editor text, the caret, pokazane and widoczny_po. Helpers that
// QtTest must not run as tests stay outside the private slots section.
class TestTabela : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    // Made anew by init() and deleted by cleanup() around each test and each data row, so no text
    // or dialog state passes from one to the next.
    TForm1 *okno = nullptr;
    // The active editor of okno. It is fetched again for each new window and must not be used once
    // cleanup() has deleted that window.
    TSynEdit *e = nullptr;
    // The dialog handler that was in force before initTestCase(). It has to be put back at the
    // end, because the handler installed there captures this object.
    platform::ObslugaDialogu stara;
    // What the dialog seam does with the table dialog and with the cell editor.
    std::function<void(KreatorTabeli *)> w_kreatorze;
    // Called while the dialog is shown. When it is empty, the dialog is recorded and hidden with
    // no button pressed, which is enough for tests that only ask which dialog opens.
    std::function<void(TForm54 *)> w_edytorze;
    // Object names in the order of opening. A name is added before the dialog's function runs, so
    // a cell editor opened from the wizard comes after it: Form5, then Form54.
    QStringList pokazane;
    // Whether the dialog was still visible when its function returned, that is, whether the
    // program's own code had left it open. With the cell editor opened inside the wizard, the
    // wizard's handler finishes last, so the value left describes the wizard. It means something
    // only after a run that showed a dialog.
    bool widoczny_po = false;

    // Runs "Nowa tabela" from the menu.
    void nowa_tabela()
    {
        // Cleared so that the list covers this run alone; tests compare it as a whole and would
        // notice a second dialog.
        pokazane.clear();
        // The command runs to its end inside trigger(), dialogs included, so callers can check the
        // results on the next line.
        okno->pozycja(QStringLiteral("MenuItem148"))->trigger();
    }

    // tidy's report on a document; its advice to add a summary is no rule
    // of the standards and is left out.
    static QString tidy(const QString &dokument)
    {
        // Shares its name with the test slot tidy() further down; the QString argument picks this
        // overload. An empty result means that nothing was reported apart from the phrase listed
        // here.
        return test::tidy(dokument, {QStringLiteral("lacks \"summary\" attribute")});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        // Runs before any window exists, so that the first TForm1 already starts in the
        // environment built on the temporary directory.
        test::przygotuj_srodowisko(katalog);
        // Stands in for running a dialog modally: it shows the dialog, lets the test's function
        // act on it and hides it again, with no event loop of its own. The answer is Accepted
        // whichever button was clicked, so tests judge the outcome by the inserted text and by
        // visibility.
        stara = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            pokazane << d->objectName();
            // The dialog must really be shown; otherwise isVisible() below would be false even
            // when the program had not closed it.
            d->show();
            // Both table dialogs, TForm5 and TForm46, derive from KreatorTabeli, so one function
            // serves either. A dialog of another class is only recorded and hidden.
            if (auto *k = qobject_cast<KreatorTabeli *>(d)) {
                if (w_kreatorze)
                    w_kreatorze(k);
            } else if (auto *s = qobject_cast<TForm54 *>(d)) {
                if (w_edytorze)
                    w_edytorze(s);
            }
            // Has to be read before the hide() below, which would make the value false for each
            // dialog.
            widoczny_po = d->isVisible();
            d->hide();
            return int(QDialog::Accepted);
        });
    }

    void cleanupTestCase() { platform::ustaw_obsluge_dialogow(stara); }

    void init()
    {
        okno = new TForm1;
        e = okno->aktywny_edytor();
        // The starting language for each test. It leads to Form5, so tests that cast the wizard to
        // TForm5 rely on it, and those that need Form46 change the language first.
        ustaw_jezyk(*okno, QStringLiteral("HTML 4"));
        // These two settings are stored outside the window, and kolor() and html5_z_odstepem()
        // change them. Writing both here keeps those changes from reaching later tests.
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", QStringLiteral("0"));
        test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych", QStringLiteral("1"));
        // The functions often capture a test's local variables by reference. Clearing them keeps a
        // later test from calling one whose variables are gone.
        w_kreatorze = nullptr;
        w_edytorze = nullptr;
    }

    // QtTest calls this after a failed test too, so the window is released even when a check
    // returned early.
    void cleanup() { delete okno; }

    // --- the generator -------------------------------------------------------------

    void przyklad_html4()
    {
        // Only the size is set, so the expected text also pins the defaults: a border of 1, no
        // indent from the caret, and neither header nor footer.
        ParametryTabeli p;
        p.wiersze = 2;
        p.kolumny = 2;
        const TekstTabeli t = generuj_tabele(p, komorka_nbsp);
        QCOMPARE(t.tekst, linie({"<table border=\"1\">", "  <tbody>", "    <tr>",
                                 "      <td>&nbsp;</td>", "      <td>&nbsp;</td>", "    </tr>",
                                 "    <tr>", "      <td>&nbsp;</td>", "      <td>&nbsp;</td>",
                                 "    </tr>", "  </tbody>", "</table>"}));
        QCOMPARE(t.wiersz_kursora, 3);
        QCOMPARE(t.kolumna_kursora, 11);
    }

    void przyklad_html5()
    {
        ParametryTabeli p;
        p.html5 = true;
        p.wiersze = 2;
        p.kolumny = 2;
        // In HTML 5 the cell padding becomes a style sheet inside the table instead of a
        // cellpadding attribute. Its selector needs an id, so "table1" is supplied when the user
        // gave none.
        p.odstep_w_komorce = true;
        p.odstep_w_komorce_px = 5;
        TekstTabeli t = generuj_tabele(p, komorka_nbsp);
        QCOMPARE(t.tekst,
                 linie({"<table id=\"table1\" border=\"1\">", "  <style type=\"text/css\">",
                        "    <!--", "      table#table1 td {", "        padding: 5px;", "      }",
                        "    -->", "  </style>", "  <tbody>", "    <tr>", "      <td>&nbsp;</td>",
                        "      <td>&nbsp;</td>", "    </tr>", "    <tr>", "      <td>&nbsp;</td>",
                        "      <td>&nbsp;</td>", "    </tr>", "  </tbody>", "</table>"}));
        QCOMPARE(1 + t.wiersz_kursora, 11);
        QCOMPARE(t.kolumna_kursora, 11);

        // The brace on a line of its own, and an id of the user's.
        p.profesjonalne_nawiasy = false;
        p.identyfikator = QStringLiteral("abc");
        // No border means that the attribute is left out, not written as border="0".
        p.obramowanie = 0;
        t = generuj_tabele(p, komorka_nbsp);
        QVERIFY(t.tekst.startsWith(linie({"<table id=\"abc\">", "  <style type=\"text/css\">",
                                          "    <!--", "      table#abc td", "      {",
                                          "        padding: 5px;", "      }"})));
        QVERIFY(!t.tekst.contains(QLatin1String("table1")));
        // Three lines come before the cell in a plain table; the style sheet now has eight, one
        // more than before, as the brace has its own line.
        QCOMPARE(t.wiersz_kursora, 3 + 8);

        // The selector takes the id as typed; only the attribute needs its quote as an entity.
        p.identyfikator = QStringLiteral("t\"1");
        t = generuj_tabele(p, komorka_nbsp);
        QVERIFY(t.tekst.startsWith(linie({"<table id=\"t&quot;1\">", "  <style type=\"text/css\">",
                                          "    <!--", "      table#t\"1 td"})));
    }

    void tekst_data()
    {
        QTest::addColumn<bool>("html5");
        QTest::addColumn<int>("wiersze");
        QTest::addColumn<int>("kolumny");
        QTest::addColumn<int>("kursor_x");
        // Entries of the form name=value or a bare name, separated by '|', which tekst() turns
        // into ParametryTabeli. A value can hold '=' but not '|'.
        QTest::addColumn<QString>("ustawienia");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("wiersz_kursora");
        QTest::addColumn<int>("kolumna_kursora");

        // The caret's column sets the indent: column 5 adds four blanks to each line but the
        // first, since the text before the caret already indents that one. The cell then starts
        // after 4 + 6 blanks, and the caret goes to column 4 + 6 + 4 + 1 = 15.
        QTest::newRow("kolumna 5, bez obramowania")
            << false << 1 << 1 << 5 << "obramowanie=0"
            << linie({"<table>", "      <tbody>", "        <tr>", "          <td>w1k1</td>",
                      "        </tr>", "      </tbody>", "    </table>"})
            << 3 << 15;
        QTest::newRow("wyśrodkowana, szerokość, kolor")
            << false << 1 << 1 << 3 << "wyrownanie=wycentrowanie|px=500|kolor=0000FF"
            << linie({"<div style=\"text-align: center\">",
                      "    <table border=\"1\" style=\"width: 500px; margin: auto; "
                      "background-color: #FF0000\">",
                      "      <tbody>", "        <tr>", "          <td>w1k1</td>", "        </tr>",
                      "      </tbody>", "    </table>", "  </div>"})
            << 4 << 15;
        QTest::newRow("do lewej, kolor, bez szerokości")
            << false << 1 << 1 << 1 << "wyrownanie=do lewej|kolor=800000"
            << linie({"<table border=\"1\" style=\"float: left; background-color: #000080\">",
                      "  <tbody>", "    <tr>", "      <td>w1k1</td>", "    </tr>", "  </tbody>",
                      "</table>"})
            << 3 << 11;
        // Blue is the highest byte: 0x800000 gives 0, 0, 128. The declarations come out as width,
        // float and colour, although the settings name them in another order.
        QTest::newRow("kolor rgb")
            << false << 1 << 1 << 1 << "kolor=800000|rgb=1|procent=50|wyrownanie=do prawej"
            << linie({"<table border=\"1\" style=\"width: 50%; float: right; background-color: "
                      "rgb(0,0,128)\">",
                      "  <tbody>", "    <tr>", "      <td>w1k1</td>", "    </tr>", "  </tbody>",
                      "</table>"})
            << 3 << 11;
        // cellspacing=0 is still written, because a separate flag and not a non-zero number
        // decides whether the attribute appears. The Polish list entries for frame and rules are
        // turned into their HTML values.
        QTest::newRow("wszystkie atrybuty HTML 4")
            << false << 1 << 1 << 1
            << "id=t1|klasa=k|cellpadding=4|cellspacing=0|frame=pionowe|rules=wybrane (grupy)|"
               "opis=Opis"
            << linie({"<table id=\"t1\" border=\"1\" class=\"k\" cellpadding=\"4\" cellspacing=\"0\" "
                      "rules=\"groups\" frame=\"vsides\" summary=\"Opis\">",
                      "  <tbody>", "    <tr>", "      <td>w1k1</td>", "    </tr>", "  </tbody>",
                      "</table>"})
            << 3 << 11;
        QTest::newRow("nagłówek i stopka z numeracją")
            << false << 3 << 2 << 1 << "naglowek|stopka|numerowanie|tytul=T"
            << linie({"<table border=\"1\">", "  <caption>T</caption>", "  <thead>", "    <tr>",
                      "      <!-- wiersz 1, kolumna 1 -->", "      <th>w1k1</th>",
                      "      <!-- wiersz 1, kolumna 2 -->", "      <th>w1k2</th>", "    </tr>",
                      "  </thead>", "  <tfoot>", "    <tr>", "      <!-- wiersz 2, kolumna 1 -->",
                      "      <td>w3k1</td>", "      <!-- wiersz 2, kolumna 2 -->",
                      "      <td>w3k2</td>", "    </tr>", "  </tfoot>", "  <tbody>", "    <tr>",
                      "      <!-- wiersz 3, kolumna 1 -->", "      <td>w2k1</td>",
                      "      <!-- wiersz 3, kolumna 2 -->", "      <td>w2k2</td>", "    </tr>",
                      "  </tbody>", "</table>"})
            << 5 << 11;
        QTest::newRow("sama stopka")
            << false << 2 << 1 << 1 << "stopka"
            << linie({"<table border=\"1\">", "  <tfoot>", "    <tr>", "      <td>w2k1</td>",
                      "    </tr>", "  </tfoot>", "  <tbody>", "    <tr>", "      <td>w1k1</td>",
                      "    </tr>", "  </tbody>", "</table>"})
            << 3 << 11;
        QTest::newRow("sam nagłówek")
            << false << 2 << 1 << 1 << "naglowek"
            << linie({"<table border=\"1\">", "  <thead>", "    <tr>", "      <th>w1k1</th>",
                      "    </tr>", "  </thead>", "  <tbody>", "    <tr>", "      <td>w2k1</td>",
                      "    </tr>", "  </tbody>", "</table>"})
            << 3 << 11;
        // In HTML 5 the spacing between cells becomes a border-spacing declaration in the style
        // attribute. Unlike padding, it needs neither a style sheet nor an id.
        QTest::newRow("HTML 5: odstępy, szerokość, kolor")
            << true << 1 << 1 << 1 << "cellspacing=2|procent=100|kolor=800000|klasa=k"
            << linie({"<table border=\"1\" class=\"k\" style=\"border-spacing: 2px; width: 100%; "
                      "background-color: #000080\">",
                      "  <tbody>", "    <tr>", "      <td>w1k1</td>", "    </tr>", "  </tbody>",
                      "</table>"})
            << 3 << 11;
        QTest::newRow("HTML 5: odstępy i kolor")
            << true << 1 << 1 << 1 << "cellspacing=2|kolor=0000FF|obramowanie=0|id=x"
            << linie({"<table id=\"x\" style=\"border-spacing: 2px; background-color: #FF0000\">",
                      "  <tbody>", "    <tr>", "      <td>w1k1</td>", "    </tr>", "  </tbody>",
                      "</table>"})
            << 3 << 11;
        QTest::newRow("HTML 5 bez atrybutów HTML 4")
            << true << 1 << 1 << 1 << "cellpadding=0|frame=brak|rules=brak|opis=x|tytul=T"
            << linie({"<table id=\"table1\" border=\"1\">", "  <caption>T</caption>",
                      "  <style type=\"text/css\">", "    <!--", "      table#table1 td {",
                      "        padding: 0px;", "      }", "    -->", "  </style>", "  <tbody>",
                      "    <tr>", "      <td>w1k1</td>", "    </tr>", "  </tbody>", "</table>"})
            << 11 << 11;
        // Each place has its own rule. In id and class only the quote is replaced, so < and an
        // existing &amp; stay. The caption replaces < and > but keeps ready entities such as
        // &nbsp;. The summary replaces quotes, angle brackets and a lone &.
        QTest::newRow("znaki do zamiany")
            << false << 1 << 1 << 1
            << "tytul=a<b>&amp;c&nbsp;|opis=\"x\" & <y>|id=a\"b<1|klasa=<k>&amp;"
            << linie({"<table id=\"a&quot;b<1\" border=\"1\" class=\"<k>&amp;\" "
                      "summary=\"&quot;x&quot; &amp; &lt;y&gt;\">",
                      "  <caption>a&lt;b&gt;&amp;c&nbsp;</caption>", "  <tbody>", "    <tr>",
                      "      <td>w1k1</td>", "    </tr>", "  </tbody>", "</table>"})
            << 4 << 11;
    }
    void tekst()
    {
        QFETCH(bool, html5);
        QFETCH(int, wiersze);
        QFETCH(int, kolumny);
        QFETCH(int, kursor_x);
        QFETCH(QString, ustawienia);
        QFETCH(QString, tekst);
        QFETCH(int, wiersz_kursora);
        QFETCH(int, kolumna_kursora);
        ParametryTabeli p;
        p.html5 = html5;
        p.wiersze = wiersze;
        p.kolumny = kolumny;
        p.kursor_x = kursor_x;
        // Empty parts are skipped, so an empty settings string leaves the defaults. A name that no
        // branch knows fails the test with the whole entry as its message; a misspelt setting
        // cannot slip by unnoticed.
        for (const QString &u : ustawienia.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QString n = u.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first '=', so later equals signs stay in the value. For a
            // bare name such as "stopka" it is empty and goes unused.
            const QString w = u.section(QLatin1Char('='), 1);
            if (n == QLatin1String("obramowanie")) p.obramowanie = w.toInt();
            else if (n == QLatin1String("wyrownanie")) p.wyrownanie = w;
            else if (n == QLatin1String("px")) p.szerokosc_px = w.toInt();
            else if (n == QLatin1String("procent")) p.szerokosc_procent = w.toInt();
            else if (n == QLatin1String("kolor")) p.kolor_tla = w.toUInt(nullptr, 16);
            else if (n == QLatin1String("rgb")) p.kody_rgb = true;
            else if (n == QLatin1String("id")) p.identyfikator = w;
            else if (n == QLatin1String("klasa")) p.klasa = w;
            else if (n == QLatin1String("opis")) p.opis = w;
            else if (n == QLatin1String("tytul")) p.tytul = w;
            else if (n == QLatin1String("frame")) p.frame = w;
            else if (n == QLatin1String("rules")) p.rules = w;
            else if (n == QLatin1String("cellpadding")) { p.odstep_w_komorce = true; p.odstep_w_komorce_px = w.toInt(); }
            else if (n == QLatin1String("cellspacing")) { p.odstep_komorek = true; p.odstep_komorek_px = w.toInt(); }
            else if (n == QLatin1String("naglowek")) p.naglowek = true;
            else if (n == QLatin1String("stopka")) p.stopka = true;
            else if (n == QLatin1String("numerowanie")) p.numerowanie = true;
            else QFAIL(qPrintable(u));
        }
        // The labelled cells let the comparison below catch swapped rows or columns as well as
        // wrong markup.
        const TekstTabeli t = generuj_tabele(p, komorka_opis);
        QCOMPARE(t.tekst, tekst);
        QCOMPARE(t.wiersz_kursora, wiersz_kursora);
        QCOMPARE(t.kolumna_kursora, kolumna_kursora);
    }

    void krawedzie_data()
    {
        // The text as offered in the dialog's list. The same entry is put through both
        // translations, and an empty result means that the attribute has no matching value.
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("rules");
        QTest::newRow("brak") << "brak" << "void" << "none";
        QTest::newRow("wszystkie") << "wszystkie" << "box" << "all";
        QTest::newRow("poziome") << "poziome" << "hsides" << "rows";
        QTest::newRow("pionowe") << "pionowe" << "vsides" << "cols";
        // A single side can be named only by frame, so rules is empty for these four entries; for
        // "wybrane (grupy)" it is the other way round.
        QTest::newRow("górna") << "górna" << "above" << "";
        QTest::newRow("dolna") << "dolna" << "below" << "";
        QTest::newRow("lewa") << "lewa" << "lhs" << "";
        QTest::newRow("prawa") << "prawa" << "rhs" << "";
        QTest::newRow("wybrane") << "wybrane (grupy)" << "" << "groups";
    }
    void krawedzie()
    {
        QFETCH(QString, lista);
        QFETCH(QString, frame);
        QFETCH(QString, rules);
        QCOMPARE(wartosc_frame(lista), frame);
        QCOMPARE(wartosc_rules(lista), rules);
    }

    // --- standard markup, checked by tidy ------------------------------------------------

    void tidy_data()
    {
        QTest::addColumn<QString>("standard");
        QTest::addColumn<bool>("html5");
        // Picks one of the four groups of settings in tidy(). Two older standards and HTML 5, each
        // with four variants, make twelve rows.
        QTest::addColumn<int>("wariant");
        // Byte arrays: GCC's release build warned that plain strings here were null.
        for (const QByteArray &s : {QByteArray("HTML 4.01"), QByteArray("XHTML 1.0")})
            for (int w = 0; w < 4; ++w)
                QTest::addRow("%s %d", s.constData(), w) << QString::fromLatin1(s) << false << w;
        // XHTML 1.0 above shares html5 = false with HTML 4.01: the generator is not told which of
        // the two it writes for, so the same text has to satisfy both doctypes.
        for (int w = 0; w < 4; ++w)
            QTest::addRow("HTML 5 %d", w) << QStringLiteral("HTML 5") << true << w;
    }
    void tidy()
    {
        QFETCH(QString, standard);
        QFETCH(bool, html5);
        QFETCH(int, wariant);
        ParametryTabeli p;
        p.html5 = html5;
        p.kursor_x = 1;
        p.wiersze = 3;
        p.kolumny = 2;
        switch (wariant) {
        case 0:
            break;
        case 1:
            // Three rows are the least that leaves the body a row once the header and the footer
            // have taken one each. The texts set below carry characters that would break the
            // markup if they were written as typed.
            p.naglowek = p.stopka = p.numerowanie = true;
            p.tytul = QStringLiteral("Zażółć <&>");
            p.identyfikator = QStringLiteral("t1");
            p.klasa = QStringLiteral("a \"b\" &amp; c");
            break;
        case 2:
            // Centring brings in the surrounding div, and with the width, colour and spacing set
            // as well this variant puts the most into style attributes.
            p.wyrownanie = QStringLiteral("wycentrowanie");
            p.szerokosc_px = 500;
            p.kolor_tla = 0x0080FF;
            p.odstep_komorek = true;
            p.odstep_komorek_px = 3;
            p.stopka = true;
            break;
        case 3:
            // Two rows, one of them the header, again leave exactly one for the body.
            p.wiersze = 2;
            p.naglowek = true;
            p.szerokosc_procent = 100;
            p.wyrownanie = QStringLiteral("do prawej");
            p.kody_rgb = true;
            p.kolor_tla = 0x123456;
            p.obramowanie = 0;
            break;
        }
        // These settings are made only for the HTML 4 dialect. In the HTML 5 rows the padding flag
        // stays off, so no style sheet appears in the tables checked there.
        if (!html5) {
            // Padding is on in variants 1 and 3, while the frame, rules and summary below are each
            // tried in a single variant.
            p.odstep_w_komorce = wariant % 2 == 1;
            p.odstep_w_komorce_px = 7;
            p.frame = wariant == 1 ? QStringLiteral("górna") : QString();
            p.rules = wariant == 2 ? QStringLiteral("poziome") : QString();
            p.opis = wariant == 1 ? QStringLiteral("Opis \"tabeli\"") : QString();
        }
        // Cells of the first column hold raw <, & and quotes, so tidy sees how the generator
        // writes cell text into the markup; the other column keeps the plain labels.
        const QString tabela =
            generuj_tabele(p, [](int c, int r) { return c == 1 ? QStringLiteral("x < y & \"z\"") : komorka_opis(c, r); })
                .tekst;
        // The doctype tells tidy which standard to apply. The rest is a minimal page with charset
        // and title, so that a remark can be traced to the table.
        QString dokument;
        if (standard == QLatin1String("HTML 4.01"))
            dokument = QStringLiteral(
                "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n<head>\n"
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                "<title>Tabela</title>\n</head>\n<body>\n");
        else if (standard == QLatin1String("XHTML 1.0"))
            dokument = QStringLiteral(
                "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n<head>\n"
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
                "<title>Tabela</title>\n</head>\n<body>\n");
        else
            dokument = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n"
                                      "<meta charset=\"utf-8\">\n<title>Tabela</title>\n"
                                      "</head>\n<body>\n");
        dokument += tabela + QStringLiteral("\n</body>\n</html>\n");
        const QString uwagi = tidy(dokument);
        // On failure the message carries tidy's report together with the table, since the row name
        // alone would not show the generated text.
        QVERIFY2(uwagi.isEmpty(), qPrintable(uwagi + QLatin1Char('\n') + tabela));
    }

    // --- the wizard run from the menu ---------------------------------------------------------

    void wybor_kreatora_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("kreator");
        QTest::newRow("HTML 4") << "HTML 4" << "Form5";
        QTest::newRow("XHTML") << "XHTML" << "Form5";
        QTest::newRow("PHP z HTML 4") << "PHP z HTML 4" << "Form5";
        // Choosing the wizard depends only on whether the language is one of the HTML 5 ones; CSS,
        // which has no table markup of its own, gets Form5 like the rest.
        QTest::newRow("CSS") << "CSS" << "Form5";
        QTest::newRow("HTML 5") << "HTML 5" << "Form46";
        QTest::newRow("PHP z HTML 5") << "PHP z HTML 5" << "Form46";
    }
    void wybor_kreatora()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, kreator);
        ustaw_jezyk(*okno, jezyk);
        nowa_tabela();
        // Comparing the whole list also proves that exactly one dialog opened. No function is set
        // in w_kreatorze, so nothing is pressed in it.
        QCOMPARE(pokazane, QStringList{kreator});
        // The toolbar buttons of the two pages run the same command.
        for (const char *b : {"SpeedButton123", "SpeedButton127"}) {
            // The click does not go through nowa_tabela(), so the list has to be emptied here.
            pokazane.clear();
            okno->przycisk(QString::fromLatin1(b))->click();
            QCOMPARE(pokazane, QStringList{kreator});
        }
    }

    void tylko_do_odczytu()
    {
        e->setReadOnly(true);
        // Collects the program's messages while it exists, so it must be made before the command
        // runs.
        platform::RejestratorKomunikatow r;
        nowa_tabela();
        // The refusal comes before the wizard opens, so the user does not fill in a form in vain.
        QVERIFY(pokazane.isEmpty());
        QCOMPARE(r.teksty(), QStringList{QStringLiteral(
                                 "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do "
                                 "odczytu\".")});
    }

    void wstawienie()
    {
        ustaw_jezyk(*okno, QStringLiteral("XHTML"));
        e->setTextAll(QStringLiteral("ab\r\n    xy"));
        // The caret stands after the four blanks and before "xy". Those blanks become the table's
        // indent, and "xy" must end up right after </table>.
        e->setCaretXY(5, 2);
        // A failed check inside this function only leaves the function: the test is marked as
        // failed, the button is not pressed, and the lines after nowa_tabela() still run.
        w_kreatorze = [](KreatorTabeli *k) {
            QCOMPARE(k->SpinEdit2->value(), 1);
            QVERIFY(k->CheckBox1->isChecked());
            k->SpinEdit1->setValue(2);
            k->SpinEdit2->setValue(2);
            k->Button3->click();
        };
        nowa_tabela();
        // The wizard closed itself after inserting; the hide() in the handler comes too late to
        // influence this value.
        QVERIFY(!widoczny_po);
        QCOMPARE(e->Text(), QStringLiteral("ab\r\n    <table border=\"1\">\r\n      <tbody>\r\n"
                                           "        <tr>\r\n          <td>&nbsp;</td>\r\n"
                                           "          <td>&nbsp;</td>\r\n        </tr>\r\n"
                                           "        <tr>\r\n          <td>&nbsp;</td>\r\n"
                                           "          <td>&nbsp;</td>\r\n        </tr>\r\n"
                                           "      </tbody>\r\n    </table>xy"));
        QCOMPARE(e->CaretY(), 5);
        QCOMPARE(e->CaretX(), 15);
        // The window keeps the caret position from before the insertion, not the one in the first
        // cell.
        QCOMPARE(okno->kursor_x, 5);
        QCOMPARE(okno->kursor_y, 2);
        // A single undo must take back the whole table, so the insertion has to be one step in the
        // undo history.
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("ab\r\n    xy"));
    }

    // A screen reader adds text before the caret while the table's
    // question or the cell editor is shown (its editable text passes
    // them): the table is laid out and the caret placed from where the
    // caret is when the table goes in, as if the text had been there first.
    void edycja_w_pytaniu_data()
    {
        QTest::addColumn<bool>("w_komorkach");
        QTest::newRow("pytanie o nagłówek") << false;
        QTest::newRow("edytor komórek") << true;
    }
    void edycja_w_pytaniu()
    {
        QFETCH(bool, w_komorkach);
        ustaw_jezyk(*okno, QStringLiteral("XHTML"));
        platform::RejestratorKomunikatow r;
        // Agrees to the question about the second row in both runs, so each gets as far as
        // inserting the table.
        r.ustaw_domyslna(platform::IDOK);
        // Shared by the two runs, so that they differ only in when the extra text arrives. Button1
        // goes through the cell editor, Button3 inserts straight away.
        w_kreatorze = [&](KreatorTabeli *k) {
            k->SpinEdit1->setValue(1);
            k->SpinEdit2->setValue(2);
            k->CheckBox4->setChecked(true); // a header: asks for a second row
            (w_komorkach ? k->Button1 : k->Button3)->click();
        };
        w_edytorze = [](TForm54 *s) { s->Button1->click(); };
        // A line and two blanks before the caret's text: its line and column move.
        const QString wstawka = QStringLiteral("nowa linia\r\n  ");
        const QString z_wstawka = QStringLiteral("ab\r\n") + wstawka + QStringLiteral("    xy");
        e->setTextAll(z_wstawka);
        e->setCaretXY(7, 3);
        nowa_tabela();
        const QString oczekiwany = e->Text();
        const int y = e->CaretY(), x = e->CaretX();
        // Makes sure that the reference holds a table, and one indented by six blanks. Without
        // this the two runs could agree simply because neither inserted anything.
        QVERIFY2(oczekiwany.contains(QStringLiteral("\r\n      </table>")), qPrintable(oczekiwany));

        e->setTextAll(QStringLiteral("ab\r\n    xy"));
        e->setCaretXY(5, 2);
        test::Czytnik czytnik;
        bool przyjete = false;
        // Position 4 is just after "ab" and its line break, the same place where the reference
        // text has the addition. The result is kept and checked after the run, since a refused
        // write would leave nothing to test.
        auto czytnik_pisze = [&] { przyjete = czytnik.wstaw(e, 4, wstawka); };
        // Needed only when the text is to arrive during the question, yet it has to live until the
        // command has finished; an optional declared outside the branch allows both.
        std::optional<test::WPetliKomunikatow> w_pytaniu;
        if (w_komorkach)
            w_edytorze = [&](TForm54 *s) {
                // The text goes in while the cell editor is open and before it is accepted, so the
                // caret has moved by the time the table is inserted.
                test::w_petli_okna(czytnik_pisze);
                s->Button1->click();
            };
        else
            w_pytaniu.emplace([&](int, const platform::Komunikat &) { czytnik_pisze(); });
        nowa_tabela();
        QVERIFY(przyjete);
        QCOMPARE(e->Text(), oczekiwany);
        QCOMPARE(e->CaretY(), y);
        QCOMPARE(e->CaretX(), x);
        // The undo removes only the table. The text added by the reader is a change of its own and
        // has to stay.
        e->undo();
        QCOMPARE(e->Text(), z_wstawka);
    }

    void pola_na_otwarcie()
    {
        // Fetched before the first opening and still used at the end: one dialog object serves
        // both openings, which is why its fields have to be reset each time.
        auto *f = kreatory_strony(*okno).Form5();
        // First opening: changes the fields, checks which ones follow each other, and leaves
        // without inserting. CheckBox5 and CheckBox6 exclude each other, and each enables its own
        // number field.
        w_kreatorze = [](KreatorTabeli *k) {
            auto *f5 = static_cast<TForm5 *>(k);
            f5->SpinEdit1->setValue(7);
            f5->CheckBox5->setChecked(true);
            QVERIFY(f5->SpinEdit6->isEnabled());
            f5->CheckBox6->setChecked(true);
            QVERIFY(!f5->CheckBox5->isChecked());
            QVERIFY(!f5->SpinEdit6->isEnabled());
            QVERIFY(f5->SpinEdit7->isEnabled());
            f5->CheckBox10->setChecked(true);
            QVERIFY(f5->ComboBox2->isEnabled());
            f5->Edit1->setText(QStringLiteral("x"));
            f5->Edit2->setText(QStringLiteral("y"));
            f5->SpinEdit5->setValue(9);
            f5->Button2->click();
        };
        nowa_tabela();
        QVERIFY(!widoczny_po);
        QCOMPARE(e->Text(), QString());
        // Second opening: the values from the cancelled one are gone, and the number fields and
        // the list are disabled again along with their check boxes.
        w_kreatorze = [](KreatorTabeli *k) {
            auto *f5 = static_cast<TForm5 *>(k);
            QCOMPARE(f5->SpinEdit1->value(), 1);
            QVERIFY(!f5->CheckBox6->isChecked());
            QVERIFY(!f5->SpinEdit7->isEnabled());
            QVERIFY(!f5->CheckBox10->isChecked());
            QVERIFY(!f5->ComboBox2->isEnabled());
            QCOMPARE(f5->Edit1->text(), QString());
            QCOMPARE(f5->Edit2->text(), QString());
            QCOMPARE(f5->SpinEdit5->value(), 1);
            QCOMPARE(f5->SpinEdit6->value(), 500);
            QCOMPARE(f5->SpinEdit7->value(), 100);
            // Form5 allows 1000 columns while Form46, checked at the end, stops at 100.
            QCOMPARE(f5->SpinEdit2->maximum(), 1000);
            QCOMPARE(f5->focusWidget(), static_cast<QWidget *>(f5->SpinEdit2));
            f5->Button2->click();
        };
        nowa_tabela();
        QCOMPARE(f->windowTitle(), QStringLiteral("Tabela"));
        QCOMPARE(kreatory_strony(*okno).Form46()->SpinEdit2->maximum(), 100);
    }

    void pytanie_o_rozmiar_data()
    {
        QTest::addColumn<int>("wiersze");
        QTest::addColumn<int>("kolumny");
        // 0 stands for no expected question, and then no answer is prepared.
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<bool>("wstawiona");
        // The limit applies to the product of rows and columns: 1 × 499 passes without a word, 20
        // × 25 = 500 asks. 499 columns fit only in Form5; the column field of Form46 would cut
        // them to 100.
        QTest::newRow("499 komórek") << 1 << 499 << 0 << false << true;
        QTest::newRow("500 komórek, nie") << 20 << 25 << int(platform::IDNO) << true << false;
        QTest::newRow("500 komórek, tak") << 20 << 25 << int(platform::IDYES) << true << true;
    }
    void pytanie_o_rozmiar()
    {
        QFETCH(int, wiersze);
        QFETCH(int, kolumny);
        QFETCH(int, odpowiedz);
        QFETCH(bool, pytanie);
        QFETCH(bool, wstawiona);
        platform::RejestratorKomunikatow r;
        if (odpowiedz)
            r.odpowiadaj({odpowiedz});
        w_kreatorze = [&](KreatorTabeli *k) {
            k->SpinEdit1->setValue(wiersze);
            k->SpinEdit2->setValue(kolumny);
            k->Button3->click();
        };
        nowa_tabela();
        QCOMPARE(r.teksty().size(), pytanie ? 1 : 0);
        if (pytanie) {
            QVERIFY(r.ostatni().tekst.startsWith(
                QStringLiteral("W zależności od wydajności komputera, wstawienie kodu tabeli")));
            QVERIFY(r.ostatni().tekst.endsWith(QStringLiteral("\r\nCzy chcesz kontynuować?")));
            QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
            // The window also remembers the answer given to the question.
            QCOMPARE(okno->odpowiedz_komunikatu, odpowiedz);
        }
        QCOMPARE(!e->Text().isEmpty(), wstawiona);
        // Refusing leaves the wizard open with its fields, while a finished insertion closes it.
        QCOMPARE(widoczny_po, !wstawiona);
        if (wstawiona)
            QCOMPARE(int(e->Text().count(QLatin1String("<td>"))), wiersze * kolumny);
    }

    void grupy_wierszy_data()
    {
        QTest::addColumn<bool>("naglowek");
        QTest::addColumn<bool>("stopka");
        QTest::addColumn<int>("wiersze");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QString>("pytanie");
        // Number of <tr> expected in the text; 0 means that the user cancelled and nothing was
        // inserted.
        QTest::addColumn<int>("wierszy_w_tabeli");
        // Header and footer together need three rows, so agreeing raises 2 to 3. One of them alone
        // needs two, as in the rows below. Cancelling inserts nothing.
        QTest::newRow("oba, 2 wiersze, OK") << true << true << 2 << int(platform::IDOK)
                                            << "Aby wstawić nagłówek i stopkę" << 3;
        QTest::newRow("oba, 1 wiersz, anuluj") << true << true << 1 << int(platform::IDCANCEL)
                                               << "Aby wstawić nagłówek i stopkę" << 0;
        QTest::newRow("nagłówek, OK") << true << false << 1 << int(platform::IDOK)
                                      << "Aby wstawić nagłówek, wymagane są co najmniej 2" << 2;
        QTest::newRow("stopka, OK") << false << true << 1 << int(platform::IDOK)
                                    << "Aby wstawić stopkę, wymagane są co najmniej 2" << 2;
        QTest::newRow("stopka, anuluj") << false << true << 1 << int(platform::IDCANCEL)
                                        << "Aby wstawić stopkę" << 0;
        // Three rows are enough for both groups, so no question comes; the empty string tells the
        // test to expect none.
        QTest::newRow("oba, 3 wiersze") << true << true << 3 << 0 << "" << 3;
    }
    void grupy_wierszy()
    {
        QFETCH(bool, naglowek);
        QFETCH(bool, stopka);
        QFETCH(int, wiersze);
        QFETCH(int, odpowiedz);
        QFETCH(QString, pytanie);
        QFETCH(int, wierszy_w_tabeli);
        platform::RejestratorKomunikatow r;
        if (odpowiedz)
            r.odpowiadaj({odpowiedz});
        // No row count can be -1, so the comparison below fails if the function never reached its
        // last line.
        int po_wstawieniu = -1;
        w_kreatorze = [&](KreatorTabeli *k) {
            k->SpinEdit1->setValue(wiersze);
            k->CheckBox4->setChecked(naglowek);
            k->CheckBox9->setChecked(stopka);
            k->Button3->click();
            // Read after the insertion and still inside the dialog: the added row belongs to the
            // table only and is not written back to the field.
            po_wstawieniu = k->SpinEdit1->value();
        };
        nowa_tabela();
        QCOMPARE(po_wstawieniu, wiersze); // the field keeps its value
        QCOMPARE(r.teksty().size(), pytanie.isEmpty() ? 0 : 1);
        if (!pytanie.isEmpty()) {
            QVERIFY2(r.ostatni().tekst.startsWith(pytanie), qPrintable(r.ostatni().tekst));
            QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OKCANCEL | platform::MB_ICONINFORMATION));
        }
        QCOMPARE(int(e->Text().count(QLatin1String("<tr>"))), wierszy_w_tabeli);
        QCOMPARE(widoczny_po, wierszy_w_tabeli == 0);
    }

    void kolor_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("deklaracja");
        QTest::newRow("#") << false << "#000080" << "background-color: #000080";
        QTest::newRow("rgb") << true << "rgb(0,0,128)" << "background-color: rgb(0,0,128)";
        // "#00" is an incomplete code and must be refused, whereas the empty one below it is valid
        // and means no colour.
        QTest::newRow("niepoprawny") << false << "#00" << "";
        QTest::newRow("nieokreślony") << false << "" << "";
    }
    void kolor()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, kod);
        QFETCH(QString, deklaracja);
        // Written after init() has created the window: the format has to be taken up when the
        // wizard opens.
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", rgb ? QStringLiteral("1") : QStringLiteral("0"));
        platform::RejestratorKomunikatow r;
        QWidget *fokus = nullptr;
        w_kreatorze = [&](KreatorTabeli *k) {
            // The longest codes just fit: "rgb(255,255,255)" has 16 characters and "#000080" has
            // 7.
            QCOMPARE(k->Edit9->maxLength(), rgb ? 16 : 7);
            k->Edit9->setText(kod_koloru(0x800000, rgb)); // granatowy
            QCOMPARE(k->ColorBox1->currentText(), QStringLiteral("granatowy"));
            k->Edit9->setText(kod);
            // An unreadable code leaves the colour list on its last valid choice instead of
            // resetting it.
            if (kod == QLatin1String("#00"))
                QCOMPARE(k->ColorBox1->currentText(), QStringLiteral("granatowy"));
            k->Button3->click();
            // Read here because the handler hides the dialog straight after this function returns.
            fokus = k->focusWidget();
        };
        nowa_tabela();
        if (kod == QLatin1String("#00")) {
            QCOMPARE(r.teksty(), QStringList{QStringLiteral("Niepoprawny kod koloru.")});
            QCOMPARE(r.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
            // After the error the user is put back in the field to be corrected, in a dialog that
            // is still open.
            QCOMPARE(fokus, static_cast<QWidget *>(kreatory_strony(*okno).Form5()->Edit9));
            QVERIFY(e->Text().isEmpty());
            QVERIFY(widoczny_po);
            return;
        }
        QVERIFY(r.teksty().isEmpty());
        // No colour means no style attribute at all, not an empty one; nothing else in this table
        // would call for it.
        if (deklaracja.isEmpty())
            QVERIFY(!e->Text().contains(QLatin1String("style=")));
        else
            QVERIFY2(e->Text().contains(deklaracja), qPrintable(e->Text()));
    }

    // The colour is the exception to the reset checked in pola_na_otwarcie(): it survives both the
    // cancelled wizard and the next opening.
    void kolor_zostaje()
    {
        w_kreatorze = [](KreatorTabeli *k) {
            k->Edit9->setText(QStringLiteral("#FF0000"));
            k->Button2->click();
        };
        nowa_tabela();
        QString kod;
        w_kreatorze = [&](KreatorTabeli *k) {
            kod = k->Edit9->text();
            k->Button2->click();
        };
        nowa_tabela();
        QCOMPARE(kod, QStringLiteral("#FF0000"));
    }

    void edytor_komorek_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::newRow("HTML 4") << "HTML 4";
        QTest::newRow("HTML 5") << "HTML 5";
    }
    void edytor_komorek()
    {
        QFETCH(QString, jezyk);
        ustaw_jezyk(*okno, jezyk);
        w_kreatorze = [](KreatorTabeli *k) {
            k->SpinEdit1->setValue(1);
            k->SpinEdit2->setValue(1);
            // With this box off, new cells are empty instead of holding &nbsp;, and the cell
            // editor receives the choice as nowe_komorki_z_nbsp.
            k->CheckBox1->setChecked(false);
            k->Button1->click();
        };
        int kolumn_w_edytorze = 0;
        w_edytorze = [&](TForm54 *s) {
            // The grid counts one column more than the table has, and cells are addressed from 1.
            kolumn_w_edytorze = s->ColCount() - 1;
            QVERIFY(!s->nowe_komorki_z_nbsp);
            // Each click adds a column, so the single one becomes three. Cell 2 is left untouched
            // on purpose, to show how an empty cell is written.
            s->Button3->click();
            s->Button3->click();
            s->setCells(1, 1, QStringLiteral("a<b"));
            s->setCells(3, 1, QStringLiteral("Zażółć & co"));
            s->Button1->click();
        };
        nowa_tabela();
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into further macro arguments.
        QCOMPARE(pokazane, (QStringList{jezyk == QLatin1String("HTML 5") ? QStringLiteral("Form46")
                                                                         : QStringLiteral("Form5"),
                                        QStringLiteral("Form54")}));
        QCOMPARE(kolumn_w_edytorze, 1);
        QVERIFY(!widoczny_po);
        const QString t = e->Text();
        // The size left in the cell editor counts, not the single column entered in the wizard.
        QCOMPARE(int(t.count(QLatin1String("<td>"))), 3);
        QVERIFY2(t.contains(QStringLiteral("<td>a&lt;b</td>\r\n      <td></td>\r\n      <td>Zażółć &amp; co</td>")),
                 qPrintable(t));
        QCOMPARE(e->CaretY(), 4);
        QCOMPARE(e->CaretX(), 11);
    }

    void edytor_komorek_zamkniety()
    {
        w_kreatorze = [](KreatorTabeli *k) { k->Button1->click(); };
        // Closing the cell editor with Button2 drops the whole operation: the wizard does not go
        // on to insert a table with default cells.
        w_edytorze = [](TForm54 *s) { s->Button2->click(); };
        nowa_tabela();
        QCOMPARE(pokazane, (QStringList{QStringLiteral("Form5"), QStringLiteral("Form54")}));
        QVERIFY(e->Text().isEmpty());
        QVERIFY(!kreatory_strony(*okno).Form5()->isVisible());
    }

    void html5_z_odstepem()
    {
        ustaw_jezyk(*okno, QStringLiteral("PHP z HTML 5"));
        test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych", QStringLiteral("0"));
        w_kreatorze = [](KreatorTabeli *k) {
            // The cast holds because the HTML 5 language set above opens Form46; the fields used
            // here are that dialog's own.
            auto *f = static_cast<TForm46 *>(k);
            // Turns the border off, which is why the expected table tag has only the id. That id
            // is the supplied "table1", needed by the padding's style sheet.
            f->ComboBox2->setCurrentText(QStringLiteral("nie"));
            f->CheckBox2->setChecked(true);
            f->SpinEdit3->setValue(4);
            f->CheckBox10->setChecked(true);
            f->Edit3->setText(QStringLiteral("Tytuł"));
            f->Button3->click();
        };
        nowa_tabela();
        const QString t = e->Text();
        QVERIFY2(t.startsWith(QStringLiteral("<table id=\"table1\">\r\n  <caption>Tytuł</caption>\r\n"
                                             "  <style type=\"text/css\">\r\n    <!--\r\n"
                                             "      table#table1 td\r\n      {\r\n")),
                 qPrintable(t));
        // caption 1 + style sheet 8 + 3 + numbering 1
        QCOMPARE(e->CaretY(), 1 + 1 + 8 + 3 + 1);
        // Checks the column by content: everything left of the caret on its line must be the
        // indent and the opening tag.
        QCOMPARE(e->LineText(e->CaretY()).left(e->CaretX() - 1), QStringLiteral("      <td>"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated code has to be included
// after it, as the next line does; without that the test would not link.
MARLUNE_TEST_MAIN(TestTabela)
#include "test_tabela.moc"
