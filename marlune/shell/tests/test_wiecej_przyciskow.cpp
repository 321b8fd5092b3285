// The main toolbar's "»" (Więcej przycisków) in the shown window made as
// narrow as a small screen's: it stands wholly on the window, and from it
// every button the width hides is reached, by a mouse click and by a
// screen reader's press, and runs its command as the button's click does.
#include "ProgramTestow.h"

#include "documents/Dokumenty.h"
#include "shell/PasekPrzyciskow.h"
#include "shell/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

QString bez_mnemonikow(QString tekst)
{
    return tekst.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The menu's items that are no separators.
QList<QAction *> pozycje_menu(QMenu *m)
{
    QList<QAction *> p;
    for (QAction *a : m->actions())
        if (!a->isSeparator())
            p << a;
    return p;
}

// The menu item, as a screen reader finds it among the menu's children.
QAccessibleInterface *pozycja_dla_czytnika(QMenu *m, const QString &nazwa)
{
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m);
    for (int i = 0; menu && i < menu->childCount(); ++i)
        if (QAccessibleInterface *p = menu->child(i); p && p->text(QAccessible::Name) == nazwa)
            return p;
    return nullptr;
}

} // namespace

class TestWiecejPrzyciskow : public QObject {
    Q_OBJECT

private slots:
    void wiecej_przyciskow_data()
    {
        QTest::addColumn<QSize>("ramka");
        QTest::addColumn<bool>("czytnik"); // a screen reader's actions, not the mouse
        QTest::addColumn<QStringList>("wsrod_schowanych");
        const QStringList trzy = {QStringLiteral("Lista zadań do wykonania"), QStringLiteral("Pokaż znaki niedrukowalne"),
                                  QStringLiteral("Walidacja za pomocą programu Tidy")};
        QTest::newRow("800x600, mysz") << QSize(800, 600) << false << trzy;
        QTest::newRow("800x600, czytnik ekranu") << QSize(800, 600) << true << trzy;
        QTest::newRow("560x400, mysz") << QSize(560, 400) << false << trzy;
        QTest::newRow("560x400, czytnik ekranu") << QSize(560, 400) << true << trzy;
    }
    void wiecej_przyciskow()
    {
        QFETCH(QSize, ramka);
        QFETCH(bool, czytnik);
        QFETCH(QStringList, wsrod_schowanych);
        TForm1 okno;
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        const QSize brzeg = okno.frameGeometry().size() - okno.size();
        okno.resize(ramka - brzeg);
        QTRY_COMPARE(okno.frameGeometry().size(), ramka);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        PasekPrzyciskow *pasek = okno.ToolBar1;
        QToolButton *wiecej = pasek->wiecej();
        QVERIFY(wiecej->isVisible());
        const QRect na_oknie(wiecej->mapTo(&okno, QPoint(0, 0)), wiecej->size());
        QVERIFY2(okno.rect().contains(na_oknie),
                 qPrintable(QStringLiteral("»: %1..%2 w oknie %3").arg(na_oknie.left()).arg(na_oknie.right()).arg(okno.width())));
        QCOMPARE(QAccessible::queryAccessibleInterface(wiecej)->text(QAccessible::Name), QStringLiteral("Więcej przycisków"));

        // The shown buttons come first, each wholly left of "»"; the rest
        // are hidden.
        QList<QToolButton *> schowane;
        bool dalej_schowane = false;
        for (QWidget *w : pasek->elementy()) {
            if (w->isVisible()) {
                QVERIFY2(!dalej_schowane, qPrintable(w->objectName()));
                QVERIFY2(w->geometry().right() < wiecej->x(), qPrintable(w->objectName()));
                continue;
            }
            dalej_schowane = true;
            if (auto *b = qobject_cast<QToolButton *>(w))
                schowane << b;
        }
        QCOMPARE(pasek->schowane(), schowane);
        QStringList nazwy;
        for (QToolButton *b : std::as_const(schowane))
            nazwy << b->accessibleName();
        for (const QString &n : std::as_const(wsrod_schowanych))
            QVERIFY2(nazwy.contains(n), qPrintable(nazwy.join(QStringLiteral(", "))));

        // What each command gets, by its handler; "Pokaż znaki niedrukowalne"
        // keeps its own, whose effect shows in the editor.
        QStringList wywolane;
        QList<QObject *> nadawcy;
        const QString znaki = QStringLiteral("SpeedButton57");
        for (QToolButton *b : std::as_const(schowane)) {
            if (b->objectName() == znaki)
                continue;
            const QString obsluga = b->property("obsluga").toString();
            okno.rejestr.dodaj(obsluga, [&wywolane, &nadawcy, obsluga](QObject *n) {
                wywolane << obsluga;
                nadawcy << n;
            });
        }

        QMenu *menu = pasek->menu_wiecej();
        auto otworz = [&] {
            if (czytnik) {
                QAccessibleActionInterface *akcje = QAccessible::queryAccessibleInterface(wiecej)->actionInterface();
                QVERIFY(akcje && akcje->actionNames().contains(QAccessibleActionInterface::pressAction()));
                akcje->doAction(QAccessibleActionInterface::pressAction());
            } else {
                QTest::mouseClick(wiecej, Qt::LeftButton);
            }
            QTRY_VERIFY(menu->isVisible());
        };
        for (qsizetype k = 0; k < schowane.size(); ++k) {
            QToolButton *b = schowane.at(k);
            otworz();
            if (QTest::currentTestFailed())
                return;
            // Every hidden button in order, as it stands: named, enabled
            // and checked as the button.
            const QList<QAction *> pozycje = pozycje_menu(menu);
            QCOMPARE(pozycje.size(), schowane.size());
            for (qsizetype i = 0; i < pozycje.size(); ++i) {
                QCOMPARE(bez_mnemonikow(pozycje[i]->text()), schowane[i]->accessibleName());
                QCOMPARE(pozycje[i]->isEnabled(), schowane[i]->isEnabled());
                QCOMPARE(pozycje[i]->isChecked(), schowane[i]->isChecked());
            }
            const QRect w_menu(menu->mapToGlobal(QPoint(0, 0)), menu->size());
            QVERIFY(okno.screen()->availableGeometry().contains(w_menu));

            const qsizetype przed = wywolane.size();
            if (czytnik) {
                QAccessibleInterface *p = pozycja_dla_czytnika(menu, b->accessibleName());
                QVERIFY2(p && p->actionInterface(), qPrintable(b->accessibleName()));
                QCOMPARE(p->state().disabled, !b->isEnabled());
                p->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } else {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pozycje.at(k)).center());
            }
            if (!b->isEnabled()) {
                // A disabled button's item runs nothing.
                QCOMPARE(wywolane.size(), przed);
                menu->hide();
                continue;
            }
            QTRY_VERIFY(!menu->isVisible());
            if (b->objectName() == znaki) {
                QVERIFY(b->isChecked());
                QCOMPARE(okno.SynEdit1->whitespaceVisibility(), QsciScintilla::WsVisible);
                QCOMPARE(b->accessibleName(), QStringLiteral("Ukryj znaki niedrukowalne"));
                continue;
            }
            QCOMPARE(wywolane.size(), przed + 1);
            QCOMPARE(wywolane.last(), b->property("obsluga").toString());
            QCOMPARE(nadawcy.last(), b);
        }
        // The changed caption and state show at the next opening.
        otworz();
        if (QTest::currentTestFailed())
            return;
        bool jest = false;
        for (QAction *a : pozycje_menu(menu))
            if (bez_mnemonikow(a->text()) == QLatin1String("Ukryj znaki niedrukowalne"))
                jest = a->isChecked();
        QVERIFY(jest);
        menu->hide();

        // At the designed width every button shows again and "»" goes.
        okno.resize(874, 600);
        QTRY_COMPARE(okno.width(), 874);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(pasek->schowane().isEmpty());
        QVERIFY(!wiecej->isVisible());
        for (QWidget *w : pasek->elementy())
            QVERIFY2(w->isVisible() && w->geometry().right() < pasek->width(), qPrintable(w->objectName()));
    }

    // "»" opened on the first of two tabs; while its menu is open a screen
    // reader presses the second tab (it takes effect at once). The button
    // then pressed in the menu acts on the first tab, where it was opened.
    void wiecej_na_swojej_karcie()
    {
        TForm1 okno;
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QVERIFY(otworz_nowa_karte(okno));
        okno.PageControl1->setCurrentIndex(0);
        const QSize brzeg = okno.frameGeometry().size() - okno.size();
        okno.resize(QSize(560, 400) - brzeg);
        QTRY_COMPARE(okno.frameGeometry().size(), QSize(560, 400));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        PasekPrzyciskow *pasek = okno.ToolBar1;
        QToolButton *b = nullptr;
        for (QToolButton *s : pasek->schowane())
            if (!b && s->isEnabled() && !s->property("obsluga").toString().isEmpty())
                b = s;
        QVERIFY(b);
        QList<int> karty;
        okno.rejestr.dodaj(b->property("obsluga").toString(),
                           [&](QObject *) { karty << okno.PageControl1->currentIndex(); });
        QTest::mouseClick(pasek->wiecej(), Qt::LeftButton);
        QMenu *menu = pasek->menu_wiecej();
        QTRY_VERIFY(menu->isVisible());
        QAccessibleInterface *pasek_kart = QAccessible::queryAccessibleInterface(okno.PageControl1->tabBar());
        QVERIFY(pasek_kart && pasek_kart->child(1) && pasek_kart->child(1)->actionInterface());
        pasek_kart->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(okno.PageControl1->currentIndex(), 1);
        QAccessibleInterface *p = pozycja_dla_czytnika(menu, b->accessibleName());
        QVERIFY2(p && p->actionInterface(), qPrintable(b->accessibleName()));
        p->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(karty, QList<int>{0});
    }
};

MARLUNE_TEST_MAIN(TestWiecejPrzyciskow)

#include "test_wiecej_przyciskow.moc"
