/*
 * Uploads saved documents to an FTP server from a dialog. On the GUI thread, Button1Click has
 * unsaved work saved, asks about local absolute paths and copies the dialog's fields into a
 * DaneWysylania; a ZadanieWysylania then does the transfers on its own thread. A file needs one
 * connection when it is stored without asking, otherwise one to look for it and a second to store
 * it. The job reaches the dialog through na_gui, which blocks it until the GUI thread has run the
 * step. The flags blad_wysylania, zapis_wykonany and pokazano_blad carry each outcome to the code
 * that decides whether to go on, stop or close the dialog.
 */
#include "WysylanieFtp.h"

#include "Unit23.h"
#include "documents/Dokumenty.h"
#include "shell/Edytor.h"
#include "shell/Funkcje.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <chrono>

#include <dialogi.h>
#include <komunikat.h>

namespace marlune {
namespace {

const QString tytul = QStringLiteral("Marlune");
const QString postep_poczatkowy = QStringLiteral("Postęp wysyłania plików");
const QString problem_z_polaczeniem = QStringLiteral("Problem z połączeniem z serwerem.");
const QString blad_logowania = QStringLiteral("Nie można zalogować się na serwer FTP.");

QString tekst_bledu_wysylania(const QString &nazwa)
{
    return QStringLiteral("Wysyłanie pliku '%1' nie powiodło się.").arg(nazwa);
}

// Belongs to a store refused on the second connection; a refusal on the first one uses the text
// above.
QString tekst_bledu_zastepowania(const QString &nazwa)
{
    return QStringLiteral("Zastępowanie pliku '%1' nie powiodło się.").arg(nazwa);
}

// The reason as a suffix for a message: the reply's own text if it has one, otherwise the
// description of the socket code. The line break is part of the result, so an empty reason adds
// nothing, not even a blank line.
QString szczegoly(const ftp::Odpowiedz &o)
{
    const QString opis = o.blad.isEmpty() ? opis_bledu_gniazda(o.kod_gniazda) : o.blad;
    return opis.isEmpty() ? QString() : QStringLiteral("\r\n") + opis;
}

QString tekst_sciezki_bezwzglednej(const QString &sciezka)
{
    return QStringLiteral("W dokumencie '") + sciezka
           + QStringLiteral("' znaleziono co najmniej jedną ścieżkę bezwzględną.\r\n"
                            "Ścieżki bezwzględne nie są poprawnie interpretowane po umieszczeniu "
                            "dokumentu na serwerze. Oznacza to, że elementy graficzne mogą nie "
                            "zostać wyświetlone, muzyka i filmy mogą nie zostać odnalezione i "
                            "odtworzone.\r\n\r\nCzy nadal chcesz wysłać ten dokument na serwer?");
}

// Looks for an absolute path in the editor's text; a match is selected.
bool zaznacz_sciezke_bezwzgledna(TSynEdit *e)
{
    if (!e)
        return false;
    const auto miejsce = sciezka_bezwzgledna(e->Text());
    if (!miejsce)
        return false;
    // The selection stays after the return, so the path found is marked in the editor while the
    // caller asks its question.
    e->setSelection(miejsce->first, miejsce->second);
    return true;
}

} // namespace

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole string. "/home/a/b.html" gives
// "b.html", and a path ending in a slash gives an empty name. Only '/' counts as a separator.
QString nazwa_pliku_w_komunikacie(const QString &sciezka)
{
    return sciezka.mid(sciezka.lastIndexOf(QLatin1Char('/')) + 1);
}

// The separator must be empty when the directory already ends in a slash: "/www" with "/" and
// "/www/" with "" both give "/www/b.html". An empty directory comes with "/" and gives "/b.html".
QString zdalna_nazwa(const QString &katalog, const QString &separator, const QString &sciezka)
{
    return katalog + separator + nazwa_pliku_w_komunikacie(sciezka);
}

QString tekst_postepu(quint32 wyslane, quint32 do_wyslania)
{
    return QStringLiteral("Wysłano plików: %1 z %2").arg(wyslane).arg(do_wyslania);
}

// Percent for the progress bar, cut and not rounded: 2 of 3 gives 66, 3 of 3 gives 100. The total
// can fall to 0 when the user declines every replacement, so that case is answered before the
// division.
int wartosc_paska(quint32 wyslane, quint32 do_wyslania)
{
    if (do_wyslania == 0)
        return 0;
    return int(double(wyslane) / double(do_wyslania) * 100.0);
}

// Finds a src attribute that points to a local file and returns the start and the exclusive end of
// the match. Exactly one letter may stand between the optional double quote and the colon, so
// "http:" does not match while a drive letter does. For src="C:\a.png" at the start of the text
// the result is {0, 8}, up to and including the backslash.
std::optional<std::pair<int, int>> sciezka_bezwzgledna(const QString &tekst)
{
    static const QRegularExpression wzorce[] = {
        QRegularExpression(QStringLiteral(R"(src[ ]{0,}=[ ]{0,}[\"]{0,1}[ ]{0,}file:\/\/)"),
                           QRegularExpression::CaseInsensitiveOption
                               | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral(R"(src[ ]{0,}=[ ]{0,}[\"]{0,1}[ ]{0,}[A-Za-z]{1}:\/)"),
                           QRegularExpression::CaseInsensitiveOption
                               | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral(R"(src[ ]{0,}=[ ]{0,}[\"]{0,1}[ ]{0,}[A-Za-z]{1}:\\)"),
                           QRegularExpression::CaseInsensitiveOption
                               | QRegularExpression::MultilineOption),
    };
    for (const QRegularExpression &w : wzorce) {
        const QRegularExpressionMatch m = w.match(tekst);
        if (m.hasMatch())
            return std::pair{int(m.capturedStart()), int(m.capturedEnd())};
    }
    return std::nullopt;
}

// ---- the job ----

ZadanieWysylania::ZadanieWysylania(TForm23 &dialog, DaneWysylania dane)
    : dialog_(dialog), dane_(std::move(dane)), most_(std::make_unique<QObject>())
{
}

// Ends the job from the thread that created it, at whatever point it is. The thread works with
// this object's members, so none of them may go before it has finished.
ZadanieWysylania::~ZadanieWysylania()
{
    // The flag is set before the wake-up, because the one-second wait in zamknij_po_sukcesie tests
    // it when it is woken. It also turns later na_gui calls into no-ops.
    przerwij_ = true;
    {
        // With the mutex held, the job is either already waiting and gets the notification, or has
        // yet to test the flag and then sees it set. Without the lock the wake-up could fall
        // between its test and its wait.
        std::lock_guard lock(mutex_);
        budzik_.notify_all();
    }
    // The thread exists only after uruchom has been called.
    if (!watek_)
        return;
    // A step the job handed over and now waits for is dropped unanswered
    // (dropping it releases the job), until the job has ended.
    while (!watek_->wait(QDeadlineTimer(10)))
        QCoreApplication::removePostedEvents(most_.get(), QEvent::MetaCall);
    QCoreApplication::removePostedEvents(most_.get(), QEvent::MetaCall);
}

void ZadanieWysylania::uruchom()
{
    // Set before the thread starts. The job clears this flag itself at its end, so setting it
    // afterwards could overwrite the end of a very short run and leave it marked as running.
    trwa_ = true;
    watek_.reset(QThread::create([this] { praca(); }));
    watek_->start();
}

// Runs a step on the GUI thread and returns when it is done or dropped. Because the job waits
// here, steps may capture the caller's locals by reference. It must be called from the job's
// thread only: a blocking queued call to one's own thread never returns. After an abort the step
// is skipped silently, so callers can't assume it ran.
void ZadanieWysylania::na_gui(const std::function<void()> &krok)
{
    if (przerwij_)
        return;
    QMetaObject::invokeMethod(
        most_.get(),
        [this, &krok] {
            // Tested a second time because the abort may come while the step is still in the
            // queue.
            if (!przerwij_)
                krok();
        },
        Qt::BlockingQueuedConnection);
}

// Shows a message box over the dialog and returns the button chosen. If the job is aborted the
// step does not run and the result stays 0, which callers can't tell from a refusal without
// looking at przerwij_.
int ZadanieWysylania::komunikat(const QString &tekst, unsigned flagi)
{
    int odpowiedz = 0;
    na_gui([&] {
        odpowiedz = pokaz_komunikat(&dialog_, tekst, tytul, flagi);
        dialog_.okno_.odpowiedz_komunikatu = odpowiedz;
    });
    return odpowiedz;
}

void ZadanieWysylania::raport()
{
    // The text and the percentage are worked out on the job's thread, so the step handed over only
    // sets the two widgets.
    const QString tekst = tekst_postepu(liczba_wyslanych_plikow, liczba_plikow_do_wyslania);
    const int pasek = wartosc_paska(liczba_wyslanych_plikow, liczba_plikow_do_wyslania);
    na_gui([&] {
        dialog_.Label5->setText(tekst);
        dialog_.ProgressBar1->setValue(pasek);
    });
}

void ZadanieWysylania::zamknij_po_sukcesie()
{
    // Once an error has been shown the dialog stays open, whatever the user chose about closing
    // it.
    if (pokazano_blad || !dane_.zamknij)
        return;
    na_gui([&] { dialog_.setEnabled(true); });
    {
        std::unique_lock lock(mutex_);
        // Leaves the finished progress in view for one second before the dialog closes. The
        // predicate lets the destructor cut the wait short and guards against spurious wake-ups.
        budzik_.wait_for(lock, std::chrono::milliseconds(1000), [this] { return przerwij_.load(); });
    }
    na_gui([&] {
        dialog_.Edit6->setEnabled(true);
        dialog_.close();
    });
}

// The end of a run: the usual cursor, the dialog closed after a flawless
// upload, then its controls unlocked.
void ZadanieWysylania::zakoncz()
{
    na_gui([&] { dialog_.kursor_zwykly(); });
    zamknij_po_sukcesie();
    na_gui([&] { dialog_.odblokuj_kontrolki_ftp(); });
}

// True only for Yes. An aborted job also gets false here, so code that acts on a refusal has to
// consider the abort too.
bool ZadanieWysylania::pytanie_o_zastapienie(const QString &sciezka)
{
    return komunikat(QStringLiteral("Plik o nazwie '") + nazwa_pliku_w_komunikacie(sciezka)
                         + QStringLiteral("' już znajduje się na serwerze FTP.\r\nZastąpić go?"),
                     platform::MB_YESNO | platform::MB_ICONQUESTION)
           == platform::IDYES;
}

// A refused store: the usual cursor, the progress, then the message; it
// ends the one file's run and stops a run over all files.
void ZadanieWysylania::blad_zapisu(const QString &tekst)
{
    na_gui([&] { dialog_.kursor_zwykly(); });
    raport();
    komunikat(tekst, platform::MB_OK | platform::MB_ICONERROR);
    // pokazano_blad keeps the dialog from closing by itself. The flag set next depends on the run:
    // blad_wysylania makes wszystkie_pliki stop, while for one file zapis_wykonany makes
    // biezacy_plik finish without a second connection, although nothing was stored.
    pokazano_blad = true;
    (dane_.wszystkie ? blad_wysylania : zapis_wykonany) = true;
}

// A connection that failed (neither Ok nor Przerwano): `logowanie` for a
// failed login, with the reason, and `zapis` for a refused store. The one
// file's run shows its progress before the message, a run over all files
// after it.
void ZadanieWysylania::zglos_blad(const ftp::Odpowiedz &o, const QString &logowanie,
                                  const QString &zapis)
{
    if (o.wynik == ftp::Wynik::BladZapisu)
        return blad_zapisu(zapis);
    // Only a failed login carries the reason given by szczegoly; other connection failures get the
    // general text alone.
    const QString tekst = o.wynik == ftp::Wynik::BladLogowania ? logowanie + szczegoly(o)
                                                               : problem_z_polaczeniem;
    if (!dane_.wszystkie)
        raport();
    komunikat(tekst, platform::MB_OK | platform::MB_ICONERROR);
    if (dane_.wszystkie)
        raport();
    blad_wysylania = pokazano_blad = true;
}

// Connection 1 of a file: the existence test, or the store without asking;
// a failure is reported. Nothing when the job is aborted.
std::optional<ftp::Odpowiedz> ZadanieWysylania::pierwsze_polaczenie(const QString &sciezka,
                                                                    const QString &zdalna)
{
    const QString nazwa = nazwa_pliku_w_komunikacie(sciezka);
    // A remote name that can't be sent is reported as a refused store before any connection is
    // made. The reply returned is not empty, so the caller goes on to read the flags and does not
    // take it for an abort.
    if (!ftp::nazwa_do_wyslania(zdalna)) {
        blad_zapisu(tekst_bledu_wysylania(nazwa));
        return ftp::Odpowiedz{ftp::Wynik::BladZapisu};
    }
    // Without questions the store itself is done here and no second connection follows. Otherwise
    // this connection only asks whether the file exists.
    const ftp::Odpowiedz o = dane_.nie_pytaj
                                 ? ftp::wyslij_plik(dane_.ustawienia, sciezka, zdalna, przerwij_)
                                 : ftp::sprawdz_plik(dane_.ustawienia, zdalna, przerwij_);
    // An empty result means abort and nothing else. Callers then return at once, without messages
    // or unlocking, since na_gui would skip those steps anyway.
    if (o.wynik == ftp::Wynik::Przerwano)
        return std::nullopt;
    if (o.wynik != ftp::Wynik::Ok)
        zglos_blad(o, blad_logowania, tekst_bledu_wysylania(nazwa));
    return o;
}

void ZadanieWysylania::praca()
{
    if (dane_.wszystkie)
        wszystkie_pliki();
    else
        biezacy_plik();
    // Cleared before the signal, so that a slot asking whether an upload is running is told that
    // it has ended. After an abort the signal is not emitted.
    trwa_ = false;
    na_gui([&] { emit dialog_.wysylanie_zakonczone(); });
}

void ZadanieWysylania::biezacy_plik()
{
    using ftp::Wynik;
    const QString sciezka = dane_.pliki.value(0);
    const QString nazwa = nazwa_pliku_w_komunikacie(sciezka);
    const QString zdalna = zdalna_nazwa(dane_.katalog, dane_.separator, sciezka);
    liczba_plikow_do_wyslania = 1;
    liczba_wyslanych_plikow = 0;
    plik_jest_na_serwerze = blad_wysylania = zapis_wykonany = pokazano_blad = false;
    na_gui([&] {
        dialog_.kursor_zajety();
        dialog_.Label5->setText(tekst_postepu(0, 1));
        dialog_.zablokuj_kontrolki_ftp();
    });

    const auto pierwsza = pierwsze_polaczenie(sciezka, zdalna);
    // Nothing is tidied up on an abort, because the dialog can no longer be reached through
    // na_gui.
    if (!pierwsza)
        return;
    if (pierwsza->wynik == Wynik::Ok) {
        if (dane_.nie_pytaj) {
            na_gui([&] { dialog_.kursor_zwykly(); });
            liczba_wyslanych_plikow = 1;
            raport();
            zapis_wykonany = true;
        } else {
            // Not known either way: asked as if it were there.
            plik_jest_na_serwerze = pierwsza->obecnosc != ftp::Obecnosc::Brak;
        }
    }
    // Reached with the file stored or with its failure already reported. zakoncz serves both,
    // since pokazano_blad decides whether the dialog may close.
    if (blad_wysylania || zapis_wykonany) {
        zakoncz();
        return;
    }
    // A file known to be absent goes straight to the store; only one that is present, or whose
    // presence is unknown, needs the user's consent.
    if (plik_jest_na_serwerze) {
        raport();
        if (!pytanie_o_zastapienie(sciezka)) {
            // A refusal is not an error: the progress returns to its first state and the dialog
            // stays open for another try, even when it was to close after the upload.
            na_gui([&] {
                dialog_.kursor_zwykly();
                dialog_.Label5->setText(postep_poczatkowy);
                dialog_.ProgressBar1->setValue(0);
                dialog_.odblokuj_kontrolki_ftp();
            });
            return;
        }
    }

    // Connection 2: the store.
    blad_wysylania = zapis_wykonany = pokazano_blad = false;
    const ftp::Odpowiedz o = ftp::wyslij_plik(dane_.ustawienia, sciezka, zdalna, przerwij_);
    if (o.wynik == Wynik::Przerwano)
        return;
    if (o.wynik != Wynik::Ok) {
        // A login that fails on this second connection is announced as a connection problem with
        // the reason added, because the first connection had already logged in.
        zglos_blad(o, problem_z_polaczeniem, tekst_bledu_zastepowania(nazwa));
    } else {
        na_gui([&] { dialog_.kursor_zwykly(); });
        liczba_wyslanych_plikow = 1;
        raport();
        zapis_wykonany = true;
    }
    zakoncz();
}

// Ends a run over all files after a failure that has already been reported. It does not go through
// zakoncz, so the dialog never closes by itself here.
void ZadanieWysylania::zatrzymaj_wszystkie()
{
    na_gui([&] { dialog_.kursor_zwykly(); });
    // Declined files have already been taken off the total. With two files, one declined and the
    // other failing, the total is 1 and this second message is left out.
    if (liczba_plikow_do_wyslania > 1)
        komunikat(QStringLiteral("Wysyłanie plików zakończyło się niepowodzeniem.\r\n"
                                 "Proszę spróbować wysłać jeszcze raz."),
                  platform::MB_OK | platform::MB_ICONINFORMATION);
    liczba_wyslanych_plikow = 0;
    na_gui([&] {
        dialog_.ProgressBar1->setValue(0);
        dialog_.Label5->setText(postep_poczatkowy);
        dialog_.odblokuj_kontrolki_ftp();
    });
}

void ZadanieWysylania::wszystkie_pliki()
{
    using ftp::Wynik;
    // The job works on its own copy of the total, because each declined replacement lowers it
    // during the run.
    liczba_plikow_do_wyslania = dane_.liczba_plikow_do_wyslania;
    liczba_wyslanych_plikow = 0;
    na_gui([&] {
        dialog_.kursor_zajety();
        dialog_.Label5->setText(tekst_postepu(0, liczba_plikow_do_wyslania));
        dialog_.zablokuj_kontrolki_ftp();
        dialog_.ProgressBar1->setValue(wartosc_paska(0, liczba_plikow_do_wyslania));
    });
    pokazano_blad = false;

    for (const QString &wysylany_plik : std::as_const(dane_.pliki)) {
        // These three flags describe one file and must start clear for each, or the result of the
        // file before would decide what happens to this one.
        plik_jest_na_serwerze = blad_wysylania = zapis_wykonany = false;
        const QString nazwa = nazwa_pliku_w_komunikacie(wysylany_plik);
        const QString zdalna = zdalna_nazwa(dane_.katalog, dane_.separator, wysylany_plik);

        const auto pierwsza = pierwsze_polaczenie(wysylany_plik, zdalna);
        if (!pierwsza)
            return;
        if (pierwsza->wynik == Wynik::Ok) {
            if (dane_.nie_pytaj) {
                ++liczba_wyslanych_plikow;
                raport();
                zapis_wykonany = true;
            } else {
                plik_jest_na_serwerze = pierwsza->obecnosc != ftp::Obecnosc::Brak;
            }
        }
        if (zapis_wykonany)
            continue;
        // The first failure stops the whole run; the files after it are not tried.
        if (blad_wysylania)
            return zatrzymaj_wszystkie();
        wyslac_po_pytaniu = true;
        if (plik_jest_na_serwerze && !pytanie_o_zastapienie(wysylany_plik)) {
            // The question also counts as declined when the job was aborted, so the abort is
            // sorted out before the file is taken off the total.
            if (przerwij_)
                return;
            wyslac_po_pytaniu = false;
            // A declined file leaves the total and does not count as sent. With 3 files, 1 sent
            // and the second declined, the progress goes from "1 z 3" to "1 z 2" and the bar from
            // 33 to 50.
            --liczba_plikow_do_wyslania;
            raport();
        }
        if (plik_jest_na_serwerze && !wyslac_po_pytaniu)
            continue;

        blad_wysylania = zapis_wykonany = pokazano_blad = false;
        const ftp::Odpowiedz o = ftp::wyslij_plik(dane_.ustawienia, wysylany_plik, zdalna, przerwij_);
        if (o.wynik == Wynik::Przerwano)
            return;
        if (o.wynik != Wynik::Ok)
            zglos_blad(o, problem_z_polaczeniem, tekst_bledu_zastepowania(nazwa));
        // pokazano_blad was cleared just before the store, so it is still false here only if this
        // file was stored.
        if (!pokazano_blad) {
            ++liczba_wyslanych_plikow;
            raport();
        }
        if (blad_wysylania)
            return zatrzymaj_wszystkie();
    }
    // Reached only when no file failed, since every reported failure returns from the loop.
    // Declined files don't prevent the dialog from closing.
    zakoncz();
}

// ---- the command ----

void MenuItem252Click(TForm1 &okno, QObject *)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    // The upload reads files from disk, so a changed document or one without a name has to be
    // saved first.
    if (e->Modified() || okno.biezacy_plik == BEZ_NAZWY) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Przed wysłaniem pliku na serwer FTP należy go najpierw zapisać.\r\n"
                           "Jeżeli wysłane mają zostać wszystkie otwarte w edytorze pliki, to należy "
                           "je wszystkie najpierw zapisać.\r\nCzy chcesz zapisać aktualnie edytowany plik?"),
            tytul, platform::MB_YESNO | platform::MB_ICONINFORMATION);
        if (okno.odpowiedz_komunikatu != platform::IDYES)
            return;
        MenuItem6Click(okno, okno.pozycja(QStringLiteral("MenuItem6")));
    }
    // The editor is fetched and its state tested again, because the save may have been cancelled
    // or have failed. The dialog opens only for a document that is now unmodified and has a name.
    e = okno.aktywny_edytor();
    if (e && !e->Modified() && !okno.biezacy_plik.isEmpty() && okno.biezacy_plik != BEZ_NAZWY)
        if (auto *dialog = qobject_cast<TForm23 *>(rejestr_okien(okno).formularz(23)))
            platform::wykonaj_dialog(dialog);
    if ((e = okno.aktywny_edytor()))
        e->setFocus();
}

} // namespace marlune

using namespace marlune;

// There is no job before the first upload, hence the test for null.
bool TForm23::wysylanie_trwa() const
{
    return zadanie_ && zadanie_->trwa();
}

// Copies everything the job needs out of the widgets while still on the GUI thread, as widgets
// must not be read from the job's thread. Changes made in the dialog later don't affect the run.
void TForm23::uruchom_zadanie(bool wszystkie)
{
    DaneWysylania d;
    d.ustawienia.host = Edit1->text();
    d.ustawienia.uzytkownik = Edit2->text();
    d.ustawienia.haslo = Edit3->text();
    d.ustawienia.port = SpinEdit1->value();
    d.ustawienia.pasywny = CheckBox2->isChecked();
    d.katalog = ComboBox3->currentText();
    d.separator = d.katalog.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    d.nie_pytaj = CheckBox1->isChecked();
    d.zamknij = CheckBox4->isChecked();
    d.wszystkie = wszystkie;
    if (wszystkie) {
        const int n = liczba_dokumentow(okno_);
        // Tabs are counted from 1 in opuszczony_dokument but from 0 in sciezki_kart. With three
        // documents and opuszczony_dokument[2] set, the list gets sciezki_kart[0] and
        // sciezki_kart[2], and the total is 2.
        for (int k = 1; k <= n && k <= MAKS_KART; ++k)
            if (!opuszczony_dokument[k])
                d.pliki << okno_.sciezki_kart[k - 1];
        d.liczba_plikow_do_wyslania = quint32(d.pliki.size());
    } else {
        d.pliki << okno_.biezacy_plik;
        d.liczba_plikow_do_wyslania = 1;
    }
    // The job before has ended: it unlocked the dialog as its last step.
    zadanie_ = std::make_unique<ZadanieWysylania>(*this, std::move(d));
    // Storing the new job above destroyed the former one, whose destructor waits for its thread,
    // so two jobs never run for the same dialog.
    zadanie_->uruchom();
}

// The question before sending unsaved work: Yes saves (with the controls
// unlocked while the save asks its own questions) and goes on; No stops
// with the dialog open, Cancel closes it.
bool TForm23::zapisz_przed_wysylaniem(const QString &pytanie, void (*zapisz)(TForm1 &, QObject *))
{
    using namespace platform;
    pokaz(pytanie, MB_YESNOCANCEL | MB_ICONINFORMATION);
    const int odpowiedz = okno_.odpowiedz_komunikatu;
    odblokuj_kontrolki_ftp();
    if (odpowiedz != IDYES) {
        if (odpowiedz != IDNO)
            close();
        return false;
    }
    // A true result means only that a save was attempted. Callers check the documents again, since
    // the user may have cancelled it.
    zapisz(okno_, this);
    zablokuj_kontrolki_ftp();
    return true;
}

void TForm23::Button1Click()
{
    using namespace platform;
    Button1->setEnabled(false);
    // The text is copied first because removing entries from the box can change what it shows.
    const QString katalog = ComboBox3->currentText();
    if (!katalog.isEmpty()) {
        const int i = ComboBox3->findText(katalog, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            ComboBox3->removeItem(i);
        // Keeps the directories as a list with the latest first: an identical entry, compared with
        // case, is removed before the insertion, so there are no duplicates. A new directory added
        // to 30 makes 31, and the oldest is dropped.
        ComboBox3->insertItem(0, katalog);
        while (ComboBox3->count() > 30)
            ComboBox3->removeItem(ComboBox3->count() - 1);
        ComboBox3->setCurrentIndex(0);
    }
    zablokuj_kontrolki_ftp();
    // Choices from an earlier press must not carry over: uruchom_zadanie reads this array even
    // when the search for absolute paths is switched off.
    opuszczony_dokument.fill(false);
    if (Edit1->text().isEmpty()) {
        pokaz(QStringLiteral("Nie podano nazwy hosta."), MB_OK | MB_ICONERROR);
        odblokuj_kontrolki_ftp();
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    liczba_opuszczonych = 0;
    Label5->setText(QStringLiteral("Postęp wysyłania plików"));

    if (RadioButton1->isChecked()) {
        Label5->setText(tekst_postepu(0, 1));
        bool pierwszy = true;
        // Asks and saves until the document is unmodified and has a name, or the user gives up.
        for (;;) {
            TSynEdit *e = okno_.aktywny_edytor();
            const int k = okno_.PageControl1->currentIndex();
            const bool gwiazdka =
                pierwszy && k >= 0 && okno_.PageControl1->tabText(k).startsWith(QLatin1Char('*'));
            // The asterisk on the tab counts only in the first pass. Later passes go by the
            // editor's state and the file name, so an asterisk that remains after the save can't
            // keep the loop going.
            pierwszy = false;
            if (!(e && e->Modified()) && okno_.biezacy_plik != BEZ_NAZWY && !gwiazdka)
                break;
            if (!zapisz_przed_wysylaniem(QStringLiteral("Wymagane jest zapisanie pliku, który ma zostać "
                                                        "wysłany na serwer FTP.\r\nCzy zapisać?"),
                                         MenuItem6Click))
                return;
        }
        // Answering Yes sends the document as it is. Any other answer closes the dialog and gives
        // the editor the focus, with the path found still selected.
        if (CheckBox3->isChecked() && zaznacz_sciezke_bezwzgledna(okno_.aktywny_edytor())) {
            pokaz(tekst_sciezki_bezwzglednej(okno_.biezacy_plik), MB_YESNO | MB_ICONWARNING);
            if (okno_.odpowiedz_komunikatu != IDYES) {
                odblokuj_kontrolki_ftp();
                close();
                if (TSynEdit *e = okno_.aktywny_edytor())
                    e->setFocus();
                return;
            }
        }
        uruchom_zadanie(false);
        return;
    }

    int liczba = liczba_dokumentow(okno_);
    // Passes over the tabs are repeated until one finds nothing left to save, because a save may
    // fail, be cancelled or change the number of documents.
    for (bool zapisywano = true; zapisywano;) {
        zapisywano = false;
        for (int k = 1; k <= liczba && k <= MAKS_KART; ++k) {
            const QString sciezka = okno_.sciezki_kart[k - 1];
            if (!sciezka.isEmpty() && sciezka != BEZ_NAZWY
                && !okno_.PageControl1->tabText(k - 1).startsWith(QLatin1Char('*')))
                continue;
            if (!zapisz_przed_wysylaniem(QStringLiteral("Wymagane jest zapisanie wszystkich plików "
                                                        "otwartych w edytorze przed wysłaniem ich na "
                                                        "serwer FTP.\r\nCzy zapisać?"),
                                         MenuItem727Click))
                return;
            zapisywano = true;
            liczba = liczba_dokumentow(okno_);
        }
    }
    quint32 do_wyslania = quint32(liczba);
    Label5->setText(tekst_postepu(0, do_wyslania));
    ProgressBar1->setValue(0);
    if (CheckBox3->isChecked()) {
        karta_powrotu = okno_.PageControl1->currentIndex();
        bool pierwsza_opuszczona = true;
        for (int k = 1; k <= liczba && k <= MAKS_KART; ++k) {
            // The tab is made current because the search and the question below work on the active
            // editor and the current file.
            okno_.PageControl1->setCurrentIndex(k - 1);
            if (!zaznacz_sciezke_bezwzgledna(okno_.aktywny_edytor()))
                continue;
            pokaz(tekst_sciezki_bezwzglednej(okno_.biezacy_plik)
                      + QStringLiteral("\r\nWybranie 'Nie' spowoduje pominięcie tego dokumentu przy "
                                       "wysyłaniu, 'Anuluj' - anulowanie wysyłania wszystkich "
                                       "dokumentów."),
                  MB_YESNOCANCEL | MB_ICONWARNING);
            const int odpowiedz = okno_.odpowiedz_komunikatu;
            if (odpowiedz == IDNO) {
                ++liczba_opuszczonych;
                opuszczony_dokument[k] = true;
                // The tab to return to is the first one left out, or the starting tab if none was.
                // With tabs 2 and 4 left out, karta_powrotu is 1, the index of tab 2.
                if (pierwsza_opuszczona)
                    karta_powrotu = k - 1;
                pierwsza_opuszczona = false;
            } else if (odpowiedz != IDYES) {
                // Cancelling drops the whole upload and stays on the tab where the path was found,
                // not on the one the user started from.
                odblokuj_kontrolki_ftp();
                close();
                if (TSynEdit *e = okno_.aktywny_edytor())
                    e->setFocus();
                return;
            }
        }
        do_wyslania -= quint32(liczba_opuszczonych);
        okno_.PageControl1->setCurrentIndex(karta_powrotu);
        // With every document left out there is nothing to send; the controls are unlocked and the
        // dialog stays open.
        if (do_wyslania == 0) {
            odblokuj_kontrolki_ftp();
            return;
        }
    }
    uruchom_zadanie(true);
}

// Registers the dialog under number 23, the number MenuItem252Click asks for, and the command
// under its name. Both lambdas keep a plain pointer to the main window, which must therefore exist
// whenever they are called.
void marlune::zarejestruj_wysylanie_ftp(TForm1 &okno)
{
    TForm1 *o = &okno;
    rejestr_okien(okno).zglos_okno(23, [o] { return new TForm23(*o); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem252Click"),
                       [o](QObject *n) { MenuItem252Click(*o, n); });
}
