// Guards every document command relies on.
#pragma once

class QWidget;
class TForm1;

// The one refusal of every text-changing command on a read-only document,
// owned by the window the command belongs to.
void kom_zablokowane_plik_tylko_do_odczytu(QWidget *wlasciciel);

// Convenience for commands: true (after the message) when the active editor
// is read-only or missing, so the command must stop.
bool zablokowane_tylko_do_odczytu(TForm1 &okno, QWidget *wlasciciel = nullptr);

// Disables the four next/previous validation message commands and hides
// the validation marks of the active editor.
void wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(TForm1 &okno);

// Leaves the active editor without a selection.
void odznacz_zaznaczony_tekst(TForm1 &okno);
