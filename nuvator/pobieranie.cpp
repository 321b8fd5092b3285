/*
 * Fetches an installer over HTTP into a freshly created file, and its small signature into memory.
 * During the transfer a sink lambda writes the incoming blocks and counts the bytes, while a
 * progress lambda reports status and whole kilobytes and refuses a body of unknown length. Both
 * leave their notes in local variables, and the result is chosen from those and the server's
 * answer once the transfer has returned and the file is closed. The caller's cancel flag is passed
 * on by address, so it must outlive the call.
 */
#include "pobieranie.h"

#include "siec.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace nuvator {
namespace {

constexpr int limit_polaczenia_ms = 15000;
// Installers of 2 GiB or more are not expected.
constexpr qint64 najwiekszy_instalator = std::numeric_limits<qint32>::max();
constexpr qint64 najwiekszy_podpis = 4096;

QString tekst_bledu(int kod)
{
    return QString::fromLocal8Bit(std::strerror(kod));
}

// write() may take only part of a block: of 10 bytes it takes 4, then the loop goes on with the
// other 6. On failure errno is saved in blad and the bytes already written stay in the file.
bool zapisz_wszystko(int fd, const char *dane, size_t ile, int &blad)
{
    while (ile > 0) {
        const ssize_t n = ::write(fd, dane, ile);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            blad = errno;
            return false;
        }
        dane += n;
        ile -= size_t(n);
    }
    return true;
}

} // namespace

bool usun_plik_bez_pytania(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    // A symbolic link is removed itself, even one to a folder; a real folder is refused.
    if (info.isDir() && !info.isSymLink())
        return false;
    return ::unlink(QFile::encodeName(sciezka).constData()) == 0;
}

Pobranie pobierz_instalator(const QString &adres, const QString &cel,
                            const std::atomic<bool> &anuluj, const Raport &raport)
{
    Pobranie p;
    raport.etap(QStringLiteral("Łączenie z serwerem..."));

    // Every attempt writes the file from its start, into a file of our own.
    const QByteArray sciezka = QFile::encodeName(cel);
    if (::unlink(sciezka.constData()) != 0 && errno != ENOENT) {
        p.wynik = WynikPobierania::BladZapisu;
        p.opis_bledu = tekst_bledu(errno);
        return p;
    }
    // O_EXCL and O_NOFOLLOW refuse whatever has appeared at the path since the unlink; 0700 lets
    // the owner run the file.
    const int fd = ::open(sciezka.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0700);
    if (fd < 0) {
        p.wynik = WynikPobierania::BladZapisu;
        p.opis_bledu = tekst_bledu(errno);
        return p;
    }

    bool czeka_na_odpowiedz = false;
    bool brak_dlugosci = false;
    int blad_zapisu = 0;
    qint64 zapisane = 0;
    qint64 ostatnie_kb = -1;

    platform::ZapytanieHttp z;
    z.adres = adres;
    z.limit_polaczenia_ms = limit_polaczenia_ms;
    z.limit_rozmiaru = najwiekszy_instalator;
    z.anuluj = &anuluj;
    z.ujscie = [&](const char *dane, size_t ile) {
        if (!zapisz_wszystko(fd, dane, ile, blad_zapisu))
            return false;
        zapisane += qint64(ile);
        return true;
    };
    z.postep = [&](qint64, qint64 calosc) {
        if (!czeka_na_odpowiedz) {
            czeka_na_odpowiedz = true;
            raport.etap(QStringLiteral("Czekanie na odpowiedź serwera..."));
        }
        if (calosc < 0) {
            // Without a length there is nothing to check the body against.
            if (zapisane > 0) {
                brak_dlugosci = true;
                return false;
            }
            return true;
        }
        // Starting from -1, this reports 0 KB once and then only when the whole kilobytes change:
        // 1500 bytes count as 1.
        if (zapisane / 1024 != ostatnie_kb) {
            ostatnie_kb = zapisane / 1024;
            raport.postep(zapisane, calosc);
        }
        return true;
    };

    const platform::OdpowiedzHttp o = platform::pobierz_http(z);
    // close() can report a write that failed late; an earlier write error is kept as the cause.
    if (::close(fd) != 0 && blad_zapisu == 0)
        blad_zapisu = errno;

    p.pobrane = zapisane;
    p.oczekiwane = o.dlugosc;
    p.status = o.status;
    // The cancel flag wins over every other outcome. A missing length is tested before
    // o.anulowano, so it ends as Blad and not as a cancel.
    if (anuluj.load())
        p.wynik = WynikPobierania::Anulowano;
    else if (blad_zapisu != 0) {
        p.wynik = WynikPobierania::BladZapisu;
        p.opis_bledu = tekst_bledu(blad_zapisu);
    } else if (brak_dlugosci || o.status != 200 || o.za_duzy || o.dlugosc <= 0
               || o.dlugosc > najwiekszy_instalator)
        p.wynik = WynikPobierania::Blad;
    else if (o.anulowano)
        p.wynik = WynikPobierania::Anulowano;
    else if (zapisane < o.dlugosc)
        p.wynik = WynikPobierania::Niepelne;
    else
        p.wynik = WynikPobierania::Pobrano;

    if (p.wynik == WynikPobierania::Pobrano)
        raport.postep(zapisane, o.dlugosc);
    else
        ::unlink(sciezka.constData());
    return p;
}

QByteArray pobierz_podpis(const QString &adres_instalatora, const std::atomic<bool> &anuluj)
{
    platform::ZapytanieHttp z;
    z.adres = adres_instalatora + QStringLiteral(".sig");
    z.limit_polaczenia_ms = limit_polaczenia_ms;
    z.limit_rozmiaru = najwiekszy_podpis;
    z.anuluj = &anuluj;
    const platform::OdpowiedzHttp o = platform::pobierz_http(z);
    // The empty result has the wrong size for sprawdz_podpis, so a signature that could not be
    // fetched is refused like a wrong one.
    if (!o.ok || o.status != 200)
        return {};
    return o.tresc;
}

} // namespace nuvator
