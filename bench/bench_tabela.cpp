// Cost of the largest table the wizards make (1000 x 1000 cells): building
// the text, preparing the cell editor's grid, inserting the text into the
// editor as one step, and a CSV file of that size written and read back.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_tabela [rows] [columns]
#include <QApplication>

#include "shell/Edytor.h"
#include "wizards_page/GeneratorTabeli.h"
#include "wizards_page/Unit54.h"

#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int R = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int C = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    QTextStream out(stdout);
    QElapsedTimer t;

    t.start();
    SiatkaKomorek siatka;
    siatka.wyczysc(R, C, QStringLiteral("&nbsp;"));
    out << "grid " << R << " x " << C << " prepared: " << t.elapsed() << " ms\n";

    ParametryTabeli p;
    p.wiersze = R;
    p.kolumny = C;
    p.naglowek = p.stopka = p.numerowanie = true;
    t.restart();
    const TekstTabeli tekst =
        generuj_tabele(p, [&](int c, int r) { return siatka.komorka(c - 1, r - 1); });
    out << "text built: " << t.elapsed() << " ms, " << tekst.tekst.size() / (1024 * 1024)
        << " Mi characters\n";

    TSynEdit e;
    t.restart();
    e.setSelText(tekst.tekst);
    out << "inserted into the editor: " << t.elapsed() << " ms, " << e.LineCount() << " lines\n";

    QList<QStringList> wiersze;
    for (int r = 0; r < R; ++r) {
        QStringList w;
        for (int c = 0; c < C; ++c)
            w << QStringLiteral("k\"%1;%2").arg(r).arg(c);
        wiersze << w;
    }
    t.restart();
    const QByteArray dane = csv::zapisz(wiersze, QLatin1Char(';'));
    out << "CSV written: " << t.elapsed() << " ms, " << dane.size() / (1024 * 1024) << " MiB\n";
    t.restart();
    const csv::Wczytanie w = csv::wczytaj(dane, QLatin1Char(';'));
    out << "CSV read: " << t.elapsed() << " ms, " << w.wiersze.size() << " rows, width "
        << w.szerokosc << (w.wiersze == wiersze ? ", same cells\n" : ", DIFFERENT cells\n");
    return 0;
}
