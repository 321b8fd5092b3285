// Form8, "Zamień".
#include "Unit8.h"

#include "Edycja.h"
#include "Szukanie.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Extends the search window of OknoSzukania with a replacement field on each page, a check box for
// asking before each replacement, and the buttons that start the command. Both starting buttons go
// through przyjmij, differing in the mode they pass; it checks the input and leaves the mode, the
// searched text and the start flag in edycja. The replace command runs after the dialog has closed
// and reads the replacement and the options from the widgets, so these must outlive the closing.
TForm8::TForm8(TForm1 &o, Edycja &e)
    : OknoSzukania(o, e,
                   {"Zamień", "Rodzaj zamiany", "Zamiana jednoliniowa", "Zamiana wieloliniowa",
                    "Zamieniaj we wszystkich otwartych plikach", "8:4", "8:7", "8:8", "8:2",
                    "Label4"})
{
    setObjectName(QStringLiteral("Form8"));
    okno.slad(QStringLiteral("8:6"));

    auto *Label2 = new QLabel(QStringLiteral("Zamień na"), TabSheet1);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(TabSheet1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setAccessibleName(QStringLiteral("Zamień na"));
    // Must come before the completer is used: a combo box has one only while it is editable.
    ComboBox2->setEditable(true);
    // Enter adds nothing to the list by itself; entries come in through dopisz_do_historii once
    // the input has been accepted.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBox2->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    Label2->setBuddy(ComboBox2);
    uklad_strony1->addWidget(Label2);
    uklad_strony1->addWidget(ComboBox2);
    uklad_strony1->addStretch(1);

    auto *Label3 = new QLabel(QStringLiteral("Zamień na"), TabSheet2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Memo2 = new QPlainTextEdit(TabSheet2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setAccessibleName(QStringLiteral("Zamień na"));
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the memo instead of typing a tab character, which keeps the tab order set below
    // usable.
    Memo2->setTabChangesFocus(true);
    Label3->setBuddy(Memo2);
    uklad_strony2->addWidget(Label3);
    uklad_strony2->addWidget(Memo2, 1);

    CheckBox7 = new QCheckBox(QStringLiteral("Za każdym razem zapytaj, czy zamienić"), Panel1);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    CheckBox7->setAccessibleName(CheckBox7->text());
    // The cast relies on the base class having given Panel1 a grid layout; the check box takes row
    // 1 across both columns.
    static_cast<QGridLayout *>(Panel1->layout())->addWidget(CheckBox7, 1, 0, 1, 2);

    Button1 = new QPushButton(QStringLiteral("Zamień"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Zamień wszystko"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button3 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    for (QPushButton *b : {Button1, Button2, Button3})
        uklad_przyciskow->addWidget(b);
    uklad_przyciskow->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Tab goes from the searched text straight to its replacement.
    setTabOrder(ComboBox1, ComboBox2);
    // Each page has its own pair of fields, so the order is set once for each.
    setTabOrder(Memo1, Memo2);
    resize(480, 340);
}

QString TForm8::tekst_zamiany() const
{
    return wieloliniowa() ? marlune::z_koncami_crlf(Memo2->toPlainText()) : ComboBox2->currentText();
}

// Checks everything before it writes anything: each failing path returns with edycja unchanged and
// the dialog open. Mode 1 makes the command pass ssoReplace, mode 2 ssoReplaceAll.
void TForm8::przyjmij(quint8 tryb)
{
    const QString szukany = tekst_szukany();
    if (szukany.isEmpty()) {
        blad_pola(pole_szukane(), QStringLiteral("Nie podano tekstu, który ma zostać zamieniony."));
        return;
    }
    if (CheckBox5->isChecked()) {
        const QString blad = QStringLiteral("Błąd w wyrażeniu regularnym.\n");
        // The casts give both branches one common type, which the conditional operator needs for
        // two unrelated widget classes.
        QWidget *pole_zamiany = wieloliniowa() ? static_cast<QWidget *>(Memo2)
                                               : static_cast<QWidget *>(ComboBox2);
        try {
            marlune::sprawdz_wyrazenie(szukany, wieloliniowa());
        } catch (const marlune::BladWzorca &b) {
            blad_pola(pole_szukane(), blad + QString::fromStdString(b.what()));
            return;
        }
        // The replacement is a template of the pattern's groups, not a
        // pattern: any text is allowed, an empty one deletes the matches.
        try {
            // The template can be judged only against a compiled pattern, since the pattern sets
            // which groups exist: with "(a)(b)", "$2" is accepted and "$3" throws. The error then
            // goes to the replacement field, not to the searched text.
            const quint32 opcje = marlune::ssoRegExpr
                                  | (wieloliniowa() ? marlune::ssoRegExprMultiLine : 0u);
            marlune::Wyszukiwarka(szukany, opcje).sprawdz_zamiennik(tekst_zamiany());
        } catch (const marlune::BladWzorca &b) {
            blad_pola(pole_zamiany, blad + QString::fromStdString(b.what()));
            return;
        }
    }
    edycja.tryb_zamiany = tryb;
    edycja.wyszukiwanie_rozpoczete = true;
    edycja.szukany_tekst = szukany;
    // Both histories belong to the single-line page; multi-line texts are not recorded.
    if (!wieloliniowa()) {
        dopisz_do_historii(ComboBox1, szukany);
        dopisz_do_historii(ComboBox2, ComboBox2->currentText());
    }
    accept();
}

void TForm8::Button1Click()
{
    okno.slad(QStringLiteral("8:5"));
    przyjmij(1);
}

void TForm8::Button2Click()
{
    okno.slad(QStringLiteral("8:9"));
    przyjmij(2);
}

void TForm8::Button3Click()
{
    okno.slad(QStringLiteral("8:1"));
    // The start flag stays lowered, as it was before the dialog opened, so the replace command
    // ends without doing anything.
    edycja.szukany_tekst.clear();
    reject();
}
