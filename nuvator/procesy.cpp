/*
 * Finds processes by scanning the numbered folders of /proc and ends them with signals. A process
 * counts when its real user is the current one, it is not a zombie and the file name behind its
 * exe link matches. The waiting and ending functions repeat this scan instead of keeping a list of
 * pids. Ending goes from SIGTERM through a timed wait to SIGKILL and a second wait, with the
 * optional cancel flag looked at in between.
 */
#include "procesy.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace nuvator {
namespace {

constexpr int krok_ms = 50;
constexpr int limit_po_zabiciu_ms = 3000;

// Only a to z change, so 'm' becomes 'M' while 'ł' stays as it is.
QChar wielka_ascii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
}

// Reads to the end because /proc files announce a size of 0. A file that cannot be opened gives an
// empty string, which the callers take as a process that has gone.
std::string czytaj_plik(const std::string &sciezka)
{
    std::string tresc;
    const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return tresc;
    char bufor[4096];
    for (;;) {
        const ssize_t n = ::read(fd, bufor, sizeof bufor);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        tresc.append(bufor, size_t(n));
    }
    ::close(fd);
    return tresc;
}

// Real user id from /proc/<pid>/status; false when the process is gone.
bool wlasciciel_procesu(const std::string &katalog, uid_t &uid)
{
    const std::string status = czytaj_plik(katalog + "/status");
    // The line holds "Uid:" and four numbers, the real id first. The newline in the search ties it
    // to a line start and makes the prefix 5 characters long.
    const auto poz = status.find("\nUid:");
    if (poz == std::string::npos)
        return false;
    char *koniec = nullptr;
    const unsigned long wartosc = std::strtoul(status.c_str() + poz + 5, &koniec, 10);
    if (koniec == status.c_str() + poz + 5)
        return false;
    uid = uid_t(wartosc);
    return true;
}

// A zombie has ended already, only its parent has not collected it.
bool czy_zombie(const std::string &katalog)
{
    const std::string stat = czytaj_plik(katalog + "/stat");
    // The program name stands in parentheses and may hold ')' itself, so the last one counts: in
    // "42 (a) b) Z" the state is two characters after it.
    const auto poz = stat.rfind(')');
    return poz == std::string::npos || (poz + 2 < stat.size() && stat[poz + 2] == 'Z');
}

QString plik_wykonywalny(const std::string &katalog)
{
    char bufor[4096];
    const ssize_t n = ::readlink((katalog + "/exe").c_str(), bufor, sizeof bufor);
    // readlink cuts a long path without telling, so a full buffer counts as a failure; the empty
    // name returned matches nothing.
    if (n <= 0 || size_t(n) >= sizeof bufor)
        return {};
    QString sciezka = QFile::decodeName(QByteArray(bufor, qsizetype(n)));
    // The old binary of a program that was just reinstalled still runs.
    static const QString usuniety = QStringLiteral(" (deleted)");
    // With the step below, "/opt/Marlune (deleted)" becomes "Marlune".
    if (sciezka.endsWith(usuniety))
        sciezka.chop(usuniety.size());
    return sciezka.mid(sciezka.lastIndexOf(u'/') + 1);
}

bool czy_przerwac(const std::atomic<bool> *anuluj)
{
    return anuluj && anuluj->load();
}

void wyslij(const QString &nazwa, int sygnal)
{
    for (const pid_t pid : znajdz_procesy(nazwa))
        ::kill(pid, sygnal); // a process that is gone meanwhile is fine
}

} // namespace

bool czy_nazwa_pasuje(const QString &plik_wykonywalny, const QString &nazwa)
{
    if (plik_wykonywalny.size() != nazwa.size() || nazwa.isEmpty())
        return false;
    for (qsizetype i = 0; i < nazwa.size(); ++i)
        if (wielka_ascii(plik_wykonywalny[i]) != wielka_ascii(nazwa[i]))
            return false;
    return true;
}

std::vector<pid_t> znajdz_procesy(const QString &nazwa)
{
    std::vector<pid_t> wynik;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return wynik;
    const uid_t ja = ::getuid();
    const pid_t ten = ::getpid();
    while (const dirent *w = ::readdir(proc)) {
        char *koniec = nullptr;
        const long pid = std::strtol(w->d_name, &koniec, 10);
        // Skips names that are not plain numbers, such as "self", and the updater itself.
        if (pid <= 0 || *koniec != '\0' || pid == ten)
            continue;
        const std::string katalog = std::string("/proc/") + w->d_name;
        uid_t uid = 0;
        if (!wlasciciel_procesu(katalog, uid) || uid != ja || czy_zombie(katalog))
            continue;
        if (czy_nazwa_pasuje(plik_wykonywalny(katalog), nazwa))
            wynik.push_back(pid_t(pid));
    }
    ::closedir(proc);
    return wynik;
}

bool czy_proces_dziala(const QString &nazwa)
{
    return !znajdz_procesy(nazwa).empty();
}

bool czekaj_na_zakonczenie(const QString &nazwa, int limit_ms, const std::atomic<bool> *anuluj)
{
    using zegar = std::chrono::steady_clock;
    const auto koniec = zegar::now() + std::chrono::milliseconds(limit_ms);
    for (;;) {
        if (czy_przerwac(anuluj))
            return false;
        // The look comes before the time check, so even a limit of 0 makes one look.
        if (!czy_proces_dziala(nazwa))
            return true;
        if (zegar::now() >= koniec)
            return false;
        QThread::msleep(krok_ms);
    }
}

bool zakoncz_procesy_o_nazwie(const QString &nazwa, int limit_ms, const std::atomic<bool> *anuluj)
{
    if (czy_przerwac(anuluj))
        return false;
    if (!czy_proces_dziala(nazwa))
        return true;
    wyslij(nazwa, SIGTERM);
    if (czekaj_na_zakonczenie(nazwa, limit_ms, anuluj))
        return true;
    // A cancel during the wait must not lead on to SIGKILL.
    if (czy_przerwac(anuluj))
        return false;
    // Chosen again by name, so a pid reused meanwhile is left alone.
    wyslij(nazwa, SIGKILL);
    return czekaj_na_zakonczenie(nazwa, limit_po_zabiciu_ms, anuluj);
}

} // namespace nuvator
