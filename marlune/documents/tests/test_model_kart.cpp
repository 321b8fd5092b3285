// The tabs against a small model: seeded random sequences of opens (by the
// dialog and by a second start's hand-over, with the code page asked or
// not), new documents, the next and previous tab, clicks on tabs, closing
// (one, the others, all, the saved ones), moving tabs, saves, "Zapisz
// jako...", renames, deletions, typing and other programs' changes, with
// commands given while an open, a save or a close asks its question, as a
// screen reader's actions come inside the box's loop. After every step each
// tab is compared with the model (path, caption, text, modified mark, code
// page; the title of the active one), the questions asked with those the
// model expects, and every file of the folder with the model's: a save
// writes its own document into its own file only.
#include "ProgramTestow.h"

#include "Rozmowa.h"
#include "WspolneDodatki.h"

#include "shell/JednaKopia.h"
#include "shell/Polecenia.h"

#include <QAccessible>
#include <QDir>
#include <QRandomGenerator>
#include <QSplitter>
#include <map>
#include <optional>
#include <set>

using R = test::Rozmowa::Rodzaj;

namespace {

// Runs a simplified model of the tabs first and the real window second, then compares the two. For
// one step `losuj()` draws a `KrokModelu` from the model's state, `ModelKart::krok()` works out
// the new state and the questions with their answers, and those answers are scripted into
// `rozmowa_` before `wykonaj()` drives the window. The order matters, since a box opened by the
// program has to find its answer waiting. Both the steps and the model's answers come from the one
// generator `los_`, so a seed fixes the whole sequence, and one more or one fewer draw changes
// what follows it.
const QString UTF8_MODELU = QStringLiteral(" Kodowanie: UTF-8");
const QString ISO_MODELU = QStringLiteral(" Kodowanie: ISO-8859-2");
// The model looks for the word "charset" in a file's bytes to decide that no code page is asked;
// this line supplies it.
const QByteArray META_MODELU = "<meta charset=\"utf-8\">\n";

// --- the steps ---------------------------------------------------------------

enum class RodzajKroku {
    // The order is that of the table in `nazwa_rodzaju()`, which is indexed by the value. A kind
    // added in the middle needs its name at the same place there.
    OtworzOknem, Przekazanie, Nowy, Nastepna, Poprzednia, Kliknij, Zamknij, ZamknijInne, ZamknijWszystkie,
    ZamknijZapisane, Przesun, Zapisz, ZapiszJako, ZmienNazwe, Usun, Wpisz, ZmianaNaDysku,
    // given only during a question
    KliknijCzytnik,
};

const char *nazwa_rodzaju(RodzajKroku r)
{
    static const char *const nazwy[] = {"otwórz oknem", "przekazanie", "nowy", "następna", "poprzednia",
                                        "kliknij", "zamknij", "zamknij inne", "zamknij wszystkie",
                                        "zamknij zapisane", "przesuń", "zapisz", "zapisz jako", "zmień nazwę",
                                        "usuń", "wpisz", "zmiana na dysku", "czytnik naciska kartę"};
    return nazwy[int(r)];
}

// A command given during a question.
struct WstawkaModelu {
    RodzajKroku rodzaj;
    // Drawn with the step, before the number of tabs at the question is known, so the modulo is
    // taken later by model and program alike: 10 with four tabs presses tab 2.
    quint32 los = 0;    // KliknijCzytnik: the tab pressed, this modulo the tabs there are then
    QString plik;       // Przekazanie
};

struct KrokModelu {
    RodzajKroku rodzaj;
    QString plik;       // a file to open, a name to save as or rename to
    // -1 marks a number the step doesn't use, and `opis()` leaves it out.
    int a = -1, b = -1; // tabs (a click, a move)
    QByteArray tresc;   // what another program writes
    std::vector<WstawkaModelu> wstawki;
    // The step as text for a failure message, so that it can be followed by hand: a move with a =
    // 2 and b = 0 reads "przesuń 2->0", and the commands given in a question follow in brackets.
    QString opis() const
    {
        QString s = QString::fromUtf8(nazwa_rodzaju(rodzaj));
        if (!plik.isEmpty())
            s += QLatin1Char(' ') + QFileInfo(plik).fileName();
        if (a >= 0)
            s += QStringLiteral(" %1").arg(a);
        if (b >= 0)
            s += QStringLiteral("->%1").arg(b);
        for (const WstawkaModelu &w : wstawki) {
            s += QStringLiteral(" [w pytaniu: ") + QString::fromUtf8(nazwa_rodzaju(w.rodzaj));
            if (w.rodzaj == RodzajKroku::KliknijCzytnik)
                s += QStringLiteral(" #%1").arg(w.los);
            if (!w.plik.isEmpty())
                s += QLatin1Char(' ') + QFileInfo(w.plik).fileName();
            s += QLatin1Char(']');
        }
        return s;
    }
};

// One question as the model expects it, with the answer the test gives.
struct PytanieModelu {
    // The kind and `zawiera` are checked against what the program asked; the button and
    // `odpowiedz` are what it is given. An empty `zawiera` leaves the text unchecked.
    R rodzaj;
    int przycisk = 0;
    QString odpowiedz;         // a code page, a file, a name; empty: cancelled
    QString zawiera;           // part of the question's text
    std::vector<WstawkaModelu> wstawki;
};

// --- the model -----------------------------------------------------------------

struct DokModelu {
    // Stays with the document while its index changes through moves and closings, so loops that
    // close tabs and commands that wait hold this and look the index up with `indeks()`.
    int id = 0;
    QString sciezka;           // empty: untitled
    QString tekst;
    bool zmieniony = false;
    QString kodowanie = UTF8_MODELU;
    // Used when writing, to end a last line that has no line end. Untitled documents have "\r\n",
    // opened ones "\n", as the files in the pool are written with "\n".
    QString eol = QStringLiteral("\r\n");
    // Empty until the first read or write. `zapisz()` compares it with the disk to notice another
    // program's change.
    std::optional<QByteArray> znane; // the bytes the editor last read or wrote there
};

// The expected state of tabs and folder. There is at least one tab at any time: closing the last
// one empties it in place, which is why `akt()` and the modulo by `n()` need no check.
struct ModelKart {
    std::vector<DokModelu> karty;
    int aktywna = 0;
    std::map<QString, QByteArray> dysk;
    int nastepny_id = 1;
    int wpisy = 0;                   // the marks typed so far
    std::vector<PytanieModelu> pytania;    // expected in this step
    // Points to the test's own generator, so answers drawn here and steps drawn in `losuj()` share
    // one stream. Assigning a fresh model clears it, so it has to be set again before the first
    // step.
    QRandomGenerator *los = nullptr;
    std::function<QString()> nowa_nazwa; // a file name never used before
    bool pierwsze_pytanie = false;   // the step's first question is still to come
    std::vector<WstawkaModelu> wstawki;    // given at it
    // While it is set, no answer is drawn: a code page is UTF-8, "Zapisz jako..." is cancelled,
    // and the questions about an overwrite and about unsaved changes get No.
    bool w_kolejce = false;          // a waiting command runs: its answers are fixed

    int n() const { return int(karty.size()); }
    // The reference is good until `karty` grows or shrinks. Callers that may add a tab take it
    // after `karta_na_dokument()`, not before.
    DokModelu &akt() { return karty[size_t(aktywna)]; }
    int indeks(int id) const
    {
        for (int i = 0; i < n(); ++i)
            if (karty[size_t(i)].id == id)
                return i;
        return -1;
    }
    // The tab that holds path `p`, or -1. Untitled tabs have an empty path and so don't match a
    // real file.
    int otwarta(const QString &p) const
    {
        for (int i = 0; i < n(); ++i)
            if (karty[size_t(i)].sciezka == p)
                return i;
        return -1;
    }
    bool nietknieta() const
    {
        const DokModelu &d = karty[size_t(aktywna)];
        return d.sciezka.isEmpty() && !d.zmieniony;
    }
    // The bytes a save writes: a last line without a line end gets one, while an empty text stays
    // an empty file. "[3]" in a new document becomes "[3]\r\n". The document's own text is left as
    // it was, so the next typing still follows "[3]" directly.
    static QByteArray do_zapisu(const DokModelu &d)
    {
        QString t = d.tekst;
        if (!t.isEmpty() && !t.endsWith(d.eol))
            t += d.eol;
        return t.toUtf8();
    }

    // A question: at the step's first one, the commands given during it,
    // and the tabs as they stand then.
    void pytaj(R rodzaj, int przycisk, const QString &odpowiedz, const QString &zawiera = {})
    {
        PytanieModelu p{rodzaj, przycisk, odpowiedz, zawiera, {}};
        if (pierwsze_pytanie) {
            pierwsze_pytanie = false;
            // The commands go with one question of the step. Clearing the flag first keeps later
            // questions, such as a "Zapisz jako..." after "Zapisz", from giving them again.
            p.wstawki = wstawki;
            // Ids, not indexes, since the step may still close or add tabs before the waiting
            // commands run. For an open or a new document the tab it took is already the active
            // one here.
            aktywna_przy_pytaniu = akt().id;
            karty_przy_pytaniu.clear();
            for (const DokModelu &d : karty)
                karty_przy_pytaniu.push_back(d.id);
        }
        pytania.push_back(p);
    }
    int aktywna_przy_pytaniu = -1;
    std::vector<int> karty_przy_pytaniu;

    // The answer to the code page question: of four draws one cancels, one gives ISO-8859-2 and
    // two give UTF-8. A waiting command returns before drawing, so it uses up no random number.
    QString los_kodowanie()
    {
        if (w_kolejce)
            return QStringLiteral("UTF-8");
        const int k = int(los->bounded(4));
        return k == 0 ? QString() : k == 1 ? QStringLiteral("ISO-8859-2") : QStringLiteral("UTF-8");
    }
    // A cancelled question, an empty answer, leaves the label of UTF-8.
    static QString etykieta(const QString &odpowiedz)
    {
        return odpowiedz == QLatin1String("ISO-8859-2") ? ISO_MODELU : UTF8_MODELU;
    }

    // --- opening and new documents ---

    // The tab an open or a new document takes: the active one when it is
    // an untouched untitled one no waiting command is to act on, else a new
    // one at the end.
    void karta_na_dokument(bool sprawdz_czekajace, const std::set<int> &czekajace)
    {
        // An open passes `true`, so it won't take over a tab that a waiting command is meant for;
        // a new document passes `false` and reuses the untouched tab regardless.
        if (nietknieta() && !(sprawdz_czekajace && czekajace.count(akt().id)))
            return;
        DokModelu d;
        d.id = nastepny_id++;
        karty.push_back(d);
        aktywna = n() - 1;
    }

    // A file that is open already is just brought forward: it isn't read again, no code page is
    // asked, and unsaved text stays, even when the disk has changed since.
    void otworz(const QString &p, const std::set<int> &czekajace)
    {
        if (const int i = otwarta(p); i >= 0) {
            aktywna = i;
            return;
        }
        karta_na_dokument(true, czekajace);
        DokModelu &d = akt();
        // `at()` would throw for a missing file. `losuj()` offers just files the model has on
        // disk, and the steps that can carry hand-overs neither rename nor delete, so the file is
        // still there when a waiting one runs.
        const QByteArray bajty = dysk.at(p);
        d.sciezka = p;
        // Decoding as UTF-8 is right for an ISO-8859-2 answer too, because what the test writes
        // and types is plain ASCII. The answer therefore changes the label and not the text.
        d.tekst = QString::fromUtf8(bajty);
        d.zmieniony = false;
        d.eol = QStringLiteral("\n");
        d.znane = bajty;
        d.kodowanie = UTF8_MODELU;
        // A file that another program rewrote has lost its "charset" line, so the next open asks
        // about it even if it was one of those that declared it.
        if (!bajty.contains("charset")) {
            const QString k = los_kodowanie();
            pytaj(R::Kodowanie, 0, k);
            d.kodowanie = etykieta(k);
        }
    }

    void nowy()
    {
        // May add a tab or reuse the active one, so the fields below are all set anew instead of
        // relying on the defaults of `DokModelu`.
        karta_na_dokument(false, {});
        DokModelu &d = akt();
        // An emptied editor takes the line ends of new documents.
        d.eol = QStringLiteral("\r\n");
        d.sciezka.clear();
        d.tekst.clear();
        d.zmieniony = false;
        d.znane.reset();
        d.kodowanie = UTF8_MODELU;
        const QString k = los_kodowanie();
        pytaj(R::Kodowanie, 0, k);
        d.kodowanie = etykieta(k);
    }

    // --- saving ---

    // Writes the active document to `p`.
    void zapisz_do(const QString &p)
    {
        DokModelu &d = akt();
        const QByteArray b = do_zapisu(d);
        dysk[p] = b;
        d.sciezka = p;
        d.znane = b;
        d.zmieniony = false;
    }

    // "Zapisz jako..."; true when written.
    bool zapisz_jako()
    {
        // One draw in five cancels. The short circuit keeps a waiting command from drawing, and a
        // cancelled save takes no name, so the numbering of the new files has no gaps from it. A
        // fresh name also means that no question about overwriting is expected.
        const QString p = w_kolejce || los->bounded(5) == 0 ? QString() : nowa_nazwa();
        pytaj(R::PlikZapisz, 0, p);
        if (p.isEmpty())
            return false;
        zapisz_do(p);
        return true;
    }

    // "Zapisz"; true when written.
    bool zapisz()
    {
        DokModelu &d = akt();
        // An untitled document has nowhere to be written, so its save is a "Zapisz jako..." with
        // that question in place of this one.
        if (d.sciezka.isEmpty())
            return zapisz_jako();
        const auto na_dysku = dysk.find(d.sciezka);
        // Asked when the file exists and its bytes differ from the last known ones. Opened as
        // "<p>p1</p>\n" and rewritten as "<p>inny program 7</p>\n", it is asked about; a deleted
        // file is simply written again, and a rewrite with the same bytes goes unnoticed.
        if (na_dysku != dysk.end() && d.znane && *d.znane != na_dysku->second) {
            const bool tak = !w_kolejce && los->bounded(2) == 0;
            pytaj(R::Komunikat, tak ? platform::IDYES : platform::IDNO, {},
                  d.sciezka + QStringLiteral("' został zmieniony przez inny program"));
            // After No the document keeps its changed mark and its old `znane`, so the next save
            // asks again.
            if (!tak)
                return false;
        }
        zapisz_do(d.sciezka);
        return true;
    }

    // --- closing ---

    // The close core on the active tab; false when cancelled. `usuniety`:
    // its file was just deleted.
    bool zamknij(bool *anulowane = nullptr, bool usuniety = false)
    {
        DokModelu &d = akt();
        // The lone untouched untitled document: the command is disabled.
        if (n() == 1 && d.sciezka.isEmpty() && !d.zmieniony)
            return true;
        if (d.zmieniony) {
            if (usuniety) {
                const bool tak = !w_kolejce && los->bounded(2) == 0;
                pytaj(R::Komunikat, tak ? platform::IDYES : platform::IDNO, {}, d.sciezka + QStringLiteral("' został usunięty"));
                if (tak) {
                    zapisz_jako();
                    // Still changed means that the save was cancelled; the tab then stays open
                    // with the path of the deleted file.
                    if (akt().zmieniony)
                        return true;
                } else {
                    // No gives up the text, and clearing the mark lets the code below close the
                    // tab.
                    d.zmieniony = false;
                }
            } else {
                // In order Yes, No and Cancel for 0, 1 and 2. Waiting commands get 1, so they
                // discard the changes and the close goes on.
                const int k = w_kolejce ? 1 : int(los->bounded(3));
                const int przycisk = k == 0 ? platform::IDYES : k == 1 ? platform::IDNO : platform::IDCANCEL;
                pytaj(R::Komunikat, przycisk, {},
                      d.sciezka.isEmpty() ? QStringLiteral("Plik został zmieniony.")
                                          : d.sciezka + QStringLiteral("' został zmieniony.\r\n"));
                if (przycisk == platform::IDYES) {
                    // Can add a second question to the expected ones: the name for an untitled
                    // document, or the overwrite when the file has changed on disk.
                    zapisz();
                    if (akt().zmieniony)
                        return true;
                } else if (przycisk == platform::IDNO) {
                    d.zmieniony = false;
                } else {
                    if (anulowane)
                        *anulowane = true;
                    return false;
                }
            }
        }
        if (n() == 1) {
            // The last tab is emptied and not removed, and it keeps its id. A command waiting for
            // it still finds it and acts on the empty document.
            DokModelu &o = akt();
            o.sciezka.clear();
            o.tekst.clear();
            o.zmieniony = false;
            o.kodowanie = UTF8_MODELU;
            o.eol = QStringLiteral("\r\n");
            o.znane.reset();
        } else {
            karty.erase(karty.begin() + aktywna);
            // The right neighbour slides into the place and becomes active; at the end it is the
            // left one. Closing tab 2 of three gives min(2, 1) = 1, closing tab 0 gives 0.
            aktywna = std::min(aktywna, n() - 1);
        }
        return true;
    }

    void zamknij_inne()
    {
        // The tab that stays moves to the front before anything is asked: A, B, C with C active
        // become C, A, B. This order remains even if the closing is cancelled afterwards.
        if (aktywna > 0) {
            DokModelu d = akt();
            karty.erase(karty.begin() + aktywna);
            karty.insert(karty.begin(), d);
            aktywna = 0;
        }
        const int zostaje = akt().id;
        // Listed beforehand, since closing changes `karty` and would upset a loop over it.
        std::vector<int> inne;
        for (const DokModelu &d : karty)
            if (d.id != zostaje)
                inne.push_back(d.id);
        for (int id : inne) {
            aktywna = indeks(id);
            bool anulowane = false;
            zamknij(&anulowane);
            // Cancelling leaves the tab it was asked about active; the tab that was to stay isn't
            // brought back.
            if (anulowane)
                return;
        }
        aktywna = indeks(zostaje);
    }

    void zamknij_wszystkie()
    {
        // The tabs that were tried and are still there, because their save didn't happen or
        // because the last one was emptied in place. Without this set the loop would try them over
        // and over.
        std::set<int> pominiete;
        // A guard against an endless loop. A pass removes a tab or adds it to `pominiete`, so n
        // tabs need n passes and one more that finds nothing left.
        const int limit = 2 * n() + 2;
        for (int przebieg = 0; przebieg < limit; ++przebieg) {
            int id = akt().id;
            // Closing goes on from the tab that became active, which decides the order of the
            // questions. When that one was tried already, the first untried from the left is
            // taken.
            if (pominiete.count(id)) {
                id = -1;
                for (const DokModelu &d : karty)
                    if (!pominiete.count(d.id)) {
                        id = d.id;
                        break;
                    }
            }
            if (id < 0)
                break;
            aktywna = indeks(id);
            bool anulowane = false;
            zamknij(&anulowane);
            if (anulowane)
                return;
            if (indeks(id) >= 0)
                pominiete.insert(id);
        }
    }

    void zamknij_zapisane()
    {
        // Counts the documents with a path and no changes. They close without a question, so this
        // command adds none to `pytania`.
        int licznik = 0;
        for (const DokModelu &d : karty)
            if (!d.zmieniony && !d.sciezka.isEmpty())
                ++licznik;
        if (licznik == 0)
            return;
        for (int przebieg = 1;; ++przebieg) {
            // Moves on before it looks, so the start is the tab after the active one and the round
            // wraps. Three saved tabs with 0 active: tab 1 closes, the old tab 2 becomes active at
            // 1, the next pass closes tab 0 and the last one empties the remaining tab.
            aktywna = (aktywna + 1) % n();
            if (!akt().zmieniony && !akt().sciezka.isEmpty()) {
                zamknij();
                licznik = std::max(0, licznik - 1);
            }
            if (licznik <= 0 || przebieg > 100)
                break;
        }
        // The first tab is active afterwards, whichever was before. With no saved document the
        // early return leaves the active tab alone.
        aktywna = 0;
    }

    // --- files ---

    void zmien_nazwe()
    {
        DokModelu &d = akt();
        if (d.sciezka.isEmpty())
            return;
        const QString nowa = los->bounded(4) == 0 ? QString() : nowa_nazwa();
        // The question takes a bare file name, while the model keys files by full path. The new
        // name lies in the same folder, so both mean one file.
        pytaj(R::Nazwa, 0, nowa.isEmpty() ? QString() : QFileInfo(nowa).fileName());
        if (nowa.isEmpty())
            return;
        // Its file deleted and not saved since: nothing to rename.
        if (!dysk.count(d.sciezka)) {
            // The second question of this step, a message after the name was given. The path stays
            // the old one.
            pytaj(R::Komunikat, platform::IDOK, {}, QStringLiteral("Nie można zmienić nazwy pliku"));
            return;
        }
        // The bytes on disk move as they are, unsaved text isn't written, and `znane` and the
        // changed mark stay. Another program's change made before the rename is thus still asked
        // about at the next save.
        dysk[nowa] = dysk.at(d.sciezka);
        dysk.erase(d.sciezka);
        d.sciezka = nowa;
    }

    void usun()
    {
        DokModelu &d = akt();
        if (d.sciezka.isEmpty())
            return;
        const bool tak = los->bounded(3) != 0;
        pytaj(R::Komunikat, tak ? platform::IDYES : platform::IDNO, {}, QStringLiteral("Czy na pewno usunąć plik '") + d.sciezka);
        if (!tak)
            return;
        // The confirmation comes even when the file is gone already; the failure is reported after
        // it, and the tab stays.
        if (!dysk.count(d.sciezka)) {
            pytaj(R::Komunikat, platform::IDOK, {}, QStringLiteral("Nie można usunąć pliku '") + d.sciezka);
            return;
        }
        dysk.erase(d.sciezka);
        // The file is off the disk before the tab is closed. Unsaved text then brings the question
        // about a deleted file instead of the usual one, and Cancel isn't among its answers.
        zamknij(nullptr, true);
    }

    void wpisz()
    {
        // The marks are numbered here and, separately, in the program's "TestWpisz". If the
        // program lost one typing or ran it twice, the numbers would part and the texts would
        // differ from then on.
        akt().tekst += QStringLiteral("[%1]").arg(++wpisy);
        akt().zmieniony = true;
    }

    // --- one step, then the commands given during its first question ---

    void krok(const KrokModelu &k)
    {
        pytania.clear();
        pierwsze_pytanie = true;
        wstawki = k.wstawki;
        wykonaj(k);
        // Has to be off before the queue runs, or a question from a waiting command would take the
        // commands as its own.
        pierwsze_pytanie = false;
        for (size_t i = 0; i < pytania.size(); ++i)
            if (!pytania[i].wstawki.empty()) {
                // A copy, because the questions of the waiting commands are added to `pytania`
                // while the list is being read.
                const std::vector<WstawkaModelu> lista = pytania[i].wstawki;
                kolejka(lista);
                break;
            }
    }

    void wykonaj(const KrokModelu &k)
    {
        switch (k.rodzaj) {
        case RodzajKroku::OtworzOknem: {
            // The file dialog is no question the step's commands are given at.
            const bool pierwsze = pierwsze_pytanie;
            pierwsze_pytanie = false;
            // Added directly and not through `pytaj()`, so the commands wait for the code page
            // question. For a file that declares its code page or is open already there is no such
            // question.
            pytania.push_back({R::PlikOtworz, 0, k.plik, {}, {}});
            pierwsze_pytanie = pierwsze;
            otworz(k.plik, {});
            break;
        }
        case RodzajKroku::Przekazanie:
            otworz(k.plik, {});
            break;
        case RodzajKroku::Nowy:
            nowy();
            break;
        case RodzajKroku::Nastepna:
            aktywna = (aktywna + 1) % n();
            break;
        case RodzajKroku::Poprzednia:
            // Adding `n()` keeps the value from going below zero: from tab 0 of three, (0 + 3 - 1)
            // % 3 = 2.
            aktywna = (aktywna + n() - 1) % n();
            break;
        case RodzajKroku::Kliknij:
            aktywna = k.a;
            break;
        case RodzajKroku::Zamknij:
            zamknij();
            break;
        case RodzajKroku::ZamknijInne:
            zamknij_inne();
            break;
        case RodzajKroku::ZamknijWszystkie:
            zamknij_wszystkie();
            break;
        case RodzajKroku::ZamknijZapisane:
            zamknij_zapisane();
            break;
        case RodzajKroku::Przesun: {
            const DokModelu d = karty[size_t(k.a)];
            karty.erase(karty.begin() + k.a);
            // `b` is the place after the tab was taken out: A, B, C moved from 0 to 2 leave B, C
            // and then give B, C, A. With a equal to b the order stays and the tab just becomes
            // active.
            karty.insert(karty.begin() + k.b, d);
            aktywna = k.b;
            break;
        }
        case RodzajKroku::Zapisz:
            zapisz();
            break;
        case RodzajKroku::ZapiszJako:
            zapisz_jako();
            break;
        case RodzajKroku::ZmienNazwe:
            zmien_nazwe();
            break;
        case RodzajKroku::Usun:
            usun();
            break;
        case RodzajKroku::Wpisz:
            wpisz();
            break;
        case RodzajKroku::ZmianaNaDysku:
            // `znane` of the open document is left alone, and this difference is what makes its
            // next save ask.
            dysk[k.plik] = k.tresc;
            break;
        case RodzajKroku::KliknijCzytnik:
            break;
        }
    }

    // The commands given during the first question run once the step has
    // ended, in order; each on the tab active when it was given, counting
    // those before it as done; one whose tab is gone does nothing, unless
    // it needs none. A hand-over leaves the tab of the commands after it.
    void kolejka(const std::vector<WstawkaModelu> &lista)
    {
        w_kolejce = true;
        // The tab the next command without a target of its own acts on. It begins as the one
        // active at the question and follows what the commands do.
        int widok = aktywna_przy_pytaniu;
        auto cel = [&](const WstawkaModelu &w) {
            return karty_przy_pytaniu[w.los % karty_przy_pytaniu.size()];
        };
        for (size_t i = 0; i < lista.size(); ++i) {
            const WstawkaModelu &w = lista[i];
            if (w.rodzaj == RodzajKroku::Przekazanie) {
                // The tabs waiting commands will act on: a press's own, and
                // the next command's, known once those before it have run.
                std::set<int> czekajace;
                bool pierwsza = true;
                for (size_t j = i + 1; j < lista.size(); ++j) {
                    if (lista[j].rodzaj == RodzajKroku::Przekazanie)
                        continue;
                    if (lista[j].rodzaj == RodzajKroku::KliknijCzytnik)
                        czekajace.insert(cel(lista[j]));
                    else if (pierwsza)
                        czekajace.insert(widok);
                    pierwsza = false;
                }
                otworz(w.plik, czekajace);
                // Skips the update of `widok` below, so the next command goes back to its own tab,
                // though the opened file is active now.
                continue;
            }
            const int karta = w.rodzaj == RodzajKroku::KliknijCzytnik ? cel(w) : widok;
            const int i_karty = indeks(karta);
            if (i_karty >= 0) {
                aktywna = i_karty;
            } else if (w.rodzaj != RodzajKroku::Nowy) {
                // Happens when the step closed the tab, for example a typing given at the question
                // of a close answered with No. `widok` keeps the lost id, so commands after it do
                // nothing either, until a new document or a press on a living tab.
                widok = karta;
                continue;
            }
            switch (w.rodzaj) {
            case RodzajKroku::Nastepna:
                aktywna = (aktywna + 1) % n();
                break;
            case RodzajKroku::Wpisz:
                wpisz();
                break;
            case RodzajKroku::Zapisz:
                zapisz();
                break;
            case RodzajKroku::Zamknij:
                zamknij();
                break;
            case RodzajKroku::Nowy:
                nowy();
                break;
            // A press ends here: making its tab active above was all it does.
            default:
                break;
            }
            // The following command sees the result of this one: a typing after a new document
            // goes into the new document.
            widok = akt().id;
        }
        w_kolejce = false;
    }
};

// A screen reader's press of document tab `i`.
void nacisnij_w_modelu(TForm1 &o, int i)
{
    QAccessibleInterface *pasek = QAccessible::queryAccessibleInterface(o.PageControl1->tabBar());
    if (QAccessibleInterface *karta = pasek ? pasek->child(i) : nullptr)
        karta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// Holds the window, the scripted conversation and the model of one sequence. `sekwencje()` makes
// them anew for its row, so nothing open in one seed reaches the next.
class TestModelKart : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    QString folder_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<test::Rozmowa> rozmowa_;
    ModelKart model_;
    QRandomGenerator los_;
    int nazwy_ = 0;
    // The program's own count of typed marks, kept apart from `wpisy` in the model so that the two
    // check each other.
    int wpisy_ = 0;

    // The paths are keys of the model's disk and are compared with `absoluteFilePath()` in
    // `porownaj()`, so they have to be written in the same form.
    QString sciezka(const QString &nazwa) const { return folder_ + QLatin1Char('/') + nazwa; }

    // The step's real commands.
    void daj(const WstawkaModelu &w)
    {
        // Runs inside the box's loop, from the callback set in `sekwencje()`. The model expects
        // these commands to take effect after the step has ended, in this order.
        TForm1 &o = *okno_;
        switch (w.rodzaj) {
        case RodzajKroku::Nastepna:
            o.uruchom(QStringLiteral("MenuItem545Click"));
            break;
        case RodzajKroku::KliknijCzytnik:
            // The count at the time of the press. The commands before it in the list are still
            // waiting, so it equals the number of tabs the model noted at the question.
            nacisnij_w_modelu(o, int(w.los % quint32(liczba_dokumentow(o))));
            break;
        case RodzajKroku::Wpisz:
            o.uruchom(QStringLiteral("TestWpisz"));
            break;
        case RodzajKroku::Zapisz:
            o.uruchom(QStringLiteral("MenuItem6Click"));
            break;
        case RodzajKroku::Zamknij:
            o.uruchom(QStringLiteral("MenuItem601Click"));
            break;
        case RodzajKroku::Nowy:
            o.uruchom(QStringLiteral("MenuItem563Click"));
            break;
        case RodzajKroku::Przekazanie:
            marlune::DefaultHandler(o, {w.plik});
            break;
        default:
            break;
        }
    }

    void wykonaj(const KrokModelu &k)
    {
        TForm1 &o = *okno_;
        switch (k.rodzaj) {
        case RodzajKroku::OtworzOknem:
            o.uruchom(QStringLiteral("MenuItem4Click"));
            break;
        case RodzajKroku::Przekazanie:
            marlune::DefaultHandler(o, {k.plik});
            break;
        case RodzajKroku::Nowy:
            o.uruchom(QStringLiteral("MenuItem563Click"));
            break;
        case RodzajKroku::Nastepna:
            o.uruchom(QStringLiteral("MenuItem545Click"));
            break;
        case RodzajKroku::Poprzednia:
            // The previous tab is reached with the wheel over the window and the next one by a
            // command, so both ways of switching are exercised.
            test::kolko(o, 1);
            break;
        case RodzajKroku::Kliknij:
            test::klik(o, Qt::LeftButton, test::srodek_karty(o, k.a));
            break;
        case RodzajKroku::Zamknij:
            o.uruchom(QStringLiteral("MenuItem601Click"));
            break;
        case RodzajKroku::ZamknijInne:
            o.uruchom(QStringLiteral("MenuItem245Click"));
            break;
        case RodzajKroku::ZamknijWszystkie:
            o.uruchom(QStringLiteral("MenuItem672Click"));
            break;
        case RodzajKroku::ZamknijZapisane:
            o.uruchom(QStringLiteral("MenuItem803Click"));
            break;
        case RodzajKroku::Przesun:
            // There is no distance to drag over when both ends are the same tab, so it is clicked,
            // which the model treats as a move that just activates.
            if (k.a == k.b)
                test::klik(o, Qt::LeftButton, test::srodek_karty(o, k.a));
            else
                test::przeciagnij(o, test::srodek_karty(o, k.a), test::srodek_karty(o, k.b));
            break;
        case RodzajKroku::Zapisz:
            o.uruchom(QStringLiteral("MenuItem6Click"));
            break;
        case RodzajKroku::ZapiszJako:
            o.uruchom(QStringLiteral("MenuItem117Click"));
            break;
        case RodzajKroku::ZmienNazwe:
            o.uruchom(QStringLiteral("MenuItem746Click"));
            break;
        case RodzajKroku::Usun:
            o.uruchom(QStringLiteral("MenuItem747Click"));
            break;
        case RodzajKroku::Wpisz:
            o.uruchom(QStringLiteral("TestWpisz"));
            break;
        case RodzajKroku::ZmianaNaDysku:
            // Written past the program, straight to the disk, as another program would do it.
            test::zapisz(k.plik, k.tresc);
            break;
        case RodzajKroku::KliknijCzytnik:
            break;
        }
    }

    // A random step the state allows.
    KrokModelu losuj()
    {
        const ModelKart &m = model_;
        const int n = m.n();
        // A step that doesn't fit is thrown away and drawn again. The discarded draws count in the
        // stream as well, so a changed condition here changes the sequences of all seeds.
        for (;;) {
            KrokModelu k;
            // The ranges below are shares of a hundred: 75 to 91 is a typing, 17 in a hundred,
            // which keeps plenty of changed documents for the closes and saves to ask about.
            const int r = int(los_.bounded(100));
            // Files of open documents that still exist. Changing just these makes it likely that a
            // later save meets another program's change.
            std::vector<QString> nazwane;
            for (const DokModelu &d : m.karty)
                if (!d.sciezka.isEmpty() && m.dysk.count(d.sciezka))
                    nazwane.push_back(d.sciezka);
            auto plik_z_puli = [&] {
                return sciezka(QStringLiteral("p%1.html").arg(los_.bounded(8)));
            };
            if (r < 10) {
                k.rodzaj = RodzajKroku::OtworzOknem;
                k.plik = plik_z_puli();
            } else if (r < 20) {
                k.rodzaj = RodzajKroku::Przekazanie;
                k.plik = plik_z_puli();
            } else if (r < 26) {
                k.rodzaj = RodzajKroku::Nowy;
            } else if (r < 30) {
                k.rodzaj = RodzajKroku::Nastepna;
            } else if (r < 33) {
                k.rodzaj = RodzajKroku::Poprzednia;
            } else if (r < 38) {
                k.rodzaj = RodzajKroku::Kliknij;
                k.a = int(los_.bounded(n));
            } else if (r < 46) {
                k.rodzaj = RodzajKroku::Zamknij;
            } else if (r < 48) {
                k.rodzaj = RodzajKroku::ZamknijInne;
            } else if (r < 50) {
                k.rodzaj = RodzajKroku::ZamknijWszystkie;
            } else if (r < 52) {
                k.rodzaj = RodzajKroku::ZamknijZapisane;
            } else if (r < 56) {
                k.rodzaj = RodzajKroku::Przesun;
                k.a = int(los_.bounded(n));
                k.b = int(los_.bounded(n));
            } else if (r < 66) {
                k.rodzaj = RodzajKroku::Zapisz;
            } else if (r < 70) {
                k.rodzaj = RodzajKroku::ZapiszJako;
            } else if (r < 73) {
                k.rodzaj = RodzajKroku::ZmienNazwe;
            } else if (r < 75) {
                k.rodzaj = RodzajKroku::Usun;
            } else if (r < 92) {
                k.rodzaj = RodzajKroku::Wpisz;
            } else {
                if (nazwane.empty())
                    continue;
                k.rodzaj = RodzajKroku::ZmianaNaDysku;
                k.plik = nazwane[los_.bounded(quint32(nazwane.size()))];
                k.tresc = "<p>inny program " + QByteArray::number(los_.bounded(1000)) + "</p>\n";
            }
            // Files that are gone cannot be opened; tabs stay few enough to
            // be seen whole on the bar.
            if ((k.rodzaj == RodzajKroku::OtworzOknem || k.rodzaj == RodzajKroku::Przekazanie) && !m.dysk.count(k.plik))
                continue;
            // The limit holds back steps and not the commands given in a question, so hand-overs
            // and new documents from there can still go past seven.
            if ((k.rodzaj == RodzajKroku::OtworzOknem || k.rodzaj == RodzajKroku::Przekazanie || k.rodzaj == RodzajKroku::Nowy)
                && n >= 7)
                continue;
            // Commands given while it asks.
            const bool pyta = k.rodzaj == RodzajKroku::OtworzOknem || k.rodzaj == RodzajKroku::Przekazanie
                              || k.rodzaj == RodzajKroku::Nowy || k.rodzaj == RodzajKroku::Zamknij
                              || k.rodzaj == RodzajKroku::Zapisz || k.rodzaj == RodzajKroku::ZapiszJako;
            if (pyta && los_.bounded(2) == 0) {
                const int ile = 1 + int(los_.bounded(3));
                for (int j = 0; j < ile; ++j) {
                    WstawkaModelu w;
                    const int q = int(los_.bounded(8));
                    w.rodzaj = q == 0 ? RodzajKroku::Nastepna
                               : q == 1 ? RodzajKroku::KliknijCzytnik
                               : q <= 3 ? RodzajKroku::Wpisz
                               : q == 4 ? RodzajKroku::Zapisz
                               : q == 5 ? RodzajKroku::Zamknij
                               : q == 6 ? RodzajKroku::Nowy
                                        : RodzajKroku::Przekazanie;
                    if (w.rodzaj == RodzajKroku::Przekazanie) {
                        w.plik = plik_z_puli();
                        // The command is dropped and not replaced, so the list can come out
                        // shorter than `ile`, or empty.
                        if (!m.dysk.count(w.plik))
                            continue;
                    }
                    // Drawn for every kind of command, though only a press uses it.
                    w.los = los_.generate();
                    k.wstawki.push_back(w);
                }
            }
            return k;
        }
    }

    // The real program compared with the model; empty when they agree.
    QString porownaj()
    {
        TForm1 &o = *okno_;
        const ModelKart &m = model_;
        // Checked first, since the loop below uses the model's indexes on the window's lists.
        if (liczba_dokumentow(o) != m.n())
            return QStringLiteral("kart %1, model %2").arg(liczba_dokumentow(o)).arg(m.n());
        for (int i = 0; i < m.n(); ++i) {
            const DokModelu &d = m.karty[size_t(i)];
            const QString nazwa = d.sciezka.isEmpty() ? marlune::BEZ_NAZWY : QFileInfo(d.sciezka).fileName();
            const QString podpis = (d.zmieniony ? QStringLiteral("*") : QString()) + nazwa;
            auto rozne = [&](const char *co, const QString &jest, const QString &ma) {
                return QStringLiteral("karta %1, %2: \"%3\", model \"%4\"")
                    .arg(i)
                    .arg(QString::fromUtf8(co), jest, ma);
            };
            if (o.sciezki_kart.at(i) != (d.sciezka.isEmpty() ? marlune::BEZ_NAZWY : d.sciezka))
                return rozne("ścieżka", o.sciezki_kart.at(i), d.sciezka);
            if (o.PageControl1->tabText(i) != podpis)
                return rozne("podpis", o.PageControl1->tabText(i), podpis);
            if (o.edytor_karty(i)->Text() != d.tekst)
                return rozne("tekst", o.edytor_karty(i)->Text(), d.tekst);
            if (o.edytor_karty(i)->Modified() != d.zmieniony)
                return rozne("zmieniony", QString::number(o.edytor_karty(i)->Modified()), QString::number(d.zmieniony));
            if (o.kodowanie_kart.at(i) != d.kodowanie)
                return rozne("kodowanie", o.kodowanie_kart.at(i), d.kodowanie);
        }
        if (o.PageControl1->currentIndex() != m.aktywna)
            return QStringLiteral("aktywna %1, model %2").arg(o.PageControl1->currentIndex()).arg(m.aktywna);
        const DokModelu &a = m.karty[size_t(m.aktywna)];
        const QString tytul = QStringLiteral("Marlune - ") + (a.sciezka.isEmpty() ? marlune::BEZ_NAZWY : a.sciezka);
        // The title shows the full path and has no "*", unlike the caption of the tab.
        if (o.windowTitle() != tytul)
            return QStringLiteral("tytuł \"%1\", model \"%2\"").arg(o.windowTitle(), tytul);
        if (test::etykieta(o) != a.kodowanie)
            return QStringLiteral("etykieta \"%1\", model \"%2\"").arg(test::etykieta(o), a.kodowanie);
        // Every file of the folder.
        std::map<QString, QByteArray> pliki;
        // Hidden files count too, so anything the program leaves beside the documents is reported.
        for (const QFileInfo &f : QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden))
            pliki[f.absoluteFilePath()] = test::czytaj(f.absoluteFilePath());
        if (pliki != m.dysk) {
            // The first loop finds files that are extra or have other bytes, the second those that
            // are missing.
            for (const auto &[p, b] : pliki)
                if (!m.dysk.count(p) || m.dysk.at(p) != b)
                    return QStringLiteral("plik %1: \"%2\"").arg(p, QString::fromUtf8(b));
            for (const auto &[p, b] : m.dysk)
                if (!pliki.count(p))
                    return QStringLiteral("brak pliku %1").arg(p);
        }
        return {};
    }

    // The questions asked as the model expected them.
    QString porownaj_pytania(const std::vector<PytanieModelu> &oczekiwane)
    {
        const auto &zadane = rozmowa_->pytania;
        // Errors noted by the conversation itself come first, as the mismatches below may be no
        // more than their result.
        if (!rozmowa_->bledy.isEmpty())
            return rozmowa_->bledy.join(u'|');
        // Goes to the longer of the two lists, so a question that was left out and one too many
        // are both found.
        for (size_t i = 0; i < std::max(zadane.size(), oczekiwane.size()); ++i) {
            if (i >= zadane.size())
                return QStringLiteral("brak pytania %1").arg(int(oczekiwane[i].rodzaj));
            if (i >= oczekiwane.size())
                return QStringLiteral("nieoczekiwane pytanie: ") + zadane[i].tekst;
            if (zadane[i].rodzaj != oczekiwane[i].rodzaj)
                return QStringLiteral("pytanie %1 innego rodzaju: ").arg(i) + zadane[i].tekst;
            if (!oczekiwane[i].zawiera.isEmpty() && !zadane[i].tekst.contains(oczekiwane[i].zawiera))
                return QStringLiteral("pytanie \"%1\" bez \"%2\"").arg(zadane[i].tekst, oczekiwane[i].zawiera);
        }
        return {};
    }

private slots:
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }

    void sekwencje_data()
    {
        QTest::addColumn<quint32>("ziarno");
        QTest::addColumn<int>("kroki");
        // MARLUNE_ZIARNO and MARLUNE_KROKI run one other sequence.
        if (qEnvironmentVariableIsSet("MARLUNE_ZIARNO")) {
            // To repeat a failure, give the seed and the step number from its message: "ziarno 5,
            // krok 120" is 5 and 120. The number of steps doesn't affect the draws. Without
            // MARLUNE_KROKI the value is 0 and is raised to one step.
            QTest::newRow("z otoczenia") << quint32(qEnvironmentVariableIntValue("MARLUNE_ZIARNO"))
                                         << std::max(1, qEnvironmentVariableIntValue("MARLUNE_KROKI"));
            return;
        }
        for (quint32 z : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QStringLiteral("ziarno %1").arg(z))) << z << 300;
    }

    void sekwencje()
    {
        QFETCH(quint32, ziarno);
        QFETCH(int, kroki);
        los_.seed(ziarno);
        folder_ = katalog_.filePath(QStringLiteral("pliki-%1").arg(ziarno));
        // A seed can be run again in the same folder, and files left there would show up as
        // differences.
        QDir(folder_).removeRecursively();
        QVERIFY(QDir().mkpath(folder_));
        test::ustaw("Wyświetlaj okno kreatora szkieletu strony", QStringLiteral("0"));
        rozmowa_ = std::make_unique<test::Rozmowa>();
        okno_ = std::make_unique<TForm1>();
        // A failed check returns from the middle of the function, and the guard still clears up
        // then. The window goes before the conversation, so `rozmowa_` outlives it.
        const auto sprzatanie = qScopeGuard([&] {
            okno_.reset();
            rozmowa_.reset();
        });
        TForm1 &o = *okno_;
        o.ustawienia.okno_szkieletu_strony = QStringLiteral("0");
        // Wide enough that every tab is seen whole on the bar.
        o.resize(1260, 700);
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        o.Splitter1->setSizes({1200, 60});
        wpisy_ = 0;
        // Typing is registered as a command so that it goes through `uruchom()` like the menu's,
        // also when given during a question. The number is taken when it runs, not when it is
        // given, as in the model.
        o.rejestr.dodaj(QStringLiteral("TestWpisz"), [this, &o](QObject *) {
            o.aktywny_edytor()->append(QStringLiteral("[%1]").arg(++wpisy_));
        });

        model_ = ModelKart{};
        model_.los = &los_;
        nazwy_ = 0;
        model_.nowa_nazwa = [this] { return sciezka(QStringLiteral("n%1.html").arg(++nazwy_)); };
        // The tab the window starts with. Its id is the default 0, so the count for later ones
        // begins at 1.
        model_.karty.push_back(DokModelu{});
        model_.nastepny_id = 1;
        // Half the pool declares its code page, half is asked about.
        for (int i = 0; i < 8; ++i) {
            const QString p = sciezka(QStringLiteral("p%1.html").arg(i));
            // Even numbers get the line with the code page: p0 declares it and p1 is asked about.
            const QByteArray b = (i % 2 ? QByteArray() : META_MODELU) + "<p>p" + QByteArray::number(i) + "</p>\n";
            QVERIFY(test::zapisz(p, b));
            model_.dysk[p] = b;
        }

        for (int nr = 1; nr <= kroki; ++nr) {
            const KrokModelu k = losuj();
            // The model is already one step ahead of the program from here until `wykonaj()` and
            // the waiting commands are done.
            model_.krok(k);
            const std::vector<PytanieModelu> oczekiwane = model_.pytania;

            rozmowa_->pytania.clear();
            rozmowa_->bledy.clear();
            // Answers left unused by the last step would otherwise be given to this step's
            // questions.
            rozmowa_->skrypt.clear();
            for (const PytanieModelu &p : oczekiwane) {
                std::function<void()> w_trakcie;
                if (!p.wstawki.empty()) {
                    const std::vector<WstawkaModelu> lista = p.wstawki;
                    // The callback keeps its own copy of the list and gives all its commands
                    // within the one question.
                    w_trakcie = [this, lista] {
                        for (const WstawkaModelu &w : lista)
                            daj(w);
                    };
                }
                rozmowa_->odpowiedz(p.rodzaj, p.przycisk, p.odpowiedz, w_trakcie);
            }
            wykonaj(k);
            // The commands from the question run after the step, so comparing before the queue is
            // free would find them half done.
            QTRY_VERIFY(o.polecenia->wolne());
            const QString opis = QStringLiteral("ziarno %1, krok %2: %3").arg(ziarno).arg(nr).arg(k.opis());
            // The questions are compared before the state: a wrong one explains the differences
            // that follow from it.
            const QString pytania = porownaj_pytania(oczekiwane);
            QVERIFY2(pytania.isEmpty(), qPrintable(opis + QStringLiteral(" -> ") + pytania));
            // A tab's "*" follows its editor's change on the next turn of
            // the event loop.
            QString roznica;
            QTRY_VERIFY2((roznica = porownaj()).isEmpty(), qPrintable(opis + QStringLiteral(" -> ") + roznica));
        }
    }
};

MARLUNE_TEST_MAIN(TestModelKart)
#include "test_model_kart.moc"
