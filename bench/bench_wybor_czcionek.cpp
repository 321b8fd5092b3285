// The font chooser's share of start-up and of typing: the installed
// families read and the dialog made (its combo filled through one model),
// then the preview looking typed names up. Also the name list and lookups
// for a synthetic 20,000-font system.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_wybor_czcionek
#include <QApplication>

#include "Wspolne.h"

#include "css/Unit36.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTextStream>

int main(int argc, char **argv)
{
    bench::Stanowisko s(argc, argv);
    QTextStream out(stdout);
    TForm1 okno;

    QElapsedTimer t;
    t.start();
    const QStringList rodziny = QFontDatabase::families();
    const qint64 odczyt = t.nsecsElapsed();
    t.restart();
    auto *f = static_cast<TForm36 *>(rejestr_okien(okno).formularz(36));
    const qint64 utworzenie = t.nsecsElapsed();
    out << "installed families: " << rodziny.size() << ", listed " << f->czcionki_ekranowe().size()
        << ", combo items " << f->ComboBox1->count() << "\n";
    out << "QFontDatabase::families (first call): " << odczyt / 1e6 << " ms\n";
    out << "chooser made (families again, names, model, widgets): " << utworzenie / 1e6 << " ms\n";

    // Typing: every prefix of a few names, as the preview sees it.
    QStringList wpisy;
    for (const QString &n : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Times New Roman"),
                             QStringLiteral("nie ma takiej czcionki")})
        for (int i = 1; i <= n.size(); ++i)
            wpisy << n.left(i);
    t.restart();
    for (const QString &w : wpisy)
        f->ComboBox1->setEditText(w);
    const qint64 pisanie = t.nsecsElapsed();
    out << "preview while typing: " << wpisy.size() << " changes in " << pisanie / 1e6 << " ms ("
        << pisanie / 1e3 / wpisy.size() << " us each)\n";

    QStringList duzo;
    for (int i = 0; i < 20000; ++i)
        duzo << QStringLiteral("Font %1 [Foundry]").arg(i) << QStringLiteral("Font %1 [Other]").arg(i);
    t.restart();
    const QStringList nazwy = marlune::nazwy_czcionek(duzo);
    QSet<QString> klucze;
    for (const QString &n : nazwy)
        klucze.insert(marlune::wielkie_ascii(n));
    const qint64 lista = t.nsecsElapsed();
    t.restart();
    int trafien = 0;
    for (int i = 0; i < 20000; ++i)
        trafien += klucze.contains(marlune::wielkie_ascii(QStringLiteral("font %1").arg(i * 2)));
    const qint64 szukanie = t.nsecsElapsed();
    out << "40,000 families with foundries -> " << nazwy.size() << " names and keys in " << lista / 1e6
        << " ms; 20,000 lookups (" << trafien << " found) in " << szukanie / 1e6 << " ms\n";
    return 0;
}
