// Colours as the settings keep them, and the CSS font-family stacks that
// several windows offer.
//
// A colour is the 32-bit value the stored settings were designed with:
// $00BBGGRR for an RGB colour (red in the lowest byte), $80000000 plus an
// index for a system colour (resolved from the palette when drawn), $1FFFFFFF
// for no colour and $20000000 for the default colour. Its settings text is
// "$" and eight upper-case hexadecimal digits, or "-" for no colour.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;

namespace marlune {

using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor kolor_systemowy = 0x80000000;
inline constexpr TColor clHighlight = kolor_systemowy + 13;
inline constexpr TColor clHighlightText = kolor_systemowy + 14;

// The id `stringtocolor2` leaves in the action trail when it has to fall
// back on the general conversion (only when it is not already the newest).
inline constexpr const char *id_sladu_stringtocolor2 = "1:589";

// "-" for no colour, otherwise "$" and eight upper-case hexadecimal digits.
QString colortostring2(TColor kolor);

// Settings text to colour; never fails: unreadable text gives clNone.
// Known colour names (exact letter case) give their value; then any colour
// identifier (letter case ignored), "$" or "0x" hexadecimal or decimal
// numbers. `przez_konwersje` tells whether that last, general step ran (the
// caller records the action-trail id then).
TColor stringtocolor2(const QString &tekst);
TColor stringtocolor2(const QString &tekst, bool &przez_konwersje);

// The colour to draw with: system colours come from the palette; clNone and
// clDefault give an invalid QColor (the caller keeps its own default).
QColor kolor_do_qcolor(TColor kolor, const QPalette &paleta);
QColor kolor_do_qcolor(TColor kolor);
// A chosen colour back to its settings value ($00BBGGRR); invalid: clNone.
TColor qcolor_do_koloru(const QColor &kolor);

// The four CSS font-family stacks; with mode 1 multi-word names are put
// between apostrophes, with any other mode they stand bare.
QStringList stosy_czcionek(quint8 tryb);
// Replaces the combo box's items with the four stacks.
void dodaj_stosy_czcionek(QComboBox *lista, quint8 tryb);

} // namespace marlune
