// A document editor as a screen reader reaches it (AT-SPI's Text and
// EditableText): QScintilla's accessible text, with two rules of the
// editor's own.
//
// Its edits (insertion, deletion, replacement) keep the user's selection,
// moved with the text: QScintilla's insertion empties the selection, and
// its deletion and replacement select their range first. A command that
// reads the selection after its window or question therefore finds the
// text it was opened on, whatever the screen reader typed elsewhere. An
// insertion past the end goes at the end; one that replaces the whole
// selection and more leaves the caret after the new text.
//
// Offsets past the end are the end, in reads and in moves as in edits; a
// deletion's end of -1 is the text's end.
//
// An insertion's text is taken as every field's (DostepPol.h): it ends at
// its first U+0000, where Qt's AT-SPI bridge pads the text to the length
// the screen reader gives, which may count bytes; a paste keeps the rest
// after a NUL; half a pair at its end is left out and the user told. A NUL
// that comes in (a paste, a replacement) is left out as TSynEdit leaves
// out every NUL that comes in, and the user is told.
//
// Its moves of the caret and the selection in an editor of the main window
// pass the one rule of commands as what comes from outside: they wait
// while a command runs or a window keeps the program modal, so they never
// move the selection a command was opened on under it.
#pragma once

class QAccessibleInterface;
class QWidget;

namespace marlune {

// A new accessible object for a TSynEdit (what QAccessible's factory gives
// while a screen reader is active).
QAccessibleInterface *dostep_edytora(QWidget *edytor);

// Where one end of the selection goes when [od, do_) is replaced by
// `dlugosc` new characters (any unit, as long as all agree): an end before
// the change stays, one after it moves with the text, one inside the
// replaced text goes to the change's edge on the selection's side. Text
// inserted right at the start (`poczatek`) or the end of the selection
// stays outside it; what replaces text that lay inside the selection stays
// inside. An empty selection (the caret) takes the end's rule: text
// inserted at the caret goes after it.
long po_zmianie(long pozycja, long od, long do_, long dlugosc, bool poczatek);

} // namespace marlune
