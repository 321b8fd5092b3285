/*
 * Finds and runs the external tidy program and turns its output into text and lines for the
 * editor. A run blocks its caller in local event loops, guarded by a busy flag kept in a child
 * object of the window, and collects the exit code and the wanted streams in a WynikTidy. The
 * remaining functions work on those bytes: they split them into lines, cut off tidy's general
 * advice and decode them by the document's code page. Another helper gets the document saved
 * before tidy is used on it.
 */
#include "Tidy.h"

#include "shell/Start.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <komunikat.h>

namespace marlune {

namespace {

// Whether a run is under way, one per window.
class StanTidy : public QObject {
public:
    explicit StanTidy(TForm1 &okno) : QObject(&okno) { setObjectName(QStringLiteral("StanTidy")); }
    bool pracuje = false;
};

StanTidy &stan_tidy(const TForm1 &okno)
{
    // The cast is needed because the state object is created on first use, even from a mere query;
    // the window owns it from then on.
    auto &o = const_cast<TForm1 &>(okno);
    if (auto *s = o.findChild<StanTidy *>(QStringLiteral("StanTidy"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new StanTidy(o);
}

// Quick runs end before the busy box would show; the window still takes
// no input meanwhile.
constexpr int ZWLOKA_OKNA_PRACY = 400;

} // namespace

// Options the rest of the code relies on: messages begin with "line ", the summary is printed, and
// tidy does not write over its input file.
QStringList stale_opcje_tidy()
{
    return {QStringLiteral("--gnu-emacs"), QStringLiteral("no"),    QStringLiteral("--quiet"),
            QStringLiteral("no"),          QStringLiteral("--write-back"), QStringLiteral("no"),
            QStringLiteral("--mute-id"),   QStringLiteral("no")};
}

QString sciezka_programu_tidy(const QString &katalog_programu)
{
    // QDir would take an empty path for the current directory, so an empty folder goes straight to
    // the search in PATH.
    if (!katalog_programu.isEmpty()) {
        const QFileInfo w(QDir(katalog_programu).filePath(QStringLiteral("tidy")));
        if (w.isFile() && w.isExecutable())
            return w.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("tidy"));
}

QString komunikat_brak_tidy(const QString &katalog_programu)
{
    QString folder = katalog_programu;
    // The size check keeps a lone "/" from being cut down to nothing.
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return QStringLiteral("Nie można odnaleźć programu 'tidy' w katalogu roboczym edytora '") + folder
           + QStringLiteral("'.\r\nProgram ten jest wymagany do uruchomienia wybranej funkcji.");
}

bool czy_jest_program_Tidy(TForm1 &okno, QWidget *wlasciciel)
{
    const QString katalog = okno.powloka ? okno.powloka->katalog_programu : QString();
    if (!sciezka_programu_tidy(katalog).isEmpty())
        return true;
    pokaz_komunikat(wlasciciel ? wlasciciel : &okno, komunikat_brak_tidy(katalog), QStringLiteral("Marlune"),
                    platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

bool WynikTidy::udany() const
{
    // Tidy exits with 0 when all is well, 1 after warnings and 2 after errors, so all three are
    // completed runs. A run that left nothing in the collected streams does not count.
    return uruchomiony && zakonczony && !anulowany && kod >= 0 && kod <= 2
           && (!wyjscie.isEmpty() || !bledy.isEmpty());
}

bool tidy_pracuje(const TForm1 &okno)
{
    return stan_tidy(okno).pracuje;
}

WynikTidy uruchom_tidy(TForm1 &okno, QWidget *wlasciciel, const QString &program,
                       const QStringList &argumenty, const QString &podpis, StrumienieTidy strumienie)
{
    WynikTidy w;
    StanTidy &stan = stan_tidy(okno);
    // The local event loops below can let other commands in, so a second run for the same window
    // is refused here.
    if (stan.pracuje || program.isEmpty())
        return w;
    // Declared before the process so that it is destroyed after it: the working directory outlives
    // the program running in it.
    QTemporaryDir katalog;
    if (!katalog.isValid())
        return w;

    QProcess proces;
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    // Keeps the messages in English, which the search for the summary line depends on.
    srodowisko.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Tidy reads its configuration from the file named here; an empty one keeps a user's own
    // settings out of the result.
    srodowisko.insert(QStringLiteral("HTML_TIDY"), QStringLiteral("/dev/null"));
    proces.setProcessEnvironment(srodowisko);
    proces.setWorkingDirectory(katalog.path());
    // Should tidy turn to standard input, it meets the end of input at once instead of waiting.
    proces.setStandardInputFile(QProcess::nullDevice());
    if (strumienie == StrumienieTidy::Wyjscie)
        proces.setStandardErrorFile(QProcess::nullDevice());
    else if (strumienie == StrumienieTidy::Bledy)
        proces.setStandardOutputFile(QProcess::nullDevice());
    proces.setProgram(program);
    proces.setArguments(argumenty);

    stan.pracuje = true;
    // The window may be destroyed while an event loop runs, taking the state object with it. The
    // pointer is then null and koniec leaves the flag alone; on every other way out, early returns
    // included, it clears the flag.
    QPointer<StanTidy> straznik(&stan);
    struct Koniec {
        QPointer<StanTidy> &s;
        ~Koniec()
        {
            if (s)
                s->pracuje = false;
        }
    } koniec{straznik};

    QEventLoop petla;
    QObject::connect(&proces, &QProcess::finished, &petla, &QEventLoop::quit);
    QObject::connect(&proces, &QProcess::errorOccurred, &petla, [&](QProcess::ProcessError blad) {
        if (blad == QProcess::FailedToStart)
            petla.quit();
    });
    proces.start();
    if (!proces.waitForStarted(-1))
        return w;
    w.uruchomiony = true;

    QProgressDialog okno_pracy(podpis, QStringLiteral("Anuluj"), 0, 0, wlasciciel ? wlasciciel : &okno);
    okno_pracy.setObjectName(QStringLiteral("PracaTidy"));
    okno_pracy.setWindowTitle(QStringLiteral("Marlune"));
    okno_pracy.setAccessibleName(podpis);
    okno_pracy.setWindowModality(Qt::ApplicationModal);
    okno_pracy.setAutoReset(false);
    okno_pracy.setAutoClose(false);
    okno_pracy.setMinimumDuration(24 * 3600 * 1000); // shown by us, not by its own timer
    // The dialog starts a timer of its own to show itself; reset() stops it.
    okno_pracy.reset();
    okno_pracy.hide();
    // Cancelling only kills the process; the loop ends when finished arrives.
    QObject::connect(&okno_pracy, &QProgressDialog::canceled, &petla, [&] {
        w.anulowany = true;
        proces.kill();
    });

    // The process may have ended before the loop starts, and then no signal would come to end it.
    // A run of 150 ms ends this loop through finished and never shows the box; one still working
    // after 400 ms is handed on to the second loop.
    if (proces.state() != QProcess::NotRunning) {
        QTimer zwloka;
        zwloka.setSingleShot(true);
        QObject::connect(&zwloka, &QTimer::timeout, &petla, &QEventLoop::quit);
        zwloka.start(ZWLOKA_OKNA_PRACY);
        petla.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (proces.state() != QProcess::NotRunning) {
        okno_pracy.show();
        petla.exec();
    }
    okno_pracy.hide();
    // The loop can also be ended from outside, for example when the application quits; the process
    // must not be destroyed while it runs.
    if (proces.state() != QProcess::NotRunning) {
        proces.kill();
        proces.waitForFinished(-1);
    }

    // A cancelled run counts as unfinished even if tidy managed to exit normally; its code is then
    // -1, which udany() rejects.
    w.zakonczony = !w.anulowany && proces.exitStatus() == QProcess::NormalExit;
    w.kod = w.zakonczony ? proces.exitCode() : -1;
    if (strumienie != StrumienieTidy::Bledy)
        w.wyjscie = proces.readAllStandardOutput();
    if (strumienie != StrumienieTidy::Wyjscie)
        w.bledy = proces.readAllStandardError();
    return w;
}

namespace {

// Tidy's line ends in any text of characters (UTF-16 or UTF-8 bytes: the
// ends are ASCII); `dodaj` gets each line's start and length.
template <class Widok, class Dodaj>
void podziel_tidy(Widok tekst, bool zwijanie, Dodaj dodaj)
{
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    bool byl_pusty = false, byl_wiersz = false;
    // Reports the line from poczatek up to koniec. With zwijanie a run of blank lines shrinks to
    // one: "a\n\n\nb" gives "a", an empty line and "b".
    auto wiersz = [&](qsizetype koniec) {
        const bool pusty = koniec == poczatek;
        if (zwijanie && pusty && byl_wiersz && byl_pusty)
            return;
        dodaj(poczatek, koniec - poczatek);
        byl_wiersz = true;
        byl_pusty = pusty;
    };
    qsizetype i = 0;
    while (i < n) {
        const auto c = tekst[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        wiersz(i);
        // A doubled CR before LF is one line end, as is CR LF.
        if (c == u'\r' && i + 2 < n && tekst[i + 1] == u'\r' && tekst[i + 2] == u'\n')
            i += 3;
        else if (c == u'\r' && i + 1 < n && tekst[i + 1] == u'\n')
            i += 2;
        else
            ++i;
        poczatek = i;
    }
    // Text after the last line end is a line as well, but a closing line end does not open an
    // empty one: "a\n" is one line.
    if (poczatek < n)
        wiersz(n);
}

} // namespace

QStringList podziel_tekst_tidy(QStringView tekst, bool zwijanie)
{
    QStringList wynik;
    podziel_tidy(tekst, zwijanie,
                 [&](qsizetype od, qsizetype dlugosc) { wynik.append(tekst.sliced(od, dlugosc).toString()); });
    return wynik;
}

std::vector<ZakresWiersza> podziel_bajty_tidy(QByteArrayView tekst, bool zwijanie)
{
    std::vector<ZakresWiersza> wynik;
    // An estimate only: lone CRs also end lines, and the vector then grows by itself.
    wynik.reserve(size_t(std::count(tekst.begin(), tekst.end(), '\n')) + 1);
    podziel_tidy(tekst, zwijanie, [&](qsizetype od, qsizetype dlugosc) { wynik.push_back({od, dlugosc}); });
    return wynik;
}

namespace {

// Shared by the byte and the UTF-16 overloads; the phrases are ASCII, so the same search serves
// both.
template <class Widok>
bool podsumowanie(Widok wiersz)
{
    const auto ma = [&](const char *t) { return wiersz.indexOf(QLatin1String(t)) >= 0; };
    if (ma("error were found!") || ma("errors were found!") || ma("No warnings or errors were found."))
        return true;
    // Tidy 5: "Tidy found 7 warnings and 1 error!"
    return wiersz.startsWith(QLatin1String("Tidy found ")) && ma("!");
}

// Where tidy's general advice begins when no summary shows where its
// report ends (the first line of that advice: tidy 5, the older tidy).
qsizetype poczatek_informacji_tidy(QByteArrayView tekst)
{
    static constexpr const char *poczatki[] = {"About HTML Tidy: ", "To learn more about HTML Tidy"};
    qsizetype koniec = tekst.size();
    // Finds the earliest advice that starts a line. As koniec shrinks with a hit, the second
    // phrase can only move it further forward; a phrase in the middle of a line is passed over.
    for (const char *p : poczatki) {
        for (qsizetype i = tekst.indexOf(QByteArrayView(p)); i >= 0 && i < koniec;
             i = tekst.indexOf(QByteArrayView(p), i + 1))
            if (i == 0 || tekst[i - 1] == '\n' || tekst[i - 1] == '\r') {
                koniec = i;
                break;
            }
    }
    // No advice found: the whole length is returned, closing line ends included. Otherwise the
    // blank lines before the advice go too.
    if (koniec == tekst.size())
        return koniec;
    while (koniec > 0 && (tekst[koniec - 1] == '\n' || tekst[koniec - 1] == '\r'))
        --koniec;
    return koniec;
}

} // namespace

bool wiersz_podsumowania_tidy(QByteArrayView wiersz)
{
    return podsumowanie(wiersz);
}

bool wiersz_podsumowania_tidy(QStringView wiersz)
{
    return podsumowanie(wiersz);
}

qsizetype dlugosc_bez_porad_tidy(QByteArrayView tekst)
{
    // The last summary line, read from the end: the advice follows it, and
    // everything tidy says of the document (its messages, the "Info:"
    // lines) comes before it.
    qsizetype koniec = tekst.size();
    // Each turn looks at the line between od and koniec, where koniec is the position just past
    // its last character.
    for (;;) {
        qsizetype od = koniec;
        while (od > 0 && tekst[od - 1] != '\n' && tekst[od - 1] != '\r')
            --od;
        const QByteArrayView wiersz = tekst.sliced(od, koniec - od);
        // Lines starting with "line " are messages, which can quote the document and so contain
        // the words of a summary.
        if (!wiersz.startsWith("line ") && wiersz_podsumowania_tidy(wiersz))
            break;
        if (od == 0)
            return poczatek_informacji_tidy(tekst);
        // Steps over the line end before this line, taking CR LF as one. In "ab\r\ncd" the line
        // "cd" starts at 4; koniec becomes 3 and then 2, the end of "ab".
        koniec = od - 1;
        if (koniec > 0 && tekst[koniec] == '\n' && tekst[koniec - 1] == '\r')
            --koniec;
    }
    // The one paragraph after it that speaks of the document: it has
    // errors tidy will not format it with.
    const qsizetype po_podsumowaniu = koniec;
    const QByteArrayView reszta = tekst.sliced(po_podsumowaniu);
    const std::vector<ZakresWiersza> linie = podziel_bajty_tidy(reszta, false);
    size_t i = 1; // the first is the summary's line end
    while (i < linie.size() && linie[i].dlugosc == 0)
        ++i;
    // Extends the kept part line by line up to the next blank line. With any other text here the
    // result stops right after the summary line, without its line end.
    if (i < linie.size() && reszta.sliced(linie[i].od, linie[i].dlugosc).startsWith(BLEDY_PRZED_FORMATOWANIEM))
        for (; i < linie.size() && linie[i].dlugosc > 0; ++i)
            koniec = po_podsumowaniu + linie[i].od + linie[i].dlugosc;
    return koniec;
}

// Letter case does not matter, and an unknown label is taken as UTF-8.
StronaKodowa strona_z_etykiety_tidy(const QString &etykieta)
{
    const QString e = etykieta.toUpper();
    if (e.contains(QLatin1String("UTF-8")))
        return StronaKodowa::UTF8;
    if (e.contains(QLatin1String("ISO-8859-2")))
        return StronaKodowa::ISO88592;
    if (e.contains(QLatin1String("WINDOWS-1250")))
        return StronaKodowa::Windows1250;
    return StronaKodowa::UTF8;
}

QString komunikaty_tidy_na_tekst(const QByteArray &bajty, StronaKodowa strona)
{
    if (strona == StronaKodowa::UTF8)
        return QString::fromUtf8(bajty);
    // Each byte of the document came out as a Latin-1 character: take the
    // bytes back, then read them in the document's code page. Nothing of
    // tidy's own lies beyond Latin-1; such text would be kept as it is.
    const QString latin = QString::fromUtf8(bajty);
    QString wynik;
    QByteArray surowe;
    surowe.reserve(latin.size());
    for (const QChar c : latin) {
        // For example, byte 0xB3 of a Windows-1250 document arrives as U+00B3; it goes back to the
        // single byte 0xB3, which the code page reads as "ł".
        if (c.unicode() <= 0xFF) {
            surowe.append(char(c.unicode()));
            continue;
        }
        // The bytes gathered so far are decoded first, so the text keeps its order.
        wynik += QString::fromUtf8(dekoduj_do_utf8(surowe, strona));
        surowe.clear();
        wynik += c;
    }
    wynik += QString::fromUtf8(dekoduj_do_utf8(surowe, strona));
    return wynik;
}

// Unlike the messages, the formatted document comes out in its own code page, so a single decoding
// is enough.
QString wyjscie_tidy_na_tekst(const QByteArray &bajty, StronaKodowa strona)
{
    if (strona == StronaKodowa::UTF8)
        return QString::fromUtf8(bajty);
    return QString::fromUtf8(dekoduj_do_utf8(bajty, strona));
}

// True when the active document is unchanged and has a file name, so that its file on disk can be
// given to tidy. The user is asked only when that is not yet so.
bool zapisany_przed_tidy(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return false;
    if (e->Modified() || okno.biezacy_plik == BEZ_NAZWY) {
        const int odp = pokaz_komunikat(&okno, PYTANIE_O_ZAPIS, QStringLiteral("Marlune"),
                                        platform::MB_YESNO | platform::MB_ICONINFORMATION);
        okno.odpowiedz_komunikatu = odp;
        if (odp == platform::IDYES) {
            // Saving goes through the window's menu action where there is one, else straight to
            // its handler.
            if (QAction *zapisz = okno.pozycja(QStringLiteral("MenuItem6")))
                okno.wyzwol_wewnatrz(zapisz);
            else
                MenuItem6Click(okno, &okno);
        }
    }
    // The editor is fetched again, as the active one may have changed during the save. The outcome
    // is judged by the document's state, so a refusal and an abandoned save both give false.
    e = okno.aktywny_edytor();
    return e && !e->Modified() && !okno.biezacy_plik.isEmpty() && okno.biezacy_plik != BEZ_NAZWY;
}

} // namespace marlune
