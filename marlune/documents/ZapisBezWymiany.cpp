// Saving on a file system without the exchange of two names in one step
// (NTFS or exFAT through FUSE, NFS, SMB): the old file is taken away to a
// hidden name first, and the new one put under the name only while it is
// free.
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
    if (!odsun(k, cel, wyjety)) {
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
