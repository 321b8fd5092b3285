// The find, find-next and replace commands: they run after their dialog
// has closed, on the active document or tab by tab on all of them.
#include "Edycja.h"

#include "Szukanie.h"
#include "Unit15.h"
#include "Unit8.h"
#include "documents/Straznicy.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

namespace {
// Carries the find, find-next and replace commands from their dialogs to SearchReplace and reports
// the outcome. Find and replace start in rozpocznij_wyszukiwanie, which goes on only if the dialog
// raised wyszukiwanie_rozpoczete, and search through szukaj_w_edytorze, which turns exceptions
// into a message. Find-next opens no dialog: it uses the text and the tab number that find left
// behind and reads the options from Form15 again. When a search runs out of matches or fails with
// a message, the stored options are zeroed and the find-next menu item and button are disabled.
const QString MARLUNE = QStringLiteral("Marlune");
}

// Leaves szukany_tekst and wyszukiwanie_rozpoczete alone; the user loses find-next because its
// menu item and button are switched off.
void Edycja::koniec_szukania_bez_wyniku(const QString &tekst)
{
    pokaz_komunikat(&okno, tekst, MARLUNE, platform::MB_OK | platform::MB_ICONINFORMATION);
    opcje_szukania = 0;
    wlacz("MenuItem147", false);
    wlacz_przycisk("SpeedButton65", false);
}

// The return value says whether the search ran, not whether it found anything: true with *wynik at
// 0 means no match. After an exception it is false and *wynik keeps its old value, so callers must
// test the result before reading the count.
bool Edycja::szukaj_w_edytorze(TSynEdit *e, const QString &szukany, const QString &zamiennik,
                               quint32 opcje, int *wynik)
{
    // The guard of the find and replace commands: a search that fails ends
    // the command with a message.
    try {
        *wynik = SearchReplace(*e, szukany, zamiennik, opcje, [this](TSynEdit &ed) {
            // Reached only when the options contain ssoPrompt. Any answer other than yes or no
            // becomes raCancel.
            const int odp = SynEdit1ReplaceText(&ed);
            return odp == platform::IDYES  ? TSynReplaceAction::raReplace
                   : odp == platform::IDNO ? TSynReplaceAction::raSkip
                                           : TSynReplaceAction::raCancel;
        });
        return true;
    } catch (const std::exception &) {
        // The same handler serves plain and regular expression searches, so the options decide
        // which message fits.
        const bool wyrazenie = (opcje & ssoRegExpr);
        pokaz_komunikat(&okno,
                        wyrazenie ? QStringLiteral("Błąd w wyrażeniu regularnym.")
                                  : QStringLiteral("Błąd w procesie wyszukiwania."),
                        MARLUNE, platform::MB_OK | platform::MB_ICONERROR);
        opcje_szukania = 0;
        wlacz("MenuItem147", false);
        wlacz_przycisk("SpeedButton65", false);
        focus_edytora();
        return false;
    }
}

int Edycja::SynEdit1ReplaceText(TSynEdit *)
{
    okno.slad(QStringLiteral("1:576"));
    const int odp = pokaz_komunikat(&okno, QStringLiteral("Czy zamienić znaleziony tekst?"), MARLUNE,
                                    platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    // raCancel ends the search in the current editor; lowering the flag is what also stops the
    // loop over the remaining tabs in MenuItem132Click.
    if (odp != platform::IDYES && odp != platform::IDNO) {
        wyszukiwanie_rozpoczete = false;
        return platform::IDCANCEL;
    }
    return odp;
}

bool Edycja::rozpocznij_wyszukiwanie(QDialog *dialog)
{
    // Lowered first, because only an accepted input raises it again. Closing the window in any
    // other way therefore counts as giving up, and a flag left from an earlier search cannot start
    // a new one.
    wyszukiwanie_rozpoczete = false;
    platform::wykonaj_dialog(dialog);
    focus_edytora();
    if (!wyszukiwanie_rozpoczete)
        return false;
    opcje_szukania = 0;
    return true;
}

void Edycja::MenuItem131Click(QObject *)
{
    okno.slad(QStringLiteral("1:228"));
    if (!rozpocznij_wyszukiwanie(Form15()))
        return;
    karta_wyszukiwania = 0;
    const bool wielo = Form15()->wieloliniowa();
    int n = 0;
    if (Form15()->CheckBox3->isChecked()) {
        // Every document from its start, from the first tab on.
        const quint32 opcje = Form15()->opcje_podstawowe() | ssoEntireScope
                              | (wielo ? quint32(ssoRegExprMultiLine) : 0u);
        for (int i = 0; i < okno.PageControl1->count(); ++i) {
            if (!okno.PageControl1->isTabVisible(i))
                continue;
            // The tab has to be made current first, since the editor is then fetched as the active
            // one.
            okno.PageControl1->setCurrentIndex(i);
            TSynEdit *e = okno.aktywny_edytor();
            if (!e)
                continue;
            opcje_szukania = opcje;
            if (!szukaj_w_edytorze(e, szukany_tekst, QString(), opcje, &n))
                return;
            // Stops at the first tab with a match and leaves it in front; its index is where
            // find-next resumes.
            if (n > 0) {
                karta_wyszukiwania = i;
                return;
            }
        }
        koniec_szukania_bez_wyniku(QStringLiteral("Wyszukiwanie zakończone.\nNie znaleziono szukanego tekstu."));
        karta_wyszukiwania = 0;
        return;
    }
    quint32 opcje = Form15()->opcje_podstawowe() | Form15()->opcje_zakresu();
    opcje_szukania = opcje;
    if (wielo)
        opcje |= ssoRegExpr | ssoRegExprMultiLine;
    TSynEdit *e = okno.aktywny_edytor();
    // The count is looked at only after a search that ran; a failed one has already shown its own
    // message.
    if (!e || !szukaj_w_edytorze(e, szukany_tekst, QString(), opcje, &n))
        return;
    if (n == 0)
        koniec_szukania_bez_wyniku(QStringLiteral("Wyszukiwanie zakończone.\nNie znaleziono szukanego tekstu."));
}

void Edycja::MenuItem147Click(QObject *)
{
    okno.slad(QStringLiteral("1:242"));
    // Not raised after a dialog closed without starting a search, or after a replacement question
    // was cancelled.
    if (!wyszukiwanie_rozpoczete)
        return;
    opcje_szukania = 0;
    const bool wielo = Form15()->wieloliniowa();
    if (Form15()->CheckBox3->isChecked()) {
        // On from the tab of the last match; earlier tabs are done.
        for (int i = karta_wyszukiwania; i < okno.PageControl1->count(); ++i) {
            if (!okno.PageControl1->isTabVisible(i))
                continue;
            // Built afresh for each tab, so the scope bit added below is decided tab by tab.
            quint32 opcje = Form15()->opcje_podstawowe();
            okno.PageControl1->setCurrentIndex(i);
            TSynEdit *e = okno.aktywny_edytor();
            if (!e)
                continue;
            // The tab of the last match continues without the entire-scope option, while later
            // ones are searched whole. With the last match in tab 2 of five, counted from 0, tab 2
            // goes on and tabs 3 and 4 are taken in full.
            if (i != karta_wyszukiwania)
                opcje |= ssoEntireScope;
            if (wielo)
                opcje |= ssoRegExprMultiLine;
            opcje_szukania = opcje;
            if (SearchReplace(*e, szukany_tekst, QString(), opcje) > 0) {
                karta_wyszukiwania = i;
                return;
            }
        }
        koniec_szukania_bez_wyniku(QStringLiteral("Wyszukiwanie zakończone.\nNie znaleziono więcej dopasowań."));
        karta_wyszukiwania = 0;
        return;
    }
    quint32 opcje = Form15()->opcje_podstawowe() | ssoFindContinue;
    if (Form15()->RadioButton2->isChecked())
        opcje |= ssoBackwards;
    if (wielo)
        opcje |= ssoRegExprMultiLine;
    opcje_szukania = opcje;
    TSynEdit *e = okno.aktywny_edytor();
    // Without an active editor nothing is searched and no message appears.
    if (e && SearchReplace(*e, szukany_tekst, QString(), opcje) == 0)
        koniec_szukania_bez_wyniku(QStringLiteral("Wyszukiwanie zakończone.\nNie znaleziono więcej dopasowań."));
}

void Edycja::MenuItem132Click(QObject *)
{
    okno.slad(QStringLiteral("1:229"));
    // Asked before the dialog opens, so the user does not fill it in for a document that cannot be
    // changed.
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (!rozpocznij_wyszukiwanie(Form8()))
        return;
    quint32 suma = 0;
    int n = 0;
    const bool wielo = Form8()->wieloliniowa();
    // Searched text, replacement and options are taken once, so every tab is handled with the same
    // values.
    const QString szukany = Form8()->tekst_szukany();
    const QString zamiennik = Form8()->tekst_zamiany();
    const bool pytaj = Form8()->CheckBox7->isChecked();
    // Mode 1 comes from "Zamień", mode 2 from "Zamień wszystko".
    quint32 opcje = Form8()->opcje_podstawowe() | (tryb_zamiany == 1 ? ssoReplace : ssoReplaceAll);
    if (pytaj)
        opcje |= ssoPrompt;
    // Captures by reference, so it sees the total as it stands when called, after the searching is
    // done.
    auto podsumuj = [&] {
        // The number is shown only for replacing all without questions. With questions the count
        // covers matches found, including those the user skipped, so it would not tell how many
        // were replaced.
        if (suma == 0)
            pokaz_komunikat(&okno, QStringLiteral("Zamienianie zakończone.\nNie znaleziono szukanego tekstu."),
                            MARLUNE, platform::MB_OK | platform::MB_ICONINFORMATION);
        else if (tryb_zamiany == 2 && !pytaj)
            pokaz_komunikat(&okno,
                            QStringLiteral("Zamienianie zakończone.\nZamieniono %1 raz(y).").arg(suma),
                            MARLUNE, platform::MB_OK | platform::MB_ICONINFORMATION);
        opcje_szukania = 0;
        wlacz("MenuItem147", false);
        wlacz_przycisk("SpeedButton65", false);
    };

    if (Form8()->CheckBox3->isChecked()) {
        // Across all documents the scope chosen in the dialog is not used; each text is searched
        // whole.
        opcje |= ssoEntireScope | (wielo ? quint32(ssoRegExprMultiLine) : 0u);
        for (int i = 0; i < okno.PageControl1->count(); ++i) {
            // Checked at the top of each round, so after a cancelled question no further tab is
            // brought to the front and no summary is shown.
            if (!wyszukiwanie_rozpoczete) { // a question was answered Cancel
                opcje_szukania = 0;
                wlacz("MenuItem147", false);
                wlacz_przycisk("SpeedButton65", false);
                return;
            }
            // Read-only documents are passed over, as a command on one of
            // them would refuse.
            if (!okno.PageControl1->isTabVisible(i) || okno.tylko_do_odczytu_kart.at(size_t(i)))
                continue;
            okno.PageControl1->setCurrentIndex(i);
            TSynEdit *e = okno.aktywny_edytor();
            if (!e)
                continue;
            opcje_szukania = opcje;
            // A failure ends the whole command without a summary, since the message has been shown
            // and the state reset; replacements made in earlier tabs remain.
            if (!szukaj_w_edytorze(e, szukany, zamiennik, opcje, &n))
                return;
            // Adds up over the tabs: counts of 3, 0 and 4 are reported as 7.
            suma += quint32(n);
        }
        podsumuj();
        return;
    }
    // Direction and scope settings of the dialog come into play only here, for a single document.
    opcje |= Form8()->opcje_zakresu();
    opcje_szukania = opcje;
    if (wielo)
        opcje |= ssoRegExpr | ssoRegExprMultiLine;
    if (!szukaj_w_edytorze(okno.aktywny_edytor(), szukany, zamiennik, opcje, &n))
        return;
    suma = quint32(n);
    podsumuj();
}
