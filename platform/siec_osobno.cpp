// A request made by the short-lived program `marlune-http`: the caller's
// side (start it, read its body and its result) and the program's side.
//
// The program writes the body to its standard output as it arrives and,
// at the end, the result to descriptor 3 as "key value" lines, the error
// text last; its standard error stays the caller's.
#include "siec.h"
#include "siec_osobno.h"

#include <QByteArrayList>
#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <curl/curl.h>

// Handed to the program unchanged, so proxy variables that libcurl reads work as they do in
// pobierz_http.
extern char **environ;

namespace platform {
namespace {

constexpr int DESKRYPTOR_WYNIKU = 3;
// Past the transfer's own limit the program is given this long to start,
// answer and end before it is stopped.
constexpr int ZAPAS_MS = 5000;

// Guards program_testowy().
std::mutex &zamek()
{
    static std::mutex m;
    return m;
}

QString &program_testowy()
{
    static QString p;
    return p;
}

// The program beside the running one; /proc/self/exe rather than
// QCoreApplication, which this may run before or without.
QByteArray sciezka_programu()
{
    {
        std::lock_guard lock(zamek());
        if (!program_testowy().isEmpty())
            return QFile::encodeName(program_testowy());
    }
    char bufor[4096];
    // readlink adds no terminating zero, so the length comes from n. A running "/opt/a/bin/x"
    // gives "/opt/a/bin/marlune-http".
    const ssize_t n = ::readlink("/proc/self/exe", bufor, sizeof bufor - 1);
    if (n <= 0)
        return QByteArray();
    const QByteArray sciezka(bufor, n);
    const qsizetype ukosnik = sciezka.lastIndexOf('/');
    return ukosnik < 0 ? QByteArray() : sciezka.left(ukosnik + 1) + PROGRAM_HTTP;
}

// Monotonic, so a change of the system clock cannot move a deadline. 12 s and 345678901 ns give
// 12345.
qint64 teraz_ms()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A pipe may take only part of the data, so the loop moves on by what was written and retries
// after a signal.
bool zapisz_wszystko(int fd, const char *dane, size_t ile)
{
    while (ile > 0) {
        const ssize_t n = ::write(fd, dane, ile);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        dane += n;
        ile -= size_t(n);
    }
    return true;
}

OdpowiedzHttp blad_programu(const QString &tekst)
{
    OdpowiedzHttp o;
    o.blad = tekst;
    o.kod_curl = CURLE_FAILED_INIT;
    return o;
}

// The result lines written by the program; false when they are not whole.
bool odczytaj_wynik(const QByteArray &zapis, OdpowiedzHttp &o)
{
    // The "blad" line is written last and even when its text is empty, so seeing it shows that the
    // lines before it came through.
    bool koniec = false;
    for (const QByteArray &linia : zapis.split('\n')) {
        // Only the first space splits the line; the error text keeps its own spaces.
        const qsizetype spacja = linia.indexOf(' ');
        const QByteArray klucz = spacja < 0 ? linia : linia.left(spacja);
        const QByteArray wartosc = spacja < 0 ? QByteArray() : linia.mid(spacja + 1);
        if (klucz == "ok")
            o.ok = wartosc == "1";
        else if (klucz == "status")
            o.status = wartosc.toLong();
        else if (klucz == "kod")
            o.kod_curl = wartosc.toInt();
        else if (klucz == "dlugosc")
            o.dlugosc = wartosc.toLongLong();
        else if (klucz == "za_duzy")
            o.za_duzy = wartosc == "1";
        else if (klucz == "anulowano")
            o.anulowano = wartosc == "1";
        else if (klucz == "blad") {
            o.blad = QString::fromUtf8(wartosc);
            koniec = true;
        }
    }
    return koniec;
}

} // namespace

// Must match zapytanie_z_argumentow, which refuses negative numbers. The address goes after "--",
// so one that starts with dashes is not taken for an option. Callbacks and the cancel flag cannot
// cross to the program and stay with the caller.
QByteArrayList argumenty_programu_http(const ZapytanieHttp &z)
{
    return {"--polaczenie", QByteArray::number(z.limit_polaczenia_ms),
            "--calosc", QByteArray::number(z.limit_calkowity_ms),
            "--rozmiar", QByteArray::number(z.limit_rozmiaru),
            "--przekierowania", QByteArray::number(z.przekierowania),
            "--protokoly", z.tylko_http_https ? "http" : "dowolne",
            "--", z.adres.toUtf8()};
}

// Strict on purpose of the format: an unknown option, a bad number, a missing "--" or anything but
// exactly one argument after it gives nullopt. In {"--calosc", "5000", "--", adres} the "--" is at
// 2 and 2 + 2 equals the size, so the address is accepted.
std::optional<ZapytanieHttp> zapytanie_z_argumentow(const QByteArrayList &argumenty)
{
    ZapytanieHttp z;
    qsizetype i = 0;
    // Steps i onto the value; the loop's own ++i then moves to the next option.
    auto liczba = [&](qint64 &cel) {
        if (i + 1 >= argumenty.size())
            return false;
        bool ok = false;
        cel = argumenty.at(++i).toLongLong(&ok);
        return ok && cel >= 0;
    };
    for (; i < argumenty.size(); ++i) {
        const QByteArray &a = argumenty.at(i);
        qint64 n = 0;
        if (a == "--") {
            if (i + 2 != argumenty.size())
                return std::nullopt;
            z.adres = QString::fromUtf8(argumenty.at(i + 1));
            return z;
        }
        // Handled ahead of liczba because its value is a word. Any word other than "dowolne" keeps
        // the HTTP(S) restriction.
        if (a == "--protokoly" && i + 1 < argumenty.size()) {
            z.tylko_http_https = argumenty.at(++i) != "dowolne";
            continue;
        }
        if (!liczba(n))
            return std::nullopt;
        // The range checks keep the casts to int from overflowing; a number out of range falls
        // through to the refusal below.
        if (a == "--polaczenie" && n <= INT_MAX)
            z.limit_polaczenia_ms = int(n);
        else if (a == "--calosc" && n <= INT_MAX)
            z.limit_calkowity_ms = int(n);
        else if (a == "--rozmiar")
            z.limit_rozmiaru = n;
        else if (a == "--przekierowania" && n <= 1000)
            z.przekierowania = int(n);
        else
            return std::nullopt;
    }
    return std::nullopt;
}

// Bad arguments still produce a full result, so the caller gets an error text. Exit codes are 0
// for a request made (even a failed one), 2 for bad arguments and 3 when the result could not be
// written.
int program_http(int argc, char **argv)
{
    QByteArrayList argumenty;
    for (int i = 1; i < argc; ++i)
        argumenty << QByteArray(argv[i]);
    const std::optional<ZapytanieHttp> zapytanie = zapytanie_z_argumentow(argumenty);
    OdpowiedzHttp o;
    if (zapytanie) {
        ZapytanieHttp z = *zapytanie;
        // Streams the body straight to the pipe, so o.tresc stays empty here and the caller
        // collects it.
        z.ujscie = [](const char *dane, size_t ile) { return zapisz_wszystko(STDOUT_FILENO, dane, ile); };
        o = pobierz_http(z);
    } else {
        o.blad = QStringLiteral("Nieprawidłowe argumenty programu %1.").arg(QLatin1String(PROGRAM_HTTP));
        o.kod_curl = CURLE_FAILED_INIT;
    }
    QByteArray blad = o.blad.toUtf8();
    // A line break in the error text would cut it short, as the reader splits on line breaks.
    blad.replace('\n', ' ').replace('\r', ' ');
    const QByteArray wynik = "ok " + QByteArray::number(o.ok ? 1 : 0) + "\nstatus " + QByteArray::number(qint64(o.status))
                             + "\nkod " + QByteArray::number(o.kod_curl) + "\ndlugosc " + QByteArray::number(o.dlugosc)
                             + "\nza_duzy " + QByteArray::number(o.za_duzy ? 1 : 0) + "\nanulowano "
                             + QByteArray::number(o.anulowano ? 1 : 0) + "\nblad " + blad + "\n";
    if (!zapisz_wszystko(DESKRYPTOR_WYNIKU, wynik.constData(), size_t(wynik.size())))
        return 3;
    return zapytanie ? 0 : 2;
}

OdpowiedzHttp pobierz_http_osobno(const ZapytanieHttp &z)
{
    const QByteArray program = sciezka_programu();
    if (program.isEmpty() || ::access(program.constData(), X_OK) != 0)
        return pobierz_http(z);

    // One pipe for the body, one for the result. O_CLOEXEC keeps the ends out of programs that
    // other threads start meanwhile; a write end held there would delay end of file.
    int tresc[2], wynik[2];
    if (::pipe2(tresc, O_CLOEXEC) != 0)
        return blad_programu(QStringLiteral("Nie można przygotować połączenia."));
    if (::pipe2(wynik, O_CLOEXEC) != 0) {
        ::close(tresc[0]);
        ::close(tresc[1]);
        return blad_programu(QStringLiteral("Nie można przygotować połączenia."));
    }

    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 do not carry close-on-exec, so they stay open in the program.
    posix_spawn_file_actions_adddup2(&akcje, tresc[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&akcje, wynik[1], DESKRYPTOR_WYNIKU);
    // Nothing else of the caller's (sockets, open documents) goes along.
    posix_spawn_file_actions_addclosefrom_np(&akcje, DESKRYPTOR_WYNIKU + 1);
    posix_spawnattr_t atrybuty;
    posix_spawnattr_init(&atrybuty);
    // Blocked and ignored signals are inherited across exec. Resetting them lets SIGPIPE end the
    // program once its reader is gone, even if the caller ignores that signal.
    sigset_t pusty, domyslne;
    sigemptyset(&pusty);
    sigemptyset(&domyslne);
    for (const int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&domyslne, s);
    posix_spawnattr_setsigmask(&atrybuty, &pusty);
    posix_spawnattr_setsigdefault(&atrybuty, &domyslne);
    posix_spawnattr_setflags(&atrybuty, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv only points into these arrays, so the list must live until posix_spawn returns.
    const QByteArrayList argumenty = QByteArrayList{program} + argumenty_programu_http(z);
    std::vector<char *> argv;
    for (const QByteArray &a : argumenty)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number itself rather than setting errno.
    const int blad_startu = ::posix_spawn(&pid, program.constData(), &akcje, &atrybuty, argv.data(), environ);
    // The caller's own write ends are closed next; left open, they would keep the reads below from
    // ever reaching end of file.
    posix_spawn_file_actions_destroy(&akcje);
    posix_spawnattr_destroy(&atrybuty);
    ::close(tresc[1]);
    ::close(wynik[1]);
    if (blad_startu != 0) {
        ::close(tresc[0]);
        ::close(wynik[0]);
        return blad_programu(QStringLiteral("Nie można uruchomić programu %1: %2.")
                                 .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(blad_startu))));
    }

    OdpowiedzHttp o;
    QByteArray zapis;
    // A limit of 10000 ms gives a deadline 15000 ms from now; 0 means no deadline, and only the
    // cancel flag or the size limit stops the program early.
    const qint64 termin = z.limit_calkowity_ms > 0 ? teraz_ms() + z.limit_calkowity_ms + ZAPAS_MS : 0;
    bool zatrzymany = false;
    pollfd fds[2] = {{tresc[0], POLLIN, 0}, {wynik[0], POLLIN, 0}};
    // Both pipes are read together, since a program blocked on a full one could never finish the
    // other. The loop ends when both have reached end of file.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (z.anuluj && z.anuluj->load(std::memory_order_relaxed)) {
            o.anulowano = true;
            zatrzymany = true;
            break;
        }
        if (termin && teraz_ms() > termin) {
            zatrzymany = true;
            break;
        }
        // Waking every 100 ms lets the cancel flag and the deadline be checked while nothing
        // arrives. After EINTR n is negative, so the reads are skipped and the loop goes round.
        const int n = ::poll(fds, 2, 100);
        if (n < 0 && errno != EINTR)
            break;
        for (int k = 0; k < 2 && n > 0; ++k) {
            if (fds[k].fd < 0 || !fds[k].revents)
                continue;
            char bufor[65536];
            const ssize_t r = ::read(fds[k].fd, bufor, sizeof bufor);
            if (r < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (r <= 0) {
                ::close(fds[k].fd);
                // poll ignores negative descriptors, and the loop condition counts this pipe as
                // finished.
                fds[k].fd = -1;
                continue;
            }
            if (k == 1) {
                // Past 64 KB the result is still read but dropped, so the program does not block
                // on a full pipe.
                if (zapis.size() < 65536)
                    zapis.append(bufor, r);
                continue;
            }
            // The program keeps to the limit; this keeps a faulty one from
            // filling the caller's memory.
            if (z.limit_rozmiaru > 0 && o.tresc.size() + r > z.limit_rozmiaru) {
                o.za_duzy = true;
                zatrzymany = true;
                break;
            }
            o.tresc.append(bufor, r);
        }
        // The break at the size limit leaves only the inner loop.
        if (zatrzymany)
            break;
    }
    // Closing comes before the wait: a program still writing then gets SIGPIPE instead of blocking
    // forever on a full pipe.
    for (const pollfd &f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    if (zatrzymany)
        ::kill(pid, SIGKILL);
    int stan = 0;
    // Reaps the program, which would otherwise stay a zombie for the life of the caller. Its exit
    // code is not used; the result lines decide.
    while (::waitpid(pid, &stan, 0) < 0 && errno == EINTR) {
    }

    // A stopped program's result lines are not parsed, so the outcome is set here: cancelled
    // first, then too large, and otherwise the deadline. Body data read so far stays in tresc.
    if (zatrzymany) {
        o.ok = false;
        o.kod_curl = o.anulowano ? CURLE_ABORTED_BY_CALLBACK
                     : o.za_duzy ? CURLE_FILESIZE_EXCEEDED
                                 : CURLE_OPERATION_TIMEDOUT;
        o.blad = o.anulowano ? QStringLiteral("Przerwano pobieranie.")
                 : o.za_duzy ? QStringLiteral("Plik jest większy niż dopuszczalny rozmiar.")
                             : QStringLiteral("Przekroczono czas oczekiwania na odpowiedź serwera.");
        return o;
    }
    // Without the closing "blad" line, as after a crash, the body read so far is discarded along
    // with the partial result.
    if (!odczytaj_wynik(zapis, o))
        return blad_programu(QStringLiteral("Program %1 zakończył się bez wyniku.").arg(QFile::decodeName(program)));
    return o;
}

namespace testy {
// The path is looked up anew for each request, so a change applies from the next one.
void ustaw_program_http(const QString &sciezka)
{
    std::lock_guard lock(zamek());
    program_testowy() = sciezka;
}
} // namespace testy

} // namespace platform
