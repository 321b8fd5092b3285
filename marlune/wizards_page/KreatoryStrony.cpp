#include "KreatoryStrony.h"

#include "Unit46.h"
#include "Unit5.h"
#include "Unit54.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <dialogi.h>

KreatoryStrony::KreatoryStrony(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("KreatoryStrony"));
}

TForm5 *KreatoryStrony::Form5()
{
    if (!form5_)
        form5_ = new TForm5(&okno);
    return form5_;
}

TForm46 *KreatoryStrony::Form46()
{
    if (!form46_)
        form46_ = new TForm46(&okno);
    return form46_;
}

TForm54 *KreatoryStrony::Form54()
{
    if (!form54_)
        form54_ = new TForm54(&okno);
    return form54_;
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
