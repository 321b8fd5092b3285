// A private desktop session for a screen reader's tests: an X server
// (Xvfb), a session bus with the accessibility bus launcher on it (the
// registry starts on its bus), and the program as a child with Qt's
// AT-SPI bridge on. Nothing of the user's session or settings is touched.
#pragma once

#include "ProgramTestow.h"
#include "SejfTestowy.h"
#include "SerwerTestowy.h"
#include "SerwerX.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace test {

class SesjaAtspi {
public:
    // The program, its output read by the test, its input its commands.
    QProcess program;

    QProcessEnvironment srodowisko() const
    {
        QProcessEnvironment s = QProcessEnvironment::systemEnvironment();
        s.insert(QStringLiteral("DISPLAY"), ekran_);
        // The launcher reads its settings from memory, not the user's dconf.
        s.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        s.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        return s;
    }

    // Starts the session and the program, this test program in the child
    // mode `argumenty` names; empty where all started, else what did not.
    QString uruchom(const QStringList &argumenty)
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")))
            return QStringLiteral("at-spi2-core (scripts/setup.sh) is not installed");
        ekran_ = uruchom_serwer_x(x_);
        if (ekran_.isEmpty())
            return QStringLiteral("Xvfb (scripts/setup.sh) did not start");
        if (!magistrala_.uruchom_magistrale())
            return QStringLiteral("the private session bus did not start");
        dostepnosc_.setProcessEnvironment(srodowisko());
        dostepnosc_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
        if (!dostepnosc_.waitForStarted())
            return QStringLiteral("the accessibility bus launcher did not start");
        if (!QTest::qWaitFor([this] { return magistrala_dostepnosci_gotowa(); }, marlune::testy::limit_ms(5000)))
            return QStringLiteral("the accessibility bus did not come up");

        QProcessEnvironment s = srodowisko();
        s.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        s.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        program.setProcessEnvironment(s);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(), marlune::testy::argumenty_potomka(argumenty));
        if (!program.waitForStarted())
            return QStringLiteral("the program did not start");
        return {};
    }

    // Ends the program at the end of its input (or, where it does not end
    // by itself, by force: then false) and the session.
    bool zakoncz()
    {
        bool skonczyl = true;
        if (program.state() != QProcess::NotRunning) {
            program.closeWriteChannel();
            skonczyl = program.waitForFinished(marlune::testy::limit_ms(30000));
            if (!skonczyl)
                zakoncz_proces(program);
        }
        zakoncz_proces(dostepnosc_);
        magistrala_.zatrzymaj();
        zakoncz_proces(x_);
        return skonczyl;
    }

private:
    QProcess x_;
    QString ekran_;
    SejfTestowy magistrala_; // only its private session bus
    QProcess dostepnosc_;

    bool magistrala_dostepnosci_gotowa() const
    {
        QProcess pytanie;
        pytanie.setProcessEnvironment(srodowisko());
        pytanie.start(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                       QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.a11y.Bus")});
        pytanie.waitForFinished(marlune::testy::limit_ms(5000));
        return pytanie.readAllStandardOutput().contains("boolean true");
    }
};

} // namespace test
