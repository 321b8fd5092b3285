#include "PasekPrzyciskow.h"

#include "Polecenia.h"
#include "UkladRzedu.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace {

// A plain widget is a "client" to a screen reader; this one is a tool bar.
QAccessibleInterface *dostep_paska_przyciskow(const QString &klasa, QObject *obiekt)
{
    if (klasa == QLatin1String("PasekPrzyciskow") && obiekt && obiekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(obiekt), QAccessible::ToolBar);
    return nullptr;
}

} // namespace

PasekPrzyciskow::PasekPrzyciskow(QWidget *rodzic)
    : QWidget(rodzic), uklad_(new marlune::UkladRzedu(this)), wiecej_(new QToolButton(this)), menu_(new QMenu(this))
{
    static const bool dostep = (QAccessible::installFactory(dostep_paska_przyciskow), true);
    Q_UNUSED(dostep);
    wiecej_->setObjectName(QStringLiteral("PrzyciskWiecej"));
    wiecej_->setAutoRaise(true);
    wiecej_->setFixedSize(14, 22);
    const QIcon strzalka = style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, wiecej_);
    if (strzalka.isNull())
        wiecej_->setText(QStringLiteral("»"));
    else
        wiecej_->setIcon(strzalka);
    wiecej_->setToolTip(QStringLiteral("Więcej przycisków"));
    wiecej_->setAccessibleName(wiecej_->toolTip());
    // Its own click opens the list, never a nested loop of the menu's own:
    // a screen reader's press goes the same way.
    connect(wiecej_, &QToolButton::clicked, this, &PasekPrzyciskow::pokaz_schowane);
    menu_->setObjectName(QStringLiteral("MenuWiecej"));
    menu_->setAccessibleName(wiecej_->toolTip());
    uklad_->ustaw_wiecej(wiecej_);
}

void PasekPrzyciskow::dodaj(QWidget *element)
{
    elementy_ << element;
    uklad_->addWidget(element);
}

QList<QToolButton *> PasekPrzyciskow::schowane() const
{
    QList<QToolButton *> b;
    for (QWidget *w : uklad_->schowane())
        if (auto *p = qobject_cast<QToolButton *>(w))
            b << p;
    return b;
}

void PasekPrzyciskow::pokaz_schowane()
{
    menu_->clear();
    bool odstep = false;
    for (QWidget *w : uklad_->schowane()) {
        auto *b = qobject_cast<QToolButton *>(w);
        if (!b) {
            // A spacer parts the groups, as on the bar.
            odstep = !menu_->isEmpty();
            continue;
        }
        if (odstep)
            menu_->addSeparator();
        odstep = false;
        // "&" in a name is no mnemonic here.
        QAction *a = menu_->addAction(b->icon(), QString(b->accessibleName()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setEnabled(b->isEnabled());
        a->setCheckable(b->isCheckable());
        a->setChecked(b->isChecked());
        QPointer<QToolButton> przycisk = b;
        connect(a, &QAction::triggered, this, [this, przycisk] {
            // A screen reader's press leaves the menu open: close it before
            // the command, which may open a window of its own.
            menu_->hide();
            if (przycisk && przycisk->isEnabled()) {
                if (auto *okno = qobject_cast<TForm1 *>(window()); okno && okno->polecenia)
                    okno->polecenia->z_menu(menu_, [&] { przycisk->click(); });
                else
                    przycisk->click();
            }
        });
    }
    if (menu_->isEmpty())
        return;
    const QSize rozmiar = menu_->sizeHint();
    // Under "»", its right edge at the button's: the window's right end.
    menu_->popup(wiecej_->mapToGlobal(QPoint(wiecej_->width() - rozmiar.width(), wiecej_->height())));
}
