// The whole start of the editor, as a user sees it: from starting the
// process to the end of the first tick of Timer1 (main window shown, every
// dialog created, settings loaded and applied, the first tab ready). Runs
// the program entry in child processes against settings of their own and
// reports the times of a first run (defaults written) and of later runs.
//
//   bench_uruchomienie [runs]      (default 10)
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times of the child, from the start of main().
QElapsedTimer zegar_dziecka;
qint64 aplikacja_ns = 0, petla_ns = 0;

// In the child: the program entry, watched until the first tick is done.
int dziecko(int argc, char **argv)
{
    zegar_dziecka.start();
    std::vector<char *> argumenty{argv[0]};
    for (int i = 2; i < argc; ++i)
        argumenty.push_back(argv[i]);
    argumenty.push_back(nullptr);
    int n = int(argumenty.size()) - 1;
    return marlune::uruchom_program(n, argumenty.data(), [](int &c, char **v) {
        auto app = std::make_unique<QApplication>(c, v);
        aplikacja_ns = zegar_dziecka.nsecsElapsed();
        // The first event the loop delivers: the windows are made and shown.
        QTimer::singleShot(0, app.get(), [] { petla_ns = zegar_dziecka.nsecsElapsed(); });
        auto *straz = new QTimer(app.get());
        straz->setInterval(1);
        QObject::connect(straz, &QTimer::timeout, straz, [straz] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *okno = qobject_cast<TForm1 *>(w);
                // The tick runs at once to its end, so this sees it finished.
                if (okno && okno->isVisible() && okno->powloka && okno->powloka->uruchamianie_zakonczone
                    && !okno->Timer1->isActive()) {
                    straz->stop();
                    std::printf("gotowe %.1f %.1f %.1f\n", double(aplikacja_ns) / 1e6,
                                double(petla_ns) / 1e6, double(zegar_dziecka.nsecsElapsed()) / 1e6);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                    return;
                }
            }
        });
        straz->start();
        return app;
    });
}

struct Pomiar {
    double calosc = -1;     // process start to the end of the tick
    double main = 0;        // process start to main()
    double aplikacja = 0;   // main() to the application object
    double okna = 0;        // application object to the message loop (windows made and shown)
    double tick = 0;        // message loop to the end of the first tick
};

Pomiar jedno_uruchomienie(const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dziecko")});
    QByteArray wyjscie;
    while (!wyjscie.contains("gotowe") && p.waitForReadyRead(30000))
        wyjscie += p.readAllStandardOutput();
    Pomiar m;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(30000);
    const qsizetype i = wyjscie.indexOf("gotowe");
    if (i < 0)
        return m;
    const QList<QByteArray> czesci = wyjscie.mid(i).split('\n').value(0).split(' ');
    const double aplikacja = czesci.value(1).toDouble(), petla = czesci.value(2).toDouble(),
                 koniec = czesci.value(3).toDouble();
    m.calosc = ms;
    m.main = ms - koniec;
    m.aplikacja = aplikacja;
    m.okna = petla - aplikacja;
    m.tick = koniec - petla;
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--dziecko") == 0)
        return dziecko(argc, argv);

    QCoreApplication app(argc, argv);
    const int przebiegi = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    QTemporaryDir dom;
    if (!dom.isValid())
        return 1;
    const QString runtime = dom.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dom.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dom.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dom.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TEMP"), dom.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No update check over the network from the benchmark.
    qputenv("XDG_CONFIG_HOME", env.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
    marlune::zapisz_do_rejestru_Marlune(marlune::klucz_glowny,
                                        QStringLiteral("Automatyczne powiadomienie o nowej wersji programu"),
                                        QStringLiteral("0"));

    const Pomiar pierwsze = jedno_uruchomienie(env);
    std::vector<Pomiar> pomiary;
    for (int i = 0; i < przebiegi; ++i)
        pomiary.push_back(jedno_uruchomienie(env));
    std::sort(pomiary.begin(), pomiary.end(),
              [](const Pomiar &a, const Pomiar &b) { return a.calosc < b.calosc; });
    if (pierwsze.calosc < 0 || pomiary.front().calosc < 0) {
        std::printf("the editor did not reach the end of its first tick\n");
        return 1;
    }
    const Pomiar &m = pomiary[pomiary.size() / 2];
    std::printf("start to the end of the first Timer1 tick (process start, every dialog created)\n");
    std::printf("  first run (defaults written): %8.1f ms\n", pierwsze.calosc);
    std::printf("  later runs, %d: min %8.1f ms, median %8.1f ms, max %8.1f ms\n", przebiegi,
                pomiary.front().calosc, m.calosc, pomiary.back().calosc);
    std::printf("  median run: to main() %.1f, application object %.1f, windows made and shown %.1f,"
                " Timer1's wait and tick %.1f ms\n",
                m.main, m.aplikacja, m.okna, m.tick);
    std::printf("  (Timer1 waits 100 ms after the main window is created)\n");
    return 0;
}
