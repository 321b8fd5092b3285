#include "UkladRzedu.h"

#include <QWidget>

#include <algorithm>
#include <climits>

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
    if (p->widget())
        schowane_.remove(p->widget());
    invalidate();
    return p;
}

void UkladRzedu::ustaw_wiecej(QWidget *wiecej)
{
    wiecej_ = wiecej;
    if (wiecej_)
        wiecej_->hide();
    invalidate();
}

QList<QWidget *> UkladRzedu::schowane() const
{
    QList<QWidget *> w;
    for (const QLayoutItem *p : pozycje_)
        if (p->widget() && schowane_.contains(p->widget()))
            w << p->widget();
    return w;
}

bool UkladRzedu::w_rzedzie(const QLayoutItem *pozycja) const
{
    return !pozycja->isEmpty() || (pozycja->widget() && schowane_.contains(pozycja->widget()));
}

namespace {

// A control's width as a layout gives it when shown, also while hidden.
int szerokosc_kontrolki(const QWidget *w)
{
    return w->sizeHint().expandedTo(w->minimumSizeHint()).boundedTo(w->maximumSize()).expandedTo(w->minimumSize()).width();
}

} // namespace

int UkladRzedu::szerokosc(const QLayoutItem *pozycja)
{
    // The toolkit gives a hidden control's item no size: the row keeps the
    // width it has when shown.
    if (const QWidget *w = pozycja->widget())
        return szerokosc_kontrolki(w);
    return pozycja->sizeHint().width();
}

QSize UkladRzedu::rozmiar(bool najmniejszy) const
{
    int suma = 0, wysokosc = 0;
    for (const QLayoutItem *p : pozycje_) {
        if (!w_rzedzie(p))
            continue;
        suma += szerokosc(p);
        wysokosc = std::max(wysokosc, najmniejszy ? p->minimumSize().height() : p->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    // Its least width is its margins: what does not fit is cut off.
    return QSize((najmniejszy ? 0 : suma) + m.left() + m.right(), wysokosc + m.top() + m.bottom());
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
    // Showing or hiding a control lays the row out again at once: that
    // inner pass would see a control half shown; this pass decides.
    if (uklada_)
        return;
    QLayout::setGeometry(prostokat);
    const QRect wnetrze = contentsRect();
    // Where the controls must end: the row's right edge, or the left edge
    // of "»" when they do not all fit.
    int koniec = INT_MAX;
    if (wiecej_) {
        int suma = 0;
        for (const QLayoutItem *p : pozycje_)
            if (w_rzedzie(p))
                suma += szerokosc(p);
        if (suma > wnetrze.width())
            koniec = wnetrze.left() + wnetrze.width() - szerokosc_kontrolki(wiecej_);
    }
    QList<QWidget *> do_ukrycia, do_pokazania;
    int x = wnetrze.left();
    bool miesci_sie = true;
    for (QLayoutItem *p : pozycje_) {
        if (!w_rzedzie(p))
            continue;
        const int szer = szerokosc(p);
        QWidget *w = p->widget();
        // Once one does not fit, the rest stay hidden too: the order holds.
        miesci_sie = miesci_sie && x + szer <= koniec;
        if (w && !miesci_sie) {
            if (!schowane_.contains(w))
                do_ukrycia << w;
            continue;
        }
        if (w && schowane_.contains(w))
            do_pokazania << w;
        p->setGeometry(QRect(x, wnetrze.top(), szer, wnetrze.height()));
        x += szer;
    }
    const bool potrzebny = koniec != INT_MAX;
    if (wiecej_ && potrzebny)
        wiecej_->setGeometry(QRect(koniec, wnetrze.top(), szerokosc_kontrolki(wiecej_), wnetrze.height()));
    uklada_ = true;
    for (QWidget *w : std::as_const(do_ukrycia)) {
        schowane_.insert(w);
        w->hide();
    }
    for (QWidget *w : std::as_const(do_pokazania)) {
        w->show();
        schowane_.remove(w);
    }
    if (wiecej_ && wiecej_->isHidden() == potrzebny)
        wiecej_->setVisible(potrzebny);
    uklada_ = false;
}

Qt::Orientations UkladRzedu::expandingDirections() const
{
    return {};
}

} // namespace marlune
