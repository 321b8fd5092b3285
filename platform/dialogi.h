// Modal dialogs behind seams: file choice, colour, font and exec() of our
// own dialogs. Tests install handlers that answer at once, so no test ever
// waits on a modal window.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractProxyModel;
class QDialog;
class QFileDialog;
class QObject;
class QWidget;

namespace platform {

struct ZapytanieOPlik {
    enum Rodzaj { Otworz, OtworzWiele, Zapisz, Folder } rodzaj = Otworz;
    QString tytul;
    QString filtr;            // "Opis|*.a;*.b|Opis 2|*.c", as the design gives it
    int indeks_filtra = 1;    // 1-based line of the filter
    QString folder;
    QString nazwa;            // proposed file name
    bool pytaj_o_nadpisanie = true;
    // Lists folders and files the user may run, nothing else (a program
    // has no extension to filter on here).
    bool tylko_programy = false;
    // (Otworz, OtworzWiele) A name of no file that this takes is chosen as
    // typed, where the dialog would refuse it: the program has the file's
    // text to give back under that name.
    std::function<bool(const QString &sciezka)> przyjmij_brakujacy;
};

struct WyborPliku {
    bool ok = false;
    QStringList pliki;
    int indeks_filtra = 1;
};

using ObslugaWyboruPliku = std::function<WyborPliku(const ZapytanieOPlik &)>;
ObslugaWyboruPliku ustaw_obsluge_wyboru_pliku(ObslugaWyboruPliku obsluga);
WyborPliku wybierz_plik(QWidget *wlasciciel, const ZapytanieOPlik &z);

// The model in front of Qt's own file dialog: sizes and modification times
// in the program's default locale (the file model writes them in the
// system's), a Polish size under 1 KiB in the form its number takes
// ("1 bajt", "2 bajty", "5 bajtów"); with `tylko_programy` folders and
// executable files only.
QAbstractProxyModel *model_okna_plikow(bool tylko_programy, QObject *rodzic);

// Qt's own file dialog set up for a request as `wybierz_plik` shows it
// (tests show it without waiting on it), and the 1-based filter line
// chosen in it. Each time the rows shown change (the folder read, another
// filter line), the detail view's size, type and date columns widen to
// their texts and the dialog, within its screen, to its columns. The
// folder and file type lists are named by their labels, as the file name
// field is.
void przygotuj_okno_plikow(QFileDialog &d, const ZapytanieOPlik &z);
// The dialog wybierz_plik shows for a request, set up by
// przygotuj_okno_plikow, and taking the missing names the request takes.
std::unique_ptr<QFileDialog> okno_plikow(QWidget *wlasciciel, const ZapytanieOPlik &z);
// Whether rows shown since the columns were last fitted still wait for
// that (it comes on the next turn of the event loop): what the columns
// show is measured once it is false.
bool kolumny_czekaja(const QFileDialog &d);
int wybrany_filtr(const QFileDialog &d, const ZapytanieOPlik &z);

// The Qt name filters of a design filter, one per line, as Qt reads and
// shows them: "Opis|*.a;*.b" -> "Opis (*.a *.b)", "Opis (*.a; *.b)|*.a;*.b"
// -> "Opis (*.a *.b)" (Qt splits the parenthesised patterns at blanks);
// "*.*" takes every file, as "*": "Wszystkie pliki (*.*)|*.*" ->
// "Wszystkie pliki (*)".
QStringList filtry_qt(const QString &filtr);

// exec() of a dialog; the handler gets the dialog ready to be filled in and
// returns the result code (QDialog::Accepted / Rejected).
using ObslugaDialogu = std::function<int(QDialog *)>;
ObslugaDialogu ustaw_obsluge_dialogow(ObslugaDialogu obsluga);
int wykonaj_dialog(QDialog *dialog);

using ObslugaKoloru = std::function<bool(QColor &kolor)>;
ObslugaKoloru ustaw_obsluge_koloru(ObslugaKoloru obsluga);
// Colour dialog with the given custom colours; false when cancelled.
bool wybierz_kolor(QWidget *wlasciciel, QColor &kolor, const QList<QColor> &wlasne = {});

using ObslugaCzcionki = std::function<bool(QFont &czcionka)>;
ObslugaCzcionki ustaw_obsluge_czcionki(ObslugaCzcionki obsluga);
bool wybierz_czcionke(QWidget *wlasciciel, QFont &czcionka);

} // namespace platform
