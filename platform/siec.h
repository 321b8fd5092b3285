// HTTP(S) GET over libcurl, shared by the update check, the updater's
// download and loading a document from the Internet.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

namespace platform {

struct ZapytanieHttp {
    QString adres;
    int limit_polaczenia_ms = 10000;   // connect time-out
    int limit_calkowity_ms = 0;        // whole transfer; 0 = none
    qint64 limit_rozmiaru = 0;         // largest body accepted; 0 = none
    int przekierowania = 5;            // most redirects followed; 0 = none
    bool tylko_http_https = true;      // also for redirects
    // Called on the calling thread as data arrives; total is -1 when the
    // server sent no length. Return false to cancel.
    std::function<bool(qint64 pobrane, qint64 calosc)> postep;
    // Optional: when set, the body is streamed to this sink instead of kept
    // in memory. Return false to stop (a write error).
    std::function<bool(const char *dane, size_t ile)> ujscie;
    const std::atomic<bool> *anuluj = nullptr;
};

struct OdpowiedzHttp {
    bool ok = false;            // transfer completed (any HTTP status)
    long status = 0;            // HTTP status, 0 when none arrived
    QByteArray tresc;           // body, unless streamed to `ujscie`
    QString blad;               // curl's error text when !ok
    int kod_curl = 0;
    bool anulowano = false;
    bool za_duzy = false;       // body larger than limit_rozmiaru
    qint64 dlugosc = -1;        // Content-Length, -1 when unknown
};

// Blocking; call it from a worker thread when a window must stay live.
OdpowiedzHttp pobierz_http(const ZapytanieHttp &z);

// The same request made by the short-lived program `marlune-http` beside
// the running one, so a long-running process never maps libcurl and its TLS
// stacks (megabytes for its whole life) for a small request such as the
// update check. The body arrives whole: `postep` and `ujscie` are not
// called. Without that program the request is made here, as pobierz_http.
// Blocking, like pobierz_http.
OdpowiedzHttp pobierz_http_osobno(const ZapytanieHttp &z);

// The program's name, looked for in the running program's folder only.
inline constexpr char PROGRAM_HTTP[] = "marlune-http";

namespace testy {
// The program pobierz_http_osobno runs in place of the one beside the
// running program (tests and benchmarks run from other folders); empty
// restores the default. No request may be running meanwhile.
void ustaw_program_http(const QString &sciezka);
} // namespace testy

} // namespace platform
