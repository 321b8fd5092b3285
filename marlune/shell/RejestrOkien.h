// The dialogs Form2 .. Form60 of a main window: each subsystem tells how
// its dialog is made, and the one instance is made the first time anybody
// asks for it and kept for the rest of the run, so a dialog keeps what the
// user left in it between showings. Depends on nothing but Qt, so every
// subsystem (and the start-up) can use it without depending on the others.
#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QWidget;

namespace marlune {

// Makes the one instance of dialog N (parented to the main window).
using FabrykaOkna = std::function<QWidget *()>;

// When a dialog is made: on first use (almost all), or by the start-up's
// window pass because making it has an effect the start-up relies on.
enum class TworzenieOkna { PrzyPierwszymUzyciu, PrzyStarcie };

} // namespace marlune

class RejestrOkien : public QObject {
    Q_OBJECT
public:
    static constexpr int NAJWYZSZY_NUMER = 60;

    explicit RejestrOkien(QObject &okno);

    // Numbers outside 0 .. 60 throw std::out_of_range; 0 and 1 are never
    // registered (1 is the main window).
    void zglos_okno(int numer, marlune::FabrykaOkna fabryka,
                    marlune::TworzenieOkna kiedy = marlune::TworzenieOkna::PrzyPierwszymUzyciu);
    // The instance of dialog N, made now when it has not been made yet.
    // Null when nobody registered N.
    QWidget *formularz(int numer);
    // The instance only when it has been made already.
    QWidget *istniejacy(int numer) const;
    bool zgloszony(int numer) const;
    bool przy_starcie(int numer) const;
    int liczba_zgloszonych() const;
    int liczba_utworzonych() const;

    // Runs `krok` on dialog N once it exists: at once when it has been made,
    // otherwise right after it is made (before the caller gets it). Nothing
    // happens for a number nobody registered.
    void po_utworzeniu(int numer, std::function<void(QWidget *)> krok);
    // Runs for every dialog made from now on, before its own steps.
    void ustaw_obrobke(std::function<void(int numer, QWidget *)> obrobka);

    // Runs for every registry made from now on, before anything is
    // registered in it (a benchmark fills the numbers with stand-ins, which
    // the subsystems' own registrations then replace). Returns the previous.
    using Poczatek = std::function<void(RejestrOkien &)>;
    static Poczatek ustaw_poczatek(Poczatek poczatek);

    // Makes the dialogs registered as made at the start, in number order;
    // `pomin` is left for later (the colour picker comes after the scaling).
    void utworz_przy_starcie(int pomin = -1);

private:
    struct Wpis {
        marlune::FabrykaOkna fabryka;
        marlune::TworzenieOkna kiedy = marlune::TworzenieOkna::PrzyPierwszymUzyciu;
        QPointer<QWidget> okno;
        std::vector<std::function<void(QWidget *)>> kroki;
    };
    std::array<Wpis, NAJWYZSZY_NUMER + 1> wpisy_;
    std::function<void(int, QWidget *)> obrobka_;
};

// The registry of the window, made on first use (a child of the window).
RejestrOkien &rejestr_okien(QObject &okno);
