#include "SejfHasel.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace marlune {
namespace {

// Runs the job to its end; true when it ended without an error.
void czekaj(QKeychain::Job &zadanie)
{
    zadanie.setAutoDelete(false);
    zadanie.setInsecureFallback(false);
    QEventLoop petla;
    bool koniec = false;
    QObject::connect(&zadanie, &QKeychain::Job::finished, &petla, [&] {
        koniec = true;
        petla.quit();
    });
    zadanie.start();
    if (!koniec)
        petla.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool zapisz_w_sejfie(const QString &klucz, const QString &haslo)
{
    QKeychain::WritePasswordJob zadanie(usluga_sejfu);
    zadanie.setKey(klucz);
    zadanie.setTextData(haslo);
    czekaj(zadanie);
    return zadanie.error() == QKeychain::NoError;
}

OdczytSejfu odczytaj_z_sejfu(const QString &klucz)
{
    QKeychain::ReadPasswordJob zadanie(usluga_sejfu);
    zadanie.setKey(klucz);
    czekaj(zadanie);
    switch (zadanie.error()) {
    case QKeychain::NoError:
        return {StanSejfu::Jest, zadanie.textData()};
    case QKeychain::EntryNotFound:
        return {StanSejfu::Brak, QString()};
    default:
        return {StanSejfu::Blad, QString()};
    }
}

bool usun_z_sejfu(const QString &klucz)
{
    QKeychain::DeletePasswordJob zadanie(usluga_sejfu);
    zadanie.setKey(klucz);
    czekaj(zadanie);
    return zadanie.error() == QKeychain::NoError
           || zadanie.error() == QKeychain::EntryNotFound;
}

} // namespace marlune
