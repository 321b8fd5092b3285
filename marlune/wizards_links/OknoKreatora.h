// What the link and media dialogs share: the dialog frame with labelled
// fields and the foot buttons, and the file-name field.
#pragma once

#include <QDialog>
#include <QString>
#include <dialogi.h>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TForm1;

// An edit box with a button that opens the file dialog for an existing
// file. The user may also type or paste; a typed text counts as typed.
// The filter entry chosen last stays for the next use.
class TFileNameEdit : public QWidget {
    Q_OBJECT
public:
    TFileNameEdit(QWidget *parent, const char *nazwa, const QString &podpis);

    QLineEdit *Edit = nullptr;
    QToolButton *Przycisk = nullptr;
    QString DialogTitle;
    QString Filter;       // "Opis|*.a;*.b|…"
    int FilterIndex = 1;  // 1-based
    QString InitialDir;
    // Called with the chosen file's full path before the field takes it;
    // returns the text for the field, empty to keep the field as it was.
    std::function<QString(const QString &)> OnAcceptFileName;

    QString text() const;
    void setText(const QString &tekst);
    void clear();
    void selectAll();
    // The file dialog's request the button makes; `wybierz` runs it (also
    // the button's click).
    platform::ZapytanieOPlik zapytanie() const;
    void wybierz();
};

class OknoKreatora : public QDialog {
    Q_OBJECT
public:
    OknoKreatora(TForm1 &okno, const char *nazwa, const QString &podpis);

    TForm1 &okno;

protected:
    // A label for a field; the label's text (without "&") becomes the
    // field's accessible name.
    QLabel *etykieta(const QString &podpis, QWidget *pole);
    // Error message owned by this dialog; `pole` gets its text selected and
    // the focus.
    void blad(const QString &tekst, QWidget *pole);
    // Tab order of the fields, in the order given.
    void kolejnosc(std::initializer_list<QWidget *> pola);
    // The foot row: `Button1` "Wstaw" (default) and `Button2` "Zamknij".
    void przyciski(QGridLayout *siatka, int wiersz, int kolumny);
    QPushButton *Button1_ = nullptr;
    QPushButton *Button2_ = nullptr;
    // Puts routine `nr` of this dialog on the action trail.
    void slad(int nr);
    int jednostka_ = 0;
};
