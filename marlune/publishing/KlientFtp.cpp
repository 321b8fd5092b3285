#include "KlientFtp.h"

#include "biblioteka_curl.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace marlune::ftp {
namespace {

// The library's functions; the entry points have loaded it (bez_biblioteki).
const platform::curl::Funkcje &lc()
{
    return *platform::curl::zaladuj();
}

std::mutex &mutex_ca()
{
    static std::mutex m;
    return m;
}

QString &plik_ca()
{
    static QString p;
    return p;
}

// A folder listing longer than this is not read to its end.
constexpr qsizetype maks_listy = 16 << 20;

struct Transfer {
    explicit Transfer(const std::atomic<bool> &p) : przerwij(p) {}
    const std::atomic<bool> &przerwij;
    bool zalogowany = false;
    // The code of the multi-line reply being read ("ddd-" opened it), or
    // empty between replies.
    QByteArray kod_odpowiedzi;
    QByteArray lista;
    QFile *plik = nullptr;
};

// A line that begins with a reply code and `znak` after it.
bool wiersz_z_kodem(QByteArrayView linia, char znak)
{
    auto cyfra = [](char c) { return c >= '0' && c <= '9'; };
    return linia.size() >= 4 && cyfra(linia[0]) && cyfra(linia[1]) && cyfra(linia[2]) && linia[3] == znak;
}

// Server replies reach the header callback, one line at a time, before
// curl reads their code from the same line. A reply is read as RFC 959 has
// it: "ddd-" opens a multi-line reply that only a line "ddd " with the same
// code ends. curl takes any "ddd " line for the end, so a greeting holding
// a line "230 ..." would pass for a login already made and the password
// would never be sent: such a line inside a reply is text, and curl is shown
// it as a continuation line. Only the last line of a reply counts, and a
// "230" or "232" there ends the login.
size_t naglowek(char *bufor, size_t rozmiar, size_t ile, void *dane)
{
    auto *t = static_cast<Transfer *>(dane);
    const size_t n = rozmiar * ile;
    const QByteArrayView linia(bufor, qsizetype(n));
    bool ostatni = false;
    if (!t->kod_odpowiedzi.isEmpty()) {
        if (wiersz_z_kodem(linia, ' ')) {
            if (linia.first(3) == t->kod_odpowiedzi) {
                t->kod_odpowiedzi.clear();
                ostatni = true;
            } else {
                bufor[3] = '-';
            }
        }
    } else if (wiersz_z_kodem(linia, '-')) {
        t->kod_odpowiedzi = linia.first(3).toByteArray();
    } else if (wiersz_z_kodem(linia, ' ')) {
        ostatni = true;
    }
    if (ostatni && (linia.startsWith("230") || linia.startsWith("232")))
        t->zalogowany = true;
    return n;
}

size_t do_listy(char *bufor, size_t rozmiar, size_t ile, void *dane)
{
    auto *t = static_cast<Transfer *>(dane);
    if (t->lista.size() + qsizetype(rozmiar * ile) > maks_listy)
        return 0;
    t->lista.append(bufor, qsizetype(rozmiar * ile));
    return rozmiar * ile;
}

// The size query writes made-up headers as body; nothing of it is wanted.
size_t pomin(char *, size_t rozmiar, size_t ile, void *)
{
    return rozmiar * ile;
}

size_t z_pliku(char *bufor, size_t rozmiar, size_t ile, void *dane)
{
    auto *t = static_cast<Transfer *>(dane);
    const qint64 n = t->plik->read(bufor, qint64(rozmiar * ile));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// Called throughout a transfer, also while it waits: the program's end
// aborts it here.
int postep(void *dane, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer *>(dane)->przerwij.load() ? 1 : 0;
}

struct Uchwyt {
    CURL *h = lc().easy_init();
    CURLU *u = lc().url();
    ~Uchwyt()
    {
        lc().easy_cleanup(h);
        lc().url_cleanup(u);
    }
};

bool ustaw_adres(Uchwyt &c, const Ustawienia &u, const QByteArray &sciezka)
{
    return lc().url_set(c.u, CURLUPART_SCHEME, "ftp", 0) == CURLUE_OK
           && !u.host.isEmpty()
           && lc().url_set(c.u, CURLUPART_HOST, u.host.toUtf8().constData(), 0) == CURLUE_OK
           && lc().url_set(c.u, CURLUPART_PORT, QByteArray::number(u.port).constData(), 0)
                  == CURLUE_OK
           && lc().url_set(c.u, CURLUPART_PATH, sciezka.constData(), 0) == CURLUE_OK;
}

void przygotuj(Uchwyt &c, Transfer &t, const Ustawienia &u, curl_usessl tls)
{
    CURL *h = c.h;
    lc().easy_setopt(h, CURLOPT_CURLU, c.u);
    lc().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    lc().easy_setopt(h, CURLOPT_PROXY, "");
    lc().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lc().easy_setopt(h, CURLOPT_USERNAME, u.uzytkownik.toUtf8().constData());
    lc().easy_setopt(h, CURLOPT_PASSWORD, u.haslo.toUtf8().constData());
    lc().easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    if (!u.pasywny)
        lc().easy_setopt(h, CURLOPT_FTPPORT, "-");
    lc().easy_setopt(h, CURLOPT_USE_SSL, long(tls));
    lc().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    lc().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    {
        std::lock_guard lock(mutex_ca());
        if (!plik_ca().isEmpty())
            lc().easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(plik_ca()).constData());
    }
    lc().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 6000L);
    lc().easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, 6000L);
    lc().easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 6L);
    lc().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lc().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 6L);
    lc().easy_setopt(h, CURLOPT_WRITEFUNCTION, pomin);
    lc().easy_setopt(h, CURLOPT_HEADERFUNCTION, naglowek);
    lc().easy_setopt(h, CURLOPT_HEADERDATA, &t);
    lc().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    lc().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, postep);
    lc().easy_setopt(h, CURLOPT_XFERINFODATA, &t);
}

// Active mode asks TLS for the control connection only; a server without
// TLS is then spoken to plainly, on a new connection.
CURLcode wykonaj(Uchwyt &c, Transfer &t, const Ustawienia &u,
                 const std::function<void(Uchwyt &)> &operacja)
{
    przygotuj(c, t, u, u.pasywny ? CURLUSESSL_TRY : CURLUSESSL_CONTROL);
    operacja(c);
    CURLcode wynik = lc().easy_perform(c.h);
    if (wynik == CURLE_USE_SSL_FAILED && !u.pasywny && !t.zalogowany) {
        lc().easy_setopt(c.h, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        lc().easy_setopt(c.h, CURLOPT_FRESH_CONNECT, 1L);
        wynik = lc().easy_perform(c.h);
    }
    return wynik;
}

long blad_systemu(CURL *h)
{
    long kod = 0;
    lc().easy_getinfo(h, CURLINFO_OS_ERRNO, &kod);
    return kod;
}

// The socket code of a failed connection or login.
int kod_gniazda(CURLcode wynik, long blad)
{
    switch (wynik) {
    case CURLE_LOGIN_DENIED:
        return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_URL_MALFORMAT:
        return 11001;
    case CURLE_OPERATION_TIMEDOUT:
        return 10060;
    // A certificate that cannot be trusted: the connection is refused.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_USE_SSL_FAILED:
        return 10061;
    default:
        break;
    }
    switch (blad) {
    case ECONNREFUSED:
        return 10061;
    case ETIMEDOUT:
        return 10060;
    case ECONNRESET:
        return 10054;
    case ENETUNREACH:
        return 10051;
    case EHOSTUNREACH:
        return 10065;
    default:
        break;
    }
    switch (wynik) {
    case CURLE_COULDNT_CONNECT:
        return 10061;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return 10054;
    default:
        return 0;
    }
}

// The code of the server's last reply.
long kod_odpowiedzi(CURL *h)
{
    long kod = 0;
    lc().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &kod);
    return kod;
}

Odpowiedz niepowodzenie(Uchwyt &c, const Transfer &t, CURLcode wynik, bool zapis)
{
    if (wynik == CURLE_ABORTED_BY_CALLBACK)
        return {Wynik::Przerwano};
    if (!t.zalogowany) {
        // curl takes a reply 421 (service not available, closing the
        // connection) for a timeout, wherever it comes; before the login it
        // is the server refusing the connection.
        if (wynik == CURLE_OPERATION_TIMEDOUT && kod_odpowiedzi(c.h) == 421)
            return {Wynik::BladLogowania, 10061};
        return {Wynik::BladLogowania, kod_gniazda(wynik, blad_systemu(c.h))};
    }
    if (zapis) {
        switch (wynik) {
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_READ_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            return {Wynik::BladZapisu};
        // The data went, then the store's final reply was no success (451,
        // 452, 552...): the server refused it, unless the reply tells of a
        // lost connection.
        case CURLE_PARTIAL_FILE: {
            const long kod = kod_odpowiedzi(c.h);
            if (kod != 421 && kod != 425 && kod != 426)
                return {Wynik::BladZapisu};
            break;
        }
        default:
            break;
        }
    }
    return {Wynik::BladPolaczenia};
}

QString nazwa_pliku(const QString &zdalna)
{
    return zdalna.mid(zdalna.lastIndexOf(QLatin1Char('/')) + 1);
}

// Whether the folder's name list holds the file.
Obecnosc szukaj_w_liscie(const QByteArray &lista, const QString &nazwa)
{
    for (const QByteArray &w : lista.split('\n')) {
        QString n = QString::fromUtf8(w);
        if (n.endsWith(QLatin1Char('\r')))
            n.chop(1);
        if (nazwa_pliku(n) == nazwa)
            return Obecnosc::Jest;
    }
    return Obecnosc::Brak;
}

// A missing library is told like a failed login, with its reason.
std::optional<Odpowiedz> bez_biblioteki()
{
    QString blad;
    if (platform::curl::zaladuj(&blad))
        return std::nullopt;
    Odpowiedz o{Wynik::BladLogowania};
    o.blad = blad;
    return o;
}

} // namespace

bool nazwa_do_wyslania(const QString &zdalna_nazwa)
{
    return !zdalna_nazwa.contains(QLatin1Char('\r')) && !zdalna_nazwa.contains(QLatin1Char('\n'))
           && !zdalna_nazwa.contains(QChar(0));
}

QByteArray sciezka_url(const QString &zdalna_nazwa)
{
    QByteArray wynik("/");
    QString reszta = zdalna_nazwa;
    if (reszta.startsWith(QLatin1Char('/'))) {
        wynik += "%2F";
        reszta.remove(0, 1);
    }
    const QStringList czesci = reszta.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < czesci.size(); ++i) {
        if (i > 0)
            wynik += '/';
        wynik += QUrl::toPercentEncoding(czesci[i]);
    }
    return wynik;
}

Odpowiedz sprawdz_plik(const Ustawienia &u, const QString &zdalna_nazwa,
                       const std::atomic<bool> &przerwij)
{
    if (auto o = bez_biblioteki())
        return *o;
    Uchwyt c;
    Transfer t(przerwij);
    if (!c.h || !c.u || !ustaw_adres(c, u, sciezka_url(zdalna_nazwa)))
        return {Wynik::BladLogowania, 11001};
    const CURLcode wynik =
        wykonaj(c, t, u, [](Uchwyt &c) { lc().easy_setopt(c.h, CURLOPT_NOBODY, 1L); });
    if (wynik == CURLE_REMOTE_FILE_NOT_FOUND && t.zalogowany)
        return {Wynik::Ok, 0, Obecnosc::Brak};
    if (wynik != CURLE_OK)
        return niepowodzenie(c, t, wynik, false);
    curl_off_t rozmiar = -1;
    lc().easy_getinfo(c.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &rozmiar);
    if (rozmiar >= 0)
        return {Wynik::Ok, 0, Obecnosc::Jest};

    // No size: the server may lack SIZE. Its list of the folder's names
    // tells, over the same connection.
    const QString folder = zdalna_nazwa.left(zdalna_nazwa.lastIndexOf(QLatin1Char('/')) + 1);
    QByteArray sciezka = sciezka_url(folder);
    if (!sciezka.endsWith('/'))
        sciezka += '/';
    if (lc().url_set(c.u, CURLUPART_PATH, sciezka.constData(), 0) != CURLUE_OK)
        return {Wynik::Ok, 0, Obecnosc::Nieznana};
    lc().easy_setopt(c.h, CURLOPT_CURLU, c.u);
    lc().easy_setopt(c.h, CURLOPT_NOBODY, 0L);
    lc().easy_setopt(c.h, CURLOPT_DIRLISTONLY, 1L);
    lc().easy_setopt(c.h, CURLOPT_WRITEFUNCTION, do_listy);
    lc().easy_setopt(c.h, CURLOPT_WRITEDATA, &t);
    const CURLcode lista = lc().easy_perform(c.h);
    if (lista == CURLE_ABORTED_BY_CALLBACK)
        return {Wynik::Przerwano};
    if (lista != CURLE_OK)
        return {Wynik::Ok, 0, Obecnosc::Nieznana};
    return {Wynik::Ok, 0, szukaj_w_liscie(t.lista, nazwa_pliku(zdalna_nazwa))};
}

Odpowiedz wyslij_plik(const Ustawienia &u, const QString &lokalna_sciezka,
                      const QString &zdalna_nazwa, const std::atomic<bool> &przerwij)
{
    if (!nazwa_do_wyslania(zdalna_nazwa))
        return {Wynik::BladZapisu};
    if (auto o = bez_biblioteki())
        return *o;
    QFile plik(lokalna_sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return {Wynik::BladZapisu};
    Uchwyt c;
    Transfer t(przerwij);
    t.plik = &plik;
    if (!c.h || !c.u || !ustaw_adres(c, u, sciezka_url(zdalna_nazwa)))
        return {Wynik::BladLogowania, 11001};
    const qint64 rozmiar = plik.size();
    const CURLcode wynik = wykonaj(c, t, u, [&](Uchwyt &c) {
        lc().easy_setopt(c.h, CURLOPT_UPLOAD, 1L);
        lc().easy_setopt(c.h, CURLOPT_READFUNCTION, z_pliku);
        lc().easy_setopt(c.h, CURLOPT_READDATA, &t);
        lc().easy_setopt(c.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(rozmiar));
    });
    if (wynik == CURLE_OK)
        return {Wynik::Ok};
    return niepowodzenie(c, t, wynik, true);
}

namespace testy {
void ustaw_plik_ca(const QString &sciezka)
{
    std::lock_guard lock(mutex_ca());
    plik_ca() = sciezka;
}
} // namespace testy

} // namespace marlune::ftp
