// The rest of the documents subsystem: the tab strip under the mouse and
// its menu states, the recent-files menu commands, renaming, trashing and
// protecting the active file, opening the file named at the caret, and
// loading a document from the Internet. The name dialog TForm43 is shared
// with the file browser and the session commands (Unit43.h).
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class TForm1;
class TForm37;
class TForm43;

// State of these commands, one per main window (a child of the window).
class DokumentyDodatki : public QObject {
    Q_OBJECT
public:
    explicit DokumentyDodatki(TForm1 &okno);
    ~DokumentyDodatki() override;

    TForm1 &okno;

    TForm37 *Form37() const;   // "Wczytaj z Internetu", made on first use
    TForm43 *Form43() const;   // the name dialog, made on first use

    // Tab picked up by the last left press on the tab strip: its page and
    // its index then; -1 after a finished drop.
    int przeciagana_karta = -1;
    QPointer<QWidget> przeciagana_strona;
    // A left press may turn into a drag once the pointer has moved far
    // enough; `trwa_przeciaganie` once it has.
    bool przeciaganie_mozliwe = false;
    bool trwa_przeciaganie = false;
    QPoint punkt_nacisniecia;
};

// The state of the window; throws std::logic_error before registration.
DokumentyDodatki &dokumenty_dodatki(const TForm1 &okno);

// Creates the state, binds the tab strip's mouse events and registers the
// handlers of these commands. Call after zarejestruj_dokumenty.
void zarejestruj_dokumenty_dodatki(TForm1 &okno);
