// The wheel over the side panel turns its visible pages with wrap-around;
// the hidden command shows or hides the quick-edit toolbar.
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "../../html/tests/Wspolne.h"

#include "side_panel/KolkoPanelu.h"

#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// Returns whether the widget used the turn.
bool obroc(QWidget *w, int kat)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent k(p, w->mapToGlobal(p), QPoint(), QPoint(0, kat), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &k);
    return k.isAccepted();
}

} // namespace

class TestKolkoPanelu : public QObject {
    Q_OBJECT
    test::Stanowisko st;
    QTabWidget *p = nullptr;

private slots:
    void initTestCase()
    {
        st.przygotuj();
        st.otworz();
        QVERIFY(pokaz_okno(*st.okno));
        p = st.okno->PageControl3;
        QCOMPARE(p->count(), 5);
    }
    void init()
    {
        for (int i = 0; i < p->count(); ++i)
            p->setTabVisible(i, true);
        p->setCurrentIndex(0);
    }
    void cleanupTestCase() { st.zamknij(); }

    void zawijanie_w_obie_strony()
    {
        QCOMPARE(p->tabText(0), QStringLiteral("Pliki"));
        obroc(p->tabBar(), 120);   // up: the previous page, before the first the last
        QCOMPARE(p->currentIndex(), 4);
        QCOMPARE(p->tabText(4), QStringLiteral("Identyfikatory i klasy"));
        obroc(p->tabBar(), -120);  // down: the next, after the last the first
        QCOMPARE(p->currentIndex(), 0);
        obroc(p->tabBar(), -120);
        QCOMPARE(p->currentIndex(), 1);
        obroc(p->tabBar(), -240);  // two notches at once
        QCOMPARE(p->currentIndex(), 3);
    }

    void ukryta_strona_pominieta()
    {
        p->setTabVisible(1, false);
        obroc(p->tabBar(), -120);
        QCOMPARE(p->currentIndex(), 2);
        obroc(p->tabBar(), 120);
        QCOMPARE(p->currentIndex(), 0);
        QCOMPARE(marlune::sasiednia_widoczna_strona(p, true), 2);
    }

    void kroki_panelu_dotykowego()
    {
        obroc(p->tabBar(), -40);
        obroc(p->tabBar(), -40);
        QCOMPARE(p->currentIndex(), 0);
        obroc(p->tabBar(), -40);
        QCOMPARE(p->currentIndex(), 1);
        // A turn the other way starts counting afresh.
        obroc(p->tabBar(), -40);
        obroc(p->tabBar(), 40);
        obroc(p->tabBar(), 40);
        QCOMPARE(p->currentIndex(), 1);
        obroc(p->tabBar(), 40);
        QCOMPARE(p->currentIndex(), 0);
    }

    void z_nieuzytego_kolka_strony()
    {
        // A page that leaves the turn unused has it passed up to the panel
        // (as the application does with a turn from the wheel itself).
        QVERIFY(!obroc(p->widget(0), -120));
        QCOMPARE(p->currentIndex(), 0);
        QVERIFY(obroc(p, -120));
        QCOMPARE(p->currentIndex(), 1);
    }

    void pasek_szybkiej_edycji()
    {
        QVERIFY(!st.okno->PageControl2->isHidden());
        st.okno->uruchom(QStringLiteral("MenuItem807Click"));
        QVERIFY(st.okno->PageControl2->isHidden());
        QVERIFY(st.okno->ToolBar1->isHidden());
        st.okno->uruchom(QStringLiteral("MenuItem807Click"));
        QVERIFY(!st.okno->PageControl2->isHidden());
        QVERIFY(!st.okno->ToolBar1->isHidden());
    }
};

MARLUNE_TEST_MAIN(TestKolkoPanelu)
#include "test_kolko_panelu.moc"
