// Replace all in a 10 MB document with 100,000 matches, and sorting
// 100,000 lines, timed on the real editor and the real sort dialog.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_edycja
#include <QApplication>

#include "Wspolne.h"

#include "editing/Edycja.h"
#include "editing/Sortowanie.h"
#include "editing/Szukanie.h"
#include "editing/Unit50.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <cstdio>

using namespace marlune;

namespace {

// Each line holds 86 characters plus CR LF, 88 in all, and the ten Polish letters take two bytes
// each in UTF-8. So 100,000 lines give 8.8 million characters but 9.8 MB. The number is padded to
// six digits, which keeps the lines equally long below a million.
QString dokument(int linie)
{
    // Lines of about 100 characters, one match each, Polish letters included.
    QString t;
    t.reserve(linie * 102);
    for (int i = 0; i < linie; ++i) {
        t += QStringLiteral("<p class=\"akapit\">Zażółć gęślą jaźń, wiersz %1: kot siedzi na płocie i patrzy.</p>")
                 .arg(i, 6, 10, QLatin1Char('0'));
        t += QStringLiteral("\r\n");
    }
    return t;
}

// 19 x 19 word pairs with 100,000 numbers make 36.1 million possible lines, so only few of 100,000
// drawn lines repeat.
QStringList linie_do_sortowania(int n)
{
    static const char *const slowa[] = {"żaba", "zebra", "źrebię", "łódka", "lato", "ćma", "cel",
                                        "środa", "sowa", "ósemka", "owca", "pies", "Kot", "kot",
                                        "Łódź", "ąkacz", "Ęta", "niebo", "ńgu"};
    // A fixed seed gives the same list in every run, so timings of separate runs can be compared.
    QRandomGenerator g(42);
    QStringList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("%1 %2 %3")
                 .arg(QString::fromUtf8(slowa[g.bounded(int(std::size(slowa)))]),
                      QString::fromUtf8(slowa[g.bounded(int(std::size(slowa)))]))
                 .arg(g.bounded(100000));
    return l;
}

using bench::ms;

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object exists, because Qt chooses its platform plugin while
    // constructing it. A platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    bench::Stanowisko s(argc, argv);

    TForm1 okno;
    // Sized once shown: the showing fits the window to the (offscreen, 800x800) screen.
    okno.show();
    okno.resize(1000, 700);
    QCoreApplication::processEvents();
    TSynEdit *e = okno.aktywny_edytor();

    const QString tekst = dokument(100000);
    // Without buffering, each result appears as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("document: %.1f MB of UTF-8, %d lines\n", double(tekst.toUtf8().size()) / 1e6, 100000);

    // The options hold only what differs between the cases; replacing all over the entire scope is
    // added for the editor call. With groups, "kot" gives $1 = "k" and $2 = "o", hence "kocur".
    // The patterns across lines also need the "<p" of the next line, which the last line lacks, so
    // they match at most 99,999 times.
    const struct {
        const char *nazwa;
        const char *szukany;
        const char *zamiennik;
        quint32 opcje;
    } przypadki[] = {
        {"plain text, letter case ignored", "kot", "pies", 0},
        {"whole words", "kot", "pies", ssoWholeWord},
        {"regular expression with groups", "(k)(o)t", "$1$2cur", ssoRegExpr},
        {"regular expression across lines", "patrzy\\.</p>\n<p", "patrzy!</p>\r\n<p", ssoRegExpr | ssoRegExprMultiLine},
        {"regex across lines, adding lines", "patrzy\\.</p>\n<p", "patrzy.</p>\r\n\r\n<p", ssoRegExpr | ssoRegExprMultiLine},
    };
    // Each case runs twice, on a plain string and in the editor, so the difference shows what the
    // editor adds.
    for (const auto &p : przypadki) {
        QString kopia = tekst;
        QElapsedTimer t;
        t.start();
        const qsizetype n = zamien_wszystko(kopia, QString::fromUtf8(p.szukany), QString::fromUtf8(p.zamiennik), p.opcje);
        const double w_tekscie = ms(t);

        e->setTextAll(tekst);
        // Work queued by loading the text is finished here, or it would be counted in the
        // replacement's time.
        QCoreApplication::processEvents();
        t.start();
        const int m = SearchReplace(*e, QString::fromUtf8(p.szukany), QString::fromUtf8(p.zamiennik),
                                    p.opcje | ssoReplaceAll | ssoEntireScope);
        const double w_edytorze = ms(t);
        t.start();
        QCoreApplication::processEvents(); // the status refresh and repaint that follow
        const double po = ms(t);
        t.start();
        e->undo();
        const double cofniecie = ms(t);
        // A case passes when both ways report the same number of matches and a single undo has
        // brought back the whole text.
        std::printf("replace all, %-34s %6lld matches: text %7.1f ms, editor %7.1f ms (+%5.1f ms events), undo %6.1f ms%s\n",
                    p.nazwa, static_cast<long long>(n), w_tekscie, w_edytorze, po, cofniecie,
                    m == n && e->Text() == tekst ? "" : "  MISMATCH");
    }

    {
        // What one status refresh costs on the large document (it runs after
        // every burst of changes).
        e->setTextAll(tekst);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // Called directly, so the figure covers one refresh without the event loop.
        okno.edycja->SynEdit1StatusChange(e);
        std::printf("status refresh on the 10 MB document                      %7.1f ms\n", ms(t));
    }

    const QStringList linie = linie_do_sortowania(100000);
    const struct {
        const char *nazwa;
        OpcjeSortowania opcje;
    } sortowania[] = {
        {"ascending, letter case ignored", {false, false, false}},
        {"descending, letter case counts", {true, true, false}},
        {"ascending, duplicates removed", {false, false, true}},
    };
    for (const auto &s : sortowania) {
        // SortLines works in place, so each case starts from a fresh copy in the same unsorted
        // order.
        QStringList l = linie;
        QElapsedTimer t;
        t.start();
        SortLines(l, s.opcje);
        std::printf("sort 100,000 lines, %-32s %7.1f ms (%lld lines left)\n", s.nazwa, ms(t),
                    static_cast<long long>(l.size()));
    }

    // The whole "Sortuj" of the dialog: memo text in, sorted text back in the memo.
    TForm50 *f = okno.edycja->Form50();
    f->show();
    f->Memo1->setPlainText(linie.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    // click() returns after the directly connected handlers have run; repainting left to the event
    // loop is not counted.
    f->Button1->click();
    std::printf("sort 100,000 lines in the dialog (\"Sortuj\")                %7.1f ms\n", ms(t));
    f->hide();
    return 0;
}
