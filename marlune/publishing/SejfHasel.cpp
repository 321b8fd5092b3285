/*
 * Turns QtKeychain's asynchronous jobs into blocking calls that write, read or delete one keyring
 * entry. Each call builds a job on the heap, runs it through one shared wait and translates the
 * job's error into a state or a bool. The caller deletes the job only when the wait reports an
 * end; after a timeout the job belongs to itself and must not be touched again.
 */
#include "SejfHasel.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace marlune {
namespace {

// Runs the job; true when it ended within the bound. A job that did not is
// left to end by itself (and then delete itself): the keyring library holds
// it until it answers.
bool czekaj(QKeychain::Job &zadanie)
{
    // The callers still read the error and the text after the end, so they do the deleting.
    zadanie.setAutoDelete(false);
    // Without a keyring backend the job must fail rather than fall back to plain-text storage.
    zadanie.setInsecureFallback(false);
    QEventLoop petla;
    bool koniec = false;
    QObject::connect(&zadanie, &QKeychain::Job::finished, &petla, [&] {
        koniec = true;
        petla.quit();
    });
    const bool kursor = qobject_cast<QApplication *>(QCoreApplication::instance())
                        && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (kursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    zadanie.start();
    // The job may already have ended inside start(); its quit() would then have come before
    // exec(), and the loop would sit out the whole bound.
    if (!koniec) {
        QTimer::singleShot(czas_odpowiedzi_sejfu_ms, &petla, &QEventLoop::quit);
        petla.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (kursor)
        QApplication::restoreOverrideCursor();
    if (!koniec) {
        // The lambda refers to locals of this call, so a late answer must no longer reach it.
        QObject::disconnect(&zadanie, nullptr, &petla, nullptr);
        zadanie.setAutoDelete(true);
    }
    return koniec;
}

// Jobs on the heap: one the keyring never answers outlives the call.
template <class Zadanie>
Zadanie *nowe_zadanie(const QString &klucz)
{
    auto *z = new Zadanie(usluga_sejfu);
    z->setKey(klucz);
    return z;
}

} // namespace

StanSejfu zapisz_haslo_w_sejfie(const QString &klucz, const QString &haslo)
{
    auto *zadanie = nowe_zadanie<QKeychain::WritePasswordJob>(klucz);
    zadanie->setTextData(haslo);
    if (!czekaj(*zadanie))
        return StanSejfu::BezOdpowiedzi;
    const bool ok = zadanie->error() == QKeychain::NoError;
    delete zadanie;
    return ok ? StanSejfu::Jest : StanSejfu::Blad;
}

bool zapisz_w_sejfie(const QString &klucz, const QString &haslo)
{
    return zapisz_haslo_w_sejfie(klucz, haslo) == StanSejfu::Jest;
}

OdczytSejfu odczytaj_z_sejfu(const QString &klucz)
{
    auto *zadanie = nowe_zadanie<QKeychain::ReadPasswordJob>(klucz);
    if (!czekaj(*zadanie))
        return {StanSejfu::BezOdpowiedzi, QString()};
    OdczytSejfu wynik;
    switch (zadanie->error()) {
    case QKeychain::NoError:
        wynik = {StanSejfu::Jest, zadanie->textData()};
        break;
    case QKeychain::EntryNotFound:
        wynik = {StanSejfu::Brak, QString()};
        break;
    default:
        wynik = {StanSejfu::Blad, QString()};
        break;
    }
    delete zadanie;
    return wynik;
}

bool usun_z_sejfu(const QString &klucz)
{
    auto *zadanie = nowe_zadanie<QKeychain::DeletePasswordJob>(klucz);
    if (!czekaj(*zadanie))
        return false;
    // A missing entry counts as success, since the caller only wants it gone.
    const bool ok = zadanie->error() == QKeychain::NoError || zadanie->error() == QKeychain::EntryNotFound;
    delete zadanie;
    return ok;
}

} // namespace marlune
