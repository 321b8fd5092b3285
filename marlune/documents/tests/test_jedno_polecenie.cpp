// One command at a time: a command given while another waits for the user
// (a screen reader's action passes a modal box) waits for it and then acts
// on the tab that was active when it was given; a command that waited for
// the user ends on its own tab; a tab's state stays with its tab.
#include "ProgramTestow.h"

#include "Czytnik.h"
#include "Rozmowa.h"
#include "WspolneDodatki.h"

#include "documents/Wewnetrzne.h"
#include "sessions/MagazynSesji.h"
#include "sessions/Unit58.h"
#include "sessions/ZapisaneSesje.h"
#include "shell/JednaKopia.h"
#include "shell/Polecenia.h"
#include "shell/RejestrOkien.h"
#include "shell/TabelaMenu.h"
#include "shell/Zamykanie.h"

#include <QAccessible>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <atomic>
#include <thread>

using R = test::Rozmowa::Rodzaj;

namespace {

const QByteArray META_POLECEN = "<meta charset=\"utf-8\">\n";

// A screen reader's press of document tab `i`.
void nacisnij_karte(TForm1 &o, int i)
{
    QAccessibleInterface *pasek = QAccessible::queryAccessibleInterface(o.PageControl1->tabBar());
    QVERIFY(pasek);
    QAccessibleInterface *karta = pasek->child(i);
    QVERIFY(karta && karta->actionInterface());
    karta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// A screen reader's press of a menu item (the menu prepared as it opens
// first, as for the user).
void nacisnij_pozycje(TForm1 &o, const char *menu, const char *nazwa)
{
    QMenu *m = o.podmenu(QString::fromLatin1(menu));
    QAction *a = o.pozycja(QString::fromLatin1(nazwa));
    QVERIFY(m && a);
    emit m->aboutToShow();
    QVERIFY(a->isEnabled());
    QAccessibleInterface *dostep = QAccessible::queryAccessibleInterface(m);
    QVERIFY(dostep);
    for (int i = 0; i < dostep->childCount(); ++i) {
        QAccessibleInterface *p = dostep->child(i);
        if (p && p->object() == a && p->actionInterface()) {
            p->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    QFAIL("menu item not found by the screen reader");
}

// A later start hands `sciezka` over through the running instance's socket
// (the program's entry does the same), and has its answer.
void przekaz_drugim_startem(const QString &folder, const QString &sciezka)
{
    std::atomic<int> wynik{-1};
    std::thread start([&] {
        marlune::JednaKopia pozniejsza(folder);
        wynik = int(pozniejsza.przekaz_parametry_pierwszej_kopii({sciezka}, ::marlune::testy::limit_ms(10000)));
    });
    const bool skonczyl = QTest::qWaitFor([&] { return wynik != -1; }, ::marlune::testy::limit_ms(20000));
    start.join();
    QVERIFY(skonczyl);
    QCOMPARE(marlune::WynikPrzekazania(wynik.load()), marlune::WynikPrzekazania::Przekazano);
}

// The window's close asked for as the window manager does (a close of the
// window system's window, which passes a modal box) and by a close() call.
void zamknij_okno(TForm1 &o)
{
    QCloseEvent zdarzenie;
    QApplication::sendEvent(o.windowHandle(), &zdarzenie);
    QVERIFY(!zdarzenie.isAccepted());
    QVERIFY(!o.close());
}

} // namespace

class TestJednoPolecenie : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<test::Rozmowa> rozmowa_;
    int wpisy_ = 0;

    QString plik(const QString &nazwa, const QByteArray &tresc)
    {
        const QString p = katalog_.filePath(nazwa);
        if (!test::zapisz(p, tresc))
            return QString();
        return p;
    }
    // A file with its declaration, opened without a question.
    QString otwarty(const QString &nazwa)
    {
        const QString p = plik(nazwa, META_POLECEN + "<p>" + nazwa.toUtf8() + "</p>\n");
        if (otworz_plik_w_karcie(*okno_, p) != marlune::WynikOtwarcia::Otwarty)
            return QString();
        return p;
    }
    QString tekst(int i) const { return okno_->edytor_karty(i)->Text(); }
    // Waits until every command given has run.
    void po_poleceniach() { QTRY_VERIFY(okno_->polecenia->wolne()); }
    // a.html and b.html open, both changed, the second active.
    std::pair<QString, QString> dwie_zmienione()
    {
        const QString a = otwarty(QStringLiteral("a.html"));
        okno_->aktywny_edytor()->setSelText(QStringLiteral("moje a "));
        const QString b = otwarty(QStringLiteral("b.html"));
        okno_->aktywny_edytor()->setSelText(QStringLiteral("moje b "));
        return {a, b};
    }
    // The second tab chosen during a question: by a screen reader through
    // the box's own loop, or by the command itself.
    static void zmiana_w_pytaniu_data()
    {
        QTest::addColumn<bool>("w_petli");
        QTest::newRow("czytnik ekranu w pytaniu") << true;
        QTest::newRow("zmiana w samym poleceniu") << false;
    }
    // The style sheet `b` opened as ISO-8859-2 beside the changed a.html:
    // each tab holds its own file, code page and text.
    void otwarty_obok(const QString &a, const QString &tekst_a, const QString &b)
    {
        TForm1 &o = *okno_;
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(o.sciezki_kart.at(0), a);
        QCOMPARE(o.sciezki_kart.at(1), b);
        QCOMPARE(o.kodowanie_kart.at(0), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(o.kodowanie_kart.at(1), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QCOMPARE(tekst(0), tekst_a);
        QVERIFY(o.edytor_karty(0)->Modified());
        QVERIFY(tekst(1).contains(QStringLiteral("p { color: red; }")));
    }
    // "Nie" to closing the changed a.html beside the changed b.html: asked
    // once, its tab closed, b.html's kept with its text and mark, neither
    // file written.
    void zamknieta_pytana(const QString &a, const QString &b, const QString &tekst_b, const QByteArray &plik_a,
                          const QByteArray &plik_b)
    {
        TForm1 &o = *okno_;
        QCOMPARE(rozmowa_->teksty(R::Komunikat),
                 QStringList{QStringLiteral("Plik '") + a + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?")});
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.sciezki_kart.at(0), b);
        QCOMPARE(tekst(0), tekst_b);
        QVERIFY(o.edytor_karty(0)->Modified());
        QCOMPARE(test::czytaj(a), plik_a);
        QCOMPARE(test::czytaj(b), plik_b);
    }
    void druga_karta(bool w_petli)
    {
        if (w_petli)
            nacisnij_karte(*okno_, 1);
        else
            okno_->PageControl1->setCurrentIndex(1);
    }

private slots:
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    void init()
    {
        // A command a dialog of the running command gives, held back.
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("^") + QRegularExpression::escape(QLatin1String(marlune::Polecenia::OSTRZEZENIE_WLASNE))));
        rozmowa_ = std::make_unique<test::Rozmowa>();
        okno_ = std::make_unique<TForm1>();
        // A command of this test: types a numbered mark at the end of the
        // active document.
        wpisy_ = 0;
        TForm1 *o = okno_.get();
        o->rejestr.dodaj(QStringLiteral("TestWpisz"), [this, o](QObject *) {
            o->aktywny_edytor()->append(QStringLiteral("[%1]").arg(++wpisy_));
        });
    }
    void cleanup()
    {
        // Torn down first: a failed check must leave no window or seam behind.
        const QStringList bledy = rozmowa_->bledy;
        const size_t bez_odpowiedzi = rozmowa_->skrypt.size();
        okno_.reset();
        rozmowa_.reset();
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(u'\n')));
        QCOMPARE(bez_odpowiedzi, size_t(0));
    }

    // A modified document and a second start handing over a style sheet
    // that declares no code page; while "Wybór kodowania" is shown, the
    // tab is changed. The change waits for the open, the style sheet and
    // its code page go to its own tab, and a save then writes each
    // document into its own file.
    void otwarcie_i_zmiana_karty_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::newRow("Przejdź do następnej karty") << "nastepna";
        QTest::newRow("czytnik ekranu naciska kartę") << "czytnik";
        QTest::newRow("kółko nad kartami") << "kolko";
        QTest::newRow("strzałka na pasku kart") << "klawisz";
    }
    void otwarcie_i_zmiana_karty()
    {
        QFETCH(QString, zmiana);
        TForm1 &o = *okno_;
        const QString a = otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        const QString tekst_a = tekst(0);
        const QByteArray css = "p { color: red; }\n";
        const QString b = plik(QStringLiteral("b.css"), css);
        rozmowa_->odpowiedz(R::Kodowanie, 0, QStringLiteral("ISO-8859-2"), [&] {
            if (zmiana == QLatin1String("nastepna"))
                QVERIFY(o.uruchom(QStringLiteral("MenuItem545Click")));
            else if (zmiana == QLatin1String("czytnik"))
                nacisnij_karte(o, 0);
            else if (zmiana == QLatin1String("kolko"))
                test::kolko(o, -1);
            else {
                QKeyEvent klawisz(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
                QApplication::sendEvent(test::pasek(o), &klawisz);
            }
            // Held back: the tab being opened stays active.
            QCOMPARE(o.PageControl1->currentIndex(), 1);
            QCOMPARE(o.polecenia->czekajace(), qsizetype(1));
        });
        marlune::DefaultHandler(o, {b});
        po_poleceniach();
        otwarty_obok(a, tekst_a, b);
        if (QTest::currentTestFailed())
            return;
        // Then the change, from the tab it was given on.
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        QCOMPARE(o.biezacy_plik, a);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + a);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(a), tekst_a.toUtf8());
        QCOMPARE(test::czytaj(b), css);
        QVERIFY(!o.edytor_karty(0)->Modified());
        QVERIFY(rozmowa_->teksty(R::Komunikat).isEmpty());
    }

    // Every way the active tab can be changed from outside while a question
    // is shown: a second start handing over the other tab's file (whose open
    // would make that tab active), a screen reader pressing the other tab or
    // "Przejdź do następnej karty", and a command held back before the
    // question's own command ran (both given during another command). Each
    // waits for the question's command: the tab stays as asked until the
    // answer. Also the change made at the question's own level (what is
    // not held back): the answer still goes to the tab asked about. The
    // questions: the code page of a file being opened into a new tab, "Nie"
    // to closing a changed document, "Tak" to saving a changed document when
    // quitting.
    void zmiana_karty_w_pytaniu_data()
    {
        QTest::addColumn<QString>("pytanie");
        QTest::addColumn<QString>("droga");
        for (const char *p : {"otwarcie", "zamkniecie", "zakonczenie"})
            for (const char *d : {"przekazanie", "czytnik naciska karte", "czytnik wybiera polecenie",
                                  "polecenie wstrzymane", "samo polecenie"})
                QTest::addRow("%s, %s", p, d) << QString::fromLatin1(p) << QString::fromLatin1(d);
    }
    void zmiana_karty_w_pytaniu()
    {
        QFETCH(QString, pytanie);
        QFETCH(QString, droga);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QTemporaryDir folder_kopii;
        marlune::JednaKopia kopia(folder_kopii.path());
        QVERIFY(marlune::opublikuj_okno(kopia, o));
        const bool otwarcie = pytanie == QLatin1String("otwarcie");
        const QString a = otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("moje a "));
        const QString tekst_a = tekst(0);
        const QByteArray css = "p { color: red; }\n";
        const QString c = plik(QStringLiteral("c.css"), css);
        QString b, tekst_b;
        if (!otwarcie) {
            b = otwarty(QStringLiteral("b.html"));
            o.aktywny_edytor()->setSelText(QStringLiteral("moje b "));
            tekst_b = tekst(1);
            o.PageControl1->setCurrentIndex(0);
        }
        const QByteArray plik_a = test::czytaj(a), plik_b = otwarcie ? QByteArray() : test::czytaj(b);
        // The tab asked about, and the other one.
        const int pytana = otwarcie ? 1 : 0, inna = 1 - pytana;
        const bool w_petli = droga != QLatin1String("samo polecenie");
        auto w_pytaniu = [&] {
            QCOMPARE(o.PageControl1->currentIndex(), pytana);
            if (droga == QLatin1String("przekazanie")) {
                przekaz_drugim_startem(folder_kopii.path(), o.sciezki_kart.at(inna));
                QTRY_COMPARE(o.polecenia->czekajace(), qsizetype(1));
            } else if (droga == QLatin1String("czytnik naciska karte")) {
                nacisnij_karte(o, inna);
            } else if (droga == QLatin1String("czytnik wybiera polecenie")) {
                nacisnij_pozycje(o, "MenuItem1", "MenuItem545");
            } else if (droga == QLatin1String("samo polecenie")) {
                o.PageControl1->setCurrentIndex(inna);
                return;
            }
            // The loop turns as the box's would.
            for (int k = 0; k < 3; ++k)
                QCoreApplication::processEvents();
            QCOMPARE(o.PageControl1->currentIndex(), pytana);
            QCOMPARE(o.polecenia->czekajace(), qsizetype(1));
        };
        const QString polecenie = otwarcie ? QStringLiteral("MenuItem4Click")
                                  : pytanie == QLatin1String("zamkniecie") ? QStringLiteral("MenuItem601Click")
                                                                           : QStringLiteral("MenuItem361Click");
        if (otwarcie) {
            rozmowa_->odpowiedz(R::PlikOtworz, 0, c);
            rozmowa_->odpowiedz(R::Kodowanie, 0, QStringLiteral("ISO-8859-2"), w_pytaniu, w_petli);
        } else {
            rozmowa_->odpowiedz(R::Komunikat, pytanie == QLatin1String("zamkniecie") ? platform::IDNO : platform::IDYES,
                                {}, w_pytaniu, w_petli);
            if (pytanie == QLatin1String("zakonczenie"))
                rozmowa_->odpowiedz(R::Komunikat, platform::IDNO);
        }
        if (droga == QLatin1String("polecenie wstrzymane")) {
            // Given during another command: held back, the question's
            // command first, then the change of tab.
            o.rejestr.dodaj(QStringLiteral("TestPrzed"), [&](QObject *) {
                test::w_petli_okna([&] {
                    QVERIFY(o.uruchom(polecenie));
                    QVERIFY(o.uruchom(QStringLiteral("MenuItem545Click")));
                    QCOMPARE(o.polecenia->czekajace(), qsizetype(2));
                });
            });
            QVERIFY(o.uruchom(QStringLiteral("TestPrzed")));
        } else {
            QVERIFY(o.uruchom(polecenie));
        }
        po_poleceniach();
        QVERIFY(rozmowa_->skrypt.empty());
        if (otwarcie) {
            otwarty_obok(a, tekst_a, c);
            if (QTest::currentTestFailed())
                return;
            // Its declaration went in: it is changed.
            QTRY_COMPARE(test::podpis(o, 1), QStringLiteral("*c.css"));
            QCOMPARE(test::podpis(o, 0), QStringLiteral("*a.html"));
        } else if (pytanie == QLatin1String("zamkniecie")) {
            zamknieta_pytana(a, b, tekst_b, plik_a, plik_b);
        } else {
            QCOMPARE(rozmowa_->teksty(R::Komunikat),
                     (QStringList{QStringLiteral("Plik '") + a + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?"),
                                  QStringLiteral("Plik '") + b + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?")}));
            QCOMPARE(test::czytaj(a), tekst_a.toUtf8());
            QCOMPARE(test::czytaj(b), plik_b);
            QVERIFY(o.zamykanie_programu);
        }
        QCOMPARE(test::czytaj(c), css);
        kopia.zwolnij();
    }

    // What the open itself does, or anything else that is not held back,
    // may make another tab active while the code page is asked: the file
    // still goes into the tab made for it, and the open ends there.
    void otwarcie_konczy_sie_na_swojej_karcie()
    {
        TForm1 &o = *okno_;
        const QString a = otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        const QString tekst_a = tekst(0);
        const QByteArray css = "p { color: red; }\n";
        const QString b = plik(QStringLiteral("b.css"), css);
        rozmowa_->odpowiedz(
            R::Kodowanie, 0, QStringLiteral("ISO-8859-2"), [&] { o.PageControl1->setCurrentIndex(0); }, false);
        marlune::DefaultHandler(o, {b});
        po_poleceniach();
        QCOMPARE(o.PageControl1->currentIndex(), 1);
        QCOMPARE(o.biezacy_plik, b);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + b);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QCOMPARE(o.sciezki_kart.at(1), b);
        QCOMPARE(o.kodowanie_kart.at(1), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QVERIFY(tekst(1).contains(QStringLiteral("color: red")));
        QCOMPARE(o.sciezki_kart.at(0), a);
        QCOMPARE(o.kodowanie_kart.at(0), QStringLiteral(" Kodowanie: UTF-8"));
        QCOMPARE(tekst(0), tekst_a);
        QVERIFY(o.edytor_karty(0)->Modified());
        o.PageControl1->setCurrentIndex(0);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(a), tekst_a.toUtf8());
        QCOMPARE(test::czytaj(b), css);
        QVERIFY(rozmowa_->teksty(R::Komunikat).isEmpty());
    }

    // The tab changed while "Zapisz" asks whether to replace a file another
    // program changed: the document asked about is the one written and
    // marked saved; the other keeps its mark.
    void zapis_i_zmiana_karty_w_pytaniu_data() { zmiana_w_pytaniu_data(); }
    void zapis_i_zmiana_karty_w_pytaniu()
    {
        QFETCH(bool, w_petli);
        TForm1 &o = *okno_;
        const auto [a, b] = dwie_zmienione();
        QTRY_COMPARE(test::podpis(o, 1), QStringLiteral("*b.html"));
        const QByteArray plik_b = test::czytaj(b);
        o.PageControl1->setCurrentIndex(0);
        QVERIFY(test::zapisz(a, "<p>inny program</p>\n"));
        rozmowa_->odpowiedz(
            R::Komunikat, platform::IDYES, {},
            [&] { druga_karta(w_petli); }, w_petli);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        po_poleceniach();
        QCOMPARE(rozmowa_->teksty(R::Komunikat).size(), 1);
        QVERIFY(rozmowa_->teksty(R::Komunikat)[0].contains(QStringLiteral("został zmieniony przez inny program")));
        QCOMPARE(test::czytaj(a), tekst(0).toUtf8());
        QVERIFY(!o.edytor_karty(0)->Modified());
        QCOMPARE(test::podpis(o, 0), QStringLiteral("a.html"));
        QVERIFY(o.edytor_karty(1)->Modified());
        QCOMPARE(test::czytaj(b), plik_b);
        // The change given during the question comes after the save; one
        // made by the command's own doing is undone by its end.
        QCOMPARE(o.PageControl1->currentIndex(), w_petli ? 1 : 0);
        QTRY_COMPARE(test::podpis(o, 1), QStringLiteral("*b.html"));
    }

    // What the command itself does (nothing held back) may make another tab
    // active while it asks: "Zapisz jako..." still names and writes the
    // document it began on, and ends there.
    void zapisz_jako_po_zmianie_karty()
    {
        TForm1 &o = *okno_;
        const auto [a, b] = dwie_zmienione();
        o.PageControl1->setCurrentIndex(0);
        const QString tekst_a = tekst(0), tekst_b = tekst(1);
        const QByteArray plik_a = test::czytaj(a), plik_b = test::czytaj(b);
        const QString n = katalog_.filePath(QStringLiteral("nowa.html"));
        QFile::remove(n);
        rozmowa_->odpowiedz(
            R::PlikZapisz, 0, n, [&] { o.PageControl1->setCurrentIndex(1); }, false);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        po_poleceniach();
        QCOMPARE(test::czytaj(n), tekst_a.toUtf8());
        QCOMPARE(o.sciezki_kart.at(0), n);
        QVERIFY(!o.edytor_karty(0)->Modified());
        QCOMPARE(test::podpis(o, 0), QStringLiteral("nowa.html"));
        QCOMPARE(o.sciezki_kart.at(1), b);
        QCOMPARE(tekst(1), tekst_b);
        QVERIFY(o.edytor_karty(1)->Modified());
        QCOMPARE(test::czytaj(a), plik_a);
        QCOMPARE(test::czytaj(b), plik_b);
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + n);
    }

    // A save asks about a character its code page lacks, and the command
    // itself makes another tab active meanwhile: the last look at the file
    // is still its own document's, so the change another program made
    // before is asked about, and "Nie" leaves that program's bytes.
    void zapis_strony_kodowej_po_zmianie_karty()
    {
        TForm1 &o = *okno_;
        const QString a = plik(QStringLiteral("a.html"), "<meta charset=\"iso-8859-2\">\n<p>a</p>\n");
        QCOMPARE(otworz_plik_w_karcie(o, a), marlune::WynikOtwarcia::Otwarty);
        o.aktywny_edytor()->setSelText(QStringLiteral("日 "));
        const QString b = otwarty(QStringLiteral("b.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("moje b "));
        const QByteArray plik_b = test::czytaj(b);
        o.PageControl1->setCurrentIndex(0);
        const QByteArray inny = "<p>inny program</p>\n";
        QVERIFY(test::zapisz(a, inny));
        rozmowa_->odpowiedz(
            R::Komunikat, platform::IDYES, {}, [&] { o.PageControl1->setCurrentIndex(1); }, false);
        rozmowa_->odpowiedz(R::Komunikat, platform::IDNO);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        po_poleceniach();
        const QStringList pytania = rozmowa_->teksty(R::Komunikat);
        QCOMPARE(pytania.size(), 2);
        QVERIFY2(pytania[1].contains(QStringLiteral("został zmieniony przez inny program")), qPrintable(pytania[1]));
        QCOMPARE(test::czytaj(a), inny);
        QCOMPARE(test::czytaj(b), plik_b);
        QVERIFY(o.edytor_karty(0)->Modified());
        QVERIFY(o.edytor_karty(1)->Modified());
    }

    // The open's last steps come after the store of recent files, which
    // may fail with a message; the command itself makes another tab active
    // meanwhile. The style sheet's kind and language still go to its own
    // tab, the other tab keeps its own, and the open ends on its tab.
    void otwarcie_po_komunikacie_listy_ostatnich()
    {
        TForm1 &o = *okno_;
        const QString a = otwarty(QStringLiteral("a.html"));
        const QString jezyk_a = o.jezyk_kart.at(0);
        const QString c = plik(QStringLiteral("c.css"), "@charset \"utf-8\";\np { color: red; }\n");
        // The settings file cannot be written: its place is taken by a folder.
        const QString magazyn = marlune::konfiguracja_magazynu().katalog_konfiguracji
                                + QStringLiteral("/Orvo_Software/Marlune.conf");
        const QByteArray zapisany = test::czytaj(magazyn);
        QFile::remove(magazyn);
        QVERIFY(QDir().mkpath(magazyn));
        const auto przywroc = qScopeGuard([&] {
            QDir(magazyn).removeRecursively();
            test::zapisz(magazyn, zapisany);
        });
        rozmowa_->odpowiedz(
            R::Komunikat, platform::IDOK, {}, [&] { o.PageControl1->setCurrentIndex(0); }, false);
        marlune::DefaultHandler(o, {c});
        po_poleceniach();
        QCOMPARE(rozmowa_->teksty(R::Komunikat),
                 QStringList{QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego.")});
        QCOMPARE(o.PageControl1->currentIndex(), 1);
        QCOMPARE(o.sciezki_kart.at(1), c);
        QCOMPARE(o.jezyk_kart.at(1), QStringLiteral("CSS"));
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: CSS"));
        QCOMPARE(o.rodzaj_dokumentu, QStringLiteral("CSS"));
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + c);
        QCOMPARE(o.sciezki_kart.at(0), a);
        QCOMPARE(o.jezyk_kart.at(0), jezyk_a);
    }

    // A screen reader edits the document itself while its save asks (its
    // editable text passes the box, as its actions do): the save writes the
    // text it began with, and the document is not changed under it. Both
    // questions of a save: a character its code page lacks, and a file
    // another program changed.
    void edycja_w_pytaniu_zapisu_data()
    {
        QTest::addColumn<bool>("strona_kodowa");
        QTest::newRow("znak spoza strony kodowej") << true;
        QTest::newRow("plik zmieniony przez inny program") << false;
    }
    void edycja_w_pytaniu_zapisu()
    {
        QFETCH(bool, strona_kodowa);
        TForm1 &o = *okno_;
        const QString a = strona_kodowa
                              ? plik(QStringLiteral("a.html"), "<meta charset=\"iso-8859-2\">\n<p>a</p>\n")
                              : otwarty(QStringLiteral("a.html"));
        if (strona_kodowa)
            QCOMPARE(otworz_plik_w_karcie(o, a), marlune::WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        e->setSelText(strona_kodowa ? QStringLiteral("日 ") : QStringLiteral("moje a "));
        const QString przed = tekst(0);
        if (!strona_kodowa)
            QVERIFY(test::zapisz(a, "<p>inny program</p>\n"));
        // Enough to move the editor's text to new memory.
        const QByteArray wstawka(1 << 20, 'x');
        bool wstawiono = false;
        QTRY_COMPARE(test::podpis(o, 0), QStringLiteral("*a.html"));
        QString podpis_w_pytaniu;
        rozmowa_->odpowiedz(R::Komunikat, platform::IDYES, {}, [&] {
            // What the editor's editable text does for a screen reader.
            e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, wstawka.constData());
            e->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 5L);
            wstawiono = true;
            // The document still shows as modified, and as its own state.
            podpis_w_pytaniu = test::podpis(o, 0);
            QVERIFY(!e->ReadOnly());
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        po_poleceniach();
        QVERIFY(wstawiono);
        QCOMPARE(podpis_w_pytaniu, QStringLiteral("*a.html"));
        QCOMPARE(rozmowa_->teksty(R::Komunikat).size(), 1);
        const QByteArray zapisany = test::czytaj(a);
        QCOMPARE(strona_kodowa ? QString::fromUtf8(marlune::dekoduj_do_utf8(zapisany, marlune::StronaKodowa::ISO88592))
                               : QString::fromUtf8(zapisany),
                 strona_kodowa ? QString(przed).remove(QStringLiteral("日")) : przed);
        QCOMPARE(tekst(0), przed);
        QVERIFY(!e->Modified());
        // Once the save has ended the document takes edits again.
        QVERIFY(!e->isReadOnly());
        e->setSelText(QStringLiteral("po "));
        QVERIFY(e->Modified());
    }

    // Text a screen reader types into the tab a file goes to while its code
    // page is asked for (its editable text passes the dialog) would not
    // stay once the file is read in: the tab takes none, and it is told
    // the editor is read-only meanwhile. A new tab, and the untouched
    // untitled one the file takes.
    void edycja_w_wyborze_kodowania_data() { test::karta_wczytania_data(); }
    void edycja_w_wyborze_kodowania()
    {
        QFETCH(bool, nowa_karta);
        TForm1 &o = *okno_;
        if (nowa_karta)
            otwarty(QStringLiteral("a.html"));
        const QByteArray css = "p { color: red; }\n";
        const QString b = plik(QStringLiteral("b.css"), css);
        test::Czytnik czytnik;
        bool przyjete = true, tylko = false;
        rozmowa_->odpowiedz(R::Kodowanie, 0, QStringLiteral("ISO-8859-2"), [&] {
            TSynEdit *e = o.aktywny_edytor();
            przyjete = czytnik.wstaw(e, 0, QStringLiteral("czytnik "));
            tylko = czytnik.tylko_do_odczytu(e);
        });
        QCOMPARE(otworz_plik_w_karcie(o, b), marlune::WynikOtwarcia::Otwarty);
        QVERIFY(!przyjete);
        QVERIFY(tylko);
        QCOMPARE(o.PageControl1->currentIndex(), nowa_karta ? 1 : 0);
        QCOMPARE(o.sciezki_kart.at(o.PageControl1->currentIndex()), b);
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(e->Text().contains(QStringLiteral("p { color: red; }")));
        QVERIFY(!e->Text().contains(QStringLiteral("czytnik")));
        QCOMPARE(o.kodowanie_kart.at(o.PageControl1->currentIndex()), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QVERIFY(!czytnik.tylko_do_odczytu(e));
        QVERIFY(czytnik.wstaw(e, 0, QStringLiteral("czytnik ")));
    }

    // "Nie" to closing a modified document, the tab changed meanwhile: the
    // tab asked about is closed, the other stays with its changes, and
    // quitting asks about it.
    void zamkniecie_po_zmianie_karty_data() { zmiana_w_pytaniu_data(); }
    void zamkniecie_po_zmianie_karty()
    {
        QFETCH(bool, w_petli);
        TForm1 &o = *okno_;
        const auto [a, b] = dwie_zmienione();
        const QString tekst_b = tekst(1);
        const QByteArray plik_a = test::czytaj(a), plik_b = test::czytaj(b);
        o.PageControl1->setCurrentIndex(0);
        rozmowa_->odpowiedz(
            R::Komunikat, platform::IDNO, {},
            [&] { druga_karta(w_petli); }, w_petli);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        po_poleceniach();
        zamknieta_pytana(a, b, tekst_b, plik_a, plik_b);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(o.biezacy_plik, b);
        rozmowa_->odpowiedz(R::Komunikat, platform::IDCANCEL);
        QVERIFY(!FormClose(o, &o));
        QCOMPARE(rozmowa_->teksty(R::Komunikat).size(), 2);
        QCOMPARE(rozmowa_->teksty(R::Komunikat)[1],
                 QStringLiteral("Plik '") + b + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?"));
    }

    // The window's close asked for while a file is being read (the window
    // manager's close button, which passes the box, and a close() call):
    // refused, as a window blocked by the box refuses it. "Wstaw > Komentarz"
    // given then waits and runs; nothing is asked and the window stays.
    void zamkniecie_okna_w_czasie_odczytu()
    {
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        const QString b = plik(QStringLiteral("b.css"), "p { color: red; }\n");
        rozmowa_->odpowiedz(R::PlikOtworz, 0, b);
        rozmowa_->odpowiedz(R::Kodowanie, 0, QStringLiteral("UTF-8"), [&] {
            QVERIFY(o.uruchom(QStringLiteral("MenuItem44Click")));
            zamknij_okno(o);
            QVERIFY(o.isVisible());
            QVERIFY(!tekst(0).contains(QStringLiteral("/*")));
            QCOMPARE(o.polecenia->czekajace(), qsizetype(1));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem4Click")));
        po_poleceniach();
        QCOMPARE(o.sciezki_kart.at(0), b);
        QVERIFY(tekst(0).contains(QStringLiteral("/*  */")));
        QVERIFY(o.edytor_karty(0)->Modified());
        QTest::qWait(0);
        po_poleceniach();
        QVERIFY(rozmowa_->teksty(R::Komunikat).isEmpty());
        QVERIFY(o.isVisible());
        QVERIFY(!o.zamykanie_programu);
    }

    // "Zakończ program" with three changed documents, the window's close
    // asked for twice during one of its questions: the close is refused,
    // every document is asked about once, in turn, and is on disk as the
    // answer says; the window closes only once every question has its
    // answer, and stays after "Anuluj" with nothing more asked.
    void zamkniecie_okna_w_pytaniu_zakonczenia_data()
    {
        QTest::addColumn<QList<int>>("odpowiedzi");
        QTest::addColumn<int>("w_pytaniu");  // the question during which the window is closed
        QTest::newRow("Tak, Nie, Tak; w pierwszym")
            << QList<int>{platform::IDYES, platform::IDNO, platform::IDYES} << 0;
        QTest::newRow("Tak, Tak, Tak; w ostatnim")
            << QList<int>{platform::IDYES, platform::IDYES, platform::IDYES} << 2;
        QTest::newRow("Nie, Anuluj; w drugim") << QList<int>{platform::IDNO, platform::IDCANCEL} << 1;
        QTest::newRow("Anuluj; w pierwszym") << QList<int>{platform::IDCANCEL} << 0;
    }
    void zamkniecie_okna_w_pytaniu_zakonczenia()
    {
        QFETCH(QList<int>, odpowiedzi);
        QFETCH(int, w_pytaniu);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QStringList sciezki, teksty;
        QList<QByteArray> na_dysku;
        for (const char *n : {"a.html", "b.html", "c.html"}) {
            sciezki << otwarty(QString::fromLatin1(n));
            o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
            teksty << o.aktywny_edytor()->Text();
            na_dysku << test::czytaj(sciezki.last());
        }
        for (int k = 0; k < odpowiedzi.size(); ++k)
            rozmowa_->odpowiedz(R::Komunikat, odpowiedzi[k], {}, k == w_pytaniu ? std::function<void()>([&] {
                zamknij_okno(o);
                zamknij_okno(o);
                QVERIFY(o.isVisible());
            }) : std::function<void()>());
        o.pozycja(QStringLiteral("MenuItem361"))->trigger();
        po_poleceniach();
        QTest::qWait(0);
        po_poleceniach();
        QStringList pytania;
        for (const QString &s : sciezki.mid(0, odpowiedzi.size()))
            pytania << QStringLiteral("Plik '") + s + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?");
        QCOMPARE(rozmowa_->teksty(R::Komunikat), pytania);
        const bool zamyka = !odpowiedzi.contains(platform::IDCANCEL);
        for (int k = 0; k < sciezki.size(); ++k)
            QCOMPARE(test::czytaj(sciezki[k]), k < odpowiedzi.size() && odpowiedzi[k] == platform::IDYES
                                                  ? teksty[k].toUtf8() : na_dysku[k]);
        QCOMPARE(o.zamykanie_programu, zamyka);
        QCOMPARE(o.isVisible(), !zamyka);
    }

    // While "Zakończ program" or "Zamknij wszystkie karty" asks about the
    // changed b.html, with a.html unchanged beside it, something arrives:
    // a screen reader's insertion into a.html (a tab the quit passed over
    // as unchanged), a file handed over by a second start, a command given
    // then (it waits). Neither ends the program nor closes a tab with a
    // change nobody was asked about: a.html, changed now, is asked about
    // and the answer holds on disk; once the quit has ended, what waits
    // does nothing. The same answer to every question.
    void zmiana_w_pytaniu_konca_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("co");
        QTest::addColumn<int>("odpowiedz");
        for (const char *p : {"MenuItem361Click", "MenuItem672Click"})
            for (const char *c : {"czytnik wstawia", "przekazanie", "polecenie wstrzymane"})
                for (const int o : {int(platform::IDNO), int(platform::IDYES)})
                    QTest::addRow("%s, %s, %s", p == QByteArray("MenuItem361Click") ? "zakończenie" : "zamknięcie wszystkich",
                                  c, o == platform::IDNO ? "Nie" : "Tak")
                        << QString::fromLatin1(p) << QString::fromLatin1(c) << o;
    }
    void zmiana_w_pytaniu_konca()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, co);
        QFETCH(int, odpowiedz);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QTemporaryDir folder_kopii;
        marlune::JednaKopia kopia(folder_kopii.path());
        QVERIFY(marlune::opublikuj_okno(kopia, o));
        test::Czytnik czytnik;
        const bool zakonczenie = polecenie == QLatin1String("MenuItem361Click");
        const bool tak = odpowiedz == platform::IDYES;
        const QString a = otwarty(QStringLiteral("a.html"));
        const QString b = otwarty(QStringLiteral("b.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("moje b "));
        const QString tekst_b = tekst(1);
        const QByteArray plik_a = test::czytaj(a), plik_b = test::czytaj(b);
        const QString c = plik(QStringLiteral("c.html"), META_POLECEN + "<p>c</p>\n");
        TSynEdit *edytor_a = o.edytor_karty(0);
        QString tekst_a = tekst(0);
        rozmowa_->odpowiedz(R::Komunikat, odpowiedz, {}, [&] {
            if (co == QLatin1String("czytnik wstawia")) {
                QVERIFY(czytnik.wstaw(edytor_a, 0, QStringLiteral("czytnik ")));
                tekst_a = edytor_a->Text();
                QVERIFY(tekst_a.startsWith(QStringLiteral("czytnik ")));
                // Its tab shows the change, though it is not the active one.
                QCOMPARE(test::podpis(o, 0), QStringLiteral("*a.html"));
            } else if (co == QLatin1String("przekazanie")) {
                przekaz_drugim_startem(folder_kopii.path(), c);
                QTRY_COMPARE(o.polecenia->czekajace(), qsizetype(1));
            } else {
                QVERIFY(o.uruchom(QStringLiteral("TestWpisz")));
                QCOMPARE(o.polecenia->czekajace(), qsizetype(1));
            }
        });
        const bool zmieniony_a = co == QLatin1String("czytnik wstawia");
        if (zmieniony_a)
            rozmowa_->odpowiedz(R::Komunikat, odpowiedz);
        QVERIFY(o.uruchom(polecenie));
        po_poleceniach();
        QTest::qWait(0);
        po_poleceniach();
        QStringList pytania{QStringLiteral("Plik '") + b + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?")};
        if (zmieniony_a)
            pytania << QStringLiteral("Plik '") + a + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?");
        QCOMPARE(rozmowa_->teksty(R::Komunikat), pytania);
        QCOMPARE(test::czytaj(a), zmieniony_a && tak ? tekst_a.toUtf8() : plik_a);
        QCOMPARE(test::czytaj(b), tak ? tekst_b.toUtf8() : plik_b);
        QCOMPARE(test::czytaj(c), META_POLECEN + "<p>c</p>\n");
        QCOMPARE(o.zamykanie_programu, zakonczenie);
        // Nothing given during the question acted after it.
        QCOMPARE(wpisy_, 0);
        if (zakonczenie) {
            // The program ends as it was when the last answer was given.
            QCOMPARE(liczba_dokumentow(o), 2);
            QCOMPARE(tekst(0), tekst_a);
            QCOMPARE(tekst(1), tekst_b);
            QVERIFY(!o.isVisible());
        } else {
            // Every tab closed; the file handed over opens after them.
            QCOMPARE(liczba_dokumentow(o), 1);
            QCOMPARE(o.sciezki_kart.at(0), co == QLatin1String("przekazanie") ? c : QStringLiteral("Bez nazwy"));
            QVERIFY(!o.edytor_karty(0)->Modified());
        }
        kopia.zwolnij();
    }

    // A pop-up menu opened on a.html's tab (the tab strip's, the editor's,
    // the snippet list's, a toolbar button's), a word selected in a.html
    // and in b.html; while it is open a screen reader presses b.html's tab
    // (it takes effect at once). The item then chosen, clicked or pressed
    // by the screen reader (which leaves the menu open), acts on a.html,
    // the tab and text the menu was opened on; b.html stays as it was.
    void menu_na_swojej_karcie_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("pozycja");
        QTest::addColumn<bool>("czytnik");
        const std::pair<const char *, const char *> pozycje[] = {
            {"PM_Karta", "MenuItem225"},        {"PM_Karta", "MenuItem525"},
            {"PM_SynEdit", "MenuItem27"},       {"PM_SynEdit", "MenuItem24"},
            {"PM_Multischowek", "MenuItem726"}, {"PM_PrzyciskWZnakiSpecjalne", "MenuItem690"}};
        for (const auto &[m, p] : pozycje)
            for (const bool c : {false, true})
                QTest::addRow("%s, %s, %s", m, p, c ? "czytnik" : "klik")
                    << QString::fromLatin1(m) << QString::fromLatin1(p) << c;
    }
    void menu_na_swojej_karcie()
    {
        QFETCH(QString, menu);
        QFETCH(QString, pozycja);
        QFETCH(bool, czytnik);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        QStringList sciezki;
        for (const char *n : {"a", "b", "c"}) {
            sciezki << plik(QString::fromLatin1(n) + QStringLiteral(".html"),
                            META_POLECEN + "<p>slowo" + QByteArray(n) + "</p>\n");
            QCOMPARE(otworz_plik_w_karcie(o, sciezki.last()), marlune::WynikOtwarcia::Otwarty);
            TSynEdit *e = o.aktywny_edytor();
            const int i = int(e->bajty_utf8().indexOf("slowo"));
            e->SendScintilla(QsciScintillaBase::SCI_SETSEL, i, i + 6);
            QCOMPARE(e->SelText(), QStringLiteral("slowo") + QLatin1String(n));
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("schowek"));
        const QString tekst_a = tekst(0), tekst_b = tekst(1);
        o.PageControl1->setCurrentIndex(0);
        QMenu *m = o.popup(menu);
        QAction *a = o.pozycja(pozycja);
        QVERIFY(m && a);
        if (menu == QLatin1String("PM_Karta")) {
            QTabBar *b = test::pasek(o);
            const QPoint p = test::srodek_karty(o, 0);
            QContextMenuEvent z(QContextMenuEvent::Mouse, p, b->mapToGlobal(p));
            QApplication::sendEvent(b, &z);
        } else if (menu == QLatin1String("PM_SynEdit")) {
            TSynEdit *e = o.edytor_karty(0);
            emit e->customContextMenuRequested(QPoint(e->viewport()->width() - 10, 5));
        } else if (menu == QLatin1String("PM_Multischowek")) {
            o.ListBox2->addItem(QStringLiteral("WSTAWKA"));
            o.ListBox2->setCurrentRow(o.ListBox2->count() - 1);
            emit o.ListBox2->customContextMenuRequested(QPoint(5, 5));
        } else {
            QVERIFY(o.uruchom(QStringLiteral("SpeedButton59Click")));
        }
        QTRY_VERIFY(m->isVisible());
        QVERIFY(a->isEnabled());
        nacisnij_karte(o, 1);
        QCOMPARE(o.PageControl1->currentIndex(), 1);
        if (czytnik) {
            QAccessibleInterface *dostep = QAccessible::queryAccessibleInterface(m);
            QVERIFY(dostep);
            bool nacisnieta = false;
            for (int i = 0; i < dostep->childCount() && !nacisnieta; ++i) {
                QAccessibleInterface *d = dostep->child(i);
                if (d && d->object() == a && d->actionInterface()) {
                    d->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    nacisnieta = true;
                }
            }
            QVERIFY(nacisnieta);
        } else {
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
        }
        po_poleceniach();
        m->hide();
        po_poleceniach();
        QStringList otwarte;
        for (int i = 0; i < liczba_dokumentow(o); ++i)
            otwarte << o.sciezki_kart.at(i);
        const int b = int(otwarte.indexOf(sciezki[1]));
        QVERIFY(b >= 0);
        QCOMPARE(tekst(b), tekst_b);
        const QString schowek = QGuiApplication::clipboard()->text();
        if (pozycja == QLatin1String("MenuItem225")) {
            QCOMPARE(otwarte, (QStringList{sciezki[1], sciezki[2]}));
        } else if (pozycja == QLatin1String("MenuItem525")) {
            QCOMPARE(schowek, QStringLiteral("a.html"));
        } else if (pozycja == QLatin1String("MenuItem27")) {
            QCOMPARE(schowek, QStringLiteral("slowoa"));
            QCOMPARE(tekst(0), tekst_a);
        } else if (pozycja == QLatin1String("MenuItem24")) {
            QCOMPARE(schowek, QStringLiteral("slowoa"));
            QCOMPARE(tekst(0), QString(tekst_a).remove(QStringLiteral("slowoa")));
        } else if (pozycja == QLatin1String("MenuItem726")) {
            QCOMPARE(tekst(0), QString(tekst_a).replace(QStringLiteral("slowoa"), QStringLiteral("WSTAWKA")));
        } else {
            QVERIFY(tekst(0) != tekst_a);
            QVERIFY(!tekst(0).contains(QStringLiteral("slowoa")));
        }
    }

    // Several commands given during one question all run, in the order given.
    void polecenia_po_kolei()
    {
        TForm1 &o = *okno_;
        otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        const QString przed = tekst(0);
        rozmowa_->odpowiedz(R::Komunikat, platform::IDCANCEL, {}, [&] {
            for (int k = 0; k < 3; ++k)
                QVERIFY(o.uruchom(QStringLiteral("TestWpisz")));
            QCOMPARE(tekst(0), przed);
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        po_poleceniach();
        QCOMPARE(tekst(0), przed + QStringLiteral("[1][2][3]"));
    }

    // A command waiting acts on the tab that was active when it was given
    // (the commands given before it counted as done), never on the tab that
    // happens to be active when its turn comes.
    void polecenie_na_karcie_z_chwili_wydania_data()
    {
        QTest::addColumn<QString>("przypadek");
        QTest::addColumn<int>("karta");  // the tab the command is given on
        QTest::newRow("karta zamknięta w pytaniu") << "zamknieta" << 1;
        // Closed, the first tab's page is only hidden (parked, emptied).
        QTest::newRow("pierwsza karta zamknięta w pytaniu") << "zamknieta" << 0;
        QTest::newRow("karta otwierana") << "otwierana" << 0;
        QTest::newRow("karta wybrana wcześniej") << "wybrana" << 1;
    }
    void polecenie_na_karcie_z_chwili_wydania()
    {
        QFETCH(QString, przypadek);
        QFETCH(int, karta);
        TForm1 &o = *okno_;
        otwarty(QStringLiteral("a.html"));
        otwarty(QStringLiteral("b.html"));
        otwarty(QStringLiteral("c.html"));
        QStringList teksty;
        for (int i = 0; i < 3; ++i)
            teksty << tekst(i);
        if (przypadek == QLatin1String("otwierana")) {
            o.PageControl1->setCurrentIndex(0);
            const QString d = plik(QStringLiteral("d.html"), "<p>d</p>\n");
            rozmowa_->odpowiedz(R::Kodowanie, 0, QStringLiteral("UTF-8"),
                                [&] { QVERIFY(o.uruchom(QStringLiteral("TestWpisz"))); });
            marlune::DefaultHandler(o, {d});
            po_poleceniach();
            QCOMPARE(o.sciezki_kart.at(3), d);
            QCOMPARE(tekst(3), QStringLiteral("<p>d</p>\n[1]"));
            teksty << tekst(3);
        } else {
            o.PageControl1->setCurrentIndex(karta);
            o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
            teksty[karta] = tekst(karta);
            const bool zamknieta = przypadek == QLatin1String("zamknieta");
            rozmowa_->odpowiedz(R::Komunikat, zamknieta ? platform::IDNO : platform::IDCANCEL, {}, [&] {
                if (!zamknieta)
                    nacisnij_karte(o, 2);
                QVERIFY(o.uruchom(QStringLiteral("TestWpisz")));
            });
            QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
            po_poleceniach();
            if (zamknieta) {
                // Its tab is gone: it does nothing at all, also to the
                // hidden page.
                QCOMPARE(liczba_dokumentow(o), 2);
                teksty.removeAt(karta);
                if (karta == 0) {
                    QCOMPARE(o.PageControl1->indexOf(o.TabSheet1), liczba_dokumentow(o));
                    QVERIFY(o.SynEdit1->Text().isEmpty());
                    QVERIFY(!o.SynEdit1->Modified());
                }
            } else {
                QCOMPARE(o.PageControl1->currentIndex(), 2);
                teksty[2] += QStringLiteral("[1]");
            }
        }
        QCOMPARE(liczba_dokumentow(o), int(teksty.size()));
        for (int i = 0; i < liczba_dokumentow(o); ++i)
            QCOMPARE(tekst(i), teksty[i]);
    }

    // A file handed over while a command waits opens after it, and never
    // into the untitled tab a command given meanwhile is to act on.
    void przekazanie_nie_bierze_karty_polecenia()
    {
        TForm1 &o = *okno_;
        QVERIFY(nietknieta_karta_bez_nazwy(o));
        const QString x = plik(QStringLiteral("x.html"), META_POLECEN + "<p>x</p>\n");
        rozmowa_->odpowiedz(R::PlikZapisz, 0, {}, [&] {
            marlune::DefaultHandler(o, {x});
            QVERIFY(o.uruchom(QStringLiteral("TestWpisz")));
            QCOMPARE(o.polecenia->czekajace(), qsizetype(2));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        po_poleceniach();
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(o.sciezki_kart.at(0), marlune::BEZ_NAZWY);
        QCOMPARE(tekst(0), QStringLiteral("[1]"));
        QCOMPARE(o.sciezki_kart.at(1), x);
        QCOMPARE(tekst(1).toUtf8(), META_POLECEN + "<p>x</p>\n");
        QCOMPARE(o.PageControl1->currentIndex(), 0);
    }

    // "Zamknij inne karty" keeps the active tab with its file, its name and
    // its state, wherever the designed first page stands or is parked.
    void zamknij_inne_karty_data()
    {
        QTest::addColumn<QStringList>("pliki");      // opened in turn; "-" closes the active tab
        QTest::addColumn<int>("zostaje");            // the tab kept
        QTest::newRow("pierwsza w pierwszej karcie, druga zostaje") << QStringList{"b.html", "a.html"} << 1;
        QTest::newRow("trzy, środkowa zostaje") << QStringList{"b.html", "a.html", "c.html"} << 1;
        QTest::newRow("trzy, pierwsza zostaje") << QStringList{"b.html", "a.html", "c.html"} << 0;
        QTest::newRow("pierwsza karta zaparkowana wcześniej")
            << QStringList{"x.html", "y.html", "-", "b.html", "a.html"} << 2;
        QTest::newRow("pierwsza karta zaparkowana, ostatnia zostaje")
            << QStringList{"x.html", "y.html", "-", "b.html", "a.html"} << 0;
    }
    void zamknij_inne_karty()
    {
        QFETCH(QStringList, pliki);
        QFETCH(int, zostaje);
        TForm1 &o = *okno_;
        for (const QString &p : pliki) {
            if (p == QLatin1String("-")) {
                o.PageControl1->setCurrentIndex(0);
                zamknij_aktywna_karte(o);
            } else {
                QVERIFY(!otwarty(p).isEmpty());
            }
        }
        o.PageControl1->setCurrentIndex(zostaje);
        const QString sciezka = o.sciezki_kart.at(zostaje);
        const QString etykieta = o.kodowanie_kart.at(zostaje);
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem245Click")));
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.aktywny_edytor(), e);
        QCOMPARE(o.sciezki_kart.at(0), sciezka);
        QCOMPARE(o.kodowanie_kart.at(0), etykieta);
        QCOMPARE(test::podpis(o, 0), QFileInfo(sciezka).fileName());
        QCOMPARE(o.biezacy_plik, sciezka);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + sciezka);
        e->setSelText(QStringLiteral("zmiana "));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(sciezka), e->Text().toUtf8());
        QVERIFY(rozmowa_->teksty(R::Komunikat).isEmpty());
        QCOMPARE(test::podpis(o, 0), QFileInfo(sciezka).fileName());
    }

    // Whatever the user gives while a file is being read waits for it: every
    // item of the main menu and of the pop-ups fired, every toolbar button
    // clicked, every shortcut of the menu pressed in the window (enabled
    // as they are given where the state disables them). Each gives one command,
    // none runs during the question, and all run afterwards in the order
    // given. (Stand-ins record the handlers in place of the real ones.)
    void kazde_polecenie_czeka_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::newRow("pozycje menu") << "menu";
        QTest::newRow("pozycje menu podręcznych") << "podreczne";
        QTest::newRow("przyciski") << "przyciski";
        QTest::newRow("skróty klawiaturowe") << "skroty";
    }
    void kazde_polecenie_czeka()
    {
        QFETCH(QString, rodzaj);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        o.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&o));
        // What is given, as the user gives it.
        struct Dane {
            std::function<void()> daj;
            QString opis;
            const QObject *zrodlo;  // the item or button, which names its handler
        };
        std::vector<Dane> dane;
        auto obsluga = [](const QObject *z) { return z->property("obsluga").toString(); };
        if (rodzaj == QLatin1String("menu") || rodzaj == QLatin1String("skroty")) {
            for (const QString &sciezka : o.sciezki_menu()) {
                QAction *a = o.pozycja_sciezki(sciezka);
                if (!a || a->menu() || a->isSeparator() || obsluga(a).isEmpty())
                    continue;
                if (rodzaj == QLatin1String("menu")) {
                    dane.push_back({[a] {
                                        a->setEnabled(true);
                                        a->trigger();
                                    },
                                    a->objectName(), a});
                } else if (!a->shortcut().isEmpty()) {
                    const QKeyCombination k = a->shortcut()[0];
                    dane.push_back({[&o, a, k] {
                                        a->setEnabled(true);
                                        QTest::keyClick(&o, k.key(), k.keyboardModifiers());
                                    },
                                    a->objectName() + QLatin1Char(' ') + a->shortcut().toString(), a});
                }
            }
        } else if (rodzaj == QLatin1String("podreczne")) {
            for (QAction *a : o.findChildren<QAction *>()) {
                if (a->property("popup").isNull() || a->menu() || a->isSeparator() || obsluga(a).isEmpty())
                    continue;
                dane.push_back({[a] {
                                    a->setEnabled(true);
                                    a->trigger();
                                },
                                a->property("popup").toString() + QLatin1Char('/') + a->objectName(), a});
            }
        } else {
            for (int i = 0; i < marlune::liczba_przyciskow; ++i) {
                QToolButton *b = o.przycisk(QString::fromLatin1(marlune::tabela_przyciskow[i].nazwa));
                if (!b || obsluga(b).isEmpty())
                    continue;
                dane.push_back({[b] {
                                    b->setEnabled(true);
                                    b->click();
                                },
                                b->objectName(), b});
            }
        }
        QVERIFY(dane.size() > 100);
        QStringList nazwy = o.uzyte_obslugi().values();
        QStringList wykonane;
        bool w_pytaniu = false;
        QStringList za_wczesnie, bez_polecenia;
        auto zapisz = [&](const QString &n) {
            o.rejestr.dodaj(n, [&, n](QObject *) {
                wykonane << n;
                if (w_pytaniu)
                    za_wczesnie << n;
            });
        };
        for (const QString &n : nazwy)
            zapisz(n);
        const QString d = plik(QStringLiteral("d.html"), "<p>d</p>\n");
        QStringList oczekiwane;
        rozmowa_->odpowiedz(R::Kodowanie, 0, QStringLiteral("UTF-8"), [&] {
            w_pytaniu = true;
            for (const Dane &x : dane) {
                const qsizetype przed = o.polecenia->czekajace();
                x.daj();
                oczekiwane << obsluga(x.zrodlo);
                if (o.polecenia->czekajace() != przed + 1)
                    bez_polecenia << x.opis;
            }
            w_pytaniu = false;
        });
        const qsizetype przed = wykonane.size();
        QCOMPARE(otworz_plik_w_karcie(o, d), marlune::WynikOtwarcia::Otwarty);
        QVERIFY2(za_wczesnie.isEmpty(), qPrintable(za_wczesnie.join(u' ')));
        QVERIFY2(bez_polecenia.isEmpty(), qPrintable(bez_polecenia.join(QStringLiteral(", "))));
        po_poleceniach();
        // One run of each, in the order given (the open's own calls of its
        // neighbours come before).
        QCOMPARE(wykonane.mid(przed).mid(wykonane.size() - przed - oczekiwane.size()), oczekiwane);
    }

    // What a command does from inside its own dialog is its own doing: a
    // session opened from the session manager closes the tabs there and
    // then and opens its file, while the manager is still shown.
    void polecenie_z_wlasnego_okna()
    {
        TForm1 &o = *okno_;
        otwarty(QStringLiteral("a.html"));
        otwarty(QStringLiteral("b.html"));
        const QString s = plik(QStringLiteral("s.html"), META_POLECEN + "<p>s</p>\n");
        marlune::sesje::ZapisSesji zapis;
        zapis.sciezki[0] = s;
        QVERIFY(marlune::sesje::zapisz_sesje(QStringLiteral("robocza"), zapis));
        bool otwarta = false;
        rozmowa_->odpowiedz(R::Inny, 0, {}, [&] {
            stan_sesji(o).otworz_sesje(QStringLiteral("robocza"), &o);
            otwarta = true;
            QCOMPARE(liczba_dokumentow(o), 1);
            QCOMPARE(o.sciezki_kart.at(0), s);
            QCOMPARE(o.polecenia->czekajace(), qsizetype(0));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem1011Click")));
        QVERIFY(otwarta);
        QCOMPARE(rozmowa_->teksty(R::Inny), QStringList{QStringLiteral("Form58")});
    }

    // "Otwórz" of the session manager, clicked in the shown dialog: the
    // tabs close and the session's file opens there and then, as the
    // command's own doing (a call site that left any of it to wait would be
    // named by the debug build's warning, which fails every test here).
    // Once the manager has closed, a command given during a question
    // waits again, and then acts on its own tab.
    void polecenie_w_pytaniu_po_wlasnym_oknie()
    {
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        otwarty(QStringLiteral("a.html"));
        otwarty(QStringLiteral("b.html"));
        const QString s = plik(QStringLiteral("s.html"), META_POLECEN + "<p>s</p>\n");
        marlune::sesje::ZapisSesji zapis;
        zapis.sciezki[0] = s;
        QVERIFY(marlune::sesje::zapisz_sesje(QStringLiteral("robocza"), zapis));
        rozmowa_->odpowiedz(R::Inny, 0, {}, [&] {
            auto *f = qobject_cast<TForm58 *>(rejestr_okien(o).istniejacy(58));
            QVERIFY(f);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            const QList<QListWidgetItem *> sesja = f->ListBox1->findItems(QStringLiteral("robocza"), Qt::MatchExactly);
            QCOMPARE(sesja.size(), 1);
            QTest::mouseClick(f->ListBox1->viewport(), Qt::LeftButton, {},
                              f->ListBox1->visualItemRect(sesja[0]).center());
            QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
            QVERIFY(!f->isVisible());
            QCOMPARE(liczba_dokumentow(o), 1);
            QCOMPARE(o.sciezki_kart.at(0), s);
            QCOMPARE(o.polecenia->czekajace(), qsizetype(0));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem1011Click")));
        QCOMPARE(o.sciezki_kart.at(0), s);
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        const QString przed = tekst(0);
        rozmowa_->odpowiedz(R::Komunikat, platform::IDCANCEL, {}, [&] {
            QVERIFY(o.uruchom(QStringLiteral("TestWpisz")));
            QCOMPARE(tekst(0), przed);
            QCOMPARE(o.polecenia->czekajace(), qsizetype(1));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        po_poleceniach();
        QCOMPARE(tekst(0), przed + QStringLiteral("[1]"));
    }

    // A command's own dialog gives a command through a call site that does
    // not say it is the command's own doing (a click or a key on a button
    // that calls `uruchom`): it waits for the dialog, and the warning names
    // the dialog. Said so, it runs there and then. A screen reader's press
    // (no click nor key reaches the dialog) is the user's: it waits, unwarned.
    void polecenie_z_okna_bez_zaznaczenia_data()
    {
        QTest::addColumn<QString>("nacisniecie");
        QTest::addColumn<bool>("wlasne");
        QTest::addColumn<bool>("ostrzezenie");
        QTest::newRow("kliknięcie, uruchom") << "mysz" << false << true;
        QTest::newRow("spacja, uruchom") << "klawisz" << false << true;
        QTest::newRow("kliknięcie, uruchom_wewnatrz") << "mysz" << true << false;
        QTest::newRow("czytnik ekranu, uruchom") << "czytnik" << false << false;
    }
    void polecenie_z_okna_bez_zaznaczenia()
    {
        QFETCH(QString, nacisniecie);
        QFETCH(bool, wlasne);
        QFETCH(bool, ostrzezenie);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        const QString przed = tekst(0);
        bool nacisniety = false;
        bool od_razu = false;
        qsizetype czekajace = -1;
        o.rejestr.dodaj(QStringLiteral("TestOkno"), [&](QObject *) {
            QDialog d(&o);
            d.setObjectName(QStringLiteral("TestoweOkno"));
            d.setWindowTitle(QStringLiteral("Okno testu"));
            auto *przycisk = new QPushButton(QStringLiteral("Wpisz"), &d);
            QObject::connect(przycisk, &QPushButton::clicked, &d, [&] {
                if (wlasne)
                    o.uruchom_wewnatrz(QStringLiteral("TestWpisz"));
                else
                    o.uruchom(QStringLiteral("TestWpisz"));
                nacisniety = true;
                od_razu = tekst(0) != przed;
                czekajace = o.polecenia->czekajace();
            });
            // In the dialog's own loop, as the user's press comes.
            QTimer::singleShot(0, &d, [&] {
                const auto zamknij = qScopeGuard([&] { d.accept(); });
                QVERIFY(d.isVisible());
                if (nacisniecie == QLatin1String("mysz")) {
                    QTest::mouseClick(przycisk, Qt::LeftButton);
                } else if (nacisniecie == QLatin1String("klawisz")) {
                    przycisk->setFocus();
                    QTest::keyClick(przycisk, Qt::Key_Space);
                } else {
                    QAccessibleInterface *p = QAccessible::queryAccessibleInterface(przycisk);
                    QVERIFY(p && p->actionInterface());
                    p->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                }
                // A screen reader's press clicks a moment later.
                QTRY_VERIFY(nacisniety);
            });
            d.exec();
        });
        if (ostrzezenie)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^")
                                                    + QRegularExpression::escape(QLatin1String(
                                                        marlune::Polecenia::OSTRZEZENIE_WLASNE))
                                                    + QStringLiteral(" TestoweOkno ")));
        QVERIFY(o.uruchom(QStringLiteral("TestOkno")));
        QVERIFY(nacisniety);
        QCOMPARE(od_razu, wlasne);
        QCOMPARE(czekajace, qsizetype(wlasne ? 0 : 1));
        po_poleceniach();
        QCOMPARE(tekst(0), przed + QStringLiteral("[1]"));
    }

    // The style sheet tab's insertion buttons write into the document: they
    // wait like any command.
    void wstawianie_z_panelu_czeka()
    {
        TForm1 &o = *okno_;
        otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        rozmowa_->odpowiedz(R::Komunikat, platform::IDCANCEL, {}, [&] {
            o.Button4->click();
            QCOMPARE(o.polecenia->czekajace(), qsizetype(1));
            QCOMPARE(rozmowa_->teksty(R::Komunikat).size(), 1);
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        po_poleceniach();
        QCOMPARE(rozmowa_->teksty(R::Komunikat).size(), 2);
        QCOMPARE(rozmowa_->teksty(R::Komunikat)[1], QStringLiteral("Najpierw wybierz właściwość z listy."));
    }

    // A menu prepared as it opens is no command: it runs at once, also
    // while a command waits for the user.
    void menu_przygotowane_od_razu()
    {
        TForm1 &o = *okno_;
        otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        rozmowa_->odpowiedz(R::Komunikat, platform::IDCANCEL, {}, [&] {
            o.slad(QStringLiteral("0:0"));
            emit o.podmenu(QStringLiteral("MenuItem1"))->aboutToShow();
            QVERIFY(std::find(o.slad_polecen.begin(), o.slad_polecen.end(), QStringLiteral("1:285"))
                    != o.slad_polecen.end());
            QCOMPARE(o.polecenia->czekajace(), qsizetype(0));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
    }

    // A start-up tick that comes while a command waits for the user waits
    // for the next tick.
    void tik_startu_czeka()
    {
        TForm1 &o = *okno_;
        o.ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        otwarty(QStringLiteral("a.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        o.Timer2->start(600000);
        rozmowa_->odpowiedz(R::Komunikat, platform::IDCANCEL, {}, [&] {
            stan_sesji(o).Timer2Timer();
            QVERIFY(o.Timer2->isActive());
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        QVERIFY(o.Timer2->isActive());
        stan_sesji(o).Timer2Timer();
        QVERIFY(!o.Timer2->isActive());
    }

    // The document tabs as a screen reader has them: named by their
    // captions, pressed to make them active.
    void karty_dla_czytnika()
    {
        TForm1 &o = *okno_;
        otwarty(QStringLiteral("a&b.html"));
        otwarty(QStringLiteral("c.html"));
        QAccessibleInterface *pasek = QAccessible::queryAccessibleInterface(o.PageControl1->tabBar());
        QVERIFY(pasek);
        QCOMPARE(pasek->role(), QAccessible::PageTabList);
        QCOMPARE(pasek->text(QAccessible::Name), QStringLiteral("Karty dokumentów"));
        QCOMPARE(pasek->childCount(), 2);
        QCOMPARE(pasek->child(0)->text(QAccessible::Name), QStringLiteral("a&b.html"));
        QCOMPARE(pasek->child(1)->role(), QAccessible::PageTab);
        QVERIFY(pasek->child(1)->state().selected);
        nacisnij_karte(o, 0);
        QCOMPARE(o.PageControl1->currentIndex(), 0);
        QVERIFY(o.biezacy_plik.endsWith(QStringLiteral("a&b.html")));
        QVERIFY(pasek->child(0)->state().selected);
    }

    // After "Zamknij inne karty", or once the first tab is closed (its page
    // stays, hidden), the documents' tab list holds the documents' tabs
    // only: each named by its document, found where it is drawn, pressed
    // to show it.
    void karty_dla_czytnika_po_zamknieciu_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<int>("karta");  // the tab active for it
        QTest::addColumn<QStringList>("zostaja");
        QTest::newRow("Zamknij inne karty") << "MenuItem245Click" << 1 << QStringList{"b.html"};
        QTest::newRow("Zamknij inne karty, pierwsza zostaje") << "MenuItem245Click" << 0 << QStringList{"a.html"};
        QTest::newRow("zamknięcie pierwszej karty") << "MenuItem601Click" << 0 << QStringList{"b.html", "c.html"};
    }
    void karty_dla_czytnika_po_zamknieciu()
    {
        QFETCH(QString, polecenie);
        QFETCH(int, karta);
        QFETCH(QStringList, zostaja);
        TForm1 &o = *okno_;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        for (const char *n : {"a.html", "b.html", "c.html"})
            QVERIFY(!otwarty(QString::fromLatin1(n)).isEmpty());
        o.PageControl1->setCurrentIndex(karta);
        QVERIFY(o.uruchom(polecenie));
        po_poleceniach();
        QCOMPARE(liczba_dokumentow(o), int(zostaja.size()));
        QAccessibleInterface *pasek = QAccessible::queryAccessibleInterface(o.PageControl1->tabBar());
        QVERIFY(pasek);
        QCOMPARE(pasek->childCount(), int(zostaja.size()));
        for (int i = 0; i < int(zostaja.size()); ++i) {
            QAccessibleInterface *k = pasek->child(i);
            QVERIFY(k);
            QCOMPARE(k->text(QAccessible::Name), zostaja[i]);
            QVERIFY(!k->state().invisible);
            QCOMPARE(pasek->indexOfChild(k), i);
            QVERIFY(k->rect().isValid());
            QCOMPARE(pasek->childAt(k->rect().center().x(), k->rect().center().y()), k);
        }
        QVERIFY(!pasek->child(int(zostaja.size())));
        for (int i = int(zostaja.size()) - 1; i >= 0; --i) {
            nacisnij_karte(o, i);
            po_poleceniach();
            QCOMPARE(o.PageControl1->currentIndex(), i);
            QVERIFY(o.biezacy_plik.endsWith(zostaja[i]));
        }
    }
};

MARLUNE_TEST_MAIN(TestJednoPolecenie)
#include "test_jedno_polecenie.moc"
