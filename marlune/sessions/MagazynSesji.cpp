/*
 * Stores named sessions, each a record of file paths and four further values, either in a portable
 * ini file or in the registry settings. Every read asks magazyn_przenosny() which of the two
 * applies, and both ways of reading fill a record through the same template. Changes are gathered
 * in a TransakcjaUstawien and their outcome is that of its zatwierdz(). Reads report trouble in a
 * blad flag next to whatever they could get, while writes return a bool, and the message functions
 * put either kind of failure into words for the store in use.
 */
#include "MagazynSesji.h"

#include "shell/Funkcje.h"
#include "shell/Transakcja.h"
#include "shell/Ustawienia.h"

#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <ini.h>

namespace marlune::sesje {

namespace {

const QString PLIK_SESJI = QStringLiteral("Sesje.ini");

QString plik_sesji()
{
    return sciezka_pliku_przenosnego(PLIK_SESJI);
}

// The value names of a record as they are read and written.
const QString DTZ = QStringLiteral("dtz"), RPP = QStringLiteral("rpp"),
              KPP = QStringLiteral("kpp"), FPP = QStringLiteral("fpp");

// Reads one record through `wartosc(name, &present)`.
template <typename Czytaj> void wypelnij(RekordSesji &r, Czytaj &&wartosc)
{
    // Slots count from 0 but are stored under names from "1", so sciezki[0] is the value "1".
    // Whether a path was present is not looked at here, unlike for the four named values below.
    for (int k = 0; k < MAKS_KART_SESJI; ++k) {
        bool jest = false;
        r.sciezki[k] = wartosc(QString::number(k + 1), jest);
    }
    for (auto [nazwa, pole] : {std::pair{&DTZ, &r.dtz}, std::pair{&RPP, &r.rpp},
                               std::pair{&KPP, &r.kpp}, std::pair{&FPP, &r.fpp}}) {
        bool jest = false;
        const QString w = wartosc(*nazwa, jest);
        // An absent value leaves the field as the record was created, so a missing value can be
        // told from one stored as empty wherever the field's default is not empty.
        if (jest)
            *pole = w;
    }
}

} // namespace

bool sesja_automatyczna(const QString &nazwa)
{
    // Only a to z are folded, as the store compares them.
    if (nazwa.size() != SESJA_AUTO.size())
        return false;
    for (qsizetype i = 0; i < nazwa.size(); ++i) {
        const char16_t c = nazwa.at(i).unicode();
        // Only the given name is folded, so SESJA_AUTO itself must contain no capital A to Z or
        // nothing would match. For example "Q" is 81, and 81 + 32 = 113 is "q"; letters beyond
        // ASCII are compared as they are.
        const char16_t m = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        if (m != SESJA_AUTO.at(i).unicode())
            return false;
    }
    return true;
}

// Empty slots may lie between used ones: paths in slots 1 and 3 give 2, so the result is not the
// index of the last path.
int RekordSesji::liczba_plikow() const
{
    int n = 0;
    for (const QString &s : sciezki)
        n += !s.isEmpty();
    return n;
}

// The automatic session is left out, and names beyond LICZBA_SLOTOW are dropped without setting
// blad. Names are kept in the order in which the store returns them.
ListaSesji lista_sesji()
{
    ListaSesji wynik;
    const Qt::CaseSensitivity wielkosc = magazyn_przenosny() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto dodaj = [&wynik, wielkosc](const QString &nazwa) {
        // A section written twice by hand is one session.
        if (sesja_automatyczna(nazwa) || wynik.nazwy.size() >= LICZBA_SLOTOW
            || wynik.nazwy.contains(nazwa, wielkosc))
            return;
        wynik.nazwy << nazwa;
    };
    if (magazyn_przenosny()) {
        platform::PlikIni ini;
        // A failed load sets the flag but does not end the listing, so the caller may get an error
        // together with some names.
        wynik.blad = !ini.wczytaj(plik_sesji());
        for (const QString &s : ini.sekcje())
            dodaj(s);
        return wynik;
    }
    const auto s = otworz_ustawienia_rejestru();
    // A file Qt cannot parse still gives the groups it read before the fault.
    wynik.blad = s->status() != QSettings::NoError;
    for (const QString &g : s->childGroups())
        if (g.startsWith(przedrostek_sesji))
            dodaj(g.mid(przedrostek_sesji.size()));
    return wynik;
}

// blad and istnieje are independent: a record can exist and still be reported as faulty, so
// callers have to look at both.
OdczytSesji odczytaj_sesje(const QString &nazwa)
{
    OdczytSesji wynik;
    if (magazyn_przenosny()) {
        platform::PlikIni ini;
        wynik.blad = !ini.wczytaj(plik_sesji());
        wynik.istnieje = ini.ma_sekcje(nazwa);
        if (wynik.istnieje)
            wypelnij(wynik.rekord, [&](const QString &n, bool &jest) {
                jest = ini.ma_wartosc(nazwa, n);
                return ini.wartosc(nazwa, n);
            });
        return wynik;
    }
    // A name that maps to no settings group, or an empty one, returns before the store is opened.
    const auto grupa = grupa_klucza(klucz_sesji(nazwa));
    if (!grupa || nazwa.isEmpty())
        return wynik;
    const auto s = otworz_ustawienia_rejestru();
    wynik.blad = s->status() != QSettings::NoError;
    wynik.istnieje = s->childGroups().contains(*grupa);
    if (!wynik.istnieje)
        return wynik;
    s->beginGroup(*grupa);
    wypelnij(wynik.rekord, [&](const QString &n, bool &jest) {
        const QVariant v = s->value(n);
        jest = v.isValid();
        if (jest && v.typeId() != QMetaType::QString) {
            // Reading goes on after a value of the wrong type. It is taken as empty text, and the
            // flag tells the caller that the record is incomplete.
            wynik.blad = true; // a value that is not text
            return QString();
        }
        return v.toString();
    });
    s->endGroup();
    return wynik;
}

QString czas_zapisu(const QDateTime &czas)
{
    // Zero-padded fields from year down to second make the texts sort in order of time.
    return czas.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool zapisz_sesje(const QString &nazwa, const ZapisSesji &zapis)
{
    const QString klucz = klucz_sesji(nazwa);
    TransakcjaUstawien zmiana;
    zmiana.zapisz(klucz, DTZ, zapis.dtz);
    // Unused slots are written as well, so a session saved with fewer files does not keep paths
    // from an earlier save.
    for (int k = 0; k < MAKS_KART_SESJI; ++k)
        zmiana.zapisz(klucz, QString::number(k + 1), zapis.sciezki[k]);
    // Without the panel these three values are not touched, and those saved earlier stay in the
    // record.
    if (zapis.z_panelem) {
        zmiana.zapisz(klucz, RPP, zapis.rpp);
        zmiana.zapisz(klucz, KPP, zapis.kpp);
        zmiana.zapisz(klucz, FPP, zapis.fpp);
    }
    return zmiana.zatwierdz();
}

// The old record is read completely before anything is changed, so a read failure leaves both
// names as they were. errno carries the reason for the failures found here: EIO for unreadable
// data, ENOENT for a missing session.
bool zmien_nazwe_sesji(const QString &stara, const QString &nowa)
{
    const OdczytSesji odczyt = odczytaj_sesje(stara);
    if (odczyt.blad) {
        errno = EIO;
        return false;
    }
    if (!odczyt.istnieje) {
        errno = ENOENT;
        return false;
    }
    // Every value of the old record, the ones no save writes included.
    QList<std::pair<QString, QString>> wartosci;
    if (magazyn_przenosny()) {
        platform::PlikIni ini;
        if (!ini.wczytaj(plik_sesji()))
            return false;
        for (const QString &n : ini.nazwy(stara))
            wartosci.append({n, ini.wartosc(stara, n)});
    } else {
        const auto s = otworz_ustawienia_rejestru();
        // The optional can be dereferenced because odczytaj_sesje() reported the record as
        // existing, which in this store requires a valid group.
        s->beginGroup(*grupa_klucza(klucz_sesji(stara)));
        for (const QString &n : s->childKeys()) {
            const QVariant v = s->value(n);
            // A value that is not text could not be carried over unchanged, so the rename stops
            // before the transaction begins.
            if (v.typeId() != QMetaType::QString) {
                errno = EIO;
                return false;
            }
            wartosci.append({n, v.toString()});
        }
    }
    TransakcjaUstawien zmiana;
    const QString klucz = klucz_sesji(nowa);
    zmiana.usun_klucz(klucz); // nothing of an older record of that name stays
    for (const auto &[n, w] : std::as_const(wartosci))
        zmiana.zapisz(klucz, n, w);
    zmiana.usun_klucz(klucz_sesji(stara));
    return zmiana.zatwierdz();
}

bool usun_sesje(const QStringList &nazwy)
{
    // All names share one transaction, so there is a single result for the whole selection.
    TransakcjaUstawien zmiana;
    for (const QString &n : nazwy)
        zmiana.usun_klucz(klucz_sesji(n));
    return zmiana.zatwierdz();
}

QString komunikat_listy()
{
    return magazyn_przenosny()
               ? QStringLiteral("Nie można pobrać listy sesji z pliku konfiguracyjnego 'Sesje.ini'.")
               : QStringLiteral("Nie można pobrać listy sesji z rejestru systemowego.");
}

QString komunikat_danych()
{
    return magazyn_przenosny()
               ? QStringLiteral("Nie można pobrać danych sesji z pliku konfiguracyjnego 'Sesje.ini'.")
               : QStringLiteral("Nie można pobrać danych sesji z rejestru systemowego.");
}

namespace {
// Adds the system's description on a second line, or returns the text unchanged when there is none
// for the code.
QString z_opisem(QString tekst, int kod)
{
    const QString opis = opis_bledu_systemowego(kod);
    if (!opis.isEmpty())
        tekst += QStringLiteral("\r\n") + opis;
    return tekst;
}
} // namespace

QString komunikat_zapisu(int kod)
{
    if (!magazyn_przenosny())
        return QStringLiteral("Nie można zapisać do rejestru systemowego.");
    return z_opisem(QStringLiteral("Nie można zapisać do pliku konfiguracyjnego 'Sesje.ini'."), kod);
}

QString komunikat_aktualizacji(int kod)
{
    if (!magazyn_przenosny())
        return QStringLiteral("Nie można uaktualnić danych w rejestrze systemowym.");
    return z_opisem(QStringLiteral("Nie można uaktualnić danych w pliku konfiguracyjnym 'Sesje.ini'."), kod);
}

// A taken name gets a counter starting at 2, as in "... (2)", then "... (3)". Names are compared
// without regard to case, and empty entries in zajete are skipped. The search ends at 999, and
// that last candidate is returned even if it is taken.
QString domyslna_nazwa_sesji(const QDateTime &czas, const QStringList &zajete)
{
    const QString podstawa = czas.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    auto wolna = [&zajete](const QString &n) {
        for (const QString &z : zajete)
            if (!z.isEmpty() && z.compare(n, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };
    if (wolna(podstawa))
        return podstawa;
    QString kandydat;
    for (int i = 2; i <= 999; ++i) {
        kandydat = podstawa + QStringLiteral(" (") + QString::number(i) + QLatin1Char(')');
        if (wolna(kandydat))
            break;
    }
    return kandydat;
}

QString sciezka_z_sesji(const QString &zapisana)
{
    const QFileInfo info(zapisana);
    // A stored "a&&b.txt" is kept if a file of exactly that name exists, otherwise it becomes
    // "a&b.txt". A directory of that name does not count as a match, and the disk is asked only
    // when the path contains "&&".
    if (!zapisana.contains(QStringLiteral("&&")) || (info.exists() && !info.isDir()))
        return zapisana;
    QString p = zapisana;
    p.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return p;
}

} // namespace marlune::sesje
