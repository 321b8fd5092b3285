#pragma once
// Editor states written as text with markers, for tests that compare what a
// command did to the caret and selection.

#include "ProgramTestow.h"

#include "shell/Edytor.h"

#include <QString>

// An editor state as text: "|" marks the caret, "[" and "]" a selection
// with the caret at "]" ("]" before "[" for the caret at the start).
inline void ustaw_stan(TSynEdit *e, const QString &opis)
{
    QString t = opis;
    const qsizetype a = t.indexOf(QLatin1Char('['));
    if (a >= 0) {
        const qsizetype b = t.indexOf(QLatin1Char(']'));
        t.remove(std::max(a, b), 1);
        t.remove(std::min(a, b), 1);
        e->setTextAll(t);
        if (a < b)
            e->setSelection(int(a), int(b - 1));
        else
            e->setSelection(int(a - 1), int(b));
        return;
    }
    const qsizetype kursor = t.indexOf(QLatin1Char('|'));
    if (kursor >= 0)
        t.remove(kursor, 1);
    e->setTextAll(t);
    e->setCaretPos(kursor >= 0 ? int(kursor) : 0);
}

inline QString opis_stanu(const TSynEdit *e)
{
    QString t = e->Text();
    if (e->SelAvail()) {
        t.insert(e->SelEnd(), QLatin1Char(']'));
        t.insert(e->SelStart(), QLatin1Char('['));
    } else {
        t.insert(e->CaretPos(), QLatin1Char('|'));
    }
    return t;
}
