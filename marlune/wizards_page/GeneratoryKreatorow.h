// The text of the quick table, the list wizards and the GMT date as plain
// functions of their inputs: the dialogs call them, the tests call them
// directly.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

// --- quick table --------------------------------------------------------------

struct SzybkaTabela {
    QString tekst;         // lines joined by CR LF, none after the last
    int wiersz_kursora;    // lines below the first line of the insertion
    int kolumna_kursora;   // 1-based column
};

// `kolumny` x `wiersze` cells; the first line continues the text before
// `kolumna` (the 1-based column where the insertion begins), the others are
// indented to it.
SzybkaTabela szybka_tabela(int kolumny, int wiersze, bool obramowanie, bool nbsp,
                           bool numerowanie, int kolumna);
// "3x10" -> 3 columns, 10 rows; false for any other text.
bool rozmiar_z_podpisu(const QString &podpis, int &kolumny, int &wiersze);
// A count with its noun in the form Polish wants: 1 `jeden`, 2-4 (and 22-24,
// ..., but not 12-14) `kilka`, else `wiele`: "1 wiersz", "3 wiersze", "12 wierszy".
QString liczba_z_rzeczownikiem(int n, const QString &jeden, const QString &kilka,
                               const QString &wiele);
// The accessible name of a quick-table button: "Tabela: 2 kolumny, 1 wiersz".
QString nazwa_szybkiej_tabeli(int kolumny, int wiersze);

// --- lists ---------------------------------------------------------------------

enum class RodzajListy { Numerowana, Nienumerowana, Definicyjna };

struct ParametryListy {
    RodzajListy rodzaj = RodzajListy::Numerowana;
    QStringList pozycje;     // one item (or term / description) per entry
    QString identyfikator;
    QString klasa;
    QString wyroznik;        // the marker box's text (not for definition lists)
    int kolumna = 1;         // where the insertion begins
    bool zaznaczenie = false; // a selection is replaced: no indentation
};

struct TekstListy {
    QString tekst;
    // Where the caret goes when there are no items (the blank item line),
    // relative to the insertion's start; without a value it stays after the text.
    std::optional<int> wiersz_kursora, kolumna_kursora;
};

TekstListy generuj_liste(const ParametryListy &p);
// The lines of a text as a multi-line field reports them: CR LF, LF and CR
// end a line; a final line break adds no empty line; an empty text has none.
QStringList linie_pola(const QString &tekst);

// --- GMT date -----------------------------------------------------------------

// "Wed, 31 Dec 2025 23:30:00 GMT": English names, ":" between the parts,
// whatever the locale.
QString tekst_rfc1123(const QDateTime &chwila);

// The local time in `strefa` as an instant, by the zone's rules for that
// date: a time skipped by a change to summer time gives nothing, a time that
// occurs twice its first occurrence; an impossible date gives nothing.
std::optional<QDateTime> czas_lokalny_na_utc(int dzien, int miesiac, int rok, int godzina,
                                             int minuta, int sekunda, const QTimeZone &strefa);
