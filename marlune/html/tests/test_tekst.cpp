// Every command of the "Tekst" menu in every document kind: what it
// inserts with and without a selection, where the caret ends, its gates,
// the read-only refusal, and that menu items and toolbar buttons run it.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/Unit59.h"
#include "html/Wstawianie.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// Drives the commands from one table: a row names a handler and the editor states expected after
// it, the data functions turn rows into test cases by handler name, and the tests look the row up
// again to work out what to expect. The gate decides refusals: T_HTML5 is refused where the
// document kind is not HTML 5, T_HTML4 where it is, WSZEDZIE nowhere. The tests share one window
// and one editor, so a test sets the document kind and then the text before it runs a command.
enum BramkaTekstu { WSZEDZIE, T_HTML5, T_HTML4 };

// The states are marker strings, with "|" for the caret and "[...]" for the selection. The string
// fields are dereferenced without a null check, so an absent value has to be "" and not a null
// pointer.
struct Polecenie {
    // Also gives the menu item's name once the last five characters are cut: "MenuItem31Click"
    // leads to "MenuItem31".
    const char *obsluga;
    const char *przycisk;    // toolbar button, "" for none
    // May hold "%1", which becomes " /" in XHTML kinds and nothing elsewhere, so "x<br%1>|y" reads
    // "x<br />|y" or "x<br>|y".
    const char *puste;       // after "x|y" in markup documents
    const char *zaznaczenie; // after "x[abc]y" in markup documents
    const char *deklaracja;  // inserted in CSS documents, "" when the markup goes in there too
    BramkaTekstu bramka;
    // True when the editor is expected to hold the focus after a refusal by the gate; in this
    // table that is MenuItem650Click alone.
    bool fokus_po_odmowie;
};

// A handler may appear once, since polecenie() returns the first match and a second row would be
// tested against the first one's strings. A new row also needs the count in
// wszystkie_zarejestrowane() raised.
const Polecenie tabela_polecen[] = {
    {"MenuItem31Click", "SpeedButton91", "x<b>|</b>y", "x<b>abc</b>|y", "font-weight: bold;", WSZEDZIE, false},
    {"MenuItem32Click", "SpeedButton92", "x<i>|</i>y", "x<i>abc</i>|y", "font-style: italic;", WSZEDZIE, false},
    {"MenuItem33Click", "SpeedButton93", "x<span style=\"text-decoration: underline\">|</span>y",
     "x<span style=\"text-decoration: underline\">abc</span>|y", "text-decoration: underline;", WSZEDZIE, false},
    {"MenuItem55Click", "SpeedButton94", "x<span style=\"text-decoration: line-through\">|</span>y",
     "x<span style=\"text-decoration: line-through\">abc</span>|y", "text-decoration: line-through;", WSZEDZIE,
     false},
    {"MenuItem37Click", "SpeedButton31", "x<span style=\"font-size: larger\">|</span>y",
     "x<span style=\"font-size: larger\">abc</span>|y", "font-size: larger;", WSZEDZIE, false},
    {"MenuItem53Click", "SpeedButton30", "x<span style=\"font-size: smaller\">|</span>y",
     "x<span style=\"font-size: smaller\">abc</span>|y", "font-size: smaller;", WSZEDZIE, false},
    {"MenuItem54Click", "SpeedButton32", "x<span style=\"font-family: monospace\">|</span>y",
     "x<span style=\"font-family: monospace\">abc</span>|y", "font-family: monospace;", WSZEDZIE, false},
    {"MenuItem36Click", "SpeedButton95", "x<code>|</code>y", "x<code>abc</code>|y", "", WSZEDZIE, false},
    {"MenuItem649Click", "SpeedButton101", "x<p>|</p>y", "x|<p>abc</p>y", "", WSZEDZIE, false},
    {"MenuItem180Click", "SpeedButton99", "x<q>|</q>y", "x<q>abc</q>|y", "", WSZEDZIE, false},
    {"MenuItem181Click", "SpeedButton100", "x<blockquote>|</blockquote>y",
     "x<blockquote>abc</blockquote>|y", "", WSZEDZIE, false},
    {"MenuItem49Click", "", "x<cite>|</cite>y", "x<cite>abc</cite>|y", "", WSZEDZIE, false},
    {"MenuItem183Click", "", "x<samp>|</samp>y", "x<samp>abc</samp>|y", "", WSZEDZIE, false},
    {"MenuItem182Click", "SpeedButton33", "x<address>|</address>y", "x<address>abc</address>|y", "",
     WSZEDZIE, false},
    {"MenuItem51Click", "", "x<dfn>|</dfn>y", "x<dfn>abc</dfn>|y", "", WSZEDZIE, false},
    {"MenuItem173Click", "SpeedButton34", "x<kbd>|</kbd>y", "x<kbd>abc</kbd>|y", "", WSZEDZIE, false},
    {"MenuItem174Click", "", "x<var>|</var>y", "x<var>abc</var>|y", "", WSZEDZIE, false},
    {"MenuItem178Click", "", "x<abbr>|</abbr>y", "x<abbr>abc</abbr>|y", "", WSZEDZIE, false},
    {"MenuItem179Click", "", "x<acronym>|</acronym>y", "x<acronym>abc</acronym>|y", "", T_HTML4, false},
    {"MenuItem175Click", "SpeedButton35", "x<ins>|</ins>y", "x<ins>abc</ins>|y", "", WSZEDZIE, false},
    {"MenuItem176Click", "SpeedButton36", "x<del>|</del>y", "x<del>abc</del>|y", "", WSZEDZIE, false},
    {"MenuItem56Click", "", "x<em>|</em>y", "x<em>abc</em>|y", "", WSZEDZIE, false},
    {"MenuItem57Click", "", "x<strong>|</strong>y", "x<strong>abc</strong>|y", "", WSZEDZIE, false},
    {"MenuItem503Click", "SpeedButton37", "x<mark>|</mark>y", "x<mark>abc</mark>|y", "", T_HTML5, false},
    {"MenuItem546Click", "", "x<bdo dir=\"rtl\">|</bdo>y", "x<bdo dir=\"rtl\">abc</bdo>|y", "", WSZEDZIE,
     false},
    {"MenuItem497Click", "", "x<details>|</details>y", "x<details>abc</details>|y", "", T_HTML5, false},
    {"MenuItem498Click", "", "x<summary>|</summary>y", "x<summary>abc</summary>|y", "", T_HTML5, false},
    {"MenuItem114Click", "SpeedButton45", "x<pre>|</pre>y", "x<pre>abc</pre>|y", "", WSZEDZIE, false},
    {"MenuItem35Click", "SpeedButton97", "x<sup>|</sup>y", "x<sup>abc</sup>|y", "", WSZEDZIE, false},
    {"MenuItem34Click", "SpeedButton98", "x<sub>|</sub>y", "x<sub>abc</sub>|y", "", WSZEDZIE, false},
    {"MenuItem46Click", "SpeedButton136", "x<br%1>|y", "x<br%1>|y", "", WSZEDZIE, false},
    {"MenuItem650Click", "", "x<wbr%1>|y", "x<wbr%1>|y", "", T_HTML5, true},
    {"MenuItem651Click", "SpeedButton44", "x<span style=\"white-space: nowrap\">|</span>y",
     "x<span style=\"white-space: nowrap\">abc</span>|y", "white-space: nowrap;", WSZEDZIE, false},
};

// Finds the row again from the name held in the test data. The reference points into the static
// table, so it stays valid for the whole run.
const Polecenie &polecenie(const QString &obsluga)
{
    for (const auto &p : tabela_polecen)
        if (obsluga == QLatin1String(p.obsluga))
            return p;
    // qFatal ends the process, which is why no value is returned here; a name outside the table
    // stops the run and does not just fail one case.
    qFatal("unknown handler");
}

} // namespace

// The window is built once in initTestCase() and reused by every case, so init() has to undo
// whatever a previous case left behind. Texts and selections are not reset there; the tests set
// their own.
class TestTekst : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    TForm1 *okno = nullptr;
    // Fetched once from the window and not deleted here. The comparisons read this pointer, so the
    // commands must go on acting on the same editor.
    TSynEdit *e = nullptr;
    // The dialog handler that was in place before this test, kept so that cleanupTestCase() can
    // put it back.
    platform::ObslugaDialogu stara_obsluga;
    // Raised by the dialog handler and zeroed in init(), so it counts the dialogs of the current
    // case.
    int dialogow = 0;

private slots:
    // The order matters: the environment is prepared first, then the dialog handler is installed,
    // and only then is the window built, so a dialog opened during construction would already
    // reach the handler.
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        // "Akapit" asks in the tag-insertion dialog; here it is confirmed
        // with both fields empty.
        stara_obsluga = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            // Counted before the type is checked, so an unexpected dialog also shows up in the
            // count, although it is then rejected.
            ++dialogow;
            auto *f = qobject_cast<TForm59 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            f->Button1->click();
            return int(QDialog::Accepted);
        });
        okno = new TForm1;
        e = okno->aktywny_edytor();
        // The tests compare QApplication::focusWidget(), which means something only once the
        // window is shown.
        QVERIFY(pokaz_okno(*okno));
    }

    void cleanupTestCase()
    {
        // The window goes while the test's handler is still installed. The handler captures this
        // object, so it has to be replaced before the object itself is destroyed.
        delete okno;
        platform::ustaw_obsluge_dialogow(stara_obsluga);
    }

    // Runs before each data row. Without the first line the cases after tylko_do_odczytu() would
    // find the editor still locked, because that test leaves it read-only.
    void init()
    {
        e->setReadOnly(false);
        dialogow = 0;
    }

    void polecenia_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<bool>("zaznaczenie");
        // Full product of commands, document kinds and the two selection states. The three parts
        // together keep the row names distinct.
        for (const auto &p : tabela_polecen)
            for (const auto &r : rodzaje_dokumentow)
                for (bool z : {false, true})
                    QTest::addRow("%s %s %s", p.obsluga, r.nazwa, z ? "zaznaczenie" : "puste")
                        << QString::fromLatin1(p.obsluga) << QString::fromUtf8(r.nazwa) << z;
    }
    // Builds the state before and the state expected after from the row and the document kind,
    // runs the command, then checks text, messages, focus, undo and the number of dialogs.
    void polecenia()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, rodzaj);
        QFETCH(bool, zaznaczenie);
        const Polecenie &p = polecenie(obsluga);
        const RodzajDokumentu &r = rodzaj_dokumentu(rodzaj);
        ustaw_rodzaj(*okno, rodzaj);
        // True just for commands that have a declaration. The others, such as MenuItem36Click,
        // insert their markup in a CSS document as well and take the branch below.
        const bool css = rodzaj == QLatin1String("CSS") && *p.deklaracja;
        const bool html5 = r.html5 == 1;
        const bool odmowa = (p.bramka == T_HTML5 && !html5) || (p.bramka == T_HTML4 && html5);

        QString przed, po;
        if (css) {
            // A declaration follows a declaration with "; ". A selection is
            // replaced, and the separator is chosen by the character before the
            // caret, which stands at the selection's end.
            przed = zaznaczenie ? QStringLiteral("p {[abc]") : QStringLiteral("p { color: red|");
            // With "p {[abc]" the caret stands after "c", so "; " is chosen although "abc" is then
            // replaced, and bold gives "p {; font-weight: bold;|".
            po = zaznaczenie ? QStringLiteral("p {; %1|") : QStringLiteral("p { color: red; %1|");
            po = po.arg(QString::fromLatin1(p.deklaracja));
        } else {
            przed = zaznaczenie ? QStringLiteral("x[abc]y") : QStringLiteral("x|y");
            po = QString::fromUtf8(zaznaczenie ? p.zaznaczenie : p.puste);
            // Checked first because QString::arg prints a warning when the string has no place
            // marker.
            if (po.contains(QLatin1String("%1")))
                po = po.arg(r.xhtml ? QStringLiteral(" /") : QString());
        }
        // A refused command must leave the text, the caret and the selection as they were.
        if (odmowa)
            po = przed;

        ustaw_stan(e, przed);
        // Takes the focus away from the editor, so that the checks below show whether the command
        // itself gave it back.
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, okno->pozycja(obsluga.chopped(5))));
        QCOMPARE(opis_stanu(e), po);
        if (odmowa) {
            // The whole list is compared, so a second message would fail the case too.
            QCOMPARE(rej.teksty(), QStringList{p.bramka == T_HTML5
                                                   ? QStringLiteral("Dostępne tylko w HTML 5 i PHP z HTML 5.")
                                                   : QStringLiteral("Niedostępne w HTML 5.")});
            QCOMPARE(rej.ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
            QCOMPARE(QApplication::focusWidget() == e, p.fokus_po_odmowie);
        } else {
            QVERIFY(rej.teksty().isEmpty());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
            // The insertion is one undo step.
            e->undo();
            // For "x[abc]y" the text must be "xabcy" again after a single undo; a replacement made
            // in two steps would stop halfway.
            QCOMPARE(e->Text(), QString(przed).remove(QLatin1Char('[')).remove(QLatin1Char(']'))
                                    .remove(QLatin1Char('|')));
        }
        // MenuItem649Click is the one command expected to open a dialog, and it must not do so
        // when refused.
        QCOMPARE(dialogow, obsluga == QLatin1String("MenuItem649Click") && !odmowa ? 1 : 0);
    }

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const auto &p : tabela_polecen)
            QTest::newRow(p.obsluga) << QString::fromLatin1(p.obsluga);
    }
    // Three kinds are tried so that gated commands meet a kind that refuses them: MenuItem650Click
    // in HTML 4 must still give the read-only message alone, which means that check comes before
    // the gate.
    void tylko_do_odczytu()
    {
        QFETCH(QString, obsluga);
        for (const char *rodzaj : {"HTML 4", "HTML 5", "CSS"}) {
            ustaw_rodzaj(*okno, QString::fromUtf8(rodzaj));
            ustaw_stan(e, QStringLiteral("x[abc]y"));
            e->setReadOnly(true);
            okno->PageControl3->setFocus();
            platform::RejestratorKomunikatow rej;
            // There is no sender here, so the command has to work from its name alone.
            QVERIFY(okno->uruchom(obsluga, nullptr));
            QCOMPARE(opis_stanu(e), QStringLiteral("x[abc]y"));
            QCOMPARE(rej.teksty(), QStringList{QStringLiteral(
                                       "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do "
                                       "odczytu\".")});
            QCOMPARE(rej.ostatni().wlasciciel, okno);
            QVERIFY(QApplication::focusWidget() != e);
            QCOMPARE(dialogow, 0);
        }
    }

    // The menu item and its toolbar button run the same command.
    void przyciski_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("przycisk");
        // Commands with an empty button name are left out, as there is nothing to click.
        for (const auto &p : tabela_polecen)
            if (*p.przycisk)
                QTest::newRow(p.przycisk) << QString::fromLatin1(p.obsluga)
                                          << QString::fromLatin1(p.przycisk);
    }
    void przyciski()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, przycisk);
        const Polecenie &p = polecenie(obsluga);
        // No command with a button has the T_HTML4 gate, so all of them are allowed in HTML 5.
        ustaw_rodzaj(*okno, QStringLiteral("HTML 5"));
        ustaw_stan(e, QStringLiteral("x|y"));
        QAction *pozycja = okno->pozycja(obsluga.chopped(5));
        QVERIFY(pozycja);
        pozycja->trigger();
        const QString z_menu = opis_stanu(e);
        QString oczekiwany = QString::fromUtf8(p.puste);
        if (oczekiwany.contains(QLatin1String("%1")))
            oczekiwany = oczekiwany.arg(QString());
        QCOMPARE(z_menu, oczekiwany);
        // The first insertion changed the text, so the button has to start again from the same
        // state.
        ustaw_stan(e, QStringLiteral("x|y"));
        QToolButton *b = okno->przycisk(przycisk);
        QVERIFY(b);
        b->click();
        QCOMPARE(opis_stanu(e), z_menu);
    }

    // In a CSS document the eight declaration commands use the separator
    // of the caret's neighbourhood; the others wrap as anywhere.
    void css_data()
    {
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("po");
        // The semicolon is already there, so only a blank is added before the declaration.
        QTest::newRow("po ;") << "p { color: red;|" << "MenuItem31Click"
                              << "p { color: red; font-weight: bold;|";
        QTest::newRow("po spacji") << "p { |" << "MenuItem33Click"
                                   << "p { text-decoration: underline;|";
        // At the start of a line there is nothing to separate from, so the declaration goes in
        // alone.
        QTest::newRow("kolumna 1") << "|" << "MenuItem651Click" << "white-space: nowrap;|";
        // A declaration command would replace "abc"; this one has no declaration and keeps it
        // between the tags.
        QTest::newRow("kod owija") << "p { [abc]" << "MenuItem36Click" << "p { <code>abc</code>|";
        QTest::newRow("br") << "|" << "MenuItem46Click" << "<br />|";
    }
    void css()
    {
        QFETCH(QString, przed);
        QFETCH(QString, obsluga);
        QFETCH(QString, po);
        ustaw_rodzaj(*okno, QStringLiteral("CSS"));
        ustaw_stan(e, przed);
        // The sender is the same button for each row, so the result has to depend on the handler
        // name and not on the sender.
        QVERIFY(okno->uruchom(obsluga, okno->przycisk(QStringLiteral("SpeedButton91"))));
        QCOMPARE(opis_stanu(e), po);
    }

    // A selection over two lines is wrapped as it stands, with its line break and blanks
    // unchanged.
    void kilka_wierszy()
    {
        ustaw_rodzaj(*okno, QStringLiteral("HTML 4"));
        for (const char *obsluga : {"MenuItem36Click", "MenuItem37Click", "MenuItem546Click"}) {
            ustaw_stan(e, QStringLiteral("[a\r\n  b]"));
            QVERIFY(okno->uruchom(QString::fromLatin1(obsluga), nullptr));
            const QString t = e->Text();
            QVERIFY2(t.contains(QLatin1String(">a\r\n  b</")), qPrintable(t));
            // The caret ends behind the closing tag: "<code>a\r\n  b</code>" has 6 + 6 + 7 = 19
            // characters, the line break counting as two.
            QCOMPARE(e->CaretPos(), int(t.size()));
        }
    }

    void wszystkie_zarejestrowane()
    {
        for (const auto &p : tabela_polecen)
            QVERIFY2(okno->rejestr.ma(QString::fromLatin1(p.obsluga)), p.obsluga);
        // Fixes the size of the table, so a row cannot be dropped unnoticed.
        QCOMPARE(int(std::size(tabela_polecen)), 33);
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
MARLUNE_TEST_MAIN(TestTekst)
#include "test_tekst.moc"
