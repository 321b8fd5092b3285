/*
 * Finds or draws the icons of toolbar buttons. ikona_przycisku looks a button up in tabela_ikon
 * and asks ikona_motywu for the theme icon; without one, or when a mark has to go on top, it
 * builds a RysowanaIkona. That engine turns its rectangle into a 16-unit square, in which the
 * small drawing functions work with colours from Barwy. przygotuj_motyw_ikon sets the search paths
 * and the fallback theme that the lookups depend on, so it belongs before them. The theme icons
 * are remembered in one static store without a lock, which ties the lookups to one thread.
 */
#include "Ikony.h"

#include "TabelaMenu.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QStandardPaths>

#include <functional>

namespace {

// The theme whose icons stand in wherever the user's theme lacks a name.
QString motyw_zapasowy()
{
    const QPalette paleta = QGuiApplication::palette();
    // Lightness runs from 0 to 255, so a window colour in the darker half selects the dark
    // variant. The palette is read at the time of the call; a later change of colours takes effect
    // when przygotuj_motyw_ikon runs again.
    return paleta.color(QPalette::Window).lightness() < 128 ? QStringLiteral("breeze-dark")
                                                            : QStringLiteral("breeze");
}

// Colours of a drawing, taken from the palette when it is painted, so a
// dark desktop gets light lines and a disabled button looks disabled.
struct Barwy {
    // Declared first and set in the initialiser list, because the choice of the other colours in
    // the constructor depends on it.
    bool wylaczony;
    QColor tusz, akcent, tlo, czerwony, zielony;
    explicit Barwy(QIcon::Mode tryb) : wylaczony(tryb == QIcon::Disabled)
    {
        const QPalette paleta = QGuiApplication::palette();
        const QPalette::ColorGroup grupa = wylaczony ? QPalette::Disabled : QPalette::Active;
        tusz = paleta.color(grupa, QPalette::ButtonText);
        // A disabled icon has one line colour: accent, red and green all fall back to the disabled
        // text colour. Only the background keeps a role of its own.
        akcent = wylaczony ? tusz : paleta.color(QPalette::Active, QPalette::Highlight);
        tlo = paleta.color(grupa, QPalette::Base);
        czerwony = wylaczony ? tusz : QColor(0xda, 0x44, 0x53);
        zielony = wylaczony ? tusz : QColor(0x27, 0xae, 0x60);
    }
};

// Everything is drawn on a 16 x 16 grid, one-unit lines on half units, so
// the lines fall on whole pixels at 1x and at 2x alike.
void pioro(QPainter &p, const QColor &kolor, qreal szerokosc = 1.0, Qt::PenStyle styl = Qt::SolidLine)
{
    // A square cap adds half the pen's width at both ends, so a one-unit line from 3.5 to 12.5
    // covers 3 to 13, ten whole units. The brush is not touched; shapes are filled with whatever
    // brush is set.
    QPen pen(kolor, szerokosc, styl, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
}

void linia(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2)
{
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void tekst(QPainter &p, const QRectF &gdzie, const QString &t, const QColor &kolor, qreal wysokosc,
           bool pogrubiony = true, bool stala_szerokosc = false)
{
    // Draws a text centred in a rectangle given in grid units, as large as wysokosc allows and
    // smaller when it is too wide.
    QFont f = QGuiApplication::font();
    if (stala_szerokosc) {
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        // The style hint makes Qt look for another fixed-width font where the named family is not
        // installed.
        f.setStyleHint(QFont::Monospace);
    }
    f.setBold(pogrubiony);
    // The size is fitted on the device: text is hinted at the pixel size it
    // is shown at instead of being scaled down from a larger picture.
    const qreal skala = p.transform().m22();
    qreal piksele = wysokosc * skala;
    // Shrinks by one pixel at a time until the text fits the width, and gives up at 5 pixels,
    // where a text that is still too wide is drawn anyway. The font needs its size before it is
    // measured.
    for (;;) {
        // setPixelSize accepts only sizes above 0, which a very small icon could miss.
        f.setPixelSize(std::max(1, int(piksele)));
        if (piksele <= 5 || QFontMetricsF(f).horizontalAdvance(t) <= gdzie.width() * skala)
            break;
        piksele -= 1;
    }
    f.setPixelSize(std::max(1, int(piksele)));
    p.save();
    // The rectangle must be mapped while the transform is still in force. After the reset the
    // painter works in pixels, matching the font size; with the transform left on, the text would
    // be scaled twice. restore brings the grid back for the caller.
    const QRectF na_urzadzeniu = p.transform().mapRect(gdzie);
    p.resetTransform();
    p.setFont(f);
    p.setPen(kolor);
    p.drawText(na_urzadzeniu, Qt::AlignCenter, t);
    p.restore();
}

// A one-line form field.
void pole(QPainter &p, const Barwy &b, const QRectF &r = QRectF(1.5, 4.5, 13, 7))
{
    // Leaves the painter with the text-colour pen and no brush. Drawings rely on both: several
    // draw their next line without choosing a pen, and the check mark of "checkbox" would be
    // filled if the brush stayed.
    pioro(p, b.tusz);
    p.setBrush(b.tlo);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

void trojkat_w_dol(QPainter &p, const QColor &kolor, qreal x, qreal y, qreal szerokosc)
{
    // The point given is the upper left corner, and the height is half the width: a width of 2.5
    // reaches 1.25 down. fillPath uses neither pen nor brush of the painter.
    QPainterPath sciezka;
    sciezka.moveTo(x, y);
    sciezka.lineTo(x + szerokosc, y);
    sciezka.lineTo(x + szerokosc / 2, y + szerokosc / 2);
    sciezka.closeSubpath();
    p.fillPath(sciezka, kolor);
}

// A 3-column, 4-row table with the cells of one part filled.
void tabela(QPainter &p, const Barwy &b, int wiersz_od, int wiersz_do, int kolumna_od, int kolumna_do)
{
    // The edges of the cells, one more than there are rows and columns. The part to fill is given
    // by first and last index, both included, hence the + 1 for the far edge: "td" passes row 2
    // and column 1 and fills x 5.5 to 10.5, y 8.5 to 11.5. Rows go from 0 to 3, columns from 0 to
    // 2.
    const qreal ys[] = {2.5, 5.5, 8.5, 11.5, 14.5};
    const qreal xs[] = {1.5, 5.5, 10.5, 14.5};
    p.fillRect(QRectF(QPointF(xs[kolumna_od], ys[wiersz_od]), QPointF(xs[kolumna_do + 1], ys[wiersz_do + 1])),
               b.akcent);
    // The grid is drawn after the filled part, so its lines stay visible on top.
    pioro(p, b.tusz);
    p.drawRect(QRectF(QPointF(xs[0], ys[0]), QPointF(xs[3], ys[4])));
    for (int i = 1; i < 4; ++i)
        linia(p, xs[0], ys[i], xs[3], ys[i]);
    for (int i = 1; i < 3; ++i)
        linia(p, xs[i], ys[0], xs[i], ys[4]);
}

void strzalka_powrotu(QPainter &p, const QColor &kolor)
{
    pioro(p, kolor);
    QPainterPath sciezka;
    // A line down and then left, ending in an arrow head at (3.5, 9.5).
    sciezka.moveTo(12.5, 3.5);
    sciezka.lineTo(12.5, 9.5);
    sciezka.lineTo(3.5, 9.5);
    p.drawPath(sciezka);
    linia(p, 3.5, 9.5, 6, 7);
    linia(p, 3.5, 9.5, 6, 12);
}

using Rysowanie = std::function<void(QPainter &, const Barwy &)>;

// The drawings of buttons whose element or attribute no theme names.
Rysowanie rysowanie(const QString &nazwa)
{
    // Lambdas without captures, stored as plain function pointers, so the table is built once and
    // holds no state. Each one assumes that paint has already set up the 16-unit grid and chooses
    // its own pens, directly or through pole and tabela.
    static const struct {
        const char *nazwa;
        void (*rysuj)(QPainter &, const Barwy &);
    } rysunki[] = {
        {"div", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz, 1, Qt::DashLine);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             pioro(p, b.akcent);
             // Comparing with == is exact here, as 10.5 has an exact binary form and both sides
             // are the same literal. The last line is shorter, like the end of a paragraph.
             for (qreal y : {4.5, 7.5, 10.5})
                 linia(p, 4, y, y == 10.5 ? 9 : 12, y);
         }},
        {"span", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             linia(p, 0.5, 8.5, 2.5, 8.5);
             linia(p, 13.5, 8.5, 15.5, 8.5);
             pioro(p, b.akcent);
             p.drawRect(QRectF(4.5, 4.5, 7, 8));
             linia(p, 6.5, 8.5, 9.5, 8.5);
         }},
        {"menuitem", [](QPainter &p, const Barwy &b) {
             QColor tlo = b.akcent;
             // Partly transparent, so that the theme's background shows through the marked area.
             tlo.setAlpha(170);
             p.fillRect(QRectF(1, 6, 14, 5), tlo);
             pioro(p, b.tusz);
             for (qreal y : {3.5, 8.5, 13.5})
                 linia(p, 3.5, y, 12.5, y);
         }},
        {"main", [](QPainter &p, const Barwy &b) {
             QColor tlo = b.akcent;
             tlo.setAlpha(170);
             p.fillRect(QRectF(3, 5, 10, 6), tlo);
             pioro(p, b.tusz);
             p.drawRect(QRectF(2.5, 1.5, 11, 13));
             linia(p, 2.5, 4.5, 13.5, 4.5);
             linia(p, 2.5, 11.5, 13.5, 11.5);
         }},
        {"article", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             p.drawRect(QRectF(2.5, 1.5, 11, 13));
             pioro(p, b.akcent, 2);
             linia(p, 5, 5, 11, 5);
             pioro(p, b.tusz);
             for (qreal y : {7.5, 9.5, 11.5})
                 linia(p, 4.5, y, y == 11.5 ? 8.5 : 11.5, y);
         }},
        {"ins", [](QPainter &p, const Barwy &b) {
             tekst(p, QRectF(1, 1, 14, 11), QStringLiteral("ab"), b.zielony, 10);
             pioro(p, b.zielony);
             linia(p, 2.5, 13.5, 13.5, 13.5);
         }},
        {"del", [](QPainter &p, const Barwy &b) {
             tekst(p, QRectF(1, 2, 14, 12), QStringLiteral("ab"), b.tusz, 10);
             pioro(p, b.czerwony);
             linia(p, 1.5, 8.5, 14.5, 8.5);
         }},
        {"pre", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             pioro(p, b.akcent);
             linia(p, 3.5, 4.5, 9.5, 4.5);
             linia(p, 6.5, 7.5, 12.5, 7.5);
             linia(p, 6.5, 9.5, 10.5, 9.5);
             linia(p, 3.5, 12.5, 7.5, 12.5);
         }},
        {"nobr", [](QPainter &p, const Barwy &b) {
             // The return arrow first, then the red stroke across it.
             strzalka_powrotu(p, b.tusz);
             pioro(p, b.czerwony, 1.5);
             linia(p, 2.5, 14, 14, 2.5);
         }},
        {"thead", [](QPainter &p, const Barwy &b) { tabela(p, b, 0, 0, 0, 2); }},
        {"tbody", [](QPainter &p, const Barwy &b) { tabela(p, b, 1, 2, 0, 2); }},
        {"tfoot", [](QPainter &p, const Barwy &b) { tabela(p, b, 3, 3, 0, 2); }},
        {"tr", [](QPainter &p, const Barwy &b) { tabela(p, b, 2, 2, 0, 2); }},
        {"th", [](QPainter &p, const Barwy &b) { tabela(p, b, 0, 0, 1, 1); }},
        {"td", [](QPainter &p, const Barwy &b) { tabela(p, b, 2, 2, 1, 1); }},
        {"fieldset", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             QPainterPath ramka;
             ramka.moveTo(3.5, 3.5);
             ramka.lineTo(1.5, 3.5);
             ramka.lineTo(1.5, 14.5);
             ramka.lineTo(14.5, 14.5);
             ramka.lineTo(14.5, 3.5);
             ramka.lineTo(10.5, 3.5);
             p.drawPath(ramka);
             pioro(p, b.akcent, 2);
             linia(p, 5, 3.5, 9, 3.5);
             // Drawn last, inside the frame; the gap in the frame's top edge is where the thick
             // accent line lies.
             pole(p, b, QRectF(4.5, 7.5, 7, 4));
         }},
        {"textarea", [](QPainter &p, const Barwy &b) {
             pole(p, b, QRectF(1.5, 2.5, 13, 11));
             pioro(p, b.akcent);
             for (qreal y : {5.5, 7.5, 9.5})
                 linia(p, 3.5, y, y == 9.5 ? 8.5 : 11.5, y);
             pioro(p, b.tusz);
             linia(p, 10.5, 12.5, 13.5, 9.5);
             linia(p, 12.5, 12.5, 13.5, 11.5);
         }},
        {"pole", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             pioro(p, b.akcent);
             linia(p, 4.5, 6.5, 4.5, 9.5);
             linia(p, 3.5, 6.5, 5.5, 6.5);
             linia(p, 3.5, 9.5, 5.5, 9.5);
         }},
        {"liczba", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             // Uses the pen that pole has left.
             linia(p, 10.5, 4.5, 10.5, 11.5);
             QPainterPath gora;
             // The upper arrow is built by hand because trojkat_w_dol points only downwards.
             gora.moveTo(11.5, 7.5);
             gora.lineTo(14, 7.5);
             gora.lineTo(12.75, 6);
             gora.closeSubpath();
             p.fillPath(gora, b.tusz);
             trojkat_w_dol(p, b.tusz, 11.5, 9, 2.5);
             tekst(p, QRectF(2, 5, 8, 6), QStringLiteral("12"), b.akcent, 6);
         }},
        {"suwak", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             linia(p, 1.5, 8.5, 14.5, 8.5);
             pioro(p, b.akcent, 2);
             linia(p, 1.5, 8.5, 7, 8.5);
             pioro(p, b.tusz);
             // The knob is filled and drawn after the track, so it hides the line beneath it.
             p.setBrush(b.tlo);
             p.drawEllipse(QPointF(8.5, 8.5), 2.5, 2.5);
         }},
        {"haslo", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             // Without this the dots would get an outline from the pen pole has set.
             p.setPen(Qt::NoPen);
             p.setBrush(b.akcent);
             for (qreal x : {4.5, 8.0, 11.5})
                 p.drawEllipse(QPointF(x, 8), 1.2, 1.2);
         }},
        {"radio", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             p.setBrush(b.tlo);
             p.drawEllipse(QPointF(8, 8), 6, 6);
             p.setPen(Qt::NoPen);
             p.setBrush(b.akcent);
             p.drawEllipse(QPointF(8, 8), 3, 3);
         }},
        {"checkbox", [](QPainter &p, const Barwy &b) {
             pole(p, b, QRectF(2.5, 2.5, 11, 11));
             QPen pen(b.akcent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
             p.setPen(pen);
             QPainterPath znak;
             znak.moveTo(5, 8);
             znak.lineTo(7, 10.5);
             znak.lineTo(11, 5.5);
             p.drawPath(znak);
         }},
        {"kolor", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             // The sample has a fixed colour of its own, so it needs its own test for the disabled
             // state, which Barwy makes for the others.
             p.fillRect(QRectF(3, 6, 7, 4), b.wylaczony ? b.tusz : QColor(0x1d, 0x99, 0xf3));
             trojkat_w_dol(p, b.tusz, 11, 7.5, 2.5);
         }},
        {"lista", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             linia(p, 10.5, 4.5, 10.5, 11.5);
             trojkat_w_dol(p, b.tusz, 11.5, 7.5, 2.5);
             pioro(p, b.akcent);
             linia(p, 3.5, 8, 8, 8);
         }},
        {"zablokowane", [](QPainter &p, const Barwy &b) {
             QColor szary = b.tusz;
             szary.setAlpha(110);
             pioro(p, szary);
             p.drawRect(QRectF(1.5, 4.5, 13, 7));
             linia(p, 3.5, 8, 7, 8);
             pioro(p, b.czerwony);
             p.drawEllipse(QPointF(11, 8), 3, 3);
             linia(p, 9, 10, 13, 6);
         }},
        {"wzorzec", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             // The last two arguments ask for bold and for the fixed-width font.
             tekst(p, QRectF(2, 4.5, 12, 7), QStringLiteral(".*"), b.akcent, 8, true, true);
         }},
        {"placeholder", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             QColor szary = b.tusz;
             szary.setAlpha(120);
             pioro(p, szary, 1, Qt::DotLine);
             linia(p, 3.5, 8.5, 12.5, 8.5);
         }},
        {"wymagane", [](QPainter &p, const Barwy &b) {
             // The field sits two units lower than usual and leaves room for the star, whose three
             // strokes cross at s and reach from y 1 to 6.
             pole(p, b, QRectF(1.5, 6.5, 13, 7));
             QPen pen(b.czerwony, 1.5, Qt::SolidLine, Qt::RoundCap);
             p.setPen(pen);
             const QPointF s(11.5, 3.5);
             linia(p, s.x(), s.y() - 2.5, s.x(), s.y() + 2.5);
             linia(p, s.x() - 2.2, s.y() - 1.3, s.x() + 2.2, s.y() + 1.3);
             linia(p, s.x() - 2.2, s.y() + 1.3, s.x() + 2.2, s.y() - 1.3);
         }},
        {"maks", [](QPainter &p, const Barwy &b) {
             pole(p, b);
             pioro(p, b.akcent);
             linia(p, 3.5, 6.5, 3.5, 9.5);
             linia(p, 12.5, 6.5, 12.5, 9.5);
             linia(p, 4.5, 8, 11.5, 8);
             linia(p, 4.5, 8, 6, 6.5);
             linia(p, 4.5, 8, 6, 9.5);
             linia(p, 11.5, 8, 10, 6.5);
             linia(p, 11.5, 8, 10, 9.5);
         }},
        {"fokus", [](QPainter &p, const Barwy &b) {
             pioro(p, b.akcent, 2);
             // The ring comes first, and the field is painted over its middle.
             p.drawRoundedRect(QRectF(1, 3.5, 14, 9), 2, 2);
             pole(p, b, QRectF(2.5, 5.5, 11, 5));
             pioro(p, b.tusz);
             linia(p, 4.5, 6.5, 4.5, 9.5);
         }},
        {"prompt", [](QPainter &p, const Barwy &b) {
             pioro(p, b.tusz);
             p.setBrush(b.tlo);
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             // The frame's line covers 1 to 2 across and 2 to 3 down, so the title bar starts at
             // (2, 3), just inside it.
             p.fillRect(QRectF(2, 3, 12, 2.5), b.akcent);
             pole(p, b, QRectF(3.5, 7.5, 9, 3.5));
             linia(p, 5, 8.5, 5, 10);
         }},
    };
    // A linear search by exact, case-sensitive name. An unknown name gives an empty function,
    // which paint tests before calling.
    for (const auto &r : rysunki)
        if (nazwa == QLatin1String(r.nazwa))
            return r.rysuj;
    return {};
}

// Marks drawn over a theme icon.
void znak(QPainter &p, const Barwy &b, const QString &nazwa)
{
    // Works on the same grid as the drawings. A name that is none of the three draws nothing.
    if (nazwa == QLatin1String("zakaz")) {
        pioro(p, b.czerwony, 1.5);
        linia(p, 2, 14, 14, 2);
    } else if (nazwa == QLatin1String("zewnetrzny") || nazwa == QLatin1String("dalej")) {
        // Clears the lower right quarter with the background colour first; the arrow would be hard
        // to make out on top of the icon's own lines.
        p.setPen(Qt::NoPen);
        p.setBrush(b.tlo);
        p.drawRect(QRectF(8, 8, 8, 8));
        pioro(p, b.akcent, 1.5);
        if (nazwa == QLatin1String("zewnetrzny")) {
            linia(p, 10, 14, 14.5, 9.5);
            linia(p, 11, 9.5, 14.5, 9.5);
            linia(p, 14.5, 9.5, 14.5, 13);
        } else {
            linia(p, 9.5, 12, 14.5, 12);
            linia(p, 12, 9.5, 14.5, 12);
            linia(p, 12, 14.5, 14.5, 12);
        }
    }
}

// Draws its picture at whatever size and density it is asked for.
class RysowanaIkona final : public QIconEngine {
public:
    RysowanaIkona(const QString &opis, const QIcon &podstawa) : podstawa_(podstawa)
    {
        // Splits "drawing+mark" at the first "+" behind the first character: "#div+zakaz" gives
        // "#div" and "zakaz". Starting at 1 keeps a leading "+" as part of the drawing, so a plain
        // "+" can be shown as text.
        const qsizetype plus = opis.indexOf(QLatin1Char('+'), 1);
        rysunek_ = plus > 0 ? opis.left(plus) : opis;
        znak_ = plus > 0 ? opis.mid(plus + 1) : QString();
    }

    void paint(QPainter *p, const QRect &r, QIcon::Mode tryb, QIcon::State stan) override
    {
        // Colours are read afresh at each painting, so a changed palette shows without building
        // the icon again.
        const Barwy b(tryb);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (!podstawa_.isNull()) {
            // Painted before the grid is set up, because r is in the caller's coordinates.
            podstawa_.paint(p, r, Qt::AlignCenter, tryb, stan);
        }
        // A square of 16 units in the middle of the rectangle.
        const qreal bok = std::min(r.width(), r.height());
        // Centres the square, then scales it: a 24 x 16 rectangle has a side of 16, moves 4 to the
        // right and gets scale 1. The shift has to come before the scale, or it would be
        // multiplied by it.
        p->translate(r.x() + (r.width() - bok) / 2, r.y() + (r.height() - bok) / 2);
        p->scale(bok / 16.0, bok / 16.0);
        // With a base icon the drawing's own part is skipped, and just the mark is added below.
        if (podstawa_.isNull()) {
            // "#" and a name selects a drawing from the table; a lone "#" is one character long
            // and is shown as text, like anything else.
            if (rysunek_.size() > 1 && rysunek_.startsWith(QLatin1Char('#'))) {
                // Inside this branch r is the drawing and hides the rectangle of the same name. A
                // name missing from the table leaves the square empty.
                if (const Rysowanie r = rysowanie(rysunek_.mid(1)))
                    r(*p, b);
            } else {
                // A single character may be 13 units high, longer texts start at 10 and shrink to
                // fit. "tt" alone uses the fixed-width font.
                tekst(*p, QRectF(0.5, 0.5, 15, 15), rysunek_, b.tusz, rysunek_.size() <= 1 ? 13 : 10,
                      true, rysunek_ == QLatin1String("tt"));
            }
        }
        // Last, so that the mark lies over the theme icon or the drawing.
        if (!znak_.isEmpty())
            znak(*p, b, znak_);
        p->restore();
    }

    QPixmap pixmap(const QSize &rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        // Asked for in device pixels: drawn at exactly that size.
        QPixmap obraz(rozmiar);
        // A new QPixmap has undefined content; without the fill, stray pixels would show around
        // the drawing.
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        paint(&p, QRect(QPoint(0, 0), rozmiar), tryb, stan);
        return obraz;
    }

    // QIcon calls this when a shared icon has to be detached, and owns the copy. The members are
    // Qt value types, so the implicit copy constructor is enough.
    QIconEngine *clone() const override { return new RysowanaIkona(*this); }
    QString key() const override { return QStringLiteral("RysowanaIkona"); }

private:
    // A null icon here means that rysunek_ is drawn; otherwise it is the picture under the mark.
    QIcon podstawa_;
    QString rysunek_, znak_;
};

} // namespace

void przygotuj_motyw_ikon()
{
    QStringList sciezki = QIcon::themeSearchPaths();
    const QStringList xdg = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                      QStringLiteral("icons"),
                                                      QStandardPaths::LocateDirectory);
    bool zmiana = false;
    // Only folders that are not in the list yet are added, so calling this again does not make it
    // grow, and Qt is given new paths only after a real change.
    for (const QString &s : xdg)
        if (!sciezki.contains(s)) {
            sciezki << s;
            zmiana = true;
        }
    if (zmiana)
        QIcon::setThemeSearchPaths(sciezki);
    const QString zapasowy = motyw_zapasowy();
    // Set only when it differs, so that a repeated call changes nothing in Qt's theme settings.
    if (QIcon::fallbackThemeName() != zapasowy)
        QIcon::setFallbackThemeName(zapasowy);
    // Qt looks in the fallback theme only from some theme of the desktop's.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
}

QIcon rysowana_ikona(const QString &rysunek, const QIcon &podstawa)
{
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new RysowanaIkona(rysunek, podstawa));
}

namespace {

// Qt keeps only 64 theme icons, fewer than the toolbar asks for: without a
// memory of its own, every new window (and dialog) would search the
// theme's folders again for each name. Forgotten when the themes change.
struct IkonyMotywu {
    // The theme settings under which the icons were found; together they decide whether the memory
    // still holds.
    QString motyw, zapasowy;
    QStringList sciezki;
    QHash<QString, QIcon> ikony; // a null icon: not in the themes
};

} // namespace

QIcon ikona_motywu(const QString &nazwa)
{
    static IkonyMotywu pamiec;
    const QString motyw = QIcon::themeName();
    const QString zapasowy = QIcon::fallbackThemeName();
    const QStringList sciezki = QIcon::themeSearchPaths();
    // Compared at every call, so a change made through przygotuj_motyw_ikon or by the desktop
    // needs no notice. On the first call the memory is empty, and it makes no difference whether
    // the settings happen to be equal.
    if (motyw != pamiec.motyw || zapasowy != pamiec.zapasowy || sciezki != pamiec.sciezki) {
        pamiec.ikony.clear();
        pamiec.motyw = motyw;
        pamiec.zapasowy = zapasowy;
        pamiec.sciezki = sciezki;
    }
    // A remembered null icon is a hit as well, so a name that the themes lack is searched for only
    // once.
    if (const auto it = pamiec.ikony.constFind(nazwa); it != pamiec.ikony.cend())
        return *it;
    // A missing name is stored as a null icon, which is what ikona_przycisku tests to decide on a
    // drawing.
    const QIcon ikona = QIcon::hasThemeIcon(nazwa) ? QIcon::fromTheme(nazwa) : QIcon();
    pamiec.ikony.insert(nazwa, ikona);
    return ikona;
}

QIcon ikona_przycisku(const QString &nazwa)
{
    // The first entry with this button name decides; the loop does not go on to a later one.
    for (int i = 0; i < marlune::liczba_ikon; ++i) {
        const marlune::IkonaPrzycisku &w = marlune::tabela_ikon[i];
        if (nazwa != QLatin1String(w.przycisk))
            continue;
        // Read as UTF-8, because a drawing can be a text to show and may hold characters beyond
        // Latin-1.
        const QString rysunek = QString::fromUtf8(w.rysunek);
        const QString motyw = QString::fromLatin1(w.motyw);
        // An entry without a theme name skips the lookup and goes straight to its drawing.
        const QIcon z_motywu = motyw.isEmpty() ? QIcon() : ikona_motywu(motyw);
        if (!z_motywu.isNull()) {
            // Must find the "+" by the same rule as the RysowanaIkona constructor, from position
            // 1. With "#div+zakaz" and a theme icon, the theme's picture gets the mark and "#div"
            // is not used.
            if (rysunek.indexOf(QLatin1Char('+'), 1) > 0)
                return rysowana_ikona(rysunek, z_motywu);
            return z_motywu;
        }
        // Neither a theme icon nor a drawing: the caller gets a null icon.
        if (rysunek.isEmpty())
            return {};
        return rysowana_ikona(rysunek);
    }
    // The table does not know this button, which also gives a null icon.
    return {};
}
