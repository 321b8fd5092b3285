#include "ProgramTestow.h"

#include "komunikat.h"

#include <QMessageBox>
#include <QtTest>

class TestKomunikat : public QObject {
    Q_OBJECT

private slots:
    // A name from a document shows as written, never rendered as markup.
    void tekst_zwykly()
    {
        QMessageBox box;
        const QString t = QStringLiteral("W dokumencie znaleziono co najmniej dwa identyfikatory o "
                                         "nazwie '<img src=x>'.");
        platform::ustaw_tekst_komunikatu(box, t);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.text(), t);
    }
};

MARLUNE_TEST_MAIN(TestKomunikat)
#include "test_komunikat.moc"
