// Sorting lines: Polish collation, stable order, duplicates by the letter
// case option, and the dialog that inserts the result.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "editing/Sortowanie.h"

#include <QLabel>

using namespace marlune;

// Tests three layers from the bottom up: linie_tekstu() splits a text into lines, SortLines()
// orders them, and the TForm50 dialog opened by MenuItem590Click does both on its memo and inserts
// the result into the editor. The first two need no window, though init() opens one for each of
// their rows too.
class TestSortowanie : public QObject {
    Q_OBJECT
    test::Stanowisko s_;

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init() { s_.otworz(); }
    void cleanup() { s_.zamknij(); }

    void linie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("linie");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one") << "a" << QStringList{"a"};
        // A break ends a line and does not begin another, so "a\nb\n" is two lines. By the same
        // rule a lone break is one empty line, while an empty text has no line at all.
        QTest::newRow("break at the end") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        // Each of the two breaks closes an empty line of its own, and x follows without a break.
        QTest::newRow("empty lines") << "\n\nx" << QStringList{"", "", "x"};
        QTest::newRow("one break") << "\n" << QStringList{""};
    }
    void linie()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, linie);
        QCOMPARE(linie_tekstu(tekst), linie);
    }

    void sortuj_data()
    {
        QTest::addColumn<QStringList>("wejscie");
        QTest::addColumn<bool>("malejaco");
        QTest::addColumn<bool>("wielkosc");
        QTest::addColumn<bool>("duplikaty");
        QTest::addColumn<QStringList>("wynik");
        // One input serves several rows. With letter case ignored it holds two pairs of equal
        // lines, A before a and b before B, so the order inside a pair shows how ties are settled.
        const QStringList bAaB{"b", "A", "a", "B"};
        // Ascending puts a later equal line first; descending reverses that.
        QTest::newRow("ascending, equal lines reversed")
            << bAaB << false << false << false << QStringList{"a", "A", "B", "b"};
        QTest::newRow("descending, equal lines in input order")
            << bAaB << true << false << false << QStringList{"b", "B", "A", "a"};
        // With letter case counted there are no ties left: the small letter comes before its
        // capital.
        QTest::newRow("letter case counts") << bAaB << false << true << false << QStringList{"a", "A", "b", "B"};
        // The first spelling in the input is the one kept, here b and A, and it is chosen before
        // the order of ties can matter.
        QTest::newRow("duplicates by case folding") << bAaB << false << false << true << QStringList{"A", "b"};
        // Only the second small a is a duplicate when case counts; the capital A is a different
        // line.
        QTest::newRow("duplicates, case counts") << QStringList{"a", "A", "a", "B"} << false << true << true
                                                 << QStringList{"a", "A", "B"};
        QTest::newRow("three spellings") << QStringList{"Kot", "kot", "KOT", "pies"} << false << false << true
                                         << QStringList{"Kot", "pies"};
        // Folding covers Polish capitals, but a letter with a mark is not its base letter, so lodz
        // stays beside the first of the other three.
        QTest::newRow("Polish duplicates") << QStringList{"Łódź", "łódź", "ŁÓDŹ", "lodz"} << false << false << true
                                           << QStringList{"lodz", "Łódź"};
        // The letter ó ranks as its own letter right after o. That puts ósemka behind owca
        // although s comes before w, and still in front of pies.
        QTest::newRow("Polish order") << QStringList{"pies", "ósemka", "owca"} << false << false << false
                                      << QStringList{"owca", "ósemka", "pies"};
        // The z group shows all three ranks, z, ź and ż: źrebię precedes żaba although r comes
        // after a.
        QTest::newRow("Polish letters after their base")
            << QStringList{"źrebię", "zebra", "żaba", "łódka", "lato", "ćma", "cel", "środa", "sowa"} << false
            << false << false
            << QStringList{"cel", "ćma", "lato", "łódka", "sowa", "środa", "zebra", "źrebię", "żaba"};
        QTest::newRow("empty lines first") << QStringList{"b", "", "a", ""} << false << false << false
                                           << QStringList{"", "", "a", "b"};
        QTest::newRow("nothing") << QStringList{} << false << false << true << QStringList{};
    }
    void sortuj()
    {
        QFETCH(QStringList, wejscie);
        QFETCH(bool, malejaco);
        QFETCH(bool, wielkosc);
        QFETCH(bool, duplikaty);
        QFETCH(QStringList, wynik);
        OpcjeSortowania o;
        o.malejaco = malejaco;
        o.wielkosc_liter = wielkosc;
        o.usun_duplikaty = duplikaty;
        // SortLines() reorders the list it is given, and wejscie is a local copy made by QFETCH,
        // so the row's data stays as it was.
        SortLines(wejscie, o);
        QCOMPARE(wejscie, wynik);
    }

    void okno_sortuje_i_wstawia()
    {
        TForm1 &o = *s_.okno;
        TSynEdit *e = o.aktywny_edytor();
        e->setTextAll(QStringLiteral("<ul>\r\nZAZNACZENIE\r\n</ul>"));
        // The first line is four characters plus CR LF, so the marked word starts at 6, and its
        // eleven letters end at 17.
        e->setSelection(6, 17);
        test::SkryptDialogow skrypt;
        // The script runs while uruchom() is still busy with the open dialog. A failed check
        // returns from this lambda alone and skips the clicks behind it.
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm50 *>(d);
            QVERIFY(f);
            QVERIFY(f->Memo1->toPlainText().isEmpty());
            QVERIFY(f->RadioButton1->isChecked());
            // The memo gets a repeated line and a break at the end. CheckBox2 drops the second
            // owca and RadioButton2 turns the order round, so pies comes first.
            f->Memo1->setPlainText(QStringLiteral("pies\nowca\nósemka\nowca\n"));
            f->CheckBox2->setChecked(true);
            f->RadioButton2->setChecked(true);
            f->Button1->click();
            // The break at the end is gone after sorting.
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("pies\nósemka\nowca"));
            // Sorting an already sorted memo must change nothing.
            f->Button1->click();
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("pies\nósemka\nowca"));
            f->Button3->click();
        };
        test::uruchom(o, "MenuItem590Click");
        QCOMPARE(skrypt.pokazane, 1);
        // The memo's line feeds become CR LF in the document, and no break is added behind the
        // last line.
        QCOMPARE(e->Text(), QStringLiteral("<ul>\r\npies\r\nósemka\r\nowca\r\n</ul>"));
        // One undo brings the selection's text back.
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("<ul>\r\nZAZNACZENIE\r\n</ul>"));
        QVERIFY(s_.komunikaty->teksty().isEmpty());
    }

    void kazde_otwarcie_od_nowa()
    {
        TForm1 &o = *s_.okno;
        test::SkryptDialogow skrypt;
        // The first visit changes the memo and the options, then leaves through Button2, which
        // inserts nothing. The second visit must find the defaults again.
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm50 *>(d);
            f->Memo1->setPlainText(QStringLiteral("x\ny"));
            f->RadioButton2->setChecked(true);
            f->CheckBox1->setChecked(true);
            f->CheckBox2->setChecked(true);
            f->Button2->click();
        };
        test::uruchom(o, "MenuItem590Click");
        QCOMPARE(o.aktywny_edytor()->Text(), QString());
        skrypt.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm50 *>(d);
            QCoreApplication::processEvents();
            QVERIFY(f->Memo1->toPlainText().isEmpty());
            QVERIFY(f->RadioButton1->isChecked());
            QVERIFY(!f->CheckBox1->isChecked());
            QVERIFY(!f->CheckBox2->isChecked());
            QCOMPARE(f->Label1->text(), QStringLiteral("Linia 1"));
            f->Memo1->setPlainText(QStringLiteral("a\nb\nc"));
            QTest::keyClick(f->Memo1, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
            QCOMPARE(f->Label1->text(), QStringLiteral("Linia 3"));
            f->Button4->click();
            QCoreApplication::processEvents();
            QVERIFY(f->Memo1->toPlainText().isEmpty());
            QCOMPARE(f->Label1->text(), QStringLiteral("Linia 1"));
            // An empty memo inserted changes nothing and closes.
            f->Button3->click();
            QVERIFY(!f->isVisible());
        };
        test::uruchom(o, "MenuItem590Click");
        QCOMPARE(o.aktywny_edytor()->Text(), QString());
    }

    void wstaw_w_dokumencie_tylko_do_odczytu()
    {
        TForm1 &o = *s_.okno;
        o.aktywny_edytor()->setTextAll(QStringLiteral("tekst"));
        o.tylko_do_odczytu_kart.at(0) = true;
        o.edycja->ApplicationProperties1Idle();
        test::SkryptDialogow skrypt;
        // The script captures this to read the recorded messages while the dialog is still open.
        skrypt.skrypt = [this](QDialog *d) {
            auto *f = qobject_cast<TForm50 *>(d);
            f->Memo1->setPlainText(QStringLiteral("b\na"));
            f->Button3->click();
            // Refused; the dialog stays with its text.
            QVERIFY(f->isVisible());
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("b\na"));
            // The message belongs to the dialog and not to the main window behind it.
            QCOMPARE(s_.komunikaty->ostatni().wlasciciel, d);
            // The refused insertion left the dialog open, so the script has to close it for
            // uruchom() to return.
            f->Button2->click();
        };
        test::uruchom(o, "MenuItem590Click");
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("tekst"));
    }
};

MARLUNE_TEST_MAIN(TestSortowanie)
#include "test_sortowanie.moc"
