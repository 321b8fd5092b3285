// Scaling windows laid out at 96 dpi to the screen: the rounding, the
// walk through the controls, the forms that exist, and that Qt's own
// scaling is never doubled. The test runs on a screen of 120 dpi (Qt's own
// scaling off), set up by main() below.
#include "ProgramTestow.h"

#include "Srodowisko.h"
#include "shell/Skalowanie.h"
#include "shell/Unit1.h"
#include "shell/Unit7.h"
#include "shell/Uruchamianie.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <climits>
#include <cstdio>
#include <dialogi.h>

using namespace marlune;

class TestSkalowania : public QObject {
    Q_OBJECT

    static QRect prostokat(const QWidget *w) { return QRect(w->pos(), w->size()); }

private slots:
    void wartosc_data()
    {
        QTest::addColumn<int>("wartosc");
        QTest::addColumn<int>("ekran");
        QTest::addColumn<int>("projekt");
        QTest::addColumn<int>("wynik");
        QTest::newRow("120: 10 -> 12.5 -> 13") << 10 << 120 << 96 << 13;
        QTest::newRow("120: 75 -> 93.75 -> 94") << 75 << 120 << 96 << 94;
        QTest::newRow("144: 23 -> 34.5 -> 35") << 23 << 144 << 96 << 35;
        QTest::newRow("120: -10 -> -12.5 -> -13") << -10 << 120 << 96 << -13;
        QTest::newRow("80: 3 -> 2.5 -> 3") << 3 << 80 << 96 << 3;
        QTest::newRow("80: -3 -> -2.5 -> -3") << -3 << 80 << 96 << -3;
        QTest::newRow("72: 5 -> 3.75 -> 4") << 5 << 72 << 96 << 4;
        QTest::newRow("96: unchanged") << 633 << 96 << 96 << 633;
        QTest::newRow("zero") << 0 << 144 << 96 << 0;
        QTest::newRow("large, 64-bit product") << 20000000 << 192 << 96 << 40000000;
    }
    void wartosc()
    {
        QFETCH(int, wartosc);
        QFETCH(int, ekran);
        QFETCH(int, projekt);
        QFETCH(int, wynik);
        QCOMPARE(skaluj_wartosc(wartosc, ekran, projekt), wynik);
    }

    void wartosc_poza_zakresem()
    {
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, skaluj_wartosc(INT_MAX, 120, 96));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, skaluj_wartosc(INT_MIN, 120, 96));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, skaluj_wartosc(10, 120, 0));
    }

    void kontrolka_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("poziomo");
        QTest::addColumn<int>("pionowo");
        QTest::addColumn<QRect>("forma");
        QTest::addColumn<QRect>("przycisk");
        QTest::addColumn<QRect>("wnuk");
        QTest::newRow("96: nothing changes")
            << 96 << 96 << 96 << QRect(10, 20, 400, 300) << QRect(10, 10, 75, 23) << QRect(1, 2, 30, 40);
        QTest::newRow("120") << 120 << 120 << 120 << QRect(13, 25, 500, 375) << QRect(13, 13, 94, 29)
                             << QRect(1, 3, 38, 50);
        QTest::newRow("144") << 144 << 144 << 144 << QRect(15, 30, 600, 450) << QRect(15, 15, 113, 35)
                             << QRect(2, 3, 45, 60);
        QTest::newRow("horizontal 120, vertical 144")
            << 120 << 120 << 144 << QRect(13, 30, 500, 450) << QRect(13, 15, 94, 35)
            << QRect(1, 3, 38, 60);
    }
    void kontrolka()
    {
        QFETCH(int, ppi);
        QFETCH(int, poziomo);
        QFETCH(int, pionowo);
        QFETCH(QRect, forma);
        QFETCH(QRect, przycisk);
        QFETCH(QRect, wnuk);

        QWidget f;
        f.move(10, 20);
        f.resize(400, 300);
        auto *b = new QWidget(&f);
        b->setGeometry(10, 10, 75, 23);
        auto *w = new QWidget(b);
        w->setGeometry(1, 2, 30, 40);
        // Size limits stay as designed; windows inside are scaled on their own.
        auto *staly = new QPushButton(&f);
        staly->setGeometry(50, 60, 20, 20);
        staly->setFixedSize(20, 20);
        auto *dialog = new QDialog(&f);
        dialog->resize(200, 100);
        auto *menu = new QMenu(&f);
        menu->resize(120, 80);

        skaluj_kontrolke(&f, 96, DpiEkranu{ppi, poziomo, pionowo});
        QCOMPARE(prostokat(&f), forma);
        QCOMPARE(prostokat(b), przycisk);
        QCOMPARE(prostokat(w), wnuk);
        QCOMPARE(staly->size(), QSize(20, 20));
        QCOMPARE(dialog->size(), QSize(200, 100));
        QCOMPARE(menu->size(), QSize(120, 80));
        if (ppi != 96)
            QCOMPARE(staly->pos(), QPoint(skaluj_wartosc(50, poziomo, 96), skaluj_wartosc(60, pionowo, 96)));
    }

    // The windows of the program on this 120 dpi screen: the main window and
    // the dialogs are scaled once; a later pass at 96 design dpi would scale
    // again, so the program makes exactly one.
    void formularze()
    {
        QCOMPARE(dpi_ekranu().ppi, 120);
        TForm1 okno;
        QWidget *pomoc = uruchamianie(okno).formularz(7);
        QVERIFY(pomoc);
        okno.resize(874, 633);
        okno.move(40, 80);
        pomoc->setFixedSize(600, 200);
        QMenu luzne;
        luzne.resize(100, 100);

        skaluj_formularze(96);
        QCOMPARE(okno.size(), QSize(1093, 791));
        QCOMPARE(okno.pos(), QPoint(50, 100));
        QCOMPARE(pomoc->size(), QSize(600, 200)); // a fixed size is a limit too
        QCOMPARE(luzne.size(), QSize(100, 100));

        skaluj_formularze(120); // the screen's own value: nothing to do
        QCOMPARE(okno.size(), QSize(1093, 791));
    }

    // Help windows get their height from the caller in design pixels.
    void wysokosc_okna_pomocy()
    {
        QCOMPARE(skaluj_pionowo(200), 250);
        QCOMPARE(skaluj_pionowo(555), 694);
        TForm1 okno;
        QPushButton obcy;
        int wysokosc = 0;
        auto poprzednia = platform::ustaw_obsluge_dialogow([&](QDialog *d) {
            wysokosc = d->height();
            return int(QDialog::Rejected);
        });
        pokaz_pomoc(okno, &obcy, 200);
        platform::ustaw_obsluge_dialogow(poprzednia);
        QCOMPARE(wysokosc, 250);
    }

    // Where Qt scales the windows itself it reports 96 dpi: nothing is
    // scaled a second time. Without Qt's scaling the screen's value shows.
    void bez_podwojnego_skalowania_data()
    {
        QTest::addColumn<QByteArray>("skalowanie_qt");
        QTest::addColumn<QByteArray>("wynik");
        QTest::newRow("Qt scales") << QByteArray("1") << QByteArray("96 96 96");
        QTest::newRow("Qt does not scale") << QByteArray("0") << QByteArray("120 120 120");
    }
    void bez_podwojnego_skalowania()
    {
        QFETCH(QByteArray, skalowanie_qt);
        QFETCH(QByteArray, wynik);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("120"));
        env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QString::fromLatin1(skalowanie_qt));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                marlune::testy::argumenty_potomka({QStringLiteral("--dpi")}));
        QVERIFY(p.waitForFinished(::marlune::testy::limit_ms(30000)));
        QCOMPARE(p.readAllStandardOutput().trimmed(), wynik);
    }
};

namespace {

int wejscie_skalowanie(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--dpi") == 0) {
        QGuiApplication app(argc, argv);
        const DpiEkranu d = dpi_ekranu();
        std::printf("%d %d %d\n", d.ppi, d.poziomo, d.pionowo);
        return 0;
    }
    QTemporaryDir dom;
    if (!przygotuj_srodowisko(dom))
        return 1;
    // A 120 dpi screen that Qt leaves to the program.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "120");
    QApplication app(argc, argv);
    TestSkalowania test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_skalowanie)

#include "test_skalowanie.moc"
