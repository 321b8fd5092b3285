// Signals of the running editor. SIGTERM, SIGINT and SIGHUP end it
// through the program's own end: the handler only writes the signal's
// number into a pipe, and on the GUI thread the message loop ends, after
// which the program entry releases the single-instance socket and block as
// after any run. SIGXFSZ is ignored, so a write over the file-size limit
// fails (EFBIG) with the save's message and the old file stays.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace marlune {

// Ignores SIGXFSZ for the whole process.
void ignoruj_limit_rozmiaru_pliku();

// While it exists, SIGTERM, SIGINT and SIGHUP end the application's
// message loop (and every loop nested in it) instead of the process; the
// dispositions before it come back when it goes. One at a time.
class KoniecNaSygnal : public QObject {
    Q_OBJECT
public:
    explicit KoniecNaSygnal(QObject *rodzic = nullptr);
    ~KoniecNaSygnal() override;

signals:
    // A signal arrived; emitted on the GUI thread before the loop is told
    // to end.
    void sygnal(int numer);

private:
    void odczyt();

    int potok_[2] = {-1, -1};
    QSocketNotifier *notyfikator_ = nullptr;
};

} // namespace marlune
