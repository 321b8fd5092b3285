// Where the open dialogs start, for the wizards and commands that offer a
// file: kept apart from Dokumenty.h so that they need not see the whole
// documents subsystem.
#pragma once

#include <QString>

class TForm1;

// The folder of the last opened document; empty before the documents
// subsystem exists.
QString ostatni_katalog_okna(const TForm1 &okno);
