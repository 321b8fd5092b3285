// The CSS tools of a main window: the "Style CSS" menu, the selector, the
// "Style CSS" side tab with its catalogue, the ids and classes of a chosen
// (X)HTML document and the screen colour picker. Their run-time state lives
// in one object per window.
#pragma once

#include <QObject>
#include <QString>

class TForm1;
class TForm29;

class NarzedziaCss : public QObject {
    Q_OBJECT
public:
    explicit NarzedziaCss(TForm1 &okno);

    TForm1 &okno;
    // What the parameter prompts put before and after the typed parameter.
    QString przed_wartoscia_css;
    QString po_wartosci_css;
    // The chosen document while ComboBox3 is refilled.
    QString dokument_dla_css;
    // Index of the list item last under the mouse (item hints).
    int ostatnia_pozycja_pod_mysza = 0;

    TForm29 *Form29();
};

// The window's CSS state (made on first use).
NarzedziaCss &narzedzia_css(TForm1 &okno);

// Registers the handlers and dialogs of the CSS tools.
void zarejestruj_css(TForm1 &okno);
