// "Plik" > "Otwórz plik przy kursorze": opens the file named by the
// selection or by the word at the caret, relative to the document's folder.
#pragma once

#include <QString>

class QObject;
class TForm1;

namespace marlune {

// The characters that end a word around the caret.
bool ogranicznik_slowa(QChar znak);
// The word of `linia` around `kolumna` (a character position counted from
// 1; one past the last character is allowed); empty when there is none.
QString slowo_w_linii(const QString &linia, int kolumna);

// Joins a folder and a relative path that may hold "." and ".." segments;
// ".." never climbs above the root. An absolute path comes back unchanged;
// empty when the folder is empty.
QString polacz_sciezke_wzgledna(const QString &folder, const QString &wzgledna);

// A path with "." and ".." resolved and no ".." left above the root.
QString oczysc_sciezke(const QString &sciezka);

} // namespace marlune

// The word of the active editor's line `linia` around character column
// `kolumna` (both counted from 1).
QString slowo_w_pozycji(TForm1 &okno, int linia, int kolumna);

void MenuItem968Click(TForm1 &okno, QObject *nadawca);

void zarejestruj_plik_przy_kursorze(TForm1 &okno);
