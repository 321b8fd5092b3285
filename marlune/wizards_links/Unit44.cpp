// Form44, "Animacja marquee".
#include "Unit44.h"

#include "TekstyKreatorow.h"
#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

// Collects the settings of a scrolling text and inserts the finished markup at the editor's caret.
// The constructor builds the controls once, FormShow puts them back to their defaults at each
// opening, and Button1Click checks the colour code, copies the controls into an odsylacze::Marquee
// and hands it to tekst_marquee. Both handlers read the colour code setting afresh, so a change of
// it between openings takes effect. The order of the combo box entries is part of the data,
// because only their index is passed on.
TForm44::TForm44(TForm1 &o) : OknoKreatora(o, "Form44", QStringLiteral("Animacja marquee"))
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The index goes to Marquee::zachowanie as it is: 0 for the blank entry, 1 for "w kółko", 3
    // for "odbijanie". A reordered list would change the markup.
    ComboBox1->addItems({QString(), QStringLiteral("w kółko"), QStringLiteral("raz i zatrzymanie"),
                         QStringLiteral("odbijanie")});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QString(), QStringLiteral("w lewo"), QStringLiteral("w prawo"),
                         QStringLiteral("w górę"), QStringLiteral("w dół")});
    // The two pointers come in by reference, so each call fills the members named in it. The inner
    // lambda copies the spin box pointer, as it outlives this call.
    auto para = [this](const char *pole, const char *liczba, const QString &podpis, QCheckBox *&c,
                       QSpinBox *&s) {
        c = new QCheckBox(podpis, this);
        c->setObjectName(QString::fromLatin1(pole));
        s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(liczba));
        s->setRange(1, 10000);
        s->setAccessibleName(podpis);
        connect(c, &QCheckBox::toggled, s, [s](bool zaznaczone) {
            s->setEnabled(zaznaczone);
            if (zaznaczone)
                s->setFocus();
        });
    };
    para("CheckBox1", "SpinEdit1", QStringLiteral("Ilość powtórzeń"), CheckBox1, SpinEdit1);
    para("CheckBox3", "SpinEdit2", QStringLiteral("Skok w pikselach"), CheckBox3, SpinEdit2);
    para("CheckBox4", "SpinEdit3", QStringLiteral("Opóźnienie"), CheckBox4, SpinEdit3);
    SpinEdit3->setSuffix(QStringLiteral(" ms"));
    SpinEdit3->setAccessibleName(QStringLiteral("Opóźnienie w ms"));
    ColorBox1 = new TColorBox(this);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox1->setMaxVisibleItems(20);
    ColorBox1->wypelnij();
    Edit9 = new QLineEdit(this);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setAccessibleName(QStringLiteral("Kod koloru tła"));
    polacz_pare_kolorow(Edit9, ColorBox1);

    auto *s = new QGridLayout(this);
    s->addWidget(etykieta(QStringLiteral("Sposób przesuwania tekstu"), ComboBox1), 0, 0);
    s->addWidget(ComboBox1, 0, 1, 1, 2);
    s->addWidget(etykieta(QStringLiteral("Kierunek przesuwania tekstu"), ComboBox2), 1, 0);
    s->addWidget(ComboBox2, 1, 1, 1, 2);
    s->addWidget(CheckBox1, 2, 0);
    s->addWidget(SpinEdit1, 2, 1, 1, 2);
    s->addWidget(CheckBox3, 3, 0);
    s->addWidget(SpinEdit2, 3, 1, 1, 2);
    s->addWidget(CheckBox4, 4, 0);
    s->addWidget(SpinEdit3, 4, 1, 1, 2);
    s->addWidget(etykieta(QStringLiteral("Kolor tła"), ColorBox1), 5, 0);
    s->addWidget(ColorBox1, 5, 1);
    s->addWidget(Edit9, 5, 2);
    przyciski(s, 6, 3);
    Button1 = Button1_;
    Button2 = Button2_;
    kolejnosc({ComboBox1, ComboBox2, CheckBox1, SpinEdit1, CheckBox3, SpinEdit2, CheckBox4,
                 SpinEdit3, ColorBox1, Edit9, Button1, Button2});
    connect(Button1, &QPushButton::clicked, this, &TForm44::Button1Click);
}

void TForm44::FormShow()
{
    slad(1);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    for (QCheckBox *c : {CheckBox1, CheckBox3, CheckBox4})
        c->setChecked(false);
    // The toggled signal comes only with a change of state. A box that was already clear sends
    // none, so the spin boxes are disabled here directly.
    for (QSpinBox *s : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        s->setValue(1);
        s->setEnabled(false);
    }
    const bool rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    Edit9->setMaxLength(dlugosc_pola_kodu_koloru());
    Edit9->setFixedWidth(rgb ? 115 : 70);
    Edit9->clear();
    ColorBox1->setSelected(marlune::clNone);
    ustaw_kod_koloru(Edit9, ColorBox1);
    ComboBox1->setFocus();
}

void TForm44::Button1Click()
{
    slad(2);
    // With no colour selected the code field is not checked. A refusal returns before the
    // insertion and leaves the dialog open.
    if (ColorBox1->Selected() != marlune::clNone && !poprawny_kod_koloru(Edit9)) {
        blad(QStringLiteral("Niepoprawny kod koloru."), Edit9);
        return;
    }
    odsylacze::Marquee m;
    // An index of -1, nothing selected, becomes 0, the same as the blank entry.
    m.zachowanie = std::max(0, ComboBox1->currentIndex());
    m.kierunek = std::max(0, ComboBox2->currentIndex());
    // The spin box has a value even when its box is clear (1 after FormShow), so the flag travels
    // with the number.
    m.z_powtorzeniami = CheckBox1->isChecked();
    m.powtorzenia = SpinEdit1->value();
    m.kolor = ColorBox1->Selected();
    m.rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    m.ze_skokiem = CheckBox3->isChecked();
    m.skok = SpinEdit2->value();
    m.z_opoznieniem = CheckBox4->isChecked();
    m.opoznienie = SpinEdit3->value();
    const odsylacze::Wstawka w = odsylacze::tekst_marquee(m);
    wstaw_tekst(okno, w.tekst, w.kursor);
    accept();
}
