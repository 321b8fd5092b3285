// The CSS tools of a main window: the "Style CSS" menu, the selector, the
// "Style CSS" side tab with its catalogue, the ids and classes of a chosen
// (X)HTML document and the screen colour picker. Their run-time state lives
// in one object per window.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QListWidget;
class TForm1;
class TForm22;
class TForm29;

// Filled: not empty once blanks and control characters are trimmed at both ends.
inline bool wypelniony(const QString &t)
{
    for (QChar z : t)
        if (z.unicode() > 32)
            return true;
    return false;
}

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
    // The value whose prompts the parameter inputs show; empty when hidden.
    QString wartosc_z_polami;
    // The colour the colour dialog opens with: black, then the last accepted.
    QColor kolor_dialogu = Qt::black;

    TForm22 *Form22();
    TForm29 *Form29();

    // --- the "Style CSS" side tab ---------------------------------------------
    void TabSheet13Show();
    // Keeps the property items holding the filter text (any letter case).
    void filtruj_wlasciwosci(const QString &filtr);
    void ListFilterEdit1Change();
    void ListBox9Click();
    void ListBox9SelectionChange();
    void ListBox9DblClick();
    void ListBox10Click();
    void ListBox10DblClick();
    void Button4Click();
    void Button1Click();
    void Button2Click();
    // The hint of a list: the whole text of the item under the mouse when
    // it does not fit the list's width, else none.
    void podpowiedz_pozycji(QListWidget *lista, const QPoint &punkt);

private:
    void wyczysc_pola_parametrow();
    void wybierz_wlasciwosc();
    void podlacz_zakladke();
    friend void zarejestruj_css(TForm1 &okno);
};

// The window's CSS state (made on first use).
NarzedziaCss &narzedzia_css(TForm1 &okno);

// Registers the handlers and dialogs of the CSS tools.
void zarejestruj_css(TForm1 &okno);
