/*
 * Ties the saved sessions to the main window: the names read from the store fill numbered slots,
 * and the slots drive the menu items, the toolbar pop-up and the lists in the dialogs. One
 * StanSesji per main window holds the slots and their count, and the saving, opening and listing
 * methods all work on it. Saving gathers the paths of the named tabs into a record, and opening
 * turns such a record back into tabs. zarejestruj_zapisane_sesje has to run first, since it
 * supplies the dialogs, the command handlers, the start-up timer's connection and the shell's
 * callbacks.
 */
#include "ZapisaneSesje.h"

#include "MagazynSesji.h"
#include "Unit58.h"
#include "Unit60.h"
#include "documents/Dokumenty.h"
#include "documents/DokumentyDodatki.h"
#include "documents/Unit43.h"
#include "shell/Aktualizacja.h"
#include "shell/Funkcje.h"
#include "shell/Polecenia.h"
#include "shell/RejestrOkien.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;
using namespace marlune::sesje;

namespace {

const QString MARLUNE = QStringLiteral("Marlune");

// Slot s's handler: MenuItem990Click for slot 1 ... MenuItem1009Click for 20.
QString obsluga_slotu(int slot)
{
    return pozycja_slotu(slot) + QStringLiteral("Click");
}

// A tab counts as named when its path is neither empty nor the BEZ_NAZWY marker; only such tabs
// can go into a session.
bool nazwany(const QString &sciezka)
{
    return !sciezka.isEmpty() && sciezka != BEZ_NAZWY;
}

void aktywuj_pierwsza_karte(TForm1 &okno)
{
    if (okno.PageControl1->count() > 0)
        okno.PageControl1->setCurrentIndex(0);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// A folder with the same path does not count, so a session entry that now names a folder is
// treated as a missing file.
bool istnieje_plik(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    return info.exists() && !info.isDir();
}

} // namespace

namespace marlune::sesje {

QString pozycja_slotu(int slot)
{
    return QStringLiteral("MenuItem") + QString::number(989 + slot);
}

QString pozycja_slotu_popup(int slot)
{
    // Slot 1 gives MenuItem1013 and slot 20 gives MenuItem1032. The three items after them, 1033
    // to 1035, are the pop-up's copies of 1010, 1012 and 1011.
    return QStringLiteral("MenuItem") + QString::number(1012 + slot);
}

} // namespace marlune::sesje

StanSesji::StanSesji(TForm1 &o) : QObject(&o), okno(o)
{
    // stan_sesji finds the object by this name; if the two differed, each call would create
    // another one with empty slots.
    setObjectName(QStringLiteral("StanSesji"));
}

StanSesji &stan_sesji(TForm1 &okno)
{
    // Made at first use and owned by the main window as its QObject child, so callers may keep the
    // reference as long as the window lives but must not delete it.
    if (auto *s = okno.findChild<StanSesji *>(QStringLiteral("StanSesji"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new StanSesji(okno);
}

QStringList StanSesji::nazwy_menu() const
{
    QStringList n;
    // Slots count from 1. Free slots are included as empty strings, so the result has MAKS_SESJI
    // entries and users of it must skip the empty ones.
    for (int s = 1; s <= MAKS_SESJI; ++s)
        n << nazwy_sesji[s];
    return n;
}

TForm58 *StanSesji::Form58() const
{
    // The cast relies on number 58 being registered with a factory that makes a TForm58; the same
    // holds for 60 below.
    return static_cast<TForm58 *>(rejestr_okien(okno).formularz(58));
}

TForm60 *StanSesji::Form60() const
{
    return static_cast<TForm60 *>(rejestr_okien(okno).formularz(60));
}

// --- the name list ----------------------------------------------------------

void StanSesji::wczytaj_nazwy_sesji(quint8 tryb)
{
    // All slots are cleared first, so that after a deletion the last old name does not linger
    // behind a shorter list.
    for (QString &n : nazwy_sesji)
        n.clear();
    const ListaSesji lista = lista_sesji();
    // The store's list counts from 0 and the slots from 1: nazwy[0] goes to slot 1. Filling
    // without gaps lets other code walk slots 1 to liczba_sesji.
    for (int i = 0; i < lista.nazwy.size() && i < LICZBA_SLOTOW; ++i)
        nazwy_sesji[i + 1] = lista.nazwy[i];
    // A read error is reported but does not stop the refill: whatever names did arrive are still
    // shown.
    if (lista.blad)
        okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, komunikat_listy(), MARLUNE,
                                                    platform::MB_OK | platform::MB_ICONERROR);
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem1010")))
        a->setVisible(!lista.nazwy.isEmpty());
    liczba_sesji = 0;
    for (int s = 1; s <= MAKS_SESJI; ++s) {
        const QString &nazwa = nazwy_sesji[s];
        if (!nazwa.isEmpty())
            ++liczba_sesji;
        if (QAction *a = okno.pozycja(pozycja_slotu(s))) {
            // The name travels with the item; the caption is only shown.
            a->setData(nazwa);
            QString podpis = nazwa;
            // A single "&" in an action's text marks a shortcut letter, so "A&B" is written as
            // "A&&B" to appear as typed. The copy keeps the name in the slot unchanged.
            a->setText(podpis.replace(QLatin1Char('&'), QStringLiteral("&&")));
            a->setVisible(!nazwa.isEmpty());
        }
    }
    if (tryb == 2)
        Form58()->wypelnij_liste_sesji(nazwy_menu());
}

// --- saving -----------------------------------------------------------------

void StanSesji::zapisz_biezaca_sesje(QWidget *wlasciciel)
{
    const int n = liczba_dokumentow(okno);
    bool jest_nazwany = false;
    // One named tab is enough, so the search stops at the first.
    for (int k = 0; k < n && !jest_nazwany; ++k)
        jest_nazwany = nazwany(okno.sciezki_kart.at(k));
    if (!jest_nazwany) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            wlasciciel, QStringLiteral("Aby zapisać sesję wymagany jest przynajmniej jeden otwarty i nazwany plik."),
            MARLUNE, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (liczba_sesji >= MAKS_SESJI) {
        const QString tekst = QStringLiteral("Utworzono ") + QString::number(MAKS_SESJI)
                              + QStringLiteral(" sesji. Jest to ilość maksymalna.\r\n"
                                               "Usuń którąś z istniejących sesji, aby zapisać nową.");
        // When the session manager itself asked, the user is only told about the limit, as
        // sessions can be deleted right there. From elsewhere the message offers OK, which leads
        // to the chooser.
        if (wlasciciel == rejestr_okien(okno).istniejacy(58)) {
            okno.odpowiedz_komunikatu =
                pokaz_komunikat(wlasciciel, tekst, MARLUNE, platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        okno.odpowiedz_komunikatu = pokaz_komunikat(wlasciciel, tekst, MARLUNE,
                                                    platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
        if (okno.odpowiedz_komunikatu != platform::IDOK)
            return;
        TForm60 *f = Form60();
        f->ComboBox1->clear();
        for (int s = 1; s <= liczba_sesji; ++s)
            f->ComboBox1->addItem(nazwy_sesji[s]);
        f->ComboBox1->setCurrentIndex(-1);
        // Cleared before the dialog runs, since an earlier deletion would otherwise leave it true
        // and let a cancelled choice pass as a freed place.
        sesja_usunieta = false;
        platform::wykonaj_dialog(f);
        if (!sesja_usunieta)
            return;
    }

    TForm43 *d = dokumenty_dodatki(okno).Form43();
    // The default name is worked out only now, after a possible deletion has renewed the slots, so
    // it is based on the names that remain.
    d->przygotuj(TForm43::Nazywane::NowaSesja, QStringLiteral("Zapisywanie bieżącej sesji"), QStringLiteral("Nazwa sesji"), 100,
                 domyslna_nazwa_sesji(QDateTime::currentDateTime(), nazwy_menu()));
    platform::wykonaj_dialog(d);
    if (d->okno_anulowane)
        return;
    const QString nazwa = d->Edit1->text();

    ZapisSesji zapis;
    zapis.dtz = czas_zapisu(QDateTime::currentDateTime());
    // Each path keeps its tab's index, so an unnamed tab leaves an empty entry: tabs a, unnamed, b
    // give entries 0 and 2. Opening skips the empty ones. Tabs from MAKS_KART_SESJI on are not
    // recorded.
    for (int k = 0; k < n && k < MAKS_KART_SESJI; ++k)
        if (nazwany(okno.sciezki_kart.at(k)))
            zapis.sciezki[k] = okno.sciezki_kart.at(k);
    zapis.z_panelem = true;
    zapis.rpp = okno.ComboBox1->currentText();
    zapis.kpp = okno.powloka ? okno.powloka->folder_panelu_plikow : QString();
    // The filter number is stored counting from 1: the first entry of ComboBox2, index 0, becomes
    // "1".
    zapis.fpp = QString::number(okno.ComboBox2->currentIndex() + 1);
    if (!zapisz_sesje(nazwa, zapis)) {
        const int kod = errno;
        okno.odpowiedz_komunikatu = pokaz_komunikat(wlasciciel, komunikat_zapisu(kod), MARLUNE,
                                                    platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // Mode 2 also refills the list in Form58, whichever window the save was started from.
    wczytaj_nazwy_sesji(2);
    Form58()->ListBox2->clear();
}

void StanSesji::zapisz_sesje_auto()
{
    const int n = liczba_dokumentow(okno);
    bool jest_nazwany = false;
    for (int k = 0; k < n && !jest_nazwany; ++k)
        jest_nazwany = nazwany(okno.sciezki_kart.at(k));
    // Nothing named: an earlier "auto" naming a file is emptied, else
    // nothing is written.
    if (!jest_nazwany && odczytaj_sesje(SESJA_AUTO).rekord.sciezki[0].isEmpty())
        return;
    // Unlike a session saved by name, this record gets no values for the "Pliki" panel, and
    // otworz_sesje leaves the panel alone for the automatic session.
    ZapisSesji zapis;
    zapis.dtz = czas_zapisu(QDateTime::currentDateTime());
    for (int k = 0; k < n && k < MAKS_KART_SESJI; ++k)
        if (nazwany(okno.sciezki_kart.at(k)))
            zapis.sciezki[k] = okno.sciezki_kart.at(k);
    if (!zapisz_sesje(SESJA_AUTO, zapis)) {
        const int kod = errno;
        okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, komunikat_zapisu(kod), MARLUNE,
                                                    platform::MB_OK | platform::MB_ICONERROR);
    }
}

// --- opening ----------------------------------------------------------------

void StanSesji::otworz_sesje(const QString &nazwa, QWidget *wlasciciel, bool zamknij_karty)
{
    if (przytnij(nazwa).isEmpty())
        return;
    const OdczytSesji odczyt = odczytaj_sesje(nazwa);
    // The error is reported, then the opening goes on with whatever part of the record could be
    // read.
    if (odczyt.blad)
        okno.odpowiedz_komunikatu = pokaz_komunikat(wlasciciel, komunikat_danych(), MARLUNE,
                                                    platform::MB_OK | platform::MB_ICONERROR);
    const RekordSesji &r = odczyt.rekord;
    // This check stands before the tabs are closed, so a session without files leaves the open
    // documents untouched.
    if (r.liczba_plikow() == 0)
        return;
    if (zamknij_karty)
        MenuItem672Click(okno, &okno); // a cancelled close keeps what is open
    if (!sesja_automatyczna(nazwa))
        uruchamianie(okno).przywroc_panel_plikow(r.rpp.value_or(QString()), r.kpp.value_or(QString()),
                                                 r.fpp.value_or(QString()), true);

    // The used entries are collected first so that the loop knows which one is last. With entries
    // 0, 2 and 3 filled, a missing file at 0 or 2 brings the question whether to continue, while
    // at 3 there is nothing left to ask about.
    std::vector<int> wpisy;
    for (int k = 0; k < MAKS_KART_SESJI; ++k)
        if (!przytnij(r.sciezki[k]).isEmpty())
            wpisy.push_back(k);
    for (size_t i = 0; i < wpisy.size(); ++i) {
        const QString p = sciezka_z_sesji(r.sciezki[wpisy[i]]);
        // The restore of an interrupted save is tried only when the file is not there. Plik means
        // there is a file to open, Zgloszony that the user has already been told, Brak that
        // nothing was found.
        const PrzerwanyZapis przerwany = istnieje_plik(p) ? PrzerwanyZapis::Plik : przywroc_przerwany_zapis(okno, p);
        // The restore's message said where the file's text is: the
        // session goes on.
        if (przerwany == PrzerwanyZapis::Zgloszony)
            continue;
        if (przerwany == PrzerwanyZapis::Brak) {
            const QString brak = QStringLiteral("Nie można odnaleźć pliku '") + p + QStringLiteral("'.");
            if (i + 1 < wpisy.size()) {
                okno.odpowiedz_komunikatu = pokaz_komunikat(
                    wlasciciel,
                    brak + QStringLiteral("\r\n\r\nCzy kontynuować otwieranie następnych plików z sesji?"),
                    MARLUNE, platform::MB_YESNO | platform::MB_ICONERROR);
                if (okno.odpowiedz_komunikatu == platform::IDYES) {
                    if (TSynEdit *e = okno.aktywny_edytor())
                        e->setFocus();
                    continue;
                }
            } else {
                okno.odpowiedz_komunikatu =
                    pokaz_komunikat(wlasciciel, brak, MARLUNE, platform::MB_OK | platform::MB_ICONERROR);
            }
            // Stopping here still reaches the lines after the loop, so the files opened so far
            // stay and the first tab is shown.
            break;
        }
        // The tab limit ends the whole opening where it stands.
        if (otworz_plik_w_karcie(okno, p, WariantOtwarcia::Sesja) == WynikOtwarcia::Odmowa) {
            if (okno.BitBtn3)
                okno.BitBtn3->click();
            return;
        }
    }
    aktywuj_pierwsza_karte(okno);
    if (okno.BitBtn3)
        okno.BitBtn3->click(); // the code tree of the document now shown
}

void StanSesji::otworz_plik_z_sesji(const QString &sciezka, QWidget *wlasciciel)
{
    const QString p = sciezka_z_sesji(sciezka);
    const PrzerwanyZapis przerwany = istnieje_plik(p) ? PrzerwanyZapis::Plik : przywroc_przerwany_zapis(okno, p);
    if (przerwany != PrzerwanyZapis::Plik) {
        // (Where the restore spoke, its message is the only one.)
        if (przerwany == PrzerwanyZapis::Brak)
            okno.odpowiedz_komunikatu =
                pokaz_komunikat(wlasciciel, QStringLiteral("Nie można odnaleźć pliku '") + p + QStringLiteral("'."),
                                MARLUNE, platform::MB_OK | platform::MB_ICONERROR);
        // Nothing was opened, so the focus goes back to the document the user had before.
        if (TSynEdit *e = okno.aktywny_edytor())
            e->setFocus();
        return;
    }
    // The code tree is refreshed only for a result of Otwarty; with other results the button is
    // not clicked.
    if (otworz_plik_w_karcie(okno, p, WariantOtwarcia::Sesja) == WynikOtwarcia::Otwarty && okno.BitBtn3)
        okno.BitBtn3->click();
}

void StanSesji::wczytaj_dane_sesji(QWidget *wlasciciel)
{
    TForm58 *f = Form58();
    f->ListBox2->clear();
    f->ListBox3->clear();
    QListWidgetItem *wybrany = f->ListBox1->currentItem();
    // A list can have a current item that is not selected, so both are checked; with nothing
    // chosen the two lists just stay empty.
    if (wybrany && wybrany->isSelected()) {
        const OdczytSesji odczyt = odczytaj_sesje(wybrany->text());
        const RekordSesji &r = odczyt.rekord;
        // The date and panel values are optional: one absent from the record gets no line, while
        // one stored empty shows its label with nothing after "=".
        if (r.dtz)
            f->ListBox3->addItem(QStringLiteral("Data i czas zapisania sesji=") + *r.dtz);
        // Tab order, whatever order the store keeps the values in.
        for (const QString &s : r.sciezki)
            if (!s.isEmpty())
                f->ListBox2->addItem(s);
        if (r.rpp)
            f->ListBox3->addItem(QStringLiteral("Główny katalog w panelu \"Pliki\"=") + *r.rpp);
        if (r.kpp)
            f->ListBox3->addItem(QStringLiteral("Katalog zaznaczony w panelu \"Pliki\"=") + *r.kpp);
        if (r.fpp)
            f->ListBox3->addItem(QStringLiteral("Nr filtru w panelu \"Pliki\"=") + *r.fpp);
        // Reported last, when the lists already hold what could be read.
        if (odczyt.blad)
            okno.odpowiedz_komunikatu = pokaz_komunikat(wlasciciel, komunikat_danych(), MARLUNE,
                                                        platform::MB_OK | platform::MB_ICONERROR);
    }
    ustaw_przewijanie_poziome_listy(f->ListBox2);
    ustaw_przewijanie_poziome_listy(f->ListBox3);
}

// --- menu, toolbar, start-up ------------------------------------------------

void StanSesji::slot_sesji_kliknieto(int slot)
{
    // Slots 1 to 20 trace as 753 to 772, between the numbers of the two session commands below.
    okno.slad(QStringLiteral("1:") + QString::number(752 + slot));
    const QAction *a = okno.pozycja(pozycja_slotu(slot));
    if (!a)
        return;
    otworz_sesje(a->data().toString(), &okno);
}

void StanSesji::MenuItem1011Click()
{
    okno.slad(QStringLiteral("1:752"));
    platform::wykonaj_dialog(Form58());
}

void StanSesji::MenuItem1012Click()
{
    okno.slad(QStringLiteral("1:773"));
    zapisz_biezaca_sesje(&okno);
}

void StanSesji::SpeedButton151Click()
{
    okno.slad(QStringLiteral("1:774"));
    QMenu *m = okno.popup(QStringLiteral("PM_Sesje"));
    QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton151"));
    if (!m || !b)
        return;
    // Brings one pop-up item in line with its menu item. It runs at each opening of the pop-up, so
    // the pop-up follows the latest refill without being told of it.
    auto kopiuj = [&](const QString &z, const QString &do_, bool podpis, const QString &obsluga) {
        QAction *a = okno.pozycja(z);
        QAction *c = okno.pozycja(do_);
        if (!a || !c)
            return;
        c->setVisible(a->isVisible());
        if (podpis)
            c->setText(a->text());
        c->setProperty("obsluga", obsluga);
    };
    for (int s = 1; s <= MAKS_SESJI; ++s)
        kopiuj(pozycja_slotu(s), pozycja_slotu_popup(s), true, obsluga_slotu(s));
    // The empty handler name marks an item that runs nothing; this one only takes over text and
    // visibility.
    kopiuj(QStringLiteral("MenuItem1010"), QStringLiteral("MenuItem1033"), true, QString());
    kopiuj(QStringLiteral("MenuItem1012"), QStringLiteral("MenuItem1034"), false,
           QStringLiteral("MenuItem1012Click"));
    kopiuj(QStringLiteral("MenuItem1011"), QStringLiteral("MenuItem1035"), false,
           QStringLiteral("MenuItem1011Click"));
    // The menu opens under the button, one pixel to the left: a button at (40, 10) in the window
    // with height 22 gives (39, 32), then turned into screen coordinates.
    m->popup(okno.mapToGlobal(QPoint(b->mapTo(&okno, QPoint(0, 0)).x() - 1,
                                     b->mapTo(&okno, QPoint(0, 0)).y() + b->height())));
}

void StanSesji::Timer2Timer()
{
    if (!okno.Timer2->isActive())
        return; // a tick queued before the timer was stopped
    // A tick that comes while a command runs waits for the next one.
    okno.polecenia->gdy_wolne([this] { otworz_sesje_przy_starcie(); });
}

void StanSesji::otworz_sesje_przy_starcie()
{
    // Stopped before anything else, because the opening can show messages, and while one is open
    // further ticks would arrive and start the session again.
    okno.Timer2->stop();
    okno.slad(QStringLiteral("1:793"));
    // A file from the command line stays open; the session opens beside it.
    otworz_sesje(SESJA_AUTO, &okno, !uruchamianie(okno).otwarto_plik_z_wiersza_polecen);
    const StanUstawien &u = okno.ustawienia;
    // The automatic update check starts from here only when both settings are "1", and only after
    // the session has been opened.
    if (u.powiadomienie_o_nowej_wersji == QLatin1String("1") && u.otwieraj_ostatnie_pliki == QLatin1String("1")) {
        if (KlientAktualizacji *k = uruchamianie(okno).aktualizacja)
            k->watek_automatycznego_sprawdzania_aktualizacji();
    }
}

void zarejestruj_zapisane_sesje(TForm1 &okno)
{
    // To be called once per window: the connections below are added anew on each call, so a second
    // call would make one click on a pop-up item run its command twice. The lambdas keep a
    // reference to this state, which lives as long as the window.
    StanSesji &s = stan_sesji(okno);
    TForm1 *o = &okno;
    RejestrOkien &okna = rejestr_okien(okno);
    // Only the ways to make the dialogs are handed over here; no dialog is created yet.
    okna.zglos_okno(58, [o] { return new TForm58(*o); });
    okna.zglos_okno(60, [o] { return new TForm60(*o); });
    okna.po_utworzeniu(43, [&s](QWidget *f) {
        // Form43 gets a function rather than a list, so it sees the names as they are when it
        // asks.
        static_cast<TForm43 *>(f)->nazwy_sesji = [&s] { return s.nazwy_menu(); };
    });

    for (int slot = 1; slot <= MAKS_SESJI; ++slot)
        okno.rejestr.dodaj(obsluga_slotu(slot), [&s, slot](QObject *) { s.slot_sesji_kliknieto(slot); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem1011Click"), [&s](QObject *) { s.MenuItem1011Click(); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem1012Click"), [&s](QObject *) { s.MenuItem1012Click(); });
    okno.rejestr.dodaj(QStringLiteral("SpeedButton151Click"), [&s](QObject *) { s.SpeedButton151Click(); });
    // A session opens beside, or in place of, whatever tabs there are.
    for (int slot = 1; slot <= MAKS_SESJI; ++slot)
        okno.rejestr.oznacz_bez_karty(obsluga_slotu(slot));
    for (const char *n : {"MenuItem1011Click", "MenuItem1012Click", "SpeedButton151Click"})
        okno.rejestr.oznacz_bez_karty(QString::fromLatin1(n));

    // The pop-up's items run what the toolbar button copied onto them.
    auto podlacz = [o](const QString &nazwa) {
        if (QAction *c = o->pozycja(nazwa))
            QObject::connect(c, &QAction::triggered, o, [o, c] {
                // The handler's name is read at the moment of the click, so it is the one copied
                // when the pop-up was last opened; until then it is empty and nothing runs.
                const QString obsluga = c->property("obsluga").toString();
                if (!obsluga.isEmpty())
                    o->uruchom(obsluga, c);
            });
    };
    for (int slot = 1; slot <= MAKS_SESJI; ++slot)
        podlacz(pozycja_slotu_popup(slot));
    podlacz(QStringLiteral("MenuItem1034"));
    podlacz(QStringLiteral("MenuItem1035"));

    if (okno.Timer2)
        QObject::connect(okno.Timer2, &QTimer::timeout, &s, [&s] { s.Timer2Timer(); });
    if (okno.powloka) {
        // The shell reaches the session code through these two functions, so without a shell
        // object there is nothing to set.
        okno.powloka->wczytaj_nazwy_sesji = [&s](quint8 tryb) { s.wczytaj_nazwy_sesji(tryb); };
        okno.powloka->zapisz_sesje_auto = [&s] { s.zapisz_sesje_auto(); };
    }
}
