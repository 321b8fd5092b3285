// One running editor per user unless several copies are allowed: a later
// start sends its parameters to the running instance over a local socket
// and waits for its answer.
//
// The socket and the block live in the user's private runtime folder (the
// folder must belong to the effective user and be closed to everyone
// else; otherwise nothing is published there and nothing is handed over).
//
// A hand-over on the socket: the request line (the message GUID and LF,
// 39 bytes), the number of parameters (32 bits), then each parameter as
// its length in bytes (32 bits) and its UTF-8 text, all little-endian, so
// no path is ever cut or split, whatever its length or its characters (CR
// LF included). Each connection carries its own parameters; the running
// instance answers "OK\n" as soon as it has queued them (opening comes
// after, so a question it asks meanwhile never keeps the later start
// waiting).
//
// The block (1040 bytes, little-endian), kept for the Part's window handle
// and time: a file of the runtime folder mapped with mmap, mode 0600: the
// running main window's handle (32 bits) at 0, four zero bytes, its
// creation time at 8 (days since 30 December 1899 as a double, local time)
// and 1024 zero bytes at 16 (the Part's text area; the parameters travel
// on the socket). A later start takes its existence as the sign of a
// running instance.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDateTime;
class QLocalServer;
class QLocalSocket;
class TForm1;

namespace marlune {

inline constexpr char NAZWA_BLOKU[] = "{C363AE13-ADC5-4B61-A774-FB6DD5430E59}";
inline constexpr char NAZWA_KOMUNIKATU[] = "{02926195-8CCC-4C8E-9506-FC80A7009962}";
inline constexpr int ROZMIAR_BLOKU = 1040;
inline constexpr int POCZATEK_TEKSTU = 16;
inline constexpr int ROZMIAR_TEKSTU = 1024;
// How long a later start waits for the running instance to take its
// parameters; it then tells the user.
inline constexpr int LIMIT_PRZEKAZANIA_MS = 20000;
// Largest hand-over the running instance takes (all parameters together);
// a larger one is refused, and the later start tells the user.
inline constexpr qint64 NAJWIEKSZE_PRZEKAZANIE = 16 * 1024 * 1024;

// Absolute paths of the parameters, taken against the current folder (the
// running instance has its own); empty parameters stay empty.
QStringList sciezki_bezwzgledne(const QStringList &parametry);
// Creation time in the block's form.
double czas_bloku(const QDateTime &czas);

// The bytes of a hand-over carrying these parameters.
QByteArray zapytanie_przekazania(const QStringList &parametry);

// Reads a hand-over as its bytes arrive, in pieces of any size.
class OdczytPrzekazania {
public:
    enum class Stan { Czeka, Gotowy, Bledny };
    // Adds the bytes that arrived; the state after them.
    Stan dodaj(QByteArrayView bajty);
    Stan stan() const { return stan_; }
    // The parameters, once the state is Gotowy.
    const QStringList &parametry() const { return parametry_; }

private:
    Stan stan_ = Stan::Czeka;
    QByteArray bufor_;
    qint64 lacznie_ = 0;
    qsizetype pozostalo_parametrow_ = -1; // not read yet
    QStringList parametry_;
};

enum class WynikPrzekazania {
    Przekazano,     // the running instance has taken the parameters
    BrakKopii,      // nobody listens (a crashed instance left its block)
    BrakOdpowiedzi, // connected, but no answer in time
};

class JednaKopia : public QObject {
    Q_OBJECT
public:
    // `katalog`: folder of the block and the socket; empty: the user's
    // runtime folder.
    explicit JednaKopia(const QString &katalog = QString(), QObject *rodzic = nullptr);
    ~JednaKopia() override;

    QString sciezka_bloku() const;
    QString sciezka_gniazda() const;
    // The folder belongs to the effective user and nobody else may enter it.
    bool folder_prywatny() const;

    // True when the block of a running instance exists: a regular file of
    // the effective user, closed to others, of the block's size.
    bool czy_dziala_inna_kopia_programu();
    // A later start: sends the parameters over the socket and waits for the
    // answer, at most `limit_ms`. A socket that is not the effective user's
    // gets nothing. Finding nobody listening, it waits for a publication
    // under way (the folder's lock) and tries once more before it answers
    // BrakKopii.
    WynikPrzekazania przekaz_parametry_pierwszej_kopii(const QStringList &parametry,
                                                       int limit_ms = LIMIT_PRZEKAZANIA_MS);
    // The running instance: publishes the block with the window's handle
    // (written whole, then renamed into place) and then listens for later
    // starts, so whoever the socket answers finds the block. A socket nobody
    // answers on any more,
    // or one that is not the user's, is replaced; while another instance
    // answers on it, this one stays unpublished. False when it cannot
    // publish; the program then runs unpublished.
    bool utworz_pamiec_wspoldzielona(quint32 uchwyt_okna);
    bool opublikowana() const { return serwer_ != nullptr; }
    // The block's 1040 bytes as this instance published them; empty when
    // unpublished.
    QByteArray blok() const;
    // Stops listening, unmaps the block and removes the socket and the
    // block's file (only those this instance published).
    void zwolnij();

signals:
    // A later start's parameters, queued in arrival order; emitted from
    // the event loop after the later start has its answer.
    void przekazanie(const QStringList &parametry);

private:
    void polaczenie();
    void dane(QLocalSocket *gniazdo);
    bool utworz_blok(quint32 uchwyt_okna);
    void usun_blok();

    QString katalog_;
    QLocalServer *serwer_ = nullptr;
    int plik_bloku_ = -1;
    void *widok_ = nullptr;
    QHash<QLocalSocket *, OdczytPrzekazania> odczyty_;
};

// Publishes the running instance for this main window and answers later
// starts with DefaultHandler. False when it cannot be published.
bool opublikuj_okno(JednaKopia &kopia, TForm1 &okno);

// The main window's answer to a later start: the trail entry, the window
// brought back and to the front, the first handed-over path opened through
// the one open routine and the active editor focused. Until the start-up
// has opened what it opens (the command line's file, the reopened session)
// and while a dialog waits for the user, the file waits; waiting files open
// in the order they arrived.
void DefaultHandler(TForm1 &okno, const QStringList &parametry);

// The message of a later start whose hand-over got no answer in time.
QString komunikat_brak_odpowiedzi(const QStringList &parametry);

} // namespace marlune
