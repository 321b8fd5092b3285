// Form5, "Tabela" (HTML 4 and XHTML).
// The table wizard for HTML 4 and XHTML documents (and every kind but HTML 5).
#pragma once

#include "KreatorTabeli.h"

class TForm5 : public KreatorTabeli {
    Q_OBJECT
public:
    explicit TForm5(TForm1 *okno);

    QCheckBox *CheckBox12 = nullptr; // numbering comments
    QSpinBox *SpinEdit5 = nullptr;   // border width
    QCheckBox *CheckBox10 = nullptr; // outer edges (frame)
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CheckBox11 = nullptr; // inner edges (rules)
    QComboBox *ComboBox3 = nullptr;
    QLineEdit *Edit1 = nullptr;      // id
    QLineEdit *Edit2 = nullptr;      // summary

    void FormShow() override;

protected:
    void uzupelnij_parametry(ParametryTabeli &p) const override;
    bool wartosci_w_zakresie() const override;
    void closeEvent(QCloseEvent *zdarzenie) override;
};
