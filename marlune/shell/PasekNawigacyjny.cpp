/*
 * Draws a strip along the right side of the editor's viewport that maps the whole document onto
 * its height: changed lines, bookmarks and the visible page, with a left click scrolling to the
 * matching place. Line marks are cached in znaki_linii_ for one height, and aktualne_ tells
 * whether they still match the editor. Editor signals only clear that flag and ask for a repaint;
 * painting then starts a short timer, which collects the marks again. The page band is computed at
 * each paint, so scrolling leaves the cache alone.
 */
#include "PasekNawigacyjny.h"

#include "Edytor.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// A single line of a long document still gets a visible mark.
constexpr int NAJMNIEJSZY_ZNAK = 2;
} // namespace

PasekNawigacyjny::PasekNawigacyjny(TSynEdit *edytor)
    : QWidget(edytor), edytor_(edytor), obszar_(edytor->viewport())
{
    setObjectName(QStringLiteral("PasekNawigacyjny"));
    setAccessibleName(QStringLiteral("Pasek nawigacyjny zmian i zakładek"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(edytor, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int rodzaj) {
        if (rodzaj & QsciScintillaBase::SC_MOD_CHANGEMARKER)
            uniewaznij();
    });
    // Markers move with the lines; only a changed line count moves them on the strip.
    connect(edytor, &QsciScintilla::linesChanged, this, &PasekNawigacyjny::uniewaznij);
    connect(edytor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int co) {
        if (co & QsciScintillaBase::SC_UPDATE_V_SCROLL)
            update();
    });
    obszar_->installEventFilter(this);
    odswiezanie_.setSingleShot(true);
    odswiezanie_.setInterval(150);
    connect(&odswiezanie_, &QTimer::timeout, this, [this] {
        // The marks may have been collected since the timer started, by a paint at a new height or
        // by znaki; then nothing is left to do.
        if (!aktualne_) {
            zbierz_znaki_linii(height());
            update();
        }
    });
}

int PasekNawigacyjny::wiersz_linii(int linia, int linie, int wysokosc)
{
    if (linie <= 0 || wysokosc <= 0)
        return 0;
    return int(qint64(linia) * wysokosc / linie);
}

int PasekNawigacyjny::linia_wiersza(int wiersz, int linie, int wysokosc)
{
    if (linie <= 0 || wysokosc <= 0)
        return 0;
    return std::clamp(int(qint64(wiersz) * linie / wysokosc), 0, linie - 1);
}

void PasekNawigacyjny::uniewaznij()
{
    // A repaint was already requested when the flag was first cleared, so a burst of marker
    // changes costs one request.
    if (!aktualne_)
        return;
    aktualne_ = false;
    update();
}

void PasekNawigacyjny::zbierz_znaki_linii(int wysokosc)
{
    znaki_linii_.clear();
    wysokosc_znakow_ = wysokosc;
    // Set before the early return, so that a strip without height also counts as collected.
    aktualne_ = true;
    const int linie = std::max(1, edytor_->lines());
    if (wysokosc <= 0)
        return;
    const struct {
        unsigned maska;
        int priorytet;
        QColor kolor;
    } rodzaje[] = {
        // Unsaved changes over saved ones: a row may hold both.
        {1u << TSynEdit::MARKER_ZAPISANEJ_ZMIANY, PRIORYTET_ZMIAN, TSynEdit::kolor_zapisanej_zmiany()},
        {1u << TSynEdit::MARKER_ZMIANY, PRIORYTET_ZMIAN, TSynEdit::kolor_zmiany()},
        {0x3FFu << TSynEdit::MARKER_ZAKLADKI, PRIORYTET_ZAKLADEK, TSynEdit::kolor_zakladki()},
    };
    for (const auto &r : rodzaje) {
        // Marks from this index on belong to the current kind; only those may be joined, or
        // colours would mix.
        const qsizetype pierwszy = znaki_linii_.size();
        int linia = edytor_->markerFindNext(0, r.maska);
        while (linia >= 0 && linia < linie) {
            const int wiersz = wiersz_linii(linia, linie, wysokosc);
            const int koniec = std::min(wysokosc, std::max(wiersz + NAJMNIEJSZY_ZNAK,
                                                           wiersz_linii(linia + 1, linie, wysokosc)));
            const int gora = std::max(0, std::min(wiersz, koniec - NAJMNIEJSZY_ZNAK));
            // Marks that touch or overlap grow into one: 0 to 2 followed by 2 to 4 becomes a
            // single mark of height 4.
            if (znaki_linii_.size() > pierwszy && znaki_linii_.back().gora + znaki_linii_.back().wysokosc >= gora) {
                Znak &z = znaki_linii_.back();
                z.wysokosc = std::max(z.wysokosc, koniec - z.gora);
            } else {
                znaki_linii_.append({r.priorytet, gora, koniec - gora, r.kolor});
            }
            // The rest of the row's lines would add nothing: the search goes
            // on from the first line of the next row, so one pass over the
            // lines serves the whole strip.
            const int nastepna = std::max(linia + 1, int((qint64(wiersz + 1) * linie + wysokosc - 1) / wysokosc));
            if (nastepna >= linie)
                break;
            linia = edytor_->markerFindNext(nastepna, r.maska);
        }
    }
}

QList<PasekNawigacyjny::Znak> PasekNawigacyjny::znaki(int wysokosc)
{
    // Collects at once instead of waiting for the timer. Asking for another height replaces the
    // cache, and the next paint then has to collect again for its own.
    if (!aktualne_ || wysokosc != wysokosc_znakow_)
        zbierz_znaki_linii(wysokosc);
    return z_widoczna_strona(wysokosc);
}

QList<PasekNawigacyjny::Znak> PasekNawigacyjny::z_widoczna_strona(int wysokosc) const
{
    QList<Znak> wynik;
    if (wysokosc <= 0)
        return wynik;
    wynik.reserve(znaki_linii_.size() + 1);

    const int linie = std::max(1, edytor_->lines());
    const long pierwsza = edytor_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long na_ekranie = std::max(1L, edytor_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    const int od = int(edytor_->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, pierwsza));
    const int do_ = std::min(
        linie - 1, int(edytor_->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, pierwsza + na_ekranie - 1)));
    const int koniec = std::min(wysokosc, std::max(wiersz_linii(od, linie, wysokosc) + NAJMNIEJSZY_ZNAK,
                                                   wiersz_linii(do_ + 1, linie, wysokosc)));
    const int gora = std::max(0, std::min(wiersz_linii(od, linie, wysokosc), koniec - NAJMNIEJSZY_ZNAK));
    wynik.append({PRIORYTET_STRONY, gora, koniec - gora, QColor(128, 128, 128, 96)});
    wynik.append(znaki_linii_);
    // Later marks are painted over earlier ones. The sort must be stable: both kinds of change
    // share a priority, and unsaved ones, added second, have to stay on top.
    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const Znak &a, const Znak &b) { return a.priorytet < b.priorytet; });
    return wynik;
}

void PasekNawigacyjny::przewin_do(int wiersz)
{
    const int linia = linia_wiersza(wiersz, std::max(1, edytor_->lines()), height());
    const long widoczna = edytor_->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, linia);
    const long na_ekranie = edytor_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    edytor_->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, std::max(0L, widoczna - na_ekranie / 2));
}

void PasekNawigacyjny::dopasuj_polozenie()
{
    const QRect obszar = obszar_->geometry();
    // QRect's right edge is its last pixel inside, hence the + 1: a viewport 500 wide at 0 puts
    // the strip at 500.
    setGeometry(obszar.right() + 1, obszar.top(), SZEROKOSC, obszar.height());
}

void PasekNawigacyjny::paintEvent(QPaintEvent *)
{
    // Marks for another height would be misplaced, so they are collected before painting. Stale
    // marks at the same height are still drawn until the timer fires, and a running timer is not
    // restarted, so steady typing cannot put the refresh off.
    if (height() != wysokosc_znakow_)
        zbierz_znaki_linii(height());
    else if (!aktualne_ && !odswiezanie_.isActive())
        odswiezanie_.start();
    QPainter g(this);
    // The widget is declared opaque, so Qt clears nothing beforehand and the whole area must be
    // filled here.
    g.fillRect(rect(), palette().color(QPalette::Window));
    for (const Znak &z : z_widoczna_strona(height())) {
        // The page band spans the strip; the marks leave its edges showing.
        const int margines = z.priorytet == PRIORYTET_STRONY ? 0 : 1;
        g.fillRect(QRect(margines, z.gora, width() - 2 * margines, z.wysokosc), z.kolor);
    }
}

void PasekNawigacyjny::mousePressEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() == Qt::LeftButton) {
        przewin_do(int(zdarzenie->position().y()));
        zdarzenie->accept();
        return;
    }
    QWidget::mousePressEvent(zdarzenie);
}

void PasekNawigacyjny::contextMenuEvent(QContextMenuEvent *zdarzenie)
{
    // The editor's own context menu, as in its text area.
    QContextMenuEvent przekazane(zdarzenie->reason(), obszar_->mapFromGlobal(zdarzenie->globalPos()),
                                 zdarzenie->globalPos(), zdarzenie->modifiers());
    // Delivery is immediate, so the event can live on the stack. Accepting the original afterwards
    // keeps it from also travelling up to the editor.
    QCoreApplication::sendEvent(obszar_, &przekazane);
    zdarzenie->accept();
}

void PasekNawigacyjny::showEvent(QShowEvent *zdarzenie)
{
    // The constructor sets no geometry, so the strip takes its place here even if the viewport has
    // not changed since.
    dopasuj_polozenie();
    QWidget::showEvent(zdarzenie);
}

bool PasekNawigacyjny::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // The strip follows the viewport, but the event is only watched and still reaches it.
    if (obiekt == obszar_ && (zdarzenie->type() == QEvent::Resize || zdarzenie->type() == QEvent::Move)) {
        dopasuj_polozenie();
        update();
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}
