// The form wizard: the form it inserts and where the caret ends, the action
// and file-field checks, the target question, the list buttons, help, the
// wheel and the menu and toolbar commands; whole forms checked by tidy.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Sprawdzanie.h"

#include "shell/ListaUporzadkowana.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit7.h"
#include "wizards_links/ElementyFormularza.h"
#include "wizards_links/Unit19.h"
#include "wizards_links/Unit26.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

using namespace formularz;

// Checks the form wizard both through its window and through the functions that build the form
// text, the action and the element lines. Window tests put text in the editor, run steps in the
// wizard through uruchom, and compare the text and caret afterwards; messages are collected, and
// answers to questions must be queued before the click that raises them. init opens a window, sets
// HTML 4 and turns the warning setting on before each test row, so a test changes only what it
// needs.
class TestKreatorFormularza : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Points into the window opened by init, so it is set again for each row and is of no use
    // after cleanup.
    TSynEdit *e = nullptr;

    // The cast is unchecked: number 19 and the type belong together.
    TForm19 *f19() { return static_cast<TForm19 *>(rejestr_okien(*s.okno).formularz(19)); }

    // "Nowy formularz" with `kroki` run while the wizard is shown.
    int uruchom(const std::function<void(TForm19 *)> &kroki, const char *obsluga = "MenuItem103Click")
    {
        test::SkryptDialogow skrypt;
        // The comparison keeps the steps from running again for another dialog, such as help,
        // opened while the wizard is up. Capturing by reference works because the script ends with
        // this call.
        skrypt.skrypt = [&](QDialog *d) {
            if (d == f19())
                kroki(f19());
        };
        s.okno->uruchom(QString::fromLatin1(obsluga));
        return skrypt.pokazane;
    }

    // Puts finished markup straight on the list, so the tests need not fill in an element's own
    // window first.
    static void dodaj_linie(TForm19 *f, const QString &linia) { f->lista->dopisz(linia); }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 4"));
        // okno_docelowe also stores 0 here, so the value is written anew to keep one row from
        // affecting the next. It takes effect although the window is already open.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("1"));
    }
    void cleanup() { s.zamknij(); }

    void pusty_formularz()
    {
        ustaw_stan(e, QStringLiteral("|"));
        uruchom([](TForm19 *f) {
            // The offered prefix alone counts as no address and is written as an empty action, and
            // the method is written in lower case.
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("http://"));
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("POST"));
            // Autocompletion is an HTML 5 attribute, so its box is disabled in HTML 4.
            QVERIFY(!f->ComboBox5->isEnabled());
            f->Button1->click();
        });
        // A form without elements gets an empty indented line, and the caret is left there.
        QCOMPARE(opis_stanu(e), QStringLiteral("<form action=\"\" method=\"post\">\r\n  |\r\n</form>"));
    }

    void przyklad_html5()
    {
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 5"));
        ustaw_stan(e, QStringLiteral("ab|"));
        uruchom([](TForm19 *f) {
            QVERIFY(f->ComboBox5->isEnabled() && f->ComboBox6->isEnabled());
            f->ComboBox1->setEditText(QStringLiteral("a.php?x=1&y=2"));
            f->Edit1->setText(QStringLiteral("N"));
            f->ComboBox6->setCurrentText(QStringLiteral("nie"));
            dodaj_linie(f, QStringLiteral("<input name=\"a\" type=\"text\">"));
            dodaj_linie(f, QStringLiteral("<textarea name=\"b\"></textarea>"));
            f->Button1->click();
        });
        // The form starts in column 3, so its elements are indented by 3 + 1 = 4 spaces and the
        // closing tag by 3 - 1 = 2. With elements on the list the caret stays in front of the
        // form, unlike in the empty form.
        QCOMPARE(opis_stanu(e),
                 QStringLiteral("ab|<form name=\"N\" action=\"a.php?x=1&amp;y=2\" method=\"post\" "
                                "novalidate=\"novalidate\">\r\n    <input name=\"a\" type=\"text\">\r\n"
                                "    <textarea name=\"b\"></textarea>\r\n  </form>"));
    }

    void akcja_data()
    {
        QTest::addColumn<QString>("akcja");
        QTest::addColumn<QString>("wynik");
        QTest::addColumn<QString>("blad");
        // A bare protocol prefix, in either letter case, becomes an empty action.
        QTest::newRow("prefix") << "http://" << "" << "";
        QTest::newRow("prefix upper") << "FTP://" << "" << "";
        QTest::newRow("file name") << "wyslij.php" << "wyslij.php" << "";
        // A mailto address needs an @ and a dot: jan lacks both, jan@host only the dot. The
        // converted action is still returned, because the check and the conversion are separate
        // functions.
        QTest::newRow("mailto no at") << "mailto:jan" << "mailto:jan" << "Niepoprawny adres e-mail.";
        QTest::newRow("mailto no dot") << "mailto:jan@host" << "mailto:jan@host" << "Niepoprawny adres e-mail.";
        QTest::newRow("MAILTO ok") << "MAILTO:jan@host.pl" << "MAILTO:jan@host.pl" << "";
        // Without the mailto prefix the address check does not apply, so a plain word is accepted.
        QTest::newRow("no mailto") << "skrypt" << "skrypt" << "";
        QTest::newRow("entities") << "a<b>&c" << "a&lt;b&gt;&amp;c" << "";
    }
    void akcja()
    {
        QFETCH(QString, akcja);
        QFETCH(QString, wynik);
        QFETCH(QString, blad);
        QCOMPARE(akcja_formularza(akcja), wynik);
        QCOMPARE(blad_akcji(akcja), blad);
    }

    void zly_adres_zostawia_kreatora()
    {
        ustaw_stan(e, QStringLiteral("|"));
        uruchom([this](TForm19 *f) {
            // Starts on the other page, so that the later check proves the wizard switched back to
            // the page with the address field.
            f->PageControl1->setCurrentWidget(f->TabSheet2);
            dodaj_linie(f, QStringLiteral("<input type=\"text\">"));
            f->ComboBox1->setEditText(QStringLiteral("mailto:jan"));
            f->Button1->click();
            QVERIFY(f->isVisible());
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet1);
            QCOMPARE(s.komunikaty->teksty(), QStringList{"Niepoprawny adres e-mail."});
            // The rejected attempt must not cost the user the elements already listed.
            QCOMPARE(f->lista->liczba(), 1);
        });
        QCOMPARE(e->Text(), QString());
    }

    void pole_pliku_data()
    {
        QTest::addColumn<QString>("metoda");
        QTest::addColumn<QString>("kodowanie");
        QTest::addColumn<QString>("srodek");
        // A file field needs both POST and multipart/form-data. The rows cover both missing, each
        // one missing, and neither, as the message names only what had to be changed.
        QTest::newRow("both")
            << "GET" << ""
            << "Taki formularz wymaga metody wysyłania 'POST' oraz kodowania 'multipart/form-data'.\r\n"
               "Zostanie wstawiona wymagana metoda i kodowanie.";
        QTest::newRow("method") << "GET" << "multipart/form-data"
                                << "Taki formularz wymaga metody wysyłania 'POST'.\r\nZostanie wstawiona wymagana metoda.";
        QTest::newRow("encoding") << "POST" << "text/plain"
                                  << "Taki formularz wymaga kodowania 'multipart/form-data'.\r\nZostanie wstawione wymagane kodowanie.";
        QTest::newRow("fine") << "POST" << "multipart/form-data" << "";
    }
    void pole_pliku()
    {
        QFETCH(QString, metoda);
        QFETCH(QString, kodowanie);
        QFETCH(QString, srodek);
        ustaw_stan(e, QStringLiteral("|"));
        uruchom([&](TForm19 *f) {
            f->ComboBox1->setEditText(QStringLiteral("a.php"));
            // The fields must be set before the click, because the check of the listed elements
            // runs when the form is accepted.
            f->ComboBox2->setCurrentText(metoda);
            f->ComboBox4->setEditText(kodowanie);
            dodaj_linie(f, QStringLiteral("<input name=\"p\" type=\"file\">"));
            f->Button1->click();
            // The correction is written back into the wizard's own fields, and for the last row
            // the same values simply stay as they were.
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("POST"));
            QCOMPARE(f->ComboBox4->currentText(), QStringLiteral("multipart/form-data"));
        });
        // The first sentence is common to the three messages, so the data rows hold only the rest;
        // an empty rest means no message at all.
        QCOMPARE(s.komunikaty->teksty(),
                 srodek.isEmpty() ? QStringList()
                                  : QStringList{"Jednym z elementów formularza jest pole wyboru pliku.\r\n" + srodek});
        // Only the opening tag is compared: it proves that the corrected values reached the
        // document and that the message did not stop the insertion.
        QVERIFY(e->Text().startsWith(
            QStringLiteral("<form action=\"a.php\" method=\"post\" enctype=\"multipart/form-data\">")));
    }

    void okno_docelowe_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<bool>("cel");
        // The question comes only outside HTML 5 and with the setting at 1. Answering No drops the
        // attribute; in the rows without a question it is inserted at once.
        QTest::newRow("1, No") << "HTML 4" << "1" << int(platform::IDNO) << true << false;
        QTest::newRow("1, Yes") << "XHTML" << "1" << int(platform::IDYES) << true << true;
        QTest::newRow("0") << "HTML 4" << "0" << 0 << false << true;
        QTest::newRow("HTML 5") << "HTML 5" << "1" << 0 << false << true;
    }
    void okno_docelowe()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, ustawienie);
        QFETCH(int, odpowiedz);
        QFETCH(bool, pytanie);
        QFETCH(bool, cel);
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                ustawienie);
        ustaw_jezyk(*s.okno, jezyk);
        // Zero means that no question is expected, so no answer is queued.
        if (odpowiedz)
            s.komunikaty->odpowiadaj({odpowiedz});
        ustaw_stan(e, QStringLiteral("|"));
        uruchom([](TForm19 *f) {
            f->ComboBox3->setEditText(QStringLiteral("_blank"));
            f->Button1->click();
        });
        QCOMPARE(s.komunikaty->teksty().size(), pytanie ? 1 : 0);
        // The last message may be read only when one exists, hence the condition.
        if (pytanie)
            QVERIFY(s.komunikaty->ostatni().tekst.endsWith(QStringLiteral("Czy na pewno chcesz wstawić ten atrybut?")));
        QCOMPARE(e->Text().contains(QStringLiteral(" target=\"_blank\"")), cel);
    }

    void autouzupelnianie_data()
    {
        QTest::addColumn<QString>("auto_");
        QTest::addColumn<QString>("walidacja");
        QTest::addColumn<QString>("atrybuty");
        // "tak" and "nie" become on and off for autocompletion, but for validation only "nie"
        // writes an attribute, since validating is the default. An empty value writes nothing.
        QTest::newRow("tak") << "tak" << "tak" << " autocomplete=\"on\"";
        QTest::newRow("nie") << "nie" << "" << " autocomplete=\"off\"";
        QTest::newRow("validation off") << "" << "nie" << " novalidate=\"novalidate\"";
    }
    void autouzupelnianie()
    {
        QFETCH(QString, auto_);
        QFETCH(QString, walidacja);
        QFETCH(QString, atrybuty);
        WlasciwosciFormularza w;
        w.autouzupelnianie = auto_;
        w.walidacja = walidacja;
        // Only the first line is compared, so the body of the empty form does not matter here.
        QCOMPARE(tekst_formularza(w, {}, 1, true).section(QStringLiteral("\r\n"), 0, 0),
                 "<form action=\"\" method=\"post\"" + atrybuty + ">");
    }

    void wartosci_atrybutow()
    {
        WlasciwosciFormularza w;
        // The values hold quotes and an ampersand to show that quotes are escaped in the name and
        // the action, while the ampersand in the class is kept.
        w.nazwa = QStringLiteral("a\"b");
        w.identyfikator = QStringLiteral("i");
        w.klasa = QStringLiteral("k&l");
        w.akcja = QStringLiteral("x\"y");
        QCOMPARE(tekst_formularza(w, {}, 5, true).section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("<form name=\"a&quot;b\" id=\"i\" class=\"k&l\" action=\"x&quot;y\" method=\"post\">"));
        // The last argument switches the escaping off, and the quotes then go out exactly as
        // typed.
        QCOMPARE(tekst_formularza(w, {}, 5, true, true).section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("<form name=\"a\"b\" id=\"i\" class=\"k&l\" action=\"x\"y\" method=\"post\">"));
        // Column 5 gives 6 spaces before an element and 4 before the closing tag. The opening tag
        // has none, as it is placed at the caret.
        QCOMPARE(tekst_formularza(w, {QStringLiteral("E")}, 5, true).section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("      E\r\n    </form>"));
    }

    // The caret's column comes from the selection's start, whichever end holds it.
    void od_poczatku_zaznaczenia()
    {
        // The selection begins in column 3, which gives 4 spaces inside the form and 2 before the
        // closing tag; the selected text is replaced.
        ustaw_stan(e, QStringLiteral("  ]abc["));
        uruchom([](TForm19 *f) { f->Button1->click(); });
        QCOMPARE(opis_stanu(e), QStringLiteral("  <form action=\"\" method=\"post\">\r\n    |\r\n  </form>"));
    }

    void przyciski_listy()
    {
        uruchom([this](TForm19 *f) {
            auto *l = f->lista;
            // Nothing can be inserted, deleted or cleared while the list is empty.
            QVERIFY(!f->BitBtn3->isEnabled() && !l->Usun->isEnabled() && !l->Wyczysc->isEnabled());
            for (const char *x : {"A", "B", "C"})
                dodaj_linie(f, QString::fromLatin1(x));
            QVERIFY(f->BitBtn3->isEnabled());
            // The line added last becomes the selected one, so it can move up but not down.
            QVERIFY(l->WGore->isEnabled() && !l->WDol->isEnabled());
            // A click on a disabled button does nothing, so the order must stay the same; the move
            // up from row 0 below tests the other end.
            l->WDol->click();
            QCOMPARE(l->pozycje(), (QStringList{"A", "B", "C"}));
            l->lista->setCurrentRow(0);
            l->WGore->click();
            QCOMPARE(l->pozycje(), (QStringList{"A", "B", "C"}));
            // Moving A down swaps it with B and the selection follows it to row 1, so repeated
            // clicks would carry the same line further.
            l->WDol->click();
            QCOMPARE(l->pozycje(), (QStringList{"B", "A", "C"}));
            QCOMPARE(l->wybrany(), 1);
            // Deleting the last of three lines selects the new last one, row 1, so the buttons
            // still have a line to work on.
            l->lista->setCurrentRow(2);
            l->Usun->click();
            QCOMPARE(l->wybrany(), 1);
            // Queued before the click because the question is answered inside it. Clearing the
            // whole list asks first, while deleting one line below does not.
            s.komunikaty->odpowiadaj({platform::IDYES});
            l->Wyczysc->click();
            QCOMPARE(s.komunikaty->teksty(), QStringList{"Czy na pewno usunąć wszystkie wybrane elementy?"});
            QCOMPARE(l->liczba(), 0);
            dodaj_linie(f, QStringLiteral("D"));
            l->Usun->click();
            QVERIFY(!f->BitBtn3->isEnabled() && !l->Usun->isEnabled() && !l->Wyczysc->isEnabled());
            // the list is emptied at every opening
            dodaj_linie(f, QStringLiteral("E"));
        });
        uruchom([](TForm19 *f) { QCOMPARE(f->lista->liczba(), 0); });
    }

    void pomoc()
    {
        QStringList podpisy;
        uruchom([&](TForm19 *f) {
            // Created inside the steps, when the wizard is already shown, so it records only the
            // help window. The titles are kept outside because they are compared after the wizard
            // closes.
            test::SkryptDialogow pomoc;
            pomoc.skrypt = [&](QDialog *d) { podpisy << d->windowTitle(); };
            // Leaves the first page so that the check after the click can show that the wizard is
            // back on it.
            f->PageControl1->setCurrentWidget(f->TabSheet2);
            f->BitBtn8->click();
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet1);
            // The window remembers which button asked for help. For BitBtn11 only the existence of
            // a topic is checked, without opening it.
            QCOMPARE(s.okno->nadawca_pomocy.data(), f->BitBtn8);
            QVERIFY(marlune::temat_pomocy(f->BitBtn11) != nullptr);
        });
        QCOMPARE(podpisy, QStringList{"Pomoc - Kreator formularza"});
    }

    void kolko_myszy()
    {
        uruchom([](TForm19 *f) {
            // An angle of -120 is one wheel notch towards the user, and it should move one page
            // forward.
            QWheelEvent w(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            // Sent to the tab bar, where the wheel changes pages. sendEvent handles the event
            // before returning, so a local event object is enough.
            QApplication::sendEvent(f->PageControl1->tabBar(), &w);
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet2);
        });
    }

    void polecenia()
    {
        QVERIFY(s.okno->rejestr.ma(QStringLiteral("MenuItem103Click")));
        QVERIFY(s.okno->rejestr.ma(QStringLiteral("MenuItem38Click")));
        // The button stores the name of its command in a property, so this shows that it runs the
        // same command as the menu without opening the wizard.
        QCOMPARE(s.okno->przycisk(QStringLiteral("SpeedButton130"))->property("obsluga").toString(),
                 QStringLiteral("MenuItem103Click"));
        ustaw_stan(e, QStringLiteral("|"));
        {
            // The inner block ends this counter before uruchom creates its own below.
            test::SkryptDialogow skrypt;
            s.okno->przycisk(QStringLiteral("SpeedButton126"))->click();
            QCOMPARE(skrypt.pokazane, 1);
        }
        e->setReadOnly(true);
        // A read-only document stops the command before the wizard appears, with one message as
        // the only result.
        QCOMPARE(uruchom([](TForm19 *) {}), 0);
        QCOMPARE(s.komunikaty->teksty().size(), 1);
    }

    void tidy_data()
    {
        QTest::addColumn<QString>("jezyk");
        for (const char *j : {"HTML 4", "XHTML", "HTML 5"})
            QTest::newRow(j) << QString::fromUtf8(j);
    }
    // A form with every kind the language offers, every field filled.
    void tidy()
    {
        QFETCH(QString, jezyk);
        const bool html5 = jezyk == QLatin1String("HTML 5");
        Jezyk j;
        j.html5 = html5;
        // XHTML has to close empty elements, so the slash is added only there.
        j.zamkniecie = jezyk == QLatin1String("XHTML") ? QStringLiteral(" /") : QString();
        QStringList linie;
        // Kinds are numbered from 1 while the array starts at 0, hence r - 1; the upper bound must
        // not exceed the array's size.
        for (int r = 1; r <= 27; ++r) {
            if (rodzaje()[size_t(r - 1)].tylko_html5 && !html5)
                continue;
            const Dostepnosc d = dostepnosc(r, html5, html5);
            Element el;
            // Drops a value when this kind has no such field, so the calls below can list every
            // value without writing attributes the element does not allow.
            const auto ustaw = [&](Pole p, const QString &v) {
                if (d.pola[p])
                    el.pola[p] = v;
            };
            // The kind's number keeps names and ids distinct within the one form; repeated ids
            // would be reported.
            ustaw(Nazwa, QStringLiteral("pole%1").arg(r));
            ustaw(Id, QStringLiteral("id%1").arg(r));
            ustaw(Tytul, QStringLiteral("Tytuł \"%1\"").arg(r));
            // Kind 19 gets a colour code, kinds 8 to 14 no value, and the rest a word with Polish
            // letters to test the encoding as well.
            ustaw(Wartosc, r == 19 ? QStringLiteral("#12AB34") : r >= 8 && r <= 14 ? QString() : QStringLiteral("Zażółć"));
            ustaw(Rozmiar, QStringLiteral("3"));
            ustaw(MaksDlugosc, QStringLiteral("40"));
            ustaw(Wiersze, QStringLiteral("4"));
            ustaw(Kolumny, QStringLiteral("30"));
            // Only kinds 7 and 8 get limits, 0 to 10 in steps of 1; other kinds that have a step
            // get "any".
            ustaw(Min, r == 7 || r == 8 ? QStringLiteral("0") : QString());
            ustaw(Max, r == 7 || r == 8 ? QStringLiteral("10") : QString());
            ustaw(Krok, r == 7 || r == 8 ? QStringLiteral("1") : QStringLiteral("any"));
            ustaw(Podpowiedz, QStringLiteral("np. tekst"));
            ustaw(Wzorzec, QStringLiteral("[a-z]+"));
            ustaw(Zrodlo, QStringLiteral("obraz.png"));
            ustaw(Alt, QStringLiteral("Obraz"));
            // Turns on each flag the kind offers except Zablokowany.
            for (int f = 0; f < LICZBA_FLAG; ++f)
                el.flagi[size_t(f)] = d.flagi[size_t(f)] && f != Zablokowany;
            // replace leaves the line as it is when the searched text is absent, so if the ending
            // of the generated list changes, the options silently stop being added.
            if (r >= 21 && r <= 23) // a list needs its options, which the user writes
                linie << linia_elementu(r, el, j).replace(QStringLiteral("></select>"),
                                                          QStringLiteral("><option>a</option></select>"));
            else
                linie << linia_elementu(r, el, j);
        }
        WlasciwosciFormularza w;
        // Two parameters joined by a bare ampersand: it has to come out as an entity, or the XML
        // check fails.
        w.akcja = QStringLiteral("wyslij.php?a=1&b=2");
        w.nazwa = QStringLiteral("f");
        w.identyfikator = QStringLiteral("f");
        w.klasa = QStringLiteral("k");
        w.kodowanie = QStringLiteral("multipart/form-data");
        w.cel = QStringLiteral("_blank");
        // These two attributes exist only in HTML 5, so they stay empty elsewhere and are not
        // written.
        w.autouzupelnianie = html5 ? QStringLiteral("nie") : QString();
        w.walidacja = html5 ? QStringLiteral("nie") : QString();
        const QString forma = tekst_formularza(w, linie, 1, true);
        const QString dokument = strona(jezyk, forma);
        QCOMPARE(test::tidy(dokument), QString());
        // Only the XHTML page is expected to parse as XML.
        if (jezyk == QLatin1String("XHTML"))
            QCOMPARE(test::xmllint(dokument), QString());
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp file.
MARLUNE_TEST_MAIN(TestKreatorFormularza)
#include "test_kreator_formularza.moc"
