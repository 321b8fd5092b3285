// The text formatting dialog: the declarations from its fields, the element
// and the CSS rule it writes, its groups, the colour check and the font
// chooser opened from it; generated markup checked by tidy and css-tree.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Sprawdzanie.h"
#include "SprawdzanieCss.h"

#include "css/Unit36.h"
#include "html/KodyKolorow.h"
#include "shell/ListaUporzadkowana.h"
#include "shell/RejestrOkien.h"
#include "wizards_links/Unit35.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace marlune;

// Checks the text formatting code on two levels: data rows fed straight to the functions that turn
// a Formatowanie into declarations, an element or a CSS rule, and steps played inside the open
// dialog. The dialog tests set text and caret with ustaw_stan, open the dialog by its menu command
// through uruchom, and read the result with opis_stanu, where | marks the caret and square
// brackets a selection. init opens a window in HTML 4 before each test row and cleanup closes it,
// so a test that needs CSS switches the language itself.
class TestFormatowanieTekstu : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Fetched again in init for each test row, because it belongs to the window opened there; it
    // must not be used after cleanup.
    TSynEdit *e = nullptr;

    // The static_cast has no runtime check, so the form number and the type must be changed
    // together.
    TForm35 *f35() { return static_cast<TForm35 *>(rejestr_okien(*s.okno).formularz(35)); }
    TForm36 *f36() { return static_cast<TForm36 *>(rejestr_okien(*s.okno).formularz(36)); }

    // "Formatowanie tekstu" with `kroki` run while the dialog is shown.
    void uruchom(const std::function<void(QDialog *)> &kroki)
    {
        // Has to exist before the command runs: the steps are played inside that call, and the
        // editor can be checked as soon as it returns. The steps are called for each dialog shown,
        // including one opened from the first.
        test::SkryptDialogow skrypt;
        skrypt.skrypt = kroki;
        s.okno->uruchom(QStringLiteral("MenuItem38Click"));
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 4"));
    }
    void cleanup() { s.zamknij(); }

    // Size and family merge into the font shorthand when neither is "inherit"; a lone size or
    // family stays a separate property. The unitless 12 is also written apart as 12px, while 12,5
    // with Arial gives "font: 12.5px Arial", so both rows are needed.
    void deklaracje_data()
    {
        QTest::addColumn<QString>("rozmiar");
        QTest::addColumn<QString>("rodzina");
        QTest::addColumn<QString>("efekty"); // b i u l o
        QTest::addColumn<QString>("styl");
        const QString F = QStringLiteral("Arial,Helvetica,Verdana,FreeSans,sans-serif");
        QTest::newRow("12pt shorthand") << "12pt" << F << "" << "font: 12pt " + F;
        QTest::newRow("12 separate") << "12" << F << "" << "font-size: 12px; font-family: " + F;
        // Zero is written without a unit, unlike the other bare numbers, which get px.
        QTest::newRow("0") << "0" << "" << "" << "font-size: 0";
        QTest::newRow("inherit size") << "inherit" << F << "" << "font-size: inherit; font-family: " + F;
        QTest::newRow("inherit family") << "12pt" << "inherit" << "" << "font-size: 12pt; font-family: inherit";
        QTest::newRow("decimal comma") << "12,5" << "" << "" << "font-size: 12.5px";
        QTest::newRow("decimal shorthand") << "12,5" << "Arial" << "" << "font: 12.5px Arial";
        QTest::newRow("decimal point") << ".5" << "" << "" << "font-size: .5px";
        QTest::newRow("em stays") << "1.2em" << "" << "" << "font-size: 1.2em";
        QTest::newRow("italic bold small family") << "small" << "serif" << "bi" << "font: italic bold small serif";
        // Same size and effects as the row above but no family: the shorthand requires one, so
        // style, weight and size become three declarations.
        QTest::newRow("italic bold small") << "small" << "" << "bi"
                                           << "font-style: italic; font-weight: bold; font-size: small";
        // The letters are only read into flags, so their order is lost; the output order is fixed
        // as underline, line-through, overline.
        QTest::newRow("all decorations") << "" << "" << "olu" << "text-decoration: underline line-through overline";
        QTest::newRow("nothing") << "" << "" << "" << "";
    }
    void deklaracje()
    {
        QFETCH(QString, rozmiar);
        QFETCH(QString, rodzina);
        QFETCH(QString, efekty);
        QFETCH(QString, styl);
        Formatowanie f;
        f.rozmiar = rozmiar;
        f.rodzina = rodzina;
        f.pogrubienie = efekty.contains('b');
        f.kursywa = efekty.contains('i');
        f.podkreslenie = efekty.contains('u');
        f.przekreslenie = efekty.contains('l');
        f.nadkreslenie = efekty.contains('o');
        QCOMPARE(deklaracje_formatowania(f).join(QStringLiteral("; ")), styl);
        // With no fields filled there is no declaration to parse, so the CSS check is skipped for
        // the empty row.
        if (!styl.isEmpty())
            QCOMPARE(test::bledy_deklaracji(styl), QString());
    }

    void kolory_data()
    {
        QTest::addColumn<int>("kolor");
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("kod");
        // TColor keeps red in the lowest byte and blue in the highest, the reverse of the written
        // code: 0x0000FF is #FF0000 and 0x800000 is #000080. Purple reads the same both ways, so
        // it alone would not catch swapped bytes.
        QTest::newRow("red #") << int(0x0000FF) << false << "#FF0000";
        QTest::newRow("red rgb") << int(0x0000FF) << true << "rgb(255,0,0)";
        QTest::newRow("navy") << int(0x800000) << false << "#000080";
        QTest::newRow("purple") << int(0x800080) << false << "#800080";
    }
    void kolory()
    {
        QFETCH(int, kolor);
        QFETCH(bool, rgb);
        QFETCH(QString, kod);
        Formatowanie f;
        f.kolor = TColor(kolor);
        f.kody_rgb = rgb;
        // Comparing the whole list also proves that the untouched fields of a default Formatowanie
        // add no declarations.
        QCOMPARE(deklaracje_formatowania(f), QStringList{"color: " + kod});
        QCOMPARE(test::bledy_deklaracji("color: " + kod), QString());
    }

    void element_data()
    {
        QTest::addColumn<QString>("znacznik");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("rodzina");
        QTest::addColumn<bool>("php");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("empty span") << "span" << "" << "" << "" << false << "<span>T</span>";
        QTest::newRow("id only") << "span" << "a" << "" << "" << false << "<span id=\"a\">T</span>";
        // Double quotes would end the attribute, so they become &quot;, while the ampersand in the
        // class is left as typed.
        QTest::newRow("quote escaped") << "p" << "a\"b" << "c&d" << "" << false
                                       << "<p id=\"a&quot;b\" class=\"c&d\">T</p>";
        // The style attribute is escaped as well, after the declarations are built, so a quoted
        // font name does not cut it short.
        QTest::newRow("family with quote") << "div" << "" << "" << "\"DejaVu Sans\",serif" << false
                                           << "<div style=\"font-family: &quot;DejaVu Sans&quot;,serif\">T</div>";
        // With the PHP flag on, quotes stay raw; escaping them would put &quot; inside the PHP
        // code and break it.
        QTest::newRow("PHP as typed") << "span" << "<?php echo \"x\"; ?>" << "" << "" << true
                                      << "<span id=\"<?php echo \"x\"; ?>\">T</span>";
    }
    void element()
    {
        QFETCH(QString, znacznik);
        QFETCH(QString, id);
        QFETCH(QString, klasa);
        QFETCH(QString, rodzina);
        QFETCH(bool, php);
        QFETCH(QString, wynik);
        Formatowanie f;
        f.znacznik = znacznik;
        f.identyfikator = id;
        f.klasa = klasa;
        f.rodzina = rodzina;
        QCOMPARE(element_formatowania(f, QStringLiteral("T"), php), wynik);
    }

    void przyklad_div()
    {
        Formatowanie f;
        f.znacznik = QStringLiteral("div");
        f.identyfikator = QStringLiteral("i");
        f.klasa = QStringLiteral("k");
        f.pogrubienie = true;
        f.rozmiar = QStringLiteral("12pt");
        // The expected text relies on the second entry of this list being the Arial stack, so
        // reordering the font stacks breaks this test.
        f.rodzina = stosy_czcionek(1).at(1);
        f.kolor = TColor(0x0000FF);
        f.wyrownanie = QStringLiteral("center");
        // The content is passed through unescaped, tags and bare ampersand included, since it
        // stands for markup already in the document.
        const QString w = element_formatowania(f, QStringLiteral("<b>a & b</b>"));
        QCOMPARE(w, QStringLiteral("<div id=\"i\" class=\"k\" style=\"font: bold 12pt "
                                   "Arial,Helvetica,Verdana,FreeSans,sans-serif; color: #FF0000; "
                                   "text-align: center\"><b>a & b</b></div>"));
    }

    // The column is the 1-based place where the rule is inserted. Declarations are indented by
    // column + 2 spaces and the closing brace by column - 1: column 5 gives 7 and 4. The selector
    // line has no indent because the text before it already provides it.
    void regula_data()
    {
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("column 1")
            << 1
            << ".C#I {\r\n   font-style: italic;\r\n   font-size: small;\r\n"
               "   text-decoration: underline overline;\r\n   color: rgb(0,128,0);\r\n}";
        QTest::newRow("column 5")
            << 5
            << ".C#I {\r\n       font-style: italic;\r\n       font-size: small;\r\n"
               "       text-decoration: underline overline;\r\n       color: rgb(0,128,0);\r\n    }";
    }
    void regula()
    {
        QFETCH(int, kolumna);
        QFETCH(QString, wynik);
        Formatowanie f;
        f.klasa = QStringLiteral("C");
        f.identyfikator = QStringLiteral("I");
        // The selector puts the class before the identifier, and both decorations share one
        // declaration in the fixed order.
        f.kursywa = f.podkreslenie = f.nadkreslenie = true;
        f.rozmiar = QStringLiteral("small");
        f.kolor = TColor(0x008000);
        f.kody_rgb = true;
        QCOMPARE(regula_formatowania(f, kolumna), wynik);
        QCOMPARE(test::bledy_css(wynik), QString());
        // An empty Formatowanie still gives a rule, with nothing before the brace and one blank
        // line. That line has exactly column spaces, not column + 2, so column 5 gives 5 spaces
        // and then 4 before the brace.
        Formatowanie pusta;
        QCOMPARE(regula_formatowania(pusta, kolumna),
                 " {\r\n" + QString(kolumna, ' ') + "\r\n" + QString(kolumna - 1, ' ') + "}");
    }

    void wstaw_pusty_span()
    {
        ustaw_stan(e, QStringLiteral("a|b"));
        uruchom([this](QDialog *) { f35()->Button1->click(); });
        // Without a selection the caret ends between the tags, ready for typing.
        QCOMPARE(opis_stanu(e), QStringLiteral("a<span>|</span>b"));
        // The form can still be asked after it closes, because the registry keeps it instead of
        // destroying it with the dialog run.
        QVERIFY(!f35()->isVisible());
    }

    void akapit_z_zaznaczeniem()
    {
        // The selection holds an open tag and a bare ampersand to show that it is wrapped
        // unchanged; the caret then goes behind the closing tag, not inside the element.
        ustaw_stan(e, QStringLiteral("x[a<b>&]y"));
        uruchom([this](QDialog *) {
            f35()->RadioButton3->setChecked(true);
            f35()->Button1->click();
        });
        QCOMPARE(opis_stanu(e), QStringLiteral("x<p>a<b>&</p>|y"));
        // the fields stay for the next opening
        uruchom([this](QDialog *) { QVERIFY(f35()->RadioButton3->isChecked()); });
    }

    // "Wybierz" opens the chooser for this dialog; its list lands here.
    void wybierz_czcionki_i_wstaw()
    {
        ustaw_stan(e, QStringLiteral("|"));
        // These steps run twice, nested: clicking Button3 shows the chooser, which calls the same
        // function with form 36, and that call finishes before the click returns. The branch for
        // form 36 must return early, or it would click Button3 again.
        uruchom([this](QDialog *d) {
            if (d == f36()) {
                // Each name is added to the chooser's list separately; they are joined with commas
                // when the list is accepted.
                for (const char *n : {"Times New Roman", "Georgia", "serif"}) {
                    f36()->ComboBox1->setEditText(QString::fromUtf8(n));
                    f36()->BitBtn1->click();
                }
                f36()->Button1->click();
                return;
            }
            f35()->Button3->click();
            // The window records the number of the form that asked, which decides where the
            // finished list goes. A failed check here leaves only this function, so the later
            // clicks are skipped and the editor comparison fails too.
            QCOMPARE(s.okno->wywolujacy_wybor_czcionek, quint8(35));
            QCOMPARE(f35()->ComboBox56->currentText(), QStringLiteral("'Times New Roman',Georgia,serif"));
            f35()->Button1->click();
        });
        // The name with spaces gets single quotes, which need no escaping inside the double-quoted
        // style attribute.
        QCOMPARE(opis_stanu(e),
                 QStringLiteral("<span style=\"font-family: 'Times New Roman',Georgia,serif\">|</span>"));
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void wyrownanie_i_znacznik()
    {
        uruchom([this](QDialog *) {
            TForm35 *f = f35();
            // Alignment is offered only when the chosen element is not a span, and RadioButton5 is
            // its starting choice.
            QVERIFY(f->RadioButton1->isChecked());
            QVERIFY(!f->RadioGroup1->isEnabled());
            f->RadioButton2->setChecked(true);
            QVERIFY(f->RadioGroup1->isEnabled() && f->RadioButton5->isChecked());
            // Picks another alignment before going back to span, to prove the choice is dropped:
            // the alignment reads as empty, and on return RadioButton5 is checked again, not
            // RadioButton7.
            f->RadioButton7->setChecked(true);
            f->RadioButton1->setChecked(true);
            QVERIFY(!f->RadioGroup1->isEnabled());
            QCOMPARE(f->formatowanie().wyrownanie, QString());
            f->RadioButton2->setChecked(true);
            QVERIFY(f->RadioButton5->isChecked());
        });
    }

    void dokument_css()
    {
        ustaw_jezyk(*s.okno, QStringLiteral("CSS"));
        ustaw_stan(e, QStringLiteral("|"));
        uruchom([this](QDialog *) {
            // A rule has no element, so that group is disabled with nothing checked in it, yet
            // alignment stays available although it normally depends on the element.
            QVERIFY(!f35()->RadioGroup2->isEnabled());
            QVERIFY(!f35()->RadioButton1->isChecked() && !f35()->RadioButton2->isChecked());
            QVERIFY(f35()->RadioGroup1->isEnabled());
            f35()->Button1->click();
        });
        // The caret stays in front of the space and brace, where the missing selector is to be
        // typed.
        QCOMPARE(opis_stanu(e), QStringLiteral("| {\r\n \r\n}"));
        // back in an HTML document: span again, alignment off
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 4"));
        // The same form is reused after the language change, so this shows that its state is
        // adjusted at each opening.
        uruchom([this](QDialog *) {
            QVERIFY(f35()->RadioButton1->isChecked());
            QVERIFY(!f35()->RadioGroup1->isEnabled());
        });
    }

    // The rule goes where the selection begins, whichever end holds the caret.
    void regula_od_poczatku_zaznaczenia()
    {
        ustaw_jezyk(*s.okno, QStringLiteral("CSS"));
        // The selection starts in column 5, so the declaration gets 7 spaces and the brace 4. The
        // selected text is replaced, and the four spaces before it remain as the first line's
        // indent.
        ustaw_stan(e, QStringLiteral("    [abc]\r\nx"));
        uruchom([this](QDialog *) {
            f35()->Edit3->setText(QStringLiteral("k"));
            f35()->CheckBox1->setChecked(true);
            f35()->Button1->click();
        });
        QCOMPARE(opis_stanu(e), QStringLiteral("    .k {\r\n       font-weight: bold;\r\n    }|\r\nx"));
    }

    void zly_kod_koloru()
    {
        ustaw_stan(e, QStringLiteral("|"));
        uruchom([this](QDialog *) {
            f35()->ColorBox1->setSelected(TColor(0x0000FF));
            f35()->Edit9->setText(QStringLiteral("#FF"));
            // Selecting the colour that is already selected must not overwrite the code typed in
            // Edit9; if it did, the bad code would vanish and no message would come.
            f35()->ColorBox1->setSelected(TColor(0x0000FF));
            f35()->Button1->click();
            // A rejected code keeps the dialog open with nothing inserted, so it can be corrected
            // and accepted in the same run.
            QVERIFY(f35()->isVisible());
            QCOMPARE(s.komunikaty->teksty(), QStringList{"Niepoprawny kod koloru."});
            // The text field decides, not the colour box: red is still selected there, but an
            // empty code gives a span without a style.
            f35()->Edit9->setText(QString()); // no colour: nothing written
            f35()->Button1->click();
        });
        QCOMPARE(opis_stanu(e), QStringLiteral("<span>|</span>"));
    }

    void tylko_do_odczytu()
    {
        e->setReadOnly(true);
        // Used without steps, only to count dialogs: a read-only document must give one message
        // and never show the form.
        test::SkryptDialogow skrypt;
        s.okno->uruchom(QStringLiteral("MenuItem38Click"));
        QCOMPARE(skrypt.pokazane, 0);
        QCOMPARE(s.komunikaty->teksty().size(), 1);
    }

    void tidy_data()
    {
        QTest::addColumn<QString>("jezyk");
        for (const char *j : {"HTML 4", "XHTML", "HTML 5"})
            QTest::newRow(j) << QString::fromUtf8(j);
    }
    void tidy()
    {
        QFETCH(QString, jezyk);
        QStringList tresc;
        for (const char *z : {"span", "div", "p"}) {
            Formatowanie f;
            f.znacznik = QString::fromLatin1(z);
            // Each element needs its own id, since all three share one page and duplicates would
            // be reported.
            f.identyfikator = QStringLiteral("id-") + f.znacznik;
            f.klasa = QStringLiteral("k \"ł\"");
            f.rodzina = QStringLiteral("'Times New Roman',Georgia,serif");
            f.rozmiar = QStringLiteral("12,5");
            f.kursywa = f.podkreslenie = true;
            f.kolor = TColor(0x008000);
            // A span is given no alignment, matching the dialog, which turns that group off for
            // it.
            f.wyrownanie = f.znacznik == QLatin1String("span") ? QString() : QStringLiteral("justify");
            const QString el = element_formatowania(f, QStringLiteral("Zażółć"));
            // The span is wrapped in a paragraph because strict document types do not allow inline
            // elements directly in the body.
            tresc << (f.znacznik == QLatin1String("span") ? "<p>" + el + "</p>" : el);
        }
        const QString strona_ = strona(jezyk, tresc.join('\n'));
        QCOMPARE(test::tidy(strona_), QString());
        // Only XHTML has to be well-formed XML, so the other two languages would fail this check
        // for valid markup.
        if (jezyk == QLatin1String("XHTML"))
            QCOMPARE(test::xmllint(strona_), QString());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included by name after
// the class.
MARLUNE_TEST_MAIN(TestFormatowanieTekstu)
#include "test_formatowanie_tekstu.moc"
