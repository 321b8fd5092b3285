// Shared by the tests of the page wizards: settings in a temporary folder
// and the document kinds the table command chooses by.
#pragma once

#include "ProgramTestow.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "Magazyn.h"

#include <QTemporaryDir>
#include <initializer_list>

// The active-document values of a language, as the documents subsystem sets them.
inline void ustaw_jezyk(TForm1 &okno, const QString &jezyk)
{
    const bool php = jezyk.startsWith(QLatin1String("PHP"));
    const bool html5 = jezyk.endsWith(QLatin1String("HTML 5"));
    const bool xhtml = jezyk.endsWith(QLatin1String("XHTML")) || jezyk == QLatin1String("CSS");
    okno.rodzaj_dokumentu = php ? QStringLiteral("PHP")
                          : jezyk == QLatin1String("HTML 5") ? QStringLiteral("HTML 5")
                          : jezyk == QLatin1String("CSS")    ? QStringLiteral("CSS")
                                                             : QStringLiteral("HTML");
    okno.tryb_html5 = html5 ? 1 : 0;
    okno.tryb_xhtml = xhtml ? 1 : 0;
    okno.zamkniecie_znacznika_pustego = xhtml ? QStringLiteral(" /") : QString();
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: ") + jezyk);
}

// Lines joined with CR LF, as the editor and the wizards write them.
inline QString linie(std::initializer_list<const char *> l)
{
    QStringList s;
    for (const char *x : l)
        s << QString::fromUtf8(x);
    return s.join(QStringLiteral("\r\n"));
}
