/*
 * Swaps the shortcut half of a menu item's text while the style measures and paints it, so no
 * action is touched. Both overrides take the new text from tekst_pozycji_menu, which keeps the
 * measured width in step with what is painted. Elements and sizes of other types pass to the
 * wrapped style as they came.
 */
#include "StylMenu.h"

#include "Skroty.h"

#include <QApplication>
#include <QKeySequence>
#include <QStyleOptionMenuItem>

namespace marlune {

QString tekst_pozycji_menu(const QString &tekst)
{
    const qsizetype tab = tekst.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return tekst;
    // For "Cofnij\tCtrl+Z" the tab is at 6, so mid(7) hands "Ctrl+Z" to the parser.
    const QKeySequence klawisz = QKeySequence::fromString(tekst.mid(tab + 1), QKeySequence::NativeText);
    const QString nasz = tekst_skrotu(skrot_z_klawisza(klawisz));
    if (nasz.isEmpty())
        return tekst;
    return tekst.left(tab + 1) + nasz;
}

void StylMenu::drawControl(ControlElement element, const QStyleOption *opcje, QPainter *malarz,
                           const QWidget *widget) const
{
    if (element == CE_MenuItem) {
        if (const auto *m = qstyleoption_cast<const QStyleOptionMenuItem *>(opcje)) {
            // The option is const and belongs to the caller, so the new text goes into a copy.
            QStyleOptionMenuItem nowe(*m);
            nowe.text = tekst_pozycji_menu(m->text);
            QProxyStyle::drawControl(element, &nowe, malarz, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, opcje, malarz, widget);
}

QSize StylMenu::sizeFromContents(ContentsType typ, const QStyleOption *opcje, const QSize &rozmiar,
                                 const QWidget *widget) const
{
    QSize wynik = QProxyStyle::sizeFromContents(typ, opcje, rozmiar, widget);
    if (typ == CT_MenuItem) {
        if (const auto *m = qstyleoption_cast<const QStyleOptionMenuItem *>(opcje)) {
            // Room for a shortcut text longer than the toolkit's.
            const qsizetype tab = m->text.indexOf(QLatin1Char('\t'));
            if (tab >= 0) {
                const QString nasz = tekst_pozycji_menu(m->text).mid(tab + 1);
                // The base size already counts the toolkit's shortcut, so only the difference is
                // added; a shorter text leaves the width alone.
                const int roznica = m->fontMetrics.horizontalAdvance(nasz)
                                    - m->fontMetrics.horizontalAdvance(m->text.mid(tab + 1));
                if (roznica > 0)
                    wynik.rwidth() += roznica;
            }
        }
    }
    return wynik;
}

void ustaw_styl_menu()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Without this a second call would build another proxy.
    if (qobject_cast<StylMenu *>(QApplication::style()))
        return;
    // A proxy made by name: the application deletes its old style.
    QApplication::setStyle(new StylMenu(QApplication::style()->name()));
}

} // namespace marlune
