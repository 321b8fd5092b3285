// The menu tree, toolbars and pop-ups as the main window builds them: the
// index paths are the stored shortcut format, so they are checked exactly.
#include "ProgramTestow.h"

#include "shell/TabelaMenu.h"
#include "shell/KartyWieloRzedowe.h"
#include "shell/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Compares the main window's menus, toolbars, pop-ups, accessible names and layout with literal
// expected values. Qt Test runs the private slots in order of declaration, after initTestCase and
// before cleanupTestCase, and a slot with a matching _data slot runs once per row of that table.
// The tests share one window, okno, except for obslugi_po_nazwie, which builds its own. The tests
// that show the shared window hide it at the end, and those that switch a page select the first
// one again, so order and leftover state matter when a test is added.
class TestMenu : public QObject {
    Q_OBJECT
    TForm1 *okno = nullptr;
    // Deletes its folder when the test object is destroyed, which comes after cleanupTestCase has
    // deleted the window using it.
    QTemporaryDir dom_;

    // Counts the entries below a menu at any depth. Separators and submenu heads count too, the
    // menu's own heading does not: a menu with two plain entries and a submenu of three gives 2 +
    // 1 + 3 = 6.
    static int policz(QMenu *m)
    {
        int n = 0;
        for (QAction *a : m->actions()) {
            ++n;
            if (a->menu())
                n += policz(a->menu());
        }
        return n;
    }

private slots:
    void initTestCase()
    {
        // Start-up reads and writes the settings store: keep it away from
        // the user's own folders.
        QVERIFY(dom_.isValid());
        // Both variables must be set before the window is constructed below, as start-up already
        // touches the settings store.
        qputenv("HOME", dom_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dom_.path() + QStringLiteral("/config")).toUtf8());
        okno = new TForm1;
    }
    // The window has no parent, so this is its release; deleting the null pointer left by a failed
    // initTestCase does nothing.
    void cleanupTestCase() { delete okno; }

    void naglowki_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<int>("pozycji");
        // The order is the expected order in the menu bar, since the row's position becomes nr.
        // The counts are those of policz and add up to 703, the number of paths that sumy expects,
        // so adding a menu entry means changing both places.
        const struct { const char *p; int n; } t[] = {
            {"Plik", 91}, {"Edycja", 70}, {"Tekst", 34}, {"Wstaw", 238}, {"Style CSS", 15},
            {"JavaScript", 109}, {"PHP i MySQL", 73}, {"Wyrównanie", 18}, {"Walidacja", 11},
            {"Ustawienia i opcje edytora", 24}, {"Pomoc", 20}};
        int i = 0;
        for (const auto &w : t) {
            // The captions hold Polish letters, so they are decoded as UTF-8 before being compared
            // with the text of the action.
            QTest::newRow(w.p) << i << QString::fromUtf8(w.p) << w.n;
            ++i;
        }
    }
    void naglowki()
    {
        QFETCH(int, nr);
        QFETCH(QString, podpis);
        QFETCH(int, pozycji);
        const auto naglowki = okno->MainMenu1->actions();
        // A failed QCOMPARE returns from the slot, so the indexing by nr below stays within the
        // list.
        QCOMPARE(naglowki.size(), 11);
        QCOMPARE(naglowki[nr]->text(), podpis);
        QCOMPARE(policz(naglowki[nr]->menu()), pozycji);
    }

    void sumy()
    {
        // Equals the sum of the eleven counts in naglowki_data, so the menu bar's headings have no
        // path of their own in this list, while separators and submenu heads do.
        QCOMPARE(okno->sciezki_menu().size(), 703);
        int separatory = 0, bez_podpisu = 0;
        for (const QString &s : okno->sciezki_menu()) {
            QAction *a = okno->pozycja_sciezki(s);
            QVERIFY(a);
            // Separators are sorted out first: one without text would otherwise also be counted
            // among the entries without a caption.
            if (a->isSeparator())
                ++separatory;
            else if (a->text().isEmpty())
                ++bez_podpisu;
        }
        QCOMPARE(separatory, 56);
        // Entries that are not separators and yet have an empty text, such as the recent file
        // entry 0.3.0 checked in sciezki_data.
        QCOMPARE(bez_podpisu, 30);
    }

    void sciezki_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("obsluga");
        // Path numbers start at zero: 0.2 is the third entry of the first heading. The last column
        // is the handler's name, which is looked up by name and need not match the entry's own
        // name.
        QTest::newRow("Otwórz") << "0.2" << "MenuItem4" << "Otwórz" << "MenuItem4Click";
        QTest::newRow("Okienko wyboru") << "0.0.13" << "MenuItem570" << "Okienko wyboru"
                                        << "MenuItem570Click";
        // Entry and handler numbers differ on purpose here: MenuItem673 runs the handler named
        // after MenuItem245. The row for 5.5 below is another such case.
        QTest::newRow("shared handler") << "0.21" << "MenuItem673" << "Zamknij inne karty"
                                        << "MenuItem245Click";
        QTest::newRow("bookmark 0") << "1.28.0" << "MenuItem314" << "0" << "MenuItem314Click";
        QTest::newRow("four levels") << "5.19.0.0" << "MenuItem834" << "onafterprint"
                                     << "MenuItem834Click";
        QTest::newRow("recent entry") << "0.3.0" << "MenuItem127" << "" << "MenuItem127Click";
        // A head that opens a submenu has an object name but no handler, so the empty last column
        // is really compared here.
        QTest::newRow("submenu head") << "0.3" << "MenuItem125" << "Ostatnio otwierane" << "";
        // An empty name column makes sciezki skip both the name and the handler, leaving the
        // caption and the position. The caption is the raw text, with the doubled ampersand that
        // Qt draws as a single one.
        QTest::newRow("ampersand") << "3.27.1" << "" << "Ampersand &&" << "";
        // The blank at the end belongs to the caption; the comparison is exact, so trimming it in
        // the table or in the window would fail this row.
        QTest::newRow("trailing blank") << "7.15" << "" << "do góry " << "";
        QTest::newRow("two blanks") << "10.0" << "" << "Pomoc online  " << "";
        QTest::newRow("if") << "5.5" << "MenuItem389" << "Instrukcja if" << "MenuItem99Click";
    }
    // Checks a path twice: through the window's own lookup, and by walking the menus number by
    // number, which must end at the very same action.
    void sciezki()
    {
        QFETCH(QString, sciezka);
        QFETCH(QString, nazwa);
        QFETCH(QString, podpis);
        QFETCH(QString, obsluga);
        QAction *a = okno->pozycja_sciezki(sciezka);
        QVERIFY2(a, qPrintable(sciezka));
        if (!nazwa.isEmpty())
            QCOMPARE(a->objectName(), nazwa);
        QCOMPARE(a->text(), podpis);
        if (!nazwa.isEmpty())
            QCOMPARE(a->property("obsluga").toString(), obsluga);
        // The path is the position among the parent's children.
        const QStringList czesci = sciezka.split('.');
        QMenu *m = okno->MainMenu1->actions().at(czesci[0].toInt())->menu();
        for (int i = 1; i < czesci.size() - 1; ++i)
            m = m->actions().at(czesci[i].toInt())->menu();
        QCOMPARE(m->actions().at(czesci.last().toInt()), a);
    }

    void ukryte_i_wylaczone()
    {
        // The design's states; handlers change them at run time.
        QStringList ukryte;
        QStringList wylaczone;
        // Reads the design table rather than the window, so states changed at run time cannot
        // affect the result.
        for (int i = 0; i < marlune::liczba_pozycji_menu; ++i) {
            const auto &p = marlune::tabela_menu[i];
            // Rows of a level below 2 are left out of both lists.
            if (p.poziom < 2)
                continue;
            if (!p.widoczna)
                ukryte << QString::fromLatin1(p.sciezka);
            if (!p.aktywna)
                wylaczone << QString::fromLatin1(p.sciezka);
        }
        // The lists are compared in order, so the paths must stand here in the order of the table.
        QCOMPARE(ukryte, QStringList({"9.10", "9.11", "10.9"}));
        QCOMPARE(wylaczone, QStringList({"1.37"}));
    }

    void paski()
    {
        QCOMPARE(okno->PageControl2->count(), 8);
        const QStringList strony = {"Wstawianie", "Tekst", "Wyrównanie", "Tabela", "Formularz",
                                    "JavaScript", "Style CSS", "PHP i MySQL"};
        for (int i = 0; i < strony.size(); ++i)
            QCOMPARE(okno->PageControl2->tabText(i), strony[i]);
        // Anchored at both ends, so that a longer object name merely containing this pattern is
        // not counted.
        const QRegularExpression nazwa("^SpeedButton\\d+$");
        // Counts widgets of whatever class, hence buttons and blank spacers together; the search
        // for QToolButton below finds the buttons alone, 156 - 14 = 142.
        QCOMPARE(okno->findChildren<QWidget *>(nazwa).size(), 156);
        const auto przyciski = okno->findChildren<QToolButton *>(nazwa);
        QCOMPARE(przyciski.size(), 156 - 14); // the blank spacers, listed row by row, are no buttons
        for (auto *b : przyciski)
            QVERIFY2(!b->property("obsluga").toString().isEmpty(), qPrintable(b->objectName()));
        QVERIFY(!okno->przycisk("SpeedButton155")->isEnabled());
        QVERIFY(okno->przycisk("SpeedButton57")->isCheckable());
        // A toolbar button may name a menu entry's handler, so both run the same function.
        QCOMPARE(okno->przycisk("SpeedButton38")->property("obsluga").toString(), "MenuItem66Click");
        // ToolBar1 holds its 37 buttons and spacers in order.
        const auto elementy = okno->ToolBar1->elementy();
        QCOMPARE(elementy.size(), 37);
        QCOMPARE(elementy.first()->objectName(), "SpeedButton63");
        QCOMPARE(elementy.last()->objectName(), "SpeedButton52");
    }

    // A screen reader walking every toolbar page meets no control without a
    // name, hears the hint's text without the shortcut, and no blank spacer
    // as a button.
    void paski_dla_czytnika_ekranu()
    {
        // The pages are walked from their own widgets, so those that are not current are covered
        // too.
        QList<QWidget *> strony{okno->ToolBar1};
        for (int i = 0; i < okno->PageControl2->count(); ++i)
            strony << okno->PageControl2->widget(i);
        int przyciski = 0;
        // A std::function, because the lambda has to call itself by name while it goes down the
        // tree.
        std::function<void(QAccessibleInterface *)> przejdz = [&](QAccessibleInterface *rodzic) {
            for (int k = 0; k < rodzic->childCount(); ++k) {
                QAccessibleInterface *i = rodzic->child(k);
                QVERIFY(i);
                // An accessible element need not have a QObject behind it; the name serves the
                // failure message.
                const QString nazwa_obiektu = i->object() ? i->object()->objectName() : QString();
                const QAccessible::Role rola = i->role();
                // Qt reports a tool button under a different role when it is checkable or opens a
                // menu, so four roles count as a button here.
                const bool przycisk = rola == QAccessible::Button || rola == QAccessible::ButtonMenu
                                      || rola == QAccessible::ButtonDropDown || rola == QAccessible::CheckBox;
                if (przycisk)
                    ++przyciski;
                // Disabled controls are excused from having a name, but they were already counted
                // above and so remain part of the total.
                if ((przycisk || i->state().focusable) && !i->state().disabled)
                    QVERIFY2(!i->text(QAccessible::Name).isEmpty(), qPrintable(nazwa_obiektu));
                przejdz(i);
            }
        };
        for (QWidget *s : strony) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(s);
            QVERIFY(i);
            przejdz(i);
        }
        QCOMPARE(przyciski, 142 + 1); // and the overflow arrow of the main toolbar

        // Columns are the button, its accessible name and its description. The hint is split: for
        // SpeedButton4 the name is the plain text and the description the shortcut Ctrl+O.
        const struct {
            const char *przycisk, *nazwa, *opis;
        } przyklady[] = {
            {"SpeedButton63", "Nowy plik", "Nowy plik"},
            {"SpeedButton56", "Lista zadań do wykonania", "F7"},
            {"SpeedButton4", "Otwórz", "Ctrl+O"},
            {"SpeedButton41", "Grupa elementów", "Grupa elementów"},
            {"SpeedButton152", "Zwiększ rozmiar tekstu", "F2 lub Ctrl+kółko myszy w górę"},
            {"SpeedButton116", "Szablon <?php ?>", "Ctrl+Alt+P"},
        };
        for (const auto &p : przyklady) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(okno->przycisk(p.przycisk));
            QVERIFY(i);
            QCOMPARE(i->text(QAccessible::Name), QString::fromUtf8(p.nazwa));
            // Without a shortcut the description is the hint, which is the name.
            QCOMPARE(i->text(QAccessible::Description), QString::fromUtf8(p.opis));
        }
        // Goes over the 14 spacers, skipping the real buttons: a spacer must neither have the
        // button role nor take the focus.
        for (QWidget *w : okno->findChildren<QWidget *>(QRegularExpression("^SpeedButton\\d+$"))) {
            if (qobject_cast<QToolButton *>(w))
                continue;
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            QVERIFY(i);
            QVERIFY2(i->role() != QAccessible::Button && !i->state().focusable, qPrintable(w->objectName()));
        }
    }

    // In the shown window a screen reader meets nothing it can focus, no
    // tab list and no text area without a name: the editor is named after
    // its document, the side panel's tab list as such.
    void nazwy_w_oknie()
    {
        okno->show();
        // The walk skips invisible elements, so in a window not yet shown it would pass without
        // having looked at much.
        QVERIFY(QTest::qWaitForWindowExposed(okno));
        // Names are collected instead of stopping at the first, so that one run reports every
        // nameless element it met.
        QStringList bez_nazwy;
        std::function<void(QAccessibleInterface *)> przejdz = [&](QAccessibleInterface *rodzic) {
            for (int k = 0; k < rodzic->childCount(); ++k) {
                QAccessibleInterface *i = rodzic->child(k);
                // Leaves out the element together with everything below it, so pages hidden behind
                // the current tab are not examined here.
                if (!i || i->state().invisible)
                    continue;
                const QAccessible::Role r = i->role();
                const bool wymaga = i->state().focusable || r == QAccessible::PageTabList || r == QAccessible::EditableText
                                    || r == QAccessible::List || r == QAccessible::Tree || r == QAccessible::ComboBox;
                if (wymaga && i->text(QAccessible::Name).isEmpty())
                    bez_nazwy << QStringLiteral("%1 (%2, role %3)")
                                     .arg(i->object() ? i->object()->objectName() : QString(),
                                          i->object() ? QLatin1String(i->object()->metaObject()->className()) : QString())
                                     .arg(int(r));
                // The menu bar itself is checked like the rest, but its entries are not walked.
                if (r != QAccessible::MenuBar)
                    przejdz(i);
            }
        };
        przejdz(QAccessible::queryAccessibleInterface(okno));
        QVERIFY2(bez_nazwy.isEmpty(), qPrintable(bez_nazwy.join(QStringLiteral(", "))));
        QCOMPARE(QAccessible::queryAccessibleInterface(okno->SynEdit1)->text(QAccessible::Name), QStringLiteral("Bez nazwy"));
        auto *karty = qobject_cast<KartyWieloRzedowe *>(okno->PageControl3);
        // The cast gives null if the side panel is of another class, so this must come before
        // pasek() is called.
        QVERIFY(karty);
        QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(karty->pasek());
        QCOMPARE(lista->role(), QAccessible::PageTabList);
        QCOMPARE(lista->text(QAccessible::Name), QStringLiteral("Karty panelu bocznego"));
        okno->hide();
    }

    void pasek_przy_szerokosci_projektu()
    {
        // At the designed width every button of ToolBar1 shows, side by
        // side: made so once shown, as the showing fits the window to a
        // smaller test screen.
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno));
        okno->resize(874, 600);
        // The window system may apply the new size later, so the comparison is retried while
        // events are processed.
        QTRY_COMPARE(okno->size(), QSize(874, 600));
        QVERIFY(!okno->ToolBar1->wiecej()->isVisible());
        QWidget *poprzedni = nullptr;
        for (QWidget *b : okno->ToolBar1->elementy()) {
            QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
            // Each element must start exactly where the one before it ends, without gap or
            // overlap: after one at x 30 and 20 wide, the next is at 50. The first has no
            // predecessor to be compared with.
            if (poprzedni)
                QCOMPARE(b->x(), poprzedni->x() + poprzedni->width());
            poprzedni = b;
        }
        QCOMPARE(okno->przycisk("SpeedButton1")->width(), 20);
        QCOMPARE(okno->przycisk("SpeedButton2")->width(), 23);

        // The side panel's tabs wrap into rows, every caption whole.
        okno->Splitter1->setSizes({649, 225});
        auto *karty = qobject_cast<KartyWieloRzedowe *>(okno->PageControl3);
        QVERIFY(karty);
        PasekKartWieloRzedowy *pasek = karty->pasek();
        // Wrapping and the bar's new height follow from layout events, hence the retries before
        // the tab rectangles are read.
        QTRY_VERIFY(pasek->liczba_rzedow() > 1);
        QTRY_COMPARE(pasek->height(), pasek->sizeHint().height());
        for (int i = 0; i < pasek->count(); ++i) {
            const QRect r = pasek->prostokat_karty(i);
            // Strictly wider than the caption's text, so some room is left beside it; the next
            // check keeps the whole tab inside the bar.
            QVERIFY2(r.width() > pasek->fontMetrics().horizontalAdvance(pasek->tabText(i)), qPrintable(pasek->tabText(i)));
            QVERIFY(pasek->rect().contains(r));
        }
        const int ostatnia = pasek->count() - 1;
        // Clicks the middle of the last tab's rectangle, which shows that clicks are matched to
        // the wrapped positions and not to those of a single row.
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->prostokat_karty(ostatnia).center());
        QCOMPARE(okno->PageControl3->currentIndex(), ostatnia);
        okno->PageControl3->setCurrentIndex(0);
        okno->hide();
    }

    // An 800x600 screen holds the whole window with every toolbar page's
    // buttons whole. A narrower window keeps the size it is given: the
    // buttons and the status panels keep their widths side by side, the
    // last ones cut off at the right edge, never pushed over each other.
    void waskie_okno_data()
    {
        QTest::addColumn<QSize>("ramka");
        QTest::addColumn<bool>("cale");
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("560x400") << QSize(560, 400) << false;
    }
    void waskie_okno()
    {
        QFETCH(QSize, ramka);
        QFETCH(bool, cale);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno));
        // resize() takes the size without the window frame, so the frame's share is measured first
        // and subtracted. With a frame adding 2 by 30, the 800x600 row asks for 798x570.
        const QSize brzeg = okno->frameGeometry().size() - okno->size();
        okno->resize(ramka - brzeg);
        QTRY_COMPARE(okno->frameGeometry().size(), ramka);
        // Delivers the layout requests still waiting, as these could enlarge the window again; the
        // size is therefore compared a second time below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(okno->frameGeometry().size(), ramka);
        // A larger minimum would stop the window from reaching the 560x400 of the second row once
        // the frame is taken off.
        QVERIFY2(okno->minimumSize().width() <= 480 && okno->minimumSize().height() <= 360,
                 qPrintable(QStringLiteral("%1x%2").arg(okno->minimumSize().width()).arg(okno->minimumSize().height())));

        // Each row from its left margin, every control at its own width.
        auto rzad = [](int lewy, const QList<QWidget *> &w) {
            int x = lewy;
            for (QWidget *k : w) {
                QVERIFY2(k->x() == x, qPrintable(k->objectName()));
                QVERIFY2(k->width() == k->minimumWidth() && k->width() == k->maximumWidth(),
                         qPrintable(k->objectName()));
                x += k->width();
            }
        };
        for (int i = 0; i < okno->PageControl2->count(); ++i) {
            okno->PageControl2->setCurrentIndex(i);
            QWidget *strona = okno->PageControl2->currentWidget();
            // A page gets its final geometry once it is current, so the positions are read only
            // after it fills its parent's width.
            QTRY_COMPARE(strona->width(), strona->parentWidget()->width()); // laid out
            QList<QWidget *> w;
            // Layout items without a widget, such as stretches, are passed over.
            for (int k = 0; k < strona->layout()->count(); ++k)
                if (QWidget *b = strona->layout()->itemAt(k)->widget())
                    w << b;
            // Without this, an empty page would pass the row check and last() below would have
            // nothing to return.
            QVERIFY(!w.isEmpty());
            rzad(4, w);
            // A failed check inside the lambda returns from the lambda alone, so the slot has to
            // ask for the failure and stop itself.
            if (QTest::currentTestFailed())
                return;
            // QRect::right() is the last pixel inside, x + width - 1: a button at 770 and 30 wide
            // gives 799, which still fits a page 800 wide.
            const bool cala = w.last()->geometry().right() < strona->width();
            // Binds the 800x600 row alone; in the narrower row the last buttons may be cut off.
            QVERIFY2(!cale || cala, qPrintable(strona->objectName()));
        }
        okno->PageControl2->setCurrentIndex(0);
        QList<QWidget *> panele;
        for (int i = 0; i < okno->StatusBar1->liczba_paneli(); ++i)
            panele << okno->StatusBar1->panel(i);
        // The status panels begin at the very edge, unlike the toolbar rows with their margin of
        // 4.
        rzad(0, panele);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(panele.first()->width(), 100);
        // The main toolbar's buttons that do not fit are behind its "»".
        QVERIFY(okno->ToolBar1->wiecej()->isVisible());
        okno->hide();
    }

    void popupy()
    {
        const QStringList nazwy = {"PM_SynEdit", "PM_Karta", "PM_OknoWalidacji",
            "PM_PlikiPoleWyboruFolderowIPlikow", "PM_Multischowek", "PM_PrzyciskNowy",
            "PM_OstatnioOtwierane", "PM_Sesje", "PM_Przegladarki", "PM_PrzyciskWZnakiSpecjalne",
            "PM_PodstawoweKolory", "PM_DataCzas", "PM_JS_Zdarzenia", "PM_PrzyciskJSDataCzas",
            "PM_PrzyciskFPrzyciski", "PM_PrzyciskFListy", "PM_PrzyciskFPolaDatyICzasu",
            "PM_PrzyciskFZaznaczenie", "PM_PrzyciskFAutouzupelnianie",
            "PM_PrzyciskWGrupaElementow", "PM_PrzyciskWNaglowki"};
        for (const QString &n : nazwy)
            QVERIFY2(okno->popup(n), qPrintable(n));
        // These sizes are of the top level alone, separators included, and do not go into submenus
        // as policz does.
        QCOMPARE(okno->popup("PM_Karta")->actions().size(), 11);
        // Has to hold before the fifth entry is taken below, whose submenu is then counted.
        QCOMPARE(okno->popup("PM_JS_Zdarzenia")->actions().size(), 5);
        QCOMPARE(okno->popup("PM_JS_Zdarzenia")->actions().at(4)->menu()->actions().size(), 23);
        QCOMPARE(okno->pozycja("MenuItem804")->property("obsluga").toString(), "MenuItem803Click");
        QVERIFY(!okno->pozycja("MenuItem962")->isVisible());
        QVERIFY(!okno->pozycja("MenuItem552")->isEnabled());
    }

    void obslugi_po_nazwie()
    {
        // A window of its own, because the handler registered below captures local variables by
        // reference and must not stay behind in the shared window.
        TForm1 f;
        const QSet<QString> uzyte = f.uzyte_obslugi();
        QVERIFY(uzyte.contains("MenuItem4Click"));
        QVERIFY(uzyte.contains("SpeedButton63Click"));
        // Entries without a handler, such as submenu heads, must not bring an empty name into the
        // set.
        QVERIFY(!uzyte.contains(QString()));
        int wywolania = 0;
        QObject *nadawca = nullptr;
        // The function receives the object that set it off, so one handler shared by a menu entry
        // and a button can tell them apart.
        f.rejestr.dodaj("MenuItem4Click", [&](QObject *n) { ++wywolania; nadawca = n; });
        QVERIFY(!f.rejestr.niezwiazane(uzyte).contains("MenuItem4Click"));
        // Activates the action directly, without the menu being opened or the window shown.
        f.pozycja("MenuItem4")->trigger();
        QCOMPARE(wywolania, 1);
        QCOMPARE(nadawca, f.pozycja("MenuItem4"));
        // The toolbar button with the same handler runs the same function.
        f.przycisk("SpeedButton4")->click();
        QCOMPARE(wywolania, 2);
        QCOMPARE(nadawca, f.przycisk("SpeedButton4"));
        // Unbound names are reported, bound ones are not, and running an
        // unbound one does nothing.
        QVERIFY(!f.uruchom("BrakTakiejObslugiClick"));
        // The made-up name is added to the set passed in, since no control of the window uses it.
        QVERIFY(f.rejestr.niezwiazane(uzyte + QSet<QString>{"BrakTakiejObslugiClick"})
                    .contains("BrakTakiejObslugiClick"));
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included in that same file,
// hence the include that follows.
MARLUNE_TEST_MAIN(TestMenu)
#include "test_menu.moc"
