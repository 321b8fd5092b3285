// Form49, "Data i czas GMT".
// "Data i czas GMT": a local date and time chosen in six lists, written as
// a GMT date for HTTP headers and the expiry meta element. It inserts into
// the active document, or fills the page skeleton wizard's expiry field.
#pragma once

#include <QDialog>
#include <QTimeZone>
#include <optional>

class QComboBox;
class QPushButton;
class TForm1;

class TForm49 : public QDialog {
    Q_OBJECT
public:
    explicit TForm49(TForm1 *okno);

    QComboBox *ComboBox1 = nullptr; // day
    QComboBox *ComboBox2 = nullptr; // month
    QComboBox *ComboBox3 = nullptr; // year 2000..2100
    QComboBox *ComboBox4 = nullptr; // hour
    QComboBox *ComboBox5 = nullptr; // minute
    QComboBox *ComboBox7 = nullptr; // second
    QPushButton *Button1 = nullptr; // "Wstaw"
    QPushButton *Button2 = nullptr; // "Zamknij"

    // The zone whose rules turn the local time into GMT; the system's own
    // when none is set (tests set one).
    std::optional<QTimeZone> strefa;

    // Presets the lists from the clock.
    void FormShow();
    void Button1Click();

private:
    TForm1 *okno_;
};
