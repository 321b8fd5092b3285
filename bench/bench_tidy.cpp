// Validation of a generated 5 MB page with about 250,000 warnings: tidy's
// own time, then from tidy's exit to the filled results list with the
// gutter marks, and the memory that second part takes at its peak.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_tidy
#include <QApplication>

#include "Wspolne.h"
#include "publishing/Tidy.h"
#include "publishing/Walidacja.h"
#include "shell/Edytor.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QStandardPaths>
#include <cstdio>

using namespace marlune;

using bench::ms;

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);

    // Two images without "alt" per line, no errors.
    QByteArray strona = "<!DOCTYPE html>\n<html><head><title>t</title></head>\n<body>\n";
    int wiersze = 0;
    while (strona.size() < 5 * 1000 * 1000) {
        strona += "<p><img src=\"a.png\"><img src=\"b.png\"></p>\n";
        ++wiersze;
    }
    strona += "</body></html>\n";
    const QString plik = s.katalog.filePath(QStringLiteral("duza.html"));
    if (!bench::zapisz_plik(plik, strona))
        return 1;

    TForm1 okno;
    TSynEdit *e = okno.aktywny_edytor();
    e->setTextAll(QString::fromUtf8(strona));

    QStringList argumenty = stale_opcje_tidy();
    argumenty << QStringLiteral("-e") << QStringLiteral("-raw") << QStringLiteral("--tab-size") << QStringLiteral("2")
              << QStringLiteral("--char-encoding") << QStringLiteral("utf8") << plik;
    QElapsedTimer t;
    t.start();
    const WynikTidy w = uruchom_tidy(okno, &okno, QStandardPaths::findExecutable(QStringLiteral("tidy")), argumenty,
                                     QStringLiteral("Waliduj za pomocą programu Tidy"), StrumienieTidy::Bledy);
    const double czas_tidy = ms(t);
    if (!w.udany()) {
        std::printf("tidy failed\n");
        return 1;
    }

    const long przed = bench::pamiec("VmRSS");
    bench::nowy_szczyt();
    t.restart();
    // As the command does in UTF-8 mode: tidy's text as it came.
    const WierszeWalidacji ww = wiersze_walidacji(w.bledy, true);
    const double czas_wierszy = ms(t);
    walidacja(okno).pokaz_wyniki(ww, e);
    const double czas_razem = ms(t);
    const long szczyt = bench::pamiec("VmHWM");

    std::printf("page: %.1f MB, %d lines; tidy's messages: %.1f MB, %lld rows, %zu marked lines\n",
                strona.size() / 1e6, wiersze, w.bledy.size() / 1e6, qlonglong(okno.ListBox1->count()),
                ww.linie.size());
    std::printf("tidy alone:                      %8.0f ms\n", czas_tidy);
    std::printf("rows (decode, split, sort):      %8.1f ms\n", czas_wierszy);
    std::printf("exit to filled list with marks:  %8.1f ms\n", czas_razem);
    std::printf("peak memory of that part:        %8.1f MB (%.1f x tidy's output)\n", (szczyt - przed) / 1024.0,
                (szczyt - przed) * 1024.0 / double(w.bledy.size()));
    return 0;
}
