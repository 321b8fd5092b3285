// The fixed skeletons of the "Style CSS" menu: a style element, the two
// style-sheet links, the at-rules and the style and class attributes, as one
// table. The text of each is a plain function of the settings that shape
// it, so the tests check it without an editor.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TForm1;

namespace css {

struct Szkielet {
    enum Rodzaj : unsigned char {
        Wiersz,   // one line; the caret then moves left within it
        Blok,     // lines joined by CR LF, later ones indented to the insertion column
        Atrybut,  // an attribute written by wstaw_atrybut
    } rodzaj = Wiersz;
    QString tekst;        // "\n" between lines
    qsizetype kursor = -1; // index into `tekst` where the caret ends
};

// The skeleton of a command by its handler name; nothing for another name.
// `nawiasy` is the brace setting (exactly "1": the brace ends the first
// line), `zamkniecie` the void-element closer (" /" in XHTML mode).
std::optional<Szkielet> szkielet(const QString &obsluga, const QString &nawiasy, int tryb_xhtml,
                                 const QString &zamkniecie);

// The handler names of the table, in menu order.
QStringList obslugi_polecen_css();

// Runs a command of the table on the active editor: the read-only refusal,
// then the text in place of the selection (one undo step), the caret and
// the focus.
void wykonaj_polecenie_css(TForm1 &okno, const QString &obsluga);

} // namespace css
