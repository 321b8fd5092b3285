// Shared by the tests of the insertion commands: document kinds, editor
// states written with markers, and settings kept in a temporary folder.
#pragma once

#include "ProgramTestow.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "Magazyn.h"
#include "StanEdytora.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

struct RodzajDokumentu {
    const char *nazwa;      // the language as the status panel names it
    const char *rodzaj;     // rodzaj_dokumentu
    int xhtml;
    int html5;
};

inline const RodzajDokumentu rodzaje_dokumentow[] = {
    {"HTML 4", "HTML", 0, 0},         {"XHTML", "HTML", 1, 0},
    {"HTML 5", "HTML 5", 0, 1},       {"PHP z HTML 4", "PHP", 0, 0},
    {"PHP z XHTML", "PHP", 1, 0},     {"PHP z HTML 5", "PHP", 0, 1},
    {"CSS", "CSS", 1, 0},
};

// The kinds whose comments and scripts differ.
inline const RodzajDokumentu rodzaje_skryptow[] = {
    {"JavaScript", "JS", 1, 0}, {"XML", "XML", 1, 0}, {"MySQL", "SQL", 1, 0}, {"SQLite", "SQL", 1, 0},
};

inline const RodzajDokumentu &rodzaj_dokumentu(const QString &nazwa)
{
    for (const auto &r : rodzaje_dokumentow)
        if (nazwa == QString::fromUtf8(r.nazwa))
            return r;
    for (const auto &r : rodzaje_skryptow)
        if (nazwa == QString::fromUtf8(r.nazwa))
            return r;
    qFatal("unknown document kind");
}

// Sets the active-document values as the documents subsystem would.
inline void ustaw_rodzaj(TForm1 &okno, const QString &nazwa)
{
    const RodzajDokumentu &r = rodzaj_dokumentu(nazwa);
    okno.rodzaj_dokumentu = QString::fromUtf8(r.rodzaj);
    okno.tryb_xhtml = r.xhtml;
    okno.tryb_html5 = r.html5;
    okno.zamkniecie_znacznika_pustego = r.xhtml ? QStringLiteral(" /") : QString();
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: ") + nazwa);
}

// Shows the window and makes it active, so focus can be checked.
inline bool pokaz_okno(TForm1 &okno)
{
    okno.show();
    okno.activateWindow();
    return QTest::qWaitForWindowActive(&okno);
}
