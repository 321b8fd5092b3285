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
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace marlune::dokumenty::zapis {

namespace {

struct Atrybut {
    QByteArray nazwa;
    QByteArray wartosc;
};

// The extended attributes of a file (ACLs and security labels among them);
// false when they cannot be read.
bool atrybuty_pliku(const QByteArray &sciezka, std::vector<Atrybut> &wynik)
{
    wynik.clear();
    QByteArray nazwy;
    for (;;) {
        const ssize_t n = listxattr(sciezka.constData(), nullptr, 0);
        if (n < 0)
            return errno == ENOTSUP;
        if (n == 0)
            return true;
        nazwy.resize(n);
        const ssize_t m = listxattr(sciezka.constData(), nazwy.data(), size_t(n));
        if (m >= 0) {
            nazwy.resize(m);
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    for (const QByteArray &nazwa : nazwy.split('\0')) {
        if (nazwa.isEmpty())
            continue;
        Atrybut a{nazwa, {}};
        for (;;) {
            const ssize_t n = getxattr(sciezka.constData(), nazwa.constData(), nullptr, 0);
            if (n < 0)
                return false;
            a.wartosc.resize(n);
            const ssize_t m = getxattr(sciezka.constData(), nazwa.constData(), a.wartosc.data(), size_t(n));
            if (m >= 0) {
                a.wartosc.resize(m);
                break;
            }
            if (errno != ERANGE)
                return false;
        }
        wynik.push_back(std::move(a));
    }
    return true;
}

// Gives the new file `nazwa` written beside `stary` the owner, group, mode
// bits and extended attributes of the old one; false where any of them
// cannot be kept.
bool przenies_wlasciwosci(const KrokiPliku &k, int fd, const QString &nazwa, const struct stat &stary,
                          const std::vector<Atrybut> &atrybuty)
{
    struct stat nowy {};
    if (k.fstat(fd, nazwa, nowy) != 0)
        return false;
    if (nowy.st_uid != stary.st_uid || nowy.st_gid != stary.st_gid) {
        if (::fchown(fd, stary.st_uid, stary.st_gid) != 0)
            return false;
    }
    // A folder's default ACL, given to every file made in it, is no part of
    // the old file: the new one carries the old one's ACL only.
    static constexpr char ACL[] = "system.posix_acl_access";
    const bool stary_acl = std::any_of(atrybuty.begin(), atrybuty.end(), [](const Atrybut &a) { return a.nazwa == ACL; });
    if (!stary_acl && ::fremovexattr(fd, ACL) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    // A change of owner may clear the set-id bits: the old mode is set last.
    if (::fchmod(fd, stary.st_mode & 07777) != 0)
        return false;
    for (const Atrybut &a : atrybuty)
        if (::fsetxattr(fd, a.nazwa.constData(), a.wartosc.constData(), size_t(a.wartosc.size()), 0) != 0)
            return false;
    return true;
}

} // namespace

void usun_lub_zachowaj(const KrokiPliku &k, const QString &z, const QString &cel, const StaryPlik &stary,
                       SkutkiZapisu &s)
{
    struct stat wyjety {};
    if (k.lstat(z, wyjety) == 0 && wyjety.st_dev == stary.st.st_dev && wyjety.st_ino == stary.st.st_ino
        && !stary.zmieniony(k, cel))
        k.usun(z);
    else
        s.zachowane << nadaj_nazwe_zachowanego(k, z, cel);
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
    for (int proba = 0; proba < 5; ++proba) {
        if (stary.fd < 0) {
            if (!wstaw(k, nowy, cel, s))
                break;
            return WynikDanych::Zapisano;
        }
        if (k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE) == 0) {
            // `nowy` names the file taken out.
            usun_lub_zachowaj(k, nowy, cel, stary, s);
            return WynikDanych::Zapisano;
        }
        if (errno == ENOENT) {
            // Removed since the look: the name is free.
            stary.zamknij();
            continue;
        }
        if (!bez_wymiany(errno))
            break;
        const WynikDanych w = podmien_bez_wymiany(k, nowy, cel, stary, s);
        if (w == WynikDanych::Zapisano)
            return w;
        if (w == WynikDanych::Blad)
            break;
    }
    s.przyczyna = errno;
    k.usun(nowy);
    return WynikDanych::Blad;
}

// Writes `dane` as the file `cel`: into a new file beside it, put in its
// place (podmien), so a failed write leaves the old file whole; the new
// file takes the old one's owner, group and extended attributes. Where it
// could not keep them, or the file has other names, or no new file can be
// made in its folder, the file is written in place instead. The file is
// last looked at once the new bytes are out and synced, right before the
// replace: whatever another program wrote into it during the write is
// seen, and what it writes after is kept (`zachowane`; in place, behind
// the text: `dopisane`). `s.po` gets the state of the file written.
WynikDanych zapisz_dane(const QString &cel, DaneZapisu dane, StrazZmian &straz, SkutkiZapisu &s)
{
    const KrokiPliku &k = straz.kroki();
    s.przyczyna = 0;
    // First, so that a hidden second name left by one does not make the
    // file look hard-linked.
    sprzatnij_pozostalosci(k, cel, dane, s);
    struct stat stary {};
    const bool istnieje = k.stat(cel, stary) == 0 && S_ISREG(stary.st_mode);
    std::vector<Atrybut> atrybuty;
    if (istnieje && (stary.st_nlink > 1 || !atrybuty_pliku(QFile::encodeName(cel), atrybuty)))
        return zapisz_w_miejscu(cel, dane, s, straz);
    QString nowy;
    // A file of a new name is made as any new file (with the process's
    // mask); one that takes an old file's place gets that file's mode.
    const int fd = k.utworz_obok(cel, istnieje ? 0600 : 0666, nowy);
    if (fd < 0) {
        // A folder where no file can be made, its file writable all the same.
        if (istnieje && (errno == EACCES || errno == EPERM))
            return zapisz_w_miejscu(cel, dane, s, straz);
        s.przyczyna = errno;
        return WynikDanych::Blad;
    }
    const ZamknijPlik zamknij{fd};
    auto porzuc = [&](WynikDanych w) {
        k.usun(nowy);
        return w;
    };
    // A step failed: its error is the reason given.
    auto nieudany = [&] {
        s.przyczyna = errno;
        return porzuc(WynikDanych::Blad);
    };
    if (istnieje && !przenies_wlasciwosci(k, fd, nowy, stary, atrybuty)) {
        k.usun(nowy);
        return zapisz_w_miejscu(cel, dane, s, straz);
    }
    if (!dane.zapisz(k, fd, nowy, 0, dane.size(), 0) || !k.synchronizuj(fd, nowy))
        return nieudany();
    // Read from the new file itself, the last write done: putting it under
    // the old name changes neither its size nor its modification time
    // (only its change time), so a program writing the file right after is
    // told apart from it.
    if (k.fstat(fd, nowy, s.po) != 0)
        s.po = {};
    StaryPlik dawny;
    if (const Podmiana p = straz.przed_podmiana(cel, dawny); p != Podmiana::Dalej)
        return porzuc(po_spojrzeniu(p));
    // Another file than the document's own: the user chose to replace it.
    if (!straz.pilnuje())
        return k.zmien_nazwe(nowy, cel, 0) == 0 ? WynikDanych::Zapisano : nieudany();
    const WynikDanych w = podmien(k, nowy, cel, dawny, s);
    // The name led elsewhere by then (a symbolic link pointed at another
    // file): that file is the document's now, and its write follows.
    if (w == WynikDanych::Zapisano && straz.sprawdz_nazwe(cel, nullptr, false) == Podmiana::Ponow)
        return WynikDanych::Ponow;
    return w;
}

} // namespace marlune::dokumenty::zapis
