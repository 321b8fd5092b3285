// Pictures of the toolbar buttons, drawn at start-up: standard pictures of
// the style where one fits, otherwise a short glyph of what the button does.
#pragma once

#include <QIcon>
#include <QString>

class QStyle;

QIcon ikona_przycisku(const QString &nazwa, const QStyle *styl);
