// The real checkers of generated markup: tidy for HTML 4.01, XHTML 1.0 and
// HTML 5 pages, xmllint with the W3C DTDs (no network) for XHTML pages.
// Each returns the checker's report, empty when it has nothing to say.
// `strona` wraps generated markup in a whole page of each standard.
#pragma once

#include "ProgramTestow.h"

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
    if (!p.waitForFinished(::marlune::testy::limit_ms(30000)))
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

// The standards generated markup is checked in.
enum Standard { HTML4, XHTML, HTML5 };

// A whole page of the standard around `tresc`: HTML 4.01 Transitional
// (the loose DTD), XHTML 1.0 Transitional or HTML 5; with `ramki` the
// Frameset types, `tresc` standing where the body would.
inline QString strona(Standard s, bool ramki, const QString &tresc)
{
    if (s == HTML5)
        return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
                              "<title>T</title>\n</head>\n<body>\n")
               + tresc + QStringLiteral("\n</body>\n</html>\n");
    const bool x = s == XHTML;
    QString w = x ? QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 %1//EN\" "
                                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-%2.dtd\">\n"
                                   "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n")
                        .arg(ramki ? QStringLiteral("Frameset") : QStringLiteral("Transitional"),
                             ramki ? QStringLiteral("frameset") : QStringLiteral("transitional"))
                  : QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 %1//EN\" "
                                   "\"http://www.w3.org/TR/html4/%2.dtd\">\n<html>\n")
                        .arg(ramki ? QStringLiteral("Frameset") : QStringLiteral("Transitional"),
                             ramki ? QStringLiteral("frameset") : QStringLiteral("loose"));
    w += QStringLiteral("<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"")
         + (x ? QStringLiteral(" />") : QStringLiteral(">")) + QStringLiteral("\n<title>T</title>\n</head>\n");
    if (ramki)
        return w + tresc + QStringLiteral("\n</html>\n");
    return w + QStringLiteral("<body>\n") + tresc + QStringLiteral("\n</body>\n</html>\n");
}

// tidy's report of a page and then, for XHTML, xmllint's; empty when both
// have nothing to say.
inline QString sprawdz_strone(const QString &dokument, bool xhtml, const QStringList &pomijane = {})
{
    const QString uwagi = tidy(dokument, pomijane);
    return uwagi.isEmpty() && xhtml ? xmllint(dokument) : uwagi;
}

} // namespace test
