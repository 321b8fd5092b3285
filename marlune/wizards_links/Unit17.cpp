// Form17, "Etykieta".
#include "Unit17.h"

#include "AdresyPlikow.h"
#include "TekstyKreatorow.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Collects a label name and its text and inserts the anchor built from them into the document.
// FormShow has to run before the dialog is used, since it empties the name and takes the text from
// the current selection. Confirming requires a name, then picks the form of the markup from the
// document type and closes the dialog.
TForm17::TForm17(TForm1 &o) : OknoKreatora(o, "Form17", QStringLiteral("Etykieta"))
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    StaticText1 = new QLabel(QStringLiteral("Wskazówka: Tekst zaznaczony w oknie edycyjnym zostanie "
                                            "wyświetlony w polu \"Tekst etykiety\"."),
                             this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    auto *s = new QGridLayout(this);
    s->addWidget(etykieta(QStringLiteral("Nazwa etykiety"), Edit1), 0, 0);
    s->addWidget(Edit1, 0, 1);
    s->addWidget(etykieta(QStringLiteral("Tekst etykiety"), Edit2), 1, 0);
    s->addWidget(Edit2, 1, 1);
    s->addWidget(StaticText1, 2, 0, 1, 2);
    przyciski(s, 3, 2);
    Button1 = Button1_;
    Button2 = Button2_;
    Edit1->setMinimumWidth(260);
    kolejnosc({Edit1, Edit2, Button1, Button2});
    connect(Button1, &QPushButton::clicked, this, &TForm17::Button1Click);
}

void TForm17::FormShow()
{
    slad(1);
    TSynEdit *e = okno.aktywny_edytor();
    Edit1->clear();
    // Without an active editor the text field is emptied, so text from an earlier opening does not
    // remain.
    Edit2->setText(e ? e->SelText() : QString());
    Edit1->setFocus();
}

void TForm17::Button1Click()
{
    slad(2);
    // Only the name is required; an empty text is passed on as it is. On refusal the dialog stays
    // open.
    if (Edit1->text().isEmpty()) {
        blad(QStringLiteral("Nie podano nazwy etykiety."), Edit1);
        return;
    }
    // The flag is set in XHTML mode and for HTML5 documents alike, and tekst_etykiety gets it as
    // its third argument.
    const bool id = okno.tryb_xhtml == 1 || czy_html5(okno);
    wstaw_tekst_dialogu(okno, odsylacze::tekst_etykiety(Edit1->text(), Edit2->text(), id,
                                                        odsylacze::dokument_php(okno)));
    accept();
}
