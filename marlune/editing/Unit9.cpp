// Form9, "Idź do linii...".
#include "Unit9.h"

#include "shell/Unit1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <komunikat.h>

namespace marlune {

// Turns the text typed in a small dialog into a line number and moves the caret of the active
// editor there. The conversion works in one pass from left to right: blanks, sign, base prefix,
// digits, and it writes its result only on success. It accepts the full signed 32-bit range, so
// Button1Click itself refuses numbers below 1. Bad input leads to a message and back to the field,
// with the dialog still open.
bool tekst_na_liczbe_calkowita(const QString &tekst, qint32 &wynik)
{
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n && (tekst[i] == QLatin1Char(' ') || tekst[i] == QLatin1Char('\t')))
        ++i;
    bool ujemna = false;
    if (i < n && (tekst[i] == QLatin1Char('+') || tekst[i] == QLatin1Char('-')))
        ujemna = tekst[i++] == QLatin1Char('-');
    int podstawa = 10;
    // The prefixes are tried in turn, and a 0 is skipped only when an x follows it. "017"
    // therefore keeps base 10 and gives 17, while "0x17" gives 23.
    if (i < n && (tekst[i] == QLatin1Char('$') || tekst[i] == QLatin1Char('x') || tekst[i] == QLatin1Char('X'))) {
        podstawa = 16;
        ++i;
    } else if (i + 1 < n && tekst[i] == QLatin1Char('0')
               && (tekst[i + 1] == QLatin1Char('x') || tekst[i + 1] == QLatin1Char('X'))) {
        podstawa = 16;
        i += 2;
    } else if (i < n && tekst[i] == QLatin1Char('%')) {
        podstawa = 2;
        ++i;
    } else if (i < n && tekst[i] == QLatin1Char('&')) {
        podstawa = 8;
        ++i;
    }
    // Nothing left to read: the text was empty, blank, or just a sign or prefix such as "-" or
    // "0x".
    if (i >= n)
        return false;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const quint64 granica = ujemna ? 0x80000000ull : 0x7FFFFFFFull;
    quint64 w = 0;
    for (; i < n; ++i) {
        // digitValue() also knows the digits of other scripts, so characters outside ASCII are
        // ruled out first.
        const int c = tekst[i].unicode() < 128 ? QChar(tekst[i]).digitValue() : -1;
        const int cyfra = c >= 0 ? c
                          : (tekst[i] >= QLatin1Char('a') && tekst[i] <= QLatin1Char('f')) ? tekst[i].unicode() - 'a' + 10
                          : (tekst[i] >= QLatin1Char('A') && tekst[i] <= QLatin1Char('F')) ? tekst[i].unicode() - 'A' + 10
                                                                                             : -1;
        // Also stops at digits too large for the base, such as the 2 in "%12", and at a blank
        // behind the number.
        if (cyfra < 0 || cyfra >= podstawa)
            return false;
        // For "$1F" w becomes 1, then 1 * 16 + 15 = 31. As w is checked after each digit, it
        // enters this step no larger than 2^31, so 64 bits cannot overflow.
        w = w * quint64(podstawa) + quint64(cyfra);
        if (w > granica)
            return false;
    }
    // Negating in 64 bits keeps 2147483648 representable until it is narrowed to the lowest
    // qint32.
    wynik = ujemna ? qint32(-qint64(w)) : qint32(w);
    return true;
}

} // namespace marlune

TForm9::TForm9(TForm1 &o) : QDialog(&o), okno(o)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Idź do linii..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(198, 100);
    Label1 = new QLabel(QStringLiteral("Idź do linii"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(30, 28, 62, 15);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Idź do linii"));
    Edit1->setGeometry(94, 24, 74, 23);
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(25, 64, 70, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(103, 64, 70, 25);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm9::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Skips show events from the window system, so restoring the window does not clear what was
    // typed.
    if (!e->spontaneous())
        FormShow();
}

void TForm9::FormShow()
{
    okno.slad(QStringLiteral("9:1"));
    Edit1->clear();
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm9::blad(const QString &tekst)
{
    pokaz_komunikat(this, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    // The rejected text is selected so that typing replaces it.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm9::Button1Click()
{
    okno.slad(QStringLiteral("9:2"));
    if (Edit1->text().isEmpty()) {
        blad(QStringLiteral("Nie podano numeru linii."));
        return;
    }
    qint32 linia = 0;
    // Zero and negative numbers convert well, "-5" to -5, and are refused by the second test.
    if (!marlune::tekst_na_liczbe_calkowita(Edit1->text(), linia) || linia < 1) {
        blad(QStringLiteral("Niedozwolona wartość."));
        return;
    }
    // Without an active editor the jump is skipped and the dialog still closes.
    if (TSynEdit *e = okno.aktywny_edytor()) {
        // The editor keeps the caret inside its text: past the last line it
        // stands at the start of the last line.
        e->setCaretXY(1, linia);
    }
    accept();
}

void TForm9::Button2Click()
{
    okno.slad(QStringLiteral("9:3"));
    reject();
}
