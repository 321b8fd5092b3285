// Form26, "Dodawanie elementu formularza" or "Edytowanie elementu formularza".
#include "Unit26.h"

#include "Unit19.h"
#include "html/Wstawianie.h"
#include "shell/Ikony.h"
#include "shell/ListaUporzadkowana.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <komunikat.h>

using namespace formularz;

namespace {

// Edits one form control as a line of text in the list owned by the form wizard. The caller sets
// the window title, which selects adding or editing, and then calls FormShow; for editing, the
// kind must already be selected in ComboBoxEx1. The kind decides through dostepnosc which fields
// are enabled, linia gathers them into an Element, and Button1Click appends the line or replaces
// the selected one. The document language is partly read from status bar panel 7 by exact text,
// leading space included, so a change of that wording changes the result here.
bool jezyk_html5(const TForm1 &okno)
{
    const QString j = okno.StatusBar1->tekst(7);
    return j == QStringLiteral(" Język dokumentu: HTML 5")
           || j == QStringLiteral(" Język dokumentu: PHP z HTML 5");
}

} // namespace

// These two titles are also the values that tryb_edycji compares, so a window title set to
// anything else counts as adding.
QString TForm26::tytul_dodawania() { return QStringLiteral("Dodawanie elementu formularza"); }
QString TForm26::tytul_edycji() { return QStringLiteral("Edytowanie elementu formularza"); }

TForm26::TForm26(TForm1 &okno, TForm19 &kreator) : QDialog(&kreator), okno_(okno), kreator_(kreator)
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(tytul_dodawania());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *siatka = new QGridLayout(this);
    siatka->setSizeConstraint(QLayout::SetFixedSize);

    auto *etykieta = new QLabel(QStringLiteral("Element"), this);
    ComboBoxEx1 = new QComboBox(this);
    ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
    ComboBoxEx1->setAccessibleName(etykieta->text());
    ComboBoxEx1->setMaxVisibleItems(15);
    ComboBoxEx1->setMinimumWidth(380);
    etykieta->setBuddy(ComboBoxEx1);
    siatka->addWidget(etykieta, 0, 0, 1, 2);
    siatka->addWidget(ComboBoxEx1, 1, 0, 1, 2);

    struct Opis { Pole pole; const char *nazwa; const char *podpis; };
    // The table gives the display order, while the Pole value gives the slot in pola. Each slot
    // needs an entry here, because FormShow and linia dereference all of them without a null test.
    static const Opis opisy[] = {
        {Nazwa, "LabeledEdit5", "Nazwa (name)"},
        {Id, "LabeledEdit15", "Identyfikator (id)"},
        {Wartosc, "LabeledEdit1", "Wartość (value)"},
        {Rozmiar, "LabeledEdit2", "Rozmiar (size)"},
        {MaksDlugosc, "LabeledEdit4", "Maksymalna długość tekstu (maxlength)"},
        {Wiersze, "LabeledEdit6", "Ilość wierszy (rows)"},
        {Kolumny, "LabeledEdit7", "Ilość kolumn (cols)"},
        {Min, "LabeledEdit8", "Minimum (min)"},
        {Max, "LabeledEdit9", "Maksimum (max)"},
        {Krok, "LabeledEdit10", "Krok (step)"},
        {Podpowiedz, "LabeledEdit3", "Tekst pomocniczy (placeholder)"},
        {Wzorzec, "LabeledEdit13", "Maska wprowadzania (pattern)"},
        {Zrodlo, "LabeledEdit12", "Plik graficzny (src)"},
        {Alt, "LabeledEdit11", "Opis alternatywny (alt)"},
        {Tytul, "LabeledEdit14", "Informacja pomocnicza (title)"},
    };
    int wiersz = 2, kolumna = 0;
    for (const Opis &o : opisy) {
        auto *l = new QLabel(QString::fromUtf8(o.podpis), this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(o.nazwa));
        e->setAccessibleName(l->text());
        l->setBuddy(e);
        pola[size_t(o.pole)] = e;
        // The id field shares its grid cell with the button that copies the name into it.
        if (o.pole == Id) {
            Button3 = marlune::przycisk_dialogu(this, "Button3", QStringLiteral("Użyj nazwy"));
            Button3->setAutoDefault(false);
            auto *rzad = new QHBoxLayout;
            rzad->addWidget(e, 1);
            rzad->addWidget(Button3);
            siatka->addWidget(l, wiersz, kolumna);
            siatka->addLayout(rzad, wiersz + 1, kolumna);
        } else {
            siatka->addWidget(l, wiersz, kolumna);
            siatka->addWidget(e, wiersz + 1, kolumna);
        }
        // Fields fill two columns, each taking a label row and an edit row, so the row moves by 2
        // after every second field.
        if (++kolumna == 2) {
            kolumna = 0;
            wiersz += 2;
        }
    }
    // The 15 fields end on a half-filled pair: 14 of them bring the row from 2 to 16, and the last
    // uses rows 16 and 17. This step moves to row 18; without it the check boxes would land on the
    // last label.
    wiersz += 2;
    struct OpisFlagi { Flaga flaga; const char *nazwa; const char *podpis; };
    static const OpisFlagi opisy_flag[] = {
        {Zablokowany, "CheckBox1", "Zablokowany (disabled)"},
        {Wymagany, "CheckBox2", "Wymagane wypełnienie (required)"},
        {Zaznaczony, "CheckBox3", "Opcja zaznaczona (checked)"},
        {TylkoDoOdczytu, "CheckBox4", "Tylko do odczytu (readonly)"},
        {Autofokus, "CheckBox5", "Domyślnie aktywny (autofocus)"},
    };
    kolumna = 0;
    for (const OpisFlagi &o : opisy_flag) {
        auto *c = new QCheckBox(QString::fromUtf8(o.podpis), this);
        c->setObjectName(QString::fromLatin1(o.nazwa));
        flagi[size_t(o.flaga)] = c;
        siatka->addWidget(c, wiersz, kolumna);
        if (++kolumna == 2) {
            kolumna = 0;
            ++wiersz;
        }
    }
    // The fifth check box stands alone in row 20, so the buttons go to row 21.
    ++wiersz;
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Dodaj"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    siatka->addLayout(marlune::rzad_przyciskow({Button1, Button2}), wiersz, 0, 1, 2);

    // The activated signal comes from a user's choice and not from code, so filling or clearing
    // the list in FormShow does not run the handler.
    connect(ComboBoxEx1, &QComboBox::activated, this, [this] { ComboBoxEx1Change(); });
    connect(Button1, &QPushButton::clicked, this, &TForm26::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm26::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm26::Button3Click);
}

bool TForm26::tryb_edycji() const { return windowTitle() == tytul_edycji(); }

// The kind is looked up by its caption and not by list index, since the list leaves out HTML 5
// kinds in other documents and the indexes then shift. A result of 0 is treated as no kind chosen.
int TForm26::rodzaj() const { return numer_rodzaju(ComboBoxEx1->currentText()); }

void TForm26::FormShow()
{
    okno_.slad(QStringLiteral("26:1"));
    for (QLineEdit *e : pola) {
        e->clear();
        e->setEnabled(false);
    }
    Button3->setEnabled(false);
    for (QCheckBox *c : flagi) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    if (!tryb_edycji()) {
        ComboBoxEx1->clear();
        const bool html5 = czy_html5(okno_);
        for (const Rodzaj &r : rodzaje())
            if (html5 || !r.tylko_html5)
                ComboBoxEx1->addItem(ikona_przycisku(QString::fromLatin1(r.ikona)),
                                     QString::fromUtf8(r.podpis));
        // Qt selects the first item added to an empty list. Resetting to -1 forces a deliberate
        // choice, which Button1Click checks.
        ComboBoxEx1->setCurrentIndex(-1);
        Button1->setText(QStringLiteral("Dodaj"));
    } else {
        // This has to come before the line is read back, because it clears all fields and flags;
        // run afterwards, it would wipe the values just loaded.
        ComboBoxEx1Change();
        const Odczyt o = odczytaj_linie(kreator_.lista->lista->currentItem()
                                            ? kreator_.lista->lista->currentItem()->text()
                                            : QString());
        // An attribute found in the line enables its field even when the kind would not offer it.
        // Since linia drops disabled fields, this keeps the attribute when the line is written
        // back.
        for (int p = 0; p < LICZBA_POL; ++p)
            if (o.znalezione[size_t(p)]) {
                pola[size_t(p)]->setEnabled(true);
                pola[size_t(p)]->setText(o.element.pola[size_t(p)]);
            }
        for (int f = 0; f < LICZBA_FLAG; ++f)
            if (o.element.flagi[size_t(f)]) {
                flagi[size_t(f)]->setEnabled(true);
                flagi[size_t(f)]->setChecked(true);
            }
        Button1->setText(QStringLiteral("Zmień"));
    }
    ComboBoxEx1->setFocus();
}

// Changing the kind discards everything typed so far, then enables what the new kind allows and
// fills in its starting value, if it has one.
void TForm26::ComboBoxEx1Change()
{
    const Dostepnosc d = dostepnosc(rodzaj(), czy_html5(okno_), jezyk_html5(okno_));
    for (int p = 0; p < LICZBA_POL; ++p) {
        pola[size_t(p)]->clear();
        pola[size_t(p)]->setEnabled(d.pola[size_t(p)]);
    }
    Button3->setEnabled(rodzaj() != 0);
    for (int f = 0; f < LICZBA_FLAG; ++f) {
        flagi[size_t(f)]->setChecked(false);
        flagi[size_t(f)]->setEnabled(d.flagi[size_t(f)]);
    }
    if (!d.wartosc_poczatkowa.isEmpty())
        pole(Wartosc)->setText(d.wartosc_poczatkowa);
}

QString TForm26::linia() const
{
    Element e;
    // A disabled field counts as empty whatever text it holds. Flags need no such test, because
    // they are unticked whenever they are disabled.
    for (int p = 0; p < LICZBA_POL; ++p)
        e.pola[size_t(p)] = pola[size_t(p)]->isEnabled() ? pola[size_t(p)]->text() : QString();
    for (int f = 0; f < LICZBA_FLAG; ++f)
        e.flagi[size_t(f)] = flagi[size_t(f)]->isChecked();
    Jezyk j;
    j.html5 = czy_html5(okno_);
    j.zamkniecie = okno_.zamkniecie_znacznika_pustego;
    j.jako_wpisane = okno_.rodzaj_dokumentu == QLatin1String("PHP");
    return linia_elementu(rodzaj(), e, j);
}

void TForm26::Button1Click()
{
    okno_.slad(QStringLiteral("26:2"));
    // Kind 0 is refused before any line is made, so the list is not touched and the dialog stays
    // open.
    if (rodzaj() == 0) {
        pokaz_komunikat(this, QStringLiteral("Nie wybrano elementu."), QStringLiteral("Marlune"),
                        platform::MB_ICONERROR | platform::MB_OK);
        ComboBoxEx1->setFocus();
        return;
    }
    const QString l = linia();
    // Replacing acts on the wizard list's selection, the same list whose current item FormShow
    // read, so the selection must not move while the dialog is open.
    if (tryb_edycji())
        kreator_.lista->zamien_wybrany(l);
    else
        kreator_.lista->dopisz(l);
    accept();
}

void TForm26::Button2Click()
{
    okno_.slad(QStringLiteral("26:3"));
    reject();
}

void TForm26::Button3Click()
{
    // Overwrites whatever identifier was there; an empty name empties it.
    pole(Id)->setText(pole(Nazwa)->text());
}
