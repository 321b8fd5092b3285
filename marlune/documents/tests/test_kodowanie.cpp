// The code pages and the declarations that name them.
#include "ProgramTestow.h"

#include "documents/Dokumenty.h"

#include <QStringDecoder>
#include <QTest>

using marlune::StronaKodowa;

// Checks the functions that convert text between UTF-8 and two single-byte code pages, test bytes
// for well-formed UTF-8 and find encoding declarations. No window or shared state is involved:
// rows of bytes go in and exact bytes, counts or pattern numbers must come out. Text is decoded to
// UTF-8 with dekoduj_do_utf8 and encoded back with koduj_z_utf8. The number of characters a page
// lacks comes both from that encoder and from znaki_spoza_strony, and the two must agree.
class TestKodowanie : public QObject {
    Q_OBJECT

private slots:
    void kazdy_bajt_tam_i_z_powrotem_data()
    {
        // The page travels through the data table as an int and is cast back to StronaKodowa in
        // the test.
        QTest::addColumn<int>("strona");
        QTest::addColumn<QString>("nazwa_icu");
        QTest::newRow("ISO-8859-2") << int(StronaKodowa::ISO88592) << "ISO-8859-2";
        QTest::newRow("Windows-1250") << int(StronaKodowa::Windows1250) << "windows-1250";
    }

    void kazdy_bajt_tam_i_z_powrotem()
    {
        QFETCH(int, strona);
        QFETCH(QString, nazwa_icu);
        const auto s = StronaKodowa(strona);
        QByteArray wszystkie;
        // The counter is an int because an eight-bit one could never reach 256. The bytes include
        // zero and the control characters, so nothing may treat the data as a zero-ended string.
        for (int b = 0; b < 256; ++b)
            wszystkie.append(char(b));
        const QByteArray utf8 = marlune::dekoduj_do_utf8(wszystkie, s);
        QVERIFY(marlune::poprawny_utf8(utf8));
        const QString tekst = QString::fromUtf8(utf8);
        // 256 bytes give 256 UTF-16 units, one for each byte, so tekst[b] below is the character
        // of byte b.
        QCOMPARE(tekst.size(), 256);
        // Starts at -1, a value no count can have, so the 0 checked below must have been written
        // by the encoder.
        qsizetype pominiete = -1;
        QCOMPARE(marlune::koduj_z_utf8(utf8, s, &pominiete), wszystkie);
        QCOMPARE(pominiete, 0);
        QCOMPARE(marlune::znaki_spoza_strony(utf8, s), 0);
        // The length the editor is sized for before the text is decoded.
        std::array<qint64, 128> wysokie;
        // One slot for each byte from 0x80 to 0xFF, holding how often it occurs, here once. In
        // ISO-8859-2 the lower 128 bytes take one UTF-8 byte each and the upper 128 take two, so
        // the length must be 128 + 256 = 384.
        wysokie.fill(1);
        QCOMPARE(marlune::dlugosc_utf8(s, wysokie, wszystkie.size()), qint64(utf8.size()));

        // Each byte against the published table (ICU), except the five that
        // Windows-1250 leaves undefined: they stand for the control
        // character of the same value.
        QStringDecoder icu(nazwa_icu.toLatin1().constData());
        QVERIFY2(icu.isValid(), "the system's Qt has no ICU code page");
        const QList<int> nieokreslone = s == StronaKodowa::Windows1250 ? QList<int>{0x81, 0x83, 0x88, 0x90, 0x98}
                                                                        : QList<int>{};
        for (int b = 0; b < 256; ++b) {
            if (nieokreslone.contains(b)) {
                // The byte's own value is expected, for instance 0x81 as U+0081. This keeps the
                // round trip above free of loss for undefined bytes too.
                QCOMPARE(int(tekst[b].unicode()), b);
                continue;
            }
            const QString oczekiwany = icu.decode(QByteArray(1, char(b)));
            QCOMPARE(QString(tekst[b]), oczekiwany);
        }
    }

    void polskie_litery_data()
    {
        QTest::addColumn<int>("strona");
        QTest::addColumn<QByteArray>("bajty");
        // ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ
        QTest::newRow("ISO-8859-2") << int(StronaKodowa::ISO88592)
                                    << QByteArray("\xb1\xe6\xea\xb3\xf1\xf3\xb6\xbc\xbf \xa1\xc6\xca\xa3\xd1\xd3\xa6\xac\xaf");
        // The pages differ for six of these 18 letters: ą, ś, ź and their capitals. For example ą
        // is 0xB1 in the row above and 0xB9 here, while ć is 0xE6 in both, so text without those
        // six would not reveal a mix-up of pages.
        QTest::newRow("Windows-1250") << int(StronaKodowa::Windows1250)
                                      << QByteArray("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf \xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf");
    }

    void polskie_litery()
    {
        QFETCH(int, strona);
        QFETCH(QByteArray, bajty);
        const QString tekst = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
        QCOMPARE(QString::fromUtf8(marlune::dekoduj_do_utf8(bajty, StronaKodowa(strona))), tekst);
        QCOMPARE(marlune::koduj_z_utf8(tekst.toUtf8(), StronaKodowa(strona)), bajty);
    }

    void znaki_spoza_strony_data()
    {
        QTest::addColumn<int>("strona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("wynik");
        QTest::addColumn<int>("pominiete");
        // A character the page lacks is dropped with nothing put in its place, and counted: five
        // characters go in, three come out and the count is 2.
        QTest::newRow("cyrylica w 1250") << int(StronaKodowa::Windows1250) << "aЖbЯc" << QByteArray("abc") << 2;
        QTest::newRow("euro w ISO") << int(StronaKodowa::ISO88592) << "5 €" << QByteArray("5 ") << 1;
        // The same text as in the row above, but Windows-1250 has the euro sign at 0x80, so
        // nothing is lost.
        QTest::newRow("euro w 1250") << int(StronaKodowa::Windows1250) << "5 €" << QByteArray("5 \x80") << 0;
        // The count is in characters, not units: this emoji takes four UTF-8 bytes and two UTF-16
        // units but counts as 1.
        QTest::newRow("emoji") << int(StronaKodowa::ISO88592) << QStringLiteral("x\U0001F600y") << QByteArray("xy") << 1;
        QTest::newRow("ASCII") << int(StronaKodowa::ISO88592) << "<p>\r\n" << QByteArray("<p>\r\n") << 0;
    }

    void znaki_spoza_strony()
    {
        QFETCH(int, strona);
        QFETCH(QString, tekst);
        QFETCH(QByteArray, wynik);
        QFETCH(int, pominiete);
        qsizetype n = -1;
        QCOMPARE(marlune::koduj_z_utf8(tekst.toUtf8(), StronaKodowa(strona), &n), wynik);
        QCOMPARE(int(n), pominiete);
        // The loss can also be asked for without encoding, and must equal the encoder's count, or
        // a warning based on it would give the wrong number.
        QCOMPARE(int(marlune::znaki_spoza_strony(tekst.toUtf8(), StronaKodowa(strona))), pominiete);
    }

    // A byte that begins no well-formed UTF-8 character (the editor keeps
    // such bytes as the file had them) goes back as it was, alone: the
    // bytes after it are read on their own, and it is no character the
    // page lacks.
    void bajty_spoza_utf8_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("wynik");
        QTest::addColumn<int>("pominiete");
        // 0xE9 would begin a three-byte character, but a space follows it, so the byte is copied
        // by itself and the space is kept.
        QTest::newRow("bajt w komentarzu") << QByteArray("/* caf\xe9 */") << QByteArray("/* caf\xe9 */") << 0;
        // The literal is split because a hex escape takes all the hex digits after it: written
        // together, the b would become part of the escape.
        QTest::newRow("bajt kontynuacji") << QByteArray("a\x80" "b") << QByteArray("a\x80" "b") << 0;
        QTest::newRow("postać nadmiarowa") << QByteArray("\xc0\xaf/") << QByteArray("\xc0\xaf/") << 0;
        QTest::newRow("surogat") << QByteArray("\xed\xa0\x80x") << QByteArray("\xed\xa0\x80x") << 0;
        // These four bytes would stand for U+110000, one past the last Unicode character, so they
        // are copied as single bytes and not counted as one lost character.
        QTest::newRow("poza U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray("\xf4\x90\x80\x80") << 0;
        QTest::newRow("znak ucięty na końcu") << QByteArray("ab\xc5") << QByteArray("ab\xc5") << 0;
        // 0xE2 0x82 begins the euro sign, but "<" comes where the third byte should be. Both bytes
        // are copied and the tag after them stays whole.
        QTest::newRow("znak ucięty w środku") << QByteArray("\xe2\x82</p>") << QByteArray("\xe2\x82</p>") << 0;
        // Three cases in a row: 0xE9 is malformed and copied, 0xE2 0x82 0xAC is the euro sign,
        // dropped and counted, and 0xC5 0xBC is ż, encoded as 0xBF. The result is two bytes and a
        // count of 1.
        QTest::newRow("obok znaku spoza strony") << QByteArray("\xe9\xe2\x82\xac\xc5\xbc") << QByteArray("\xe9\xbf") << 1;
    }

    void bajty_spoza_utf8()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, wynik);
        QFETCH(int, pominiete);
        qsizetype n = -1;
        QCOMPARE(marlune::koduj_z_utf8(utf8, StronaKodowa::ISO88592, &n), wynik);
        QCOMPARE(int(n), pominiete);
        QCOMPARE(int(marlune::znaki_spoza_strony(utf8, StronaKodowa::ISO88592)), pominiete);
    }

    void poprawny_utf8_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<bool>("poprawny");
        QTest::newRow("pusty") << QByteArray() << true;
        // The length 7 is given because the text contains a zero byte. Without it QByteArray would
        // stop there and the byte would go untested.
        QTest::newRow("ASCII") << QByteArray("abc\r\n\0x", 7) << true;
        QTest::newRow("polski") << QStringLiteral("zażółć gęślą jaźń").toUtf8() << true;
        QTest::newRow("4 bajty") << QByteArray("\xf0\x9f\x98\x80") << true;
        // A byte order mark is itself well-formed UTF-8, so it does not make the text fail.
        QTest::newRow("BOM") << QByteArray("\xef\xbb\xbf<p>") << true;
        QTest::newRow("Latin-2") << QByteArray("za\xbf\xf3\xb3\xe6") << false;
        QTest::newRow("urwany") << QByteArray("a\xc5") << false;
        // A character cut off by the end of the data is an error at any point: here the third byte
        // is missing, in the next row the fourth, and then all three after the first.
        QTest::newRow("urwany trzybajtowy") << QByteArray("Krak\xe2\x80") << false;
        QTest::newRow("urwany czterobajtowy") << QByteArray("a\xf0\x9f\x98") << false;
        QTest::newRow("sam początek na końcu") << QByteArray("Krak\xf3") << false;
        QTest::newRow("za długi zapis") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("surogat") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("ponad 10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("sam ciąg dalszy") << QByteArray("a\x80" "b") << false;
        // The bad byte comes after a thousand plain ones, so a fast pass over ASCII must still
        // examine the tail.
        QTest::newRow("długi ASCII i błąd na końcu") << QByteArray(1000, 'a') + QByteArray("\xff") << false;
    }

    void poprawny_utf8()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(bool, poprawny);
        QCOMPARE(marlune::poprawny_utf8(bajty), poprawny);
    }

    // The declaration table, pattern by pattern, and the rules around it.
    void deklaracje_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<bool>("css");
        // The expected pattern number, with 0 for no match. Numbers 1 to 5 are UTF-8, 6 to 10
        // ISO-8859-2 and 11 to 15 Windows-1250, each group in the same order: encoding=, bare
        // charset=, quoted, quoted with a backslash, @charset.
        QTest::addColumn<int>("wzorzec");
        QTest::newRow("1") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") << false << 1;
        QTest::newRow("2") << QByteArray("Content-Type: text/html; charset=utf-8") << false << 2;
        QTest::newRow("3") << QByteArray("<meta charset=\"utf-8\">") << false << 3;
        QTest::newRow("3 wielkie litery") << QByteArray("<META CHARSET=\"UTF-8\">") << false << 3;
        QTest::newRow("4") << QByteArray("s = \"<meta charset=\\\"utf-8\\\">\";") << false << 4;
        QTest::newRow("5") << QByteArray("@charset \"utf-8\";\r\nbody{}") << true << 5;
        QTest::newRow("6") << QByteArray("<?xml encoding=\"ISO-8859-2\"?>") << false << 6;
        QTest::newRow("7") << QByteArray("content=\"text/html; charset=iso-8859-2\"") << false << 7;
        QTest::newRow("8") << QByteArray("<meta charset=\"iso-8859-2\">") << false << 8;
        // There is no closing quote here, so the pattern must match without one.
        QTest::newRow("9") << QByteArray("charset=\\\"iso-8859-2") << false << 9;
        QTest::newRow("10") << QByteArray("@charset \"ISO-8859-2\";") << true << 10;
        QTest::newRow("11") << QByteArray("<?xml encoding=\"Windows-1250\"?>") << false << 11;
        QTest::newRow("12") << QByteArray("charset=windows-1250") << false << 12;
        QTest::newRow("13") << QByteArray("<meta charset=\"windows-1250\" />") << false << 13;
        QTest::newRow("14") << QByteArray("charset=\\\"windows-1250\\\"") << false << 14;
        QTest::newRow("15") << QByteArray("@charset \"windows-1250\";") << true << 15;
        QTest::newRow("16 apostrofy") << QByteArray("<?xml version='1.0' encoding='utf-8'?>") << false << 16;
        QTest::newRow("17 utf8 bez łącznika") << QByteArray("<meta charset=utf8>") << false << 17;
        QTest::newRow("18") << QByteArray("@charset \"koi8-r\";") << true << 18;
        // @charset counts only when the text is CSS; the same kind of rule with css set to true
        // gives 5.
        QTest::newRow("@charset poza CSS") << QByteArray("@charset \"utf-8\";") << false << 0;
        QTest::newRow("odstępy wokół =") << QByteArray("<meta charset = \"utf-8\">") << false << 0;
        QTest::newRow("brak deklaracji") << QByteArray("<p>charset</p>") << false << 0;
        // The lowest pattern number wins, not the first place in the text: the ISO declaration
        // comes earlier and would be 7, but pattern 2 is found as well.
        QTest::newRow("UTF-8 przed ISO") << QByteArray("charset=iso-8859-2 ... charset=utf-8") << false << 2;
        QTest::newRow("encoding przed charset") << QByteArray("charset=utf-8 encoding=\"utf-8\"") << false << 1;
        // The foreign name comes first in the text, yet the known Windows-1250 declaration decides
        // the result, 12.
        QTest::newRow("obca i znana") << QByteArray("encoding=\"koi8-r\" charset=windows-1250") << false << 12;
        QTest::newRow("pusty") << QByteArray() << false << 0;
    }

    void deklaracje()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(bool, css);
        QFETCH(int, wzorzec);
        QCOMPARE(marlune::znajdz_deklaracje(tekst, css), wzorzec);
        // The label update knows only the first fifteen.
        QCOMPARE(marlune::znajdz_deklaracje(tekst, css, 15), wzorzec <= 15 ? wzorzec : 0);
    }

    void etykiety()
    {
        StronaKodowa s;
        QVERIFY(marlune::strona_z_etykiety(QStringLiteral(" Kodowanie: ISO-8859-2"), s));
        QCOMPARE(s, StronaKodowa::ISO88592);
        QVERIFY(marlune::strona_z_etykiety(QStringLiteral(" Kodowanie: Windows-1250"), s));
        QCOMPARE(s, StronaKodowa::Windows1250);
        // A true result means one of the two single-byte pages. For the UTF-8 label and for no
        // label the answer is false, and s is not read afterwards.
        QVERIFY(!marlune::strona_z_etykiety(QStringLiteral("Kodowanie: UTF-8"), s));
        QVERIFY(!marlune::strona_z_etykiety(QString(), s));
        QCOMPARE(marlune::etykieta_kodowania(StronaKodowa::UTF8), QStringLiteral(" Kodowanie: UTF-8"));
    }
};

MARLUNE_TEST_MAIN(TestKodowanie)
#include "test_kodowanie.moc"
