// A screen reader's actions reach the program while a modal box waits for
// the user: they arrive through the box's own event loop, one level deeper
// than the command that showed it. The seams answer boxes at once, with no
// loop of their own; a test gives a command "during" a box by running it
// inside a loop of its own, as the box's would.
#pragma once

#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

namespace test {

inline void w_petli_okna(const std::function<void()> &akcja)
{
    const int poziom = QThread::currentThread()->loopLevel();
    QEventLoop petla;
    bool glebiej = false;
    QTimer::singleShot(0, &petla, [&] {
        glebiej = QThread::currentThread()->loopLevel() > poziom;
        akcja();
        petla.quit();
    });
    petla.exec();
    QVERIFY(glebiej);
}

} // namespace test
