// Folders of the start-up tests' own: settings, data and the private
// runtime folder (where the single-instance block and socket live) never
// touch the user's, and a test never talks to the user's running editor.
#pragma once

#include "ProgramTestow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline bool przygotuj_srodowisko(const QTemporaryDir &dom)
{
    if (!dom.isValid())
        return false;
    const QString runtime = dom.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(runtime))
        return false;
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("TEMP", dom.path().toUtf8());
    return true;
}

// A test file's entry: its test class run in a home of its own, with a
// window system.
template <class Test>
int wykonaj_w_domu(int argc, char **argv)
{
    QTemporaryDir dom;
    if (!przygotuj_srodowisko(dom))
        return 1;
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
