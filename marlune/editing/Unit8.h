// Form8, "Zamień".
// "Zamień": the search text, the replacement and the options for the
// replace command.
#pragma once

#include "OknoSzukania.h"

class QPushButton;

class TForm8 : public OknoSzukania {
    Q_OBJECT
public:
    TForm8(TForm1 &okno, Edycja &edycja);

    QComboBox *ComboBox2 = nullptr;      // single-line replacement, with history
    QPlainTextEdit *Memo2 = nullptr;     // multi-line replacement
    QCheckBox *CheckBox7 = nullptr;      // "Za każdym razem zapytaj, czy zamienić"
    QPushButton *Button1 = nullptr;      // "Zamień"
    QPushButton *Button2 = nullptr;      // "Zamień wszystko"
    QPushButton *Button3 = nullptr;      // "Zamknij"

    // The replacement of the page in use; a multi-line one with CR LF line breaks.
    QString tekst_zamiany() const;

    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void przyjmij(quint8 tryb);
};
