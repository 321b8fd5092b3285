// Hover hints of list boxes whose lines can be wider than the box: the line
// under the mouse pointer shows its full text as its hint when that text is
// at least as wide as the box, and no hint otherwise. One helper for every
// such list, so they all behave alike.
#pragma once

#include <QString>
#include <functional>

class QListWidget;

namespace marlune {

// Lines added after the text of a row's hint (empty for none).
using DopisekPodpowiedzi = std::function<QString(int wiersz)>;

// The hint of a row: empty when the row does not exist or its text fits.
QString podpowiedz_wiersza(const QListWidget *lista, int wiersz, const DopisekPodpowiedzi &dopisek = {});

// Gives the list its hover hints (the hint moves with the row under the
// pointer and disappears on a row that fits).
void wlacz_podpowiedzi_listy(QListWidget *lista, DopisekPodpowiedzi dopisek = {});

} // namespace marlune
