// The side panel's frame: the mouse wheel over its tabs (or passed up
// unused from a page) turns its visible pages with wrap-around, and the
// hidden command that shows or hides the quick-edit toolbar.
#pragma once

class QTabWidget;
class TForm1;

namespace marlune {
// The index of the next (or previous) visible page after the current one,
// wrapping around; the current index when no other page is visible.
int sasiednia_widoczna_strona(const QTabWidget *strony, bool dalej);
}

void zarejestruj_kolko_panelu(TForm1 &okno);
