// Menus show shortcuts the way the program writes them everywhere else
// ("Shift+Ctrl+Z", "Ctrl+Enter", "Ctrl+Spacja"), not in the toolkit's own
// form; the actions keep their key sequences, so the keys work as before.
#pragma once

#include <QProxyStyle>
#include <QString>

namespace marlune {

// A menu item's text as the toolkit gives it to the style ("Cofnij\t" +
// the shortcut in its native form) with the shortcut in the program's form.
// Text without a shortcut, or with one the program has no form for, stays.
QString tekst_pozycji_menu(const QString &tekst);

class StylMenu : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *opcje, QPainter *malarz,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType typ, const QStyleOption *opcje, const QSize &rozmiar,
                           const QWidget *widget = nullptr) const override;
};

// Puts the menu style over the application's style, once.
void ustaw_styl_menu();

} // namespace marlune
