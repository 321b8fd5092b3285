// Typing in one very long line (a minified page, and a page holding one
// minified script): the editor of a document tab against a plain editor
// with the same lexer and the same text, both from the QScintilla the
// editor builds ("plain") and, where Debian's libqscintilla2-qt6 is
// installed, from that library ("stock", run by bench_dluga_linia_qscintilla
// beside this program). For each: the load of the file until the first
// paint, the response to a key (from the press to an idle event loop,
// painting included), its CPU time with the deferred work (status, word
// highlight) counted, and caret moves. Each case runs in a process of its
// own.
//
//   bench_dluga_linia [kilobytes] [keys]     (default 1100 kB, 20 keys; 0: the load alone)
// Run pinned: taskset -c 0,1 bench_dluga_linia 1100; ... 20480 3
// Geany on the same pages: bench/geany_dluga_linia.sh.
#include <QApplication>

#include "DlugaLinia.h"
#include "Wspolne.h"

#include "documents/Dokumenty.h"
#include "shell/Unit1.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace dluga_linia;

void program(const QString &plik, int ile)
{
    TForm1 okno;
    // Sized once shown: the showing fits the window to the (offscreen, 800x800) screen.
    okno.show();
    okno.resize(1200, 800);
    do_bezczynnosci();
    const bench::Czas ms = wczytanie([&] { otworz_plik_w_karcie(okno, plik); });
    std::printf("  Marlune  load and first paint %8.0f ms, CPU %8.0f ms\n", ms.ms, ms.procesor);
    if (ile > 0)
        pomiary("Marlune", okno.aktywny_edytor(), ile);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc >= 4 && qstrncmp(argv[1], "--", 2) == 0) {
        bench::Stanowisko s(argc, argv);
        const QStringList a = s.aplikacja.arguments();
        if (a[1] == QLatin1String("--plain"))
            zwykly("plain", a[2], a[3].toInt());
        else
            program(a[2], a[3].toInt());
        if (!s.komunikaty.teksty().isEmpty())
            std::printf("messages: %s\n", qPrintable(s.komunikaty.teksty().join(QLatin1Char('|'))));
        return 0;
    }
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const qint64 kb = a.size() > 1 ? a[1].toLongLong() : 1100;
    const QString ile = a.size() > 2 ? a[2] : QStringLiteral("20");
    QTemporaryDir katalog;
    const QString strona = katalog.filePath(QStringLiteral("minified.html"));
    const QString skrypt = katalog.filePath(QStringLiteral("script.html"));
    bench::zapisz_plik(strona, zminifikowana_strona(kb * 1024));
    bench::zapisz_plik(skrypt, zminifikowany_skrypt(kb * 1024));
    const struct {
        const QString &plik;
        const char *opis;
    } przypadki[] = {{strona, "minified HTML (tags, text, scripts, styles)"}, {skrypt, "a page with a minified script"}};
    for (const auto &p : przypadki) {
        std::printf("one line of %lld kB, %s; each editor in a fresh process\n", kb, p.opis);
        const auto uruchom = [](const QString &program, const QStringList &argumenty) {
            QProcess proces;
            proces.setProcessChannelMode(QProcess::ForwardedChannels);
            proces.start(program, argumenty);
            proces.waitForFinished(-1);
        };
        const QString zwykly_qscintilla =
            QCoreApplication::applicationDirPath() + QStringLiteral("/bench_dluga_linia_qscintilla");
        if (QFile::exists(zwykly_qscintilla))
            uruchom(zwykly_qscintilla, {p.plik, ile});
        for (const char *kto : {"--plain", "--marlune"})
            uruchom(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kto), p.plik, ile});
    }
    return 0;
}
