#include "Przyciski.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace marlune {

QPushButton *przycisk_dialogu(QWidget *dialog, const char *nazwa, const QString &podpis, bool domyslny)
{
    auto *b = new QPushButton(podpis, dialog);
    b->setObjectName(QString::fromLatin1(nazwa));
    // No accessible name of its own: screen readers then read the caption,
    // also after a dialog changes it (a fixed name would go stale).
    b->setDefault(domyslny);
    return b;
}

QHBoxLayout *rzad_przyciskow(std::initializer_list<QPushButton *> przyciski)
{
    auto *rzad = new QHBoxLayout;
    rzad->addStretch(1);
    for (QPushButton *b : przyciski)
        rzad->addWidget(b);
    return rzad;
}

} // namespace marlune
