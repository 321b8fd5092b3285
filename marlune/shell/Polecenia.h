// One command at a time. Every command of the main window passes here:
// handlers run by name (TForm1::uruchom; the window's close request gives
// the quit command), the tab bar's choice of a tab, files handed over by
// a second start or dropped, and the start-up's ticks. A command given
// while another runs (a file being read, a question or dialog of a
// command shown: a screen reader's actions pass a modal box) waits until
// that one ends; what the running command itself calls runs at once, as
// always. The two are told apart by the event loop: a command that
// arrives through the loop of a box the running command shows comes at a
// deeper loop level than the command that showed it. Waiting commands run
// in the order given, one per turn of the event loop, each on the tab
// that was active when it was given (the commands waiting before it
// counted as done): that tab is made active again first, and a command
// that needs its tab does nothing once the tab is gone. An item chosen
// from a menu (a pop-up's, the menu bar's) acts the same way on the tab
// that was active when the menu opened, whatever a screen reader made
// active while it was open. Once the quit has asked its last question
// nothing more runs, given or waiting.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QWidget;
class TForm1;

namespace marlune {

class Polecenia : public QObject {
    Q_OBJECT
public:
    // Whether a command acts on the active tab (most do) or needs none (a
    // new document, an open, quitting, all tabs at once).
    enum class Karta { Potrzebna, Zbedna };
    // The user's commands, or what comes from outside: a second start's
    // hand-over and dropped files, which also wait while a window of no
    // command keeps the program modal and until the start-up has run, and
    // which leave the tab of the commands waiting after them as it was.
    enum class Zrodlo { Uzytkownik, Zewnatrz };

    explicit Polecenia(TForm1 &okno);

    // Runs the command now, or keeps it for when the running one (and the
    // ones given before) have ended; true when it ran now.
    // Once the quit has asked its last question nothing more runs: the
    // program is ending, and a command would change what it was asked about.
    bool wykonaj(std::function<void()> polecenie, Karta karta = Karta::Potrzebna,
                 Zrodlo zrodlo = Zrodlo::Uzytkownik);
    // The tab bar's choice of a tab (a press, a key, the wheel, a screen
    // reader's action), as a command of its own.
    bool wybierz_karte(QWidget *strona);
    // A timer's tick: runs it as a command when no command runs; false
    // otherwise, and the timer tries again at its next tick.
    bool gdy_wolne(const std::function<void()> &polecenie);
    // Runs `polecenie` now: inside the command running, or as the command
    // running when none does, so that what is given meanwhile waits (a
    // routine any command may call, such as the open routine).
    void jako_polecenie(const std::function<void()> &polecenie) { uruchom_teraz(polecenie); }
    // Runs `wywolanie` as the running command's own doing: a handler it
    // runs by name, a menu item it fires. What that gives runs at once, also
    // from inside a dialog of the command (a session opened from the
    // session manager closes and opens tabs there and then); only what
    // comes through a deeper loop still waits.
    void wlasne(const std::function<void()> &wywolanie);
    // Runs `wywolanie`, an item of `menu` chosen (a click, a key, a screen
    // reader's press, which leaves the menu open): the commands it gives
    // act on the tab that was active when the menu opened, whatever was
    // made active while it was open; once that tab is gone, a command that
    // needs it does nothing. Inside a running command it is that command's
    // own doing, as always. A null `menu`: the menu of the call around it.
    void z_menu(const QObject *menu, const std::function<void()> &wywolanie);

    // A command runs (it may wait for the user).
    bool trwa() const { return glebokosc_ > 0; }
    // Commands given and not run yet.
    qsizetype czekajace() const { return qsizetype(kolejka_.size()); }
    bool wolne() const { return !trwa() && kolejka_.empty(); }
    // A command given now would run now.
    bool teraz(Zrodlo zrodlo = Zrodlo::Uzytkownik) const;
    // The prefix of the warning given for a command held back though a
    // dialog of the running command gave it: a call site that runs a
    // handler or fires an item as that command's own doing and does not say
    // so (TForm1::uruchom_wewnatrz, TForm1::wyzwol_wewnatrz, wlasne). Every
    // build has the check: it costs a switch on each event's type.
    static constexpr const char *OSTRZEZENIE_WLASNE = "Polecenia: held back, though given from inside";
    // A waiting command will act on this page: an open run before it must
    // not take it for its file.
    bool czeka_na(const QWidget *strona) const;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    using Miejsce = std::shared_ptr<QPointer<QWidget>>;
    struct Czekajace {
        std::function<void()> polecenie;
        Miejsce karta;     // the tab it acts on
        Miejsce karta_po;  // the tab active once it has run: the next one's
        bool potrzebna = true;
        bool zewnetrzne = false;
    };

    // Runs `polecenie` as the command now running (or inside it).
    void uruchom_teraz(const std::function<void()> &polecenie);
    void zaplanuj();
    void nastepne();
    bool musi_czekac() const;
    bool zywa(const QWidget *strona) const;
    void odloz(std::function<void()> polecenie, Karta karta, Zrodlo zrodlo, QWidget *cel = nullptr);
    bool na_karcie_menu(std::function<void()> polecenie, Karta karta);

    TForm1 &okno_;
    int glebokosc_ = 0;
    int poziom_ = 0;         // the loop level of the command running
    int poziom_wlasny_ = -1; // a command's own doing runs at this loop level
    std::deque<Czekajace> kolejka_;
    Miejsce widok_;   // the tab the next command given is to act on
    QTimer ponow_;    // a command from outside waits for the window
    bool zaplanowane_ = false;
    // The last input (a click, a key) to a dialog while a command runs, and
    // the loop level it came at; forgotten when the loop of that level
    // waits again, its handling over.
    QPointer<QWidget> okno_wejscia_;
    int poziom_wejscia_ = -1;
    // The menu open (the first of a chain: a submenu is its own), the tab
    // active when it opened; kept until the loop turns after it closes,
    // for the item a click chose, which comes after the close.
    QPointer<const QObject> menu_;
    QPointer<QWidget> karta_menu_;
    // The menu whose item runs now (z_menu).
    const QObject *menu_pozycji_ = nullptr;
};

} // namespace marlune
