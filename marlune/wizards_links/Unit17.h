// Form17, "Etykieta".
// The anchor label dialog "Etykieta": a named `a` element links can point at.
#pragma once

#include "OknoKreatora.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm17 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm17(TForm1 &okno);

    QLineEdit *Edit1 = nullptr; // the label's name
    QLineEdit *Edit2 = nullptr; // its text
    QLabel *StaticText1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();
};
