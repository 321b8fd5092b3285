// Form24, Form28 and Form39, "Lista numerowana", "Lista nienumerowana" and "Lista definicyjna".
#include "Unit24.h"

#include "html/Wstawianie.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The number names the dialog object and prefixes its trace entries, so it must stay distinct for
// each mode.
int KreatorListy::numer(RodzajListy rodzaj)
{
    switch (rodzaj) {
    case RodzajListy::Numerowana:
        return 24;
    case RodzajListy::Nienumerowana:
        return 28;
    case RodzajListy::Definicyjna:
        break;
    }
    return 39;
}

// Builds the one form for the three modes. In the definition list ComboBox1 is never created and
// stays null, so code that uses it has to test it first.
KreatorListy::KreatorListy(TForm1 *okno, RodzajListy r) : QDialog(okno), rodzaj(r), okno_(okno)
{
    const bool dl = r == RodzajListy::Definicyjna;
    setObjectName(QStringLiteral("Form%1").arg(numer(r)));
    setWindowTitle(r == RodzajListy::Numerowana      ? QStringLiteral("Lista numerowana")
                   : r == RodzajListy::Nienumerowana ? QStringLiteral("Lista nienumerowana")
                                                     : QStringLiteral("Lista definicyjna"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // Ties a label to its field for keyboard and screen reader use. The field must exist already,
    // which is why the edits are created before the layout starts.
    auto etykieta = [this](const char *nazwa, const QString &tekst, QWidget *pole) {
        auto *l = new QLabel(tekst, this);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setBuddy(pole);
        pole->setAccessibleName(tekst);
        return l;
    };
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));

    auto *s = new QGridLayout(this);
    // Next free grid row. It is raised by the last widget of a row, so the later rows move up by
    // one when the marker row is left out.
    int w = 0;
    s->addWidget(etykieta("Label1",
                          dl ? QStringLiteral("Pozycje listy (najpierw linia z hasłem, następnie "
                                              "linia z wyjaśnieniem hasła itd.)")
                             : QStringLiteral("Pozycje listy (każda w osobnej linii)"),
                          Memo1),
                 w++, 0, 1, 2);
    s->addWidget(Memo1, w++, 0, 1, 2);
    // Row 1 holds Memo1, which takes the extra height when the dialog is enlarged.
    s->setRowStretch(1, 1);
    if (!dl) {
        ComboBox1 = new QComboBox(this);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        ComboBox1->setEditable(true);
        ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo box is what owns a completer, so setEditable(true) has to come
        // earlier.
        ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
        if (r == RodzajListy::Numerowana)
            ComboBox1->addItems({QString(), QStringLiteral("duże liczby rzymskie [upper-roman]"),
                                 QStringLiteral("duże litery [upper-alpha]"),
                                 QStringLiteral("liczby arabskie [decimal]"),
                                 QStringLiteral("małe liczby rzymskie [lower-roman]"),
                                 QStringLiteral("małe litery [lower-alpha]")});
        else
            ComboBox1->addItems({QString(), QStringLiteral("brak [none]"),
                                 QStringLiteral("koło [disc]"), QStringLiteral("kwadrat [square]"),
                                 QStringLiteral("okrąg [circle]")});
        s->addWidget(etykieta("Label2", QStringLiteral("Wyróżnik"), ComboBox1), w, 0);
        s->addWidget(ComboBox1, w++, 1);
    }
    // The bulleted list's label keeps the design's own spelling.
    s->addWidget(etykieta(dl ? "Label2" : "Label3",
                          r == RodzajListy::Nienumerowana ? QStringLiteral("Identyfiaktor")
                                                          : QStringLiteral("Identyfikator"),
                          Edit1),
                 w, 0);
    // Replaces the name that etykieta() has just copied from the label, so a screen reader hears
    // the same word in each mode.
    Edit1->setAccessibleName(QStringLiteral("Identyfikator"));
    s->addWidget(Edit1, w++, 1);
    s->addWidget(etykieta(dl ? "Label3" : "Label5", QStringLiteral("Klasa stylu CSS"), Edit2), w, 0);
    s->addWidget(Edit2, w++, 1);
    Label4 = new QLabel(QStringLiteral("Wskazówka: Tekst zaznaczony w oknie edycyjnym zostanie "
                                       "wyświetlony w polu \"Pozycje listy\"."),
                        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    s->addWidget(Label4, w++, 0, 1, 2);

    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    Button3 = marlune::przycisk_dialogu(this, "Button3", QStringLiteral("Wyczyść"));
    s->addLayout(marlune::rzad_przyciskow({Button1, Button2, Button3}), w++, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &KreatorListy::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] {
        slad(3);
        reject();
    });
    connect(Button3, &QPushButton::clicked, this, &KreatorListy::Button3Click);
    resize(440, 360);
}

// Writes the dialog number and the step, for instance "28:2" for inserting from the bulleted list.
void KreatorListy::slad(int nr)
{
    okno_->slad(QStringLiteral("%1:%2").arg(numer(rodzaj)).arg(nr));
}

// Resets the form for a new use. It is an ordinary method, not Qt's show event, so whoever opens
// the dialog has to call it.
void KreatorListy::FormShow()
{
    slad(1);
    TSynEdit *e = okno_->aktywny_edytor();
    QString zaznaczenie = e ? e->SelText() : QString();
    // The order matters: pairs go first, then single CRs. The other way round "a\r\nb" would
    // become "a\n\nb", with an empty line between the items.
    zaznaczenie.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zaznaczenie.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(zaznaczenie);
    Edit1->clear();
    Edit2->clear();
    if (ComboBox1)
        ComboBox1->setEditText(rodzaj == RodzajListy::Numerowana
                                   ? QStringLiteral("liczby arabskie [decimal]")
                                   : QStringLiteral("koło [disc]"));
    Memo1->setFocus();
    // Fixes the smallest size once, from the size at the first showing. Repeating it would turn a
    // size the user has enlarged into the new minimum.
    if (pierwsze_pokazanie_) {
        pierwsze_pokazanie_ = false;
        setMinimumSize(size());
    }
}

// Empties the items alone; id, class and marker keep their values.
void KreatorListy::Button3Click()
{
    slad(4);
    Memo1->clear();
    Memo1->setFocus();
}

// Replaces the editor's selection with the generated list. With no active editor it returns early
// and the dialog stays open with its entries.
void KreatorListy::Button1Click()
{
    slad(2);
    TSynEdit *e = okno_->aktywny_edytor();
    if (!e)
        return;
    // Comes before SelAvail() and poczatek_wstawienia(), so that both describe the same state that
    // setSelText() then replaces.
    przywroc_zaznaczenie_dialogu(*okno_);
    ParametryListy p;
    p.rodzaj = rodzaj;
    p.pozycje = linie_pola(Memo1->toPlainText());
    p.identyfikator = Edit1->text();
    p.klasa = Edit2->text();
    p.wyroznik = ComboBox1 ? ComboBox1->currentText() : QString();
    p.zaznaczenie = e->SelAvail();
    int X = 1, Y = 1;
    // From where the selection begins, whichever end holds the caret.
    poczatek_wstawienia(*okno_, X, Y);
    // The start is also left in the main window's shared cursor fields, and its column goes to the
    // generator.
    okno_->kursor_x = X;
    okno_->kursor_y = Y;
    p.kolumna = X;
    const TekstListy t = generuj_liste(p);
    {
        const TSynEdit::ZmianaWlasna wlasna(e);
        e->setSelText(t.tekst);
    }
    if (t.wiersz_kursora)
        e->setCaretXY(*t.kolumna_kursora, Y + *t.wiersz_kursora);
    accept();
}
