// Cost of the settings store at a first start, which writes a few hundred
// values one by one and then reads them all, in the per-user form and in the portable
// INI form. Run: bench_ustawienia [rounds]
#include "Wspolne.h"

#include "shell/TabelaUstawien.h"
#include "shell/Ustawienia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

using namespace marlune;

namespace {

struct Wartosc {
    QString klucz;
    QString nazwa;
    QString tekst;
};

// The shape of the first-run defaults: the main key, six browsers, 198
// syntax colours, the shortcut marker and a share of the shortcuts.
QList<Wartosc> wartosci_pierwszego_uruchomienia()
{
    QList<Wartosc> w;
    for (const Ustawienie &u : tabela_ustawien)
        w.append({klucz_glowny, QString::fromUtf8(u.nazwa), QString::fromUtf8(u.domyslna)});
    for (int i = 1; i <= 6; ++i)
        w.append({klucz_przegladarek, QString::number(i), QStringLiteral("firefox.exe")});
    const int elementy[] = {12, 9, 8, 9, 14, 1, 13};
    for (int j = 0; j < 7; ++j)
        for (int e = 0; e < elementy[j]; ++e)
            for (int p = 0; p < 3; ++p)
                w.append({klucz_podswietlenia_skladni, QStringLiteral("%1.%2.%3").arg(j).arg(e).arg(p),
                          QStringLiteral("-")});
    w.append({klucz_skrotow_klawiaturowych, QStringLiteral("OK"), QStringLiteral("1")});
    for (int i = 0; i < 40; ++i)
        w.append({klucz_skrotow_klawiaturowych, QStringLiteral("1.%1").arg(i), QStringLiteral("16462")});
    return w;
}

void zmierz(QTextStream &out, const QString &opis, const QString &wersja, int rundy)
{
    const auto wartosci = wartosci_pierwszego_uruchomienia();
    qint64 zapis_ms = 0;
    qint64 odczyt_ms = 0;
    for (int r = 0; r < rundy; ++r) {
        QTemporaryDir katalog;
        bench::magazyn_ustawien(katalog, wersja);
        QElapsedTimer t;
        t.start();
        for (const Wartosc &w : wartosci)
            if (!zapisz_do_rejestru_Marlune(w.klucz, w.nazwa, w.tekst))
                out << "zapis nieudany: " << w.nazwa << "\n";
        zapis_ms += t.elapsed();
        t.restart();
        for (const Wartosc &w : wartosci)
            if (pobierz_z_rejestru_Marlune(w.klucz, w.nazwa) != w.tekst)
                out << "odczyt rozny: " << w.nazwa << "\n";
        odczyt_ms += t.elapsed();
    }
    out << opis << ": " << wartosci.size() << " zapisów " << double(zapis_ms) / rundy
        << " ms, odczytów " << double(odczyt_ms) / rundy << " ms (średnio z " << rundy << ")\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rundy = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTextStream out(stdout);
    zmierz(out, QStringLiteral("rejestr (plik użytkownika)"), QStringLiteral("8.6"), rundy);
    zmierz(out, QStringLiteral("przenośny (pliki INI)"), QStringLiteral("8.6 portable"), rundy);
    ustaw_konfiguracje_magazynu({});
    return 0;
}
