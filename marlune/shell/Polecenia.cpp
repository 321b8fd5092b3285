#include "Polecenia.h"

#include "Unit1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QThread>
#include <algorithm>

namespace marlune {

namespace {

// A command from outside tries again after this long while the window is
// not ready for it.
constexpr int PONOWIENIE_MS = 200;

int poziom_petli()
{
    return QThread::currentThread()->loopLevel();
}

// The first menu of a chain: a submenu is its menu's child.
const QObject *menu_glowne(const QObject *menu)
{
    while (menu && qobject_cast<const QMenu *>(menu->parent()))
        menu = menu->parent();
    return menu;
}

} // namespace

Polecenia::Polecenia(TForm1 &okno) : QObject(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Polecenia"));
    ponow_.setSingleShot(true);
    ponow_.setInterval(PONOWIENIE_MS);
    connect(&ponow_, &QTimer::timeout, this, &Polecenia::nastepne);
    // Right after each start-up tick has done its work.
    for (QTimer *t : {okno.Timer1, okno.Timer2})
        if (t)
            connect(t, &QTimer::timeout, this, &Polecenia::zaplanuj, Qt::QueuedConnection);
    qApp->installEventFilter(this);
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (poziom_petli() <= poziom_wejscia_) {
                okno_wejscia_ = nullptr;
                poziom_wejscia_ = -1;
            }
        });
}

bool Polecenia::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    switch (zdarzenie->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (glebokosc_ > 0 && obiekt->isWidgetType()) {
            QWidget *okno = static_cast<QWidget *>(obiekt)->window();
            if (okno != &okno_ && qobject_cast<QDialog *>(okno)) {
                okno_wejscia_ = okno;
                poziom_wejscia_ = poziom_petli();
            }
        }
        break;
    case QEvent::Show:
        if (auto *m = qobject_cast<QMenu *>(obiekt); m && m->isWindow() && menu_glowne(m) == m) {
            menu_ = m;
            karta_menu_ = okno_.PageControl1->currentWidget();
        }
        break;
    case QEvent::Hide:
        if (obiekt == menu_) {
            const QPointer<QObject> m(obiekt);
            QTimer::singleShot(0, this, [this, m] {
                if (m && menu_ == m && !static_cast<QWidget *>(m.data())->isVisible()) {
                    menu_ = nullptr;
                    karta_menu_ = nullptr;
                }
            });
        }
        break;
    default:
        break;
    }
    return false;
}

bool Polecenia::teraz(Zrodlo zrodlo) const
{
    if (zrodlo == Zrodlo::Zewnatrz)
        return glebokosc_ == 0 && kolejka_.empty() && !musi_czekac();
    const int poziom = poziom_petli();
    if (poziom <= poziom_wlasny_)
        return true;
    // Inside the running command, unless it came through the event loop of
    // a box that command shows.
    if (glebokosc_ > 0)
        return poziom <= poziom_;
    return kolejka_.empty();
}

void Polecenia::wlasne(const std::function<void()> &wywolanie)
{
    const int poprzedni = poziom_wlasny_;
    poziom_wlasny_ = std::max(poziom_wlasny_, poziom_petli());
    const QPointer<Polecenia> zyje(this);
    const auto koniec = qScopeGuard([this, zyje, poprzedni] {
        if (zyje)
            poziom_wlasny_ = poprzedni;
    });
    wywolanie();
}

void Polecenia::z_menu(const QObject *menu, const std::function<void()> &wywolanie)
{
    const QObject *poprzednie = menu_pozycji_;
    // No menu: the one of the call around it, if any (a menu's item that
    // clicks a button).
    if (menu)
        menu_pozycji_ = menu_glowne(menu);
    const QPointer<Polecenia> zyje(this);
    const auto koniec = qScopeGuard([this, zyje, poprzednie] {
        if (zyje)
            menu_pozycji_ = poprzednie;
    });
    wywolanie();
}

bool Polecenia::wykonaj(std::function<void()> polecenie, Karta karta, Zrodlo zrodlo)
{
    if (okno_.zamykanie_programu)
        return false;
    if (zrodlo == Zrodlo::Uzytkownik && menu_pozycji_ && menu_pozycji_ == menu_ && !(glebokosc_ > 0 && teraz()))
        return na_karcie_menu(std::move(polecenie), karta);
    if (teraz(zrodlo)) {
        uruchom_teraz(polecenie);
        return true;
    }
    odloz(std::move(polecenie), karta, zrodlo);
    return false;
}

bool Polecenia::na_karcie_menu(std::function<void()> polecenie, Karta karta)
{
    const QPointer<QWidget> strona = karta_menu_;
    const bool potrzebna = karta == Karta::Potrzebna;
    auto na_karcie = [this, strona, potrzebna, polecenie = std::move(polecenie)] {
        if (zywa(strona)) {
            if (okno_.PageControl1->currentWidget() != strona)
                okno_.PageControl1->setCurrentWidget(strona);
        } else if (potrzebna) {
            return;
        }
        polecenie();
    };
    if (teraz()) {
        uruchom_teraz(na_karcie);
        return true;
    }
    odloz(std::move(na_karcie), Karta::Zbedna, Zrodlo::Uzytkownik);
    return false;
}

bool Polecenia::wybierz_karte(QWidget *strona)
{
    if (okno_.zamykanie_programu)
        return false;
    const QPointer<QWidget> cel(strona);
    auto wybierz = [this, cel] {
        if (zywa(cel) && okno_.PageControl1->currentWidget() != cel)
            okno_.PageControl1->setCurrentWidget(cel);
    };
    if (teraz()) {
        uruchom_teraz(wybierz);
        return true;
    }
    // The tab chosen is where it acts: once it is gone, nothing happens.
    odloz(wybierz, Karta::Potrzebna, Zrodlo::Uzytkownik, strona);
    return false;
}

bool Polecenia::gdy_wolne(const std::function<void()> &polecenie)
{
    if (trwa() || okno_.zamykanie_programu)
        return false;
    uruchom_teraz(polecenie);
    return true;
}

bool Polecenia::czeka_na(const QWidget *strona) const
{
    if (!strona)
        return false;
    for (const Czekajace &c : kolejka_)
        if (c.karta && *c.karta == strona)
            return true;
    return false;
}

void Polecenia::uruchom_teraz(const std::function<void()> &polecenie)
{
    const int poprzedni = poziom_;
    if (glebokosc_ == 0)
        poziom_ = poziom_petli();
    ++glebokosc_;
    const QPointer<Polecenia> zyje(this);
    const auto koniec = qScopeGuard([this, zyje, poprzedni] {
        if (!zyje)
            return;
        --glebokosc_;
        poziom_ = poprzedni;
        if (glebokosc_ == 0)
            okno_wejscia_ = nullptr;
        if (glebokosc_ == 0 && !kolejka_.empty())
            zaplanuj();
    });
    polecenie();
}

void Polecenia::odloz(std::function<void()> polecenie, Karta karta, Zrodlo zrodlo, QWidget *cel)
{
    // What a dialog of the running command gives at the loop level of the
    // click or key that made it is that command's own doing: held back, it
    // would run only after the dialog, on what the dialog left.
    if (zrodlo == Zrodlo::Uzytkownik && okno_wejscia_ && okno_wejscia_->isVisible()
        && poziom_wejscia_ == poziom_petli())
        qWarning("%s %s of the running command: run it with TForm1::uruchom_wewnatrz or "
                 "TForm1::wyzwol_wewnatrz",
                 OSTRZEZENIE_WLASNE, qPrintable(okno_wejscia_->objectName()));
    Czekajace c;
    c.polecenie = std::move(polecenie);
    c.potrzebna = karta == Karta::Potrzebna;
    c.zewnetrzne = zrodlo == Zrodlo::Zewnatrz;
    Miejsce widok = widok_ ? widok_ : std::make_shared<QPointer<QWidget>>(okno_.PageControl1->currentWidget());
    if (c.zewnetrzne) {
        // Opened where it is opened; the commands after it keep their tab.
        c.karta = std::make_shared<QPointer<QWidget>>();
        c.karta_po = widok;
    } else {
        c.karta = cel ? std::make_shared<QPointer<QWidget>>(cel) : widok;
        c.karta_po = std::make_shared<QPointer<QWidget>>();
    }
    widok_ = c.karta_po;
    kolejka_.push_back(std::move(c));
    zaplanuj();
}

void Polecenia::zaplanuj()
{
    if (zaplanowane_)
        return;
    zaplanowane_ = true;
    QTimer::singleShot(0, this, [this] {
        zaplanowane_ = false;
        nastepne();
    });
}

// One waiting command per turn of the event loop; the end of each plans
// the next.
void Polecenia::nastepne()
{
    if (glebokosc_ > 0 || kolejka_.empty())
        return;
    if (okno_.zamykanie_programu) {
        kolejka_.clear();
        widok_.reset();
        return;
    }
    if (kolejka_.front().zewnetrzne && musi_czekac()) {
        if (!ponow_.isActive())
            ponow_.start();
        return;
    }
    Czekajace c = std::move(kolejka_.front());
    kolejka_.pop_front();
    if (kolejka_.empty())
        widok_.reset();
    uruchom_teraz([this, &c] {
        QWidget *strona = c.karta ? c.karta->data() : nullptr;
        if (zywa(strona)) {
            if (okno_.PageControl1->currentWidget() != strona)
                okno_.PageControl1->setCurrentWidget(strona);
        } else if (c.potrzebna) {
            // Its tab is gone: it would hit another document.
            *c.karta_po = strona;
            return;
        }
        c.polecenie();
        if (!c.zewnetrzne)
            *c.karta_po = okno_.PageControl1->currentWidget();
    });
}

bool Polecenia::musi_czekac() const
{
    // A modal window no command shows (the hint window, say), or the
    // deferred start-up (Timer1) and the session it reopens (Timer2) still
    // to come: either would take or close the newly opened tab.
    return QApplication::activeModalWidget() || (okno_.Timer1 && okno_.Timer1->isActive())
           || (okno_.Timer2 && okno_.Timer2->isActive());
}

bool Polecenia::zywa(const QWidget *strona) const
{
    if (!strona)
        return false;
    const int i = okno_.PageControl1->indexOf(const_cast<QWidget *>(strona));
    return i >= 0 && okno_.PageControl1->isTabVisible(i);
}

} // namespace marlune
