// The tab model: one editor per page of PageControl1, the per-tab slots,
// the tab change, and the shared helpers of the subsystem.
#include "Dokumenty.h"
#include "OstatniKatalog.h"

#include "Straznicy.h"
#include "Unit13.h"
#include "Unit27.h"
#include "Wewnetrzne.h"
#include "shell/DopasowanieNawiasow.h"
#include "shell/FiltrZapisu.h"
#include "shell/StanEdytora.h"
#include "shell/TabelaUstawien.h"
#include "shell/Unit1.h"
#include "shell/Zamykanie.h"
#include "shell/RejestrOkien.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <komunikat.h>
#include <malloc.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// Everything a new editor takes over from the editor that was active.
void kopiuj_ustawienia_edytora(TSynEdit *wzor, TSynEdit *e)
{
    e->setFont(wzor->font());
    e->setPaper(wzor->paper());
    e->setColor(wzor->color());
    e->setTabWidth(wzor->tabWidth());
    e->setIndentationsUseTabs(wzor->indentationsUseTabs());
    e->setAutoIndent(wzor->autoIndent());
    // Bracket matching is kept in a helper object obtained for an editor through dla(), not in the
    // editor's own properties, so its mode and background colour are copied from helper to helper.
    DopasowanieNawiasow::dla(e)->ustaw_tryb(DopasowanieNawiasow::dla(wzor)->tryb());
    DopasowanieNawiasow::dla(e)->ustaw_kolor_tla(DopasowanieNawiasow::dla(wzor)->kolor_tla());
    e->setWrapMode(wzor->wrapMode());
    e->setWhitespaceVisibility(wzor->whitespaceVisibility());
    e->setEolVisibility(wzor->eolVisibility());
    e->setIndentationGuides(wzor->indentationGuides());
    e->setEdgeMode(wzor->edgeMode());
    e->setEdgeColumn(wzor->edgeColumn());
    e->setEdgeColor(wzor->edgeColor());
    // Folding uses margin 3. This has to come before the margin loop: setFolding sets up that
    // margin itself, and the loop then gives margin 3 the width and type it has in the pattern
    // editor.
    e->setFolding(wzor->folding(), 3);
    for (int m = 0; m < 5; ++m) {
        e->setMarginWidth(m, wzor->marginWidth(m));
        e->setMarginType(m, wzor->marginType(m));
    }
    e->setMarginLineNumbers(1, wzor->marginLineNumbers(1));
    e->ustaw_pasek_nawigacyjny(wzor->pasek_nawigacyjny_widoczny());
    const int komunikaty[] = {QsciScintillaBase::SCI_SETCARETLINEVISIBLE,
                              QsciScintillaBase::SCI_SETCARETLINEBACK,
                              QsciScintillaBase::SCI_SETZOOM,
                              QsciScintillaBase::SCI_SETCARETFORE};
    const int pytania[] = {QsciScintillaBase::SCI_GETCARETLINEVISIBLE,
                           QsciScintillaBase::SCI_GETCARETLINEBACK,
                           QsciScintillaBase::SCI_GETZOOM,
                           QsciScintillaBase::SCI_GETCARETFORE};
    // The two arrays run in parallel: the answer to pytania[i] is sent back as the argument of
    // komunikaty[i]. A new setting needs an entry at the same place in both and a higher loop
    // bound.
    for (int i = 0; i < 4; ++i)
        e->SendScintilla(komunikaty[i], wzor->SendScintilla(pytania[i]));
    e->setContextMenuPolicy(wzor->contextMenuPolicy());
    e->setToolTip(wzor->toolTip());
    // The key table.
    QList<QsciCommand *> &z = wzor->standardCommands()->commands();
    QList<QsciCommand *> &d = e->standardCommands()->commands();
    // The default keys are dropped first. Otherwise a key that the pattern editor has moved from
    // one command to another could still be held by its default command while the table is copied.
    e->standardCommands()->clearKeys();
    e->standardCommands()->clearAlternateKeys();
    // Both lists are walked by index up to the shorter one. A pair whose command codes differ is
    // skipped, so a key is not given to a different command; the new editor's entry then stays
    // without a key.
    for (qsizetype i = 0; i < z.size() && i < d.size(); ++i) {
        if (z[i]->command() != d[i]->command())
            continue;
        d[i]->setKey(z[i]->key());
        d[i]->setAlternateKey(z[i]->alternateKey());
    }
}

} // namespace

// --- state ----------------------------------------------------------------

Dokumenty::Dokumenty(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("Dokumenty"));
    // The window's pointer is set before the rest of the constructor runs, so code reached from
    // here through the window already finds this object.
    okno.dokumenty = this;
    // The designed first tab holds an untitled HTML 5 document in UTF-8.
    if (okno.kodowanie_kart.at(0).isEmpty())
        okno.kodowanie_kart.at(0) = etykieta_kodowania(StronaKodowa::UTF8);
    // As with the encoding and the path, an empty slot is filled and a value already there is
    // kept.
    if (okno.jezyk_kart.at(0).isEmpty())
        okno.jezyk_kart.at(0) = QStringLiteral("HTML 5");
    if (okno.sciezki_kart.at(0).isEmpty())
        okno.sciezki_kart.at(0) = BEZ_NAZWY;
    ustaw_ikone_karty(okno, 0, 153);
    okno.installEventFilter(this);
    // The filter on the window does not see drags over the editor, because a scroll area receives
    // its drag events on the viewport. The editor therefore gets the filter separately.
    przyjmuj_upuszczone(okno.SynEdit1);
    // The index carried by the signal is ignored; the handler asks PageControl1 for the current
    // page itself. With this as the context object, the connection ends together with the
    // Dokumenty object.
    connect(okno.PageControl1, &QTabWidget::currentChanged, this,
            [this](int) { PageControl1Change(okno, okno.PageControl1); });
}

// The cast relies on zarejestruj_dokumenty, which registers a factory for TForm13 under the number
// 13. The number here and there must stay the same; Form27 follows the same rule.
TForm13 *Dokumenty::Form13() const
{
    return static_cast<TForm13 *>(rejestr_okien(okno).formularz(13));
}

TForm27 *Dokumenty::Form27() const
{
    return static_cast<TForm27 *>(rejestr_okien(okno).formularz(27));
}

// Runs while the window itself is being destroyed: it must not touch it.
Dokumenty::~Dokumenty() = default;

// Files dropped on the window, its editors included, are opened; text
// dragged inside an editor stays the editor's.
bool Dokumenty::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if (typ != QEvent::DragEnter && typ != QEvent::DragMove && typ != QEvent::Drop)
        return QObject::eventFilter(obiekt, zdarzenie);
    // Qt derives the drag-enter and drag-move events from QDropEvent, so this cast holds for the
    // three types let through above.
    auto *z = static_cast<QDropEvent *>(zdarzenie);
    QStringList pliki;
    for (const QUrl &u : z->mimeData()->urls())
        if (u.isLocalFile())
            pliki << u.toLocalFile();
    // A drag without a local file, such as selected text or a web address, leaves the list empty
    // and goes on to its usual receiver.
    if (pliki.isEmpty())
        return QObject::eventFilter(obiekt, zdarzenie);
    // Enter and move events have to be accepted as well, or Qt would not deliver the drop. The
    // files are opened at the drop alone.
    z->acceptProposedAction();
    if (typ == QEvent::Drop)
        FormDropFiles(okno, &okno, pliki);
    // Returning true stops the event here, so the editor does not also insert the dropped paths as
    // text.
    return true;
}

void Dokumenty::przyjmuj_upuszczone(TSynEdit *e)
{
    e->viewport()->installEventFilter(this);
}

namespace marlune::dokumenty {

// Remembers the page that is current when the command starts, not its index, because indices shift
// when tabs are inserted, moved or closed.
KartaPolecenia::KartaPolecenia(TForm1 &okno) : okno_(okno), strona_(okno.PageControl1->currentWidget()) {}

// Looks the page up anew at each call. A page remembered at index 2 gives 1 once the tab at index
// 0 is gone, and -1 when it has left PageControl1 or its tab is hidden.
int KartaPolecenia::indeks() const
{
    if (!strona_)
        return -1;
    const int i = okno_.PageControl1->indexOf(strona_);
    return i >= 0 && okno_.PageControl1->isTabVisible(i) ? i : -1;
}

TSynEdit *KartaPolecenia::edytor() const
{
    const int i = indeks();
    return i >= 0 ? okno_.edytor_karty(i) : nullptr;
}

// Makes the remembered page current again, or returns false when it can no longer be shown. A real
// switch emits currentChanged, so PageControl1Change runs before this returns and overwrites the
// status panels, the title and the language flags.
bool KartaPolecenia::wroc()
{
    if (indeks() < 0)
        return false;
    if (okno_.PageControl1->currentWidget() != strona_)
        okno_.PageControl1->setCurrentWidget(strona_);
    return true;
}

bool wroc_po_wyborze_kodowania(TForm1 &okno, KartaPolecenia &karta, const QString &nazwa)
{
    if (okno.PageControl1->currentWidget() == karta.strona())
        return true;
    // The label has to be read before wroc(): the tab change writes the encoding stored for the
    // tab into panel 6 and would wipe out the choice just made.
    const QString etykieta = okno.StatusBar1->tekst(6);
    if (!karta.wroc())
        return false;
    okno.StatusBar1->ustaw_tekst(6, etykieta);
    // The tab change has also applied the language stored for the tab, so the document kind is
    // worked out from the name once more.
    ustal_rodzaj_dokumentu_na_podstawie_rozszerzenia(okno, nazwa);
    return true;
}

} // namespace marlune::dokumenty

// --- shared helpers ---------------------------------------------------------

namespace marlune::dokumenty {

QString ustawienie(const TForm1 &, const char *nazwa, const char *domyslna)
{
    // An empty stored value counts as missing and gives the default, so a setting cannot be
    // deliberately empty here.
    const QString w = pobierz_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(nazwa));
    return w.isEmpty() ? QString::fromUtf8(domyslna) : w;
}

namespace {
// A setting as the window loaded it (and the settings dialog changes it).
QString ustawienie_z_tabeli(const TForm1 &okno, QString StanUstawien::*pole)
{
    // The member pointer selects the field to read and is also the key for finding its table
    // entry. An empty field gives the entry's default, and a field without an entry gives an empty
    // string.
    const QString w = okno.ustawienia.*pole;
    if (!w.isEmpty())
        return w;
    const Ustawienie *u = znajdz_ustawienie(pole);
    return u ? QString::fromUtf8(u->domyslna) : QString();
}
} // namespace

QString zapisuj_kodowanie(const TForm1 &okno)
{
    return ustawienie_z_tabeli(okno, &StanUstawien::zapisuj_kodowanie);
}

QString zapisuj_zakladki(const TForm1 &okno)
{
    return ustawienie_z_tabeli(okno, &StanUstawien::zapisuj_zakladki);
}

QString okno_szkieletu_strony(const TForm1 &okno)
{
    return ustawienie_z_tabeli(okno, &StanUstawien::okno_szkieletu_strony);
}

QString rozszerzenie_xhtml(const TForm1 &okno)
{
    return ustawienie_z_tabeli(okno, &StanUstawien::rozszerzenie_xhtml);
}

void odswiez_stan(TForm1 &okno)
{
    odswiez_stan_edytora(okno, &okno);
}

void ustaw_filtr_zapisu(TForm1 &okno)
{
    ustaw_filtr_okna_zapisu(okno);
}

void uruchom_sasiada(TForm1 &okno, const char *obsluga)
{
    okno.uruchom_wewnatrz(QString::fromLatin1(obsluga), &okno);
}

void przebuduj_drzewo_kodu(TForm1 &okno)
{
    // The rebuild goes through the button's own click handler. QAbstractButton::click() does
    // nothing on a disabled button, so the tree then stays as it was.
    if (okno.BitBtn3)
        okno.BitBtn3->click();
}

void schowaj_wyniki_walidacji(TForm1 &okno)
{
    okno.ukryj_wyniki_walidacji();
    wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
    okno.ListBox1->clear();
    stan(okno).sa_komunikaty_walidacji = false;
}

QAction *pozycja(const TForm1 &okno, const char *nazwa)
{
    return okno.pozycja(QString::fromLatin1(nazwa));
}

void zaznacz(const TForm1 &okno, const char *nazwa, bool zaznaczona)
{
    if (QAction *a = pozycja(okno, nazwa)) {
        // An action that is not checkable shows no check mark, so it is made checkable before its
        // state is set.
        a->setCheckable(true);
        a->setChecked(zaznaczona);
    }
}

void wlacz(const TForm1 &okno, const char *nazwa, bool wlaczona)
{
    if (QAction *a = pozycja(okno, nazwa))
        a->setEnabled(wlaczona);
}

// The designed page TabSheet1 counts as parked while it is still in PageControl1 with an empty
// caption. liczba_dokumentow then leaves it out: four pages, one of them parked, make three
// documents.
bool karta_zaparkowana(const TForm1 &okno)
{
    const int i = okno.PageControl1->indexOf(okno.TabSheet1);
    return i >= 0 && okno.PageControl1->tabText(i).isEmpty();
}

// The tab's data holds the number of the icon last set, so a repeated call with the same number
// returns early. Number 152 shows the close icon and any other, such as 153, clears it. A tab
// without data reads as 0, so its first 152 or 153 gets through.
void ustaw_ikone_karty(TForm1 &okno, int indeks, int ikona)
{
    QTabBar *pasek = okno.PageControl1->tabBar();
    if (indeks < 0 || indeks >= pasek->count())
        return;
    if (pasek->tabData(indeks).toInt() == ikona)
        return;
    pasek->setTabData(indeks, ikona);
    okno.PageControl1->setTabIcon(indeks, ikona == 152
                                              ? okno.style()->standardIcon(QStyle::SP_TitleBarCloseButton)
                                              : QIcon());
}

// The first tab goes without the close icon only when its caption is exactly "Bez nazwy" and it is
// the single document. With "*Bez nazwy", or with a second document open, it gets 152.
void ustaw_ikone_pierwszej_karty(TForm1 &okno)
{
    const bool samotna = okno.PageControl1->count() > 0
                         && okno.PageControl1->tabText(0) == BEZ_NAZWY && liczba_dokumentow(okno) == 1;
    ustaw_ikone_karty(okno, 0, samotna ? 153 : 152);
}

void wybierz_sasiednia_karte(TForm1 &okno, bool naprzod)
{
    QTabWidget *p = okno.PageControl1;
    const int n = p->count();
    if (n == 0)
        return;
    int i = p->currentIndex();
    for (int k = 0; k < n; ++k) {
        // Adding n - 1 is a step back without a negative remainder: with four tabs, going back
        // from 0 gives (0 + 3) % 4 = 3. Hidden tabs are passed over, and at most n steps are made,
        // so the loop ends even when no tab is visible.
        i = (i + (naprzod ? 1 : n - 1)) % n;
        if (p->isTabVisible(i)) {
            p->setCurrentIndex(i);
            return;
        }
    }
}

void odswiez_pasek_kart(TForm1 &okno)
{
    // Hiding and showing the bar makes Qt lay it out and paint it again.
    okno.PageControl1->tabBar()->hide();
    okno.PageControl1->tabBar()->show();
}

void zastosuj_tylko_do_odczytu(TForm1 &okno, int indeks)
{
    if (TSynEdit *e = okno.edytor_karty(indeks))
        e->setReadOnly(okno.tylko_do_odczytu_kart.at(indeks));
}

} // namespace marlune::dokumenty

// --- public helpers -------------------------------------------------------------

QString ostatni_katalog_okna(const TForm1 &okno)
{
    // The window may be asked before its Dokumenty object exists; the answer is then an empty
    // string.
    return okno.dokumenty ? okno.dokumenty->ostatni_katalog : QString();
}

int liczba_dokumentow(const TForm1 &okno)
{
    return okno.PageControl1->count() - (karta_zaparkowana(okno) ? 1 : 0);
}

bool nietknieta_karta_bez_nazwy(const TForm1 &okno)
{
    const int i = okno.PageControl1->currentIndex();
    if (i < 0)
        return false;
    const QString podpis = okno.PageControl1->tabText(i);
    TSynEdit *e = okno.aktywny_edytor();
    return e && !e->Modified()
           && (podpis == BEZ_NAZWY || podpis == QLatin1Char('*') + BEZ_NAZWY);
}

void ustaw_tytul_okna(TForm1 &okno, const QString &sciezka, bool tylko_do_odczytu)
{
    // An untitled document or an empty path gets the plain title even when the read-only flag is
    // set.
    if (tylko_do_odczytu && !sciezka.isEmpty() && sciezka != BEZ_NAZWY)
        okno.setWindowTitle(QStringLiteral("Marlune - [tylko do odczytu] ") + sciezka);
    else
        okno.setWindowTitle(QStringLiteral("Marlune - ") + sciezka);
}

QString podpis_karty(const QString &sciezka)
{
    QString nazwa = QFileInfo(sciezka).fileName();
    // Qt reads a single "&" in a tab caption as a shortcut mark. "a&b.html" becomes "a&&b.html"
    // and is displayed as "a&b.html", so a caption must not be compared directly with a file name.
    nazwa.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return nazwa;
}

bool plik_tylko_do_odczytu(const QString &sciezka)
{
    const QFileInfo f(sciezka);
    // A missing file counts as read-only. For an existing one the owner's bit alone decides,
    // whoever runs the program: mode 0644 gives false, 0444 gives true.
    if (!f.exists())
        return true;
    return !f.permission(QFileDevice::WriteOwner);
}

bool te_same_sciezki(const QString &a, const QString &b)
{
    // An empty path matches nothing, not even another empty one. Equal non-empty texts match
    // without a look at the disk, so two "Bez nazwy" entries also compare as the same.
    if (a.isEmpty() || b.isEmpty())
        return false;
    auto klucz = [](const QString &s) {
        const QFileInfo f(s);
        const QString k = f.canonicalFilePath();
        // The canonical path is empty when the file does not exist. The cleaned absolute path then
        // stands in, so "/x/../b.txt" and "/b.txt" still match when neither is there.
        return k.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : k;
    };
    return a == b || klucz(a) == klucz(b);
}

// --- tab model ----------------------------------------------------------------------

bool czy_mozna_otworzyc_nowa_karte(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:521"));
    if (liczba_dokumentow(okno) < MAKS_KART)
        return true;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Nie można otworzyć więcej niż ") + QString::number(MAKS_KART)
            + QStringLiteral(" kart.\r\nZamknij którąś z otwartych kart i spróbuj ponownie."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    // Records the refusal for code that runs later. A successful check does not reset the flag.
    stan(okno).odmowa_nowej_karty = true;
    return false;
}

bool otworz_nowa_karte(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:522"));
    // The per-tab slots end at index 50: no caller may go past 50 documents.
    if (liczba_dokumentow(okno) >= MAKS_KART) {
        // Called for its message and its refusal flag; the result is already known to be false.
        czy_mozna_otworzyc_nowa_karte(okno);
        return false;
    }
    // The active editor is the pattern for the new one, and SynEdit1 stands in when no editor is
    // active.
    TSynEdit *wzor = okno.aktywny_edytor();
    if (!wzor)
        wzor = okno.SynEdit1;
    auto *strona = new QWidget;
    auto *uklad = new QVBoxLayout(strona);
    uklad->setContentsMargins(0, 0, 0, 0);
    auto *e = new TSynEdit(strona);
    uklad->addWidget(e);
    kopiuj_ustawienia_edytora(wzor, e);
    stan(okno).przyjmuj_upuszczone(e);
    // Emitted after the settings are copied but before the page joins PageControl1. Listeners are
    // thus connected before the tab change runs, but they must use the pointers given, as the
    // editor has no tab index yet.
    emit stan(okno).nowy_edytor(e, wzor);

    QTabWidget *p = okno.PageControl1;
    // A parked designed page stays the last page.
    const int indeks = karta_zaparkowana(okno) ? p->insertTab(p->indexOf(okno.TabSheet1), strona, BEZ_NAZWY)
                                               : p->addTab(strona, BEZ_NAZWY);
    okno.nazwij_edytor_karty(indeks);
    ustaw_ikone_karty(okno, indeks, 152);
    // This comes last because it normally fires PageControl1Change, which works on the active
    // editor and the slots of the current index. The page, its name and its icon have to be in
    // place by then.
    p->setCurrentIndex(indeks);
    return true;
}

void ustaw_menu_zamykania_karty(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:523"));
    odswiez_menu_zamykania_karty(okno);
}

void odswiez_menu_zamykania_karty(TForm1 &okno)
{
    const int i = okno.PageControl1->currentIndex();
    const QString podpis = i >= 0 ? okno.PageControl1->tabText(i) : QString();
    QAction *zamknij = pozycja(okno, "MenuItem225");
    QAction *zamknij_menu = pozycja(okno, "MenuItem601");
    // Both items get the caption, but the enabled state is set on MenuItem225 alone.
    auto ustaw = [&](bool wlaczona, const QString &tekst) {
        if (zamknij) {
            zamknij->setEnabled(wlaczona);
            zamknij->setText(tekst);
        }
        if (zamknij_menu)
            zamknij_menu->setText(tekst);
    };
    const QString karta = QStringLiteral("Zamknij kartę");
    // A lone first tab is the special case. Captioned "Bez nazwy" it cannot be closed; with a file
    // or as "*Bez nazwy" the command reads "Zamknij plik". With two documents, or at another
    // index, it reads "Zamknij kartę" and is enabled.
    if (i != 0 || liczba_dokumentow(okno) > 1)
        ustaw(true, karta);
    else if (podpis != BEZ_NAZWY)
        ustaw(true, QStringLiteral("Zamknij plik"));
    else
        ustaw(false, karta);
    // These three items are meant for documents with a name, so both untitled captions, plain and
    // starred, disable them.
    const bool plik = podpis != BEZ_NAZWY && podpis != QLatin1Char('*') + BEZ_NAZWY;
    for (const char *n : {"MenuItem746", "MenuItem747", "MenuItem977"})
        wlacz(okno, n, plik);
}

void PageControl1Change(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:524"));
    okno.slad(QStringLiteral("1:524:1"));
    const int i = okno.PageControl1->currentIndex();
    if (i < 0)
        return;
    // Refreshed before the drag test below, so the first tab's icon is brought up to date even
    // while a tab drop is being processed and the rest of the change is skipped.
    ustaw_ikone_pierwszej_karty(okno);
    okno.slad(QStringLiteral("1:524:2"));
    Dokumenty &s = stan(okno);
    if (s.przeciaganie_karty)
        return;
    aktualizuj_zaznaczenia_zakladek_w_menu(okno);
    okno.slad(QStringLiteral("1:524:3"));
    wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
    okno.slad(QStringLiteral("1:524:4"));
    // isHidden() tells whether the list itself was hidden. isVisible() would also be false while
    // the main window is not shown.
    if (!okno.ListBox1->isHidden()) {
        okno.ukryj_wyniki_walidacji();
        s.sa_komunikaty_walidacji = false;
    }
    // Panel 6 is more than a display: konwersja takes the code page for saving from it, so it must
    // follow the active tab.
    okno.StatusBar1->ustaw_tekst(6, okno.kodowanie_kart.at(i));
    okno.StatusBar1->ustaw_tekst(7, PRZEDROSTEK_JEZYKA + okno.jezyk_kart.at(i));
    // A language name missing from the table leaves the check marks, the flags and jezyk_dokumentu
    // as the previous tab set them.
    if (const JezykDokumentu *j = znajdz_jezyk(okno.jezyk_kart.at(i))) {
        zaznacz_jezyk(okno, j);
        ustaw_flagi_jezyka(okno, *j);
        s.jezyk_dokumentu = QString::fromUtf8(j->nazwa);
    }
    okno.slad(QStringLiteral("1:524:5"));
    // The current path, the title and the read-only state are set before the two handlers below
    // run, so those already work with the new tab's file.
    okno.biezacy_plik = okno.sciezki_kart.at(i);
    ustaw_tytul_okna(okno, okno.biezacy_plik, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
    uruchom_sasiada(okno, "BitBtn2Click");
    okno.slad(QStringLiteral("1:524:6"));
    przebuduj_drzewo_kodu(okno);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

void dokumenty::oddaj_wolna_pamiec()
{
#ifdef __GLIBC__
    // Gives freed heap memory back to the system. malloc_trim is a glibc function, so with another
    // C library this function does nothing.
    malloc_trim(0);
#endif
}

void zamknij_aktywna_karte(TForm1 &okno)
{
    // The state of MenuItem225 may still be that of an earlier tab set-up, so it is refreshed
    // before the command is fired.
    ustaw_menu_zamykania_karty(okno);
    if (QAction *a = pozycja(okno, "MenuItem225"))
        okno.wyzwol_wewnatrz(a);
}

// --- registration -------------------------------------------------------------------

namespace {

void MenuItem520Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:397"));
    QTabWidget *p = okno.PageControl1;
    const int i = p->currentIndex();
    const QString tekst =
        QStringLiteral("tab1pageindex=%1\r\nactivepageindex=%2\r\nactivetabindex=%3\r\nnazwa=%4\r\n"
                       "jezyk=%5\r\ntylko do odczytu=%6\r\n%7")
            .arg(p->indexOf(okno.TabSheet1))
            .arg(i)
            .arg(p->indexOf(p->currentWidget()))
            .arg(okno.sciezki_kart.at(i), okno.jezyk_kart.at(i),
                 okno.tylko_do_odczytu_kart.at(i) ? QStringLiteral("-1") : QStringLiteral("0"),
                 okno.kodowanie_kart.at(i));
    pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK);
}

void SpeedButton63Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:542"));
    QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton63"));
    QMenu *m = okno.popup(QStringLiteral("PM_PrzyciskNowy"));
    // Opens the menu at the button's lower left corner, one pixel further left. Nothing happens
    // when the button or the menu is not found.
    if (b && m)
        m->popup(b->mapToGlobal(QPoint(-1, b->height())));
}

// Handlers of the twelve "Język dokumentu" commands and their pop-up twins.
struct KomendaJezyka {
    // One row serves two handlers, the main menu's and the pop-up's, each with its own trail id
    // but the same language.
    const char *menu, *id_menu, *popup, *id_popup, *jezyk;
};
constexpr KomendaJezyka komendy_jezykow[] = {
    {"MenuItem493Click", "1:206", "MenuItem561Click", "1:435", "HTML 5"},
    {"MenuItem287Click", "1:367", "MenuItem533Click", "1:409", "XHTML"},
    {"MenuItem288Click", "1:368", "MenuItem556Click", "1:429", "HTML 4"},
    {"MenuItem259Click", "1:344", "MenuItem557Click", "1:430", "CSS"},
    {"MenuItem572Click", "1:446", "MenuItem573Click", "1:447", "JavaScript"},
    {"MenuItem519Click", "1:395", "MenuItem560Click", "1:434", "PHP z HTML 5"},
    {"MenuItem364Click", "1:85", "MenuItem558Click", "1:431", "PHP z XHTML"},
    {"MenuItem518Click", "1:394", "MenuItem559Click", "1:432", "PHP z HTML 4"},
    {"MenuItem574Click", "1:448", "MenuItem576Click", "1:450", "MySQL"},
    {"MenuItem797Click", "1:651", "MenuItem798Click", "1:650", "SQLite"},
    {"MenuItem679Click", "1:569", "MenuItem680Click", "1:570", "PostgreSQL"},
    {"MenuItem575Click", "1:449", "MenuItem577Click", "1:451", "XML"},
};

// The twelve new-document commands: handler, trail id, type index.
struct KomendaNowego {
    const char *obsluga, *id;
    int typ;
};
// There are fourteen rows for the types 0 to 11, because types 9 and 10 have two handlers each.
// The two handlers of a type differ in their trail id and do the same work.
constexpr KomendaNowego komendy_nowych[] = {
    {"MenuItem563Click", "1:437", 0}, {"MenuItem521Click", "1:398", 1},
    {"MenuItem562Click", "1:436", 2}, {"MenuItem564Click", "1:438", 3},
    {"MenuItem571Click", "1:445", 4}, {"MenuItem567Click", "1:441", 5},
    {"MenuItem565Click", "1:439", 6}, {"MenuItem566Click", "1:440", 7},
    {"MenuItem578Click", "1:452", 8}, {"MenuItem799Click", "1:652", 9},
    {"MenuItem800Click", "1:653", 9}, {"MenuItem681Click", "1:571", 10},
    {"MenuItem682Click", "1:572", 10}, {"MenuItem579Click", "1:453", 11},
};

} // namespace

void zarejestruj_dokumenty(TForm1 &okno)
{
    // The window is the parent and so owns the object, which enters itself in okno.dokumenty; the
    // returned pointer need not be kept.
    new Dokumenty(okno);
    TForm1 *o = &okno;
    // Registers how the dialog is made, not the dialog itself. Form13() and Form27() ask for it
    // later under the same numbers.
    rejestr_okien(okno).zglos_okno(13, [o] { return new TForm13(*o); });
    rejestr_okien(okno).zglos_okno(27, [o] { return new TForm27(*o); });
    // Fits a handler that takes the window and the sender to the registry, which passes the sender
    // alone. The window pointer and the function are captured by value, so they outlive this
    // function.
    auto dodaj = [o](const char *nazwa, void (*f)(TForm1 &, QObject *)) {
        o->rejestr.dodaj(QString::fromLatin1(nazwa), [o, f](QObject *n) { f(*o, n); });
    };
    dodaj("MenuItem4Click", MenuItem4Click);
    dodaj("MenuItem6Click", MenuItem6Click);
    dodaj("MenuItem117Click", MenuItem117Click);
    dodaj("MenuItem727Click", MenuItem727Click);
    dodaj("MenuItem225Click", MenuItem225Click);
    dodaj("MenuItem601Click", MenuItem601Click);
    dodaj("MenuItem245Click", MenuItem245Click);
    dodaj("MenuItem672Click", MenuItem672Click);
    dodaj("MenuItem803Click", MenuItem803Click);
    dodaj("MenuItem570Click", MenuItem570Click);
    okno.rejestr.dodaj(QStringLiteral("MenuItem361Click"), [o](QObject *) {
        o->slad(QStringLiteral("1:84"));
        // The questions are this command's own, asked while the window is
        // still open; it closes only once they are answered.
        if (FormClose(*o, o))
            o->close();
    });
    // These need no tab of their own: given while another command ran,
    // they still run once the tab they were given on is gone.
    for (const char *n : {"MenuItem4Click", "MenuItem727Click", "MenuItem672Click", "MenuItem803Click",
                          "MenuItem570Click", "MenuItem361Click", "SpeedButton63Click"})
        okno.rejestr.oznacz_bez_karty(QString::fromLatin1(n));
    okno.rejestr.dodaj(QStringLiteral("MenuItem520Click"), [o](QObject *) { MenuItem520Click(*o); });
    okno.rejestr.dodaj(QStringLiteral("SpeedButton63Click"), [o](QObject *) { SpeedButton63Click(*o); });
    for (const KomendaJezyka &k : komendy_jezykow) {
        // Pass 0 registers the main-menu handler and pass 1 the pop-up one, which gives 24
        // handlers for the twelve rows.
        for (int popup = 0; popup < 2; ++popup) {
            const QString id = QString::fromLatin1(popup ? k.id_popup : k.id_menu);
            const QString jezyk = QString::fromUtf8(k.jezyk);
            okno.rejestr.dodaj(QString::fromLatin1(popup ? k.popup : k.menu), [o, id, jezyk](QObject *) {
                o->slad(id);
                ustaw_jezyk_dokumentu(*o, jezyk);
            });
        }
    }
    for (const KomendaNowego &k : komendy_nowych) {
        const QString id = QString::fromLatin1(k.id);
        // The id and the type are copied into the callback, so it does not depend on the loop
        // variable.
        const int typ = k.typ;
        okno.rejestr.oznacz_bez_karty(QString::fromLatin1(k.obsluga));
        okno.rejestr.dodaj(QString::fromLatin1(k.obsluga), [o, id, typ](QObject *) {
            o->slad(id);
            ustaw_menu_zamykania_karty(*o);
            // An untouched "Bez nazwy" tab needs no new one, so the limit is not tested for it and
            // no message appears, even with the maximum number of tabs open. The order of the two
            // tests matters, as the second one shows the message.
            if (!nietknieta_karta_bez_nazwy(*o) && !czy_mozna_otworzyc_nowa_karte(*o))
                return;
            // The type is set only after the limit test, so a refused command leaves the current
            // language settings alone. It must come before MenuItem570Click, which goes on to
            // create the document.
            ustaw_typ_nowego_dokumentu(*o, typ);
            MenuItem570Click(*o, o);
        });
    }
}
