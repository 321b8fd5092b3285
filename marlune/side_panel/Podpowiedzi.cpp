/*
 * Completes tags, quotes and brackets as the user types, and opens the hint window for tags,
 * attributes, CSS properties and selectors. An event filter on each watched editor sends key
 * presses and releases here; a press closes pairs in long lines, a release does the remaining
 * completion. The menu commands examine the text around the caret first. Handlers and window talk
 * through the fields of StanPodpowiedzi: a handler sets the kind of hint and resets the result
 * flags, calls pokaz_okno, and reads the flags once it returns. Sticking to that order keeps an
 * old result from being taken for a new one.
 */
#include "Podpowiedzi.h"

#include "TabelePodpowiedzi.h"
#include "Unit56.h"

#include "css/Unit22.h"
#include "css/Znaczniki.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"
#include "shell/RejestrOkien.h"
#include "shell/Start.h"
#include "shell/Unit1.h"

#include <Qsci/qscilexercss.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <dialogi.h>
#include <komunikat.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// --- the editor's bytes around the caret (never the whole text) ------------

// The byte at `pos` as a character, 0 outside [od, do_).
char bajt(const TSynEdit *e, long pos, long od, long do_)
{
    if (pos < od || pos >= do_)
        return 0;
    // A single byte, not a whole character: in UTF-8 the bytes of a non-ASCII letter are all above
    // 127, so comparing with "<" or a quote cannot hit the middle of one.
    return char(e->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, pos));
}

long przed(const TSynEdit *e, long pos)
{
    // Steps back over a whole character, which may be several bytes long, so callers must not
    // assume the result is pos - 1.
    return e->SendScintilla(QsciScintillaBase::SCI_POSITIONBEFORE, pos);
}

// `n` bytes of the text from `pos` (fewer at the end), lower-cased in ASCII.
QByteArray male_bajty(const TSynEdit *e, long pos, long n, long koniec)
{
    QByteArray w;
    for (long i = pos; i < pos + n && i < koniec; ++i) {
        char c = char(e->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, i));
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        w.append(c);
    }
    return w;
}

void wstaw_przy_kursorze(TSynEdit *e, const QByteArray &utf8)
{
    // Replaces the selection if there is one. Callers use it where wstaw_za_kursorem declines, and
    // then set the caret themselves.
    e->setSelText(QString::fromUtf8(utf8));
}

// Puts `utf8` in after a lone caret, which stays before it, as one undo
// step; false (nothing done) when there is a selection. Unlike typing and
// moving the caret back this does not lay out the caret's line at once: a
// long line (a minified page) costs as much as its length each time, and
// the next paint lays it out anyway.
bool wstaw_za_kursorem(TSynEdit *e, const QByteArray &utf8)
{
    using S = QsciScintillaBase;
    const long k = e->SendScintilla(S::SCI_GETCURRENTPOS);
    // Several carets count as a selection here, and so does an anchor away from the caret; the
    // caller then falls back on replacing the selection.
    if (e->SendScintilla(S::SCI_GETSELECTIONS) != 1 || e->SendScintilla(S::SCI_GETANCHOR) != k)
        return false;
    e->BeginUndoBlock();
    e->SendScintilla(S::SCI_INSERTTEXT, k, utf8.constData());
    e->EndUndoBlock();
    return true;
}

bool rodzaj_html(const TForm1 &okno)
{
    return okno.rodzaj_dokumentu == QStringLiteral("HTML") || okno.rodzaj_dokumentu == QStringLiteral("HTML 5")
           || okno.rodzaj_dokumentu == QStringLiteral("PHP");
}

bool jezyk_xhtml_lub_html(const QString &j)
{
    // The status bar's text is compared whole, with its leading space, so a change to that caption
    // must be repeated here and in jezyk_html5.
    for (const char *n : {"XHTML", "HTML 4", "HTML 5", "PHP z XHTML", "PHP z HTML 4", "PHP z HTML 5"})
        if (j == QStringLiteral(" Język dokumentu: ") + QString::fromUtf8(n))
            return true;
    return false;
}

bool jezyk_html5(const QString &j)
{
    return j == QStringLiteral(" Język dokumentu: HTML 5") || j == QStringLiteral(" Język dokumentu: PHP z HTML 5");
}

bool na_liscie(const QString &n, std::initializer_list<const char *> lista)
{
    return std::any_of(lista.begin(), lista.end(), [&](const char *s) { return n == QLatin1String(s); });
}

bool znak_slowa(QChar c)
{
    // Narrower than litera_slowa: ASCII letters, digits and the hyphen. The menu commands use this
    // test to decide whether the caret is on a word, and the wider one to find where that word
    // ends.
    return c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// What the editor's select-word takes for a word: letters, digits, "_" and "-".
bool litera_slowa(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

// The word around the character index `i` of `linia` (touching it from
// either side), as [od, do_).
QString slowo_przy(const QString &linia, int i, int *od = nullptr, int *do_ = nullptr)
{
    // Grows from the index in both directions. In "color: red" index 5, the colon, still gives
    // "color", because the letters to its left touch it. With no word on either side the result is
    // empty and od equals do_.
    int a = std::clamp(i, 0, int(linia.size()));
    int b = a;
    while (a > 0 && litera_slowa(linia.at(a - 1)))
        --a;
    while (b < linia.size() && litera_slowa(linia.at(b)))
        ++b;
    if (od)
        *od = a;
    if (do_)
        *do_ = b;
    return linia.mid(a, b - a);
}

// The character of the caret's line at a column, "" outside the line.
QChar znak_w_kolumnie(const TSynEdit *e, int kolumna)
{
    // Callers ask for the column before the caret, which is 0 at the line's start. The null
    // character returned then equals no quote, bracket or letter, so they need no check of their
    // own.
    if (kolumna < 1)
        return {};
    const int y = e->CaretY();
    const QString linia = e->LineText(y);
    const int i = e->ZnakWKolumnie(y, kolumna);
    return i < linia.size() ? linia.at(i) : QChar();
}

// Selects the word at the caret (caret at its end) and returns it.
QString zaznacz_slowo(TSynEdit *e)
{
    const int y = e->CaretY();
    const QString linia = e->LineText(y);
    int od = 0, do_ = 0;
    const QString w = slowo_przy(linia, e->ZnakWKolumnie(y, e->CaretX()), &od, &do_);
    // The line's start as a document position: a caret at 120 with index 7 in its line gives 113,
    // so a word at [3, 8) is selected from 116 to 121.
    const int poczatek = e->CaretPos() - e->ZnakWKolumnie(y, e->CaretX());
    e->setSelection(poczatek + od, poczatek + do_);
    return w;
}

// No selection; the caret stays where it is.
void odznacz(TSynEdit *e)
{
    e->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void odznacz_i_przywroc(TSynEdit *e, int x)
{
    // Emptying the selection leaves the caret where zaznacz_slowo put it, at the word's end, so
    // the column has to be set again afterwards.
    odznacz(e);
    e->setCaretX(x);
}

// The start of a hint command: the hand-over cleared, the window placed
// under the caret's line and the selection dropped. Returns the caret's
// column.
int zacznij_podpowiedz(StanPodpowiedzi &s, TSynEdit *e)
{
    // This state lives as long as the main window, so what the previous hint left in it must go
    // before a new one starts.
    s.zaznaczenie_dla_podpowiedzi.clear();
    s.wlasciwosc_css_podpowiedzi.clear();
    s.kursor_poza_slowem = true;
    s.podpowiedz_wstawiona = false;
    const int x = e->CaretX();
    ustaw_pozycje_okna_podpowiedzi(s.okno);
    odznacz(e);
    return x;
}

// The caret goes between the first two neighbouring double quotes of its
// line from column `od_kolumny` up to the caret; it stays when there are none.
void kursor_do_pustej_wartosci(TSynEdit *e, int od_kolumny)
{
    const int y = e->CaretY();
    const QString linia = e->LineText(y);
    int a = e->ZnakWKolumnie(y, od_kolumny);
    int b = e->ZnakWKolumnie(y, e->CaretX());
    if (a > b)
        std::swap(a, b);
    // Turns indexes of the line into document positions. If href="" went in at index 4, the caret
    // stands at index 11 and the quotes at 9 and 10, so it moves to index 10, between them.
    const int poczatek = e->CaretPos() - e->ZnakWKolumnie(y, e->CaretX());
    for (int i = a; i < b && i + 1 < linia.size(); ++i)
        if (linia.at(i) == QLatin1Char('"') && linia.at(i + 1) == QLatin1Char('"')) {
            e->setCaretPos(poczatek + i + 1);
            return;
        }
}

} // namespace

// The main window is the parent and destroys this object with itself. The object name is what
// podpowiedzi searches for, so the two strings must stay equal.
StanPodpowiedzi::StanPodpowiedzi(TForm1 &o)
    : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("StanPodpowiedzi"));
}

// One state for each main window, created at the first call and found by name among its direct
// children after that.
StanPodpowiedzi &podpowiedzi(TForm1 &okno)
{
    if (auto *s = okno.findChild<StanPodpowiedzi *>(QStringLiteral("StanPodpowiedzi"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new StanPodpowiedzi(okno);
}

// Can be null, so callers have to test the result before using it.
TForm56 *StanPodpowiedzi::Form56()
{
    return qobject_cast<TForm56 *>(rejestr_okien(okno).formularz(56));
}

bool StanPodpowiedzi::okno_aktywne() const
{
    return QApplication::activeWindow() == &okno;
}

// Remembers the active editor and its selection while the window is shown, so that
// przywroc_zaznaczenie can put the selection back in the meantime. The editor is held by a
// QPointer because it may be gone by the time the window closes.
void StanPodpowiedzi::pokaz_okno()
{
    TForm56 *f = Form56();
    if (!f)
        return;
    QPointer<TSynEdit> e = okno.aktywny_edytor();
    edytor_okna_ = e;
    if (e)
        zaznaczenie_okna_ = e->zaznaczenie();
    {
        // The braces end this hold before the main window is activated and the editor takes the
        // focus again.
        const TSynEdit::Wstrzymanie staly(e);
        platform::wykonaj_dialog(f);
    }
    edytor_okna_ = nullptr;
    if (e) {
        okno.activateWindow();
        e->setFocus();
    }
}

// Works once for each showing, since the remembered editor is cleared, and restores nothing if
// another editor has become the active one.
void StanPodpowiedzi::przywroc_zaznaczenie()
{
    if (edytor_okna_ && edytor_okna_ == okno.aktywny_edytor())
        edytor_okna_->ustaw_zaznaczenie(zaznaczenie_okna_);
    edytor_okna_ = nullptr;
}

// The property marks an editor that is already watched. A second connection would run the handler
// twice for each typed character.
void StanPodpowiedzi::obsluguj_edytor(TSynEdit *e)
{
    if (!e || e->property("podpowiedzi").toBool())
        return;
    e->setProperty("podpowiedzi", true);
    e->installEventFilter(this);
    QPointer<TSynEdit> wsk(e);
    connect(e, &QsciScintillaBase::SCN_CHARADDED, this, [this, wsk](int znak) {
        if (wsk)
            SynEdit1CommandProcessed(wsk, QString(QChar(char16_t(znak))));
    });
}

// Watches without consuming: the event goes on to the editor afterwards, so a key press is handled
// here before its character is in the text, and a release after it.
bool StanPodpowiedzi::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type t = zdarzenie->type();
    if (t == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // A held key sends repeated releases; only the final one is handled, so the completion
        // runs once.
        if (!k->isAutoRepeat()) {
            // Some systems send releases without their text: the press's.
            QString znak = k->text();
            if (znak.isEmpty())
                znak = obiekt->property("znak_klawisza").toInt() == k->key()
                           ? obiekt->property("tekst_klawisza").toString()
                           : QString();
            SynEdit1KeyUp(qobject_cast<TSynEdit *>(obiekt), k->key(), k->modifiers(), znak);
        }
    } else if (t == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if (!k->text().isEmpty()) {
            // Kept for the matching release. The key code goes with the text so that a release of
            // some other key does not borrow it.
            obiekt->setProperty("znak_klawisza", k->key());
            obiekt->setProperty("tekst_klawisza", k->text());
        }
        // A new press ends the memory of the last early closing, so it can hold back only the
        // release that belongs to it.
        zamkniety_w_ = nullptr;
        if (auto *e = qobject_cast<TSynEdit *>(obiekt))
            zamknij_przy_nacisnieciu(e, *k);
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

// In a long line the closing character goes in before the typed one arrives. The caret stays in
// front of it, so pressing "(" first puts ")" behind the caret, and the editor then types "("
// before it, giving "()" with the caret in the middle.
void StanPodpowiedzi::zamknij_przy_nacisnieciu(TSynEdit *e, const QKeyEvent &k)
{
    using S = QsciScintillaBase;
    // In overtype mode the typed character would replace the closer just put in. Keys with Ctrl or
    // Alt are left alone, and auto-repeat adds no further closers.
    if (k.isAutoRepeat() || k.text().size() != 1 || (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        || e != okno.aktywny_edytor() || e->isReadOnly() || e->SendScintilla(S::SCI_GETOVERTYPE))
        return;
    const char16_t z = k.text().at(0).unicode();
    const bool cudzyslow = z == u'"' || z == u'\'';
    const bool nawias = z == u'(' || z == u'[' || z == u'{';
    const marlune::StanUstawien &u = okno.ustawienia;
    if (!(cudzyslow && u.auto_zamykanie_cudzyslowow == QStringLiteral("1"))
        && !(nawias && u.auto_zamykanie_nawiasow == QStringLiteral("1")))
        return;
    const long kursor = e->SendScintilla(S::SCI_GETCURRENTPOS);
    const long linia = e->SendScintilla(S::SCI_LINEFROMPOSITION, kursor);
    // Shorter lines are left to SynEdit1KeyUp, which adds the closer on release. The length is
    // counted in bytes and includes the line end.
    if (e->SendScintilla(S::SCI_LINELENGTH, linia) <= TSynEdit::DLUGA_LINIA)
        return;
    const char zamkniecie = z == u'(' ? ')' : z == u'[' ? ']' : z == u'{' ? '}' : char(z);
    if (!wstaw_za_kursorem(e, QByteArray(1, zamkniecie)))
        return;
    // Tells the release handler that this key's pair is complete; without it a second closer would
    // be added.
    zamkniety_w_ = e;
    zamkniety_klawisz_ = k.key();
}

// Runs from the event loop, after the handler that called it has returned. The QPointer covers an
// editor destroyed before then.
void StanPodpowiedzi::wpisz_zamkniecie_znacznika(TSynEdit *e)
{
    QPointer<TSynEdit> cel(e);
    QTimer::singleShot(0, this, [this, cel] { wpisz_gdy_aktywny(cel, 100); });
}

void StanPodpowiedzi::wpisz_gdy_aktywny(QPointer<TSynEdit> cel, int pozostalo)
{
    // Only into the same editor, and only while the user still works in it:
    // the main window takes the activation back from the hint window a
    // moment after it closed, so that is waited for briefly.
    if (!cel || cel != okno.aktywny_edytor() || cel->isReadOnly())
        return;
    if (!okno_aktywne()) {
        // Tries again every 10 ms, up to 100 times, so it gives up after about one second if the
        // main window stays inactive.
        if (pozostalo > 0)
            QTimer::singleShot(10, this, [this, cel, pozostalo] { wpisz_gdy_aktywny(cel, pozostalo - 1); });
        return;
    }
    // Sent events pass through the event filter like real ones, so the release reaches
    // SynEdit1KeyUp and its fourth step completes the tag. sendEvent does not take ownership, so
    // both events can live on the stack.
    QKeyEvent wcisniecie(QEvent::KeyPress, Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">"));
    QKeyEvent zwolnienie(QEvent::KeyRelease, Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">"));
    QApplication::sendEvent(cel.data(), &wcisniecie);
    QApplication::sendEvent(cel.data(), &zwolnienie);
}

// The steps exclude each other: once a release has opened the tag list or closed a pair, it
// returns before the start tag is considered.
void StanPodpowiedzi::SynEdit1KeyUp(TSynEdit *nadawca, int klawisz, Qt::KeyboardModifiers shift,
                                    const QString &znak)
{
    Q_UNUSED(nadawca);
    ++liczba_klawiszy;
    // Delete on the number pad carries the keypad modifier; removing it lets both Delete keys be
    // recognised below.
    const Qt::KeyboardModifiers modyfikatory = shift & ~Qt::KeypadModifier;
    if (klawisz == Qt::Key_Delete && modyfikatory == Qt::NoModifier)
        return;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    using S = QsciScintillaBase;
    const long kursor = e->SendScintilla(S::SCI_GETCURRENTPOS);
    const long linia = e->SendScintilla(S::SCI_LINEFROMPOSITION, kursor);
    const long poczatek = e->SendScintilla(S::SCI_POSITIONFROMLINE, linia);
    // Nothing stands before the caret in its line, so there is no typed character to look at.
    if (kursor == poczatek)
        return;
    // The empty-text guard looks at the length, never at a copy of the text.
    const long dlugosc = e->SendScintilla(S::SCI_GETLENGTH);
    if (dlugosc == 0)
        return;
    if (dlugosc <= 2) {
        const QByteArray t = male_bajty(e, 0, dlugosc, dlugosc);
        if (t == "\r\n" || t == "\r" || t == "\n")
            return;
    }
    uaktualnij_kodowanie(okno);
    // Nothing typed reaches a read-only text, so nothing is completed there.
    if (e->isReadOnly())
        return;

    const long koniec = e->SendScintilla(S::SCI_GETLINEENDPOSITION, linia);
    const long p1 = przed(e, kursor);
    // With a single character before the caret there is no second one; -1 lies outside the line,
    // and bajt answers 0 for it.
    const long p2 = p1 > poczatek ? przed(e, p1) : -1;
    const marlune::StanUstawien &u = okno.ustawienia;
    const bool html = rodzaj_html(okno);

    // Step 1: "<" and a letter open the tag list.
    const char c1 = bajt(e, p1, poczatek, koniec);
    const bool litera = znak.size() == 1 && znak.at(0).isLetter();
    if (litera && (modyfikatory == Qt::NoModifier || modyfikatory == Qt::ShiftModifier)
        && u.wyswietlaj_podpowiedzi == QStringLiteral("1") && html && bajt(e, p2, poczatek, koniec) == '<'
        && ((c1 >= 'a' && c1 <= 'z') || (c1 >= 'A' && c1 <= 'Z'))) {
        if (!okno_aktywne())
            return;
        ustaw_pozycje_okna_podpowiedzi(okno);
        // The typed letter is selected backwards, with the caret in front of it: for "<d" at the
        // start of the text the letter is at 1 and the selection runs from 2 to 1.
        pozycja_litery_podpowiedzi = e->CaretPos() - 1;
        e->setSelection(pozycja_litery_podpowiedzi + 1, pozycja_litery_podpowiedzi);
        zamknij_znacznik_po_podpowiedzi = false;
        zaznaczenie_dla_podpowiedzi.clear();
        rodzaj_podpowiedzi = QStringLiteral("(x)html");
        podpowiedz_wstawiona = false;
        pokaz_okno();
        // The flag was reset before the window opened, so a true value here comes from this
        // showing. The tag is then finished by a typed ">" and not by inserting text directly.
        if (zamknij_znacznik_po_podpowiedzi)
            wpisz_zamkniecie_znacznika(e);
        return;
    }

    // Steps 2 and 3: closing quotes and brackets (in a long line already
    // put in as the key went down).
    if (zamkniety_w_ == e && zamkniety_klawisz_ == klawisz) {
        // Used up here, so the next release of the same key is handled normally.
        zamkniety_w_ = nullptr;
        return;
    }
    // The first field names the key group, the second is the character that must stand before the
    // caret, and the third is the closer to put behind it.
    struct Para {
        char klawisz, przed, wstaw;
    };
    static constexpr Para pary[] = {{'"', '"', '"'}, {'\'', '\'', '\''}, {'(', '(', ')'}, {'[', '[', ']'}, {'{', '{', '}'}};
    if (znak.size() == 1 && znak.at(0).unicode() < 128) {
        const char z = char(znak.at(0).unicode());
        const bool cudzyslow = z == '"' || z == '\'';
        const bool nawias = z == '(' || z == '[' || z == '{';
        if ((cudzyslow && u.auto_zamykanie_cudzyslowow == QStringLiteral("1"))
            || (nawias && u.auto_zamykanie_nawiasow == QStringLiteral("1"))) {
            // The text before the caret decides, not the key's text. If Shift is let go first, the
            // release may report an apostrophe although a double quote was typed; trying the whole
            // group still finds the double quote and closes that. After an insertion the character
            // before the caret is unchanged, so no second pair fits.
            for (const Para &p : pary) {
                // The same key types either character of its group.
                const bool ta_grupa = cudzyslow ? (p.klawisz == '"' || p.klawisz == '\'')
                                                : z == '(' ? p.klawisz == '(' : (p.klawisz == '[' || p.klawisz == '{');
                if (!ta_grupa)
                    continue;
                const long k = e->SendScintilla(S::SCI_GETCURRENTPOS);
                const long l = e->SendScintilla(S::SCI_LINEFROMPOSITION, k);
                const long pl = e->SendScintilla(S::SCI_POSITIONFROMLINE, l);
                if (bajt(e, przed(e, k), pl, k) != p.przed || k == pl)
                    continue;
                if (!wstaw_za_kursorem(e, QByteArray(1, p.wstaw))) {
                    wstaw_przy_kursorze(e, QByteArray(1, p.wstaw));
                    // Replacing a selection leaves the caret behind the new closer, so it is taken
                    // back over it.
                    e->SendScintilla(S::SCI_GOTOPOS, przed(e, e->SendScintilla(S::SCI_GETCURRENTPOS)));
                }
            }
            return;
        }
    }

    // Step 4: ">" completes the start tag.
    if (znak == QStringLiteral(">") && c1 == '>')
        uzupelnij_znacznik(e);
}

// Works on the caret's line alone, with the typed ">" just before the caret. It finds the opening
// "<", adds an end tag or an XHTML slash, and last puts the caret into the first empty attribute
// value.
void StanPodpowiedzi::uzupelnij_znacznik(TSynEdit *e)
{
    using S = QsciScintillaBase;
    // Only our own hold: shut-down holds the status for good.
    int bez_powloki = 0;
    // Without a shell the reference points to a local dummy, so the code below needs no second
    // path.
    int &wstrzymaj = okno.powloka ? okno.powloka->wstrzymaj_stan_edytora : bez_powloki;
    const int poprzednie = wstrzymaj;
    wstrzymaj = 1;
    // Puts the former value back on each of the returns below. Writing 0 instead would cancel a
    // hold that was already in force.
    struct Zwolnij {
        int &w;
        int p;
        ~Zwolnij() { w = p; }
    } zwolnij{wstrzymaj, poprzednie};

    const marlune::StanUstawien &u = okno.ustawienia;
    const bool html = rodzaj_html(okno);
    const long kursor = e->SendScintilla(S::SCI_GETCURRENTPOS);
    const long linia = e->SendScintilla(S::SCI_LINEFROMPOSITION, kursor);
    const long poczatek = e->SendScintilla(S::SCI_POSITIONFROMLINE, linia);
    long koniec = e->SendScintilla(S::SCI_GETLINEENDPOSITION, linia);
    const long p1 = przed(e, kursor);
    const long p2 = p1 > poczatek ? przed(e, p1) : -1;
    const bool zamykajacy_za_kursorem = bajt(e, kursor, poczatek, koniec) == '>';
    // A ">" already behind the caret serves as the end of the new end tag: for "b" just "</b" is
    // inserted, and the old ">" completes it.
    const QByteArray zakonczenie = zamykajacy_za_kursorem ? QByteArray() : QByteArray(">");
    if (p1 > poczatek) {
        const char c = bajt(e, p1 - 1, poczatek, koniec);
        // Leaves "->" and the end of a comment "-->" alone, as well as a doubled ">".
        if (c == '>' || c == '-')
            return;
    }
    // Searches leftwards for the "<" this ">" belongs to. Meeting another ">" first means no tag
    // is open here. If the line's start is reached, s stays -1 and the steps that need a tag are
    // skipped.
    long s = -1;
    for (long i = p1 - 1; i >= poczatek; --i) {
        const char c = bajt(e, i, poczatek, koniec);
        if (c == '>')
            return;
        if (c == '<') {
            s = i;
            break;
        }
    }
    // One byte more than the name is read and must be a space or ">", so "b" does not match the
    // start of "body".
    auto pasuje = [&](const char *n) {
        const QByteArray wzor = QByteArray("<") + n;
        const QByteArray t = male_bajty(e, s, wzor.size() + 1, koniec);
        return t == wzor + ' ' || t == wzor + '>';
    };
    // Prevents a second deletion, which would take whatever character follows the removed ">".
    bool usunieto = false;
    auto usun_za_kursorem = [&] {
        const long k = e->SendScintilla(S::SCI_GETCURRENTPOS);
        e->SendScintilla(S::SCI_SETSEL, k, k + 1);
        e->setSelText(QString());
        usunieto = true;
    };
    if (u.auto_znaczniki_zamykajace == QStringLiteral("1") && html) {
        if (s >= 0)
            for (const char *n : marlune::znaczniki_zamykane())
                if (pasuje(n)) {
                    const QByteArray znacznik = QByteArray("</") + n + zakonczenie;
                    const long k = e->SendScintilla(S::SCI_GETCURRENTPOS);
                    if (!wstaw_za_kursorem(e, znacznik)) {
                        wstaw_przy_kursorze(e, znacznik);
                        // The caret returns to where it was before the insertion, between the
                        // start tag and the end tag.
                        e->SendScintilla(S::SCI_GOTOPOS, k);
                    }
                    break;
                }
    } else if (u.wyswietlaj_podpowiedzi == QStringLiteral("1") && html && zamykajacy_za_kursorem) {
        usun_za_kursorem();
    }
    // A slash right before the ">" means the tag is already closed, so the void-tag step is
    // skipped.
    if (s >= 0 && bajt(e, p2, poczatek, koniec) != '/')
        for (const char *n : marlune::znaczniki_puste())
            if (pasuje(n)) {
                if (okno.tryb_xhtml == 1) {
                    // The slash goes in before the ">" and the caret back behind it. With ">" at 3
                    // in "<br>", " /" is inserted and the caret goes to 3 + 2 + 1 = 6. If a space
                    // is already there, only "/" is added. The caret has to be back in place
                    // before the surplus ">" behind it is deleted.
                    const QByteArray wstawka = bajt(e, p2, poczatek, koniec) == ' ' ? "/" : " /";
                    e->SendScintilla(S::SCI_GOTOPOS, p1);
                    wstaw_przy_kursorze(e, wstawka);
                    e->SendScintilla(S::SCI_GOTOPOS, p1 + long(wstawka.size()) + 1);
                }
                if (zamykajacy_za_kursorem && !usunieto)
                    usun_za_kursorem();
                break;
            }
    if (s >= 0) {
        // Read again because the insertions and deletions above have changed the line's length.
        koniec = e->SendScintilla(S::SCI_GETLINEENDPOSITION, linia);
        const long q = e->SendScintilla(S::SCI_GETCURRENTPOS);
        // Takes the first empty value of the tag: in a link with href="" the quotes stand 8 and 9
        // bytes after the "<", and the caret goes between them.
        for (long i = s; i <= q; ++i)
            if (bajt(e, i, poczatek, koniec) == '"' && bajt(e, i + 1, poczatek, koniec) == '"') {
                e->SendScintilla(S::SCI_GOTOPOS, i + 1);
                break;
            }
    }
}

// Offers the class list after "." and the identifier list after "#" in a CSS document. Inside a
// comment, or when the list concerned is empty, no window opens.
void StanPodpowiedzi::SynEdit1CommandProcessed(TSynEdit *nadawca, const QString &znak)
{
    Q_UNUSED(nadawca);
    if (okno.rodzaj_dokumentu != QStringLiteral("CSS") || (znak != QStringLiteral(".") && znak != QStringLiteral("#")))
        return;
    if (!okno.ComboBox3 || okno.ComboBox3->currentText().isEmpty())
        return;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e || !okno_aktywne())
        return;
    using S = QsciScintillaBase;
    const long kursor = e->SendScintilla(S::SCI_GETCURRENTPOS);
    const long koniec = e->SendScintilla(S::SCI_GETLINEENDPOSITION, e->SendScintilla(S::SCI_LINEFROMPOSITION, kursor));
    // Styled from where styling stopped (at most the line's start), so the
    // cost does not grow with the document.
    const long od = std::min<long>(e->SendScintilla(S::SCI_GETENDSTYLED),
                                   e->SendScintilla(S::SCI_POSITIONFROMLINE, e->SendScintilla(S::SCI_LINEFROMPOSITION, kursor)));
    // Inside a line the character behind the caret tells whether this is a comment, so styling has
    // to run one byte past the caret before its style is read.
    if (kursor < koniec && e->podswietlacz() == QStringLiteral("SynCssSyn1")) {
        e->SendScintilla(S::SCI_COLOURISE, od, kursor + 1);
        if (e->SendScintilla(S::SCI_GETSTYLEAT, kursor) == QsciLexerCSS::Comment)
            return;
    } else if (kursor > 0 && e->podswietlacz() == QStringLiteral("SynCssSyn1")) {
        // At the line end the character just typed tells: it is inside a
        // comment when the comment goes on around it.
        e->SendScintilla(S::SCI_COLOURISE, od, kursor);
        // Both the typed character and the one before it must be styled as comment for the hint to
        // be held back.
        const long p = przed(e, kursor);
        if (p > 0 && e->SendScintilla(S::SCI_GETSTYLEAT, przed(e, p)) == QsciLexerCSS::Comment
            && e->SendScintilla(S::SCI_GETSTYLEAT, p) == QsciLexerCSS::Comment)
            return;
    }
    zaznaczenie_dla_podpowiedzi.clear();
    const bool klasa = znak == QStringLiteral(".");
    rodzaj_podpowiedzi = klasa ? QStringLiteral("klasa") : QStringLiteral("identyfikator");
    if ((klasa ? okno.ListBox4 : okno.ListBox3)->count() >= 1) {
        ustaw_pozycje_okna_podpowiedzi(okno);
        pokaz_okno();
    }
}

// Chooses between two lists. Right after "<", on the tag's own name, or outside a tag with no word
// at the caret, the tag list opens. Elsewhere in a known tag it is the list of attributes and
// events.
void StanPodpowiedzi::MenuItem685Click(QObject *)
{
    okno.slad(QStringLiteral("1:685"));
    if (zablokowane_tylko_do_odczytu(okno, &okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    if (!jezyk_xhtml_lub_html(okno.StatusBar1->tekst(7)))
        return;
    const QString tag = w_znaczniku(okno);
    const int x = zacznij_podpowiedz(*this, e);
    const QChar b = znak_w_kolumnie(e, x - 1);
    const QChar a = znak_w_kolumnie(e, x);
    const bool na_slowie = znak_slowa(b) || znak_slowa(a);
    const bool miedzy_cudzyslowami = (b == QLatin1Char('"') && a == QLatin1Char('"'))
                                     || (b == QLatin1Char('\'') && a == QLatin1Char('\''));
    e->setCaretX(x);
    bool po_spacji = false;
    if (na_slowie) {
        zaznaczenie_dla_podpowiedzi = zaznacz_slowo(e);
        if (!zaznaczenie_dla_podpowiedzi.isEmpty()) {
            const int y = e->CaretY();
            // The caret stands at the word's end, so its index less the word's length is the
            // word's start. In "<style style" the second word ends at 12 and starts at 7, and the
            // space at 6 marks it as an attribute although it equals the tag's name.
            const int od = e->ZnakWKolumnie(y, e->CaretX()) - int(zaznaczenie_dla_podpowiedzi.size());
            po_spacji = od > 0 && e->LineText(y).at(od - 1) == QLatin1Char(' ');
        }
    }
    // Between two empty quotes a value is expected, not a tag or attribute, so no window opens.
    if (miedzy_cudzyslowami) {
        odznacz_i_przywroc(e, x);
        return;
    }
    // The comparison also holds when both sides are empty, which is the case of a caret outside
    // any tag and on no word. A word in running text differs from the empty tag name, falls
    // through, and is turned away by the test further down.
    if (b == QLatin1Char('<') || (marlune::male_ascii(zaznaczenie_dla_podpowiedzi) == tag && !po_spacji)) {
        // A slash after the caret means an end tag, for which no list is offered.
        if (a == QLatin1Char('/')) {
            odznacz_i_przywroc(e, x);
            return;
        }
        rodzaj_podpowiedzi = (b == QLatin1Char('<') || !zaznaczenie_dla_podpowiedzi.isEmpty()) ? QStringLiteral("(x)html2")
                                                                                            : QStringLiteral("(x)html3");
        zamknij_znacznik_po_podpowiedzi = false;
        pokaz_okno();
        if (podpowiedz_wstawiona) {
            // The posted ">" completes the tag; the end tag comes from there.
            if (zamknij_znacznik_po_podpowiedzi)
                wpisz_zamkniecie_znacznika(e);
        } else {
            kursor_do_pustej_wartosci(e, x);
        }
        return;
    }
    const QString jezyk = okno.StatusBar1->tekst(7);
    const QByteArray t = tag.toLatin1();
    // Attributes are offered only for tags the tables know and the document's language has:
    // "center" is refused in HTML 5, "video" in the other languages, and "marquee" in both.
    if (tag.isEmpty() || (!marlune::znacznik_zamykany(t) && !marlune::znacznik_pusty(t))
        || na_liscie(tag, {"blink", "nobr", "xmp", "layer", "noembed", "marquee", "comment", "ilayer", "server",
                           "listing", "nolayer", "multicol", "spacer", "bgsound", "isindex", "plaintext"})
        || (jezyk_html5(jezyk)
            && na_liscie(tag, {"acronym", "applet", "basefont", "big", "center", "dir", "font", "frame", "frameset",
                               "noframes", "strike", "tt"}))
        || (!jezyk_html5(jezyk)
            && na_liscie(tag, {"article", "aside", "audio", "bdi", "canvas", "command", "datalist", "details",
                               "dialog", "embed", "figcaption", "figure", "footer", "header", "hgroup", "keygen",
                               "mark", "meter", "nav", "output", "progress", "rp", "rt", "ruby", "section",
                               "source", "summary", "time", "track", "video", "wbr"}))) {
        odznacz_i_przywroc(e, x);
        return;
    }
    rodzaj_podpowiedzi = QStringLiteral("atrybut lub zdarzenie");
    pokaz_okno();
    // The search for an empty value begins at the old column, so it looks at the inserted text and
    // not at earlier attributes. If nothing was inserted, the word's selection is dropped and the
    // caret goes back.
    if (podpowiedz_wstawiona)
        kursor_do_pustej_wartosci(e, x);
    else
        odznacz_i_przywroc(e, x);
}

// Decides from the text left of the caret whether a property name or a value is wanted. A property
// picked away from any word can be followed at once by a second window for its value.
void StanPodpowiedzi::MenuItem974Click(QObject *)
{
    okno.slad(QStringLiteral("1:974"));
    if (zablokowane_tylko_do_odczytu(okno, &okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    const int x = zacznij_podpowiedz(*this, e);
    const QChar b = x > 1 ? znak_w_kolumnie(e, x - 1) : QChar();
    const bool na_slowie = znak_slowa(b) || znak_slowa(znak_w_kolumnie(e, x));
    // The nearest colon and semicolon left of the caret, counted from 1, with 0 for none. At the
    // end of "color: red; width: 1" they are 18 and 11, so the colon is nearer and a value is
    // wanted. After "color: red; wi" they are 6 and 11, so a property name is.
    int dwukropek = 0, srednik = 0;
    if (x > 1) {
        const int y = e->CaretY();
        const QString linia = e->LineText(y);
        for (int i = e->ZnakWKolumnie(y, x) - 1; i >= 0 && (!dwukropek || !srednik); --i) {
            if (!dwukropek && linia.at(i) == QLatin1Char(':'))
                dwukropek = i + 1;
            if (!srednik && linia.at(i) == QLatin1Char(';'))
                srednik = i + 1;
        }
    }
    // Character positions of the line, 1-based: the order is what counts.
    const bool wartosc = dwukropek && (!srednik || srednik < dwukropek);
    if (na_slowie)
        zaznaczenie_dla_podpowiedzi = zaznacz_slowo(e);
    if (wartosc) {
        // A colon at the very start of the line has no property name before it.
        if (dwukropek == 1) {
            odznacz_i_przywroc(e, x);
            return;
        }
        const int y = e->CaretY();
        const QString linia = e->LineText(y);
        // dwukropek counts from 1, so one less is the colon's own index, and the word touching it
        // from the left is the property. A space before the colon leaves the name empty, and no
        // hint is given.
        const QString nazwa = slowo_przy(linia, dwukropek - 1).section(QLatin1Char(':'), 0, 0);
        odznacz_i_przywroc(e, x);
        if (na_slowie)
            zaznaczenie_dla_podpowiedzi = zaznacz_slowo(e);
        if (nazwa.isEmpty()) {
            odznacz_i_przywroc(e, x);
            return;
        }
        auto *f22 = qobject_cast<TForm22 *>(rejestr_okien(okno).formularz(22));
        QString znaleziona;
        if (f22)
            for (int i = 0; i < f22->ListBox1->count() && znaleziona.isEmpty(); ++i) {
                // Entries may carry the suffix " (CSS 3)". The entry's full text is handed to the
                // window, not the name as typed, so its letter case and suffix are the list's.
                const QString p = f22->ListBox1->item(i)->text();
                if (p.compare(nazwa, Qt::CaseInsensitive) == 0
                    || p.compare(nazwa + QStringLiteral(" (CSS 3)"), Qt::CaseInsensitive) == 0)
                    znaleziona = p;
            }
        if (znaleziona.isEmpty()) {
            odznacz_i_przywroc(e, x);
            return;
        }
        wlasciwosc_css_podpowiedzi = znaleziona;
        rodzaj_podpowiedzi = QStringLiteral("wartość właściwości CSS");
        podpowiedz_wstawiona = false;
        pokaz_okno();
        if (!podpowiedz_wstawiona)
            odznacz_i_przywroc(e, x);
        // Cleared after the window closes, so that the value hint leaves no property behind.
        wlasciwosc_css_podpowiedzi.clear();
        return;
    }
    rodzaj_podpowiedzi = QStringLiteral("właściwość CSS");
    if (na_slowie)
        kursor_poza_slowem = false;
    podpowiedz_wstawiona = false;
    // Remembered because the window may be elsewhere after the first showing; the value window is
    // moved back to this place.
    const QPoint miejsce = Form56() ? Form56()->pos() : QPoint();
    pokaz_okno();
    if (!podpowiedz_wstawiona) {
        odznacz_i_przywroc(e, x);
        return;
    }
    // A property name left by the first window starts the second round. The insertion flag is
    // reset so that it tells about the value alone, and cancelling the value returns the caret to
    // just behind the inserted property.
    if (!na_slowie && !wlasciwosc_css_podpowiedzi.isEmpty()) {
        podpowiedz_wstawiona = false;
        rodzaj_podpowiedzi = QStringLiteral("wartość właściwości CSS");
        zaznaczenie_dla_podpowiedzi.clear();
        const int po_wlasciwosci = e->CaretX();
        if (Form56())
            Form56()->move(miejsce);
        pokaz_okno();
        if (!podpowiedz_wstawiona)
            odznacz_i_przywroc(e, po_wlasciwosci);
        wlasciwosc_css_podpowiedzi.clear();
    }
}

// Does not call zacznij_podpowiedz, because that would drop the very selection the chosen tag is
// to enclose.
void StanPodpowiedzi::MenuItem987Click(QObject *)
{
    okno.slad(QStringLiteral("1:987"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e || !e->SelAvail())
        return;
    if (zablokowane_tylko_do_odczytu(okno, &okno))
        return;
    if (!jezyk_xhtml_lub_html(okno.StatusBar1->tekst(7)))
        return;
    rodzaj_podpowiedzi = QStringLiteral("znacznik obejmujący");
    zaznaczenie_dla_podpowiedzi.clear();
    // Reset before the window opens and read after it has closed, so the message appears once the
    // window is gone.
    niepoprawny_znacznik_obejmujacy = false;
    ustaw_pozycje_okna_podpowiedzi(okno);
    pokaz_okno();
    if (niepoprawny_znacznik_obejmujacy)
        okno.odpowiedz_komunikatu =
            pokaz_komunikat(&okno, QStringLiteral("Niepoprawny znacznik lub niepoprawny format zapisu znacznika."),
                            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

// Gives the name of the tag the caret stands in, with a leading "/" for an end tag, or an empty
// string outside a tag. Only the caret's line is searched, so a tag begun on an earlier line is
// not seen.
QString w_znaczniku(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return {};
    const int x = e->CaretX();
    if (x <= 1)
        return {};
    const int y = e->CaretY();
    const QString linia = e->LineText(y);
    const int k = std::min(e->ZnakWKolumnie(y, x), int(linia.size()));
    // A space between "<" and the caret means the caret is past the tag's name, among the
    // attributes.
    bool spacja = false;
    int lt = -1;
    for (int i = k - 1; i >= 0; --i) {
        const QChar c = linia.at(i);
        if (c == QLatin1Char('>'))
            return {};
        if (c == QLatin1Char('<')) {
            lt = i;
            break;
        }
        if (c == QLatin1Char(' '))
            spacja = true;
    }
    if (lt < 0)
        return {};
    // The caret stands directly behind "<", so the name lies to its right. Declarations, comments
    // and "<?" or "<%" blocks give no name.
    if (lt == k - 1) {
        const QChar a = k < linia.size() ? linia.at(k) : QChar();
        if (a == QLatin1Char('?') || a == QLatin1Char('!') || a == QLatin1Char('%'))
            return {};
        if (a == QLatin1Char('/')) {
            QString w;
            // Collects the end tag's name with its slash, up to a space, ">" or "%", and at most
            // 51 characters.
            for (int i = k; i < linia.size() && w.size() < 51; ++i) {
                const QChar c = linia.at(i);
                if (c == QLatin1Char(' ') || c == QLatin1Char('>') || c == QLatin1Char('%'))
                    break;
                w += c;
            }
            return w;
        }
        return slowo_przy(linia, k);
    }
    // At least one character stands between "<" and the caret here, since the other case has
    // returned above, so reading the first one is valid.
    QString t = linia.mid(lt + 1, k - lt - 1);
    const QChar pierwszy = t.at(0);
    if (pierwszy == QLatin1Char('!') || pierwszy == QLatin1Char('?') || pierwszy == QLatin1Char('%'))
        return {};
    if (pierwszy == QLatin1Char('/')) {
        if (t == QStringLiteral("/") || !spacja)
            t = QLatin1Char('/') + slowo_przy(linia, k);
        return marlune::male_ascii(t);
    }
    // The caret is within the name, so the whole word around it is taken: with the caret after
    // "<ta" in "<table" the result is "table". Once a space has been passed, the part before the
    // first space is the name.
    if (!spacja)
        t = slowo_przy(linia, k);
    return marlune::male_ascii(t.section(QLatin1Char(' '), 0, 0));
}

QPoint pozycja_okna_podpowiedzi(QPoint pod_linia, int y_dwie_nizej, int y_dwie_wyzej, QSize rozmiar, QRect obszar)
{
    QPoint p = pod_linia;
    // If the window does not fit below, it goes above the line. On a screen 1000 high, with a
    // window 300 high and the second line below at 720, 700 is less than 720, so with the second
    // line above at 640 the top becomes 340.
    if (obszar.y() + obszar.height() - rozmiar.height() < y_dwie_nizej)
        p.setY(y_dwie_wyzej - rozmiar.height());
    // Shifts the window left until its right edge meets the screen's: at 1600, a window 400 wide
    // on a screen 1920 wide moves to 1520.
    if (obszar.x() + obszar.width() - rozmiar.width() < p.x())
        p.setX(obszar.x() + obszar.width() - rozmiar.width());
    // A window too tall for the room above the line, or wider than the
    // screen, starts at the screen's top or left edge: it stays on the
    // caret's screen, where the bound of every window then fits it.
    if (p.y() < obszar.y())
        p.setY(obszar.y());
    if (rozmiar.width() > obszar.width())
        p.setX(obszar.x());
    return p;
}

void ustaw_pozycje_okna_podpowiedzi(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    TForm56 *f = podpowiedzi(okno).Form56();
    if (!e || !f)
        return;
    using S = QsciScintillaBase;
    const long kursor = e->SendScintilla(S::SCI_GETCURRENTPOS);
    const int x = int(e->SendScintilla(S::SCI_POINTXFROMPOSITION, 0, kursor));
    const int y = int(e->SendScintilla(S::SCI_POINTYFROMPOSITION, 0, kursor));
    const int h = int(e->SendScintilla(S::SCI_TEXTHEIGHT, e->SendScintilla(S::SCI_LINEFROMPOSITION, kursor)));
    // Gives the screen position a number of text lines below the caret's line, or above it for a
    // negative number.
    auto ekran = [&](int linie) { return e->viewport()->mapToGlobal(QPoint(x, y + linie * h)); };
    // The screen the caret is on, not the first one.
    const QPoint tu = ekran(0);
    // No screen is found when the caret's point lies outside all of them; the editor's own screen
    // is used then. Failing that too, a very large area keeps the window from being shifted at the
    // right or bottom edge.
    QScreen *s = QApplication::screenAt(tu);
    if (!s)
        s = e->screen();
    const QRect obszar = s ? s->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    f->move(pozycja_okna_podpowiedzi(ekran(1), ekran(2).y(), ekran(-2).y(), f->size(), obszar));
}

void zarejestruj_podpowiedzi(TForm1 &okno)
{
    // The registered handlers keep a reference to this state, which is a child of the main window
    // and is destroyed with it.
    StanPodpowiedzi &s = podpowiedzi(okno);
    TForm1 *o = &okno;
    rejestr_okien(okno).zglos_okno(56, [o] { return new TForm56(*o); });
    okno.rejestr.dodaj("MenuItem685Click", [&s](QObject *n) { s.MenuItem685Click(n); });
    okno.rejestr.dodaj("MenuItem974Click", [&s](QObject *n) { s.MenuItem974Click(n); });
    okno.rejestr.dodaj("MenuItem987Click", [&s](QObject *n) { s.MenuItem987Click(n); });
    // The first editor is hooked up directly, later ones as the documents object announces them. A
    // repeated call for the same editor does nothing.
    s.obsluguj_edytor(okno.SynEdit1);
    if (okno.dokumenty)
        QObject::connect(okno.dokumenty, &Dokumenty::nowy_edytor, &s,
                         [&s](TSynEdit *e, TSynEdit *) { s.obsluguj_edytor(e); });
}
