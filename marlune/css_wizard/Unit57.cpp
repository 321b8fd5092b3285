// Form57, "Kreator stylów CSS".
#include "Unit57.h"

#include "css/Unit29.h"
#include "css/Unit36.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "documents/Straznicy.h"
#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"
#include "shell/DostepKart.h"
#include "shell/Kolory.h"
#include "shell/Przyciski.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Unit7.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

namespace {

// The item lists; the first item of each is the empty "not set".
const QStringList &lista(const char *nazwa)
{
    // Built once, by the lambda, on the first call. The hash is const afterwards, so the
    // references handed out stay valid for the life of the program.
    static const QHash<QString, QStringList> listy = [] {
        QHash<QString, QStringList> l;
        auto z = [](std::initializer_list<const char *> p) {
            // pola() passes a field's text on as it stands, so rewording an item in these lists
            // changes what kreator::generuj receives. That holds for the descriptive Polish items
            // as much as for the plain CSS keywords.
            QStringList w{QString()};
            for (const char *s : p)
                w << QString::fromUtf8(s);
            return w;
        };
        l["A1"] = z({"x", "x%", "6pt", "7pt", "8pt", "9pt", "10pt", "11pt", "12pt", "14pt", "16pt",
                     "18pt", "20pt", "22pt", "24pt", "26pt", "28pt", "36pt", "48pt", "72pt",
                     "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large",
                     "smaller", "larger", "inherit"});
        l["A2"] = z({"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600",
                     "700", "800", "900", "inherit"});
        l["A3"] = z({"normalna", "kapitaliki", "odziedziczona"});
        l["A4"] = z({"bez zmian", "pierwsze litery na wielkie", "litery na wielkie", "litery na małe",
                     "odziedziczona"});
        l["B1"] = z({"w poziomie i pionie", "w poziomie", "w pionie", "dopasuj wg odległości (CSS 3)",
                     "dopasuj wg wymiarów (CSS 3)", "nie powtarzaj", "odziedziczone"});
        l["B2"] = z({"x y", "x% y%", "left top", "left center", "left bottom", "right top",
                     "right center", "right bottom", "center top", "center center", "center bottom"});
        l["B3"] = z({"tak", "nie", "lokalnie (CSS 3)", "odziedziczone"});
        l["C1"] = z({"normal", "x", "inherit"});
        l["C2"] = z({"normal", "x", "x%", "inherit"});
        l["C3"] = z({"x", "x%", "inherit"});
        l["C4"] = z({"baseline", "sub", "super", "top", "text-top", "text-bottom", "middle", "bottom",
                     "x", "x%", "inherit"});
        l["C5"] = z({"normal", "pre", "nowrap", "pre-wrap", "pre-line", "inherit"});
        l["C6"] = z({"block", "inline", "inline-block", "list-item", "none", "compact", "run-in",
                     "marker", "table-header-group", "table-footer-group", "table", "inline-table",
                     "table-caption", "table-cell", "table-row", "table-row-group", "table-column",
                     "table-column-group", "inherit"});
        l["D1"] = z({"auto", "x", "x%", "inherit"});
        l["D2"] = z({"none", "left", "right", "inherit"});
        l["D3"] = z({"none", "left", "right", "both", "inherit"});
        l["E1"] = z({"none", "hidden", "dotted", "dashed", "solid", "double", "groove", "ridge",
                     "inset", "outset", "inherit"});
        l["E2"] = z({"thin", "medium", "thick", "x", "1px", "2px", "3px", "4px", "5px", "6px", "7px",
                     "8px", "9px", "10px", "inherit"});
        // The pixel values are generated: after the empty item, "x" and "x%" come "5px", "10px"
        // and so on up to "100px", which makes 23 items.
        QStringList f1{QString(), QStringLiteral("x"), QStringLiteral("x%")};
        for (int i = 5; i <= 100; i += 5)
            f1 << QStringLiteral("%1px").arg(i);
        l["F1"] = f1;
        l["G1"] = z({"auto", "x", "inherit"});
        l["G2"] = z({"static", "relative", "absolute", "fixed", "inherit"});
        l["G3"] = z({"visible", "hidden", "collapse", "inherit"});
        l["G4"] = z({"1", "0.95", "0.9", "0.85", "0.8", "0.75", "0.7", "0.65", "0.6", "0.55", "0.5",
                     "0.45", "0.4", "0.35", "0.3", "0.25", "0.2", "0.15", "0.1", "0.05", "0"});
        l["G5"] = z({"visible", "hidden", "scroll", "auto", "inherit"});
        l["G6"] = z({"visible", "hidden", "scroll", "auto"});
        l["H1"] = z({"none", "disc", "square", "circle", "decimal", "decimal-leading-zero",
                     "lower-greek", "lower-latin", "upper-latin", "armenian", "georgian", "hebrew",
                     "cjk-ideographic", "hiragana", "katakana", "hiragana-iroha", "katakana-iroha",
                     "lower-alpha", "upper-alpha", "lower-roman", "upper-roman", "inherit"});
        l["H2"] = z({"na zewnątrz wykazu", "wewnątrz wykazu", "odziedziczona"});
        l["J1"] = z({"none", "all", "text", "inherit"});
        l["J2"] = z({"auto", "avoid", "always", "left", "right", "inherit"});
        l["J3"] = z({"ukrywaj", "wyświetlaj", "odziedziczone"});
        l["J4"] = z({"crosshair", "text", "wait", "pointer", "default", "help", "e-resize",
                     "ne-resize", "n-resize", "nw-resize", "w-resize", "sw-resize", "s-resize",
                     "se-resize", "auto", "move", "progress", "none (CSS 3)", "context-menu (CSS 3)",
                     "cell (CSS 3)", "vertical-text (CSS 3)", "alias (CSS 3)", "copy (CSS 3)",
                     "no-drop (CSS 3)", "not-allowed (CSS 3)", "ns-resize (CSS 3)",
                     "ew-resize (CSS 3)", "nesw-resize (CSS 3)", "col-resize (CSS 3)",
                     "row-resize (CSS 3)", "all-scroll (CSS 3)", "inherit"});
        return l;
    }();
    // The name has to be one of the keys above, because the iterator is dereferenced without a
    // test for the end. A new list therefore needs its key here before a field may ask for it.
    return *listy.constFind(QLatin1String(nazwa));
}

// Help buttons: the height the help window gets and the trail id.
struct Pomoc {
    // The first number selects the button, the second goes to pokaz_pomoc, and the third is joined
    // to "57:" for the trail. The entry {6, 300, 31} thus means BitBtn6, a height of 300 and the
    // trail id "57:31".
    int przycisk, wysokosc, slad;
};
// The constructor walks this table at its end to connect the buttons, so a help button added to a
// page does nothing on a click until it has an entry here, and an entry needs a button of that
// number to exist.
constexpr Pomoc pomoce[] = {
    {6, 300, 31},  {8, 200, 33},  {7, 200, 32},  {9, 200, 34},  {10, 300, 14}, {11, 300, 15},
    {12, 200, 16}, {15, 200, 19}, {16, 200, 20}, {17, 200, 21}, {18, 200, 22}, {22, 300, 26},
    {23, 300, 27}, {24, 430, 28}, {29, 200, 67}, {30, 200, 85}, {25, 200, 63}, {26, 200, 64},
    {27, 200, 65}, {28, 200, 66}, {3, 555, 13},  {4, 200, 29},  {5, 555, 72},  {44, 555, 73},
    {31, 200, 86}, {32, 200, 74}, {37, 200, 76}, {33, 200, 75}, {34, 200, 77}, {35, 200, 78},
    {38, 200, 89}, {36, 200, 79}, {19, 200, 23}, {20, 200, 24}, {21, 200, 25}, {13, 430, 17},
    {14, 200, 18}, {43, 200, 84}, {40, 300, 81}, {41, 300, 82}, {42, 200, 83}, {39, 555, 80},
};

// The "takie same" groups: check box, first field, the three others.
struct Grupa {
    // These are control numbers, not indexes: the first is for CheckBox(), the rest for pole(). In
    // the first group below, CheckBox8 makes ComboBox18, 21 and 23 follow ComboBox17. The order
    // within the three others has no effect, as they are all treated alike.
    int pole_wyboru, pierwsze, inne[3];
    // The trail ids logged when the check box is toggled and when the text of the first field
    // changes.
    const char *slad_pola, *slad_pierwszego;
};
// The edge colours have a check box of the same kind, CheckBox15, but are not listed here: their
// fields are pairs of a colour box and a code edit, which the constructor connects separately.
constexpr Grupa grupy[] = {
    {8, 17, {18, 21, 23}, "57:37", "57:50"},  {14, 19, {20, 22, 24}, "57:3", "57:51"},
    {9, 29, {30, 32, 31}, "57:88", "57:90"},  {10, 33, {36, 35, 34}, "57:71", "57:87"},
    {11, 64, {63, 62, 61}, "57:68", "57:70"}, {16, 68, {67, 66, 65}, "57:69", "57:30"},
};

} // namespace

// Looks a control up by the name it was registered under. An unregistered name gives null, and the
// cast is not checked at run time, so the caller must ask for the type the control really has.
template <typename T> T *TForm57::kontrolka(const QString &nazwa) const
{
    return static_cast<T *>(kontrolki_.value(nazwa));
}

// The numbers have gaps, and a number for which no control was made yields null. Colour boxes are
// registered under "ColorBox" names of their own, so pole() does not return them.
QComboBox *TForm57::pole(int n) const { return kontrolka<QComboBox>(QStringLiteral("ComboBox%1").arg(n)); }
QCheckBox *TForm57::CheckBox(int n) const { return kontrolka<QCheckBox>(QStringLiteral("CheckBox%1").arg(n)); }
TColorBox *TForm57::ColorBox(int n) const { return kontrolka<TColorBox>(QStringLiteral("ColorBox%1").arg(n)); }
QLineEdit *TForm57::Edit(int n) const { return kontrolka<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
QWidget *TForm57::TabSheet(int n) const { return kontrolka<QWidget>(QStringLiteral("TabSheet%1").arg(n)); }
QPushButton *TForm57::BitBtn(int n) const { return kontrolka<QPushButton>(QStringLiteral("BitBtn%1").arg(n)); }
QRadioButton *TForm57::RadioButton(int n) const
{
    return kontrolka<QRadioButton>(QStringLiteral("RadioButton%1").arg(n));
}

// Builds the pages, then the controls under them, and connects the signals last. While lists are
// filled and default buttons checked, none of the handlers below is attached yet, so building the
// form neither copies values between fields nor sets the change flags. The starting state for the
// user is set later, by FormShow.
TForm57::TForm57(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    okno_.slad(QStringLiteral("57:1"));
    setObjectName(QStringLiteral("Form57"));
    setWindowTitle(QStringLiteral("Kreator stylów CSS"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Puts a control into the registry that the numbered accessors, FormShow and pola() work from.
    // The name matters beyond lookup: pola() uses it as the key of the value given to the
    // generator, and a refusal from the generator names its page and control the same way.
    auto zapisz = [this](QWidget *w, const QString &nazwa) {
        w->setObjectName(nazwa);
        kontrolki_.insert(nazwa, w);
    };

    PageControl1 = new QTabWidget(this);
    zapisz(PageControl1, QStringLiteral("PageControl1"));
    // PageControl1 must already be assigned here, because eventFilter reads it for the events it
    // is given.
    PageControl1->tabBar()->installEventFilter(this);
    // Maps a page number to its grid so that the helpers below can address a page by number alone.
    // The map is local to the constructor; the grids themselves belong to the page widgets.
    QHash<int, QGridLayout *> uklady;
    // The tabs appear in this order, which differs from the page numbers: page 9 stands sixth and
    // page 6 eighth. Code that needs a page has to go through TabSheet(n), not through a tab
    // index.
    const std::pair<int, const char *> strony[] = {
        {1, "Tekst"}, {2, "Tło"}, {3, "Blok"}, {4, "Pole"}, {5, "Obramowanie"},
        {9, "Zaokrąglenie (CSS 3)"}, {7, "Pozycjonowanie"}, {6, "Lista"}, {8, "Inne"}};
    for (const auto &[n, podpis] : strony) {
        auto *s = new QWidget(PageControl1);
        zapisz(s, QStringLiteral("TabSheet%1").arg(n));
        s->setAccessibleName(QString::fromUtf8(podpis));
        uklady.insert(n, new QGridLayout(s));
        PageControl1->addTab(s, QString::fromUtf8(podpis));
    }
    marlune::nazwij_karty(PageControl1, QStringLiteral("Grupy właściwości"));

    const QIcon ikona_pomocy = style()->standardIcon(QStyle::SP_DialogHelpButton);
    // A screen reader names the field each help button belongs to.
    auto pomoc = [&](QWidget *rodzic, int n, const QString &temat) {
        auto *b = new QPushButton(rodzic);
        zapisz(b, QStringLiteral("BitBtn%1").arg(n));
        b->setIcon(ikona_pomocy);
        b->setToolTip(QStringLiteral("Pomoc"));
        b->setAccessibleName(QStringLiteral("Pomoc: ") + temat);
        // Push buttons in a dialog are auto-default unless told otherwise, so without this Enter
        // could open help instead of pressing the "Wstaw" button.
        b->setAutoDefault(false);
        // The button can be reached with Tab, but a mouse click leaves the focus in the field the
        // user was filling in.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    auto combo = [&](QWidget *rodzic, int n, const QString &dostepna, const char *lista_) {
        auto *c = new QComboBox(rodzic);
        zapisz(c, QStringLiteral("ComboBox%1").arg(n));
        c->setEditable(true);
        // Text confirmed with Enter stays in the field and is not added to the list, so the lists
        // keep their fixed contents.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(20);
        c->setAccessibleName(dostepna);
        c->setMinimumContentsLength(12);
        // The list name may be null, in which case the field starts without items. The font family
        // field uses this and is filled by dodaj_stosy_czcionek instead.
        if (lista_)
            c->addItems(lista(lista_));
        // An editable combo box completes inline and case-blind already.
        return c;
    };
    auto etykieta = [&](QWidget *rodzic, int n, const char *podpis, const char *podpowiedz) {
        auto *l = new QLabel(QString::fromUtf8(podpis), rodzic);
        // Number 0 means a label that is not registered, as in the groups of four sides, where
        // nothing looks the label up later.
        if (n)
            zapisz(l, QStringLiteral("Label%1").arg(n));
        if (podpowiedz)
            l->setToolTip(QString::fromUtf8(podpowiedz));
        return l;
    };
    // A property row: label, field and its help button, on a page's grid.
    auto wiersz = [&](int strona, int rzad, int kolumna, int nr_etykiety, const char *podpis,
                      const char *wlasciwosc, int nr_pola, const char *lista_, int nr_pomocy) {
        // A row takes three grid columns starting at the given one: label, field and help button.
        // A second block on the same page therefore starts at column 3, as on page 4. The page
        // number has to be present both in the control registry and in the map of grids.
        QWidget *s = TabSheet(strona);
        QGridLayout *u = uklady.value(strona);
        QLabel *l = etykieta(s, nr_etykiety, podpis, wlasciwosc);
        QComboBox *c = combo(s, nr_pola, l->text(), lista_);
        l->setBuddy(c);
        u->addWidget(l, rzad, kolumna);
        u->addWidget(c, rzad, kolumna + 1);
        if (nr_pomocy)
            u->addWidget(pomoc(s, nr_pomocy, l->text()), rzad, kolumna + 2);
        return c;
    };
    // A colour field: box and code edit.
    auto kolor = [&](QWidget *rodzic, int n, const QString &dostepna) {
        // The returned layout has no parent yet. The caller has to add it to a grid, which then
        // takes ownership of it.
        auto *box = new TColorBox(rodzic);
        zapisz(box, QStringLiteral("ColorBox%1").arg(n));
        box->setAccessibleName(dostepna);
        box->setMaxVisibleItems(20);
        box->wypelnij();
        box->setSelected(clNone);
        auto *kod = new QLineEdit(rodzic);
        // The code edit's number is the colour box's number plus 5: ColorBox1 goes with Edit6 and
        // ColorBox6 with Edit11. The handlers below, FormShow and the reset of the codes all rely
        // on this offset.
        zapisz(kod, QStringLiteral("Edit%1").arg(n + 5));
        kod->setAccessibleName(QStringLiteral("Kod koloru: ") + dostepna);
        polacz_pare_kolorow(kod, box);
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(box, 1);
        h->addWidget(kod);
        return h;
    };
    // A group of four sides or corners with its "takie same" box and the
    // help button under it.
    auto grupa_bokow = [&](int strona, int rzad, int kolumna, int nr_grupy, const char *podpis,
                           const char *podpowiedz, int nr_pola_wyboru, const char *podpis_pola,
                           const char *podpowiedz_pola, std::array<int, 4> pola_,
                           std::array<const char *, 4> podpisy, std::array<const char *, 4> wlasciwosci,
                           const char *lista_, int nr_pomocy) {
        // The three arrays are parallel: index i gives the field number, the caption and the CSS
        // property of one side. Field numbers need not rise in the order of display; the margins
        // use 29, 30, 32, 31 for top, right, bottom and left.
        QWidget *s = TabSheet(strona);
        auto *g = new QGroupBox(QString::fromUtf8(podpis), s);
        zapisz(g, QStringLiteral("GroupBox%1").arg(nr_grupy));
        if (podpowiedz)
            g->setToolTip(QString::fromUtf8(podpowiedz));
        auto *u = new QGridLayout(g);
        // The running row keeps the parts in place whether or not there is a check box. With one,
        // the fields take rows 1 to 4 and the help button row 5; without one, rows 0 to 3 and row
        // 4.
        int r = 0;
        // Number 0 means a group without a check box. Its caption and tool tip are then not read,
        // which is why the callers for page 7 may pass null for them.
        if (nr_pola_wyboru) {
            auto *c = new QCheckBox(QString::fromUtf8(podpis_pola), g);
            zapisz(c, QStringLiteral("CheckBox%1").arg(nr_pola_wyboru));
            c->setToolTip(QString::fromUtf8(podpowiedz_pola));
            c->setAccessibleName(QString::fromUtf8(podpis_pola) + QStringLiteral(": ")
                                 + QString::fromUtf8(podpis));
            u->addWidget(c, r++, 0, 1, 2);
        }
        for (int i = 0; i < 4; ++i) {
            QLabel *l = etykieta(g, 0, podpisy[std::size_t(i)], wlasciwosci[std::size_t(i)]);
            QString dostepna = l->text();
            // Drops the colon for the accessible name only, so "Górny:" in the group "Margines" is
            // announced as "Margines: Górny" while the visible label keeps its colon.
            dostepna.chop(1);
            QComboBox *c = combo(g, pola_[std::size_t(i)],
                                 QString::fromUtf8(podpis) + QStringLiteral(": ") + dostepna, lista_);
            l->setBuddy(c);
            u->addWidget(l, r, 0);
            u->addWidget(c, r++, 1);
        }
        if (nr_pomocy)
            u->addWidget(pomoc(g, nr_pomocy, QString::fromUtf8(podpis)), r, 0, Qt::AlignLeft);
        // The group spans three columns, the width of one row made by wiersz, so groups and rows
        // line up when they share a page.
        uklady.value(strona)->addWidget(g, rzad, kolumna, 1, 3);
        return g;
    };

    // Page "Tekst".
    {
        QWidget *s = TabSheet(1);
        QGridLayout *u = uklady.value(1);
        QLabel *l = etykieta(s, 1, "Nazwy i rodziny czcionek", "font-family");
        QComboBox *c = combo(s, 56, l->text(), nullptr);
        c->setMaxVisibleItems(10);
        c->setMinimumContentsLength(40);
        dodaj_stosy_czcionek(c, 1);
        l->setBuddy(c);
        Button3 = przycisk_dialogu(s, "Button3", QStringLiteral("Wybierz"));
        Button3->setAutoDefault(false);
        // The button gets its name from przycisk_dialogu, so it is entered into the registry
        // directly instead of through zapisz. pola() skips it because it is not checkable.
        kontrolki_.insert(QStringLiteral("Button3"), Button3);
        u->addWidget(l, 0, 0);
        u->addWidget(c, 0, 1, 1, 3);
        u->addWidget(Button3, 0, 4);
        wiersz(1, 1, 0, 2, "Wielkość czcionki", "font-size", 2, "A1", 6);
        wiersz(1, 2, 0, 3, "Grubość (waga) czcionki", "font-weight", 3, "A2", 8);
        wiersz(1, 3, 0, 11, "Wariant czcionki", "font-variant", 7, "A3", 7);
        wiersz(1, 4, 0, 12, "Transformacja tekstu", "text-transform", 8, "A4", 9);
        QLabel *lk = etykieta(s, 38, "Kolor czcionki", nullptr);
        u->addWidget(lk, 5, 0);
        u->addLayout(kolor(s, 1, lk->text()), 5, 1);
        lk->setBuddy(ColorBox(1));
        auto *g = new QGroupBox(QStringLiteral("Styl i efekty czcionki"), s);
        zapisz(g, QStringLiteral("CheckGroup1"));
        auto *gu = new QVBoxLayout(g);
        // The numbers skip 5, so CheckBox(5) is null. FormShow unticks these same five by number,
        // and an effect added here has to be added there too, or its tick would survive to the
        // next opening.
        const std::tuple<int, const char *, const char *> efekty[] = {
            {1, "pogrubienie", "font-weight: bold"},
            {2, "kursywa", "font-style: italic"},
            {3, "podkreślenie", "text-decoration: underline"},
            {4, "przekreślenie", "text-decoration: line-through"},
            {6, "nadkreślenie", "text-decoration: overline"}};
        for (const auto &[n, podpis, podpowiedz] : efekty) {
            auto *cb = new QCheckBox(QString::fromUtf8(podpis), g);
            zapisz(cb, QStringLiteral("CheckBox%1").arg(n));
            cb->setToolTip(QString::fromUtf8(podpowiedz));
            gu->addWidget(cb);
        }
        u->addWidget(g, 1, 3, 5, 2);
        u->setRowStretch(6, 1);
    }
    // Page "Tło".
    {
        QWidget *s = TabSheet(2);
        QGridLayout *u = uklady.value(2);
        QLabel *lk = etykieta(s, 37, "Kolor tła", nullptr);
        u->addWidget(lk, 0, 0);
        u->addLayout(kolor(s, 2, lk->text()), 0, 1);
        lk->setBuddy(ColorBox(2));
        QLabel *lo = etykieta(s, 15, "Tło graficzne", "background-image");
        // Registered as a line edit, so pola() reads the path under this name without further
        // code.
        FileNameEdit6 = new QLineEdit(s);
        zapisz(FileNameEdit6, QStringLiteral("FileNameEdit6"));
        FileNameEdit6->setAccessibleName(lo->text());
        lo->setBuddy(FileNameEdit6);
        wybor_obrazka6 = new QToolButton(s);
        zapisz(wybor_obrazka6, QStringLiteral("FileNameEdit6Button"));
        wybor_obrazka6->setText(QStringLiteral("…"));
        wybor_obrazka6->setAccessibleName(QStringLiteral("Wybór obrazka tła"));
        wybor_obrazka6->setToolTip(QStringLiteral("Wybór obrazka tła"));
        u->addWidget(lo, 1, 0);
        u->addWidget(FileNameEdit6, 1, 1);
        u->addWidget(wybor_obrazka6, 1, 2);
        // The fields of this row and the next two, ComboBox4 to 6, can be used only while a
        // background image path is given. The handler of FileNameEdit6 and FormShow keep them in
        // step with it.
        wiersz(2, 2, 0, 8, "Powtórzenie tła graficznego", "background-repeat", 4, "B1", 10);
        wiersz(2, 3, 0, 9, "Pozycja tła graficznego", "background-position", 5, "B2", 11);
        wiersz(2, 4, 0, 10, "Przewijanie tła graficznego", "background-attachment", 6, "B3", 12);
        u->setRowStretch(5, 1);
    }
    // Page "Blok".
    {
        QWidget *s = TabSheet(3);
        QGridLayout *u = uklady.value(3);
        auto *g = new QGroupBox(QStringLiteral("Odstępy"), s);
        zapisz(g, QStringLiteral("GroupBox1"));
        auto *gu = new QGridLayout(g);
        const std::tuple<int, const char *, const char *, int, const char *, int> odstepy[] = {
            {4, "między wyrazami", "word-spacing", 57, "C1", 15},
            {5, "między literami", "letter-spacing", 58, "C1", 16},
            {6, "między liniami", "line-height", 59, "C2", 17},
            {7, "wcięcie tekstu", "text-indent", 60, "C3", 18}};
        int r = 0;
        for (const auto &[nl, podpis, wl, np, li, nb] : odstepy) {
            QLabel *l = etykieta(g, nl, podpis, wl);
            QComboBox *c = combo(g, np, l->text(), li);
            l->setBuddy(c);
            gu->addWidget(l, r, 0);
            gu->addWidget(c, r, 1);
            gu->addWidget(pomoc(g, nb, l->text()), r++, 2);
        }
        // The group spans rows 0 to 3, so the ordinary rows of this page begin at row 4.
        u->addWidget(g, 0, 0, 4, 3);
        wiersz(3, 4, 0, 13, "Wyrównanie w pionie", "vertical-align", 9, "C4", 22);
        wiersz(3, 5, 0, 19, "Białe znaki", "white-space", 14, "C5", 23);
        wiersz(3, 6, 0, 20, "Sposób wyświetlania", "display", 15, "C6", 24);
        auto *rg = new QGroupBox(QStringLiteral("Wyrównanie tekstu"), s);
        zapisz(rg, QStringLiteral("RadioGroup1"));
        rg->setToolTip(QStringLiteral("text-align"));
        auto *ru = new QVBoxLayout(rg);
        const std::tuple<int, const char *, const char *> wyrownania[] = {
            {5, "nieokreślone", nullptr},
            {6, "do lewej", "text-align: left"},
            {7, "wyśrodkowanie", "text-align: center"},
            {8, "do prawej", "text-align: right"},
            {9, "wyjustowanie", "text-align: justify"},
            {10, "odziedziczone", "text-align: inherit"}};
        for (const auto &[n, podpis, podpowiedz] : wyrownania) {
            auto *rb = new QRadioButton(QString::fromUtf8(podpis), rg);
            zapisz(rb, QStringLiteral("RadioButton%1").arg(n));
            if (podpowiedz)
                rb->setToolTip(QString::fromUtf8(podpowiedz));
            ru->addWidget(rb);
        }
        // This button stands for "not set". One button in the group is thus checked from the
        // start, and FormShow returns to it at each opening, since an exclusive group cannot be
        // emptied by a click.
        RadioButton(5)->setChecked(true);
        u->addWidget(rg, 0, 3, 7, 1);
    }
    // Page "Pole".
    grupa_bokow(4, 0, 0, 2, "Margines", "margin", 9, "takie same",
                "Takie same wartości dla wszystkich marginesów", {29, 30, 32, 31},
                {"Górny:", "Prawy:", "Dolny:", "Lewy:"},
                {"margin-top", "margin-right", "margin-bottom", "margin-left"}, "D1", 29);
    grupa_bokow(4, 0, 3, 3, "Margines wewnętrzny", "padding", 10, "takie same",
                "Takie same wartości dla wszystkich marginesów wewnętrznych", {33, 36, 35, 34},
                {"Górny:", "Prawy:", "Dolny:", "Lewy:"},
                {"padding-top", "padding-right", "padding-bottom", "padding-left"}, "D1", 30);
    wiersz(4, 1, 0, 39, "Szerokość", "width", 25, "D1", 25);
    wiersz(4, 2, 0, 40, "Wysokość", "height", 26, "D1", 26);
    wiersz(4, 1, 3, 42, "Kierunek oblewania", "float", 27, "D2", 27);
    wiersz(4, 2, 3, 41, "Położenie nowego akapitu", "clear", 28, "D3", 28);
    // Page "Obramowanie".
    grupa_bokow(5, 0, 0, 4, "Styl krawędzi", "border-style", 8, "taki sam",
                "Taki sam styl dla wszystkich krawędzi obramowania", {17, 18, 21, 23},
                {"Górna:", "Prawa:", "Dolna:", "Lewa:"},
                {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"},
                "E1", 3);
    grupa_bokow(5, 0, 3, 5, "Szerokość krawędzi", "border-width", 14, "taka sama",
                "Taka sama szerokość dla wszystkich krawędzi obramowania", {19, 20, 22, 24},
                {"Górna:", "Prawa:", "Dolna:", "Lewa:"},
                {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"},
                "E2", 4);
    {
        // grupa_bokow makes plain combo boxes, so this group is put together by hand with the same
        // shape: check box in row 0, the four edges below.
        QWidget *s = TabSheet(5);
        auto *g = new QGroupBox(QStringLiteral("Kolor krawędzi"), s);
        zapisz(g, QStringLiteral("GroupBox6"));
        auto *gu = new QGridLayout(g);
        auto *c = new QCheckBox(QStringLiteral("taki sam"), g);
        zapisz(c, QStringLiteral("CheckBox15"));
        c->setToolTip(QStringLiteral("Taki sam kolor dla wszystkich krawędzi obramowania"));
        c->setAccessibleName(QStringLiteral("taki sam: Kolor krawędzi"));
        gu->addWidget(c, 0, 0, 1, 2);
        const std::pair<const char *, const char *> boki[] = {{"Górna:", "border-top-color"},
                                                              {"Prawa:", "border-right-color"},
                                                              {"Dolna:", "border-bottom-color"},
                                                              {"Lewa:", "border-left-color"}};
        for (int i = 0; i < 4; ++i) {
            QLabel *l = etykieta(g, 0, boki[i].first, boki[i].second);
            QString dostepna = l->text();
            dostepna.chop(1);
            gu->addWidget(l, i + 1, 0);
            // The edges top, right, bottom and left get ColorBox3 to 6, and by the offset of 5
            // their codes are Edit8 to 11.
            gu->addLayout(kolor(g, 3 + i, QStringLiteral("Kolor krawędzi: ") + dostepna), i + 1, 1);
            l->setBuddy(ColorBox(3 + i));
        }
        uklady.value(5)->addWidget(g, 0, 6, 1, 3);
    }
    // Page "Zaokrąglenie (CSS 3)".
    {
        QGroupBox *g9 = grupa_bokow(
            9, 0, 0, 9, "Promienie zaokrąglenia narożników", "border-radius", 11, "takie same",
            "Takie same promienie zaokrąglenia\ndla wszystkich narożników obramowania", {64, 63, 62, 61},
            {"Górny lewy:", "Górny prawy:", "Dolny prawy:", "Dolny lewy:"},
            {"border-top-left-radius", "border-top-right-radius", "border-bottom-right-radius",
             "border-bottom-left-radius"},
            "F1", 5);
        auto *uwaga = new QLabel(
            QStringLiteral("Jeżeli podano pionowe promienie, to wartości po tej stronie wyznaczają "
                           "promienie poziome."),
            g9);
        zapisz(uwaga, QStringLiteral("Label18"));
        uwaga->setWordWrap(true);
        // grupa_bokow gives each group a grid layout, which makes the cast valid. Row 6 is the
        // first free one: the check box has row 0, the fields rows 1 to 4 and the help button row
        // 5.
        static_cast<QGridLayout *>(g9->layout())->addWidget(uwaga, 6, 0, 1, 2);
        grupa_bokow(9, 0, 3, 10, "Pionowe promienie zaokrąglenia narożników", "border-radius", 16,
                    "takie same",
                    "Takie same pionowe promienie zaokrąglenia\ndla wszystkich narożników obramowania",
                    {68, 67, 66, 65}, {"Górny lewy:", "Górny prawy:", "Dolny prawy:", "Dolny lewy:"},
                    {"border-top-left-radius", "border-top-right-radius", "border-bottom-right-radius",
                     "border-bottom-left-radius"},
                    "F1", 44);
    }
    // Page "Pozycjonowanie".
    grupa_bokow(7, 0, 0, 7, "Rozmieszczenie", "placement", 0, nullptr, nullptr, {37, 40, 39, 38},
                {"Góra:", "Prawo:", "Dół:", "Lewo:"}, {"top", "right", "bottom", "left"}, "D1", 31);
    grupa_bokow(7, 0, 3, 8, "Obcięcie", "clip", 0, nullptr, nullptr, {41, 44, 43, 42},
                {"Góra:", "Prawo:", "Dół:", "Lewo:"}, {"top", "right", "bottom", "left"}, "G1", 32);
    {
        // The third column of page 7 needs a grid of its own, so that its nine rows do not have to
        // share row heights with the tall groups beside it.
        auto *boczna = new QWidget(TabSheet(7));
        auto *bu = new QGridLayout(boczna);
        bu->setContentsMargins(0, 0, 0, 0);
        uklady.insert(70, bu);
        // Page number 70 exists only during the next few lines. wiersz finds its page through
        // TabSheet() and the map of grids, so both need an entry before the loop can use it to
        // fill this inner widget.
        kontrolki_.insert(QStringLiteral("TabSheet70"), boczna);
        const std::tuple<int, const char *, const char *, int, const char *, int> pola_[] = {
            {69, "Pozycja", "position", 49, "G2", 37},
            {65, "Szerokość", "width", 45, "D1", 33},
            {66, "Wysokość", "height", 46, "D1", 34},
            {67, "Widzialność", "visibility", 47, "G3", 35},
            {70, "Nieprzezroczystość (CSS 3)", "opacity", 50, "G4", 38},
            {68, "Indeks nakładania", "z-index", 48, "G1", 36},
            {14, "Przepełnienie", "overflow", 10, "G5", 19},
            {16, "Przepełnienie poziome (CSS 3)", "overflow-x", 11, "G6", 20},
            {17, "Przepełnienie pionowe (CSS 3)", "overflow-y", 12, "G6", 21}};
        int r = 0;
        for (const auto &[nl, podpis, wl, np, li, nb] : pola_)
            wiersz(70, r++, 0, nl, podpis, wl, np, li, nb);
        // The temporary page is taken out of the registry again; its fields stay registered under
        // their own names and belong to page 7 as descendants.
        kontrolki_.remove(QStringLiteral("TabSheet70"));
        uklady.value(7)->addWidget(boczna, 0, 6, 2, 3);
        // Three columns of fields: a little narrower ones keep the wizard,
        // frame and all, on an 800-pixel-wide screen.
        for (QComboBox *c : TabSheet(7)->findChildren<QComboBox *>())
            c->setMinimumContentsLength(9);
    }
    // Page "Lista".
    {
        QWidget *s = TabSheet(6);
        QGridLayout *u = uklady.value(6);
        wiersz(6, 0, 0, 28, "Typ listy", "list-style-type", 13, "H1", 13);
        wiersz(6, 1, 0, 29, "Pozycja znaku wypunktowania", "list-style-position", 16, "H2", 14);
        QLabel *lo = etykieta(s, 27, "Graficzny znak wypunktowania", "list-style-image");
        FileNameEdit7 = new QLineEdit(s);
        zapisz(FileNameEdit7, QStringLiteral("FileNameEdit7"));
        FileNameEdit7->setAccessibleName(lo->text());
        lo->setBuddy(FileNameEdit7);
        wybor_obrazka7 = new QToolButton(s);
        zapisz(wybor_obrazka7, QStringLiteral("FileNameEdit7Button"));
        wybor_obrazka7->setText(QStringLiteral("…"));
        wybor_obrazka7->setAccessibleName(QStringLiteral("Wybór znaku wypunktowania"));
        wybor_obrazka7->setToolTip(QStringLiteral("Wybór znaku wypunktowania"));
        u->addWidget(lo, 2, 0);
        u->addWidget(FileNameEdit7, 2, 1);
        u->addWidget(wybor_obrazka7, 2, 2);
        u->setRowStretch(3, 1);
    }
    // Page "Inne".
    wiersz(8, 0, 0, 75, "Zaznaczanie tekstu (CSS 3)", "user-select", 55, "J1", 43);
    wiersz(8, 1, 0, 72, "Podział strony przed", "page-break-before", 52, "J2", 40);
    wiersz(8, 2, 0, 73, "Podział strony po", "page-break-after", 53, "J2", 41);
    wiersz(8, 3, 0, 74, "Puste komórki tabeli", "empty-cells", 54, "J3", 42);
    wiersz(8, 4, 0, 71, "Kursor", "cursor", 51, "J4", 39);
    uklady.value(8)->setRowStretch(5, 1);

    // The output choice and the buttons under the pages.
    RadioButton1 = new QRadioButton(QStringLiteral("Wstaw z selektorem"), this);
    zapisz(RadioButton1, QStringLiteral("RadioButton1"));
    ComboBox1 = new QComboBox(this);
    zapisz(ComboBox1, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setAccessibleName(QStringLiteral("Selektor"));
    ComboBox1->setMinimumContentsLength(16);
    // The completer exists because the box was made editable first; on a box that is not editable
    // this call would go through a null pointer.
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    RadioButton4 = new QRadioButton(QStringLiteral("Wstaw bez selektora"), this);
    zapisz(RadioButton4, QStringLiteral("RadioButton4"));
    RadioButton3 = new QRadioButton(QStringLiteral("Wstaw jako styl lokalny bez atrybutu \"style\""), this);
    zapisz(RadioButton3, QStringLiteral("RadioButton3"));
    RadioButton2 = new QRadioButton(QStringLiteral("Wstaw jako styl lokalny z atrybutem \"style\""), this);
    zapisz(RadioButton2, QStringLiteral("RadioButton2"));
    // One group of its own: auto-exclusivity would also reach the alignment
    // buttons on the pages, which are descendants of the same window.
    auto *forma = new QButtonGroup(this);
    for (QRadioButton *r : {RadioButton1, RadioButton4, RadioButton3, RadioButton2})
        forma->addButton(r);
    RadioButton1->setChecked(true);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    kontrolki_.insert(QStringLiteral("Button1"), Button1);
    kontrolki_.insert(QStringLiteral("Button2"), Button2);

    auto *uklad = new QGridLayout(this);
    // The window takes the size its contents ask for and cannot be resized. If a page or a field
    // grows, the whole dialog grows with it.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    uklad->addWidget(PageControl1, 0, 0, 1, 4);
    uklad->addWidget(RadioButton1, 1, 0);
    uklad->addWidget(ComboBox1, 1, 1);
    uklad->addWidget(RadioButton4, 1, 2);
    uklad->addWidget(RadioButton3, 2, 0, 1, 2);
    uklad->addWidget(RadioButton2, 2, 2, 1, 2);
    uklad->addLayout(rzad_przyciskow({Button1, Button2}), 3, 0, 1, 4);
    // Each call places its second widget directly after its first, so the calls form a chain and
    // must stay in this order for Tab to move through the controls from the pages down to the
    // buttons.
    setTabOrder(PageControl1, RadioButton1);
    setTabOrder(RadioButton1, ComboBox1);
    setTabOrder(ComboBox1, RadioButton4);
    setTabOrder(RadioButton4, RadioButton3);
    setTabOrder(RadioButton3, RadioButton2);
    setTabOrder(RadioButton2, Button1);
    setTabOrder(Button1, Button2);

    // The groups copy their first field's list to the others; the item
    // lists came from the tables above, so nothing more to copy here.
    for (const Grupa &g : grupy) {
        QCheckBox *c = CheckBox(g.pole_wyboru);
        QComboBox *pierwsze = pole(g.pierwsze);
        const QString slad_pola = QLatin1String(g.slad_pola);
        const QString slad_pierwszego = QLatin1String(g.slad_pierwszego);
        const std::array<int, 3> inne{g.inne[0], g.inne[1], g.inne[2]};
        // Ticking copies the first field's text to the others and locks them; unticking only
        // unlocks them, so they keep the copied text as a starting point for separate values. The
        // numbers and ids are captured by value, because the loop's locals are gone when the
        // signal arrives.
        connect(c, &QCheckBox::toggled, this, [this, pierwsze, inne, slad_pola](bool zaznaczony) {
            okno_.slad(slad_pola);
            for (int n : inne) {
                if (zaznaczony)
                    pole(n)->setEditText(pierwsze->currentText());
                pole(n)->setEnabled(!zaznaczony);
            }
            // The first field is now the one that still takes input for the group, so the focus
            // goes there.
            if (zaznaczony)
                pierwsze->setFocus();
        });
        connect(pierwsze, &QComboBox::currentTextChanged, this,
                [this, c, inne, slad_pierwszego](const QString &t) {
                    okno_.slad(slad_pierwszego);
                    // While the box is ticked the others follow each change of the first field.
                    // With it unticked the sides are independent and only the trail is written.
                    if (!c->isChecked())
                        return;
                    for (int n : inne)
                        pole(n)->setEditText(t);
                });
    }
    // The border colours: the top edge's code goes to the other three.
    connect(CheckBox(15), &QCheckBox::toggled, this, [this](bool zaznaczony) {
        okno_.slad(QStringLiteral("57:4"));
        // Edges 4 to 6 are right, bottom and left; each colour box is handled together with its
        // code edit, five numbers higher. The code is written after the colour, because
        // ustaw_kod_koloru is given the box as its source.
        for (int n = 4; n <= 6; ++n) {
            if (zaznaczony) {
                ColorBox(n)->setSelected(ColorBox(3)->Selected());
                ustaw_kod_koloru(Edit(n + 5), ColorBox(n));
            }
            ColorBox(n)->setEnabled(!zaznaczony);
            Edit(n + 5)->setEnabled(!zaznaczony);
        }
        if (zaznaczony)
            ColorBox(3)->setFocus();
    });
    // Edit8 is the code of the top edge and Edit9 to 11 those of the other edges. This keeps them
    // equal for changes made after the box was ticked; the toggle handler above covers the moment
    // of ticking.
    connect(Edit(8), &QLineEdit::textChanged, this, [this](const QString &t) {
        if (CheckBox(15)->isChecked())
            for (int n = 9; n <= 11; ++n)
                Edit(n)->setText(t);
    });
    for (int n = 1; n <= 6; ++n) {
        TColorBox *b = ColorBox(n);
        // The ids rise by two: ColorBox1 logs "57:38", ColorBox2 "57:40" and ColorBox6 "57:48".
        const QString slad = QStringLiteral("57:%1").arg(n == 1 ? 38 : 38 + 2 * (n - 1));
        connect(b, &TColorBox::wybrano, this, [this, slad] { okno_.slad(slad); });
    }
    // Bold and the weight field follow each other.
    connect(CheckBox(1), &QCheckBox::toggled, this, [this](bool zaznaczony) {
        okno_.slad(QStringLiteral("57:5"));
        // Unticking empties the weight only if it still reads "bold". When the user replaces
        // "bold" by "900", the handler below unticks the box, which lands here with "900" in the
        // field; without that test the new weight would be wiped. The two handlers do not loop,
        // since setting a value that is already there emits no change.
        if (zaznaczony)
            pole(3)->setEditText(QStringLiteral("bold"));
        else if (pole(3)->currentText() == QLatin1String("bold"))
            pole(3)->setEditText(QString());
    });
    connect(pole(3), &QComboBox::currentTextChanged, this, [this](const QString &t) {
        okno_.slad(QStringLiteral("57:6"));
        // The comparison is exact: "700" or "Bold" leaves the box unticked.
        CheckBox(1)->setChecked(t == QLatin1String("bold"));
    });
    // Width and height stand on two pages; each copy follows the other,
    // and a change made on a copy's own page sets its flag.
    const std::tuple<int, int, int, bool TForm57::*> lustra[] = {
        {25, 4, 45, &TForm57::zmiana_szerokosci_pole},
        {26, 4, 46, &TForm57::zmiana_wysokosci_pole},
        {45, 7, 25, &TForm57::zmiana_szerokosci_pozycjonowanie},
        {46, 7, 26, &TForm57::zmiana_wysokosci_pozycjonowanie}};
    // Each entry gives the source field, the page it stands on, the field to update and the flag
    // to set. ComboBox25 and 45 are the two widths, 26 and 46 the two heights, and each pair is
    // listed in both directions.
    for (const auto &[zrodlo, strona, cel, flaga] : lustra) {
        QWidget *s = TabSheet(strona);
        QComboBox *c = pole(cel);
        // A structured binding cannot be captured by a lambda before C++20, so the member pointer
        // is copied into an ordinary variable.
        auto f = flaga;
        connect(pole(zrodlo), &QComboBox::currentTextChanged, this, [this, s, c, f](const QString &t) {
            // Only a change made while the field's own page is open counts. Typing "100px" into
            // ComboBox25 on page 4 writes it to ComboBox45, whose handler sees that page 7 is not
            // current and returns. This stops the two from echoing each other and keeps the second
            // flag from being set by the copy.
            if (PageControl1->currentWidget() != s)
                return;
            this->*f = true;
            c->setEditText(t);
        });
    }
    connect(FileNameEdit6, &QLineEdit::textChanged, this, [this](const QString &t) {
        okno_.slad(QStringLiteral("57:53"));
        // Repeat, position and scrolling have a meaning only with an image. Emptying the path
        // clears and disables them, so no leftover value reaches the generator; any text in the
        // path enables them again.
        for (int n : {4, 5, 6}) {
            if (t.isEmpty())
                pole(n)->setEditText(QString());
            pole(n)->setEnabled(!t.isEmpty());
        }
    });
    connect(wybor_obrazka6, &QToolButton::clicked, this, [this] {
        wybierz_obrazek(FileNameEdit6, QStringLiteral("Wybór obrazka tła"), "57:52");
    });
    connect(wybor_obrazka7, &QToolButton::clicked, this, [this] {
        wybierz_obrazek(FileNameEdit7, QStringLiteral("Wybór znaku wypunktowania"), "57:54");
    });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool zaznaczony) {
        okno_.slad(QStringLiteral("57:91"));
        // The selector is used only by the first output form, so its field is open only while that
        // form is chosen.
        ComboBox1->setEnabled(zaznaczony);
    });
    for (const Pomoc &p : pomoce) {
        QPushButton *b = BitBtn(p.przycisk);
        // The id and the height are copied for the lambda, and the button is passed along so that
        // pokaz_pomoc knows which field's help was asked for.
        const QString slad = QStringLiteral("57:%1").arg(p.slad);
        const int wysokosc = p.wysokosc;
        connect(b, &QPushButton::clicked, this, [this, b, slad, wysokosc] {
            okno_.slad(slad);
            pokaz_pomoc(okno_, b, wysokosc);
        });
    }
    connect(Button1, &QPushButton::clicked, this, &TForm57::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm57::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm57::Button3Click);
}

// Puts the form into its starting state when it is shown, after the base class has done its own
// part. The same object can be opened repeatedly, so the constructor alone would not clear earlier
// input.
void TForm57::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Lets the mouse wheel over the tabs step through the pages and wrap round at both ends. Events of
// other objects and other kinds go to the base class.
bool TForm57::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == PageControl1->tabBar() && zdarzenie->type() == QEvent::Wheel) {
        const int dy = static_cast<QWheelEvent *>(zdarzenie)->angleDelta().y();
        const int n = PageControl1->count();
        // Going back is done by adding n - 1, so the remainder is never taken of a negative
        // number. With nine pages, turning up on page index 0 gives (0 + 8) % 9 = 8, and turning
        // down on index 8 gives 9 % 9 = 0.
        if (dy != 0 && n > 0)
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + (dy < 0 ? 1 : n - 1)) % n);
        // Wheel events are swallowed even when they have no vertical part; otherwise the tab bar
        // would also act on the event and could switch pages a second time.
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Returns the form to its starting state. Most fields are emptied, but the colours, and where the
// document allows it the output form, are kept from the last use. Many of these calls run the
// handlers connected in the constructor, so the order of the steps matters.
void TForm57::FormShow()
{
    okno_.slad(QStringLiteral("57:55"));
    zmiana_szerokosci_pole = zmiana_wysokosci_pole = false;
    zmiana_szerokosci_pozycjonowanie = zmiana_wysokosci_pozycjonowanie = false;
    // This has to come before the fields are emptied below. The width and height handlers act only
    // on pages 4 and 7, so with page 1 in front clearing those fields leaves the change flags just
    // reset at false.
    PageControl1->setCurrentWidget(TabSheet(1));
    // The selector dialog's list, afresh.
    if (auto *f29 = static_cast<TForm29 *>(rejestr_okien(okno_).formularz(29))) {
        QStringList selektory;
        for (int i = 0; i < f29->ComboBox1->count(); ++i)
            selektory << f29->ComboBox1->itemText(i);
        // If the selector form is not available, this block is skipped and the list keeps its
        // earlier items. The empty item is added first, so the rebuilt list again begins with no
        // selector.
        ComboBox1->clear();
        ComboBox1->addItem(QString());
        ComboBox1->addItems(selektory);
    }
    for (int n : {1, 2, 3, 4, 6})
        CheckBox(n)->setChecked(false);
    // Disabled explicitly, because clearing a path that is already empty emits no change and the
    // handler that would disable them does not run, as on the first opening.
    for (int n : {4, 5, 6})
        pole(n)->setEnabled(false);
    FileNameEdit6->clear();
    FileNameEdit7->clear();
    RadioButton(5)->setChecked(true);
    filtr_obrazkow = QStringLiteral(
        "Pliki graficzne (*.jpeg; *.jpg; *.gif; *.bmp; *.png; *.ppm; *.pgm; *.pbm; *.xpm; *.ico)|"
        "*.jpeg;*.jpg;*.ico;*.ppm;*.pgm;*.pbm;*.png;*.xpm;*.bmp;*.gif");
    // Read again at each opening, so the file dialogs start from the folder current for this
    // window and not from the one at construction.
    folder_obrazkow = ostatni_katalog_okna(okno_);
    // Unticking runs the group handlers, which unlock the fields that followed the first one.
    // Their texts are emptied further down.
    for (int n : {8, 9, 10, 14, 15, 11, 16})
        CheckBox(n)->setChecked(false);
    const bool css = okno_.rodzaj_dokumentu == QLatin1String("CSS");
    // A local style belongs in an HTML tag, so in a CSS document those two forms are unavailable.
    // The choice is moved before the buttons are disabled, or a disabled button would stay checked
    // and pola() would still report its form.
    if (css && (RadioButton2->isChecked() || RadioButton3->isChecked()))
        RadioButton1->setChecked(true);
    RadioButton2->setEnabled(!css);
    RadioButton3->setEnabled(!css);
    // Set directly because the toggle handler runs only on a change; when the choice was left as
    // it was, nothing else would bring the field into line.
    ComboBox1->setEnabled(RadioButton1->isChecked());
    // The permitted length of a colour code is asked for at each opening, so a changed setting
    // takes effect here. The width leaves room for two digits more than the code: for a length of
    // 7 it is nine times the width of "0".
    const int dlugosc = dlugosc_pola_kodu_koloru();
    const int szerokosc = Edit(6)->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (dlugosc + 2);
    for (int n = 6; n <= 11; ++n) {
        // Quietly: an emptied (or shortened) code would take the colour
        // off its box, and the box is what the opening keeps.
        const QSignalBlocker cisza(Edit(n));
        Edit(n)->setMaxLength(dlugosc);
        Edit(n)->setFixedWidth(szerokosc);
        Edit(n)->clear();
    }
    // The boxes keep their colours; their codes are written in the current form.
    for (int n = 1; n <= 6; ++n)
        ustaw_kod_koloru(Edit(n + 5), ColorBox(n));
    // Empties all plain combo boxes, the selector included. Colour boxes are combo boxes too and
    // have to be excluded by type, or they would lose the colours the form keeps.
    for (auto it = kontrolki_.cbegin(); it != kontrolki_.cend(); ++it)
        if (auto *c = qobject_cast<QComboBox *>(it.value()); c && !qobject_cast<TColorBox *>(c)) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    for (int n : {3, 4, 29, 30, 31, 32})
        BitBtn(n)->setFixedHeight(pole(17)->sizeHint().height());
    pole(56)->setFocus();
    pole(56)->lineEdit()->selectAll();
}

// Takes a snapshot of the form for the generator, without judging any value. It goes through the
// registry, so a new combo box, line edit or check box is included once it is registered. Disabled
// fields are read as well, which is how the sides locked by a "takie same" box still hand over
// their copied values.
kreator::PolaKreatora TForm57::pola() const
{
    kreator::PolaKreatora p;
    for (auto it = kontrolki_.cbegin(); it != kontrolki_.cend(); ++it) {
        const QString &nazwa = it.key();
        // Combo boxes are tested first so that the two exceptions stay in one place: colours are
        // stored by number below, and the selector goes into a member of its own.
        if (auto *c = qobject_cast<QComboBox *>(it.value())) {
            if (!qobject_cast<TColorBox *>(c) && nazwa != QLatin1String("ComboBox1"))
                p.ustaw(nazwa, c->currentText());
        } else if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            p.ustaw(nazwa, e->text());
        } else if (auto *b = qobject_cast<QAbstractButton *>(it.value())) {
            // Radio buttons and check boxes both end up in this set of names, while ordinary push
            // and tool buttons fail the first test.
            if (b->isCheckable() && b->isChecked())
                p.zaznaczone.insert(nazwa);
        }
    }
    // Colours are stored under the number of their box, from 1 to 6, so index 0 is not written
    // here.
    for (int n = 1; n <= 6; ++n)
        p.kolory[std::size_t(n)] = ColorBox(n)->Selected();
    p.zmiana_szerokosci_pole = zmiana_szerokosci_pole;
    p.zmiana_wysokosci_pole = zmiana_wysokosci_pole;
    p.zmiana_szerokosci_pozycjonowanie = zmiana_szerokosci_pozycjonowanie;
    p.zmiana_wysokosci_pozycjonowanie = zmiana_wysokosci_pozycjonowanie;
    // Exactly one of the four buttons is checked at a time, so the selector form needs no test of
    // its own and serves as the last case.
    p.forma = RadioButton2->isChecked()   ? kreator::Forma::StylZAtrybutem
              : RadioButton3->isChecked() ? kreator::Forma::StylBezAtrybutu
              : RadioButton4->isChecked() ? kreator::Forma::BezSelektora
                                          : kreator::Forma::ZSelektorem;
    p.selektor = ComboBox1->currentText();
    // The brace style and the colour notation are read when the text is made, so a setting changed
    // while the wizard exists applies to the next insertion.
    p.nawiasy = ustawienie_profesjonalne_nawiasy_klamrowe();
    p.rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    return p;
}

namespace {

// Whether wstaw_atrybut would put anything in: not right after "<" or ">",
// not right before "<", not between two double quotes (the selection
// counts as gone).
bool atrybut_mozliwy(TSynEdit *e)
{
    const QString t = e->Text();
    const int poczatek = e->SelStart();
    // With a selection the right-hand neighbour is the character after its end, because
    // Button1Click removes the selection before inserting.
    const int koniec = e->SelAvail() ? e->SelEnd() : poczatek;
    // At either end of the text the neighbour is a null character, which matches none of the
    // tests. For "<p>" the cursor is refused at 0, 1 and 3 and accepted at 2, between "p" and ">".
    const QChar przed = poczatek > 0 ? t.at(poczatek - 1) : QChar();
    const QChar przy = koniec < t.size() ? t.at(koniec) : QChar();
    if (przed == QLatin1Char('<') || przed == QLatin1Char('>') || przy == QLatin1Char('<'))
        return false;
    return !(przed == QLatin1Char('"') && przy == QLatin1Char('"'));
}

} // namespace

// Gathers the fields, has the text generated and puts it into the editor. The checks that can
// refuse come first, so a refusal leaves both the document and the user's selection as they were
// and the wizard stays open.
void TForm57::Button1Click()
{
    okno_.slad(QStringLiteral("57:12"));
    TSynEdit *e = okno_.aktywny_edytor();
    if (!e)
        return;
    kreator::PolaKreatora p = pola();
    // The column of the insertion point goes to the generator along with the fields; the line is
    // needed only to satisfy the call.
    int kolumna = 1, linia = 1;
    poczatek_wstawienia(okno_, kolumna, linia);
    p.kolumna = kolumna;
    const kreator::WynikKreatora w = kreator::generuj(p);
    if (w.odmowa) {
        pokaz_komunikat(this, w.powod.komunikat, QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
        // The page is brought to the front before the focus is set, because a control on a hidden
        // page could not show it. Page and control are given by their registered names; an unknown
        // control name simply leaves the focus alone.
        PageControl1->setCurrentWidget(kontrolki_.value(w.powod.strona));
        if (QWidget *k = kontrolki_.value(w.powod.kontrolka))
            k->setFocus();
        return;
    }
    // Tested before the selection is removed. If it came later, the selected text would be gone
    // although no attribute could be put in its place.
    if (w.forma == kreator::Forma::StylZAtrybutem && !atrybut_mozliwy(e)) {
        pokaz_komunikat(this, QStringLiteral("Nie można wstawić atrybutu \"style\" w miejscu kursora."),
                        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (!w.nieprzezroczystosc.isEmpty() && w.nieprzezroczystosc != pole(50)->currentText())
        pole(50)->setEditText(w.nieprzezroczystosc);
    // The selection goes as an undo step of its own.
    if (e->SelAvail())
        e->setSelText(QString());
    // Determined a second time, since removing a selection can move the insertion point. This time
    // the result goes into the window's own cursor fields, before wstaw_atrybut is called with
    // that window.
    poczatek_wstawienia(okno_, okno_.kursor_x, okno_.kursor_y);
    if (w.forma == kreator::Forma::StylZAtrybutem) {
        wstaw_atrybut(okno_, w.tekst);
        okno_.kursor_x = e->CaretX();
    } else if (w.wstaw) {
        // The start is remembered before the insertion, because w.kursor counts from the beginning
        // of the new text. With a start of 120 and an offset of 8 the caret goes to 128; a
        // negative offset leaves it where the insertion put it.
        const int start = e->SelStart();
        e->setSelText(w.tekst);
        if (w.kursor >= 0)
            e->setCaretPos(start + int(w.kursor));
        e->setFocus();
    }
    accept();
}

void TForm57::Button2Click()
{
    okno_.slad(QStringLiteral("57:35"));
    reject();
}

// The number 57 is the one this form is registered under, and it tells the font chooser which form
// asked for it.
void TForm57::Button3Click()
{
    okno_.slad(QStringLiteral("57:2"));
    pokaz_wybor_czcionek(okno_, 57);
}

// Turns a chosen file into the path to be written. For an untitled document it first warns that
// the path will be absolute; if the user does not confirm, the result is an empty string.
QString TForm57::obrazek_wybrany(const QString &sciezka, const char *slad)
{
    okno_.slad(QLatin1String(slad));
    if (okno_.biezacy_plik == QLatin1String("Bez nazwy")) {
        const int odpowiedz = pokaz_komunikat(
            this,
            QStringLiteral("Edytowany dokument nie został jeszcze zapisany na dysku. Zostanie wstawiona "
                           "ścieżka bezwzględna. Pamiętaj, by zmienić ją przed wysłaniem dokumentu na "
                           "serwer."),
            QStringLiteral("Marlune"), platform::MB_OKCANCEL | platform::MB_ICONWARNING);
        if (odpowiedz != platform::IDOK)
            return QString();
    }
    // Relative to a saved document; a file address for an untitled one, so
    // a browser does not take the path from the site's root.
    return ExtractRelativePath2(okno_.biezacy_plik, sciezka);
}

// Asks for an image and writes its path into the given field. Cancelling the file dialog leaves
// the field untouched, whereas declining the warning in obrazek_wybrany returns an empty path,
// which is written and so clears the field.
void TForm57::wybierz_obrazek(QLineEdit *pole_, const QString &tytul, const char *slad)
{
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = tytul;
    z.filtr = filtr_obrazkow;
    z.folder = folder_obrazkow;
    const platform::WyborPliku w = platform::wybierz_plik(this, z);
    if (!w.ok || w.pliki.isEmpty())
        return;
    // For FileNameEdit6 this also runs the text handler, which opens or closes the dependent
    // background fields to match.
    pole_->setText(obrazek_wybrany(w.pliki.constFirst(), slad));
}

// Menu command that opens the wizard. It stops first if the document is locked as read-only, so
// the user does not fill in a form whose result could not be inserted.
void MenuItem975Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:743"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    platform::wykonaj_dialog(static_cast<QDialog *>(rejestr_okien(okno).formularz(57)));
}

// Makes the wizard known to the window: a recipe for creating form 57 and the handler for its menu
// item. Both lambdas hold a pointer to the window, which therefore has to outlive the
// registrations.
void zarejestruj_kreator_stylow(TForm1 &okno)
{
    TForm1 *o = &okno;
    // The new form becomes a child of the main window, so Qt deletes it together with that window.
    // The number must match the one MenuItem975Click asks for, because the result is cast without
    // a check.
    rejestr_okien(okno).zglos_okno(57, [o] { return new TForm57(*o); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem975Click"), [o](QObject *) { MenuItem975Click(*o); });
}
