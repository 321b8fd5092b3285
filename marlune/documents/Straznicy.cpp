/*
 * Small guards and resets that commands run on the window's active editor. The functions keep no
 * state of their own: those that need an editor ask the window for the active one at each call and
 * cope with there being none.
 */
#include "Straznicy.h"

#include "shell/Unit1.h"

#include <QAction>
#include <komunikat.h>

void kom_zablokowane_plik_tylko_do_odczytu(QWidget *wlasciciel)
{
    pokaz_komunikat(wlasciciel,
                    QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\"."),
                    QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONINFORMATION);
}

bool zablokowane_tylko_do_odczytu(TForm1 &okno, QWidget *wlasciciel)
{
    TSynEdit *e = okno.aktywny_edytor();
    // With no editor the command is stopped silently: the message speaks only of a read-only file.
    if (!e)
        return true;
    if (!e->ReadOnly())
        return false;
    kom_zablokowane_plik_tylko_do_odczytu(wlasciciel ? wlasciciel : &okno);
    return true;
}

void wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:901"));
    for (const char *n : {"MenuItem966", "MenuItem973", "MenuItem971", "MenuItem972"})
        if (QAction *a = okno.pozycja(QString::fromLatin1(n)))
            a->setEnabled(false);
    // The flag is only read here, so it stays set after the marks are hidden.
    if (okno.walidacja_postawila_znacznik)
        if (TSynEdit *e = okno.aktywny_edytor())
            e->pokaz_znaczniki_walidacji(false);
}

void odznacz_zaznaczony_tekst(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setSelection(0, 0);
}
