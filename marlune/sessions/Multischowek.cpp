/*
 * Turns clicks, menu commands and the editor's selection into changes of the snippets shown in the
 * main window's ListBox2. A change starts from a copy made by wstawki(), which is altered and
 * handed to zapisz_liste or zapisz_po_usunieciu; both commit to the store first and refill the
 * widget afterwards, so a failed commit leaves the widget as it was. Creating and editing go
 * through the Form55 dialog instead. The object is a child of the main window, and
 * zarejestruj_multischowek binds its handlers to the names the menus use.
 */
#include "Multischowek.h"

#include "Unit55.h"
#include "documents/Straznicy.h"
#include "publishing/Drukowanie.h"
#include "shell/Funkcje.h"
#include "shell/RejestrOkien.h"
#include "shell/Start.h"
#include "shell/Transakcja.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <cerrno>

#include <dialogi.h>
#include <komunikat.h>

namespace marlune {

QString komunikat_limitu_wstawek()
{
    return QStringLiteral("Nie można utworzyć nowej wstawki.\r\nNa liście znajduje się już maksymalna "
                          "dozwolona ilość wstawek (%1).")
        .arg(MAKS_WSTAWEK);
}

QString komunikat_dlugosci_wstawki()
{
    return QStringLiteral("Maksymalna długość wstawki to %1 znaki.\r\nKopiowany tekst został skrócony.")
        .arg(MAKS_DLUGOSC_WSTAWKI);
}

QString komunikat_bledu_zapisu_wstawek(int kod)
{
    // The registry form ignores the code. The portable form puts the system's text on a second
    // line, and an empty text adds no blank line.
    if (!magazyn_przenosny())
        return QStringLiteral("Nie można zapisać wstawek do rejestru systemowego.");
    QString tekst = QStringLiteral("Nie można zapisać wstawek do pliku konfiguracyjnego 'Wstawki.ini'.");
    const QString system = opis_bledu_systemowego(kod);
    if (!system.isEmpty())
        tekst += QStringLiteral("\r\n") + system;
    return tekst;
}

QString skroc_wstawke(const QString &tekst)
{
    return pierwsze_znaki(tekst, MAKS_DLUGOSC_WSTAWKI);
}

} // namespace marlune

using namespace marlune;

namespace {

const QString tytul = QStringLiteral("Marlune");

} // namespace

Multischowek::Multischowek(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("Multischowek"));
    QListWidget *lista = okno.ListBox2;
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // An item view receives its mouse events through the viewport, so a filter on the list itself
    // would not see the presses.
    lista->viewport()->installEventFilter(this);
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista, &QWidget::customContextMenuRequested, this, [this](const QPoint &gdzie) {
        if (QMenu *m = okno.popup(QStringLiteral("PM_Multischowek")))
            m->popup(okno.ListBox2->viewport()->mapToGlobal(gdzie));
    });
}

Multischowek &multischowek(TForm1 &okno)
{
    // The lookup depends on the object name and the parent set in the constructor. If either
    // changed, each call would build another object with another event filter on the same list.
    if (auto *m = okno.findChild<Multischowek *>(QStringLiteral("Multischowek"), Qt::FindDirectChildrenOnly))
        return *m;
    return *new Multischowek(okno);
}

TForm55 *Multischowek::Form55()
{
    return qobject_cast<TForm55 *>(rejestr_okien(okno).formularz(55));
}

QStringList Multischowek::wstawki() const
{
    QStringList lista;
    for (int i = 0; i < okno.ListBox2->count(); ++i)
        lista.append(okno.ListBox2->item(i)->text());
    return lista;
}

int Multischowek::wybrana() const
{
    const QList<QListWidgetItem *> wybrane = okno.ListBox2->selectedItems();
    // -1 stands for no selection; callers test for it before they use the row as an index.
    return wybrane.isEmpty() ? -1 : okno.ListBox2->row(wybrane.first());
}

bool Multischowek::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only mouse events reach the window; the list may be going away otherwise.
    const QEvent::Type typ = zdarzenie->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick)
        return false;
    if (obiekt != okno.ListBox2->viewport())
        return false;
    if (typ == QEvent::MouseButtonPress) {
        const auto *mysz = static_cast<QMouseEvent *>(zdarzenie);
        ListBox2MouseDown(mysz->button(), mysz->position().toPoint());
    } else {
        ListBox2DblClick(okno.ListBox2);
    }
    // The filter runs before the list's own handling, and false lets that handling follow.
    return false;
}

// Refills the widget and keeps the selection by row number, not by text. The row is read first
// because clear() drops the selection. With row 2 selected and a new list of two entries, 2 is out
// of range and no row is restored.
void Multischowek::pokaz_liste(const QStringList &lista)
{
    const int i = wybrana();
    okno.ListBox2->clear();
    okno.ListBox2->addItems(lista);
    if (i >= 0 && i < lista.size())
        okno.ListBox2->setCurrentRow(i);
}

void Multischowek::zglos_blad_zapisu(int kod, QObject *wlasciciel)
{
    auto *w = qobject_cast<QWidget *>(wlasciciel);
    // qobject_cast gives null for a null owner or one that is not a widget; the main window then
    // owns the message.
    pokaz_komunikat(w ? w : &okno, komunikat_bledu_zapisu_wstawek(kod), tytul,
                    platform::MB_OK | platform::MB_ICONERROR);
}

bool Multischowek::zapisz_liste(const QStringList &nowe, QObject *wlasciciel)
{
    TransakcjaUstawien zmiana;
    // The list position becomes the value name. Positions past the end of `nowe` are not written,
    // so a shortened list has to go through zapisz_po_usunieciu, or its old last values would stay
    // in the store.
    for (int i = 0; i < nowe.size() && i < MAKS_WSTAWEK; ++i)
        if (!nowe.at(i).isEmpty())
            zmiana.zapisz(klucz_wstawek, QString::number(i), nowe.at(i));
    // Cleared so that a code left by an earlier call cannot be reported as the reason for this
    // failure.
    errno = 0;
    if (!zmiana.zatwierdz()) {
        zglos_blad_zapisu(errno, wlasciciel);
        return false;
    }
    pokaz_liste(nowe);
    return true;
}

bool Multischowek::zapisz_po_usunieciu(const QStringList &nowe)
{
    TransakcjaUstawien zmiana;
    // Writes every slot, padding with empty strings to overwrite the values left behind when the
    // list gets shorter. Deleting row 1 of three snippets writes the first to "0", the third to
    // "1" and empty text to "2" and up.
    for (int i = 0; i < MAKS_WSTAWEK; ++i)
        zmiana.zapisz(klucz_wstawek, QString::number(i), i < nowe.size() ? nowe.at(i) : QString());
    errno = 0;
    if (!zmiana.zatwierdz()) {
        zglos_blad_zapisu(errno, &okno);
        return false;
    }
    pokaz_liste(wczytaj_wstawki());
    return true;
}

void Multischowek::ListBox2MouseDown(Qt::MouseButton, const QPoint &punkt)
{
    okno.slad(QStringLiteral("1:598"));
    // All four commands start disabled, so an empty list leaves them so. "MenuItem732" needs just
    // a non-empty list; the other three also need a selected row.
    for (const char *n : {"MenuItem724", "MenuItem725", "MenuItem726", "MenuItem732"})
        okno.wlacz_pozycje(n, false);
    QListWidget *lista = okno.ListBox2;
    if (lista->count() == 0)
        return;
    okno.wlacz_pozycje("MenuItem732", true);
    // Any button: the item under the mouse becomes the selected one; a press
    // below the last item leaves none selected.
    if (QListWidgetItem *pozycja = lista->itemAt(punkt)) {
        lista->setCurrentItem(pozycja);
    } else {
        lista->clearSelection();
        lista->setCurrentRow(-1);
    }
    if (wybrana() >= 0)
        for (const char *n : {"MenuItem724", "MenuItem725", "MenuItem726"})
            okno.wlacz_pozycje(n, true);
}

void Multischowek::wklej(QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const int i = wybrana();
    // A double click below the last snippet ends here, since the press before it cleared the
    // selection.
    if (i < 0)
        return;
    TSynEdit *e = okno.aktywny_edytor();
    // Line ends are converted to those of the target document, because a snippet may come from a
    // file with different ones. The text replaces the editor's current selection.
    e->setSelText(z_koncami_linii(okno.ListBox2->item(i)->text(), e->KoniecLinii()));
    e->setFocus();
}

void Multischowek::ListBox2DblClick(QObject *nadawca)
{
    okno.slad(QStringLiteral("1:601"));
    wklej(nadawca);
}

void Multischowek::MenuItem726Click(QObject *nadawca)
{
    okno.slad(QStringLiteral("1:599"));
    wklej(nadawca);
}

void Multischowek::MenuItem686Click(QObject *)
{
    okno.slad(QStringLiteral("1:585"));
    if (okno.ListBox2->count() >= MAKS_WSTAWEK) {
        pokaz_komunikat(&okno, komunikat_limitu_wstawek(), tytul, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    const TSynEdit *e = okno.aktywny_edytor();
    if (e && liczba_znakow(e->SelText()) > MAKS_DLUGOSC_WSTAWKI)
        pokaz_komunikat(&okno, komunikat_dlugosci_wstawki(), tytul, platform::MB_OK | platform::MB_ICONWARNING);
    TForm55 *dialog = Form55();
    // One form serves both creating and editing, so the title is set before each run;
    // MenuItem724Click sets the other one.
    dialog->setWindowTitle(TForm55::NOWA);
    platform::wykonaj_dialog(dialog);
}

void Multischowek::MenuItem724Click(QObject *)
{
    okno.slad(QStringLiteral("1:597"));
    if (wybrana() < 0)
        return;
    TForm55 *dialog = Form55();
    dialog->setWindowTitle(TForm55::EDYCJA);
    platform::wykonaj_dialog(dialog);
}

void Multischowek::MenuItem725Click(QObject *)
{
    okno.slad(QStringLiteral("1:600"));
    const int i = wybrana();
    if (i < 0)
        return;
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, QStringLiteral("Czy na pewno usunąć aktualnie wybraną wstawkę?"), tytul,
                        platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (okno.odpowiedz_komunikatu != platform::IDYES)
        return;
    QStringList nowe = wstawki();
    // Works on a copy: the widget still shows the snippet until the commit has succeeded.
    nowe.removeAt(i);
    zapisz_po_usunieciu(nowe);
}

void Multischowek::MenuItem732Click(QObject *)
{
    okno.slad(QStringLiteral("1:605"));
    // A single snippet is removed without a question; two or more need a confirmation.
    if (okno.ListBox2->count() >= 2) {
        okno.odpowiedz_komunikatu =
            pokaz_komunikat(&okno, QStringLiteral("Czy na pewno usunąć wszystkie wstawki?"), tytul,
                            platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDYES)
            return;
    }
    // An empty list makes zapisz_po_usunieciu blank every slot in one commit.
    zapisz_po_usunieciu({});
}

void Multischowek::kopiuj_zaznaczenie()
{
    // Checked before the append because zapisz_liste stops at MAKS_WSTAWEK values, so an extra
    // entry would be shown in the list but not stored.
    if (okno.ListBox2->count() >= MAKS_WSTAWEK) {
        pokaz_komunikat(&okno, komunikat_limitu_wstawek(), tytul, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    const TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    const QString zaznaczenie = e->SelText();
    if (zaznaczenie.isEmpty())
        return; // the command is enabled only with a selection
    if (liczba_znakow(zaznaczenie) > MAKS_DLUGOSC_WSTAWKI)
        pokaz_komunikat(&okno, komunikat_dlugosci_wstawki(), tytul, platform::MB_OK | platform::MB_ICONWARNING);
    // The new snippet goes last: with three in the list it is stored under "3" and earlier values
    // keep their names.
    zapisz_liste(wstawki() << skroc_wstawke(zaznaczenie));
}

void Multischowek::MenuItem729Click(QObject *)
{
    okno.slad(QStringLiteral("1:603"));
    kopiuj_zaznaczenie();
}

void Multischowek::MenuItem730Click(QObject *)
{
    okno.slad(QStringLiteral("1:604"));
    kopiuj_zaznaczenie();
}

void zarejestruj_multischowek(TForm1 &okno)
{
    // The constructor uses ListBox2 at once, so the list must exist before this call. The handlers
    // keep the raw pointer `m`, which stays valid as long as the main window owns the object.
    Multischowek *m = &multischowek(okno);
    TForm1 *o = &okno;
    rejestr_okien(okno).zglos_okno(55, [o] { return new TForm55(*o); });
    using Metoda = void (Multischowek::*)(QObject *);
    const std::pair<const char *, Metoda> obslugi[] = {
        {"MenuItem726Click", &Multischowek::MenuItem726Click},
        {"MenuItem686Click", &Multischowek::MenuItem686Click},
        {"MenuItem724Click", &Multischowek::MenuItem724Click},
        {"MenuItem725Click", &Multischowek::MenuItem725Click},
        {"MenuItem732Click", &Multischowek::MenuItem732Click},
        {"MenuItem729Click", &Multischowek::MenuItem729Click},
        {"MenuItem730Click", &Multischowek::MenuItem730Click},
    };
    for (const auto &[nazwa, metoda] : obslugi)
        okno.rejestr.dodaj(QString::fromLatin1(nazwa), [m, metoda](QObject *n) { (m->*metoda)(n); });
}
