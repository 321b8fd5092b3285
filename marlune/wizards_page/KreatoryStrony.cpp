/*
 * Registers factories for the wizard dialogs under fixed numbers and runs the menu commands that
 * open them. A `KreatoryStrony` object belongs to the main window, is found again by its object
 * name, and fetches each dialog from the registry by number. The commands share one course: leave
 * a trace, stop if the document is read-only, reset the dialog with `FormShow`, run it, and return
 * the focus to the editor.
 */
#include "KreatoryStrony.h"

#include "Unit24.h"
#include "Unit4.h"
#include "Unit45.h"
#include "Unit46.h"
#include "Unit49.h"
#include "Unit5.h"
#include "Unit54.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <dialogi.h>

KreatoryStrony::KreatoryStrony(TForm1 &o) : QObject(&o), okno(o)
{
    // `kreatory_strony` finds the object by exactly this name. If the two differ, each call would
    // create another object and register the factories again.
    setObjectName(QStringLiteral("KreatoryStrony"));
    TForm1 *w = &o;
    RejestrOkien &okna = rejestr_okien(o);
    // The factories run later, when a dialog is first wanted, so they capture the pointer `w` by
    // value rather than anything local to this constructor.
    okna.zglos_okno(5, [w] { return new TForm5(w); });
    okna.zglos_okno(46, [w] { return new TForm46(w); });
    okna.zglos_okno(54, [w] { return new TForm54(w); });
    okna.zglos_okno(4, [w] { return new TForm4(w); });
    okna.zglos_okno(45, [w] { return new TForm45(w); });
    okna.zglos_okno(49, [w] { return new TForm49(w); });
    for (RodzajListy r : {RodzajListy::Numerowana, RodzajListy::Nienumerowana,
                          RodzajListy::Definicyjna})
        okna.zglos_okno(KreatorListy::numer(r), [w, r] { return new KreatorListy(w, r); });
}

TForm5 *KreatoryStrony::Form5()
{
    // The cast is unchecked: the number has to be the one under which the constructor registered
    // this very class. The same holds for the getters that follow.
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

TForm4 *KreatoryStrony::Form4()
{
    return static_cast<TForm4 *>(rejestr_okien(okno).formularz(4));
}

TForm45 *KreatoryStrony::Form45()
{
    return static_cast<TForm45 *>(rejestr_okien(okno).formularz(45));
}

TForm49 *KreatoryStrony::Form49()
{
    return static_cast<TForm49 *>(rejestr_okien(okno).formularz(49));
}

KreatorListy *KreatoryStrony::Form24()
{
    return static_cast<KreatorListy *>(rejestr_okien(okno).formularz(24));
}

KreatorListy *KreatoryStrony::Form28()
{
    return static_cast<KreatorListy *>(rejestr_okien(okno).formularz(28));
}

KreatorListy *KreatoryStrony::Form39()
{
    return static_cast<KreatorListy *>(rejestr_okien(okno).formularz(39));
}

KreatoryStrony &kreatory_strony(TForm1 &okno)
{
    // Only direct children of the main window are searched. A newly made object is not leaked,
    // because its constructor makes it a child of `okno`, which deletes it.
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
    // The document type is asked at every click, so the choice follows the current document. Both
    // casts to the common base are needed, as the two branches of `?:` would otherwise have
    // unrelated pointer types.
    KreatorTabeli *dialog = czy_html5(okno) ? static_cast<KreatorTabeli *>(k.Form46())
                                            : static_cast<KreatorTabeli *>(k.Form5());
    dialog->FormShow();
    platform::wykonaj_dialog(dialog);
    daj_fokus_edytorowi(okno);
}

void MenuItem66Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:66"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    // The old validation results would point into the replaced text.
    marlune::dokumenty::schowaj_wyniki_walidacji(okno);
    TForm4 *f = kreatory_strony(okno).Form4();
    f->FormShow();
    platform::wykonaj_dialog(f);
    // Runs after the dialog closes, whether or not the user inserted anything.
    uaktualnij_kodowanie(okno);
    daj_fokus_edytorowi(okno);
}

void MenuItem490Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:490"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TForm45 *f = kreatory_strony(okno).Form45();
    f->FormShow();
    platform::wykonaj_dialog(f);
    daj_fokus_edytorowi(okno);
}

namespace {

// The selection's lines are the items the dialog shows.
void lista(TForm1 &okno, KreatorListy *f)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    // The reset has to come before the dialog is run, or it would wipe what the user sees there.
    f->FormShow();
    wykonaj_dialog_na_zaznaczeniu(okno, f);
    daj_fokus_edytorowi(okno);
}

} // namespace

void MenuItem19Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:19"));
    // The argument is evaluated before `lista` checks for read-only, so the dialog is fetched even
    // when it will not be shown.
    lista(okno, kreatory_strony(okno).Form24());
}

void MenuItem58Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:58"));
    lista(okno, kreatory_strony(okno).Form28());
}

void MenuItem72Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:72"));
    lista(okno, kreatory_strony(okno).Form39());
}

void MenuItem568Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:568"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    KreatoryStrony &k = kreatory_strony(okno);
    // `Form49` is shared with callers that want the date in a field. Setting both values here
    // keeps a target left by such a caller from receiving this date.
    k.data_gmt_do_edytora = true;
    k.pole_daty_gmt = nullptr;
    TForm49 *f = k.Form49();
    f->FormShow();
    platform::wykonaj_dialog(f);
    daj_fokus_edytorowi(okno);
}

void zarejestruj_wizards_page(TForm1 &okno)
{
    // Creates the object now, so the dialog numbers are registered before any command runs.
    kreatory_strony(okno);
    const std::pair<const char *, void (*)(TForm1 &)> polecenia[] = {
        {"MenuItem148Click", MenuItem148Click}, {"MenuItem490Click", MenuItem490Click},
        {"MenuItem66Click", MenuItem66Click},
        {"MenuItem19Click", MenuItem19Click},   {"MenuItem58Click", MenuItem58Click},
        {"MenuItem72Click", MenuItem72Click},   {"MenuItem568Click", MenuItem568Click}};
    // `p` copies the function pointer into the handler, which outlives the loop and the table;
    // `okno` is held by reference and must outlive the registered commands.
    for (const auto &[nazwa, polecenie] : polecenia)
        okno.rejestr.dodaj(QString::fromLatin1(nazwa),
                           [&okno, p = polecenie](QObject *) { p(okno); });
    // A new (X)HTML document starts with the skeleton when the setting asks.
    if (okno.dokumenty)
        okno.dokumenty->szkielet_strony = [&okno] {
            TForm4 *f = kreatory_strony(okno).Form4();
            f->FormShow();
            platform::wykonaj_dialog(f);
        };
}
