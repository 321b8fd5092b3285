/*
 * Pairs a list widget with a column of buttons and keeps the selection and the enabled buttons in
 * step with its entries. Operations that edit the list choose the row to select afterwards, pass
 * it to zaznacz and then call uaktualnij_przyciski, which reads the count and current row afresh
 * and signals the owner. An event filter on the list's viewport shows a tooltip for entries too
 * wide to be read in full.
 */
#include "ListaUporzadkowana.h"

#include "Funkcje.h"
#include "Przyciski.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <komunikat.h>

namespace marlune {

ListaUporzadkowana::ListaUporzadkowana(QWidget *rodzic, const NazwyListy &nazwy)
    : QWidget(rodzic), pytanie_(nazwy.pytanie_czyszczenia)
{
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    lista = new QListWidget(this);
    lista->setObjectName(QString::fromLatin1(nazwy.lista));
    lista->setAccessibleName(nazwy.podpis);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setUniformItemSizes(true);
    // Mouse and tooltip events arrive at the viewport, not at the list itself, so the filter sits
    // there. Tracking makes moves arrive with no button held.
    lista->viewport()->installEventFilter(this);
    lista->viewport()->setMouseTracking(true);
    uklad->addWidget(lista, 1);

    kolumna_ = new QVBoxLayout;
    Usun = przycisk_dialogu(this, nazwy.usun, QStringLiteral("Usuń"));
    Wyczysc = przycisk_dialogu(this, nazwy.wyczysc, QStringLiteral("Wyczyść"));
    WGore = przycisk_dialogu(this, nazwy.w_gore, QStringLiteral("W górę"));
    WDol = przycisk_dialogu(this, nazwy.w_dol, QStringLiteral("W dół"));
    const char *ikony[] = {"list-remove", "edit-clear", "go-up", "go-down"};
    int k = 0;
    for (QPushButton *b : {Usun, Wyczysc, WGore, WDol}) {
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(ikony[k++])));
        b->setAutoDefault(false);
        kolumna_->addWidget(b);
    }
    kolumna_->addStretch(1);
    uklad->addLayout(kolumna_);

    connect(lista, &QListWidget::currentRowChanged, this, [this] { uaktualnij_przyciski(); });
    // The first call must come after all four buttons exist, as it uses each of them; on the empty
    // list it disables them all.
    uaktualnij_przyciski();
}

void ListaUporzadkowana::dodaj_przycisk(QPushButton *przycisk, bool gdy_niepusta, int miejsce)
{
    przycisk->setParent(this);
    przycisk->setAutoDefault(false);
    // The four own buttons and the stretch are the last five items, so count - 5 is the place just
    // above them. The first added button finds 5 items and goes to 0, the second finds 6 and goes
    // to 1, which keeps the order of the calls.
    kolumna_->insertWidget(miejsce < 0 ? kolumna_->count() - 5 : miejsce, przycisk);
    if (gdy_niepusta)
        gdy_niepusta_.append(przycisk);
    uaktualnij_przyciski();
}

QStringList ListaUporzadkowana::pozycje() const
{
    QStringList wynik;
    for (int i = 0; i < lista->count(); ++i)
        wynik << lista->item(i)->text();
    return wynik;
}

int ListaUporzadkowana::liczba() const { return lista->count(); }
int ListaUporzadkowana::wybrany() const { return lista->currentRow(); }

void ListaUporzadkowana::zaznacz(int indeks)
{
    lista->setCurrentRow(indeks);
    // An index outside the list, such as -1, gives a null item and selects nothing.
    if (QListWidgetItem *p = lista->item(indeks))
        p->setSelected(true);
}

void ListaUporzadkowana::dopisz(const QString &tekst)
{
    lista->addItem(tekst);
    ustaw_przewijanie_poziome_listy(lista);
    zaznacz(lista->count() - 1);
    uaktualnij_przyciski();
}

void ListaUporzadkowana::zamien_wybrany(const QString &tekst)
{
    const int i = wybrany();
    // With no current row there is nothing to replace, so the text becomes a new last entry.
    if (i < 0) {
        dopisz(tekst);
        return;
    }
    lista->item(i)->setText(tekst);
    ustaw_przewijanie_poziome_listy(lista);
    zaznacz(i);
    uaktualnij_przyciski();
}

void ListaUporzadkowana::usun_wybrany()
{
    const int i = wybrany();
    if (lista->count() == 0 || i < 0) {
        uaktualnij_przyciski();
        ustaw_przewijanie_poziome_listy(lista);
        return;
    }
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete lista->takeItem(i);
    // The entry that slides into the freed row is selected, or the new last one: removing row 2 of
    // three leaves two entries, and min(2, 1) selects row 1.
    if (lista->count() > 0)
        zaznacz(std::min(i, lista->count() - 1));
    uaktualnij_przyciski();
    ustaw_przewijanie_poziome_listy(lista);
}

bool ListaUporzadkowana::wyczysc()
{
    // With no entry or just one the question is skipped; otherwise any answer but Yes leaves the
    // list untouched.
    if (lista->count() >= 2
        && pokaz_komunikat(window(), pytanie_, QStringLiteral("Marlune"),
                           platform::MB_ICONWARNING | platform::MB_YESNO)
               != platform::IDYES)
        return false;
    wyczysc_bez_pytania();
    return true;
}

void ListaUporzadkowana::wyczysc_bez_pytania()
{
    lista->clear();
    uaktualnij_przyciski();
    ustaw_przewijanie_poziome_listy(lista);
}

void ListaUporzadkowana::w_gore()
{
    const int i = wybrany();
    if (i > 0) {
        // The entry is taken out before insertItem runs, so the target row counts in the shortened
        // list.
        lista->insertItem(i - 1, lista->takeItem(i));
        zaznacz(i - 1);
    }
    uaktualnij_przyciski();
}

void ListaUporzadkowana::w_dol()
{
    const int i = wybrany();
    if (i >= 0 && i + 1 < lista->count()) {
        // Once the entry is out, i + 1 lies behind its former neighbour: A B C with i = 0 becomes
        // B C, then B A C.
        lista->insertItem(i + 1, lista->takeItem(i));
        zaznacz(i + 1);
    }
    uaktualnij_przyciski();
}

// Runs on every change of the current row and again at the end of each operation, because the
// count can change while the row number stays the same, and a move passes through a state with one
// entry less.
void ListaUporzadkowana::uaktualnij_przyciski()
{
    const int n = lista->count();
    const int i = lista->currentRow();
    Usun->setEnabled(n > 0);
    Wyczysc->setEnabled(n > 0);
    for (QPushButton *b : std::as_const(gdy_niepusta_))
        b->setEnabled(n > 0);
    WGore->setEnabled(i > 0);
    WDol->setEnabled(i >= 0 && i + 1 < n);
    emit przyciski_uaktualnione();
}

bool ListaUporzadkowana::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == lista->viewport()) {
        if (zdarzenie->type() == QEvent::MouseMove || zdarzenie->type() == QEvent::ToolTip) {
            const QPoint p = zdarzenie->type() == QEvent::ToolTip
                                 ? static_cast<QHelpEvent *>(zdarzenie)->pos()
                                 : lista->viewport()->mapFromGlobal(QCursor::pos());
            const QModelIndex m = lista->indexAt(p);
            const int indeks = m.isValid() ? m.row() : -1;
            // A tip belongs to one row, so it goes as soon as the pointer reaches another row or
            // the empty area (-1).
            if (indeks != ostatnia_pozycja_pod_mysza_)
                QToolTip::hideText();
            ostatnia_pozycja_pod_mysza_ = indeks;
            if (zdarzenie->type() == QEvent::ToolTip) {
                const QString tekst = m.isValid() ? m.data().toString() : QString();
                const bool szeroki = !tekst.isEmpty()
                    && lista->fontMetrics().horizontalAdvance(tekst) >= lista->viewport()->width();
                if (szeroki)
                    QToolTip::showText(static_cast<QHelpEvent *>(zdarzenie)->globalPos(),
                                       podpowiedz_pozycji(tekst), lista->viewport(),
                                       lista->visualRect(m));
                else
                    QToolTip::hideText();
                // Handled here, so the list's own tooltip treatment does not follow; mouse moves
                // go on to the base class.
                return true;
            }
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

// Escaping keeps characters such as an ampersand literal inside the rich text, and the pre style
// keeps runs of spaces and stops wrapping.
QString podpowiedz_pozycji(const QString &tekst)
{
    // Rich text on purpose, so Qt's guess never turns a form line into markup.
    return QStringLiteral("<p style=\"white-space:pre\">") + tekst.toHtmlEscaped()
           + QStringLiteral("</p>");
}

} // namespace marlune
