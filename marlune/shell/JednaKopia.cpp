#include "JednaKopia.h"

#include "Unit1.h"
#include "documents/Dokumenty.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace marlune {

namespace {

const QByteArray ZAPYTANIE = QByteArray(NAZWA_KOMUNIKATU) + '\n';
const QByteArray ODPOWIEDZ = QByteArrayLiteral("OK\n");

constexpr int OPOZNIENIE_GDY_DIALOG_MS = 200;

int pozostalo(const QElapsedTimer &zegar, int limit_ms)
{
    return int(qMax<qint64>(0, limit_ms - zegar.elapsed()));
}

} // namespace

QByteArray tekst_parametrow(const QStringList &parametry)
{
    QByteArray tekst;
    for (const QString &p : parametry) {
        const QByteArray wiersz = p.toUtf8() + "\r\n";
        // Whole lines only, and room for the terminating zero.
        if (tekst.size() + wiersz.size() > ROZMIAR_TEKSTU - 1)
            break;
        tekst += wiersz;
    }
    return tekst;
}

QStringList sciezki_bezwzgledne(const QStringList &parametry)
{
    QStringList wynik;
    wynik.reserve(parametry.size());
    for (const QString &p : parametry)
        wynik << (p.isEmpty() ? p : QDir::cleanPath(QFileInfo(p).absoluteFilePath()));
    return wynik;
}

QString pierwsza_sciezka(const QByteArray &tekst)
{
    const qsizetype koniec = tekst.indexOf("\r\n");
    if (koniec < 0)
        return QString();
    return QString::fromUtf8(tekst.left(koniec));
}

double czas_bloku(const QDateTime &czas)
{
    const QDateTime lokalny = czas.toLocalTime();
    const qint64 dni = QDate(1899, 12, 30).daysTo(lokalny.date());
    return double(dni) + double(lokalny.time().msecsSinceStartOfDay()) / 86400000.0;
}

JednaKopia::JednaKopia(const QString &katalog, QObject *rodzic)
    : QObject(rodzic), katalog_(katalog)
{
    if (katalog_.isEmpty())
        // Qt makes sure this folder belongs to the user and is closed to others.
        katalog_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

JednaKopia::~JednaKopia()
{
    zwolnij();
}

QString JednaKopia::sciezka_bloku() const
{
    return katalog_.isEmpty() ? QString() : katalog_ + QLatin1Char('/') + QLatin1String(NAZWA_BLOKU);
}

QString JednaKopia::sciezka_gniazda() const
{
    return katalog_.isEmpty() ? QString()
                              : katalog_ + QLatin1Char('/') + QLatin1String(NAZWA_KOMUNIKATU);
}

bool JednaKopia::czy_dziala_inna_kopia_programu()
{
    if (blok_)
        return true;
    if (katalog_.isEmpty())
        return false;
    auto blok = std::make_unique<QSharedMemory>();
    blok->setNativeKey(sciezka_bloku());
    if (!blok->attach())
        return false;
    if (blok->size() < ROZMIAR_BLOKU) {
        blok->detach();
        return false;
    }
    blok_ = std::move(blok);
    return true;
}

WynikPrzekazania JednaKopia::przekaz_parametry_pierwszej_kopii(const QStringList &parametry,
                                                               int limit_ms)
{
    if (!blok_ && !czy_dziala_inna_kopia_programu())
        return WynikPrzekazania::BrakKopii;
    char *tekst = static_cast<char *>(blok_->data()) + POCZATEK_TEKSTU;
    const QByteArray t = tekst_parametrow(parametry);
    std::memset(tekst, 0, ROZMIAR_TEKSTU);
    std::memcpy(tekst, t.constData(), size_t(t.size()));

    QElapsedTimer zegar;
    zegar.start();
    QLocalSocket gniazdo;
    gniazdo.connectToServer(sciezka_gniazda());
    if (!gniazdo.waitForConnected(limit_ms)) {
        const auto blad = gniazdo.error();
        if (blad == QLocalSocket::ServerNotFoundError || blad == QLocalSocket::ConnectionRefusedError)
            return WynikPrzekazania::BrakKopii;
        return WynikPrzekazania::BrakOdpowiedzi;
    }
    gniazdo.write(ZAPYTANIE);
    if (!gniazdo.waitForBytesWritten(pozostalo(zegar, limit_ms)))
        return WynikPrzekazania::BrakOdpowiedzi;
    QByteArray odpowiedz;
    while (odpowiedz.size() < ODPOWIEDZ.size()) {
        if (gniazdo.bytesAvailable() == 0 && !gniazdo.waitForReadyRead(pozostalo(zegar, limit_ms)))
            break;
        odpowiedz += gniazdo.read(ODPOWIEDZ.size() - odpowiedz.size());
    }
    return odpowiedz == ODPOWIEDZ ? WynikPrzekazania::Przekazano : WynikPrzekazania::BrakOdpowiedzi;
}

bool JednaKopia::utworz_pamiec_wspoldzielona(quint32 uchwyt_okna)
{
    if (katalog_.isEmpty() || serwer_)
        return serwer_ != nullptr;
    if (!blok_) {
        auto blok = std::make_unique<QSharedMemory>();
        blok->setNativeKey(sciezka_bloku());
        if (!blok->create(ROZMIAR_BLOKU)) {
            // Left by a crashed instance, or published a moment ago by a
            // start that raced this one: this instance takes it over. A
            // fresh object attaches: after a failed create Qt keeps its
            // lock's error, and attach on the same object always fails.
            if (blok->error() != QSharedMemory::AlreadyExists)
                return false;
            blok = std::make_unique<QSharedMemory>();
            blok->setNativeKey(sciezka_bloku());
            if (!blok->attach())
                return false;
        }
        if (blok->size() < ROZMIAR_BLOKU)
            return false;
        blok_ = std::move(blok);
    }
    auto *dane = static_cast<uchar *>(blok_->data());
    std::memset(dane, 0, ROZMIAR_BLOKU);
    qToLittleEndian<quint32>(uchwyt_okna, dane);
    qToLittleEndian<quint64>(std::bit_cast<quint64>(czas_bloku(QDateTime::currentDateTime())),
                             dane + 8);

    auto *serwer = new QLocalServer(this);
    serwer->setSocketOptions(QLocalServer::UserAccessOption);
    const QString gniazdo = sciezka_gniazda();
    if (!serwer->listen(gniazdo)) {
        // A socket file nobody answers on any more.
        QLocalServer::removeServer(gniazdo);
        if (!serwer->listen(gniazdo)) {
            delete serwer;
            zwolnij();
            return false;
        }
    }
    serwer_ = serwer;
    connect(serwer_, &QLocalServer::newConnection, this, &JednaKopia::polaczenie);
    return true;
}

QByteArray JednaKopia::pobierz_przekazane_pliki() const
{
    if (!blok_)
        return QByteArray();
    const char *tekst = static_cast<const char *>(blok_->constData()) + POCZATEK_TEKSTU;
    return QByteArray(tekst, qsizetype(qstrnlen(tekst, ROZMIAR_TEKSTU)));
}

void JednaKopia::zwolnij()
{
    if (serwer_) {
        serwer_->close();
        delete serwer_;
        serwer_ = nullptr;
    }
    if (blok_) {
        blok_->detach();
        blok_.reset();
    }
}

void JednaKopia::polaczenie()
{
    while (QLocalSocket *g = serwer_ ? serwer_->nextPendingConnection() : nullptr) {
        connect(g, &QLocalSocket::disconnected, g, &QObject::deleteLater);
        connect(g, &QLocalSocket::readyRead, this, [this, g] { zapytanie(g); });
        if (g->bytesAvailable() > 0)
            zapytanie(g);
    }
}

void JednaKopia::zapytanie(QLocalSocket *gniazdo)
{
    if (gniazdo->property("obsluzone").toBool())
        return;
    if (!gniazdo->canReadLine()) {
        if (gniazdo->bytesAvailable() > ZAPYTANIE.size())
            gniazdo->abort();
        return;
    }
    if (gniazdo->readLine(ZAPYTANIE.size() + 1) != ZAPYTANIE) {
        gniazdo->abort();
        return;
    }
    gniazdo->setProperty("obsluzone", true);
    // Opening may show a message box; the socket may go away meanwhile.
    QPointer<QLocalSocket> g(gniazdo);
    emit przekazanie();
    if (g && g->state() == QLocalSocket::ConnectedState) {
        g->write(ODPOWIEDZ);
        g->flush();
        g->disconnectFromServer();
    }
}

bool opublikuj_okno(JednaKopia &kopia, TForm1 &okno)
{
    if (!kopia.utworz_pamiec_wspoldzielona(quint32(okno.winId())))
        return false;
    JednaKopia *k = &kopia;
    TForm1 *o = &okno;
    QObject::connect(k, &JednaKopia::przekazanie, o,
                     [k, o] { DefaultHandler(*o, k->pobierz_przekazane_pliki()); });
    return true;
}

void DefaultHandler(TForm1 &okno, const QByteArray &tekst)
{
    // A dialog of some command waits for the user, and that command may
    // still write into the active tab: the file opens once it has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(OPOZNIENIE_GDY_DIALOG_MS, &okno,
                           [o = &okno, tekst] { DefaultHandler(*o, tekst); });
        return;
    }
    okno.slad_gdy_inny(QStringLiteral("1:850"));
    const QString sciezka = pierwsza_sciezka(tekst);
    if (okno.isMinimized() || !okno.isVisible())
        okno.showNormal();
    // The later start cannot raise another process's window here; the
    // window comes to the front itself.
    okno.raise();
    okno.activateWindow();
    if (sciezka.isEmpty())
        return;
    if (otworz_plik_w_karcie(okno, sciezka, WariantOtwarcia::Przekazanie) == WynikOtwarcia::Odmowa)
        return;
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

} // namespace marlune
