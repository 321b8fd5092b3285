// The save dialog of untitled documents offers the file types that suit the
// active document, its own type first and as the default extension.
#pragma once

#include <QString>
#include <optional>

class TForm1;

namespace marlune {

struct FiltrOknaZapisu {
    QString filtr;        // "Opis|*.a|Opis 2|*.b"
    QString rozszerzenie; // ".html"
};

// The filter and default extension for a document kind ("HTML", "HTML 5",
// "CSS", "JS", "PHP", "SQL", "XML"); nothing for any other kind.
std::optional<FiltrOknaZapisu> filtr_okna_zapisu(const QString &rodzaj_dokumentu, int tryb_xhtml,
                                                 const QString &rozszerzenie_xhtml);

// The name a chosen file gets from the chosen filter line (1-based). A name
// whose extension matches any pattern the filter offers is kept; otherwise
// the extension of the line's first pattern is appended ("*.*" adds none).
QString uzupelnij_nazwe_z_filtra(const QString &nazwa, const QString &filtr, int indeks_filtra);

} // namespace marlune

// Sets SaveDialog1's filter and default extension from the active document.
// An unknown kind leaves the dialog as it was. The filter index is not
// touched.
void ustaw_filtr_okna_zapisu(TForm1 &okno);
