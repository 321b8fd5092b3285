// Typing at the end of an HTML 5 document of 1 kB and of 20 MB: words,
// quotes, brackets and ">" after start tags, with the hint settings on and
// off, and without the key filter at all. Reports ms per key; the filter's
// share is the difference to the run without it, and must not grow with
// the document.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_podpowiedzi [keys]
#include <QApplication>

#include "Wspolne.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "side_panel/Podpowiedzi.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <dialogi.h>
#include <komunikat.h>

namespace {

void klawisz(TSynEdit *e, QChar z)
{
    const int kod = z.isLetter() ? Qt::Key_A + (z.toLower().unicode() - 'a') : z.unicode();
    QKeyEvent wcisniecie(QEvent::KeyPress, kod, Qt::NoModifier, QString(z));
    QKeyEvent zwolnienie(QEvent::KeyRelease, kod, Qt::NoModifier, QString(z));
    QApplication::sendEvent(e, &wcisniecie);
    QApplication::sendEvent(e, &zwolnienie);
    // What the event loop does between two keys (large documents hear of
    // their changes there).
    QCoreApplication::processEvents();
}

// ms per key over `klawiszy` keys typed at the end.
double pisz(TSynEdit *e, int klawiszy)
{
    // Start tags are put in whole, so "<" and a letter never open the list;
    // their ">" is typed. Only opening quotes and brackets are typed: with
    // the settings on the editor adds the closing ones, and typing those as
    // well would leave unbalanced brackets, whose matching by the editor
    // searches the whole document at every caret move.
    const QString slowa = QStringLiteral("lorem ipsum a=\"x b='y f(x [i {z ");
    QElapsedTimer t;
    qint64 ns = 0;
    int n = 0;
    e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    for (int i = 0; n < klawiszy; ++i) {
        if (i % 40 == 39) {
            e->setSelText(QStringLiteral("<div class=\"\""));
            t.restart();
            klawisz(e, QLatin1Char('>'));
            ns += t.nsecsElapsed();
            ++n;
            e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            continue;
        }
        const QChar z = slowa.at(i % slowa.size());
        t.restart();
        klawisz(e, z);
        ns += t.nsecsElapsed();
        ++n;
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    }
    return double(ns) / 1e6 / klawiszy;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);
    platform::ustaw_obsluge_dialogow([](QDialog *) { return int(QDialog::Rejected); });

    const int klawiszy = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTextStream out(stdout);
    TForm1 okno;
    okno.show();
    okno.activateWindow();
    okno.rodzaj_dokumentu = QStringLiteral("HTML 5");
    okno.tryb_xhtml = 0;
    okno.tryb_html5 = 1;
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: HTML 5"));
    TSynEdit *e = okno.aktywny_edytor();
    StanPodpowiedzi &p = podpowiedzi(okno);

    for (qint64 rozmiar : {qint64(1024), qint64(20) * 1024 * 1024}) {
        const QByteArray tekst = bench::dokument(rozmiar, false);
        for (int tryb = 0; tryb < 3; ++tryb) {
            // 0: settings "1", 1: settings "0", 2: no key filter at all.
            const QString w = tryb == 0 ? QStringLiteral("1") : QStringLiteral("0");
            auto &u = okno.ustawienia;
            u.wyswietlaj_podpowiedzi = u.auto_znaczniki_zamykajace = u.auto_zamykanie_cudzyslowow =
                u.auto_zamykanie_nawiasow = w;
            if (tryb == 2)
                e->removeEventFilter(&p);
            e->ustaw_bajty_utf8(tekst);
            pisz(e, 50); // warm-up
            const long przed = long(p.liczba_klawiszy);
            const double ms = pisz(e, klawiszy);
            out << (rozmiar < 2048 ? "1 kB" : "20 MB") << ", "
                << (tryb == 0 ? "hints \"1\"" : tryb == 1 ? "hints \"0\"" : "no key filter") << ": "
                << QString::number(ms, 'f', 4) << " ms/key (" << (long(p.liczba_klawiszy) - przed)
                << " keys filtered)\n";
            out.flush();
            if (tryb == 2)
                e->installEventFilter(&p);
        }
    }
    return 0;
}
