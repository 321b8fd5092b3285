/*
 * Ties the form dialogs to their window numbers and the two menu handlers to their names, so that
 * the registries can create or call them on request.
 */
#include "Formularze.h"

#include "Unit19.h"
#include "Unit26.h"
#include "Unit35.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

void zarejestruj_formularze(TForm1 &okno)
{
    TForm1 *o = &okno;
    RejestrOkien &r = rejestr_okien(okno);
    r.zglos_okno(19, [o] { return new TForm19(*o); });
    r.zglos_okno(26, [o] {
        // Dialog 26 works on dialog 19, fetched by number; the cast is unchecked, so number 19
        // must stay a TForm19.
        return new TForm26(*o, *static_cast<TForm19 *>(rejestr_okien(*o).formularz(19)));
    });
    r.zglos_okno(35, [o] { return new TForm35(*o); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem103Click"), [o](QObject *) { marlune::MenuItem103Click(*o); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem38Click"), [o](QObject *) { marlune::MenuItem38Click(*o); });
}
