// Saving over the file itself, for a file whose other names or owner a
// new file could not keep, or in a folder where no file can be made.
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
#include <csignal>
#include <memory>
#include <optional>
#include <vector>

namespace marlune::dokumenty::zapis {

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

namespace {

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

} // namespace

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

} // namespace marlune::dokumenty::zapis
