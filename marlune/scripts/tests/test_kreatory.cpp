// The two MySQL wizards offscreen: resets, refusals, the field list's
// buttons, the statement's layout and caret; the query editor's buttons,
// examples, pop-up menu and "Wstaw".
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "scripts/Generatory.h"
#include "scripts/Unit51.h"
#include "scripts/Unit53.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

using namespace skrypty;

// Drives the two wizard forms through the window's menu handlers: MenuItem592Click shows TForm51
// and MenuItem594Click shows TForm53. Each test hands z_oknem a lambda that works on the open
// form, then checks what reached the editor e or which messages s.komunikaty recorded. In the
// strings for ustaw_stan and opis_stanu, '|' stands for the caret and square brackets enclose the
// selection. init opens a fresh window before each test and each data row, and cleanup closes it,
// so tests share no editor text. A failing check inside a lambda leaves just that lambda, not the
// test function.
class TestKreatory : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Points into the window opened by init and is not owned here; it has to be fetched again
    // after every s.otworz().
    TSynEdit *e = nullptr;

    // Runs one handler with a script for the form it shows, and fails unless the global z_oknem
    // returns 1, so a form that did not appear cannot pass unnoticed.
    template <class D>
    void z_oknem(const char *obsluga, std::function<void(D *)> skrypt)
    {
        // The leading :: is needed because this member has the same name and would hide the global
        // template.
        QCOMPARE(::z_oknem<D>(*s.okno, obsluga, skrypt), 1);
    }

    // Adds a field the way a user does. click() does nothing on a disabled button, so the name has
    // to be set first: that is what enables BitBtn1.
    static void dodaj_pole(TForm51 *f, const QString &nazwa)
    {
        f->LabeledEdit2->setText(nazwa);
        f->BitBtn1->click();
    }
    // Reads the field names back from the list by taking the text between the first and the second
    // backtick: "`x` VARCHAR NULL" gives "x". A name that itself holds a backtick would be cut
    // short here.
    static QStringList pozycje(TForm51 *f)
    {
        QStringList w;
        for (int i = 0; i < f->ListBox1->count(); ++i)
            w << f->ListBox1->item(i)->text().section(QLatin1Char('`'), 1, 1);
        return w;
    }
    // Packs the enabled state of four buttons into one string, in the order add, remove, move up,
    // move down. "0101" therefore means that remove and move down are available, as on the first
    // of several items.
    static QString przyciski(TForm51 *f)
    {
        QString w;
        for (QPushButton *b : {f->BitBtn1, f->BitBtn2, f->BitBtn3, f->BitBtn4})
            w += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return w;
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        // QtTest calls init before every data row too, so each row starts with a newly opened
        // window.
        s.otworz();
        e = s.okno->aktywny_edytor();
        QVERIFY(e);
    }
    void cleanup() { s.zamknij(); }

    // Walks one list through adding, moving and removing, comparing the names, the current row and
    // the button states after each step. The steps build on each other, so a change to one shifts
    // the expectations of those that follow.
    void lista_pol()
    {
        z_oknem<TForm51>("MenuItem592Click", [&](TForm51 *f) {
            QCOMPARE(przyciski(f), QStringLiteral("0000"));
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("INT"));
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("MyISAM"));
            // Remove and move with nothing selected change nothing.
            f->BitBtn2Click();
            // The handlers are called directly because click() on a disabled button would never
            // reach them, and their own checks for a missing selection would stay untested.
            f->BitBtn3Click();
            f->BitBtn4Click();
            dodaj_pole(f, QStringLiteral("a"));
            // Adding a field does not select it, so remove and both moves stay off; add is off as
            // well because the name input was emptied.
            QCOMPARE(przyciski(f), QStringLiteral("0000"));
            f->BitBtn2Click();
            f->BitBtn3Click();
            f->BitBtn4Click();
            QCOMPARE(pozycje(f), QStringList{"a"});
            dodaj_pole(f, QStringLiteral("b"));
            dodaj_pole(f, QStringLiteral("c"));
            f->ListBox1->setCurrentRow(0);
            // Row 0 of three: remove and move down are on, move up is off.
            QCOMPARE(przyciski(f), QStringLiteral("0101"));
            f->BitBtn3->click();   // the first stays first
            QCOMPARE(pozycje(f), (QStringList{"a", "b", "c"}));
            f->BitBtn4->click();
            QCOMPARE(pozycje(f), (QStringList{"b", "a", "c"}));
            // The selection travels with the moved item: "a" went from row 0 to row 1, so a second
            // click would move the same item again.
            QCOMPARE(f->ListBox1->currentRow(), 1);
            QCOMPARE(przyciski(f), QStringLiteral("0111"));
            f->ListBox1->setCurrentRow(2);
            // Row 2 is the last of three, so move down is off while remove and move up are on.
            QCOMPARE(przyciski(f), QStringLiteral("0110"));
            f->BitBtn4->click();   // the last stays last
            QCOMPARE(pozycje(f), (QStringList{"b", "a", "c"}));
            f->BitBtn2->click();   // the new last item is selected
            QCOMPARE(pozycje(f), (QStringList{"b", "a"}));
            QCOMPARE(f->ListBox1->currentRow(), 1);
            QCOMPARE(przyciski(f), QStringLiteral("0110"));
            // Two items are left and the selection stays on a remaining one after the first
            // removal, so the second click works without selecting again.
            f->BitBtn2->click();
            f->BitBtn2->click();
            QCOMPARE(f->ListBox1->count(), 0);
            QCOMPARE(przyciski(f), QStringLiteral("0000"));
            // A second guard behind the disabled button.
            f->BitBtn1Click();
            // The whole list of messages is compared, so this also proves that none of the earlier
            // steps showed one.
            QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Nie podano nazwy pola.")});
            // The name enables "Dodaj pole"; adding resets the field inputs.
            f->LabeledEdit2->setText(QStringLiteral("x"));
            QVERIFY(f->BitBtn1->isEnabled());
            f->ComboBox1->setCurrentText(QStringLiteral("VARCHAR"));
            f->CheckBox2->setChecked(true);
            // Lower-case null is taken as ordinary text: it comes back quoted in the DEFAULT
            // clause checked below, not as the SQL keyword.
            f->ComboBox6->setEditText(QStringLiteral("null"));
            f->BitBtn1->click();
            QCOMPARE(f->ListBox1->item(0)->text(), QStringLiteral("`x` VARCHAR NULL DEFAULT 'null'"));
            QVERIFY(f->LabeledEdit2->text().isEmpty());
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("INT"));
            QVERIFY(!f->CheckBox2->isChecked());
            QVERIFY(f->ComboBox6->currentText().isEmpty());
        });
        // The next opening starts from an empty list.
        z_oknem<TForm51>("MenuItem592Click", [&](TForm51 *f) {
            QCOMPARE(f->ListBox1->count(), 0);
            QVERIFY(f->LabeledEdit2->text().isEmpty());
        });
        // Neither script clicked Button1, so composing fields alone must leave the editor empty.
        QCOMPARE(e->Text(), QString());
    }

    // Clicking Button1 without a table name shows one message, keeps the form open with its field,
    // and inserts nothing, so the user can correct the name and go on.
    void bez_nazwy_tabeli()
    {
        z_oknem<TForm51>("MenuItem592Click", [&](TForm51 *f) {
            dodaj_pole(f, QStringLiteral("a"));
            f->Button1->click();
            QVERIFY(f->isVisible());
            QCOMPARE(f->ListBox1->count(), 1);
        });
        QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Nie podano nazwy tabeli.")});
        QCOMPARE(e->Text(), QString());
    }

    // Each row gives the value of the brace setting, the field names and the whole expected editor
    // text. With "1" the opening parenthesis ends the CREATE TABLE line and an "or die" part
    // follows; with "0" the parenthesis stands on its own line, fields are indented by one space
    // and there is no "or die". With fields the caret ends up after the statement, without them on
    // the empty line between the parentheses.
    void uklad_tabeli_data()
    {
        QTest::addColumn<QString>("nawiasy");
        QTest::addColumn<QStringList>("pola");
        QTest::addColumn<QString>("po");
        // The expected line breaks are CRLF, although the editor starts with no line break it
        // could take the style from.
        const QString N = QStringLiteral("\r\n");
        QTest::newRow("1, jedno pole, kolumna 1")
            << "1" << QStringList{"id"} << "mysql_query(\"CREATE TABLE `t` (" + N
                                               + "`id` INT NOT NULL" + N
                                               + ") ENGINE=MYISAM;\") or die('Nie udało się utworzyć tabeli.');|";
        QTest::newRow("0, dwa pola") << "0" << QStringList{"a", "b"}
                                     << "mysql_query(\"CREATE TABLE `t`" + N + "(" + N
                                            + " `a` INT NOT NULL," + N + " `b` INT NOT NULL" + N + ")"
                                            + N + "ENGINE=MYISAM;\");|";
        QTest::newRow("1, bez pól") << "1" << QStringList{}
                                    << "mysql_query(\"CREATE TABLE `t` (" + N + "|" + N
                                           + ") ENGINE=MYISAM;\") or die('Nie udało się utworzyć tabeli.');";
        QTest::newRow("0, bez pól") << "0" << QStringList{}
                                    << "mysql_query(\"CREATE TABLE `t`" + N + "(" + N + "|" + N
                                           + ")" + N + "ENGINE=MYISAM;\");";
    }
    void uklad_tabeli()
    {
        QFETCH(QString, nawiasy);
        QFETCH(QStringList, pola);
        QFETCH(QString, po);
        // The setting is stored before the wizard opens, so it is in place when Button1 builds the
        // statement.
        test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych", nawiasy);
        ustaw_stan(e, QStringLiteral("|"));
        z_oknem<TForm51>("MenuItem592Click", [&](TForm51 *f) {
            f->LabeledEdit1->setText(QStringLiteral("t"));
            for (const QString &p : pola)
                dodaj_pole(f, p);
            f->Button1->click();
        });
        QCOMPARE(opis_stanu(e), po);
    }

    // No fields: the line between the parentheses stays empty; the caret
    // waits on it past its end, where typing starts the first column.
    void bez_pol_data()
    {
        QTest::addColumn<QString>("nawiasy");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<int>("kolumna");
        QTest::newRow("1, kolumna 1") << "1" << "|" << 2 << 3;
        QTest::newRow("0, kolumna 1") << "0" << "|" << 3 << 4;
        QTest::newRow("1, wcięte") << "1" << "<?php\n    |\n?>" << 3 << 7;
        QTest::newRow("0, wcięte") << "0" << "<?php\n    |\n?>" << 4 << 8;
    }
    void bez_pol()
    {
        QFETCH(QString, nawiasy);
        QFETCH(QString, przed);
        QFETCH(int, wiersz);
        QFETCH(int, kolumna);
        test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych", nawiasy);
        ustaw_stan(e, przed);
        z_oknem<TForm51>("MenuItem592Click", [&](TForm51 *f) {
            f->LabeledEdit1->setText(QStringLiteral("t"));
            f->Button1->click();
        });
        // The indentation must not be real text: the line is empty and the caret's distance from
        // its start exists only as virtual space.
        QCOMPARE(e->LineText(wiersz), QString());
        QCOMPARE(e->CaretY(), wiersz);
        // Asks Scintilla how far the caret of selection 0 stands past the end of its line. CaretX
        // does not include that distance, so the two are added: 1 + 2 = 3 in the first row.
        const long wirtualne =
            e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0);
        QCOMPARE(e->CaretX() + int(wirtualne), kolumna);
        QVERIFY(!e->SelAvail());
        // What the user types lands in that column.
        QTest::keyClicks(e, QStringLiteral("a"));
        // Typing turns the virtual space into real spaces. For column 3 the line becomes two
        // spaces and "a".
        QCOMPARE(e->LineText(wiersz), QString(kolumna - 1, QLatin1Char(' ')) + QStringLiteral("a"));
        // The closing parenthesis has to stay on the next line, which shows that typing did not
        // join or shift the lines.
        QCOMPARE(e->LineText(wiersz + 1).trimmed().left(1), QStringLiteral(")"));
    }

    // The list's buttons follow the selection made with the mouse and the
    // keyboard, not only one made by the program.
    void lista_pol_mysza_i_klawiatura()
    {
        z_oknem<TForm51>("MenuItem592Click", [&](TForm51 *f) {
            for (const char *n : {"a", "b", "c"})
                dodaj_pole(f, QString::fromLatin1(n));
            QListWidget *l = f->ListBox1;
            // Clicks in the middle of a row. The event goes to the viewport, since that is the
            // widget of an item view that receives the mouse and whose coordinates visualItemRect
            // uses.
            auto klik = [&](int wiersz, Qt::KeyboardModifiers klawisze = {}) {
                QTest::mouseClick(l->viewport(), Qt::LeftButton, klawisze,
                                  l->visualItemRect(l->item(wiersz)).center());
            };
            klik(1);
            QVERIFY(l->item(1)->isSelected());
            QCOMPARE(przyciski(f), QStringLiteral("0111"));
            // "b" moves from row 1 to row 0 and stays selected, so move up switches off: "0111"
            // becomes "0101".
            f->BitBtn3->click();
            QCOMPARE(pozycje(f), (QStringList{"b", "a", "c"}));
            QCOMPARE(przyciski(f), QStringLiteral("0101"));
            klik(2);
            QCOMPARE(przyciski(f), QStringLiteral("0110"));
            f->BitBtn2->click();
            QCOMPARE(pozycje(f), (QStringList{"b", "a"}));
            QCOMPARE(przyciski(f), QStringLiteral("0110"));
            klik(0);
            QCOMPARE(przyciski(f), QStringLiteral("0101"));
            // Ctrl and a click take the selection off the item.
            klik(0, Qt::ControlModifier);
            QVERIFY(l->selectedItems().isEmpty());
            // The buttons follow the selection: with nothing selected all of them are off,
            // although the list still has items.
            QCOMPARE(przyciski(f), QStringLiteral("0000"));
            dodaj_pole(f, QStringLiteral("d"));
            // The list is now b, a, d. End, Up and Home visit rows 2, 1 and 0, that is the last, a
            // middle and the first position.
            QTest::keyClick(l, Qt::Key_End);
            QCOMPARE(l->currentRow(), 2);
            QCOMPARE(przyciski(f), QStringLiteral("0110"));
            QTest::keyClick(l, Qt::Key_Up);
            QCOMPARE(przyciski(f), QStringLiteral("0111"));
            QTest::keyClick(l, Qt::Key_Home);
            QCOMPARE(przyciski(f), QStringLiteral("0101"));
            f->BitBtn4->click();
            QCOMPARE(pozycje(f), (QStringList{"a", "b", "d"}));
            QCOMPARE(l->currentRow(), 1);
            QCOMPARE(przyciski(f), QStringLiteral("0111"));
        });
    }

    // Pairs a collation with the clause expected for it. The character set is the part before the
    // first underscore, so ascii_general_ci gives ASCII; binary has no COLLATE part, and a typed
    // UTF8_Bin has its collation lowered to utf8_bin. The leading space belongs to the clause, and
    // an empty collation gives an empty string.
    void zestaw_znakow_data()
    {
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("klauzula");
        QTest::newRow("utf8_polish_ci") << "utf8_polish_ci"
                                        << " CHARACTER SET utf8 COLLATE utf8_polish_ci";
        QTest::newRow("ascii") << "ascii_general_ci" << " CHARACTER SET ASCII COLLATE ascii_general_ci";
        QTest::newRow("binary") << "binary" << " CHARACTER SET BINARY";
        QTest::newRow("wpisane UTF8_Bin") << "UTF8_Bin" << " CHARACTER SET UTF8 COLLATE utf8_bin";
        QTest::newRow("puste") << "" << "";
    }
    void zestaw_znakow()
    {
        QFETCH(QString, c);
        QFETCH(QString, klauzula);
        QCOMPARE(klauzula_zestawu_znakow(c), klauzula);
    }

    void przyciski_zapytania()
    {
        z_oknem<TForm53>("MenuItem594Click", [&](TForm53 *f) {
            TSynEdit *q = f->SynEdit1;
            QCOMPARE(q->podswietlacz(), QStringLiteral("SynSQLSyn1"));
            // BitBtn1 undoes, so it is off until the first insertion.
            QVERIFY(!f->BitBtn1->isEnabled());
            f->przycisk(QStringLiteral("Button9"))->click();   // SELECT *
            f->przycisk(QStringLiteral("Button19"))->click();  // =
            QCOMPARE(q->Text(), QStringLiteral("SELECT * ="));
            QVERIFY(f->BitBtn1->isEnabled());
            f->przycisk(QStringLiteral("Button16"))->click();  // IN
            // The caret is placed in the first slot of the inserted text, ahead of the commas,
            // ready for typing.
            QCOMPARE(opis_stanu(q), QStringLiteral("SELECT * =IN (|,,,) "));
            // Selects the six characters of "SELECT". The next button replaces them, and the space
            // that followed them remains, hence the two spaces after AND.
            q->setSelection(0, 6);
            f->przycisk(QStringLiteral("Button26"))->click();  // BETWEEN, over the selection
            QCOMPARE(opis_stanu(q), QStringLiteral("BETWEEN | AND  * =IN (,,,) "));
            // One undo brings back the replaced "SELECT" and removes the BETWEEN text, so the
            // replacement has to be a single undo step.
            f->BitBtn1->click();
            QCOMPARE(q->Text(), QStringLiteral("SELECT * =IN (,,,) "));
        });
    }

    void przyklady()
    {
        z_oknem<TForm53>("MenuItem594Click", [&](TForm53 *f) {
            TSynEdit *q = f->SynEdit1;
            QVERIFY(f->CheckBox1->isChecked());
            // Picks an example by its label. findText gives -1 for an unknown label and 0 is the
            // entry the box returns to, so the check for an index above 0 catches both.
            auto wybierz = [&](const char *etykieta) {
                f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QString::fromUtf8(etykieta)));
                QVERIFY(f->ComboBox1->currentIndex() > 0);
                // The handler is called by hand: the index is still above 0 after setCurrentIndex,
                // so that call alone has not run it. Running it inserts the example and sets the
                // box back to 0.
                f->ComboBox1Change();
                QCOMPARE(f->ComboBox1->currentIndex(), 0);
            };
            wybierz("Wybranie danych (SELECT)");
            // With CheckBox1 on, placeholders are written into the query and the first one is
            // selected, so that typing replaces it.
            QCOMPARE(opis_stanu(q), QStringLiteral("SELECT [nazwy_kolumn] FROM `nazwa_tabeli`;"));
            q->setTextAll(QString());
            wybierz("Nadanie uprawnień użytkownikowi (GRANT)");
            QCOMPARE(q->SelText(), QStringLiteral("lista_praw_dostępu"));
            q->setTextAll(QString());
            wybierz("Wstawienie danych (INSERT)");
            QCOMPARE(q->SelText(), QStringLiteral("nazwa_tabeli"));
            // Empty slots: the caret waits in the first one; twice gives two.
            q->setTextAll(QString());
            f->CheckBox1->setChecked(false);
            wybierz("Usunięcie danych (DELETE)");
            QCOMPARE(opis_stanu(q), QStringLiteral("DELETE FROM `|` WHERE ;"));
            // Moves the caret behind the first example; otherwise the second one would go into the
            // first one's empty slot.
            q->setCaretPos(int(q->Text().size()));
            wybierz("Usunięcie danych (DELETE)");
            QCOMPARE(q->Text().count(QStringLiteral("DELETE")), 2);
            q->setTextAll(QString());
            wybierz("Wybranie określonych danych (SELECT, WHERE, LIKE)");
            // Unescaped, the expected text ends with \"\": the quotes carry a backslash because
            // the query is placed inside a double-quoted PHP string.
            QCOMPARE(opis_stanu(q), QStringLiteral("SELECT | FROM `` WHERE `` LIKE \\\"\\\";"));
        });
        // "Wstaw podpowiedzi" keeps its state; the query is emptied.
        z_oknem<TForm53>("MenuItem594Click", [&](TForm53 *f) {
            QVERIFY(!f->CheckBox1->isChecked());
            QVERIFY(f->SynEdit1->Text().isEmpty());
        });
    }

    // An empty query leaves the caret between the quotes, where it can still be typed; a filled
    // one leaves it after the semicolon. The CRLF inside the query goes into the PHP string
    // unchanged.
    void wstaw_data()
    {
        QTest::addColumn<QString>("zapytanie");
        QTest::addColumn<QString>("po");
        QTest::newRow("puste") << "" << "x=mysql_query(\"|\");";
        QTest::newRow("dwa wiersze") << "SELECT *\r\nFROM `t`" << "x=mysql_query(\"SELECT *\r\nFROM `t`\");|";
    }
    void wstaw()
    {
        QFETCH(QString, zapytanie);
        QFETCH(QString, po);
        ustaw_stan(e, QStringLiteral("x=|"));
        z_oknem<TForm53>("MenuItem594Click", [&](TForm53 *f) {
            f->SynEdit1->setTextAll(zapytanie);
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(opis_stanu(e), po);
    }

    // Escape closes either wizard as "Zamknij" does and inserts nothing:
    // from the field that has the focus on opening and from every other.
    void escape_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::newRow("tabela") << "MenuItem592Click";
        QTest::newRow("zapytanie") << "MenuItem594Click";
    }
    void escape()
    {
        QFETCH(QString, obsluga);
        ustaw_stan(e, QStringLiteral("x=|"));
        // The form is made once per window: its fields stay the same objects.
        QList<QPointer<QWidget>> pola{nullptr};
        // This first opening collects every widget reachable with Tab. Widgets with a focus proxy
        // are left out because focus set on them goes to another widget, as with the line edit
        // inside an editable combo box. The null entry already in the list stands for the focus
        // found on opening.
        z_oknem<QDialog>(qPrintable(obsluga), [&](QDialog *d) {
            for (QWidget *w : d->findChildren<QWidget *>())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && !w->focusProxy())
                    pola << w;
        });
        // The null entry counts as one, so at least five real widgets must have been found; a
        // search that finds nothing cannot pass.
        QVERIFY(pola.size() > 5);
        for (const QPointer<QWidget> &pole : std::as_const(pola)) {
            QString opis;
            // Opens the wizard anew for every widget, since Escape closes it each time. The text
            // in opis lives outside the lambda so that the check after it can still name the
            // widget.
            const int pokazane = ::z_oknem<QDialog>(*s.okno, qPrintable(obsluga), [&](QDialog *d) {
                if (pole)
                    pole->setFocus();
                // Asks the dialog which widget really has the focus, and sends the key there
                // instead of to the one requested.
                QWidget *w = d->focusWidget();
                QVERIFY(w);
                opis = w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
                QTest::keyClick(w, Qt::Key_Escape);
                QVERIFY2(!d->isVisible(), qPrintable(opis));
                QCOMPARE(d->result(), int(QDialog::Rejected));
            });
            QCOMPARE(pokazane, 1);
            QVERIFY2(opis_stanu(e) == QLatin1String("x=|"), qPrintable(opis));
        }
    }

    // A list open in the query editor goes first; the next Escape closes
    // the wizard.
    void escape_z_lista()
    {
        ustaw_stan(e, QStringLiteral("x=|"));
        z_oknem<TForm53>("MenuItem594Click", [&](TForm53 *f) {
            TSynEdit *q = f->SynEdit1;
            // The editor has the focus on opening, so both key presses below go where a user's
            // would.
            QCOMPARE(f->focusWidget(), q);
            q->showUserList(1, {QStringLiteral("SELECT"), QStringLiteral("FROM")});
            QVERIFY(q->isListActive());
            QTest::keyClick(q, Qt::Key_Escape);
            QVERIFY(!q->isListActive());
            QVERIFY(f->isVisible());
            QTest::keyClick(q, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
            QCOMPARE(f->result(), int(QDialog::Rejected));
        });
        QCOMPARE(opis_stanu(e), QStringLiteral("x=|"));
    }

    // PopupMenu1Popup refreshes the enabled states, so it is called again after each change and
    // before the items are checked. The clipboard is emptied at the start because the paste item,
    // MenuItem6, depends on it.
    void menu_podreczne()
    {
        z_oknem<TForm53>("MenuItem594Click", [&](TForm53 *f) {
            TSynEdit *q = f->SynEdit1;
            QApplication::clipboard()->clear();
            // A query made of a line break alone counts as empty: clearing it is not offered.
            q->setTextAll(QStringLiteral("\r\n"));
            f->PopupMenu1Popup();
            QVERIFY(!f->MenuItem10->isEnabled());
            QVERIFY(!f->MenuItem8->isEnabled());
            QVERIFY(!f->MenuItem6->isEnabled());
            q->setTextAll(QStringLiteral("SELECT 1"));
            q->setSelection(0, 6);
            f->PopupMenu1Popup();
            QVERIFY(f->MenuItem10->isEnabled());
            QVERIFY(f->MenuItem4->isEnabled());
            QVERIFY(!f->MenuItem1->isEnabled());
            // Cuts "SELECT" to the clipboard, which is what makes MenuItem6 available next; the
            // caret stays at the start, so pasting restores the full text.
            f->MenuItem4->trigger();
            QCOMPARE(q->Text(), QStringLiteral(" 1"));
            f->PopupMenu1Popup();
            QVERIFY(f->MenuItem6->isEnabled());
            QVERIFY(f->MenuItem1->isEnabled());
            f->MenuItem6->trigger();
            QCOMPARE(q->Text(), QStringLiteral("SELECT 1"));
            // "Wyczyść" asks first; No keeps the query.
            s.komunikaty->odpowiadaj({platform::IDNO, platform::IDYES});
            // The two queued answers are used in order: this call gets No and keeps the text, the
            // next gets Yes and empties it.
            f->MenuItem8->trigger();
            QCOMPARE(q->Text(), QStringLiteral("SELECT 1"));
            f->MenuItem8->trigger();
            QCOMPARE(q->Text(), QString());
            QCOMPARE(s.komunikaty->teksty(),
                     QStringList(2, QStringLiteral("Czy na pewno wyczyścić pole edycji?")));
        });
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc included below has to come after its
// definition.
MARLUNE_TEST_MAIN(TestKreatory)
#include "test_kreatory.moc"
