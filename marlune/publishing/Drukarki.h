// The printers the print command can use. Failures are reported as
// exceptions whose texts the print command maps to Polish messages
// ("No printers defined", 'Printer "<name>" doesn't exist', "Printer is
// not printing"). Tests put a pseudo printer writing PDF in place of the
// system's printers.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QPrinter;

namespace marlune {

class BladDrukarki : public std::runtime_error {
public:
    explicit BladDrukarki(const QString &tekst) : std::runtime_error(tekst.toStdString()) {}
    QString tekst() const { return QString::fromUtf8(what()); }
};

struct WarstwaDrukarek {
    // Installed printers, in the order the system lists them.
    std::function<QStringList()> nazwy;
    // The printer of a job: index -1 is the system's default printer,
    // otherwise the printer of that index and name in the list.
    std::function<std::unique_ptr<QPrinter>(int indeks, const QString &nazwa)> drukarka;
};

// The system's printers (CUPS as Qt sees it).
WarstwaDrukarek drukarki_systemu();
// What the print command uses; the system's printers until replaced.
const WarstwaDrukarek &drukarki();
// Replaces the printers (tests); an empty layer restores the system's.
// Returns the previous one.
WarstwaDrukarek ustaw_drukarki(WarstwaDrukarek warstwa);

} // namespace marlune
