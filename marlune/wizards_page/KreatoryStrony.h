// The page, table and list wizards: their dialog instances, one each per
// main window, made on first use through the dialog registry and kept for
// the whole run, and the
// commands that open them.
#pragma once

#include <QObject>
#include <QPointer>

class TForm1;
class TForm5;
class TForm46;
class TForm54;

class KreatoryStrony : public QObject {
    Q_OBJECT
public:
    explicit KreatoryStrony(TForm1 &okno);

    TForm1 &okno;
    TForm5 *Form5();    // table wizard for HTML 4 and XHTML
    TForm46 *Form46();  // table wizard for HTML 5
    TForm54 *Form54();  // table cell editor
};

KreatoryStrony &kreatory_strony(TForm1 &okno);

// "Wstaw" > "Tabela" > "Nowa tabela": the CSS-styled wizard in an HTML 5
// document, otherwise the HTML 4 and XHTML one.
void MenuItem148Click(TForm1 &okno);

// Registers the handlers of the page, table and list wizards.
void zarejestruj_wizards_page(TForm1 &okno);
