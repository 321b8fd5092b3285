// The window's menu and pop-up items and its toolbar buttons. Each carries
// the name of the handler it runs ("obsluga"); a pop-up item also the name
// of its pop-up ("popup") and whether it runs its main-menu twin's handler
// ("obsluga_z_menu"), an item the stored number of its shortcut ("skrot").
// They are declared properties, read and written as before through
// property() and setProperty(): a window sets them on about two thousand
// objects, and a dynamic property costs an allocation and an event each.
#pragma once

#include <QAction>
#include <QString>
#include <QToolButton>
#include <QVariant>

class AkcjaPozycji : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString obsluga READ obsluga WRITE ustaw_obsluge)
    // Invalid on a main-menu item: only pop-up items name a pop-up.
    Q_PROPERTY(QVariant popup READ popup WRITE ustaw_popup)
    Q_PROPERTY(bool obsluga_z_menu MEMBER obsluga_z_menu_)
    // Invalid on an item that was never given a shortcut.
    Q_PROPERTY(QVariant skrot MEMBER skrot_)
public:
    using QAction::QAction;

    QString obsluga() const { return obsluga_; }
    void ustaw_obsluge(const QString &obsluga) { obsluga_ = obsluga; }
    QVariant popup() const { return popup_; }
    void ustaw_popup(const QVariant &popup) { popup_ = popup; }

private:
    QString obsluga_;
    QVariant popup_;
    bool obsluga_z_menu_ = false;
    QVariant skrot_;
};

class PrzyciskPozycji : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString obsluga READ obsluga WRITE ustaw_obsluge)
public:
    using QToolButton::QToolButton;

    QString obsluga() const { return obsluga_; }
    void ustaw_obsluge(const QString &obsluga) { obsluga_ = obsluga; }

private:
    QString obsluga_;
};
