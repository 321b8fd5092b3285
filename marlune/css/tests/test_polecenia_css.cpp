// The "Style CSS" menu commands and the selector dialog on the real editor
// of a fresh main window; the generated markup is checked by tidy.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "css/PoleceniaCss.h"
#include "css/Unit29.h"
#include "shell/RejestrOkien.h"
#include "Sprawdzanie.h"

#include <QComboBox>
#include <QPushButton>
#include <komunikat.h>

namespace {

// The setting is found by this exact text, Polish letters included; nawiasy() passes it on as
// UTF-8 bytes, so any change here has to follow the key the program reads.
const QString NAWIASY = QStringLiteral("Profesjonalna struktura zapisu nawiasów klamrowych");

// What each command writes, "|" at the caret, "\n" between lines: the form
// for the brace setting "1" (or for XHTML mode) and the other form.
struct Oczekiwany {
    // Handler name as the main window's uruchom() takes it; it also starts the name of each data
    // row.
    const char *obsluga;
    const char *pierwszy;
    // Left empty in the Jeden rows, where szkielety_data() does not read it.
    const char *drugi;
    // Says which input picks the form: none for Jeden, the brace setting for Nawiasy, the document
    // kind for Xhtml. The other input must then make no difference.
    enum { Jeden, Nawiasy, Xhtml } wariant;
};

// Patterns are written as for column 1 with bare "\n"; uloz() adds the indent and the CR. Spaces
// at a line's end count, as in "@font-face \n{", because the comparison is exact.
const Oczekiwany oczekiwane[] = {
    {"MenuItem293Click", "<style type=\"text/css\">\n  /* <![CDATA[ */\n    |\n  /* ]]> */\n</style>",
     "<style type=\"text/css\">\n  <!--\n    |\n  -->\n</style>", Oczekiwany::Xhtml},
    {"MenuItem599Click", "<link rel=\"Stylesheet\" href=\"|\" type=\"text/css\" />",
     "<link rel=\"Stylesheet\" href=\"|\" type=\"text/css\">", Oczekiwany::Xhtml},
    {"MenuItem606Click",
     "<link rel=\"Alternate stylesheet\" href=\"|\" type=\"text/css\" title=\"\" />",
     "<link rel=\"Alternate stylesheet\" href=\"|\" type=\"text/css\" title=\"\">", Oczekiwany::Xhtml},
    {"MenuItem598Click", "@import url(\"|\");", "", Oczekiwany::Jeden},
    {"MenuItem47Click", "@charset \"|\";", "", Oczekiwany::Jeden},
    {"MenuItem603Click", "@font-face {\n  font-family: |;\n  src: url(\"\");\n}",
     "@font-face \n{\n  font-family: |;\n  src: url(\"\");\n}", Oczekiwany::Nawiasy},
    {"MenuItem604Click", "@keyframes | {\n   {}\n   {}\n}", "@keyframes |\n{\n   {}\n   {}\n}",
     Oczekiwany::Nawiasy},
    {"MenuItem605Click", "@media | {\n   {}\n}", "@media |\n{\n   {}\n}", Oczekiwany::Nawiasy},
    {"MenuItem805Click", "@supports (|) {\n   {}\n}", "@supports (|)\n{\n   {}\n}",
     Oczekiwany::Nawiasy},
};

// The expected editor text for a caret in column `kolumna` of an empty line.
QString uloz(const QString &wzor, int kolumna)
{
    // Columns count from 1, so column 5 means four spaces and column 1 none.
    const QString wciecie(kolumna - 1, QLatin1Char(' '));
    QString w = wzor;
    // The indent goes after each line break, on top of the pattern's own spaces. At column 5 the "
    // {}" line of "@media" ends up with 4 + 3 = 7 spaces before the braces.
    w.replace(QLatin1String("\n"), QStringLiteral("\r\n") + wciecie);
    return wciecie + w;
}

} // namespace

// Each test gets its own window: init() opens it and cleanup() closes it. Most tests then set the
// text with ustaw_stan(), run a handler by name and compare the text, the caret and the recorded
// messages.
class TestPoleceniaCss : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Belongs to the window opened by init(), so it is fetched again for every test and must not
    // be used after cleanup().
    TSynEdit *e = nullptr;

    // Call it before running the command whose braces are to follow the setting.
    void nawiasy(const QString &w) { test::zapisz_ustawienie(NAWIASY.toUtf8().constData(), w); }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        // A known starting kind for tests that do not choose one; szkielety() and tidy() replace
        // it with their own.
        ustaw_rodzaj(*s.okno, QStringLiteral("HTML 4"));
    }
    void cleanup() { s.zamknij(); }

    // Crosses every command with both document kinds, both brace settings and three columns: 9 * 2
    // * 2 * 3 = 108 rows. This also shows that a command ignores the input it should not depend
    // on.
    void szkielety_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<int>("xhtml");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<QString>("wzor");
        for (const Oczekiwany &o : oczekiwane)
            for (int xhtml : {0, 1})
                for (const char *u : {"1", "0"})
                    for (int kolumna : {1, 5, 9}) {
                        // Jeden rows keep this value, so their only form is expected under every
                        // combination.
                        bool pierwszy = true;
                        // The QByteArray makes this a comparison of characters; two plain char
                        // pointers would be compared by address.
                        if (o.wariant == Oczekiwany::Nawiasy)
                            pierwszy = QByteArray(u) == "1";
                        else if (o.wariant == Oczekiwany::Xhtml)
                            pierwszy = xhtml == 1;
                        // All four inputs are in the row name, so a failure points to one exact
                        // combination.
                        QTest::addRow("%s xhtml%d nawiasy'%s' kolumna %d", o.obsluga, xhtml, u,
                                      kolumna)
                            << QString::fromLatin1(o.obsluga) << xhtml << QString::fromLatin1(u)
                            << kolumna << QString::fromUtf8(pierwszy ? o.pierwszy : o.drugi);
                    }
    }
    void szkielety()
    {
        QFETCH(QString, obsluga);
        QFETCH(int, xhtml);
        QFETCH(QString, ustawienie);
        QFETCH(int, kolumna);
        QFETCH(QString, wzor);
        ustaw_rodzaj(*s.okno, xhtml ? QStringLiteral("XHTML") : QStringLiteral("HTML 4"));
        nawiasy(ustawienie);
        const QString wciecie(kolumna - 1, QLatin1Char(' '));
        // The caret stands right after the indent, so its column is kolumna and the text before it
        // is spaces only.
        ustaw_stan(e, wciecie + QLatin1Char('|'));
        QVERIFY(s.okno->uruchom(obsluga, s.okno.get()));
        const bool blok = wzor.contains(QLatin1Char('\n'));
        QCOMPARE(opis_stanu(e), blok ? uloz(wzor, kolumna) : wciecie + wzor);
        // One undo step takes it all back.
        e->undo();
        // The indent was put there by ustaw_stan() before the command ran, so it has to survive
        // the undo.
        QCOMPARE(e->Text(), wciecie);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    // Any brace setting but "1", an empty one too, puts the brace on its own line.
    void puste_ustawienie_nawiasow()
    {
        // The result is dereferenced unchecked, so every name in this list must have a skeleton;
        // an unknown name gives an empty result, as the last check of this test shows.
        for (const QString &o : css::obslugi_polecen_css())
            QCOMPARE(css::szkielet(o, QString(), 0, QString())->tekst,
                     css::szkielet(o, QStringLiteral("0"), 0, QString())->tekst);
        // szkielet() itself returns bare "\n" breaks. The space after "@media" stays although the
        // brace moves down, since the caret belongs after it.
        QCOMPARE(css::szkielet(QStringLiteral("MenuItem605Click"), QString(), 0, QString())->tekst,
                 QStringLiteral("@media \n{\n   {}\n}"));
        int wiersz = 0;
        // The rule comes as a list of lines, and wiersz receives the zero-based index of the one
        // meant for declarations: here 2, after "p" and "{".
        QCOMPARE(css::regula_selektora(QStringLiteral("p"), QString(), &wiersz),
                 (QStringList{QStringLiteral("p"), QStringLiteral("{"), QStringLiteral("  "),
                              QStringLiteral("}")}));
        QCOMPARE(wiersz, 2);
        QVERIFY(!css::szkielet(QStringLiteral("MenuItem1Click"), QString(), 0, QString()));
    }

    // The example of the menu: "Reguła @media" at line 10 column 5.
    void regula_media_w_wierszu_10()
    {
        nawiasy(QStringLiteral("0"));
        ustaw_stan(e, QString(9, QLatin1Char('\n')).replace(QLatin1String("\n"), QLatin1String("\r\n"))
                          + QStringLiteral("    |"));
        // Goes through the menu action itself, so its caption and its connection to the handler
        // are tested too, which uruchom() by name would skip.
        QAction *a = s.okno->pozycja(QStringLiteral("MenuItem605"));
        QVERIFY(a);
        QCOMPARE(a->text().remove(QLatin1Char('&')), QStringLiteral("Reguła @media"));
        a->trigger();
        QCOMPARE(e->LineText(10), QStringLiteral("    @media "));
        const QString oczekiwany = QStringLiteral("@media \r\n    {\r\n       {}\r\n    }");
        QVERIFY(e->Text().endsWith(oczekiwany));
        // Together with endsWith() this proves nothing else was added: 9 breaks of 2 characters, 4
        // spaces and the 32 inserted characters make 54.
        QCOMPARE(e->Text().size(), 9 * 2 + 4 + oczekiwany.size());
        // Four spaces and the seven characters of "@media " precede the caret, hence column 12.
        QCOMPARE(miejsce_kursora(e), QStringLiteral("10:12"));
    }

    // Indentation and caret come from where the selection starts, whichever
    // end holds the caret.
    void zaznaczenie_data()
    {
        QTest::addColumn<bool>("wstecz");
        QTest::newRow("kursor na końcu") << false;
        QTest::newRow("kursor na początku") << true;
    }
    void zaznaczenie()
    {
        QFETCH(bool, wstecz);
        nawiasy(QStringLiteral("1"));
        e->setTextAll(QStringLiteral("ab cd\r\nefgh"));
        // Offsets count CR and LF separately: "c" is at 3 and "g" at 9, so six characters are
        // selected across two lines.
        const int poczatek = 3, koniec = 9; // "cd\r\nef"
        if (wstecz)
            e->setSelection(koniec, poczatek);
        else
            e->setSelection(poczatek, koniec);
        s.okno->uruchom(QStringLiteral("MenuItem605Click"), s.okno.get());
        QCOMPARE(e->Text(), QStringLiteral("ab @media  {\r\n      {}\r\n   }gh"));
        QCOMPARE(miejsce_kursora(e), QStringLiteral("1:11"));
    }

    void atrybuty_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // A space is added before the attribute when the caret touches the previous one, but not
        // when a space is already there, as in the next row.
        QTest::newRow("class przed >") << "MenuItem116Click" << "<p id=\"a\"|>"
                                       << "<p id=\"a\" class=\"|\">";
        QTest::newRow("style po spacji") << "MenuItem240Click" << "<p |>" << "<p style=\"|\">";
        // From here on the caret is where no attribute can go: inside a quoted value, right after
        // "<", or outside the tag. Text and caret must stay as they were.
        QTest::newRow("między cudzysłowami") << "MenuItem116Click" << "<p id=\"|\">"
                                             << "<p id=\"|\">";
        QTest::newRow("po <") << "MenuItem116Click" << "<|p>" << "<|p>";
        QTest::newRow("przed <") << "MenuItem240Click" << "x|<p>" << "x|<p>";
    }
    void atrybuty()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        ustaw_stan(e, przed);
        s.okno->uruchom(obsluga, s.okno.get());
        QCOMPARE(opis_stanu(e), po);
    }

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const QString &o : css::obslugi_polecen_css())
            QTest::newRow(qPrintable(o)) << o;
        // The selector command is not in the list above and opens a dialog; it has to refuse
        // before showing it, which the count of dialogs checks.
        QTest::newRow("MenuItem262Click") << QStringLiteral("MenuItem262Click");
    }
    void tylko_do_odczytu()
    {
        QFETCH(QString, obsluga);
        test::SkryptDialogow dialogi;
        ustaw_stan(e, QStringLiteral("<p |>"));
        e->setReadOnly(true);
        // True even though the document is locked: the handler was found and run, and the refusal
        // shows only in the message.
        QVERIFY(s.okno->uruchom(obsluga, s.okno.get()));
        QCOMPARE(e->Text(), QStringLiteral("<p >"));
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral(
                     "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QCOMPARE(dialogi.pokazane, 0);
    }

    // The style element and the two links in the head of a page of each
    // doctype, the href slots filled, pass tidy.
    void tidy_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("poczatek");
        QTest::newRow("HTML 4.01") << "HTML 4"
                                   << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                      "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html lang=\"pl\">";
        QTest::newRow("XHTML 1.0") << "XHTML"
                                   << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                                      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"pl\" "
                                      "xml:lang=\"pl\">";
        QTest::newRow("HTML 5") << "HTML 5" << "<!DOCTYPE html>\n<html lang=\"pl\">";
    }
    void tidy()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, poczatek);
        ustaw_rodzaj(*s.okno, rodzaj);
        const bool xhtml = rodzaj == QLatin1String("XHTML");
        const QString meta = xhtml ? QStringLiteral("<meta http-equiv=\"Content-Type\" "
                                                    "content=\"text/html; charset=utf-8\" />")
                                   : QStringLiteral("<meta http-equiv=\"Content-Type\" "
                                                    "content=\"text/html; charset=utf-8\">");
        // The caret waits on an empty line of its own inside the head, after the title, where the
        // first link is to go.
        ustaw_stan(e, poczatek + QStringLiteral("\n<head>\n") + meta
                          + QStringLiteral("\n<title>t</title>\n|\n</head>\n<body>\n<p>x</p>\n"
                                           "</body>\n</html>\n"));
        for (const char *h : {"MenuItem599Click", "MenuItem606Click"}) {
            s.okno->uruchom(QLatin1String(h), s.okno.get());
            // The command leaves the caret between the quotes of href, so the name typed here
            // fills that slot.
            e->setSelText(QStringLiteral("a.css"));
            // Adding 7, the length of title=", lands just inside the quotes. The first match is
            // the right one: the page's own <title> has no "=" and the plain link has no title
            // attribute.
            if (QByteArray(h) == "MenuItem606Click") {
                // The title slot too: an alternate sheet needs a name.
                e->setCaretPos(e->Text().indexOf(QLatin1String("title=\"")) + 7);
                e->setSelText(QStringLiteral("Duży"));
            }
            // Leaves the filled attribute and starts a new line just before </head>; otherwise the
            // next command would write inside the quotes.
            e->setCaretPos(e->Text().indexOf(QLatin1String("</head>")));
            e->setSelText(QStringLiteral("\r\n"));
        }
        s.okno->uruchom(QStringLiteral("MenuItem293Click"), s.okno.get());
        e->setSelText(QStringLiteral("p { color: red; }"));
        QCOMPARE(test::tidy(e->Text()), QString());
        // XHTML must also be well-formed XML, so it gets a second check with xmllint.
        if (xhtml)
            QCOMPARE(test::xmllint(e->Text()), QString());
    }

    // --- the selector -----------------------------------------------------

    void lista_selektorow()
    {
        const QStringList l = css::lista_selektorow();
        QCOMPARE(l.size(), 145);
        // A set drops repeats, so an equal size means that no selector is listed twice.
        QCOMPARE(QSet<QString>(l.begin(), l.end()).size(), 145);
        for (const char *n : {"*", "a", "menuitem", "command", "a:active", "a:visited"})
            QVERIFY2(l.contains(QLatin1String(n)), n);
        QStringList posortowana = l;
        posortowana.sort(Qt::CaseInsensitive);
        QCOMPARE(l, posortowana);
        auto *f = static_cast<TForm29 *>(rejestr_okien(*s.okno).formularz(29));
        QCOMPARE(f->ComboBox1->count(), 145);
        // The list is filled but no entry is chosen in advance; the field starts empty.
        QCOMPARE(f->ComboBox1->currentText(), QString());
    }

    void selektor_data()
    {
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("selektor");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::addColumn<QString>("kursor");
        // The indent comes from the caret's column, not from existing spaces: after "ab" the inner
        // line gets 2 + 2 spaces, so the caret is in column 5, and the closing brace gets 2.
        QTest::newRow("przykład") << "1" << "a:hover" << "ab|"
                                  << "aba:hover {\r\n    \r\n  }" << "2:5";
        QTest::newRow("klamra w osobnym wierszu") << "0" << " h1, h2 " << "|"
                                                  << " h1, h2 \r\n{\r\n  \r\n}" << "3:3";
        // The selected "yz" is replaced, and the single "x" before it gives an indent of 1, so the
        // caret is in column 1 + 2 + 1 = 4.
        QTest::newRow("zaznaczenie") << "1" << "div" << "x[yz]" << "xdiv {\r\n   \r\n }" << "2:4";
    }
    void selektor()
    {
        QFETCH(QString, ustawienie);
        QFETCH(QString, selektor);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        QFETCH(QString, kursor);
        nawiasy(ustawienie);
        ustaw_stan(e, przed);
        test::SkryptDialogow dialogi;
        // Set before the command is run, because the script acts on the dialog while the command
        // is still showing it.
        dialogi.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm29 *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QStringLiteral("Selektor"));
            QCOMPARE(f->focusWidget(), f->ComboBox1);
            f->ComboBox1->setEditText(selektor);
            // Enter in the field acts as "Wstaw".
            QTest::keyClick(f->ComboBox1, Qt::Key_Return);
        };
        s.okno->uruchom(QStringLiteral("MenuItem262Click"), s.okno.get());
        QCOMPARE(dialogi.pokazane, 1);
        QCOMPARE(e->Text(), po);
        QCOMPARE(miejsce_kursora(e), kursor);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void selektor_pusty()
    {
        ustaw_stan(e, QStringLiteral("x|"));
        test::SkryptDialogow dialogi;
        // Read inside the script, right after the click, while the dialog's state still shows what
        // the button did. Starting from false, the check also fails if the script never runs.
        bool widoczny = false;
        dialogi.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm29 *>(d);
            f->ComboBox1->setEditText(QString());
            f->Button1->click();
            widoczny = f->isVisible();
        };
        s.okno->uruchom(QStringLiteral("MenuItem262Click"), s.okno.get());
        QVERIFY(widoczny);
        QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Brak nazwy selektora.")});
        // The mask keeps only the icon bits of the message box flags, so the choice of buttons
        // does not matter here.
        QCOMPARE(s.komunikaty->ostatni().flagi & 0xF0, unsigned(platform::MB_ICONERROR));
        QCOMPARE(e->Text(), QStringLiteral("x"));
    }

    // The document turns read-only while the dialog is open: "Wstaw" refuses
    // with the read-only message, inserts nothing and closes the dialog.
    void selektor_tylko_do_odczytu_w_trakcie()
    {
        ustaw_stan(e, QStringLiteral("x|"));
        test::SkryptDialogow dialogi;
        // Starts as true, the opposite of what is expected, so a script that never ran cannot
        // pass.
        bool widoczny = true;
        dialogi.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm29 *>(d);
            f->ComboBox1->setEditText(QStringLiteral("div"));
            // Must come after the dialog has opened: a document locked earlier makes the command
            // refuse without showing it, and the check behind "Wstaw" would not be reached.
            e->setReadOnly(true);
            f->Button1->click();
            widoczny = f->isVisible();
        };
        s.okno->uruchom(QStringLiteral("MenuItem262Click"), s.okno.get());
        e->setReadOnly(false);
        QCOMPARE(dialogi.pokazane, 1);
        QVERIFY(!widoczny);
        QCOMPARE(e->Text(), QStringLiteral("x"));
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral(
                     "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc file has to be included below it.
MARLUNE_TEST_MAIN(TestPoleceniaCss)
#include "test_polecenia_css.moc"
