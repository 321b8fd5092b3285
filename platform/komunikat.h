// The one message box of the program family, with the Windows button and
// icon codes the callers were written against. Tests replace the box with
// a recorder that answers from a script, so no test ever waits on a modal
// window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform {

enum KomunikatFlagi : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

enum KomunikatOdpowiedz : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

struct Komunikat {
    QString tekst;
    QString tytul;
    unsigned flagi = 0;
    QWidget *wlasciciel = nullptr;
};

// Replaces the real box, and answers where it would: called off the GUI
// thread, it runs on the GUI thread while the caller waits. Returns the
// previous handler (empty: the real box).
using ObslugaKomunikatu = std::function<int(const Komunikat &)>;
ObslugaKomunikatu ustaw_obsluge_komunikatow(ObslugaKomunikatu obsluga);

// For tests: records every message and answers from a queue; when the queue
// is empty it answers with `domyslna` (or the box's first button when 0).
class RejestratorKomunikatow {
public:
    RejestratorKomunikatow();
    ~RejestratorKomunikatow();
    RejestratorKomunikatow(const RejestratorKomunikatow &) = delete;
    RejestratorKomunikatow &operator=(const RejestratorKomunikatow &) = delete;

    void odpowiadaj(std::initializer_list<int> odpowiedzi);
    void ustaw_domyslna(int odpowiedz) { domyslna_ = odpowiedz; }
    std::vector<Komunikat> komunikaty() const;
    QStringList teksty() const;
    Komunikat ostatni() const;
    void wyczysc();

private:
    struct Dane;
    Dane *d_;
    int domyslna_ = 0;
    ObslugaKomunikatu poprzednia_;
};

// Puts the text into the real box as plain text: a name taken from a
// document ("<img src=x>") shows as written, never as markup.
void ustaw_tekst_komunikatu(QMessageBox &box, const QString &tekst);

// The first button of a box of the given flags (IDOK, IDYES, IDABORT, IDRETRY).
int pierwszy_przycisk(unsigned flagi);

} // namespace platform

// Shows a modal message box owned by `wlasciciel` and returns the button
// pressed (platform::IDOK, IDYES, ...). Safe to call from any thread: off the
// GUI thread the box is shown by the GUI thread while the caller waits.
int pokaz_komunikat(QWidget *wlasciciel, const QString &tekst, const QString &tytul,
                    unsigned flagi);
