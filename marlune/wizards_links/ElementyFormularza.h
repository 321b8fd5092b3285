// The element lines of the form wizard: the 27 kinds of form control, the
// markup line of each, the kind found in a line and a line read back into
// its fields. Plain functions: the dialogs and the tests both call them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace formularz {

// The attributes a kind can have, in the order a line is read back.
enum Pole {
    Nazwa, Id, Rozmiar, MaksDlugosc, Wiersze, Kolumny, Wartosc, Podpowiedz, Wzorzec, Tytul,
    Min, Max, Krok, Zrodlo, Alt, LICZBA_POL
};
// The flags, in the order a line writes them.
enum Flaga { Zablokowany, Wymagany, Zaznaczony, TylkoDoOdczytu, Autofokus, LICZBA_FLAG };

struct Rodzaj {
    const char *podpis;      // caption in the kind list
    bool tylko_html5;        // offered only in an HTML 5 document
    const char *ikona;       // the toolbar button whose picture it shows
};

// The 27 kinds in the order of the kind list (index 0 is kind No. 1).
const std::array<Rodzaj, 27> &rodzaje();
// The kind list of a document: all 27 in an HTML 5 document, else 14.
QStringList podpisy_rodzajow(bool html5);
// Kind number (1-27) of a caption; 0 when none.
int numer_rodzaju(const QString &podpis);

struct Element {
    std::array<QString, LICZBA_POL> pola;
    std::array<bool, LICZBA_FLAG> flagi{};
};

// The document's language as the line needs it.
struct Jezyk {
    bool html5 = false;          // HTML 5 document (maxlength, pattern, placeholder)
    QString zamkniecie;          // void-tag closer: " /" in XHTML
    bool jako_wpisane = false;   // PHP: values as typed (may hold PHP code)
};

// The element line of kind `rodzaj` (1-27). Values are written with "&quot;"
// for a double quote (as typed in PHP documents); every attribute of the
// kind is written, also when its field is empty.
QString linia_elementu(int rodzaj, const Element &e, const Jezyk &j);
// The kind caption chosen for a line: the tests of the kind table in
// order, the last match wins; empty when none matches.
QString rodzaj_linii(const QString &linia);
// A line read back: each attribute's value (decoded "&quot;"), and which
// attributes and flags the line holds.
struct Odczyt {
    Element element;
    std::array<bool, LICZBA_POL> znalezione{};
};
Odczyt odczytaj_linie(const QString &linia);

// What the kind rule enables for kind `rodzaj`: fields and flags.
struct Dostepnosc {
    std::array<bool, LICZBA_POL> pola{};
    std::array<bool, LICZBA_FLAG> flagi{};
    QString wartosc_poczatkowa;
};
Dostepnosc dostepnosc(int rodzaj, bool html5_dokument, bool html5_jezyk);

} // namespace formularz
