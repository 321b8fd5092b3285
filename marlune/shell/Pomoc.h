// The "Pomoc" menu: outside pages with courses and references, the FAQ,
// the bug report and suggestion pages (after a notice), mail to the author,
// the change log and the About window.
#pragma once

#include <QString>

#include <span>

class QObject;
class TForm1;

namespace marlune {

inline const QString KOMUNIKAT_BRAK_PRZEGLADARKI = QStringLiteral(
    "Nie można uruchomić domyślnej przeglądarki w systemie.\r\n"
    "Sprawdź, czy w systemie jest zainstalowana przeglądarka internetowa i czy jest ustawiona "
    "jako domyślna.");
inline const QString KOMUNIKAT_BRAK_POCZTY = QStringLiteral(
    "Nie można uruchomić programu do obsługi poczty e-mail.\r\n"
    "Sprawdź, czy w systemie jest zainstalowany program do obsługi poczty e-mail.");

inline const QString UWAGA_ZGLOSZENIE_BLEDU = QStringLiteral(
    "ZNANE PROBLEMY, CZYLI JAKICH BŁĘDÓW NIE NALEŻY ZGŁASZAĆ\r\n"
    "\r\n"
    "- występujący czasami zanik podświetlenia składni - problem jest związany z użyciem nowego "
    "komponentu do kolorowania składni wielu języków jednocześnie, zostanie to poprawione w "
    "przyszłości\r\n"
    "\r\n"
    "Czy nadal chcesz zgłosić błąd?");
inline const QString UWAGA_ZGLOSZENIE_PROPOZYCJI = QStringLiteral(
    "ZNANE BRAKI FUNKCJI, CZYLI JAKICH PROPOZYCJI NIE NALEŻY ZGŁASZAĆ\r\n"
    "\r\n"
    "- brak zawijania wierszy - komponent, którego używa Marlune nie obsługuje jeszcze tego "
    "mechanizmu, zostanie dodany w przyszłości\r\n"
    "- brak zwijania kodu w dokumentach (X)HTML (w starszych wersjach Marlune było dostępne) - "
    "nowy komponent podświetlający składnię wielu języków jednocześnie nie obsługuje jeszcze "
    "mechanizmu zwijania kodu\r\n"
    "- nie są wyróżniane pary znaczników otwierających i zamykających (X)HTML - jak wyżej\r\n"
    "\r\n"
    "Czy nadal chcesz zgłosić propozycję?");

// The ten "Pomoc online" pages: menu item, handler, address.
struct StronaPomocy {
    const char *pozycja;
    const char *obsluga;
    const char *adres;
};
std::span<const StronaPomocy> strony_pomocy_online();

// "mailto:" + the author's address + "?subject=Edytor%20Marlune%208.6".
QString adres_poczty_do_autora();

// Opens a page, mail address or document with the desktop's default
// program; false when nothing could be started.
bool otworz_adres(const QString &adres);

// Registered by the start-up side of the shell.
void zarejestruj_pomoc(TForm1 &okno);

void MenuItem607Click(TForm1 &okno, QObject *nadawca);  // FAQ
void MenuItem112Click(TForm1 &okno, QObject *nadawca);  // bug report
void MenuItem488Click(TForm1 &okno, QObject *nadawca);  // suggestion
void MenuItem596Click(TForm1 &okno, QObject *nadawca);  // mail to the author
void MenuItem281Click(TForm1 &okno, QObject *nadawca);  // change log
void MenuItem216Click(TForm1 &okno, QObject *nadawca);  // About

} // namespace marlune
