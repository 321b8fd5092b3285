// Form36, "Wybór czcionek".
#include "Unit36.h"

#include "shell/Funkcje.h"
#include "shell/Kolory.h"
#include "shell/ListaUporzadkowana.h"
#include "shell/Przyciski.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QCompleter>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QVBoxLayout>
#include <dialogi.h>
#include <komunikat.h>

namespace marlune {

// Lets the user assemble an ordered list of font names and writes it as a CSS font list into the
// field of the window that asked for it. pokaz_wybor_czcionek stores the caller's number in the
// main window, and pole_czcionki turns it back into a combo box, both on OK and on closing. The
// constructor reads the installed families and keeps them as names for the combo box and as
// upper-case keys for the preview. Typed text is split into names, checked for duplicates and
// added to the ordered list, which Button1Click joins into the result.
const QStringList &rodziny_ogolne()
{
    static const QStringList r{QStringLiteral("serif"), QStringLiteral("sans-serif"),
                               QStringLiteral("monospace"), QStringLiteral("cursive"),
                               QStringLiteral("fantasy")};
    return r;
}

// Removes the foundry suffix and then the repeats this creates: "Name [A]" and "Name [B]" give a
// single "Name". The order of first appearance is kept.
QStringList nazwy_czcionek(const QStringList &rodziny)
{
    QStringList wynik;
    wynik.reserve(rodziny.size());
    QSet<QString> byly;
    byly.reserve(rodziny.size());
    for (const QString &r : rodziny) {
        QString n = r;
        // Qt names a family that several foundries make "Name [Foundry]".
        if (n.endsWith(QLatin1Char(']'))) {
            // The last " [" is taken, so a bracket earlier in the name survives. The test for p >
            // 0 keeps a name that would otherwise be cut to nothing.
            const qsizetype p = n.lastIndexOf(QStringLiteral(" ["));
            if (p > 0)
                n.truncate(p);
        }
        if (n.isEmpty() || byly.contains(n))
            continue;
        byly.insert(n);
        wynik.append(n);
    }
    return wynik;
}

// The order here is the order in the drop-down: ready-made stacks, the generic families, then the
// installed fonts.
QStringList pozycje_wyboru_czcionek(const QStringList &czcionki)
{
    QStringList p = stosy_czcionek(2);
    p += rodziny_ogolne();
    p += czcionki;
    return p;
}

QString wielkie_ascii(const QString &tekst)
{
    QString w = tekst;
    // Changes a to z alone, whose capitals lie 32 code points lower; a letter such as "ż" stays as
    // it is. The stored font keys and the looked-up names must both pass through this function, or
    // they would not match.
    for (QChar &c : w)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return w;
}

namespace {

bool w_cudzyslowie(const QString &n)
{
    // The length test matters for a lone quote mark, which would otherwise count as both the
    // opening and the closing one.
    return n.size() >= 2
           && ((n.startsWith(QLatin1Char('\'')) && n.endsWith(QLatin1Char('\'')))
               || (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))));
}

} // namespace

QStringList nazwy_do_dodania(const QString &tekst)
{
    QStringList wynik;
    for (const QString &c : podziel_tekst(tekst, QStringLiteral(","))) {
        const QString n = przytnij(c);
        // Empty parts are dropped, so "Arial,,serif" gives two names, and a text of nothing but
        // commas gives none.
        if (!n.isEmpty())
            wynik.append(n);
    }
    return wynik;
}

QString lista_rodzin_css(const QStringList &wpisy)
{
    QStringList czesci;
    // A name with a space gets single quotes unless it already has a pair: Open Sans, 'Times New
    // Roman' and serif become 'Open Sans','Times New Roman',serif.
    for (const QString &w : wpisy)
        czesci << (w.contains(QLatin1Char(' ')) && !w_cudzyslowie(w)
                       ? QLatin1Char('\'') + w + QLatin1Char('\'')
                       : w);
    return czesci.join(QLatin1Char(','));
}

bool jest_rodzina_ogolna(const QString &nazwa)
{
    // The name is lowered before the comparison, so "Serif" counts as generic; this relies on
    // rodziny_ogolne holding lower-case names.
    return rodziny_ogolne().contains(nazwa.toLower());
}

namespace {

// Maps the stored caller number to the combo box that receives the result. It gives nullptr for an
// unknown number, a window that does not exist or a missing child, so callers must test the
// result.
QComboBox *pole_czcionki(TForm1 &okno)
{
    switch (okno.wywolujacy_wybor_czcionek) {
    case 22:
        return okno.ComboBox56;
    case 35:
    case 57:
        // The child is found by its object name, so renaming ComboBox56 in either of these windows
        // would cut the link without a compile error.
        if (QWidget *f = rejestr_okien(okno).istniejacy(okno.wywolujacy_wybor_czcionek))
            return f->findChild<QComboBox *>(QStringLiteral("ComboBox56"));
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

void pokaz_wybor_czcionek(TForm1 &okno, quint8 wywolujacy)
{
    // Has to be set before the dialog runs, because OK and closing both look up the target field
    // through it.
    okno.wywolujacy_wybor_czcionek = wywolujacy;
    // The cast relies on number 36 being registered with a creator that returns a TForm36, as
    // zarejestruj_wybor_czcionek does.
    auto *f = static_cast<TForm36 *>(rejestr_okien(okno).formularz(36));
    f->FormShow();
    platform::wykonaj_dialog(f);
}

void zarejestruj_wybor_czcionek(TForm1 &okno)
{
    TForm1 *o = &okno;
    // Registering builds nothing; the font list is read when the creator is called. The pointer is
    // captured by value, so the main window must still exist at that time.
    rejestr_okien(okno).zglos_okno(36, [o] { return new TForm36(*o); });
}

} // namespace marlune

using namespace marlune;

TForm36::TForm36(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form36"));
    setWindowTitle(QStringLiteral("Wybór czcionek"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    czcionki_ = nazwy_czcionek(QFontDatabase::families());
    klucze_czcionek_.reserve(czcionki_.size());
    // The keys are built once, so each change of the typed text costs a hash lookup and not a walk
    // through all the fonts. as_const keeps the loop from detaching the shared list.
    for (const QString &n : std::as_const(czcionki_))
        klucze_czcionek_.insert(wielkie_ascii(n));

    auto *siatka = new QGridLayout(this);
    Label1 = new QLabel(
        QStringLiteral("Nazwa czcionki lub rodzina (wybierz lub wpisz i kliknij przycisk \"Dodaj\")"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setAccessibleName(QStringLiteral("Nazwa czcionki lub rodzina"));
    ComboBox1->setMinimumWidth(300);
    // One model filled at once: thousands of fonts never go in item by item.
    model_ = new QStringListModel(pozycje_wyboru_czcionek(czcionki_), ComboBox1);
    ComboBox1->setModel(model_);
    // Setting a model makes its first entry current, so the index and the text are cleared for the
    // box to start empty.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    Label1->setBuddy(ComboBox1);
    BitBtn1 = przycisk_dialogu(this, "BitBtn1", QStringLiteral("Dodaj"));
    BitBtn1->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    // Push buttons in a QDialog are auto-default in Qt; switching that off keeps Enter from
    // pressing "Dodaj" by that route.
    BitBtn1->setAutoDefault(false);

    Label2 = new QLabel(QStringLiteral("Wybrane nazwy i rodziny czcionek"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lista = new ListaUporzadkowana(
        this, {"ListBox1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", Label2->text(),
               QStringLiteral("Czy na pewno usunąć wszystkie wybrane nazwy i rodziny czcionek z listy?")});
    Label2->setBuddy(lista->lista);

    GroupBox1 = new QGroupBox(QStringLiteral("Podgląd"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *podglad = new QVBoxLayout(GroupBox1);
    Label3 = new QLabel(QStringLiteral("Przykładowy tekst\nĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setMinimumHeight(48);
    QFont f = Label3->font();
    f.setPixelSize(16);
    Label3->setFont(f);
    podglad->addWidget(Label3);
    GroupBox1->setMinimumHeight(80);

    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("OK"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    siatka->addWidget(Label1, 0, 0, 1, 2);
    siatka->addWidget(ComboBox1, 1, 0);
    siatka->addWidget(BitBtn1, 1, 1);
    siatka->addWidget(Label2, 2, 0, 1, 2);
    siatka->addWidget(lista, 3, 0, 1, 2);
    siatka->addWidget(GroupBox1, 4, 0, 1, 2);
    siatka->addLayout(rzad_przyciskow({Button1, Button2}), 5, 0, 1, 2);

    // Connected after the combo box got its starting text and after Label3 and `lista` were
    // created. An earlier connection would run ComboBox1Change with those pointers not yet set.
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm36::BitBtn1Click);
    connect(lista->Usun, &QPushButton::clicked, this, &TForm36::BitBtn2Click);
    connect(lista->Wyczysc, &QPushButton::clicked, this, &TForm36::BitBtn3Click);
    connect(lista->WGore, &QPushButton::clicked, this, &TForm36::BitBtn4Click);
    connect(lista->WDol, &QPushButton::clicked, this, &TForm36::BitBtn5Click);
    // "Dodaj" lies outside the list widget, so its state is refreshed on the signal the list sends
    // for its own buttons.
    connect(lista, &ListaUporzadkowana::przyciski_uaktualnione, this,
            [this] { BitBtn1->setEnabled(!ComboBox1->currentText().isEmpty()); });
    connect(Button1, &QPushButton::clicked, this, &TForm36::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm36::Button2Click);
    setTabOrder(ComboBox1, BitBtn1);
    // Comes after the connections, so that the first refresh also reaches "Dodaj".
    uaktualnij_przyciski_czcionek();
}

QStringList TForm36::wybrane() const { return lista->pozycje(); }

bool TForm36::znana_czcionka(const QString &nazwa) const
{
    // Upper-casing makes "arial" match an installed "Arial".
    return !nazwa.isEmpty() && klucze_czcionek_.contains(wielkie_ascii(nazwa));
}

void TForm36::uaktualnij_przyciski_czcionek()
{
    lista->uaktualnij_przyciski(); // its signal sets "Dodaj"
}

void TForm36::FormShow()
{
    okno_.slad(QStringLiteral("36:1"));
    // The combo box may already hold text, so the preview is brought in line with it before the
    // dialog appears.
    ComboBox1Change();
    ComboBox1->setFocus();
    uaktualnij_przyciski_czcionek();
}

// Previews the typed font if it is installed. A stack is judged by its first name: for "Arial,
// sans-serif" the whole text is unknown, but the 5 characters before the comma are looked up as
// "Arial". When neither is known the sample is hidden, so it never shows a substitute font under a
// wrong name.
void TForm36::ComboBox1Change()
{
    const QString t = ComboBox1->currentText();
    QString nazwa;
    if (znana_czcionka(t))
        nazwa = t;
    const qsizetype przecinek = t.indexOf(QLatin1Char(','));
    // A comma at the very start leaves an empty name, which znana_czcionka rejects.
    if (przecinek >= 0 && znana_czcionka(t.left(przecinek)))
        nazwa = t.left(przecinek);
    if (!nazwa.isEmpty()) {
        QFont f = Label3->font();
        f.setFamilies({nazwa});
        Label3->setFont(f);
        Label3->setVisible(true);
    } else {
        Label3->setVisible(false);
    }
    uaktualnij_przyciski_czcionek();
}

// Adds each typed name in turn and reports those already listed, ignoring case. A duplicate does
// not stop the names after it.
void TForm36::BitBtn1Click()
{
    const QString t = ComboBox1->currentText();
    const QStringList nazwy = nazwy_do_dodania(t);
    const QStringList obecne = lista->pozycje();
    QSet<QString> male;
    for (const QString &o : obecne)
        male.insert(o.toLower());
    for (qsizetype i = 0; i < nazwy.size(); ++i) {
        const QString &n = nazwy.at(i);
        if (male.contains(n.toLower())) {
            pokaz_komunikat(this,
                            QStringLiteral("Czcionka lub rodzina czcionek '") + n
                                + QStringLiteral("' już znajduje się na liście."),
                            QStringLiteral("Marlune"), platform::MB_ICONERROR | platform::MB_OK);
            // When the last name is the duplicate, nothing is left to add and the focus goes back
            // to the text, which is still there to correct.
            if (i + 1 == nazwy.size()) {
                ComboBox1->setFocus();
                break;
            }
            continue;
        }
        // Names added in this run count as present too: "Arial,arial" on an empty list adds the
        // first and reports the second.
        male.insert(n.toLower());
        lista->dopisz(n);
    }
    uaktualnij_przyciski_czcionek();
}

void TForm36::BitBtn2Click()
{
    lista->usun_wybrany();
    // With an empty list there is nothing left to remove or move, so the focus goes to the field
    // for new names.
    if (lista->liczba() == 0)
        ComboBox1->setFocus();
    uaktualnij_przyciski_czcionek();
}

void TForm36::BitBtn3Click()
{
    lista->wyczysc();
    ComboBox1->setFocus();
    uaktualnij_przyciski_czcionek();
}

void TForm36::BitBtn4Click() { lista->w_gore(); }
void TForm36::BitBtn5Click() { lista->w_dol(); }

void TForm36::Button1Click()
{
    okno_.slad(QStringLiteral("36:2"));
    const QStringList w = lista->pozycje();
    if (w.isEmpty()) {
        pokaz_komunikat(this, QStringLiteral("Nie wybrano żadnej czcionki lub rodziny czcionek."),
                        QStringLiteral("Marlune"), platform::MB_ICONERROR | platform::MB_OK);
        ComboBox1->setFocus();
        return;
    }
    const QString wynik = lista_rodzin_css(w);
    // The question appears when the last entry is not a generic family. Yes goes back to the
    // dialog with the list intact, No accepts the list as it is. A quoted 'serif' does not count
    // as generic here, and in CSS it names an ordinary font too.
    if (!jest_rodzina_ogolna(w.last())
        && pokaz_komunikat(
               this,
               QStringLiteral("Zalecane jest umieszczenie jako ostatniej na liście ogólnej rodziny "
                              "czcionek, tj. \"serif\", \"sans-serif\", \"monospace\", \"cursive\" "
                              "lub \"fantasy\".\r\n\r\nCzy chcesz powrócić do okna wyboru czcionek "
                              "i dokonać zmiany?"),
               QStringLiteral("Marlune"), platform::MB_ICONWARNING | platform::MB_YESNO)
               == platform::IDYES)
        return;
    // Without a target field nothing is written, yet the dialog still closes as accepted.
    if (QComboBox *pole = pole_czcionki(okno_)) {
        // An editable box takes free text. On one that is not editable, setCurrentText just
        // selects an equal entry and changes nothing if there is none.
        if (pole->isEditable())
            pole->setEditText(wynik);
        else
            pole->setCurrentText(wynik);
    }
    accept();
}

void TForm36::Button2Click()
{
    okno_.slad(QStringLiteral("36:3"));
    reject();
}

// accept() and reject() both end in done(), so this one override covers OK, "Zamknij", Escape and
// the title bar button. The base call comes first: it hides the dialog, and the caller's field can
// then take the focus.
void TForm36::done(int wynik)
{
    QDialog::done(wynik);
    FormClose();
}

void TForm36::FormClose()
{
    QComboBox *pole = pole_czcionki(okno_);
    if (!pole)
        return;
    // Selecting the whole text lets the next typing replace it; lineEdit() is null on a box that
    // is not editable.
    if (pole->isEditable() && !pole->currentText().isEmpty() && pole->lineEdit())
        pole->lineEdit()->selectAll();
    pole->setFocus();
}
