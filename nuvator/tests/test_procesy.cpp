/*
 * Exercises finding, waiting for and ending processes by name, using real child processes started
 * under a name unique to this run. The tests cover how names are compared, the polite request
 * followed by a forced end, processes of other users, time limits and cancellation. Since the
 * lookup goes by name and the tests share that name, each one has to end what it started before
 * the next begins. The helper that reads a thread's state from /proc lets one test time its signal
 * to the moment the wait is really asleep.
 */
#include "ProgramTestow.h"

#include "helper_nuvator.h"
#include "procesy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

using namespace nuvator;

namespace {

// The state letter of a thread of this process ('R' running, 'S' asleep),
// read without allocating; 0 when it cannot be read.
char stan_watku(pid_t watek)
{
    char sciezka[64];
    std::snprintf(sciezka, sizeof sciezka, "/proc/self/task/%d/stat", int(watek));
    const int fd = ::open(sciezka, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char bufor[512];
    // One byte is held back for the terminator written below, which strrchr needs.
    const ssize_t n = ::read(fd, bufor, sizeof bufor - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    bufor[n] = '\0';
    // "<tid> (<name>) <state> ...": the name may hold anything but ends at
    // the last ')'.
    const char *nawias = std::strrchr(bufor, ')');
    // For "12 (a) b) S 1" the last ')' is the one after b, so the result is 'S'; searching for the
    // first would land inside the name.
    return nawias && nawias[1] == ' ' ? nawias[2] : 0;
}

} // namespace

class TestProcesy : public QObject {
    Q_OBJECT

    QTemporaryDir katalog_;
    // Unique, so no test touches anything it did not start.
    QString nazwa_ = QStringLiteral("Probny%1").arg(QCoreApplication::applicationPid());

private slots:
    void initTestCase() { QVERIFY(katalog_.isValid()); }

    void nazwa_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("pasuje");
        QTest::newRow("ta sama") << "Marlune" << "Marlune" << true;
        QTest::newRow("małe litery") << "marlune" << "Marlune" << true;
        QTest::newRow("wielkie litery") << "MARLUNE" << "Marlune" << true;
        // The extension is part of the name and is not stripped before comparing.
        QTest::newRow("z rozszerzeniem") << "Marlune.exe" << "Marlune" << false;
        QTest::newRow("dłuższa") << "Marlunex" << "Marlune" << false;
        QTest::newRow("krótsza") << "Marlun" << "Marlune" << false;
        // Two empty strings are equal, yet an empty name must match nothing.
        QTest::newRow("pusta nazwa") << "" << "" << false;
        QTest::newRow("polska litera ta sama") << "Żółw" << "Żółw" << true;
        // Only ASCII letters ignore case: 'ż' and 'Ż' count as different. In "ŻeBRa" against
        // "Żebra" the Ż is identical and just B and R differ in case, so that row matches.
        QTest::newRow("polska litera innej wielkości") << "żółw" << "Żółw" << false;
        QTest::newRow("ascii obok polskiej") << "ŻÓŁW" << "Żółw" << false;
        QTest::newRow("ascii obok polskiej, ta sama polska") << "ŻeBRa" << "Żebra" << true;
    }
    void nazwa()
    {
        QFETCH(QString, plik);
        QFETCH(QString, nazwa);
        QFETCH(bool, pasuje);
        QCOMPARE(czy_nazwa_pasuje(plik, nazwa), pasuje);
    }

    void znajduje_tylko_pasujace()
    {
        auto a = testy::uruchom_zastepce(katalog_.path(), nazwa_);
        auto b = testy::uruchom_zastepce(katalog_.path(), nazwa_.toUpper());
        auto inny = testy::uruchom_zastepce(katalog_.path(), nazwa_ + QStringLiteral(".exe"));
        QVERIFY(a && b && inny);
        auto znalezione = znajdz_procesy(nazwa_);
        // Both lists are sorted because the order of the found processes is not part of what is
        // tested.
        std::sort(znalezione.begin(), znalezione.end());
        std::vector<pid_t> oczekiwane{pid_t(a->processId()), pid_t(b->processId())};
        std::sort(oczekiwane.begin(), oczekiwane.end());
        QCOMPARE(znalezione, oczekiwane);
        QVERIFY(czy_proces_dziala(nazwa_));
        QVERIFY(!czy_proces_dziala(nazwa_ + QStringLiteral("x")));
        // Waiting after the kill lets QProcess collect each child, so the final check does not
        // race with processes still on their way out.
        for (auto *p : {a.get(), b.get(), inny.get()}) {
            p->kill();
            p->waitForFinished(::marlune::testy::limit_ms(5000));
        }
        QVERIFY(!czy_proces_dziala(nazwa_));
    }

    void konczy_wszystkie_takze_ignorujacy_sigterm()
    {
        auto grzeczny = testy::uruchom_zastepce(katalog_.path(), nazwa_.toLower());
        // The lower-case name must still be found through nazwa_, while the third process has an
        // unrelated name and serves as the control.
        auto uparty = testy::uruchom_zastepce(katalog_.path(), nazwa_, true);
        auto obcy = testy::uruchom_zastepce(katalog_.path(), QStringLiteral("Inny%1").arg(getpid()));
        QVERIFY(grzeczny && uparty && obcy);
        QElapsedTimer czas;
        czas.start();
        // The 400 ms is the time allowed for a voluntary exit. The process started with true
        // ignores SIGTERM, so the call has to use up that time before forcing it.
        QVERIFY(zakoncz_procesy_o_nazwie(nazwa_, 400));
        QVERIFY(czas.elapsed() >= 400); // the stubborn one outlived the polite request
        QVERIFY(grzeczny->waitForFinished(::marlune::testy::limit_ms(5000)));
        // QProcess reports death by a signal as CrashExit, so this confirms the process was ended
        // from outside and did not finish by itself.
        QCOMPARE(grzeczny->exitStatus(), QProcess::CrashExit);
        QVERIFY(uparty->waitForFinished(::marlune::testy::limit_ms(5000)));
        QVERIFY(!czy_proces_dziala(nazwa_));
        QCOMPARE(obcy->state(), QProcess::Running); // another name: left alone
        obcy->kill();
        obcy->waitForFinished(::marlune::testy::limit_ms(5000));
    }

    void zadnego_nie_ma()
    {
        QVERIFY(!czy_proces_dziala(nazwa_));
        // Nothing to end counts as success, for ending and for waiting alike.
        QVERIFY(zakoncz_procesy_o_nazwie(nazwa_, 1000));
        QVERIFY(czekaj_na_zakonczenie(nazwa_, 1000));
    }

    void cudzego_nie_rusza()
    {
        // Root is needed to switch user, and it also makes the test meaningful: root may signal
        // any process, so the other user's one survives only if the code leaves it out.
        if (geteuid() != 0)
            QSKIP("needs root to start a process of another user");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv missing");
        QTemporaryDir wspolny;
        QVERIFY(wspolny.isValid());
        // QTemporaryDir creates a directory only its owner can enter, so user 65534 could not run
        // the copy without these added rights.
        QFile::setPermissions(wspolny.path(), QFile::ReadOwner | QFile::WriteOwner
                                                  | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther);
        const QString kopia = wspolny.path() + u'/' + nazwa_;
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), kopia));
        QFile::setPermissions(kopia, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                         | QFile::ExeOther);
        QProcess cudzy;
        cudzy.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                              QStringLiteral("--clear-groups"), QStringLiteral("--"), kopia,
                              QStringLiteral("30")});
        QVERIFY(cudzy.waitForStarted(::marlune::testy::limit_ms(5000)));
        // Once setpriv has become the copy: before, no process has the name.
        const auto program = [&cudzy] {
            // Arguments in cmdline are separated by NUL bytes, so the first piece is the program
            // as started: setpriv at first, then the path of the copy. The pid stays the same
            // because setpriv replaces itself.
            QFile f(QStringLiteral("/proc/%1/cmdline").arg(cudzy.processId()));
            return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().split('\0').value(0))
                                               : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(program(), kopia, ::marlune::testy::limit_ms(5000));
        QVERIFY(!czy_proces_dziala(nazwa_));
        // True although the process runs on: one belonging to another user does not count as
        // remaining.
        QVERIFY(zakoncz_procesy_o_nazwie(nazwa_, 300));
        QCOMPARE(cudzy.state(), QProcess::Running);
        // Signal 0 delivers nothing and only asks whether the pid exists.
        QCOMPARE(::kill(pid_t(cudzy.processId()), 0), 0);
        cudzy.kill();
        cudzy.waitForFinished(::marlune::testy::limit_ms(5000));
    }

    // The wait sees the process run, then end. The process is ended only
    // once the waiting thread sleeps between its looks, which it does only
    // after a look that found the process; the wait must not come back
    // before that end.
    void czeka_az_sie_zakonczy()
    {
        auto p = testy::uruchom_zastepce(katalog_.path(), nazwa_);
        QVERIFY(p);
        QVERIFY(czy_proces_dziala(nazwa_));
        const pid_t pid = pid_t(p->processId());
        // Taken here, outside the lambda, because it must be the id of the thread that will wait,
        // not of the one that watches it.
        const pid_t czekajacy = ::gettid();
        std::atomic<bool> zakonczony{false};
        std::atomic<bool> po_czekaniu{false};
        std::thread zabojca([&] {
            // A failed read gives 0, which is not 'S', so the loop simply looks again. The
            // po_czekaniu condition lets it end if the wait returns without ever being seen
            // asleep.
            while (!po_czekaniu && stan_watku(czekajacy) != 'S')
                std::this_thread::yield();
            if (po_czekaniu)
                return;
            // Set before the signal is sent. In the other order the wait could notice the end and
            // return while the flag was still false, failing a correct run.
            zakonczony = true;
            ::kill(pid, SIGTERM);
        });
        const bool wynik = czekaj_na_zakonczenie(nazwa_, 10000);
        // Copied before po_czekaniu is set, so that a flag raised only after the wait returned is
        // less likely to hide an early return.
        const bool po_zakonczeniu = zakonczony;
        po_czekaniu = true;
        // Joined before any QVERIFY, since a failing one returns from the function and destroying
        // a joinable std::thread terminates the program.
        zabojca.join();
        QVERIFY(wynik);
        QVERIFY2(po_zakonczeniu, "the wait came back while the process ran");
        QVERIFY(!czy_proces_dziala(nazwa_));
        p->waitForFinished(::marlune::testy::limit_ms(5000));
    }

    void czekanie_ma_granice()
    {
        auto p = testy::uruchom_zastepce(katalog_.path(), nazwa_);
        QVERIFY(p);
        QElapsedTimer czas;
        czas.start();
        QVERIFY(!czekaj_na_zakonczenie(nazwa_, 300));
        QVERIFY(czas.elapsed() >= 300);
        // Cancelled from the start, so both calls must give up with false well before their 10000
        // ms. The 5000 ms bound also includes the 300 ms wait above, and the process must still be
        // running afterwards.
        std::atomic<bool> anuluj{true};
        QVERIFY(!czekaj_na_zakonczenie(nazwa_, 10000, &anuluj));
        QVERIFY(!zakoncz_procesy_o_nazwie(nazwa_, 10000, &anuluj));
        QVERIFY(czas.elapsed() < 5000);
        QCOMPARE(p->state(), QProcess::Running);
        p->kill();
        p->waitForFinished(::marlune::testy::limit_ms(5000));
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestProcesy)
#include "test_procesy.moc"
