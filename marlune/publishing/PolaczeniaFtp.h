// Saved FTP connections: one key "FTP " + name below the program's settings
// key (a section of FTP.ini in the portable form) holding host, user,
// remote folder, port and passive flag. The password is kept in the system
// keyring under the same key name; the old values "S1" to "S5" are only read,
// to move a password stored the old way into the keyring.
//
// Connection names are compared without regard to letter case; the store's
// groups are not, so a save removes the other spellings of its name.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace marlune {

inline const QString ustawione_polaczenie_ftp = QStringLiteral("Ustawione połączenie FTP");

struct PolaczenieFtp {
    QString host;
    QString uzytkownik;
    QString katalog;
    int port = 21;
    bool pasywny = true;
    QString haslo;
};

// "FTP " + name: the store's key name and the keyring's key.
QString nazwa_klucza_ftp(const QString &nazwa);

// The names of the saved connections in the store's order; nothing when the
// store cannot be listed.
std::optional<QStringList> lista_polaczen_ftp();

// Loads a connection (missing values give the defaults: port 21, passive).
// The password comes from the keyring; a password found in the old pieces is
// moved into the keyring and the pieces emptied once the keyring holds it.
// Damaged pieces give an empty or wrong password, silently. Without
// `z_haslem` the password is left empty and nothing is looked up.
PolaczenieFtp wczytaj_polaczenie_ftp(const QString &nazwa, bool z_haslem = true);
// The port text as stored: a whole number 0..65535, else 21.
int port_z_tekstu(const QString &tekst);

// Writes the values (the old pieces empty) under `nazwa`, in one step where
// the store allows it. False with errno set when the write failed; what was
// stored under the name before is then kept. The password is not touched.
bool zapisz_polaczenie_ftp(const QString &nazwa, const PolaczenieFtp &p);
// After a save: removes the connections `inne` (a former name, the other
// spellings of `nazwa`) with their keyring entries, never `nazwa` itself.
void usun_inne_polaczenia_ftp(const QString &nazwa, const QStringList &inne);
// Removes the key and its keyring entry; failures are not reported.
void usun_polaczenie_ftp(const QString &nazwa);

// Connection names: blanks, ASCII letters and digits, ". - : ( )" and the
// nine Polish letters in either case. The first character that is not
// allowed, or nothing.
std::optional<QChar> niedozwolony_znak_nazwy(const QString &nazwa);

} // namespace marlune
