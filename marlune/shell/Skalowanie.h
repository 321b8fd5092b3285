// Windows are laid out for 96 pixels per inch. On a screen whose logical
// resolution differs, positions and sizes (never fonts or size limits) are
// scaled once, right after the windows are created.
//
// The resolution is Qt's logical one: where Qt scales the windows itself it
// reports 96, so nothing is scaled twice.
#pragma once

class QWidget;

namespace marlune {

inline constexpr int DPI_PROJEKTU = 96;

struct DpiEkranu {
    int ppi = DPI_PROJEKTU;      // decides whether to scale at all
    int poziomo = DPI_PROJEKTU;  // scales left and width
    int pionowo = DPI_PROJEKTU;  // scales top and height
};

// The primary screen's logical resolution; 96 when there is no screen.
DpiEkranu dpi_ekranu();

// value * screen / design with a 64-bit product, rounded half away from zero
// (12.5 gives 13, -12.5 gives -13). Throws std::overflow_error when the
// result is no int and std::invalid_argument for a design value below 1.
int skaluj_wartosc(int wartosc, int dpi_ekranu, int dpi_projektu);

// Left, top, width and height of the control (in this order), then of every
// child control, recursively. Windows inside it (dialogs, menus) are left to
// their own scaling. Nothing happens when the screen matches the design.
void skaluj_kontrolke(QWidget *kontrolka, int dpi_projektu);
void skaluj_kontrolke(QWidget *kontrolka, int dpi_projektu, const DpiEkranu &ekran);

// Every main window and dialog that exists now.
void skaluj_formularze(int dpi_projektu);
void skaluj_formularze(int dpi_projektu, const DpiEkranu &ekran);

// A vertical design size (a help window's height) on this screen.
int skaluj_pionowo(int wartosc);

} // namespace marlune
