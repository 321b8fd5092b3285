#pragma once
// A python server from the test's own folder, listening on 127.0.0.1; its
// first output line is the port it took.

#include "ProgramTestow.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace test {

// ctest passes the test folder in the environment (the test's main finds
// it when run by hand): in cached builds __FILE__ can be relative, so
// QFINDTESTDATA cannot find the file. A missing fixture is named.
inline QString dane_testu(const QString &nazwa)
{
    const QString katalog = qEnvironmentVariable("MARLUNE_KATALOG_TESTU");
    const QString sciezka = QDir(katalog).filePath(nazwa);
    if (katalog.isEmpty() || !QFileInfo::exists(sciezka)) {
        qWarning("Test fixture %s not found (MARLUNE_KATALOG_TESTU=%s)", qPrintable(nazwa), qPrintable(katalog));
        return QString();
    }
    return sciezka;
}

class SerwerTestowy
{
public:
    SerwerTestowy() = default;
    SerwerTestowy(const SerwerTestowy &) = delete;
    SerwerTestowy &operator=(const SerwerTestowy &) = delete;
    ~SerwerTestowy() { zatrzymaj(); }

    // The port, or 0 when the server did not start.
    int uruchom(const QString &skrypt, const QStringList &argumenty = {})
    {
        const QString sciezka = dane_testu(skrypt);
        if (sciezka.isEmpty())
            return 0;
        proces_.start(QStringLiteral("python3"), QStringList{sciezka} + argumenty);
        // However long a busy machine takes to start it: it prints its
        // port once it listens, or ends.
        if (!proces_.waitForStarted(-1) || !marlune::testy::czekaj_na_wiersz(proces_))
            return 0;
        return proces_.readLine().trimmed().toInt();
    }

    void zatrzymaj()
    {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished();
        }
    }

private:
    QProcess proces_;
};

} // namespace test
