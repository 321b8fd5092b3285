/*
 * Runs update checks on detached threads beside the GUI. Both thread functions put the questions
 * to Orvo themselves and send their window steps through na_watku_gui, which throws when a step
 * cannot be done and so ends the check. Client and threads share one Wspolne through shared_ptr,
 * so a thread may outlive the client and then finds klient empty. A starter raises watki before
 * its thread exists and koniec lowers it at the end, which is what zaczekaj_na_koniec_sprawdzania
 * relies on. The manual check also sets brak_odpowiedzi, from which TimerUaktTimer tells whether
 * Orvo has shown a message.
 */
#include "Aktualizacja.h"

#include "Unit1.h"
#include "Uruchamianie.h"
#include "documents/Dokumenty.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>

#include <komunikat.h>
#include <orvo.h>

#include <atomic>
#include <pthread.h>
#include <thread>

using namespace marlune;

struct KlientAktualizacji::Wspolne {
    // Set when the first automatic check begins, not when it ends, and never reset.
    std::atomic<bool> aktualizacja_sprawdzona{false};
    // One byte that Orvo clears whenever it shows a message; the worker and
    // Orvo write it, the GUI thread's timer reads it.
    alignas(std::atomic_ref<OrvoBool>::required_alignment) OrvoBool brak_odpowiedzi = 0;
    std::atomic<int> watki{0};
    // Read and written on the GUI thread only; empty once the client is gone.
    QPointer<KlientAktualizacji> klient;
};

namespace {

using Wspolne = KlientAktualizacji::Wspolne;

// A step of a check's thread that could not be done: the check ends.
struct PrzerwijSprawdzanie {};

// Filled on the GUI thread before the check's thread starts. The byte arrays belong to the check,
// so later changes to the client's QStrings do not reach it.
struct Parametry {
    QByteArray program;
    QByteArray wersja;
    OrvoWindow okno;
};

// Orvo is given the address of a plain OrvoBool, so the field cannot be a std::atomic; this view
// gives the code here atomic access to the same byte.
std::atomic_ref<OrvoBool> flaga(Wspolne &w)
{
    return std::atomic_ref<OrvoBool>(w.brak_odpowiedzi);
}

// Runs `krok` on the GUI thread and waits for it. Throws when the client
// is gone or the step failed, which ends the check.
template <class Krok>
void na_watku_gui(const std::shared_ptr<Wspolne> &w, Krok &&krok)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        throw PrzerwijSprawdzanie{};
    bool zrobione = false;
    // The lambda may capture locals by reference because the blocking connection holds this thread
    // until the lambda is done. Called on the GUI thread itself it would deadlock.
    QMetaObject::invokeMethod(
        app,
        [&] {
            KlientAktualizacji *k = w->klient.data();
            if (!k)
                return;
            // An exception from the step stops here and does not reach Aplikacja::notify, so no
            // error report appears; zrobione stays false and the waiting thread throws instead.
            try {
                krok(*k);
                zrobione = true;
            } catch (...) {
            }
        },
        Qt::BlockingQueuedConnection);
    if (!zrobione)
        throw PrzerwijSprawdzanie{};
}

// Swallows the failure because the thread functions call it from their catch blocks, where a
// second exception would leave the thread and terminate the program.
void przywroc_menu(const std::shared_ptr<Wspolne> &w)
{
    try {
        na_watku_gui(w, [](KlientAktualizacji &k) { k.ustaw_pozycje_menu(false); });
    } catch (const PrzerwijSprawdzanie &) {
    }
}

// The count drops on the GUI thread, before the signal, so that whoever
// waits there sees it drop only with the signal.
void koniec(const std::shared_ptr<Wspolne> &w)
{
    // Queued, not blocking: the thread can end without waiting for the GUI. The lambda holds its
    // own shared_ptr, so the count still drops when the client is gone; only the signal is left
    // out.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [w] {
            w->watki.fetch_sub(1);
            if (KlientAktualizacji *k = w->klient.data())
                emit k->sprawdzanie_zakonczone();
        }, Qt::QueuedConnection);
    else
        w->watki.fetch_sub(1);
}

void nazwij_watek()
{
    pthread_setname_np(pthread_self(), WATEK_SPRAWDZANIA);
}

void watek_automatyczny(std::shared_ptr<Wspolne> w, Parametry p)
{
    nazwij_watek();
    // exchange makes test and set one step: of two automatic checks started together, one reads
    // false and goes on, the other reads true and leaves. It still calls koniec, since its starter
    // has already raised watki.
    if (w->aktualizacja_sprawdzona.exchange(true)) {
        koniec(w);
        return;
    }
    try {
        na_watku_gui(w, [](KlientAktualizacji &k) {
            k.okno.slad(QStringLiteral("1:340"));
            k.ustaw_pozycje_menu(true);
        });
        // These pointers stay valid for the whole check because p is this thread's own copy.
        const char *program = p.program.constData();
        const char *wersja = p.wersja.constData();
        if (!Sprawdz_czy_wersja_finalna_h(program, wersja, p.okno, 0)) {
            // A test build asks anyway, but never updates itself.
            Automatyczne_powiadomienie_o_nowej_wersji_programu_h(program, wersja, p.okno);
            przywroc_menu(w);
        } else if (!Automatyczne_powiadomienie_o_nowej_wersji_programu_h(program, wersja, p.okno)) {
            przywroc_menu(w);
        } else {
            bool zmodyfikowany = true;
            na_watku_gui(w, [&](KlientAktualizacji &k) { zmodyfikowany = k.sprawdz_niezapisane(); });
            if (zmodyfikowany) {
                przywroc_menu(w);
            } else {
                // Closing depends on the updater having started; if it did not, the window stays
                // open and the menu command returns to its idle state.
                na_watku_gui(w, [](KlientAktualizacji &k) {
                    if (k.uruchom_aktualizator(false))
                        k.okno.close();
                    k.ustaw_pozycje_menu(false);
                });
            }
        }
    } catch (...) {
        przywroc_menu(w);
    }
    koniec(w);
}

void watek_reczny(std::shared_ptr<Wspolne> w, Parametry p)
{
    nazwij_watek();
    try {
        na_watku_gui(w, [](KlientAktualizacji &k) { k.ustaw_pozycje_menu(true); });
        const char *program = p.program.constData();
        const char *wersja = p.wersja.constData();
        if (!Sprawdz_czy_wersja_finalna_h(program, wersja, p.okno, 1)) {
            przywroc_menu(w);
        } else {
            // Must come before the call: Orvo may clear the byte while the call runs, and a later
            // store would overwrite that and make the timer report a missing server.
            flaga(*w).store(1);
            if (Sprawdzenie_czy_jest_nowa_wersja_programu_h(program, wersja, p.okno,
                                                            &w->brak_odpowiedzi)) {
                przywroc_menu(w);
                // The answer is in, so a tick that comes while the documents are being checked
                // must not show the no-server message.
                flaga(*w).store(0);
                bool zmodyfikowany = true;
                na_watku_gui(w, [&](KlientAktualizacji &k) { zmodyfikowany = k.sprawdz_niezapisane(); });
                if (!zmodyfikowany)
                    na_watku_gui(w, [](KlientAktualizacji &k) {
                        if (k.uruchom_aktualizator(true))
                            k.okno.close();
                    });
            }
            // No agreement: the menu command comes back with the timer's tick.
        }
    } catch (...) {
        przywroc_menu(w);
        // A check that broke off says nothing about the server, so the timer must find 0 here as
        // well.
        flaga(*w).store(0);
    }
    koniec(w);
}

} // namespace

namespace marlune {

QString domyslna_sciezka_aktualizatora()
{
    // applicationDirPath() needs the application object. The empty path returned without one makes
    // uruchom_aktualizator report a failure.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/nuvator");
}

} // namespace marlune

KlientAktualizacji::KlientAktualizacji(TForm1 &o)
    : QObject(&o), okno(o), program(TYTUL_APLIKACJI), wersja(WERSJA_PROGRAMU),
      sciezka_aktualizatora(domyslna_sciezka_aktualizatora()), wspolne_(std::make_shared<Wspolne>())
{
    setObjectName(QStringLiteral("KlientAktualizacji"));
    // The QPointer empties itself when this object is destroyed, which is how running threads
    // learn that the client is gone.
    wspolne_->klient = this;
    connect(okno.TimerUakt, &QTimer::timeout, this, &KlientAktualizacji::TimerUaktTimer);
}

KlientAktualizacji::~KlientAktualizacji() = default;

bool KlientAktualizacji::aktualizacja_sprawdzona() const
{
    return wspolne_->aktualizacja_sprawdzona.load();
}

bool KlientAktualizacji::brak_odpowiedzi() const
{
    return flaga(*wspolne_).load() != 0;
}

bool KlientAktualizacji::trwa_sprawdzanie() const
{
    return wspolne_->watki.load() > 0;
}

void KlientAktualizacji::zaczekaj_na_koniec_sprawdzania()
{
    // The count drops on this thread only, so none can end between the
    // look and the connection.
    if (!trwa_sprawdzanie())
        return;
    QEventLoop petla;
    // With two checks running, the first signal finds watki at 1 and the loop goes on; the second
    // finds 0 and quits it.
    connect(this, &KlientAktualizacji::sprawdzanie_zakonczone, &petla, [this, &petla] {
        if (!trwa_sprawdzanie())
            petla.quit();
    });
    petla.exec();
}

void KlientAktualizacji::watek_automatycznego_sprawdzania_aktualizacji()
{
    // Raised here and not in the thread, so trwa_sprawdzanie() is already true when this method
    // returns, even if the thread has not run yet.
    wspolne_->watki.fetch_add(1);
    std::thread(watek_automatyczny, wspolne_,
                Parametry{program.toUtf8(), wersja.toUtf8(), static_cast<QWidget *>(&okno)})
        .detach();
}

void KlientAktualizacji::MenuItem255Click(QObject *)
{
    okno.slad(QStringLiteral("1:341"));
    okno.TimerUakt->start();
    wspolne_->watki.fetch_add(1);
    std::thread(watek_reczny, wspolne_,
                Parametry{program.toUtf8(), wersja.toUtf8(), static_cast<QWidget *>(&okno)})
        .detach();
}

void KlientAktualizacji::TimerUaktTimer()
{
    // One menu click gives one tick, even if the timer is a repeating one.
    if (okno.TimerUakt->isActive())
        okno.TimerUakt->stop();
    // Only a manual check sets 1, so after an automatic check alone this message cannot appear.
    if (flaga(*wspolne_).load() == 1)
        pokaz_komunikat(&okno, KOMUNIKAT_BRAK_SERWERA, program,
                        platform::MB_OK | platform::MB_ICONERROR);
    ustaw_pozycje_menu(false);
}

// Leaves the first modified tab current so the user sees what to save: with three tabs and the
// second modified, it visits 0 and 1, returns true and never reaches 2. Tabs without an editor are
// passed over, and with no tabs the answer is false.
bool KlientAktualizacji::sprawdz_niezapisane()
{
    const int karty = liczba_dokumentow(okno);
    for (int i = 0; i < karty; ++i) {
        okno.PageControl1->setCurrentIndex(i);
        TSynEdit *e = okno.edytor_karty(i);
        if (e && e->Modified()) {
            pokaz_komunikat(&okno, KOMUNIKAT_ZAPISZ_PRZED_AKTUALIZACJA, program,
                            platform::MB_OK | platform::MB_ICONINFORMATION);
            return true;
        }
    }
    return false;
}

bool KlientAktualizacji::uruchom_aktualizator(bool z_menu)
{
    // The toUtf8() temporary lives to the end of this statement, by which time fromUtf8 has copied
    // the text.
    QStringList argumenty{QString::fromUtf8(Get_sid(program.toUtf8().constData()))};
    if (z_menu)
        argumenty << QStringLiteral("1");
    const QFileInfo plik(sciezka_aktualizatora);
    // An argument list, not a command line: a folder with blanks or quotes
    // in its name cannot change what is run.
    const bool uruchomiony = !sciezka_aktualizatora.isEmpty() && plik.isFile()
                             && plik.isExecutable()
                             && QProcess::startDetached(plik.absoluteFilePath(), argumenty);
    if (!uruchomiony)
        pokaz_komunikat(&okno,
                        QStringLiteral("Nie można uruchomić programu aktualizującego '")
                            + sciezka_aktualizatora + QStringLiteral("'."),
                        program, platform::MB_OK | platform::MB_ICONERROR);
    return uruchomiony;
}

// Setting the same state twice does no harm, so the thread functions and the timer may each
// restore the menu without knowing whether the other already did.
void KlientAktualizacji::ustaw_pozycje_menu(bool sprawdzanie)
{
    QAction *a = okno.pozycja(QStringLiteral("MenuItem255"));
    if (!a)
        return;
    a->setText(sprawdzanie ? MENU_TRWA : MENU_SPRAWDZ);
    a->setEnabled(!sprawdzanie);
}
