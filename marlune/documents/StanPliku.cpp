// What the editor knows of a document's file on disk: the bytes last read
// or written there, and whether another program has changed them since.
#include "PotwierdzenieStanu.h"
#include "Wewnetrzne.h"
#include "shell/Edytor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <functional>
#include <memory>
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
    if (!kroki.stat(sciezka, st))
        return false;
    zgrub_czasy(zegar, st);
    return true;
}

QString cel_nazwy(const QString &sciezka, const KrokiPliku &kroki)
{
    int blad = 0;
    return cel_nazwy(sciezka, kroki, blad);
}

QString cel_nazwy(const QString &sciezka, const KrokiPliku &kroki, int &blad)
{
    blad = 0;
    struct ::stat st {};
    if (sciezka.isEmpty())
        return sciezka;
    if (const WynikKroku w = kroki.lstat(sciezka, st); !w || !S_ISLNK(st.st_mode)) {
        if (!w && w.blad != ENOENT)
            blad = w.blad;
        return sciezka;
    }
    QString cel = kroki.rozwiaz(sciezka, blad);
    // A link whose file is gone leads to where that file was: it is made
    // there again.
    if (cel.isEmpty() && blad == ENOENT) {
        blad = 0;
        cel = QFileInfo(sciezka).symLinkTarget();
    }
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

WynikKroku skrot_z_deskryptora(const KrokiPliku &k, int fd, const QString &nazwa, SkrotTresci &wynik,
                               const std::atomic<bool> *przerwij)
{
    const std::unique_ptr<char[]> bufor = bufor_odczytu();
    for (off_t od = 0;;) {
        if (przerwij && przerwij->load())
            return {ECANCELED};
        const WartoscKroku<qsizetype> n = k.czytaj(fd, nazwa, bufor.get(), ROZMIAR_BUFORA_ODCZYTU, od);
        if (!n)
            return n;
        wynik.dodaj(QByteArrayView(bufor.get(), n.wartosc));
        od += n.wartosc;
        if (n.wartosc < ROZMIAR_BUFORA_ODCZYTU)
            return {};
    }
}

// One reading of a file off the main thread: stat before and after, the
// digest between, each call a file step of its own settings (never the
// window's, whose hooks belong to the main thread).
struct OdczytStanu {
    QString sciezka;
    std::atomic<bool> przerwij{false};
    UstawieniaKrokowPliku ustawienia;
    bool udany = false;
    qint64 czas = 0; // the clock when the first stat was taken
    struct ::stat przed {}, po {};
    SkrotTresci skrot;

    void wykonaj()
    {
        czas = teraz_ms();
        const KrokiPliku k(ustawienia);
        if (!k.stat(sciezka, przed))
            return;
        struct ::stat otwarty {};
        const WartoscKroku<int> fd = otworz_zwykly_plik(k, sciezka, otwarty);
        if (!fd)
            return;
        {
            const ZamknijPlik zamknij{fd.wartosc};
            if (!skrot_z_deskryptora(k, fd.wartosc, sciezka, skrot, &przerwij))
                return;
        }
        udany = bool(k.stat(sciezka, po));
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
    if (przed_krokiem)
        odczyt->ustawienia.przed_krokiem_pliku = [f = przed_krokiem](KrokPliku k, const QString &) { f(k); };
    if (po_kroku)
        odczyt->ustawienia.po_kroku_pliku = [f = po_kroku](KrokPliku k, const QString &) { f(k); };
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
