#pragma once
// Shared by the two files that click every command (answers No / Yes):
// every command a user can click, on the real main window, in the states a
// user meets: a new empty document, an HTML 5 document with a selection, a
// PHP file, a read-only file. Each command must return and leave the window
// with a sane set of tabs; the sanitized build turns any memory fault into a
// failure. Dialogs and boxes are answered at once with Cancel / No, windows
// a command leaves open are closed, nothing reaches beyond 127.0.0.1 and no
// outside program but harmless stand-ins is started.
#include "ProgramTestow.h"

#include "Czytnik.h"
#include "OknoPlikow.h"
#include "PetlaOkna.h"
#include "documents/Dokumenty.h"
#include "shell/Aktualizacja.h"
#include "shell/Polecenia.h"
#include "shell/StanEdytora.h"
#include "shell/Start.h"
#include "shell/TabelaMenu.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "publishing/Podglad.h"
#include "side_panel/PanelPlikow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <dialogi.h>
#include <komunikat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Commands left out, with the reason.
const QSet<QString> POMINIETE{
    // Ends the program.
    QStringLiteral("MenuItem361Click"),
};

// The Yes / OK answer (the first button) of a box.
int zgoda_na(unsigned flagi)
{
    return platform::pierwszy_przycisk(flagi);
}

// The Cancel / No answer of a box of the given buttons.
int odmowa(unsigned flagi)
{
    switch (flagi & 0xF) {
    case platform::MB_OKCANCEL:
    case platform::MB_YESNOCANCEL:
    case platform::MB_RETRYCANCEL:
        return platform::IDCANCEL;
    case platform::MB_YESNO:
        return platform::IDNO;
    case platform::MB_ABORTRETRYIGNORE:
        return platform::IDABORT;
    default:
        return platform::IDOK;
    }
}

// What a screen reader inserts while a command's window is shown: a line
// where a line starts, a word inside a line.
const QString WSTAWKA_CZYTNIKA = QStringLiteral("czytnik\r\n");
const QString SLOWO_CZYTNIKA = QStringLiteral("czytnik ");

// The text without its blanks and line ends: a command that lays out the
// whole document (tidy's formatting) indents and breaks lines anew.
QString bez_odstepow(QString t)
{
    t.removeIf([](QChar c) { return c.isSpace(); });
    return t;
}

// Where two texts part, for a failure's message.
QString roznica(const QString &a, const QString &b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    const qsizetype od = std::max<qsizetype>(0, i - 40);
    return QStringLiteral(": with the edit \"%1\", without \"%2\"").arg(a.mid(od, 120), b.mid(od, 120));
}

struct Stan {
    const char *nazwa;
    const char *plik;      // "" for an untitled document
    const char *jezyk;
    const char *tekst;
    int zaznaczenie_od, zaznaczenie_do;
    bool tylko_do_odczytu;
    // A file opened in a tab before this document's own (a new tab).
    const char *poprzednia_karta = "";
};

const Stan STANY[] = {
    {"pusty", "", "HTML 5", "", 0, 0, false},
    {"html5", "", "HTML 5",
     "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
     "<title>Próba</title>\r\n<style>\r\np { color: red; }\r\n</style>\r\n</head>\r\n<body>\r\n"
     "<p id=\"a\" class=\"b\">Zażółć gęślą jaźń</p>\r\n<script>\r\nvar x = 1;\r\n</script>\r\n"
     "</body>\r\n</html>\r\n",
     170, 187, false},
    {"php", "strona.php", "PHP z HTML 5",
     "<!DOCTYPE html>\r\n<html>\r\n<body>\r\n<?php\r\n$a = 'x';\r\necho $a;\r\n?>\r\n"
     "<p>tekst</p>\r\n</body>\r\n</html>\r\n",
     40, 48, false},
    {"css", "arkusz.css", "CSS", "body {\r\n  margin: 0;\r\n}\r\n#a .b { color: #ff0000; }\r\n", 9,
     19, false},
    {"tylko_odczyt", "tylko.html", "HTML 5",
     "<!DOCTYPE html>\r\n<html>\r\n<body>\r\n<p>tylko</p>\r\n</body>\r\n</html>\r\n", 30, 40,
     true},
    {"dwie_karty", "", "HTML 5", "<p>druga <b>karta</b></p>\r\n", 3, 15, false, "strona.php"},
};

// One run over the commands, on one main window; the test classes call it
// from their slots.
class PrzebiegPolecen {
    QTemporaryDir folder;
    std::unique_ptr<TForm1> okno;
    QObject *odbiorca_adresow = nullptr;
    int adresow = 0;
    platform::ObslugaKomunikatu poprzednie_komunikaty;
    platform::ObslugaDialogu poprzednie_dialogi;
    platform::ObslugaWyboruPliku poprzedni_wybor;
    platform::ObslugaKoloru poprzedni_kolor;
    platform::ObslugaCzcionki poprzednia_czcionka;
    int komunikatow = 0;
    // The row's answers: Cancel / No everywhere, or the user agrees to
    // everything (first button, default button of a dialog, a file chosen).
    bool zgoda = false;
    int dialogow = 0;
    int wykonanych = 0;
    // A screen reader's edit made during the first window or question of a
    // command, where `wstawienie` (characters) is not negative: its text
    // inserted there through the editor's accessible object.
    int wstawienie = -1;
    QString tekst_wstawienia;
    bool wstawione = false;
    bool przyjete = false; // the editor took it: the document was not held
    QPointer<TSynEdit> edytor_wstawienia; // the document the command was given on
    std::unique_ptr<test::Czytnik> czytnik;
    // Windows left modal outside the seams, found by the watchdog.
    QStringList zablokowane;
    // Each chooser's filters also go through Qt's own dialog once: every
    // line lists exactly the files its patterns name.
    test::FiltryWyborow filtry;
    QStringList zle_filtry;

    QString plik(const char *nazwa) const { return folder.filePath(QString::fromUtf8(nazwa)); }

    // Every action of a menu and its submenus, the menu's own heads left out.
    static void zbierz(QMenu *m, QList<QPointer<QAction>> &wynik)
    {
        for (QAction *a : m->actions()) {
            if (a->menu())
                zbierz(a->menu(), wynik);
            else if (!a->isSeparator())
                wynik << a;
        }
    }

    // The commands of one row: a main-menu heading by number, or (-1) every
    // pop-up menu.
    QList<QPointer<QAction>> akcje_grupy(int grupa)
    {
        QList<QPointer<QAction>> wynik;
        const auto glowne = okno->MainMenu1->actions();
        if (grupa >= 0) {
            if (grupa < glowne.size() && glowne[grupa]->menu())
                zbierz(glowne[grupa]->menu(), wynik);
            return wynik;
        }
        QSet<QString> popupy;
        for (int i = 0; i < marlune::liczba_pozycji_popup; ++i)
            popupy << QString::fromLatin1(marlune::tabela_popup[i].menu);
        for (const QString &p : popupy)
            if (QMenu *m = okno->popup(p))
                zbierz(m, wynik);
        return wynik;
    }

    // Brings the window back to the state of the row: one tab, the row's
    // document, text, language, selection and read-only flag.
    void przywroc(const Stan &s)
    {
        zamknij_okna();
        przygotuj_pliki();
        const QString sciezka = *s.plik ? plik(s.plik) : QString();
        const int i = okno->PageControl1->currentIndex();
        TSynEdit *e = okno->aktywny_edytor();
        const QString poprzednia = *s.poprzednia_karta ? plik(s.poprzednia_karta) : QString();
        const int kart = poprzednia.isEmpty() ? 1 : 2;
        const bool ta_karta = e && liczba_dokumentow(*okno) == kart && i == kart - 1
                              && (poprzednia.isEmpty() || okno->sciezki_kart.at(0) == poprzednia)
                              && (sciezka.isEmpty() ? okno->sciezki_kart.at(i).isEmpty()
                                                         || okno->sciezki_kart.at(i) == marlune::BEZ_NAZWY
                                                    : okno->sciezki_kart.at(i) == sciezka);
        if (!ta_karta) {
            for (int k = 0; k < okno->PageControl1->count(); ++k)
                if (TSynEdit *ek = okno->edytor_karty(k)) {
                    ek->setReadOnly(false);
                    ek->setModified(false);
                }
            okno->uruchom(QStringLiteral("MenuItem672Click"));
            QCOMPARE(liczba_dokumentow(*okno), 1);
            if (!poprzednia.isEmpty()) {
                otworz_plik_w_karcie(*okno, poprzednia);
                QVERIFY(otworz_nowa_karte(*okno));
            }
            if (!sciezka.isEmpty())
                otworz_plik_w_karcie(*okno, sciezka);
            QCOMPARE(liczba_dokumentow(*okno), kart);
            e = okno->aktywny_edytor();
            QVERIFY(e);
        }
        const int k = okno->PageControl1->currentIndex();
        if (okno->jezyk_kart.at(k) != QString::fromUtf8(s.jezyk))
            ustaw_jezyk_dokumentu(*okno, QString::fromUtf8(s.jezyk));
        const QString tekst = QString::fromUtf8(s.tekst);
        e->setReadOnly(false);
        if (e->text() != tekst) {
            e->setText(tekst);
            e->setModified(false);
        }
        e->setSelection(s.zaznaczenie_od, s.zaznaczenie_do);
        okno->tylko_do_odczytu_kart.at(k) = s.tylko_do_odczytu;
        e->setReadOnly(s.tylko_do_odczytu);
    }

    // Closes what commands leave open: tool windows, pop-ups, dialogs.
    void zamknij_okna()
    {
        for (int przebieg = 0; przebieg < 3; ++przebieg) {
            bool byly = false;
            if (QWidget *p = QApplication::activePopupWidget()) {
                p->close();
                byly = true;
            }
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w == okno.get() || !w->isVisible())
                    continue;
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
                byly = true;
            }
            if (!byly)
                break;
            QCoreApplication::processEvents();
        }
    }

    // The "Pliki" tab shows the chooser's folder with its HTML file chosen,
    // so the list's pop-up offers the commands on a file.
    void wybierz_w_panelu_plikow()
    {
        PanelPlikow &panel = panel_plikow(*okno);
        const QString folder_wyboru = plik("wybrane");
        if (QDir(panel.folder_listy()) != QDir(folder_wyboru))
            uruchamianie(*okno).przywroc_panel_plikow(QStringLiteral("Dyski"), folder_wyboru,
                                                      QStringLiteral("1"));
        auto znajdz = [&] { return okno->FileListBox1->findItems(QStringLiteral("wybor.html"), Qt::MatchExactly); };
        auto wiersze = znajdz();
        if (wiersze.isEmpty()) {
            panel.MenuItem677Click(nullptr);
            wiersze = znajdz();
        }
        QVERIFY(!wiersze.isEmpty());
        okno->FileListBox1->setCurrentItem(wiersze.first());
        wiersze.first()->setSelected(true);
        panel.przygotuj_menu_listy();
        panel.PM_PlikiPoleWyboruFolderowIPlikowPopup();
    }

    // The rows' files and the one a file chooser picks, made again when a
    // command removed or renamed them.
    void przygotuj_pliki()
    {
        QDir().mkpath(plik("wybrane"));
        auto napisz = [](const QString &sciezka, const char *tekst, bool tylko_do_odczytu) {
            if (QFile::exists(sciezka))
                return;
            QFile f(sciezka);
            if (!f.open(QIODevice::WriteOnly))
                return;
            f.write(tekst);
            f.close();
            if (tylko_do_odczytu)
                QFile::setPermissions(sciezka, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        };
        for (const Stan &s : STANY)
            if (*s.plik)
                napisz(plik(s.plik), s.tekst, s.tylko_do_odczytu);
        napisz(plik("wybrane/wybor.html"), STANY[1].tekst, false);
    }

    void sprawdz_okno(const QString &polecenie)
    {
        const int n = liczba_dokumentow(*okno);
        QVERIFY2(n >= 1 && n <= marlune::MAKS_KART, qPrintable(polecenie));
        QVERIFY2(okno->PageControl1->currentIndex() >= 0, qPrintable(polecenie));
        QVERIFY2(okno->aktywny_edytor(), qPrintable(polecenie));
        QVERIFY2(okno->isVisible(), qPrintable(polecenie));
        QVERIFY2(okno->MainMenu1->isEnabled(), qPrintable(polecenie));
    }

    // Every enabled toolbar button, clicked as the user would.
    void przyciski(const Stan &s)
    {
        int klikniete = 0;
        for (int i = 0; i < marlune::liczba_przyciskow; ++i) {
            const marlune::PrzyciskPaska &p = marlune::tabela_przyciskow[i];
            QToolButton *b = okno->przycisk(QString::fromLatin1(p.nazwa));
            if (!b || !b->isEnabled() || b->isHidden())
                continue;
            const QString obsluga = QString::fromLatin1(p.obsluga);
            if (POMINIETE.contains(obsluga))
                continue;
            const QString opis = b->objectName() + QLatin1Char(' ') + obsluga;
            std::fprintf(stderr, "%s\n", qPrintable(opis));
            ++wykonanych;
            ++klikniete;
            zablokowane.clear();
            zle_filtry.clear();
            b->click();
            QCoreApplication::processEvents();
            QVERIFY2(zablokowane.isEmpty(), qPrintable(opis + QStringLiteral(": ") + zablokowane.join(QLatin1String(", "))));
            QVERIFY2(zle_filtry.isEmpty(), qPrintable(opis + QStringLiteral(": ") + zle_filtry.join(QLatin1String("\n"))));
            sprawdz_okno(opis);
            przywroc(s);
        }
        QVERIFY(klikniete > 0);
    }

    // The screen reader's edit, once per command, inside the window's or
    // question's loop, as AT-SPI's call arrives.
    void edycja_czytnika()
    {
        if (wstawienie < 0 || wstawione)
            return;
        wstawione = true;
        TSynEdit *e = edytor_wstawienia;
        const int gdzie = wstawienie;
        const QString tekst = tekst_wstawienia;
        // A held document refuses it.
        test::w_petli_okna([this, e, gdzie, tekst] { przyjete = test::Czytnik::wstaw(e, gdzie, tekst); });
    }

    // The texts of the documents, tab by tab. The GMT date and time a
    // command writes is the time it ran, not part of what is compared.
    QString teksty() const
    {
        static const QRegularExpression gmt(QStringLiteral("[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} \\d{2}:\\d{2}:\\d{2} GMT"));
        QStringList wynik;
        for (int k = 0; k < okno->PageControl1->count(); ++k)
            if (TSynEdit *e = okno->edytor_karty(k); e && okno->PageControl1->isTabVisible(k))
                wynik << e->text();
        return wynik.join(QStringLiteral("\n---\n")).replace(gmt, QStringLiteral("<GMT>"));
    }

    // What a command must leave: no window left blocking, the choosers'
    // filters right, a sane main window; then the row's state again.
    void sprawdz_po(const QString &opis)
    {
        QVERIFY2(zablokowane.isEmpty(), qPrintable(opis + QStringLiteral(": ") + zablokowane.join(QLatin1String(", "))));
        QVERIFY2(zle_filtry.isEmpty(), qPrintable(opis + QStringLiteral(": ") + zle_filtry.join(QLatin1String("\n"))));
        sprawdz_okno(opis);
    }

    // Runs `cialo` for every enabled, visible command of a row (a main-menu
    // heading by number, -1 the pop-ups with a file chosen in "Pliki", -2
    // the toolbar's buttons as actions of their own), each from the row's
    // state, which is brought back after it.
    void kazde_polecenie(const Stan &s, int grupa, const std::function<void(QAction *, const QString &)> &cialo)
    {
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("^") + QRegularExpression::escape(QLatin1String(marlune::Polecenia::OSTRZEZENIE_WLASNE))));
        przywroc(s);
        // A modal window that no seam answered blocks the user: the
        // watchdog notes it and closes it so the run goes on. It only ticks
        // while a command runs a nested event loop.
        QPointer<QWidget> modalne;
        QElapsedTimer od_kiedy;
        QTimer straznik;
        straznik.setInterval(100);
        QObject::connect(&straznik, &QTimer::timeout, &straznik, [&] {
            // A pop-up menu run with exec() blocks the same way.
            QWidget *m = QApplication::activeModalWidget();
            if (!m)
                m = QApplication::activePopupWidget();
            if (!m) {
                modalne = nullptr;
                return;
            }
            if (m != modalne) {
                modalne = m;
                od_kiedy.start();
                return;
            }
            if (od_kiedy.elapsed() < ::marlune::testy::limit_ms(3000))
                return;
            zablokowane << m->metaObject()->className() + QStringLiteral(" ") + m->objectName()
                               + QStringLiteral(" \"") + m->windowTitle() + QLatin1Char('"');
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        });
        straznik.start();

        if (grupa == -2) {
            przyciski(s);
            straznik.stop();
            return;
        }
        const bool panel = grupa == -1;
        if (panel)
            wybierz_w_panelu_plikow();
        const auto akcje = akcje_grupy(grupa);
        QVERIFY(!akcje.isEmpty());
        for (const QPointer<QAction> &a : akcje) {
            if (!a || !a->isEnabled() || !a->isVisible())
                continue;
            const QString obsluga = a->property("obsluga").toString();
            if (POMINIETE.contains(obsluga))
                continue;
            const QString opis = a->objectName() + QLatin1Char(' ') + obsluga + QStringLiteral(" \"")
                                 + a->text() + QLatin1Char('"');
            // On stderr, not through QtTest, whose message count is capped:
            // the last line names the command a hang or crash belongs to.
            std::fprintf(stderr, "%s\n", qPrintable(opis));
            ++wykonanych;
            zablokowane.clear();
            zle_filtry.clear();
            // The same kept dialog shown by the next command is a new wait.
            modalne = nullptr;
            cialo(a, opis);
            if (QTest::currentTestFailed())
                return;
            przywroc(s);
            if (panel)
                wybierz_w_panelu_plikow();
        }
    }

public:
    // An address a command opened (the test class's slot calls it).
    void adres() { ++adresow; }

    void initTestCase(QObject *odbiorca)
    {
        odbiorca_adresow = odbiorca;
        QVERIFY(folder.isValid());
        // Nothing may show a modal box or choose a file for real.
        poprzednie_komunikaty = platform::ustaw_obsluge_komunikatow([this](const platform::Komunikat &k) {
            ++komunikatow;
            edycja_czytnika();
            return zgoda ? zgoda_na(k.flagi) : odmowa(k.flagi);
        });
        poprzednie_dialogi = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            ++dialogow;
            d->setResult(QDialog::Rejected);
            d->show();
            edycja_czytnika();
            if (zgoda && d->isVisible()) {
                // Empty fields get a value with the characters that need
                // escaping, as a user in a hurry types them.
                for (QLineEdit *p : d->findChildren<QLineEdit *>())
                    if (p->isVisibleTo(d) && p->isEnabled() && !p->isReadOnly() && p->text().isEmpty())
                        p->setText(QStringLiteral("12 \"a'<&>\\ ż"));
                QPushButton *domyslny = nullptr;
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->isDefault() && b->isEnabled() && b->isVisibleTo(d))
                        domyslny = b;
                // Pressed as the user presses it, in the dialog's own loop:
                // what it gives as the command's own doing must run there
                // and then (a held-back one is warned of, which fails).
                if (domyslny)
                    test::w_petli_okna([domyslny] { QTest::mouseClick(domyslny, Qt::LeftButton); });
                else
                    d->accept();
            }
            if (d->isVisible())
                d->reject();
            return d->result();
        });
        poprzedni_wybor = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            zle_filtry << filtry.sprawdz(z);
            platform::WyborPliku w;
            if (!zgoda)
                return w;
            w.ok = true;
            w.indeks_filtra = z.indeks_filtra;
            switch (z.rodzaj) {
            case platform::ZapytanieOPlik::Zapisz:
                w.pliki << plik("wybrane/zapis.html");
                break;
            case platform::ZapytanieOPlik::Folder:
                w.pliki << plik("wybrane");
                break;
            default:
                w.pliki << (z.tylko_programy ? plik("atrapa") : plik("wybrane/wybor.html"));
            }
            return w;
        });
        poprzedni_kolor = platform::ustaw_obsluge_koloru([this](QColor &k) {
            k = QColor(0x12, 0x34, 0x56);
            return zgoda;
        });
        poprzednia_czcionka = platform::ustaw_obsluge_czcionki([this](QFont &) { return zgoda; });
        for (const char *schemat : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(schemat), odbiorca_adresow, "otworz");

        // A stand-in for every browser and the system's opener.
        const QString atrapa = plik("atrapa");
        {
            QFile f(atrapa);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
        }
        QFile::setPermissions(atrapa, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        QDir().mkpath(plik("bin"));
        QVERIFY(QFile::copy(atrapa, plik("bin/xdg-open")));
        qputenv("PATH", plik("bin").toUtf8() + ':' + qgetenv("PATH"));

        przygotuj_pliki();

        okno = std::make_unique<TForm1>();
        okno->ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("0");
        okno->ustawienia.maksymalizuj_okno = QStringLiteral("0");
        for (QString *p : {&okno->ustawienia.sciezka_przegladarki_1, &okno->ustawienia.sciezka_przegladarki_2,
                           &okno->ustawienia.sciezka_przegladarki_3, &okno->ustawienia.sciezka_przegladarki_4,
                           &okno->ustawienia.sciezka_przegladarki_5, &okno->ustawienia.sciezka_przegladarki_6})
            *p = atrapa;
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        uruchamianie(*okno).Timer1Timer();
        // The updater is never started from here.
        if (uruchamianie(*okno).aktualizacja)
            uruchamianie(*okno).aktualizacja->sciezka_aktualizatora.clear();
        odswiez_liste_przegladarek_w_menu(*okno);
    }

    void cleanupTestCase()
    {
        std::fprintf(stderr, "commands %d, dialogs %d, boxes %d, addresses %d, choosers' filters %d\n",
                     wykonanych, dialogow, komunikatow, adresow, filtry.liczba());
        zamknij_okna();
        if (okno)
            for (int k = 0; k < okno->PageControl1->count(); ++k)
                if (TSynEdit *e = okno->edytor_karty(k))
                    e->setModified(false);
        okno.reset();
        for (const char *schemat : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schemat));
        platform::ustaw_obsluge_komunikatow(poprzednie_komunikaty);
        platform::ustaw_obsluge_dialogow(poprzednie_dialogi);
        platform::ustaw_obsluge_wyboru_pliku(poprzedni_wybor);
        platform::ustaw_obsluge_koloru(poprzedni_kolor);
        platform::ustaw_obsluge_czcionki(poprzednia_czcionka);
    }

    // "Zamknij inne karty" leaves the tab pop-up's close item as it was set
    // for two tabs; closing the last one through it must still keep one
    // document in the window.
    void ostatnia_karta_po_zamknieciu_innych()
    {
        przywroc(STANY[1]);
        QVERIFY(otworz_nowa_karte(*okno));
        QCOMPARE(liczba_dokumentow(*okno), 2);
        okno->aktywny_edytor()->setText(QStringLiteral("<p>druga</p>"));
        okno->aktywny_edytor()->setModified(false);
        okno->uruchom(QStringLiteral("MenuItem245Click"));
        QCOMPARE(liczba_dokumentow(*okno), 1);
        QAction *zamknij = okno->popup(QStringLiteral("PM_Karta"))->findChild<QAction *>(QStringLiteral("MenuItem225"));
        QVERIFY(zamknij);
        QVERIFY(zamknij->isEnabled());
        zamknij->trigger();
        QCOMPARE(liczba_dokumentow(*okno), 1);
        QVERIFY(okno->aktywny_edytor());
        QCOMPARE(okno->aktywny_edytor()->text(), QString());
        QCOMPARE(okno->PageControl1->tabText(okno->PageControl1->currentIndex()), marlune::BEZ_NAZWY);
    }

    static void polecenia_data(bool zgoda)
    {
        QTest::addColumn<int>("stan");
        QTest::addColumn<int>("grupa");
        QTest::addColumn<bool>("zgoda");
        for (bool z : {zgoda})
            for (int s = 0; s < int(std::size(STANY)); ++s) {
                if (z && !*STANY[s].tekst)
                    continue;
                for (int g = -2; g < 11; ++g)
                    QTest::addRow("%s/%s/%s", STANY[s].nazwa,
                                  g == -2   ? "przyciski"
                                  : g == -1 ? "popupy"
                                            : qPrintable(QString::number(g)),
                                  z ? "tak" : "nie")
                        << s << g << z;
            }
    }

    void polecenia()
    {
        QFETCH(int, stan);
        QFETCH(int, grupa);
        QFETCH(bool, zgoda);
        this->zgoda = zgoda;
        const Stan &s = STANY[stan];
        kazde_polecenie(s, grupa, [&](QAction *a, const QString &opis) {
            a->trigger();
            QCoreApplication::processEvents();
            sprawdz_po(opis);
        });
    }

    static void zaznaczenie_data()
    {
        QTest::addColumn<int>("grupa");
        for (int g = -1; g < 11; ++g)
            QTest::addRow("%s", g == -1 ? "popupy" : qPrintable(QString::number(g))) << g;
    }

    // Every command of a row on the HTML 5 document with its selection, by
    // a user who agrees to everything; each one that shows a window or asks
    // runs again with a screen reader's edit during its first one: a line
    // before the selection's line and one after it, a word on the
    // selection's line before it and one right at its start. A document the
    // command holds refuses the edit and reads as without it; in one it does
    // not hold, the edit is there once, where it was made, and without it
    // the documents read as they did without the edit: the command acted on
    // the selection it was opened on, moved with the text.
    void zaznaczenie()
    {
        QFETCH(int, grupa);
        zgoda = true;
        if (!czytnik)
            czytnik = std::make_unique<test::Czytnik>();
        const Stan &s = STANY[1];
        const QString tekst = QString::fromUtf8(s.tekst);
        const int od = s.zaznaczenie_od, do_ = s.zaznaczenie_do;
        const int przed = int(tekst.lastIndexOf(QLatin1Char('\n'), od)) + 1;
        const int po = int(tekst.indexOf(QLatin1Char('\n'), do_)) + 1;
        // Between the line's tag and its text.
        const int w_wierszu = int(tekst.indexOf(QLatin1Char('>'), przed)) + 1;
        QVERIFY(przed > 0 && przed < w_wierszu && w_wierszu < od && po > do_);
        struct Edycja {
            const char *opis;
            int gdzie;
            QString wstawka;
        };
        const Edycja edycje[] = {
            {"edit before", przed, WSTAWKA_CZYTNIKA},
            {"edit on its line", w_wierszu, SLOWO_CZYTNIKA},
            {"edit at its start", od, SLOWO_CZYTNIKA},
            {"edit after", po, WSTAWKA_CZYTNIKA},
        };
        int sprawdzonych = 0;
        QStringList rozne;
        // Changed, as the screen reader's edit leaves it: a command that
        // would take an untouched untitled tab for its new document, or
        // not ask to save, does the same in every run; and the file a save
        // chooser picks is made anew by each run.
        auto zmieniony = [this] {
            okno->aktywny_edytor()->UstawZmodyfikowany();
            // Its tab shows it, as after an edit.
            odswiez_stan_edytora(*okno, okno->aktywny_edytor());
            QFile::remove(plik("wybrane/zapis.html"));
        };
        kazde_polecenie(s, grupa, [&](QAction *a, const QString &opis) {
            const int okien = dialogow + komunikatow;
            zmieniony();
            a->trigger();
            QCoreApplication::processEvents();
            sprawdz_po(opis);
            if (QTest::currentTestFailed() || dialogow + komunikatow == okien)
                return;
            ++sprawdzonych;
            // A command may leave what its next run meets (the tab pop-up's
            // close, whose items are set as the pop-up opens): a run with
            // the edit matches one of two runs without it.
            QStringList bez_edycji{teksty()};
            for (int n = -1; n < int(std::size(edycje)); ++n) {
                przywroc(s);
                if (grupa == -1)
                    wybierz_w_panelu_plikow();
                if (QTest::currentTestFailed())
                    return;
                zmieniony();
                edytor_wstawienia = okno->aktywny_edytor();
                wstawienie = n < 0 ? -1 : edycje[n].gdzie;
                tekst_wstawienia = n < 0 ? QString() : edycje[n].wstawka;
                wstawione = false;
                przyjete = false;
                a->trigger();
                QCoreApplication::processEvents();
                wstawienie = -1;
                sprawdz_po(opis);
                if (QTest::currentTestFailed())
                    return;
                QString z_edycja = teksty();
                if (n < 0) {
                    if (z_edycja != bez_edycji.first())
                        std::fprintf(stderr, "%s: two runs differ\n", qPrintable(opis));
                    bez_edycji << z_edycja;
                    continue;
                }
                const QString gdzie_opis = opis + QStringLiteral(", ") + QLatin1String(edycje[n].opis);
                const Edycja &e = edycje[n];
                const qsizetype ile = z_edycja.count(QStringLiteral("czytnik"));
                if (!przyjete) {
                    // Refused: the command held the document.
                    if (ile != 0)
                        rozne << gdzie_opis + QStringLiteral(": refused, yet found %1 times").arg(ile);
                } else if (!edytor_wstawienia || edytor_wstawienia->text().isEmpty()) {
                    // Its document closed (the last one emptied in place),
                    // saved first on "Tak" under the name chosen.
                    QFile zapisany(plik("wybrane/zapis.html"));
                    const qsizetype w_pliku =
                        zapisany.open(QIODevice::ReadOnly) ? zapisany.readAll().count("czytnik") : 0;
                    if (ile != 0 || w_pliku != 1)
                        rozne << gdzie_opis
                                     + QStringLiteral(": closed, found %1 times open, %2 times saved").arg(ile).arg(w_pliku);
                } else {
                    // Once, where it was made: its line with the indent a
                    // command that lays out the whole document gives it, the
                    // text between it and the selection beside it, and a
                    // few letters of what it was put next to on its other
                    // side.
                    const QRegularExpression wzor(
                        e.wstawka == WSTAWKA_CZYTNIKA
                            ? QStringLiteral("^[ \\t]*") + QRegularExpression::escape(e.wstawka)
                            : QRegularExpression::escape(e.wstawka),
                        QRegularExpression::MultilineOption);
                    const QRegularExpressionMatch m = wzor.match(z_edycja);
                    if (ile != 1 || !m.hasMatch()) {
                        rozne << gdzie_opis + QStringLiteral(": the edit found %1 times").arg(ile);
                        continue;
                    }
                    const bool przed_zaznaczeniem = e.gdzie <= od;
                    const QString lewa = przed_zaznaczeniem ? bez_odstepow(tekst.left(e.gdzie)).right(12)
                                                            : bez_odstepow(tekst.mid(do_, e.gdzie - do_));
                    const QString prawa = przed_zaznaczeniem ? bez_odstepow(tekst.mid(e.gdzie, od - e.gdzie))
                                                             : bez_odstepow(tekst.mid(e.gdzie)).left(12);
                    if (!bez_odstepow(z_edycja.left(m.capturedStart())).endsWith(lewa)
                        || !bez_odstepow(z_edycja.mid(m.capturedEnd())).startsWith(prawa))
                        rozne << gdzie_opis + QStringLiteral(": the edit moved: \"%1\"")
                                                  .arg(z_edycja.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 100));
                    z_edycja.remove(m.capturedStart(), m.capturedLength());
                }
                // A word on the selection's line moves the column a block a
                // command puts in there is indented to, and tidy's layout
                // joins the blanks around it.
                const bool w_wierszu_zaznaczenia = e.wstawka == SLOWO_CZYTNIKA;
                const bool jak_bez_edycji = std::any_of(bez_edycji.cbegin(), bez_edycji.cend(), [&](const QString &b) {
                    return w_wierszu_zaznaczenia ? bez_odstepow(b) == bez_odstepow(z_edycja) : b == z_edycja;
                });
                if (!jak_bez_edycji)
                    rozne << gdzie_opis + roznica(z_edycja, bez_edycji.last());
            }
        });
        std::fprintf(stderr, "commands with a window or question: %d\n", sprawdzonych);
        QVERIFY2(rozne.isEmpty(), qPrintable(rozne.join(QLatin1Char('\n'))));
    }
};

} // namespace
