// Every command that shows a window or asks, on a document with a
// selection, with and without a screen reader's edit made while its window
// is shown (lines around the selection's line, words on it): a held
// document refuses the edit, any other keeps it once where it was made, and
// the edit changes nothing else (WszystkiePolecenia.h).
#include "ProgramTestow.h"

#include "WszystkiePolecenia.h"

class TestZaznaczeniaWOknach : public QObject {
    Q_OBJECT
    PrzebiegPolecen przebieg;

public slots:
    void otworz(const QUrl &) { przebieg.adres(); }

private slots:
    void initTestCase() { przebieg.initTestCase(this); }
    void cleanupTestCase() { przebieg.cleanupTestCase(); }
    void zaznaczenie_data() { PrzebiegPolecen::zaznaczenie_data(); }
    void zaznaczenie() { przebieg.zaznaczenie(); }
};

MARLUNE_TEST_MAIN(TestZaznaczeniaWOknach)
#include "test_zaznaczenie_w_oknach.moc"
