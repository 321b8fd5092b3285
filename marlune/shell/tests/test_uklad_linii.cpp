// The editor's layout of long lines: the caret reported once a move with
// its column, the cache of measured text sized to the longest line and
// giving the widths a fresh measurement gives, indicators on a long line
// scrolled sideways drawn where their characters are, as whole runs, and
// the caret's line shown whole after changes in a long wrapped line.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "shell/Edytor.h"

#include <Qsci/qscilexerhtml.h>
#include <QClipboard>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using S = QsciScintillaBase;

class TestUkladLinii : public QObject {
    Q_OBJECT
    QTemporaryDir dom_;
    std::unique_ptr<testy_powloki::CzystyMagazyn> magazyn_;
    std::unique_ptr<TSynEdit> e_;
    QsciLexerHTML lekser_;

    // x of every position of the first line.
    static QList<long> polozenia(QsciScintilla *e)
    {
        QList<long> x;
        const long koniec = e->SendScintilla(S::SCI_GETLINEENDPOSITION, 0L);
        for (long p = 0; p <= koniec; p = e->SendScintilla(S::SCI_POSITIONAFTER, p)) {
            x += e->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, p);
            if (p == koniec)
                break;
        }
        return x;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dom_.isValid());
        testy_powloki::przenies_katalogi_uzytkownika(dom_);
        magazyn_ = std::make_unique<testy_powloki::CzystyMagazyn>();
    }

    void init()
    {
        e_ = std::make_unique<TSynEdit>();
        e_->setLexer(&lekser_);
        e_->resize(600, 200);
        e_->show();
        QVERIFY(QTest::qWaitForWindowExposed(e_.get()));
    }

    void cleanup() { e_.reset(); }

    // Each caret move is reported once, with the line and the column
    // Scintilla counts (tabs to their stops, a character a column), also
    // after edits before the caret on a long line.
    void kursor_w_sygnale()
    {
        QByteArray linia;
        for (int i = 0; linia.size() < 100000; ++i)
            linia += i % 29 == 0 ? QByteArray("\t") : i % 3 == 0 ? QByteArray("żółw ") : QByteArray("<b>x</b> ");
        e_->ustaw_bajty_utf8("pierwsza\n" + linia);
        QSignalSpy spy(e_.get(), &QsciScintilla::cursorPositionChanged);
        QSignalSpy widok(e_.get(), &QsciScintillaBase::SCN_UPDATEUI);
        const long poczatek = e_->SendScintilla(S::SCI_POSITIONFROMLINE, 1L);
        auto zgloszony = [&](long pos) {
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), 1);
            QCOMPARE(spy.at(0).at(1).toInt(), int(e_->SendScintilla(S::SCI_GETCOLUMN, pos)));
        };
        for (const long cel : {50000L, 50100L, 20000L, 99000L, 10L}) {
            spy.clear();
            const long pos = e_->SendScintilla(S::SCI_POSITIONAFTER,
                                               e_->SendScintilla(S::SCI_POSITIONBEFORE, poczatek + cel + 1));
            e_->SendScintilla(S::SCI_GOTOPOS, pos);
            QTRY_VERIFY(!spy.isEmpty());
            // The view's next update, scrolled with the caret where it is,
            // reports nothing more.
            widok.clear();
            e_->SendScintilla(S::SCI_SETXOFFSET, e_->SendScintilla(S::SCI_GETXOFFSET) + 40);
            QTRY_VERIFY(!widok.isEmpty());
            zgloszony(pos);
            if (QTest::currentTestFailed())
                return;
            // Text before the caret changes its column (and its byte): a
            // move of its own.
            spy.clear();
            e_->SendScintilla(S::SCI_INSERTTEXT, poczatek, "\t");
            QTRY_VERIFY(!spy.isEmpty());
            zgloszony(pos + 1);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The cache of measured runs grows to about a third of the longest
    // line's bytes (powers of two, from 65,536 entries to 2^20), whether
    // that line comes first, after short ones, or is pasted in. A short
    // text keeps QScintilla's own size until it has 16 kB, loaded or typed.
    void pamiec_pozycji_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QByteArray>("wklejony");
        QTest::addColumn<long>("oczekiwana");
        const QByteArray krotkie = QByteArray("<p>akapit</p>\n").repeated(150000);
        const QByteArray dluga = QByteArray("<p>akapit tekstu</p>").repeated(55000); // 1.1 MB
        QTest::newRow("short text") << krotkie.left(16383) << QByteArray() << TSynEdit::POZYCJE_NA_POCZATEK;
        QTest::newRow("16 kB") << krotkie.left(16384) << QByteArray() << TSynEdit::POZYCJE_W_PAMIECI;
        QTest::newRow("typed to 16 kB") << krotkie.left(16383) << QByteArray("x") << TSynEdit::POZYCJE_W_PAMIECI;
        QTest::newRow("short lines") << krotkie << QByteArray() << TSynEdit::POZYCJE_W_PAMIECI;
        QTest::newRow("150 kB line") << dluga.left(150000) << QByteArray() << TSynEdit::POZYCJE_W_PAMIECI;
        QTest::newRow("1.1 MB line") << dluga << QByteArray() << 524288L;
        QTest::newRow("after short lines") << krotkie + dluga + "\n" + krotkie << QByteArray() << 524288L;
        QTest::newRow("pasted into a line") << QByteArray("<p>a</p>\n<p>b</p>") << dluga.left(600000) << 262144L;
        QTest::newRow("lines ending in CR") << QByteArray("<p>akapit</p>\r").repeated(150000) << QByteArray()
                                            << TSynEdit::POZYCJE_W_PAMIECI;
        QTest::newRow("2.2 MB line: the most") << dluga.repeated(2) << QByteArray() << TSynEdit::POZYCJE_NAJWIECEJ;
    }
    void pamiec_pozycji()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QByteArray, wklejony);
        QFETCH(long, oczekiwana);
        e_->ustaw_bajty_utf8(tekst);
        if (!wklejony.isEmpty())
            e_->SendScintilla(S::SCI_INSERTTEXT, 12L, wklejony.constData());
        QCOMPARE(e_->pamiec_pozycji(), oczekiwana);
        QCOMPARE(long(e_->SendScintilla(S::SCI_GETPOSITIONCACHE)), oczekiwana);
    }

    // Widths taken from the cache after the line is laid out again equal
    // those measured afresh by an editor without a cache, for runs of text
    // of every length the cache keeps and longer.
    void szerokosci_z_pamieci_data()
    {
        QTest::addColumn<int>("dlugosc");
        for (const int n : {29, 30, 255, 256, 300, 301, 1000})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void szerokosci_z_pamieci()
    {
        QFETCH(int, dlugosc);
        // A run of text of `dlugosc` bytes, and one of Polish letters.
        QByteArray przebieg;
        for (int i = 0; i < dlugosc; ++i)
            przebieg += "WilzxMm.q"[i % 9];
        const QByteArray polskie = QByteArray("żółćW").repeated(dlugosc / 6 + 1);
        const QByteArray tekst = "<p>" + przebieg + "</p><b>" + polskie + "</b>";
        QsciScintilla bez_pamieci;
        QsciLexerHTML lekser;
        bez_pamieci.setUtf8(true);
        bez_pamieci.setLexer(&lekser);
        bez_pamieci.SendScintilla(S::SCI_SETPOSITIONCACHE, 0UL);
        bez_pamieci.resize(600, 200);
        bez_pamieci.SendScintilla(S::SCI_SETTEXT, tekst.constData());
        bez_pamieci.SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        e_->ustaw_bajty_utf8(tekst);
        e_->SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        // From the text's left edge: the editors' margins differ.
        const auto od_lewej = [](QList<long> x) {
            const long lewy = x.first();
            for (long &v : x)
                v -= lewy;
            return x;
        };
        const QList<long> wzor = od_lewej(polozenia(&bez_pamieci));
        QCOMPARE(od_lewej(polozenia(e_.get())), wzor);
        // Laid out again after a change and its undo: from the cache now.
        e_->SendScintilla(S::SCI_INSERTTEXT, 0UL, "x");
        e_->SendScintilla(S::SCI_DELETERANGE, 0L, 1L);
        e_->SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        QCOMPARE(od_lewej(polozenia(e_.get())), wzor);
    }

    // Pastes of 1.5 to 2 kB, typing and undos inside a long wrapped line,
    // in a seeded sequence: after each step the caret's line is shown
    // whole. Tags are in bold of a proportional font, as the syntax colours
    // may set them, so text takes another width once styled than as it was
    // put in, and the lines a paste splits off wrap anew.
    void kursor_widoczny_w_zawinietej_linii_data()
    {
        QTest::addColumn<int>("co_ile_slow_podzial");
        QTest::newRow("pastes of one line") << 0;
        QTest::newRow("pastes of a few lines") << 40;
        QTest::newRow("pastes of more lines than a screen") << 6;
    }
    void kursor_widoczny_w_zawinietej_linii()
    {
        QFETCH(int, co_ile_slow_podzial);
        QsciLexerHTML lekser;
        QFont czcionka(QStringLiteral("DejaVu Sans"), 10);
        lekser.setFont(czcionka, -1);
        czcionka.setBold(true);
        for (const int styl : {QsciLexerHTML::Tag, QsciLexerHTML::UnknownTag, QsciLexerHTML::Attribute,
                               QsciLexerHTML::UnknownAttribute, QsciLexerHTML::HTMLDoubleQuotedString,
                               QsciLexerHTML::XMLTagEnd})
            lekser.setFont(czcionka, styl);
        TSynEdit e;
        e.setLexer(&lekser);
        e.setWrapMode(QsciScintilla::WrapWord);
        e.resize(600, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QRandomGenerator g(20261216);
        static const char *const slowa[] = {"lorem", "ipsum", "dolor", "zażółć", "gęślą", "<b>", "</b>",
                                            "<p class=\"a\">", "</p>", "<a href=\"/x.html\">", "</a>",
                                            "<script>", "var x=1;", "</script>", "<!-- uwaga", "-->",
                                            "<style>", "p{margin:0}", "</style>"};
        int podzial = 0;
        const auto tekst = [&](int bajty) {
            QByteArray b;
            while (b.size() < bajty) {
                b += slowa[g.bounded(int(std::size(slowa)))];
                b += podzial && g.bounded(podzial) == 0 ? '\n' : ' ';
            }
            return b;
        };
        e.ustaw_bajty_utf8("<p>a</p>\n" + tekst(15000) + "\n<p>b</p>\n");
        QCoreApplication::processEvents();
        podzial = co_ile_slow_podzial;
        for (int krok = 0; krok < 100; ++krok) {
            // The longest line: a paste may have split it.
            long linia = 0;
            for (long l = 1, n = e.SendScintilla(S::SCI_GETLINECOUNT); l < n; ++l)
                if (e.SendScintilla(S::SCI_LINELENGTH, l) > e.SendScintilla(S::SCI_LINELENGTH, linia))
                    linia = l;
            const long poczatek = e.SendScintilla(S::SCI_POSITIONFROMLINE, linia);
            const long koniec = e.SendScintilla(S::SCI_GETLINEENDPOSITION, linia);
            const char *krok_opis = nullptr;
            switch (g.bounded(10)) {
            case 0:
            case 1: {
                krok_opis = "caret moved";
                // A third of the moves near the line's end.
                long p = g.bounded(3) == 0 ? koniec - g.bounded(int(std::min(koniec - poczatek, 3000L)) + 1)
                                           : poczatek + g.bounded(int(koniec - poczatek) + 1);
                p = e.SendScintilla(S::SCI_POSITIONAFTER, e.SendScintilla(S::SCI_POSITIONBEFORE, p));
                e.SendScintilla(S::SCI_GOTOPOS, p);
                break;
            }
            case 2:
            case 3:
            case 4:
                krok_opis = "paste";
                QApplication::clipboard()->setText(QString::fromUtf8(tekst(g.bounded(1500, 2001))));
                e.paste();
                break;
            case 5:
            case 6:
            case 7:
                krok_opis = "typing";
                for (int n = g.bounded(1, 6); n > 0; --n)
                    QTest::keyClick(&e, "ab <>\"/"[g.bounded(7)]);
                break;
            default:
                krok_opis = "undo";
                e.undo();
                break;
            }
            QCoreApplication::processEvents();
            const long pozycja = e.SendScintilla(S::SCI_GETCURRENTPOS);
            const int y = int(e.SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, pozycja));
            const int wysokosc =
                int(e.SendScintilla(S::SCI_TEXTHEIGHT, e.SendScintilla(S::SCI_LINEFROMPOSITION, pozycja)));
            QVERIFY2(y >= 0 && y + wysokosc <= e.viewport()->height(),
                     qPrintable(QStringLiteral("step %1 (%2): the caret's line at %3..%4 of %5")
                                    .arg(krok)
                                    .arg(QLatin1String(krok_opis))
                                    .arg(y)
                                    .arg(y + wysokosc)
                                    .arg(e.viewport()->height())));
        }
    }

    // Indicator runs of a long line scrolled to its middle: a run over the
    // screen, one from off screen on the left into it, one from it off
    // screen on the right, and one wholly off screen, drawn or not.
    void wskazniki_przewinietej_linii_data()
    {
        QTest::addColumn<long>("od");
        QTest::addColumn<long>("do_");
        QTest::addColumn<bool>("widoczny");
        QTest::newRow("over the screen") << 0L << 20000L << true;
        QTest::newRow("from the left") << 5000L << 10030L << true;
        QTest::newRow("to the right") << 10030L << 15000L << true;
        QTest::newRow("off screen") << 2000L << 4000L << false;
    }
    void wskazniki_przewinietej_linii()
    {
        QFETCH(long, od);
        QFETCH(long, do_);
        QFETCH(bool, widoczny);
        e_->ustaw_bajty_utf8(QByteArray(20000, 'x'));
        constexpr int WSKAZNIK = 30;
        e_->SendScintilla(S::SCI_INDICSETSTYLE, WSKAZNIK, long(S::INDIC_FULLBOX));
        e_->SendScintilla(S::SCI_INDICSETFORE, WSKAZNIK, long(0x0000ff)); // red, as BGR
        e_->SendScintilla(S::SCI_INDICSETALPHA, WSKAZNIK, 255L);
        e_->SendScintilla(S::SCI_INDICSETOUTLINEALPHA, WSKAZNIK, 255L);
        e_->SendScintilla(S::SCI_SETINDICATORCURRENT, WSKAZNIK);
        e_->SendScintilla(S::SCI_INDICATORFILLRANGE, od, do_ - od);
        // Chars 10000 onwards at the text area's left edge.
        const long x10000 = e_->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, 10000L);
        const long x0 = e_->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, 0L);
        e_->SendScintilla(S::SCI_SETXOFFSET, x10000 - x0);
        QCOMPARE(long(e_->SendScintilla(S::SCI_GETXOFFSET)), x10000 - x0);
        const QImage obraz = e_->viewport()->grab().toImage();
        const int y = int(e_->SendScintilla(S::SCI_TEXTHEIGHT, 0L)) / 2;
        int czerwone = 0;
        int lewy = obraz.width(), prawy = -1;
        for (int x = int(x0); x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                ++czerwone;
                lewy = std::min(lewy, x);
                prawy = std::max(prawy, x);
            }
        }
        QCOMPARE(czerwone > 0, widoczny);
        if (!widoczny)
            return;
        // Drawn where its characters are on screen, from edge to edge.
        const auto na_ekranie = [&](long p) {
            return int(e_->SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, p));
        };
        const int oczekiwany_lewy = std::max(int(x0), na_ekranie(od));
        const int oczekiwany_prawy = std::min(obraz.width() - 1, na_ekranie(do_) - 1);
        QVERIFY2(std::abs(lewy - oczekiwany_lewy) <= 2, qPrintable(QStringLiteral("%1 %2").arg(lewy).arg(oczekiwany_lewy)));
        QVERIFY2(std::abs(prawy - oczekiwany_prawy) <= 2, qPrintable(QStringLiteral("%1 %2").arg(prawy).arg(oczekiwany_prawy)));
    }

    // An indicator's runs on a long line scrolled sideways look as they do
    // in a wider editor showing them whole: no ends at the window's edges,
    // its pattern in the same phase. A run over the screen, and one coming
    // in from the left beside one going out to the right.
    void wskazniki_jak_w_calosci_data()
    {
        QTest::addColumn<int>("styl");
        QTest::addColumn<bool>("przez_ekran");
        const std::pair<const char *, int> style[] = {
            {"box", S::INDIC_BOX},
            {"roundbox", S::INDIC_ROUNDBOX},
            {"straightbox", S::INDIC_STRAIGHTBOX},
            {"fullbox", S::INDIC_FULLBOX},
            {"squiggle", S::INDIC_SQUIGGLE},
            {"squigglepixmap", S::INDIC_SQUIGGLEPIXMAP},
            {"tt", S::INDIC_TT},
            {"diagonal", S::INDIC_DIAGONAL},
            {"dash", S::INDIC_DASH},
            {"dots", S::INDIC_DOTS},
        };
        for (const auto &[nazwa, styl] : style) {
            QTest::addRow("%s over the screen", nazwa) << styl << true;
            QTest::addRow("%s in and out", nazwa) << styl << false;
        }
    }
    void wskazniki_jak_w_calosci()
    {
        QFETCH(int, styl);
        QFETCH(bool, przez_ekran);
        // The long line second, away from the caret's line.
        const QByteArray tekst = "<p>\n" + QByteArray("<p>akapit tekstu</p>").repeated(1000);
        constexpr int WSKAZNIK = 30;
        const auto x_znaku = [](QsciScintilla &e, long p) {
            return int(e.SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, p));
        };
        const auto przewin = [&](QsciScintilla &e, long p) {
            e.SendScintilla(S::SCI_SETXOFFSET, 0L);
            e.SendScintilla(S::SCI_SETXOFFSET, long(x_znaku(e, p) - x_znaku(e, 0)));
        };
        // Set up as a document tab sets it up, with the editor's font.
        const auto pokaz = [&](TSynEdit &e, QsciLexerHTML &lekser, int szerokosc) {
            e.setLexer(&lekser);
            e.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
            e.resize(szerokosc, 200);
            e.show();
            e.ustaw_bajty_utf8(tekst);
            e.SendScintilla(S::SCI_COLOURISE, 0L, -1L);
            return QTest::qWaitForWindowExposed(&e);
        };
        QsciLexerHTML lekser;
        TSynEdit edytor;
        QVERIFY(pokaz(edytor, lekser, 600));
        const long linia = edytor.SendScintilla(S::SCI_POSITIONFROMLINE, 1L);
        const int wysokosc = int(edytor.SendScintilla(S::SCI_TEXTHEIGHT, 1L));
        // The left edge at the start of a character some 10,000 in, one
        // starting on a whole pixel (with some fonts most start between two).
        long pierwszy = linia + 10000;
        const auto na_pikselu = [&](long p) {
            return edytor.SendScintilla(S::SCI_CHARPOSITIONFROMPOINT, long(x_znaku(edytor, p)), long(wysokosc + 1)) == p;
        };
        while (!na_pikselu(pierwszy) && pierwszy < linia + 12000)
            ++pierwszy;
        QVERIFY(na_pikselu(pierwszy));
        // The runs reach some 50 characters past the edges; the left one
        // starts 3 pixels after a multiple of 4, and no multiple of 7, before
        // the edge, so that a pattern started at the edge is out of phase.
        long od = pierwszy - 50;
        const auto przed_krawedzia = [&] { return x_znaku(edytor, pierwszy) - x_znaku(edytor, od); };
        while (przed_krawedzia() % 4 != 3 || przed_krawedzia() % 7 == 0)
            ++od;
        QVERIFY(od < pierwszy - 20);
        // A control character on screen: drawn clipped to its box.
        const auto dopisz_sterujacy = [&](QsciScintilla &e) {
            e.SendScintilla(S::SCI_INSERTTEXT, pierwszy + 10, "\x01");
            e.SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        };
        dopisz_sterujacy(edytor);
        przewin(edytor, pierwszy);
        const int lewa = x_znaku(edytor, pierwszy);
        const int prawa = edytor.viewport()->width() - int(edytor.SendScintilla(S::SCI_GETMARGINRIGHT));
        const long ostatni = edytor.SendScintilla(S::SCI_POSITIONFROMPOINT, long(prawa), long(wysokosc + 1));
        const long do_ = ostatni + 50;
        const long srodek = (pierwszy + ostatni) / 2;
        QList<std::pair<long, long>> przebiegi;
        if (przez_ekran)
            przebiegi = {{od, do_}};
        else
            przebiegi = {{od, srodek - 3}, {srodek + 3, do_}};
        const auto oznacz = [&](QsciScintilla &e) {
            e.SendScintilla(S::SCI_INDICSETSTYLE, WSKAZNIK, long(styl));
            e.SendScintilla(S::SCI_INDICSETFORE, WSKAZNIK, long(0x0000ff));
            e.SendScintilla(S::SCI_INDICSETALPHA, WSKAZNIK, 60L);
            e.SendScintilla(S::SCI_INDICSETOUTLINEALPHA, WSKAZNIK, 255L);
            e.SendScintilla(S::SCI_SETINDICATORCURRENT, WSKAZNIK);
            for (const auto &[p, k] : przebiegi)
                e.SendScintilla(S::SCI_INDICATORFILLRANGE, p, k - p);
        };
        oznacz(edytor);
        // The reference: the same text, its runs whole on screen.
        QsciLexerHTML lekser_wzoru;
        TSynEdit wzor;
        QVERIFY(pokaz(wzor, lekser_wzoru,
                      edytor.width() + lewa - x_znaku(edytor, od - 10) + x_znaku(edytor, do_ + 10) - prawa));
        dopisz_sterujacy(wzor);
        oznacz(wzor);
        przewin(wzor, od - 10);
        QVERIFY(x_znaku(wzor, od) > lewa);
        QVERIFY(x_znaku(wzor, do_) < wzor.viewport()->width() - int(wzor.SendScintilla(S::SCI_GETMARGINRIGHT)));
        const int przesuniecie = x_znaku(wzor, pierwszy) - lewa;
        const QImage obraz = edytor.viewport()->grab().toImage();
        const QImage obraz_wzoru = wzor.viewport()->grab().toImage();
        // The margins as well: nothing drawn over them.
        int rozne = 0, pierwszy_rozny = -1;
        for (int x = 0; x < prawa; ++x)
            for (int y = wysokosc; y < 2 * wysokosc; ++y)
                if (obraz.pixel(x, y) != obraz_wzoru.pixel(x < lewa ? x : x + przesuniecie, y)) {
                    ++rozne;
                    if (pierwszy_rozny < 0)
                        pierwszy_rozny = x;
                }
        QVERIFY2(rozne == 0, qPrintable(QStringLiteral("%1 pixels differ, the first in column %2 (text %3..%4)")
                                             .arg(rozne)
                                             .arg(pierwszy_rozny)
                                             .arg(lewa)
                                             .arg(prawa)));
    }
};

MARLUNE_TEST_MAIN(TestUkladLinii)
#include "test_uklad_linii.moc"
