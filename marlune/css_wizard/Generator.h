// What the CSS style wizard writes, as a plain function of its fields: the
// checks that refuse input, and the declarations in one of the four output
// forms. The dialog only copies its controls into PolaKreatora and carries
// the result into the editor.
#pragma once

#include "shell/Kolory.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>

namespace kreator {

enum class Forma {
    ZSelektorem,       // RadioButton1: a rule with the selector
    BezSelektora,      // RadioButton4: bare declaration lines
    StylBezAtrybutu,   // RadioButton3: the declarations of a style attribute
    StylZAtrybutem,    // RadioButton2: a whole style attribute
};

struct PolaKreatora {
    // The text of every combo box, file-name edit and colour-code edit, by
    // the control's object name ("ComboBox2", "FileNameEdit6", "Edit6").
    QHash<QString, QString> teksty;
    // The object names of the checked check boxes and alignment buttons
    // ("CheckBox2", "RadioButton7").
    QSet<QString> zaznaczone;
    // ColorBox1 to ColorBox6 (index 0 unused); clNone: no colour.
    std::array<marlune::TColor, 7> kolory{marlune::clNone, marlune::clNone, marlune::clNone,
                                          marlune::clNone, marlune::clNone, marlune::clNone,
                                          marlune::clNone};
    // Set by the width and height fields of the pages "Pole" and
    // "Pozycjonowanie" while their page was shown.
    bool zmiana_szerokosci_pole = false;
    bool zmiana_wysokosci_pole = false;
    bool zmiana_szerokosci_pozycjonowanie = false;
    bool zmiana_wysokosci_pozycjonowanie = false;

    Forma forma = Forma::ZSelektorem;
    QString selektor;           // ComboBox1
    QString nawiasy = QStringLiteral("1");  // the brace setting
    bool rgb = false;           // "Kody kolorów w formacie RGB" is "1"
    int kolumna = 1;            // the caret column where the text goes in (1-based)

    QString tekst(const QString &kontrolka) const { return teksty.value(kontrolka); }
    bool zaznaczony(const QString &kontrolka) const { return zaznaczone.contains(kontrolka); }
    void ustaw(const QString &kontrolka, const QString &tekst) { teksty.insert(kontrolka, tekst); }
};

struct Odmowa {
    int numer = 0;        // 1 to 51, in the order the checks run
    QString komunikat;
    QString strona;       // object name of the page to show ("TabSheet5")
    QString kontrolka;    // object name of the control to focus
};

struct WynikKreatora {
    bool odmowa = false;
    Odmowa powod;
    Forma forma = Forma::ZSelektorem;
    // StylZAtrybutem: the attribute for wstaw_atrybut (never empty);
    // otherwise the text that replaces the selection, lines joined by CR LF.
    QString tekst;
    bool wstaw = false;        // false: only the selection goes
    qsizetype kursor = -1;     // caret before this character of `tekst`; -1 after it
    // The opacity field after its decimal comma became a point (the dialog
    // writes it back when it differs).
    QString nieprzezroczystosc;
};

// The 51 checks in their order; the first that refuses wins.
bool sprawdz(const PolaKreatora &p, Odmowa &odmowa);

// The checks, then the output in the chosen form.
WynikKreatora generuj(const PolaKreatora &p);

// Cuts `tekst` into lines of at most `szerokosc` UTF-8 bytes joined by CR LF.
// A line breaks only at a blank outside quotes and parentheses, so no
// string or url() is split; a longer run stays whole on its line. The first
// `poczatek` characters count toward the width but open no quote.
QString zawin_tekst(const QString &tekst, int szerokosc, qsizetype poczatek = 0);

// An image address as the url('…') of a declaration: "file://" before a
// drive-letter path, and ' " \ and control characters percent-encoded so
// the address can end neither the string nor the style attribute.
QString adres_obrazka(const QString &nazwa);

} // namespace kreator
