/*
 * Runs handlers looked up by name in a hash, and lists the names in use that have none.
 */
#include "RejestrObslugi.h"

#include <algorithm>

namespace marlune {

void RejestrObslugi::dodaj(const QString &nazwa, Obsluga obsluga)
{
    // A second handler under the same name replaces the first.
    obslugi_.insert(nazwa, std::move(obsluga));
}

bool RejestrObslugi::wywolaj(const QString &nazwa, QObject *nadawca) const
{
    const auto it = obslugi_.constFind(nazwa);
    // An empty std::function counts as unbound, since calling it would throw.
    if (it == obslugi_.constEnd() || !*it)
        return false;
    (*it)(nadawca);
    return true;
}

QStringList RejestrObslugi::niezwiazane(const QSet<QString> &uzyte) const
{
    QStringList wynik;
    for (const auto &n : uzyte)
        if (!n.isEmpty() && !obslugi_.contains(n))
            wynik << n;
    std::sort(wynik.begin(), wynik.end(), [](const QString &a, const QString &b) {
        // MenuItem2Click before MenuItem10Click
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    });
    return wynik;
}

} // namespace marlune
