// The validation results panel: reading tidy's text into rows, the rows'
// colours, going to a message, next and previous, the gutter, copying,
// closing and the online validators.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "editing/Edycja.h"
#include "publishing/Walidacja.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

using namespace marlune;

// Takes the pages the validators would open.
class PrzegladarkaWalidacji : public QObject {
    Q_OBJECT
public:
    QList<QUrl> adresy;
public slots:
    void otworz(const QUrl &u) { adresy << u; }
};

namespace {

// Drags the splitter handle `o_ile` pixels down (up when negative), as the
// mouse would.
void przeciagnij(QWidget *uchwyt, int o_ile)
{
    const QPoint p(uchwyt->width() / 2, uchwyt->height() / 2);
    const QPoint q = p + QPoint(0, o_ile);
    QMouseEvent wcisniecie(QEvent::MouseButtonPress, p, uchwyt->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(uchwyt, &wcisniecie);
    QMouseEvent ruch(QEvent::MouseMove, q, uchwyt->mapToGlobal(q), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(uchwyt, &ruch);
    QMouseEvent puszczenie(QEvent::MouseButtonRelease, q, uchwyt->mapToGlobal(q), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
    QApplication::sendEvent(uchwyt, &puszczenie);
}

// The user's drag of the splitter's strip from `p` (its middle when not
// given) `o_ile` pixels down, through QTest's mouse.
void przeciagnij_mysza(QWidget *uchwyt, int o_ile, std::optional<QPoint> od = std::nullopt)
{
    const QPoint p = od.value_or(uchwyt->rect().center());
    QTest::mousePress(uchwyt, Qt::LeftButton, {}, p);
    QTest::mouseMove(uchwyt, p + QPoint(0, o_ile));
    QTest::mouseRelease(uchwyt, Qt::LeftButton, {}, p + QPoint(0, o_ile));
}

// Opens a page of forty lines, each with a message of the real checker, in
// `pliki` and validates it; false when it could not be opened.
bool waliduj_strone_z_komunikatami(TForm1 &o, const QTemporaryDir &pliki)
{
    QByteArray dokument = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n";
    for (int i = 0; i < 40; ++i)
        dokument += "<p><img src=\"a.png\"></p>\n";
    dokument += "</body></html>\n";
    if (test::otworz_dokument(o, pliki, QStringLiteral("obrazki.html"), dokument).isEmpty())
        return false;
    o.uruchom(QStringLiteral("MenuItem113Click"), &o);
    return true;
}

} // namespace

class TestPanelWalidacji : public QObject {
    Q_OBJECT
    test::Stanowisko s_;

    // Shows `wiersze` as a validation of the active editor holding `tekst`.
    void pokaz(const QString &tekst, const QString &komunikaty, bool html5 = false)
    {
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        e->setTextAll(tekst);
        walidacja(o).pokaz_wyniki(wiersze_walidacji(komunikaty, html5), e);
        o.edycja->ApplicationProperties1Idle();
    }

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init() { s_.otworz(); }
    void cleanup() { s_.zamknij(); }

    void podzial_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("zwijanie");
        QTest::addColumn<QStringList>("linie");
        QTest::newRow("LF, last line kept") << "a\nb" << false << QStringList{"a", "b"};
        QTest::newRow("CR alone") << "a\rb\r" << false << QStringList{"a", "b"};
        QTest::newRow("CR LF, blank kept") << "a\r\n\r\nb\r\n" << false << QStringList{"a", "", "b"};
        QTest::newRow("CR CR LF is one end") << "x\r\r\ny\r\r\n" << false << QStringList{"x", "y"};
        QTest::newRow("blank lines folded") << "\n\n\na\n\n\nb\n" << true << QStringList{"", "a", "", "b"};
        QTest::newRow("blank lines unfolded") << "\n\n\n" << false << QStringList{"", "", ""};
        QTest::newRow("empty") << "" << true << QStringList{};
    }
    void podzial()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, zwijanie);
        QFETCH(QStringList, linie);
        QCOMPARE(podziel_tekst_tidy(tekst, zwijanie), linie);
    }

    void pozycja_data()
    {
        QTest::addColumn<QString>("wiersz");
        QTest::addColumn<int>("linia");
        QTest::addColumn<int>("kolumna");
        QTest::newRow("plain") << "line 12 column 5 - Warning: x" << 12 << 5;
        QTest::newRow("comma") << "line 12, column 5 - Error: x" << 12 << 5;
        QTest::newRow("column named in the text") << "line 3 column 7 - Warning: a, column 9 -" << 3 << 7;
        QTest::newRow("not numbers") << "line x column y - Info: z" << 0 << 0;
        QTest::newRow("no dash") << "line 4 column 2" << 4 << 0;
    }
    void pozycja()
    {
        QFETCH(QString, wiersz);
        QFETCH(int, linia);
        QFETCH(int, kolumna);
        int l = -1, k = -1;
        linia_i_kolumna(wiersz, l, k);
        QCOMPARE(l, linia);
        QCOMPARE(k, kolumna);
    }

    // Sorted by line, then column as numbers; line 0 first without a mark;
    // the first summary of any form moves up, under the HTML 5 warning.
    void kolejnosc()
    {
        const QString tekst = QStringLiteral(
            "line 30 column 1 - Warning: c\n"
            "line 4 column 10 - Warning: b\n"
            "line 4 column 3 - Error: a\n"
            "line 0 column 0 - Warning: zero\n"
            "Info: x\n"
            "1 error were found!\n"
            "Tidy found 1 warning and 0 errors!\n");
        const WierszeWalidacji w = wiersze_walidacji(tekst, true);
        QCOMPARE(w.teksty(), (QStringList{UWAGA_HTML5, "1 error were found!", "line 0 column 0 - Warning: zero",
                                         "line 4 column 3 - Error: a", "line 4 column 10 - Warning: b",
                                         "line 30 column 1 - Warning: c", "Info: x",
                                         "Tidy found 1 warning and 0 errors!"}));
        QCOMPARE(w.pierwszy_komunikat, 2);
        QCOMPARE(w.linie, (std::vector<int>{4, 30}));
        const WierszeWalidacji t = wiersze_walidacji(u"line 2 column 1 - Warning: a\nTidy found 1 warning and 0 errors!", false);
        QCOMPARE(t.wiersz(0), QStringLiteral("Tidy found 1 warning and 0 errors!"));
    }

    // Tidy's advice after its summary is no row: the paragraphs on what
    // its messages are about and its own site and links. The summary, the
    // messages and the paragraph on errors tidy will not format stay, and
    // so does a row that merely quotes the advice's or the summary's words.
    void bez_porad_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("wiersze");
        const QString porady5 = QStringLiteral(
            "About HTML Tidy: https://github.com/htacg/tidy-html5\n"
            "Bug reports and comments: https://github.com/htacg/tidy-html5/issues\n"
            "Lobby your company to join the W3C: http://www.w3.org/Consortium\n\n"
            "Do you speak a language other than English, or a different variant of \n"
            "English? Consider helping us to localize HTML Tidy.\n");
        const QString porady_starsze = QStringLiteral(
            "To learn more about HTML Tidy see http://tidy.sourceforge.net\n"
            "Please fill bug reports and queries using the \"tracker\" on the Tidy web site.\n"
            "Lobby your company to join W3C, see http://www.w3.org/Consortium\n");
        QTest::newRow("tidy 5, clean")
            << QStringLiteral("Info: Document content looks like HTML5\nNo warnings or errors were found.\n\n\n")
                   + porady5
            << QStringList{"No warnings or errors were found.", "Info: Document content looks like HTML5"};
        QTest::newRow("tidy 5, advice on the messages")
            << QStringLiteral("line 2 column 1 - Warning: <img> lacks \"alt\" attribute\n"
                              "Tidy found 1 warning and 0 errors!\n\n\n"
                              "The alt attribute should be used to give a short description\n\n"
                              "For further advice on how to make your pages accessible\n"
                              "see http://www.w3.org/WAI/GL.\n")
                   + porady5
            << QStringList{"Tidy found 1 warning and 0 errors!", "line 2 column 1 - Warning: <img> lacks \"alt\" attribute"};
        QTest::newRow("tidy 5, errors it will not format")
            << QStringLiteral("line 1 column 46 - Error: <foo> is not recognized!\n"
                              "Tidy found 0 warnings and 1 error! Not all warnings/errors were shown.\n\n"
                              "This document has errors that must be fixed before\n"
                              "using HTML Tidy to generate a tidied up version.\n\n"
                              "Only one <main> element is allowed in a document.\n\n")
                   + porady5
            << QStringList{"Tidy found 0 warnings and 1 error! Not all warnings/errors were shown.",
                           "line 1 column 46 - Error: <foo> is not recognized!", "",
                           "This document has errors that must be fixed before",
                           "using HTML Tidy to generate a tidied up version."};
        QTest::newRow("summary's words in a message, CR LF")
            << QStringLiteral("line 2 column 1 - Warning: <p> proprietary attribute \"2 errors were found!\"\r\n"
                              "Tidy found 1 warning and 0 errors!\r\n\r\n\r\n"
                              "You are recommended to use CSS to specify the font and\r\n")
            << QStringList{"Tidy found 1 warning and 0 errors!",
                           "line 2 column 1 - Warning: <p> proprietary attribute \"2 errors were found!\""};
        QTest::newRow("older tidy, CR LF")
            << QString(QStringLiteral("line 1 column 1 - Warning: x\n1 warning, 0 errors were found!\n\n")
                       + porady_starsze)
                   .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
            << QStringList{"1 warning, 0 errors were found!", "line 1 column 1 - Warning: x"};
        QTest::newRow("the words inside a row")
            << QStringLiteral("line 3 column 1 - Warning: <p> proprietary attribute \"About HTML Tidy: x\"\n"
                              "Info: About HTML Tidy: \nTidy found 1 warning and 0 errors!\n")
            << QStringList{"Tidy found 1 warning and 0 errors!",
                           "line 3 column 1 - Warning: <p> proprietary attribute \"About HTML Tidy: x\"",
                           "Info: About HTML Tidy: "};
        QTest::newRow("nothing but the advice") << porady5 << QStringList{};
    }
    void bez_porad()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, wiersze);
        QCOMPARE(wiersze_walidacji(tekst, false).teksty(), wiersze);
    }

    // A report without a summary, as tidy writes it when set quiet, is
    // kept whole (its messages sorted by line): its first message quotes a
    // summary's words, and the messages after it stay.
    void raport_bez_podsumowania()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString plik = folder.filePath(QStringLiteral("a.html"));
        QVERIFY(test::zapisz_plik(plik, "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n"
                                        "<p align=\"2 errors were found!\">x</p>\n<img src=\"a.png\">\n"
                                        "</body></html>\n"));
        const QByteArray raport = test::raport_tidy(
            stale_opcje_tidy() + QStringList{"--quiet", "yes", "-e", "--char-encoding", "utf8", plik});
        QStringList wiersze = QString::fromUtf8(raport).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(wiersze.size() > 1 && wiersz_podsumowania(wiersze.first()), raport.constData());
        QStringList pokazane = wiersze_walidacji(raport, false).teksty();
        pokazane.sort();
        wiersze.sort();
        QCOMPARE(pokazane, wiersze);
    }

    void kolory_data()
    {
        QTest::addColumn<QString>("wiersz");
        QTest::addColumn<QColor>("tlo");
        QTest::addColumn<QColor>("tekst");
        QTest::addColumn<bool>("rozpoznany");
        const QColor bialy(Qt::white), czarny(Qt::black), czerwony(255, 0, 0), zolty(255, 255, 0);
        QTest::newRow("error") << "line 1 column 1 - Error: x" << czerwony << bialy << true;
        QTest::newRow("warning") << "line 1 column 1 - Warning: x" << zolty << czarny << true;
        QTest::newRow("info") << "Info: x" << QColor(0, 255, 255) << czarny << true;
        QTest::newRow("error and warning") << "Error: Warning: x" << zolty << bialy << true;
        QTest::newRow("clean") << "No warnings or errors were found." << QColor(0, 128, 0) << bialy << true;
        QTest::newRow("summary") << "Tidy found 7 warnings and 1 error!" << czerwony << bialy << true;
        QTest::newRow("summary, none") << "Tidy found 1 warning and 0 errors!" << czerwony << bialy << true;
        QTest::newRow("HTML 5 warning") << UWAGA_HTML5 << czerwony << bialy << true;
        QTest::newRow("stop text") << "This document has errors that must be fixed before" << QColor(Qt::gray)
                                   << czarny << false;
        QTest::newRow("empty") << "" << QColor(Qt::gray) << czarny << false;
    }
    void kolory()
    {
        QFETCH(QString, wiersz);
        QFETCH(QColor, tlo);
        QFETCH(QColor, tekst);
        QFETCH(bool, rozpoznany);
        const WygladWiersza w = wyglad_wiersza(wiersz, Qt::gray);
        QCOMPARE(w.tlo, tlo);
        QCOMPARE(w.tekst, tekst);
        QCOMPARE(w.rozpoznany, rozpoznany);
    }

    // Tidy's columns: code points, tab stops every 2; past the end: the end.
    void klikniecie_data()
    {
        QTest::addColumn<QString>("linia");
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<int>("znak");
        QTest::newRow("plain") << "<p><b>x</b>" << 4 << 3;
        QTest::newRow("tab") << "\t<img>" << 3 << 1;
        QTest::newRow("after a tab at column 4") << "abc\tx<b>" << 5 << 4;
        QTest::newRow("Polish letters") << "żółw<b>" << 5 << 4;
        QTest::newRow("emoji") << "😀a<b>" << 3 << 3;
        QTest::newRow("past the end") << "<b>" << 40 << 3;
    }
    void klikniecie()
    {
        QFETCH(QString, linia);
        QFETCH(int, kolumna);
        QFETCH(int, znak);
        QCOMPARE(znak_kolumny_tidy(linia, kolumna), znak);
        TForm1 &o = *s_.okno;
        pokaz(QStringLiteral("x\r\n") + linia + QStringLiteral("\r\nz"),
              QStringLiteral("line 2 column %1 - Warning: a\nTidy found 1 warning and 0 errors!\n").arg(kolumna));
        TSynEdit *e = o.aktywny_edytor();
        QCOMPARE(e->CaretY(), 1);
        QListWidget *l = o.ListBox1;
        QCOMPARE(l->currentRow(), 1);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
        QCOMPARE(e->CaretY(), 2);
        QCOMPARE(e->CaretPos(), 3 + znak);
        // The summary row only gives the editor the focus back.
        e->setCaretXY(1, 3);
        l->setCurrentRow(0);
        walidacja(o).ListBox1Click(l);
        QCOMPARE(e->CaretY(), 3);
    }

    void nastepny_i_poprzedni()
    {
        TForm1 &o = *s_.okno;
        pokaz(QStringLiteral("a\r\nb\r\nc\r\nd"), QStringLiteral("line 2 column 1 - Warning: a\nline 3 column 1 - Warning: b\n"
                                                          "Tidy found 2 warnings and 0 errors!\nInfo: x\n"));
        QListWidget *l = o.ListBox1;
        TSynEdit *e = o.aktywny_edytor();
        QCOMPARE(l->currentRow(), 1);
        QAction *nastepny = o.pozycja(QStringLiteral("MenuItem966"));
        QAction *poprzedni = o.pozycja(QStringLiteral("MenuItem972"));
        poprzedni->trigger(); // the summary is above: nothing
        QCOMPARE(l->currentRow(), 1);
        QCOMPARE(e->CaretY(), 1);
        nastepny->trigger();
        QCOMPARE(l->currentRow(), 2);
        QCOMPARE(e->CaretY(), 3);
        nastepny->trigger(); // "Info:" below: nothing
        QCOMPARE(l->currentRow(), 2);
        o.pozycja(QStringLiteral("MenuItem973"))->trigger();
        QCOMPARE(l->currentRow(), 1);
        QCOMPARE(e->CaretY(), 2);
        // Hidden list: nothing, though the commands are enabled.
        o.ukryj_wyniki_walidacji();
        QVERIFY(nastepny->isEnabled());
        nastepny->trigger();
        QCOMPARE(l->currentRow(), 1);
    }

    void margines()
    {
        TForm1 &o = *s_.okno;
        QStringList linie;
        for (int i = 1; i <= 40; ++i)
            linie << QStringLiteral("\tlinia %1").arg(i);
        pokaz(linie.join(QStringLiteral("\r\n")), QStringLiteral("line 30 column 5 - Warning: a\nline 30 column 7 - Warning: b\n"
                                                                 "line 35 column 1 - Warning: c\n"));
        TSynEdit *e = o.aktywny_edytor();
        QCOMPARE(test::linie_ze_znacznikiem(e), (QList<int>{30, 35}));
        QVERIFY(e->marginMarkerMask(0) & (1 << TSynEdit::MARKER_WALIDACJI));
        auto klik = [&](int linia) { emit e->marginClicked(0, linia - 1, Qt::NoModifier); };
        o.ListBox1->setCurrentRow(2);
        klik(3);
        QCOMPARE(o.ListBox1->currentRow(), 2);
        klik(30);
        QCOMPARE(o.ListBox1->currentRow(), 0);
        QCOMPARE(e->CaretY(), 30);
        QCOMPARE(e->CaretPos() - e->text().indexOf(QStringLiteral("\tlinia 30")), 3);
    }

    void kopiowanie_i_zamykanie()
    {
        TForm1 &o = *s_.okno;
        pokaz(QStringLiteral("a\r\nb"), QStringLiteral("line 1 column 1 - Warning: a\n\nżółw\nTidy found 1 warning and 0 errors!\n"));
        QListWidget *l = o.ListBox1;
        QAction *wyrozniony = o.pozycja(QStringLiteral("MenuItem291"));
        QAction *w_menu = o.pozycja(QStringLiteral("MenuItem23"));
        QVERIFY(wyrozniony->isEnabled() && w_menu->isEnabled());
        w_menu->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("line 1 column 1 - Warning: a"));
        l->setCurrentRow(2); // the empty row
        QVERIFY(!wyrozniony->isEnabled() && !w_menu->isEnabled());
        o.pozycja(QStringLiteral("MenuItem445"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Tidy found 1 warning and 0 errors!\r\nline 1 column 1 - Warning: a\r\n\r\nżółw\r\n"));

        // The close picture: the panel, its rows and the marks go.
        TSynEdit *e = o.aktywny_edytor();
        QTest::mouseClick(o.Image2, Qt::LeftButton);
        QVERIFY(o.ListBox1->isHidden());
        QCOMPARE(l->count(), 0);
        QCOMPARE(e->marginMarkerMask(0) & (1 << TSynEdit::MARKER_WALIDACJI), 0);
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem966"))->isEnabled());
        o.edycja->ApplicationProperties1Idle();
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem362"))->isEnabled());
        // The editor's pop-up no longer offers next and previous.
        QMenu *m = o.popup(QStringLiteral("PM_SynEdit"));
        o.edycja->PM_SynEditPopup(m);
        QVERIFY(!o.pozycja(QStringLiteral("MenuItem962"))->isVisible());
    }

    // The panel opens about eight rows high; a height the user set with the
    // splitter is kept for the rest of the run; the editor always keeps a
    // few lines.
    void wysokosc_panelu()
    {
        TForm1 &o = *s_.okno;
        o.resize(1000, 760);
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QStringList linie, komunikaty;
        for (int i = 1; i <= 40; ++i) {
            linie << QStringLiteral("linia %1").arg(i);
            komunikaty << QStringLiteral("line %1 column 1 - Warning: x").arg(i);
        }
        const QString tekst = linie.join(QStringLiteral("\n"));
        pokaz(tekst, komunikaty.join(QLatin1Char('\n')));
        QListWidget *l = o.ListBox1;
        QWidget *pasmo = l->parentWidget();
        TSynEdit *e = o.aktywny_edytor();
        const int wiersz = l->sizeHintForRow(0);
        const int linia = int(e->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
        QVERIFY(wiersz > 0 && linia > 0);
        QTRY_VERIFY2(l->viewport()->height() >= 8 * wiersz, qPrintable(QString::number(l->viewport()->height())));
        QVERIFY(l->viewport()->height() < 10 * wiersz);

        // Dragged higher by the user: closed and opened again, it keeps that.
        QSplitter *s = o.Splitter3;
        QWidget *uchwyt = s->handle(s->indexOf(pasmo));
        QTRY_VERIFY(uchwyt->isVisible()); // the splitter has laid out the shown panel
        const int przed = pasmo->height();
        przeciagnij(uchwyt, -3 * wiersz);
        QTRY_VERIFY(pasmo->height() > przed);
        const int ustawiona = pasmo->height();
        walidacja(o).MenuItem177Click(&o);
        QVERIFY(pasmo->isHidden());
        pokaz(tekst, komunikaty.join(QLatin1Char('\n')));
        QTRY_COMPARE(pasmo->height(), ustawiona);

        // Dragged to the top: the editor keeps a few lines.
        przeciagnij(uchwyt, -2000);
        QTRY_VERIFY(e->viewport()->height() >= 3 * linia);
        QVERIFY(!s->isCollapsible(s->indexOf(o.Splitter1)));
        // A window as low as it goes: the panel gives way to the editor's
        // few lines.
        walidacja(o).MenuItem177Click(&o);
        o.resize(1000, 1);
        QTRY_VERIFY(o.height() < 700);
        pokaz(tekst, komunikaty.join(QLatin1Char('\n')));
        QTRY_VERIFY(pasmo->isVisible());
        QTRY_VERIFY(e->viewport()->height() >= 3 * linia);
        QVERIFY(l->viewport()->height() > 0);
    }

    // The panel as a validation with the real checker opens it in the shown
    // window, at the program's start size and at a larger one: about eight
    // rows high; dragged up, the editor keeps about four lines; dragged
    // down, the panel goes to its least height; a height the user set is
    // kept for the run.
    void wysokosc_w_oknie_data()
    {
        QTest::addColumn<QSize>("rozmiar");     // as shown; empty: the size the window starts with
        QTest::addColumn<QSize>("pozniej");     // made so by the user once shown; empty: kept
        QTest::newRow("start size") << QSize() << QSize();
        QTest::newRow("1200x1000") << QSize(1200, 1000) << QSize();
        QTest::newRow("start size, then 1200x1000") << QSize() << QSize(1200, 1000);
    }
    void wysokosc_w_oknie()
    {
        QFETCH(QSize, rozmiar);
        QFETCH(QSize, pozniej);
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty(), "tidy is not installed");
        TForm1 &o = *s_.okno;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        // The design's size, as far as the test's screen holds it; a larger
        // one made so once shown (the showing fits the window to the screen).
        if (rozmiar.isValid()) {
            o.resize(rozmiar);
            QTRY_COMPARE(o.size(), rozmiar);
        } else {
            QCOMPARE(o.size(), QSize(874, 633).boundedTo(o.screen()->availableGeometry().size()
                                                         - (o.frameGeometry().size() - o.size())));
        }
        if (pozniej.isValid()) {
            o.resize(pozniej);
            QTRY_COMPARE(o.size(), pozniej);
        }

        QTemporaryDir pliki;
        test::Dialogi dialogi;
        QVERIFY(waliduj_strone_z_komunikatami(o, pliki));
        QVERIFY2(s_.komunikaty->teksty().isEmpty(), qPrintable(s_.komunikaty->teksty().join(u'|')));

        QListWidget *l = o.ListBox1;
        TSynEdit *e = o.aktywny_edytor();
        QSplitter *s = o.Splitter3;
        QWidget *pasmo = l->parentWidget();
        QWidget *uchwyt = s->handle(s->indexOf(pasmo));
        QTRY_VERIFY(l->isVisible() && uchwyt->isVisible());
        QVERIFY(l->count() > 20);
        const int wiersz = l->visualItemRect(l->item(0)).height();
        const int linia = int(e->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
        QVERIFY(wiersz > 0 && linia > 0 && linia < 3 * QFontMetrics(e->font()).height());
        auto opis = [&] {
            return QStringLiteral("list %1 px (rows of %2), editor %3 px (lines of %4)")
                .arg(l->viewport()->height()).arg(wiersz).arg(e->viewport()->height()).arg(linia);
        };
        QTRY_VERIFY2(l->viewport()->height() >= 7 * wiersz && l->viewport()->height() <= 10 * wiersz, qPrintable(opis()));

        // Dragged to the top: the editor keeps about four lines.
        przeciagnij_mysza(uchwyt, -2000);
        QTRY_VERIFY2(e->viewport()->height() >= 3 * linia && e->viewport()->height() <= 6 * linia, qPrintable(opis()));
        QVERIFY2(l->viewport()->height() > 12 * wiersz, qPrintable(opis()));

        // Dragged to the bottom: the panel at its least height, all of it
        // inside the window.
        przeciagnij_mysza(uchwyt, 2000);
        QTRY_COMPARE(s->sizes().value(s->indexOf(pasmo)), pasmo->minimumHeight());
        QCOMPARE(pasmo->height(), pasmo->minimumHeight());
        QCOMPARE(l->visibleRegion().boundingRect().height(), l->height());
        QVERIFY2(l->viewport()->height() >= wiersz, qPrintable(opis()));

        // Set higher: closed and validated again, it keeps that.
        przeciagnij_mysza(uchwyt, -12 * wiersz);
        const int ustawiona = l->height();
        QVERIFY2(ustawiona > pasmo->minimumHeight() + 10 * wiersz, qPrintable(opis()));
        walidacja(o).MenuItem177Click(&o);
        QTRY_VERIFY(!uchwyt->isVisible());
        o.uruchom(QStringLiteral("MenuItem113Click"), &o);
        QTRY_VERIFY(l->isVisible());
        QTRY_COMPARE(l->height(), ustawiona);
    }

    // The window keeps the size the user gives it, the whole frame as an
    // 800x600 screen holds it or the least size it goes to: a validation
    // showing the results and the picture closing them change nothing of it.
    void rozmiar_okna_data()
    {
        QTest::addColumn<QSize>("ramka"); // the whole frame; empty: the least size
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("least size") << QSize();
    }
    void rozmiar_okna()
    {
        QFETCH(QSize, ramka);
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty(), "tidy is not installed");
        TForm1 &o = *s_.okno;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        const QSize brzeg = o.frameGeometry().size() - o.size();
        o.resize(ramka.isValid() ? ramka - brzeg : QSize(1, 1));
        if (ramka.isValid())
            QTRY_COMPARE(o.frameGeometry().size(), ramka);
        else
            QTRY_COMPARE(o.size(), o.minimumSize());
        const QSize rozmiar = o.size();
        // Far below what an 800x600 screen holds.
        QVERIFY2(o.minimumSize().width() <= 480 && o.minimumSize().height() <= 360,
                 qPrintable(QStringLiteral("%1x%2").arg(o.minimumSize().width()).arg(o.minimumSize().height())));

        QTemporaryDir pliki;
        test::Dialogi dialogi;
        QVERIFY(waliduj_strone_z_komunikatami(o, pliki));
        QVERIFY2(s_.komunikaty->teksty().isEmpty(), qPrintable(s_.komunikaty->teksty().join(u'|')));
        QListWidget *l = o.ListBox1;
        QSplitter *s = o.Splitter3;
        QWidget *uchwyt = s->handle(s->indexOf(l->parentWidget()));
        QTRY_VERIFY(l->isVisible() && uchwyt->isVisible() && o.Image2->isVisible());
        o.edycja->ApplicationProperties1Idle(); // as the event loop does before the user clicks
        QVERIFY(o.pozycja(QStringLiteral("MenuItem362"))->isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(o.size(), rozmiar);
        QVERIFY(l->count() > 20);
        QVERIFY(l->viewport()->height() >= l->visualItemRect(l->item(0)).height());

        QTest::mouseClick(o.Image2, Qt::LeftButton);
        QTRY_VERIFY(!uchwyt->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(o.size(), rozmiar);
    }

    // The strip above the results: the close picture at its right end (10 by
    // 10, 3 pixels from the window's edge) closes them with a click; a
    // click anywhere else keeps the list and its rows, a drag there resizes
    // the list, and a press on the picture let go off it closes nothing.
    void pasek_nad_wynikami()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty(), "tidy is not installed");
        TForm1 &o = *s_.okno;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QTemporaryDir pliki;
        test::Dialogi dialogi;
        QVERIFY(waliduj_strone_z_komunikatami(o, pliki));
        QListWidget *l = o.ListBox1;
        QSplitter *s = o.Splitter3;
        QWidget *uchwyt = s->handle(s->indexOf(l->parentWidget()));
        QTRY_VERIFY(l->isVisible() && uchwyt->isVisible() && o.Image2->isVisible());
        o.edycja->ApplicationProperties1Idle(); // as the event loop does before the user clicks
        QVERIFY(o.pozycja(QStringLiteral("MenuItem362"))->isEnabled());
        const QStringList wiersze = test::wiersze_listy(o);
        QVERIFY(wiersze.size() > 20);

        const QRect obraz(o.Image2->mapTo(&o, QPoint(0, 0)), o.Image2->size());
        const QRect pasek(uchwyt->mapTo(&o, QPoint(0, 0)), uchwyt->size());
        QCOMPARE(obraz.size(), QSize(10, 10));
        QVERIFY(pasek.contains(obraz));
        QCOMPARE(obraz.right() + 1, o.width() - 3);
        QVERIFY(pasek.height() >= 10);
        QCOMPARE(pasek.bottom() + 1, l->mapTo(&o, QPoint(0, 0)).y());

        const int y = uchwyt->height() / 2;
        const int obok = obraz.left() - pasek.left();
        for (int x : {obok - 300, obok - 2, 5}) {
            QTest::mouseClick(uchwyt, Qt::LeftButton, {}, QPoint(x, y));
            QVERIFY2(l->isVisible() && test::wiersze_listy(o) == wiersze, qPrintable(QString::number(x)));
        }

        const int przed = l->height();
        przeciagnij_mysza(uchwyt, -60, QPoint(obok - 300, y));
        QTRY_COMPARE(l->height(), przed + 60);
        QVERIFY(l->isVisible());
        QCOMPARE(test::wiersze_listy(o), wiersze);

        QTest::mousePress(o.Image2, Qt::LeftButton);
        QTest::mouseRelease(o.Image2, Qt::LeftButton, {}, QPoint(-300, 5));
        QVERIFY(l->isVisible());
        QCOMPARE(l->height(), przed + 60);
        QCOMPARE(test::wiersze_listy(o), wiersze);

        QTest::mouseClick(o.Image2, Qt::LeftButton);
        QTRY_VERIFY(!uchwyt->isVisible());
        QVERIFY(l->isHidden());
        QCOMPARE(l->count(), 0);
    }

    void walidatory_online()
    {
        TForm1 &o = *s_.okno;
        PrzegladarkaWalidacji p;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &p, "otworz");
        o.uruchom(QStringLiteral("MenuItem359Click"), &o);
        o.uruchom(QStringLiteral("MenuItem256Click"), &o);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(p.adresy, (QList<QUrl>{QUrl(ADRES_WALIDATORA_HTML), QUrl(ADRES_WALIDATORA_CSS)}));
        QVERIFY(s_.komunikaty->teksty().isEmpty());
    }
};

MARLUNE_TEST_MAIN(TestPanelWalidacji)
#include "test_panel_walidacji.moc"
