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
    // A command that needs no tab of its own (a new document, an open,
    // quitting, all tabs at once): given while another command ran, it
    // still runs once the tab it was given on is gone.
    void oznacz_bez_karty(const QString &nazwa) { bez_karty_.insert(nazwa); }
    bool bez_karty(const QString &nazwa) const { return bez_karty_.contains(nazwa); }

private:
    QHash<QString, Obsluga> obslugi_;
    QSet<QString> bez_karty_;
};

} // namespace marlune
