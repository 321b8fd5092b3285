#include "JednaKopia.h"

#include "Polecenia.h"
#include "Unit1.h"
#include "documents/Dokumenty.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <bit>
#include <deque>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace marlune {

namespace {

const QByteArray ZAPYTANIE = QByteArray(NAZWA_KOMUNIKATU) + '\n';
const QByteArray ODPOWIEDZ = QByteArrayLiteral("OK\n");

// A connection that has not sent a whole hand-over by then is dropped.
constexpr int LIMIT_ODCZYTU_MS = 30000;

// The entry belongs to the effective user and nobody else may use it.
bool wlasny(const struct stat &st)
{
    return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

qint64 teraz_ms()
{
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Waits for `zdarzenia` on the descriptor until the deadline; false on a
// time-out or an error.
bool czekaj(int fd, short zdarzenia, qint64 koniec)
{
    for (;;) {
        const qint64 zostalo = koniec - teraz_ms();
        if (zostalo <= 0)
            return false;
        struct pollfd p {fd, zdarzenia, 0};
        const int n = ::poll(&p, 1, int(qMin<qint64>(zostalo, 1000000)));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// Holds the folder's lock while an instance publishes or releases, so two
// instances never replace each other's socket, and a later start that
// finds nobody listening waits for a publication under way.
class BlokadaFolderu {
public:
    explicit BlokadaFolderu(const QString &katalog)
        : fd_(::open(QFile::encodeName(katalog).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~BlokadaFolderu()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BlokadaFolderu(const BlokadaFolderu &) = delete;
    BlokadaFolderu &operator=(const BlokadaFolderu &) = delete;

private:
    int fd_;
};

// A socket of the user's at `sciezka` with an instance answering behind it.
bool gniazdo_odpowiada(const QByteArray &sciezka)
{
    struct sockaddr_un adres {};
    if (size_t(sciezka.size()) >= sizeof adres.sun_path)
        return false;
    adres.sun_family = AF_UNIX;
    std::memcpy(adres.sun_path, sciezka.constData(), size_t(sciezka.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool odpowiada = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&adres), sizeof adres) == 0) {
        odpowiada = true;
    } else if (errno == EINPROGRESS || errno == EAGAIN) {
        // A full backlog: someone listens, only busy.
        odpowiada = true;
    }
    ::close(fd);
    return odpowiada;
}

} // namespace

QStringList sciezki_bezwzgledne(const QStringList &parametry)
{
    QStringList wynik;
    wynik.reserve(parametry.size());
    for (const QString &p : parametry)
        wynik << (p.isEmpty() ? p : QDir::cleanPath(QFileInfo(p).absoluteFilePath()));
    return wynik;
}

double czas_bloku(const QDateTime &czas)
{
    const QDateTime lokalny = czas.toLocalTime();
    const qint64 dni = QDate(1899, 12, 30).daysTo(lokalny.date());
    return double(dni) + double(lokalny.time().msecsSinceStartOfDay()) / 86400000.0;
}

QByteArray zapytanie_przekazania(const QStringList &parametry)
{
    QByteArray z = ZAPYTANIE;
    uchar liczba[4];
    qToLittleEndian<quint32>(quint32(parametry.size()), liczba);
    z.append(reinterpret_cast<const char *>(liczba), 4);
    for (const QString &p : parametry) {
        const QByteArray tekst = p.toUtf8();
        qToLittleEndian<quint32>(quint32(tekst.size()), liczba);
        z.append(reinterpret_cast<const char *>(liczba), 4);
        z.append(tekst);
    }
    return z;
}

OdczytPrzekazania::Stan OdczytPrzekazania::dodaj(QByteArrayView bajty)
{
    if (stan_ != Stan::Czeka)
        return bajty.isEmpty() ? stan_ : (stan_ = Stan::Bledny);
    lacznie_ += bajty.size();
    if (lacznie_ > NAJWIEKSZE_PRZEKAZANIE + ZAPYTANIE.size() + 4)
        return stan_ = Stan::Bledny;
    bufor_.append(bajty.data(), bajty.size());
    qsizetype poz = 0;
    auto koniec = [&](Stan s) {
        bufor_.remove(0, poz);
        return stan_ = s;
    };
    if (pozostalo_parametrow_ < 0) {
        const qsizetype porownaj = qMin(bufor_.size(), ZAPYTANIE.size());
        if (QByteArrayView(bufor_).first(porownaj) != QByteArrayView(ZAPYTANIE).first(porownaj))
            return koniec(Stan::Bledny);
        if (bufor_.size() < ZAPYTANIE.size() + 4)
            return stan_;
        const quint32 n = qFromLittleEndian<quint32>(bufor_.constData() + ZAPYTANIE.size());
        // Every parameter needs at least its 4-byte length.
        if (qint64(n) * 4 > NAJWIEKSZE_PRZEKAZANIE)
            return koniec(Stan::Bledny);
        pozostalo_parametrow_ = qsizetype(n);
        poz = ZAPYTANIE.size() + 4;
    }
    while (pozostalo_parametrow_ > 0) {
        if (bufor_.size() - poz < 4)
            return koniec(Stan::Czeka);
        const quint32 dlugosc = qFromLittleEndian<quint32>(bufor_.constData() + poz);
        if (qint64(dlugosc) > NAJWIEKSZE_PRZEKAZANIE)
            return koniec(Stan::Bledny);
        if (bufor_.size() - poz - 4 < qsizetype(dlugosc))
            return koniec(Stan::Czeka);
        parametry_ << QString::fromUtf8(bufor_.constData() + poz + 4, qsizetype(dlugosc));
        poz += 4 + qsizetype(dlugosc);
        --pozostalo_parametrow_;
    }
    // Nothing may follow the last parameter.
    return koniec(poz == bufor_.size() ? Stan::Gotowy : Stan::Bledny);
}

JednaKopia::JednaKopia(const QString &katalog, QObject *rodzic)
    : QObject(rodzic), katalog_(katalog)
{
    if (katalog_.isEmpty())
        // Qt makes sure this folder belongs to the user and is closed to
        // others; folder_prywatny checks it again before every use.
        katalog_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

JednaKopia::~JednaKopia()
{
    zwolnij();
}

QString JednaKopia::sciezka_bloku() const
{
    return katalog_.isEmpty() ? QString() : katalog_ + QLatin1Char('/') + QLatin1String(NAZWA_BLOKU);
}

QString JednaKopia::sciezka_gniazda() const
{
    return katalog_.isEmpty() ? QString()
                              : katalog_ + QLatin1Char('/') + QLatin1String(NAZWA_KOMUNIKATU);
}

bool JednaKopia::folder_prywatny() const
{
    if (katalog_.isEmpty())
        return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(katalog_).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && wlasny(st);
}

bool JednaKopia::czy_dziala_inna_kopia_programu()
{
    if (serwer_)
        return false;
    if (!folder_prywatny())
        return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(sciezka_bloku()).constData(), &st) == 0 && S_ISREG(st.st_mode)
           && wlasny(st) && st.st_size >= ROZMIAR_BLOKU;
}

namespace {

enum class Polaczenie { Polaczone, Zajete, Nikt, Blad };

// One attempt to connect `fd` to the socket at `sciezka`: only a socket of
// the user's is tried. Zajete: someone listens, its backlog full for the
// moment; Nikt: no such socket, or nobody listens on it.
Polaczenie polacz(int fd, const QByteArray &sciezka, const sockaddr_un &adres)
{
    struct stat st {};
    if (::lstat(sciezka.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != geteuid())
        return Polaczenie::Nikt;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&adres), sizeof adres) == 0)
        return Polaczenie::Polaczone;
    if (errno == ECONNREFUSED || errno == ENOENT)
        return Polaczenie::Nikt;
    return errno == EINPROGRESS || errno == EAGAIN ? Polaczenie::Zajete : Polaczenie::Blad;
}

} // namespace

WynikPrzekazania JednaKopia::przekaz_parametry_pierwszej_kopii(const QStringList &parametry,
                                                               int limit_ms)
{
    const qint64 koniec = teraz_ms() + qMax(0, limit_ms);
    if (!folder_prywatny())
        return WynikPrzekazania::BrakKopii;
    const QByteArray sciezka = QFile::encodeName(sciezka_gniazda());
    struct sockaddr_un adres {};
    if (size_t(sciezka.size()) >= sizeof adres.sun_path)
        return WynikPrzekazania::BrakKopii;
    adres.sun_family = AF_UNIX;
    std::memcpy(adres.sun_path, sciezka.constData(), size_t(sciezka.size()));

    struct Gniazdo {
        int fd = -1;
        ~Gniazdo() { zamknij(); }
        void zamknij()
        {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
        bool otworz()
        {
            zamknij();
            fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            return fd >= 0;
        }
    } gniazdo;
    if (!gniazdo.otworz())
        return WynikPrzekazania::BrakOdpowiedzi;
    Polaczenie p = polacz(gniazdo.fd, sciezka, adres);
    if (p == Polaczenie::Nikt) {
        // An instance publishing holds the folder's lock from putting its
        // block in place until it listens: nobody listening counts once no
        // publication is under way.
        BlokadaFolderu blokada(katalog_);
        if (!gniazdo.otworz())
            return WynikPrzekazania::BrakOdpowiedzi;
        p = polacz(gniazdo.fd, sciezka, adres);
    }
    const int fd = gniazdo.fd;
    if (p == Polaczenie::Nikt)
        return WynikPrzekazania::BrakKopii;
    if (p == Polaczenie::Blad)
        return WynikPrzekazania::BrakOdpowiedzi;
    if (p == Polaczenie::Zajete) {
        // A busy instance: its backlog is full for the moment; tried again
        // every 10 ms.
        for (;;) {
            const struct timespec chwila {0, 10 * 1000 * 1000};
            ::nanosleep(&chwila, nullptr);
            if (teraz_ms() >= koniec)
                return WynikPrzekazania::BrakOdpowiedzi;
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&adres), sizeof adres) == 0
                || errno == EISCONN)
                break;
            if (errno == ECONNREFUSED || errno == ENOENT)
                return WynikPrzekazania::BrakKopii;
            if (errno != EINPROGRESS && errno != EAGAIN && errno != EALREADY)
                return WynikPrzekazania::BrakOdpowiedzi;
        }
    }

    const QByteArray z = zapytanie_przekazania(parametry);
    qsizetype wyslane = 0;
    while (wyslane < z.size()) {
        const ssize_t n = ::send(fd, z.constData() + wyslane, size_t(z.size() - wyslane), MSG_NOSIGNAL);
        if (n > 0) {
            wyslane += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!czekaj(fd, POLLOUT, koniec))
                return WynikPrzekazania::BrakOdpowiedzi;
        } else {
            // The instance closed the connection: it is ending, or it
            // refused the hand-over.
            return wyslane == 0 ? WynikPrzekazania::BrakKopii : WynikPrzekazania::BrakOdpowiedzi;
        }
    }
    QByteArray odpowiedz;
    while (odpowiedz.size() < ODPOWIEDZ.size()) {
        char bufor[8];
        const ssize_t n = ::recv(fd, bufor, size_t(ODPOWIEDZ.size() - odpowiedz.size()), 0);
        if (n > 0) {
            odpowiedz.append(bufor, n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!czekaj(fd, POLLIN, koniec))
                return WynikPrzekazania::BrakOdpowiedzi;
        } else {
            break;
        }
    }
    return odpowiedz == ODPOWIEDZ ? WynikPrzekazania::Przekazano : WynikPrzekazania::BrakOdpowiedzi;
}

bool JednaKopia::utworz_pamiec_wspoldzielona(quint32 uchwyt_okna)
{
    if (serwer_)
        return true;
    if (!folder_prywatny())
        return false;
    BlokadaFolderu blokada(katalog_);
    const QString gniazdo = sciezka_gniazda();
    const QByteArray g = QFile::encodeName(gniazdo);
    struct stat st {};
    if (::lstat(g.constData(), &st) == 0) {
        const bool nasze = S_ISSOCK(st.st_mode) && st.st_uid == geteuid();
        if (nasze && gniazdo_odpowiada(g))
            return false; // another instance runs and answers
        // Left by a crashed instance, or nothing of the user's.
        if (::unlink(g.constData()) != 0 && errno != ENOENT)
            return false;
    }

    // The block first: whoever the socket answers finds it, as a later
    // start looks for the block before it tries the socket.
    if (!utworz_blok(uchwyt_okna))
        return false;
    auto *serwer = new QLocalServer(this);
    serwer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!serwer->listen(gniazdo)) {
        delete serwer;
        usun_blok();
        return false;
    }
    serwer_ = serwer;
    connect(serwer_, &QLocalServer::newConnection, this, &JednaKopia::polaczenie);
    return true;
}

bool JednaKopia::utworz_blok(quint32 uchwyt_okna)
{
    const QByteArray sciezka = QFile::encodeName(sciezka_bloku());
    // Always a new file of this instance's, written whole under a name of
    // its own (made afresh, mode 0600) and then put in the block's place in
    // one step: whatever stood there (a crashed instance's block, anything
    // that is not the user's) is replaced, and a later start never finds
    // the place empty or the block short meanwhile.
    QByteArray nowy = sciezka + ".XXXXXX";
    const int fd = ::mkostemp(nowy.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    void *widok = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && wlasny(st) && ::ftruncate(fd, ROZMIAR_BLOKU) == 0)
        widok = ::mmap(nullptr, ROZMIAR_BLOKU, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (widok != MAP_FAILED) {
        auto *dane = static_cast<uchar *>(widok);
        std::memset(dane, 0, ROZMIAR_BLOKU);
        qToLittleEndian<quint32>(uchwyt_okna, dane);
        qToLittleEndian<quint64>(std::bit_cast<quint64>(czas_bloku(QDateTime::currentDateTime())), dane + 8);
        if (::rename(nowy.constData(), sciezka.constData()) == 0) {
            plik_bloku_ = fd;
            widok_ = widok;
            return true;
        }
        ::munmap(widok, ROZMIAR_BLOKU);
    }
    ::close(fd);
    ::unlink(nowy.constData());
    return false;
}

QByteArray JednaKopia::blok() const
{
    if (!widok_)
        return QByteArray();
    return QByteArray(static_cast<const char *>(widok_), ROZMIAR_BLOKU);
}

void JednaKopia::zwolnij()
{
    if (!serwer_ && plik_bloku_ < 0)
        return;
    BlokadaFolderu blokada(katalog_);
    if (serwer_) {
        for (QLocalSocket *g : odczyty_.keys())
            g->abort();
        odczyty_.clear();
        // Removes the socket's file too.
        serwer_->close();
        delete serwer_;
        serwer_ = nullptr;
    }
    usun_blok();
}

void JednaKopia::usun_blok()
{
    if (widok_) {
        ::munmap(widok_, ROZMIAR_BLOKU);
        widok_ = nullptr;
    }
    if (plik_bloku_ >= 0) {
        // The block's file goes only while it is still this instance's.
        const QByteArray sciezka = QFile::encodeName(sciezka_bloku());
        struct stat moj {}, tam {};
        if (::fstat(plik_bloku_, &moj) == 0 && ::lstat(sciezka.constData(), &tam) == 0
            && moj.st_dev == tam.st_dev && moj.st_ino == tam.st_ino)
            ::unlink(sciezka.constData());
        ::close(plik_bloku_);
        plik_bloku_ = -1;
    }
}

void JednaKopia::polaczenie()
{
    while (QLocalSocket *g = serwer_ ? serwer_->nextPendingConnection() : nullptr) {
        odczyty_.insert(g, OdczytPrzekazania());
        connect(g, &QLocalSocket::disconnected, this, [this, g] {
            odczyty_.remove(g);
            g->deleteLater();
        });
        connect(g, &QLocalSocket::readyRead, this, [this, g] { dane(g); });
        // A later start that never finishes its hand-over is dropped.
        QTimer::singleShot(LIMIT_ODCZYTU_MS, g, [this, g] {
            if (odczyty_.contains(g))
                g->abort();
        });
        if (g->bytesAvailable() > 0)
            dane(g);
    }
}

void JednaKopia::dane(QLocalSocket *gniazdo)
{
    auto it = odczyty_.find(gniazdo);
    if (it == odczyty_.end()) {
        gniazdo->readAll();
        return;
    }
    const OdczytPrzekazania::Stan stan = it->dodaj(gniazdo->readAll());
    if (stan == OdczytPrzekazania::Stan::Czeka)
        return;
    const QStringList parametry = it->parametry();
    odczyty_.erase(it);
    if (stan == OdczytPrzekazania::Stan::Bledny) {
        gniazdo->abort();
        return;
    }
    // Queued first, then answered: the later start ends at once, and the
    // files open in the order their starts were answered.
    QMetaObject::invokeMethod(
        this, [this, parametry] { emit przekazanie(parametry); }, Qt::QueuedConnection);
    gniazdo->write(ODPOWIEDZ);
    gniazdo->flush();
    gniazdo->disconnectFromServer();
}

bool opublikuj_okno(JednaKopia &kopia, TForm1 &okno)
{
    if (!kopia.utworz_pamiec_wspoldzielona(quint32(okno.winId())))
        return false;
    TForm1 *o = &okno;
    QObject::connect(&kopia, &JednaKopia::przekazanie, o,
                     [o](const QStringList &parametry) { DefaultHandler(*o, parametry); });
    return true;
}

namespace {

void obsluz_przekazanie(TForm1 &okno, const QStringList &parametry)
{
    okno.slad_gdy_inny(QStringLiteral("1:850"));
    // Only the first path is used; the further ones are ignored.
    const QString sciezka = parametry.value(0);
    if (okno.isMinimized() || !okno.isVisible())
        okno.showNormal();
    // The later start cannot raise another process's window here; the
    // window comes to the front itself.
    okno.raise();
    okno.activateWindow();
    if (sciezka.isEmpty())
        return;
    if (otworz_plik_w_karcie(okno, sciezka, WariantOtwarcia::Przekazanie) == WynikOtwarcia::Odmowa)
        return;
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

} // namespace

void DefaultHandler(TForm1 &okno, const QStringList &parametry)
{
    // The path opens only once the start-up has run and no window is modal
    // (shell/Polecenia.h): neither a command waiting for the user nor the
    // start-up's own file or session takes the newly opened tab; several
    // open in the order they arrived.
    TForm1 *o = &okno;
    okno.polecenia->wykonaj([o, parametry] { obsluz_przekazanie(*o, parametry); }, Polecenia::Karta::Zbedna,
                            Polecenia::Zrodlo::Zewnatrz);
}

QString komunikat_brak_odpowiedzi(const QStringList &parametry)
{
    QString tekst = QStringLiteral("Uruchomiona kopia programu Marlune nie odpowiada.");
    if (!parametry.value(0).isEmpty())
        tekst += QStringLiteral("\r\nNie można przekazać jej pliku '") + parametry.value(0)
                 + QStringLiteral("' do otwarcia.");
    tekst += QStringLiteral("\r\nSpróbuj ponownie za chwilę.");
    return tekst;
}

} // namespace marlune
