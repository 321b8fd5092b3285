// The settings dialogs: "Ustawienia edytora", "Skróty klawiaturowe" and
// "Dane użytkownika", their menu commands and their dialogs (3, 18, 16).
#pragma once

class TForm1;

void zarejestruj_ustawienia(TForm1 &okno);
