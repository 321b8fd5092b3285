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

WynikKroku DaneZapisu::dopisz(const KrokiPliku &k, int fd, const QString &nazwa, qint64 od, qint64 do_,
                              std::vector<Odcinek> &nasze) const
{
    for (const auto &[czesc, poczatek] : {std::pair{bom, qint64(0)}, std::pair{tekst, qint64(bom.size())}}) {
        const qint64 a = std::max(od, poczatek), b = std::min(do_, poczatek + czesc.size());
        if (a >= b)
            continue;
        std::vector<KrokiPliku::Dopisek> gdzie;
        const WynikKroku w = k.dopisz(fd, nazwa, czesc.sliced(a - poczatek, b - a), gdzie);
        qint64 z = a;
        for (const KrokiPliku::Dopisek &d : gdzie) {
            nasze.push_back({qint64(d.od), qint64(d.dlugosc), z});
            z += d.dlugosc;
        }
        if (!w)
            return w;
    }
    return {};
}

namespace {

// A write lease on a file written in place, where the system grants one
// (to the file's owner, while no other descriptor is open on it): another
// program that opens or truncates the file waits until the editor lets it
// go. The system announces such a wait with a signal: SIGURG, whose
// default is to ignore it (SIGIO's would end the program).
class Dzierzawa {
public:
    Dzierzawa(const KrokiPliku &k, int fd, const QString &nazwa) : k_(k), fd_(fd), nazwa_(nazwa)
    {
        wzieta_ = k.sterowanie(fd, nazwa, F_SETSIG, SIGURG) && k.dzierzawa(fd, nazwa, F_WRLCK);
    }
    ~Dzierzawa() { pusc(); }
    Dzierzawa(const Dzierzawa &) = delete;
    Dzierzawa &operator=(const Dzierzawa &) = delete;
    bool wzieta() const { return wzieta_; }
    // Held, and no other program asked for the file since it was taken:
    // what the file holds is the editor's doing alone.
    // (A look that fails counts as asked for: the file is read back.)
    bool nietknieta() const { return wzieta_ && k_.sterowanie(fd_, nazwa_, F_GETLEASE).wartosc == F_WRLCK; }
    void pusc()
    {
        // One not let go ends with the descriptor, closed right after.
        if (wzieta_)
            k_.dzierzawa(fd_, nazwa_, F_UNLCK);
        wzieta_ = false;
    }

private:
    const KrokiPliku &k_;
    int fd_;
    QString nazwa_;
    bool wzieta_ = false;
};

// The file written in place, read back. Zgodny: each of the editor's
// ranges `nasze` holds its bytes, and every other byte is another
// program's, appended (`obce`, in the file's order; the first
// `przed_naszymi` of them lie before the end of the editor's last range).
// Obcy: the editor's bytes are not all there (another program rewrote, cut
// or wrote into the file meanwhile), or the file kept moving while read.
// `st` gets the file's stat as read. Blad: a step failed, with its error.
struct Sprawdzenie {
    enum Stan { Zgodny, Obcy, Blad };
    Stan stan = Zgodny;
    int blad = 0;
    Sprawdzenie() = default;
    Sprawdzenie(Stan s) : stan(s) {}
    // A step made goes on; a step failed is Blad, with its error.
    Sprawdzenie(WynikKroku w) : stan(w ? Zgodny : Blad), blad(w.blad) {}
    bool operator==(Stan s) const { return stan == s; }
};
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
        if (const WynikKroku w = k.fstat(fd, cel, przed); !w)
            return w;
        obce.clear();
        przed_naszymi = 0;
        bool zgodny = rozlaczne && qint64(przed.st_size) >= koniec;
        size_t i = 0;
        off_t od = 0;
        for (;;) {
            const WartoscKroku<qsizetype> czytane = k.czytaj(fd, cel, bufor.get(), ROZMIAR_BUFORA_ODCZYTU, od);
            if (!czytane)
                return czytane;
            const qsizetype n = czytane.wartosc;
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
        if (const WynikKroku w = k.fstat(fd, cel, st); !w)
            return w;
        if (te_same_staty(przed, st) && qint64(st.st_size) == qint64(od))
            return zgodny ? Sprawdzenie::Zgodny : Sprawdzenie::Obcy;
    }
    return Sprawdzenie::Obcy;
}

// The temporary folder as other programs take it: $TMPDIR where it names
// a folder, /tmp otherwise (a missing one would leave the root).
QString folder_tymczasowy()
{
    const QString z = qEnvironmentVariable("TMPDIR");
    return z.startsWith(QLatin1Char('/')) && QFileInfo(z).isDir() ? QDir::cleanPath(z) : QStringLiteral("/tmp");
}

// Where no unbroken lease keeps other programs out, the file is looked at
// right before each of the editor's calls over it, so that only the one
// call after that look can meet another program's change unseen. A file
// moved by anything but the editor's own calls is written on only where
// it grew with the editor's bytes written so far still in it (another
// program appended), and once the editor's bytes went in: a file cut or
// written into is left to the program that did it, which may still be
// writing.
class Pilnowanie {
public:
    Pilnowanie(const KrokiPliku &k, int fd, const QString &cel, DaneZapisu dane, const std::optional<Dzierzawa> &d)
        : k_(k), fd_(fd), cel_(cel), dane_(dane), dzierzawa_(d)
    {
    }
    // The file as a look or a reading back found it.
    void ustaw(const struct stat &st)
    {
        po_ = st;
        rozmiar_ = st.st_size;
        znany_ = true;
    }
    qint64 rozmiar() const { return rozmiar_; }
    // Right before a call: Zgodny where it may go out; `nasze`, the
    // editor's bytes in the file, and whether bytes appended meanwhile
    // may stay (not before a cut, which would take them).
    Sprawdzenie przed(const std::vector<Odcinek> &nasze, bool dopisane_wolno)
    {
        if (nietknieta())
            return Sprawdzenie::Zgodny;
        struct stat teraz {};
        if (const WynikKroku w = k_.fstat(fd_, cel_, teraz); !w)
            return w;
        if (znany_ && te_same_staty(teraz, po_) && qint64(teraz.st_size) == rozmiar_)
            return Sprawdzenie::Zgodny;
        if (!dopisane_wolno)
            return Sprawdzenie::Obcy;
        // Only its names moved (another file put under the name, or the
        // name removed): the end of the write looks at the name.
        struct stat nazwy = teraz;
        nazwy.st_ctim = po_.st_ctim;
        if (znany_ && teraz.st_nlink != po_.st_nlink && te_same_staty(nazwy, po_) && qint64(teraz.st_size) == rozmiar_) {
            po_ = teraz;
            return Sprawdzenie::Zgodny;
        }
        // Cut, or written into. (Where a lease was lost since the last
        // call, no stat of it is there to compare: the file is read back.)
        if (znany_ && qint64(teraz.st_size) <= rozmiar_)
            return Sprawdzenie::Obcy;
        QByteArray obce;
        qsizetype przed_naszymi = 0;
        const Sprawdzenie c = sprawdz_w_miejscu(k_, fd_, cel_, dane_, nasze, obce, przed_naszymi, po_);
        rozmiar_ = po_.st_size;
        znany_ = true;
        return c;
    }
    // Right after a call that was to leave the file `rozmiar` bytes long.
    WynikKroku po(qint64 rozmiar)
    {
        rozmiar_ = rozmiar;
        znany_ = !nietknieta();
        return znany_ ? k_.fstat(fd_, cel_, po_) : WynikKroku();
    }

private:
    bool nietknieta() const { return dzierzawa_ && dzierzawa_->nietknieta(); }

    const KrokiPliku &k_;
    int fd_;
    const QString &cel_;
    DaneZapisu dane_;
    const std::optional<Dzierzawa> &dzierzawa_;
    struct stat po_ {};
    qint64 rozmiar_ = 0;
    bool znany_ = false;
};

// The editor's bytes written over the file open as `fd`, `n` bytes long
// now, each call looked at first (Pilnowanie): cut to their length first
// where they are shorter (never after, so that nothing appended meanwhile
// is cut off), the bytes over the old ones written in place and those
// past its end appended, so that what another program appends meanwhile
// lands among or behind them, never under them. `nasze` gets where the
// editor's bytes went, the first range those written in place. Obcy:
// another program's change stopped the write (`ruszony`: after the
// editor's first call). `dopisuje`: the descriptor was left appending.
Sprawdzenie nadpisz_tresc(const KrokiPliku &k, int fd, const QString &cel, DaneZapisu dane, qint64 n,
                          Pilnowanie &p, std::vector<Odcinek> &nasze, bool &ruszony, bool &dopisuje)
{
    const qint64 m = dane.size(), w = std::min(n, m), porcja = k.porcja_zapisu();
    nasze = {{0, 0, 0}};
    ruszony = false;
    Sprawdzenie c;
    if (m < n) {
        if ((c = p.przed(nasze, false)) != Sprawdzenie::Zgodny)
            return c;
        ruszony = true;
        if ((c = k.obetnij(fd, cel, off_t(m))) != Sprawdzenie::Zgodny || (c = p.po(m)) != Sprawdzenie::Zgodny)
            return c;
    }
    for (qint64 od = 0; od < w; od = nasze.front().dlugosc) {
        const qint64 do_ = std::min(w, od + porcja);
        if ((c = p.przed(nasze, ruszony)) != Sprawdzenie::Zgodny)
            return c;
        ruszony = true;
        if ((c = dane.zapisz(k, fd, cel, od, do_, off_t(od))) != Sprawdzenie::Zgodny)
            return c;
        nasze.front().dlugosc = do_;
        if ((c = p.po(std::max(p.rozmiar(), do_))) != Sprawdzenie::Zgodny)
            return c;
    }
    if (w == m)
        return Sprawdzenie::Zgodny;
    const WartoscKroku<int> flagi = k.sterowanie(fd, cel, F_GETFL);
    if (!flagi)
        return flagi;
    if (const WynikKroku w = k.sterowanie(fd, cel, F_SETFL, flagi.wartosc | O_APPEND); !w)
        return w;
    for (qint64 od = w; od < m && c == Sprawdzenie::Zgodny; od = std::min(m, od + porcja)) {
        if ((c = p.przed(nasze, ruszony)) != Sprawdzenie::Zgodny)
            break;
        ruszony = true;
        if ((c = dane.dopisz(k, fd, cel, od, std::min(m, od + porcja), nasze)) == Sprawdzenie::Zgodny)
            c = p.po(nasze.back().plik + nasze.back().dlugosc);
    }
    // A descriptor left appending puts each later write at the file's end,
    // whatever its offset: the caller must know (the old text put back
    // from the start needs the file emptied first).
    if (const WynikKroku w = k.sterowanie(fd, cel, F_SETFL, flagi.wartosc); !w) {
        dopisuje = true;
        if (c == Sprawdzenie::Zgodny)
            return w;
    }
    return c;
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
// waits). Otherwise, or where one asked for the file meanwhile, each call
// over the file is looked at first (Pilnowanie) and the file is read back
// once written: what another program appended stays whole behind the
// editor's text (`dopisane`). A file it cut, rewrote or wrote into is
// never written again (it may still be writing): the write stops there,
// the document stays unsaved, and the old content is kept under a free
// name once any of the editor's bytes went in (`mieszanina`).
WynikDanych zapisz_w_miejscu(const QString &cel, DaneZapisu dane, StrazZmian &straz, SkutkiZapisu &s)
{
    const KrokiPliku &k = straz.kroki();
    const WartoscKroku<int> otwarty = k.otworz(cel, O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (!otwarty) {
        // Removed since: written anew.
        if (otwarty.blad == ENOENT)
            return WynikDanych::Ponow;
        s.przyczyna = otwarty.blad;
        return WynikDanych::Blad;
    }
    const int fd = otwarty.wartosc;
    const ZamknijPlik zamknij{fd};
    QString zapas, tymczasowy;
    WartoscKroku<int> fz = k.utworz_obok(cel, 0600, zapas, RolaUkrytej::Kopia);
    if (!fz && (fz.blad == EACCES || fz.blad == EPERM)) {
        tymczasowy = folder_tymczasowy();
        fz = k.utworz_w(tymczasowy, QFileInfo(cel).fileName(), 0600, zapas, RolaUkrytej::Kopia);
    }
    // A step of the copy that failed in the temporary folder is said so.
    auto blad_kopii = [&](WynikKroku w) {
        s.przyczyna = w.blad;
        s.folder_tymczasowy = tymczasowy;
        return WynikDanych::Blad;
    };
    if (!fz)
        return blad_kopii(fz);
    const ZamknijPlik zamknij_zapas{fz.wartosc};
    auto porzuc = [&](WynikDanych w) {
        k.usun(zapas);
        return w;
    };
    // The write failed: the old content goes back.
    // The descriptor still appends (its flags could not be put back).
    bool dopisuje = false;
    auto przywroc = [&](int blad) {
        s.przyczyna = blad;
        // Emptied first where every write lands at the end: the old text
        // then lands from the start.
        if ((!dopisuje || k.obetnij(fd, cel, 0)) && kopiuj_tresc(k, fz.wartosc, zapas, fd, cel))
            k.usun(zapas);
        else
            s.kopia = zapas;
        return WynikDanych::Blad;
    };
    // Another program changed the file during the write: nothing more goes
    // into it. Where the editor's bytes went in, the old content is kept.
    auto przerwij = [&](bool ruszony) {
        s.mieszanina = true;
        s.nasze_w_pliku = ruszony;
        s.przyczyna = 0;
        if (!ruszony)
            return porzuc(WynikDanych::Blad);
        s.kopia = nadaj_nazwe_zachowanego(
            k, zapas, tymczasowy.isEmpty() ? cel : tymczasowy + QLatin1Char('/') + QFileInfo(cel).fileName());
        return WynikDanych::Blad;
    };
    // What a look or a step of the write came to, past the point where the
    // old content may have to go back.
    auto po_kroku = [&](Sprawdzenie c) {
        return c == Sprawdzenie::Blad ? przywroc(c.blad) : przerwij(true);
    };
    std::optional<Dzierzawa> dzierzawa;
    Pilnowanie pilnowanie(k, fd, cel, dane, dzierzawa);
    struct stat stary {};
    std::vector<Odcinek> nasze;
    for (int ruchy = 0;;) {
        if (!dzierzawa)
            dzierzawa.emplace(k, fd, cel);
        struct stat przed {};
        SkrotTresci tresc;
        if (const WynikKroku w = k.fstat(fd, cel, przed); !w) {
            s.przyczyna = w.blad;
            return porzuc(WynikDanych::Blad);
        }
        // No regular file (a FIFO put there): never written over.
        if (!S_ISREG(przed.st_mode))
            return porzuc(WynikDanych::Blad);
        if (const WynikKroku w = kopiuj_tresc(k, fd, cel, fz.wartosc, zapas, &tresc); !w)
            return porzuc(blad_kopii(w));
        const Podmiana p = straz.przed_zapisem_w_miejscu(cel, fd, przed, tresc, stary, [&] { dzierzawa.reset(); });
        if (p == Podmiana::Znowu)
            continue;
        if (p != Podmiana::Dalej) {
            s.przyczyna = straz.blad();
            return porzuc(po_spojrzeniu(p));
        }
        pilnowanie.ustaw(stary);
        bool ruszony = false;
        const Sprawdzenie c =
            nadpisz_tresc(k, fd, cel, dane, qint64(stary.st_size), pilnowanie, nasze, ruszony, dopisuje);
        if (c == Sprawdzenie::Zgodny)
            break;
        if (c == Sprawdzenie::Blad)
            return przywroc(c.blad);
        // Changed since the look, before the first byte went out: copied
        // and looked at again.
        if (!ruszony && !dopisuje && ++ruchy <= 3)
            continue;
        return przerwij(ruszony);
    }
    const qint64 m = dane.size();
    // Synced before it is read back and before the copy goes: a power cut
    // after the save said so leaves the new text, not half of it.
    if (const WynikKroku w = k.synchronizuj(fd, cel); !w)
        return przywroc(w.blad);
    for (int runda = 1;;) {
        QByteArray obce;
        qsizetype przed_naszymi = 0;
        Sprawdzenie c;
        if (dzierzawa->nietknieta() && k.fstat(fd, cel, s.po) && qint64(s.po.st_size) == m)
            c = Sprawdzenie::Zgodny;
        else
            c = sprawdz_w_miejscu(k, fd, cel, dane, nasze, obce, przed_naszymi, s.po);
        if (c == Sprawdzenie::Blad)
            return przywroc(c.blad);
        if (c == Sprawdzenie::Obcy || (przed_naszymi > 0 && runda++ >= 3))
            return przerwij(true);
        if (przed_naszymi == 0) {
            s.dopisane = qint64(s.po.st_size) - m;
            break;
        }
        // Appended among the editor's own appended bytes: put behind
        // them, in their order, and read back again.
        const qint64 w = nasze.front().dlugosc;
        pilnowanie.ustaw(s.po);
        if ((c = pilnowanie.przed(nasze, true)) != Sprawdzenie::Zgodny
            || (c = dane.zapisz(k, fd, cel, w, m, off_t(w))) != Sprawdzenie::Zgodny
            || (c = pilnowanie.po(std::max(pilnowanie.rozmiar(), m))) != Sprawdzenie::Zgodny)
            return po_kroku(c);
        nasze = {{0, m, 0}};
        if ((c = pilnowanie.przed(nasze, true)) != Sprawdzenie::Zgodny
            || (c = k.zapisz(fd, cel, QByteArrayView(obce).first(przed_naszymi), off_t(m))) != Sprawdzenie::Zgodny
            || (c = k.synchronizuj(fd, cel)) != Sprawdzenie::Zgodny)
            return po_kroku(c);
    }
    dzierzawa.reset();
    usun_stary(k, zapas, s);
    // Another file stands under the name now (or none): the file written
    // is no longer the document's, and the write starts again there.
    // (A name that could not be looked at leaves the file written, its
    // bytes read back: saved.)
    const Podmiana p = straz.sprawdz_nazwe(cel, &s.po, true);
    if (p == Podmiana::Dalej || (p == Podmiana::Blad && straz.blad()))
        return WynikDanych::Zapisano;
    s.dopisane = 0;
    return WynikDanych::Ponow;
}

} // namespace marlune::dokumenty::zapis
