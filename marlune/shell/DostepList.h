// Combo boxes as a screen reader reads them. Qt 6.4 names a combo box on
// Linux by the item it shows, leaving its label to a relation, and an
// editable one's text field has no name at all. Every combo box of the
// program is named instead by its accessible name, else by its label's
// text (without the accelerator mark), and gives the item it shows as its
// value and as its text; an editable one's text field takes its name.
#pragma once

namespace marlune {

// Installs the combo boxes' accessibility factory, once per process; the
// main window does it before it makes any widget.
void przygotuj_dostep_list();

} // namespace marlune
