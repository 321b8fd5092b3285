// Cost of showing a large folder in the "Pliki" tab: a folder of 20,000
// files (and a few links, folders and dot files) read by the file list of a
// real window, for a filter that takes everything and for the (X)HTML
// filter, which takes a tenth, plus the refresh ("Odśwież listę") that a
// save runs with that folder chosen.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_panel_plikow [files]
#include <QApplication>

#include "Wspolne.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "side_panel/PanelPlikow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTextStream>
#include <QTreeView>
#include <vector>

namespace {

const char *const rozszerzenia[] = {".html", ".css", ".js", ".png", ".jpg", ".php", ".txt", ".xml", ".mp3", ".gz"};

} // namespace

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);

    const int liczba = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const QString folder = s.katalog.filePath(QStringLiteral("duzy"));
    QDir().mkpath(folder);
    for (int i = 0; i < liczba; ++i) {
        QFile f(folder + QStringLiteral("/Plik_%1%2").arg(i, 6, 10, QLatin1Char('0')).arg(
                             QString::fromLatin1(rozszerzenia[i % 10])));
        f.open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < 50; ++i) {
        QDir().mkpath(folder + QStringLiteral("/folder%1").arg(i));
        QFile::link(folder + QStringLiteral("/Plik_%1.html").arg(i * 10, 6, 10, QLatin1Char('0')),
                    folder + QStringLiteral("/dowiazanie%1.html").arg(i));
        QFile(folder + QStringLiteral("/.ukryty%1").arg(i)).open(QIODevice::WriteOnly);
    }

    TForm1 okno;
    // Sized once shown: the showing fits the window to the (offscreen, 800x800) screen.
    okno.show();
    okno.resize(1200, 900);
    PanelPlikow &p = panel_plikow(okno);
    okno.ComboBox1->setCurrentText(QStringLiteral("Dyski"));
    p.ComboBox1Change(okno.ComboBox1);
    QElapsedTimer z;
    z.start();
    p.SelectNode(okno.ShellTreeView1, folder, QStringLiteral("/"));
    const double wybor = bench::ms(z);

    QTextStream out(stdout);
    auto filtr = [&](int indeks) {
        okno.ComboBox2->setCurrentIndex(indeks);
        // A change of filter always reads the folder again.
        okno.ComboBox2->setCurrentIndex(indeks == 11 ? 0 : 11);
        p.ComboBox2Change(&okno);
        okno.ComboBox2->setCurrentIndex(indeks);
        QElapsedTimer t;
        t.start();
        p.ComboBox2Change(&okno);
        return bench::ms(t);
    };
    std::vector<double> wszystkie, dokumenty;
    for (int i = 0; i < 5; ++i) {
        wszystkie.push_back(filtr(11));
        dokumenty.push_back(filtr(1));
    }
    okno.ComboBox2->setCurrentIndex(11);
    p.ComboBox2Change(&okno);
    const int wypisane = okno.FileListBox1->count();
    const double odswiezenie = bench::mediana_ms([&] { p.MenuItem677Click(&okno); });
    out << "files " << liczba << ", listed (all) " << wypisane << ", select folder " << wybor
        << " ms, list all " << bench::mediana(wszystkie) << " ms, list (X)HTML "
        << bench::mediana(dokumenty) << " ms, refresh "
        << odswiezenie << " ms, messages " << s.komunikaty.teksty().size()
        << "\n";
    return 0;
}
