// Form11, captioned by the messenger chosen.
// The messenger status badge dialog: one dialog for five services; the
// opener names the service and fills in its last identifier.
#pragma once

#include "OknoKreatora.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm11 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm11(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // the user identifier
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();
    // Keeps the identifier for the service of this opening (every close).
    void FormClose();
};
