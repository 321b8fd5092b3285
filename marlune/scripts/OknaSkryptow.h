// The small dialogs of both menus: the for loop and switch (they only
// collect parameters; the menu command writes the code), the new window and
// the prompt of JavaScript, define and substr of PHP (these insert their
// text into the active editor themselves and close).
#pragma once

#include "Okna.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Pętla for"
class TForm41 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm41(TForm1 &okno);
    QLineEdit *Edit1 = nullptr;            // "Zmienna sterująca"
    QRadioButton *RadioButton1 = nullptr;  // "inkrementacja (++)"
    QRadioButton *RadioButton2 = nullptr;  // "dekrementacja (--)"
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void FormShow() override;
    void Button1Click();
};

// "Instrukcja switch"
class TForm42 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm42(TForm1 &okno);
    QSpinBox *SpinEdit5 = nullptr;   // "Ilość stanów", 1..500
    QCheckBox *CheckBox1 = nullptr;  // "Dodaj klauzulę default"
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void FormShow() override;
    void Button1Click();
};

// "JavaScript - Nowe okno"
class TForm14 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm14(TForm1 &okno);
    QComboBox *ComboBox1 = nullptr;   // "Adres URL"
    QLineEdit *Edit2 = nullptr;       // "Nazwa okna"
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr,
              *CheckBox7 = nullptr, *CheckBox8 = nullptr, *CheckBox9 = nullptr,
              *CheckBox10 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void FormShow() override;
    void Button1Click();
    void CheckBox1Change();
    void CheckBox2Change();
};

// "JavaScript - Monit (prompt)"
class TForm30 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm30(TForm1 &okno);
    QLineEdit *Edit1 = nullptr;   // "Komunikat"
    QLineEdit *Edit2 = nullptr;   // "Wartość domyślna"
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void FormShow() override;
    void Button1Click();
};

// "PHP - Definicja stałej (define)"
class TForm31 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm31(TForm1 &okno);
    QLineEdit *Edit1 = nullptr;   // "Nazwa stałej"
    QLineEdit *Edit2 = nullptr;   // "Wartość stałej"
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void FormShow() override;
    void Button1Click();
};

// "PHP - Funkcja substr( )"
class TForm40 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm40(TForm1 &okno);
    QLineEdit *Edit1 = nullptr;       // "Kopiuj ze zmiennej"
    QSpinBox *SpinEdit1 = nullptr;    // "od znaku"
    QCheckBox *CheckBox1 = nullptr;   // "licząc od końca"
    QCheckBox *CheckBox2 = nullptr;   // "ilość znaków"
    QSpinBox *SpinEdit2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;   // "tyle znaków od końca pomiń"
    QLineEdit *Edit2 = nullptr;       // "Zwróć do zmiennej"
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    void FormShow() override;
    void Button1Click();
    void CheckBox2Change();
};
