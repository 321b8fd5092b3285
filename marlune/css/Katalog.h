// What the editor knows of CSS properties: for each item of the "Style
// CSS" tab's property list (the name, with " (CSS 3)" after the CSS 3 ones)
// a one-line Polish description and its value items in order. A value item
// in square brackets is a placeholder the user fills in on the tab.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

namespace css {

struct WlasciwoscCss {
    const char *klucz;   // the property item text, exactly
    const char *opis;    // may be empty
    std::initializer_list<const char *> wartosci;
};

// The mark after a CSS 3 property or value item; shown only.
inline const QString ZNAK_CSS3 = QStringLiteral(" (CSS 3)");

// All 215 entries in the order of the property list.
std::span<const WlasciwoscCss> katalog_css();
// The entry whose key is exactly `klucz` (case and blanks count); null otherwise.
const WlasciwoscCss *znajdz_wlasciwosc(const QString &klucz);
// The 215 keys in order.
QStringList klucze_wlasciwosci();

// The text before " (CSS 3)", or the whole text without the mark.
QString bez_znaku_css3(const QString &tekst);
// The item counts as a CSS 3 property when it holds "CSS 3".
bool wlasciwosc_css3(const QString &klucz);

} // namespace css
