// Cost of the two insertion commands that read a whole document: the table
// of contents of a 20 MB page with 20,000 anchors, and of a 20 MB page of
// one line with 170,000 anchors (its cost must not grow with labels times
// line length), and comments taken out of (and put around) a 200,000-line
// JavaScript selection. All run end to end in a real window, against
// settings in a temporary folder.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_wstawianie [anchors] [lines]
//   [one-line anchors] [one-line MB]
#include <QApplication>

#include "Wspolne.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);

    const int kotwice = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const int linie = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200000;
    const int kotwice_w_linii = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 170000;
    const double mb_linii = argc > 4 ? QString::fromLocal8Bit(argv[4]).toDouble() : 20.0;
    QTextStream out(stdout);
    TForm1 okno;
    TSynEdit *e = okno.aktywny_edytor();
    okno.rodzaj_dokumentu = QStringLiteral("HTML 5");

    // A page of about 20 MB: anchors spread between paragraphs of text.
    QString strona = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<body>\r\n");
    const QString akapit = QStringLiteral("<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, "
                                          "sed do eiusmod tempor incididunt ut labore et dolore.</p>\r\n");
    const qsizetype cel = 20 * 1024 * 1024;
    const int akapitow = int(cel / akapit.size() / kotwice) + 1;
    for (int i = 0; i < kotwice; ++i) {
        strona += QStringLiteral("<h2><a name=\"rozdzial-%1\">Rozdział %1</a></h2>\r\n").arg(i);
        for (int j = 0; j < akapitow; ++j)
            strona += akapit;
    }
    strona += QStringLiteral("</body>\r\n</html>\r\n");
    e->setTextAll(strona);
    e->setCaretPos(int(strona.size()));
    QElapsedTimer t;
    t.start();
    double cpu = bench::czas_procesora_ms();
    okno.uruchom(QStringLiteral("MenuItem462Click"), nullptr);
    out << "table of contents, " << strona.toUtf8().size() / (1024 * 1024) << " MB page, " << kotwice
        << " anchors: " << t.elapsed() << " ms (CPU " << qRound(bench::czas_procesora_ms() - cpu) << " ms), " << e->LineCount() - int(strona.count(QLatin1Char('\n'))) - 1
        << " lines inserted\n";
    out.flush();

    // The same kind of page with its body on one line (a minified page):
    // every label stands on one 20 MB line.
    {
        QString jedna = QStringLiteral("<!DOCTYPE html>\r\n<html><body>");
        const auto cel_linii = qsizetype(mb_linii * 1024 * 1024);
        const QString lorem = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ")
                                  .repeated(64);
        const qsizetype na_etykiete = cel_linii / std::max(1, kotwice_w_linii);
        jedna.reserve(cel_linii + 4096);
        for (int i = 0; i < kotwice_w_linii; ++i) {
            const QString etykieta = QStringLiteral("<h2><a id=\"r%1\">R %1</a></h2>").arg(i);
            jedna += etykieta + QStringLiteral("<p>")
                     + lorem.left(std::max<qsizetype>(0, na_etykiete - etykieta.size() - 7))
                     + QStringLiteral("</p>");
        }
        jedna += QStringLiteral("</body></html>\r\n");
        e->setTextAll(jedna);
        // At the start of the long line (the list's lines are indented to
        // the caret's column), put there without laying the line out.
        e->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                         long(jedna.indexOf(QLatin1String("<html>"))));
        t.restart();
        cpu = bench::czas_procesora_ms();
        okno.uruchom(QStringLiteral("MenuItem462Click"), nullptr);
        out << "table of contents, one line of "
            << QString::number(double(jedna.toUtf8().size()) / (1024 * 1024), 'f', 1) << " MB, "
            << kotwice_w_linii << " anchors: " << t.elapsed() << " ms (CPU "
            << qRound(bench::czas_procesora_ms() - cpu) << " ms), " << e->LineCount() - 3
            << " lines inserted\n";
        out.flush();
    }

    okno.rodzaj_dokumentu = QStringLiteral("JS");
    QString skrypt;
    for (int i = 0; i < linie; ++i)
        skrypt += QStringLiteral("  // var x%1 = a.b(c, '#%1'); // %1\r\n").arg(i);
    e->setTextAll(skrypt);
    e->selectAll();
    t.restart();
    okno.uruchom(QStringLiteral("MenuItem44Click"), nullptr);
    out << "comments out of " << linie << " lines: " << t.elapsed() << " ms\n";
    e->selectAll();
    t.restart();
    okno.uruchom(QStringLiteral("MenuItem44Click"), nullptr);
    out << "comment around " << linie << " lines: " << t.elapsed() << " ms\n";
    e->selectAll();
    t.restart();
    okno.uruchom(QStringLiteral("MenuItem44Click"), nullptr);
    out << "and out again: " << t.elapsed() << " ms\n";
    return 0;
}
