// Folders of the start-up tests' own: settings, data and the private
// runtime folder (where the single-instance block and socket live) never
// touch the user's, and a test never talks to the user's running editor.
#pragma once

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
