// Form44, "Animacja marquee".
// The marquee dialog "Animacja marquee".
#pragma once

#include "OknoKreatora.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TColorBox;

class TForm44 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm44(TForm1 &okno);

    QComboBox *ComboBox1 = nullptr;  // behaviour
    QComboBox *ComboBox2 = nullptr;  // direction
    QCheckBox *CheckBox1 = nullptr;  // repetitions
    QSpinBox *SpinEdit1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;  // step in pixels
    QSpinBox *SpinEdit2 = nullptr;
    QCheckBox *CheckBox4 = nullptr;  // delay
    QSpinBox *SpinEdit3 = nullptr;
    TColorBox *ColorBox1 = nullptr;  // background colour
    QLineEdit *Edit9 = nullptr;      // its code
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();
};
