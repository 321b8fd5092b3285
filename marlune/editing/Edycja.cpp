// State, registration and the events of the editors, the status bar, the
// toolbar and the idle loop.
#include "Edycja.h"

#include "Powloka.h"
#include "Przeksztalcenia.h"
#include "Unit15.h"
#include "Unit50.h"
#include "Unit8.h"
#include "Unit9.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"
#include "shell/Polecenia.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

using namespace marlune;

namespace marlune {

// Keeps menus, buttons, the status bar and tab captions in step with the editors, and turns input
// on the editors, toolbar and status bar into commands. The constructor registers the handlers by
// name and attaches the editors; from then on signals and one event filter drive the object. The
// display is refreshed in two ways: editor changes are gathered into a single queued status
// update, while the idle handler compares the active editor, clipboard and lock keys with what is
// shown. Callbacks may still come while the window is being destroyed, so the shared ones ask
// okno_zyje() before they touch it.
StanPrzelacznikow odczytaj_przelaczniki()
{
    // Each keyboard's lock LEDs; a lock counts as on when any keyboard shows it.
    StanPrzelacznikow s;
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // Without this directory the list is empty and the default state is returned.
    for (const QString &w : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        // The part before the colons differs by device, so only the ending is compared:
        // "input3::numlock" selects s.num, and an LED of another kind gives nullptr and is
        // skipped.
        bool *cel = w.endsWith(QLatin1String("::capslock"))     ? &s.caps
                    : w.endsWith(QLatin1String("::numlock"))    ? &s.num
                    : w.endsWith(QLatin1String("::scrolllock")) ? &s.scroll
                                                                : nullptr;
        // A lock already found on is not read again, so a second keyboard with its LED off cannot
        // clear it: readings of 1 and 0 give on.
        if (!cel || *cel)
            continue;
        QFile f(leds.filePath(w + QStringLiteral("/brightness")));
        // The content "1" with a line break is trimmed and read as 1, so on. A file that cannot be
        // opened leaves the lock off, and text that is no number converts to 0, which is off too.
        if (f.open(QIODevice::ReadOnly))
            *cel = f.readAll().trimmed().toInt() > 0;
    }
    return s;
}

} // namespace marlune

namespace {

// Menu items that need a selection. The idle handler switches them together and takes the state of
// MenuItem8 as that of the whole group, so an item added here has to start out enabled or disabled
// just as MenuItem8 does.
const char *const grupa_zaznaczenia[] = {
    "MenuItem729", "MenuItem730", "MenuItem8",   "MenuItem10",  "MenuItem12",  "MenuItem24",
    "MenuItem25",  "MenuItem27",  "MenuItem217", "MenuItem218", "MenuItem458", "MenuItem299",
    "MenuItem491", "MenuItem301", "MenuItem302", "MenuItem357", "MenuItem358", "MenuItem128",
    "MenuItem254", "MenuItem257", "MenuItem987"};
// The toolbar side of the same group, switched in the same pass and only when MenuItem8 is out of
// step.
const char *const przyciski_zaznaczenia[] = {"SpeedButton13", "SpeedButton14", "SpeedButton50",
                                             "SpeedButton51", "SpeedButton7",  "SpeedButton8",
                                             "SpeedButton10"};

// The x position at which the text begins. Margins of 40, 16 and 0 pixels give 56: a right click
// at x = 55 is in the gutter and opens the bookmark pop-up, one at 56 opens the text pop-up.
int szerokosc_marginesow(TSynEdit *e)
{
    int w = 0;
    for (int m = 0; m < e->margins(); ++m)
        w += e->marginWidth(m);
    return w;
}

} // namespace

Edycja::Edycja(TForm1 &o) : QObject(&o), okno(o), obiekt_okna_(&o)
{
    setObjectName(QStringLiteral("Edycja"));
    okno.edycja = this;
    RejestrOkien &okna = rejestr_okien(okno);
    // The registry gets functions that make the windows. Form8() and its siblings ask for them by
    // the same numbers and cast the result without a check, so number and type must agree in both
    // places.
    okna.zglos_okno(8, [this] { return new TForm8(okno, *this); });
    okna.zglos_okno(9, [this] { return new TForm9(okno); });
    okna.zglos_okno(15, [this] { return new TForm15(okno, *this); });
    okna.zglos_okno(50, [this] { return new TForm50(okno); });
    zarejestruj();

    // The first editor now, every tab's editor as it is made.
    podlacz_edytor(okno.SynEdit1);
    if (okno.dokumenty)
        connect(okno.dokumenty, &Dokumenty::nowy_edytor, this,
                [this](TSynEdit *e, TSynEdit *) { podlacz_edytor(e); });
    // Catches an editor that becomes active without having been announced by nowy_edytor; for one
    // already attached podlacz_edytor returns at once.
    connect(okno.PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (!okno_zyje())
            return;
        if (TSynEdit *e = okno.aktywny_edytor())
            podlacz_edytor(e);
    });

    if (QMenu *m = okno.popup(QStringLiteral("PM_SynEdit"))) {
        connect(m, &QMenu::aboutToShow, this, [this, m] { PM_SynEditPopup(m); });
        connect(m, &QMenu::aboutToHide, this, [this] { tryb_menu_edytora = 0; });
    }
    okno.ToolBar1->installEventFilter(this);
    okno.StatusBar1->installEventFilter(this);
    // These signals serve clicks on the panels themselves. The event filter handles only clicks
    // beside them, so one click does not run akcja_panelu by both routes.
    connect(okno.StatusBar1, &TStatusBar::dwuklik, this, [this](int panel) {
        okno.slad(QStringLiteral("1:9"));
        akcja_panelu(panel);
    });
    connect(okno.StatusBar1, &TStatusBar::klik, this, [this](int panel, Qt::MouseButton p) {
        okno.slad(QStringLiteral("1:550"));
        if (p == Qt::RightButton)
            akcja_panelu(panel);
    });

    // Whether paste has something to paste: the clipboard is asked once
    // after each change of its content, not at every idle pass.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { schowek_sprawdzony_ = false; });

    // The idle handler runs whenever the event loop has nothing left to do.
    if (auto *d = QAbstractEventDispatcher::instance(thread()))
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { ApplicationProperties1Idle(); });
}

TForm8 *Edycja::Form8() const
{
    return static_cast<TForm8 *>(rejestr_okien(okno).formularz(8));
}

TForm9 *Edycja::Form9() const
{
    return static_cast<TForm9 *>(rejestr_okien(okno).formularz(9));
}

TForm15 *Edycja::Form15() const
{
    return static_cast<TForm15 *>(rejestr_okien(okno).formularz(15));
}

TForm50 *Edycja::Form50() const
{
    return static_cast<TForm50 *>(rejestr_okien(okno).formularz(50));
}

Edycja::~Edycja()
{
    // Usually the window's own destruction ends this object, after the
    // window's members are gone.
    if (okno_zyje() && okno.edycja == this)
        okno.edycja = nullptr;
}

// When the window is destroyed, its children are deleted after ~TForm1 has run. The object then
// reports a base class as its type and the cast gives null, although the pointer still leads to
// it. Ask this before using okno, whose members are gone by then.
bool Edycja::okno_zyje() const
{
    return qobject_cast<const TForm1 *>(obiekt_okna_) != nullptr;
}

void zarejestruj_edycje(TForm1 &okno)
{
    // The constructor stores the object in okno.edycja and makes the window its parent, so the
    // pointer is not kept here and a second call does nothing.
    if (!okno.edycja)
        new Edycja(okno);
}

void Edycja::zarejestruj()
{
    auto &r = okno.rejestr;
    auto dodaj = [&](const char *nazwa, void (Edycja::*m)(QObject *)) {
        // The member pointer is captured by value, because the parameter m is gone long before the
        // handler runs.
        r.dodaj(QString::fromLatin1(nazwa), [this, m](QObject *n) { (this->*m)(n); });
    };
    dodaj("MenuItem40Click", &Edycja::MenuItem40Click);
    dodaj("MenuItem41Click", &Edycja::MenuItem41Click);
    dodaj("MenuItem8Click", &Edycja::MenuItem8Click);
    dodaj("MenuItem24Click", &Edycja::MenuItem24Click);
    dodaj("MenuItem10Click", &Edycja::MenuItem10Click);
    dodaj("MenuItem27Click", &Edycja::MenuItem27Click);
    dodaj("MenuItem11Click", &Edycja::MenuItem11Click);
    dodaj("MenuItem28Click", &Edycja::MenuItem28Click);
    dodaj("MenuItem12Click", &Edycja::MenuItem12Click);
    dodaj("MenuItem25Click", &Edycja::MenuItem25Click);
    dodaj("MenuItem20Click", &Edycja::MenuItem20Click);
    dodaj("MenuItem26Click", &Edycja::MenuItem26Click);
    dodaj("MenuItem121Click", &Edycja::MenuItem121Click);
    dodaj("MenuItem580Click", &Edycja::MenuItem580Click);
    dodaj("MenuItem581Click", &Edycja::MenuItem581Click);
    dodaj("MenuItem254Click", &Edycja::MenuItem254Click);
    dodaj("MenuItem257Click", &Edycja::MenuItem257Click);
    dodaj("MenuItem548Click", &Edycja::MenuItem548Click);
    dodaj("MenuItem553Click", &Edycja::MenuItem553Click);
    dodaj("MenuItem549Click", &Edycja::MenuItem549Click);
    dodaj("MenuItem683Click", &Edycja::MenuItem683Click);
    dodaj("SpeedButton57Click", &Edycja::SpeedButton57Click);
    dodaj("MenuItem7Click", &Edycja::MenuItem7Click);
    dodaj("PM_SynEditPopup", &Edycja::PM_SynEditPopup);
    dodaj("ToolBar1Click", &Edycja::ToolBar1Click);
    dodaj("StatusBar1DblClick", &Edycja::StatusBar1DblClick);
    dodaj("MenuItem131Click", &Edycja::MenuItem131Click);
    dodaj("MenuItem147Click", &Edycja::MenuItem147Click);
    dodaj("MenuItem132Click", &Edycja::MenuItem132Click);
    dodaj("MenuItem133Click", &Edycja::MenuItem133Click);
    dodaj("MenuItem687Click", &Edycja::MenuItem687Click);
    dodaj("MenuItem347Click", &Edycja::MenuItem347Click);
    dodaj("MenuItem590Click", &Edycja::MenuItem590Click);

    // Commands that differ only in their text function share przeksztalc_zaznaczenie; each row
    // gives the registered name, the trace code and that function.
    const struct {
        const char *nazwa;
        const char *slad;
        QString (*przeksztalcenie)(const QString &);
    } przeksztalcenia[] = {
        {"MenuItem217Click", "1:302", litery_na_wielkie},
        {"MenuItem218Click", "1:303", litery_na_male},
        {"MenuItem458Click", "1:168", pierwsze_litery_na_wielkie},
        {"MenuItem299Click", "1:376", ukosniki_na_prawe},
        {"MenuItem491Click", "1:204", spacje_na_procent20},
        {"MenuItem301Click", "1:44", nawiasy_ostre_na_encje},
        {"MenuItem302Click", "1:45", podwojne_myslniki_na_ndash},
        {"MenuItem357Click", "1:80", cudzyslowy_na_encje},
        {"MenuItem358Click", "1:81", ampersandy_na_encje},
        {"MenuItem128Click", "1:225", usun_polskie_znaki},
    };
    for (const auto &p : przeksztalcenia) {
        // Copies for the lambda: the table is local, and a captured reference to its row would
        // dangle once this method returns.
        const QString slad = QString::fromLatin1(p.slad);
        const auto f = p.przeksztalcenie;
        r.dodaj(QString::fromLatin1(p.nazwa), [this, slad, f](QObject *) { przeksztalc_zaznaczenie(slad, f); });
    }

    // Bookmarks: the handler of each digit is named after its main-menu
    // items, whose numbers do not follow the digits.
    const int przelacz[10] = {304, 305, 306, 307, 308, 309, 310, 311, 312, 313};
    // The index is the digit. Digit 6 toggles through MenuItem310 and jumps through MenuItem323;
    // digit 9 toggles through MenuItem313 and jumps through MenuItem320.
    const int idz[10] = {314, 315, 316, 317, 318, 319, 323, 322, 321, 320};
    for (int nr = 0; nr < 10; ++nr) {
        r.dodaj(QStringLiteral("MenuItem%1Click").arg(przelacz[nr]),
                [this, nr](QObject *) { przelacz_zakladke(nr); });
        r.dodaj(QStringLiteral("MenuItem%1Click").arg(idz[nr]),
                [this, nr](QObject *) { idz_do_zakladki(nr); });
    }
}

// --- helpers --------------------------------------------------------------

void Edycja::wlacz(const char *nazwa, bool wlaczona)
{
    // A name for which the window has no item is passed over.
    if (QAction *a = okno.pozycja(QString::fromLatin1(nazwa)))
        a->setEnabled(wlaczona);
}

void Edycja::wlacz_przycisk(const char *nazwa, bool wlaczony)
{
    if (QToolButton *b = okno.przycisk(QString::fromLatin1(nazwa)))
        if (b->isEnabled() != wlaczony)
            b->setEnabled(wlaczony);
}

void Edycja::focus_edytora()
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// --- editor events ------------------------------------------------------------

void Edycja::podlacz_edytor(TSynEdit *e)
{
    // The property marks an editor that is already attached. Without it each switch of tabs would
    // add another set of connections, and one change would be handled several times.
    if (!e || e->property("edycja_podlaczona").toBool())
        return;
    e->setProperty("edycja_podlaczona", true);
    e->installEventFilter(this);
    // Keys and focus arrive at the editor, mouse and wheel at its viewport, so the filter has to
    // sit on both.
    e->viewport()->installEventFilter(this);
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint &p) {
        // A right click in the gutter has shown its own pop-up already.
        if (p.x() >= szerokosc_marginesow(e))
            pokaz_menu_edytora(0, e->viewport()->mapToGlobal(p));
    });
    for (auto sygnal : {&QsciScintilla::textChanged, &QsciScintilla::selectionChanged})
        connect(e, sygnal, this, [this, e] { zaplanuj_stan(e); });
    connect(e, &QsciScintilla::cursorPositionChanged, this, [this, e](int, int) { zaplanuj_stan(e); });
    // The caption is corrected at once, while the status bar waits for the queued refresh.
    connect(e, &QsciScintilla::modificationChanged, this, [this, e](bool) {
        oznacz_karte(e);
        zaplanuj_stan(e);
    });
}

void Edycja::oznacz_karte(TSynEdit *e)
{
    // A screen reader's edit reaches a tab that is not active, too.
    if (!okno_zyje() || edycja::stan_wstrzymany(okno) || e == okno.aktywny_edytor())
        return;
    // The tab page is the editor's parent widget. An editor on no page gives -1, which leads to an
    // empty caption and so to the return below.
    const int i = okno.PageControl1->indexOf(e->parentWidget());
    const QString podpis = i >= 0 ? okno.PageControl1->tabText(i) : QString();
    // The parked page has no caption.
    if (podpis.isEmpty())
        return;
    // Comparing the star with the state keeps repeated signals harmless: "a.txt" becomes "*a.txt"
    // once, and mid(1) turns it back into "a.txt" when the text is unmodified again.
    const bool gwiazdka = podpis.startsWith(QLatin1Char('*'));
    if (e->Modified() && !gwiazdka)
        okno.ustaw_podpis_karty(i, QLatin1Char('*') + podpis);
    else if (!e->Modified() && gwiazdka)
        okno.ustaw_podpis_karty(i, podpis.mid(1));
}

void Edycja::zaplanuj_stan(TSynEdit *e)
{
    if (!okno_zyje())
        return;
    // One status refresh after a burst of changes (a replace-all makes
    // thousands), run once the editor has finished.
    stan_do_odswiezenia_ = e;
    // Later calls of a burst only replace the remembered editor: changes in one editor and then in
    // another before the timer fires give a single refresh, for the second.
    if (stan_zaplanowany_)
        return;
    stan_zaplanowany_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change that arises during it can queue another one
        // instead of being lost.
        stan_zaplanowany_ = false;
        if (stan_do_odswiezenia_ && okno_zyje())
            SynEdit1StatusChange(stan_do_odswiezenia_);
    });
}

void Edycja::SynEdit1StatusChange(TSynEdit *e)
{
    if (edycja::stan_wstrzymany(okno))
        return;
    edycja::pokaz_pozycje(okno, e);
    edycja::odswiez_stan(okno, e);
}

void Edycja::SynEdit1Enter(TSynEdit *e)
{
    // On focus the display goes over to this editor directly, without the queue and without asking
    // whether updates are suspended.
    okno.slad(QStringLiteral("1:551"));
    edycja::pokaz_pozycje(okno, e);
    edycja::odswiez_stan(okno, e);
}

bool Edycja::klawisz_delete()
{
    // Delete belongs to the editor unless the user gave it to a command
    // other than "Usuń": then that command alone acts. Pop-up items copy
    // the main menu's shortcuts but never take a key themselves.
    const QKeySequence del(Qt::Key_Delete);
    // Searched at each press, so a shortcut that was reassigned, or a command enabled or disabled
    // meanwhile, counts at once. A disabled action does not claim the key.
    const auto akcje = okno.findChildren<QAction *>();
    for (QAction *a : akcje) {
        if (a->shortcut() != del || !a->isEnabled() || a->property("popup").isValid()
            || a->objectName() == QLatin1String("MenuItem12"))
            continue;
        return false;
    }
    return true;
}

// Sorts events by receiver: first an editor, then an editor's viewport, then the toolbar and
// status bar. Returning true swallows the event; what ends in QObject::eventFilter goes on to its
// receiver.
bool Edycja::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (!okno_zyje())
        return QObject::eventFilter(obiekt, zdarzenie);
    const QEvent::Type typ = zdarzenie->type();
    if (auto *e = qobject_cast<TSynEdit *>(obiekt)) {
        if (typ == QEvent::FocusIn) {
            SynEdit1Enter(e);
        } else if (typ == QEvent::ShortcutOverride || typ == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(zdarzenie);
            if (typ == QEvent::KeyPress)
                okno.slad_gdy_inny(QStringLiteral("1:552"));
            // The key comes in two steps. Accepting the ShortcutOverride makes Qt deliver it as a
            // KeyPress instead of running a shortcut, and the KeyPress then does the deleting.
            // Shift+Delete and other combinations are not taken here.
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier && klawisz_delete()) {
                if (typ == QEvent::ShortcutOverride) {
                    k->accept(); // the key comes to the editor, once
                    return true;
                }
                // The character after the caret, or the selection; nothing in
                // a document that is empty or one line break.
                const QString t = e->Text();
                const bool pusty = t.isEmpty() || t == QLatin1String("\r\n") || t == QLatin1String("\r")
                                   || t == QLatin1String("\n");
                if (e->ReadOnly()) {
                    // What "Usuń" would have said, had its shortcut run.
                    QAction *usun = okno.pozycja(QStringLiteral("MenuItem12"));
                    if (usun && usun->isEnabled() && usun->shortcut() == QKeySequence(Qt::Key_Delete))
                        kom_zablokowane_plik_tylko_do_odczytu(&okno);
                } else if (!pusty) {
                    e->SendScintilla(QsciScintillaBase::SCI_CLEAR);
                }
                // Swallowed even when nothing was deleted, or the editor would go on to handle the
                // same key itself.
                return true;
            }
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }
    // An editor has other child widgets too, such as scroll bars, so having an editor as parent is
    // not enough: the object must be its viewport.
    if (auto *e = obiekt->parent() ? qobject_cast<TSynEdit *>(obiekt->parent()) : nullptr;
        e && obiekt == e->viewport()) {
        if (typ == QEvent::MouseButtonPress) {
            // Right press in the gutter: the bookmark pop-up.
            auto *m = static_cast<QMouseEvent *>(zdarzenie);
            okno.slad(QStringLiteral("1:787"));
            if (m->button() == Qt::RightButton && m->position().x() < szerokosc_marginesow(e)) {
                pokaz_menu_edytora(2, m->globalPosition().toPoint());
                return true;
            }
        } else if (typ == QEvent::MouseMove) {
            // Qt offers a tooltip request to the parent when a widget has no tip of its own, so a
            // tip left on PageControl1 could appear over the text.
            okno.PageControl1->setToolTip(QString());
            QToolTip::hideText();
        } else if (typ == QEvent::Wheel) {
            auto *k = static_cast<QWheelEvent *>(zdarzenie);
            // With Ctrl held the event does not get past this filter, so the editor's own wheel
            // zoom cannot run beside the command. Turning down, as with a delta of -120, triggers
            // MenuItem553, turning up MenuItem548.
            if (k->modifiers() & Qt::ControlModifier) {
                // Ctrl and the wheel zoom every tab; with other keys held
                // too the wheel zooms nothing.
                if (k->modifiers() == Qt::ControlModifier && k->angleDelta().y() != 0)
                    if (QAction *a = okno.pozycja(k->angleDelta().y() < 0 ? QStringLiteral("MenuItem553")
                                                                         : QStringLiteral("MenuItem548")))
                        a->trigger();
                return true;
            }
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }
    if (obiekt == okno.ToolBar1 && typ == QEvent::MouseButtonRelease) {
        ToolBar1Click(okno.ToolBar1);
    } else if (obiekt == okno.StatusBar1
               && (typ == QEvent::MouseButtonDblClick || typ == QEvent::MouseButtonPress)) {
        // A click on a panel is the panel's own (where it shows: a narrow
        // window cuts the last ones off); beside the panels it counts by
        // position (right of the last one: the last one).
        const QPoint p = static_cast<QMouseEvent *>(zdarzenie)->position().toPoint();
        const QWidget *pod = okno.StatusBar1->childAt(p);
        for (int i = 0; i < okno.StatusBar1->liczba_paneli(); ++i)
            if (pod && okno.StatusBar1->panel(i) == pod)
                return QObject::eventFilter(obiekt, zdarzenie);
        // The first click of a double click also arrives as a plain press. StatusBar1MouseDown
        // acts on the right button alone, so a left double click runs the panel's action once.
        if (typ == QEvent::MouseButtonDblClick) {
            StatusBar1DblClick(okno.StatusBar1);
        } else if (typ == QEvent::MouseButtonPress) {
            StatusBar1MouseDown(okno.StatusBar1, static_cast<QMouseEvent *>(zdarzenie)->button());
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void Edycja::ToolBar1Click(QObject *)
{
    okno.slad(QStringLiteral("1:784"));
    focus_edytora();
}

// --- status bar ---------------------------------------------------------------

namespace {
// Adds up panel widths from the left edge of the first panel until the sum passes the cursor. With
// a start at 0 and widths 100, 60 and 80, x = 120 is passed by the second sum, 160, and gives
// panel 1; x = 500 is passed by none and gives the last, 2. A cursor left of the panels gives 0,
// and a bar without panels gives -1, for which akcja_panelu does nothing.
int panel_pod_kursorem(TStatusBar *pasek)
{
    const int n = pasek->liczba_paneli();
    if (n == 0)
        return -1;
    const int x = pasek->mapFromGlobal(QCursor::pos()).x();
    int suma = pasek->panel(0)->x();
    for (int i = 0; i < n; ++i) {
        suma += pasek->panel(i)->width();
        if (suma > x)
            return i;
    }
    return n - 1;
}
} // namespace

void Edycja::StatusBar1DblClick(QObject *)
{
    okno.slad(QStringLiteral("1:9"));
    // The handler is also registered by name and gets no mouse event, so the position comes from
    // the cursor.
    akcja_panelu(panel_pod_kursorem(okno.StatusBar1));
}

void Edycja::StatusBar1MouseDown(QObject *, int przycisk)
{
    okno.slad(QStringLiteral("1:550"));
    if (przycisk == Qt::RightButton)
        akcja_panelu(panel_pod_kursorem(okno.StatusBar1));
}

void Edycja::akcja_panelu(int panel)
{
    // Panels 0, 2 and 7 have an action; other numbers fall through without effect.
    if (panel == 0) {
        if (QAction *a = okno.pozycja(QStringLiteral("MenuItem133")))
            a->trigger();
    } else if (panel == 2) {
        // Insert pressed and released, for the window's key handling to
        // switch between inserting and overwriting.
        QWidget *cel = QApplication::focusWidget();
        if (!cel)
            cel = okno.aktywny_edytor();
        if (cel) {
            // Posted events belong to Qt's queue, which deletes them after delivery, so they must
            // come from new and not be touched afterwards.
            QCoreApplication::postEvent(cel, new QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier));
            QCoreApplication::postEvent(cel, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier));
        }
    } else if (panel == 7) {
        pokaz_menu_edytora(1, QCursor::pos());
    }
}

// --- pop-up ---------------------------------------------------------------------

void Edycja::pokaz_menu_edytora(quint8 tryb, const QPoint &gdzie)
{
    QMenu *m = okno.popup(QStringLiteral("PM_SynEdit"));
    if (!m)
        return;
    // Set before popup(), because aboutToShow runs PM_SynEditPopup, which picks the items by this
    // value: 0 for the text, 1 for status panel 7, 2 for the gutter.
    tryb_menu_edytora = tryb;
    // Not modal: the mode goes back to 0 when the pop-up closes.
    m->popup(gdzie);
}

void Edycja::PM_SynEditPopup(QObject *nadawca)
{
    okno.slad(QStringLiteral("1:786"));
    // From aboutToShow the sender is the menu itself; a call through the register may bring
    // another object, and then the window's own pop-up is used.
    auto *m = qobject_cast<QMenu *>(nadawca);
    if (!m)
        m = okno.popup(QStringLiteral("PM_SynEdit"));
    if (!m)
        return;
    const QList<QAction *> pozycje = m->actions();
    const bool walidacja = !okno.ListBox1->isHidden();
    // The first three items go with the ListBox1 list. Modes 0 and 2 leave them as set here by
    // starting at index 3, while mode 1 decides about every item and overrides this.
    for (int i = 0; i < pozycje.size() && i < 3; ++i)
        pozycje[i]->setVisible(walidacja);
    static const QStringList dodatkowe_w_trybie2 = {
        QStringLiteral("MenuItem324"), QStringLiteral("MenuItem457"), QStringLiteral("MenuItem550"),
        QStringLiteral("MenuItem551"), QStringLiteral("MenuItem554"), QStringLiteral("MenuItem552")};
    for (int i = 0; i < pozycje.size(); ++i) {
        QAction *a = pozycje[i];
        // One menu serves all modes, so each opening sets visibility anew. Items are picked by
        // caption, and rewording one can change where it shows: the stem "zakładk" fits both
        // "zakładka" and "zakładki". Those listed in dodatkowe_w_trybie2 are found by object name
        // instead.
        switch (tryb_menu_edytora) {
        case 1:
            a->setVisible(a->text().contains(QStringLiteral("Język dokumentu:")));
            break;
        case 2:
            if (i >= 3)
                a->setVisible(a->text().contains(QStringLiteral("zakładk"))
                              || dodatkowe_w_trybie2.contains(a->objectName()));
            break;
        default:
            if (i >= 3)
                a->setVisible(true);
        }
    }
}

// --- idle ---------------------------------------------------------------------------

void Edycja::ApplicationProperties1Idle()
{
    // This runs each time the event loop is about to wait. A step that caused new events on every
    // pass would wake the loop again and keep it busy, so keep the work small and compare before
    // writing.
    if (!okno_zyje())
        return;
    TSynEdit *e = okno.aktywny_edytor();
    // The read-only state comes from the tab's flag, never from the title:
    // a path may well contain "[tylko do odczytu]". A command waiting for
    // the user (its box idles too) keeps the state it set (a save, say,
    // holds its document unchanged while it asks).
    const int indeks = okno.PageControl1->currentIndex();
    if (e && indeks >= 0 && indeks <= MAKS_KART && !(okno.polecenia && okno.polecenia->trwa())) {
        const bool tylko = okno.tylko_do_odczytu_kart.at(size_t(indeks));
        if (e->ReadOnly() != tylko)
            e->setReadOnly(tylko);
    }

    // The idle handler runs far more often than anyone toggles a lock key:
    // the keyboard is read at most ten times a second.
    if (przelaczniki && (!odczyt_przelacznikow_.isValid() || odczyt_przelacznikow_.elapsed() >= 100)) {
        // Passes within the next 100 ms reuse this reading. If no source is set in przelaczniki,
        // the stored state stays as it is.
        stan_przelacznikow_ = przelaczniki();
        odczyt_przelacznikow_.start();
    }
    const StanPrzelacznikow s = stan_przelacznikow_;
    const struct {
        int panel;
        bool wlaczony;
        const char *tekst;
    } przelaczniki_paneli[] = {{3, s.caps, " CAPS"}, {4, s.num, " NUM"}, {5, s.scroll, " SCROLL"}};
    for (const auto &p : przelaczniki_paneli) {
        const QString tekst = p.wlaczony ? QString::fromLatin1(p.tekst) : QString();
        if (okno.StatusBar1->tekst(p.panel) != tekst)
            okno.StatusBar1->ustaw_tekst(p.panel, tekst);
        if (p.wlaczony)
            edycja::dopasuj_panele(okno);
    }

    // isHidden() reflects the list's own hiding, so a minimised window does not make an open list
    // count as closed.
    const bool lista = !okno.ListBox1->isHidden();
    wlacz("MenuItem362", lista);
    wlacz("MenuItem366", lista);
    // Only switched off here; a visible list alone does not enable it.
    if (!lista)
        wlacz("MenuItem291", false);

    // The steps above work without an editor. With none active, the items below keep their last
    // state.
    if (!e)
        return;
    const bool cofnij = e->isUndoAvailable(), ponow = e->isRedoAvailable();
    for (const char *n : {"MenuItem40", "MenuItem88"})
        wlacz(n, cofnij);
    wlacz_przycisk("SpeedButton6", cofnij);
    for (const char *n : {"MenuItem41", "MenuItem89"})
        wlacz(n, ponow);
    wlacz_przycisk("SpeedButton5", ponow);

    // The selection group is switched only when "Wytnij" shows otherwise.
    const bool zaznaczenie = e->SelAvail();
    QAction *wytnij = okno.pozycja(QStringLiteral("MenuItem8"));
    // After a selection is made MenuItem8 is still off, so the whole group is switched on; on the
    // next pass the two agree and nothing is touched. If MenuItem8 does not exist, the group is
    // left alone.
    if (wytnij && wytnij->isEnabled() != zaznaczenie) {
        for (const char *n : grupa_zaznaczenia)
            wlacz(n, zaznaczenie);
        for (const char *n : przyciski_zaznaczenia)
            wlacz_przycisk(n, zaznaczenie);
    }

    if (!schowek_sprawdzony_) {
        const QMimeData *d = QGuiApplication::clipboard()->mimeData();
        // The clipboard may offer no data at all, or a text that is empty; paste stays disabled in
        // both cases. The answer holds until dataChanged clears schowek_sprawdzony_.
        schowek_ma_tekst_ = d && d->hasText() && !d->text().isEmpty();
        schowek_sprawdzony_ = true;
    }
    for (const char *n : {"MenuItem11", "MenuItem28"})
        wlacz(n, schowek_ma_tekst_);
    wlacz_przycisk("SpeedButton9", schowek_ma_tekst_);

    const bool zakladki = e->MaZakladki();
    wlacz("MenuItem347", zakladki);
    wlacz("MenuItem348", zakladki);

    // The sizes themselves are compared, not a flag set by zooming, so these turn off again
    // whichever way the font gets back to its standard size.
    const bool inny_rozmiar = rozmiar_czcionki(e) != edycja::standardowy_rozmiar_czcionki(okno);
    wlacz("MenuItem549", inny_rozmiar);
    wlacz("MenuItem552", inny_rozmiar);
    wlacz_przycisk("SpeedButton155", inny_rozmiar);
}
