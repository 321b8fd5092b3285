/*
 * Opens the link, badge, frameset, marquee and media dialogs from the menu and from the Files tab.
 * A menu command logs its number, stops on a read-only document or a refused language or standards
 * question, then fetches its dialog from the register of windows by number, runs FormShow, shows
 * it and returns the focus to the editor. The state lives in one KreatoryOdsylaczy per main
 * window, found or created by kreatory_odsylaczy; its constructor registers the dialog factories,
 * so a dialog must be reached through that object. Files tab entries fill the dialog's field and
 * raise wywolanie_z_panelu_plikow before FormShow.
 */
#include "KreatoryOdsylaczy.h"

#include "KreatorMediow.h"
#include "TekstyKreatorow.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit17.h"
#include "Unit20.h"
#include "Unit21.h"
#include "Unit44.h"
#include "Unit6.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QLineEdit>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// The cast is unchecked: `numer` must be the number under which the constructor registered the
// factory for T. A new dialog needs the same number in both places, and the compiler will not
// notice a mismatch.
template <typename T>
T *dialog(TForm1 &okno, int numer)
{
    return static_cast<T *>(rejestr_okien(okno).formularz(numer));
}

// Shared by the Flash and media-player commands and by their Files tab entries, so both ways in
// ask the same question.
const QString pytanie_embed = QStringLiteral(
    "Zostanie użyty znacznik 'embed', którego nie ma w specyfikacji konsorcjum W3C.\r\n"
    "Czy na pewno chcesz wstawić kod zawierający znacznik, którego nie ma w oficjalnych "
    "standardach?");

// What a wizard does with the selection: every one puts its text in the
// selection's place; some also show it in a field as they open.
enum class Zaznaczenie { Zastepowane, Pokazywane };

// Shows a dialog whose FormShow has run; the editor gets the focus after.
void pokaz(TForm1 &okno, QDialog *d, Zaznaczenie z)
{
    if (z == Zaznaczenie::Pokazywane)
        wykonaj_dialog_na_zaznaczeniu(okno, d);
    else
        platform::wykonaj_dialog(d);
    daj_fokus_edytorowi(okno);
}

// A wizard's command: nothing in a read-only document or where `bramka`
// (a language gate) refuses; else the wizard, then the editor focused.
template <class F>
void kreator(TForm1 &okno, const char *slad, F *(KreatoryOdsylaczy::*formularz)(), Zaznaczenie z,
             bool (*bramka)(TForm1 &) = nullptr)
{
    // Logged before the checks, so a refused command leaves its mark on the trail too.
    okno.slad(QString::fromLatin1(slad));
    // The read-only test comes first, so the gate is not called for a document that cannot be
    // changed. A null `bramka` means the wizard has no language condition.
    if (zablokowane_tylko_do_odczytu(okno) || (bramka && !bramka(okno)))
        return;
    // `formularz` is a pointer to one of the Form accessors and is called only here, so a refused
    // command does not even create the dialog.
    F *f = (kreatory_odsylaczy(okno).*formularz)();
    f->FormShow();
    pokaz(okno, f, z);
}

} // namespace

// The main window becomes the QObject parent and so owns this object. Construct it through
// kreatory_odsylaczy, because a second instance would register every factory again.
KreatoryOdsylaczy::KreatoryOdsylaczy(TForm1 &o) : QObject(&o), okno(o)
{
    // This name is the key kreatory_odsylaczy searches by. If the two strings differed, each call
    // would build another object with its own empty state.
    setObjectName(QStringLiteral("KreatoryOdsylaczy"));
    TForm1 *w = &o;
    RejestrOkien &okna = rejestr_okien(o);
    // The factories run after this constructor has returned, so each holds its own copy of the
    // window pointer. The numbers are the ones the Form accessors below ask for.
    okna.zglos_okno(6, [w] { return new TForm6(*w); });
    okna.zglos_okno(10, [w] { return new TForm10(*w); });
    okna.zglos_okno(11, [w] { return new TForm11(*w); });
    okna.zglos_okno(12, [w] { return new TForm12(*w); });
    okna.zglos_okno(17, [w] { return new TForm17(*w); });
    okna.zglos_okno(20, [w] { return new TForm20(*w); });
    okna.zglos_okno(21, [w] { return new TForm21(*w); });
    okna.zglos_okno(44, [w] { return new TForm44(*w); });
    okna.zglos_okno(47, [w] { return new TForm47(*w); });
    okna.zglos_okno(48, [w] { return new TForm48(*w); });
}

// The order must follow the rows of odsylacze::komunikatory(): 0 GG, 1 Tlen, 2 ICQ, 3 Skype, 4
// Spik. The result points into this object, so writing through it changes the remembered
// identifier; an index outside 0 to 4 gives nullptr.
QString *KreatoryOdsylaczy::identyfikator(int usluga)
{
    QString *globalne[] = {&numer_gg, &identyfikator_tlen, &numer_icq, &identyfikator_skype,
                           &identyfikator_spik};
    return usluga >= 0 && usluga < 5 ? globalne[usluga] : nullptr;
}

TForm6 *KreatoryOdsylaczy::Form6() { return dialog<TForm6>(okno, 6); }
TForm10 *KreatoryOdsylaczy::Form10() { return dialog<TForm10>(okno, 10); }
TForm11 *KreatoryOdsylaczy::Form11() { return dialog<TForm11>(okno, 11); }
TForm12 *KreatoryOdsylaczy::Form12() { return dialog<TForm12>(okno, 12); }
TForm17 *KreatoryOdsylaczy::Form17() { return dialog<TForm17>(okno, 17); }
TForm20 *KreatoryOdsylaczy::Form20() { return dialog<TForm20>(okno, 20); }
TForm21 *KreatoryOdsylaczy::Form21() { return dialog<TForm21>(okno, 21); }
TForm44 *KreatoryOdsylaczy::Form44() { return dialog<TForm44>(okno, 44); }
TForm47 *KreatoryOdsylaczy::Form47() { return dialog<TForm47>(okno, 47); }
TForm48 *KreatoryOdsylaczy::Form48() { return dialog<TForm48>(okno, 48); }

KreatoryOdsylaczy &kreatory_odsylaczy(TForm1 &okno)
{
    // Only direct children are searched, which is enough because the constructor makes the main
    // window the parent, and it spares a walk through the whole widget tree.
    if (auto *k = okno.findChild<KreatoryOdsylaczy *>(QStringLiteral("KreatoryOdsylaczy"),
                                                      Qt::FindDirectChildrenOnly))
        return *k;
    // Not a leak: the object is a child of `okno` and is deleted with it, so the reference is good
    // for the window's lifetime.
    return *new KreatoryOdsylaczy(okno);
}

// --- commands -------------------------------------------------------------------

bool atrybut_target_dozwolony(TForm1 &okno, QWidget *rodzic)
{
    // Only the exact text "1" brings up the question; with any other value the answer counts as
    // Yes.
    if (ustawienie_ostrzegaj_przed_niestandardowymi() == QLatin1String("1"))
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            rodzic,
            QStringLiteral("Atrybutu okna docelowego 'target' można używać w językach HTML 4.01 "
                           "Transitional i Frameset, XHTML 1.0 Transitional i Frameset oraz "
                           "HTML 5. W wersji Strict języków HTML 4.01 i XHTML 1.0 oraz w XHTML "
                           "1.1 używanie tego atrybutu jest niedozwolone.\r\n"
                           "Czy na pewno chcesz wstawić ten atrybut?"),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    else
        okno.odpowiedz_komunikatu = platform::IDYES;
    // Both branches have stored an answer, so a reader of odpowiedz_komunikatu does not meet one
    // left by an earlier message.
    return okno.odpowiedz_komunikatu == platform::IDYES;
}

void MenuItem15Click(TForm1 &okno)
{
    kreator(okno, "1:15", &KreatoryOdsylaczy::Form10, Zaznaczenie::Pokazywane);
}

void MenuItem60Click(TForm1 &okno)
{
    kreator(okno, "1:60", &KreatoryOdsylaczy::Form6, Zaznaczenie::Pokazywane);
}

void MenuItem286Click(TForm1 &okno)
{
    kreator(okno, "1:286", &KreatoryOdsylaczy::Form17, Zaznaczenie::Pokazywane);
}

// `usluga` is a row index of odsylacze::komunikatory() and must be 0 to 4, because the pointer
// from identyfikator() is dereferenced without a test.
void otworz_status_komunikatora(TForm1 &okno, int usluga)
{
    // The menu items run in the order of the table, so index 3 gives "1:271", the item of Skype.
    okno.slad(QStringLiteral("1:%1").arg(268 + usluga));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    // The messenger's name and its remembered identifier are set before FormShow, so the dialog
    // opens for the right service. odsylacze::komunikator() can turn this caption back into the
    // index.
    k.nazwa_komunikatora = QString::fromUtf8(odsylacze::komunikatory().at(usluga).podpis);
    TForm11 *f = k.Form11();
    f->Edit1->setText(*k.identyfikator(usluga));
    f->FormShow();
    platform::wykonaj_dialog(f);
    // Called by hand once the dialog has returned; the other commands here have no such step.
    f->FormClose();
    daj_fokus_edytorowi(okno);
}

void MenuItem273Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:273"));
    // The language gate is asked only for an editable document, and the standards question only
    // after both have let the command through.
    if (zablokowane_tylko_do_odczytu(okno) || !bramka_html4(okno))
        return;
    const bool tak = ostrzezenie_o_standardach(
        okno, QStringLiteral("Definicji ramek można używać w językach HTML 4.01 Frameset oraz XHTML "
                             "1.0 Frameset. W wersjach Strict i Transitional języków HTML 4.01 i "
                             "XHTML 1.0 oraz w XHTML 1.1 używanie definicji ramek jest "
                             "niedozwolone.\r\nCzy na pewno chcesz wstawić definicję ramek?"));
    if (tak) {
        TForm12 *f = kreatory_odsylaczy(okno).Form12();
        f->FormShow();
        platform::wykonaj_dialog(f);
    }
    // Reached after a No as well, since the question may have taken the focus from the editor.
    daj_fokus_edytorowi(okno);
}

void MenuItem489Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:489"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const bool tak = ostrzezenie_o_standardach(
        okno, QStringLiteral("Znacznika 'marquee' nie ma w specyfikacji konsorcjum W3C i nie wszystkie "
                             "przeglądarki go obsługują.\r\nCzy na pewno chcesz wstawić ten znacznik?"));
    if (tak) {
        TForm44 *f = kreatory_odsylaczy(okno).Form44();
        f->FormShow();
        platform::wykonaj_dialog(f);
    }
    daj_fokus_edytorowi(okno);
}

void MenuItem214Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:214"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (ostrzezenie_o_standardach(okno, pytanie_embed, true)) {
        TForm20 *f = kreatory_odsylaczy(okno).Form20();
        // This FormShow returns a bool, unlike the others here: on false the dialog is not run,
        // yet the editor still gets the focus below.
        if (f->FormShow())
            platform::wykonaj_dialog(f);
    }
    daj_fokus_edytorowi(okno);
}

void MenuItem232Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:232"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (ostrzezenie_o_standardach(okno, pytanie_embed, true)) {
        TForm21 *f = kreatory_odsylaczy(okno).Form21();
        f->FormShow();
        platform::wykonaj_dialog(f);
    }
    daj_fokus_edytorowi(okno);
}

void MenuItem496Click(TForm1 &okno)
{
    kreator(okno, "1:496", &KreatoryOdsylaczy::Form47, Zaznaczenie::Zastepowane, bramka_html5);
}

void MenuItem495Click(TForm1 &okno)
{
    kreator(okno, "1:495", &KreatoryOdsylaczy::Form48, Zaznaczenie::Zastepowane, bramka_html5);
}

// --- entries of the Files tab -------------------------------------------------------

void otworz_odsylacz_z_adresem(TForm1 &okno, const QString &adres)
{
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    TForm10 *f = k.Form10();
    // The address must be in the box and the flag raised before FormShow, which otherwise treats
    // the opening as one from the menu.
    f->ComboBox2->setEditText(adres);
    k.wywolanie_z_panelu_plikow = true;
    f->FormShow();
    pokaz(okno, f, Zaznaczenie::Pokazywane);
    // Lowered again whatever the dialog did, so that the next opening from the menu is not taken
    // for one with a file from the panel.
    k.wywolanie_z_panelu_plikow = false;
}

void otworz_flash_z_plikiem(TForm1 &okno, const QString &plik)
{
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    if (ostrzezenie_o_standardach(okno, pytanie_embed, true)) {
        TForm20 *f = k.Form20();
        f->FileNameEdit1->setText(plik);
        // The path goes both into the field and into the shared state, where it stays available
        // even if the field's text is changed.
        k.plik_z_panelu_plikow = plik;
        k.wywolanie_z_panelu_plikow = true;
        if (f->FormShow())
            platform::wykonaj_dialog(f);
    }
    // Stands outside the condition, so it also runs after a No, when the flag was not raised at
    // all.
    k.wywolanie_z_panelu_plikow = false;
    daj_fokus_edytorowi(okno);
}

void otworz_odtwarzacz_z_adresem(TForm1 &okno, const QString &adres, bool wideo)
{
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    TForm21 *f = k.Form21();
    // Filter entries count from 1, and odsylacze::filtr_audio_wideo() puts audio first: 1 is
    // audio, 2 is video.
    f->FileNameEdit1->FilterIndex = wideo ? 2 : 1;
    f->FileNameEdit1->setText(adres);
    k.wywolanie_z_panelu_plikow = true;
    if (ostrzezenie_o_standardach(okno, pytanie_embed, true)) {
        f->FormShow();
        platform::wykonaj_dialog(f);
    }
    // The flag went up before the question, so it has to come down here even when the answer was
    // No.
    k.wywolanie_z_panelu_plikow = false;
    daj_fokus_edytorowi(okno);
}

void otworz_element_html5_z_adresem(TForm1 &okno, const QString &adres, bool wideo)
{
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    // The two dialogs are different types, so both branches are cast to their common base; without
    // that the conditional expression would have no single type.
    KreatorMediow *f = wideo ? static_cast<KreatorMediow *>(k.Form47())
                             : static_cast<KreatorMediow *>(k.Form48());
    f->FileNameEdit1->setText(adres);
    k.wywolanie_z_panelu_plikow = true;
    f->FormShow();
    platform::wykonaj_dialog(f);
    k.wywolanie_z_panelu_plikow = false;
    daj_fokus_edytorowi(okno);
}

// --- registration ------------------------------------------------------------------------

void zarejestruj_wizards_links(TForm1 &okno)
{
    // Creating the object first registers the dialog factories before any command can ask for a
    // dialog.
    kreatory_odsylaczy(okno);
    TForm1 *o = &okno;
    auto dodaj = [&](const char *nazwa, void (*f)(TForm1 &)) {
        // The stored lambda outlives this function, so it copies the window pointer and the
        // handler's address. The sender is ignored because the handlers take only the window.
        okno.rejestr.dodaj(QString::fromLatin1(nazwa), [o, f](QObject *) { f(*o); });
    };
    dodaj("MenuItem15Click", MenuItem15Click);
    dodaj("MenuItem60Click", MenuItem60Click);
    dodaj("MenuItem286Click", MenuItem286Click);
    dodaj("MenuItem273Click", MenuItem273Click);
    dodaj("MenuItem489Click", MenuItem489Click);
    dodaj("MenuItem214Click", MenuItem214Click);
    dodaj("MenuItem232Click", MenuItem232Click);
    dodaj("MenuItem496Click", MenuItem496Click);
    dodaj("MenuItem495Click", MenuItem495Click);
    const QList<odsylacze::Komunikator> &k = odsylacze::komunikatory();
    // The handler name comes from the table and the index is captured by value, so row 0 answers
    // to MenuItem268Click and opens the dialog for service 0. Names in the table must stay in step
    // with the 268 + `usluga` of the trail.
    for (int i = 0; i < k.size(); ++i)
        okno.rejestr.dodaj(QString::fromLatin1(k[i].obsluga),
                           [o, i](QObject *) { otworz_status_komunikatora(*o, i); });
}
