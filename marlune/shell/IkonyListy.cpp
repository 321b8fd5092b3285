/*
 * Turns a numeric icon index into a QIcon through a constant table that pairs each index with a
 * theme icon name and a drawn substitute. A lookup first finds the row by binary search, then the
 * theme is tried, and the drawing is made only when the theme has nothing to give. Nothing is
 * cached or changed between calls, so the order of calls does not matter.
 */
#include "IkonyListy.h"

#include "Ikony.h"

#include <algorithm>
#include <iterator>

namespace {

// Every row needs a non-empty rysunek, since that is the last resort; motyw may be empty but not
// null.
struct ObrazekListy {
    // Unique and ascending through the table, with gaps: 6 is followed by 14.
    int indeks;
    const char *motyw;   // freedesktop icon name, "" for a drawn picture only
    const char *rysunek; // drawn picture: a short text or a "#name" of Ikony
};

// Sorted by index.
constexpr ObrazekListy tabela[] = {
    {6, "internet-web-browser", "◍"},
    {14, "edit-find", "⌕"},
    {22, "preferences-desktop-font", "F"},
    {31, "", "“”"},
    {38, "text-css", "{}"},
    {48, "dialog-warning", "!"},
    {50, "insert-link", "↗"},
    {51, "insert-image", "▨"},
    {52, "application-x-shockwave-flash", "ƒ"},
    {53, "insert-table", "▦"},
    {54, "format-list-ordered", "1."},
    {55, "", "⊞"},
    {56, "", "⌸"},
    {57, "", "#kolor"},
    {58, "", "⌚"},
    {60, "", "¶"},
    {63, "", "—"},
    {65, "", "H1"},
    {66, "", "H2"},
    {67, "", "H3"},
    {68, "", "H4"},
    {69, "", "H5"},
    {70, "", "H6"},
    {86, "", "⚓"},
    {91, "dialog-password", "⚿"},
    {92, "", "◔"},
    {93, "", "#article"},
    {97, "text-x-script", "JS"},
    {98, "x-office-address-book", "@"},
    {99, "view-calendar", "▤"},
    {100, "dialog-error", "✖"},
    {102, "mail-message-new", "✉"},
    {105, "", "JS+zakaz"},
    {107, "", "#pole"},
    {109, "", "⌖"},
    {110, "audio-x-generic", "♪"},
    {111, "video-x-generic", "▶"},
    {112, "applications-multimedia", "▷"},
    {113, "", "#div"},
    {118, "", "#lista"},
    {121, "format-list-unordered", "•≡"},
    {122, "", "▭"},
    {123, "", "▰"},
    {124, "", "#textarea"},
    {125, "", "<>"},
    {126, "", "❞"},
    {140, "object-locked", "🔒"},
    {143, "call-start", "☎"},
    {144, "", "#checkbox"},
    {145, "", "#radio"},
    {146, "", "#liczba"},
    {147, "document-open", "⇪"},
    {148, "", "#suwak"},
    {149, "", "◌"},
    {150, "", "#haslo"},
    {152, "window-close", "✕"},
    {153, "document-new", "✚"},
    {156, "", "#span"},
    {160, "applications-graphics", "✎"},
    {166, "", "▢"},
    {169, "", "IE"},
    {170, "", "Ff"},
    {171, "", "Ch"},
    {172, "", "Op"},
    {173, "", "Sf"},
    {174, "", "Sm"},
    {176, "", "⇠"},
    {205, "object-unlocked", "🔓"},
    {206, "dialog-error", "✖"},
    {215, "", "▯"},
    {216, "", "#menuitem"},
    {221, "", "#main"},
    {222, "drive-harddisk", "⛁"},
    {223, "drive-optical", "◎"},
    {224, "folder-remote", "⇅"},
    {225, "media-flash", "R"},
    {226, "drive-removable-media", "⏏"},
    {227, "folder", "▭"},
    {228, "folder-open", "▱"},
};

// The result points into the static table, so it stays valid and must not be freed.
const ObrazekListy *znajdz(int indeks)
{
    // The binary search relies on the ascending order; a row added out of place could make
    // existing indexes unreachable.
    const auto *k = std::lower_bound(std::begin(tabela), std::end(tabela), indeks,
                                     [](const ObrazekListy &o, int i) { return o.indeks < i; });
    // lower_bound gives the first row not below the index, so 7 lands on row 14 and is rejected,
    // while 300 reaches the end, which must be tested before k is dereferenced.
    return k != std::end(tabela) && k->indeks == indeks ? k : nullptr;
}

} // namespace

namespace marlune {

QIcon ikona_il_ikonki(int indeks)
{
    const ObrazekListy *o = znajdz(indeks);
    if (!o)
        return {};
    const QString motyw = QString::fromLatin1(o->motyw);
    // The drawn texts hold characters outside Latin-1, such as "⌕", hence UTF-8 here.
    const QString rysunek = QString::fromUtf8(o->rysunek);
    // Index 31 has an empty name and goes straight to its drawing.
    if (!motyw.isEmpty() && QIcon::hasThemeIcon(motyw))
        return QIcon::fromTheme(motyw);
    return rysowana_ikona(rysunek);
}

} // namespace marlune
