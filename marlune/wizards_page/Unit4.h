// Form4, "Szkielet strony".
// "Szkielet strony": everything that goes into the head of a new page, on
// two pages, checked in a fixed order by "Wstaw", which then inserts the
// whole page and switches the tab to the chosen language. The fields keep
// their contents from one showing to the next.
#pragma once

#include "Szkielet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TColorBox;
class TFileNameEdit;
class TForm1;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(TForm1 *okno);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    // "Podstawowe elementy"
    QComboBox *ComboBox1 = nullptr;  // type
    QLineEdit *Edit1 = nullptr;      // title
    QComboBox *ComboBox2 = nullptr;  // encoding
    QComboBox *ComboBox3 = nullptr;  // language
    QLineEdit *Edit3 = nullptr;      // keywords
    QComboBox *ComboBox5 = nullptr;  // author
    QLabel *Label13 = nullptr;
    QComboBox *ComboBox6 = nullptr;  // author's e-mail
    QLineEdit *Edit2 = nullptr;      // description
    QCheckBox *CheckBox8 = nullptr;  // base address
    QLineEdit *Edit10 = nullptr;
    QComboBox *ComboBox4 = nullptr;  // indexing
    QToolButton *BitBtn2 = nullptr;  // help
    QCheckBox *CheckBox4 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr;  // Googlebot
    QCheckBox *CheckBox9 = nullptr;  // text/html in XHTML 1.0
    // "Pozostałe elementy"
    QCheckBox *CheckBox1 = nullptr;  // refresh
    QSpinBox *SpinEdit2 = nullptr;
    QCheckBox *CheckBox2 = nullptr;  // redirect
    QLineEdit *Edit7 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QCheckBox *CheckBox5 = nullptr;  // icon
    TFileNameEdit *FileNameEdit3 = nullptr;
    TFileNameEdit *FileNameEdit1 = nullptr;  // style sheet
    TFileNameEdit *FileNameEdit2 = nullptr;  // script
    TFileNameEdit *FileNameEdit4 = nullptr;  // RSS
    TFileNameEdit *FileNameEdit5 = nullptr;  // Atom
    QCheckBox *CheckBox3 = nullptr;  // no-cache
    QCheckBox *CheckBox7 = nullptr;  // generator mark
    QCheckBox *CheckBox6 = nullptr;  // creation date
    QCheckBox *CheckBox10 = nullptr; // expiry date
    QLineEdit *Edit8 = nullptr;
    QToolButton *BitBtn1 = nullptr;
    TFileNameEdit *FileNameEdit6 = nullptr;  // background picture
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr;
    TColorBox *ColorBox1 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QPushButton *Button3 = nullptr;  // "Wstaw"
    QPushButton *Button2 = nullptr;  // "Zamknij"

    void FormShow();
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void aktywacja_pol();
    void odblokuj_zablokuj_background_repeat();
    void ustaw_aktywnosc_polecen_indeksera_Googlebot();

    // The entries as the page generator takes them.
    ParametrySzkieletu parametry() const;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    TForm1 *okno_;
    void slad(int nr);
    void ustaw_pole_koloru();
    bool sprawdz();
};
