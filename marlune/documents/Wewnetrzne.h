// Helpers shared by the files of the documents subsystem only.
#pragma once

#include "Dokumenty.h"
#include "KartaPolecenia.h"
#include "KrokiPliku.h"

#include "shell/Unit1.h"

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

class QAction;
class TForm1;
class TSynEdit;

namespace marlune::dokumenty {

// The subsystem's state of the window; a window built without the
// subsystem is a programming fault, reported rather than dereferenced.
inline Dokumenty &stan(TForm1 &okno)
{
    if (!okno.dokumenty)
        throw std::logic_error("documents subsystem not registered");
    return *okno.dokumenty;
}

// A yes/no setting of the main key ("1" or "0") as the store holds it; the
// built-in default when the store holds nothing.
QString ustawienie(const TForm1 &okno, const char *nazwa, const char *domyslna);
// The settings this subsystem reads, as the window has them loaded.
QString zapisuj_kodowanie(const TForm1 &okno);
QString zapisuj_zakladki(const TForm1 &okno);
QString okno_szkieletu_strony(const TForm1 &okno);
QString rozszerzenie_xhtml(const TForm1 &okno);

// The shared status refresh of the active tab (modified mark and "*").
void odswiez_stan(TForm1 &okno);
// Filter list and default extension of SaveDialog1 for the active document.
void ustaw_filtr_zapisu(TForm1 &okno);

// A neighbour's routine bound by name (runs nothing while it is unbound).
void uruchom_sasiada(TForm1 &okno, const char *obsluga);
// Rebuilds the code tree: a click of the side panel's BitBtn3.
void przebuduj_drzewo_kodu(TForm1 &okno);

QAction *pozycja(const TForm1 &okno, const char *nazwa);
void zaznacz(const TForm1 &okno, const char *nazwa, bool zaznaczona);
void wlacz(const TForm1 &okno, const char *nazwa, bool wlaczona);

// The designed page has been closed and waits, hidden, behind the last page.
bool karta_zaparkowana(const TForm1 &okno);
// Icon of a tab: 152 (closable) or 153 (the lone untitled tab).
void ustaw_ikone_karty(TForm1 &okno, int indeks, int ikona);
void ustaw_ikone_pierwszej_karty(TForm1 &okno);
// Selects the next or previous visible tab, wrapping around.
void wybierz_sasiednia_karte(TForm1 &okno, bool naprzod);
// Hides and shows the tab row again.
void odswiez_pasek_kart(TForm1 &okno);
// The editor gets the read-only state of its tab's slot.
void zastosuj_tylko_do_odczytu(TForm1 &okno, int indeks);

// The highlighter the language routine gives a file of this name.
QString podswietlacz_dla_nazwy(const QString &nazwa, bool pobrany);

// The ticks of the 24 language items for one language.
void zaznacz_jezyk(const TForm1 &okno, const JezykDokumentu *jezyk);
// Kind, flags and closer of a language into the active-document values.
void ustaw_flagi_jezyka(TForm1 &okno, const JezykDokumentu &jezyk);

// The code page a file is read in, from the number of the declaration found
// in it (0 for none: the encoding dialog is asked) and what its bytes are;
// shows the warning and sets status panel 6 where the file is read other
// than its declaration says.
// A file that begins with the UTF-8 byte-order mark is UTF-8 whatever it
// declares, as browsers read it: no question, no warning, bytes that are
// no UTF-8 kept as they are, and the label stays UTF-8. `wybrana` keeps
// the user's choice in the encoding dialog: asked once per open.
StronaKodowa strona_odczytu(TForm1 &okno, int wzorzec, bool nie_ascii, bool poprawny_utf8, bool bom_utf8 = false,
                            std::optional<StronaKodowa> *wybrana = nullptr);
bool ma_znaki_spoza_ascii(QByteArrayView bajty);
// The bytes of a save in the code page of status panel 6: `bez_zmian` when
// the UTF-8 text is written as it is. Characters the page lacks are counted
// and the user asked first; false when the save must not go on.
bool koduj_do_zapisu(TForm1 &okno, QByteArrayView utf8, QByteArray &wynik, bool &bez_zmian);
// Bytes at the end of `v` that begin a UTF-8 character without ending it.
qsizetype niepelny_znak(QByteArrayView v);
// `v` is the start of a well-formed UTF-8 character that the end cut off.
bool poczatek_znaku_utf8(QByteArrayView v);
// The bytes of a well-formed UTF-8 character cut off by the end of `v`
// (a file another program was still writing), 0 when none.
qsizetype uciety_znak_utf8(QByteArrayView v);
// dekoduj_do_utf8 into a buffer that keeps its memory between calls.
void dekoduj_do_utf8(QByteArrayView bajty, StronaKodowa s, QByteArray &wynik);

// znajdz_deklaracje for the words that begin before `granica` only: the
// text is a window of a longer one, and later words may go on beyond it.
int znajdz_deklaracje_przed(QByteArrayView tekst, bool css, qsizetype granica, int do_wzorca = 18);

// Position of the first `wzorzec` at or after `od`, ASCII letters compared
// without regard to case; -1 when none.
qsizetype szukaj_bez_wielkosci_liter(QByteArrayView tekst, QByteArrayView wzorzec, qsizetype od = 0);

// A buffer for reading a file in pieces, left unfilled. 64 KiB reads cost
// no more per byte than larger ones, and a block this size stays below the
// size from which allocators map fresh pages for every request (and unmap
// them on release): each save hashes and compares the file at least once.
inline constexpr qsizetype ROZMIAR_BUFORA_ODCZYTU = qsizetype(1) << 16;
inline std::unique_ptr<char[]> bufor_odczytu()
{
    return std::make_unique_for_overwrite<char[]>(size_t(ROZMIAR_BUFORA_ODCZYTU));
}

// Documents from this size on give the memory they leave free back to the
// system after loading and closing: the allocator keeps large freed blocks
// for itself otherwise.
inline constexpr qsizetype PROG_ODDAWANIA_PAMIECI = qsizetype(1) << 20;
void oddaj_wolna_pamiec();

// The bytes that end a line in a line-end style.
inline QByteArrayView znaki_konca_linii(QsciScintilla::EolMode styl)
{
    switch (styl) {
    case QsciScintilla::EolUnix:
        return "\n";
    case QsciScintilla::EolMac:
        return "\r";
    default:
        return "\r\n";
    }
}
// The UTF-8 bytes that are written for the editor's text: every line break
// (CR, LF or CR LF) in the document's style, and one after the last line
// (none after a UTF-8 character cut off by the end).
QByteArray tekst_do_zapisu(QByteArrayView utf8, bool *bez_zmian = nullptr,
                           QsciScintilla::EolMode styl = QsciScintilla::EolWindows);
// Line breaks of read bytes unified to CR LF (CR, LF and CR LF end a line).
QByteArray ujednolic_konce_linii(QByteArray bajty);

// Set on an editor whose bytes could not be read as the UTF-8 they were
// meant to be and were read as Windows-1250: its label must not follow the
// declaration in the text, or saving would change every such byte.
inline constexpr const char *KODOWANIE_WYMUSZONE = "marlune_kodowanie_wymuszone";
// Set on an editor whose file is UTF-16 or UTF-32 or holds NUL bytes:
// writing it over the file would change bytes the user never touched. Only
// "Zapisz jako..." writes it.
inline constexpr const char *KODOWANIE_OBCE = "marlune_kodowanie_obce";

// A UTF-8 byte-order mark that began the document's file: it is no part of
// the editor's text (nothing can be typed before it) and is written back
// as the file's first bytes.
inline constexpr const char *ZNACZNIK_BOM = "marlune_bom_utf8";
inline constexpr QByteArrayView BOM_UTF8("\xEF\xBB\xBF", 3);

// A digest of bytes fed in pieces of any size: the same bytes give the same
// digest however they were cut. Fast enough to be taken of every file read
// and written; it only tells whether another program changed what the
// editor knows of a file.
class SkrotTresci {
public:
    void dodaj(QByteArrayView bajty);
    std::array<quint64, 2> wynik() const;
    qint64 dlugosc() const { return dlugosc_; }

private:
    static constexpr qsizetype BLOK = qsizetype(1) << 16;
    void blok(const char *p);
    std::array<quint64, 2> h_{0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL};
    QByteArray reszta_;
    qint64 dlugosc_ = 0;
};

// A document's file as the editor last read or wrote it, kept on its editor
// (STAN_PLIKU): what stat said then, and the bytes it knows were there. A
// save over that file asks first when the bytes there are others now.
struct StanPliku {
    quint64 urzadzenie = 0;
    quint64 wezel = 0;
    qint64 rozmiar = -1;
    qint64 modyfikacja_s = 0, modyfikacja_ns = 0;
    qint64 zmiana_s = 0, zmiana_ns = 0;
    // The times were old enough when taken that any later change of the
    // file gives it other ones: file systems keep times in ticks of the
    // clock (or coarser), and a write in the tick of the last one leaves
    // them as they were.
    bool pewny = false;
    qint64 dlugosc = -1;             // of the bytes known to be there
    std::array<quint64, 2> skrot{};  // their digest
    QString sciezka;                 // the document's name
    QString cel;                     // the file that name led to (through symbolic links)
    // stat says what it said then.
    bool rowny(const struct ::stat &st) const;
    // The file still stands as stat said, so its bytes are those known
    // without reading them.
    bool ten_sam(const struct ::stat &st) const { return pewny && rowny(st); }
    // Takes stat's times as the window's clock has them.
    void ustaw_stat(struct ::stat st, const ZegarPlikow &zegar);
    void ustaw_tresc(const SkrotTresci &s);
    // The bytes of `s` are those known.
    bool ta_sama_tresc(const SkrotTresci &s) const { return s.dlugosc() == dlugosc && s.wynik() == skrot; }
    bool operator==(const StanPliku &) const = default;
};
inline constexpr const char *STAN_PLIKU = "marlune_stan_pliku";

// The digest of the whole file open as `fd`, read from its start; the error
// where it cannot be read (ECANCELED once `przerwij` is set).
WynikKroku skrot_z_deskryptora(const KrokiPliku &k, int fd, const QString &nazwa, SkrotTresci &wynik,
                               const std::atomic<bool> *przerwij = nullptr);

// The clock's time now and a stat's times as the window's clock has them.
qint64 teraz_ms();
void zgrub_czasy(const ZegarPlikow &zegar, struct ::stat &st);
// stat of the path (following links) with the times as the window's clock
// has them; false where there is nothing.
bool stat_pliku(const ZegarPlikow &zegar, const QString &sciezka, struct ::stat &st,
                const KrokiPliku &kroki = KrokiPliku());
// Why a file step failed (its errno), in the user's words.
QString powod_bledu(int e);
// The file a document's name leads to now: through a symbolic link, its
// target; else the name itself.
QString cel_nazwy(const QString &sciezka, const KrokiPliku &kroki = KrokiPliku());
// The same; `blad` gets the error of a look at the link that failed with
// anything but "no such file" (0 where none did): the name's target is
// not known then.
QString cel_nazwy(const QString &sciezka, const KrokiPliku &kroki, int &blad);
// Keeps what the editor now knows of its file. A state its times cannot
// vouch for yet is confirmed once they can: the file is read off the main
// thread then, and while it still holds the bytes known under the same
// stat, the state is trusted and the next save costs one stat.
void zapamietaj_stan(TForm1 &okno, TSynEdit *e, const StanPliku &s);
// That confirmation waits or reads now.
bool potwierdzanie_trwa(TSynEdit *e);
// The document's file got a new name by the editor's own rename: the file
// is the one known, under the new name (and its change time moved).
void zmien_nazwe_w_stanie(TSynEdit *e, const QString &sciezka);

// Forgets what the editor knew of a file: its document is untitled, new,
// or read from somewhere else now.
void zapomnij_plik(TSynEdit *e);
// Back to the tab of `karta` after the code page of the document read into
// it was asked: the label chosen stays that document's and its kind follows
// its name `nazwa` again, also when another tab was made active meanwhile.
// False when the tab is gone.
bool wroc_po_wyborze_kodowania(TForm1 &okno, KartaPolecenia &karta, const QString &nazwa);

// At an open of `sciezka`, what an interrupted save of it left beside it
// with text of its own gets kept names, which the question names
// (Pozostalosci.cpp); on "Tak" they are given back to be opened.
QStringList zglos_pozostalosci(TForm1 &okno, const QString &sciezka);

// Outcome of writing one document.
enum class WynikZapisu { Zapisano, Blad, Porzucono };
WynikZapisu zapisz_plik(TForm1 &okno, const QString &sciezka);

// Activity ids of routines named only here.
inline const QString SLAD_USTAL_RODZAJ_I_JEZYK = QStringLiteral("1:902");
inline const QString SLAD_USTAW_HTML_LUB_XHTML = QStringLiteral("1:903");
inline const QString SLAD_DOKUMENT_HTML = QStringLiteral("1:904");
inline const QString SLAD_DOKUMENT_OBSLUGIWANY = QStringLiteral("1:905");
inline const QString SLAD_KONWERSJA = QStringLiteral("1:906");
inline const QString SLAD_UAKTUALNIJ_KODOWANIE = QStringLiteral("1:907");
inline const QString SLAD_ZNACZNIKI = QStringLiteral("1:908");
inline const QString SLAD_USTAW_ZAKLADKI = QStringLiteral("1:909");
inline const QString SLAD_UPUSZCZENIE = QStringLiteral("1:910");
inline const QString SLAD_UPDATE_OSTATNIO = QStringLiteral("1:911");
inline const QString SLAD_OST_OTWIERANE = QStringLiteral("1:912");

} // namespace marlune::dokumenty

Q_DECLARE_METATYPE(marlune::dokumenty::StanPliku)
