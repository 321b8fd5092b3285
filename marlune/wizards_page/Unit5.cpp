// Form5, "Tabela" (HTML 4 and XHTML).
#include "Unit5.h"

#include "html/KodyKolorow.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// Adds the HTML 4 and XHTML attributes to the shared table wizard: border width, outer and inner
// edges, and a summary. The constructor builds the extra controls, hands two of them to the base
// class through its pointers and lays everything out in one grid. FormShow resets the extra
// controls before the base resets its own, and uzupelnij_parametry later copies their state into
// the parameters the base class works with. What those parameters become in the page is decided
// outside this class.
TForm5::TForm5(TForm1 *okno) : KreatorTabeli(okno, false, 5)
{
    setObjectName(QStringLiteral("Form5"));
    CheckBox12 = pole_wyboru("CheckBox12",
                             QStringLiteral("Numerowanie wierszy i kolumn w kodzie źródłowym"));
    SpinEdit5 = pole_liczby("SpinEdit5", 0, 50,
                            QStringLiteral("Szerokość obramowania tabeli (border)"));
    CheckBox10 = pole_wyboru("CheckBox10", QStringLiteral("Zewnętrzne krawędzie"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("brak"), QStringLiteral("wszystkie"),
                         QStringLiteral("poziome"), QStringLiteral("pionowe"),
                         QStringLiteral("górna"), QStringLiteral("dolna"), QStringLiteral("lewa"),
                         QStringLiteral("prawa")});
    ComboBox2->setAccessibleName(CheckBox10->text());
    CheckBox11 = pole_wyboru("CheckBox11", QStringLiteral("Wewnętrzne krawędzie"));
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({QStringLiteral("brak"), QStringLiteral("wszystkie"),
                         QStringLiteral("poziome"), QStringLiteral("pionowe"),
                         QStringLiteral("wybrane (grupy)")});
    ComboBox3->setAccessibleName(CheckBox11->text());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    pole_numerowania = CheckBox12;
    pole_identyfikatora = Edit1;
    sparuj(CheckBox10, ComboBox2);
    sparuj(CheckBox11, ComboBox3);
    // Both boxes start unchecked, so this greys out the two lists from the outset.
    ComboBox2->setEnabled(CheckBox10->isChecked());
    ComboBox3->setEnabled(CheckBox11->isChecked());

    auto *s = new QGridLayout(this);
    // w is the current grid row. It is raised only with the last widget of a row, so a check box
    // and its list share one row.
    int w = 0;
    uloz_wiersze_rozmiaru(s, w, QStringLiteral("Szerokość obramowania tabeli (border)"), SpinEdit5);
    s->addWidget(CheckBox10, w, 0, 1, 3);
    s->addWidget(ComboBox2, w++, 3);
    s->addWidget(CheckBox11, w, 0, 1, 3);
    s->addWidget(ComboBox3, w++, 3);
    uloz_wiersze_tresci(s, w);
    s->addWidget(etykieta(QStringLiteral("Opis tabeli\n(summary)"), Edit2), w, 0);
    s->addWidget(Edit2, w++, 1, 1, 3);
    zakoncz_uklad(s, w);
}

void TForm5::FormShow()
{
    SpinEdit5->setValue(1);
    CheckBox10->setChecked(false);
    ComboBox2->setCurrentIndex(0);
    CheckBox11->setChecked(false);
    ComboBox3->setCurrentIndex(0);
    Edit2->clear();
    KreatorTabeli::FormShow();
}

void TForm5::uzupelnij_parametry(ParametryTabeli &p) const
{
    p.obramowanie = SpinEdit5->value();
    // An unchecked box gives an empty string, while a checked box with the first entry gives
    // "brak". The two cases stay distinct for the code that reads the parameters, and the same
    // holds for rules.
    p.frame = CheckBox10->isChecked() ? ComboBox2->currentText() : QString();
    p.rules = CheckBox11->isChecked() ? ComboBox3->currentText() : QString();
    p.opis = Edit2->text();
}

bool TForm5::wartosci_w_zakresie() const
{
    // The base class is asked first; if it refuses, the border is not looked at.
    return KreatorTabeli::wartosci_w_zakresie() && SpinEdit5->value() >= 0;
}

void TForm5::closeEvent(QCloseEvent *zdarzenie)
{
    slad(8);
    KreatorTabeli::closeEvent(zdarzenie);
    okno_->activateWindow();
    okno_->setFocus();
}
