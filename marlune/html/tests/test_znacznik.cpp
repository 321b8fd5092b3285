// The tag-insertion dialog: the start tag it builds from the identifier and
// class, where the caret ends, cancelling, and the two histories.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/Unit59.h"
#include "html/Wstawianie.h"

#include <QComboBox>
#include <QPushButton>
#include <dialogi.h>

// Drives the real dialog without a user: a replaced dialog handler fills the form and clicks one
// of its buttons. A test sets identyfikator, klasa and zatwierdz, calls pokaz, and then reads the
// editor and what the handler recorded.
class TestZnacznik : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    TForm1 *okno = nullptr;
    TSynEdit *e = nullptr;
    platform::ObslugaDialogu stara_obsluga;
    // What the next showing of the dialog does.
    QString identyfikator, klasa;
    bool zatwierdz = true;
    QString tytul;
    QStringList wyczyszczone;

    void pokaz(const QString &znacznik)
    {
        okienko_wstawiania_znacznika(*okno, znacznik);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        // The lambda reads the members when a dialog is shown, not when it is installed, so one
        // installation serves every test. The handler it replaces is kept for cleanupTestCase to
        // put back.
        stara_obsluga = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            auto *f = qobject_cast<TForm59 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            tytul = f->windowTitle();
            // Must be read before the fields are filled below; it records what the dialog itself
            // put there, which historia expects to be empty.
            wyczyszczone = {f->ComboBox1->currentText(), f->ComboBox2->currentText()};
            f->ComboBox1->setEditText(identyfikator);
            f->ComboBox2->setEditText(klasa);
            (zatwierdz ? f->Button1 : f->Button2)->click();
            return int(zatwierdz ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    void cleanupTestCase() { platform::ustaw_obsluge_dialogow(stara_obsluga); }

    void init()
    {
        // Qt Test calls this before each test function and each data row, so the histories start
        // empty every time; the counts in anulowanie and historia depend on that.
        okno = new TForm1;
        e = okno->aktywny_edytor();
        // anulowanie turns this off, and the test object outlives the window, so without the reset
        // later tests would cancel too. The two strings are not reset here.
        zatwierdz = true;
    }

    void cleanup() { delete okno; }

    // In the states "|" is the caret and "[" with "]" enclose the selection. With nothing selected
    // the caret ends between the two tags; a selection is wrapped and the caret ends before the
    // start tag.
    void wstawienie_data()
    {
        QTest::addColumn<QString>("znacznik");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::newRow("puste pola") << "div" << "" << "" << "x|y" << "x<div>|</div>y";
        QTest::newRow("identyfikator") << "section" << "glowna" << "" << "x|y"
                                       << "x<section id=\"glowna\">|</section>y";
        QTest::newRow("klasa") << "span" << "" << "wazne" << "x|y"
                               << "x<span class=\"wazne\">|</span>y";
        QTest::newRow("oba") << "p" << "a1" << "b c" << "x|y" << "x<p id=\"a1\" class=\"b c\">|</p>y";
        QTest::newRow("zaznaczenie") << "div" << "m" << "" << "x[a\r\nb]y"
                                     << "x|<div id=\"m\">a\r\nb</div>y";
        QTest::newRow("spacje zostają") << "p" << " a b " << "" << "|"
                                        << "<p id=\" a b \">|</p>";
        // Only the quote that would end the value changes; an entity or a
        // placeholder is typed on purpose.
        QTest::newRow("jak wpisano, cudzysłów jako encja") << "p" << "a\"b" << "<x>& &amp;" << "|"
                                                           << "<p id=\"a&quot;b\" class=\"<x>& &amp;\">|</p>";
    }
    void wstawienie()
    {
        QFETCH(QString, znacznik);
        QFETCH(QString, id);
        QFETCH(QString, klasa);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        identyfikator = id;
        // The fetched local hides the member of the same name, and the handler reads the member.
        this->klasa = klasa;
        ustaw_stan(e, przed);
        pokaz(znacznik);
        QCOMPARE(tytul, QStringLiteral("Wstawianie znacznika <") + znacznik + QLatin1Char('>'));
        QCOMPARE(opis_stanu(e), po);
        QVERIFY(!wstawianie(*okno).okno_anulowane);
        // A single undo has to bring the text back, so both tags must go in as one undo step. The
        // expected text is the starting state without its markers: "x[a\r\nb]y" gives "xa\r\nby".
        e->undo();
        QCOMPARE(e->Text(), QString(przed).remove(QLatin1Char('[')).remove(QLatin1Char(']'))
                                .remove(QLatin1Char('|')));
    }

    // The fields are filled before the cancel button is clicked, so the empty lists at the end
    // show that cancelled values do not enter the histories.
    void anulowanie()
    {
        identyfikator = QStringLiteral("nowy");
        klasa = QStringLiteral("k");
        zatwierdz = false;
        ustaw_stan(e, QStringLiteral("a[bc]d"));
        pokaz(QStringLiteral("div"));
        QCOMPARE(opis_stanu(e), QStringLiteral("a[bc]d"));
        QVERIFY(wstawianie(*okno).okno_anulowane);
        TForm59 *f = wstawianie(*okno).Form59();
        QCOMPARE(f->ComboBox1->count(), 0);
        QCOMPARE(f->ComboBox2->count(), 0);
    }

    void historia()
    {
        TForm59 *f = wstawianie(*okno).Form59();
        // anulowanie leaves a class behind in the member; it would enter the second list and break
        // the zero count below.
        klasa.clear();
        // The newest entry goes first, a repeated one moves to the front, and case matters: a; b,
        // a; A, b, a; then a, A, b.
        for (const char *id : {"a", "b", "A", "a"}) {
            identyfikator = QString::fromLatin1(id);
            ustaw_stan(e, QStringLiteral("|"));
            pokaz(QStringLiteral("div"));
        }
        // Each showing starts with empty fields and keeps the lists.
        QCOMPARE(wyczyszczone, (QStringList{QString(), QString()}));
        QStringList lista;
        for (int i = 0; i < f->ComboBox1->count(); ++i)
            lista << f->ComboBox1->itemText(i);
        QCOMPARE(lista, (QStringList{"a", "A", "b"}));
        QCOMPARE(f->ComboBox2->count(), 0);

        // Three entries are there already, so 34 different ones compete for 30 places: id31 down
        // to id2 stay, while id1 and the three older ones drop out.
        for (int i = 1; i <= 31; ++i) {
            identyfikator = QStringLiteral("id%1").arg(i);
            pokaz(QStringLiteral("span"));
        }
        QCOMPARE(f->ComboBox1->count(), 30);
        QCOMPARE(f->ComboBox1->itemText(0), QStringLiteral("id31"));
        QCOMPARE(f->ComboBox1->itemText(29), QStringLiteral("id2"));
        QCOMPARE(f->ComboBox1->maxVisibleItems(), 20);
    }

    void znacznik_poczatkowy_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("bez") << "" << "" << "<nav>";
        QTest::newRow("id") << "m" << "" << "<nav id=\"m\">";
        QTest::newRow("klasa") << "" << "k" << "<nav class=\"k\">";
        QTest::newRow("oba") << "m" << "k" << "<nav id=\"m\" class=\"k\">";
        QTest::newRow("jak wpisano") << "a \"b\" <c>&" << "{{k}} &amp; x"
                                     << "<nav id=\"a &quot;b&quot; <c>&\" class=\"{{k}} &amp; x\">";
    }
    void znacznik_poczatkowy()
    {
        QFETCH(QString, id);
        QFETCH(QString, klasa);
        QFETCH(QString, wynik);
        // The leading :: picks the free function; without it the name would find this test slot.
        QCOMPARE(::znacznik_poczatkowy(QStringLiteral("nav"), id, klasa), wynik);
    }
};

MARLUNE_TEST_MAIN(TestZnacznik)
#include "test_znacznik.moc"
