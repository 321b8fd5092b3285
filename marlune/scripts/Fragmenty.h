// The fixed texts of the "JavaScript" and "PHP i MySQL" menus: one table of
// snippets and the plain functions that lay a text out for the caret. No
// widgets here; the commands in Skrypty.cpp put the result into the editor.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace skrypty {

// Where the caret goes after the text is in.
struct RegulaKursora {
    enum Rodzaj : unsigned char {
        Koniec,   // stays after the text
        WLewo,    // `o` columns to the left on its line (and kursor_x := caret column)
        Pozycja,  // line kursor_y + `wiersz` (or `wiersz_inny` for the other form),
                  // column kursor_x + `kolumna`
    } rodzaj = Koniec;
    int o = 0;
    int wiersz = 0;
    int wiersz_inny = 0;
    int kolumna = 0;
};

// What chooses between the two forms of a snippet.
enum class Wariant : unsigned char {
    Jeden,     // one form only
    Nawiasy,   // the brace setting: "1" gives the first form
    Xhtml,     // tryb_xhtml: 1 gives the first form
};

struct Fragment {
    const char *obsluga;        // handler name
    const char *slad;           // trail id
    const char *wiersze;        // lines separated by '\n' (the first form)
    const char *wiersze_inne;   // the other form; null for Wariant::Jeden
    RegulaKursora kursor;
    Wariant wariant = Wariant::Jeden;
    // Lines made by a function of the brace setting (the date functions);
    // when set, `wiersze` and `wiersze_inne` are not used.
    QStringList (*tworz)(bool klamra_w_wierszu) = nullptr;
};

// Every fixed text of both menus.
std::span<const Fragment> tabela_fragmentow();

// The text laid out for the caret, and where the caret goes.
struct Wstawka {
    QString tekst;
    RegulaKursora::Rodzaj rodzaj = RegulaKursora::Koniec;
    int w_lewo = 0;             // WLewo
    int wiersz = 0;             // Pozycja: lines below the saved line
    int kolumna = 0;            // Pozycja: absolute column
    bool wielowierszowa = false;
};

// Lines joined by CR LF; every later line that has content gets
// `kursor_x` - 1 blanks in front, an empty line stays empty.
QString uloz_wiersze(const QStringList &wiersze, int kursor_x);

// The snippet for the brace setting `nawiasy` (exactly "1" puts the brace at
// the end of its line), the XHTML flag and the caret column.
Wstawka uloz_fragment(const Fragment &f, const QString &nawiasy, int tryb_xhtml, int kursor_x);

// --- texts with parameters ------------------------------------------------

// switch with `stany` case pairs (1..500), optionally a default line.
QStringList wiersze_switch(bool php, int stany, bool domyslna, bool klamra_w_wierszu);
// The loop variable as it stands in the text: PHP gets one "$" in front.
QString zmienna_petli(bool php, const QString &tekst);
// for over `zmienna` (already with its "$" in PHP), counting up or down.
QStringList wiersze_for(const QString &zmienna, bool inkrementacja, bool klamra_w_wierszu);
// Column of the caret after the for loop, relative to the saved column.
int kolumna_for(const QString &zmienna, bool inkrementacja);

// The PHP function data(): Polish month (and weekday) names.
QStringList wiersze_funkcji_data(bool dwucyfrowy_dzien, bool dzien_tygodnia,
                                 bool klamra_w_wierszu);

} // namespace skrypty
