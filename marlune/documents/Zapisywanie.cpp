// Writing documents: "Zapisz", "Zapisz jako..." and "Zapisz wszystkie".
#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "shell/FiltrZapisu.h"
#include "shell/OknoPliku.h"
#include "shell/Unit1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>
#include <cerrno>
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

void komunikat_bledu_zapisu(TForm1 &okno, const QString &sciezka, const QString &kopia = {})
{
    if (!kopia.isEmpty()) {
        // The old text could not be put back: say where it is kept.
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("'.\r\nPoprzednia zawartość pliku została zachowana w pliku '") + kopia
                       + QStringLiteral("'."));
        return;
    }
    const QFileInfo info(sciezka);
    const bool istnieje = info.exists();
    const bool tylko_do_odczytu = plik_tylko_do_odczytu(sciezka);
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
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'."));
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
    // A change of owner may clear the set-id bits: the old mode is set last.
    if (::fchmod(fd, stary.st_mode & 07777) != 0)
        return false;
    for (const Atrybut &a : atrybuty)
        if (::fsetxattr(fd, a.nazwa.constData(), a.wartosc.constData(), size_t(a.wartosc.size()), 0) != 0)
            return false;
    return true;
}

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
    QByteArray bajty(qint64 od, qint64 do_) const
    {
        QByteArray wynik;
        for (const auto &[czesc, poczatek] : {std::pair{bom, qint64(0)}, std::pair{tekst, qint64(bom.size())}}) {
            const qint64 a = std::max(od, poczatek), b = std::min(do_, poczatek + czesc.size());
            if (a < b)
                wynik.append(czesc.sliced(a - poczatek, b - a));
        }
        return wynik;
    }
};

// Copies the whole content of `z` into `do_` from the start, the size of
// `do_` becoming that of the copy, synced; `skrot` gets the digest of the
// bytes read.
bool kopiuj_tresc(const KrokiPliku &k, int z, const QString &nazwa_z, int do_, const QString &nazwa_do,
                  SkrotTresci *skrot = nullptr)
{
    std::vector<char> bufor(1 << 20);
    off_t od = 0;
    for (;;) {
        const qsizetype n = k.czytaj(z, nazwa_z, bufor.data(), qsizetype(bufor.size()), od);
        if (n < 0)
            return false;
        if (skrot)
            skrot->dodaj(QByteArrayView(bufor.data(), n));
        if (n > 0 && !k.zapisz(do_, nazwa_do, QByteArrayView(bufor.data(), n), od))
            return false;
        od += n;
        if (n < qsizetype(bufor.size()))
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
    // the bytes copied. `po` gets its stat as the look ends.
    Podmiana przed_zapisem_w_miejscu(const QString &cel, int fd, const struct stat &przed, const SkrotTresci &kopia,
                                     struct stat &po)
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

// A free name beside `cel` for bytes kept there: "a (zachowany).html",
// "a (zachowany 2).html", ...
QString nazwa_zachowanego(const QString &cel, int numer)
{
    const QFileInfo info(cel);
    const QString nazwa = info.fileName();
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    const QString rdzen = kropka > 0 ? nazwa.left(kropka) : nazwa;
    const QString rozszerzenie = kropka > 0 ? nazwa.mid(kropka) : QString();
    return info.absolutePath() + QLatin1Char('/') + rdzen + QStringLiteral(" (zachowany")
           + (numer > 1 ? QLatin1Char(' ') + QString::number(numer) : QString()) + QLatin1Char(')') + rozszerzenie;
}

// Gives the file `z` beside `cel` a free name of kept bytes: that name, or
// `z` itself where none could be taken.
QString nadaj_nazwe_zachowanego(const KrokiPliku &k, const QString &z, const QString &cel)
{
    for (int numer = 1; numer <= 100; ++numer) {
        const QString na = nazwa_zachowanego(cel, numer);
        if (k.zmien_nazwe(z, na, RENAME_NOREPLACE) == 0)
            return na;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            break;
        // A file system that cannot refuse a replacement by itself.
        struct stat st {};
        if (k.lstat(na, st) == 0)
            continue;
        if (k.zmien_nazwe(z, na, 0) == 0)
            return na;
        break;
    }
    return z;
}

// A copy of the file open as `z` kept beside `cel` under a free name; empty
// where it could not be made.
QString kopia_zachowanego(const KrokiPliku &k, int z, const QString &cel, mode_t tryb)
{
    for (int numer = 1; numer <= 100; ++numer) {
        const QString na = nazwa_zachowanego(cel, numer);
        const int fd = k.otworz(na, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, tryb & 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        const ZamknijPlik zamknij{fd};
        if (kopiuj_tresc(k, z, cel, fd, na))
            return na;
        k.usun(na);
        break;
    }
    return {};
}

// Puts the new file `nowy`, written beside `cel`, in its place. Where the
// last look found a file there (`stary`), the two are exchanged in one step
// and the old one, taken out, is removed unless another program wrote into
// it since the look or put another file there meanwhile: then it is kept
// beside under a free name (`zachowany`), and so is whatever another
// program put under a name that was free at the look. Without an exchange
// (a file system that has none) the new file is renamed over the old one,
// whose bytes are copied through its open descriptor where they moved.
WynikDanych podmien(const KrokiPliku &k, const QString &nowy, const QString &cel, StaryPlik &stary,
                    QString &zachowany)
{
    auto bez_wymiany = [] { return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP; };
    for (int proba = 0; proba < 5; ++proba) {
        if (stary.fd >= 0) {
            if (k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE) == 0) {
                // `nowy` names the file taken out.
                struct stat wyjety {};
                if (k.lstat(nowy, wyjety) == 0 && wyjety.st_dev == stary.st.st_dev && wyjety.st_ino == stary.st.st_ino
                    && !stary.zmieniony(k, cel)) {
                    k.usun(nowy);
                    return WynikDanych::Zapisano;
                }
                zachowany = nadaj_nazwe_zachowanego(k, nowy, cel);
                return WynikDanych::Zapisano;
            }
            if (errno == ENOENT) {
                // Removed since the look: the name is free.
                stary.zamknij();
                continue;
            }
            if (!bez_wymiany() || k.zmien_nazwe(nowy, cel, 0) != 0)
                break;
            if (stary.zmieniony(k, cel))
                zachowany = kopia_zachowanego(k, stary.fd, cel, stary.st.st_mode);
            return WynikDanych::Zapisano;
        }
        if (k.zmien_nazwe(nowy, cel, RENAME_NOREPLACE) == 0)
            return WynikDanych::Zapisano;
        if (errno == EEXIST) {
            // Another program's file there since the look.
            if (k.zmien_nazwe(nowy, cel, RENAME_EXCHANGE) == 0) {
                zachowany = nadaj_nazwe_zachowanego(k, nowy, cel);
                return WynikDanych::Zapisano;
            }
            if (errno == ENOENT)
                continue;
            break;
        }
        if (!bez_wymiany() || k.zmien_nazwe(nowy, cel, 0) != 0)
            break;
        return WynikDanych::Zapisano;
    }
    k.usun(nowy);
    return WynikDanych::Blad;
}

// Another program's bytes found among or behind the editor's in a file
// written in place (it appended while the editor wrote): they are put
// behind the editor's text, which ends at `m`; the editor's own bytes past
// the old end (`n`) were appended and may be found behind them. `rozmiar`
// is the file's size now.
bool uloz_dopisane(const KrokiPliku &k, int fd, const QString &cel, DaneZapisu dane, qint64 n, qint64 rozmiar)
{
    const qint64 m = dane.size();
    if (m <= n)
        return true; // cut to `m` first: they are behind it already
    QByteArray za(rozmiar - n, Qt::Uninitialized);
    if (k.czytaj(fd, cel, za.data(), za.size(), off_t(n)) != za.size())
        return false;
    // Appends land whole: the editor's are one run among them.
    const QByteArray nasze = dane.bajty(n, m);
    const qsizetype gdzie = za.indexOf(nasze);
    if (gdzie == 0)
        return true;
    const QByteArray obce = gdzie > 0 ? za.left(gdzie) + za.mid(gdzie + nasze.size()) : za;
    return k.zapisz(fd, cel, nasze + obce, off_t(n));
}

// Writes over the file itself, for a file whose other names (hard links) or
// owner a new file could not keep. A complete copy of the old content is
// made beside it first, and the last look reads that copy; it is put back
// if the write fails, removed once the file holds the new text, or kept
// (its path in `kopia`) when even putting it back failed. The file is cut
// to the new length before the first byte is written, never after, and
// the bytes past the old end are appended: what another program appends
// while the editor writes stays whole behind the editor's text
// (`dopisane` counts it). `po` gets the written file's state.
WynikDanych zapisz_w_miejscu(const QString &cel, DaneZapisu dane, QString &kopia, struct stat &po, StrazZmian &straz,
                             qint64 &dopisane)
{
    const KrokiPliku &k = straz.kroki();
    const int fd = k.otworz(cel, O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        // Removed since: written anew.
        return errno == ENOENT ? WynikDanych::Ponow : WynikDanych::Blad;
    const ZamknijPlik zamknij{fd};
    QString zapas;
    const int fz = k.utworz_obok(cel, 0600, zapas);
    if (fz < 0)
        return WynikDanych::Blad;
    const ZamknijPlik zamknij_zapas{fz};
    struct stat stary {};
    for (;;) {
        struct stat przed {};
        SkrotTresci tresc;
        if (k.fstat(fd, cel, przed) != 0 || !S_ISREG(przed.st_mode) || !kopiuj_tresc(k, fd, cel, fz, zapas, &tresc)) {
            k.usun(zapas);
            return WynikDanych::Blad;
        }
        const Podmiana p = straz.przed_zapisem_w_miejscu(cel, fd, przed, tresc, stary);
        if (p == Podmiana::Znowu)
            continue;
        if (p != Podmiana::Dalej) {
            k.usun(zapas);
            return po_spojrzeniu(p);
        }
        break;
    }
    const qint64 n = qint64(stary.st_size), m = dane.size();
    auto zapisz = [&] {
        bool ok = (m >= n || k.obetnij(fd, cel, off_t(m))) && dane.zapisz(k, fd, cel, 0, std::min(n, m), 0);
        if (ok && m > n) {
            const int flagi = ::fcntl(fd, F_GETFL);
            ok = flagi >= 0 && ::fcntl(fd, F_SETFL, flagi | O_APPEND) == 0;
            ok = ok && dane.zapisz(k, fd, cel, n, m, off_t(n));
            if (flagi >= 0)
                ::fcntl(fd, F_SETFL, flagi);
        }
        return ok;
    };
    bool ok = zapisz();
    struct stat teraz {};
    ok = ok && k.fstat(fd, cel, teraz) == 0;
    // Shorter than the text: another program cut it meanwhile (its cut
    // holds no bytes of its own). Written again whole.
    if (ok && qint64(teraz.st_size) < m) {
        ok = dane.zapisz(k, fd, cel, 0, m, 0) && k.fstat(fd, cel, teraz) == 0;
    }
    if (ok && qint64(teraz.st_size) > m) {
        ok = uloz_dopisane(k, fd, cel, dane, n, qint64(teraz.st_size));
        dopisane = qint64(teraz.st_size) - m;
    }
    ok = ok && k.synchronizuj(fd, cel) && k.fstat(fd, cel, po) == 0;
    if (ok) {
        k.usun(zapas);
        // Another file stands under the name now (or none): the file written
        // is no longer the document's, and the write starts again there.
        if (straz.sprawdz_nazwe(cel, &po, true) == Podmiana::Dalej)
            return WynikDanych::Zapisano;
        dopisane = 0;
        return WynikDanych::Ponow;
    }
    if (kopiuj_tresc(k, fz, zapas, fd, cel))
        k.usun(zapas);
    else
        kopia = zapas;
    dopisane = 0;
    return WynikDanych::Blad;
}

// Writes `dane` as the file `cel`: into a new file beside it, put in its
// place (podmien), so a failed write leaves the old file whole; the new
// file takes the old one's owner, group and extended attributes. Where it
// could not keep them, or the file has other names, the file is written in
// place instead. The file is last looked at once the new bytes are out and
// synced, right before the replace: whatever another program wrote into
// it during the write is seen, and what it writes after is kept
// (`zachowany`; in place, behind the text: `dopisane`). `po` gets the
// state of the file written (all zero where it could not be read).
WynikDanych zapisz_dane(const QString &cel, DaneZapisu dane, QString &kopia, struct stat &po, StrazZmian &straz,
                        QString &zachowany, qint64 &dopisane)
{
    const KrokiPliku &k = straz.kroki();
    struct stat stary {};
    const bool istnieje = k.stat(cel, stary) == 0 && S_ISREG(stary.st_mode);
    std::vector<Atrybut> atrybuty;
    if (istnieje && (stary.st_nlink > 1 || !atrybuty_pliku(QFile::encodeName(cel), atrybuty)))
        return zapisz_w_miejscu(cel, dane, kopia, po, straz, dopisane);
    QString nowy;
    // A file of a new name is made as any new file (with the process's
    // mask); one that takes an old file's place gets that file's mode.
    const int fd = k.utworz_obok(cel, istnieje ? 0600 : 0666, nowy);
    if (fd < 0)
        return WynikDanych::Blad;
    const ZamknijPlik zamknij{fd};
    auto porzuc = [&](WynikDanych w) {
        k.usun(nowy);
        return w;
    };
    if (istnieje && !przenies_wlasciwosci(k, fd, nowy, stary, atrybuty)) {
        porzuc(WynikDanych::Blad);
        return zapisz_w_miejscu(cel, dane, kopia, po, straz, dopisane);
    }
    if (!dane.zapisz(k, fd, nowy, 0, dane.size(), 0) || !k.synchronizuj(fd, nowy))
        return porzuc(WynikDanych::Blad);
    // Read from the new file itself, the last write done: putting it under
    // the old name changes neither its size nor its modification time
    // (only its change time), so a program writing the file right after is
    // told apart from it.
    if (k.fstat(fd, nowy, po) != 0)
        po = {};
    StaryPlik dawny;
    if (const Podmiana p = straz.przed_podmiana(cel, dawny); p != Podmiana::Dalej)
        return porzuc(po_spojrzeniu(p));
    // Another file than the document's own: the user chose to replace it.
    if (!straz.pilnuje())
        return k.zmien_nazwe(nowy, cel, 0) == 0 ? WynikDanych::Zapisano : porzuc(WynikDanych::Blad);
    const WynikDanych w = podmien(k, nowy, cel, dawny, zachowany);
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
void komunikat_zachowania(TForm1 &okno, const QString &sciezka, const QString &zachowany, qint64 dopisane)
{
    const QString tekst =
        !zachowany.isEmpty()
            ? QStringLiteral("' został zapisany, ale w czasie zapisywania inny program zmienił jego zawartość.\r\n"
                             "Zawartość pliku ze zmianami wprowadzonymi przez inny program została zachowana w pliku '")
                  + zachowany + QStringLiteral("'.")
            : QStringLiteral("' został zapisany, ale w czasie zapisywania inny program dopisał do niego dane "
                             "(bajtów: %1).\r\nDane te zostały zachowane na końcu pliku, za tekstem dokumentu.")
                  .arg(dopisane);
    okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, QStringLiteral("Plik '") + sciezka + tekst,
                                                QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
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
    QString cel, kopia, zachowany;
    qint64 dopisane = 0;
    struct stat po {};
    for (int proba = 1;; ++proba) {
        if (zabezpieczony())
            return nieudany();
        // A symbolic link keeps pointing at the written file.
        cel = cel_nazwy(sciezka, kroki);
        const WynikDanych w = zapisz_dane(cel, dane, kopia, po, straz, zachowany, dopisane);
        if (w == WynikDanych::Zapisano)
            break;
        if (w == WynikDanych::Porzucono)
            return WynikZapisu::Porzucono;
        if (w == WynikDanych::Ponow && proba < 5)
            continue;
        odswiez_stan(okno);
        komunikat_bledu_zapisu(okno, sciezka, kopia);
        return WynikZapisu::Blad;
    }
    zapamietaj_stan(okno, e, stan_po_zapisie(sciezka, cel, dane, po, stan(okno).zegar_plikow, kroki));
    e->setModified(false);
    e->oznacz_zmiany_jako_zapisane();
    if (!zachowany.isEmpty() || dopisane > 0)
        komunikat_zachowania(okno, sciezka, zachowany, dopisane);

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
