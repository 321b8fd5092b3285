// What the HTML 5 video and audio dialogs share: up to three source files
// with their types, the playing options and, for video, a poster and the
// player's size.
#pragma once

#include "OknoKreatora.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class KreatorMediow : public OknoKreatora {
    Q_OBJECT
public:
    KreatorMediow(TForm1 &okno, bool wideo);

    const bool wideo;
    TFileNameEdit *FileNameEdit1 = nullptr;  // primary format
    TFileNameEdit *FileNameEdit2 = nullptr;  // alternative formats
    TFileNameEdit *FileNameEdit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;  // autoplay
    QCheckBox *CheckBox2 = nullptr;  // loop
    QCheckBox *CheckBox3 = nullptr;  // muted
    QCheckBox *CheckBox4 = nullptr;  // preload
    QComboBox *ComboBox1 = nullptr;  // "automatycznie", "metadane", "nie"
    QCheckBox *CheckBox5 = nullptr;  // controls
    // Video only (null for audio).
    TFileNameEdit *FileNameEdit4 = nullptr;  // poster
    QCheckBox *CheckBox6 = nullptr;          // size
    QSpinBox *SpinEdit1 = nullptr;           // width
    QSpinBox *SpinEdit2 = nullptr;           // height
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    // The address of a chosen file; empty after a Cancel (the field keeps
    // its text).
    QString adres_pliku_multimedialnego(const QString &plik);
    void Button1Click();
};

class TForm47 : public KreatorMediow {
    Q_OBJECT
public:
    explicit TForm47(TForm1 &okno) : KreatorMediow(okno, true) {}
};

class TForm48 : public KreatorMediow {
    Q_OBJECT
public:
    explicit TForm48(TForm1 &okno) : KreatorMediow(okno, false) {}
};
