// Form55, "Nowa wstawka" or "Edytowanie wstawki".
// The snippet dialog: "Nowa wstawka" adds a snippet, "Edytowanie wstawki"
// edits the selected one; the caption set by the opening command is the
// mode. The text field takes at most 1024 characters, typed or pasted.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class TForm55 : public QDialog {
    Q_OBJECT
public:
    static inline const QString NOWA = QStringLiteral("Nowa wstawka");
    static inline const QString EDYCJA = QStringLiteral("Edytowanie wstawki");

    explicit TForm55(TForm1 &okno);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button2 = nullptr; // "OK"
    QPushButton *Button1 = nullptr; // "Zamknij"
    QLabel *StaticText1 = nullptr;

    void FormShow();
    void Button1Click();
    void Button2Click();
    // The memo's text with CR LF line breaks, as the editor copies them.
    QString tekst() const;

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    // Cuts what was just typed or pasted past the limit.
    void przytnij_do_limitu(int pozycja, int dodane);
    TForm1 &okno_;
    bool przycinanie_ = false;
};
