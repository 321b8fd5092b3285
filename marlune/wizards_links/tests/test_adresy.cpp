// Addresses of chosen files: relative to the saved document, file:/// for
// an untitled one or another file system (after their warnings), every
// awkward character of a name percent-encoded; and what a typed file field
// stands for.
#include "ProgramTestow.h"

#include "Magazyn.h"

#include "wizards_links/AdresyPlikow.h"
#include "wizards_links/KreatoryOdsylaczy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <komunikat.h>

using namespace odsylacze;

// Checks how the path of a chosen file, or the text of a file field, turns into the address
// written in a document. The cases create real files below one temporary folder, set the current
// document's path on a shared window and call adres_wybranego_pliku, with the answers to its
// warnings queued beforehand. The message record and the replaceable file system comparison are
// shared state, so they are reset around each case.
class TestAdresy : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    QString korzen;

    // Creates an empty file, with its folders, at a path relative to korzen and returns the full
    // path. A failure to open it only prints a warning, so the case goes on and fails later at its
    // own checks.
    QString plik(const QString &sciezka)
    {
        const QString p = korzen + QLatin1Char('/') + sciezka;
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            qWarning("cannot write %s", qPrintable(p));
        return p;
    }

private slots:
    // One window serves every case: only the document path and the
    // message record matter here.
    void initTestCase()
    {
        s.przygotuj();
        s.otworz();
        korzen = s.katalog.filePath(QStringLiteral("strona"));
    }
    void cleanupTestCase() { s.zamknij(); }
    // Cases that expect silence check that the record is empty, so messages of an earlier case
    // must not remain.
    void init() { s.komunikaty->wyczysc(); }
    // Runs after a failed case too. The replacement set in inny_system_plikow holds a reference to
    // a local list, so it must not outlive that case.
    void cleanup() { ustaw_porownanie_systemow_plikow({}); }

    void wzgledne_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("cel");
        QTest::addColumn<QString>("adres");
        QTest::newRow("subfolder") << "www/index.html" << "www/img/a b.png" << "img/a%20b.png";
        QTest::newRow("same folder") << "www/index.html" << "www/o.html" << "o.html";
        // The address climbs from www/strony to www and then goes down to img/a.png, hence a
        // single "../".
        QTest::newRow("sibling") << "www/strony/index.html" << "www/img/a.png" << "../img/a.png";
        QTest::newRow("hash") << "index.html" << "a#1.png" << "a%231.png";
        // A bare "#" would start a fragment and cut the file name short.
        QTest::newRow("percent") << "index.html" << "100%.png" << "100%25.png";
        QTest::newRow("question") << "index.html" << "a?.png" << "a%3F.png";
        QTest::newRow("ampersand") << "index.html" << "a&b.png" << "a%26b.png";
        QTest::newRow("quote") << "index.html" << "x\" onerror=\"alert(1).png"
                               << "x%22%20onerror%3D%22alert%281%29.png";
        QTest::newRow("less than") << "index.html" << "<b>.png" << "%3Cb%3E.png";
        // Each Polish letter is two UTF-8 bytes, so "ę" becomes %C4%99, while the slash between
        // folder and file stays as it is.
        QTest::newRow("polish") << "index.html" << "zdjęcia/żółw.png"
                                << "zdj%C4%99cia/%C5%BC%C3%B3%C5%82w.png";
        QTest::newRow("newline") << "index.html" << "a\nb.png" << "a%0Ab.png";
        // Unencoded, the "c:" at the start of a relative address would read as a scheme.
        QTest::newRow("colon") << "index.html" << "c:d.png" << "c%3Ad.png";
    }
    void wzgledne()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, cel);
        QFETCH(QString, adres);
        s.okno->biezacy_plik = plik(dokument);
        const auto wynik = adres_wybranego_pliku(*s.okno, s.okno.get(), plik(cel),
                                                 platform::MB_ICONINFORMATION);
        QVERIFY(wynik);
        // The encoding of "=", "(" and ")" is Qt's choice; what matters is
        // that nothing can end the attribute or change the address.
        QString w = *wynik;
        // Works on the copy w, so *wynik stays as returned for the next check. Characters that
        // came already encoded are not touched: "%28" contains no "(" to replace.
        QCOMPARE(w.replace(QLatin1Char('='), QLatin1String("%3D"))
                     .replace(QLatin1Char('('), QLatin1String("%28"))
                     .replace(QLatin1Char(')'), QLatin1String("%29")),
                 adres);
        // The chosen address is also kept in the wizards' shared state, and a saved document on
        // the same file system brings no message.
        QCOMPARE(kreatory_odsylaczy(*s.okno).sciezka_wzgledna, *wynik);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void bez_nazwy_data()
    {
        QTest::addColumn<QString>("biezacy");
        QTest::addColumn<uint>("ikona");
        QTest::newRow("untitled") << "Bez nazwy" << uint(platform::MB_ICONINFORMATION);
        QTest::newRow("empty") << "" << uint(platform::MB_ICONWARNING);
    }
    void bez_nazwy()
    {
        QFETCH(QString, biezacy);
        QFETCH(uint, ikona);
        s.okno->biezacy_plik = biezacy;
        const QString cel = plik(QStringLiteral("a b/c#.png"));
        // One answer for each of the two calls below: the first is accepted, the second cancelled.
        s.komunikaty->odpowiadaj({platform::IDOK, platform::IDCANCEL});
        const auto wynik = adres_wybranego_pliku(*s.okno, s.okno.get(), cel, ikona);
        QVERIFY(wynik);
        QCOMPARE(*wynik, QStringLiteral("file://") + korzen + QStringLiteral("/a%20b/c%23.png"));
        const platform::Komunikat k = s.komunikaty->ostatni();
        QVERIFY(k.tekst.startsWith(QStringLiteral("Edytowany dokument nie został jeszcze zapisany")));
        // For an unsaved document the warning shows the icon the caller passed in.
        QCOMPARE(k.flagi, platform::MB_OKCANCEL | ikona);
        QCOMPARE(s.okno->odpowiedz_komunikatu, int(platform::IDOK));
        // Cancel drops the choice.
        QVERIFY(!adres_wybranego_pliku(*s.okno, s.okno.get(), cel, ikona));
        QCOMPARE(s.okno->odpowiedz_komunikatu, int(platform::IDCANCEL));
    }

    void inny_system_plikow()
    {
        s.okno->biezacy_plik = plik(QStringLiteral("www/index.html"));
        const QString cel = plik(QStringLiteral("dysk/film 1.mp4"));
        QStringList pytania;
        // Answering false stands for two file systems, which a test cannot count on having. The
        // arguments are recorded to check their order.
        ustaw_porownanie_systemow_plikow([&](const QString &d, const QString &p) {
            pytania << d << p;
            return false;
        });
        s.komunikaty->odpowiadaj({platform::IDOK, platform::IDCANCEL});
        const auto wynik =
            adres_wybranego_pliku(*s.okno, s.okno.get(), cel, platform::MB_ICONINFORMATION);
        QVERIFY(wynik);
        QCOMPARE(*wynik, QStringLiteral("file://") + korzen + QStringLiteral("/dysk/film%201.mp4"));
        // Two entries mean one comparison, document first and chosen file second. This is checked
        // before the cancelled call below asks again.
        QCOMPARE(pytania, QStringList({s.okno->biezacy_plik, cel}));
        QVERIFY(s.komunikaty->ostatni().tekst.startsWith(
            QStringLiteral("Wybrany plik znajduje się na innym dysku niż edytowany dokument.")));
        // The icon is the warning one although the caller passed MB_ICONINFORMATION, unlike in
        // bez_nazwy.
        QCOMPARE(s.komunikaty->ostatni().flagi, platform::MB_OKCANCEL | platform::MB_ICONWARNING);
        QVERIFY(!adres_wybranego_pliku(*s.okno, s.okno.get(), cel, platform::MB_ICONINFORMATION));
    }

    // The real comparison: a folder and its file share one file system.
    void ten_sam_system()
    {
        QVERIFY(ten_sam_system_plikow(plik(QStringLiteral("a/x.html")), plik(QStringLiteral("b/y.png"))));
        // A document whose folder has gone still compares by its nearest folder.
        QVERIFY(ten_sam_system_plikow(korzen + QStringLiteral("/nie/ma/x.html"),
                                      plik(QStringLiteral("b/y.png"))));
    }

    void z_pola_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("adres");
        QTest::newRow("typed url") << "http://host/a.swf" << "http://host/a.swf";
        QTest::newRow("relative") << "film/a b.mp4" << "film/a b.mp4";
        // An address that is already encoded is left alone; a second pass would turn %20 into
        // %2520.
        QTest::newRow("made from a choice") << "file:///x/a%20b.mp4" << "file:///x/a%20b.mp4";
        QTest::newRow("windows path") << "C:\\film\\a.mp4" << "C:\\film\\a.mp4";
        QTest::newRow("absolute path, no file there") << "/nie/ma/a.mp4" << "file:///nie/ma/a.mp4";
        QTest::newRow("absolute path with a blank") << "/tmp/m/a b.mp4" << "file:///tmp/m/a%20b.mp4";
        QTest::newRow("network address") << "//host/m/a.mp4" << "//host/m/a.mp4";
        QTest::newRow("empty") << "" << "";
    }
    void z_pola()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, adres);
        QCOMPARE(adres_z_pola(tekst), adres);
    }

    void z_pola_istniejacy_plik()
    {
        const QString p = plik(QStringLiteral("m/a b\".mp4"));
        QCOMPARE(adres_z_pola(p), QStringLiteral("file://") + korzen + QStringLiteral("/m/a%20b%22.mp4"));
    }
};

MARLUNE_TEST_MAIN(TestAdresy)
#include "test_adresy.moc"
