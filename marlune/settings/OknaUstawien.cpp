/*
 * Registers factories for three dialogs under the numbers 3, 16 and 18, and ties three menu
 * commands to them. A command leaves its trace mark first, then fetches its dialog by number and
 * runs it.
 */
#include "OknaUstawien.h"

#include "Unit16.h"
#include "Unit3.h"
#include "Unit18.h"

#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <dialogi.h>

#include <QDialog>

namespace {

void pokaz(TForm1 &okno, int numer)
{
    // The cast gives null for a form that is not a QDialog, and the command then shows nothing.
    if (auto *d = qobject_cast<QDialog *>(rejestr_okien(okno).formularz(numer)))
        platform::wykonaj_dialog(d);
}

} // namespace

void zarejestruj_ustawienia(TForm1 &okno)
{
    // The lambdas outlive this call and hold only this pointer, so okno must still exist whenever
    // one runs.
    TForm1 *o = &okno;
    RejestrOkien &okna = rejestr_okien(okno);
    okna.zglos_okno(3, [o] { return new TForm3(*o); });
    okna.zglos_okno(16, [o] { return new TForm16(*o); });
    okna.zglos_okno(18, [o] { return new TForm18(*o); });

    okno.rejestr.dodaj(QStringLiteral("MenuItem64Click"), [o](QObject *) {
        o->slad(QStringLiteral("1:483"));
        pokaz(*o, 3);
    });
    okno.rejestr.dodaj(QStringLiteral("MenuItem297Click"), [o](QObject *) {
        o->slad(QStringLiteral("1:375"));
        pokaz(*o, 18);
    });
    okno.rejestr.dodaj(QStringLiteral("MenuItem167Click"), [o](QObject *) {
        o->slad(QStringLiteral("1:257"));
        pokaz(*o, 16);
    });
}
