// Form4, "Szkielet strony".
#include "Unit4.h"

#include "KreatoryStrony.h"
#include "Unit49.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"
#include "shell/DostepKart.h"
#include "shell/Funkcje.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"
#include "shell/Unit7.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"
#include "wizards_links/OknoKreatora.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// Entries of the language box. The text before the bracket is for the reader; kod_jezyka() takes
// the code inside it. The constructor looks up "polski [pl]" literally, so that entry must keep
// its exact spelling. The two Norwegian entries share the code "no" and therefore give the same
// page.
const char *const jezyki[] = {
    "afrykanerski [af]", "albański [sq]", "angielski [en]",
    "angielski (Australia) [en-AU]", "angielski (Belize) [en-BZ]", "angielski (Irlandia) [en-IE]",
    "angielski (Jamajka) [en-JM]", "angielski (Kanada) [en-CA]", "angielski (Nowa Zelandia) [en-NZ]",
    "angielski (Republika Południowej Afryki) [en-ZA]", "angielski (Stany Zjednoczone) [en-US]", "angielski (Trynidad) [en-TT]",
    "angielski (Wielka Brytania) [en-GB]", "arabski [ar]", "arabski (Algieria) [ar-DZ]",
    "arabski (Arabia Saudyjska) [ar-SA]", "arabski (Bahrajn) [ar-BH]", "arabski (Egipt) [ar-EG]",
    "arabski (Irak) [ar-IQ]", "arabski (Jemen) [ar-YE]", "arabski (Jordan) [ar-JO]",
    "arabski (Katar) [ar-QA]", "arabski (Kuwejt) [ar-KW]", "arabski (Liban) [ar-LB]",
    "arabski (Libia) [ar-LY]", "arabski (Maroko) [ar-MA]", "arabski (Oman) [ar-OM]",
    "arabski (Syria) [ar-SY]", "arabski (Tunezja) [ar-TN]", "arabski (Zjednoczone Emiraty Arabskie) [ar-AE]",
    "baskijski [eu]", "białoruski [be]", "bułgarski [bg]",
    "chiński [zh]", "chiński (Chiny) [zh-CN]", "chiński (Hong Kong) [zh-HK]",
    "chiński (Singapur) [zh-SG]", "chiński (Tajwan) [zh-TW]", "chorwacki [hr]",
    "czeski [cs]", "duński [da]", "esperanto [eo]",
    "estoński [et]", "farerski [fo]", "fiński [fi]",
    "francuski (Belgia) [fr-BE]", "francuski (Francja) [fr]", "francuski (Kanada) [fr-CA]",
    "francuski (Luksemburg) [fr-LU]", "francuski (Szwajcaria) [fr-CH]", "gaelicki [gd]",
    "grecki [el]", "hebrajski [he]", "hindi [hi]",
    "hiszpański [es]", "hiszpański (Argentyna) [es-AR]", "hiszpański (Boliwia) [es-BO]",
    "hiszpański (Chile) [es-CL]", "hiszpański (Dominikana) [es-DO]", "hiszpański (Ekwador) [es-EC]",
    "hiszpański (Gwatemala) [es-GT]", "hiszpański (Honduras) [es-HN]", "hiszpański (Kolumbia) [es-CO]",
    "hiszpański (Kostaryka) [es-CR]", "hiszpański (Meksyk) [es-MX]", "hiszpański (Nikaragua) [es-NI]",
    "hiszpański (Panama) [es-PA]", "hiszpański (Paragwaj) [es-PY]", "hiszpański (Peru) [es-PE]",
    "hiszpański (Puerto Rico) [es-PR]", "hiszpański (Salwador) [es-SV]", "hiszpański (Urugwaj) [es-UY]",
    "hiszpański (Wenezuela) [es-VE]", "indonezyjski [id]", "islandzki [is]",
    "japoński [ja]", "jidysz [yi]", "kataloński [ca]",
    "koreański [ko]", "litewski [lt]", "łotewski [lv]",
    "macedoński [mk]", "malezyjski (Malezja) [ms]", "maltański [mt]",
    "niderlandzki (Belgia) [nl-BE]", "niderlandzki (Niderlandy) [nl]", "niemiecki (Austria) [de-AT]",
    "niemiecki (Liechtenstein) [de-LI]", "niemiecki (Luksemburg) [de-LU]", "niemiecki (Niemcy) [de]",
    "niemiecki (Szwajcaria) [de-CH]", "norweski (Bokmal) [no]", "norweski (Nynorsk) [no]",
    "perski (Farsi) [fa]", "polski [pl]", "portugalski (Brazylia) [pt-BR]",
    "portugalski (Portugalia) [pt]", "retoromański [rm]", "rosyjski [ru]",
    "rosyjski (Mołdawia) [ru-MO]", "rumuński [ro]", "rumuński (Mołdawia) [ro-MO]",
    "serbski [sr]", "słowacki [sk]", "słoweński [sl]",
    "sutu [sx]", "szwedzki [sv]", "szwedzki (Finlandia) [sv-FI]",
    "tajlandzki [th]", "tsonga [ts]", "tswana [tn]",
    "turecki [tr]", "ukraiński [uk]", "urdu [ur]",
    "węgierski [hu]", "wietnamski [vi]", "włoski (Szwajcaria) [it-CH]",
    "włoski (Włochy) [it]", "xhosa [xh]", "zuluski [zu]",
};

// The version from the stored configuration wins; the built-in constant serves when that one is
// empty.
QString wersja_programu_tekst()
{
    const QString w = marlune::konfiguracja_magazynu().wersja;
    return w.isEmpty() ? marlune::WERSJA_PROGRAMU : w;
}

// What a picked file becomes: its address relative to the document; for an
// untitled one, after the warning, its file:/// address (Cancel: nothing).
QString adres_wybranego_pliku(TForm1 &okno, QWidget *wlasciciel, const QString &sciezka)
{
    // The name "Bez nazwy" marks a document that has no place on disk yet. The answer is also left
    // in the window's shared odpowiedz_komunikatu. An empty result means Cancel, and the
    // OnAcceptFileName handler depends on that.
    if (okno.biezacy_plik == QLatin1String("Bez nazwy")) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            wlasciciel,
            QStringLiteral("Edytowany dokument nie został jeszcze zapisany na dysku. Zostanie "
                           "wstawiona ścieżka bezwzględna. Pamiętaj, by zmienić ją przed "
                           "wysłaniem dokumentu na serwer."),
            QStringLiteral("Marlune"), platform::MB_OKCANCEL | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu == platform::IDCANCEL)
            return QString();
    }
    return ExtractRelativePath2(okno.biezacy_plik, sciezka);
}

// The one spelling of the HTML 5 type that the form compares with. It must equal the name in the
// type table, or FormShow() would find no entry and the HTML 5 tests would fail.
const QString &typ_html5()
{
    static const QString t = QStringLiteral("HTML 5");
    return t;
}

} // namespace

// Creates both pages, lays them out, and connects signals last, so that filling the boxes doesn't
// run handlers that touch widgets not yet created. FormShow() completes the state before each
// showing.
TForm4::TForm4(TForm1 *okno) : QDialog(okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Szkielet strony"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Podstawowe elementy"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Pozostałe elementy"));
    marlune::nazwij_karty(PageControl1, QStringLiteral("Elementy strony"));
    // The filter sits on the tab bar as well as on the tab widget, because a wheel event over the
    // bar is delivered to the bar first.
    PageControl1->installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);

    auto etykieta = [](QWidget *strona, const char *nazwa, const QString &tekst, QWidget *pole) {
        auto *l = new QLabel(tekst, strona);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setBuddy(pole);
        // A name set earlier is kept, so a field can have a fuller spoken name than its label.
        if (pole->accessibleName().isEmpty())
            pole->setAccessibleName(tekst);
        return l;
    };
    auto pole_wyboru = [](QWidget *strona, const char *nazwa, const QString &tekst) {
        auto *c = new QCheckBox(tekst, strona);
        c->setObjectName(QString::fromLatin1(nazwa));
        c->setAccessibleName(tekst);
        return c;
    };
    auto edycja = [](QWidget *strona, const char *nazwa) {
        auto *e = new QLineEdit(strona);
        e->setObjectName(QString::fromLatin1(nazwa));
        return e;
    };
    auto lista = [](QWidget *strona, const char *nazwa, bool edytowalna) {
        auto *c = new QComboBox(strona);
        c->setObjectName(QString::fromLatin1(nazwa));
        c->setEditable(edytowalna);
        // Enter in an editable box must not add entries by itself. Additions are made in code, by
        // dopisz in FormShow() and zapamietaj in Button3Click(), which do their own check for
        // duplicates.
        if (edytowalna) {
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setDuplicatesEnabled(true);
        }
        return c;
    };

    // --- "Podstawowe elementy" ---
    QWidget *s1 = TabSheet1;
    // Qt derives the Tab order from the order in which widgets are created, so moving these lines
    // changes the keyboard path through the page.
    ComboBox1 = lista(s1, "ComboBox1", false);
    ComboBox1->addItems(typy_dokumentow());
    // Starts with no type chosen: the first FormShow() then reads an empty text and picks the type
    // that suits the document.
    ComboBox1->setCurrentIndex(-1);
    Edit1 = edycja(s1, "Edit1");
    Edit1->setToolTip(QStringLiteral("Tytuł strony, który ukaże się na belce tytułowej przeglądarki"));
    ComboBox2 = lista(s1, "ComboBox2", false);
    ComboBox2->addItems({QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-2"), QStringLiteral("Windows-1250")});
    ComboBox3 = lista(s1, "ComboBox3", true);
    for (const char *j : jezyki)
        ComboBox3->addItem(QString::fromUtf8(j));
    ComboBox3->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBox3->setCurrentIndex(ComboBox3->findText(QStringLiteral("polski [pl]")));
    ComboBox3->setMaxVisibleItems(20);
    Edit3 = edycja(s1, "Edit3");
    Edit3->setToolTip(QStringLiteral("Słowa kojarzące się z zawartością strony (oddzielaj je przecinkami)"));
    ComboBox5 = lista(s1, "ComboBox5", true);
    ComboBox6 = lista(s1, "ComboBox6", true);
    Edit2 = edycja(s1, "Edit2");
    CheckBox8 = pole_wyboru(s1, "CheckBox8", QStringLiteral("Adres bazowy"));
    Edit10 = edycja(s1, "Edit10");
    // A bare prefix for the user to complete; sprawdz() counts it as no address.
    Edit10->setText(QStringLiteral("http://"));
    // The check box serves as this field's label, so its text becomes the spoken name.
    Edit10->setAccessibleName(CheckBox8->text());
    ComboBox4 = lista(s1, "ComboBox4", false);
    ComboBox4->addItems({QStringLiteral("index"), QStringLiteral("noindex"), QStringLiteral("nofollow"),
                         QStringLiteral("index, nofollow"), QStringLiteral("all"),
                         QStringLiteral("noindex, nofollow")});
    BitBtn2 = new QToolButton(s1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("?"));
    BitBtn2->setToolTip(QStringLiteral("Pomoc"));
    BitBtn2->setAccessibleName(QStringLiteral("Pomoc"));
    CheckBox4 = pole_wyboru(s1, "CheckBox4", QStringLiteral("nosnippet"));
    CheckBox4->setToolTip(QStringLiteral("nie wyświetlaj krótkiego opisu strony\nw wynikach wyszukiwania"));
    CheckBox11 = pole_wyboru(s1, "CheckBox11", QStringLiteral("noarchive"));
    CheckBox11->setToolTip(QStringLiteral("nie wyświetlaj kopii strony\nw wynikach wyszukiwania"));
    CheckBox12 = pole_wyboru(s1, "CheckBox12", QStringLiteral("noimageindex"));
    CheckBox12->setToolTip(QStringLiteral("nie pokazuj strony jako źródła grafiki\nw wynikach wyszukiwania"));
    // The line break suits the tooltip; the spoken description gets a space in its place.
    for (QCheckBox *c : {CheckBox4, CheckBox11, CheckBox12})
        c->setAccessibleDescription(c->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    CheckBox9 = pole_wyboru(s1, "CheckBox9", QStringLiteral("Zastosuj typ MIME 'text/html' w XHTML 1.0"));

    auto *g1 = new QGridLayout(s1);
    int w = 0;
    // Label in column 0, field across columns 1 and 2. w is captured by reference and raised after
    // the field, so the pair shares a row and rows placed by hand can stand between calls.
    auto wiersz = [&](QGridLayout *g, QLabel *l, QWidget *pole) {
        g->addWidget(l, w, 0);
        g->addWidget(pole, w++, 1, 1, 2);
    };
    wiersz(g1, etykieta(s1, "Label1", QStringLiteral("Typ dokumentu"), ComboBox1), ComboBox1);
    wiersz(g1, etykieta(s1, "Label2", QStringLiteral("Tytuł strony"), Edit1), Edit1);
    wiersz(g1, etykieta(s1, "Label3", QStringLiteral("Kodowanie"), ComboBox2), ComboBox2);
    wiersz(g1, etykieta(s1, "Label7", QStringLiteral("Język strony"), ComboBox3), ComboBox3);
    wiersz(g1, etykieta(s1, "Label5", QStringLiteral("Słowa kluczowe (rozdzielane przecinkami)"), Edit3), Edit3);
    wiersz(g1, etykieta(s1, "Label6", QStringLiteral("Autor strony"), ComboBox5), ComboBox5);
    Label13 = etykieta(s1, "Label13", QStringLiteral("Adres e-mail autora strony"), ComboBox6);
    wiersz(g1, Label13, ComboBox6);
    wiersz(g1, etykieta(s1, "Label4", QStringLiteral("Opis strony"), Edit2), Edit2);
    g1->addWidget(CheckBox8, w, 0);
    g1->addWidget(Edit10, w++, 1, 1, 2);
    g1->addWidget(etykieta(s1, "Label17", QStringLiteral("Indeksowanie strony"), ComboBox4), w, 0);
    g1->addWidget(ComboBox4, w, 1);
    g1->addWidget(BitBtn2, w++, 2);
    g1->addWidget(new QLabel(QStringLiteral("Dodatkowe polecenia dla indeksera \"Googlebot\":"), s1), w++, 0, 1, 3);
    auto *roboty = new QHBoxLayout;
    roboty->addWidget(CheckBox4);
    roboty->addWidget(CheckBox11);
    roboty->addWidget(CheckBox12);
    roboty->addStretch(1);
    g1->addLayout(roboty, w++, 0, 1, 3);
    g1->addWidget(CheckBox9, w++, 0, 1, 3);
    // w now points past the last used row; stretching that empty row keeps the fields together at
    // the top.
    g1->setRowStretch(w, 1);

    // --- "Pozostałe elementy" ---
    QWidget *s2 = TabSheet2;
    // The range is set before the value because a spin box clamps its value to the range in force.
    auto liczba = [](QWidget *strona, const char *nazwa, int od, int do_, int wartosc) {
        auto *s = new QSpinBox(strona);
        s->setObjectName(QString::fromLatin1(nazwa));
        s->setRange(od, do_);
        s->setValue(wartosc);
        return s;
    };
    CheckBox1 = pole_wyboru(s2, "CheckBox1", QStringLiteral("Odświeżaj stronę co"));
    SpinEdit2 = liczba(s2, "SpinEdit2", 5, 10000, 30);
    SpinEdit2->setAccessibleName(QStringLiteral("Odświeżaj stronę co (sekund)"));
    CheckBox2 = pole_wyboru(s2, "CheckBox2", QStringLiteral("Przekierowanie na stronę"));
    Edit7 = edycja(s2, "Edit7");
    Edit7->setText(QStringLiteral("http://"));
    Edit7->setAccessibleName(CheckBox2->text());
    SpinEdit1 = liczba(s2, "SpinEdit1", 1, 10000, 10);
    SpinEdit1->setAccessibleName(QStringLiteral("Przekierowanie po upływie (sekund)"));
    CheckBox5 = pole_wyboru(s2, "CheckBox5", QStringLiteral("Ikona strony"));
    FileNameEdit3 = new TFileNameEdit(s2, "FileNameEdit3", CheckBox5->text());
    FileNameEdit3->DialogTitle = QStringLiteral("Wstawianie ikony strony");
    FileNameEdit3->Filter = QStringLiteral("Pliki graficzne (*.ico, *.gif, *.png)|*.ico;*.gif;*.png");
    FileNameEdit3->setText(QStringLiteral("favicon.ico"));
    FileNameEdit1 = new TFileNameEdit(s2, "FileNameEdit1", QStringLiteral("Zewnętrzny arkusz stylów"));
    FileNameEdit1->DialogTitle = QStringLiteral("Wstawianie zewnętrznego arkusza stylów CSS");
    FileNameEdit1->Filter = QStringLiteral("Pliki arkuszy stylów CSS (*.css)|*.css");
    FileNameEdit2 = new TFileNameEdit(s2, "FileNameEdit2", QStringLiteral("Plik JavaScript"));
    FileNameEdit2->DialogTitle = QStringLiteral("Wstawianie pliku skryptu JavaScript");
    FileNameEdit2->Filter = QStringLiteral("Pliki skryptów JavaScript (*.js)|*.js");
    FileNameEdit4 = new TFileNameEdit(s2, "FileNameEdit4", QStringLiteral("Plik kanału RSS"));
    FileNameEdit4->DialogTitle = QStringLiteral("Wstawianie pliku kanału RSS");
    FileNameEdit4->Filter = QStringLiteral("Pliki XML, RSS, PHP (*.xml, *rss, *.php)|*.xml;*rss;*.php");
    FileNameEdit5 = new TFileNameEdit(s2, "FileNameEdit5", QStringLiteral("Plik kanału Atom"));
    FileNameEdit5->DialogTitle = QStringLiteral("Wstawianie pliku kanału Atom");
    FileNameEdit5->Filter = QStringLiteral("Pliki XML, Atom, PHP (*.xml, *.atom, *.php)|*.xml;*.atom;*.php");
    CheckBox3 = pole_wyboru(s2, "CheckBox3", QStringLiteral("Nie zapisuj strony na dysku lokalnym (no-cache)"));
    // Shows the same version text that parametry() passes on, so the label matches the generator
    // line in the page.
    CheckBox7 = pole_wyboru(s2, "CheckBox7", QStringLiteral("Generator: Marlune ")
                                                 + wersja_generatora(wersja_programu_tekst()));
    CheckBox7->setChecked(true);
    CheckBox6 = pole_wyboru(s2, "CheckBox6", QStringLiteral("Data i godzina utworzenia dokumentu"));
    CheckBox10 = pole_wyboru(s2, "CheckBox10", QStringLiteral("Data i godzina utraty ważności dokumentu"));
    Edit8 = edycja(s2, "Edit8");
    // The user can't type a date here. A mouse press on the field opens the date dialog through
    // eventFilter().
    Edit8->setReadOnly(true);
    Edit8->setBackgroundRole(QPalette::Button);
    Edit8->setAccessibleName(CheckBox10->text());
    Edit8->installEventFilter(this);
    BitBtn1 = new QToolButton(s2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("..."));
    BitBtn1->setToolTip(QStringLiteral("Data i czas GMT"));
    BitBtn1->setAccessibleName(QStringLiteral("Data i czas GMT"));
    FileNameEdit6 = new TFileNameEdit(s2, "FileNameEdit6", QStringLiteral("Tło graficzne strony"));
    FileNameEdit6->DialogTitle = QStringLiteral("Wybór obrazka tła strony");
    // Gives the six file fields the same rule for a picked path. f is captured by value, so each
    // handler keeps its own field after the loop has ended.
    for (TFileNameEdit *f : {FileNameEdit1, FileNameEdit2, FileNameEdit3, FileNameEdit4, FileNameEdit5, FileNameEdit6})
        f->OnAcceptFileName = [this, f](const QString &sciezka) {
            const QString adres = adres_wybranego_pliku(*okno_, this, sciezka);
            // Cancel in the question empties the field.
            if (adres.isEmpty())
                f->clear();
            return adres;
        };
    // The group keeps exactly one choice checked. A checked button of such a group can't simply be
    // switched off, which is why the code elsewhere checks RadioButton5 to clear the others.
    auto *powtorzenie = new QButtonGroup(this);
    auto radio = [&](const char *nazwa, const QString &tekst) {
        auto *r = new QRadioButton(tekst, s2);
        r->setObjectName(QString::fromLatin1(nazwa));
        r->setAccessibleName(QStringLiteral("Powtórzenie tła graficznego: ") + tekst);
        powtorzenie->addButton(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("nie powtarzaj"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("w poziomie i pionie"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("w pionie"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("w poziomie"));
    RadioButton5 = radio("RadioButton5", QStringLiteral("nieokreślone"));
    RadioButton5->setChecked(true);
    ColorBox1 = new TColorBox(s2);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox1->setMaxVisibleItems(20);
    Edit9 = edycja(s2, "Edit9");
    Edit9->setAccessibleName(QStringLiteral("Kod koloru tła strony"));

    auto *g2 = new QGridLayout(s2);
    // The counter shared with wiersz() starts again for the second grid.
    w = 0;
    g2->addWidget(CheckBox1, w, 0);
    auto *odswiez = new QHBoxLayout;
    odswiez->addWidget(SpinEdit2);
    odswiez->addWidget(new QLabel(QStringLiteral("sekund  (UWAGA! Należy rozważnie korzystać z tej opcji)"), s2), 1);
    g2->addLayout(odswiez, w++, 1, 1, 2);
    g2->addWidget(CheckBox2, w, 0);
    auto *przekieruj = new QHBoxLayout;
    przekieruj->addWidget(Edit7, 1);
    przekieruj->addWidget(new QLabel(QStringLiteral("po upływie"), s2));
    przekieruj->addWidget(SpinEdit1);
    przekieruj->addWidget(new QLabel(QStringLiteral("sekund(y)"), s2));
    g2->addLayout(przekieruj, w++, 1, 1, 2);
    g2->addWidget(CheckBox5, w, 0);
    g2->addWidget(FileNameEdit3, w++, 1, 1, 2);
    // The buddy is the inner Edit, which takes the typing, while the grid receives the whole
    // composite widget.
    wiersz(g2, etykieta(s2, "Label8", QStringLiteral("Zewnętrzny arkusz stylów"), FileNameEdit1->Edit), FileNameEdit1);
    wiersz(g2, etykieta(s2, "Label9", QStringLiteral("Plik JavaScript"), FileNameEdit2->Edit), FileNameEdit2);
    wiersz(g2, etykieta(s2, "Label10", QStringLiteral("Plik kanału RSS"), FileNameEdit4->Edit), FileNameEdit4);
    wiersz(g2, etykieta(s2, "Label14", QStringLiteral("Plik kanału Atom"), FileNameEdit5->Edit), FileNameEdit5);
    g2->addWidget(CheckBox3, w++, 0, 1, 3);
    g2->addWidget(CheckBox7, w++, 0, 1, 3);
    g2->addWidget(CheckBox6, w++, 0, 1, 3);
    g2->addWidget(CheckBox10, w, 0);
    g2->addWidget(Edit8, w, 1);
    g2->addWidget(BitBtn1, w++, 2);
    wiersz(g2, etykieta(s2, "Label15", QStringLiteral("Tło graficzne strony"), FileNameEdit6->Edit), FileNameEdit6);
    g2->addWidget(new QLabel(QStringLiteral("Powtórzenie tła graficznego:"), s2), w++, 0, 1, 3);
    auto *radia = new QHBoxLayout;
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        radia->addWidget(r);
    radia->addStretch(1);
    g2->addLayout(radia, w++, 0, 1, 3);
    g2->addWidget(etykieta(s2, "Label20", QStringLiteral("Kolor tła strony"), ColorBox1), w, 0);
    auto *kolor = new QHBoxLayout;
    kolor->addWidget(ColorBox1);
    kolor->addWidget(Edit9);
    kolor->addStretch(1);
    g2->addLayout(kolor, w++, 1, 1, 2);
    g2->setRowStretch(w, 1);

    Button3 = marlune::przycisk_dialogu(this, "Button3", QStringLiteral("Wstaw"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1);
    uklad->addLayout(marlune::rzad_przyciskow({Button3, Button2}));
    // The dialog takes its size from the layout, so the user can't resize it and it adjusts when
    // aktywacja_pol() hides or shows fields.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    // --- dependencies ---
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button2, &QPushButton::clicked, this, [this] {
        slad(3);
        reject();
    });
    // The signal comes only when the index changes. FormShow() therefore calls aktywacja_pol()
    // itself for the case where the type stays the same.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { aktywacja_pol(); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this,
            [this] { ustaw_aktywnosc_polecen_indeksera_Googlebot(); });
    connect(FileNameEdit6->Edit, &QLineEdit::textChanged, this, [this] { odblokuj_zablokuj_background_repeat(); });
    // Refresh and redirect exclude each other. Checking this box while CheckBox2 is checked runs
    // that box's handler with false, which disables Edit7 and SpinEdit1. With false neither
    // handler touches the other box, so the two don't call each other endlessly.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool z) {
        if (z)
            CheckBox2->setChecked(false);
        SpinEdit2->setEnabled(z);
        if (z)
            SpinEdit2->setFocus();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool z) {
        if (z)
            CheckBox1->setChecked(false);
        Edit7->setEnabled(z);
        SpinEdit1->setEnabled(z);
        if (z)
            Edit7->setFocus();
    });
    connect(CheckBox5, &QCheckBox::toggled, this, [this](bool z) {
        FileNameEdit3->setEnabled(z);
        if (z)
            FileNameEdit3->setFocus();
    });
    connect(CheckBox8, &QCheckBox::toggled, this, [this](bool z) {
        Edit10->setEnabled(z);
        if (z)
            Edit10->setFocus();
    });
    // Checking the box opens the date dialog at once. If the field is still empty afterwards, the
    // box stays checked and sprawdz() reports it on insertion.
    connect(CheckBox10, &QCheckBox::toggled, this, [this](bool z) {
        Edit8->setEnabled(z);
        BitBtn1->setEnabled(z);
        if (z)
            BitBtn1Click();
    });
    connect(BitBtn1, &QToolButton::clicked, this, &TForm4::BitBtn1Click);
    connect(BitBtn2, &QToolButton::clicked, this, &TForm4::BitBtn2Click);
    polacz_pare_kolorow(Edit9, ColorBox1);
    ColorBox1->wypelnij();

    // toggled is not sent for a box that starts unchecked, so the fields that depend on one are
    // disabled by hand to match. Edit8 and BitBtn1 get their state in FormShow().
    SpinEdit2->setEnabled(false);
    Edit7->setEnabled(false);
    SpinEdit1->setEnabled(false);
    FileNameEdit3->setEnabled(false);
    Edit10->setEnabled(false);
    ustaw_pole_koloru();
    // Comes last, so a code that pairing or filling the colour list may have put there does not
    // remain.
    Edit9->clear();
}

void TForm4::slad(int nr)
{
    okno_->slad(QStringLiteral("4:%1").arg(nr));
}

// Fits the colour code field to the notation in the settings. It runs at construction and again at
// each showing, since the setting can change in between.
void TForm4::ustaw_pole_koloru()
{
    const bool rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    Edit9->setMaxLength(dlugosc_pola_kodu_koloru());
    // Widths are meant for 96 dpi. Multiplying before dividing keeps the scale exact: at 144 dpi
    // 70 becomes 105, whereas 144 / 96 on its own would be cut to 1.
    Edit9->setFixedWidth((rgb ? 115 : 70) * logicalDpiX() / 96);
}

// Returning true consumes the event; anything not handled here goes on to QDialog.
bool TForm4::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::Wheel
        && (obiekt == PageControl1 || obiekt == PageControl1->tabBar())) {
        const auto *k = static_cast<QWheelEvent *>(zdarzenie);
        // The vertical movement wins; the horizontal one is used when there is none. A negative
        // delta passes true to obroc_strone(). The wheel event is consumed even when both are
        // zero.
        const int delta = k->angleDelta().y() != 0 ? k->angleDelta().y() : k->angleDelta().x();
        if (delta != 0)
            marlune::obroc_strone(PageControl1, delta < 0);
        return true;
    }
    // The enabled test keeps the date dialog shut while CheckBox10 is unchecked.
    if (obiekt == Edit8 && zdarzenie->type() == QEvent::MouseButtonPress && Edit8->isEnabled()) {
        BitBtn1Click();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Prepares the form for the current document while keeping most earlier entries. It has to run
// before the dialog is shown.
void TForm4::FormShow()
{
    slad(1);
    FileNameEdit6->Filter = QStringLiteral(
        "Pliki graficzne (*.jpeg; *.jpg; *.gif; *.bmp; *.png; *.ppm; *.pgm; *.pbm; *.xpm; *.ico)|"
        "*.jpeg;*.jpg;*.ico;*.ppm;*.pgm;*.pbm;*.png;*.xpm;*.bmp;*.gif");
    TForm1 &okno = *okno_;
    QString typ = ComboBox1->currentText();
    // The document's mode limits the type, and an earlier choice survives if it fits. "XHTML 1.1"
    // stays for an XHTML document but becomes "HTML 4.01 Strict" for an HTML 4 one; an HTML 5
    // document always resets the type to "HTML 5".
    if (okno.tryb_xhtml >= 1) {
        if (!typ.contains(QLatin1String("XHTML")))
            typ = QStringLiteral("XHTML 1.0 Strict");
    } else if (czy_html5(okno)) {
        typ = typ_html5();
    } else if (!typ.contains(QLatin1String("HTML 4"))) {
        typ = QStringLiteral("HTML 4.01 Strict");
    }
    ComboBox1->setCurrentIndex(ComboBox1->findText(typ));
    aktywacja_pol();
    const QString katalog = ostatni_katalog_okna(okno);
    for (TFileNameEdit *f : {FileNameEdit1, FileNameEdit2, FileNameEdit3, FileNameEdit4, FileNameEdit5, FileNameEdit6})
        f->InitialDir = katalog;
    // Runs after aktywacja_pol(), which may have emptied the picture field for a frameset type;
    // the repeat buttons then follow the final content.
    odblokuj_zablokuj_background_repeat();
    auto dopisz = [](QComboBox *c, const QString &t) {
        if (!t.isEmpty() && c->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            // Adding the first entry to an empty box makes it current and changes the edit text.
            // Restoring the saved text means the name from the settings is offered, not filled in.
            const QString tekst = c->currentText();
            c->addItem(t);
            c->setEditText(tekst);
        }
    };
    dopisz(ComboBox5, okno.ustawienia.imie_i_nazwisko);
    dopisz(ComboBox6, okno.ustawienia.adres_email);
    // Brings both date controls in line with the box, which may still be checked from an earlier
    // use.
    Edit8->setEnabled(CheckBox10->isChecked());
    BitBtn1->setEnabled(CheckBox10->isChecked());
    ustaw_pole_koloru();
    // Follows ustaw_pole_koloru(), so the code is written into a field that already has the right
    // length limit.
    ustaw_kod_koloru(Edit9, ColorBox1);
    ustaw_aktywnosc_polecen_indeksera_Googlebot();
    PageControl1->setCurrentWidget(TabSheet1);
    PageControl1->setFocus();
}

// Adapts the fields to the chosen type. It runs on a change in the type list and from FormShow().
void TForm4::aktywacja_pol()
{
    const QString typ = ComboBox1->currentText();
    if (typ.contains(QLatin1String("Frameset"))) {
        // A frameset page has no body to carry a background, so the picture is dropped rather than
        // just disabled, and the repeat choice returns to undefined.
        FileNameEdit6->clear();
        FileNameEdit6->setEnabled(false);
        for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
            r->setEnabled(false);
        RadioButton5->setChecked(true);
        RadioButton5->setEnabled(false);
    } else {
        // The repeat buttons are not enabled here: they wait for a picture name, whose change
        // calls odblokuj_zablokuj_background_repeat().
        FileNameEdit6->setEnabled(true);
    }
    // HTML 5 has no such lines in the generated page. The hidden fields keep their contents, so
    // sprawdz() and parametry() test for HTML 5 themselves instead of trusting the fields to be
    // empty.
    const bool widoczne = typ != typ_html5();
    for (QWidget *p : std::initializer_list<QWidget *>{Label13, ComboBox6, CheckBox3, CheckBox6, CheckBox10, Edit8, BitBtn1})
        p->setVisible(widoczne);
    // Disabling leaves the check mark in place, so parametry() also asks whether the box is
    // enabled.
    CheckBox9->setEnabled(typ.contains(QLatin1String("XHTML 1.0")));
}

// Repeat is meaningful only with a picture. Emptying the name disables the five buttons and
// returns the choice to undefined; entering one enables them without changing the choice.
void TForm4::odblokuj_zablokuj_background_repeat()
{
    const bool jest = !FileNameEdit6->text().isEmpty();
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        r->setEnabled(jest);
    RadioButton5->setEnabled(jest);
    if (!jest)
        RadioButton5->setChecked(true);
}

void TForm4::ustaw_aktywnosc_polecen_indeksera_Googlebot()
{
    // Searching for the word covers "noindex" and "noindex, nofollow" but not "index, nofollow".
    const bool noindex = ComboBox4->currentText().contains(QLatin1String("noindex"));
    for (QCheckBox *c : {CheckBox4, CheckBox11, CheckBox12}) {
        // The marks are removed as well, because parametry() reads isChecked() without asking
        // whether the box is enabled. They are not put back when indexing is allowed again.
        if (noindex)
            c->setChecked(false);
        c->setEnabled(!noindex);
    }
}

// Reached in four ways: by its button, by a press on Edit8, by checking CheckBox10, and from
// sprawdz() when the date is missing.
void TForm4::BitBtn1Click()
{
    slad(4);
    KreatoryStrony &k = kreatory_strony(*okno_);
    // These two fields live outside the form and may hold values from another use, so both are set
    // before Form49 is prepared and run.
    k.data_gmt_do_edytora = false;
    k.pole_daty_gmt = Edit8;
    TForm49 *f = k.Form49();
    f->FormShow();
    platform::wykonaj_dialog(f);
}

void TForm4::BitBtn2Click()
{
    slad(5);
    pokaz_pomoc(*okno_, BitBtn2, 200);
    ComboBox4->setFocus();
}

// Checks the entries in turn and stops at the first bad one. The user sees one message, the right
// page and usually the field to correct; true means parametry() may be turned into a page.
bool TForm4::sprawdz()
{
    const bool html5 = ComboBox1->currentText() == typ_html5();
    // The page is switched before the caller sets the focus, so the field is visible when it is
    // marked. The constant false lets a check without a field return the call directly.
    auto blad = [this](const QString &tekst, QWidget *strona) {
        pokaz_komunikat(this, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
        PageControl1->setCurrentWidget(strona);
        return false;
    };
    auto zaznacz = [](QLineEdit *e) {
        e->selectAll();
        e->setFocus();
    };
    auto bez_adresu = [](const QLineEdit *e) {
        return e->text().isEmpty() || e->text().toUpper() == QLatin1String("HTTP://");
    };
    const QString email = ComboBox6->currentText();
    // An empty address is allowed, as the line is optional. Otherwise both signs must occur
    // somewhere: a text with "@" but no dot is refused. HTML 5 skips the test because the field is
    // hidden and may hold old text.
    if (!html5 && !email.isEmpty()
        && (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.')))) {
        blad(QStringLiteral("Niepoprawny adres e-mail autora strony."), TabSheet1);
        zaznacz(ComboBox6->lineEdit());
        return false;
    }
    if (CheckBox8->isChecked() && bez_adresu(Edit10)) {
        blad(QStringLiteral("Nie podano adresu bazowego strony."), TabSheet1);
        zaznacz(Edit10);
        return false;
    }
    if (CheckBox5->isChecked() && FileNameEdit3->text().isEmpty()) {
        blad(QStringLiteral("Nie podano nazwy pliku z ikoną strony."), TabSheet2);
        zaznacz(FileNameEdit3->Edit);
        return false;
    }
    if ((CheckBox1->isChecked() && SpinEdit2->value() < 1)
        || (CheckBox2->isChecked() && SpinEdit1->value() < 1))
        return blad(QStringLiteral("Niedozwolona wartość liczbowa."), TabSheet2);
    if (CheckBox2->isChecked() && bez_adresu(Edit7)) {
        blad(QStringLiteral("Nie podano adresu strony, na którą ma nastąpić przekierowanie."), TabSheet2);
        zaznacz(Edit7);
        return false;
    }
    // Opens the date dialog straight away but still returns false, so the user has to press
    // "Wstaw" again after choosing a date.
    if (!html5 && CheckBox10->isChecked() && Edit8->text().isEmpty()) {
        blad(QStringLiteral("Nie podano daty i godziny utraty ważności dokumentu."), TabSheet2);
        BitBtn1Click();
        return false;
    }
    // Without a background colour the code field isn't used, so its content is not checked.
    if (ColorBox1->Selected() != marlune::clNone && !poprawny_kod_koloru(Edit9)) {
        blad(QStringLiteral("Niepoprawny kod koloru."), TabSheet2);
        Edit9->setFocus();
        return false;
    }
    return true;
}

// Copies the form into a plain value and changes nothing in the widgets. It expects entries that
// sprawdz() has accepted, and clears the values that HTML 5 hides.
ParametrySzkieletu TForm4::parametry() const
{
    ParametrySzkieletu p;
    p.typ = ComboBox1->currentText();
    const bool html5 = p.typ == typ_html5();
    p.kodowanie = ComboBox2->currentText();
    p.jezyk = ComboBox3->currentText();
    p.tytul = Edit1->text();
    p.opis = Edit2->text();
    p.slowa_kluczowe = Edit3->text();
    p.autor = ComboBox5->currentText();
    p.email = html5 ? QString() : ComboBox6->currentText();
    p.mime_text_html = CheckBox9->isEnabled() && CheckBox9->isChecked();
    // The time is taken when the page is inserted, not when the box is checked.
    if (!html5 && CheckBox6->isChecked())
        p.utworzenie = QDateTime::currentDateTimeUtc();
    p.bez_pamieci_podrecznej = !html5 && CheckBox3->isChecked();
    p.wygasanie = !html5 && CheckBox10->isChecked();
    // Copied even when no expiry is wanted; generuj_szkielet() reads it only if wygasanie is set.
    // The numbers and addresses below that have their own flag work the same way.
    p.data_wygasniecia = Edit8->text();
    p.generator = CheckBox7->isChecked();
    p.wersja = wersja_generatora(wersja_programu_tekst());
    p.indeksowanie = ComboBox4->currentText();
    p.nosnippet = CheckBox4->isChecked();
    p.noarchive = CheckBox11->isChecked();
    p.noimageindex = CheckBox12->isChecked();
    p.odswiezanie = CheckBox1->isChecked();
    p.odswiezanie_co = SpinEdit2->value();
    p.przekierowanie = CheckBox2->isChecked();
    p.adres_przekierowania = Edit7->text();
    p.przekierowanie_po = SpinEdit1->value();
    p.adres_bazowy = CheckBox8->isChecked();
    p.baza = Edit10->text();
    p.arkusz = FileNameEdit1->text();
    p.skrypt = FileNameEdit2->text();
    p.z_ikona = CheckBox5->isChecked();
    p.ikona = FileNameEdit3->text();
    p.rss = FileNameEdit4->text();
    p.atom = FileNameEdit5->text();
    p.tlo = FileNameEdit6->text();
    p.kolor_tla = ColorBox1->Selected();
    p.kody_rgb = ustawienie_kody_kolorow_rgb() == QLatin1String("1");
    // One button of the group is checked, so if the first four are not, the fifth is meant.
    p.powtorzenie = RadioButton1->isChecked()   ? PowtorzenieTla::NiePowtarzaj
                    : RadioButton2->isChecked() ? PowtorzenieTla::WPoziomieIPionie
                    : RadioButton3->isChecked() ? PowtorzenieTla::WPionie
                    : RadioButton4->isChecked() ? PowtorzenieTla::WPoziomie
                                                : PowtorzenieTla::Nieokreslone;
    return p;
}

// Checks the form, inserts the page at the selection and closes. A failed check or a missing
// editor returns before anything in the document changes, and the dialog stays open.
void TForm4::Button3Click()
{
    slad(2);
    if (!sprawdz())
        return;
    TForm1 &okno = *okno_;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    const ParametrySzkieletu p = parametry();
    // The tab's language follows the chosen type, and a PHP document remains PHP: with "XHTML 1.1"
    // it becomes "PHP z XHTML". This comes before the text goes in.
    ustaw_jezyk_dokumentu(okno, jezyk_po_szkielecie(p.typ, okno.rodzaj_dokumentu == QLatin1String("PHP")));
    const TekstSzkieletu t = generuj_szkielet(p);
    e->setSelText(t.tekst);
    okno.kursor_x = 0;
    // Read after the insertion, when the caret is expected on the last inserted line, "</html>";
    // the target line is counted back from there.
    okno.kursor_y = e->CaretY();
    e->setCaretXY(t.kolumna, okno.kursor_y - t.wierszy_nad_koncem);
    // Keeps a typed author or address in the list for later showings of this form. Upper and lower
    // case count as different, so two spellings give two entries. Nothing is remembered when the
    // dialog is closed without inserting.
    auto zapamietaj = [](QComboBox *c) {
        const QString tekst = c->currentText();
        if (!tekst.isEmpty() && c->findText(tekst, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            c->addItem(tekst);
            c->setEditText(tekst);
        }
    };
    zapamietaj(ComboBox5);
    zapamietaj(ComboBox6);
    accept();
}
