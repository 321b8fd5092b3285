// Form53, "MySQL - Kreator zapytania".
#include "Unit53.h"

#include "Generatory.h"
#include "html/Wstawianie.h"
#include "shell/DopasowanieNawiasow.h"
#include "shell/Przyciski.h"
#include "shell/SkladniaKolory.h"
#include "shell/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <komunikat.h>

using namespace skrypty;

namespace {

// Turns a table of button descriptions into a query dialog whose clicks insert SQL at the caret of
// SynEdit1; a list of example queries does the same with longer texts. The kind of a button
// decides the route: keywords go through wstaw_slowo_kluczowe, operators through
// wstaw_tekst_zapytania, and texts with gaps are inserted first, then przesun_kursor_zapytania
// steps back into the gap. FormShow empties the query at each showing, and Button1Click passes the
// finished one through tekst_zapytania into the active document. The undo button and its menu item
// share one state, which SynEdit1Change and PopupMenu1Popup refresh together.
enum class Rodzaj { Slowo, Operator, Tekst };

// One row per insertion button. For Slowo and Operator the caption itself is inserted, so changing
// podpis changes the SQL as well as the label.
struct PrzyciskZapytania {
    const char *nazwa;
    const char *podpis;
    const char *podpowiedz;
    Rodzaj rodzaj;
    // Null for the other two kinds, which never read it.
    const char *tekst;   // Rodzaj::Tekst
    // How many characters the caret goes back from the end of tekst. "IN (,,,) " has 9 characters,
    // so 5 leaves the caret at offset 4, just after the bracket; "BETWEEN  AND " has 13, so 5
    // lands at 8, between the two spaces. Editing tekst means counting this again.
    int wstecz;
    const char *slad;
};

// clang-format off
const PrzyciskZapytania przyciski_zapytania[] = {
    {"Button4", "INSERT INTO", "Wstaw rekord", Rodzaj::Slowo, nullptr, 0, "53:40"},
    {"Button5", "WHERE", "Gdzie - warunek wyboru", Rodzaj::Slowo, nullptr, 0, "53:41"},
    {"Button6", "CREATE", "Utwórz, np. tabelę", Rodzaj::Slowo, nullptr, 0, "53:42"},
    {"Button7", "UPDATE", "Uaktualnij rekord", Rodzaj::Slowo, nullptr, 0, "53:43"},
    {"Button8", "SELECT", "Wybierz rekord(y)", Rodzaj::Slowo, nullptr, 0, "53:44"},
    {"Button9", "SELECT *", "Wybierz wszystkie rekordy", Rodzaj::Slowo, nullptr, 0, "53:45"},
    {"Button10", "FROM", "Z, np. tabeli", Rodzaj::Slowo, nullptr, 0, "53:29"},
    {"Button11", "DISTINCT", "Pomiń powtarzające się wartości", Rodzaj::Slowo, nullptr, 0, "53:31"},
    {"Button12", "LIKE", "Określone wyrażenie znakowe - warunek wyboru", Rodzaj::Slowo, nullptr, 0, "53:32"},
    {"Button13", "ALTER", "Modyfikuj, np. tabelę", Rodzaj::Slowo, nullptr, 0, "53:33"},
    {"Button14", "AND", "I", Rodzaj::Slowo, nullptr, 0, "53:34"},
    {"Button15", "OR", "Lub", Rodzaj::Slowo, nullptr, 0, "53:35"},
    {"Button16", "IN", "W zbiorze (ze zbioru)", Rodzaj::Tekst, "IN (,,,) ", 5, "53:36"},
    {"Button17", "VALUES", "Wartości", Rodzaj::Tekst, "VALUES (,,,) ", 5, "53:37"},
    {"Button18", "DELETE", "Usuń rekord", Rodzaj::Slowo, nullptr, 0, "53:38"},
    {"Button19", "=", "Równe", Rodzaj::Operator, nullptr, 0, "53:39"},
    {"Button20", "<", "Mniejsze", Rodzaj::Operator, nullptr, 0, "53:10"},
    {"Button21", ">", "Większe", Rodzaj::Operator, nullptr, 0, "53:11"},
    {"Button22", "SET", "Zbiór", Rodzaj::Tekst, "SET ", 0, "53:12"},
    {"Button23", "<=", "Mniejsze lub równe", Rodzaj::Operator, nullptr, 0, "53:13"},
    {"Button24", ">=", "Równe lub większe", Rodzaj::Operator, nullptr, 0, "53:14"},
    {"Button25", "NOT", "Nie - negacja", Rodzaj::Slowo, nullptr, 0, "53:15"},
    {"Button26", "BETWEEN", "Przedział od - do", Rodzaj::Tekst, "BETWEEN  AND ", 5, "53:16"},
    {"Button27", "LEFT", "Lewa (lewe)", Rodzaj::Slowo, nullptr, 0, "53:17"},
    {"Button28", "ORDER BY - DESC", "Sortuj malejąco", Rodzaj::Tekst, "ORDER BY  DESC ", 6, "53:18"},
    {"Button29", "IS NULL", "Jest puste", Rodzaj::Slowo, nullptr, 0, "53:19"},
    {"Button30", "DROP", "Usuń, np. tabelę", Rodzaj::Slowo, nullptr, 0, "53:20"},
    {"Button31", "TABLE", "Tabela", Rodzaj::Slowo, nullptr, 0, "53:21"},
    {"Button32", "DATABASE", "Baza danych", Rodzaj::Slowo, nullptr, 0, "53:22"},
    {"Button33", "LIMIT", "Ilość rekordów do wybrania", Rodzaj::Tekst, "LIMIT , ", 2, "53:23"},
    {"Button34", "GRANT", "Nadanie uprawnień", Rodzaj::Slowo, nullptr, 0, "53:24"},
    {"Button35", "INNER JOIN", "Złączenie wewnętrzne", Rodzaj::Slowo, nullptr, 0, "53:25"},
    {"Button36", "ORDER BY", "Sortuj wg", Rodzaj::Slowo, nullptr, 0, "53:26"},
    {"Button37", "REVOKE", "Odebranie uprawnień", Rodzaj::Slowo, nullptr, 0, "53:27"},
    {"Button38", "<>", "Różne", Rodzaj::Operator, nullptr, 0, "53:28"},
    {"Button40", "OUTER JOIN", "Złączenie zewnętrzne", Rodzaj::Slowo, nullptr, 0, "53:5"},
    {"Button41", "RIGHT", "Prawa (prawe)", Rodzaj::Slowo, nullptr, 0, "53:6"},
    {"Button42", "IS NOT NULL", "Nie jest puste", Rodzaj::Slowo, nullptr, 0, "53:7"},
    {"Button43", "GROUP BY", "Grupuj wg", Rodzaj::Slowo, nullptr, 0, "53:8"},
};
// clang-format on

bool czesc_slowa(QChar z)
{
    // The underscore counts as part of a word, so a name like nazwa_pola is taken whole when
    // ComboBox1Change selects a placeholder.
    return z.isLetterOrNumber() || z == QLatin1Char('_');
}

// Neither empty nor a lone line break.
bool ma_tresc(const QString &t)
{
    return !t.isEmpty() && t != QLatin1String("\r\n") && t != QLatin1String("\r")
           && t != QLatin1String("\n");
}

} // namespace

TForm53::TForm53(TForm1 &o) : OknoSkryptu(o, "Form53", QStringLiteral("MySQL - Kreator zapytania"))
{
    auto *uklad = new QVBoxLayout(this);

    SynEdit1 = nazwany(new TSynEdit(this), "SynEdit1", QStringLiteral("Zapytanie"));
    // The query shows the SQL colours of the documents, whenever they change.
    connect(SynEdit1, &TSynEdit::podswietlaczUstawiony, this,
            [this] { pokoloruj_podswietlacz_edytora(okno, SynEdit1); });
    // Comes after the connection above, so that a signal sent by this very call already reaches
    // the colouring.
    SynEdit1->ustaw_podswietlacz(QStringLiteral("SynSQLSyn1"));
    SynEdit1->setAutoIndent(true);
    marlune::DopasowanieNawiasow::dla(SynEdit1)->ustaw_tryb(QsciScintilla::SloppyBraceMatch);
    SynEdit1->setTabWidth(2);
    SynEdit1->setIndentationsUseTabs(false);
    SynEdit1->setCaretLineVisible(false);
    SynEdit1->setEdgeMode(QsciScintilla::EdgeNone);
    SynEdit1->setMinimumSize(520, 160);
    // Makes Qt emit customContextMenuRequested instead of opening the editor's built-in menu; the
    // handler connected below shows PopupMenu1.
    SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    uklad->addWidget(SynEdit1, 1);

    auto *siatka = new QGridLayout;
    int i = 0;
    for (const PrzyciskZapytania &p : przyciski_zapytania) {
        auto *b = marlune::przycisk_dialogu(this, p.nazwa, QString::fromUtf8(p.podpis));
        b->setToolTip(QString::fromUtf8(p.podpowiedz));
        // Without this, Enter in the dialog could press one of the insertion buttons.
        b->setAutoDefault(false);
        // A mouse click does not take the focus from the query; the buttons stay reachable with
        // Tab.
        b->setFocusPolicy(Qt::TabFocus);
        // Eight buttons to a row, in table order: the eleventh entry has i = 10 and goes to row 1,
        // column 2.
        siatka->addWidget(b, i / 8, i % 8);
        ++i;
        // p refers to an element of the constant table, not to a loop copy, so the reference stays
        // valid for as long as the button can be clicked.
        connect(b, &QPushButton::clicked, this, [this, &p] {
            okno.slad(QString::fromLatin1(p.slad));
            const QString podpis = QString::fromUtf8(p.podpis);
            switch (p.rodzaj) {
            case Rodzaj::Slowo:
                wstaw_slowo_kluczowe(podpis);
                break;
            case Rodzaj::Operator:
                wstaw_tekst_zapytania(podpis);
                break;
            case Rodzaj::Tekst:
                SynEdit1->setSelText(QString::fromLatin1(p.tekst));
                // The offset is counted from the end of the inserted text, so the move has to
                // follow the insertion. With wstecz 0, as for "SET ", the caret stays where it is.
                przesun_kursor_zapytania(-p.wstecz);
                SynEdit1->setFocus();
                break;
            }
        });
    }
    uklad->addLayout(siatka);

    auto *przyklady = new QHBoxLayout;
    ComboBox1 = nazwany(new QComboBox(this), "ComboBox1");
    // The blank first row means "nothing chosen". It shifts the examples by one, which
    // ComboBox1Change takes back with i - 1.
    ComboBox1->addItem(QString());
    for (const SzablonZapytania &s : szablony_zapytan())
        ComboBox1->addItem(QString::fromUtf8(s.etykieta));
    ComboBox1->setMaxVisibleItems(12);
    przyklady->addWidget(etykieta(this, "Label1", QStringLiteral("Przykładowe zapytania"), ComboBox1));
    przyklady->addWidget(ComboBox1, 1);
    CheckBox1 = nazwany(new QCheckBox(QStringLiteral("Wstaw podpowiedzi"), this), "CheckBox1",
                        QStringLiteral("Wstaw podpowiedzi"));
    // Set only here: FormShow leaves the box alone, so the user's choice lasts from one showing of
    // this form object to the next.
    CheckBox1->setChecked(true);
    przyklady->addWidget(CheckBox1);
    uklad->addLayout(przyklady);

    BitBtn1 = marlune::przycisk_dialogu(this, "BitBtn1", QStringLiteral("Cofnij"));
    BitBtn1->setAutoDefault(false);
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button3 = marlune::przycisk_dialogu(this, "Button3", QStringLiteral("Zamknij"));
    auto *dol = new QHBoxLayout;
    dol->addWidget(BitBtn1);
    dol->addLayout(marlune::rzad_przyciskow({Button1, Button3}), 1);
    uklad->addLayout(dol);

    PopupMenu1 = nazwany(new QMenu(this), "PopupMenu1");
    auto pozycja = [this](const char *nazwa, const QString &tekst, const QKeySequence &skrot) {
        QAction *a = PopupMenu1->addAction(tekst);
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setShortcut(skrot);
        return a;
    };
    MenuItem1 = pozycja("MenuItem1", QStringLiteral("Cofnij"), QKeySequence(QStringLiteral("Ctrl+Z")));
    MenuItem2 = pozycja("MenuItem2", QStringLiteral("Ponów"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("MenuItem3"));
    MenuItem4 = pozycja("MenuItem4", QStringLiteral("Wytnij"), QKeySequence(QStringLiteral("Ctrl+X")));
    MenuItem5 = pozycja("MenuItem5", QStringLiteral("Kopiuj"), QKeySequence(QStringLiteral("Ctrl+C")));
    MenuItem6 = pozycja("MenuItem6", QStringLiteral("Wklej"), QKeySequence(QStringLiteral("Ctrl+V")));
    MenuItem8 = pozycja("MenuItem8", QStringLiteral("Wyczyść"), QKeySequence());
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("MenuItem9"));
    MenuItem10 = pozycja("MenuItem10", QStringLiteral("Zaznacz wszystko"),
                         QKeySequence(QStringLiteral("Ctrl+A")));

    // Wraps a menu command: leave the trace, act, then give the focus back to the query. The inner
    // lambda copies its captures because the parameters are gone by the time the action fires.
    auto polecenie = [this](QAction *a, const char *slad, auto dzialanie) {
        connect(a, &QAction::triggered, this, [this, slad, dzialanie] {
            okno.slad(QString::fromLatin1(slad));
            dzialanie();
            SynEdit1->setFocus();
        });
    };
    polecenie(MenuItem1, "53:49", [this] { SynEdit1->undo(); });
    polecenie(MenuItem2, "53:50", [this] { SynEdit1->redo(); });
    polecenie(MenuItem4, "53:51", [this] { SynEdit1->cut(); });
    polecenie(MenuItem5, "53:52", [this] { SynEdit1->copy(); });
    polecenie(MenuItem6, "53:53", [this] { SynEdit1->paste(); });
    polecenie(MenuItem10, "53:48", [this] { SynEdit1->selectAll(); });
    // Not routed through polecenie, because MenuItem8Click asks for confirmation and leaves its
    // own trace and focus.
    connect(MenuItem8, &QAction::triggered, this, [this] { MenuItem8Click(); });
    // The button works by triggering the menu action, so one click leaves two traces, 53:30 and
    // then 53:49. A disabled QAction ignores trigger(), which is why the enabled states of BitBtn1
    // and MenuItem1 must change together.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("53:30"));
        MenuItem1->trigger();
    });
    connect(SynEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The states are brought up to date first, since popup() shows the menu with whatever is
        // enabled at that moment.
        PopupMenu1Popup();
        PopupMenu1->popup(SynEdit1->mapToGlobal(p));
    });
    connect(SynEdit1, &QsciScintilla::textChanged, this, [this] { SynEdit1Change(); });
    // activated is sent only when the user picks a row, even the current one. Setting the index
    // from code does not send it, so the resets to row 0 insert nothing.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] {
        okno.slad(QStringLiteral("53:4"));
        reject();
    });
}

QPushButton *TForm53::przycisk(const QString &nazwa) const
{
    // Searches by object name and gives null when there is no such button. The table has no
    // "Button39", although the numbers run from 4 to 43.
    return findChild<QPushButton *>(nazwa);
}

void TForm53::FormShow()
{
    okno.slad(QStringLiteral("53:47"));
    SynEdit1->setTextAll(QString());
    // Done after the text is emptied, because a text change runs SynEdit1Change, which may enable
    // undo again.
    BitBtn1->setEnabled(false);
    // MenuItem6 is left out, since it depends on the clipboard and not on the query; its state is
    // set when the menu opens.
    for (QAction *a : {MenuItem1, MenuItem2, MenuItem4, MenuItem5, MenuItem8, MenuItem10})
        a->setEnabled(false);
    ComboBox1->setCurrentIndex(0);
    // The colours may have changed since the last showing.
    pokoloruj_podswietlacz_edytora(okno, SynEdit1);
    SynEdit1->setFocus();
}

// Moves the caret by o characters, to the left when o is negative. The result is held at 0 or
// above, so too large a step back stops at the start of the query.
void TForm53::przesun_kursor_zapytania(int o)
{
    okno.slad(QStringLiteral("53:1"));
    // Keeps the column from before the move, not the one the caret ends up in.
    okno.kursor_x = SynEdit1->CaretX();
    // Counted in characters, so Polish letters count once.
    SynEdit1->setCaretPos(std::max(0, SynEdit1->CaretPos() + o));
}

void TForm53::wstaw_slowo_kluczowe(const QString &slowo)
{
    okno.slad(QStringLiteral("53:2"));
    // The trailing space lets words be clicked one after another: "SELECT *" and then "FROM" give
    // "SELECT * FROM ". Operators go through wstaw_tekst_zapytania, which adds no space.
    SynEdit1->setSelText(slowo + QLatin1Char(' '));
    SynEdit1->setFocus();
}

void TForm53::wstaw_tekst_zapytania(const QString &tekst)
{
    okno.slad(QStringLiteral("53:3"));
    SynEdit1->setSelText(tekst);
    SynEdit1->setFocus();
}

void TForm53::ComboBox1Change()
{
    okno.slad(QStringLiteral("53:46"));
    const int i = ComboBox1->currentIndex();
    // Covers the blank row as well as -1, Qt's index for no selection, so i - 1 below cannot be
    // negative.
    if (i <= 0)
        return;
    const SzablonZapytania &s = szablony_zapytan().at(i - 1);
    if (CheckBox1->isChecked()) {
        SynEdit1->setSelText(QString::fromUtf8(s.z_podpowiedziami));
        przesun_kursor_zapytania(-s.wstecz);
        // The placeholder at the caret is selected, so typing replaces it.
        const QString t = SynEdit1->Text();
        // Read after the step back, so this is the start of the placeholder. In a text like
        // "SELECT nazwa_pola FROM" with the caret at 7, the loop stops at the space at 17 and the
        // ten characters between are selected. If no word character follows the caret, both ends
        // are equal and nothing is selected.
        const int poczatek = SynEdit1->CaretPos();
        int koniec = poczatek;
        while (koniec < t.size() && czesc_slowa(t.at(koniec)))
            ++koniec;
        SynEdit1->setSelection(poczatek, koniec);
    } else {
        SynEdit1->setSelText(QString::fromUtf8(s.pusty));
        // The version without hints has its own offset, because the two texts differ in length.
        przesun_kursor_zapytania(-s.wstecz_pustego);
    }
    {
        // Returning to the blank row makes the list behave like a menu: it shows no stale choice.
        // The blocker keeps index signals quiet during the reset.
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    SynEdit1->setFocus();
}

void TForm53::Button1Click()
{
    okno.slad(QStringLiteral("53:9"));
    // Closes the dialog before the query is read. accept() hides the window, and the text stays in
    // SynEdit1 until FormShow empties it at the next showing.
    accept();
    SynEdit1->selectAll();
    const QString zapytanie = SynEdit1->SelText();
    TSynEdit *e = okno.aktywny_edytor();
    // With no active document the dialog is already closed and nothing is inserted.
    if (!e)
        return;
    // Replaces whatever is selected in the document, or inserts at its caret when nothing is.
    e->setSelText(tekst_zapytania(zapytanie));
    // Only an empty query moves the document's caret, three characters back from the end of the
    // inserted text; after a filled-in query it is left where the insertion put it.
    if (SynEdit1->Text().isEmpty())
        przesun_kursor_w_wierszu(okno, -3);
    e->setFocus();
}

void TForm53::PopupMenu1Popup()
{
    okno.slad(QStringLiteral("53:55"));
    // A lone line break counts as nothing to select or clear, so both items stay disabled for it;
    // a single space already counts as content.
    const bool tresc = ma_tresc(SynEdit1->Text());
    MenuItem10->setEnabled(tresc);
    MenuItem8->setEnabled(tresc);
    MenuItem1->setEnabled(SynEdit1->isUndoAvailable());
    BitBtn1->setEnabled(SynEdit1->isUndoAvailable());
    MenuItem2->setEnabled(SynEdit1->isRedoAvailable());
    MenuItem4->setEnabled(SynEdit1->SelAvail());
    MenuItem5->setEnabled(SynEdit1->SelAvail());
    // Asks for text in particular: a clipboard holding only an image leaves pasting disabled.
    MenuItem6->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

// Follows each text change with the undo states only. The other items are needed when the menu
// opens, and PopupMenu1Popup sets them then.
void TForm53::SynEdit1Change()
{
    okno.slad(QStringLiteral("53:56"));
    MenuItem1->setEnabled(SynEdit1->isUndoAvailable());
    BitBtn1->setEnabled(SynEdit1->isUndoAvailable());
}

void TForm53::MenuItem8Click()
{
    okno.slad(QStringLiteral("53:54"));
    const int odp = pokaz_komunikat(this, QStringLiteral("Czy na pewno wyczyścić pole edycji?"),
                                    QStringLiteral("Marlune"),
                                    platform::MB_YESNO | platform::MB_ICONWARNING);
    // Any other answer, including closing the question, leaves the query as it was.
    if (odp == platform::IDYES) {
        SynEdit1->selectAll();
        SynEdit1->setSelText(QString());
    }
    SynEdit1->setFocus();
}
