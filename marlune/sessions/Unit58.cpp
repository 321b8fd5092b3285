// Form58, "Menedżer sesji".
#include "Unit58.h"

#include "MagazynSesji.h"
#include "ZapisaneSesje.h"
#include "documents/DokumentyDodatki.h"
#include "documents/Unit43.h"
#include "shell/Funkcje.h"
#include "shell/PodpowiedziList.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cerrno>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

namespace {

// Shows the saved sessions with the files and other data of the selected one, and lets the user
// save, open, rename and delete sessions or open a single file. The object from stan_sesji loads
// the lists and opens or saves sessions, while renaming and deleting go straight to the sesje
// functions. A selection made by the user reaches ListBox1SelectionChange, which updates the
// buttons and loads the details. Selections made by the code run under a QSignalBlocker, so that
// code has to do both steps itself.
const QString MARLUNE = QStringLiteral("Marlune");

// Builds a list owned by rodzic. Single selection matters to the handlers, which take the front of
// selectedItems() as the one choice.
QListWidget *lista(QWidget *rodzic, const char *nazwa, const QString &opis, int w, int h)
{
    auto *l = new QListWidget(rodzic);
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setAccessibleName(opis);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->setFixedSize(w, h);
    wlacz_podpowiedzi_listy(l);
    return l;
}

QPushButton *przycisk(QWidget *rodzic, const char *nazwa, const QString &podpis, const char *ikona)
{
    auto *b = new QPushButton(QIcon::fromTheme(QString::fromLatin1(ikona)), podpis, rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    // Push buttons in a QDialog are auto-default unless told otherwise; turning this off keeps
    // Enter from pressing whichever of these has the focus.
    b->setAutoDefault(false);
    b->setFixedSize(126, 30);
    return b;
}

} // namespace

TForm58::TForm58(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form58"));
    setWindowTitle(QStringLiteral("Menedżer sesji"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Zapisane sesje"), this);
    Label2 = new QLabel(QStringLiteral("Pliki zapisane w wybranej sesji"), this);
    Label3 = new QLabel(QStringLiteral("Inne dane zapisane w wybranej sesji"), this);
    ListBox1 = lista(this, "ListBox1", Label1->text(), 420, 186);
    ListBox2 = lista(this, "ListBox2", Label2->text(), 420, 110);
    ListBox3 = lista(this, "ListBox3", Label3->text(), 420, 76);
    Label1->setBuddy(ListBox1);
    Label2->setBuddy(ListBox2);
    Label3->setBuddy(ListBox3);
    BitBtn1 = przycisk(this, "BitBtn1", QStringLiteral("Zapisz bieżącą"), "document-save");
    BitBtn2 = przycisk(this, "BitBtn2", QStringLiteral("Otwórz"), "document-open");
    BitBtn3 = przycisk(this, "BitBtn3", QStringLiteral("Zmień nazwę"), "edit-rename");
    BitBtn5 = przycisk(this, "BitBtn5", QStringLiteral("Usuń"), "edit-delete");
    BitBtn6 = przycisk(this, "BitBtn6", QStringLiteral("Usuń wszystkie"), "edit-clear");
    BitBtn7 = przycisk(this, "BitBtn7", QStringLiteral("Otwórz plik"), "document-open");
    Image5 = new QLabel(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setPixmap(QIcon::fromTheme(QStringLiteral("document-multiple")).pixmap(128, 128));
    Image5->setAlignment(Qt::AlignCenter);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Zamknij"), true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));

    auto *siatka = new QGridLayout;
    siatka->addWidget(Label1, 0, 0);
    siatka->addWidget(ListBox1, 1, 0, Qt::AlignTop);
    auto *kolumna = new QVBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5, BitBtn6})
        kolumna->addWidget(b);
    kolumna->addStretch(1);
    siatka->addLayout(kolumna, 1, 1);
    siatka->addWidget(Label2, 2, 0);
    siatka->addWidget(ListBox2, 3, 0);
    auto *kolumna2 = new QVBoxLayout;
    kolumna2->addWidget(BitBtn7);
    kolumna2->addWidget(Image5, 1);
    // Starts at row 3 and spans three rows, so the button and the picture stand beside ListBox2,
    // Label3 and ListBox3 together.
    siatka->addLayout(kolumna2, 3, 1, 3, 1);
    siatka->addWidget(Label3, 4, 0);
    siatka->addWidget(ListBox3, 5, 0);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(Button1);
    dol->addStretch(1);
    uklad->addLayout(dol);
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    // Without this chain Tab would follow the order of creation, in which all three lists come
    // before the buttons. Each pair links a widget to the next, so the array must stay in visiting
    // order.
    QWidget *kolejnosc[] = {ListBox1, BitBtn1, BitBtn2, BitBtn3, BitBtn5, BitBtn6, ListBox2, BitBtn7, ListBox3, Button1};
    for (size_t i = 1; i < std::size(kolejnosc); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    // Clicking a row that is already selected changes no selection, so the click has its own
    // handler; it refreshes the buttons but does not load the details again.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm58::ListBox1SelectionChange);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, &TForm58::ListBox2SelectionChange);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox2DblClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm58::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm58::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm58::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm58::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm58::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TForm58::BitBtn7Click);
    connect(Button1, &QPushButton::clicked, this, &TForm58::Button1Click);
}

// Replaces the session names, skipping empty ones, and leaves no row selected. Since the list is
// silenced meanwhile, the caller has to bring the buttons and the details up to date afterwards.
void TForm58::wypelnij_liste_sesji(const QStringList &nazwy)
{
    // Clearing a list with a selected row would otherwise set off ListBox1SelectionChange, and a
    // load of details, in the middle of the refill.
    const QSignalBlocker cisza(ListBox1);
    ListBox1->clear();
    for (const QString &n : nazwy)
        if (!n.isEmpty())
            ListBox1->addItem(n);
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    ustaw_przewijanie_poziome_listy(ListBox1);
}

// An empty result means no selection; it cannot be confused with a session, because
// wypelnij_liste_sesji never adds an empty name.
QString TForm58::wybrana_sesja() const
{
    const QList<QListWidgetItem *> w = ListBox1->selectedItems();
    return w.isEmpty() ? QString() : w.front()->text();
}

// Derives the button states from the lists as they are now, so it must run after any change made
// with signals blocked. Opening, renaming and deleting need a selected session, deleting all needs
// at least one row, and opening a file needs a selected file.
void TForm58::uaktualnij_przyciski()
{
    const bool wybrana = !ListBox1->selectedItems().isEmpty();
    BitBtn2->setEnabled(wybrana);
    BitBtn3->setEnabled(wybrana);
    BitBtn5->setEnabled(wybrana);
    BitBtn6->setEnabled(ListBox1->count() > 0);
    BitBtn7->setEnabled(!ListBox2->selectedItems().isEmpty());
}

void TForm58::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

// The order matters: the names are read first, then the first row is selected, and only then are
// the details loaded for that row.
void TForm58::FormShow()
{
    okno_.slad(QStringLiteral("58:1"));
    BitBtn7->setEnabled(false);
    StanSesji &s = stan_sesji(okno_);
    s.wczytaj_nazwy_sesji(2);
    if (ListBox1->count() > 0) {
        // Selecting row 0 silently avoids loading the details twice, once from the signal and once
        // from the explicit call below.
        const QSignalBlocker cisza(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    uaktualnij_przyciski();
    s.wczytaj_dane_sesji(this);
    ListBox1->setFocus();
}

void TForm58::ListBox1Click()
{
    uaktualnij_przyciski();
}

// Serves mouse and keyboard alike, since both end in itemSelectionChanged.
void TForm58::ListBox1SelectionChange()
{
    okno_.slad(QStringLiteral("58:9"));
    uaktualnij_przyciski();
    stan_sesji(okno_).wczytaj_dane_sesji(this);
}

void TForm58::ListBox1DblClick()
{
    BitBtn2Click();
}

void TForm58::ListBox2SelectionChange()
{
    okno_.slad(QStringLiteral("58:11"));
    BitBtn7->setEnabled(!ListBox2->selectedItems().isEmpty());
}

void TForm58::ListBox2DblClick()
{
    // BitBtn7Click answers a missing selection with a message; this test keeps a double click from
    // bringing it up.
    if (!ListBox2->selectedItems().isEmpty())
        BitBtn7Click();
}

// Runs after a confirmed deletion whether it succeeded or failed, so the window shows what is
// really stored. The names come first because the details depend on the selection they leave.
void TForm58::odswiez_po_zmianie()
{
    stan_sesji(okno_).wczytaj_nazwy_sesji(2);
    uaktualnij_przyciski();
    stan_sesji(okno_).wczytaj_dane_sesji(this);
}

void TForm58::BitBtn1Click()
{
    okno_.slad(QStringLiteral("58:2"));
    stan_sesji(okno_).zapisz_biezaca_sesje(this);
    // Saving can add the first session to an empty list, and then deleting all has to become
    // available.
    uaktualnij_przyciski();
}

void TForm58::BitBtn2Click()
{
    okno_.slad(QStringLiteral("58:3"));
    const QString nazwa = wybrana_sesja();
    if (nazwa.isEmpty() || ListBox1->count() == 0)
        return;
    // Opening a session ends the manager's work, so the dialog closes without refreshing its
    // lists.
    stan_sesji(okno_).otworz_sesje(nazwa, this);
    accept();
}

void TForm58::BitBtn3Click()
{
    okno_.slad(QStringLiteral("58:4"));
    const QString stara = wybrana_sesja();
    if (stara.isEmpty())
        return;
    TForm43 *d = dokumenty_dodatki(okno_).Form43();
    // Form43 must be set up before it runs, here for renaming and starting from the old name. The
    // outcome is read from okno_anulowane and Edit1, not from what wykonaj_dialog returns.
    d->przygotuj(TForm43::Nazywane::ZmienianaSesja, TForm43::TYTUL_ZMIANY_SESJI, QStringLiteral("Nowa nazwa sesji"), 100, stara);
    platform::wykonaj_dialog(d);
    if (d->okno_anulowane)
        return;
    const QString nowa = d->Edit1->text();
    if (!sesje::zmien_nazwe_sesji(stara, nowa)) {
        // errno is copied at once, because building the text or showing the message could
        // overwrite it before the code is used.
        const int kod = errno;
        okno_.odpowiedz_komunikatu = pokaz_komunikat(this, sesje::komunikat_aktualizacji(kod), MARLUNE,
                                                     platform::MB_OK | platform::MB_ICONERROR);
    }
    // The names are read again after a failed rename too, so the list follows the store and not
    // the attempt.
    stan_sesji(okno_).wczytaj_nazwy_sesji(2);
    // The row is looked up by name, as its old index may no longer fit the reread list. The match
    // is exact and minds case: "Praca" does not find "praca".
    const QList<QListWidgetItem *> znalezione = ListBox1->findItems(nowa, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!znalezione.isEmpty()) {
        // Blocked so that the details load once, through the call below, which also runs when no
        // row was found.
        const QSignalBlocker cisza(ListBox1);
        ListBox1->setCurrentItem(znalezione.front());
    }
    stan_sesji(okno_).wczytaj_dane_sesji(this);
    uaktualnij_przyciski();
}

void TForm58::BitBtn5Click()
{
    okno_.slad(QStringLiteral("58:8"));
    const QString nazwa = wybrana_sesja();
    if (nazwa.isEmpty())
        return;
    okno_.odpowiedz_komunikatu =
        pokaz_komunikat(this, QStringLiteral("Czy na pewno usunąć sesję '") + nazwa + QStringLiteral("'?"),
                        MARLUNE, platform::MB_YESNO | platform::MB_ICONWARNING);
    if (okno_.odpowiedz_komunikatu == platform::IDYES) {
        // A single session goes as a list of one, through the same function that deletes them all.
        if (!sesje::usun_sesje({nazwa})) {
            const int kod = errno;
            okno_.odpowiedz_komunikatu = pokaz_komunikat(this, sesje::komunikat_aktualizacji(kod), MARLUNE,
                                                         platform::MB_OK | platform::MB_ICONERROR);
        }
        odswiez_po_zmianie();
    }
    uaktualnij_przyciski();
}

void TForm58::BitBtn6Click()
{
    okno_.slad(QStringLiteral("58:5"));
    // The names come from the rows on screen, so the sessions to be deleted are the ones the user
    // sees.
    QStringList nazwy;
    for (int i = 0; i < ListBox1->count(); ++i)
        nazwy << ListBox1->item(i)->text();
    if (nazwy.isEmpty())
        return;
    // A lone session is named in the question, as in BitBtn5Click; two or more get the general
    // wording.
    const QString pytanie = nazwy.size() == 1
                                ? QStringLiteral("Czy na pewno usunąć sesję '") + nazwy.front() + QStringLiteral("'?")
                                : QStringLiteral("Czy na pewno usunąć WSZYSTKIE zapisane sesje?");
    okno_.odpowiedz_komunikatu =
        pokaz_komunikat(this, pytanie, MARLUNE, platform::MB_YESNO | platform::MB_ICONWARNING);
    if (okno_.odpowiedz_komunikatu != platform::IDYES)
        return;
    // One commit: either every session goes or none does.
    if (!sesje::usun_sesje(nazwy)) {
        const int kod = errno;
        okno_.odpowiedz_komunikatu = pokaz_komunikat(this, sesje::komunikat_aktualizacji(kod), MARLUNE,
                                                     platform::MB_OK | platform::MB_ICONERROR);
    }
    odswiez_po_zmianie();
}

void TForm58::BitBtn7Click()
{
    okno_.slad(QStringLiteral("58:10"));
    const QList<QListWidgetItem *> w = ListBox2->selectedItems();
    // The button is disabled while no file is selected, so the message covers calls that arrive
    // some other way.
    if (w.isEmpty()) {
        okno_.odpowiedz_komunikatu = pokaz_komunikat(
            this, QStringLiteral("Należy najpierw wybrać plik z listy danych zapisanych w sesji."), MARLUNE,
            platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The row's text itself identifies the file to open. The manager stays open afterwards, unlike
    // after opening a whole session, so several files can be opened in turn.
    stan_sesji(okno_).otworz_plik_z_sesji(w.front()->text(), this);
}

void TForm58::Button1Click()
{
    okno_.slad(QStringLiteral("58:6"));
    // Saving, renaming and deleting take effect at their own buttons, so closing has nothing left
    // to confirm or undo.
    accept();
}
