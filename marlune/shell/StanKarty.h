// What a document's tab keeps of its document: its path, code page label,
// language and read-only flag. The state is held by the tab's page, so it
// moves with the page whatever moves the tabs (a drag, a close, the parked
// designed page) and goes when the page goes; the rest of the code reads
// and writes it by tab index, as the design's per-tab arrays were read.
#pragma once

#include <QObject>
#include <QString>
#include <QTabWidget>
#include <stdexcept>

namespace marlune {

struct StanKarty {
    QString sciezka;
    QString kodowanie;
    QString jezyk;
    bool tylko_do_odczytu = false;
};

// The holder of a page's state, a child of the page.
class StanStrony : public QObject {
    Q_OBJECT
public:
    explicit StanStrony(QWidget *strona) : QObject(strona) { setObjectName(QStringLiteral("StanStrony")); }
    StanKarty stan;
};

// The state of a page, made empty on first use.
inline StanKarty &stan_karty(QWidget *strona)
{
    auto *s = strona->findChild<StanStrony *>(QString(), Qt::FindDirectChildrenOnly);
    if (!s)
        s = new StanStrony(strona);
    return s->stan;
}

// The page at tab index `indeks`; std::out_of_range for no such tab.
inline QWidget *strona_karty(const QTabWidget *karty, qint64 indeks)
{
    QWidget *strona = karty && indeks >= 0 && indeks < karty->count() ? karty->widget(int(indeks)) : nullptr;
    if (!strona)
        throw std::out_of_range("tab");
    return strona;
}

// One field of the state of the tabs of a tab control, by tab index.
template <class T, T StanKarty::*Pole>
class PoleKart {
public:
    // `karty` is the window's member, read at each use.
    explicit PoleKart(QTabWidget *const &karty) : karty_(karty) {}
    PoleKart(const PoleKart &) = delete;
    PoleKart &operator=(const PoleKart &) = delete;

    T &at(qint64 indeks) const { return stan_karty(strona_karty(karty_, indeks)).*Pole; }
    T &operator[](qint64 indeks) const { return at(indeks); }

private:
    QTabWidget *const &karty_;
};

} // namespace marlune
