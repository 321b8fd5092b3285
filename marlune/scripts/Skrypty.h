// The "JavaScript" and "PHP i MySQL" menus: snippets, statement skeletons,
// event attributes, the body-tag blocking, and the openers of their dialogs.
// What a command generates comes from plain functions (Fragmenty.h,
// Generatory.h); the commands here only check, insert and place the caret.
#pragma once

#include <QObject>
#include <QString>

class TForm1;
class TSynEdit;

// State of the scripts subsystem, one per main window.
class Skrypty : public QObject {
    Q_OBJECT
public:
    explicit Skrypty(TForm1 &okno);

    TForm1 &okno;
    // Set by "Wstaw" of the for-loop and switch dialogs; the command clears
    // its flag before showing the dialog and writes the code when it is set.
    bool petla_for_zatwierdzona = false;
    bool instrukcja_switch_zatwierdzona = false;
};

Skrypty &skrypty_okna(TForm1 &okno);

// Registers every handler of both menus and tells the program entry how
// their dialogs are made.
void zarejestruj_skrypty(TForm1 &okno);

// kursor_x and kursor_y := where the inserted text will begin: the start of
// the selection, or the caret without one.
void zapamietaj_kursor(TForm1 &okno, TSynEdit *e);

// Replaces the first occurrence of `szukany` in the whole text of the active
// editor (plain text, any letter case, also inside a longer word) by
// `zamiana`, as one undo step. False when there is none. No read-only test.
bool zamien_w_dokumencie(TForm1 &okno, const QString &szukany, const QString &zamiana);

