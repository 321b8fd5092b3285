// The CSS style wizard on the real editor of a fresh main window: the
// command, the four output forms end to end, what an opening resets and
// keeps, the linked fields, the image pickers, refusals and help buttons.
#include "ProgramTestow.h"

#include "../../html/tests/Wspolne.h"

#include "SprawdzanieCss.h"
#include "css/Unit36.h"
#include "css_wizard/Unit57.h"
#include "html/KodyKolorow.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// Both names are the keys under which zapisz_ustawienie stores the options. init puts them back to
// "1" and "0", and the layouts expected in formy_data hold for those values.
const QString NAWIASY = QStringLiteral("Profesjonalna struktura zapisu nawiasów klamrowych");
const QString RGB = QStringLiteral("Kody kolorów w formacie RGB");

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test function and each data
// row, so window and editor state does not pass from one test to the next.
class TestKreatorStylow : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Borrowed from the window that init has just opened. It is fetched again for each test and
    // must not be used after cleanup closes that window.
    TSynEdit *e = nullptr;

    TForm57 *kreator() { return static_cast<TForm57 *>(rejestr_okien(*s.okno).formularz(57)); }

    // Runs the command; `skrypt` acts in the shown wizard.
    int otworz(const std::function<void(TForm57 *)> &skrypt)
    {
        // The script object has to exist before the command runs, because the wizard is driven
        // while uruchom is still executing.
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [&](QDialog *d) {
            // Dialogs of other types also reach this callback. The cast lets them pass without
            // running the wizard's script.
            if (auto *f = qobject_cast<TForm57 *>(d))
                skrypt(f);
        };
        s.okno->uruchom(QStringLiteral("MenuItem975Click"), s.okno.get());
        // The number of dialogs shown tells a refused command (0, as in tylko_do_odczytu) from one
        // that opened the wizard alone (1, as in formy).
        return dialogi.pokazane;
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        // HTML is needed by the tests that write a style attribute: in a CSS document RadioButton2
        // and RadioButton3 are disabled, as pokazanie checks.
        ustaw_rodzaj(*s.okno, QStringLiteral("HTML 4"));
        // Settings are written again each time because tests change them: pokazanie, for one, ends
        // with the RGB option at "1", which would turn later "#FF0000" results into the rgb form.
        test::zapisz_ustawienie(NAWIASY.toUtf8().constData(), QStringLiteral("1"));
        test::zapisz_ustawienie(RGB.toUtf8().constData(), QStringLiteral("0"));
    }
    void cleanup() { s.zamknij(); }

    void tylko_do_odczytu()
    {
        // In these state strings "|" is the caret and "[...]" the selection. The marks are not
        // part of the text: "[ab]" gives an editor holding "ab".
        ustaw_stan(e, QStringLiteral("<p|>"));
        e->setReadOnly(true);
        // Zero dialogs: the read-only check comes before the wizard is shown, so the user cannot
        // fill it in for nothing.
        QCOMPARE(otworz([](TForm57 *) {}), 0);
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral(
                     "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QCOMPARE(s.okno->slad_polecen[0], QStringLiteral("1:743"));
    }

    void formy_data()
    {
        // The first column holds the object name of the radio button that picks the output form.
        // formy looks the button up by that name.
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // The caret stands after two spaces, and that indent carries over: declarations get four
        // spaces and the closing brace two. The caret ends after the last declaration, still
        // inside the rule.
        QTest::newRow("z selektorem") << "RadioButton1" << "  |" << "  h1 {\r\n    font-size: 12pt;\r\n    color: #FF0000;|\r\n  }";
        // Only declarations are written here, in place of the selected word and inside a rule that
        // already has its braces. Each one ends with a semicolon.
        QTest::newRow("bez selektora") << "RadioButton4" << "x { [zaznaczone] }"
                                       << "x { font-size: 12pt;\r\n    color: #FF0000;| }";
        // Inside an existing attribute the declarations go on one line, joined by "; " with no
        // semicolon after the last, and the caret stays before the closing quote.
        QTest::newRow("bez atrybutu") << "RadioButton3" << "<p style=\"|\">"
                                      << "<p style=\"font-size: 12pt; color: #FF0000|\">";
        // The attribute brings its own leading space and quotes, so "<p|>" becomes valid markup,
        // and the caret ends after the closing quote.
        QTest::newRow("z atrybutem") << "RadioButton2" << "<p|>"
                                     << "<p style=\"font-size: 12pt; color: #FF0000\"|>";
    }
    void formy()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        ustaw_stan(e, przed);
        // Starts as true so that the check below fails if the script never runs. The tests
        // expecting the dialog to stay open start from false for the same reason.
        bool widoczny = true;
        QCOMPARE(otworz([&](TForm57 *f) {
                     f->findChild<QRadioButton *>(przycisk)->setChecked(true);
                     // The selector is filled in for every row, yet only the first expects "h1" in
                     // the result, so the other rows also show that it is left out.
                     f->ComboBox1->setEditText(QStringLiteral("h1"));
                     f->pole(2)->setEditText(QStringLiteral("12pt"));
                     // TColor keeps red in its lowest byte, so 0x0000FF is red and comes out as
                     // "#FF0000". ColorBox(n) goes with Edit(n + 5), here 1 with 6.
                     f->ColorBox(1)->setSelected(0x0000FF);
                     ustaw_kod_koloru(f->Edit(6), f->ColorBox(1));
                     f->Button1->click();
                     widoczny = f->isVisible();
                 }),
                 1);
        QVERIFY(!widoczny);
        QCOMPARE(opis_stanu(e), po);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        // The selection went as an undo step of its own.
        if (przed.contains(QLatin1Char('['))) {
            // One undo takes back the inserted declarations but not the deletion of "zaznaczone".
            // The two spaces that stood around the word remain, hence "x {  }".
            e->undo();
            QCOMPARE(e->Text(), QStringLiteral("x {  }"));
        }
        // Only this form yields a complete rule that can be checked as a style sheet. The other
        // results are fragments or HTML.
        if (przycisk == QLatin1String("RadioButton1"))
            QCOMPARE(test::bledy_css(e->Text()), QString());
    }

    // A caret where no attribute can go: nothing deleted, the dialog stays.
    void atrybut_w_zlym_miejscu()
    {
        // The selection lies between the tags, not inside one. Had it been deleted before the
        // place was checked, the text would be "<p></p>".
        ustaw_stan(e, QStringLiteral("<p>[ab]</p>"));
        bool widoczny = false;
        otworz([&](TForm57 *f) {
            f->RadioButton2->setChecked(true);
            f->Button1->click();
            widoczny = f->isVisible();
        });
        QVERIFY(widoczny);
        QCOMPARE(e->Text(), QStringLiteral("<p>ab</p>"));
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można wstawić atrybutu \"style\" w miejscu kursora.")});
    }

    void odmowa()
    {
        ustaw_stan(e, QStringLiteral("[ab]"));
        bool widoczny = false;
        // Only pointers are kept, and they are read after otworz returns, so these checks need the
        // wizard's widgets to outlive the closing of the dialog.
        QWidget *fokus = nullptr, *strona = nullptr;
        otworz([&](TForm57 *f) {
            // One radius of a pair is given without the other. The message asks for the missing
            // one, and focus goes to ComboBox62, the field to fill in, not to the one already
            // typed.
            f->pole(66)->setEditText(QStringLiteral("5"));
            f->pole(2)->setEditText(QStringLiteral("12pt"));
            f->Button1->click();
            widoczny = f->isVisible();
            fokus = f->focusWidget();
            strona = f->PageControl1->currentWidget();
            // A refusal must not cost the user what was typed in other fields.
            QCOMPARE(f->pole(2)->currentText(), QStringLiteral("12pt"));
        });
        QVERIFY(widoczny);
        QCOMPARE(e->Text(), QStringLiteral("ab"));
        // The selection is still there because the values are checked before the editor is
        // touched.
        QVERIFY(e->SelAvail());
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie podano długości promienia poziomego dolnego prawego narożnika.")});
        QCOMPARE(strona->objectName(), QStringLiteral("TabSheet9"));
        QVERIFY(fokus);
        QCOMPARE(fokus->objectName(), QStringLiteral("ComboBox62"));
    }

    // What an opening resets and keeps.
    void pokazanie()
    {
        ustaw_stan(e, QStringLiteral("|"));
        otworz([](TForm57 *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Kreator stylów CSS"));
            QCOMPARE(f->PageControl1->count(), 9);
            QCOMPARE(f->ComboBox1->count(), 146);
            QCOMPARE(f->ComboBox1->itemText(0), QString());
            QCOMPARE(f->focusWidget(), f->pole(56));
            // From here to Button2 the script moves the form away from its defaults, so the next
            // opening can show which values return to them and which stay.
            f->PageControl1->setCurrentIndex(3);
            f->pole(25)->setEditText(QStringLiteral("x"));
            f->pole(29)->setEditText(QStringLiteral("7"));
            f->CheckBox(2)->setChecked(true);
            // With pole(29) filled, this box also locks the linked fields. The next opening must
            // clear the box and unlock them, which the pole(30) check covers.
            f->CheckBox(9)->setChecked(true);
            f->RadioButton(8)->setChecked(true);
            // Only the box is set, not its code field. The code seen at the next opening therefore
            // has to be derived from the kept colour.
            f->ColorBox(2)->setSelected(0x800000);
            f->FileNameEdit6->setText(QStringLiteral("a.png"));
            f->pole(4)->setEditText(QStringLiteral("tak"));
            f->RadioButton2->setChecked(true);
            f->Button2->click();
        });
        // Changed between two openings of the same window, so the wizard has to read the option at
        // each opening.
        test::zapisz_ustawienie(RGB.toUtf8().constData(), QStringLiteral("1"));
        otworz([](TForm57 *f) {
            QCOMPARE(f->PageControl1->currentIndex(), 0);
            QVERIFY(!f->zmiana_szerokosci_pole);
            QCOMPARE(f->pole(25)->currentText(), QString());
            QCOMPARE(f->pole(29)->currentText(), QString());
            QCOMPARE(f->pole(56)->currentText(), QString());
            QCOMPARE(f->pole(56)->count(), 4);
            QVERIFY(!f->CheckBox(2)->isChecked());
            QVERIFY(!f->CheckBox(9)->isChecked());
            QVERIFY(f->pole(30)->isEnabled());
            QVERIFY(f->RadioButton(5)->isChecked());
            QCOMPARE(f->FileNameEdit6->text(), QString());
            QVERIFY(!f->pole(4)->isEnabled());
            // Colours are kept while text fields are emptied. 0x800000 has 0x80 in the blue byte,
            // which gives rgb(0,0,128).
            QCOMPARE(f->ColorBox(2)->Selected(), marlune::TColor(0x800000));
            QCOMPARE(f->Edit(7)->text(), QStringLiteral("rgb(0,0,128)"));
            // 16 characters fit the longest code, "rgb(255,255,255)". In the "#" form the limit is
            // 7.
            QCOMPARE(f->Edit(7)->maxLength(), 16);
            // The output form survives too, and the selector field stays disabled because only
            // RadioButton1 uses it.
            QVERIFY(f->RadioButton2->isChecked());
            QVERIFY(!f->ComboBox1->isEnabled());
        });
        // A style sheet has no place for a style attribute, so the kept choice of RadioButton2
        // must give way to RadioButton1.
        ustaw_rodzaj(*s.okno, QStringLiteral("CSS"));
        otworz([](TForm57 *f) {
            QVERIFY(f->RadioButton1->isChecked());
            QVERIFY(!f->RadioButton2->isEnabled());
            QVERIFY(!f->RadioButton3->isEnabled());
            QVERIFY(f->ComboBox1->isEnabled());
        });
        // Back in HTML the attribute forms are enabled again, but the choice stays at
        // RadioButton1; the earlier RadioButton2 does not return.
        ustaw_rodzaj(*s.okno, QStringLiteral("HTML 4"));
        otworz([](TForm57 *f) {
            QVERIFY(f->RadioButton1->isChecked());
            QVERIFY(f->RadioButton2->isEnabled());
            f->RadioButton4->setChecked(true);
            QVERIFY(!f->RadioButton1->isChecked());
            // RadioButton(5) stays checked while the output form changes, so the two belong to
            // separate groups.
            QVERIFY(f->RadioButton(5)->isChecked());
            QVERIFY(!f->ComboBox1->isEnabled());
            f->RadioButton1->setChecked(true);
            QVERIFY(f->ComboBox1->isEnabled());
        });
    }

    // Colours chosen in a box and typed as codes stay for the next
    // opening; the codes come back in the form the setting asks for then.
    void kolory_z_poprzedniego_otwarcia()
    {
        const auto wybierz = [](TColorBox *b, const char *nazwa) {
            // Names are looked up as UTF-8 since one of them, "nieokreślony", is not ASCII. A
            // failed QVERIFY here leaves only this lambda, not the test.
            const int i = b->findText(QString::fromUtf8(nazwa));
            QVERIFY(i >= 0);
            b->setCurrentIndex(i);
            // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
            // signal is sent by hand to make the code field follow.
            emit b->activated(i);
        };
        otworz([&](TForm57 *f) {
            wybierz(f->ColorBox(1), "fioletowy");
            QCOMPARE(f->Edit(6)->text(), QStringLiteral("#800080"));
            // Typed key by key, so the box has to cope with unfinished codes and find the named
            // colour once the seventh character is in.
            QTest::keyClicks(f->Edit(7), QStringLiteral("#000080"));
            QCOMPARE(f->ColorBox(2)->currentText(), QStringLiteral("granatowy"));
            QTest::keyClicks(f->Edit(8), QStringLiteral("#123456"));
            // No named entry matches #123456, so the box falls to entry 0, yet the colour itself
            // is kept: the next opening finds 0x563412, the same bytes in reverse order.
            QCOMPARE(f->ColorBox(3)->currentIndex(), 0);
            f->Button2->click();
        });
        otworz([](TForm57 *f) {
            QCOMPARE(f->ColorBox(1)->currentText(), QStringLiteral("fioletowy"));
            QCOMPARE(f->Edit(6)->text(), QStringLiteral("#800080"));
            QCOMPARE(f->ColorBox(2)->Selected(), marlune::TColor(0x800000));
            QCOMPARE(f->Edit(7)->text(), QStringLiteral("#000080"));
            QCOMPARE(f->ColorBox(3)->currentIndex(), 0);
            QCOMPARE(f->ColorBox(3)->Selected(), marlune::TColor(0x563412));
            QCOMPARE(f->Edit(8)->text(), QStringLiteral("#123456"));
            QCOMPARE(f->ColorBox(4)->Selected(), marlune::clNone);
            QCOMPARE(f->Edit(9)->text(), QString());
        });
        // The same colours must now come back in the other notation: 0x12, 0x34 and 0x56 become
        // 18, 52 and 86.
        test::zapisz_ustawienie(RGB.toUtf8().constData(), QStringLiteral("1"));
        otworz([&](TForm57 *f) {
            QCOMPARE(f->Edit(6)->maxLength(), 16);
            QCOMPARE(f->Edit(6)->text(), QStringLiteral("rgb(128,0,128)"));
            QCOMPARE(f->Edit(7)->text(), QStringLiteral("rgb(0,0,128)"));
            QCOMPARE(f->Edit(8)->text(), QStringLiteral("rgb(18,52,86)"));
            QCOMPARE(f->ColorBox(2)->currentText(), QStringLiteral("granatowy"));
            // Choosing the undefined entry clears the code, and that choice is remembered as well:
            // the last opening finds clNone here.
            wybierz(f->ColorBox(2), "nieokreślony");
            QCOMPARE(f->Edit(7)->text(), QString());
        });
        // Back to the "#" form: the longer rgb codes do not cut the colours.
        test::zapisz_ustawienie(RGB.toUtf8().constData(), QStringLiteral("0"));
        otworz([](TForm57 *f) {
            // QLineEdit cuts its text when the limit shrinks: "rgb(128,0,128)" would be left as
            // "rgb(128". The colours must therefore not be read back from codes cut this way.
            QCOMPARE(f->Edit(6)->maxLength(), 7);
            QCOMPARE(f->ColorBox(1)->currentText(), QStringLiteral("fioletowy"));
            QCOMPARE(f->Edit(6)->text(), QStringLiteral("#800080"));
            QCOMPARE(f->ColorBox(2)->Selected(), marlune::clNone);
            QCOMPARE(f->Edit(7)->text(), QString());
            QCOMPARE(f->ColorBox(3)->Selected(), marlune::TColor(0x563412));
            QCOMPARE(f->Edit(8)->text(), QStringLiteral("#123456"));
        });
    }

    void takie_same_i_powiazane()
    {
        otworz([](TForm57 *f) {
            // Margins.
            f->pole(29)->setEditText(QStringLiteral("4"));
            // Ticking the box copies the first field at once and locks the other three. While it
            // is ticked, later edits of pole(29) are passed on too.
            f->CheckBox(9)->setChecked(true);
            for (int n : {30, 32, 31}) {
                QCOMPARE(f->pole(n)->currentText(), QStringLiteral("4"));
                QVERIFY(!f->pole(n)->isEnabled());
            }
            f->pole(29)->setEditText(QStringLiteral("8"));
            QCOMPARE(f->pole(31)->currentText(), QStringLiteral("8"));
            f->CheckBox(9)->setChecked(false);
            QVERIFY(f->pole(31)->isEnabled());
            // With the link off, the copies keep their last value: pole(31) stays at 8 while
            // pole(29) goes to 9.
            f->pole(29)->setEditText(QStringLiteral("9"));
            QCOMPARE(f->pole(31)->currentText(), QStringLiteral("8"));
            // Border colours.
            f->CheckBox(15)->setChecked(true);
            // The colour is set through the code field. It has to reach ColorBox(3) and from there
            // boxes 4 to 6 with their codes in Edit(9) to Edit(11).
            f->Edit(8)->setText(QStringLiteral("#FF0000"));
            for (int n = 4; n <= 6; ++n) {
                QCOMPARE(f->ColorBox(n)->Selected(), marlune::TColor(0x0000FF));
                QCOMPARE(f->Edit(n + 5)->text(), QStringLiteral("#FF0000"));
                QVERIFY(!f->ColorBox(n)->isEnabled());
            }
            // Bold and the weight.
            f->CheckBox(1)->setChecked(true);
            QCOMPARE(f->pole(3)->currentText(), QStringLiteral("bold"));
            f->CheckBox(1)->setChecked(false);
            QCOMPARE(f->pole(3)->currentText(), QString());
            f->pole(3)->setEditText(QStringLiteral("700"));
            f->CheckBox(1)->setChecked(true);
            f->CheckBox(1)->setChecked(false);
            f->pole(3)->setEditText(QStringLiteral("bolder"));
            // The box is already clear, so this call changes nothing, and the typed "bolder" must
            // survive it.
            f->CheckBox(1)->setChecked(false);
            QCOMPARE(f->pole(3)->currentText(), QStringLiteral("bolder"));
            // Matching is case-sensitive: "Bold" leaves the box unticked, "bold" ticks it.
            f->pole(3)->setEditText(QStringLiteral("Bold"));
            QVERIFY(!f->CheckBox(1)->isChecked());
            f->pole(3)->setEditText(QStringLiteral("bold"));
            QVERIFY(f->CheckBox(1)->isChecked());
            // Mirrored width: a flag only on the copy's own page.
            f->PageControl1->setCurrentWidget(f->TabSheet(7));
            // The width is copied into pole(25), but only the flag of the page being edited rises,
            // so a copied value is not taken for the user's own change there.
            f->pole(45)->setEditText(QStringLiteral("30"));
            QCOMPARE(f->pole(25)->currentText(), QStringLiteral("30"));
            QVERIFY(f->zmiana_szerokosci_pozycjonowanie);
            QVERIFY(!f->zmiana_szerokosci_pole);
            // The background image enables its three fields.
            f->FileNameEdit6->setText(QStringLiteral("a.png"));
            QVERIFY(f->pole(5)->isEnabled());
            f->pole(5)->setEditText(QStringLiteral("left top"));
            // Clearing the image also empties the dependent field, so no position is left behind
            // without a picture.
            f->FileNameEdit6->clear();
            QVERIFY(!f->pole(5)->isEnabled());
            QCOMPARE(f->pole(5)->currentText(), QString());
            // The wheel over the tabs goes round.
            f->PageControl1->setCurrentIndex(8);
            // A delta of 120 is one wheel notch. Turning down from the last page, index 8, leads
            // to 0, and turning up from 0 leads back to 8.
            QWheelEvent w(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f->PageControl1->tabBar(), &w);
            QCOMPARE(f->PageControl1->currentIndex(), 0);
            QWheelEvent g(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f->PageControl1->tabBar(), &g);
            QCOMPARE(f->PageControl1->currentIndex(), 8);
        });
    }

    void obrazek_data()
    {
        QTest::addColumn<bool>("zapisany");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QString>("wynik");
        // A saved page gives a path relative to its folder. "ó" is encoded as its UTF-8 bytes,
        // %C3%B3, and the space as %20. The answer 0 means that no reply is set.
        QTest::newRow("zapisany") << true << 0 << "obrazy/m%C3%B3j%20obraz.png";
        // An unsaved page has no folder to be relative to, so the user is asked: OK gives an
        // absolute file address, Cancel leaves the field empty.
        QTest::newRow("bez nazwy, OK") << false << int(platform::IDOK) << "file://%1/obrazy/m%C3%B3j%20obraz.png";
        QTest::newRow("bez nazwy, Anuluj") << false << int(platform::IDCANCEL) << "";
    }
    void obrazek()
    {
        QFETCH(bool, zapisany);
        QFETCH(int, odpowiedz);
        QFETCH(QString, wynik);
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("obrazy/mój obraz.png"));
        if (zapisany)
            s.okno->biezacy_plik = folder.filePath(QStringLiteral("strona.html"));
        else
            s.okno->biezacy_plik = QStringLiteral("Bez nazwy");
        if (odpowiedz)
            s.komunikaty->ustaw_domyslna(odpowiedz);
        platform::ZapytanieOPlik zapytanie;
        // The handler refers to locals of this test, so the previous one must be put back before
        // they go out of scope.
        const auto poprzednia = platform::ustaw_obsluge_wyboru_pliku([&](const platform::ZapytanieOPlik &z) {
            zapytanie = z;
            platform::WyborPliku w;
            w.ok = true;
            w.pliki << plik;
            return w;
        });
        QString tekst6, tekst7;
        otworz([&](TForm57 *f) {
            f->wybor_obrazka6->click();
            tekst6 = f->FileNameEdit6->text();
            f->wybor_obrazka7->click();
            tekst7 = f->FileNameEdit7->text();
        });
        platform::ustaw_obsluge_wyboru_pliku(poprzednia);
        // Each call overwrites the stored query, so this is the title requested by the second
        // picker, the one for FileNameEdit7.
        QCOMPARE(zapytanie.tytul, QStringLiteral("Wybór znaku wypunktowania"));
        QVERIFY(zapytanie.filtr.startsWith(QLatin1String("Pliki graficzne (*.jpeg;")));
        // arg fills the lowest-numbered marker, so %1 is replaced and %20 survives. A result
        // without %1 must skip arg, which would otherwise take %20 for a marker.
        const QString oczekiwany = wynik.contains(QLatin1String("%1")) ? wynik.arg(folder.path()) : wynik;
        QCOMPARE(tekst6, oczekiwany);
        QCOMPARE(tekst7, oczekiwany);
        // The question comes once for each picker, so an unsaved page gives two messages.
        QCOMPARE(s.komunikaty->teksty().size(), zapisany ? 0 : 2);
    }

    // "Wybierz": the chooser's families replace the field's text.
    void wybor_czcionek()
    {
        int pokazane = 0;
        QString rodziny;
        bool zaznaczone = false;
        test::SkryptDialogow dialogi;
        // otworz would pass over the font chooser, so the test has its own callback. It is entered
        // again for the chooser while Button3's click in the wizard's branch is still running.
        dialogi.skrypt = [&](QDialog *d) {
            if (auto *f = qobject_cast<TForm57 *>(d)) {
                f->pole(56)->setEditText(QStringLiteral("stare"));
                f->Button3->click();
                rodziny = f->pole(56)->currentText();
                zaznaczone = f->pole(56)->lineEdit()->selectedText() == rodziny;
            } else if (auto *c = qobject_cast<TForm36 *>(d)) {
                ++pokazane;
                QCOMPARE(s.okno->wywolujacy_wybor_czcionek, quint8(57));
                // Each name is typed and added separately, then Button1 accepts the list. The name
                // with spaces gets quotes, the generic one does not, and a comma without a space
                // joins them.
                for (const char *n : {"Times New Roman", "serif"}) {
                    c->ComboBox1->setEditText(QString::fromLatin1(n));
                    c->BitBtn1->click();
                }
                c->Button1->click();
            }
        };
        s.okno->uruchom(QStringLiteral("MenuItem975Click"), s.okno.get());
        QCOMPARE(pokazane, 1);
        QCOMPARE(rodziny, QStringLiteral("'Times New Roman',serif"));
        QVERIFY(zaznaczone);
    }

    // Each help button opens the help window at its height.
    void pomoc()
    {
        // Pairs of button number and expected window height. The buttons are clicked in this
        // order, and the measured heights are compared by position.
        const std::pair<int, int> wysokosci[] = {
            {3, 555}, {5, 555}, {44, 555}, {39, 555}, {24, 430}, {13, 430}, {6, 300}, {10, 300},
            {11, 300}, {22, 300}, {23, 300}, {40, 300}, {41, 300}, {25, 200}, {33, 200}, {42, 200}};
        QStringList tytuly;
        QList<int> zmierzone;
        int przyciskow = 0;
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [&](QDialog *d) {
            if (auto *f = qobject_cast<TForm57 *>(d)) {
                for (int n = 3; n <= 44; ++n)
                    if (QPushButton *b = f->BitBtn(n)) {
                        // The numbers 3 to 44 make 42 buttons. A missing one is skipped here but
                        // makes the count below fail.
                        ++przyciskow;
                        QCOMPARE(b->toolTip(), QStringLiteral("Pomoc"));
                    }
                // All the buttons share one tooltip, so the accessible name is what tells them
                // apart.
                QCOMPARE(f->BitBtn(6)->accessibleName(), QStringLiteral("Pomoc: Wielkość czcionki"));
                QCOMPARE(f->BitBtn(29)->accessibleName(), QStringLiteral("Pomoc: Margines"));
                for (const auto &[n, h] : wysokosci) {
                    f->BitBtn(n)->click();
                    QCOMPARE(s.okno->nadawca_pomocy.data(), static_cast<QObject *>(f->BitBtn(n)));
                }
            } else if (auto *p = qobject_cast<TForm7 *>(d)) {
                tytuly << p->windowTitle();
                zmierzone << p->height();
                QVERIFY(!p->tekst().contains(QLatin1String("NIE OPRACOWANO")));
            }
        };
        s.okno->uruchom(QStringLiteral("MenuItem975Click"), s.okno.get());
        QCOMPARE(przyciskow, 42);
        // Compared first, because the loop below indexes both lists with the same i.
        QCOMPARE(tytuly.size(), int(std::size(wysokosci)));
        for (qsizetype i = 0; i < tytuly.size(); ++i) {
            QCOMPARE(tytuly[i], QStringLiteral("Pomoc - Kreator stylów CSS"));
            QCOMPARE(zmierzone[i], wysokosci[i].second);
        }
    }
};

MARLUNE_TEST_MAIN(TestKreatorStylow)
#include "test_kreator_stylow.moc"
