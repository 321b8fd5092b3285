#include "UkladRzedu.h"

#include <QWidget>

#include <algorithm>

namespace marlune {

UkladRzedu::UkladRzedu(QWidget *rodzic) : QLayout(rodzic)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

UkladRzedu::~UkladRzedu()
{
    qDeleteAll(pozycje_);
}

void UkladRzedu::addItem(QLayoutItem *pozycja)
{
    pozycje_ << pozycja;
    invalidate();
}

int UkladRzedu::count() const
{
    return int(pozycje_.size());
}

QLayoutItem *UkladRzedu::itemAt(int indeks) const
{
    return pozycje_.value(indeks);
}

QLayoutItem *UkladRzedu::takeAt(int indeks)
{
    if (indeks < 0 || indeks >= pozycje_.size())
        return nullptr;
    QLayoutItem *p = pozycje_.takeAt(indeks);
    invalidate();
    return p;
}

QSize UkladRzedu::rozmiar(bool najmniejszy) const
{
    int szerokosc = 0, wysokosc = 0;
    for (const QLayoutItem *p : pozycje_) {
        if (p->isEmpty())
            continue;
        szerokosc += p->sizeHint().width();
        wysokosc = std::max(wysokosc, najmniejszy ? p->minimumSize().height() : p->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    // Its least width is its margins: what does not fit is cut off.
    return QSize((najmniejszy ? 0 : szerokosc) + m.left() + m.right(), wysokosc + m.top() + m.bottom());
}

QSize UkladRzedu::sizeHint() const
{
    return rozmiar(false);
}

QSize UkladRzedu::minimumSize() const
{
    return rozmiar(true);
}

void UkladRzedu::setGeometry(const QRect &prostokat)
{
    QLayout::setGeometry(prostokat);
    const QRect wnetrze = contentsRect();
    int x = wnetrze.left();
    for (QLayoutItem *p : pozycje_) {
        if (p->isEmpty())
            continue;
        const int szerokosc = p->sizeHint().width();
        p->setGeometry(QRect(x, wnetrze.top(), szerokosc, wnetrze.height()));
        x += szerokosc;
    }
}

Qt::Orientations UkladRzedu::expandingDirections() const
{
    return {};
}

} // namespace marlune
