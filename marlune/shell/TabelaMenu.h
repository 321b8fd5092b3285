// Data of the main menu, the toolbars and the pop-up menus, built into Qt
// objects at start-up by TForm1.
#pragma once

namespace marlune {

struct PozycjaMenu {
    const char *sciezka;   // index path ("0.2"); heading number for level 1
    int poziom;            // 1 = heading, 2..4 below
    const char *nazwa;     // component name, also objectName
    const char *podpis;    // caption ("-" for a separator, "" when set at run time)
    const char *obsluga;   // handler name, "" for none
    bool widoczna;
    bool aktywna;
};

struct RzadPaska {
    const char *nazwa;     // ToolBar1 or TabSheetN
    const char *podpis;    // page caption ("" for ToolBar1)
    int liczba;            // buttons in this row
};

struct PrzyciskPaska {
    const char *rzad;
    const char *nazwa;
    const char *obsluga;
    const char *menu_rozwijane; // pop-up dropped down by the handler, "" for none
    bool odstep;                // blank spacer
    bool przelacznik;           // stays down until the next click
    bool aktywny;
};

// Picture of a toolbar button: the freedesktop icon name looked up in the
// user's icon theme (then the fallback theme), and the picture drawn where
// no theme has it or no theme icon fits: "#name" of a drawing, "text+mark"
// (the theme icon, or the text without one, with a mark drawn over it), or
// a short text.
struct IkonaPrzycisku {
    const char *przycisk;
    const char *motyw;     // icon name, "" for a drawn picture only
    const char *rysunek;   // drawn picture, "" for the drop-down arrow alone
};

struct PozycjaPopup {
    const char *menu;      // PM_...
    const char *indeks;    // "3", "16.2"
    const char *nazwa;
    const char *podpis;
    const char *obsluga;
    bool widoczna;
    bool aktywna;
};

extern const PozycjaMenu tabela_menu[];
extern const int liczba_pozycji_menu;
extern const RzadPaska tabela_rzedow_paska[];
extern const int liczba_rzedow_paska;
extern const PrzyciskPaska tabela_przyciskow[];
extern const int liczba_przyciskow;
extern const IkonaPrzycisku tabela_ikon[];
extern const int liczba_ikon;
extern const PozycjaPopup tabela_popup[];
extern const int liczba_pozycji_popup;

} // namespace marlune
