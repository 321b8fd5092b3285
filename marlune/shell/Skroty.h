// Keyboard shortcuts of the main menu: the stored number format, the
// factory shortcuts, and keeping pop-up twins and toolbar hints in step with
// the main menu.
//
// A shortcut is kept as the 16-bit number the shortcut store has always
// used: the low byte a Windows virtual-key code, 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt, 0x1000 Meta; 0 is no shortcut. Each menu action carries that number (the
// round trip to the store is exact) and the key sequence Qt needs to fire it.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QtGlobal>
#include <array>

class QAction;
class QObject;
class TForm1;

namespace marlune {

class ZbiorczyMagazyn;

inline constexpr quint16 SKROT_SHIFT = 0x2000;
inline constexpr quint16 SKROT_CTRL = 0x4000;
inline constexpr quint16 SKROT_ALT = 0x8000;
inline constexpr quint16 SKROT_META = 0x1000;

// The key sequence of a stored number; empty for 0 and for keys Qt has no
// name for.
QKeySequence klawisz_ze_skrotu(quint16 skrot);
// The stored number of a key combination; 0 when the key has no
// virtual-key code (or the combination holds more than one key).
quint16 skrot_z_klawisza(const QKeySequence &klawisz);
// The text shown to the user: "Shift+", "Ctrl+", "Meta+", "Alt+" in this
// order, then the key name ("Spacja" for the space bar, "Del", "Enter",
// "F5", "A", the arrows "←" "↑" "→" "↓", a keypad digit as the
// digit ...); empty for 0 and for keys without a name (punctuation among
// them).
QString tekst_skrotu(quint16 skrot);
// The reverse: the number of a shortcut text in that form; 0 for an empty
// text or one that names no combination. A digit is the main row's.
quint16 skrot_z_tekstu_skrotu(const QString &tekst);
// A stored value as a shortcut: the program's integer conversion, then 0 to
// 65535. False (and `skrot` untouched) for anything else.
bool skrot_z_tekstu(const QString &tekst, quint16 &skrot);

// The shortcut number an action carries (0 when none).
quint16 skrot_pozycji(const QAction *pozycja);
void ustaw_skrot_pozycji(QAction *pozycja, quint16 skrot);

struct DomyslnySkrot {
    const char *sciezka; // index path of the main-menu item
    const char *nazwa;   // its component name
    quint16 wartosc;
};
inline constexpr int liczba_domyslnych_skrotow = 123;
extern const std::array<DomyslnySkrot, liczba_domyslnych_skrotow> domyslne_skroty;

// Queues the marker "OK" = "1" and the factory shortcuts for the shortcut
// key.
void zapisz_domyslne_skroty(ZbiorczyMagazyn &magazyn);

// Reads the stored shortcuts into the main menu: every second-level item,
// every visible third-level item and the fourth-level items below those. A
// missing value gives no shortcut; a value that is no shortcut number counts
// as missing and the loading goes on. Hidden third-level items and their
// children keep what they have.
void wczytaj_skroty(TForm1 &okno);
void wczytaj_skroty(TForm1 &okno, ZbiorczyMagazyn &magazyn);

} // namespace marlune

// The factory shortcuts on the main menu. When the sender is the shortcut
// editor (object name "Form18") every shortcut of levels 2 to 4 is cleared
// first; otherwise items outside the factory table keep theirs.
void ustaw_standardowe_skroty_klawiaturowe(TForm1 &okno, QObject *nadawca);
// Copies main-menu shortcuts to the pop-up twins and fills the placeholder
// items of the toolbar drop-downs (caption, icon, handler) from the main menu.
void ustaw_skroty_menu_popup(TForm1 &okno, QObject *nadawca);
// Toolbar hints: fixed text plus " (shortcut)" of the matching menu item,
// and the shortcuts of the drop-down menus whose items the form fills.
// Buttons keep the fixed text as their accessible name and get the shortcut
// as their accessible description.
void ustaw_podpowiedzi_przyciskow_speedbutton(TForm1 &okno, QObject *nadawca);
// The fixed text of a toolbar button's hint, without shortcut; empty for a
// name that is no button.
QString staly_tekst_podpowiedzi(const QString &przycisk);
