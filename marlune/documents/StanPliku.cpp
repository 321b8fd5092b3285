// What the editor knows of a document's file on disk: the bytes last read
// or written there, and whether another program has changed them since;
// and the file steps that saves and opens take.
#include "PotwierdzenieStanu.h"
#include "Wewnetrzne.h"
#include "shell/Edytor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <stdio.h>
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

bool StanPliku::rowny(const struct ::stat &st) const
{
    return quint64(st.st_dev) == urzadzenie && quint64(st.st_ino) == wezel && qint64(st.st_size) == rozmiar
           && qint64(st.st_mtim.tv_sec) == modyfikacja_s && qint64(st.st_mtim.tv_nsec) == modyfikacja_ns
           && qint64(st.st_ctim.tv_sec) == zmiana_s && qint64(st.st_ctim.tv_nsec) == zmiana_ns;
}

namespace {

qint64 w_ms(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000 + qint64(t.tv_nsec) / 1000000;
}

// Milliseconds until a file last written as `st` says is old enough to be
// trusted by its times; 0 or less once it is.
qint64 do_zaufania_ms(const struct ::stat &st, const ZegarPlikow &zegar, qint64 teraz)
{
    return zegar.prog_ms - (teraz - std::max(w_ms(st.st_mtim), w_ms(st.st_ctim)));
}

} // namespace

void StanPliku::ustaw_stat(struct ::stat st, const ZegarPlikow &zegar)
{
    zgrub_czasy(zegar, st);
    urzadzenie = quint64(st.st_dev);
    wezel = quint64(st.st_ino);
    rozmiar = qint64(st.st_size);
    modyfikacja_s = qint64(st.st_mtim.tv_sec);
    modyfikacja_ns = qint64(st.st_mtim.tv_nsec);
    zmiana_s = qint64(st.st_ctim.tv_sec);
    zmiana_ns = qint64(st.st_ctim.tv_nsec);
    // Three seconds cover the coarsest clock of a local file system (FAT's
    // two) and a little of a file server's drift. A file written since then
    // is read at the next save instead of trusted by its times.
    pewny = do_zaufania_ms(st, zegar, teraz_ms()) <= 0;
}

qint64 teraz_ms()
{
    struct timespec teraz {};
    ::clock_gettime(CLOCK_REALTIME, &teraz);
    return w_ms(teraz);
}

void zgrub_czasy(const ZegarPlikow &zegar, struct ::stat &st)
{
    if (zegar.takt_ms <= 0)
        return;
    for (struct timespec *t : {&st.st_mtim, &st.st_ctim}) {
        const qint64 ms = w_ms(*t) / zegar.takt_ms * zegar.takt_ms;
        t->tv_sec = time_t(ms / 1000);
        t->tv_nsec = long(ms % 1000) * 1000000;
    }
}

bool stat_pliku(const ZegarPlikow &zegar, const QString &sciezka, struct ::stat &st, const KrokiPliku &kroki)
{
    if (kroki.stat(sciezka, st) != 0)
        return false;
    zgrub_czasy(zegar, st);
    return true;
}

QString cel_nazwy(const QString &sciezka, const KrokiPliku &kroki)
{
    struct ::stat st {};
    if (sciezka.isEmpty() || kroki.lstat(sciezka, st) != 0 || !S_ISLNK(st.st_mode))
        return sciezka;
    QString cel = kroki.rozwiaz(sciezka);
    // A link whose file is gone leads to where that file was: it is made
    // there again.
    if (cel.isEmpty())
        cel = QFileInfo(sciezka).symLinkTarget();
    return cel.isEmpty() ? sciezka : cel;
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

bool skrot_z_deskryptora(const KrokiPliku &k, int fd, const QString &nazwa, SkrotTresci &wynik,
                         const std::atomic<bool> *przerwij)
{
    const std::unique_ptr<char[]> bufor = bufor_odczytu();
    for (off_t od = 0;;) {
        if (przerwij && przerwij->load())
            return false;
        const qsizetype n = k.czytaj(fd, nazwa, bufor.get(), ROZMIAR_BUFORA_ODCZYTU, od);
        if (n < 0)
            return false;
        wynik.dodaj(QByteArrayView(bufor.get(), n));
        od += n;
        if (n < ROZMIAR_BUFORA_ODCZYTU)
            return true;
    }
}

// One reading of a file off the main thread: stat before and after, the
// digest between.
struct OdczytStanu {
    QString sciezka;
    std::atomic<bool> przerwij{false};
    std::function<void(KrokPliku)> przed_krokiem, po_kroku;
    bool udany = false;
    qint64 czas = 0; // the clock when the first stat was taken
    struct ::stat przed {}, po {};
    SkrotTresci skrot;

    template <class F>
    auto krok(KrokPliku k, F &&wywolanie)
    {
        if (przed_krokiem)
            przed_krokiem(k);
        const auto wynik = wywolanie();
        if (po_kroku)
            po_kroku(k);
        return wynik;
    }

    void wykonaj()
    {
        czas = teraz_ms();
        const QByteArray nazwa = QFile::encodeName(sciezka);
        if (krok(KrokPliku::Stat, [&] { return ::stat(nazwa.constData(), &przed); }) != 0)
            return;
        const int fd = krok(KrokPliku::Otwarcie, [&] { return marlune::otworz_zwykly_plik(sciezka); });
        if (fd < 0)
            return;
        {
            const ZamknijPlik zamknij{fd};
            // Off the main thread: through no step of a save or an open.
            if (!krok(KrokPliku::Odczyt, [&] { return skrot_z_deskryptora(KrokiPliku(), fd, sciezka, skrot, &przerwij); }))
                return;
        }
        udany = krok(KrokPliku::Stat, [&] { return ::stat(nazwa.constData(), &po); }) == 0;
    }
};

PotwierdzenieStanu::PotwierdzenieStanu(TSynEdit *e, Dokumenty *d) : QObject(e), e_(e), d_(d)
{
    zegar_.setSingleShot(true);
    connect(&zegar_, &QTimer::timeout, this, &PotwierdzenieStanu::czytaj);
}

PotwierdzenieStanu::~PotwierdzenieStanu()
{
    if (odczyt_)
        odczyt_->przerwij = true;
}

bool PotwierdzenieStanu::trwa() const
{
    return zegar_.isActive() || odczyt_;
}

void PotwierdzenieStanu::zaplanuj()
{
    const StanPliku s = biezacy();
    if (s.pewny || s.rozmiar < 0 || s.sciezka.isEmpty() || !d_)
        return;
    struct ::stat st {};
    st.st_mtim = {time_t(s.modyfikacja_s), long(s.modyfikacja_ns)};
    st.st_ctim = {time_t(s.zmiana_s), long(s.zmiana_ns)};
    // A little past the moment, so that a clock a tick behind agrees.
    zegar_.start(int(std::clamp<qint64>(do_zaufania_ms(st, d_->zegar_plikow, teraz_ms()) + 20, 0, 1 << 30)));
}

StanPliku PotwierdzenieStanu::biezacy() const
{
    const QVariant v = e_->property(STAN_PLIKU);
    return v.isValid() ? v.value<StanPliku>() : StanPliku{};
}

void PotwierdzenieStanu::czytaj()
{
    if (odczyt_) {
        // The last reading still runs: this one follows it.
        ponownie_ = true;
        return;
    }
    const StanPliku s = biezacy();
    if (s.pewny || s.rozmiar < 0 || !d_)
        return;
    auto odczyt = std::make_shared<OdczytStanu>();
    odczyt->sciezka = s.sciezka;
    odczyt->przed_krokiem = przed_krokiem;
    odczyt->po_kroku = po_kroku;
    odczyt_ = odczyt;
    czytany_ = s;
    QPointer<PotwierdzenieStanu> ja(this);
    QThreadPool::globalInstance()->start([odczyt, ja]() mutable {
        odczyt->wykonaj();
        if (QCoreApplication *a = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                a, [odczyt, ja = std::move(ja)] { if (ja) ja->przeczytany(*odczyt); }, Qt::QueuedConnection);
    });
}

void PotwierdzenieStanu::przeczytany(OdczytStanu &o)
{
    odczyt_.reset();
    if (ponownie_) {
        ponownie_ = false;
        zaplanuj();
    }
    StanPliku s = biezacy();
    // Kept only over the state it was read for: a save since has its own.
    if (!o.udany || !d_ || s != czytany_ || s.pewny)
        return;
    const ZegarPlikow &zegar = d_->zegar_plikow;
    zgrub_czasy(zegar, o.przed);
    zgrub_czasy(zegar, o.po);
    // Changed since: the next save looks at it.
    if (!s.rowny(o.przed) || !s.rowny(o.po))
        return;
    if (do_zaufania_ms(o.przed, zegar, o.czas) > 0) {
        zaplanuj();
        return;
    }
    // Other bytes under the same stat: a write within the clock's tick.
    // The state stays untrusted and the next save reads the file.
    if (!s.ta_sama_tresc(o.skrot))
        return;
    s.pewny = true;
    e_->setProperty(STAN_PLIKU, QVariant::fromValue(s));
}

void zapamietaj_stan(TForm1 &okno, TSynEdit *e, const StanPliku &s)
{
    if (!e)
        return;
    e->setProperty(STAN_PLIKU, QVariant::fromValue(s));
    if (s.pewny)
        return;
    auto *p = e->findChild<PotwierdzenieStanu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!p)
        p = new PotwierdzenieStanu(e, okno.dokumenty);
    p->zaplanuj();
}

bool potwierdzanie_trwa(TSynEdit *e)
{
    const auto *p = e ? e->findChild<PotwierdzenieStanu *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return p && p->trwa();
}

void zmien_nazwe_w_stanie(TSynEdit *e, const QString &sciezka)
{
    const QVariant v = e ? e->property(STAN_PLIKU) : QVariant();
    if (!v.isValid())
        return;
    auto s = v.value<StanPliku>();
    s.sciezka = sciezka;
    s.cel = cel_nazwy(sciezka);
    e->setProperty(STAN_PLIKU, QVariant::fromValue(s));
}

} // namespace marlune::dokumenty

// --- the file steps of saves and opens, each announced around its system
// call (Dokumenty::przed_krokiem_pliku, po_kroku_pliku) ---

namespace marlune::dokumenty {

int KrokiPliku::przed(KrokPliku k, const QString &sciezka) const
{
    if (!d_)
        return 0;
    if (d_->przed_krokiem_pliku)
        d_->przed_krokiem_pliku(k, sciezka);
    return d_->blad_kroku_pliku ? d_->blad_kroku_pliku(k, sciezka) : 0;
}

void KrokiPliku::po(KrokPliku k, const QString &sciezka) const
{
    if (!d_ || !d_->po_kroku_pliku)
        return;
    const int e = errno;
    d_->po_kroku_pliku(k, sciezka);
    errno = e;
}

template <class F>
auto KrokiPliku::krok(KrokPliku k, const QString &sciezka, decltype(std::declval<F &>()()) porazka,
                      F &&wywolanie) const
{
    const int blad = przed(k, sciezka);
    decltype(wywolanie()) wynik = porazka;
    if (blad == 0)
        wynik = wywolanie();
    const int e = blad != 0 ? blad : errno;
    po(k, sciezka);
    errno = e;
    return wynik;
}

int KrokiPliku::stat(const QString &sciezka, struct ::stat &st) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    return krok(KrokPliku::Stat, sciezka, -1, [&] { return ::stat(n.constData(), &st); });
}

int KrokiPliku::lstat(const QString &sciezka, struct ::stat &st) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    return krok(KrokPliku::Stat, sciezka, -1, [&] { return ::lstat(n.constData(), &st); });
}

int KrokiPliku::fstat(int fd, const QString &sciezka, struct ::stat &st) const
{
    return krok(KrokPliku::Stat, sciezka, -1, [&] { return ::fstat(fd, &st); });
}

QString KrokiPliku::rozwiaz(const QString &sciezka) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    char *const wynik = krok(KrokPliku::Stat, sciezka, static_cast<char *>(nullptr),
                             [&] { return ::realpath(n.constData(), nullptr); });
    const std::unique_ptr<char, decltype(&std::free)> zwolnij(wynik, &std::free);
    return wynik ? QFile::decodeName(wynik) : QString();
}

int KrokiPliku::otworz(const QString &sciezka, int flagi, mode_t tryb) const
{
    const QByteArray n = QFile::encodeName(sciezka);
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
    while (!nazwa.isEmpty() && QFile::encodeName(nazwa).size() > bajty)
        nazwa.chop(nazwa.size() >= 2 && nazwa.back().isLowSurrogate() ? 2 : 1);
    return nazwa;
}

QString poczatek_ukrytej_nazwy(const QString &nazwa)
{
    // "." before, ".marlune-" and six letters after: the name's own part
    // is cut where the whole would pass the file system's limit.
    return QLatin1Char('.') + przytnij_nazwe(nazwa, NAME_MAX - 10 - ZNAKI_UKRYTEJ_NAZWY)
           + QStringLiteral(".marlune-");
}

QString ukryta_nazwa(const QString &folder, const QString &nazwa)
{
    static constexpr char znaki[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString wynik = folder + QLatin1Char('/') + poczatek_ukrytej_nazwy(nazwa);
    for (int i = 0; i < ZNAKI_UKRYTEJ_NAZWY; ++i)
        wynik += QLatin1Char(znaki[QRandomGenerator::global()->bounded(int(sizeof znaki - 1))]);
    return wynik;
}

int KrokiPliku::utworz_w(const QString &folder, const QString &nazwa, mode_t tryb, QString &wynik) const
{
    for (int proba = 0; proba < 100; ++proba) {
        const QString kandydat = ukryta_nazwa(folder, nazwa);
        const int fd = otworz(kandydat, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, tryb);
        if (fd >= 0) {
            wynik = kandydat;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

int KrokiPliku::utworz_obok(const QString &obok, mode_t tryb, QString &nazwa) const
{
    const QFileInfo info(obok);
    return utworz_w(info.absolutePath(), info.fileName(), tryb, nazwa);
}

qsizetype KrokiPliku::czytaj(int fd, const QString &sciezka, char *bufor, qsizetype n, off_t od) const
{
    const qsizetype porcja = std::max<qsizetype>(d_ ? d_->porcja_odczytu : qsizetype(1) << 20, 1);
    qsizetype razem = 0;
    while (razem < n) {
        const size_t ile = size_t(std::min<qsizetype>({n - razem, porcja, INT_MAX}));
        const ssize_t k = krok(KrokPliku::Odczyt, sciezka, ssize_t(-1), [&] {
            for (;;) {
                const ssize_t r = ::pread(fd, bufor + razem, ile, od + razem);
                if (r >= 0 || errno != EINTR)
                    return r;
            }
        });
        // A read that failed after others leaves no part of the file to be
        // taken for the whole of it.
        if (k < 0)
            return -1;
        if (k == 0)
            break;
        razem += k;
    }
    return razem;
}

bool KrokiPliku::wypisz(int fd, const QString &sciezka, QByteArrayView dane, off_t od, std::vector<Dopisek> *gdzie) const
{
    const qsizetype porcja = std::max<qsizetype>(d_ ? d_->porcja_zapisu : qsizetype(1) << 30, 1);
    const char *p = dane.data();
    qsizetype n = dane.size();
    while (n > 0) {
        const size_t ile = size_t(std::min(n, porcja));
        const ssize_t k = krok(KrokPliku::Zapis, sciezka, ssize_t(-1), [&] {
            for (;;) {
                const ssize_t r = gdzie ? ::write(fd, p, ile) : ::pwrite(fd, p, ile, od);
                if (r >= 0 || errno != EINTR)
                    return r;
            }
        });
        if (k <= 0) {
            if (k == 0)
                errno = EIO;
            return false;
        }
        if (gdzie) {
            // The descriptor's own offset stands right behind the bytes the
            // call appended, wherever the file's end was then.
            const off_t koniec = ::lseek(fd, 0, SEEK_CUR);
            if (koniec < off_t(k))
                return false;
            gdzie->push_back({koniec - off_t(k), qsizetype(k)});
        }
        p += k;
        n -= k;
        od += k;
    }
    return true;
}

bool KrokiPliku::zapisz(int fd, const QString &sciezka, QByteArrayView dane, off_t od) const
{
    return wypisz(fd, sciezka, dane, od, nullptr);
}

bool KrokiPliku::dopisz(int fd, const QString &sciezka, QByteArrayView dane, std::vector<Dopisek> &gdzie) const
{
    return wypisz(fd, sciezka, dane, 0, &gdzie);
}

bool KrokiPliku::synchronizuj(int fd, const QString &sciezka) const
{
    return krok(KrokPliku::Synchronizacja, sciezka, -1, [&] { return ::fsync(fd); }) == 0;
}

bool KrokiPliku::obetnij(int fd, const QString &sciezka, off_t dlugosc) const
{
    return krok(KrokPliku::Obciecie, sciezka, -1, [&] { return ::ftruncate(fd, dlugosc); }) == 0;
}

int KrokiPliku::zmien_nazwe(const QString &z, const QString &na, unsigned flagi) const
{
    const QByteArray a = QFile::encodeName(z), b = QFile::encodeName(na);
    const KrokPliku k = flagi & RENAME_EXCHANGE    ? KrokPliku::Wymiana
                        : flagi & RENAME_NOREPLACE ? KrokPliku::BezZastapienia
                                                   : KrokPliku::ZmianaNazwy;
    return krok(k, na, -1, [&] { return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), flagi); });
}

int KrokiPliku::dowiaz(const QString &z, const QString &na) const
{
    const QByteArray a = QFile::encodeName(z), b = QFile::encodeName(na);
    return krok(KrokPliku::Dowiazanie, na, -1, [&] { return ::link(a.constData(), b.constData()); });
}

int KrokiPliku::usun(const QString &sciezka) const
{
    const QByteArray n = QFile::encodeName(sciezka);
    return krok(KrokPliku::Usuniecie, sciezka, -1, [&] { return ::unlink(n.constData()); });
}

int KrokiPliku::dzierzawa(int fd, const QString &sciezka, int typ) const
{
    return krok(KrokPliku::Dzierzawa, sciezka, -1, [&] { return ::fcntl(fd, F_SETLEASE, typ); });
}

int otworz_zwykly_plik(const KrokiPliku &kroki, const QString &sciezka, struct ::stat &st)
{
    struct ::stat przed {};
    if (sciezka.isEmpty() || kroki.stat(sciezka, przed) != 0)
        return -1;
    if (!S_ISREG(przed.st_mode)) {
        errno = S_ISDIR(przed.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    const int fd = kroki.otworz(sciezka, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (kroki.fstat(fd, sciezka, st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    // Reads of a regular file never wait; the flag goes for the readers'
    // sake.
    const int flagi = ::fcntl(fd, F_GETFL);
    if (flagi >= 0)
        ::fcntl(fd, F_SETFL, flagi & ~O_NONBLOCK);
    return fd;
}

} // namespace marlune::dokumenty
