// The hint window: its lists and filter in each mode, what it inserts,
// the wrapping of a selection, the keys, the focus after every way of
// closing and the names a screen reader hears.
#include "ProgramTestow.h"

#include "Czytnik.h"
#include "Magazyn.h"
#include "PetlaOkna.h"
#include "Widzety.h"
#include "StanEdytora.h"
#include "../../html/tests/Wspolne.h"

#include "documents/Dokumenty.h"
#include "shell/RejestrOkien.h"
#include "side_panel/Podpowiedzi.h"
#include "side_panel/Unit56.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

using test::aktywuj;
using test::elementy;

// A list can have a current row that is not selected. Such a row yields a null string here, so a
// comparison with an item's name fails unless the row is both current and selected.
QString wybrana(const QListWidget *l)
{
    return l->currentItem() && l->currentItem()->isSelected() ? l->currentItem()->text() : QString();
}

} // namespace

// QtTest runs init() and cleanup() around every data row as well as around every plain test, so no
// row sees the document or the hint state of the one before. Checks made inside a dialog script
// leave just the script when they fail: the test is marked as failed, but the code after the
// window still runs.
class TestOknoPodpowiedzi : public QObject {
    Q_OBJECT
    test::Stanowisko st;
    // These three are borrowed from the window opened in init() and fetched again for each test;
    // after cleanup() has closed it they must not be used.
    TSynEdit *e = nullptr;
    StanPodpowiedzi *s = nullptr;
    TForm56 *f = nullptr;

    // Shows the window in a mode as a trigger does; `skrypt` acts in it.
    int pokaz(const QString &tryb, const std::function<void(TForm56 *)> &skrypt)
    {
        // Must be set up before pokaz_okno() below, since the script does its work while that call
        // is running.
        test::SkryptDialogow d;
        // The cast is unchecked, so a mode passed here has to open the hint window and no other
        // dialog.
        d.skrypt = [&](QDialog *okno) {
            aktywuj(okno);
            skrypt(static_cast<TForm56 *>(okno));
        };
        // The flags are cleared before the window opens, so a true found after it closes comes
        // from this use and not from an earlier one. The remembered CSS property and
        // kursor_poza_slowem are left alone: a test that depends on them sets them before calling
        // pokaz().
        s->rodzaj_podpowiedzi = tryb;
        s->podpowiedz_wstawiona = false;
        s->zamknij_znacznik_po_podpowiedzi = false;
        s->niepoprawny_znacznik_obejmujacy = false;
        s->pokaz_okno();
        // The number of dialogs shown. Comparing it with 1 proves that the script ran at all;
        // otherwise its checks could be skipped without a failure.
        return d.pokazane;
    }

private slots:
    void initTestCase() { st.przygotuj(); }
    // The order matters: the editor, the hint state and the form are all reached through the
    // opened window. HTML 5 is the starting kind for tests that do not choose another, and the
    // editor gets the focus so that a test can later check that it comes back.
    void init()
    {
        st.otworz();
        QVERIFY(pokaz_okno(*st.okno));
        e = st.okno->aktywny_edytor();
        s = &podpowiedzi(*st.okno);
        f = s->Form56();
        QVERIFY(f);
        ustaw_rodzaj(*st.okno, QStringLiteral("HTML 5"));
        e->setFocus();
    }
    void cleanup() { st.zamknij(); }

    // QtTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds.
    void filtr_znacznikow_data();
    void filtr_znacznikow();
    void polskie_wielkie_litery();
    void atrybuty_wedlug_wersji_data();
    void atrybuty_wedlug_wersji();
    void atrybuty_bez_wartosci_przed_rownaniem_data();
    void atrybuty_bez_wartosci_przed_rownaniem();
    void wstawianie_css_data();
    void wstawianie_css();
    void znacznik_z_nawiasem();
    void obejmowanie_data();
    void obejmowanie();
    void niepoprawny_znacznik_obejmujacy_data();
    void niepoprawny_znacznik_obejmujacy();
    void klawisze_okna();
    void fokus_po_zamknieciu_data();
    void fokus_po_zamknieciu();
    void nazwy_dla_czytnika();
    void lista_z_okna_22_przy_starcie();
    void edycja_w_oknie_data();
    void edycja_w_oknie();
};

// `sa` lists entries that must remain after filtering and `nie_ma` entries that must be gone. With
// `tylko_poczatek` every remaining entry must also begin with the filter.
void TestOknoPodpowiedzi::filtr_znacznikow_data()
{
    QTest::addColumn<QString>("filtr");
    QTest::addColumn<bool>("wszedzie");
    QTest::addColumn<QStringList>("sa");
    QTest::addColumn<QStringList>("nie_ma");
    QTest::addColumn<bool>("tylko_poczatek");
    // "bdi" and "audio" both contain "di" but do not start with it, so they tell the two search
    // modes apart: absent in this row, present in the next.
    QTest::newRow("di from the start") << "di" << false << QStringList{"div", "div class=\"\"", "dialog"}
                                       << QStringList{"bdi", "audio src=\"\" controls=\"controls\""} << true;
    QTest::newRow("di anywhere") << "di" << true
                                 << QStringList{"div", "bdi", "audio src=\"\" controls=\"controls\""}
                                 << QStringList{"p"} << false;
    // "DIV" has to find "div", while "dialog" shares just the first two letters and must drop out.
    QTest::newRow("DIV folds ASCII") << "DIV" << false << QStringList{"div", "div id=\"\" class=\"\""}
                                     << QStringList{"dialog"} << true;
}

void TestOknoPodpowiedzi::filtr_znacznikow()
{
    QFETCH(QString, filtr);
    QFETCH(bool, wszedzie);
    QFETCH(QStringList, sa);
    QFETCH(QStringList, nie_ma);
    QFETCH(bool, tylko_poczatek);
    // In these state strings the bar is the caret and square brackets enclose the selection.
    ustaw_stan(e, QStringLiteral("<|"));
    QCOMPARE(pokaz(QStringLiteral("(x)html"),
                   [&](TForm56 *o) {
                       QCOMPARE(o->windowTitle(), QStringLiteral("Podpowiedzi znaczników (X)HTML"));
                       // The size of the unfiltered list, checked again after Ctrl+D to show that
                       // the whole list is back.
                       QCOMPARE(o->ListBox1->count(), 301);
                       // The button that clears the filter is enabled just while there is a filter
                       // to clear.
                       QVERIFY(!o->SpeedButton1->isEnabled());
                       // Set explicitly in both cases, because the toggle keeps its position from
                       // one use of the window to the next.
                       o->ToggleBox1->setChecked(wszedzie);
                       o->Edit1->setText(filtr);
                       const QStringList p = elementy(o->ListBox1);
                       for (const QString &t : sa)
                           QVERIFY2(p.contains(t), qPrintable(t));
                       for (const QString &t : nie_ma)
                           QVERIFY2(!p.contains(t), qPrintable(t));
                       // The filter is lowered for the comparison because the entries are in lower
                       // case: the row with "DIV" expects entries starting with "div".
                       if (tylko_poczatek)
                           for (const QString &t : p)
                               QVERIFY2(t.startsWith(filtr.toLower()), qPrintable(t));
                       // Filtering makes the first match current, so Enter can take it without a
                       // move in the list.
                       QCOMPARE(o->ListBox1->currentRow(), 0);
                       QVERIFY(o->SpeedButton1->isEnabled());
                       // Ctrl+D gives the whole list back.
                       QTest::keyClick(o->Edit1, Qt::Key_D, Qt::ControlModifier);
                       QCOMPARE(o->Edit1->text(), QString());
                       QCOMPARE(o->ListBox1->count(), 301);
                       QVERIFY(!o->SpeedButton1->isEnabled());
                       // Ctrl+T flips the toggle and refilters.
                       o->Edit1->setText(QStringLiteral("di"));
                       // "di" is set for all rows because it gives a different number of entries
                       // in the two modes; whichever mode the toggle leaves, the count has to
                       // change.
                       const int przed = o->ListBox1->count();
                       QTest::keyClick(o->Edit1, Qt::Key_T, Qt::ControlModifier);
                       QCOMPARE(o->ToggleBox1->isChecked(), !wszedzie);
                       QVERIFY(o->ListBox1->count() != przed);
                   }),
             1);
    QVERIFY(f->ListBox1->count() == 0); // every close empties it
}

// Unlike the ASCII letters in the tag filter, Polish letters are matched with their case: "ŻÓ"
// finds "ŻÓŁW" but not "żółw", and "żó" the other way round.
void TestOknoPodpowiedzi::polskie_wielkie_litery()
{
    // The class mode takes its entries from this list of the main window, so it is filled before
    // the hint window opens.
    st.okno->ListBox4->clear();
    st.okno->ListBox4->addItems({QStringLiteral("ŻÓŁW"), QStringLiteral("żółw"), QStringLiteral("Żaba")});
    ustaw_stan(e, QStringLiteral("|"));
    pokaz(QStringLiteral("klasa"), [](TForm56 *o) {
        QCOMPARE(o->windowTitle(), QStringLiteral("Podpowiedzi klas"));
        QCOMPARE(o->ListBox1->count(), 3);
        o->Edit1->setText(QStringLiteral("ŻÓ"));
        QCOMPARE(elementy(o->ListBox1), QStringList{QStringLiteral("ŻÓŁW")});
        o->Edit1->setText(QStringLiteral("żó"));
        QCOMPARE(elementy(o->ListBox1), QStringList{QStringLiteral("żółw")});
    });
}

// The entries with a leading digit check the text shown as well as the choice made: for HTML 4
// neither download="" nor 5download="" may appear, and name="" must not show up as 4name="".
void TestOknoPodpowiedzi::atrybuty_wedlug_wersji_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<QStringList>("sa");
    QTest::addColumn<QStringList>("nie_ma");
    QTest::newRow("HTML 4") << "HTML 4" << QStringList{"name=\"\"", "href=\"\"", "onclick=\"\""}
                            << QStringList{"download=\"\"", "xml:lang=\"\"", "5download=\"\"", "4name=\"\""};
    QTest::newRow("HTML 5") << "HTML 5" << QStringList{"download=\"\"", "href=\"\"", "hidden=\"\""}
                            << QStringList{"name=\"\"", "xml:lang=\"\""};
    QTest::newRow("XHTML") << "XHTML" << QStringList{"name=\"\"", "xml:lang=\"\""}
                           << QStringList{"download=\"\"", "3xml:lang=\"\""};
    // A PHP document with XHTML has to follow the XHTML choice: xml:lang is offered and download
    // is not.
    QTest::newRow("PHP z XHTML") << "PHP z XHTML" << QStringList{"xml:lang=\"\""} << QStringList{"download=\"\""};
}

void TestOknoPodpowiedzi::atrybuty_wedlug_wersji()
{
    QFETCH(QString, jezyk);
    QFETCH(QStringList, sa);
    QFETCH(QStringList, nie_ma);
    ustaw_rodzaj(*st.okno, jezyk);
    ustaw_stan(e, QStringLiteral("<a |>"));
    pokaz(QStringLiteral("atrybut lub zdarzenie"), [&](TForm56 *o) {
        QCOMPARE(o->windowTitle(), QStringLiteral("Podpowiedzi atrybutów i zdarzeń"));
        const QStringList p = elementy(o->ListBox1);
        // The window must show the same entries in the same order as the main window's attribute
        // list, so both have to follow the document kind.
        QCOMPARE(p, elementy(st.okno->ListBox7));
        for (const QString &t : sa)
            QVERIFY2(p.contains(t), qPrintable(t));
        for (const QString &t : nie_ma)
            QVERIFY2(!p.contains(t), qPrintable(t));
    });
}

// With an equals sign after the caret the value is already there; inserting href="" before ="x"
// would leave two values. The second row shows that a blank before the sign makes no difference.
void TestOknoPodpowiedzi::atrybuty_bez_wartosci_przed_rownaniem_data()
{
    QTest::addColumn<QString>("stan");
    QTest::addColumn<bool>("obciete");
    QTest::newRow("before =") << "<a |=\"x\">" << true;
    QTest::newRow("before blank and =") << "<a | =\"x\">" << true;
    QTest::newRow("elsewhere") << "<a |>" << false;
}

void TestOknoPodpowiedzi::atrybuty_bez_wartosci_przed_rownaniem()
{
    QFETCH(QString, stan);
    QFETCH(bool, obciete);
    ustaw_stan(e, stan);
    pokaz(QStringLiteral("atrybut lub zdarzenie"), [&](TForm56 *o) {
        const QStringList p = elementy(o->ListBox1);
        // The two checks together demand exactly one form of the attribute: the bare name before
        // an equals sign, the name with empty quotes elsewhere.
        QCOMPARE(p.contains(QStringLiteral("href")), obciete);
        QCOMPARE(p.contains(QStringLiteral("href=\"\"")), !obciete);
    });
}

// `wlasciwosc` is the remembered property before the window opens and `nowa_wlasciwosc` the one
// expected afterwards. `zamknij` is the expected value of the flag
// zamknij_znacznik_po_podpowiedzi.
void TestOknoPodpowiedzi::wstawianie_css_data()
{
    QTest::addColumn<QString>("tryb");
    QTest::addColumn<QString>("wlasciwosc");
    QTest::addColumn<bool>("poza_slowem");
    QTest::addColumn<QString>("pozycja");
    QTest::addColumn<QString>("wynik");
    QTest::addColumn<bool>("zamknij");
    QTest::addColumn<QString>("nowa_wlasciwosc");
    // The mark " (CSS 3)" stays out of the document but is kept in the remembered property. Away
    // from a word the name is followed by a colon and a blank; on a word, in the next row, the
    // name goes in alone.
    QTest::newRow("CSS 3 property, away from a word")
        << "właściwość CSS" << "" << true << "border-radius (CSS 3)" << "x{border-radius: |" << false
        << "border-radius (CSS 3)";
    QTest::newRow("CSS 3 property on a word") << "właściwość CSS" << "" << false << "border-radius (CSS 3)"
                                              << "x{border-radius|" << false << "border-radius (CSS 3)";
    // An entry in square brackets describes a value and is not one itself: choosing it inserts no
    // text, yet the selected "ab" is still removed, which leaves "x{".
    QTest::newRow("placeholder value") << "wartość właściwości CSS" << "border-radius (CSS 3)" << true
                                       << "[długość]" << "x{|" << false << "border-radius (CSS 3)";
    QTest::newRow("CSS 3 value") << "wartość właściwości CSS" << "background-attachment" << true
                                 << "local (CSS 3)" << "x{local|" << false << "background-attachment";
    // Of these rows this is the one that expects the closing flag to be set; the placeholder and
    // the value marked CSS 3 leave it false.
    QTest::newRow("plain value") << "wartość właściwości CSS" << "display" << true << "block"
                                 << "x{block|" << true << "display";
}

void TestOknoPodpowiedzi::wstawianie_css()
{
    QFETCH(QString, tryb);
    QFETCH(QString, wlasciwosc);
    QFETCH(bool, poza_slowem);
    QFETCH(QString, pozycja);
    QFETCH(QString, wynik);
    QFETCH(bool, zamknij);
    QFETCH(QString, nowa_wlasciwosc);
    ustaw_rodzaj(*st.okno, QStringLiteral("CSS"));
    // The selected "ab" stands for the text the hint replaces; if it survived, the expected
    // results would not match.
    ustaw_stan(e, QStringLiteral("x{[ab]"));
    // Both have to be set before pokaz(), which does not touch them.
    s->wlasciwosc_css_podpowiedzi = wlasciwosc;
    s->kursor_poza_slowem = poza_slowem;
    pokaz(tryb, [&](TForm56 *o) {
        const int i = elementy(o->ListBox1).indexOf(pozycja);
        // Without this check a missing entry would give row -1 and wstaw() would run with nothing
        // chosen, which would hide the real cause of the failure.
        QVERIFY2(i >= 0, qPrintable(pozycja));
        o->ListBox1->setCurrentRow(i);
        o->wstaw();
        QVERIFY(!o->isVisible());
    });
    QCOMPARE(opis_stanu(e), wynik);
    // pokaz() set this to false, so a true here was set by the insertion just made.
    QVERIFY(s->podpowiedz_wstawiona);
    QCOMPARE(s->zamknij_znacznik_po_podpowiedzi, zamknij);
    QCOMPARE(s->wlasciwosc_css_podpowiedzi, nowa_wlasciwosc);
}

// Choosing a listed tag in the first mode also writes the opening "<" and asks for the tag to be
// closed. Text taken from the filter in the second mode goes in as typed, with no bracket and no
// such request.
void TestOknoPodpowiedzi::znacznik_z_nawiasem()
{
    ustaw_stan(e, QStringLiteral("x |"));
    pokaz(QStringLiteral("(x)html3"), [](TForm56 *o) {
        o->Edit1->setText(QStringLiteral("b"));
        QCOMPARE(wybrana(o->ListBox1), QStringLiteral("b"));
        QTest::keyClick(o->Edit1, Qt::Key_Return);
    });
    QCOMPARE(opis_stanu(e), QStringLiteral("x <b|"));
    QVERIFY(s->zamknij_znacznik_po_podpowiedzi);
    // An empty list: Enter inserts the filter text itself.
    ustaw_stan(e, QStringLiteral("x |"));
    pokaz(QStringLiteral("(x)html2"), [](TForm56 *o) {
        o->Edit1->setText(QStringLiteral("nic-takiego"));
        QCOMPARE(o->ListBox1->count(), 0);
        QTest::keyClick(o->Edit1, Qt::Key_Return);
    });
    QCOMPARE(opis_stanu(e), QStringLiteral("x nic-takiego|"));
    QVERIFY(!s->zamknij_znacznik_po_podpowiedzi);
}

// The caret ends inside the first empty attribute value if the tag has one, otherwise behind the
// closing tag. For span title="t" the closing tag takes just the name, giving </span>.
void TestOknoPodpowiedzi::obejmowanie_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<QString>("filtr");
    QTest::addColumn<int>("wiersz");   // -1: the filter matches nothing
    QTest::addColumn<QString>("wynik");
    // An empty filter leaves the whole list, so Enter takes its first row, the link; its empty
    // href receives the caret.
    QTest::newRow("first a row") << "HTML 5" << "" << 0 << "x <a href=\"|\">słowo</a> y";
    QTest::newRow("strong") << "XHTML" << "strong" << 0 << "x <strong>słowo</strong>| y";
    QTest::newRow("typed tag with an attribute")
        << "HTML 4" << "span title=\"t\"" << -1 << "x <span title=\"t\">słowo</span>| y";
    QTest::newRow("typed tag with an empty attribute")
        << "HTML 5" << "span lang=\"\"" << -1 << "x <span lang=\"|\">słowo</span> y";
}

// Goes through the menu command and not pokaz(), so that the command itself prepares the mode and
// the hint state.
void TestOknoPodpowiedzi::obejmowanie()
{
    QFETCH(QString, jezyk);
    QFETCH(QString, filtr);
    QFETCH(int, wiersz);
    QFETCH(QString, wynik);
    ustaw_rodzaj(*st.okno, jezyk);
    ustaw_stan(e, QStringLiteral("x [słowo] y"));
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *okno) {
        auto *o = static_cast<TForm56 *>(okno);
        QCOMPARE(o->windowTitle(), QStringLiteral("Obejmowanie zaznaczonego tekstu znacznikiem"));
        // HTML 4 and XHTML expect the same number of wrapping tags; HTML 5 has a longer list.
        QCOMPARE(o->ListBox1->count(), jezyk == QStringLiteral("HTML 5") ? 183 : 147);
        o->Edit1->setText(filtr);
        // Just the sign of `wiersz` counts: 0 expects some match, -1 expects an empty list and so
        // a tag taken from the filter.
        QCOMPARE(o->ListBox1->count() > 0, wiersz >= 0);
        QTest::keyClick(o->Edit1, Qt::Key_Return);
    };
    st.okno->uruchom(QStringLiteral("MenuItem987Click"));
    QCOMPARE(d.pokazane, 1);
    QCOMPARE(opis_stanu(e), wynik);
    QVERIFY(st.komunikaty->komunikaty().empty());
    // One undo step takes the wrap back.
    e->undo();
    QCOMPARE(e->Text(), QStringLiteral("x słowo y"));
    // Keeps processing events until the focus is back, as it need not have moved when the command
    // returns.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
}

void TestOknoPodpowiedzi::niepoprawny_znacznik_obejmujacy_data()
{
    QTest::addColumn<QString>("filtr");
    QTest::newRow("hyphen") << "h-1";
    QTest::newRow("digit") << "h1x1 id=\"\"";
    QTest::newRow("nothing typed, nothing listed") << "";
}

// A refused tag must leave the text as it was and produce exactly one message.
void TestOknoPodpowiedzi::niepoprawny_znacznik_obejmujacy()
{
    QFETCH(QString, filtr);
    ustaw_stan(e, QStringLiteral("x [słowo] y"));
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *okno) {
        auto *o = static_cast<TForm56 *>(okno);
        o->Edit1->setText(filtr);
        // Has to follow setText(), which fills the list again. With the empty filter the whole
        // list would be there, and wstaw() would have a valid tag to take.
        o->ListBox1->clear(); // nothing to choose
        o->wstaw();
    };
    st.okno->uruchom(QStringLiteral("MenuItem987Click"));
    QCOMPARE(d.pokazane, 1);
    QCOMPARE(e->Text(), QStringLiteral("x słowo y"));
    QCOMPARE(st.komunikaty->komunikaty().size(), 1);
    QCOMPARE(st.komunikaty->komunikaty().front().tekst,
             QStringLiteral("Niepoprawny znacznik lub niepoprawny format zapisu znacznika."));
}

// Follows the keyboard through the window on three entries, so that moving on, wrapping round and
// returning to the filter can each be seen.
void TestOknoPodpowiedzi::klawisze_okna()
{
    st.okno->ListBox3->clear();
    st.okno->ListBox3->addItems({QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")});
    ustaw_stan(e, QStringLiteral("#|"));
    pokaz(QStringLiteral("identyfikator"), [](TForm56 *o) {
        QCOMPARE(o->windowTitle(), QStringLiteral("Podpowiedzi identyfikatorów"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->Edit1));
        QCOMPARE(o->ListBox1->currentRow(), 0);
        // Down from the filter moves on, and from the last item to the first.
        QTest::keyClick(o->Edit1, Qt::Key_Down);
        QCOMPARE(wybrana(o->ListBox1), QStringLiteral("a2"));
        // Down moves the focus into the list, so the filter gets it back before the next key is
        // sent to it. The position in the list is kept: the second Down goes from a2 to a3.
        o->Edit1->setFocus();
        QTest::keyClick(o->Edit1, Qt::Key_Down);
        QCOMPARE(wybrana(o->ListBox1), QStringLiteral("a3"));
        o->Edit1->setFocus();
        QTest::keyClick(o->Edit1, Qt::Key_Down);
        QCOMPARE(wybrana(o->ListBox1), QStringLiteral("a1"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->ListBox1));
        // Up on the first item goes back to the filter.
        QTest::keyClick(o->ListBox1, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->Edit1));
        // No entry starts with "3", so a3 can be found just after the toggle allows a match
        // anywhere.
        o->Edit1->setText(QStringLiteral("3"));
        o->ToggleBox1->setChecked(true);
        QCOMPARE(elementy(o->ListBox1), QStringList{QStringLiteral("a3")});
        o->ListBox1->setFocus();
        QTest::keyClick(o->ListBox1, Qt::Key_Return);
    });
    // The entry goes in after the "#" that was already there, and the sign is not doubled.
    QCOMPARE(opis_stanu(e), QStringLiteral("#a3|"));
    // The toggle stays down for the next use.
    pokaz(QStringLiteral("identyfikator"), [](TForm56 *o) { QVERIFY(o->ToggleBox1->isChecked()); });
}

// The number selects the branch in the script below: 0 and 1 close the window without a choice, 2
// inserts one.
void TestOknoPodpowiedzi::fokus_po_zamknieciu_data()
{
    QTest::addColumn<int>("jak");
    QTest::newRow("Esc keeps the letter") << 0;
    QTest::newRow("close box keeps the letter") << 1;
    QTest::newRow("insertion") << 2;
}

void TestOknoPodpowiedzi::fokus_po_zamknieciu()
{
    QFETCH(int, jak);
    ustaw_stan(e, QStringLiteral("<p>\n\t|"));
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *okno) {
        auto *o = static_cast<TForm56 *>(okno);
        aktywuj(o);
        // While the window is open the typed letter is selected, so a chosen tag replaces it.
        // Closing without a choice has to drop the selection and leave the caret behind the
        // letter, or the next key would overwrite it.
        QCOMPARE(opis_stanu(e), QStringLiteral("<p>\n\t<[d]"));
        if (jak == 0) {
            QTest::keyClick(o->Edit1, Qt::Key_Escape);
        } else if (jak == 1) {
            o->close();
        } else {
            o->Edit1->setText(QStringLiteral("del"));
            QTest::keyClick(o->Edit1, Qt::Key_Return);
        }
        QVERIFY(!o->isVisible());
    };
    // Two keys but one window: it opens after the letter, as the state seen by the script shows.
    QTest::keyClick(e, '<');
    QTest::keyClick(e, 'd');
    QCOMPARE(d.pokazane, 1);
    // The closed window must leave the state right at once. The insertion is polled instead, so
    // its closing tag and the caret between the quotes may come a little later.
    if (jak < 2)
        QCOMPARE(opis_stanu(e), QStringLiteral("<p>\n\t<d|"));
    else
        QTRY_COMPARE(opis_stanu(e), QStringLiteral("<p>\n\t<del datetime=\"|\"></del>"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
    // The next key lands in the document.
    QTest::keyClick(QApplication::focusWidget(), 'z');
    // None of the expected texts contains a "z", so finding one proves that the key reached the
    // document. It was sent to whichever widget held the focus, not directly to the editor.
    QVERIFY(e->Text().contains(QLatin1Char('z')));
}

// Asks Qt's accessibility interfaces for the names, as a screen reader would, instead of trusting
// the widget properties alone. The interfaces belong to Qt and are not deleted here.
void TestOknoPodpowiedzi::nazwy_dla_czytnika()
{
    ustaw_stan(e, QStringLiteral("<|"));
    pokaz(QStringLiteral("(x)html"), [](TForm56 *o) {
        QCOMPARE(o->ListBox1->accessibleName(), o->windowTitle());
        QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(o->ListBox1);
        QVERIFY(lista);
        QCOMPARE(lista->text(QAccessible::Name), QStringLiteral("Podpowiedzi znaczników (X)HTML"));
        QCOMPARE(QAccessible::queryAccessibleInterface(o->Edit1)->text(QAccessible::Name), QStringLiteral("Filtr"));
        QCOMPARE(QAccessible::queryAccessibleInterface(o->SpeedButton1)->text(QAccessible::Name),
                 QStringLiteral("Usunięcie aktywnego filtru"));
        QCOMPARE(QAccessible::queryAccessibleInterface(o->ToggleBox1)->text(QAccessible::Name),
                 QStringLiteral("Przełącza między wyszukiwaniem frazy na początku ciągu i w dowolnym miejscu ciągu"));
        // The selected item is the one the list reports as selected.
        o->Edit1->setText(QStringLiteral("span"));
        // Fetched after the filter has changed, because filtering replaces the items; the first
        // child must be the entry that Enter would insert.
        QAccessibleInterface *pierwszy = lista->child(0);
        QVERIFY(pierwszy);
        QVERIFY(pierwszy->state().selected);
        QCOMPARE(pierwszy->text(QAccessible::Name), QStringLiteral("span"));
        // A tool window of the main window: no task-bar entry.
        QVERIFY(o->windowFlags().testFlag(Qt::Tool));
    });
}

void TestOknoPodpowiedzi::lista_z_okna_22_przy_starcie()
{
    // The property list of the CSS knowledge base is the property mode's source.
    ustaw_stan(e, QStringLiteral("x{|"));
    // The document is still HTML 5 from init(), and the property list is expected in full even so.
    pokaz(QStringLiteral("właściwość CSS"), [](TForm56 *o) {
        QCOMPARE(o->windowTitle(), QStringLiteral("Podpowiedzi właściwości CSS"));
        QCOMPARE(o->ListBox1->count(), 215);
    });
}

// In each row with a filter, the text already at the caret or selected must be replaced, not added
// to: "bor" with the filter "border-col" becomes "border-collapse", the first match. The Esc rows
// expect the caret or the selection exactly as it was.
void TestOknoPodpowiedzi::edycja_w_oknie_data()
{
    QTest::addColumn<QString>("polecenie"); // a menu command, or "<" and a letter typed
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<QString>("przed");
    QTest::addColumn<QString>("filtr"); // typed into the window, then Enter; none: Esc
    QTest::addColumn<QString>("po");
    QTest::newRow("tag list after \"<d\", Esc") << "<d" << "HTML 5" << "<p>\n\t|" << QString() << "<p>\n\t<d|";
    QTest::newRow("attributes on a word") << "MenuItem685Click" << "HTML 5" << "<p>\n<a hr|>\n</p>" << "hr"
                                          << "<p>\n<a href=\"|\">\n</p>";
    QTest::newRow("attributes on a word, Esc") << "MenuItem685Click" << "HTML 5" << "<p>\n<a hr|>\n</p>"
                                               << QString() << "<p>\n<a hr|>\n</p>";
    QTest::newRow("CSS property on a word") << "MenuItem974Click" << "CSS" << "x{\nbor|\n}" << "border-col"
                                            << "x{\nborder-collapse|\n}";
    QTest::newRow("CSS property on a word, Esc") << "MenuItem974Click" << "CSS" << "x{\nbor|\n}" << QString()
                                                 << "x{\nbor|\n}";
    QTest::newRow("wrapping the selection") << "MenuItem987Click" << "XHTML" << "x [słowo] y" << "strong"
                                            << "x <strong>słowo</strong>| y";
    QTest::newRow("wrapping the selection, Esc") << "MenuItem987Click" << "XHTML" << "x [słowo] y" << QString()
                                                 << "x [słowo] y";
}

// A screen reader inserts text and deletes the whole text while the hint
// window is open (its editable text passes the window). The edits are
// refused and it is told the editor is read-only meanwhile, so the hint
// goes in place of the word or selection the window was opened on, and an
// Esc leaves the caret where it stood; one "Cofnij" takes the hint back,
// and the tab's mark follows what the document holds.
void TestOknoPodpowiedzi::edycja_w_oknie()
{
    QFETCH(QString, polecenie);
    QFETCH(QString, jezyk);
    QFETCH(QString, przed);
    QFETCH(QString, filtr);
    QFETCH(QString, po);
    ustaw_rodzaj(*st.okno, jezyk);
    ustaw_stan(e, przed);
    // The starting text itself must not count as a change. The wait for the tab to lose its
    // asterisk gives the later checks a known starting point.
    e->setModified(false);
    const QString tekst_przed = e->Text();
    QTRY_VERIFY(!st.okno->PageControl1->tabText(0).startsWith(u'*'));
    test::Czytnik czytnik;
    // Counts and not flags: both attempted edits add to the first, which must stay 0, and the
    // second must reach 1, which also proves that the attempts were made.
    int przyjete = 0, odmowy = 0;
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *okno) {
        auto *o = static_cast<TForm56 *>(okno);
        aktywuj(o);
        test::w_petli_okna([&] {
            const QString tekst = e->Text();
            przyjete += czytnik.wstaw(e, 0, QStringLiteral("XYZ"));
            // Covers the whole text, so if the deletion got through, the comparison below would
            // fail.
            przyjete += czytnik.usun(e, 0, int(tekst.size()));
            odmowy += czytnik.tylko_do_odczytu(e);
            QCOMPARE(e->Text(), tekst);
        });
        if (filtr.isEmpty()) {
            QTest::keyClick(o->Edit1, Qt::Key_Escape);
            return;
        }
        o->Edit1->setText(filtr);
        QVERIFY(o->ListBox1->count() > 0);
        QTest::keyClick(o->Edit1, Qt::Key_Return);
    };
    // Typed rows send their characters to the editor one by one, the way a user opens the window;
    // the others run a menu command, which must be known to the window.
    if (polecenie.startsWith(u'<')) {
        for (QChar z : polecenie)
            QTest::keyClick(e, z.toLatin1());
    } else {
        QVERIFY(st.okno->uruchom(polecenie));
    }
    QCOMPARE(d.pokazane, 1);
    QCOMPARE(przyjete, 0);
    QCOMPARE(odmowy, 1);
    QCOMPARE(opis_stanu(e), po);
    // Typed rows are left out because the typed characters change the document even when the hint
    // is dismissed. For a command the document may count as changed just when a hint was inserted.
    if (!polecenie.startsWith(u'<')) {
        QCOMPARE(e->Modified(), !filtr.isEmpty());
        QTRY_COMPARE(st.okno->PageControl1->tabText(0).startsWith(u'*'), !filtr.isEmpty());
    }
    if (!filtr.isEmpty()) {
        e->undo();
        QCOMPARE(e->Text(), tekst_przed);
        // Nothing may be left to undo: a second step would mean that the insertion was split or
        // that a refused edit had still been recorded.
        QVERIFY(!e->isUndoAvailable());
        QTRY_VERIFY(!st.okno->PageControl1->tabText(0).startsWith(u'*'));
    }
    // The window closed, the document takes edits again.
    QVERIFY(!czytnik.tylko_do_odczytu(e));
    // The same insertion that was refused while the window was open now has to succeed, so the
    // read-only state was lifted and not just reported as lifted.
    QVERIFY(czytnik.wstaw(e, 0, QStringLiteral("XYZ")));
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included
// below; without it the Q_OBJECT class would not link.
MARLUNE_TEST_MAIN(TestOknoPodpowiedzi)
#include "test_okno_podpowiedzi.moc"
