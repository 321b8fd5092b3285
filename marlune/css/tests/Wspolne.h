// Shared by the tests of the CSS tools: the editor states written with
// markers and the document kinds, as the insertion tests write them.
#pragma once

#include "../../html/tests/Wspolne.h"

#include <QAction>

// Caret line and column of the active editor as "line:column".
inline QString miejsce_kursora(const TSynEdit *e)
{
    return QString::number(e->CaretY()) + QLatin1Char(':') + QString::number(e->CaretX());
}
