// What the two table wizards share: the common fields and the generator
// run `wstaw_lub_edytuj`, which checks the input, optionally lets the user
// fill the cells in the cell editor, and inserts the table.
#pragma once

#include "GeneratorTabeli.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TColorBox;
class TForm1;

class KreatorTabeli : public QDialog {
    Q_OBJECT
public:
    KreatorTabeli(TForm1 *okno, bool html5, int jednostka_sladu);

    QSpinBox *SpinEdit1 = nullptr;   // rows
    QSpinBox *SpinEdit2 = nullptr;   // columns
    QCheckBox *CheckBox8 = nullptr;  // alignment
    QComboBox *ComboBox1 = nullptr;
    TColorBox *ColorBox1 = nullptr;  // background colour
    QLineEdit *Edit9 = nullptr;      // its code
    QCheckBox *CheckBox2 = nullptr;  // padding of the cells
    QSpinBox *SpinEdit3 = nullptr;
    QCheckBox *CheckBox3 = nullptr;  // spacing between the cells
    QSpinBox *SpinEdit4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;  // width in pixels
    QSpinBox *SpinEdit6 = nullptr;
    QCheckBox *CheckBox6 = nullptr;  // width in per cent
    QSpinBox *SpinEdit7 = nullptr;
    QCheckBox *CheckBox1 = nullptr;  // "&nbsp;" in the cells
    QCheckBox *CheckBox4 = nullptr;  // header row
    QCheckBox *CheckBox9 = nullptr;  // footer row
    QLineEdit *Edit3 = nullptr;      // caption
    QLineEdit *Edit4 = nullptr;      // class
    QPushButton *Button1 = nullptr;  // "Wprowadź dane"
    QPushButton *Button2 = nullptr;  // "Zamknij"
    QPushButton *Button3 = nullptr;  // "Wstaw"

    virtual void FormShow();
    // Mode 'w' inserts at once, mode 'e' lets the user fill the cells first.
    void wstaw_lub_edytuj(QChar tryb);

protected:
    // The fields that differ between the two wizards.
    QCheckBox *pole_numerowania = nullptr;
    QLineEdit *pole_identyfikatora = nullptr;

    virtual void uzupelnij_parametry(ParametryTabeli &p) const = 0;
    virtual bool wartosci_w_zakresie() const;

    // Common parts of the layout, for the subclasses to place.
    QLabel *etykieta(const QString &podpis, QWidget *pole);
    QCheckBox *pole_wyboru(const char *nazwa, const QString &podpis);
    QSpinBox *pole_liczby(const char *nazwa, int od, int do_, const QString &podpis);
    // Ticking enables the paired field and gives it the focus.
    void sparuj(QCheckBox *pole, QWidget *para);
    // The rows both wizards share, from the size to the widths, with the
    // border row given by the wizard; then, after the wizard's own rows,
    // the content rows, caption, identifier and class.
    void uloz_wiersze_rozmiaru(QGridLayout *siatka, int &wiersz, const QString &podpis_obramowania,
                               QWidget *obramowanie);
    void uloz_wiersze_tresci(QGridLayout *siatka, int &wiersz);
    void zakoncz_uklad(QGridLayout *siatka, int wiersz);

    TForm1 *okno_;
    const bool html5_;
    const int jednostka_sladu_;
    void slad(int nr);
};
