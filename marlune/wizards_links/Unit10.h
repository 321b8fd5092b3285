// Form10, "Odsyłacz".
// The link dialog "Odsyłacz": an `a` element around the selected text or a
// chosen picture, with an address typed, picked from the protocol
// prefixes and the document's labels, or made from a chosen file.
#pragma once

#include "OknoKreatora.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QToolButton;

class TForm10 : public OknoKreatora {
    Q_OBJECT
public:
    explicit TForm10(TForm1 &okno);

    QLineEdit *Edit1 = nullptr;     // link text
    QLineEdit *Edit4 = nullptr;     // picture used as content (read-only)
    QToolButton *BitBtn2 = nullptr; // chooses the picture
    QComboBox *ComboBox2 = nullptr; // address
    QToolButton *BitBtn1 = nullptr; // chooses a file as the address
    QComboBox *ComboBox1 = nullptr; // target
    QToolButton *BitBtn3 = nullptr; // help on the targets
    QLineEdit *Edit3 = nullptr;     // description (title)
    QLineEdit *Edit2 = nullptr;     // CSS class
    QLabel *StaticText1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // `width="…" height="…" ` of the chosen picture, or empty.
    QString atrybuty_rozmiaru_grafiki;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button1Click();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QStringListModel *adresy_ = nullptr;
};
