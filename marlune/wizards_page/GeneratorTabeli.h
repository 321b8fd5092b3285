// The text of a table as the two table wizards generate it, from their
// field values alone (no widgets), so it can be checked directly.
#pragma once

#include "shell/Kolory.h"

#include <QString>
#include <functional>

struct ParametryTabeli {
    bool html5 = false;            // the CSS-styled twin for HTML 5 documents
    int wiersze = 1;               // R: rows of the table
    int kolumny = 1;               // C: columns
    int kursor_x = 1;              // caret column: later lines are indented by kursor_x - 1
    bool numerowanie = false;      // a comment naming row and column before each cell

    // HTML 4 and XHTML: the border width (none for 0). HTML 5: above 0
    // writes border="1".
    int obramowanie = 1;
    // cellpadding (HTML 4) or the padding rule of a style sheet in the table (HTML 5)
    bool odstep_w_komorce = false;
    int odstep_w_komorce_px = 1;
    // cellspacing (HTML 4) or border-spacing (HTML 5)
    bool odstep_komorek = false;
    int odstep_komorek_px = 1;
    int szerokosc_px = 0;          // 0: not chosen
    int szerokosc_procent = 0;     // 0: not chosen
    QString wyrownanie;            // "", "do lewej", "wycentrowanie", "do prawej"
    marlune::TColor kolor_tla = marlune::clNone;
    bool kody_rgb = false;         // colour as rgb(r,g,b) instead of #RRGGBB
    QString frame;                 // list text ("brak", "wszystkie", ...), "" when not chosen
    QString rules;                 // list text, "" when not chosen
    bool naglowek = false;         // first row in thead, as th cells
    bool stopka = false;           // last row in tfoot, written before tbody
    QString tytul;                 // caption
    QString identyfikator;
    QString klasa;
    QString opis;                  // summary (HTML 4 only)
    bool profesjonalne_nawiasy = true; // HTML 5 style sheet: "{" on the selector line
};

struct TekstTabeli {
    QString tekst;        // CR LF line ends, no line end after the last line
    int wiersz_kursora;   // lines below the caret's line where the first cell stands
    int kolumna_kursora;  // caret column directly after the first cell's start tag
};

// The frame and rules values of the list texts ("" for an unknown text).
QString wartosc_frame(const QString &tekst_listy);
QString wartosc_rules(const QString &tekst_listy);

// `komorka(c, r)`: the text of grid cell column c, row r (both from 1);
// contents are escaped here.
TekstTabeli generuj_tabele(const ParametryTabeli &p,
                           const std::function<QString(int c, int r)> &komorka);
