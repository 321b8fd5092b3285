// The CSS style wizard: making the dialog (every page and list), showing it
// (FormShow empties some eighty fields) and one generator run with every
// property set.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_kreator_stylow
#include <QApplication>

#include "Wspolne.h"

#include "css_wizard/Generator.h"
#include "css_wizard/Unit57.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);
    QTextStream out(stdout);
    TForm1 okno;
    rejestr_okien(okno).formularz(29);   // the selector list it copies

    QElapsedTimer t;
    t.start();
    double c0 = bench::czas_procesora_ms();
    auto *f = static_cast<TForm57 *>(rejestr_okien(okno).formularz(57));
    const double utworzenie = bench::ms(t);
    const double utworzenie_cpu = bench::czas_procesora_ms() - c0;
    // Again, with Qt's first-use costs (style, fonts) already paid.
    std::vector<double> kolejne, kolejne_cpu;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        c0 = bench::czas_procesora_ms();
        auto *nowy = new TForm57(okno);
        kolejne.push_back(bench::ms(t));
        kolejne_cpu.push_back(bench::czas_procesora_ms() - c0);
        delete nowy;
    }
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
    out << "wizard made: " << utworzenie << " ms (CPU " << utworzenie_cpu << " ms) the first time, "
        << bench::mediana(kolejne) << " ms (CPU " << bench::mediana(kolejne_cpu)
        << " ms) the median of five more\n";
    out << "FormShow: " << pokazanie / 1e6 << " ms\n";
    out << "generator, all fields set: " << generowanie / 1e3 / 200 << " us a run (" << dlugosc / 200
        << " characters)\n";
    return 0;
}
