// The insertion toolbar (drop-down menus under their buttons, the focus
// after a press, the wheel turning the pages), the colour code and the
// dates.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/PoleceniaWlasne.h"
#include "html/Wstawianie.h"
#include "shell/Funkcje.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <dialogi.h>
#include <komunikat.h>

class TestPasek : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    TForm1 *okno = nullptr;
    TSynEdit *e = nullptr;
    platform::ObslugaKoloru stara;
    QColor odpowiedz;          // what the colour dialog answers; invalid: Cancel
    QList<QColor> pokazane;    // the colours it opened with

    // sendEvent delivers the event before it returns, so the caller can compare the page index on
    // the next line, and the event may live on the stack. Only the vertical angle is set; the
    // pixel delta stays null, as with an ordinary mouse wheel, where one notch is 120.
    void krec(QWidget *w, int delta)
    {
        QWheelEvent k(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &k);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
        // The incoming colour is logged before k is overwritten, so pokazane holds what the
        // command proposed and not what was answered. Returning false leaves k untouched and
        // stands for Cancel.
        stara = platform::ustaw_obsluge_koloru([this](QColor &k) {
            pokazane << k;
            if (!odpowiedz.isValid())
                return false;
            k = odpowiedz;
            return true;
        });
        okno = new TForm1;
        e = okno->aktywny_edytor();
        QVERIFY(pokaz_okno(*okno));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the handler that captures this test object is still
        // installed; then the handler found at the start is put back.
        delete okno;
        platform::ustaw_obsluge_koloru(stara);
    }

    // Qt Test runs this before every data row as well as before every plain test, so a row of
    // rozwijane() that ends read-only cannot affect the next one.
    void init() { e->setReadOnly(false); }

    // Plain numbers, no window: x is 100 + 200 plus 3, giving 303, and 96 equals 50 + 0 + (60 -
    // 36) + 22, where 60 - 36 is the part of the tab widget not taken by the page.
    void miejsce_menu()
    {
        QCOMPARE(miejsce_menu_przycisku(QPoint(100, 50), 0, 60, 36, QRect(200, 4, 23, 22)), QPoint(303, 96));
    }

    void rozwijane_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("menu");
        QTest::newRow("grupy") << "SpeedButton41" << "PM_PrzyciskWGrupaElementow";
        QTest::newRow("nagłówki") << "SpeedButton42" << "PM_PrzyciskWNaglowki";
        QTest::newRow("znaki") << "SpeedButton59" << "PM_PrzyciskWZnakiSpecjalne";
        QTest::newRow("kolory") << "SpeedButton110" << "PM_PodstawoweKolory";
        QTest::newRow("data") << "SpeedButton120" << "PM_DataCzas";
        QTest::newRow("autouzupełnianie") << "SpeedButton143" << "PM_PrzyciskFAutouzupelnianie";
        QTest::newRow("przyciski") << "SpeedButton70" << "PM_PrzyciskFPrzyciski";
        QTest::newRow("listy") << "SpeedButton78" << "PM_PrzyciskFListy";
        QTest::newRow("pola daty") << "SpeedButton82" << "PM_PrzyciskFPolaDatyICzasu";
        QTest::newRow("zaznaczenie") << "SpeedButton86" << "PM_PrzyciskFZaznaczenie";
    }
    void rozwijane()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, menu);
        QToolButton *b = okno->przycisk(przycisk);
        QMenu *m = okno->popup(menu);
        QVERIFY(b && m);
        // The button's parent has to be the page itself: the page is brought to the front through
        // it, and b->geometry() below is measured in its coordinates.
        okno->PageControl2->setCurrentWidget(b->parentWidget());
        // A read-only document does not stop the menu; its commands refuse.
        e->setReadOnly(true);
        platform::RejestratorKomunikatow rej;
        b->click();
        // The wait keeps the event loop turning, so a menu that appears a little after the click
        // still passes.
        QTRY_VERIFY(m->isVisible());
        QVERIFY(rej.teksty().isEmpty());
        QWidget *klient = okno->centralWidget();
        // The expected place is worked out from live geometry: the client area's screen origin,
        // the tab widget's top inside it, and the heights of the tab widget and of a page, whose
        // difference is the room taken by the tabs and the frame.
        const QPoint oczekiwane = miejsce_menu_przycisku(
            klient->mapToGlobal(QPoint(0, 0)), okno->PageControl2->mapTo(klient, QPoint(0, 0)).y(),
            okno->PageControl2->height(), okno->PageControl2->widget(0)->height(), b->geometry());
        // The position is read before hide(), and the menu is closed before the comparison, so a
        // failing row does not leave it open over the next one.
        const QPoint miejsce = m->pos();
        const QRect ekran = m->screen()->geometry();
        m->hide();
        // Where the screen has room, that is where it opens.
        if (QRect(oczekiwane, m->sizeHint()).intersected(ekran) == QRect(oczekiwane, m->sizeHint()))
            QCOMPARE(miejsce, oczekiwane);
    }

    void kolko()
    {
        QTabWidget *strony = okno->PageControl2;
        QCOMPARE(strony->count(), 8);
        // Starting on the last page tests the wrap. The delta of -480 is four notches in one event
        // but must turn one page: 7 goes to 0, where four steps would have ended on 3. Turning
        // back by 120 then wraps from 0 to 7.
        strony->setCurrentIndex(7);
        krec(strony->tabBar(), -480);
        QCOMPARE(strony->currentIndex(), 0);
        krec(strony->tabBar(), 120);
        QCOMPARE(strony->currentIndex(), 7);
        // The wheel must also work over the page's own area, not only over the tabs: 7 goes to 6.
        krec(strony->currentWidget(), 120);
        QCOMPARE(strony->currentIndex(), 6);
        // The helper the find dialog shares.
        marlune::obroc_strone(strony, true);
        QCOMPARE(strony->currentIndex(), 7);
    }

    void klikniecie_daje_fokus()
    {
        QTabWidget *strony = okno->PageControl2;
        strony->setCurrentIndex(0);
        e->setFocus();
        QTabBar *pasek = strony->tabBar();
        // Clicking the middle of the fourth tab has to change the page and still leave the
        // keyboard focus in the editor.
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(3).center());
        QCOMPARE(strony->currentIndex(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // The focus is moved away first; otherwise the last comparison would pass even if the
        // click on the page did nothing.
        okno->PageControl3->setFocus();
        QTest::mouseClick(strony->currentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
    }

    void kod_koloru_data()
    {
        QTest::addColumn<QColor>("kolor");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<QString>("po");
        // Each valid colour replaces the selected "abc" and leaves the caret behind the code. The
        // row 10, 11, 200 gives 0A, 0B and C8, which checks the leading zeros and the capital
        // letters. The invalid colour means Cancel, so the selection must survive.
        QTest::newRow("czerwony") << QColor(255, 0, 0) << "0" << "x#FF0000|y";
        QTest::newRow("czerwony rgb") << QColor(255, 0, 0) << "1" << "xrgb(255,0,0)|y";
        QTest::newRow("czarny") << QColor(0, 0, 0) << "0" << "x#000000|y";
        QTest::newRow("czarny rgb") << QColor(0, 0, 0) << "1" << "xrgb(0,0,0)|y";
        QTest::newRow("10 11 200") << QColor(10, 11, 200) << "0" << "x#0A0BC8|y";
        QTest::newRow("10 11 200 rgb") << QColor(10, 11, 200) << "1" << "xrgb(10,11,200)|y";
        QTest::newRow("anulowany") << QColor() << "0" << "x[abc]y";
    }
    void kod_koloru()
    {
        QFETCH(QColor, kolor);
        QFETCH(QString, rgb);
        QFETCH(QString, po);
        // The window is already open here, so the command has to take up the new value without a
        // restart.
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", rgb);
        ustaw_rodzaj(*okno, QStringLiteral("CSS"));
        ustaw_stan(e, QStringLiteral("x[abc]y"));
        odpowiedz = kolor;
        pokazane.clear();
        okno->PageControl3->setFocus();
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem17Click"), okno->przycisk(QStringLiteral("SpeedButton111"))));
        QCOMPARE(opis_stanu(e), po);
        QCOMPARE(pokazane.size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        if (!kolor.isValid()) {
            // Cancel must not even leave an empty undo step. This relies on ustaw_stan() leaving
            // the undo history empty.
            QVERIFY(!e->isUndoAvailable());
            return;
        }
        // The next run opens the dialog with this colour.
        odpowiedz = QColor();
        // The answer is now invalid, so this run is cancelled and serves only to log the proposed
        // colour.
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem17Click"), nullptr));
        QCOMPARE(pokazane.last(), kolor);
    }

    void kod_koloru_tylko_do_odczytu()
    {
        ustaw_stan(e, QStringLiteral("x|y"));
        // The text is set before the editor is locked. One message and an empty pokazane show that
        // the command refuses before it asks for a colour.
        e->setReadOnly(true);
        pokazane.clear();
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem17Click"), nullptr));
        QCOMPARE(rej.teksty().size(), 1);
        QVERIFY(pokazane.isEmpty());
    }

    void daty_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QDateTime>("chwila");
        QTest::addColumn<QStringList>("teksty");
        // The 59 seconds show that the time is cut and not rounded: the result is 14:07, not
        // 14:08. Between the two languages only the day name differs; the order of day, month and
        // year stays the same.
        const QDateTime czwartek(QDate(2026, 3, 5), QTime(14, 7, 59));
        QTest::newRow("pl") << "pl_PL" << czwartek
            << QStringList{"05.03.2026", "czwartek, 05.03.2026", "14:07", "05.03.2026 14:07",
                           "czwartek, 05.03.2026 14:07"};
        QTest::newRow("en") << "en_US" << czwartek
            << QStringList{"05.03.2026", "Thursday, 05.03.2026", "14:07", "05.03.2026 14:07",
                           "Thursday, 05.03.2026 14:07"};
        QTest::newRow("rano") << "pl_PL" << QDateTime(QDate(2026, 1, 9), QTime(9, 5))
            << QStringList{"09.01.2026", "piątek, 09.01.2026", "09:05", "09.01.2026 09:05",
                           "piątek, 09.01.2026 09:05"};
    }
    void daty()
    {
        QFETCH(QString, jezyk);
        QFETCH(QDateTime, chwila);
        QFETCH(QStringList, teksty);
        // The position in the list is the format number passed to tekst_daty(), so the order of
        // the five texts in each row matters.
        for (int i = 0; i < teksty.size(); ++i)
            QCOMPARE(tekst_daty(chwila, QLocale(jezyk), i), teksty[i]);
    }

    void daty_w_edytorze_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("wzor");
        // The commands use the current moment, so only the shape can be checked. The escaped bar
        // is the caret mark, which must stand right after the inserted text, with "abc" gone.
        QTest::newRow("data") << "MenuItem39Click" << "^x\\d\\d\\.\\d\\d\\.\\d{4}\\|y$";
        QTest::newRow("dzień tygodnia") << "MenuItem143Click" << "^x\\w+, \\d\\d\\.\\d\\d\\.\\d{4}\\|y$";
        QTest::newRow("czas") << "MenuItem144Click" << "^x\\d\\d:\\d\\d\\|y$";
        QTest::newRow("data i czas") << "MenuItem145Click" << "^x\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\|y$";
        QTest::newRow("wszystko") << "MenuItem164Click" << "^x\\w+, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\|y$";
    }
    void daty_w_edytorze()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, wzor);
        ustaw_rodzaj(*okno, QStringLiteral("JavaScript"));
        ustaw_stan(e, QStringLiteral("x[abc]y"));
        QVERIFY(okno->uruchom(obsluga, nullptr));
        const QString stan = opis_stanu(e);
        QVERIFY2(QRegularExpression(wzor).match(stan).hasMatch(), qPrintable(stan));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // The same command runs again on the locked editor: the state must stay exactly as the
        // first run left it, with one message shown.
        e->setReadOnly(true);
        platform::RejestratorKomunikatow rej;
        QVERIFY(okno->uruchom(obsluga, nullptr));
        QCOMPARE(opis_stanu(e), stan);
        QCOMPARE(rej.teksty().size(), 1);
    }
};

MARLUNE_TEST_MAIN(TestPasek)
#include "test_pasek.moc"
