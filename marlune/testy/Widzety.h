// Widgets as the tests read and drive them: the texts of a list in order,
// and a window made active the way a user finds it.
#pragma once

#include "ProgramTestow.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>

namespace test {

inline QStringList elementy(const QListWidget *l)
{
    QStringList w;
    for (int i = 0; i < l->count(); ++i)
        w << l->item(i)->text();
    return w;
}

// Active, so its shortcuts work; waits until the window system agrees.
inline void aktywuj(QWidget *okno)
{
    okno->activateWindow();
    QVERIFY(QTest::qWaitFor([okno] { return QApplication::activeWindow() == okno; }));
}

} // namespace test
