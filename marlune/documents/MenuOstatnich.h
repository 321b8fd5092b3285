// "Plik" > "Ostatnio otwierane": the ten entry commands (also run by their
// twins in the toolbar's drop-down), "Otwórz wszystkie", "Usuń niedostępne",
// "Wyczyść listę" with their pop-up twins, and the toolbar button that
// drops the list down.
#pragma once

class QObject;
class TForm1;

// Entry `slot` (1 to 10, menu order): opens it through ost_otwierane.
void otworz_ostatni(TForm1 &okno, int slot);

void MenuItem655Click(TForm1 &okno, QObject *nadawca);   // "Otwórz wszystkie"
void MenuItem657Click(TForm1 &okno, QObject *nadawca);   // its pop-up twin
void MenuItem660Click(TForm1 &okno, QObject *nadawca);   // "Usuń niedostępne"
void MenuItem658Click(TForm1 &okno, QObject *nadawca);   // its pop-up twin
void MenuItem661Click(TForm1 &okno, QObject *nadawca);   // "Wyczyść listę"
void MenuItem659Click(TForm1 &okno, QObject *nadawca);   // its pop-up twin
void SpeedButton62Click(TForm1 &okno, QObject *nadawca); // the drop-down

// Registers the handlers above and the ten entry handlers.
void zarejestruj_menu_ostatnich(TForm1 &okno);
