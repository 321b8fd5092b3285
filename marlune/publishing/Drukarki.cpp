/*
 * Hands out printers through a replaceable pair of functions held in one static object. By default
 * they ask Qt for the system's printers; ustaw_drukarki swaps the pair and drukarki gives access
 * to the current one.
 */
#include "Drukarki.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace marlune {

namespace {

WarstwaDrukarek &biezaca()
{
    static WarstwaDrukarek w = drukarki_systemu();
    return w;
}

} // namespace

WarstwaDrukarek drukarki_systemu()
{
    WarstwaDrukarek w;
    w.nazwy = [] { return QPrinterInfo::availablePrinterNames(); };
    w.drukarka = [](int indeks, const QString &nazwa) {
        QPrinterInfo info;
        // The name plays no part in this choice. When the system has no default printer, the first
        // listed one is used.
        if (indeks < 0) {
            info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) {
                const QStringList nazwy = QPrinterInfo::availablePrinterNames();
                if (nazwy.isEmpty())
                    throw BladDrukarki(QStringLiteral("No printers defined"));
                info = QPrinterInfo::printerInfo(nazwy.first());
            }
        } else {
            info = QPrinterInfo::printerInfo(nazwa);
        }
        // A printer removed since the list was filled.
        if (info.isNull())
            throw BladDrukarki(QStringLiteral("Printer \"") + nazwa + QStringLiteral("\" doesn't exist"));
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    };
    return w;
}

const WarstwaDrukarek &drukarki()
{
    return biezaca();
}

WarstwaDrukarek ustaw_drukarki(WarstwaDrukarek warstwa)
{
    WarstwaDrukarek poprzednia = biezaca();
    // Both functions must be set: a layer with just one of them counts as empty. The previous
    // layer was copied above, before this assignment overwrites it.
    biezaca() = warstwa.nazwy && warstwa.drukarka ? std::move(warstwa) : drukarki_systemu();
    return poprzednia;
}

} // namespace marlune
