// Form22, "Określanie stylów CSS" (never shown).
// The hidden window behind the "Style CSS" tab: the property catalogue
// (values and description of a property), the parameter prompts of a
// placeholder value and the insertion of a declaration or a value. It is
// never shown; its ListBox1 holds the property items for the hint window.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class TForm1;

class TForm22 : public QDialog {
    Q_OBJECT
public:
    explicit TForm22(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;   // the 215 property items

    // ListBox1 takes the items of the main window's ListBox9.
    void FormCreate();

    // Appends the values of the property item `wlasciwosc` (exact text, mark
    // included) to `lista`; with the main window's ListBox10 as the list,
    // Memo1 first shows the description. Nothing for a text that is no key.
    void utworz_liste_wlasciwosci_CSS(QListWidget *lista, const QString &wlasciwosc);

    // Shows, captions and presets the parameter inputs of the tab for the
    // chosen property and value; hides them for a plain value. With
    // `z_kolorem` false the colour dialog is not opened.
    void pokaz_pola_parametrow_css(QObject *nadawca, bool z_kolorem = true);

    // Builds the declaration (modes 1 and 2; 2 on a new line) or the value
    // alone (mode 4) from the tab and writes it in place of the selection.
    // A read-only document gets the read-only message and nothing else.
    void wstawianie(int tryb);

private:
    TForm1 &okno_;
};
