// Cost of the code tree's refresh, which runs at every open and tab switch
// while its tab shows: a 5 MB page of 100,000 tags (the bound), a 3.5 MB
// style sheet, and a 20 MB page beyond the bound (the failure node). Each
// is measured for the build alone and for the whole refresh in a real
// window (builder, model, view), with the refresh's peak memory above what
// the window held before.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_drzewo_kodu
#include <QApplication>

#include "Wspolne.h"

#include "side_panel/BudowaDrzewa.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTreeView>

namespace {

constexpr qsizetype MB = 1024 * 1024;

// <html>, <body>, `pary` paragraphs of about the same length, </body>,
// </html>: 4 + 2 * pary entries in `bajty` bytes.
QByteArray strona(int pary, qsizetype bajty)
{
    QByteArray t = "<html>\r\n<body>\r\n";
    const qsizetype na_akapit = (bajty - 40) / pary;
    const QByteArray zdanie = "Zażółć gęślą jaźń, lorem ipsum dolor sit amet. ";
    t.reserve(bajty + 64);
    for (int i = 0; i < pary; ++i) {
        const qsizetype start = t.size();
        t += "<p class=\"k" + QByteArray::number(i) + "\">";
        while (t.size() - start < na_akapit - 6 - zdanie.size())
            t += zdanie;
        t += QByteArray(na_akapit - 6 - (t.size() - start), 'x');
        t += "</p>\r\n";
    }
    return t + "</body>\r\n</html>\r\n";
}

QByteArray arkusz(qsizetype bajty)
{
    // About 40 bytes a record (the rules inside "@media" and those behind a
    // comment count): under the bound of 100,000 at 3.5 MB.
    QByteArray t;
    t.reserve(bajty + 128);
    for (int i = 0; t.size() < bajty; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 4) {
        case 0: t += ".klasa" + n + " {\r\n  color: #123456;\r\n  margin: 0 auto;\r\n}\r\n"; break;
        case 1: t += "#id" + n + ",\r\ndiv > p.a" + n + "\r\n{\r\n  padding: 1px;\r\n  border: 1px solid #ccc;\r\n}\r\n"; break;
        case 2: t += "@media (min-width: " + n + "px) {\r\n  p { color: red; }\r\n}\r\n"; break;
        default: t += "/* " + n + " */ ul li a:hover { text-decoration: none; }\r\n";
        }
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);
    QTextStream out(stdout);

    struct Przypadek {
        const char *nazwa;
        const char *podpis;
        const char *rodzaj;
        QByteArray tekst;
    };
    const Przypadek przypadki[] = {
        {"page, 100,000 tags", "strona.html", "HTML", strona(49998, 5 * MB)},
        {"style sheet", "arkusz.css", "CSS", arkusz(7 * MB / 2)},
        {"page beyond the bound", "duza.html", "HTML", strona(200000, 20 * MB)},
    };
    for (const Przypadek &p : przypadki) {
        const double budowa = bench::mediana_ms([&] {
            if (QByteArrayView(p.rodzaj) == "CSS")
                drzewo_kodu::drzewo_css(p.tekst);
            else
                drzewo_kodu::drzewo_html(p.tekst);
        });

        TForm1 okno;
        // Sized once shown: the showing fits the window to the (offscreen, 800x800) screen.
        okno.show();
        okno.resize(900, 700);
        okno.PageControl3->setCurrentWidget(okno.TabSheet14);
        okno.PageControl1->setTabText(0, QString::fromLatin1(p.podpis));
        okno.rodzaj_dokumentu = QString::fromLatin1(p.rodzaj);
        okno.aktywny_edytor()->ustaw_bajty_utf8(p.tekst);
        QCoreApplication::processEvents();
        const long przed = bench::pamiec("VmRSS:");
        bench::nowy_szczyt();
        QElapsedTimer z;
        z.start();
        okno.BitBtn3->click();
        okno.TreeView1->expandAll();
        okno.TreeView1->collapseAll();
        QCoreApplication::processEvents();
        const double pierwsze = bench::ms(z);
        const long szczyt = bench::pamiec("VmHWM:") - przed;
        const double odswiezenie = bench::mediana_ms([&] {
            okno.BitBtn3->click();
            QCoreApplication::processEvents();
        });
        out << p.nazwa << ": " << double(p.tekst.size()) / MB << " MB, "
            << okno.TreeView1->model()->rowCount() << " top-level node(s) \""
            << okno.TreeView1->model()->index(0, 0).data().toString().left(40) << "\"\n"
            << "  build " << budowa << " ms, refresh " << odswiezenie << " ms (first, with expanding all: "
            << pierwsze << " ms), peak above the window " << szczyt / 1024.0 << " MB = "
            << double(szczyt) * 1024 / double(p.tekst.size()) << " x the document\n";
        out.flush();
    }
    return 0;
}
