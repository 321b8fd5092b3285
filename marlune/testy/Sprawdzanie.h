// The real checkers of generated markup: tidy for HTML 4.01, XHTML 1.0 and
// HTML 5 pages, xmllint with the W3C DTDs (no network) for XHTML pages.
// Each returns the checker's report, empty when it has nothing to say.
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test {

inline QString uruchom_sprawdzanie(const QString &program, QStringList argumenty,
                                   const QString &dokument, const QStringList &pomijane)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return program + QStringLiteral(" is not installed (scripts/setup.sh)");
    QTemporaryDir d;
    const QString plik = d.filePath(QStringLiteral("t.html"));
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("nie można zapisać");
    f.write(dokument.toUtf8());
    f.close();
    QProcess p;
    argumenty << plik;
    p.start(program, argumenty);
    if (!p.waitForFinished(30000))
        return program + QStringLiteral(" nie odpowiada");
    QStringList uwagi;
    for (const QString &l : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'))) {
        bool pomin = l.trimmed().isEmpty();
        for (const QString &w : pomijane)
            pomin = pomin || l.contains(w);
        if (!pomin)
            uwagi << l;
    }
    if (uwagi.isEmpty() && p.exitCode() > (program == QLatin1String("tidy") ? 1 : 0))
        uwagi << program + QStringLiteral(" exit code %1").arg(p.exitCode());
    return uwagi.join(QLatin1Char('\n'));
}

// tidy -q -e -utf8; lines holding one of `pomijane` are left out.
inline QString tidy(const QString &dokument, const QStringList &pomijane = {})
{
    return uruchom_sprawdzanie(QStringLiteral("tidy"),
                               {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8")},
                               dokument, pomijane);
}

// xmllint --noout --valid --nonet: well-formed and valid against the
// document's DTD from the local catalogue.
inline QString xmllint(const QString &dokument)
{
    return uruchom_sprawdzanie(QStringLiteral("xmllint"),
                               {QStringLiteral("--noout"), QStringLiteral("--valid"),
                                QStringLiteral("--nonet")},
                               dokument, {});
}

} // namespace test
