// Documents and tabs: the tab model, opening, saving, closing and creating
// documents, the document kind and language, the three code pages, the
// encoding declaration and bookmark comment kept inside documents, and the
// recent-files list. Everything acts on the main window passed in; the
// active document is the editor of the active page of PageControl1.
#pragma once

#include "KrokiPliku.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QAction;
class TForm1;
class TForm13;
class TForm27;
class TSynEdit;

namespace marlune {

inline const QString BEZ_NAZWY = QStringLiteral("Bez nazwy");
inline const QString PRZEDROSTEK_KODOWANIA = QStringLiteral(" Kodowanie: ");
inline const QString PRZEDROSTEK_JEZYKA = QStringLiteral(" Język dokumentu: ");

// One of the twelve document languages with what it sets.
struct JezykDokumentu {
    const char *nazwa;          // "XHTML", "PHP z HTML 5", ... (UTF-8)
    const char *rodzaj;         // rodzaj_dokumentu: "HTML", "HTML 5", "CSS", ...
    int tryb_xhtml;
    int tryb_html5;
    const char *pozycja_menu;   // main-menu check item
    const char *pozycja_popup;  // its twin in PM_SynEdit
    const char *podswietlacz;   // highlighter name, see TSynEdit::ustaw_podswietlacz
};
// The twelve languages in the order of the tab change's table; nullptr for
// an unknown name.
const std::array<JezykDokumentu, 12> &jezyki_dokumentow();
const JezykDokumentu *znajdz_jezyk(const QString &nazwa);

// The three code pages of documents.
enum class StronaKodowa { UTF8, ISO88592, Windows1250 };
QString nazwa_strony_kodowej(StronaKodowa s);   // "UTF-8", "ISO-8859-2", "Windows-1250"
QString etykieta_kodowania(StronaKodowa s);     // " Kodowanie: UTF-8" ...
// The code page a label names; false for any other text.
bool strona_z_etykiety(const QString &etykieta, StronaKodowa &s);

// Single-byte code pages <-> UTF-8. Decoding never fails and never loses a
// byte (the five bytes Windows-1250 leaves undefined become U+0081, U+0083,
// U+0088, U+0090, U+0098 and go back to the same bytes).
QByteArray dekoduj_do_utf8(QByteArrayView bajty, StronaKodowa s);
// Length in UTF-8 of `rozmiar` bytes of the code page, of which `wysokie`
// counts each byte from 0x80 up.
qint64 dlugosc_utf8(StronaKodowa s, const std::array<qint64, 128> &wysokie, qint64 rozmiar);
// Characters the code page lacks are left out and counted in `pominiete`; a
// byte that begins no well-formed UTF-8 character goes as it is, alone.
QByteArray koduj_z_utf8(QByteArrayView utf8, StronaKodowa s, qsizetype *pominiete = nullptr);
// Characters of well-formed UTF-8 that the code page lacks.
qsizetype znaki_spoza_strony(QByteArrayView utf8, StronaKodowa s);
bool poprawny_utf8(QByteArrayView bajty);

// Declarations looked for in a document (ASCII letters compared in lower
// case). Number of the first pattern of the declaration table found (1 to
// 18), 0 when none; `css` allows the "@charset" patterns, `do_wzorca` stops
// the search after that pattern (15 for the label update).
int znajdz_deklaracje(QByteArrayView tekst, bool css, int do_wzorca = 18);

// How a file enters a tab; the callers differ in the order of the tests and
// in what follows.
enum class WariantOtwarcia {
    Polecenie,      // "Otwórz", open at caret: limit, already open, load
    Upuszczenie,    // dropped files: as Polecenie, and the last folder is kept
    Ostatnie,       // recent files: already open first, then the limit
    Przekazanie,    // second start hand-over: as Polecenie
    WierszPolecen,  // command line at start-up: into the first tab, no tests
    Sesja,          // a session's file: already open first, then the limit
                    // (a refusal ends the session's opening); a failed load
                    // closes its tab again
    PanelPlikow,    // the side panel's file list: already open first, then the limit
};
enum class WynikOtwarcia { Otwarty, JuzOtwarty, Odmowa, Blad };

// The one check of what a tab may read, used by the open routine (and so by
// the hand-over, dropped files, "Otwórz" and recent files) and by open at
// caret: a descriptor open for reading the regular file at `sciezka`, or -1
// (errno set) when nothing readable is there or it is no regular file (a
// folder, a FIFO, a device, a socket: EISDIR or ENXIO). It never waits and
// never opens a device: the path is looked at first and opened (with
// O_NONBLOCK) only when it names a regular file, and what was opened is
// checked again, in case the path changed meanwhile.
int otworz_zwykly_plik(const QString &sciezka);
// Something exists under the path and it is no regular file.
bool istnieje_lecz_nie_plik(const QString &sciezka);

} // namespace marlune

namespace marlune::dokumenty {
// The clock of files as the editor reads it to decide whether a file's
// times can be trusted: a write within one tick of the file system's clock
// leaves the times as they were, so a file written less than `prog_ms` ago
// is not trusted by them. Tests make the ticks coarse, as FAT's 2 s are,
// and the wait short.
struct ZegarPlikow {
    qint64 takt_ms = 0;     // file times rounded down to this tick; 0: as stat gives them
    qint64 prog_ms = 3000;  // a time this old no later write can leave unchanged
};
// Puts the validation results away before a command replaces the text:
// hides and empties the list, clears the marks, disables the commands
// that step through them.
void schowaj_wyniki_walidacji(TForm1 &okno);
} // namespace marlune::dokumenty

// State of the documents subsystem, one per main window (TForm1::dokumenty).
// The window's file steps are announced to its hooks and cut to its sizes
// (see KrokiPliku.h).
class Dokumenty : public QObject, public marlune::dokumenty::UstawieniaKrokowPliku {
    Q_OBJECT
public:
    explicit Dokumenty(TForm1 &okno);
    ~Dokumenty() override;

    TForm1 &okno;

    // Language chosen by a new-document command; the tab change sets it.
    QString jezyk_dokumentu = QStringLiteral("HTML 5");
    bool odmowa_nowej_karty = false;
    bool zamykanie_anulowane = false;
    bool zamykanie_po_usunieciu_pliku = false;
    bool przeciaganie_karty = false;       // a tab drop is being processed
    bool sa_komunikaty_walidacji = false;  // the validation list holds messages
    QString ostatni_katalog;               // where the open dialog starts
    marlune::dokumenty::ZegarPlikow zegar_plikow;

    // Recent files: entries 1..10 at indices 0..9, newest first.
    std::array<QString, 10> lista_ostatnio_otwieranych;
    int liczba_ostatnio_otwieranych = 0;

    // Handshake with the new-document chooser.
    bool nowy_dokument_zatwierdzony = false;
    bool nowy_dokument_anulowany = false;

    // The page skeleton wizard, shown for new (X)HTML documents when the
    // setting asks for it; its subsystem installs it. Until then a new
    // document goes on as after a wizard closed without inserting anything.
    std::function<void()> szkielet_strony;

    // The one instance of the encoding choice and of the new-document
    // chooser (made by the program entry with the other dialogs, or on
    // first use).
    TForm13 *Form13() const;
    TForm27 *Form27() const;

    // Files dropped on this editor open as files dropped on the window.
    void przyjmuj_upuszczone(TSynEdit *e);

signals:
    // A new tab's editor was created from `wzor` (the editor active before);
    // subsystems connect their editor event handlers here.
    void nowy_edytor(TSynEdit *edytor, TSynEdit *wzor);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};

// Registers the handlers of this subsystem and creates its state.
void zarejestruj_dokumenty(TForm1 &okno);

// --- tab model ------------------------------------------------------------
// Pages of PageControl1 less the parked designed page.
int liczba_dokumentow(const TForm1 &okno);
// Active tab is "Bez nazwy"/"*Bez nazwy" and its editor unmodified.
bool nietknieta_karta_bez_nazwy(const TForm1 &okno);
bool czy_mozna_otworzyc_nowa_karte(TForm1 &okno);
// Adds a new active tab "Bez nazwy" with an editor copied from the active
// one. Refuses (with the limit message, false) when 50 documents are open.
bool otworz_nowa_karte(TForm1 &okno);
void ustaw_menu_zamykania_karty(TForm1 &okno);
// The same without the trail: the close items' caption and state, and the
// file items', for the tabs as they are. The tab bar asks for it whenever a
// tab comes or goes, is made active or gets its caption.
void odswiez_menu_zamykania_karty(TForm1 &okno);
void PageControl1Change(TForm1 &okno, QObject *nadawca);
// Window title from a path and a read-only flag.
void ustaw_tytul_okna(TForm1 &okno, const QString &sciezka, bool tylko_do_odczytu);
// Tab caption of a path: the file name with every "&" doubled.
QString podpis_karty(const QString &sciezka);
// Owner write permission bit missing (or the file cannot be examined).
bool plik_tylko_do_odczytu(const QString &sciezka);
// The same file: canonical paths compared exactly.
bool te_same_sciezki(const QString &a, const QString &b);

// --- document kind and language ------------------------------------------
void ustal_rodzaj_dokumentu_na_podstawie_rozszerzenia(TForm1 &okno, const QString &nazwa);
void ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(TForm1 &okno, const QString &nazwa,
                                                              bool pobrany);
void ustaw_html_lub_xhtml(TForm1 &okno);
bool dokument_html(TForm1 &okno, const QString &nazwa);
bool dokument_obslugiwany(TForm1 &okno, const QString &nazwa);
// Applies a language to the active document: highlighter, kind, flags,
// check marks, tab slot and status panel 7 (the language commands).
void ustaw_jezyk_dokumentu(TForm1 &okno, const QString &jezyk);

// --- code pages -------------------------------------------------------------
// Mode 1: `wiersze_pliku` (UTF-8) encoded into the code page of status panel
// 6; characters the page lacks are counted first and the user is asked:
// false when the save must not go on. Mode 2: the raw bytes of a file decoded
// to UTF-8 by the declaration found in them (asking or warning as needed).
bool konwersja(TForm1 &okno, int tryb, QByteArray &wiersze_pliku);
void uaktualnij_kodowanie(TForm1 &okno);

// --- in-document markers ----------------------------------------------------
void zapisz_kodowanie_i_zakladki(TForm1 &okno, const QString &tryb);
void ustaw_zakladki(TForm1 &okno);
void usun_wszystkie_zakladki(TForm1 &okno);
void aktualizuj_zaznaczenia_zakladek_w_menu(TForm1 &okno);

// --- opening -----------------------------------------------------------------
marlune::WynikOtwarcia otworz_plik_w_karcie(TForm1 &okno, const QString &sciezka,
                                            marlune::WariantOtwarcia wariant =
                                                marlune::WariantOtwarcia::Polecenie);
// What przywroc_przerwany_zapis came to.
enum class PrzerwanyZapis {
    Brak,      // no regular file under the name and nothing to put back: the caller says the file is missing
    Plik,      // a regular file is under the name (there all along, or put back)
    Zgloszony, // none, and the user was told where its text is or why the name could not be looked at
};
// A file missing where an interrupted save left its text under a hidden
// name beside it: the user is told and asked, and on "Tak" the text the
// save wrote is put back under the name (the question says which, where
// there are more); on "Nie", or where which text is newer is not known,
// the texts get kept names the user sees, and a message gives them (the
// only message: the caller adds none). A look at the name that fails
// with anything but "no such file" is said with its reason, never taken
// for a missing file.
PrzerwanyZapis przywroc_przerwany_zapis(TForm1 &okno, const QString &sciezka);
// No file is under the name `sciezka`, and an interrupted save left its
// text beside it: przywroc_przerwany_zapis asks about it.
bool jest_tekst_przerwanego_zapisu(const QString &sciezka);
void FormDropFiles(TForm1 &okno, QObject *nadawca, const QStringList &pliki);
void MenuItem4Click(TForm1 &okno, QObject *nadawca);

// --- saving --------------------------------------------------------------------
// "Zapisz": afterwards the active editor is unmodified exactly when written.
void MenuItem6Click(TForm1 &okno, QObject *nadawca);
void MenuItem117Click(TForm1 &okno, QObject *nadawca);   // "Zapisz jako..."
void MenuItem727Click(TForm1 &okno, QObject *nadawca);   // "Zapisz wszystkie"

// --- closing -------------------------------------------------------------------
void MenuItem225Click(TForm1 &okno, QObject *nadawca);   // close core
void MenuItem601Click(TForm1 &okno, QObject *nadawca);
void MenuItem245Click(TForm1 &okno, QObject *nadawca);   // close other tabs
void MenuItem672Click(TForm1 &okno, QObject *nadawca);   // close all tabs
void MenuItem803Click(TForm1 &okno, QObject *nadawca);   // close saved tabs
// Closes the active tab as every closing caller does: refresh the close
// menu, then fire MenuItem225.
void zamknij_aktywna_karte(TForm1 &okno);

// --- new documents ----------------------------------------------------------------
void MenuItem570Click(TForm1 &okno, QObject *nadawca);
// Sets the globals, check marks and panel 7 of the new-document type 0..11.
void ustaw_typ_nowego_dokumentu(TForm1 &okno, int indeks);

// --- recent files -------------------------------------------------------------------
void update_ostatnio_otwierane(TForm1 &okno, const QString &sciezka);
void ost_otwierane(TForm1 &okno, int n);
// Reads the stored list into memory and builds the recent menu (start-up).
void wczytaj_ostatnio_otwierane(TForm1 &okno);
