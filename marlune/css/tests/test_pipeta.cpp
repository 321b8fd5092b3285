// The screen colour picker: the pixel under the pointer read from a real
// grab (offscreen Qt composes the shown windows; under Xvfb the X server
// itself, at a pixel ratio of 2), the code inserted only once read, and
// the refusals.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "css/Unit52.h"
#include "shell/RejestrOkien.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <komunikat.h>

namespace {

const QColor KOLOR(0x12, 0xAB, 0x34);

// A plain window of one colour at the top left of the screen.
struct OknoKoloru {
    QWidget w;
    OknoKoloru()
    {
        w.setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
        QPalette p = w.palette();
        p.setColor(QPalette::Window, KOLOR);
        w.setPalette(p);
        w.setAutoFillBackground(true);
        w.setGeometry(0, 0, 150, 150);
        w.show();
    }
};

bool xvfb()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class TestPipeta : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    TSynEdit *e = nullptr;

    TForm52 *pipeta() { return static_cast<TForm52 *>(rejestr_okien(*s.okno).formularz(52)); }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", QStringLiteral("0"));
    }
    void cleanup()
    {
        css::ustaw_przechwytywanie({});
        s.zamknij();
    }

    void kod_piksela_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("kod");
        QTest::newRow("szesnastkowo") << false << "#12AB34";
        QTest::newRow("rgb") << true << "rgb(18,171,52)";
    }
    void kod_piksela()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, kod);
        OknoKoloru okno;
        QVERIFY(QTest::qWaitForWindowExposed(&okno.w));
        QCursor::setPos(60, 60);
        QTRY_COMPARE(QCursor::pos(), QPoint(60, 60));
        TForm52 *f = pipeta();
        QTRY_COMPARE((f->odczytaj(rgb), f->Label2->text()), kod);
        QVERIFY(f->Button1->isEnabled());
        const QImage otoczenie = css::przechwyc_otoczenie(QCursor::pos());
        // The grab is in device pixels: 21 by 11 logical pixels at the screen's ratio.
        const qreal r = QGuiApplication::primaryScreen()->devicePixelRatio();
        if (xvfb())
            QCOMPARE(r, 2.0);
        QCOMPARE(otoczenie.size(), QSize(qRound(21 * r), qRound(11 * r)));
        QVERIFY(!otoczenie.isNull());
    }

    // Through the menu: nothing to insert before a pixel is read, then
    // "Wstaw" writes the code in place of the selection.
    void wstaw()
    {
        OknoKoloru okno;
        QVERIFY(QTest::qWaitForWindowExposed(&okno.w));
        QCursor::setPos(60, 60);
        ustaw_stan(e, QStringLiteral("color: [red];"));
        test::SkryptDialogow dialogi;
        bool przed_odczytem = true;
        dialogi.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm52 *>(d);
            QVERIFY(f);
            przed_odczytem = f->Button1->isEnabled() || !f->Label2->text().isEmpty();
            QVERIFY(f->Timer1->isActive());
            QTRY_COMPARE(f->Label2->text(), QStringLiteral("#12AB34"));
            f->Button1->click();
        };
        s.okno->uruchom(QStringLiteral("MenuItem593Click"), s.okno.get());
        QCOMPARE(dialogi.pokazane, 1);
        QVERIFY(!przed_odczytem);
        QCOMPARE(opis_stanu(e), QStringLiteral("color: #12AB34|;"));
        QVERIFY(!pipeta()->Timer1->isActive());
        QVERIFY(!(s.okno->windowState() & Qt::WindowMinimized));
    }

    void zamkniecie_bez_wstawiania()
    {
        ustaw_stan(e, QStringLiteral("a|"));
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [&](QDialog *d) { d->reject(); };
        s.okno->uruchom(QStringLiteral("MenuItem593Click"), s.okno.get());
        QCOMPARE(e->Text(), QStringLiteral("a"));
        QVERIFY(!pipeta()->Timer1->isActive() && !pipeta()->Timer2->isActive());
    }

    // A refused grab: the message, the picker closes, nothing is inserted.
    void odmowa_przechwytywania()
    {
        css::ustaw_przechwytywanie([](const QPoint &) { return QImage(); });
        ustaw_stan(e, QStringLiteral("a|"));
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [&](QDialog *d) {
            QTRY_VERIFY(!d->isVisible());
        };
        s.okno->uruchom(QStringLiteral("MenuItem593Click"), s.okno.get());
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Pobieranie koloru z ekranu nie jest możliwe w tym "
                                            "środowisku graficznym (Wayland).")});
        QCOMPARE(e->Text(), QStringLiteral("a"));
    }

    void tylko_do_odczytu()
    {
        ustaw_stan(e, QStringLiteral("a|"));
        e->setReadOnly(true);
        test::SkryptDialogow dialogi;
        s.okno->uruchom(QStringLiteral("MenuItem593Click"), s.okno.get());
        QCOMPARE(dialogi.pokazane, 0);
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral(
                     "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QVERIFY(!(s.okno->windowState() & Qt::WindowMinimized));
    }

    void srodek_obrazu_data()
    {
        QTest::addColumn<int>("skala");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    // The pointer's pixel is the middle of the grab at any pixel ratio.
    void srodek_obrazu()
    {
        QFETCH(int, skala);
        QImage obraz(21 * skala, 11 * skala, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        for (int y = 5 * skala; y < 6 * skala; ++y)
            for (int x = 10 * skala; x < 11 * skala; ++x)
                obraz.setPixelColor(x, y, KOLOR);
        QCOMPARE(css::kod_srodka(obraz, QStringLiteral("0")), QStringLiteral("#12AB34"));
        QCOMPARE(css::kod_srodka(QImage(), QStringLiteral("0")), QString());
    }
};

MARLUNE_TEST_MAIN(TestPipeta)
#include "test_pipeta.moc"
