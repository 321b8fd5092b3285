// Form33, "Lista zadań do wykonania".
#include "Unit33.h"

#include "documents/Straznicy.h"
#include "shell/Funkcje.h"
#include "shell/PodpowiedziList.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <komunikat.h>

using namespace marlune;

namespace {

// Carries a task's priority from wczytaj_zadania to the delegate, which sees the model index but
// not the Zadanie.
constexpr int ROLA_PRIORYTETU = Qt::UserRole + 1;

// Red, aqua and yellow by priority; the selected item only in bold.
class KolorZadania : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        QColor tlo = opcje.palette.color(QPalette::Base);
        QColor pismo = Qt::black;
        // An item without the role reads as 0 and is drawn black on the list's base colour.
        switch (indeks.data(ROLA_PRIORYTETU).toInt()) {
        case 1:
            tlo = Qt::red;
            pismo = Qt::white;
            break;
        case 2:
            tlo = Qt::cyan;
            break;
        case 3:
            tlo = Qt::yellow;
            break;
        default:
            break;
        }
        // The view uses one painter for several items, so font and pen must be restored or they
        // would leak into the next row.
        p->save();
        p->fillRect(opcje.rect, tlo);
        QFont f = opcje.font;
        // Selection changes the weight and not the background, which keeps the priority colour
        // visible on the selected row.
        f.setBold(opcje.state & QStyle::State_Selected);
        p->setFont(f);
        p->setPen(pismo);
        p->drawText(opcje.rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    indeks.data(Qt::DisplayRole).toString());
        if (opcje.state & QStyle::State_HasFocus) {
            p->setPen(QPen(pismo, 1, Qt::DotLine));
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height;
            // without the -1 its right and bottom edges would fall into the neighbouring area.
            p->drawRect(opcje.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
};

const QString legenda = QStringLiteral(
    "Kolor tła oznacza priorytet wykonania zadania: czerwony - wysoki, niebieski - normalny, żółty - niski");

} // namespace

TForm33::TForm33(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form33"));
    setWindowTitle(QStringLiteral("Lista zadań do wykonania"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Label2 = new QLabel(legenda, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(windowTitle());
    // The colour legend is repeated here for screen readers, together with the priority
    // wczytaj_zadania adds to each item.
    ListBox1->setAccessibleDescription(legenda);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new KolorZadania(ListBox1));
    ListBox1->setMinimumSize(560, 300);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->viewport()->installEventFilter(this);
    Label2->setBuddy(ListBox1);
    podpowiedzi = wlacz_podpowiedzi_listy(ListBox1);

    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Przejdź do wyróżnionego zadania"), true);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Zamknij"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto pozycja = [this](const char *nazwa, const QString &podpis) {
        QAction *a = PopupMenu1->addAction(podpis);
        a->setObjectName(QString::fromLatin1(nazwa));
        return a;
    };
    MenuItem1 = pozycja("MenuItem1", QStringLiteral("Przejdź do zadania"));
    MenuItem1->setIcon(QIcon::fromTheme(QStringLiteral("go-jump")));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem3 = pozycja("MenuItem3", QStringLiteral("Wysoki priorytet"));
    MenuItem4 = pozycja("MenuItem4", QStringLiteral("Normalny priorytet"));
    MenuItem5 = pozycja("MenuItem5", QStringLiteral("Niski priorytet"));
    // The group is exclusive, so checking one priority unchecks the other two.
    auto *grupa = new QActionGroup(this);
    for (QAction *a : {MenuItem3, MenuItem4, MenuItem5}) {
        a->setCheckable(true);
        grupa->addAction(a);
    }
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("MenuItem6"));
    MenuItem7 = pozycja("MenuItem7", QStringLiteral("Usuń zadanie"));
    MenuItem7->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Label2);
    uklad->addWidget(ListBox1, 1);
    uklad->addLayout(rzad_przyciskow({Button2, Button1}));
    // The window takes its size from the layout and the user cannot change it; the list's minimum
    // size therefore decides how large the dialog is.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint &gdzie) {
        // The menu state must be set before the menu opens, since it depends on the task selected
        // at that moment.
        ListBox1ContextPopup();
        PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(gdzie));
    });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm33::ListBox1SelectionChange);
    connect(Button1, &QPushButton::clicked, this, &TForm33::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm33::Button2Click);
    connect(MenuItem1, &QAction::triggered, this, &TForm33::MenuItem1Click);
    // triggered and not toggled: ListBox1ContextPopup calls setChecked while preparing the menu,
    // and with toggled that alone would rewrite the priority in the document.
    connect(MenuItem3, &QAction::triggered, this, &TForm33::MenuItem3Click);
    connect(MenuItem4, &QAction::triggered, this, &TForm33::MenuItem4Click);
    connect(MenuItem5, &QAction::triggered, this, &TForm33::MenuItem5Click);
    connect(MenuItem7, &QAction::triggered, this, &TForm33::MenuItem7Click);
}

void TForm33::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Runs on each show, so a form that is opened again reads the tasks anew and does not keep
    // offsets of an older text.
    FormShow();
}

bool TForm33::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick)
        return false;
    if (obiekt != ListBox1->viewport())
        return false;
    if (typ == QEvent::MouseButtonPress) {
        const auto *mysz = static_cast<QMouseEvent *>(zdarzenie);
        ListBox1MouseDown(mysz->button(), mysz->position().toPoint());
        // The press goes on to the list, which does its normal selecting.
        return false;
    }
    ListBox1DblClick();
    // The double click is consumed, because the handler may already have closed the dialog.
    return true;
}

void TForm33::FormShow()
{
    okno_.slad(QStringLiteral("33:4"));
    if (QWidget *w = parentWidget())
        move(w->geometry().center() - rect().center());
    wczytaj_zadania();
    ustaw_przewijanie_poziome_listy(ListBox1);
    ListBox1->setFocus();
}

// Rebuilds the list and zadania_ together, so that row i always shows zadania_[i], as wybrane()
// requires. It runs on each show and after each edit made here, because edits can shift the stored
// byte offsets. Pointers obtained from wybrane() are invalid afterwards.
void TForm33::wczytaj_zadania()
{
    okno_.slad(QStringLiteral("33:3"));
    Button2->setEnabled(false);
    ListBox1->clear();
    zadania_.clear();
    ustaw_przewijanie_poziome_listy(ListBox1);
    const TSynEdit *e = okno_.aktywny_edytor();
    if (!e)
        return;
    ZadaniaDokumentu wynik = znajdz_zadania(e->bajty_utf8());
    zadania_ = std::move(wynik.zadania);
    for (const Zadanie &z : zadania_) {
        auto *pozycja = new QListWidgetItem(z.opis);
        pozycja->setData(ROLA_PRIORYTETU, z.priorytet);
        // The colour says the priority on screen; a screen reader says it in words.
        static const char *const nazwy[] = {"wysoki", "normalny", "niski"};
        // The priority must be 1 to 3, as it indexes the three names: 3 reads nazwy[2], "niski".
        pozycja->setData(Qt::AccessibleTextRole,
                         z.opis + QStringLiteral(" (priorytet %1)").arg(QLatin1String(nazwy[z.priorytet - 1])));
        ListBox1->addItem(pozycja);
    }
    // Above the limit the user is told and no task is preselected, so Button2 stays disabled until
    // one is chosen. The message comes back with each reload while the document holds that many
    // tasks.
    if (wynik.wszystkich > MAKS_ZADAN) {
        pokaz_komunikat(this,
                        QStringLiteral("W dokumencie znaleziono więcej niż 100 zadań do wykonania.\r\n"
                                       "Zostanie wyświetlonych pierwsze 100."),
                        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONINFORMATION);
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
        Button2->setEnabled(false);
        return;
    }
    // Selecting row 0 raises itemSelectionChanged, which enables Button2. After an edit the
    // selection therefore returns to the first task, not to the edited one.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    ustaw_przewijanie_poziome_listy(ListBox1);
}

// Returns a pointer into zadania_, or null when nothing is selected. Use it before the next
// wczytaj_zadania, which replaces the vector's contents.
const Zadanie *TForm33::wybrane() const
{
    const QList<QListWidgetItem *> w = ListBox1->selectedItems();
    if (w.isEmpty())
        return nullptr;
    const int i = ListBox1->row(w.first());
    return i >= 0 && size_t(i) < zadania_.size() ? &zadania_[size_t(i)] : nullptr;
}

qsizetype TForm33::ustaw_kursor(TSynEdit *e, const Zadanie &z) const
{
    // The column counts from 1 and the result is limited to the end of the line. A line starting
    // at byte 200 with column 5 gives 204; if that line ends at 203, the caret goes to 203.
    const qsizetype bajt = std::min(z.poczatek_wiersza + z.kolumna - 1, z.koniec_wiersza);
    e->setCaretPos(e->znak_z_bajtu(int(bajt)));
    return bajt;
}

void TForm33::ListBox1ContextPopup()
{
    okno_.slad(QStringLiteral("33:5"));
    const Zadanie *z = wybrane();
    // Without a selected task every command is disabled, though the menu still opens.
    for (QAction *a : {MenuItem1, MenuItem3, MenuItem4, MenuItem5, MenuItem7})
        a->setEnabled(z != nullptr);
    MenuItem3->setChecked(z && z->priorytet == 1);
    MenuItem4->setChecked(z && z->priorytet == 2);
    MenuItem5->setChecked(z && z->priorytet == 3);
    if (!z)
        for (QAction *a : {MenuItem3, MenuItem4, MenuItem5})
            a->setChecked(false);
}

void TForm33::ListBox1MouseDown(Qt::MouseButton przycisk, const QPoint &punkt)
{
    okno_.slad(QStringLiteral("33:15"));
    // A right press makes the item under the mouse current before the pop-up is prepared, so the
    // menu acts on the task that was clicked. Other buttons are left to the list.
    if (przycisk != Qt::RightButton || ListBox1->count() == 0)
        return;
    if (QListWidgetItem *p = ListBox1->itemAt(punkt))
        ListBox1->setCurrentItem(p);
}

void TForm33::ListBox1SelectionChange()
{
    okno_.slad(QStringLiteral("33:10"));
    Button2->setEnabled(!ListBox1->selectedItems().isEmpty());
}

void TForm33::ListBox1DblClick()
{
    okno_.slad(QStringLiteral("33:8"));
    const Zadanie *z = wybrane();
    TSynEdit *e = okno_.aktywny_edytor();
    if (!z || !e)
        return;
    const qsizetype bajt = ustaw_kursor(e, *z);
    const QByteArrayView tekst = e->bajty_utf8();
    // When the caret lands right after a colon, it moves on by one character. With bajt 10, a ':'
    // at byte 9 and the line ending at 30, it goes to 11 if that character takes one byte.
    // SCI_POSITIONAFTER steps over a whole character, so a multi-byte one is not split, and the
    // last test keeps the caret on the line.
    if (bajt > 0 && bajt <= tekst.size() && tekst[bajt - 1] == ':' && bajt < z->koniec_wiersza)
        e->setCaretPos(e->znak_z_bajtu(int(e->SendScintilla(QsciScintilla::SCI_POSITIONAFTER, long(bajt)))));
    e->setFocus();
    accept();
}

void TForm33::Button2Click()
{
    okno_.slad(QStringLiteral("33:7"));
    ListBox1DblClick();
}

void TForm33::MenuItem1Click()
{
    okno_.slad(QStringLiteral("33:11"));
    // Goes through the button, so a disabled Button2 blocks this command too; a click leads to
    // Button2Click and from there to ListBox1DblClick.
    Button2->click();
}

void TForm33::Button1Click()
{
    okno_.slad(QStringLiteral("33:6"));
    reject();
}

void TForm33::zmien_priorytet_zadania(int stary, int nowy)
{
    okno_.slad(QStringLiteral("33:1"));
    // Choosing the priority the task already has leaves the document untouched.
    if (stary == nowy)
        return;
    const Zadanie *z = wybrane();
    TSynEdit *e = okno_.aktywny_edytor();
    if (!z || !e)
        return;
    // The digit sits five bytes after znacznik: 120 gives 125. The test below confirms that a
    // digit from 1 to 3 is really there, so no other character can be overwritten.
    const qsizetype cyfra = z->znacznik + 5;
    const QByteArrayView tekst = e->bajty_utf8();
    if (cyfra >= tekst.size() || tekst[cyfra] < '1' || tekst[cyfra] > '3')
        return;
    const int od = e->znak_z_bajtu(int(cyfra));
    {
        const TSynEdit::ZmianaWlasna wlasna(e);
        // The digit is ASCII, one byte and one character, so a selection one character long covers
        // it exactly.
        e->setSelection(od, od + 1);
        e->setSelText(QString::number(nowy));
    }
    // Called after the block, when `wlasna` is gone; the reload gives the row its new colour and
    // spoken priority.
    wczytaj_zadania();
}

void TForm33::zmien_priorytet(int nowy, const char *slad)
{
    okno_.slad(QString::fromLatin1(slad));
    if (zablokowane_tylko_do_odczytu(okno_, this))
        return;
    // The old priority is passed by value, so nothing here uses `z` after the reload that follows
    // the edit.
    if (const Zadanie *z = wybrane())
        zmien_priorytet_zadania(z->priorytet, nowy);
}

void TForm33::MenuItem3Click()
{
    zmien_priorytet(1, "33:12");
}

void TForm33::MenuItem4Click()
{
    zmien_priorytet(2, "33:13");
}

void TForm33::MenuItem5Click()
{
    zmien_priorytet(3, "33:14");
}

void TForm33::MenuItem7Click()
{
    okno_.slad(QStringLiteral("33:17"));
    if (zablokowane_tylko_do_odczytu(okno_, this))
        return;
    const Zadanie *z = wybrane();
    TSynEdit *e = okno_.aktywny_edytor();
    // An empty or reversed range means there is nothing to delete.
    if (!z || !e || z->usun_do <= z->usun_od)
        return;
    // Both ends are converted while the text is still unchanged, because the offsets describe the
    // text as it was last read.
    const int od = e->znak_z_bajtu(int(z->usun_od));
    const int do_ = e->znak_z_bajtu(int(z->usun_do));
    {
        const TSynEdit::ZmianaWlasna wlasna(e);
        e->setSelection(od, do_);
        e->setSelText(QString());
    }
    // Deletion moves all later tasks: removing bytes 40 to 65 shifts a task at 100 to 75. Without
    // the reload the next command would act on the wrong place.
    wczytaj_zadania();
}
