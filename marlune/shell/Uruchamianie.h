// The start of the editor: the program entry (hand-over to a running
// instance, the windows, the shared block, scaling, the stored size), the
// one instance of every dialog, and what the main window does once it is
// on the screen (the deferred start-up of Timer1, the stored position, the
// Insert key's switch).
#pragma once

#include "Aplikacja.h"
#include "RejestrOkien.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class KlientAktualizacji;
class QApplication;
class QKeyEvent;
class QWidget;
class QWindow;
class TForm1;

namespace marlune {

inline const QString TYTUL_APLIKACJI = QString::fromLatin1(tytul_aplikacji);
inline const QString WERSJA_PROGRAMU = QString::fromLatin1(wersja_programu);
inline const QString USTAWIENIE_WIELU_KOPII =
    QStringLiteral("Pozwalaj uruchamiać wiele kopii programu jednocześnie");

// Makes the application object of the program.
using FabrykaAplikacji = std::function<std::unique_ptr<QApplication>(int &argc, char **argv)>;

} // namespace marlune

// The start-up side of the shell, one per main window.
class Uruchamianie : public QObject {
    Q_OBJECT
public:
    explicit Uruchamianie(TForm1 &okno);
    ~Uruchamianie() override;

    TForm1 &okno;

    // --- the dialogs Form2 .. Form60 ------------------------------------
    // Kept for the callers of the start-up side; the dialogs themselves live
    // in the window's RejestrOkien (shell/RejestrOkien.h).
    void zglos_okno(int numer, marlune::FabrykaOkna fabryka,
                    marlune::TworzenieOkna kiedy = marlune::TworzenieOkna::PrzyPierwszymUzyciu);
    QWidget *formularz(int numer);
    // The program entry's window pass: the dialogs that must exist at the
    // start (every other one is made on first use), the colour picker (52)
    // after the scaling.
    void utworz_okna();
    void utworz_okno_52();

    // --- deferred start-up ---------------------------------------------
    // The Insert key has put the editor into overwriting.
    bool tryb_nadpisywania = false;
    KlientAktualizacji *aktualizacja = nullptr;
    // The first tick opened a file named on the command line (its flag on
    // the window is cleared by then); reopening "auto" leaves it open.
    bool otwarto_plik_z_wiersza_polecen = false;

    void Timer1Timer();
    void FormShow();
    // Sets the "Pliki" tab to a root ("Dyski", "Pulpit", "Dokumenty"), a
    // folder and a filter number counted from 1: the start-up from the
    // stored settings, a session from its record. A folder that cannot be
    // selected leaves folder_panelu_plikow empty. Start-up (z_sesji false)
    // always sets the tree's root and takes an unknown filter as the first;
    // a session leaves any root but "Pulpit" and "Dokumenty" as it is, and
    // its filter "0" clears the choice, a number past the list keeps it.
    void przywroc_panel_plikow(const QString &korzen, const QString &folder, const QString &filtr,
                               bool z_sesji = false);
    void FormKeyDown(QKeyEvent *zdarzenie);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void tik_startu();
    void plik_z_wiersza_polecen();
    void dokument_html5();

    std::array<marlune::FabrykaOkna, 61> fabryki_;
    std::array<QPointer<QWidget>, 61> formularze_;
    QPointer<QWindow> okno_klawiszy_;
};

// The start-up state of the window, made on first use.
Uruchamianie &uruchamianie(TForm1 &okno);
// Handlers of the start-up side: the "Pomoc" menu, the update check, the
// Insert key, the show event; and the About and help windows.
void zarejestruj_uruchamianie(TForm1 &okno);

namespace marlune {

// "Window height" and "Window width": both "max" maximise; otherwise the
// height and then the width, stopping at the first value that is no number.
void przywroc_rozmiar_okna(TForm1 &okno);

// The application object as the program sets it up: its name and version,
// Qt's own texts in Polish, and Polish (Poland) as the default locale, so
// the dates, numbers and sizes of Qt's dialogs and controls are Polish
// whatever the system's locale. Machine-readable text never goes through
// the default locale.
void przygotuj_aplikacje(QApplication &aplikacja);

// The program: hands its parameters to a running instance or becomes the
// running instance. `aplikacja` makes the application object. A hand-over
// that gets no answer is told to the user and ends with 1.
int uruchom_program(int &argc, char **argv, const FabrykaAplikacji &aplikacja);
// How long a later start waits for the running instance's answer (tests
// shorten it).
extern int limit_przekazania_ms;

} // namespace marlune
