// The update check against a real HTTP server on 127.0.0.1: the INI reader,
// the version comparison, the questions of both modes, the no-answer flag,
// and the time limits with slow and silent servers.
#include "ProgramTestow.h"

#include "helper_orvo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <thread>

using namespace platform;

namespace {

// Compared with the shown boxes character for character, "\r\n" included. Order matters in this
// block: the later strings are built from nowsza and wylaczanie, which must already be
// initialised.
const QString niepewne = "Nie można ustalić, czy jest dostępna nowsza wersja programu.";
const QString najnowsza = "Posiadasz najnowszą wersję programu.";
const QString nowsza = "Jest dostępna nowsza wersja programu.\r\n\r\n";
const QString aktualizacja = nowsza + "Czy chcesz zaktualizować program?";
const QString strona_autora =
    nowsza + "Czy chcesz teraz wyświetlić stronę internetową autora programu, na której "
             "będziesz mógł/mogła pobrać najnowszą wersję tej aplikacji?";
// Common start of both hints below. They are appended to a question in the automatic mode; a check
// the user started himself shows the question without them.
const QString wylaczanie =
    "\r\n\r\nAby wyłączyć wyświetlanie powiadomień o wykryciu nowszych wersji programu, ";
const QString wskazowka_marlune =
    wylaczanie + "kliknij menu \"Ustawienia i opcje edytora\" -> \"Ustawienia edytora\" i "
                 "odznacz opcję \"Automatyczne powiadomienie o nowej wersji programu\".";
const QString wskazowka_inna =
    wylaczanie + "kliknij menu \"Opcje\" -> \"Automatyczne powiadomienie o nowej wersji programu\".";
// Asked when the user runs a test version and the final one is out. It replaces aktualizacja and
// carries no hint about switching notifications off.
const QString finalna =
    "Posiadasz obecnie wersję testową programu.\r\n"
    "Dostępna jest finalna wersja tej aplikacji.\r\n"
    "Czy chcesz przejść na stronę internetową autora programu i pobrać finalną wersję?\r\n\r\n"
    "UWAGA. Przed instalacją wersji finalnej należy odinstalować obecnie posiadaną wersję "
    "testową.";
const QString beta = "Wybrana funkcja nie jest dostępna w wersji beta programu.";

// Derives the expected buttons and icon from the text, so the data rows need no column for them. A
// text not listed here counts as a question, which holds for the update, author's page and final
// version texts with or without a hint.
unsigned flagi_dla(const QString &tekst)
{
    if (tekst == niepewne)
        return MB_OK | MB_ICONERROR;
    if (tekst == najnowsza || tekst == beta)
        return MB_OK | MB_ICONINFORMATION;
    return MB_YESNO | MB_ICONINFORMATION;
}

// Puts a foreign section with version 99 first. A reader that ignored section names would take 99
// for the program's version, and rows that expect "up to date" or "undecided" would fail. An empty
// url leaves the key out instead of writing "url=" with no value.
QByteArray wpis(const QByteArray &program, const QByteArray &wersja, const QByteArray &url = {})
{
    QByteArray t = "[Inny]\r\nversion=99\r\n\r\n[" + program + "]\r\nversion=" + wersja + "\r\n";
    if (!url.isEmpty())
        t += "url=" + url + "\r\n";
    return t;
}

} // namespace

// One server runs for the whole class. A test publishes a file, points the library's site root at
// it, replaces the message handler and often the page opener, then calls the exported functions
// and compares texts, flags, results and opened pages.
class TestAktualizacja : public QObject {
    Q_OBJECT

    SerwerAktualizacji serwer_;
    // Gives each publication a directory of its own, k1, k2 and so on, so a file left by an
    // earlier row can't answer a later check.
    int katalog_ = 0;

    QByteArray opublikuj(const QByteArray &tresc)
    {
        return serwer_.opublikuj("k" + QByteArray::number(++katalog_), tresc);
    }

private slots:
    // When this fails Qt Test runs none of the test functions, so they may rely on a working
    // server.
    void initTestCase() { QVERIFY(serwer_.uruchom()); }
    // Qt Test calls this after each data row as well as each plain test, even a failed one, so a
    // root set by one doesn't leak into the next.
    void cleanup() { orvo::testy::ustaw_korzen_strony({}); }

    // A missing section, a missing key and an empty value share the expected QByteArray(). A null
    // and an empty QByteArray compare equal, so these rows do not tell the cases apart.
    void ini_data()
    {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QByteArray>("sekcja");
        QTest::addColumn<QByteArray>("nazwa");
        QTest::addColumn<QByteArray>("wartosc");
        // Mixes "\r\n" in the first section with "\n" in the second, so both line endings are met
        // within one file.
        const QByteArray prosty = "[Marlune]\r\nversion=8.7\r\nurl=http://x/\r\n[Tessel]\nversion=2\n";
        QTest::newRow("wartość") << prosty << QByteArray("Marlune") << QByteArray("version")
                                 << QByteArray("8.7");
        QTest::newRow("druga sekcja, LF") << prosty << QByteArray("Tessel")
                                          << QByteArray("version") << QByteArray("2");
        // Section and key names both match regardless of case; the value comes back as written.
        QTest::newRow("wielkość liter") << prosty << QByteArray("MARLUNE") << QByteArray("URL")
                                        << QByteArray("http://x/");
        QTest::newRow("brak sekcji") << prosty << QByteArray("Brisko") << QByteArray("version")
                                     << QByteArray();
        QTest::newRow("brak nazwy") << prosty << QByteArray("Tessel") << QByteArray("url")
                                    << QByteArray();
        QTest::newRow("cudzysłów") << QByteArray("[a]\nv=\"8.7\"\n") << QByteArray("a")
                                   << QByteArray("v") << QByteArray("8.7");
        QTest::newRow("apostrof") << QByteArray("[a]\nv='x y'\n") << QByteArray("a")
                                  << QByteArray("v") << QByteArray("x y");
        QTest::newRow("pusty w cudzysłowie") << QByteArray("[a]\nv=\"\"\n") << QByteArray("a")
                                             << QByteArray("v") << QByteArray();
        // A lone quotation mark is both first and last character of the value. Stripping has to
        // require two characters, or it would cut the same one twice.
        QTest::newRow("jeden znak cudzysłowu") << QByteArray("[a]\nv=\"\n") << QByteArray("a")
                                               << QByteArray("v") << QByteArray("\"");
        // Quotes are removed as a matching pair only, so a value opened with " and closed with '
        // stays whole.
        QTest::newRow("różne znaki") << QByteArray("[a]\nv=\"8.7'\n") << QByteArray("a")
                                     << QByteArray("v") << QByteArray("\"8.7'");
        // Spaces are dropped around the header, inside its brackets and on both sides of the key
        // and the value.
        QTest::newRow("odstępy") << QByteArray("  [ a ]  \n  v  =  8.7  \n") << QByteArray("a")
                                 << QByteArray("v") << QByteArray("8.7");
        // The line is split at its first '='; later ones belong to the value, as in addresses with
        // a query.
        QTest::newRow("znak = w wartości") << QByteArray("[a]\nurl=http://h/?a=b\n")
                                           << QByteArray("a") << QByteArray("url")
                                           << QByteArray("http://h/?a=b");
        // The first match wins twice over: v=1 beats v=2 in the same section, and [A], which is
        // the same name in another case, does not override it.
        QTest::newRow("pierwsza z równych") << QByteArray("[a]\nv=1\nv=2\n[A]\nv=3\n")
                                            << QByteArray("a") << QByteArray("v")
                                            << QByteArray("1");
        // Unless the three BOM bytes are skipped, the first line does not begin with '[' and the
        // section is never found.
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[a]\nv=1\n") << QByteArray("a")
                             << QByteArray("v") << QByteArray("1");
        // A key before the first header belongs to no section, so it is not found under [a].
        QTest::newRow("przed sekcją") << QByteArray("v=1\n[a]\n") << QByteArray("a")
                                      << QByteArray("v") << QByteArray();
        QTest::newRow("komentarz") << QByteArray("[a]\n;v=1\nv=2\n") << QByteArray("a")
                                   << QByteArray("v") << QByteArray("2");
        // "[b" lacks its closing bracket. Whether or not it ends section [a], v=1 came first and
        // must still be returned.
        QTest::newRow("uszkodzony nagłówek") << QByteArray("[a]\nv=1\n[b\nv=2\n")
                                             << QByteArray("a") << QByteArray("v")
                                             << QByteArray("1");
        // The section name occurs in the line, but the line doesn't start with it, so a web page
        // served instead of the INI file gives no version.
        QTest::newRow("strona HTML") << QByteArray("<html><body>[Marlune]</body></html>")
                                     << QByteArray("Marlune") << QByteArray("version")
                                     << QByteArray();
        // The length is given because the text holds NUL bytes, at which the one-argument
        // constructor would stop. The bytes around [a] keep that line from being a header, so v is
        // not found.
        QTest::newRow("dane binarne") << QByteArray("\0\x01[a]\0\nv=\xff\xfe\n", 13)
                                      << QByteArray("a") << QByteArray("v") << QByteArray();
        // A lone CR ends a line too; otherwise the whole text would be a single line.
        QTest::newRow("same CR") << QByteArray("[a]\rv=5\r") << QByteArray("a")
                                 << QByteArray("v") << QByteArray("5");
        QTest::newRow("pusty plik") << QByteArray() << QByteArray("a") << QByteArray("v")
                                    << QByteArray();
    }

    void ini()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(QByteArray, sekcja);
        QFETCH(QByteArray, nazwa);
        QFETCH(QByteArray, wartosc);
        QCOMPARE(orvo::PlikIni(tresc).wartosc(sekcja, nazwa), wartosc);
    }

    // The published version comes first and the own one second. Parts are compared as numbers from
    // the left until one pair differs.
    void porownanie_wersji_data()
    {
        QTest::addColumn<QByteArray>("opublikowana");
        QTest::addColumn<QByteArray>("wlasna");
        QTest::addColumn<int>("wynik"); // 1 newer, 0 not newer, -1 undecided
        QTest::newRow("8.7 > 8.6") << QByteArray("8.7") << QByteArray("8.6") << 1;
        // As text "10" would sort before "9"; as numbers 10 is greater than 9.
        QTest::newRow("8.10 > 8.9") << QByteArray("8.10") << QByteArray("8.9") << 1;
        QTest::newRow("8.6.1 > 8.6") << QByteArray("8.6.1") << QByteArray("8.6") << 1;
        // A part missing on one side counts as 0, so 8.6 is compared as 8.6.0. The same rule makes
        // 8.6.1 newer than 8.6 and, the other way round, 8.6 not newer than 8.6.1.
        QTest::newRow("8.6.0 = 8.6") << QByteArray("8.6.0") << QByteArray("8.6") << 0;
        QTest::newRow("8.6 < 8.6.1") << QByteArray("8.6") << QByteArray("8.6.1") << 0;
        QTest::newRow("piąta część") << QByteArray("8.6.0.0.1") << QByteArray("8.6") << 0;
        // Parts keep their low 16 bits: 65544 - 65536 = 8, which equals the own 8. In the next row
        // 65545 becomes 9 and is newer.
        QTest::newRow("65544 = 8") << QByteArray("65544") << QByteArray("8") << 0;
        QTest::newRow("65545 > 8") << QByteArray("65545") << QByteArray("8") << 1;
        // Thirty digits don't fit in a 64-bit integer. The parser has to come to a decision
        // anyway, not fail or report the version as unreadable.
        QTest::newRow("bardzo długa liczba") << QByteArray("123456789012345678901234567890")
                                             << QByteArray("1") << 1;
        // The first parts are equal, 8 and 8, so the empty second part is reached and nothing can
        // be decided.
        QTest::newRow("pusta część") << QByteArray("8..7") << QByteArray("8.6") << -1;
        QTest::newRow("litera") << QByteArray("8.x") << QByteArray("8.6") << -1;
        QTest::newRow("znak minus") << QByteArray("-8") << QByteArray("8") << -1;
        // 9 against 8 settles it before "x" is looked at. An unreadable part counts only if the
        // comparison gets to it.
        QTest::newRow("rozstrzygnięte przed błędem") << QByteArray("9.x") << QByteArray("8.6")
                                                    << 1;
        // The own version is held to the same rule: after 8 = 8 its second part is "6-x", so the
        // result is undecided although the published one reads well.
        QTest::newRow("błąd we własnej") << QByteArray("8.7") << QByteArray("8.6-x") << -1;
        // A dot at the very end is accepted, unlike the empty part in the middle of "8..7".
        QTest::newRow("kropka na końcu") << QByteArray("8.7.") << QByteArray("8.7") << 0;
        // An empty own version counts as 0, so 0.1 is newer, while a plain 0 in the next row is
        // equal.
        QTest::newRow("pusta własna") << QByteArray("0.1") << QByteArray() << 1;
        QTest::newRow("zero i pusta") << QByteArray("0") << QByteArray() << 0;
        // The space makes the part "7 " unreadable and it is reached after 8 = 8. In the next row
        // 9 beats 8 first, so the same space does no harm.
        QTest::newRow("odstęp") << QByteArray("8.7 ") << QByteArray("8.6") << -1;
        QTest::newRow("odstęp po rozstrzygnięciu") << QByteArray("9.7 ") << QByteArray("8.6") << 1;
        // "6 " is not taken for 6: even where the digits are equal the space leaves the result
        // undecided.
        QTest::newRow("odstęp w równej części") << QByteArray("8.6 ") << QByteArray("8.6") << -1;
    }

    void porownanie_wersji()
    {
        QFETCH(QByteArray, opublikowana);
        QFETCH(QByteArray, wlasna);
        QFETCH(int, wynik);
        // An empty optional stands for "undecided" and is mapped to -1 to fit the int column;
        // false and true become 0 and 1.
        const auto w = orvo::czy_nowsza_wersja(opublikowana, wlasna);
        QCOMPARE(w ? int(*w) : -1, wynik);
    }

    // A row holds the program and its version, the mode, the served file and how it is served, the
    // user's answer, and then what is expected: the boxes, the result and the opened pages. The
    // answer is filled in even where no box is expected; there it goes unused.
    void sprawdzenie_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<bool>("automatyczne");
        // The file published for the check; null: a path the site lacks (404).
        QTest::addColumn<QByteArray>("plik");
        // Path put between the server's base and the published directory, to make the server
        // answer in a special way; empty for a normal reply.
        QTest::addColumn<QByteArray>("przedrostek");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QStringList>("teksty");
        QTest::addColumn<bool>("wynik");
        // "@" at the start of an expected page stands for the site root, which is not known until
        // the row runs and its file has been published.
        QTest::addColumn<QStringList>("strony");

        const QByteArray m = "Marlune";
        const QStringList nic;
        // The return type is spelled out because a lambda without it would return QTestData by
        // value instead of the reference that << has to fill.
        auto wiersz = [](const char *nazwa) -> QTestData & { return QTest::newRow(nazwa); };

        // Accepting the update returns 1 and opens no page. Refusing, in the next row, returns 0
        // after the same question.
        wiersz("nowsza, tak") << m << QByteArray("8.6") << false << wpis(m, "8.7") << QByteArray()
                              << int(IDYES) << QStringList{aktualizacja} << true << nic;
        wiersz("nowsza, nie") << m << QByteArray("8.6") << false << wpis(m, "8.7") << QByteArray()
                              << int(IDNO) << QStringList{aktualizacja} << false << nic;
        wiersz("8.10 po 8.9") << m << QByteArray("8.9") << false << wpis(m, "8.10") << QByteArray()
                              << int(IDYES) << QStringList{aktualizacja} << true << nic;
        wiersz("aktualna") << m << QByteArray("8.6") << false << wpis(m, "8.6.0") << QByteArray()
                           << int(IDYES) << QStringList{najnowsza} << false << nic;
        wiersz("piąta część") << m << QByteArray("8.6") << false << wpis(m, "8.6.0.0.1")
                              << QByteArray() << int(IDYES) << QStringList{najnowsza} << false
                              << nic;
        // In the manual mode an undecided comparison is reported with an error box; the automatic
        // mode in the next row stays silent.
        wiersz("pusta część") << m << QByteArray("8.6") << false << wpis(m, "8..7") << QByteArray()
                              << int(IDYES) << QStringList{niepewne} << false << nic;
        wiersz("pusta część, auto") << m << QByteArray("8.6") << true << wpis(m, "8..7")
                                    << QByteArray() << int(IDYES) << nic << false << nic;
        // The file has a section for another program and the decoy with 99, yet none for this one,
        // so the result is undecided and not "newer".
        wiersz("brak sekcji") << m << QByteArray("8.6") << false << wpis("Tessel", "9")
                              << QByteArray() << int(IDYES) << QStringList{niepewne} << false
                              << nic;
        wiersz("brak sekcji, auto") << m << QByteArray("8.6") << true << wpis("Tessel", "9")
                                    << QByteArray() << int(IDYES) << nic << false << nic;
        wiersz("aktualna, auto") << m << QByteArray("8.6") << true << wpis(m, "8.6")
                                 << QByteArray() << int(IDYES) << nic << false << nic;
        // The same question as in the manual mode with the hint appended. Marlune has a text of
        // its own, and the other programs in these rows share the second one.
        wiersz("nowsza, auto") << m << QByteArray("8.6") << true << wpis(m, "8.7") << QByteArray()
                               << int(IDYES) << QStringList{aktualizacja + wskazowka_marlune}
                               << true << nic;
        wiersz("inny program, auto") << QByteArray("Tessel") << QByteArray("2.0") << true
                                     << wpis("Tessel", "2.1") << QByteArray() << int(IDNO)
                                     << QStringList{aktualizacja + wskazowka_inna} << false << nic;
        // The numbers are equal, 8.6 and 8.6, but the user has a beta, so the final version is
        // offered. On "yes" the address from the file is opened as it stands.
        wiersz("test, równa, tak") << m << QByteArray("8.6 beta") << true
                                   << wpis(m, "8.6", "https://strona.test/pobierz")
                                   << QByteArray() << int(IDYES) << QStringList{finalna} << true
                                   << QStringList{"https://strona.test/pobierz"};
        // Returns 1 even after "no": for a test version the result doesn't depend on the answer,
        // which decides only about opening the page.
        wiersz("test, równa, nie") << m << QByteArray("8.6 beta") << true
                                   << wpis(m, "8.6", "http://strona.test/p") << QByteArray()
                                   << int(IDNO) << QStringList{finalna} << true << nic;
        wiersz("test bez odstępu") << m << QByteArray("8.6beta") << true << wpis(m, "0.1")
                                   << QByteArray() << int(IDNO) << QStringList{finalna} << true
                                   << nic;
        // The final 8.5 is older than the tested 8.6, so there is nothing to offer and the
        // automatic mode shows no box.
        wiersz("test, starsza") << m << QByteArray("8.6 rc2") << true << wpis(m, "8.5")
                                << QByteArray() << int(IDYES) << nic << false << nic;
        // An address from the file is opened for http and https, not for file: as here or
        // javascript: in the next row. The question and the result 1 stay the same.
        wiersz("test, url nie www") << m << QByteArray("8.6 beta") << true
                                    << wpis(m, "8.7", "file:///etc/passwd") << QByteArray()
                                    << int(IDYES) << QStringList{finalna} << true << nic;
        wiersz("test, url javascript") << m << QByteArray("8.6 beta") << true
                                       << wpis(m, "8.7", "javascript:alert(1)") << QByteArray()
                                       << int(IDYES) << QStringList{finalna} << true << nic;
        wiersz("test, bez url") << m << QByteArray("8.6 beta") << true << wpis(m, "8.7")
                                << QByteArray() << int(IDYES) << QStringList{finalna} << true
                                << nic;
        // In the manual mode a test version gets an information box instead of a question, even
        // though 8.7 is published, and the result is 0.
        wiersz("test, ręcznie") << m << QByteArray("8.6 beta") << false << wpis(m, "8.7")
                                << QByteArray() << int(IDYES) << QStringList{beta} << false << nic;
        // A portable version is sent to the author's page instead of being updated. The result is
        // 0 although the user agreed, and the address carries 8.6 without the "portable" suffix.
        wiersz("portable, tak") << m << QByteArray("8.6 portable") << false << wpis(m, "8.7")
                                << QByteArray() << int(IDYES) << QStringList{strona_autora}
                                << false
                                << QStringList{"@/moje_programy.php?action=update&sid=1&ver=8.6#e15"};
        wiersz("portable, auto, nie") << m << QByteArray("8.6 portable") << true << wpis(m, "8.7")
                                      << QByteArray() << int(IDNO)
                                      << QStringList{strona_autora + wskazowka_marlune} << false
                                      << nic;
        // "Portable" is recognised in either case, and 3 against 4 is still compared as a plain
        // number.
        wiersz("portable innego programu") << QByteArray("Brisko") << QByteArray("3 Portable")
                                           << true << wpis("Brisko", "4") << QByteArray()
                                           << int(IDYES)
                                           << QStringList{strona_autora + wskazowka_inna} << false
                                           << QStringList{"@/moje_programy.php?action=update&"
                                                          "sid=1&ver=3#e15"};
        wiersz("wielkość liter i cudzysłów")
            << m << QByteArray("8.6") << false << QByteArray("[MARLUNE]\nVERSION = '8.7'\n")
            << QByteArray() << int(IDYES) << QStringList{aktualizacja} << true << nic;
        wiersz("strona HTML") << m << QByteArray("8.6") << false
                              << QByteArray("<html><body>Witaj</body></html>") << QByteArray()
                              << int(IDYES) << QStringList{niepewne} << false << nic;
        // QByteArray("") is empty but not null, so an empty file really is published; the null in
        // the "404" row publishes nothing.
        wiersz("pusta odpowiedź") << m << QByteArray("8.6") << false << QByteArray("")
                                  << QByteArray() << int(IDYES) << QStringList{niepewne} << false
                                  << nic;
        wiersz("404") << m << QByteArray("8.6") << false << QByteArray() << QByteArray()
                      << int(IDYES) << QStringList{niepewne} << false << nic;
        wiersz("404, auto") << m << QByteArray("8.6") << true << QByteArray() << QByteArray()
                            << int(IDYES) << nic << false << nic;
        // An error page whose body reads as a newer version is still an error.
        for (const char *kod : {"404", "500"}) {
            // The full root becomes base/status/404/kN. The entry says 99.0, so a check that read
            // the body without looking at the status would offer an update.
            const QByteArray przedrostek = "status/" + QByteArray(kod) + "/";
            QTest::addRow("%s z wpisem", kod) << m << QByteArray("8.6") << false << wpis(m, "99.0")
                                              << przedrostek << int(IDYES) << QStringList{niepewne}
                                              << false << nic;
            QTest::addRow("%s z wpisem, auto", kod) << m << QByteArray("8.6") << true << wpis(m, "99.0")
                                                    << przedrostek << int(IDYES) << nic << false << nic;
        }
        // The redirect has to be followed: the expected outcome is the one of a direct reply with
        // 8.7.
        wiersz("przekierowanie") << m << QByteArray("8.6") << false << wpis(m, "8.7")
                                 << QByteArray("przekieruj/") << int(IDYES)
                                 << QStringList{aktualizacja} << true << nic;
        // The entry says 8.7, newer than 8.6, but an oversized reply has to be dropped as a failed
        // check, not read in part.
        wiersz("za duży plik") << m << QByteArray("8.6") << false << wpis(m, "8.7")
                               << QByteArray("duzy/") << int(IDYES) << QStringList{niepewne}
                               << false << nic;
        wiersz("za duży plik, auto") << m << QByteArray("8.6") << true << wpis(m, "8.7")
                                     << QByteArray("duzy/") << int(IDYES) << nic << false << nic;
        // The published version is fine; the own "8.6-x" can't be compared, and this too ends in
        // the "can't determine" box.
        wiersz("własna nieczytelna") << m << QByteArray("8.6-x") << false << wpis(m, "8.7")
                                     << QByteArray() << int(IDYES) << QStringList{niepewne}
                                     << false << nic;
    }

    void sprawdzenie()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, wersja);
        QFETCH(bool, automatyczne);
        QFETCH(QByteArray, plik);
        QFETCH(QByteArray, przedrostek);
        QFETCH(int, odpowiedz);
        QFETCH(QStringList, teksty);
        QFETCH(bool, wynik);
        QFETCH(QStringList, strony);

        // isNull() and not isEmpty(), because an empty file is a case of its own and has to be
        // published.
        const QByteArray korzen = plik.isNull() ? serwer_.baza() + "/nie-ma"
                                                : opublikuj(plik);
        // Cuts the base and its slash off the root and puts the prefix in between: base/k7 with
        // "duzy/" becomes base/duzy/k7. With an empty prefix the root comes out unchanged.
        const QByteArray korzen_z_przedrostkiem =
            serwer_.baza() + "/" + przedrostek + korzen.mid(serwer_.baza().size() + 1);
        orvo::testy::ustaw_korzen_strony(korzen_z_przedrostkiem);
        for (auto &s : strony)
            s.replace("@", QString::fromUtf8(korzen_z_przedrostkiem));

        // The recorder and the browser must exist before the call, or the boxes and pages of this
        // row would not be caught.
        RejestratorKomunikatow rej;
        rej.ustaw_domyslna(odpowiedz);
        Przegladarka przegladarka;
        QWidget okno;
        // Starts at 1 so that clearing it can be seen.
        OrvoBool brak_odpowiedzi = 1;
        const OrvoBool w =
            automatyczne
                ? Automatyczne_powiadomienie_o_nowej_wersji_programu_h(program, wersja, &okno)
                : Sprawdzenie_czy_jest_nowa_wersja_programu_h(program, wersja, &okno,
                                                              &brak_odpowiedzi);
        QCOMPARE(rej.teksty(), teksty);
        // Checks the box as a whole: buttons and icon follow from the text, the owner must be the
        // window passed in, and the title is the program's name.
        for (const auto &k : rej.komunikaty()) {
            QCOMPARE(k.flagi, flagi_dla(k.tekst));
            QCOMPARE(k.wlasciciel, &okno);
            QCOMPARE(k.tytul, QString::fromUtf8(program));
        }
        QCOMPARE(w, OrvoBool(wynik ? 1 : 0));
        // The automatic mode never touches a flag of the caller; the manual
        // one clears it exactly when it showed something.
        QCOMPARE(brak_odpowiedzi, OrvoBool(!automatyczne && !teksty.isEmpty() ? 0 : 1));
        QCOMPARE(przegladarka.otwarte(), strony);
        QVERIFY(przegladarka.zawsze_w_watku_gui());
    }

    // The caller may look at the flag while the question is still open, so it must be 0 by then.
    // Checking it after the call could not show this, so it is read inside the message handler.
    void flaga_czyszczona_przed_pytaniem()
    {
        orvo::testy::ustaw_korzen_strony(opublikuj(wpis("Marlune", "8.7")));
        OrvoBool brak_odpowiedzi = 1;
        OrvoBool flaga_przy_pytaniu = 1;
        const auto poprzednia = ustaw_obsluge_komunikatow([&](const Komunikat &) {
            flaga_przy_pytaniu = brak_odpowiedzi;
            return int(IDNO);
        });
        Sprawdzenie_czy_jest_nowa_wersja_programu("Marlune", "8.6", &brak_odpowiedzi);
        // Restored before the comparison: a failing QCOMPARE leaves the function at once, and the
        // handler refers to local variables that would be gone.
        ustaw_obsluge_komunikatow(poprzednia);
        QCOMPARE(flaga_przy_pytaniu, OrvoBool(0));
    }

    // Covers the variants without an owner window, a null flag pointer, and null program and
    // version.
    void bez_wlasciciela_i_z_nullami()
    {
        orvo::testy::ustaw_korzen_strony(opublikuj(wpis("Marlune", "8.7")));
        RejestratorKomunikatow rej;
        rej.ustaw_domyslna(IDYES);
        QCOMPARE(Sprawdzenie_czy_jest_nowa_wersja_programu("Marlune", "8.6", nullptr), OrvoBool(1));
        QCOMPARE(Automatyczne_powiadomienie_o_nowej_wersji_programu("Marlune", "8.6"), OrvoBool(1));
        // No program: its section cannot be found.
        QCOMPARE(Sprawdzenie_czy_jest_nowa_wersja_programu(nullptr, nullptr, nullptr), OrvoBool(0));
        // The automatic check fails as well but says nothing, so the list below has three texts
        // for four calls.
        QCOMPARE(Automatyczne_powiadomienie_o_nowej_wersji_programu(nullptr, nullptr), OrvoBool(0));
        // The extra parentheses keep the commas of the braced list from being read as further
        // arguments of the macro.
        QCOMPARE(rej.teksty(), (QStringList{aktualizacja, aktualizacja + wskazowka_marlune,
                                            niepewne}));
        for (const auto &k : rej.komunikaty())
            QVERIFY(!k.wlasciciel);
        // The last box comes from the call with a null program, and its title is empty.
        QCOMPARE(rej.ostatni().tytul, QString());
    }

    // Nothing is expected to listen on port 1, so the connection itself fails. The manual mode
    // reports this and clears the flag; the automatic one is silent.
    void serwer_nieosiagalny()
    {
        orvo::testy::ustaw_korzen_strony("http://127.0.0.1:1");
        RejestratorKomunikatow rej;
        OrvoBool brak_odpowiedzi = 1;
        QCOMPARE(Sprawdzenie_czy_jest_nowa_wersja_programu_h("Marlune", "8.6", nullptr,
                                                             &brak_odpowiedzi),
                 OrvoBool(0));
        QCOMPARE(rej.teksty(), QStringList{niepewne});
        QCOMPARE(brak_odpowiedzi, OrvoBool(0));
        QCOMPARE(Automatyczne_powiadomienie_o_nowej_wersji_programu_h("Marlune", "8.6", nullptr),
                 OrvoBool(0));
        // Still the single box of the manual check, so the automatic call added none.
        QCOMPARE(rej.komunikaty().size(), size_t(1));
    }

    // The rows stand on both sides of the 4 s limit: a reply after 3.5 s still leads to the
    // question, one after 4.2 s does not. Past the limit even the manual mode shows nothing,
    // unlike with an unreachable server, where it reports an error.
    void limit_czasu_data()
    {
        QTest::addColumn<QByteArray>("przedrostek");
        QTest::addColumn<bool>("automatyczne");
        QTest::addColumn<QStringList>("teksty");
        QTest::addColumn<bool>("wynik");
        QTest::newRow("3,5 s") << QByteArray("opoznij/3500/") << false
                               << QStringList{aktualizacja} << true;
        QTest::newRow("4,2 s") << QByteArray("opoznij/4200/") << false << QStringList() << false;
        QTest::newRow("milczy") << QByteArray("milczy/") << false << QStringList() << false;
        QTest::newRow("milczy, auto") << QByteArray("milczy/") << true << QStringList() << false;
    }

    void limit_czasu()
    {
        QFETCH(QByteArray, przedrostek);
        QFETCH(bool, automatyczne);
        QFETCH(QStringList, teksty);
        QFETCH(bool, wynik);
        const QByteArray korzen = opublikuj(wpis("Marlune", "8.7"));
        // The delay is part of the path, so the same published file can be served late or not at
        // all.
        orvo::testy::ustaw_korzen_strony(serwer_.baza() + "/" + przedrostek
                                         + korzen.mid(serwer_.baza().size() + 1));
        RejestratorKomunikatow rej;
        rej.ustaw_domyslna(IDYES);
        OrvoBool brak_odpowiedzi = 1;
        QElapsedTimer czas;
        // Started after publishing, right before the call, so the time measured below is the
        // check's own.
        czas.start();
        const OrvoBool w =
            automatyczne ? Automatyczne_powiadomienie_o_nowej_wersji_programu("Marlune", "8.6")
                         : Sprawdzenie_czy_jest_nowa_wersja_programu("Marlune", "8.6",
                                                                     &brak_odpowiedzi);
        // Never held much past the 4 s after which nothing may be shown.
        QVERIFY2(czas.elapsed() < 6000, qPrintable(QString::number(czas.elapsed())));
        QCOMPARE(rej.teksty(), teksty);
        QCOMPARE(w, OrvoBool(wynik ? 1 : 0));
        // After a timeout the flag keeps its 1, which tells the caller that no answer was shown.
        // The automatic row passes no flag, and its expected 1 holds for that reason.
        QCOMPARE(brak_odpowiedzi, OrvoBool(teksty.isEmpty() ? 1 : 0));
    }

    void w_watku_roboczym()
    {
        // As the editor calls it: on a worker thread of its own, with the main
        // window as owner. Pages are opened on the GUI thread while the
        // worker waits.
        const QByteArray korzen = opublikuj(wpis("Marlune", "8.7"));
        orvo::testy::ustaw_korzen_strony(korzen);
        RejestratorKomunikatow rej;
        rej.ustaw_domyslna(IDYES);
        // The boxes are answered on the GUI thread, as the real ones are.
        bool komunikaty_w_watku_gui = true;
        // Declared apart from its assignment because the lambda captures it by reference and calls
        // the previous handler through it. That handler belongs to rej, so the boxes are still
        // recorded and answered. The worker starts later, so no box can arrive before the
        // assignment.
        ObslugaKomunikatu rejestrator;
        rejestrator = ustaw_obsluge_komunikatow([&](const Komunikat &k) {
            // The && keeps the flag false after the first box on another thread; a later correct
            // one can't hide it.
            komunikaty_w_watku_gui = komunikaty_w_watku_gui && QThread::currentThread() == qApp->thread();
            return rejestrator(k);
        });
        Przegladarka przegladarka;
        QWidget okno;
        OrvoBool brak_odpowiedzi = 1;
        // -1 means the worker hasn't finished; the function itself returns 0 or 1.
        std::atomic<int> wynik{-1};
        std::thread watek([&] {
            wynik = Sprawdzenie_czy_jest_nowa_wersja_programu_h("Marlune", "8.6 portable", &okno,
                                                                &brak_odpowiedzi);
        });
        // Waits by running the event loop, which the worker needs: its boxes and pages are handled
        // on this thread. A plain join() here would block both threads for good. It comes below,
        // when the result is already in.
        QTRY_VERIFY_WITH_TIMEOUT(wynik != -1, ::marlune::testy::limit_ms(15000));
        watek.join();
        // 0 although the answer was "yes", as a portable version opens the author's page instead
        // of updating.
        QCOMPARE(wynik.load(), 0);
        QCOMPARE(rej.teksty(), QStringList{strona_autora});
        QCOMPARE(rej.ostatni().wlasciciel, &okno);
        QCOMPARE(przegladarka.otwarte(),
                 QStringList{korzen + "/moje_programy.php?action=update&sid=1&ver=8.6#e15"});
        QVERIFY(przegladarka.zawsze_w_watku_gui());
        // Puts the recorder's own handler back before the lambda's captured variables go out of
        // scope.
        ustaw_obsluge_komunikatow(rejestrator);
        QVERIFY(komunikaty_w_watku_gui);
        QCOMPARE(brak_odpowiedzi, OrvoBool(0));
    }
};

// Stands after the complete class, which the generated main has to create. The .moc include below
// is needed because a Q_OBJECT class is defined in a .cpp file.
MARLUNE_TEST_MAIN(TestAktualizacja)
#include "test_aktualizacja.moc"
