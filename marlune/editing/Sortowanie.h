// Sorting lines of text: Polish collation, stable, with duplicates removed
// by the letter-case option.
#pragma once

#include <QStringList>

namespace marlune {

struct OpcjeSortowania {
    bool malejaco = false;
    bool wielkosc_liter = false; // letter case counts (for order and for duplicates)
    bool usun_duplikaty = false;
};

// The lines of a text as a line list counts them: split at CR LF, CR and
// LF; a line break at the very end starts no further line.
QStringList linie_tekstu(const QString &tekst);

// Drops every line equal to an earlier one; equal means identical with the
// letter-case option, equal after case folding without it. The first of
// each group stays.
void usun_powtarzajace_sie_linie(QStringList &linie, bool wielkosc_liter);

// Sorts in place by Polish collation. Ascending puts lines that compare
// equal in reverse input order («b», «A», «a», «B» without the case option
// gives «a», «A», «B», «b»); descending is the ascending order reversed, so
// equal lines keep their input order.
void SortLines(QStringList &linie, const OpcjeSortowania &opcje);

} // namespace marlune
