// The brace highlight beside the caret: which braces light up and with which
// partner (the same answers as Scintilla's own search), a missing partner,
// strict and sloppy, and a partner beyond the first search's reach, which
// lights up only after the search has gone on between events; the look of a
// matched pair.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "documents/Dokumenty.h"
#include "shell/DopasowanieNawiasow.h"
#include "shell/Edytor.h"
#include "shell/Unit1.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <QtTest>
#include <memory>

using namespace marlune;
using Podswietlenie = DopasowanieNawiasow::Podswietlenie;
using S = QsciScintillaBase;

Q_DECLARE_METATYPE(QsciScintilla::BraceMatch)

namespace {

enum class Lekser { Brak, Html, JavaScript };

std::unique_ptr<QsciLexer> lekser(Lekser l)
{
    switch (l) {
    case Lekser::Html: return std::make_unique<QsciLexerHTML>();
    case Lekser::JavaScript: return std::make_unique<QsciLexerJavaScript>();
    case Lekser::Brak: break;
    }
    return nullptr;
}

// A page whose braces sit in text, tags, script code, script strings and
// comments, style rules and PHP, nested and not, some without a partner.
QByteArray strona()
{
    return "<html><head><style>p { color: red; } a[href] { x: url(a(b).png) }</style>\n"
           "<script>function f(a) { if (a[0] > (1)) { return \"(}\" + '[' ; } // ) {\n"
           "  var t = [1, [2, (3)]]; /* ] */ g({x: [a]}); }\n"
           "</script></head><body onload=\"f([1])\">(tekst [w] {nawiasach}) ) ] <b>x</b>\n"
           "<?php if ($a[1] > 2) { echo \"(\"; } ?> < > >> <<\n"
           "{ ( [ </body></html>\n";
}

} // namespace

class TestNawiasy : public QObject {
    Q_OBJECT
    QTemporaryDir dom_;
    std::unique_ptr<testy_powloki::CzystyMagazyn> magazyn_;
    std::unique_ptr<TSynEdit> e_;
    std::unique_ptr<QsciLexer> lekser_;

    DopasowanieNawiasow *d() { return DopasowanieNawiasow::dla(e_.get()); }

    void ustaw(const QByteArray &tekst, Lekser l = Lekser::Brak)
    {
        e_->setLexer(nullptr);
        lekser_ = lekser(l);
        e_->setLexer(lekser_.get());
        e_->setTextAll(QString::fromUtf8(tekst));
    }

    // The caret moved as the user moves it, the highlight as the editor
    // shows it after the events of that move.
    Podswietlenie po_ruchu(long pozycja)
    {
        e_->SendScintilla(S::SCI_GOTOPOS, pozycja);
        QCoreApplication::processEvents();
        (void)QTest::qWaitFor([this] { return !d()->szuka(); }, ::marlune::testy::limit_ms(20000));
        return d()->podswietlenie();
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
        e_->resize(600, 300);
        e_->show();
        QVERIFY(QTest::qWaitForWindowExposed(e_.get()));
    }

    void cleanup()
    {
        e_.reset();
        lekser_.reset();
    }

    void podswietlenie_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<int>("kursor");
        QTest::addColumn<QsciScintilla::BraceMatch>("tryb");
        QTest::addColumn<int>("lekser");
        QTest::addColumn<int>("nawias");
        QTest::addColumn<int>("partner");
        QTest::addColumn<bool>("zly");
        const auto S = QsciScintilla::StrictBraceMatch, L = QsciScintilla::SloppyBraceMatch;
        const int B = int(Lekser::Brak), H = int(Lekser::Html), J = int(Lekser::JavaScript);
        QTest::newRow("after an opening brace") << QByteArray("a(b)c") << 2 << S << B << 1 << 3 << false;
        QTest::newRow("after a closing brace") << QByteArray("a(b)c") << 4 << S << B << 3 << 1 << false;
        QTest::newRow("strict: before a brace, nothing") << QByteArray("a(b)c") << 1 << S << B << -1 << -1 << false;
        QTest::newRow("strict: before a closing one") << QByteArray("a(b)c") << 3 << S << B << -1 << -1 << false;
        QTest::newRow("sloppy: before a brace") << QByteArray("a(b)c") << 1 << L << B << 1 << 3 << false;
        QTest::newRow("sloppy: the one before wins") << QByteArray("(a)(b)") << 3 << L << B << 2 << 0 << false;
        QTest::newRow("no partner") << QByteArray("ab)c") << 3 << S << B << 2 << -1 << true;
        QTest::newRow("outer one open") << QByteArray("a(b(c)d") << 2 << S << B << 1 << -1 << true;
        QTest::newRow("nested, across lines")
            << QByteArray("f([{\r\n  <x>\r\n}])") << 3 << S << B << 2 << 14 << false;
        QTest::newRow("angle brackets are braces") << QByteArray("<p>x") << 3 << S << B << 2 << 0 << false;
        QTest::newRow("a brace at the very start") << QByteArray("(x)") << 1 << S << B << 0 << 2 << false;
        QTest::newRow("caret at the start") << QByteArray("(x)") << 0 << S << B << -1 << -1 << false;
        QTest::newRow("off") << QByteArray("a(b)c") << 2 << QsciScintilla::NoBraceMatch << B << -1 << -1 << false;
        // A lexer with a brace style counts only braces of that style.
        QTest::newRow("script: brace in a string is none")
            << QByteArray("s = \"(\" + f()") << 6 << S << J << -1 << -1 << false;
        QTest::newRow("script: string braces skipped")
            << QByteArray("f(\")\", a)") << 2 << S << J << 1 << 8 << false;
        // Without one every brace counts, the partner still of the same style.
        QTest::newRow("page: script string skipped")
            << QByteArray("<script>f(\")\")</script>") << 10 << S << H << 9 << 13 << false;
        QTest::newRow("page: a tag's brackets") << QByteArray("<p>x</p>") << 3 << S << H << 2 << 0 << false;
    }

    void podswietlenie()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(int, kursor);
        QFETCH(QsciScintilla::BraceMatch, tryb);
        QFETCH(int, lekser);
        QFETCH(int, nawias);
        QFETCH(int, partner);
        QFETCH(bool, zly);
        ustaw(tekst, Lekser(lekser));
        d()->ustaw_tryb(tryb);
        e_->SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        // From elsewhere, so that the move to `kursor` is a move.
        po_ruchu(kursor == 0 ? 1 : 0);
        QCOMPARE(po_ruchu(kursor), (Podswietlenie{nawias, partner, zly}));
        QCOMPARE(e_->braceMatching(), QsciScintilla::NoBraceMatch);
    }

    // Every brace of a page gets the partner Scintilla's own search gives,
    // with the whole page styled and with styling stopped part way (past
    // which every brace counts): `przerwa` cut after its first character.
    void jak_wlasne_szukanie_edytora_data()
    {
        QTest::addColumn<int>("lekser");
        QTest::addColumn<QByteArray>("przerwa");
        QTest::newRow("page, styled") << int(Lekser::Html) << QByteArray();
        QTest::newRow("page, styled up to a tag") << int(Lekser::Html) << QByteArray("><body");
        QTest::newRow("script lexer") << int(Lekser::JavaScript) << QByteArray();
        QTest::newRow("script lexer, styled up to a brace in a string") << int(Lekser::JavaScript) << QByteArray("\"(}");
        QTest::newRow("no lexer") << int(Lekser::Brak) << QByteArray();
    }

    void jak_wlasne_szukanie_edytora()
    {
        QFETCH(int, lekser);
        QFETCH(QByteArray, przerwa);
        const QByteArray t = strona();
        ustaw(t, Lekser(lekser));
        e_->SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        if (!przerwa.isEmpty()) {
            // A change unstyles what follows it.
            const long p = t.indexOf(przerwa) + 1;
            e_->SendScintilla(S::SCI_INSERTTEXT, p, " ");
            e_->SendScintilla(S::SCI_DELETERANGE, p, 1L);
            QCOMPARE(long(e_->SendScintilla(S::SCI_GETENDSTYLED)), p);
        }
        int nawiasow = 0, z_partnerem = 0;
        for (long p = 0; p < t.size(); ++p) {
            if (!QByteArray("()[]{}<>").contains(t.at(qsizetype(p))))
                continue;
            ++nawiasow;
            const long oczekiwany = e_->SendScintilla(S::SCI_BRACEMATCH, p, 0L);
            z_partnerem += oczekiwany >= 0;
            QVERIFY2(d()->partner(p) == oczekiwany, qPrintable(QStringLiteral("brace at %1").arg(p)));
        }
        QVERIFY(nawiasow > 80);
        QVERIFY(z_partnerem > 20);
        QVERIFY(z_partnerem < nawiasow);
    }

    // A partner beyond the first search's reach: nothing is lit on the move
    // itself, then the search goes on between events and lights the pair;
    // a brace with no partner at all ends lit as such.
    void partner_poza_zasiegiem_data()
    {
        QTest::addColumn<bool>("jest_partner");
        QTest::addColumn<bool>("wstecz");
        QTest::newRow("forward") << true << false;
        QTest::newRow("backward") << true << true;
        QTest::newRow("forward, none") << false << false;
        QTest::newRow("backward, none") << false << true;
    }

    void partner_poza_zasiegiem()
    {
        QFETCH(bool, jest_partner);
        QFETCH(bool, wstecz);
        // About 3 MB of lines, with braces of their own, balanced.
        QByteArray srodek;
        const QByteArray linia = "<p class=\"a\">f(x) { y[1] } tekst tekst tekst tekst tekst tekst</p>\r\n";
        srodek.reserve(3'000'000 + linia.size());
        while (srodek.size() < 3'000'000)
            srodek += linia;
        const QByteArray tekst = wstecz ? (jest_partner ? "(" : "x") + srodek + ")" : "(" + srodek + (jest_partner ? ")" : "x");
        ustaw(tekst);
        DopasowanieNawiasow *n = d();
        QVERIFY(n->okno < srodek.size() / 4);
        const long nawias = wstecz ? tekst.size() - 1 : 0;
        const long kursor = nawias + 1;
        po_ruchu(kursor == 1 ? 2 : 1);
        e_->SendScintilla(S::SCI_GOTOPOS, kursor);
        n->odswiez();
        QCOMPARE(n->podswietlenie(), Podswietlenie{});
        QVERIFY(n->szuka());
        QTRY_VERIFY_WITH_TIMEOUT(!n->szuka(), ::marlune::testy::limit_ms(20000));
        const long partner = jest_partner ? (wstecz ? 0 : tekst.size() - 1) : -1;
        QCOMPARE(n->podswietlenie(), (Podswietlenie{nawias, partner, !jest_partner}));
        // Scrolling leaves the answer and starts no new search.
        e_->SendScintilla(S::SCI_LINESCROLL, 0L, 40L);
        QCoreApplication::processEvents();
        QVERIFY(!n->szuka());
        QCOMPARE(n->podswietlenie(), (Podswietlenie{nawias, partner, !jest_partner}));
    }

    // An edit while the search goes on drops it; the search after the edit
    // answers for the text as it is now.
    void zmiana_w_trakcie_szukania()
    {
        QByteArray tekst = "(";
        tekst += QByteArray(2'000'000, 'x');
        tekst += ")";
        ustaw(tekst);
        DopasowanieNawiasow *n = d();
        po_ruchu(2);
        e_->SendScintilla(S::SCI_GOTOPOS, 1L);
        n->odswiez();
        QVERIFY(n->szuka());
        e_->SendScintilla(S::SCI_INSERTTEXT, 1L, "((");
        QVERIFY(!n->szuka());
        // The caret is still after the first "(", now followed by two more.
        QCOMPARE(po_ruchu(1), (Podswietlenie{0, -1, true}));
        QCOMPARE(po_ruchu(3), (Podswietlenie{2, long(tekst.size()) + 1, false}));
    }

    // A matched pair is drawn bold in the brace's own colour and font on the
    // set background, one without a partner red; a lexer change resets the editor's styles, and the
    // next move puts the look back.
    void wyglad()
    {
        auto zgodny = [this](long nawias, long tlo, bool zly = false) {
            const unsigned long styl = e_->SendScintilla(S::SCI_GETSTYLEAT, nawias);
            const unsigned long jasny = zly ? S::STYLE_BRACEBAD : S::STYLE_BRACELIGHT;
            auto f = [this](unsigned long st) {
                QByteArray b(int(e_->SendScintilla(S::SCI_STYLEGETFONT, st, static_cast<void *>(nullptr))), '\0');
                e_->SendScintilla(S::SCI_STYLEGETFONT, st, static_cast<void *>(b.data()));
                return b;
            };
            return e_->SendScintilla(S::SCI_STYLEGETBOLD, jasny) == !zly
                && e_->SendScintilla(S::SCI_STYLEGETFORE, jasny)
                       == (zly ? 0x0000ff : e_->SendScintilla(S::SCI_STYLEGETFORE, styl))
                && e_->SendScintilla(S::SCI_STYLEGETBACK, jasny) == tlo
                && e_->SendScintilla(S::SCI_STYLEGETSIZEFRACTIONAL, jasny)
                       == e_->SendScintilla(S::SCI_STYLEGETSIZEFRACTIONAL, styl)
                && f(jasny) == f(styl) && !f(styl).isEmpty();
        };
        ustaw("f(a) <p> )", Lekser::JavaScript);
        lekser_->setFont(QFont(QStringLiteral("Courier New"), 13));
        lekser_->setColor(QColor(0x80, 0, 0), QsciLexerJavaScript::Operator);
        d()->ustaw_kolor_tla(QColor(0x12, 0x34, 0x56));
        po_ruchu(0);
        QCOMPARE(po_ruchu(2), (Podswietlenie{1, 3, false}));
        QVERIFY(zgodny(1, 0x563412));
        QCOMPARE(e_->SendScintilla(S::SCI_STYLEGETFORE, S::STYLE_BRACELIGHT), 0x000080);
        // Without a partner: red, in the brace's font, on its background.
        QCOMPARE(po_ruchu(10), (Podswietlenie{9, -1, true}));
        QVERIFY(zgodny(9, e_->SendScintilla(S::SCI_STYLEGETBACK, e_->SendScintilla(S::SCI_GETSTYLEAT, 9L)), true));

        ustaw("f(a) <p>", Lekser::Html);
        QCOMPARE(po_ruchu(8), (Podswietlenie{7, 5, false}));
        QVERIFY(zgodny(7, 0x563412));
        // No colour of its own: the brace's background stays.
        d()->ustaw_kolor_tla(QColor());
        QVERIFY(zgodny(7, e_->SendScintilla(S::SCI_STYLEGETBACK, e_->SendScintilla(S::SCI_GETSTYLEAT, 7L))));
    }

    // In a long line a pair whose look differs from the one before only in
    // its colours keeps those colours (setting them would lay the line out
    // again); the pair itself, its boldness and font still follow the
    // brace, and a short line still takes every colour.
    void wyglad_w_dlugiej_linii_data()
    {
        QTest::addColumn<int>("dlugosc");
        QTest::addColumn<bool>("kolory_zostaja");
        QTest::newRow("short line") << 1000 << false;
        QTest::newRow("long line") << int(DopasowanieNawiasow::DLUGA_LINIA) + 1000 << true;
    }
    void wyglad_w_dlugiej_linii()
    {
        QFETCH(int, dlugosc);
        QFETCH(bool, kolory_zostaja);
        const QByteArray poczatek = "<p>" + QByteArray(dlugosc, 'x') + "<script>f(";
        ustaw(poczatek + "a)</script>\nf(a)", Lekser::Html);
        lekser_->setFont(QFont(QStringLiteral("Courier New"), 11), -1);
        lekser_->setColor(QColor(0, 0, 0x80), QsciLexerHTML::Tag);
        lekser_->setColor(QColor(0x80, 0, 0), QsciLexerHTML::JavaScriptSymbol);
        e_->SendScintilla(S::SCI_COLOURISE, 0L, -1L);
        po_ruchu(1);
        QCOMPARE(po_ruchu(3), (Podswietlenie{2, 0, false}));
        QCOMPARE(e_->SendScintilla(S::SCI_STYLEGETFORE, S::STYLE_BRACELIGHT), 0x800000);
        const long nawias = poczatek.size() - 1;
        QCOMPARE(po_ruchu(nawias + 1), (Podswietlenie{nawias, nawias + 2, false}));
        QCOMPARE(e_->SendScintilla(S::SCI_STYLEGETFORE, S::STYLE_BRACELIGHT), kolory_zostaja ? 0x800000 : 0x000080);
        QCOMPARE(e_->SendScintilla(S::SCI_STYLEGETBOLD, S::STYLE_BRACELIGHT), 1);
        // A brace with no partner still turns red: its boldness changes.
        e_->SendScintilla(S::SCI_INSERTTEXT, 1L, ")");
        QCOMPARE(po_ruchu(2), (Podswietlenie{1, -1, true}));
        QCOMPARE(e_->SendScintilla(S::SCI_STYLEGETBOLD, S::STYLE_BRACEBAD), 0);
        // The short second line takes the colours again.
        const long druga = e_->SendScintilla(S::SCI_POSITIONFROMLINE, 1L);
        QCOMPARE(po_ruchu(druga + 2), (Podswietlenie{druga + 1, druga + 3, false}));
        QCOMPARE(e_->SendScintilla(S::SCI_STYLEGETFORE, S::STYLE_BRACELIGHT),
                 e_->SendScintilla(S::SCI_STYLEGETFORE, e_->SendScintilla(S::SCI_GETSTYLEAT, druga + 1)));
    }

    // Each new tab's editor takes the matching mode and the pair's
    // background of the active one, and QScintilla's own matching stays off.
    void nowa_karta()
    {
        TForm1 okno;
        TSynEdit *pierwszy = okno.aktywny_edytor();
        QVERIFY(pierwszy);
        QCOMPARE(DopasowanieNawiasow::dla(pierwszy)->tryb(), QsciScintilla::StrictBraceMatch);
        // "Kolor tła podświetlonych elementów" by default.
        QCOMPARE(DopasowanieNawiasow::dla(pierwszy)->kolor_tla(), QColor(0, 255, 0));
        QVERIFY(otworz_nowa_karte(okno));
        TSynEdit *e = okno.aktywny_edytor();
        QVERIFY(e && e != pierwszy);
        QCOMPARE(DopasowanieNawiasow::dla(e)->tryb(), QsciScintilla::StrictBraceMatch);
        QCOMPARE(e->braceMatching(), QsciScintilla::NoBraceMatch);
        QCOMPARE(DopasowanieNawiasow::dla(e)->kolor_tla(), QColor(0, 255, 0));
    }
};

MARLUNE_TEST_MAIN(TestNawiasy)
#include "test_nawiasy.moc"
