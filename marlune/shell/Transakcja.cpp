/*
 * Collects changes to the settings and carries them out together, undoing what was done when a
 * step fails. zapisz, usun and usun_klucz only queue; zatwierdz empties the queue and picks the
 * path by the kind of store. The registry path changes QSettings, syncs and reads everything back
 * through a new object. The file path edits copies of the INI files in memory and writes them out
 * only when every change has been accepted. On failure the reason is left in errno.
 */
#include "Transakcja.h"

#include "Ustawienia.h"

#include <ini.h>

#include <QSettings>
#include <QVariant>
#include <cerrno>
#include <map>
#include <optional>
#include <utility>

namespace marlune {

namespace {

// QSettings takes both slashes as group separators, so a name with one would land in a subgroup.
bool poprawna_nazwa(const QString &nazwa)
{
    return !nazwa.isEmpty() && !nazwa.contains(QLatin1Char('/')) && !nazwa.contains(QLatin1Char('\\'));
}

// The main key has an empty group, so its values stand without a prefix: "" and "x" give "x", "A"
// and "x" give "A/x".
QString pelny_klucz(const QString &grupa, const QString &nazwa)
{
    return grupa.isEmpty() ? nazwa : grupa + QLatin1Char('/') + nazwa;
}

// Removes the value alone: a subgroup of the same name is another key.
void usun_wartosc(QSettings &s, const QString &k)
{
    // QSettings::remove also deletes everything below k, so the values there are copied first and
    // set again afterwards.
    std::vector<std::pair<QString, QVariant>> podrzedne;
    s.beginGroup(k);
    for (const QString &p : s.allKeys())
        podrzedne.emplace_back(p, s.value(p));
    s.endGroup();
    s.remove(k);
    for (const auto &[p, v] : podrzedne)
        s.setValue(k + QLatin1Char('/') + p, v);
}

// An invalid variant stands for a value that was absent, so putting it back means removing the
// key.
void ustaw(QSettings &s, const QString &k, const QVariant &v)
{
    if (v.isValid())
        s.setValue(k, v);
    else if (s.contains(k))
        usun_wartosc(s, k);
}

} // namespace

void TransakcjaUstawien::zapisz(const QString &klucz, const QString &nazwa, const QString &wartosc)
{
    zmiany_.push_back({klucz, nazwa, wartosc, Rodzaj::zapis});
}

void TransakcjaUstawien::usun(const QString &klucz, const QString &nazwa)
{
    zmiany_.push_back({klucz, nazwa, QString(), Rodzaj::usuniecie});
}

void TransakcjaUstawien::usun_klucz(const QString &klucz)
{
    zmiany_.push_back({klucz, QString(), QString(), Rodzaj::usuniecie_klucza});
}

bool TransakcjaUstawien::zatwierdz()
{
    std::vector<Zmiana> zmiany;
    // The queue is emptied up front, so after a failure the caller has to queue the changes again.
    zmiany.swap(zmiany_);
    if (zmiany.empty())
        return true;
    return magazyn_przenosny() ? zatwierdz_w_plikach(zmiany) : zatwierdz_w_rejestrze(zmiany);
}

bool TransakcjaUstawien::zatwierdz_w_rejestrze(const std::vector<Zmiana> &zmiany)
{
    // Every name is checked before anything changes. A removed key is a
    // group below the main one, never the main one itself.
    std::vector<QString> klucze;
    klucze.reserve(zmiany.size());
    for (const Zmiana &z : zmiany) {
        const auto grupa = grupa_klucza(z.klucz);
        // An empty group is the main key: fine for a single value, refused for the removal of a
        // key.
        const bool dobra = z.rodzaj == Rodzaj::usuniecie_klucza ? grupa && !grupa->isEmpty()
                                                                 : grupa && poprawna_nazwa(z.nazwa);
        if (!dobra) {
            errno = EINVAL;
            return false;
        }
        klucze.push_back(z.rodzaj == Rodzaj::usuniecie_klucza ? *grupa : pelny_klucz(*grupa, z.nazwa));
    }
    auto s = otworz_ustawienia_rejestru();
    if (s->status() == QSettings::AccessError) {
        errno = EACCES;
        return false;
    }
    std::map<QString, QVariant> poprzednie; // first value of each key touched
    std::map<QString, std::optional<QString>> oczekiwane; // what must read back; none: absent
    auto zapamietaj = [&](const QString &k) {
        // Only the first sighting counts. With "x" stored and "a" then "b" written, poprzednie
        // keeps "x" while oczekiwane ends with "b".
        if (!poprzednie.count(k))
            poprzednie.emplace(k, s->value(k));
    };
    for (std::size_t i = 0; i < zmiany.size(); ++i) {
        const QString &k = klucze[i];
        switch (zmiany[i].rodzaj) {
        case Rodzaj::zapis:
            zapamietaj(k);
            s->setValue(k, zmiany[i].wartosc);
            oczekiwane[k] = zmiany[i].wartosc;
            break;
        case Rodzaj::usuniecie:
            zapamietaj(k);
            if (s->contains(k))
                usun_wartosc(*s, k);
            oczekiwane[k] = std::nullopt;
            break;
        case Rodzaj::usuniecie_klucza: {
            s->beginGroup(k);
            // allKeys gives names relative to the open group, subgroups included, so the prefix is
            // added again below to record each under its full path.
            const QStringList pod = s->allKeys();
            s->endGroup();
            for (const QString &p : pod) {
                const QString pelny = k + QLatin1Char('/') + p;
                zapamietaj(pelny);
                oczekiwane[pelny] = std::nullopt;
            }
            s->remove(k);
            break;
        }
        }
    }
    // Cleared so that a value found after sync comes from the sync; when it sets none, EIO is
    // reported.
    errno = 0;
    s->sync();
    auto przywroc = [&](QSettings &cel) {
        for (const auto &[k, v] : poprzednie)
            ustaw(cel, k, v);
    };
    if (s->status() == QSettings::AccessError) {
        const int blad = errno ? errno : EIO;
        // The copy in this process must not pretend the change was stored.
        przywroc(*s);
        errno = blad;
        return false;
    }
    s.reset();
    const auto odczyt = otworz_ustawienia_rejestru();
    bool zgodne = odczyt->status() == QSettings::NoError;
    for (auto it = oczekiwane.begin(); zgodne && it != oczekiwane.end(); ++it) {
        const QVariant v = odczyt->value(it->first);
        // A stored text must come back as a QString, equal to what was written, and survive a trip
        // through UTF-8; a lone surrogate, for instance, does not.
        if (!it->second)
            zgodne = !v.isValid();
        else
            zgodne = v.typeId() == QMetaType::QString && v.toString() == *it->second
                     && QString::fromUtf8(it->second->toUtf8()) == *it->second;
    }
    if (zgodne)
        return true;
    // The writing object is gone by now, so the old values go back through the one that did the
    // reading.
    przywroc(*odczyt);
    odczyt->sync();
    errno = EIO;
    return false;
}
bool TransakcjaUstawien::zatwierdz_w_plikach(const std::vector<Zmiana> &zmiany)
{
    struct Plik {
        platform::PlikIni stary, nowy;
    };
    // Each file is read once, however many changes touch it; stary stays as read for the undo and
    // nowy takes the edits.
    std::map<QString, Plik> pliki;
    std::vector<QString> kolejnosc;
    for (const Zmiana &z : zmiany) {
        const auto m = miejsce_w_pliku_ini(z.klucz);
        const auto grupa = grupa_klucza(z.klucz);
        if (!m || (z.rodzaj == Rodzaj::usuniecie_klucza && (!grupa || grupa->isEmpty()))) {
            errno = EINVAL;
            return false;
        }
        auto it = pliki.find(m->plik);
        if (it == pliki.end()) {
            Plik p;
            if (!p.stary.wczytaj(m->plik))
                return false; // never replace a file that could not be read
            p.nowy = p.stary;
            it = pliki.emplace(m->plik, std::move(p)).first;
            kolejnosc.push_back(m->plik);
        }
        if (z.rodzaj == Rodzaj::usuniecie_klucza) {
            it->second.nowy.usun_sekcje(m->sekcja);
            continue;
        }
        if (z.rodzaj == Rodzaj::usuniecie) {
            it->second.nowy.usun_wartosc(m->sekcja, z.nazwa);
            continue;
        }
        // The hexadecimal form is that of the UTF-8 bytes: "Ab" is stored as "4162".
        const QString zapis = m->szesnastkowo
                                  ? QString::fromLatin1(z.wartosc.toUtf8().toHex().toUpper())
                                  : z.wartosc;
        // Leaving here is still free of effects, since no file is written before the loop ends.
        if (!it->second.nowy.ustaw_wartosc(m->sekcja, z.nazwa, zapis)) {
            errno = EINVAL;
            return false;
        }
    }
    // If the second of three files fails, the first gets its old content back and the third has
    // not been touched.
    for (std::size_t i = 0; i < kolejnosc.size(); ++i) {
        if (pliki.at(kolejnosc[i]).nowy.zapisz(kolejnosc[i]))
            continue;
        // Taken before the undo, whose own writes may change errno.
        const int blad = errno ? errno : EIO;
        for (std::size_t j = 0; j < i; ++j)
            pliki.at(kolejnosc[j]).stary.zapisz(kolejnosc[j]);
        errno = blad;
        return false;
    }
    return true;
}

} // namespace marlune
