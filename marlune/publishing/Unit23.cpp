// Form23, "Wysyłanie na serwer FTP".
#include "Unit23.h"

#include "PolaczeniaFtp.h"
#include "SejfHasel.h"
#include "WysylanieFtp.h"
#include "shell/Funkcje.h"
#include "shell/Kontrolki.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cerrno>

#include <komunikat.h>

using namespace marlune;

// Builds the upload dialog and keeps its saved connections: listing, loading into the fields,
// saving, renaming and deleting. ComboBox2Change fills the fields from the selected name; it is
// tied to choices made by the user, so FormShow and the button handlers call it themselves after
// moving the selection. BitBtn2Click checks the fields, writes the connection, then the password,
// then drops superseded names and rebuilds the list. Answers to questions come back through
// okno_.odpowiedz_komunikatu, to be read right after pokaz. While the controls are locked
// FormClose returns false, and reject then leaves the dialog open.
QString marlune::komunikat_haslo_nie_zapisane(bool bez_odpowiedzi)
{
    // The keyring's time limit is held in milliseconds and divided by 1000 for the text: 5000
    // would be shown as 5 s.
    return QStringLiteral("Połączenie zostało zapisane, ale hasło nie zostało zapamiętane.\r\n")
           + (bez_odpowiedzi
                  ? QStringLiteral("Systemowy magazyn haseł nie odpowiedział w ciągu %1 s "
                                   "(być może czeka na odblokowanie).")
                        .arg(czas_odpowiedzi_sejfu_ms / 1000)
                  : QStringLiteral("Systemowy magazyn haseł nie przyjął hasła."))
           + QStringLiteral("\r\nHasła nie zapisano w żadnym innym miejscu.");
}

// Creates and wires the controls but reads no settings; the saved connections are loaded by
// FormShow at the first show.
TForm23::TForm23(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Wysyłanie na serwer FTP"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    ComboBox2 = nazwany(new QComboBox(this), "ComboBox2");
    // Not editable, so its current text is either one of the saved names or empty; the handlers
    // take empty to mean that no connection is selected.
    ComboBox2->setEditable(false);
    Label7 = etykieta(this, "Label7", QStringLiteral("Połączenie"), ComboBox2);
    Image1 = nazwany(new QLabel(this), "Image1");
    Image1->setPixmap(QIcon::fromTheme(QStringLiteral("network-server"),
                                       QIcon::fromTheme(QStringLiteral("folder-remote")))
                          .pixmap(80, 80));
    Image1->setFixedSize(80, 80);
    Image1->setScaledContents(true);
    BitBtn1 = przycisk_dialogu(this, "BitBtn1", QStringLiteral("Nowe"));
    BitBtn2 = przycisk_dialogu(this, "BitBtn2", QStringLiteral("Zapisz"));
    BitBtn3 = przycisk_dialogu(this, "BitBtn3", QStringLiteral("Usuń"));
    Edit6 = nazwany(new QLineEdit(this), "Edit6");
    Edit6->setMaxLength(100);
    Label8 = etykieta(this, "Label8", QStringLiteral("Nazwa połączenia"), Edit6);
    Edit1 = nazwany(new QLineEdit(this), "Edit1");
    Label1 = etykieta(this, "Label1", QStringLiteral("Nazwa hosta"), Edit1);
    Edit2 = nazwany(new QLineEdit(this), "Edit2");
    Label2 = etykieta(this, "Label2", QStringLiteral("Nazwa użytkownika"), Edit2);
    Edit3 = nazwany(new QLineEdit(this), "Edit3");
    Edit3->setEchoMode(QLineEdit::Password);
    Label3 = etykieta(this, "Label3", QStringLiteral("Hasło"), Edit3);
    CheckBox5 = nazwany(new QCheckBox(QStringLiteral("zapisz hasło"), this), "CheckBox5");
    ComboBox3 = nazwany(new QComboBox(this), "ComboBox3");
    ComboBox3->setEditable(true);
    // A folder typed by hand is used as it stands and does not join the suggestions when Enter is
    // pressed.
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    ComboBox3->addItems({QStringLiteral("/"), QStringLiteral("/public_html"), QStringLiteral("/www")});
    ComboBox3->setCurrentText(QStringLiteral("/"));
    // The completer exists only because the box was made editable above, so this has to come after
    // setEditable(true).
    ComboBox3->completer()->setCompletionMode(QCompleter::InlineCompletion);
    Label4 = etykieta(this, "Label4", QStringLiteral("Zdalny katalog"), ComboBox3);
    SpinEdit1 = nazwany(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(0, 65535);
    // 21 is the standard FTP control port; wyczysc_pola goes back to the same value.
    SpinEdit1->setValue(21);
    Label9 = etykieta(this, "Label9", QStringLiteral("Nr portu"), SpinEdit1);
    CheckBox2 = nazwany(new QCheckBox(QStringLiteral("Użyj pasywnego trybu przesyłania plików"), this),
                        "CheckBox2");
    CheckBox2->setChecked(true);
    RadioGroup1 = nazwany(new QGroupBox(QStringLiteral("Do wysłania"), this), "RadioGroup1");
    // Both radio buttons have RadioGroup1 as parent, which is what makes Qt treat them as mutually
    // exclusive.
    RadioButton1 = nazwany(new QRadioButton(QStringLiteral("aktualnie edytowany plik       "),
                                            RadioGroup1),
                           "RadioButton1");
    // The visible caption ends in padding spaces; the accessible name leaves them out.
    RadioButton1->setAccessibleName(QStringLiteral("aktualnie edytowany plik"));
    RadioButton2 = nazwany(new QRadioButton(QStringLiteral("wszystkie pliki otwarte w edytorze"),
                                            RadioGroup1),
                           "RadioButton2");
    RadioButton1->setChecked(true);
    auto *radio = new QHBoxLayout(RadioGroup1);
    radio->addWidget(RadioButton1);
    radio->addWidget(RadioButton2);
    CheckBox3 = nazwany(
        new QCheckBox(QStringLiteral("Przed wysłaniem sprawdź, czy nie ma ścieżek bezwzględnych"), this),
        "CheckBox3");
    CheckBox3->setChecked(true);
    CheckBox1 = nazwany(
        new QCheckBox(
            QStringLiteral("Nie pytaj, czy zastąpić plik, jeśli już znajduje się na serwerze"), this),
        "CheckBox1");
    CheckBox4 = nazwany(new QCheckBox(QStringLiteral("Zamknij okno, jeśli wysłano poprawnie"), this),
                        "CheckBox4");
    CheckBox4->setChecked(true);
    ProgressBar1 = nazwany(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label5 = etykieta(this, "Label5", QStringLiteral("Postęp wysyłania plików"), ProgressBar1);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wyślij"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    auto *siatka = new QGridLayout;
    siatka->addWidget(Label7, 0, 0, 1, 2);
    siatka->addWidget(ComboBox2, 1, 0, 1, 2);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtn1);
    przyciski->addWidget(BitBtn2);
    przyciski->addWidget(BitBtn3);
    przyciski->addStretch();
    siatka->addLayout(przyciski, 2, 0, 1, 2);
    siatka->addWidget(Image1, 0, 2, 3, 2, Qt::AlignRight | Qt::AlignTop);
    int w = 3;
    // Name, host and user take rows 3, 4 and 5, so w leaves the loop as 6 for the password row and
    // becomes 7 for the folder and port row. A pair added here moves those two down by itself.
    for (auto [l, p] : {std::pair<QLabel *, QWidget *>{Label8, Edit6}, {Label1, Edit1}, {Label2, Edit2}}) {
        siatka->addWidget(l, w, 0);
        siatka->addWidget(p, w, 1, 1, 3);
        ++w;
    }
    siatka->addWidget(Label3, w, 0);
    siatka->addWidget(Edit3, w, 1, 1, 2);
    siatka->addWidget(CheckBox5, w, 3);
    ++w;
    siatka->addWidget(Label4, w, 0);
    siatka->addWidget(ComboBox3, w, 1);
    siatka->addWidget(Label9, w, 2);
    siatka->addWidget(SpinEdit1, w, 3);
    siatka->setColumnStretch(1, 1);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addWidget(CheckBox2);
    uklad->addWidget(RadioGroup1);
    uklad->addWidget(CheckBox3);
    uklad->addWidget(CheckBox1);
    uklad->addWidget(CheckBox4);
    uklad->addWidget(Label5);
    uklad->addWidget(ProgressBar1);
    uklad->addLayout(rzad_przyciskow({Button1, Button2}));
    // The layout dictates the dialog's size, so it follows the contents and cannot be resized by
    // hand.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    QWidget *kolejnosc[] = {ComboBox2, BitBtn1,   BitBtn2,   BitBtn3,     Edit6,
                            Edit1,     Edit2,     Edit3,     CheckBox5,   ComboBox3,
                            SpinEdit1, CheckBox2, RadioButton1, RadioButton2, CheckBox3,
                            CheckBox1, CheckBox4, Button1,   Button2};
    // setTabOrder links only two widgets at a time, so the chain is built from neighbouring pairs
    // in order: 19 widgets give 18 calls. A new control belongs in the array at its place in the
    // Tab sequence.
    for (size_t i = 1; i < std::size(kolejnosc); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    // activated is emitted for a choice by the user, not for setCurrentIndex. Rebuilding the list
    // therefore does not overwrite the fields halfway through.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(ComboBox2); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm23::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm23::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm23::BitBtn3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm23::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm23::Button2Click);
}

TForm23::~TForm23()
{
    // A job still running ends here (its transfer is aborted), before any
    // control it reports to is gone.
    zadanie_.reset();
    // The override cursor belongs to the whole application and would outlive the dialog if it were
    // not taken back here.
    kursor_zwykly();
}

// Shows a message over the dialog and leaves the pressed button in okno_.odpowiedz_komunikatu. The
// next message overwrites it, so a caller that asked a question reads it at once.
void TForm23::pokaz(const QString &tekst, unsigned flagi)
{
    okno_.odpowiedz_komunikatu = pokaz_komunikat(this, tekst, QStringLiteral("Marlune"), flagi);
}

void TForm23::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

// Esc, the title bar's close button and close() all end up here, because QDialog's close event
// calls reject(). When FormClose refuses, the dialog stays visible and the close event is ignored.
void TForm23::reject()
{
    if (FormClose())
        QDialog::reject();
}

// Qt keeps override cursors on a stack, and each set needs its own restore. The flag lets this
// dialog hold at most one entry, so repeated calls in either direction do no harm.
void TForm23::kursor_zajety()
{
    if (!kursor_zajety_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        kursor_zajety_ = true;
    }
}

void TForm23::kursor_zwykly()
{
    if (kursor_zajety_) {
        QApplication::restoreOverrideCursor();
        kursor_zajety_ = false;
    }
}

// Puts the cursor where input is still missing: the first empty field among name, host, user and
// password, then the folder. A connection loaded without a password, for instance, lands in Edit3.
// With everything filled in, focus goes to the connection list if that is allowed and something is
// selected, otherwise to the name.
void TForm23::ustaw_fokus(bool z_polaczeniem)
{
    for (QLineEdit *e : {Edit6, Edit1, Edit2, Edit3})
        if (e->text().isEmpty()) {
            e->selectAll();
            e->setFocus();
            return;
        }
    if (ComboBox3->currentText().isEmpty()) {
        ComboBox3->lineEdit()->selectAll();
        ComboBox3->setFocus();
        return;
    }
    if (z_polaczeniem && !ComboBox2->currentText().isEmpty()) {
        ComboBox2->setFocus();
        return;
    }
    Edit6->selectAll();
    Edit6->setFocus();
}

// Runs at each show, but the list and the last used connection are loaded only the first time;
// later shows keep what is in the fields. The progress bar and its label are reset every time.
void TForm23::FormShow()
{
    ProgressBar1->setValue(0);
    if (!polaczenia_wczytane) {
        polaczenia_wczytane = true;
        zbuduj_liste();
        if (ComboBox2->count() > 0) {
            const QString ustawione = pobierz_z_rejestru_Marlune(klucz_glowny, ustawione_polaczenie_ftp);
            if (ustawione != ComboBox2->currentText()) {
                // The stored name may belong to a connection that no longer exists; findText then
                // gives -1 and nothing is selected.
                const int i = ComboBox2->findText(ustawione, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (i >= 0) {
                    ComboBox2->setCurrentIndex(i);
                    ComboBox2Change(this);
                }
            }
        }
    }
    if (QWidget *glowne = parentWidget()) {
        const QRect r = glowne->frameGeometry();
        // Centres over the main window: with its left edge at 100 and widths of 1000 and 600, the
        // dialog's left edge goes to 100 + 400 / 2 = 300.
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    Label5->setText(QStringLiteral("Postęp wysyłania plików"));
    ustaw_fokus(true);
}

void TForm23::zbuduj_liste()
{
    ComboBox2->clear();
    if (const auto nazwy = lista_polaczen_ftp()) {
        ComboBox2->addItems(*nazwy);
        // Adding items to an empty combo box selects the first one, so the selection is dropped
        // again. FormShow relies on the empty text when it compares it with the stored name.
        ComboBox2->setCurrentIndex(-1);
    } else {
        pokaz(QStringLiteral("Nie można pobrać listy połączeń FTP z rejestru systemowego."),
              platform::MB_OK | platform::MB_ICONERROR);
    }
    BitBtn3->setEnabled(!ComboBox2->currentText().isEmpty());
}

// Loads the connection named in the list into the fields. Of the sender only one thing matters,
// whether it is BitBtn2: after a save the typed password may have to survive the reload.
void TForm23::ComboBox2Change(QObject *nadawca)
{
    const QString nazwa = ComboBox2->currentText();
    BitBtn3->setEnabled(!nazwa.isEmpty());
    Edit6->setText(nazwa);
    // After a save without the password (or one the keyring refused) the
    // field keeps what was typed.
    const bool zostaw_haslo =
        nadawca == BitBtn2 && (!CheckBox5->isChecked() || haslo_nie_zapisane_);
    const PolaczenieFtp p = wczytaj_polaczenie_ftp(nazwa, !zostaw_haslo);
    Edit1->setText(p.host);
    Edit2->setText(p.uzytkownik);
    ComboBox3->setCurrentText(p.katalog);
    if (!zostaw_haslo)
        Edit3->setText(p.haslo);
    SpinEdit1->setValue(p.port);
    CheckBox2->setChecked(p.pasywny);
    ustaw_fokus(false);
}

void TForm23::wyczysc_pola()
{
    Edit6->clear();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    ComboBox3->setCurrentText(QStringLiteral("/"));
    SpinEdit1->setValue(21);
    CheckBox2->setChecked(true);
    Edit6->selectAll();
    Edit6->setFocus();
}

// Starts a new connection. With the selection dropped, the next save adds an entry instead of
// renaming the one shown before. wyczysc_pola comes after ComboBox2Change, which would otherwise
// overwrite the cleared fields and their default values.
void TForm23::BitBtn1Click()
{
    ComboBox2->setCurrentIndex(-1);
    ComboBox2Change(this);
    wyczysc_pola();
    BitBtn3->setEnabled(false);
}

// Saves the fields under the name in Edit6. If another connection is selected this is a rename:
// the selected one is removed once the new one is written. Each failed check shows a message,
// moves the focus to the field concerned and returns before anything is stored.
void TForm23::BitBtn2Click()
{
    using namespace platform;
    const QString nazwa = przytnij(Edit6->text());
    auto stop = [](QLineEdit *pole, bool zaznacz) {
        if (zaznacz)
            pole->selectAll();
        pole->setFocus();
    };
    if (nazwa.isEmpty()) {
        pokaz(QStringLiteral("Nie podano nazwy połączenia."), MB_OK | MB_ICONERROR);
        return stop(Edit6, true);
    }
    if (przytnij(Edit1->text()).isEmpty()) {
        pokaz(QStringLiteral("Nie podano nazwy hosta."), MB_OK | MB_ICONERROR);
        return stop(Edit1, true);
    }
    const bool z_haslem = CheckBox5->isChecked();
    if (z_haslem && przytnij(Edit3->text()).isEmpty()) {
        pokaz(QStringLiteral("Nie podano hasła."), MB_OK | MB_ICONERROR);
        return stop(Edit3, true);
    }
    // Only a warning, the save goes on: a password of 5 characters gets the message and is stored
    // all the same.
    if (z_haslem && przytnij(Edit3->text()).size() < 8)
        pokaz(QStringLiteral("Ustawianie krótkich haseł nie jest bezpieczne.\r\n"
                             "Zalecana jest zmiana hasła na posiadające minimum 8 znaków."),
              MB_OK | MB_ICONWARNING);
    if (const auto znak = niedozwolony_znak_nazwy(nazwa)) {
        pokaz(QStringLiteral("Nazwa połączenia nie może zawierać znaku '%1'.").arg(*znak),
              MB_OK | MB_ICONERROR);
        // The text is left unselected, so the next key does not replace the whole name when one
        // character has to go.
        return stop(Edit6, false);
    }
    const QString pokazana = ComboBox2->currentText();
    QStringList lista;
    for (int i = 0; i < ComboBox2->count(); ++i)
        lista << ComboBox2->itemText(i);
    QString zastepowana;
    for (const QString &n : lista)
        if (przytnij(n).compare(nazwa, Qt::CaseInsensitive) == 0)
            zastepowana = n;
    // Asks only when the name belongs to a connection other than the selected one. With "Dom"
    // selected, saving as "dom" goes through without a question, while saving as an existing
    // "Praca" asks first.
    if (!zastepowana.isEmpty() && przytnij(pokazana).compare(nazwa, Qt::CaseInsensitive) != 0) {
        pokaz(QStringLiteral("Już istnieje połączenie o nazwie '%1'.\r\nCzy chcesz je zastąpić?")
                  .arg(zastepowana),
              MB_YESNO | MB_ICONWARNING);
        // Anything but an explicit yes stops here, with nothing written yet.
        if (okno_.odpowiedz_komunikatu != IDYES)
            return stop(Edit6, true);
    }

    // Written first: when that fails the connection saved before is kept.
    PolaczenieFtp p;
    p.host = przytnij(Edit1->text());
    p.uzytkownik = przytnij(Edit2->text());
    p.katalog = przytnij(ComboBox3->currentText());
    p.port = SpinEdit1->value();
    p.pasywny = CheckBox2->isChecked();
    if (!zapisz_polaczenie_ftp(nazwa, p)) {
        // errno is read while the arguments are built, before the message box can run code that
        // changes it.
        pokaz(opis_bledu_zapisu_ustawien(errno), MB_OK | MB_ICONERROR);
        return stop(Edit6, true);
    }
    // The password as typed: what is sent is what is stored.
    haslo_nie_zapisane_ = false;
    if (z_haslem) {
        const StanSejfu stan = zapisz_haslo_w_sejfie(nazwa_klucza_ftp(nazwa), Edit3->text());
        if (stan != StanSejfu::Jest) {
            // Read by ComboBox2Change below, so that reloading the connection does not wipe a
            // password the keyring did not keep.
            haslo_nie_zapisane_ = true;
            pokaz(komunikat_haslo_nie_zapisane(stan == StanSejfu::BezOdpowiedzi), MB_OK | MB_ICONWARNING);
        }
    } else {
        // Saving with the box unticked also removes a password stored earlier under this name.
        usun_z_sejfu(nazwa_klucza_ftp(nazwa));
    }
    // Then the former name and the other spellings of this one.
    QStringList inne;
    // Compared exactly, so a mere change of case, "Dom" to "dom", also makes the old spelling a
    // former name.
    if (!pokazana.isEmpty() && pokazana != nazwa)
        inne << pokazana;
    for (const QString &n : lista)
        if (n != nazwa && n.compare(nazwa, Qt::CaseInsensitive) == 0 && !inne.contains(n))
            inne << n;
    usun_inne_polaczenia_ftp(nazwa, inne);

    // Here case is ignored: a respelled entry stays in the list and is renamed in place below,
    // while a truly renamed one is taken out.
    if (!pokazana.isEmpty() && przytnij(pokazana).compare(nazwa, Qt::CaseInsensitive) != 0)
        lista.removeOne(pokazana);
    int miejsce = -1;
    // Merges all spellings of the name into one entry at the earliest position. For A, Foo, B, foo
    // and the name "foo", index 3 is noted first, then index 1 matches, 3 is removed and the list
    // becomes A, foo, B. Going backwards, a removal shifts only entries already visited.
    for (int i = lista.size() - 1; i >= 0; --i)
        if (przytnij(lista[i]).compare(nazwa, Qt::CaseInsensitive) == 0) {
            if (miejsce >= 0)
                lista.removeAt(miejsce);
            miejsce = i;
            lista[i] = nazwa;
        }
    if (miejsce < 0)
        lista << nazwa;
    ComboBox2->clear();
    ComboBox2->addItems(lista);
    // The exact search succeeds, since the loop or the append above has put the name in with this
    // very spelling.
    ComboBox2->setCurrentIndex(lista.indexOf(nazwa));
    ComboBox2Change(BitBtn2);
    haslo_nie_zapisane_ = false;
}

void TForm23::BitBtn3Click()
{
    const QString nazwa = ComboBox2->currentText();
    // The button can be enabled with nothing selected, because odblokuj_kontrolki_ftp switches it
    // on regardless. Such a click only disables it again.
    if (!nazwa.isEmpty()) {
        pokaz(QStringLiteral("Czy na pewno usunąć aktualne połączenie FTP?"),
              platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno_.odpowiedz_komunikatu == platform::IDYES) {
            usun_polaczenie_ftp(nazwa);
            ComboBox2->removeItem(ComboBox2->findText(nazwa, Qt::MatchExactly | Qt::MatchCaseSensitive));
            // After a removal Qt moves the selection to a neighbouring entry, which would load
            // another connection into the fields.
            ComboBox2->setCurrentIndex(-1);
            ComboBox2Change(this);
            wyczysc_pola();
        }
    }
    BitBtn3->setEnabled(!ComboBox2->currentText().isEmpty());
}

// A disabled Edit6 is the sign that the controls are locked, and closing is refused. Otherwise the
// selected name is remembered for the next run, written only if it changed; a failed write is
// reported but does not keep the dialog open.
bool TForm23::FormClose()
{
    if (!Edit6->isEnabled())
        return false;
    const QString nazwa = ComboBox2->currentText();
    if (nazwa != pobierz_z_rejestru_Marlune(klucz_glowny, ustawione_polaczenie_ftp)
        && !zapisz_do_rejestru_Marlune(klucz_glowny, ustawione_polaczenie_ftp, nazwa))
        pokaz(opis_bledu_zapisu_ustawien(errno), platform::MB_OK | platform::MB_ICONERROR);
    return true;
}

// close() goes through reject, so this button obeys FormClose like the other ways out.
void TForm23::Button2Click()
{
    close();
}

namespace {

// The dialog and the controls an upload locks.
void wlacz_kontrolki_ftp(TForm23 &f, bool wlaczone)
{
    f.setEnabled(wlaczone);
    // Each control is switched on its own as well as with the dialog, so a control added to the
    // form and meant to be locked should be listed here.
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.RadioGroup1, f.Button1, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.ComboBox2, f.Edit1, f.Edit6,
             f.CheckBox4, f.Edit2, f.Edit3, f.ComboBox3, f.CheckBox5, f.SpinEdit1, f.CheckBox1,
             f.CheckBox2, f.Button2, f.CheckBox3, f.RadioButton1, f.RadioButton2})
        w->setEnabled(wlaczone);
}

} // namespace

void TForm23::zablokuj_kontrolki_ftp()
{
    wlacz_kontrolki_ftp(*this, false);
    Label5->setEnabled(true);
}

void TForm23::odblokuj_kontrolki_ftp()
{
    wlacz_kontrolki_ftp(*this, true);
}
