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

// Sorts in place: ascending or descending by Polish collation, lines that
// compare equal keep their order.
void SortLines(QStringList &linie, const OpcjeSortowania &opcje);

} // namespace marlune
