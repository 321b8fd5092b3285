// The tab strip: presses, dragging, hints, the wheel and the menu states
// that depend on the active tab.
#include "PasekKart.h"

#include "Dokumenty.h"
#include "DokumentyDodatki.h"
#include "Wewnetrzne.h"
#include "shell/DostepKart.h"
#include "shell/Polecenia.h"
#include "shell/TabelaUstawien.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// The close icon of a tab: this square, relative to the tab's top-left
// corner, both ends included.
constexpr int IKONA_ZAMKNIECIA_X1 = 10, IKONA_ZAMKNIECIA_X2 = 17;
constexpr int IKONA_ZAMKNIECIA_Y1 = 6, IKONA_ZAMKNIECIA_Y2 = 13;

constexpr int IKONA_DODAJ_ATRYBUT = 140;
constexpr int IKONA_USUN_ATRYBUT = 205;

QString ustawienie_z_tabeli(const TForm1 &okno, QString StanUstawien::*pole)
{
    const Ustawienie *u = znajdz_ustawienie(pole);
    return u ? ustawienie(okno, u->nazwa, u->domyslna) : QString();
}

bool podpis_bez_nazwy(const QString &podpis)
{
    return podpis == BEZ_NAZWY || podpis == QLatin1Char('*') + BEZ_NAZWY;
}

QString podpis_aktywnej(const TForm1 &okno)
{
    const int i = okno.PageControl1->currentIndex();
    return i >= 0 ? okno.PageControl1->tabText(i) : QString();
}

void skup_na_edytorze(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// Turns the events of the tab row into the strip's handlers: those of the
// tab bar, and those of the tab control's own band beside the tabs (where
// no tab is). The tab bar never sees a press itself, so it neither selects
// nor drags on its own. It also tells a screen reader the tabs, whose press
// passes the rule of commands like a click.
class FiltrPaskaKart : public QObject, public marlune::OpisKart {
public:
    FiltrPaskaKart(TForm1 &okno, QTabWidget *kontrolka, QObject *rodzic)
        : QObject(rodzic), okno_(okno), okno_obiekt_(&okno), kontrolka_(kontrolka), pasek_(kontrolka->tabBar())
    {
    }

    QRect prostokat_karty(int indeks) const override
    {
        return pasek_->isTabVisible(indeks) ? pasek_->tabRect(indeks) : QRect();
    }
    int indeks_w_punkcie(const QPoint &punkt) const override { return pasek_->tabAt(punkt); }
    void nacisnij_karte(int indeks) override
    {
        if (QWidget *strona = kontrolka_->widget(indeks))
            okno_.polecenia->wybierz_karte(strona);
    }

protected:
    bool eventFilter(QObject *obiekt, QEvent *z) override
    {
        // While the window is being destroyed its widgets still send events
        // (hiding, leaving) but the window is a TForm1 no longer.
        if ((obiekt != pasek_ && obiekt != kontrolka_) || !qobject_cast<TForm1 *>(okno_obiekt_))
            return false;
        if (z->type() == QEvent::KeyPress)
            return klawisz(obiekt, static_cast<QKeyEvent *>(z));
        // On the tab control only its band of the tab row counts: events of
        // the pages pass through it on their way up as well.
        QPoint punkt;
        if (!punkt_paska(obiekt, z, punkt))
            return false;
        switch (z->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            nacisniecie_polecenie(static_cast<QMouseEvent *>(z), punkt);
            return true;
        case QEvent::MouseMove:
            ruch(static_cast<QMouseEvent *>(z), punkt);
            return true;
        case QEvent::MouseButtonRelease:
            zwolnienie(static_cast<QMouseEvent *>(z), punkt);
            return true;
        case QEvent::Leave:
            if (obiekt == pasek_)
                PageControl1MouseLeave(okno_);
            return false;
        case QEvent::Wheel: {
            auto *k = static_cast<QWheelEvent *>(z);
            const QPoint d = k->angleDelta();
            const int krok = d.y() != 0 ? d.y() : d.x();
            TForm1 *o = &okno_;
            if (krok < 0)
                okno_.polecenia->wykonaj([o] { PageControl1MouseWheelDown(*o); });
            else if (krok > 0)
                okno_.polecenia->wykonaj([o] { PageControl1MouseWheelUp(*o); });
            k->accept();
            return true;
        }
        case QEvent::ContextMenu: {
            auto *k = static_cast<QContextMenuEvent *>(z);
            if (karta_pod_punktem(okno_, punkt) >= 0)
                PageControl1ContextPopup(okno_, k->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The event's point in the tab bar's coordinates; false for an event
    // that is no pointer event of the tab row.
    bool punkt_paska(QObject *obiekt, QEvent *z, QPoint &punkt) const
    {
        QPoint p;
        switch (z->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            p = static_cast<QMouseEvent *>(z)->position().toPoint();
            break;
        case QEvent::Wheel:
            p = static_cast<QWheelEvent *>(z)->position().toPoint();
            break;
        case QEvent::ContextMenu:
            p = static_cast<QContextMenuEvent *>(z)->pos();
            break;
        case QEvent::Leave:
            return obiekt == pasek_;
        default:
            return false;
        }
        if (obiekt == pasek_) {
            punkt = p;
            return true;
        }
        const QRect r = pasek_->geometry();
        if (p.y() < r.top() || p.y() > r.bottom())
            return false;
        punkt = pasek_->mapFrom(kontrolka_, p);
        return true;
    }

    // The keys that move between the tabs (the bar's arrows, the control's
    // Ctrl+Tab and Ctrl+Page Up/Down): given while a command runs, the key
    // comes again once it has ended.
    bool klawisz(QObject *obiekt, QKeyEvent *k)
    {
        const bool kontrolki = k->modifiers() & Qt::ControlModifier
                               && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab
                                   || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown);
        if ((obiekt != pasek_ && !kontrolki) || okno_.polecenia->teraz())
            return false;
        const std::shared_ptr<QEvent> kopia(k->clone());
        const QPointer<QObject> cel(obiekt);
        okno_.polecenia->wykonaj([cel, kopia] {
            if (cel)
                QApplication::sendEvent(cel, kopia.get());
        });
        return true;
    }

    // A press is a command of its own. Given while another runs, it comes
    // once that one has ended, on the tab it pressed, at the same place of
    // that tab.
    void nacisniecie_polecenie(QMouseEvent *m, const QPoint &p)
    {
        if (okno_.polecenia->teraz()) {
            okno_.polecenia->wykonaj([this, m, p] { nacisniecie(m, p); });
            return;
        }
        const int k = karta_pod_punktem(okno_, p);
        if (k < 0)
            return;
        const QPointer<QWidget> strona(kontrolka_->widget(k));
        const QPoint w_karcie = p - pasek_->tabRect(k).topLeft();
        const Qt::MouseButton przycisk = m->button();
        const QPointer<FiltrPaskaKart> filtr(this);
        okno_.polecenia->wykonaj(
            [filtr, strona, w_karcie, przycisk] {
                if (!filtr || !strona)
                    return;
                const int i = filtr->kontrolka_->indexOf(strona);
                if (i < 0 || !filtr->kontrolka_->isTabVisible(i))
                    return;
                const QPoint punkt = filtr->pasek_->tabRect(i).topLeft() + w_karcie;
                QMouseEvent z(QEvent::MouseButtonPress, QPointF(punkt), QPointF(filtr->pasek_->mapToGlobal(punkt)),
                              przycisk, przycisk, Qt::NoModifier);
                filtr->nacisniecie(&z, punkt);
            },
            marlune::Polecenia::Karta::Zbedna);
    }

    void nacisniecie(QMouseEvent *m, const QPoint &p)
    {
        if (m->button() == Qt::LeftButton) {
            const int k = karta_pod_punktem(okno_, p);
            if (k >= 0)
                kontrolka_->setCurrentIndex(k);
        }
        PageControl1MouseDown(okno_, m->button(), p);
    }

    void ruch(QMouseEvent *m, const QPoint &p)
    {
        if (!(m->buttons() & Qt::LeftButton)) {
            PageControl1MouseMove(okno_, p, m->globalPosition().toPoint());
            return;
        }
        DokumentyDodatki &d = dokumenty_dodatki(okno_);
        if (d.przeciaganie_mozliwe && !d.trwa_przeciaganie
            && (p - d.punkt_nacisniecia).manhattanLength() >= QApplication::startDragDistance()) {
            d.trwa_przeciaganie = true;
            pasek_->setCursor(Qt::DragMoveCursor);
        }
    }

    void zwolnienie(QMouseEvent *m, const QPoint &p)
    {
        if (m->button() != Qt::LeftButton)
            return;
        DokumentyDodatki &d = dokumenty_dodatki(okno_);
        const bool przeciagano = d.trwa_przeciaganie;
        d.przeciaganie_mozliwe = false;
        d.trwa_przeciaganie = false;
        if (!przeciagano)
            return;
        QTabBar *pasek = pasek_;
        pasek->unsetCursor();
        if (pasek->rect().contains(p) && PageControl1DragOver(okno_, kontrolka_))
            PageControl1DragDrop(okno_, p);
        PageControl1EndDrag(okno_);
    }

    TForm1 &okno_;
    QObject *okno_obiekt_;
    QTabWidget *kontrolka_;
    QTabBar *pasek_;
};

} // namespace

int karta_pod_punktem(const TForm1 &okno, const QPoint &punkt)
{
    const QTabBar *pasek = okno.PageControl1->tabBar();
    const int k = pasek->tabAt(punkt);
    if (k < 0 || k >= liczba_dokumentow(okno) || !pasek->isTabVisible(k))
        return -1;
    return k;
}

void PageControl1MouseDown(TForm1 &okno, Qt::MouseButton przycisk, const QPoint &punkt)
{
    okno.slad(QStringLiteral("1:530"));
    Dokumenty &s = stan(okno);
    DokumentyDodatki &d = dokumenty_dodatki(okno);
    s.przeciaganie_karty = false;
    d.przeciaganie_mozliwe = false;
    d.trwa_przeciaganie = false;
    const int karta = karta_pod_punktem(okno, punkt);
    // A press beside the tabs leaves everything as it is.
    if (karta < 0)
        return;
    QTabWidget *p = okno.PageControl1;
    const bool samotna = p->currentIndex() == 0 && liczba_dokumentow(okno) == 1
                         && p->tabText(0) == BEZ_NAZWY;
    if (przycisk == Qt::RightButton || przycisk == Qt::MiddleButton) {
        p->setCurrentIndex(karta);
        skup_na_edytorze(okno);
    }
    if (przycisk == Qt::LeftButton && !samotna
        && ustawienie_z_tabeli(okno, &StanUstawien::przyciski_zamykania_kart) == QLatin1String("1")) {
        const QRect r = p->tabBar()->tabRect(karta);
        const int dx = punkt.x() - r.left();
        const int dy = punkt.y() - r.top();
        if (dx >= IKONA_ZAMKNIECIA_X1 && dx <= IKONA_ZAMKNIECIA_X2 && dy >= IKONA_ZAMKNIECIA_Y1
            && dy <= IKONA_ZAMKNIECIA_Y2) {
            zamknij_aktywna_karte(okno);
            return;
        }
    }
    if (przycisk == Qt::MiddleButton
        && ustawienie_z_tabeli(okno, &StanUstawien::zamykanie_kart_srodkowym_przyciskiem)
               == QLatin1String("1")) {
        zamknij_aktywna_karte(okno);
        return;
    }
    if (przycisk == Qt::LeftButton) {
        d.przeciagana_strona = p->currentWidget();
        d.przeciagana_karta = p->currentIndex();
        d.przeciaganie_mozliwe = true;
        d.punkt_nacisniecia = punkt;
    }
    skup_na_edytorze(okno);
}

bool PageControl1DragOver(TForm1 &okno, QObject *zrodlo)
{
    okno.slad(QStringLiteral("1:527"));
    return qobject_cast<QTabWidget *>(zrodlo) != nullptr;
}

void PageControl1DragDrop(TForm1 &okno, const QPoint &punkt)
{
    okno.slad(QStringLiteral("1:529"));
    Dokumenty &s = stan(okno);
    DokumentyDodatki &d = dokumenty_dodatki(okno);
    s.przeciaganie_karty = true;
    const int cel = karta_pod_punktem(okno, punkt);
    const int skad = d.przeciagana_strona ? okno.PageControl1->indexOf(d.przeciagana_strona) : -1;
    if (cel < 0 || skad < 0) {
        s.przeciaganie_karty = false;
        return;
    }
    if (skad != cel)
        okno.PageControl1->tabBar()->moveTab(skad, cel);
}

void PageControl1EndDrag(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:528"));
    Dokumenty &s = stan(okno);
    if (!s.przeciaganie_karty)
        return;
    // The moved tab's state went with its page.
    s.przeciaganie_karty = false;
    dokumenty_dodatki(okno).przeciagana_karta = -1;
}

void PageControl1MouseMove(TForm1 &okno, const QPoint &punkt, const QPoint &globalny)
{
    okno.slad_gdy_inny(QStringLiteral("1:785"));
    QTabBar *pasek = okno.PageControl1->tabBar();
    const int karta = karta_pod_punktem(okno, punkt);
    if (karta < 0) {
        pasek->setToolTip(QString());
        return;
    }
    const QString &sciezka = okno.sciezki_kart.at(karta);
    if (pasek->toolTip() == sciezka)
        return;
    if (!sciezka.isEmpty() && sciezka != BEZ_NAZWY) {
        // Shown at once, so moving from tab to tab replaces it without delay.
        pasek->setToolTip(sciezka);
        QToolTip::showText(globalny, sciezka, pasek, pasek->tabRect(karta));
    } else {
        pasek->setToolTip(QString());
        QToolTip::hideText();
    }
}

void PageControl1MouseLeave(TForm1 &okno)
{
    okno.PageControl1->tabBar()->setToolTip(QString());
    QToolTip::hideText();
}

void PageControl1MouseWheelDown(TForm1 &okno)
{
    wybierz_sasiednia_karte(okno, true);
}

void PageControl1MouseWheelUp(TForm1 &okno)
{
    wybierz_sasiednia_karte(okno, false);
}

void PageControl1ContextPopup(TForm1 &okno, const QPoint &globalny)
{
    okno.slad(QStringLiteral("1:526"));
    ustaw_menu_zamykania_karty(okno);
    const int liczba = liczba_dokumentow(okno);
    const QString podpis = podpis_aktywnej(okno);
    wlacz(okno, "MenuItem245", liczba > 1);
    const bool plik = !podpis_bez_nazwy(podpis);
    wlacz(okno, "MenuItem525", plik);
    wlacz(okno, "MenuItem653", plik);
    const bool pusty = podpis == BEZ_NAZWY && liczba < 2;
    wlacz(okno, "MenuItem672", !pusty);
    wlacz(okno, "MenuItem804", !pusty);
    if (QMenu *m = okno.popup(QStringLiteral("PM_Karta")))
        m->popup(globalny);
}

void ustaw_przelacznik_tylko_do_odczytu(TForm1 &okno, QAction *pozycja)
{
    if (!pozycja)
        return;
    const int i = okno.PageControl1->currentIndex();
    if (i < 0 || podpis_bez_nazwy(okno.PageControl1->tabText(i))) {
        pozycja->setText(QStringLiteral("Dodaj/usuń atrybut \"tylko do odczytu\""));
        pozycja->setProperty("ikona", IKONA_DODAJ_ATRYBUT);
    } else if (plik_tylko_do_odczytu(okno.sciezki_kart.at(i))) {
        pozycja->setText(QStringLiteral("Usuń atrybut \"tylko do odczytu\""));
        pozycja->setProperty("ikona", IKONA_USUN_ATRYBUT);
    } else {
        pozycja->setText(QStringLiteral("Dodaj atrybut \"tylko do odczytu\""));
        pozycja->setProperty("ikona", IKONA_DODAJ_ATRYBUT);
    }
}

void PM_KartaPopup(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:747"));
    ustaw_przelacznik_tylko_do_odczytu(okno, pozycja(okno, "MenuItem977"));
}

void MenuItem545Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:422"));
    wybierz_sasiednia_karte(okno, true);
}

void MenuItem1Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:285"));
    const QString &r = okno.rodzaj_dokumentu;
    const bool podpowiedzi = r == QLatin1String("HTML") || r == QLatin1String("HTML 5")
                             || r == QLatin1String("CSS") || r == QLatin1String("PHP");
    wlacz(okno, "MenuItem974", podpowiedzi);
    wlacz(okno, "MenuItem685", podpowiedzi);

    const int liczba = liczba_dokumentow(okno);
    const QString podpis = podpis_aktywnej(okno);
    QAction *zamknij = pozycja(okno, "MenuItem601");
    auto ustaw_zamknij = [zamknij](bool wlaczona, const QString &tekst) {
        if (zamknij) {
            zamknij->setEnabled(wlaczona);
            zamknij->setText(tekst);
        }
    };
    const QString karta = QStringLiteral("Zamknij kartę");
    if (okno.PageControl1->currentIndex() == 0) {
        if (liczba > 1) {
            wlacz(okno, "MenuItem545", true);
            ustaw_zamknij(true, karta);
        } else {
            wlacz(okno, "MenuItem545", false);
            if (podpis != BEZ_NAZWY)
                ustaw_zamknij(true, QStringLiteral("Zamknij plik"));
            else
                ustaw_zamknij(false, karta);
        }
    } else {
        wlacz(okno, "MenuItem545", liczba > 1);
        ustaw_zamknij(true, karta);
    }
    wlacz(okno, "MenuItem673", liczba > 1);
    const bool pusty = podpis == BEZ_NAZWY && liczba < 2;
    wlacz(okno, "MenuItem674", !pusty);
    wlacz(okno, "MenuItem803", !pusty);
    ustaw_menu_zamykania_karty(okno);
    const bool plik = !podpis_bez_nazwy(podpis);
    for (const char *n : {"MenuItem757", "MenuItem758", "MenuItem748", "MenuItem749", "MenuItem976"})
        wlacz(okno, n, plik);
    ustaw_przelacznik_tylko_do_odczytu(okno, pozycja(okno, "MenuItem976"));
}

namespace {

// A page that comes to or goes from the tabs' stack (a tab opened or
// closed) starts `odswiez`.
class StronyKart : public QObject {
public:
    StronyKart(QTimer *odswiez, QObject *rodzic) : QObject(rodzic), odswiez_(odswiez) {}
    bool eventFilter(QObject *, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::ChildAdded || zdarzenie->type() == QEvent::ChildRemoved)
            odswiez_->start();
        return false;
    }

private:
    QTimer *odswiez_;
};

// The close item names what it closes ("Zamknij plik", "Zamknij kartę"),
// for a screen reader too: named anew whenever a tab comes or goes, is
// made active or gets its caption, once the change is whole (on the next
// turn of the event loop: a page joins the stack before its tab).
void odswiezaj_menu_zamykania(TForm1 &okno)
{
    auto *odswiez = new QTimer(okno.PageControl1);
    odswiez->setSingleShot(true);
    odswiez->setInterval(0);
    TForm1 *o = &okno;
    QObject::connect(odswiez, &QTimer::timeout, okno.PageControl1, [o] { odswiez_menu_zamykania_karty(*o); });
    auto start = [odswiez] { odswiez->start(); };
    QObject::connect(okno.PageControl1, &QTabWidget::currentChanged, odswiez, start);
    QObject::connect(&okno, &TForm1::podpis_karty_ustawiony, odswiez, start);
    if (auto *stos = okno.PageControl1->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        stos->installEventFilter(new StronyKart(odswiez, odswiez));
    // The first tab came before these hooks: named now, not at the first
    // change of tab.
    odswiez_menu_zamykania_karty(okno);
}

} // namespace

void podlacz_pasek_kart(TForm1 &okno)
{
    odswiezaj_menu_zamykania(okno);
    QTabBar *pasek = okno.PageControl1->tabBar();
    pasek->setMouseTracking(true);
    auto *filtr = new FiltrPaskaKart(okno, okno.PageControl1, okno.PageControl1);
    marlune::opisz_karty(pasek, filtr);
    pasek->installEventFilter(filtr);
    okno.PageControl1->installEventFilter(filtr);
    if (QMenu *m = okno.popup(QStringLiteral("PM_Karta"))) {
        TForm1 *o = &okno;
        QObject::connect(m, &QMenu::aboutToShow, &dokumenty_dodatki(okno), [o] { PM_KartaPopup(*o); });
    }
}
