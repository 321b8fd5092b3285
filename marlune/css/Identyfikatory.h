// The ids and classes of one open (X)HTML document, chosen on the side
// panel's "Identyfikatory i klasy" tab, for the hint window of CSS style
// sheets: ListBox3 holds the ids, ListBox4 the classes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QObject;
class TForm1;

namespace css {

struct NazwyDokumentu {
    enum Blad { Brak, IdBezNazwy, PowtorzonyId, KlasaBezNazwy };
    QStringList identyfikatory;   // each once, sorted without regard to letter case
    QStringList klasy;
    Blad blad_identyfikatorow = Brak;  // IdBezNazwy or PowtorzonyId
    Blad blad_klas = Brak;             // KlasaBezNazwy
    QString powtorzony;                // the last id met twice, as written there
};

// The `id` and `class` attributes of the start tags of a page (names in any
// letter case, values quoted or bare); comments, processing instructions,
// end tags and the content of script and style elements are skipped. Ids
// are compared without regard to letter case (the first one met is listed,
// a later one in another case is a duplicate); classes exactly, a class
// value split at blanks. The text is read
// once; unclosed quotes and bytes that are no text end a value, never the
// scan.
NazwyDokumentu zbierz_nazwy(QByteArrayView utf8);

// The instructions of the tab (StaticText1).
QString instrukcja_identyfikatorow();

// Rebuilds ComboBox3 from the open (X)HTML documents and keeps the chosen
// one when it is still open.
void odswiez_liste_plikow_xhtml_dla_css(TForm1 &okno);

// Rebuilds ListBox3 and ListBox4 from the chosen document. With the main
// window as sender it stays silent where nothing is chosen or the document
// is not open; errors in the document are always reported.
void BitBtn2Click(TForm1 &okno, QObject *nadawca);

// A choice in ComboBox3: a document rebuilds the lists; the editor gets
// the focus in every case.
void ComboBox3Change(TForm1 &okno);

} // namespace css
