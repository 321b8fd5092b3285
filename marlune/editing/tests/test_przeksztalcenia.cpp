// The selection transforms: each rewrite as a function of the text, and the
// command around it on a real editor (one undo step, the view kept, the
// read-only refusal, nothing selected).
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "editing/Przeksztalcenia.h"
#include "documents/Straznicy.h"

#include <QScrollBar>

using namespace marlune;

namespace {
using Funkcja = QString (*)(const QString &);
// Pairs a command's name with the function it should apply, so the three tests that loop over the
// table run the same set of commands. A new command needs an entry here to be covered by them; the
// exact rewriting is checked by the rows of przepisanie_data().
const struct {
    const char *polecenie;
    Funkcja funkcja;
} polecenia[] = {
    {"MenuItem217Click", litery_na_wielkie},        {"MenuItem218Click", litery_na_male},
    {"MenuItem458Click", pierwsze_litery_na_wielkie}, {"MenuItem299Click", ukosniki_na_prawe},
    {"MenuItem491Click", spacje_na_procent20},      {"MenuItem301Click", nawiasy_ostre_na_encje},
    {"MenuItem302Click", podwojne_myslniki_na_ndash}, {"MenuItem357Click", cudzyslowy_na_encje},
    {"MenuItem358Click", ampersandy_na_encje},      {"MenuItem128Click", usun_polskie_znaki},
};
} // namespace

// Qt Test calls init() and cleanup() around each data row as well as around plain tests, so every
// row of przepisanie() gets its own otworz() and zamknij(). The tests reach the window and the
// recorded messages through s_.
class TestPrzeksztalcenia : public QObject {
    Q_OBJECT
    test::Stanowisko s_;

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init() { s_.otworz(); }
    void cleanup() { s_.zamknij(); }

    void przepisanie_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // Builds a row whose tag is the command and its input. CR, LF and tab are spelled out as
        // backslash sequences to keep the tag on one line.
        auto w = [](const char *p, const char *a, const char *b) {
            const QString nazwa = QString::fromUtf8(a).replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
            QTest::addRow("%s: %s", p, qPrintable(nazwa)) << QString::fromLatin1(p) << QString::fromUtf8(a) << QString::fromUtf8(b);
        };
        w("MenuItem301Click", "a < b > c", "a &lt; b &gt; c");
        w("MenuItem301Click", "<b>", "&lt;b&gt;");
        // The command looks at angle brackets alone, so the ampersand of an entity already in the
        // text is not escaped a second time.
        w("MenuItem301Click", "&lt; już", "&lt; już");
        // An ampersand that already opens the finished entity stays. The semicolon and the lower
        // case both matter: &ampx here and &AMP; two rows down still have their ampersand escaped.
        w("MenuItem358Click", "Tom & Jerry &amp; friends &ampx", "Tom &amp; Jerry &amp; friends &amp;ampx");
        w("MenuItem358Click", "R&D", "R&amp;D");
        w("MenuItem358Click", "&AMP;", "&amp;AMP;");
        w("MenuItem358Click", "&amp", "&amp;amp");
        w("MenuItem358Click", "&", "&amp;");
        // Pairs are taken from the left: of three hyphens the first two become the dash and the
        // third stays, and four make two dashes.
        w("MenuItem302Click", "1--2---3", "1&ndash;2&ndash;-3");
        w("MenuItem302Click", "----", "&ndash;&ndash;");
        w("MenuItem302Click", "-", "-");
        w("MenuItem299Click", "C:\\dir\\plik.html", "C:/dir/plik.html");
        w("MenuItem491Click", "moja strona.html", "moja%20strona.html");
        // Tabs and line breaks are left alone; the space between c and d is what turns into %20.
        w("MenuItem491Click", "a\tb\r\nc d", "a\tb\r\nc%20d");
        w("MenuItem357Click", "say \"hi\" 'x'", "say &quot;hi&quot; 'x'");
        w("MenuItem128Click", "zażółć gęślą jaźń", "zazolc gesla jazn");
        w("MenuItem128Click", "ŻÓŁW", "ZOLW");
        w("MenuItem128Click", "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż", "ACELNOSZZ acelnoszz");
        // Letters outside the Polish set stay, so do characters no single-byte
        // code page holds.
        w("MenuItem128Click", "é ü ř 😀 中", "é ü ř 😀 中");
        // A word starts after a space or an opening bracket, and its remaining letters are
        // lowered, so MA gives Ma. The rows below fix other borders: an apostrophe, a tab or a
        // line break starts a word, a hyphen or a dot does not.
        w("MenuItem458Click", "ala MA (kota) i [psa]", "Ala Ma (Kota) I [Psa]");
        w("MenuItem458Click", "jean-luc", "Jean-luc");
        w("MenuItem458Click", "o'neil", "O'Neil");
        w("MenuItem458Click", "ŁÓDŹ", "Łódź");
        w("MenuItem458Click", "raz\r\ndwa\ttrzy.cztery", "Raz\r\nDwa\tTrzy.cztery");
        w("MenuItem458Click", "a<b \"c\" \u201dd \u2022e \u00a8f \u00a9g 1a", "A<B \"C\" \u201dD \u2022E \u00a8F \u00a9G 1a");
        w("MenuItem458Click", "żółta ćma", "Żółta Ćma");
        w("MenuItem458Click", "😀ab cd", "😀ab Cd");
        w("MenuItem217Click", "żółty", "ŻÓŁTY");
        w("MenuItem217Click", "zażółć gęślą jaźń 1&2", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ 1&2");
        w("MenuItem218Click", "ŻÓŁTY", "żółty");
        w("MenuItem218Click", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń");
    }
    void przepisanie()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        // The lines around the input show that nothing outside the selection changes. The first is
        // five letters plus CR LF, so the input starts at offset 7.
        const QString tekst = QStringLiteral("przed\r\n") + przed + QStringLiteral("\r\npo");
        e->setTextAll(tekst);
        // Offsets count UTF-16 units, as QString::size() does, so an emoji takes two positions.
        e->setSelection(7, 7 + int(przed.size()));
        QCOMPARE(e->SelText(), przed);
        test::uruchom(o, polecenie.toLatin1().constData());
        QCOMPARE(e->Text(), QStringLiteral("przed\r\n") + po + QStringLiteral("\r\npo"));
        // Nothing stays selected; the caret stands behind the new text.
        QVERIFY(!e->SelAvail());
        // For R&D the new text is seven characters long, which puts the caret at 14.
        QCOMPARE(e->CaretPos(), 7 + int(po.size()));
        // One undo brings the text back.
        e->undo();
        QCOMPARE(e->Text(), tekst);
        QVERIFY(s_.komunikaty->teksty().isEmpty());
    }

    void funkcje_zgodne_z_poleceniami()
    {
        // Every command rewrites with its function, applied to the whole text.
        const QString probka = QStringLiteral("Ala & <kot> -- \"x\" C:\\ą ż");
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        for (const auto &p : polecenia) {
            e->setTextAll(probka);
            e->selectAll();
            test::uruchom(o, p.polecenie);
            // The expected text comes from the function itself, so this proves the pairing and not
            // the rewriting.
            QCOMPARE(e->Text(), p.funkcja(probka));
        }
    }

    void bez_zaznaczenia_nic_sie_nie_zmienia()
    {
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        e->setTextAll(QStringLiteral("a < b & c"));
        e->setCaretPos(3);
        for (const auto &p : polecenia) {
            test::uruchom(o, p.polecenie);
            QCOMPARE(e->Text(), QStringLiteral("a < b & c"));
            // The text is set once before the loop, so an undo step left by a command shows up
            // here instead of being wiped by a reset.
            QVERIFY(!e->isUndoAvailable());
        }
        QVERIFY(s_.komunikaty->teksty().isEmpty());
    }

    void tylko_do_odczytu_odmawia()
    {
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        e->setTextAll(QStringLiteral("a < b"));
        e->selectAll();
        o.tylko_do_odczytu_kart.at(0) = true;
        // The idle handler is called by hand to carry the tab's flag over to the editor; the check
        // below confirms that it arrived before the commands run.
        o.edycja->ApplicationProperties1Idle();
        QVERIFY(e->ReadOnly());
        for (const auto &p : polecenia) {
            // Clearing first makes the comparison below mean exactly one message for each command.
            s_.komunikaty->wyczysc();
            test::uruchom(o, p.polecenie);
            QCOMPARE(s_.komunikaty->teksty(),
                     QStringList{QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
            QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
            QCOMPARE(e->Text(), QStringLiteral("a < b"));
            QCOMPARE(e->SelText(), QStringLiteral("a < b"));
        }
    }

    void widok_zostaje_a_cofniecie_jest_jednym_krokiem()
    {
        TForm1 &o = *s_.okno;
        o.resize(600, 400);
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        TSynEdit *e = o.aktywny_edytor();
        QStringList linie;
        for (int i = 0; i < 2000; ++i)
            linie << QStringLiteral("linia %1 z tekstem <b> i & znakiem").arg(i);
        e->setTextAll(linie.join(QStringLiteral("\r\n")));
        // A selection far down, spanning lines, with the view elsewhere.
        e->setCaretXY(1, 1500);
        // setCaretXY() takes the column first and then the line. Going through the caret turns two
        // line starts, ten lines apart, into text offsets.
        const int od = e->CaretPos();
        e->setCaretXY(1, 1510);
        e->setSelection(od, e->CaretPos());
        // Scrolling comes after the selection, so that moving the caret cannot shift the view
        // again before the command runs.
        e->verticalScrollBar()->setValue(1450);
        QCoreApplication::processEvents();
        // A scroll bar clamps values to its range, so the comparison uses the value it really
        // took.
        const int widok = e->verticalScrollBar()->value();
        test::uruchom(o, "MenuItem301Click");
        // Pending events are handled first, so a scroll that happens late is caught as well.
        QCoreApplication::processEvents();
        QCOMPARE(e->verticalScrollBar()->value(), widok);
        QCOMPARE(o.pozycja_przewijania_pionowo, widok);
        QVERIFY(!e->Text().contains(QStringLiteral("linia 1505 z tekstem <b>")));
        QVERIFY(e->Text().contains(QStringLiteral("linia 1505 z tekstem &lt;b&gt;")));
        e->undo();
        QCOMPARE(e->Text(), linie.join(QStringLiteral("\r\n")));
        // Each of the ten lines had two brackets replaced; those twenty changes must share a
        // single undo step.
        QVERIFY(!e->isUndoAvailable());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included behind it.
MARLUNE_TEST_MAIN(TestPrzeksztalcenia)
#include "test_przeksztalcenia.moc"
