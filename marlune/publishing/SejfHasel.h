// Passwords of saved FTP connections live in the system keyring (the
// freedesktop Secret Service through QtKeychain), under the service
// "Marlune" and the connection's key name ("FTP " + name). Never in a file
// of ours: when the keyring cannot take a password, it is not stored.
//
// Every call waits for the keyring in a local event loop that leaves out
// the user's input, so no command of the window runs in between.
#pragma once

#include <QString>

namespace marlune {

inline const QString usluga_sejfu = QStringLiteral("Marlune");

enum class StanSejfu {
    Jest,  // read: the password was there
    Brak,  // read: nothing stored under the key
    Blad,  // the keyring could not be reached or refused
};

struct OdczytSejfu {
    StanSejfu stan = StanSejfu::Blad;
    QString haslo;
};

// False when the keyring did not take it (then nothing changed there).
bool zapisz_w_sejfie(const QString &klucz, const QString &haslo);
OdczytSejfu odczytaj_z_sejfu(const QString &klucz);
// True when nothing is stored under the key afterwards (also when nothing was).
bool usun_z_sejfu(const QString &klucz);

} // namespace marlune
