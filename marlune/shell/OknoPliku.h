// The file chooser asked as a file dialog component of the design is set
// up: its title, filter, filter line and folder; a save also proposes the
// component's file name and asks before replacing a file.
#pragma once

#include <dialogi.h>

struct TFileDialog;

namespace marlune {

platform::ZapytanieOPlik zapytanie_o_plik(const TFileDialog &d, platform::ZapytanieOPlik::Rodzaj rodzaj);

} // namespace marlune
