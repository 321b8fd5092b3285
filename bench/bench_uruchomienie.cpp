// The whole start of the editor, as a user sees it: from starting the
// process to the end of the first tick of Timer1 (main window shown,
// settings loaded and applied, the first tab ready). Runs the program entry
// in child processes against settings of their own and reports the times of
// a first run (defaults written) and of later runs.
//
// Dialogs are made on first use, so the start must not grow with their
// number: the later runs are repeated with every free number of Form2 ..
// Form60 registered with a stand-in dialog (59 in all), once made on first
// use as the real ones are and once made at the start, for comparison.
//
//   bench_uruchomienie [runs]      (default 10)
#include <QApplication>

#include "Wspolne.h"
#include "shell/RejestrOkien.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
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

// A dialog of the usual size: three pages of labelled fields and boxes.
QWidget *zastepczy_dialog(QWidget *okno, int numer)
{
    auto *d = new QDialog(okno);
    d->setObjectName(QStringLiteral("Form%1").arg(numer));
    auto *strony = new QTabWidget(d);
    for (int s = 0; s < 3; ++s) {
        auto *strona = new QWidget;
        auto *uklad = new QFormLayout(strona);
        for (int i = 0; i < 8; ++i) {
            auto *pole = new QLineEdit(strona);
            pole->setAccessibleName(QStringLiteral("Pole %1").arg(i));
            uklad->addRow(QStringLiteral("Pole %1").arg(i), pole);
            uklad->addRow(new QCheckBox(QStringLiteral("Opcja %1").arg(i), strona));
        }
        strony->addTab(strona, QStringLiteral("Strona %1").arg(s));
    }
    auto *uklad = new QVBoxLayout(d);
    uklad->addWidget(strony);
    for (const char *p : {"OK", "Anuluj", "Pomoc"})
        uklad->addWidget(new QPushButton(QString::fromLatin1(p), d));
    return d;
}

// In the child: the program entry, watched until the first tick is done.
// `tryb` 1 registers stand-ins made on first use, 2 stand-ins made at the start.
int dziecko(int argc, char **argv)
{
    zegar_dziecka.start();
    const int tryb = argc > 2 ? atoi(argv[2]) : 0;
    if (tryb > 0) {
        RejestrOkien::ustaw_poczatek([tryb](RejestrOkien &r) {
            auto *okno = qobject_cast<QWidget *>(r.parent());
            for (int n = 2; n <= RejestrOkien::NAJWYZSZY_NUMER; ++n)
                r.zglos_okno(
                    n, [okno, n] { return zastepczy_dialog(okno, n); },
                    tryb == 2 ? marlune::TworzenieOkna::PrzyStarcie : marlune::TworzenieOkna::PrzyPierwszymUzyciu);
        });
    }
    std::vector<char *> argumenty{argv[0]};
    for (int i = 3; i < argc; ++i)
        argumenty.push_back(argv[i]);
    argumenty.push_back(nullptr);
    int n = int(argumenty.size()) - 1;
    return marlune::uruchom_program(n, argumenty.data(), [](int &c, char **v) {
        auto app = std::make_unique<QApplication>(c, v);
        aplikacja_ns = zegar_dziecka.nsecsElapsed();
        // The first event the loop delivers: the windows are made and shown.
        QTimer::singleShot(0, app.get(), [] { petla_ns = zegar_dziecka.nsecsElapsed(); });
        bench::po_pierwszym_tiku(app.get(), [](TForm1 &okno) {
            const RejestrOkien &r = rejestr_okien(okno);
            std::printf("gotowe %.1f %.1f %.1f %d %d\n", double(aplikacja_ns) / 1e6, double(petla_ns) / 1e6,
                        double(zegar_dziecka.nsecsElapsed()) / 1e6, r.liczba_zgloszonych(),
                        r.liczba_utworzonych());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return app;
    });
}

struct Pomiar {
    double calosc = -1;     // process start to the end of the tick
    double main = 0;        // process start to main()
    double aplikacja = 0;   // main() to the application object
    double okna = 0;        // application object to the message loop (windows made and shown)
    double tick = 0;        // message loop to the end of the first tick
    int zgloszone = 0;      // dialogs registered
    int utworzone = 0;      // dialogs made by the end of the tick
};

Pomiar jedno_uruchomienie(const QProcessEnvironment &env, int tryb = 0)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dziecko"), QString::number(tryb)});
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
    m.zgloszone = czesci.value(4).toInt();
    m.utworzone = czesci.value(5).toInt();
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
    const QProcessEnvironment env = bench::srodowisko_bez_sprawdzania_wersji(dom);

    const Pomiar pierwsze = jedno_uruchomienie(env);
    auto seria = [&](int tryb) {
        std::vector<Pomiar> pomiary;
        for (int i = 0; i < przebiegi; ++i)
            pomiary.push_back(jedno_uruchomienie(env, tryb));
        std::sort(pomiary.begin(), pomiary.end(),
                  [](const Pomiar &a, const Pomiar &b) { return a.calosc < b.calosc; });
        return pomiary;
    };
    const std::vector<Pomiar> pomiary = seria(0);
    const std::vector<Pomiar> wszystkie = seria(1);
    const std::vector<Pomiar> od_razu = seria(2);
    if (pierwsze.calosc < 0 || pomiary.front().calosc < 0 || wszystkie.front().calosc < 0
        || od_razu.front().calosc < 0) {
        std::printf("the editor did not reach the end of its first tick\n");
        return 1;
    }
    const Pomiar &m = pomiary[pomiary.size() / 2];
    std::printf("start to the end of the first Timer1 tick (process start)\n");
    std::printf("  first run (defaults written): %8.1f ms\n", pierwsze.calosc);
    auto wiersz = [&](const char *opis, const std::vector<Pomiar> &p) {
        const Pomiar &s = p[p.size() / 2];
        std::printf("  %-44s %d runs: min %7.1f ms, median %7.1f ms, max %7.1f ms"
                    " (%d dialogs registered, %d made by the tick)\n",
                    opis, przebiegi, p.front().calosc, s.calosc, p.back().calosc, s.zgloszone, s.utworzone);
    };
    wiersz("later runs, the editor's own dialogs:", pomiary);
    wiersz("later runs, all numbers registered:", wszystkie);
    wiersz("the same, every dialog made at the start:", od_razu);
    std::printf("  median run: to main() %.1f, application object %.1f, windows made and shown %.1f,"
                " Timer1's wait and tick %.1f ms\n",
                m.main, m.aplikacja, m.okna, m.tick);
    std::printf("  (Timer1 waits 100 ms after the main window is created)\n");
    return 0;
}
