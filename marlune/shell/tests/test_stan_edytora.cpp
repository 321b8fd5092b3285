// The status bar and the command states that follow the active document.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "Czytnik.h"

#include "documents/Dokumenty.h"
#include "shell/Edytor.h"
#include "shell/StanEdytora.h"
#include "shell/Start.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace marlune;

class TestStanEdytora : public QObject, private testy_powloki::DomZMagazynem {
    Q_OBJECT
    std::unique_ptr<TForm1> okno_;

    bool wlaczona(const char *nazwa) const { return okno_->pozycja(QString::fromLatin1(nazwa))->isEnabled(); }
    bool przycisk(const char *nazwa) const { return okno_->przycisk(QString::fromLatin1(nazwa))->isEnabled(); }

private slots:
    void initTestCase() { przygotuj_dom(); }
    void init() { okno_ = std::make_unique<TForm1>(); }
    void cleanup() { okno_.reset(); }

    // Typing marks the document; undoing every change clears the mark.
    void znacznik_zmiany()
    {
        TSynEdit *e = okno_->SynEdit1;
        e->setSelText(QStringLiteral("a"));
        odswiez_stan_edytora(*okno_, e);
        odswiez_stan_edytora(*okno_, e);
        QCOMPARE(okno_->StatusBar1->tekst(1), QStringLiteral(" Zmodyfikowano"));
        QCOMPARE(okno_->PageControl1->tabText(0), QStringLiteral("*Bez nazwy"));
        e->undo();
        odswiez_stan_edytora(*okno_, e);
        QCOMPARE(okno_->StatusBar1->tekst(1), QString());
        QCOMPARE(okno_->PageControl1->tabText(0), QStringLiteral("Bez nazwy"));
        // A burst of refreshes leaves one trail entry.
        QCOMPARE(okno_->slad_polecen.at(0), QStringLiteral("1:27"));
        QVERIFY(okno_->slad_polecen.at(1) != QLatin1String("1:27"));
    }

    // A held document takes no edit but the holding command's own (which a
    // read-only document of its own refuses); its mark, its own read-only
    // state and its undo history stay as they were, and that state comes
    // back when the last of the nested holds ends, also when it was set
    // meanwhile.
    void wstrzymanie_data()
    {
        QTest::addColumn<bool>("tylko_przed");
        QTest::addColumn<int>("ustawione"); // set while held; -1: not set
        QTest::newRow("zwykły") << false << -1;
        QTest::newRow("tylko do odczytu") << true << -1;
        QTest::newRow("zwykły, zablokowany w trakcie") << false << 1;
        QTest::newRow("tylko do odczytu, odblokowany w trakcie") << true << 0;
    }
    void wstrzymanie()
    {
        QFETCH(bool, tylko_przed);
        QFETCH(int, ustawione);
        TSynEdit *e = okno_->SynEdit1;
        e->setSelText(QStringLiteral("a"));
        odswiez_stan_edytora(*okno_, e);
        e->setReadOnly(tylko_przed);
        test::Czytnik czytnik;
        {
            const TSynEdit::Wstrzymanie wstrzymanie(e);
            {
                const TSynEdit::Wstrzymanie wewnetrzne(e);
            }
            QVERIFY(!czytnik.wstaw(e, 0, QStringLiteral("x")));
            QVERIFY(czytnik.tylko_do_odczytu(e));
            QVERIFY(e->wstrzymany());
            QCOMPARE(e->ReadOnly(), tylko_przed);
            if (ustawione >= 0) {
                e->setReadOnly(ustawione == 1);
                QCOMPARE(e->ReadOnly(), ustawione == 1);
                QVERIFY(!czytnik.wstaw(e, 0, QStringLiteral("x")));
            }
            {
                const TSynEdit::ZmianaWlasna wlasna(e);
                e->setSelText(QStringLiteral("b"));
            }
            QVERIFY(!czytnik.wstaw(e, 0, QStringLiteral("x")));
            odswiez_stan_edytora(*okno_, e);
            QVERIFY(e->Modified());
            QCOMPARE(okno_->PageControl1->tabText(0), QStringLiteral("*Bez nazwy"));
            QCOMPARE(okno_->StatusBar1->tekst(1), QStringLiteral(" Zmodyfikowano"));
        }
        const bool wlasny = ustawione >= 0 ? ustawione == 1 : tylko_przed;
        QVERIFY(!e->wstrzymany());
        QCOMPARE(e->isReadOnly(), wlasny);
        QCOMPARE(e->ReadOnly(), wlasny);
        QCOMPARE(czytnik.tylko_do_odczytu(e), wlasny);
        QCOMPARE(e->Text(), wlasny ? QStringLiteral("a") : QStringLiteral("ab"));
        e->setReadOnly(false);
        e->undo();
        if (!wlasny) {
            QCOMPARE(e->Text(), QStringLiteral("a"));
            e->undo();
        }
        QCOMPARE(e->Text(), QString());
        QVERIFY(!e->isUndoAvailable());
    }

    // An editor that goes while held leaves nothing behind.
    void wstrzymanie_zamknietego()
    {
        auto *e = new TSynEdit;
        const TSynEdit::Wstrzymanie wstrzymanie(e);
        {
            const TSynEdit::ZmianaWlasna wlasna(e);
            delete e;
        }
    }

    void polecenia_wymagajace_tekstu_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("jest");
        QTest::newRow("pusty") << "" << false;
        QTest::newRow("CR LF") << "\r\n" << false;
        QTest::newRow("LF") << "\n" << false;
        QTest::newRow("CR") << "\r" << false;
        QTest::newRow("dwa wiersze") << "\r\n\r\n" << true;
        QTest::newRow("tekst") << "<p>" << true;
    }
    void polecenia_wymagajace_tekstu()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, jest);
        QCOMPARE(tekst_obecny(tekst), jest);
        okno_->SynEdit1->setSelText(tekst);
        odswiez_stan_edytora(*okno_, okno_.get());
        for (const char *n : {"MenuItem131", "MenuItem132", "MenuItem133", "MenuItem121", "MenuItem122",
                              "MenuItem581", "MenuItem580", "MenuItem20", "MenuItem26", "MenuItem304",
                              "MenuItem313", "MenuItem327", "MenuItem336"})
            QVERIFY2(wlaczona(n) == jest, n);
        QCOMPARE(przycisk("SpeedButton11"), jest);
        QCOMPARE(przycisk("SpeedButton12"), jest);
        QVERIFY(wlaczona("MenuItem6"));
        if (!jest) {
            QVERIFY(!wlaczona("MenuItem314"));
            QVERIFY(!wlaczona("MenuItem346"));
        }
        // Print and preview are never switched off here.
        QVERIFY(wlaczona("MenuItem61"));
        QVERIFY(wlaczona("MenuItem119"));
        QVERIFY(przycisk("SpeedButton17"));
        QVERIFY(przycisk("SpeedButton16"));
    }

    // Validation of an untitled document waits for the first change.
    void walidacja_dokumentu_bez_nazwy()
    {
        TSynEdit *e = okno_->SynEdit1;
        e->setTextAll(QStringLiteral("<p>tekst</p>"));
        e->setModified(false);
        odswiez_stan_edytora(*okno_, e);
        QVERIFY(!wlaczona("MenuItem113"));
        QVERIFY(!wlaczona("MenuItem460"));
        QVERIFY(!przycisk("SpeedButton52"));
        QVERIFY(wlaczona("MenuItem131"));
        e->setSelText(QStringLiteral("x"));
        odswiez_stan_edytora(*okno_, e);
        QVERIFY(wlaczona("MenuItem113"));
        QVERIFY(wlaczona("MenuItem460"));
        QVERIFY(przycisk("SpeedButton52"));
    }

    void pozycja_kursora()
    {
        TSynEdit *e = okno_->SynEdit1;
        QString tekst;
        for (int i = 0; i < 15; ++i)
            tekst += QStringLiteral("wiersz\r\n");
        e->setTextAll(tekst);
        e->setCaretXY(5, 12);
        pokaz_pozycje_kursora(*okno_, e);
        QCOMPARE(okno_->StatusBar1->tekst(0), QStringLiteral("12 : 5"));
        QCOMPARE(okno_->slad_polecen.at(0), QStringLiteral("1:25"));
        QVERIFY_THROWS_EXCEPTION(BladRzutowania, pokaz_pozycje_kursora(*okno_, okno_.get()));
    }

    // The column on a long line, counted on from the one asked for before,
    // stays the editor's own after moves, edits before and after the caret,
    // tabs, a changed tab width, undo and a load. Each step is a letter and
    // a number: g go to the byte (its character's start), i insert "\tż" at
    // the byte, d delete 3 bytes at the byte, t tab width, k type "ą", u undo,
    // w load the text again.
    void kolumna_w_dlugiej_linii_data()
    {
        QTest::addColumn<QString>("kroki");
        QTest::newRow("forward and back") << "g40000 g40010 g40500 g39990 g20000 g60000 g59000";
        QTest::newRow("over tabs") << "g10 g30000 g30030 g30005 g29990 g29950 g30040";
        QTest::newRow("edits before the caret") << "g40000 i100 g40003 d200 g40003 i39999 g40010";
        QTest::newRow("edits at and after the caret") << "g40000 i40000 g40000 d40000 g40001 i50000 g40020";
        QTest::newRow("typing and undo") << "g40000 k0 k0 k0 u0 u0 g40001 k0";
        QTest::newRow("tab width") << "g40000 t8 g40010 t2 g40020";
        QTest::newRow("load") << "g40000 w0 g40010 g40020";
    }
    void kolumna_w_dlugiej_linii()
    {
        QFETCH(QString, kroki);
        TSynEdit *e = okno_->SynEdit1;
        using S = QsciScintillaBase;
        // One line: plain text, Polish letters and a tab every so often.
        QByteArray linia;
        for (int i = 0; linia.size() < 80000; ++i)
            linia += i % 37 == 0 ? QByteArray("\t") : i % 5 == 0 ? QByteArray("żółć ") : QByteArray("tekst ");
        e->ustaw_bajty_utf8(linia);
        for (const QString &krok : kroki.split(QLatin1Char(' '))) {
            const long n = krok.mid(1).toLong();
            switch (krok.at(0).toLatin1()) {
            case 'g':
                e->SendScintilla(S::SCI_GOTOPOS,
                                 e->SendScintilla(S::SCI_POSITIONAFTER, e->SendScintilla(S::SCI_POSITIONBEFORE, n + 1)));
                break;
            case 'i':
                e->SendScintilla(S::SCI_INSERTTEXT, n, "\t\xc5\xbc");
                break;
            case 'd':
                e->SendScintilla(S::SCI_DELETERANGE, n, 3L);
                break;
            case 't':
                e->setTabWidth(int(n));
                break;
            case 'k':
                QTest::keyClick(e, Qt::Key_A, Qt::NoModifier);
                e->SendScintilla(S::SCI_ADDTEXT, 2L, "\xc4\x85");
                break;
            case 'u':
                e->undo();
                break;
            case 'w':
                e->ustaw_bajty_utf8(QByteArray(linia).insert(0, "\t\t"));
                break;
            }
            const long pos = e->SendScintilla(S::SCI_GETCURRENTPOS);
            QCOMPARE(e->CaretX(), int(e->SendScintilla(S::SCI_GETCOLUMN, pos)) + 1);
            pokaz_pozycje_kursora(*okno_, e);
            QCOMPARE(okno_->StatusBar1->tekst(0), QStringLiteral("1 : %1").arg(e->SendScintilla(S::SCI_GETCOLUMN, pos) + 1));
        }
    }

    // A loaded text whose first screen holds a line of megabytes shows the
    // busy cursor until its first paint has ended; the same bytes in short
    // lines do not.
    void zajetosc_przy_dlugiej_linii_data()
    {
        QTest::addColumn<bool>("jedna_linia");
        QTest::newRow("one long line") << true;
        QTest::newRow("short lines") << false;
    }
    void zajetosc_przy_dlugiej_linii()
    {
        QFETCH(bool, jedna_linia);
        okno_->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
        TSynEdit *e = okno_->aktywny_edytor();
        QByteArray tekst;
        while (tekst.size() <= TSynEdit::DLUGA_LINIA_WCZYTANIA)
            tekst += jedna_linia ? QByteArray("<p>akapit tekstu</p>") : QByteArray("<p>akapit tekstu</p>\r\n");
        e->ustaw_bajty_utf8(tekst);
        QCOMPARE(e->czeka_na_pierwsze_malowanie(), jedna_linia);
        QCOMPARE(QApplication::overrideCursor() != nullptr, jedna_linia);
        QTRY_VERIFY_WITH_TIMEOUT(!e->czeka_na_pierwsze_malowanie(), ::marlune::testy::limit_ms(120000));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(e->bajty_utf8(), QByteArrayView(tekst));
    }

    // Panels grow to fit a longer text and never shrink back.
    void szerokosc_paneli()
    {
        QLabel *panel = okno_->StatusBar1->panel(6);
        const int poczatkowa = okno_->powloka->szerokosci_paneli_paska_statusu.at(6);
        QCOMPARE(poczatkowa, 160);
        const QString dlugi = QStringLiteral(" Kodowanie: bardzo długa nazwa kodowania, która nie mieści się");
        okno_->StatusBar1->ustaw_tekst(6, dlugi);
        dostosuj_rozmiar_panelow_paska_statusu(*okno_);
        const int potrzebna = panel->fontMetrics().horizontalAdvance(dlugi) + 2 * panel->frameWidth() + 10;
        QCOMPARE(okno_->powloka->szerokosci_paneli_paska_statusu.at(6), potrzebna);
        QCOMPARE(panel->width(), potrzebna);
        okno_->StatusBar1->ustaw_tekst(6, QStringLiteral(" Kodowanie: UTF-8"));
        dostosuj_rozmiar_panelow_paska_statusu(*okno_);
        QCOMPARE(panel->width(), potrzebna);
        QCOMPARE(okno_->StatusBar1->panel(0)->width(), 100);
    }

    // The lone untouched untitled tab has image 153; a change or a second
    // tab gives it 152.
    void obrazek_pierwszej_karty()
    {
        QTabBar *pasek = okno_->PageControl1->tabBar();
        odswiez_stan_edytora(*okno_, okno_.get());
        QCOMPARE(pasek->tabData(0).toInt(), IKONA_PUSTEJ_KARTY);
        okno_->SynEdit1->setSelText(QStringLiteral("x"));
        odswiez_stan_edytora(*okno_, okno_.get());
        QCOMPARE(pasek->tabData(0).toInt(), IKONA_KARTY);
        okno_->SynEdit1->undo();
        odswiez_stan_edytora(*okno_, okno_.get());
        QCOMPARE(pasek->tabData(0).toInt(), IKONA_PUSTEJ_KARTY);
        QVERIFY(otworz_nowa_karte(*okno_));
        odswiez_stan_edytora(*okno_, okno_.get());
        QCOMPARE(pasek->tabData(0).toInt(), IKONA_KARTY);
    }
};

MARLUNE_TEST_MAIN(TestStanEdytora)
#include "test_stan_edytora.moc"
