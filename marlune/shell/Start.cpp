/*
 * Brings the main window from its designed state to a usable one and moves settings between memory
 * and the store. FormCreate prepares widgets, folders and the first tab, takes a snapshot of the
 * stored settings, writes defaults over the gaps and hands over to dalej, which reads the store
 * again and applies the result. Both go through ZbiorczyMagazyn, which works on portable INI files
 * or on QSettings and holds writes in a queue until zatwierdz. StanPowloki must exist before
 * FormCreate runs, because the window's powloka pointer is used from its first line.
 */
#include "Start.h"

#include "Aplikacja.h"
#include "DopasowanieNawiasow.h"
#include "Edytor.h"
#include "Kolory.h"
#include "PasekStanu.h"
#include "Polecenia.h"
#include "Skroty.h"
#include "StanEdytora.h"
#include "Unit1.h"
#include "Ustawienia.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"

#include <komunikat.h>
#include <ini.h>

#include <QAction>
#include <QSettings>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <memory>

namespace marlune {

// The window is the QObject parent, so it owns this object. The constructor also stores itself in
// okno.powloka, which FormCreate, dalej and podlacz_edytor dereference without a check.
StanPowloki::StanPowloki(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("StanPowloki"));
    okno.powloka = this;
    argumenty = QCoreApplication::arguments();
    okno.installEventFilter(this);
}

bool StanPowloki::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == &okno && zdarzenie->type() == QEvent::Close && !okno.zamykanie_programu) {
        // Only the quit command closes the window, once its questions are
        // answered. Any other request (the window manager's close button, a
        // close() call, the desktop's log-out) is turned into that command,
        // never answered inside Qt's close, which the window manager can
        // repeat past a modal box. While a command runs (its question or
        // window shown) the request is refused, as a window blocked by a
        // box refuses it.
        zdarzenie->ignore();
        // The flag merges repeated close requests: until the timer has fired, further ones are
        // ignored without ordering a second quit command.
        if (!okno.polecenia->trwa() && !zamkniecie_zamowione_) {
            zamkniecie_zamowione_ = true;
            // A zero timer runs the command from the event loop, after this close event has been
            // fully handled. With this as context, the call is dropped if the object is destroyed
            // first.
            QTimer::singleShot(0, this, [this] {
                zamkniecie_zamowione_ = false;
                // Checked again because a command may have started between the request and the
                // timer. The flag is cleared before this, so a later close request can order the
                // command anew.
                if (!okno.polecenia->trwa())
                    okno.uruchom(QStringLiteral("MenuItem361Click"), &okno);
            });
        }
        return true;
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

namespace {

const QString klucz = klucz_glowny;

QString tekst_utf8(const char *t)
{
    return QString::fromUtf8(t);
}

// Audio and video extensions of the file browser's filters.
const char *const rozszerzenia_audio[] = {"aif", "aifc", "aiff", "au",  "kar", "mid", "midi", "mp2",
                                          "mp3", "mpga", "ra",   "ram", "snd", "wav", "m3u",  "m4a",
                                          "m4b", "m4p",  "wma",  "ogg", "acc", "asf", "weba"};
const char *const rozszerzenia_wideo[] = {"avi", "dif", "dv",  "m4v", "mov", "m4u",  "movie",
                                          "mp4", "mpe", "mpeg", "mpg", "flv", "mxu", "qt",
                                          "wmv", "3gp", "mkv", "rm",  "rmvb", "ogv", "webm"};

// Builds one description and mask pair. For the description "Pliki audio" and the extensions aif
// and au it gives "Pliki audio (*.aif; *.au)|*.aif;*.au". FormCreate splits the joined filters at
// the bar, so a description must not contain one.
template <std::size_t N>
QString para_filtra(const char *opis, const char *const (&rozszerzenia)[N])
{
    QStringList nazwy, maski;
    for (const char *r : rozszerzenia) {
        nazwy << QStringLiteral("*.") + QLatin1String(r);
        maski << QStringLiteral("*.") + QLatin1String(r);
    }
    return QString::fromUtf8(opis) + QStringLiteral(" (") + nazwy.join(QStringLiteral("; "))
           + QStringLiteral(")|") + maski.join(QLatin1Char(';'));
}

const QString filtr_grafiki = QStringLiteral(
    "Pliki graficzne (*.jpeg; *.jpg; *.gif; *.bmp; *.png; *.ppm; *.pgm; *.pbm; *.xpm; *.ico)|"
    "*.jpeg;*.jpg;*.ico;*.ppm;*.pgm;*.pbm;*.png;*.xpm;*.bmp;*.gif");

// An empty folder stays empty instead of becoming "/", which lets callers still recognise an
// unknown folder. "/home/x" becomes "/home/x/", and a slash already there is not doubled.
QString z_ukosnikiem(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void zaznacz(TForm1 &okno, const char *nazwa, bool zaznaczona)
{
    // A name without a menu item is skipped. The action is made checkable first, since a plain
    // action does not show or report a check.
    if (QAction *a = okno.pozycja(QString::fromLatin1(nazwa))) {
        a->setCheckable(true);
        a->setChecked(zaznaczona);
    }
}

// Another version's shortcuts in the portable settings file are dropped:
// they would not fit this version's menu.
void usun_skroty_innej_wersji()
{
    const QString plik = sciezka_pliku_przenosnego(QStringLiteral("Config.ini"));
    if (!QFileInfo::exists(plik))
        return;
    platform::PlikIni ini;
    if (!ini.wczytaj(plik))
        return;
    const QString przedrostek = QStringLiteral("Skróty klawiaturowe\\v");
    const QString biezaca = QStringLiteral("Skróty klawiaturowe\\v8.11");
    for (const QString &sekcja : ini.sekcje()) {
        if (!sekcja.startsWith(przedrostek) || sekcja == biezaca)
            continue;
        if (ini.usun_sekcje(sekcja))
            ini.zapisz(plik);
        return;
    }
}

// Captions of the online-help items.
void podpisy_pomocy_online(TForm1 &okno)
{
    const struct {
        const char *nazwa;
        const char *podpis;
    } p[] = {
        {"MenuItem2", "Kurs HTML - Kursy dla webmasterów"},
        {"MenuItem21", "Kurs HTML - Kurs HTML od podstaw"},
        {"MenuItem22", "Kurs XHTML - Kursy dla webmasterów"},
        {"MenuItem186", "Kurs CSS - Kursy dla webmasterów"},
        {"MenuItem239", "Kurs JavaScript - Kursy dla webmasterów"},
        {"MenuItem368", "Kurs PHP - Kursy dla webmasterów"},
        {"MenuItem469", "Kurs MySQL - Kursy dla webmasterów"},
        {"MenuItem470", "Kurs tworzenia stron WWW"},
        {"MenuItem471", "Podręcznik PHP"},
        {"MenuItem1038", "Darmowy kurs CSS oraz CSS3"},
    };
    // The names are plain ASCII, but the captions hold Polish letters and have to be decoded as
    // UTF-8. An item the window lacks is passed over.
    for (const auto &x : p)
        if (QAction *a = okno.pozycja(QString::fromLatin1(x.nazwa)))
            a->setText(QString::fromUtf8(x.podpis));
}

// The notice that fills the first editor of a test build.
QString informacja_wersji_testowej(const QString &wersja)
{
    const QStringList wiersze{
        QStringLiteral("WERSJA TESTOWA ") + wersja.toUpper(),
        QString(),
        QStringLiteral("ZMIANY:"),
        QStringLiteral("- ustawienia, skróty klawiaturowe i kolory składni zapisywane przy"),
        QStringLiteral("  pierwszym uruchomieniu i wczytywane przy każdym następnym"),
        QString(),
        QStringLiteral("Aby zgłosić błąd, wybierz pozycję menu \"Pomoc\" - \"Zgłoś błąd\"."),
        QStringLiteral("Aby zgłosić propozycję, wybierz pozycję menu \"Pomoc\" - \"Zgłoś propozycję\"."),
    };
    return wiersze.join(QStringLiteral("\r\n"));
}

// Every editor of the window gets the syntax colours whenever its
// highlighter is set, and the highlight of the word at the caret.
void podlacz_edytor(TForm1 &okno, TSynEdit *e)
{
    // The shell object is the connection's context, so the connection ends with either the editor
    // or the shell. It reacts only to later signals and therefore has to be made before the
    // editor's highlighter is set.
    QObject::connect(e, &TSynEdit::podswietlaczUstawiony, okno.powloka,
                     [&okno, e](QsciLexer *) { pokoloruj_podswietlacz_edytora(okno, e); });
}

// The highlight of the word at the caret: its colour, and on or off.
void ustaw_podswietlanie_przy_kursorze(const StanUstawien &u, TSynEdit *e)
{
    // Only the exact text "1" switches the highlight on; an empty or different value switches it
    // off. A null highlight object is skipped.
    if (PodswietlanieWystapien *w = PodswietlanieWystapien::dla(e)) {
        w->ustaw_kolor(kolor_do_qcolor(stringtocolor2(u.kolor_podswietlonych_elementow)));
        w->ustaw_wlaczone(u.podswietlanie_przy_kursorze == QLatin1String("1"));
    }
}

void przygotuj_nowy_edytor(TForm1 &okno, TSynEdit *e)
{
    podlacz_edytor(okno, e);
    ustaw_podswietlanie_przy_kursorze(okno.ustawienia, e);
}

bool wersja_testowa(const QString &wersja)
{
    // Lower-casing first makes the substring tests independent of case, so both "9.0 Beta 2" and
    // "9.0 RC1" count as test versions.
    const QString w = wersja.toLower();
    return w.contains(QLatin1String("alfa")) || w.contains(QLatin1String("alpha"))
           || w.contains(QLatin1String("beta")) || w.contains(QLatin1String("rc"));
}

} // namespace

// True only when every value of the snapshot is empty, which zapisz_brakujace_ustawienia takes as
// a first run. A single non-empty value is enough to make it fill gaps instead of writing the full
// set of defaults.
bool OdczytUstawien::pusty() const
{
    for (const Ustawienie &u : tabela_ustawien)
        if (!(glowne.*u.pole).isEmpty())
            return false;
    if (!znacznik_skrotow.isEmpty())
        return false;
    for (const QString &p : przegladarki)
        if (!p.isEmpty())
            return false;
    for (const auto &jezyk : kolory)
        for (const auto &element : jezyk)
            for (const QString &w : element)
                if (!w.isEmpty())
                    return false;
    return true;
}

// Takes the snapshot on which all later decisions about defaults rest, so it has to be read before
// anything is written. The colour loops stop at each language's element count; cells beyond it
// stay empty and do not disturb the scan in pusty().
OdczytUstawien odczytaj_testowane_ustawienia(ZbiorczyMagazyn &m, const LiczbyElementowSkladni &liczby)
{
    OdczytUstawien o;
    for (const Ustawienie &u : tabela_ustawien)
        o.glowne.*u.pole = m.pobierz(klucz, tekst_utf8(u.nazwa));
    o.znacznik_skrotow = m.pobierz(klucz_skrotow_klawiaturowych, QStringLiteral("OK"));
    // Stored browser names count from 1 while the array counts from 0: index 0 holds the value
    // named "1". Just the first four are examined.
    for (int i = 0; i < 4; ++i)
        o.przegladarki.at(std::size_t(i)) = m.pobierz(klucz_przegladarek, QString::number(i + 1));
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int p = 0; p < 3; ++p)
                o.kolory.at(j).at(e).at(p) =
                    m.pobierz(klucz_podswietlenia_skladni, nazwa_wartosci_skladni(j, e, p));
    return o;
}

// Queues defaults by looking at the snapshot alone and then commits them in one go. On false,
// errno holds the first failure as left by zatwierdz, so the caller must read it before making
// other calls.
bool zapisz_brakujace_ustawienia(ZbiorczyMagazyn &m, const OdczytUstawien &odczyt,
                                 const LiczbyElementowSkladni &liczby)
{
    const bool pusty = odczyt.pusty();
    // The main values in the order of the table; the browser commands come
    // after "Szerokość tabulatora", before the last four.
    const int przed_przegladarkami = 28;
    for (std::size_t i = 0; i < tabela_ustawien.size(); ++i) {
        // The browser commands are queued from inside this loop, when it reaches index 28. A table
        // of 28 or fewer entries would never reach it, and no browser default would be written.
        if (int(i) == przed_przegladarkami)
            for (int p = 0; p < 6; ++p)
                if (pusty || (p < 4 && odczyt.przegladarki.at(std::size_t(p)).isEmpty()))
                    m.zapisz(klucz_przegladarek, QString::number(p + 1),
                             QString::fromUtf8(domyslne_przegladarki.at(std::size_t(p))));
        const Ustawienie &u = tabela_ustawien.at(i);
        // In a store that is not empty, a value is replaced when wartosc_poprawna refuses it, so
        // malformed values are overwritten as well as missing ones.
        if (pusty || !wartosc_poprawna(u, odczyt.glowne.*u.pole)) {
            QString wartosc = tekst_utf8(u.domyslna);
            // A default colour goes through the colour type and back, so that it is stored in the
            // notation colortostring2 produces and not in that of the table.
            if (u.rodzaj == RodzajUstawienia::Kolor)
                wartosc = colortostring2(stringtocolor2(wartosc));
            m.zapisz(klucz, tekst_utf8(u.nazwa), wartosc);
        }
    }
    if (pusty) {
        zapisz_domyslne_kolory_skladni(m, liczby);
    } else {
        for (int j = 0; j < liczba_jezykow_skladni; ++j)
            for (int e = 0; e < liczby.at(j); ++e)
                for (int p = 0; p < 3; ++p)
                    if (odczyt.kolory.at(j).at(e).at(p).isEmpty())
                        m.zapisz(klucz_podswietlenia_skladni, nazwa_wartosci_skladni(j, e, p),
                                 domyslny_zapis_skladni(j, e, p));
    }
    // The mark read from the value "OK" has to be exactly "1"; with anything else the default
    // shortcuts are written, even if the other settings are complete.
    if (pusty || odczyt.znacznik_skrotow != QLatin1String("1"))
        zapisz_domyslne_skroty(m);
    return m.zatwierdz();
}

// --- many values in one go ---------------------------------------------------

ZbiorczyMagazyn::ZbiorczyMagazyn() : przenosny_(magazyn_przenosny())
{
    if (!przenosny_)
        rejestr_ = otworz_ustawienia_rejestru();
}

// Nothing is committed on destruction: values queued with zapisz() and not followed by zatwierdz()
// are lost.
ZbiorczyMagazyn::~ZbiorczyMagazyn() = default;

// Loads each INI file once and keeps it for later calls. The map owns the object, so the returned
// pointer is good until zatwierdz erases that entry or clears the map.
platform::PlikIni *ZbiorczyMagazyn::plik(const QString &sciezka)
{
    auto it = pliki_.find(sciezka);
    if (it == pliki_.end()) {
        auto ini = std::make_unique<platform::PlikIni>();
        // A failed load is remembered as a null entry, so the file is not tried again for every
        // value and callers have to test the result for null.
        if (!ini->wczytaj(sciezka))
            ini.reset();
        it = pliki_.emplace(sciezka, std::move(ini)).first;
    }
    return it->second.get();
}

namespace {

// QSettings takes a slash in a name as a group separator, so such a name would land in a different
// group from the one asked for.
bool poprawna_nazwa(const QString &nazwa)
{
    return !nazwa.isEmpty() && !nazwa.contains(QLatin1Char('/')) && !nazwa.contains(QLatin1Char('\\'));
}

QString pelna_nazwa(const QString &grupa, const QString &nazwa)
{
    // With group "A" and name "B" the result is "A/B"; without a group the name stands alone, with
    // no leading slash.
    if (grupa.isEmpty())
        return nazwa;
    // One allocation: start-up reads some seven hundred names.
    QString k;
    k.reserve(grupa.size() + 1 + nazwa.size());
    k.append(grupa).append(QLatin1Char('/')).append(nazwa);
    return k;
}

} // namespace

// Returns an empty string for every kind of failure, so a caller cannot tell a missing value from
// one stored empty. Values still waiting in the queue are not seen until zatwierdz has run.
QString ZbiorczyMagazyn::pobierz(const QString &klucz_, const QString &nazwa)
{
    if (przenosny_) {
        const auto m = miejsce_w_pliku_ini(klucz_);
        if (!m)
            return {};
        // Places marked szesnastkowo bypass the cached file and are read one at a time by the
        // single-value function; zatwierdz sends their writes the single-value way too.
        if (m->szesnastkowo)
            return pobierz_z_rejestru_Marlune(klucz_, nazwa);
        platform::PlikIni *ini = plik(m->plik);
        return ini ? ini->wartosc(m->sekcja, nazwa) : QString();
    }
    // Remembers the group of the last key, so a run of reads under one key resolves it once. The
    // separate flag is needed because an unset cache could not otherwise be told from a cached
    // empty key.
    if (!grupa_znana_ || klucz_ != klucz_grupy_) {
        grupa_ = grupa_klucza(klucz_);
        klucz_grupy_ = klucz_;
        grupa_znana_ = true;
    }
    const std::optional<QString> &grupa = grupa_;
    // The group is tested before it is dereferenced below. A store that reported an access error
    // answers with empty strings.
    if (!grupa || !poprawna_nazwa(nazwa) || rejestr_->status() == QSettings::AccessError)
        return {};
    const QVariant v = rejestr_->value(pelna_nazwa(*grupa, nazwa));
    // Only values of string type count. A number or other type found under the name reads as
    // empty, and so is treated like a missing setting.
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// The name may be queued more than once; entries are applied in order, and the last one is the
// value that counts.
void ZbiorczyMagazyn::zapisz(const QString &klucz_, const QString &nazwa, const QString &wartosc)
{
    kolejka_.push_back({klucz_, nazwa, wartosc});
}

// Tries the whole queue as a batch, then repeats what failed value by value with
// zapisz_do_rejestru_Marlune. A batch failure alone is therefore no error: the result is false
// only if a single write fails as well.
bool ZbiorczyMagazyn::zatwierdz()
{
    std::vector<Zapis> kolejka;
    // Swapping empties the member queue at once, so failed entries do not return with the next
    // commit. The pointers gathered below refer to this local vector, which must not be changed
    // while they are in use.
    kolejka.swap(kolejka_);
    if (kolejka.empty())
        return true;
    std::vector<const Zapis *> pojedynczo; // written again value by value
    if (przenosny_) {
        // Grouping by file lets each INI file be saved once, however many of its values change,
        // while its entries stay at hand in case that save fails.
        std::map<QString, std::vector<const Zapis *>> wg_plikow;
        for (const Zapis &z : kolejka) {
            const auto m = miejsce_w_pliku_ini(z.klucz);
            // Null when the key has no place in an INI file, is marked szesnastkowo, or its file
            // could not be loaded. All three cases fall through to the single writes.
            platform::PlikIni *ini = m && !m->szesnastkowo ? plik(m->plik) : nullptr;
            if (ini && ini->ustaw_wartosc(m->sekcja, z.nazwa, z.wartosc))
                wg_plikow[m->plik].push_back(&z);
            else
                pojedynczo.push_back(&z);
        }
        for (auto &[sciezka, zapisy] : wg_plikow)
            if (!plik(sciezka)->zapisz(sciezka)) {
                // The file on disk stays as it was; forget the copy in memory.
                pliki_.erase(sciezka);
                pojedynczo.insert(pojedynczo.end(), zapisy.begin(), zapisy.end());
            }
    } else {
        std::vector<std::pair<QString, QVariant>> poprzednie;
        std::vector<std::pair<QString, const Zapis *>> zapisane;
        for (const Zapis &z : kolejka) {
            const auto grupa = grupa_klucza(z.klucz);
            if (!grupa || !poprawna_nazwa(z.nazwa)) {
                pojedynczo.push_back(&z);
                continue;
            }
            const QString k = pelna_nazwa(*grupa, z.nazwa);
            // The old value must be read before setValue replaces it. For a name queued twice, the
            // second record holds the first queued text and not what was stored originally.
            poprzednie.emplace_back(k, rejestr_->value(k));
            rejestr_->setValue(k, z.wartosc);
            zapisane.emplace_back(k, &z);
        }
        // QSettings delays its writes, so the access status is meaningful for this batch only
        // after sync().
        rejestr_->sync();
        if (rejestr_->status() == QSettings::AccessError) {
            // Nothing reached the disk: what this process reads must not
            // pretend otherwise.
            for (auto it = poprzednie.rbegin(); it != poprzednie.rend(); ++it) {
                // An invalid variant means the name did not exist before, so it is removed rather
                // than set to an empty value.
                if (it->second.isValid())
                    rejestr_->setValue(it->first, it->second);
                else
                    rejestr_->remove(it->first);
            }
            for (const auto &[k, z] : zapisane)
                pojedynczo.push_back(z);
        } else {
            // A value queued twice ("-" first, then a default) must read
            // back as the later one.
            std::map<QString, const Zapis *> ostatnie;
            for (const auto &[k, z] : zapisane)
                ostatnie[k] = z;
            const auto odczyt = otworz_ustawienia_rejestru();
            for (const auto &[k, z] : zapisane) {
                // An earlier entry of a repeated name is bound to differ from what is read back.
                // Retrying it would overwrite the later value with the outdated one.
                if (ostatnie.at(k) != z)
                    continue;
                const QVariant v = odczyt->value(k);
                // The status alone is not relied upon: a value that does not come back as the same
                // string goes to the single writes.
                if (v.typeId() != QMetaType::QString || v.toString() != z->wartosc)
                    pojedynczo.push_back(z);
            }
        }
        // A QSettings object keeps the first error it met, and pobierz returns empty strings while
        // that is an access error. Replacing the object lets later reads start without it.
        rejestr_ = otworz_ustawienia_rejestru();
    }
    bool wszystkie = true;
    int pierwszy_blad = 0;
    for (const Zapis *z : pojedynczo) {
        // Cleared before each write so that a code left by an earlier call is not taken for this
        // one's. A failure that sets no code is reported as EIO, and only the first failure's code
        // is kept, though the remaining values are still tried.
        errno = 0;
        if (!zapisz_do_rejestru_Marlune(z->klucz, z->nazwa, z->wartosc)) {
            if (wszystkie)
                pierwszy_blad = errno ? errno : EIO;
            wszystkie = false;
        }
    }
    if (przenosny_ && !pojedynczo.empty())
        pliki_.clear(); // reread what the single writes left
    // Set last, because the calls above may change errno. After success it is 0, except that an
    // empty queue returns earlier and leaves errno alone.
    errno = pierwszy_blad;
    return wszystkie;
}

// Gaps in the numbering are closed, so a position in the list is not the stored number: with
// values under "0" and "2", the second ends up at index 1.
QStringList wczytaj_wstawki(ZbiorczyMagazyn &magazyn)
{
    QStringList wstawki;
    for (int n = 0; n < MAKS_WSTAWEK; ++n) {
        const QString wstawka = magazyn.pobierz(klucz_wstawek, QString::number(n));
        if (!wstawka.isEmpty())
            wstawki.append(wstawka);
    }
    return wstawki;
}

QStringList wczytaj_wstawki()
{
    // Opens a store just for this call. When one is already open, the other overload spares
    // loading the files again.
    ZbiorczyMagazyn magazyn;
    return wczytaj_wstawki(magazyn);
}

// Takes nr from 0 to 5 without checking it; the matching stored name is nr + 1. The reference
// points into u, so assigning to it changes the settings directly.
QString &przegladarka(StanUstawien &u, int nr)
{
    QString *const p[6] = {&u.sciezka_przegladarki_1, &u.sciezka_przegladarki_2,
                           &u.sciezka_przegladarki_3, &u.sciezka_przegladarki_4,
                           &u.sciezka_przegladarki_5, &u.sciezka_przegladarki_6};
    return *p[std::size_t(nr)];
}

} // namespace marlune

using namespace marlune;

// Expects the window's widgets to be built and its per-tab lists to have an entry 0, since the
// first tab is described with at(0). The steps on the store come late and in a fixed order: drop
// foreign shortcuts, take the snapshot, write defaults, then dalej.
void FormCreate(TForm1 &okno, QObject *nadawca)
{
    StanPowloki &p = *okno.powloka;
    StanUstawien &u = okno.ustawienia;

    okno.slad_polecen.fill(QStringLiteral("0:0"));
    okno.slad(QStringLiteral("1:1"));
    // The first main window is the one whose trail goes with error reports.
    if (auto *aplikacja = qobject_cast<Aplikacja *>(QCoreApplication::instance());
        aplikacja && !aplikacja->okno_glowne())
        aplikacja->ustaw_okno_glowne(&okno);

    // Preview browsers in memory; the same values are the stored defaults.
    for (int i = 0; i < 6; ++i)
        przegladarka(u, i) = QString::fromUtf8(domyslne_przegladarki.at(std::size_t(i)));
    dodaj_stosy_czcionek(okno.ComboBox56, 1);

    // Stops at the shorter of the two, the panels of the status bar or the width array, so neither
    // is read or written past its end.
    for (int i = 0; i < okno.StatusBar1->liczba_paneli() && i < int(p.szerokosci_paneli_paska_statusu.size()); ++i)
        p.szerokosci_paneli_paska_statusu.at(std::size_t(i)) = okno.StatusBar1->panel(i)->width();
    p.wstrzymaj_stan_edytora = 0;

    okno.OpenPictureDialog1.Filter = filtr_grafiki + QStringLiteral("|Wszystkie pliki (*.*)|*.*");
    p.liczby_elementow_skladni = liczby_elementow_skladni_projektu;

    // CSS page of the side panel: its parameter inputs wait for a property.
    for (QWidget *w : {static_cast<QWidget *>(okno.Edit1), static_cast<QWidget *>(okno.Edit2),
                       static_cast<QWidget *>(okno.Label1), static_cast<QWidget *>(okno.ComboBox56),
                       static_cast<QWidget *>(okno.Button3)})
        w->setEnabled(false);
    okno.Label1->clear();
    okno.Label2->clear();
    okno.Label3->clear();
    okno.ComboBox56->setEditText(QString());
    for (QWidget *w : {static_cast<QWidget *>(okno.Edit1), static_cast<QWidget *>(okno.Edit2),
                       static_cast<QWidget *>(okno.ComboBox56), static_cast<QWidget *>(okno.Button3)})
        w->hide();

    if (QWidget *wstawianie = okno.PageControl2->findChild<QWidget *>(QStringLiteral("TabSheet3")))
        okno.PageControl2->setCurrentWidget(wstawianie);
    okno.PageControl3->setCurrentWidget(okno.TabSheet11);

    // File browser roots: a folder the system does not know leaves its root out.
    okno.ComboBox1->clear();
    okno.ComboBox1->addItem(QStringLiteral("Dyski"));
    okno.FileListBox1->clear();
    p.katalog_pulpitu = z_ukosnikiem(pobierz_folder_systemowy(QStringLiteral("Desktop")));
    if (!p.katalog_pulpitu.isEmpty())
        okno.ComboBox1->addItem(QStringLiteral("Pulpit"));
    const int panel = okno.Splitter1->indexOf(okno.PageControl3);
    // Notes the width the panel has before dalej may shrink it to 1. If the panel is not in the
    // splitter, indexOf gives -1 and value() falls back to the widget's own width.
    p.szerokosc_panelu_bocznego = okno.Splitter1->sizes().value(panel, okno.PageControl3->width());
    p.katalog_dokumentow = z_ukosnikiem(pobierz_folder_systemowy(QStringLiteral("Personal")));
    // Entries are added conditionally, so their positions are not fixed: without a desktop folder
    // "Dokumenty" is at index 1 instead of 2. Code that handles a choice cannot rely on the index
    // alone.
    if (!p.katalog_dokumentow.isEmpty())
        okno.ComboBox1->addItem(QStringLiteral("Dokumenty"));
    okno.ComboBox1->setCurrentIndex(0);
    p.folder_panelu_plikow.clear();
    p.korzen_panelu_plikow.clear();
    p.uruchamianie_zakonczone = false;

    // On a first start the user's configuration folder may not exist yet:
    // it is made together with ours, so the style-file dialogs never start
    // in the program's folder, which an installed copy cannot write.
    p.katalog_danych_programu = pobierz_folder_systemowy(QStringLiteral("AppData"));
    if (p.katalog_danych_programu.isEmpty()) {
        const QString baza = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!baza.isEmpty())
            p.katalog_danych_programu = QDir::cleanPath(baza);
    }
    if (!p.katalog_danych_programu.isEmpty()) {
        const QString folder = p.katalog_danych_programu + QStringLiteral("/Marlune");
        if (!QFileInfo(folder).isDir())
            QDir().mkpath(folder);
        // The folder is checked again instead of relying on mkpath's result. From here on the path
        // either names an existing folder or is empty, and empty means there is nowhere to keep
        // the program's data.
        p.katalog_danych_programu = QFileInfo(folder).isDir() ? folder : QString();
    }

    // File browser filters: the open dialog's pairs, then pictures, audio,
    // video, Flash and all files.
    const QString filtry = okno.OpenDialog1.Filter + QLatin1Char('|') + filtr_grafiki + QLatin1Char('|')
                           + para_filtra("Pliki audio", rozszerzenia_audio) + QLatin1Char('|')
                           + para_filtra("Pliki wideo", rozszerzenia_wideo)
                           + QStringLiteral("|Pliki multimedialne Flash (*.swf)|*.swf")
                           + QStringLiteral("|Wszystkie pliki (*.*)|*.*");
    p.filtry_panelu_plikow = podziel_tekst(filtry, QStringLiteral("|"));
    okno.ComboBox2->clear();
    // Descriptions and masks alternate after the split, so the step of 2 lists descriptions only.
    // Entry n of the box has its description at 2n and its mask at 2n + 1: entry 3 uses elements 6
    // and 7.
    for (qsizetype i = 0; i < p.filtry_panelu_plikow.size(); i += 2)
        okno.ComboBox2->addItem(p.filtry_panelu_plikow.at(i));
    okno.ComboBox2->setCurrentIndex(0);
    okno.uruchom_wewnatrz(QStringLiteral("ComboBox2Change"), &okno);
    okno.FileListBox1->clear();
    // The dialog gets its all-files pair only now. Added before the list above was built, it would
    // appear in the file browser's box twice.
    okno.OpenDialog1.Filter += QStringLiteral("|Wszystkie pliki (*.*)|*.*");

    // The first editor's highlight of the word at the caret; the loader
    // gives it its colour and switches it on or off.
    p.obiekt_podswietlania_przy_kursorze = PodswietlanieWystapien::dla(okno.SynEdit1);

    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem520")))
        a->setVisible(false);

    const QString wersja = konfiguracja_magazynu().wersja;
    // A notice placed here counts as document text, so dalej later enables the commands that need
    // a non-empty editor.
    if (wersja_testowa(wersja))
        okno.SynEdit1->setTextAll(informacja_wersji_testowej(wersja));

    podpisy_pomocy_online(okno);

    // The first tab: an untitled HTML 5 document in UTF-8.
    okno.StatusBar1->ustaw_tekst(6, QStringLiteral(" Kodowanie: UTF-8"));
    okno.kodowanie_kart.at(0) = QStringLiteral(" Kodowanie: UTF-8");
    okno.ukryj_wyniki_walidacji();
    wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
    for (const char *n : {"MenuItem287", "MenuItem288", "MenuItem259", "MenuItem364", "MenuItem572",
                          "MenuItem518", "MenuItem519", "MenuItem574", "MenuItem575", "MenuItem679",
                          "MenuItem797", "MenuItem533", "MenuItem556", "MenuItem557", "MenuItem558",
                          "MenuItem573", "MenuItem559", "MenuItem560", "MenuItem576", "MenuItem577",
                          "MenuItem680", "MenuItem798"})
        zaznacz(okno, n, false);
    zaznacz(okno, "MenuItem493", true);
    zaznacz(okno, "MenuItem561", true);
    okno.tryb_xhtml = 0;
    okno.zamkniecie_znacznika_pustego.clear();
    okno.tryb_html5 = 1;
    okno.jezyk_kart.at(0) = QStringLiteral("HTML 5");
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: HTML 5"));
    // Connected before the highlighter is set a few lines below; the other way round, the first
    // editor would miss the signal that colours it.
    podlacz_edytor(okno, okno.SynEdit1);
    // Editors opened later are prepared through this signal; the first one already exists and is
    // wired up by hand above.
    if (okno.dokumenty)
        QObject::connect(okno.dokumenty, &Dokumenty::nowy_edytor, &p,
                         [&okno](TSynEdit *e, TSynEdit *) { przygotuj_nowy_edytor(okno, e); });
    okno.SynEdit1->ustaw_podswietlacz(QStringLiteral("SynMultiSynHTML"));
    okno.rodzaj_dokumentu = QStringLiteral("HTML 5");
    okno.StatusBar1->ustaw_tekst(2, QStringLiteral(" Wstawianie"));
    okno.sciezki_kart.at(0) = QStringLiteral("Bez nazwy");
    okno.tylko_do_odczytu_kart.at(0) = false;
    okno.biezacy_plik = QStringLiteral("Bez nazwy");
    okno.kursor_x = 0;
    okno.kursor_y = 0;
    okno.setWindowTitle(QStringLiteral("Marlune - ") + okno.biezacy_plik);

    // Folders and the portable files.
    p.katalog_tymczasowy = qEnvironmentVariable("TEMP");
    // The TEMP variable takes precedence, and Qt's temporary folder is used when it is unset or
    // empty.
    if (p.katalog_tymczasowy.isEmpty())
        p.katalog_tymczasowy = QDir::tempPath();
    p.katalog_tymczasowy = z_ukosnikiem(p.katalog_tymczasowy);
    p.katalog_programu = z_ukosnikiem(konfiguracja_magazynu().katalog_programu);
    for (auto &jezyk : p.tablica_kolorow_skladni)
        for (auto &element : jezyk)
            for (QString &w : element)
                w.clear();
    p.plik_sesji_ini = p.katalog_programu + QStringLiteral("Sesje.ini");
    p.plik_wstawek_ini = p.katalog_programu + QStringLiteral("Wstawki.ini");
    p.plik_ftp_ini = p.katalog_programu + QStringLiteral("FTP.ini");
    // Must come before the store below is opened. That store keeps loaded files in memory, and a
    // copy loaded earlier would bring the removed section back on its next save.
    if (magazyn_przenosny())
        usun_skroty_innej_wersji();

    // The callback is optional, and calling an empty one would fail.
    if (p.wczytaj_nazwy_sesji)
        p.wczytaj_nazwy_sesji(1);
    ZbiorczyMagazyn magazyn;
    okno.ListBox2->clear();
    okno.ListBox2->addItems(wczytaj_wstawki(magazyn));

    // The stored settings: what is missing or malformed gets its default.
    p.zapis_udany = true;
    const OdczytUstawien odczyt = odczytaj_testowane_ustawienia(magazyn, p.liczby_elementow_skladni);
    if (!zapisz_brakujace_ustawienia(magazyn, odczyt, p.liczby_elementow_skladni)) {
        // Copied at once, because building and showing the message can change errno.
        const int kod = errno;
        p.zapis_udany = false;
        pokaz_komunikat(&okno, opis_bledu_zapisu_ustawien(kod), QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
    }

    // Runs even when the defaults could not be written: dalej fills gaps in memory, so the program
    // still starts with usable settings.
    dalej(okno, nadawca);
}

// Applies the settings held in memory to one editor and does not touch the store. A null editor is
// ignored. dalej calls it after filling empty fields, but colours and tab width have fallbacks of
// their own here.
void zastosuj_ustawienia_edytora(TForm1 &okno, TSynEdit *e)
{
    if (!e)
        return;
    const StanUstawien &u = okno.ustawienia;
    auto wlaczone = [](const QString &w) { return w == QLatin1String("1"); };
    auto kolor = [&okno](const QString &tekst) {
        // The flag is an output of the conversion. When it is set, a mark is left in the command
        // trail as well.
        bool przez_konwersje = false;
        const TColor k = stringtocolor2(tekst, przez_konwersje);
        if (przez_konwersje)
            okno.slad_gdy_inny(QString::fromLatin1(id_sladu_stringtocolor2));
        return kolor_do_qcolor(k);
    };

    e->ustaw_pasek_nawigacyjny(wlaczone(u.pasek_nawigacyjny));
    if (wlaczone(u.prawy_margines)) {
        e->setEdgeMode(QsciScintilla::EdgeLine);
        e->setEdgeColumn(80);
    } else {
        e->setEdgeMode(QsciScintilla::EdgeNone);
    }

    const bool spacje = wlaczone(u.tabulacja_na_spacje);
    e->setIndentationsUseTabs(!spacje);
    // With spaces the indent is 2 columns. Width 0 tells QScintilla to use the tab width, so a
    // real tab and one indent step stay equal.
    e->setIndentationWidth(spacje ? 2 : 0);
    e->setAutoIndent(true);

    const int rozmiar = okno.ustawienia.standardowy_rozmiar_czcionki;
    e->setFont(QFont(u.czcionka_edycyjna, rozmiar));
    qint32 tab = 2;
    tekst_na_liczbe(u.szerokosc_tabulatora, tab);
    // Limits what the editor gets without changing the stored text: 0 gives 1 and 250 gives 100.
    e->setTabWidth(std::clamp<qint32>(tab, 1, 100));

    const QColor tlo = kolor(u.kolor_tla_edycji);
    e->setPaper(tlo.isValid() ? tlo : QColor(Qt::white));
    const QColor linia = kolor(u.kolor_linii_z_kursorem);
    // A colour that is not valid means no highlighted caret line at all, whereas for the
    // background it means white.
    e->setCaretLineVisible(linia.isValid());
    if (linia.isValid())
        e->setCaretLineBackgroundColor(linia);
    const QColor zaznaczenie = kolor(u.kolor_tla_zaznaczenia);
    // The reset is needed when settings are applied to an editor again: without it a selection
    // colour set earlier would remain. The same holds for the text colour below.
    if (zaznaczenie.isValid())
        e->setSelectionBackgroundColor(zaznaczenie);
    else
        e->resetSelectionBackgroundColor();
    const QColor tekst_zaznaczenia = kolor(u.kolor_czcionki_zaznaczenia);
    if (tekst_zaznaczenia.isValid())
        e->setSelectionForegroundColor(tekst_zaznaczenia);
    else
        e->resetSelectionForegroundColor();
    const QColor podswietlenie = kolor(u.kolor_podswietlonych_elementow);
    if (podswietlenie.isValid())
        DopasowanieNawiasow::dla(e)->ustaw_kolor_tla(podswietlenie);
    ustaw_podswietlanie_przy_kursorze(u, e);
    pokoloruj_podswietlacz_edytora(okno, e);
}

// Second half of the start. It opens its own store so that it reads what FormCreate has just
// committed, corrects the values in okno.ustawienia and then applies them. The corrections have to
// precede zastosuj_ustawienia_edytora, which works from those fields.
void dalej(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:2"));
    StanPowloki &p = *okno.powloka;
    StanUstawien &u = okno.ustawienia;

    ZbiorczyMagazyn magazyn;
    for (const Ustawienie &w : tabela_ustawien)
        u.*w.pole = magazyn.pobierz(klucz, QString::fromUtf8(w.nazwa));
    u.imie_i_nazwisko = magazyn.pobierz(klucz_danych_uzytkownika, QStringLiteral("Imię i nazwisko"));
    u.adres_email = magazyn.pobierz(klucz_danych_uzytkownika, QStringLiteral("Adres e-mail"));
    for (int i = 0; i < 6; ++i)
        przegladarka(u, i) = magazyn.pobierz(klucz_przegladarek, QString::number(i + 1));
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < p.liczby_elementow_skladni.at(j); ++e)
            for (int w = 0; w < 3; ++w) {
                QString &komorka = p.tablica_kolorow_skladni.at(j).at(e).at(w);
                komorka = magazyn.pobierz(klucz_podswietlenia_skladni, nazwa_wartosci_skladni(j, e, w));
                // An empty cell gets the built-in value in memory only, so the colour table is
                // filled even when saving the defaults failed.
                if (komorka.isEmpty())
                    komorka = wbudowana_wartosc_skladni(j, e, w);
            }
    wczytaj_skroty(okno, magazyn);

    // Nothing stored at all: the first-run values in memory.
    if (u.powiadomienie_o_nowej_wersji.isEmpty()) {
        // The default setter receives the whole settings object, so the browser commands read
        // above are set aside and put back. Any that were empty stay so until the loop below fills
        // the first four.
        const QString przegladarki[6] = {u.sciezka_przegladarki_1, u.sciezka_przegladarki_2,
                                         u.sciezka_przegladarki_3, u.sciezka_przegladarki_4,
                                         u.sciezka_przegladarki_5, u.sciezka_przegladarki_6};
        ustaw_wartosci_domyslne(u);
        for (int i = 0; i < 6; ++i)
            przegladarka(u, i) = przegladarki[i];
        u.imie_i_nazwisko.clear();
        u.adres_email.clear();
        ustaw_standardowe_skroty_klawiaturowe(okno, nadawca);
    }

    qint32 rozmiar = 0;
    // Numbers are limited to 6 through 48: "4" becomes "6" and "60" becomes "48". Text that is no
    // number is left for the fallback further down.
    if (tekst_na_liczbe(u.rozmiar_czcionki, rozmiar)) {
        if (rozmiar < 6)
            u.rozmiar_czcionki = QStringLiteral("6");
        else if (rozmiar > 48)
            u.rozmiar_czcionki = QStringLiteral("48");
    }
    // Only the first four browsers get a default here; the fifth and sixth may stay empty. The
    // browser menu is refreshed after this, when the commands are final.
    for (int i = 0; i < 4; ++i)
        if (przegladarka(u, i).isEmpty())
            przegladarka(u, i) = QString::fromUtf8(domyslne_przegladarki.at(std::size_t(i)));
    if (p.odswiez_liste_przegladarek_w_menu)
        p.odswiez_liste_przegladarek_w_menu();
    // The designed editor's font.
    if (u.czcionka_edycyjna.isEmpty())
        u.czcionka_edycyjna = QStringLiteral("Courier New");
    const struct {
        QString StanUstawien::*pole;
        const char *nazwa;
    } kolory[] = {{&StanUstawien::kolor_tla_edycji, "clWhite"},
                  {&StanUstawien::kolor_linii_z_kursorem, "clNone"},
                  {&StanUstawien::kolor_tla_zaznaczenia, "clHighlight"},
                  {&StanUstawien::kolor_czcionki_zaznaczenia, "clHighlightText"},
                  {&StanUstawien::kolor_podswietlonych_elementow, "clLime"}};
    for (const auto &k : kolory)
        if ((u.*k.pole).isEmpty())
            u.*k.pole = QString::fromLatin1(k.nazwa);

    // Font size and tab width that are no numbers fall back to 10 and 2.
    if (!tekst_na_liczbe(u.rozmiar_czcionki, rozmiar)) {
        u.rozmiar_czcionki = QStringLiteral("10");
        rozmiar = 10;
    }
    u.standardowy_rozmiar_czcionki = rozmiar;
    qint32 tab = 0;
    if (!tekst_na_liczbe(u.szerokosc_tabulatora, tab))
        u.szerokosc_tabulatora = QStringLiteral("2");

    zastosuj_ustawienia_edytora(okno, okno.SynEdit1);
    // Replaced by the size the editor's font reports, so the setting follows the font actually in
    // use.
    u.standardowy_rozmiar_czcionki = okno.SynEdit1->font().pointSize();

    // The panel is squeezed to a width of 1 rather than hidden, so it remains part of the
    // splitter. Its index is looked up here and not reused, since the move below can change it.
    if (u.panel_boczny_widoczny != QLatin1String("1")) {
        QList<int> rozmiary = okno.Splitter1->sizes();
        const int i = okno.Splitter1->indexOf(okno.PageControl3);
        if (i >= 0 && i < rozmiary.size()) {
            rozmiary[i] = 1;
            okno.Splitter1->setSizes(rozmiary);
        }
    }
    // insertWidget moves a widget that is already in the splitter; position 0 puts the panel
    // first. Any value but "0" leaves the designed order.
    if (u.panel_boczny_po_prawej == QLatin1String("0"))
        okno.Splitter1->insertWidget(0, okno.PageControl3);
    // "0" hides both bars, "2" leaves only ToolBar1, "3" leaves only PageControl2, and any other
    // value, an empty one included, shows both.
    okno.ToolBar1->setVisible(u.paski_narzedziowe != QLatin1String("0")
                              && u.paski_narzedziowe != QLatin1String("3"));
    okno.PageControl2->setVisible(u.paski_narzedziowe != QLatin1String("0")
                                  && u.paski_narzedziowe != QLatin1String("2"));
    ustaw_podswietlenie_skladni(okno);

    // Without the close buttons the tabs show no pictures.
    okno.PageControl1->setIconSize(u.przyciski_zamykania_kart == QLatin1String("1") ? QSize(16, 16)
                                                                                   : QSize(0, 0));

    ustaw_skroty_menu_popup(okno, nadawca);
    ustaw_podpowiedzi_przyciskow_speedbutton(okno, nadawca);
    if (okno.dokumenty)
        wczytaj_ostatnio_otwierane(okno);

    okno.StatusBar1->ustaw_tekst(0, QStringLiteral("%1 : %2").arg(1).arg(1));
    odswiez_stan_edytora(okno, nadawca);

    okno.wlacz_pozycje("MenuItem147", false);
    okno.wlacz_przycisk("SpeedButton65", false);
    // Argument 0 is the program itself, so the first real argument is number 1. value() gives an
    // empty string when there is none.
    okno.plik_z_wiersza_polecen = !p.argumenty.value(1).isEmpty();

    // The two branches are not mirror images: text enables all the listed items, while an empty
    // editor or none disables just three and leaves the others as earlier steps set them.
    if (TSynEdit *e = okno.aktywny_edytor(); e && tekst_obecny(e->Text())) {
        for (const char *n : {"MenuItem117", "MenuItem113", "MenuItem61", "MenuItem119", "MenuItem252",
                              "MenuItem460"})
            okno.wlacz_pozycje(n, true);
        for (const char *n : {"SpeedButton2", "SpeedButton16", "SpeedButton17", "SpeedButton52"})
            okno.wlacz_przycisk(n, true);
    } else {
        okno.wlacz_pozycje("MenuItem113", false);
        okno.wlacz_pozycje("MenuItem460", false);
        okno.wlacz_przycisk("SpeedButton52", false);
    }
    okno.wlacz_pozycje("MenuItem6", true);
    okno.wlacz_przycisk("SpeedButton15", true);
}
