// Every editable field of the program (line edits, the fields of editable
// combo boxes, spin boxes, text areas) as a screen reader reaches it over
// AT-SPI: the toolkit's own accessible object, with the rules the
// document editor keeps (DostepEdytora).
//
// Offsets are taken as they lie in the text: one before it is its start,
// one past it its end, -1 as a range's end the end; a reversed range reads
// as empty and is edited the right way round; an offset inside a
// surrogate pair moves to the pair's start (a range's end to its end), so
// no half of a character is read, inserted into or left behind.
//
// An insertion's text ends at its first U+0000: Qt's AT-SPI bridge pads
// it to the length the screen reader gives, which AT-SPI's C interface
// counts in bytes, with whatever memory held after the string. A paste
// (the bridge inserts the clipboard's text) is not cut: its NULs are left
// out as the editor's paste leaves them out, and the user is told. Where
// the text that arrives ends in half a pair (the bridge cut it in UTF-16
// units, the screen reader counted characters), that half is left out and
// the user is told that the end of the insertion was lost.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace marlune {

// Installs the fields' accessibility factory, once per process; the main
// window does it before it makes any widget.
void przygotuj_dostep_pol();

// The text of a screen reader's insertion as it may go in (the rules
// above); a paste keeps its NULs for the caller's own rule (`wklejony`).
// What is lost is told to the user over `okno`, after the edit.
struct TekstCzytnika {
    QString tekst;
    bool wklejony = false;
};
TekstCzytnika tekst_wstawienia(const QString &tekst, QWidget *okno);

// The item of `tekst` of the given boundary at `pozycja` (`kierunek` 0),
// the one before it (-1) or the one after it (1), its range in `od` and
// `do_` (-1 and -1 and an empty text where there is none; -1 as the
// offset is the end). Every loop of it ends: the toolkit's own answer for
// small texts never ends for a word or a sentence at a text's end that
// is none.
QString tekst_przy_granicy(const QString &tekst, int pozycja, QAccessible::TextBoundaryType granica, int kierunek,
                           int *od, int *do_);

// Told when a screen reader's insertion ended in half a character.
QString komunikat_polowy_znaku();

// Shows `tekst` over `okno` once the current turn of the event loop has
// ended (never inside the screen reader's call); once per turn.
void zglos_po_zmianie(QWidget *okno, const QString &tekst);

} // namespace marlune
