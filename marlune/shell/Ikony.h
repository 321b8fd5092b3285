// Pictures of the toolbar buttons: the icon of the user's theme (then of
// the fallback theme) named in the toolbar data, or a picture drawn at the
// screen's own density where no theme icon fits or none is installed.
#pragma once

#include <QIcon>
#include <QString>

// Makes the icon themes reachable: the XDG icon folders searched (some
// platforms give Qt none) and the fallback theme named, light or dark to
// suit the palette. Safe to call again.
void przygotuj_motyw_ikon();

// The icon of that name in the user's theme or the fallback theme; null
// when neither has it.
QIcon ikona_motywu(const QString &nazwa);

// The picture of a toolbar button by its name; null for a button that has
// none (the narrow drop-down buttons, which show an arrow).
QIcon ikona_przycisku(const QString &nazwa);

// The picture drawn for a description of the toolbar data ("#radio",
// "JS+zakaz", a short text), over the given theme icon where it has one.
QIcon rysowana_ikona(const QString &rysunek, const QIcon &podstawa = QIcon());
