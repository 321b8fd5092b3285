#include "KreatoryStrony.h"

#include "Unit46.h"
#include "Unit5.h"
#include "Unit54.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <dialogi.h>

KreatoryStrony::KreatoryStrony(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("KreatoryStrony"));
    TForm1 *w = &o;
    RejestrOkien &okna = rejestr_okien(o);
    okna.zglos_okno(5, [w] { return new TForm5(w); });
    okna.zglos_okno(46, [w] { return new TForm46(w); });
    okna.zglos_okno(54, [w] { return new TForm54(w); });
}

TForm5 *KreatoryStrony::Form5()
{
    return static_cast<TForm5 *>(rejestr_okien(okno).formularz(5));
}

TForm46 *KreatoryStrony::Form46()
{
    return static_cast<TForm46 *>(rejestr_okien(okno).formularz(46));
}

TForm54 *KreatoryStrony::Form54()
{
    return static_cast<TForm54 *>(rejestr_okien(okno).formularz(54));
}

KreatoryStrony &kreatory_strony(TForm1 &okno)
{
    if (auto *k = okno.findChild<KreatoryStrony *>(QStringLiteral("KreatoryStrony"),
                                                   Qt::FindDirectChildrenOnly))
        return *k;
    return *new KreatoryStrony(okno);
}

void MenuItem148Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:148"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    KreatoryStrony &k = kreatory_strony(okno);
    KreatorTabeli *dialog = czy_html5(okno) ? static_cast<KreatorTabeli *>(k.Form46())
                                            : static_cast<KreatorTabeli *>(k.Form5());
    dialog->FormShow();
    platform::wykonaj_dialog(dialog);
    daj_fokus_edytorowi(okno);
}

void zarejestruj_wizards_page(TForm1 &okno)
{
    kreatory_strony(okno);
    okno.rejestr.dodaj(QStringLiteral("MenuItem148Click"),
                       [&okno](QObject *) { MenuItem148Click(okno); });
}
