// Preloaded into the compiler (LD_PRELOAD) with MARLUNE_SERWER_NASLUCH
// naming a socket and MARLUNE_SERWER_PROGRAM the compiler, it makes that
// process a server of compiles: it listens
// instead of compiling, and for each request (klient.c) forks a copy that
// runs the compiler's own main with the request's arguments, environment,
// folder, umask and standard streams. A compiler started afresh spends
// about 0.07 s loading and relocating its libraries and faulting in their
// pages, a tenth of a typical check's time; the forked copy has them.
// Without the variable the compiler runs as ever.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

static int (*glowna)(int, char **, char **);

static int czytaj_calosc(int fd, void *bufor, size_t ile)
{
    char *p = bufor;
    while (ile > 0) {
        ssize_t n = read(fd, p, ile);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        p += n;
        ile -= (size_t)n;
    }
    return 0;
}

// One request, in a process of its own: the compile runs in a child, whose
// wait status goes back to the client; a client that goes away (the build
// stopped) takes the compile with it.
static int obsluz(int gniazdo)
{
    int fds[3];
    uint32_t dlugosc;
    char znak;
    struct iovec iov = {&znak, 1};
    char miejsce[CMSG_SPACE(sizeof fds)];
    struct msghdr msg = {0};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = miejsce;
    msg.msg_controllen = sizeof miejsce;
    if (recvmsg(gniazdo, &msg, MSG_CMSG_CLOEXEC) != 1)
        return 1;
    struct cmsghdr *c = CMSG_FIRSTHDR(&msg);
    if (!c || c->cmsg_type != SCM_RIGHTS || c->cmsg_len != CMSG_LEN(sizeof fds))
        return 1;
    memcpy(fds, CMSG_DATA(c), sizeof fds);
    if (czytaj_calosc(gniazdo, &dlugosc, sizeof dlugosc) || dlugosc == 0 || dlugosc > (64u << 20))
        return 1;
    char *dane = malloc(dlugosc);
    if (!dane || czytaj_calosc(gniazdo, dane, dlugosc) || dane[dlugosc - 1] != '\0')
        return 1;
    // NUL-ended strings: folder, umask, the number of arguments, the
    // arguments, then the environment.
    size_t ile = 0;
    for (uint32_t i = 0; i < dlugosc; ++i)
        ile += dane[i] == '\0';
    char **teksty = calloc(ile + 1, sizeof *teksty);
    if (!teksty || ile < 4)
        return 1;
    char *p = dane;
    for (size_t i = 0; i < ile; ++i) {
        teksty[i] = p;
        p += strlen(p) + 1;
    }
    const char *folder = teksty[0];
    const mode_t maska = (mode_t)strtoul(teksty[1], NULL, 8);
    const size_t argc = strtoul(teksty[2], NULL, 10);
    if (argc == 0 || 3 + argc > ile)
        return 1;
    char **argv = calloc(argc + 1, sizeof *argv);
    if (!argv)
        return 1;
    memcpy(argv, teksty + 3, argc * sizeof *argv);
    char **env = teksty + 3 + argc; // ended by calloc's last NULL

    pid_t dziecko = fork();
    if (dziecko < 0)
        return 1;
    if (dziecko == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int i = 0; i < 3; ++i)
            if (dup2(fds[i], i) < 0)
                _exit(127);
        // Nothing of the server's: the client's socket and stream copies.
        close(gniazdo);
        for (int i = 0; i < 3; ++i)
            if (fds[i] > 2)
                close(fds[i]);
        if (chdir(folder) != 0)
            _exit(127);
        umask(maska);
        signal(SIGPIPE, SIG_DFL);
        environ = env;
        exit(glowna((int)argc, argv, environ));
    }
    for (int i = 0; i < 3; ++i)
        close(fds[i]);
    int pidfd = (int)syscall(SYS_pidfd_open, dziecko, 0);
    for (;;) {
        struct pollfd p2[2] = {{gniazdo, POLLIN | POLLRDHUP, 0}, {pidfd, POLLIN, 0}};
        int n = poll(p2, pidfd >= 0 ? 2 : 1, pidfd >= 0 ? -1 : 100);
        if (n < 0 && errno != EINTR)
            break;
        if (p2[0].revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) {
            kill(dziecko, SIGTERM);
            break;
        }
        if (pidfd < 0) {
            int st;
            pid_t w = waitpid(dziecko, &st, WNOHANG);
            if (w == dziecko) {
                int32_t wynik = st;
                return send(gniazdo, &wynik, sizeof wynik, MSG_NOSIGNAL) == sizeof wynik ? 0 : 1;
            }
        } else if (p2[1].revents) {
            break;
        }
    }
    int st;
    while (waitpid(dziecko, &st, 0) < 0 && errno == EINTR) {
    }
    int32_t wynik = st;
    return send(gniazdo, &wynik, sizeof wynik, MSG_NOSIGNAL) == sizeof wynik ? 0 : 1;
}

static int serwer(const char *sciezka)
{
    // Gone with the script that started it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sockaddr_un adres = {.sun_family = AF_UNIX};
    if (strlen(sciezka) >= sizeof adres.sun_path)
        return 1;
    strcpy(adres.sun_path, sciezka);
    int nasluch = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nasluch < 0)
        return 1;
    unlink(sciezka);
    if (bind(nasluch, (struct sockaddr *)&adres, sizeof adres) != 0 || listen(nasluch, 64) != 0)
        return 1;
    // The waiters are reaped by the system.
    struct sigaction sa = {0};
    sa.sa_handler = SIG_IGN;
    sa.sa_flags = SA_NOCLDWAIT;
    sigaction(SIGCHLD, &sa, NULL);
    for (;;) {
        int k = accept4(nasluch, NULL, NULL, SOCK_CLOEXEC);
        if (k < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return 1;
        }
        pid_t w = fork();
        if (w == 0) {
            close(nasluch);
            signal(SIGCHLD, SIG_DFL);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            _exit(obsluz(k));
        }
        close(k);
    }
}

// Only the compiler named serves: a program that starts it (taskset, env)
// inherits the preload too and runs as ever.
static int opakowanie(int argc, char **argv, char **envp)
{
    const char *sciezka = getenv("MARLUNE_SERWER_NASLUCH");
    const char *program = getenv("MARLUNE_SERWER_PROGRAM");
    char ten[PATH_MAX], tamten[PATH_MAX];
    if (sciezka && *sciezka && program && realpath("/proc/self/exe", ten) && realpath(program, tamten)
        && strcmp(ten, tamten) == 0)
        return serwer(sciezka);
    return glowna(argc, argv, envp);
}

int __libc_start_main(int (*main)(int, char **, char **), int argc, char **argv, void (*init)(void),
                      void (*fini)(void), void (*rtld_fini)(void), void *stack_end)
{
    int (*prawdziwa)(int (*)(int, char **, char **), int, char **, void (*)(void), void (*)(void),
                     void (*)(void), void *) = dlsym(RTLD_NEXT, "__libc_start_main");
    glowna = main;
    return prawdziwa(opakowanie, argc, argv, init, fini, rtld_fini, stack_end);
}
