// The editor's settings as data: each value of the main settings key, the
// field that mirrors it in memory, its first-run default and the test it has
// to pass at start-up. The value names are stored literally; never rename.
#pragma once

#include <QString>
#include <array>

namespace marlune {

// The settings in memory, held by the main window for the whole run.
struct StanUstawien {
    QString powiadomienie_o_nowej_wersji;
    QString okno_szkieletu_strony;
    QString auto_znaczniki_zamykajace;
    QString auto_zamykanie_nawiasow;
    QString auto_zamykanie_cudzyslowow;
    QString wyswietlaj_podpowiedzi;
    QString ostrzegaj_przed_niestandardowymi;
    QString kody_kolorow_rgb;
    QString rozszerzenie_xhtml;
    QString profesjonalne_nawiasy_klamrowe;
    QString prawy_margines;
    QString czcionka_edycyjna;
    QString kolor_tla_edycji;
    QString kolor_linii_z_kursorem;
    QString kolor_tla_zaznaczenia;
    QString kolor_czcionki_zaznaczenia;
    QString kolor_podswietlonych_elementow;
    QString przyciski_zamykania_kart;
    QString zamykanie_kart_srodkowym_przyciskiem;
    QString panel_boczny_widoczny;
    QString rozmiar_czcionki;
    QString podswietlanie_przy_kursorze;
    QString pasek_nawigacyjny;
    QString wiele_kopii_programu;
    QString tabulacja_na_spacje;
    QString zapisuj_zakladki;
    QString zapisuj_kodowanie;
    QString szerokosc_tabulatora;
    QString otwieraj_ostatnie_pliki;
    QString maksymalizuj_okno;
    QString panel_boczny_po_prawej;
    QString paski_narzedziowe;

    // The editor font size as a number, set together with rozmiar_czcionki.
    int standardowy_rozmiar_czcionki = 10;

    // Subkey "Przeglądarki", values "1" to "6".
    QString sciezka_przegladarki_1;
    QString sciezka_przegladarki_2;
    QString sciezka_przegladarki_3;
    QString sciezka_przegladarki_4;
    QString sciezka_przegladarki_5;
    QString sciezka_przegladarki_6;

    // Subkey "Dane użytkownika".
    QString imie_i_nazwisko;
    QString adres_email;
};

// What a value has to be for the start-up test to accept it.
enum class TestUstawienia {
    ZeroJeden,    // exactly "0" or "1"
    Ustawione,    // not empty
    ZeroDoTrzech, // exactly "0", "1", "2" or "3"
};

enum class RodzajUstawienia {
    TakNie,        // "1" yes, "0" no
    NazwaCzcionki,
    Kolor,         // colour text: "$" and eight hexadecimal digits, or "-"
    Liczba,        // decimal text
    Paski,         // "0" to "3"
};

struct Ustawienie {
    const char *nazwa;          // value name in the main key (UTF-8)
    QString StanUstawien::*pole;
    const char *nazwa_pola;     // the field's name, for messages and tests
    const char *domyslna;       // first-run default
    TestUstawienia test;
    RodzajUstawienia rodzaj;
};

inline constexpr std::size_t liczba_ustawien = 32;

// The settings covered by the first-run defaults, in the order the defaults
// are written.
extern const std::array<Ustawienie, liczba_ustawien> tabela_ustawien;

// Other values of the main key; they have no default and read as empty text
// until their writers store them.
extern const std::array<const char *, 8> dodatkowe_wartosci_klucza_glownego;

// The row of a value name (exact) or of a field; nullptr when there is none.
const Ustawienie *znajdz_ustawienie(const QString &nazwa);
const Ustawienie *znajdz_ustawienie(QString StanUstawien::*pole);

// The start-up test of one value.
bool wartosc_poprawna(const Ustawienie &ustawienie, const QString &wartosc);
bool wartosc_poprawna(TestUstawienia test, const QString &wartosc);

// Every field of the table set to its first-run default.
void ustaw_wartosci_domyslne(StanUstawien &stan);

} // namespace marlune
