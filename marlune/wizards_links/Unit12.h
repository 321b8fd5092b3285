// Form12, "Definicja ramek".
// The frameset wizard "Definicja ramek": one of ten layouts, picked by its
// radio button or its picture, with the scroll-bar and resize choices.
#pragma once

#include "OknoKreatora.h"

#include <QPixmap>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The picture of layout `numer` (1 .. 10): its frames as white areas
// divided by black lines, 50 by 50 pixels.
QPixmap obraz_ukladu_ramek(int numer);

class TForm12 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm12(TForm1 &okno);

    QLabel *Image11 = nullptr;   // warning sign
    QLabel *Label2 = nullptr;
    std::array<QRadioButton *, 10> RadioButton{};
    std::array<QLabel *, 10> Image{};
    QComboBox *ComboBox1 = nullptr;  // scroll bars
    QCheckBox *CheckBox1 = nullptr;  // no resizing
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();
    // The layout checked, 1 .. 10.
    int uklad() const;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};
