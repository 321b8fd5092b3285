/*
 * Connects handler names to closures and form numbers to dialog factories, so that a menu command
 * can put generated script code into the active editor. A typical insertion refuses a read-only
 * document, records the start in okno.kursor_x and kursor_y, builds the text for that column,
 * replaces the selection and places the caret relative to the start. The recording must come
 * before the insertion, because indentation and caret position both depend on it. The loop and
 * switch commands also share a flag with their dialog through the window's Skrypty object.
 */
#include "Skrypty.h"

#include "Fragmenty.h"
#include "OknaSkryptow.h"
#include "Unit51.h"
#include "Unit53.h"
#include "shell/Uruchamianie.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

using namespace skrypty;

Skrypty::Skrypty(TForm1 &o) : QObject(&o), okno(o)
{
    // skrypty_okna() finds the object by this name, so both strings must stay equal; otherwise
    // each call would create a new object with cleared flags.
    setObjectName(QStringLiteral("Skrypty"));
}

Skrypty &skrypty_okna(TForm1 &okno)
{
    // Looks among the window's direct children and creates the object on first use. The window is
    // its parent and deletes it, so callers must not.
    if (auto *s = okno.findChild<Skrypty *>(QStringLiteral("Skrypty"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new Skrypty(okno);
}

void zapamietaj_kursor(TForm1 &okno, TSynEdit *e)
{
    if (e->SelAvail()) {
        // The text replaces the selection, so it begins where the selection does.
        const int poczatek = e->SelStart();
        const int koniec = e->SelEnd();
        e->setCaretPos(poczatek);
        okno.kursor_x = e->CaretX();
        okno.kursor_y = e->CaretY();
        // Reading the start column and line meant moving the caret there. The selection is set
        // again because the caller's setSelText() has to replace it.
        e->setSelection(poczatek, koniec);
        return;
    }
    okno.kursor_x = e->CaretX();
    okno.kursor_y = e->CaretY();
}

bool zamien_w_dokumencie(TForm1 &okno, const QString &szukany, const QString &zamiana)
{
    okno.slad(QStringLiteral("1:648"));
    TSynEdit *e = okno.aktywny_edytor();
    // An empty search text would match at position 0 and insert the replacement at the start of
    // the document, so it counts as not found.
    if (!e || szukany.isEmpty())
        return false;
    const qsizetype gdzie = e->Text().indexOf(szukany, 0, Qt::CaseInsensitive);
    if (gdzie < 0)
        return false;
    // The match is selected first, so setSelText() replaces exactly that range and leaves the text
    // after it untouched.
    e->setSelection(int(gdzie), int(gdzie + szukany.size()));
    e->setSelText(zamiana);
    return true;
}

namespace {

// --- snippets ---------------------------------------------------------------------

void wstaw(TForm1 &okno, const Fragment &f)
{
    okno.slad(QString::fromLatin1(f.slad));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    // Must run before setSelText(): uloz_fragment() needs the start column, and the Pozycja rule
    // below counts lines from the recorded start.
    zapamietaj_kursor(okno, e);
    // The PHP frame goes around a selection.
    if (qstrcmp(f.obsluga, "MenuItem97Click") == 0 && e->SelAvail() && !e->SelText().isEmpty()) {
        e->setSelText(QStringLiteral("<?php ") + e->SelText() + QStringLiteral(" ?>"));
        e->setFocus();
        return;
    }
    const Wstawka w = uloz_fragment(f, ustawienie_profesjonalne_nawiasy_klamrowe(), okno.tryb_xhtml,
                                    okno.kursor_x);
    e->setSelText(w.tekst);
    switch (w.rodzaj) {
    case RegulaKursora::WLewo:
        // The caret stands behind the inserted text; w_lewo is a distance to the left, hence the
        // minus sign.
        przesun_kursor_w_wierszu(okno, -w.w_lewo);
        break;
    case RegulaKursora::Pozycja:
        e->setCaretY(okno.kursor_y + w.wiersz);
        e->setCaretX(w.kolumna);
        break;
    case RegulaKursora::Koniec:
        break;
    }
    e->setFocus();
}

void MenuItem372Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:93"));
    wstaw_znacznik_blokowy(okno, QStringLiteral("noscript"));
}

// --- for loop and switch ----------------------------------------------------------

template <class D>
D *dialog(TForm1 &okno, int numer)
{
    // The number must be one registered with zglos_okno() below and D must fit the form made
    // there; qobject_cast gives null for a form of another type.
    return qobject_cast<D *>(uruchamianie(okno).formularz(numer));
}

bool klamra_w_wierszu()
{
    return ustawienie_profesjonalne_nawiasy_klamrowe() == QLatin1String("1");
}

void instrukcja_switch(TForm1 &okno, bool php)
{
    okno.slad(php ? QStringLiteral("1:41") : QStringLiteral("1:110"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    auto *d = dialog<TForm42>(okno, 42);
    Skrypty &s = skrypty_okna(okno);
    // Cleared before the dialog opens; a flag left from an earlier confirmed run would insert code
    // even after a cancel.
    s.instrukcja_switch_zatwierdzona = false;
    d->setWindowTitle(php ? QStringLiteral("PHP - Instrukcja switch")
                          : QStringLiteral("JavaScript - Instrukcja switch"));
    platform::wykonaj_dialog(d);
    TSynEdit *e = okno.aktywny_edytor();
    if (!s.instrukcja_switch_zatwierdzona || !e)
        return;
    zapamietaj_kursor(okno, e);
    e->setSelText(uloz_wiersze(wiersze_switch(php, d->SpinEdit5->value(), d->CheckBox1->isChecked(),
                                              klamra_w_wierszu()),
                               okno.kursor_x));
    // Back to the first line of the inserted text, 8 columns right of its start: from column 5 the
    // caret goes to column 13.
    e->setCaretY(okno.kursor_y);
    e->setCaretX(okno.kursor_x + 8);
    e->setFocus();
}

void petla_for(TForm1 &okno, bool php)
{
    okno.slad(php ? QStringLiteral("1:42") : QStringLiteral("1:112"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    auto *d = dialog<TForm41>(okno, 41);
    Skrypty &s = skrypty_okna(okno);
    s.petla_for_zatwierdzona = false;
    d->setWindowTitle(php ? QStringLiteral("PHP - Pętla for") : QStringLiteral("JavaScript - Pętla for"));
    platform::wykonaj_dialog(d);
    TSynEdit *e = okno.aktywny_edytor();
    if (!s.petla_for_zatwierdzona || !e)
        return;
    zapamietaj_kursor(okno, e);
    // The variable name and the direction feed both the generated lines and kolumna_for(), so the
    // caret column fits the text that was inserted.
    const QString v = zmienna_petli(php, d->Edit1->text());
    const bool w_gore = d->RadioButton1->isChecked();
    e->setSelText(uloz_wiersze(wiersze_for(v, w_gore, klamra_w_wierszu()), okno.kursor_x));
    e->setCaretY(okno.kursor_y);
    e->setCaretX(okno.kursor_x + kolumna_for(v, w_gore));
    e->setFocus();
}

// A dialog that inserts its own text: shown after the read-only test, the
// editor gets the focus back whatever it did.
void otworz_okno(TForm1 &okno, const char *slad, int numer)
{
    okno.slad(QString::fromLatin1(slad));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (auto *d = dialog<QDialog>(okno, numer))
        platform::wykonaj_dialog(d);
    daj_fokus_edytorowi(okno);
}

// --- event attributes -------------------------------------------------------------

// One letter per command MenuItem834 .. MenuItem903: A any document, 5 HTML 5
// only, 4 not in HTML 5.
constexpr char reguly_zdarzen[] = "55555A5555555555A"   // okno
                                  "AA5A55554AA"         // formularz
                                  "AAA"                 // klawiatura
                                  "AA5555555AAAAA55"    // mysz
                                  "A5555555555555555555555"; // multimedia
// 70 letters for the commands 834 to 903 plus the terminating zero. A letter added or dropped
// stops the build instead of shifting the rules of the commands behind it.
static_assert(sizeof(reguly_zdarzen) == 71);

void wstaw_zdarzenie(TForm1 &okno, int numer)
{
    // Index into the rule table; numer must lie in 834..903, as the registration loop guarantees.
    // MenuItem859 gives 25, which is the letter 4, and its trace code is 1:685.
    const int i = numer - 834;
    okno.slad(QStringLiteral("1:%1").arg(660 + i));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const char regula = reguly_zdarzen[i];
    if (regula == '5' && !bramka_html5(okno))
        return;
    if (regula == '4' && !bramka_html4(okno))
        return;
    // The caption of the menu item is the attribute name that gets inserted, so changing a caption
    // changes the generated code.
    QAction *pozycja = okno.pozycja(QStringLiteral("MenuItem%1").arg(numer));
    if (!pozycja)
        return;
    TSynEdit *e = okno.aktywny_edytor();
    e->setSelText(pozycja->text() + QStringLiteral("=\"\""));
    // One step back from the end puts the caret between the two quotes, ready for the handler
    // code.
    przesun_kursor_w_wierszu(okno, -1);
    e->setFocus();
}

// A drop-down of a toolbar button: 3 pixels in from its left edge, 4 above
// its bottom edge.
void rozwin_menu(TForm1 &okno, const char *slad, const char *przycisk, const char *menu)
{
    okno.slad(QString::fromLatin1(slad));
    QToolButton *b = okno.przycisk(QString::fromLatin1(przycisk));
    QMenu *m = okno.popup(QString::fromLatin1(menu));
    if (!b || !m)
        return;
    m->popup(b->mapToGlobal(QPoint(3, b->height() - 4)));
}

// --- blocking -------------------------------------------------------------------

void zablokuj(TForm1 &okno, const char *slad, const char *zamiana)
{
    okno.slad(QString::fromLatin1(slad));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    // The replacement ends without a closing bracket, so attributes the tag already has, and its
    // own bracket, stay behind the new ones.
    if (zamien_w_dokumencie(okno, QStringLiteral("<body"), QString::fromLatin1(zamiana))) {
        daj_fokus_edytorowi(okno);
        return;
    }
    pokaz_komunikat(&okno,
                    QStringLiteral("Nie odnaleziono znacznika <body> w dokumencie.\r\n"
                                   "Nie można wstawić skryptu blokady."),
                    QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONINFORMATION);
}

} // namespace

void zarejestruj_skrypty(TForm1 &okno)
{
    skrypty_okna(okno);
    // The registry passes a QObject to its handlers; the commands here don't need it, so this
    // wrapper drops it.
    auto dodaj = [&okno](const QString &nazwa, std::function<void()> f) {
        okno.rejestr.dodaj(nazwa, [f = std::move(f)](QObject *) { f(); });
    };
    // The closure keeps a reference to the table entry, not a copy, so the table must outlive the
    // registered handlers.
    for (const Fragment &f : tabela_fragmentow())
        dodaj(QString::fromLatin1(f.obsluga), [&okno, &f] { wstaw(okno, f); });
    dodaj(QStringLiteral("MenuItem372Click"), [&okno] { MenuItem372Click(okno); });

    Uruchamianie &u = uruchamianie(okno);
    TForm1 *o = &okno;
    // Factories, not finished forms: a form is constructed when its factory runs. The numbers are
    // the ones dialog() and otworz_okno() ask for.
    u.zglos_okno(14, [o] { return new TForm14(*o); });
    u.zglos_okno(30, [o] { return new TForm30(*o); });
    u.zglos_okno(31, [o] { return new TForm31(*o); });
    u.zglos_okno(40, [o] { return new TForm40(*o); });
    u.zglos_okno(41, [o] { return new TForm41(*o); });
    u.zglos_okno(42, [o] { return new TForm42(*o); });
    u.zglos_okno(51, [o] { return new TForm51(*o); });
    u.zglos_okno(53, [o] { return new TForm53(*o); });
    dodaj(QStringLiteral("MenuItem390Click"), [&okno] { instrukcja_switch(okno, false); });
    dodaj(QStringLiteral("MenuItem107Click"), [&okno] { instrukcja_switch(okno, true); });
    dodaj(QStringLiteral("MenuItem394Click"), [&okno] { petla_for(okno, false); });
    dodaj(QStringLiteral("MenuItem108Click"), [&okno] { petla_for(okno, true); });
    dodaj(QStringLiteral("MenuItem374Click"), [&okno] { otworz_okno(okno, "1:95", 14); });
    dodaj(QStringLiteral("MenuItem375Click"), [&okno] { otworz_okno(okno, "1:96", 30); });
    dodaj(QStringLiteral("MenuItem397Click"), [&okno] { otworz_okno(okno, "1:115", 31); });
    dodaj(QStringLiteral("MenuItem463Click"), [&okno] { otworz_okno(okno, "1:179", 40); });
    dodaj(QStringLiteral("MenuItem592Click"), [&okno] { otworz_okno(okno, "1:466", 51); });
    dodaj(QStringLiteral("MenuItem594Click"), [&okno] { otworz_okno(okno, "1:468", 53); });

    // n is captured by value, so each handler keeps its own number after the loop has moved on.
    for (int n = 834; n <= 903; ++n)
        dodaj(QStringLiteral("MenuItem%1Click").arg(n), [&okno, n] { wstaw_zdarzenie(okno, n); });
    dodaj(QStringLiteral("SpeedButton148Click"), [&okno] {
        rozwin_menu(okno, "1:11", "SpeedButton148", "PM_JS_Zdarzenia");
    });
    dodaj(QStringLiteral("SpeedButton24Click"), [&okno] {
        rozwin_menu(okno, "1:533", "SpeedButton24", "PM_PrzyciskJSDataCzas");
    });

    dodaj(QStringLiteral("MenuItem794Click"), [&okno] {
        zablokuj(okno, "1:645", "<body oncontextmenu=\"return false\"");
    });
    dodaj(QStringLiteral("MenuItem795Click"), [&okno] {
        zablokuj(okno, "1:646", "<body onselectstart=\"return false\" onselect=\"return false\"");
    });
    dodaj(QStringLiteral("MenuItem796Click"), [&okno] {
        zablokuj(okno, "1:647", "<body ondragstart=\"return false\" ondrag=\"return false\"");
    });
}
