// Form38, "Formatowanie kodu za pomocą programu Tidy".
#include "Unit38.h"

#include "Tidy.h"
#include "documents/Straznicy.h"
#include "shell/Edytor.h"
#include "shell/Funkcje.h"
#include "shell/PasekStanu.h"
#include "shell/Pomoc.h"
#include "shell/Przyciski.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <dialogi.h>
#include <komunikat.h>

namespace marlune {

// The options are joined in a fixed order, and each part but the last ends in a blank so that the
// next can follow directly. The default choices with UTF-8 give "--wrap 0 --indent yes
// --indent-spaces 2 --char-encoding utf8".
QString parametry_tidy(const OpcjeFormatowania &o, StronaKodowa strona)
{
    QString p;
    static const char *const konwersje[] = {"", "--output-xhtml yes ", "--output-xml yes ", "--output-html yes "};
    // Entry 0 of the table only keeps the numbers in step with konwersja; a value outside 1 to 3
    // adds no option and never reaches the array.
    if (o.konwersja >= 1 && o.konwersja <= 3)
        p += QLatin1String(konwersje[o.konwersja]);
    if (o.czysc)
        p += QLatin1String("--clean yes ");
    if (o.word2000)
        p += QLatin1String("--word-2000 yes ");
    // A wrap of 0 switches wrapping off in tidy. It is passed explicitly because without the
    // option tidy wraps at a margin of its own.
    p += o.zawijanie ? QStringLiteral("--wrap %1 ").arg(o.kolumna_zawijania) : QStringLiteral("--wrap 0 ");
    p += o.wciecie ? QStringLiteral("--indent yes --indent-spaces %1 ").arg(o.szerokosc_wciecia)
                   : QStringLiteral("--indent no ");
    // Code pages other than UTF-8 run in raw mode, where bytes above 127 pass through as they are;
    // Button1Click then decodes the output with the same page.
    p += strona == StronaKodowa::UTF8 ? QLatin1String("--char-encoding utf8") : QLatin1String("--char-encoding raw");
    return p;
}

// Starts with a blank because parametry_tidy ends without one. The quotes round the path serve the
// displayed command line; argumenty_formatowania passes the bare path instead.
QString koncowka_polecenia_tidy(const QString &plik)
{
    return QStringLiteral(" --tidy-mark no --show-warnings 0 --show-errors 0 \"") + plik + QLatin1Char('"');
}

QStringList argumenty_formatowania(const OpcjeFormatowania &o, StronaKodowa strona, const QString &dodatkowe,
                                   const QString &plik)
{
    QStringList a = stale_opcje_tidy();
    // Raw mode would write entities of characters beyond Latin-1 as bytes
    // the document's code page reads as other characters.
    if (strona != StronaKodowa::UTF8)
        a << QStringLiteral("--preserve-entities") << QStringLiteral("yes");
    // Splitting at blanks is enough here, as no value written by parametry_tidy contains one. The
    // user's options below need splitCommand, which keeps a part in double quotes together:
    // --doctype "a b" gives two arguments.
    a << parametry_tidy(o, strona).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    a << QProcess::splitCommand(dodatkowe);
    a << QStringLiteral("--tidy-mark") << QStringLiteral("no") << QStringLiteral("--show-warnings")
      << QStringLiteral("0") << QStringLiteral("--show-errors") << QStringLiteral("0") << plik;
    return a;
}

// Only the first break counts, so a text with mixed line ends takes the kind met first:
// "a\r\nb\nc" has '\r' at index 1 with '\n' after it and gives "\r\n".
QString koniec_linii_tekstu(QStringView tekst)
{
    const qsizetype i = tekst.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (i < 0)
        return {};
    if (tekst[i] == QLatin1Char('\n'))
        return QStringLiteral("\n");
    return i + 1 < tekst.size() && tekst[i + 1] == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

} // namespace marlune

using namespace marlune;

namespace {
// Uses the widget's text property, when it has content, as the accessible name. A group box keeps
// its caption in title and a spin box's text is its value, so the constructor names those itself.
template <class W>
W *nazwany(W *w, const char *nazwa)
{
    w->setObjectName(QString::fromLatin1(nazwa));
    if (QString t = w->property("text").toString(); !t.isEmpty())
        w->setAccessibleName(t);
    return w;
}

void komunikat(QWidget *wlasciciel, const QString &tekst, unsigned ikona)
{
    pokaz_komunikat(wlasciciel, tekst, QStringLiteral("Marlune"), platform::MB_OK | ikona);
}

// Button1Click searches tidy's messages for this sentence, so it must match tidy's English wording
// exactly and is not to be translated.
const QString ZATRZYMANIE_PRZEZ_BLEDY = QStringLiteral("This document has errors that must be fixed before");
} // namespace

// The controls get their starting values before any signal is connected, so building the dialog
// does not call ustaw_i_pokaz_parametry while plik is still empty. The document is taken up later,
// in FormShow.
TForm38::TForm38(TForm1 &o) : QDialog(&o), okno(o)
{
    setObjectName(QStringLiteral("Form38"));
    setWindowTitle(QStringLiteral("Formatowanie kodu za pomocą programu Tidy"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto *uklad = new QVBoxLayout(this);
    auto *siatka = new QGridLayout;
    CheckBox1 = nazwany(new QCheckBox(QStringLiteral("Szerokość wcięcia (w kolumnach)"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    SpinEdit1 = nazwany(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(1, 100);
    SpinEdit1->setValue(2);
    SpinEdit1->setAccessibleName(CheckBox1->text());
    CheckBox4 = nazwany(new QCheckBox(QStringLiteral("Zawijanie tekstu w kolumnie nr"), this), "CheckBox4");
    SpinEdit2 = nazwany(new QSpinBox(this), "SpinEdit2");
    SpinEdit2->setRange(40, 1024);
    SpinEdit2->setValue(80);
    SpinEdit2->setAccessibleName(CheckBox4->text());
    CheckBox2 = nazwany(new QCheckBox(QStringLiteral("Usuń formatowanie kodu programu Word 2000"), this), "CheckBox2");
    CheckBox3 = nazwany(new QCheckBox(QStringLiteral("Zastąp przestarzałe znaczniki stylami CSS"), this), "CheckBox3");
    siatka->addWidget(CheckBox1, 0, 0);
    siatka->addWidget(SpinEdit1, 0, 1);
    siatka->addWidget(CheckBox4, 1, 0);
    siatka->addWidget(SpinEdit2, 1, 1);
    siatka->addWidget(CheckBox2, 2, 0, 1, 2);
    siatka->addWidget(CheckBox3, 3, 0, 1, 2);
    siatka->setColumnStretch(2, 1);

    auto *grupa = nazwany(new QGroupBox(QStringLiteral("Konwersja kodu"), this), "RadioGroup1");
    grupa->setAccessibleName(grupa->title());
    auto *uklad_grupy = new QHBoxLayout(grupa);
    RadioButton1 = nazwany(new QRadioButton(QStringLiteral("nie wykonuj"), grupa), "RadioButton1");
    RadioButton2 = nazwany(new QRadioButton(QStringLiteral("na XHTML"), grupa), "RadioButton2");
    RadioButton3 = nazwany(new QRadioButton(QStringLiteral("na XML"), grupa), "RadioButton3");
    RadioButton4 = nazwany(new QRadioButton(QStringLiteral("na HTML"), grupa), "RadioButton4");
    RadioButton1->setChecked(true);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        uklad_grupy->addWidget(r);
    siatka->addWidget(grupa, 0, 3, 4, 1);
    uklad->addLayout(siatka);

    auto *Label3 = nazwany(new QLabel(QStringLiteral("Dodatkowe opcje konfiguracyjne"), this), "Label3");
    Edit2 = nazwany(new QLineEdit(this), "Edit2");
    Edit2->setAccessibleName(Label3->text());
    Label3->setBuddy(Edit2);
    auto *Label2 = nazwany(new QLabel(QStringLiteral("Aktualnie użyte opcje konfiguracyjne"), this), "Label2");
    Edit1 = nazwany(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setAccessibleName(Label2->text());
    Label2->setBuddy(Edit1);
    auto *Label1 = nazwany(new QLabel(QStringLiteral("Komunikaty wynikowe programu Tidy"), this), "Label1");
    Memo1 = nazwany(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setAccessibleName(Label1->text());
    Memo1->setMinimumSize(560, 160);
    Label1->setBuddy(Memo1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label3, Edit2, Label2, Edit1, Label1, Memo1})
        uklad->addWidget(w);

    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wykonaj formatowanie kodu"), true);
    Button3 = przycisk_dialogu(this, "Button3", QStringLiteral("Sprawdź wersję programu Tidy"));
    Button4 = przycisk_dialogu(this, "Button4", QStringLiteral("Lista opcji konfiguracyjnych (online)"));
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(rzad_przyciskow({Button1, Button3, Button4, Button2}));

    // Creation: a spin edit follows its check box.
    SpinEdit1->setEnabled(CheckBox1->isChecked());
    SpinEdit2->setEnabled(CheckBox4->isChecked());
    auto przelacznik = [this](QCheckBox *c, QSpinBox *s) {
        connect(c, &QCheckBox::toggled, this, [this, s](bool wlaczony) {
            s->setEnabled(wlaczony);
            if (wlaczony && isVisible())
                s->setFocus();
            ustaw_i_pokaz_parametry();
        });
    };
    przelacznik(CheckBox1, SpinEdit1);
    przelacznik(CheckBox4, SpinEdit2);
    for (QCheckBox *c : {CheckBox2, CheckBox3})
        connect(c, &QCheckBox::toggled, this, [this] { ustaw_i_pokaz_parametry(); });
    // Choosing another radio button emits toggled twice, once for the button going off and once
    // for the one coming on. Only the second refreshes the display, when the new choice is already
    // in place.
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(r, &QRadioButton::toggled, this, [this](bool zaznaczony) {
            if (zaznaczony)
                ustaw_i_pokaz_parametry();
        });
    for (QSpinBox *s : {SpinEdit1, SpinEdit2})
        connect(s, &QSpinBox::valueChanged, this, [this] { ustaw_i_pokaz_parametry(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    setTabOrder(CheckBox1, SpinEdit1);
}

// The conversion number is the index of the option in parametry_tidy's table, with 0 when none of
// the three conversions is chosen. The spin box values are read even while disabled;
// parametry_tidy uses them only if wciecie or zawijanie is set.
OpcjeFormatowania TForm38::opcje() const
{
    OpcjeFormatowania o;
    o.wciecie = CheckBox1->isChecked();
    o.szerokosc_wciecia = SpinEdit1->value();
    o.word2000 = CheckBox2->isChecked();
    o.czysc = CheckBox3->isChecked();
    o.konwersja = RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : RadioButton4->isChecked() ? 3 : 0;
    o.zawijanie = CheckBox4->isChecked();
    o.kolumna_zawijania = SpinEdit2->value();
    return o;
}

void TForm38::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Takes the document and the editor as they are at this moment. plik has to be set before
// ustaw_i_pokaz_parametry, which puts it into Edit1, and Button1 is enabled again because
// Button1Click disables it after a run.
void TForm38::FormShow()
{
    plik = okno.biezacy_plik;
    edytor = okno.aktywny_edytor();
    Button1->setEnabled(true);
    Memo1->clear();
    ustaw_i_pokaz_parametry();
    CheckBox1->setFocus();
}

// The code page comes from the label in panel 6 of the status bar on each call. Edit1 is for show:
// Button1Click builds its argument list afresh from opcje().
void TForm38::ustaw_i_pokaz_parametry()
{
    parametry = parametry_tidy(opcje(), strona_z_etykiety_tidy(okno.StatusBar1->tekst(6)));
    Edit1->setText(parametry + koncowka_polecenia_tidy(plik));
}

void TForm38::pokaz_w_memo(const QStringList &linie)
{
    Memo1->setPlainText(linie.join(QLatin1Char('\n')));
    QTextCursor k = Memo1->textCursor();
    const QTextBlock drugi = Memo1->document()->findBlockByNumber(1);
    k.setPosition(drugi.isValid() ? drugi.position() : 0);
    Memo1->setTextCursor(k);
}

// Runs tidy on the file on disk and puts its output into the editor taken in FormShow. A failure
// returns early with Button1 still enabled, so the user can try again.
void TForm38::Button1Click()
{
    const QString niepowodzenie =
        QStringLiteral("Nie można wykonać formatowania kodu w pliku '") + plik + QStringLiteral("'.");
    const QFileInfo info(plik);
    const QString program =
        sciezka_programu_tidy(okno.powloka ? okno.powloka->katalog_programu : QString());
    if (!edytor || !info.isFile() || !info.isReadable() || program.isEmpty()) {
        komunikat(this, niepowodzenie, platform::MB_ICONERROR);
        return;
    }
    const StronaKodowa strona = strona_z_etykiety_tidy(okno.StatusBar1->tekst(6));
    const WynikTidy w = uruchom_tidy(okno, this, program, argumenty_formatowania(opcje(), strona, Edit2->text(), plik),
                                     QStringLiteral("Formatuj kod za pomocą programu Tidy"), StrumienieTidy::Oba);
    if (!w.udany()) {
        komunikat(this, niepowodzenie, platform::MB_ICONERROR);
        return;
    }
    pokaz_w_memo(podziel_tekst_tidy(
        komunikaty_tidy_na_tekst(w.bledy.first(dlugosc_bez_porad_tidy(w.bledy)), strona), false));

    // Tidy ends with 0 for no messages, 1 for warnings and 2 for errors, so after errors the text
    // stays as it was. Empty output is refused because it would replace the whole document with
    // nothing, and edytor is tested again because it may be gone since the run began.
    if ((w.kod == 0 || w.kod == 1) && !w.wyjscie.isEmpty() && edytor) {
        TSynEdit *e = edytor;
        QString koniec = koniec_linii_tekstu(e->Text());
        if (koniec.isEmpty())
            koniec = e->KoniecLinii();
        const QString nowy = z_koncami_linii(wyjscie_tidy_na_tekst(w.wyjscie, strona), koniec);
        {
            const TSynEdit::ZmianaWlasna wlasna(e);
            e->selectAll(true);
            e->setSelText(nowy);
        }
        if (e == okno.aktywny_edytor())
            usun_wszystkie_zakladki(okno);
        e->UstawZmodyfikowany();
    }
    // Another run would read the saved file again, not the text now in the editor, so the button
    // stays off until FormShow.
    Button1->setEnabled(false);

    // The check reads the memo, so it must follow pokaz_w_memo.
    if (Memo1->toPlainText().contains(ZATRZYMANIE_PRZEZ_BLEDY)) {
        komunikat(this,
                  niepowodzenie
                      + QStringLiteral("\r\nZnaleziono błędy, które należy poprawić przed formatowaniem kodu.\r\n"
                                       "Proszę uruchomić walidator (menu \"Walidacja\" => \"Waliduj za pomocą "
                                       "programu Tidy\"), poprawić wskazane błędy i spróbować ponownie."),
                  platform::MB_ICONINFORMATION);
        reject();
    }
}

// With -v tidy prints its version to standard output, so only that stream is asked for. Neither
// the document nor Button1 is touched.
void TForm38::Button3Click()
{
    const QString program =
        sciezka_programu_tidy(okno.powloka ? okno.powloka->katalog_programu : QString());
    const WynikTidy w = uruchom_tidy(okno, this, program, {QStringLiteral("-v")},
                                     QStringLiteral("Sprawdź wersję programu Tidy"), StrumienieTidy::Wyjscie);
    if (!w.udany()) {
        komunikat(this, QStringLiteral("Nie można uzyskać informacji o wersji programu 'Tidy'."),
                  platform::MB_ICONERROR);
        return;
    }
    pokaz_w_memo(podziel_tekst_tidy(QString::fromUtf8(w.wyjscie), true));
}

void TForm38::Button4Click()
{
    if (!otworz_adres(ADRES_OPCJI_TIDY))
        pokaz_komunikat(this, KOMUNIKAT_BRAK_PRZEGLADARKI, TYTUL_APLIKACJI,
                        platform::MB_OK | platform::MB_ICONERROR);
}

// The refusals that need no save come first. The document then has to pass zapisany_przed_tidy,
// because tidy reads the file and not the editor, and only after that is biezacy_plik tested for
// HTML.
void MenuItem460Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (tidy_pracuje(okno) || !czy_jest_program_Tidy(okno, &okno))
        return;
    if (zapisany_przed_tidy(okno)) {
        if (!dokument_html(okno, okno.biezacy_plik)) {
            komunikat(&okno, QStringLiteral("Nie można wykonać formatowania kodu.\r\nPlik nie jest dokumentem (X)HTML."),
                      platform::MB_ICONERROR);
            return;
        }
        // Old validation results name lines of the text before formatting, so they and their marks
        // go before the dialog opens.
        okno.ukryj_wyniki_walidacji();
        wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
        if (auto *f = qobject_cast<TForm38 *>(uruchamianie(okno).formularz(38))) {
            // Tidy's output of the saved file takes the place of the text:
            // the text stays as saved while the window is open.
            const TSynEdit::Wstrzymanie staly(okno.aktywny_edytor());
            platform::wykonaj_dialog(f);
        }
    }
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// The dialog is not built here: the lambda given for number 38 creates it, owned by the window,
// and MenuItem460Click gets it through formularz(38).
void zarejestruj_formatowanie_tidy(TForm1 &okno)
{
    TForm1 *o = &okno;
    uruchamianie(okno).zglos_okno(38, [o] { return new TForm38(*o); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem460Click"), [o](QObject *n) { MenuItem460Click(*o, n); });
}
