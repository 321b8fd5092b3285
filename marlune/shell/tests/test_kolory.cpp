/*
 * Checks the conversions between colour numbers, their text form and Qt colours, and the filling
 * of a combo box with font stacks. A colour is a 32-bit number with red in the lowest byte, a
 * system colour has the top bit set and an index below it, and 0x1FFFFFFF stands for no colour.
 * The table tests feed rows from their data slots into the functions, partly as a round trip from
 * number to text and back. The tests share no state, so they can run singly or in any order.
 */
#include "ProgramTestow.h"

#include "shell/Kolory.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

using namespace marlune;

// Qt Test runs the private slots as tests and pairs a slot with its table by name:
// listy_data-style slots end in _data and must keep the name of the test they feed.
class TestKolory : public QObject {
    Q_OBJECT

private slots:
    void colortostring2_data()
    {
        // The column type has to match the streamed type exactly, hence the uint(...) casts: a
        // bare 0 is an int and Qt Test would abort on it.
        QTest::addColumn<uint>("kolor");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("brak koloru") << uint(0x1FFFFFFF) << "-";
        QTest::newRow("czarny") << uint(0) << "$00000000";
        QTest::newRow("bialy") << uint(0x00FFFFFF) << "$00FFFFFF";
        QTest::newRow("zaznaczenie") << uint(0x8000000D) << "$8000000D";
        QTest::newRow("okno") << uint(0x80000005) << "$80000005";
        // One above the no-colour number 0x1FFFFFFF, so the dash is shown to belong to that single
        // value and not to a range.
        QTest::newRow("domyslny") << uint(0x20000000) << "$20000000";
        QTest::newRow("wielkie litery") << uint(0x00ABCDEF) << "$00ABCDEF";
        QTest::newRow("wszystkie bity") << uint(0xFFFFFFFF) << "$FFFFFFFF";
    }

    // Runs each row both ways, so the text written for a number must be read back as the same
    // number, the dash included.
    void colortostring2()
    {
        QFETCH(uint, kolor);
        QFETCH(QString, tekst);
        QCOMPARE(marlune::colortostring2(kolor), tekst);
        QCOMPARE(marlune::stringtocolor2(tekst), TColor(kolor)); // and back unchanged
    }

    void stringtocolor2_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<uint>("kolor");
        QTest::addColumn<bool>("przez_konwersje");
        // Result for text that names no colour; blank or dash input and unreadable input share it,
        // and only the flag column tells them apart.
        const uint brak = 0x1FFFFFFF;
        QTest::newRow("pusty") << "" << brak << false;
        QTest::newRow("odstep") << " " << brak << false;
        QTest::newRow("NUL") << QString(QChar(u'\0')) << brak << false;
        QTest::newRow("minus") << "-" << brak << false;
        QTest::newRow("minus w odstepach") << "  -\t" << brak << false;
        // Control characters around the dash are dropped like blanks, so this still reads as a
        // plain dash without the conversion.
        QTest::newRow("minus w znakach sterujacych") << QStringLiteral("\x01-\x1f") << brak << false;
        QTest::newRow("clNone") << "clNone" << brak << false;
        QTest::newRow("clTeal") << "clTeal" << uint(0x00808000) << false;
        QTest::newRow("clWhite") << "clWhite" << uint(0x00FFFFFF) << false;
        QTest::newRow("clRed") << "clRed" << uint(0x000000FF) << false;
        QTest::newRow("clMoneyGreen") << "clMoneyGreen" << uint(0x00C0DCC0) << false;
        QTest::newRow("clCream") << "clCream" << uint(0x00F0FBFF) << false;
        QTest::newRow("clMedGray") << "clMedGray" << uint(0x00A4A0A0) << false;
        QTest::newRow("clDefault") << "clDefault" << uint(0x20000000) << false;
        // System colours are 0x80000000 plus an index: this one has index 0, clHighlight has 13
        // (0x0D).
        QTest::newRow("clScrollBar") << "clScrollBar" << uint(0x80000000) << false;
        QTest::newRow("clHighlight") << "clHighlight" << uint(0x8000000D) << false;
        QTest::newRow("clHighlightText") << "clHighlightText" << uint(0x8000000E) << false;
        QTest::newRow("clInfoBk") << "clInfoBk" << uint(0x80000018) << false;
        QTest::newRow("clHotLight") << "clHotLight" << uint(0x8000001A) << false;
        QTest::newRow("clForm") << "clForm" << uint(0x8000001F) << false;
        QTest::newRow("szesnastkowo") << "$00FF0080" << uint(0x00FF0080) << true;
        QTest::newRow("szesnastkowo male litery") << "$00ff8000" << uint(0x00FF8000) << true;
        QTest::newRow("0x") << "0x0000FF" << uint(0x000000FF) << true;
        QTest::newRow("dziesietnie") << "255" << uint(255) << true;
        QTest::newRow("ujemna") << "-1" << uint(0xFFFFFFFF) << true;
        // Nine hex digits exceed 32 bits, so the result is no colour rather than a truncated
        // number.
        QTest::newRow("za dlugi") << "$1FFFFFFFF" << brak << true;
        // Decimal text is held to the signed range: 4294967295 is refused although -1 gives the
        // same bits and $FFFFFFFF is accepted.
        QTest::newRow("za duza dziesietna") << "4294967295" << brak << true;
        QTest::newRow("slowo") << "zielony" << brak << true;
        QTest::newRow("sam dolar") << "$" << brak << true;
        // Blanks are ignored around a dash but not around a name, so the leading space makes this
        // unreadable.
        QTest::newRow("nazwa z odstepem") << " clTeal" << brak << true;
        // Names in another letter case are still found, but only by the conversion, hence the same
        // colour as clTeal with the flag true.
        QTest::newRow("inna wielkosc liter") << "clteal" << uint(0x00808000) << true;
        QTest::newRow("clSkyBlue") << "clSkyBlue" << uint(0x00F0CAA6) << true;
        QTest::newRow("clLtGray") << "clLtGray" << uint(0x00C0C0C0) << true;
        QTest::newRow("clDkGray") << "clDkGray" << uint(0x00808080) << true;
        QTest::newRow("cl3DFace") << "cl3DFace" << uint(0x8000000F) << true;
        QTest::newRow("clBtnHiLight") << "clBtnHiLight" << uint(0x80000014) << true;
        QTest::newRow("clColorDesktop") << "clColorDesktop" << uint(0x80000001) << true;
    }

    void stringtocolor2()
    {
        QFETCH(QString, tekst);
        QFETCH(uint, kolor);
        QFETCH(bool, przez_konwersje);
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // the flag unwritten in either case.
        bool konwersja = !przez_konwersje;
        QCOMPARE(marlune::stringtocolor2(tekst, konwersja), TColor(kolor));
        QCOMPARE(konwersja, przez_konwersje);
        QCOMPARE(marlune::stringtocolor2(tekst), TColor(kolor));
    }

    // A name is not kept through the round trip: clLime becomes 0x0000FF00 and is written as
    // $0000FF00, while no colour becomes the dash.
    void nazwa_na_tekst_w_postaci_dolara()
    {
        QCOMPARE(marlune::colortostring2(marlune::stringtocolor2(QStringLiteral("clLime"))),
                 QStringLiteral("$0000FF00"));
        QCOMPARE(marlune::colortostring2(marlune::stringtocolor2(QStringLiteral("clNone"))),
                 QStringLiteral("-"));
        QCOMPARE(marlune::colortostring2(marlune::stringtocolor2(QStringLiteral("clHighlightText"))),
                 QStringLiteral("$8000000E"));
    }

    void kolor_do_qcolor()
    {
        // Three distinct colours in the Active group show which palette role each system colour is
        // taken from.
        QPalette paleta;
        paleta.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
        paleta.setColor(QPalette::Active, QPalette::HighlightedText, QColor(4, 5, 6));
        paleta.setColor(QPalette::Active, QPalette::Base, QColor(7, 8, 9));
        // The bytes swap order: 0x00FF0080 has blue FF, green 00 and red 80, which gives
        // QColor(0x80, 0x00, 0xFF).
        QCOMPARE(marlune::kolor_do_qcolor(0x00FF0080, paleta), QColor(0x80, 0x00, 0xFF));
        QCOMPARE(marlune::kolor_do_qcolor(clHighlight, paleta), QColor(1, 2, 3));
        QCOMPARE(marlune::kolor_do_qcolor(clHighlightText, paleta), QColor(4, 5, 6));
        QCOMPARE(marlune::kolor_do_qcolor(0x80000005, paleta), QColor(7, 8, 9)); // clWindow
        QVERIFY(!marlune::kolor_do_qcolor(clNone, paleta).isValid());
        QVERIFY(!marlune::kolor_do_qcolor(clDefault, paleta).isValid());
        QVERIFY(!marlune::kolor_do_qcolor(0x80000019, paleta).isValid()); // no index 25
        // Valid as a number and as text, but it has no Qt colour, so callers must be ready for an
        // invalid QColor.
        QVERIFY(!marlune::kolor_do_qcolor(0xFFFFFFFF, paleta).isValid());
        QCOMPARE(marlune::qcolor_do_koloru(QColor(0x80, 0x00, 0xFF)), TColor(0x00FF0080));
        QCOMPARE(marlune::qcolor_do_koloru(QColor()), clNone);
    }

    void stosy_czcionek_data()
    {
        QTest::addColumn<int>("tryb");
        QTest::addColumn<QStringList>("stosy");
        QTest::newRow("z apostrofami")
            << 1
            << QStringList{"'Times New Roman',Times,Georgia,FreeSerif,serif",
                           "Arial,Helvetica,Verdana,FreeSans,sans-serif",
                           "'Courier New',Courier,FreeMono,monospace",
                           "'Comic Sans MS','Comic Sans',cursive"};
        // Any mode other than 1 is expected to give these unquoted names, so modes 2 and 0 share
        // the list.
        const QStringList bez{"Times New Roman,Times,Georgia,FreeSerif,serif",
                              "Arial,Helvetica,Verdana,FreeSans,sans-serif",
                              "Courier New,Courier,FreeMono,monospace",
                              "Comic Sans MS,Comic Sans,cursive"};
        QTest::newRow("bez apostrofow") << 2 << bez;
        QTest::newRow("inny tryb") << 0 << bez;
    }

    void stosy_czcionek()
    {
        QFETCH(int, tryb);
        QFETCH(QStringList, stosy);
        QComboBox lista;
        // An entry already in the list must vanish, since the function replaces the contents
        // instead of appending.
        lista.addItem(QStringLiteral("stara pozycja"));
        dodaj_stosy_czcionek(&lista, quint8(tryb));
        dodaj_stosy_czcionek(&lista, quint8(tryb)); // twice still gives four
        QCOMPARE(lista.count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lista.itemText(i), stosy.at(i));
        if (tryb == 1) {
            QVERIFY(lista.itemText(0).startsWith(QLatin1Char('\'')));
            // Two quoted names, 'Comic Sans MS' and 'Comic Sans', make four apostrophes.
            QCOMPARE(lista.itemText(3).count(QLatin1Char('\'')), 4);
        } else {
            for (int i = 0; i < 4; ++i)
                QVERIFY(!lista.itemText(i).contains(QLatin1Char('\'')));
        }
    }
};

// The class with Q_OBJECT lives in this source, so its moc output must be included after it, or
// its meta-object would be missing at link time.
MARLUNE_TEST_MAIN(TestKolory)
#include "test_kolory.moc"
