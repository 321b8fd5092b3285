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

// Puts `z` under the name `na` only while no file is there: 0, EEXIST
// where one is, or the errno of a failure. Where the system cannot refuse a
// replacement in one rename, a hard link refuses it; where even links are
// refused, the name is looked at right before it is taken.
int wstaw_bez_zastepowania(const KrokiPliku &k, const QString &z, const QString &na)
{
    if (k.zmien_nazwe(z, na, RENAME_NOREPLACE) == 0)
        return 0;
    if (!bez_wymiany(errno))
        return errno;
    if (k.dowiaz(z, na) == 0) {
        k.usun(z);
        return 0;
    }
    if (errno != EPERM && !bez_wymiany(errno))
        return errno;
    struct stat st {};
    if (k.lstat(na, st) == 0)
        return EEXIST;
    return k.zmien_nazwe(z, na, 0) == 0 ? 0 : errno;
}

// Takes whatever stands under `cel` away to a free hidden name beside it
// (`wynik`) in one step; false (errno set, ENOENT where nothing was there)
// where it could not.
bool odsun(const KrokiPliku &k, const QString &cel, QString &wynik)
{
    const QFileInfo info(cel);
    for (int proba = 0; proba < 100; ++proba) {
        const QString na = ukryta_nazwa(info.absolutePath(), info.fileName());
        if (k.zmien_nazwe(cel, na, RENAME_NOREPLACE) == 0) {
            wynik = na;
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (!bez_wymiany(errno))
            return false;
        struct stat st {};
        if (k.lstat(na, st) == 0)
            continue;
        if (k.zmien_nazwe(cel, na, 0) != 0)
            return false;
        wynik = na;
        return true;
    }
    errno = EEXIST;
    return false;
}

namespace {

// Whatever stands under `cel` gets a second name, a free hidden one beside
// it (`wynik`), and `nowy` then takes the name in one rename over it.
// BezDowiazania: the link was refused (errno set; ENOENT where nothing was
// there), nothing done. Nieudane: the rename failed (errno set); the link
// is removed where the name still leads to its file, and left in `wynik`
// otherwise.
enum class Zastapienie { Zrobione, BezDowiazania, Nieudane };
Zastapienie zastap_zachowujac(const KrokiPliku &k, const QString &nowy, const QString &cel, QString &wynik)
{
    wynik.clear();
    const QFileInfo info(cel);
    QString na;
    for (int proba = 0;; ++proba) {
        na = ukryta_nazwa(info.absolutePath(), info.fileName());
        if (k.dowiaz(cel, na) == 0)
            break;
        if (errno != EEXIST || proba == 100)
            return Zastapienie::BezDowiazania;
    }
    if (k.zmien_nazwe(nowy, cel, 0) == 0) {
        wynik = na;
        return Zastapienie::Zrobione;
    }
    const int e = errno;
    struct stat ukryty {}, pod_nazwa {};
    if (k.lstat(na, ukryty) == 0 && k.lstat(cel, pod_nazwa) == 0 && ukryty.st_dev == pod_nazwa.st_dev
        && ukryty.st_ino == pod_nazwa.st_ino)
        k.usun(na);
    else
        wynik = na;
    errno = e;
    return Zastapienie::Nieudane;
}

} // namespace

// Puts `nowy` under the name `cel`, free at the last look: whatever another
// program put there since is taken out and kept beside. False (errno set)
// where it could not.
bool wstaw(const KrokiPliku &k, const QString &nowy, const QString &cel, SkutkiZapisu &s)
{
    for (int proba = 0; proba < 5; ++proba) {
        const int w = wstaw_bez_zastepowania(k, nowy, cel);
        if (w == 0)
            return true;
        if (w != EEXIST) {
            errno = w;
            return false;
        }
        // Another program's file there since the look.
        if (k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE) == 0) {
            s.zachowane << nadaj_nazwe_zachowanego(k, nowy, cel);
            return true;
        }
        if (errno == ENOENT)
            continue;
        if (!bez_wymiany(errno))
            return false;
        QString obcy;
        const Zastapienie z = zastap_zachowujac(k, nowy, cel, obcy);
        if (!obcy.isEmpty()) {
            const int e = errno;
            s.zachowane << nadaj_nazwe_zachowanego(k, obcy, cel);
            errno = e;
        }
        if (z != Zastapienie::BezDowiazania)
            return z == Zastapienie::Zrobione;
        if (errno == ENOENT)
            continue;
        if (odsun(k, cel, obcy))
            s.zachowane << nadaj_nazwe_zachowanego(k, obcy, cel);
        else if (errno != ENOENT)
            return false;
    }
    errno = EEXIST;
    return false;
}

WynikDanych podmien_bez_wymiany(const KrokiPliku &k, const QString &nowy, const QString &cel, StaryPlik &stary,
                                SkutkiZapisu &s)
{
    QString wyjety;
    const Zastapienie z = zastap_zachowujac(k, nowy, cel, wyjety);
    if (!wyjety.isEmpty()) {
        const int e = errno;
        usun_lub_zachowaj(k, wyjety, cel, stary, s);
        errno = e;
    }
    if (z != Zastapienie::BezDowiazania)
        return z == Zastapienie::Zrobione ? WynikDanych::Zapisano : WynikDanych::Blad;
    // Without hard links the old file goes away first, and the name stands
    // empty until the new one takes it.
    if (errno == ENOENT || !odsun(k, cel, wyjety)) {
        if (errno != ENOENT)
            return WynikDanych::Blad;
        stary.zamknij();
        return WynikDanych::Ponow;
    }
    if (!wstaw(k, nowy, cel, s)) {
        // The old file goes back, or stays kept beside where the name
        // was taken meanwhile.
        const int e = errno;
        if (wstaw_bez_zastepowania(k, wyjety, cel) != 0)
            s.zachowane << nadaj_nazwe_zachowanego(k, wyjety, cel);
        errno = e;
        return WynikDanych::Blad;
    }
    usun_lub_zachowaj(k, wyjety, cel, stary, s);
    return WynikDanych::Zapisano;
}

} // namespace marlune::dokumenty::zapis
