// Another program acting before each file step of a save in turn (see
// KrokiZapisu.h), on a file system with the exchange and write leases: a
// save of a file renamed over, written in place (a second hard link) and
// opened through a symbolic link, its state trusted or not. In place, what
// another program does once the editor holds its lease waits until the
// write has ended.
#include "ProgramTestow.h"

#include "KrokiZapisu.h"

class TestKrokiZapisu : public QObject, private test::KrokiZapisu {
    Q_OBJECT

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void przed_kazdym_krokiem_data()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("pewny");
        QTest::addColumn<bool>("krotszy");
        using test::DrogaZapisu;
        for (const bool pewny : {true, false}) {
            const QString s = pewny ? QStringLiteral(", stan pewny") : QStringLiteral(", stan niepewny");
            QTest::newRow(qPrintable(QStringLiteral("nowy plik") + s)) << int(DrogaZapisu::NowyPlik) << pewny << false;
            QTest::newRow(qPrintable(QStringLiteral("w miejscu") + s)) << int(DrogaZapisu::WMiejscu) << pewny << false;
            QTest::newRow(qPrintable(QStringLiteral("w miejscu, tekst krótszy") + s))
                << int(DrogaZapisu::WMiejscu) << pewny << true;
            QTest::newRow(qPrintable(QStringLiteral("dowiązanie symboliczne") + s))
                << int(DrogaZapisu::Dowiazanie) << pewny << false;
        }
    }

    void przed_kazdym_krokiem()
    {
        QFETCH(int, droga);
        QFETCH(bool, pewny);
        QFETCH(bool, krotszy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu(droga);
        w.pewny = pewny;
        w.krotszy = krotszy;
        zglos(przejdz(w));
    }
};

MARLUNE_TEST_MAIN(TestKrokiZapisu)
#include "test_kroki_zapisu.moc"
