// Bytes kept during a save under a free name beside the document; and the
// copy of a file's content.
#include "StrazZmian.h"
#include "Zapis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace marlune::dokumenty::zapis {

// Copies the whole content of `z` into `do_` from the start, the size of
// `do_` becoming that of the copy, synced; `skrot` gets the digest of the
// bytes read.
WynikKroku kopiuj_tresc(const KrokiPliku &k, int z, const QString &nazwa_z, int do_, const QString &nazwa_do,
                        SkrotTresci *skrot)
{
    const std::unique_ptr<char[]> bufor = bufor_odczytu();
    off_t od = 0;
    for (;;) {
        const WartoscKroku<qsizetype> n = k.czytaj(z, nazwa_z, bufor.get(), ROZMIAR_BUFORA_ODCZYTU, od);
        if (!n)
            return n;
        const QByteArrayView czytane(bufor.get(), n.wartosc);
        if (skrot)
            skrot->dodaj(czytane);
        if (const WynikKroku w = czytane.isEmpty() ? WynikKroku() : k.zapisz(do_, nazwa_do, czytane, od); !w)
            return w;
        od += n.wartosc;
        if (n.wartosc < ROZMIAR_BUFORA_ODCZYTU)
            break;
    }
    if (const WynikKroku w = k.obetnij(do_, nazwa_do, od); !w)
        return w;
    return k.synchronizuj(do_, nazwa_do);
}

// A free name beside `cel` for bytes kept there: "a (zachowany).html",
// "a (zachowany 2).html", ...; the name's own part cut where the whole
// would pass the file system's limit.
QString nazwa_zachowanego(const QString &cel, int numer)
{
    const QFileInfo info(cel);
    const QString nazwa = info.fileName();
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    const QString dopisek = QStringLiteral(" (zachowany")
                            + (numer > 1 ? QLatin1Char(' ') + QString::number(numer) : QString()) + QLatin1Char(')');
    const qsizetype miejsce = NAME_MAX - QFile::encodeName(dopisek).size();
    const QString rozszerzenie = przytnij_nazwe(kropka > 0 ? nazwa.mid(kropka) : QString(), miejsce);
    const QString rdzen =
        przytnij_nazwe(kropka > 0 ? nazwa.left(kropka) : nazwa, miejsce - QFile::encodeName(rozszerzenie).size());
    return info.absolutePath() + QLatin1Char('/') + rdzen + dopisek + rozszerzenie;
}

// Gives the file `z` beside `cel` a free name of kept bytes: that name, or
// `z` itself where none could be taken.
QString nadaj_nazwe_zachowanego(const KrokiPliku &k, const QString &z, const QString &cel)
{
    for (int numer = 1; numer <= 100; ++numer) {
        const QString na = nazwa_zachowanego(cel, numer);
        const WynikKroku w = wstaw_bez_zastepowania(k, z, na);
        if (w)
            return na;
        if (w.blad != EEXIST)
            break;
    }
    return z;
}

} // namespace marlune::dokumenty::zapis
