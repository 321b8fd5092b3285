// The unhandled-error report: an exception escaping any handler reaches the
// error dialog with the action trail, and the program carries on.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "shell/Aplikacja.h"
#include "shell/Unit1.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <stdexcept>

using namespace marlune;

namespace {

// Records every report instead of showing the dialog.
class Raporty {
public:
    Raporty()
    {
        // The lambda holds this object's address, so the recorder must stay in place while
        // installed. The call returns the handler it displaced, which is kept for the destructor.
        poprzednia_ = ustaw_obsluge_raportu_bledu([this](const RaportBledu &r) { lista << r; });
    }
    // Puts the earlier handler back, so no report reaches a destroyed list and the next test
    // starts with the handler this one found.
    ~Raporty() { ustaw_obsluge_raportu_bledu(poprzednia_); }
    QList<RaportBledu> lista;

private:
    ObslugaRaportuBledu poprzednia_;
};

} // namespace

// QObject has to stay the first base: moc requires that under multiple inheritance.
class TestAplikacja : public QObject, private testy_powloki::DomZMagazynem {
    Q_OBJECT

private slots:
    // QTest calls this once, before the first test function.
    void initTestCase() { przygotuj_dom(); }

    void oczyszczanie_komunikatu_data()
    {
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("oczyszczony");
        // The hint together with " already " goes only at its first occurrence; the second stays
        // whole. The two spaces after "modal;" come from the joined literals.
        QTest::newRow("modalne")
            << "Form2 (hint for designer forms: set Visible property to false) already modal; "
               " (hint for designer forms: set Visible property to false) already modal"
            << "Form2 modal;  (hint for designer forms: set Visible property to false) already modal";
        // Only the first "Assertion failed." loses its full stop.
        QTest::newRow("asercja") << "Assertion failed. Assertion failed." << "Assertion failed Assertion failed.";
        // The match is case-sensitive, so a lower-case message keeps its full stop.
        QTest::newRow("wielkość liter") << "assertion failed." << "assertion failed.";
        QTest::newRow("zwykły") << "Index out of range" << "Index out of range";
        QTest::newRow("pusty") << "" << "";
    }
    void oczyszczanie_komunikatu()
    {
        QFETCH(QString, komunikat);
        QFETCH(QString, oczyszczony);
        QCOMPARE(oczysc_komunikat(komunikat), oczyszczony);
    }

    // Right after start-up: "1:1" under what start-up recorded, and the
    // fill; the tenth text joins entries 9 to 19.
    void teksty_sladu_po_starcie()
    {
        TForm1 okno;
        // Overwrites whatever start-up left in the trail, so the expected texts depend only on the
        // next call.
        okno.slad_polecen.fill(QStringLiteral("0:0"));
        okno.slad(QStringLiteral("1:1"));
        const auto t = teksty_sladu(okno.slad_polecen);
        QCOMPARE(t.at(0), QStringLiteral("1:1"));
        for (int i = 1; i < 9; ++i)
            QCOMPARE(t.at(i), QStringLiteral("0:0"));
        // Twenty entries give ten texts: 0 to 8 stand alone, and the remaining eleven share the
        // last one.
        QStringList jedenascie;
        for (int i = 0; i < 11; ++i)
            jedenascie << QStringLiteral("0:0");
        QCOMPARE(t.at(9), jedenascie.join(QStringLiteral(", ")));
    }

    // A handler that throws, run by a click: the report carries the message,
    // the trail as it stood and the window; the next event is handled.
    void wyjatek_w_obsludze_dochodzi_do_raportu()
    {
        Raporty raporty;
        TForm1 okno;
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        // With the handler's own entry on top and nothing else recorded, index 0 is 1:950, index 1
        // is 1:912 and index 8 is 1:905.
        for (int i = 1; i <= 12; ++i)
            okno.slad(QStringLiteral("1:%1").arg(900 + i));
        std::array<QString, 20> slad_przy_bledzie;
        okno.rejestr.dodaj(QStringLiteral("MenuItem4Click"), [&](QObject *) {
            okno.slad(QStringLiteral("1:950"));
            // Copied after the handler's own entry and just before the throw, so it is the trail
            // the report has to match.
            slad_przy_bledzie = okno.slad_polecen;
            // Index 7 of a three-element array makes at() throw std::out_of_range, an exception
            // with a message of its own.
            const std::array<int, 3> t{};
            (void)t.at(7);
        });
        int dalej = 0;
        okno.rejestr.dodaj(QStringLiteral("MenuItem6Click"), [&](QObject *) { ++dalej; });
        QTest::mouseClick(okno.przycisk(QStringLiteral("SpeedButton4")), Qt::LeftButton);
        QCOMPARE(raporty.lista.size(), 1);
        const RaportBledu &r = raporty.lista.first();
        QCOMPARE(r.program, QStringLiteral("Marlune"));
        QCOMPARE(r.wersja, QStringLiteral("8.6"));
        QVERIFY(r.komunikat.contains(QStringLiteral("array::at")));
        QCOMPARE(r.okno, &okno);
        QCOMPARE(r.adresy.at(0), QStringLiteral("1:950"));
        QCOMPARE(r.adresy, teksty_sladu(slad_przy_bledzie));
        QVERIFY(r.adresy.at(8).startsWith(QStringLiteral("1:9")));
        // Eleven joined entries split into eleven parts even where some are blank, since split
        // keeps empty parts.
        QCOMPARE(r.adresy.at(9).split(QStringLiteral(", ")).size(), 11);
        // The report itself leaves no entry, and the program goes on.
        QCOMPARE(okno.slad_polecen.at(0), QStringLiteral("1:950"));
        QTest::mouseClick(okno.przycisk(QStringLiteral("SpeedButton15")), Qt::LeftButton);
        QCOMPARE(dalej, 1);
    }

    void wyjatek_innego_rodzaju()
    {
        Raporty raporty;
        TForm1 okno;
        // Thrown from the event loop, not from a click; QTRY_COMPARE runs that loop until the
        // report arrives. An int carries no message, so the fixed text stands in for it.
        QTimer::singleShot(0, &okno, [] { throw 42; });
        QTRY_COMPARE(raporty.lista.size(), 1);
        QCOMPARE(raporty.lista.first().komunikat, QStringLiteral("Nieznany wyjątek"));
        // An empty what() is still a message: it is reported as empty, not replaced by the fixed
        // text.
        QTimer::singleShot(0, &okno, [] { throw std::runtime_error(""); });
        QTRY_COMPARE(raporty.lista.size(), 2);
        QCOMPARE(raporty.lista.last().komunikat, QString());
    }

    // The helper library's own dialog: its question carries the trail.
    void okno_bledu_biblioteki()
    {
        TForm1 okno;
        okno.slad_polecen.fill(QStringLiteral("0:0"));
        okno.slad(QStringLiteral("1:1"));
        QStringList teksty;
        // The dialogs block inside the call under test, so they can only be answered by a timer
        // ticking in their own event loop.
        QTimer odpowiadacz;
        QObject::connect(&odpowiadacz, &QTimer::timeout, [&] {
            QMessageBox *pudelko = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible())
                    pudelko = m;
            if (!pudelko)
                return;
            // Read before the click, which closes the box.
            teksty << pudelko->text();
            // "Nie" to the offer to report, then "OK".
            QAbstractButton *przycisk = nullptr;
            // A button with NoRole wins wherever it stands in the list; one with AcceptRole is
            // taken only while nothing has been chosen. So the question gets "Nie", and a box
            // without such a button gets its "OK".
            for (QAbstractButton *b : pudelko->buttons())
                if (pudelko->buttonRole(b) == QMessageBox::NoRole
                    || (!przycisk && pudelko->buttonRole(b) == QMessageBox::AcceptRole))
                    przycisk = b;
            if (przycisk)
                przycisk->click();
        });
        odpowiadacz.start(20);
        // Returns only once both boxes are answered, hence the two texts expected below.
        ApplicationProperties1Exception(&okno, QStringLiteral("Index out of range"));
        odpowiadacz.stop();
        QCOMPARE(teksty.size(), 2);
        QVERIFY(teksty.first().contains(QStringLiteral("Index out of range")));
        // The trail reads newest first: the one recorded entry, then the fill.
        QVERIFY(teksty.first().contains(QStringLiteral("1:1, 0:0, 0:0")));
    }

    // The toolkit's own dialogs and buttons speak Polish, whatever the locale.
    void polskie_teksty_qt()
    {
        // Loaded before the button box is built, as its buttons take their texts on creation.
        QVERIFY(wczytaj_tlumaczenia_qt(*QCoreApplication::instance()));
        QDialogButtonBox przyciski(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(przyciski.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
        QVERIFY(przyciski.button(QDialogButtonBox::Save)->text() != QLatin1String("&Save"));
        const char *pytanie = "%1 already exists.\nDo you want to replace it?";
        // translate() hands back the source text when it finds no translation, so a different
        // result proves there is one.
        QVERIFY(QCoreApplication::translate("QFileDialog", pytanie) != QLatin1String(pytanie));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));
    }
};

namespace {

int wejscie_aplikacji(int argc, char **argv)
{
    // Widgets need the application object first; declared before the test object, it also outlives
    // it.
    marlune::Aplikacja aplikacja(argc, argv);
    TestAplikacja test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_aplikacji)

#include "test_aplikacja.moc"
