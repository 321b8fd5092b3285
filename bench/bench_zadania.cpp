// To-do tasks: the scan of a 20 MB document (400,000 lines, 100 tasks
// spread through it) and of 100 tasks in one 1 MB line, a priority change
// with its rescan, the list window opened on the large document, and the
// list window opened on a page that is one line of 20 MB holding 100 tasks
// whose descriptions run to the line's end. Each figure is the best of
// several runs; the memory the scan or the window adds on top of the
// document is its peak resident growth.
//
//   bench_zadania [runs] [MB of the one-line page]      (default 5, 20)
#include <QApplication>

#include "Wspolne.h"
#include "sessions/Unit33.h"
#include "sessions/Zadania.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QListWidget>
#include <cstdio>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// 400,000 lines of about 50 bytes, a task every 4,000 lines.
QByteArray duzy_dokument()
{
    QByteArray b;
    b.reserve(21 << 20);
    const QByteArray wiersz = QStringLiteral("<p class=\"t\">Zażółć gęślą jaźń [1] &amp; tekst</p>\r\n").toUtf8();
    for (int i = 0; i < 400000; ++i) {
        if (i % 4000 == 2000)
            b += "\t<!-- TODO[" + QByteArray::number(i / 4000 % 3 + 1) + "]: zadanie " + QByteArray::number(i) + " -->\r\n";
        else
            b += wiersz;
    }
    return b;
}

QByteArray dlugi_wiersz()
{
    QByteArray b;
    const QByteArray wypelnienie = QByteArray(10000, 'a');
    for (int i = 0; i < 100; ++i)
        b += wypelnienie + "/* TODO[" + QByteArray::number(i % 3 + 1) + "]: z" + QByteArray::number(i) + " */";
    return b;
}

// One line of `megabajty` MB with 100 tasks outside any comment: each
// description runs to the end of the line.
QByteArray jeden_wiersz_bez_zamkniec(int megabajty)
{
    const qsizetype odstep = (qsizetype(megabajty) << 20) / 100;
    QByteArray b;
    b.reserve(odstep * 100 + 4096);
    for (int i = 0; i < 100; ++i) {
        b += "var z" + QByteArray::number(i) + "; TODO[" + QByteArray::number(i % 3 + 1) + "]: zadanie "
             + QByteArray::number(i) + " ";
        b += QByteArray(odstep - 40, 'a');
    }
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::Stanowisko s(argc, argv);
    const int razy = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int megabajty = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    // The list window is shown and left open; the benchmark drives it.
    platform::ustaw_obsluge_dialogow([](QDialog *d) {
        d->show();
        return int(QDialog::Accepted);
    });

    TForm1 okno;
    TSynEdit *e = okno.aktywny_edytor();

    const QByteArray duzy = duzy_dokument();
    e->ustaw_bajty_utf8(duzy);
    std::printf("document: %.1f MB, %d lines\n", duzy.size() / 1048576.0, e->LineCount());
    int znalezione = 0;
    bench::nowy_szczyt();
    const long przed = bench::pamiec("VmRSS:");
    const double skan = bench::najlepszy_ms([&] { znalezione = int(marlune::znajdz_zadania(e->bajty_utf8()).zadania.size()); }, razy);
    const long szczyt = bench::pamiec("VmHWM:");
    std::printf("scan of 20 MB, %d tasks: %.2f ms (peak memory added: %ld kB)\n", znalezione, skan,
                szczyt - przed);

    auto *lista = qobject_cast<TForm33 *>(rejestr_okien(okno).formularz(33));
    const double otwarcie = bench::najlepszy_ms([&] {
        okno.uruchom(QStringLiteral("MenuItem151Click"));
        QApplication::processEvents();
        lista->hide();
    }, razy);
    std::printf("list window opened on 20 MB (%d items): %.2f ms\n", lista->ListBox1->count(), otwarcie);

    okno.uruchom(QStringLiteral("MenuItem151Click"));
    const double zmiana = bench::najlepszy_ms([&] {
        lista->ListBox1->setCurrentRow(lista->ListBox1->count() / 2);
        const int stary = lista->zadania()[size_t(lista->ListBox1->currentRow())].priorytet;
        lista->zmien_priorytet_zadania(stary, stary % 3 + 1);
    }, razy);
    std::printf("priority change with its rescan on 20 MB: %.2f ms\n", zmiana);
    lista->hide();

    const QByteArray wiersz = dlugi_wiersz();
    e->ustaw_bajty_utf8(wiersz);
    const double jeden = bench::najlepszy_ms([&] { znalezione = int(marlune::znajdz_zadania(e->bajty_utf8()).zadania.size()); }, razy);
    std::printf("scan of one %.1f MB line, %d tasks: %.2f ms\n", wiersz.size() / 1048576.0, znalezione, jeden);

    // The page of one line whose task descriptions run to its end.
    {
        const QByteArray strona = jeden_wiersz_bez_zamkniec(megabajty);
        e->ustaw_bajty_utf8(strona);
    }
    QApplication::processEvents();
    bench::nowy_szczyt();
    const long przed_listy = bench::pamiec("VmRSS:");
    const double lista_wiersza = bench::najlepszy_ms([&] {
        okno.uruchom(QStringLiteral("MenuItem151Click"));
        QApplication::processEvents();
        lista->hide();
    }, razy);
    const long szczyt_listy = bench::pamiec("VmHWM:");
    std::printf("list window opened on one %d MB line (%d items, first %lld characters): %.2f ms "
                "(peak memory added: %ld kB)\n",
                megabajty, lista->ListBox1->count(),
                lista->ListBox1->count() ? (long long)lista->ListBox1->item(0)->text().size() : 0LL, lista_wiersza,
                szczyt_listy - przed_listy);
    return 0;
}
