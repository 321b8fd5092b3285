// Form18, "Skróty klawiaturowe".
#include "Unit18.h"

#include "shell/Przyciski.h"
#include "shell/Skroty.h"
#include "shell/Start.h"
#include "shell/TabelaMenu.h"
#include "shell/Transakcja.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <komunikat.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

namespace marlune {

namespace {

// Lets the user pick a menu item through four dependent lists, capture a key combination for it
// and store it. Items travel as index paths such as "0.3.1", kept as the data of the list rows and
// used again as value names in the store. A choice in a list goes to ComboBoxChange, which fills
// the next list and decides whether Button2 may be used. Button2 first starts the capture, during
// which an application-wide event filter sends key presses to FormKeyDown, and on the second press
// assigns what Edit1 then shows. Edit1 thus carries the combination from the capture to the
// assignment, and przechwytywanie_skrotu tells the two phases apart.
const QString sciezka_ostatnich = QStringLiteral("0.3"); // "Plik" > "Ostatnio otwierane"
const QString sciezka_sesji = QStringLiteral("0.11");    // "Plik" > "Sesje"
constexpr int liczba_plikow = 10;
constexpr int liczba_sesji = 20;

// Depth is the number of dots plus one: "" gives 0, "0" gives 1, "0.3" gives 2 and "0.3.1" gives
// 3.
int poziom(const QString &sciezka)
{
    return sciezka.isEmpty() ? 0 : int(sciezka.count(QLatin1Char('.'))) + 1;
}

// "0.3.1" gives "0.3"; a path without a dot gives an empty string, the parent of the top level.
QString rodzic(const QString &sciezka)
{
    const qsizetype k = sciezka.lastIndexOf(QLatin1Char('.'));
    return k < 0 ? QString() : sciezka.left(k);
}

// "0.3.7" gives 7. Without a dot lastIndexOf returns -1, so mid starts at 0 and the whole text is
// read as the number.
int numer(const QString &sciezka)
{
    return sciezka.mid(sciezka.lastIndexOf(QLatin1Char('.')) + 1).toInt();
}

// n grows only on level-one rows, because && skips n++ for the others; i therefore counts
// top-level menus and not table rows. Past the last one the result is null, which
// sciezki_podrzedne uses to stop.
QAction *glowna(const TForm1 &okno, int i)
{
    int n = 0;
    for (int r = 0; r < liczba_pozycji_menu; ++r)
        if (tabela_menu[r].poziom == 1 && n++ == i)
            return okno.pozycja(QString::fromLatin1(tabela_menu[r].nazwa));
    return nullptr;
}

// Top-level items are found through the menu table, deeper ones through their path. The result can
// be null, and callers check for it.
QAction *akcja(const TForm1 &okno, const QString &sciezka)
{
    return poziom(sciezka) == 1 ? glowna(okno, sciezka.toInt()) : okno.pozycja_sciezki(sciezka);
}

// A caption of "-" counts as a separator too, not only an action marked as one. A path that leads
// to no item is no separator.
bool separator(const TForm1 &okno, const QString &sciezka)
{
    const QAction *a = akcja(okno, sciezka);
    return a && (a->isSeparator() || a->text() == QLatin1String("-"));
}

} // namespace

QString podpis_bez_podwojnych_ampersandow(QString podpis)
{
    // The search starts again from the beginning after each removal, so a longer run shrinks to a
    // single sign: "A&&&&B" becomes "A&B".
    qsizetype k;
    while ((k = podpis.indexOf(QLatin1String("&&"))) >= 0)
        podpis.remove(k, 1);
    return podpis;
}

QStringList sciezki_podrzedne(const TForm1 &okno, const QString &sciezka)
{
    QStringList wynik;
    // The top level has no path of its own to extend, so its numbers are counted until glowna
    // finds no further menu.
    if (sciezka.isEmpty()) {
        for (int i = 0; glowna(okno, i); ++i)
            wynik << QString::number(i);
        return wynik;
    }
    for (int j = 0;; ++j) {
        const QString s = sciezka + QLatin1Char('.') + QString::number(j);
        // The first index without an item ends the list, so children are expected to be numbered
        // from 0 without gaps.
        if (!okno.pozycja_sciezki(s))
            break;
        wynik << s;
    }
    return wynik;
}

QString nazwa_pozycji_na_liscie(const TForm1 &okno, const QString &sciezka)
{
    const QAction *a = akcja(okno, sciezka);
    if (!a)
        return {};
    if (a->isSeparator())
        return QStringLiteral("-");
    // Only third-level captions are rewritten; the other levels show the action's text as it is.
    if (poziom(sciezka) != 3)
        return a->text();
    const int n = numer(sciezka);
    // Slots are named by position and not by their current caption: "0.3.0" gives "Plik 1" and
    // "0.11.19" gives "Sesja 20". Items after the last slot, such as "0.11.20", fall through to
    // their own caption.
    if (rodzic(sciezka) == sciezka_ostatnich && n < liczba_plikow)
        return QStringLiteral("Plik %1").arg(n + 1);
    if (rodzic(sciezka) == sciezka_sesji && n < liczba_sesji)
        return QStringLiteral("Sesja %1").arg(n + 1);
    return podpis_bez_podwojnych_ampersandow(a->text());
}

quint16 skrot_z_klawiszy(int klawisz, Qt::KeyboardModifiers mod)
{
    switch (klawisz) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt:
    case Qt::Key_AltGr: case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_unknown:
        return 0;
    // Shift is added back here, so the combination is recorded as Shift with Tab instead of a
    // separate key.
    case Qt::Key_Backtab: // Shift+Tab as Qt reports it
        klawisz = Qt::Key_Tab;
        mod |= Qt::ShiftModifier;
        break;
    default:
        break;
    }
    const quint16 s = skrot_z_klawisza(QKeySequence(QKeyCombination(mod, Qt::Key(klawisz))));
    // A number that cannot be written as text is dropped, since the field, the conflict check and
    // the assignment all work from the text.
    return tekst_skrotu(s).isEmpty() ? 0 : s;
}

bool skrot_do_pisania(quint16 skrot)
{
    const quint8 vk = quint8(skrot & 0xFF);
    const quint16 mod = skrot & 0xFF00;
    // Shift is not among the modifiers tested here, so a letter or digit with Shift alone still
    // counts as typing.
    if (!(mod & (SKROT_CTRL | SKROT_ALT | SKROT_META))
        && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= 0x60 && vk <= 0x69)
            || vk == 0x20))
        return true;
    // Here the whole high byte must be zero, so Enter, Tab or BkSp with any modifier may be used
    // as a shortcut.
    return mod == 0 && (vk == 0x0D || vk == 0x09 || vk == 0x08);
}

std::optional<QString> konflikt_skrotu(const TForm1 &okno, const QString &tekst,
                                       const QString &edytowana,
                                       const std::function<QString(const QString &)> &zapisany)
{
    // No combination means nothing to clash with; otherwise the empty text would match items that
    // have no shortcut.
    if (tekst.isEmpty())
        return std::nullopt;
    // The item's live shortcut is compared first. The stored value is asked for only when the item
    // counts as not loaded and a reader was given; a value that cannot be parsed is no match. Both
    // sides are compared as text, the form the user sees.
    auto pasuje = [&](const QString &s, bool niewczytana) {
        if (s == edytowana)
            return false;
        if (tekst_skrotu(skrot_pozycji(okno.pozycja_sciezki(s))) == tekst)
            return true;
        if (!niewczytana || !zapisany)
            return false;
        quint16 w = 0;
        return skrot_z_tekstu(zapisany(s), w) && tekst_skrotu(w) == tekst;
    };
    // The top-level menus are only walked through and never tested themselves; testing begins with
    // their children.
    for (const QString &i : sciezki_podrzedne(okno, QString()))
        for (const QString &j : sciezki_podrzedne(okno, i)) {
            if (pasuje(j, false))
                return j;
            for (const QString &k : sciezki_podrzedne(okno, j)) {
                // The start-up reads no value for a hidden third-level item
                // nor for anything below it.
                const QAction *a = okno.pozycja_sciezki(k);
                // The same flag serves the fourth level below, so a visible item under a hidden
                // parent is also checked against its stored value.
                const bool niewczytana = a && !a->isVisible();
                if (pasuje(k, niewczytana))
                    return k;
                for (const QString &l : sciezki_podrzedne(okno, k))
                    if (pasuje(l, niewczytana))
                        return l;
            }
        }
    return std::nullopt;
}

QString komunikat_konfliktu(const TForm1 &okno, const QString &sciezka)
{
    QStringList czesci;
    const QStringList numery = sciezka.split(QLatin1Char('.'));
    // Growing prefixes of the path name the way down to the item: "0.3.1" gives the captions of
    // "0", "0.3" and "0.3.1", joined by arrows.
    for (qsizetype n = 1; n <= numery.size(); ++n)
        czesci << QLatin1Char('"') + nazwa_pozycji_na_liscie(okno, numery.mid(0, n).join(QLatin1Char('.')))
                      + QLatin1Char('"');
    return QStringLiteral("Wybrany skrót jest już przypisany do ") + czesci.join(QStringLiteral(" -> "))
           + QStringLiteral(". Wybierz inny skrót lub zmień skrót znalezionej pozycji menu i spróbuj "
                            "ponownie.");
}

} // namespace marlune

using namespace marlune;

TForm18::TForm18(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Skróty klawiaturowe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Label2 = new QLabel(QStringLiteral("Pozycja menu"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Label2);
    // The four lists share one label: each has a name of its own.
    const char *poziomy[] = {"Menu", "Poziom 2", "Poziom 3", "Poziom 4"};
    for (int n = 1; n <= 4; ++n) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("ComboBox%1").arg(n));
        c->setMaxVisibleItems(10);
        c->setMinimumWidth(424);
        c->setAccessibleName(QStringLiteral("Pozycja menu: ") + QString::fromUtf8(poziomy[n - 1]));
        uklad->addWidget(c);
        (n == 1 ? ComboBox1 : n == 2 ? ComboBox2 : n == 3 ? ComboBox3 : ComboBox4) = c;
        // activated comes only from a choice by the user, so the clear and setCurrentIndex calls
        // elsewhere do not lead back into ComboBoxChange. n is captured by value because the loop
        // variable is gone when the signal arrives.
        connect(c, &QComboBox::activated, this, [this, n] { ComboBoxChange(n); });
    }
    Label2->setBuddy(ComboBox1);
    Label1 = new QLabel(QStringLiteral("Skrót klawiaturowy "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // The field only displays: keys reach it through the event filter and FormKeyDown, so it takes
    // no focus.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setFixedWidth(180);
    Edit1->setAccessibleName(QStringLiteral("Skrót klawiaturowy"));
    Edit1->setBackgroundRole(QPalette::Window);
    Label1->setBuddy(Edit1);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(Label1);
    wiersz->addSpacing(5);
    wiersz->addWidget(Edit1);
    wiersz->addStretch(1);
    uklad->addLayout(wiersz);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Wybierz skrót"));
    Button3 = przycisk_dialogu(this, "Button3", QStringLiteral("Przywróć standardowe"));
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Zamknij"));
    uklad->addLayout(rzad_przyciskow({Button2, Button3, Button1}));
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TForm18::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm18::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm18::Button3Click);

    // FormCreate: the top-level menus, filled once.
    okno_.slad(QStringLiteral("18:3"));
    // The path goes in as item data; later steps read it from there and do not work it out from
    // the row number.
    for (const QString &s : sciezki_podrzedne(okno_, QString()))
        ComboBox1->addItem(nazwa_pozycji_na_liscie(okno_, s), s);
    // A combo box selects its first entry when it is filled, so the choice is taken back to start
    // with nothing chosen.
    ComboBox1->setCurrentIndex(-1);
    Button2->setEnabled(false);
}

TForm18::~TForm18()
{
    // The filter sits on the application object, which outlives the dialog, so a capture still
    // running must be taken off here.
    if (przechwytywanie_skrotu)
        qApp->removeEventFilter(this);
}

// Valid numbers are 1 to 4. The callers use the result without a null check, so their loops must
// stay in that range.
QComboBox *TForm18::lista(int nr) const
{
    switch (nr) {
    case 1: return ComboBox1;
    case 2: return ComboBox2;
    case 3: return ComboBox3;
    case 4: return ComboBox4;
    default: return nullptr;
    }
}

void TForm18::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm18::FormShow()
{
    okno_.slad(QStringLiteral("18:2"));
    // The first list keeps the menus put in by the constructor and loses only its selection; the
    // lower three are emptied, as their content depends on a choice above.
    for (int n = 1; n <= 4; ++n) {
        lista(n)->setEnabled(true);
        lista(n)->setCurrentIndex(-1);
        if (n > 1)
            lista(n)->clear();
    }
    Edit1->clear();
    wlacz_przechwytywanie(false);
    Button2->setText(QStringLiteral("Wybierz skrót"));
    Button2->setEnabled(false);
    for (int n = 2; n <= 4; ++n)
        lista(n)->setEnabled(lista(n)->count() > 0);
    ComboBox1->setFocus();
}

QString TForm18::wybrana_sciezka() const
{
    QString s;
    // The deepest chosen item wins. The walk stops at the first list without a choice, so with "0"
    // and "0.3" chosen and the third list untouched the result is "0.3".
    for (int n = 1; n <= 4; ++n) {
        if (lista(n)->currentIndex() < 0)
            break;
        s = lista(n)->currentData().toString();
    }
    return poziom(s) >= 2 ? s : QString();
}

void TForm18::ComboBoxChange(int nr)
{
    static const char *const id[] = {"18:7", "18:8", "18:9", "18:10"};
    okno_.slad(QString::fromLatin1(id[nr - 1]));
    // The lists below belong to the previous choice and must be emptied before the next one is
    // filled, or old paths would remain selectable.
    for (int n = nr + 1; n <= 4; ++n)
        lista(n)->clear();
    QComboBox *zmieniona = lista(nr);
    const QString sciezka = zmieniona->currentData().toString();
    if (nr < 4 && zmieniona->currentIndex() >= 0) {
        QComboBox *nizej = lista(nr + 1);
        for (const QString &s : sciezki_podrzedne(okno_, sciezka)) {
            const QAction *a = okno_.pozycja_sciezki(s);
            // The second list leaves out the hidden items (the recent-file
            // submenu, hidden while the list is empty, excepted).
            if (nr == 1 && a && !a->isVisible() && s != sciezka_ostatnich)
                continue;
            // Because hidden items may have been skipped, a row's position can differ from the
            // item's index; the path stored with the row stays right.
            nizej->addItem(nazwa_pozycji_na_liscie(okno_, s), s);
        }
        nizej->setCurrentIndex(-1);
    }
    Edit1->setText(poziom(sciezka) >= 2 ? tekst_skrotu(skrot_pozycji(okno_.pozycja_sciezki(sciezka)))
                                        : QString());
    // A shortcut may be given only to a command at the end of its branch: no separator among the
    // chosen rows, something chosen below the top-level menu, and no children under the item just
    // picked.
    bool wlaczony = true;
    for (int n = 1; n <= 4; ++n)
        if (lista(n)->currentIndex() >= 0 && separator(okno_, lista(n)->currentData().toString()))
            wlaczony = false;
    if (ComboBox1->currentIndex() >= 0 && ComboBox2->currentIndex() < 0)
        wlaczony = false;
    if (!sciezki_podrzedne(okno_, sciezka).isEmpty())
        wlaczony = false;
    Button2->setEnabled(wlaczony && poziom(sciezka) >= 2);
    for (int n = 2; n <= 4; ++n)
        lista(n)->setEnabled(lista(n)->count() > 0);
}

void TForm18::wlacz_przechwytywanie(bool wlacz)
{
    // Asking for the current state does nothing, so the filter is not installed or removed twice
    // and callers may switch capture off without checking.
    if (wlacz == przechwytywanie_skrotu)
        return;
    przechwytywanie_skrotu = wlacz;
    // Every key goes to the capture, none to the focused button or the
    // dialog's own keys (Enter, Esc).
    if (wlacz)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TForm18::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // While a message box is open this window is not active, so its keys pass through and the user
    // can answer it.
    if (!przechwytywanie_skrotu || !isActiveWindow())
        return QDialog::eventFilter(obiekt, zdarzenie);
    auto *w = qobject_cast<QWidget *>(obiekt);
    // Objects that are not widgets of this dialog are left alone, although the filter sees events
    // for the whole application.
    if (!w || w->window() != this)
        return QDialog::eventFilter(obiekt, zdarzenie);
    switch (zdarzenie->type()) {
    case QEvent::ShortcutOverride:
        // Accepting the override tells Qt not to run a matching shortcut; the key then arrives as
        // an ordinary KeyPress and can be captured.
        zdarzenie->accept();
        return true;
    case QEvent::KeyPress:
        FormKeyDown(static_cast<QKeyEvent *>(zdarzenie));
        return true;
    case QEvent::KeyRelease:
        // Releases are swallowed as well, so the focused button does not see half of a keystroke.
        return true;
    default:
        return QDialog::eventFilter(obiekt, zdarzenie);
    }
}

void TForm18::closeEvent(QCloseEvent *zdarzenie)
{
    // Alt+F4 and the close box while capturing would lose the capture.
    if (przechwytywanie_skrotu) {
        // The dialog stays open until the capture is ended, for example with one of its buttons.
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

// Each press replaces what Edit1 shows, and nothing is assigned here: the last accepted text waits
// for Button2Click. A modifier alone leaves the field empty until a full combination follows. A
// refused combination puts the waiting text back, and the capture goes on.
void TForm18::FormKeyDown(QKeyEvent *zdarzenie)
{
    okno_.slad(QStringLiteral("18:1"));
    if (!przechwytywanie_skrotu)
        return;
    zdarzenie->accept();
    const quint16 skrot = skrot_z_klawiszy(zdarzenie->key(), zdarzenie->modifiers());
    const QString tekst = tekst_skrotu(skrot);
    Edit1->setText(tekst);
    if (tekst.isEmpty())
        return;
    if (skrot_do_pisania(skrot)) {
        okno_.odpowiedz_komunikatu = pokaz_komunikat(
            this,
            QStringLiteral("Skrót \"") + tekst
                + QStringLiteral("\" jest potrzebny do wpisywania tekstu i nie może uruchamiać polecenia "
                                 "menu. Wybierz kombinację z klawiszem Ctrl, Alt lub Meta."),
            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONINFORMATION);
        Edit1->setText(tekst_czekania_na_klawisz);
        return;
    }
    ZbiorczyMagazyn magazyn;
    // The item being edited is left out of the check, so pressing its present combination again is
    // no conflict. The lambda holds magazyn by reference and is used only during this call.
    const auto konflikt = konflikt_skrotu(okno_, tekst, wybrana_sciezka(), [&magazyn](const QString &s) {
        return magazyn.pobierz(klucz_skrotow_klawiaturowych, s);
    });
    if (!konflikt)
        return;
    okno_.odpowiedz_komunikatu = pokaz_komunikat(this, komunikat_konfliktu(okno_, *konflikt),
                                                 QStringLiteral("Marlune"),
                                                 platform::MB_OK | platform::MB_ICONINFORMATION);
    Edit1->setText(tekst_czekania_na_klawisz);
}

void TForm18::Button1Click()
{
    okno_.slad(QStringLiteral("18:4"));
    // Capture ends before the dialog closes, so the application does not keep filtering keys for a
    // hidden window.
    wlacz_przechwytywanie(false);
    reject();
}

void TForm18::blad_zapisu(int kod)
{
    okno_.odpowiedz_komunikatu = pokaz_komunikat(this, opis_bledu_zapisu_ustawien(kod),
                                                 QStringLiteral("Marlune"),
                                                 platform::MB_OK | platform::MB_ICONERROR);
}

// One button does two jobs, told apart by przechwytywanie_skrotu: the first press starts the
// capture and returns, the second ends it, gives the combination to the menu item and stores it.
void TForm18::Button2Click()
{
    okno_.slad(QStringLiteral("18:5"));
    if (!przechwytywanie_skrotu) {
        wlacz_przechwytywanie(true);
        Button2->setText(QStringLiteral("Przypisz wybrany skrót"));
        // The lists are locked so that the chosen item cannot change between capture and
        // assignment.
        for (int n = 1; n <= 4; ++n)
            lista(n)->setEnabled(false);
        Edit1->setText(tekst_czekania_na_klawisz);
        return;
    }
    wlacz_przechwytywanie(false);
    Button2->setText(QStringLiteral("Wybierz skrót"));
    for (int n = 1; n <= 4; ++n)
        lista(n)->setEnabled(lista(n)->currentIndex() >= 0);
    // The waiting text is a prompt and not a combination, so it is removed before the field is
    // read.
    if (Edit1->text() == tekst_czekania_na_klawisz)
        Edit1->clear();
    const quint16 skrot = skrot_z_tekstu_skrotu(Edit1->text());
    // An empty liczba stands for no shortcut: further down it means removing the stored value and
    // not writing a zero.
    const QString liczba = skrot ? QString::number(skrot) : QString();
    const QString sciezka = wybrana_sciezka();
    QAction *a = sciezka.isEmpty() ? nullptr : okno_.pozycja_sciezki(sciezka);
    if (a)
        ustaw_skrot_pozycji(a, skrot);
    ustaw_skroty_menu_popup(okno_, &okno_);
    ustaw_podpowiedzi_przyciskow_speedbutton(okno_, &okno_);
    if (!a)
        return;
    const QString zapisany = pobierz_z_rejestru_Marlune(klucz_skrotow_klawiaturowych, sciezka);
    // Success is noted before the comparison, so an unchanged value, which needs no write, also
    // counts as saved.
    okno_.powloka->zapis_udany = true;
    if (zapisany == liczba)
        return;
    TransakcjaUstawien t;
    if (liczba.isEmpty())
        t.usun(klucz_skrotow_klawiaturowych, sciezka);
    else
        t.zapisz(klucz_skrotow_klawiaturowych, sciezka, liczba);
    okno_.powloka->zapis_udany = t.zatwierdz();
    if (!okno_.powloka->zapis_udany)
        blad_zapisu(errno);
}

void TForm18::Button3Click()
{
    okno_.slad(QStringLiteral("18:6"));
    okno_.odpowiedz_komunikatu = pokaz_komunikat(
        this, QStringLiteral("Czy na pewno usunąć aktualne skróty klawiaturowe i przywrócić standardowe?"),
        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    // Any answer other than yes leaves the lists, the menu and the store untouched.
    if (okno_.odpowiedz_komunikatu != platform::IDYES)
        return;
    for (int n = 1; n <= 4; ++n) {
        lista(n)->setCurrentIndex(-1);
        if (n > 1)
            lista(n)->clear();
    }
    Edit1->clear();
    // The controls are off while the whole set is replaced; the selections were cleared above, so
    // no row refers to a shortcut about to change.
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(ComboBox3), static_cast<QWidget *>(ComboBox4),
                       static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2)})
        w->setEnabled(false);
    // The work below does not return to the event loop, so the disabled state has to be painted
    // now.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    ustaw_standardowe_skroty_klawiaturowe(okno_, this);
    ustaw_podpowiedzi_przyciskow_speedbutton(okno_, this);
    ustaw_skroty_menu_popup(okno_, this);

    // Every item of levels two to four in one commit: the store ends with
    // exactly the standard set, or keeps what it had.
    const QStringList wszystkie = okno_.sciezki_menu();
    TransakcjaUstawien t;
    for (const QString &s : wszystkie) {
        // The menu already holds the standard set, so the values to store are read from it. An
        // item without a shortcut has its value removed, which clears any earlier choice of the
        // user.
        const quint16 skrot = skrot_pozycji(okno_.pozycja_sciezki(s));
        if (skrot)
            t.zapisz(klucz_skrotow_klawiaturowych, s, QString::number(skrot));
        else
            t.usun(klucz_skrotow_klawiaturowych, s);
    }
    bool udany = t.zatwierdz();
    // errno is taken straight after the commit, before other calls can change it; it matters only
    // if the commit failed.
    int kod = errno;
    if (udany) {
        ZbiorczyMagazyn magazyn;
        for (const QString &s : wszystkie) {
            // Starting from 0 lets a missing value match an item without a shortcut. Text that
            // does not parse, or a number other than the menu's, is reported as an input/output
            // error.
            quint16 zapisany = 0;
            const QString w = magazyn.pobierz(klucz_skrotow_klawiaturowych, s);
            if ((!w.isEmpty() && !skrot_z_tekstu(w, zapisany))
                || zapisany != skrot_pozycji(okno_.pozycja_sciezki(s))) {
                udany = false;
                kod = EIO;
                break;
            }
        }
    }
    // The wait cursor goes before a possible message, so the user does not answer it under an
    // hourglass.
    QApplication::restoreOverrideCursor();
    if (!udany)
        blad_zapisu(kod);
    wlacz_przechwytywanie(false);
    Button2->setText(QStringLiteral("Wybierz skrót"));
    // The lower lists and Button2 stay disabled, because nothing is selected until a new choice in
    // the first list.
    ComboBox1->setEnabled(true);
    Button3->setEnabled(true);
    Button1->setEnabled(true);
}
