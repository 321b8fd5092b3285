#include "Ikony.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

struct Glif {
    const char *przycisk;
    const char *tekst;                      // drawn glyph, UTF-8
    int standard = -1;                      // QStyle::StandardPixmap, or -1
    bool pogrubiony = false, kursywa = false, podkreslony = false, przekreslony = false;
};

// Kept short: what fits a 16 x 16 picture. Symbols only from the fonts
// every desktop here has (DejaVu), so no button shows an empty box.
const Glif glify[] = {
    {"SpeedButton63", "", QStyle::SP_FileIcon},
    {"SpeedButton38", "</>"},
    {"SpeedButton4", "", QStyle::SP_DialogOpenButton},
    {"SpeedButton151", "S"},
    {"SpeedButton15", "", QStyle::SP_DialogSaveButton},
    {"SpeedButton64", "⇊"},
    {"SpeedButton16", "", QStyle::SP_ComputerIcon},
    {"SpeedButton2", "", QStyle::SP_DriveNetIcon},
    {"SpeedButton17", "Dr"},
    {"SpeedButton6", "↶"},
    {"SpeedButton5", "↷"},
    {"SpeedButton7", "✂"},
    {"SpeedButton8", "❐"},
    {"SpeedButton9", "❒"},
    {"SpeedButton10", "✕"},
    {"SpeedButton50", "→|"},
    {"SpeedButton51", "|←"},
    {"SpeedButton11", "⌕"},
    {"SpeedButton65", "⌕›"},
    {"SpeedButton12", "⇄"},
    {"SpeedButton13", "AB"},
    {"SpeedButton14", "ab"},
    {"SpeedButton152", "A+"},
    {"SpeedButton153", "A-"},
    {"SpeedButton155", "A="},
    {"SpeedButton56", "☰"},
    {"SpeedButton57", "¶"},
    {"SpeedButton52", "?"},
    {"SpeedButton107", "a"},
    {"SpeedButton49", "#"},
    {"SpeedButton108", "@"},
    {"SpeedButton109", "img"},
    {"SpeedButton41", "▣"},
    {"SpeedButton42", "H"},
    {"SpeedButton112", "♫"},
    {"SpeedButton25", "♪"},
    {"SpeedButton26", "▶"},
    {"SpeedButton121", "1."},
    {"SpeedButton122", "•"},
    {"SpeedButton123", "▦"},
    {"SpeedButton124", "▤"},
    {"SpeedButton126", "☐"},
    {"SpeedButton135", "—"},
    {"SpeedButton46", "div"},
    {"SpeedButton47", "sp"},
    {"SpeedButton73", "mi"},
    {"SpeedButton156", "mn"},
    {"SpeedButton157", "art"},
    {"SpeedButton125", "▥"},
    {"SpeedButton120", "◷"},
    {"SpeedButton110", "●"},
    {"SpeedButton111", "#c"},
    {"SpeedButton48", "✚"},
    {"SpeedButton96", "<!"},
    {"SpeedButton59", "©"},
    {"SpeedButton90", "Aa"},
    {"SpeedButton91", "B", -1, true},
    {"SpeedButton92", "I", -1, false, true},
    {"SpeedButton93", "U", -1, false, false, true},
    {"SpeedButton94", "S", -1, false, false, false, true},
    {"SpeedButton31", "A↑"},
    {"SpeedButton30", "A↓"},
    {"SpeedButton32", "tt"},
    {"SpeedButton95", "{}"},
    {"SpeedButton101", "¶p"},
    {"SpeedButton99", "“"},
    {"SpeedButton100", "❝"},
    {"SpeedButton33", "adr"},
    {"SpeedButton34", "kbd"},
    {"SpeedButton35", "ins"},
    {"SpeedButton36", "del"},
    {"SpeedButton37", "mk"},
    {"SpeedButton45", "pre"},
    {"SpeedButton97", "x²"},
    {"SpeedButton98", "x₂"},
    {"SpeedButton136", "↵"},
    {"SpeedButton44", "nb"},
    {"SpeedButton102", "⇤"},
    {"SpeedButton103", "≡"},
    {"SpeedButton104", "⇥"},
    {"SpeedButton105", "☰"},
    {"SpeedButton27", "⤒"},
    {"SpeedButton28", "⇕"},
    {"SpeedButton29", "⤓"},
    {"SpeedButton127", "▦"},
    {"SpeedButton128", "▤"},
    {"SpeedButton87", "th"},
    {"SpeedButton88", "tb"},
    {"SpeedButton89", "tf"},
    {"SpeedButton115", "tr"},
    {"SpeedButton113", "TH"},
    {"SpeedButton114", "td"},
    {"SpeedButton130", "☐"},
    {"SpeedButton66", "fs"},
    {"SpeedButton68", "lb"},
    {"SpeedButton81", "ta"},
    {"SpeedButton80", "ab"},
    {"SpeedButton139", "12"},
    {"SpeedButton79", "◄►"},
    {"SpeedButton76", "**"},
    {"SpeedButton77", "hid"},
    {"SpeedButton140", "◉"},
    {"SpeedButton144", "☑"},
    {"SpeedButton82", "31"},
    {"SpeedButton142", "url"},
    {"SpeedButton18", "@"},
    {"SpeedButton74", "⌕"},
    {"SpeedButton75", "☎"},
    {"SpeedButton71", "fil"},
    {"SpeedButton141", "◐"},
    {"SpeedButton70", "btn"},
    {"SpeedButton78", "sel"},
    {"SpeedButton83", "dis"},
    {"SpeedButton84", "ro"},
    {"SpeedButton58", ".*"},
    {"SpeedButton85", "ph"},
    {"SpeedButton86", "✓"},
    {"SpeedButton143", "ac"},
    {"SpeedButton39", "req"},
    {"SpeedButton40", "max"},
    {"SpeedButton131", "af"},
    {"SpeedButton43", "JS"},
    {"SpeedButton1", "nJS"},
    {"SpeedButton147", ".js"},
    {"SpeedButton19", "f()"},
    {"SpeedButton145", "dw"},
    {"SpeedButton20", "▢"},
    {"SpeedButton21", "?_"},
    {"SpeedButton22", "!"},
    {"SpeedButton23", "?"},
    {"SpeedButton24", "◷"},
    {"SpeedButton148", "on"},
    {"SpeedButton149", "CSS"},
    {"SpeedButton146", ".css"},
    {"SpeedButton132", "{ }"},
    {"SpeedButton116", "php"},
    {"SpeedButton119", "f()"},
    {"SpeedButton138", "✉"},
    {"SpeedButton133", "DB+"},
    {"SpeedButton134", "DB?"},
};

QPixmap rysuj(const Glif &g)
{
    QPixmap p(32, 32); // drawn at twice the size for high-density screens
    p.setDevicePixelRatio(2.0);
    p.fill(Qt::transparent);
    QPainter malarz(&p);
    malarz.setRenderHint(QPainter::TextAntialiasing);
    QFont f;
    const QString tekst = QString::fromUtf8(g.tekst);
    f.setPixelSize(tekst.size() <= 1 ? 13 : tekst.size() == 2 ? 10 : 8);
    f.setBold(g.pogrubiony || tekst.size() > 1);
    f.setItalic(g.kursywa);
    f.setUnderline(g.podkreslony);
    f.setStrikeOut(g.przekreslony);
    malarz.setFont(f);
    malarz.setPen(QColor(0x20, 0x3a, 0x70));
    malarz.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, tekst);
    return p;
}

} // namespace

QIcon ikona_przycisku(const QString &nazwa, const QStyle *styl)
{
    for (const Glif &g : glify) {
        if (nazwa != QLatin1String(g.przycisk))
            continue;
        if (g.standard >= 0 && styl)
            return styl->standardIcon(QStyle::StandardPixmap(g.standard));
        return QIcon(rysuj(g));
    }
    return {};
}
