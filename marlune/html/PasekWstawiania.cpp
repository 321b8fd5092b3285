// The insertion toolbar's own behaviour (a press gives the editor the
// focus back, the wheel turns the pages, drop-down menus open under their
// buttons) and the colour-code command.
#include "KodyKolorow.h"
#include "PoleceniaWlasne.h"
#include "Wstawianie.h"
#include "documents/Straznicy.h"
#include "shell/Funkcje.h"
#include "shell/Unit1.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <dialogi.h>

namespace {

class ZdarzeniaPaska : public QObject {
public:
    ZdarzeniaPaska(TForm1 &okno) : QObject(okno.PageControl2), okno_(okno) {}

protected:
    bool eventFilter(QObject *, QEvent *zdarzenie) override
    {
        switch (zdarzenie->type()) {
        case QEvent::MouseButtonPress: {
            // The page control handles the press (a tab chooses its page);
            // then the user types on in the editor.
            // The tabs take no focus on a click.
            daj_fokus_edytorowi(okno_);
            return false;
        }
        case QEvent::Wheel: {
            const auto *k = static_cast<QWheelEvent *>(zdarzenie);
            const int delta = k->angleDelta().y() != 0 ? k->angleDelta().y() : k->angleDelta().x();
            if (delta != 0)
                marlune::obroc_strone(okno_.PageControl2, delta < 0);
            return true;
        }
        default:
            return false;
        }
    }

private:
    TForm1 &okno_;
};

} // namespace

void podlacz_pasek_wstawiania(TForm1 &okno)
{
    auto *filtr = new ZdarzeniaPaska(okno);
    okno.PageControl2->installEventFilter(filtr);
    okno.PageControl2->tabBar()->installEventFilter(filtr);
    for (int i = 0; i < okno.PageControl2->count(); ++i)
        okno.PageControl2->widget(i)->installEventFilter(filtr);
}

QPoint miejsce_menu_przycisku(QPoint klient, int gora, int wysokosc, int strona, QRect przycisk)
{
    return klient
           + QPoint(przycisk.left() + 3, gora + (wysokosc - strona) + przycisk.top()
                                             + przycisk.height() - 4);
}

void rozwin_menu_przycisku(TForm1 &okno, const QString &przycisk, const QString &menu)
{
    QToolButton *b = okno.przycisk(przycisk);
    QMenu *m = okno.popup(menu);
    if (!b || !m)
        return;
    // The client area is what lies below the menu bar; the tab row's height
    // is the page control's height less its first page's.
    QWidget *klient = okno.centralWidget();
    QWidget *pierwsza = okno.PageControl2->widget(0);
    const int gora = okno.PageControl2->mapTo(klient, QPoint(0, 0)).y();
    const QRect r(b->pos(), b->size());
    m->popup(miejsce_menu_przycisku(klient->mapToGlobal(QPoint(0, 0)), gora,
                                    okno.PageControl2->height(),
                                    pierwsza ? pierwsza->height() : 0, r));
}

void MenuItem17Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    QColor &kolor = wstawianie(okno).kolor_kodu;
    QColor wybrany = kolor;
    if (platform::wybierz_kolor(&okno, wybrany, TColorBox::kolory_wlasne_dialogu())) {
        kolor = wybrany;
        const marlune::TColor k = marlune::TColor(wybrany.red()) | marlune::TColor(wybrany.green()) << 8
                                  | marlune::TColor(wybrany.blue()) << 16;
        okno.aktywny_edytor()->setSelText(kod_koloru(k, ustawienie_kody_kolorow_rgb() == QLatin1String("1")));
    }
    daj_fokus_edytorowi(okno);
}
