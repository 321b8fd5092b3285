// Closing tabs: the close core behind MenuItem225 and the commands that
// close the active, the other, all, or the saved tabs.
#include "Dokumenty.h"
#include "Straznicy.h"
#include "Wewnetrzne.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <komunikat.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// The tab control never leaves the parked page active.
void aktywuj_widoczna(TForm1 &okno)
{
    QTabWidget *p = okno.PageControl1;
    const int i = p->currentIndex();
    if (i >= 0 && !p->isTabVisible(i))
        wybierz_sasiednia_karte(okno, false);
}

void oproznij_ostatni_dokument(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    const int i = okno.PageControl1->currentIndex();
    if (e) {
        const QString podswietlacz = e->podswietlacz();
        e->setReadOnly(false);
        zapomnij_plik(e);
        e->ustaw_podswietlacz(QString());
        e->ustaw_bajty_utf8({});
        e->ustaw_podswietlacz(podswietlacz);
    }
    okno.biezacy_plik = BEZ_NAZWY;
    ustaw_tytul_okna(okno, BEZ_NAZWY, false);
    okno.ustaw_podpis_karty(i, BEZ_NAZWY);
    okno.sciezki_kart.at(i) = BEZ_NAZWY;
    okno.tylko_do_odczytu_kart.at(i) = false;
    okno.jezyk_kart.at(i) = QStringLiteral("HTML 5");
    okno.kodowanie_kart.at(i) = etykieta_kodowania(StronaKodowa::UTF8);
    okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
    okno.StatusBar1->ustaw_tekst(7, PRZEDROSTEK_JEZYKA + QStringLiteral("HTML 5"));
    if (QAction *a = pozycja(okno, "MenuItem493"))
        okno.wyzwol_wewnatrz(a);
    usun_wszystkie_zakladki(okno);
    if (e)
        e->setModified(false);
    schowaj_wyniki_walidacji(okno);
    if (e)
        e->setFocus();
}

// Closes the active tab; its state goes with its page. The designed page
// is never freed: it is hidden and parked last, without its document.
void usun_karte(TForm1 &okno)
{
    QTabWidget *p = okno.PageControl1;
    const int k = p->currentIndex();
    if (!karta_zaparkowana(okno)) {
        if (p->widget(k) != okno.TabSheet1) {
            delete p->widget(k);
            aktywuj_widoczna(okno);
        } else {
            if (TSynEdit *e = okno.edytor_karty(k)) {
                e->setReadOnly(false);
                e->ustaw_bajty_utf8({});
            }
            stan_karty(okno.TabSheet1) = StanKarty{};
            p->setTabVisible(k, false);
            if (k + 1 < p->count()) {
                p->setTabVisible(k + 1, false);
                p->setTabVisible(k + 1, true);
            }
            okno.ustaw_podpis_karty(k, QString());
            if (k + 1 < p->count())
                p->setCurrentIndex(k + 1);
            p->tabBar()->moveTab(k, p->count() - 1);
            aktywuj_widoczna(okno);
        }
    } else {
        QWidget *strona = p->widget(k);
        p->tabBar()->moveTab(p->indexOf(okno.TabSheet1), 0);
        delete strona;
        p->tabBar()->moveTab(p->indexOf(okno.TabSheet1), p->count() - 1);
        aktywuj_widoczna(okno);
    }
    const int i = p->currentIndex();
    if (i >= 0) {
        okno.biezacy_plik = okno.sciezki_kart.at(i);
        ustaw_tytul_okna(okno, okno.biezacy_plik, okno.tylko_do_odczytu_kart.at(i));
    }
}

// Makes the page active and closes it through the close core.
void zamknij_strone(TForm1 &okno, QWidget *strona)
{
    okno.PageControl1->setCurrentWidget(strona);
    odswiez_pasek_kart(okno);
    ustaw_menu_zamykania_karty(okno);
    stan(okno).zamykanie_anulowane = false;
    if (QAction *a = pozycja(okno, "MenuItem225"))
        okno.wyzwol_wewnatrz(a);
}

// Document pages in page order.
QList<QPointer<QWidget>> strony_dokumentow(TForm1 &okno)
{
    QList<QPointer<QWidget>> wynik;
    QTabWidget *p = okno.PageControl1;
    for (int i = 0; i < p->count(); ++i)
        if (p->isTabVisible(i) && !(p->widget(i) == okno.TabSheet1 && karta_zaparkowana(okno)))
            wynik << p->widget(i);
    return wynik;
}

} // namespace

void MenuItem225Click(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:310"));
    Dokumenty &s = stan(okno);
    wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
    // The tab asked about is the tab closed, whatever was made active while
    // the question was shown.
    KartaPolecenia karta(okno);
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    if (e->Modified()) {
        if (s.zamykanie_po_usunieciu_pliku) {
            s.zamykanie_po_usunieciu_pliku = false;
            okno.odpowiedz_komunikatu = pokaz_komunikat(
                &okno,
                QStringLiteral("Plik '") + okno.biezacy_plik
                    + QStringLiteral("' został usunięty, lecz w edytorze otwarta jest jego kopia z "
                                     "wprowadzonymi zmianami.\r\nCzy chcesz zapisać znalezioną kopię "
                                     "pliku, np. pod inną nazwą?"),
                QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
            if (!karta.wroc())
                return;
            if (okno.odpowiedz_komunikatu == platform::IDYES) {
                if (QAction *a = pozycja(okno, "MenuItem117"))
                    okno.wyzwol_wewnatrz(a);
                if (e->Modified())
                    return;
            } else {
                e->setModified(false);
            }
        } else {
            const QString tekst = okno.biezacy_plik == BEZ_NAZWY
                                      ? QStringLiteral("Plik został zmieniony.\r\nCzy chcesz go zapisać?")
                                      : QStringLiteral("Plik '") + okno.biezacy_plik
                                            + QStringLiteral("' został zmieniony.\r\nCzy chcesz go zapisać?");
            okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"),
                                                        platform::MB_YESNOCANCEL | platform::MB_ICONWARNING);
            if (!karta.wroc())
                return;
            if (okno.odpowiedz_komunikatu == platform::IDYES) {
                if (QAction *a = pozycja(okno, "MenuItem6"))
                    okno.wyzwol_wewnatrz(a);
                if (e->Modified())
                    return;
            } else if (okno.odpowiedz_komunikatu == platform::IDNO) {
                e->setModified(false);
            } else {
                s.zamykanie_anulowane = true;
                return;
            }
        }
    }
    s.zamykanie_po_usunieciu_pliku = false;
    // Its save may have asked more.
    if (!karta.wroc())
        return;
    const bool duzy = e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) >= PROG_ODDAWANIA_PAMIECI;
    QAction *zamknij = pozycja(okno, "MenuItem225");
    // The caption may be older than the tabs (set before other tabs were
    // closed): the last document is emptied whatever it says, so the window
    // never stays without one.
    if (liczba_dokumentow(okno) <= 1 || (zamknij && zamknij->text() == QLatin1String("Zamknij plik")))
        oproznij_ostatni_dokument(okno);
    else
        usun_karte(okno);
    if (duzy)
        oddaj_wolna_pamiec();

    ustaw_ikone_pierwszej_karty(okno);
    if (nadawca && nadawca == zamknij) {
        odswiez_pasek_kart(okno);
        wybierz_sasiednia_karte(okno, true);
        wybierz_sasiednia_karte(okno, false);
    }
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
    przebuduj_drzewo_kodu(okno);
}

void MenuItem601Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:473"));
    zamknij_aktywna_karte(okno);
}

void MenuItem245Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:330"));
    ustaw_menu_zamykania_karty(okno);
    QTabWidget *p = okno.PageControl1;
    const int k = p->currentIndex();
    // The kept tab goes to the front, its state with it.
    if (k > 0)
        p->tabBar()->moveTab(k, 0);
    QWidget *zostaje = p->currentWidget();
    // Each other tab is offered once: one whose save is cancelled or fails
    // stays and is not asked about again.
    for (const QPointer<QWidget> &strona : strony_dokumentow(okno)) {
        if (!strona || strona == zostaje)
            continue;
        zamknij_strone(okno, strona);
        if (stan(okno).zamykanie_anulowane)
            return;
    }
    odswiez_pasek_kart(okno);
    if (zostaje && p->indexOf(zostaje) >= 0)
        p->setCurrentWidget(zostaje);
}

void MenuItem672Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:556"));
    QSet<QWidget *> pominiete;
    const int limit = 2 * liczba_dokumentow(okno) + 2;
    for (int przebieg = 0; przebieg < limit; ++przebieg) {
        // The active tab first, then the others in page order; a tab that
        // stayed (save cancelled or failed) is passed over from then on.
        QWidget *strona = okno.PageControl1->currentWidget();
        if (!strona || pominiete.contains(strona)) {
            strona = nullptr;
            for (const QPointer<QWidget> &s : strony_dokumentow(okno))
                if (s && !pominiete.contains(s)) {
                    strona = s;
                    break;
                }
        }
        if (!strona)
            break;
        zamknij_strone(okno, strona);
        if (stan(okno).zamykanie_anulowane)
            return;
        // Still there: kept by its save, or the last document emptied in place.
        if (okno.PageControl1->indexOf(strona) >= 0)
            pominiete.insert(strona);
    }
}

void MenuItem803Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:792"));
    QTabWidget *p = okno.PageControl1;
    const int n = liczba_dokumentow(okno);
    int licznik = 0;
    for (int i = 0; i < n; ++i) {
        const QString podpis = p->tabText(i);
        if (!podpis.contains(QLatin1Char('*')) && podpis != BEZ_NAZWY)
            ++licznik;
    }
    if (licznik == 0)
        return;
    for (int przebieg = 1;; ++przebieg) {
        odswiez_pasek_kart(okno);
        wybierz_sasiednia_karte(okno, true);
        ustaw_menu_zamykania_karty(okno);
        stan(okno).zamykanie_anulowane = false;
        TSynEdit *e = okno.aktywny_edytor();
        if (e && !e->Modified() && p->tabText(p->currentIndex()) != BEZ_NAZWY) {
            if (QAction *a = pozycja(okno, "MenuItem225"))
                okno.wyzwol_wewnatrz(a);
            licznik = std::max(0, licznik - 1);
        }
        if (stan(okno).zamykanie_anulowane)
            return;
        if (licznik <= 0 || przebieg > 100)
            break;
    }
    p->setCurrentIndex(0);
    p->setCurrentIndex(p->isTabVisible(0) ? 0 : 1);
}
