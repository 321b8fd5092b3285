// Saving on a file system without the exchange of two names in one step
// (NTFS or exFAT through FUSE, NFS, SMB). Where it has hard links, the old
// file keeps a second, hidden name first and the new one is put over the
// name in one rename, so that the name never stands empty; where it has
// none (exFAT, SMB without unix extensions), the old file is taken away to
// a hidden name first, and the new one put under the name only while it is
// free: an end of the editor between the two leaves the name empty, and
// the next open offers the text back (Pozostalosci.cpp).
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

namespace marlune::dokumenty::zapis {

WynikKroku wstaw_bez_zastepowania(const KrokiPliku &k, const QString &z, const QString &na)
{
    WynikKroku w = k.zmien_nazwe(z, na, RENAME_NOREPLACE);
    if (w || !bez_wymiany(w.blad))
        return w;
    if ((w = k.dowiaz(z, na))) {
        k.usun(z);
        return w;
    }
    if (w.blad != EPERM && !bez_wymiany(w.blad))
        return w;
    struct stat st {};
    if (k.lstat(na, st))
        return {EEXIST};
    return k.zmien_nazwe(z, na, 0);
}

WynikKroku odsun(const KrokiPliku &k, const QString &cel, QString &wynik)
{
    const QFileInfo info(cel);
    for (int proba = 0; proba < 100; ++proba) {
        const QString na = ukryta_nazwa(info.absolutePath(), info.fileName(), RolaUkrytej::Stary);
        WynikKroku w = k.zmien_nazwe(cel, na, RENAME_NOREPLACE);
        if (!w && w.blad == EEXIST)
            continue;
        if (!w && bez_wymiany(w.blad)) {
            struct stat st {};
            if (k.lstat(na, st))
                continue;
            w = k.zmien_nazwe(cel, na, 0);
        }
        if (w)
            wynik = na;
        return w;
    }
    return {EEXIST};
}

namespace {

// Whatever stands under `cel` gets a second name, a free hidden one beside
// it (`wynik`), and `nowy` then takes the name in one rename over it.
// BezDowiazania: the link was refused (ENOENT where nothing was there),
// nothing done. Nieudane: the rename failed; the link is removed where the
// name still leads to its file, and left in `wynik` otherwise. `blad`
// gets the error of the step that failed.
enum class Zastapienie { Zrobione, BezDowiazania, Nieudane };
Zastapienie zastap_zachowujac(const KrokiPliku &k, const QString &nowy, const QString &cel, QString &wynik,
                              WynikKroku &blad)
{
    wynik.clear();
    const QFileInfo info(cel);
    QString na;
    for (int proba = 0;; ++proba) {
        na = ukryta_nazwa(info.absolutePath(), info.fileName(), RolaUkrytej::Stary);
        if ((blad = k.dowiaz(cel, na)))
            break;
        if (blad.blad != EEXIST || proba == 100)
            return Zastapienie::BezDowiazania;
    }
    if ((blad = k.zmien_nazwe(nowy, cel, 0))) {
        wynik = na;
        return Zastapienie::Zrobione;
    }
    struct stat ukryty {}, pod_nazwa {};
    if (k.lstat(na, ukryty) && k.lstat(cel, pod_nazwa) && ukryty.st_dev == pod_nazwa.st_dev
        && ukryty.st_ino == pod_nazwa.st_ino)
        k.usun(na);
    else
        wynik = na;
    return Zastapienie::Nieudane;
}

} // namespace

WynikKroku wstaw(const KrokiPliku &k, const QString &nowy, const QString &cel, SkutkiZapisu &s)
{
    for (int proba = 0; proba < 5; ++proba) {
        WynikKroku w = wstaw_bez_zastepowania(k, nowy, cel);
        if (w || w.blad != EEXIST)
            return w;
        // Another program's file there since the look.
        if ((w = k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE))) {
            s.zachowane << nadaj_nazwe_zachowanego(k, nowy, cel);
            return w;
        }
        if (w.blad == ENOENT)
            continue;
        if (!bez_wymiany(w.blad))
            return w;
        QString obcy;
        const Zastapienie z = zastap_zachowujac(k, nowy, cel, obcy, w);
        if (!obcy.isEmpty())
            s.zachowane << nadaj_nazwe_zachowanego(k, obcy, cel);
        if (z != Zastapienie::BezDowiazania)
            return w;
        if (w.blad == ENOENT)
            continue;
        if ((w = odsun(k, cel, obcy)))
            s.zachowane << nadaj_nazwe_zachowanego(k, obcy, cel);
        else if (w.blad != ENOENT)
            return w;
    }
    return {EEXIST};
}

WynikDanych podmien_bez_wymiany(const KrokiPliku &k, const QString &nowy, const QString &cel, StaryPlik &stary,
                                SkutkiZapisu &s)
{
    QString wyjety;
    WynikKroku w;
    const Zastapienie z = zastap_zachowujac(k, nowy, cel, wyjety, w);
    auto nieudane = [&] {
        s.przyczyna = w.blad;
        return WynikDanych::Blad;
    };
    // The old file, under its hidden name, once the new one took the name.
    auto usun_lub_przywroc_wyjety = [&] { return usun_lub_przywroc(k, wyjety, cel, stary, s, 0); };
    if (z == Zastapienie::Nieudane && !wyjety.isEmpty() && !usun_lub_zachowaj(k, wyjety, cel, stary, s))
        // Not known what it holds: kept, and named as the old content.
        s.kopia = nadaj_nazwe_zachowanego(k, wyjety, cel);
    if (z == Zastapienie::Zrobione)
        return usun_lub_przywroc_wyjety();
    if (z == Zastapienie::Nieudane)
        return nieudane();
    // Without hard links the old file goes away first, and the name stands
    // empty until the new one takes it.
    if (w.blad != ENOENT)
        w = odsun(k, cel, wyjety);
    if (!w) {
        if (w.blad != ENOENT)
            return nieudane();
        stary.zamknij();
        return WynikDanych::Ponow;
    }
    if (!(w = wstaw(k, nowy, cel, s))) {
        // The old file goes back, or stays kept beside where the name
        // was taken meanwhile.
        if (!wstaw_bez_zastepowania(k, wyjety, cel))
            s.zachowane << nadaj_nazwe_zachowanego(k, wyjety, cel);
        return nieudane();
    }
    return usun_lub_przywroc_wyjety();
}

} // namespace marlune::dokumenty::zapis
