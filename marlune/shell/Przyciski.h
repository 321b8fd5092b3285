// The push buttons at the foot of our dialogs, made one way: named as
// designed, the default one answers Enter; a button with the focus answers
// Enter itself, as the user expects from the keyboard. The accessible name
// is the caption as shown, whenever the caption changes.
#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace marlune {

QPushButton *przycisk_dialogu(QWidget *dialog, const char *nazwa, const QString &podpis,
                              bool domyslny = false);

// The buttons side by side at the right of one row.
QHBoxLayout *rzad_przyciskow(std::initializer_list<QPushButton *> przyciski);

} // namespace marlune
