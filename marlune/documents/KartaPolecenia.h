// The tab a command works on: the active page when it began. A command that
// waited for the user (a question, a dialog) comes back to it before it goes
// on, since another tab may have been made active meanwhile, so what follows
// acts on the document it asked about, and it ends on that tab. Apart from
// the subsystem's internals: a command of any subsystem that asks something
// may need it.
#pragma once

#include <QPointer>
#include <QWidget>

class TForm1;
class TSynEdit;

namespace marlune::dokumenty {

class KartaPolecenia {
public:
    explicit KartaPolecenia(TForm1 &okno);
    QWidget *strona() const { return strona_; }
    // The page's editor; null once the page is gone.
    TSynEdit *edytor() const;
    // The page's index now, -1 once it is gone (closed, or the designed
    // page parked).
    int indeks() const;
    // Makes the page active again; false when it is gone.
    bool wroc();

private:
    TForm1 &okno_;
    QPointer<QWidget> strona_;
};

} // namespace marlune::dokumenty
