// Writing documents: "Zapisz", "Zapisz jako..." and "Zapisz wszystkie".
#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "shell/FiltrZapisu.h"
#include "shell/Funkcje.h"
#include "shell/OknoPliku.h"
#include "shell/Unit1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dialogi.h>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <komunikat.h>
#include <optional>
#include <stdexcept>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

void blad(TForm1 &okno, const QString &tekst)
{
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

const QString INNA_NAZWA = QStringLiteral("\r\nProszę użyć innej nazwy i spróbować ponownie.");

// Why a file step failed, in the user's words; the system's own text for
// what is seldom met.
QString powod_bledu(int e)
{
    switch (e) {
    case 0: return {};
    case ENOSPC: return QStringLiteral("Brak miejsca na dysku.");
    case EDQUOT: return QStringLiteral("Wyczerpany przydział miejsca na dysku.");
    case EACCES:
    case EPERM: return QStringLiteral("Brak uprawnień.");
    case ENAMETOOLONG: return QStringLiteral("Nazwa pliku jest za długa.");
    case EROFS: return QStringLiteral("System plików jest tylko do odczytu.");
    case EFBIG: return QStringLiteral("Plik jest za duży.");
    case EIO: return QStringLiteral("Błąd wejścia-wyjścia.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zbyt wiele otwartych plików.");
    case EAGAIN: return QStringLiteral("Plik jest chwilowo zablokowany przez inny program.");
    case ELOOP: return QStringLiteral("Zbyt wiele poziomów dowiązań symbolicznych.");
    default: return opis_bledu_systemowego(e).trimmed();
    }
}

void komunikat_bledu_zapisu(TForm1 &okno, const QString &sciezka, const QString &kopia = {}, int przyczyna = 0)
{
    const QString powod = powod_bledu(przyczyna);
    const QString dopisek = powod.isEmpty() ? QString() : QStringLiteral("\r\n") + powod;
    if (!kopia.isEmpty()) {
        // The old text could not be put back: say where it is kept.
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'.") + dopisek
                       + QStringLiteral("\r\nPoprzednia zawartość pliku została zachowana w pliku '") + kopia
                       + QStringLiteral("'."));
        return;
    }
    const QFileInfo info(sciezka);
    const bool istnieje = info.exists();
    // A reason of its own (no space, a name too long) says more than what
    // the path looks like now; a place that cannot be written (no
    // permission, no such folder) is said as such.
    const bool tylko_do_odczytu =
        plik_tylko_do_odczytu(sciezka)
        && (przyczyna == 0 || przyczyna == EACCES || przyczyna == EPERM || przyczyna == EROFS || przyczyna == ENOENT
            || przyczyna == ENOTDIR);
    if (tylko_do_odczytu && istnieje)
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("', ponieważ ma on ustawiony atrybut \"tylko do odczytu\".\r\n"
                                        "Spróbuj zapisać plik pod inną nazwą lub usuń atrybut \"tylko do "
                                        "odczytu\" i spróbuj ponownie."));
    else if (tylko_do_odczytu)
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("'. Wybrana lokalizacja jest zabezpieczona przed zapisem lub brak "
                                        "uprawnień do zapisywania w wybranej lokalizacji."));
    else
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'.") + dopisek);
}

// --- writing the bytes, keeping what the file was ---------------------------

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
    bool zapisz(const KrokiPliku &k, int fd, const QString &nazwa, qint64 od, qint64 do_, off_t gdzie) const
    {
        for (const auto &[czesc, poczatek] : {std::pair{bom, qint64(0)}, std::pair{tekst, qint64(bom.size())}}) {
            const qint64 a = std::max(od, poczatek), b = std::min(do_, poczatek + czesc.size());
            if (a < b && !k.zapisz(fd, nazwa, czesc.sliced(a - poczatek, b - a), gdzie + off_t(a - od)))
                return false;
        }
        return true;
    }
    // Bytes `od` to `do_` appended, each call of the write at the file's
    // end as it then was; `nasze` gets where they went.
    bool dopisz(const KrokiPliku &k, int fd, const QString &nazwa, qint64 od, qint64 do_,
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

bool DaneZapisu::dopisz(const KrokiPliku &k, int fd, const QString &nazwa, qint64 od, qint64 do_,
                        std::vector<Odcinek> &nasze) const
{
    for (const auto &[czesc, poczatek] : {std::pair{bom, qint64(0)}, std::pair{tekst, qint64(bom.size())}}) {
        const qint64 a = std::max(od, poczatek), b = std::min(do_, poczatek + czesc.size());
        if (a >= b)
            continue;
        std::vector<KrokiPliku::Dopisek> gdzie;
        const bool ok = k.dopisz(fd, nazwa, czesc.sliced(a - poczatek, b - a), gdzie);
        qint64 z = a;
        for (const KrokiPliku::Dopisek &d : gdzie) {
            nasze.push_back({qint64(d.od), qint64(d.dlugosc), z});
            z += d.dlugosc;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Copies the whole content of `z` into `do_` from the start, the size of
// `do_` becoming that of the copy, synced; `skrot` gets the digest of the
// bytes read.
bool kopiuj_tresc(const KrokiPliku &k, int z, const QString &nazwa_z, int do_, const QString &nazwa_do,
                  SkrotTresci *skrot = nullptr)
{
    const std::unique_ptr<char[]> bufor = bufor_odczytu();
    off_t od = 0;
    for (;;) {
        const qsizetype n = k.czytaj(z, nazwa_z, bufor.get(), ROZMIAR_BUFORA_ODCZYTU, od);
        if (n < 0)
            return false;
        if (skrot)
            skrot->dodaj(QByteArrayView(bufor.get(), n));
        if (n > 0 && !k.zapisz(do_, nazwa_do, QByteArrayView(bufor.get(), n), od))
            return false;
        od += n;
        if (n < ROZMIAR_BUFORA_ODCZYTU)
            break;
    }
    return k.obetnij(do_, nazwa_do, od) && k.synchronizuj(do_, nazwa_do);
}

// Two stats of one file say the same: nothing was written to it between
// them (as far as its clock shows).
bool te_same_staty(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The file the last look found under the name, for a new file to be put in
// its place: kept open until then, so that what another program writes
// into it after the look is still there to be read, and watched, so that a
// write that leaves its size and times as they were still shows.
class StaryPlik {
public:
    StaryPlik() = default;
    StaryPlik(const StaryPlik &) = delete;
    StaryPlik &operator=(const StaryPlik &) = delete;
    ~StaryPlik() { zamknij(); }

    void zamknij()
    {
        if (obserwator_ >= 0)
            ::close(obserwator_);
        if (fd >= 0)
            ::close(fd);
        fd = obserwator_ = -1;
    }
    // Writes into the open file are watched from now on, where the system
    // lets them be.
    void obserwuj()
    {
        if (obserwator_ >= 0 || fd < 0)
            return;
        obserwator_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const QByteArray plik = "/proc/self/fd/" + QByteArray::number(fd);
        if (obserwator_ >= 0 && ::inotify_add_watch(obserwator_, plik.constData(), IN_MODIFY) < 0) {
            ::close(obserwator_);
            obserwator_ = -1;
        }
    }
    // Written since the look: its size or modification time moved, or the
    // watch saw a write. (Its change time moves with the replace itself.)
    bool zmieniony(const KrokiPliku &k, const QString &nazwa) const
    {
        struct stat teraz {};
        if (k.fstat(fd, nazwa, teraz) != 0)
            return true;
        if (teraz.st_size != st.st_size || teraz.st_mtim.tv_sec != st.st_mtim.tv_sec
            || teraz.st_mtim.tv_nsec != st.st_mtim.tv_nsec)
            return true;
        if (obserwator_ < 0)
            return false;
        alignas(struct inotify_event) char zdarzenia[4096];
        // A write, or a queue run over.
        return ::read(obserwator_, zdarzenia, sizeof zdarzenia) > 0;
    }

    int fd = -1;
    struct stat st {}; // as the look ended

private:
    int obserwator_ = -1;
};

// What the last look at the file, taken right before the new bytes replace
// it, allows: go on, keep the file (the user's "Nie"), start the write again
// (the name leads to another file now), refuse with the write's message, or
// (in place) copy the file again: it is to be replaced as it stands now.
enum class Podmiana { Dalej, Porzuc, Ponow, Blad, Znowu };
enum class WynikDanych { Zapisano, Blad, Porzucono, Ponow };

WynikDanych po_spojrzeniu(Podmiana p)
{
    return p == Podmiana::Porzuc ? WynikDanych::Porzucono : p == Podmiana::Ponow ? WynikDanych::Ponow : WynikDanych::Blad;
}

// Another program's bytes in a document's file during one save. A file
// whose bytes are no longer those the editor last read or wrote there is
// replaced only when the user says so; the default answer keeps it. The
// file is looked at right before the bytes go out, after every other
// question of the save, and again right before the new bytes take its
// place: once a new file is written and synced, before it is put there; in
// place, once the copy of the old bytes is made, before the first of them
// is written over. A look reads the file only where its stat cannot vouch
// for it, and that reading vouches only when the file's stat after it is
// the one before it; an unchanged file is read at most once in a save. A
// file gone meanwhile holds nothing to lose and is written again; what the
// write refuses anyway (a folder or a FIFO now, no write permission) is
// left to its message.
class StrazZmian {
public:
    StrazZmian(TForm1 &okno, TSynEdit *e, const QString &sciezka)
        : okno_(okno), sciezka_(sciezka), zegar_(stan(okno).zegar_plikow), kroki_(stan(okno))
    {
        const QVariant zapamietany = e->property(STAN_PLIKU);
        if (zapamietany.isValid() && te_same_sciezki(sciezka, okno.biezacy_plik))
            znany_ = zapamietany.value<StanPliku>();
    }

    const KrokiPliku &kroki() const { return kroki_; }
    // The document's own file, whose bytes the editor knows.
    bool pilnuje() const { return znany_.has_value(); }

    // The first look. False when the user kept the file ("Nie").
    bool sprawdz()
    {
        if (!znany_)
            return true;
        for (;;) {
            struct stat przed {};
            const int fd = otworz_zwykly_plik(kroki_, sciezka_, przed);
            // Nothing there, or nothing the write would replace.
            if (fd < 0)
                return true;
            const ZamknijPlik zamknij{fd};
            if (!(przed.st_mode & S_IWUSR))
                return true;
            // A file written in place is copied whole first, and the look
            // after the copy reads the copy: it is not read twice.
            const Wynik w = ocen(fd, sciezka_, przed, nullptr, nullptr, przed.st_nlink <= 1);
            if (w.ocena == Ocena::Znane || w.ocena == Ocena::Pozniej)
                return true;
            // Another file under the name by now, or none: looked at anew.
            if (w.ocena == Ocena::Ponownie || !pod_nazwa(sciezka_, w.po))
                continue;
            if (!zapytaj())
                return false;
            przyjmij(w);
        }
    }

    // The last look before a new file is put in the place of `cel`: the
    // file there is kept open in `stary` (none where none is there).
    Podmiana przed_podmiana(const QString &cel, StaryPlik &stary)
    {
        for (;;) {
            stary.zamknij();
            if (!znany_)
                return sprawdz_nazwe(cel, nullptr, false);
            struct stat przed {};
            stary.fd = otworz_zwykly_plik(kroki_, cel, przed);
            if (stary.fd < 0)
                return sprawdz_nazwe(cel, nullptr, false);
            if (!(przed.st_mode & S_IWUSR))
                return Podmiana::Blad;
            const Wynik w = ocen(stary.fd, cel, przed, nullptr, &stary);
            if (w.ocena == Ocena::Ponownie)
                continue;
            // Nothing is asked about a file no longer under the name: the
            // name's own file is written, and asked about, instead.
            if (w.ocena == Ocena::Pytaj && !pod_nazwa(sciezka_, w.po))
                return sprawdz_nazwe(cel, &w.po, false);
            if (w.ocena != Ocena::Znane) {
                if (!zapytaj())
                    return Podmiana::Porzuc;
                przyjmij(w);
                continue;
            }
            stary.st = w.po;
            return sprawdz_nazwe(cel, &w.po, false);
        }
    }

    // The last look at the file written in place, open as `fd`, once its
    // copy is made: `przed` its stat before the copy, `kopia` the digest of
    // the bytes copied. `po` gets its stat as the look ends. `przed_pytaniem`
    // runs before the user is asked (the file is let go while the question
    // waits).
    Podmiana przed_zapisem_w_miejscu(const QString &cel, int fd, const struct stat &przed, const SkrotTresci &kopia,
                                     struct stat &po, const std::function<void()> &przed_pytaniem)
    {
        if (!znany_) {
            if (kroki_.fstat(fd, cel, po) != 0)
                return Podmiana::Blad;
            return sprawdz_nazwe(cel, &po, true);
        }
        const Wynik w = ocen(fd, cel, przed, &kopia, nullptr);
        po = w.po;
        if (w.ocena == Ocena::Znane || (w.ocena == Ocena::Pytaj && !pod_nazwa(sciezka_, po)))
            return sprawdz_nazwe(cel, &po, true);
        if (w.ocena != Ocena::Ponownie) {
            przed_pytaniem();
            if (!zapytaj())
                return Podmiana::Porzuc;
            przyjmij(w);
        }
        // Copied again: the copy is what is put back if the write fails.
        return Podmiana::Znowu;
    }

    // The name still leads to `cel`, a regular file the user may write, and
    // to the file `plik` where given. A file written in place is gone with
    // its name (`w_miejscu`); a new one is put there anyway.
    Podmiana sprawdz_nazwe(const QString &cel, const struct stat *plik, bool w_miejscu)
    {
        if (cel_nazwy(sciezka_, kroki_) != cel)
            return Podmiana::Ponow;
        struct stat st {};
        if (kroki_.stat(sciezka_, st) != 0)
            return w_miejscu ? Podmiana::Ponow : Podmiana::Dalej;
        if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
            return Podmiana::Blad;
        if (plik && (st.st_dev != plik->st_dev || st.st_ino != plik->st_ino))
            return Podmiana::Ponow;
        return Podmiana::Dalej;
    }

private:
    // The name leads to the file of stat `plik`.
    bool pod_nazwa(const QString &nazwa, const struct stat &plik) const
    {
        struct stat st {};
        return kroki_.stat(nazwa, st) == 0 && st.st_dev == plik.st_dev && st.st_ino == plik.st_ino;
    }

    // Znane: the bytes known (or let go) are there. Pytaj: others, or none
    // the look could vouch for. Ponownie: the file moved during the look:
    // looked at again (in place, copied again). Pozniej: a reading is left
    // to the look after the copy.
    enum class Ocena { Znane, Pytaj, Ponownie, Pozniej };
    struct Wynik {
        Ocena ocena = Ocena::Pytaj;
        struct stat po {};
        std::optional<SkrotTresci> tresc;
    };
    // A stat this save has seen, with the bytes it found there (dlugosc -1
    // where none were read) or the user let go.
    struct Widziany {
        struct stat st {};
        StanPliku tresc;
    };

    bool znany_stat(const struct stat &st) const
    {
        struct stat z = st;
        zgrub_czasy(zegar_, z);
        return znany_->ten_sam(z)
               || std::any_of(widziane_.begin(), widziane_.end(), [&](const Widziany &w) { return te_same_staty(w.st, st); });
    }
    bool znana_tresc(const SkrotTresci &t) const
    {
        return znany_->ta_sama_tresc(t)
               || std::any_of(widziane_.begin(), widziane_.end(), [&](const Widziany &w) { return w.tresc.ta_sama_tresc(t); });
    }
    // Of another size the bytes cannot be any known.
    bool moze_byc_znana(const struct stat &st) const
    {
        return qint64(st.st_size) == znany_->dlugosc
               || std::any_of(widziane_.begin(), widziane_.end(), [&](const Widziany &w) { return qint64(st.st_size) == w.tresc.dlugosc; });
    }

    // Whether the file open as `fd`, whose stat was `przed` as the look
    // began, holds bytes known. Its digest (read here, or `kopia`, that of
    // a copy made since `przed`) vouches only when the stat the look ends
    // with is `przed`. `stary` is watched from before that stat on.
    Wynik ocen(int fd, const QString &nazwa, const struct stat &przed, const SkrotTresci *kopia, StaryPlik *stary,
               bool czytac = true)
    {
        Wynik w;
        const bool po_stacie = znany_stat(przed);
        bool przeczytany = false;
        if (kopia) {
            w.tresc = *kopia;
            przeczytany = true;
        } else if (!po_stacie && moze_byc_znana(przed)) {
            if (!czytac) {
                w.ocena = Ocena::Pozniej;
                return w;
            }
            SkrotTresci t;
            if (skrot_z_deskryptora(kroki_, fd, nazwa, t))
                w.tresc = t;
            przeczytany = true;
        }
        if (stary)
            stary->obserwuj();
        if (kroki_.fstat(fd, nazwa, w.po) != 0)
            return w;
        if (!te_same_staty(przed, w.po)) {
            // Written during the look: what was read is not what is there.
            // Looked at again; a file still moving after a few looks is
            // asked about as it stands.
            w.tresc.reset();
            w.ocena = ++ruchy_ <= 3 ? Ocena::Ponownie : Ocena::Pytaj;
            return w;
        }
        ruchy_ = 0;
        if (po_stacie) {
            w.ocena = Ocena::Znane;
        } else if (w.tresc && znana_tresc(*w.tresc)) {
            // Touched, copied back or moved in place: the same bytes are no
            // change, and this stat vouches for them for the rest of the save.
            przyjmij(w);
            w.ocena = Ocena::Znane;
        } else if (!przeczytany) {
            // The bytes the user is asked about, read before anything can
            // change them while the question is open: "Tak" lets them go,
            // whatever stat they are found under later.
            SkrotTresci t;
            struct stat po {};
            if (skrot_z_deskryptora(kroki_, fd, nazwa, t) && kroki_.fstat(fd, nazwa, po) == 0 && te_same_staty(w.po, po))
                w.tresc = t;
        }
        return w;
    }

    // "Tak" gives up the file as it stood when asked (with the bytes read
    // then, where they were): one changed again while the question was
    // open is asked about again.
    void przyjmij(const Wynik &w)
    {
        Widziany s;
        s.st = w.po;
        if (w.tresc)
            s.tresc.ustaw_tresc(*w.tresc);
        widziane_.push_back(s);
    }

    bool zapytaj()
    {
        // A name that leads to another file now (a symbolic link put in its
        // place): the question says which file would be written.
        const QString cel = cel_nazwy(sciezka_, kroki_);
        const QString inny =
            cel != znany_->cel && !znany_->cel.isEmpty()
                ? QStringLiteral("Nazwa '") + sciezka_ + QStringLiteral("' prowadzi teraz do innego pliku: '") + cel
                      + QStringLiteral("'. Zapisanie dokumentu zastąpi zawartość tego pliku.\r\n")
                : QString();
        okno_.odpowiedz_komunikatu = pokaz_komunikat(
            &okno_,
            QStringLiteral("Plik '") + sciezka_
                + QStringLiteral("' został zmieniony przez inny program od czasu ostatniego wczytania lub "
                                 "zapisania go w programie Marlune.\r\n")
                + inny
                + QStringLiteral("Czy chcesz go zastąpić tekstem z edytora? Zmiany wprowadzone przez inny program "
                                 "zostaną utracone."),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2);
        return okno_.odpowiedz_komunikatu == platform::IDYES;
    }

    TForm1 &okno_;
    QString sciezka_;
    const ZegarPlikow &zegar_;
    const KrokiPliku kroki_;
    std::optional<StanPliku> znany_;
    std::vector<Widziany> widziane_;
    int ruchy_ = 0; // looks in a row that the file moved during
};

// What one write of a document's bytes leaves besides its result.
struct SkutkiZapisu {
    QString kopia;            // the old content, where it could not be put back
    QStringList zachowane;    // files another program's bytes were kept in
    bool zmieszane = false;   // (in place) they hold bytes of the editor's too
    qint64 dopisane = 0;      // bytes another program appended, kept behind the text
    int przyczyna = 0;        // errno of the step that failed
    // (in place) The write failed and left another program's bytes mixed
    // with the editor's in the file.
    bool mieszanina = false;
    struct stat po {};        // the file written as it then stood (all zero where unknown)
};

// The system has no such rename (a file system without the exchange, or
// one that cannot refuse a replacement by itself).
bool bez_wymiany(int e)
{
    return e == EINVAL || e == ENOSYS || e == ENOTSUP;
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

// Gives the file `z` beside `cel` a free name of kept bytes: that name, or
// `z` itself where none could be taken.
QString nadaj_nazwe_zachowanego(const KrokiPliku &k, const QString &z, const QString &cel)
{
    for (int numer = 1; numer <= 100; ++numer) {
        const QString na = nazwa_zachowanego(cel, numer);
        const int w = wstaw_bez_zastepowania(k, z, na);
        if (w == 0)
            return na;
        if (w != EEXIST)
            break;
    }
    return z;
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

// A copy of the whole file open as `z` kept beside `cel` under a free name
// (in the temporary folder where the file's own refuses new files); empty
// (errno set) where it could not be made, and then nothing of it is left.
QString kopia_zachowanego(const KrokiPliku &k, int z, const QString &cel, mode_t tryb)
{
    const QString w_tymczasowym = QDir::tempPath() + QLatin1Char('/') + QFileInfo(cel).fileName();
    for (const QString &wzor : {cel, w_tymczasowym}) {
        for (int numer = 1; numer <= 100; ++numer) {
            const QString na = nazwa_zachowanego(wzor, numer);
            const int fd = k.otworz(na, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, tryb & 0666);
            if (fd < 0 && errno == EEXIST)
                continue;
            if (fd < 0 && wzor == cel && (errno == EACCES || errno == EPERM))
                break;
            if (fd < 0)
                return {};
            const ZamknijPlik zamknij{fd};
            if (kopiuj_tresc(k, z, cel, fd, na))
                return na;
            const int e = errno;
            k.usun(na);
            errno = e;
            return {};
        }
    }
    errno = EEXIST;
    return {};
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

// Puts the new file `nowy`, written beside `cel`, in its place. Where the
// last look found a file there (`stary`), the two are exchanged in one step
// and the old one, taken out, is removed unless another program wrote into
// it since the look or put another file there meanwhile: then it is kept
// beside under a free name (`zachowane`), and so is whatever another
// program put under a name that was free at the look. Without the exchange
// (a file system that has none) the file under the name is first taken
// away to a hidden name in one step, the new one is put there only while
// the name is free, and what was taken is then compared with what was
// looked at and kept or removed the same way.
WynikDanych podmien(const KrokiPliku &k, const QString &nowy, const QString &cel, StaryPlik &stary, SkutkiZapisu &s)
{
    // The file taken out, named `z` now: removed when it is the one looked
    // at and nothing wrote into it since.
    auto usun_lub_zachowaj = [&](const QString &z) {
        struct stat wyjety {};
        if (k.lstat(z, wyjety) == 0 && wyjety.st_dev == stary.st.st_dev && wyjety.st_ino == stary.st.st_ino
            && !stary.zmieniony(k, cel))
            k.usun(z);
        else
            s.zachowane << nadaj_nazwe_zachowanego(k, z, cel);
    };
    for (int proba = 0; proba < 5; ++proba) {
        if (stary.fd < 0) {
            if (!wstaw(k, nowy, cel, s))
                break;
            return WynikDanych::Zapisano;
        }
        if (k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE) == 0) {
            // `nowy` names the file taken out.
            usun_lub_zachowaj(nowy);
            return WynikDanych::Zapisano;
        }
        if (errno == ENOENT) {
            // Removed since the look: the name is free.
            stary.zamknij();
            continue;
        }
        if (!bez_wymiany(errno))
            break;
        QString wyjety;
        if (!odsun(k, cel, wyjety)) {
            if (errno != ENOENT)
                break;
            stary.zamknij();
            continue;
        }
        if (!wstaw(k, nowy, cel, s)) {
            // The old file goes back, or stays kept beside where the name
            // was taken meanwhile.
            const int e = errno;
            if (wstaw_bez_zastepowania(k, wyjety, cel) != 0)
                s.zachowane << nadaj_nazwe_zachowanego(k, wyjety, cel);
            errno = e;
            break;
        }
        usun_lub_zachowaj(wyjety);
        return WynikDanych::Zapisano;
    }
    s.przyczyna = errno;
    k.usun(nowy);
    return WynikDanych::Blad;
}

// A write lease on a file written in place, where the system grants one
// (to the file's owner, while no other descriptor is open on it): another
// program that opens or truncates the file waits until the editor lets it
// go. The system announces such a wait with a signal: SIGURG, whose
// default is to ignore it (SIGIO's would end the program).
class Dzierzawa {
public:
    Dzierzawa(const KrokiPliku &k, int fd, const QString &nazwa) : fd_(fd)
    {
        wzieta_ = ::fcntl(fd, F_SETSIG, SIGURG) == 0 && k.dzierzawa(fd, nazwa, F_WRLCK) == 0;
    }
    ~Dzierzawa() { pusc(); }
    Dzierzawa(const Dzierzawa &) = delete;
    Dzierzawa &operator=(const Dzierzawa &) = delete;
    bool wzieta() const { return wzieta_; }
    // Held, and no other program asked for the file since it was taken:
    // what the file holds is the editor's doing alone.
    bool nietknieta() const { return wzieta_ && ::fcntl(fd_, F_GETLEASE) == F_WRLCK; }
    void pusc()
    {
        if (wzieta_) {
            const int e = errno;
            ::fcntl(fd_, F_SETLEASE, F_UNLCK);
            errno = e;
        }
        wzieta_ = false;
    }

private:
    int fd_;
    bool wzieta_ = false;
};

// The editor's bytes written over the file open as `fd`, `n` bytes long
// now: cut to their length first where they are shorter (never after, so
// that nothing appended meanwhile is cut off), the bytes over the old ones
// written in place and those past its end appended, so that what another
// program appends meanwhile lands among or behind them, never under them.
// `nasze` gets where the editor's bytes went.
bool zapisz_na_miejscu(const KrokiPliku &k, int fd, const QString &cel, DaneZapisu dane, qint64 n,
                       std::vector<Odcinek> &nasze)
{
    const qint64 m = dane.size(), w = std::min(n, m);
    nasze.clear();
    if (m < n && !k.obetnij(fd, cel, off_t(m)))
        return false;
    if (!dane.zapisz(k, fd, cel, 0, w, 0))
        return false;
    nasze.push_back({0, w, 0});
    if (w == m)
        return true;
    const int flagi = ::fcntl(fd, F_GETFL);
    if (flagi < 0 || ::fcntl(fd, F_SETFL, flagi | O_APPEND) != 0)
        return false;
    const bool ok = dane.dopisz(k, fd, cel, w, m, nasze);
    const int e = errno;
    ::fcntl(fd, F_SETFL, flagi);
    errno = e;
    return ok;
}

// The file written in place, read back. Zgodny: each of the editor's
// ranges `nasze` holds its bytes, and every other byte is another
// program's, appended (`obce`, in the file's order; the first
// `przed_naszymi` of them lie before the end of the editor's last range).
// Obcy: the editor's bytes are not all there (another program rewrote, cut
// or wrote into the file meanwhile), or the file kept moving while read.
// `st` gets the file's stat as read.
enum class Sprawdzenie { Zgodny, Obcy, Blad };
Sprawdzenie sprawdz_w_miejscu(const KrokiPliku &k, int fd, const QString &cel, DaneZapisu dane,
                              std::vector<Odcinek> nasze, QByteArray &obce, qsizetype &przed_naszymi,
                              struct stat &st)
{
    std::sort(nasze.begin(), nasze.end(), [](const Odcinek &a, const Odcinek &b) { return a.plik < b.plik; });
    qint64 koniec = 0;
    bool rozlaczne = true;
    for (const Odcinek &o : nasze) {
        rozlaczne = rozlaczne && o.plik >= koniec;
        koniec = std::max(koniec, o.plik + o.dlugosc);
    }
    const std::unique_ptr<char[]> bufor = bufor_odczytu();
    for (int proba = 0; proba < 3; ++proba) {
        struct stat przed {};
        if (k.fstat(fd, cel, przed) != 0)
            return Sprawdzenie::Blad;
        obce.clear();
        przed_naszymi = 0;
        bool zgodny = rozlaczne && qint64(przed.st_size) >= koniec;
        size_t i = 0;
        off_t od = 0;
        for (;;) {
            const qsizetype n = k.czytaj(fd, cel, bufor.get(), ROZMIAR_BUFORA_ODCZYTU, od);
            if (n < 0)
                return Sprawdzenie::Blad;
            for (qint64 p = od, e = od + n; zgodny && p < e;) {
                while (i < nasze.size() && nasze[i].plik + nasze[i].dlugosc <= p)
                    ++i;
                const char *b = bufor.get() + (p - od);
                if (i < nasze.size() && nasze[i].plik <= p) {
                    const qint64 do_ = std::min(e, nasze[i].plik + nasze[i].dlugosc);
                    zgodny = dane.rowne(nasze[i].dane + (p - nasze[i].plik), QByteArrayView(b, do_ - p));
                    p = do_;
                } else {
                    const qint64 do_ = i < nasze.size() ? std::min(e, nasze[i].plik) : e;
                    obce.append(b, do_ - p);
                    if (p < koniec)
                        przed_naszymi += qsizetype(std::min(do_, koniec) - p);
                    p = do_;
                }
            }
            od += n;
            if (n < ROZMIAR_BUFORA_ODCZYTU)
                break;
        }
        zgodny = zgodny && od >= koniec;
        if (k.fstat(fd, cel, st) != 0)
            return Sprawdzenie::Blad;
        if (te_same_staty(przed, st) && qint64(st.st_size) == qint64(od))
            return zgodny ? Sprawdzenie::Zgodny : Sprawdzenie::Obcy;
    }
    return Sprawdzenie::Obcy;
}

// Writes over the file itself, for a file whose other names (hard links) or
// owner a new file could not keep, or in a folder where no new file can be
// made. A complete copy of the old content is made first (beside it, or in
// the temporary folder), and the last look reads that copy; it is put back
// if the write fails, removed once the file holds the new text, or kept
// (its path in `kopia`) when even putting it back failed. Where the system
// grants a write lease, other programs are kept out of the file from
// before the copy to the end of the write (let go while a question
// waits). Otherwise, or where one asked for the file meanwhile, the file
// is read back once written: what another program appended stays whole
// behind the editor's text (`dopisane`), and a file it rewrote, cut or
// wrote into meanwhile is kept beside as it then stands (`zachowane`)
// before the editor's bytes are written again.
WynikDanych zapisz_w_miejscu(const QString &cel, DaneZapisu dane, SkutkiZapisu &s, StrazZmian &straz)
{
    const KrokiPliku &k = straz.kroki();
    const int fd = k.otworz(cel, O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Removed since: written anew.
        if (errno == ENOENT)
            return WynikDanych::Ponow;
        s.przyczyna = errno;
        return WynikDanych::Blad;
    }
    const ZamknijPlik zamknij{fd};
    QString zapas;
    int fz = k.utworz_obok(cel, 0600, zapas);
    if (fz < 0 && (errno == EACCES || errno == EPERM))
        fz = k.utworz_w(QDir::tempPath(), QFileInfo(cel).fileName(), 0600, zapas);
    if (fz < 0) {
        s.przyczyna = errno;
        return WynikDanych::Blad;
    }
    const ZamknijPlik zamknij_zapas{fz};
    auto porzuc = [&](WynikDanych w) {
        k.usun(zapas);
        return w;
    };
    std::optional<Dzierzawa> dzierzawa;
    struct stat stary {};
    for (int ruchy = 0;;) {
        if (!dzierzawa)
            dzierzawa.emplace(k, fd, cel);
        struct stat przed {};
        SkrotTresci tresc;
        if (k.fstat(fd, cel, przed) != 0 || (S_ISREG(przed.st_mode) && !kopiuj_tresc(k, fd, cel, fz, zapas, &tresc))) {
            s.przyczyna = errno;
            return porzuc(WynikDanych::Blad);
        }
        // No regular file (a FIFO put there): never written over.
        if (!S_ISREG(przed.st_mode))
            return porzuc(WynikDanych::Blad);
        const Podmiana p = straz.przed_zapisem_w_miejscu(cel, fd, przed, tresc, stary, [&] { dzierzawa.reset(); });
        if (p == Podmiana::Znowu)
            continue;
        if (p != Podmiana::Dalej)
            return porzuc(po_spojrzeniu(p));
        // Without a lease, a change since the look is looked at again,
        // right before the first byte goes out (a file that keeps moving
        // is left to the reading back).
        struct stat teraz {};
        if (!dzierzawa->wzieta() && ++ruchy <= 3 && (k.fstat(fd, cel, teraz) != 0 || !te_same_staty(teraz, stary)))
            continue;
        break;
    }
    const qint64 m = dane.size();
    // The write failed: the old content goes back.
    auto przywroc = [&] {
        s.przyczyna = errno;
        if (kopiuj_tresc(k, fz, zapas, fd, cel))
            k.usun(zapas);
        else
            s.kopia = zapas;
        return WynikDanych::Blad;
    };
    std::vector<Odcinek> nasze;
    if (!zapisz_na_miejscu(k, fd, cel, dane, qint64(stary.st_size), nasze) || !k.synchronizuj(fd, cel))
        return przywroc();
    for (int runda = 1;;) {
        QByteArray obce;
        qsizetype przed_naszymi = 0;
        Sprawdzenie c;
        if (dzierzawa->nietknieta() && k.fstat(fd, cel, s.po) == 0 && qint64(s.po.st_size) == m)
            c = Sprawdzenie::Zgodny;
        else
            c = sprawdz_w_miejscu(k, fd, cel, dane, nasze, obce, przed_naszymi, s.po);
        if (c == Sprawdzenie::Blad)
            return przywroc();
        if (c == Sprawdzenie::Zgodny && przed_naszymi == 0) {
            s.dopisane = qint64(s.po.st_size) - m;
            break;
        }
        if (c == Sprawdzenie::Zgodny && runda++ < 3) {
            // Appended among the editor's own appended bytes: put behind
            // them, in their order, and read back again.
            const qint64 w = nasze.front().dlugosc;
            if (!dane.zapisz(k, fd, cel, w, m, off_t(w))
                || !k.zapisz(fd, cel, QByteArrayView(obce).first(przed_naszymi), off_t(m)) || !k.synchronizuj(fd, cel))
                return przywroc();
            nasze = {{0, m, 0}};
            continue;
        }
        // What stands there now holds another program's bytes among the
        // editor's: kept beside first, then written over again.
        const QString z = kopia_zachowanego(k, fd, cel, stary.st_mode);
        if (z.isEmpty() || runda++ >= 3) {
            s.przyczyna = z.isEmpty() ? errno : 0;
            if (!z.isEmpty())
                s.zachowane << z;
            s.mieszanina = true;
            return porzuc(WynikDanych::Blad);
        }
        s.zachowane << z;
        s.zmieszane = true;
        struct stat teraz {};
        if (k.fstat(fd, cel, teraz) != 0 || !zapisz_na_miejscu(k, fd, cel, dane, qint64(teraz.st_size), nasze)
            || !k.synchronizuj(fd, cel))
            return przywroc();
    }
    dzierzawa.reset();
    k.usun(zapas);
    // Another file stands under the name now (or none): the file written
    // is no longer the document's, and the write starts again there.
    if (straz.sprawdz_nazwe(cel, &s.po, true) == Podmiana::Dalej)
        return WynikDanych::Zapisano;
    s.dopisane = 0;
    return WynikDanych::Ponow;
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

// What the editor knows of its file once `dane` went there as `po`: the
// file under its name now, when that is still the one written; otherwise
// (another program came between) the bytes are compared at the next save.
StanPliku stan_po_zapisie(const QString &sciezka, const QString &cel, DaneZapisu dane, struct stat po,
                          const ZegarPlikow &zegar, const KrokiPliku &kroki)
{
    StanPliku wynik;
    SkrotTresci skrot;
    skrot.dodaj(dane.bom);
    skrot.dodaj(dane.tekst);
    wynik.ustaw_tresc(skrot);
    wynik.sciezka = sciezka;
    wynik.cel = cel;
    zgrub_czasy(zegar, po);
    struct stat teraz {};
    if (po.st_ino != 0 && stat_pliku(zegar, sciezka, teraz, kroki) && teraz.st_dev == po.st_dev
        && teraz.st_ino == po.st_ino && teraz.st_size == po.st_size && teraz.st_mtim.tv_sec == po.st_mtim.tv_sec
        && teraz.st_mtim.tv_nsec == po.st_mtim.tv_nsec) {
        wynik.ustaw_stat(teraz, zegar);
    } else {
        wynik.ustaw_stat(po, zegar);
        wynik.pewny = false;
    }
    return wynik;
}

// Another program changed the file while the editor replaced it: its bytes
// were kept beside, or (in place) behind the text, and the user is told
// where.
void komunikat_zachowania(TForm1 &okno, const QString &sciezka, const SkutkiZapisu &s)
{
    QString tekst = QStringLiteral("Plik '") + sciezka
                    + QStringLiteral("' został zapisany, ale w czasie zapisywania inny program ");
    if (!s.zachowane.isEmpty()) {
        tekst += QStringLiteral("zmienił jego zawartość.\r\n")
                 + (s.zmieszane ? QStringLiteral("Zawartość pliku po tej zmianie, zmieszana z częścią tekstu z edytora, ")
                                : QStringLiteral("Zawartość pliku ze zmianami wprowadzonymi przez inny program "))
                 + (s.zachowane.size() == 1 ? QStringLiteral("została zachowana w pliku '")
                                            : QStringLiteral("została zachowana w plikach: '"))
                 + s.zachowane.join(QStringLiteral("', '")) + QStringLiteral("'.");
        if (s.dopisane > 0)
            tekst += QStringLiteral("\r\nInny program dopisał też do pliku dane (bajtów: %1), zachowane na końcu "
                                    "pliku, za tekstem dokumentu.")
                         .arg(s.dopisane);
    } else {
        tekst += QStringLiteral("dopisał do niego dane (bajtów: %1).\r\nDane te zostały zachowane na końcu pliku, "
                                "za tekstem dokumentu.")
                     .arg(s.dopisane);
    }
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
}

// A write in place that another program's changes kept from ending: the
// file holds bytes of both, and the user is told where its content after
// those changes was kept.
void komunikat_mieszaniny(TForm1 &okno, const QString &sciezka, const SkutkiZapisu &s)
{
    QString tekst = QStringLiteral("Nie można zapisać pliku '") + sciezka
                    + QStringLiteral("'.\r\nW czasie zapisywania inny program zmieniał zawartość tego pliku. Plik "
                                     "zawiera teraz zmiany wprowadzone przez inny program i część tekstu z edytora.");
    if (!s.zachowane.isEmpty())
        tekst += (s.zachowane.size() == 1 ? QStringLiteral("\r\nZawartość pliku po tych zmianach została zachowana w pliku '")
                                          : QStringLiteral("\r\nZawartość pliku po tych zmianach została zachowana w plikach: '"))
                 + s.zachowane.join(QStringLiteral("', '")) + QStringLiteral("'.");
    if (s.przyczyna != 0)
        tekst += QStringLiteral("\r\nNie można zachować jej w osobnym pliku: ") + powod_bledu(s.przyczyna);
    blad(okno, tekst);
}

// File-name part: after the last path separator.
QString nazwa_pliku(const QString &sciezka)
{
    const qsizetype k = std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\')));
    return sciezka.mid(k + 1);
}

// The name completed by the chosen filter line (the shell's rule, shared
// with the save at shut-down): a name that ends with a pattern the filter
// offers is kept as typed; otherwise the line's first extension is added.
QString popraw_rozszerzenie(const QString &nazwa, const QString &filtr, int indeks)
{
    return uzupelnij_nazwe_z_filtra(nazwa, filtr, indeks);
}

// A filter position beyond the filter list is an error of the command, as
// the error report shows it.
void sprawdz_indeks_filtra(const QString &filtr, int indeks)
{
    if (indeks < 1 || 2 * qsizetype(indeks) - 1 >= filtr.split(QLatin1Char('|')).size())
        throw std::out_of_range("Access violation");
}

bool nazwa_zastrzezona(TForm1 &okno, const QString &sciezka)
{
    if (nazwa_pliku(sciezka).toUpper() != QLatin1String("BEZ NAZWY"))
        return false;
    blad(okno, QStringLiteral("Nie można zapisać pliku pod nazwą '") + sciezka + QStringLiteral("'.") + INNA_NAZWA);
    return true;
}

bool nazwa_zajeta(TForm1 &okno, const QString &sciezka, int pomin)
{
    const int strony = okno.PageControl1->count();
    for (int k = 0; k < strony; ++k) {
        const QString &s = okno.sciezki_kart.at(k);
        if (k == pomin || s.isEmpty() || s == BEZ_NAZWY || !te_same_sciezki(s, sciezka))
            continue;
        blad(okno, QStringLiteral("Plik o podanej nazwie jest otwarty w innej karcie.") + INNA_NAZWA);
        return true;
    }
    return false;
}

// A name completed by the filter may name another existing file, which the
// dialog did not ask about.
bool zastapic_dopisany(TForm1 &okno, const QString &wybrana, const QString &poprawiona)
{
    if (wybrana == poprawiona || !QFileInfo::exists(poprawiona))
        return true;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Plik '") + poprawiona + QStringLiteral("' już istnieje.\r\nCzy chcesz go zastąpić?"),
        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    return okno.odpowiedz_komunikatu == platform::IDYES;
}

platform::WyborPliku pokaz_okno_zapisu(TForm1 &okno, const TFileDialog &d)
{
    return platform::wybierz_plik(&okno, zapytanie_o_plik(d, platform::ZapytanieOPlik::Zapisz));
}

void po_zapisie_bez_nazwy(TForm1 &okno, const QString &sciezka)
{
    okno.biezacy_plik = sciezka;
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setModified(false);
    const int i = okno.PageControl1->currentIndex();
    okno.ustaw_podpis_karty(i, podpis_karty(sciezka));
    okno.sciezki_kart.at(i) = sciezka;
    okno.tylko_do_odczytu_kart.at(i) =
        sciezka.isEmpty() || sciezka == BEZ_NAZWY ? false : plik_tylko_do_odczytu(sciezka);
    update_ostatnio_otwierane(okno, sciezka);
    ustaw_tytul_okna(okno, sciezka, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
}

void fokus(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// The untitled road of "Zapisz": dialog, name checks, write, until written
// or cancelled. True when the document was written.
bool zapisz_bez_nazwy(TForm1 &okno, bool wszystkie)
{
    TFileDialog &d = okno.SaveDialog1;
    // Every answer is about this tab's document.
    KartaPolecenia karta(okno);
    for (;;) {
        if (wszystkie)
            ustaw_filtr_zapisu(okno);
        else
            okno.slad(QStringLiteral("1:497:2"));
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!karta.wroc())
            return false;
        if (!w.ok || w.pliki.isEmpty()) {
            fokus(okno);
            return false;
        }
        d.FilterIndex = w.indeks_filtra;
        sprawdz_indeks_filtra(d.Filter, d.FilterIndex);
        const QString sciezka = popraw_rozszerzenie(w.pliki.front(), d.Filter, d.FilterIndex);
        d.FileName = sciezka;
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:7"));
        if (nazwa_zastrzezona(okno, sciezka) || nazwa_zajeta(okno, sciezka, -1))
            continue;
        const bool zastapic = zastapic_dopisany(okno, w.pliki.front(), sciezka);
        if (!karta.wroc())
            return false;
        if (!zastapic)
            continue;
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:8"));
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (!karta.wroc())
            return false;
        if (wynik == WynikZapisu::Blad)
            continue;
        if (wynik == WynikZapisu::Porzucono) {
            fokus(okno);
            return false;
        }
        po_zapisie_bez_nazwy(okno, sciezka);
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:14"));
        return true;
    }
}

// A document read from a file the editor cannot write back (UTF-16,
// UTF-32, bytes of no text) is never written over that file: its bytes
// would not come back as they were. "Zapisz wszystkie" passes over it
// while it is unchanged; otherwise the user is told and nothing is written.
bool zapis_wstrzymany(TForm1 &okno, bool wszystkie)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e || !e->property(KODOWANIE_OBCE).toBool())
        return false;
    if (wszystkie && !e->Modified())
        return true;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Nie zapisano pliku '") + okno.biezacy_plik
            + QStringLiteral("'.\r\nPlik jest zapisany w kodowaniu, którego program Marlune nie obsługuje "
                             "(na przykład UTF-16 lub UTF-32), lub nie jest plikiem tekstowym. Zapisanie "
                             "dokumentu w tym pliku zmieniłoby jego zawartość.\r\nAby zapisać dokument w "
                             "kodowaniu ")
            + okno.StatusBar1->tekst(6).mid(PRZEDROSTEK_KODOWANIA.size())
            + QStringLiteral(", użyj polecenia \"Zapisz jako...\" i wybierz plik."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

// The titled road: the file of the document is written again.
bool zapisz_z_nazwa(TForm1 &okno, bool wszystkie)
{
    if (!wszystkie)
        okno.slad(QStringLiteral("1:497:15"));
    // The document written is this tab's, and the save ends on it.
    KartaPolecenia karta(okno);
    if (zapis_wstrzymany(okno, wszystkie)) {
        karta.wroc();
        fokus(okno);
        return false;
    }
    const QString sciezka = okno.biezacy_plik;
    const WynikZapisu wynik = zapisz_plik(okno, sciezka);
    if (!karta.wroc())
        return false;
    if (wynik != WynikZapisu::Zapisano) {
        fokus(okno);
        return false;
    }
    if (TSynEdit *e = karta.edytor())
        e->setModified(false);
    // Only now: while the save asks, the tab still shows its changes.
    okno.ustaw_podpis_karty(karta.indeks(), podpis_karty(sciezka));
    update_ostatnio_otwierane(okno, sciezka);
    if (!karta.wroc())
        return true;
    ustaw_tytul_okna(okno, sciezka, plik_tylko_do_odczytu(sciezka));
    return true;
}

} // namespace

namespace marlune::dokumenty {

QByteArray tekst_do_zapisu(QByteArrayView utf8, bool *bez_zmian, QsciScintilla::EolMode styl)
{
    const char *p = utf8.data();
    const qsizetype n = utf8.size();
    const QByteArrayView koniec = znaki_konca_linii(styl);
    // Is every line end already of the style? Most often it is, and then
    // nothing is copied.
    bool obcy = false;
    if (styl == QsciScintilla::EolUnix) {
        obcy = n && std::memchr(p, '\r', size_t(n));
    } else if (styl == QsciScintilla::EolMac) {
        obcy = n && std::memchr(p, '\n', size_t(n));
    } else {
        for (const char *q = p; n && !obcy && (q = static_cast<const char *>(std::memchr(q, '\n', p + n - q)));
             ++q)
            obcy = q == p || q[-1] != '\r';
        for (const char *q = p; n && !obcy && (q = static_cast<const char *>(std::memchr(q, '\r', p + n - q)));
             ++q)
            obcy = q + 1 == p + n || q[1] != '\n';
    }
    // A character cut off by the file's end (another program was still
    // writing it) stays its last bytes: a line end after it would make the
    // file no UTF-8 at all.
    const bool uciety = uciety_znak_utf8(utf8) > 0;
    const bool konczy = n == 0 || utf8.endsWith(koniec) || uciety;
    if (bez_zmian)
        *bez_zmian = !obcy && konczy;
    if (!obcy && konczy)
        return {};
    QByteArray wynik;
    if (obcy) {
        wynik.reserve(n + n / 16 + 2);
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\r' || c == '\n') {
                wynik.append(koniec);
                if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
                    ++i;
            } else {
                wynik.append(c);
            }
        }
    } else {
        wynik = utf8.toByteArray();
    }
    if (!wynik.isEmpty() && !wynik.endsWith(koniec) && !uciety)
        wynik.append(koniec);
    return wynik;
}

WynikZapisu zapisz_plik(TForm1 &okno, const QString &sciezka)
{
    TSynEdit *e = okno.aktywny_edytor();
    auto nieudany = [&] {
        odswiez_stan(okno);
        komunikat_bledu_zapisu(okno, sciezka);
        return WynikZapisu::Blad;
    };
    if (!e)
        return nieudany();
    // What the user answers is about this tab's document: what follows
    // each question (its file's name, its code page) is read there again.
    KartaPolecenia karta(okno);
    // A file without its owner's write permission is never replaced, even
    // where the system would let it be; nor is what is no regular file (a
    // folder, a FIFO).
    const KrokiPliku kroki(stan(okno));
    auto zabezpieczony = [&] {
        struct stat st {};
        return kroki.stat(sciezka, st) == 0 && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR));
    };
    if (zabezpieczony())
        return nieudany();

    const bool tylko_do_odczytu = e->isReadOnly();
    e->setReadOnly(false);
    zapisz_kodowanie_i_zakladki(okno, QStringLiteral("z"));
    e->setReadOnly(tylko_do_odczytu);

    // The bytes written are the editor's own, not a copy of a large
    // document: nothing may change them while the save's questions wait.
    const TSynEdit::Wstrzymanie staly(e);
    const QByteArrayView tekst = e->bajty_utf8();
    bool bez_zmian = false;
    QByteArray bufor = tekst_do_zapisu(tekst, &bez_zmian, e->eolMode());
    okno.slad(SLAD_KONWERSJA);
    QByteArray zakodowany;
    bool bez_kodowania = true;
    const bool dalej = koduj_do_zapisu(okno, bez_zmian ? tekst : QByteArrayView(bufor), zakodowany, bez_kodowania);
    if (!karta.wroc() || !dalej)
        return WynikZapisu::Porzucono;
    if (!bez_kodowania) {
        bufor = std::move(zakodowany);
        bez_zmian = false;
    }
    // The mark goes back only before the UTF-8 it announces.
    const DaneZapisu dane{e->property(ZNACZNIK_BOM).toBool() && bez_kodowania ? BOM_UTF8 : QByteArrayView(),
                          bez_zmian ? tekst : QByteArrayView(bufor)};

    // Last before the bytes go out, so that nothing another program does
    // while a question of this save is open goes unseen; and once more in
    // the middle of the write, right before the file is replaced.
    StrazZmian straz(okno, e, sciezka);
    const bool zastapic = straz.sprawdz();
    if (!karta.wroc() || !zastapic)
        return WynikZapisu::Porzucono;
    QString cel;
    SkutkiZapisu skutki;
    for (int proba = 1;; ++proba) {
        if (zabezpieczony())
            return nieudany();
        // A symbolic link keeps pointing at the written file.
        cel = cel_nazwy(sciezka, kroki);
        const WynikDanych w = zapisz_dane(cel, dane, straz, skutki);
        if (w == WynikDanych::Zapisano)
            break;
        if (w == WynikDanych::Porzucono)
            return WynikZapisu::Porzucono;
        if (w == WynikDanych::Ponow && proba < 5)
            continue;
        odswiez_stan(okno);
        if (skutki.mieszanina)
            komunikat_mieszaniny(okno, sciezka, skutki);
        else
            komunikat_bledu_zapisu(okno, sciezka, skutki.kopia, skutki.przyczyna);
        return WynikZapisu::Blad;
    }
    zapamietaj_stan(okno, e, stan_po_zapisie(sciezka, cel, dane, skutki.po, stan(okno).zegar_plikow, kroki));
    e->setModified(false);
    e->oznacz_zmiany_jako_zapisane();
    if (!skutki.zachowane.isEmpty() || skutki.dopisane > 0)
        komunikat_zachowania(okno, sciezka, skutki);

    // Failures of the neighbours' refreshes do not make the save fail.
    for (const char *sasiad : {"MenuItem677Click", "BitBtn2Click"}) {
        try {
            uruchom_sasiada(okno, sasiad);
        } catch (const std::exception &) {
        }
    }
    return WynikZapisu::Zapisano;
}

} // namespace marlune::dokumenty

void MenuItem6Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:497"));
    ustaw_filtr_zapisu(okno);
    okno.slad(QStringLiteral("1:497:1"));
    okno.SaveDialog1.FileName.clear();
    if (okno.biezacy_plik == BEZ_NAZWY) {
        if (!zapisz_bez_nazwy(okno, false))
            return;
    } else {
        zapisz_z_nazwa(okno, false);
    }
    odswiez_stan(okno);
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
    fokus(okno);
}

void MenuItem117Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:220"));
    TFileDialog &d = okno.SaveDialog2;
    QString sciezka;
    // The name chosen is this tab's document's, and the save ends on it.
    KartaPolecenia karta(okno);
    for (;;) {
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!karta.wroc() || !w.ok || w.pliki.isEmpty())
            return;
        d.FilterIndex = w.indeks_filtra;
        sciezka = popraw_rozszerzenie(w.pliki.front(), d.Filter, d.FilterIndex);
        d.FileName = sciezka;
        if (nazwa_zastrzezona(okno, sciezka)
            || nazwa_zajeta(okno, sciezka, okno.PageControl1->currentIndex()))
            continue;
        const bool zastapic = zastapic_dopisany(okno, w.pliki.front(), sciezka);
        if (!karta.wroc())
            return;
        if (!zastapic)
            continue;
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (!karta.wroc())
            return;
        if (wynik == WynikZapisu::Blad)
            continue;
        if (wynik == WynikZapisu::Porzucono)
            return;
        break;
    }
    if (TSynEdit *e = okno.aktywny_edytor()) {
        e->setModified(false);
        // The file chosen now holds what the editor wrote.
        e->setProperty(KODOWANIE_OBCE, false);
    }
    const int i = okno.PageControl1->currentIndex();
    okno.sciezki_kart.at(i) = sciezka;
    okno.tylko_do_odczytu_kart.at(i) = sciezka.isEmpty() || sciezka == BEZ_NAZWY ? false : plik_tylko_do_odczytu(sciezka);
    okno.biezacy_plik = sciezka;
    okno.ustaw_podpis_karty(i, podpis_karty(sciezka));
    odswiez_stan(okno);
    update_ostatnio_otwierane(okno, sciezka);
    if (!karta.wroc())
        return;
    ustaw_tytul_okna(okno, sciezka, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
    ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(okno, sciezka, false);
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
    fokus(okno);
}

void MenuItem727Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:602"));
    QTabWidget *p = okno.PageControl1;
    KartaPolecenia poprzednia(okno);
    // The documents as they stand now, in tab order.
    QList<QPointer<QWidget>> strony;
    const int n = liczba_dokumentow(okno);
    for (int k = 0; k < n; ++k)
        strony << p->widget(k);
    for (const QPointer<QWidget> &strona : strony) {
        if (!strona || p->indexOf(strona) < 0)
            continue;
        okno.SaveDialog1.FileName.clear();
        p->setCurrentWidget(strona);
        if (okno.biezacy_plik == BEZ_NAZWY)
            zapisz_bez_nazwy(okno, true);
        else
            zapisz_z_nazwa(okno, true);
        odswiez_stan(okno);
    }
    poprzednia.wroc();
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
}
