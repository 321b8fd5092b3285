// Program ids and names, the constant addresses and the release-stage gate.
#include "ProgramTestow.h"

#include "helper_orvo.h"

#include <QTest>
#include <QWidget>

using platform::MB_ICONINFORMATION;
using platform::MB_OK;

// The expected values are mostly in tables, one row per case. An expected QByteArray() stands for
// an empty answer, since Qt treats null and empty byte arrays as equal.
class TestProgramy : public QObject {
    Q_OBJECT

private slots:
    // A name has to match whole and byte for byte. "marlune" differs in case and "Marlune " has
    // one space too many, so both get the same empty id as an unknown name.
    void sid_programu_data()
    {
        QTest::addColumn<QByteArray>("nazwa");
        QTest::addColumn<QByteArray>("sid");
        QTest::newRow("Marlune") << QByteArray("Marlune") << QByteArray("1");
        QTest::newRow("Tessel") << QByteArray("Tessel") << QByteArray("2");
        QTest::newRow("Calvora") << QByteArray("Calvora") << QByteArray("5");
        QTest::newRow("Brisko") << QByteArray("Brisko") << QByteArray("20");
        QTest::newRow("Memlet") << QByteArray("Memlet") << QByteArray("23");
        QTest::newRow("małe litery") << QByteArray("marlune") << QByteArray();
        QTest::newRow("odstęp na końcu") << QByteArray("Marlune ") << QByteArray();
        QTest::newRow("pusty") << QByteArray("") << QByteArray();
        QTest::newRow("nieznany") << QByteArray("Nuvator") << QByteArray();
    }

    void sid_programu()
    {
        QFETCH(QByteArray, nazwa);
        QFETCH(QByteArray, sid);
        QCOMPARE(QByteArray(Get_sid(nazwa.constData())), sid);
    }

    // Ids are strings: "20" is Brisko, while "020" and " 20" give nothing although a numeric parse
    // would read 20 from both. An id without a program, such as "3", is answered in the same way.
    void nazwa_programu_data()
    {
        QTest::addColumn<QByteArray>("sid");
        QTest::addColumn<QByteArray>("nazwa");
        QTest::newRow("23") << QByteArray("23") << QByteArray("Memlet");
        QTest::newRow("20") << QByteArray("20") << QByteArray("Brisko");
        QTest::newRow("1") << QByteArray("1") << QByteArray("Marlune");
        QTest::newRow("3") << QByteArray("3") << QByteArray();
        QTest::newRow("020") << QByteArray("020") << QByteArray();
        QTest::newRow("odstęp przed") << QByteArray(" 20") << QByteArray();
        QTest::newRow("pusty") << QByteArray("") << QByteArray();
    }

    void nazwa_programu()
    {
        QFETCH(QByteArray, sid);
        QFETCH(QByteArray, nazwa);
        QCOMPARE(QByteArray(Get_nazwa_programu(sid.constData())), nazwa);
    }

    void nulle_i_stale_wskazniki()
    {
        // The pointer itself is checked before the next line reads through it: a null argument
        // must give an empty string, not a null result.
        QVERIFY(Get_sid(nullptr));
        QCOMPARE(*Get_sid(nullptr), '\0');
        QCOMPARE(*Get_nazwa_programu(nullptr), '\0');
        for (const char *n : {"Marlune", "Tessel", "Calvora", "Brisko", "Memlet"}) {
            // This is a round trip by text: "Memlet" gives "23", and "23" must give "Memlet"
            // again.
            QCOMPARE(Get_nazwa_programu(Get_sid(n)), n);
            // The casts to void pointers make QCOMPARE compare addresses instead of text. Two
            // calls with one name must return the same pointer, so a result built anew in a fresh
            // buffer would fail.
            QCOMPARE(static_cast<const void *>(Get_sid(n)), static_cast<const void *>(Get_sid(n)));
        }
        // Failed lookups share one empty string, whatever the argument was.
        QCOMPARE(static_cast<const void *>(Get_sid("x")), static_cast<const void *>(Get_sid("")));
    }

    void stale_adresy()
    {
        // Addresses are compared here, not contents, as in the id test above: repeated calls must
        // hand out the same storage.
        QCOMPARE(static_cast<const void *>(Moja_strona_WWW()),
                 static_cast<const void *>(Moja_strona_WWW()));
        QCOMPARE(static_cast<const void *>(Moj_adres_email()),
                 static_cast<const void *>(Moj_adres_email()));
        QCOMPARE(static_cast<const void *>(Strona_WWW_Ferroxa()),
                 static_cast<const void *>(Strona_WWW_Ferroxa()));
        for (const QByteArray &strona : {QByteArray(Moja_strona_WWW()), QByteArray(Strona_WWW_Ferroxa())}) {
            QVERIFY(strona.startsWith("http://"));
            QVERIFY(strona.size() > 7);
            QVERIFY(!strona.endsWith('/'));
            QVERIFY(!strona.mid(7).contains('/'));
        }
        const QByteArray email(Moj_adres_email());
        // Exactly one "@" and no scheme or space: the function gives a plain address, and a caller
        // that needs a link has to add the prefix itself.
        QCOMPARE(email.count('@'), 1);
        QVERIFY(!email.startsWith("mailto:"));
        QVERIFY(!email.contains(' '));
    }

    // The stage word is looked for anywhere in the version, in either case of the ASCII letters,
    // with no word boundaries. In "8.6 BETĄ" the last letter is two UTF-8 bytes that don't fold to
    // "a", so no stage is found and the version is final.
    void etap_wersji_data()
    {
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<int>("etap");
        using orvo::Etap;
        QTest::newRow("8.6") << QByteArray("8.6") << int(Etap::finalna);
        QTest::newRow("pusta") << QByteArray() << int(Etap::finalna);
        QTest::newRow("alfa") << QByteArray("8.6 alfa") << int(Etap::alfa);
        QTest::newRow("ALPHA") << QByteArray("8.6 ALPHA") << int(Etap::alfa);
        QTest::newRow("AlFa") << QByteArray("8.6AlFa2") << int(Etap::alfa);
        QTest::newRow("Beta") << QByteArray("8.6 Beta 3") << int(Etap::beta);
        QTest::newRow("RC") << QByteArray("8.6 RC1") << int(Etap::rc);
        // When several words occur, the order of the checks decides and not their position: alfa
        // goes before beta, and in the next row beta goes before rc.
        QTest::newRow("beta i alfa") << QByteArray("beta alfa") << int(Etap::alfa);
        QTest::newRow("beta i rc") << QByteArray("8.6 beta rc") << int(Etap::beta);
        // Matching inside words has its price: "source" contains "rc" and counts as a release
        // candidate, as does "arc" in the next row.
        QTest::newRow("source") << QByteArray("8.6 source") << int(Etap::rc);
        QTest::newRow("arc") << QByteArray("arc 8.6") << int(Etap::rc);
        QTest::newRow("alphabet") << QByteArray("8.6 alphabet") << int(Etap::alfa);
        // Only A to Z are lowered: a dotted capital I is no "i".
        QTest::newRow("poza ASCII") << QByteArray("8.6 BETĄ") << int(Etap::finalna);
    }

    void etap_wersji()
    {
        QFETCH(QByteArray, wersja);
        QFETCH(int, etap);
        // The enum travels as an int, so the data column needs no metatype of its own.
        QCOMPARE(int(orvo::etap_wersji(wersja)), etap);
    }

    // An empty komunikat means that no dialog may appear. That covers a final version, with or
    // without the message flag, and a beta version whose caller asked for silence.
    void bramka_data()
    {
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<bool>("z_komunikatem");
        QTest::addColumn<bool>("finalna");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("final z komunikatem") << QByteArray("8.6") << true << true << QString();
        QTest::newRow("final bez") << QByteArray("8.6") << false << true << QString();
        QTest::newRow("alfa") << QByteArray("8.6 Alpha") << true << false
                              << "Wybrana funkcja nie jest dostępna w wersji alfa programu.";
        QTest::newRow("beta") << QByteArray("8.6 beta") << true << false
                              << "Wybrana funkcja nie jest dostępna w wersji beta programu.";
        QTest::newRow("rc") << QByteArray("8.6rc2") << true << false
                            << "Wybrana funkcja nie jest dostępna w wersji RC programu.";
        QTest::newRow("beta bez komunikatu") << QByteArray("8.6 beta") << false << false << QString();
    }

    void bramka()
    {
        QFETCH(QByteArray, wersja);
        QFETCH(bool, z_komunikatem);
        QFETCH(bool, finalna);
        QFETCH(QString, komunikat);
        // The recorder has to be alive before the call, as the assertions below read the dialogs
        // from it.
        platform::RejestratorKomunikatow rej;
        QWidget okno;
        // The flag is passed as 7, not 1, to show that a non-zero value other than 1 also asks for
        // the message.
        const OrvoBool wynik = Sprawdz_czy_wersja_finalna_h("Marlune", wersja.constData(), &okno,
                                                            z_komunikatem ? 7 : 0);
        // The result must be exactly 1 or 0, not merely true or false, because callers across the
        // C interface may compare it.
        QCOMPARE(wynik, OrvoBool(finalna ? 1 : 0));
        if (komunikat.isEmpty()) {
            QVERIFY(rej.komunikaty().empty());
        } else {
            QCOMPARE(rej.teksty(), QStringList{komunikat});
            QCOMPARE(rej.ostatni().tytul, QString("Marlune"));
            QCOMPARE(rej.ostatni().flagi, unsigned(MB_OK | MB_ICONINFORMATION));
            QCOMPARE(rej.ostatni().wlasciciel, &okno);
        }
    }

    void bramka_bez_wlasciciela_i_z_nullami()
    {
        platform::RejestratorKomunikatow rej;
        QCOMPARE(Sprawdz_czy_wersja_finalna_h(nullptr, nullptr, nullptr, 1), OrvoBool(1));
        QCOMPARE(Sprawdz_czy_wersja_finalna_h(nullptr, "1.0 beta", nullptr, 1), OrvoBool(0));
        // One recorded message after two calls shows that the first, with a null version, was
        // silent. The last message therefore belongs to the beta call, and its null program name
        // became an empty title.
        QCOMPARE(rej.komunikaty().size(), size_t(1));
        QCOMPARE(rej.ostatni().tytul, QString());
        QVERIFY(!rej.ostatni().wlasciciel);
    }

    // The expected values follow one rule: if "portable" occurs anywhere, in either case, the last
    // nine characters go, which is the word with its leading space. "8.6 portable" has 12 and
    // keeps 3, "portable" has only 8 and becomes empty, and "portable 8.6 beta" has 17 and keeps
    // its first 8.
    void wersja_przenosna_data()
    {
        QTest::addColumn<QByteArray>("wersja");
        QTest::addColumn<QByteArray>("v");
        QTest::addColumn<bool>("przenosna");
        QTest::newRow("zwykła") << QByteArray("8.6") << QByteArray("8.6") << false;
        QTest::newRow("portable") << QByteArray("8.6 portable") << QByteArray("8.6") << true;
        QTest::newRow("PORTABLE") << QByteArray("8.6 PORTABLE") << QByteArray("8.6") << true;
        QTest::newRow("samo słowo") << QByteArray("portable") << QByteArray() << true;
        QTest::newRow("krótsze niż 9") << QByteArray("Portable") << QByteArray() << true;
        QTest::newRow("dokładnie 9") << QByteArray(" portable") << QByteArray() << true;
        QTest::newRow("w środku") << QByteArray("portable 8.6 beta") << QByteArray("portable")
                                  << true;
    }

    void wersja_przenosna()
    {
        QFETCH(QByteArray, wersja);
        QFETCH(QByteArray, v);
        QFETCH(bool, przenosna);
        // The flag starts out as the opposite of the expected value, so the comparison passes only
        // if the function writes it in both cases, also when the word is absent.
        bool p = !przenosna;
        QCOMPARE(orvo::wersja_bez_portable(wersja, &p), v);
        QCOMPARE(p, przenosna);
    }
};

// Some tests here create a QWidget, which needs a QApplication to exist first, so the guiless main
// of the export test wouldn't do.
MARLUNE_TEST_MAIN(TestProgramy)
#include "test_programy.moc"
