// pobierz_http against a real HTTP server on 127.0.0.1 run by the test.
#include "siec.h"
#include "SerwerTestowy.h"
#include "biblioteka_curl.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include "ProgramTestow.h"

class TestSiec : public QObject {
    Q_OBJECT

    test::SerwerTestowy serwer_;
    QString baza_;

    platform::OdpowiedzHttp pobierz(const QString &sciezka, platform::ZapytanieHttp z = {})
    {
        z.adres = baza_ + sciezka;
        return platform::pobierz_http(z);
    }

private slots:
    void initTestCase()
    {
        const int port = serwer_.uruchom(QStringLiteral("serwer_http.py"));
        QVERIFY(port > 0);
        baza_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    void cleanupTestCase()
    {
        serwer_.zatrzymaj();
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
        QTest::newRow("ponad limit") << 4 << 3 << false << 302L;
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
        for (const char *zmienna : {"http_proxy", "https_proxy", "all_proxy"})
            QCOMPARE(qgetenv(zmienna), QByteArray("http://127.0.0.1:9"));
        platform::ZapytanieHttp z;
        z.adres = adres;
        z.tylko_http_https = false;
        z.limit_calkowity_ms = 10000;
        const auto o = platform::pobierz_http(z);
        QVERIFY(!o.ok);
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
        QVERIFY(t.elapsed() < 10000);
    }

    void postep_i_ujscie()
    {
        QByteArray zebrane;
        qint64 ostatnie = 0, calosc = 0;
        platform::ZapytanieHttp z;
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
        QVERIFY(o.tresc.isEmpty());
        QCOMPARE(zebrane.size(), 70000);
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
            z.postep = [](qint64 pobrane, qint64) { return pobrane < 3; };
        } else {
            z.anuluj = &stop;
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
        QTest::newRow("inna biblioteka") << "libz.so.1"
                                         << "Biblioteka libz.so.1 jest w zbyt starej wersji (brak funkcji "
                                            "curl_global_init). Zainstaluj nowszy pakiet libcurl4.";
    }
    void biblioteka_nie_do_wczytania()
    {
        QFETCH(QString, plik);
        QFETCH(QString, blad);
        platform::curl::testy::ustaw_plik_biblioteki(plik);
        const auto o = pobierz("/ok");
        platform::curl::testy::ustaw_plik_biblioteki(QString());
        QVERIFY(!o.ok);
        QCOMPARE(o.kod_curl, int(CURLE_FAILED_INIT));
        QCOMPARE(o.blad, blad);
        QVERIFY(o.tresc.isEmpty());
        QVERIFY(pobierz("/ok").ok);
        QVERIFY(platform::curl::zaladowana());
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestSiec)
#include "test_siec.moc"
