// Form20, "Obiekt multimedialny Flash".
// The Flash object dialog "Obiekt multimedialny Flash".
#pragma once

#include "KreatorMediow.h"

class QCheckBox;
class QComboBox;

class TForm20 : public OknoPlikuMedialnego {
    Q_OBJECT
public:
    explicit TForm20(TForm1 &okno);

    QCheckBox *CheckBox1 = nullptr;  // loop
    QCheckBox *CheckBox2 = nullptr;  // quality
    QComboBox *ComboBox1 = nullptr;  // "niska", "wysoka"

    // False when the file handed over by the Files tab was turned down at
    // one of the path warnings: the dialog is then not shown.
    bool FormShow();
    void Button1Click();
};
