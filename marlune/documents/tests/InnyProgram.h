// Another program's changes to a file, made by plain system calls (never
// through the editor's file steps), for the tests that act before each
// step of a save or an open.
#pragma once

#include "Wspolne.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

// ObetnijIPiszDalej and ObetnijIPiszPoZapisie span steps, as a slow
// `command > file` does: the file is opened with truncation at one step
// and its page written at the next one, or once the save has ended.
enum class ZmianaPliku {
    Dopisz,
    Nadpisz,
    Zastap,
    Obetnij,
    Usun,
    Przekieruj,
    Utworz,
    Przepisz,
    ObetnijIPiszDalej,
    ObetnijIPiszPoZapisie
};

inline const char *nazwa_zmiany(ZmianaPliku z)
{
    switch (z) {
    case ZmianaPliku::Dopisz: return "dopisanie";
    case ZmianaPliku::Nadpisz: return "ten sam rozmiar i czas";
    case ZmianaPliku::Zastap: return "zastąpienie przez rename";
    case ZmianaPliku::Obetnij: return "obcięcie";
    case ZmianaPliku::Usun: return "usunięcie";
    case ZmianaPliku::Przekieruj: return "dowiązanie do innego pliku";
    case ZmianaPliku::Utworz: return "nowy plik pod wolną nazwą";
    case ZmianaPliku::Przepisz: return "przepisanie z obcięciem";
    case ZmianaPliku::ObetnijIPiszDalej: return "obcięcie, zapis w następnym kroku";
    case ZmianaPliku::ObetnijIPiszPoZapisie: return "obcięcie, zapis po zapisaniu";
    }
    return "";
}

// A page in the form the editor writes back byte for byte (UTF-8 declared,
// LF line ends, one after the last line).
inline const QByteArray STRONA_KROKOW("<meta charset=\"utf-8\">\n<p>ala ma kota i psa</p>\n<p>drugi wiersz strony</p>\n"
                                      "<p>trzeci wiersz strony</p>\n<p>czwarty wiersz strony</p>\n");
inline const QByteArray DOPISANE_KROKOW("<p>inny program</p>\n");
// Put at NADPISANE_OD by the rewrite of the same size.
inline const QByteArray ZAMIANA_KROKOW("ZZZZ");
constexpr off_t NADPISANE_OD = 30;
inline const QByteArray ZASTEPCZY_KROKOW("<meta charset=\"utf-8\">\n<p>plik innego programu, ten sam rozmiar</p>\n");
inline const QByteArray INNY_CEL_KROKOW("<meta charset=\"utf-8\">\n<p>inny plik</p>\n");

// The bytes of the regular file at the path (through links); none where
// there is none.
inline std::optional<QByteArray> plik_na_dysku(const QString &sciezka)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return czytaj(sciezka);
}

// A file opened as another program opens it, without waiting: where the
// editor holds a write lease on it (it writes the file in place), the open
// fails with EWOULDBLOCK, as a program that waits would wait until the
// editor lets go.
inline int otworz_bez_czekania(const QString &sciezka, int flagi, mode_t tryb = 0)
{
    return ::open(QFile::encodeName(sciezka).constData(), flagi | O_NONBLOCK | O_CLOEXEC, tryb);
}

// plik_na_dysku without waiting: false where the editor's lease keeps the
// file from being opened now.
inline bool plik_bez_czekania(const QString &sciezka, std::optional<QByteArray> &wynik)
{
    wynik.reset();
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    const int fd = otworz_bez_czekania(sciezka, O_RDONLY);
    if (fd < 0)
        return errno != EWOULDBLOCK;
    QByteArray b;
    char bufor[4096];
    for (ssize_t n; (n = ::read(fd, bufor, sizeof bufor)) > 0;)
        b.append(bufor, n);
    ::close(fd);
    wynik = b;
    return true;
}

// What came of a change: made; held back (the editor holds a write lease
// on the file, and a program opening it would wait until the editor lets
// go); or impossible (no file under the name to change, or, for a new
// file, one there already).
enum class SkutekZmiany { Zrobiona, Wstrzymana, Niemozliwa };

// `bajty` written into `plik` at `od` as a program writing in place does,
// its size and modification time kept.
inline SkutekZmiany nadpisz_w_pliku(const QString &plik, off_t od, QByteArrayView bajty)
{
    struct stat st {};
    if (::stat(QFile::encodeName(plik).constData(), &st) != 0)
        return SkutekZmiany::Niemozliwa;
    const int fd = otworz_bez_czekania(plik, O_WRONLY);
    if (fd < 0)
        return errno == EWOULDBLOCK ? SkutekZmiany::Wstrzymana : SkutekZmiany::Niemozliwa;
    bool ok = ::pwrite(fd, bajty.data(), size_t(bajty.size()), od) == bajty.size();
    const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::futimens(fd, czasy) == 0;
    // A change stat can see: its change time moved (a file system whose
    // clock ticks coarsely is given the rest of its tick).
    struct stat po {};
    for (int i = 0; ok && i < 1000000 && ::fstat(fd, &po) == 0 && po.st_ctim.tv_sec == st.st_ctim.tv_sec
                    && po.st_ctim.tv_nsec == st.st_ctim.tv_nsec;
         ++i)
        ok = ::futimens(fd, czasy) == 0;
    ::close(fd);
    return ok ? SkutekZmiany::Zrobiona : SkutekZmiany::Niemozliwa;
}

// The change made to `plik`; Przekieruj points the symbolic link `link` at
// another file of its folder. An append opens the file as a shell's ">>"
// does, making it where none is.
inline SkutekZmiany zmien_plik(ZmianaPliku z, const QString &plik, const QString &link = QString())
{
    const QByteArray n = QFile::encodeName(plik);
    auto skutek = [](bool zrobiona) {
        return zrobiona ? SkutekZmiany::Zrobiona
                        : errno == EWOULDBLOCK ? SkutekZmiany::Wstrzymana : SkutekZmiany::Niemozliwa;
    };
    switch (z) {
    case ZmianaPliku::Dopisz: {
        const int fd = otworz_bez_czekania(plik, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd < 0)
            return skutek(false);
        const bool ok = ::write(fd, DOPISANE_KROKOW.constData(), size_t(DOPISANE_KROKOW.size())) == DOPISANE_KROKOW.size();
        ::close(fd);
        return ok ? SkutekZmiany::Zrobiona : SkutekZmiany::Niemozliwa;
    }
    case ZmianaPliku::Nadpisz:
        return nadpisz_w_pliku(plik, NADPISANE_OD, ZAMIANA_KROKOW);
    case ZmianaPliku::Zastap: {
        const QString obok = plik + QStringLiteral(".inny");
        return zapisz(obok, ZASTEPCZY_KROKOW) && ::rename(QFile::encodeName(obok).constData(), n.constData()) == 0
                   ? SkutekZmiany::Zrobiona
                   : SkutekZmiany::Niemozliwa;
    }
    case ZmianaPliku::Obetnij: {
        struct stat st {};
        if (::stat(n.constData(), &st) != 0)
            return SkutekZmiany::Niemozliwa;
        const int fd = otworz_bez_czekania(plik, O_WRONLY);
        if (fd < 0)
            return skutek(false);
        const bool ok = ::ftruncate(fd, st.st_size / 2) == 0;
        ::close(fd);
        return ok ? SkutekZmiany::Zrobiona : SkutekZmiany::Niemozliwa;
    }
    case ZmianaPliku::Usun:
        return ::unlink(n.constData()) == 0 ? SkutekZmiany::Zrobiona : SkutekZmiany::Niemozliwa;
    case ZmianaPliku::Przekieruj: {
        const QString inny = QFileInfo(link).absolutePath() + QStringLiteral("/inny_cel.html");
        const QString nowy = link + QStringLiteral(".nowy");
        return zapisz(inny, INNY_CEL_KROKOW) && ::symlink("inny_cel.html", QFile::encodeName(nowy).constData()) == 0
                       && ::rename(QFile::encodeName(nowy).constData(), QFile::encodeName(link).constData()) == 0
                   ? SkutekZmiany::Zrobiona
                   : SkutekZmiany::Niemozliwa;
    }
    case ZmianaPliku::Przepisz: {
        // As a shell's ">" or most tools write a file: cut, then written.
        const int fd = otworz_bez_czekania(plik, O_WRONLY | O_TRUNC);
        if (fd < 0)
            return skutek(false);
        const bool ok = ::write(fd, ZASTEPCZY_KROKOW.constData(), size_t(ZASTEPCZY_KROKOW.size())) == ZASTEPCZY_KROKOW.size();
        ::close(fd);
        return ok ? SkutekZmiany::Zrobiona : SkutekZmiany::Niemozliwa;
    }
    case ZmianaPliku::ObetnijIPiszDalej:
    case ZmianaPliku::ObetnijIPiszPoZapisie:
        break;
    case ZmianaPliku::Utworz: {
        const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return SkutekZmiany::Niemozliwa;
        const bool ok = ::write(fd, ZASTEPCZY_KROKOW.constData(), size_t(ZASTEPCZY_KROKOW.size())) == ZASTEPCZY_KROKOW.size();
        ::close(fd);
        return ok ? SkutekZmiany::Zrobiona : SkutekZmiany::Niemozliwa;
    }
    }
    return SkutekZmiany::Niemozliwa;
}

// A rewrite spanning steps: the file opened with truncation now, its page
// (ZASTEPCZY_KROKOW) written and the file closed later.
class PrzepisywanieWToku {
public:
    PrzepisywanieWToku() = default;
    PrzepisywanieWToku(const PrzepisywanieWToku &) = delete;
    PrzepisywanieWToku &operator=(const PrzepisywanieWToku &) = delete;
    ~PrzepisywanieWToku()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SkutekZmiany zacznij(const QString &plik)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(plik).constData(), &st) != 0)
            return SkutekZmiany::Niemozliwa;
        fd_ = otworz_bez_czekania(plik, O_WRONLY | O_TRUNC);
        if (fd_ >= 0)
            return SkutekZmiany::Zrobiona;
        return errno == EWOULDBLOCK ? SkutekZmiany::Wstrzymana : SkutekZmiany::Niemozliwa;
    }
    bool trwa() const { return fd_ >= 0; }
    bool dokoncz()
    {
        const bool ok = fd_ >= 0
                        && ::write(fd_, ZASTEPCZY_KROKOW.constData(), size_t(ZASTEPCZY_KROKOW.size()))
                               == ZASTEPCZY_KROKOW.size();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        return ok;
    }

private:
    int fd_ = -1;
};

} // namespace test
