// Saved sessions in the main window: the list of session names with the
// twenty slots of "Plik" > "Sesje", saving the open documents as a session
// (and as "auto" at close), opening a session or one of its files, the
// manager (TForm58), the deletion chooser (TForm60), the toolbar's copy of
// the menu and the reopening of "auto" after start (Timer2).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;
class TForm1;
class TForm58;
class TForm60;

class StanSesji : public QObject {
    Q_OBJECT
public:
    explicit StanSesji(TForm1 &okno);

    TForm1 &okno;

    // Slots 1 to 21 (index 0 unused); slots 1 to 20 are the menu's.
    std::array<QString, 22> nazwy_sesji;
    quint8 liczba_sesji = 0;
    // Set by the chooser when it deleted a session for a save.
    bool sesja_usunieta = false;

    // Slots 1 to 20, empty ones included.
    QStringList nazwy_menu() const;

    TForm58 *Form58() const;
    TForm60 *Form60() const;

    // Mode 2 also refills the manager's session list.
    void wczytaj_nazwy_sesji(quint8 tryb);
    // `wlasciciel` owns the boxes; the manager's window limits the save to a
    // message at 20 sessions.
    void zapisz_biezaca_sesje(QWidget *wlasciciel);
    void zapisz_sesje_auto();
    // `zamknij_karty` false keeps the open documents (a file given on the
    // command line at start-up) and opens the session beside them.
    void otworz_sesje(const QString &nazwa, QWidget *wlasciciel, bool zamknij_karty = true);
    void otworz_plik_z_sesji(const QString &sciezka, QWidget *wlasciciel);
    // Fills the manager's file and data lists from its selected session.
    void wczytaj_dane_sesji(QWidget *wlasciciel);

    // Menu and toolbar.
    void slot_sesji_kliknieto(int slot);  // MenuItem990Click .. MenuItem1009Click
    void MenuItem1011Click();             // "Menedżer sesji"
    void MenuItem1012Click();             // "Zapisz bieżącą sesję"
    void SpeedButton151Click();           // "Sesje" on the toolbar
    void Timer2Timer();

private:
    void otworz_sesje_przy_starcie();
};

StanSesji &stan_sesji(TForm1 &okno);
void zarejestruj_zapisane_sesje(TForm1 &okno);

namespace marlune::sesje {
// Component names of slot s (1 to 20) in the main menu and the pop-up.
QString pozycja_slotu(int slot);
QString pozycja_slotu_popup(int slot);
} // namespace marlune::sesje
