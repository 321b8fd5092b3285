// Cost of rebuilding the ids and classes of the chosen document, which runs
// at every tab switch and save: a 10 MB page with 100,000 ids and 100,000
// classes, once in 100,000 lines and once on a single line. Measured for
// the scan alone and for the whole rebuild in a real window (the editor's
// text, the sorted lists filled).
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_identyfikatory [names]
#include "css/Identyfikatory.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <komunikat.h>
#include <vector>

namespace {

QByteArray strona(int nazwy, bool jeden_wiersz)
{
    QByteArray t = "<!DOCTYPE html>\r\n<html>\r\n<body>\r\n";
    t.reserve(nazwy * 104 + 64);
    for (int i = 0; i < nazwy; ++i) {
        t += "<div id=\"pole" + QByteArray::number(i) + "\" class=\"klasa" + QByteArray::number(i)
             + " wspolna\">Lorem ipsum dolor sit amet, consectetur adipiscing.</div>";
        if (!jeden_wiersz)
            t += "\r\n";
    }
    t += "</body>\r\n</html>\r\n";
    return t;
}

double czas_procesora_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Median wall time of five runs; `procesor` gets the median CPU time of the
// thread, which a busy shared machine does not inflate.
template <typename F> double mediana_ms(F &&f, double *procesor = nullptr)
{
    std::vector<double> czasy, cpu;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer z;
        const double c0 = czas_procesora_ms();
        z.start();
        f();
        czasy.push_back(double(z.nsecsElapsed()) / 1e6);
        cpu.push_back(czas_procesora_ms() - c0);
    }
    std::sort(czasy.begin(), czasy.end());
    std::sort(cpu.begin(), cpu.end());
    if (procesor)
        *procesor = cpu[cpu.size() / 2];
    return czasy[czasy.size() / 2];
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
    platform::RejestratorKomunikatow komunikaty;

    const int nazwy = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    for (bool jeden_wiersz : {false, true}) {
        const QByteArray t = strona(nazwy, jeden_wiersz);
        double skan_cpu = 0, calosc_cpu = 0;
        const double skan = mediana_ms([&] { css::zbierz_nazwy(t); }, &skan_cpu);

        TForm1 okno;
        okno.sciezki_kart.at(0) = katalog.filePath(QStringLiteral("strona.html"));
        okno.aktywny_edytor()->ustaw_bajty_utf8(t);
        okno.ComboBox3->clear();
        okno.ComboBox3->addItems({QString(), okno.sciezki_kart.at(0)});
        okno.ComboBox3->setCurrentIndex(1);
        const double calosc = mediana_ms([&] { css::BitBtn2Click(okno, &okno); }, &calosc_cpu);
        out << (jeden_wiersz ? "one line" : "lines") << ": " << t.size() / (1024.0 * 1024.0)
            << " MB, ids " << okno.ListBox3->count() << ", classes " << okno.ListBox4->count()
            << ", scan " << skan << " ms (CPU " << skan_cpu << " ms), rebuild " << calosc
            << " ms (CPU " << calosc_cpu << " ms), messages "
            << komunikaty.teksty().size() << "\n";
        out.flush();
    }
    return 0;
}
