// One running editor per user unless several copies are allowed: a later
// start writes its parameters into the shared block of the running instance
// and tells it over a local socket, waiting for its answer.
//
// The block (1040 bytes, little-endian): the running main window's handle
// (32 bits) at 0, four zero bytes, its creation time at 8 (days since
// 30 December 1899 as a double, local time) and at 16 a zero-terminated
// text of at most 1023 bytes: the later start's parameters, each followed
// by CR LF. The block key and the socket live in the user's private runtime
// folder, so only the same user can reach them.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QDateTime;
class QLocalServer;
class QLocalSocket;
class QSharedMemory;
class TForm1;

namespace marlune {

inline constexpr char NAZWA_BLOKU[] = "{C363AE13-ADC5-4B61-A774-FB6DD5430E59}";
inline constexpr char NAZWA_KOMUNIKATU[] = "{02926195-8CCC-4C8E-9506-FC80A7009962}";
inline constexpr int ROZMIAR_BLOKU = 1040;
inline constexpr int POCZATEK_TEKSTU = 16;
inline constexpr int ROZMIAR_TEKSTU = 1024;
// How long a later start waits for the running instance to handle its
// parameters (a message box shown meanwhile counts as handling).
inline constexpr int LIMIT_PRZEKAZANIA_MS = 20000;

// The text of the block for these parameters: each one followed by CR LF,
// as many whole lines as fit into 1023 bytes; the rest is left out.
QByteArray tekst_parametrow(const QStringList &parametry);
// Absolute paths of the parameters, taken against the current folder (the
// running instance has its own); empty parameters stay empty.
QStringList sciezki_bezwzgledne(const QStringList &parametry);
// The first line of a handed-over text, cut before its first CR LF; a text
// without CR LF gives an empty path.
QString pierwsza_sciezka(const QByteArray &tekst);
// Creation time in the block's form.
double czas_bloku(const QDateTime &czas);

enum class WynikPrzekazania {
    Przekazano,     // the running instance has handled the parameters
    BrakKopii,      // nobody listens (a crashed instance left its block)
    BrakOdpowiedzi, // connected, but no answer in time
};

class JednaKopia : public QObject {
    Q_OBJECT
public:
    // `katalog`: folder of the block key and the socket; empty: the user's
    // runtime folder.
    explicit JednaKopia(const QString &katalog = QString(), QObject *rodzic = nullptr);
    ~JednaKopia() override;

    QString sciezka_bloku() const;
    QString sciezka_gniazda() const;

    // True when the block of a running instance exists (it stays attached).
    bool czy_dziala_inna_kopia_programu();
    // A later start: writes the parameters into the block, then tells the
    // running instance and waits for its answer, at most `limit_ms`.
    WynikPrzekazania przekaz_parametry_pierwszej_kopii(const QStringList &parametry,
                                                       int limit_ms = LIMIT_PRZEKAZANIA_MS);
    // The running instance: publishes the block with the window's handle
    // and listens for later starts (a socket left by a crashed instance is
    // replaced). False when it cannot; the program then runs unpublished.
    bool utworz_pamiec_wspoldzielona(quint32 uchwyt_okna);
    bool opublikowana() const { return serwer_ != nullptr; }
    // The zero-terminated text of the block's text area.
    QByteArray pobierz_przekazane_pliki() const;
    // Stops listening and detaches from the block.
    void zwolnij();

signals:
    // A later start's parameters are in the block; the answer goes back to
    // it once the connected slots have returned.
    void przekazanie();

private:
    void polaczenie();
    void zapytanie(QLocalSocket *gniazdo);

    QString katalog_;
    std::unique_ptr<QSharedMemory> blok_;
    QLocalServer *serwer_ = nullptr;
};

// Publishes the running instance for this main window and answers later
// starts with DefaultHandler. False when the block cannot be published.
bool opublikuj_okno(JednaKopia &kopia, TForm1 &okno);

// The main window's answer to a later start: the trail entry, the window
// brought back and to the front, the first handed-over path opened through
// the one open routine and the active editor focused.
void DefaultHandler(TForm1 &okno, const QByteArray &tekst);

} // namespace marlune
