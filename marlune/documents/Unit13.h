// Form13, "Wybór kodowania".
// "Wybór kodowania": the code page of a document that declares none.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

class TForm13 : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;  // "UTF-8", "ISO-8859-2", "Windows-1250"
    QPushButton *Button1 = nullptr;  // "OK"
    QPushButton *Button2 = nullptr;  // "Zamknij"

    // "OK": the choice becomes the encoding label shown; the command that
    // asked binds it to its own tab.
    void Button1Click();
    void Button2Click();
    // The label of the last "OK"; whoever shows the dialog empties it first.
    QString wybrana_etykieta;

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};
