// Colour pairs of the generating dialogs: a colour box with the Polish
// colour list and a one-line field for the colour's code, kept in step.
// A code is "#" and six hexadecimal digits, or rgb(r,g,b) when the setting
// "Kody kolorów w formacie RGB" is "1".
#pragma once

#include "shell/Kolory.h"

#include <QColor>
#include <QComboBox>
#include <QList>
#include <QString>

class QLineEdit;
class TForm1;

// A drop-down list of the 18 named colours: "inny..." (a colour of the
// user's choice, picked in the colour dialog), 16 basic colours and
// "nieokreślony" (no colour).
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget *parent = nullptr);

    // Empties the box and fills it with the list; nothing is selected then.
    void wypelnij();

    // The colour of the selected entry; clNone when none or "nieokreślony".
    marlune::TColor Selected() const;
    // Selects the first named entry of that colour, else "inny..." with it;
    // clNone selects "nieokreślony". The colour already held changes nothing.
    void setSelected(marlune::TColor kolor);

    // The 16 custom colours the colour dialog offers: the first 16 of the 20
    // of the design (Qt's dialog keeps 16), the basic colours.
    static QList<QColor> kolory_wlasne_dialogu();

signals:
    // The user chose an entry (also after "inny..." and its colour dialog).
    void wybrano();
    // The selected colour changed, whoever changed it (the user or the
    // program); selecting the colour already held reports nothing.
    void zmieniono();

private:
    void po_wyborze(int indeks);
    void odswiez_ikone_wlasnego();
    void po_zmianie_indeksu(int indeks);
    void sprawdz_zmiane();
    marlune::TColor wlasny_ = marlune::clBlack;
    marlune::TColor ostatni_ = marlune::clNone;
    // The entry and colour before the latest change of the entry, for a
    // cancelled colour dialog.
    int indeks_ = -1, indeks_przed_ = -1;
    marlune::TColor kolor_przed_ = marlune::clNone;
    bool wstrzymaj_ = false;
};

// The code of a colour ($00BBGGRR) in the "#" or the rgb form.
QString kod_koloru(marlune::TColor kolor, bool rgb);

// The whole code is valid in the form that `rgb` chooses.
bool poprawny_kod_koloru(const QString &kod, bool rgb);
// The field holds a valid code in the form the setting chooses.
bool poprawny_kod_koloru(const QLineEdit *pole);

// "$RRGGBB" to a colour value; any other text gives 0 (black).
marlune::TColor StringToColor_(const QString &tekst);

// The key filter of a code field: a character the form does not allow
// becomes the null character; "a"-"f" become upper case ("#" form), "R",
// "G", "B" lower case (rgb form).
void blokada_klawiszy_w_polu_kodu_koloru(QChar &klawisz, bool rgb);
void blokada_klawiszy_w_polu_kodu_koloru(QChar &klawisz);

// Field := code of the box's colour (empty for none).
void ustaw_kod_koloru(QLineEdit *pole, const TColorBox *box);
void ustaw_kod_koloru(QLineEdit *pole, const TColorBox *box, bool rgb);
// Box := colour of a valid code, no colour for an empty field; other text
// leaves the box as it is.
void ustaw_kolor(const QLineEdit *pole, TColorBox *box);
void ustaw_kolor(const QLineEdit *pole, TColorBox *box, bool rgb);

// Wires a pair as every dialog does: choosing in the box sets the code;
// changing the field or releasing a key in it sets the box; typed keys pass
// through the key filter.
void polacz_pare_kolorow(QLineEdit *pole, TColorBox *box);

// The longest code the field takes in the current form (7 or 16).
int dlugosc_pola_kodu_koloru();

// Inserts the colour text up to its first blank, in lower case, in place of
// the selection ("navy - granatowy" -> "navy"); the editor gets the focus.
void wstaw_kolor(TForm1 &okno, const QString &kolor);
