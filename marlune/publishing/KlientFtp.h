// One FTP connection through libcurl: log in and test whether a remote file
// exists, or log in and store a local file. A fresh handle per connection;
// host, port and path go to curl apart (CURLU), the path's segments
// percent-encoded, so nothing typed can change where the file goes. The
// login goes in its own options, never in the URL, and nothing is traced.
//
// TLS: asked for whenever the server offers it, with the certificate and the
// host name checked. In passive mode it guards both connections; in active
// mode only the control connection (curl's active mode cannot protect the
// data connection against every server), plainly when the server has none.
#pragma once

#include <QString>
#include <atomic>

namespace marlune::ftp {

struct Ustawienia {
    QString host;
    QString uzytkownik;
    QString haslo;
    int port = 21;
    bool pasywny = true;
};

enum class Wynik {
    Ok,
    BladLogowania,  // no connection or no login; `kod_gniazda` tells why
    BladZapisu,     // logged in, the server (or the local file) refused the store
    BladPolaczenia, // logged in, then the connection was lost or fell silent
    Przerwano,      // the program is ending
};

enum class Obecnosc { Jest, Brak, Nieznana };

struct Odpowiedz {
    Wynik wynik = Wynik::Ok;
    // Socket error code for the detail of a failed login (11001 unresolved,
    // 10061 refused, also by a reply 421, 10060 timed out, 10054 reset); 0
    // for a refused login.
    int kod_gniazda = 0;
    Obecnosc obecnosc = Obecnosc::Nieznana;
    // Why no connection could be tried (the network library is missing).
    QString blad{};
};

// Logs in and tests the remote file: its size answers; a 550 means absent;
// a server without SIZE is asked for the folder's names instead; when that
// does not tell either, the answer is Nieznana.
Odpowiedz sprawdz_plik(const Ustawienia &u, const QString &zdalna_nazwa,
                       const std::atomic<bool> &przerwij);
// Logs in and stores the local file under the remote name (replacing).
Odpowiedz wyslij_plik(const Ustawienia &u, const QString &lokalna_sciezka,
                      const QString &zdalna_nazwa, const std::atomic<bool> &przerwij);

// A remote name that can go to the server: no CR, LF or NUL.
bool nazwa_do_wyslania(const QString &zdalna_nazwa);
// The URL path of a remote name: each segment percent-encoded, a leading "/"
// as "%2F" (an absolute path, not one below the login folder).
QByteArray sciezka_url(const QString &zdalna_nazwa);

namespace testy {
// Certificates are checked against this file instead of the system's.
void ustaw_plik_ca(const QString &sciezka);
}

} // namespace marlune::ftp
