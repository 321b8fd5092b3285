#include "KartyWieloRzedowe.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

PasekKartWieloRzedowy::PasekKartWieloRzedowy(QWidget *rodzic) : QTabBar(rodzic)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
    // Hover follows the toolkit's own one-row layout: left off.
    setAttribute(Qt::WA_Hover, false);
}

int PasekKartWieloRzedowy::szerokosc_ukladu() const
{
    if (auto *karty = qobject_cast<QTabWidget *>(parentWidget()))
        return qMax(1, karty->width());
    return qMax(1, width());
}

QList<QRect> PasekKartWieloRzedowy::uloz(int szerokosc) const
{
    QList<QRect> wynik;
    const int n = count();
    if (n == 0)
        return wynik;
    // Rows filled from the left; when more than one is needed, each row is
    // stretched to the full width, as multi-row tabs are drawn.
    QList<QList<int>> rzedy{{}};
    int zajete = 0;
    QList<int> szerokosci;
    int wysokosc = 0;
    for (int i = 0; i < n; ++i) {
        const QSize s = tabSizeHint(i);
        szerokosci << qMin(s.width(), szerokosc);
        wysokosc = qMax(wysokosc, s.height());
        if (!rzedy.last().isEmpty() && zajete + szerokosci[i] > szerokosc) {
            rzedy.append(QList<int>());
            zajete = 0;
        }
        rzedy.last().append(i);
        zajete += szerokosci[i];
    }
    wynik.resize(n);
    for (int r = 0; r < rzedy.size(); ++r) {
        const QList<int> &rzad = rzedy[r];
        int suma = 0;
        for (int i : rzad)
            suma += szerokosci[i];
        const int zapas = rzedy.size() > 1 ? szerokosc - suma : 0;
        int x = 0;
        for (int k = 0; k < rzad.size(); ++k) {
            const int i = rzad[k];
            int w = szerokosci[i] + zapas / int(rzad.size());
            if (k == rzad.size() - 1 && rzedy.size() > 1)
                w = szerokosc - x;
            wynik[i] = QRect(x, r * wysokosc, w, wysokosc);
            x += w;
        }
    }
    return wynik;
}

QRect PasekKartWieloRzedowy::prostokat_karty(int indeks) const
{
    return uloz(szerokosc_ukladu()).value(indeks);
}

int PasekKartWieloRzedowy::liczba_rzedow() const
{
    const QList<QRect> p = uloz(szerokosc_ukladu());
    return p.isEmpty() || p.last().height() == 0 ? 1 : p.last().bottom() / p.last().height() + 1;
}

int PasekKartWieloRzedowy::indeks_w_punkcie(const QPoint &punkt) const
{
    const QList<QRect> p = uloz(szerokosc_ukladu());
    for (int i = 0; i < p.size(); ++i)
        if (p[i].contains(punkt))
            return i;
    return -1;
}

QSize PasekKartWieloRzedowy::sizeHint() const
{
    const int szerokosc = szerokosc_ukladu();
    const QList<QRect> p = uloz(szerokosc);
    int dol = 0;
    for (const QRect &r : p)
        dol = qMax(dol, r.bottom() + 1);
    return QSize(szerokosc, dol);
}

QSize PasekKartWieloRzedowy::minimumSizeHint() const
{
    // Narrower panels take more rows, never a clipped caption.
    return QSize(0, sizeHint().height());
}

void PasekKartWieloRzedowy::paintEvent(QPaintEvent *)
{
    QPainter malarz(this);
    const QList<QRect> p = uloz(szerokosc_ukladu());
    const int biezaca = currentIndex();
    auto rysuj = [&](int i) {
        QStyleOptionTab opcje;
        initStyleOption(&opcje, i);
        opcje.rect = p[i];
        const bool pierwsza = p[i].x() == 0;
        const bool ostatnia = i + 1 >= p.size() || p[i + 1].y() != p[i].y();
        opcje.position = pierwsza && ostatnia ? QStyleOptionTab::OnlyOneTab
                         : pierwsza           ? QStyleOptionTab::Beginning
                         : ostatnia           ? QStyleOptionTab::End
                                              : QStyleOptionTab::Middle;
        style()->drawControl(QStyle::CE_TabBarTab, &opcje, &malarz, this);
    };
    for (int i = 0; i < p.size(); ++i)
        if (i != biezaca)
            rysuj(i);
    if (biezaca >= 0 && biezaca < p.size())
        rysuj(biezaca);
}

void PasekKartWieloRzedowy::mousePressEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() != Qt::LeftButton) {
        zdarzenie->ignore();
        return;
    }
    const int i = indeks_w_punkcie(zdarzenie->position().toPoint());
    if (i >= 0 && isTabEnabled(i))
        setCurrentIndex(i);
    zdarzenie->accept();
}

void PasekKartWieloRzedowy::mouseMoveEvent(QMouseEvent *zdarzenie)
{
    zdarzenie->accept();
}

void PasekKartWieloRzedowy::mouseReleaseEvent(QMouseEvent *zdarzenie)
{
    zdarzenie->accept();
}

void PasekKartWieloRzedowy::resizeEvent(QResizeEvent *zdarzenie)
{
    QTabBar::resizeEvent(zdarzenie);
    const int rzedy = liczba_rzedow();
    if (rzedy != liczba_rzedow_) {
        liczba_rzedow_ = rzedy;
        updateGeometry();
    }
}

void PasekKartWieloRzedowy::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    const int rzedy = liczba_rzedow();
    if (rzedy != liczba_rzedow_) {
        liczba_rzedow_ = rzedy;
        updateGeometry();
    }
    update();
}

KartyWieloRzedowe::KartyWieloRzedowe(QWidget *rodzic) : QTabWidget(rodzic), pasek_(new PasekKartWieloRzedowy)
{
    setTabBar(pasek_);
}

void KartyWieloRzedowe::resizeEvent(QResizeEvent *zdarzenie)
{
    // The rows depend on the width: the bar's height is asked again.
    pasek_->updateGeometry();
    QTabWidget::resizeEvent(zdarzenie);
}
