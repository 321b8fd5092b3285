// Saved FTP connections: the store in both forms, passwords in a private
// Secret Service (its own D-Bus session, never the user's keyring), the old
// scrambled pieces read once and moved into the keyring.
#include "ProgramTestow.h"

#include "documents/Dokumenty.h"
#include "publishing/PolaczeniaFtp.h"
#include "publishing/SejfHasel.h"
#include "publishing/SzyfrHasla.h"
#include "shell/Ustawienia.h"
#include "Magazyn.h"
#include "SejfTestowy.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace marlune;

// Tests the password scrambling and the keyring each on its own, then the connection store that
// uses both. One keyring session serves the whole run, while init() gives each test and each data
// row a new settings folder. Keyring entries can therefore outlive a test, and those that add some
// delete them before they end. Tests with a `przenosna` column choose the form of the store before
// first touching it, and cleanup() resets that choice.
class TestPolaczeniaFtp : public QObject {
    Q_OBJECT

    test::SejfTestowy sejf_;
    std::unique_ptr<QTemporaryDir> katalog_;

    // The version text alone selects the form: "8.6 portable" keeps connections in FTP.ini, "8.6"
    // in the registry settings. The current configuration is read and changed, so its other fields
    // stay as they were.
    void ustaw_forme(bool przenosna)
    {
        KonfiguracjaMagazynu k = konfiguracja_magazynu();
        k.wersja = przenosna ? QStringLiteral("8.6 portable") : QStringLiteral("8.6");
        ustaw_konfiguracje_magazynu(k);
    }

    // Reads one stored piece directly, without wczytaj_polaczenie_ftp, which would itself move old
    // pieces into the keyring. `i` counts from 1, while the array of kawalki_hasla counts from 0,
    // so its element 0 is "S1".
    static QString kawalek(const QString &nazwa, int i)
    {
        return pobierz_z_rejestru_Marlune(klucz_polaczenia_ftp(nazwa), QStringLiteral("S%1").arg(i));
    }

private slots:
    void initTestCase() { QVERIFY(sejf_.uruchom()); }

    void init()
    {
        katalog_ = std::make_unique<QTemporaryDir>();
        test::przygotuj_srodowisko(*katalog_);
    }

    // Runs after a failed test too, so a portable configuration does not carry over into the next
    // one.
    void cleanup() { ustaw_konfiguracje_magazynu({}); }

    // ---- the old scrambling ----

    void szyfr_w_obie_strony_data()
    {
        QTest::addColumn<QByteArray>("haslo");
        // The expected length after scrambling: 12 for one character, 24 for eight, 0 for an empty
        // password. With -1 the length is not checked, only that the password comes back.
        QTest::addColumn<int>("dlugosc");
        QByteArray wszystkie;
        // Takes in each byte value, zero included, because the scrambling works on bytes and must
        // not stop at a NUL.
        for (int b = 0; b < 256; ++b)
            wszystkie.append(char(b));
        QTest::newRow("puste") << QByteArray() << 0;
        QTest::newRow("jeden znak") << QByteArray("x") << 12;
        QTest::newRow("osiem znaków") << QByteArray("Sekret12") << 24;
        QTest::newRow("wszystkie bajty") << wszystkie << -1;
        QTest::newRow("polskie litery w cp1250")
            << koduj_z_utf8(QByteArrayLiteral("zażółć gęślą jaźń"), StronaKodowa::Windows1250) << -1;
    }

    void szyfr_w_obie_strony()
    {
        QFETCH(QByteArray, haslo);
        QFETCH(int, dlugosc);
        // Random draws: every save may differ, each one decodes.
        for (int i = 0; i < 20; ++i) {
            const QByteArray s = zaszyfruj_haslo(haslo);
            if (dlugosc >= 0)
                QCOMPARE(s.size(), dlugosc);
            QCOMPARE(odszyfruj_haslo(s), haslo);
        }
    }

    void pomocnicze_szyfru()
    {
        // Neighbours change places in pairs, and an odd last character stays: "ab", "cd", "e"
        // gives "ba", "dc", "e".
        QCOMPARE(zamien_pary_znakow("abcde"), QByteArray("badce"));
        QCOMPARE(zamien_pary_znakow("a"), QByteArray("a"));
        QCOMPARE(zamien_pary_znakow(""), QByteArray());
        QCOMPARE(odwroc_tekst(""), QByteArray());
        QCOMPARE(odwroc_tekst("abc"), QByteArray("cba"));
        QCOMPARE(losowy_tekst(0), QByteArray());
        const QByteArray t = losowy_tekst(300);
        QCOMPARE(t.size(), 300);
        // The random filler may use codes 33 to 126 except the quote and the backslash, so it has
        // no blanks or control characters. With 300 characters a forbidden one is likely to show
        // up.
        for (char c : t)
            QVERIFY(c > 32 && c < 127 && c != '"' && c != '\\');
    }

    void kawalki_w_obie_strony_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::newRow("puste") << QString();
        QTest::newRow("krótkie pasmo") << QStringLiteral("a");
        QTest::newRow("średnie pasmo") << QStringLiteral("zażółć1234");
        QTest::newRow("długie pasmo") << QStringLiteral("Bardzo długie hasło, które zajmie więcej!");
    }

    void kawalki_w_obie_strony()
    {
        QFETCH(QString, haslo);
        // An empty password gives five empty pieces without filler, so nothing in the store hints
        // at a password.
        auto k = kawalki_hasla(haslo);
        if (haslo.isEmpty())
            for (const QString &s : k)
                QVERIFY(s.isEmpty());
        // The fillers "S1" and "S3" are never read.
        k[0] = QStringLiteral("śmieci");
        k[2] = QString();
        QCOMPARE(haslo_z_kawalkow(k), haslo);
    }

    void uszkodzone_kawalki_daja_puste_haslo_data()
    {
        // The index into the array of pieces. Elements 0 and 2 are filler, so the rows 4, 3 and 1
        // damage each of the three pieces that carry the password once.
        QTest::addColumn<int>("kawalek");
        QTest::addColumn<QString>("tresc");
        QTest::newRow("litery spoza alfabetu w środku") << 4 << QStringLiteral("äöü");
        QTest::newRow("odstępy w głowie") << 3 << QStringLiteral("  ");
        QTest::newRow("tabulator w ogonie") << 1 << QStringLiteral("\t");
    }

    void uszkodzone_kawalki_daja_puste_haslo()
    {
        QFETCH(int, kawalek);
        QFETCH(QString, tresc);
        auto k = kawalki_hasla(QStringLiteral("hasło do zepsucia"));
        k[kawalek] = tresc;
        // One unreadable piece makes the whole password empty; a partly decoded password is never
        // returned here.
        QCOMPARE(haslo_z_kawalkow(k), QString());
    }

    // ---- names and values ----

    void nazwy_polaczen_data()
    {
        QTest::addColumn<QString>("nazwa");
        // The first forbidden character, or empty when the name is allowed. "a#b_c" has two of
        // them and reports "#". Polish letters pass in both cases, but "ü" does not.
        QTest::addColumn<QString>("znak");
        QTest::newRow("dozwolone") << QStringLiteral("Serwer (nowy): www-1.pl") << QString();
        QTest::newRow("polskie małe i duże") << QStringLiteral("Łódź ŻÓŁW ąćęńśź") << QString();
        QTest::newRow("podkreślenie") << QStringLiteral("mój_serwer") << QStringLiteral("_");
        QTest::newRow("ukośnik") << QStringLiteral("a/b") << QStringLiteral("/");
        QTest::newRow("odwrotny ukośnik") << QStringLiteral("a\\b") << QStringLiteral("\\");
        QTest::newRow("litera spoza polskich") << QStringLiteral("Müller") << QStringLiteral("ü");
        QTest::newRow("pierwszy zły znak") << QStringLiteral("a#b_c") << QStringLiteral("#");
    }

    void nazwy_polaczen()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, znak);
        const auto z = niedozwolony_znak_nazwy(nazwa);
        QCOMPARE(z ? QString(*z) : QString(), znak);
    }

    // Text that is no number from 0 to 65535 falls back to 21: 65535 is kept and 65536 is not.
    // Zero counts as a valid number and does not turn into the default.
    void port_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("port");
        QTest::newRow("brak") << QString() << 21;
        QTest::newRow("liczba") << QStringLiteral("2121") << 2121;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("65535") << QStringLiteral("65535") << 65535;
        QTest::newRow("za duży") << QStringLiteral("65536") << 21;
        QTest::newRow("ujemny") << QStringLiteral("-1") << 21;
        QTest::newRow("nie liczba") << QStringLiteral("abc") << 21;
    }

    void port()
    {
        QFETCH(QString, tekst);
        QFETCH(int, port);
        QCOMPARE(port_z_tekstu(tekst), port);
    }

    // ---- the keyring ----

    void sejf_zapis_odczyt_usuniecie()
    {
        const QString klucz = QStringLiteral("FTP próba");
        QCOMPARE(odczytaj_z_sejfu(klucz).stan, StanSejfu::Brak);
        // The blanks at both ends must survive, since they are part of the password.
        QVERIFY(zapisz_w_sejfie(klucz, QStringLiteral("  hasło z odstępami  ")));
        const auto o = odczytaj_z_sejfu(klucz);
        QCOMPARE(o.stan, StanSejfu::Jest);
        QCOMPARE(o.haslo, QStringLiteral("  hasło z odstępami  "));
        // A second write under the same key replaces the password without a deletion in between.
        QVERIFY(zapisz_w_sejfie(klucz, QStringLiteral("drugie")));
        QCOMPARE(odczytaj_z_sejfu(klucz).haslo, QStringLiteral("drugie"));
        // Keys are exact: another spelling is another entry.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP PRÓBA")).stan, StanSejfu::Brak);
        QVERIFY(usun_z_sejfu(klucz));
        QCOMPARE(odczytaj_z_sejfu(klucz).stan, StanSejfu::Brak);
        // Deleting an entry that is no longer there also succeeds, so a caller need not ask first
        // whether it exists.
        QVERIFY(usun_z_sejfu(klucz));
    }

    // ---- the store, both forms ----

    void zapis_odczyt_lista_data()
    {
        QTest::addColumn<bool>("przenosna");
        QTest::newRow("rejestr") << false;
        QTest::newRow("plik FTP.ini") << true;
    }

    void zapis_odczyt_lista()
    {
        QFETCH(bool, przenosna);
        ustaw_forme(przenosna);
        // An empty store gives an optional that holds an empty list, which differs from an
        // optional without a value.
        QCOMPARE(lista_polaczen_ftp(), std::optional<QStringList>(QStringList{}));
        PolaczenieFtp p;
        p.host = QStringLiteral("ftp.example.pl");
        p.uzytkownik = QStringLiteral("jan");
        p.katalog = QStringLiteral("/www");
        p.port = 2121;
        p.pasywny = false;
        QVERIFY(zapisz_polaczenie_ftp(QStringLiteral("Mój serwer"), p));
        QVERIFY(zapisz_polaczenie_ftp(QStringLiteral("Drugi"), PolaczenieFtp{}));
        QStringList nazwy = *lista_polaczen_ftp();
        // Sorted so that the comparison does not depend on the order in which the store lists its
        // groups.
        nazwy.sort();
        QCOMPARE(nazwy, (QStringList{QStringLiteral("Drugi"), QStringLiteral("Mój serwer")}));
        const PolaczenieFtp w = wczytaj_polaczenie_ftp(QStringLiteral("Mój serwer"));
        QCOMPARE(w.host, p.host);
        QCOMPARE(w.uzytkownik, p.uzytkownik);
        QCOMPARE(w.katalog, p.katalog);
        QCOMPARE(w.port, 2121);
        QCOMPARE(w.pasywny, false);
        // No password was given, so none comes back, and the loop below shows that saving leaves
        // the old "S" entries empty as well.
        QCOMPARE(w.haslo, QString());
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(kawalek(QStringLiteral("Mój serwer"), i), QString());

        // A case-only rename leaves one spelling, in the store and the keyring.
        QVERIFY(zapisz_w_sejfie(nazwa_klucza_ftp(QStringLiteral("Mój serwer")), QStringLiteral("h")));
        QVERIFY(zapisz_polaczenie_ftp(QStringLiteral("MÓJ Serwer"), p));
        QVERIFY(zapisz_w_sejfie(nazwa_klucza_ftp(QStringLiteral("MÓJ Serwer")), QStringLiteral("h")));
        // The new spelling is saved first and the old one removed afterwards, so the connection
        // exists throughout. Although the two names differ only in case, the call has to take away
        // "Mój serwer" and its keyring entry and spare "MÓJ Serwer" with its own.
        usun_inne_polaczenia_ftp(QStringLiteral("MÓJ Serwer"), {QStringLiteral("Mój serwer")});
        QCOMPARE(lista_polaczen_ftp()->count(QStringLiteral("MÓJ Serwer")), 1);
        QVERIFY(!lista_polaczen_ftp()->contains(QStringLiteral("Mój serwer")));
        QCOMPARE(wczytaj_polaczenie_ftp(QStringLiteral("MÓJ Serwer")).host, p.host);
        QCOMPARE(odczytaj_z_sejfu(nazwa_klucza_ftp(QStringLiteral("Mój serwer"))).stan, StanSejfu::Brak);
        QCOMPARE(wczytaj_polaczenie_ftp(QStringLiteral("MÓJ Serwer")).haslo, QStringLiteral("h"));

        // Deleting a connection takes its keyring entry along, otherwise the password would
        // outlive it in the session shared by all tests.
        usun_polaczenie_ftp(QStringLiteral("MÓJ Serwer"));
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("Drugi")});
        QCOMPARE(odczytaj_z_sejfu(nazwa_klucza_ftp(QStringLiteral("MÓJ Serwer"))).stan, StanSejfu::Brak);
        usun_polaczenie_ftp(QStringLiteral("Drugi"));
    }

    void brakujace_wartosci_daja_domyslne()
    {
        // Only the port is stored, and it is out of range. Reading gives 21 for it, passive mode
        // for the missing setting and an empty host.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_polaczenia_ftp(QStringLiteral("stare")),
                                           QStringLiteral("Port"), QStringLiteral("99999")));
        const PolaczenieFtp w = wczytaj_polaczenie_ftp(QStringLiteral("stare"));
        QCOMPARE(w.port, 21);
        QVERIFY(w.pasywny);
        QCOMPARE(w.host, QString());
        // A group written in lower case is no connection.
        auto s = otworz_ustawienia_rejestru();
        s->setValue(QStringLiteral("ftp inne/Nazwa hosta"), QStringLiteral("x"));
        // Writes the group out at once, so that the listing, which opens the store for itself, can
        // see it.
        s->sync();
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("stare")});
    }

    void nieudany_zapis_zachowuje_stare_data() { zapis_odczyt_lista_data(); }

    void nieudany_zapis_zachowuje_stare()
    {
        QFETCH(bool, przenosna);
        ustaw_forme(przenosna);
        PolaczenieFtp p;
        p.host = QStringLiteral("stary.pl");
        QVERIFY(zapisz_polaczenie_ftp(QStringLiteral("A"), p));
        // The store's file replaced by a folder: nothing can be written.
        const QString plik = przenosna ? sciezka_pliku_przenosnego(QStringLiteral("FTP.ini"))
                                       : otworz_ustawienia_rejestru()->fileName();
        // The content is kept in memory because the file is about to be removed and must come back
        // byte for byte for the last two checks.
        QByteArray zawartosc;
        {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::ReadOnly));
            zawartosc = f.readAll();
        }
        QVERIFY(QFile::remove(plik));
        QVERIFY(QDir().mkpath(plik));
        p.host = QStringLiteral("nowy.pl");
        // Cleared first, so a value other than zero afterwards comes from the failed save, which
        // must leave the cause in errno for its caller.
        errno = 0;
        QVERIFY(!zapisz_polaczenie_ftp(QStringLiteral("B"), p));
        QVERIFY(errno != 0);
        // rmdir removes only an empty folder, so this also shows that the failed save left nothing
        // inside.
        QVERIFY(QDir().rmdir(plik));
        {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(zawartosc);
        }
        // With the file back, "B" must not be listed and "A" must still have its old host: the
        // failed save may not surface later.
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("A")});
        QCOMPARE(wczytaj_polaczenie_ftp(QStringLiteral("A")).host, QStringLiteral("stary.pl"));
    }

    void stare_kawalki_przechodza_do_sejfu_data() { zapis_odczyt_lista_data(); }

    void stare_kawalki_przechodza_do_sejfu()
    {
        QFETCH(bool, przenosna);
        ustaw_forme(przenosna);
        const QString nazwa = QStringLiteral("Stary serwer");
        const QString klucz = klucz_polaczenia_ftp(nazwa);
        QVERIFY(zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Nazwa hosta"), QStringLiteral("h")));
        const auto k = kawalki_hasla(QStringLiteral("stare hasło ż"));
        // Plants the pieces as "S1" to "S5", one above their array index, in the form an old
        // installation stored them.
        for (int i = 0; i < 5; ++i)
            QVERIFY(zapisz_do_rejestru_Marlune(klucz, QStringLiteral("S%1").arg(i + 1), k[i]));
        // This read does the move: it joins the pieces, puts the password into the keyring and
        // empties the five entries. The checks that follow look at each of these results
        // separately.
        QCOMPARE(wczytaj_polaczenie_ftp(nazwa).haslo, QStringLiteral("stare hasło ż"));
        QCOMPARE(odczytaj_z_sejfu(nazwa_klucza_ftp(nazwa)).haslo, QStringLiteral("stare hasło ż"));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(kawalek(nazwa, i), QString());
        // Next time from the keyring.
        QCOMPARE(wczytaj_polaczenie_ftp(nazwa).haslo, QStringLiteral("stare hasło ż"));
        usun_polaczenie_ftp(nazwa);
        QCOMPARE(odczytaj_z_sejfu(nazwa_klucza_ftp(nazwa)).stan, StanSejfu::Brak);
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestPolaczeniaFtp)
#include "test_polaczenia_ftp.moc"
