// Edit-style files: the look of the editing area (font, size, tab width and
// five colours) with the whole syntax-colour table, as an INI text whose
// first line is "; Styl edycyjny dla edytora Marlune". They come from
// outside, so a file is either taken whole or refused before anything
// changes.
#pragma once

#include "shell/SkladniaKolory.h"

#include <QByteArray>
#include <QString>

namespace marlune {

inline constexpr qint64 najwiekszy_plik_stylu = 1 << 20;
inline const QByteArray naglowek_stylu = QByteArrayLiteral("; Styl edycyjny dla edytora Marlune");

struct StylEdycyjny {
    QString czcionka; // cze
    QString tlo;      // toe: background of the editing area
    QString linia;    // tlk: background of the caret line
    QString podswietlenie; // tpn: highlighted elements
    QString tekst_zaznaczenia; // czt
    QString tlo_zaznaczenia;   // tzt
    QString rozmiar;  // rcz (may be empty)
    QString tabulator; // szt (may be empty)
    TablicaKolorowSkladni tablica{};
};

// The file's text, CR LF line ends, UTF-8.
QByteArray tekst_stylu(const StylEdycyjny &styl, const LiczbyElementowSkladni &liczby);

enum class OdczytStylu {
    Poprawny,
    NieStyl,        // wrong first line (a byte-order mark or other letter case included), too big
    Niekompletny,   // a required value missing, empty or no colour
};

// Reads a file's bytes. A colour that is no colour text counts as missing;
// CSS "Jednostka" (2.7) missing from older files takes the colours of CSS
// "Słowo kluczowe" (2.2) and no style. Section names are read as UTF-8, or
// as Windows-1250 where a line is no UTF-8 (files of older copies).
OdczytStylu odczytaj_styl(const QByteArray &dane, const LiczbyElementowSkladni &liczby,
                          StylEdycyjny &styl);

// True for any colour text the settings accept: "-", "clNone" and the other
// forms of no colour included.
bool tekst_koloru_rozpoznany(const QString &tekst);

} // namespace marlune
