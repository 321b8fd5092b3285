// The small shared procedures. HOME and the XDG folders point at a temporary
// folder, so the trash and the user folders used here are the test's own.
#include "ProgramTestow.h"

#include "shell/Funkcje.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace marlune;

namespace {
// Borrowed pointer to the temporary folder that wejscie_funkcje owns. It is set before the tests
// start and is valid until that function returns; the slots use it without a null check.
QTemporaryDir *dom = nullptr;
}

// Most slots come in pairs, a _data slot with rows and a slot that runs once per row. The text
// slots are independent, but the trash and folder slots work on the same directory tree under dom,
// so a slot that removes a shared folder has to put it back.
class TestFunkcje : public QObject {
    Q_OBJECT

private slots:
    // The rule behind the rows is that n separators found give n + 1 parts, with empty parts kept.
    // Empty text therefore gives one empty part, not an empty list.
    void podziel_tekst_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("czesci");
        QTest::newRow("dwa elementy") << "a|b" << "|" << QStringList{"a", "b"};
        QTest::newRow("sasiednie separatory") << "a||b" << "|" << QStringList{"a", "", "b"};
        QTest::newRow("pusty tekst") << "" << "|" << QStringList{""};
        QTest::newRow("bez separatora") << "abc" << "|" << QStringList{"abc"};
        QTest::newRow("separator na koncu") << "a|" << "|" << QStringList{"a", ""};
        QTest::newRow("separator na poczatku") << "|a" << "|" << QStringList{"", "a"};
        // An empty separator splits nothing; the whole text comes back as one part.
        QTest::newRow("pusty separator") << "a|b" << "" << QStringList{"a|b"};
        QTest::newRow("dlugi separator") << "a\r\nb\r\n" << "\r\n" << QStringList{"a", "b", ""};
        // The search goes on after the end of each match: "aa" is found at 0 and 2, which leaves
        // three empty parts. Overlapping matches at 0, 1 and 2 would give four.
        QTest::newRow("bez nakladania") << "aaaa" << "aa" << QStringList{"", "", ""};
        QTest::newRow("wielkosc liter") << "aXbxc" << "x" << QStringList{"aXb", "c"};
        QTest::newRow("polskie litery") << "żółw;ćma" << ";" << QStringList{"żółw", "ćma"};
    }

    void podziel_tekst()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, separator);
        QFETCH(QStringList, czesci);
        QCOMPARE(marlune::podziel_tekst(tekst, separator), czesci);
    }

    // The result has upper-case digits, no prefix and no padding: 4095 is 15*256 + 15*16 + 15, so
    // "FFF".
    void dziesietna_na_szesnastkowa_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("15") << "15" << "F";
        QTest::newRow("16") << "16" << "10";
        QTest::newRow("255") << "255" << "FF";
        QTest::newRow("256") << "256" << "100";
        QTest::newRow("4095") << "4095" << "FFF";
        // Empty text passes through as empty; it is not a conversion error like the texts in
        // dziesietna_na_szesnastkowa_bledna.
        QTest::newRow("pusty") << "" << "";
        QTest::newRow("najwieksza") << "2147483647" << "7FFFFFFF";
    }

    void dziesietna_na_szesnastkowa()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, wynik);
        QCOMPARE(marlune::dziesietna_na_szesnastkowa(tekst), wynik);
    }

    // Three ways to fail, all with BladKonwersji: a letter after valid digits, no digits at all,
    // and digits alone whose value is too large for 32 bits.
    void dziesietna_na_szesnastkowa_bledna()
    {
        QVERIFY_THROWS_EXCEPTION(BladKonwersji, marlune::dziesietna_na_szesnastkowa(QStringLiteral("12a")));
        QVERIFY_THROWS_EXCEPTION(BladKonwersji, marlune::dziesietna_na_szesnastkowa(QStringLiteral("abc")));
        QVERIFY_THROWS_EXCEPTION(BladKonwersji,
                                 marlune::dziesietna_na_szesnastkowa(QStringLiteral("99999999999")));
    }

    // Only 10 to 15 become letters. Numbers outside 0 to 15 are not refused but come back in
    // decimal, so 16 gives "16" and not "10".
    void cyfra_szesnastkowa_data()
    {
        QTest::addColumn<int>("cyfra");
        QTest::addColumn<QString>("tekst");
        for (int i = 0; i <= 9; ++i)
            QTest::addRow("%d", i) << i << QString::number(i);
        QTest::newRow("10") << 10 << "A";
        QTest::newRow("15") << 15 << "F";
        QTest::newRow("16") << 16 << "16";
        QTest::newRow("-1") << -1 << "-1";
    }

    void cyfra_szesnastkowa()
    {
        QFETCH(int, cyfra);
        QFETCH(QString, tekst);
        QCOMPARE(marlune::cyfra_szesnastkowa(cyfra), tekst);
    }

    // Spaces are accepted in front of the number but not after it, and both $ and 0x start a
    // hexadecimal one. The value in the refused rows is a filler that is never compared.
    void tekst_na_liczbe_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("poprawna");
        QTest::addColumn<int>("wartosc");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("ujemna") << "-1" << true << -1;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("odstep z przodu") << " 5" << true << 5;
        QTest::newRow("odstep z tylu") << "5 " << false << 0;
        QTest::newRow("dolar") << "$FF" << true << 255;
        QTest::newRow("0x") << "0x10" << true << 16;
        // Hexadecimal text may fill all 32 bits, and $FFFFFFFF is the bit pattern of -1. Decimal
        // text is held to the signed range, so 2147483648 below is refused.
        QTest::newRow("pelne bity") << "$FFFFFFFF" << true << -1;
        QTest::newRow("najwieksza") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit in an int, so the plain
        // negative literal would have a wider type.
        QTest::newRow("najmniejsza") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("za duza") << "2147483648" << false << 0;
        QTest::newRow("pusty") << "" << false << 0;
        QTest::newRow("sam minus") << "-" << false << 0;
        QTest::newRow("litera po cyfrach") << "12a" << false << 0;
        QTest::newRow("kropka") << "1.5" << false << 0;
    }

    void tekst_na_liczbe()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, poprawna);
        QFETCH(int, wartosc);
        // No row expects 12345, so a call that reports success without storing a number fails the
        // comparison. After a refusal the content of wynik is not checked.
        qint32 wynik = 12345;
        QCOMPARE(marlune::tekst_na_liczbe(tekst, wynik), poprawna);
        if (poprawna)
            QCOMPARE(wynik, wartosc);
    }

    // Text that is no number, or one out of range, gives false just like a negative number;
    // nothing is thrown.
    void czy_liczba_nieujemna_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("wynik");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("dodatnia") << "42" << true;
        QTest::newRow("ujemna") << "-1" << false;
        QTest::newRow("pusty") << "" << false;
        QTest::newRow("cyfry i litera") << "12a" << false;
        QTest::newRow("poza zakresem") << "99999999999" << false;
    }

    void czy_liczba_nieujemna()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, wynik);
        QCOMPARE(marlune::czy_liczba_nieujemna(tekst), wynik);
    }

    // The width is a minimum: shorter numbers are filled with zeros and longer ones are never cut,
    // so 1234 at width 3 stays whole.
    void liczba_z_zerami_wiodacymi_data()
    {
        QTest::addColumn<int>("liczba");
        QTest::addColumn<int>("szerokosc");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("7 na 3") << 7 << 3 << "007";
        QTest::newRow("1234 na 3") << 1234 << 3 << "1234";
        QTest::newRow("5 na 0") << 5 << 0 << "5";
        QTest::newRow("rowna") << 123 << 3 << "123";
        // The minus sign counts towards the width and the zeros go in front of it: "-5" has two
        // characters, so width 4 adds two zeros.
        QTest::newRow("ujemna") << -5 << 4 << "00-5";
    }

    void liczba_z_zerami_wiodacymi()
    {
        QFETCH(int, liczba);
        QFETCH(int, szerokosc);
        QFETCH(QString, wynik);
        // The cast keeps widths up to 255; a row with 256 would wrap round to 0 and test something
        // else.
        QCOMPARE(marlune::liczba_z_zerami_wiodacymi(liczba, quint8(szerokosc)), wynik);
    }

    // Only text of length zero is replaced. A single space is not trimmed and stays a space.
    void pusty_na_zero()
    {
        QCOMPARE(marlune::pusty_na_zero(QString()), QStringLiteral("0"));
        QCOMPARE(marlune::pusty_na_zero(QStringLiteral(" ")), QStringLiteral(" "));
        QCOMPARE(marlune::pusty_na_zero(QStringLiteral("12")), QStringLiteral("12"));
    }

    // Just two changes are made: a backslash becomes a slash and a space becomes %20, also at the
    // end of the path. Characters such as #, % and & are left alone, so this is not full URL
    // encoding.
    void sciezka_na_adres_url_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<QString>("adres");
        QTest::newRow("windows") << "C:\\Moje strony\\a b\\x.html" << "C:/Moje%20strony/a%20b/x.html";
        QTest::newRow("odstep na koncu") << "a\\b " << "a/b%20";
        QTest::newRow("same odstepy") << "  " << "%20%20";
        QTest::newRow("pusta") << "" << "";
        QTest::newRow("inne znaki zostaja") << "a#b%c&d.html" << "a#b%c&d.html";
    }

    void sciezka_na_adres_url()
    {
        QFETCH(QString, sciezka);
        QFETCH(QString, adres);
        QCOMPARE(marlune::sciezka_na_adres_url(sciezka), adres);
    }

    void usun_ostatnie_znaki_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<uint>("ile");
        QTest::addColumn<QString>("wynik");
        // The u suffix matters: Qt Test checks each value against its column type at run time, and
        // a plain 0 would be an int in a uint column.
        QTest::newRow("zero") << "abc" << 0u << "abc";
        QTest::newRow("jeden") << "abc" << 1u << "ab";
        QTest::newRow("wszystkie") << "abc" << 3u << "";
        QTest::newRow("polskie litery") << "żółw, " << 2u << "żółw";
    }

    void usun_ostatnie_znaki()
    {
        QFETCH(QString, tekst);
        QFETCH(uint, ile);
        QFETCH(QString, wynik);
        QCOMPARE(marlune::usun_ostatnie_znaki(tekst, ile), wynik);
    }

    // Removing all the characters is allowed and gives empty text, but one more than there are
    // throws instead of stopping at the start.
    void usun_ostatnie_znaki_za_duzo()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, marlune::usun_ostatnie_znaki(QStringLiteral("ab"), 3));
    }

    // Three forms of answer: nothing for 0, a description ending in "(błąd N)." for a known code,
    // and the bare "Błąd N." for the others, negative ones included.
    void opis_bledu_gniazda_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("opis");
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("10054") << 10054 << "Connection reset by peer (błąd 10054).";
        QTest::newRow("10004") << 10004 << "Przerwane wywołanie (błąd 10004).";
        QTest::newRow("10060") << 10060 << "Przekroczenie czasu połączenia z serwerem (błąd 10060).";
        QTest::newRow("10061") << 10061 << "Połączenie zostało odrzucone (błąd 10061).";
        QTest::newRow("11004") << 11004 << "Valid name, no data record of requested type (błąd 11004).";
        QTest::newRow("nieznany 10002") << 10002 << "Błąd 10002.";
        QTest::newRow("ujemny") << -1 << "Błąd -1.";
    }

    void opis_bledu_gniazda()
    {
        QFETCH(int, kod);
        QFETCH(QString, opis);
        QCOMPARE(marlune::opis_bledu_gniazda(kod), opis);
    }

    // Goes through the whole range and takes the bare "Błąd N." as the sign of an unknown code.
    // The ending check catches a description that carries another entry's number. The total of 51
    // catches entries lost or added, so it has to change together with the list of messages.
    void opis_bledu_gniazda_kazdy_kod_nazywa_siebie()
    {
        int znane = 0;
        for (int kod = 10000; kod <= 11010; ++kod) {
            const QString opis = marlune::opis_bledu_gniazda(kod);
            if (opis == QStringLiteral("Błąd %1.").arg(kod))
                continue;
            ++znane;
            QVERIFY2(opis.endsWith(QStringLiteral("(błąd %1).").arg(kod)), qPrintable(opis));
        }
        QCOMPARE(znane, 51);
    }

    // The expected text for EACCES comes from strerror at run time, so the check holds in whatever
    // language the system answers. Zero, negative and unknown codes must give empty text, although
    // strerror in glibc has an "Unknown error" text for such numbers.
    void opis_bledu_systemowego()
    {
        QCOMPARE(marlune::opis_bledu_systemowego(0), QString());
        QCOMPARE(marlune::opis_bledu_systemowego(EACCES), QString::fromLocal8Bit(std::strerror(EACCES)));
        QVERIFY(!marlune::opis_bledu_systemowego(ENOENT).isEmpty());
        QCOMPARE(marlune::opis_bledu_systemowego(999999), QString());
        QCOMPARE(marlune::opis_bledu_systemowego(-3), QString());
    }

    void usun_do_kosza()
    {
        const QDir folder(dom->filePath(QStringLiteral("pliki")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString plik = folder.filePath(QStringLiteral("do usunięcia.html"));
        {
            // The inner block closes the file, which flushes the text to disk before the file is
            // moved to the trash.
            QFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<p>treść</p>");
        }
        QVERIFY(marlune::usun_do_kosza(nullptr, plik));
        QVERIFY(!QFile::exists(plik));
        // The file is kept in the trash, whole.
        const QString w_koszu = dom->filePath(QStringLiteral("data/Trash/files/do usunięcia.html"));
        // The path follows from XDG_DATA_HOME, which wejscie_funkcje points at the data folder;
        // Trash/files below it is where a desktop's trash keeps the files themselves.
        QFile f(w_koszu);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(w_koszu));
        QCOMPARE(f.readAll(), QByteArray("<p>treść</p>"));
    }

    // A missing file, an empty path and a folder are all refused with false, and the folder must
    // still be there afterwards.
    void usun_do_kosza_odmawia()
    {
        QVERIFY(!marlune::usun_do_kosza(nullptr, dom->filePath(QStringLiteral("nie ma.html"))));
        QVERIFY(!marlune::usun_do_kosza(nullptr, QString()));
        const QString katalog = dom->filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(katalog));
        QVERIFY(!marlune::usun_do_kosza(nullptr, katalog));
        QVERIFY(QFileInfo(katalog).isDir());
    }

    // The folder column is relative to dom, and empty means that no folder is expected. Names
    // match without regard to case, and AppData leads to the folder given in XDG_CONFIG_HOME.
    void pobierz_folder_systemowy_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("folder");
        QTest::newRow("pulpit") << "Desktop" << "Desktop";
        QTest::newRow("dokumenty") << "Personal" << "Documents";
        QTest::newRow("dane programow") << "AppData" << "config";
        QTest::newRow("wielkosc liter") << "desktop" << "Desktop";
        QTest::newRow("nieznana nazwa") << "Favorites" << "";
        QTest::newRow("pusta nazwa") << "" << "";
    }

    void pobierz_folder_systemowy()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, folder);
        // Empty has to be handled apart, because dom->filePath of an empty name would give the
        // temporary folder itself and not empty text.
        const QString oczekiwany = folder.isEmpty() ? QString() : QDir(dom->filePath(folder)).path();
        QCOMPARE(marlune::pobierz_folder_systemowy(nazwa), oczekiwany);
    }

    // A known name whose folder does not exist gives empty text, not the path where it would be.
    // The folder is made again at the end because the other slots share it.
    void pobierz_folder_systemowy_brak_folderu()
    {
        QVERIFY(QDir(dom->filePath(QStringLiteral("Desktop"))).removeRecursively());
        QCOMPARE(marlune::pobierz_folder_systemowy(QStringLiteral("Desktop")), QString());
        QVERIFY(QDir().mkpath(dom->filePath(QStringLiteral("Desktop"))));
    }

    void ustaw_przewijanie_poziome_listy()
    {
        QListWidget lista;
        // With no items the widest text is 0, so only the fixed margin of 5 pixels is left.
        QCOMPARE(marlune::ustaw_przewijanie_poziome_listy(&lista), 5);
        const QStringList teksty{QStringLiteral("krótki"),
                                 QStringLiteral("/home/ala/bardzo/długa/ścieżka/do/pliku/index.html"),
                                 QStringLiteral("średni tekst")};
        lista.addItems(teksty);
        // Taken from the list's own font, since the expected width is exact to the pixel and
        // another font would give other advances.
        const QFontMetrics miara(lista.font());
        int najszersza = 0;
        for (const QString &t : teksty)
            najszersza = std::max(najszersza, miara.horizontalAdvance(t));
        QCOMPARE(marlune::ustaw_przewijanie_poziome_listy(&lista), najszersza + 5);
        QCOMPARE(lista.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!lista.isWrapping());

        // A narrow list can now scroll far enough to show the widest item.
        lista.resize(60, 100);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        // The scroll bar gets its range only when the shown list is laid out, hence the repeated
        // check. Its maximum plus the viewport width is the full width that can be reached by
        // scrolling.
        QTRY_VERIFY(lista.horizontalScrollBar()->maximum() + lista.viewport()->width() >= najszersza);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, marlune::ustaw_przewijanie_poziome_listy(nullptr));
    }
};

namespace {

// Prepares the environment, then runs the tests. The order matters: the variables and folders must
// be in place before QApplication and the tests can read them. As katalog is declared first, it is
// destroyed last, so the folder is deleted only after the test object and the application are
// gone. Without a usable temporary folder it returns 1 before any variable is changed.
int wejscie_funkcje(int argc, char **argv)
{
    QTemporaryDir katalog;
    if (!katalog.isValid())
        return 1;
    dom = &katalog;
    qputenv("HOME", katalog.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", katalog.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", katalog.filePath(QStringLiteral("data")).toUtf8());
    // Clears values inherited from the session that started the test, so Desktop and Documents are
    // looked for under the new HOME.
    qunsetenv("XDG_DESKTOP_DIR");
    qunsetenv("XDG_DOCUMENTS_DIR");
    // These must exist beforehand, because pobierz_folder_systemowy answers with empty text for a
    // folder that is missing.
    for (const char *f : {"Desktop", "Documents", "config", "data"})
        QDir().mkpath(katalog.filePath(QString::fromLatin1(f)));
    // A full QApplication is needed, as one of the slots creates and shows a QListWidget.
    QApplication app(argc, argv);
    TestFunkcje test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

// Names the entry function and not the test class, so that the environment is set before an
// application object exists.
MARLUNE_TEST_WEJSCIE(wejscie_funkcje)

#include "test_funkcje.moc"
