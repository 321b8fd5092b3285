// The CSS style wizard: making the dialog (every page and list), showing it
// (FormShow empties some eighty fields) and one generator run with every
// property set.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_kreator_stylow
#include "css_wizard/Generator.h"
#include "css_wizard/Unit57.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// CPU time of this thread: a busy shared machine does not inflate it.
qint64 procesor_ns()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir katalog;
    qputenv("HOME", katalog.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", katalog.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    marlune::KonfiguracjaMagazynu k;
    k.katalog_konfiguracji = katalog.filePath(QStringLiteral("config"));
    k.katalog_programu = katalog.filePath(QStringLiteral("program"));
    QDir().mkpath(k.katalog_konfiguracji);
    QDir().mkpath(k.katalog_programu);
    marlune::ustaw_konfiguracje_magazynu(k);
    QTextStream out(stdout);
    TForm1 okno;
    rejestr_okien(okno).formularz(29);   // the selector list it copies

    QElapsedTimer t;
    t.start();
    qint64 c0 = procesor_ns();
    auto *f = static_cast<TForm57 *>(rejestr_okien(okno).formularz(57));
    const qint64 utworzenie = t.nsecsElapsed();
    const qint64 utworzenie_cpu = procesor_ns() - c0;
    // Again, with Qt's first-use costs (style, fonts) already paid.
    std::vector<qint64> kolejne, kolejne_cpu;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        c0 = procesor_ns();
        auto *nowy = new TForm57(okno);
        kolejne.push_back(t.nsecsElapsed());
        kolejne_cpu.push_back(procesor_ns() - c0);
        delete nowy;
    }
    std::sort(kolejne.begin(), kolejne.end());
    std::sort(kolejne_cpu.begin(), kolejne_cpu.end());
    t.restart();
    f->FormShow();
    const qint64 pokazanie = t.nsecsElapsed();

    kreator::PolaKreatora p;
    for (int i = 2; i <= 68; ++i)
        p.ustaw(QStringLiteral("ComboBox%1").arg(i), QStringLiteral("%1").arg(i));
    p.ustaw(QStringLiteral("ComboBox56"), QStringLiteral("'Times New Roman',serif"));
    p.ustaw(QStringLiteral("FileNameEdit6"), QStringLiteral("obrazy/tlo.png"));
    t.restart();
    int dlugosc = 0;
    for (int i = 0; i < 100; ++i)
        for (kreator::Forma forma : {kreator::Forma::ZSelektorem, kreator::Forma::StylZAtrybutem}) {
            p.forma = forma;
            dlugosc += int(kreator::generuj(p).tekst.size());
        }
    const qint64 generowanie = t.nsecsElapsed();
    out << "wizard made: " << utworzenie / 1e6 << " ms (CPU " << utworzenie_cpu / 1e6
        << " ms) the first time, " << kolejne[2] / 1e6 << " ms (CPU " << kolejne_cpu[2] / 1e6
        << " ms) the median of five more\n";
    out << "FormShow: " << pokazanie / 1e6 << " ms\n";
    out << "generator, all fields set: " << generowanie / 1e3 / 200 << " us a run (" << dlugosc / 200
        << " characters)\n";
    return 0;
}
