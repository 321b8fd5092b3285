// Linked into every test program: Qt paints on the thread that asks.
//
// Qt's raster engine splits a fill of more than about a hundred lines into
// pieces for its global thread pool and waits for them, unless the painting
// thread is one of the pool's own (it asks QThreadPool::contains). The
// tests show their windows offscreen and paint them after nearly every
// step; under the sanitizers handing each fill to the pool and back cost
// about a seventh of the tests' CPU time (a quarter of the command sweep's),
// more than the fills themselves, most of it in the kernel's wake-ups. Answered yes, Qt paints the same
// pixels on the asking thread. Nothing of the editor's own asks the pool
// this, and the programs the tests start (the editor itself) keep Qt's
// behaviour.
#include <QThreadPool>

bool QThreadPool::contains(const QThread *) const
{
    return true;
}
