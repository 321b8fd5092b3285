// Pictures of the main window's icon list IL_Ikonki, by the index the
// menus, the code tree and the Files tab store. Each index names an icon of
// the user's theme (then of the fallback theme) and a picture drawn in its
// place when no theme has it, so no node or item is ever left blank.
#pragma once

#include <QIcon>

namespace marlune {

// The picture of index `indeks`; a null icon for an index the list does not
// hold (negative ones included). Each call asks the theme: a list of many
// items keeps the icons it shows.
QIcon ikona_il_ikonki(int indeks);

} // namespace marlune
