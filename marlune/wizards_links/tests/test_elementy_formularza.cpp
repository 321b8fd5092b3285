// Element lines of the form wizard: the line of each kind in each document
// language, the kind found in a line, and every line read back through the
// element dialog and written again unchanged.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "shell/ListaUporzadkowana.h"
#include "shell/RejestrOkien.h"
#include "wizards_links/ElementyFormularza.h"
#include "wizards_links/Unit19.h"
#include "wizards_links/Unit26.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace formularz;

namespace {

// Every field holds its attribute's name in capitals, every flag is set.
Element pelny()
{
    // The order is that of the field indexes: n[i] goes into pola[i], so a new or moved field
    // needs the same change here. There are 15 names, and LICZBA_POL must not exceed that, or the
    // loop reads past the array.
    static const char *const n[] = {"NAME", "ID", "SIZE", "MAXLENGTH", "ROWS", "COLS", "VALUE",
                                    "PLACEHOLDER", "PATTERN", "TITLE", "MIN", "MAX", "STEP", "SRC", "ALT"};
    Element e;
    for (int i = 0; i < LICZBA_POL; ++i)
        e.pola[size_t(i)] = QString::fromLatin1(n[i]);
    // With every flag set, an expected line shows which flags linia_elementu writes and in what
    // order.
    e.flagi.fill(true);
    return e;
}

// The five flags in the order they are written. They end the attributes of each line in
// linia_data, hidden fields included: linia_elementu does not filter flags by kind, whereas the
// dialog does so by disabling its check boxes.
const QString F = QStringLiteral(
    " disabled=\"disabled\" required=\"required\" checked=\"checked\" readonly=\"readonly\" autofocus=\"autofocus\"");
const QString NI = QStringLiteral(" name=\"NAME\" id=\"ID\"");

} // namespace

// Tests the element lines at two levels. linia, wartosci, puste_pola and rodzaj call the plain
// functions with hand-made elements and compare whole lines, so the order of attributes counts.
// odczyt_i_zapis and regula_rodzaju drive the real dialogs: form 26 edits one element and form 19
// holds the list of lines. Kinds are numbered from 1 in the data, while rodzaje() is indexed from
// 0, hence the "rodzaj - 1" throughout.
class TestElementyFormularza : public QObject {
    Q_OBJECT
    test::Stanowisko s;

    // The registry hands out forms by number and the cast is not checked, so the number must match
    // the type. The form is fetched through s.okno at each call because init opens the window anew
    // for each case.
    TForm19 *f19() { return static_cast<TForm19 *>(rejestr_okien(*s.okno).formularz(19)); }
    TForm26 *f26() { return static_cast<TForm26 *>(rejestr_okien(*s.okno).formularz(26)); }

private slots:
    void initTestCase() { s.przygotuj(); }
    // A new window for each data row, so that neither the list of elements nor the dialog's fields
    // carry over from one row to the next.
    void init() { s.otworz(); }
    void cleanup() { s.zamknij(); }

    void linia_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("linia");
        const QString h5 = QStringLiteral("HTML 5");
        // Adds a row named after its kind and language, such as "2 XHTML", so a failure shows at
        // once which line is wrong.
        const auto w = [&](int r, const QString &j, const QString &l) {
            QTest::addRow("%d %s", r, qPrintable(j)) << r << j << l;
        };
        w(1, h5, "<textarea" + NI + " rows=\"ROWS\" cols=\"COLS\" maxlength=\"MAXLENGTH\" title=\"TITLE\"" + F + "></textarea>");
        // Outside HTML 5 a text area loses its maxlength; compare the row above.
        w(1, "HTML 4", "<textarea" + NI + " rows=\"ROWS\" cols=\"COLS\" title=\"TITLE\"" + F + "></textarea>");
        w(2, h5, "<input" + NI + " type=\"text\" value=\"VALUE\" size=\"SIZE\" maxlength=\"MAXLENGTH\" pattern=\"PATTERN\" placeholder=\"PLACEHOLDER\" title=\"TITLE\"" + F + ">");
        // A text field, unlike the text area, keeps maxlength in HTML 4 and loses only pattern and
        // placeholder.
        w(2, "HTML 4", "<input" + NI + " type=\"text\" value=\"VALUE\" size=\"SIZE\" maxlength=\"MAXLENGTH\" title=\"TITLE\"" + F + ">");
        w(2, "XHTML", "<input" + NI + " type=\"text\" value=\"VALUE\" size=\"SIZE\" maxlength=\"MAXLENGTH\" title=\"TITLE\"" + F + " />");
        w(3, h5, "<input" + NI + " type=\"password\" value=\"VALUE\" size=\"SIZE\" maxlength=\"MAXLENGTH\" pattern=\"PATTERN\" placeholder=\"PLACEHOLDER\" title=\"TITLE\"" + F + ">");
        // Indexed by r - 4: kind 4 is hidden, 5 is radio and 6 is checkbox. The three lines differ
        // in nothing but the type.
        const char *proste[] = {"hidden", "radio", "checkbox"};
        for (int r = 4; r <= 6; ++r) {
            w(r, h5, "<input" + NI + " type=\"" + proste[r - 4] + "\" value=\"VALUE\" title=\"TITLE\"" + F + ">");
            w(r, "XHTML", "<input" + NI + " type=\"" + proste[r - 4] + "\" value=\"VALUE\" title=\"TITLE\"" + F + " />");
        }
        // A number field has a placeholder besides its limits; kinds 8 to 14 below have the limits
        // only.
        w(7, h5, "<input" + NI + " type=\"number\" value=\"VALUE\" min=\"MIN\" max=\"MAX\" step=\"STEP\" placeholder=\"PLACEHOLDER\" title=\"TITLE\"" + F + ">");
        // Indexed by r - 8, so kind 11 is datetime and 12 is datetime-local, two types whose names
        // begin alike.
        const char *daty[] = {"range", "date", "time", "datetime", "datetime-local", "month", "week"};
        for (int r = 8; r <= 14; ++r)
            w(r, h5, "<input" + NI + " type=\"" + daty[r - 8] + "\" value=\"VALUE\" min=\"MIN\" max=\"MAX\" step=\"STEP\" title=\"TITLE\"" + F + ">");
        // kinds of HTML 5 only never get the closer, even in an XHTML-mode document
        w(8, "PHP z XHTML", "<input" + NI + " type=\"range\" value=\"VALUE\" min=\"MIN\" max=\"MAX\" step=\"STEP\" title=\"TITLE\"" + F + ">");
        const char *adresy[] = {"url", "email", "search", "tel"};
        for (int r = 15; r <= 18; ++r)
            w(r, h5, "<input" + NI + " type=\"" + adresy[r - 15] + "\" value=\"VALUE\" size=\"SIZE\" maxlength=\"MAXLENGTH\" pattern=\"PATTERN\" placeholder=\"PLACEHOLDER\" title=\"TITLE\"" + F + ">");
        w(19, h5, "<input" + NI + " type=\"color\" value=\"VALUE\" title=\"TITLE\"" + F + ">");
        w(20, h5, "<input" + NI + " type=\"file\" title=\"TITLE\"" + F + ">");
        w(20, "XHTML", "<input" + NI + " type=\"file\" title=\"TITLE\"" + F + " />");
        // Kinds 21 to 23 share one tag and differ in attributes: no size, size, and size with
        // multiple. They end with their own closing tag, so the XHTML closer does not appear in
        // them.
        w(21, h5, "<select" + NI + " title=\"TITLE\"" + F + "></select>");
        w(22, h5, "<select" + NI + " size=\"SIZE\" title=\"TITLE\"" + F + "></select>");
        w(23, "XHTML", "<select" + NI + " size=\"SIZE\" multiple=\"multiple\" title=\"TITLE\"" + F + "></select>");
        w(24, h5, "<input" + NI + " type=\"button\" value=\"VALUE\" title=\"TITLE\"" + F + ">");
        // An image button takes src and alt in place of a value.
        w(25, "XHTML", "<input" + NI + " type=\"image\" src=\"SRC\" alt=\"ALT\" title=\"TITLE\"" + F + " />");
        w(26, "PHP z HTML 5", "<input" + NI + " type=\"submit\" value=\"VALUE\" title=\"TITLE\"" + F + ">");
        w(27, "HTML 4", "<input" + NI + " type=\"reset\" value=\"VALUE\" title=\"TITLE\"" + F + ">");
    }
    void linia()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, jezyk);
        QFETCH(QString, linia);
        Jezyk j;
        // A substring test, so that "PHP z HTML 5" and "PHP z XHTML" follow the same rules as the
        // plain languages.
        j.html5 = jezyk.contains(QLatin1String("HTML 5"));
        j.zamkniecie = jezyk.contains(QLatin1String("XHTML")) ? QStringLiteral(" /") : QString();
        QCOMPARE(linia_elementu(rodzaj, pelny(), j), linia);
        // The expected line also serves as input, so each kind must be recognised from the line
        // written for it.
        QCOMPARE(rodzaj_linii(linia), QString::fromUtf8(rodzaje()[size_t(rodzaj - 1)].podpis));
    }

    void wartosci_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("php");
        QTest::addColumn<QString>("linia");
        // The rows use kind 20, the file field, as it has no attributes besides name, id, type and
        // title.
        QTest::newRow("quote") << "a\"b" << "x" << false << "<input name=\"a&quot;b\" id=\"x\" type=\"file\" title=\"\">";
        QTest::newRow("empty id written") << "" << "" << false << "<input name=\"\" id=\"\" type=\"file\" title=\"\">";
        // The quotes inside the PHP code stay as typed, since changing them to &quot; would break
        // the code.
        QTest::newRow("PHP as typed") << "<?php echo \"n\"; ?>" << "" << true
                                      << "<input name=\"<?php echo \"n\"; ?>\" id=\"\" type=\"file\" title=\"\">";
    }
    void wartosci()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, id);
        QFETCH(bool, php);
        QFETCH(QString, linia);
        Element e;
        e.pola[Nazwa] = nazwa;
        e.pola[Id] = id;
        Jezyk j;
        j.jako_wpisane = php;
        QCOMPARE(linia_elementu(20, e, j), linia);
    }

    // Every attribute of the kind is written, also when its field is empty.
    void puste_pola_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("rozmiar");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("linia");
        QTest::newRow("submit") << 26 << "HTML 5" << "N" << "" << "Wyślij"
                                << "<input name=\"N\" id=\"\" type=\"submit\" value=\"Wyślij\" title=\"\">";
        QTest::newRow("submit xhtml") << 26 << "XHTML" << "N" << "" << "Wyślij"
                                      << "<input name=\"N\" id=\"\" type=\"submit\" value=\"Wyślij\" title=\"\" />";
        QTest::newRow("list of one choice") << 22 << "HTML 4" << "m" << "4" << ""
                                            << "<select name=\"m\" id=\"\" size=\"4\" title=\"\"></select>";
        QTest::newRow("nothing typed") << 2 << "HTML 4" << "" << "" << ""
            << "<input name=\"\" id=\"\" type=\"text\" value=\"\" size=\"\" maxlength=\"\" title=\"\">";
        QTest::newRow("nothing typed xhtml") << 2 << "XHTML" << "" << "" << ""
            << "<input name=\"\" id=\"\" type=\"text\" value=\"\" size=\"\" maxlength=\"\" title=\"\" />";
        QTest::newRow("text area") << 1 << "HTML 5" << "" << "" << ""
            << "<textarea name=\"\" id=\"\" rows=\"\" cols=\"\" maxlength=\"\" title=\"\"></textarea>";
    }
    void puste_pola()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, jezyk);
        QFETCH(QString, nazwa);
        QFETCH(QString, rozmiar);
        QFETCH(QString, wartosc);
        QFETCH(QString, linia);
        Element e;
        e.pola[Nazwa] = nazwa;
        e.pola[Rozmiar] = rozmiar;
        e.pola[Wartosc] = wartosc;
        Jezyk j;
        j.html5 = jezyk == QLatin1String("HTML 5");
        // The rows here name only the plain languages, so an exact comparison is enough, unlike in
        // linia.
        j.zamkniecie = jezyk == QLatin1String("XHTML") ? QStringLiteral(" /") : QString();
        QCOMPARE(linia_elementu(rodzaj, e, j), linia);
        // Read back, the empty id is found and stays empty.
        const Odczyt o = odczytaj_linie(linia);
        // The found flag tells an attribute that is present but empty from one that is absent; the
        // text alone would be empty in both cases.
        QVERIFY(o.znalezione[Id]);
        QCOMPARE(o.element.pola[Id], QString());
        QCOMPARE(rodzaj_linii(linia), QString::fromUtf8(rodzaje()[size_t(rodzaj - 1)].podpis));
    }

    void rodzaj_data()
    {
        QTest::addColumn<QString>("linia");
        QTest::addColumn<int>("rodzaj"); // 0: none
        QTest::newRow("select without size") << "<select name=\"a\"></select>" << 21;
        QTest::newRow("select with size") << "<select size=\"3\"></select>" << 22;
        QTest::newRow("select multiple") << "<select size=\"3\" multiple=\"multiple\"></select>" << 23;
        // The multiple attribute decides by itself: with or without a size the kind is 23.
        QTest::newRow("select multiple no size") << "<select multiple=\"multiple\"></select>" << 23;
        // The quotes in the title are escaped, so the text in it does not count as a type and the
        // line stays a reset button.
        QTest::newRow("last match wins") << "<input type=\"reset\" title=\"type=&quot;text&quot;\">" << 27;
        // Here the quotes are raw, so type="file" inside the title matches as well, and the later
        // kind, 20, wins over the text area, 1.
        QTest::newRow("text then later") << "<textarea title=\"type=\"file\"\"></textarea>" << 20;
        QTest::newRow("letter case counts") << "<INPUT TYPE=\"TEXT\">" << 0;
        QTest::newRow("datetime not local") << "<input type=\"datetime\">" << 11;
        QTest::newRow("nothing") << "<p>" << 0;
    }
    void rodzaj()
    {
        QFETCH(QString, linia);
        QFETCH(int, rodzaj);
        // Kind 0 stands for an unrecognised line, for which an empty caption is expected.
        QCOMPARE(rodzaj_linii(linia),
                 rodzaj ? QString::fromUtf8(rodzaje()[size_t(rodzaj - 1)].podpis) : QString());
    }

    void liczba_rodzajow()
    {
        // The 27 kinds include 13 that belong to HTML 5 only, which leaves 14 for the other
        // languages.
        QCOMPARE(podpisy_rodzajow(true).size(), 27);
        QCOMPARE(podpisy_rodzajow(false).size(), 14);
    }

    // Each kind made in the dialog with awkward text in every field it
    // offers, then edited and changed without touching anything: the same line.
    void odczyt_i_zapis_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<int>("rodzaj");
        // XHTML skips the kinds of HTML 5 only, while "PHP z HTML 5" contains the name and gets
        // them all: 27, 14 and 27 rows.
        for (const char *j : {"HTML 5", "XHTML", "PHP z HTML 5"})
            for (int r = 1; r <= 27; ++r)
                if (QByteArray(j).contains("HTML 5") || !rodzaje()[size_t(r - 1)].tylko_html5)
                    QTest::addRow("%s %d", j, r) << QString::fromUtf8(j) << r;
    }
    void odczyt_i_zapis()
    {
        QFETCH(QString, jezyk);
        QFETCH(int, rodzaj);
        // The language comes before both FormShow calls, because the element dialog fills its list
        // of kinds for the language current at that time.
        ustaw_jezyk(*s.okno, jezyk);
        TForm19 *k = f19();
        k->FormShow();
        TForm26 *d = f26();
        d->setWindowTitle(TForm26::tytul_dodawania());
        d->FormShow();
        d->ComboBoxEx1->setCurrentText(QString::fromUtf8(rodzaje()[size_t(rodzaj - 1)].podpis));
        // The handler enables the fields that belong to the kind, so it must run before the loops
        // below, which fill only what is enabled.
        d->ComboBoxEx1Change();
        // PHP documents keep values as typed, so a quote there would end the
        // value: PHP code without one stands in for it.
        const bool php = jezyk == QLatin1String("PHP z HTML 5");
        const QString tekst = php ? QStringLiteral("Zażółć <?php echo $x; ?> & ę")
                                  : QStringLiteral("Zażółć \"x\" & <b> ę");
        // Each enabled field gets its own number at the end, so two values swapped on reading back
        // would show. The name comes first and ends in 0, which is checked below.
        int i = 0;
        for (QLineEdit *p : d->pola)
            if (p->isEnabled())
                p->setText(tekst + QString::number(i++));
        for (QCheckBox *c : d->flagi)
            if (c->isEnabled())
                c->setChecked(true);
        // In adding mode this appends the line to the list of form 19.
        d->Button1Click();
        QCOMPARE(k->lista->liczba(), 1);
        const QString linia = k->lista->pozycje().first();
        // Outside PHP the typed quotes must appear escaped; in the PHP row the text has none and
        // nothing may be escaped.
        QCOMPARE(linia.contains(QStringLiteral("&quot;x&quot;")), !php);
        QVERIFY(linia.contains(QStringLiteral("disabled=\"disabled\"")));
        {
            test::SkryptDialogow skrypt; // shown and left open for the checks below
            // Hiding the dialog ends its modal loop, so BitBtn3Click returns while the fields keep
            // what was read from the line. The block ends the script's life before the next click.
            skrypt.skrypt = [](QDialog *d) { d->hide(); };
            k->BitBtn3Click();
        }
        QCOMPARE(d->Button1->text(), QStringLiteral("Zmień"));
        QCOMPARE(d->ComboBoxEx1->currentText(), QString::fromUtf8(rodzaje()[size_t(rodzaj - 1)].podpis));
        QCOMPARE(d->pole(Nazwa)->text(), tekst + QStringLiteral("0"));
        d->Button1Click();
        // The same button now replaces the line: the list still has one entry, and it equals the
        // first one character for character.
        QCOMPARE(k->lista->pozycje(), QStringList{linia});
    }

    void regula_rodzaju()
    {
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 5"));
        TForm19 *k = f19();
        k->FormShow();
        TForm26 *d = f26();
        d->setWindowTitle(TForm26::tytul_dodawania());
        d->FormShow();
        QCOMPARE(d->ComboBoxEx1->count(), 27);
        // No kind is chosen in advance, and until one is, the name field stays disabled.
        QCOMPARE(d->ComboBoxEx1->currentIndex(), -1);
        QVERIFY(!d->pole(Nazwa)->isEnabled());
        // no kind: refused, dialog open, nothing added
        d->Button1Click();
        QCOMPARE(s.komunikaty->teksty(), QStringList{"Nie wybrano elementu."});
        QCOMPARE(k->lista->liczba(), 0);
        d->ComboBoxEx1->setCurrentText(QStringLiteral("Przycisk \"Wyczyść\""));
        d->ComboBoxEx1Change();
        // Choosing the reset button fills in its usual caption as the value. Changing to a hidden
        // field below must remove it again, or the caption would end up in that field's value.
        QCOMPARE(d->pole(Wartosc)->text(), QStringLiteral("Wyczyść"));
        QVERIFY(!d->flaga(Wymagany)->isEnabled());
        d->ComboBoxEx1->setCurrentText(QStringLiteral("Pole ukryte"));
        d->ComboBoxEx1Change();
        QCOMPARE(d->pole(Wartosc)->text(), QString());
        QVERIFY(d->flaga(Zablokowany)->isEnabled());
        // Of the five flags a hidden field offers only the disabled one.
        for (Flaga f : {Wymagany, TylkoDoOdczytu, Autofokus, Zaznaczony})
            QVERIFY(!d->flaga(f)->isEnabled());
        // "Zamknij" changes nothing in the wizard
        d->Button2Click();
        QCOMPARE(k->lista->liczba(), 0);
        // outside HTML 5: 14 kinds, required never offered
        ustaw_jezyk(*s.okno, QStringLiteral("XHTML"));
        // The list of kinds is rebuilt only on showing, so FormShow has to run again after the
        // change of language.
        d->FormShow();
        QCOMPARE(d->ComboBoxEx1->count(), 14);
        d->ComboBoxEx1->setCurrentText(QStringLiteral("Pole tekstowe"));
        d->ComboBoxEx1Change();
        // Choosing a text field does not enable its required flag or its pattern here, as both
        // belong to HTML 5.
        QVERIFY(!d->flaga(Wymagany)->isEnabled() && !d->pole(Wzorzec)->isEnabled());
        d->Button1Click();
        // The refusal and "Zamknij" added nothing, so this is the only line in the list. Its
        // untouched fields are written as empty attributes, and the closer comes from the XHTML
        // mode.
        QCOMPARE(k->lista->pozycje(),
                 QStringList{"<input name=\"\" id=\"\" type=\"text\" value=\"\" size=\"\" maxlength=\"\" title=\"\" />"});
    }
};

MARLUNE_TEST_MAIN(TestElementyFormularza)
#include "test_elementy_formularza.moc"
