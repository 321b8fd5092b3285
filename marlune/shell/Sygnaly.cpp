/*
 * Turns termination signals into an ordinary event of the Qt loop by way of a pipe. po_sygnale may
 * interrupt code at an arbitrary point, so it does no more than one write; the notifier then calls
 * odczyt from the event loop, which emits sygnal and ends the loop. potok_zapisu and poprzednie
 * are shared by the whole process, hence the limit of one live object.
 */
#include "Sygnaly.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace marlune {

namespace {

constexpr int SYGNALY_KONCA[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the live object's pipe; -1 when none is live.
volatile sig_atomic_t potok_zapisu = -1;
struct sigaction poprzednie[std::size(SYGNALY_KONCA)];

// write may change errno while the interrupted code is about to read it, so the old value is put
// back.
extern "C" void po_sygnale(int numer)
{
    const int zachowany = errno;
    const int fd = potok_zapisu;
    if (fd >= 0) {
        const unsigned char bajt = static_cast<unsigned char>(numer);
        // A full pipe already holds a signal that will end the loop.
        [[maybe_unused]] const ssize_t n = ::write(fd, &bajt, 1);
    }
    errno = zachowany;
}

} // namespace

void ignoruj_limit_rozmiaru_pliku()
{
    struct sigaction s {};
    s.sa_handler = SIG_IGN;
    sigemptyset(&s.sa_mask);
    ::sigaction(SIGXFSZ, &s, nullptr);
}

KoniecNaSygnal::KoniecNaSygnal(QObject *rodzic) : QObject(rodzic)
{
    // A second object stays inert: notyfikator_ remains null, so its destructor leaves the first
    // one's handlers alone.
    if (potok_zapisu >= 0)
        return;
    if (::pipe2(potok_, O_CLOEXEC | O_NONBLOCK) != 0) {
        potok_[0] = potok_[1] = -1;
        return;
    }
    notyfikator_ = new QSocketNotifier(potok_[0], QSocketNotifier::Read, this);
    connect(notyfikator_, &QSocketNotifier::activated, this, &KoniecNaSygnal::odczyt);
    // Set before the handlers go in, so that the first signal already finds the pipe.
    potok_zapisu = potok_[1];
    struct sigaction s {};
    s.sa_handler = &po_sygnale;
    sigemptyset(&s.sa_mask);
    s.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(SYGNALY_KONCA); ++i)
        ::sigaction(SYGNALY_KONCA[i], &s, &poprzednie[i]);
}

KoniecNaSygnal::~KoniecNaSygnal()
{
    if (!notyfikator_)
        return;
    // The old dispositions come back before the pipe closes; otherwise a late signal would write
    // to a closed descriptor.
    for (std::size_t i = 0; i < std::size(SYGNALY_KONCA); ++i)
        ::sigaction(SYGNALY_KONCA[i], &poprzednie[i], nullptr);
    potok_zapisu = -1;
    delete notyfikator_;
    notyfikator_ = nullptr;
    ::close(potok_[0]);
    ::close(potok_[1]);
}

void KoniecNaSygnal::odczyt()
{
    unsigned char bajty[16];
    ssize_t n = 0;
    int numer = 0;
    // Empties the non-blocking pipe; of several signals the last one counts, so bytes 15 and 2
    // give 2.
    while ((n = ::read(potok_[0], bajty, sizeof bajty)) > 0)
        numer = bajty[n - 1];
    if (numer == 0)
        return;
    emit sygnal(numer);
    QCoreApplication::exit(0);
}

} // namespace marlune
