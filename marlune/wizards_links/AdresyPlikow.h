// Files put into attributes by the link and media dialogs: the address of
// a chosen file for the active document, with the two warnings, and the
// address a file field's text stands for.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TForm1;

namespace odsylacze {

// Whether a file lies on the file system of the document; relative
// addresses exist only within one. Tests replace the comparison.
using TenSamSystemPlikow = std::function<bool(const QString &dokument, const QString &plik)>;
TenSamSystemPlikow ustaw_porownanie_systemow_plikow(TenSamSystemPlikow porownanie);
bool ten_sam_system_plikow(const QString &dokument, const QString &plik);

// The document has never been saved ("Bez nazwy" or no path at all).
bool dokument_bez_nazwy(const QString &biezacy_plik);

// The address of a chosen file (full path) for the active document: for a
// document never saved, after the untitled message (icon `ikona`, OK and
// Cancel), the file:/// address; for a file on another file system, after
// the other-drive warning, the file:/// address; otherwise the address
// relative to the document. Names are percent-encoded. Empty after a
// Cancel. The answer goes to odpowiedz_komunikatu, the address to
// sciezka_wzgledna.
std::optional<QString> adres_wybranego_pliku(TForm1 &okno, QWidget *wlasciciel,
                                             const QString &plik, unsigned ikona);

// A PHP document: typed values may be PHP code and go in as typed.
bool dokument_php(const TForm1 &okno);

// The address a file field's text stands for in the markup: a typed
// absolute path (one "/" first, the file there or not) as its file:///
// address; anything else (an address made from a chosen file, a typed URL,
// a "//" network address, a relative address) as it stands.
QString adres_z_pola(const QString &tekst);

} // namespace odsylacze
