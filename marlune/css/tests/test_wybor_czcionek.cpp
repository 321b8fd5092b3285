// The font-family chooser: names from the installed fonts, adding with its
// duplicates, the list buttons, the value written into the opener's field
// (checked by css-tree) and the preview.
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "SprawdzanieCss.h"

#include "css/Unit36.h"
#include "shell/Kolory.h"
#include "shell/ListaUporzadkowana.h"
#include "shell/RejestrOkien.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace marlune;

// Tests the chooser form both on its own and as a dialog. init opens the main window again for
// each test and takes form 36 from the window registry into f, so no test depends on names another
// one added. Most tests then work the form's controls directly. Those about writing the value back
// go through otworz, which runs their steps while the chooser is shown and returns once it has
// closed.
class TestWyborCzcionek : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    TForm36 *f = nullptr;

    // The cast is unchecked, so it relies on number 36 standing for a TForm36 in the registry.
    TForm36 *formularz() { return static_cast<TForm36 *>(rejestr_okien(*s.okno).formularz(36)); }

    void dodaj(const QString &tekst)
    {
        // The text has to be set before the click. The add button is disabled on a fresh form, and
        // QPushButton::click() does nothing on a disabled button.
        f->ComboBox1->setEditText(tekst);
        f->BitBtn1->click();
    }

    // Opens the chooser as `wywolujacy` would and runs `kroki` while it is shown.
    void otworz(quint8 wywolujacy, const std::function<void()> &kroki)
    {
        test::SkryptDialogow skrypt;
        // A failed QCOMPARE or QVERIFY inside the steps returns only from the lambda. The failure
        // is recorded, but the test goes on after otworz.
        skrypt.skrypt = [&](QDialog *) { kroki(); };
        pokaz_wybor_czcionek(*s.okno, wywolujacy);
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        f = formularz();
    }
    void cleanup() { s.zamknij(); }

    void nazwy_zainstalowane_data()
    {
        QTest::addColumn<QStringList>("rodziny");
        QTest::addColumn<QStringList>("nazwy");
        QTest::newRow("plain") << QStringList{"B", "A"} << QStringList{"B", "A"};
        // Both Nimbus entries lose their bracketed ending and become the same name, so three
        // families give two names.
        QTest::newRow("foundries")
            << QStringList{"Nimbus [URW]", "Nimbus [Adobe]", "Sans"} << QStringList{"Nimbus", "Sans"};
        // Only a bracket at the end of the name is cut; one in the middle is part of the name.
        QTest::newRow("bracket inside kept")
            << QStringList{"Weird [x] Font"} << QStringList{"Weird [x] Font"};
        // The first occurrence keeps its place and the later one is dropped. Together with "plain"
        // this fixes that the input order stays and nothing is sorted.
        QTest::newRow("same name twice") << QStringList{"A", "B", "A"} << QStringList{"A", "B"};
    }
    void nazwy_zainstalowane()
    {
        QFETCH(QStringList, rodziny);
        QFETCH(QStringList, nazwy);
        QCOMPARE(nazwy_czcionek(rodziny), nazwy);
    }

    void wiele_czcionek()
    {
        QStringList rodziny;
        // All 20000 names differ, so none may be lost. Comparing every pair would take about 200
        // million comparisons.
        for (int i = 0; i < 20000; ++i)
            rodziny << QStringLiteral("Font %1").arg(i);
        QCOMPARE(nazwy_czcionek(rodziny).size(), 20000);
    }

    void pozycje_listy()
    {
        QStringList p;
        for (int i = 0; i < f->ComboBox1->count(); ++i)
            p << f->ComboBox1->itemText(i);
        // The order of the drop-down is fixed: rows 0 to 3 are the stacks, rows 4 to 8 the generic
        // families, and from row 9 to the end only the screen fonts. Adding a stack or a generic
        // family shifts these offsets.
        QCOMPARE(p.mid(0, 4), stosy_czcionek(2));
        QCOMPARE(p.mid(4, 5), rodziny_ogolne());
        QCOMPARE(p.mid(9), f->czcionki_ekranowe());
        // This and the next check need the DejaVu fonts to be available where the tests run.
        QVERIFY(f->czcionki_ekranowe().contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(f->czcionki_ekranowe().contains(QStringLiteral("DejaVu Serif")));
        QCOMPARE(f->czcionki_ekranowe().filter(QStringLiteral(" [")).size(), 0);
        QCOMPARE(f->ComboBox1->maxVisibleItems(), 20);
    }

    void dodawanie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QStringList>("komunikaty");
        // %1 takes the spelling that was refused, not the one already in the list: "Arial, ARIAL"
        // reports ARIAL.
        const QString juz = QStringLiteral("Czcionka lub rodzina czcionek '%1' już znajduje się na liście.");
        // A stack is split at its commas, so a single click adds five separate entries.
        QTest::newRow("first stack")
            << stosy_czcionek(2).first()
            << QStringList{"Times New Roman", "Times", "Georgia", "FreeSerif", "serif"} << QStringList();
        QTest::newRow("same name other case")
            << QStringLiteral("Arial, ARIAL") << QStringList{"Arial"} << QStringList{juz.arg("ARIAL")};
        QTest::newRow("trailing comma") << QStringLiteral("Arial,") << QStringList{"Arial"} << QStringList();
        QTest::newRow("leading blank") << QStringLiteral(" Arial") << QStringList{"Arial"} << QStringList();
        // Parts that are empty after trimming are skipped without a message, so ", ," leaves the
        // list empty.
        QTest::newRow("only commas") << QStringLiteral(", ,") << QStringList() << QStringList();
        QTest::newRow("control characters")
            << QStringLiteral("\tGeorgia\n,Źdźbło") << QStringList{"Georgia", "Źdźbło"} << QStringList();
    }
    void dodawanie()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, lista);
        QFETCH(QStringList, komunikaty);
        dodaj(tekst);
        QCOMPARE(f->wybrane(), lista);
        QCOMPARE(s.komunikaty->teksty(), komunikaty);
        // Adding does not clear the edit field, whether or not something was added.
        QCOMPARE(f->ComboBox1->currentText(), tekst);
        // The entry added last is selected. With an empty list the expected row would be -1, so
        // the check is left out.
        if (!lista.isEmpty())
            QCOMPARE(f->lista->wybrany(), lista.size() - 1);
    }

    void stos_dwa_razy()
    {
        dodaj(stosy_czcionek(2).first());
        const QStringList przed = f->wybrane();
        dodaj(stosy_czcionek(2).first());
        QCOMPARE(f->wybrane(), przed);
        // Each of the five names is refused separately, so one click brings five messages and the
        // last one is about 'serif'.
        QCOMPARE(s.komunikaty->teksty().size(), 5);
        QCOMPARE(s.komunikaty->ostatni().flagi, unsigned(platform::MB_ICONERROR));
        QVERIFY(s.komunikaty->ostatni().tekst.contains(QStringLiteral("'serif'")));
    }

    void przyciski_listy()
    {
        auto *l = f->lista;
        QVERIFY(!f->BitBtn1->isEnabled());
        QVERIFY(!l->Usun->isEnabled() && !l->Wyczysc->isEnabled());
        dodaj(QStringLiteral("A,B,C"));
        QVERIFY(f->BitBtn1->isEnabled());
        // Adding leaves C, the last row, selected, so it can move up but not down.
        QVERIFY(l->WGore->isEnabled() && !l->WDol->isEnabled());
        l->WDol->click(); // at the end: nothing
        QCOMPARE(f->wybrane(), (QStringList{"A", "B", "C"}));
        // The selection moves with the entry, so both clicks move C: A,B,C becomes A,C,B and then
        // C,A,B.
        l->WGore->click();
        l->WGore->click();
        QCOMPARE(f->wybrane(), (QStringList{"C", "A", "B"}));
        QCOMPARE(l->wybrany(), 0);
        QVERIFY(!l->WGore->isEnabled() && l->WDol->isEnabled());
        l->lista->setCurrentRow(2);
        l->Usun->click(); // the last: the new last is selected
        QCOMPARE(f->wybrane(), (QStringList{"C", "A"}));
        QCOMPARE(l->wybrany(), 1);
        // The answer has to be queued before the click, because the question is asked during it.
        s.komunikaty->odpowiadaj({platform::IDNO});
        l->Wyczysc->click(); // two entries: asks, No keeps them
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{"Czy na pewno usunąć wszystkie wybrane nazwy i rodziny czcionek z listy?"});
        QCOMPARE(f->wybrane().size(), 2);
        l->Usun->click();
        // Drops the recorded question, so the check after the next click sees only what that click
        // brings.
        s.komunikaty->wyczysc();
        l->Wyczysc->click(); // one entry: no question
        QVERIFY(s.komunikaty->teksty().isEmpty());
        QCOMPARE(l->liczba(), 0);
        QVERIFY(!l->Usun->isEnabled() && !l->Wyczysc->isEnabled() && !l->WGore->isEnabled()
                && !l->WDol->isEnabled());
    }

    void podpowiedz_jako_tekst()
    {
        // Qt guesses from the text whether a tooltip is rich text, and a name like this one could
        // be taken for markup. The hint is therefore rich text itself, with the markup characters
        // escaped.
        const QString p = podpowiedz_pozycji(QStringLiteral("<input name=\"a&b\">"));
        QVERIFY(p.contains(QStringLiteral("&lt;input name=&quot;a&amp;b&quot;&gt;")));
        QVERIFY(Qt::mightBeRichText(p));
    }

    void wartosc_css_data()
    {
        QTest::addColumn<QStringList>("wpisy");
        QTest::addColumn<QString>("wynik");
        // The name with blanks gets single quotes. The generic family must stay bare, since in CSS
        // a quoted serif is the name of a font and not the keyword.
        QTest::newRow("example") << QStringList{"Times New Roman", "Georgia", "serif"}
                                 << QStringLiteral("'Times New Roman',Georgia,serif");
        QTest::newRow("stack") << QStringList{"Courier New", "Courier", "FreeMono", "monospace"}
                               << QStringLiteral("'Courier New',Courier,FreeMono,monospace");
        // Entries that already carry quotes pass unchanged, with either kind of quote, and are not
        // quoted twice.
        QTest::newRow("already quoted") << QStringList{"'Comic Sans MS'", "\"DejaVu Sans\"", "cursive"}
                                        << QStringLiteral("'Comic Sans MS',\"DejaVu Sans\",cursive");
        QTest::newRow("Polish") << QStringList{"Łódź Sans", "sans-serif"}
                                << QStringLiteral("'Łódź Sans',sans-serif");
    }
    void wartosc_css()
    {
        QFETCH(QStringList, wpisy);
        QFETCH(QString, wynik);
        QCOMPARE(lista_rodzin_css(wpisy), wynik);
        // An empty string means that the checker found no error. The value is tried as a lone
        // declaration and then inside a rule.
        QCOMPARE(test::bledy_deklaracji(QStringLiteral("font-family: ") + wynik), QString());
        QCOMPARE(test::bledy_css(QStringLiteral("p { font-family: ") + wynik + QStringLiteral(" }")),
                 QString());
    }

    void sprawdzanie_css_odrzuca()
    {
        // Shows that the checker does report errors: a trailing comma and a size without a unit.
        // Without this, the empty results in wartosc_css would prove nothing.
        QVERIFY(!test::bledy_deklaracji(QStringLiteral("font-family: Arial,")).isEmpty());
        QVERIFY(!test::bledy_css(QStringLiteral("p { font-size: 12.5 }")).isEmpty());
    }

    void ok_wpisuje_do_pola_otwierajacego()
    {
        // The old text shows that OK replaces the whole field instead of adding to it.
        s.okno->ComboBox56->setEditText(QStringLiteral("stare"));
        otworz(22, [this] {
            dodaj(QStringLiteral("Times New Roman"));
            dodaj(QStringLiteral("Georgia"));
            dodaj(QStringLiteral("serif"));
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(s.okno->ComboBox56->currentText(), QStringLiteral("'Times New Roman',Georgia,serif"));
        QVERIFY(s.komunikaty->teksty().isEmpty());
        QCOMPARE(s.okno->ComboBox56->lineEdit()->selectedText(), s.okno->ComboBox56->currentText());
    }

    void bez_rodziny_ogolnej()
    {
        s.okno->ComboBox56->setEditText(QString());
        // The answers are used in order, Yes for the first OK and No for the second. The question
        // comes again at each OK as long as the list does not end in a generic family.
        s.komunikaty->odpowiadaj({platform::IDYES, platform::IDNO});
        otworz(22, [this] {
            dodaj(QStringLiteral("Verdana"));
            f->Button1->click(); // Yes: back to the chooser
            QVERIFY(f->isVisible());
            QCOMPARE(s.okno->ComboBox56->currentText(), QString());
            f->Button1->click(); // No: written as it is
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(s.komunikaty->teksty().size(), 2);
        QVERIFY(s.komunikaty->ostatni().tekst.startsWith(
            QStringLiteral("Zalecane jest umieszczenie jako ostatniej na liście ogólnej rodziny czcionek")));
        QCOMPARE(s.okno->ComboBox56->currentText(), QStringLiteral("Verdana"));
    }

    void pusta_lista_i_zamknij()
    {
        s.okno->ComboBox56->setEditText(QStringLiteral("bez zmian"));
        otworz(22, [this] {
            f->Button1->click();
            QVERIFY(f->isVisible());
            QCOMPARE(s.komunikaty->teksty(),
                     QStringList{"Nie wybrano żadnej czcionki lub rodziny czcionek."});
            dodaj(QStringLiteral("serif"));
            // Button2 closes the chooser without touching the opener's field, but the names stay
            // in the list for the next opening.
            f->Button2->click();
        });
        QCOMPARE(s.okno->ComboBox56->currentText(), QStringLiteral("bez zmian"));
        QCOMPARE(f->wybrane(), QStringList{"serif"});
    }

    // The list is the chooser's, whichever window opened it; the value goes
    // to the field of the window that opened it this time.
    void lista_wspolna_dla_otwierajacych()
    {
        auto *inne = new QWidget(s.okno.get());
        auto *pole = new QComboBox(inne);
        // The field has the same object name as the one in the main window, so only the opener's
        // number, 57 or 22, tells the two apart.
        pole->setObjectName(QStringLiteral("ComboBox56"));
        pole->setEditable(true);
        rejestr_okien(*s.okno).zglos_okno(57, [inne] { return inne; });
        rejestr_okien(*s.okno).formularz(57);
        s.okno->ComboBox56->setEditText(QStringLiteral("pole 22"));
        otworz(22, [this] {
            dodaj(QStringLiteral("DejaVu Sans,sans-serif"));
            f->Button2->click();
        });
        otworz(57, [this] {
            QCOMPARE(f->wybrane(), (QStringList{"DejaVu Sans", "sans-serif"}));
            f->Button1->click();
        });
        QCOMPARE(pole->currentText(), QStringLiteral("'DejaVu Sans',sans-serif"));
        QCOMPARE(s.okno->ComboBox56->currentText(), QStringLiteral("pole 22"));
    }

    void podglad_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("rodzina"); // empty: hidden
        QTest::newRow("exact") << QStringLiteral("DejaVu Serif") << QStringLiteral("DejaVu Serif");
        QTest::newRow("other case") << QStringLiteral("dejavu SANS MONO") << QStringLiteral("dejavu SANS MONO");
        QTest::newRow("first of a list") << QStringLiteral("DejaVu Serif, serif")
                                         << QStringLiteral("DejaVu Serif");
        QTest::newRow("unknown") << QStringLiteral("Nie Ma Takiej") << QString();
    }
    void podglad()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, rodzina);
        // A child of a hidden form never counts as visible, so without this Label3->isVisible()
        // would be false in every row.
        f->show();
        f->ComboBox1->setEditText(tekst);
        QCOMPARE(f->Label3->isVisible(), !rodzina.isEmpty());
        if (!rodzina.isEmpty()) {
            QCOMPARE(f->Label3->font().families().value(0), rodzina);
            // The font holds only the family asked for, while QFontInfo reports the one really
            // used. Case is ignored because "dejavu SANS MONO" is kept as typed but resolves to
            // the installed spelling.
            QCOMPARE(QFontInfo(f->Label3->font()).family().toLower(), rodzina.toLower());
            QCOMPARE(f->Label3->font().pixelSize(), 16);
        }
        f->hide();
    }

    void dostepnosc()
    {
        QCOMPARE(f->windowTitle(), QStringLiteral("Wybór czcionek"));
        QCOMPARE(f->lista->lista->accessibleName(), QStringLiteral("Wybrane nazwy i rodziny czcionek"));
        QVERIFY(!f->ComboBox1->accessibleName().isEmpty());
        // The default button is the one Enter presses in a dialog.
        QVERIFY(f->Button1->isDefault());
    }
};

// The moc include below is needed because the class with Q_OBJECT is defined in a .cpp and not in
// a header.
MARLUNE_TEST_MAIN(TestWyborCzcionek)
#include "test_wybor_czcionek.moc"
