// Another program's changes to a file, made by plain system calls (never
// through the editor's file steps), for the tests that act before each
// step of a save or an open.
#pragma once

#include "Wspolne.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

enum class ZmianaPliku { Dopisz, Nadpisz, Zastap, Obetnij, Usun, Przekieruj };

inline const char *nazwa_zmiany(ZmianaPliku z)
{
    switch (z) {
    case ZmianaPliku::Dopisz: return "dopisanie";
    case ZmianaPliku::Nadpisz: return "ten sam rozmiar i czas";
    case ZmianaPliku::Zastap: return "zastąpienie przez rename";
    case ZmianaPliku::Obetnij: return "obcięcie";
    case ZmianaPliku::Usun: return "usunięcie";
    case ZmianaPliku::Przekieruj: return "dowiązanie do innego pliku";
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

// The change made to `plik`; Przekieruj points the symbolic link `link` at
// another file of its folder.
inline bool zmien_plik(ZmianaPliku z, const QString &plik, const QString &link = QString())
{
    const QByteArray n = QFile::encodeName(plik);
    switch (z) {
    case ZmianaPliku::Dopisz: {
        const int fd = ::open(n.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        const bool ok = fd >= 0
                        && ::write(fd, DOPISANE_KROKOW.constData(), size_t(DOPISANE_KROKOW.size()))
                               == DOPISANE_KROKOW.size();
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    case ZmianaPliku::Nadpisz: {
        struct stat st {};
        if (::stat(n.constData(), &st) != 0)
            return false;
        const int fd = ::open(n.constData(), O_WRONLY | O_CLOEXEC);
        bool ok = fd >= 0
                  && ::pwrite(fd, ZAMIANA_KROKOW.constData(), size_t(ZAMIANA_KROKOW.size()), NADPISANE_OD)
                         == ZAMIANA_KROKOW.size();
        const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
        ok = ok && ::futimens(fd, czasy) == 0;
        // A change stat can see: its change time moved (a file system whose
        // clock ticks coarsely is given the rest of its tick).
        struct stat po {};
        for (int i = 0; ok && i < 1000000 && ::fstat(fd, &po) == 0 && po.st_ctim.tv_sec == st.st_ctim.tv_sec
                        && po.st_ctim.tv_nsec == st.st_ctim.tv_nsec;
             ++i)
            ok = ::futimens(fd, czasy) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    case ZmianaPliku::Zastap: {
        const QString obok = plik + QStringLiteral(".inny");
        return zapisz(obok, ZASTEPCZY_KROKOW) && ::rename(QFile::encodeName(obok).constData(), n.constData()) == 0;
    }
    case ZmianaPliku::Obetnij: {
        struct stat st {};
        return ::stat(n.constData(), &st) == 0 && ::truncate(n.constData(), st.st_size / 2) == 0;
    }
    case ZmianaPliku::Usun:
        return ::unlink(n.constData()) == 0;
    case ZmianaPliku::Przekieruj: {
        const QString inny = QFileInfo(link).absolutePath() + QStringLiteral("/inny_cel.html");
        const QString nowy = link + QStringLiteral(".nowy");
        return zapisz(inny, INNY_CEL_KROKOW) && ::symlink("inny_cel.html", QFile::encodeName(nowy).constData()) == 0
               && ::rename(QFile::encodeName(nowy).constData(), QFile::encodeName(link).constData()) == 0;
    }
    }
    return false;
}

} // namespace test
