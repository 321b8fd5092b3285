/*
 * Holds the table that ties each stored value name to a field of StanUstawien, a default text and
 * a test, plus the few functions that walk it. Lookups scan the rows by name or by member pointer,
 * the tests judge a text by the row's TestUstawienia, and the defaults are copied through the same
 * pointers. A setting added as a row is therefore covered by all of them without further code.
 * Nothing here touches the store.
 */
#include "TabelaUstawien.h"

namespace marlune {

namespace {
using T = TestUstawienia;
using R = RodzajUstawienia;
using S = StanUstawien;
} // namespace

// Expands to two initialisers, the member pointer and the field's name as text, so that pole and
// nazwa_pola cannot drift apart.
#define POLE(p) &S::p, #p

// The row count has to move together with liczba_ustawien: one row too many does not compile,
// while one too few leaves a zeroed last row, whose null pole ustaw_wartosci_domyslne would then
// write through.
const std::array<Ustawienie, liczba_ustawien> tabela_ustawien{{
    {"Automatyczne powiadomienie o nowej wersji programu", POLE(powiadomienie_o_nowej_wersji),
     "1", T::ZeroJeden, R::TakNie},
    {"Wyświetlaj okno \"Szkielet strony\" podczas tworzenia nowego dokumentu (X)HTML",
     POLE(okno_szkieletu_strony), "1", T::ZeroJeden, R::TakNie},
    {"Automatyczne dodawanie znaczników zamykających", POLE(auto_znaczniki_zamykajace), "1",
     T::ZeroJeden, R::TakNie},
    {"Automatyczne zamykanie nawiasów", POLE(auto_zamykanie_nawiasow), "1", T::ZeroJeden,
     R::TakNie},
    {"Automatyczne zamykanie znaków cudzysłowów", POLE(auto_zamykanie_cudzyslowow), "1",
     T::ZeroJeden, R::TakNie},
    {"Wyświetlaj podpowiedzi znaczników (X)HTML", POLE(wyswietlaj_podpowiedzi), "1",
     T::ZeroJeden, R::TakNie},
    {"Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
     POLE(ostrzegaj_przed_niestandardowymi), "1", T::ZeroJeden, R::TakNie},
    {"Kody kolorów w formacie RGB", POLE(kody_kolorow_rgb), "0", T::ZeroJeden, R::TakNie},
    {"Dokumenty XHTML zapisuj z rozszerzeniem .xhtml", POLE(rozszerzenie_xhtml), "0",
     T::ZeroJeden, R::TakNie},
    {"Profesjonalna struktura zapisu nawiasów klamrowych", POLE(profesjonalne_nawiasy_klamrowe),
     "1", T::ZeroJeden, R::TakNie},
    {"Wyświetlaj prawy margines (zakres wydruku)", POLE(prawy_margines), "1", T::ZeroJeden,
     R::TakNie},
    {"Czcionka edycyjna", POLE(czcionka_edycyjna), "Courier New", T::Ustawione,
     R::NazwaCzcionki},
    {"Kolor tła obszaru edycji", POLE(kolor_tla_edycji), "$00FFFFFF", T::Ustawione, R::Kolor},
    {"Kolor tła linii z kursorem", POLE(kolor_linii_z_kursorem), "-", T::Ustawione, R::Kolor},
    {"Kolor tła zaznaczonego tekstu", POLE(kolor_tla_zaznaczenia), "$8000000D", T::Ustawione,
     R::Kolor},
    {"Kolor czcionki zaznaczonego tekstu", POLE(kolor_czcionki_zaznaczenia), "$8000000E",
     T::Ustawione, R::Kolor},
    {"Kolor tła podświetlonych elementów", POLE(kolor_podswietlonych_elementow), "$0000FF00",
     T::Ustawione, R::Kolor},
    {"Wyświetlaj przyciski zamykania kart", POLE(przyciski_zamykania_kart), "1", T::ZeroJeden,
     R::TakNie},
    {"Zamykaj karty środkowym przyciskiem myszy", POLE(zamykanie_kart_srodkowym_przyciskiem),
     "1", T::ZeroJeden, R::TakNie},
    {"Wyświetlaj boczny panel", POLE(panel_boczny_widoczny), "1", T::ZeroJeden, R::TakNie},
    {"Rozmiar czcionki edycyjnej", POLE(rozmiar_czcionki), "10", T::Ustawione, R::Liczba},
    {"Wyszukuj i podświetlaj tekst znajdujący się przy kursorze lub zaznaczony",
     POLE(podswietlanie_przy_kursorze), "1", T::ZeroJeden, R::TakNie},
    {"Wyświetlaj pasek nawigacyjny zmian i zakładek", POLE(pasek_nawigacyjny), "1",
     T::ZeroJeden, R::TakNie},
    {"Pozwalaj uruchamiać wiele kopii programu jednocześnie", POLE(wiele_kopii_programu), "0",
     T::ZeroJeden, R::TakNie},
    {"Zamieniaj znaki tabulacji na spacje", POLE(tabulacja_na_spacje), "1", T::ZeroJeden,
     R::TakNie},
    {"Zapisuj pozycje zakładek w plikach", POLE(zapisuj_zakladki), "1", T::ZeroJeden,
     R::TakNie},
    {"Zapisuj kodowanie w plikach CSS, JavaScript i SQL", POLE(zapisuj_kodowanie), "1",
     T::ZeroJeden, R::TakNie},
    {"Szerokość tabulatora", POLE(szerokosc_tabulatora), "2", T::Ustawione, R::Liczba},
    {"Otwieraj ostatnio edytowane pliki po uruchomieniu edytora", POLE(otwieraj_ostatnie_pliki),
     "0", T::ZeroJeden, R::TakNie},
    {"Maksymalizuj okno edytora po uruchomieniu", POLE(maksymalizuj_okno), "0", T::ZeroJeden,
     R::TakNie},
    {"Boczny panel po prawej stronie", POLE(panel_boczny_po_prawej), "1", T::ZeroJeden,
     R::TakNie},
    {"Paski narzędziowe", POLE(paski_narzedziowe), "1", T::ZeroDoTrzech, R::Paski},
}};

#undef POLE

// As these names have no row in tabela_ustawien, znajdz_ustawienie returns nullptr for them and
// ustaw_wartosci_domyslne passes them by.
const std::array<const char *, 8> dodatkowe_wartosci_klucza_glownego{{
    "Window width",
    "Window height",
    "Window left",
    "Window top",
    "Katalog panelu Pliki",
    "Root panelu Pliki",
    "Filtr plików w panelu Pliki",
    "Ustawione połączenie FTP",
}};

// The names carry Polish letters in UTF-8, so each is decoded before the comparison, which is
// case-sensitive. The result points into the static table and stays valid for the whole run.
const Ustawienie *znajdz_ustawienie(const QString &nazwa)
{
    for (const Ustawienie &u : tabela_ustawien)
        if (nazwa == QString::fromUtf8(u.nazwa))
            return &u;
    return nullptr;
}

// Member pointers compare by field, so a field outside the table, such as adres_email, gives
// nullptr.
const Ustawienie *znajdz_ustawienie(QString StanUstawien::*pole)
{
    for (const Ustawienie &u : tabela_ustawien)
        if (u.pole == pole)
            return &u;
    return nullptr;
}

// Empty text, which is how a value that was never stored reads, fails all three tests and so
// counts as missing.
bool wartosc_poprawna(TestUstawienia test, const QString &wartosc)
{
    switch (test) {
    case TestUstawienia::ZeroJeden:
        return wartosc == QLatin1String("0") || wartosc == QLatin1String("1");
    case TestUstawienia::Ustawione:
        // Only presence is tested; the form of a colour, a number or a font name is not looked at.
        return !wartosc.isEmpty();
    case TestUstawienia::ZeroDoTrzech:
        // The length is checked first because at(0) is not allowed on empty text. "2" passes, "4"
        // and "12" fail.
        return wartosc.size() == 1 && wartosc.at(0) >= QLatin1Char('0')
               && wartosc.at(0) <= QLatin1Char('3');
    }
    // Reached only by a number cast to the enum that matches none of its names; such a test
    // accepts nothing.
    return false;
}

bool wartosc_poprawna(const Ustawienie &ustawienie, const QString &wartosc)
{
    return wartosc_poprawna(ustawienie.test, wartosc);
}

// Fields without a row, namely the browser paths, the user's name and the e-mail address, keep
// what they held.
void ustaw_wartosci_domyslne(StanUstawien &stan)
{
    for (const Ustawienie &u : tabela_ustawien)
        stan.*u.pole = QString::fromUtf8(u.domyslna);
    // Has to follow the loop, as it reads the text just set there: "10" becomes 10.
    stan.standardowy_rozmiar_czcionki = stan.rozmiar_czcionki.toInt();
}

} // namespace marlune
