/*
 * Opens the to-do dialogs, forms 34 and 33, for the active editor and gives the editor the focus
 * back afterwards. Both forms are registered as factories in zarejestruj_zadania, which also binds
 * the handlers to their action names. The twin handlers record their own trace code and then call
 * the main one, which records its code too.
 */
#include "PoleceniaZadan.h"

#include "Unit33.h"
#include "Unit34.h"
#include "documents/Straznicy.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <dialogi.h>

namespace {

void oddaj_fokus(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

} // namespace

void MenuItem453Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:165"));
    // Form 34 leads to a change of the text, so a read-only document stops the command before the
    // dialog opens.
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (QWidget *d = rejestr_okien(okno).formularz(34))
        platform::wykonaj_dialog(qobject_cast<QDialog *>(d));
    oddaj_fokus(okno);
}

void MenuItem456Click(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:166"));
    MenuItem453Click(okno, nadawca);
}

void MenuItem151Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:246"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    if (QWidget *d = rejestr_okien(okno).formularz(33)) {
        // The list keeps where each task stands in the text.
        const TSynEdit::Wstrzymanie staly(e);
        // `staly` lives until the end of this block and so covers the whole run of the dialog.
        // Form33 addresses tasks by byte offsets, and its own edits are wrapped in
        // TSynEdit::ZmianaWlasna.
        platform::wykonaj_dialog(qobject_cast<QDialog *>(d));
    }
    oddaj_fokus(okno);
}

void MenuItem457Click(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:167"));
    MenuItem151Click(okno, nadawca);
}

void SpeedButton56Click(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:559"));
    MenuItem151Click(okno, nadawca);
}

void zarejestruj_zadania(TForm1 &okno)
{
    TForm1 *o = &okno;
    rejestr_okien(okno).zglos_okno(33, [o] { return new TForm33(*o); });
    rejestr_okien(okno).zglos_okno(34, [o] { return new TForm34(*o); });
    using Polecenie = void (*)(TForm1 &, QObject *);
    const std::pair<const char *, Polecenie> obslugi[] = {
        {"MenuItem453Click", &MenuItem453Click}, {"MenuItem456Click", &MenuItem456Click},
        {"MenuItem151Click", &MenuItem151Click}, {"MenuItem457Click", &MenuItem457Click},
        {"SpeedButton56Click", &SpeedButton56Click},
    };
    for (const auto &[nazwa, polecenie] : obslugi)
        okno.rejestr.dodaj(QString::fromLatin1(nazwa), [o, polecenie](QObject *n) { polecenie(*o, n); });
}
