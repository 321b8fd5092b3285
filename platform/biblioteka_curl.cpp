/*
 * Opens libcurl with dlopen on the first call of zaladuj and hands out one shared table of
 * function pointers. The mutex admits one loader at a time, and the flag gotowe lets later calls
 * skip it. A failed load leaves the flag false, so the next call starts from the beginning.
 * zaladowana only looks and never loads.
 */
#include "biblioteka_curl.h"

#include <QFile>

#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace platform::curl {
namespace {

// The soname libcurl4 installs; the program was built against its headers.
constexpr const char *PLIK_DOMYSLNY = "libcurl.so.4";

std::mutex &zamek()
{
    static std::mutex m;
    return m;
}

QString &plik_testowy()
{
    static QString p;
    return p;
}

Funkcje funkcje;
std::atomic<bool> gotowe{false};

// The pointer type comes from the field being filled. brak keeps only the first name not found, so
// the error message names that one even when several are absent.
template <typename T>
bool wez(void *uchwyt, T &wskaznik, const char *nazwa, QString &brak)
{
    wskaznik = reinterpret_cast<T>(dlsym(uchwyt, nazwa));
    if (!wskaznik && brak.isEmpty())
        brak = QString::fromLatin1(nazwa);
    return wskaznik != nullptr;
}

} // namespace

const Funkcje *zaladuj(QString *blad)
{
    if (gotowe.load(std::memory_order_acquire))
        return &funkcje;
    std::lock_guard lock(zamek());
    // Another thread may have finished loading while this one waited; the mutex already orders the
    // reads, so relaxed is enough.
    if (gotowe.load(std::memory_order_relaxed))
        return &funkcje;

    const QByteArray plik = plik_testowy().isEmpty() ? QByteArray(PLIK_DOMYSLNY) : QFile::encodeName(plik_testowy());
    // Never closed: handles and threads of the library may outlive any caller.
    void *uchwyt = dlopen(plik.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!uchwyt) {
        if (blad)
            *blad = QStringLiteral("Nie można wczytać biblioteki %1, potrzebnej do połączeń sieciowych. "
                                   "Zainstaluj pakiet libcurl4.")
                        .arg(QFile::decodeName(plik));
        return nullptr;
    }
    // Filled aside, so a load that fails halfway never leaves a partial table in funkcje.
    Funkcje f{};
    QString brak;
    CURLcode (*global_init)(long) = nullptr;
    wez(uchwyt, global_init, "curl_global_init", brak);
    wez(uchwyt, f.easy_init, "curl_easy_init", brak);
    wez(uchwyt, f.easy_setopt, "curl_easy_setopt", brak);
    wez(uchwyt, f.easy_perform, "curl_easy_perform", brak);
    wez(uchwyt, f.easy_getinfo, "curl_easy_getinfo", brak);
    wez(uchwyt, f.easy_cleanup, "curl_easy_cleanup", brak);
    wez(uchwyt, f.easy_strerror, "curl_easy_strerror", brak);
    wez(uchwyt, f.url, "curl_url", brak);
    wez(uchwyt, f.url_set, "curl_url_set", brak);
    wez(uchwyt, f.url_cleanup, "curl_url_cleanup", brak);
    if (!brak.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("Biblioteka %1 jest w zbyt starej wersji (brak funkcji %2). "
                                   "Zainstaluj nowszy pakiet libcurl4.")
                        .arg(QFile::decodeName(plik), brak);
        return nullptr;
    }
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        if (blad)
            *blad = QStringLiteral("Nie można przygotować biblioteki %1 do połączeń sieciowych.")
                        .arg(QFile::decodeName(plik));
        return nullptr;
    }
    funkcje = f;
    // Must follow the copy: a thread that reads true with acquire then sees the whole table
    // without the mutex.
    gotowe.store(true, std::memory_order_release);
    return &funkcje;
}

bool zaladowana()
{
    if (gotowe.load(std::memory_order_acquire))
        return true;
    // Anyone else's copy counts too: a program linked with it, a plug-in.
    const int jest = dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) -> int {
            const char *nazwa = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
            nazwa = nazwa ? nazwa + 1 : info->dlpi_name;
            // The path /usr/lib/libcurl.so.4 is cut to libcurl.so.4, whose first 7 characters
            // match. Returning 1 ends the walk and becomes jest; 0 goes on to the next object.
            return nazwa && std::strncmp(nazwa, "libcurl", 7) == 0 ? 1 : 0;
        },
        nullptr);
    return jest != 0;
}

namespace testy {
void ustaw_plik_biblioteki(const QString &nazwa)
{
    std::lock_guard lock(zamek());
    plik_testowy() = nazwa;
    // Sends the next zaladuj past both early returns to dlopen; its success overwrites the table
    // that pointers handed out earlier still refer to.
    gotowe.store(false, std::memory_order_release);
}
} // namespace testy

} // namespace platform::curl
