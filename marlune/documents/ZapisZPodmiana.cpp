// Saving into a new file beside the old one, put in its place: a failed
// write leaves the old file whole.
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
#include <algorithm>
#include <optional>
#include <vector>

namespace marlune::dokumenty::zapis {

namespace {

// Gives the new file `nazwa` written beside `stary` the owner, group, mode
// bits and extended attributes of the old one; false where any of them
// cannot be kept.
bool przenies_wlasciwosci(const KrokiPliku &k, int fd, const QString &nazwa, const struct stat &stary,
                          const std::vector<AtrybutPliku> &atrybuty)
{
    struct stat nowy {};
    if (!k.fstat(fd, nazwa, nowy))
        return false;
    if ((nowy.st_uid != stary.st_uid || nowy.st_gid != stary.st_gid)
        && !k.zmien_wlasciciela(fd, nazwa, stary.st_uid, stary.st_gid))
        return false;
    // A folder's default ACL, given to every file made in it, is no part of
    // the old file: the new one carries the old one's ACL only.
    static constexpr char ACL[] = "system.posix_acl_access";
    const bool stary_acl =
        std::any_of(atrybuty.begin(), atrybuty.end(), [](const AtrybutPliku &a) { return a.nazwa == ACL; });
    if (!stary_acl) {
        const WynikKroku w = k.usun_atrybut(fd, nazwa, ACL);
        if (!w && w.blad != ENODATA && w.blad != ENOTSUP)
            return false;
    }
    // A change of owner may clear the set-id bits: the old mode is set last.
    if (!k.zmien_tryb(fd, nazwa, stary.st_mode & 07777))
        return false;
    for (const AtrybutPliku &a : atrybuty)
        if (!k.ustaw_atrybut(fd, nazwa, a))
            return false;
    return true;
}

} // namespace

WynikKroku usun_lub_zachowaj(const KrokiPliku &k, const QString &z, const QString &cel, const StaryPlik &stary,
                             SkutkiZapisu &s)
{
    struct stat wyjety {};
    bool zmieniony = true;
    WynikKroku w = k.lstat(z, wyjety);
    if (w && wyjety.st_dev == stary.st.st_dev && wyjety.st_ino == stary.st.st_ino)
        w = stary.zmieniony(k, cel, zmieniony);
    // Not looked at: nothing is known of another program's bytes.
    if (!w && w.blad != ENOENT)
        return w;
    if (w && !zmieniony)
        usun_stary(k, z, s);
    else
        s.zachowane << nadaj_nazwe_zachowanego(k, z, cel);
    return {};
}

WynikDanych usun_lub_przywroc(const KrokiPliku &k, const QString &z, const QString &cel, const StaryPlik &stary,
                              SkutkiZapisu &s, unsigned flagi)
{
    const WynikKroku w = usun_lub_zachowaj(k, z, cel, stary, s);
    if (w)
        return WynikDanych::Zapisano;
    s.przyczyna = w.blad;
    if (k.zmien_nazwe(z, cel, flagi)) {
        // `z` names the new file now.
        if (flagi & RENAME_EXCHANGE)
            k.usun(z);
    } else {
        s.kopia = nadaj_nazwe_zachowanego(k, z, cel);
    }
    return WynikDanych::Blad;
}

// Puts the new file `nowy`, written beside `cel`, in its place. Where the
// last look found a file there (`stary`), the two are exchanged in one step
// and the old one, taken out, is removed unless another program wrote into
// it since the look or put another file there meanwhile: then it is kept
// beside under a free name (`zachowane`), and so is whatever another
// program put under a name that was free at the look. Without the exchange
// (a file system that has none) see podmien_bez_wymiany.
WynikDanych podmien(const KrokiPliku &k, const QString &nowy, const QString &cel, StaryPlik &stary, SkutkiZapisu &s)
{
    WynikKroku w;
    for (int proba = 0; proba < 5; ++proba) {
        if (stary.fd < 0) {
            if ((w = wstaw(k, nowy, cel, s)))
                return WynikDanych::Zapisano;
            break;
        }
        if ((w = k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE)))
            // `nowy` names the file taken out.
            return usun_lub_przywroc(k, nowy, cel, stary, s, RENAME_EXCHANGE);
        if (w.blad == ENOENT) {
            // Removed since the look: the name is free.
            stary.zamknij();
            continue;
        }
        if (!bez_wymiany(w.blad))
            break;
        const WynikDanych d = podmien_bez_wymiany(k, nowy, cel, stary, s);
        if (d == WynikDanych::Zapisano)
            return d;
        // Ponow: nothing was under the name.
        w = {d == WynikDanych::Blad ? s.przyczyna : ENOENT};
        if (d == WynikDanych::Blad)
            break;
    }
    s.przyczyna = w.blad;
    k.usun(nowy);
    return WynikDanych::Blad;
}

// The file is last looked at once the new bytes are out and synced, right
// before the replace: whatever another program wrote into it during the
// write is seen, and what it writes after is kept (`zachowane`).
std::optional<WynikDanych> zapisz_z_podmiana(const QString &cel, DaneZapisu dane, const struct stat *stary,
                                             StrazZmian &straz, SkutkiZapisu &s)
{
    const KrokiPliku &k = straz.kroki();
    std::vector<AtrybutPliku> atrybuty;
    if (stary && !k.atrybuty(cel, atrybuty))
        return std::nullopt;
    QString nowy;
    // A file of a new name is made as any new file (with the process's
    // mask); one that takes an old file's place gets that file's mode.
    const WartoscKroku<int> fd = k.utworz_obok(cel, stary ? 0600 : 0666, nowy, RolaUkrytej::Nowy, stary ? quint64(stary->st_ino) : 0);
    if (!fd) {
        // A folder where no file can be made, its file writable all the same.
        if (stary && (fd.blad == EACCES || fd.blad == EPERM))
            return std::nullopt;
        s.przyczyna = fd.blad;
        return WynikDanych::Blad;
    }
    const ZamknijPlik zamknij{fd.wartosc};
    auto porzuc = [&](WynikDanych w) {
        k.usun(nowy);
        return w;
    };
    // A step failed: its error is the reason given.
    auto nieudany = [&](WynikKroku w) {
        s.przyczyna = w.blad;
        return porzuc(WynikDanych::Blad);
    };
    if (stary && !przenies_wlasciwosci(k, fd.wartosc, nowy, *stary, atrybuty)) {
        k.usun(nowy);
        return std::nullopt;
    }
    if (const WynikKroku w = dane.zapisz(k, fd.wartosc, nowy, 0, dane.size(), 0); !w)
        return nieudany(w);
    if (const WynikKroku w = k.synchronizuj(fd.wartosc, nowy); !w)
        return nieudany(w);
    // Read from the new file itself, the last write done: putting it under
    // the old name changes neither its size nor its modification time
    // (only its change time), so a program writing the file right after is
    // told apart from it.
    if (!k.fstat(fd.wartosc, nowy, s.po))
        s.po = {};
    StaryPlik dawny;
    if (const Podmiana p = straz.przed_podmiana(cel, dawny); p != Podmiana::Dalej) {
        s.przyczyna = straz.blad();
        return porzuc(po_spojrzeniu(p));
    }
    // Another file than the document's own: the user chose to replace it.
    if (!straz.pilnuje()) {
        if (const WynikKroku w = k.zmien_nazwe(nowy, cel, 0); !w)
            return nieudany(w);
        return WynikDanych::Zapisano;
    }
    const WynikDanych w = podmien(k, nowy, cel, dawny, s);
    // The name led elsewhere by then (a symbolic link pointed at another
    // file): that file is the document's now, and its write follows.
    if (w == WynikDanych::Zapisano && straz.sprawdz_nazwe(cel, nullptr, false) == Podmiana::Ponow)
        return WynikDanych::Ponow;
    return w;
}

} // namespace marlune::dokumenty::zapis
