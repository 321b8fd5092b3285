// The file steps of a save and an open: every system call they make on a
// document's file and on the files they write beside it (a stat of a
// name, of an open file, or the resolving of a symbolic link; an open; a
// new file made; a read; a write; a sync; a truncate; a rename over
// whatever is there, exchanging two names, or onto a free name only; a
// hard link; a removal; a write lease taken or let go; the extended
// attributes read; an owner and group, a mode or an extended attribute
// given or taken; the open file's flags or signal set or read; where its
// offset stands).
//
// Each step is announced to the window's przed_krokiem_pliku right before
// its call and to po_kroku_pliku right after, with the path it acts on,
// and fails without its call where blad_kroku_pliku gives an error. Tests
// let another program act between any two steps and make any step fail:
// the hooks sit inside the steps, so what a test checks is the saving
// code itself.
//
// Each step gives its error with its result (WynikKroku): the errno its
// call left, read right after it, so no call made later can change the
// reason a message gives. A new step is a value of KrokPliku, a method of
// KrokiPliku made through krok(), and a name for it in the tests'
// nazwa_kroku.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace marlune::dokumenty {

enum class KrokPliku {
    Stat, Otwarcie, Utworzenie, Odczyt, Zapis, Synchronizacja, Obciecie,
    ZmianaNazwy, Wymiana, BezZastapienia, Dowiazanie, Usuniecie, Dzierzawa,
    OdczytAtrybutow, ZmianaWlasciciela, ZmianaTrybu, UstawienieAtrybutu, UsuniecieAtrybutu, Sterowanie, Pozycja
};

// An extended attribute of a file (ACLs and security labels among them).
struct AtrybutPliku {
    QByteArray nazwa;
    QByteArray wartosc;
};

// What a step (or several, one after another) came to: 0 where it was
// made, else the error of the call that failed.
struct WynikKroku {
    int blad = 0;
    explicit operator bool() const { return blad == 0; }
    // The call just made failed: errno as it left it.
    static WynikKroku z_errno() { return {errno}; }
};
// The same with what the step gives: a descriptor (-1 where none), the
// bytes read.
template <class T>
struct WartoscKroku : WynikKroku {
    T wartosc{};
};

// What the save made a hidden file for, which its name says (the next
// open tells the texts apart by it, never by their times): the new text
// written (Nowy), the old file taken aside or given a second name
// (Stary), a copy of the old bytes made before a write in place (Kopia).
// Nieznana: a name without a role, as saves before roles were named left.
// A new text made to replace a file carries that file's number (inode)
// too: the exchange of the two names gives the new file's name to the old
// file, and a file under such a name with that very number is the old
// text.
enum class RolaUkrytej { Nieznana, Nowy, Stary, Kopia };

// The window's settings of its file steps (Dokumenty holds them).
struct UstawieniaKrokowPliku {
    // Files are read in pieces of this many bytes, and no read of a save or
    // an open asks for more at once (tests make it small).
    qsizetype porcja_odczytu = 1 << 20;
    // No write of a save puts out more bytes at once (tests make it small,
    // so that another program can act between two of them).
    qsizetype porcja_zapisu = qsizetype(1) << 30;
    // Called right before and right after every step with the path the step
    // acts on.
    std::function<void(KrokPliku krok, const QString &sciezka)> przed_krokiem_pliku;
    std::function<void(KrokPliku krok, const QString &sciezka)> po_kroku_pliku;
    // The error a step fails with in place of its system call; 0: the call
    // is made.
    std::function<int(KrokPliku krok, const QString &sciezka)> blad_kroku_pliku;
};

// The steps, announced to the settings given (to nothing without them).
// Reads and writes go on after EINTR, in calls of at most porcja_odczytu
// and porcja_zapisu bytes.
class KrokiPliku {
public:
    KrokiPliku() = default;
    explicit KrokiPliku(const UstawieniaKrokowPliku &u) : u_(&u) {}

    WynikKroku stat(const QString &sciezka, struct ::stat &st) const;
    WynikKroku lstat(const QString &sciezka, struct ::stat &st) const;
    WynikKroku fstat(int fd, const QString &sciezka, struct ::stat &st) const;
    // The target of a symbolic link with every link on the way resolved;
    // empty where it leads nowhere.
    QString rozwiaz(const QString &sciezka) const;
    // The same; `blad` gets why there is none (ENOENT: it leads nowhere).
    QString rozwiaz(const QString &sciezka, int &blad) const;
    // open(2): the descriptor; with O_CREAT, the step of a new file made.
    WartoscKroku<int> otworz(const QString &sciezka, int flagi, mode_t tryb = 0) const;
    // A new file beside `obok` under a free hidden name (ukryta_nazwa) of
    // the role `rola`, open for reading and writing; its name in `nazwa`.
    WartoscKroku<int> utworz_obok(const QString &obok, mode_t tryb, QString &nazwa,
                                  RolaUkrytej rola = RolaUkrytej::Nowy, quint64 zastepowany = 0) const;
    // The same in the folder `folder`, named after the file name `nazwa`.
    WartoscKroku<int> utworz_w(const QString &folder, const QString &nazwa, mode_t tryb, QString &wynik,
                               RolaUkrytej rola = RolaUkrytej::Nowy, quint64 zastepowany = 0) const;
    // pread: up to `n` bytes at `od`, fewer only at the file's end; a read
    // that fails after others fails the whole.
    WartoscKroku<qsizetype> czytaj(int fd, const QString &sciezka, char *bufor, qsizetype n, off_t od) const;
    // pwrite of every byte at `od`.
    WynikKroku zapisz(int fd, const QString &sciezka, QByteArrayView dane, off_t od) const;
    // Where the bytes of one write on a descriptor open with O_APPEND
    // landed: at the file's end as that call found it.
    struct Dopisek {
        off_t od;
        qsizetype dlugosc;
    };
    // write(2) of every byte on a descriptor open with O_APPEND; each call
    // lands whole at the file's end, and `gdzie` gets where.
    WynikKroku dopisz(int fd, const QString &sciezka, QByteArrayView dane, std::vector<Dopisek> &gdzie) const;
    WynikKroku synchronizuj(int fd, const QString &sciezka) const;
    WynikKroku obetnij(int fd, const QString &sciezka, off_t dlugosc) const;
    // renameat2 (RENAME_NOREPLACE, RENAME_EXCHANGE or 0).
    WynikKroku zmien_nazwe(const QString &z, const QString &na, unsigned flagi) const;
    // link(2): `na` becomes a second name of `z`, never over a file there.
    WynikKroku dowiaz(const QString &z, const QString &na) const;
    WynikKroku usun(const QString &sciezka) const;
    // fcntl(F_SETLEASE) of `typ` on the open file.
    WynikKroku dzierzawa(int fd, const QString &sciezka, int typ) const;
    // Any other fcntl(2) on the open file (its flags, the lease's signal,
    // the lease held): what the call gives.
    WartoscKroku<int> sterowanie(int fd, const QString &sciezka, int polecenie, int argument = 0) const;
    // The extended attributes of the file at `sciezka` (listxattr, then
    // getxattr of each, every call a step); none where the file system
    // has none.
    WynikKroku atrybuty(const QString &sciezka, std::vector<AtrybutPliku> &wynik) const;
    // fchown, fchmod, fsetxattr and fremovexattr of the open file.
    WynikKroku zmien_wlasciciela(int fd, const QString &sciezka, uid_t wlasciciel, gid_t grupa) const;
    WynikKroku zmien_tryb(int fd, const QString &sciezka, mode_t tryb) const;
    WynikKroku ustaw_atrybut(int fd, const QString &sciezka, const AtrybutPliku &a) const;
    WynikKroku usun_atrybut(int fd, const QString &sciezka, const char *nazwa) const;
    // The most bytes one write call puts out.
    qsizetype porcja_zapisu() const { return std::max<qsizetype>(u_ ? u_->porcja_zapisu : qsizetype(1) << 30, 1); }

private:
    // One step: announced, its call made (unless a hook fails it), and the
    // error taken where the call gave `porazka`.
    template <class F>
    auto krok(KrokPliku k, const QString &sciezka, decltype(std::declval<F &>()()) porazka, F &&wywolanie) const
        -> WartoscKroku<decltype(wywolanie())>;
    // Every byte in calls of at most porcja_zapisu: pwrite at `od`, or
    // (`gdzie` given) write on a descriptor open with O_APPEND.
    WynikKroku wypisz(int fd, const QString &sciezka, QByteArrayView dane, off_t od, std::vector<Dopisek> *gdzie) const;
    const UstawieniaKrokowPliku *u_ = nullptr;
};

// Closes a file descriptor when it goes out of scope.
struct ZamknijPlik {
    int fd;
    explicit ZamknijPlik(int f) : fd(f) {}
    ZamknijPlik(const ZamknijPlik &) = delete;
    ZamknijPlik &operator=(const ZamknijPlik &) = delete;
    ~ZamknijPlik() { ::close(fd); }
};

// A descriptor open for reading the regular file at `sciezka`, through the
// steps (see marlune::otworz_zwykly_plik); `st` gets the open file's stat.
// EISDIR or ENXIO where the path names no regular file; otherwise the
// error of the step that failed.
WartoscKroku<int> otworz_zwykly_plik(const KrokiPliku &kroki, const QString &sciezka, struct ::stat &st);

// A free hidden name beside `obok` (".name.marlune-nowy-XXXXXX", the
// role's word after "marlune-"; ".name.marlune-nowy-123-XXXXXX" where
// the new text replaces the file numbered `zastepowany`), or of that file
// name in `folder`; the name cut to fit the file system's limit.
QString ukryta_nazwa(const QString &folder, const QString &nazwa, RolaUkrytej rola = RolaUkrytej::Nowy,
                     quint64 zastepowany = 0);
// What every hidden name of the file name `nazwa` and of the role `rola`
// begins with; the random letters that end it.
QString poczatek_ukrytej_nazwy(const QString &nazwa, RolaUkrytej rola = RolaUkrytej::Nieznana);
inline constexpr int ZNAKI_UKRYTEJ_NAZWY = 6;
// `nazwa` cut at the end of a character to at most `bajty` bytes as the
// file system spells it.
QString przytnij_nazwe(QString nazwa, qsizetype bajty);

} // namespace marlune::dokumenty
