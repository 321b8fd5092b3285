// Form56, "Podpowiedzi".
#include "Unit56.h"

#include "Podpowiedzi.h"
#include "TabelePodpowiedzi.h"

#include "css/Unit22.h"
#include "html/Wstawianie.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// FormShow, Edit1Change, wstaw and FormClose choose their branch by comparing rodzaj_podpowiedzi
// with these texts, so whoever opens the window has to store exactly the same string. The three
// (x)html modes share ListBox5 as source: the first takes its filter from
// zaznaczenie_dla_podpowiedzi, the other two take it from the editor's selection, and the third
// also writes the opening "<" on insertion.
const QString TRYB_HTML = QStringLiteral("(x)html");
const QString TRYB_HTML2 = QStringLiteral("(x)html2");
const QString TRYB_HTML3 = QStringLiteral("(x)html3");
const QString TRYB_ATRYBUT = QStringLiteral("atrybut lub zdarzenie");
const QString TRYB_WLASCIWOSC = QStringLiteral("właściwość CSS");
const QString TRYB_WARTOSC = QStringLiteral("wartość właściwości CSS");
const QString TRYB_ID = QStringLiteral("identyfikator");
const QString TRYB_KLASA = QStringLiteral("klasa");
const QString TRYB_OBEJMOWANIE = QStringLiteral("znacznik obejmujący");
// The leading blank is part of the suffix. szukaj appends it whole and wstaw cuts it off whole, so
// "x (CSS 3)" becomes "x" with no blank left behind.
const QString CSS3 = QStringLiteral(" (CSS 3)");

// A null list counts as an empty one, which lets callers pass lista_wlasciwosci_css() straight in
// when Form22 is not there.
QStringList pozycje(const QListWidget *l)
{
    QStringList w;
    if (!l)
        return w;
    w.reserve(l->count());
    for (int i = 0; i < l->count(); ++i)
        w << l->item(i)->text();
    return w;
}

// clear() deletes the list's items, so a QListWidgetItem pointer taken before this call is dead
// after it. The texts come in as a separate QStringList, which is why a list's own filtered rows
// can be put back into it.
void zastap(QListWidget *l, const QStringList &p)
{
    l->setUpdatesEnabled(false);
    l->clear();
    l->addItems(p);
    l->setUpdatesEnabled(true);
}

// First item equal to `t` in ASCII lower case, -1 when none.
int szukaj(const QStringList &p, const QString &t, bool tez_css3 = false)
{
    // With tez_css3 a bare property name also finds its marked row: "border-radius" matches
    // "border-radius (CSS 3)". The result is an index into `p`, valid for ListBox1 only while that
    // shows the same rows.
    const QString s = marlune::male_ascii(t);
    const QString s3 = marlune::male_ascii(t + CSS3);
    for (int i = 0; i < p.size(); ++i) {
        const QString m = marlune::male_ascii(p[i]);
        if (m == s || (tez_css3 && m == s3))
            return i;
    }
    return -1;
}

// The Enter key of the numeric pad arrives with KeypadModifier set, so that one flag is masked out
// before the test.
bool bez_modyfikatorow(const QKeyEvent *k)
{
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool enter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

namespace marlune {

QString male_ascii(const QString &t)
{
    QString w = t;
    // Letters outside A-Z keep their case, so "Ą" and "ą" stay different, while "A" (65) becomes
    // "a" (97).
    for (QChar &c : w)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return w;
}

bool pasuje_do_filtru(const QString &pozycja, const QString &filtr, bool w_dowolnym_miejscu)
{
    // An empty filter fits every item. The filter "iv" fits "div" only with the match anywhere
    // switched on; "di" fits it either way.
    const QString p = male_ascii(pozycja);
    const QString f = male_ascii(filtr);
    return w_dowolnym_miejscu ? p.contains(f) : p.startsWith(f);
}

} // namespace marlune

// The main window is both the Qt parent, which deletes this dialog, and the source of the lists
// and the editor, so okno_ stays valid for as long as the dialog exists.
TForm56::TForm56(TForm1 &okno)
    : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form56"));
    // A tool window of the main window: no task-bar entry of its own.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Podpowiedzi"));
    setModal(true);
    resize(454, 159);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Filtr"));
    ToggleBox1 = new QToolButton(this);
    ToggleBox1->setObjectName(QStringLiteral("ToggleBox1"));
    ToggleBox1->setText(QStringLiteral("*"));
    ToggleBox1->setCheckable(true);
    ToggleBox1->setFixedSize(23, 21);
    ToggleBox1->setToolTip(QStringLiteral("Przełącza między wyszukiwaniem frazy\nna początku ciągu i w "
                                          "dowolnym miejscu ciągu (Ctrl+T)"));
    ToggleBox1->setAccessibleName(QStringLiteral("Przełącza między wyszukiwaniem frazy na początku "
                                                 "ciągu i w dowolnym miejscu ciągu"));
    ToggleBox1->setAccessibleDescription(QStringLiteral("Ctrl+T"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedSize(23, 21);
    SpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear"),
                                           style()->standardIcon(QStyle::SP_LineEditClearButton)));
    SpeedButton1->setToolTip(QStringLiteral("Usunięcie aktywnego filtru (Ctrl+D)"));
    SpeedButton1->setAccessibleName(QStringLiteral("Usunięcie aktywnego filtru"));
    SpeedButton1->setAccessibleDescription(QStringLiteral("Ctrl+D"));
    SpeedButton1->setEnabled(false);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setAccessibleName(windowTitle());

    auto *gora = new QHBoxLayout;
    gora->setContentsMargins(0, 0, 0, 0);
    gora->setSpacing(0);
    gora->addWidget(Edit1, 1);
    gora->addWidget(ToggleBox1);
    gora->addWidget(SpeedButton1);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addLayout(gora);
    uklad->addWidget(ListBox1, 1);
    setTabOrder(Edit1, ListBox1);
    setTabOrder(ListBox1, ToggleBox1);

    MenuItem1 = new QAction(this);
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    MenuItem1->setShortcutContext(Qt::WindowShortcut);
    MenuItem2 = new QAction(this);
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    MenuItem2->setShortcutContext(Qt::WindowShortcut);
    // The two actions appear in no menu; a shortcut works only for an action that has been added
    // to a widget, here the dialog itself.
    addAction(MenuItem1);
    addAction(MenuItem2);
    connect(MenuItem1, &QAction::triggered, this, &TForm56::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TForm56::SpeedButton1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm56::SpeedButton1Click);
    connect(ToggleBox1, &QToolButton::toggled, this, &TForm56::ToggleBox1Change);
    // textChanged fires for typed text and for setText alike, so ustaw_filtr has refreshed
    // ListBox1 by the time it returns, provided the text really changed.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm56::Edit1Change);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm56::wstaw);
    // Key events go to the child with the focus, so the dialog watches both children to get
    // Escape, Enter and the arrows before they do.
    Edit1->installEventFilter(this);
    ListBox1->installEventFilter(this);
}

StanPodpowiedzi &TForm56::stan() const
{
    return podpowiedzi(okno_);
}

// The list belongs to Form22 and is only read here. The result is null when form 22 is missing or
// is of another class.
QListWidget *TForm56::lista_wlasciwosci_css() const
{
    auto *f22 = qobject_cast<TForm22 *>(rejestr_okien(okno_).formularz(22));
    return f22 ? f22->ListBox1 : nullptr;
}

void TForm56::ustaw_filtr(const QString &tekst)
{
    if (Edit1->text() != tekst)
        Edit1->setText(tekst);
}

void TForm56::wybierz(int indeks)
{
    // szukaj's -1 and row 0 of an empty list both end here without changing the selection, so
    // callers need no test of their own.
    if (indeks < 0 || indeks >= ListBox1->count())
        return;
    ListBox1->setCurrentRow(indeks);
    ListBox1->scrollToItem(ListBox1->item(indeks), QAbstractItemView::PositionAtTop);
}

void TForm56::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Rearms done(): each showing may run FormClose once.
    zamykanie_ = false;
    FormShow();
}

void TForm56::FormShow()
{
    okno_.slad(QStringLiteral("56:1"));
    StanPodpowiedzi &s = stan();
    const QString &tryb = s.rodzaj_podpowiedzi;
    // A lower-case copy, taken before anything below can touch the state; it serves both as the
    // filter text and as the entry to look for.
    const QString z = marlune::male_ascii(s.zaznaczenie_dla_podpowiedzi);
    // Drops the filter left from the last use. When that changes the text, Edit1Change runs at
    // once on source lists not yet rebuilt for this showing, so the branches below fill ListBox1
    // anew.
    ustaw_filtr(QString());
    int znaleziony = -1;

    auto podpis = [this](const QString &t) {
        setWindowTitle(t);
        ListBox1->setAccessibleName(t);
    };

    if (tryb == TRYB_HTML || tryb == TRYB_HTML2 || tryb == TRYB_HTML3) {
        podpis(QStringLiteral("Podpowiedzi znaczników (X)HTML"));
        zastap(okno_.ListBox5, marlune::wiersze_dla_wersji(marlune::wersja_dokumentu(okno_)));
        // FormClose reads this flag to tell a cancelled hint from an inserted one, so it has to be
        // cleared before the user can act.
        s.podpowiedz_wstawiona = false;
        if (tryb != TRYB_HTML) {
            TSynEdit *e = okno_.aktywny_edytor();
            ustaw_filtr(marlune::male_ascii(e ? e->SelText() : QString()));
        } else {
            ustaw_filtr(z);
            // The full list only answers whether the typed text is a complete row. Filtering then
            // moves that row, for instance from 40 in ListBox5 to 2 in ListBox1, so the index is
            // looked up a second time for the selection.
            znaleziony = szukaj(pozycje(okno_.ListBox5), z);
            if (znaleziony >= 0) {
                Edit1Change();
                wybierz(szukaj(pozycje(ListBox1), z));
                Edit1->setFocus();
                Edit1->end(false);
                return;
            }
        }
        // Needed even after ustaw_filtr: an unchanged text, such as an empty one, sends no signal,
        // and ListBox1 would keep its old rows.
        Edit1Change();
    } else if (tryb == TRYB_ATRYBUT) {
        ustaw_filtr(z);
        podpis(QStringLiteral("Podpowiedzi atrybutów i zdarzeń"));
        // Fills ListBox7 for the element around the caret. The search comes after it because rows
        // are held as `name=""`; a bare name matches a whole row only if the value part was cut
        // off there.
        utworz_liste_AtrybutowIZdarzen(okno_.ListBox7, w_znaczniku(okno_));
        znaleziony = szukaj(pozycje(okno_.ListBox7), z);
        if (znaleziony < 0) {
            Edit1Change();
        } else {
            // The index was found in the unfiltered list, so the whole list is put back before the
            // row is selected; the filter text stays visible in Edit1 all the same.
            zastap(ListBox1, pozycje(okno_.ListBox7));
            wybierz(znaleziony);
        }
    } else {
        ustaw_filtr(z);
        if (tryb == TRYB_WLASCIWOSC) {
            podpis(QStringLiteral("Podpowiedzi właściwości CSS"));
            znaleziony = szukaj(pozycje(lista_wlasciwosci_css()), z, true);
        } else if (tryb == TRYB_WARTOSC) {
            podpis(QStringLiteral("Podpowiedzi wartości właściwości CSS"));
            // Writes the values straight into ListBox1, which is why the search on the next line
            // reads ListBox1 and not a list of the main window.
            utworz_liste_WartosciWlasciwosciCSS(okno_);
            znaleziony = szukaj(pozycje(ListBox1), z);
        } else if (tryb == TRYB_ID) {
            podpis(QStringLiteral("Podpowiedzi identyfikatorów"));
        } else if (tryb == TRYB_KLASA) {
            podpis(QStringLiteral("Podpowiedzi klas"));
        } else if (tryb == TRYB_OBEJMOWANIE) {
            podpis(QStringLiteral("Obejmowanie zaznaczonego tekstu znacznikiem"));
            utworz_liste_znacznikow_obejmujacych();
        }
        // The identifier, class and wrapping modes never search, so they reach this test with -1
        // and go through the filter.
        if (znaleziony < 0) {
            Edit1Change();
        } else {
            // A found entry is shown in the whole list.
            if (tryb == TRYB_WLASCIWOSC)
                zastap(ListBox1, pozycje(lista_wlasciwosci_css()));
            else
                utworz_liste_WartosciWlasciwosciCSS(okno_);
            wybierz(znaleziony);
        }
    }
    Edit1->setFocus();
    // Puts the caret behind the prefilled text without selecting it, so that typing narrows the
    // filter and does not replace it.
    Edit1->end(false);
}

// Rebuilds the rows from the mode's full source on every change and then drops those that do not
// match. Filtering ListBox1 in place would lose rows for good: after "bo" is cut back to "b" the
// other "b" rows have to return.
void TForm56::Edit1Change()
{
    const QString &tryb = stan().rodzaj_podpowiedzi;
    QStringList p;
    if (tryb == TRYB_ID)
        p = pozycje(okno_.ListBox3);
    else if (tryb == TRYB_KLASA)
        p = pozycje(okno_.ListBox4);
    else if (tryb == TRYB_HTML || tryb == TRYB_HTML2 || tryb == TRYB_HTML3)
        p = pozycje(okno_.ListBox5);
    else if (tryb == TRYB_ATRYBUT)
        p = pozycje(okno_.ListBox7);
    else if (tryb == TRYB_WLASCIWOSC)
        p = pozycje(lista_wlasciwosci_css());
    if (tryb == TRYB_WARTOSC) {
        // These two modes have ListBox1 itself as their source, so it is regenerated first. The
        // explicit clear matters because utworz_liste_WartosciWlasciwosciCSS returns early,
        // leaving the list as it is, when no property is set.
        ListBox1->clear();
        utworz_liste_WartosciWlasciwosciCSS(okno_);
        p = pozycje(ListBox1);
    } else if (tryb == TRYB_OBEJMOWANIE) {
        ListBox1->clear();
        utworz_liste_znacznikow_obejmujacych();
        p = pozycje(ListBox1);
    }
    const QString filtr = Edit1->text();
    if (!filtr.isEmpty() && !p.isEmpty()) {
        const bool wszedzie = ToggleBox1->isChecked();
        p.removeIf([&](const QString &t) { return !marlune::pasuje_do_filtru(t, filtr, wszedzie); });
    }
    zastap(ListBox1, p);
    // With the first match selected, Enter inserts it. When nothing matches there is no current
    // item, and wstaw uses the typed filter text instead.
    if (ListBox1->count() > 0)
        wybierz(0);
    SpeedButton1->setEnabled(!filtr.isEmpty());
}

void TForm56::utworz_liste_AtrybutowIZdarzen(QListWidget *lista, const QString &znacznik)
{
    // `lista` receives the full set that Edit1Change filters later, and ListBox1 shows the same
    // rows. With no element name only `lista` is emptied.
    lista->clear();
    if (znacznik.isEmpty())
        return;
    QStringList p = marlune::atrybuty_elementu(znacznik);
    // The version is read from the status panel's text and compared whole, leading blank included.
    // With neither flag set, rows marked "5" and "3" are dropped and rows marked "4" stay.
    const QString jezyk = okno_.StatusBar1->tekst(7);
    const bool html5 = jezyk == QStringLiteral(" Język dokumentu: HTML 5")
                       || jezyk == QStringLiteral(" Język dokumentu: PHP z HTML 5");
    const bool xhtml = jezyk == QStringLiteral(" Język dokumentu: XHTML")
                       || jezyk == QStringLiteral(" Język dokumentu: PHP z XHTML");
    // Version markers: "5" HTML 5 only, "4" all but HTML 5, "3" XHTML only.
    QStringList wynik;
    // The markers are tested in the order 5, 4, 3 and stripped one by one, so they can be
    // combined: "43x" gives "x" in XHTML and nothing in HTML 5. The loop variable is a copy
    // because the marker is removed from it.
    for (QString t : std::as_const(p)) {
        if (t.startsWith(QLatin1Char('5'))) {
            if (!html5)
                continue;
            t.remove(0, 1);
        }
        if (t.startsWith(QLatin1Char('4'))) {
            if (html5)
                continue;
            t.remove(0, 1);
        }
        if (t.startsWith(QLatin1Char('3'))) {
            if (!xhtml)
                continue;
            t.remove(0, 1);
        }
        wynik << t;
    }
    // The value is already written when "=" (or a blank and "=") follows
    // the caret: the items lose their value part.
    if (TSynEdit *e = okno_.aktywny_edytor()) {
        const QString c1 = znak_przy_kursorze(okno_);
        QString c2;
        {
            const int y = e->CaretY();
            const QString linia = e->LineText(y);
            // Index of the character after the one at the caret. With the caret before ` =""`, c1
            // is the blank and c2 the "="; at the end of the line c2 stays empty.
            const int i = e->ZnakWKolumnie(y, e->CaretX()) + 1;
            if (i < linia.size())
                c2 = linia.at(i);
        }
        if (c1 == QStringLiteral("=") || (c1 == QStringLiteral(" ") && c2 == QStringLiteral("=")))
            for (QString &t : wynik)
                if (const qsizetype r = t.indexOf(QLatin1Char('=')); r >= 0)
                    t.truncate(r);
    }
    lista->addItems(wynik);
    zastap(ListBox1, wynik);
}

void TForm56::utworz_liste_znacznikow_obejmujacych()
{
    // ListBox8 keeps the unfiltered rows for the document's version, and ListBox1 gets a copy that
    // Edit1Change may narrow.
    zastap(okno_.ListBox8, marlune::wiersze_znacznikow_obejmujacych(marlune::wersja_dokumentu(okno_)));
    stan().podpowiedz_wstawiona = false;
    zastap(ListBox1, pozycje(okno_.ListBox8));
}

void TForm56::zamknij()
{
    // A second call after the window has gone does nothing, so the insertion paths may close
    // without checking first.
    if (isVisible())
        done(QDialog::Accepted);
}

void TForm56::wstaw()
{
    okno_.slad(QStringLiteral("56:5"));
    StanPodpowiedzi &s = stan();
    TSynEdit *e = okno_.aktywny_edytor();
    // The editor's selection has to be back before any setSelText below, because the inserted text
    // replaces whatever is selected at that moment.
    s.przywroc_zaznaczenie();
    const TSynEdit::ZmianaWlasna wlasna(e);
    const QString &tryb = s.rodzaj_podpowiedzi;
    QListWidgetItem *wybrany = ListBox1->currentItem();
    // A row can be current without being selected, so both are tested. Without a chosen row the
    // filter text itself is the entry: inserted as typed, or used as the wrapping tag.
    if (!wybrany || !wybrany->isSelected()) {
        const QString filtr = Edit1->text();
        if (tryb != TRYB_OBEJMOWANIE) {
            if (e)
                e->setSelText(filtr);
            s.zamknij_znacznik_po_podpowiedzi = false;
            s.podpowiedz_wstawiona = true;
            zamknij();
            return;
        }
        // The closing tag needs the name alone: `a class="x"` gives "a". The name must consist of
        // the letters a-z in either case; otherwise nothing is wrapped and the state reports the
        // bad tag.
        const QString nazwa = filtr.section(QLatin1Char(' '), 0, 0);
        // An empty name is no tag either.
        const bool poprawna = !nazwa.isEmpty() && std::all_of(nazwa.begin(), nazwa.end(), [](QChar c) {
            return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        });
        if (!poprawna) {
            s.niepoprawny_znacznik_obejmujacy = true;
            zamknij();
            return;
        }
        obejmij(filtr, nazwa, int(filtr.size()));
        zamknij();
        return;
    }
    const QString i = wybrany->text();
    if (tryb == TRYB_OBEJMOWANIE) {
        // The added 2 covers "<" and ">", so the quote search in obejmij spans the whole opening
        // tag.
        obejmij(i, i.section(QLatin1Char(' '), 0, 0), int(i.size()) + 2);
        zamknij();
        return;
    }
    if (!e) {
        zamknij();
        return;
    }
    if (tryb == TRYB_WLASCIWOSC) {
        // The editor gets the name without the CSS 3 mark, while wlasciwosc_css_podpowiedzi below
        // keeps the row's full text, the key by which the value list is built.
        QString t = i.endsWith(CSS3) ? i.chopped(CSS3.size()) : i;
        if (s.kursor_poza_slowem)
            t += QStringLiteral(": ");
        e->setSelText(t);
        s.podpowiedz_wstawiona = true;
        s.wlasciwosc_css_podpowiedzi = i;
    } else if (tryb == TRYB_WARTOSC) {
        // A row in square brackets is a placeholder: the selection is emptied and nothing is
        // written, yet it counts as an inserted hint.
        if (i.startsWith(QLatin1Char('['))) {
            e->setSelText(QString());
        } else if (i.endsWith(CSS3)) {
            e->setSelText(i.left(i.indexOf(CSS3)));
        } else {
            e->setSelText(i);
            s.zamknij_znacznik_po_podpowiedzi = true;
        }
        s.podpowiedz_wstawiona = true;
    } else if (tryb == TRYB_HTML3) {
        // In this mode the "<" is not in the text yet, so it is written together with the snippet.
        e->setSelText(QLatin1Char('<') + i);
        s.zamknij_znacznik_po_podpowiedzi = true;
        s.podpowiedz_wstawiona = true;
    } else {
        e->setSelText(i);
        s.zamknij_znacznik_po_podpowiedzi = true;
        s.podpowiedz_wstawiona = true;
    }
    zamknij();
}

// Replaces the selection with the opening tag, the old text and the closing tag, then places the
// caret between the first empty pair of quotes in the opening tag, or behind the closing tag when
// there is none. Repainting is off during the edit.
void TForm56::obejmij(const QString &otwarcie, const QString &zamkniecie, int dlugosc_szukania)
{
    TSynEdit *e = okno_.aktywny_edytor();
    if (!e)
        return;
    const QString s = e->SelText();
    e->setUpdatesEnabled(false);
    // One undo step for the whole wrap.
    e->BeginUndoBlock();
    // Emptying the selection first leaves the caret at its start, whichever end it was at before;
    // x0 and y0 are therefore where the new "<" will stand.
    e->setSelText(QString());
    const int y0 = e->CaretY(), x0 = e->CaretX();
    e->setSelText(QLatin1Char('<') + otwarcie + QLatin1Char('>') + s + QStringLiteral("</") + zamkniecie
                  + QLatin1Char('>'));
    e->EndUndoBlock();
    const int y1 = e->CaretY(), x1 = e->CaretX();
    e->setCaretXY(x0, y0);
    e->setUpdatesEnabled(true);
    // For `a href=""` the opening tag has 11 characters and the caret stops after 9 steps, between
    // the quotes. For `b` three steps find no pair, and the caret goes back to x1, y1.
    for (int k = 0; k < dlugosc_szukania; ++k) {
        przesun_kursor_w_wierszu(okno_, 1);
        if (znak_przed_kursorem(okno_) == QStringLiteral("\"") && znak_przy_kursorze(okno_) == QStringLiteral("\""))
            return;
    }
    e->setCaretXY(x1, y1);
}

void TForm56::MenuItem1Click()
{
    ToggleBox1->toggle();
}

void TForm56::ToggleBox1Change()
{
    Edit1Change();
    Edit1->setFocus();
}

void TForm56::SpeedButton1Click()
{
    // Emptying the text refilters the list through textChanged, and Edit1Change then disables the
    // button.
    ustaw_filtr(QString());
    Edit1->setFocus();
}

bool TForm56::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type t = zdarzenie->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
        return QDialog::eventFilter(obiekt, zdarzenie);
    auto *k = static_cast<QKeyEvent *>(zdarzenie);
    if (k->key() == Qt::Key_Escape && bez_modyfikatorow(k)) {
        // The press is swallowed; the release closes.
        if (t == QEvent::KeyRelease && !k->isAutoRepeat())
            zamknij();
        return true;
    }
    // The press is swallowed so that QDialog does not act on Enter itself. Insertion waits for the
    // real release; releases produced by a held key are skipped.
    if (enter(k) && bez_modyfikatorow(k)) {
        if (t == QEvent::KeyRelease && !k->isAutoRepeat())
            wstaw();
        return true;
    }
    // The arrows are handled on release, when the list has already moved its row for the press,
    // and the event still goes on to the base class.
    if (t == QEvent::KeyRelease) {
        if (obiekt == Edit1)
            Edit1KeyUp(k);
        else if (obiekt == ListBox1)
            ListBox1KeyUp(k);
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm56::ListBox1KeyUp(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Up && ListBox1->currentRow() == 0 && !k->isAutoRepeat())
        Edit1->setFocus();
}

void TForm56::Edit1KeyUp(QKeyEvent *k)
{
    if (k->key() != Qt::Key_Down)
        return;
    ListBox1->setFocus();
    const int n = ListBox1->count();
    if (n == 1) {
        wybierz(0);
    } else if (n > 1) {
        // Continues from the selected row and wraps round: with five rows, row 0 leads to 1, row 4
        // to 0, and no selection to 0.
        const int r = ListBox1->currentItem() && ListBox1->currentItem()->isSelected() ? ListBox1->currentRow() : -1;
        wybierz(r < 0 || r >= n - 1 ? 0 : r + 1);
    }
}

void TForm56::done(int wynik)
{
    // QDialog's accept, reject and close button all end in done(), so the clean-up sits here. The
    // flag keeps a nested or repeated call from running it twice, and it runs before the window
    // hides.
    if (!zamykanie_) {
        zamykanie_ = true;
        stan().przywroc_zaznaczenie();
        FormClose();
    }
    QDialog::done(wynik);
}

void TForm56::FormClose()
{
    okno_.slad(QStringLiteral("56:7"));
    StanPodpowiedzi &s = stan();
    TSynEdit *e = okno_.aktywny_edytor();
    // After a cancelled hint the caret returns to just behind the letter: letter position 10 gives
    // an empty selection at 11. The flag set by wstaw prevents this jump after an insertion.
    if (s.rodzaj_podpowiedzi == TRYB_HTML && !s.podpowiedz_wstawiona && e)
        e->setSelection(s.pozycja_litery_podpowiedzi + 1, s.pozycja_litery_podpowiedzi + 1);
    ListBox1->clear();
    // No selection left; the caret stays where the insertion put it.
    if (s.rodzaj_podpowiedzi != TRYB_OBEJMOWANIE && e)
        e->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                         e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void utworz_liste_WartosciWlasciwosciCSS(TForm1 &okno)
{
    StanPodpowiedzi &s = podpowiedzi(okno);
    // Returns without clearing, so a caller that must not show old rows empties ListBox1
    // beforehand, as Edit1Change does.
    if (s.wlasciwosc_css_podpowiedzi.isEmpty())
        return;
    auto *f56 = s.Form56();
    auto *f22 = qobject_cast<TForm22 *>(rejestr_okien(okno).formularz(22));
    if (!f56 || !f22)
        return;
    f56->ListBox1->clear();
    f22->utworz_liste_wlasciwosci_CSS(f56->ListBox1, s.wlasciwosc_css_podpowiedzi);
}
