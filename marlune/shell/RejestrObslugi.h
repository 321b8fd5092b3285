// Handlers bound by name: menus, toolbar buttons and pop-ups name the
// handler they run; each subsystem registers the handlers it owns.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace marlune {

using Obsluga = std::function<void(QObject *nadawca)>;

class RejestrObslugi {
public:
    void dodaj(const QString &nazwa, Obsluga obsluga);
    // Room for `liczba` handlers at once, so registering does not rehash.
    void rezerwuj(qsizetype liczba) { obslugi_.reserve(liczba); }
    bool ma(const QString &nazwa) const { return obslugi_.contains(nazwa); }
    // Runs the handler; false when nothing is bound to the name.
    bool wywolaj(const QString &nazwa, QObject *nadawca) const;
    // Names from `uzyte` that nothing has bound, sorted and without repeats.
    QStringList niezwiazane(const QSet<QString> &uzyte) const;

private:
    QHash<QString, Obsluga> obslugi_;
};

} // namespace marlune
