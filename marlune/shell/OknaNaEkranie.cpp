#include "OknaNaEkranie.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace marlune {

void zmiesc_na_ekranie(QWidget &okno)
{
    if (okno.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QRect ramka = okno.frameGeometry();
    QScreen *ekran = QGuiApplication::screenAt(ramka.center());
    if (!ekran)
        ekran = okno.screen();
    if (!ekran)
        return;
    const QRect obszar = ekran->availableGeometry();
    const QSize brzeg = ramka.size() - okno.size();
    const QSize rozmiar = okno.size().boundedTo(obszar.size() - brzeg).expandedTo(okno.minimumSize());
    if (rozmiar != okno.size()) {
        const bool zmienione = okno.testAttribute(Qt::WA_Resized);
        okno.resize(rozmiar);
        okno.setAttribute(Qt::WA_Resized, zmienione);
    }
    ramka.setSize(rozmiar + brzeg);
    const int x = std::max(obszar.left(), std::min(ramka.left(), obszar.right() + 1 - ramka.width()));
    const int y = std::max(obszar.top(), std::min(ramka.top(), obszar.bottom() + 1 - ramka.height()));
    if (QPoint(x, y) != okno.pos()) {
        // Not a place of the window's own choosing (nor is the size
        // above): a dialog that Qt centres on its parent and sizes to its
        // contents at each showing goes on doing so.
        const bool przesuniete = okno.testAttribute(Qt::WA_Moved);
        okno.move(x, y);
        okno.setAttribute(Qt::WA_Moved, przesuniete);
    }
}

namespace {

// Pop-ups, tool tips and the like place themselves where they belong.
bool pilnowane_okno(const QWidget *w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType typ = w->windowType();
    return typ == Qt::Window || typ == Qt::Dialog || typ == Qt::Tool;
}

// The widget a top-level window of the window system shows.
QWidget *widzet_okna(const QObject *okno)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == okno)
            return w;
    return nullptr;
}

class StrazEkranu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        switch (zdarzenie->type()) {
        case QEvent::Show:
            // The window system's window is shown after the widget's own
            // show handlers (a dialog centring itself on its parent, a
            // FormShow) have placed it, and before it reaches the screen.
            if (obiekt->isWindowType()) {
                QWidget *w = widzet_okna(obiekt);
                if (pilnowane_okno(w))
                    zmiesc_na_ekranie(*w);
            }
            break;
        case QEvent::Resize: {
            // The program's own growth only: what the user does to a
            // window through the window system is the user's.
            if (!obiekt->isWidgetType() || zdarzenie->spontaneous())
                break;
            auto *w = static_cast<QWidget *>(obiekt);
            const auto *r = static_cast<const QResizeEvent *>(zdarzenie);
            if (!w->isVisible() || !pilnowane_okno(w)
                || (r->size().width() <= r->oldSize().width() && r->size().height() <= r->oldSize().height()))
                break;
            // Once the event has reached the window: its handlers see the
            // size it announces.
            QTimer::singleShot(0, w, [w] {
                if (w->isVisible())
                    zmiesc_na_ekranie(*w);
            });
            break;
        }
        default: break;
        }
        return false;
    }
};

} // namespace

void trzymaj_okna_na_ekranie()
{
    static QPointer<StrazEkranu> straz;
    QCoreApplication *aplikacja = QCoreApplication::instance();
    if (straz || !aplikacja)
        return;
    straz = new StrazEkranu(aplikacja);
    aplikacja->installEventFilter(straz);
}

} // namespace marlune
