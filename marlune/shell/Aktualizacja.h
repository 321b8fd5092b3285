// The update check: once automatically after start-up and from the menu
// command "Sprawdź, czy jest nowsza wersja programu". Each check runs on a
// thread of its own that is never waited for; Orvo asks the user its
// questions from there. Everything that touches a window or an editor is
// handed to the GUI thread, and the check waits for it.
//
// When the user has agreed and no document is modified, the updater is
// started with the program id (and "1" for a check from the menu) and the
// main window is closed.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TForm1;

class KlientAktualizacji : public QObject {
    Q_OBJECT
public:
    explicit KlientAktualizacji(TForm1 &okno);
    ~KlientAktualizacji() override;

    TForm1 &okno;
    QString program;              // the application title, "Marlune"
    QString wersja;               // the version text, "8.6"
    QString sciezka_aktualizatora; // program folder + "nuvator"

    // The automatic check has run in this run.
    bool aktualizacja_sprawdzona() const;
    // The manual check's no-answer flag (1 until Orvo shows a message).
    bool brak_odpowiedzi() const;
    // A check whose thread has not ended yet.
    bool trwa_sprawdzanie() const;
    // GUI thread: runs the event loop until no check runs (their last
    // steps run on this thread), whatever their number; returns at once
    // when none does. The program's end waits here.
    void zaczekaj_na_koniec_sprawdzania();

    // Starts the automatic check on a new thread; it ends at once when the
    // automatic check has already run in this run.
    void watek_automatycznego_sprawdzania_aktualizacji();
    // The menu command: the 4 s timer and the manual check on a new thread.
    void MenuItem255Click(QObject *nadawca);
    void TimerUaktTimer();

    // GUI thread: makes every document tab active in turn; at the first
    // modified one tells the user and answers true.
    bool sprawdz_niezapisane();
    // GUI thread: starts the updater; an updater that cannot be started is
    // reported and false comes back.
    bool uruchom_aktualizator(bool z_menu);
    // GUI thread: the menu command's caption and state while checking or idle.
    void ustaw_pozycje_menu(bool sprawdzanie);

    struct Wspolne;

signals:
    // A check's thread has finished its work (GUI thread), emitted once the
    // check no longer counts as running: trwa_sprawdzanie() then tells
    // whether another one still does.
    void sprawdzanie_zakonczone();

private:
    std::shared_ptr<Wspolne> wspolne_;
};

namespace marlune {
inline const QString MENU_SPRAWDZ = QStringLiteral("Sprawdź, czy jest nowsza wersja programu");
inline const QString MENU_TRWA = QStringLiteral("Trwa sprawdzanie, czy jest nowsza wersja programu");
inline const QString KOMUNIKAT_ZAPISZ_PRZED_AKTUALIZACJA = QStringLiteral(
    "Przed wykonaniem aktualizacji programu należy zapisać wszystkie zmodyfikowane pliki.\r\n"
    "Zapisz i spróbuj ponownie.");
inline const QString KOMUNIKAT_BRAK_SERWERA =
    QStringLiteral("Nie można połączyć się z serwerem aktualizacyjnym.");
// The name a check's thread gives itself (the system's list of threads
// shows it; at most 15 bytes).
inline constexpr char WATEK_SPRAWDZANIA[] = "sprawdzanie";
// The updater's file as a program of this folder.
QString domyslna_sciezka_aktualizatora();
} // namespace marlune
