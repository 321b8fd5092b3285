/*
 * Builds the status bar as a row of fixed-width labels inside one container widget and lets
 * callers read, fill and resize them by index. A label's position in `panele_` is the panel number
 * used throughout, by the accessors as well as the click signals. Mouse events on the labels come
 * back through the bar's event filter, which turns them into those signals.
 */
#include "PasekStanu.h"
#include "UkladRzedu.h"

#include <QEvent>
#include <QMouseEvent>
#include <stdexcept>

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    // Width and alignment of the panels from left to right; the position here becomes the panel
    // number. The widths add up to 765 pixels, so a window narrower than that cuts off panel 7
    // first.
    const struct {
        int szerokosc;
        Qt::Alignment wyrownanie;
    } projekt[] = {{100, Qt::AlignCenter}, {100, Qt::AlignLeft}, {95, Qt::AlignLeft},
                   {50, Qt::AlignLeft},    {50, Qt::AlignLeft},  {60, Qt::AlignLeft},
                   {160, Qt::AlignLeft},   {150, Qt::AlignLeft}};
    // The panels keep their widths in a narrow window: the last ones are
    // cut off at the right, as the toolbar pages' buttons are.
    auto *rzad = new QWidget(this);
    rzad->setObjectName(QStringLiteral("StatusBar1Panele"));
    auto *uklad = new marlune::UkladRzedu(rzad);
    int i = 0;
    for (const auto &p : projekt) {
        auto *l = new QLabel(rzad);
        l->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i++));
        l->setFixedWidth(p.szerokosc);
        l->setAlignment(p.wyrownanie | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->installEventFilter(this);
        uklad->addWidget(l);
        panele_ << l;
    }
    addWidget(rzad);
}

QString TStatusBar::tekst(int panel) const
{
    // Valid numbers are 0 to 7; anything else throws instead of being ignored.
    if (panel < 0 || panel >= panele_.size())
        throw std::out_of_range("status bar panel");
    return panele_[panel]->text();
}

void TStatusBar::ustaw_tekst(int panel, const QString &tekst)
{
    if (panel < 0 || panel >= panele_.size())
        throw std::out_of_range("status bar panel");
    panele_[panel]->setText(tekst);
    // The accessible name loses the blanks at both ends, while the label keeps them as given.
    panele_[panel]->setAccessibleName(tekst.trimmed());
}

void TStatusBar::ustaw_szerokosc(int panel, int szerokosc)
{
    if (panel < 0 || panel >= panele_.size())
        throw std::out_of_range("status bar panel");
    panele_[panel]->setFixedWidth(szerokosc);
}

bool TStatusBar::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    auto *etykieta = qobject_cast<QLabel *>(obiekt);
    // Stays -1 for any object that is not a panel, so its events pass through without a signal.
    const int nr = etykieta ? int(panele_.indexOf(etykieta)) : -1;
    if (nr >= 0) {
        if (zdarzenie->type() == QEvent::MouseButtonDblClick)
            emit dwuklik(nr);
        else if (zdarzenie->type() == QEvent::MouseButtonPress)
            emit klik(nr, static_cast<QMouseEvent *>(zdarzenie)->button());
    }
    return QStatusBar::eventFilter(obiekt, zdarzenie);
}
