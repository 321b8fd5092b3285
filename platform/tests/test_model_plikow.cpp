// Qt's own file dialog writes sizes and modification times in the system's
// locale; the model in front of it writes them in the program's default
// locale (Polish), with and without the filter of programs.
#include "ProgramTestow.h"

#include "dialogi.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The row of `nazwa` under `korzen`, or an invalid index.
QModelIndex wiersz(const QAbstractItemModel &m, const QModelIndex &korzen, const QString &nazwa)
{
    for (int r = 0; r < m.rowCount(korzen); ++r)
        if (m.index(r, 0, korzen).data().toString() == nazwa)
            return m.index(r, 0, korzen);
    return {};
}

} // namespace

class TestModelPlikow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void formaty_data()
    {
        QTest::addColumn<bool>("tylko_programy");
        QTest::newRow("wszystkie pliki") << false;
        QTest::newRow("programy") << true;
    }
    void formaty()
    {
        QFETCH(bool, tylko_programy);
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        const QString plik = katalog.filePath(QStringLiteral("plik"));
        {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(14285, 'a')), qint64(14285));
        }
        QVERIFY(QFile::setPermissions(plik, QFile::permissions(plik) | QFileDevice::ExeOwner));
        QVERIFY(QDir(katalog.path()).mkdir(QStringLiteral("folder")));

        QFileSystemModel pliki;
        QAbstractProxyModel *m = platform::model_okna_plikow(tylko_programy, &pliki);
        m->setSourceModel(&pliki);
        pliki.setRootPath(katalog.path());
        // Taken anew each time: a filtering model's indexes do not outlive
        // its rows arriving.
        const auto tekst = [&](const QString &nazwa, int kolumna) {
            const QModelIndex korzen = m->mapFromSource(pliki.index(katalog.path()));
            return wiersz(*m, korzen, nazwa).siblingAtColumn(kolumna).data().toString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(m->rowCount(m->mapFromSource(pliki.index(katalog.path()))), 2, ::marlune::testy::limit_ms(60000));
        QTRY_COMPARE_WITH_TIMEOUT(tekst(QStringLiteral("plik"), 1), QStringLiteral("13,95 KiB"), ::marlune::testy::limit_ms(60000));
        QCOMPARE(tekst(QStringLiteral("folder"), 1), QString());
        const QString czas = QLocale().toString(QFileInfo(plik).lastModified(), QLocale::ShortFormat);
        QCOMPARE(tekst(QStringLiteral("plik"), 3), czas);
        QVERIFY(czas.contains(QLatin1Char('.'))); // "15.12.2026 14:41", no month names
        QCOMPARE(tekst(QStringLiteral("plik"), 0), QStringLiteral("plik"));
    }
};

MARLUNE_TEST_MAIN(TestModelPlikow)
#include "test_model_plikow.moc"
