#pragma once
// The tests of one folder are linked into one program (see
// cmake/Marlune.cmake): each test file registers its entry under its own
// file name ("test_skroty"), and the program's first argument picks the
// entry, so each file is still its own ctest test, run in its own process.
//
// In a test file, in place of Qt's macros:
//   MARLUNE_TEST_MAIN(Klasa)          like QTEST_MAIN (QApplication)
//   MARLUNE_TEST_GUILESS_MAIN(Klasa)  like QTEST_GUILESS_MAIN (QCoreApplication)
//   MARLUNE_TEST_APPLESS_MAIN(Klasa)  like QTEST_APPLESS_MAIN (no application)
//   MARLUNE_TEST_WEJSCIE(funkcja)     a file's own `int funkcja(int, char **)`
//                                     in place of its `main`
// The entry gets the arguments without the file name, as its `main` would.
// All files of a folder share one program, compiled as one unit: keep a
// file's helpers in an anonymous namespace, under names no other file of
// the folder gives a function (the folder's `<folder>_testy_jednoznacznosc`
// test checks it), so that a call never reaches another file's helper.

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QtTest>
#include <algorithm>
#include <sched.h>

#ifndef QTEST_QAPP_SETUP
#error "This Qt's QtTest lacks the application set-up macros the test entries use"
#endif

namespace marlune::testy {

using WejscieTestu = int (*)(int argc, char **argv);

// Registers `wejscie` under the name of `plik` (a path) without its
// extension; called before main by the macros below.
int zarejestruj(const char *plik, WejscieTestu wejscie);

// The name of the entry this process runs ("" before main picked one).
const char *biezacy_test();

// Arguments for starting this program again as a child process that runs
// the same entry: the entry's name comes first.
inline QStringList argumenty_potomka(const QStringList &argumenty)
{
    return QStringList{QString::fromUtf8(biezacy_test())} + argumenty;
}

// A time limit set for a machine with eight free cores, stretched to what
// a loaded two-core machine needs, whatever this one has (four times, eight
// on one core; MARLUNE_SKALA_CZASU sets the factor): a busy eight-core
// machine is no faster for a test than that, and a wait that gets its
// event returns at once anyway.
inline int limit_ms(int ms)
{
    static const int skala = [] {
        bool ok = false;
        const int z = qEnvironmentVariableIntValue("MARLUNE_SKALA_CZASU", &ok);
        if (ok && z > 0)
            return z;
        cpu_set_t rdzenie;
        CPU_ZERO(&rdzenie);
        const int n = sched_getaffinity(0, sizeof rdzenie, &rdzenie) == 0 ? CPU_COUNT(&rdzenie) : 1;
        return std::max(4, (8 + n - 1) / std::max(n, 1));
    }();
    return ms * skala;
}

// How long a child may take to print its line or to end: far longer than
// any start or run of the helpers on a loaded machine, far shorter than
// ctest's limit, so that a child that hangs is named by the waits below
// instead of ending in ctest's bare "Timeout".
constexpr int CZAS_POTOMKA_MS = 60000;

// Which child it is and what it has printed so far, for the message of a
// wait that ran out. Reads what is left unread of its output.
inline QString opis_potomka(QProcess &p)
{
    auto ostatnie = [](const QByteArray &b) {
        const qsizetype n = 2000;
        return QString::fromLocal8Bit(b.size() > n ? b.right(n) : b).trimmed();
    };
    QString o = QStringLiteral("\"%1 %2\"").arg(p.program(), p.arguments().join(QLatin1Char(' ')));
    o += p.state() == QProcess::NotRunning ? QStringLiteral(" (ended)")
                                           : QStringLiteral(" (pid %1, still running)").arg(p.processId());
    const QByteArray wyjscie = p.readAllStandardOutput();
    const QByteArray bledy = p.readAllStandardError();
    o += QStringLiteral(", printed: \"%1\"").arg(ostatnie(wyjscie));
    if (!bledy.isEmpty())
        o += QStringLiteral(", on its error output: \"%1\"").arg(ostatnie(bledy));
    return o;
}

// Waits for a whole line of a child process's output, or for its end, up
// to limit_ms(ms): a process that starts either prints it or ends. False
// when it ended without a line or printed none in time; a warning then
// names the child and what it printed.
inline bool czekaj_na_wiersz(QProcess &p, int ms = CZAS_POTOMKA_MS)
{
    const QDeadlineTimer termin(limit_ms(ms));
    while (!p.canReadLine()) {
        if (p.state() == QProcess::NotRunning) {
            qWarning("The child ended without a line: %s", qPrintable(opis_potomka(p)));
            return false;
        }
        if (termin.hasExpired()) {
            qWarning("No line from the child in %.1f s: %s", limit_ms(ms) / 1000.0, qPrintable(opis_potomka(p)));
            return false;
        }
        p.waitForReadyRead(int(std::max<qint64>(1, termin.remainingTime())));
    }
    return true;
}

// Waits for a child process's end, up to limit_ms(ms). When it has not
// ended by then, a warning names it and what it printed, and it is killed.
inline bool czekaj_na_koniec(QProcess &p, int ms = CZAS_POTOMKA_MS)
{
    if (p.waitForFinished(limit_ms(ms)) || p.state() == QProcess::NotRunning)
        return p.state() == QProcess::NotRunning;
    qWarning("The child did not end in %.1f s: %s", limit_ms(ms) / 1000.0, qPrintable(opis_potomka(p)));
    p.kill();
    p.waitForFinished(limit_ms(5000));
    return false;
}

} // namespace marlune::testy

// QtTest's waits for an event, with their 5 s stretched as above.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::marlune::testy::limit_ms(5000))
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ::marlune::testy::limit_ms(5000))
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) \
    QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::marlune::testy::limit_ms(5000))

// The names below take a number unique in the unit: with a unity build
// several test files share one.
#define MARLUNE_TEST_SKLEJ_(a, b) a##b
#define MARLUNE_TEST_SKLEJ(a, b) MARLUNE_TEST_SKLEJ_(a, b)

#define MARLUNE_TEST_WEJSCIE(funkcja)                                                   \
    namespace {                                                                       \
    [[maybe_unused]] const int MARLUNE_TEST_SKLEJ(marlune_rejestracja_testu_, __COUNTER__) = \
        ::marlune::testy::zarejestruj(__FILE__, &funkcja);                            \
    }

#define MARLUNE_TEST_WRAPPER(Klasa, ...) \
    MARLUNE_TEST_WRAPPER_N(MARLUNE_TEST_SKLEJ(marlune_wejscie_testu_, __COUNTER__), Klasa, __VA_ARGS__)
#define MARLUNE_TEST_WRAPPER_N(wejscie, Klasa, ...)                                   \
    namespace {                                                                       \
    int wejscie(int argc, char **argv)                                                \
    {                                                                                 \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<Klasa>();                 \
        __VA_ARGS__                                                                   \
        Klasa tc;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }                                                                                 \
    }                                                                                 \
    MARLUNE_TEST_WEJSCIE(wejscie)

#define MARLUNE_TEST_MAIN(Klasa) MARLUNE_TEST_WRAPPER(Klasa, QTEST_MAIN_SETUP())
#define MARLUNE_TEST_GUILESS_MAIN(Klasa) \
    MARLUNE_TEST_WRAPPER(Klasa, QTEST_QAPP_SETUP(QCoreApplication))
#define MARLUNE_TEST_APPLESS_MAIN(Klasa) MARLUNE_TEST_WRAPPER(Klasa)
