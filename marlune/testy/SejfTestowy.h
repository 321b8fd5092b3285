#pragma once
// A private Secret Service for tests: its own D-Bus session bus (no service
// activation, so nothing else is ever started) and gnome-keyring-daemon on
// it with a fresh login keyring unlocked from standard input, all inside a
// temporary folder. The process's session bus address points at it before
// anything talks to a bus, so the user's own keyring is never reached.

#include "ProgramTestow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace test {

class SejfTestowy
{
public:
    SejfTestowy() = default;
    SejfTestowy(const SejfTestowy &) = delete;
    SejfTestowy &operator=(const SejfTestowy &) = delete;
    ~SejfTestowy() { zatrzymaj(); }

    // True once the keyring owns its name on the private bus.
    bool uruchom()
    {
        if (!uruchom_magistrale())
            return false;
        return uruchom_sejf();
    }

    // Only the private bus, with the process's session bus address pointed
    // at it: a test puts its own stand-in for the keyring on it.
    bool uruchom_magistrale()
    {
        if (!katalog_.isValid())
            return false;
        const QString gniazdo = katalog_.filePath(QStringLiteral("magistrala"));
        const QString konfiguracja = katalog_.filePath(QStringLiteral("magistrala.conf"));
        QFile f(konfiguracja);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral(
                    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                    "<auth>EXTERNAL</auth><policy context=\"default\">"
                    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                    "<allow own=\"*\"/></policy></busconfig>\n")
                    .arg(gniazdo)
                    .toUtf8());
        f.close();
        magistrala_.start(QStringLiteral("dbus-daemon"),
                          {QStringLiteral("--config-file=") + konfiguracja,
                           QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!magistrala_.waitForStarted(-1) || !marlune::testy::czekaj_na_wiersz(magistrala_))
            return false;
        adres_ = QString::fromUtf8(magistrala_.readLine().trimmed());
        if (adres_.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", adres_.toUtf8());
        // The desktop picks the keyring library; none means the Secret Service.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("KDE_FULL_SESSION");
        return true;
    }

    QString adres() const { return adres_; }

    void zatrzymaj()
    {
        for (QProcess *p : {&sejf_, &magistrala_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

private:
    bool uruchom_sejf()
    {
        const QString dom = katalog_.filePath(QStringLiteral("dom"));
        const QString dane = katalog_.filePath(QStringLiteral("dane"));
        const QString biegu = katalog_.filePath(QStringLiteral("bieg"));
        QDir().mkpath(dom);
        QDir().mkpath(dane);
        QDir().mkpath(biegu);
        QFile::setPermissions(biegu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adres_);
        srodowisko.insert(QStringLiteral("HOME"), dom);
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), dane);
        srodowisko.insert(QStringLiteral("XDG_RUNTIME_DIR"), biegu);
        sejf_.setProcessEnvironment(srodowisko);
        sejf_.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                     QStringLiteral("--components=secrets")});
        if (!sejf_.waitForStarted(-1))
            return false;
        sejf_.write("haslo-testowe");
        sejf_.closeWriteChannel();
        // The keyring takes its name on the bus or ends; one that does
        // neither in time is named.
        const QDeadlineTimer termin(marlune::testy::limit_ms(marlune::testy::CZAS_POTOMKA_MS));
        for (;;) {
            QProcess pytanie;
            pytanie.setProcessEnvironment(srodowisko);
            pytanie.start(QStringLiteral("dbus-send"),
                          {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                           QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                           QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                           QStringLiteral("string:org.freedesktop.secrets")});
            if (!marlune::testy::czekaj_na_koniec(pytanie))
                return false;
            if (pytanie.readAllStandardOutput().contains("boolean true"))
                return true;
            if (sejf_.state() == QProcess::NotRunning)
                return false;
            if (termin.hasExpired()) {
                qWarning("The keyring took no name on its bus: %s",
                         qPrintable(marlune::testy::opis_potomka(sejf_)));
                return false;
            }
            sejf_.waitForFinished(25);
        }
    }

    QTemporaryDir katalog_;
    QProcess magistrala_;
    QProcess sejf_;
    QString adres_;
};

} // namespace test
