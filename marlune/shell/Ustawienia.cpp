/*
 * Keeps the program's text settings under backslash-separated keys and picks one of two stores on
 * each call: QSettings for an ordinary version, INI files in the program folder when the version
 * text contains "portable". The *_Marlune functions make that choice; grupa_klucza and
 * miejsce_w_pliku_ini then turn the key into a settings group, or into a file and section, or
 * refuse it. Both forms depend on one mutex-guarded configuration, so ustaw_konfiguracje_magazynu
 * has to run before the first access that relies on it. Reads answer a failure with empty text,
 * while writes and deletions return false.
 */
#include "Ustawienia.h"

#include "Funkcje.h"
#include "ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QSettings>
#include <QSet>
#include <QStringDecoder>
#include <QVariant>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace marlune {
namespace {

// Limits the tries made when a value reads back differently; an access error ends the write at
// once.
constexpr int liczba_prob_zapisu = 10;

// The mutex guards both other fields; code outside stan() takes it before touching them.
struct Stan {
    std::mutex mutex;
    KonfiguracjaMagazynu konfiguracja;
    // Remembers that QSettings::setPath was called with a custom folder, so a later configuration
    // without one knows it must put the default back.
    bool zmieniona_sciezka = false;
};

Stan &stan()
{
    // A function-local static is built on first use, so settings can be read before main or from
    // several threads at once.
    static Stan s;
    return s;
}

void loguj(const QString &linia)
{
    // The callback is copied under the lock and called after its release: a log function that
    // itself reads the configuration would otherwise block on the non-recursive mutex.
    std::function<void(const QString &)> log;
    {
        std::lock_guard lock(stan().mutex);
        log = stan().konfiguracja.log;
    }
    if (log)
        log(linia);
}

int ustaw_blad(int blad)
{
    errno = blad;
    return blad;
}

// Value names of the registry form: a "/" or "\" would make QSettings split
// the name into a subgroup, so such names cannot be stored as one value.
bool poprawna_nazwa_rejestru(const QString &nazwa)
{
    return !nazwa.isEmpty() && !nazwa.contains(QLatin1Char('/'))
           && !nazwa.contains(QLatin1Char('\\'));
}

QString pelny_klucz(const QString &grupa, const QString &nazwa)
{
    // Group "A/B" and name "X" give "A/B/X"; the main key has an empty group, and its values sit
    // at the top level.
    return grupa.isEmpty() ? nazwa : grupa + QLatin1Char('/') + nazwa;
}

bool jest_tekstem(const QVariant &v)
{
    // A value of another type, such as a list, counts as unreadable and is not converted to text.
    return v.typeId() == QMetaType::QString;
}

// What a later run reads back. The in-process copy of the settings file
// returns any text, but the file itself keeps UTF-8, which cannot carry a
// lone surrogate; such text would not survive the trip to disk.
bool przetrwa_zapis(const QString &wartosc)
{
#ifdef Q_OS_WIN
    Q_UNUSED(wartosc);
    return true;
#else
    return QString::fromUtf8(wartosc.toUtf8()) == wartosc;
#endif
}

// QSettings::remove also drops a subgroup of the same name; a value and a
// subkey of one name are separate things here, so the subgroup is kept.
void usun_sama_wartosc(QSettings &s, const QString &klucz)
{
    QList<std::pair<QString, QVariant>> podrzedne;
    // Inside the group allKeys gives relative names at every depth: for klucz "a", a stored
    // "a/b/c" is listed as "b/c" and is written back under "a/" after the removal.
    s.beginGroup(klucz);
    const QStringList klucze = s.allKeys();
    for (const QString &k : klucze)
        podrzedne.append({k, s.value(k)});
    // The group must be closed before remove, or klucz would be looked up inside itself.
    s.endGroup();
    s.remove(klucz);
    for (const auto &[k, v] : podrzedne)
        s.setValue(klucz + QLatin1Char('/') + k, v);
}

// After a failed sync QSettings still holds the unsaved change and hands it
// to every later reader in this process; put back what the disk holds.
void przywroc(QSettings &s, const QString &klucz, const QVariant &poprzednia)
{
    // An invalid QVariant means the key did not exist before, so undoing the change means removing
    // it.
    if (poprzednia.isValid())
        s.setValue(klucz, poprzednia);
    else
        usun_sama_wartosc(s, klucz);
}

int blad_synchronizacji(int blad)
{
    // A failed sync need not leave a code in errno; EIO stands in so that a failure is not
    // reported as 0.
    return blad ? blad : EIO;
}

QString opis_klucza(const QString &klucz, const QString &nazwa)
{
    return QStringLiteral("\"%1\" w kluczu \"%2\"").arg(nazwa, klucz);
}

// ---- registry form ----

QString pobierz_z_rejestru(const QString &klucz, const QString &nazwa)
{
    const auto grupa = grupa_klucza(klucz);
    if (!grupa || !poprawna_nazwa_rejestru(nazwa))
        return QString();
    auto s = otworz_ustawienia_rejestru();
    if (s->status() == QSettings::AccessError)
        return QString();
    const QVariant v = s->value(pelny_klucz(*grupa, nazwa));
    return jest_tekstem(v) ? v.toString() : QString();
}

// Each try writes through one QSettings object and checks through another. Success needs the same
// text back and text that UTF-8 can hold, so a lone surrogate fails all ten tries outside Windows
// and ends in the restore with EIO.
bool zapisz_do_rejestru(const QString &klucz, const QString &nazwa, const QString &wartosc)
{
    const auto grupa = grupa_klucza(klucz);
    if (!grupa || !poprawna_nazwa_rejestru(nazwa)) {
        ustaw_blad(EINVAL);
        loguj(QStringLiteral("Nie można otworzyć klucza dla wartości %1.")
                  .arg(opis_klucza(klucz, nazwa)));
        return false;
    }
    const QString k = pelny_klucz(*grupa, nazwa);
    QVariant pierwotna;
    for (int proba = 1; proba <= liczba_prob_zapisu; ++proba) {
        {
            auto s = otworz_ustawienia_rejestru();
            if (s->status() == QSettings::AccessError) {
                ustaw_blad(EACCES);
                loguj(QStringLiteral("Nie można otworzyć klucza dla wartości %1.")
                          .arg(opis_klucza(klucz, nazwa)));
                return false;
            }
            const QVariant poprzednia = s->value(k);
            // Taken on the first try alone: on later ones the store may already hold the text
            // written by the try before.
            if (proba == 1)
                pierwotna = poprzednia;
            s->setValue(k, wartosc);
            // Cleared so that a code found after sync does not come from some earlier call.
            errno = 0;
            s->sync();
            if (s->status() == QSettings::AccessError) {
                const int blad = blad_synchronizacji(errno);
                przywroc(*s, k, poprzednia);
                loguj(QStringLiteral("Próba %1: nie można zapisać wartości %2.")
                          .arg(proba)
                          .arg(opis_klucza(klucz, nazwa)));
                // Set last, since the restore and the log callback can both change errno.
                ustaw_blad(blad);
                return false;
            }
        }
        const auto odczyt = otworz_ustawienia_rejestru();
        const QVariant v = odczyt->value(k);
        if (jest_tekstem(v) && v.toString() == wartosc && przetrwa_zapis(wartosc))
            return true;
        loguj(QStringLiteral("Próba %1: wartość %2 odczytana inaczej, niż zapisana.")
                  .arg(proba)
                  .arg(opis_klucza(klucz, nazwa)));
    }
    // Leave what was there before rather than a value that does not read back.
    auto s = otworz_ustawienia_rejestru();
    // If the value did not exist before the first try, this removes it again.
    przywroc(*s, k, pierwotna);
    s->sync();
    ustaw_blad(EIO);
    return false;
}

bool usun_z_rejestru(const QString &klucz, const QString &nazwa)
{
    const auto grupa = grupa_klucza(klucz);
    if (!grupa || !poprawna_nazwa_rejestru(nazwa)) {
        ustaw_blad(EINVAL);
        return false;
    }
    const QString k = pelny_klucz(*grupa, nazwa);
    auto s = otworz_ustawienia_rejestru();
    if (s->status() == QSettings::AccessError) {
        ustaw_blad(EACCES);
        return false;
    }
    if (!s->contains(k)) {
        // Returning false with errno 0 tells the caller that there was nothing to delete, as
        // opposed to a failed deletion.
        ustaw_blad(0);
        return false;
    }
    const QVariant poprzednia = s->value(k);
    usun_sama_wartosc(*s, k);
    errno = 0;
    s->sync();
    if (s->status() == QSettings::AccessError) {
        const int blad = blad_synchronizacji(errno);
        przywroc(*s, k, poprzednia);
        loguj(QStringLiteral("Nie można usunąć wartości %1.").arg(opis_klucza(klucz, nazwa)));
        ustaw_blad(blad);
        return false;
    }
    return true;
}

// ---- portable form ----

QString z_szesnastkowego(const QString &tekst)
{
    if (tekst.size() % 2 != 0)
        return QString();
    // QByteArray::fromHex skips characters that are not hex digits, so "4x1y" would decode as "A";
    // the check turns such text into an empty result.
    for (QChar c : tekst) {
        const char16_t u = c.unicode();
        const bool cyfra = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')
                           || (u >= u'a' && u <= u'f');
        if (!cyfra)
            return QString();
    }
    const QByteArray bajty = QByteArray::fromHex(tekst.toLatin1());
    // Stateless: a character cut off at the end is not UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // UTF-8 is tried first: "C485" decodes to "ą", while "B9", the same letter in Windows-1250, is
    // not valid UTF-8 and goes on to the fallback.
    QString wynik = utf8.decode(bajty);
    if (!utf8.hasError())
        return wynik;
    // Copies written by older builds hold Windows-1250 bytes.
    QStringDecoder cp1250("windows-1250");
    // Without a Windows-1250 converter in this Qt, Latin-1 still gives one character for each
    // byte.
    return cp1250.isValid() ? cp1250.decode(bajty) : QString::fromLatin1(bajty);
}

QString do_szesnastkowego(const QString &tekst)
{
    // Writes UTF-8 whatever the old encoding was, so a value read through the Windows-1250
    // fallback changes to UTF-8 when it is next saved.
    return QString::fromLatin1(tekst.toUtf8().toHex().toUpper());
}

QString pobierz_z_pliku(const QString &klucz, const QString &nazwa)
{
    const auto miejsce = miejsce_w_pliku_ini(klucz);
    if (!miejsce)
        return QString();
    platform::PlikIni ini;
    if (!ini.wczytaj(miejsce->plik))
        return QString();
    const QString wartosc = ini.wartosc(miejsce->sekcja, nazwa);
    // The hex form applies to the values alone; section and value names stay plain text.
    return miejsce->szesnastkowo ? z_szesnastkowego(wartosc) : wartosc;
}

// Where a change of `klucz` goes, its file read into `ini`; nothing when
// the key has no place in the portable files (EINVAL) or the file cannot
// be read (a file that could not be read is never replaced).
std::optional<MiejsceWPlikuIni> wczytaj_do_zmiany(const QString &klucz, platform::PlikIni &ini)
{
    const auto miejsce = miejsce_w_pliku_ini(klucz);
    if (!miejsce) {
        ustaw_blad(EINVAL);
        return std::nullopt;
    }
    if (!ini.wczytaj(miejsce->plik))
        return std::nullopt;
    return miejsce;
}

// The file is loaded first and written back with the one value changed, so its other entries have
// to be in ini before the save.
bool zapisz_do_pliku(const QString &klucz, const QString &nazwa, const QString &wartosc)
{
    platform::PlikIni ini;
    const auto miejsce = wczytaj_do_zmiany(klucz, ini);
    if (!miejsce)
        return false;
    const QString zapis = miejsce->szesnastkowo ? do_szesnastkowego(wartosc) : wartosc;
    if (!ini.ustaw_wartosc(miejsce->sekcja, nazwa, zapis)) {
        ustaw_blad(EINVAL);
        return false;
    }
    return ini.zapisz(miejsce->plik);
}

bool usun_z_pliku(const QString &klucz, const QString &nazwa)
{
    platform::PlikIni ini;
    const auto miejsce = wczytaj_do_zmiany(klucz, ini);
    if (!miejsce)
        return false;
    // With nothing removed the file is not rewritten and the call succeeds, unlike the registry
    // form, which returns false for a missing value.
    if (!ini.usun_wartosc(miejsce->sekcja, nazwa))
        return true;
    return ini.zapisz(miejsce->plik);
}

} // namespace

QString klucz_sesji(const QString &nazwa_sesji)
{
    // miejsce_w_pliku_ini recognises this prefix to send the key to Sesje.ini, so both places must
    // use the same constant.
    return klucz_glowny + QLatin1Char('\\') + przedrostek_sesji + nazwa_sesji;
}

QString klucz_polaczenia_ftp(const QString &nazwa_polaczenia)
{
    // The prefix leads to FTP.ini in the portable form, and the connection name becomes the
    // section there.
    return klucz_glowny + QLatin1Char('\\') + przedrostek_ftp + nazwa_polaczenia;
}

void ustaw_konfiguracje_magazynu(const KonfiguracjaMagazynu &konfiguracja)
{
    std::lock_guard lock(stan().mutex);
    stan().konfiguracja = konfiguracja;
#ifndef Q_OS_WIN
    if (!konfiguracja.katalog_konfiguracji.isEmpty()) {
        // setPath affects QSettings objects made afterwards, not those already open.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           konfiguracja.katalog_konfiguracji);
        stan().zmieniona_sciezka = true;
    } else if (stan().zmieniona_sciezka) {
        // The default folder is rebuilt by hand following the XDG rule: the environment variable,
        // else ".config" in the home folder.
        QString domyslny = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (domyslny.isEmpty())
            domyslny = QDir::homePath() + QStringLiteral("/.config");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, domyslny);
        stan().zmieniona_sciezka = false;
    }
#endif
}

// Returns a copy with the gaps filled from the application object. The stored configuration keeps
// its empty fields, so a version or folder that becomes known later is still picked up.
KonfiguracjaMagazynu konfiguracja_magazynu()
{
    std::lock_guard lock(stan().mutex);
    KonfiguracjaMagazynu k = stan().konfiguracja;
    if (k.wersja.isEmpty())
        k.wersja = QCoreApplication::applicationVersion();
    // applicationDirPath needs an existing application object; uruchom_program reads settings
    // before there is one and therefore sets the folder itself.
    if (k.katalog_programu.isEmpty() && QCoreApplication::instance())
        k.katalog_programu = QCoreApplication::applicationDirPath();
    return k;
}

bool wersja_przenosna(const QString &wersja)
{
    // The word may stand anywhere and in any case, so "1.0 Portable" counts.
    return wersja.toLower().contains(QLatin1String("portable"));
}

bool magazyn_przenosny()
{
    return wersja_przenosna(konfiguracja_magazynu().wersja);
}

QString pobierz_z_rejestru_Marlune(const QString &klucz, const QString &nazwa)
{
    return magazyn_przenosny() ? pobierz_z_pliku(klucz, nazwa) : pobierz_z_rejestru(klucz, nazwa);
}

bool zapisz_do_rejestru_Marlune(const QString &klucz, const QString &nazwa,
                                const QString &wartosc)
{
    return magazyn_przenosny() ? zapisz_do_pliku(klucz, nazwa, wartosc)
                               : zapisz_do_rejestru(klucz, nazwa, wartosc);
}

bool usun_z_rejestru_Marlune(const QString &klucz, const QString &nazwa)
{
    return magazyn_przenosny() ? usun_z_pliku(klucz, nazwa) : usun_z_rejestru(klucz, nazwa);
}

std::unique_ptr<QSettings> otworz_ustawienia_rejestru()
{
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("Orvo_Software"),
                                         QStringLiteral("Marlune"));
    // Without this, QSettings would also search organisation-wide and system-wide settings, and a
    // value found there would seem to exist after its deletion here.
    s->setFallbacksEnabled(false);
    return s;
}

// No result means a key outside the program's own; an empty string is valid and means the main
// key. The main key followed by "\A\B" gives "A/B".
std::optional<QString> grupa_klucza(const QString &klucz)
{
    if (!klucz.startsWith(klucz_glowny, Qt::CaseInsensitive))
        return std::nullopt;
    const QString reszta = klucz.mid(klucz_glowny.size());
    if (reszta.isEmpty())
        return QString();
    // The prefix test alone would also accept a longer name such as the main key followed by "2";
    // the next character has to be a separator.
    if (!reszta.startsWith(QLatin1Char('\\')))
        return std::nullopt;
    const QStringList czesci = reszta.mid(1).split(QLatin1Char('\\'));
    // Doubled or trailing backslashes leave an empty part, and a "/" inside a part would become an
    // extra level in QSettings; both refuse the whole key.
    for (const QString &c : czesci)
        if (c.isEmpty() || c.contains(QLatin1Char('/')))
            return std::nullopt;
    return czesci.join(QLatin1Char('/'));
}

QString sciezka_pliku_przenosnego(const QString &nazwa_pliku)
{
    return QDir(konfiguracja_magazynu().katalog_programu).filePath(nazwa_pliku);
}

std::optional<MiejsceWPlikuIni> miejsce_w_pliku_ini(const QString &klucz)
{
    if (!klucz.startsWith(klucz_glowny, Qt::CaseInsensitive))
        return std::nullopt;
    QString reszta = klucz.mid(klucz_glowny.size());
    MiejsceWPlikuIni m;
    if (reszta.isEmpty()) {
        m.plik = sciezka_pliku_przenosnego(QStringLiteral("Config.ini"));
        m.sekcja = QStringLiteral("Podstawowe");
        return m;
    }
    if (!reszta.startsWith(QLatin1Char('\\')))
        return std::nullopt;
    reszta.remove(0, 1);
    // This name must match in full, while sessions and connections match by prefix; whatever is
    // left falls through to Config.ini with the rest of the key as its section.
    if (reszta.compare(QLatin1String("Wstawki"), Qt::CaseInsensitive) == 0) {
        m.plik = sciezka_pliku_przenosnego(QStringLiteral("Wstawki.ini"));
        m.sekcja = QStringLiteral("Wstawki");
        m.szesnastkowo = true;
    } else if (reszta.startsWith(przedrostek_sesji, Qt::CaseInsensitive)) {
        m.plik = sciezka_pliku_przenosnego(QStringLiteral("Sesje.ini"));
        m.sekcja = reszta.mid(przedrostek_sesji.size());
    } else if (reszta.startsWith(przedrostek_ftp, Qt::CaseInsensitive)) {
        m.plik = sciezka_pliku_przenosnego(QStringLiteral("FTP.ini"));
        m.sekcja = reszta.mid(przedrostek_ftp.size());
    } else {
        m.plik = sciezka_pliku_przenosnego(QStringLiteral("Config.ini"));
        m.sekcja = reszta;
    }
    // A refused section makes reads return empty text and changes fail with EINVAL.
    if (!platform::PlikIni::poprawna_sekcja(m.sekcja))
        return std::nullopt;
    return m;
}

QString opis_bledu_zapisu_ustawien(int kod)
{
    // The code is used in the portable form alone; here the message stays general.
    if (!magazyn_przenosny())
        return QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego.");
    QString tekst = QStringLiteral(
        "Nie można zapisać ustawień programu do pliku konfiguracyjnego 'Config.ini'.");
    const QString system = opis_bledu_systemowego(kod);
    if (!system.isEmpty())
        tekst += QStringLiteral("\r\n") + system;
    return tekst;
}

} // namespace marlune
