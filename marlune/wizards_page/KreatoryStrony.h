// The page, table and list wizards: their dialog instances, one each per
// main window, made on first use through the dialog registry and kept for
// the whole run, and the
// commands that open them.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

class KreatorListy;
class TForm1;
class TForm4;
class TForm45;
class TForm49;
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
    TForm4 *Form4();    // page skeleton
    TForm45 *Form45();  // quick table
    TForm49 *Form49();  // GMT date
    KreatorListy *Form24();  // numbered list
    KreatorListy *Form28();  // bulleted list
    KreatorListy *Form39();  // definition list

    // Where the GMT date goes: the active editor, or (false) the field
    // `pole_daty_gmt` of the caller. Each caller sets both before opening.
    bool data_gmt_do_edytora = true;
    QPointer<QLineEdit> pole_daty_gmt;
};

KreatoryStrony &kreatory_strony(TForm1 &okno);

// "Wstaw" > "Tabela" > "Nowa tabela": the CSS-styled wizard in an HTML 5
// document, otherwise the HTML 4 and XHTML one.
void MenuItem148Click(TForm1 &okno);

// "Wstaw" > "Szkielet strony".
void MenuItem66Click(TForm1 &okno);
// "Wstaw" > "Tabela" > "Szybka tabela".
void MenuItem490Click(TForm1 &okno);
// "Wstaw" > "Lista" > numbered, bulleted and definition list.
void MenuItem19Click(TForm1 &okno);
void MenuItem58Click(TForm1 &okno);
void MenuItem72Click(TForm1 &okno);
// "Wstaw" > "Data, czas" > "Data i czas GMT".
void MenuItem568Click(TForm1 &okno);

// Registers the handlers of the page, table and list wizards.
void zarejestruj_wizards_page(TForm1 &okno);
