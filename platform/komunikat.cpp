/*
 * Shows a modal message box and turns the pressed button into its Windows-style code, or hands the
 * message to an installed handler instead. Both routes start in pokaz_komunikat, which copies the
 * current handler under a mutex and, when there is an application, gets the answer on its GUI
 * thread while the caller waits. The test recorder is such a handler: it installs itself on
 * construction and puts the earlier one back on destruction, so nested recorders must end in
 * reverse order.
 */
#include "komunikat.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <deque>
#include <mutex>

namespace platform {
namespace {

std::mutex &obsluga_mutex()
{
    static std::mutex m;
    return m;
}

// An empty function stands for the real box. Hold obsluga_mutex() around every use.
ObslugaKomunikatu &obsluga()
{
    static ObslugaKomunikatu o;
    return o;
}

struct Przycisk {
    QString tekst;
    int kod;
    QMessageBox::ButtonRole rola;
};

// The low four bits choose the set. Order matters: the default-button flags count along this list
// and pierwszy_przycisk takes its front, so no set may be empty.
std::vector<Przycisk> przyciski(unsigned flagi)
{
    switch (flagi & 0xF) {
    case MB_OKCANCEL:
        return {{"OK", IDOK, QMessageBox::AcceptRole}, {"Anuluj", IDCANCEL, QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
        return {{"Przerwij", IDABORT, QMessageBox::RejectRole},
                {"Ponów próbę", IDRETRY, QMessageBox::AcceptRole},
                {"Ignoruj", IDIGNORE, QMessageBox::ActionRole}};
    case MB_YESNOCANCEL:
        return {{"Tak", IDYES, QMessageBox::YesRole}, {"Nie", IDNO, QMessageBox::NoRole},
                {"Anuluj", IDCANCEL, QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{"Tak", IDYES, QMessageBox::YesRole}, {"Nie", IDNO, QMessageBox::NoRole}};
    case MB_RETRYCANCEL:
        return {{"Ponów próbę", IDRETRY, QMessageBox::AcceptRole},
                {"Anuluj", IDCANCEL, QMessageBox::RejectRole}};
    default:
        return {{"OK", IDOK, QMessageBox::AcceptRole}};
    }
}

// The flags are read one hex digit at a time: 0x124 gives Yes/No (0x4), the question icon (0x20)
// and, from 0x100 >> 8 = 1, "Nie" as the default.
int pokaz_prawdziwy(const Komunikat &k)
{
    QMessageBox box(k.wlasciciel);
    box.setWindowTitle(k.tytul);
    ustaw_tekst_komunikatu(box, k.tekst);
    switch (k.flagi & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto lista = przyciski(k.flagi);
    std::vector<QPushButton *> utworzone;
    for (const auto &p : lista) {
        auto *b = box.addButton(p.tekst, p.rola);
        b->setAccessibleName(p.tekst);
        utworzone.push_back(b);
    }
    // An index past the list, such as MB_DEFBUTTON3 (2) on a two-button box, sets nothing and
    // leaves the default to Qt.
    const unsigned domyslny = (k.flagi & 0xF00) >> 8;
    if (domyslny < utworzone.size())
        box.setDefaultButton(utworzone[domyslny]);
    // Escape answers like the Windows box: Cancel when there is one, else
    // the only button.
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].kod == IDCANCEL || lista.size() == 1)
            box.setEscapeButton(utworzone[i]);
    box.exec();
    for (size_t i = 0; i < lista.size(); ++i)
        if (box.clickedButton() == utworzone[i])
            return lista[i].kod;
    // Reached when none of the created buttons was clicked; a set without Cancel, such as Yes/No,
    // can then still answer IDCANCEL.
    return lista.size() == 1 ? IDOK : IDCANCEL;
}

} // namespace

void ustaw_tekst_komunikatu(QMessageBox &box, const QString &tekst)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(tekst);
}

int pierwszy_przycisk(unsigned flagi)
{
    return przyciski(flagi).front().kod;
}

// A pokaz_komunikat call already under way works on its own copy, so the old handler may still run
// after this returns.
ObslugaKomunikatu ustaw_obsluge_komunikatow(ObslugaKomunikatu nowa)
{
    std::lock_guard lock(obsluga_mutex());
    auto stara = std::move(obsluga());
    obsluga() = std::move(nowa);
    return stara;
}

struct RejestratorKomunikatow::Dane {
    mutable std::mutex mutex;
    std::vector<Komunikat> komunikaty;
    std::deque<int> odpowiedzi;
};

RejestratorKomunikatow::RejestratorKomunikatow() : d_(new Dane)
{
    // The handler captures this, so the recorder must stay at one address while installed. Queued
    // answers go first and are not checked against the flags: after odpowiadaj({IDYES}), two
    // MB_OKCANCEL messages get 6, then 1.
    poprzednia_ = ustaw_obsluge_komunikatow([this](const Komunikat &k) {
        std::lock_guard lock(d_->mutex);
        d_->komunikaty.push_back(k);
        if (!d_->odpowiedzi.empty()) {
            const int o = d_->odpowiedzi.front();
            d_->odpowiedzi.pop_front();
            return o;
        }
        return domyslna_ ? domyslna_ : pierwszy_przycisk(k.flagi);
    });
}

RejestratorKomunikatow::~RejestratorKomunikatow()
{
    // Uninstall before freeing d_, which the handler uses.
    ustaw_obsluge_komunikatow(std::move(poprzednia_));
    delete d_;
}

void RejestratorKomunikatow::odpowiadaj(std::initializer_list<int> odpowiedzi)
{
    std::lock_guard lock(d_->mutex);
    d_->odpowiedzi.insert(d_->odpowiedzi.end(), odpowiedzi.begin(), odpowiedzi.end());
}

std::vector<Komunikat> RejestratorKomunikatow::komunikaty() const
{
    std::lock_guard lock(d_->mutex);
    return d_->komunikaty;
}

QStringList RejestratorKomunikatow::teksty() const
{
    std::lock_guard lock(d_->mutex);
    QStringList l;
    for (const auto &k : d_->komunikaty)
        l << k.tekst;
    return l;
}

Komunikat RejestratorKomunikatow::ostatni() const
{
    std::lock_guard lock(d_->mutex);
    return d_->komunikaty.empty() ? Komunikat{} : d_->komunikaty.back();
}

// Unused answers go too, but domyslna_ stays.
void RejestratorKomunikatow::wyczysc()
{
    std::lock_guard lock(d_->mutex);
    d_->komunikaty.clear();
    d_->odpowiedzi.clear();
}

} // namespace platform

int pokaz_komunikat(QWidget *wlasciciel, const QString &tekst, const QString &tytul,
                    unsigned flagi)
{
    using namespace platform;
    Komunikat k{tekst, tytul, flagi, wlasciciel};
    ObslugaKomunikatu o;
    {
        // Only the copy is made under the lock. Holding it while the box is open would block other
        // threads' messages and deadlock a handler that shows one itself.
        std::lock_guard lock(obsluga_mutex());
        o = obsluga();
    }
    auto *app = QCoreApplication::instance();
    if (!o && !qobject_cast<QApplication *>(app))
        return 0; // no GUI: nothing can be shown, as a box that failed to open
    // A handler in place of the box answers where the box would: on the GUI
    // thread, which the windows it may look at or change belong to.
    auto pokaz = [&] { return o ? o(k) : pokaz_prawdziwy(k); };
    if (!app || QThread::currentThread() == app->thread())
        return pokaz();
    // Widgets live on the GUI thread only: hand the box over and wait.
    int wynik = 0;
    // Capturing locals by reference works because the call blocks until the lambda has run. The
    // same wait would deadlock on the GUI thread, hence the thread check above; a caller must not
    // hold a lock the GUI thread needs.
    QMetaObject::invokeMethod(app, [&] { wynik = pokaz(); }, Qt::BlockingQueuedConnection);
    return wynik;
}
