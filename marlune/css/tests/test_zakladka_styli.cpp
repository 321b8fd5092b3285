// The "Style CSS" side tab on a fresh main window: choosing a property, the
// filter, the parameter prompts, the insertions into the real editor and
// the refusals.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "css/Css.h"
#include "css/Unit22.h"
#include "shell/RejestrOkien.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// Has to match the shown message to the letter, inner quotes included, as it is compared with the
// recorded text for all three insert buttons.
const QString TYLKO_DO_ODCZYTU =
    QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".");

// Compares the whole text and its case, so a CSS 3 property is found only with its suffix, as in
// "opacity (CSS 3)". Gives the first matching row, or -1 when there is none.
int wiersz(QListWidget *l, const QString &tekst)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == tekst)
            return i;
    return -1;
}

// The filter hides rows and does not remove them, so count() stays at 215 and the visible ones
// have to be counted one by one.
int widoczne(QListWidget *l)
{
    int n = 0;
    for (int i = 0; i < l->count(); ++i)
        n += !l->item(i)->isHidden();
    return n;
}

} // namespace

// Works the tab the way a user does: picking a property in ListBox9 fills ListBox10, and picking a
// value there shows the inputs it needs and sets the texts to put around them. One of three
// buttons then inserts into the editor. Editor states are written as text, with "|" for the caret
// and "[...]" for a selection. init gives each test a newly opened window, while the colour dialog
// is replaced by a handler for the whole run, steered and counted through the fields below.
class TestZakladkaStyli : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // This pointer and o are borrowed from s. init sets them for each test, so they must not be
    // used after cleanup.
    TSynEdit *e = nullptr;
    TForm1 *o = nullptr;
    // Tells the colour handler whether to act as accepted. kolor_z_dialogu is read only when this
    // is true.
    bool kolor_przyjety = false;
    QColor kolor_z_dialogu = Qt::red;
    // Counts every call of the handler, cancelled ones too.
    int kolory_pokazane = 0;
    platform::ObslugaKoloru poprzednia;

    // When the name is not found, QVERIFY2 leaves only this helper. The test is marked as failed
    // but runs on with the selection it had.
    void wlasciwosc(const QString &p)
    {
        const int w = wiersz(o->ListBox9, p);
        QVERIFY2(w >= 0, qPrintable(p));
        o->ListBox9->setCurrentRow(w);
    }
    // Needs wlasciwosc first, because the rows of ListBox10 come from the chosen property.
    void wartosc(const QString &v)
    {
        const int w = wiersz(o->ListBox10, v);
        QVERIFY2(w >= 0, qPrintable(v));
        o->ListBox10->setCurrentRow(w);
    }
    NarzedziaCss &n() { return narzedzia_css(*o); }
    // Any name other than Button4 and Button1 gives Button2, so a mistyped name in a data row
    // would silently test "Wstaw wartość".
    QPushButton *przycisk_o_nazwie(const QString &nazwa)
    {
        return nazwa == QLatin1String("Button4") ? o->Button4
               : nazwa == QLatin1String("Button1") ? o->Button1
                                                   : o->Button2;
    }

private slots:
    void initTestCase()
    {
        s.przygotuj();
        // The colour comes in and goes out through k, which is left alone on a cancel. The handler
        // captures this, so it must be taken out before the test object goes away.
        poprzednia = platform::ustaw_obsluge_koloru([this](QColor &k) {
            ++kolory_pokazane;
            if (kolor_przyjety)
                k = kolor_z_dialogu;
            return kolor_przyjety;
        });
    }
    // Puts back the handler that was in place before initTestCase.
    void cleanupTestCase() { platform::ustaw_obsluge_koloru(poprzednia); }
    void init()
    {
        s.otworz();
        o = s.okno.get();
        e = o->aktywny_edytor();
        ustaw_rodzaj(*o, QStringLiteral("CSS"));
        // These fields live as long as the test object, so an accepted colour or a count from one
        // test would otherwise carry over into the next.
        kolor_przyjety = false;
        kolory_pokazane = 0;
    }
    void cleanup() { s.zamknij(); }

    void lista_wlasciwosci()
    {
        QCOMPARE(o->ListBox9->count(), 215);
        QCOMPARE(o->ListBox9->item(0)->text(), QStringLiteral("align-content (CSS 3)"));
        // Form22 holds the same 215 properties in a list of its own. Fetching it from the registry
        // must not show it.
        auto *f = static_cast<TForm22 *>(rejestr_okien(*o).formularz(22));
        QCOMPARE(f->ListBox1->count(), 215);
        QCOMPARE(f->ListBox1->item(214)->text(), QStringLiteral("z-index"));
        QVERIFY(!f->isVisible());
    }

    void wybor_wlasciwosci()
    {
        wlasciwosc(QStringLiteral("box-lines (CSS 3)"));
        // A property may have values but no description. The memo is then empty.
        QCOMPARE(o->Memo1->toPlainText(), QString());
        QCOMPARE(o->ListBox10->count(), 2);
        wlasciwosc(QStringLiteral("opacity (CSS 3)"));
        QCOMPARE(o->Memo1->toPlainText(), QStringLiteral("określa nieprzezroczystość (krycie) elementu"));
        QCOMPARE(o->ListBox10->count(), 21);
        QCOMPARE(o->ListBox10->item(20)->text(), QStringLiteral("0"));
        // Choosing a property only lists its values and selects none, so an insertion right after
        // it has no value.
        QVERIFY(o->ListBox10->selectedItems().isEmpty());
        // isHidden gives the widget's own state. isVisible would also be false whenever a parent
        // is not shown and would prove nothing here.
        for (QWidget *w : {static_cast<QWidget *>(o->Edit1), static_cast<QWidget *>(o->Edit2),
                           static_cast<QWidget *>(o->ComboBox56), static_cast<QWidget *>(o->Button3)})
            QVERIFY(w->isHidden() && !w->isEnabled());
    }

    // Another list than the value list leaves the description alone; the
    // same property twice lists its values twice.
    void katalog_na_innej_liscie()
    {
        // Gives the memo a known description first, so a change made by the calls below would be
        // noticed.
        wlasciwosc(QStringLiteral("color"));
        QListWidget inna;
        TForm22 *f = n().Form22();
        f->utworz_liste_wlasciwosci_CSS(&inna, QStringLiteral("font-weight"));
        f->utworz_liste_wlasciwosci_CSS(&inna, QStringLiteral("font-weight"));
        f->utworz_liste_wlasciwosci_CSS(&inna, QStringLiteral("font-weight (CSS 3)"));
        // The list is not cleared between calls, so this is the sum of the rows from all three.
        QCOMPARE(inna.count(), 28);
        QCOMPARE(o->Memo1->toPlainText(), QStringLiteral("określa kolor tekstu"));
    }

    void filtr_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<int>("widocznych");
        // The filter ignores case and matches anywhere in the row, so "css 3" finds properties by
        // their suffix.
        QTest::newRow("RADIUS") << "RADIUS" << 5;
        QTest::newRow("css 3") << "css 3" << 96;
        QTest::newRow("pusty") << "" << 215;
        QTest::newRow("nic") << "xyz" << 0;
    }
    void filtr()
    {
        QFETCH(QString, filtr);
        QFETCH(int, widocznych);
        wlasciwosc(QStringLiteral("width"));
        wartosc(QStringLiteral("[szerokość]"));
        QVERIFY(!o->Edit1->isHidden());
        // The placeholder for the width sets no text before the value, so one is put in by hand to
        // show that filtering clears it.
        n().przed_wartoscia_css = QStringLiteral("x");
        // Filtering by "a" first makes the row with the empty filter a real change, from "a" back
        // to nothing, which must bring back all 215 properties.
        o->ListFilterEdit1->setText(QStringLiteral("a"));
        o->ListFilterEdit1->setText(filtr);
        QCOMPARE(widoczne(o->ListBox9), widocznych);
        QVERIFY(o->ListBox9->selectedItems().isEmpty());
        QCOMPARE(o->ListBox10->count(), 0);
        QCOMPARE(o->Memo1->toPlainText(), QString());
        QVERIFY(o->Edit1->isHidden());
        QCOMPARE(n().przed_wartoscia_css, QString());
    }

    void podpowiedzi_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("v");
        QTest::addColumn<bool>("edit1");
        QTest::addColumn<bool>("edit2");
        QTest::addColumn<bool>("czcionki");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("podpis2");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::newRow("zwykła") << "width" << "auto" << false << false << false << "" << "" << "" << "";
        // The unit is not part of the prompt: the percent sign is kept aside and put after the
        // typed number, so 50 becomes 50%.
        QTest::newRow("procent") << "height" << "[w procentach]" << true << false << false
                                 << "Podaj wartość w procentach" << "" << "" << "%";
        QTest::newRow("wysokość") << "height" << "[wysokość]" << true << false << false
                                  << "Podaj wysokość wraz z jednostką" << "" << "" << "";
        QTest::newRow("liczba") << "vertical-align" << "[liczba]" << true << false << false
                                << "Podaj wartość liczbową" << "" << "" << "";
        // For a function the name and the opening bracket go before the input and the closing
        // bracket after it. The user types only the arguments.
        QTest::newRow("matrix") << "transform (CSS 3)" << "[matrix(n,n,n,n,n,n)]" << true << false
                                << false << "Podaj parametry wybranej funkcji" << "" << "matrix(" << ")";
        // A plain value of the same property must not take over the function's texts or its
        // prompt.
        QTest::newRow("none transform") << "transform (CSS 3)" << "none" << false << false << false
                                        << "" << "" << "" << "";
        // The only row with both inputs. The two texts here are the outer ones; the cue row in
        // wstawianie_data shows how the two addresses are joined.
        QTest::newRow("cue") << "cue" << "[URLprzed URLpo]" << true << true << false
                             << "Podaj pierwszy adres URL" << "Podaj drugi adres URL" << "url('" << "')";
        // Font names use the combo box and its button in place of Edit1, and their caption is in
        // Label1.
        QTest::newRow("font-family") << "font-family" << "[nazwa]" << false << false << true << ""
                                     << "" << "" << "";
        // The blank after inset belongs to the text, as it separates the keyword from the typed
        // parameters. The outer shadow needs no keyword.
        QTest::newRow("cień wewnętrzny") << "box-shadow (CSS 3)" << "[cień wewnętrzny]" << true
                                         << false << false << "Określ parametry" << "" << "inset " << "";
        QTest::newRow("cień zewnętrzny") << "box-shadow (CSS 3)" << "[cień zewnętrzny]" << true
                                         << false << false << "Określ parametry" << "" << "" << "";
    }
    void podpowiedzi()
    {
        QFETCH(QString, p);
        QFETCH(QString, v);
        QFETCH(bool, edit1);
        QFETCH(bool, edit2);
        QFETCH(bool, czcionki);
        QFETCH(QString, podpis);
        QFETCH(QString, podpis2);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        wlasciwosc(p);
        wartosc(v);
        // An input counts as offered only when it is both shown and enabled.
        QCOMPARE(!o->Edit1->isHidden() && o->Edit1->isEnabled(), edit1);
        QCOMPARE(!o->Edit2->isHidden() && o->Edit2->isEnabled(), edit2);
        QCOMPARE(!o->ComboBox56->isHidden() && o->ComboBox56->isEnabled(), czcionki);
        QCOMPARE(!o->Button3->isHidden() && o->Button3->isEnabled(), czcionki);
        QCOMPARE(o->Label2->text(), podpis);
        QCOMPARE(o->Label3->text(), podpis2);
        QCOMPARE(o->Label1->text(),
                 czcionki ? QStringLiteral("Podaj nazwy i rodziny czcionek") : QString());
        QCOMPARE(n().przed_wartoscia_css, przed);
        QCOMPARE(n().po_wartosci_css, po);
        // None of these placeholders may open the colour dialog; only [kolor] does, which kolor()
        // tests.
        QCOMPARE(kolory_pokazane, 0);
    }

    void kolor_data()
    {
        QTest::addColumn<bool>("przyjety");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<QColor>("wybrany");
        QTest::addColumn<QString>("kod");
        // The setting "0" gives a hexadecimal code with capital letters and "1" the decimal form,
        // so QColor(0, 0, 128) becomes rgb(0,0,128).
        QTest::newRow("czerwony") << true << "0" << QColor(255, 0, 0) << "#FF0000";
        QTest::newRow("granatowy rgb") << true << "1" << QColor(0, 0, 128) << "rgb(0,0,128)";
        QTest::newRow("anulowany") << false << "0" << QColor(Qt::red) << "";
    }
    void kolor()
    {
        QFETCH(bool, przyjety);
        QFETCH(QString, rgb);
        QFETCH(QColor, wybrany);
        QFETCH(QString, kod);
        // Has to be written before the value is picked, because the dialog comes up and the code
        // is made during that pick.
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", rgb);
        kolor_przyjety = przyjety;
        kolor_z_dialogu = wybrany;
        wlasciwosc(QStringLiteral("color"));
        wartosc(QStringLiteral("[kolor]"));
        QCOMPARE(kolory_pokazane, 1);
        // The input is shown after a cancel as well, empty, so a colour can still be typed.
        QVERIFY(!o->Edit1->isHidden());
        QCOMPARE(o->Label2->text(), QStringLiteral("Podaj nazwę lub kod koloru"));
        QCOMPARE(o->Edit1->text(), kod);
        // A second click while the code is there opens nothing.
        o->ListBox10->clearSelection();
        // The row is still the current one, and picking it while selected would change nothing.
        // With the selection cleared first, this counts as a new choice.
        wartosc(QStringLiteral("[kolor]"));
        // After a cancel the field is still empty, so the dialog comes up again and the count is
        // 2. An accepted code keeps it at 1.
        QCOMPARE(kolory_pokazane, przyjety ? 1 : 2);
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", QStringLiteral("0"));
    }

    // Another placeholder after a parameter was typed brings its own prompt
    // and texts and keeps the typed text; the same one changes nothing.
    void inny_zastepnik()
    {
        wlasciwosc(QStringLiteral("width"));
        wartosc(QStringLiteral("[szerokość]"));
        o->Edit1->setText(QStringLiteral("100"));
        // The typed 100 stays while the caption and the text after the value change to those of
        // the new placeholder.
        wartosc(QStringLiteral("[w procentach]"));
        QCOMPARE(o->Label2->text(), QStringLiteral("Podaj wartość w procentach"));
        QCOMPARE(o->Edit1->text(), QStringLiteral("100"));
        QCOMPARE(n().po_wartosci_css, QStringLiteral("%"));
        wartosc(QStringLiteral("[w procentach]"));
        QCOMPARE(o->Edit1->text(), QStringLiteral("100"));
        ustaw_stan(e, QStringLiteral("|"));
        o->Button4->click();
        // Put together from "width: ", the kept 100, the percent sign and the closing semicolon.
        QCOMPARE(opis_stanu(e), QStringLiteral("width: 100%;|"));
    }

    void wstawianie_data()
    {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<int>("tryb");
        QTest::addColumn<QString>("po");
        // The separator depends on what stands before the caret. After a blank nothing is added,
        // after a letter "; ", after a semicolon one blank, and after "{" nothing.
        QTest::newRow("po spacji") << "a |" << "width" << "auto" << "" << "" << 1 << "a width: auto;|";
        QTest::newRow("po literze") << "a|" << "width" << "auto" << "" << "" << 1 << "a; width: auto;|";
        QTest::newRow("po średniku") << "a;|" << "width" << "auto" << "" << "" << 1
                                     << "a; width: auto;|";
        QTest::newRow("po {") << "p {|" << "width" << "auto" << "" << "" << 1 << "p {width: auto;|";
        // Without a value the caret goes between the colon's blank and the semicolon, ready for
        // typing.
        QTest::newRow("bez wartości") << "|" << "width" << "" << "" << "" << 1 << "width: |;";
        QTest::newRow("szerokość") << "|" << "width" << "[szerokość]" << "10em" << "" << 1
                                   << "width: 10em;|";
        QTest::newRow("procent") << "|" << "height" << "[w procentach]" << "50" << "" << 1
                                 << "height: 50%;|";
        // An empty input still inserts the texts around it, with the caret between them, here
        // between the quotes.
        QTest::newRow("URL pusty") << "|" << "background-image" << "[URL]" << "" << "" << 1
                                   << "background-image: url('|');";
        QTest::newRow("dwa pola") << "|" << "counter-reset" << "[identyfikator liczba]" << "c" << "2"
                                  << 1 << "counter-reset: c 2;|";
        // With the second input empty the blank between the two parameters is left out too, so no
        // "c ;" appears.
        QTest::newRow("pierwsze pole") << "|" << "counter-reset" << "[identyfikator liczba]" << "c"
                                       << "" << 1 << "counter-reset: c;|";
        // Each address gets its own url('...'), so the first one is closed and the second opened
        // between the inputs.
        QTest::newRow("cue") << "|" << "cue" << "[URLprzed URLpo]" << "a.wav" << "b.wav" << 1
                             << "cue: url('a.wav') url('b.wav');|";
        // The " (CSS 3)" suffix only marks the list entry and never reaches the editor. The unit
        // deg is added to the typed number.
        QTest::newRow("kąt CSS 3") << "|" << "rotation (CSS 3)" << "[kąt]" << "45" << "" << 1
                                   << "rotation: 45deg;|";
        QTest::newRow("kąt pusty") << "|" << "rotation (CSS 3)" << "[kąt]" << "" << "" << 1
                                   << "rotation: |deg;";
        QTest::newRow("clip pusty") << "|" << "clip" << "[od góry, od prawej, od dołu, od lewej]"
                                    << "" << "" << 1 << "clip: rect(|);";
        // Unlike the plain angle of rotation, the function adds no unit, so deg has to be typed.
        QTest::newRow("rotate") << "|" << "transform (CSS 3)" << "[rotate(kąt)]" << "30deg" << "" << 1
                                << "transform: rotate(30deg);|";
        // For this property no percent sign is added, so the typed 5% does not become 5%%.
        QTest::newRow("promień bez otoczki") << "|" << "border-radius (CSS 3)" << "[w procentach]"
                                             << "5%" << "" << 1 << "border-radius: 5%;|";
        QTest::newRow("CSS 3 zwykła") << "|" << "align-content (CSS 3)" << "center" << "" << "" << 1
                                      << "align-content: center;|";
        QTest::newRow("wartość CSS 3 właściwości CSS 2")
            << "|" << "background-attachment" << "local (CSS 3)" << "" << "" << 1
            << "background-attachment: local;|";
        // The new line starts with two blanks whether the line above is indented, as here, or not,
        // as in the next row. The line break takes the place of a separator: "p" gets no
        // semicolon.
        QTest::newRow("nowy wiersz") << "  p {|" << "width" << "auto" << "" << "" << 2
                                     << "  p {\r\n  width: auto;|";
        QTest::newRow("nowy wiersz CSS 3") << "p|" << "order (CSS 3)" << "[liczba]" << "2" << "" << 2
                                           << "p\r\n  order: 2;|";
        // "Wstaw wartość" writes no property name and no semicolon. It adds a blank after the
        // colon, but the next row shows that one already there is not doubled.
        QTest::newRow("wartość po dwukropku") << "a:|" << "width" << "auto" << "" << "" << 4
                                              << "a: auto|";
        QTest::newRow("wartość po spacji") << "a: |" << "width" << "auto" << "" << "" << 4
                                           << "a: auto|";
        QTest::newRow("wartość URL") << "a: |" << "background-image" << "[URL]" << "x.png" << "" << 4
                                     << "a: url('x.png')|";
        QTest::newRow("wartość CSS 3") << "|" << "transform (CSS 3)" << "[scale(x,y)]" << "2,2" << ""
                                       << 4 << "scale(2,2)|";
        // A selection is replaced, and here no separator is put in, although the letter x stands
        // before it.
        QTest::newRow("zaznaczenie") << "x[abc]y" << "width" << "auto" << "" << "" << 1
                                     << "xwidth: auto;|y";
        QTest::newRow("zaznaczenie CSS 3 zwykła") << "x[abc]y" << "align-content (CSS 3)" << "center"
                                                  << "" << "" << 1 << "xalign-content: center;|y";
        QTest::newRow("zaznaczenie wartość") << "a: [abc]" << "width" << "auto" << "" << "" << 4
                                             << "a: auto|";
    }
    void wstawianie()
    {
        QFETCH(QString, przed);
        QFETCH(QString, p);
        QFETCH(QString, v);
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(int, tryb);
        QFETCH(QString, po);
        ustaw_stan(e, przed);
        wlasciwosc(p);
        if (!v.isEmpty())
            wartosc(v);
        // Only the inputs that the chosen value has shown are filled. A hidden one is left as it
        // is.
        if (!o->Edit1->isHidden())
            o->Edit1->setText(e1);
        if (!o->Edit2->isHidden())
            o->Edit2->setText(e2);
        QPushButton *b = tryb == 1 ? o->Button4 : tryb == 2 ? o->Button1 : o->Button2;
        b->click();
        QCOMPARE(opis_stanu(e), po);
        // An insertion that works brings no message.
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void czcionki_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("po");
        QTest::newRow("stos") << "Arial,sans-serif" << "font-family: Arial,sans-serif;|";
        QTest::newRow("pusty") << "" << "font-family: |;";
    }
    void czcionki()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, po);
        ustaw_stan(e, QStringLiteral("|"));
        wlasciwosc(QStringLiteral("font-family"));
        wartosc(QStringLiteral("[nazwa]"));
        o->ComboBox56->setEditText(tekst);
        o->Button4->click();
        QCOMPARE(opis_stanu(e), po);
        // The typed names are not added to the drop-down, which keeps its four entries after an
        // insertion.
        QCOMPARE(o->ComboBox56->count(), 4);
    }

    // A second parameter without the first inserts nothing, not even the
    // line break of "Wstaw wybrane w nowej linii".
    void drugi_bez_pierwszego_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::newRow("Wstaw wybrane") << QStringLiteral("Button4");
        QTest::newRow("w nowej linii") << QStringLiteral("Button1");
    }
    void drugi_bez_pierwszego()
    {
        QFETCH(QString, przycisk);
        ustaw_stan(e, QStringLiteral("p {|"));
        wlasciwosc(QStringLiteral("counter-reset"));
        wartosc(QStringLiteral("[identyfikator liczba]"));
        o->Edit2->setText(QStringLiteral("2"));
        przycisk_o_nazwie(przycisk)->click();
        QCOMPARE(opis_stanu(e), QStringLiteral("p {|"));
        // Comparing the text would miss a line break that was inserted and taken back. An empty
        // undo history shows that the editor was not changed at all.
        QVERIFY(!e->isUndoAvailable());
    }

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::newRow("Wstaw wybrane") << QStringLiteral("Button4");
        QTest::newRow("w nowej linii") << QStringLiteral("Button1");
        QTest::newRow("Wstaw wartość") << QStringLiteral("Button2");
    }
    void tylko_do_odczytu()
    {
        QFETCH(QString, przycisk);
        ustaw_stan(e, QStringLiteral("p {|"));
        // Comes after ustaw_stan, so that the starting text is in place before the editor is
        // locked.
        e->setReadOnly(true);
        wlasciwosc(QStringLiteral("width"));
        wartosc(QStringLiteral("auto"));
        przycisk_o_nazwie(przycisk)->click();
        QCOMPARE(e->Text(), QStringLiteral("p {"));
        // Exactly one message for a click, also for the button that would insert a line break
        // before the declaration.
        QCOMPARE(s.komunikaty->teksty(), QStringList{TYLKO_DO_ODCZYTU});
    }

    void odmowy_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("Wstaw wybrane") << QStringLiteral("Button4") << ""
                                       << "Najpierw wybierz właściwość z listy." << QStringLiteral("ListBox9");
        QTest::newRow("w nowej linii") << QStringLiteral("Button1") << ""
                                       << "Najpierw wybierz właściwość z listy." << QStringLiteral("ListBox9");
        // The value button names both missing choices when no property is selected, but the focus
        // goes to the property list, as that choice comes first.
        QTest::newRow("Wstaw wartość") << QStringLiteral("Button2") << ""
                                       << "Najpierw wybierz właściwość i wartość z listy."
                                       << QStringLiteral("ListBox9");
        // Only the value button insists on a value. "Wstaw wybrane" without one inserts an empty
        // declaration, as the "width: |;" row of wstawianie_data shows.
        QTest::newRow("bez wartości") << QStringLiteral("Button2") << "width"
                                      << "Najpierw wybierz wartość z listy." << QStringLiteral("ListBox10");
    }
    void odmowy()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, p);
        QFETCH(QString, tekst);
        QFETCH(QString, fokus);
        // The window has to be shown and active, because focusWidget() reports the focus only
        // within the active window.
        QVERIFY(pokaz_okno(*o));
        ustaw_stan(e, QStringLiteral("|"));
        if (!p.isEmpty())
            wlasciwosc(p);
        przycisk_o_nazwie(przycisk)->click();
        QCOMPARE(s.komunikaty->teksty(), QStringList{tekst});
        // The mask keeps just the icon bits of the flags, so the buttons of the message box play
        // no part in the check.
        QCOMPARE(s.komunikaty->ostatni().flagi & 0xF0, unsigned(platform::MB_ICONERROR));
        QCOMPARE(e->Text(), QString());
        QCOMPARE(QApplication::focusWidget(), fokus == QLatin1String("ListBox9") ? o->ListBox9 : o->ListBox10);
    }

    // A double click on a placeholder with empty inputs brings up its
    // prompts; on a plain value it inserts; on a property it is "Wstaw wybrane".
    void dwuklik()
    {
        ustaw_stan(e, QStringLiteral("|"));
        wlasciwosc(QStringLiteral("width"));
        wartosc(QStringLiteral("[szerokość]"));
        // Hides the input that picking the value has already shown, so that only the double click
        // can bring it back.
        o->Edit1->hide();
        n().ListBox10DblClick();
        QVERIFY(!o->Edit1->isHidden());
        QCOMPARE(e->Text(), QString());
        wartosc(QStringLiteral("auto"));
        n().ListBox10DblClick();
        // The double click inserts the bare value, the way "Wstaw wartość" does, without a
        // property name or semicolon.
        QCOMPARE(opis_stanu(e), QStringLiteral("auto|"));
        n().ListBox9DblClick();
        // The caret stands after the letter o of auto, so the declaration is preceded by "; ",
        // just as in the "po literze" row.
        QCOMPARE(opis_stanu(e), QStringLiteral("auto; width: auto;|"));
    }

    // "Wybierz" opens the font chooser for this tab.
    void wybierz_czcionki()
    {
        wlasciwosc(QStringLiteral("font-family"));
        wartosc(QStringLiteral("[nazwa]"));
        test::SkryptDialogow dialogi;
        QString tytul;
        // The script only notes the dialog's name and clicks nothing in it.
        dialogi.skrypt = [&](QDialog *d) { tytul = d->objectName(); };
        o->Button3->click();
        QCOMPARE(dialogi.pokazane, 1);
        QCOMPARE(tytul, QStringLiteral("Form36"));
        // The number 22 marks this tab as the opener, which decides the field that the chooser's
        // OK writes to.
        QCOMPARE(int(o->wywolujacy_wybor_czcionek), 22);
    }

    void podpowiedz_listy()
    {
        // At this width the long text does not fit into its row, while the single letter does.
        o->ListBox10->resize(60, 200);
        // No property is chosen, so the value list is still empty and the two entries become rows
        // 0 and 1.
        o->ListBox10->addItem(QStringLiteral("[od góry, od prawej, od dołu, od lewej]"));
        o->ListBox10->addItem(QStringLiteral("a"));
        const QRect dlugi = o->ListBox10->visualItemRect(o->ListBox10->item(0));
        const QRect krotki = o->ListBox10->visualItemRect(o->ListBox10->item(1));
        n().podpowiedz_pozycji(o->ListBox10, dlugi.center());
        // A row gets its full text as a tooltip only when it is cut off.
        QCOMPARE(o->ListBox10->toolTip(), QStringLiteral("[od góry, od prawej, od dołu, od lewej]"));
        QCOMPARE(n().ostatnia_pozycja_pod_mysza, 0);
        n().podpowiedz_pozycji(o->ListBox10, krotki.center());
        // Moving on to a row that fits must clear the tooltip, or the long text of the row before
        // would stay. The remembered row moves along with the mouse.
        QCOMPARE(o->ListBox10->toolTip(), QString());
        QCOMPARE(n().ostatnia_pozycja_pod_mysza, 1);
    }
};

MARLUNE_TEST_MAIN(TestZakladkaStyli)
#include "test_zakladka_styli.moc"
