/*
 * Verifies an Ed25519 signature over a file with OpenSSL. The PEM text is parsed into a key that
 * must be of the Ed25519 type, the file is mapped, and one call checks the whole of it; a failure
 * on the way gives false. The mapping belongs to the local QFile and stays valid until the
 * function returns.
 */
#include "podpis.h"

#include <QFile>

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace nuvator {
namespace {

constexpr int dlugosc_podpisu = 64;

struct ZwolnijKlucz {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct ZwolnijKontekst {
    void operator()(EVP_MD_CTX *k) const { EVP_MD_CTX_free(k); }
};
using Klucz = std::unique_ptr<EVP_PKEY, ZwolnijKlucz>;
using Kontekst = std::unique_ptr<EVP_MD_CTX, ZwolnijKontekst>;

Klucz wczytaj_klucz(const QByteArray &pem)
{
    if (pem.isEmpty())
        return {};
    // The BIO reads straight from pem's own bytes without a copy, so pem must stay unchanged until
    // BIO_free.
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    if (!bio)
        return {};
    Klucz klucz(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    if (klucz && EVP_PKEY_get_id(klucz.get()) != EVP_PKEY_ED25519)
        klucz.reset();
    return klucz;
}

} // namespace

bool czy_klucz_prawidlowy(const QByteArray &klucz_pem)
{
    return bool(wczytaj_klucz(klucz_pem));
}

bool sprawdz_podpis(const QString &plik, const QByteArray &podpis, const QByteArray &klucz_pem)
{
    if (podpis.size() != dlugosc_podpisu)
        return false;
    const Klucz klucz = wczytaj_klucz(klucz_pem);
    if (!klucz)
        return false;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Ed25519 signs the message as a whole, so the installer is mapped
    // rather than read into memory.
    const qint64 rozmiar = f.size();
    // A file of no bytes cannot be mapped; this byte gives the check a valid pointer with length
    // 0.
    static const unsigned char pusty = 0;
    const unsigned char *dane = &pusty;
    if (rozmiar > 0) {
        dane = f.map(0, rozmiar);
        if (!dane)
            return false;
    }
    Kontekst ctx(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing and OpenSSL rejects a
    // separate digest for it.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, klucz.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(podpis.constData()),
                            size_t(podpis.size()), dane, size_t(rozmiar)) == 1;
}

} // namespace nuvator
