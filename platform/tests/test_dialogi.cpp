#include "dialogi.h"

#include <QtTest>
#include "ProgramTestow.h"

class TestDialogi : public QObject {
    Q_OBJECT

private slots:
    // Each line of a design filter becomes one Qt filter whose text shows
    // its patterns once.
    void filtry_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QStringList>("qt");
        QTest::newRow("description with its pattern")
            << "Dokument (X)HTML (*.html)|*.html|Dokument (X)HTML (*.htm)|*.htm"
            << QStringList{"Dokument (X)HTML (*.html)", "Dokument (X)HTML (*.htm)"};
        QTest::newRow("several patterns, any order and separator")
            << "Obrazy (*.png;*.gif)|*.gif;*.png"
            << QStringList{"Obrazy (*.png;*.gif)"};
        QTest::newRow("description without patterns")
            << "Arkusz stylów|*.css|Wszystkie pliki|*.*"
            << QStringList{"Arkusz stylów (*.css)", "Wszystkie pliki (*.*)"};
        QTest::newRow("parentheses with other patterns")
            << "Skrypt (*.js)|*.js;*.mjs"
            << QStringList{"Skrypt (*.js) (*.js *.mjs)"};
        QTest::newRow("parentheses inside the description")
            << "Dokument (X)HTML|*.html"
            << QStringList{"Dokument (X)HTML (*.html)"};
        QTest::newRow("odd part left over") << "Tekst|*.txt|Bez wzorca" << QStringList{"Tekst (*.txt)"};
    }
    void filtry()
    {
        QFETCH(QString, filtr);
        QFETCH(QStringList, qt);
        QCOMPARE(platform::filtry_qt(filtr), qt);
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestDialogi)
#include "test_dialogi.moc"
