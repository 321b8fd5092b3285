// The file-name field of the generating dialogs: an edit and a button that
// opens the file chooser (through the dialog seam). A picked file can be
// turned into an address for the document before it lands in the field;
// a name typed by hand stays as typed.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;
class TForm1;

class TFileNameEdit : public QWidget {
    Q_OBJECT
public:
    // `podpis`: the accessible name of the edit (the field's label).
    TFileNameEdit(QWidget *rodzic, const char *nazwa, const QString &podpis);

    QLineEdit *pole = nullptr;
    QToolButton *przycisk = nullptr;
    QString DialogTitle;
    QString Filter;      // "Opis|*.a;*.b"
    QString InitialDir;
    // Applied to a picked path; what it returns goes into the field (the
    // empty text empties it). Without it the path goes in as picked.
    std::function<QString(const QString &)> AcceptFileName;

    QString FileName() const;
    void setFileName(const QString &nazwa);
    // Opens the chooser as the button does.
    void wybierz();

signals:
    void zmieniono();
};

// What a file picked for a link of the active document becomes: its address
// relative to the document. For an untitled document the user is warned
// that the absolute address (file:///...) goes in; Cancel gives the empty
// text. The answer is stored in okno.odpowiedz_komunikatu.
QString adres_wybranego_pliku(TForm1 &okno, QWidget *wlasciciel, const QString &sciezka);
