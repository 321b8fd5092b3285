// Every command clicked by a user who agrees to everything: boxes answered
// with their first button, dialogs ended with their default button, a file
// picked in every chooser, a colour and a font chosen.
#include "ProgramTestow.h"

#include "WszystkiePolecenia.h"

class TestWszystkichPolecenZgoda : public QObject {
    Q_OBJECT
    PrzebiegPolecen przebieg;

public slots:
    void otworz(const QUrl &) { przebieg.adres(); }

private slots:
    void initTestCase() { przebieg.initTestCase(this); }
    void cleanupTestCase() { przebieg.cleanupTestCase(); }
    void polecenia_data() { PrzebiegPolecen::polecenia_data(true); }
    void polecenia() { przebieg.polecenia(); }
};

MARLUNE_TEST_MAIN(TestWszystkichPolecenZgoda)
#include "test_wszystkie_polecenia_zgoda.moc"
