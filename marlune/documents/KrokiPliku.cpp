// The file steps of saves and opens, each announced around its system call.
#include "KrokiPliku.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdio.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace marlune::dokumenty {

// The order is fixed: przed_krokiem_pliku, then blad_kroku_pliku, then the call, then
// po_kroku_pliku. The last hook runs for failed steps too, so both announcements come in pairs.
// `porazka` must be the value by which the call reports failure, since it is compared with the
// result.
template <class F>
auto KrokiPliku::krok(KrokPliku k, const QString &sciezka, decltype(std::declval<F &>()()) porazka,
                      F &&wywolanie) const -> WartoscKroku<decltype(wywolanie())>
{
    WartoscKroku<decltype(wywolanie())> wynik;
    // A step failed by a hook gives the same value as a failed call. The default T{} would be 0
    // for a descriptor, which is a valid one.
    wynik.wartosc = porazka;
    // The settings and the hook are each optional, and calling an empty std::function would throw.
    if (u_ && u_->przed_krokiem_pliku)
        u_->przed_krokiem_pliku(k, sciezka);
    wynik.blad = u_ && u_->blad_kroku_pliku ? u_->blad_kroku_pliku(k, sciezka) : 0;
    if (wynik.blad == 0) {
        wynik.wartosc = wywolanie();
        // errno means something only after a failure, so a call that succeeded keeps blad at 0
        // whatever errno holds. It is taken before po_kroku_pliku, whose own calls may change
        // errno.
        if (wynik.wartosc == porazka)
            wynik.blad = errno;
    }
    if (u_ && u_->po_kroku_pliku)
        u_->po_kroku_pliku(k, sciezka);
    return wynik;
}

WynikKroku KrokiPliku::stat(const QString &sciezka, struct ::stat &st) const
{
    // The encoded name is kept in a local so that the pointer given to the call stays valid while
    // it runs.
    const QByteArray n = QFile::encodeName(sciezka);
    return krok(KrokPliku::Stat, sciezka, -1, [&] { return ::stat(n.constData(), &st); });
}

WynikKroku KrokiPliku::lstat(const QString &sciezka, struct ::stat &st) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    // The last link itself is described, not its target. Hooks see the same Stat step as for stat
    // and fstat.
    return krok(KrokPliku::Stat, sciezka, -1, [&] { return ::lstat(n.constData(), &st); });
}

WynikKroku KrokiPliku::fstat(int fd, const QString &sciezka, struct ::stat &st) const
{
    return krok(KrokPliku::Stat, sciezka, -1, [&] { return ::fstat(fd, &st); });
}

QString KrokiPliku::rozwiaz(const QString &sciezka) const
{
    int blad = 0;
    return rozwiaz(sciezka, blad);
}

QString KrokiPliku::rozwiaz(const QString &sciezka, int &blad) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    const auto k = krok(KrokPliku::Stat, sciezka, static_cast<char *>(nullptr),
                        [&] { return ::realpath(n.constData(), nullptr); });
    // realpath given a null buffer allocates its result with malloc, so it is released with free.
    // The returned QString is built before this owner is destroyed.
    const std::unique_ptr<char, decltype(&std::free)> zwolnij(k.wartosc, &std::free);
    blad = k.blad;
    return k.wartosc ? QFile::decodeName(k.wartosc) : QString();
}

WartoscKroku<int> KrokiPliku::otworz(const QString &sciezka, int flagi, mode_t tryb) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    // The loop over EINTR sits inside the one step, so hooks see a single open however often it is
    // interrupted.
    return krok(flagi & O_CREAT ? KrokPliku::Utworzenie : KrokPliku::Otwarcie, sciezka, -1, [&] {
        for (;;) {
            const int fd = ::open(n.constData(), flagi, tryb);
            if (fd >= 0 || errno != EINTR)
                return fd;
        }
    });
}

QString przytnij_nazwe(QString nazwa, qsizetype bajty)
{
    // The limit counts encoded bytes, so the name is encoded anew after each cut. In UTF-8
    // "zażółć" takes 10 bytes; with a limit of 7 it goes to 8, then to 6, and "zażó" is left. A
    // low surrogate goes together with its high half. A limit of 0 or less gives an empty name.
    while (!nazwa.isEmpty() && QFile::encodeName(nazwa).size() > bajty)
        nazwa.chop(nazwa.size() >= 2 && nazwa.back().isLowSurrogate() ? 2 : 1);
    return nazwa;
}

QString poczatek_ukrytej_nazwy(const QString &nazwa, RolaUkrytej rola)
{
    // "." before, ".marlune-", the role (and the new text's number of the
    // file it replaces, at most 20 digits and "-") and six letters after:
    // the name's own part is cut where the whole would pass the file
    // system's limit.
    const QLatin1StringView r = rola == RolaUkrytej::Nowy    ? QLatin1StringView("nowy-")
                                : rola == RolaUkrytej::Stary ? QLatin1StringView("stary-")
                                : rola == RolaUkrytej::Kopia ? QLatin1StringView("kopia-")
                                                             : QLatin1StringView();
    // The room is kept even where no number follows, so a name is cut at the same place with or
    // without one and this beginning fits both.
    const qsizetype numer = rola == RolaUkrytej::Nowy ? 21 : 0;
    // The 10 bytes are the leading "." and the 9 of ".marlune-". With a NAME_MAX of 255, Nowy
    // leaves 255 - 10 - 6 - 5 - 21 = 213 bytes for the name's own part, and Stary leaves 255 - 10
    // - 6 - 6 = 233.
    return QLatin1Char('.') + przytnij_nazwe(nazwa, NAME_MAX - 10 - ZNAKI_UKRYTEJ_NAZWY - r.size() - numer)
           + QStringLiteral(".marlune-") + r;
}

QString ukryta_nazwa(const QString &folder, const QString &nazwa, RolaUkrytej rola, quint64 zastepowany)
{
    static constexpr char znaki[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString wynik = folder + QLatin1Char('/') + poczatek_ukrytej_nazwy(nazwa, rola);
    // A number of 0 stands for no replaced file and is left out; the other roles ignore the
    // number.
    if (rola == RolaUkrytej::Nowy && zastepowany != 0)
        wynik += QString::number(zastepowany) + QLatin1Char('-');
    // sizeof counts the closing null, hence the - 1; bounded() excludes its upper bound, so the
    // index runs from 0 to 61. Nothing here looks whether the name is free: utworz_w learns that
    // from its open.
    for (int i = 0; i < ZNAKI_UKRYTEJ_NAZWY; ++i)
        wynik += QLatin1Char(znaki[QRandomGenerator::global()->bounded(int(sizeof znaki - 1))]);
    return wynik;
}

WartoscKroku<int> KrokiPliku::utworz_w(const QString &folder, const QString &nazwa, mode_t tryb, QString &wynik,
                                       RolaUkrytej rola, quint64 zastepowany) const
{
    // Only a name already taken (EEXIST) leads to another try with new random letters; any other
    // error is returned at once.
    for (int proba = 0; proba < 100; ++proba) {
        const QString kandydat = ukryta_nazwa(folder, nazwa, rola, zastepowany);
        // O_EXCL makes the check for a free name and the creation one act, so no other program's
        // file can be opened here by mistake.
        const WartoscKroku<int> fd = otworz(kandydat, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, tryb);
        // `wynik` is written only on success, and the caller then owns the descriptor.
        if (fd)
            wynik = kandydat;
        if (fd || fd.blad != EEXIST)
            return fd;
    }
    return {{EEXIST}, -1};
}

WartoscKroku<int> KrokiPliku::utworz_obok(const QString &obok, mode_t tryb, QString &nazwa, RolaUkrytej rola,
                                          quint64 zastepowany) const
{
    // absolutePath() does not resolve a symbolic link at `obok`: the new file lands beside the
    // link, not beside its target.
    const QFileInfo info(obok);
    return utworz_w(info.absolutePath(), info.fileName(), tryb, nazwa, rola, zastepowany);
}

WartoscKroku<qsizetype> KrokiPliku::czytaj(int fd, const QString &sciezka, char *bufor, qsizetype n, off_t od) const
{
    // At least 1, because a pread of 0 bytes returns 0, which the loop below would take for the
    // file's end.
    const qsizetype porcja = std::max<qsizetype>(u_ ? u_->porcja_odczytu : qsizetype(1) << 20, 1);
    WartoscKroku<qsizetype> razem;
    while (razem.wartosc < n) {
        // With the 1 MiB piece, a read of 2.5 MiB asks for 1048576, 1048576 and 524288 bytes, each
        // as a step of its own. A short read just makes the next one start where it stopped.
        const size_t ile = size_t(std::min<qsizetype>({n - razem.wartosc, porcja, INT_MAX}));
        const auto k = krok(KrokPliku::Odczyt, sciezka, ssize_t(-1), [&] {
            for (;;) {
                const ssize_t r = ::pread(fd, bufor + razem.wartosc, ile, od + razem.wartosc);
                if (r >= 0 || errno != EINTR)
                    return r;
            }
        });
        // A read that failed after others leaves no part of the file to be
        // taken for the whole of it.
        if (!k)
            return {{k.blad}, -1};
        // Zero bytes mean the file's end, and the count so far is the result. With `n` of 0 no
        // step is made at all.
        if (k.wartosc == 0)
            break;
        razem.wartosc += k.wartosc;
    }
    return razem;
}

WynikKroku KrokiPliku::wypisz(int fd, const QString &sciezka, QByteArrayView dane, off_t od,
                              std::vector<Dopisek> *gdzie) const
{
    const qsizetype porcja = porcja_zapisu();
    const char *p = dane.data();
    qsizetype n = dane.size();
    while (n > 0) {
        const size_t ile = size_t(std::min(n, porcja));
        const auto k = krok(KrokPliku::Zapis, sciezka, ssize_t(-1), [&] {
            for (;;) {
                // Appending leaves `od` unused. On Linux pwrite to a descriptor open with O_APPEND
                // also appends, whatever the offset, so zapisz needs a descriptor opened without
                // that flag.
                const ssize_t r = gdzie ? ::write(fd, p, ile) : ::pwrite(fd, p, ile, od);
                if (r >= 0 || errno != EINTR)
                    return r;
            }
        });
        if (!k)
            return k;
        // A write that puts out nothing and reports no error would otherwise keep this loop going
        // forever.
        if (k.wartosc == 0)
            return {EIO};
        if (gdzie) {
            // The descriptor's own offset stands right behind the bytes the
            // call appended, wherever the file's end was then.
            const auto koniec = krok(KrokPliku::Pozycja, sciezka, off_t(-1), [&] { return ::lseek(fd, 0, SEEK_CUR); });
            if (!koniec)
                return koniec;
            // An offset smaller than the bytes just written would give a negative start.
            if (koniec.wartosc < off_t(k.wartosc))
                return {EIO};
            // If the file ended at 100 and the call wrote 40 bytes, the offset stands at 140 and
            // the entry is {100, 40}. Entries are added to what `gdzie` already holds, and those
            // of earlier calls stay there when a later one fails.
            gdzie->push_back({koniec.wartosc - off_t(k.wartosc), qsizetype(k.wartosc)});
        }
        // The advance is by what was written, not by what was asked, so a short write is continued
        // from its first missing byte.
        p += k.wartosc;
        n -= k.wartosc;
        od += k.wartosc;
    }
    return {};
}

WynikKroku KrokiPliku::zapisz(int fd, const QString &sciezka, QByteArrayView dane, off_t od) const
{
    return wypisz(fd, sciezka, dane, od, nullptr);
}

WynikKroku KrokiPliku::dopisz(int fd, const QString &sciezka, QByteArrayView dane, std::vector<Dopisek> &gdzie) const
{
    return wypisz(fd, sciezka, dane, 0, &gdzie);
}

WynikKroku KrokiPliku::synchronizuj(int fd, const QString &sciezka) const
{
    return krok(KrokPliku::Synchronizacja, sciezka, -1, [&] { return ::fsync(fd); });
}

WynikKroku KrokiPliku::obetnij(int fd, const QString &sciezka, off_t dlugosc) const
{
    return krok(KrokPliku::Obciecie, sciezka, -1, [&] { return ::ftruncate(fd, dlugosc); });
}

WynikKroku KrokiPliku::zmien_nazwe(const QString &z, const QString &na, unsigned flagi) const
{
    const QByteArray a = QFile::encodeName(z), b = QFile::encodeName(na);
    // The flags choose only the kind of step announced; the call gets them unchanged. Hooks are
    // given the new name `na`, not `z`.
    const KrokPliku k = flagi & RENAME_EXCHANGE    ? KrokPliku::Wymiana
                        : flagi & RENAME_NOREPLACE ? KrokPliku::BezZastapienia
                                                   : KrokPliku::ZmianaNazwy;
    return krok(k, na, -1, [&] { return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), flagi); });
}

WynikKroku KrokiPliku::dowiaz(const QString &z, const QString &na) const
{
    const QByteArray a = QFile::encodeName(z), b = QFile::encodeName(na);
    return krok(KrokPliku::Dowiazanie, na, -1, [&] { return ::link(a.constData(), b.constData()); });
}

WynikKroku KrokiPliku::usun(const QString &sciezka) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    return krok(KrokPliku::Usuniecie, sciezka, -1, [&] { return ::unlink(n.constData()); });
}

WynikKroku KrokiPliku::dzierzawa(int fd, const QString &sciezka, int typ) const
{
    return krok(KrokPliku::Dzierzawa, sciezka, -1, [&] { return ::fcntl(fd, F_SETLEASE, typ); });
}

WartoscKroku<int> KrokiPliku::sterowanie(int fd, const QString &sciezka, int polecenie, int argument) const
{
    // The argument is passed as an int, so this suits only commands that take an int or none.
    return krok(KrokPliku::Sterowanie, sciezka, -1, [&] { return ::fcntl(fd, polecenie, argument); });
}

WynikKroku KrokiPliku::atrybuty(const QString &sciezka, std::vector<AtrybutPliku> &wynik) const
{
    // On an error `wynik` keeps the attributes read before it, so the result must be checked
    // before the list is used.
    wynik.clear();
    const QByteArray n = QFile::encodeName(sciezka);
    // A list or a value that grew between the call that sized it and the
    // one that reads it (ERANGE) is asked for again.
    auto czytaj_do = [&](QByteArray &bufor, auto &&wywolanie) -> WynikKroku {
        for (;;) {
            // A size of 0 makes listxattr and getxattr return the length needed without writing
            // anything.
            const auto rozmiar = krok(KrokPliku::OdczytAtrybutow, sciezka, ssize_t(-1), [&] { return wywolanie(nullptr, 0); });
            if (!rozmiar)
                return rozmiar;
            bufor.resize(rozmiar.wartosc);
            // A second call with an empty buffer would be one more question for the size, not a
            // read.
            if (rozmiar.wartosc == 0)
                return {};
            const auto m = krok(KrokPliku::OdczytAtrybutow, sciezka, ssize_t(-1),
                                [&] { return wywolanie(bufor.data(), size_t(bufor.size())); });
            if (m) {
                // The data may have shrunk since it was sized; the buffer is cut to what was
                // really read.
                bufor.resize(m.wartosc);
                return {};
            }
            if (m.blad != ERANGE)
                return m;
        }
    };
    QByteArray nazwy;
    if (const WynikKroku w = czytaj_do(nazwy, [&](char *b, size_t r) { return ::listxattr(n.constData(), b, r); }); !w)
        return w.blad == ENOTSUP ? WynikKroku() : w;
    // Each name in the list ends with a null, so "user.a", null, "user.b", null splits into the
    // two names and an empty piece, which is skipped.
    for (const QByteArray &nazwa : nazwy.split('\0')) {
        if (nazwa.isEmpty())
            continue;
        AtrybutPliku a{nazwa, {}};
        if (const WynikKroku w = czytaj_do(
                a.wartosc, [&](char *b, size_t r) { return ::getxattr(n.constData(), nazwa.constData(), b, r); });
            !w)
            return w;
        wynik.push_back(std::move(a));
    }
    return {};
}

WynikKroku KrokiPliku::zmien_wlasciciela(int fd, const QString &sciezka, uid_t wlasciciel, gid_t grupa) const
{
    // An id of -1 leaves that owner or group as it is. A change of owner can clear the set-user-ID
    // and set-group-ID bits, so a mode holding them has to be set after it.
    return krok(KrokPliku::ZmianaWlasciciela, sciezka, -1, [&] { return ::fchown(fd, wlasciciel, grupa); });
}

WynikKroku KrokiPliku::zmien_tryb(int fd, const QString &sciezka, mode_t tryb) const
{
    // Unlike the mode given to open, this one is not reduced by the umask.
    return krok(KrokPliku::ZmianaTrybu, sciezka, -1, [&] { return ::fchmod(fd, tryb); });
}

WynikKroku KrokiPliku::ustaw_atrybut(int fd, const QString &sciezka, const AtrybutPliku &a) const
{
    // Flags of 0 create the attribute or replace its value. The length is passed on its own, so a
    // value may contain null bytes.
    return krok(KrokPliku::UstawienieAtrybutu, sciezka, -1, [&] {
        return ::fsetxattr(fd, a.nazwa.constData(), a.wartosc.constData(), size_t(a.wartosc.size()), 0);
    });
}

WynikKroku KrokiPliku::usun_atrybut(int fd, const QString &sciezka, const char *nazwa) const
{
    return krok(KrokPliku::UsuniecieAtrybutu, sciezka, -1, [&] { return ::fremovexattr(fd, nazwa); });
}

WartoscKroku<int> otworz_zwykly_plik(const KrokiPliku &kroki, const QString &sciezka, struct ::stat &st)
{
    struct ::stat przed {};
    if (sciezka.isEmpty())
        return {{ENOENT}, -1};
    // The type is checked before the open, because opening a device or a pipe can itself have an
    // effect.
    if (const WynikKroku w = kroki.stat(sciezka, przed); !w)
        return {w, -1};
    if (!S_ISREG(przed.st_mode))
        return {{S_ISDIR(przed.st_mode) ? EISDIR : ENXIO}, -1};
    // The name may lead to something else by now: O_NONBLOCK keeps the open of a pipe from waiting
    // for a writer, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const WartoscKroku<int> fd = kroki.otworz(sciezka, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (!fd)
        return fd;
    // The check is repeated on the open file itself, which no later change of the name can swap.
    // `st` describes this file, not the one seen by the first stat.
    if (const WynikKroku w = kroki.fstat(fd.wartosc, sciezka, st); !w || !S_ISREG(st.st_mode)) {
        ::close(fd.wartosc);
        // Where fstat succeeded the type gives the error, else fstat's own error does; it was
        // saved in `w`, so the close cannot change it.
        return {{w ? (S_ISDIR(st.st_mode) ? EISDIR : ENXIO) : w.blad}, -1};
    }
    // Reads of a regular file never wait; the flag goes for the readers'
    // sake.
    if (const WartoscKroku<int> flagi = kroki.sterowanie(fd.wartosc, sciezka, F_GETFL))
        kroki.sterowanie(fd.wartosc, sciezka, F_SETFL, flagi.wartosc & ~O_NONBLOCK);
    return fd;
}

} // namespace marlune::dokumenty
