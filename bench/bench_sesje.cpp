// A session of 50 files of 400 kB each (20 MB in all): opening it from the
// store into 50 tabs, then saving it again as a named session and as
// "auto", in both forms of the store.
//
//   bench_sesje [kilobytes per file]      (default 400)
#include <QApplication>

#include "Wspolne.h"
#include "documents/Dokumenty.h"
#include "sessions/MagazynSesji.h"
#include "sessions/ZapisaneSesje.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QDialog>
#include <QPushButton>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <dialogi.h>
#include <komunikat.h>

namespace {

using bench::obsluz_zdarzenia;

// Runs one form of the store from start to end: fills a fresh store, opens its session in a new
// window, saves it twice and prints one line of times. `wersja` picks the form.
void przypadek(const QString &wersja, const QStringList &pliki)
{
    // Declared before the window, so it is destroyed after it and the store's folder outlasts
    // everything that uses it.
    QTemporaryDir ustawienia;
    bench::magazyn_ustawien(ustawienia, wersja);
    platform::RejestratorKomunikatow komunikaty;

    marlune::sesje::ZapisSesji zapis;
    zapis.dtz = marlune::sesje::czas_zapisu(QDateTime::currentDateTime());
    // Stops at the session's tab limit as well as at the end of the list, so a longer list is cut
    // instead of writing past `sciezki`.
    for (int i = 0; i < pliki.size() && i < marlune::sesje::MAKS_KART_SESJI; ++i)
        zapis.sciezki[i] = pliki[i];
    zapis.z_panelem = true;
    zapis.rpp = QStringLiteral("Dyski");
    zapis.fpp = QStringLiteral("1");
    // A failed store is only reported; the run goes on, and the tab count printed at the end shows
    // what was really opened.
    if (!marlune::sesje::zapisz_sesje(QStringLiteral("duza"), zapis))
        std::fprintf(stderr, "cannot store the session\n");

    TForm1 okno;
    // Sized once shown: the showing fits the window to the (offscreen, 800x800) screen.
    okno.show();
    okno.resize(1200, 800);
    obsluz_zdarzenia();
    StanSesji &s = stan_sesji(okno);

    QElapsedTimer t;
    t.start();
    s.otworz_sesje(QStringLiteral("duza"), &okno);
    const double otwarcie = t.nsecsElapsed() / 1e6;
    // Painting waits for the event loop, so it is timed apart from the opening.
    t.restart();
    obsluz_zdarzenia();
    const double pokazanie = t.nsecsElapsed() / 1e6;
    const int karty = liczba_dokumentow(okno);

    // The name dialog accepts the name it offers.
    platform::ustaw_obsluge_dialogow([](QDialog *d) {
        d->show();
        if (auto *ok = d->findChild<QPushButton *>(QStringLiteral("Button1")))
            ok->click();
        return d->result();
    });
    t.restart();
    s.zapisz_biezaca_sesje(&okno);
    const double zapis_nazwanej = t.nsecsElapsed() / 1e6;
    // Removes the handler before the "auto" save, so that it cannot answer dialogs there or in the
    // next case.
    platform::ustaw_obsluge_dialogow({});
    t.restart();
    s.zapisz_sesje_auto();
    const double zapis_auto = t.nsecsElapsed() / 1e6;

    std::printf("%-14s open %d files into %d tabs: %5.0f ms + first paint %3.0f ms; save as named %5.1f ms, "
                "as \"auto\" %5.1f ms; sessions now %d\n",
                marlune::magazyn_przenosny() ? "Sesje.ini" : "settings file", int(pliki.size()), karty, otwarcie,
                pokazanie, zapis_nazwanej, zapis_auto, int(marlune::sesje::lista_sesji().nazwy.size()));
    if (!komunikaty.teksty().isEmpty())
        std::printf("messages: %s\n", qPrintable(komunikaty.teksty().join(QLatin1Char('|'))));
    // Brings this case's line out before the next case starts, even when the output is a pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumenty = app.arguments();
    // Text that is not a number gives 0.
    const qint64 kb = argumenty.size() > 1 ? argumenty[1].toLongLong() : 400;
    QTemporaryDir katalog;
    QStringList pliki;
    for (int i = 1; i <= 50; ++i) {
        const QString p = katalog.filePath(QStringLiteral("plik%1.html").arg(i, 2, 10, QLatin1Char('0')));
        // With the default, 400 * 1024 = 409,600 bytes are asked for per file.
        bench::zapisz_plik(p, bench::dokument(kb * 1024, false));
        pliki << p;
    }
    std::printf("session of 50 files of %lld kB\n", kb);
    przypadek(QStringLiteral("8.6"), pliki);
    przypadek(QStringLiteral("8.6 portable"), pliki);
    return 0;
}
