// Form6, "Odsyłacz pocztowy".
// The mailto link dialog "Odsyłacz pocztowy".
#pragma once

#include "OknoKreatora.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm6 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm6(TForm1 &okno);

    QLineEdit *Edit1 = nullptr;      // link text
    QComboBox *ComboBox1 = nullptr;  // recipient
    QComboBox *ComboBox2 = nullptr;  // copy
    QComboBox *ComboBox3 = nullptr;  // blind copy
    QLineEdit *Edit3 = nullptr;      // subject
    QPlainTextEdit *Memo1 = nullptr; // body
    QLineEdit *Edit4 = nullptr;      // description (title)
    QLineEdit *Edit5 = nullptr;      // CSS class
    QLabel *StaticText1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();
};
