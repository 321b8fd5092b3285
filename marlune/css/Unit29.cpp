// Form29, "Selektor".
#include "Unit29.h"

#include "Css.h"
#include "Znaczniki.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

// Offers a list of selectors and writes an empty CSS rule for the chosen or typed one into the
// document. MenuItem262Click checks for a read-only document and runs the dialog; Button1Click
// then has regula_selektora lay out the lines, works out the caret offset and passes both to
// wstaw_tekst. The brace setting is read at each insertion, so a change takes effect without
// rebuilding the dialog.
QStringList css::lista_selektorow()
{
    QStringList w{QStringLiteral("*")};
    for (const char *n : znaczniki_zamykane())
        w << QLatin1String(n);
    for (const char *n : znaczniki_puste())
        w << QLatin1String(n);
    w << QStringLiteral("a:active") << QStringLiteral("a:hover") << QStringLiteral("a:link")
      << QStringLiteral("a:visited");
    // A name found in both tag lists would otherwise appear twice.
    w.removeDuplicates();
    w.sort(Qt::CaseInsensitive);
    return w;
}

QStringList css::regula_selektora(const QString &selektor, const QString &nawiasy,
                                  int *wiersz_kursora)
{
    const bool w_wierszu = nawiasy == QLatin1String("1");
    // The index must follow the layout chosen below: for "p" the lines are "p {", "  ", "}" with
    // index 1, or "p", "{", "  ", "}" with index 2. A caller that does not need it may pass null.
    if (wiersz_kursora)
        *wiersz_kursora = w_wierszu ? 1 : 2;
    if (w_wierszu)
        return {selektor + QStringLiteral(" {"), QStringLiteral("  "), QStringLiteral("}")};
    return {selektor, QStringLiteral("{"), QStringLiteral("  "), QStringLiteral("}")};
}

TForm29::TForm29(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("Selektor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *siatka = new QGridLayout(this);
    siatka->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel(QStringLiteral("Selektor"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Selektor"));
    ComboBox1->setEditable(true);
    // Typed text stays as typed; the list completes it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(240);
    ComboBox1->setMaxVisibleItems(20);
    Label1->setBuddy(ComboBox1);
    ComboBox1->addItems(css::lista_selektorow());
    // completer() exists because the box was made editable above; on a box that is not editable it
    // would be null.
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Adding items to an empty combo box selects the first one, so the choice and the text are
    // cleared to open with an empty field.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    siatka->addWidget(Label1, 0, 0);
    siatka->addWidget(ComboBox1, 1, 0);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    siatka->addLayout(rzad_przyciskow({Button1, Button2}), 2, 0);
    connect(Button1, &QPushButton::clicked, this, &TForm29::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm29::Button2Click);
}

void TForm29::showEvent(QShowEvent *e)
{
    // Each showing passes through here, so the focus returns to the selector field when the same
    // dialog is opened again.
    QDialog::showEvent(e);
    FormShow();
}

void TForm29::FormShow()
{
    okno_.slad(QStringLiteral("29:1"));
    ComboBox1->setFocus();
}

void TForm29::Button1Click()
{
    okno_.slad(QStringLiteral("29:2"));
    const QString selektor = ComboBox1->currentText();
    // An empty selector keeps the dialog open for another try, while a read-only document closes
    // it without writing.
    if (selektor.isEmpty()) {
        pokaz_komunikat(this, QStringLiteral("Brak nazwy selektora."), QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
        ComboBox1->setFocus();
        return;
    }
    // The document may have become read-only while the dialog was open.
    if (zablokowane_tylko_do_odczytu(okno_, this)) {
        accept();
        return;
    }
    {
        int wiersz = 0;
        const QStringList linie =
            css::regula_selektora(selektor, ustawienie_profesjonalne_nawiasy_klamrowe(), &wiersz);
        // The caret: the end of the empty line inside the braces.
        qsizetype kursor = 0;
        // Adds up the lines before the caret line, with one more for each "\n" of the join below.
        // For "p" and "1": "p {" gives 3 + 1, the two spaces add 2, so the caret is at 6.
        for (int i = 0; i < wiersz; ++i)
            kursor += linie.at(i).size() + 1;
        kursor += linie.at(wiersz).size();
        wstaw_tekst(okno_, linie.join(QLatin1Char('\n')), kursor, true);
    }
    accept();
}

void TForm29::Button2Click()
{
    okno_.slad(QStringLiteral("29:3"));
    reject();
}

void MenuItem262Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:262"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    platform::wykonaj_dialog(narzedzia_css(okno).Form29());
    // The dialog's result is not looked at, so the editor gets the focus after "Wstaw" and
    // "Zamknij" alike.
    daj_fokus_edytorowi(okno);
}
