/*
 * Six modal dialogs that collect the parameters of a script snippet. Each constructor builds the
 * widgets, FormShow puts them back to their starting values at a showing, and Button1Click checks
 * the input and closes with accept(). The dialogs for a new window, prompt, define and substr get
 * their text from Generatory and put it into the active editor themselves. The for and switch
 * dialogs insert nothing: they only raise a confirmation flag in skrypty_okna(okno) and leave the
 * values in their fields. Without an active editor the inserting dialogs still close, and no text
 * is written.
 */
#include "OknaSkryptow.h"

#include "Generatory.h"
#include "Skrypty.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace skrypty;
using marlune::przycisk_dialogu;
using marlune::rzad_przyciskow;

namespace {

// "Wstaw" (default) and "Zamknij" at the foot; "Zamknij" closes without inserting.
template <class D>
void przyciski(D *d, QVBoxLayout *uklad)
{
    // D must have Button1, Button2 and Button1Click. Button2 is created here but connected by each
    // constructor, which has its own trail id to report, so that connect has to come after this
    // call.
    d->Button1 = przycisk_dialogu(d, "Button1", QStringLiteral("Wstaw"), true);
    d->Button2 = przycisk_dialogu(d, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(rzad_przyciskow({d->Button1, d->Button2}));
    QObject::connect(d->Button1, &QPushButton::clicked, d, [d] { d->Button1Click(); });
}

QLineEdit *pole_tekstowe(QWidget *d, const char *nazwa)
{
    return nazwany(new QLineEdit(d), nazwa);
}

// Both limits are inclusive, and the spin box keeps its value between them, so readers of value()
// can rely on the range.
QSpinBox *pole_liczby(QWidget *d, const char *nazwa, int od, int do_)
{
    auto *s = nazwany(new QSpinBox(d), nazwa);
    s->setRange(od, do_);
    return s;
}

QCheckBox *pole_wyboru(QWidget *d, const char *nazwa, const QString &tekst)
{
    return nazwany(new QCheckBox(tekst, d), nazwa, tekst);
}

// The text goes in place of the active editor's selection as one undo step.
TSynEdit *wstaw_do_dokumentu(TForm1 &okno, const QString &tekst)
{
    // Null means that no editor is active. It is passed on so that a caller can tell whether there
    // is something to give the focus to.
    TSynEdit *e = okno.aktywny_edytor();
    if (e)
        e->setSelText(tekst);
    return e;
}

} // namespace

// --- for loop ---------------------------------------------------------------------

TForm41::TForm41(TForm1 &o) : OknoSkryptu(o, "Form41", QStringLiteral("Pętla for"))
{
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    Edit1 = pole_tekstowe(this, "Edit1");
    Edit1->setText(QStringLiteral("i"));
    formularz->addRow(etykieta(this, "Label1", QStringLiteral("Zmienna sterująca"), Edit1), Edit1);
    uklad->addLayout(formularz);
    auto *grupa = nazwany(new QGroupBox(QStringLiteral("Działanie"), this), "RadioGroup1",
                          QStringLiteral("Działanie"));
    auto *g = new QVBoxLayout(grupa);
    RadioButton1 = nazwany(new QRadioButton(QStringLiteral("inkrementacja (++)"), grupa),
                           "RadioButton1", QStringLiteral("inkrementacja (++)"));
    RadioButton2 = nazwany(new QRadioButton(QStringLiteral("dekrementacja (--)"), grupa),
                           "RadioButton2", QStringLiteral("dekrementacja (--)"));
    RadioButton1->setChecked(true);
    g->addWidget(RadioButton1);
    g->addWidget(RadioButton2);
    uklad->addWidget(grupa);
    przyciski(this, uklad);
    // Only the button leaves this trail id. Escape and the close icon reach reject() without
    // passing through here.
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("41:1"));
        reject();
    });
}

// The same dialog object can be shown again, so the values set in the constructor are restored
// here. Selecting the text lets the first key typed replace the suggested i.
void TForm41::FormShow()
{
    okno.slad(QStringLiteral("41:2"));
    Edit1->setText(QStringLiteral("i"));
    RadioButton1->setChecked(true);
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm41::Button1Click()
{
    okno.slad(QStringLiteral("41:3"));
    const QString t = Edit1->text();
    // The title tells which language the loop is for. It is built without the PHP prefix, so a PHP
    // title has to be set before the dialog is confirmed.
    const bool php = windowTitle().startsWith(QLatin1String("PHP"));
    // A lone $ is no variable name in PHP, but it is a valid identifier in JavaScript, so there it
    // passes.
    if (t.isEmpty() || (php && t == QLatin1String("$"))) {
        blad(QStringLiteral("Nie podano nazwy zmiennej."));
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    // The flag tells a confirmed dialog from a cancelled one. Neither FormShow nor the Button2
    // path clears it, so an old true survives a later cancel unless it is reset elsewhere.
    skrypty_okna(okno).petla_for_zatwierdzona = true;
    accept();
}

// --- switch -------------------------------------------------------------------------

TForm42::TForm42(TForm1 &o) : OknoSkryptu(o, "Form42", QStringLiteral("Instrukcja switch"))
{
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    // The range matches the 1 to 500 case pairs that wiersze_switch accepts, which is why
    // Button1Click has no check of its own.
    SpinEdit5 = pole_liczby(this, "SpinEdit5", 1, 500);
    formularz->addRow(etykieta(this, "Label4", QStringLiteral("Ilość stanów"), SpinEdit5), SpinEdit5);
    uklad->addLayout(formularz);
    CheckBox1 = pole_wyboru(this, "CheckBox1", QStringLiteral("Dodaj klauzulę default"));
    CheckBox1->setChecked(true);
    uklad->addWidget(CheckBox1);
    przyciski(this, uklad);
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("42:2"));
        reject();
    });
}

void TForm42::FormShow()
{
    okno.slad(QStringLiteral("42:1"));
    SpinEdit5->setValue(1);
    CheckBox1->setChecked(true);
    SpinEdit5->selectAll();
    SpinEdit5->setFocus();
}

void TForm42::Button1Click()
{
    okno.slad(QStringLiteral("42:3"));
    // As in the for dialog, only the confirmation is recorded. The number of cases and the default
    // option stay in SpinEdit5 and CheckBox1.
    skrypty_okna(okno).instrukcja_switch_zatwierdzona = true;
    accept();
}

// --- new window ------------------------------------------------------------------------

TForm14::TForm14(TForm1 &o) : OknoSkryptu(o, "Form14", QStringLiteral("JavaScript - Nowe okno"))
{
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    ComboBox1 = nazwany(new QComboBox(this), "ComboBox1");
    // Must come before the completer() calls below: a combo box that is not editable has no line
    // edit and returns a null completer.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QString(), QStringLiteral("http://"), QStringLiteral("ftp://")});
    // An address confirmed with Enter is not added to the list, which keeps its three fixed
    // entries.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    Edit2 = pole_tekstowe(this, "Edit2");
    formularz->addRow(etykieta(this, "Label1", QStringLiteral("Adres URL"), ComboBox1), ComboBox1);
    formularz->addRow(etykieta(this, "Label2", QStringLiteral("Nazwa okna"), Edit2), Edit2);
    uklad->addLayout(formularz);

    auto *grupa = nazwany(new QGroupBox(QStringLiteral("Atrybuty okna"), this), "GroupBox1",
                          QStringLiteral("Atrybuty okna"));
    auto *g = new QGridLayout(grupa);
    CheckBox3 = pole_wyboru(grupa, "CheckBox3", QStringLiteral("pasek menu"));
    CheckBox4 = pole_wyboru(grupa, "CheckBox4", QStringLiteral("pasek narzędzi"));
    CheckBox5 = pole_wyboru(grupa, "CheckBox5", QStringLiteral("pasek stanu"));
    CheckBox6 = pole_wyboru(grupa, "CheckBox6", QStringLiteral("pasek adresu"));
    CheckBox7 = pole_wyboru(grupa, "CheckBox7", QStringLiteral("historia"));
    CheckBox8 = pole_wyboru(grupa, "CheckBox8", QStringLiteral("łącza"));
    CheckBox9 = pole_wyboru(grupa, "CheckBox9", QStringLiteral("paski przewijania"));
    CheckBox10 = pole_wyboru(grupa, "CheckBox10", QStringLiteral("możliwość zmiany rozmiaru"));
    const QList<QCheckBox *> cechy = {CheckBox3, CheckBox4, CheckBox5, CheckBox6,
                                      CheckBox7, CheckBox8, CheckBox9, CheckBox10};
    // Two boxes to a row: index 5 lands in row 2, column 1. The eight boxes fill rows 0 to 3, so
    // the size fields start at row 4; a ninth box would collide with them.
    for (int i = 0; i < cechy.size(); ++i)
        g->addWidget(cechy[i], i / 2, i % 2);
    CheckBox1 = pole_wyboru(grupa, "CheckBox1", QStringLiteral("szerokość okna w pikselach "));
    SpinEdit1 = pole_liczby(grupa, "SpinEdit1", 0, 10000);
    // The spin box has no label of its own, only the check box beside it, so a screen reader needs
    // this name.
    SpinEdit1->setAccessibleName(QStringLiteral("szerokość okna w pikselach"));
    CheckBox2 = pole_wyboru(grupa, "CheckBox2", QStringLiteral("wysokość okna w pikselach"));
    SpinEdit2 = pole_liczby(grupa, "SpinEdit2", 0, 10000);
    SpinEdit2->setAccessibleName(QStringLiteral("wysokość okna w pikselach"));
    g->addWidget(CheckBox1, 4, 0);
    g->addWidget(SpinEdit1, 4, 1);
    g->addWidget(CheckBox2, 5, 0);
    g->addWidget(SpinEdit2, 5, 1);
    uklad->addWidget(grupa);
    przyciski(this, uklad);
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("14:1"));
        reject();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Change(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Change(); });
}

void TForm14::FormShow()
{
    okno.slad(QStringLiteral("14:5"));
    Edit2->clear();
    ComboBox1->setEditText(QStringLiteral("http://"));
    SpinEdit1->setValue(100);
    SpinEdit2->setValue(100);
    // Clearing a box that was on emits toggled and runs its change handler, which then only
    // disables the spin box, as the focus moves just on switching on.
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
                         CheckBox7, CheckBox8, CheckBox9, CheckBox10})
        c->setChecked(false);
    // A box that was already off emits no signal, so the state is set directly too. Without this
    // both spin boxes would be enabled at the first showing, because the constructor does not
    // disable them.
    SpinEdit1->setEnabled(CheckBox1->isChecked());
    SpinEdit2->setEnabled(CheckBox2->isChecked());
    ComboBox1->setFocus();
}

// Runs on every change of the box, also one made by code. Switching on moves the focus to the
// number so that it can be typed at once.
void TForm14::CheckBox1Change()
{
    okno.slad(QStringLiteral("14:2"));
    SpinEdit1->setEnabled(CheckBox1->isChecked());
    if (CheckBox1->isChecked())
        SpinEdit1->setFocus();
}

void TForm14::CheckBox2Change()
{
    okno.slad(QStringLiteral("14:3"));
    SpinEdit2->setEnabled(CheckBox2->isChecked());
    if (CheckBox2->isChecked())
        SpinEdit2->setFocus();
}

void TForm14::Button1Click()
{
    okno.slad(QStringLiteral("14:4"));
    if ((CheckBox1->isChecked() && SpinEdit1->value() < 0)
        || (CheckBox2->isChecked() && SpinEdit2->value() < 0)) {
        blad(QStringLiteral("Niedozwolona wartość liczbowa."));
        return;
    }
    // Boxes 3 to 10 are the window features, while 1 and 2 only decide whether the sizes count.
    // The sizes are copied in any case, and tekst_nowego_okna leaves out those switched off.
    NoweOkno o;
    o.adres = ComboBox1->currentText();
    o.nazwa = Edit2->text();
    o.menubar = CheckBox3->isChecked();
    o.toolbar = CheckBox4->isChecked();
    o.status = CheckBox5->isChecked();
    o.location = CheckBox6->isChecked();
    o.copyhistory = CheckBox7->isChecked();
    o.directories = CheckBox8->isChecked();
    o.scrollbars = CheckBox9->isChecked();
    o.resizable = CheckBox10->isChecked();
    o.szerokosc = CheckBox1->isChecked();
    o.szerokosc_px = SpinEdit1->value();
    o.wysokosc = CheckBox2->isChecked();
    o.wysokosc_px = SpinEdit2->value();
    wstaw_do_dokumentu(okno, tekst_nowego_okna(o));
    accept();
}

// --- prompt ---------------------------------------------------------------------------------

TForm30::TForm30(TForm1 &o)
    : OknoSkryptu(o, "Form30", QStringLiteral("JavaScript - Monit (prompt)"))
{
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    Edit1 = pole_tekstowe(this, "Edit1");
    Edit2 = pole_tekstowe(this, "Edit2");
    formularz->addRow(etykieta(this, "Label1", QStringLiteral("Komunikat"), Edit1), Edit1);
    formularz->addRow(etykieta(this, "Label2", QStringLiteral("Wartość domyślna"), Edit2), Edit2);
    uklad->addLayout(formularz);
    przyciski(this, uklad);
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("30:1"));
        reject();
    });
}

void TForm30::FormShow()
{
    okno.slad(QStringLiteral("30:2"));
    Edit1->clear();
    Edit2->clear();
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm30::Button1Click()
{
    okno.slad(QStringLiteral("30:3"));
    if (TSynEdit *e = okno.aktywny_edytor()) {
        // The position has to be saved before the insertion, which moves the caret; the column is
        // needed again below.
        zapamietaj_kursor(okno, e);
        e->setSelText(tekst_monitu(Edit1->text(), Edit2->text()));
        // With no message the caret goes between the first pair of quotes. prompt(" has 8
        // characters, so an insertion at column 5 puts it at column 13. Otherwise it stays where
        // the insertion left it, even if the default value is empty.
        if (Edit1->text().isEmpty())
            e->setCaretX(okno.kursor_x + 8);
    }
    accept();
}

// --- define ---------------------------------------------------------------------------------------

TForm31::TForm31(TForm1 &o)
    : OknoSkryptu(o, "Form31", QStringLiteral("PHP - Definicja stałej (define)"))
{
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    Edit1 = pole_tekstowe(this, "Edit1");
    Edit2 = pole_tekstowe(this, "Edit2");
    formularz->addRow(etykieta(this, "Label1", QStringLiteral("Nazwa stałej"), Edit1), Edit1);
    formularz->addRow(etykieta(this, "Label2", QStringLiteral("Wartość stałej"), Edit2), Edit2);
    uklad->addLayout(formularz);
    przyciski(this, uklad);
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("31:1"));
        reject();
    });
}

void TForm31::FormShow()
{
    okno.slad(QStringLiteral("31:3"));
    Edit1->clear();
    Edit2->clear();
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm31::Button1Click()
{
    okno.slad(QStringLiteral("31:2"));
    if (TSynEdit *e = okno.aktywny_edytor()) {
        // Saved before setSelText for the same reason as in the prompt dialog: the caret column
        // for an empty name is counted from the start of the insertion.
        zapamietaj_kursor(okno, e);
        e->setSelText(tekst_define(Edit1->text(), Edit2->text()));
        // The empty name is tested first, so with both fields empty the caret waits in the name.
        // The text define(" is also 8 characters long.
        if (Edit1->text().isEmpty()) {
            e->setCaretX(okno.kursor_x + 8);
        } else if (Edit2->text().isEmpty()) {
            // Here the column is counted back from the end, and kursor_x is overwritten with it.
            // For define("STALA",); inserted at column 1 the caret stands at 18, and 2 less puts
            // it at 16, just before the closing bracket.
            okno.kursor_x = e->CaretX();
            e->setCaretX(okno.kursor_x - 2);
        }
    }
    accept();
}

// --- substr ------------------------------------------------------------------------------------------

TForm40::TForm40(TForm1 &o) : OknoSkryptu(o, "Form40", QStringLiteral("PHP - Funkcja substr( )"))
{
    auto *uklad = new QVBoxLayout(this);
    auto *siatka = new QGridLayout;
    Edit1 = pole_tekstowe(this, "Edit1");
    SpinEdit1 = pole_liczby(this, "SpinEdit1", 1, 10000);
    CheckBox1 = pole_wyboru(this, "CheckBox1", QStringLiteral("licząc od końca"));
    CheckBox2 = pole_wyboru(this, "CheckBox2", QStringLiteral("ilość znaków"));
    // Checked before the signal is connected, so CheckBox2Change does not run during construction;
    // the end of the constructor therefore sets the dependent fields itself.
    CheckBox2->setChecked(true);
    SpinEdit2 = pole_liczby(this, "SpinEdit2", 1, 10000);
    SpinEdit2->setAccessibleName(QStringLiteral("ilość znaków"));
    CheckBox3 = pole_wyboru(this, "CheckBox3", QStringLiteral("tyle znaków od końca pomiń"));
    Edit2 = pole_tekstowe(this, "Edit2");
    siatka->addWidget(etykieta(this, "Label1", QStringLiteral("Kopiuj ze zmiennej"), Edit1), 0, 0);
    siatka->addWidget(Edit1, 0, 1, 1, 2);
    siatka->addWidget(etykieta(this, "Label2", QStringLiteral("od znaku"), SpinEdit1), 1, 0);
    siatka->addWidget(SpinEdit1, 1, 1);
    siatka->addWidget(CheckBox1, 1, 2);
    siatka->addWidget(CheckBox2, 2, 0);
    siatka->addWidget(SpinEdit2, 2, 1);
    siatka->addWidget(CheckBox3, 2, 2);
    siatka->addWidget(etykieta(this, "Label3", QStringLiteral("Zwróć do zmiennej"), Edit2), 3, 0);
    siatka->addWidget(Edit2, 3, 1, 1, 2);
    uklad->addLayout(siatka);
    przyciski(this, uklad);
    // Each call continues from the widget placed by the one before, so the pairs form one chain
    // and their order matters. A new field has to be linked in between two of them.
    setTabOrder(Edit1, SpinEdit1);
    setTabOrder(SpinEdit1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, SpinEdit2);
    setTabOrder(SpinEdit2, CheckBox3);
    setTabOrder(CheckBox3, Edit2);
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("40:2"));
        reject();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Change(); });
    // FormCreate
    okno.slad(QStringLiteral("40:4"));
    SpinEdit2->setEnabled(CheckBox2->isChecked());
    CheckBox3->setEnabled(CheckBox2->isChecked());
}

// Leaving characters off at the end is a form of the length, so both fields follow this box. A
// disabled CheckBox3 keeps its tick, which does no harm because tekst_substr looks at pomin only
// when dlugosc is set.
void TForm40::CheckBox2Change()
{
    okno.slad(QStringLiteral("40:3"));
    const bool wl = CheckBox2->isChecked();
    SpinEdit2->setEnabled(wl);
    CheckBox3->setEnabled(wl);
    if (wl)
        SpinEdit2->setFocus();
}

void TForm40::FormShow()
{
    okno.slad(QStringLiteral("40:5"));
    Edit1->clear();
    Edit2->clear();
    SpinEdit1->setValue(1);
    SpinEdit2->setValue(1);
    CheckBox1->setChecked(false);
    CheckBox3->setChecked(false);
    // The dialog starts with the length switched on. If it is on already, setChecked would emit
    // nothing and the handler is called directly; if it is off, the change triggers it through
    // toggled. Either way it runs once.
    if (CheckBox2->isChecked())
        CheckBox2Change();
    else
        CheckBox2->setChecked(true);
    // Has to stay after the block above, since CheckBox2Change moves the focus to SpinEdit2.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm40::Button1Click()
{
    okno.slad(QStringLiteral("40:1"));
    // The source is required, while an empty target is allowed and just drops the assignment. A
    // lone $ is refused in both. The first field that fails gets the focus and nothing is
    // inserted.
    for (QLineEdit *pole : {Edit1, Edit2}) {
        const QString t = pole->text();
        if ((pole == Edit1 && t.isEmpty()) || t == QLatin1String("$")) {
            blad(QStringLiteral("Nie podano nazwy zmiennej."));
            pole->selectAll();
            pole->setFocus();
            return;
        }
    }
    // The values go over as shown in the dialog, with the start counted from 1; tekst_substr
    // converts it and adds a missing $ to the names.
    Substr s;
    s.zrodlo = Edit1->text();
    s.cel = Edit2->text();
    s.od = SpinEdit1->value();
    s.od_konca = CheckBox1->isChecked();
    s.dlugosc = CheckBox2->isChecked();
    s.ile = SpinEdit2->value();
    s.pomin = CheckBox3->isChecked();
    // The focus is handed to the editor only when the text went into one.
    if (TSynEdit *e = wstaw_do_dokumentu(okno, tekst_substr(s)))
        e->setFocus();
    accept();
}
