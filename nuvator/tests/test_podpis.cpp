/*
 * Checks the acceptance of signed releases: a public key must be valid before use, and a detached
 * signature must match the file's bytes and that key. One test compares the key generated by the
 * build with the key pair on disk, another signs with the openssl command line, and a table-driven
 * test starts from a correct key, signature and file and spoils one of them per row. Signing
 * happens in the test helpers or in openssl, and sprawdz_podpis only sees the finished file,
 * signature and key.
 */
#include "ProgramTestow.h"

#include "helper_nuvator.h"
#include "klucz_testowy.h"
#include "podpis.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace nuvator;

class TestPodpis : public QObject {
    Q_OBJECT

    QTemporaryDir katalog_;

private slots:
    void klucz_z_budowania()
    {
        // The header the build generates from a key file holds that key.
        const testy::ParaKluczy testowy = testy::klucz_testowy();
        QVERIFY(!testowy.publiczny.isEmpty());
        // Trimmed on both sides, so a different trailing newline left by the generation does not
        // count as a different key.
        QCOMPARE(QByteArray(klucz_testowy_pem).trimmed(), testowy.publiczny.trimmed());
        QVERIFY(czy_klucz_prawidlowy(klucz_testowy_pem));
        QVERIFY(!czy_klucz_prawidlowy(QByteArray()));
        // An EC key is well-formed too, so this shows that the kind of key is checked and not just
        // its PEM wrapping.
        QVERIFY(!czy_klucz_prawidlowy(testy::nowa_para_kluczy("EC").publiczny));
    }

    void podpis_narzedziem_openssl()
    {
        // The way the publisher signs a release must give what we accept.
        const QString plik = katalog_.filePath(QStringLiteral("wydanie.exe"));
        QVERIFY(testy::zapisz_plik(plik, testy::skrypt_instalatora(QStringLiteral("/tmp/x"), 70000)));
        QProcess openssl;
        openssl.start(QStringLiteral(NUVATOR_OPENSSL),
                      {QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"),
                       QStringLiteral("-inkey"), QStringLiteral(NUVATOR_KLUCZ_TESTOWY_PRYWATNY),
                       QStringLiteral("-in"), plik, QStringLiteral("-out"),
                       plik + QStringLiteral(".sig")});
        QVERIFY(openssl.waitForFinished(::marlune::testy::limit_ms(10000)));
        // A nonzero exit stops the test here, before a missing or partial .sig file could be
        // mistaken for a verification failure.
        QCOMPARE(openssl.exitCode(), 0);
        QFile sig(plik + QStringLiteral(".sig"));
        QVERIFY(sig.open(QIODevice::ReadOnly));
        const QByteArray podpis = sig.readAll();
        QVERIFY(sprawdz_podpis(plik, podpis, klucz_testowy_pem));
        // The same file and signature under a freshly generated key must fail, which proves the
        // key passed in decides the result.
        QVERIFY(!sprawdz_podpis(plik, podpis, testy::nowa_para_kluczy().publiczny));
    }

    void podpis_data()
    {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QString>("przypadek");
        QTest::addColumn<bool>("prawidlowy");
        const QByteArray instalator = testy::skrypt_instalatora(QStringLiteral("/tmp/x"), 5000);
        QTest::newRow("podpisany") << instalator << "zwykly" << true;
        // Empty content still gets a full signature, so a file of zero bytes is a valid input and
        // differs from a missing file, which is refused.
        QTest::newRow("pusty plik") << QByteArray() << "zwykly" << true;
        // The second column selects the branch in podpis() that does the damage and must match its
        // string exactly. An unmatched value such as "zwykly" changes nothing.
        QTest::newRow("zmieniony bajt") << instalator << "zmieniony" << false;
        QTest::newRow("dopisany bajt") << instalator << "dopisany" << false;
        QTest::newRow("inny klucz") << instalator << "inny klucz" << false;
        QTest::newRow("podpis skrócony") << instalator << "krotki podpis" << false;
        QTest::newRow("brak podpisu") << instalator << "bez podpisu" << false;
        QTest::newRow("podpis innego pliku") << instalator << "cudzy podpis" << false;
        QTest::newRow("pusty klucz wydawcy") << instalator << "pusty klucz" << false;
        QTest::newRow("klucz nie PEM") << instalator << "zly klucz" << false;
        QTest::newRow("klucz EC") << instalator << "klucz EC" << false;
        QTest::newRow("brak pliku") << instalator << "brak pliku" << false;
    }
    void podpis()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(QString, przypadek);
        QFETCH(bool, prawidlowy);
        const testy::ParaKluczy wydawca = testy::klucz_testowy();
        QByteArray klucz = wydawca.publiczny;
        QByteArray podpis = testy::podpisz(tresc, wydawca.prywatny);
        // The signature is 64 bytes long, so the "krotki podpis" case hands over 63.
        QCOMPARE(podpis.size(), 64);
        QByteArray zapisane = tresc;
        // The signature above was made from tresc, so edits to zapisane alone make file and
        // signature disagree. The flip touches the lowest bit of byte 100, so its row needs
        // content longer than 100 bytes.
        if (przypadek == "zmieniony")
            zapisane[100] = char(zapisane[100] ^ 1);
        else if (przypadek == "dopisany")
            zapisane += '\n';
        else if (przypadek == "inny klucz")
            podpis = testy::podpisz(tresc, testy::nowa_para_kluczy().prywatny);
        else if (przypadek == "krotki podpis")
            podpis.chop(1);
        else if (przypadek == "bez podpisu")
            podpis.clear();
        else if (przypadek == "cudzy podpis")
            podpis = testy::podpisz("inny plik", wydawca.prywatny);
        else if (przypadek == "pusty klucz")
            klucz.clear();
        else if (przypadek == "zly klucz")
            klucz = "-----BEGIN PUBLIC KEY-----\nnie klucz\n-----END PUBLIC KEY-----\n";
        else if (przypadek == "klucz EC")
            klucz = testy::nowa_para_kluczy("EC").publiczny;
        // Rows share this one path, so each writes its own content before checking.
        const QString plik = katalog_.filePath(QStringLiteral("instalator.exe"));
        QVERIFY(testy::zapisz_plik(plik, zapisane));
        // Key and signature stay correct here, so the missing file is the only reason for refusal.
        if (przypadek == "brak pliku")
            QVERIFY(QFile::remove(plik));
        QCOMPARE(sprawdz_podpis(plik, podpis, klucz), prawidlowy);
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestPodpis)
#include "test_podpis.moc"
