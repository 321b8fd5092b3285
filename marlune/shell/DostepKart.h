// A tab bar as a screen reader sees it, for bars whose tabs the toolkit's
// own description gets wrong: tabs drawn in rows of their own, or a press
// that must pass the program's own rule. The bar's owner describes the
// tabs with an OpisKart; each tab is a page tab with a press action.
// (Implemented beside the multi-row bar, KartyWieloRzedowe.cpp.)
#pragma once

#include <QPoint>
#include <QRect>

class QString;
class QTabBar;
class QTabWidget;

namespace marlune {

class OpisKart {
public:
    virtual ~OpisKart() = default;
    // Where tab `indeks` is drawn, in the bar's coordinates; empty for a
    // hidden tab.
    virtual QRect prostokat_karty(int indeks) const = 0;
    // The tab drawn at the point, -1 for none.
    virtual int indeks_w_punkcie(const QPoint &punkt) const = 0;
    // A screen reader's press of an enabled, visible tab.
    virtual void nacisnij_karte(int indeks) = 0;
};

// From now on the bar's tabs are told as `opis` gives them; `opis` lives as
// long as the bar.
void opisz_karty(QTabBar *pasek, OpisKart *opis);

// Names a tab widget and its tab list as a whole (the toolkit names a tab
// list after its current tab, and leaves the widget unnamed); its tabs are
// told by their captions and pressed to show their pages.
void nazwij_karty(QTabWidget *karty, const QString &nazwa);

} // namespace marlune
