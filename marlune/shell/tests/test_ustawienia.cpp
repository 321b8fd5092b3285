// The settings store in both forms and the settings table. Every test works
// in fresh temporary folders; HOME and the XDG folders point there too, so
// nothing reaches the user's own settings.
#include "ProgramTestow.h"

#include "ini.h"
#include "shell/TabelaUstawien.h"
#include "shell/Transakcja.h"
#include "shell/Ustawienia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>

using namespace marlune;

namespace {

// Drives the settings store through its public functions and its transaction type, running most
// cases once in each of the store's two forms: INI files in the program folder when the version
// text holds "portable", one QSettings file in the configuration folder otherwise. Before every
// test row init() makes a fresh folder and installs a configuration; the row's data then goes in
// through the store, and the test reads it back or opens the files directly. The store's
// configuration is process-wide, so a test that needs another form calls konfiguruj() before it
// touches the store. The last tests need no files: they pin the table of settings, its defaults
// and its value checks. The entry function at the end moves the home folders away before Qt
// starts.
const QString przenosna = QStringLiteral("8.6 portable");
// Without the word "portable" this selects the registry form. init() installs it, so a test that
// never calls konfiguruj() runs in that form.
const QString zwykla = QStringLiteral("8.6");

// Builds a key directly under the main one, for tests that spell a subkey themselves. Only one
// backslash is put in between; the text after it is taken as given, so klucz("Sesja a/b") carries
// its slash through to the store.
QString klucz(const QString &podklucz)
{
    return klucz_glowny + QLatin1Char('\\') + podklucz;
}

} // namespace

// QTest runs the private slots as tests: a slot named x_data fills the rows for x, and init() and
// cleanup() run around every row, not just around every test. Nothing may therefore be carried
// over from one row to the next.
class TestMagazynuUstawien : public QObject {
    Q_OBJECT

private:
    // Replaced in init(), which deletes the previous row's folder with all its files. The paths
    // below are worked out from it on each call, so they must not be kept across rows.
    std::unique_ptr<QTemporaryDir> katalog_;
    // Lines the store reported in the current row. Tests count them to tell a single attempt from
    // repeated ones; konfiguruj() does not clear them, only init() does.
    QStringList log_;

    QString katalog_konfiguracji() const { return katalog_->filePath(QStringLiteral("konfiguracja")); }
    QString katalog_programu() const { return katalog_->filePath(QStringLiteral("program")); }
    // Where the registry form keeps all its keys. The file appears with the first successful
    // write, so tests use its absence as proof that nothing was stored.
    QString plik_rejestru() const
    {
        return katalog_konfiguracji() + QStringLiteral("/Orvo_Software/Marlune.conf");
    }
    QString plik_programu(const QString &nazwa) const
    {
        return katalog_programu() + QLatin1Char('/') + nazwa;
    }

    // Replaces the whole store configuration, so it can be called again in the middle of a test to
    // change the form. The files already in the folders stay as they are.
    void konfiguruj(const QString &wersja, const QString &konfiguracja = QString())
    {
        KonfiguracjaMagazynu k;
        k.wersja = wersja;
        k.katalog_programu = katalog_programu();
        k.katalog_konfiguracji = konfiguracja.isEmpty() ? katalog_konfiguracji() : konfiguracja;
        // The lambda holds this object's address, so the configuration must not outlive the test
        // object; cleanup() replaces it after each row.
        k.log = [this](const QString &linia) { log_ << linia; };
        ustaw_konfiguracje_magazynu(k);
    }

    // Plants file content without going through the store. WriteOnly cuts an existing file to
    // nothing first, so a second call resets the file, and leaving the function closes it before
    // the store looks. A failed check returns only from this helper: QTest records the failure,
    // but the calling test runs on.
    static void zapisz_surowo(const QString &sciezka, const QByteArray &dane)
    {
        QVERIFY(QDir().mkpath(QFileInfo(sciezka).path()));
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(dane), dane.size());
    }

    // Gives the bytes as they are on disk, with no INI parsing in between. A file that cannot be
    // opened gives the same empty result as an empty file, so compare against content known to be
    // there.
    static QByteArray czytaj_surowo(const QString &sciezka)
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Parses the file anew on each call, so the tests compare what is on disk at that moment and
    // not something the store may remember.
    static platform::PlikIni ini(const QString &sciezka)
    {
        platform::PlikIni p;
        p.wczytaj(sciezka);
        return p;
    }

private slots:
    // The program folder is made here because the portable form does not create it:
    // przenosny_nieudany_zapis shows a write failing without it. The configuration folder is left
    // out on purpose of the registry tests, where the first write has to create it. A check that
    // fails here keeps the test itself from running.
    void init()
    {
        katalog_ = std::make_unique<QTemporaryDir>();
        QVERIFY(katalog_->isValid());
        QVERIFY(QDir().mkpath(katalog_programu()));
        log_.clear();
        konfiguruj(zwykla);
    }

    // Installs a default configuration, which lets go of the lambda pointing at this object and of
    // the paths into a folder that is about to be deleted.
    void cleanup() { ustaw_konfiguracje_magazynu({}); }

    // ---- both forms ----

    // A change of several values is stored whole or not at all.
    void zmiana_wszystko_albo_nic_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<QString>("zla_nazwa"); // a name neither form can store
        // Each form refuses a different name. QSettings takes a slash as the border between
        // groups, while in an INI line the first equals sign ends the name, so each row carries
        // the name that fails in its own form.
        QTest::newRow("rejestr") << zwykla << "a/b";
        QTest::newRow("przenośna") << przenosna << "a=b";
    }

    void zmiana_wszystko_albo_nic()
    {
        QFETCH(QString, wersja);
        QFETCH(QString, zla_nazwa);
        konfiguruj(wersja);
        TransakcjaUstawien z;
        // The two changes go to different places: in the portable form the snippet lands in
        // Wstawki.ini and x in Config.ini, so this commit has to span two files. After it the
        // transaction is empty and can be used again.
        z.zapisz(klucz_wstawek, QStringLiteral("0"), QStringLiteral("a\r\nŻ"));
        z.zapisz(klucz_glowny, QStringLiteral("x"), QStringLiteral("1"));
        QVERIFY(z.zatwierdz());
        QCOMPARE(z.liczba_zmian(), 0);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_wstawek, QStringLiteral("0")), QStringLiteral("a\r\nŻ"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QStringLiteral("1"));

        // The good change comes before the refused one. A store that wrote changes one by one
        // would already have put "b" in place when it reached the bad name; the check below must
        // still find the first text.
        z.zapisz(klucz_wstawek, QStringLiteral("0"), QStringLiteral("b"));
        z.zapisz(klucz_glowny, zla_nazwa, QStringLiteral("2"));
        // Cleared so that the check after the commit proves this commit set it, not some earlier
        // call.
        errno = 0;
        QVERIFY(!z.zatwierdz());
        QVERIFY(errno != 0);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_wstawek, QStringLiteral("0")), QStringLiteral("a\r\nŻ"));

        // A store that cannot be read is not written over.
        const QString plik = wersja == przenosna ? plik_programu(QStringLiteral("Config.ini")) : plik_rejestru();
        // A folder with the file's name cannot be opened as a file by any user. Taking away read
        // permission would not do, since an administrator's account reads the file anyway. The
        // folder must still be there after the refused commit.
        QVERIFY(QFile::remove(plik));
        QVERIFY(QDir().mkpath(plik));
        z.zapisz(klucz_glowny, QStringLiteral("x"), QStringLiteral("3"));
        QVERIFY(!z.zatwierdz());
        QVERIFY(QFileInfo(plik).isDir());
    }

    // A record replaced whole: its key removed and written again in one
    // commit; the main key is never removed.
    void usuniecie_klucza_data() { zmiana_wszystko_albo_nic_data(); }

    void usuniecie_klucza()
    {
        QFETCH(QString, wersja);
        QFETCH(QString, zla_nazwa);
        konfiguruj(wersja);
        // Two sessions side by side: the first is removed and rewritten, the second must keep its
        // value throughout. In the portable form both are sections of one file, so a removal that
        // reached too far would show up in it.
        const QString sesja = klucz_sesji(QStringLiteral("praca"));
        const QString inna = klucz_sesji(QStringLiteral("inna"));
        auto wartosc = [](const QString &k, const char *nazwa) {
            return pobierz_z_rejestru_Marlune(k, QString::fromLatin1(nazwa));
        };
        TransakcjaUstawien t;
        for (const char *n : {"0", "1", "2"})
            t.zapisz(sesja, QString::fromLatin1(n), QStringLiteral("plik ") + QString::fromLatin1(n));
        t.zapisz(inna, QStringLiteral("0"), QStringLiteral("zostaje"));
        QVERIFY(t.zatwierdz());

        // Changes in one commit take effect in the order they were recorded. The session holds 0,
        // 1 and 2; removing the key and then writing 0 leaves 0 as "nowy" and nothing under 1 and
        // 2. In the opposite order the new value would be lost as well.
        t.usun_klucz(sesja);
        t.zapisz(sesja, QStringLiteral("0"), QStringLiteral("nowy"));
        QVERIFY(t.zatwierdz());
        QCOMPARE(wartosc(sesja, "0"), QStringLiteral("nowy"));
        QCOMPARE(wartosc(sesja, "1"), QString());
        QCOMPARE(wartosc(sesja, "2"), QString());
        QCOMPARE(wartosc(inna, "0"), QStringLiteral("zostaje"));

        // The removal is valid and only the write after it is refused. The session must survive
        // with "nowy", so the removal may not reach the file before the whole commit is known to
        // work.
        t.usun_klucz(sesja);
        t.zapisz(sesja, zla_nazwa, QStringLiteral("x"));
        QVERIFY(!t.zatwierdz());
        QCOMPARE(wartosc(sesja, "0"), QStringLiteral("nowy"));

        // Removing the main key would take every subkey with it, so the commit refuses with EINVAL
        // exactly, where other failures are only required to set some errno.
        t.usun_klucz(klucz_glowny);
        errno = 0;
        QVERIFY(!t.zatwierdz());
        QCOMPARE(errno, EINVAL);
        QCOMPARE(wartosc(inna, "0"), QStringLiteral("zostaje"));

        // This commit succeeds only if the refused ones left nothing pending: a main key removal
        // still waiting in t would make it fail again.
        t.usun_klucz(sesja);
        QVERIFY(t.zatwierdz());
        QCOMPARE(wartosc(sesja, "0"), QString());
        if (wersja == przenosna) {
            // The section itself has to be gone, not merely emptied, since an empty section would
            // still look like a session with that name.
            QVERIFY(!ini(plik_programu(QStringLiteral("Sesje.ini"))).ma_sekcje(QStringLiteral("praca")));
        } else {
            QSettings s(plik_rejestru(), QSettings::IniFormat);
            // With an empty list of groups the loop below would check nothing and pass. The other
            // session's group is still there, so the list must hold at least one name.
            QVERIFY(!s.childGroups().isEmpty());
            for (const QString &g : s.childGroups())
                QVERIFY2(!g.endsWith(QStringLiteral("praca")), qPrintable(g));
        }
    }

    void zapis_i_odczyt_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        struct Wiersz {
            const char *opis;
            QString klucz;
            const char *nazwa;
            QString wartosc;
        };
        // Values and names that an INI file or QSettings treats specially. Spaces at the front are
        // dropped from unquoted values, commas make a list, a leading @ marks a typed value, and
        // General is the name of QSettings' own section for keys without a group. The 13 rows run
        // in both forms, which makes 26 runs.
        const Wiersz wiersze[] = {
            {"klucz glowny", klucz_glowny, "Czcionka edycyjna", QStringLiteral("Courier New")},
            {"pusta", klucz_glowny, "Window left", QString()},
            {"odstep z przodu", klucz_glowny, "Kody kolorów w formacie RGB", QStringLiteral(" 1")},
            {"polskie litery", klucz_danych_uzytkownika, "Imię i nazwisko",
             QStringLiteral("Zażółć Gęślą-Jaźń")},
            {"przecinki", klucz_glowny, "Stos", QStringLiteral("'Times New Roman',Times,serif")},
            {"malpa", klucz_przegladarek, "5", QStringLiteral("@chrome --x")},
            {"cudzyslowy", klucz_przegladarek, "1", QStringLiteral("\"C:\\Program Files\\x.exe\" %1")},
            {"skroty", klucz_skrotow_klawiaturowych, "2.5", QStringLiteral("16462")},
            {"nazwa General", klucz_glowny, "General", QStringLiteral("x")},
            {"sesja", klucz_sesji(QStringLiteral("auto")), "1", QStringLiteral("/home/ala/a b.html")},
            {"ftp", klucz_polaczenia_ftp(QStringLiteral("Mój serwer")), "Host",
             QStringLiteral("ftp.example.org")},
            {"wstawka", klucz_wstawek, "0", QStringLiteral("<p>\r\n  Żółw\r\n</p>")},
            {"ostatnie", klucz_ostatnio_otwieranych, "1", QStringLiteral("/tmp/a&b.html")},
        };
        for (const QString &wersja : {zwykla, przenosna})
            for (const Wiersz &w : wiersze)
                QTest::addRow("%s %s", wersja == zwykla ? "rejestr" : "przenosny", w.opis)
                    << wersja << w.klucz << QString::fromUtf8(w.nazwa) << w.wartosc;
    }

    void zapis_i_odczyt()
    {
        QFETCH(QString, wersja);
        QFETCH(QString, klucz);
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        konfiguruj(wersja);
        // An older value goes in first so that the second write is an overwrite. It matters most
        // for the empty value: a missing value also reads as empty, so without "stara" underneath
        // a write that did nothing would pass.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz, nazwa, QStringLiteral("stara")));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz, nazwa, wartosc));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz, nazwa), wartosc);
        // A write that works at the first attempt reports nothing.
        QVERIFY(log_.isEmpty());
        // The form not in use holds nothing.
        if (wersja == przenosna)
            QVERIFY(!QFile::exists(plik_rejestru()));
        else
            QVERIFY(QDir(katalog_programu()).isEmpty());
    }

    void odczyt_brakujacego_klucza_niczego_nie_tworzy_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::newRow("rejestr") << zwykla;
        QTest::newRow("przenosny") << przenosna;
    }

    // Reads a missing value twice: first with no files at all, then with a file that holds one
    // other value. Both times the result is empty, and reading must not leave a file, a group or a
    // section behind.
    void odczyt_brakujacego_klucza_niczego_nie_tworzy()
    {
        QFETCH(QString, wersja);
        konfiguruj(wersja);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_sesji(QStringLiteral("x")), QStringLiteral("1")),
                 QString());
        QVERIFY(!QFile::exists(plik_rejestru()));
        QVERIFY(QDir(katalog_programu()).isEmpty());

        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("a"), QStringLiteral("1")));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_sesji(QStringLiteral("x")), QStringLiteral("1")),
                 QString());
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("b")), QString());
        if (wersja == zwykla) {
            const auto s = otworz_ustawienia_rejestru();
            QCOMPARE(s->childGroups(), QStringList());
        } else {
            QCOMPARE(QDir(katalog_programu()).entryList(QDir::Files),
                     QStringList{QStringLiteral("Config.ini")});
        }
    }

    void pierwsze_uruchomienie_zapisuje_wartosci_domyslne_data()
    {
        odczyt_brakujacego_klucza_niczego_nie_tworzy_data();
    }

    // Plays a first start: each default from the table is written, read back and put through its
    // own value check.
    void pierwsze_uruchomienie_zapisuje_wartosci_domyslne()
    {
        QFETCH(QString, wersja);
        konfiguruj(wersja);
        for (const Ustawienie &u : tabela_ustawien)
            QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QString::fromUtf8(u.nazwa),
                                               QString::fromUtf8(u.domyslna)));
        // A separate loop, run after all the writes. Two names that the store took for the same
        // one would overwrite each other, and only a read after the last write shows that; in the
        // portable form the count of names at the end catches it too.
        for (const Ustawienie &u : tabela_ustawien) {
            const QString w = pobierz_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(u.nazwa));
            QCOMPARE(w, QString::fromUtf8(u.domyslna));
            QVERIFY2(wartosc_poprawna(u, w), u.nazwa);
        }
        if (wersja == przenosna)
            QCOMPARE(ini(plik_programu(QStringLiteral("Config.ini"))).nazwy(QStringLiteral("Podstawowe")).size(),
                     int(liczba_ustawien));
    }

    void usuwanie_data()
    {
        odczyt_brakujacego_klucza_niczego_nie_tworzy_data();
    }

    void usuwanie()
    {
        QFETCH(QString, wersja);
        konfiguruj(wersja);
        const QString k = klucz(QStringLiteral("Ostatnio otwierane pliki"));
        QVERIFY(zapisz_do_rejestru_Marlune(k, QStringLiteral("1"), QStringLiteral("/a.html")));
        QVERIFY(zapisz_do_rejestru_Marlune(k, QStringLiteral("2"), QStringLiteral("/b.html")));
        QVERIFY(usun_z_rejestru_Marlune(k, QStringLiteral("1")));
        QCOMPARE(pobierz_z_rejestru_Marlune(k, QStringLiteral("1")), QString());
        QCOMPARE(pobierz_z_rejestru_Marlune(k, QStringLiteral("2")), QStringLiteral("/b.html"));
        // A value that is not there: the registry form says so, the portable
        // form counts the name as gone.
        QCOMPARE(usun_z_rejestru_Marlune(k, QStringLiteral("1")), wersja == przenosna);
        // Here not only the value but the whole key was never written. The answer is the same as
        // for a missing value in an existing key.
        QCOMPARE(usun_z_rejestru_Marlune(klucz_sesji(QStringLiteral("nowa")), QStringLiteral("1")),
                 wersja == przenosna);
    }

    void niepoprawne_klucze_i_nazwy_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<QString>("nazwa");
        struct Wiersz {
            const char *opis;
            QString klucz;
            const char *nazwa;
        };
        // Keys that must not be taken for the main key or its subkeys. Adding "X" catches a
        // comparison that looks only at the beginning of the text, and the lone backslash at the
        // end promises a subkey but names none.
        const Wiersz wiersze[] = {
            {"inny klucz", QStringLiteral("SOFTWARE\\Inna_Firma\\Program"), "x"},
            {"przedluzona nazwa", klucz_glowny + QStringLiteral("X"), "x"},
            {"pusty podklucz", klucz_glowny + QStringLiteral("\\"), "x"},
            {"pusta nazwa", klucz_glowny, ""},
        };
        for (const QString &wersja : {zwykla, przenosna})
            for (const Wiersz &w : wiersze)
                QTest::addRow("%s %s", wersja == zwykla ? "rejestr" : "przenosny", w.opis)
                    << wersja << w.klucz << QString::fromUtf8(w.nazwa);
        // An INI section needs a name; a registry key "Sesja " is a valid one.
        QTest::newRow("przenosny pusta sesja") << przenosna << klucz_sesji(QString()) << "x";
        // The text reads \a\\b after the main key: the doubled backslash leaves an empty subkey
        // name between a and b.
        QTest::newRow("rejestr podwojny ukosnik") << zwykla << klucz_glowny + QStringLiteral("\\a\\\\b") << "x";
        // In QSettings this would not be one key but a group "Sesja a" with a group "b" inside it,
        // so it is refused rather than stored in another place. The slash in a value name in the
        // next row has the same effect.
        QTest::newRow("rejestr ukosnik w kluczu") << zwykla << klucz(QStringLiteral("Sesja a/b")) << "x";
        QTest::newRow("rejestr ukosnik w nazwie") << zwykla << klucz_glowny << "a/b";
        QTest::newRow("rejestr lewy ukosnik w nazwie") << zwykla << klucz_glowny << "a\\b";
    }

    // A refused key or name fails on writing with errno set, reads as empty and leaves no file in
    // either form.
    void niepoprawne_klucze_i_nazwy()
    {
        QFETCH(QString, wersja);
        QFETCH(QString, klucz);
        QFETCH(QString, nazwa);
        konfiguruj(wersja);
        errno = 0;
        QVERIFY(!zapisz_do_rejestru_Marlune(klucz, nazwa, QStringLiteral("1")));
        QVERIFY(errno != 0);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz, nazwa), QString());
        // The portable form may answer true, because it counts a name that is not there as gone;
        // the registry form must answer false.
        QVERIFY(!usun_z_rejestru_Marlune(klucz, nazwa) || wersja == przenosna);
        QVERIFY(!QFile::exists(plik_rejestru()));
        QVERIFY(QDir(katalog_programu()).isEmpty());
        if (wersja == zwykla)
            QCOMPARE(log_.size(), 1); // one attempt only
    }

    void wielkosc_liter_klucza_glownego_data()
    {
        odczyt_brakujacego_klucza_niczego_nie_tworzy_data();
    }

    // Writes with the main key in mixed letter case and reads with the usual spelling; both must
    // lead to the same place.
    void wielkosc_liter_klucza_glownego()
    {
        QFETCH(QString, wersja);
        konfiguruj(wersja);
        QVERIFY(zapisz_do_rejestru_Marlune(QStringLiteral("Software\\orvo_software\\MARLUNE"),
                                           QStringLiteral("x"), QStringLiteral("1")));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QStringLiteral("1"));
    }

    // ---- registry form ----

    void rejestr_sesja_auto_tworzy_klucze()
    {
        QVERIFY(!QFile::exists(plik_rejestru()));
        // Writing to a subkey is enough to create the file and the group; the main key does not
        // have to be written first.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_sesji(QStringLiteral("auto")), QStringLiteral("dtz"),
                                           QStringLiteral("1")));
        QVERIFY(QFile::exists(plik_rejestru()));
        const auto s = otworz_ustawienia_rejestru();
        QCOMPARE(s->childGroups(), QStringList{QStringLiteral("Sesja auto")});
        QCOMPARE(s->value(QStringLiteral("Sesja auto/dtz")).toString(), QStringLiteral("1"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_skrotow_klawiaturowych, QStringLiteral("OK"),
                                           QStringLiteral("1")));
        // s was opened before this write and still sees the new value, so it need not be opened
        // again. The backslash inside the shortcut key has become a slash, which QSettings reads
        // as a group within a group.
        QCOMPARE(s->value(QStringLiteral("Skróty klawiaturowe/v8.11/OK")).toString(),
                 QStringLiteral("1"));
        // An empty group and no group are different answers: the main key's values sit outside any
        // group, while a key outside the main one has no place at all. A caller has to test for
        // the second before using the text.
        QVERIFY(grupa_klucza(klucz_glowny) == QString());
        QVERIFY(grupa_klucza(klucz_skrotow_klawiaturowych) == QStringLiteral("Skróty klawiaturowe/v8.11"));
        QVERIFY(!grupa_klucza(QStringLiteral("SOFTWARE\\Inny")));
    }

    // Raw lines that QSettings loads as something other than a string: three typed values marked
    // with @ and an unquoted comma, which makes a list.
    void rejestr_wartosc_innego_typu_data()
    {
        QTest::addColumn<QByteArray>("zapis");
        QTest::newRow("liczba") << QByteArray("x=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
        QTest::newRow("dane binarne") << QByteArray("x=@ByteArray(ab)");
        QTest::newRow("lista") << QByteArray("x=a, b");
        QTest::newRow("punkt") << QByteArray("x=@Point(1 2)");
    }

    void rejestr_wartosc_innego_typu()
    {
        QFETCH(QByteArray, zapis);
        // y stands after the odd value, so reading it shows that the file was parsed to the end
        // and only x is treated as having no text.
        zapisz_surowo(plik_rejestru(), "[General]\n" + zapis + "\ny=1\n");
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QString());
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("y")), QStringLiteral("1"));
        // Deleted like any other value ...
        QVERIFY(usun_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")));
        // The second deletion has to report a missing value, which proves the first one really
        // removed it although it could not be read as text.
        QVERIFY(!usun_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")));
        // ... and overwritten as text.
        zapisz_surowo(plik_rejestru(), "[General]\n" + zapis + "\n");
        // The same characters mean two things: "a, b" typed into the file is a list and reads as
        // empty, but stored through the store it must come back as one text.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), QStringLiteral("a, b")));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QStringLiteral("a, b"));
    }

    // A value and a subkey may share a name. QSettings::remove() on "Wstawki" would take the whole
    // group of that name too, so deleting the value must leave Wstawki/0 in place.
    void rejestr_usuwanie_zostawia_podklucz_o_tej_samej_nazwie()
    {
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("Wstawki"), QStringLiteral("v")));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_wstawek, QStringLiteral("0"), QStringLiteral("<b>")));
        QVERIFY(usun_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Wstawki")));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Wstawki")), QString());
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_wstawek, QStringLiteral("0")), QStringLiteral("<b>"));
        // A fresh process sees the same.
        QSettings plik(plik_rejestru(), QSettings::IniFormat);
        QCOMPARE(plik.value(QStringLiteral("Wstawki/0")).toString(), QStringLiteral("<b>"));
    }

    void rejestr_klucz_nie_do_otwarcia_data()
    {
        QTest::addColumn<QString>("przeszkoda");
        // The first row puts a plain file where a folder is needed, so the path cannot be created;
        // the second puts a folder where the settings file belongs, so the file cannot be opened.
        QTest::newRow("plik zamiast folderu firmy") << QStringLiteral("Orvo_Software");
        QTest::newRow("folder zamiast pliku") << QStringLiteral("Orvo_Software/Marlune.conf");
    }

    void rejestr_klucz_nie_do_otwarcia()
    {
        QFETCH(QString, przeszkoda);
        const QString sciezka = katalog_konfiguracji() + QLatin1Char('/') + przeszkoda;
        if (przeszkoda.endsWith(QLatin1String(".conf")))
            QVERIFY(QDir().mkpath(sciezka));
        else
            zapisz_surowo(sciezka, "nie folder");
        konfiguruj(zwykla); // a fresh view of the folder
        errno = 0;
        QVERIFY(!zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(errno != 0);
        QCOMPARE(log_.size(), 1); // no second attempt
        // What could not be stored is not handed to later readers either.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QString());
        QVERIFY(!usun_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")));
    }

    void rejestr_odczyt_rozny_od_zapisu()
    {
        // The old value shows what a failed write leaves behind: it must be back both for readers
        // of the store and in the file.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), QStringLiteral("stara")));
        // A lone surrogate cannot be kept in the file, so it never reads back.
        const QString nie_do_zapisania = QStringLiteral("a") + QChar(0xD800);
        QVERIFY(!zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), nie_do_zapisania));
        // Ten lines against the single one for a key that cannot be opened: a value that reads
        // back different is tried again before the store gives up, while a key that cannot be
        // opened is not.
        QCOMPARE(log_.size(), 10);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QStringLiteral("stara"));
        QSettings plik(plik_rejestru(), QSettings::IniFormat);
        QCOMPARE(plik.value(QStringLiteral("x")).toString(), QStringLiteral("stara"));
    }

    void rejestr_uszkodzony_plik()
    {
        // The data holds a zero byte near the start, so its length comes from sizeof; measured as
        // a C string it would end there. One is taken off for the closing zero the compiler adds.
        // The second section name is written in QSettings' percent escapes and has to be found as
        // the browsers' key.
        static const char dane[] = "\xff\xfe\x00 śmieci\n[General\ndobra=1\nbez rownosci\n"
                                   "[Przegl%U0105darki]\n1=firefox\n\x01\x02=\n";
        zapisz_surowo(plik_rejestru(), QByteArray(dane, sizeof dane - 1));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("zla")), QString());
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_przegladarek, QStringLiteral("1")),
                 QStringLiteral("firefox"));
        // Writing into the damaged file must work and must not cost the readable part: the browser
        // entry is checked again afterwards.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("Paski narzędziowe"),
                                           QStringLiteral("1")));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Paski narzędziowe")),
                 QStringLiteral("1"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_przegladarek, QStringLiteral("1")),
                 QStringLiteral("firefox"));
    }

    // Both kinds of line end must come back unchanged under an ordinary key. The portable form
    // refuses such a value there and takes line breaks only in snippets.
    void rejestr_wartosc_wielowierszowa()
    {
        const QString tekst = QStringLiteral("a\r\nb\nc");
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), tekst));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), tekst);
    }

    // ---- portable form ----

    void przenosny_miejsca_data()
    {
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("sekcja");
        // The main key becomes the section Podstawowe, and other subkeys become sections of
        // Config.ini under their own names. Sessions and FTP connections have files of their own,
        // where the section is only the given name: the registry group "Sesja auto" is the section
        // "auto" in Sesje.ini.
        QTest::newRow("klucz glowny") << klucz_glowny << "Config.ini" << "Podstawowe";
        QTest::newRow("przegladarki") << klucz_przegladarek << "Config.ini" << "Przeglądarki";
        // The backslash stays in the section name, whereas the registry form turns it into a
        // slash.
        QTest::newRow("skroty") << klucz_skrotow_klawiaturowych << "Config.ini"
                                << "Skróty klawiaturowe\\v8.11";
        QTest::newRow("podswietlenie") << klucz_podswietlenia_skladni << "Config.ini"
                                       << "Podświetlenie składni";
        QTest::newRow("sesja auto") << klucz_sesji(QStringLiteral("auto")) << "Sesje.ini" << "auto";
        QTest::newRow("sesja z odstepem") << klucz_sesji(QStringLiteral("Moja strona")) << "Sesje.ini"
                                          << "Moja strona";
        QTest::newRow("ftp") << klucz_polaczenia_ftp(QStringLiteral("Mój serwer")) << "FTP.ini"
                             << "Mój serwer";
    }

    void przenosny_miejsca()
    {
        QFETCH(QString, klucz);
        QFETCH(QString, plik);
        QFETCH(QString, sekcja);
        konfiguruj(przenosna);
        QVERIFY(zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Nazwa"), QStringLiteral("wartość")));
        // The only file in the folder is the expected one, so a write does not create the other
        // files along the way.
        QCOMPARE(QDir(katalog_programu()).entryList(QDir::Files), QStringList{plik});
        QCOMPARE(ini(plik_programu(plik)).sekcje(), QStringList{sekcja});
        QCOMPARE(ini(plik_programu(plik)).wartosc(sekcja, QStringLiteral("Nazwa")),
                 QStringLiteral("wartość"));
        // Names are matched without regard to letter case.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz, QStringLiteral("NAZWA")), QStringLiteral("wartość"));
        QVERIFY(usun_z_rejestru_Marlune(klucz, QStringLiteral("nazwa")));
        QVERIFY(!ini(plik_programu(plik)).ma_wartosc(sekcja, QStringLiteral("Nazwa")));
    }

    // The word counts anywhere in the version and in any letter case, but it must be complete:
    // "8.6 port" is the ordinary form.
    void przenosny_wybor_wersji_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<bool>("przenosny");
        QTest::newRow("zwykla") << "8.6" << false;
        QTest::newRow("portable") << "8.6 portable" << true;
        QTest::newRow("wielkie litery") << "8.6 PORTABLE" << true;
        QTest::newRow("w srodku") << "8.6-Portable-beta" << true;
        QTest::newRow("niepelne") << "8.6 port" << false;
        QTest::newRow("pusta") << "" << false;
    }

    void przenosny_wybor_wersji()
    {
        QFETCH(QString, wersja);
        QFETCH(bool, przenosny);
        // Asks about the text alone; the check at the end asks the store after that version has
        // been installed, so both ways to the answer are covered.
        QCOMPARE(wersja_przenosna(wersja), przenosny);
        if (wersja.isEmpty())
            return; // the application's own version would be used
        konfiguruj(wersja);
        QCOMPARE(magazyn_przenosny(), przenosny);
    }

    void przenosny_wstawka_szesnastkowo()
    {
        konfiguruj(przenosna);
        // Line breaks, semicolon, equals sign and brackets all mean something in an INI file,
        // which is why snippets are stored as hexadecimal digits.
        const QString tekst = QStringLiteral("<p>\r\n  Żółw;=[x]\r\n</p>");
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_wstawek, QStringLiteral("0"), tekst));
        QCOMPARE(QDir(katalog_programu()).entryList(QDir::Files), QStringList{"Wstawki.ini"});
        const QString zapisane = ini(plik_programu(QStringLiteral("Wstawki.ini")))
                                     .wartosc(QStringLiteral("Wstawki"), QStringLiteral("0"));
        // Two digits for each UTF-8 byte, not for each character. The text has 22 characters,
        // three of them Polish letters of two bytes, so 25 bytes and 50 digits.
        QCOMPARE(zapisane.size(), 2 * tekst.toUtf8().size());
        QCOMPARE(zapisane, QString::fromLatin1(tekst.toUtf8().toHex().toUpper()));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_wstawek, QStringLiteral("0")), tekst);
        // Deleting a snippet removes it from the snippet file.
        QVERIFY(usun_z_rejestru_Marlune(klucz_wstawek, QStringLiteral("0")));
        QVERIFY(!ini(plik_programu(QStringLiteral("Wstawki.ini")))
                     .ma_wartosc(QStringLiteral("Wstawki"), QStringLiteral("0")));
        QVERIFY(!QFile::exists(plik_programu(QStringLiteral("Config.ini"))));
    }

    void przenosny_zla_wstawka_data()
    {
        QTest::addColumn<QByteArray>("wartosc");
        QTest::addColumn<QString>("odczyt");
        // The store writes capital digits but must read small ones as well.
        QTest::newRow("male litery") << QByteArray("3c623e") << "<b>";
        // Five digits do not make whole bytes. The result is empty rather than the two characters
        // that could still be read.
        QTest::newRow("nieparzysta dlugosc") << QByteArray("3C623") << "";
        QTest::newRow("nie cyfry") << QByteArray("3C62ZZ") << "";
        QTest::newRow("zwykly tekst") << QByteArray("<b>") << "";
        // These bytes are not valid UTF-8, so they are read as Windows-1250, one byte to a
        // character.
        QTest::newRow("Windows-1250") << QByteArray("A3F3649F") << "Łódź";
        // A character cut off at the end is no UTF-8 (Windows-1250), never dropped.
        QTest::newRow("ucięty znak na końcu") << QByteArray("4B72616BF3") << "Krakó";
        // The same word as in the row above, this time in valid UTF-8: its last letter takes the
        // two bytes C3 B3 where Windows-1250 has the single F3.
        QTest::newRow("pełny znak na końcu") << QByteArray("4B72616BC3B3") << "Krakó";
    }

    void przenosny_zla_wstawka()
    {
        QFETCH(QByteArray, wartosc);
        QFETCH(QString, odczyt);
        konfiguruj(przenosna);
        zapisz_surowo(plik_programu(QStringLiteral("Wstawki.ini")), "[Wstawki]\n0=" + wartosc + "\n");
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_wstawek, QStringLiteral("0")), odczyt);
    }

    // Fills the configuration by hand because konfiguruj() points to the program folder that
    // init() made. The write has to fail with errno set and must not create the missing folder.
    void przenosny_nieudany_zapis()
    {
        KonfiguracjaMagazynu k;
        k.wersja = przenosna;
        k.katalog_programu = katalog_->filePath(QStringLiteral("nie ma"));
        ustaw_konfiguracje_magazynu(k);
        errno = 0;
        QVERIFY(!zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(errno != 0);
        QVERIFY(!QFileInfo::exists(k.katalog_programu));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QString());
    }

    void przenosny_plik_nie_do_odczytu()
    {
        konfiguruj(przenosna);
        QVERIFY(QDir().mkpath(plik_programu(QStringLiteral("Config.ini"))));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QString());
        errno = 0;
        QVERIFY(!zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(errno != 0);
        // A missing name normally counts as deleted in this form, but not here: with the file
        // unreadable the store cannot tell whether the name is in it.
        QVERIFY(!usun_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")));
        QVERIFY(QFileInfo(plik_programu(QStringLiteral("Config.ini"))).isDir());
    }

    void przenosny_wartosc_wielowierszowa_odrzucona()
    {
        konfiguruj(przenosna);
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"), QStringLiteral("1")));
        const QByteArray przed = czytaj_surowo(plik_programu(QStringLiteral("Config.ini")));
        errno = 0;
        // Written as it stands, this value would become three lines, x=2, [Inna] and y=3, and so
        // add a section. It is refused whole, the file keeps its exact bytes and x still reads 1.
        QVERIFY(!zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("x"),
                                            QStringLiteral("2\n[Inna]\ny=3")));
        QVERIFY(errno != 0);
        QCOMPARE(czytaj_surowo(plik_programu(QStringLiteral("Config.ini"))), przed);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QStringLiteral("1"));
    }

    void przenosny_uszkodzony_plik_nic_nie_traci()
    {
        konfiguruj(przenosna);
        const QString plik = plik_programu(QStringLiteral("Config.ini"));
        // Text before the first section, a line with no equals sign and a line with no name: none
        // of them is a value, but a later write must keep them all.
        zapisz_surowo(plik, "śmieci bez sekcji\n[Podstawowe]\nbez rownosci\n=bez nazwy\nx=1\n");
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("x")), QStringLiteral("1"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("bez rownosci")), QString());
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("y"), QStringLiteral("2")));
        // Compared byte for byte: the new value goes to the end of its section and every other
        // line stays where it was.
        QCOMPARE(czytaj_surowo(plik),
                 QByteArray("śmieci bez sekcji\n[Podstawowe]\nbez rownosci\n=bez nazwy\nx=1\ny=2\n"));
    }

    void przenosny_sciezki_plikow()
    {
        konfiguruj(przenosna);
        QCOMPARE(sciezka_pliku_przenosnego(QStringLiteral("Sesje.ini")), plik_programu("Sesje.ini"));
        // The place of a key is worked out without opening a file. For snippets it also says that
        // the value is in hexadecimal, and a key outside the main one gets no place.
        const auto m = miejsce_w_pliku_ini(klucz_wstawek);
        QVERIFY(m);
        QVERIFY(m->szesnastkowo);
        QCOMPARE(m->plik, plik_programu("Wstawki.ini"));
        QVERIFY(!miejsce_w_pliku_ini(QStringLiteral("SOFTWARE\\Inny")));
    }

    // ---- the settings table ----

    void tabela_kolejnosc_i_wartosci_domyslne()
    {
        // The size and the entries at positions 0, 27 and 31 pin the order of the table, so an
        // entry added or moved has to be followed up here.
        QCOMPARE(tabela_ustawien.size(), std::size_t(32));
        QCOMPARE(QString::fromUtf8(tabela_ustawien.front().nazwa),
                 QStringLiteral("Automatyczne powiadomienie o nowej wersji programu"));
        QCOMPARE(QString::fromUtf8(tabela_ustawien[27].nazwa), QStringLiteral("Szerokość tabulatora"));
        QCOMPARE(QString::fromUtf8(tabela_ustawien.back().nazwa), QStringLiteral("Paski narzędziowe"));
        QSet<QString> nazwy;
        QSet<QString> pola;
        // u has to be a reference: both lookups return the address of the entry in the table, and
        // a copy would have another address. With two equal names a search from either end would
        // return the wrong entry for one of them.
        for (const Ustawienie &u : tabela_ustawien) {
            nazwy.insert(QString::fromUtf8(u.nazwa));
            pola.insert(QString::fromUtf8(u.nazwa_pola));
            QVERIFY2(wartosc_poprawna(u, QString::fromUtf8(u.domyslna)), u.nazwa);
            QCOMPARE(znajdz_ustawienie(QString::fromUtf8(u.nazwa)), &u);
            QCOMPARE(znajdz_ustawienie(u.pole), &u);
        }
        // A set keeps equal texts once, so 32 names and 32 field names mean that none repeats.
        QCOMPARE(nazwy.size(), 32);
        QCOMPARE(pola.size(), 32);
        QVERIFY(!znajdz_ustawienie(QStringLiteral("Window width")));
        QCOMPARE(dodatkowe_wartosci_klucza_glownego.size(), std::size_t(8));
    }

    // Seventeen entries with the expected texts typed out, so a change to a name, field or default
    // in the table is noticed and not simply compared with itself.
    void tabela_wartosci_domyslne_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("domyslna");
        QTest::newRow("powiadomienie") << "Automatyczne powiadomienie o nowej wersji programu"
                                       << "powiadomienie_o_nowej_wersji" << "1";
        QTest::newRow("szkielet") << "Wyświetlaj okno \"Szkielet strony\" podczas tworzenia nowego dokumentu (X)HTML"
                                  << "okno_szkieletu_strony" << "1";
        QTest::newRow("rgb") << "Kody kolorów w formacie RGB" << "kody_kolorow_rgb" << "0";
        QTest::newRow("xhtml") << "Dokumenty XHTML zapisuj z rozszerzeniem .xhtml" << "rozszerzenie_xhtml" << "0";
        QTest::newRow("czcionka") << "Czcionka edycyjna" << "czcionka_edycyjna" << "Courier New";
        QTest::newRow("tlo") << "Kolor tła obszaru edycji" << "kolor_tla_edycji" << "$00FFFFFF";
        QTest::newRow("linia") << "Kolor tła linii z kursorem" << "kolor_linii_z_kursorem" << "-";
        QTest::newRow("zaznaczenie") << "Kolor tła zaznaczonego tekstu" << "kolor_tla_zaznaczenia" << "$8000000D";
        QTest::newRow("tekst zaznaczenia") << "Kolor czcionki zaznaczonego tekstu"
                                           << "kolor_czcionki_zaznaczenia" << "$8000000E";
        QTest::newRow("podswietlone") << "Kolor tła podświetlonych elementów"
                                      << "kolor_podswietlonych_elementow" << "$0000FF00";
        QTest::newRow("rozmiar") << "Rozmiar czcionki edycyjnej" << "rozmiar_czcionki" << "10";
        QTest::newRow("wiele kopii") << "Pozwalaj uruchamiać wiele kopii programu jednocześnie"
                                     << "wiele_kopii_programu" << "0";
        QTest::newRow("tabulator") << "Szerokość tabulatora" << "szerokosc_tabulatora" << "2";
        QTest::newRow("ostatnie pliki") << "Otwieraj ostatnio edytowane pliki po uruchomieniu edytora"
                                        << "otwieraj_ostatnie_pliki" << "0";
        QTest::newRow("maksymalizuj") << "Maksymalizuj okno edytora po uruchomieniu" << "maksymalizuj_okno" << "0";
        QTest::newRow("panel po prawej") << "Boczny panel po prawej stronie" << "panel_boczny_po_prawej" << "1";
        QTest::newRow("paski") << "Paski narzędziowe" << "paski_narzedziowe" << "1";
    }

    void tabela_wartosci_domyslne()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, pole);
        QFETCH(QString, domyslna);
        const Ustawienie *u = znajdz_ustawienie(nazwa);
        QVERIFY(u);
        QCOMPARE(QString::fromUtf8(u->nazwa_pola), pole);
        QCOMPARE(QString::fromUtf8(u->domyslna), domyslna);
        StanUstawien stan;
        ustaw_wartosci_domyslne(stan);
        // pole is a pointer to a member of StanUstawien, so this reads the very field the entry is
        // tied to and joins name, field and default in one check. The standard font size below is
        // a number, checked apart from the entry's text "10".
        QCOMPARE(stan.*(u->pole), domyslna);
        QCOMPARE(stan.standardowy_rozmiar_czcionki, 10);
    }

    void tabela_test_wartosci_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<bool>("poprawna");
        // One setting for each kind of check: yes or no, colour, toolbars and plain text that may
        // not be empty.
        const QString tak_nie = QStringLiteral("Kody kolorów w formacie RGB");
        const QString kolor = QStringLiteral("Kolor tła linii z kursorem");
        const QString paski = QStringLiteral("Paski narzędziowe");
        const QString rozmiar = QStringLiteral("Rozmiar czcionki edycyjnej");
        QTest::newRow("tak") << tak_nie << "1" << true;
        QTest::newRow("nie") << tak_nie << "0" << true;
        // The store itself keeps a space at the front, as the row "odstep z przodu" shows; it is
        // this check that turns such a value down.
        QTest::newRow("odstep i 1") << tak_nie << " 1" << false;
        QTest::newRow("true") << tak_nie << "true" << false;
        QTest::newRow("puste tak nie") << tak_nie << "" << false;
        QTest::newRow("2 dla tak nie") << tak_nie << "2" << false;
        QTest::newRow("kolor brak") << kolor << "-" << true;
        QTest::newRow("kolor pusty") << kolor << "" << false;
        // A colour only has to be non-empty here; whether the text names a colour is not examined.
        // The font size is treated the same way, so "abc" passes.
        QTest::newRow("kolor dowolny tekst") << kolor << "clTeal" << true;
        QTest::newRow("paski 0") << paski << "0" << true;
        QTest::newRow("paski 3") << paski << "3" << true;
        QTest::newRow("paski 4") << paski << "4" << false;
        QTest::newRow("paski puste") << paski << "" << false;
        // The toolbar value is compared as text, not as a number: "0" and "3" pass, while "03"
        // fails although it equals 3.
        QTest::newRow("paski 03") << paski << "03" << false;
        QTest::newRow("rozmiar 99") << rozmiar << "99" << true;
        QTest::newRow("rozmiar tekst") << rozmiar << "abc" << true;
        QTest::newRow("rozmiar pusty") << rozmiar << "" << false;
    }

    void tabela_test_wartosci()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        QFETCH(bool, poprawna);
        const Ustawienie *u = znajdz_ustawienie(nazwa);
        QVERIFY(u);
        QCOMPARE(wartosc_poprawna(*u, wartosc), poprawna);
    }
};

namespace {

// dom is declared first and so destroyed last, after the test object and the application, which
// keeps the folder in place as long as anything could still write to it.
int wejscie_ustawienia(int argc, char **argv)
{
    // Keep every path the program could reach away from the user's own.
    QTemporaryDir dom;
    if (!dom.isValid())
        return 1;
    // The variables are set before the application object exists and before any settings are
    // opened, because Qt may remember the folders it worked out at first use.
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication app(argc, argv);
    TestMagazynuUstawien test;
    // The result is zero only when no test failed, so it can be passed on as the exit code.
    return QTest::qExec(&test, argc, argv);
}

} // namespace

// The moc include that follows is needed because the class with Q_OBJECT is declared in a .cpp; it
// must come after the class and holds the slot table through which QTest finds the tests.
MARLUNE_TEST_WEJSCIE(wejscie_ustawienia)

#include "test_ustawienia.moc"
