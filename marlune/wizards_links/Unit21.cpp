// Form21, "Audio, wideo".
#include "Unit21.h"

#include "AdresyPlikow.h"
#include "KreatoryOdsylaczy.h"
#include "TekstyKreatorow.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <komunikat.h>

// Asks for one audio or video file and inserts the player text that tekst_odtwarzacza makes from
// its address. FormShow prepares the file field before the dialog is used, and Button1Click reads
// it back, inserts the text and closes the dialog.
TForm21::TForm21(TForm1 &o)
    : OknoPlikuMedialnego(o, "Form21", QStringLiteral("Audio, wideo"),
                          QStringLiteral("Wstawianie audio lub wideo"))
{
    auto *s = new QGridLayout(this);
    s->addWidget(etykieta(QStringLiteral("Plik"), FileNameEdit1->Edit), 0, 0);
    s->addWidget(FileNameEdit1, 1, 0);
    przyciski_wstawiania(s, 2, 1, &TForm21::Button1Click);
}

void TForm21::FormShow()
{
    slad(1);
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    // The filter entry chosen last (or by the Files tab) stays selected.
    FileNameEdit1->Filter = odsylacze::filtr_audio_wideo();
    // On a call from the Files tab the field keeps the text it already holds. The flag is cleared
    // after this test, so the next ordinary opening starts empty.
    if (!k.wywolanie_z_panelu_plikow)
        FileNameEdit1->clear();
    k.wywolanie_z_panelu_plikow = false;
    FileNameEdit1->selectAll();
    FileNameEdit1->setFocus();
    FileNameEdit1->InitialDir = ostatni_katalog_okna(okno);
}

void TForm21::Button1Click()
{
    slad(3);
    // With no file given the dialog stays open and the document is unchanged.
    if (!podano_plik())
        return;
    wstaw_tekst(okno,
                odsylacze::tekst_odtwarzacza(odsylacze::adres_z_pola(FileNameEdit1->text()),
                                             okno.zamkniecie_znacznika_pustego,
                                             odsylacze::dokument_php(okno)),
                -1, true);
    accept();
}
