#include "ProgramTestow.h"

#include "helper_nuvator.h"
#include "SerwerTestowy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace testy {

SerwerHttp::~SerwerHttp()
{
    if (proces_.state() != QProcess::NotRunning) {
        proces_.kill();
        proces_.waitForFinished(5000);
    }
}

bool SerwerHttp::uruchom(const QString &katalog)
{
    // The system's interpreter starts much faster than a version manager's shim.
    const QString systemowy = QStringLiteral("/usr/bin/python3");
    proces_.setProgram(QFileInfo(systemowy).isExecutable() ? systemowy : QStringLiteral("python3"));
    const QString skrypt = test::dane_testu(QStringLiteral("serwer_http.py"));
    if (skrypt.isEmpty())
        return false;
    proces_.setArguments({skrypt, katalog});
    // Errors of the script go to the test's own output; standard output stays readable here for
    // the port line.
    proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces_.start();
    // It prints its port once it listens, or ends.
    if (!proces_.waitForStarted(-1) || !marlune::testy::czekaj_na_wiersz(proces_))
        return false;
    const QByteArray linia = proces_.readLine().trimmed();
    if (!linia.startsWith("PORT "))
        return false;
    // "PORT 8080" gives 8080; text that is no number gives 0 and is refused below.
    port_ = linia.mid(5).toInt();
    return port_ > 0;
}

QString SerwerHttp::adres() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

int wolny_port()
{
    QTcpServer s;
    // Port 0 lets the system pick a free one; the listener closes with s on return.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

namespace {

struct ZwolnijKlucz {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using Klucz = std::unique_ptr<EVP_PKEY, ZwolnijKlucz>;

QByteArray pem_z(EVP_PKEY *k, bool prywatny)
{
    BIO *bio = BIO_new(BIO_s_mem());
    // No cipher is given, so the private key is written unencrypted and podpisz() can read it
    // without a passphrase.
    if (prywatny)
        PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
    else
        PEM_write_bio_PUBKEY(bio, k);
    char *dane = nullptr;
    const long n = BIO_get_mem_data(bio, &dane);
    // dane points into the BIO's own buffer, so the bytes are copied before BIO_free.
    QByteArray wynik(dane, n);
    BIO_free(bio);
    return wynik;
}

QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

ParaKluczy klucz_testowy()
{
    ParaKluczy p;
    p.prywatny = czytaj(QStringLiteral(NUVATOR_KLUCZ_TESTOWY_PRYWATNY));
    BIO *bio = BIO_new_mem_buf(p.prywatny.constData(), int(p.prywatny.size()));
    Klucz k(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    // The public half is derived from the private one, so one key file is enough; an unreadable
    // file leaves both empty.
    if (k)
        p.publiczny = pem_z(k.get(), false);
    return p;
}

ParaKluczy nowa_para_kluczy(const char *typ)
{
    // An EC key needs its curve named as an extra argument; Ed25519 takes none.
    Klucz k(QByteArray(typ) == "EC" ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")
                                    : EVP_PKEY_Q_keygen(nullptr, nullptr, typ));
    if (!k)
        return {};
    return {pem_z(k.get(), true), pem_z(k.get(), false)};
}

QByteArray podpisz(const QByteArray &dane, const QByteArray &klucz_prywatny)
{
    BIO *bio = BIO_new_mem_buf(klucz_prywatny.constData(), int(klucz_prywatny.size()));
    Klucz k(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    if (!k)
        return {};
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    QByteArray podpis(64, '\0');
    // Goes in as the room in podpis and comes out as the length written, which cuts the result.
    size_t dlugosc = size_t(podpis.size());
    const bool ok = EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, k.get()) == 1
                    && EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(podpis.data()),
                                      &dlugosc,
                                      reinterpret_cast<const unsigned char *>(dane.constData()),
                                      size_t(dane.size()))
                           == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? podpis.left(qsizetype(dlugosc)) : QByteArray();
}

QByteArray skrypt_instalatora(const QString &plik_wyniku, qint64 rozmiar)
{
    const QByteArray cel = QFile::encodeName(plik_wyniku);
    // The script writes to a .tmp file and renames it, so once cel exists it is complete. The path
    // stands in single quotes in the script and must not contain one itself.
    QByteArray s = "#!/bin/sh\n"
                   "printf '%s\\n' \"$0\" \"$@\" > '" + cel + ".tmp' && mv '" + cel + ".tmp' '"
                   + cel + "'\n"
                   "exit 0\n";
    if (rozmiar > s.size()) {
        // The shell stops at "exit", so the padding is never read.
        QByteArray wypelnienie(rozmiar - s.size(), '#');
        // Breaks the padding into lines of 80 bytes: 79 times '#' and a newline.
        for (qsizetype i = 79; i < wypelnienie.size(); i += 80)
            wypelnienie[i] = '\n';
        s += wypelnienie;
    }
    return s;
}

bool zapisz_plik(const QString &sciezka, const QByteArray &tresc)
{
    QDir().mkpath(QFileInfo(sciezka).path());
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tresc) == tresc.size();
}

std::unique_ptr<QProcess> uruchom_zastepce(const QString &katalog, const QString &nazwa,
                                           bool ignoruj_term)
{
    const QString zrodlo = QStandardPaths::findExecutable(ignoruj_term ? QStringLiteral("sh")
                                                                       : QStringLiteral("sleep"));
    // One folder per source program, so a name can stand for either.
    const QString folder = katalog + (ignoruj_term ? QStringLiteral("/sh") : QStringLiteral("/sleep"));
    QDir().mkpath(folder);
    // A real copy is needed: for a symbolic link, the exe entry in /proc would name the original
    // program and not nazwa.
    const QString kopia = folder + u'/' + nazwa;
    // QFile::copy does not overwrite, so a copy from an earlier call is used again.
    if (!QFile::exists(kopia)) {
        if (!QFile::copy(zrodlo, kopia))
            return {};
        QFile::setPermissions(kopia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                         | QFile::ExeGroup);
    }
    auto p = std::make_unique<QProcess>();
    p->setProgram(kopia);
    // The shell loops until it is killed; sleep ends by itself after 30 seconds.
    if (ignoruj_term)
        p->setArguments({QStringLiteral("-c"),
                         QStringLiteral("trap '' TERM; echo gotowy; while :; do sleep 0.05; done")});
    else
        p->setArguments({QStringLiteral("30")});
    p->start();
    if (!p->waitForStarted(-1))
        return {};
    // SIGTERM must not arrive before the trap is set.
    if (ignoruj_term && !marlune::testy::czekaj_na_wiersz(*p))
        return {};
    return p;
}

} // namespace testy
