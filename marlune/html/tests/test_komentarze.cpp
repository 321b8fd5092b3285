// Comments in and out in every document kind, the PHP comment dialog and
// CDATA sections.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/PoleceniaWlasne.h"
#include "html/Unit32.h"
#include "shell/Uruchamianie.h"

#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <dialogi.h>
#include <komunikat.h>

// Runs the comment and CDATA commands by their handler names on one shared window and editor, and
// compares the text, selection and caret afterwards. A handler installed in initTestCase answers
// the PHP comment dialog in place of a user, following the member wybor and counting its calls in
// dialogow. So a test sets the document kind, the wanted choice and the editor state first, and
// runs the command after that. The init method resets the counter and the read-only state between
// rows.
class TestKomentarze : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    // Created in initTestCase and deleted in cleanupTestCase; the editor below is obtained from
    // this window and is not deleted separately.
    TForm1 *okno = nullptr;
    TSynEdit *e = nullptr;
    platform::ObslugaDialogu stara;
    int wybor = 0; // the radio button the user picks, 0: "Zamknij"
    int dialogow = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        // Counting comes before the type check, so an unexpected dialog of another class is also
        // noticed by the tests that compare dialogow.
        stara = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            ++dialogow;
            auto *f = qobject_cast<TForm32 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            if (wybor == 0) {
                // The form's own button is clicked, so its closing code runs as it would for a
                // user.
                f->Button2->click();
                return int(QDialog::Rejected);
            }
            // Choices count from 1, so 3 picks r[2], which is RadioButton3. Values above 4 would
            // run past the array.
            QRadioButton *r[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3, f->RadioButton4};
            r[wybor - 1]->setChecked(true);
            f->Button1->click();
            // The result is the one the form set for itself while handling the click.
            return f->result();
        });
        okno = new TForm1;
        e = okno->aktywny_edytor();
        // The tests compare QApplication::focusWidget(), which needs an active window.
        QVERIFY(pokaz_okno(*okno));
    }

    void cleanupTestCase()
    {
        delete okno;
        // The installed handler captures this object, so it is taken out before the object goes
        // away.
        platform::ustaw_obsluge_dialogow(stara);
    }

    void init()
    {
        // tylko_do_odczytu leaves the editor locked. Qt calls init before each data row as well,
        // so a row does not inherit that state.
        e->setReadOnly(false);
        dialogow = 0;
    }

    // In the wybor column 1 to 4 pick a radio button in the PHP dialog, 0 closes it and -1 means
    // that the dialog must not appear. The other kinds have no dialog and carry 0.
    void komentarz_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<int>("wybor");
        QTest::addColumn<QString>("po");
        QTest::newRow("HTML 4 puste") << "HTML 4" << "x|y" << 0 << "x<!-- | -->y";
        QTest::newRow("XHTML puste") << "XHTML" << "x|y" << 0 << "x<!-- <![CDATA[ | ]]> -->y";
        QTest::newRow("HTML 5 puste") << "HTML 5" << "x|y" << 0 << "x<!-- | -->y";
        QTest::newRow("XML puste") << "XML" << "x|y" << 0 << "x<!-- | -->y";
        QTest::newRow("CSS puste") << "CSS" << "x|y" << 0 << "x/* | */y";
        QTest::newRow("JS puste") << "JavaScript" << "x|y" << 0 << "x/* | */y";
        QTest::newRow("MySQL puste") << "MySQL" << "x|y" << 0 << "x/* | */y";
        QTest::newRow("SQLite puste") << "SQLite" << "x|y" << 0 << "x/* | */y";
        QTest::newRow("HTML 4 owija") << "HTML 4" << "x[abc]y" << 0 << "x<!-- abc -->|y";
        QTest::newRow("XHTML owija") << "XHTML" << "x[abc]y" << 0 << "x<!-- <![CDATA[ abc ]]> -->|y";
        QTest::newRow("XHTML zdejmuje") << "XHTML" << "[<!-- <![CDATA[ abc ]]> -->]" << 0 << "abc|";
        QTest::newRow("HTML 4 zdejmuje") << "HTML 4" << "[<!-- abc -->]" << 0 << "abc|";
        // One blank belongs to each marker, so the two blanks between them vanish with the markers
        // and nothing is left.
        QTest::newRow("HTML 4 pusty komentarz") << "HTML 4" << "[<!--  -->]" << 0 << "|";
        // Text around the markers stays. The two blanks before "<!--" and after "-->" survive,
        // while each marker goes together with its one inner blank.
        QTest::newRow("HTML 4 przez wiersze") << "HTML 4" << "[  <!-- a\r\n  b -->  ]" << 0 << "  a\r\n  b  |";
        // A "-->" inside code does not make the selection a comment: the text has to begin with
        // the opening marker, otherwise it is wrapped.
        QTest::newRow("HTML: --> w kodzie") << "HTML 5" << "[while (i-->0) {}]" << 0
                                          << "<!-- while (i-->0) {} -->|";
        QTest::newRow("CSS kolor #") << "CSS" << "[p { color: #FF0000; }]" << 0 << "/* p { color: #FF0000; } */|";
        QTest::newRow("CSS zdejmuje") << "CSS" << "[/* p {} */]" << 0 << "p {}|";
        QTest::newRow("JS komentarz za kodem") << "JavaScript" << "[x = 1; // uwaga]" << 0
                                               << "/* x = 1; // uwaga */|";
        // When the selected lines start with "//", the signs are removed line by line and the
        // indentation is kept: "  //b" becomes "  b".
        QTest::newRow("JS wiersze //") << "JavaScript" << "[// a\r\n  //b\r\n]" << 0 << " a\r\n  b\r\n|";
        QTest::newRow("JS $i-->0") << "JavaScript" << "[while ($i-->0) {}]" << 0 << "/* while ($i-->0) {} */|";
        // MySQL and SQLite get the same kind and flags from ustaw_rodzaj, so the language name in
        // the status panel is what separates them. "#" starts a comment in MySQL, while in SQLite
        // it is plain text and gets wrapped.
        QTest::newRow("MySQL #") << "MySQL" << "[# x]" << 0 << " x|";
        QTest::newRow("SQLite # owija") << "SQLite" << "[# x]" << 0 << "/* # x */|";
        QTest::newRow("XML zdejmuje") << "XML" << "[<!--a-->]" << 0 << "a|";
        QTest::newRow("PHP // wstawia") << "PHP z HTML 4" << "x|y" << 2 << "x//|y";
        QTest::newRow("PHP /* */ wstawia") << "PHP z HTML 4" << "x|y" << 1 << "x/* | */y";
        // The one-line signs replace the selected text, unlike the paired markers, which wrap it.
        QTest::newRow("PHP # zastępuje") << "PHP z HTML 4" << "x[abc]y" << 3 << "x#|y";
        QTest::newRow("PHP XHTML <!-- -->") << "PHP z XHTML" << "x[abc]y" << 4 << "x<!-- <![CDATA[ abc ]]> -->|y";
        QTest::newRow("PHP Zamknij") << "PHP z HTML 5" << "x[abc]y" << 0 << "x[abc]y";
        QTest::newRow("PHP zdejmuje HTML") << "PHP z HTML 5" << "[<!-- a -->]" << -1 << "a|";
        QTest::newRow("PHP zdejmuje #") << "PHP z HTML 4" << "[# a]" << -1 << " a|";
    }
    void komentarz()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, przed);
        QFETCH(int, wybor);
        QFETCH(QString, po);
        // The parameter hides the member, hence this->. A row's -1 becomes 0, so a dialog that
        // appears against expectation is closed and then caught by the count below.
        this->wybor = std::max(0, wybor);
        ustaw_rodzaj(*okno, rodzaj);
        if (przed.startsWith(QLatin1String("[<")) && przed.endsWith(QLatin1Char(']'))) {
            // Markers of a CDATA section hold "]": the whole text is selected.
            e->setTextAll(przed.mid(1).chopped(1));
            e->selectAll();
        } else {
            ustaw_stan(e, przed);
        }
        const QString tekst = e->Text();
        // Focus is moved off the editor first, so the check further down proves that the command
        // brought it back.
        okno->PageControl3->setFocus();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem44Click"), okno->przycisk(QStringLiteral("SpeedButton96"))));
        QCOMPARE(opis_stanu(e), po);
        QVERIFY(rej.teksty().isEmpty());
        // One dialog is expected for PHP kinds whose row makes a choice. Removing an existing
        // comment, as in the -1 rows, asks nothing.
        QCOMPARE(dialogow, rodzaj.startsWith(QLatin1String("PHP")) && wybor >= 0 ? 1 : 0);
        // QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // One undo step either way.
        if (po != przed) {
            e->undo();
            QCOMPARE(e->Text(), tekst);
        }
    }

    // What the command inserted, selected again, comes out again.
    void tam_i_z_powrotem_data()
    {
        QTest::addColumn<QString>("rodzaj");
        for (const char *r : {"HTML 4", "XHTML", "XML", "CSS", "JavaScript", "MySQL"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void tam_i_z_powrotem()
    {
        QFETCH(QString, rodzaj);
        ustaw_rodzaj(*okno, rodzaj);
        // The sample holds "#", "//" and "-->", signs that could be mistaken for comment markers
        // on the way back, and two lines with their own indentation.
        const QString tekst = QStringLiteral("  a = '#x'; // b\r\n  c-->d");
        ustaw_stan(e, QLatin1Char('[') + tekst + QLatin1Char(']'));
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem44Click"), nullptr));
        const QString zakomentowany = e->Text();
        // Without this check, a command that did nothing both times would pass.
        QVERIFY(zakomentowany != tekst);
        e->selectAll();
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem44Click"), nullptr));
        QCOMPARE(e->Text(), tekst);
    }

    // The form stays alive between runs, so the last choice is still set when the dialog opens
    // again. Closing it in the second run must neither change that choice nor create another form.
    void wybor_zostaje()
    {
        ustaw_rodzaj(*okno, QStringLiteral("PHP z HTML 4"));
        wybor = 3;
        ustaw_stan(e, QStringLiteral("|"));
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem44Click"), nullptr));
        auto *f = qobject_cast<TForm32 *>(uruchamianie(*okno).formularz(32));
        QVERIFY(f);
        QVERIFY(f->RadioButton3->isChecked());
        QCOMPARE(f->windowTitle(), QStringLiteral("Komentarz"));
        wybor = 0;
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem44Click"), nullptr));
        QVERIFY(f->RadioButton3->isChecked());
        QCOMPARE(uruchamianie(*okno).formularz(32), static_cast<QWidget *>(f));
    }

    void cdata_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        // The caret stands in column 3, so the closing line is indented by two blanks and the line
        // with the caret by two more.
        QTest::newRow("XML w kolumnie 3") << "XML" << "ab|" << "ab<![CDATA[\r\n    |\r\n  ]]>";
        QTest::newRow("HTML") << "HTML 4" << "|" << "/* <![CDATA[ */\r\n  |\r\n/* ]]> */";
        // The selected text is replaced, not enclosed, and the indentation follows the start of
        // the selection, here one blank.
        QTest::newRow("zaznaczenie w prawo") << "XHTML" << " [abc]" << " /* <![CDATA[ */\r\n   |\r\n /* ]]> */";
    }
    void cdata()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        ustaw_rodzaj(*okno, rodzaj);
        ustaw_stan(e, przed);
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem264Click"), nullptr));
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
    }

    void tylko_do_odczytu()
    {
        for (const char *r : {"PHP z HTML 4", "HTML 4"})
            for (const char *o : {"MenuItem44Click", "MenuItem264Click"}) {
                ustaw_rodzaj(*okno, QString::fromLatin1(r));
                ustaw_stan(e, QStringLiteral("x[abc]y"));
                // The lock comes after the text is set up, so that only the command meets a locked
                // editor.
                e->setReadOnly(true);
                platform::RejestratorKomunikatow rej;
                QVERIFY(okno->uruchom(QString::fromLatin1(o), nullptr));
                QCOMPARE(rej.teksty().size(), 1);
                QCOMPARE(opis_stanu(e), QStringLiteral("x[abc]y"));
                // The message has to come before the comment dialog, which the PHP kind would
                // otherwise open.
                QCOMPARE(dialogow, 0);
            }
    }
};

MARLUNE_TEST_MAIN(TestKomentarze)
#include "test_komentarze.moc"
