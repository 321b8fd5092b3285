// A private X server (Xvfb) for the tests that run the program on a real
// X display, and the end of a child that must not outlive its test.
#pragma once

#include "ProgramTestow.h"

#include <QProcess>
#include <QString>

namespace test {

// Ends `p`: asked first (SIGTERM), killed when it does not end in time.
inline void zakoncz_proces(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(marlune::testy::limit_ms(5000))) {
        p.kill();
        p.waitForFinished();
    }
}

// Starts Xvfb in `x` on a free display, which it prints, with one
// 1280x1024 screen and no TCP; the display's name (":N"), empty when it
// did not start (scripts/setup.sh installs it). No reset when the last
// client leaves: a test's next connection would be refused while the
// server resets, which on a busy machine it often still does.
inline QString uruchom_serwer_x(QProcess &x)
{
    x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                     QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!x.waitForStarted(-1) || !marlune::testy::czekaj_na_wiersz(x))
        return {};
    const QString numer = QString::fromLatin1(x.readLine().trimmed());
    return numer.isEmpty() ? QString() : QLatin1Char(':') + numer;
}

} // namespace test
