// Taking a document out of the editor: validation and formatting, preview
// in browsers, printing. One registration call for the subsystem; each
// feature registers its own handlers from here.
#pragma once

class TForm1;

void zarejestruj_publikowanie(TForm1 &okno);
