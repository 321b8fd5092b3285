// The recent-files menu. The captions of the ten main-menu entry items are
// the working copy of the list ("&" doubled); lista_ostatnio_otwieranych
// holds the same paths, and both change together.
#include "MenuOstatnich.h"

#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "shell/Funkcje.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <cerrno>
#include <stdexcept>

#include <komunikat.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// Ties one place in the list to the names that serve it. The strings are literals, so nothing here
// is owned or freed.
struct SlotOstatnich {
    const char *pozycja;    // main-menu item
    const char *blizniak;   // its twin in PM_OstatnioOtwierane
    // The name under which zarejestruj_menu_ostatnich binds the handler that opens this slot.
    const char *obsluga;
    // Passed to okno.slad by otworz_ostatni before the entry is opened.
    const char *slad;
};

// Menu order: the slot is the position, not the number in the name.
constexpr std::array<SlotOstatnich, 10> sloty = {{
    {"MenuItem127", "MenuItem106", "MenuItem127Click", "1:224"},
    {"MenuItem130", "MenuItem153", "MenuItem130Click", "1:227"},
    {"MenuItem136", "MenuItem154", "MenuItem136Click", "1:233"},
    {"MenuItem135", "MenuItem156", "MenuItem135Click", "1:232"},
    {"MenuItem134", "MenuItem436", "MenuItem134Click", "1:231"},
    {"MenuItem138", "MenuItem438", "MenuItem138Click", "1:234"},
    {"MenuItem139", "MenuItem439", "MenuItem139Click", "1:235"},
    {"MenuItem140", "MenuItem440", "MenuItem140Click", "1:236"},
    {"MenuItem141", "MenuItem441", "MenuItem141Click", "1:237"},
    {"MenuItem142", "MenuItem442", "MenuItem142Click", "1:238"},
}};

// Undoes do_podpisu: the caption "R&&D.html" gives back the path "R&D.html". A caption used as a
// path without this step would name another file.
QString z_podpisu(QString podpis)
{
    podpis.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return podpis;
}

// Qt takes a single "&" in an action's text as the mark of a shortcut letter and hides it, so each
// one in a path is doubled before it becomes a caption.
QString do_podpisu(QString sciezka)
{
    sciezka.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return sciezka;
}

// QFileInfo follows symbolic links, so a link whose target is gone counts as missing, and one that
// leads to a folder is no file.
bool istnieje_plik(const QString &sciezka)
{
    const QFileInfo f(sciezka);
    return f.exists() && !f.isDir();
}

// Writes values "1" to "10"; only the write of "1" decides. On failure
// `blad` holds errno of that write.
bool zapisz_liste(const std::array<QString, 10> &lista, int &blad)
{
    bool udany = true;
    blad = 0;
    for (int k = 0; k < 10; ++k) {
        // Cleared before each write, so that a value left by an earlier call is not taken for the
        // reason of this failure.
        errno = 0;
        // Value names count from 1 and the array from 0: lista[0] is stored as "1". An empty array
        // therefore clears the stored list by writing ten empty strings.
        const bool ok = zapisz_do_rejestru_Marlune(klucz_ostatnio_otwieranych, QString::number(k + 1),
                                                   lista[std::size_t(k)]);
        if (k == 0) {
            udany = ok;
            // Copied at once, because the next round sets errno to 0 again. It has a meaning only
            // when the function returns false.
            blad = errno;
        }
    }
    return udany;
}

void kom_blad_zapisu(TForm1 &okno, int blad)
{
    okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, opis_bledu_zapisu_ustawien(blad), QStringLiteral("Marlune"),
                                                platform::MB_OK | platform::MB_ICONERROR);
}

// The list is empty: the submenu and the toolbar button go away.
void wyczysc_menu(TForm1 &okno)
{
    // Touches only the window and the list in memory. Both callers run it after zapisz_liste has
    // stored an empty list, so that the menu does not go away while the entries are still stored.
    Dokumenty &s = stan(okno);
    for (QString &w : s.lista_ostatnio_otwieranych)
        w.clear();
    s.liczba_ostatnio_otwieranych = 0;
    if (QAction *a = pozycja(okno, "MenuItem125"))
        a->setVisible(false);
    if (QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton62")))
        b->setEnabled(false);
    for (const SlotOstatnich &slot : sloty)
        if (QAction *a = pozycja(okno, slot.pozycja))
            a->setVisible(false);
}

// The pop-up twins run the main-menu item through here instead of calling its handler. A name
// without an item does nothing.
void uruchom_pozycje(TForm1 &okno, const char *nazwa)
{
    if (QAction *a = pozycja(okno, nazwa))
        okno.wyzwol_wewnatrz(a);
}

} // namespace

// Slots count from 1: slot 3 takes sloty[2], that is MenuItem136. ost_otwierane looks the number
// up in its own table in Otwieranie.cpp, so the two tables must keep the same order.
void otworz_ostatni(TForm1 &okno, int slot)
{
    if (slot < 1 || slot > 10)
        throw std::out_of_range("recent entry");
    okno.slad(QString::fromLatin1(sloty[std::size_t(slot - 1)].slad));
    ost_otwierane(okno, slot);
}

void MenuItem655Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:487"));
    Dokumenty &s = stan(okno);
    // A refusal left from an earlier command would otherwise end the loop after the first entry.
    s.odmowa_nowej_karty = false;
    // Going upwards reaches each entry once although the list is reordered on the way. With A, B,
    // C, opening B at k = 1 gives B, A, C, and k = 2 still finds C.
    for (int k = 0; k < 10; ++k) {
        // Read now: every open moves its entry to the top.
        QAction *a = pozycja(okno, sloty[std::size_t(k)].pozycja);
        if (a && !a->text().isEmpty())
            okno.wyzwol_wewnatrz(a);
        // A refused new tab ends the run, as the entries after it would meet the same limit. After
        // the tenth there is nothing left to stop, so the first tab is still made active below.
        if (k < 9 && s.odmowa_nowej_karty) {
            s.odmowa_nowej_karty = false;
            return;
        }
    }
    okno.PageControl1->setCurrentIndex(0);
}

void MenuItem657Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:488"));
    uruchom_pozycje(okno, "MenuItem655");
}

void MenuItem660Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:491"));
    Dokumenty &s = stan(okno);
    // The paths that stay, moved up without gaps in their old order; the places after them stay
    // empty. With A, B, C and B missing it holds A, C and eight empty strings, with przed = 3 and
    // k = 2.
    std::array<QString, 10> zostaja;
    int przed = 0;
    int k = 0;
    for (const SlotOstatnich &slot : sloty) {
        const QAction *a = pozycja(okno, slot.pozycja);
        const QString sciezka = a ? z_podpisu(a->text()) : QString();
        // An empty place is not counted in przed, so that it does not look like a removed file
        // below.
        if (sciezka.isEmpty())
            continue;
        ++przed;
        if (istnieje_plik(sciezka))
            zostaja[std::size_t(k++)] = sciezka;
    }
    int blad = 0;
    // Also reached when the list was empty from the start; the next test then returns. If files
    // were removed, the code goes on and empties the captions too, which wyczysc_menu leaves
    // alone.
    if (k == 0) {
        if (zapisz_liste({}, blad))
            wyczysc_menu(okno);
        else
            kom_blad_zapisu(okno, blad);
    }
    // No entry was dropped, so the store and the captions already match.
    if (k == przed)
        return;
    if (!zapisz_liste(zostaja, blad))
        kom_blad_zapisu(okno, blad);
    // All ten places are written, not just the first k, so that the captions of entries that moved
    // up do not stay behind in their old places.
    for (std::size_t j = 0; j < sloty.size(); ++j) {
        const QString podpis = do_podpisu(zostaja[j]);
        s.lista_ostatnio_otwieranych[j] = zostaja[j];
        for (const char *nazwa : {sloty[j].pozycja, sloty[j].blizniak}) {
            if (QAction *a = pozycja(okno, nazwa)) {
                a->setText(podpis);
                // The first entry keeps its visibility.
                if (j > 0)
                    a->setVisible(!zostaja[j].isEmpty());
            }
        }
    }
    // pokaz_menu_ostatnich shows the submenu and enables the button by this count, so it has to
    // follow the list.
    s.liczba_ostatnio_otwieranych = k;
}

void MenuItem658Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:489"));
    uruchom_pozycje(okno, "MenuItem660");
}

void MenuItem661Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:492"));
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno, QStringLiteral("Czy na pewno wyczyścić listę ostatnio otwieranych plików?"),
        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONQUESTION);
    // Any answer but "Tak" leaves the list as it is.
    if (okno.odpowiedz_komunikatu != platform::IDYES)
        return;
    int blad = 0;
    // The store comes first: when it fails, the menu and the list in memory keep their entries.
    if (!zapisz_liste({}, blad)) {
        kom_blad_zapisu(okno, blad);
        return;
    }
    wyczysc_menu(okno);
}

void MenuItem659Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:490"));
    uruchom_pozycje(okno, "MenuItem661");
}

void SpeedButton62Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:541"));
    // Finds the main item and its twin by name. A slot where either is missing is skipped in the
    // loops below.
    auto para = [&](const SlotOstatnich &slot) {
        return std::pair{pozycja(okno, slot.pozycja), pozycja(okno, slot.blizniak)};
    };
    // The twins are brought up to date only as the list drops down, because pokaz_menu_ostatnich
    // and update_ostatnio_otwierane change the main-menu items alone.
    for (const SlotOstatnich &slot : sloty)
        if (auto [m, p] = para(slot); m && p)
            p->setVisible(m->isVisible());
    for (const SlotOstatnich &slot : sloty)
        if (auto [m, p] = para(slot); m && p)
            p->setText(m->text());
    for (const SlotOstatnich &slot : sloty)
        if (auto [m, p] = para(slot); m && p)
            p->setShortcuts(m->shortcuts());
    QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton62"));
    QMenu *menu = okno.popup(QStringLiteral("PM_OstatnioOtwierane"));
    // The point is in the button's own coordinates, so the menu opens right under its lower edge,
    // one pixel to the left.
    if (b && menu)
        menu->popup(b->mapToGlobal(QPoint(-1, b->height())));
}

void zarejestruj_menu_ostatnich(TForm1 &okno)
{
    TForm1 *o = &okno;
    // Opening a recent file needs no tab of its own.
    for (int k = 1; k <= 10; ++k) {
        const QString nazwa = QString::fromLatin1(sloty[std::size_t(k - 1)].obsluga);
        // The window pointer and k are captured by value: the handler runs long after this loop
        // has ended.
        okno.rejestr.dodaj(nazwa, [o, k](QObject *) { otworz_ostatni(*o, k); });
        okno.rejestr.oznacz_bez_karty(nazwa);
    }
    auto dodaj = [o](const char *nazwa, void (*f)(TForm1 &, QObject *)) {
        o->rejestr.dodaj(QString::fromLatin1(nazwa), [o, f](QObject *n) { f(*o, n); });
        o->rejestr.oznacz_bez_karty(QString::fromLatin1(nazwa));
    };
    dodaj("MenuItem655Click", MenuItem655Click);
    dodaj("MenuItem657Click", MenuItem657Click);
    dodaj("MenuItem660Click", MenuItem660Click);
    dodaj("MenuItem658Click", MenuItem658Click);
    dodaj("MenuItem661Click", MenuItem661Click);
    dodaj("MenuItem659Click", MenuItem659Click);
    dodaj("SpeedButton62Click", SpeedButton62Click);
}
