/*
 * Keeps named FTP connections in FTP.ini or in the program's settings, as magazyn_przenosny
 * decides on each call, and their passwords in the keyring under the prefixed name. Saving does
 * not store the password; it only blanks the five old password pieces. Loading asks the keyring
 * first and moves a password still held in pieces over to it. For a rename, the new name has to be
 * saved before usun_inne_polaczenia_ftp removes the others.
 */
#include "PolaczeniaFtp.h"

#include "SejfHasel.h"
#include "SzyfrHasla.h"
#include "shell/Ustawienia.h"

#include <QHash>
#include <QSettings>
#include <cerrno>
#include <ini.h>
#include <utility>
#include <vector>

namespace marlune {
namespace {

const QString wartosc_hosta = QStringLiteral("Nazwa hosta");
const QString wartosc_uzytkownika = QStringLiteral("Nazwa użytkownika");
const QString wartosc_katalogu = QStringLiteral("Zdalny katalog");
const QString wartosc_portu = QStringLiteral("Port");
const QString wartosc_trybu = QStringLiteral("Tryb pasywny");

QString kawalek(int i)
{
    return QStringLiteral("S%1").arg(i);
}

// The values in the order they are written.
std::vector<std::pair<QString, QString>> wartosci(const PolaczenieFtp &p)
{
    // The password of the connection is not among these values. S1 to S5 are written empty, so
    // saving clears any pieces stored earlier.
    std::vector<std::pair<QString, QString>> w{
        {wartosc_hosta, p.host},
        {wartosc_uzytkownika, p.uzytkownik},
        {wartosc_katalogu, p.katalog},
        {wartosc_portu, QString::number(p.port)},
    };
    for (int i = 1; i <= 5; ++i)
        w.emplace_back(kawalek(i), QString());
    w.emplace_back(wartosc_trybu, p.pasywny ? QStringLiteral("1") : QStringLiteral("0"));
    return w;
}

QString plik_ftp()
{
    return sciezka_pliku_przenosnego(QStringLiteral("FTP.ini"));
}

bool zapisz_w_pliku(const QString &nazwa, const PolaczenieFtp &p)
{
    platform::PlikIni ini;
    // If the file cannot be loaded, nothing is written, so its other connections are not lost to a
    // nearly empty file.
    if (!ini.wczytaj(plik_ftp()))
        return false;
    // One section per name: the other spellings go with this write.
    ini.usun_sekcje(nazwa);
    for (const auto &[n, w] : wartosci(p))
        if (!ini.ustaw_wartosc(nazwa, n, w)) {
            // Callers get only false, so errno carries the reason; here it is a value the INI file
            // would not take.
            errno = EINVAL;
            return false;
        }
    return ini.zapisz(plik_ftp());
}

bool zapisz_w_rejestrze(const QString &nazwa, const PolaczenieFtp &p)
{
    auto s = otworz_ustawienia_rejestru();
    if (s->status() != QSettings::NoError) {
        errno = EACCES;
        return false;
    }
    const QString grupa = przedrostek_ftp + nazwa;
    // The old values are kept in memory so that a failed write can be undone.
    QHash<QString, QVariant> poprzednie;
    s->beginGroup(grupa);
    for (const QString &k : s->childKeys())
        poprzednie.insert(k, s->value(k));
    s->endGroup();

    const auto w = wartosci(p);
    for (const auto &[n, v] : w)
        s->setValue(grupa + QLatin1Char('/') + n, v);
    // Cleared first, so that a value found after sync comes from this write; if sync fails without
    // setting one, EIO stands in.
    errno = 0;
    s->sync();
    bool ok = s->status() == QSettings::NoError;
    int blad = ok ? 0 : (errno ? errno : EIO);
    if (ok) {
        // Reads back through a newly opened settings object and compares as text, so a write that
        // reported success but did not arrive counts as failed.
        const auto odczyt = otworz_ustawienia_rejestru();
        for (const auto &[n, v] : w)
            if (odczyt->value(grupa + QLatin1Char('/') + n).toString() != v) {
                ok = false;
                blad = EIO;
            }
    }
    if (ok)
        return true;
    // Later readers in this process must not see what did not reach the disk.
    s->remove(grupa);
    for (auto i = poprzednie.cbegin(); i != poprzednie.cend(); ++i)
        s->setValue(grupa + QLatin1Char('/') + i.key(), i.value());
    s->sync();
    // Set last, because the restoring sync may have changed errno.
    errno = blad;
    return false;
}

} // namespace

QString nazwa_klucza_ftp(const QString &nazwa)
{
    return przedrostek_ftp + nazwa;
}

// No value means the store could not be read; an empty list means it holds no connections.
std::optional<QStringList> lista_polaczen_ftp()
{
    if (magazyn_przenosny()) {
        platform::PlikIni ini;
        if (!ini.wczytaj(plik_ftp()))
            return std::nullopt;
        return ini.sekcje();
    }
    auto s = otworz_ustawienia_rejestru();
    if (s->status() != QSettings::NoError)
        return std::nullopt;
    QStringList nazwy;
    for (const QString &g : s->childGroups())
        if (g.startsWith(przedrostek_ftp))
            nazwy << g.mid(przedrostek_ftp.size());
    // Names are returned without the prefix, as the other functions expect them.
    return nazwy;
}

// Empty, non-numeric and out-of-range text all give 21: "2121" gives 2121, "70000" gives 21. Zero
// is accepted as it stands.
int port_z_tekstu(const QString &tekst)
{
    bool ok = false;
    const int port = tekst.isEmpty() ? 21 : tekst.toInt(&ok);
    return (tekst.isEmpty() || (ok && port >= 0 && port <= 65535)) ? port : 21;
}

PolaczenieFtp wczytaj_polaczenie_ftp(const QString &nazwa, bool z_haslem)
{
    const QString klucz = klucz_polaczenia_ftp(nazwa);
    PolaczenieFtp p;
    p.host = pobierz_z_rejestru_Marlune(klucz, wartosc_hosta);
    p.uzytkownik = pobierz_z_rejestru_Marlune(klucz, wartosc_uzytkownika);
    p.katalog = pobierz_z_rejestru_Marlune(klucz, wartosc_katalogu);
    p.port = port_z_tekstu(pobierz_z_rejestru_Marlune(klucz, wartosc_portu));
    // Only an exact "0" turns passive mode off; any other text leaves it on.
    p.pasywny = pobierz_z_rejestru_Marlune(klucz, wartosc_trybu) != QStringLiteral("0");

    if (nazwa.isEmpty() || !z_haslem)
        return p; // "FTP " alone is no connection: nothing to look up
    const OdczytSejfu z_sejfu = odczytaj_z_sejfu(nazwa_klucza_ftp(nazwa));
    // In any other state of the keyring the older pieces are tried.
    if (z_sejfu.stan == StanSejfu::Jest) {
        p.haslo = z_sejfu.haslo;
        return p;
    }
    std::array<QString, 5> kawalki;
    bool sa_kawalki = false;
    for (int i = 0; i < 5; ++i) {
        kawalki[i] = pobierz_z_rejestru_Marlune(klucz, kawalek(i + 1));
        // One piece with text is enough to try; index 0 holds S1 and index 4 holds S5.
        sa_kawalki = sa_kawalki || !kawalki[i].isEmpty();
    }
    if (!sa_kawalki)
        return p;
    p.haslo = haslo_z_kawalkow(kawalki);
    // Moved into the keyring; the pieces go only once it holds the password.
    if (!p.haslo.isEmpty() && zapisz_w_sejfie(nazwa_klucza_ftp(nazwa), p.haslo))
        for (int i = 1; i <= 5; ++i)
            zapisz_do_rejestru_Marlune(klucz, kawalek(i), QString());
    return p;
}

bool zapisz_polaczenie_ftp(const QString &nazwa, const PolaczenieFtp &p)
{
    return magazyn_przenosny() ? zapisz_w_pliku(nazwa, p) : zapisz_w_rejestrze(nazwa, p);
}

// Clears the other names after a save; the saved name itself is skipped if it is in the list.
void usun_inne_polaczenia_ftp(const QString &nazwa, const QStringList &inne)
{
    const bool przenosny = magazyn_przenosny();
    for (const QString &n : inne) {
        if (n == nazwa)
            continue;
        usun_z_sejfu(nazwa_klucza_ftp(n));
        // The INI file's sections ignore letter case: the other spellings
        // already went with the write, and removing one now would take the
        // saved section too.
        if (przenosny && n.compare(nazwa, Qt::CaseInsensitive) == 0)
            continue;
        // With "Serwer" saved and "serwer" in the list, only the keyring entry of "serwer" is
        // removed.
        if (przenosny) {
            platform::PlikIni ini;
            // The file is written again only when a section was really removed.
            if (ini.wczytaj(plik_ftp()) && ini.usun_sekcje(n))
                ini.zapisz(plik_ftp());
        } else {
            auto s = otworz_ustawienia_rejestru();
            s->remove(przedrostek_ftp + n);
            s->sync();
        }
    }
}

void usun_polaczenie_ftp(const QString &nazwa)
{
    usun_z_sejfu(nazwa_klucza_ftp(nazwa));
    if (magazyn_przenosny()) {
        platform::PlikIni ini;
        if (ini.wczytaj(plik_ftp()) && ini.usun_sekcje(nazwa))
            ini.zapisz(plik_ftp());
        return;
    }
    auto s = otworz_ustawienia_rejestru();
    s->remove(przedrostek_ftp + nazwa);
    s->sync();
}

// Returns the first character outside the permitted set, or nothing when all pass, as for an empty
// name. "/" is refused, which matters because the settings use it to separate groups: "a/b" would
// become a nested group.
std::optional<QChar> niedozwolony_znak_nazwy(const QString &nazwa)
{
    static const QString polskie = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    static const QString inne = QStringLiteral(" .-:()");
    for (QChar c : nazwa) {
        const char16_t u = c.unicode();
        const bool dozwolony = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                               || (u >= u'0' && u <= u'9') || inne.contains(c)
                               || polskie.contains(c);
        if (!dozwolony)
            return c;
    }
    return std::nullopt;
}

} // namespace marlune
