// Running the outside checker and formatter `tidy`, shared by the
// validation, the formatting dialog and its version query: where the program
// is, the child process with its fixed environment and argument list, the
// busy box that keeps the window painted and lets the user stop it, and the
// reading of what it wrote.
#pragma once

#include "documents/Dokumenty.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class QWidget;
class TForm1;

namespace marlune {

// Options put before every command's own ones: a configuration file
// (~/.tidyrc, /etc/tidy.conf) may switch on the emacs message form, quiet
// or muted output or writing back into the checked file, none of which the
// commands can read or want.
QStringList stale_opcje_tidy();

// "tidy" in the program folder when there is an executable file of that
// name, else its absolute path on PATH; empty when neither is found.
QString sciezka_programu_tidy(const QString &katalog_programu);

// True when tidy can be found; otherwise the missing-program message is
// shown, owned by `wlasciciel`.
bool czy_jest_program_Tidy(TForm1 &okno, QWidget *wlasciciel);
// The text of that message for a program folder.
QString komunikat_brak_tidy(const QString &katalog_programu);

// Which streams a run keeps.
enum class StrumienieTidy { Wyjscie, Bledy, Oba };

struct WynikTidy {
    bool uruchomiony = false;  // the process started
    bool anulowany = false;    // the user stopped it
    bool zakonczony = false;   // it ended by itself (not crashed, not killed)
    int kod = -1;              // exit code when it ended by itself
    QByteArray wyjscie;        // standard output
    QByteArray bledy;          // standard error
    // A run whose texts can be trusted: started, ended by itself with
    // tidy's exit codes 0, 1 or 2, not stopped, and wrote something.
    bool udany() const;
};

// Runs tidy with `argumenty` (no shell), LC_ALL=C, HTML_TIDY=/dev/null,
// a private empty working folder and no standard input. While it runs a
// modal busy box captioned `podpis` with "Anuluj" stands over `wlasciciel`
// (shown after a short moment, so quick runs do not flicker); "Anuluj"
// kills the process. One run at a time per window: a second one asked for
// meanwhile is refused (returns a result that did not start).
WynikTidy uruchom_tidy(TForm1 &okno, QWidget *wlasciciel, const QString &program,
                       const QStringList &argumenty, const QString &podpis, StrumienieTidy strumienie);
// True while a run of this window is under way.
bool tidy_pracuje(const TForm1 &okno);

// Splits tidy's text into lines at LF, CR LF or CR; the last line is kept
// even without a line end (but an empty one after the last line end is
// not). With `zwijanie` an empty line never follows an empty line.
QStringList podziel_tekst_tidy(QStringView tekst, bool zwijanie);
// The same lines of UTF-8 bytes, as start and length in `tekst`.
struct ZakresWiersza {
    qsizetype od = 0;
    qsizetype dlugosc = 0;
};
std::vector<ZakresWiersza> podziel_bajty_tidy(QByteArrayView tekst, bool zwijanie);

// The summary line tidy writes after its messages: "Tidy found 2
// warnings and 0 errors!", "No warnings or errors were found.", an older
// tidy's "1 warning, 0 errors were found!".
bool wiersz_podsumowania_tidy(QByteArrayView wiersz);
bool wiersz_podsumowania_tidy(QStringView wiersz);

// The first line of the paragraph tidy writes after its summary when the
// document has errors it will not format it with.
inline constexpr char BLEDY_PRZED_FORMATOWANIEM[] = "This document has errors that must be fixed before";

// Tidy ends its report (without "--quiet", which would also drop the
// summary and the "Info:" messages about the document) with advice:
// paragraphs that explain in general terms what some of its messages are
// about (the alt and summary attributes, <font> and CSS, escaped URIs,
// character codes, the accessibility guidelines, ...), then its site,
// mailing list and a plea for translators. Tidy 5.6 has no option that
// leaves them out but keeps the summary ("--mute" takes no advice's key).
// All of it follows the last summary line and the paragraph on errors
// that may follow that line: the length of `tekst` up to there. Without a
// summary, the length before tidy's site and links and the blank lines
// leading to them; the whole length when it has none of them either.
qsizetype dlugosc_bez_porad_tidy(QByteArrayView tekst);

// The code page the encoding label of the active tab names (case-insensitive
// substring); UTF-8 when it names none.
StronaKodowa strona_z_etykiety_tidy(const QString &etykieta);

// Tidy's text as the editor's text. In UTF-8 mode tidy writes UTF-8. In raw
// mode (the two single-byte code pages) its messages hold every byte of the
// document as if it were a Latin-1 character written in UTF-8, while the
// formatted document is the raw bytes themselves.
QString komunikaty_tidy_na_tekst(const QByteArray &bajty, StronaKodowa strona);
QString wyjscie_tidy_na_tekst(const QByteArray &bajty, StronaKodowa strona);

// The save question asked before a command that needs the saved file.
inline const QString PYTANIE_O_ZAPIS = QStringLiteral(
    "Przed wykonaniem wybranej operacji należy zapisać dokument.\r\n"
    "Czy chcesz teraz zapisać dokument?\r\n"
    "Jeżeli wybierzesz 'Nie' uruchamianie wybranej operacji zostanie anulowane.");

// Asks the save question when the active document has unsaved changes or
// no name, and saves on "Tak". True when afterwards the active document is
// saved under a name.
bool zapisany_przed_tidy(TForm1 &okno);

} // namespace marlune
