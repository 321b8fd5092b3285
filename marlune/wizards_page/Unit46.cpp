// Form46, "Tabela" (HTML 5).
#include "Unit46.h"

#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// Adapts the shared table wizard KreatorTabeli by adding a numbering box, a border list and an id
// field. The base class lays out the rows around these widgets and handles the showing, while
// uzupelnij_parametry supplies the values specific to this form.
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
    // The base class reaches these two widgets through its own pointers, so they are set before
    // its layout calls.
    pole_numerowania = CheckBox10;
    pole_identyfikatora = Edit2;

    auto *s = new QGridLayout(this);
    int w = 0;
    uloz_wiersze_rozmiaru(s, w, QStringLiteral("Obramowanie tabeli (border)"), ComboBox2);
    uloz_wiersze_tresci(s, w);
    zakoncz_uklad(s, w);
}

void TForm46::FormShow()
{
    // Index 0 is "tak", so every showing starts with the border on, whatever was chosen before.
    ComboBox2->setCurrentIndex(0);
    KreatorTabeli::FormShow();
}

void TForm46::uzupelnij_parametry(ParametryTabeli &p) const
{
    // Compared by text, so the entry added in the constructor and this literal must stay
    // identical; anything else gives 0.
    p.obramowanie = ComboBox2->currentText() == QLatin1String("tak") ? 1 : 0;
    p.profesjonalne_nawiasy = ustawienie_profesjonalne_nawiasy_klamrowe() == QLatin1String("1");
}
