/*
 * Builds the per-window state of these commands and hooks them up to the main window. Registration
 * creates the state object, and the accessor later finds it among the window's direct children, so
 * registration has to come first. The two dialogs are handed to the window registry as factories
 * under the numbers 37 and 43, and the static casts in the getters rely on those same numbers.
 */
#include "DokumentyDodatki.h"

#include "MenuOstatnich.h"
#include "OperacjePlikowe.h"
#include "PasekKart.h"
#include "PlikPrzyKursorze.h"
#include "Unit43.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "unit37.h"

#include <stdexcept>

DokumentyDodatki::DokumentyDodatki(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("DokumentyDodatki"));
    TForm1 *w = &o;
    RejestrOkien &okna = rejestr_okien(o);
    okna.zglos_okno(37, [w] { return new TForm37(*w); });
    okna.zglos_okno(43, [w] { return new TForm43(*w); });
}

TForm37 *DokumentyDodatki::Form37() const
{
    return static_cast<TForm37 *>(rejestr_okien(okno).formularz(37));
}

TForm43 *DokumentyDodatki::Form43() const
{
    return static_cast<TForm43 *>(rejestr_okien(okno).formularz(43));
}

DokumentyDodatki::~DokumentyDodatki() = default;

DokumentyDodatki &dokumenty_dodatki(const TForm1 &okno)
{
    auto *d = okno.findChild<DokumentyDodatki *>(QString(), Qt::FindDirectChildrenOnly);
    if (!d)
        throw std::logic_error("documents periphery not registered");
    return *d;
}

void zarejestruj_dokumenty_dodatki(TForm1 &okno)
{
    // The QObject parent set in the constructor owns the object, so the pointer is not kept here.
    new DokumentyDodatki(okno);
    podlacz_pasek_kart(okno);
    TForm1 *o = &okno;
    okno.rejestr.dodaj(QStringLiteral("MenuItem545Click"), [o](QObject *n) { MenuItem545Click(*o, n); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem1Click"), [o](QObject *n) { MenuItem1Click(*o, n); });
    zarejestruj_menu_ostatnich(okno);
    zarejestruj_operacje_plikowe(okno);
    zarejestruj_plik_przy_kursorze(okno);
    zarejestruj_wczytywanie_z_internetu(okno);
}
