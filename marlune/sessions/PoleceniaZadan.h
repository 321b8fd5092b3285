// The commands that write a new to-do task and open the to-do list.
#pragma once

class QObject;
class TForm1;

// "Edycja" > "Wstaw zadanie do wykonania" (and its pop-up twin).
void MenuItem453Click(TForm1 &okno, QObject *nadawca);
void MenuItem456Click(TForm1 &okno, QObject *nadawca);
// "Edycja" > "Lista zadań do wykonania" (its pop-up twin, the toolbar button).
void MenuItem151Click(TForm1 &okno, QObject *nadawca);
void MenuItem457Click(TForm1 &okno, QObject *nadawca);
void SpeedButton56Click(TForm1 &okno, QObject *nadawca);

void zarejestruj_zadania(TForm1 &okno);
