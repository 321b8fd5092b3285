// The Flash object dialog "Obiekt multimedialny Flash".
#pragma once

#include "OknoKreatora.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TForm20 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm20(TForm1 &okno);

    TFileNameEdit *FileNameEdit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;  // loop
    QCheckBox *CheckBox2 = nullptr;  // quality
    QComboBox *ComboBox1 = nullptr;  // "niska", "wysoka"
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // False when the file handed over by the Files tab was turned down at
    // one of the path warnings: the dialog is then not shown.
    bool FormShow();
    // The address of a chosen file; empty after a Cancel, which also
    // closes the dialog.
    QString FileNameEdit1AcceptFileName(const QString &plik);
    void Button1Click();
};
