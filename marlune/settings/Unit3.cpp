// Form3, "Ustawienia edytora".
#include "Unit3.h"

#include "StylEdycyjny.h"

#include "css/Unit36.h"
#include "html/KodyKolorow.h"
#include "shell/DopasowanieNawiasow.h"
#include "shell/DostepKart.h"
#include "shell/Edytor.h"
#include "shell/Funkcje.h"
#include "shell/Kolory.h"
#include "shell/PodpowiedziList.h"
#include "shell/Przyciski.h"
#include "shell/Start.h"
#include "shell/Transakcja.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <dialogi.h>
#include <komunikat.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cerrno>

using namespace marlune;

namespace marlune {

// The entries are strings because the size box is searched by exact text. "10" has to stay in the
// list: FormShow and BitBtn1Click fall back to it when a stored or loaded size is absent, and
// BitBtn1Click passes the findText result on with no lower bound.
QStringList rozmiary_czcionki_do_wyboru()
{
    return {QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),
            QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
            QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
            QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
            QStringLiteral("48")};
}

// Gives "1" to "10". "2" must remain among them, since it is the fallback for an unknown tab width
// in FormShow and BitBtn1Click.
QStringList szerokosci_tabulatora_do_wyboru()
{
    QStringList w;
    for (int i = 1; i <= 10; ++i)
        w << QString::number(i);
    return w;
}

// Unpacks one setting into a pair: first the toolbar, second the quick-edit bar. "0", "2" and "3"
// are matched exactly; "1" and everything else, an empty string included, shows both bars.
std::pair<bool, bool> paski_z_ustawienia(const QString &paski)
{
    if (paski == QLatin1String("0"))
        return {false, false};
    if (paski == QLatin1String("2"))
        return {true, false};
    if (paski == QLatin1String("3"))
        return {false, true};
    return {true, true};
}

// Inverse of paski_z_ustawienia for the values "0" to "3": toolbar only gives "2", which reads
// back as {true, false}. Any other stored text is normalised by a round trip, so "" is read as
// both bars and written as "1". Change the two functions together.
QString ustawienie_paskow(bool narzedziowy, bool szybkiej_edycji)
{
    if (narzedziowy && szybkiej_edycji)
        return QStringLiteral("1");
    if (narzedziowy)
        return QStringLiteral("2");
    if (szybkiej_edycji)
        return QStringLiteral("3");
    return QStringLiteral("0");
}

// Keeps the old text when the box is unticked and the setting was not "1", so an untouched setting
// does not look changed to the comparison in Button1Click. Unticking "1" gives "0", while an
// unticked "" stays "" and an unticked "0" stays "0". FormShow ticks a box for "1" alone, which is
// why such values count as off.
QString ustawienie_pola_wyboru(const QString &dotychczasowe, bool zaznaczone)
{
    if (zaznaczone)
        return QStringLiteral("1");
    return dotychczasowe == QLatin1String("1") ? QStringLiteral("0") : dotychczasowe;
}

// The second line shows whether the chosen font has the Polish letters, and the leading tab on the
// third makes a change of tab width visible.
QString tekst_podgladu()
{
    return QStringLiteral("Przykładowy tekst\r\nĄĆĘŁŃÓŚŹŻ ąćęłńóśźż\r\n\ttabulacja (\" \")");
}

} // namespace marlune

namespace {

// Ties a check box to a settings member through a pointer to member, so the same tables drive the
// building of the pages, the loading in FormShow and the saving in Button1Click. A new row in one
// of the tables is thus enough to add an option.
struct PoleUstawienia {
    // Index into the CheckBox array and suffix of the object name. It must be unique across the
    // tables and the boxes made by hand (12, 14 to 17, 29, 30), because pole() overwrites whatever
    // pointer is already held under that number.
    int nr;
    // UTF-8 bytes rather than a QString, so that the tables can be constexpr; convert with
    // fromUtf8, as the captions hold Polish letters.
    const char *podpis;
    QString StanUstawien::*pole;
};

#define POLE(x) &StanUstawien::x
// Row order is the order on the page. The row for box 1 has to stay first: zbuduj_ogolne places it
// by hand, together with box 12, and starts its loop at the second row.
constexpr PoleUstawienia pola_ogolne[] = {
    {1, "Automatyczne powiadomienie o nowej wersji programu", POLE(powiadomienie_o_nowej_wersji)},
    {22, "Pozwalaj uruchamiać wiele kopii programu jednocześnie", POLE(wiele_kopii_programu)},
    {13, "Wyświetlaj przyciski zamykania kart", POLE(przyciski_zamykania_kart)},
    {18, "Zamykaj karty środkowym przyciskiem myszy", POLE(zamykanie_kart_srodkowym_przyciskiem)},
    {21, "Wyświetlaj pasek nawigacyjny zmian i zakładek", POLE(pasek_nawigacyjny)},
    {8, "Otwieraj ostatnio edytowane pliki po uruchomieniu edytora", POLE(otwieraj_ostatnie_pliki)},
    {26, "Wyświetlaj prawy margines (zakres wydruku)", POLE(prawy_margines)},
    {27, "Maksymalizuj okno edytora po uruchomieniu", POLE(maksymalizuj_okno)},
    {19, "Wyświetlaj boczny panel po uruchomieniu edytora", POLE(panel_boczny_widoczny)},
};
// Kept apart from pola_ogolne because its box comes after boxes 29 and 30 in the column. FormShow
// and Button1Click therefore have to handle it with a call of its own.
constexpr PoleUstawienia pole_panelu_po_prawej = {28, "Boczny panel po prawej stronie",
                                                   POLE(panel_boczny_po_prawej)};
constexpr PoleUstawienia pola_edycji[] = {
    {3, "Wyświetlaj okno \"Szkielet strony\" podczas tworzenia nowego dokumentu (X)HTML",
     POLE(okno_szkieletu_strony)},
    {11, "Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
     POLE(ostrzegaj_przed_niestandardowymi)},
    {20, "Wyszukuj i podświetlaj tekst znajdujący się przy kursorze lub zaznaczony",
     POLE(podswietlanie_przy_kursorze)},
    {2, "Automatyczne dodawanie znaczników zamykających", POLE(auto_znaczniki_zamykajace)},
    {4, "Automatyczne zamykanie nawiasów", POLE(auto_zamykanie_nawiasow)},
    {5, "Automatyczne zamykanie cudzysłowów", POLE(auto_zamykanie_cudzyslowow)},
    {10, "Profesjonalna struktura zapisu nawiasów klamrowych", POLE(profesjonalne_nawiasy_klamrowe)},
    {23, "Zamieniaj znaki tabulacji na spacje", POLE(tabulacja_na_spacje)},
    {7, "Kody kolorów w formacie RGB", POLE(kody_kolorow_rgb)},
    {6, "Wyświetlaj podpowiedzi znaczników (X)HTML", POLE(wyswietlaj_podpowiedzi)},
    {9, "Dokumenty XHTML zapisuj z rozszerzeniem .xhtml", POLE(rozszerzenie_xhtml)},
    {24, "Zapisuj pozycje zakładek w plikach", POLE(zapisuj_zakladki)},
    {25, "Zapisuj kodowanie w plikach CSS, JavaScript i SQL", POLE(zapisuj_kodowanie)},
};
#undef POLE

// A plain substring test on the lowercased text, so "7.0 RC2" becomes "7.0 rc2" and matches. Both
// the "alpha" and the Polish "alfa" spelling count.
bool wersja_testowa(const QString &wersja)
{
    const QString w = wersja.toLower();
    return w.contains(QLatin1String("alpha")) || w.contains(QLatin1String("alfa"))
           || w.contains(QLatin1String("beta")) || w.contains(QLatin1String("rc"));
}

void blad(QWidget *w, const QString &tekst)
{
    pokaz_komunikat(w, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

// "nieokreślony" is selected also in a box that shows nothing yet.
void wybierz_kolor(TColorBox *box, TColor kolor)
{
    // An index below 0 means no entry is chosen. The entry is looked up by its caption, so the box
    // must have been filled with wypelnij() before this is called.
    if (kolor == clNone && box->currentIndex() < 0)
        box->setCurrentIndex(box->findText(QStringLiteral("nieokreślony")));
    else
        box->setSelected(kolor);
}

// The caption does double duty: the buddy link ties the label to its control for keyboard focus,
// and the same text becomes the control's accessible name. The caller still has to put both into a
// layout.
QLabel *etykieta(const QString &tekst, QWidget *rodzic, QWidget *kontrolka)
{
    auto *l = new QLabel(tekst, rodzic);
    l->setBuddy(kontrolka);
    kontrolka->setAccessibleName(tekst);
    return l;
}

} // namespace

// The pages are created before the zbuduj_ methods run, since those use the TabSheet pointers as
// parents and for their layouts. okno_ is a reference, and the dialog is a child of that window,
// so the window has to outlive it.
TForm3::TForm3(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Ustawienia edytora"));
    // setWindowFlags replaces the whole set, so the title bar, system menu and close button must
    // each be listed or they would be lost.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Takes the member pointer by reference in order to fill it. The object name is plain ASCII,
    // while the caption is decoded as UTF-8 for its Polish letters.
    auto strona = [this](QWidget *&w, const char *nazwa, const char *podpis) {
        w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(nazwa));
        PageControl1->addTab(w, QString::fromUtf8(podpis));
    };
    strona(TabSheet1, "TabSheet1", "Ogólne");
    strona(TabSheet5, "TabSheet5", "Edycja");
    strona(TabSheet2, "TabSheet2", "Obszar edycji");
    strona(TabSheet3, "TabSheet3", "Podświetlenie składni");
    strona(TabSheet4, "TabSheet4", "Style edycyjne");
    strona(TabSheet6, "TabSheet6", "Przeglądarki");
    marlune::nazwij_karty(PageControl1, QStringLiteral("Grupy ustawień"));
    // Each builder connects its signals only after its controls exist and are filled, so filling
    // them does not run handlers that need controls made later.
    zbuduj_ogolne();
    zbuduj_edycje();
    zbuduj_obszar();
    zbuduj_skladnie();
    zbuduj_style();
    zbuduj_przegladarki();

    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Zastosuj"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1, 1);
    uklad->addLayout(rzad_przyciskow({Button1, Button2}));
    resize(619, 401);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        okno_.slad(QStringLiteral("3:25"));
        // The colour boxes on the syntax page only write to tablica and do not repaint the
        // preview. Repainting when this page is opened is what makes those edits visible here.
        if (PageControl1->widget(i) == TabSheet2) {
            okno_.slad(QStringLiteral("3:6"));
            ustaw_kolory_podgladu();
        }
    });
    // Lets eventFilter take over the mouse wheel on the tab bar.
    PageControl1->tabBar()->installEventFilter(this);

    okno_.slad(QStringLiteral("3:21"));
    PageControl1->setCurrentIndex(0);
}

// Creates the box and records it under its number, which is how the other methods reach it. Adding
// it to a layout is left to the caller; the page owns it. at() throws if the number lies outside
// the array.
QCheckBox *TForm3::pole(int nr, const QString &podpis, QWidget *strona)
{
    auto *c = new QCheckBox(podpis, strona);
    c->setObjectName(QStringLiteral("CheckBox%1").arg(nr));
    CheckBox.at(std::size_t(nr)) = c;
    return c;
}

void TForm3::zbuduj_ogolne()
{
    auto *u = new QGridLayout(TabSheet1);
    auto *kolumna = new QVBoxLayout;
    // Boxes 1 and 12 share the top place in the column. Both are always created, and FormShow
    // shows exactly one of them; the layout gives no room to the hidden one.
    pole(1, QString::fromUtf8(pola_ogolne[0].podpis), TabSheet1);
    pole(12, QStringLiteral("Automatyczne powiadomienie o wydaniu finalnej wersji programu"), TabSheet1);
    kolumna->addWidget(CheckBox[1]);
    kolumna->addWidget(CheckBox[12]);
    // Starts at 1 because the first row has already been placed above.
    for (std::size_t i = 1; i < std::size(pola_ogolne); ++i)
        kolumna->addWidget(pole(pola_ogolne[i].nr, QString::fromUtf8(pola_ogolne[i].podpis), TabSheet1));
    kolumna->addWidget(pole(29, QStringLiteral("Wyświetlaj pasek narzędziowy"), TabSheet1));
    kolumna->addWidget(pole(30, QStringLiteral("Wyświetlaj pasek szybkiej edycji"), TabSheet1));
    kolumna->addWidget(pole(28, QString::fromUtf8(pole_panelu_po_prawej.podpis), TabSheet1));
    kolumna->addStretch(1);
    // Has to come after the loop, which is what creates box 21.
    CheckBox[21]->setToolTip(QStringLiteral("Wyjaśnienie: menu Pomoc => FAQ => punkt 4"));
    auto *obraz = new QLabel(TabSheet1);
    obraz->setObjectName(QStringLiteral("Image1"));
    obraz->setPixmap(QIcon::fromTheme(QStringLiteral("preferences-system")).pixmap(128, 128));
    u->addLayout(kolumna, 0, 0);
    u->addWidget(obraz, 0, 1, Qt::AlignTop | Qt::AlignRight);
}

// Box order follows pola_edycji. The tooltips are set after the loop because the CheckBox entries
// they use are filled by pole() inside it.
void TForm3::zbuduj_edycje()
{
    auto *u = new QGridLayout(TabSheet5);
    auto *kolumna = new QVBoxLayout;
    for (const PoleUstawienia &p : pola_edycji)
        kolumna->addWidget(pole(p.nr, QString::fromUtf8(p.podpis), TabSheet5));
    kolumna->addStretch(1);
    CheckBox[10]->setToolTip(QStringLiteral("Wyjaśnienie: menu Pomoc => FAQ => punkt 1"));
    CheckBox[24]->setToolTip(QStringLiteral("Zapisuje na końcu pliku informację o pozycjach zakładek.\n"
                                            "Jeżeli ta opcja nie będzie zaznaczona, to po ponownym otwarciu pliku\n"
                                            "nie będzie w nim ustawionych poprzednio zakładek."));
    CheckBox[25]->setToolTip(
        QStringLiteral("Zapisuje na początku plików CSS, JavaScript i SQL informację na temat\n"
                       "zastosowanego w nich kodowania znaków.\n"
                       "Jeżeli ta opcja nie będzie zaznaczona, to edytor za każdym razem przy otwieraniu\n"
                       "plików CSS, JavaScript i SQL będzie wyświetlał okienko wyboru kodowania."));
    auto *obraz = new QLabel(TabSheet5);
    obraz->setObjectName(QStringLiteral("Image2"));
    obraz->setPixmap(QIcon::fromTheme(QStringLiteral("accessories-text-editor")).pixmap(128, 128));
    u->addLayout(kolumna, 0, 0);
    u->addWidget(obraz, 0, 1, Qt::AlignTop | Qt::AlignRight);
}

void TForm3::zbuduj_obszar()
{
    auto *u = new QGridLayout(TabSheet2);
    ComboBox1 = new QComboBox(TabSheet2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Adding entries to an empty combo box selects its first row and emits a change. The signals
    // are connected further down, so ustaw_podglad_czcionki is not called here, before SynEdit1
    // exists.
    ComboBox1->addItems(nazwy_czcionek(QFontDatabase::families()));
    ComboBox2 = new QComboBox(TabSheet2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(rozmiary_czcionki_do_wyboru());
    ComboBox3 = new QComboBox(TabSheet2);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems(szerokosci_tabulatora_do_wyboru());
    u->addWidget(etykieta(QStringLiteral("Czcionka edycyjna"), TabSheet2, ComboBox1), 0, 0);
    u->addWidget(ComboBox1, 1, 0);
    u->addWidget(etykieta(QStringLiteral("Rozmiar czcionki"), TabSheet2, ComboBox2), 0, 1);
    u->addWidget(ComboBox2, 1, 1);
    u->addWidget(etykieta(QStringLiteral("Szerokość tabulatora"), TabSheet2, ComboBox3), 0, 2);
    u->addWidget(ComboBox3, 1, 2);

    // Puts the label in the given row and the box in the row below, so the calls with rows 2 and 4
    // fill rows 2 to 5 and the preview can start at row 6. The label is returned so that a caller
    // can give it a tooltip.
    auto kolor = [this, u](TColorBox *&box, int nr, const char *podpis, int wiersz, int kolumna) {
        box = new TColorBox(TabSheet2);
        box->setObjectName(QStringLiteral("ColorBox%1").arg(nr));
        box->wypelnij();
        box->setMaxVisibleItems(20);
        QLabel *l = etykieta(QString::fromUtf8(podpis), TabSheet2, box);
        u->addWidget(l, wiersz, kolumna);
        u->addWidget(box, wiersz + 1, kolumna);
        return l;
    };
    kolor(ColorBox1, 1, "Kolor tła obszaru edycji", 2, 0);
    kolor(ColorBox4, 4, "Kolor tła linii z kursorem", 2, 1);
    QLabel *l8 = kolor(ColorBox8, 8, "Kolor tła podświetlonych elementów", 2, 2);
    kolor(ColorBox9, 9, "Kolor czcionki zaznaczonego tekstu", 4, 0);
    kolor(ColorBox5, 5, "Kolor tła zaznaczonego tekstu", 4, 1);
    l8->setToolTip(QStringLiteral("Odnosi się do par nawiasów i tekstu znajdującego się\n"
                                  "przy kursorze, który został wyszukany w pliku"));
    ColorBox8->setToolTip(l8->toolTip());

    SynEdit1 = new TSynEdit(TabSheet2);
    SynEdit1->setObjectName(QStringLiteral("SynEdit1"));
    SynEdit1->setReadOnly(true);
    SynEdit1->setMinimumSize(358, 96);
    // The editor numbers its lines already; the preview has no marks.
    SynEdit1->setMarginWidth(0, 0);
    // The width is given as sample text: room for three digits of line numbers.
    SynEdit1->setMarginWidth(1, QStringLiteral("000"));
    SynEdit1->ustaw_podswietlacz(QStringLiteral("SynMultiSynHTML"));
    u->addWidget(etykieta(QStringLiteral("Podgląd"), TabSheet2, SynEdit1), 6, 0);
    u->addWidget(SynEdit1, 7, 0, 1, 3);
    auto *uwaga = new QLabel(
        QStringLiteral("Ustawienia z tej karty można wczytać lub zapisać na karcie \"Style edycyjne\"."), TabSheet2);
    u->addWidget(uwaga, 8, 0, 1, 3);

    // The font, size and tab boxes rebuild the whole preview, while colour boxes 4, 5, 8 and 9
    // each set a single property of SynEdit1. None of these handlers touches the stored settings;
    // that is left to Button1Click.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        okno_.slad(QStringLiteral("3:20"));
        ustaw_podglad_czcionki();
    });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
        okno_.slad(QStringLiteral("3:24"));
        ustaw_podglad_czcionki();
    });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        okno_.slad(QStringLiteral("3:26"));
        ustaw_podglad_czcionki();
    });
    connect(ColorBox1, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:13"));
        ustaw_kolory_podgladu();
    });
    connect(ColorBox4, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:14"));
        const QColor k = kolor_do_qcolor(ColorBox4->Selected());
        // A choice that yields no valid colour turns the caret line highlight off instead of
        // painting it with a meaningless colour.
        SynEdit1->setCaretLineVisible(k.isValid());
        if (k.isValid())
            SynEdit1->setCaretLineBackgroundColor(k);
    });
    connect(ColorBox5, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:15"));
        const QColor k = kolor_do_qcolor(ColorBox5->Selected());
        // Without a valid colour the editor returns to its default selection background, which
        // also undoes a colour picked earlier in the same session.
        if (k.isValid())
            SynEdit1->setSelectionBackgroundColor(k);
        else
            SynEdit1->resetSelectionBackgroundColor();
    });
    connect(ColorBox8, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:18"));
        const QColor k = kolor_do_qcolor(ColorBox8->Selected());
        // With no valid colour the matched items get the paper colour, so the highlight blends
        // into the background as it is at that moment.
        DopasowanieNawiasow::dla(SynEdit1)->ustaw_kolor_tla(k.isValid() ? k : SynEdit1->paper());
    });
    connect(ColorBox9, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:19"));
        const QColor k = kolor_do_qcolor(ColorBox9->Selected());
        if (k.isValid())
            SynEdit1->setSelectionForegroundColor(k);
        else
            SynEdit1->resetSelectionForegroundColor();
    });
}

void TForm3::zbuduj_skladnie()
{
    auto *u = new QGridLayout(TabSheet3);
    ListBox1 = new QListWidget(TabSheet3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The row number doubles as the language index into tablica and liczby_elementow_skladni, so
    // this list must not be sorted or filtered.
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        ListBox1->addItem(nazwa_jezyka_skladni(j));
    ListBox2 = new QListWidget(TabSheet3);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    wlacz_podpowiedzi_listy(ListBox2, [this](int wiersz) {
        const QListWidgetItem *p = ListBox2->item(wiersz);
        // The hint is tied to the element's displayed text. If that name changes in
        // nazwa_elementu_skladni, the hint silently stops appearing until this string is changed
        // too.
        if (p && p->text() == QStringLiteral("Wyznaczniki schematu podświetlenia składni"))
            return QStringLiteral("określają wizualnie początek i koniec danego schematu\r\n"
                                  "(np. <?php ?> to wyznaczniki schematu PHP)");
        return QString();
    });
    u->addWidget(etykieta(QStringLiteral("Języki"), TabSheet3, ListBox1), 0, 0);
    u->addWidget(ListBox1, 1, 0, 6, 1);
    u->addWidget(etykieta(QStringLiteral("Elementy składni"), TabSheet3, ListBox2), 0, 1);
    u->addWidget(ListBox2, 1, 1, 6, 1);
    ColorBox7 = new TColorBox(TabSheet3);
    ColorBox7->setObjectName(QStringLiteral("ColorBox7"));
    ColorBox7->wypelnij();
    ColorBox7->setMaxVisibleItems(20);
    ColorBox6 = new TColorBox(TabSheet3);
    ColorBox6->setObjectName(QStringLiteral("ColorBox6"));
    ColorBox6->wypelnij();
    ColorBox6->setMaxVisibleItems(20);
    u->addWidget(etykieta(QStringLiteral("Kolor czcionki"), TabSheet3, ColorBox7), 0, 2);
    u->addWidget(ColorBox7, 1, 2);
    u->addWidget(etykieta(QStringLiteral("Kolor tła"), TabSheet3, ColorBox6), 2, 2);
    u->addWidget(ColorBox6, 3, 2);
    auto *styl = new QLabel(QStringLiteral("Styl czcionki"), TabSheet3);
    u->addWidget(styl, 4, 2);
    auto *style = new QVBoxLayout;
    // The order is shared with boxes 14 to 17, with the ticks set in pokaz_element and with the
    // letters "BIUS" in styl_zmieniony. For i = 2 that means box 16, underline and the letter U.
    const char *podpisy[] = {"pogrubienie", "pochylenie", "podkreślenie", "przekreślenie"};
    for (int i = 0; i < 4; ++i) {
        QCheckBox *c = pole(14 + i, QString::fromUtf8(podpisy[i]), TabSheet3);
        // Gives a screen reader the group heading, which is otherwise only visible above the
        // boxes.
        c->setAccessibleDescription(styl->text());
        style->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this, i] {
            okno_.slad(QStringLiteral("3:%1").arg(8 + i));
            styl_zmieniony();
        });
    }
    u->addLayout(style, 5, 2);
    u->addWidget(new QLabel(QStringLiteral("Ustawienia z tej karty można wczytać lub zapisać na karcie "
                                           "\"Style edycyjne\"."),
                            TabSheet3),
                 7, 0, 1, 3);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int wiersz) {
        // currentRowChanged also reports -1 when the selection is cleared. ListBox1Click uses the
        // row as an index without checking it, so that case has to be stopped here.
        if (wiersz >= 0)
            ListBox1Click();
    });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int wiersz) {
        if (wiersz >= 0)
            ListBox2Click();
    });
    connect(ColorBox7, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:17"));
        // Cell 0 of an element holds the font colour, cell 1 the background and cell 2 the style
        // letters. Only the table in memory changes here, and nothing happens while no language or
        // element is selected.
        if (jezyk() >= 0 && element() >= 0)
            tablica.at(std::size_t(jezyk())).at(std::size_t(element())).at(0) =
                colortostring2(ColorBox7->Selected());
    });
    connect(ColorBox6, &TColorBox::zmieniono, this, [this] {
        okno_.slad(QStringLiteral("3:16"));
        // Same rule as for ColorBox7, but for cell 1. Mind that the box numbers run opposite to
        // the cells: ColorBox7 writes cell 0 and ColorBox6 cell 1.
        if (jezyk() >= 0 && element() >= 0)
            tablica.at(std::size_t(jezyk())).at(std::size_t(element())).at(1) =
                colortostring2(ColorBox6->Selected());
    });
}

// Both buttons on this page work on the dialog's controls and tablica, not on the stored settings.
void TForm3::zbuduj_style()
{
    auto *u = new QVBoxLayout(TabSheet4);
    u->addWidget(new QLabel(QStringLiteral("Style edycyjne obejmują ustawienia na kartach \"Obszar edycji\" "
                                           "oraz \"Podświetlenie składni\".\nMożna wczytać styl edycyjny "
                                           "lub zapisać własne ustawienia jako styl."),
                            TabSheet4));
    BitBtn1 = przycisk_dialogu(TabSheet4, "BitBtn1", QStringLiteral("Wczytaj"));
    BitBtn2 = przycisk_dialogu(TabSheet4, "BitBtn2", QStringLiteral("Zapisz"));
    BitBtn1->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    BitBtn2->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setMinimumSize(120, 30);
    auto *rzad = new QHBoxLayout;
    rzad->addWidget(BitBtn1);
    rzad->addWidget(BitBtn2);
    rzad->addStretch(1);
    u->addLayout(rzad);
    u->addStretch(1);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
}

void TForm3::zbuduj_przegladarki()
{
    auto *u = new QGridLayout(TabSheet6);
    QStringList podpisy{QStringLiteral("Internet Explorer"), QStringLiteral("Mozilla Firefox"),
                        QStringLiteral("Google Chrome"), QStringLiteral("Opera"),
                        QStringLiteral("Przeglądarka 5"), QStringLiteral("Przeglądarka 6")};
    // Browsers 1 to 4 are named as the toolbar's browser menu names them.
    if (QMenu *m = okno_.popup(QStringLiteral("PM_Przegladarki")))
        for (int i = 0; i < 4 && i < m->actions().size(); ++i)
            if (!m->actions().at(i)->text().isEmpty())
                podpisy[i] = m->actions().at(i)->text();
    // Each browser takes two grid rows, the label in 2 * i and the field with its button in 2 * i
    // + 1. The last one, i = 5, uses rows 10 and 11.
    for (int i = 0; i < 6; ++i) {
        auto *e = new QLineEdit(TabSheet6);
        e->setObjectName(QStringLiteral("FileNameEdit%1").arg(i + 1));
        auto *b = new QToolButton(TabSheet6);
        b->setObjectName(QStringLiteral("BrowseButton%1").arg(i + 1));
        b->setText(QStringLiteral("..."));
        b->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
        b->setAccessibleName(QStringLiteral("Lokalizacja przeglądarki: ") + podpisy[i]);
        b->setToolTip(b->accessibleName());
        QLabel *l = etykieta(podpisy[i], TabSheet6, e);
        l->setObjectName(QStringLiteral("LabelPrzegladarki%1").arg(i + 1));
        u->addWidget(l, 2 * i, 0, 1, 2);
        u->addWidget(e, 2 * i + 1, 0);
        u->addWidget(b, 2 * i + 1, 1);
        FileNameEdit.at(std::size_t(i)) = e;
        przyciski_przegladarek.at(std::size_t(i)) = b;
        etykiety_przegladarek.at(std::size_t(i)) = l;
        // i is captured by value, so each button keeps its own browser index after the loop has
        // ended.
        connect(b, &QToolButton::clicked, this, [this, i] { wybierz_przegladarke(i); });
    }
    // Row 12 is the first free one; stretching it pushes the fields to the top.
    u->setRowStretch(12, 1);
}

// Puts the chosen program's path into the field and nothing more; the setting itself changes in
// Button1Click. Cancelling the file dialog leaves the field as it was.
void TForm3::wybierz_przegladarke(int nr)
{
    QLineEdit *e = FileNameEdit.at(std::size_t(nr));
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = QStringLiteral("Lokalizacja przeglądarki");
    z.filtr = QStringLiteral("Programy|*");
    z.tylko_programy = true;
    const QFileInfo obecny(e->text());
    // The dialog opens next to the current program only when the field holds an absolute path. An
    // empty or relative text would be resolved against the working directory, so /usr/bin is used
    // instead.
    z.folder = obecny.isAbsolute() ? obecny.absolutePath() : QStringLiteral("/usr/bin");
    const platform::WyborPliku w = platform::wybierz_plik(this, z);
    if (!w.ok || w.pliki.isEmpty())
        return;
    const QFileInfo f(w.pliki.first());
    // Both tests are needed, because directories normally carry the execute permission too and
    // would pass isExecutable alone.
    if (!f.isFile() || !f.isExecutable()) {
        blad(this, QStringLiteral("Plik '") + w.pliki.first()
                       + QStringLiteral("' nie jest programem, który można uruchomić."));
        return;
    }
    e->setText(f.absoluteFilePath());
}

// Reloads the controls from the settings when the dialog is shown, so edits abandoned with
// Button2Click do not come back.
void TForm3::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

// Turns the wheel over the tab bar into page changes through obroc_strone. Vertical movement wins
// and horizontal is used only when there is none: y = -120 passes true, while y = 0 with x = 120
// passes false.
bool TForm3::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == PageControl1->tabBar() && zdarzenie->type() == QEvent::Wheel) {
        const auto *k = static_cast<QWheelEvent *>(zdarzenie);
        const int d = k->angleDelta().y() ? k->angleDelta().y() : k->angleDelta().x();
        if (d != 0)
            obroc_strone(PageControl1, d < 0);
        // Swallowed even when d is 0. Passing the event on would let the tab bar handle the wheel
        // as well and change the page a second time.
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// -1 when no language is selected. Callers must check before using it as an index, since
// converting -1 to size_t gives a huge value.
int TForm3::jezyk() const
{
    return ListBox1->currentRow();
}

// -1 when no element is selected, for example while the list is empty; the same care applies as
// with jezyk().
int TForm3::element() const
{
    return ListBox2->currentRow();
}

// Fills tablica from the store, which discards unsaved colour edits. Only the elements counted for
// each language are read; other cells keep what they had.
void TForm3::wczytaj_tablice()
{
    ZbiorczyMagazyn magazyn;
    const LiczbyElementowSkladni &liczby = okno_.powloka->liczby_elementow_skladni;
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int p = 0; p < 3; ++p) {
                QString w = magazyn.pobierz(klucz_podswietlenia_skladni, nazwa_wartosci_skladni(j, e, p));
                // A value that is missing or empty gets a neutral default, so an element never
                // saved becomes {"clNone", "clNone", "-"}.
                if (w.isEmpty())
                    w = p < 2 ? QStringLiteral("clNone") : QStringLiteral("-");
                tablica.at(j).at(e).at(p) = w;
            }
}

void TForm3::FormShow()
{
    okno_.slad(QStringLiteral("3:3"));
    const StanUstawien &u = okno_.ustawienia;
    // Style ticks made by the user must reach tablica from the start; pokaz_element lowers this
    // flag only for as long as it sets the boxes itself.
    zmiany_stylu_aktywne = true;
    SynEdit1->setFont(QFont(SynEdit1->font().family(), SynEdit1->font().pointSize()));

    auto ustaw = [this](const PoleUstawienia &p, const StanUstawien &s) {
        // Only the exact text "1" ticks a box. "0", an empty string and anything else leave it
        // clear.
        CheckBox.at(std::size_t(p.nr))->setChecked(s.*p.pole == QLatin1String("1"));
    };
    for (const PoleUstawienia &p : pola_ogolne)
        ustaw(p, u);
    ustaw(pole_panelu_po_prawej, u);
    for (const PoleUstawienia &p : pola_edycji)
        ustaw(p, u);
    const auto [pasek, szybka] = paski_z_ustawienia(u.paski_narzedziowe);
    CheckBox[29]->setChecked(pasek);
    CheckBox[30]->setChecked(szybka);

    // The inner findText decides which text to look for, the outer one finds its row, and max
    // keeps a miss from becoming -1. A stored "13" is not in the list, so "10" is shown, and
    // Button1Click would then store "10".
    ComboBox2->setCurrentIndex(std::max<int>(0, int(ComboBox2->findText(
        ComboBox2->findText(u.rozmiar_czcionki) >= 0 ? u.rozmiar_czcionki : QStringLiteral("10")))));
    ComboBox3->setCurrentIndex(std::max<int>(0, int(ComboBox3->findText(
        ComboBox3->findText(u.szerokosc_tabulatora) >= 0 ? u.szerokosc_tabulatora : QStringLiteral("2")))));

    // A test build cannot turn the update notice off.
    const bool testowa = wersja_testowa(konfiguracja_magazynu().wersja);
    // Box 1 is still loaded and saved while hidden, so the user's choice survives a test build.
    // Box 12 is only a fixed, ticked notice: no PoleUstawienia refers to it and it is not saved.
    CheckBox[1]->setVisible(!testowa);
    CheckBox[12]->setVisible(testowa);
    CheckBox[12]->setChecked(true);
    CheckBox[12]->setEnabled(false);

    wybierz_czcionke(u.czcionka_edycyjna);

    wybierz_kolor(ColorBox1, stringtocolor2(u.kolor_tla_edycji));
    wybierz_kolor(ColorBox4, stringtocolor2(u.kolor_linii_z_kursorem));
    wybierz_kolor(ColorBox5, stringtocolor2(u.kolor_tla_zaznaczenia));
    wybierz_kolor(ColorBox8, stringtocolor2(u.kolor_podswietlonych_elementow));
    wybierz_kolor(ColorBox9, stringtocolor2(u.kolor_czcionki_zaznaczenia));

    // Must come before the preview is painted and the element list is filled, as both take their
    // colours from tablica. Handlers set off by the combo boxes above may have painted the preview
    // with the previous table; the calls below put that right.
    wczytaj_tablice();
    ustaw_podglad_czcionki();

    // przegladarka() also serves as an assignment target in Button1Click. Calling it on a copy
    // keeps this method from touching the settings, which it holds as const.
    StanUstawien kopia = u;
    for (int i = 0; i < 6; ++i)
        FileNameEdit.at(std::size_t(i))->setText(przegladarka(kopia, i));

    // Clearing the row first guarantees a change when row 0 is selected again. If row 0 were
    // already current, no signal would come and ListBox2 and the colour boxes would keep showing
    // old values. The -1 itself is ignored by the handler.
    ListBox1->setCurrentRow(-1);
    ListBox1->setCurrentRow(0);
    ustaw_przewijanie_poziome_listy(ListBox1);
    ustaw_kolory_podgladu();
}

// Tries three sources in turn: the requested family, then the font of the main window's editor,
// and if the list lacks that too, the name is added to it. The final lookup is by text because an
// insertion at the top shifts the other rows.
void TForm3::wybierz_czcionke(const QString &nazwa)
{
    // The list holds family names; a name stored with Qt's foundry suffix
    // ("C059 [urw]") by an earlier run finds its family.
    auto rodzina = [](const QString &n) { return nazwy_czcionek({n}).value(0); };
    QString czcionka = rodzina(nazwa);
    if (ComboBox1->findText(czcionka) < 0) {
        czcionka = rodzina(okno_.SynEdit1->font().family());
        if (ComboBox1->findText(czcionka) < 0)
            ComboBox1->insertItem(0, czcionka);
    }
    ComboBox1->setCurrentIndex(int(ComboBox1->findText(czcionka)));
}

void TForm3::ustaw_podglad_czcionki()
{
    // With no font or size selected there is nothing meaningful to show, so the preview is emptied
    // instead of being drawn with a made-up font.
    if (ComboBox1->currentText().isEmpty() || ComboBox2->currentText().isEmpty()) {
        SynEdit1->setTextAll(QString());
        return;
    }
    qint32 rozmiar = 10, tab = 2;
    tekst_na_liczbe(ComboBox2->currentText(), rozmiar);
    tekst_na_liczbe(ComboBox3->currentText(), tab);
    SynEdit1->setFont(QFont(ComboBox1->currentText(), rozmiar));
    // The combo box offers 1 to 10, which pass unchanged; the clamp only matters for a number
    // outside 1 to 256, where 0 would become 1.
    SynEdit1->setTabWidth(std::clamp<qint32>(tab, 1, 256));
    SynEdit1->setTextAll(tekst_podgladu());
    // Has to follow setFont, since it hands SynEdit1->font() to the lexer, and the highlighted
    // text takes its font from there.
    ustaw_kolory_podgladu();
}

// Paints the preview from the controls and the table in memory, so edits show before they are
// applied. Without a valid background colour, white is used for both the paper and the lexer, with
// black as the base text colour.
void TForm3::ustaw_kolory_podgladu()
{
    okno_.slad(QStringLiteral("3:1"));
    QColor tlo = kolor_do_qcolor(ColorBox1->Selected());
    if (!tlo.isValid())
        tlo = QColor(Qt::white);
    SynEdit1->setPaper(tlo);
    pokoloruj_lekser(SynEdit1->lexer(), SynEdit1->podswietlacz(), tablica, SynEdit1->font(),
                     QColor(Qt::black), tlo);
}

void TForm3::ListBox1Click()
{
    okno_.slad(QStringLiteral("3:4"));
    const int j = jezyk();
    // Blocked so that clearing and refilling do not run ListBox2Click on a half-built list.
    // pokaz_element is then called once by hand, after the first element has been selected and the
    // signals are back on.
    ListBox2->blockSignals(true);
    ListBox2->clear();
    for (int e = 0; e < okno_.powloka->liczby_elementow_skladni.at(std::size_t(j)); ++e)
        ListBox2->addItem(nazwa_elementu_skladni(j, e));
    ListBox2->setCurrentRow(0);
    ListBox2->blockSignals(false);
    pokaz_element();
    ustaw_przewijanie_poziome_listy(ListBox2);
}

void TForm3::ListBox2Click()
{
    okno_.slad(QStringLiteral("3:5"));
    // Selecting row 0 in ListBox1 runs ListBox1Click, which rebuilds ListBox2 and selects its
    // first element, so the call below shows that one.
    if (jezyk() < 0)
        ListBox1->setCurrentRow(0);
    pokaz_element();
}

// Copies the selected table cells into the colour and style controls; the opposite direction is
// handled by styl_zmieniony and the handlers of ColorBox6 and ColorBox7.
void TForm3::pokaz_element()
{
    const int j = jezyk(), e = element();
    if (j < 0 || e < 0)
        return;
    // A reference, so the defaults filled in below are written back to tablica and not just shown.
    auto &komorka = tablica.at(std::size_t(j)).at(std::size_t(e));
    if (komorka.at(0).isEmpty())
        komorka.at(0) = QStringLiteral("clNone");
    if (komorka.at(1).isEmpty())
        komorka.at(1) = QStringLiteral("clNone");
    if (komorka.at(2).isEmpty())
        komorka.at(2) = QStringLiteral("-");
    wybierz_kolor(ColorBox7, stringtocolor2(komorka.at(0)));
    wybierz_kolor(ColorBox6, stringtocolor2(komorka.at(1)));
    // Each setChecked that changes a box emits toggled at once. Going from an element with "BI" to
    // one with "U", clearing box 14 would already write "I" into the new element's cell. With the
    // flag down styl_zmieniony ignores these steps; it must be raised again at the end, or the
    // user's own ticks would be ignored.
    zmiany_stylu_aktywne = false;
    const StylCzcionki s = stylczcionki(komorka.at(2));
    CheckBox[14]->setChecked(s.pogrubienie);
    CheckBox[15]->setChecked(s.pochylenie);
    CheckBox[16]->setChecked(s.podkreslenie);
    CheckBox[17]->setChecked(s.przekreslenie);
    zmiany_stylu_aktywne = true;
}

// Rebuilds the whole style text from all four boxes instead of patching one letter, so the letters
// always come out in the order B, I, U, S. Ticking boxes 14 and 16 gives "BU"; with no ticks the
// cell becomes "-", never an empty string.
void TForm3::styl_zmieniony()
{
    const int j = jezyk(), e = element();
    if (!zmiany_stylu_aktywne || j < 0 || e < 0)
        return;
    QString litery;
    const char *znaki = "BIUS";
    for (int i = 0; i < 4; ++i)
        if (CheckBox.at(std::size_t(14 + i))->isChecked())
            litery += QLatin1Char(znaki[i]);
    tablica.at(std::size_t(j)).at(std::size_t(e)).at(2) = litery.isEmpty() ? QStringLiteral("-") : litery;
}

// Leaves the settings and the store alone; whatever was edited stays only in the controls until
// FormShow reloads them.
void TForm3::Button2Click()
{
    okno_.slad(QStringLiteral("3:7"));
    reject();
}

// --- "Zastosuj" ---------------------------------------------------------------

void TForm3::Button1Click()
{
    // The settings in memory are changed first, then the store, then the window. A failed commit
    // shows a message but does not stop the later steps: the window still takes the new settings
    // and the dialog closes.
    okno_.slad(QStringLiteral("3:22"));
    // A reference to the main window's own settings, so the assignments below take effect at once
    // and there is no way to cancel after this point.
    StanUstawien &u = okno_.ustawienia;
    StanPowloki &p = *okno_.powloka;
    const LiczbyElementowSkladni &liczby = p.liczby_elementow_skladni;

    // 1. The controls into the settings.
    auto wez = [this, &u](const PoleUstawienia &pole) {
        u.*pole.pole = ustawienie_pola_wyboru(u.*pole.pole, CheckBox.at(std::size_t(pole.nr))->isChecked());
    };
    for (const PoleUstawienia &pole : pola_ogolne)
        wez(pole);
    wez(pole_panelu_po_prawej);
    for (const PoleUstawienia &pole : pola_edycji)
        wez(pole);
    // Boxes 29 and 30 share one setting, which is why they are not in the PoleUstawienia tables.
    u.paski_narzedziowe = ustawienie_paskow(CheckBox[29]->isChecked(), CheckBox[30]->isChecked());
    u.czcionka_edycyjna = ComboBox1->currentText();
    u.rozmiar_czcionki = ComboBox2->currentText();
    u.szerokosc_tabulatora = ComboBox3->currentText();
    u.kolor_tla_edycji = colortostring2(ColorBox1->Selected());
    u.kolor_linii_z_kursorem = colortostring2(ColorBox4->Selected());
    u.kolor_tla_zaznaczenia = colortostring2(ColorBox5->Selected());
    u.kolor_podswietlonych_elementow = colortostring2(ColorBox8->Selected());
    u.kolor_czcionki_zaznaczenia = colortostring2(ColorBox9->Selected());
    for (int i = 0; i < 6; ++i)
        przegladarka(u, i) = FileNameEdit.at(std::size_t(i))->text();

    // 2. Empty syntax entries are "-".
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int w = 0; w < 3; ++w)
                if (tablica.at(j).at(e).at(w).isEmpty())
                    tablica.at(j).at(e).at(w) = QStringLiteral("-");

    // 3. What the store holds; 4. everything in one commit when any differs.
    struct Wartosc {
        QString klucz, nazwa, tekst;
    };
    std::vector<Wartosc> wartosci;
    for (std::size_t i = 0; i < tabela_ustawien.size(); ++i) {
        // The six browser paths are slotted in just before table entry 28, under the names "1" to
        // "6". The table needs at least 29 entries for this branch to run at all, so shortening it
        // would drop the browsers from the saved values.
        if (i == 28)
            for (int b = 0; b < 6; ++b)
                wartosci.push_back({klucz_przegladarek, QString::number(b + 1), przegladarka(u, b)});
        const Ustawienie &w = tabela_ustawien.at(i);
        wartosci.push_back({klucz_glowny, QString::fromUtf8(w.nazwa), u.*w.pole});
    }
    // Once this is true, no more values are read: the || skips the lookup and the loops below
    // stop. A syntax colour missing from the store counts as a difference too, because
    // wczytaj_tablice has turned it into "clNone" in the table.
    bool rozne = false;
    {
        // The enclosing block ends this object's life before the write transaction below is
        // created.
        ZbiorczyMagazyn magazyn;
        for (const Wartosc &w : wartosci)
            rozne = rozne || magazyn.pobierz(w.klucz, w.nazwa) != w.tekst;
        for (int j = 0; j < liczba_jezykow_skladni && !rozne; ++j)
            for (int e = 0; e < liczby.at(j) && !rozne; ++e)
                for (int w = 0; w < 3 && !rozne; ++w)
                    rozne = magazyn.pobierz(klucz_podswietlenia_skladni, nazwa_wartosci_skladni(j, e, w))
                            != tablica.at(j).at(e).at(w);
    }
    if (rozne) {
        // Every value is written, not just those that differ, so the store ends up with one
        // consistent set.
        TransakcjaUstawien t;
        for (const Wartosc &w : wartosci)
            t.zapisz(w.klucz, w.nazwa, w.tekst);
        for (int j = 0; j < liczba_jezykow_skladni; ++j)
            for (int e = 0; e < liczby.at(j); ++e)
                for (int w = 0; w < 3; ++w) {
                    const QString &k = tablica.at(j).at(e).at(w);
                    // Colours go through stringtocolor2 and back, which stores them in the form
                    // colortostring2 produces; the style letters are written as they are.
                    t.zapisz(klucz_podswietlenia_skladni, nazwa_wartosci_skladni(j, e, w),
                             w < 2 ? colortostring2(stringtocolor2(k)) : k);
                }
        if (!t.zatwierdz()) {
            // Saved straight away, as building and showing the message may make system calls that
            // change errno.
            const int kod = errno;
            okno_.odpowiedz_komunikatu = pokaz_komunikat(this, opis_bledu_zapisu_ustawien(kod),
                                                         QStringLiteral("Marlune"),
                                                         platform::MB_OK | platform::MB_ICONERROR);
        }
    }

    // 5. The main window.
    p.tablica_kolorow_skladni = tablica;
    ustaw_podswietlenie_skladni(okno_);
    // An icon size of 0 by 0 hides the icons on the tabs without removing them, so switching the
    // option back on only needs the size restored.
    okno_.PageControl1->setIconSize(u.przyciski_zamykania_kart == QLatin1String("1") ? QSize(16, 16)
                                                                                    : QSize(0, 0));
    qint32 liczba = 0;
    // Text that is not a number, such as that of a combo box with no selection, is replaced by
    // "10", so the numeric size and its text agree before the editors are updated.
    if (!tekst_na_liczbe(u.rozmiar_czcionki, liczba)) {
        u.rozmiar_czcionki = QStringLiteral("10");
        liczba = 10;
    }
    u.standardowy_rozmiar_czcionki = liczba;
    if (!tekst_na_liczbe(u.szerokosc_tabulatora, liczba))
        u.szerokosc_tabulatora = QStringLiteral("2");
    // Position 0 in the splitter is the left side. The panel is moved only when its place
    // disagrees with box 28; QSplitter moves a widget it already holds, so no removal is needed
    // first.
    const bool po_prawej = okno_.Splitter1->indexOf(okno_.PageControl3) != 0;
    if (po_prawej && !CheckBox[28]->isChecked())
        okno_.Splitter1->insertWidget(0, okno_.PageControl3);
    else if (!po_prawej && CheckBox[28]->isChecked())
        okno_.Splitter1->addWidget(okno_.PageControl3);
    const auto [pasek, szybka] = paski_z_ustawienia(u.paski_narzedziowe);
    okno_.ToolBar1->setVisible(pasek);
    okno_.PageControl2->setVisible(szybka);

    // 6. Every tab's editor and the designed one that new tabs copy; each
    // goes back to the stored size (no zoom).
    std::vector<TSynEdit *> edytory;
    // edytor_karty can give null for a tab, and such tabs are skipped.
    for (int i = 0; i < okno_.PageControl1->count(); ++i)
        if (TSynEdit *e = okno_.edytor_karty(i))
            edytory.push_back(e);
    // The designed editor may itself belong to a tab; the search keeps it from being processed
    // twice.
    if (std::find(edytory.begin(), edytory.end(), okno_.SynEdit1) == edytory.end())
        edytory.push_back(okno_.SynEdit1);
    for (TSynEdit *e : edytory) {
        // The UL suffix selects the numeric overload of SendScintilla; a plain 0 could also
        // convert to a pointer and be ambiguous.
        e->SendScintilla(QsciScintillaBase::SCI_SETZOOM, 0UL);
        zastosuj_ustawienia_edytora(okno_, e);
    }

    // 7. The browser menus, then the dialog closes.
    if (p.odswiez_liste_przegladarek_w_menu)
        p.odswiez_liste_przegladarek_w_menu();
    accept();
}

// --- edit-style files ---------------------------------------------------------

QString TForm3::folder_stylow() const
{
    // A portable setup prefers the "Style edycyjne" folder beside the program and uses the program
    // folder if it does not exist. The name is appended directly, so katalog_programu has to end
    // with a separator.
    if (magazyn_przenosny()) {
        const QString f = okno_.powloka->katalog_programu + QStringLiteral("Style edycyjne");
        return QFileInfo(f).isDir() ? f : okno_.powloka->katalog_programu;
    }
    // Otherwise the data folder is used, or the program folder when no data folder is set.
    return okno_.powloka->katalog_danych_programu.isEmpty() ? okno_.powloka->katalog_programu
                                                           : okno_.powloka->katalog_danych_programu;
}

// Parses the file into a temporary StylEdycyjny and touches the controls only once it has been
// accepted, so a bad file leaves the dialog as it was. The loaded style is not saved until
// Button1Click.
void TForm3::BitBtn1Click()
{
    okno_.slad(QStringLiteral("3:23"));
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = QStringLiteral("Wczytaj styl edycyjny");
    z.filtr = QStringLiteral("Pliki konfiguracyjne (*.ini)|*.ini");
    z.folder = folder_stylow();
    const platform::WyborPliku w = platform::wybierz_plik(this, z);
    if (!w.ok || w.pliki.isEmpty())
        return;
    const QString sciezka = w.pliki.first();
    QFile plik(sciezka);
    QByteArray dane;
    const QFileInfo info(sciezka);
    if (!info.isFile() || !plik.open(QIODevice::ReadOnly)) {
        blad(this, QStringLiteral("Nie można odczytać pliku '") + sciezka + QStringLiteral("'."));
        return;
    }
    // Never more than a style file can be: a huge file is refused unread.
    dane = plik.read(najwiekszy_plik_stylu + 1);
    // On failure read() may return an empty array, which looks just like an empty file; the error
    // state tells them apart, so the user gets the right message.
    if (plik.error() != QFileDevice::NoError) {
        blad(this, QStringLiteral("Nie można odczytać pliku '") + sciezka + QStringLiteral("'."));
        return;
    }
    StylEdycyjny s;
    // The read above asks for one byte over the limit, so an oversized file arrives longer than
    // allowed and not cut down to a length that looks valid.
    switch (odczytaj_styl(dane, okno_.powloka->liczby_elementow_skladni, s)) {
    case OdczytStylu::NieStyl:
        blad(this, QStringLiteral("Plik '") + sciezka
                       + QStringLiteral("' nie jest plikiem stylu edycyjnego dla edytora Marlune."));
        return;
    case OdczytStylu::Niekompletny:
        blad(this, QStringLiteral("Nie można odczytać wszystkich wymaganych ustawień z pliku '") + sciezka
                       + QStringLiteral("'.\r\nPlik jest niekompatybilny z bieżącą wersją programu lub "
                                        "uległ uszkodzeniu."));
        return;
    case OdczytStylu::Poprawny:
        break;
    }
    wybierz_czcionke(s.czcionka);
    // A size missing from the list falls back to "10", and a missing tab width to "2" below. Both
    // are in their lists, so the index cannot become -1 and empty the preview.
    ComboBox2->setCurrentIndex(int(ComboBox2->findText(ComboBox2->findText(s.rozmiar) >= 0 ? s.rozmiar
                                                                                        : QStringLiteral("10"))));
    ComboBox3->setCurrentIndex(int(ComboBox3->findText(
        ComboBox3->findText(s.tabulator) >= 0 ? s.tabulator : QStringLiteral("2"))));
    ustaw_podglad_czcionki();
    wybierz_kolor(ColorBox1, stringtocolor2(s.tlo));
    wybierz_kolor(ColorBox4, stringtocolor2(s.linia));
    wybierz_kolor(ColorBox8, stringtocolor2(s.podswietlenie));
    wybierz_kolor(ColorBox9, stringtocolor2(s.tekst_zaznaczenia));
    wybierz_kolor(ColorBox5, stringtocolor2(s.tlo_zaznaczenia));
    // Replaces the whole table, unsaved syntax edits included. It must happen before
    // ListBox1Click, which shows colours and styles from it.
    tablica = s.tablica;
    // The element list shows the first language's elements again.
    ListBox1->blockSignals(true);
    // With signals on, the handler would run only if another row had been current. Blocking them
    // and calling ListBox1Click directly refreshes the page exactly once in both cases.
    ListBox1->setCurrentRow(0);
    ListBox1->blockSignals(false);
    ListBox1Click();
    ustaw_kolory_podgladu();
}

// Saves what the dialog shows now, including edits not yet applied with Button1Click. The settings
// themselves are not changed.
void TForm3::BitBtn2Click()
{
    okno_.slad(QStringLiteral("3:28"));
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Zapisz;
    z.tytul = QStringLiteral("Zapisz styl edycyjny");
    z.filtr = QStringLiteral("Pliki konfiguracyjne (*.ini)|*.ini");
    z.folder = folder_stylow();
    z.nazwa = QStringLiteral("Mój styl edycyjny dla edytora Marlune.ini");
    const platform::WyborPliku w = platform::wybierz_plik(this, z);
    if (!w.ok || w.pliki.isEmpty())
        return;
    QString sciezka = w.pliki.first();
    // Only a name without any extension is completed: "moj" becomes "moj.ini", while "moj.txt" is
    // kept as typed.
    if (QFileInfo(sciezka).suffix().isEmpty())
        sciezka += QStringLiteral(".ini");
    StylEdycyjny s;
    s.czcionka = ComboBox1->currentText();
    s.tlo = colortostring2(ColorBox1->Selected());
    s.linia = colortostring2(ColorBox4->Selected());
    s.podswietlenie = colortostring2(ColorBox8->Selected());
    s.tekst_zaznaczenia = colortostring2(ColorBox9->Selected());
    s.tlo_zaznaczenia = colortostring2(ColorBox5->Selected());
    s.rozmiar = ComboBox2->currentText();
    s.tabulator = ComboBox3->currentText();
    s.tablica = tablica;
    // The old file stays whole until the new one is complete.
    QSaveFile plik(sciezka);
    // Cleared so that a failure which sets no system error is not reported with a stale code from
    // some earlier call.
    errno = 0;
    // The chain stops at the first step that fails, and only a successful commit() puts the new
    // file in place of the old one. write() returns -1 on error, hence the comparison with 0.
    if (plik.open(QIODevice::WriteOnly)
        && plik.write(tekst_stylu(s, okno_.powloka->liczby_elementow_skladni)) >= 0 && plik.commit())
        return;
    // Read before cancelWriting(), whose own file operations could overwrite it.
    const int kod = errno;
    plik.cancelWriting();
    QString tekst = QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'.");
    const QString system = przytnij(opis_bledu_systemowego(kod));
    // The system's explanation goes on a line of its own, and is left out when there is no text,
    // so the message has no blank line.
    tekst += system.isEmpty() ? QString() : QStringLiteral("\r\n") + system;
    blad(this, tekst + QStringLiteral("\r\nSpróbuj zapisać plik w innym katalogu."));
}
