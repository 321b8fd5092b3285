// One editor per user, both sides the built program: the running instance
// and its later starts, signals that end it, and a save under a file-size
// limit (this program's own entry, started as a process).
//
// The programs started here run against folders of their own and with the
// automatic update check off, so none of them reaches the network.
#include "ProgramTestow.h"

#include "JednaKopiaProgramy.h"
#include "Srodowisko.h"
#include "documents/Dokumenty.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QAction>
#include <QApplication>
#include <QSaveFile>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <komunikat.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The threads of a process that run or wait to run (state R), by name.
QStringList watki_gotowe(qint64 pid)
{
    QStringList gotowe;
    const QDir watki(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &t : watki.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(watki.filePath(t + QStringLiteral("/stat")));
        if (!f.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // "tid (name) state ...": the name may hold blanks and brackets.
        const QByteArray s = f.readAll();
        const qsizetype od = s.indexOf('('), koniec = s.lastIndexOf(')');
        if (od >= 0 && koniec > od && s.mid(koniec + 2, 1) == "R")
            gotowe << QString::fromUtf8(s.mid(od + 1, koniec - od - 1));
    }
    return gotowe;
}

} // namespace

class TestProgramowJednejKopii : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(program()).isExecutable());
        // Every program started here reads this store: no update check.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, AUTOMATYCZNE_SPRAWDZANIE, QStringLiteral("0")));
    }

    // The running instance and later starts are all the built program: a
    // later start ends within the limit, ten at once each get their file
    // opened, and a FIFO neither blocks nor busies the running instance.
    void dwa_programy()
    {
        Instancja pierwszy;
        QVERIFY(pierwszy.uruchom());
        auto plik_z = [&](const QString &nazwa, const QByteArray &z) {
            QFile f(pierwszy.dom.filePath(nazwa));
            return f.open(QIODevice::WriteOnly) && f.write(z) == z.size() ? f.fileName() : QString();
        };

        const QString a = plik_z(QStringLiteral("a.html"), tresc("a"));
        {
            QProcess p;
            pierwszy.pozniejszy(p, {a});
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForFinished(LIMIT_POZNIEJSZEGO_MS));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
        }
        // The running instance opens it after the later start has ended;
        // on a busy 2-core machine that takes longer than QTRY's 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(pierwszy.ostatnie(), QStringList{a}, LIMIT_POZNIEJSZEGO_MS);

        QStringList oczekiwane;
        std::vector<std::unique_ptr<QProcess>> starty;
        for (int i = 0; i < 10; ++i) {
            oczekiwane << plik_z(QStringLiteral("f%1.html").arg(i), tresc(QByteArray::number(i)));
            starty.push_back(std::make_unique<QProcess>());
        }
        for (int i = 0; i < 10; ++i)
            pierwszy.pozniejszy(*starty[std::size_t(i)], {oczekiwane.at(i)});
        for (auto &p : starty) {
            QVERIFY(p->waitForFinished(LIMIT_DZIESIECIU_MS));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        // The recent-files list keeps ten: exactly these, a.html pushed out.
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                QStringList s = pierwszy.ostatnie();
                s.sort();
                return s;
            }(),
            [&] {
                QStringList s = oczekiwane;
                s.sort();
                return s;
            }(),
            20000);

        // A FIFO: refused at once; the instance goes on answering.
        const QString fifo = pierwszy.dom.filePath(QStringLiteral("p.html"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString &s : {fifo, QStringLiteral("/dev/zero"), a}) {
            QProcess p;
            pierwszy.pozniejszy(p, {s});
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForFinished(LIMIT_POZNIEJSZEGO_MS));
            QCOMPARE(p.exitCode(), 0);
        }
        // It has no run-away work after all this (a read of /dev/zero would
        // keep a thread busy from here on): it comes to rest, every thread
        // asleep. A busy thread is never seen so, however loaded the machine.
        // The look that saw them all asleep is the answer: QTRY would look
        // once more after it, and a timer's wake-up then is no run-away.
        const qint64 pid = pierwszy.p.processId();
        QStringList zajete;
        const bool spoczynek = QTest::qWaitFor(
            [&] {
                zajete = watki_gotowe(pid);
                return zajete.isEmpty();
            },
            ::marlune::testy::limit_ms(5000));
        QVERIFY2(spoczynek, qPrintable(QStringLiteral("busy: ") + zajete.join(u' ')));

        pierwszy.p.terminate();
        QVERIFY(pierwszy.p.waitForFinished(::marlune::testy::limit_ms(20000)));
        QCOMPARE(pierwszy.p.exitStatus(), QProcess::NormalExit);
    }

    // The list the tests read is the file as it stands, not a copy this
    // process kept: here the file is replaced by one of the same size and
    // time, as when a read meets the instance replacing it.
    void lista_z_podmienionego_pliku()
    {
        Instancja edytor;
        const QString plik = edytor.plik_ustawien();
        QVERIFY(QDir().mkpath(QFileInfo(plik).absolutePath()));
        const QDateTime czas = QDateTime::currentDateTime().addSecs(-60);
        auto zapisz = [&](const QByteArray &sciezka) {
            QSaveFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Ostatnio%20otwierane%20pliki]\n1=" + sciezka + "\n");
            QVERIFY(f.commit());
            QFile g(plik);
            QVERIFY(g.open(QIODevice::ReadWrite));
            QVERIFY(g.setFileTime(czas, QFileDevice::FileModificationTime));
        };
        zapisz("/tmp/a.html");
        QCOMPARE(edytor.ostatnie(), QStringList{QStringLiteral("/tmp/a.html")});
        zapisz("/tmp/b.html");
        QCOMPARE(edytor.ostatnie(), QStringList{QStringLiteral("/tmp/b.html")});
    }

    // A run that transfers nothing never loads the network library (it and
    // its TLS stacks cost megabytes): checked after the start-up's tick has
    // opened the file of the command line.
    void biblioteka_sieci_dopiero_przy_pierwszym_uzyciu()
    {
        QTemporaryDir katalog;
        const QString plik = katalog.filePath(QStringLiteral("start.html"));
        {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(tresc("start")) > 0);
        }
        Instancja edytor;
        QVERIFY(edytor.uruchom({plik}));
        QTRY_COMPARE_WITH_TIMEOUT(edytor.ostatnie(), QStringList{plik}, ::marlune::testy::limit_ms(20000));
        QFile mapy(QStringLiteral("/proc/%1/maps").arg(edytor.p.processId()));
        QVERIFY(mapy.open(QIODevice::ReadOnly));
        const QByteArray zawartosc = mapy.readAll();
        QVERIFY(zawartosc.contains("libQt6Core"));
        QVERIFY2(!zawartosc.contains("libcurl"), "libcurl mapped at start");
        edytor.p.terminate();
        QVERIFY(edytor.p.waitForFinished(::marlune::testy::limit_ms(20000)));
    }

    // SIGTERM, SIGINT and SIGHUP end the editor through its own end: it
    // leaves no socket, no block file and no System V segment behind.
    void sygnal_konczy_program_data()
    {
        QTest::addColumn<int>("sygnal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void sygnal_konczy_program()
    {
        QFETCH(int, sygnal);
        Instancja edytor;
        QVERIFY(edytor.uruchom());
        const qint64 pid = edytor.p.processId();
        QVERIFY(QFileInfo::exists(edytor.gniazdo()));
        QVERIFY(QFileInfo::exists(edytor.blok()));
        QCOMPARE(::kill(pid_t(pid), sygnal), 0);
        QVERIFY(edytor.p.waitForFinished(::marlune::testy::limit_ms(20000)));
        QCOMPARE(edytor.p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(edytor.p.exitCode(), 0);
        QCOMPARE(QDir(edytor.runtime()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                  | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(segmenty_procesu(pid), 0);
    }

    // Under a file-size limit a save fails with its message: the program
    // is not killed by SIGXFSZ and the old file stays whole.
    void zapis_pod_limitem_rozmiaru()
    {
        QTemporaryDir folder;
        const QString sciezka = folder.filePath(QStringLiteral("stary.html"));
        const QByteArray stary = tresc("stary");
        {
            QFile f(sciezka);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stary);
        }
        QTemporaryDir runtime;
        QProcess p;
        QProcessEnvironment env = srodowisko_procesu();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                marlune::testy::argumenty_potomka({QStringLiteral("--zapis-pod-limitem"), sciezka}));
        QVERIFY(p.waitForFinished(::marlune::testy::limit_ms(120000)));
        const QString wyjscie = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(wyjscie.contains(QStringLiteral("Nie można zapisać pliku '") + sciezka), qPrintable(wyjscie));
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), stary);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stary.html")});
    }
};

namespace {

// The program entry under a 64 KiB file-size limit: once its window is up,
// a file is opened, made larger than the limit and saved with "Zapisz".
int zapis_pod_limitem(char **argv)
{
    const QString sciezka = QFile::decodeName(argv[2]);
    struct rlimit limit {64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 5;
    platform::RejestratorKomunikatow komunikaty;
    // "Czy chcesz go zapisać?" at the close: No.
    komunikaty.ustaw_domyslna(platform::IDNO);
    std::vector<char *> argumenty{argv[0], nullptr};
    int n = 1;
    const int wynik = uruchom_program(n, argumenty.data(), [&](int &c, char **v) {
        auto app = std::make_unique<QApplication>(c, v);
        auto *straz = new QTimer(app.get());
        straz->setInterval(20);
        QObject::connect(straz, &QTimer::timeout, straz, [straz, sciezka] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *okno = qobject_cast<TForm1 *>(w);
                if (!okno || !okno->isVisible() || okno->Timer1->isActive())
                    continue;
                straz->stop();
                if (otworz_plik_w_karcie(*okno, sciezka) == WynikOtwarcia::Otwarty) {
                    okno->aktywny_edytor()->setTextAll(QString(200000, QLatin1Char('x')));
                    okno->pozycja(QStringLiteral("MenuItem6"))->trigger();
                }
                okno->close();
                return;
            }
        });
        straz->start();
        return app;
    });
    for (const QString &t : komunikaty.teksty())
        std::printf("%s\n", qPrintable(t));
    return wynik;
}

} // namespace

namespace {

int wejscie_jedna_kopia_programy(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--zapis-pod-limitem") == 0)
        return zapis_pod_limitem(argv);
    QTemporaryDir dom;
    if (!przygotuj_srodowisko(dom))
        return 1;
    QApplication app(argc, argv);
    TestProgramowJednejKopii test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_jedna_kopia_programy)

#include "test_jedna_kopia_programy.moc"
