// A screen reader's edits and moves in a document editor: the edits keep
// the user's selection, moved with the text; the moves wait while a command
// runs or a window is shown.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "Czytnik.h"
#include "PetlaOkna.h"

#include "shell/DostepEdytora.h"
#include "shell/DostepPol.h"
#include "shell/Edytor.h"
#include "shell/Polecenia.h"
#include "shell/Unit1.h"

#include <QRandomGenerator>
#include <komunikat.h>
#include <QtTest>

#include <limits>

using namespace marlune;

namespace {

// The selection as characters from its anchor to its caret.
QPair<int, int> kotwica_kursor(const TSynEdit *e)
{
    const TSynEdit::Zaznaczenie z = e->zaznaczenie();
    return {z.kotwica, z.kursor};
}

} // namespace

class TestDostepuEdytora : public QObject, private testy_powloki::DomZMagazynem {
    Q_OBJECT
    std::unique_ptr<TForm1> okno_;

private slots:
    void initTestCase() { przygotuj_dom(); }
    void init() { okno_ = std::make_unique<TForm1>(); }
    void cleanup() { okno_.reset(); }

    // Any insertion, deletion or replacement that does not reach inside the
    // selection (nor a caret) leaves it on the same text, the same way
    // round; the document reads as the edit says.
    void zmiana_poza_zaznaczeniem()
    {
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        QRandomGenerator los(69);
        const QString litery = QStringLiteral("ab żź\n<>");
        auto napis = [&](int najwiecej) {
            QString t;
            for (int n = int(los.bounded(najwiecej + 1)); n > 0; --n)
                t += litery.at(int(los.bounded(int(litery.size()))));
            return t;
        };
        for (int proba = 0; proba < 400; ++proba) {
            const QString tekst = napis(30);
            const int n = int(tekst.size());
            int a = int(los.bounded(n + 1)), b = int(los.bounded(n + 1));
            if (proba % 4 == 0)
                b = a; // a caret
            e->setText(tekst);
            e->setSelection(a, b);
            const int s = std::min(a, b), k = std::max(a, b);
            // A change before the selection's start or after its end.
            int od, do_;
            if (los.bounded(2) == 0) {
                do_ = int(los.bounded(s + 1));
                od = int(los.bounded(do_ + 1));
            } else {
                od = k + int(los.bounded(n - k + 1));
                do_ = od + int(los.bounded(n - od + 1));
            }
            const QString nowy = los.bounded(3) == 0 ? QString() : napis(4);
            const QString opis = QStringLiteral("%1 [%2,%3) -> [%4,%5) \"%6\"")
                                     .arg(tekst).arg(a).arg(b).arg(od).arg(do_).arg(nowy);
            // A replacement, or an insertion, or a replacement in two steps.
            const bool w_dwoch = !nowy.isEmpty() && od < do_ && los.bounded(2) == 0;
            if (w_dwoch) {
                QVERIFY(test::Czytnik::usun(e, od, do_));
                QVERIFY(test::Czytnik::wstaw(e, od, nowy));
            } else if (!nowy.isEmpty() && od == do_ && los.bounded(2) == 0) {
                QVERIFY(test::Czytnik::wstaw(e, od, nowy));
            } else {
                test::Czytnik::zamien(e, od, do_, nowy);
            }
            QCOMPARE(e->Text(), QString(tekst).replace(od, do_ - od, nowy));
            const int przesuniecie = int(nowy.size()) - (do_ - od);
            if (a == b) {
                // Text put at the caret goes after it; in two steps a
                // replacement that ends at the caret is first a deletion.
                const int kursor = od >= a ? a : w_dwoch && do_ == a ? od : a + przesuniecie;
                QVERIFY2(kotwica_kursor(e) == qMakePair(kursor, kursor), qPrintable(opis));
                continue;
            }
            QVERIFY2(e->SelText() == tekst.mid(s, k - s), qPrintable(opis));
            const auto [kotwica, kursor] = kotwica_kursor(e);
            QVERIFY2((kotwica < kursor) == (a < b), qPrintable(opis));
        }
    }

    // The edges, and edits that reach inside the selection "bcd" of
    // "abcdef": what is left of the selection's text stays selected, with
    // what replaced text inside it.
    void krawedzie_data()
    {
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("do_");
        QTest::addColumn<QString>("nowy");
        QTest::addColumn<QString>("zaznaczone");
        QTest::addColumn<int>("kursor"); // where the caret ends when nothing stays selected
        QTest::newRow("wstawione na początku") << 1 << 1 << "XY" << "bcd" << -1;
        QTest::newRow("wstawione na końcu") << 4 << 4 << "XY" << "bcd" << -1;
        QTest::newRow("wstawione w środku") << 2 << 2 << "XY" << "bXYcd" << -1;
        QTest::newRow("usunięty początek") << 0 << 2 << "" << "cd" << -1;
        QTest::newRow("usunięty koniec") << 3 << 6 << "" << "bc" << -1;
        QTest::newRow("zamieniony początek") << 0 << 2 << "XY" << "cd" << -1;
        QTest::newRow("zamieniony koniec") << 3 << 6 << "XY" << "bc" << -1;
        QTest::newRow("zamieniony środek") << 2 << 3 << "XY" << "bXYd" << -1;
        QTest::newRow("zamienione od początku") << 1 << 2 << "XY" << "XYcd" << -1;
        QTest::newRow("zamienione do końca") << 3 << 4 << "XY" << "bcXY" << -1;
        QTest::newRow("zamienione w całości") << 1 << 4 << "XY" << "XY" << -1;
        // The whole selection and more replaced: the caret after the new text.
        QTest::newRow("zamienione z otoczeniem") << 0 << 5 << "XY" << "" << 2;
        QTest::newRow("zamienione z otoczeniem z lewej") << 0 << 4 << "XY" << "" << 2;
        QTest::newRow("zamienione z otoczeniem z prawej") << 1 << 5 << "XY" << "" << 3;
        QTest::newRow("usunięte z otoczeniem") << 0 << 5 << "" << "" << 0;
    }
    void krawedzie()
    {
        QFETCH(int, od);
        QFETCH(int, do_);
        QFETCH(QString, nowy);
        QFETCH(QString, zaznaczone);
        QFETCH(int, kursor);
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        for (const bool wstecz : {false, true}) {
            e->setText(QStringLiteral("abcdef"));
            if (wstecz)
                e->setSelection(4, 1);
            else
                e->setSelection(1, 4);
            test::Czytnik::zamien(e, od, do_, nowy);
            QCOMPARE(e->Text(), QStringLiteral("abcdef").replace(od, do_ - od, nowy));
            QCOMPARE(e->SelText(), zaznaczone);
            const auto [kotwica, k] = kotwica_kursor(e);
            if (!zaznaczone.isEmpty())
                QCOMPARE(kotwica > k, wstecz);
            else
                QCOMPARE(k, kursor);
        }
    }

    // An insertion past the end of the text goes at its end, the
    // selection kept; so does a replacement whose range lies past it.
    void za_koncem_data()
    {
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("do_");
        QTest::newRow("tuż za końcem") << 7 << 7;
        QTest::newRow("daleko za końcem") << 100 << 100;
        QTest::newRow("zamiana za końcem") << 50 << 60;
    }
    void za_koncem()
    {
        QFETCH(int, od);
        QFETCH(int, do_);
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("abcdef"));
        e->setSelection(4, 1);
        if (od == do_)
            QVERIFY(test::Czytnik::wstaw(e, od, QStringLiteral("XY")));
        else
            test::Czytnik::zamien(e, od, do_, QStringLiteral("XY"));
        QCOMPARE(e->Text(), QStringLiteral("abcdefXY"));
        QCOMPARE(kotwica_kursor(e), qMakePair(4, 1));
    }

    // A read reaching past the end of the text reads what lies inside it;
    // a reversed one reads nothing; offsets count characters.
    void odczyt_za_koncem_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("do_");
        QTest::addColumn<QString>("przeczytany");
        QTest::newRow("abc 3,4") << "abc" << 3 << 4 << "";
        QTest::newRow("abc 2,5") << "abc" << 2 << 5 << "c";
        QTest::newRow("abc 0,10") << "abc" << 0 << 10 << "abc";
        QTest::newRow("ą 1,2") << "ą" << 1 << 2 << "";
        QTest::newRow("中文 2,3") << "中文" << 2 << 3 << "";
        QTest::newRow("😀 1,2") << QStringLiteral("\U0001F600") << 1 << 2 << "";
        QTest::newRow("a😀 1,3") << QStringLiteral("a\U0001F600") << 1 << 3 << QStringLiteral("\U0001F600");
        QTest::newRow("😀😀 1,3") << QStringLiteral("\U0001F600\U0001F600") << 1 << 3
                                 << QStringLiteral("\U0001F600");
        QTest::newRow("odwrócony") << "abc" << 2 << 1 << "";
        QTest::newRow("ujemny") << "abc" << -5 << 2 << "ab";
        QTest::newRow("daleko") << "abc" << 1 << std::numeric_limits<int>::max() << "bc";
    }
    void odczyt_za_koncem()
    {
        QFETCH(QString, tekst);
        QFETCH(int, od);
        QFETCH(int, do_);
        QFETCH(QString, przeczytany);
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(tekst);
        QAccessibleTextInterface *t = test::Czytnik::dostep(e)->textInterface();
        QCOMPARE(t->text(od, do_), przeczytany);
        // The rectangles and the attributes of every offset of the range.
        for (int p = std::max(od, -2); p <= std::min(do_, 200); ++p) {
            t->characterRect(p);
            int a = -1, b = -1;
            t->attributes(p, &a, &b);
            QVERIFY(0 <= a && a <= b && b <= t->characterCount());
        }
    }

    // The caret and the selection put past the end go to the end; a
    // deletion to -1 deletes to the end.
    void ruch_za_koniec()
    {
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("abcd"));
        test::Czytnik::ustaw_kursor(e, 100);
        QCOMPARE(kotwica_kursor(e), qMakePair(4, 4));
        test::Czytnik::zaznacz(e, 2, 100);
        QCOMPARE(kotwica_kursor(e), qMakePair(2, 4));
        QVERIFY(test::Czytnik::usun(e, 1, -1));
        QCOMPARE(e->Text(), QStringLiteral("a"));
    }

    // Qt's AT-SPI bridge pads an insertion's text to the length the screen
    // reader gives (in bytes, as AT-SPI's C interface counts): from its
    // first U+0000 on, nothing of it comes in, and nothing is said. A
    // character outside the BMP cut in half leaves no half behind, and the
    // user is told that the end of the insertion was lost.
    void dopelnienie_wstawienia_data()
    {
        QTest::addColumn<QString>("wstawiany");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("powiedziane");
        QTest::newRow("dopełnienie z pamięci")
            << QStringLiteral("ąę") + QChar(0) + QStringLiteral("7") << QStringLiteral("abąęcdef") << QStringList();
        QTest::newRow("same zera") << QString(3, QChar(0)) + QStringLiteral("x") << QStringLiteral("abcdef")
                                   << QStringList();
        QTest::newRow("połowa pary") << QStringLiteral("z\U0001F600").left(2) << QStringLiteral("abzcdef")
                                     << QStringList{marlune::komunikat_polowy_znaku()};
        QTest::newRow("cała para") << QStringLiteral("z\U0001F600") << QStringLiteral("abz\U0001F600cdef")
                                   << QStringList();
    }
    void dopelnienie_wstawienia()
    {
        QFETCH(QString, wstawiany);
        QFETCH(QString, tekst);
        QFETCH(QStringList, powiedziane);
        platform::RejestratorKomunikatow komunikaty;
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("abcdef"));
        e->setSelection(3, 5);
        test::Czytnik::wstaw(e, 2, wstawiany);
        QCOMPARE(e->Text(), tekst);
        QCOMPARE(e->SelText(), QStringLiteral("de"));
        QVERIFY(!e->bajty_utf8().contains('\0'));
        QCoreApplication::processEvents();
        QCOMPARE(komunikaty.teksty(), powiedziane);
    }

    // A replacement is no padded text: a NUL in it is left out, the rest
    // goes in, the selection is placed by the rule, and the user is told.
    void nul_w_zamianie()
    {
        platform::RejestratorKomunikatow komunikaty;
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("abcdef"));
        e->setSelection(4, 5);
        test::Czytnik::zamien(e, 1, 3, QStringLiteral("X") + QChar(0) + QStringLiteral("Y"));
        QCOMPARE(e->Text(), QStringLiteral("aXYdef"));
        QCOMPARE(e->SelText(), QStringLiteral("e"));
        QTRY_COMPARE(komunikaty.teksty(), QStringList{TSynEdit::komunikat_znakow_nul()});
    }

    // A held document refuses the edit and keeps its selection.
    void odmowa_zostawia_zaznaczenie()
    {
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("abcdef"));
        e->setSelection(4, 1);
        const TSynEdit::Wstrzymanie wstrzymanie(e);
        QVERIFY(!test::Czytnik::wstaw(e, 0, QStringLiteral("x")));
        QVERIFY(!test::Czytnik::usun(e, 5, 6));
        test::Czytnik::zamien(e, 0, 1, QStringLiteral("x"));
        QCOMPARE(e->Text(), QStringLiteral("abcdef"));
        QCOMPARE(kotwica_kursor(e), qMakePair(4, 1));
    }

    // The screen reader's move of the selection or the caret during a
    // command's window waits until the command has ended; the command reads
    // the selection it was opened on. With no command running, at once.
    void ruch_czeka_na_polecenie_data()
    {
        QTest::addColumn<bool>("kursor");
        QTest::newRow("zaznaczenie") << false;
        QTest::newRow("kursor") << true;
    }
    void ruch_czeka_na_polecenie()
    {
        QFETCH(bool, kursor);
        test::Czytnik czytnik;
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("abcdef"));
        e->setSelection(1, 3);
        auto ruch = [&] {
            if (kursor)
                test::Czytnik::ustaw_kursor(e, 5);
            else
                test::Czytnik::zaznacz(e, 4, 5);
        };
        const auto po_ruchu = kursor ? qMakePair(5, 5) : qMakePair(4, 5);
        QString przeczytane;
        okno_->polecenia->wykonaj([&] {
            test::w_petli_okna([&] {
                ruch();
                QCOMPARE(kotwica_kursor(e), qMakePair(1, 3));
            });
            przeczytane = e->SelText();
        });
        QCOMPARE(przeczytane, QStringLiteral("bc"));
        QTRY_COMPARE(kotwica_kursor(e), po_ruchu);
        QVERIFY(okno_->polecenia->wolne());

        e->setSelection(1, 3);
        ruch();
        QCOMPARE(kotwica_kursor(e), po_ruchu);
    }

    // The rule of the selection's ends, on its own.
    void po_zmianie_data()
    {
        QTest::addColumn<long>("pozycja");
        QTest::addColumn<long>("od");
        QTest::addColumn<long>("do_");
        QTest::addColumn<long>("dlugosc");
        QTest::addColumn<bool>("poczatek");
        QTest::addColumn<long>("wynik");
        QTest::newRow("przed zmianą") << 2L << 3L << 5L << 1L << true << 2L;
        QTest::newRow("po zmianie") << 7L << 3L << 5L << 1L << false << 6L;
        QTest::newRow("początek przy wstawieniu") << 3L << 3L << 3L << 2L << true << 5L;
        QTest::newRow("koniec przy wstawieniu") << 3L << 3L << 3L << 2L << false << 3L;
        QTest::newRow("początek w zamienionym") << 4L << 3L << 5L << 1L << true << 4L;
        QTest::newRow("koniec w zamienionym") << 4L << 3L << 5L << 1L << false << 3L;
        QTest::newRow("początek na początku zamienionego") << 3L << 3L << 5L << 1L << true << 3L;
        QTest::newRow("koniec na końcu zamienionego") << 5L << 3L << 5L << 1L << false << 4L;
    }
    void po_zmianie()
    {
        QFETCH(long, pozycja);
        QFETCH(long, od);
        QFETCH(long, do_);
        QFETCH(long, dlugosc);
        QFETCH(bool, poczatek);
        QFETCH(long, wynik);
        QCOMPARE(marlune::po_zmianie(pozycja, od, do_, dlugosc, poczatek), wynik);
    }
};

MARLUNE_TEST_MAIN(TestDostepuEdytora)
#include "test_dostep_edytora.moc"
