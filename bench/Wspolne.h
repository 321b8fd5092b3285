#pragma once
// What several benchmarks share: the kernel's memory figures, a large test
// page, and the private folders a child editor process runs in.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace bench {

// kB of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline long pamiec(const char *pole)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(pole))
            return l.mid(qstrlen(pole) + 1).trimmed().split(' ').front().toLong();
    return -1;
}

// Starts a new peak: the kernel's high-water mark is set to the current RSS.
inline void nowy_szczyt()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// An HTML page of about `bajty` bytes with Polish text, links, scripts and
// styles, in UTF-8 or in Windows-1250.
inline QByteArray dokument(qint64 bajty, bool win1250)
{
    QByteArray b = win1250 ? QByteArray("<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1250\">"
                                        "<title>Test</title></head>\r\n<body>\r\n")
                           : QByteArray("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
                                        "<title>Test</title></head>\r\n<body>\r\n");
    const QByteArray akapit =
        win1250 ? QByteArray("<p class=\"tekst\">Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1 &amp; "
                             "<a href=\"strona.html#kotwica\">odno\x9cnik</a> <b>pogrubienie</b></p>\r\n")
                : QStringLiteral("<p class=\"tekst\">Zażółć gęślą jaźń &amp; <a href=\"strona.html#kotwica\">"
                                 "odnośnik</a> <b>pogrubienie</b></p>\r\n")
                      .toUtf8();
    b.reserve(bajty + akapit.size() + 64);
    int n = 0;
    while (b.size() < bajty) {
        b += akapit;
        if (++n % 50 == 0)
            b += "<script>var x = 1 + 2; // komentarz</script>\r\n<style>p { color: #123456; }</style>\r\n";
    }
    return b + "</body></html>\r\n";
}

// The environment of a child editor: home, settings, data and runtime
// folders inside `dom`, offscreen unless a platform is set, and every proxy
// pointed at a closed loopback port so nothing leaves the machine.
inline QProcessEnvironment srodowisko_dziecka(const QTemporaryDir &dom)
{
    const QString runtime = dom.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dom.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dom.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dom.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TEMP"), dom.path());
    for (const char *zmienna : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        env.insert(QString::fromLatin1(zmienna), QStringLiteral("http://127.0.0.1:9"));
    env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1,::1,localhost"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace bench
