// A screen reader's editable text: it reaches an editor through the
// editor's accessible object (QScintilla's, what AT-SPI's EditableText
// calls), which passes modal boxes as the screen reader's actions do.
// Tests give it "during" a box inside test::w_petli_okna.
#pragma once

#include "ProgramTestow.h"

#include "shell/DostepEdytora.h"

#include <QAccessible>
#include <QWidget>

namespace test {

class Czytnik {
public:
    // The program gives an editor a plain accessible object while no screen
    // reader is active, and the test platform never has one: the editors
    // get the one a screen reader gets here.
    // Several may live at once: the factory they share goes with the last.
    Czytnik()
    {
        if (zywe()++ == 0)
            QAccessible::installFactory(&Czytnik::fabryka);
    }
    ~Czytnik()
    {
        if (--zywe() == 0)
            QAccessible::removeFactory(&Czytnik::fabryka);
    }
    Czytnik(const Czytnik &) = delete;
    Czytnik &operator=(const Czytnik &) = delete;

    static QAccessibleInterface *dostep(QWidget *edytor)
    {
        if (!edytor)
            return nullptr;
        QAccessibleInterface *d = QAccessible::queryAccessibleInterface(edytor);
        if (d && !d->editableTextInterface()) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(d));
            d = QAccessible::queryAccessibleInterface(edytor);
        }
        return d;
    }
    static int dlugosc(QWidget *edytor)
    {
        QAccessibleInterface *d = dostep(edytor);
        return d && d->textInterface() ? d->textInterface()->characterCount() : -1;
    }
    // Inserts `tekst` at character `pozycja`, as AT-SPI's InsertText does;
    // true when the editor took it.
    static bool wstaw(QWidget *edytor, int pozycja, const QString &tekst)
    {
        QAccessibleInterface *d = dostep(edytor);
        if (!d || !d->editableTextInterface())
            return false;
        const int przed = dlugosc(edytor);
        d->editableTextInterface()->insertText(pozycja, tekst);
        return dlugosc(edytor) != przed;
    }
    // Deletes the characters [od, do_), as AT-SPI's DeleteText does; true
    // when the editor took it.
    static bool usun(QWidget *edytor, int od, int do_)
    {
        QAccessibleInterface *d = dostep(edytor);
        if (!d || !d->editableTextInterface())
            return false;
        const int przed = dlugosc(edytor);
        d->editableTextInterface()->deleteText(od, do_);
        return dlugosc(edytor) != przed;
    }
    // Replaces the characters [od, do_) with `tekst`, as a screen reader
    // sets a field's text.
    static void zamien(QWidget *edytor, int od, int do_, const QString &tekst)
    {
        if (QAccessibleInterface *d = dostep(edytor); d && d->editableTextInterface())
            d->editableTextInterface()->replaceText(od, do_, tekst);
    }
    // Selects [od, do_), as AT-SPI's SetSelection does.
    static void zaznacz(QWidget *edytor, int od, int do_)
    {
        if (QAccessibleInterface *d = dostep(edytor); d && d->textInterface())
            d->textInterface()->setSelection(0, od, do_);
    }
    // Puts the caret at `pozycja`, as AT-SPI's SetCaretOffset does.
    static void ustaw_kursor(QWidget *edytor, int pozycja)
    {
        if (QAccessibleInterface *d = dostep(edytor); d && d->textInterface())
            d->textInterface()->setCursorPosition(pozycja);
    }
    // What the screen reader is told of the editor's state.
    static bool tylko_do_odczytu(QWidget *edytor)
    {
        QAccessibleInterface *d = dostep(edytor);
        return d && d->state().readOnly && !d->state().editable;
    }

private:
    static int &zywe()
    {
        static int n = 0;
        return n;
    }
    static QAccessibleInterface *fabryka(const QString &klasa, QObject *obiekt)
    {
        if (klasa != QLatin1String("TSynEdit") || !obiekt || !obiekt->isWidgetType())
            return nullptr;
        return marlune::dostep_edytora(static_cast<QWidget *>(obiekt));
    }
};

} // namespace test
