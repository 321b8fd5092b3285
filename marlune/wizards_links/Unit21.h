// The media-player object dialog "Audio, wideo".
#pragma once

#include "OknoKreatora.h"

class QPushButton;

class TForm21 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm21(TForm1 &okno);

    TFileNameEdit *FileNameEdit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    // The address of a chosen file; empty after a Cancel, which also
    // closes the dialog.
    QString FileNameEdit1AcceptFileName(const QString &plik);
    void Button1Click();
};
