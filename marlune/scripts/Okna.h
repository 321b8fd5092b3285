// Small building blocks of the script dialogs (internal to this folder).
#pragma once

#include "shell/Kontrolki.h"

#include <QDialog>
#include <QShowEvent>
#include <QString>

class TForm1;

namespace skrypty {

using marlune::etykieta;
using marlune::nazwany;

// Single border, only the close icon, centred on the main window; shown
// modally through the dialog seam. FormShow runs at every showing.
class OknoSkryptu : public QDialog {
    Q_OBJECT
public:
    OknoSkryptu(TForm1 &okno, const char *nazwa, const QString &tytul);
    TForm1 &okno;
    virtual void FormShow() = 0;
    // An error box owned by the dialog (caption "Marlune").
    void blad(const QString &tekst);

protected:
    void showEvent(QShowEvent *e) override;
};

} // namespace skrypty
