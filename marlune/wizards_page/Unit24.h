// Form24, Form28 and Form39, "Lista numerowana", "Lista nienumerowana" and "Lista definicyjna".
// The list wizards, one class in three modes: "Lista numerowana" (Form24,
// ol), "Lista nienumerowana" (Form28, ul) and "Lista definicyjna" (Form39,
// dl, lines alternating between term and description). The selection of
// the editor comes in as the items; "Wstaw" replaces it with the list.
#pragma once

#include "GeneratoryKreatorow.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class KreatorListy : public QDialog {
    Q_OBJECT
public:
    KreatorListy(TForm1 *okno, RodzajListy rodzaj);

    const RodzajListy rodzaj;
    QPlainTextEdit *Memo1 = nullptr;  // items
    QComboBox *ComboBox1 = nullptr;   // marker (not in the definition list)
    QLineEdit *Edit1 = nullptr;       // id
    QLineEdit *Edit2 = nullptr;       // class
    QLabel *Label4 = nullptr;         // the hint
    QPushButton *Button1 = nullptr;   // "Wstaw"
    QPushButton *Button2 = nullptr;   // "Zamknij"
    QPushButton *Button3 = nullptr;   // "Wyczyść"

    // The selection into the items, id and class emptied, the marker reset.
    void FormShow();
    void Button1Click();
    void Button3Click();

    // The dialog number (24, 28 or 39) of a mode.
    static int numer(RodzajListy rodzaj);

private:
    TForm1 *okno_;
    bool pierwsze_pokazanie_ = true;
    void slad(int nr);
};
