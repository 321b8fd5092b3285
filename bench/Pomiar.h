#pragma once
// Timers the benchmarks share; Qt alone, so that a benchmark of the plain
// QScintilla library can use them too.

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// CPU time of this thread, which a busy shared machine does not inflate.
inline double czas_procesora_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The middle value (the upper of the two middle ones), 0 for none.
inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Czas {
    double ms = 0;         // wall time
    double procesor = 0;   // CPU time of the thread
};

} // namespace bench
