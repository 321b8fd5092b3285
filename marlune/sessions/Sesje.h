// Sessions, snippets and to-do tasks: the subsystem's one registration call.
#pragma once

class TForm1;

void zarejestruj_sesje(TForm1 &okno);
