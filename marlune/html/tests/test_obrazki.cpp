// Pictures with their size, graphic links, relative paths and the table of
// contents: real picture files in a temporary folder, the file chooser
// answered through its seam.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "documents/Dokumenty.h"
#include "html/PoleceniaWlasne.h"
#include "html/Wstawianie.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// A 1 x 1 GIF (Qt writes none of its own).
const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                             0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00,
                             0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02,
                             0x44, 0x01, 0x00, 0x3b};

} // namespace

// Runs the picture, graphic link, relative path and table of contents commands on one shared
// window, and also calls rozmiar_obrazka and spis_tresci directly. The first method creates real
// files under a temporary site folder and installs a handler that answers the file chooser with
// wybrany and records each request in zapytania. Because a path is written relative to the edited
// document, init sets biezacy_plik and the last folder again before each row. Tests that need
// another document or answer change them after that and then run the command by its handler name.
class TestObrazki : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    QString strona; // the site's folder
    TForm1 *okno = nullptr;
    TSynEdit *e = nullptr;
    platform::ObslugaWyboruPliku stara;
    QString wybrany; // what the chooser answers, empty: Cancel
    QList<platform::ZapytanieOPlik> zapytania;

    // Builds the path from the name alone, so it also serves for files that are deliberately
    // absent.
    QString plik(const QString &nazwa) const { return strona + QLatin1Char('/') + nazwa; }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        strona = katalog.filePath(QStringLiteral("www"));
        // One mkpath call creates both the site folder and its img subfolder.
        QVERIFY(QDir().mkpath(strona + QStringLiteral("/img")));
        // The size is unlike the other pictures', so a mix-up would show, and the blank in the
        // name has to appear as %20 in an address.
        QImage(120, 40, QImage::Format_RGB32).save(plik(QStringLiteral("img/logo a.png")));
        QImage(30, 20, QImage::Format_RGB32).save(plik(QStringLiteral("zdjęcie.jpg")), "JPEG");
        QFile g(plik(QStringLiteral("img/mały.gif")));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(reinterpret_cast<const char *>(gif), sizeof gif);
        g.close();
        // A picture's suffix with plain text inside: the size has to come from the content, not
        // from the name.
        QFile t(plik(QStringLiteral("tekst.png")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("no picture here");
        t.close();
        // Written unencoded, this name would close the src attribute and add another one. Windows
        // does not allow quotes in file names, so creating it needs a system that does.
        QFile z(plik(QStringLiteral("x\" onerror=\"y.png")));
        QVERIFY(z.open(QIODevice::WriteOnly));
        z.close();
        // The handler reads wybrany at the moment of the call, so a test can set it at any time
        // before running the command. An empty value gives a refused choice with no files in it.
        stara = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &zap) {
            zapytania << zap;
            platform::WyborPliku w;
            w.ok = !wybrany.isEmpty();
            if (w.ok)
                w.pliki << wybrany;
            return w;
        });
        okno = new TForm1;
        e = okno->aktywny_edytor();
        QVERIFY(pokaz_okno(*okno));
    }

    void cleanupTestCase()
    {
        delete okno;
        // The handler refers to this object, so the earlier one is put back before the object is
        // destroyed.
        platform::ustaw_obsluge_wyboru_pliku(stara);
    }

    void init()
    {
        e->setReadOnly(false);
        zapytania.clear();
        // The obrazek and bez_nazwy tests overwrite this value, and paths are worked out from it.
        okno->biezacy_plik = plik(QStringLiteral("index.html"));
        // The tests expect the chooser to open in this folder; setting it for each row keeps an
        // earlier pick from deciding the result.
        okno->dokumenty->ostatni_katalog = strona + QStringLiteral("/img");
    }

    // The size text ends with a blank, so it can be put straight in front of the next attribute.
    // For content that is not a picture and for an absent file it is empty, which leaves a
    // well-formed tag without a size.
    void rozmiary_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("rozmiar");
        QTest::newRow("PNG") << "img/logo a.png" << "width=\"120\" height=\"40\" ";
        QTest::newRow("JPEG") << "zdjęcie.jpg" << "width=\"30\" height=\"20\" ";
        QTest::newRow("GIF") << "img/mały.gif" << "width=\"1\" height=\"1\" ";
        QTest::newRow("nie obrazek") << "tekst.png" << "";
        QTest::newRow("nie ma pliku") << "zniknął.png" << "";
    }
    void rozmiary()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, rozmiar);
        QCOMPARE(rozmiar_obrazka(plik(nazwa)), rozmiar);
    }

    // The dokument column names the edited file, from whose folder the path is counted. The
    // selected "abc" is replaced in each row, and the kind decides whether the tag ends in ">" or
    // " />".
    void obrazek_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("po");
        QTest::newRow("HTML 4") << "MenuItem522Click" << "HTML 4" << "img/logo a.png" << "index.html"
            << "x<img src=\"img/logo%20a.png\" style=\"border: 0\" width=\"120\" height=\"40\" alt=\"|\">y";
        QTest::newRow("XHTML") << "MenuItem522Click" << "XHTML" << "img/logo a.png" << "index.html"
            << "x<img src=\"img/logo%20a.png\" style=\"border: 0\" width=\"120\" height=\"40\" alt=\"|\" />y";
        // From img/a.html the picture lies one folder up, hence "../". The letter ę is C4 99 in
        // UTF-8 and is written as %C4%99.
        QTest::newRow("folder wyżej") << "MenuItem522Click" << "HTML 5" << "zdjęcie.jpg" << "img/a.html"
            << "x<img src=\"../zdj%C4%99cie.jpg\" style=\"border: 0\" width=\"30\" height=\"20\" alt=\"|\">y";
        // A picture that cannot be read is still inserted, just without width and height.
        QTest::newRow("nie obrazek") << "MenuItem522Click" << "HTML 4" << "tekst.png" << "index.html"
            << "x<img src=\"tekst.png\" style=\"border: 0\" alt=\"|\">y";
        QTest::newRow("plik zniknął") << "MenuItem522Click" << "HTML 4" << "zniknął.png" << "index.html"
            << "x<img src=\"znikn%C4%85%C5%82.png\" style=\"border: 0\" alt=\"|\">y";
        // Quotes become %22 and the blank %20, so the name stays within the src value.
        QTest::newRow("wrogą nazwa") << "MenuItem522Click" << "HTML 4" << "x\" onerror=\"y.png" << "index.html"
            << "x<img src=\"x%22%20onerror=%22y.png\" style=\"border: 0\" alt=\"|\">y";
        // For a link the caret lands in the empty href and alt stays empty; for a plain picture
        // the caret lands in alt.
        QTest::newRow("odsyłacz") << "MenuItem296Click" << "HTML 4" << "img/mały.gif" << "index.html"
            << "x<a href=\"|\"><img src=\"img/ma%C5%82y.gif\" style=\"border: 0\" width=\"1\" height=\"1\" "
               "alt=\"\"></a>y";
        QTest::newRow("odsyłacz XHTML") << "MenuItem296Click" << "XHTML" << "img/logo a.png" << "index.html"
            << "x<a href=\"|\"><img src=\"img/logo%20a.png\" style=\"border: 0\" width=\"120\" height=\"40\" "
               "alt=\"\" /></a>y";
        // The css folder is never created: the path comes from comparing names. From css/s.css it
        // goes up one level and down into img, and the caret ends up behind it.
        QTest::newRow("ścieżka względna") << "MenuItem367Click" << "CSS" << "img/logo a.png" << "css/s.css"
            << "x../img/logo%20a.png|y";
    }
    void obrazek()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, rodzaj);
        QFETCH(QString, nazwa);
        QFETCH(QString, dokument);
        QFETCH(QString, po);
        ustaw_rodzaj(*okno, rodzaj);
        // Replaces the index.html that init has set; this has to happen before the command works
        // out the path.
        okno->biezacy_plik = plik(dokument);
        wybrany = plik(nazwa);
        ustaw_stan(e, QStringLiteral("x[abc]y"));
        // Focus leaves the editor here so that the later focus check means something.
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(opis_stanu(e), po);
        QVERIFY(rej.teksty().isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        QCOMPARE(zapytania.size(), 1);
        QCOMPARE(zapytania.first().folder, strona + QStringLiteral("/img"));
        // The relative path command may point to any file, so its chooser has a plain title and
        // one filter.
        if (obsluga == QLatin1String("MenuItem367Click")) {
            QCOMPARE(zapytania.first().tytul, QStringLiteral("Wybierz plik"));
            QCOMPARE(zapytania.first().filtr, QStringLiteral("Dowolny plik (*.*)|*.*"));
        } else {
            QCOMPARE(zapytania.first().tytul, QStringLiteral("Wybierz plik graficzny"));
            QVERIFY(zapytania.first().filtr.contains(QLatin1String("*.png")));
            // The picture filter also ends with the entry for any file, which is how a file that
            // is not a picture can be chosen.
            QVERIFY(zapytania.first().filtr.endsWith(QLatin1String("|Dowolny plik (*.*)|*.*")));
        }
        // Deleting the selection and inserting the tag form one undo step, so a single undo brings
        // "abc" back.
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("xabcy"));
    }

    // An untitled document: the picture asks first and then refers to the
    // file by its absolute address; the relative path refuses.
    void bez_nazwy_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QString>("po");
        // The address is worked out at run time because the temporary folder differs from run to
        // run. It is the encoded local file address, with the blank as %20.
        const QString adres = QUrl::fromLocalFile(plik(QStringLiteral("img/logo a.png"))).toEncoded();
        QTest::newRow("obrazek OK") << "MenuItem522Click" << int(platform::IDOK)
            << "x<img src=\"" + adres + "\" style=\"border: 0\" width=\"120\" height=\"40\" alt=\"|\">y";
        QTest::newRow("obrazek Anuluj") << "MenuItem522Click" << int(platform::IDCANCEL) << "x|y";
        QTest::newRow("odsyłacz Anuluj") << "MenuItem296Click" << int(platform::IDCANCEL) << "x|y";
        // An answer of 0 means that no reply is queued: this message only informs and offers no
        // choice.
        QTest::newRow("ścieżka względna") << "MenuItem367Click" << 0 << "x|y";
    }
    void bez_nazwy()
    {
        QFETCH(QString, obsluga);
        QFETCH(int, odpowiedz);
        QFETCH(QString, po);
        ustaw_rodzaj(*okno, QStringLiteral("HTML 4"));
        // This name stands for a document that has not been saved, so there is no folder to count
        // a path from.
        okno->biezacy_plik = QStringLiteral("Bez nazwy");
        wybrany = plik(QStringLiteral("img/logo a.png"));
        ustaw_stan(e, QStringLiteral("x|y"));
        platform::RejestratorKomunikatow rej;
        // The reply has to be queued before the command runs, because the message appears during
        // the call.
        if (odpowiedz)
            rej.odpowiadaj({odpowiedz});
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(rej.teksty().size(), 1);
        if (odpowiedz) {
            QVERIFY(rej.ostatni().tekst.startsWith(QStringLiteral("Edytowany dokument nie został jeszcze zapisany")));
            QCOMPARE(rej.ostatni().flagi, unsigned(platform::MB_OKCANCEL | platform::MB_ICONWARNING));
        } else {
            QCOMPARE(rej.ostatni().tekst,
                     QStringLiteral("Aby wstawić ścieżkę względną, należy najpierw zapisać dokument."));
            // The relative path command refuses before the chooser opens, so no request is
            // recorded.
            QVERIFY(zapytania.isEmpty());
        }
        // Where nothing was inserted, no undo step may appear. This also relies on ustaw_stan
        // leaving none behind.
        if (po == QLatin1String("x|y"))
            QVERIFY(!e->isUndoAvailable());
    }

    void anulowany_wybor_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const char *o : {"MenuItem522Click", "MenuItem296Click", "MenuItem367Click"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }
    void anulowany_wybor()
    {
        QFETCH(QString, obsluga);
        // An empty wybrany makes the chooser answer with Cancel.
        wybrany.clear();
        ustaw_stan(e, QStringLiteral("x[abc]y"));
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, nullptr));
        // The selection has to survive a cancelled choice, so the command may not delete it before
        // a file is known.
        QCOMPARE(opis_stanu(e), QStringLiteral("x[abc]y"));
        QVERIFY(rej.teksty().isEmpty());
        QVERIFY(!e->isUndoAvailable());
        // Focus returns to the editor even though nothing was inserted.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
    }

    void tylko_do_odczytu()
    {
        for (const char *o : {"MenuItem522Click", "MenuItem296Click", "MenuItem367Click", "MenuItem462Click",
                              "MenuItem523Click"}) {
            // The text holds a label, so that the table of contents command would have something
            // to list if the lock did not stop it.
            ustaw_stan(e, QStringLiteral("<a name=\"x\">|"));
            e->setReadOnly(true);
            platform::RejestratorKomunikatow rej;
            QVERIFY(okno->uruchom(QString::fromLatin1(o), nullptr));
            QCOMPARE(rej.teksty().size(), 1);
            QVERIFY(rej.ostatni().tekst.startsWith(QLatin1String("Zablokowane")));
            // The lock is reported before the chooser is opened, so the user is not asked for a
            // file that could not be used.
            QVERIFY(zapytania.isEmpty());
            QCOMPARE(opis_stanu(e), QStringLiteral("<a name=\"x\">|"));
        }
    }

    // --- table of contents --------------------------------------------------------------

    void spis_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("wynik"); // the list, or the message
        // The order ignores case: "kontakt" comes before "Start", whereas a comparison of
        // character codes would put the capital S first.
        QTest::newRow("porządek bez wielkości liter")
            << "<a name=\"kontakt\"></a>\n<A ID=\"Start\"></A>"
            << "<ul>\r\n  <li><a href=\"#kontakt\">kontakt</a></li>\r\n"
               "  <li><a href=\"#Start\">Start</a></li>\r\n</ul>";
        // Values without quotes count too. Within a line the name labels are taken before the id
        // labels, so x comes first, X is the repeated one, and the message gives X.
        QTest::newRow("nazwy przed id w wierszu") << "<a id=X></a><a name=x></a>"
            << "W dokumencie znaleziono co najmniej dwie etykiety o nazwie 'X'.\r\nNie można utworzyć spisu treści.";
        QTest::newRow("pojedyncze cudzysłowy") << "<a name='góra'>"
            << "<ul>\r\n  <li><a href=\"#góra\">góra</a></li>\r\n</ul>";
        // The two places are encoded differently. In href the quote and the angle brackets become
        // %22, %3E and %3C and the ampersand becomes &amp;, while the visible text uses entities
        // throughout.
        QTest::newRow("wroga nazwa") << "<a name='x\"><b>&'>"
            << "<ul>\r\n  <li><a href=\"#x%22%3E%3Cb%3E&amp;\">x\"&gt;&lt;b&gt;&amp;</a></li>\r\n</ul>";
        QTest::newRow("spacja w nazwie") << "<a name='a b'>"
            << "<ul>\r\n  <li><a href=\"#a%20b\">a b</a></li>\r\n</ul>";
        // A label whose name begins with "href" is left out: "hrefs" disappears from the list and
        // does not cause a message.
        QTest::newRow("href pominięty") << "<a name=\"hrefs\"></a><a name=\"x\">"
            << "<ul>\r\n  <li><a href=\"#x\">x</a></li>\r\n</ul>";
        QTest::newRow("brak etykiet") << "<p>nic</p>"
            << "Nie znaleziono żadnej etykiety w dokumencie.\r\nNie można utworzyć spisu treści.";
        QTest::newRow("pusta nazwa") << "<a name=\"\"></a>"
            << "W dokumencie znaleziono co najmniej jedną etykietę bez nazwy.\r\nNie można utworzyć spisu treści.";
        // A value ends with its line. Nothing follows "name=" here, so the name counts as empty,
        // and the quoted text on the next line is not read.
        QTest::newRow("<a name= na końcu wiersza") << "<a name=\n\"x\">"
            << "W dokumencie znaleziono co najmniej jedną etykietę bez nazwy.\r\nNie można utworzyć spisu treści.";
        // Names are compared without regard to case, and the message gives the later of the two as
        // it is written, here "top" and not "Top".
        QTest::newRow("dwie takie same") << "<a name=\"Top\"></a>\r\n<a id=\"x\"><a id=\"top\">"
            << "W dokumencie znaleziono co najmniej dwie etykiety o nazwie 'top'.\r\nNie można utworzyć spisu treści.";
        // An empty name is reported ahead of a repeated one, even when the repeated pair stands
        // earlier in the document.
        QTest::newRow("pusta przed podwójną") << "<a name=\"a\"><a name=\"a\"><a id=\"\">"
            << "W dokumencie znaleziono co najmniej jedną etykietę bez nazwy.\r\nNie można utworzyć spisu treści.";
    }
    void spis()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, wynik);
        const SpisTresci s = spis_tresci(dokument, 0);
        // An empty blad means success, so one column can hold either the list or the message.
        QCOMPARE(s.blad.isEmpty() ? s.tekst : s.blad, wynik);
        // A document without labels is not treated as an error. The other messages are, and the
        // command shows those with the error icon.
        QCOMPARE(s.ikona_bledu, !s.blad.isEmpty() && !wynik.startsWith(QLatin1String("Nie znaleziono")));
    }

    // Labels on one long line give the list they give on lines of their own,
    // also where a value ends at a quote, a blank or ">" far from its start.
    void spis_w_jednym_wierszu_data()
    {
        QTest::addColumn<QStringList>("etykiety");
        QTest::addColumn<QString>("wynik");
        // The value ends at the first matching sign: "d e" without quotes gives d, "f" followed by
        // a stray g and quote gives f, and h" gives h. The Polish letters sort after h, so the
        // order is not that of the Polish alphabet.
        QTest::newRow("rodzaje wartości")
            << QStringList{"<h2><a name=\"b\">B</a></h2>", "<A ID='ą ę'>x</A>", "<p><a id=c>x</a>",
                           "<a name=d e>", "<a id=\"Ż\">", "<a Name=\"f\"g\">", "<a id=h\">"}
            << "<ul>\r\n  <li><a href=\"#b\">b</a></li>\r\n  <li><a href=\"#c\">c</a></li>\r\n"
               "  <li><a href=\"#d\">d</a></li>\r\n  <li><a href=\"#f\">f</a></li>\r\n"
               "  <li><a href=\"#h\">h</a></li>\r\n  <li><a href=\"#ą%20ę\">ą ę</a></li>\r\n"
               "  <li><a href=\"#Ż\">Ż</a></li>\r\n</ul>";
        QTest::newRow("href pominięty") << QStringList{"<a name=\"x\">", "<a id=\"HREF\">", "<a name=y>"}
                                        << "<ul>\r\n  <li><a href=\"#x\">x</a></li>\r\n"
                                           "  <li><a href=\"#y\">y</a></li>\r\n</ul>";
        QTest::newRow("bez nazwy") << QStringList{"<a name=\"x\">", "<a id=\"\">", "<a name=\"x\">"}
            << "W dokumencie znaleziono co najmniej jedną etykietę bez nazwy.\r\nNie można utworzyć spisu treści.";
        // Ignoring case has to work beyond the English letters too: ó and Ó are equal here.
        QTest::newRow("ta sama w innej wielkości") << QStringList{"<a name=\"Góra\">", "<a name=\"GÓRA\">"}
            << "W dokumencie znaleziono co najmniej dwie etykiety o nazwie 'GÓRA'.\r\nNie można utworzyć spisu treści.";
        QStringList wiele;
        QString lista = QStringLiteral("<ul>\r\n");
        for (int i = 0; i < 300; ++i) {
            // Three digits with leading zeros make text order agree with number order, as r002
            // sorts before r010. The argument fills both places marked %1.
            wiele << QStringLiteral("<h2><a id=\"r%1\">R %1</a></h2><p>Ala ma kota.</p>").arg(i, 3, 10, QLatin1Char('0'));
            lista += QStringLiteral("  <li><a href=\"#r%1\">r%1</a></li>\r\n").arg(i, 3, 10, QLatin1Char('0'));
        }
        QTest::newRow("300 etykiet") << wiele << lista + QStringLiteral("</ul>");
    }
    void spis_w_jednym_wierszu()
    {
        QFETCH(QStringList, etykiety);
        QFETCH(QString, wynik);
        // The empty separator puts the labels on one line. The rows are chosen so that taking
        // names before ids within a line does not change their outcome.
        for (const char *koniec : {"", "\r\n", "\n"}) {
            const SpisTresci s = spis_tresci(etykiety.join(QLatin1String(koniec)), 0);
            QCOMPARE(s.blad.isEmpty() ? s.tekst : s.blad, wynik);
        }
    }

    // Which of two equal labels is named depends on the lines: a line's
    // names come before its ids.
    void spis_powtorzona_w_wierszu_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("nazwa");
        // On one line the name x is taken first and the id X second, so X is the repeat. In the
        // next row each label has its own line, the document order holds and x is the repeat.
        QTest::newRow("jeden wiersz") << "<a id=\"X\"><a name=\"x\">" << "X";
        QTest::newRow("dwa wiersze") << "<a id=\"X\">\r\n<a name=\"x\">" << "x";
        // The labels are taken as a, B and then b, A. Both b and A repeat an earlier one, and the
        // message gives the last of them, A.
        QTest::newRow("ostatnia powtórzona") << "<a id=\"b\"><a name=\"a\"><a id=\"A\"><a name=\"B\">" << "A";
        // A quote left open ends nothing on its own line; on one line the next label's quote ends it.
        QTest::newRow("otwarty cudzysłów, wiersze") << "<a name=\"ab\r\n<a name=\"ab\">" << "";
        // The first value runs up to the next quote and so becomes "q <a id=". The search still
        // finds the second label inside that value, and it reads the same text, which makes the
        // pair equal.
        QTest::newRow("otwarty cudzysłów, jeden wiersz") << "<a id=\"q <a id=\"q <a id=\"x\">" << "q <a id=";
    }
    void spis_powtorzona_w_wierszu()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, nazwa);
        const SpisTresci s = spis_tresci(dokument, 0);
        QVERIFY(!s.blad.isEmpty());
        // An empty expected name stands for the other message, the one about a label without a
        // name.
        if (nazwa.isEmpty())
            QVERIFY2(s.blad.contains(QLatin1String("bez nazwy")), qPrintable(s.blad));
        else
            QCOMPARE(s.blad, QStringLiteral("W dokumencie znaleziono co najmniej dwie etykiety o nazwie '")
                                 + nazwa + QStringLiteral("'.\r\nNie można utworzyć spisu treści."));
    }

    // In the editor: the list and the caret after it, one undo step, the
    // caret's line brought into view; a line longer than the one laid out
    // at once is followed only downwards.
    void spis_w_edytorze_dlugi_dokument_data()
    {
        QTest::addColumn<QString>("koniec_wiersza"); // between the labels
        QTest::newRow("jeden długi wiersz") << "";
        QTest::newRow("wiersze") << "\r\n";
    }
    void spis_w_edytorze_dlugi_dokument()
    {
        QFETCH(QString, koniec_wiersza);
        using S = QsciScintillaBase;
        ustaw_rodzaj(*okno, QStringLiteral("HTML 5"));
        // The filler makes a label's part 334 characters long, so 300 of them on one line come to
        // about 100,000 characters.
        const QString wypelnienie = QStringLiteral("<p>%1</p>").arg(QString(300, QLatin1Char('x')));
        QStringList etykiety;
        for (int i = 0; i < 300; ++i)
            etykiety << QStringLiteral("<h2><a id=\"r%1\">R</a></h2>").arg(i, 3, 10, QLatin1Char('0')) + wypelnienie;
        const QString strona = etykiety.join(koniec_wiersza);
        e->setTextAll(strona);
        // With the caret at the very start, the list goes in front of the whole text without
        // indentation, which is why the result can be compared with spis + strona.
        e->setCaretXY(1, 1);
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem462Click"), nullptr));
        // The expected list is computed from the text as it was before the insertion; the list's
        // own links must not count.
        const QString spis = spis_tresci(strona, 0).tekst;
        QVERIFY(spis.startsWith(QLatin1String("<ul>")));
        QCOMPARE(e->Text(), spis + strona);
        // The list has one line for "<ul>", 300 entries and one for "</ul>", together 302. Column
        // 6 is just behind the five characters of "</ul>".
        QCOMPARE(e->CaretY(), 302);
        QCOMPARE(e->CaretX(), 6);
        QCOMPARE(e->SendScintilla(S::SCI_GETSELECTIONEMPTY), 1L);
        const long pierwsza = e->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
        QVERIFY2(pierwsza <= 301 && 301 < pierwsza + e->SendScintilla(S::SCI_LINESONSCREEN),
                 qPrintable(QString::number(pierwsza)));
        e->undo();
        QCOMPARE(e->Text(), strona);
    }

    void spis_w_edytorze()
    {
        ustaw_rodzaj(*okno, QStringLiteral("HTML 4"));
        // The list is indented to where the selection starts, made either way.
        e->setTextAll(QStringLiteral("<a name=\"b\"></a><a name=\"a\"></a>\r\n  abc"));
        // Selects the final "abc", which stands behind two blanks in column 3.
        e->setSelection(e->Text().size() - 3, e->Text().size());
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem462Click"), nullptr));
        // The list replaces "abc". Its first line uses the two blanks already there, and the
        // following lines get two blanks added to their own indentation.
        QCOMPARE(opis_stanu(e), QStringLiteral("<a name=\"b\"></a><a name=\"a\"></a>\r\n  <ul>\r\n"
                                               "    <li><a href=\"#a\">a</a></li>\r\n"
                                               "    <li><a href=\"#b\">b</a></li>\r\n  </ul>|"));
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("<a name=\"b\"></a><a name=\"a\"></a>\r\n  abc"));

        ustaw_stan(e, QStringLiteral("<a name=\"\">|"));
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem462Click"), nullptr));
        // When the list cannot be made, the text and the caret stay as they were.
        QCOMPARE(opis_stanu(e), QStringLiteral("<a name=\"\">|"));
        QCOMPARE(rej.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // An empty document has no labels, which is reported with the information icon instead of
        // the error icon used above.
        ustaw_stan(e, QStringLiteral("|"));
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem462Click"), nullptr));
        QCOMPARE(rej.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
    }
};

MARLUNE_TEST_MAIN(TestObrazki)
#include "test_obrazki.moc"
