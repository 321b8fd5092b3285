// pobierz_http against a real HTTP server on 127.0.0.1 run by the test.
#include "ProgramTestow.h"

#include "siec.h"
#include "SerwerTestowy.h"
#include "biblioteka_curl.h"
#include "siec_osobno.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <signal.h>
#include <thread>
#include "SciezkiProgramow.h"

// The tests share one server process and the process-wide state of the libcurl loader and of the
// helper program's path. Qt Test runs the slots in the order they are declared, which matters for
// the first one: it needs a process where no transfer has loaded libcurl yet.
class TestSiec : public QObject {
    Q_OBJECT

    test::SerwerTestowy serwer_;
    // The server's address without a slash at the end, so the paths joined to it begin with one.
    // It is set once, when the port is known.
    QString baza_;

    // Sends a request to the test server. The request is taken by value, so its address can be
    // filled in without changing the caller's copy; an address set by the caller is overwritten.
    platform::OdpowiedzHttp pobierz(const QString &sciezka, platform::ZapytanieHttp z = {})
    {
        z.adres = baza_ + sciezka;
        return platform::pobierz_http(z);
    }

private slots:
    void initTestCase()
    {
        // The port is known only once the server runs. If the start fails, Qt Test skips the other
        // tests, so none of them uses an address without a server.
        const int port = serwer_.uruchom(QStringLiteral("serwer_http.py"));
        QVERIFY(port > 0);
        baza_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    void cleanupTestCase()
    {
        serwer_.zatrzymaj();
    }

    // First, while nothing has loaded libcurl here: a request made by the
    // helper program leaves this process without it.
    void osobny_program_bez_biblioteki_w_procesie()
    {
        platform::testy::ustaw_program_http(QStringLiteral(MARLUNE_PROGRAM_HTTP));
        // Confirms the starting state. Without it the same check at the end could not show that
        // the helper's request left this process untouched.
        QVERIFY(!platform::curl::zaladowana());
        platform::ZapytanieHttp z;
        z.adres = baza_ + QStringLiteral("/bajty/70000");
        const auto o = platform::pobierz_http_osobno(z);
        QVERIFY2(o.ok, qPrintable(o.blad));
        QCOMPARE(o.status, 200L);
        QCOMPARE(o.tresc, QByteArray(70000, 'x'));
        QCOMPARE(o.dlugosc, qint64(70000));
        QVERIFY(!platform::curl::zaladowana());
    }

    // Whatever the outcome, the helper program reports what the request
    // made here does.
    void osobny_program_jak_w_procesie_data()
    {
        // An address beginning with a slash is a path on the test server; the others are used
        // whole, the empty one included.
        QTest::addColumn<QString>("adres");
        QTest::addColumn<qint64>("limit_rozmiaru");
        QTest::addColumn<int>("przekierowania");
        QTest::addColumn<int>("limit_ms");
        QTest::newRow("treść") << "/ok" << qint64(0) << 5 << 0;
        QTest::newRow("404") << "/brak" << qint64(0) << 5 << 0;
        // The server gives no length for this body, so only counting the received bytes can reveal
        // that 5000 is more than 100.
        QTest::newRow("za duży") << "/bez-dlugosci/5000" << qint64(100) << 5 << 0;
        // Four redirections with three allowed, so both ways have to stop partway and report the
        // same status.
        QTest::newRow("za dużo przekierowań") << "/przekieruj/4" << qint64(0) << 3 << 0;
        QTest::newRow("przekierowanie do ftp") << "/do-ftp" << qint64(0) << 5 << 0;
        QTest::newRow("plik lokalny") << "file:///etc/hostname" << qint64(0) << 5 << 0;
        QTest::newRow("port zamknięty") << "http://127.0.0.1:1/" << qint64(0) << 5 << 0;
        QTest::newRow("serwer milczy") << "/milczy" << qint64(0) << 5 << 500;
        QTest::newRow("pusty adres") << "" << qint64(0) << 5 << 0;
    }
    void osobny_program_jak_w_procesie()
    {
        QFETCH(QString, adres);
        QFETCH(qint64, limit_rozmiaru);
        QFETCH(int, przekierowania);
        QFETCH(int, limit_ms);
        // Set here again because a test can also be run alone by its name, without the one that
        // set it before.
        platform::testy::ustaw_program_http(QStringLiteral(MARLUNE_PROGRAM_HTTP));
        platform::ZapytanieHttp z;
        z.adres = adres.startsWith(u'/') ? baza_ + adres : adres;
        z.limit_rozmiaru = limit_rozmiaru;
        z.przekierowania = przekierowania;
        z.limit_calkowity_ms = limit_ms;
        // The same request is made twice, first through the helper and then here, and the results
        // are compared field by field. This also checks that each field passes whole through the
        // helper's result channel.
        const auto osobno = platform::pobierz_http_osobno(z);
        const auto tu = platform::pobierz_http(z);
        QCOMPARE(osobno.ok, tu.ok);
        QCOMPARE(osobno.status, tu.status);
        QCOMPARE(osobno.kod_curl, tu.kod_curl);
        QCOMPARE(osobno.za_duzy, tu.za_duzy);
        QCOMPARE(osobno.dlugosc, tu.dlugosc);
        QCOMPARE(osobno.tresc, tu.tresc);
        // Only the presence of an error text is compared, so the two ways may word it differently.
        QCOMPARE(osobno.blad.isEmpty(), tu.blad.isEmpty());
    }

    // The request as the program's arguments and back: odd addresses stay
    // whole, and anything the caller never writes is refused.
    void argumenty_programu()
    {
        platform::ZapytanieHttp z;
        // The address begins like one of the program's own options and holds blanks and Polish
        // letters. It has to travel as one argument after the "--" that ends the options.
        z.adres = QStringLiteral("--calosc 1 http://zażółć.example/a b?c=-d");
        z.limit_polaczenia_ms = 1234;
        z.limit_calkowity_ms = 0;
        // The number does not fit in 32 bits, where it would shrink to 705032704, so this checks
        // that the limit stays 64 bits wide on the way.
        z.limit_rozmiaru = 5000000000;
        z.przekierowania = 0;
        z.tylko_http_https = false;
        const auto w = platform::zapytanie_z_argumentow(platform::argumenty_programu_http(z));
        // Checked first, because reading a field through an empty optional would be undefined.
        QVERIFY(w);
        QCOMPARE(w->adres, z.adres);
        QCOMPARE(w->limit_polaczenia_ms, 1234);
        QCOMPARE(w->limit_calkowity_ms, 0);
        QCOMPARE(w->limit_rozmiaru, qint64(5000000000));
        QCOMPARE(w->przekierowania, 0);
        QCOMPARE(w->tylko_http_https, false);
        // The refused lists are, in order: no arguments at all, an address without "--" before it,
        // a negative number, a value that is no number, an unknown option, and one argument too
        // many after the address.
        for (const QByteArrayList &zle : {QByteArrayList{}, QByteArrayList{"http://a/"},
                                          QByteArrayList{"--calosc", "-5", "--", "http://a/"},
                                          QByteArrayList{"--calosc", "x", "--", "http://a/"},
                                          QByteArrayList{"--inne", "1", "--", "http://a/"},
                                          QByteArrayList{"--", "http://a/", "nadmiar"}})
            QVERIFY2(!platform::zapytanie_z_argumentow(zle), zle.join(' ').constData());
    }

    // A helper that answers nothing, or never ends, cannot hang or fool
    // the caller; without the helper the request is made here.
    void osobny_program_zawodzi()
    {
        QTemporaryDir folder;
        const QString milczy = folder.filePath(QStringLiteral("milczy"));
        {
            // The block closes the file before it is run: Linux refuses to execute a file still
            // open for writing, and the text might still sit in the buffer. In the script, exec
            // replaces the shell by sleep under the same process id, so the id written is that of
            // the process left to be ended.
            QFile f(milczy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // It writes its process id once it runs, and never ends.
            f.write("#!/bin/sh\nprintf '%s\\n' $$ > \"$0.dziala\"\nexec sleep 60\n");
        }
        QVERIFY(QFile::setPermissions(milczy, QFile::ReadOwner | QFile::ExeOwner));
        platform::ZapytanieHttp z;
        z.adres = baza_ + QStringLiteral("/ok");

        // This program ends at once with exit code 0 and writes nothing. Success by exit code
        // alone must not pass for an answer.
        platform::testy::ustaw_program_http(QStringLiteral("/bin/true"));
        auto o = platform::pobierz_http_osobno(z);
        QVERIFY(!o.ok);
        QCOMPARE(o.kod_curl, int(CURLE_FAILED_INIT));
        QCOMPARE(o.blad, QStringLiteral("Program /bin/true zakończył się bez wyniku."));

        // Cancelled while the helper runs: it is ended, not left behind.
        std::atomic<bool> stop{false};
        // Releases the watching thread when the request returns before the helper has written its
        // id; otherwise join() would wait for ever.
        std::atomic<bool> wrocil{false};
        z.anuluj = &stop;
        // A plain variable is enough: the thread writes it before it ends, and it is read here
        // only after join().
        pid_t pomocnik = 0;
        QFile dziala(milczy + QStringLiteral(".dziala"));
        std::thread t([&] {
            while (!wrocil) {
                if (dziala.open(QIODevice::ReadOnly)) {
                    const QByteArray pid = dziala.readAll();
                    dziala.close();
                    // The line end shows that the id was written whole. A read in the middle of
                    // the write could give a shorter number, that of some other process.
                    if (pid.endsWith('\n')) {
                        pomocnik = pid_t(pid.trimmed().toInt());
                        stop = true;
                        return;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        platform::testy::ustaw_program_http(milczy);
        QElapsedTimer zegar;
        zegar.start();
        o = platform::pobierz_http_osobno(z);
        wrocil = true;
        t.join();
        QVERIFY2(pomocnik > 0, "the request came back before the helper ran");
        QVERIFY(!o.ok);
        QVERIFY(o.anulowano);
        // The script sleeps for 60 seconds, so coming back within 30 shows that the cancelling
        // ended the wait and not the script itself.
        QVERIFY(zegar.elapsed() < 30000);
        // Signal 0 only asks whether the process exists. A child that has ended but was not yet
        // waited for still counts as existing, so ESRCH proves that the helper was both ended and
        // collected.
        QCOMPARE(::kill(pomocnik, 0), -1);
        QCOMPARE(errno, ESRCH);
        // The flag is still set and would cancel the next request at once.
        z.anuluj = nullptr;

        platform::testy::ustaw_program_http(folder.filePath(QStringLiteral("nie-ma")));
        o = platform::pobierz_http_osobno(z);
        // Taken back before the checks, because a failed QVERIFY leaves the function immediately
        // and the path would stay set for later tests.
        platform::testy::ustaw_program_http(QString());
        QVERIFY(o.ok);
        QCOMPARE(o.tresc, QByteArray("witaj"));
        QVERIFY(platform::curl::zaladowana());
    }

    void tresc_i_status()
    {
        auto o = pobierz("/ok");
        QVERIFY(o.ok);
        QCOMPARE(o.status, 200L);
        QCOMPARE(o.tresc, QByteArray("witaj"));
        QCOMPARE(o.dlugosc, qint64(5));
        QVERIFY(o.blad.isEmpty());
    }

    // ok tells that the transfer was completed, not that the server was content. A caller who
    // needs a page must look at the status too.
    void status_bledu_to_nadal_ukonczony_transfer()
    {
        auto o = pobierz("/brak");
        QVERIFY(o.ok);
        QCOMPARE(o.status, 404L);
        QCOMPARE(o.tresc, QByteArray("nie ma"));
    }

    void limit_rozmiaru_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<bool>("za_duzy");
        // This row and the next mark the border: with a limit of 100 a body of exactly 100 bytes
        // fits, and 101 is too large.
        QTest::newRow("z długością, mieści się") << "/bajty/100" << false;
        QTest::newRow("z długością, za duży") << "/bajty/101" << true;
        QTest::newRow("bez długości, mieści się") << "/bez-dlugosci/100" << false;
        QTest::newRow("bez długości, za duży") << "/bez-dlugosci/5000" << true;
    }

    void limit_rozmiaru()
    {
        QFETCH(QString, sciezka);
        QFETCH(bool, za_duzy);
        platform::ZapytanieHttp z;
        z.limit_rozmiaru = 100;
        auto o = pobierz(sciezka, z);
        QCOMPARE(o.za_duzy, za_duzy);
        QCOMPARE(o.ok, !za_duzy);
        if (za_duzy) {
            QVERIFY(!o.blad.isEmpty());
            // Even when the transfer fails for its size, the part kept never exceeds the limit.
            QVERIFY(o.tresc.size() <= 100);
        } else {
            QCOMPARE(o.tresc.size(), 100);
        }
    }

    void przekierowania_data()
    {
        QTest::addColumn<int>("ile");
        QTest::addColumn<int>("dozwolone");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<long>("status");
        QTest::newRow("w limicie") << 3 << 5 << true << 200L;
        // The last response received is a redirection that may no longer be followed, so its 302
        // is reported together with the failure.
        QTest::newRow("ponad limit") << 4 << 3 << false << 302L;
        // With 0 allowed, a redirection is no failure: the 302 response itself is the result.
        QTest::newRow("bez podążania") << 1 << 0 << true << 302L;
    }

    void przekierowania()
    {
        QFETCH(int, ile);
        QFETCH(int, dozwolone);
        QFETCH(bool, ok);
        QFETCH(long, status);
        platform::ZapytanieHttp z;
        z.przekierowania = dozwolone;
        auto o = pobierz(QStringLiteral("/przekieruj/%1").arg(ile), z);
        QCOMPARE(o.ok, ok);
        QCOMPARE(o.status, status);
        if (ok && status == 200)
            QCOMPARE(o.tresc, QByteArray("witaj"));
    }

    void tylko_http_https()
    {
        // The request begins as plain HTTP and only the redirection leads to ftp, so the rule has
        // to hold for each step and not just for the first address.
        auto o = pobierz("/do-ftp");
        QVERIFY(!o.ok);
        QCOMPARE(o.kod_curl, int(CURLE_UNSUPPORTED_PROTOCOL));

        platform::ZapytanieHttp z;
        z.adres = QStringLiteral("file:///etc/hostname");
        auto p = platform::pobierz_http(z);
        QVERIFY(!p.ok);
        QVERIFY(p.tresc.isEmpty());
        QVERIFY(!p.blad.isEmpty());
    }

    void zly_adres()
    {
        platform::ZapytanieHttp z;
        auto o = platform::pobierz_http(z);
        QVERIFY(!o.ok);
        QVERIFY(!o.blad.isEmpty());
        z.adres = QStringLiteral("http://127.0.0.1:1/");
        o = platform::pobierz_http(z);
        QVERIFY(!o.ok);
        // The connection is refused before any HTTP response, and status 0 marks that there was
        // none.
        QCOMPARE(o.status, 0L);
    }

    // The test environment lets nothing leave the loopback: a request for
    // any other host goes to a closed loopback port (no name is even looked
    // up), while the tests' own servers on 127.0.0.1 are reached directly.
    void tylko_petla_zwrotna_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::newRow("http") << "http://marlune-test.invalid/";
        QTest::newRow("https") << "https://www.example.com/";
        QTest::newRow("ftp") << "ftp://example.com/plik";
    }
    void tylko_petla_zwrotna()
    {
        QFETCH(QString, adres);
        // libcurl reads its proxy settings from these variables. Checking them first makes sure
        // that the requests which follow cannot reach the real hosts because of a wrongly set
        // environment.
        for (const char *zmienna : {"http_proxy", "https_proxy", "all_proxy"})
            QCOMPARE(qgetenv(zmienna), QByteArray("http://127.0.0.1:9"));
        platform::ZapytanieHttp z;
        z.adres = adres;
        // Other protocols are allowed here so that the ftp row fails at the connection and not
        // already on the rule about protocols.
        z.tylko_http_https = false;
        z.limit_calkowity_ms = 10000;
        const auto o = platform::pobierz_http(z);
        QVERIFY(!o.ok);
        // Had the name been looked up, the .invalid row would fail with libcurl's code for an
        // unknown host instead of this one.
        QCOMPARE(o.kod_curl, int(CURLE_COULDNT_CONNECT));
        QVERIFY(pobierz("/ok").ok);
    }

    void serwer_milczy_az_do_limitu()
    {
        platform::ZapytanieHttp z;
        z.limit_calkowity_ms = 700;
        QElapsedTimer t;
        t.start();
        auto o = pobierz("/milczy", z);
        QVERIFY(!o.ok);
        QCOMPARE(o.kod_curl, int(CURLE_OPERATION_TIMEDOUT));
        // Far above the 700 ms limit, so a slow machine passes while a request that ignores its
        // limit does not.
        QVERIFY(t.elapsed() < 10000);
    }

    void postep_i_ujscie()
    {
        QByteArray zebrane;
        qint64 ostatnie = 0, calosc = 0;
        platform::ZapytanieHttp z;
        // The data comes in pieces of n bytes with no terminating zero, so the length has to be
        // passed on. Returning true asks for the next piece.
        z.ujscie = [&](const char *d, size_t n) {
            zebrane.append(d, qsizetype(n));
            return true;
        };
        z.postep = [&](qint64 p, qint64 c) {
            ostatnie = p;
            calosc = c;
            return true;
        };
        auto o = pobierz("/bajty/70000", z);
        QVERIFY(o.ok);
        // With a sink set, the body goes there alone and is not kept in memory a second time.
        QVERIFY(o.tresc.isEmpty());
        QCOMPARE(zebrane.size(), 70000);
        // The last report must show the full size, so a caller's progress display can reach its
        // end.
        QCOMPARE(ostatnie, qint64(70000));
        QCOMPARE(calosc, qint64(70000));
    }

    void ujscie_odmawia_zapisu()
    {
        platform::ZapytanieHttp z;
        z.ujscie = [](const char *, size_t) { return false; };
        auto o = pobierz("/bajty/10", z);
        QVERIFY(!o.ok);
        QCOMPARE(o.kod_curl, int(CURLE_WRITE_ERROR));
        // A sink that refuses data is a write error, kept apart from a cancelling by the user, so
        // callers can show the one and stay quiet about the other.
        QVERIFY(!o.anulowano);
    }

    void anulowanie_data()
    {
        QTest::addColumn<bool>("przez_postep");
        QTest::newRow("flaga") << false;
        QTest::newRow("wywołanie postępu") << true;
    }

    void anulowanie()
    {
        QFETCH(bool, przez_postep);
        std::atomic<bool> stop{false};
        platform::ZapytanieHttp z;
        if (przez_postep) {
            // Asks to stop from the third received byte on; the false returned by the callback is
            // the only signal in this row.
            z.postep = [](qint64 pobrane, qint64) { return pobrane < 3; };
        } else {
            z.anuluj = &stop;
            // Here the callback always returns true, so nothing but the flag can end the transfer.
            // It is set once data flows, so the cancelling hits a running transfer and not its
            // start.
            z.postep = [&](qint64 pobrane, qint64) {
                if (pobrane >= 3)
                    stop = true;
                return true;
            };
        }
        QElapsedTimer t;
        t.start();
        auto o = pobierz("/wolno", z);
        QVERIFY(!o.ok);
        QVERIFY(o.anulowano);
        QVERIFY(t.elapsed() < 8000);
    }

    // The library is loaded by the first transfer. One that cannot be
    // loaded, or lacks a function, fails the transfer with the reason in
    // Polish; the next transfer tries again.
    void biblioteka_nie_do_wczytania_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("blad");
        QTest::newRow("nie ma pliku") << "/nieistniejacy/libcurl.so.4"
                                      << "Nie można wczytać biblioteki /nieistniejacy/libcurl.so.4, potrzebnej do "
                                         "połączeń sieciowych. Zainstaluj pakiet libcurl4.";
        // libz is a real library that loads but has none of curl's functions, so this row gets
        // past the loading and fails at the first function looked up.
        QTest::newRow("inna biblioteka") << "libz.so.1"
                                         << "Biblioteka libz.so.1 jest w zbyt starej wersji (brak funkcji "
                                            "curl_global_init). Zainstaluj nowszy pakiet libcurl4.";
    }
    void biblioteka_nie_do_wczytania()
    {
        QFETCH(QString, plik);
        QFETCH(QString, blad);
        // Earlier tests have usually loaded libcurl already, so the failure expected next also
        // shows that a changed name makes the next transfer load anew.
        platform::curl::testy::ustaw_plik_biblioteki(plik);
        const auto o = pobierz("/ok");
        // Put back before the checks, since a failed one returns at once and would leave the later
        // transfers without a library.
        platform::curl::testy::ustaw_plik_biblioteki(QString());
        QVERIFY(!o.ok);
        QCOMPARE(o.kod_curl, int(CURLE_FAILED_INIT));
        QCOMPARE(o.blad, blad);
        QVERIFY(o.tresc.isEmpty());
        // The failed attempt must not be remembered: with the usual name back, the very next
        // transfer loads the library and succeeds.
        QVERIFY(pobierz("/ok").ok);
        QVERIFY(platform::curl::zaladowana());
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestSiec)
#include "test_siec.moc"
