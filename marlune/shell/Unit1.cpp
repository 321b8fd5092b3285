// Form1, the main window "Marlune - <file>".
#include "Unit1.h"
#include "DostepKart.h"
#include "DostepList.h"
#include "DostepPol.h"
#include "KartyWieloRzedowe.h"
#include "OknaNaEkranie.h"
#include "Polecenia.h"
#include "Pozycje.h"
#include "StylMenu.h"

#include "Ikony.h"
#include "Kontrolki.h"
#include "Skroty.h"
#include "Start.h"
#include "TabelaMenu.h"
#include "UkladRzedu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QLayout>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace marlune;

namespace {

// A small cross, drawn for the screen's pixels.
QPixmap obrazek_zamkniecia(const QColor &kolor)
{
    // Sizes are logical pixels. At a device pixel ratio of 2 the picture has 20 × 20 real pixels,
    // yet after setDevicePixelRatio the painter still works in coordinates 0 to 10, so the lines
    // from 2 to 8 keep a margin of 2 on each side. The ratio has to be set before the painter
    // opens on the pixmap.
    const qreal skala = qApp->devicePixelRatio();
    QPixmap p(QSize(10, 10) * skala);
    p.setDevicePixelRatio(skala);
    // A new pixmap holds undefined pixels, so it is cleared before the two lines are drawn.
    p.fill(Qt::transparent);
    QPainter malarz(&p);
    malarz.setRenderHint(QPainter::Antialiasing);
    malarz.setPen(QPen(kolor, 1.5));
    malarz.drawLine(QPointF(2, 2), QPointF(8, 8));
    malarz.drawLine(QPointF(8, 2), QPointF(2, 8));
    return p;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(874, 633);
    setAcceptDrops(true);
    // Every slot starts with the same id, so the trail can be compared and shifted from the first
    // command on without a test for empty slots.
    slad_polecen.fill(QStringLiteral("0:0"));
    marlune::ustaw_styl_menu();
    marlune::przygotuj_dostep_list();
    marlune::przygotuj_dostep_pol();
    marlune::trzymaj_okna_na_ekranie();
    // The controls come first: the command runner, the shell state, the subsystems and FormCreate
    // all receive this form and may reach for its members. The connections made while building
    // read `polecenia` only when they fire, so no item or button may be triggered before the next
    // line has set it.
    zbuduj_formularz();
    polecenia = new marlune::Polecenia(*this);
    new marlune::StanPowloki(*this);
    zarejestruj_podsystemy(*this);
    FormCreate(*this, this);
}

TForm1::~TForm1() = default;

// Builds the window from top to bottom. A container must exist before the step that fills it:
// PageControl3 before zbuduj_panel_boczny, MainMenu1 before zbuduj_menu, ToolBar1 and PageControl2
// before zbuduj_paski.
void TForm1::zbuduj_formularz()
{
    auto *srodek = new QWidget(this);
    auto *uklad = new QVBoxLayout(srodek);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    MainMenu1 = nazwany(new QMenuBar(this), "MainMenu1");
    setMenuBar(MainMenu1);

    // The buttons stand side by side from the left edge, as designed: no
    // handle, margin or gap, so all of them fit at the designed width.
    ToolBar1 = nazwany(new PasekPrzyciskow(srodek), "ToolBar1");
    ToolBar1->setAccessibleName(QStringLiteral("Pasek narzędzi"));
    ToolBar1->layout()->setContentsMargins(0, 2, 0, 2);
    ToolBar1->setFixedHeight(26);
    uklad->addWidget(ToolBar1);

    PageControl2 = nazwany(new QTabWidget(srodek), "PageControl2");
    PageControl2->setFixedHeight(52);
    marlune::nazwij_karty(PageControl2, QStringLiteral("Paski przycisków"));
    uklad->addWidget(PageControl2);

    // A widget created with a splitter as its parent becomes the splitter's next pane, so the
    // order of construction is the order on screen: Splitter1 is pane 0 of Splitter3 and the
    // results pane `dol`, created further down, is pane 1.
    Splitter3 = nazwany(new QSplitter(Qt::Vertical, srodek), "Splitter3");
    Splitter1 = nazwany(new QSplitter(Qt::Horizontal, Splitter3), "Splitter1");
    Splitter1->setHandleWidth(5);

    PageControl1 = nazwany(new QTabWidget(Splitter1), "PageControl1");
    PageControl1->setMinimumWidth(200);
    PageControl1->setAccessibleName(QStringLiteral("Dokumenty"));
    PageControl1->tabBar()->setAccessibleName(QStringLiteral("Karty dokumentów"));
    TabSheet1 = nazwany(new QWidget, "TabSheet1");
    auto *uklad_karty = new QVBoxLayout(TabSheet1);
    uklad_karty->setContentsMargins(0, 0, 0, 0);
    SynEdit1 = nazwany(new TSynEdit(TabSheet1), "SynEdit1");
    SynEdit1->setMinimumWidth(180);
    uklad_karty->addWidget(SynEdit1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Bez nazwy"));
    // The path slot of tab 0 gets the same text as the tab's caption. at() does not add elements,
    // so the slot has to exist already. The editor is named last, because nazwij_edytor_karty
    // reads the caption back from the tab and finds the editor among the page's children.
    sciezki_kart.at(0) = QStringLiteral("Bez nazwy");
    nazwij_edytor_karty(0);

    // Its tabs wrap into rows in the narrow panel.
    auto *karty_panelu = nazwany(new KartyWieloRzedowe(Splitter1), "PageControl3");
    PageControl3 = karty_panelu;
    PageControl3->setAccessibleName(QStringLiteral("Panel boczny"));
    karty_panelu->pasek()->setAccessibleName(QStringLiteral("Karty panelu bocznego"));
    // Only the documents' pane stretches: when the window grows by 100 pixels, they go to the
    // editor and the side panel keeps its width. The starting sizes 649 and 225 add up to 874, the
    // window's width set in the constructor.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({649, 225});
    zbuduj_panel_boczny();

    auto *dol = new QWidget(Splitter3);
    auto *uklad_dolu = new QVBoxLayout(dol);
    uklad_dolu->setContentsMargins(0, 0, 0, 0);
    uklad_dolu->setSpacing(0);
    ListBox1 = nazwany(new QListWidget(dol), "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Wyniki walidacji"));
    ListBox1->addItem(QString());
    uklad_dolu->addWidget(ListBox1);
    // No upper limit: the user may drag it up until the editor keeps its
    // few lines (the validation sees to that).
    dol->setMinimumHeight(50);
    Splitter3->setStretchFactor(0, 1);
    Splitter3->setSizes({480, 100});
    Splitter3->setHandleWidth(10);
    // The close picture sits on the splitter's strip at its right end, so
    // it shows and hides with the strip; the rest of the strip drags.
    QSplitterHandle *pasek = Splitter3->handle(Splitter3->indexOf(dol));
    Image2 = nazwany(new QLabel(pasek), "Image2");
    Image2->setToolTip(QStringLiteral("Zamknij okienko z wynikami walidacji"));
    Image2->setAccessibleName(Image2->toolTip());
    Image2->setFixedSize(10, 10);
    Image2->setScaledContents(true);
    Image2->setPixmap(obrazek_zamkniecia(palette().color(QPalette::WindowText)));
    auto *uklad_paska = new QHBoxLayout(pasek);
    uklad_paska->setContentsMargins(0, 0, 3, 0);
    uklad_paska->addStretch(1);
    uklad_paska->addWidget(Image2, 0, Qt::AlignVCenter);
    // The only item with a stretch factor. The two bars above have fixed heights of 26 and 52, so
    // all the remaining height goes to the splitter.
    uklad->addWidget(Splitter3, 1);
    setCentralWidget(srodek);

    StatusBar1 = new TStatusBar(this);
    setStatusBar(StatusBar1);

    // Only the intervals, in milliseconds, are set in this function; the timers stay idle until
    // something starts them.
    Timer1 = nazwany(new QTimer(this), "Timer1");
    Timer1->setInterval(100);
    Timer2 = nazwany(new QTimer(this), "Timer2");
    Timer2->setInterval(500);
    TimerUakt = nazwany(new QTimer(this), "TimerUakt");
    TimerUakt->setInterval(4000);

    OpenDialog1.Title = QStringLiteral("Otwórz");
    // The filter is a chain of pairs split by "|": first the text shown, then the patterns,
    // themselves split by ";". The patterns in brackets are part of the text only. An extension
    // added here belongs in the first, combined pair as well as in the pair of its own kind.
    OpenDialog1.Filter = QStringLiteral(
        "Wszystkie obsługiwane pliki (*.xht*; *.htm*; *.css; *.js; *.sql; *.php*; *.xml; *.xsd; "
        "*.xsl; *.xslt; *.dtd)|*.xht*;*.htm*;*.css;*.js;*.sql;*.php*;*.xml;*.xsd;*.xsl;*.xslt;*.dtd|"
        "Dokumenty (X)HTML (*.xht*; *.htm*)|*.xht*;*.htm*|Dokumenty PHP (*.php*)|*.php*|"
        "Arkusze stylów CSS (*.css)|*.css|Pliki skryptów JavaScript (*.js)|*.js|"
        "Pliki SQL (*.sql)|*.sql|Dokumenty XML (*.xml; *.xsd; *.xsl; *.xslt; *.dtd)|"
        "*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
    SaveDialog1.Title = QStringLiteral("Zapisz");
    SaveDialog2.Title = QStringLiteral("Zapisz jako...");
    SaveDialog2.Filter = QStringLiteral(
        "Dowolny plik (*.*)|*.*|Dokument (X)HTML (*.html)|*.html|Dokument (X)HTML (*.htm)|*.htm|"
        "Dokument XHTML (*.xhtml)|*.xhtml|Dokument PHP (*.php)|*.php|Dokument PHP5 (*.php5)|*.php5|"
        "Dokument PHP4 (*.php4)|*.php4|Dokument PHP3 (*.php3)|*.php3|Arkusz stylów CSS (*.css)|*.css|"
        "Plik skryptu JavaScript (*.js)|*.js|Plik SQL (*.sql)|*.sql|Dokument XML (*.xml)|*.xml|"
        "Dokument XML (*.xsd)|*.xsd|Dokument XML (*.xsl)|*.xsl|Dokument XML (*.xslt)|*.xslt|"
        "Dokument XML (*.dtd)|*.dtd|Dokument tekstowy (*.txt)|*.txt");
    OpenDialog2.Title = QStringLiteral("Wybierz plik");
    OpenDialog2.Filter = QStringLiteral("Dowolny plik (*.*)|*.*");
    OpenPictureDialog1.Title = QStringLiteral("Wybierz plik graficzny");
    // Qt's colour dialog keeps 16 custom colours: the first 16 of the design.
    const unsigned kolory[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                 0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // The design writes them as Windows colour values: blue, green, red.
    for (int i = 0; i < 16; ++i)
        ColorDialog1_CustomColors[i] = QColor(kolory[i] & 0xFF, (kolory[i] >> 8) & 0xFF,
                                              (kolory[i] >> 16) & 0xFF);

    // The menus go before the pop-ups because zbuduj_menu reserves room in `pozycje_` for both
    // tables. Both enter their items there by name, so a pop-up item with the name of a menu item
    // would replace it in the lookup.
    zbuduj_menu();
    zbuduj_popupy();
    zbuduj_paski();
    // With this policy the editor opens no menu itself on a right click but emits
    // customContextMenuRequested, which needs a receiver to show one.
    SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TForm1::zbuduj_panel_boczny()
{
    // Makes one page of the side panel and returns its layout for the caller to fill. The page is
    // stored through the reference `w` before the return, so the lines after each call can already
    // use the member, such as TabSheet11, as a parent. The tabs stand in the order of the calls.
    auto strona = [this](QWidget *&w, const char *nazwa, const QString &podpis) {
        w = nazwany(new QWidget, nazwa);
        PageControl3->addTab(w, podpis);
        auto *u = new QVBoxLayout(w);
        u->setContentsMargins(2, 2, 2, 2);
        return u;
    };
    auto lista = [](QWidget *rodzic, const char *nazwa) {
        return nazwany(new QListWidget(rodzic), nazwa);
    };

    auto *u = strona(TabSheet11, "TabSheet11", QStringLiteral("Pliki"));
    ComboBox1 = nazwany(new QComboBox(TabSheet11), "ComboBox1");
    ComboBox1->setAccessibleName(QStringLiteral("Folder główny"));
    u->addWidget(ComboBox1);
    // The tree becomes the upper pane and `dol`, with the filter box above the file list, the
    // lower one, as they are constructed in that order.
    auto *podzial = nazwany(new QSplitter(Qt::Vertical, TabSheet11), "Splitter2");
    ShellTreeView1 = nazwany(new QTreeView(podzial), "ShellTreeView1");
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setAccessibleName(QStringLiteral("Foldery"));
    auto *dol = new QWidget(podzial);
    auto *ud = new QVBoxLayout(dol);
    ud->setContentsMargins(0, 0, 0, 0);
    ComboBox2 = nazwany(new QComboBox(dol), "ComboBox2");
    ComboBox2->setMaxVisibleItems(20);
    ComboBox2->setAccessibleName(QStringLiteral("Filtr plików"));
    ud->addWidget(ComboBox2);
    FileListBox1 = lista(dol, "FileListBox1");
    FileListBox1->setAccessibleName(QStringLiteral("Pliki"));
    ud->addWidget(FileListBox1, 1);
    u->addWidget(podzial, 1);

    u = strona(TabSheet13, "TabSheet13", QStringLiteral("Style CSS"));
    ListFilterEdit1 = nazwany(new QLineEdit(TabSheet13), "ListFilterEdit1");
    ListFilterEdit1->setAccessibleName(QStringLiteral("Filtr właściwości"));
    u->addWidget(ListFilterEdit1);
    auto *pion = nazwany(new QSplitter(Qt::Vertical, TabSheet13), "Splitter4");
    ListBox9 = lista(pion, "ListBox9");
    ListBox9->setToolTip(QStringLiteral("Dwukrotne kliknięcie wstawia\r\nwybraną właściwość."));
    ListBox9->setAccessibleName(QStringLiteral("Właściwości CSS"));
    Memo1 = nazwany(new QPlainTextEdit(pion), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Opis właściwości"));
    ListBox10 = lista(pion, "ListBox10");
    ListBox10->setToolTip(QStringLiteral("Dwukrotne kliknięcie wstawia\r\nwybraną wartość."));
    ListBox10->setAccessibleName(QStringLiteral("Wartości CSS"));
    u->addWidget(pion, 1);
    Label1 = nazwany(new QLabel(TabSheet13), "Label1");
    Label2 = nazwany(new QLabel(TabSheet13), "Label2");
    Label3 = nazwany(new QLabel(TabSheet13), "Label3");
    Edit1 = nazwany(new QLineEdit(TabSheet13), "Edit1");
    Edit2 = nazwany(new QLineEdit(TabSheet13), "Edit2");
    ComboBox56 = nazwany(new QComboBox(TabSheet13), "ComboBox56");
    ComboBox56->setEditable(true);
    ComboBox56->setMaxVisibleItems(15);
    // The order puts each label directly above its field. The six are hidden before they join the
    // layout, which gives hidden widgets no room, so the page closes up until they are shown. The
    // casts give the braced list one common type, without which the loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(ComboBox56)}) {
        w->hide();
        u->addWidget(w);
    }
    Button3 = nazwany(new QPushButton(QStringLiteral("Wybierz"), TabSheet13), "Button3");
    Button4 = nazwany(new QPushButton(QStringLiteral("Wstaw wybrane"), TabSheet13), "Button4");
    Button4->setDefault(true);
    Button2 = nazwany(new QPushButton(QStringLiteral("Wstaw wartość"), TabSheet13), "Button2");
    Button1 = nazwany(new QPushButton(QStringLiteral("Wstaw wybrane w nowej linii"), TabSheet13),
                      "Button1");
    for (QPushButton *b : {Button3, Button4, Button2, Button1})
        u->addWidget(b);
    StaticText3 = nazwany(new QLabel(TabSheet13), "StaticText3");
    StaticText2 = nazwany(new QLabel(QStringLiteral(
                              "UWAGA! Style CSS 3 są w trakcie opracowywania i uzupełniania. Nie "
                              "wszystkie przeglądarki obsługują je poprawnie."),
                          TabSheet13),
                          "StaticText2");
    StaticText2->setWordWrap(true);
    u->addWidget(StaticText3);
    u->addWidget(StaticText2);

    u = strona(TabSheet14, "TabSheet14", QStringLiteral("Drzewo kodu"));
    BitBtn3 = nazwany(new QPushButton(QStringLiteral("Odśwież strukturę"), TabSheet14), "BitBtn3");
    u->addWidget(BitBtn3);
    TreeFilterEdit1 = nazwany(new QLineEdit(TabSheet14), "TreeFilterEdit1");
    TreeFilterEdit1->setAccessibleName(QStringLiteral("Filtr drzewa kodu"));
    u->addWidget(TreeFilterEdit1);
    TreeView1 = nazwany(new QTreeView(TabSheet14), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setAccessibleName(QStringLiteral("Drzewo kodu"));
    u->addWidget(TreeView1, 1);

    u = strona(TabSheet12, "TabSheet12", QStringLiteral("Multischowek"));
    ListBox2 = lista(TabSheet12, "ListBox2");
    ListBox2->setToolTip(QStringLiteral("Podwójne kliknięcie wkleja wybraną wstawkę do pliku"));
    ListBox2->setAccessibleName(QStringLiteral("Multischowek"));
    u->addWidget(ListBox2, 1);

    u = strona(TabSheet2, "TabSheet2", QStringLiteral("Identyfikatory i klasy"));
    ComboBox3 = nazwany(new QComboBox(TabSheet2), "ComboBox3");
    ComboBox3->setMaxVisibleItems(15);
    ComboBox3->setAccessibleName(QStringLiteral("Dokument"));
    u->addWidget(ComboBox3);
    BitBtn2 = nazwany(new QPushButton(QStringLiteral("Odśwież listę identyfikatorów i klas"),
                                      TabSheet2),
                      "BitBtn2");
    u->addWidget(BitBtn2);
    StaticText1 = nazwany(new QLabel(QStringLiteral(
                              "PODPOWIEDZI IDENTYFIKATORÓW I KLAS DLA ARKUSZY STYLÓW CSS"),
                          TabSheet2),
                          "StaticText1");
    StaticText1->setWordWrap(true);
    u->addWidget(StaticText1);
    // Nothing on this page takes a stretch factor, so the spacer collects the spare height at the
    // bottom and keeps the controls together at the top.
    u->addStretch(1);

    // Hidden helpers, never shown.
    ListBox3 = lista(this, "ListBox3");
    ListBox4 = lista(this, "ListBox4");
    ListBox5 = lista(this, "ListBox5");
    ListBox6 = lista(this, "ListBox6");
    ListBox7 = lista(this, "ListBox7");
    ListBox8 = lista(this, "ListBox8");
    Image1 = nazwany(new QLabel(this), "Image1");
    // These widgets are children of the window but lie in no layout. Without an explicit hide()
    // they would appear together with the window, drawn over its top left corner.
    for (QWidget *w : {static_cast<QWidget *>(ListBox3), static_cast<QWidget *>(ListBox4),
                       static_cast<QWidget *>(ListBox5), static_cast<QWidget *>(ListBox6),
                       static_cast<QWidget *>(ListBox7), static_cast<QWidget *>(ListBox8),
                       static_cast<QWidget *>(Image1)})
        w->hide();
}

// The handler's name is recorded on the item even when it is empty, but an empty one gets no
// connection and choosing the item then runs nothing. The item passes itself on as the sender,
// from which uruchom finds the menu it was chosen from.
void TForm1::podlacz(AkcjaPozycji *a, const QString &obsluga)
{
    a->ustaw_obsluge(obsluga);
    if (obsluga.isEmpty())
        return;
    connect(a, &QAction::triggered, this, [this, a, obsluga] { uruchom(obsluga, a); });
}

// Turns a flat table into nested menus. Rows stand in reading order with their depth in `poziom`,
// and each row goes into the last menu opened one level above. For depths 1, 2, 3, 2 the second
// row is a head because the third is deeper, the third goes into its submenu, and the fourth goes
// back to the top menu. The first row must therefore have depth 1, and no row may lie more than
// one level below the row before it.
void TForm1::zbuduj_menu()
{
    // Sized once: the menus and pop-ups hold about a thousand items.
    pozycje_.reserve(liczba_pozycji_menu + liczba_pozycji_popup);
    sciezki_.reserve(liczba_pozycji_menu);
    kolejnosc_sciezek_.reserve(liczba_pozycji_menu);
    // Indexed by depth, with slot 0 unused. Heads may stand at depths 1 to 4, so the deepest plain
    // item has depth 5; a deeper table needs a larger array.
    QMenu *rodzice[5] = {};
    for (int i = 0; i < liczba_pozycji_menu; ++i) {
        const PozycjaMenu &p = tabela_menu[i];
        const QString nazwa = QString::fromLatin1(p.nazwa);
        const QString podpis = QString::fromUtf8(p.podpis);
        const QString obsluga = QString::fromLatin1(p.obsluga);
        // An item is a submenu head when the next row lies one level deeper.
        const bool glowa = i + 1 < liczba_pozycji_menu && tabela_menu[i + 1].poziom > p.poziom;
        QAction *a = nullptr;
        if (p.poziom == 1) {
            QMenu *m = MainMenu1->addMenu(podpis);
            m->setObjectName(nazwa + QStringLiteral("Menu"));
            m->setTitle(podpis);
            a = m->menuAction();
            rodzice[1] = m;
            podmenu_.insert(nazwa, m);
            // A menu prepared as it opens is no command of its own: it runs
            // at once, also while a command waits for the user.
            if (!obsluga.isEmpty())
                connect(m, &QMenu::aboutToShow, this, [this, a, obsluga] { rejestr.wywolaj(obsluga, a); });
            // The action here is the menu's own and not an AkcjaPozycji, so the handler's name is
            // kept as a property. It is not connected to uruchom: its handler runs from
            // aboutToShow above.
            a->setProperty("obsluga", obsluga);
        } else {
            QMenu *rodzic = rodzice[p.poziom - 1];
            if (glowa) {
                QMenu *m = rodzic->addMenu(podpis);
                m->setObjectName(nazwa + QStringLiteral("Menu"));
                a = m->menuAction();
                rodzice[p.poziom] = m;
                podmenu_.insert(nazwa, m);
                a->setProperty("obsluga", QString());
            } else if (podpis == QLatin1String("-")) {
                a = rodzic->addSeparator();
            } else {
                auto *pozycja = new AkcjaPozycji(podpis, rodzic);
                // Having the menu as its parent only gives the action an owner; it appears in the
                // menu through this call.
                rodzic->addAction(pozycja);
                podlacz(pozycja, obsluga);
                a = pozycja;
            }
            const QString sciezka = QString::fromLatin1(p.sciezka);
            // Only rows below the top level have a path, separators and submenu heads included.
            // The list beside the map keeps the table's order, which a lookup by path alone would
            // not give.
            sciezki_.insert(sciezka, a);
            kolejnosc_sciezek_ << sciezka;
        }
        a->setObjectName(nazwa);
        a->setVisible(p.widoczna);
        a->setEnabled(p.aktywna);
        pozycje_.insert(nazwa, a);
    }
}

// Here nesting comes from dotted indexes. Index "16.2" of menu "PM_x" has its last dot at position
// 2, so its parent is looked up as "PM_x/16". A head must stand directly before its first child:
// it is recognised by the next row, and a child whose head has not been entered yet lands at the
// top level of the pop-up.
void TForm1::zbuduj_popupy()
{
    QHash<QString, QMenu *> grupy; // "PM_x/16" -> submenu
    for (int i = 0; i < liczba_pozycji_popup; ++i) {
        const PozycjaPopup &p = tabela_popup[i];
        const QString menu = QString::fromLatin1(p.menu);
        QMenu *m = popupy_.value(menu);
        if (!m) {
            m = new QMenu(this);
            m->setObjectName(menu);
            popupy_.insert(menu, m);
        }
        const QString indeks = QString::fromLatin1(p.indeks);
        const int kropka = indeks.lastIndexOf(QLatin1Char('.'));
        QMenu *rodzic = kropka < 0 ? m : grupy.value(menu + QLatin1Char('/') + indeks.left(kropka), m);
        const QString podpis = QString::fromUtf8(p.podpis);
        const QString nazwa = QString::fromLatin1(p.nazwa);
        // The next row must belong to the same pop-up and continue this index after a dot. The dot
        // matters: without it the item "1" would take "16" for its child.
        const bool glowa = i + 1 < liczba_pozycji_popup
                           && QLatin1String(tabela_popup[i + 1].menu) == QLatin1String(p.menu)
                           && QString::fromLatin1(tabela_popup[i + 1].indeks)
                                  .startsWith(indeks + QLatin1Char('.'));
        QAction *a;
        if (glowa) {
            QMenu *pod = rodzic->addMenu(podpis);
            pod->setObjectName(nazwa + QStringLiteral("Menu"));
            grupy.insert(menu + QLatin1Char('/') + indeks, pod);
            a = pod->menuAction();
            // A submenu head is the menu's own action, so the pop-up's name goes into a property;
            // the plain items below take it through ustaw_popup.
            a->setProperty("popup", menu);
        } else {
            auto *pozycja = new AkcjaPozycji(rodzic);
            if (podpis == QLatin1String("-")) {
                pozycja->setSeparator(true);
            } else {
                pozycja->setText(podpis);
                podlacz(pozycja, QString::fromLatin1(p.obsluga));
            }
            pozycja->ustaw_popup(menu);
            rodzic->addAction(pozycja);
            a = pozycja;
        }
        a->setObjectName(nazwa);
        a->setVisible(p.widoczna);
        a->setEnabled(p.aktywna);
        pozycje_.insert(nazwa, a);
    }
}

// Row 0 fills the existing ToolBar1, and each later row becomes a tab of PageControl2 with its own
// UkladRzedu. `nr` runs on across the rows, since all buttons lie in one table: if row 0 holds 30,
// row 1 starts at entry 30. The counts in the row table must thus agree with the order of the
// button table, or buttons slip into the wrong row.
void TForm1::zbuduj_paski()
{
    przygotuj_motyw_ikon();
    int nr = 0;
    for (int r = 0; r < liczba_rzedow_paska; ++r) {
        const RzadPaska &rzad = tabela_rzedow_paska[r];
        QWidget *pojemnik;
        UkladRzedu *uklad = nullptr;
        if (r == 0) {
            pojemnik = ToolBar1;
        } else {
            pojemnik = nazwany(new QWidget, rzad.nazwa);
            uklad = new UkladRzedu(pojemnik);
            uklad->setContentsMargins(4, 2, 0, 0);
            PageControl2->addTab(pojemnik, QString::fromUtf8(rzad.podpis));
        }
        for (int k = 0; k < rzad.liczba; ++k, ++nr) {
            const PrzyciskPaska &p = tabela_przyciskow[nr];
            QWidget *w;
            if (p.odstep) {
                // A blank gap: a plain widget, which a screen reader does not
                // announce as a button.
                w = nazwany(new QWidget(pojemnik), p.nazwa);
                // The gap is as large as an ordinary button, 23 by 22.
                w->setFixedSize(23, 22);
            } else {
                auto *b = nazwany(new PrzyciskPozycji(pojemnik), p.nazwa);
                w = b;
                b->setAutoRaise(true);
                b->setFixedHeight(22);
                // The field must point to a string; an empty one means that the button has no
                // drop-down menu.
                const bool rozwijany = *p.menu_rozwijane;
                const bool waski = rozwijany && (QLatin1String(p.nazwa) == QLatin1String("SpeedButton62")
                                                 || QLatin1String(p.nazwa) == QLatin1String("SpeedButton69"));
                // The widths are tested in this order: 14 for the two narrow drop-down buttons, 32
                // for the other drop-down buttons, 20 for SpeedButton1 and 23 for the rest.
                b->setFixedWidth(waski ? 14 : rozwijany ? 32 : QLatin1String(p.nazwa) == QLatin1String("SpeedButton1") ? 20 : 23);
                const QString obsluga = QString::fromLatin1(p.obsluga);
                b->ustaw_obsluge(obsluga);
                b->setEnabled(p.aktywny);
                b->setCheckable(p.przelacznik);
                // The hint's text without its shortcut, which the hints add later.
                b->setAccessibleName(staly_tekst_podpowiedzi(QString::fromLatin1(p.nazwa)));
                const QIcon ikona = ikona_przycisku(QString::fromLatin1(p.nazwa));
                if (!ikona.isNull())
                    b->setIcon(ikona);
                else if (rozwijany)
                    b->setArrowType(Qt::DownArrow);
                // With a delayed pop-up a short click still emits clicked and runs the button's
                // command, while holding the button down opens its menu.
                if (rozwijany && !waski)
                    b->setPopupMode(QToolButton::DelayedPopup);
                connect(b, &QToolButton::clicked, this, [this, b, obsluga] { uruchom(obsluga, b); });
                // Gaps are not entered here, so a lookup in this map finds real buttons only.
                przyciski_.insert(QString::fromLatin1(p.nazwa), b);
            }
            if (r == 0)
                ToolBar1->dodaj(w);
            else
                uklad->addWidget(w);
        }
    }
}

void TForm1::wlacz_pozycje(const char *nazwa, bool wlaczona) const
{
    // A name that finds no item is passed over silently, so a misspelt name shows only as an item
    // that never changes its state.
    if (QAction *a = pozycja(QString::fromLatin1(nazwa)))
        a->setEnabled(wlaczona);
}

void TForm1::wlacz_przycisk(const char *nazwa, bool wlaczony) const
{
    if (QToolButton *b = przycisk(QString::fromLatin1(nazwa)))
        b->setEnabled(wlaczony);
}

// The list's container is hidden too, because the container is the splitter's pane: once it is
// hidden, its handle goes as well, along with the close picture. The test spares Splitter3 itself,
// should the list ever lie directly in it. To bring the results back, both have to be shown, since
// a child hidden by its own hide() stays hidden when its parent appears.
void TForm1::ukryj_wyniki_walidacji()
{
    ListBox1->hide();
    if (QWidget *pasmo = ListBox1->parentWidget(); pasmo && pasmo != Splitter3)
        pasmo->hide();
}

// Collects the handler names that the menus, the pop-ups and the buttons refer to, each once.
// Separators and other rows without a handler add an empty name, which is taken out at the end.
QSet<QString> TForm1::uzyte_obslugi() const
{
    QSet<QString> wynik;
    for (int i = 0; i < liczba_pozycji_menu; ++i)
        wynik.insert(QString::fromLatin1(tabela_menu[i].obsluga));
    for (int i = 0; i < liczba_pozycji_popup; ++i)
        wynik.insert(QString::fromLatin1(tabela_popup[i].obsluga));
    for (int i = 0; i < liczba_przyciskow; ++i)
        wynik.insert(QString::fromLatin1(tabela_przyciskow[i].obsluga));
    wynik.remove(QString());
    return wynik;
}

// The common entry for menu items and buttons. False means that no handler is registered under the
// name; true says only that the command was handed to `polecenia`, not that it succeeded.
bool TForm1::uruchom(const QString &obsluga, QObject *nadawca)
{
    if (!rejestr.ma(obsluga))
        return false;
    // The sender may be destroyed before the handler runs; the guarded pointer then becomes null
    // instead of dangling. The inner function below holds copies of the name and of this pointer,
    // so it does not depend on this call's local variables.
    const QPointer<QObject> n(nadawca);
    // An item chosen from its menu acts on the tab the menu was opened on.
    QObject *menu = nullptr;
    // For a button the cast fails and `menu` stays null. If an action sits in several menus, the
    // last one in the list is taken.
    if (auto *a = qobject_cast<QAction *>(nadawca))
        for (QObject *o : a->associatedObjects())
            if (qobject_cast<QMenu *>(o))
                menu = o;
    polecenia->z_menu(menu, [&] {
        polecenia->wykonaj([this, obsluga, n] { rejestr.wywolaj(obsluga, n); },
                           rejestr.bez_karty(obsluga) ? marlune::Polecenia::Karta::Zbedna
                                                      : marlune::Polecenia::Karta::Potrzebna);
    });
    return true;
}

bool TForm1::uruchom_wewnatrz(const QString &obsluga, QObject *nadawca)
{
    bool wynik = false;
    // The result is read right after the call, so this relies on `wlasne` running the function
    // before it returns.
    polecenia->wlasne([&] { wynik = uruchom(obsluga, nadawca); });
    return wynik;
}

void TForm1::wyzwol_wewnatrz(QAction *pozycja)
{
    // A null item is accepted and does nothing. An item disabled with setEnabled(false) ignores
    // trigger(), so unlike uruchom_wewnatrz this path respects the item's state.
    if (pozycja)
        polecenia->wlasne([pozycja] { pozycja->trigger(); });
}

// Puts the newest id first and drops the oldest: a, b, c followed by d becomes d, a, b. The loop
// runs from the end so that each entry is copied before it is overwritten. The array must not be
// empty, as the size is unsigned and 1 is subtracted from it.
void TForm1::slad(const QString &id)
{
    for (size_t i = slad_polecen.size() - 1; i > 0; --i)
        slad_polecen[i] = slad_polecen[i - 1];
    slad_polecen[0] = id.left(10);
}

void TForm1::slad_gdy_inny(const QString &id)
{
    // The id is cut to 10 characters before comparing, just as the trail stores it; a longer id
    // would otherwise differ from its own entry every time and be added again.
    if (slad_polecen[0] != id.left(10))
        slad(id);
}

// Null when the index is out of range, including -1, or when the page holds no editor. Only direct
// children of the page are searched, so an editor placed inside a further container would not be
// found.
TSynEdit *TForm1::edytor_karty(int indeks) const
{
    QWidget *strona = PageControl1->widget(indeks);
    if (!strona)
        return nullptr;
    return strona->findChild<TSynEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

void TForm1::ustaw_podpis_karty(int indeks, const QString &podpis)
{
    // The caption is set first because the next call reads it back from the tab. The signal goes
    // last, so its receivers find both the caption and the editor's name up to date.
    PageControl1->setTabText(indeks, podpis);
    nazwij_edytor_karty(indeks);
    emit podpis_karty_ustawiony(indeks);
}

void TForm1::nazwij_edytor_karty(int indeks) const
{
    TSynEdit *e = edytor_karty(indeks);
    if (!e)
        return;
    // The caption without its mnemonic marks ("&&" is a file name's "&")
    // and without the mark of a modified document, which would rename the
    // editor under the reader at its first change.
    const QString podpis = PageControl1->tabText(indeks);
    // For "*a&&b.html" the loop starts after the star, skips the first "&" and keeps the second,
    // giving "a&b.html"; "&Plik" gives "Plik". An "&" at the very end has nothing to mark and is
    // kept.
    QString nazwa;
    for (qsizetype i = podpis.startsWith(QLatin1Char('*')) ? 1 : 0; i < podpis.size(); ++i) {
        if (podpis[i] == QLatin1Char('&') && i + 1 < podpis.size())
            ++i;
        nazwa += podpis[i];
    }
    // Setting an accessible name announces a change to screen readers even when the text is the
    // same, so an unchanged name is left alone.
    if (e->accessibleName() != nazwa)
        e->setAccessibleName(nazwa);
}

TSynEdit *TForm1::aktywny_edytor() const
{
    // With no tab open the current index is -1 and the result is null, so callers have to check
    // it.
    return edytor_karty(PageControl1->currentIndex());
}
