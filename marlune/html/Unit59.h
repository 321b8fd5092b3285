// Form59, "Wstawianie znacznika".
// The tag-insertion dialog: an identifier and a class for the element that
// "Blok <div>", "Akapit" and the HTML 5 sectioning commands insert. The two
// histories live in the one dialog instance for the whole run.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

class TForm59 : public QDialog {
    Q_OBJECT
public:
    explicit TForm59(TForm1 *okno);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr; // identifier
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox2 = nullptr; // class
    QPushButton *Button1 = nullptr; // "Wstaw"
    QPushButton *Button2 = nullptr; // "Anuluj"

    void FormShow();
    void Button1Click();
    void Button2Click();

    static constexpr int MAKS_HISTORII = 30;

private:
    TForm1 *okno_;
};

// The start tag with the id and class attributes of the fields that were
// filled in (values escaped for a double-quoted attribute).
QString znacznik_poczatkowy(const QString &znacznik, const QString &identyfikator,
                            const QString &klasa);

// Asks for an identifier and a class and inserts the element around the
// selection (caret back before the start tag) or empty (caret between the
// tags). The callers make the read-only guard and their gates first.
void okienko_wstawiania_znacznika(TForm1 &okno, const QString &znacznik);
