/*
 * Gives a list widget tooltips for rows too wide for it, through one helper object that filters
 * the viewport's events. Mouse moves keep track of the row under the pointer and withdraw the old
 * hint when it changes; the tooltip event then works out the text for its own position and shows
 * or hides it. Leaving the viewport forgets the row.
 */
#include "PodpowiedziList.h"

#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolTip>
#include <utility>

PodpowiedziListy::PodpowiedziListy(QListWidget *lista, DopisekPodpowiedzi dopisek)
    : QObject(lista), lista_(lista), dopisek_(std::move(dopisek))
{
    // `wlacz_podpowiedzi_listy` finds an existing helper by this name, so the two strings must
    // stay the same.
    setObjectName(QStringLiteral("PodpowiedziListy"));
    lista->setMouseTracking(true);
    // Without tracking, moves would arrive only while a mouse button is held down.
    lista->viewport()->setMouseTracking(true);
    lista->viewport()->installEventFilter(this);
}

QString PodpowiedziListy::podpowiedz_wiersza(int wiersz) const
{
    const QListWidgetItem *pozycja = lista_->item(wiersz);
    if (!pozycja)
        return {};
    const QString tekst = pozycja->text();
    // A text exactly as wide as the viewport counts as too wide and gets its hint.
    if (QFontMetrics(lista_->font()).horizontalAdvance(tekst) < lista_->viewport()->width())
        return {};
    const QString reszta = dopisek_ ? dopisek_(wiersz) : QString();
    return reszta.isEmpty() ? tekst : tekst + QStringLiteral("\r\n") + reszta;
}

QString PodpowiedziListy::podpowiedz(const QPoint &punkt) const
{
    // Over empty space there is no item, the row becomes -1 and the hint is empty.
    return podpowiedz_wiersza(lista_->row(lista_->itemAt(punkt)));
}

bool PodpowiedziListy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if (typ != QEvent::MouseMove && typ != QEvent::ToolTip && typ != QEvent::Leave)
        return false;
    if (obiekt != lista_->viewport())
        return false;
    if (typ == QEvent::MouseMove) {
        const auto *mysz = static_cast<QMouseEvent *>(zdarzenie);
        const int pozycja = lista_->row(lista_->itemAt(mysz->position().toPoint()));
        // Moving within row 3 leaves its hint alone; going from 3 to 4, or to empty space (-1),
        // hides it.
        if (pozycja != ostatnia_pozycja_) {
            QToolTip::hideText();
            ostatnia_pozycja_ = pozycja;
        }
    } else if (typ == QEvent::ToolTip) {
        const auto *pomoc = static_cast<QHelpEvent *>(zdarzenie);
        const QModelIndex indeks = lista_->indexAt(pomoc->pos());
        const QString tekst = podpowiedz_wiersza(indeks.isValid() ? indeks.row() : -1);
        if (tekst.isEmpty())
            QToolTip::hideText();
        else // shown while the pointer stays on this row
            QToolTip::showText(pomoc->globalPos(), tekst, lista_->viewport(), lista_->visualRect(indeks));
        return true;
    } else {
        // Coming back to the same row then counts as a change.
        ostatnia_pozycja_ = -1;
    }
    return false;
}

namespace marlune {

PodpowiedziListy *wlacz_podpowiedzi_listy(QListWidget *lista, DopisekPodpowiedzi dopisek)
{
    if (!lista)
        return nullptr;
    if (auto *p = lista->findChild<PodpowiedziListy *>(QStringLiteral("PodpowiedziListy"),
                                                       Qt::FindDirectChildrenOnly))
        return p;
    return new PodpowiedziListy(lista, std::move(dopisek));
}

} // namespace marlune
