// Every top-level window wholly on its screen, as the program keeps it:
// each time it is shown, wherever its own code or an earlier showing put
// it, and after it grows while shown; on the screen that holds its middle,
// never under its least size. What the user does to a window through the
// window system stays as the user left it. Plain dialogs and tool windows,
// and the program's one tool window "Podpowiedzi" as its command shows it,
// on the offscreen platform's screens of 1280x1024, 800x600 and 560x400
// side by side.
#include "ProgramTestow.h"

#include "shell/OknaNaEkranie.h"
#include "shell/Edytor.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "Ekrany.h"
#include "Magazyn.h"

#include <QDialog>
#include <QScreen>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <random>

namespace {

// The flags of the program's tool window (the hint window's).
const Qt::WindowFlags NARZEDZIE = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A dialog (or a tool window, with NARZEDZIE) whose content asks for
// `rozmiar`, fixed or at least `najmniej`; its own show handler may place
// it somewhere.
class OknoGranic : public QDialog {
public:
    OknoGranic(QWidget *rodzic, QSize rozmiar, QSize najmniej, Qt::WindowFlags rodzaj = Qt::Dialog)
        : QDialog(rodzic, rodzaj)
    {
        tresc_ = new QWidget(this);
        auto *uklad = new QVBoxLayout(this);
        uklad->setContentsMargins(0, 0, 0, 0);
        uklad->addWidget(tresc_);
        zmien(rozmiar, najmniej);
    }

    // Fixed at `rozmiar` when `najmniej` is empty, as a dialog laid out at
    // its fields' size; otherwise resizable down to `najmniej`.
    void zmien(QSize rozmiar, QSize najmniej)
    {
        if (najmniej.isEmpty()) {
            tresc_->setFixedSize(rozmiar);
            layout()->setSizeConstraint(QLayout::SetFixedSize);
        } else {
            layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            tresc_->setMinimumSize(najmniej);
            tresc_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            setMinimumSize(najmniej);
            resize(rozmiar);
        }
    }

    // Shown; `pokazana_ramka` records the frame as the window system is
    // asked to show it.
    void pokaz()
    {
        create();
        windowHandle()->removeEventFilter(this);
        windowHandle()->installEventFilter(this);
        show();
    }

    QPoint w_pokazaniu{-1000000, 0}; // moved there by its show handler unless left as it is
    QRect pokazana_ramka;

protected:
    void showEvent(QShowEvent *zdarzenie) override
    {
        QDialog::showEvent(zdarzenie);
        if (w_pokazaniu.x() != -1000000)
            move(w_pokazaniu);
    }

    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (obiekt == windowHandle() && zdarzenie->type() == QEvent::Show)
            pokazana_ramka = frameGeometry();
        return QDialog::eventFilter(obiekt, zdarzenie);
    }

private:
    QWidget *tresc_;
};

enum class Krok {
    Przesuniete,     // moved before showing
    WlasnePokazanie, // placed by its own show handler
    RosnieUkryte,    // shown, hidden, grown, shown again where it was
    RosniePokazane,  // grows while shown
};

} // namespace

class TestGranicOkien : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> glowne_;

    // The main window filling the available area of the screen of that size.
    QScreen *glowne_na(QSize rozmiar)
    {
        QScreen *e = test::ekran_o_rozmiarze(rozmiar);
        if (!e)
            return nullptr;
        glowne_->hide();
        glowne_->setScreen(e);
        const QRect obszar = e->availableGeometry();
        glowne_->setGeometry(obszar.marginsRemoved(QMargins(2, 2, 2, 2)));
        glowne_->show();
        return e;
    }

public:
    static void initMain() { test::ekrany_testu(); }

private slots:
    void initTestCase()
    {
        if (!test::ekran_o_rozmiarze(QSize(560, 400)))
            QSKIP("needs the offscreen platform's screens (QT_QPA_PLATFORM=offscreen)");
        marlune::trzymaj_okna_na_ekranie();
        glowne_ = std::make_unique<QWidget>();
        glowne_->setWindowTitle(QStringLiteral("Okno główne"));
    }

    void cleanupTestCase() { glowne_.reset(); }

    void pokazanie_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QSize>("rozmiar");
        QTest::addColumn<QSize>("najmniej"); // empty: fixed at its size
        QTest::addColumn<QPoint>("miejsce"); // from the screen's top left
        QTest::addColumn<int>("krok");
        QTest::addColumn<QSize>("potem"); // its size after it grows
        QTest::addColumn<QSize>("spodziewany");
        QTest::addColumn<bool>("narzedzie"); // a tool window, not a dialog

        const QSize stale;
        QTest::newRow("centred on the main window, above the screen")
            << QSize(560, 400) << QSize(500, 380) << stale << QPoint(30, -45) << int(Krok::Przesuniete) << QSize()
            << QSize(500, 380) << false;
        QTest::newRow("left of the screen by its own show handler")
            << QSize(560, 400) << QSize(400, 300) << stale << QPoint(-11, 40) << int(Krok::WlasnePokazanie)
            << QSize() << QSize(400, 300) << false;
        QTest::newRow("grown between two showings")
            << QSize(800, 600) << QSize(640, 420) << stale << QPoint(70, 50) << int(Krok::RosnieUkryte)
            << QSize(746, 500) << QSize(746, 500) << false;
        QTest::newRow("grown while shown")
            << QSize(800, 600) << QSize(640, 420) << stale << QPoint(70, 50) << int(Krok::RosniePokazane)
            << QSize(746, 500) << QSize(746, 500) << false;
        QTest::newRow("larger than the screen, resizable")
            << QSize(800, 600) << QSize(1000, 700) << QSize(300, 200) << QPoint(10, 10) << int(Krok::Przesuniete)
            << QSize() << QSize(796, 596) << false;
        QTest::newRow("larger than the screen even at its least size")
            << QSize(560, 400) << QSize(640, 420) << stale << QPoint(100, 100) << int(Krok::Przesuniete)
            << QSize() << QSize(640, 420) << false;
        QTest::newRow("its middle on the screen past its left edge")
            << QSize(800, 600) << QSize(300, 200) << stale << QPoint(-100, 100) << int(Krok::Przesuniete)
            << QSize() << QSize(300, 200) << false;
        QTest::newRow("below the screen, resizable and grown while shown")
            << QSize(800, 600) << QSize(300, 200) << QSize(100, 100) << QPoint(400, 300)
            << int(Krok::RosniePokazane) << QSize(500, 700) << QSize(500, 596) << false;
        // Growth in one direction only: the window would stay cut at the
        // screen's edge, its buttons out of reach.
        QTest::newRow("grown only taller while shown")
            << QSize(800, 600) << QSize(640, 420) << stale << QPoint(70, 50) << int(Krok::RosniePokazane)
            << QSize(640, 580) << QSize(640, 580) << false;
        QTest::newRow("grown only wider while shown")
            << QSize(800, 600) << QSize(640, 420) << stale << QPoint(70, 50) << int(Krok::RosniePokazane)
            << QSize(760, 420) << QSize(760, 420) << false;
        QTest::newRow("grown taller and narrower while shown")
            << QSize(800, 600) << QSize(640, 420) << stale << QPoint(70, 50) << int(Krok::RosniePokazane)
            << QSize(500, 580) << QSize(500, 580) << false;
        QTest::newRow("resizable, grown only taller past the screen while shown")
            << QSize(800, 600) << QSize(300, 200) << QSize(100, 100) << QPoint(400, 300)
            << int(Krok::RosniePokazane) << QSize(300, 700) << QSize(300, 596) << false;
        QTest::newRow("resizable, grown only wider past the screen while shown")
            << QSize(800, 600) << QSize(300, 200) << QSize(100, 100) << QPoint(400, 300)
            << int(Krok::RosniePokazane) << QSize(900, 200) << QSize(796, 200) << false;
        // Tool windows, as the hint window is.
        QTest::newRow("tool window above and right of the screen")
            << QSize(560, 400) << QSize(454, 159) << QSize(100, 50) << QPoint(300, -60) << int(Krok::Przesuniete)
            << QSize() << QSize(454, 159) << true;
        QTest::newRow("tool window larger than the screen")
            << QSize(560, 400) << QSize(900, 700) << QSize(100, 50) << QPoint(10, 10) << int(Krok::Przesuniete)
            << QSize() << QSize(556, 396) << true;
        QTest::newRow("tool window grown between two showings")
            << QSize(800, 600) << QSize(454, 159) << QSize(100, 50) << QPoint(300, 400) << int(Krok::RosnieUkryte)
            << QSize(454, 400) << QSize(454, 400) << true;
        QTest::newRow("tool window grown only taller while shown")
            << QSize(800, 600) << QSize(454, 159) << QSize(100, 50) << QPoint(300, 400)
            << int(Krok::RosniePokazane) << QSize(454, 400) << QSize(454, 400) << true;
        QTest::newRow("tool window grown only wider while shown")
            << QSize(800, 600) << QSize(454, 159) << QSize(100, 50) << QPoint(300, 400)
            << int(Krok::RosniePokazane) << QSize(700, 159) << QSize(700, 159) << true;
    }

    void pokazanie()
    {
        QFETCH(QSize, ekran);
        QFETCH(QSize, rozmiar);
        QFETCH(QSize, najmniej);
        QFETCH(QPoint, miejsce);
        QFETCH(int, krok);
        QFETCH(QSize, potem);
        QFETCH(QSize, spodziewany);
        QFETCH(bool, narzedzie);
        QScreen *e = glowne_na(ekran);
        QVERIFY(e);
        const QPoint rog = e->availableGeometry().topLeft();
        OknoGranic d(glowne_.get(), rozmiar, najmniej, narzedzie ? NARZEDZIE : Qt::WindowFlags(Qt::Dialog));
        if (Krok(krok) == Krok::WlasnePokazanie)
            d.w_pokazaniu = rog + miejsce;
        else
            d.move(rog + miejsce);
        if (Krok(krok) == Krok::RosnieUkryte) {
            d.pokaz();
            d.hide();
            d.move(rog + miejsce);
            d.zmien(potem, najmniej);
        }
        d.pokaz();
        if (Krok(krok) != Krok::RosniePokazane)
            QVERIFY2(test::bledy_miejsca(d.pokazana_ramka, d.frameGeometry().size() - d.size(), d.minimumSize())
                         .isEmpty(),
                     qPrintable(QStringLiteral("pokazane w ") + test::opis_prostokata(d.pokazana_ramka)));
        if (Krok(krok) == Krok::RosniePokazane) {
            const QSize przed = d.size();
            d.zmien(potem, najmniej);
            // The growth comes at its layout's turn of the event loop, and
            // what the program does on it at the turns after: then the
            // window is where it stays, and a wrong place fails at once.
            QTRY_VERIFY(d.size() != przed);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        QCOMPARE(d.size(), spodziewany);
        const QStringList bledy = test::bledy_miejsca(d);
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
        QCOMPARE(QGuiApplication::screenAt(d.frameGeometry().center()), e);
    }

    // "Podpowiedzi", the program's one tool window, as its command shows
    // it at the caret on the last line of the main window filling a small
    // screen, after it was made larger than that screen elsewhere (or is
    // as designed): it lies on that screen as far as its size lets it.
    void okno_podpowiedzi_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QSize>("rozmiar");
        QTest::newRow("560x400, larger than the screen") << QSize(560, 400) << QSize(900, 700);
        QTest::newRow("800x600, taller than the screen") << QSize(800, 600) << QSize(454, 700);
        QTest::newRow("800x600, wider than the screen") << QSize(800, 600) << QSize(900, 159);
        QTest::newRow("800x600, as designed") << QSize(800, 600) << QSize(454, 159);
    }

    void okno_podpowiedzi()
    {
        QFETCH(QSize, ekran);
        QFETCH(QSize, rozmiar);
        QScreen *e = test::ekran_o_rozmiarze(ekran);
        QVERIFY(e);
        glowne_->hide();
        QTemporaryDir katalog;
        test::przygotuj_srodowisko(katalog);
        TForm1 okno;
        okno.show();
        okno.hide();
        okno.setScreen(e);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QCOMPARE(QGuiApplication::screenAt(okno.frameGeometry().center()), e);
        TSynEdit *edytor = okno.aktywny_edytor();
        QVERIFY(edytor);
        const QString tekst = QStringLiteral("a\r\n").repeated(80);
        edytor->setTextAll(tekst);
        edytor->setCaretPos(int(tekst.size()));
        QWidget *podpowiedzi = rejestr_okien(okno).formularz(56);
        QVERIFY(podpowiedzi);
        QVERIFY(podpowiedzi->windowFlags().testFlag(Qt::Tool));
        podpowiedzi->resize(rozmiar);
        QStringList bledy;
        test::SkryptDialogow d;
        d.skrypt = [&](QDialog *o) {
            if (o != podpowiedzi)
                return;
            bledy = test::bledy_miejsca(*o);
            if (QGuiApplication::screenAt(o->frameGeometry().center()) != e)
                bledy << QStringLiteral("na innym ekranie: ") + test::opis_prostokata(o->frameGeometry());
        };
        QVERIFY(okno.uruchom(QStringLiteral("MenuItem974Click")));
        QCOMPARE(d.pokazane, 1);
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
    }

    // What the user does through the window system is left alone: a
    // window dragged partly past the screen's edge and then made larger
    // stays where the user has it.
    void ruchy_uzytkownika()
    {
        QScreen *e = glowne_na(QSize(800, 600));
        QVERIFY(e);
        OknoGranic d(glowne_.get(), QSize(300, 200), QSize(100, 100));
        d.pokaz();
        QTRY_VERIFY(d.isVisible());
        const QPoint tam = e->availableGeometry().topRight() + QPoint(-150, 100);
        d.windowHandle()->setFramePosition(tam);
        QTRY_COMPARE(d.frameGeometry().topLeft(), tam);
        d.windowHandle()->resize(500, 300);
        QTRY_COMPARE(d.size(), QSize(500, 300));
        QCoreApplication::processEvents();
        QCOMPARE(d.frameGeometry().topLeft(), tam);
        QCOMPARE(d.size(), QSize(500, 300));
    }

    // Any dialog or tool window, of any size and least size, put anywhere
    // on or off the three screens, shown, hidden, put elsewhere, grown or
    // shrunk and shown again: each showing keeps the rule.
    void kazde_miejsce()
    {
        glowne_na(QSize(1280, 1024));
        for (unsigned ziarno = 1; ziarno <= 60; ++ziarno) {
            std::mt19937 los(ziarno);
            const auto z = [&los](int od, int d) { return std::uniform_int_distribution<int>(od, d)(los); };
            const auto rozmiary = [&](QSize &rozmiar, QSize &najmniej) {
                rozmiar = QSize(z(50, 1500), z(50, 1200));
                najmniej = z(0, 1) ? QSize() : QSize(z(20, rozmiar.width()), z(20, rozmiar.height()));
            };
            QSize rozmiar, najmniej;
            rozmiary(rozmiar, najmniej);
            const Qt::WindowFlags rodzaj = z(0, 1) ? NARZEDZIE : Qt::WindowFlags(Qt::Dialog);
            OknoGranic d(glowne_.get(), rozmiar, najmniej, rodzaj);
            for (int pokazanie = 0; pokazanie < 2; ++pokazanie) {
                d.move(z(-1500, 3000), z(-800, 1300));
                if (z(0, 2) == 0)
                    d.w_pokazaniu = QPoint(z(-1500, 3000), z(-800, 1300));
                d.pokaz();
                // As the window system was asked to show it, and as it stays.
                const QStringList bledy =
                    test::bledy_miejsca(d.pokazana_ramka, d.frameGeometry().size() - d.size(), d.minimumSize())
                    + test::bledy_miejsca(d);
                QVERIFY2(bledy.isEmpty(), qPrintable(QStringLiteral("ziarno %1, pokazanie %2: ").arg(ziarno).arg(pokazanie)
                                                     + bledy.join(QLatin1Char('\n'))));
                QVERIFY(d.width() >= d.minimumWidth() && d.height() >= d.minimumHeight());
                d.hide();
                rozmiary(rozmiar, najmniej);
                d.zmien(rozmiar, najmniej);
            }
        }
    }
};

MARLUNE_TEST_MAIN(TestGranicOkien)
#include "test_granice_okien.moc"
