// Passwords of saved FTP connections live in the system keyring (the
// freedesktop Secret Service through QtKeychain), under the service
// "Marlune" and the connection's key name ("FTP " + name). Never in a file
// of ours: when the keyring cannot take a password, it is not stored.
//
// Every call waits for the keyring in a local event loop that leaves out
// the user's input, so no command of the window runs in between, and under
// the busy cursor. The wait is bounded: a keyring that wants to be unlocked
// with nobody to ask may never answer, and the window must not hang on it.
#pragma once

#include <QString>

namespace marlune {

inline const QString usluga_sejfu = QStringLiteral("Marlune");

// How long one call waits for the keyring's answer.
constexpr int czas_odpowiedzi_sejfu_ms = 5000;

enum class StanSejfu {
    Jest,          // read: the password was there
    Brak,          // read: nothing stored under the key
    Blad,          // the keyring could not be reached or refused
    BezOdpowiedzi, // the keyring did not answer within the bound
};

struct OdczytSejfu {
    StanSejfu stan = StanSejfu::Blad;
    QString haslo;
};

// Jest when the keyring took it; otherwise Blad or BezOdpowiedzi (and then
// nothing is known to have changed there).
StanSejfu zapisz_haslo_w_sejfie(const QString &klucz, const QString &haslo);
// True when the keyring took it.
bool zapisz_w_sejfie(const QString &klucz, const QString &haslo);
OdczytSejfu odczytaj_z_sejfu(const QString &klucz);
// True when nothing is stored under the key afterwards (also when nothing was).
bool usun_z_sejfu(const QString &klucz);

} // namespace marlune
