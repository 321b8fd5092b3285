// Another program acting before each file step of a save written in place
// (the file has a second hard link; see KrokiZapisu.h), the bytes written
// in several calls and read in small pieces, with a write lease and where
// none is granted (the step fails with EAGAIN, as for a file of another
// owner or one another program holds open). With the lease, what the other
// program does to the file once it is taken waits until the write has
// ended; without it, the file is read back once written.
#include "ProgramTestow.h"

#include "KrokiZapisu.h"

class TestKrokiWMiejscu : public QObject, private test::KrokiZapisu {
    Q_OBJECT

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void przed_kazdym_krokiem_data()
    {
        QTest::addColumn<bool>("bez_dzierzawy");
        QTest::addColumn<bool>("krotszy");
        for (const bool bez_dzierzawy : {false, true}) {
            const QString s = bez_dzierzawy ? QStringLiteral("bez dzierżawy") : QStringLiteral("z dzierżawą");
            QTest::newRow(qPrintable(s)) << bez_dzierzawy << false;
            QTest::newRow(qPrintable(s + QStringLiteral(", tekst krótszy"))) << bez_dzierzawy << true;
        }
    }

    void przed_kazdym_krokiem()
    {
        QFETCH(bool, bez_dzierzawy);
        QFETCH(bool, krotszy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu::WMiejscu;
        w.bez_dzierzawy = bez_dzierzawy;
        w.krotszy = krotszy;
        // The other program's rewrite (four bytes from the 30th) falls in
        // one write call.
        w.porcja_zapisu = 40;
        w.porcja_odczytu = 48;
        zglos(przejdz(w));
    }
};

MARLUNE_TEST_MAIN(TestKrokiWMiejscu)
#include "test_kroki_w_miejscu.moc"
