// Downloading the installer and its signature; runs on the download thread
// and reports what the window shows through callbacks.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

namespace nuvator {

enum class WynikPobierania {
    Pobrano,    // a 200 response delivered at least the announced size
    Anulowano,  // the cancel flag stopped the transfer
    Blad,       // no answer, not 200, no usable Content-Length: no retry
    Niepelne,   // fewer bytes than announced arrived: worth a retry
    BladZapisu, // the file could not be created or written
};

struct Pobranie {
    WynikPobierania wynik = WynikPobierania::Blad;
    qint64 pobrane = 0;
    qint64 oczekiwane = 0;
    long status = 0;
    QString opis_bledu; // the system's text for BladZapisu
};

// Called on the download thread.
struct Raport {
    std::function<void(const QString &)> etap; // status line text
    std::function<void(qint64 pobrane, qint64 oczekiwane)> postep;
};

// Downloads `adres` into `cel`, which is created anew and exclusively
// (an earlier file there is removed first). Only a complete 200 response
// stays on disk; on every other result the file is removed.
Pobranie pobierz_instalator(const QString &adres, const QString &cel,
                            const std::atomic<bool> &anuluj, const Raport &raport);

// The detached signature published beside the installer (its address +
// ".sig"); empty when it cannot be had with a 200 response.
QByteArray pobierz_podpis(const QString &adres_instalatora, const std::atomic<bool> &anuluj);

// Removes one file without asking anything; true on success.
bool usun_plik_bez_pytania(const QString &sciezka);

} // namespace nuvator
