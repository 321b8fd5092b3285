#include "DostepEdytora.h"

#include "DostepPol.h"
#include "Edytor.h"
#include "Polecenia.h"
#include "Unit1.h"

// QScintilla's own header; its text() hides QAccessibleWidget's overload.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
#include "SciAccessibility.h"
#pragma GCC diagnostic pop

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <algorithm>
#include <functional>

namespace marlune {

long po_zmianie(long pozycja, long od, long do_, long dlugosc, bool poczatek)
{
    if (pozycja < od || (pozycja == od && (!poczatek || od < do_)))
        return pozycja;
    if (pozycja < do_)
        return poczatek ? od + dlugosc : od;
    return pozycja + dlugosc - (do_ - od);
}

namespace {

using Sci = QsciScintillaBase;

class DostepEdytora : public QsciAccessibleScintillaBase {
public:
    explicit DostepEdytora(QWidget *edytor) : QsciAccessibleScintillaBase(edytor) {}

    void insertText(int offset, const QString &text) override
    {
        TSynEdit *e = edytor();
        if (e)
            zmien(offset, offset, tekst_wstawienia(text, e->window()).tekst);
    }
    // An end of -1 is the text's end, as toolkits read it.
    void deleteText(int startOffset, int endOffset) override
    {
        if (endOffset == -1)
            endOffset = characterCount();
        zmien(startOffset, endOffset, QString());
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        zmien(startOffset, endOffset, text);
    }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            przez_polecenia([](TSynEdit *e) { e->SendScintilla(Sci::SCI_CLEARSELECTIONS); });
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        przez_polecenia([startOffset, endOffset](TSynEdit *e) {
            e->SendScintilla(Sci::SCI_SETSELECTIONSTART, bajt(e, startOffset));
            e->SendScintilla(Sci::SCI_SETSELECTIONEND, bajt(e, endOffset));
        });
    }
    void setCursorPosition(int position) override
    {
        przez_polecenia([position](TSynEdit *e) { e->SendScintilla(Sci::SCI_GOTOPOS, bajt(e, position)); });
    }

private:
    TSynEdit *edytor() const { return qobject_cast<TSynEdit *>(widget()); }

    // The bridge asks for every offset of a range it is given, far past
    // the end too: answered at once (the text has no more characters than
    // bytes).
    QRect characterRect(int offset) const override
    {
        const TSynEdit *e = edytor();
        if (!e || offset < 0 || offset > e->SendScintilla(Sci::SCI_GETLENGTH))
            return {};
        return QsciAccessibleScintillaBase::characterRect(offset);
    }

    // Offsets here count characters, as QScintilla's own object does; one
    // past the end is the end (Scintilla answers 0 there).
    static long bajt(const TSynEdit *e, int offset)
    {
        if (offset <= 0)
            return 0;
        const long b = e->SendScintilla(Sci::SCI_POSITIONRELATIVE, 0L, long(offset));
        return b == 0 ? long(e->SendScintilla(Sci::SCI_GETLENGTH)) : b;
    }

    // Replaces the characters [od, do_) with `tekst` through Scintilla's
    // target, which leaves the selection to move with the text; a single
    // selection is then placed by po_zmianie, which also keeps text put
    // right before it out of it. A held (read-only) text changes nothing.
    void zmien(int od, int do_, const QString &tekst)
    {
        TSynEdit *e = edytor();
        if (!e)
            return;
        const long b_od = bajt(e, std::min(od, do_));
        const long b_do = bajt(e, std::max(od, do_));
        QByteArray bajty = e->SendScintilla(Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8 ? tekst.toUtf8()
                                                                                     : tekst.toLatin1();
        // Left out here, not at the insert check, so the lengths below agree.
        if (!e->isReadOnly())
            e->usun_znaki_nul(bajty);
        const bool jedno = e->SendScintilla(Sci::SCI_GETSELECTIONS) == 1
                           && e->SendScintilla(Sci::SCI_GETSELECTIONMODE) == Sci::SC_SEL_STREAM;
        const long kotwica = e->SendScintilla(Sci::SCI_GETANCHOR);
        const long kursor = e->SendScintilla(Sci::SCI_GETCURRENTPOS);
        const long cel_od = e->SendScintilla(Sci::SCI_GETTARGETSTART);
        const long cel_do = e->SendScintilla(Sci::SCI_GETTARGETEND);
        const long przed = e->SendScintilla(Sci::SCI_GETLENGTH);
        e->SendScintilla(Sci::SCI_SETTARGETRANGE, b_od, b_do);
        e->SendScintilla(Sci::SCI_REPLACETARGET, long(bajty.size()), bajty.constData());
        e->SendScintilla(Sci::SCI_SETTARGETRANGE, cel_od, cel_do);
        if (!jedno || e->SendScintilla(Sci::SCI_GETLENGTH) != przed - (b_do - b_od) + bajty.size())
            return; // Scintilla moved them, or refused: nothing moved
        const bool puste = kotwica == kursor;
        const bool kotwica_pierwsza = kotwica <= kursor;
        const long k = po_zmianie(kotwica, b_od, b_do, bajty.size(), !puste && kotwica_pierwsza);
        const long c = po_zmianie(kursor, b_od, b_do, bajty.size(), !puste && !kotwica_pierwsza);
        // The whole selection replaced with more around it: the caret after
        // the new text (the selection exactly replaced selects the new text).
        const long z_od = std::min(kotwica, kursor), z_do = std::max(kotwica, kursor);
        const bool cale = !puste && b_od <= z_od && z_do <= b_do && (b_od < z_od || z_do < b_do);
        if (cale)
            e->SendScintilla(Sci::SCI_SETSELECTION, b_od + long(bajty.size()), b_od + long(bajty.size()));
        else
            e->SendScintilla(Sci::SCI_SETSELECTION, c, k);
    }

    // A move of the caret or the selection: at once, unless the editor is a
    // document's of the main window and a command runs or a window is
    // shown; then when the program is free again.
    void przez_polecenia(std::function<void(TSynEdit *)> ruch)
    {
        TSynEdit *e = edytor();
        if (!e)
            return;
        auto *okno = qobject_cast<TForm1 *>(e->window());
        if (!okno || !okno->polecenia) {
            ruch(e);
            return;
        }
        const QPointer<TSynEdit> cel(e);
        okno->polecenia->wykonaj(
            [cel, ruch = std::move(ruch)] {
                if (cel)
                    ruch(cel);
            },
            Polecenia::Karta::Zbedna, Polecenia::Zrodlo::Zewnatrz);
    }
};

} // namespace

QAccessibleInterface *dostep_edytora(QWidget *edytor)
{
    return new DostepEdytora(edytor);
}

} // namespace marlune
