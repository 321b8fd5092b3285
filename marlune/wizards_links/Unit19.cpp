// Form19, "Kreator formularza".
#include "Unit19.h"

#include "KreatoryOdsylaczy.h"
#include "Unit26.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/DostepKart.h"
#include "shell/Funkcje.h"
#include "shell/ListaUporzadkowana.h"
#include "shell/Przyciski.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Unit7.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

// Builds a complete form element from a page of attributes and an ordered list of ready-made
// element lines, and inserts it in the active editor. The free functions check and format plain
// strings, while the dialog fills a WlasciwosciFormularza from its fields and passes it to them.
// Element lines are added and edited through Form26. FormShow must run before each opening,
// because it clears the fields and the list and decides which HTML5 fields are enabled. This
// prefix list both fills the action field and tells an unfinished address from a real one.
const QStringList &TForm19::przedrostki_akcji()
{
    static const QStringList p{"http://", "mailto:", "gopher://", "news:",    "telnet://",
                               "ftp://",  "nntp://", "wais://",   "newsrc://", "file://"};
    return p;
}

QString akcja_formularza(const QString &akcja)
{
    const QString a = zamien_niedozwolone_znaki_na_encje(akcja);
    for (const QString &p : TForm19::przedrostki_akcji())
        if (a.compare(p, Qt::CaseInsensitive) == 0)
            return QString();
    return a;
}

// Only mail addresses are checked, and only for an "@" and a dot somewhere in the text:
// "mailto:jan@serwer" is refused for want of a dot. A bare "mailto:" passes, since
// akcja_formularza has already turned it into an empty action.
QString blad_akcji(const QString &akcja)
{
    const QString a = akcja_formularza(akcja);
    if (a.left(7).toUpper() == QLatin1String("MAILTO:")
        && (!a.contains(QLatin1Char('@')) || !a.contains(QLatin1Char('.'))))
        return QStringLiteral("Niepoprawny adres e-mail.");
    return QString();
}

// The case with both values wrong is tested first, so that the user gets one message naming both.
// The comparison is exact, so an encoding typed in other letter case counts as wrong.
QString komunikat_pola_pliku(const QString &metoda, const QString &kodowanie)
{
    const QString poczatek = QStringLiteral("Jednym z elementów formularza jest pole wyboru pliku.\r\n");
    const bool zla_metoda = metoda != QLatin1String("POST");
    const bool zle_kodowanie = kodowanie != QLatin1String("multipart/form-data");
    if (zla_metoda && zle_kodowanie)
        return poczatek
               + QStringLiteral("Taki formularz wymaga metody wysyłania 'POST' oraz kodowania "
                                "'multipart/form-data'.\r\nZostanie wstawiona wymagana metoda i kodowanie.");
    if (zla_metoda)
        return poczatek
               + QStringLiteral("Taki formularz wymaga metody wysyłania 'POST'.\r\nZostanie wstawiona "
                                "wymagana metoda.");
    if (zle_kodowanie)
        return poczatek
               + QStringLiteral("Taki formularz wymaga kodowania 'multipart/form-data'.\r\nZostanie "
                                "wstawione wymagane kodowanie.");
    return QString();
}

QString tekst_formularza(const WlasciwosciFormularza &w, const QStringList &elementy, int kolumna,
                         bool z_celem, bool jako_wpisane)
{
    // In PHP documents the value skips wartosc_atrybutu, which could otherwise alter code typed
    // into a field.
    const auto wartosc = [jako_wpisane](const QString &t) {
        return jako_wpisane ? t : wartosc_atrybutu(t);
    };
    // An empty value drops the whole attribute, so no empty name, id or class is written.
    const auto atrybut = [&](const char *nazwa, const QString &t) {
        return t.isEmpty() ? QString()
                           : QLatin1Char(' ') + QLatin1String(nazwa) + QStringLiteral("=\"")
                                 + wartosc(t) + QLatin1Char('"');
    };
    // The first line starts at the caret and gets no indent; the later ones are brought under it.
    // Column 5 gives four spaces, and max keeps the count from going below zero.
    const QString wciecie(std::max(kolumna - 1, 0), QLatin1Char(' '));
    // The action is written outside the helper because it must appear even when empty. The method
    // is lower-cased, so "POST" becomes method="post".
    QString s = QStringLiteral("<form") + atrybut("name", w.nazwa) + atrybut("id", w.identyfikator)
                + atrybut("class", w.klasa) + QStringLiteral(" action=\"")
                + wartosc(akcja_formularza(w.akcja)) + QLatin1Char('"')
                + atrybut("method", zamien_niedozwolone_znaki_na_encje(w.metoda).toLower())
                + atrybut("enctype", w.kodowanie) + (z_celem ? atrybut("target", w.cel) : QString());
    if (w.autouzupelnianie == QLatin1String("tak"))
        s += QStringLiteral(" autocomplete=\"on\"");
    else if (w.autouzupelnianie == QLatin1String("nie"))
        s += QStringLiteral(" autocomplete=\"off\"");
    // Only "nie" needs an attribute, since browsers validate by default; "tak" and an empty choice
    // write nothing.
    if (w.walidacja == QLatin1String("nie"))
        s += QStringLiteral(" novalidate=\"novalidate\"");
    s += QStringLiteral(">\r\n");
    for (const QString &e : elementy)
        s += wciecie + QStringLiteral("  ") + e + QStringLiteral("\r\n");
    // The line left for typing ends in the indent plus two spaces. Button1Click counts on exactly
    // this length when it places the caret.
    if (elementy.isEmpty())
        s += wciecie + QStringLiteral("  \r\n");
    return s + wciecie + QStringLiteral("</form>");
}

namespace {

QComboBox *lista_wyboru(QWidget *rodzic, const char *nazwa, const QString &podpis, bool edytowalna,
                        const QStringList &pozycje)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setEditable(edytowalna);
    // Keeps Qt from adding typed text to the list when Enter is pressed.
    if (edytowalna)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->addItems(pozycje);
    c->setAccessibleName(podpis);
    c->setMinimumWidth(260);
    return c;
}

QPushButton *przycisk_pomocy(QWidget *rodzic, const char *nazwa, const QString &temat)
{
    auto *b = new QPushButton(QStringLiteral("?"), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(QStringLiteral("Pomoc"));
    b->setAccessibleName(QStringLiteral("Pomoc: ") + temat);
    // Push buttons in a dialog are auto-default, so without this Enter could open help instead of
    // confirming.
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    return b;
}

// An editable box takes any text, and its selection is dropped first so that no list entry stays
// current. A fixed box can only select an entry it has: findText gives -1 for an unknown text,
// which leaves nothing selected.
void ustaw_tekst(QComboBox *c, const QString &t)
{
    if (c->isEditable()) {
        c->setCurrentIndex(-1);
        c->setEditText(t);
    } else {
        c->setCurrentIndex(c->findText(t));
    }
}

} // namespace

TForm19::TForm19(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("Kreator formularza"));
    auto *uklad = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    uklad->addWidget(PageControl1, 1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *formularz = new QFormLayout(TabSheet1);
    formularz->setFormAlignment(Qt::AlignCenter);
    ComboBox1 = lista_wyboru(TabSheet1, "ComboBox1", QStringLiteral("Akcja"), true, przedrostki_akcji());
    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Nazwa formularza"));
    Edit3 = new QLineEdit(TabSheet1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setAccessibleName(QStringLiteral("Identyfikator"));
    Button8 = przycisk_dialogu(TabSheet1, "Button8", QStringLiteral("Użyj nazwy"));
    Button8->setAutoDefault(false);
    Edit2 = new QLineEdit(TabSheet1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("Klasa stylu CSS"));
    ComboBox2 = lista_wyboru(TabSheet1, "ComboBox2", QStringLiteral("Metoda"), false,
                             {QStringLiteral("GET"), QStringLiteral("POST")});
    ComboBox4 = lista_wyboru(TabSheet1, "ComboBox4", QStringLiteral("Kodowanie"), true,
                             {QString(), QStringLiteral("application/x-www-form-urlencoded"),
                              QStringLiteral("text/plain"), QStringLiteral("multipart/form-data")});
    ComboBox3 = lista_wyboru(TabSheet1, "ComboBox3", QStringLiteral("Okno docelowe"), true,
                             {QString(), QStringLiteral("_self"), QStringLiteral("_blank"),
                              QStringLiteral("_top"), QStringLiteral("_parent")});
    const QStringList tak_nie{QString(), QStringLiteral("tak"), QStringLiteral("nie")};
    ComboBox5 = lista_wyboru(TabSheet1, "ComboBox5", QStringLiteral("Autouzupełnianie"), false, tak_nie);
    ComboBox6 = lista_wyboru(TabSheet1, "ComboBox6", QStringLiteral("Walidacja danych"), false, tak_nie);
    BitBtn7 = przycisk_pomocy(TabSheet1, "BitBtn7", QStringLiteral("Metoda"));
    BitBtn8 = przycisk_pomocy(TabSheet1, "BitBtn8", QStringLiteral("Okno docelowe"));
    BitBtn9 = przycisk_pomocy(TabSheet1, "BitBtn9", QStringLiteral("Kodowanie"));
    BitBtn10 = przycisk_pomocy(TabSheet1, "BitBtn10", QStringLiteral("Autouzupełnianie"));
    BitBtn11 = przycisk_pomocy(TabSheet1, "BitBtn11", QStringLiteral("Walidacja danych"));
    const auto z_przyciskiem = [](QWidget *pole, QWidget *przycisk) {
        auto *r = new QHBoxLayout;
        r->addWidget(pole, 1);
        r->addWidget(przycisk);
        return r;
    };
    // The buddy is set by hand because a row may hold a layout with a button beside the field, and
    // the label must still lead to the field itself.
    const auto wiersz = [&](const QString &podpis, QWidget *pole, QLayout *uklad_pola = nullptr) {
        auto *l = new QLabel(podpis, TabSheet1);
        l->setBuddy(pole);
        if (uklad_pola)
            formularz->addRow(l, uklad_pola);
        else
            formularz->addRow(l, pole);
    };
    wiersz(QStringLiteral("Akcja"), ComboBox1);
    wiersz(QStringLiteral("Nazwa formularza"), Edit1);
    wiersz(QStringLiteral("Identyfikator"), Edit3, z_przyciskiem(Edit3, Button8));
    wiersz(QStringLiteral("Klasa stylu CSS"), Edit2);
    wiersz(QStringLiteral("Metoda"), ComboBox2, z_przyciskiem(ComboBox2, BitBtn7));
    wiersz(QStringLiteral("Kodowanie"), ComboBox4, z_przyciskiem(ComboBox4, BitBtn9));
    wiersz(QStringLiteral("Okno docelowe"), ComboBox3, z_przyciskiem(ComboBox3, BitBtn8));
    wiersz(QStringLiteral("Autouzupełnianie"), ComboBox5, z_przyciskiem(ComboBox5, BitBtn10));
    wiersz(QStringLiteral("Walidacja danych"), ComboBox6, z_przyciskiem(ComboBox6, BitBtn11));
    PageControl1->addTab(TabSheet1, QStringLiteral("Właściwości formularza"));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *elementy = new QVBoxLayout(TabSheet2);
    auto *etykieta = new QLabel(QStringLiteral("Wybrane elementy"), TabSheet2);
    elementy->addWidget(etykieta);
    // The list widget makes its own remove, clear, up and down buttons under the names given here;
    // the add and edit buttons are made by the dialog and handed over below.
    lista = new ListaUporzadkowana(TabSheet2, {"ListBox1", "BitBtn6", "BitBtn2", "BitBtn4", "BitBtn5",
                                               etykieta->text(),
                                               QStringLiteral("Czy na pewno usunąć wszystkie wybrane elementy?")});
    etykieta->setBuddy(lista->lista);
    lista->lista->setMinimumWidth(360);
    BitBtn1 = przycisk_dialogu(this, "BitBtn1", QStringLiteral("Dodaj"));
    BitBtn1->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    BitBtn3 = przycisk_dialogu(this, "BitBtn3", QStringLiteral("Edytuj"));
    BitBtn3->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    lista->dodaj_przycisk(BitBtn1, false, 0);
    lista->dodaj_przycisk(BitBtn3, true, 1);
    elementy->addWidget(lista, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("Elementy formularza"));
    marlune::nazwij_karty(PageControl1, QStringLiteral("Części formularza"));

    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(rzad_przyciskow({Button1, Button2}));

    // The tab bar is a widget of its own and gets wheel events directly, so both objects need the
    // filter.
    PageControl1->installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, &TForm19::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm19::Button2Click);
    connect(Button8, &QPushButton::clicked, this, &TForm19::Button8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm19::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm19::BitBtn3Click);
    connect(lista->Usun, &QPushButton::clicked, this, &TForm19::BitBtn6Click);
    connect(lista->Wyczysc, &QPushButton::clicked, this, &TForm19::BitBtn2Click);
    connect(lista->WGore, &QPushButton::clicked, this, &TForm19::BitBtn4Click);
    connect(lista->WDol, &QPushButton::clicked, this, &TForm19::BitBtn5Click);
    // A double click bypasses the button, so its enabled state is checked here as well.
    connect(lista->lista, &QListWidget::itemDoubleClicked, this, [this] {
        if (BitBtn3->isEnabled())
            BitBtn3Click();
    });
    // The button is captured by value, so each connection keeps its own one after the loop moves
    // on.
    for (QPushButton *b : {BitBtn7, BitBtn8, BitBtn9, BitBtn10, BitBtn11})
        connect(b, &QPushButton::clicked, this, [this, b] { pomoc(b); });
}

// The cast is unchecked and relies on number 26 in the window registry being a TForm26.
TForm26 *TForm19::Form26()
{
    return static_cast<TForm26 *>(rejestr_okien(okno_).formularz(26));
}

bool TForm19::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::Wheel
        && (obiekt == PageControl1 || obiekt == PageControl1->tabBar())) {
        const auto *k = static_cast<QWheelEvent *>(zdarzenie);
        // Turning the wheel towards the user gives a negative delta and passes true to
        // obroc_strone. A purely horizontal turn changes no page but is consumed as well.
        if (k->angleDelta().y() != 0)
            obroc_strone(PageControl1, k->angleDelta().y() < 0);
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Must be called before the dialog is run, as MenuItem103Click does; it clears whatever the
// previous opening left.
void TForm19::FormShow()
{
    okno_.slad(QStringLiteral("19:1"));
    PageControl1->setCurrentWidget(TabSheet1);
    const bool html5 = czy_html5(okno_);
    // Autocomplete and validation apply to HTML5 documents only. The enabled state set here also
    // decides whether wlasciwosci reads the two fields.
    ComboBox5->setEnabled(html5);
    ComboBox6->setEnabled(html5);
    ustaw_tekst(ComboBox1, QStringLiteral("http://"));
    ustaw_tekst(ComboBox2, QStringLiteral("POST"));
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    for (QComboBox *c : {ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        ustaw_tekst(c, QString());
    // Emptying the list here must not raise the confirmation that its clear button is given.
    lista->wyczysc_bez_pytania();
    ComboBox1->setFocus();
    ComboBox1->lineEdit()->selectAll();
}

WlasciwosciFormularza TForm19::wlasciwosci() const
{
    WlasciwosciFormularza w;
    w.akcja = ComboBox1->currentText();
    w.nazwa = Edit1->text();
    w.identyfikator = Edit3->text();
    w.klasa = Edit2->text();
    w.metoda = ComboBox2->currentText();
    w.kodowanie = ComboBox4->currentText();
    w.cel = ComboBox3->currentText();
    // A disabled field counts as empty, so its attribute is not written whatever it shows.
    w.autouzupelnianie = ComboBox5->isEnabled() ? ComboBox5->currentText() : QString();
    w.walidacja = ComboBox6->isEnabled() ? ComboBox6->currentText() : QString();
    return w;
}

// The order of steps matters: the action is checked before anything changes, a file field then
// corrects the method and encoding, and only after that are the properties read and the text
// built. Without an active editor the dialog closes as rejected.
void TForm19::Button1Click()
{
    okno_.slad(QStringLiteral("19:2"));
    TSynEdit *e = okno_.aktywny_edytor();
    if (!e) {
        reject();
        return;
    }
    const QString blad = blad_akcji(ComboBox1->currentText());
    if (!blad.isEmpty()) {
        pokaz_komunikat(this, blad, QStringLiteral("Marlune"), platform::MB_ICONERROR | platform::MB_OK);
        // The faulty field may be on the hidden page, which has to be shown before the field can
        // take the focus.
        PageControl1->setCurrentWidget(TabSheet1);
        ComboBox1->setFocus();
        return;
    }
    const QStringList elementy = lista->pozycje();
    bool pole_pliku = false;
    // A file field is recognised by this exact text with double quotes, so one match in any line
    // is enough.
    for (const QString &l : elementy)
        if (l.contains(QLatin1String("type=\"file\""))) {
            pole_pliku = true;
            break;
        }
    if (pole_pliku) {
        const QString k = komunikat_pola_pliku(ComboBox2->currentText(), ComboBox4->currentText());
        if (!k.isEmpty()) {
            pokaz_komunikat(this, k, QStringLiteral("Marlune"),
                            platform::MB_ICONINFORMATION | platform::MB_OK);
            // The corrections go into the fields themselves, so the user sees them and wlasciwosci
            // below picks them up. The message only informs and offers no way to cancel.
            ustaw_tekst(ComboBox2, QStringLiteral("POST"));
            ustaw_tekst(ComboBox4, QStringLiteral("multipart/form-data"));
        }
    }
    WlasciwosciFormularza w = wlasciwosci();
    bool z_celem = true;
    // The permission for a target is asked only when one was entered outside HTML5; a refusal
    // leaves the attribute out but still inserts the form.
    if (!w.cel.isEmpty() && !czy_html5(okno_)) {
        z_celem = atrybut_target_dozwolony(okno_, this);
        w.autouzupelnianie.clear();
        w.walidacja.clear();
    }
    int kolumna = 1, linia = 1;
    // The column of the insertion point is needed before the text is built, because it sets the
    // indent of the lines after the first.
    poczatek_wstawienia(okno_, kolumna, linia);
    QString tekst = tekst_formularza(w, elementy, kolumna, z_celem,
                                     okno_.rodzaj_dokumentu == QLatin1String("PHP"));
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // wstaw_tekst writes CR LF
    qsizetype kursor = 0;
    // With no elements the caret goes to the end of the blank line. At column 5 that is the start
    // of the second line plus 4 for the indent plus 2. The offset is counted after the line ends
    // were shortened, as it refers to the text handed over. With elements it stays 0.
    if (elementy.isEmpty())
        kursor = tekst.indexOf(QLatin1Char('\n')) + 1 + (kolumna - 1) + 2;
    wstaw_tekst(okno_, tekst, kursor);
    accept();
}

void TForm19::Button2Click()
{
    okno_.slad(QStringLiteral("19:3"));
    reject();
}

// Copies the name once; later changes to the name do not follow into the identifier.
void TForm19::Button8Click() { Edit3->setText(Edit1->text()); }

// The outcome of the element dialog is not examined: buttons and horizontal scrolling are
// refreshed however it ends, so they match the list in either case.
void TForm19::BitBtn1Click()
{
    TForm26 *f = Form26();
    f->setWindowTitle(TForm26::tytul_dodawania());
    f->FormShow();
    platform::wykonaj_dialog(f);
    lista->uaktualnij_przyciski();
    ustaw_przewijanie_poziome_listy(lista->lista);
}

// Does nothing without a current line. The caption and the kind are set before FormShow, so the
// element dialog already has them when it prepares itself.
void TForm19::BitBtn3Click()
{
    QListWidgetItem *p = lista->lista->currentItem();
    if (!p)
        return;
    TForm26 *f = Form26();
    f->setWindowTitle(TForm26::tytul_edycji());
    // wybierz_rodzaj_elementu: the kind of the line, or none.
    f->ComboBoxEx1->setCurrentIndex(f->ComboBoxEx1->findText(formularz::rodzaj_linii(p->text())));
    f->FormShow();
    platform::wykonaj_dialog(f);
    lista->uaktualnij_przyciski();
}

void TForm19::BitBtn6Click() { lista->usun_wybrany(); }

void TForm19::BitBtn2Click()
{
    lista->wyczysc();
    // The focus returns to the list whether or not the user agreed to empty it.
    lista->lista->setFocus();
}

void TForm19::BitBtn4Click() { lista->w_gore(); }
void TForm19::BitBtn5Click() { lista->w_dol(); }

// After the help, the focus goes to the field that the button explains. A button not named in the
// chain falls through to ComboBox6, so a new help button needs its own branch.
void TForm19::pomoc(QPushButton *przycisk)
{
    pokaz_pomoc(okno_, przycisk, przycisk == BitBtn8 ? 200 : 120);
    PageControl1->setCurrentWidget(TabSheet1);
    QWidget *pole = przycisk == BitBtn7   ? static_cast<QWidget *>(ComboBox2)
                    : przycisk == BitBtn8 ? ComboBox3
                    : przycisk == BitBtn9 ? ComboBox4
                    : przycisk == BitBtn10 ? ComboBox5
                                           : ComboBox6;
    // Outside HTML5 the last two fields are disabled and cannot take the focus, though their help
    // still opens.
    if (pole->isEnabled())
        pole->setFocus();
}

namespace marlune {

// A read-only document is refused before the wizard is fetched. The editor gets the focus back
// whether the form was inserted or the dialog cancelled.
void MenuItem103Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:103"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    auto *f = static_cast<TForm19 *>(rejestr_okien(okno).formularz(19));
    f->FormShow();
    platform::wykonaj_dialog(f);
    daj_fokus_edytorowi(okno);
}

} // namespace marlune
