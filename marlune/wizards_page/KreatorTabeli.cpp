/*
 * Builds the controls of a table dialog, resets them in `FormShow` and turns their values into a
 * table inserted at the caret of the active editor. A subclass must create `pole_numerowania` and
 * `pole_identyfikatora` before the layout methods or `FormShow` run, since these use both fields
 * without a null check. The two insert buttons lead to `wstaw_lub_edytuj`, which asks and checks
 * first, prepares the cell grid of `Form54`, lets the user edit it in mode 'e', and hands the
 * parameters and a cell reader to `generuj_tabele`.
 */
#include "KreatorTabeli.h"

#include <utility>

#include "KreatoryStrony.h"
#include "Unit54.h"
#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <dialogi.h>
#include <komunikat.h>

KreatorTabeli::KreatorTabeli(TForm1 *okno, bool html5, int jednostka_sladu)
    : QDialog(okno), okno_(okno), html5_(html5), jednostka_sladu_(jednostka_sladu)
{
    setWindowTitle(QStringLiteral("Tabela"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    SpinEdit1 = pole_liczby("SpinEdit1", 1, 1000, QStringLiteral("Ilość wierszy"));
    // The column limit depends on the document type: 100 for HTML 5, 1000 otherwise. The row limit
    // is 1000 for both.
    SpinEdit2 = pole_liczby("SpinEdit2", 1, html5 ? 100 : 1000, QStringLiteral("Ilość kolumn"));
    CheckBox8 = pole_wyboru("CheckBox8", QStringLiteral("Wyrównanie tabeli"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("do lewej"), QStringLiteral("wycentrowanie"),
                         QStringLiteral("do prawej")});
    ComboBox1->setAccessibleName(CheckBox8->text());
    ColorBox1 = new TColorBox(this);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox1->setAccessibleName(QStringLiteral("Kolor tła tabeli"));
    Edit9 = new QLineEdit(this);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setAccessibleName(QStringLiteral("Kod koloru tła tabeli"));
    CheckBox2 = pole_wyboru(
        "CheckBox2",
        html5 ? QStringLiteral("Odległość między zawartością komórki i jej obramowaniem (padding)")
              : QStringLiteral(
                  "Odległość między zawartością komórki i jej obramowaniem (cellpadding)"));
    // The paired number field has no label of its own, so it takes the tick box's text as its
    // accessible name; the width fields below do the same.
    SpinEdit3 = pole_liczby("SpinEdit3", 0, 10000, CheckBox2->text());
    CheckBox3 = pole_wyboru("CheckBox3",
                            html5 ? QStringLiteral("Odległość między komórkami (border-spacing)")
                                  : QStringLiteral("Odległość między komórkami (cellspacing)"));
    SpinEdit4 = pole_liczby("SpinEdit4", 0, 10000, CheckBox3->text());
    CheckBox5 = pole_wyboru("CheckBox5", QStringLiteral("Szerokość tabeli w pikselach"));
    SpinEdit6 = pole_liczby("SpinEdit6", 1, 10000, CheckBox5->text());
    CheckBox6 = pole_wyboru("CheckBox6", QStringLiteral("Szerokość tabeli w %"));
    SpinEdit7 = pole_liczby("SpinEdit7", 1, 100, CheckBox6->text());
    CheckBox1 = pole_wyboru("CheckBox1",
                            QStringLiteral("Wstaw w komórkach tabeli &&nbsp; (niełamliwą spację)"));
    // Qt shows "&&" in a button text as one "&", but an accessible name is read as it stands. The
    // name `pole_wyboru` copied from the caption is therefore replaced by one with a single "&".
    CheckBox1->setAccessibleName(
        QStringLiteral("Wstaw w komórkach tabeli &nbsp; (niełamliwą spację)"));
    CheckBox4 = pole_wyboru("CheckBox4", QStringLiteral("Pierwszy wiersz to nagłówek"));
    CheckBox9 = pole_wyboru("CheckBox9", QStringLiteral("Ostatni wiersz to stopka"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));

    Button1 = new QPushButton(QStringLiteral("Wprowadź dane"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter in the dialog presses this button, so the keyboard default is filling the cells (mode
    // 'e'), not inserting at once.
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("Wstaw"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] {
        slad(2);
        wstaw_lub_edytuj(QLatin1Char('e'));
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        slad(3);
        wstaw_lub_edytuj(QLatin1Char('w'));
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        slad(4);
        close();
    });

    sparuj(CheckBox2, SpinEdit3);
    sparuj(CheckBox3, SpinEdit4);
    sparuj(CheckBox8, ComboBox1);
    // The two widths exclude each other.
    connect(CheckBox5, &QCheckBox::toggled, this, [this](bool zaznaczone) {
        slad(5);
        if (zaznaczone) {
            // Unticking the other box fires its own handler, which disables `SpinEdit7`. That
            // nested call gets false and so never touches `CheckBox5`, which ends the exchange
            // after one step.
            CheckBox6->setChecked(false);
            // Enabling comes before the focus, because a disabled widget does not accept it.
            SpinEdit6->setEnabled(true);
            SpinEdit6->setFocus();
        } else {
            SpinEdit6->setEnabled(false);
        }
    });
    connect(CheckBox6, &QCheckBox::toggled, this, [this](bool zaznaczone) {
        slad(6);
        if (zaznaczone) {
            CheckBox5->setChecked(false);
            SpinEdit7->setEnabled(true);
            SpinEdit7->setFocus();
        } else {
            SpinEdit7->setEnabled(false);
        }
    });
    polacz_pare_kolorow(Edit9, ColorBox1);
    ColorBox1->wypelnij();
    // The `toggled` handlers run only on a change, and the boxes start unticked, so without this
    // loop the paired fields would stay enabled until the first click.
    for (auto [pole, para] : {std::pair<QCheckBox *, QWidget *>{CheckBox2, SpinEdit3},
                              {CheckBox3, SpinEdit4}, {CheckBox5, SpinEdit6},
                              {CheckBox6, SpinEdit7}, {CheckBox8, ComboBox1}})
        para->setEnabled(pole->isChecked());
}

void KreatorTabeli::slad(int nr)
{
    // Joins the wizard's own number and the step, so that the handlers shared by both wizards stay
    // distinguishable: `jednostka_sladu_` 46 and `nr` 3 give "46:3".
    okno_->slad(QStringLiteral("%1:%2").arg(jednostka_sladu_).arg(nr));
}

QLabel *KreatorTabeli::etykieta(const QString &podpis, QWidget *pole)
{
    auto *l = new QLabel(podpis, this);
    l->setBuddy(pole);
    // A name given earlier wins, as with `ColorBox1`; only a field without one takes the label's
    // text. A caption broken over two lines becomes one line there, while the visible label keeps
    // its break.
    if (pole->accessibleName().isEmpty())
        pole->setAccessibleName(QString(podpis).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return l;
}

QCheckBox *KreatorTabeli::pole_wyboru(const char *nazwa, const QString &podpis)
{
    auto *c = new QCheckBox(podpis, this);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setAccessibleName(podpis);
    return c;
}

QSpinBox *KreatorTabeli::pole_liczby(const char *nazwa, int od, int do_, const QString &podpis)
{
    auto *s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(nazwa));
    s->setRange(od, do_);
    s->setAccessibleName(podpis);
    return s;
}

void KreatorTabeli::sparuj(QCheckBox *pole, QWidget *para)
{
    // Unticking disables the field but keeps its value, so ticking again brings the same number
    // back. `para` must live as long as the dialog, since the handler holds the bare pointer.
    connect(pole, &QCheckBox::toggled, this, [this, para](bool zaznaczone) {
        slad(7);
        para->setEnabled(zaznaczone);
        if (zaznaczone)
            para->setFocus();
    });
}

void KreatorTabeli::uloz_wiersze_rozmiaru(QGridLayout *s, int &w, const QString &podpis_obramowania,
                                          QWidget *obramowanie)
{
    // The grid has four columns, and `w++` stands on the last widget of a row, so `w` leaves as
    // the next free row. Started at 0, the rows here take 0 to 8 and `w` ends at 9. A widget added
    // after a `w++` lands in the next row.
    s->addWidget(etykieta(QStringLiteral("Ilość wierszy"), SpinEdit1), w, 0);
    s->addWidget(SpinEdit1, w, 1);
    s->addWidget(etykieta(QStringLiteral("Ilość kolumn"), SpinEdit2), w, 2);
    s->addWidget(SpinEdit2, w++, 3);
    s->addWidget(pole_numerowania, w++, 0, 1, 4);
    s->addWidget(etykieta(podpis_obramowania, obramowanie), w, 0, 1, 3);
    s->addWidget(obramowanie, w++, 3);
    s->addWidget(CheckBox8, w, 0, 1, 3);
    s->addWidget(ComboBox1, w++, 3);
    s->addWidget(etykieta(QStringLiteral("Kolor tła tabeli"), ColorBox1), w, 0, 1, 2);
    s->addWidget(ColorBox1, w, 2);
    s->addWidget(Edit9, w++, 3);
    const std::pair<QCheckBox *, QSpinBox *> pary[] = {
        {CheckBox2, SpinEdit3}, {CheckBox3, SpinEdit4}, {CheckBox5, SpinEdit6}, {CheckBox6, SpinEdit7}};
    for (const auto &[pole, liczba] : pary) {
        s->addWidget(pole, w, 0, 1, 3);
        s->addWidget(liczba, w++, 3);
    }
}

void KreatorTabeli::uloz_wiersze_tresci(QGridLayout *s, int &w)
{
    // Continues at the row the caller passes and takes six rows: from 9 it fills 9 to 14 and
    // leaves `w` at 15, where the buttons can go.
    s->addWidget(CheckBox1, w++, 0, 1, 4);
    s->addWidget(CheckBox4, w++, 0, 1, 4);
    s->addWidget(CheckBox9, w++, 0, 1, 4);
    s->addWidget(etykieta(QStringLiteral("Tytuł tabeli"), Edit3), w, 0);
    s->addWidget(Edit3, w++, 1, 1, 3);
    s->addWidget(etykieta(QStringLiteral("Identyfikator"), pole_identyfikatora), w, 0);
    s->addWidget(pole_identyfikatora, w++, 1, 1, 3);
    s->addWidget(etykieta(QStringLiteral("Klasa stylu CSS"), Edit4), w, 0);
    s->addWidget(Edit4, w++, 1, 1, 3);
}

// Call this last, with the first row below all others. The stretch pushes the buttons to the
// right, and the fixed size constraint makes the dialog follow its layout's size hint, so the user
// cannot resize it.
void KreatorTabeli::zakoncz_uklad(QGridLayout *siatka, int wiersz)
{
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button2);
    siatka->addLayout(przyciski, wiersz, 0, 1, 4);
    siatka->setSizeConstraint(QLayout::SetFixedSize);
}

// The dialog object is reused, so the fields are set back here before it is opened. Unticking a
// box that was ticked also runs its handler, which disables the paired field; the numbers set
// afterwards are accepted by disabled fields too.
void KreatorTabeli::FormShow()
{
    slad(1);
    SpinEdit1->setValue(1);
    SpinEdit2->setValue(1);
    pole_numerowania->setChecked(false);
    CheckBox8->setChecked(false);
    ComboBox1->setCurrentIndex(0);
    CheckBox2->setChecked(false);
    SpinEdit3->setValue(1);
    CheckBox3->setChecked(false);
    SpinEdit4->setValue(1);
    CheckBox5->setChecked(false);
    SpinEdit6->setValue(500);
    CheckBox6->setChecked(false);
    SpinEdit7->setValue(100);
    CheckBox1->setChecked(true);
    CheckBox4->setChecked(false);
    CheckBox9->setChecked(false);
    Edit3->clear();
    pole_identyfikatora->clear();
    Edit4->clear();
    {
        // The colour box keeps the colour of the last use; only its code
        // is shown afresh.
        const QSignalBlocker blokada(Edit9);
        Edit9->clear();
    }
    // The length limit goes first, because `QLineEdit` cuts a longer text to the limit in force;
    // the code written next has to fit it.
    Edit9->setMaxLength(dlugosc_pola_kodu_koloru());
    ustaw_kod_koloru(Edit9, ColorBox1);
    // With the value selected, the first digit typed replaces the 1 instead of being added to it.
    SpinEdit2->selectAll();
    SpinEdit2->setFocus();
}

bool KreatorTabeli::wartosci_w_zakresie() const
{
    // An optional number counts only while its box is ticked, so a disabled field cannot block the
    // insertion. Being virtual, the check can be extended by a wizard with fields of its own.
    return SpinEdit1->value() >= 1 && SpinEdit2->value() >= 1
           && !(CheckBox2->isChecked() && SpinEdit3->value() < 0)
           && !(CheckBox3->isChecked() && SpinEdit4->value() < 0)
           && !(CheckBox5->isChecked() && SpinEdit6->value() < 1)
           && !(CheckBox6->isChecked() && (SpinEdit7->value() < 1 || SpinEdit7->value() > 100));
}

void KreatorTabeli::wstaw_lub_edytuj(QChar tryb)
{
    TForm1 &okno = *okno_;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    const QString tytul = QStringLiteral("Marlune");
    // Local copies: the questions below may raise `R`, while the field in the dialog keeps what
    // the user entered.
    int R = SpinEdit1->value();
    int C = SpinEdit2->value();

    // Widened to 64 bits before multiplying. 25 x 20 = 500 cells already ask, 499 x 1 do not; any
    // answer but Yes returns to the open dialog with its values intact.
    if (qint64(SpinEdit1->value()) * SpinEdit2->value() >= 500) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            this,
            QStringLiteral("W zależności od wydajności komputera, wstawienie kodu tabeli o wybranym "
                           "rozmiarze może okazać się długotrwałym procesem, podczas którego "
                           "program przestanie reagować na inne polecenia.\r\n"
                           "Czy chcesz kontynuować?"),
            tytul, platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDYES)
            return;
    }

    if (!wartosci_w_zakresie()) {
        pokaz_komunikat(this, QStringLiteral("Niedozwolona wartość liczbowa."), tytul,
                        platform::MB_OK | platform::MB_ICONERROR);
        return;
    }

    const bool naglowek = CheckBox4->isChecked(), stopka = CheckBox9->isChecked();
    auto zapytaj = [&](const QString &pytanie) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            this, pytanie, tytul, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
        return okno.odpowiedz_komunikatu == platform::IDOK;
    };
    // With both groups ticked, 1 or 2 rows become 3: header, body and footer. With one group, a
    // single row becomes 2, and 2 rows pass without a question.
    if (R < 3 && naglowek && stopka) {
        if (!zapytaj(QStringLiteral(
                "Aby wstawić nagłówek i stopkę, wymagane są co najmniej 3 wiersze w tabeli, "
                "ponieważ tabela musi zawierać również przynajmniej jedną grupę 'tbody'.\r\n"
                "Kliknij przycisk OK, by zwiększyć ilość wierszy do trzech, albo Anuluj, by "
                "powrócić do okna 'Tabela'.")))
            return;
        R = 3;
    } else if (R == 1 && naglowek && !stopka) {
        if (!zapytaj(QStringLiteral(
                "Aby wstawić nagłówek, wymagane są co najmniej 2 wiersze w tabeli, ponieważ "
                "tabela musi zawierać również przynajmniej jedną grupę 'tbody'.\r\n"
                "Kliknij przycisk OK, by zwiększyć ilość wierszy do dwóch, albo Anuluj, by "
                "powrócić do okna 'Tabela'.")))
            return;
        R = 2;
    } else if (R == 1 && stopka && !naglowek) {
        if (!zapytaj(QStringLiteral(
                "Aby wstawić stopkę, wymagane są co najmniej 2 wiersze w tabeli, ponieważ "
                "tabela musi zawierać również przynajmniej jedną grupę 'tbody'.\r\n"
                "Kliknij przycisk OK, by zwiększyć ilość wierszy do dwóch, albo Anuluj, by "
                "powrócić do okna 'Tabela'.")))
            return;
        R = 2;
    }

    // The code is checked only when a colour is chosen; with `clNone` its content does not stop
    // the insertion.
    if (ColorBox1->Selected() != marlune::clNone && !poprawny_kod_koloru(Edit9)) {
        pokaz_komunikat(this, QStringLiteral("Niepoprawny kod koloru."), tytul,
                        platform::MB_OK | platform::MB_ICONERROR);
        Edit9->setFocus();
        return;
    }

    TForm54 *siatka = kreatory_strony(okno).Form54();
    // Needed in both modes: the generator reads the cells from this grid even when the user never
    // sees it. It takes `R` after the questions above may have raised it.
    siatka->przygotuj(R, C, CheckBox1->isChecked());

    if (tryb == QLatin1Char('e')) {
        hide();
        siatka->FormShow();
        platform::wykonaj_dialog(siatka);
        // Abandoning the grid closes the hidden wizard as well and inserts nothing.
        if (!siatka->edytor_tabeli_zatwierdzony) {
            close();
            return;
        }
        // The grid is one row and one column larger than the table, so 4 grid rows give `R` = 3.
        // The size is read back here so that it matches the grid the cells come from.
        R = siatka->RowCount() - 1;
        C = siatka->ColCount() - 1;
    }

    // Fetched again, because the active editor may have changed or gone while the dialogs were
    // open.
    e = okno.aktywny_edytor();
    if (!e)
        return;
    // Where the caret is now: the questions and the grid above let a screen
    // reader move it or change the text before it.
    okno.kursor_y = e->CaretY();
    okno.kursor_x = e->CaretX();
    ParametryTabeli p;
    p.html5 = html5_;
    p.wiersze = R;
    p.kolumny = C;
    p.kursor_x = okno.kursor_x;
    p.numerowanie = pole_numerowania->isChecked();
    // Padding and spacing carry a separate flag, since 0 is a valid distance. The widths need
    // none: their fields start at 1, so 0 stands for no width.
    p.odstep_w_komorce = CheckBox2->isChecked();
    p.odstep_w_komorce_px = SpinEdit3->value();
    p.odstep_komorek = CheckBox3->isChecked();
    p.odstep_komorek_px = SpinEdit4->value();
    p.szerokosc_px = CheckBox5->isChecked() ? SpinEdit6->value() : 0;
    p.szerokosc_procent = CheckBox6->isChecked() ? SpinEdit7->value() : 0;
    // The visible Polish caption itself is passed on, for example "do lewej". Changing a caption
    // in the constructor therefore changes what the generator receives.
    p.wyrownanie = CheckBox8->isChecked() ? ComboBox1->currentText() : QString();
    p.kolor_tla = ColorBox1->Selected();
    p.kody_rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    p.naglowek = naglowek;
    p.stopka = stopka;
    p.tytul = Edit3->text();
    p.identyfikator = pole_identyfikatora->text();
    p.klasa = Edit4->text();
    // Runs after the common values are set, so a subclass can add its own and also override them.
    uzupelnij_parametry(p);

    const TekstTabeli t =
        generuj_tabele(p, [siatka](int c, int r) { return siatka->Cells(c, r); });
    e->setSelText(t.tekst);
    e->setCaretXY(t.kolumna_kursora, okno.kursor_y + t.wiersz_kursora);
    close();
}
