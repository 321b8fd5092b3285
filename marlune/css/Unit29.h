// Form29, "Selektor".
// The selector dialog: writes an empty CSS rule for a typed or chosen
// selector at the caret. Its list is shared with the CSS style wizard.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

class TForm29 : public QDialog {
    Q_OBJECT
public:
    explicit TForm29(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;  // the selector
    QPushButton *Button1 = nullptr;  // "Wstaw"
    QPushButton *Button2 = nullptr;  // "Zamknij"

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TForm1 &okno_;
};

namespace css {

// The 145 selectors of the list, sorted as the list shows them: "*", the
// element names and the four link pseudo-classes.
QStringList lista_selektorow();

// The rule's lines for a selector exactly as typed; `nawiasy` "1" puts
// " {" after the selector, anything else puts "{" on its own line. The
// caret goes to the end of the empty line inside, whose index is returned
// in `wiersz_kursora` (0-based).
QStringList regula_selektora(const QString &selektor, const QString &nawiasy, int *wiersz_kursora);

} // namespace css

// "Style CSS" > "Selektor": the read-only refusal, else the dialog, then
// the editor gets the focus.
void MenuItem262Click(TForm1 &okno);
