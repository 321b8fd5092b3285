// Form51, "MySQL - Kreator tabeli".
#include "Unit51.h"

#include "Generatory.h"
#include "Fragmenty.h"
#include "Skrypty.h"
#include "html/Wstawianie.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

using namespace skrypty;

namespace {

// Each list item carries its column clause and its index clause under separate roles. The visible
// text is just a description; Button1Click() builds the table from these two values.
constexpr int ROLA_KOLUMNY = Qt::UserRole;
constexpr int ROLA_INDEKSU = Qt::UserRole + 1;

// Makes a named combo box with the given entries. For an editable one, NoInsert keeps typed values
// out of the list, and the completer is touched only after setEditable(true), because a combo box
// that isn't editable has none.
QComboBox *lista(QWidget *rodzic, const char *nazwa, const QStringList &pozycje, bool edytowalna)
{
    auto *c = nazwany(new QComboBox(rodzic), nazwa);
    c->addItems(pozycje);
    c->setEditable(edytowalna);
    if (edytowalna) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    }
    return c;
}

// An editable box takes the text as it is, even if it's not among the entries. Otherwise the entry
// is looked up, and a text that isn't found (-1) falls back to entry 0, so a box never ends up
// without a selection.
void ustaw_tekst(QComboBox *c, const QString &t)
{
    if (c->isEditable()) {
        c->setEditText(t);
        return;
    }
    c->setCurrentIndex(std::max(0, c->findText(t)));
}

// The caret at a column of a line that may be shorter: the part past its
// end is the editor's virtual space, filled with blanks once the user types.
void kursor_za_koncem_wiersza(TSynEdit *e, int wiersz, int kolumna)
{
    // setCaretXY() takes the column first, unlike this function. On a shorter line the caret stops
    // at the end, and the difference is made up with virtual space: column 5 wanted, column 1
    // reached, 4 blanks to add.
    e->setCaretXY(kolumna, wiersz);
    const int brakuje = kolumna - e->CaretX();
    if (brakuje <= 0)
        return;
    // Caret and anchor of the selection get the same amount; if they differed, the space between
    // them would count as selected.
    e->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, brakuje);
    e->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, brakuje);
}

} // namespace

// Builds the form and wires its signals; starting values are left to FormShow(). The definitions
// live in ListBox1 until Button1Click() turns them into one statement. Widgets belong to their
// group box or to the dialog, which deletes them.
TForm51::TForm51(TForm1 &o) : OknoSkryptu(o, "Form51", QStringLiteral("MySQL - Kreator tabeli"))
{
    auto *uklad = new QVBoxLayout(this);

    auto *tabela = nazwany(new QGroupBox(QStringLiteral("Tabela"), this), "GroupBox1",
                           QStringLiteral("Tabela"));
    auto *ft = new QFormLayout(tabela);
    LabeledEdit1 = nazwany(new QLineEdit(tabela), "LabeledEdit1");
    LabeledEdit4 = nazwany(new QLineEdit(tabela), "LabeledEdit4");
    ComboBox2 = lista(tabela, "ComboBox2",
                      {QStringLiteral("MyISAM"), QStringLiteral("MEMORY"), QStringLiteral("InnoDB"),
                       QStringLiteral("MRG_MYISAM")},
                      false);
    ComboBox5 = lista(tabela, "ComboBox5",
                      {QString(), "ascii_bin", "ascii_general_ci", "binary", "cp852_bin",
                       "cp852_general_ci", "cp1250_bin", "cp1250_general_ci", "latin2_bin",
                       "latin2_general_ci", "utf8_bin", "utf8_general_ci", "utf8_polish_ci",
                       "ucs2_bin", "ucs2_general_ci", "ucs2_polish_ci"},
                      true);
    ft->addRow(etykieta(tabela, "LabeledEdit1Label", QStringLiteral("Nazwa tabeli"), LabeledEdit1),
               LabeledEdit1);
    ft->addRow(etykieta(tabela, "LabeledEdit4Label", QStringLiteral("Komentarz"), LabeledEdit4),
               LabeledEdit4);
    ft->addRow(etykieta(tabela, "Label1", QStringLiteral("Mechanizm składowania"), ComboBox2),
               ComboBox2);
    ft->addRow(etykieta(tabela, "Label6", QStringLiteral("Metoda porównywania napisów"), ComboBox5),
               ComboBox5);
    uklad->addWidget(tabela);

    auto *pola = nazwany(new QGroupBox(QStringLiteral("Pola"), this), "GroupBox2",
                         QStringLiteral("Pola"));
    auto *wiersz = new QHBoxLayout(pola);
    auto *fp = new QFormLayout;
    LabeledEdit2 = nazwany(new QLineEdit(pola), "LabeledEdit2");
    // Not editable, so the type is one of these. FormShow() and BitBtn1Click() select INT by its
    // text; if that entry were renamed or removed, ustaw_tekst() would silently choose the first
    // one, BIGINT.
    ComboBox1 = lista(pola, "ComboBox1",
                      {"BIGINT", "BINARY", "BIT", "BLOB", "BOOLEAN", "CHAR", "DATE", "DATETIME",
                       "DECIMAL", "DOUBLE", "ENUM", "FLOAT", "GEOMETRY", "GEOMETRYCOLLECTION", "INT",
                       "LINESTRING", "LONGBLOB", "LONGTEXT", "MEDIUMBLOB", "MEDIUMINT", "MEDIUMTEXT",
                       "MULTILINESTRING", "MULTIPOINT", "MULTIPOLYGON", "POINT", "POLYGON", "REAL",
                       "SERIAL", "SET", "SMALLINT", "TEXT", "TIME", "TIMESTAMP", "TINYBLOB",
                       "TINYINT", "TINYTEXT", "VARBINARY", "VARCHAR", "YEAR"},
                      false);
    ComboBox1->setMaxVisibleItems(20);
    LabeledEdit3 = nazwany(new QLineEdit(pola), "LabeledEdit3");
    LabeledEdit3->setToolTip(QStringLiteral(
        "Jeżeli pole jest typu \"ENUM\" lub \"SET\",\r\nwartości wprowadza się w formacie: "
        "'a','b','c'…\r\nJeżeli potrzeba wprowadzić odwrotny ukośnik (\"\\\") \r\nlub apostrof "
        "(\"'\"), należy je poprzedzić odwrotnym \r\nukośnikiem (np.: '\\\\xyz' lub 'a\\'b')."));
    ComboBox3 = lista(pola, "ComboBox3",
                      {QString(), "BINARY", "UNSIGNED", "UNSIGNED ZEROFILL",
                       "on update CURRENT_TIMESTAMP"},
                      false);
    CheckBox2 = nazwany(new QCheckBox(QStringLiteral("NULL"), pola), "CheckBox2",
                        QStringLiteral("NULL"));
    CheckBox2->setToolTip(QStringLiteral("Ustawienie, czy pole może zawierać wartość NULL"));
    ComboBox6 = lista(pola, "ComboBox6", {QString(), "NULL", "CURRENT_TIMESTAMP"}, true);
    ComboBox6->setToolTip(QStringLiteral(
        "Dla wartości domyślnych, proszę wprowadzić pojedynczą wartość,\r\nbez cytowania odwrotnym "
        "ukośnikiem czy ujmowania w cudzysłowy,\r\nużywając takiego formatu: a"));
    CheckBox1 = nazwany(new QCheckBox(QStringLiteral("AUTO_INCREMENT"), pola), "CheckBox1",
                        QStringLiteral("AUTO_INCREMENT"));
    CheckBox1->setToolTip(QStringLiteral("Automatyczne numerowanie"));
    ComboBox4 = lista(pola, "ComboBox4", {QString(), "PRIMARY", "UNIQUE", "INDEX"}, false);
    LabeledEdit5 = nazwany(new QLineEdit(pola), "LabeledEdit5");
    fp->addRow(etykieta(pola, "LabeledEdit2Label", QStringLiteral("Nazwa pola"), LabeledEdit2),
               LabeledEdit2);
    fp->addRow(etykieta(pola, "Label2", QStringLiteral("Typ danych"), ComboBox1), ComboBox1);
    fp->addRow(etykieta(pola, "LabeledEdit3Label", QStringLiteral("Długość/Wartości"), LabeledEdit3),
               LabeledEdit3);
    fp->addRow(etykieta(pola, "Label3", QStringLiteral("Atrybuty"), ComboBox3), ComboBox3);
    fp->addRow(QString(), CheckBox2);
    fp->addRow(etykieta(pola, "Label7", QStringLiteral("Domyślnie"), ComboBox6), ComboBox6);
    fp->addRow(QString(), CheckBox1);
    fp->addRow(etykieta(pola, "Label5", QStringLiteral("Indeks"), ComboBox4), ComboBox4);
    fp->addRow(etykieta(pola, "LabeledEdit5Label", QStringLiteral("Komentarz"), LabeledEdit5),
               LabeledEdit5);
    wiersz->addLayout(fp);

    auto *kolumna = new QVBoxLayout;
    auto *przyciski = new QHBoxLayout;
    BitBtn1 = marlune::przycisk_dialogu(pola, "BitBtn1", QStringLiteral("Dodaj pole"));
    BitBtn2 = marlune::przycisk_dialogu(pola, "BitBtn2", QStringLiteral("Usuń pole"));
    BitBtn3 = marlune::przycisk_dialogu(pola, "BitBtn3", QStringLiteral("W górę"));
    BitBtn4 = marlune::przycisk_dialogu(pola, "BitBtn4", QStringLiteral("W dół"));
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        // Push buttons in a QDialog are auto-default and would take over Enter while focused;
        // switched off, Enter stays with the default button of the dialog.
        b->setAutoDefault(false);
        przyciski->addWidget(b);
    }
    kolumna->addLayout(przyciski);
    ListBox1 = nazwany(new QListWidget(pola), "ListBox1", QStringLiteral("Pola"));
    // Without tracking, move events would arrive only while a mouse button is held. The filter
    // sits on the viewport because that is the widget receiving the list's mouse events;
    // eventFilter() relies on both.
    ListBox1->setMouseTracking(true);
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->setMinimumWidth(360);
    // The list scrolls sideways by itself; a definition cut off at the edge
    // also shows whole in the hint of the item under the mouse.
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kolumna->addWidget(ListBox1, 1);
    wiersz->addLayout(kolumna, 1);
    uklad->addWidget(pola, 1);

    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));

    // textChanged also fires when code clears the edit, so emptying the name after a field was
    // added disables BitBtn1 without further help.
    connect(LabeledEdit2, &QLineEdit::textChanged, this, [this] { LabeledEdit2Change(); });
    // A click makes the item current before it selects it: the buttons
    // follow the selection, not the current row.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1SelectionChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("51:6"));
        reject();
    });
}

// Resets the whole form, so nothing from an earlier use gets into the next table. ComboBox3 and
// ComboBox4 have an empty first entry, which is what the empty text selects there.
void TForm51::FormShow()
{
    okno.slad(QStringLiteral("51:2"));
    for (QLineEdit *l : {LabeledEdit1, LabeledEdit4, LabeledEdit2, LabeledEdit3, LabeledEdit5})
        l->clear();
    for (QComboBox *c : {ComboBox5, ComboBox4, ComboBox3, ComboBox6})
        ustaw_tekst(c, QString());
    ustaw_tekst(ComboBox2, QStringLiteral("MyISAM"));
    ustaw_tekst(ComboBox1, QStringLiteral("INT"));
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    {
        // Clearing the list can change the selection, and its handler would refresh the buttons
        // and move the focus in the middle of the reset. The buttons are set directly below
        // instead.
        const QSignalBlocker cisza(ListBox1);
        ListBox1->clear();
    }
    // BitBtn1 is included because an edit that was already empty sends no textChanged when
    // cleared.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setEnabled(false);
    LabeledEdit1->setFocus();
}

void TForm51::LabeledEdit2Change()
{
    okno.slad(QStringLiteral("51:3"));
    // Any character counts as a name, a blank too; BitBtn1Click() tests the same condition again
    // before it adds the field.
    BitBtn1->setEnabled(!LabeledEdit2->text().isEmpty());
}

void TForm51::ListBox1SelectionChange()
{
    okno.slad(QStringLiteral("51:5"));
    uaktualnij_przyciski_pol();
}

// Derives the state of the three list buttons from the selected row. With three fields, row 0
// can't go up, row 2 can't go down, and without a selection (-1) all three are off. Methods that
// change the list while its signals are blocked must call this themselves afterwards. It also
// moves the focus to the field name, ready for the next entry.
void TForm51::uaktualnij_przyciski_pol()
{
    okno.slad(QStringLiteral("51:1"));
    const int i = wybrany();
    BitBtn2->setEnabled(i >= 0);
    BitBtn3->setEnabled(i > 0);
    BitBtn4->setEnabled(i >= 0 && i + 1 < ListBox1->count());
    LabeledEdit2->setFocus();
}

// Turns the inputs into a definition, appends it to the list and resets the inputs for the next
// field. The clauses are generated here, once; later changes in the inputs don't affect fields
// already listed.
void TForm51::BitBtn1Click()
{
    okno.slad(QStringLiteral("51:8"));
    if (LabeledEdit2->text().isEmpty()) {
        blad(QStringLiteral("Nie podano nazwy pola."));
        LabeledEdit2->setFocus();
        return;
    }
    Pole p;
    p.nazwa = LabeledEdit2->text();
    p.typ = ComboBox1->currentText();
    p.dlugosc = LabeledEdit3->text();
    p.atrybut = ComboBox3->currentText();
    p.null_ = CheckBox2->isChecked();
    p.domyslna = ComboBox6->currentText();
    p.auto_increment = CheckBox1->isChecked();
    p.indeks = ComboBox4->currentText();
    p.komentarz = LabeledEdit5->text();
    const DefinicjaPola d = definicja_pola(p);
    // Created without a list; addItem() below hands the ownership to ListBox1.
    auto *pozycja = new QListWidgetItem(opis_definicji(d));
    pozycja->setData(ROLA_KOLUMNY, d.kolumna);
    pozycja->setData(ROLA_INDEKSU, d.indeks);
    {
        const QSignalBlocker cisza(ListBox1);
        ListBox1->addItem(pozycja);
    }
    for (QLineEdit *l : {LabeledEdit2, LabeledEdit3, LabeledEdit5})
        l->clear();
    for (QComboBox *c : {ComboBox4, ComboBox3, ComboBox6})
        ustaw_tekst(c, QString());
    ustaw_tekst(ComboBox1, QStringLiteral("INT"));
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    // Needed although the selection may be unchanged, because the count has grown: a selected last
    // row, say row 1 of 2, can now move down.
    uaktualnij_przyciski_pol();
}

void TForm51::BitBtn2Click()
{
    okno.slad(QStringLiteral("51:9"));
    const int i = wybrany();
    if (i >= 0) {
        const QSignalBlocker cisza(ListBox1);
        // takeItem() removes the item from the list but doesn't destroy it, so it has to be
        // deleted here.
        delete ListBox1->takeItem(i);
        if (ListBox1->count() > 0) {
            // Selects the field that moved into the gap, or the new last one. Of three fields,
            // deleting row 0 selects row 0 again, deleting row 2 gives min(2, 1) = 1.
            ListBox1->setCurrentRow(std::min(i, ListBox1->count() - 1));
        } else {
            ListBox1->setCurrentRow(-1);
        }
    }
    uaktualnij_przyciski_pol();
}

// Row of the selected item, or -1 when nothing is selected. It asks for the selection and not for
// the current row, since a row can be current without being selected.
int TForm51::wybrany() const
{
    const QList<QListWidgetItem *> zaznaczone = ListBox1->selectedItems();
    return zaznaczone.isEmpty() ? -1 : ListBox1->row(zaznaczone.constFirst());
}

// Moves one item to a neighbouring row, which swaps the two. Both rows must exist. The target
// needs no correction for the removed item: in A B C, moving row 1 to 2 takes out B, leaves A C
// and inserts at 2, giving A C B. The same item object is put back, so its two clauses travel with
// it.
void TForm51::zamien(int z, int na)
{
    const QSignalBlocker cisza(ListBox1);
    QListWidgetItem *p = ListBox1->takeItem(z);
    ListBox1->insertItem(na, p);
    // Selects the moved item again, so repeated clicks carry the same field further.
    ListBox1->setCurrentRow(na);
}

void TForm51::BitBtn3Click()
{
    okno.slad(QStringLiteral("51:10"));
    const int i = wybrany();
    if (i > 0)
        zamien(i, i - 1);
    uaktualnij_przyciski_pol();
}

void TForm51::BitBtn4Click()
{
    okno.slad(QStringLiteral("51:11"));
    const int i = wybrany();
    // The limit keeps insertItem() inside the list; the last row has no neighbour below to change
    // places with.
    if (i >= 0 && i + 1 < ListBox1->count())
        zamien(i, i + 1);
    uaktualnij_przyciski_pol();
}

// Collects the table data, inserts the generated statement at the caret or over the selection, and
// closes. Only the table name is required; without it the dialog stays open with the focus on that
// edit. With no active editor it closes without inserting anything.
void TForm51::Button1Click()
{
    okno.slad(QStringLiteral("51:7"));
    if (LabeledEdit1->text().isEmpty()) {
        blad(QStringLiteral("Nie podano nazwy tabeli."));
        LabeledEdit1->setFocus();
        return;
    }
    Tabela t;
    t.nazwa = LabeledEdit1->text();
    t.komentarz = LabeledEdit4->text();
    t.mechanizm = ComboBox2->currentText();
    t.porownywanie = ComboBox5->currentText();
    // The order of the rows is the order of the columns in the statement, which is why fields can
    // be moved up and down.
    for (int i = 0; i < ListBox1->count(); ++i)
        t.pola.append({ListBox1->item(i)->data(ROLA_KOLUMNY).toString(),
                       ListBox1->item(i)->data(ROLA_INDEKSU).toString()});
    const bool k = ustawienie_profesjonalne_nawiasy_klamrowe() == QLatin1String("1");
    if (TSynEdit *e = okno.aktywny_edytor()) {
        zapamietaj_kursor(okno, e);
        e->setSelText(uloz_wiersze(wiersze_tabeli(t, k), okno.kursor_x));
        if (t.pola.isEmpty())
            kursor_za_koncem_wiersza(e, okno.kursor_y + (k ? 1 : 2), okno.kursor_x + (k ? 2 : 3));
    }
    accept();
}

// Watches mouse moves over the list and gives it a tooltip just while the item under the mouse is
// too wide to be seen whole. itemAt() expects viewport coordinates, which is what the event of the
// viewport delivers.
bool TForm51::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == ListBox1->viewport() && zdarzenie->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent *>(zdarzenie)->position().toPoint();
        QListWidgetItem *pozycja = ListBox1->itemAt(p);
        const int indeks = pozycja ? ListBox1->row(pozycja) : -1;
        // The hint of the previous item would otherwise stay visible over the new one. Empty space
        // below the items counts as row -1, so leaving the last item hides it too.
        if (indeks != ostatni_pod_mysza_)
            QToolTip::hideText();
        ostatni_pod_mysza_ = indeks;
        const bool obciete =
            pozycja && ListBox1->fontMetrics().horizontalAdvance(pozycja->text()) >= ListBox1->width();
        // An empty string switches the tooltip off for items that fit.
        ListBox1->setToolTip(obciete ? pozycja->text() : QString());
    }
    // The event isn't consumed here, so the list still gets its mouse moves.
    return QDialog::eventFilter(obiekt, zdarzenie);
}
