// "Idź do linii...": the number typed, checked as the runtime reads
// integers, and where the caret lands.
#include "ProgramTestow.h"

#include "Wspolne.h"

using namespace marlune;

// Tests the go-to-line command at two levels. The first table feeds strings straight to the number
// parser. The second opens the dialog through its menu handler, with a script that types, confirms
// and checks while the dialog is open. Qt Test runs init and cleanup around every data row, so a
// row never sees the caret, messages or dialog of the one before it.
class TestIdzDoLinii : public QObject {
    Q_OBJECT
    test::Stanowisko s_;

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init() { s_.otworz(); }
    void cleanup() { s_.zamknij(); }

    void liczby_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("poprawna");
        QTest::addColumn<int>("wartosc");
        QTest::newRow("decimal") << "12" << true << 12;
        QTest::newRow("leading blank and tab") << " \t12" << true << 12;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus") << "-5" << true << -5;
        // Base 16: 1 * 16 + 15 = 31. The later prefixes work the same way: %101 is 4 + 1 = 5 and
        // &17 is 8 + 7 = 15.
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("0x hex") << "0x10" << true << 16;
        QTest::newRow("x hex") << "X10" << true << 16;
        QTest::newRow("binary") << "%101" << true << 5;
        QTest::newRow("octal") << "&17" << true << 15;
        QTest::newRow("bad octal digit") << "&8" << false << 0;
        QTest::newRow("word") << "abc" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("too large") << "2147483648" << false << 0;
        // Written as a subtraction because 2147483648 does not fit in int, so a plain -2147483648
        // would have a wider type than the column.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("Arabic-Indic digits") << "١٢" << false << 0;
    }
    void liczby()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, poprawna);
        QFETCH(int, wartosc);
        qint32 w = 0;
        QCOMPARE(tekst_na_liczbe_calkowita(tekst, w), poprawna);
        // On a refused text the value column is only a filler, so it is not compared.
        if (poprawna)
            QCOMPARE(w, wartosc);
    }

    void skok_data()
    {
        QTest::addColumn<QString>("wpisane");
        QTest::addColumn<QString>("komunikat"); // empty: accepted
        QTest::addColumn<int>("linia");
        QTest::newRow("line 12") << "12" << QString() << 12;
        // Past the last line the caret goes to the last one, 40, without a message. Refused rows
        // expect 7, the line the caret starts on.
        QTest::newRow("past the end") << "100000" << QString() << 40;
        QTest::newRow("leading blank") << " 3" << QString() << 3;
        QTest::newRow("empty") << "" << "Nie podano numeru linii." << 7;
        QTest::newRow("zero") << "0" << "Niedozwolona wartość." << 7;
        QTest::newRow("negative") << "-5" << "Niedozwolona wartość." << 7;
        QTest::newRow("word") << "dwanaście" << "Niedozwolona wartość." << 7;
        QTest::newRow("trailing blank") << "12 " << "Niedozwolona wartość." << 7;
    }
    void skok()
    {
        QFETCH(QString, wpisane);
        QFETCH(QString, komunikat);
        QFETCH(int, linia);
        TForm1 &o = *s_.okno;
        QStringList linie;
        for (int i = 1; i <= 40; ++i)
            linie << QStringLiteral("    linia %1").arg(i);
        TSynEdit *e = o.aktywny_edytor();
        e->setTextAll(linie.join(QStringLiteral("\r\n")));
        e->setCaretXY(6, 7);
        // Moving the caret is allowed in a read-only document.
        o.tylko_do_odczytu_kart.at(0) = true;
        o.edycja->ApplicationProperties1Idle();
        test::SkryptDialogow skrypt;
        // Runs while the command waits in its dialog. A failed check here leaves only the lambda,
        // and the test body goes on after it.
        skrypt.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm9 *>(d);
            QVERIFY(f);
            QCOMPARE(f->Edit1->text(), QString()); // emptied at every opening
            f->Edit1->setText(wpisane);
            f->Button1->click();
            if (!komunikat.isEmpty()) {
                QCOMPARE(s_.komunikaty->ostatni().tekst, komunikat);
                QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
                QCOMPARE(s_.komunikaty->ostatni().wlasciciel, d);
                QVERIFY(f->isVisible());
                QCOMPARE(f->Edit1->text(), wpisane);
                // The refused text stays and is fully selected, so the next typing replaces it.
                QCOMPARE(f->Edit1->selectedText(), wpisane);
                f->Button2->click(); // "Zamknij"
            }
            QVERIFY(!f->isVisible());
        };
        // Leaves old text in the field, so the script's check for an empty one proves that opening
        // clears it.
        o.edycja->Form9()->Edit1->setText(QStringLiteral("z poprzedniego razu"));
        test::uruchom(o, "MenuItem133Click");
        QCOMPARE(e->CaretY(), linia);
        // An accepted number puts the caret in column 1, before the four blanks of indentation. A
        // refused one leaves it in column 6.
        QCOMPARE(e->CaretX(), komunikat.isEmpty() ? 1 : 6);
        QCOMPARE(s_.komunikaty->teksty().size(), komunikat.isEmpty() ? 0 : 1);
    }
};

MARLUNE_TEST_MAIN(TestIdzDoLinii)
#include "test_idz_do_linii.moc"
