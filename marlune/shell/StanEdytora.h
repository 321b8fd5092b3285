// The status bar and the command states that follow the active document.
#pragma once

#include <QString>
#include <stdexcept>

class QObject;
class TForm1;

namespace marlune {

// A sender that should have been an editor; like every unexpected error it
// ends at the unhandled-error report.
class BladRzutowania : public std::logic_error {
public:
    BladRzutowania() : std::logic_error("Invalid type cast") {}
};

// The whole text counts as present unless it is empty or one line break.
bool tekst_obecny(const QString &tekst);

// Tab images: every document tab 152, the lone untouched untitled first tab
// 153 (kept as the tab's data).
inline constexpr int IKONA_KARTY = 152;
inline constexpr int IKONA_PUSTEJ_KARTY = 153;

} // namespace marlune

// Status panel 0 := "line : column" of the active editor. The sender must be
// an editor; anything else throws marlune::BladRzutowania.
void pokaz_pozycje_kursora(TForm1 &okno, QObject *nadawca);
// Modified mark (panel 1 and the "*" of the tab caption), the commands that
// need text, the first tab's image, then the panel widths.
void odswiez_stan_edytora(TForm1 &okno, QObject *nadawca = nullptr);
// Widens every status panel whose text no longer fits; panels never shrink.
void dostosuj_rozmiar_panelow_paska_statusu(TForm1 &okno);
