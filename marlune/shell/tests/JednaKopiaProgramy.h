// What the single-instance test programs share: the built program as the
// later start and as a running instance in folders of its own, the limits
// of a later start and the process's System V segments.
#pragma once

#include "ProgramTestow.h"

#include "shell/JednaKopia.h"
#include "shell/Ustawienia.h"
#include "SciezkiProgramow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>

using namespace marlune;

namespace {

inline const QString AUTOMATYCZNE_SPRAWDZANIE = QStringLiteral("Automatyczne powiadomienie o nowej wersji programu");

// The built program.
inline QString program()
{
    return QStringLiteral(MARLUNE_PROGRAM);
}

// GCC names the sanitized build with a macro; Clang (before 17) only
// answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITYZOWANY = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITYZOWANY = true;
#else
constexpr bool SANITYZOWANY = false;
#endif
#else
constexpr bool SANITYZOWANY = false;
#endif

// A later start ends within 2 s once the running instance has its paths;
// the rest is room for starting a process on a busy machine, more under
// the sanitizers. Every limit stays below the 20 s the guarded fault
// waited, so a wait of that length still fails.
constexpr int LIMIT_POZNIEJSZEGO_MS = 2000 + (SANITYZOWANY ? 8000 : 3000);
// Ten later starts at once share the machine; the waits poll up to this.
constexpr int LIMIT_DZIESIECIU_MS = SANITYZOWANY ? 18000 : 2 * LIMIT_POZNIEJSZEGO_MS;

inline QProcessEnvironment srodowisko_procesu()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A file the editor reads without asking for its code page.
inline QByteArray tresc(const QByteArray &tekst)
{
    return "<meta charset=\"utf-8\"><p>" + tekst + "</p>";
}

// A value of the settings store kept in `konfiguracja` (another program's
// config folder); the test's own store stays as it was.
inline void w_magazynie(const QString &konfiguracja, const std::function<void()> &dzialanie)
{
    const KonfiguracjaMagazynu stara = konfiguracja_magazynu();
    KonfiguracjaMagazynu k = stara;
    k.katalog_konfiguracji = konfiguracja;
    ustaw_konfiguracje_magazynu(k);
    dzialanie();
    ustaw_konfiguracje_magazynu(stara);
}

// Segments of System V shared memory created by the process.
inline int segmenty_procesu(qint64 pid)
{
    QFile f(QStringLiteral("/proc/sysvipc/shm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    f.readLine(); // the header
    while (!f.atEnd()) {
        const QList<QByteArray> pola = f.readLine().simplified().split(' ');
        // key shmid perms size cpid lpid ...
        if (pola.size() > 4 && pola.at(4).toLongLong() == pid)
            ++n;
    }
    return n;
}

// The built program as the running instance, in folders of its own.
struct Instancja {
    QTemporaryDir dom;
    QProcess p;

    QString runtime() const { return dom.filePath(QStringLiteral("runtime")); }
    QString konfiguracja() const { return dom.filePath(QStringLiteral("config")); }
    QString gniazdo() const { return runtime() + QLatin1Char('/') + QLatin1String(NAZWA_KOMUNIKATU); }
    QString blok() const { return runtime() + QLatin1Char('/') + QLatin1String(NAZWA_BLOKU); }

    QProcessEnvironment srodowisko() const
    {
        QProcessEnvironment env = srodowisko_procesu();
        env.insert(QStringLiteral("HOME"), dom.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), konfiguracja());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dom.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("TEMP"), dom.path());
        return env;
    }

    // Starts it (with `parametry` on its command line) and waits until it
    // answers later starts.
    bool uruchom(const QStringList &parametry = {})
    {
        if (!dom.isValid() || !QDir().mkpath(runtime()) || !QDir().mkpath(konfiguracja()))
            return false;
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        bool zapisane = false;
        w_magazynie(konfiguracja(), [&] {
            zapisane = zapisz_do_rejestru_Marlune(klucz_glowny, AUTOMATYCZNE_SPRAWDZANIE, QStringLiteral("0"));
        });
        if (!zapisane)
            return false;
        p.setProcessEnvironment(srodowisko());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program(), parametry);
        if (!p.waitForStarted())
            return false;
        QElapsedTimer zegar;
        zegar.start();
        while (zegar.elapsed() < 60000 && p.state() == QProcess::Running) {
            if (QFileInfo::exists(blok())) {
                QLocalSocket g;
                g.connectToServer(gniazdo());
                if (g.waitForConnected(200))
                    return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    // A later start of the built program against this instance.
    void pozniejszy(QProcess &q, const QStringList &parametry, const QString &katalog = QString()) const
    {
        q.setProcessEnvironment(srodowisko());
        if (!katalog.isEmpty())
            q.setWorkingDirectory(katalog);
        q.start(program(), parametry);
    }

    // Its settings file.
    QString plik_ustawien() const
    {
        QString plik;
        w_magazynie(konfiguracja(), [&] { plik = otworz_ustawienia_rejestru()->fileName(); });
        return plik;
    }

    // The paths of its recent-files list (it writes the list at each open).
    // Read from a copy under a new name each time: QSettings keeps one copy
    // of each file per process and reads the file again only when its size
    // or time has changed, and a read that meets the instance replacing the
    // file can keep the older text under the newer file's size and time.
    // As the instance writes nothing more, this process would then never
    // see the list.
    QStringList ostatnie() const
    {
        QStringList s;
        QTemporaryDir folder;
        const QString kopia = folder.filePath(QStringLiteral("ustawienia.ini"));
        if (!folder.isValid() || !QFile::copy(plik_ustawien(), kopia))
            return s;
        QSettings ustawienia(kopia, QSettings::IniFormat);
        ustawienia.beginGroup(grupa_klucza(klucz_ostatnio_otwieranych).value_or(QString()));
        for (int k = 1; k <= 10; ++k)
            s << ustawienia.value(QString::number(k)).toString();
        s.removeAll(QString());
        return s;
    }

    ~Instancja()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
};

} // namespace
