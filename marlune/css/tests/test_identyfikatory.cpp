// Ids and classes of a chosen open (X)HTML document: what the scan takes
// from a page, the list of candidate documents kept in step with the tabs,
// and the messages of the rebuild.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Widzety.h"

#include "css/Identyfikatory.h"
#include "documents/Dokumenty.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <komunikat.h>

using css::NazwyDokumentu;

namespace {

using test::elementy;

// Index 0 is included, so the empty first item appears in the result and has to be expected by the
// tests.
QStringList elementy_listy(const QComboBox *c)
{
    QStringList w;
    for (int i = 0; i < c->count(); ++i)
        w << c->itemText(i);
    return w;
}

} // namespace

class TestIdentyfikatory : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Borrowed from the fixture's window: set in init and valid until cleanup closes that window.
    TForm1 *o = nullptr;
    // The code-page question of a file without a declaration: left unanswered (UTF-8).
    test::SkryptDialogow dialogi;

    // Writes the bytes exactly as given and replaces an older file of the same name. The file is
    // closed on return, so the path can be opened at once. Failure aborts the run, as no test
    // means anything without its page.
    QString plik(const QString &nazwa, const QByteArray &tresc)
    {
        const QString sciezka = s.katalog.filePath(nazwa);
        QFile f(sciezka);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write a fixture");
        f.write(tresc);
        return sciezka;
    }
    void otworz(const QString &sciezka) { otworz_plik_w_karcie(*o, sciezka); }
    void wybierz(const QString &sciezka)
    {
        // Item 0 is the empty choice and -1 means not found, so a real document has an index above
        // 0. QVERIFY2 leaves only this helper on failure, not the test that called it.
        const int i = o->ComboBox3->findText(sciezka);
        QVERIFY2(i > 0, qPrintable(sciezka));
        o->ComboBox3->setCurrentIndex(i);
        // The handler is called by hand, so the helper does not depend on which signal the window
        // connects to it.
        css::ComboBox3Change(*o);
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    // Runs before each test and each data row, so no row sees the tabs, choices or messages of
    // another.
    void init()
    {
        s.otworz();
        o = s.okno.get();
    }
    void cleanup() { s.zamknij(); }

    void skanowanie_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("klasy");
        QTest::addColumn<int>("blad_ids");
        QTest::addColumn<int>("blad_klas");
        QTest::addColumn<QString>("powtorzony");
        // The columns are declared as int, and QTest demands the exact type in each row, hence
        // this constant and the int(...) casts below.
        const int B = NazwyDokumentu::Brak;
        // The expected lists are sorted, not in page order: "menu" is written first but "intro" is
        // listed first. One class attribute gives two names, and unquoted values count as well.
        QTest::newRow("przykład")
            << QByteArray("<div id=\"menu\" class=\"lewy gora\">\r\n<p class=wstep id=intro>x</p>")
            << QStringList{"intro", "menu"} << QStringList{"gora", "lewy", "wstep"} << B << B << "";
        // Text that looks like attributes inside a quoted address gives no names.
        QTest::newRow("zapytanie w adresie") << QByteArray("<a href=\"x.php?id=5&class=b\">a</a>")
                                             << QStringList{} << QStringList{} << B << B << "";
        // An attribute name has to match whole: data-id, grid and xclass only contain or end in
        // the wanted words.
        QTest::newRow("data-id i grid") << QByteArray("<div data-id=\"7\" grid=\"g\" xclass=\"q\">")
                                        << QStringList{} << QStringList{} << B << B << "";
        // Attribute names match in any letter case, while the values keep theirs.
        QTest::newRow("wielkie litery") << QByteArray("<P ID=\"Top\" Class=\"A\">") << QStringList{"Top"}
                                        << QStringList{"A"} << B << B << "";
        // Both ids repeat, first "a" and then "b". The last repetition is the one named, and each
        // id is listed once.
        QTest::newRow("powtórzony")
            << QByteArray("<p id=\"a\">\n<p id=\"b\"><p id=\"a\"><i id=\"b\">") << QStringList{"a", "b"}
            << QStringList{} << int(NazwyDokumentu::PowtorzonyId) << B << "b";
        // The same id in any letter case is a duplicate, named as written the second time.
        QTest::newRow("inna wielkość liter to ten sam id")
            << QByteArray("<p id=\"a\"><p id=\"A\">") << QStringList{"a"} << QStringList{}
            << int(NazwyDokumentu::PowtorzonyId) << B << "A";
        // "ŻÓŁW" and "żółw" both repeat "Żółw", so the comparison folds Polish letters too. The
        // list keeps the first spelling and the error names the last.
        QTest::newRow("ten sam id, polskie litery")
            << QByteArray("<p id=\"Żółw\"><p id=\"ŻÓŁW\"><i id=\"żółw\">") << QStringList{"Żółw"}
            << QStringList{} << int(NazwyDokumentu::PowtorzonyId) << B << "żółw";
        QTest::newRow("mieszana wielkość, ostatni powtórzony")
            << QByteArray("<p ID=\"Menu\"><p id=x><p id=\"MENU\"><b id=X>") << QStringList{"Menu", "x"}
            << QStringList{} << int(NazwyDokumentu::PowtorzonyId) << B << "X";
        // "Ab" and "aB1" differ in length and "Ąb" in its first letter, so folding the case makes
        // none of them equal.
        QTest::newRow("różne ids z wielkimi literami")
            << QByteArray("<p id=\"Ab\"><p id=\"aB1\"><p id=\"Ąb\">") << QStringList{"Ab", "aB1", "Ąb"}
            << QStringList{} << B << B << "";
        // An empty value is reported as an id without a name and adds nothing to the list; the
        // next row expects the same of an attribute with no value.
        QTest::newRow("pusty id") << QByteArray("<p id=\"\">") << QStringList{} << QStringList{}
                                  << int(NazwyDokumentu::IdBezNazwy) << B << "";
        QTest::newRow("id bez wartości") << QByteArray("<input id>") << QStringList{} << QStringList{}
                                         << int(NazwyDokumentu::IdBezNazwy) << B << "";
        // A class value of blanks alone holds no name. The two errors are kept apart, so the id of
        // the same tag is still listed.
        QTest::newRow("pusta klasa") << QByteArray("<p id=\"x\" class=\"  \">") << QStringList{"x"}
                                     << QStringList{} << B << int(NazwyDokumentu::KlasaBezNazwy) << "";
        QTest::newRow("komentarz") << QByteArray("<!-- <p id=\"x\"> --><b id=y>") << QStringList{"y"}
                                   << QStringList{} << B << B << "";
        // Markup inside script and style is skipped. The closing tag counts in another letter case
        // and with extra text before its bracket, otherwise the class "c" after it would be lost.
        QTest::newRow("skrypt i styl")
            << QByteArray("<script>var s='<p id=\"x\">';</script><STYLE>p{}</style x><i class=c>")
            << QStringList{} << QStringList{"c"} << B << B << "";
        // A PHP block outside a tag is skipped whole. Inside a quoted value it is kept as text,
        // and its closing "?>" does not end the tag.
        QTest::newRow("PHP") << QByteArray("<?php echo '<p id=\"x\">'; ?><p id=\"<?= $a ?>\">")
                             << QStringList{"<?= $a ?>"} << QStringList{} << B << B << "";
        // Blanks around the equals sign are allowed, and "c", written twice in the attribute, is
        // listed once.
        QTest::newRow("apostrofy i odstępy")
            << QByteArray("<p id = 'q' class='c  d c'>") << QStringList{"q"} << QStringList{"c", "d"}
            << B << B << "";
        // An unclosed quote takes everything up to the end of the text, so the second tag becomes
        // part of the id and gives no "z".
        QTest::newRow("niezamknięty cudzysłów") << QByteArray("<p class=\"k\" id=\"abc\n<i id=z>")
                                                << QStringList{"abc\n<i id=z>"} << QStringList{"k"}
                                                << B << B << "";
        // A new opening bracket starts a new tag even though the one before was never closed, so
        // both ids are found.
        QTest::newRow("znacznik bez końca") << QByteArray("<p id=a <i id=b>") << QStringList{"a", "b"}
                                            << QStringList{} << B << B << "";
        // Classes that differ only in letter case stay separate names and raise no error, unlike
        // ids.
        QTest::newRow("polskie litery") << QByteArray("<p id=\"żółw\" class=\"Ćma ćma\">")
                                        << QStringList{"żółw"} << QStringList{"Ćma", "ćma"} << B << B
                                        << "";
        // Case is ignored first, so "a" and "ala" precede "B". "Ąb" comes after "B", which is not
        // the Polish alphabetical order. Names equal but for case go capital first, as "Żaba" and
        // "żaba" show.
        QTest::newRow("kolejność bez wielkości liter")
            << QByteArray("<p id=B><p id=a><p id=\"Ąb\"><p id=\"ala\"><p class=\"żaba b2 Żaba B1 Ab\">")
            << QStringList{"a", "ala", "B", "Ąb"} << QStringList{"Ab", "B1", "b2", "Żaba", "żaba"} << B << B
            << "";
        QTest::newRow("pusty") << QByteArray() << QStringList{} << QStringList{} << B << B << "";
        // A lone bracket at the very end has nothing after it to read and must give an empty
        // result.
        QTest::newRow("sam <") << QByteArray("<") << QStringList{} << QStringList{} << B << B << "";
    }
    void skanowanie()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, klasy);
        QFETCH(int, blad_ids);
        QFETCH(int, blad_klas);
        QFETCH(QString, powtorzony);
        const NazwyDokumentu n = css::zbierz_nazwy(tekst);
        QCOMPARE(n.identyfikatory, ids);
        QCOMPARE(n.klasy, klasy);
        QCOMPARE(int(n.blad_identyfikatorow), blad_ids);
        QCOMPARE(int(n.blad_klas), blad_klas);
        QCOMPARE(n.powtorzony, powtorzony);
    }

    // Bytes that are no text end values, never the scan.
    void tekst_binarny()
    {
        QByteArray b;
        // The factor is odd, so each run of 256 steps yields every byte value once, starting 0,
        // 239, 222. Zeros, quotes and brackets all occur, and the tag added at the end must still
        // be found.
        for (int i = 0; i < 20000; ++i)
            b.append(char((i * 7919) % 256));
        b += "<p id=\"ok\">";
        const NazwyDokumentu n = css::zbierz_nazwy(b);
        QVERIFY(n.identyfikatory.contains(QStringLiteral("ok")));
    }

    // Follows one chosen document from opening to closing. The order of steps matters: the message
    // check after closing needs a log that is still empty.
    void lista_dokumentow()
    {
        const QString a = plik(QStringLiteral("a.html"), "<p id=\"a1\" class=\"k1\">");
        const QString c = plik(QStringLiteral("s.css"), "p {}");
        const QString b = plik(QStringLiteral("b.XHTML"), "<p id=\"b1\"/>");
        o->aktywny_edytor()->setTextAll(QStringLiteral("<p id=\"bez\">"));
        otworz(a);
        otworz(c);
        otworz(b);
        // The untitled tab and the style sheet are left out, and the extension counts in any
        // letter case. Opening documents does not choose one.
        QCOMPARE(elementy_listy(o->ComboBox3), (QStringList{QString(), a, b}));
        QCOMPARE(o->ComboBox3->currentText(), QString());
        // The choice fills the lists; switching tabs keeps them current.
        wybierz(a);
        QCOMPARE(elementy(o->ListBox3), QStringList{QStringLiteral("a1")});
        QCOMPARE(elementy(o->ListBox4), QStringList{QStringLiteral("k1")});
        QVERIFY(o->ComboBox3->toolTip().contains(a.toHtmlEscaped()));
        o->PageControl1->setCurrentIndex(o->PageControl1->count() - 1);
        QCOMPARE(elementy(o->ListBox3), QStringList{QStringLiteral("a1")});
        QVERIFY(s.komunikaty->teksty().isEmpty());
        // The chosen document closed: gone from the list, nothing chosen.
        const int karta = o->ComboBox3->currentIndex();
        // The empty choice is item 0, so the first document opened is item 1.
        QCOMPARE(karta, 1);
        // The closing call acts on the active tab, so the chosen document's tab is looked up by
        // its path and brought to the front first.
        for (int i = 0; i < o->PageControl1->count(); ++i)
            if (o->sciezki_kart.at(std::size_t(i)) == a)
                o->PageControl1->setCurrentIndex(i);
        zamknij_aktywna_karte(*o);
        QCOMPARE(elementy_listy(o->ComboBox3), (QStringList{QString(), b}));
        QCOMPARE(o->ComboBox3->currentText(), QString());
        QVERIFY(o->ListBox3->count() == 0 && o->ListBox4->count() == 0);
        // Losing the chosen document is silent; only the button press that follows complains about
        // the empty choice.
        QVERIFY(s.komunikaty->teksty().isEmpty());
        o->BitBtn2->click();
        QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Nie wybrano pliku (X)HTML z listy.")});
        // The mask keeps the icon bits of the flags and drops the button bits.
        QCOMPARE(s.komunikaty->ostatni().flagi & 0xF0, unsigned(platform::MB_ICONERROR));
    }

    void bledy_dokumentu_data()
    {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QStringList>("ids");
        // The id is itself markup, and the message must quote it character for character.
        QTest::newRow("powtórzony") << QByteArray("<p id=\"<img src=x>\"><i id=\"<img src=x>\">")
                                    << "W dokumencie znaleziono co najmniej dwa identyfikatory o nazwie "
                                       "'<img src=x>'."
                                    << QStringList{};
        // The message names the spelling met second, "menu", not the first one.
        QTest::newRow("powtórzony w innej wielkości liter")
            << QByteArray("<div id=\"Menu\">\r\n<p class=\"k\" id=\"menu\">")
            << "W dokumencie znaleziono co najmniej dwa identyfikatory o nazwie 'menu'." << QStringList{};
        QTest::newRow("bez nazwy") << QByteArray("<p id=\"\">")
                                   << "W dokumencie znaleziono co najmniej jeden identyfikator bez nazwy."
                                   << QStringList{};
        // The ids were read without error, so "x" stays listed although the classes failed.
        QTest::newRow("klasa bez nazwy")
            << QByteArray("<p id=\"x\" class=\"\">")
            << "W dokumencie znaleziono co najmniej jeden atrybut \"class\" bez nazwy klasy."
            << QStringList{"x"};
    }
    // Reported also in the silent mode; the choice goes back to the empty item.
    void bledy_dokumentu()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(QString, komunikat);
        QFETCH(QStringList, ids);
        // The file on disk is a harmless page, so choosing it raises no message. The faulty text
        // is then put only into the editor, which shows that the rebuild reads the open text and
        // not the file.
        const QString a = plik(QStringLiteral("blad.html"), "<p>");
        otworz(a);
        wybierz(a);
        o->aktywny_edytor()->setTextAll(QString::fromUtf8(tresc));
        css::BitBtn2Click(*o, o);
        QCOMPARE(s.komunikaty->teksty(), QStringList{komunikat});
        QCOMPARE(o->ComboBox3->currentText(), QString());
        QCOMPARE(elementy(o->ListBox3), ids);
        QCOMPARE(o->ListBox4->count(), 0);
    }

    void wybrany_nie_otwarty_data()
    {
        QTest::addColumn<bool>("istnieje");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("na dysku") << true
                                  << "Wybrany plik (X)HTML nie jest otwarty w edytorze na żadnej z kart.";
        QTest::newRow("brak pliku") << false << "Nie odnaleziono wybranego pliku (X)HTML.";
    }
    // One path exists on disk and the other does not, which decides between the two messages.
    void wybrany_nie_otwarty()
    {
        QFETCH(bool, istnieje);
        QFETCH(QString, komunikat);
        const QString sciezka = istnieje ? plik(QStringLiteral("zamkniety.html"), "<p>")
                                         : s.katalog.filePath(QStringLiteral("brak.html"));
        // The path is added by hand because the list itself offers only open documents.
        o->ComboBox3->addItem(sciezka);
        o->ComboBox3->setCurrentIndex(o->ComboBox3->count() - 1);
        // Passing the window as the second argument makes the call silent. The click afterwards
        // reports the same path, so the silent call must have left the choice in place.
        css::BitBtn2Click(*o, o);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        o->BitBtn2->click();
        QCOMPARE(s.komunikaty->teksty(), QStringList{komunikat});
    }

    // An untitled tab is never offered, even when it holds HTML.
    void karta_bez_nazwy()
    {
        o->aktywny_edytor()->setTextAll(QStringLiteral("<p id=\"x\">"));
        // The refresh is called directly, since changing the text of a tab does not have to
        // rebuild the list.
        css::odswiez_liste_plikow_xhtml_dla_css(*o);
        QCOMPARE(elementy_listy(o->ComboBox3), QStringList{QString()});
        // With nothing chosen the silent call says nothing, whereas a click on the button in the
        // same state gives an error, as lista_dokumentow checks.
        css::BitBtn2Click(*o, o);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }
};

MARLUNE_TEST_MAIN(TestIdentyfikatory)
#include "test_identyfikatory.moc"
