// Cost of "Lista numerowana" on a large selection: 100,000 selected lines
// go into the dialog's item field and come back as the inserted list, end to
// end in a real window (the dialog seam presses "Wstaw"); then one undo.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_listy [lines]
#include <QApplication>

#include "Wspolne.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "wizards_page/Unit24.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTextStream>
#include <dialogi.h>
#include <komunikat.h>

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);

    const int linie = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    TForm1 okno;
    TSynEdit *e = okno.aktywny_edytor();
    QString tekst;
    for (int i = 0; i < linie; ++i)
        tekst += QStringLiteral("Pozycja numer %1 & <coś>\r\n").arg(i);
    e->setTextAll(tekst);
    e->selectAll();

    QElapsedTimer t, w_oknie;
    qint64 otwarcie = 0;
    platform::ustaw_obsluge_dialogow([&](QDialog *d) {
        otwarcie = t.elapsed();
        w_oknie.start();
        if (auto *f = qobject_cast<KreatorListy *>(d))
            f->Button1->click();
        return int(QDialog::Accepted);
    });
    t.start();
    okno.uruchom(QStringLiteral("MenuItem19Click"), nullptr);
    const qint64 razem = t.elapsed();
    out << "numbered list of " << linie << " selected lines: " << razem << " ms (to the open dialog "
        << otwarcie << " ms, \"Wstaw\" " << w_oknie.elapsed() << " ms), " << e->LineCount()
        << " lines now\n";
    t.restart();
    e->undo();
    out << "one undo: " << t.elapsed() << " ms, text "
        << (e->text() == tekst ? "restored" : "NOT restored") << "\n";
    return 0;
}
