// Form35, "Formatowanie tekstu".
// The text formatting dialog: the selection wrapped in a span, div or p
// element with an inline style, or, in a CSS document, a CSS rule with the
// same declarations. One instance for the run: every field keeps its value
// from one opening to the next.
#pragma once

#include "shell/Kolory.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TColorBox;
class TForm1;

// What the dialog's fields say, for the plain functions below.
struct Formatowanie {
    QString rodzina;               // family list as typed
    QString rozmiar;               // size as typed
    bool pogrubienie = false, kursywa = false;
    bool podkreslenie = false, przekreslenie = false, nadkreslenie = false;
    QString znacznik = QStringLiteral("span"); // span, div or p
    QString wyrownanie;            // "" for none, else left, center, right, justify, inherit
    marlune::TColor kolor = marlune::clNone;
    bool kody_rgb = false;
    QString identyfikator, klasa;
};

// The completed size: uzupelnij_px, and "px" after a plain decimal
// ("12,5" -> "12.5px"), which browsers would otherwise drop.
QString rozmiar_czcionki(const QString &rozmiar);
// The declarations without ";", in the dialog's order.
QStringList deklaracje_formatowania(const Formatowanie &f);
// The element with its attributes around `zaznaczenie`. With `jako_wpisane`
// (PHP documents) id, class and style stand as typed; otherwise a double
// quote in them becomes "&quot;".
QString element_formatowania(const Formatowanie &f, const QString &zaznaczenie,
                             bool jako_wpisane = false);
// The CSS rule for an insertion at column `kolumna` (1-based), lines joined
// by CR LF.
QString regula_formatowania(const Formatowanie &f, int kolumna);

class TForm35 : public QDialog {
    Q_OBJECT
public:
    explicit TForm35(TForm1 &okno);

    QComboBox *ComboBox56 = nullptr; // families
    QPushButton *Button3 = nullptr;  // "Wybierz"
    QComboBox *ComboBox2 = nullptr;  // size
    QGroupBox *CheckGroup1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox4 = nullptr, *CheckBox6 = nullptr;
    QGroupBox *RadioGroup2 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr, *RadioButton7 = nullptr,
                 *RadioButton8 = nullptr, *RadioButton9 = nullptr, *RadioButton4 = nullptr;
    TColorBox *ColorBox1 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit2 = nullptr; // id
    QLineEdit *Edit3 = nullptr; // class
    QPushButton *Button1 = nullptr; // "Wstaw"
    QPushButton *Button2 = nullptr; // "Zamknij"

    void FormShow();
    void RadioButton1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The fields as the plain functions take them.
    Formatowanie formatowanie() const;

    static const QStringList &rozmiary();

private:
    void ustaw_wyrownanie(bool wlaczone);
    TForm1 &okno_;
};

namespace marlune {
// "Tekst" > "Formatowanie tekstu": the read-only refusal, else the dialog.
void MenuItem38Click(TForm1 &okno);
}
