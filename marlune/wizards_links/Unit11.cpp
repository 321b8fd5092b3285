// Form11, captioned by the messenger chosen.
#include "Unit11.h"

#include "KreatoryOdsylaczy.h"
#include "TekstyKreatorow.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Asks for a messenger user identifier and inserts the status text of one service. The service is
// not passed in: its name is read from the shared KreatoryOdsylaczy state for the caption, again
// when the text is built, and again when the identifier is stored. That name must therefore be set
// before FormShow and stay unchanged until FormClose.
TForm11::TForm11(TForm1 &o) : OknoKreatora(o, "Form11", QStringLiteral("Status komunikatora"))
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(220);
    auto *s = new QGridLayout(this);
    Label1 = etykieta(QStringLiteral("Identyfikator użytkownika"), Edit1);
    Label1->setObjectName(QStringLiteral("Label1"));
    s->addWidget(Label1, 0, 0);
    s->addWidget(Edit1, 1, 0);
    przyciski(s, 2, 1);
    Button1 = Button1_;
    Button2 = Button2_;
    connect(Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
}

void TForm11::FormShow()
{
    slad(1);
    setWindowTitle(kreatory_odsylaczy(okno).nazwa_komunikatora);
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm11::Button1Click()
{
    slad(2);
    if (Edit1->text().isEmpty()) {
        blad(QStringLiteral("Nie podano identyfikatora użytkownika."), Edit1);
        return;
    }
    const int usluga = odsylacze::komunikator(kreatory_odsylaczy(okno).nazwa_komunikatora);
    // A negative number stands for a name that matches no service; nothing is inserted then, but
    // the dialog still closes as accepted.
    if (usluga >= 0)
        wstaw_tekst(okno, odsylacze::tekst_statusu(usluga, Edit1->text(),
                                                   okno.zamkniecie_znacznika_pustego));
    accept();
}

void TForm11::FormClose()
{
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    // The null test covers a service that has no stored identifier.
    if (QString *id = k.identyfikator(odsylacze::komunikator(k.nazwa_komunikatora)))
        *id = Edit1->text();
}
