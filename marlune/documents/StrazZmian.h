// The change guard of a save: the looks at the document's file that tell
// another program's bytes from those the editor knows, and the file the
// last look found, kept open until the new bytes take its place.
#pragma once

#include "Zapis.h"

#include <QString>
#include <functional>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class TForm1;
class TSynEdit;

namespace marlune::dokumenty::zapis {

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
    // Written since the look (`tak`): its size or modification time moved,
    // or the watch saw a write. (Its change time moves with the replace
    // itself.) The error where the file could not be looked at: then
    // nothing is known.
    WynikKroku zmieniony(const KrokiPliku &k, const QString &nazwa, bool &tak) const
    {
        struct stat teraz {};
        tak = false;
        if (const WynikKroku w = k.fstat(fd, nazwa, teraz); !w)
            return w;
        if (teraz.st_size != st.st_size || teraz.st_mtim.tv_sec != st.st_mtim.tv_sec
            || teraz.st_mtim.tv_nsec != st.st_mtim.tv_nsec) {
            tak = true;
            return {};
        }
        if (obserwator_ < 0)
            return {};
        alignas(struct inotify_event) char zdarzenia[4096];
        // A write, or a queue run over.
        tak = ::read(obserwator_, zdarzenia, sizeof zdarzenia) > 0;
        return {};
    }

    int fd = -1;
    struct stat st {}; // as the look ended

private:
    int obserwator_ = -1;
};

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
// left to its message. A step of a look that fails with anything but "no
// such file" is never taken for a change or for no file: the look ends in
// Blad (the first look: false), its error in blad().
class StrazZmian {
public:
    StrazZmian(TForm1 &okno, TSynEdit *e, const QString &sciezka);

    const KrokiPliku &kroki() const { return kroki_; }
    // The document's own file, whose bytes the editor knows.
    bool pilnuje() const { return znany_.has_value(); }

    // The first look. False when the user kept the file ("Nie"), or a step
    // of the look failed (blad()).
    bool sprawdz();

    // The error of the step that ended the last look in Blad; 0 where none
    // did (the write refuses the file: no regular file, no write
    // permission).
    int blad() const { return blad_; }

    // The last look before a new file is put in the place of `cel`: the
    // file there is kept open in `stary` (none where none is there).
    Podmiana przed_podmiana(const QString &cel, StaryPlik &stary);

    // The last look at the file written in place, open as `fd`, once its
    // copy is made: `przed` its stat before the copy, `kopia` the digest of
    // the bytes copied. `po` gets its stat as the look ends. `przed_pytaniem`
    // runs before the user is asked (the file is let go while the question
    // waits).
    Podmiana przed_zapisem_w_miejscu(const QString &cel, int fd, const struct stat &przed, const SkrotTresci &kopia,
                                     struct stat &po, const std::function<void()> &przed_pytaniem);

    // The name still leads to `cel`, a regular file the user may write, and
    // to the file `plik` where given. A file written in place is gone with
    // its name (`w_miejscu`); a new one is put there anyway.
    Podmiana sprawdz_nazwe(const QString &cel, const struct stat *plik, bool w_miejscu);

private:
    // The name leads to the file of stat `plik`.
    bool pod_nazwa(const QString &nazwa, const struct stat &plik) const;
    // The document's file opened for a look: none (-1) where nothing is
    // there or nothing the write would replace; Blad's error in blad_.
    int otworz(const QString &nazwa, struct stat &st);
    // A look ends on the failed step `w`.
    Podmiana nieudana(WynikKroku w)
    {
        blad_ = w.blad;
        return Podmiana::Blad;
    }
    struct Wynik;
    Wynik nieudana_ocena(Wynik wynik, WynikKroku w);

    // Znane: the bytes known (or let go) are there. Pytaj: others, or none
    // the look could vouch for. Ponownie: the file moved during the look:
    // looked at again (in place, copied again). Pozniej: a reading is left
    // to the look after the copy.
    // Blad: a step of the look failed (blad_).
    enum class Ocena { Znane, Pytaj, Ponownie, Pozniej, Blad };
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

    bool znany_stat(const struct stat &st) const;
    bool znana_tresc(const SkrotTresci &t) const;
    // Of another size the bytes cannot be any known.
    bool moze_byc_znana(const struct stat &st) const;

    // Whether the file open as `fd`, whose stat was `przed` as the look
    // began, holds bytes known. Its digest (read here, or `kopia`, that of
    // a copy made since `przed`) vouches only when the stat the look ends
    // with is `przed`. `stary` is watched from before that stat on.
    Wynik ocen(int fd, const QString &nazwa, const struct stat &przed, const SkrotTresci *kopia, StaryPlik *stary,
               bool czytac = true);

    // "Tak" gives up the file as it stood when asked (with the bytes read
    // then, where they were): one changed again while the question was
    // open is asked about again.
    void przyjmij(const Wynik &w);

    bool zapytaj();

    TForm1 &okno_;
    QString sciezka_;
    const ZegarPlikow &zegar_;
    const KrokiPliku kroki_;
    std::optional<StanPliku> znany_;
    std::vector<Widziany> widziane_;
    int ruchy_ = 0; // looks in a row that the file moved during
    int blad_ = 0;
};

} // namespace marlune::dokumenty::zapis
