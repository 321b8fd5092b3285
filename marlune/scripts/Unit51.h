// Form51, "MySQL - Kreator tabeli".
// "MySQL - Kreator tabeli": a table composed field by field, inserted as a
// CREATE TABLE statement inside mysql_query() (text from Generatory.h).
#pragma once

#include "Okna.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TForm51 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm51(TForm1 &okno);

    QLineEdit *LabeledEdit1 = nullptr;   // "Nazwa tabeli"
    QLineEdit *LabeledEdit4 = nullptr;   // table "Komentarz"
    QComboBox *ComboBox2 = nullptr;      // "Mechanizm składowania"
    QComboBox *ComboBox5 = nullptr;      // "Metoda porównywania napisów"
    QLineEdit *LabeledEdit2 = nullptr;   // "Nazwa pola"
    QComboBox *ComboBox1 = nullptr;      // "Typ danych"
    QLineEdit *LabeledEdit3 = nullptr;   // "Długość/Wartości"
    QComboBox *ComboBox3 = nullptr;      // "Atrybuty"
    QCheckBox *CheckBox2 = nullptr;      // "NULL"
    QComboBox *ComboBox6 = nullptr;      // "Domyślnie"
    QCheckBox *CheckBox1 = nullptr;      // "AUTO_INCREMENT"
    QComboBox *ComboBox4 = nullptr;      // "Indeks"
    QLineEdit *LabeledEdit5 = nullptr;   // field "Komentarz"
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QListWidget *ListBox1 = nullptr;     // the column definitions in table order
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    void FormShow() override;
    void LabeledEdit2Change();
    void ListBox1SelectionChange();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void uaktualnij_przyciski_pol();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The selected row, or -1.
    int wybrany() const;
    void zamien(int z, int na);
    int ostatni_pod_mysza_ = -1;
};
