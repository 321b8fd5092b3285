// The private folders every test program makes for itself
// (cmake/srodowisko_testu.cpp), with real test processes: one killed as
// a time limit kills it leaves its folder, and the next test process to
// start removes it, but never the folder of a test still running beside
// it, nor one whose owner is still making it. And a large fill painted on
// the painting thread (cmake/malowanie_testow.cpp).
#include "ProgramTestow.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <signal.h>

class TestSrodowiskaTestu : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_; // the children's temporary folder, theirs alone

    // This program as a test process of its own (not a helper of this
    // one): "czekaj" waits for its input to end, "koniec" ends at once,
    // "pol" prints half a line in place of its folder and waits, "tmp"
    // prints its temporary folder in place of its folder and ends.
    std::unique_ptr<QProcess> test(const char *tryb)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment s = QProcessEnvironment::systemEnvironment();
        s.remove(QStringLiteral("MARLUNE_DOM_TESTU"));
        s.insert(QStringLiteral("TMPDIR"), tmp_.path());
        p->setProcessEnvironment(s);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 marlune::testy::argumenty_potomka({QStringLiteral("--potomek"), QString::fromLatin1(tryb)}));
        return p;
    }

    // The folder it made: its first line.
    static QString folder(QProcess &p)
    {
        if (!marlune::testy::czekaj_na_wiersz(p))
            return {};
        return QString::fromLocal8Bit(p.readLine().trimmed());
    }

private slots:
    void folder_zabitego_testu()
    {
        QVERIFY(tmp_.isValid());
        auto zabity = test("czekaj");
        const QString jego = folder(*zabity);
        auto sasiad = test("czekaj");
        const QString sasiada = folder(*sasiad);
        QVERIFY(jego.startsWith(tmp_.path() + QStringLiteral("/marlune-test-")));
        QVERIFY(QFileInfo(jego).isDir() && QFileInfo(sasiada).isDir());
        QVERIFY(::kill(pid_t(zabity->processId()), SIGKILL) == 0);
        const pid_t martwy = pid_t(zabity->processId());
        QVERIFY(marlune::testy::czekaj_na_koniec(*zabity));
        QCOMPARE(zabity->exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo(jego).isDir());
        // Folders caught before their owners locked them: of one that
        // still runs, and of one that died then.
        const QString robiony = tmp_.filePath(QStringLiteral("marlune-test-%1-robiony").arg(sasiad->processId()));
        const QString porzucony = tmp_.filePath(QStringLiteral("marlune-test-%1-porzucony").arg(martwy));
        QVERIFY(QDir().mkdir(robiony) && QDir().mkdir(porzucony));

        auto nastepny = test("koniec");
        const QString nastepnego = folder(*nastepny);
        QVERIFY(marlune::testy::czekaj_na_koniec(*nastepny));
        QCOMPARE(nastepny->exitCode(), 0);
        QVERIFY(!nastepnego.isEmpty() && !QFileInfo::exists(nastepnego)); // removed at its end
        QVERIFY(!QFileInfo::exists(jego));
        QVERIFY(!QFileInfo::exists(porzucony));
        QVERIFY(QFileInfo(sasiada).isDir());
        QVERIFY(QFileInfo(sasiada + QStringLiteral("/runtime")).isDir());
        QVERIFY(QFileInfo(robiony).isDir());

        sasiad->closeWriteChannel();
        QVERIFY(marlune::testy::czekaj_na_koniec(*sasiad));
        QCOMPARE(sasiad->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(sasiada));
    }

    // The temporary folder is the test's own, inside its folder: a test
    // never writes the user's (a running editor's preview page is there).
    // A program the test starts shares it, also with an environment of
    // the test's own making; a test process of its own gets its own.
    void wlasny_folder_tymczasowy()
    {
        QVERIFY(tmp_.isValid());
        const QString dom = qEnvironmentVariable("MARLUNE_DOM_TESTU");
        QVERIFY(!dom.isEmpty());
        QCOMPARE(QDir::tempPath(), dom + QStringLiteral("/tmp"));
        QVERIFY(QFileInfo(QDir::tempPath()).isDir());
        QCOMPARE(QFileInfo(QDir::tempPath()).permissions() & 0x0077, QFileDevice::Permissions());

        const auto folder_potomka = [](const QProcessEnvironment &s) {
            QProcess p;
            p.setProcessEnvironment(s);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    marlune::testy::argumenty_potomka({QStringLiteral("--potomek"), QStringLiteral("tmp")}));
            return marlune::testy::czekaj_na_koniec(p) && p.exitCode() == 0
                       ? QString::fromLocal8Bit(p.readAllStandardOutput().trimmed())
                       : QStringLiteral("(nie skończył się)");
        };
        QProcessEnvironment s = QProcessEnvironment::systemEnvironment();
        QCOMPARE(folder_potomka(s), QDir::tempPath());
        s.remove(QStringLiteral("TMPDIR"));
        QCOMPARE(folder_potomka(s), QDir::tempPath());
        auto nowy = test("tmp");
        const QString jego = folder(*nowy);
        QVERIFY(marlune::testy::czekaj_na_koniec(*nowy));
        QVERIFY2(jego.startsWith(tmp_.path() + QStringLiteral("/marlune-test-")) && jego.endsWith(QStringLiteral("/tmp")),
                 qPrintable(jego));
    }

    // A child that hangs is named with what it printed when a wait for
    // it runs out, and the wait for its end kills it.
    void zawieszony_potomek()
    {
        QVERIFY(tmp_.isValid());
        auto p = test("pol");
        QVERIFY(p->waitForReadyRead(marlune::testy::limit_ms(20000)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^No line from the child in [\\d.]+ s: \".* --potomek pol\" "
                                               "\\(pid \\d+, still running\\), printed: \"pół wiersza\"$")));
        QVERIFY(!marlune::testy::czekaj_na_wiersz(*p, 50));
        QCOMPARE(p->state(), QProcess::Running);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^The child did not end in [\\d.]+ s: \".* --potomek pol\" "
                                               "\\(pid \\d+, still running\\)")));
        QVERIFY(!marlune::testy::czekaj_na_koniec(*p, 50));
        QCOMPARE(p->state(), QProcess::NotRunning);
    }

    // A fill Qt would split across its thread pool starts no thread: the
    // test programs paint on the asking thread.
    void malowanie_bez_puli_watkow()
    {
        const auto watki = [] {
            return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        };
        const qsizetype przed = watki();
        QImage obraz(1200, 900, QImage::Format_ARGB32_Premultiplied);
        obraz.fill(Qt::white);
        QPainter p(&obraz);
        p.fillRect(obraz.rect(), QColor(0, 0, 255, 128));
        p.end();
        QCOMPARE(watki(), przed);
        const QColor piksel = obraz.pixelColor(1199, 899);
        QVERIFY2(piksel.blue() == 255 && piksel.red() > 100 && piksel.red() < 140,
                 qPrintable(piksel.name(QColor::HexArgb)));
    }
};

namespace {

int wejscie_srodowiska_testu(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--potomek") == 0) {
        const char *dom = std::getenv("MARLUNE_DOM_TESTU");
        if (qstrcmp(argv[2], "pol") == 0)
            std::printf("pół wiersza");
        else if (qstrcmp(argv[2], "tmp") == 0)
            std::printf("%s\n", std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "");
        else
            std::printf("%s\n", dom ? dom : "");
        std::fflush(stdout);
        if (qstrcmp(argv[2], "czekaj") == 0 || qstrcmp(argv[2], "pol") == 0)
            while (std::getchar() != EOF) {
            }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestSrodowiskaTestu test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_srodowiska_testu)

#include "test_srodowisko_testu.moc"
