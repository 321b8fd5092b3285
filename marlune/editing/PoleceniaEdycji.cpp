// The Edit menu commands, bookmarks, the selection transforms, go to line,
// the matching bracket and the sort command.
#include "Edycja.h"

#include "Powloka.h"
#include "Przeksztalcenia.h"
#include "Unit50.h"
#include "Unit9.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <dialogi.h>

using namespace marlune;

namespace marlune {

namespace {
// The editor's font as the settings gave it; the highlighters take it too.
int rozmiar_podstawowy(const TSynEdit *e)
{
    // QFont::pointSize() gives -1 for a font sized in pixels; the size of Scintilla's default
    // style is used then.
    const int p = e->font().pointSize();
    return p > 0 ? p
                 : int(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE,
                                        static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT)));
}
} // namespace

// Scintilla's zoom is a number of points added to each style, negative when shrunk: a base of 10
// with a zoom of 3 gives 13.
int rozmiar_czcionki(const TSynEdit *e)
{
    return rozmiar_podstawowy(e) + int(e->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
}

// Sets the zoom to the difference from the base size, so rozmiar_czcionki() then returns `punkty`.
// With a base of 10, 14 gives a zoom of 4 and 8 gives -2; the cast through long keeps the sign.
void ustaw_rozmiar_czcionki(TSynEdit *e, int punkty)
{
    // Through the zoom, so every style of the highlighter grows alike (and
    // without the narrower range of zoomTo).
    e->SendScintilla(QsciScintillaBase::SCI_SETZOOM, static_cast<unsigned long>(long(punkty - rozmiar_podstawowy(e))));
}

// Tries the token first: when the quote opens or closes a run of one style and the other end is
// the same quote, that end is the partner. Otherwise equal quotes of the same style are paired off
// from the start of the line. In `x "a" "b" y`, all in one style, the quotes are at 2, 4, 6 and 8;
// index 6 has two before it, so it opens and gives 8, while index 4 has one before it and gives 2.
int odpowiadajacy_cudzyslow(QStringView linia, const QList<int> &style, int pozycja)
{
    // There must be a style for each character, since the loops below index both by the same
    // number; a longer list does no harm.
    if (pozycja < 0 || pozycja >= linia.size() || style.size() < linia.size())
        return -1;
    const QChar q = linia[pozycja];
    const int styl = style[pozycja];
    // The highlighter's token around the quote: its run of one style.
    int od = pozycja, do_ = pozycja;
    while (od > 0 && style[od - 1] == styl)
        --od;
    while (do_ + 1 < linia.size() && style[do_ + 1] == styl)
        ++do_;
    if (od == pozycja && do_ > pozycja && linia[do_] == q)
        return do_;
    if (do_ == pozycja && od < pozycja && linia[od] == q)
        return od;
    auto ten_sam = [&](int i) { return linia[i] == q && style[i] == styl; };
    int z_lewej = 0, najblizszy_z_lewej = -1;
    for (int i = 0; i < pozycja; ++i)
        if (ten_sam(i)) {
            ++z_lewej;
            najblizszy_z_lewej = i;
        }
    // An odd number of quotes before this one means that the last of them is still open, so this
    // one closes it.
    if (z_lewej % 2 == 1)
        return najblizszy_z_lewej;
    for (int i = pozycja + 1; i < linia.size(); ++i)
        if (ten_sam(i))
            return i;
    // An opening quote with nothing after it falls back to the nearest one on the left, or to -1
    // if there is none.
    return najblizszy_z_lewej;
}

} // namespace marlune

// --- undo, clipboard, selection ---------------------------------------------

void Edycja::MenuItem40Click(QObject *)
{
    okno.slad(QStringLiteral("1:127"));
    // Past this guard the editor is used without a null test, here and in the other editing
    // commands, so the guard must also stop the command when no editor is active.
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    okno.aktywny_edytor()->undo();
    edycja::odswiez_stan(okno, &okno);
    focus_edytora();
}

void Edycja::MenuItem41Click(QObject *)
{
    okno.slad(QStringLiteral("1:137"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    okno.aktywny_edytor()->redo();
    edycja::odswiez_stan(okno, &okno);
    focus_edytora();
}

// Cut, copy, paste and delete each have two handlers. This kind calls its partner and then gives
// the focus back to the editor; the partner does the work and leaves the focus alone. Both write
// their own trace entry.
void Edycja::MenuItem8Click(QObject *n)
{
    okno.slad(QStringLiteral("1:514"));
    MenuItem24Click(n);
    focus_edytora();
}

void Edycja::MenuItem24Click(QObject *)
{
    okno.slad(QStringLiteral("1:335"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    // Leaving early keeps the clipboard as it was when nothing is selected.
    if (!e->SelAvail())
        return;
    // The copy has to come first, because replacing the selection with an empty text leaves
    // nothing to copy.
    e->copy();
    e->setSelText(QString());
}

void Edycja::MenuItem10Click(QObject *n)
{
    okno.slad(QStringLiteral("1:215"));
    MenuItem27Click(n);
    focus_edytora();
}

// Copying changes no text and so skips the read-only guard, which is why the editor is tested for
// null here.
void Edycja::MenuItem27Click(QObject *)
{
    okno.slad(QStringLiteral("1:360"));
    if (TSynEdit *e = okno.aktywny_edytor())
        if (e->SelAvail())
            e->copy();
}

void Edycja::MenuItem11Click(QObject *n)
{
    okno.slad(QStringLiteral("1:222"));
    MenuItem28Click(n);
    focus_edytora();
}

void Edycja::MenuItem28Click(QObject *)
{
    okno.slad(QStringLiteral("1:370"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    okno.aktywny_edytor()->paste();
}

void Edycja::MenuItem12Click(QObject *n)
{
    okno.slad(QStringLiteral("1:226"));
    MenuItem25Click(n);
    focus_edytora();
}

// Removes only a selection, without touching the clipboard; with none, the character at the caret
// stays.
void Edycja::MenuItem25Click(QObject *)
{
    okno.slad(QStringLiteral("1:345"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    if (e->SelAvail())
        e->setSelText(QString());
}

void Edycja::MenuItem20Click(QObject *)
{
    okno.slad(QStringLiteral("1:296"));
    if (TSynEdit *e = okno.aktywny_edytor())
        e->selectAll();
}

void Edycja::MenuItem26Click(QObject *)
{
    okno.slad(QStringLiteral("1:352"));
    if (TSynEdit *e = okno.aktywny_edytor())
        e->selectAll();
}

void Edycja::MenuItem121Click(QObject *)
{
    okno.slad(QStringLiteral("1:223"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    // The whole line with its leading blanks, without the line break.
    const int y = e->CaretY();
    // With the caret in column 1, CaretPos() is the offset of the start of the line. A line "  ab"
    // starting at offset 20 is then selected from 20 to 24.
    e->setCaretXY(1, y);
    const int poczatek = e->CaretPos();
    e->setSelection(poczatek, poczatek + int(e->LineText(y).size()));
}

void Edycja::MenuItem580Click(QObject *)
{
    okno.slad(QStringLiteral("1:455"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    // Remembered because both moving the caret and inserting the text change it.
    const int x = e->CaretX(), y = e->CaretY();
    const QString linia = e->LineText(y);
    // On the last line the caret stays there, so the copy goes above it.
    e->setCaretXY(1, y + 1);
    e->setSelText(linia + e->KoniecLinii());
    e->setCaretXY(x, y);
}

// Runs the action of the other menu item instead of repeating its work, so a change to duplicating
// belongs in MenuItem580Click().
void Edycja::MenuItem581Click(QObject *)
{
    okno.slad(QStringLiteral("1:456"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem580")))
        okno.wyzwol_wewnatrz(a);
}

// --- indentation ----------------------------------------------------------------

namespace {
void wciecie(TSynEdit *e, bool zwieksz)
{
    // QScintilla counts lines and columns from 0 here, whereas CaretX() counts columns from 1.
    int od_linii = 0, od_kol = 0, do_linii = 0, do_kol = 0;
    if (e->hasSelectedText()) {
        e->getSelection(&od_linii, &od_kol, &do_linii, &do_kol);
        // A selection ending at the start of a line leaves that line alone.
        if (do_kol == 0 && do_linii > od_linii)
            --do_linii;
    } else {
        e->getCursorPosition(&od_linii, &od_kol);
        do_linii = od_linii;
    }
    // Groups the changes to all the lines, so one undo takes the whole command back.
    e->beginUndoAction();
    for (int l = od_linii; l <= do_linii; ++l) {
        if (zwieksz)
            e->indent(l);
        else
            e->unindent(l);
    }
    e->endUndoAction();
}
} // namespace

void Edycja::MenuItem254Click(QObject *)
{
    okno.slad(QStringLiteral("1:339"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    wciecie(okno.aktywny_edytor(), true);
    focus_edytora();
}

void Edycja::MenuItem257Click(QObject *)
{
    okno.slad(QStringLiteral("1:343"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    wciecie(okno.aktywny_edytor(), false);
    focus_edytora();
}

// --- zoom and non-printing characters ---------------------------------------------

void Edycja::zmien_rozmiar_wszystkich(int krok)
{
    for (int i = 0; i < okno.PageControl1->count(); ++i) {
        if (!okno.PageControl1->isTabVisible(i))
            continue; // the parked designed page
        TSynEdit *e = okno.edytor_karty(i);
        if (!e)
            continue;
        // Each tab is checked against its own size, so sizes may differ between tabs. Growing
        // stops at 51 and shrinking at 2: with tabs at 12 and 51, a step up gives 13 and 51.
        const int r = rozmiar_czcionki(e);
        if ((krok > 0 && r <= 50) || (krok < 0 && r >= 3))
            ustaw_rozmiar_czcionki(e, r + krok);
    }
}

void Edycja::MenuItem548Click(QObject *)
{
    okno.slad(QStringLiteral("1:424"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    // The active editor decides whether the command has reached its end. At 50 a click still
    // enlarges to 51; the next one only switches the zoom-in controls off. The bound must agree
    // with zmien_rozmiar_wszystkich().
    if (rozmiar_czcionki(e) > 50) {
        wlacz("MenuItem548", false);
        wlacz("MenuItem551", false);
        wlacz_przycisk("SpeedButton152", false);
        return;
    }
    // After a step up there is room to shrink again, so the opposite controls come back on.
    wlacz("MenuItem553", true);
    wlacz("MenuItem554", true);
    wlacz_przycisk("SpeedButton153", true);
    zmien_rozmiar_wszystkich(1);
}

void Edycja::MenuItem553Click(QObject *)
{
    okno.slad(QStringLiteral("1:427"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    // The lower end works the same way: a click at 3 gives 2, and the next one only disables the
    // controls.
    if (rozmiar_czcionki(e) < 3) {
        wlacz("MenuItem553", false);
        wlacz("MenuItem554", false);
        wlacz_przycisk("SpeedButton153", false);
        return;
    }
    wlacz("MenuItem548", true);
    wlacz("MenuItem551", true);
    wlacz_przycisk("SpeedButton152", true);
    zmien_rozmiar_wszystkich(-1);
}

void Edycja::MenuItem549Click(QObject *)
{
    okno.slad(QStringLiteral("1:425"));
    for (int i = 0; i < okno.PageControl1->count(); ++i)
        if (okno.PageControl1->isTabVisible(i))
            if (TSynEdit *e = okno.edytor_karty(i))
                ustaw_rozmiar_czcionki(e, edycja::standardowy_rozmiar_czcionki(okno));
    // Lifts whatever the two zoom commands switched off at their limits.
    for (const char *n : {"MenuItem548", "MenuItem551", "MenuItem554", "MenuItem553"})
        wlacz(n, true);
    wlacz_przycisk("SpeedButton153", true);
    wlacz_przycisk("SpeedButton152", true);
    // The visible tabs have the standard size now, which leaves these commands nothing to do.
    for (const char *n : {"MenuItem552", "MenuItem549"})
        wlacz(n, false);
    wlacz_przycisk("SpeedButton155", false);
}

void Edycja::ustaw_znaki_niedrukowalne(bool widoczne)
{
    // Every page, the parked designed one included.
    for (int i = 0; i < okno.PageControl1->count(); ++i)
        if (TSynEdit *e = okno.edytor_karty(i))
            e->setWhitespaceVisibility(widoczne ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    // The caption names what the next use will do, so it says "Ukryj" while the characters are
    // visible.
    QAction *a = okno.pozycja(QStringLiteral("MenuItem683"));
    if (!a)
        return;
    a->setText(widoczne ? QStringLiteral("Ukryj znaki niedrukowalne")
                        : QStringLiteral("Pokaż znaki niedrukowalne"));
    // The tooltip adds the shortcut in brackets if there is one; the accessible name stays without
    // it.
    QString podpowiedz = a->text();
    if (!a->shortcut().isEmpty())
        podpowiedz += QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText)
                      + QLatin1Char(')');
    if (QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton57"))) {
        b->setToolTip(podpowiedz);
        b->setAccessibleName(a->text());
    }
}

void Edycja::MenuItem683Click(QObject *)
{
    okno.slad(QStringLiteral("1:573"));
    QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton57"));
    if (!b)
        return;
    // The button's checked state is the setting itself, shared by both commands, so the menu
    // command has to flip it before applying it. Without the button the command does nothing.
    b->setChecked(!b->isChecked());
    ustaw_znaki_niedrukowalne(b->isChecked());
}

void Edycja::SpeedButton57Click(QObject *)
{
    okno.slad(QStringLiteral("1:608"));
    // The click has already turned the button.
    if (QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton57")))
        ustaw_znaki_niedrukowalne(b->isChecked());
}

// --- the Edit menu opens, matching bracket, go to line --------------------------------

namespace {
// Index within the caret's line of the character at the caret.
int znak_przy_kursorze(TSynEdit *e, QString *linia)
{
    *linia = e->LineText(e->CaretY());
    // Both callers check the result against the line's length, since a caret after the last
    // character has no character at it.
    return e->ZnakWKolumnie(e->CaretY(), e->CaretX());
}

// These are the characters MenuItem687Click() has branches for. One added here alone would enable
// a menu item that does nothing.
bool nawias_lub_cudzyslow(QChar c)
{
    return QStringView(u"()[]{}\"'").contains(c);
}
} // namespace

void Edycja::MenuItem7Click(QObject *)
{
    okno.slad(QStringLiteral("1:587"));
    // Stays false without an editor, so the matching bracket item is then disabled.
    bool wlaczona = false;
    if (TSynEdit *e = okno.aktywny_edytor()) {
        QString linia;
        const int i = znak_przy_kursorze(e, &linia);
        wlaczona = i >= 0 && i < linia.size() && nawias_lub_cudzyslow(linia[i]);
    }
    wlacz("MenuItem687", wlaczona);
}

void Edycja::MenuItem687Click(QObject *)
{
    okno.slad(QStringLiteral("1:586"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    QString linia;
    const int i = znak_przy_kursorze(e, &linia);
    if (i < 0 || i >= linia.size())
        return;
    // Converts between indexes in the line and positions in the document: a caret at position 57
    // with index 7 gives a line start of 50.
    const int poczatek_linii = e->CaretPos() - i;
    const QChar c = linia[i];
    if (QStringView(u"()[]{}").contains(c)) {
        // Brackets are matched by position in the document, whereas the quotes below are looked
        // for only within this line.
        const int p = e->OdpowiadajacyNawias(poczatek_linii + i);
        if (p >= 0)
            e->setCaretPos(p);
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        QList<int> style;
        style.reserve(linia.size());
        // Collects one style per character, the length odpowiadajacy_cudzyslow() requires.
        for (int k = 0; k < linia.size(); ++k)
            style.append(e->StylZnaku(poczatek_linii + k));
        const int p = odpowiadajacy_cudzyslow(linia, style, i);
        if (p >= 0)
            e->setCaretPos(poczatek_linii + p);
    }
}

void Edycja::MenuItem133Click(QObject *)
{
    okno.slad(QStringLiteral("1:230"));
    platform::wykonaj_dialog(Form9());
    focus_edytora();
}

// --- bookmarks --------------------------------------------------------------------------

void Edycja::przelacz_zakladke(int nr)
{
    // `nr` indexes this table unchecked and must be from 0 to 9.
    static const char *const slady[10] = {"1:47", "1:48", "1:49", "1:50", "1:51",
                                          "1:52", "1:53", "1:54", "1:55", "1:56"};
    okno.slad(QString::fromLatin1(slady[nr]));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    int linia = 0;
    // Set, moved here from another line, or removed from this one.
    if (e->GetBookMark(nr, &linia) && linia == e->CaretY())
        e->ClearBookMark(nr);
    else
        e->SetBookMark(nr, e->CaretY(), e->CaretX());
    aktualizuj_zaznaczenia_zakladek_w_menu(okno);
    // With this setting at "1", changing a bookmark also marks the document as modified.
    if (edycja::zapisuj_zakladki(okno) == QLatin1String("1"))
        e->UstawZmodyfikowany();
}

void Edycja::idz_do_zakladki(int nr)
{
    // The codes do not rise with the bookmark number (6 has "1:67", 9 has "1:64"), so they cannot
    // be worked out from `nr`.
    static const char *const slady[10] = {"1:57", "1:58", "1:59", "1:60", "1:61",
                                          "1:62", "1:67", "1:66", "1:65", "1:64"};
    okno.slad(QString::fromLatin1(slady[nr]));
    TSynEdit *e = okno.aktywny_edytor();
    int linia = 0, kolumna = 1;
    // Only the caret moves, so a read-only document is no obstacle; a bookmark that is not set
    // leaves the caret where it is.
    if (e && e->GetBookMark(nr, &linia, &kolumna))
        e->setCaretXY(kolumna, linia);
}

void Edycja::MenuItem347Click(QObject *)
{
    okno.slad(QStringLiteral("1:70"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    usun_wszystkie_zakladki(okno);
}

// --- selection transforms --------------------------------------------------------------

void Edycja::przeksztalc_zaznaczenie(const QString &slad, QString (*przeksztalcenie)(const QString &))
{
    okno.slad(slad);
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    const QString zaznaczony = e->SelText();
    // `przeksztalcenie` is never called with an empty text; without a selection the command only
    // gives the editor the focus.
    if (!zaznaczony.isEmpty()) {
        // Replacing the selection moves the caret and can scroll the view, so both positions are
        // read before the change and put back after it.
        okno.pozycja_przewijania_poziomo = e->horizontalScrollBar()->value();
        okno.pozycja_przewijania_pionowo = e->verticalScrollBar()->value();
        e->setSelText(przeksztalcenie(zaznaczony));
        e->verticalScrollBar()->setValue(okno.pozycja_przewijania_pionowo);
        e->horizontalScrollBar()->setValue(okno.pozycja_przewijania_poziomo);
    }
    e->setFocus();
}

void Edycja::MenuItem590Click(QObject *)
{
    okno.slad(QStringLiteral("1:464"));
    platform::wykonaj_dialog(Form50());
    focus_edytora();
}
