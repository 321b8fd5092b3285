// Another program acting before each file step of a save in turn (see
// KrokiZapisu.h) on a file system whose renames neither exchange two names
// nor refuse a replacement (each such rename fails with EINVAL, as on NTFS
// through FUSE, NFS or SMB), the file read in small pieces so that a change
// lands in the middle of a reading; and, with the exchange and without, a
// name that was free at every look, taken by another program's new file.
// Where hard links are refused too (EPERM, as on exFAT or SMB without unix
// extensions), the last fallback: the name looked at right before a plain
// rename takes it.
#include "ProgramTestow.h"

#include "KrokiZapisu.h"

class TestKrokiBezWymiany : public QObject, private test::KrokiZapisu {
    Q_OBJECT

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void przed_kazdym_krokiem_data()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("pewny");
        QTest::addColumn<bool>("bez_wymiany");
        QTest::addColumn<bool>("usuniety");
        QTest::addColumn<bool>("bez_dowiazan");
        using test::DrogaZapisu;
        for (const bool pewny : {true, false}) {
            const QString s = pewny ? QStringLiteral(", stan pewny") : QStringLiteral(", stan niepewny");
            QTest::newRow(qPrintable(QStringLiteral("nowy plik bez wymiany") + s))
                << int(DrogaZapisu::NowyPlik) << pewny << true << false << false;
            QTest::newRow(qPrintable(QStringLiteral("dowiązanie symboliczne bez wymiany") + s))
                << int(DrogaZapisu::Dowiazanie) << pewny << true << false << false;
        }
        QTest::newRow("wolna nazwa") << int(DrogaZapisu::NowyPlik) << false << false << true << false;
        QTest::newRow("wolna nazwa bez wymiany") << int(DrogaZapisu::NowyPlik) << false << true << true << false;
        QTest::newRow("wolna nazwa przez dowiązanie bez wymiany")
            << int(DrogaZapisu::Dowiazanie) << false << true << true << false;
        QTest::newRow("nowy plik bez wymiany i dowiązań") << int(DrogaZapisu::NowyPlik) << false << true << false << true;
        QTest::newRow("wolna nazwa bez wymiany i dowiązań") << int(DrogaZapisu::NowyPlik) << false << true << true << true;
    }

    void przed_kazdym_krokiem()
    {
        QFETCH(int, droga);
        QFETCH(bool, pewny);
        QFETCH(bool, bez_wymiany);
        QFETCH(bool, usuniety);
        QFETCH(bool, bez_dowiazan);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu(droga);
        w.pewny = pewny;
        w.bez_wymiany = bez_wymiany;
        w.usuniety = usuniety;
        w.bez_dowiazan = bez_dowiazan;
        // A rewrite of four bytes from the 30th lands in the part of a
        // reading already read.
        w.porcja_odczytu = 48;
        zglos(przejdz(w));
    }
};

MARLUNE_TEST_MAIN(TestKrokiBezWymiany)
#include "test_kroki_bez_wymiany.moc"
