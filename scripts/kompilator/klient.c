// klient COMPILER ARGS...: runs the compile through the server of
// serwer.c when MARLUNE_SERWER_KOMPILATORA names its socket and COMPILER
// is the program the server runs (MARLUNE_SERWER_PROGRAM), and exits as
// the compile did; otherwise, or when the server cannot be reached, runs
// COMPILER itself.
#define _GNU_SOURCE
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

static int dopisz(char **bufor, size_t *dlugosc, size_t *pojemnosc, const char *tekst)
{
    const size_t n = strlen(tekst) + 1;
    if (*dlugosc + n > *pojemnosc) {
        size_t nowa = (*pojemnosc ? *pojemnosc * 2 : 4096) + n;
        char *b = realloc(*bufor, nowa);
        if (!b)
            return -1;
        *bufor = b;
        *pojemnosc = nowa;
    }
    memcpy(*bufor + *dlugosc, tekst, n);
    *dlugosc += n;
    return 0;
}

// 0 once all `ile` bytes went through the socket; -1 on an error or the
// server gone.
static int przez_gniazdo(int fd, void *bufor, size_t ile, int zapis)
{
    char *p = bufor;
    while (ile > 0) {
        ssize_t n = zapis ? send(fd, p, ile, MSG_NOSIGNAL) : read(fd, p, ile);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        p += n;
        ile -= (size_t)n;
    }
    return 0;
}

// The compile's wait status from the server; -1 when there is none, and
// the compiler runs here instead.
static int przez_serwer(char **argv)
{
    const char *gniazdo = getenv("MARLUNE_SERWER_KOMPILATORA");
    const char *program = getenv("MARLUNE_SERWER_PROGRAM");
    if (!gniazdo || !*gniazdo || !program || !*program)
        return -1;
    char rzeczywisty[PATH_MAX], serwera[PATH_MAX];
    if (!strchr(argv[0], '/') || !realpath(argv[0], rzeczywisty) || !realpath(program, serwera)
        || strcmp(rzeczywisty, serwera) != 0)
        return -1;
    struct sockaddr_un adres = {.sun_family = AF_UNIX};
    if (strlen(gniazdo) >= sizeof adres.sun_path)
        return -1;
    strcpy(adres.sun_path, gniazdo);
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0 || connect(s, (struct sockaddr *)&adres, sizeof adres) != 0)
        return -1;

    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
        return -1;
    const mode_t maska = umask(0);
    umask(maska);
    char liczba[32];
    char *dane = NULL;
    size_t dlugosc = 0, pojemnosc = 0;
    int argc = 0;
    while (argv[argc])
        ++argc;
    int blad = dopisz(&dane, &dlugosc, &pojemnosc, folder);
    snprintf(liczba, sizeof liczba, "%o", (unsigned)maska);
    blad |= dopisz(&dane, &dlugosc, &pojemnosc, liczba);
    snprintf(liczba, sizeof liczba, "%d", argc);
    blad |= dopisz(&dane, &dlugosc, &pojemnosc, liczba);
    for (int i = 0; i < argc; ++i)
        blad |= dopisz(&dane, &dlugosc, &pojemnosc, argv[i]);
    for (char **e = environ; *e; ++e)
        blad |= dopisz(&dane, &dlugosc, &pojemnosc, *e);
    if (blad)
        return -1;

    // The standard streams go with the first byte.
    int fds[3] = {0, 1, 2};
    char znak = 'k';
    struct iovec iov = {&znak, 1};
    char miejsce[CMSG_SPACE(sizeof fds)];
    memset(miejsce, 0, sizeof miejsce);
    struct msghdr msg = {0};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = miejsce;
    msg.msg_controllen = sizeof miejsce;
    struct cmsghdr *c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof fds);
    memcpy(CMSG_DATA(c), fds, sizeof fds);
    uint32_t n = (uint32_t)dlugosc;
    if (sendmsg(s, &msg, MSG_NOSIGNAL) != 1 || przez_gniazdo(s, &n, sizeof n, 1) || przez_gniazdo(s, dane, dlugosc, 1))
        return -1;
    // No status (the server ended before it or failed to start the
    // compile): a compile only writes its own outputs, so it runs here.
    int32_t stan;
    if (przez_gniazdo(s, &stan, sizeof stan, 0))
        return -1;
    return stan;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "użycie: klient KOMPILATOR ARGUMENTY...\n");
        return 2;
    }
    const int stan = przez_serwer(argv + 1);
    if (stan < 0) {
        execvp(argv[1], argv + 1);
        fprintf(stderr, "klient kompilatora: %s: %s\n", argv[1], strerror(errno));
        return 127;
    }
    if (WIFSIGNALED(stan)) {
        signal(WTERMSIG(stan), SIG_DFL);
        raise(WTERMSIG(stan));
        return 128 + WTERMSIG(stan);
    }
    return WIFEXITED(stan) ? WEXITSTATUS(stan) : 1;
}
