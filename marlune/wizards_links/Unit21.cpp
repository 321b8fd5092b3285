#include "Unit21.h"

#include "AdresyPlikow.h"
#include "KreatoryOdsylaczy.h"
#include "TekstyKreatorow.h"
#include "documents/Dokumenty.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <komunikat.h>

TForm21::TForm21(TForm1 &o) : OknoKreatora(o, "Form21", QStringLiteral("Audio, wideo"))
{
    FileNameEdit1 = new TFileNameEdit(this, "FileNameEdit1", QStringLiteral("Plik"));
    FileNameEdit1->DialogTitle = QStringLiteral("Wstawianie audio lub wideo");
    FileNameEdit1->OnAcceptFileName = [this](const QString &p) {
        return FileNameEdit1AcceptFileName(p);
    };
    FileNameEdit1->setMinimumWidth(320);
    auto *s = new QGridLayout(this);
    s->addWidget(etykieta(QStringLiteral("Plik"), FileNameEdit1->Edit), 0, 0);
    s->addWidget(FileNameEdit1, 1, 0);
    przyciski(s, 2, 1);
    Button1 = Button1_;
    Button2 = Button2_;
    connect(Button1, &QPushButton::clicked, this, &TForm21::Button1Click);
}

void TForm21::FormShow()
{
    slad(1);
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    // The filter entry chosen last (or by the Files tab) stays selected.
    FileNameEdit1->Filter = odsylacze::filtr_audio_wideo();
    if (!k.wywolanie_z_panelu_plikow)
        FileNameEdit1->clear();
    k.wywolanie_z_panelu_plikow = false;
    FileNameEdit1->selectAll();
    FileNameEdit1->setFocus();
    FileNameEdit1->InitialDir = okno.dokumenty ? okno.dokumenty->ostatni_katalog : QString();
}

QString TForm21::FileNameEdit1AcceptFileName(const QString &plik)
{
    slad(2);
    const auto adres = odsylacze::adres_wybranego_pliku(okno, this, plik, platform::MB_ICONWARNING);
    if (!adres) {
        reject();
        return QString();
    }
    return *adres;
}

void TForm21::Button1Click()
{
    slad(3);
    if (FileNameEdit1->text().isEmpty()) {
        blad(QStringLiteral("Nie podano nazwy pliku."), FileNameEdit1);
        return;
    }
    wstaw_tekst(okno,
                odsylacze::tekst_odtwarzacza(odsylacze::adres_z_pola(FileNameEdit1->text()),
                                             okno.zamkniecie_znacznika_pustego,
                                             odsylacze::dokument_php(okno)),
                -1, true);
    accept();
}
