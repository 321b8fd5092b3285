// The bug-report page, the error dialog, and the change-log and suggestion
// pages, with a stand-in browser.
#include "ProgramTestow.h"

#include "helper_orvo.h"

#include <QTest>
#include <QWidget>

using namespace platform;

namespace {

// The root has no trailing slash, because the expected addresses below join it with paths that
// begin with one.
const QByteArray korzen = "http://strona.test";
const QString przegladarka_nie_dziala =
    "Nie można uruchomić domyślnej przeglądarki w systemie.\r\n"
    "Sprawdź, czy w systemie jest zainstalowana przeglądarka internetowa i czy jest ustawiona "
    "jako domyślna.";
const QString ostrzezenie =
    "Z powodu wystąpienia błędu, program może działać niestabilnie, zawiesić się lub nawet "
    "nieoczekiwanie zakończyć.\r\n\r\n"
    "Zalecane jest, jeśli to możliwe, natychmiastowe zapisanie wszelkich ważnych danych i "
    "zamknięcie programu.";
// The leading line breaks belong to the constant, so it can be appended straight to the error
// text, with or without the addresses between them.
const QString pytanie = "\r\n\r\nCzy chcesz wysłać zgłoszenie błędu do autora programu?";

// The values are easy to tell apart only in the first three places, which is enough to catch a
// reversed order at the front. dziesiec_razem must stay the same ten values in the same order,
// joined with a comma and a space.
const char *const dziesiec[10] = {"1:30", "1:29", "3:4", "0:0", "0:0",
                                  "0:0",  "0:0",  "0:0", "0:0", "0:0"};
const QString dziesiec_razem = "1:30, 1:29, 3:4, 0:0, 0:0, 0:0, 0:0, 0:0, 0:0, 0:0";

} // namespace

class TestZgloszenia : public QObject {
    Q_OBJECT

private slots:
    // The root is state of the library and not of this object, so it is set once before all the
    // tests and handed back as empty in cleanupTestCase.
    void initTestCase() { orvo::testy::ustaw_korzen_strony(korzen); }
    void cleanupTestCase() { orvo::testy::ustaw_korzen_strony({}); }

    // Encoding works on UTF-8 bytes, not characters: "ą" is the two bytes C4 and 85 and becomes
    // "%C4%85". Hex digits are upper case and always two, so a tab gives "%09".
    void kodowanie_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QByteArray>("zakodowany");
        QTest::newRow("odstęp, ampersand, dolar") << QByteArray(" &$") << QByteArray("%20%26%24");
        // The dollar sign is the odd one out in this row: the punctuation around it stays as it
        // is, while "$" becomes "%24".
        QTest::newRow("zostają") << QByteArray("Az09!$'()*,-._~")
                                 << QByteArray("Az09!%24'()*,-._~");
        QTest::newRow("ą") << QByteArray("ą") << QByteArray("%C4%85");
        QTest::newRow("zastrzeżone") << QByteArray("\"#%&+/:;<=>?@[\\]^`{|}")
                                     << QByteArray("%22%23%25%26%2B%2F%3A%3B%3C%3D%3E%3F%40%5B%5C"
                                                   "%5D%5E%60%7B%7C%7D");
        QTest::newRow("sterujące i DEL") << QByteArray("\x01\t\r\n\x7f", 5)
                                         << QByteArray("%01%09%0D%0A%7F");
        QTest::newRow("pusty") << QByteArray() << QByteArray();
    }

    void kodowanie()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QByteArray, zakodowany);
        QCOMPARE(orvo::koduj_element_url(tekst), zakodowany);
    }

    // The code is a text and depends on the major and minor number, in places also on the build or
    // the NT flag. "n" is the answer for a combination that isn't recognised, and gaps between
    // known versions, such as 4.5 or 5.3, must give it instead of the nearest neighbour.
    void kod_windows_data()
    {
        QTest::addColumn<int>("glowna");
        QTest::addColumn<int>("poboczna");
        QTest::addColumn<int>("kompilacja");
        QTest::addColumn<bool>("nt");
        QTest::addColumn<QByteArray>("kod");
        // NT 3.51 and NT 4 share the code "5", while 3.10 without the NT flag is unknown.
        QTest::newRow("NT 3.51") << 3 << 51 << 1057 << true << QByteArray("5");
        QTest::newRow("3.x nie NT") << 3 << 10 << 0 << false << QByteArray("n");
        // 4.0 is ambiguous by number alone: with the NT flag it is "5", without it, in the next
        // row, it is "1".
        QTest::newRow("NT 4") << 4 << 0 << 1381 << true << QByteArray("5");
        QTest::newRow("95") << 4 << 0 << 950 << false << QByteArray("1");
        QTest::newRow("98") << 4 << 10 << 1998 << false << QByteArray("2");
        QTest::newRow("Me") << 4 << 90 << 3000 << false << QByteArray("3");
        QTest::newRow("4.5") << 4 << 5 << 0 << true << QByteArray("n");
        QTest::newRow("2000") << 5 << 0 << 2195 << true << QByteArray("4");
        QTest::newRow("XP") << 5 << 1 << 2600 << true << QByteArray("6");
        QTest::newRow("2003") << 5 << 2 << 3790 << true << QByteArray("7");
        QTest::newRow("5.3") << 5 << 3 << 0 << true << QByteArray("n");
        // Only the build separates these two rows: 6.0 with build 6000 gives "8" and with build
        // 6001 gives "9".
        QTest::newRow("Vista") << 6 << 0 << 6000 << true << QByteArray("8");
        QTest::newRow("Vista SP1") << 6 << 0 << 6001 << true << QByteArray("9");
        QTest::newRow("7") << 6 << 1 << 7601 << true << QByteArray("10");
        QTest::newRow("8") << 6 << 2 << 9200 << true << QByteArray("11");
        QTest::newRow("8.1") << 6 << 3 << 9600 << true << QByteArray("12");
        // 6.4 and 10.0 lead to the same code, "13".
        QTest::newRow("6.4") << 6 << 4 << 9841 << true << QByteArray("13");
        QTest::newRow("6.5") << 6 << 5 << 0 << true << QByteArray("n");
        QTest::newRow("7.0") << 7 << 0 << 0 << true << QByteArray("n");
        QTest::newRow("10") << 10 << 0 << 19045 << true << QByteArray("13");
        // With major number 10 the minor number still counts: 10.0 is known but 10.1 is not.
        QTest::newRow("10.1") << 10 << 1 << 0 << true << QByteArray("n");
        QTest::newRow("11") << 11 << 0 << 0 << true << QByteArray("n");
        QTest::newRow("2") << 2 << 0 << 0 << true << QByteArray("n");
    }

    void kod_windows()
    {
        QFETCH(int, glowna);
        QFETCH(int, poboczna);
        QFETCH(int, kompilacja);
        QFETCH(bool, nt);
        QFETCH(QByteArray, kod);
        QCOMPARE(orvo::kod_windows(glowna, poboczna, kompilacja, nt), kod);
    }

    // The rows fix the shape of the address. The version goes in as it is, even with a space,
    // while the report text is percent-encoded. The "&t=" part disappears when the text is empty,
    // and the diagnostic addresses follow in plain form at the end.
    void zgloszenie_bledu_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<QByteArray>("raport");
        QTest::addColumn<int>("adresow");
        QTest::addColumn<QString>("adres");
        const QString strona = korzen + "/zgloszenie_bledu.php?sid=";
        QTest::newRow("z menu") << QByteArray("Marlune") << QByteArray("8.6") << QByteArray() << 0
                                << strona + "1&ver=8.6&os=n";
        QTest::newRow("z tekstem") << QByteArray("Marlune") << QByteArray("8.6")
                                   << QByteArray("a &$ą!~") << 0
                                   << strona + "1&ver=8.6&os=n&t=a%20%26%24%C4%85!~";
        // Addresses count only as a full set: with nine given, the tenth is missing and the
        // address looks as if none had been passed.
        QTest::newRow("dziewięć adresów") << QByteArray("Marlune") << QByteArray("8.6")
                                          << QByteArray("x") << 9
                                          << strona + "1&ver=8.6&os=n&t=x";
        QTest::newRow("dziesięć adresów, bez tekstu")
            << QByteArray("Marlune") << QByteArray("8.6") << QByteArray() << 10
            << strona + "1&ver=8.6&os=n (adresy diagnostyczne: " + dziesiec_razem + ")";
        // Both optional parts together: the encoded text comes first, then the list in brackets.
        // "Błąd" turns into "B%C5%82%C4%85d", and the beta stage doesn't stop the report.
        QTest::newRow("dziesięć adresów z tekstem")
            << QByteArray("Brisko") << QByteArray("2.0 beta") << QByteArray("Błąd") << 10
            << strona + "20&ver=2.0 beta&os=n&t=B%C5%82%C4%85d (adresy diagnostyczne: "
                   + dziesiec_razem + ")";
        // A program without an id still gets a page, with nothing after "sid=". A release
        // candidate may report errors too; only the alfa stage is turned away, as the next test
        // shows.
        QTest::newRow("rc i nieznany program") << QByteArray("Obcy") << QByteArray("1.0 RC")
                                               << QByteArray() << 0
                                               << strona + "&ver=1.0 RC&os=n";
    }

    void zgloszenie_bledu()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, wersja);
        QFETCH(QByteArray, raport);
        QFETCH(int, adresow);
        QFETCH(QString, adres);
        RejestratorKomunikatow rej;
        Przegladarka przegladarka;
        // The braces set all ten pointers to null, so those that the loop doesn't reach arrive as
        // missing addresses.
        const char *a[10] = {};
        for (int i = 0; i < adresow; ++i)
            a[i] = dziesiec[i];
        QWidget okno;
        Zglaszanie_bledu_h(program.constData(), wersja.constData(), raport.constData(), &okno,
                           a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        // Comparing the whole list checks the count as well: exactly one page, opened once.
        QCOMPARE(przegladarka.otwarte(), QStringList{adres});
        QVERIFY(rej.komunikaty().empty());
    }

    // The alfa stage is refused with an information message before the browser is reached. This
    // variant takes no owner argument, and the dialog accordingly has none.
    void zgloszenie_bledu_w_wersji_alfa()
    {
        RejestratorKomunikatow rej;
        Przegladarka przegladarka;
        Zglaszanie_bledu("Marlune", "8.6 ALFA", "x", nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
        QVERIFY(przegladarka.otwarte().isEmpty());
        QCOMPARE(rej.teksty(),
                 QStringList{"Wybrana funkcja nie jest dostępna w wersji alfa programu."});
        QCOMPARE(rej.ostatni().flagi, unsigned(MB_OK | MB_ICONINFORMATION));
        QCOMPARE(rej.ostatni().tytul, QString("Marlune"));
        QVERIFY(!rej.ostatni().wlasciciel);
    }

    void przegladarka_nie_startuje()
    {
        RejestratorKomunikatow rej;
        Przegladarka przegladarka;
        przegladarka.wynik = false;
        QWidget okno;
        Zglaszanie_bledu_h("Marlune", "8.6", nullptr, &okno, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        Zglaszanie_propozycji_h("Marlune", "8.6", &okno);
        Wyswietl_ChangeLog_h("Marlune", "8.6", &okno);
        QCOMPARE(przegladarka.otwarte().size(), 3);
        // The list holds three copies of one text: the three functions must report the failure in
        // the same words and once each.
        QCOMPARE(rej.teksty(), QStringList(3, przegladarka_nie_dziala));
        for (const auto &k : rej.komunikaty()) {
            QCOMPARE(k.flagi, unsigned(MB_OK | MB_ICONERROR));
            QCOMPARE(k.wlasciciel, &okno);
            QCOMPARE(k.tytul, QString("Marlune"));
        }
    }

    // Each row gives the dialogs in order, with their flags, and the pages opened. The first
    // dialog asks about sending a report, unless the stage is alfa, and the warning about
    // instability comes last in every row, whatever the answer. The odpowiedz column is the answer
    // to the first dialog.
    void okno_bledu_data()
    {
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<QByteArray>("komunikat");
        QTest::addColumn<int>("adresow");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QStringList>("teksty");
        QTest::addColumn<QList<unsigned>>("flagi");
        QTest::addColumn<QStringList>("strony");
        const QString strona = korzen + "/zgloszenie_bledu.php?sid=1&ver=";
        const QList<unsigned> pytanie_i_ostrzezenie{MB_YESNO | MB_ICONERROR,
                                                    MB_OK | MB_ICONWARNING};
        // The addresses appear twice, in the question and in the page address. The error text is
        // plain in the dialog but encoded in the link, where its space becomes "%20".
        QTest::newRow("tak, dziesięć adresów")
            << QByteArray("8.6") << QByteArray("Access violation") << 10 << int(IDYES)
            << QStringList{"Wystąpił błąd: Access violation\r\nAdresy diagnostyczne: "
                               + dziesiec_razem + pytanie,
                           ostrzezenie}
            << pytanie_i_ostrzezenie
            << QStringList{strona + "8.6&os=n&t=Access%20violation (adresy diagnostyczne: "
                           + dziesiec_razem + ")"};
        // Answering no stops only the page; the warning is still shown.
        QTest::newRow("nie") << QByteArray("8.6") << QByteArray("x") << 10 << int(IDNO)
                             << QStringList{"Wystąpił błąd: x\r\nAdresy diagnostyczne: "
                                                + dziesiec_razem + pytanie,
                                            ostrzezenie}
                             << pytanie_i_ostrzezenie << QStringList();
        // An incomplete set is left out of both places, so the question follows directly after the
        // error text.
        QTest::newRow("dziewięć adresów") << QByteArray("8.6") << QByteArray("x") << 9 << int(IDYES)
                                          << QStringList{"Wystąpił błąd: x" + pytanie, ostrzezenie}
                                          << pytanie_i_ostrzezenie
                                          << QStringList{strona + "8.6&os=n&t=x"};
        // With no error text the label stays with nothing behind it, and the link loses its "&t="
        // part, but the addresses are kept in both.
        QTest::newRow("pusty komunikat")
            << QByteArray("8.6") << QByteArray() << 10 << int(IDYES)
            << QStringList{"Wystąpił błąd: \r\nAdresy diagnostyczne: " + dziesiec_razem + pytanie,
                           ostrzezenie}
            << pytanie_i_ostrzezenie
            << QStringList{strona + "8.6&os=n (adresy diagnostyczne: " + dziesiec_razem + ")"};
        // In the alfa stage the first dialog has only an OK button, with neither the question nor
        // the addresses although all ten were passed. The yes queued for this row must therefore
        // have no effect.
        QTest::newRow("alpha") << QByteArray("8.6 alpha") << QByteArray("x") << 10 << int(IDYES)
                               << QStringList{"Wystąpił błąd: x", ostrzezenie}
                               << QList<unsigned>{MB_OK | MB_ICONERROR, MB_OK | MB_ICONWARNING}
                               << QStringList();
        QTest::newRow("beta") << QByteArray("8.6 beta") << QByteArray("x") << 0 << int(IDYES)
                              << QStringList{"Wystąpił błąd: x" + pytanie, ostrzezenie}
                              << pytanie_i_ostrzezenie
                              << QStringList{strona + "8.6 beta&os=n&t=x"};
        QTest::newRow("rc") << QByteArray("8.6 rc") << QByteArray("x") << 0 << int(IDYES)
                            << QStringList{"Wystąpił błąd: x" + pytanie, ostrzezenie}
                            << pytanie_i_ostrzezenie << QStringList{strona + "8.6 rc&os=n&t=x"};
    }

    void okno_bledu()
    {
        QFETCH(QByteArray, wersja);
        QFETCH(QByteArray, komunikat);
        QFETCH(int, adresow);
        QFETCH(int, odpowiedz);
        QFETCH(QStringList, teksty);
        QFETCH(QList<unsigned>, flagi);
        QFETCH(QStringList, strony);
        RejestratorKomunikatow rej;
        // The answer has to be queued before the call, because the dialog function needs it while
        // Obsluga_bledu_h is still running.
        rej.odpowiadaj({odpowiedz});
        Przegladarka przegladarka;
        const char *a[10] = {};
        for (int i = 0; i < adresow; ++i)
            a[i] = dziesiec[i];
        // An empty tenth text is as missing as a null one.
        if (adresow == 9)
            a[9] = "";
        QWidget okno;
        Obsluga_bledu_h("Marlune", wersja.constData(), komunikat.constData(), &okno, a[0], a[1],
                        a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        // Texts and flags are compared as whole ordered lists, so a missing, extra or swapped
        // dialog fails the row.
        QCOMPARE(rej.teksty(), teksty);
        QList<unsigned> f;
        for (const auto &k : rej.komunikaty()) {
            f << k.flagi;
            QCOMPARE(k.tytul, QString("Marlune"));
            QCOMPARE(k.wlasciciel, &okno);
        }
        QCOMPARE(f, flagi);
        QCOMPARE(przegladarka.otwarte(), strony);
    }

    void okno_bledu_bez_wlasciciela_z_nieudana_przegladarka()
    {
        RejestratorKomunikatow rej;
        rej.odpowiadaj({IDYES});
        Przegladarka przegladarka;
        przegladarka.wynik = false;
        Obsluga_bledu(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr);
        // The order matters: the failed browser start is reported straight after the question, and
        // the general warning still closes the sequence. A null version isn't alfa, so the
        // question is asked.
        QCOMPARE(rej.teksty(),
                 (QStringList{"Wystąpił błąd: " + pytanie, przegladarka_nie_dziala, ostrzezenie}));
        for (const auto &k : rej.komunikaty()) {
            QVERIFY(!k.wlasciciel);
            QCOMPARE(k.tytul, QString());
        }
        // Null arguments leave their fields empty but keep the names, so the address has the same
        // form as in the other tests.
        QCOMPARE(przegladarka.otwarte(),
                 QStringList{korzen + "/zgloszenie_bledu.php?sid=&ver=&os=n"});
    }

    // In each row just one of komunikat and strona is filled: either a message explains why there
    // is no change log, or the page opens at an anchor made of the id and the version, such as
    // "#sid1_ver8.6".
    void rejestr_zmian_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("strona");
        const QString strona = korzen + "/changelog.php#sid";
        const QString niedostepny = "Rejestr zmian (ChangeLog) nie jest dostępny w ";
        QTest::newRow("8.6") << QByteArray("Marlune") << QByteArray("8.6") << QString()
                             << strona + "1_ver8.6";
        QTest::newRow("1.0") << QByteArray("Marlune") << QByteArray("1.0")
                             << niedostepny + "pierwszej wersji programu." << QString();
        // The portable suffix is removed before the version is compared, so this row counts as
        // "1.0" and gets the same message as the one above.
        QTest::newRow("1.0 portable") << QByteArray("Marlune") << QByteArray("1.0 portable")
                                      << niedostepny + "pierwszej wersji programu." << QString();
        // The first version is recognised by its exact text. "1.00" and "1.0.1" are not equal to
        // "1.0", so both open the page.
        QTest::newRow("1.00") << QByteArray("Marlune") << QByteArray("1.00") << QString()
                              << strona + "1_ver1.00";
        QTest::newRow("1.0.1") << QByteArray("Memlet") << QByteArray("1.0.1") << QString()
                               << strona + "23_ver1.0.1";
        // The stage decides here: the message names the alfa version and not the first one.
        QTest::newRow("1.0 alpha") << QByteArray("Marlune") << QByteArray("1.0 alpha")
                                   << niedostepny + "wersji alfa programu." << QString();
        QTest::newRow("beta") << QByteArray("Marlune") << QByteArray("8.6 beta")
                              << niedostepny + "wersji beta programu." << QString();
        QTest::newRow("rc") << QByteArray("Marlune") << QByteArray("8.6 RC1")
                            << niedostepny + "wersji RC programu." << QString();
        QTest::newRow("portable") << QByteArray("Marlune") << QByteArray("8.6 portable")
                                  << QString() << strona + "1_ver8.6";
        QTest::newRow("nieznany program") << QByteArray("Obcy") << QByteArray("8.6") << QString()
                                          << strona + "_ver8.6";
        // Removing the suffix leaves an empty version, so the anchor ends at "_ver" and the page
        // is still opened.
        QTest::newRow("samo portable") << QByteArray("Marlune") << QByteArray("portable")
                                       << QString() << strona + "1_ver";
    }

    void rejestr_zmian()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, wersja);
        QFETCH(QString, komunikat);
        QFETCH(QString, strona);
        RejestratorKomunikatow rej;
        Przegladarka przegladarka;
        QWidget okno;
        Wyswietl_ChangeLog_h(program.constData(), wersja.constData(), &okno);
        if (komunikat.isEmpty()) {
            QVERIFY(rej.komunikaty().empty());
        } else {
            QCOMPARE(rej.teksty(), QStringList{komunikat});
            QCOMPARE(rej.ostatni().flagi, unsigned(MB_OK | MB_ICONINFORMATION));
            QCOMPARE(rej.ostatni().wlasciciel, &okno);
            QCOMPARE(rej.ostatni().tytul, QString::fromUtf8(program));
        }
        // An empty strona must become an empty list; a list with one empty string would mean that
        // a page had been opened.
        QCOMPARE(przegladarka.otwarte(), strona.isEmpty() ? QStringList() : QStringList{strona});
    }

    void rejestr_zmian_bez_wlasciciela()
    {
        RejestratorKomunikatow rej;
        Przegladarka przegladarka;
        Wyswietl_ChangeLog("Marlune", "8.6 beta");
        // The count is taken before the second call, so the one message is known to come from the
        // beta version.
        QCOMPARE(rej.komunikaty().size(), size_t(1));
        QVERIFY(!rej.ostatni().wlasciciel);
        Wyswietl_ChangeLog(nullptr, nullptr);
        // This list covers both calls: its single entry comes from the null arguments, so the
        // refused beta version opened nothing.
        QCOMPARE(przegladarka.otwarte(), QStringList{korzen + "/changelog.php#sid_ver"});
    }

    // Suggestions have no stage check, so even an alfa version reaches the page. The version is
    // passed on whole, with "portable" left in, unlike in the change-log address.
    void propozycja_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<QString>("strona");
        const QString strona = korzen + "/zgloszenie_propozycji.php?sid=";
        QTest::newRow("8.6") << QByteArray("Marlune") << QByteArray("8.6") << strona + "1&ver=8.6";
        QTest::newRow("beta") << QByteArray("Marlune") << QByteArray("8.6 beta")
                              << strona + "1&ver=8.6 beta";
        QTest::newRow("alfa") << QByteArray("Tessel") << QByteArray("2 alfa")
                              << strona + "2&ver=2 alfa";
        QTest::newRow("portable w całości") << QByteArray("Marlune") << QByteArray("8.6 portable")
                                            << strona + "1&ver=8.6 portable";
        // The lower-case name has no id, because names are matched by case, and the page opens
        // with the field empty.
        QTest::newRow("nieznany") << QByteArray("marlune") << QByteArray("1.0")
                                  << strona + "&ver=1.0";
    }

    void propozycja()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, wersja);
        QFETCH(QString, strona);
        RejestratorKomunikatow rej;
        Przegladarka przegladarka;
        // The variant with an owner must also accept a null one.
        Zglaszanie_propozycji_h(program.constData(), wersja.constData(), nullptr);
        QVERIFY(rej.komunikaty().empty());
        QCOMPARE(przegladarka.otwarte(), QStringList{strona});
    }
};

MARLUNE_TEST_MAIN(TestZgloszenia)
#include "test_zgloszenia.moc"
