// Registration of the form wizard, its element dialog and the text
// formatting dialog: their menu and toolbar handlers and dialogs 19, 26, 35.
#pragma once

class TForm1;

void zarejestruj_formularze(TForm1 &okno);
