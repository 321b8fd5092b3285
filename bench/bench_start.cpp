// Start-up of the editor: from process start to the main window shown with
// its menus and toolbars built, the share of loading and applying the
// settings, and the memory of the idle window.
//
// The benchmark starts itself as a child process for every run, with its
// own settings folder: a first start (empty store) and normal starts (the
// store as a first start leaves it). Run: bench_start [runs]
#include "Wspolne.h"
#include "shell/Aplikacja.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 teraz_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// The child: one start of the editor's main window.
int dziecko(int argc, char **argv)
{
    const qint64 poczatek_main = teraz_ns();
    marlune::Aplikacja aplikacja(argc, argv);
    const qint64 po_aplikacji = teraz_ns();
    TForm1 okno;
    const qint64 po_oknie = teraz_ns();
    okno.show();
    while (!okno.windowHandle() || !okno.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    const qint64 pokazane = teraz_ns();

    // Loading and applying the settings once more on the same window: the
    // work a normal start does in the create handler and the loader.
    std::vector<qint64> powtorzenia;
    for (int i = 0; i < 15; ++i) {
        const qint64 a = teraz_ns();
        FormCreate(okno, &okno);
        powtorzenia.push_back(teraz_ns() - a);
    }
    std::sort(powtorzenia.begin(), powtorzenia.end());

    QElapsedTimer bezczynnosc;
    bezczynnosc.start();
    while (bezczynnosc.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    std::printf("%lld %lld %lld %lld %lld %ld\n", poczatek_main, po_aplikacji, po_oknie, pokazane,
                powtorzenia[powtorzenia.size() / 2], bench::pamiec("VmRSS:"));
    return 0;
}

struct Pomiar {
    double do_pokazania = 0;  // process start to window shown
    double okno = 0;          // TForm1 constructor (create handler included)
    double ustawienia = 0;    // create handler and loader on a filled store
    long rss = 0;
};

bool uruchom(const QString &program, const QTemporaryDir &katalog, Pomiar &p)
{
    QProcess proces;
    proces.setProcessEnvironment(bench::srodowisko_dziecka(katalog));
    const qint64 start = teraz_ns();
    proces.start(program, {QStringLiteral("--dziecko")});
    if (!proces.waitForFinished(60000) || proces.exitCode() != 0)
        return false;
    const QList<QByteArray> l = proces.readAllStandardOutput().trimmed().split(' ');
    if (l.size() != 6)
        return false;
    p.do_pokazania = ms(l[3].toLongLong() - start);
    p.okno = ms(l[2].toLongLong() - l[1].toLongLong());
    p.ustawienia = ms(l[4].toLongLong());
    p.rss = l[5].toLong();
    return true;
}

using bench::mediana;

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--dziecko") == 0)
        return dziecko(argc, argv);

    QCoreApplication app(argc, argv);
    const int przebiegi = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString program = QCoreApplication::applicationFilePath();

    std::vector<double> pierwsze_pokazanie, pierwsze_okno, pokazanie, okno, ustawienia;
    std::vector<double> rss;
    for (int i = 0; i < przebiegi; ++i) {
        QTemporaryDir katalog;
        Pomiar pierwszy, zwykly;
        if (!uruchom(program, katalog, pierwszy) || !uruchom(program, katalog, zwykly)) {
            std::fprintf(stderr, "child run failed\n");
            return 1;
        }
        pierwsze_pokazanie.push_back(pierwszy.do_pokazania);
        pierwsze_okno.push_back(pierwszy.okno);
        pokazanie.push_back(zwykly.do_pokazania);
        okno.push_back(zwykly.okno);
        ustawienia.push_back(zwykly.ustawienia);
        rss.push_back(double(zwykly.rss));
    }
    std::printf("runs: %d (medians)\n", przebiegi);
    std::printf("first start, empty store:  process start -> window shown %8.1f ms, main window %7.1f ms\n",
                mediana(pierwsze_pokazanie), mediana(pierwsze_okno));
    std::printf("normal start:              process start -> window shown %8.1f ms, main window %7.1f ms\n",
                mediana(pokazanie), mediana(okno));
    std::printf("loading and applying settings (create handler + loader): %.1f ms\n",
                mediana(ustawienia));
    std::printf("idle VmRSS after a normal start: %.0f kB\n", mediana(rss));
    return 0;
}
