// Shared pieces of the updater tests: the local web site, signing with the
// test key and stand-in processes named like the program being updated.
#pragma once

#include "ProgramTestow.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <memory>

namespace testy {

// The web site: serves the folders under `katalog` (see serwer_http.py).
class SerwerHttp {
public:
    SerwerHttp() = default;
    ~SerwerHttp();
    SerwerHttp(const SerwerHttp &) = delete;
    SerwerHttp &operator=(const SerwerHttp &) = delete;

    bool uruchom(const QString &katalog);
    QString adres() const; // http://127.0.0.1:<port>

private:
    QProcess proces_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int wolny_port();

struct ParaKluczy {
    QByteArray prywatny; // PEM
    QByteArray publiczny; // PEM
};

// The key pair the build made for the tests.
ParaKluczy klucz_testowy();
// A fresh pair of the given OpenSSL key type ("ED25519", "EC" P-256).
ParaKluczy nowa_para_kluczy(const char *typ = "ED25519");
// Ed25519 signature (64 bytes) of `dane`.
QByteArray podpisz(const QByteArray &dane, const QByteArray &klucz_prywatny);

// A stand-in installer: a shell script that writes its own path and its
// arguments, one a line, to `plik_wyniku`; padded to `rozmiar` bytes.
QByteArray skrypt_instalatora(const QString &plik_wyniku, qint64 rozmiar = 0);

bool zapisz_plik(const QString &sciezka, const QByteArray &tresc);

// Runs a copy of a small system program under the file name `nazwa` in
// `katalog`. `ignoruj_term`: a shell that ignores SIGTERM.
std::unique_ptr<QProcess> uruchom_zastepce(const QString &katalog, const QString &nazwa,
                                           bool ignoruj_term = false);

} // namespace testy
