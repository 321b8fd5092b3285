// The rewrites of the selection transforms, as functions of the text. Every
// one works on Unicode characters, so nothing outside its own rule changes.
#pragma once

#include <QString>

namespace marlune {

QString litery_na_wielkie(const QString &t);
QString litery_na_male(const QString &t);
// First letter of each word upper case, every other letter lower case. A
// word starts after a blank, LF, tab, U+201D, U+2022, U+00A8, U+00A9, "(",
// "[", "<", a double quote or an apostrophe, and at the start of the text.
QString pierwsze_litery_na_wielkie(const QString &t);
QString ukosniki_na_prawe(const QString &t);        // "\" to "/"
QString spacje_na_procent20(const QString &t);      // " " to "%20"
QString nawiasy_ostre_na_encje(const QString &t);   // "<" ">" to "&lt;" "&gt;"
QString podwojne_myslniki_na_ndash(const QString &t); // "--" to "&ndash;", from the left
QString cudzyslowy_na_encje(const QString &t);      // '"' to "&quot;"
// "&" to "&amp;" except where the text already reads "&amp;" (letter case counts).
QString ampersandy_na_encje(const QString &t);
// The eighteen Polish letters to their base letters.
QString usun_polskie_znaki(const QString &t);

} // namespace marlune
