// What the editor knows of a document's file on disk: the bytes last read
// or written there, and whether another program has changed them since.
#include "Wewnetrzne.h"
#include "shell/Edytor.h"

#include <QHash>
#include <cerrno>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace marlune::dokumenty {

void SkrotTresci::blok(const char *p)
{
    // Two chains of Qt's own (hardware-assisted) hash: a whole 64 KB block
    // at a time costs next to nothing beside reading it.
    h_[0] = qHashBits(p, size_t(BLOK), size_t(h_[0]));
    h_[1] = qHashBits(p, size_t(BLOK), size_t(h_[1] ^ 0x5bd1e9955bd1e995ULL));
}

void SkrotTresci::dodaj(QByteArrayView bajty)
{
    dlugosc_ += bajty.size();
    const char *p = bajty.data();
    qsizetype n = bajty.size();
    if (!reszta_.isEmpty()) {
        const qsizetype k = std::min(n, BLOK - reszta_.size());
        reszta_.append(p, k);
        p += k;
        n -= k;
        if (reszta_.size() < BLOK)
            return;
        blok(reszta_.constData());
        reszta_.resize(0);
    }
    for (; n >= BLOK; p += BLOK, n -= BLOK)
        blok(p);
    if (n > 0) {
        reszta_.reserve(BLOK);
        reszta_.append(p, n);
    }
}

std::array<quint64, 2> SkrotTresci::wynik() const
{
    std::array<quint64, 2> w = h_;
    w[0] = qHashBits(reszta_.constData(), size_t(reszta_.size()), size_t(w[0] ^ quint64(dlugosc_)));
    w[1] = qHashBits(reszta_.constData(), size_t(reszta_.size()), size_t(w[1] + quint64(dlugosc_)));
    return w;
}

bool StanPliku::ten_sam(const struct ::stat &st) const
{
    return pewny && quint64(st.st_dev) == urzadzenie && quint64(st.st_ino) == wezel
           && qint64(st.st_size) == rozmiar && qint64(st.st_mtim.tv_sec) == modyfikacja_s
           && qint64(st.st_mtim.tv_nsec) == modyfikacja_ns && qint64(st.st_ctim.tv_sec) == zmiana_s
           && qint64(st.st_ctim.tv_nsec) == zmiana_ns;
}

void StanPliku::ustaw_stat(const struct ::stat &st)
{
    urzadzenie = quint64(st.st_dev);
    wezel = quint64(st.st_ino);
    rozmiar = qint64(st.st_size);
    modyfikacja_s = qint64(st.st_mtim.tv_sec);
    modyfikacja_ns = qint64(st.st_mtim.tv_nsec);
    zmiana_s = qint64(st.st_ctim.tv_sec);
    zmiana_ns = qint64(st.st_ctim.tv_nsec);
    // Two seconds cover the coarsest clock of a local file system (FAT's)
    // and a little of a file server's drift. A file written since then is
    // read at the next save instead of trusted by its times.
    struct timespec teraz {};
    ::clock_gettime(CLOCK_REALTIME, &teraz);
    const qint64 ostatni = std::max(modyfikacja_s, zmiana_s);
    pewny = qint64(teraz.tv_sec) - ostatni >= 3;
}

void StanPliku::ustaw_tresc(const SkrotTresci &s)
{
    dlugosc = s.dlugosc();
    skrot = s.wynik();
}

void zapomnij_plik(TSynEdit *e)
{
    if (!e)
        return;
    e->setProperty(KODOWANIE_WYMUSZONE, false);
    e->setProperty(KODOWANIE_OBCE, false);
    e->setProperty(ZNACZNIK_BOM, false);
    e->setProperty(STAN_PLIKU, QVariant());
}

bool skrot_pliku(const QString &sciezka, SkrotTresci &wynik)
{
    wynik = SkrotTresci();
    const int fd = otworz_zwykly_plik(sciezka);
    if (fd < 0)
        return false;
    const ZamknijPlik zamknij{fd};
    std::vector<char> bufor(size_t(1) << 20);
    for (;;) {
        const ssize_t k = ::read(fd, bufor.data(), bufor.size());
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return false;
        if (k == 0)
            return true;
        wynik.dodaj(QByteArrayView(bufor.data(), k));
    }
}

} // namespace marlune::dokumenty
