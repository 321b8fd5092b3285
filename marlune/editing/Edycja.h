// Editing commands and search: the Edit menu and the editor pop-up, the
// editor, status-bar and idle events, find, replace, go to line and the
// matching bracket, bookmarks 0 to 9, the selection transforms and sorting
// lines. One `Edycja` per main window (TForm1::edycja) holds the state the
// commands share.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

class QAction;
class QDialog;
class QMenu;
class TForm1;
class TForm8;
class TForm9;
class TForm15;
class TForm50;
class TSynEdit;

namespace marlune {

// Caps Lock, Num Lock and Scroll Lock as the keyboard shows them.
struct StanPrzelacznikow {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};
// Reads the lock LEDs of the keyboards the system knows; all off when none
// can be read.
StanPrzelacznikow odczytaj_przelaczniki();

// The text size of an editor in points, zoom included, and setting it.
int rozmiar_czcionki(const TSynEdit *edytor);
void ustaw_rozmiar_czcionki(TSynEdit *edytor, int punkty);

// The partner of the quote at `pozycja` of a line whose characters have the
// given highlighter styles, or -1 (see "Znajdź odpowiadający nawias lub
// cudzysłów").
int odpowiadajacy_cudzyslow(QStringView linia, const QList<int> &style, int pozycja);

} // namespace marlune

class Edycja : public QObject {
    Q_OBJECT
public:
    explicit Edycja(TForm1 &okno);
    ~Edycja() override;

    TForm1 &okno;

    // --- search state, shared by find and replace ---------------------------
    QString szukany_tekst;             // what "Znajdź następny" looks for
    bool wyszukiwanie_rozpoczete = false; // a dialog accepted its input
    int karta_wyszukiwania = 0;        // tab of the last match through all tabs
    quint32 opcje_szukania = 0;
    quint8 tryb_zamiany = 0;           // 1 "Zamień", 2 "Zamień wszystko"

    // Which items the editor pop-up shows: 0 all, 1 the document languages
    // (status bar), 2 bookmarks, to-do list and zoom (gutter).
    quint8 tryb_menu_edytora = 0;

    // The replace, go-to-line, find and sort dialogs, made on first use.
    TForm8 *Form8() const;
    TForm9 *Form9() const;
    TForm15 *Form15() const;
    TForm50 *Form50() const;

    // Where the lock keys are read; tests replace it (and call
    // odswiez_przelaczniki() so that the next idle pass reads at once).
    std::function<marlune::StanPrzelacznikow()> przelaczniki = marlune::odczytaj_przelaczniki;
    void odswiez_przelaczniki() { odczyt_przelacznikow_.invalidate(); }

    // Connects the editor's events (status, focus, keys, mouse, wheel, the
    // pop-up). Every tab's editor goes through it once; later calls do nothing.
    void podlacz_edytor(TSynEdit *edytor);

    // --- Edit menu --------------------------------------------------------------
    void MenuItem40Click(QObject *nadawca);   // undo
    void MenuItem41Click(QObject *nadawca);   // redo
    void MenuItem8Click(QObject *nadawca);    // cut
    void MenuItem24Click(QObject *nadawca);
    void MenuItem10Click(QObject *nadawca);   // copy
    void MenuItem27Click(QObject *nadawca);
    void MenuItem11Click(QObject *nadawca);   // paste
    void MenuItem28Click(QObject *nadawca);
    void MenuItem12Click(QObject *nadawca);   // delete
    void MenuItem25Click(QObject *nadawca);
    void MenuItem20Click(QObject *nadawca);   // select all
    void MenuItem26Click(QObject *nadawca);
    void MenuItem121Click(QObject *nadawca);  // select line
    void MenuItem580Click(QObject *nadawca);  // duplicate line
    void MenuItem581Click(QObject *nadawca);
    void MenuItem254Click(QObject *nadawca);  // indent
    void MenuItem257Click(QObject *nadawca);  // unindent
    void MenuItem548Click(QObject *nadawca);  // zoom in, every tab
    void MenuItem553Click(QObject *nadawca);  // zoom out
    void MenuItem549Click(QObject *nadawca);  // standard size
    void MenuItem683Click(QObject *nadawca);  // non-printing characters
    void SpeedButton57Click(QObject *nadawca);
    void MenuItem7Click(QObject *nadawca);    // the "Edycja" menu opens
    void PM_SynEditPopup(QObject *nadawca);   // the editor pop-up opens

    // --- events -----------------------------------------------------------------
    void ApplicationProperties1Idle();
    void StatusBar1DblClick(QObject *nadawca);
    void StatusBar1MouseDown(QObject *nadawca, int przycisk);
    // What a double click or right press on a status panel does.
    void akcja_panelu(int panel);
    void SynEdit1Enter(TSynEdit *edytor);
    void SynEdit1StatusChange(TSynEdit *edytor);
    void ToolBar1Click(QObject *nadawca);

    // --- find and replace ---------------------------------------------------------
    void MenuItem131Click(QObject *nadawca);  // "Znajdź"
    void MenuItem147Click(QObject *nadawca);  // "Znajdź następny"
    void MenuItem132Click(QObject *nadawca);  // "Zamień"
    // The question before each replacement: Yes, No or Cancel.
    int SynEdit1ReplaceText(TSynEdit *edytor);

    // --- go to line, matching bracket -----------------------------------------------
    void MenuItem133Click(QObject *nadawca);
    void MenuItem687Click(QObject *nadawca);

    // --- bookmarks ----------------------------------------------------------------------
    void przelacz_zakladke(int nr);   // "Ustaw/usuń zakładkę" > nr
    void idz_do_zakladki(int nr);     // "Idź do zakładki" > nr
    void MenuItem347Click(QObject *nadawca);

    // --- selection transforms and sorting -----------------------------------------------
    // Rewrites the selection of the active editor with `przeksztalcenie` as one
    // undo step, keeping the view where it was.
    void przeksztalc_zaznaczenie(const QString &slad, QString (*przeksztalcenie)(const QString &));
    void MenuItem590Click(QObject *nadawca);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void zarejestruj();
    void wlacz(const char *nazwa, bool wlaczona);
    void wlacz_przycisk(const char *nazwa, bool wlaczony);
    void focus_edytora();
    // The find or replace dialog; whether it started a search (the editor
    // has the focus back either way, the search options are cleared).
    bool rozpocznij_wyszukiwanie(QDialog *dialog);
    void zmien_rozmiar_wszystkich(int krok);
    void ustaw_znaki_niedrukowalne(bool widoczne);
    void pokaz_menu_edytora(quint8 tryb, const QPoint &gdzie);
    bool klawisz_delete();
    void zaplanuj_stan(TSynEdit *e);
    // The "*" of the caption of the tab `e` is in, when it is not the
    // active one (the active tab's comes with the status refresh).
    void oznacz_karte(TSynEdit *e);
    bool szukaj_w_edytorze(TSynEdit *e, const QString &szukany, const QString &zamiennik,
                           quint32 opcje, int *wynik);
    void koniec_szukania_bez_wyniku(const QString &tekst);

    // False once the window has begun to be destroyed: its widgets still
    // send events then, but its own members are gone.
    bool okno_zyje() const;

    QObject *obiekt_okna_ = nullptr;
    marlune::StanPrzelacznikow stan_przelacznikow_;
    QElapsedTimer odczyt_przelacznikow_;
    bool schowek_ma_tekst_ = false;
    bool schowek_sprawdzony_ = false;
    QPointer<TSynEdit> stan_do_odswiezenia_;
    bool stan_zaplanowany_ = false;
};

// Registers the handlers of this subsystem and creates its state.
void zarejestruj_edycje(TForm1 &okno);
