// The steps of writing a document's bytes to its file, shared by the
// save's paths: renamed over (ZapisZPodmiana.cpp), without the exchange
// (ZapisBezWymiany.cpp), in place (ZapisWMiejscu.cpp), the bytes kept for
// another program (Zachowane.cpp), and the look at another program's
// changes (StrazZmian.h).
#pragma once

#include "Wewnetrzne.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace marlune::dokumenty::zapis {

class StaryPlik;
class StrazZmian;

// What the last look at the file, taken right before the new bytes replace
// it, allows: go on, keep the file (the user's "Nie"), start the write again
// (the name leads to another file now), refuse with the write's message, or
// (in place) copy the file again: it is to be replaced as it stands now.
enum class Podmiana { Dalej, Porzuc, Ponow, Blad, Znowu };
enum class WynikDanych { Zapisano, Blad, Porzucono, Ponow };

inline WynikDanych po_spojrzeniu(Podmiana p)
{
    return p == Podmiana::Porzuc ? WynikDanych::Porzucono : p == Podmiana::Ponow ? WynikDanych::Ponow : WynikDanych::Blad;
}

// Where bytes of a save went in a file written in place: `dlugosc` bytes
// from `dane` in the save's bytes, at `plik` in the file.
struct Odcinek {
    qint64 plik, dlugosc, dane;
};

// The bytes of a save: a byte-order mark, then the text.
struct DaneZapisu {
    QByteArrayView bom, tekst;
    qsizetype size() const { return bom.size() + tekst.size(); }
    // Bytes `od` to `do_` of the two together, written at `gdzie`.
    WynikKroku zapisz(const KrokiPliku &k, int fd, const QString &nazwa, qint64 od, qint64 do_, off_t gdzie) const
    {
        for (const auto &[czesc, poczatek] : {std::pair{bom, qint64(0)}, std::pair{tekst, qint64(bom.size())}}) {
            const qint64 a = std::max(od, poczatek), b = std::min(do_, poczatek + czesc.size());
            if (a >= b)
                continue;
            if (const WynikKroku w = k.zapisz(fd, nazwa, czesc.sliced(a - poczatek, b - a), gdzie + off_t(a - od)); !w)
                return w;
        }
        return {};
    }
    // Bytes `od` to `do_` appended, each call of the write at the file's
    // end as it then was; `nasze` gets where they went.
    WynikKroku dopisz(const KrokiPliku &k, int fd, const QString &nazwa, qint64 od, qint64 do_,
                std::vector<Odcinek> &nasze) const;
    // `v` holds the bytes from `od` on.
    bool rowne(qint64 od, QByteArrayView v) const
    {
        for (const auto &[czesc, poczatek] : {std::pair{bom, qint64(0)}, std::pair{tekst, qint64(bom.size())}}) {
            const qint64 a = std::max(od, poczatek), b = std::min(od + v.size(), poczatek + czesc.size());
            if (a < b && czesc.sliced(a - poczatek, b - a) != v.sliced(a - od, b - a))
                return false;
        }
        return true;
    }
};


// What one write of a document's bytes leaves besides its result.
struct SkutkiZapisu {
    QString kopia;            // the old content, where it could not be put back
    QStringList zachowane;    // files another program's bytes were kept in
    qint64 dopisane = 0;      // bytes another program appended, kept behind the text
    // Files with the old content a save that went through could not
    // remove (a hidden name beside, a copy in the temporary folder), and
    // the error of the first removal that failed.
    QStringList nieusuniete;
    int przyczyna_nieusuniecia = 0;
    int przyczyna = 0;        // the error of the step that failed
    // The step that failed was made in the temporary folder, this one.
    QString folder_tymczasowy;
    // (in place) Another program changed the file during the write: the
    // write stopped there, and the file may hold its bytes and the editor's.
    bool mieszanina = false;
    // (in place) Some of the editor's bytes went in before it stopped.
    bool nasze_w_pliku = false;
    struct stat po {};        // the file written as it then stood (all zero where unknown)
};

// Two stats of one file say the same: nothing was written to it between
// them (as far as its clock shows).
inline bool te_same_staty(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Removes a file of the old content once the save went through; where it
// cannot, it is noted for the save's message.
inline void usun_stary(const KrokiPliku &k, const QString &z, SkutkiZapisu &s)
{
    if (const WynikKroku w = k.usun(z); !w) {
        if (s.nieusuniete.isEmpty())
            s.przyczyna_nieusuniecia = w.blad;
        s.nieusuniete << z;
    }
}

// The system has no such rename (a file system without the exchange, or
// one that cannot refuse a replacement by itself).
inline bool bez_wymiany(int e)
{
    return e == EINVAL || e == ENOSYS || e == ENOTSUP;
}

// Copies the whole content of `z` into `do_` from the start, the size of
// `do_` becoming that of the copy, synced; `skrot` gets the digest of the
// bytes read.
WynikKroku kopiuj_tresc(const KrokiPliku &k, int z, const QString &nazwa_z, int do_, const QString &nazwa_do,
                  SkrotTresci *skrot = nullptr);

// A free name beside `cel` for bytes kept there: "a (zachowany).html",
// "a (zachowany 2).html", ...; the name's own part cut where the whole
// would pass the file system's limit.
QString nazwa_zachowanego(const QString &cel, int numer);
// Gives the file `z` beside `cel` a free name of kept bytes: that name, or
// `z` itself where none could be taken.
QString nadaj_nazwe_zachowanego(const KrokiPliku &k, const QString &z, const QString &cel);

// Puts `z` under the name `na` only while no file is there: EEXIST where
// one is. Where the system cannot refuse a replacement in one rename, a
// hard link refuses it; where even links are refused, the name is looked
// at right before it is taken.
WynikKroku wstaw_bez_zastepowania(const KrokiPliku &k, const QString &z, const QString &na);
// Takes whatever stands under `cel` away to a free hidden name beside it
// (`wynik`) in one step; ENOENT where nothing was there.
WynikKroku odsun(const KrokiPliku &k, const QString &cel, QString &wynik);
// Puts `nowy` under the name `cel`, free at the last look: whatever another
// program put there since is taken out and kept beside.
WynikKroku wstaw(const KrokiPliku &k, const QString &nowy, const QString &cel, SkutkiZapisu &s);

// Without the exchange: the file under `cel` kept by a second, hidden name
// and `nowy` renamed over it (where hard links are refused: the old file
// taken away to a hidden name first and `nowy` put there while the name
// is free), the old one then removed or kept beside (usun_lub_zachowaj).
// Ponow where nothing was under the name; Blad with the error in
// `s.przyczyna`.
WynikDanych podmien_bez_wymiany(const KrokiPliku &k, const QString &nowy, const QString &cel, StaryPlik &stary,
                                SkutkiZapisu &s);
// The file taken out, named `z` now: removed when it is the one looked at
// and nothing wrote into it since; kept beside otherwise. Where a look at
// it failed (with anything but "no such file"), nothing is done and that
// error is given.
WynikKroku usun_lub_zachowaj(const KrokiPliku &k, const QString &z, const QString &cel, const StaryPlik &stary,
                             SkutkiZapisu &s);
// The same once the new file took the name; where the look failed, the
// file taken out goes back under the name (renamed with `flagi`: an
// exchange takes the new file out, and it is removed), and the save fails
// with that error; where even that fails, the old file stays beside under
// a free name (`kopia`). Zapisano or Blad.
WynikDanych usun_lub_przywroc(const KrokiPliku &k, const QString &z, const QString &cel, const StaryPlik &stary,
                              SkutkiZapisu &s, unsigned flagi);

// What an interrupted save left beside `cel` (Pozostalosci.cpp), before a
// save of it: a second name of a file (a hidden link), an empty file, or
// one holding what `cel` holds or `dane` is removed; any other stays for
// the next open to name.
void sprzatnij_pozostalosci(const KrokiPliku &k, const QString &cel, DaneZapisu dane, SkutkiZapisu &s);

// The two paths of writing `dane` as the file `cel`; the save chooses
// between them (zapisz_dane in Zapisywanie.cpp). Each gives its result and
// `s` what else it left; `s.po` the state of the file written.
//
// Into a new file beside `cel`, put in its place (ZapisZPodmiana.cpp);
// `stary` is the file under the name when the save began (null where none
// was). Nothing, with nothing left behind, where the new file cannot take
// the old one's place: the old one's extended attributes cannot be read,
// or its owner, group, mode or attributes cannot be given to the new one,
// or the folder lets no new file be made.
std::optional<WynikDanych> zapisz_z_podmiana(const QString &cel, DaneZapisu dane, const struct stat *stary,
                                             StrazZmian &straz, SkutkiZapisu &s);
// Over the file itself (ZapisWMiejscu.cpp).
WynikDanych zapisz_w_miejscu(const QString &cel, DaneZapisu dane, StrazZmian &straz, SkutkiZapisu &s);

} // namespace marlune::dokumenty::zapis
