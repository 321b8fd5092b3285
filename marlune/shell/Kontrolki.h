// Small building blocks of our windows: an object named as designed (a
// widget without a caption of its own also given its accessible name), and a
// label that names its field for the eye and for a screen reader.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <type_traits>

namespace marlune {

template <class W>
W *nazwany(W *w, const char *nazwa, const QString &dostepna = {})
{
    w->setObjectName(QString::fromLatin1(nazwa));
    if constexpr (std::is_base_of_v<QWidget, W>)
        if (!dostepna.isEmpty())
            w->setAccessibleName(dostepna);
    return w;
}

inline QLabel *etykieta(QWidget *rodzic, const char *nazwa, const QString &tekst, QWidget *pole)
{
    auto *l = nazwany(new QLabel(tekst, rodzic), nazwa);
    l->setBuddy(pole);
    pole->setAccessibleName(tekst);
    return l;
}

} // namespace marlune
