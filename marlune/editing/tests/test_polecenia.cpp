// The Edit menu commands, zoom and non-printing characters over every tab,
// the pop-up filter, bookmarks, and the editor, status-bar and idle events.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "documents/Straznicy.h"
#include "shell/Start.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

using namespace marlune;

namespace {
// Runs the editing commands by handler name against a real main window, then checks the editor
// text, caret, menu states, status bar and recorded messages. Every test function, and every row
// of a data table, gets a new window and a new message recorder. Much of the interface state is
// refreshed by the idle handler, so the tests call ApplicationProperties1Idle themselves before
// reading what depends on it. Where a change arrives through the event loop, the check is repeated
// until it holds. The refusal text below is the one expected whenever a command declines to change
// a read-only document.
const QString ZABLOKOWANE = QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".");

// Catches key presses sent to a widget.
struct LapaczKlawiszy : QObject {
    QList<int> klawisze;
    // Records presses only, so an Insert that is pressed and released counts once in the list.
    bool eventFilter(QObject *, QEvent *z) override
    {
        if (z->type() == QEvent::KeyPress)
            klawisze << static_cast<QKeyEvent *>(z)->key();
        // Returning false lets the key go on to the widget, which still reacts as usual.
        return false;
    }
};

// Lists what a user would see in the menu, in order. Separators have no caption, so they appear
// under their object name, which is why expected lists mix captions with names such as MenuItem87.
QStringList widoczne(QMenu *m)
{
    QStringList w;
    for (QAction *a : m->actions())
        if (a->isVisible())
            w << (a->isSeparator() ? a->objectName() : a->text());
    return w;
}
} // namespace

// The window and the recorder live from init to cleanup, so the helpers below may be called only
// from within a test. The temporary directory lasts for the whole class.
class TestPolecenia : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;

    TForm1 &o() { return *okno_; }
    // Asks for the active editor at each call, so after a tab is opened or switched the same
    // expression means another editor.
    TSynEdit *e() { return okno_->aktywny_edytor(); }
    // Sets the flag of the current tab and runs the idle handler, which carries it over to the
    // editor. That pass also refreshes the enabled state of the items, so a test sets its
    // selection first when that state matters. A failed check returns from this helper only, not
    // from the calling test.
    void tylko_do_odczytu()
    {
        o().tylko_do_odczytu_kart.at(size_t(o().PageControl1->currentIndex())) = true;
        o().edycja->ApplicationProperties1Idle();
        QVERIFY(e()->ReadOnly());
    }

private slots:
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    void init()
    {
        // The recorder is created before the window and released after it, so it is there for the
        // window's whole life.
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        okno_ = std::make_unique<TForm1>();
        // Replaces the reading of the lock keys with a fixed state, all off, so the keyboard of
        // the machine running the tests has no influence.
        o().edycja->przelaczniki = [] { return StanPrzelacznikow{}; };
    }
    void cleanup()
    {
        okno_.reset();
        komunikaty_.reset();
    }

    // Checks the wiring by name: each handler must be registered, and must be absent from the list
    // that niezwiazane returns for the handlers the window uses. The failing name is printed,
    // since a loop would otherwise hide which one it was.
    void obslugi_zarejestrowane()
    {
        QStringList nazwy;
        for (int n : {40, 41, 8, 24, 10, 27, 11, 28, 12, 25, 20, 26, 121, 580, 581, 254, 257, 548, 553, 549,
                      683, 7, 131, 147, 132, 133, 687, 347, 590, 217, 218, 458, 299, 491, 301, 302, 357, 358, 128})
            nazwy << QStringLiteral("MenuItem%1Click").arg(n);
        // The twenty bookmark handlers. Those that set a bookmark are numbered 304 plus its
        // number, for example 306 for bookmark 2. Those that go to one do not follow the order at
        // the end: 322 is for 7 and 323 for 6.
        for (int n = 304; n <= 323; ++n)
            nazwy << QStringLiteral("MenuItem%1Click").arg(n);
        nazwy << QStringLiteral("SpeedButton57Click") << QStringLiteral("PM_SynEditPopup")
              << QStringLiteral("ToolBar1Click") << QStringLiteral("StatusBar1DblClick");
        const QStringList niezwiazane = o().rejestr.niezwiazane(o().uzyte_obslugi());
        for (const QString &n : nazwy) {
            QVERIFY2(o().rejestr.ma(n), qPrintable(n));
            QVERIFY2(!niezwiazane.contains(n), qPrintable(n));
        }
    }

    // --- undo, clipboard, lines -------------------------------------------

    void cofnij_i_ponow()
    {
        e()->setTextAll(QStringLiteral("a"));
        e()->setCaretPos(1);
        // Each insertion is an undo step of its own: the text grows from "a" to "ab" to "abc", and
        // two undos lead back the same way.
        e()->setSelText(QStringLiteral("b"));
        e()->setSelText(QStringLiteral("c"));
        test::uruchom(o(), "MenuItem40Click");
        QCOMPARE(e()->Text(), QStringLiteral("ab"));
        test::uruchom(o(), "MenuItem40Click");
        QCOMPARE(e()->Text(), QStringLiteral("a"));
        test::uruchom(o(), "MenuItem41Click");
        QCOMPARE(e()->Text(), QStringLiteral("ab"));
        // The shared status refresh ran: the document shows as modified.
        QCOMPARE(o().StatusBar1->tekst(1), QStringLiteral(" Zmodyfikowano"));
        // One undo step is still left here, so the unchanged text shows a refusal and not an empty
        // undo list.
        tylko_do_odczytu();
        test::uruchom(o(), "MenuItem40Click");
        QCOMPARE(e()->Text(), QStringLiteral("ab"));
        QCOMPARE(komunikaty_->teksty(), QStringList{ZABLOKOWANE});
    }

    // The main menu and the pop-up have separate handlers for the same four operations, and both
    // sets must behave alike.
    void schowek_data()
    {
        QTest::addColumn<QString>("wytnij");
        QTest::addColumn<QString>("kopiuj");
        QTest::addColumn<QString>("wklej");
        QTest::addColumn<QString>("usun");
        QTest::newRow("menu") << "MenuItem8Click" << "MenuItem10Click" << "MenuItem11Click" << "MenuItem12Click";
        QTest::newRow("pop-up") << "MenuItem24Click" << "MenuItem27Click" << "MenuItem28Click" << "MenuItem25Click";
    }
    void schowek()
    {
        QFETCH(QString, wytnij);
        QFETCH(QString, kopiuj);
        QFETCH(QString, wklej);
        QFETCH(QString, usun);
        QClipboard *s = QGuiApplication::clipboard();
        e()->setTextAll(QStringLiteral("jeden dwa trzy"));
        // Selections are given as start and end positions, the end not included: "dwa" takes up 6,
        // 7 and 8.
        e()->setSelection(6, 9);
        test::uruchom(o(), kopiuj.toLatin1());
        QCOMPARE(s->text(), QStringLiteral("dwa"));
        QCOMPARE(e()->Text(), QStringLiteral("jeden dwa trzy"));
        e()->setSelection(0, 6);
        test::uruchom(o(), wytnij.toLatin1());
        QCOMPARE(s->text(), QStringLiteral("jeden "));
        QCOMPARE(e()->Text(), QStringLiteral("dwa trzy"));
        // Pasting replaces the selection. The clipboard holds "jeden " with its blank, and the
        // text goes on with " trzy", so two blanks meet. The delete that follows takes one of
        // them, at position 6.
        e()->setSelection(0, 3);
        test::uruchom(o(), wklej.toLatin1());
        QCOMPARE(e()->Text(), QStringLiteral("jeden  trzy"));
        e()->setSelection(6, 7);
        test::uruchom(o(), usun.toLatin1());
        QCOMPARE(e()->Text(), QStringLiteral("jeden trzy"));
        // Nothing selected: cut and delete do no harm.
        e()->setCaretPos(2);
        test::uruchom(o(), wytnij.toLatin1());
        test::uruchom(o(), usun.toLatin1());
        QCOMPARE(e()->Text(), QStringLiteral("jeden trzy"));
        // A cut with nothing selected must also leave the clipboard alone, or the user would lose
        // what was copied before.
        QCOMPARE(s->text(), QStringLiteral("jeden "));
        QVERIFY(komunikaty_->teksty().isEmpty());

        // Read-only: paste, cut and delete refuse, copy copies.
        tylko_do_odczytu();
        e()->setSelection(0, 5);
        test::uruchom(o(), wklej.toLatin1());
        test::uruchom(o(), wytnij.toLatin1());
        test::uruchom(o(), usun.toLatin1());
        // One message for each refused command, in the order they were run.
        QCOMPARE(komunikaty_->teksty(), (QStringList{ZABLOKOWANE, ZABLOKOWANE, ZABLOKOWANE}));
        QCOMPARE(e()->Text(), QStringLiteral("jeden trzy"));
        // The copy finds "jeden" still selected, so the three refusals left the selection as it
        // was.
        test::uruchom(o(), kopiuj.toLatin1());
        QCOMPARE(s->text(), QStringLiteral("jeden"));
        QCOMPARE(komunikaty_->teksty().size(), 3);
    }

    void zaznacz_linie_i_wszystko()
    {
        e()->setTextAll(QStringLiteral("a\r\n    wcięta linia\r\nc"));
        // The caret stands inside the indented line. The whole line is selected, with its leading
        // blanks but without its line break.
        e()->setCaretXY(7, 2);
        test::uruchom(o(), "MenuItem121Click");
        QCOMPARE(e()->SelText(), QStringLiteral("    wcięta linia"));
        test::uruchom(o(), "MenuItem26Click");
        QCOMPARE(e()->SelText(), e()->Text());
        // Drops the selection left by the previous command, so the next one has to make its own.
        e()->setCaretPos(0);
        test::uruchom(o(), "MenuItem20Click");
        QCOMPARE(e()->SelText(), e()->Text());
        // Selecting works in a read-only document.
        tylko_do_odczytu();
        // The last line has no line break after it, and is selected just the same.
        e()->setCaretXY(1, 3);
        test::uruchom(o(), "MenuItem121Click");
        QCOMPARE(e()->SelText(), QStringLiteral("c"));
        QVERIFY(komunikaty_->teksty().isEmpty());
    }

    void duplikuj_linie_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<int>("linia");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("middle line, pop-up") << "MenuItem580Click" << 2 << "a\r\nbbb\r\nbbb\r\nc";
        // The last line has no break to copy, so one has to be inserted between the two copies.
        QTest::newRow("last line, menu") << "MenuItem581Click" << 3 << "a\r\nbbb\r\nc\r\nc";
        QTest::newRow("first line, menu") << "MenuItem581Click" << 1 << "a\r\na\r\nbbb\r\nc";
    }
    void duplikuj_linie()
    {
        QFETCH(QString, polecenie);
        QFETCH(int, linia);
        QFETCH(QString, wynik);
        e()->setTextAll(QStringLiteral("a\r\nbbb\r\nc"));
        o().edycja->SynEdit1StatusChange(e()); // the items follow the text
        e()->setCaretXY(2, linia);
        test::uruchom(o(), polecenie.toLatin1());
        QCOMPARE(e()->Text(), wynik);
        // The caret is back at its line and column, on the upper copy.
        QCOMPARE(e()->CaretY(), linia);
        // Column 2 exists in every line used: "a" has one character, so its last caret column is 1
        // + 1 = 2.
        QCOMPARE(e()->CaretX(), std::min(2, int(e()->LineText(linia).size()) + 1));
        // Only the rows that run the menu item check the command trace. The pop-up row skips it.
        if (polecenie == QLatin1String("MenuItem581Click")) {
            QCOMPARE(o().slad_polecen[1], QStringLiteral("1:456"));
            QCOMPARE(o().slad_polecen[0], QStringLiteral("1:455"));
        }
        // A single undo removes the copy together with its line break, so the duplication is one
        // undo step.
        e()->undo();
        QCOMPARE(e()->Text(), QStringLiteral("a\r\nbbb\r\nc"));
    }

    void wciecia()
    {
        e()->setTextAll(QStringLiteral("a\r\nb\r\nc"));
        e()->setSelection(0, 4); // lines 1 and 2
        test::uruchom(o(), "MenuItem254Click");
        QCOMPARE(e()->Text(), QStringLiteral("  a\r\n  b\r\nc"));
        // The selection must survive the first indent, since the second one again moves both lines
        // by two blanks.
        test::uruchom(o(), "MenuItem254Click");
        QCOMPARE(e()->Text(), QStringLiteral("    a\r\n    b\r\nc"));
        test::uruchom(o(), "MenuItem257Click");
        QCOMPARE(e()->Text(), QStringLiteral("  a\r\n  b\r\nc"));
        // One undo gives both lines their indentation back, although two lines were changed.
        e()->undo();
        QCOMPARE(e()->Text(), QStringLiteral("    a\r\n    b\r\nc"));
        // A selection ending at a line start leaves that line alone.
        e()->setTextAll(QStringLiteral("a\r\nb\r\nc"));
        e()->setSelection(0, 3);
        test::uruchom(o(), "MenuItem254Click");
        QCOMPARE(e()->Text(), QStringLiteral("  a\r\nb\r\nc"));
        tylko_do_odczytu();
        test::uruchom(o(), "MenuItem257Click");
        QCOMPARE(e()->Text(), QStringLiteral("  a\r\nb\r\nc"));
        QCOMPARE(komunikaty_->teksty(), QStringList{ZABLOKOWANE});
    }

    // --- zoom and non-printing characters ----------------------------------

    void powiekszenie_wszystkich_kart()
    {
        test::dokumenty(o(), {"a", "b", "c"});
        // The size is read and not assumed, so the steps below are checked relative to it.
        const int r = rozmiar_czcionki(e());
        test::uruchom(o(), "MenuItem548Click");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rozmiar_czcionki(o().edytor_karty(i)), r + 1);
        // A tab opened afterwards opens at the enlarged size.
        QVERIFY(otworz_nowa_karte(o()));
        // The new tab is active now, so this reads its editor and not that of the first tab.
        QCOMPARE(rozmiar_czcionki(e()), r + 1);
        o().edycja->ApplicationProperties1Idle();
        QVERIFY(test::wlaczona(o(), "MenuItem549"));
        QVERIFY(test::wlaczona(o(), "MenuItem552"));
        QVERIFY(test::wlaczony_przycisk(o(), "SpeedButton155"));
        // Two steps out from r + 1 pass the starting size and end at r - 1.
        test::uruchom(o(), "MenuItem553Click");
        test::uruchom(o(), "MenuItem553Click");
        QCOMPARE(rozmiar_czcionki(o().edytor_karty(0)), r - 1);
        test::uruchom(o(), "MenuItem549Click");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rozmiar_czcionki(o().edytor_karty(i)), o().ustawienia.standardowy_rozmiar_czcionki);
        // Checked before any idle pass: the command itself turns the reset items off. The idle
        // pass below must then agree with it.
        QVERIFY(!test::wlaczona(o(), "MenuItem549"));
        QVERIFY(!test::wlaczona(o(), "MenuItem552"));
        QVERIFY(!test::wlaczony_przycisk(o(), "SpeedButton155"));
        o().edycja->ApplicationProperties1Idle();
        QVERIFY(!test::wlaczona(o(), "MenuItem549"));
    }

    void granice_powiekszenia_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("po_pierwszym");
        QTest::addColumn<QStringList>("wylaczone");
        // The largest size reached is 51 and the smallest is 2. Each row starts one step away from
        // its limit.
        QTest::newRow("in") << "MenuItem548Click" << 50 << 51
                            << QStringList{"MenuItem548", "MenuItem551", "SpeedButton152"};
        QTest::newRow("out") << "MenuItem553Click" << 3 << 2
                             << QStringList{"MenuItem553", "MenuItem554", "SpeedButton153"};
    }
    void granice_powiekszenia()
    {
        QFETCH(QString, polecenie);
        QFETCH(int, od);
        QFETCH(int, po_pierwszym);
        QFETCH(QStringList, wylaczone);
        test::dokumenty(o(), {"a", "b"});
        // Sets the sizes directly in both tabs, as stepping there would take many commands.
        for (int i = 0; i < 2; ++i)
            ustaw_rozmiar_czcionki(o().edytor_karty(i), od);
        test::uruchom(o(), polecenie.toLatin1());
        QCOMPARE(rozmiar_czcionki(e()), po_pierwszym);
        // The items are still enabled with the size already at the limit. They are looked up as
        // toolbar buttons or as menu items according to the start of the name.
        for (const QString &n : wylaczone)
            QVERIFY(n.startsWith(QLatin1String("Speed")) ? test::wlaczony_przycisk(o(), n.toLatin1())
                                                         : test::wlaczona(o(), n.toLatin1()));
        // The second step would cross the limit, so the size stays where it is in both tabs. It is
        // this step without effect that turns the items off.
        test::uruchom(o(), polecenie.toLatin1());
        QCOMPARE(rozmiar_czcionki(e()), po_pierwszym);
        QCOMPARE(rozmiar_czcionki(o().edytor_karty(1)), po_pierwszym);
        for (const QString &n : wylaczone)
            QVERIFY(!(n.startsWith(QLatin1String("Speed")) ? test::wlaczony_przycisk(o(), n.toLatin1())
                                                           : test::wlaczona(o(), n.toLatin1())));
    }

    void kolko_z_ctrl_powieksza()
    {
        test::dokumenty(o(), {"a", "b"});
        const int r = rozmiar_czcionki(e());
        QWidget *v = e()->viewport();
        // Sends one wheel turn straight to the viewport. An angle of 120 is one notch of an
        // ordinary wheel, and its sign gives the direction.
        auto krec = [&](int kat, Qt::KeyboardModifiers m) {
            QWheelEvent k(QPointF(50, 20), v->mapToGlobal(QPointF(50, 20)), QPoint(), QPoint(0, kat),
                          Qt::NoButton, m, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(v, &k);
        };
        krec(120, Qt::ControlModifier);
        QCOMPARE(rozmiar_czcionki(o().edytor_karty(0)), r + 1);
        QCOMPARE(rozmiar_czcionki(o().edytor_karty(1)), r + 1);
        // Two notches back from r + 1 give r - 1, in the tab that is not active as well.
        krec(-120, Qt::ControlModifier);
        krec(-120, Qt::ControlModifier);
        QCOMPARE(rozmiar_czcionki(o().edytor_karty(1)), r - 1);
        // Ctrl + Shift zooms nothing, not even the editor on its own.
        krec(120, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rozmiar_czcionki(o().edytor_karty(0)), r - 1);
        // The editor's own zoom equals the sum of the steps so far, 1 - 1 - 1 = -1. Had the editor
        // also handled a wheel turn by itself, the number would differ.
        QCOMPARE(int(e()->SendScintilla(QsciScintillaBase::SCI_GETZOOM)), -1);
    }

    void znaki_niedrukowalne()
    {
        test::dokumenty(o(), {"a", "b"});
        QToolButton *b = o().przycisk(QStringLiteral("SpeedButton57"));
        QAction *m = o().pozycja(QStringLiteral("MenuItem683"));
        // With a shortcut assigned, the button's tool tip shows it in brackets after the caption.
        // Without one the brackets must go too.
        m->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
        // Run from the menu, the handler has to press the button in by itself, as nobody clicked
        // it.
        test::uruchom(o(), "MenuItem683Click");
        QVERIFY(b->isChecked());
        QCOMPARE(m->text(), QStringLiteral("Ukryj znaki niedrukowalne"));
        QCOMPARE(b->toolTip(), QStringLiteral("Ukryj znaki niedrukowalne (") + m->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(o().edytor_karty(i)->whitespaceVisibility(), QsciScintilla::WsVisible);
        // A tab opened while the characters are shown must show them from the start.
        QVERIFY(otworz_nowa_karte(o()));
        QCOMPARE(e()->whitespaceVisibility(), QsciScintilla::WsVisible);
        // From the button: the click has turned it already.
        m->setShortcut(QKeySequence());
        // A click flips the checked state before the handler runs. A handler that flipped it again
        // would leave the button pressed in.
        b->click();
        QVERIFY(!b->isChecked());
        QCOMPARE(m->text(), QStringLiteral("Pokaż znaki niedrukowalne"));
        QCOMPARE(b->toolTip(), QStringLiteral("Pokaż znaki niedrukowalne"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(o().edytor_karty(i)->whitespaceVisibility(), QsciScintilla::WsInvisible);
    }

    // --- menu states and the pop-up -----------------------------------------

    void menu_edycja_i_nawias_data()
    {
        // The position is that of the caret, and the character to its right decides.
        QTest::addColumn<int>("pozycja");
        QTest::addColumn<bool>("wlaczona");
        // "f(x, [1], {a: 'b'}, \"c\")"
        QTest::newRow("before (") << 1 << true;
        QTest::newRow("before [") << 5 << true;
        QTest::newRow("before {") << 10 << true;
        QTest::newRow("before '") << 14 << true;
        QTest::newRow("before \"") << 20 << true;
        QTest::newRow("before )") << 23 << true;
        QTest::newRow("before a letter") << 0 << false;
        // The closing bracket is now to the left of the caret and a line break to the right, so
        // the item is off.
        QTest::newRow("after the last character") << 24 << false;
    }
    void menu_edycja_i_nawias()
    {
        QFETCH(int, pozycja);
        QFETCH(bool, wlaczona);
        e()->setTextAll(QStringLiteral("f(x, [1], {a: 'b'}, \"c\")\r\ndalej"));
        e()->setCaretPos(pozycja);
        // Opening the "Edycja" menu runs its handler.
        emit o().podmenu(QStringLiteral("MenuItem7"))->aboutToShow();
        // The item follows the caret without an idle pass, because opening the menu refreshes it.
        QCOMPARE(test::wlaczona(o(), "MenuItem687"), wlaczona);
    }

    void odpowiadajacy_nawias_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("do_");
        // Positions run on across line breaks, each counting two: the opening bracket is at 1 and
        // the closing one at 15.
        const QString wywolanie = QStringLiteral("f(a,\r\n  b,\r\n  c);");
        QTest::newRow("( to ) two lines down") << wywolanie << 1 << 15;
        QTest::newRow(") back to (") << wywolanie << 15 << 1;
        // The inner pair at 2 and 4 has to be skipped, so the outer bracket at 0 meets the one at
        // 6.
        QTest::newRow("nested [") << QStringLiteral("[a[b]c]") << 0 << 6;
        QTest::newRow("inner ]") << QStringLiteral("[a[b]c]") << 4 << 2;
        // With no partner the caret stays where it was, and no message is shown.
        QTest::newRow("unmatched") << QStringLiteral("{ a") << 0 << 0;
        QTest::newRow("quote to quote") << QStringLiteral("x = \"abc\";") << 4 << 8;
        QTest::newRow("closing quote back") << QStringLiteral("x = 'abc';") << 8 << 4;
        QTest::newRow("not a bracket") << QStringLiteral("abc") << 1 << 1;
    }
    void odpowiadajacy_nawias()
    {
        QFETCH(QString, tekst);
        QFETCH(int, od);
        QFETCH(int, do_);
        e()->setTextAll(tekst);
        e()->setCaretPos(od);
        tylko_do_odczytu(); // moving the caret is allowed there
        test::uruchom(o(), "MenuItem687Click");
        QCOMPARE(e()->CaretPos(), do_);
        // The command only moves the caret. It does not select the text between the two brackets.
        QVERIFY(!e()->SelAvail());
        QVERIFY(komunikaty_->teksty().isEmpty());
    }

    // Checks the quote search by itself, without an editor: a line, the style of each character,
    // the position of a quote, and the position of its partner, or -1 if there is none.
    void cudzyslowy_data()
    {
        QTest::addColumn<QString>("linia");
        QTest::addColumn<QList<int>>("style");
        QTest::addColumn<int>("pozycja");
        QTest::addColumn<int>("partner");
        // One style everywhere: counting decides.
        const QList<int> jeden(12, 0);
        // The quotes are at 2, 4, 8 and 10. An odd one in the count opens a pair and looks right,
        // an even one closes it and looks left. The quote at 8 is the third, so its partner is at
        // 10.
        QTest::newRow("first of a pair") << "a 'b' c 'd'" << jeden << 2 << 4;
        QTest::newRow("second of a pair") << "a 'b' c 'd'" << jeden << 4 << 2;
        QTest::newRow("third: to the right") << "a 'b' c 'd'" << jeden << 8 << 10;
        // The quote at 8 is the fifth, so it looks right first. Nothing is there, and the nearest
        // one to the left, at 6, is taken instead.
        QTest::newRow("last, none to the right") << "'a' 'b' 'c" << QList<int>(10, 0) << 8 << 6;
        QTest::newRow("alone") << "a ' b" << QList<int>(5, 0) << 2 << -1;
        // A string token of its own: its other end.
        QTest::newRow("token start") << "x=\"a'b\"+'" << QList<int>{0, 0, 5, 5, 5, 5, 5, 0, 0} << 2 << 6;
        QTest::newRow("token end") << "x=\"a'b\"+'" << QList<int>{0, 0, 5, 5, 5, 5, 5, 0, 0} << 6 << 2;
        // A quote in another style does not count.
        QTest::newRow("other style skipped") << "' '\"'" << QList<int>{0, 0, 1, 2, 0} << 0 << 4;
    }
    // In the last row the apostrophe at 2 has style 1 and the one at 0 has style 0, so the search
    // passes over it and ends at 4.
    void cudzyslowy()
    {
        QFETCH(QString, linia);
        QFETCH(QList<int>, style);
        QFETCH(int, pozycja);
        QFETCH(int, partner);
        QCOMPARE(odpowiadajacy_cudzyslow(linia, style, pozycja), partner);
    }

    void filtr_menu_edytora_data()
    {
        QTest::addColumn<int>("tryb");
        QTest::addColumn<bool>("walidacja");
        QTest::addColumn<QStringList>("pierwsze");
        QTest::addColumn<int>("ile");
        // The modes are 0 for the text, 1 for the status bar and 2 for the gutter. The last column
        // counts the visible entries, separators included.
        QTest::newRow("text") << 0 << false << QStringList{"Cofnij", "Ponów", "MenuItem87", "Wytnij"} << 38;
        // With the validation list open the menu has three more entries, 41 against 38, and the
        // two for moving between messages come first.
        QTest::newRow("text, validation open")
            << 0 << true << QStringList{"Przejdź do następnego komunikatu", "Przejdź do poprzedniego komunikatu"}
            << 41;
        QTest::newRow("status bar") << 1 << false << QStringList{"Język dokumentu: HTML 5", "Język dokumentu: XHTML"}
                                    << 12;
        QTest::newRow("gutter") << 2 << false
                                << QStringList{"Idź do zakładki", "Ustaw/usuń zakładkę", "Usuń wszystkie zakładki",
                                               "MenuItem324", "Lista zadań do wykonania", "MenuItem550",
                                               "Zwiększ rozmiar tekstu", "Zmniejsz rozmiar tekstu",
                                               "Przywróć standardowy rozmiar tekstu"}
                                << 9;
    }
    void filtr_menu_edytora()
    {
        QFETCH(int, tryb);
        QFETCH(bool, walidacja);
        QFETCH(QStringList, pierwsze);
        QFETCH(int, ile);
        // A child widget counts as visible only while its window is shown, so the window has to
        // come before the list.
        o().show();
        o().ListBox1->setVisible(walidacja);
        QMenu *m = o().popup(QStringLiteral("PM_SynEdit"));
        // The mode must be set before the signal, since the filter runs when the menu is about to
        // open. Emitting the signal runs it without opening a real menu.
        o().edycja->tryb_menu_edytora = quint8(tryb);
        emit m->aboutToShow();
        const QStringList w = widoczne(m);
        QCOMPARE(w.mid(0, pierwsze.size()), pierwsze);
        QCOMPARE(w.size(), ile);
        if (tryb == 1)
            for (const QString &p : w)
                QVERIFY2(p.startsWith(QStringLiteral("Język dokumentu: ")), qPrintable(p));
    }

    void menu_z_marginesu_i_paska_stanu()
    {
        o().resize(700, 500);
        o().show();
        QVERIFY(QTest::qWaitForWindowExposed(&o()));
        QMenu *m = o().popup(QStringLiteral("PM_SynEdit"));
        // A right press in the gutter: the bookmark pop-up.
        QTest::mousePress(e()->viewport(), Qt::RightButton, {}, QPoint(5, 10));
        // Waits for the menu, which need not be open yet when the press returns.
        QTRY_VERIFY(m->isVisible());
        QCOMPARE(o().edycja->tryb_menu_edytora, quint8(2));
        QVERIFY(widoczne(m).contains(QStringLiteral("Ustaw/usuń zakładkę")));
        QVERIFY(!widoczne(m).contains(QStringLiteral("Wytnij")));
        m->hide();
        // Closing the menu puts the mode back to 0. Otherwise the next opening in the text would
        // still show only the bookmark entries.
        QCOMPARE(o().edycja->tryb_menu_edytora, quint8(0));
        // A right press on the language panel: the twelve languages.
        QLabel *p7 = o().StatusBar1->panel(7);
        // A left click on the same panel must not open the menu.
        QTest::mouseClick(p7, Qt::LeftButton);
        QVERIFY(!m->isVisible());
        QTest::mousePress(p7, Qt::RightButton);
        QTRY_VERIFY(m->isVisible());
        QCOMPARE(widoczne(m).size(), 12);
        m->hide();
        // Searches the whole trace, because the place of the entry in it does not matter here.
        QVERIFY(std::find(o().slad_polecen.begin(), o().slad_polecen.end(), QStringLiteral("1:786"))
                != o().slad_polecen.end());
        // In the text: every item.
        emit e()->customContextMenuRequested(QPoint(e()->viewport()->width() - 20, 10));
        QTRY_VERIFY(m->isVisible());
        // The cut command is back, so nothing of the language filter is left over from the
        // previous opening.
        QVERIFY(widoczne(m).contains(QStringLiteral("Wytnij")));
        m->hide();
    }

    void pasek_stanu()
    {
        o().resize(900, 500);
        o().show();
        QVERIFY(QTest::qWaitForWindowExposed(&o()));
        test::SkryptDialogow skrypt;
        // The script only checks that the dialog is the one for going to a line. The number of
        // dialogs shown is compared below.
        skrypt.skrypt = [](QDialog *d) { QVERIFY(qobject_cast<TForm9 *>(d)); };
        o().edycja->SynEdit1StatusChange(e()); // go to line needs text
        e()->setTextAll(QStringLiteral("a\r\nb"));
        o().edycja->SynEdit1StatusChange(e());
        // A double click on the caret position panel opens that dialog.
        QTest::mouseDClick(o().StatusBar1->panel(0), Qt::LeftButton);
        QCOMPARE(skrypt.pokazane, 1);
        const auto &s = o().slad_polecen;
        const auto idz = std::find(s.begin(), s.end(), QStringLiteral("1:230"));
        // The dialog's own entry has to stand directly in front of the entry of the command that
        // opened it.
        QVERIFY(idz != s.end() && idz != s.begin() && *(idz - 1) == QStringLiteral("9:1"));
        // The overwrite panel sends Insert, pressed and released, to the
        // widget with the focus.
        LapaczKlawiszy lapacz;
        e()->setFocus();
        // A window that is exposed but not active may have no focus widget. The editor is watched
        // in that case.
        QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : e();
        cel->installEventFilter(&lapacz);
        o().edycja->akcja_panelu(2);
        // Lets queued events through before the recorded keys are compared.
        QCoreApplication::processEvents();
        QCOMPARE(lapacz.klawisze, QList<int>{Qt::Key_Insert});
        // Other panels do nothing.
        o().edycja->akcja_panelu(4);
        // Still the one dialog from the double click, so panel 4 opened nothing.
        QCOMPARE(skrypt.pokazane, 1);
    }

    void klawisz_delete_dziala_raz_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("do_");
        QTest::addColumn<QString>("wynik");
        // The rows are chosen so that a second deletion would show: "abc" would end as "c" and not
        // "bc".
        QTest::newRow("one character") << "abc" << 0 << 0 << "bc";
        // Removing 1 to 3 leaves "ad". A further deletion at the caret would also take the "d".
        QTest::newRow("the selection only") << "abcd" << 1 << 3 << "ad";
        QTest::newRow("one empty line") << "\r\n" << 0 << 0 << "\r\n";
        // One press removes both characters of a line break together, never half of it.
        QTest::newRow("two empty lines join") << "\r\n\r\n" << 0 << 0 << "\r\n";
        QTest::newRow("empty") << "" << 0 << 0 << "";
        // The letter at position 1 takes more than one byte in UTF-8. Positions count characters,
        // and it has to go as a whole.
        QTest::newRow("a Polish letter") << "żółw" << 1 << 1 << "żłw";
    }
    void klawisz_delete_dziala_raz()
    {
        QFETCH(QString, tekst);
        QFETCH(int, od);
        QFETCH(int, do_);
        QFETCH(QString, wynik);
        o().show();
        // Shortcuts work only in an active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&o()));
        // With this shortcut both the menu command and the editor's own key handling could answer
        // Delete. Exactly one of them may act.
        o().pozycja(QStringLiteral("MenuItem12"))->setShortcut(QKeySequence(Qt::Key_Delete));
        e()->setTextAll(tekst);
        e()->setSelection(od, do_);
        e()->setFocus();
        QTest::keyClick(e(), Qt::Key_Delete);
        QCOMPARE(e()->Text(), wynik);
        QVERIFY(komunikaty_->teksty().isEmpty());
    }

    void klawisz_delete_innego_polecenia()
    {
        // Given to another command, Delete runs that command alone.
        o().show();
        QVERIFY(QTest::qWaitForWindowActive(&o()));
        // Takes Delete away from its usual command first. Qt runs neither of two enabled actions
        // that share one shortcut.
        o().pozycja(QStringLiteral("MenuItem12"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        o().pozycja(QStringLiteral("MenuItem581"))->setShortcut(QKeySequence(Qt::Key_Delete));
        e()->setTextAll(QStringLiteral("abc"));
        // The duplicate command is disabled without text, and this refresh enables it. A disabled
        // action would not take the key.
        o().edycja->SynEdit1StatusChange(e());
        e()->setCaretPos(0);
        e()->setFocus();
        QTest::keyClick(e(), Qt::Key_Delete);
        // Both copies are complete, so the key did not delete a character as well.
        QCOMPARE(e()->Text(), QStringLiteral("abc\r\nabc"));
        // With no command on it, Delete still deletes.
        o().pozycja(QStringLiteral("MenuItem581"))->setShortcut(QKeySequence());
        // The caret is back at the start of the upper copy, so that copy loses its first letter.
        QTest::keyClick(e(), Qt::Key_Delete);
        QCOMPARE(e()->Text(), QStringLiteral("bc\r\nabc"));
    }

    void klawisz_delete_tylko_do_odczytu_data()
    {
        QTest::addColumn<bool>("zaznaczenie");
        // "Usuń" is enabled only with a selection: then it is the one that refuses.
        QTest::newRow("with a selection") << true;
        QTest::newRow("without one") << false;
    }
    // In both rows the text must stay as it is. Only the command shows the message, so without a
    // selection the key is refused silently.
    void klawisz_delete_tylko_do_odczytu()
    {
        QFETCH(bool, zaznaczenie);
        o().show();
        QVERIFY(QTest::qWaitForWindowActive(&o()));
        o().pozycja(QStringLiteral("MenuItem12"))->setShortcut(QKeySequence(Qt::Key_Delete));
        e()->setTextAll(QStringLiteral("abc"));
        // Equal ends make an empty selection, with the caret at 1.
        e()->setSelection(1, zaznaczenie ? 2 : 1);
        // Comes after the selection, because the idle pass inside it also decides whether the
        // delete item is enabled.
        tylko_do_odczytu();
        e()->setFocus();
        QTest::keyClick(e(), Qt::Key_Delete);
        QCOMPARE(e()->Text(), QStringLiteral("abc"));
        QCOMPARE(komunikaty_->teksty(), zaznaczenie ? QStringList{ZABLOKOWANE} : QStringList());
    }

    // --- bookmarks --------------------------------------------------------------

    void zakladki()
    {
        QStringList linie;
        for (int i = 1; i <= 12; ++i)
            linie << QStringLiteral("linia %1").arg(i);
        e()->setTextAll(linie.join(QStringLiteral("\r\n")));
        e()->setCaretXY(3, 5);
        test::uruchom(o(), "MenuItem306Click"); // "Ustaw/usuń zakładkę" > 2
        int linia = 0, kolumna = 0;
        QVERIFY(e()->GetBookMark(2, &linia, &kolumna));
        QCOMPARE(linia, 5);
        // The same bookmark has an item in two menus, and both have to be ticked.
        QVERIFY(o().pozycja(QStringLiteral("MenuItem306"))->isChecked());
        QVERIFY(o().pozycja(QStringLiteral("MenuItem330"))->isChecked());
        QVERIFY(test::wlaczona(o(), "MenuItem316"));
        QVERIFY(test::wlaczona(o(), "MenuItem345"));
        // Bookmarks are saved with the document by default, so setting one counts as a change.
        QVERIFY(e()->Modified());
        // Moved from another line, then removed on its own line.
        e()->setCaretXY(4, 9);
        test::uruchom(o(), "MenuItem306Click");
        QVERIFY(e()->GetBookMark(2, &linia, &kolumna));
        QCOMPARE(linia, 9);
        QCOMPARE(kolumna, 4);
        QVERIFY(o().pozycja(QStringLiteral("MenuItem306"))->isChecked());
        e()->setCaretXY(1, 9);
        // The bookmark was set in column 4 and the caret is in column 1. Only the line has to
        // match for it to be removed.
        test::uruchom(o(), "MenuItem306Click");
        QVERIFY(!e()->GetBookMark(2, &linia));
        QVERIFY(!o().pozycja(QStringLiteral("MenuItem306"))->isChecked());
        QVERIFY(!test::wlaczona(o(), "MenuItem316"));

        // "7" goes to bookmark 7 through MenuItem322, and the items of 6 and
        // 9 are the main menu's MenuItem323 and MenuItem320.
        e()->setCaretXY(2, 3);
        test::uruchom(o(), "MenuItem311Click");
        e()->setCaretXY(1, 11);
        test::uruchom(o(), "MenuItem310Click");
        test::uruchom(o(), "MenuItem313Click");
        QVERIFY(test::wlaczona(o(), "MenuItem323"));
        QVERIFY(test::wlaczona(o(), "MenuItem320"));
        QVERIFY(!test::wlaczona(o(), "MenuItem319"));
        e()->setCaretXY(1, 1);
        test::uruchom(o(), "MenuItem322Click");
        QCOMPARE(e()->CaretY(), 3);
        QCOMPARE(e()->CaretX(), 2);

        // Bookmarks stay with their lines while the text changes above them.
        e()->setCaretXY(1, 1);
        e()->setSelText(QStringLiteral("nowa\r\nnowa\r\n"));
        e()->setCaretXY(1, 1);
        test::uruchom(o(), "MenuItem322Click");
        QCOMPARE(e()->CaretY(), 5);
        QCOMPARE(e()->LineText(5), QStringLiteral("linia 3"));

        // Going works in a read-only document; setting does not.
        tylko_do_odczytu();
        test::uruchom(o(), "MenuItem323Click");
        QCOMPARE(e()->CaretY(), 13);
        test::uruchom(o(), "MenuItem304Click");
        test::uruchom(o(), "MenuItem347Click");
        // Setting one bookmark and removing them all are each refused with a message. Bookmark 0
        // is therefore not set, and bookmark 6 is still there.
        QCOMPARE(komunikaty_->teksty(), (QStringList{ZABLOKOWANE, ZABLOKOWANE}));
        QVERIFY(!e()->GetBookMark(0, &linia));
        QVERIFY(e()->GetBookMark(6, &linia));

        o().tylko_do_odczytu_kart.at(0) = false;
        // Clearing the flag alone is not enough. The idle pass makes the editor writable again and
        // enables the item.
        o().edycja->ApplicationProperties1Idle();
        QVERIFY(test::wlaczona(o(), "MenuItem347"));
        test::uruchom(o(), "MenuItem347Click");
        for (int nr = 0; nr < 10; ++nr)
            QVERIFY(!e()->GetBookMark(nr, &linia));
        // The item for going to bookmark 6 turns off at once, while the items for removing all are
        // checked after an idle pass.
        QVERIFY(!test::wlaczona(o(), "MenuItem323"));
        o().edycja->ApplicationProperties1Idle();
        QVERIFY(!test::wlaczona(o(), "MenuItem347"));
        QVERIFY(!test::wlaczona(o(), "MenuItem348"));
    }

    void zakladka_bez_zapisu_nie_zmienia_dokumentu()
    {
        // With saving of bookmarks turned off they are not part of the document, so setting one
        // must not mark it as modified.
        o().ustawienia.zapisuj_zakladki = QStringLiteral("0");
        e()->setTextAll(QStringLiteral("a\r\nb"));
        e()->setModified(false);
        test::uruchom(o(), "MenuItem305Click");
        QVERIFY(e()->GetBookMark(1, nullptr));
        QVERIFY(!e()->Modified());
    }

    // --- idle and status ------------------------------------------------------------

    void stan_bezczynnosci()
    {
        test::dokumenty(o(), {"jeden", "dwa"});
        Edycja &ed = *o().edycja;
        StanPrzelacznikow s;
        // The state is captured by reference, so changing s below changes what the idle handler
        // reads next.
        ed.przelaczniki = [&s] { return s; };
        s.caps = true;
        s.scroll = true;
        // Makes the next idle pass read the lock keys again. Without this call the pass keeps the
        // values it read last, as the second pass below shows.
        ed.odswiez_przelaczniki();
        ed.ApplicationProperties1Idle();
        QCOMPARE(o().StatusBar1->tekst(3), QStringLiteral(" CAPS"));
        QCOMPARE(o().StatusBar1->tekst(4), QString());
        QCOMPARE(o().StatusBar1->tekst(5), QStringLiteral(" SCROLL"));
        s = {};
        s.num = true;
        ed.ApplicationProperties1Idle();
        // Read again only after a while.
        QCOMPARE(o().StatusBar1->tekst(3), QStringLiteral(" CAPS"));
        ed.odswiez_przelaczniki();
        ed.ApplicationProperties1Idle();
        QCOMPARE(o().StatusBar1->tekst(3), QString());
        QCOMPARE(o().StatusBar1->tekst(4), QStringLiteral(" NUM"));

        // The selection group follows the selection.
        e()->setSelection(0, 1);
        ed.ApplicationProperties1Idle();
        // A sample of the commands that need a selection, from several menus. The buttons are
        // checked apart because they are looked up in another way.
        for (const char *n : {"MenuItem8", "MenuItem10", "MenuItem12", "MenuItem217", "MenuItem358",
                              "MenuItem128", "MenuItem254", "MenuItem257", "MenuItem729", "MenuItem987"})
            QVERIFY2(test::wlaczona(o(), n), n);
        for (const char *n : {"SpeedButton13", "SpeedButton7", "SpeedButton50"})
            QVERIFY2(test::wlaczony_przycisk(o(), n), n);
        e()->setCaretPos(0);
        ed.ApplicationProperties1Idle();
        for (const char *n : {"MenuItem8", "MenuItem27", "MenuItem302", "MenuItem730"})
            QVERIFY2(!test::wlaczona(o(), n), n);
        QVERIFY(!test::wlaczony_przycisk(o(), "SpeedButton14"));

        // Undo and redo.
        QVERIFY(!test::wlaczona(o(), "MenuItem40"));
        // Typing gives undo something to take back, while redo stays off until something has been
        // undone.
        e()->setSelText(QStringLiteral("x"));
        ed.ApplicationProperties1Idle();
        QVERIFY(test::wlaczona(o(), "MenuItem40"));
        QVERIFY(test::wlaczona(o(), "MenuItem88"));
        QVERIFY(test::wlaczony_przycisk(o(), "SpeedButton6"));
        QVERIFY(!test::wlaczona(o(), "MenuItem41"));
        e()->undo();
        ed.ApplicationProperties1Idle();
        QVERIFY(test::wlaczona(o(), "MenuItem89"));

        // Paste follows the clipboard.
        QGuiApplication::clipboard()->clear();
        // Lets a clipboard notification arrive before the idle pass decides about pasting.
        QCoreApplication::processEvents();
        ed.ApplicationProperties1Idle();
        QVERIFY(!test::wlaczona(o(), "MenuItem11"));
        QGuiApplication::clipboard()->setText(QStringLiteral("schowek"));
        QCoreApplication::processEvents();
        ed.ApplicationProperties1Idle();
        QVERIFY(test::wlaczona(o(), "MenuItem11"));
        QVERIFY(test::wlaczony_przycisk(o(), "SpeedButton9"));

        // The validation list's items.
        o().show();
        o().ListBox1->show();
        ed.ApplicationProperties1Idle();
        QVERIFY(test::wlaczona(o(), "MenuItem362"));
        QVERIFY(test::wlaczona(o(), "MenuItem366"));
        // Enabled by hand, so finding it disabled after the list is hidden proves that the idle
        // pass did it.
        o().pozycja(QStringLiteral("MenuItem291"))->setEnabled(true);
        o().ListBox1->hide();
        ed.ApplicationProperties1Idle();
        QVERIFY(!test::wlaczona(o(), "MenuItem362"));
        QVERIFY(!test::wlaczona(o(), "MenuItem291"));

        // The read-only state follows the tab's flag, not the title.
        o().setWindowTitle(QStringLiteral("Marlune - /tmp/[tylko do odczytu]/plik.html"));
        // The path in the title contains the very words that mark a read-only document, and the
        // editor must stay writable all the same.
        ed.ApplicationProperties1Idle();
        QVERIFY(!e()->ReadOnly());
        o().tylko_do_odczytu_kart.at(1) = true;
        // The flag belongs to the second tab only. Switching there and back, each time with an
        // idle pass, must lock and then unlock the active editor.
        o().PageControl1->setCurrentIndex(1);
        ed.ApplicationProperties1Idle();
        QVERIFY(e()->ReadOnly());
        o().PageControl1->setCurrentIndex(0);
        ed.ApplicationProperties1Idle();
        QVERIFY(!e()->ReadOnly());
    }

    void bezczynnosc_z_petli_zdarzen()
    {
        // The idle handler runs by itself whenever the loop waits.
        Edycja &ed = *o().edycja;
        bool zapytano = false;
        ed.przelaczniki = [&zapytano] {
            zapytano = true;
            // The fields are caps, num and scroll in this order, so only the first panel gets a
            // text.
            return StanPrzelacznikow{true, false, false};
        };
        ed.odswiez_przelaczniki();
        QEventLoop petla;
        QTimer::singleShot(50, &petla, &QEventLoop::quit);
        // Nothing here calls the idle handler. The loop runs for 50 ms and has to call it when it
        // runs out of events.
        petla.exec();
        QVERIFY(zapytano);
        QCOMPARE(o().StatusBar1->tekst(3), QStringLiteral(" CAPS"));
    }

    void zmiana_stanu_edytora()
    {
        o().show();
        e()->setTextAll(QStringLiteral("ab\r\ncd"));
        e()->setModified(false);
        e()->setCaretXY(2, 2);
        // Repeated until it holds, because the refresh is queued and not done inside the caret
        // move. The panel shows the line first, then the column.
        QTRY_COMPARE(o().StatusBar1->tekst(0), QStringLiteral("2 : 2"));
        QCOMPARE(o().StatusBar1->tekst(1), QString());
        e()->setSelText(QStringLiteral("x"));
        // The inserted character moves the caret from column 2 to 3 and marks the document as
        // modified, which also puts a star on the tab.
        QTRY_COMPARE(o().StatusBar1->tekst(0), QStringLiteral("2 : 3"));
        QCOMPARE(o().StatusBar1->tekst(1), QStringLiteral(" Zmodyfikowano"));
        QCOMPARE(o().PageControl1->tabText(0), QStringLiteral("*Bez nazwy"));
        // While the status is held, nothing changes: the editor has
        // reported the move, and the refresh that report queued has run (a
        // call queued after the report runs after it).
        o().powloka->wstrzymaj_stan_edytora = 1;
        QSignalSpy ruch(e(), &QsciScintilla::cursorPositionChanged);
        e()->setCaretXY(1, 1);
        QTRY_VERIFY(!ruch.isEmpty());
        bool po_odswiezeniu = false;
        // Without this marker the check below could pass merely because the refresh had not run
        // yet.
        QMetaObject::invokeMethod(o().edycja, [&po_odswiezeniu] { po_odswiezeniu = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(po_odswiezeniu);
        QCOMPARE(o().StatusBar1->tekst(0), QStringLiteral("2 : 3"));
    }

    void klik_w_pasek_narzedzi_oddaje_fokus()
    {
        o().show();
        QVERIFY(QTest::qWaitForWindowActive(&o()));
        o().ListBox1->show();
        o().ListBox1->setFocus();
        // The list must really have the focus first, or its return to the editor would prove
        // nothing.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o().ListBox1));
        // A click on the toolbar itself, between its buttons.
        const QPointF p(2, 2);
        // Only the release is sent, straight to the toolbar, so the handler has to react to that
        // event alone.
        QMouseEvent zwolnienie(QEvent::MouseButtonRelease, p, o().ToolBar1->mapToGlobal(p), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(o().ToolBar1, &zwolnienie);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e()));
        // The click is also recorded as a command in the trace.
        QVERIFY(std::find(o().slad_polecen.begin(), o().slad_polecen.end(), QStringLiteral("1:784"))
                != o().slad_polecen.end());
    }
};

// The class is defined in a .cpp file and uses Q_OBJECT, so the generated .moc file has to be
// included after it.
MARLUNE_TEST_MAIN(TestPolecenia)
#include "test_polecenia.moc"
