// The small operations through which every generating command puts text
// into the active document, the checks such commands make first, and the
// text helpers the dialogs apply to what the user typed. Subsystems that
// generate markup (wizards, CSS tools, scripts, the side panel) call these.
//
// Every operation that touches the editor takes the active editor of the
// main window afresh (the first control of the active page). Caret lines
// and columns count from 1; a column is a screen column (a tab covers
// several).
#pragma once

#include "html/KodyKolorow.h"
#include "shell/Edytor.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QObject;
class TForm1;
class TForm59;

// --- State of the insertion commands, one per main window --------------------

class Wstawianie : public QObject {
    Q_OBJECT
public:
    explicit Wstawianie(TForm1 &okno);

    TForm1 &okno;
    // What `ustaw_styl` chose to stand before a CSS declaration: "; ", " " or "".
    QString przed_deklaracja_css;
    // The tag-insertion dialog's result: false exactly when the user confirmed.
    bool okno_anulowane = true;
    // The colour chosen last for "Kod koloru": the dialog opens with it.
    QColor kolor_kodu = Qt::black;
    // The selection a dialog run by wykonaj_dialog_na_zaznaczeniu showed,
    // while it is open.
    QPointer<TSynEdit> edytor_dialogu;
    TSynEdit::Zaznaczenie zaznaczenie_dialogu;

    // The one tag-insertion dialog, made on first use and kept, so the
    // identifier and class histories last for the whole run.
    TForm59 *Form59();
};

// The window's insertion state (made on first use).
Wstawianie &wstawianie(TForm1 &okno);

// Registers the handlers of the insertion commands.
void zarejestruj_html(TForm1 &okno);
// The part of it for the rows of the insertion command table
// (html/PoleceniaWstawiania.cpp).
void zarejestruj_polecenia_wstawiania(TForm1 &okno);

// --- Settings the insertion commands read ------------------------------------
// Each returns the stored text, or the built-in default when nothing is stored.

QString ustawienie_kody_kolorow_rgb();                  // "Kody kolorów w formacie RGB", "0"
QString ustawienie_ostrzegaj_przed_niestandardowymi();  // "Ostrzegaj przed ...", "1"
QString ustawienie_profesjonalne_nawiasy_klamrowe();    // "Profesjonalna struktura ...", "1"

// --- Caret and tag primitives ------------------------------------------------

// kursor_x := caret column; the caret moves `delta` columns within its line;
// the editor gets the focus. No read-only check: callers have just inserted.
void przesun_kursor_w_wierszu(TForm1 &okno, int delta);

// The character under the caret and the one just left of it, as the first
// byte of its UTF-8 form held in one QChar (so a character outside ASCII
// equals no ASCII character); empty past the line end or at column 1.
QString znak_przy_kursorze(TForm1 &okno);
QString znak_przed_kursorem(TForm1 &okno);

// Wraps the selection in <znacznik>...</znacznik> (caret after the end tag),
// or inserts the empty pair with the caret between the tags. Refuses a
// read-only document with the read-only message.
void wstaw_znacznik_wokol_zaznaczenia(TForm1 &okno, const QString &znacznik);

// Replaces the selection by a three-line block indented to the column where
// the selection starts (the caret without one), the caret at the end of the
// middle line. Refuses a read-only document.
void wstaw_znacznik_blokowy(TForm1 &okno, const QString &znacznik);

// Where an insertion begins: the column and line of the selection's start,
// or of the caret when nothing is selected.
void poczatek_wstawienia(TForm1 &okno, int &kolumna, int &linia);

// Replaces the selection by `tekst` as one undo step: every "\n" becomes CR LF,
// followed with `wciecie` by blanks up to the column where the insertion
// begins. The caret lands before character `kursor` of `tekst` (-1: after
// the text); kursor_x and kursor_y keep where the insertion began. The
// editor gets the focus. No read-only check.
void wstaw_tekst(TForm1 &okno, const QString &tekst, qsizetype kursor = -1, bool wciecie = false);

// Gives the active editor the keyboard focus.
void daj_fokus_edytorowi(TForm1 &okno);

// Shows a dialog that took the selection into a field as it opened and puts
// its own text in the selection's place: the active document is held while
// the dialog is open (TSynEdit::Wstrzymanie), since a screen reader's edit
// passes the dialog and would go with the selection. The dialog puts the
// selection back (przywroc_zaznaczenie_dialogu) and writes under
// TSynEdit::ZmianaWlasna, as wstaw_tekst_dialogu does.
void wykonaj_dialog_na_zaznaczeniu(TForm1 &okno, QDialog *dialog);
// The selection such a dialog showed, back in the active editor.
void przywroc_zaznaczenie_dialogu(TForm1 &okno);
// wstaw_tekst for such a dialog: in place of the selection it showed, its
// own change of the held document.
void wstaw_tekst_dialogu(TForm1 &okno, const QString &tekst, qsizetype kursor = -1);

// --- Command gates ------------------------------------------------------------

// The document counts as HTML 5: kind "HTML 5", or the language panel reads
// " Język dokumentu: PHP z HTML 5".
bool czy_html5(const TForm1 &okno);
// True when the command may go on; otherwise the refusal has been shown.
bool bramka_html5(TForm1 &okno);   // "Dostępne tylko w HTML 5 i PHP z HTML 5."
bool bramka_html4(TForm1 &okno);   // "Niedostępne w HTML 5."
// Asks `pytanie` (Yes/No, warning) when the warning setting is "1"; with
// `dozwolony_w_html5` an HTML 5 document counts as Yes without a question.
// Stores the answer in okno.odpowiedz_komunikatu, gives the editor the focus
// and returns true for Yes.
bool ostrzezenie_o_standardach(TForm1 &okno, const QString &pytanie,
                               bool dozwolony_w_html5 = false);

// --- Attributes and CSS declarations -------------------------------------------

// Inserts an attribute in place of the selection with the blanks its
// neighbours need; inserts nothing, and keeps the selection, after "<" or
// ">", before "<" or between two double quotes. An empty value ("") gets the
// caret. No read-only check.
void wstaw_atrybut(TForm1 &okno, const QString &atrybut);

// Chooses the text to put before a CSS declaration at the caret ("; ", " "
// or ""), stores it in wstawianie(okno).przed_deklaracja_css and returns it.
// A tab control as sender starts from a blank instead of "; ".
QString ustaw_styl(TForm1 &okno, QObject *nadawca);

// --- Text helpers for dialog input ---------------------------------------------

// "<", ">" and "&" to entities; an "&" that already starts "&amp;" or
// "&nbsp;" (any letter case) stays.
QString zamien_niedozwolone_znaki_na_encje(const QString &tekst);
// Only the "&" rule.
QString zamien_niedozwolone_znaki_na_encje2(const QString &tekst);
// Text typed for a double-quoted attribute value, as typed but for the
// double quote, which becomes "&quot;" so it cannot end the value. "&", "<"
// and ">" stay: the author may type an entity or a placeholder on purpose.
QString wartosc_atrybutu(const QString &tekst);
// ' nazwa="wartosc"' with the value passed through wartosc_atrybutu; empty
// for an empty value.
QString atrybut_gdy_niepusty(const char *nazwa, const QString &wartosc);

// The target file as an address relative to the base document ("../img/a%20b.png");
// when no relative address exists (an untitled base, a relative path) an
// absolute path becomes a file:/// address. Names are percent-encoded.
QString ExtractRelativePath2(const QString &plik_bazowy, const QString &plik_docelowy);

// A bare whole number gets "px" ("12" -> "12px", "0" -> "0"); "," becomes ".".
QString uzupelnij_px(const QString &wartosc);
// The same for one or two lengths separated by a blank.
QString uzupelnij_px2(const QString &wartosc);

// The value of the attribute whose prefix ("id=", "<a name=") starts at the
// 1-based position of the line: a value in double or single quotes without
// them, a bare one up to the next blank or ">"; with flag 1: value + "\">" +
// value.
QString pobierz_etykiete2(const QString &przedrostek, quint32 pozycja, const QString &linia,
                          quint8 flaga);
