// Hover hints of the list boxes whose lines can be wider than the box (the
// to-do list, the session manager, the syntax page): the line under the
// mouse pointer shows its whole text as the hint when that text is at
// least as wide as the list's drawing surface, and no hint otherwise.
// Moving to another line withdraws the hint on display first. One helper
// for every such list, so they all behave alike.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QListWidget;

// Lines added after the text of a row's hint (empty for none).
using DopisekPodpowiedzi = std::function<QString(int wiersz)>;

class PodpowiedziListy : public QObject {
    Q_OBJECT
public:
    explicit PodpowiedziListy(QListWidget *lista, DopisekPodpowiedzi dopisek = {});

    // The row last found under the mouse (-1: none).
    int ostatnia_pozycja_pod_mysza() const { return ostatnia_pozycja_; }
    // The hint at a point of the list's viewport; empty for none.
    QString podpowiedz(const QPoint &punkt) const;
    // The hint of a row: empty when the row does not exist or its text fits.
    QString podpowiedz_wiersza(int wiersz) const;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QListWidget *lista_;
    DopisekPodpowiedzi dopisek_;
    int ostatnia_pozycja_ = -1;
};

namespace marlune {
// Gives the list its hover hints (once; a second call returns the same
// helper, with the lines given first).
PodpowiedziListy *wlacz_podpowiedzi_listy(QListWidget *lista, DopisekPodpowiedzi dopisek = {});
} // namespace marlune
