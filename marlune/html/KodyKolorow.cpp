/*
 * Translates between $00BBGGRR colour values and text codes, and keeps a colour box and a code
 * field in step. A choice in the box ends in wybrano, which writes the code into the field; a text
 * change runs ustaw_kolor, which parses the text and calls setSelected. That round trip stops
 * because setSelected returns when the box already holds the colour. Overloads without an rgb
 * argument read the setting at the call, so they follow its current value. The box must be filled
 * by wypelnij first, since setSelected does nothing while it is empty.
 */
#include "KodyKolorow.h"

#include "Wstawianie.h"
#include "shell/Unit1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <dialogi.h>

using namespace marlune;

namespace {

struct PozycjaListy {
    const char *podpis;
    TColor kolor;
};

// Colours as $00BBGGRR.
constexpr PozycjaListy lista_kolorow[] = {
    {"inny...", clBlack},        {"czarny", 0x000000},     {"bordowy", 0x000080},
    {"zielony", 0x008000},       {"oliwkowy", 0x008080},   {"granatowy", 0x800000},
    {"fioletowy", 0x800080},     {"morski", 0x808000},     {"szary", 0x808080},
    {"srebrny", 0xC0C0C0},       {"czerwony", 0x0000FF},   {"jasnozielony", 0x00FF00},
    {"żółty", 0x00FFFF},         {"niebieski", 0xFF0000},  {"różowy", 0xFF00FF},
    {"błękitny", 0xFFFF00},      {"biały", 0xFFFFFF},      {"nieokreślony", clNone},
};
// Positions in lista_kolorow and, because wypelnij adds the entries in table order, in the box
// too. Moving a table row means adjusting these two and the 1 to 16 range in
// kolory_wlasne_dialogu.
constexpr int WLASNY = 0;
constexpr int NIEOKRESLONY = 17;

// Red sits in the lowest byte: 0x000080 gives QColor(128, 0, 0). The top byte is dropped, so a
// system colour has to go through kolor_do_qcolor instead.
QColor na_qcolor(TColor k)
{
    return QColor(int(k & 0xFF), int((k >> 8) & 0xFF), int((k >> 16) & 0xFF));
}

TColor z_qcolor(const QColor &c)
{
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

QIcon probka(TColor k)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::black);
    // A system colour is drawn as the palette has it.
    g.setBrush((k & kolor_systemowy) ? kolor_do_qcolor(k) : na_qcolor(k));
    g.drawRect(1, 1, 13, 13);
    return QIcon(p);
}

bool rgb_z_ustawienia()
{
    return ustawienie_kody_kolorow_rgb() == QLatin1String("1");
}

// Blanks or tabs, an optional sign and decimal digits, nothing after.
bool liczba_skladowej(const QString &t, int &wartosc)
{
    qsizetype i = 0;
    while (i < t.size() && (t.at(i) == QLatin1Char(' ') || t.at(i) == QLatin1Char('\t')))
        ++i;
    bool ujemna = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ujemna = t.at(i++) == QLatin1Char('-');
    if (i >= t.size())
        return false;
    qint64 w = 0;
    for (; i < t.size(); ++i) {
        const QChar z = t.at(i);
        if (z < QLatin1Char('0') || z > QLatin1Char('9'))
            return false;
        // The cap keeps a long run of digits from overflowing, and a capped value still fails the
        // 0 to 255 check in rozbierz_rgb.
        w = std::min<qint64>(w * 10 + (z.unicode() - '0'), 1'000'000);
    }
    wartosc = int(ujemna ? -w : w);
    return true;
}

// "rgb(255, 0,128)" splits into "rgb(255", " 0" and "128)", and the outer parts lose their
// wrapping before the digits are read. A blank before the closing bracket fails. After false the
// outputs may be unset, so read them only after true.
bool rozbierz_rgb(const QString &kod, int &r, int &g, int &b)
{
    const QStringList czesci = kod.split(QLatin1Char(','));
    if (czesci.size() != 3 || !czesci[0].startsWith(QLatin1String("rgb("))
        || !czesci[2].endsWith(QLatin1Char(')')))
        return false;
    if (!liczba_skladowej(czesci[0].mid(4), r) || !liczba_skladowej(czesci[1], g)
        || !liczba_skladowej(czesci[2].chopped(1), b))
        return false;
    return r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255;
}

bool poprawny_kod_hex(const QString &kod)
{
    if (kod.size() != 7 || kod.at(0) != QLatin1Char('#'))
        return false;
    for (qsizetype i = 1; i < 7; ++i) {
        const QChar z = kod.at(i);
        const bool cyfra = (z >= QLatin1Char('0') && z <= QLatin1Char('9'))
                           || (z >= QLatin1Char('a') && z <= QLatin1Char('f'))
                           || (z >= QLatin1Char('A') && z <= QLatin1Char('F'));
        if (!cyfra)
            return false;
    }
    return true;
}

QString hex2(int v)
{
    // Pads to two digits, so 10 becomes "0A"; without the zero the codes built from three such
    // parts would lose their fixed length.
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// Typed keys of a code field go through the key filter; releases and
// changes keep the colour box in step.
class FiltrPolaKoloru : public QObject {
public:
    // The field is the parent and so owns the filter; the box is merely pointed to.
    FiltrPolaKoloru(QLineEdit *pole, TColorBox *box) : QObject(pole), pole_(pole), box_(box) {}

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (obiekt != pole_)
            return false;
        if (zdarzenie->type() == QEvent::KeyRelease) {
            ustaw_kolor(pole_, box_);
            return false;
        }
        if (zdarzenie->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // Keys that are no typed character (moves, Delete, Enter for the
        // default button, Tab between fields) are not the filter's business.
        switch (k->key()) {
        // These keys can carry a one-character control text, which the key filter below would turn
        // into null and so swallow.
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Tab:
        case Qt::Key_Backtab: case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        if (k->text().size() != 1)
            return false;
        QChar z = k->text().at(0);
        const QChar typed = z;
        blokada_klawiszy_w_polu_kodu_koloru(z);
        if (z.isNull())
            return true;
        // The replacement goes in by insert, and returning true stops the original key, which
        // would otherwise be entered as well.
        if (z != typed) {
            pole_->insert(QString(z));
            return true;
        }
        return false;
    }

private:
    QLineEdit *pole_;
    TColorBox *box_;
};

} // namespace

// --- the colour box ----------------------------------------------------------------

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(18);
    connect(this, &QComboBox::activated, this, &TColorBox::po_wyborze);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorBox::po_zmianie_indeksu);
}

void TColorBox::po_zmianie_indeksu(int indeks)
{
    indeks_przed_ = indeks_;
    indeks_ = indeks;
    // Must be saved before sprawdz_zmiane overwrites ostatni_.
    kolor_przed_ = ostatni_;
    sprawdz_zmiane();
}

// Compares colours, not positions: going from no entry to "nieokreślony" is clNone both times and
// emits nothing. ostatni_ is updated before the signal, so a slot that calls back into the box is
// compared with the new colour.
void TColorBox::sprawdz_zmiane()
{
    if (wstrzymaj_)
        return;
    const TColor k = Selected();
    if (k == ostatni_)
        return;
    ostatni_ = k;
    emit zmieniono();
}

void TColorBox::wypelnij()
{
    clear();
    for (const auto &p : lista_kolorow) {
        if (p.kolor == clNone)
            addItem(QString::fromUtf8(p.podpis), QVariant::fromValue(p.kolor));
        else
            addItem(probka(p.kolor), QString::fromUtf8(p.podpis), QVariant::fromValue(p.kolor));
    }
    odswiez_ikone_wlasnego();
    // Qt selects the first item added to an empty combo box, so that selection is undone here.
    setCurrentIndex(-1);
}

TColor TColorBox::Selected() const
{
    const int i = currentIndex();
    if (i < 0)
        return clNone;
    // The colour of "inny..." lives in wlasny_; the item data of that entry keeps the table's
    // value.
    if (i == WLASNY)
        return wlasny_;
    return itemData(i).value<TColor>();
}

void TColorBox::setSelected(TColor kolor)
{
    // With no entry selected, Selected() is already clNone, so asking for clNone leaves the box at
    // -1 and does not move it to "nieokreślony".
    if (count() == 0 || kolor == Selected())
        return;
    if (kolor == clNone) {
        setCurrentIndex(NIEOKRESLONY);
        return;
    }
    for (int i = 1; i < count(); ++i) {
        if (i != NIEOKRESLONY && itemData(i).value<TColor>() == kolor) {
            setCurrentIndex(i);
            return;
        }
    }
    // Set before the index changes, because setCurrentIndex runs po_zmianie_indeksu at once and
    // that reads wlasny_ through Selected().
    wlasny_ = kolor;
    odswiez_ikone_wlasnego();
    setCurrentIndex(WLASNY);
    sprawdz_zmiane(); // "inny..." was already the entry: only its colour changed
}

QList<QColor> TColorBox::kolory_wlasne_dialogu()
{
    QList<QColor> wynik;
    for (int i = 1; i <= 16; ++i)
        wynik << na_qcolor(lista_kolorow[i].kolor);
    return wynik;
}

void TColorBox::odswiez_ikone_wlasnego()
{
    if (count() > WLASNY)
        setItemIcon(WLASNY, probka(wlasny_));
}

void TColorBox::po_wyborze(int indeks)
{
    if (indeks == WLASNY) {
        QColor c = na_qcolor(wlasny_);
        const bool byl_wybrany = indeks_przed_ >= 0;
        const TColor poprzedni = kolor_przed_;
        if (platform::wybierz_kolor(this, c, kolory_wlasne_dialogu())) {
            wlasny_ = z_qcolor(c);
        } else if (byl_wybrany) {
            // Cancelled: the box goes back to the colour it had.
            wstrzymaj_ = true;
            setCurrentIndex(-1);
            wstrzymaj_ = false;
            if (poprzedni == clNone)
                setCurrentIndex(NIEOKRESLONY);
            else
                setSelected(poprzedni);
            emit wybrano();
            return;
        }
        odswiez_ikone_wlasnego();
        // The box then shows the entry's colour: a named entry when one matches.
        wstrzymaj_ = true;
        // While "inny..." is current, Selected() equals wlasny_ and setSelected would return
        // early. Clearing the index first lets a picked pure red move on to "czerwony"; wstrzymaj_
        // hides the passing clNone from listeners of zmieniono.
        setCurrentIndex(-1);
        wstrzymaj_ = false;
        setSelected(wlasny_);
    }
    // Emitted last, so that a listener reading Selected() gets the final colour, not the one shown
    // before the dialog.
    emit wybrano();
}

// --- codes -------------------------------------------------------------------------------

QString kod_koloru(TColor kolor, bool rgb)
{
    // 0x0000FF gives "#FF0000" or "rgb(255,0,0)". There is no code for clNone here;
    // ustaw_kod_koloru handles it beforehand.
    const int r = int(kolor & 0xFF), g = int((kolor >> 8) & 0xFF), b = int((kolor >> 16) & 0xFF);
    if (rgb)
        return QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
    return QLatin1Char('#') + hex2(r) + hex2(g) + hex2(b);
}

bool poprawny_kod_koloru(const QString &kod, bool rgb)
{
    if (rgb) {
        int r, g, b;
        return rozbierz_rgb(kod, r, g, b);
    }
    return poprawny_kod_hex(kod);
}

bool poprawny_kod_koloru(const QLineEdit *pole)
{
    return pole && poprawny_kod_koloru(pole->text(), rgb_z_ustawienia());
}

TColor StringToColor_(const QString &tekst)
{
    if (tekst.size() != 7 || tekst.at(0) != QLatin1Char('$'))
        return 0;
    // Swaps the outer pairs: "$FF8000" becomes "0080FF", which is 0x0080FF with red in the low
    // byte.
    const QString odwrocony = tekst.mid(5, 2) + tekst.mid(3, 2) + tekst.mid(1, 2);
    bool ok = false;
    const uint v = odwrocony.toUInt(&ok, 16);
    return ok ? TColor(v) : 0;
}

// Judges one character without its position, so "##" gets through; the whole code is checked in
// ustaw_kolor. Character 8, Backspace, passes in both forms. Typed blanks are refused in the rgb
// form, although rozbierz_rgb accepts them before a number.
void blokada_klawiszy_w_polu_kodu_koloru(QChar &klawisz, bool rgb)
{
    const ushort k = klawisz.unicode();
    if (k == 8)
        return;
    if (!rgb) {
        if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'F') || k == '#')
            return;
        if (k >= 'a' && k <= 'f') {
            klawisz = QChar(ushort(k - 'a' + 'A'));
            return;
        }
    } else {
        if (k == 'r' || k == 'g' || k == 'b' || k == '(' || k == ')' || k == ','
            || (k >= '0' && k <= '9'))
            return;
        if (k == 'R' || k == 'G' || k == 'B') {
            klawisz = QChar(ushort(k - 'A' + 'a'));
            return;
        }
    }
    klawisz = QChar();
}

void blokada_klawiszy_w_polu_kodu_koloru(QChar &klawisz)
{
    blokada_klawiszy_w_polu_kodu_koloru(klawisz, rgb_z_ustawienia());
}

void ustaw_kod_koloru(QLineEdit *pole, const TColorBox *box, bool rgb)
{
    if (!pole || !box)
        return;
    const TColor k = box->Selected();
    pole->setText(k == clNone ? QString() : kod_koloru(k, rgb));
}

void ustaw_kod_koloru(QLineEdit *pole, const TColorBox *box)
{
    ustaw_kod_koloru(pole, box, rgb_z_ustawienia());
}

void ustaw_kolor(const QLineEdit *pole, TColorBox *box, bool rgb)
{
    if (!pole || !box)
        return;
    const QString t = pole->text();
    if (t.isEmpty()) {
        box->setSelected(clNone);
        return;
    }
    // A half-typed code such as "#FF00" is ignored, so the box keeps its colour until the seventh
    // character completes a valid one.
    if (!rgb) {
        if (poprawny_kod_hex(t))
            box->setSelected(StringToColor_(QLatin1Char('$') + t.mid(1)));
        return;
    }
    int r, g, b;
    if (rozbierz_rgb(t, r, g, b))
        box->setSelected(StringToColor_(QLatin1Char('$') + hex2(r) + hex2(g) + hex2(b)));
}

void ustaw_kolor(const QLineEdit *pole, TColorBox *box)
{
    ustaw_kolor(pole, box, rgb_z_ustawienia());
}

// Uses wybrano rather than zmieniono, so a colour set from the field does not rewrite the text
// being typed: "#ff0000" stays in lower case. Call it once per pair, since a second call would add
// another set of connections and another filter.
void polacz_pare_kolorow(QLineEdit *pole, TColorBox *box)
{
    QObject::connect(box, &TColorBox::wybrano, pole, [pole, box] { ustaw_kod_koloru(pole, box); });
    QObject::connect(pole, &QLineEdit::textChanged, box, [pole, box] { ustaw_kolor(pole, box); });
    pole->installEventFilter(new FiltrPolaKoloru(pole, box));
}

// 16 is the length of "rgb(255,255,255)", the longest text kod_koloru produces; 7 is "#" with six
// digits.
int dlugosc_pola_kodu_koloru()
{
    return rgb_z_ustawienia() ? 16 : 7;
}

void wstaw_kolor(TForm1 &okno, const QString &kolor)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    const qsizetype blank = kolor.indexOf(QLatin1Char(' '));
    QString nazwa = blank < 0 ? QString() : kolor.left(blank);
    for (QChar &z : nazwa)
        if (z >= QLatin1Char('A') && z <= QLatin1Char('Z'))
            z = QChar(ushort(z.unicode() + 32));
    e->setSelText(nazwa);
    e->setFocus();
}
