// libcurl, loaded when the first transfer is made rather than at start:
// mapping it pulls in its TLS, Kerberos, LDAP and SSH stacks, some megabytes
// in every run, while most runs never transfer anything. Only the types and
// constants of <curl/curl.h> are used at compile time; the functions come
// from the library once it is loaded.
#pragma once

#include <QString>
#include <curl/curl.h>

namespace platform::curl {

struct Funkcje {
    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *, CURLoption, ...);
    CURLcode (*easy_perform)(CURL *);
    CURLcode (*easy_getinfo)(CURL *, CURLINFO, ...);
    void (*easy_cleanup)(CURL *);
    const char *(*easy_strerror)(CURLcode);
    CURLU *(*url)();
    CURLUcode (*url_set)(CURLU *, CURLUPart, const char *, unsigned int);
    void (*url_cleanup)(CURLU *);
};

// Loads the library and runs its global initialisation, once per process
// and safe from any thread. nullptr when it cannot be loaded, with the
// reason in Polish in `blad`; a later call tries again.
const Funkcje *zaladuj(QString *blad = nullptr);

// Whether the library is in the process already (loaded by us or anyone).
bool zaladowana();

namespace testy {
// The file opened in place of libcurl's by the next call of `zaladuj`,
// loaded or not before; empty restores the default. No transfer may be
// running meanwhile.
void ustaw_plik_biblioteki(const QString &nazwa);
} // namespace testy

} // namespace platform::curl
