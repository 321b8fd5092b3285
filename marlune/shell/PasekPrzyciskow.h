// The main toolbar: its buttons and blank spacers side by side from the
// left edge at their own widths (UkladRzedu). In a window too narrow for
// all of them those that do not fit wholly are hidden, and "»" ("Więcej
// przycisków") at the right end, wholly on the window, lists them in a
// drop-down; an item clicks its button, so it runs the button's command.
// A screen reader meets a tool bar, "»" a button whose press opens the
// list, the items named as their buttons.
#pragma once

#include <QList>
#include <QWidget>

class QMenu;
class QToolButton;

namespace marlune {
class UkladRzedu;
}

class PasekPrzyciskow : public QWidget {
    Q_OBJECT
public:
    explicit PasekPrzyciskow(QWidget *rodzic = nullptr);

    // Adds a button or a spacer at the end.
    void dodaj(QWidget *element);
    // The buttons and spacers in order.
    QList<QWidget *> elementy() const { return elementy_; }
    // The buttons the window's width hides, in order.
    QList<QToolButton *> schowane() const;
    QToolButton *wiecej() const { return wiecej_; }
    // The drop-down of "»", filled from the hidden buttons at each opening.
    QMenu *menu_wiecej() const { return menu_; }

private:
    void pokaz_schowane();

    marlune::UkladRzedu *uklad_;
    QToolButton *wiecej_;
    QMenu *menu_;
    QList<QWidget *> elementy_;
};
