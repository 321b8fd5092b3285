// Form46, "Tabela" (HTML 5).
// The table wizard for HTML 5 documents: presentation goes into CSS.
#pragma once

#include "KreatorTabeli.h"

class TForm46 : public KreatorTabeli {
    Q_OBJECT
public:
    explicit TForm46(TForm1 *okno);

    QCheckBox *CheckBox10 = nullptr; // numbering comments
    QComboBox *ComboBox2 = nullptr;  // border "tak" / "nie"
    QLineEdit *Edit2 = nullptr;      // id, also the selector of the padding rule

    void FormShow() override;

protected:
    void uzupelnij_parametry(ParametryTabeli &p) const override;
};
