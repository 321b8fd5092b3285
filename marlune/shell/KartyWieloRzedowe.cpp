/*
 * Lets tabs wrap into several rows and describes tab bars, wrapped or plain, to screen readers as
 * they are really drawn. A described bar carries a pointer to its OpisKart in a dynamic property;
 * the accessible objects read it back to learn where a tab lies, which one is under a point and
 * how to press one. In the wrapped bar, painting, mouse presses, size hints and accessibility all
 * take their places from uloz, so they agree with one another. The rectangles are computed anew on
 * each request; the remembered row count serves to notice when the layout must ask for the height
 * again.
 */
#include "KartyWieloRzedowe.h"
#include "DostepKart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionTab>
#include <QTabWidget>
#include <QVariant>
#include <QWindow>

// --- tab bars as a screen reader sees them (DostepKart.h) ----------------------

namespace marlune {

namespace {

constexpr const char *OPIS_KART = "marlune_opis_kart";

// The property holds a bare void pointer, so this cast is right only because opisz_karty converts
// to OpisKart * before storing. The address of the wrapped bar itself would not do: OpisKart is
// its second base and lies at another offset. Null for a null bar and for one without a
// description.
OpisKart *opis_paska(const QTabBar *pasek)
{
    return pasek ? static_cast<OpisKart *>(pasek->property(OPIS_KART).value<void *>()) : nullptr;
}

// Speaks for whatever tab has this index now, not for one particular tab: after tabs are moved or
// removed the same object describes the new holder of the place. The QPointer goes null with the
// bar, which turns the object invalid instead of leaving it dangling.
class DostepKarty : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DostepKarty(QTabBar *pasek, int indeks) : pasek_(pasek), indeks_(indeks) {}

    void *interface_cast(QAccessible::InterfaceType typ) override
    {
        // The result travels as void *, so the cast to the action base must be made here, where
        // the compiler can still adjust the address.
        return typ == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    bool isValid() const override { return pasek_ && opis_paska(pasek_) && indeks_ < pasek_->count(); }
    // A tab is no QObject of its own; the bar is reached through parent().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return pasek_ ? pasek_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return pasek_ ? QAccessible::queryAccessibleInterface(pasek_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text rodzaj) const override
    {
        if (!isValid())
            return {};
        switch (rodzaj) {
        case QAccessible::Name: {
            // The mnemonic's "&" is no part of the name; "&&" stands for "&".
            const QString podpis = pasek_->tabText(indeks_);
            QString nazwa;
            // Each "&" is skipped and the character after it taken as it is: "&Plik" gives "Plik",
            // "A && B" gives "A & B". An "&" at the very end has nothing after it and stays.
            for (qsizetype i = 0; i < podpis.size(); ++i) {
                if (podpis[i] == QLatin1Char('&') && i + 1 < podpis.size())
                    ++i;
                nazwa += podpis[i];
            }
            return nazwa;
        }
        case QAccessible::Description:
            return pasek_->tabToolTip(indeks_);
        case QAccessible::Help:
            return pasek_->tabWhatsThis(indeks_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool pokazana = pasek_->isTabVisible(indeks_);
        s.selectable = pokazana;
        s.focusable = pokazana;
        s.selected = indeks_ == pasek_->currentIndex();
        // Keyboard focus belongs to the bar, so its current tab is told as the focused one.
        s.focused = s.selected && pasek_->hasFocus();
        s.disabled = !pasek_->isTabEnabled(indeks_);
        s.invisible = !pasek_->isVisible() || !pasek_->isTabVisible(indeks_);
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Descriptions give places in the bar's coordinates, while a screen reader expects screen
        // coordinates. A hidden tab stays an empty rectangle and is not moved to some point on the
        // screen.
        const QRect r = opis_paska(pasek_)->prostokat_karty(indeks_);
        return r.isEmpty() ? QRect() : QRect(pasek_->mapToGlobal(r.topLeft()), r.size());
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &akcja) override
    {
        // Holds a screen reader to what the mouse can do: disabled and hidden tabs cannot be
        // pressed. nacisnij_karte does not check this itself.
        if (akcja == pressAction() && isValid() && pasek_->isTabEnabled(indeks_) && pasek_->isTabVisible(indeks_))
            opis_paska(pasek_)->nacisnij_karte(indeks_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> pasek_;
    int indeks_;
};

// The bar's children are its tabs by index, as the toolkit's own events
// count them, up to the last shown one: hidden tabs after it (the
// documents' parked page) are no tabs to a screen reader; one hidden among
// shown ones is told invisible.
class DostepPaska : public QAccessibleWidget {
public:
    explicit DostepPaska(QTabBar *pasek) : QAccessibleWidget(pasek, QAccessible::PageTabList) {}
    ~DostepPaska() override
    {
        // The tabs' interfaces were registered by hand and have no QObject whose end would remove
        // them, so they are dropped here by id.
        for (const QAccessible::Id id : std::as_const(dzieci_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        // Only the hidden tabs at the end are cut off: shown, hidden, shown, hidden counts as 3,
        // and the indexes stay those of the bar.
        int n = pasek()->count();
        while (n > 0 && !pasek()->isTabVisible(n - 1))
            --n;
        return n;
    }
    QAccessibleInterface *child(int indeks) const override
    {
        if (indeks < 0 || indeks >= childCount())
            return nullptr;
        // Ids are never 0, so 0 from value() means the tab was not asked for yet. Later requests
        // get the same object, which keeps its id steady for the screen reader.
        if (const QAccessible::Id id = dzieci_.value(indeks))
            return QAccessible::accessibleInterface(id);
        auto *karta = new DostepKarty(pasek(), indeks);
        dzieci_.insert(indeks, QAccessible::registerAccessibleInterface(karta));
        return karta;
    }
    int indexOfChild(const QAccessibleInterface *dziecko) const override
    {
        // An object made earlier stays in the table when its tab goes; it then lies past
        // childCount() and is answered with -1.
        for (auto i = dzieci_.cbegin(); i != dzieci_.cend(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == dziecko)
                return i.key() < childCount() ? i.key() : -1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const OpisKart *opis = opis_paska(pasek());
        return opis ? child(opis->indeks_w_punkcie(pasek()->mapFromGlobal(QPoint(x, y)))) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return pasek()->hasFocus() ? child(pasek()->currentIndex()) : nullptr;
    }

private:
    QTabBar *pasek() const { return static_cast<QTabBar *>(object()); }
    // Filled on demand from child(), which is const, hence mutable.
    mutable QHash<int, QAccessible::Id> dzieci_;
};

// Returning null for any other object, or for a bar without a description, lets Qt go on to its
// other factories.
QAccessibleInterface *dostep_paska(const QString &, QObject *obiekt)
{
    auto *pasek = qobject_cast<QTabBar *>(obiekt);
    if (pasek && opis_paska(pasek))
        return new DostepPaska(pasek);
    return nullptr;
}

// The tabs of a plain bar, one row as the toolkit draws them.
class OpisZwyklychKart : public QObject, public OpisKart {
public:
    // Made a child of the bar, so it lives as long as the bar and the plain pointer needs no
    // guard.
    explicit OpisZwyklychKart(QTabBar *pasek) : QObject(pasek), pasek_(pasek) {}
    QRect prostokat_karty(int indeks) const override
    {
        return pasek_->isTabVisible(indeks) ? pasek_->tabRect(indeks) : QRect();
    }
    int indeks_w_punkcie(const QPoint &punkt) const override { return pasek_->tabAt(punkt); }
    void nacisnij_karte(int indeks) override { pasek_->setCurrentIndex(indeks); }

private:
    QTabBar *pasek_;
};

} // namespace

// A bar that already has a description, such as the wrapped one, keeps it, so a repeated call
// changes just the names.
void nazwij_karty(QTabWidget *karty, const QString &nazwa)
{
    karty->setAccessibleName(nazwa);
    QTabBar *pasek = karty->tabBar();
    pasek->setAccessibleName(nazwa);
    if (!opis_paska(pasek))
        opisz_karty(pasek, new OpisZwyklychKart(pasek));
}

void opisz_karty(QTabBar *pasek, OpisKart *opis)
{
    // The static's initialiser runs once, so the factory is installed a single time however many
    // bars are described.
    static const bool dostep = (QAccessible::installFactory(dostep_paska), true);
    Q_UNUSED(dostep);
    // Must come before the query below: if the bar has no interface yet, the query runs the
    // factory, and the factory looks at this property. The pointer is not owned; the description
    // has to live as long as the bar.
    pasek->setProperty(OPIS_KART, QVariant::fromValue<void *>(opis));
    // A description the toolkit made already (its name set before, say)
    // goes: the next one asked for is this one.
    if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(pasek); i && !dynamic_cast<DostepPaska *>(i))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

} // namespace marlune

// --- the multi-row bar -----------------------------------------------------------

PasekKartWieloRzedowy::PasekKartWieloRzedowy(QWidget *rodzic) : QTabBar(rodzic)
{
    // The toolkit's own accessible tab bar reports the one-row places of its
    // tabs, which lie past the panel's edge: the tabs are described as they
    // are drawn.
    marlune::opisz_karty(this, this);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
    // Hover follows the toolkit's own one-row layout: left off.
    setAttribute(Qt::WA_Hover, false);
}

// sizeHint hands this width back as the bar's own, so inside a page control the control's width is
// used; the bar's would feed the result into itself. At least 1, so the layout never works with a
// zero width.
int PasekKartWieloRzedowy::szerokosc_ukladu() const
{
    // The page control gives its bar its own width.
    if (auto *karty = qobject_cast<QTabWidget *>(parentWidget()))
        return qMax(1, karty->width());
    return qMax(1, width());
}

// The first loop deals the visible tabs into rows, the second places them; hidden tabs keep an
// empty rectangle at their index. With width 200 and tabs of 80, 70 and 90, the third does not fit
// after 150 and opens a second row. If tab 0 is current, row 0 goes to place (0 - 0 - 1 + 4) % 2 =
// 1, the bottom, and row 1 to the top. The spare 50 of row 0 gives widths 105 and 95; the lone tab
// above gets 200.
QList<QRect> PasekKartWieloRzedowy::uloz(int szerokosc) const
{
    const int n = count();
    QList<QRect> wynik(n);
    // Rows filled from the left with the visible tabs; when more than one
    // is needed, each row is stretched to the full width, as multi-row tabs
    // are drawn.
    QList<QList<int>> rzedy{{}};
    QList<int> szerokosci(n, 0);
    int zajete = 0;
    int wysokosc = 0;
    int rzad_biezacej = -1;
    for (int i = 0; i < n; ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize s = tabSizeHint(i);
        szerokosci[i] = qMin(s.width(), szerokosc);
        // One height, that of the tallest tab, serves all rows, so a row's top is its place times
        // the height.
        wysokosc = qMax(wysokosc, s.height());
        if (!rzedy.last().isEmpty() && zajete + szerokosci[i] > szerokosc) {
            rzedy.append(QList<int>());
            zajete = 0;
        }
        rzedy.last().append(i);
        zajete += szerokosci[i];
        if (i == currentIndex())
            rzad_biezacej = int(rzedy.size()) - 1;
    }
    const int liczba = int(rzedy.size());
    // With no current tab, or a hidden one, the last row stands in for it, and the formula below
    // leaves the rows in their order.
    if (rzad_biezacej < 0)
        rzad_biezacej = liczba - 1;
    for (int r = 0; r < liczba; ++r) {
        const QList<int> &rzad = rzedy[r];
        if (rzad.isEmpty())
            continue;
        // The rows turn round so the current tab's row comes last, next to
        // the page: the current tab is raised over the page, never over
        // another row's tab.
        const int miejsce = (r - rzad_biezacej - 1 + 2 * liczba) % liczba;
        int suma = 0;
        for (int i : rzad)
            suma += szerokosci[i];
        const int zapas = liczba > 1 ? szerokosc - suma : 0;
        int x = 0;
        for (int k = 0; k < rzad.size(); ++k) {
            const int i = rzad[k];
            int w = szerokosci[i] + zapas / int(rzad.size());
            // The division above drops a remainder: a spare of 50 among 3 tabs gives 16 each and
            // leaves 2. The last tab takes what is left, so the row ends exactly at the edge.
            if (k == rzad.size() - 1 && liczba > 1)
                w = szerokosc - x;
            wynik[i] = QRect(x, miejsce * wysokosc, w, wysokosc);
            x += w;
        }
    }
    return wynik;
}

QRect PasekKartWieloRzedowy::prostokat_karty(int indeks) const
{
    // value() gives an empty rectangle for an index outside the list, -1 included.
    return uloz(szerokosc_ukladu()).value(indeks);
}

// Works back from the lowest edge: a bottom at 60 with tabs 20 high means 3 rows. A bar without
// visible tabs counts as 1.
int PasekKartWieloRzedowy::liczba_rzedow() const
{
    int dol = 0, wysokosc = 0;
    for (const QRect &r : uloz(szerokosc_ukladu()))
        if (!r.isEmpty()) {
            dol = qMax(dol, r.bottom() + 1);
            wysokosc = r.height();
        }
    return wysokosc ? dol / wysokosc : 1;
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
    int dol = 0;
    for (const QRect &r : uloz(szerokosc))
        dol = qMax(dol, r.bottom() + 1);
    return QSize(szerokosc, dol);
}

QSize PasekKartWieloRzedowy::minimumSizeHint() const
{
    // Narrower panels take more rows, but never get narrower than the widest
    // tab: no caption is ever cut.
    int najszersza = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            najszersza = qMax(najszersza, tabSizeHint(i).width());
    return QSize(najszersza, sizeHint().height());
}

void PasekKartWieloRzedowy::paintEvent(QPaintEvent *)
{
    QPainter malarz(this);
    const QList<QRect> p = uloz(szerokosc_ukladu());
    const int biezaca = currentIndex();
    auto rysuj = [&](int i) {
        if (p[i].isEmpty())
            return;
        QStyleOptionTab opcje;
        initStyleOption(&opcje, i);
        // initStyleOption filled in the toolkit's one-row place, so it is replaced.
        opcje.rect = p[i];
        // Neighbours are looked for by touching edges within the row, as the next index may stand
        // in another row.
        int lewa = -1, prawa = -1;
        for (int j = 0; j < p.size(); ++j) {
            if (j == i || p[j].isEmpty() || p[j].y() != p[i].y())
                continue;
            if (p[j].right() + 1 == p[i].x())
                lewa = j;
            if (p[j].x() == p[i].right() + 1)
                prawa = j;
        }
        opcje.position = lewa < 0 && prawa < 0 ? QStyleOptionTab::OnlyOneTab
                         : lewa < 0            ? QStyleOptionTab::Beginning
                         : prawa < 0           ? QStyleOptionTab::End
                                               : QStyleOptionTab::Middle;
        // The test for biezaca >= 0 matters: with no current tab it is -1, the same as "no
        // neighbour", and an end tab would be drawn as if next to the selected one.
        opcje.selectedPosition = biezaca >= 0 && lewa == biezaca    ? QStyleOptionTab::PreviousIsSelected
                                 : biezaca >= 0 && prawa == biezaca ? QStyleOptionTab::NextIsSelected
                                                                    : QStyleOptionTab::NotAdjacent;
        style()->drawControl(QStyle::CE_TabBarTab, &opcje, &malarz, this);
    };
    // The current tab is painted last, so its raised edges lie over its neighbours.
    for (int i = 0; i < p.size(); ++i)
        if (i != biezaca)
            rysuj(i);
    if (biezaca >= 0 && biezaca < p.size())
        rysuj(biezaca);
}

void PasekKartWieloRzedowy::nacisnij_karte(int indeks)
{
    setCurrentIndex(indeks);
}

// The base class is not called in the mouse handlers, since it would look for tabs at their
// one-row places.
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

// Asks for a new layout only when the count differs. The new height brings another resizeEvent and
// so another call here, which then finds the count unchanged and stops.
void PasekKartWieloRzedowy::sprawdz_rzedy()
{
    const int rzedy = liczba_rzedow();
    if (rzedy != liczba_rzedow_) {
        liczba_rzedow_ = rzedy;
        updateGeometry();
    }
}

void PasekKartWieloRzedowy::resizeEvent(QResizeEvent *zdarzenie)
{
    QTabBar::resizeEvent(zdarzenie);
    sprawdz_rzedy();
}

// Repaints even when the row count stays, since tabs may have moved or changed width within the
// rows.
void PasekKartWieloRzedowy::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    sprawdz_rzedy();
    update();
}

KartyWieloRzedowe::KartyWieloRzedowe(QWidget *rodzic) : QTabWidget(rodzic), pasek_(new PasekKartWieloRzedowy)
{
    // The bar is made without a parent; setTabBar takes ownership, and must run before any page is
    // added.
    setTabBar(pasek_);
}

void KartyWieloRzedowe::resizeEvent(QResizeEvent *zdarzenie)
{
    // The rows depend on the width: the bar's height is asked again.
    pasek_->updateGeometry();
    QTabWidget::resizeEvent(zdarzenie);
}
