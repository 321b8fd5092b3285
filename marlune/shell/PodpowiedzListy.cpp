/*
 * Shows a row's full text as a tooltip when the list is too narrow for it. A filter on the list's
 * viewport catches the tooltip event, finds the row under the pointer and asks
 * `podpowiedz_wiersza` for the text; an empty answer hides any hint still on display.
 */
#include "PodpowiedzListy.h"

#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

namespace marlune {

QString podpowiedz_wiersza(const QListWidget *lista, int wiersz, const DopisekPodpowiedzi &dopisek)
{
    const QListWidgetItem *p = lista ? lista->item(wiersz) : nullptr;
    if (!p)
        return {};
    // Equal widths still give a hint: in a viewport of 200 pixels a text of 199 gives none, one of
    // 200 does.
    if (lista->fontMetrics().horizontalAdvance(p->text()) < lista->viewport()->width())
        return {};
    const QString reszta = dopisek ? dopisek(wiersz) : QString();
    return reszta.isEmpty() ? p->text() : p->text() + QStringLiteral("\r\n") + reszta;
}

namespace {

class FiltrPodpowiedzi : public QObject {
public:
    // The list is the parent, so the filter is deleted with it.
    FiltrPodpowiedzi(QListWidget *lista, DopisekPodpowiedzi dopisek)
        : QObject(lista), lista_(lista), dopisek_(std::move(dopisek))
    {
    }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::ToolTip || obiekt != lista_->viewport())
            return false;
        const auto *h = static_cast<QHelpEvent *>(zdarzenie);
        const QModelIndex i = lista_->indexAt(h->pos());
        const QString tekst = podpowiedz_wiersza(lista_, i.isValid() ? i.row() : -1, dopisek_);
        if (tekst.isEmpty())
            QToolTip::hideText();
        else // shown while the pointer stays on this row
            QToolTip::showText(h->globalPos(), tekst, lista_->viewport(), lista_->visualRect(i));
        // Handled here even without a hint, so the viewport does not process the event as well.
        return true;
    }

private:
    QListWidget *lista_;
    DopisekPodpowiedzi dopisek_;
};

} // namespace

void wlacz_podpowiedzi_listy(QListWidget *lista, DopisekPodpowiedzi dopisek)
{
    if (!lista)
        return;
    lista->setMouseTracking(true);
    lista->viewport()->installEventFilter(new FiltrPodpowiedzi(lista, std::move(dopisek)));
}

} // namespace marlune
