/*
 * Collects media files and playing options in a dialog and inserts the finished element into the
 * document. A file chosen in a field passes through adres_wybranego_pliku, which may ask the user
 * and be cancelled. FormShow puts the controls into their starting state, and Button1Click checks
 * the fields, fills an ElementMedialny, inserts its text and closes the dialog. Video and audio
 * share one class; the poster and size controls stay null for audio, so code touching them must
 * test first.
 */
#include "KreatorMediow.h"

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
#include <QSpinBox>
#include <komunikat.h>

// Button1 and Button2 stay null here; a derived dialog sets them by calling przyciski_wstawiania
// once its layout exists.
OknoPlikuMedialnego::OknoPlikuMedialnego(TForm1 &o, const char *nazwa, const QString &podpis,
                                         const QString &tytul_wyboru)
    : OknoKreatora(o, nazwa, podpis)
{
    FileNameEdit1 = new TFileNameEdit(this, "FileNameEdit1", QStringLiteral("Plik"));
    FileNameEdit1->DialogTitle = tytul_wyboru;
    FileNameEdit1->OnAcceptFileName = [this](const QString &p) {
        return FileNameEdit1AcceptFileName(p);
    };
    FileNameEdit1->setMinimumWidth(320);
}

QString OknoPlikuMedialnego::FileNameEdit1AcceptFileName(const QString &plik)
{
    slad(2);
    const auto adres = odsylacze::adres_wybranego_pliku(okno, this, plik, platform::MB_ICONWARNING);
    if (!adres) {
        // reject() closes the dialog but does not leave this method, so an empty address still has
        // to be returned.
        reject();
        return QString();
    }
    return *adres;
}

bool OknoPlikuMedialnego::podano_plik()
{
    // Only an empty field is refused; whether the file exists is not checked.
    if (!FileNameEdit1->text().isEmpty())
        return true;
    blad(QStringLiteral("Nie podano nazwy pliku."), FileNameEdit1);
    return false;
}

// The flag w picks the object name, the caption and the chooser title, and decides whether the
// video controls are built.
KreatorMediow::KreatorMediow(TForm1 &o, bool w)
    : OknoKreatora(o, w ? "Form47" : "Form48", w ? QStringLiteral("Wideo") : QStringLiteral("Audio")),
      wideo(w)
{
    const QString tytul =
        w ? QStringLiteral("Wstawianie pliku wideo") : QStringLiteral("Wstawianie pliku audio");
    auto plik = [&](const char *nazwa, const QString &podpis) {
        auto *f = new TFileNameEdit(this, nazwa, podpis);
        f->DialogTitle = tytul;
        // Captures only this, because the handler runs long after the constructor's local
        // variables are gone.
        f->OnAcceptFileName = [this](const QString &p) { return adres_pliku_multimedialnego(p); };
        f->setMinimumWidth(320);
        return f;
    };
    auto pole = [this](const char *nazwa, const QString &podpis) {
        auto *c = new QCheckBox(podpis, this);
        c->setObjectName(QString::fromLatin1(nazwa));
        return c;
    };
    FileNameEdit1 = plik("FileNameEdit1", QStringLiteral("Format podstawowy"));
    FileNameEdit2 = plik("FileNameEdit2", QStringLiteral("Format alternatywny 1"));
    FileNameEdit3 = plik("FileNameEdit3", QStringLiteral("Format alternatywny 2"));
    CheckBox1 = pole("CheckBox1", QStringLiteral("Autoodtwarzanie"));
    CheckBox2 = pole("CheckBox2", QStringLiteral("Powtarzaj w nieskończoność"));
    CheckBox3 = pole("CheckBox3", QStringLiteral("Wycisz dźwięk"));
    CheckBox4 = pole("CheckBox4", QStringLiteral("Załaduj po wyświetleniu strony"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(
        {QStringLiteral("automatycznie"), QStringLiteral("metadane"), QStringLiteral("nie")});
    // The list has no label of its own, so it borrows the check box's text for screen readers.
    ComboBox1->setAccessibleName(CheckBox4->text());
    connect(CheckBox4, &QCheckBox::toggled, ComboBox1, &QWidget::setEnabled);
    CheckBox5 = pole("CheckBox5", QStringLiteral("Wyświetl przyciski odtwarzacza"));

    auto *s = new QGridLayout(this);
    // The next free row. It is raised by the last widget of a row, so CheckBox4 leaves it alone
    // and ComboBox1 lands beside it. The foot row then falls on row 10 for audio and row 15 for
    // video.
    int r = 0;
    s->addWidget(etykieta(QStringLiteral("Format podstawowy"), FileNameEdit1->Edit), r++, 0, 1, 2);
    s->addWidget(FileNameEdit1, r++, 0, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Formaty alternatywne:"), this), r++, 0, 1, 2);
    s->addWidget(FileNameEdit2, r++, 0, 1, 2);
    s->addWidget(FileNameEdit3, r++, 0, 1, 2);
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3})
        s->addWidget(c, r++, 0, 1, 2);
    s->addWidget(CheckBox4, r, 0);
    s->addWidget(ComboBox1, r++, 1);
    s->addWidget(CheckBox5, r++, 0, 1, 2);
    if (w) {
        FileNameEdit4 = plik("FileNameEdit4", QStringLiteral("Obrazek zastępczy"));
        // Replaces the general title that the helper has just set.
        FileNameEdit4->DialogTitle = QStringLiteral("Wybór obrazka zastępczego");
        CheckBox6 = pole("CheckBox6", QStringLiteral("Wymiary odtwarzacza (w pikselach):"));
        auto liczba = [this](const char *nazwa, const QString &podpis) {
            auto *sp = new QSpinBox(this);
            sp->setObjectName(QString::fromLatin1(nazwa));
            // A QSpinBox stops at 99 unless told otherwise, which would cut the 240 and 192 set in
            // FormShow.
            sp->setRange(0, 1000000);
            sp->setAccessibleName(podpis);
            return sp;
        };
        SpinEdit1 = liczba("SpinEdit1", QStringLiteral("szerokość"));
        SpinEdit2 = liczba("SpinEdit2", QStringLiteral("wysokość"));
        connect(CheckBox6, &QCheckBox::toggled, SpinEdit1, &QWidget::setEnabled);
        connect(CheckBox6, &QCheckBox::toggled, SpinEdit2, &QWidget::setEnabled);
        s->addWidget(etykieta(QStringLiteral("Obrazek zastępczy"), FileNameEdit4->Edit), r++, 0, 1, 2);
        s->addWidget(FileNameEdit4, r++, 0, 1, 2);
        s->addWidget(CheckBox6, r++, 0, 1, 2);
        s->addWidget(etykieta(QStringLiteral("szerokość"), SpinEdit1), r, 0);
        s->addWidget(SpinEdit1, r++, 1);
        s->addWidget(etykieta(QStringLiteral("wysokość"), SpinEdit2), r, 0);
        s->addWidget(SpinEdit2, r++, 1);
    }
    przyciski(s, r, 2);
    // Copied only after przyciski has run, as in the template of OknoPlikuMedialnego.
    Button1 = Button1_;
    Button2 = Button2_;
    connect(Button1, &QPushButton::clicked, this, &KreatorMediow::Button1Click);
}

// Resets the controls so that nothing from an earlier use remains, apart from a file name handed
// over by the file panel.
void KreatorMediow::FormShow()
{
    slad(1);
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    const QString filtr = wideo ? odsylacze::filtr_wideo() : odsylacze::filtr_audio();
    for (TFileNameEdit *f : {FileNameEdit1, FileNameEdit2, FileNameEdit3})
        f->Filter = filtr;
    if (FileNameEdit4)
        FileNameEdit4->Filter = odsylacze::filtr_plakatu();
    // A call from the file panel keeps the text already in the first field. The flag is cleared
    // straight after, so it holds for one showing and the next ordinary one starts empty.
    if (!k.wywolanie_z_panelu_plikow)
        FileNameEdit1->clear();
    k.wywolanie_z_panelu_plikow = false;
    FileNameEdit2->clear();
    FileNameEdit3->clear();
    if (FileNameEdit4)
        FileNameEdit4->clear();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    FileNameEdit1->selectAll();
    FileNameEdit1->setFocus();
    const QString katalog = ostatni_katalog_okna(okno);
    // The fourth field is null for audio, hence the test in the loop.
    for (TFileNameEdit *f : {FileNameEdit1, FileNameEdit2, FileNameEdit3, FileNameEdit4})
        if (f)
            f->InitialDir = katalog;
    CheckBox3->setChecked(false);
    CheckBox4->setChecked(false);
    CheckBox5->setChecked(true);
    ComboBox1->setCurrentIndex(0);
    // Set directly, since unchecking a box that is already unchecked emits no toggled signal and
    // the list could stay enabled. The size fields below need the same.
    ComboBox1->setEnabled(false);
    // CheckBox6 stands for the whole video group: when it exists, both size fields do too.
    if (CheckBox6) {
        CheckBox6->setChecked(false);
        SpinEdit1->setValue(240);
        SpinEdit2->setValue(192);
        SpinEdit1->setEnabled(false);
        SpinEdit2->setEnabled(false);
    }
}

QString KreatorMediow::adres_pliku_multimedialnego(const QString &plik)
{
    slad(2);
    // A Cancel becomes an empty string and the dialog stays open, unlike in OknoPlikuMedialnego,
    // so the other fields are not lost.
    return odsylacze::adres_wybranego_pliku(okno, this, plik, platform::MB_ICONWARNING)
        .value_or(QString());
}

void KreatorMediow::Button1Click()
{
    slad(3);
    const odsylacze::Odmowa odmowa = odsylacze::sprawdz_pliki(
        FileNameEdit1->text(), FileNameEdit2->text(), FileNameEdit3->text());
    // A refusal ends here with the dialog still open, so the user can correct the field and try
    // again.
    if (!odmowa.ok()) {
        TFileNameEdit *pola[] = {FileNameEdit1, FileNameEdit2, FileNameEdit3};
        // The refusal counts fields from 1, the array from 0: field 2 is FileNameEdit2 at index 1.
        // A refusal must therefore name a field from 1 to 3.
        blad(odmowa.komunikat, pola[odmowa.pole - 1]);
        return;
    }
    odsylacze::ElementMedialny m;
    m.wideo = wideo;
    // Empty fields are skipped and the order is kept, because a browser takes the first source it
    // can play. The type is worked out from the field's text, not from the converted address.
    for (TFileNameEdit *f : {FileNameEdit1, FileNameEdit2, FileNameEdit3}) {
        const QString t = f->text();
        if (!t.isEmpty())
            m.zrodla.append({odsylacze::adres_z_pola(t),
                             wideo ? odsylacze::typ_mime_wideo(t) : odsylacze::typ_mime_audio(t)});
    }
    m.przyciski = CheckBox5->isChecked();
    // -1 means no choice was made; otherwise the list position is passed on: 0 automatic, 1
    // metadata, 2 none. Reordering the list would change the meaning.
    m.wczytywanie = CheckBox4->isChecked() ? ComboBox1->currentIndex() : -1;
    m.autoodtwarzanie = CheckBox1->isChecked();
    if (FileNameEdit4 && !FileNameEdit4->text().isEmpty())
        m.plakat = odsylacze::adres_z_pola(FileNameEdit4->text());
    // The size is passed on even when the box is unchecked; wymiary tells whether it was asked
    // for. For audio it is false, since the null test comes first.
    m.wymiary = CheckBox6 && CheckBox6->isChecked();
    if (SpinEdit1) {
        m.szerokosc = SpinEdit1->value();
        m.wysokosc = SpinEdit2->value();
    }
    m.petla = CheckBox2->isChecked();
    m.wyciszenie = CheckBox3->isChecked();
    m.php = odsylacze::dokument_php(okno);
    wstaw_tekst(okno, odsylacze::tekst_elementu_medialnego(m), -1, true);
    // Closes the dialog last, once all the fields have been read and the text inserted.
    accept();
}
