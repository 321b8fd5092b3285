// The highlight of the brace beside the caret and its partner, in place of
// QScintilla's own: that one searches the whole document on every caret
// move, which in a large file with an unmatched brace costs a tenth of a
// second or more per key. This one looks at most `okno` bytes away at once
// and searches further in slices between events, so a key costs the same in
// any document and a far partner still lights up a moment later.
//
// What is highlighted is QScintilla's rule unchanged: the character before
// the caret (strict) or, failing that, the one at the caret (sloppy); the
// braces ( ) [ ] { } < >; a lexer with a brace style counts only braces of
// that style (its low five bits); the partner at the same depth among the
// braces of the starting brace's style or past the end of styling; a brace
// without one gets the "bad" highlight. A matched pair is drawn bold in the
// brace's own colour and font, on the background set by `ustaw_kolor_tla`;
// one without a partner red in the brace's font; the look is put back
// whenever a lexer change has reset it.
#pragma once

#include "Edytor.h"

#include <Qsci/qsciscintilla.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace marlune {

class DopasowanieNawiasow : public QObject {
    Q_OBJECT
public:
    // Bytes searched on the caret move itself, and per slice afterwards.
    long okno = 256 * 1024;
    long porcja = 1024 * 1024;
    // A line longer than this (the editor's long line, bytes) keeps the
    // pair's colours from the brace before when only they differ (see
    // ustaw_wyglad).
    static constexpr long DLUGA_LINIA = TSynEdit::DLUGA_LINIA;

    // The one of this editor, made on first use; QScintilla's own matching
    // is switched off for it.
    static DopasowanieNawiasow *dla(QsciScintilla *edytor);

    void ustaw_tryb(QsciScintilla::BraceMatch tryb);
    QsciScintilla::BraceMatch tryb() const { return tryb_; }

    // The background of a matched pair; an invalid colour keeps the brace's
    // own background.
    void ustaw_kolor_tla(const QColor &kolor);
    QColor kolor_tla() const { return kolor_tla_; }

    // What is highlighted now (byte positions; -1: none). `zly`: the brace
    // has no partner.
    struct Podswietlenie {
        long nawias = -1;
        long partner = -1;
        bool zly = false;
        bool operator==(const Podswietlenie &) const = default;
    };
    Podswietlenie podswietlenie() const { return pokazane_; }
    // A partner further than `okno` is still being searched for.
    bool szuka() const { return dalsze_szukanie_.isActive(); }

    // Looks again at the caret now (what a caret move or an edit does).
    void odswiez();

    // The partner of the brace at byte `pos` by the rule above, searching
    // the whole document at once (for tests and for callers that need the
    // answer now); -1 when there is none or `pos` holds no brace.
    long partner(long pos) const;

private:
    explicit DopasowanieNawiasow(QsciScintilla *edytor);

    struct Szukanie {
        long nawias = -1;    // where the search started
        long pozycja = -1;   // next byte to look at
        int kierunek = 0;    // +1 forward, -1 backward
        char znak = 0;       // the starting brace
        char szukany = 0;    // its partner character
        int styl = 0;        // the starting brace's style
        long glebokosc = 1;
    };
    static Szukanie poczatek(const QsciScintilla *e, long nawias);
    // Searches at most `ile` more bytes; true when the search ended, with
    // the partner (or -1) in `wynik`.
    static bool szukaj(const QsciScintilla *e, Szukanie &s, long ile, long &wynik);

    long nawias_przy(long pos) const;
    void pokaz(long nawias, long partner);
    void ustaw_wyglad(long nawias, bool zly);
    void dalej();
    void przy_zmianie();

    QPointer<QsciScintilla> edytor_;
    QsciScintilla::BraceMatch tryb_ = QsciScintilla::NoBraceMatch;
    QColor kolor_tla_;
    Podswietlenie pokazane_;
    Szukanie szukanie_;
    QTimer dalsze_szukanie_;
    // What the highlight was worked out for: a scroll alone changes none.
    struct Klucz {
        long kursor = -1;
        long dlugosc = -1;
        quint64 zmiany = 0;
        quint64 wczytania = 0;
        const void *lekser = nullptr;
        bool operator==(const Klucz &) const = default;
    };
    Klucz klucz() const;
    Klucz klucz_;
    quint64 zmiany_ = 0;
};

} // namespace marlune
