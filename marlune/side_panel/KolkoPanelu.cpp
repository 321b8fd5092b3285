/*
 * Turns the pages of PageControl3 with the mouse wheel and registers the command that shows or
 * hides the quick-edit bar. An event filter on the tab widget and its tab bar sums wheel steps and
 * changes the page for each full notch, asking sasiednia_widoczna_strona which visible page comes
 * next.
 */
#include "KolkoPanelu.h"

#include "shell/Unit1.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// One notch of a wheel; a touchpad's small steps add up to it.
constexpr int KROK_KOLKA = 120;

// Owned by the window. One object filters both widgets, so they share a single running sum.
class KolkoPanelu : public QObject {
public:
    KolkoPanelu(TForm1 &okno)
        : QObject(&okno), okno_(okno)
    {
        setObjectName(QStringLiteral("KolkoPanelu"));
    }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::Wheel)
            return QObject::eventFilter(obiekt, zdarzenie);
        auto *k = static_cast<QWheelEvent *>(zdarzenie);
        // A wheel that moves only sideways has y equal to 0, and its x value is used instead.
        const int dy = k->angleDelta().y() ? k->angleDelta().y() : k->angleDelta().x();
        // A change of direction drops the remainder of the old one, so that the first steps back
        // are not spent on cancelling it.
        if ((dy > 0 && suma_ < 0) || (dy < 0 && suma_ > 0))
            suma_ = 0;
        suma_ += dy;
        QTabWidget *strony = okno_.PageControl3;
        // A large step can turn several pages: a sum of 300 turns two and leaves 60 for the next
        // event.
        while (suma_ >= KROK_KOLKA) {
            suma_ -= KROK_KOLKA;
            strony->setCurrentIndex(marlune::sasiednia_widoczna_strona(strony, false));
        }
        while (suma_ <= -KROK_KOLKA) {
            suma_ += KROK_KOLKA;
            strony->setCurrentIndex(marlune::sasiednia_widoczna_strona(strony, true));
        }
        // An accepted event goes no further. The tab bar's parent has the same filter and would
        // add the same step again.
        k->accept();
        return true;
    }

private:
    TForm1 &okno_;
    int suma_ = 0;
};

void MenuItem807Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:807"));
    // Asks for the widget's own hidden flag, not whether it is on screen. Both widgets then take
    // the same state, even if they differed before.
    const bool pokaz = okno.PageControl2->isHidden();
    okno.PageControl2->setVisible(pokaz);
    okno.ToolBar1->setVisible(pokaz);
}

} // namespace

int marlune::sasiednia_widoczna_strona(const QTabWidget *strony, bool dalej)
{
    const int n = strony->count();
    const int biezaca = strony->currentIndex();
    for (int krok = 1; krok < n; ++krok) {
        // The added n keeps the remainder from being negative: going back from page 0 of 4 gives
        // (-1 % 4 + 4) % 4 = 3. With no pages the loop does not run and the current index, -1, is
        // returned.
        const int i = ((biezaca + (dalej ? krok : -krok)) % n + n) % n;
        if (strony->isTabVisible(i))
            return i;
    }
    return biezaca;
}

void zarejestruj_kolko_panelu(TForm1 &okno)
{
    auto *filtr = new KolkoPanelu(okno);
    okno.PageControl3->installEventFilter(filtr);
    // The tab bar gets wheel events of its own and would act on them itself, so the filter has to
    // sit there too.
    okno.PageControl3->tabBar()->installEventFilter(filtr);
    okno.rejestr.dodaj("MenuItem807Click", [&okno](QObject *) { MenuItem807Click(okno); });
}
