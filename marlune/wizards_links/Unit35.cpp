// Form35, "Formatowanie tekstu".
#include "Unit35.h"

#include "css/Unit36.h"
#include "documents/Straznicy.h"
#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"
#include "shell/Funkcje.h"
#include "shell/Przyciski.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

// Turns the choices of the text formatting dialog into CSS declarations and puts them into the
// document, as an element with a style attribute or, in a CSS document, as a rule. MenuItem38Click
// calls FormShow before running the dialog. Button1Click then takes one Formatowanie snapshot of
// the widgets and hands it to element_formatowania or regula_formatowania, which both draw on
// deklaracje_formatowania. Whether RadioGroup1 is enabled is state as well: it decides whether the
// alignment is read at all.
QString rozmiar_czcionki(const QString &rozmiar)
{
    const QString w = uzupelnij_px(rozmiar);
    // Catches decimal numbers that still have no unit after uzupelnij_px: "1.5" or ".5" matches
    // and gets "px", while "1.5em" does not match and is returned as it came.
    static const QRegularExpression dziesietna(QStringLiteral("^[0-9]*\\.[0-9]+$|^[0-9]+\\.$"));
    const QString p = przytnij(w);
    if (dziesietna.match(p).hasMatch())
        return p + QStringLiteral("px");
    return w;
}

// Builds the declarations in a fixed order, without separators, so that each caller can join them
// in its own way. Empty text fields, unticked effects and clNone add nothing, and the list may
// come back empty.
QStringList deklaracje_formatowania(const Formatowanie &f)
{
    QStringList d;
    const QString rozmiar = rozmiar_czcionki(f.rozmiar);
    // The font shorthand needs both a size and a family, and CSS does not accept "inherit" as one
    // part of it, so either case falls back to separate properties. The number test looks at the
    // raw size, before a unit is added.
    const bool skrot = !f.rozmiar.isEmpty() && f.rozmiar != QLatin1String("inherit")
                       && !czy_liczba_nieujemna(f.rozmiar) && !f.rodzina.isEmpty()
                       && f.rodzina != QLatin1String("inherit");
    if (skrot) {
        // CSS wants style and weight before the size, and the family last. Bold with size "12pt"
        // and family "Arial" gives "font: bold 12pt Arial".
        QStringList czesci;
        if (f.kursywa)
            czesci << QStringLiteral("italic");
        if (f.pogrubienie)
            czesci << QStringLiteral("bold");
        czesci << rozmiar << f.rodzina;
        d << QStringLiteral("font: ") + czesci.join(QLatin1Char(' '));
    } else {
        if (f.kursywa)
            d << QStringLiteral("font-style: italic");
        if (f.pogrubienie)
            d << QStringLiteral("font-weight: bold");
        if (!f.rozmiar.isEmpty())
            d << QStringLiteral("font-size: ") + rozmiar;
        if (!f.rodzina.isEmpty())
            d << QStringLiteral("font-family: ") + f.rodzina;
    }
    // The effects share one declaration, because a second text-decoration would override the first
    // instead of adding to it.
    QStringList efekty;
    if (f.podkreslenie)
        efekty << QStringLiteral("underline");
    if (f.przekreslenie)
        efekty << QStringLiteral("line-through");
    if (f.nadkreslenie)
        efekty << QStringLiteral("overline");
    if (!efekty.isEmpty())
        d << QStringLiteral("text-decoration: ") + efekty.join(QLatin1Char(' '));
    if (f.kolor != clNone)
        d << QStringLiteral("color: ") + kod_koloru(f.kolor, f.kody_rgb);
    if (!f.wyrownanie.isEmpty())
        d << QStringLiteral("text-align: ") + f.wyrownanie;
    return d;
}

// Wraps the selection, which is copied unchanged, in the chosen tag. With tag "span", class "a",
// bold and selection "x" the result is <span class="a" style="font-weight: bold">x</span>.
// Attributes without a value are left out.
QString element_formatowania(const Formatowanie &f, const QString &zaznaczenie, bool jako_wpisane)
{
    // Values pass through wartosc_atrybutu unless jako_wpisane is set, as Button1Click does for
    // PHP documents; then they go in exactly as typed.
    const auto wartosc = [jako_wpisane](const QString &t) {
        return jako_wpisane ? t : wartosc_atrybutu(t);
    };
    QString s = QLatin1Char('<') + f.znacznik;
    if (!f.identyfikator.isEmpty())
        s += QStringLiteral(" id=\"") + wartosc(f.identyfikator) + QLatin1Char('"');
    if (!f.klasa.isEmpty())
        s += QStringLiteral(" class=\"") + wartosc(f.klasa) + QLatin1Char('"');
    const QStringList d = deklaracje_formatowania(f);
    // The declarations are joined first and converted as one value, since a quoted font family can
    // carry quotation marks into the attribute.
    if (!d.isEmpty())
        s += QStringLiteral(" style=\"") + wartosc(d.join(QStringLiteral("; "))) + QLatin1Char('"');
    return s + QLatin1Char('>') + zaznaczenie + QStringLiteral("</") + f.znacznik + QLatin1Char('>');
}

// Lays the rule out for a start at the 1-based column kolumna. At column 5 the declarations get 5
// + 2 = 7 spaces and the closing brace 4, which puts the brace under the start of the selector.
// The first line gets no indent, because the text is inserted at that column already.
QString regula_formatowania(const Formatowanie &f, int kolumna)
{
    const QString wciecie(std::max(kolumna, 0), QLatin1Char(' '));
    QString selektor;
    // Class and identifier are joined without a space: "a" and "b" give ".a#b", which matches an
    // element having both. With neither, the rule starts at " {".
    if (!f.klasa.isEmpty())
        selektor += QLatin1Char('.') + f.klasa;
    if (!f.identyfikator.isEmpty())
        selektor += QLatin1Char('#') + f.identyfikator;
    QString s = selektor + QStringLiteral(" {\r\n");
    const QStringList d = deklaracje_formatowania(f);
    for (const QString &x : d)
        s += wciecie + QStringLiteral("  ") + x + QStringLiteral(";\r\n");
    // With no declarations an indented blank line keeps room between the braces.
    if (d.isEmpty())
        s += wciecie + QStringLiteral("\r\n");
    return s + QString(std::max(kolumna - 1, 0), QLatin1Char(' ')) + QLatin1Char('}');
}

namespace {

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// for the change and then restored. Unchecking still emits toggled, so passing RadioButton1 while
// it is checked runs RadioButton1Change.
void odznacz(std::initializer_list<QRadioButton *> przyciski)
{
    for (QRadioButton *r : przyciski) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

QComboBox *pole_z_podpowiedziami(QWidget *rodzic, const char *nazwa, const QString &podpis)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setEditable(true);
    // Typed text is used as the value but is not added to the list when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->setAccessibleName(podpis);
    return c;
}

} // namespace

const QStringList &TForm35::rozmiary()
{
    static const QStringList r{
        QString(), "6pt", "7pt", "8pt", "9pt", "10pt", "11pt", "12pt", "14pt", "16pt",
        "18pt", "20pt", "22pt", "24pt", "26pt", "28pt", "36pt", "48pt", "72pt", "xx-small",
        "x-small", "small", "medium", "large", "x-large", "xx-large", "smaller", "larger",
        "inherit"};
    return r;
}

TForm35::TForm35(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form35"));
    setWindowTitle(QStringLiteral("Formatowanie tekstu"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *siatka = new QGridLayout(this);
    siatka->setSizeConstraint(QLayout::SetFixedSize);

    auto *l1 = new QLabel(QStringLiteral("Nazwy i rodziny czcionek"), this);
    ComboBox56 = pole_z_podpowiedziami(this, "ComboBox56", l1->text());
    ComboBox56->setMinimumWidth(320);
    dodaj_stosy_czcionek(ComboBox56, 1);
    // Filling an empty list selects its first item, so both the index and the edit text are reset
    // to start with no font.
    ComboBox56->setCurrentIndex(-1);
    ComboBox56->setEditText(QString());
    l1->setBuddy(ComboBox56);
    Button3 = przycisk_dialogu(this, "Button3", QStringLiteral("Wybierz"));
    Button3->setAutoDefault(false);
    auto *l2 = new QLabel(QStringLiteral("Wielkość czcionki"), this);
    ComboBox2 = pole_z_podpowiedziami(this, "ComboBox2", l2->text());
    ComboBox2->addItems(rozmiary());
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    l2->setBuddy(ComboBox2);

    CheckGroup1 = new QGroupBox(QStringLiteral("Styl i efekty czcionki"), this);
    CheckGroup1->setObjectName(QStringLiteral("CheckGroup1"));
    auto *efekty = new QVBoxLayout(CheckGroup1);
    const auto pole_wyboru = [&](const char *nazwa, const char *podpis) {
        auto *c = new QCheckBox(QString::fromUtf8(podpis), CheckGroup1);
        c->setObjectName(QString::fromLatin1(nazwa));
        efekty->addWidget(c);
        return c;
    };
    CheckBox1 = pole_wyboru("CheckBox1", "pogrubienie");
    CheckBox2 = pole_wyboru("CheckBox2", "kursywa");
    CheckBox3 = pole_wyboru("CheckBox3", "podkreślenie");
    CheckBox4 = pole_wyboru("CheckBox4", "przekreślenie");
    CheckBox6 = pole_wyboru("CheckBox6", "nadkreślenie");

    const auto grupa = [&](const char *nazwa, const char *podpis) {
        auto *g = new QGroupBox(QString::fromUtf8(podpis), this);
        g->setObjectName(QString::fromLatin1(nazwa));
        new QVBoxLayout(g);
        return g;
    };
    // Each button is a child of its group box, and Qt makes radio buttons exclusive among
    // siblings, so the tag and alignment choices stay independent.
    const auto radio = [](QGroupBox *g, const char *nazwa, const char *podpis) {
        auto *r = new QRadioButton(QString::fromUtf8(podpis), g);
        r->setObjectName(QString::fromLatin1(nazwa));
        g->layout()->addWidget(r);
        return r;
    };
    RadioGroup2 = grupa("RadioGroup2", "Znacznik");
    RadioButton1 = radio(RadioGroup2, "RadioButton1", "zakres <span>");
    RadioButton2 = radio(RadioGroup2, "RadioButton2", "blok <div>");
    RadioButton3 = radio(RadioGroup2, "RadioButton3", "akapit <p>");
    RadioButton1->setChecked(true);
    RadioGroup1 = grupa("RadioGroup1", "Wyrównanie tekstu");
    RadioButton5 = radio(RadioGroup1, "RadioButton5", "nieokreślone");
    RadioButton6 = radio(RadioGroup1, "RadioButton6", "do lewej");
    RadioButton7 = radio(RadioGroup1, "RadioButton7", "wyśrodkowanie");
    RadioButton8 = radio(RadioGroup1, "RadioButton8", "do prawej");
    RadioButton9 = radio(RadioGroup1, "RadioButton9", "wyjustowanie");
    RadioButton4 = radio(RadioGroup1, "RadioButton4", "odziedziczone");
    RadioButton5->setChecked(true);
    // The dialog starts with <span>, an inline element on which text-align has no effect, so
    // alignment starts disabled with nothing checked.
    RadioGroup1->setEnabled(false);
    odznacz({RadioButton5});

    auto *l3 = new QLabel(QStringLiteral("Kolor czcionki"), this);
    ColorBox1 = new TColorBox(this);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox1->setAccessibleName(l3->text());
    ColorBox1->setMaxVisibleItems(20);
    ColorBox1->wypelnij();
    ColorBox1->setSelected(clNone);
    l3->setBuddy(ColorBox1);
    Edit9 = new QLineEdit(this);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setAccessibleName(QStringLiteral("Kod koloru czcionki"));
    polacz_pare_kolorow(Edit9, ColorBox1);
    auto *l4 = new QLabel(QStringLiteral("Identyfikator"), this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(l4->text());
    l4->setBuddy(Edit2);
    auto *l5 = new QLabel(QStringLiteral("Klasa stylu CSS"), this);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setAccessibleName(l5->text());
    l5->setBuddy(Edit3);

    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    siatka->addWidget(l1, 0, 0, 1, 3);
    siatka->addWidget(ComboBox56, 1, 0, 1, 2);
    siatka->addWidget(Button3, 1, 2);
    siatka->addWidget(l2, 2, 0, 1, 3);
    siatka->addWidget(ComboBox2, 3, 0, 1, 2);
    auto *grupy = new QHBoxLayout;
    grupy->addWidget(CheckGroup1);
    grupy->addWidget(RadioGroup2);
    grupy->addWidget(RadioGroup1);
    siatka->addLayout(grupy, 4, 0, 1, 3);
    siatka->addWidget(l3, 5, 0, 1, 3);
    auto *kolor = new QHBoxLayout;
    kolor->addWidget(ColorBox1, 1);
    kolor->addWidget(Edit9);
    siatka->addLayout(kolor, 6, 0, 1, 3);
    siatka->addWidget(l4, 7, 0);
    siatka->addWidget(l5, 7, 1, 1, 2);
    siatka->addWidget(Edit2, 8, 0);
    siatka->addWidget(Edit3, 8, 1, 1, 2);
    siatka->addLayout(rzad_przyciskow({Button1, Button2}), 9, 0, 1, 3);

    // Connected after the initial checks are made: RadioButton1 is checked before RadioGroup1
    // exists, and the handler would then use a null pointer.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Change(); });
    connect(Button1, &QPushButton::clicked, this, &TForm35::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm35::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm35::Button3Click);
}

// Keeps two things together: an enabled group starts at "nieokreślone", and a disabled group has
// no button checked. Calling it with true on an enabled group resets the user's choice.
void TForm35::ustaw_wyrownanie(bool wlaczone)
{
    if (wlaczone) {
        RadioGroup1->setEnabled(true);
        RadioButton5->setChecked(true);
    } else {
        RadioGroup1->setEnabled(false);
        odznacz({RadioButton5, RadioButton6, RadioButton7, RadioButton8, RadioButton9});
    }
}

// Adapts the dialog to the current document type. Font, effects, identifier and class are not
// reset, so an instance that is shown again keeps them.
void TForm35::FormShow()
{
    okno_.slad(QStringLiteral("35:1"));
    const bool css = okno_.rodzaj_dokumentu == QLatin1String("CSS");
    if (css) {
        RadioGroup2->setEnabled(false);
        // A CSS rule has no tag, so no tag button stays checked. If RadioButton1 was checked, this
        // also enables the alignment through its toggled signal.
        odznacz({RadioButton1, RadioButton2, RadioButton3});
    } else {
        RadioGroup2->setEnabled(true);
        // Restores a tag after a CSS document left all three unchecked; an earlier choice of <div>
        // or <p> is kept.
        if (!RadioButton1->isChecked() && !RadioButton2->isChecked() && !RadioButton3->isChecked())
            RadioButton1->setChecked(true);
    }
    if (RadioButton1->isChecked() && !css)
        ustaw_wyrownanie(false);
    else if (!RadioGroup1->isEnabled())
        ustaw_wyrownanie(true);
    const int dlugosc = dlugosc_pola_kodu_koloru();
    // The length limit comes before the code is written, because Qt cuts text that exceeds it. The
    // width is that of the allowed characters plus two more: a limit of 7 gives room for 9 zeros.
    Edit9->setMaxLength(dlugosc);
    Edit9->setFixedWidth(Edit9->fontMetrics().horizontalAdvance(QLatin1Char('0'))
                         * (dlugosc + 2));
    ustaw_kod_koloru(Edit9, ColorBox1);
    ComboBox56->setFocus();
    ComboBox56->lineEdit()->selectAll();
}

void TForm35::RadioButton1Change()
{
    // Fires when <span> is checked or unchecked. Switching between <div> and <p> does not reach
    // it, so the alignment is kept.
    ustaw_wyrownanie(!RadioButton1->isChecked());
}

Formatowanie TForm35::formatowanie() const
{
    Formatowanie f;
    f.rodzina = ComboBox56->currentText();
    f.rozmiar = ComboBox2->currentText();
    f.pogrubienie = CheckBox1->isChecked();
    f.kursywa = CheckBox2->isChecked();
    f.podkreslenie = CheckBox3->isChecked();
    f.przekreslenie = CheckBox4->isChecked();
    f.nadkreslenie = CheckBox6->isChecked();
    // With no tag checked, as in a CSS document, this falls to "span", which regula_formatowania
    // ignores.
    f.znacznik = RadioButton3->isChecked()   ? QStringLiteral("p")
                 : RadioButton2->isChecked() ? QStringLiteral("div")
                                             : QStringLiteral("span");
    if (RadioGroup1->isEnabled()) {
        // RadioButton5, "nieokreślone", is left out of the table on purpose of the result:
        // wyrownanie stays empty and no text-align is written.
        const std::pair<QRadioButton *, const char *> wyr[] = {
            {RadioButton6, "left"}, {RadioButton7, "center"}, {RadioButton8, "right"},
            {RadioButton9, "justify"}, {RadioButton4, "inherit"}};
        for (const auto &[r, w] : wyr)
            if (r->isChecked())
                f.wyrownanie = QString::fromLatin1(w);
    }
    f.kolor = ColorBox1->Selected();
    f.kody_rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    f.identyfikator = Edit2->text();
    f.klasa = Edit3->text();
    return f;
}

void TForm35::Button1Click()
{
    okno_.slad(QStringLiteral("35:2"));
    const Formatowanie f = formatowanie();
    // The code is checked before anything is inserted, and just when a colour is selected; with
    // clNone the text in Edit9 is not looked at. A bad code keeps the dialog open with the focus
    // in that field.
    if (f.kolor != clNone && !poprawny_kod_koloru(Edit9)) {
        pokaz_komunikat(this, QStringLiteral("Niepoprawny kod koloru."), QStringLiteral("Marlune"),
                        platform::MB_ICONERROR | platform::MB_OK);
        Edit9->setFocus();
        return;
    }
    TSynEdit *e = okno_.aktywny_edytor();
    // With no active editor there is nowhere to insert, so the dialog closes as rejected.
    if (!e) {
        reject();
        return;
    }
    if (okno_.rodzaj_dokumentu == QLatin1String("CSS")) {
        int kolumna = 1, linia = 1;
        poczatek_wstawienia(okno_, kolumna, linia);
        QString regula = regula_formatowania(f, kolumna);
        regula.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // wstaw_tekst writes CR LF
        const bool bez_selektora = f.klasa.isEmpty() && f.identyfikator.isEmpty();
        // Without a selector the cursor goes to offset 0, before the " {", where the selector has
        // to be typed.
        wstaw_tekst(okno_, regula, bez_selektora ? 0 : -1);
    } else {
        const QString zaznaczenie = e->SelAvail() ? e->SelText() : QString();
        const QString tekst = element_formatowania(
            f, zaznaczenie, okno_.rodzaj_dokumentu == QLatin1String("PHP"));
        // An empty selection puts the cursor between the tags. The closing tag is the name plus 3
        // characters: <span></span> has 13 and </span> has 7, so the offset is 6.
        const qsizetype kursor =
            zaznaczenie.isEmpty() ? tekst.size() - (f.znacznik.size() + 3) : qsizetype(-1);
        wstaw_tekst(okno_, tekst, kursor);
    }
    accept();
}

void TForm35::Button2Click()
{
    okno_.slad(QStringLiteral("35:3"));
    reject();
}

void TForm35::Button3Click()
{
    okno_.slad(QStringLiteral("35:4"));
    // 35 is the number under which MenuItem38Click also fetches this dialog from the window
    // register.
    pokaz_wybor_czcionek(okno_, 35);
}

namespace marlune {

void MenuItem38Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:38"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    // The cast is unchecked and relies on number 35 in the register being a TForm35.
    auto *f = static_cast<TForm35 *>(rejestr_okien(okno).formularz(35));
    f->FormShow();
    // The result is not needed, since Button1Click inserts the text itself before closing; the
    // editor gets the focus back either way.
    platform::wykonaj_dialog(f);
    daj_fokus_edytorowi(okno);
}

} // namespace marlune
