// Opening a 20 MB HTML document into a tab (read, detect, decode, show
// highlighted) and saving it: the time of each and the peak memory they add;
// then typing at the end of that document against a small one, and keys
// that leave a brace with a far or missing partner beside the caret (the
// brace highlight's search). Each case runs in a process of its own, so that
// none inherits another's memory.
//
//   bench_dokument [megabytes]      (default 20)
#include <QApplication>

#include "Wspolne.h"
#include "documents/Dokumenty.h"
#include "shell/DopasowanieNawiasow.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::obsluz_zdarzenia;
using bench::zapisz_plik;

// One document: open it, show it, add a character and save it.
void otwarcie_i_zapis(TForm1 &okno, const QString &plik, bool win1250)
{
    const qint64 rozmiar = QFileInfo(plik).size();
    obsluz_zdarzenia();
    const long przed = bench::pamiec("VmRSS:");
    bench::nowy_szczyt();
    QElapsedTimer t;
    t.start();
    const auto wynik = otworz_plik_w_karcie(okno, plik);
    const double otwarcie = t.nsecsElapsed() / 1e6;
    t.restart();
    obsluz_zdarzenia(); // the visible part is highlighted and painted
    const double pokazanie = t.nsecsElapsed() / 1e6;
    const long szczyt_otwarcia = bench::pamiec("VmHWM:") - przed;
    if (wynik != marlune::WynikOtwarcia::Otwarty)
        std::fprintf(stderr, "not opened: %s\n", qPrintable(plik));

    okno.aktywny_edytor()->setSelText(QStringLiteral("x"));
    obsluz_zdarzenia();
    const long przed_zapisem = bench::pamiec("VmRSS:");
    bench::nowy_szczyt();
    t.restart();
    okno.uruchom(QStringLiteral("MenuItem6Click"));
    const double zapis = t.nsecsElapsed() / 1e6;
    const long szczyt_zapisu = bench::pamiec("VmHWM:") - przed_zapisem;
    if (QFileInfo(plik).size() != rozmiar + 1)
        std::fprintf(stderr, "written %lld bytes instead of %lld\n", QFileInfo(plik).size(), rozmiar + 1);
    std::printf("%-12s %5.1f MB: open %4.0f ms + first paint %3.0f ms, peak +%5.1f MB (%.2fx); "
                "save %4.0f ms, peak +%5.1f MB (%.2fx)\n",
                win1250 ? "Windows-1250" : "UTF-8", rozmiar / 1048576.0, otwarcie, pokazanie,
                szczyt_otwarcia / 1024.0, szczyt_otwarcia * 1024.0 / rozmiar, zapis, szczyt_zapisu / 1024.0,
                szczyt_zapisu * 1024.0 / rozmiar);
}

// Milliseconds per typed character at the end of the active document,
// painting included.
double pisanie_na_koncu(TForm1 &okno, int znaki)
{
    TSynEdit *e = okno.aktywny_edytor();
    e->setFocus();
    e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    obsluz_zdarzenia();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < znaki; ++i) {
        const QChar c = QLatin1Char(char('a' + i % 26));
        QKeyEvent nacisniecie(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
        QKeyEvent puszczenie(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &nacisniecie);
        QApplication::sendEvent(e, &puszczenie);
        obsluz_zdarzenia();
    }
    return t.nsecsElapsed() / 1e6 / znaki;
}

void pisanie(TForm1 &okno, const QString &duzy, const QString &maly)
{
    otworz_plik_w_karcie(okno, duzy);
    obsluz_zdarzenia();
    QElapsedTimer t;
    t.start();
    okno.aktywny_edytor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    obsluz_zdarzenia();
    const double skok = t.nsecsElapsed() / 1e6;
    const double na_koncu_duzego = pisanie_na_koncu(okno, 300);
    otworz_plik_w_karcie(okno, maly);
    const double w_malym = pisanie_na_koncu(okno, 300);
    std::printf("jump to the end of the large document %.0f ms (highlighting all of it); typing at its end "
                "%.2f ms per key, in a 4 kB document %.2f ms per key\n",
                skok, na_koncu_duzego, w_malym);
}

// Milliseconds per key: `klawisze` sent in turn at the caret, each followed
// by the events of an idle editor. With `do_rozstrzygniecia` the events go on
// until the brace highlight is decided (a far partner searched for between
// events), so the time is until the highlight shows, not just the key.
double klawisze_na_pozycji(TSynEdit *e, long pozycja, const QList<std::pair<int, QString>> &klawisze, int ile,
                           bool do_rozstrzygniecia = false)
{
    e->setFocus();
    e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, pozycja);
    obsluz_zdarzenia();
    auto *nawiasy = e->findChild<marlune::DopasowanieNawiasow *>();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < ile; ++i) {
        const auto &[klawisz, tekst] = klawisze[i % klawisze.size()];
        QKeyEvent nacisniecie(QEvent::KeyPress, klawisz, Qt::NoModifier, tekst);
        QKeyEvent puszczenie(QEvent::KeyRelease, klawisz, Qt::NoModifier, tekst);
        QApplication::sendEvent(e, &nacisniecie);
        QApplication::sendEvent(e, &puszczenie);
        obsluz_zdarzenia();
        while (do_rozstrzygniecia && nawiasy && nawiasy->szuka())
            QCoreApplication::processEvents();
    }
    return t.nsecsElapsed() / 1e6 / ile;
}

// Keys beside braces without a partner in the large document (its only
// braces are the balanced ones of its style rules) and in the small one.
void nawiasy(TForm1 &okno, const QString &duzy, const QString &maly)
{
    const QList<std::pair<int, QString>> zamykajacy{{Qt::Key_ParenRight, QStringLiteral(")")}};
    const QList<std::pair<int, QString>> w_prawo_w_lewo{{Qt::Key_Right, QString()}, {Qt::Key_Left, QString()}};
    for (const QString &plik : {duzy, maly}) {
        otworz_plik_w_karcie(okno, plik);
        obsluz_zdarzenia();
        TSynEdit *e = okno.aktywny_edytor();
        const long dlugosc = e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const double na_koncu = klawisze_na_pozycji(e, dlugosc, zamykajacy, 200);
        const long srodek = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                             e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, dlugosc / 2));
        const double w_srodku = klawisze_na_pozycji(e, srodek, zamykajacy, 200);
        // An opening brace with no partner after it, the caret stepping
        // over it: each step right searches to the document's end.
        e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, srodek, "{");
        const double przejscie = klawisze_na_pozycji(e, srodek, w_prawo_w_lewo, 200);
        // A partner half the document away, until the highlight shows.
        e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), "}");
        const double do_dalekiego = klawisze_na_pozycji(e, srodek, w_prawo_w_lewo, 100, true);
        // The search on the caret move itself, the far part left for later.
        double na_ruchu = 0;
        if (auto *n = e->findChild<marlune::DopasowanieNawiasow *>()) {
            // After the "}" at the end, its partner half the document away.
            e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            obsluz_zdarzenia();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 100; ++i)
                n->odswiez();
            na_ruchu = t.nsecsElapsed() / 1e6 / 100;
            // After a ">" in the text, with a tag's brackets at every few
            // characters before it, each of another style.
            const long p = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                            e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, dlugosc / 4));
            e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, p, "a > b");
            e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, p + 3);
            obsluz_zdarzenia();
            t.restart();
            for (int i = 0; i < 100; ++i)
                n->odswiez();
            const double przy_znacznikach = t.nsecsElapsed() / 1e6 / 100;
            t.restart();
            while (n->szuka())
                QCoreApplication::processEvents();
            std::printf("after a \">\" among tags: the move %.3f ms, the rest of the search %.1f ms\n",
                        przy_znacznikach, t.nsecsElapsed() / 1e6);
        }
        std::printf("%-8s document: the search on the caret move alone %.3f ms\n", plik == duzy ? "large" : "4 kB",
                    na_ruchu);
        std::printf("%-8s document, ms per key: \")\" typed at the end %7.2f, in the middle %7.2f; caret over an "
                    "unmatched \"{\" %7.2f; over a \"{\" with its partner at the end, until lit %7.2f\n",
                    plik == duzy ? "large" : "4 kB", na_koncu, w_srodku, przejscie, do_dalekiego);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && qstrncmp(argv[1], "--", 2) == 0) {
        // A case in a process of its own; the files are made by the parent.
        bench::Stanowisko s(argc, argv);
        const QStringList argumenty = s.aplikacja.arguments();
        TForm1 okno;
        // Sized once shown: the showing fits the window to the (offscreen, 800x800) screen.
        okno.show();
        okno.resize(1200, 800);
        obsluz_zdarzenia();
        if (argumenty[1] == QLatin1String("--pisanie"))
            pisanie(okno, argumenty[2], argumenty[3]);
        else if (argumenty[1] == QLatin1String("--nawiasy"))
            nawiasy(okno, argumenty[2], argumenty[3]);
        else
            otwarcie_i_zapis(okno, argumenty[2], argumenty[1] == QLatin1String("--1250"));
        if (!s.komunikaty.teksty().isEmpty())
            std::printf("messages: %s\n", qPrintable(s.komunikaty.teksty().join(QLatin1Char('|'))));
        std::fflush(stdout);
        return 0;
    }

    QApplication app(argc, argv);
    const QStringList argumenty = app.arguments();
    const qint64 mb = argumenty.size() > 1 ? argumenty[1].toLongLong() : 20;
    QTemporaryDir katalog;
    const QString utf8 = katalog.filePath(QStringLiteral("duzy.html"));
    const QString w1250 = katalog.filePath(QStringLiteral("duzy1250.html"));
    const QString maly = katalog.filePath(QStringLiteral("maly.html"));
    zapisz_plik(utf8, bench::dokument(mb * 1024 * 1024, false));
    zapisz_plik(w1250, bench::dokument(mb * 1024 * 1024, true));
    zapisz_plik(maly, bench::dokument(4096, false));
    auto przypadek = [&](const QStringList &a) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), a);
        p.waitForFinished(-1);
    };
    std::printf("documents of %lld MB; each case in a fresh process\n", mb);
    std::fflush(stdout);
    przypadek({QStringLiteral("--utf8"), utf8});
    przypadek({QStringLiteral("--1250"), w1250});
    zapisz_plik(utf8, bench::dokument(mb * 1024 * 1024, false));
    przypadek({QStringLiteral("--pisanie"), utf8, maly});
    przypadek({QStringLiteral("--nawiasy"), utf8, maly});
    return 0;
}
