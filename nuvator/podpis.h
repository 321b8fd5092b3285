// Checks a downloaded installer against the publisher's Ed25519 key.
#pragma once

#include <QByteArray>
#include <QString>

namespace nuvator {

// True only when `podpis` (64 raw bytes) is a valid Ed25519 signature of
// the whole file made with the key of `klucz_pem` (a PEM public key). An
// empty, unreadable or non-Ed25519 key, an unreadable file or a signature
// of the wrong size give false.
bool sprawdz_podpis(const QString &plik, const QByteArray &podpis, const QByteArray &klucz_pem);

// True when `klucz_pem` holds an Ed25519 public key.
bool czy_klucz_prawidlowy(const QByteArray &klucz_pem);

} // namespace nuvator
