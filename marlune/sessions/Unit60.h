// Form60, "Wybór sesji do usunięcia".
// "Wybór sesji do usunięcia": at the limit of 20 sessions a save offers
// this chooser; it deletes the chosen session so the new one can be saved.
// The caller fills ComboBox1 (nothing chosen) and reads
// StanSesji::sesja_usunieta afterwards.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class TForm1;

class TForm60 : public QDialog {
    Q_OBJECT
public:
    explicit TForm60(TForm1 &okno);

    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr; // "Usuń"
    QPushButton *Button2 = nullptr; // "Anuluj"

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};
