// Form45, "Szybka tabela".
// "Szybka tabela": a 10 x 10 grid of buttons; a click inserts a table of
// that many columns and rows at the caret and closes the window.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
class TForm1;

class TForm45 : public QDialog {
    Q_OBJECT
public:
    explicit TForm45(TForm1 *okno);

    // Button n (1..100) is at column ((n-1) mod 10)+1, row ((n-1) div 10)+1.
    std::array<QPushButton *, 100> przyciski{};
    QCheckBox *CheckBox1 = nullptr; // border
    QCheckBox *CheckBox2 = nullptr; // "&nbsp;" in the cells
    QCheckBox *CheckBox3 = nullptr; // numbering comments

    // The options back at their defaults, the focus on "1x1".
    void FormShow();
    // Inserts the table the caption names ("3x2": 3 columns, 2 rows).
    void wstaw(const QString &podpis);

private:
    TForm1 *okno_;
};
