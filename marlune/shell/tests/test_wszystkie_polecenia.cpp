// Every command clicked with every question answered Cancel / No and every
// dialog closed: the paths a hesitant user takes.
#include "ProgramTestow.h"

#include "WszystkiePolecenia.h"

class TestWszystkichPolecen : public QObject {
    Q_OBJECT
    PrzebiegPolecen przebieg;

public slots:
    void otworz(const QUrl &) { przebieg.adres(); }

private slots:
    void initTestCase() { przebieg.initTestCase(this); }
    void cleanupTestCase() { przebieg.cleanupTestCase(); }
    void ostatnia_karta_po_zamknieciu_innych() { przebieg.ostatnia_karta_po_zamknieciu_innych(); }
    void polecenia_data() { PrzebiegPolecen::polecenia_data(false); }
    void polecenia() { przebieg.polecenia(); }
};

MARLUNE_TEST_MAIN(TestWszystkichPolecen)
#include "test_wszystkie_polecenia.moc"
