/*
 * Splits text into lines, drops repeated ones and sorts the rest by Polish collation. SortLines
 * removes duplicates first, then sorts line numbers by precomputed collation keys and only at the
 * end moves the lines into their new order.
 */
#include "Sortowanie.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace marlune {

QStringList linie_tekstu(const QString &tekst)
{
    QStringList linie;
    qsizetype p = 0;
    const qsizetype n = tekst.size();
    while (p < n) {
        qsizetype k = p;
        while (k < n && tekst[k] != QLatin1Char('\r') && tekst[k] != QLatin1Char('\n'))
            ++k;
        // An empty line between two breaks is kept: "a\r\n\r\nb\n" gives "a", "" and "b", and an
        // empty text gives no lines.
        linie.append(tekst.mid(p, k - p));
        if (k < n && tekst[k] == QLatin1Char('\r')) {
            ++k;
            if (k < n && tekst[k] == QLatin1Char('\n'))
                ++k;
        } else if (k < n) {
            ++k;
        }
        p = k;
    }
    return linie;
}

void usun_powtarzajace_sie_linie(QStringList &linie, bool wielkosc_liter)
{
    QSet<QString> byly;
    byly.reserve(linie.size());
    QStringList wynik;
    wynik.reserve(linie.size());
    for (QString &l : linie) {
        // The key is taken before the line is moved out below. Without the case option "Ala" and
        // "ala" share a key, and the spelling met first survives.
        const QString klucz = wielkosc_liter ? l : l.toCaseFolded();
        if (byly.contains(klucz))
            continue;
        byly.insert(klucz);
        wynik.append(std::move(l));
    }
    linie = std::move(wynik);
}

void SortLines(QStringList &linie, const OpcjeSortowania &opcje)
{
    // Has to run before sorting, while "first of each group" still means input order.
    if (opcje.usun_duplikaty)
        usun_powtarzajace_sie_linie(linie, opcje.wielkosc_liter);
    QCollator kolator(QLocale(QLocale::Polish, QLocale::Poland));
    kolator.setCaseSensitivity(opcje.wielkosc_liter ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Keys once per line instead of collating at every comparison.
    std::vector<QCollatorSortKey> klucze;
    klucze.reserve(size_t(linie.size()));
    for (const QString &l : linie)
        klucze.push_back(kolator.sortKey(l));
    std::vector<qsizetype> porzadek(size_t(linie.size()));
    std::iota(porzadek.begin(), porzadek.end(), 0);
    // Ascending, a later line before an earlier one it equals (each line goes
    // in front of the lines it equals); descending is that order reversed.
    std::sort(porzadek.begin(), porzadek.end(), [&](qsizetype a, qsizetype b) {
        const int c = klucze[size_t(a)].compare(klucze[size_t(b)]);
        // The index breaks ties, so no two entries compare equal and std::sort, which is not
        // stable, still gives one fixed result. For «b», «A», «a», «B» the order is 2, 1, 3, 0.
        return c < 0 || (c == 0 && a > b);
    });
    if (opcje.malejaco)
        std::reverse(porzadek.begin(), porzadek.end());
    QStringList wynik;
    wynik.reserve(linie.size());
    // Each index occurs once, so no line is moved from twice.
    for (qsizetype i : porzadek)
        wynik.append(std::move(linie[i]));
    linie = std::move(wynik);
}

} // namespace marlune
