// The side panel's tabs in rows: at every width the splitter allows and
// with any tab current, every caption whole, no tab over another, the
// current tab's row next to the page, and the accessible places of the
// tabs where they are drawn (a click there switches the tab).
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "../../html/tests/Wspolne.h"

#include "shell/KartyWieloRzedowe.h"

#include <QAccessible>
#include <QImage>
#include <QSplitter>
#include <QStyleOptionTab>

namespace {

// The narrowest panel the splitter allows.
constexpr int NAJWEZSZY = 0;

bool ciemny(QRgb p)
{
    return qGray(p) < 110;
}

// The columns of the rectangle that hold a dark (text) pixel: from the
// first to the last, 0 when none.
int rozpietosc_tekstu(const QImage &obraz, const QRect &r)
{
    int pierwsza = -1, ostatnia = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (ciemny(obraz.pixel(x, y))) {
                if (pierwsza < 0)
                    pierwsza = x;
                ostatnia = x;
                break;
            }
    return pierwsza < 0 ? 0 : ostatnia - pierwsza + 1;
}

} // namespace

class TestKartyPanelu : public QObject {
    Q_OBJECT
    test::Stanowisko st;
    TForm1 *o = nullptr;
    KartyWieloRzedowe *karty = nullptr;
    PasekKartWieloRzedowy *pasek = nullptr;

    // Gives the panel the width (the splitter keeps it within its bounds)
    // and waits for the bar to take its rows.
    void szerokosc_panelu(int szerokosc)
    {
        const QList<int> rozmiary = o->Splitter1->sizes();
        const int razem = rozmiary.value(0) + rozmiary.value(1);
        o->Splitter1->setSizes({razem - qMax(szerokosc, 1), qMax(szerokosc, 1)});
        if (szerokosc != NAJWEZSZY)
            QTRY_COMPARE(karty->width(), szerokosc);
        QTRY_COMPARE(pasek->height(), pasek->sizeHint().height());
    }

    static void wiersze_szerokosci()
    {
        QTest::addColumn<int>("szerokosc");
        QTest::addColumn<int>("biezaca");
        for (int szerokosc : {NAJWEZSZY, 240, 290, 330, 700})
            for (int biezaca = 0; biezaca < 5; ++biezaca)
                QTest::addRow("%d px, tab %d", szerokosc, biezaca) << szerokosc << biezaca;
    }

private slots:
    void initTestCase()
    {
        st.przygotuj();
        st.otworz();
        o = st.okno.get();
        karty = qobject_cast<KartyWieloRzedowe *>(o->PageControl3);
        QVERIFY(karty);
        pasek = karty->pasek();
        QCOMPARE(karty->count(), 5);
        o->resize(1077, 700);
        QVERIFY(pokaz_okno(*o));
    }
    void cleanupTestCase() { st.zamknij(); }

    void karty_w_rzedach_data() { wiersze_szerokosci(); }
    void karty_w_rzedach()
    {
        QFETCH(int, szerokosc);
        QFETCH(int, biezaca);
        karty->setCurrentIndex(biezaca);
        szerokosc_panelu(szerokosc);

        // A tab holds its caption and the style's margins around it.
        const int margines = pasek->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, pasek);
        const int wysokosc = pasek->fontMetrics().height()
                             + pasek->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, pasek);
        QList<QRect> r;
        for (int i = 0; i < pasek->count(); ++i)
            r << pasek->prostokat_karty(i);
        for (int i = 0; i < r.size(); ++i) {
            const QString podpis = pasek->tabText(i);
            QVERIFY2(pasek->rect().contains(r[i]), qPrintable(podpis));
            QVERIFY2(r[i].width() >= pasek->fontMetrics().horizontalAdvance(podpis) + margines, qPrintable(podpis));
            QVERIFY2(r[i].height() >= wysokosc, qPrintable(podpis));
            for (int j = i + 1; j < r.size(); ++j)
                QVERIFY2(!r[i].intersects(r[j]), qPrintable(podpis + " / " + pasek->tabText(j)));
        }
        // The current tab's row is the bottom one, next to the page.
        QCOMPARE(r[biezaca].bottom(), pasek->rect().bottom());
        QVERIFY(pasek->geometry().bottom() < karty->currentWidget()->mapTo(karty, QPoint(0, 0)).y());
        QVERIFY(karty->rect().contains(pasek->geometry()));

        // As drawn: no tab paints over another's caption, each caption
        // spans the width of its text.
        const QImage obraz = pasek->grab().toImage();
        QCOMPARE(obraz.size() / obraz.devicePixelRatio(), pasek->size());
        for (int i = 0; i < r.size(); ++i) {
            QStyleOptionTab opcje;
            opcje.initFrom(pasek);
            opcje.rect = r[i];
            opcje.text = pasek->tabText(i);
            opcje.shape = pasek->shape();
            const QRect pole = pasek->style()->subElementRect(QStyle::SE_TabBarTabText, &opcje, pasek)
                                   .intersected(r[i].adjusted(2, 2, -2, -2));
            const int tekst = pasek->fontMetrics().horizontalAdvance(opcje.text);
            const qreal skala = obraz.devicePixelRatio();
            const QRect w_obrazie(pole.topLeft() * skala, pole.size() * skala);
            QVERIFY2(rozpietosc_tekstu(obraz, w_obrazie) >= (tekst - 6) * skala, qPrintable(opcje.text));
        }
    }

    void dostepne_miejsca_kart_data() { wiersze_szerokosci(); }
    void dostepne_miejsca_kart()
    {
        QFETCH(int, szerokosc);
        QFETCH(int, biezaca);
        karty->setCurrentIndex(biezaca);
        szerokosc_panelu(szerokosc);

        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(pasek);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::PageTabList);
        QCOMPARE(a->childCount(), pasek->count());
        const QRect okno(o->mapToGlobal(QPoint(0, 0)), o->size());
        for (int i = 0; i < pasek->count(); ++i) {
            QAccessibleInterface *k = a->child(i);
            QVERIFY(k);
            const QRect r = pasek->prostokat_karty(i);
            QCOMPARE(k->role(), QAccessible::PageTab);
            QCOMPARE(k->text(QAccessible::Name), pasek->tabText(i));
            QCOMPARE(k->rect(), QRect(pasek->mapToGlobal(r.topLeft()), r.size()));
            QVERIFY(okno.contains(k->rect()));
            QCOMPARE(k->state().selected, i == biezaca);
            QCOMPARE(a->indexOfChild(k), i);
            QCOMPARE(a->childAt(k->rect().center().x(), k->rect().center().y()), k);
            QCOMPARE(k->parent(), a);
        }

        // A click where the accessible tab stands switches to it; so does
        // its press action. Each switch may move the rows.
        for (int i : {(biezaca + 2) % 5, (biezaca + 4) % 5, biezaca}) {
            QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->mapFromGlobal(a->child(i)->rect().center()));
            QCOMPARE(karty->currentIndex(), i);
        }
        const int inna = (biezaca + 1) % 5;
        QAccessibleActionInterface *akcje = a->child(inna)->actionInterface();
        QVERIFY(akcje);
        QVERIFY(akcje->actionNames().contains(QAccessibleActionInterface::pressAction()));
        akcje->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(karty->currentIndex(), inna);
    }

    // A hidden page's tab takes no place: the others close up.
    void ukryta_karta()
    {
        karty->setCurrentIndex(0);
        szerokosc_panelu(290);
        karty->setTabVisible(1, false);
        QTRY_COMPARE(pasek->height(), pasek->sizeHint().height());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(pasek);
        QVERIFY(pasek->prostokat_karty(1).isEmpty());
        QVERIFY(a->child(1)->rect().isEmpty());
        QVERIFY(a->child(1)->state().invisible);
        QCOMPARE(pasek->prostokat_karty(2).topLeft(), pasek->prostokat_karty(0).topRight() + QPoint(1, 0));
        QCOMPARE(pasek->indeks_w_punkcie(pasek->prostokat_karty(2).center()), 2);
        karty->setTabVisible(1, true);
    }
};

MARLUNE_TEST_MAIN(TestKartyPanelu)
#include "test_karty_panelu.moc"
