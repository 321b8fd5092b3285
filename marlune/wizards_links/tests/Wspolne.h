// Shared by the form and formatting tests: document kinds as the documents
// subsystem sets them, and pages around generated markup for tidy.
#pragma once

#include "ProgramTestow.h"

#include "shell/Unit1.h"
#include "Magazyn.h"
#include "StanEdytora.h"

#include <QString>

// Sets the active-document values as the documents subsystem would for the
// language named as the status panel names it.
inline void ustaw_jezyk(TForm1 &okno, const QString &jezyk)
{
    struct R { const char *nazwa, *rodzaj; int xhtml, html5; };
    static const R rodzaje[] = {
        {"HTML 4", "HTML", 0, 0},     {"XHTML", "HTML", 1, 0},       {"HTML 5", "HTML 5", 0, 1},
        {"PHP z HTML 4", "PHP", 0, 0}, {"PHP z XHTML", "PHP", 1, 0}, {"PHP z HTML 5", "PHP", 0, 1},
        {"CSS", "CSS", 1, 0},
    };
    for (const R &r : rodzaje)
        if (jezyk == QString::fromUtf8(r.nazwa)) {
            okno.rodzaj_dokumentu = QString::fromUtf8(r.rodzaj);
            okno.tryb_xhtml = r.xhtml;
            okno.tryb_html5 = r.html5;
            okno.zamkniecie_znacznika_pustego = r.xhtml ? QStringLiteral(" /") : QString();
            okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: ") + jezyk);
            return;
        }
    QFAIL("unknown language");
}

// A whole page of the language around `tresc` (body content).
inline QString strona(const QString &jezyk, const QString &tresc)
{
    if (jezyk.contains(QLatin1String("XHTML")))
        return QStringLiteral(
                   "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                   "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n"
                   "<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
                   "<title>T</title>\n</head>\n<body>\n<div>\n")
               + tresc + QStringLiteral("\n</div>\n</body>\n</html>\n");
    if (jezyk.contains(QLatin1String("HTML 5")))
        return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
                              "<title>T</title>\n</head>\n<body>\n<div>\n")
               + tresc + QStringLiteral("\n</div>\n</body>\n</html>\n");
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html lang=\"pl\">\n<head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                          "<title>T</title>\n</head>\n<body>\n<div>\n")
           + tresc + QStringLiteral("\n</div>\n</body>\n</html>\n");
}
