// Dialog buttons made by przycisk_dialogu: a screen reader reads the caption
// the button shows, also after a dialog changes it.
#include "ProgramTestow.h"

#include "testy/Magazyn.h"

#include "shell/Przyciski.h"
#include "shell/RejestrOkien.h"
#include "wizards_links/Unit26.h"

#include <QAccessible>
#include <QDialog>
#include <QPushButton>

using namespace marlune;

namespace {

// Checks the accessible name of dialog buttons through Qt's accessibility layer. The helper
// nazwa_dostepna asks the widget's accessible interface for its name and returns a marker text
// when there is no interface, so that case fails a comparison instead of dereferencing null. One
// test renames a button in a bare dialog, and the other drives form 26 of the main window through
// its titles.
QString nazwa_dostepna(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<brak interfejsu>");
}

} // namespace

class TestPrzyciski : public QObject {
    Q_OBJECT

private slots:
    void nazwa_za_podpisem_data()
    {
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("nowy_podpis");
        QTest::addColumn<QString>("nowa_nazwa");
        QTest::newRow("zmiana") << "Wybierz skrót" << "Przypisz wybrany skrót" << "Przypisz wybrany skrót";
        QTest::newRow("z powrotem") << "Przypisz wybrany skrót" << "Wybierz skrót" << "Wybierz skrót";
        // The ampersand only marks the mnemonic letter, so "&Zmień" has to be read out as "Zmień".
        QTest::newRow("klawisz skrótu") << "Dodaj" << "&Zmień" << "Zmień";
        QTest::newRow("polskie litery") << "OK" << "Zażółć gęślą jaźń" << "Zażółć gęślą jaźń";
    }
    void nazwa_za_podpisem()
    {
        QFETCH(QString, podpis);
        QFETCH(QString, nowy_podpis);
        QFETCH(QString, nowa_nazwa);
        QDialog d;
        QPushButton *b = przycisk_dialogu(&d, "Button1", podpis, true);
        QCOMPARE(b->objectName(), QStringLiteral("Button1"));
        QVERIFY(b->isDefault());
        // The name is compared with the raw caption here, so starting captions in the data rows
        // must not contain a mnemonic ampersand.
        QCOMPARE(nazwa_dostepna(b), podpis);
        b->setText(nowy_podpis);
        QCOMPARE(nazwa_dostepna(b), nowa_nazwa);
    }

    // The form wizard's element dialog: "Dodaj" when adding, "Zmień" when
    // changing the chosen element, and the name follows both ways.
    void przycisk_elementu_formularza()
    {
        test::Stanowisko s;
        s.przygotuj();
        s.otworz();
        auto *d = static_cast<TForm26 *>(rejestr_okien(*s.okno).formularz(26));
        QVERIFY(d);
        // The third step repeats the first, so a caption that changes to "Zmień" but never goes
        // back would fail.
        for (const auto &[tytul, podpis] : {std::pair{TForm26::tytul_dodawania(), QStringLiteral("Dodaj")},
                                            std::pair{TForm26::tytul_edycji(), QStringLiteral("Zmień")},
                                            std::pair{TForm26::tytul_dodawania(), QStringLiteral("Dodaj")}}) {
            d->setWindowTitle(tytul);
            // FormShow is called directly after the title is set, so the caption is checked
            // without showing the dialog.
            d->FormShow();
            QCOMPARE(d->Button1->text(), podpis);
            QCOMPARE(nazwa_dostepna(d->Button1), podpis);
        }
        s.zamknij();
    }
};

MARLUNE_TEST_MAIN(TestPrzyciski)

#include "test_przyciski.moc"
