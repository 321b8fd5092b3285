// Screens for the tests of where windows go, and what a window's place on
// its screen must keep.
#pragma once

#include "ProgramTestow.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace test {

// Called before the application object is made (a test class's static
// initMain): on the offscreen platform, a screen of 1280x1024 at (0, 0),
// as the other tests have, and beside it, top-aligned, one of 800x600 at
// (1280, 0) and one of 560x400 at (2080, 0). Anywhere else nothing changes
// and `ekran_o_rozmiarze` finds no small screen.
inline void ekrany_testu()
{
    const QByteArray platforma = qgetenv("QT_QPA_PLATFORM");
    const QByteArray dom = qgetenv("MARLUNE_DOM_TESTU");
    if (!platforma.startsWith("offscreen") || dom.isEmpty())
        return;
    const QByteArray plik = dom + "/ekrany.json";
    QFile f(QString::fromLocal8Bit(plik));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write("{\"screens\": ["
            "{\"name\": \"duzy\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 1024},"
            "{\"name\": \"srodni\", \"x\": 1280, \"y\": 0, \"width\": 800, \"height\": 600},"
            "{\"name\": \"maly\", \"x\": 2080, \"y\": 0, \"width\": 560, \"height\": 400}]}\n");
    if (f.flush())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + plik);
}

inline QScreen *ekran_o_rozmiarze(QSize rozmiar)
{
    for (QScreen *e : QGuiApplication::screens())
        if (e->geometry().size() == rozmiar)
            return e;
    return nullptr;
}

inline QString opis_prostokata(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a window's place breaks of the rule: the window, frame and all,
// lies on the screen that holds its middle (a window larger than its
// screen, its top left corner); on each axis inside that screen's
// available area or, where it is larger than the area even at its least
// size, from the area's left or top edge on, at that size.
// `brzeg` is what the frame adds to the window's size.
inline QStringList bledy_miejsca(const QRect &ramka, QSize brzeg, QSize najmniej)
{
    const QScreen *ekran = QGuiApplication::screenAt(ramka.center());
    if (!ekran)
        ekran = QGuiApplication::screenAt(ramka.topLeft());
    if (!ekran)
        return {QStringLiteral("ramka %1 poza ekranami").arg(opis_prostokata(ramka))};
    const QRect obszar = ekran->availableGeometry();
    QStringList bledy;
    const auto os = [&](const char *nazwa, int od, int dlugosc, int obszar_od, int obszar_dlugosc, int brzeg_osi,
                        int najmniej_osi) {
        const bool miesci = dlugosc <= obszar_dlugosc ? od >= obszar_od && od + dlugosc <= obszar_od + obszar_dlugosc
                                                      : od == obszar_od && dlugosc - brzeg_osi == najmniej_osi;
        if (!miesci)
            bledy << QStringLiteral("ramka %1 (%2) poza obszarem ekranu %3")
                         .arg(opis_prostokata(ramka), QLatin1String(nazwa), opis_prostokata(obszar));
    };
    os("poziomo", ramka.x(), ramka.width(), obszar.x(), obszar.width(), brzeg.width(), najmniej.width());
    os("pionowo", ramka.y(), ramka.height(), obszar.y(), obszar.height(), brzeg.height(), najmniej.height());
    return bledy;
}

inline QStringList bledy_miejsca(const QWidget &okno)
{
    const QRect ramka = okno.frameGeometry();
    return bledy_miejsca(ramka, ramka.size() - okno.size(), okno.minimumSize());
}

} // namespace test
