// The change marks of the editor's left gutter and the overview strip at its
// right: changed lines yellow, saved ones green, none after a load; the
// strip shown by its setting, its marks and its click.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "documents/Dokumenty.h"
#include "shell/Edytor.h"
#include "shell/PasekNawigacyjny.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "testy/Magazyn.h"

#include <komunikat.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace marlune;
using Zmiana = TSynEdit::Zmiana;
using Znak = PasekNawigacyjny::Znak;

namespace {

// Every line ends with a break, so the editor counts one more, empty line at the end: linie(2) is
// "wiersz 1", "wiersz 2" and an empty third line.
QString linie(int n, const QString &wzor = QStringLiteral("wiersz %1"))
{
    QString t;
    for (int i = 1; i <= n; ++i)
        t += wzor.arg(i) + QStringLiteral("\r\n");
    return t;
}

// Lines (1-based) with the given kind of mark.
QList<int> oznaczone(const TSynEdit *e, Zmiana rodzaj)
{
    // Filled from the top down, so results can be compared with lists written in rising order.
    QList<int> wynik;
    for (int l = 1; l <= e->LineCount(); ++l)
        if (e->ZmianaLinii(l) == rodzaj)
            wynik << l;
    return wynik;
}

// Keeps the order of the given list, which the tests rely on when they look at marks by index.
QList<Znak> znaki_o_priorytecie(const QList<Znak> &znaki, int priorytet)
{
    QList<Znak> wynik;
    for (const Znak &z : znaki)
        if (z.priorytet == priorytet)
            wynik << z;
    return wynik;
}

// False when the file cannot be opened or fewer bytes were written than given, so otworz never
// goes on with a partial file.
bool zapisz_plik(const QString &sciezka, const QByteArray &bajty)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bajty) == bajty.size();
}

} // namespace

// Each test builds the window itself, because some have to store a setting before the window
// exists. Edits go through the editor, and the outcome is read in two ways: line by line with
// ZmianaLinii, and as rectangles from the strip's znaki() for a chosen height in pixels.
class TestZnacznikiZmian : public QObject {
    Q_OBJECT
    QTemporaryDir dom_;
    QTemporaryDir pliki_;
    std::unique_ptr<testy_powloki::CzystyMagazyn> magazyn_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    // Counts the dialogs shown; cleanup expects none, so a test that sets off an unexpected dialog
    // fails even if its own checks pass.
    std::unique_ptr<test::SkryptDialogow> dialogi_;
    std::unique_ptr<TForm1> okno_;

    QString sciezka(const char *nazwa) const { return pliki_.filePath(QString::fromLatin1(nazwa)); }
    // The declared encoding spares the question about it.
    TSynEdit *otworz(const char *nazwa, const QByteArray &tresc)
    {
        const QString p = sciezka(nazwa);
        if (!zapisz_plik(p, "<!-- charset=utf-8 -->" + tresc) || otworz_plik_w_karcie(*okno_, p) != WynikOtwarcia::Otwarty)
            return nullptr;
        return okno_->aktywny_edytor();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dom_.isValid());
        QVERIFY(pliki_.isValid());
        testy_powloki::przenies_katalogi_uzytkownika(dom_);
    }
    void init()
    {
        magazyn_ = std::make_unique<testy_powloki::CzystyMagazyn>();
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<test::SkryptDialogow>();
    }
    void cleanup()
    {
        // The window goes first, while the store, the message recorder and the dialog script it
        // may still use exist. The count below then covers dialogs shown during its destruction
        // too.
        okno_.reset();
        QCOMPARE(dialogi_->pokazane, 0);
        dialogi_.reset();
        komunikaty_.reset();
        magazyn_.reset();
    }

    // Only the lines an edit touched are marked, whatever made the edit.
    void zmienione_linie_data()
    {
        // An edit is a keyword or "column,line:text", the column first. The second column lists
        // the lines expected to be yellow, numbered as they stand after the edit.
        QTest::addColumn<QString>("edycja");
        QTest::addColumn<QList<int>>("zolte");
        QTest::newRow("znak w linii") << "3,2:x" << QList<int>{2};
        QTest::newRow("klawisze") << "klawisze" << QList<int>{3};
        QTest::newRow("Enter na końcu linii") << "5,2:\r\n" << QList<int>{2, 3};
        QTest::newRow("wiersze przed linią") << "1,2:p\r\nq\r\n" << QList<int>{2, 3};
        // "cela" becomes "cp" and "qela", so both lines hold changed text.
        QTest::newRow("wiersze w środku linii") << "2,3:p\r\nq" << QList<int>{3, 4};
        // The removed line cannot carry a mark; the one that moved up into its place, "cela",
        // carries it.
        QTest::newRow("usunięcie linii") << "usun 2" << QList<int>{2};
        QTest::newRow("zamiana zakresów") << "zakresy" << QList<int>{1, 4};
        // Undo brings the text back but the line stays yellow, as the undo is an edit of its own.
        QTest::newRow("cofnięcie") << "cofnij" << QList<int>{1};
    }
    void zmienione_linie()
    {
        QFETCH(QString, edycja);
        QFETCH(QList<int>, zolte);
        okno_ = std::make_unique<TForm1>();
        TSynEdit *e = okno_->SynEdit1;
        // No break at the end, so there are exactly four lines, and the check below finds all four
        // unmarked.
        e->setTextAll(QStringLiteral("ala\r\nbeta\r\ncela\r\ndela"));
        QCOMPARE(oznaczone(e, Zmiana::Brak).size(), 4);
        if (edycja == QLatin1String("klawisze")) {
            e->setCaretXY(3, 3);
            // Real key events, typed after "ce", so marks are tested for the keyboard path as well
            // as for calls.
            QTest::keyClicks(e, QStringLiteral("xy"));
            QCOMPARE(e->LineText(3), QStringLiteral("cexyla"));
        } else if (edycja.startsWith(QLatin1String("usun"))) {
            // The number starts at index 5, after "usun" and the space.
            e->UsunLinie(edycja.mid(5).toInt());
        } else if (edycja == QLatin1String("zakresy")) {
            const QString t = e->Text();
            // Both ranges are given as positions in the old text: 0 to 1 is the first letter, 17
            // to 21 is "dela". The two lines between them must stay unmarked.
            e->zamien_zakresy(t, {{0, 1, QStringLiteral("A")}, {int(t.indexOf(QLatin1String("dela"))), int(t.size()),
                                                                QStringLiteral("D")}});
            QCOMPARE(e->Text(), QStringLiteral("Ala\r\nbeta\r\ncela\r\nD"));
        } else if (edycja == QLatin1String("cofnij")) {
            e->setCaretXY(1, 1);
            e->setSelText(QStringLiteral("z"));
            e->undo();
            QCOMPARE(e->LineText(1), QStringLiteral("ala"));
        } else {
            // Only the first colon separates the place from the text; everything after it is
            // inserted as it stands, breaks included.
            const qsizetype dwukropek = edycja.indexOf(QLatin1Char(':'));
            const QStringList xy = edycja.left(dwukropek).split(QLatin1Char(','));
            e->setCaretXY(xy[0].toInt(), xy[1].toInt());
            e->setSelText(edycja.mid(dwukropek + 1));
        }
        QCOMPARE(oznaczone(e, Zmiana::Niezapisana), zolte);
        QVERIFY(oznaczone(e, Zmiana::Zapisana).isEmpty());
        // Shown in their own 4-pixel column after the line numbers.
        QCOMPARE(e->marginWidth(TSynEdit::MARGINES_ZMIAN), 4);
        // The column shows these two markers and no others, while margin 1, checked next, does not
        // show the yellow one.
        QCOMPARE(e->marginMarkerMask(TSynEdit::MARGINES_ZMIAN),
                 (1 << TSynEdit::MARKER_ZMIANY) | (1 << TSynEdit::MARKER_ZAPISANEJ_ZMIANY));
        QCOMPARE(e->marginMarkerMask(1) & (1 << TSynEdit::MARKER_ZMIANY), 0);
        // A full rectangle fills the whole cell of the margin, so marks on neighbouring lines join
        // into one bar.
        QCOMPARE(e->SendScintilla(QsciScintillaBase::SCI_MARKERSYMBOLDEFINED, TSynEdit::MARKER_ZMIANY),
                 long(QsciScintillaBase::SC_MARK_FULLRECT));
    }

    // A loaded file, a text replaced whole and a new tab start without marks;
    // a large document (changes heard of after the fact) is marked the same.
    void wczytany_tekst_bez_znacznikow_data()
    {
        QTest::addColumn<int>("linii");
        // The two rows lie on either side of PROG_DUZEGO_DOKUMENTU, which the test checks below:
        // 20 lines stay under it, 40000 go over it.
        QTest::newRow("mały") << 20;
        QTest::newRow("duży") << 40000;
    }
    void wczytany_tekst_bez_znacznikow()
    {
        QFETCH(int, linii);
        okno_ = std::make_unique<TForm1>();
        TSynEdit *e = otworz("wczytany.html", linie(linii, QStringLiteral("<p>akapit numer %1 z tekstem</p>")).toUtf8());
        QVERIFY(e);
        // One more than written, because the text ends with a line break.
        QCOMPARE(e->LineCount(), linii + 1);
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(e->Text().size() > TSynEdit::PROG_DUZEGO_DOKUMENTU, linii > 1000);
        // Looks from the first line on for either marker; -1 is Scintilla's answer when no line
        // has one.
        QCOMPARE(e->markerFindNext(0, (1u << TSynEdit::MARKER_ZMIANY) | (1u << TSynEdit::MARKER_ZAPISANEJ_ZMIANY)),
                 -1);
        QVERIFY(znaki_o_priorytecie(e->pasek_nawigacyjny()->znaki(300), PasekNawigacyjny::PRIORYTET_ZMIAN).isEmpty());

        // Several changes in one turn, before the notice of the first.
        e->setCaretXY(1, 5);
        e->setSelText(QStringLiteral("x"));
        e->setCaretXY(1, linii - 1);
        // Inserted at the start of the last line but one that has text, which it splits: "y" takes
        // its place and "z" joins the old text on the next line. With 20 lines the marks are on 5,
        // 19 and 20.
        e->setSelText(QStringLiteral("y\r\nz"));
        // Asked before the event loop has run, so the answer has to be right while notices may
        // still be waiting.
        QCOMPARE(oznaczone(e, Zmiana::Niezapisana), (QList<int>{5, linii - 1, linii}));
        QCoreApplication::processEvents();
        // The waiting notices have now been delivered and must neither move the marks nor add new
        // ones.
        QCOMPARE(oznaczone(e, Zmiana::Niezapisana), (QList<int>{5, linii - 1, linii}));
        // The two neighbours share one mark.
        QCOMPARE(znaki_o_priorytecie(e->pasek_nawigacyjny()->znaki(300), PasekNawigacyjny::PRIORYTET_ZMIAN).size(), 2);

        e->ustaw_bajty_utf8("<p>nowy</p>\r\n");
        QCOMPARE(oznaczone(e, Zmiana::Brak).size(), e->LineCount());
        // Makes a fresh mark, so the whole replacement on the next line has something to clear.
        e->setSelText(QStringLiteral("x"));
        e->setTextAll(linie(linii));
        QCOMPARE(oznaczone(e, Zmiana::Brak).size(), e->LineCount());

        QVERIFY(otworz_nowa_karte(*okno_));
        QVERIFY(okno_->aktywny_edytor() != e);
        // A new tab holds a single empty line, and that line is unmarked.
        QCOMPARE(oznaczone(okno_->aktywny_edytor(), Zmiana::Brak), QList<int>{1});
    }

    // A save turns the yellow marks green; a later change of the line makes
    // it yellow again; a failed save leaves them yellow.
    void zapis_zmienia_na_zielone()
    {
        okno_ = std::make_unique<TForm1>();
        TSynEdit *e = otworz("zapisywany.html", "<p>jeden</p>\r\n<p>dwa</p>\r\n<p>trzy</p>\r\n");
        QVERIFY(e);
        e->setCaretXY(1, 2);
        e->setSelText(QStringLiteral("x"));
        // Runs the save by the name of its handler, the way a menu choice would; the bytes read
        // below prove that the file was written.
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QFile plik(sciezka("zapisywany.html"));
        QVERIFY(plik.open(QIODevice::ReadOnly));
        QCOMPARE(plik.readAll(), QByteArray("<!-- charset=utf-8 --><p>jeden</p>\r\nx<p>dwa</p>\r\n<p>trzy</p>\r\n"));
        QVERIFY(!e->Modified());
        QCOMPARE(oznaczone(e, Zmiana::Zapisana), QList<int>{2});
        QVERIFY(oznaczone(e, Zmiana::Niezapisana).isEmpty());

        e->setCaretXY(1, 3);
        e->setSelText(QStringLiteral("y"));
        e->setCaretXY(1, 2);
        e->setSelText(QStringLiteral("z"));
        QCOMPARE(oznaczone(e, Zmiana::Niezapisana), (QList<int>{2, 3}));
        QVERIFY(oznaczone(e, Zmiana::Zapisana).isEmpty());

        // The strip shows both kinds in the same colours.
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        e->setCaretXY(1, 1);
        e->setSelText(QStringLiteral("w"));
        QCOMPARE(oznaczone(e, Zmiana::Niezapisana), QList<int>{1});
        QCOMPARE(oznaczone(e, Zmiana::Zapisana), (QList<int>{2, 3}));
        // Four lines, counting the empty last one, on 400 pixels give 100 pixels a line, which
        // makes the expected numbers easy to check.
        const QList<Znak> zmiany =
            znaki_o_priorytecie(e->pasek_nawigacyjny()->znaki(400), PasekNawigacyjny::PRIORYTET_ZMIAN);
        QCOMPARE(zmiany.size(), 2);
        QCOMPARE(zmiany[0].kolor, TSynEdit::kolor_zapisanej_zmiany());
        QCOMPARE(zmiany[0].gora, 100);
        QCOMPARE(zmiany[0].wysokosc, 200);
        QCOMPARE(zmiany[1].kolor, QColor(252, 233, 0));
        QCOMPARE(zmiany[1].gora, 0);
        QCOMPARE(zmiany[1].wysokosc, 100);

        // The file cannot be written: nothing is marked saved.
        QVERIFY(QFile::remove(sciezka("zapisywany.html")));
        // A folder now has the file's name, so it cannot be opened for writing, whatever the
        // user's rights are.
        QVERIFY(QDir().mkpath(sciezka("zapisywany.html")));
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        // The only message of the whole test: both earlier saves were silent.
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(e->Modified());
        QCOMPARE(oznaczone(e, Zmiana::Niezapisana), QList<int>{1});
    }

    // The strip follows its setting in the first editor and in the editors
    // of new tabs, which copy it from the active one.
    void pasek_wedlug_ustawienia_data()
    {
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<bool>("widoczny");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        // An empty value means that nothing is stored at all; the strip is then shown.
        QTest::newRow("brak ustawienia") << "" << true;
    }
    void pasek_wedlug_ustawienia()
    {
        QFETCH(QString, wartosc);
        QFETCH(bool, widoczny);
        // Stored before the window is built, so that the first editor already starts with it.
        if (!wartosc.isEmpty())
            QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("Wyświetlaj pasek nawigacyjny zmian i zakładek"),
                                               wartosc));
        okno_ = std::make_unique<TForm1>();
        okno_->resize(900, 600);
        okno_->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
        TSynEdit *pierwszy = okno_->SynEdit1;
        QCOMPARE(pierwszy->pasek_nawigacyjny_widoczny(), widoczny);
        QVERIFY(otworz_nowa_karte(*okno_));
        TSynEdit *nowy = okno_->aktywny_edytor();
        QVERIFY(nowy != pierwszy);
        // Lets the layout of the new tab settle before positions are compared.
        QCoreApplication::processEvents();
        for (TSynEdit *e : {pierwszy, nowy}) {
            QCOMPARE(e->pasek_nawigacyjny_widoczny(), widoczny);
            // A hidden strip has no place to check, so the rest is for visible ones.
            if (!widoczny)
                continue;
            PasekNawigacyjny *p = e->pasek_nawigacyjny();
            QCOMPARE(p->accessibleName(), QStringLiteral("Pasek nawigacyjny zmian i zakładek"));
            QCOMPARE(p->focusPolicy(), Qt::NoFocus);
            // Between the text and the vertical scroll bar, as high as the text.
            const QRect tekst = e->viewport()->geometry();
            // QRect::right() is the last column inside the rectangle, so the strip starts one
            // pixel further, directly beside the text.
            QCOMPARE(p->geometry(), QRect(tekst.right() + 1, tekst.top(), PasekNawigacyjny::SZEROKOSC, tekst.height()));
            if (e->verticalScrollBar()->isVisible())
                QCOMPARE(p->geometry().right() + 1, e->verticalScrollBar()->mapTo(e, QPoint(0, 0)).x());
        }
        // The first editor's strip hidden: the next new tab has none.
        pierwszy->ustaw_pasek_nawigacyjny(false);
        // Makes the first editor active again, since a new tab copies the strip's state from the
        // active editor; the second tab would pass on its own state.
        okno_->PageControl1->setCurrentIndex(0);
        QVERIFY(otworz_nowa_karte(*okno_));
        QVERIFY(!okno_->aktywny_edytor()->pasek_nawigacyjny_widoczny());
        // The text takes over the room of the hidden strip, up to the scroll bar or, without one,
        // to the inner edge of the editor.
        QCOMPARE(pierwszy->viewport()->geometry().right() + 1,
                 pierwszy->verticalScrollBar()->isVisible() ? pierwszy->verticalScrollBar()->mapTo(pierwszy, QPoint(0, 0)).x()
                                                             : pierwszy->contentsRect().right() + 1);
    }

    // A click in the strip scrolls the editor so that the line there stands
    // on the screen.
    void klikniecie_przewija_data()
    {
        QTest::addColumn<double>("miejsce"); // part of the strip's height
        QTest::newRow("góra") << 0.0;
        QTest::newRow("środek") << 0.5;
        // Not 1.0, which would give y equal to the height, one pixel below the strip.
        QTest::newRow("dół") << 0.99;
    }
    void klikniecie_przewija()
    {
        QFETCH(double, miejsce);
        okno_ = std::make_unique<TForm1>();
        okno_->resize(900, 600);
        okno_->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
        TSynEdit *e = okno_->SynEdit1;
        e->setTextAll(linie(1000));
        // Starts away from both ends, so the clicks at the top and at the bottom each have to
        // scroll.
        e->Przewin(300, 0);
        QCoreApplication::processEvents();
        PasekNawigacyjny *p = e->pasek_nawigacyjny();
        QVERIFY(p && p->isVisible() && p->height() > 100);
        const int y = int(miejsce * p->height());
        // Asks the strip's own conversion which line belongs to the clicked row, so the test does
        // not repeat the formula.
        const int linia = PasekNawigacyjny::linia_wiersza(y, e->LineCount(), p->height());
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(p->width() / 2, y));
        const int pierwsza = e->PrzewiniecieWPionie();
        const int na_ekranie = int(e->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        // Guards the check that follows: with hardly any lines visible, the range tested there
        // would say little.
        QVERIFY(na_ekranie > 5);
        QVERIFY2(linia >= pierwsza && linia < pierwsza + na_ekranie,
                 qPrintable(QStringLiteral("%1 not in %2+%3").arg(linia).arg(pierwsza).arg(na_ekranie)));
        // Only the middle click can bring its line to the centre of the screen, give or take one
        // for rounding; near the ends the scrolling stops at the edge of the text.
        if (miejsce > 0.2 && miejsce < 0.8)
            QVERIFY(qAbs(linia - (pierwsza + na_ekranie / 2)) <= 1);
        // The page band follows.
        const QList<Znak> strona = znaki_o_priorytecie(p->znaki(), PasekNawigacyjny::PRIORYTET_STRONY);
        QCOMPARE(strona.size(), 1);
        QCOMPARE(strona[0].gora, PasekNawigacyjny::wiersz_linii(pierwsza, e->LineCount(), p->height()));
        // Clicking the strip must not take the keyboard away from the text.
        QVERIFY(QApplication::focusWidget() != p);
    }

    // A right click in the strip opens the editor's context menu, as in the text.
    void prawy_przycisk_otwiera_menu_edytora()
    {
        okno_ = std::make_unique<TForm1>();
        okno_->resize(900, 600);
        okno_->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
        TSynEdit *e = okno_->SynEdit1;
        PasekNawigacyjny *p = e->pasek_nawigacyjny();
        QVERIFY(p && p->isVisible());
        // Watches the editor's signal and not the strip's, since the strip has to pass the request
        // on.
        QSignalSpy prosby(e, &QWidget::customContextMenuRequested);
        const QPoint miejsce(p->width() / 2, 20);
        QContextMenuEvent zdarzenie(QContextMenuEvent::Mouse, miejsce, p->mapToGlobal(miejsce));
        QCoreApplication::sendEvent(p, &zdarzenie);
        QCOMPARE(prosby.size(), 1);
        // The two widgets have different origins, so both points are compared on the screen: the
        // menu has to open where the click was made.
        QCOMPARE(e->viewport()->mapToGlobal(prosby.at(0).at(0).toPoint()), p->mapToGlobal(miejsce));
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The popup would otherwise stay open and hold the input when the window is destroyed.
        QApplication::activePopupWidget()->hide();
    }

    // Bookmarks in the strip's marks, drawn over the changes and the page.
    void zakladki_na_pasku_data()
    {
        QTest::addColumn<int>("linii");
        QTest::addColumn<int>("wysokosc");
        QTest::addColumn<QList<int>>("zakladki");   // lines, 1-based
        QTest::addColumn<QList<int>>("zmienione");  // lines, 1-based
        QTest::addColumn<QList<QPoint>>("oczekiwane_zakladki"); // top, height
        QTest::addColumn<QList<QPoint>>("oczekiwane_zmiany");
        QTest::newRow("linia ponad piksel") << 100 << 200 << QList<int>{50} << QList<int>{10}
                                            << QList<QPoint>{{98, 2}} << QList<QPoint>{{18, 2}};
        QTest::newRow("wiele linii na piksel") << 1000 << 100 << QList<int>{1, 500, 1000} << QList<int>{100, 101, 102}
                                               << QList<QPoint>{{0, 2}, {49, 2}, {98, 2}} << QList<QPoint>{{9, 3}};
        QTest::newRow("sąsiednie łączone") << 10 << 100 << QList<int>{2, 3} << QList<int>{}
                                           << QList<QPoint>{{10, 20}} << QList<QPoint>{};
        // A bookmark does not replace the change mark of its line; both are listed at the same
        // place and the drawing order decides which is seen.
        QTest::newRow("ta sama linia") << 10 << 100 << QList<int>{4} << QList<int>{4}
                                       << QList<QPoint>{{30, 10}} << QList<QPoint>{{30, 10}};
    }
    void zakladki_na_pasku()
    {
        QFETCH(int, linii);
        QFETCH(int, wysokosc);
        QFETCH(QList<int>, zakladki);
        QFETCH(QList<int>, zmienione);
        QFETCH(QList<QPoint>, oczekiwane_zakladki);
        QFETCH(QList<QPoint>, oczekiwane_zmiany);
        okno_ = std::make_unique<TForm1>();
        TSynEdit *e = okno_->SynEdit1;
        // The last line holds text, so there are exactly `linii` lines.
        e->setTextAll(linie(linii).chopped(2));
        QCOMPARE(e->LineCount(), linii);
        PasekNawigacyjny *p = e->pasek_nawigacyjny();
        QVERIFY(p);
        QVERIFY(znaki_o_priorytecie(p->znaki(wysokosc), PasekNawigacyjny::PRIORYTET_ZAKLADEK).isEmpty());
        // The bookmark's number is the index in the list, so each gets its own; the same numbers
        // clear them at the end.
        for (int i = 0; i < zakladki.size(); ++i)
            e->SetBookMark(i, zakladki[i]);
        // The inserted letter adds no line, so the numbers of the lines still to be changed and of
        // the bookmarks stay right.
        for (int l : zmienione) {
            e->setCaretXY(1, l);
            e->setSelText(QStringLiteral("x"));
        }
        // One snapshot serves all the checks below, so positions and order belong to the same
        // state.
        const QList<Znak> znaki = p->znaki(wysokosc);
        // Packs top and height into a QPoint, x for the top and y for the height, to match the
        // expected columns.
        auto polozenia = [&](int priorytet) {
            QList<QPoint> w;
            for (const Znak &z : znaki_o_priorytecie(znaki, priorytet))
                w << QPoint(z.gora, z.wysokosc);
            return w;
        };
        QCOMPARE(polozenia(PasekNawigacyjny::PRIORYTET_ZAKLADEK), oczekiwane_zakladki);
        QCOMPARE(polozenia(PasekNawigacyjny::PRIORYTET_ZMIAN), oczekiwane_zmiany);
        // Drawing order: the page first, bookmarks last.
        QCOMPARE(znaki.front().priorytet, PasekNawigacyjny::PRIORYTET_STRONY);
        // Marks are drawn in list order, so a priority that fell along the way would put a lower
        // layer over a higher one.
        for (qsizetype i = 1; i < znaki.size(); ++i)
            QVERIFY(znaki[i - 1].priorytet <= znaki[i].priorytet);
        // Holds for every row of the table, as each of them sets at least one bookmark.
        QCOMPARE(znaki.back().priorytet, PasekNawigacyjny::PRIORYTET_ZAKLADEK);

        // A cleared bookmark leaves the strip.
        for (int i = 0; i < zakladki.size(); ++i)
            e->ClearBookMark(i);
        // Only the bookmarks are looked at here; the changed lines keep their marks.
        QVERIFY(znaki_o_priorytecie(p->znaki(wysokosc), PasekNawigacyjny::PRIORYTET_ZAKLADEK).isEmpty());
    }
};

// The moc file included after this line holds the code generated for Q_OBJECT; the class is
// defined in a .cpp file, so that code has to be included after it.
MARLUNE_TEST_MAIN(TestZnacznikiZmian)
#include "test_znaczniki_zmian.moc"
