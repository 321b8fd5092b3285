// Cost of rebuilding the ids and classes of the chosen document, which runs
// at every tab switch and save: a 10 MB page with 100,000 ids and 100,000
// classes, once in 100,000 lines and once on a single line. Measured for
// the scan alone and for the whole rebuild in a real window (the editor's
// text, the sorted lists filled).
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_identyfikatory [names]
#include <QApplication>

#include "Wspolne.h"

#include "css/Identyfikatory.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QComboBox>
#include <QListWidget>
#include <QTextStream>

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

} // namespace

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);

    const int nazwy = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    for (bool jeden_wiersz : {false, true}) {
        const QByteArray t = strona(nazwy, jeden_wiersz);
        const bench::Czas skan = bench::mediana_czasu([&] { css::zbierz_nazwy(t); });

        TForm1 okno;
        okno.sciezki_kart.at(0) = s.katalog.filePath(QStringLiteral("strona.html"));
        okno.aktywny_edytor()->ustaw_bajty_utf8(t);
        okno.ComboBox3->clear();
        okno.ComboBox3->addItems({QString(), okno.sciezki_kart.at(0)});
        okno.ComboBox3->setCurrentIndex(1);
        const bench::Czas calosc = bench::mediana_czasu([&] { css::BitBtn2Click(okno, &okno); });
        out << (jeden_wiersz ? "one line" : "lines") << ": " << t.size() / (1024.0 * 1024.0)
            << " MB, ids " << okno.ListBox3->count() << ", classes " << okno.ListBox4->count()
            << ", scan " << skan.ms << " ms (CPU " << skan.procesor << " ms), rebuild " << calosc.ms
            << " ms (CPU " << calosc.procesor << " ms), messages "
            << s.komunikaty.teksty().size() << "\n";
        out.flush();
    }
    return 0;
}
