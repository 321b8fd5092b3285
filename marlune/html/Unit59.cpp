// Form59, "Wstawianie znacznika".
#include "Unit59.h"

#include "Wstawianie.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <dialogi.h>

namespace {

QComboBox *pole_historii(QWidget *rodzic, const QString &nazwa, const QString &podpis)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(nazwa);
    c->setEditable(true);
    c->setMaxVisibleItems(20);
    // The history is kept by the dialog itself, never by the box, and
    // typed text must stay exactly as typed.
    c->setInsertPolicy(QComboBox::NoInsert);
    // dopisz_do_historii removes repeats itself with an exact comparison, so "Menu" and "menu"
    // stay separate entries.
    c->setDuplicatesEnabled(true);
    // The default completer of an editable box matches without regard to case and could fill in an
    // old entry over what is being typed.
    c->setCompleter(nullptr);
    c->setAccessibleName(podpis);
    c->setMinimumWidth(220);
    return c;
}

// Moves the field's text to the front of its list: with a, b, c stored, confirming b gives b, a,
// c. An empty field leaves the history as it was.
void dopisz_do_historii(QComboBox *c)
{
    const QString t = c->currentText();
    if (t.isEmpty())
        return;
    // Runs from the end because a removal shifts the later indexes down.
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemText(i) == t)
            c->removeItem(i);
    c->insertItem(0, t);
    while (c->count() > TForm59::MAKS_HISTORII)
        c->removeItem(c->count() - 1);
    // Dropping the current index clears the edit line, so the text copied at the start is put back
    // after it; the caller still reads the field once the dialog has closed.
    c->setCurrentIndex(-1);
    c->setEditText(t);
}

} // namespace

TForm59::TForm59(TForm1 *okno) : QDialog(okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form59"));
    setWindowTitle(QStringLiteral("Wstawianie znacznika"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *siatka = new QGridLayout(this);
    siatka->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel(QStringLiteral("Identyfikator"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = pole_historii(this, QStringLiteral("ComboBox1"), Label1->text());
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Klasa"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = pole_historii(this, QStringLiteral("ComboBox2"), Label2->text());
    Label2->setBuddy(ComboBox2);
    siatka->addWidget(Label1, 0, 0);
    siatka->addWidget(ComboBox1, 0, 1);
    siatka->addWidget(Label2, 1, 0);
    siatka->addWidget(ComboBox2, 1, 1);

    Button1 = new QPushButton(QStringLiteral("Wstaw"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    siatka->addLayout(przyciski, 2, 0, 1, 2);

    connect(Button1, &QPushButton::clicked, this, &TForm59::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm59::Button2Click);
}

// Clears the two edit lines but keeps the lists. It is a plain method, not a Qt show event, so
// okienko_wstawiania_znacznika calls it before running the dialog.
void TForm59::FormShow()
{
    okno_->slad(QStringLiteral("59:1"));
    ComboBox1->setEditText(QString());
    ComboBox2->setEditText(QString());
    ComboBox1->setFocus();
}

void TForm59::Button1Click()
{
    okno_->slad(QStringLiteral("59:2"));
    // Has to be set before the dialog closes, since the caller judges the outcome by this flag and
    // not by the dialog's result code.
    wstawianie(*okno_).okno_anulowane = false;
    dopisz_do_historii(ComboBox1);
    dopisz_do_historii(ComboBox2);
    accept();
}

void TForm59::Button2Click()
{
    okno_->slad(QStringLiteral("59:3"));
    reject();
}

// For "div", "menu" and an empty class the result is <div id="menu">.
QString znacznik_poczatkowy(const QString &znacznik, const QString &identyfikator,
                            const QString &klasa)
{
    return QLatin1Char('<') + znacznik + atrybut_gdy_niepusty("id", identyfikator)
           + atrybut_gdy_niepusty("class", klasa) + QLatin1Char('>');
}

void okienko_wstawiania_znacznika(TForm1 &okno, const QString &znacznik)
{
    Wstawianie &w = wstawianie(okno);
    TForm59 *f = w.Form59();
    f->setWindowTitle(QStringLiteral("Wstawianie znacznika <") + znacznik + QLatin1Char('>'));
    // Cancel is assumed first. Button2Click and the window's close button leave the flag alone, so
    // closing without confirming inserts nothing.
    w.okno_anulowane = true;
    f->FormShow();
    platform::wykonaj_dialog(f);
    if (w.okno_anulowane)
        return;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    const QString poczatek =
        znacznik_poczatkowy(znacznik, f->ComboBox1->currentText(), f->ComboBox2->currentText());
    const QString koniec = QStringLiteral("</") + znacznik + QLatin1Char('>');
    if (e->SelAvail()) {
        // Read before the replacement, which moves the selection; the caret then returns to this
        // spot, in front of the start tag.
        const int start = e->SelStart();
        e->setSelText(poczatek + e->SelText() + koniec);
        e->setCaretPos(start);
        e->setFocus();
    } else {
        e->setSelText(poczatek + koniec);
        // The end tag is the name plus three characters: for "div", </div> takes 6 columns, so
        // moving back 6 puts the caret between the tags.
        przesun_kursor_w_wierszu(okno, -(int(znacznik.size()) + 3));
    }
}
