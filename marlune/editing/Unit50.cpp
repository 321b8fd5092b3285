// Form50, "Sortowanie danych".
#include "Unit50.h"

#include "Sortowanie.h"
#include "Szukanie.h"
#include "documents/Straznicy.h"
#include "shell/Kontrolki.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

using marlune::nazwany;

// Offers a scratch pad whose lines are sorted in place and can then be put into the active editor.
// Every fresh showing passes through FormShow, which empties the memo and resets the options, so
// nothing carries over from the last use. Sorting reads the memo into a list, orders it by the
// chosen options and writes it back; inserting hands over the memo's text as it stands, sorted or
// not. Typing, clicks and text changes all lead to one delayed update of the line indicator, with
// numer_zaplanowany_ keeping a second from being queued.
TForm50::TForm50(TForm1 &o) : QDialog(&o), okno(o)
{
    setObjectName(QStringLiteral("Form50"));
    setWindowTitle(QStringLiteral("Sortowanie danych"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(500, 400);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(5, 5, 5, 5);
    Memo1 = nazwany(new QPlainTextEdit(this), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Dane"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both objects need the filter: key presses arrive at the memo itself, mouse presses at its
    // viewport.
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    uklad->addWidget(Memo1, 1);
    Label1 = nazwany(new QLabel(QStringLiteral("Label1"), this), "Label1");
    uklad->addWidget(Label1);

    auto *opcje = new QGridLayout;
    RadioButton1 = nazwany(new QRadioButton(QStringLiteral("Sortuj rosnąco"), this), "RadioButton1");
    RadioButton2 = nazwany(new QRadioButton(QStringLiteral("Sortuj malejąco"), this), "RadioButton2");
    RadioButton1->setChecked(true);
    CheckBox1 = nazwany(new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), this), "CheckBox1");
    CheckBox2 = nazwany(new QCheckBox(QStringLiteral("Usuń duplikaty"), this), "CheckBox2");
    opcje->addWidget(RadioButton1, 0, 0);
    opcje->addWidget(RadioButton2, 1, 0);
    opcje->addWidget(CheckBox1, 0, 1);
    opcje->addWidget(CheckBox2, 1, 1);
    opcje->setColumnStretch(2, 1);
    uklad->addLayout(opcje);

    auto *przyciski = new QHBoxLayout;
    Button1 = nazwany(new QPushButton(QStringLiteral("Sortuj"), this), "Button1");
    Button3 = nazwany(new QPushButton(QStringLiteral("Wstaw"), this), "Button3");
    Button4 = nazwany(new QPushButton(QStringLiteral("Wyczyść"), this), "Button4");
    Button2 = nazwany(new QPushButton(QStringLiteral("Zamknij"), this), "Button2");
    przyciski->addStretch(1);
    for (QPushButton *b : {Button1, Button3, Button4, Button2}) {
        b->setFixedSize(100, 27);
        // Without auto-default, focus on another button does not take the default role away from
        // Button1, which gets it below.
        b->setAutoDefault(false);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    Button1->setDefault(true);
    uklad->addLayout(przyciski);
    // The list type is spelled out because the widgets differ in class; the caption is read as a
    // property since QWidget itself has no text().
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton1, RadioButton2, CheckBox1, CheckBox2,
                                                       Button1, Button3, Button4, Button2})
        w->setAccessibleName(w->property("text").toString());
    setTabOrder(Memo1, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button2);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Catches changes that come without a key press or click in the memo, such as clear() and
    // setPlainText() from the buttons.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { zaplanuj_numer_linii("50:8"); });
}

void TForm50::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored; a reset then would wipe the user's text.
    if (!e->spontaneous())
        FormShow();
}

// The filter sees the event before the memo does, so the caret has not moved yet and the update is
// merely scheduled. Passing on the base result lets the memo handle the event as usual.
bool TForm50::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == Memo1 && zdarzenie->type() == QEvent::KeyPress)
        zaplanuj_numer_linii("50:9");
    else if (obiekt == Memo1->viewport() && zdarzenie->type() == QEvent::MouseButtonPress)
        zaplanuj_numer_linii("50:10");
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm50::zaplanuj_numer_linii(const char *slad)
{
    okno.slad(QString::fromLatin1(slad));
    // One typed letter brings a key press and then a text change; the second call finds the flag
    // set and returns, so the label is written once.
    if (numer_zaplanowany_)
        return;
    numer_zaplanowany_ = true;
    // A zero timeout fires once the event loop has dealt with the current event, when the caret is
    // at its new place. With this as context, the call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Lowered before the label is updated, so that later events can schedule again.
        numer_zaplanowany_ = false;
        pokaz_numer_linii();
    });
}

void TForm50::pokaz_numer_linii()
{
    okno.slad(QStringLiteral("50:11"));
    // Block numbers count from 0, so the caret in the first line shows as 1. Wrapping is off, so a
    // block is one visible line.
    Label1->setText(QStringLiteral("Linia %1").arg(Memo1->textCursor().blockNumber() + 1));
}

void TForm50::FormShow()
{
    okno.slad(QStringLiteral("50:7"));
    Memo1->clear();
    RadioButton1->setChecked(true);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    Memo1->setFocus();
    zaplanuj_numer_linii("50:7");
}

void TForm50::Button1Click()
{
    okno.slad(QStringLiteral("50:4"));
    QStringList linie = marlune::linie_tekstu(Memo1->toPlainText());
    okno.slad(QStringLiteral("50:2"));
    marlune::OpcjeSortowania opcje;
    // The two radio buttons share a parent and exclude each other, so one of them is enough to
    // tell the direction.
    opcje.malejaco = RadioButton2->isChecked();
    opcje.wielkosc_liter = CheckBox1->isChecked();
    opcje.usun_duplikaty = CheckBox2->isChecked();
    if (opcje.usun_duplikaty)
        okno.slad(QStringLiteral("50:1"));
    // Works on linie itself; with duplicates removed, the list joined below may be shorter than
    // the one read.
    marlune::SortLines(linie, opcje);
    // The lines go back without a line break after the last one.
    Memo1->setPlainText(linie.join(QLatin1Char('\n')));
    Memo1->setFocus();
}

void TForm50::Button3Click()
{
    okno.slad(QStringLiteral("50:5"));
    // Checked before the editor is touched; on refusal the dialog stays open and keeps its text.
    if (zablokowane_tylko_do_odczytu(okno, this))
        return;
    // The memo gives its text with LF between lines, while documents keep CR LF, hence the
    // conversion before it replaces the selection.
    okno.aktywny_edytor()->setSelText(marlune::z_koncami_crlf(Memo1->toPlainText()));
    accept();
}

void TForm50::Button4Click()
{
    okno.slad(QStringLiteral("50:6"));
    Memo1->clear();
    Memo1->setFocus();
}

void TForm50::Button2Click()
{
    okno.slad(QStringLiteral("50:3"));
    reject();
}
