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
extern const PozycjaPopup tabela_popup[];
extern const int liczba_pozycji_popup;

} // namespace marlune
