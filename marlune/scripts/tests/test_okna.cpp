// The for-loop, switch, new-window, prompt, define and substr dialogs,
// driven offscreen through the dialog seam: resets, refusals, the text and
// the caret, and node and php on what they write.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "scripts/Generatory.h"
#include "scripts/OknaSkryptow.h"
#include "scripts/Skrypty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace skrypty;

// Cases follow one pattern: ustaw_stan writes the starting document, z_oknem runs a handler by
// name and hands the opened dialog to a callback that plays the user, and opis_stanu turns the
// result back into a string. In these strings "|" marks the caret, so one comparison covers both
// the text and the caret position.
class TestOkna : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Not owned here. Qt Test calls init() before every data row, and init() fetches the pointer
    // again from the window it has just opened, so it must not be kept across rows.
    TSynEdit *e = nullptr;
    QTemporaryDir katalog;

    // D has to be named at the call, because it cannot be deduced from a lambda passed as a
    // std::function. The leading :: in the body is needed too: inside the class the member's name
    // hides the free function, and a plain call would find this method again.
    template <class D>
    int z_oknem(const char *obsluga, std::function<void(D *)> skrypt)
    {
        return ::z_oknem<D>(*s.okno, obsluga, skrypt);
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    // Opening a window and setting nawiasy("1") for each row keeps a row that switched to "0" from
    // affecting the one after it.
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        // A failed check in init() makes Qt Test skip the test function, so no test body runs with
        // a null editor.
        QVERIFY(e);
        nawiasy("1");
    }
    void cleanup() { s.zamknij(); }

    // With setting "1" the opening brace ends the first line, with "0" it gets a line of its own.
    // The caret lands in the first value left to fill in: the upper bound when counting up, the
    // start value when counting down, where the bound is already 0.
    void petla_for_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("zmienna");
        QTest::addColumn<bool>("w_dol");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        const QString N = QStringLiteral("\r\n");
        // Four characters precede the caret, so the lines that follow are indented from there: the
        // body gets 4 + 2 = 6 spaces and the closing brace 4. The name "i" was typed without a
        // dollar sign and gains one.
        QTest::newRow("PHP, i, kolumna 5")
            << "MenuItem108Click" << "i" << false << "1" << "abcd|"
            << "abcdfor ($i=0; $i<=|; $i++) {" + N + "      " + N + "    }";
        // A dollar sign that was typed is not doubled: "$licznik" stays "$licznik".
        QTest::newRow("PHP, już z $")
            << "MenuItem108Click" << "$licznik" << false << "0" << "|"
            << "for ($licznik=0; $licznik<=|; $licznik++)" + N + "{" + N + "  " + N + "}";
        QTest::newRow("JS, w dół, trzy znaki")
            << "MenuItem394Click" << "abc" << true << "1" << "|"
            << "for (abc=|; abc>=0; abc--) {" + N + "  " + N + "}";
        // A lone "$" is a complete JavaScript identifier, so it is accepted here, while the PHP
        // command refuses the same input in petla_for_odmowy.
        QTest::newRow("JS, sam $") << "MenuItem394Click" << "$" << false << "1" << "|"
                                   << "for ($=0; $<=|; $++) {" + N + "  " + N + "}";
    }
    void petla_for()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, zmienna);
        QFETCH(bool, w_dol);
        QFETCH(QString, ustawienie);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        nawiasy(ustawienie.toLatin1().constData());
        ustaw_stan(e, przed);
        QString tytul;
        // Both commands open the same form, TForm41. Its title is the visible difference, so it is
        // copied out during the callback and compared once the dialog is done.
        z_oknem<TForm41>(obsluga.toLatin1().constData(), [&](TForm41 *d) {
            tytul = d->windowTitle();
            QCOMPARE(d->Edit1->text(), QStringLiteral("i"));
            // The suggested name must be selected as a whole, so that typing replaces it instead
            // of adding to it.
            QCOMPARE(d->Edit1->selectedText(), QStringLiteral("i"));
            d->Edit1->setText(zmienna);
            // Passing false leaves a button that starts unticked as it is, so the rows that count
            // up also check that this is the dialog's starting direction.
            d->RadioButton2->setChecked(w_dol);
            d->Button1->click();
        });
        QCOMPARE(tytul, obsluga == QLatin1String("MenuItem108Click")
                            ? QStringLiteral("PHP - Pętla for")
                            : QStringLiteral("JavaScript - Pętla for"));
        QCOMPARE(opis_stanu(e), po);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void petla_for_odmowy_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("zmienna");
        QTest::newRow("PHP, pusta") << "MenuItem108Click" << "";
        QTest::newRow("PHP, sam $") << "MenuItem108Click" << "$";
        QTest::newRow("JS, pusta") << "MenuItem394Click" << "";
    }
    // A refusal has to leave four things in order: the dialog is still open, the typed name is
    // kept and selected, the document is unchanged, and the accepted flag is false.
    void petla_for_odmowy()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, zmienna);
        ustaw_stan(e, QStringLiteral("x|"));
        z_oknem<TForm41>(obsluga.toLatin1().constData(), [&](TForm41 *d) {
            d->Edit1->setText(zmienna);
            d->Button1->click();
            // Refused: the dialog stays open with what was typed.
            QVERIFY(d->isVisible());
            QCOMPARE(d->Edit1->text(), zmienna);
            // This tells most in the "$" row, where the one character must be selected for
            // retyping. With an empty name both sides are empty.
            QCOMPARE(d->Edit1->selectedText(), zmienna);
        });
        // The whole list is compared, not just its last entry, so a second message for the same
        // click would fail the test as well.
        QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Nie podano nazwy zmiennej.")});
        QCOMPARE(s.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(opis_stanu(e), QStringLiteral("x|"));
        QVERIFY(!skrypty_okna(*s.okno).petla_for_zatwierdzona);
    }

    // The caret ends between the parentheses of switch in both rows. The PHP form writes "case :
    // ;" and "break;", the JavaScript form "case :" and "break" without a semicolon. When default
    // is asked for, it follows the last case and has no break.
    void instrukcja_switch_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<int>("stany");
        QTest::addColumn<bool>("domyslna");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("po");
        const QString N = QStringLiteral("\r\n");
        QTest::newRow("PHP, 3, bez default")
            << "MenuItem107Click" << 3 << false << "0"
            << "  switch (|)" + N + "  {" + N + "    case : ;" + N + "      break;" + N
                   + "    case : ;" + N + "      break;" + N + "    case : ;" + N + "      break;" + N
                   + "  }";
        QTest::newRow("JS, 1, default") << "MenuItem390Click" << 1 << true << "1"
                                        << "  switch (|) {" + N + "    case :" + N + "      break"
                                               + N + "    default:" + N + "  }";
    }
    void instrukcja_switch()
    {
        QFETCH(QString, obsluga);
        QFETCH(int, stany);
        QFETCH(bool, domyslna);
        QFETCH(QString, ustawienie);
        QFETCH(QString, po);
        nawiasy(ustawienie.toLatin1().constData());
        // The two spaces before the caret are the base indentation: the expected text repeats them
        // before the closing brace and adds two more before each case.
        ustaw_stan(e, QStringLiteral("  |"));
        z_oknem<TForm42>(obsluga.toLatin1().constData(), [&](TForm42 *d) {
            QCOMPARE(d->SpinEdit5->value(), 1);
            QVERIFY(d->CheckBox1->isChecked());
            d->SpinEdit5->setValue(stany);
            d->CheckBox1->setChecked(domyslna);
            d->Button1->click();
        });
        QCOMPARE(opis_stanu(e), po);
    }

    // Covers the upper limit of the case count first, then a cancelled dialog. The order matters,
    // because the second half checks that nothing from the accepted first run is left.
    void switch_500_i_zamkniecie()
    {
        z_oknem<TForm42>("MenuItem107Click", [&](TForm42 *d) {
            // QSpinBox clamps a value above its maximum, so asking for 501 gives 500 and the
            // command never sees the larger number.
            d->SpinEdit5->setValue(501);
            QCOMPARE(d->SpinEdit5->value(), 500);
            d->Button1->click();
        });
        QCOMPARE(e->Text().count(QStringLiteral("case : ;")), 500);
        // The default box is left at its ticked starting state, so exactly 500 also means that the
        // default branch adds no "break;" of its own.
        QCOMPARE(e->Text().count(QStringLiteral("break;")), 500);
        // Closed without "Wstaw": nothing, and the next opening starts afresh.
        ustaw_stan(e, QStringLiteral("|"));
        // The other language's command opens the same form, so the value 1 here shows that neither
        // the 500 entered before nor the choice of command carries over.
        z_oknem<TForm42>("MenuItem390Click", [&](TForm42 *d) {
            QCOMPARE(d->SpinEdit5->value(), 1);
            d->SpinEdit5->setValue(7);
            d->Button2->click();
        });
        QCOMPARE(opis_stanu(e), QStringLiteral("|"));
        // The opening before this one was accepted, so this would catch a flag that is kept from
        // one opening to the next.
        QVERIFY(!skrypty_okna(*s.okno).instrukcja_switch_zatwierdzona);
    }

    // A locked editor must be noticed before a dialog is built, not after the user has filled it
    // in. That is why the number of dialogs shown is checked along with the text.
    void tylko_do_odczytu()
    {
        ustaw_stan(e, QStringLiteral("a|"));
        e->setReadOnly(true);
        test::SkryptDialogow d;
        const QStringList polecenia = {"MenuItem108Click", "MenuItem394Click", "MenuItem107Click",
                                       "MenuItem390Click", "MenuItem374Click", "MenuItem375Click",
                                       "MenuItem397Click", "MenuItem463Click", "MenuItem592Click",
                                       "MenuItem594Click"};
        // uruchom() must return true even though the command then declines: a refusal because of a
        // locked document still counts as a handled command.
        for (const QString &p : polecenia)
            QVERIFY(s.okno->uruchom(p));
        QCOMPARE(d.pokazane, 0);
        // One READ_ONLY message is expected for each command in the list, so a handler that stays
        // silent or speaks twice changes the length and fails.
        QCOMPARE(s.komunikaty->teksty(), QStringList(polecenia.size(), READ_ONLY));
        QCOMPARE(opis_stanu(e), QStringLiteral("a|"));
    }

    // A size of -1 means that its box stays unticked and the option is left out of the text. Zero
    // is a real size: the second row expects "width=0". Sizes stand between scrollbars and
    // resizable.
    void nowe_okno_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("szerokosc");
        QTest::addColumn<int>("wysokosc");
        QTest::addColumn<QString>("po");
        QTest::newRow("domyślne") << "http://" << "" << -1 << -1
                                  << "window.open('http://','','menubar=no,toolbar=no,status=no,"
                                     "location=no,copyhistory=no,directories=no,scrollbars=no,"
                                     "resizable=no');|";
        // A bare "&" becomes "&amp;", but the "&amp;" already in the address is kept as it is and
        // not turned into "&amp;amp;". The angle brackets become "&lt;" and "&gt;".
        QTest::newRow("encje") << "a.php?x=1&y=<2>&amp;z" << "" << 0 << -1
                               << "window.open('a.php?x=1&amp;y=&lt;2&gt;&amp;z','','menubar=no,"
                                  "toolbar=no,status=no,location=no,copyhistory=no,directories=no,"
                                  "scrollbars=no,width=0,resizable=no');|";
        QTest::newRow("rozmiary") << "" << "okno" << 640 << 480
                                  << "window.open('','okno','menubar=no,toolbar=no,status=no,"
                                     "location=no,copyhistory=no,directories=no,scrollbars=no,"
                                     "width=640,height=480,resizable=no');|";
        // The arguments stand in single quotes, so an apostrophe and a backslash get a backslash
        // in front, while the double quote in the name passes unchanged.
        QTest::newRow("apostrof i ukośnik") << "it's\\x" << "a\"b" << -1 << -1
                                            << "window.open('it\\'s\\\\x','a\"b','menubar=no,"
                                               "toolbar=no,status=no,location=no,copyhistory=no,"
                                               "directories=no,scrollbars=no,resizable=no');|";
    }
    void nowe_okno()
    {
        QFETCH(QString, adres);
        QFETCH(QString, nazwa);
        QFETCH(int, szerokosc);
        QFETCH(int, wysokosc);
        QFETCH(QString, po);
        ustaw_stan(e, QStringLiteral("|"));
        // The first pass changes two fields and cancels, the second fills in the row's data and
        // accepts. The checks at the top of the callback therefore prove on the second pass that
        // the cancelled changes were forgotten.
        for (int raz = 0; raz < 2; ++raz) {
            z_oknem<TForm14>("MenuItem374Click", [&](TForm14 *d) {
                // Every showing starts from the defaults.
                QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("http://"));
                QVERIFY(d->Edit2->text().isEmpty());
                QVERIFY(!d->CheckBox3->isChecked());
                // The width field stays disabled until its box is ticked. The starting height of
                // 100 checked below must not reach the text by itself, as the rows without a
                // height show.
                QVERIFY(!d->SpinEdit1->isEnabled());
                QCOMPARE(d->SpinEdit2->value(), 100);
                if (raz == 0) {
                    d->Edit2->setText(QStringLiteral("zmienione"));
                    d->CheckBox1->setChecked(true);
                    d->Button2->click();
                    return;
                }
                d->ComboBox1->setEditText(adres);
                d->Edit2->setText(nazwa);
                if (szerokosc >= 0) {
                    d->CheckBox1->setChecked(true);
                    QVERIFY(d->SpinEdit1->isEnabled());
                    d->SpinEdit1->setValue(szerokosc);
                }
                if (wysokosc >= 0) {
                    d->CheckBox2->setChecked(true);
                    d->SpinEdit2->setValue(wysokosc);
                }
                d->Button1->click();
                QVERIFY(!d->isVisible());
            });
        }
        // Only one window.open may be present, which also shows that the cancelled first pass
        // wrote nothing.
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(s.okno->slad_polecen[0], QStringLiteral("14:4"));
        QCOMPARE(blad_js(katalog, e->Text()), QString());
    }

    // An empty message leaves the caret between its quotes, ready for typing. Once a message is
    // given, the caret goes behind the semicolon.
    void monit_data()
    {
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("domyslna");
        QTest::addColumn<QString>("po");
        QTest::newRow("pusty komunikat") << "" << "tak" << "x = prompt(\"|\",\"tak\");";
        // Two kinds of escaping meet in the message: "&", "<" and ">" become entities, quotes and
        // backslashes get a backslash. The line break in the default value turns into the two
        // characters \n, since a raw one would break the string literal.
        QTest::newRow("znaki szczególne")
            << "Podaj \"imię\" & <nazwisko>\\" << "a\nb"
            << "x = prompt(\"Podaj \\\"imię\\\" &amp; &lt;nazwisko&gt;\\\\\",\"a\\nb\");|";
    }
    void monit()
    {
        QFETCH(QString, komunikat);
        QFETCH(QString, domyslna);
        QFETCH(QString, po);
        // Starting from "x = " makes the finished document a complete assignment that node can
        // check as it stands.
        ustaw_stan(e, QStringLiteral("x = |"));
        z_oknem<TForm30>("MenuItem375Click", [&](TForm30 *d) {
            QVERIFY(d->Edit1->text().isEmpty());
            d->Edit1->setText(komunikat);
            d->Edit2->setText(domyslna);
            d->Button1->click();
        });
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(blad_js(katalog, e->Text()), QString());
    }

    // The caret goes to the part that is missing, inside the quotes for the name or after the
    // comma for the value, and behind the semicolon when both are given.
    void define_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("po");
        QTest::newRow("nazwa i wartość") << "max" << "10" << "define(\"MAX\",10);|";
        QTest::newRow("bez wartości") << "max" << "" << "define(\"MAX\",|);";
        QTest::newRow("bez nazwy") << "" << "10" << "define(\"|\",10);";
        QTest::newRow("polskie litery") << "żółw" << "'ą'" << "define(\"ŻÓŁW\",'ą');|";
        // Only the name is upper-cased and escaped for a double-quoted PHP string, including "$",
        // which would otherwise start a variable. The value is inserted exactly as typed, so a
        // text value needs its own quotes.
        QTest::newRow("znaki szczególne")
            << "a\"b$c\\d" << "'x'" << "define(\"A\\\"B\\$C\\\\D\",'x');|";
    }
    void define()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        QFETCH(QString, po);
        ustaw_stan(e, QStringLiteral("|"));
        z_oknem<TForm31>("MenuItem397Click", [&](TForm31 *d) {
            QVERIFY(d->Edit1->text().isEmpty());
            d->Edit1->setText(nazwa);
            d->Edit2->setText(wartosc);
            d->Button1->click();
        });
        QCOMPARE(opis_stanu(e), po);
        // Rows with a gap define no finished constant, so there is nothing to look up in php for
        // them.
        if (!nazwa.isEmpty() && !wartosc.isEmpty()) {
            // The constant php defines has exactly the upper-cased name.
            const QString plik = zapisz_plik(
                katalog, QStringLiteral("define.php"),
                QStringLiteral("<?php\n") + e->Text() + QStringLiteral("\necho base64_encode(array_key_last(get_defined_constants(true)['user']));\n"));
            const Wynik w = uruchom(QStringLiteral("php"), {plik});
            QCOMPARE(w.kod, 0);
            QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(w.wyjscie.toLatin1())), nazwa.toUpper());
        }
    }

    // The dialog counts characters from 1 and PHP from 0, so a start of 3 is written as 2. Counted
    // from the end, 2 is written as -2 without a shift. An empty target leaves out the assignment,
    // and leaving characters off the end turns a length of 5 into -5.
    void substr_data()
    {
        QTest::addColumn<QString>("zrodlo");
        QTest::addColumn<QString>("cel");
        QTest::addColumn<int>("od");
        QTest::addColumn<bool>("od_konca");
        QTest::addColumn<bool>("dlugosc");
        QTest::addColumn<int>("ile");
        QTest::addColumn<bool>("pomin");
        QTest::addColumn<QString>("po");
        QTest::newRow("najprostsze") << "tekst" << "" << 1 << false << true << 1 << false
                                     << "substr($tekst,0,1);";
        QTest::newRow("z celem i pominięciem") << "$s" << "wynik" << 3 << false << true << 5 << true
                                               << "$wynik=substr($s,2,-5);";
        QTest::newRow("od końca, bez długości") << "s" << "" << 2 << true << false << 1 << true
                                                << "substr($s,-2);";
    }
    void substr()
    {
        QFETCH(QString, zrodlo);
        QFETCH(QString, cel);
        QFETCH(int, od);
        QFETCH(bool, od_konca);
        QFETCH(bool, dlugosc);
        QFETCH(int, ile);
        QFETCH(bool, pomin);
        QFETCH(QString, po);
        ustaw_stan(e, QStringLiteral("|"));
        z_oknem<TForm40>("MenuItem463Click", [&](TForm40 *d) {
            QVERIFY(d->CheckBox2->isChecked());
            QVERIFY(d->SpinEdit2->isEnabled());
            d->Edit1->setText(zrodlo);
            d->Edit2->setText(cel);
            d->SpinEdit1->setValue(od);
            d->CheckBox1->setChecked(od_konca);
            d->SpinEdit2->setValue(ile);
            d->CheckBox3->setChecked(pomin);
            // Turning the length off comes last, when CheckBox3 already has its value. In the
            // third row that box is ticked but disabled, and the expected "substr($s,-2);" shows
            // that it is then ignored.
            d->CheckBox2->setChecked(dlugosc);
            QCOMPARE(d->CheckBox3->isEnabled(), dlugosc);
            d->Button1->click();
        });
        QCOMPARE(opis_stanu(e), po + QLatin1Char('|'));
        // Both source names used in the rows, $s and $tekst, are given a value first, so the
        // generated call works on variables that exist.
        QCOMPARE(blad_php(katalog, QStringLiteral("<?php\n$s='abcdefgh';$tekst=$s;\n") + e->Text()),
                 QString());
    }

    void substr_odmowy_data()
    {
        QTest::addColumn<QString>("zrodlo");
        QTest::addColumn<QString>("cel");
        QTest::addColumn<QString>("pole");
        QTest::newRow("bez źródła") << "" << "w" << "Edit1";
        QTest::newRow("źródło $") << "$" << "" << "Edit1";
        QTest::newRow("cel $") << "a" << "$" << "Edit2";
    }
    // The source and the target are checked separately, and pole names the field the user must be
    // sent back to. An empty target is allowed in substr_data, but a lone "$" is refused in either
    // field.
    void substr_odmowy()
    {
        QFETCH(QString, zrodlo);
        QFETCH(QString, cel);
        QFETCH(QString, pole);
        ustaw_stan(e, QStringLiteral("|"));
        z_oknem<TForm40>("MenuItem463Click", [&](TForm40 *d) {
            d->Edit1->setText(zrodlo);
            d->Edit2->setText(cel);
            d->Button1->click();
            QVERIFY(d->isVisible());
            // Fields are found by object name, so the names in the data rows must match those set
            // on the form.
            auto *p = d->findChild<QLineEdit *>(pole);
            QCOMPARE(p->selectedText(), p->text());
            QCOMPARE(d->Edit1->text(), zrodlo);
            QCOMPARE(d->Edit2->text(), cel);
        });
        QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Nie podano nazwy zmiennej.")});
        QCOMPARE(opis_stanu(e), QStringLiteral("|"));
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its moc output included in that same file,
// otherwise its meta-object code is not compiled and linking fails.
MARLUNE_TEST_MAIN(TestOkna)
#include "test_okna.moc"
