#include "Unit46.h"

#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TForm46::TForm46(TForm1 *okno) : KreatorTabeli(okno, true, 46)
{
    setObjectName(QStringLiteral("Form46"));
    CheckBox10 = pole_wyboru("CheckBox10",
                             QStringLiteral("Numerowanie wierszy i kolumn w kodzie źródłowym"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("tak"), QStringLiteral("nie")});
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    pole_numerowania = CheckBox10;
    pole_identyfikatora = Edit2;

    auto *s = new QGridLayout(this);
    int w = 0;
    s->addWidget(etykieta(QStringLiteral("Ilość wierszy"), SpinEdit1), w, 0);
    s->addWidget(SpinEdit1, w, 1);
    s->addWidget(etykieta(QStringLiteral("Ilość kolumn"), SpinEdit2), w, 2);
    s->addWidget(SpinEdit2, w++, 3);
    s->addWidget(CheckBox10, w++, 0, 1, 4);
    s->addWidget(etykieta(QStringLiteral("Obramowanie tabeli (border)"), ComboBox2), w, 0, 1, 3);
    s->addWidget(ComboBox2, w++, 3);
    s->addWidget(CheckBox8, w, 0, 1, 3);
    s->addWidget(ComboBox1, w++, 3);
    s->addWidget(etykieta(QStringLiteral("Kolor tła tabeli"), ColorBox1), w, 0, 1, 2);
    s->addWidget(ColorBox1, w, 2);
    s->addWidget(Edit9, w++, 3);
    s->addWidget(CheckBox2, w, 0, 1, 3);
    s->addWidget(SpinEdit3, w++, 3);
    s->addWidget(CheckBox3, w, 0, 1, 3);
    s->addWidget(SpinEdit4, w++, 3);
    s->addWidget(CheckBox5, w, 0, 1, 3);
    s->addWidget(SpinEdit6, w++, 3);
    s->addWidget(CheckBox6, w, 0, 1, 3);
    s->addWidget(SpinEdit7, w++, 3);
    s->addWidget(CheckBox1, w++, 0, 1, 4);
    s->addWidget(CheckBox4, w++, 0, 1, 4);
    s->addWidget(CheckBox9, w++, 0, 1, 4);
    s->addWidget(etykieta(QStringLiteral("Tytuł tabeli"), Edit3), w, 0);
    s->addWidget(Edit3, w++, 1, 1, 3);
    s->addWidget(etykieta(QStringLiteral("Identyfikator"), Edit2), w, 0);
    s->addWidget(Edit2, w++, 1, 1, 3);
    s->addWidget(etykieta(QStringLiteral("Klasa stylu CSS"), Edit4), w, 0);
    s->addWidget(Edit4, w++, 1, 1, 3);
    zakoncz_uklad(s, w);
}

void TForm46::FormShow()
{
    ComboBox2->setCurrentIndex(0);
    KreatorTabeli::FormShow();
}

void TForm46::uzupelnij_parametry(ParametryTabeli &p) const
{
    p.obramowanie = ComboBox2->currentText() == QLatin1String("tak") ? 1 : 0;
    p.profesjonalne_nawiasy = ustawienie_profesjonalne_nawiasy_klamrowe() == QLatin1String("1");
}
