/*
 * Turns colour numbers into text and back, and into QColor and back, and supplies font stacks for
 * a combo box. A plain TColor holds red in its lowest byte, then green, then blue; a top byte
 * equal to kolor_systemowy marks the rest as the index of a system colour, which is looked up in a
 * Qt palette. Text is tried as "no colour", then as an exact name, then as a name in any letter
 * case and last as a number, and clNone is the answer when nothing fits.
 */
#include "Kolory.h"

#include "Funkcje.h"

#include <QComboBox>
#include <QGuiApplication>
#include <array>

namespace marlune {
namespace {

// Plain values read blue, green, red from the left, so clRed is 0x000000FF and clBlue 0x00FF0000.
struct NazwaKoloru {
    const char *nazwa;
    TColor wartosc;
};

// The index stays in the low 24 bits, where kolor_do_qcolor takes it out again: sys(15) ends at
// the palette's Button role.
constexpr TColor sys(TColor indeks)
{
    return kolor_systemowy + indeks;
}

// Names read in exact letter case, before anything else.
constexpr std::array<NazwaKoloru, 51> nazwy_kolorow{{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clDefault", clDefault},
    {"clScrollBar", sys(0)},
    {"clBackground", sys(1)},
    {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)},
    {"clMenu", sys(4)},
    {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)},
    {"clMenuText", sys(7)},
    {"clWindowText", sys(8)},
    {"clCaptionText", sys(9)},
    {"clActiveBorder", sys(10)},
    {"clInactiveBorder", sys(11)},
    {"clAppWorkspace", sys(12)},
    {"clHighlight", sys(13)},
    {"clHighlightText", sys(14)},
    {"clBtnFace", sys(15)},
    {"clBtnShadow", sys(16)},
    {"clGrayText", sys(17)},
    {"clBtnText", sys(18)},
    {"clInactiveCaptionText", sys(19)},
    {"clBtnHighlight", sys(20)},
    {"cl3DDkShadow", sys(21)},
    {"cl3DLight", sys(22)},
    {"clInfoText", sys(23)},
    {"clInfoBk", sys(24)},
    {"clHotLight", sys(26)},
    {"clGradientActiveCaption", sys(27)},
    {"clGradientInactiveCaption", sys(28)},
    {"clMenuHighlight", sys(29)},
    {"clMenuBar", sys(30)},
    {"clForm", sys(31)},
}};

// Further identifiers of the general conversion (letter case ignored there,
// together with the names above).
constexpr std::array<NazwaKoloru, 9> dalsze_identyfikatory{{
    {"clNone", clNone},
    {"clSkyBlue", 0x00F0CAA6},
    {"clLtGray", 0x00C0C0C0},
    {"clDkGray", 0x00808080},
    {"clColorDesktop", sys(1)},
    {"cl3DFace", sys(15)},
    {"cl3DShadow", sys(16)},
    {"cl3DHiLight", sys(20)},
    {"clBtnHiLight", sys(20)},
}};

// "clNone" counts here in exact letter case only; other spellings of it are found later, in the
// second table, and so are reported as converted.
bool brak_koloru(const QString &tekst)
{
    if (tekst.isEmpty() || tekst == QLatin1String(" ") || tekst == QString(QChar(u'\0'))
        || tekst == QLatin1String("clNone"))
        return true;
    // "-" between blanks or control characters (codes below 33).
    qsizetype poczatek = 0;
    // A tab, "-" and a blank shrink to "-" and mean no colour; "- -" does not. For text made only
    // of blanks both ends meet, and the length test keeps at() from being called.
    qsizetype koniec = tekst.size();
    while (poczatek < koniec && tekst.at(poczatek).unicode() < 33)
        ++poczatek;
    while (koniec > poczatek && tekst.at(koniec - 1).unicode() < 33)
        --koniec;
    return koniec - poczatek == 1 && tekst.at(poczatek) == QLatin1Char('-');
}

// The exact search covers the first table alone, so "clSkyBlue" is found only by the call that
// ignores case. When nothing matches, wynik is left as it was.
bool szukaj(const QString &tekst, Qt::CaseSensitivity wielkosc, TColor &wynik)
{
    for (const auto &n : nazwy_kolorow)
        if (tekst.compare(QLatin1String(n.nazwa), wielkosc) == 0) {
            wynik = n.wartosc;
            return true;
        }
    if (wielkosc == Qt::CaseSensitive)
        return false;
    for (const auto &n : dalsze_identyfikatory)
        if (tekst.compare(QLatin1String(n.nazwa), wielkosc) == 0) {
            wynik = n.wartosc;
            return true;
        }
    return false;
}

// Qt has fewer roles than there are indexes, so several share one. Index 25 has no entry; for it
// and for anything above 31 znana is false and the returned role must not be used.
QPalette::ColorRole rola_systemowa(TColor indeks, bool &znana)
{
    znana = true;
    switch (indeks) {
    case 0: return QPalette::Button;             // clScrollBar
    case 1: return QPalette::Window;             // clBackground
    case 2: return QPalette::Highlight;          // clActiveCaption
    case 3: return QPalette::Mid;                // clInactiveCaption
    case 4: return QPalette::Window;             // clMenu
    case 5: return QPalette::Base;               // clWindow
    case 6: return QPalette::WindowText;         // clWindowFrame
    case 7: return QPalette::WindowText;         // clMenuText
    case 8: return QPalette::Text;               // clWindowText
    case 9: return QPalette::HighlightedText;    // clCaptionText
    case 10: return QPalette::Window;            // clActiveBorder
    case 11: return QPalette::Window;            // clInactiveBorder
    case 12: return QPalette::Dark;              // clAppWorkspace
    case 13: return QPalette::Highlight;         // clHighlight
    case 14: return QPalette::HighlightedText;   // clHighlightText
    case 15: return QPalette::Button;            // clBtnFace
    case 16: return QPalette::Dark;              // clBtnShadow
    case 17: return QPalette::PlaceholderText;   // clGrayText
    case 18: return QPalette::ButtonText;        // clBtnText
    case 19: return QPalette::WindowText;        // clInactiveCaptionText
    case 20: return QPalette::Light;             // clBtnHighlight
    case 21: return QPalette::Shadow;            // cl3DDkShadow
    case 22: return QPalette::Midlight;          // cl3DLight
    case 23: return QPalette::ToolTipText;       // clInfoText
    case 24: return QPalette::ToolTipBase;       // clInfoBk
    case 26: return QPalette::Link;              // clHotLight
    case 27: return QPalette::Highlight;         // clGradientActiveCaption
    case 28: return QPalette::Mid;               // clGradientInactiveCaption
    case 29: return QPalette::Highlight;         // clMenuHighlight
    case 30: return QPalette::Window;            // clMenuBar
    case 31: return QPalette::Window;            // clForm
    default: znana = false; return QPalette::Window;
    }
}

} // namespace

// The digits are padded to eight and upper case: clMoneyGreen gives "$00C0DCC0". The "-" for
// clNone is read back by brak_koloru.
QString colortostring2(TColor kolor)
{
    if (kolor == clNone)
        return QStringLiteral("-");
    return QLatin1Char('$') + QStringLiteral("%1").arg(kolor, 8, 16, QLatin1Char('0')).toUpper();
}

// przez_konwersje stays false for "no colour" and for an exact name, and is true for everything
// after, failures included. A caller can thus tell "-" (clNone, false) from unreadable text
// (clNone, true); "CLRED" gives the same colour as "clRed", but with true.
TColor stringtocolor2(const QString &tekst, bool &przez_konwersje)
{
    przez_konwersje = false;
    if (brak_koloru(tekst))
        return clNone;
    TColor wynik = clNone;
    if (szukaj(tekst, Qt::CaseSensitive, wynik))
        return wynik;
    przez_konwersje = true;
    if (szukaj(tekst, Qt::CaseInsensitive, wynik))
        return wynik;
    qint32 liczba = 0;
    // The number is read as signed, so a negative one turns into a value with its top bits set,
    // and kolor_do_qcolor then judges it by its top byte.
    if (tekst_na_liczbe(tekst, liczba))
        return static_cast<TColor>(liczba);
    return clNone;
}

TColor stringtocolor2(const QString &tekst)
{
    bool przez_konwersje = false;
    return stringtocolor2(tekst, przez_konwersje);
}

// An invalid QColor means there is no definite colour to show, so callers need to check isValid().
QColor kolor_do_qcolor(TColor kolor, const QPalette &paleta)
{
    // Tested before the top byte is looked at, so neither special value can be taken for a system
    // or plain colour.
    if (kolor == clNone || kolor == clDefault)
        return QColor();
    if ((kolor & 0xFF000000) == kolor_systemowy) {
        bool znana = false;
        const auto rola = rola_systemowa(kolor & 0x00FFFFFF, znana);
        // The Active group is named outright, so the colour does not depend on whether a window is
        // active.
        return znana ? paleta.color(QPalette::Active, rola) : QColor();
    }
    // Any other top byte is neither a plain nor a system colour.
    if ((kolor & 0xFF000000) != 0)
        return QColor();
    return QColor(int(kolor & 0xFF), int((kolor >> 8) & 0xFF), int((kolor >> 16) & 0xFF));
}

// Uses the application's palette as it is at the call; a QColor obtained earlier does not follow a
// later palette change.
QColor kolor_do_qcolor(TColor kolor)
{
    return kolor_do_qcolor(kolor, QGuiApplication::palette());
}

// Transparency is dropped, and a system colour that went through QColor comes back as a plain
// number, not as its index. Red 255, green 128, blue 0 gives 0x000080FF.
TColor qcolor_do_koloru(const QColor &kolor)
{
    if (!kolor.isValid())
        return clNone;
    // The colour may be held in another model, such as HSV; its parts are read only after
    // conversion to RGB.
    const QColor rgb = kolor.toRgb();
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

// With tryb 1 the names that contain blanks stand in single quotes, as in 'Courier
// New',Courier,FreeMono,monospace; any other value leaves the quotes out. The Arial stack has no
// such name and is the same either way.
QStringList stosy_czcionek(quint8 tryb)
{
    const QString q = tryb == 1 ? QStringLiteral("'") : QString();
    return {
        q + QStringLiteral("Times New Roman") + q + QStringLiteral(",Times,Georgia,FreeSerif,serif"),
        QStringLiteral("Arial,Helvetica,Verdana,FreeSans,sans-serif"),
        q + QStringLiteral("Courier New") + q + QStringLiteral(",Courier,FreeMono,monospace"),
        q + QStringLiteral("Comic Sans MS") + q + QLatin1Char(',') + q
            + QStringLiteral("Comic Sans") + q + QStringLiteral(",cursive"),
    };
}

void dodaj_stosy_czcionek(QComboBox *lista, quint8 tryb)
{
    // Emptied first, so a repeated call, say with another tryb, replaces the stacks instead of
    // adding them twice.
    lista->clear();
    lista->addItems(stosy_czcionek(tryb));
}

} // namespace marlune
