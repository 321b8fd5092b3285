/*
 * Makes one blocking HTTP request through a libcurl loaded at run time. pobierz_http sets up a
 * curl handle from the request and runs it; meanwhile curl calls zapisz with body data and postep
 * with progress, both on the calling thread. The callbacks share one Transfer, which points at the
 * caller's request and the answer being filled, so both must outlive easy_perform.
 */
#include "siec.h"

#include "biblioteka_curl.h"

namespace platform {
namespace {

struct Transfer {
    const ZapytanieHttp *z = nullptr;
    OdpowiedzHttp *o = nullptr;
    qint64 odebrane = 0;
    bool blad_ujscia = false;

    bool przerwany() const
    {
        return z->anuluj && z->anuluj->load(std::memory_order_relaxed);
    }
};

// Checks come before any byte is counted or passed on: with a limit of 100 and 90 received, a
// block of 20 makes 110, so the whole block is dropped and za_duzy set. Counting here covers
// servers that send no length.
size_t zapisz(char *dane, size_t rozmiar, size_t ile, void *wsk)
{
    auto *t = static_cast<Transfer *>(wsk);
    const size_t n = rozmiar * ile;
    if (t->przerwany()) {
        t->o->anulowano = true;
        return 0; // any short count stops the transfer
    }
    if (t->z->limit_rozmiaru > 0 && t->odebrane + qint64(n) > t->z->limit_rozmiaru) {
        t->o->za_duzy = true;
        return 0;
    }
    t->odebrane += qint64(n);
    if (t->z->ujscie) {
        if (!t->z->ujscie(dane, n)) {
            t->blad_ujscia = true;
            return 0;
        }
    } else {
        t->o->tresc.append(dane, qsizetype(n));
    }
    return n;
}

// curl calls this even while no data arrives, so a cancel is noticed on a stalled connection too.
// It reports an unknown total as 0, passed on as -1.
int postep(void *wsk, curl_off_t calosc, curl_off_t pobrane, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(wsk);
    if (t->przerwany()) {
        t->o->anulowano = true;
        return 1;
    }
    if (t->z->postep && !t->z->postep(qint64(pobrane), calosc > 0 ? qint64(calosc) : -1)) {
        t->o->anulowano = true;
        return 1;
    }
    return 0;
}

} // namespace

OdpowiedzHttp pobierz_http(const ZapytanieHttp &z)
{
    OdpowiedzHttp o;
    const curl::Funkcje *lc = curl::zaladuj(&o.blad);
    if (!lc) {
        o.kod_curl = CURLE_FAILED_INIT;
        return o;
    }
    Transfer t;
    t.z = &z;
    t.o = &o;

    CURL *c = lc->easy_init();
    if (!c) {
        o.blad = QStringLiteral("Nie można przygotować połączenia.");
        o.kod_curl = CURLE_FAILED_INIT;
        return o;
    }
    // Must live until easy_cleanup; still empty after a failure, it means curl left no detailed
    // text.
    char bufor_bledu[CURL_ERROR_SIZE] = {};
    const QByteArray adres = z.adres.toUtf8();

    lc->easy_setopt(c, CURLOPT_URL, adres.constData());
    lc->easy_setopt(c, CURLOPT_ERRORBUFFER, bufor_bledu);
    // Worker threads: no signals for DNS time-outs.
    lc->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    lc->easy_setopt(c, CURLOPT_USERAGENT, "Marlune");
    if (z.tylko_http_https) {
        lc->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        lc->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    // With following off, a redirect answer completes as an ordinary result with its 3xx status; a
    // MAXREDIRS of 0 would make it an error instead.
    if (z.przekierowania > 0) {
        lc->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        lc->easy_setopt(c, CURLOPT_MAXREDIRS, long(z.przekierowania));
    } else {
        lc->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (z.limit_polaczenia_ms > 0)
        lc->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(z.limit_polaczenia_ms));
    if (z.limit_calkowity_ms > 0)
        lc->easy_setopt(c, CURLOPT_TIMEOUT_MS, long(z.limit_calkowity_ms));
    if (z.limit_rozmiaru > 0)
        lc->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(z.limit_rozmiaru));
    // Peer and host verification stay at curl's defaults (on).
    lc->easy_setopt(c, CURLOPT_WRITEFUNCTION, &zapisz);
    lc->easy_setopt(c, CURLOPT_WRITEDATA, &t);
    lc->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &postep);
    lc->easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // curl skips the progress callback unless this is 0.
    lc->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode wynik = lc->easy_perform(c);
    o.kod_curl = int(wynik);

    long status = 0;
    lc->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    o.status = status;
    curl_off_t dlugosc = -1;
    if (lc->easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &dlugosc) == CURLE_OK && dlugosc >= 0)
        o.dlugosc = qint64(dlugosc);

    // curl's own size check ends without passing through zapisz, so the flag is set here as well.
    if (wynik == CURLE_FILESIZE_EXCEEDED)
        o.za_duzy = true;
    if (wynik == CURLE_OK) {
        o.ok = true;
    } else {
        o.blad = bufor_bledu[0] ? QString::fromUtf8(bufor_bledu)
                                : QString::fromUtf8(lc->easy_strerror(wynik));
    }
    lc->easy_cleanup(c);
    return o;
}

} // namespace platform
