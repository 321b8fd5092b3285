/*
 * Serves update files to the tests from a temporary directory over local HTTP and replaces the
 * page opener with a recorder. The server must be started before anything is published, since the
 * returned root is built from its address. The recorder works from construction to destruction,
 * then puts the previous opener back.
 */
#include "helper_orvo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

bool SerwerAktualizacji::uruchom()
{
    // Without a temporary directory there is nothing to serve, so the script is not started.
    if (!pliki_.isValid())
        return false;
    const int port = serwer_.uruchom(QStringLiteral("serwer_aktualizacji.py"), {pliki_.path()});
    baza_ = "http://127.0.0.1:" + QByteArray::number(port);
    return port > 0;
}

QByteArray SerwerAktualizacji::opublikuj(const QByteArray &katalog, const QByteArray &tresc)
{
    QDir(pliki_.path()).mkpath(QString::fromUtf8(katalog));
    // Opening for writing truncates, so publishing to the same directory again replaces the old
    // content.
    QFile f(pliki_.filePath(QString::fromUtf8(katalog) + "/Orvo_software_update.ini"));
    if (f.open(QIODevice::WriteOnly))
        f.write(tresc);
    return baza_ + "/" + katalog;
}

Przegladarka::Przegladarka()
{
    poprzedni_ = orvo::testy::ustaw_otwieracz([this](const QString &adres) {
        // Once cleared the flag stays cleared, so one opening on a wrong thread is remembered.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            w_watku_gui_ = false;
        std::lock_guard lock(mutex_);
        otwarte_ << adres;
        return wynik.load();
    });
}

Przegladarka::~Przegladarka()
{
    orvo::testy::ustaw_otwieracz(std::move(poprzedni_));
}

QStringList Przegladarka::otwarte() const
{
    std::lock_guard lock(mutex_);
    return otwarte_;
}
