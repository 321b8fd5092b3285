// Hover hints of the list boxes whose lines can be wider than the box (the
// to-do list, the session manager, the syntax page): the line under the
// mouse pointer shows its whole text as the hint when that text is at
// least as wide as the list's drawing surface, and no hint otherwise.
// Moving to another line withdraws the hint on display first.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QListWidget;

class PodpowiedziListy : public QObject {
    Q_OBJECT
public:
    explicit PodpowiedziListy(QListWidget *lista);

    // The row last found under the mouse (-1: none).
    int ostatnia_pozycja_pod_mysza() const { return ostatnia_pozycja_; }
    // The hint at a point of the list's viewport; empty for none.
    QString podpowiedz(const QPoint &punkt) const;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QListWidget *lista_;
    int ostatnia_pozycja_ = -1;
};

namespace marlune {
// Gives the list its hover hints (once; a second call returns the same).
PodpowiedziListy *wlacz_podpowiedzi_listy(QListWidget *lista);
} // namespace marlune
