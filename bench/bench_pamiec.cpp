// Memory of the whole editor around a large document, as a user's system
// sees it: the program entry is run in a child process (every start-up step,
// settings of its own), and the child reports its resident memory when idle
// after the first tick, after opening a 20 MB HTML file and painting it, and
// after closing that tab; with the allocator's own figures beside them. One
// child for a UTF-8 file and one for the same text in Windows-1250, both
// with the automatic update check off; a third reports the idle figures of
// a start that runs the update check (its request made by marlune-http, as
// in the editor, against a closed local proxy, so it fails at once and
// quietly, as it does offline).
//
//   bench_pamiec [megabytes]      (default 20)
#include <QApplication>

#include "Wspolne.h"
#include "documents/Dokumenty.h"
#include "shell/Aktualizacja.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// The allocator: bytes in use, and bytes it holds free (not given back).
QByteArray sterta()
{
    const struct mallinfo2 m = mallinfo2();
    return QByteArray::number(double(m.uordblks + m.hblkhd) / 1048576.0, 'f', 1) + " MB in use, "
           + QByteArray::number(double(m.fordblks) / 1048576.0, 'f', 1) + " MB free in the heap";
}

// The resident memory by kind, the shared libraries mapped, and whether the
// network library is one of them (it is loaded on first use).
QByteArray rodzaje_pamieci()
{
    QFile mapy(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> biblioteki;
    bool curl = false;
    if (mapy.open(QIODevice::ReadOnly))
        for (const QByteArray &l : mapy.readAll().split('\n')) {
            const qsizetype i = l.indexOf('/');
            if (i < 0 || !l.contains(".so"))
                continue;
            biblioteki.insert(l.mid(i));
            curl = curl || l.contains("/libcurl");
        }
    return "anonymous " + QByteArray::number(bench::pamiec("RssAnon:") / 1024.0, 'f', 1) + " MB, files "
           + QByteArray::number(bench::pamiec("RssFile:") / 1024.0, 'f', 1) + " MB; "
           + QByteArray::number(biblioteki.size()) + " libraries mapped, libcurl "
           + (curl ? "loaded" : "not loaded");
}

// Lets the event loop run: work the editor delays (the highlight of the
// word at the caret, the overview strip) is done meanwhile.
void czekaj(int ms)
{
    QEventLoop petla;
    QTimer::singleShot(ms, &petla, &QEventLoop::quit);
    petla.exec();
}

QString plik_dziecka;

// In the child, once the first tick has ended.
void pomiary(TForm1 &okno)
{
    bench::obsluz_zdarzenia(5);
    const long bezczynny = bench::pamiec("VmRSS:");
    const QByteArray sterta_bezczynna = sterta();
    const QByteArray rodzaje_bezczynnie = rodzaje_pamieci();
    if (plik_dziecka.isEmpty()) {
        std::printf("  idle                      %6.1f MB   (%s)\n                                       (%s)\n",
                    bezczynny / 1024.0, sterta_bezczynna.constData(), rodzaje_bezczynnie.constData());
        std::fflush(stdout);
        return;
    }
    // What the allocator keeps of it, measured once and not given back
    // here, so that the figures below are those of the program as it is.
    const struct mallinfo2 m = mallinfo2();
    const double wolne_bezczynnie = double(m.fordblks) / 1048576.0;
    bench::nowy_szczyt();
    QElapsedTimer t;
    t.start();
    const auto wynik = otworz_plik_w_karcie(okno, plik_dziecka);
    const double otwarcie = bench::ms(t);
    bench::obsluz_zdarzenia(5); // the visible part is highlighted and painted
    const double z_malowaniem = bench::ms(t);
    const long po_malowaniu = bench::pamiec("VmRSS:");
    czekaj(1500);
    const long po_otwarciu = bench::pamiec("VmRSS:");
    const long szczyt = bench::pamiec("VmHWM:");
    const QByteArray sterta_otwarcia = sterta();
    if (wynik != marlune::WynikOtwarcia::Otwarty)
        std::printf("not opened: %s\n", qPrintable(plik_dziecka));
    okno.uruchom(QStringLiteral("MenuItem601Click"));
    czekaj(500);
    const long po_zamknieciu = bench::pamiec("VmRSS:");
    const double mb = double(QFileInfo(plik_dziecka).size()) / 1048576.0;
    std::printf("  idle                      %6.1f MB   (%s; at most %.1f MB of it could go back)\n"
                "                                       (%s)\n",
                bezczynny / 1024.0, sterta_bezczynna.constData(), wolne_bezczynnie, rodzaje_bezczynnie.constData());
    std::printf("  after open + first paint  %6.1f MB   +%.1f MB = %.2fx the file; open %.0f ms, with paint %.0f ms\n",
                po_malowaniu / 1024.0, (po_malowaniu - bezczynny) / 1024.0,
                (po_malowaniu - bezczynny) / 1024.0 / mb, otwarcie, z_malowaniem);
    std::printf("  1.5 s later               %6.1f MB   +%.1f MB = %.2fx the file; peak since idle +%.1f MB\n",
                po_otwarciu / 1024.0, (po_otwarciu - bezczynny) / 1024.0, (po_otwarciu - bezczynny) / 1024.0 / mb,
                (szczyt - bezczynny) / 1024.0);
    std::printf("                                       (%s)\n", sterta_otwarcia.constData());
    std::printf("  after closing the tab     %6.1f MB   %+.1f%% of idle   (%s)\n", po_zamknieciu / 1024.0,
                100.0 * (po_zamknieciu - bezczynny) / bezczynny, sterta().constData());
    std::fflush(stdout);
}

int dziecko(int argc, char **argv)
{
    plik_dziecka = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::vector<char *> argumenty{argv[0], nullptr};
    int n = 1;
    return marlune::uruchom_program(n, argumenty.data(), [](int &c, char **v) {
        auto app = std::make_unique<QApplication>(c, v);
        bench::po_pierwszym_tiku(app.get(), [](TForm1 &okno) {
            // Idle: a moment after the first tick and the update check, if
            // one runs, as a user would find it.
            auto *zegar = new QTimer(&okno);
            zegar->setInterval(10);
            QObject::connect(zegar, &QTimer::timeout, &okno, [zegar, &okno] {
                if (uruchamianie(okno).aktualizacja->trwa_sprawdzanie())
                    return;
                zegar->stop();
                QTimer::singleShot(500, &okno, [&okno] {
                    pomiary(okno);
                    QCoreApplication::exit(0);
                });
            });
            zegar->start();
        });
        return app;
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--dziecko") == 0)
        return dziecko(argc, argv);

    QCoreApplication app(argc, argv);
    const qint64 mb = argc > 1 ? qMax(1, atoi(argv[1])) : 20;
    QTemporaryDir dom;
    if (!dom.isValid())
        return 1;
    // The update check is off in the children's settings for the documents.
    const QProcessEnvironment env = bench::srodowisko_bez_sprawdzania_wersji(dom);

    for (const bool win1250 : {false, true}) {
        const QString plik = dom.filePath(win1250 ? QStringLiteral("duzy1250.html") : QStringLiteral("duzy.html"));
        const QByteArray tresc = bench::dokument(mb * 1024 * 1024, win1250);
        if (!bench::zapisz_plik(plik, tresc))
            return 1;
        std::printf("%s, %.1f MB, the whole program (every start-up step) in a fresh process:\n",
                    win1250 ? "Windows-1250" : "UTF-8", double(tresc.size()) / 1048576.0);
        std::fflush(stdout);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dziecko"), plik});
        if (!p.waitForFinished(120000))
            std::printf("  the child did not finish\n");
        QFile::remove(plik);
    }

    // Every proxy of the child's environment is a closed port on 127.0.0.1.
    marlune::zapisz_do_rejestru_Marlune(marlune::klucz_glowny,
                                        QStringLiteral("Automatyczne powiadomienie o nowej wersji programu"),
                                        QStringLiteral("1"));
    std::printf("No document, the automatic update check at start:\n");
    std::fflush(stdout);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dziecko")});
    if (!p.waitForFinished(120000))
        std::printf("  the child did not finish\n");
    return 0;
}
