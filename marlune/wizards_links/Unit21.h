// Form21, "Audio, wideo".
// The media-player object dialog "Audio, wideo".
#pragma once

#include "KreatorMediow.h"

class TForm21 : public OknoPlikuMedialnego {
    Q_OBJECT
public:
    explicit TForm21(TForm1 &okno);

    void FormShow();
    void Button1Click();
};
