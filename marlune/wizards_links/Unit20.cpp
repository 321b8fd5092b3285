// Form20, "Obiekt multimedialny Flash".
#include "Unit20.h"

#include "AdresyPlikow.h"
#include "KreatoryOdsylaczy.h"
#include "TekstyKreatorow.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <komunikat.h>

// Collects a Flash file, a loop flag and an optional quality, and inserts the resulting object
// text into the document. FormShow has to run before the dialog appears: it resets the controls
// and takes the file either from the Files tab or from the user, depending on a flag in the shared
// KreatoryOdsylaczy state. Button1Click then packs the controls into an ObiektFlash, has
// tekst_flash build the text and inserts it.
TForm20::TForm20(TForm1 &o)
    : OknoPlikuMedialnego(o, "Form20", QStringLiteral("Obiekt multimedialny Flash"),
                          QStringLiteral("Wstawianie obiektu multimedialnego Flash"))
{
    FileNameEdit1->Filter = QStringLiteral("Pliki multimedialne Flash (*.swf)|*.swf");
    CheckBox1 = new QCheckBox(QStringLiteral("Powtarzaj w nieskończoność"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Jakość"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("niska"), QStringLiteral("wysoka")});
    ComboBox1->setAccessibleName(QStringLiteral("Jakość"));
    ComboBox1->setEnabled(false);
    // The quality list follows its check box, so FormShow also disables the list when it unticks a
    // ticked CheckBox2.
    connect(CheckBox2, &QCheckBox::toggled, ComboBox1, [this](bool zaznaczone) {
        ComboBox1->setEnabled(zaznaczone);
        if (zaznaczone)
            ComboBox1->setFocus();
    });

    auto *s = new QGridLayout(this);
    s->addWidget(etykieta(QStringLiteral("Plik"), FileNameEdit1->Edit), 0, 0, 1, 2);
    s->addWidget(FileNameEdit1, 1, 0, 1, 2);
    s->addWidget(CheckBox1, 2, 0, 1, 2);
    s->addWidget(CheckBox2, 3, 0);
    s->addWidget(ComboBox1, 3, 1);
    przyciski_wstawiania(s, 4, 2, &TForm20::Button1Click);
}

bool TForm20::FormShow()
{
    slad(1);
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    if (!k.wywolanie_z_panelu_plikow)
        FileNameEdit1->clear();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    // Index 1 is "wysoka", the quality offered first once the box is ticked.
    ComboBox1->setCurrentIndex(1);
    FileNameEdit1->selectAll();
    FileNameEdit1->setFocus();
    bool pokaz = true;
    if (k.wywolanie_z_panelu_plikow) {
        // The handed-over file goes the way of a chosen one.
        const auto adres =
            odsylacze::adres_wybranego_pliku(okno, this, k.plik_z_panelu_plikow,
                                             platform::MB_ICONWARNING);
        if (adres)
            FileNameEdit1->setText(*adres);
        pokaz = adres.has_value();
    } else {
        FileNameEdit1->InitialDir = ostatni_katalog_okna(okno);
    }
    // The flag serves one opening and is cleared on the refused path too. Left set, it would make
    // the next ordinary opening take the old file again.
    k.wywolanie_z_panelu_plikow = false;
    return pokaz;
}

void TForm20::Button1Click()
{
    slad(3);
    // Without a file nothing is inserted and the dialog stays open.
    if (!podano_plik())
        return;
    odsylacze::ObiektFlash f;
    f.adres = odsylacze::adres_z_pola(FileNameEdit1->text());
    f.petla = CheckBox1->isChecked();
    // -1 means that no quality was chosen, which keeps it apart from index 0, "niska".
    f.jakosc = CheckBox2->isChecked() ? ComboBox1->currentIndex() : -1;
    f.zamkniecie = okno.zamkniecie_znacznika_pustego;
    f.php = odsylacze::dokument_php(okno);
    wstaw_tekst(okno, odsylacze::tekst_flash(f), -1, true);
    accept();
}
