#include "PodpowiedziList.h"

#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolTip>

PodpowiedziListy::PodpowiedziListy(QListWidget *lista) : QObject(lista), lista_(lista)
{
    setObjectName(QStringLiteral("PodpowiedziListy"));
    lista->setMouseTracking(true);
    lista->viewport()->setMouseTracking(true);
    lista->viewport()->installEventFilter(this);
}

QString PodpowiedziListy::podpowiedz(const QPoint &punkt) const
{
    const QListWidgetItem *pozycja = lista_->itemAt(punkt);
    if (!pozycja)
        return {};
    const QString tekst = pozycja->text();
    const int szerokosc = QFontMetrics(lista_->font()).horizontalAdvance(tekst);
    return szerokosc >= lista_->viewport()->width() ? tekst : QString();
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
        if (pozycja != ostatnia_pozycja_) {
            QToolTip::hideText();
            ostatnia_pozycja_ = pozycja;
        }
    } else if (typ == QEvent::ToolTip) {
        const auto *pomoc = static_cast<QHelpEvent *>(zdarzenie);
        const QString tekst = podpowiedz(pomoc->pos());
        if (tekst.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pomoc->globalPos(), tekst, lista_->viewport());
        return true;
    } else {
        ostatnia_pozycja_ = -1;
    }
    return false;
}

namespace marlune {

PodpowiedziListy *wlacz_podpowiedzi_listy(QListWidget *lista)
{
    if (!lista)
        return nullptr;
    if (auto *p = lista->findChild<PodpowiedziListy *>(QStringLiteral("PodpowiedziListy"),
                                                       Qt::FindDirectChildrenOnly))
        return p;
    return new PodpowiedziListy(lista);
}

} // namespace marlune
