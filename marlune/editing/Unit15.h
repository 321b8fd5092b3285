// Form15, "Znajdź".
// "Znajdź": the search text and options for the find command.
#pragma once

#include "OknoSzukania.h"

class QPushButton;

class TForm15 : public OknoSzukania {
    Q_OBJECT
public:
    TForm15(TForm1 &okno, Edycja &edycja);

    QPushButton *Button1 = nullptr; // "Znajdź"
    QPushButton *Button2 = nullptr; // "Zamknij"

    void Button1Click();
    void Button2Click();
};
