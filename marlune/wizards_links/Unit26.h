// Form26, "Dodawanie elementu formularza" or "Edytowanie elementu formularza".
// The form element dialog: makes the line of one form control for the form
// wizard's element list, or reads the selected line back, lets it be
// changed and writes it back in place. The caption is the mode.
#pragma once

#include "ElementyFormularza.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TForm1;
class TForm19;

class TForm26 : public QDialog {
    Q_OBJECT
public:
    TForm26(TForm1 &okno, TForm19 &kreator);

    static QString tytul_dodawania();
    static QString tytul_edycji();

    QComboBox *ComboBoxEx1 = nullptr;
    // LabeledEdit* by field (formularz::Pole order).
    std::array<QLineEdit *, formularz::LICZBA_POL> pola{};
    std::array<QCheckBox *, formularz::LICZBA_FLAG> flagi{};
    QPushButton *Button3 = nullptr; // "Użyj nazwy"
    QPushButton *Button1 = nullptr; // "Dodaj" / "Zmień"
    QPushButton *Button2 = nullptr; // "Zamknij"

    QLineEdit *pole(formularz::Pole p) const { return pola[size_t(p)]; }
    QCheckBox *flaga(formularz::Flaga f) const { return flagi[size_t(f)]; }

    void FormShow();
    void ComboBoxEx1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    bool tryb_edycji() const;
    // The line the fields make now (kind 0: empty).
    QString linia() const;

private:
    int rodzaj() const;
    TForm1 &okno_;
    TForm19 &kreator_;
};
