#pragma once
// What several benchmarks share: their set-up (private folders, the
// settings store, recorded message boxes), timers, the kernel's memory
// figures, a large test page, and the private folders a child editor
// process runs in.

#include <QApplication>

#include "Pomiar.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <komunikat.h>
#include <vector>

namespace bench {

// HOME and the XDG settings and data folders inside `dom`: set before the
// application object reads them, so no run touches the user's own.
inline void prywatne_katalogi(const QTemporaryDir &dom)
{
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toUtf8());
}

// The settings store in `dom` (the per-user file in "config", the portable
// INI files in "program"); `wersja` chooses the form, empty: the program's.
inline void magazyn_ustawien(const QTemporaryDir &dom, const QString &wersja = {})
{
    marlune::KonfiguracjaMagazynu k;
    k.wersja = wersja;
    k.katalog_konfiguracji = dom.filePath(QStringLiteral("config"));
    k.katalog_programu = dom.filePath(QStringLiteral("program"));
    QDir().mkpath(k.katalog_konfiguracji);
    QDir().mkpath(k.katalog_programu);
    marlune::ustaw_konfiguracje_magazynu(k);
}

struct PrywatnyDom {
    QTemporaryDir katalog;
    PrywatnyDom() { prywatne_katalogi(katalog); }
};

// A benchmark of the editor in this process: private folders, the
// application object, the settings store in those folders, and message
// boxes recorded, so none waits for a user.
struct Stanowisko : PrywatnyDom {
    QApplication aplikacja;
    platform::RejestratorKomunikatow komunikaty;
    Stanowisko(int &argc, char **argv, const QString &wersja = {}) : aplikacja(argc, argv)
    {
        magazyn_ustawien(katalog, wersja);
    }
};

// Medians of wall and CPU time over `razy` runs of `f`.
template <typename F> Czas mediana_czasu(F &&f, int razy = 5)
{
    std::vector<double> sciana, cpu;
    for (int i = 0; i < razy; ++i) {
        const double c0 = czas_procesora_ms();
        QElapsedTimer z;
        z.start();
        f();
        sciana.push_back(ms(z));
        cpu.push_back(czas_procesora_ms() - c0);
    }
    return {mediana(std::move(sciana)), mediana(std::move(cpu))};
}

template <typename F> double mediana_ms(F &&f, int razy = 5)
{
    return mediana_czasu(f, razy).ms;
}

// The shortest wall time of `razy` runs of `f`.
template <typename F> double najlepszy_ms(F &&f, int razy = 5)
{
    double min = 1e18;
    for (int i = 0; i < razy; ++i) {
        QElapsedTimer z;
        z.start();
        f();
        min = std::min(min, ms(z));
    }
    return min;
}

// Lets queued work run (repaints, deferred changes) a few rounds.
inline void obsluz_zdarzenia(int razy = 3)
{
    for (int i = 0; i < razy; ++i)
        QCoreApplication::processEvents();
}

inline bool zapisz_plik(const QString &plik, const QByteArray &tresc)
{
    QFile f(plik);
    if (f.open(QIODevice::WriteOnly) && f.write(tresc) == tresc.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(plik));
    return false;
}

// kB of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline long pamiec(const char *pole)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(pole))
            return l.mid(qstrlen(pole) + 1).trimmed().split(' ').front().toLong();
    return -1;
}

// Starts a new peak: the kernel's high-water mark is set to the current RSS.
inline void nowy_szczyt()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// An HTML page of about `bajty` bytes with Polish text, links, scripts and
// styles, in UTF-8 or in Windows-1250.
inline QByteArray dokument(qint64 bajty, bool win1250)
{
    QByteArray b = win1250 ? QByteArray("<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1250\">"
                                        "<title>Test</title></head>\r\n<body>\r\n")
                           : QByteArray("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
                                        "<title>Test</title></head>\r\n<body>\r\n");
    const QByteArray akapit =
        win1250 ? QByteArray("<p class=\"tekst\">Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1 &amp; "
                             "<a href=\"strona.html#kotwica\">odno\x9cnik</a> <b>pogrubienie</b></p>\r\n")
                : QStringLiteral("<p class=\"tekst\">Zażółć gęślą jaźń &amp; <a href=\"strona.html#kotwica\">"
                                 "odnośnik</a> <b>pogrubienie</b></p>\r\n")
                      .toUtf8();
    b.reserve(bajty + akapit.size() + 64);
    int n = 0;
    while (b.size() < bajty) {
        b += akapit;
        if (++n % 50 == 0)
            b += "<script>var x = 1 + 2; // komentarz</script>\r\n<style>p { color: #123456; }</style>\r\n";
    }
    return b + "</body></html>\r\n";
}

// The environment of a child editor: home, settings, data and runtime
// folders inside `dom`, offscreen unless a platform is set, and every proxy
// pointed at a closed loopback port so nothing leaves the machine.
inline QProcessEnvironment srodowisko_dziecka(const QTemporaryDir &dom)
{
    const QString runtime = dom.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dom.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dom.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dom.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TEMP"), dom.path());
    for (const char *zmienna : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        env.insert(QString::fromLatin1(zmienna), QStringLiteral("http://127.0.0.1:9"));
    env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1,::1,localhost"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// The same, with the update check of the child's settings turned off: no
// benchmark asks the network.
inline QProcessEnvironment srodowisko_bez_sprawdzania_wersji(const QTemporaryDir &dom)
{
    const QProcessEnvironment env = srodowisko_dziecka(dom);
    qputenv("XDG_CONFIG_HOME", env.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
    marlune::zapisz_do_rejestru_Marlune(marlune::klucz_glowny,
                                        QStringLiteral("Automatyczne powiadomienie o nowej wersji programu"),
                                        QStringLiteral("0"));
    return env;
}

// In a child running the program entry: calls `gotowe` once with the main
// window when its first tick of Timer1 has ended (the tick runs at once to
// its end, so a watcher polling every millisecond sees it finished).
inline void po_pierwszym_tiku(QCoreApplication *aplikacja, std::function<void(TForm1 &)> gotowe)
{
    auto *straz = new QTimer(aplikacja);
    straz->setInterval(1);
    QObject::connect(straz, &QTimer::timeout, straz, [straz, gotowe = std::move(gotowe)] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *okno = qobject_cast<TForm1 *>(w);
            if (okno && okno->isVisible() && okno->powloka && okno->powloka->uruchamianie_zakonczone
                && !okno->Timer1->isActive()) {
                straz->stop();
                gotowe(*okno);
                return;
            }
        }
    });
    straz->start();
}

} // namespace bench
