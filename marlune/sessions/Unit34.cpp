// Form34, "Zadanie do wykonania".
#include "Unit34.h"

#include "Zadania.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <komunikat.h>

using namespace marlune;

// Asks for a task's description and priority and writes them into the active editor as a comment.
// Each showing goes through showEvent to FormShow, which empties the fields, so nothing carries
// over from the previous use. Button1Click picks the comment form from the document's kind, puts
// the description on one line, asks before inserting characters that would break the comment, then
// replaces the selection and accepts. Leaving through Button2Click does not touch the document.
TForm34::TForm34(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Zadanie do wykonania"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon::fromTheme(QStringLiteral("view-calendar-tasks"),
                                       QIcon::fromTheme(QStringLiteral("task-new")))
                          .pixmap(48, 48));
    Image1->setFixedSize(48, 48);
    Image1->setScaledContents(true);

    Label1 = new QLabel(QStringLiteral("Opis zadania"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(380);
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);

    GroupBox1 = new QGroupBox(QStringLiteral("Priorytet wykonania zadania"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(QStringLiteral("wysoki"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("normalny"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("niski"), GroupBox1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // The three buttons share GroupBox1 as parent, so Qt keeps them exclusive, and checking one
    // here means a choice exists from the start.
    RadioButton2->setChecked(true);
    auto *grupa = new QHBoxLayout(GroupBox1);
    grupa->addWidget(RadioButton1);
    grupa->addWidget(RadioButton2);
    grupa->addWidget(RadioButton3);
    grupa->addStretch(1);

    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    auto *pola = new QVBoxLayout;
    pola->addWidget(Label1);
    pola->addWidget(Edit1);
    pola->addWidget(GroupBox1);
    auto *gora = new QHBoxLayout;
    gora->addWidget(Image1, 0, Qt::AlignTop);
    gora->addLayout(pola, 1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(rzad_przyciskow({Button1, Button2}));
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TForm34::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm34::Button2Click);
}

void TForm34::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm34::FormShow()
{
    okno_.slad(QStringLiteral("34:2"));
    // Centres the dialog on its parent. With the parent's centre at (500, 400) and a dialog of 400
    // by 200, rect().center() is (199, 99), so the window moves to (301, 301).
    if (QWidget *w = parentWidget())
        move(w->geometry().center() - rect().center());
    Edit1->clear();
    RadioButton2->setChecked(true);
    Edit1->selectAll();
    Edit1->setFocus();
}

// Maps the buttons to 1 for high, 2 for normal and 3 for low; normal is also the answer when
// neither of the others is checked.
int TForm34::priorytet() const
{
    if (RadioButton1->isChecked())
        return 1;
    if (RadioButton3->isChecked())
        return 3;
    return 2;
}

void TForm34::Button1Click()
{
    okno_.slad(QStringLiteral("34:3"));
    TSynEdit *e = okno_.aktywny_edytor();
    if (!e) {
        reject();
        return;
    }
    const FormaZadania forma = forma_zadania(okno_.rodzaj_dokumentu, okno_.tryb_xhtml);
    // The task stays on one line whatever was pasted into the field.
    QString opis = Edit1->text();
    // Each break character becomes one space, so the length stays the same: a pasted CR LF pair
    // leaves two spaces.
    for (QChar &c : opis)
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    // The check runs on the flattened text, exactly as it would be inserted, and an empty result
    // means there is nothing to ask about.
    const QString zle =
        niebezpieczne_w_opisie(forma, komentarz_xml(okno_.rodzaj_dokumentu, okno_.tryb_xhtml), opis);
    if (!zle.isEmpty()) {
        okno_.odpowiedz_komunikatu = pokaz_komunikat(
            this,
            QStringLiteral("Opis zadania zawiera znaki \"%1\", które kończą komentarz zadania albo są w nim "
                           "niedozwolone. Po wstawieniu dokument przestanie być poprawny.\r\n"
                           "Czy mimo to wstawić zadanie?")
                .arg(zle),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2);
        // Any answer but Yes returns to the dialog with the description still in the field, and No
        // is the default button.
        if (okno_.odpowiedz_komunikatu != platform::IDYES) {
            Edit1->setFocus();
            return;
        }
    }
    e->setSelText(tekst_zadania(forma, priorytet(), opis));
    // Without a description the caret steps back over the closing part of the comment, ready for
    // typing inside it: from 40 with a closing of 3 it goes to 37.
    if (opis.isEmpty())
        e->setCaretPos(e->CaretPos() - dlugosc_zamkniecia(forma));
    accept();
}

void TForm34::Button2Click()
{
    okno_.slad(QStringLiteral("34:1"));
    reject();
}
