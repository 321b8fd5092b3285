/*
 * Drives a small update window: it works out which program to update, waits for that program to
 * end, downloads its installer, checks the signature and starts it. FormCreate must succeed before
 * the window is shown, since the first showEvent starts the background work. Each background job
 * ends by queuing a call back to the form, and that call picks the next step:
 * po_sprawdzeniu_procesow leads to pobierz, and po_pobraniu to uruchom_instalator or an error
 * message. The worker and the form share the flag anuluj_pobieranie, while zakonczony_ makes late
 * callbacks do nothing once the program is ending.
 */
#include "Unit1.h"

#include "komunikat.h"
#include "pobieranie.h"
#include "podpis.h"
#include "procesy.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace nuvator {

// Outcome of one download job, as po_pobraniu sees it. It extends the downloader's own results
// with what is found afterwards: a missing file, a bad signature, or an installer ready to run.
enum class TForm1::Wynik {
    Anulowano,
    Blad,
    Niepelne,
    BladZapisu,
    BrakPliku,
    ZlyPodpis,
    Gotowy,
};

// Copied by value into the queued call, so it outlives the worker's stack. The default is Blad, so
// a result nobody filled in counts as a failure. opis_bledu is set only for BladZapisu.
struct TForm1::WynikWatku {
    Wynik rodzaj = Wynik::Blad;
    QString opis_bledu;
};

namespace {

const QString kom_blad_pobierania = QStringLiteral("Nie udało się pobrać pliku instalatora programu.");

} // namespace

TForm1::TForm1(Konfiguracja konfiguracja, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      konf_(std::move(konfiguracja))
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(398, 126);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(7, 12, 384, 16);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(7, 40, 384, 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(7, 56, 384, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Postęp pobierania"));
    Button1 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Anuluj"));
    Button1->setGeometry(162, 88, 75, 25);
    // Outside a QDialog the default flag does not route Enter to the button; keyPressEvent does
    // that.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Without a primary screen the window stays where the system puts it. On a 1920x1080 area
    // starting at 0,0 the centres are (959,539) and (198,62), so the window moves to (761,477).
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

// The flag must be raised before the wait, or closing would last as long as the running job. The
// wait must finish before the members go, because the job reads them through this. Calls still
// queued for the form are dropped by Qt along with it.
TForm1::~TForm1()
{
    anuluj_pobieranie = true;
    if (watek_)
        watek_->wait();
}

// Prepares everything the worker later reads: name, mode, address and target path. False means the
// user has already seen a message explaining why, and the update cannot go on.
bool TForm1::FormCreate()
{
    const QString tytul = QStringLiteral("%1 %2").arg(QLatin1String(tytul_aplikacji),
                                                     QLatin1String(wersja_nuvatora));
    setWindowTitle(tytul);

    // value() gives an empty string when the argument is absent, so a start with no arguments ends
    // in the information message below.
    const QString id = konf_.argumenty.value(0);
    if (id.isEmpty()) {
        pokaz_komunikat(this,
                        QStringLiteral("Program \"Nuvator\" służy do pobierania najnowszych wersji "
                                       "aplikacji Tavina Orecka.\n\nTen program jest uruchamiany "
                                       "automatycznie z aplikacji, która ma zostać uaktualniona."),
                        tytul, platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    nazwa_programu = konf_.nazwa_dla_id ? konf_.nazwa_dla_id(id) : QString();
    // Only an exact "1" selects check mode; a missing or different second argument becomes "0".
    tryb_aktualizacji = konf_.argumenty.value(1) == QLatin1String("1") ? QStringLiteral("1")
                                                                        : QStringLiteral("0");
    if (nazwa_programu.isEmpty()) {
        pokaz_komunikat(this, QStringLiteral("Nie rozpoznano programu, który ma zostać uaktualniony."),
                        tytul, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    Label2->setText(QStringLiteral("Aktualizowanie programu '%1'").arg(nazwa_programu));
    Label1->setText(QStringLiteral("Oczekiwanie na zakończenie programu '%1'").arg(nazwa_programu));
    // The slash before exe is added here. For a program named Edytor the address is strona_www
    // followed by /exe/Edytor.exe.
    adres_instalatora = konf_.strona_www + QStringLiteral("/exe/") + nazwa_programu
                        + QStringLiteral(".exe");

    if (konf_.folder_programu.isEmpty()) {
        pokaz_komunikat(this, QStringLiteral("Nieprawidłowa ścieżka do folderu programu."), tytul,
                        platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }

    // A folder of our own for the download: nobody else can read it, put
    // a file there or swap the installer before it starts.
    folder_ = std::make_unique<QTemporaryDir>(konf_.folder_tymczasowy
                                              + QStringLiteral("/nuvator-XXXXXX"));
    // chmod is tried only when the folder exists. S_IRWXU is mode 0700, access for the owner
    // alone.
    if (!folder_->isValid()
        || ::chmod(QFile::encodeName(folder_->path()).constData(), S_IRWXU) != 0) {
        pokaz_komunikat(this,
                        QStringLiteral("Nie udało się utworzyć folderu tymczasowego na instalator.\n")
                            + folder_->errorString(),
                        tytul, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // The trailing slash lets the file name be appended directly. folder_ owns the directory and
    // deletes it with the form unless uruchom_instalator turns that off.
    folder_tymczasowy = folder_->path() + u'/';
    sciezka_instalatora = folder_tymczasowy + nazwa_programu + QStringLiteral(".exe");
    return true;
}

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window can be shown more than once, for instance after being hidden, but the work must
    // start only once.
    if (!pokazany_) {
        pokazany_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent *e)
{
    FormClose();
    e->accept();
}

void TForm1::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Check mode only waits for the program to finish; the other mode goes through
// zakoncz_procesy_o_nazwie. Each has its own time limit, and both get the cancel flag.
void TForm1::FormShow()
{
    if (nazwa_programu.isEmpty())
        return;
    const QString nazwa = nazwa_programu;
    const bool tryb_sprawdzania = tryb_aktualizacji == QLatin1String("1");
    const int limit = tryb_sprawdzania ? konf_.limit_oczekiwania_ms : konf_.limit_zakonczenia_ms;
    uruchom_w_tle([this, nazwa, tryb_sprawdzania, limit] {
        // The editor closes itself right after starting us, so check mode
        // gives it a while instead of a single look.
        const bool wolne = tryb_sprawdzania
                               ? czekaj_na_zakonczenie(nazwa, limit, &anuluj_pobieranie)
                               : zakoncz_procesy_o_nazwie(nazwa, limit, &anuluj_pobieranie);
        QMetaObject::invokeMethod(this, [this, wolne] { po_sprawdzeniu_procesow(wolne); },
                                  Qt::QueuedConnection);
    });
}

void TForm1::FormClose()
{
    anuluj_pobieranie = true;
    zakoncz_program();
}

void TForm1::Button1Click()
{
    zakoncz_program();
}

// Runs one job at a time. Assigning watek_ destroys the previous thread object, so that thread
// must have finished first.
void TForm1::uruchom_w_tle(std::function<void()> zadanie)
{
    if (watek_)
        watek_->wait(); // the previous job has already reported back
    watek_ = std::make_unique<drugi_watek>(std::move(zadanie));
    watek_->start();
}

void TForm1::po_sprawdzeniu_procesow(bool wolne)
{
    procesy_sprawdzone_ = true;
    // Still running: the window waits for the user, nothing is downloaded.
    if (zakonczony_ || !wolne)
        return;
    pobierz();
}

// Also called again for a retry, with the same address and target path. The job reads the form's
// fields directly, which works because FormCreate filled them before any thread started and
// nothing here changes them later.
void TForm1::pobierz()
{
    pobieranie_rozpoczete_ = true;
    uruchom_w_tle([this] {
        Raport raport;
        // Both callbacks are invoked from the job, while widgets may be touched only in the GUI
        // thread. Queuing on this moves the update there, and values are captured by copy because
        // the job does not wait for it.
        raport.etap = [this](const QString &tekst) {
            QMetaObject::invokeMethod(this, [this, tekst] { ustaw_etap(tekst); },
                                      Qt::QueuedConnection);
        };
        raport.postep = [this](qint64 pobrane, qint64 oczekiwane) {
            QMetaObject::invokeMethod(
                this, [this, pobrane, oczekiwane] { ustaw_postep(pobrane, oczekiwane); },
                Qt::QueuedConnection);
        };
        const QString naglowek = QStringLiteral("Pobieranie instalatora '%1.exe'").arg(nazwa_programu);
        QMetaObject::invokeMethod(this, [this, naglowek] { Label2->setText(naglowek); },
                                  Qt::QueuedConnection);

        WynikWatku w;
        const Pobranie p = pobierz_instalator(adres_instalatora, sciezka_instalatora,
                                              anuluj_pobieranie, raport);
        switch (p.wynik) {
        case WynikPobierania::Anulowano: w.rodzaj = Wynik::Anulowano; break;
        case WynikPobierania::Blad: w.rodzaj = Wynik::Blad; break;
        case WynikPobierania::Niepelne: w.rodzaj = Wynik::Niepelne; break;
        case WynikPobierania::BladZapisu:
            w.rodzaj = Wynik::BladZapisu;
            w.opis_bledu = p.opis_bledu;
            break;
        case WynikPobierania::Pobrano: {
            raport.etap(QStringLiteral("Pobieranie zakończone"));
            if (!QFileInfo(sciezka_instalatora).isFile()) {
                w.rodzaj = Wynik::BrakPliku;
                break;
            }
            const QByteArray podpis = pobierz_podpis(adres_instalatora, anuluj_pobieranie);
            // Cancelling can cut the signature fetch short, so the flag is tested first; otherwise
            // a cancelled job would be reported as a bad signature.
            if (anuluj_pobieranie.load()) {
                w.rodzaj = Wynik::Anulowano;
            } else if (!sprawdz_podpis(sciezka_instalatora, podpis, konf_.klucz_wydawcy)) {
                usun_plik_bez_pytania(sciezka_instalatora);
                w.rodzaj = Wynik::ZlyPodpis;
            } else {
                w.rodzaj = Wynik::Gotowy;
            }
            break;
        }
        }
        // Posted last: queued calls to one object run in order, so the final stage text and
        // progress are shown before the result is handled.
        QMetaObject::invokeMethod(this, [this, w] { po_pobraniu(w); }, Qt::QueuedConnection);
    });
}

// Runs in the GUI thread. Apart from cancellation and a retry, each outcome falls through to
// zakoncz_program, so the window closes after the message or after the installer starts.
void TForm1::po_pobraniu(const WynikWatku &w)
{
    pobieranie_zakonczone_ = true;
    if (zakonczony_)
        return;
    switch (w.rodzaj) {
    case Wynik::Anulowano:
        return; // only the closing window cancels; it ends the program itself
    case Wynik::Blad:
        ustaw_etap(QStringLiteral("Błąd pobierania"));
        komunikat(kom_blad_pobierania, platform::MB_OK | platform::MB_ICONERROR);
        break;
    case Wynik::Niepelne:
        ustaw_etap(QStringLiteral("Błąd pobierania"));
        // The window may be closed while the question is open, so zakonczony_ is read after the
        // answer. Returning after pobierz skips zakoncz_program, which would cancel the new
        // download at once.
        if (komunikat(kom_blad_pobierania + QStringLiteral("\nSpróbować ponownie?"),
                      platform::MB_YESNO | platform::MB_ICONERROR)
                == platform::IDYES
            && !zakonczony_) {
            pobierz();
            return;
        }
        break;
    case Wynik::BladZapisu:
        ustaw_etap(QStringLiteral("Błąd pobierania"));
        komunikat(QStringLiteral("Nie udało się zapisać pliku instalatora programu.\n") + w.opis_bledu,
                  platform::MB_OK | platform::MB_ICONERROR);
        break;
    case Wynik::BrakPliku:
        komunikat(QStringLiteral("Nie odnaleziono programu instalacyjnego."),
                  platform::MB_OK | platform::MB_ICONERROR);
        break;
    case Wynik::ZlyPodpis:
        komunikat(QStringLiteral("Pobrany plik instalatora nie ma prawidłowego podpisu wydawcy "
                                 "programu. Plik został usunięty i nie zostanie uruchomiony."),
                  platform::MB_OK | platform::MB_ICONERROR);
        break;
    case Wynik::Gotowy:
        uruchom_instalator();
        break;
    }
    zakoncz_program();
}

void TForm1::uruchom_instalator()
{
    // An argument list, no shell: the path is passed whole, blanks and all.
    QProcess proces;
    proces.setProgram(sciezka_instalatora);
    proces.setArguments({QStringLiteral("/SILENT")});
    proces.setWorkingDirectory(folder_tymczasowy);
    if (proces.startDetached()) {
        // Done only after a successful start; on failure the folder and the installer are still
        // removed with the form.
        folder_->setAutoRemove(false); // the installer still needs its file
        return;
    }
    komunikat(QStringLiteral("Nie udało się uruchomić programu instalacyjnego."),
              platform::MB_OK | platform::MB_ICONERROR);
}

void TForm1::ustaw_etap(const QString &tekst)
{
    Label1->setText(tekst);
}

// Counts in whole kilobytes, which keeps large sizes within the bar's int range. With 1536000 of
// 2048000 bytes the label shows 1500 of 2000 KB and the bar stands at 1500 of 2000. qMin stops the
// bar at its end if more arrives than expected.
void TForm1::ustaw_postep(qint64 pobrane, qint64 oczekiwane)
{
    const qint64 kb = pobrane / 1024;
    const qint64 z_kb = oczekiwane / 1024;
    Label1->setText(QStringLiteral("Pobrano %1 KB z %2 KB").arg(kb).arg(z_kb));
    if (z_kb > 0) {
        ProgressBar1->setRange(0, int(z_kb));
        ProgressBar1->setValue(int(qMin(kb, z_kb)));
    } else {
        // Under 1 KB: a range of 0..0 would turn the bar into a busy indicator.
        ProgressBar1->setRange(0, 1);
        // With 500 bytes expected, the bar stays at 0 until all 500 have arrived, then jumps to
        // full.
        ProgressBar1->setValue(pobrane >= oczekiwane ? 1 : 0);
    }
}

int TForm1::komunikat(const QString &tekst, unsigned flagi)
{
    return pokaz_komunikat(this, tekst, QLatin1String(tytul_aplikacji), flagi);
}

// Reached from the button, from closing the window and from the end of a download. The flag is set
// before hide and the signal, so a repeated or nested call returns at once and koniec is emitted a
// single time.
void TForm1::zakoncz_program()
{
    if (zakonczony_)
        return;
    zakonczony_ = true;
    anuluj_pobieranie = true;
    hide();
    emit koniec();
}

} // namespace nuvator
