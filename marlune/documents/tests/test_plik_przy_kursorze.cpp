// "Otwórz plik przy kursorze" in a real editor over real files: the word
// around the caret, joining relative names, cleaning the path, and what
// the command opens or refuses (other schemes, FIFOs, folders, the root).
#include "ProgramTestow.h"

#include "WspolneDodatki.h"

#include "documents/PlikPrzyKursorze.h"

#include <sys/stat.h>

using marlune::polacz_sciezke_wzgledna;
using marlune::oczysc_sciezke;
using marlune::slowo_w_linii;

// String tests check slowo_w_linii, polacz_sciezke_wzgledna and oczysc_sciezke by themselves. The
// command tests go through the window: dokument() opens sub/doc.html and gives it one line,
// MenuItem968 is triggered, and the current file, the tab count and the collected messages tell
// what happened. initTestCase() builds the tree once for the whole class, while init() gives each
// test function, and each data row, a new window.
class TestPlikPrzyKursorze : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    QString korzen() const { return katalog_.filePath(QStringLiteral("drzewo")); }
    // Joins by text alone, so a slash at the end of the argument stays; dokument_bez_nazwy()
    // relies on this to tell "sub" from "sub/".
    QString w_drzewie(const QString &wzgledna) const { return korzen() + QLatin1Char('/') + wzgledna; }

    // The document drzewo/sub/doc.html holding one line; "|" marks the caret.
    void dokument(QString linia)
    {
        linia.replace(QStringLiteral("%KORZEN%"), korzen());
        const qsizetype kursor = linia.indexOf(QLatin1Char('|'));
        linia.remove(kursor, 1);
        // The document needs a real path, because relative names are joined to its folder, here
        // sub/. Its text is then replaced in the editor alone and the file on disk keeps its
        // content.
        QCOMPARE(otworz_plik_w_karcie(*okno_, w_drzewie(QStringLiteral("sub/doc.html"))),
                 marlune::WynikOtwarcia::Otwarty);
        TSynEdit *e = okno_->aktywny_edytor();
        e->setTextAll(linia);
        // The caret position counts characters from 0, so the index of the removed mark can be
        // used as it is.
        e->setCaretPos(int(kursor));
    }

    // Drops the root and the slash after it, so results compare with short names such as
    // "sub/doc.html". A name outside the tree comes back whole.
    QString biezacy() const
    {
        const QString &p = okno_->biezacy_plik;
        return p.startsWith(korzen()) ? p.mid(korzen().size() + 1) : p;
    }

private slots:
    void initTestCase()
    {
        przygotuj();
        // sub/a(1).html exists on purpose: when the command refuses "a(1).html", the reason is
        // that brackets end the word and not that the file is absent.
        for (const char *p : {"sub/doc.html", "sub/strona.html", "sub/inny.html", "obrazy/styl.css",
                              "sub/katalog/moja strona.html", "x.css", "sub/a(1).html"})
            QVERIFY(QDir().mkpath(QFileInfo(w_drzewie(QString::fromUtf8(p))).path())
                    && test::zapisz(w_drzewie(QString::fromUtf8(p)), "<p>plik</p>\r\n"));
        // The folder and the FIFO below carry names ending in .html, so they get past the test of
        // the extension and are refused for what they are, with the message that names the path.
        QVERIFY(QDir().mkpath(w_drzewie(QStringLiteral("sub/folder.html"))));
        QVERIFY(::mkfifo(QFile::encodeName(w_drzewie(QStringLiteral("sub/kolejka.html"))).constData(), 0600) == 0);
    }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void slowo_data()
    {
        QTest::addColumn<QString>("linia");   // "|" marks the caret
        QTest::addColumn<QString>("slowo");
        QTest::newRow("w cudzysłowie przed #") << "<a href=\"str|ona.html#góra\">" << "strona.html";
        QTest::newRow("bez cudzysłowu przed >") << "<img src=obr|az.png>" << "obraz.png";
        // ">" ends a word but "<" does not, so the result keeps the leading "<".
        QTest::newRow("< należy do słowa") << "x <inc|.php y" << "<inc.php";
        // With the caret right behind a word, the character at the caret is a delimiter and the
        // word to its left still counts. When delimiters stand on both sides, as in the a""b row,
        // the result is empty.
        QTest::newRow("tuż za słowem") << "plik.css| x" << "plik.css";
        QTest::newRow("na ograniczniku za słowem") << "[plik.css|]" << "plik.css";
        QTest::newRow("na początku linii") << "|plik.js;" << "plik.js";
        QTest::newRow("na końcu linii") << "url=a/b.css|" << "a/b.css";
        QTest::newRow("między ogranicznikami") << "a\"|\"b" << "";
        QTest::newRow("pusta linia") << "|" << "";
        QTest::newRow("tabulator nie ogranicza") << "\tx\t|y" << "\tx\ty";
        QTest::newRow("wszystkie ograniczniki") << " \"#'(),;=>[]`{}|a" << "a";
        QTest::newRow("dwukropek i ukośniki") << "`C:\\a/|b?c&d`" << "C:\\a/b?c&d";
    }
    void slowo()
    {
        QFETCH(QString, linia);
        QFETCH(QString, slowo);
        // slowo_w_linii counts columns from 1. In "plik.css| x" the mark has index 8, so the
        // column is 9, the place of the space after the word.
        const int kolumna = int(linia.indexOf(QLatin1Char('|'))) + 1;
        linia.remove(kolumna - 1, 1);
        QCOMPARE(slowo_w_linii(linia, kolumna), slowo);
    }

    // "a.html" has six characters, so column 7, right behind the last one, is still a place for
    // the caret and 8 is the first column refused.
    void slowo_poza_linia_data()
    {
        QTest::addColumn<int>("kolumna");
        QTest::newRow("zero") << 0;
        QTest::newRow("dwie za końcem") << 8;
        QTest::newRow("ujemna") << -3;
    }
    void slowo_poza_linia()
    {
        QFETCH(int, kolumna);
        QCOMPARE(slowo_w_linii(QStringLiteral("a.html"), kolumna), QString());
    }

    void slowo_w_edytorze()
    {
        okno_->aktywny_edytor()->setTextAll(QStringLiteral("pierwsza\r\n<a href='druga.html'>"));
        QCOMPARE(slowo_w_pozycji(*okno_, 2, 12), QStringLiteral("druga.html"));
        QCOMPARE(slowo_w_pozycji(*okno_, 3, 1), QString());
        QCOMPARE(slowo_w_pozycji(*okno_, 0, 1), QString());
    }

    void polaczenie_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("wzgledna");
        QTest::addColumn<QString>("wynik");
        // ".." takes away the last folder: /a/b/c/ becomes /a/b/, then d/x.html is added.
        QTest::newRow("w górę o jeden") << "/a/b/c/" << "../d/x.html" << "/a/b/d/x.html";
        QTest::newRow("folder bez ukośnika, kropki") << "/a/b/c" << "./.././d/x.html" << "/a/b/d/x.html";
        QTest::newRow("nie ponad korzeń") << "/a/" << "../../../x.html" << "/x.html";
        QTest::newRow("pusty segment") << "/a/b/" << "..//x.html" << "/a/x.html";
        QTest::newRow("ścieżka bezwzględna") << "/a/b/" << "/abs/x.html" << "/abs/x.html";
        // The part after the last slash is a name and is not interpreted. The first ".." removes
        // b, the second stays as text, giving "/a/..".
        QTest::newRow("nazwa .. zostaje") << "/a/b/" << "../.." << "/a/..";
        // With no folder to start from, a relative name cannot be resolved and the result is
        // empty.
        QTest::newRow("pusty folder") << "" << "x.html" << "";
    }
    void polaczenie()
    {
        QFETCH(QString, folder);
        QFETCH(QString, wzgledna);
        QFETCH(QString, wynik);
        QCOMPARE(polacz_sciezke_wzgledna(folder, wzgledna), wynik);
    }

    void czyszczenie_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("ponad korzeń") << "/../x.html" << "/x.html";
        // The first ".." removes a, the other two find nothing more to remove and are dropped,
        // which leaves /etc/x.html.
        QTest::newRow("wiele razy ponad korzeń") << "/a/../../../etc/x.html" << "/etc/x.html";
        QTest::newRow("kropki i podwójne ukośniki") << "/a/./b//c.html" << "/a/b/c.html";
        // Here the last segment is interpreted too, unlike in polacz_sciezke_wzgledna, which would
        // keep it as a name.
        QTest::newRow("sam korzeń") << "/.." << "/";
        // A segment counts as ".." only when it is exactly that, so "..x" is an ordinary folder.
        QTest::newRow("nazwa zaczyna się od kropek") << "/..x/y.html" << "/..x/y.html";
    }
    void czyszczenie()
    {
        QFETCH(QString, sciezka);
        QFETCH(QString, wynik);
        QCOMPARE(oczysc_sciezke(sciezka), wynik);
    }

    void polecenie_data()
    {
        QTest::addColumn<QString>("linia");
        QTest::addColumn<QString>("otwarty");   // relative to drzewo/, "" when nothing opens
        QTest::addColumn<QString>("komunikat"); // "%KORZEN%" stands for drzewo/
        // This message names no path. It is expected for an unsupported extension, for another
        // scheme, and when there is no folder to join to.
        const QString nieobslugiwany =
            QStringLiteral("Nie można otworzyć pliku lub ten typ pliku nie jest obsługiwany przez edytor.");
        QTest::newRow("link z fragmentem") << "<a href=\"stro|na.html#x\">" << "sub/strona.html" << "";
        QTest::newRow("folder obok") << "<link href=../obrazy/st|yl.css>" << "obrazy/styl.css" << "";
        QTest::newRow("ukośniki wsteczne") << "'..\\obrazy\\styl.c|ss'" << "obrazy/styl.css" << "";
        QTest::newRow("file://") << "\"file://%KORZEN%/x.c|ss\"" << "x.css" << "";
        QTest::newRow("FILE://") << "\"FILE://%KORZEN%/x.c|ss\"" << "x.css" << "";
        // The space must be written as %20, since a real one would end the word; decoding
        // therefore comes after the word is cut out.
        QTest::newRow("%20 i ukośnik") << "src=katalog/moja%20str|ona.html>" << "sub/katalog/moja strona.html" << "";
        QTest::newRow("kropka w ścieżce") << "'./../sub/./inny|.html'" << "sub/inny.html" << "";
        // The word is ".html", what remains after ")", and joined to the folder of the document it
        // names a file that does not exist.
        QTest::newRow("nawiasy kończą słowo") << "a(1).ht|ml" << ""
                                              << "Nie można otworzyć pliku '%KORZEN%/sub/.html'.";
        QTest::newRow("obraz") << "<img src=\"obraz|.png\">" << "" << nieobslugiwany;
        QTest::newRow("< przed nazwą") << "<obraz.p|ng" << "" << nieobslugiwany;
        // The name ends in .html, so it is the scheme that gets it refused; the same goes for
        // mailto below.
        QTest::newRow("http") << "\"http://example.com/a.ht|ml\"" << "" << nieobslugiwany;
        QTest::newRow("mailto") << "mailto:ktos@example.com/a.ht|ml" << "" << nieobslugiwany;
        QTest::newRow("FIFO nie blokuje") << "'kolejka.ht|ml'" << ""
                                          << "Nie można otworzyć pliku '%KORZEN%/sub/kolejka.html'.";
        QTest::newRow("folder") << "'folder.ht|ml'" << "" << "Nie można otworzyć pliku '%KORZEN%/sub/folder.html'.";
        QTest::newRow("pusta linia") << "|" << "" << "";
        QTest::newRow("między ogranicznikami") << "\"\"|\"" << "" << "";
    }
    void polecenie()
    {
        QFETCH(QString, linia);
        QFETCH(QString, otwarty);
        QFETCH(QString, komunikat);
        dokument(linia);
        const int karty = liczba_dokumentow(*okno_);
        test::poz(*okno_, "MenuItem968")->trigger();
        // An empty column means that no message at all may appear, not a message with empty text.
        QCOMPARE(komunikaty_->teksty(), komunikat.isEmpty()
                                            ? QStringList()
                                            : QStringList({QString(komunikat).replace(QStringLiteral("%KORZEN%"), korzen())}));
        if (otwarty.isEmpty()) {
            QCOMPARE(liczba_dokumentow(*okno_), karty);
            QCOMPARE(biezacy(), QStringLiteral("sub/doc.html"));
        } else {
            QCOMPARE(biezacy(), otwarty);
            QCOMPARE(liczba_dokumentow(*okno_), karty + 1);
        }
    }

    void ponad_korzen()
    {
        // So many ".." that the name climbs past the root: it stays at the
        // root and the open sequence reports the file that is not there.
        dokument(QStringLiteral("'") + QStringLiteral("../").repeated(40) + QStringLiteral("nie-ma-takiego|.html'"));
        test::poz(*okno_, "MenuItem968")->trigger();
        QCOMPARE(komunikaty_->teksty(), QStringList({"Nie można otworzyć pliku '/nie-ma-takiego.html'."}));
        QCOMPARE(biezacy(), QStringLiteral("sub/doc.html"));
    }

    void zaznaczenie_ma_pierwszenstwo()
    {
        dokument(QStringLiteral("inny.html strona|.html"));
        // The selection covers "inny.html", nine characters, while the mark stands in
        // "strona.html". Both files exist, so the one opened shows which source was used.
        okno_->aktywny_edytor()->setSelection(0, 9);
        test::poz(*okno_, "MenuItem968")->trigger();
        QCOMPARE(biezacy(), QStringLiteral("sub/inny.html"));
    }

    void kursor_za_tabulatorami()
    {
        // The caret's screen column lies far right of its character position.
        dokument(QStringLiteral("\t\t\t<a href=\"inny|.html\">"));
        // Makes sure the tabs really set the two apart: the caret is at position 16, column 17
        // counted in characters, and the screen column must be larger, or the test would prove
        // nothing.
        QVERIFY(okno_->aktywny_edytor()->CaretX() > okno_->aktywny_edytor()->CaretPos() + 1);
        test::poz(*okno_, "MenuItem968")->trigger();
        QCOMPARE(biezacy(), QStringLiteral("sub/inny.html"));
    }

    void dokument_bez_nazwy_data()
    {
        QTest::addColumn<QString>("ostatni");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("folder bez ukośnika") << "sub" << "";
        QTest::newRow("folder z ukośnikiem") << "sub/" << "";
        QTest::newRow("brak folderu")
            << "" << "Nie można otworzyć pliku lub ten typ pliku nie jest obsługiwany przez edytor.";
    }
    void dokument_bez_nazwy()
    {
        QFETCH(QString, ostatni);
        QFETCH(QString, komunikat);
        // The untitled document has no folder of its own, so the last used one serves as the base,
        // with or without a slash at its end.
        okno_->dokumenty->ostatni_katalog = ostatni.isEmpty() ? QString() : w_drzewie(ostatni);
        TSynEdit *e = okno_->aktywny_edytor();
        e->setTextAll(QStringLiteral("strona.html"));
        e->setCaretPos(3);
        test::poz(*okno_, "MenuItem968")->trigger();
        if (komunikat.isEmpty()) {
            QCOMPARE(okno_->biezacy_plik, w_drzewie(QStringLiteral("sub/strona.html")));
            QCOMPARE(komunikaty_->teksty(), QStringList());
        } else {
            QCOMPARE(komunikaty_->teksty(), QStringList({komunikat}));
            QCOMPARE(liczba_dokumentow(*okno_), 1);
            // The command's id, then the extension test's.
            QCOMPARE(okno_->slad_polecen.at(1), QStringLiteral("1:740"));
        }
    }

    void otwarty_juz_plik()
    {
        TForm1 &o = *okno_;
        QCOMPARE(otworz_plik_w_karcie(o, w_drzewie(QStringLiteral("sub/inny.html"))), marlune::WynikOtwarcia::Otwarty);
        // The unsaved text shows that the command went back to tab 0 without loading the file
        // again.
        o.aktywny_edytor()->setTextAll(QStringLiteral("zmiany w karcie"));
        dokument(QStringLiteral("'inny|.html'"));
        test::poz(o, "MenuItem968")->trigger();
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("zmiany w karcie"));
        QCOMPARE(liczba_dokumentow(o), 2);
    }

    void limit_kart()
    {
        TForm1 &o = *okno_;
        QCOMPARE(otworz_plik_w_karcie(o, w_drzewie(QStringLiteral("sub/inny.html"))), marlune::WynikOtwarcia::Otwarty);
        dokument(QStringLiteral("'inny|.html'"));
        for (int k = liczba_dokumentow(o); k < 50; ++k)
            QVERIFY(otworz_nowa_karte(o));
        // inny.html is already open in tab 0, yet with 50 tabs the command reports the limit and
        // stays on doc.html in tab 1.
        o.PageControl1->setCurrentIndex(1);
        test::poz(o, "MenuItem968")->trigger();
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty().at(0).startsWith(QStringLiteral("Nie można otworzyć więcej niż 50 kart.")));
        QCOMPARE(o.PageControl1->currentIndex(), 1);
    }
};

MARLUNE_TEST_MAIN(TestPlikPrzyKursorze)
#include "test_plik_przy_kursorze.moc"
