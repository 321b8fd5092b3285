// Form22, "Określanie stylów CSS" (never shown).
#include "Unit22.h"

#include "Css.h"
#include "Katalog.h"
#include "Parametry.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <dialogi.h>

using namespace css;

namespace {

// Turns the choice in the main window's property and value lists into CSS text in the active
// editor. pokaz_pola_parametrow_css prepares the inputs for a placeholder value and leaves the
// texts that surround the parameter in the shared NarzedziaCss. wstawianie later reads those texts
// back together with the inputs and both selections, so the inputs must already match the current
// selection when it runs. For properties marked "(CSS 3)" a static table decides which property
// and value pairs build their declaration straight from Edit1.
QString wybrany(const QListWidget *l)
{
    // A list can keep a current item that is no longer selected, so both are checked; an empty
    // string means nothing is chosen.
    const QListWidgetItem *i = l->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

// One rule of the table: the properties it covers, the test their value must pass, and the
// placeholder texts that test compares with.
struct WierszCss3 {
    std::initializer_list<const char *> wlasciwosci;
    // Jedna and Dwie compare the value with wartosc, or with wartosc and wartosc2. Nawias wants a
    // leading "[". ProczNone and ProczAuto take whatever differs from the keyword, an empty value
    // included.
    enum Test { Dowolna, Nawias, Jedna, Dwie, ProczNone, ProczAuto } test;
    const char *wartosc = "";
    const char *wartosc2 = "";
    bool bez_otoczki = false;   // no Before and After texts
};

// CSS 3 placeholders: the declaration from Edit1 alone.
const WierszCss3 wiersze_css3[] = {
    {{"border-radius (CSS 3)", "border-bottom-left-radius (CSS 3)",
      "border-bottom-right-radius (CSS 3)", "border-top-left-radius (CSS 3)",
      "border-top-right-radius (CSS 3)"},
     WierszCss3::Dowolna, "", "", true},
    {{"background-size (CSS 3)"}, WierszCss3::Dwie, "[szerokość wysokość]", "[w procentach]", true},
    {{"font-size-adjust (CSS 3)"}, WierszCss3::Jedna, "[liczba]", "", true},
    {{"text-overflow (CSS 3)"}, WierszCss3::Jedna, "[tekst zastępczy]"},
    {{"text-shadow (CSS 3)"}, WierszCss3::Jedna, "[wartości]"},
    {{"box-shadow (CSS 3)", "border-image-source (CSS 3)"}, WierszCss3::ProczNone},
    {{"border-image-width (CSS 3)"}, WierszCss3::ProczAuto},
    {{"border-image-slice (CSS 3)", "border-image-outset (CSS 3)", "border-image (CSS 3)"},
     WierszCss3::Dowolna},
    {{"animation (CSS 3)", "column-rule (CSS 3)", "transition (CSS 3)", "text-outline (CSS 3)",
      "perspective (CSS 3)", "flex (CSS 3)"},
     WierszCss3::Jedna, "[parametry]"},
    {{"animation-name (CSS 3)"}, WierszCss3::Jedna, "[nazwa]"},
    {{"animation-duration (CSS 3)", "animation-delay (CSS 3)", "transition-delay (CSS 3)",
      "transition-duration (CSS 3)"},
     WierszCss3::Jedna, "[czas]"},
    {{"animation-iteration-count (CSS 3)", "column-count (CSS 3)"}, WierszCss3::Jedna, "[ilość]"},
    {{"animation-timing-function (CSS 3)", "transition-timing-function (CSS 3)"}, WierszCss3::Dwie,
     "[cubic-bezier(n,n,n,n)]", "[steps(n,p)]"},
    {{"column-gap (CSS 3)"}, WierszCss3::Jedna, "[odstęp]"},
    {{"column-rule-color (CSS 3)", "text-decoration-color (CSS 3)"}, WierszCss3::Jedna, "[kolor]"},
    {{"column-rule-width (CSS 3)", "column-width (CSS 3)"}, WierszCss3::Jedna, "[szerokość]"},
    {{"columns (CSS 3)"}, WierszCss3::Jedna, "[szerokość ilość]"},
    {{"transition-property (CSS 3)", "flex-flow (CSS 3)"}, WierszCss3::Jedna, "[cechy]"},
    {{"rotation (CSS 3)"}, WierszCss3::Jedna, "[kąt]"},
    {{"rotation-point (CSS 3)"}, WierszCss3::Jedna, "[w procentach]"},
    {{"transform (CSS 3)", "filter (CSS 3)"}, WierszCss3::Nawias},
    {{"transform-origin (CSS 3)"}, WierszCss3::Jedna, "[x y z]"},
    {{"perspective-origin (CSS 3)", "object-position (CSS 3)"}, WierszCss3::Jedna, "[x y]"},
    {{"outline-offset (CSS 3)"}, WierszCss3::Jedna, "[odległość]"},
    {{"box-flex (CSS 3)", "box-ordinal-group (CSS 3)", "flex-grow (CSS 3)", "flex-shrink (CSS 3)",
      "order (CSS 3)", "tab-size (CSS 3)"},
     WierszCss3::Jedna, "[liczba]"},
    {{"flex-basis (CSS 3)"}, WierszCss3::Jedna, "[rozmiar]"},
};

// Finds the row naming the property `p`, then lets that row alone decide about the value `v`.
// "column-gap (CSS 3)" with "[odstęp]" gives its row, while the same property with another value
// gives nullptr. The name must match exactly, mark included.
const WierszCss3 *wiersz_css3(const QString &p, const QString &v)
{
    for (const WierszCss3 &w : wiersze_css3) {
        bool jest = false;
        for (const char *n : w.wlasciwosci)
            jest = jest || p == QString::fromUtf8(n);
        if (!jest)
            continue;
        // Each case returns, so the search ends at the first row that names the property; a second
        // row for the same property would never be reached.
        switch (w.test) {
        case WierszCss3::Dowolna: return &w;
        case WierszCss3::Nawias: return v.startsWith(QLatin1Char('[')) ? &w : nullptr;
        // The placeholders hold Polish letters, so the table text has to be decoded as UTF-8
        // before the comparison.
        case WierszCss3::Jedna: return v == QString::fromUtf8(w.wartosc) ? &w : nullptr;
        case WierszCss3::Dwie:
            return v == QString::fromUtf8(w.wartosc) || v == QString::fromUtf8(w.wartosc2) ? &w
                                                                                          : nullptr;
        case WierszCss3::ProczNone: return v != QLatin1String("none") ? &w : nullptr;
        case WierszCss3::ProczAuto: return v != QLatin1String("auto") ? &w : nullptr;
        }
    }
    return nullptr;
}

} // namespace

TForm22::TForm22(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(QStringLiteral("Określanie stylów CSS"));
    auto *u = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Ta forma jest pomocnicza, nie jest wyświetlana w programie"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Właściwości CSS"));
    u->addWidget(Label1);
    u->addWidget(ListBox1);
    // Copies the items of ListBox9, which therefore has to be filled before this window is built,
    // or FormCreate called again afterwards.
    FormCreate();
}

void TForm22::FormCreate()
{
    // Clearing first lets the method run again without doubling the items.
    ListBox1->clear();
    for (int i = 0; i < okno_.ListBox9->count(); ++i)
        ListBox1->addItem(okno_.ListBox9->item(i)->text());
}

void TForm22::utworz_liste_wlasciwosci_CSS(QListWidget *lista, const QString &wlasciwosc)
{
    const WlasciwoscCss *w = znajdz_wlasciwosc(wlasciwosc);
    // An unknown property or a null list leaves both the list and Memo1 untouched.
    if (!w || !lista)
        return;
    if (lista == okno_.ListBox10)
        okno_.Memo1->setPlainText(QString::fromUtf8(w->opis));
    QStringList wartosci;
    wartosci.reserve(int(w->wartosci.size()));
    for (const char *v : w->wartosci)
        wartosci << QString::fromUtf8(v);
    // The values are added after whatever the list already holds; a caller that wants these values
    // alone must clear it first.
    lista->addItems(wartosci);
}

void TForm22::pokaz_pola_parametrow_css(QObject *, bool z_kolorem)
{
    TForm1 &o = okno_;
    const QString p = wybrany(o.ListBox9);
    const QString v = wybrany(o.ListBox10);
    // Without both choices nothing is reset, so the inputs and stored texts of the previous choice
    // stay as they were.
    if (p.isEmpty() || v.isEmpty())
        return;
    NarzedziaCss &n = narzedzia_css(o);
    // The font field, its button and the captions are switched off first; the branches below turn
    // back on what the rule needs. The enabled state matters beyond looks, because wstawianie uses
    // it to tell which input holds the parameter.
    o.ComboBox56->setEnabled(false);
    o.ComboBox56->setEditText(QString());
    o.Button3->setEnabled(false);
    o.ComboBox56->hide();
    o.Label1->setEnabled(false);
    o.Label1->clear();
    o.Label2->clear();
    o.Label3->clear();
    o.Button3->hide();

    const RegulaParametru *r = regula_parametru(p, v);
    // No rule means a plain value: both edit fields go away and the stored texts are emptied, so
    // nothing from an earlier placeholder can end up around a later value.
    if (!r) {
        o.Edit1->setEnabled(false);
        o.Edit1->hide();
        o.Edit1->clear();
        o.Edit2->clear();
        o.Edit2->setEnabled(false);
        o.Edit2->hide();
        o.Label3->clear();
        n.przed_wartoscia_css.clear();
        n.po_wartosci_css.clear();
        n.wartosc_z_polami.clear();
        return;
    }
    n.wartosc_z_polami = v;
    // Fonts use ComboBox56 in place of Edit1, so this branch stores its texts and returns before
    // the edit fields are set up.
    if (r->rodzaj == RodzajPola::Czcionki) {
        o.Label1->setEnabled(true);
        o.ComboBox56->setEnabled(true);
        o.ComboBox56->show();
        o.Button3->setEnabled(true);
        o.Button3->show();
        o.Label1->setText(QString::fromUtf8(r->podpis));
        n.przed_wartoscia_css = przed_wartoscia(*r, v);
        n.po_wartosci_css = QString::fromUtf8(r->po);
        o.ComboBox56->setFocus();
        // lineEdit() is null for a combo box that is not editable.
        if (QLineEdit *le = o.ComboBox56->lineEdit())
            le->selectAll();
        return;
    }
    o.Edit1->setEnabled(true);
    o.Edit1->show();
    o.Edit1->setAccessibleName(QString::fromUtf8(r->podpis));
    o.Label2->setText(QString::fromUtf8(r->podpis));
    n.przed_wartoscia_css = przed_wartoscia(*r, v);
    n.po_wartosci_css = QString::fromUtf8(r->po);
    if (r->rodzaj == RodzajPola::DwaPola) {
        o.Edit2->setEnabled(true);
        o.Edit2->show();
        o.Label3->setText(QString::fromUtf8(r->podpis2));
        o.Edit2->setAccessibleName(QString::fromUtf8(r->podpis2));
    }
    if (r->fokus_od_razu)
        o.Edit1->setFocus();
    // The dialog starts from the last accepted colour. Cancelling keeps both that colour and the
    // text of Edit1.
    if (r->rodzaj == RodzajPola::Kolor && z_kolorem) {
        QColor kolor = n.kolor_dialogu;
        QList<QColor> wlasne(o.ColorDialog1_CustomColors.begin(), o.ColorDialog1_CustomColors.end());
        if (platform::wybierz_kolor(&o, kolor, wlasne)) {
            n.kolor_dialogu = kolor;
            o.Edit1->setText(kod_koloru_css(kolor.red(), kolor.green(), kolor.blue(),
                                            ustawienie_kody_kolorow_rgb()));
        }
    }
    // Selecting the text lets typing replace it at once; "font-family" and the value "[nazwa]" are
    // left out of this.
    if (p != QLatin1String("font-family") && v != QLatin1String("[nazwa]")) {
        o.Edit1->selectAll();
        o.Edit1->setFocus();
    }
}

// Works in stages: `s` is the prefix before the property name, `t` the text built from the inputs,
// and a matching CSS 3 row may then replace `t`. The result is written at the end, cut down to the
// value in mode 4. The branches that need no parameter write and return early.
void TForm22::wstawianie(int tryb)
{
    TForm1 &o = okno_;
    // The tab writes into the document like any command, so it refuses a
    // read-only one instead of letting the editor drop the text silently.
    if (zablokowane_tylko_do_odczytu(o))
        return;
    TSynEdit *e = o.aktywny_edytor();
    NarzedziaCss &n = narzedzia_css(o);
    const QString p = wybrany(o.ListBox9);
    const QString v = wybrany(o.ListBox10);
    // `p` keeps its mark because the CSS 3 table is keyed by the full item text; `nazwa` is the
    // name that goes into the document.
    const QString nazwa = bez_znaku_css3(p);
    const bool css3 = wlasciwosc_css3(p);
    const QString pw = n.przed_wartoscia_css;
    const QString pv = n.po_wartosci_css;
    const QString e1 = o.Edit1->text();
    const QString e2 = o.Edit2->text();
    const bool e1_pelny = wypelniony(e1);
    const bool e2_pelny = wypelniony(e2);
    // isHidden reports the field's own state. isVisible would also be false whenever a parent,
    // such as the tab page, is not on screen.
    const bool e1_widoczny = !o.Edit1->isHidden();
    const bool e2_widoczny = !o.Edit2->isHidden();

    // Writes for example "color: ;" and steps back one character, so the caret waits just before
    // the semicolon.
    auto wpisz_pusta_deklaracje = [&](const QString &s) {
        e->setSelText(s + nazwa + QStringLiteral(": ;"));
        przesun_kursor_w_wierszu(o, -1);
    };

    QString s = ustaw_styl(o, this);
    // Mode 4 with a plain value needs no inputs: the value goes in without name or semicolon,
    // after a prefix asked for anew with PageControl1.
    if (tryb == 4 && !v.isEmpty() && !v.startsWith(QLatin1Char('['))) {
        s = ustaw_styl(o, o.PageControl1);
        if (e->SelAvail())
            s.clear();
        e->setSelText(s + bez_znaku_css3(v));
        e->setFocus();
        return;
    }
    // With text selected the prefix is dropped, so the declaration alone takes the place of the
    // selection.
    if (e->SelAvail())
        s.clear();
    // A second parameter without the first is refused before anything is
    // written, so the refusal leaves the document as it was.
    if (!o.ComboBox56->isEnabled() && e1_widoczny && !e1_pelny && e2_widoczny && e2_pelny) {
        o.Edit1->setFocus();
        return;
    }
    // The line break replaces the selection here, and the declaration then follows it with two
    // spaces in place of the prefix. This writes to the document, so it has to stay below the
    // refusal above.
    if (tryb == 2) {
        e->setSelText(QStringLiteral("\r\n"));
        s = QStringLiteral("  ");
    }

    QString t;
    // An enabled ComboBox56 means a font rule is in force; an empty box gives an empty declaration
    // to fill in by hand.
    if (o.ComboBox56->isEnabled()) {
        if (!wypelniony(o.ComboBox56->currentText())) {
            wpisz_pusta_deklaracje(s);
            e->setFocus();
            return;
        }
        t = s + nazwa + QStringLiteral(": ") + pw + o.ComboBox56->currentText() + QLatin1Char(';');
    } else {
        // The property has values but none is chosen and no parameter is asked for, so an empty
        // declaration is written.
        if (v.isEmpty() && !o.Edit1->isEnabled() && o.ListBox10->count() > 0) {
            wpisz_pusta_deklaracje(s);
            e->setFocus();
            return;
        }
        // Two addresses need two url() parts: "a.wav" and "b.wav" become "a.wav') url('b.wav", and
        // `pw` and `pv` supply the outer ends.
        if (p == QLatin1String("cue") && v == QLatin1String("[URLprzed URLpo]") && e1_pelny)
            t = e2_pelny ? e1 + QStringLiteral("') url('") + e2 : e1;
        if (o.Edit1->isEnabled()) {
            // `t` is already filled in the cue case. Otherwise "10px" and "20px" are joined as
            // "10px 20px"; with Edit1 empty `t` stays empty, and the bare `pw` and `pv` remain for
            // the caret step below.
            if (t.isEmpty()) {
                if (e1_widoczny && e1_pelny && e2_widoczny && e2_pelny)
                    t = e1 + QLatin1Char(' ') + e2;
                else if (e1_widoczny && e1_pelny && !e2_pelny)
                    t = e1;
            }
            if (!css3)
                t = s + nazwa + QStringLiteral(": ") + pw + t + pv + QLatin1Char(';');
        } else if (!css3) {
            t = s + nazwa + QStringLiteral(": ") + bez_znaku_css3(v) + QLatin1Char(';');
        }
    }
    // A matching row overrides what was built so far and takes Edit1 as it stands, even empty.
    // With empty `pw` and `pv`, "[odstęp]" and "2em" give "column-gap: 2em;".
    if (const WierszCss3 *w = wiersz_css3(p, v)) {
        t = w->bez_otoczki ? s + nazwa + QStringLiteral(": ") + e1 + QLatin1Char(';')
                           : s + nazwa + QStringLiteral(": ") + pw + e1 + pv + QLatin1Char(';');
    }
    if (!t.isEmpty()) {
        if (tryb == 4) {
            s = ustaw_styl(o, o.PageControl1);
            if (e->SelAvail())
                s.clear();
            // Mode 4 keeps the value alone: "width: 10px;" loses its semicolon, ": " is found at
            // index 5, and the text from index 7 is "10px".
            if (t.size() > 1 && t.contains(QLatin1Char(';')))
                t.chop(1);
            const qsizetype dwukropek = t.indexOf(QStringLiteral(": "));
            e->setSelText(s + (dwukropek < 0 ? t : t.mid(dwukropek + 2)));
        } else {
            e->setSelText(t);
            // An empty parameter leaves a known ending, and the caret moves back to the gap: 1
            // puts it before ";", 4 before "deg;", 3 between the quotes of url(''), and 2 between
            // the brackets of rect().
            int w_lewo = 0;
            if (t.endsWith(QLatin1String(": ;")))
                w_lewo = 1;
            if (t.endsWith(QLatin1String(": deg;")))
                w_lewo = 4;
            if (t.endsWith(QLatin1String("url('');")))
                w_lewo = 3;
            if (t.endsWith(QLatin1String(" rect();")))
                w_lewo = 2;
            if (w_lewo)
                przesun_kursor_w_wierszu(o, -w_lewo);
        }
    }
    // A plain CSS 3 value replaces a selection as every other choice does.
    if (css3 && !v.isEmpty() && !v.startsWith(QLatin1Char('[')))
        e->setSelText(s + nazwa + QStringLiteral(": ") + bez_znaku_css3(v) + QLatin1Char(';'));
    e->setFocus();
}
