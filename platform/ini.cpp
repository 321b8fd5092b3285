/*
 * Reads, edits and writes INI text, keeping the wording of lines nobody changed. wczytaj decodes a
 * file into sekcje_, the sections in file order, each with its lines; an entry keeps both its raw
 * line and the parsed name and value. Lookups and edits work on that list, ignoring case and
 * blanks around names, and tekst joins it again for zapisz. Lines before the first heading sit in
 * a section marked bez_naglowka, which searches by section name skip. Edits stay in memory until
 * zapisz is called.
 */
#include "ini.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <iterator>

namespace platform {
namespace {

bool rowne(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool ma_znak_konca_wiersza(const QString &t)
{
    return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
}

// Takes off one pair only, so ""a"" gives "a". The size test keeps a lone quote mark from counting
// as both ends.
QString bez_cudzyslowow(const QString &wartosc)
{
    if (wartosc.size() >= 2 && wartosc.front() == QLatin1Char('"')
        && wartosc.back() == QLatin1Char('"'))
        return wartosc.mid(1, wartosc.size() - 2);
    return wartosc;
}

// The written form of a value: the reader trims blanks and strips one pair of
// enclosing quotes, so such values get an extra pair to survive the trip.
QString zapisywana_wartosc(const QString &wartosc)
{
    if (wartosc.isEmpty())
        return wartosc;
    const bool cudzyslowy = wartosc.size() >= 2 && wartosc.front() == QLatin1Char('"')
                            && wartosc.back() == QLatin1Char('"');
    // The value "a" goes out as ""a"" and comes back as "a"; without the extra pair it would be
    // read as a.
    if (wartosc.front().isSpace() || wartosc.back().isSpace() || cudzyslowy)
        return QLatin1Char('"') + wartosc + QLatin1Char('"');
    return wartosc;
}

// UTF-8 is tried first because text in another encoding seldom passes as valid UTF-8. One bad byte
// sends the whole file to windows-1250, not just its line; Latin-1 is the last resort and accepts
// any byte.
QString dekoduj(const QByteArray &dane)
{
    // Stateless: a character cut off at the end is an error, not a
    // remainder kept for more input that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(dane);
    if (!utf8.hasError())
        return tekst;
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid())
        return cp1250.decode(dane);
    return QString::fromLatin1(dane);
}

// Callers clear errno before the operation, so zero here means no system error was recorded; the
// fallback keeps a false result from coming with errno 0.
int blad_lub(int zastepczy)
{
    return errno ? errno : zastepczy;
}

} // namespace

bool PlikIni::poprawna_sekcja(const QString &sekcja)
{
    return !sekcja.trimmed().isEmpty() && !ma_znak_konca_wiersza(sekcja);
}

// A name with = would be split there when read back, and one starting with [ or ; would return as
// a heading or a comment. Blanks at the ends do not matter, since names are stored trimmed.
bool PlikIni::poprawna_nazwa(const QString &nazwa)
{
    const QString n = nazwa.trimmed();
    return !n.isEmpty() && !ma_znak_konca_wiersza(n) && !n.contains(QLatin1Char('='))
           && !n.startsWith(QLatin1Char('[')) && !n.startsWith(QLatin1Char(';'));
}

// A line break would cut the value short and make its rest a separate line.
bool PlikIni::poprawna_wartosc(const QString &wartosc)
{
    return !ma_znak_konca_wiersza(wartosc);
}

// A file that does not exist counts as an empty one and gives true. On false errno holds the
// reason and no sections remain, as the old ones are dropped first.
bool PlikIni::wczytaj(const QString &sciezka)
{
    sekcje_.clear();
    QFile plik(sciezka);
    if (!plik.exists())
        return true;
    errno = 0;
    if (QFileInfo(sciezka).isDir()) {
        errno = EISDIR;
        return false;
    }
    if (!plik.open(QIODevice::ReadOnly)) {
        errno = blad_lub(EIO);
        return false;
    }
    const QByteArray dane = plik.readAll();
    if (plik.error() != QFileDevice::NoError) {
        errno = blad_lub(EIO);
        return false;
    }
    wczytaj_tekst(dane);
    return true;
}

void PlikIni::wczytaj_tekst(const QByteArray &dane)
{
    sekcje_.clear();
    const QString tekst = dekoduj(dane);
    if (tekst.isEmpty())
        return;
    QStringList linie = tekst.split(QLatin1Char('\n'));
    // A final line end does not start one more (empty) line.
    if (linie.size() > 1 && linie.back().isEmpty())
        linie.removeLast();

    // Gives lines before the first heading a place, so back() below is valid from the first line
    // on; it is removed at the end if it stayed empty.
    sekcje_.push_back(Sekcja{QString(), QString(), true, {}});
    for (QString linia : linie) {
        // Every CR before the line end goes, not only the one of a CR LF: a
        // stray one kept would turn into a CR LF when written and be cut by
        // the next read, and the file would change on every save.
        while (linia.endsWith(QLatin1Char('\r')))
            linia.chop(1);
        const QString t = linia.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype koniec = t.lastIndexOf(QLatin1Char(']'));
            // The last ] closes the name: [a]b] gives a]b, and [a without a bracket gives a. Text
            // after the bracket survives only in the raw heading.
            const QString nazwa = (koniec > 0 ? t.mid(1, koniec - 1) : t.mid(1)).trimmed();
            sekcje_.push_back(Sekcja{nazwa, linia, false, {}});
            continue;
        }
        Wiersz w;
        w.surowy = linia;
        const qsizetype rownosc = t.indexOf(QLatin1Char('='));
        // A line such as =x has no name and stays raw text, like comments and blank lines. Only
        // the first = splits: a=b=c gives the name a and the value b=c.
        if (!t.startsWith(QLatin1Char(';')) && rownosc > 0) {
            w.wpis = true;
            w.nazwa = t.left(rownosc).trimmed();
            w.wartosc = bez_cudzyslowow(t.mid(rownosc + 1).trimmed());
        }
        sekcje_.back().wiersze.push_back(std::move(w));
    }
    if (sekcje_.front().wiersze.empty())
        sekcje_.erase(sekcje_.begin());
}

// The result is UTF-8 with LF line ends, whatever encoding and line ends were read.
QByteArray PlikIni::tekst() const
{
    QString wynik;
    for (const Sekcja &s : sekcje_) {
        if (!s.bez_naglowka) {
            // A heading read from a file starts with [, so an empty one marks a section added by
            // ustaw_wartosc.
            if (!s.naglowek.isEmpty()) {
                wynik += s.naglowek;
            } else {
                if (!wynik.isEmpty() && !wynik.endsWith(QLatin1String("\n\n")))
                    wynik += QLatin1Char('\n');
                wynik += QLatin1Char('[') + s.nazwa + QLatin1Char(']');
            }
            wynik += QLatin1Char('\n');
        }
        for (const Wiersz &w : s.wiersze) {
            // Only changed entries are rebuilt: "a = 1" set to 2 becomes "a=2", while untouched
            // lines keep their spacing.
            if (w.zmieniony)
                wynik += w.nazwa + QLatin1Char('=') + zapisywana_wartosc(w.wartosc);
            else
                wynik += w.surowy;
            wynik += QLatin1Char('\n');
        }
    }
    return wynik.toUtf8();
}

// QSaveFile writes to a temporary file and replaces the target at commit, so a failed write leaves
// the old file in place.
bool PlikIni::zapisz(const QString &sciezka) const
{
    QSaveFile plik(sciezka);
    errno = 0;
    if (!plik.open(QIODevice::WriteOnly)) {
        errno = blad_lub(EIO);
        return false;
    }
    const QByteArray dane = tekst();
    if (plik.write(dane) != dane.size()) {
        // Taken before cancelWriting, whose own system calls may change errno.
        const int blad = blad_lub(EIO);
        plik.cancelWriting();
        errno = blad;
        return false;
    }
    if (!plik.commit()) {
        errno = blad_lub(EIO);
        return false;
    }
    return true;
}

PlikIni::Sekcja *PlikIni::pierwsza_sekcja(const QString &sekcja)
{
    const QString s = sekcja.trimmed();
    for (Sekcja &k : sekcje_)
        if (!k.bez_naglowka && rowne(k.nazwa, s))
            return &k;
    return nullptr;
}

// The result points into a section's line list, so it must not be kept across a change to the
// lines or sections.
const PlikIni::Wiersz *PlikIni::znajdz(const QString &sekcja, const QString &nazwa) const
{
    const QString s = sekcja.trimmed();
    const QString n = nazwa.trimmed();
    if (n.isEmpty())
        return nullptr;
    // Repeated sections act as one; the first copy of a name wins.
    for (const Sekcja &k : sekcje_) {
        if (k.bez_naglowka || !rowne(k.nazwa, s))
            continue;
        for (const Wiersz &w : k.wiersze)
            if (w.wpis && rowne(w.nazwa, n))
                return &w;
    }
    return nullptr;
}

bool PlikIni::ma_sekcje(const QString &sekcja) const
{
    // The cast only reuses the search, which modifies nothing.
    return const_cast<PlikIni *>(this)->pierwsza_sekcja(sekcja) != nullptr;
}

bool PlikIni::ma_wartosc(const QString &sekcja, const QString &nazwa) const
{
    return znajdz(sekcja, nazwa) != nullptr;
}

QString PlikIni::wartosc(const QString &sekcja, const QString &nazwa,
                         const QString &domyslna) const
{
    const Wiersz *w = znajdz(sekcja, nazwa);
    // The default stands in for an absent entry only; an entry with nothing after = gives an empty
    // string.
    return w ? w->wartosc : domyslna;
}

QStringList PlikIni::sekcje() const
{
    QStringList wynik;
    for (const Sekcja &k : sekcje_) {
        if (k.bez_naglowka)
            continue;
        // Repeated sections are listed once, with the place and spelling of the first.
        if (!wynik.contains(k.nazwa, Qt::CaseInsensitive))
            wynik << k.nazwa;
    }
    return wynik;
}

QStringList PlikIni::nazwy(const QString &sekcja) const
{
    const QString s = sekcja.trimmed();
    QStringList wynik;
    for (const Sekcja &k : sekcje_) {
        if (k.bez_naglowka || !rowne(k.nazwa, s))
            continue;
        for (const Wiersz &w : k.wiersze)
            if (w.wpis && !wynik.contains(w.nazwa, Qt::CaseInsensitive))
                wynik << w.nazwa;
    }
    return wynik;
}

// All three parts are checked before anything changes. An existing entry is edited in the copy
// znajdz returns, the one readers see; a new one goes to the first section of that name, added at
// the end if there is none.
bool PlikIni::ustaw_wartosc(const QString &sekcja, const QString &nazwa, const QString &wartosc)
{
    if (!poprawna_sekcja(sekcja) || !poprawna_nazwa(nazwa) || !poprawna_wartosc(wartosc))
        return false;
    if (auto *w = const_cast<Wiersz *>(znajdz(sekcja, nazwa))) {
        // Setting the same value again leaves zmieniony alone, so the line is saved with its raw
        // spelling.
        if (w->wartosc != wartosc) {
            w->wartosc = wartosc;
            w->zmieniony = true;
        }
        return true;
    }
    Sekcja *k = pierwsza_sekcja(sekcja);
    if (!k) {
        sekcje_.push_back(Sekcja{sekcja.trimmed(), QString(), false, {}});
        // Taken after push_back, which may move the sections in memory.
        k = &sekcje_.back();
    }
    Wiersz nowy;
    nowy.wpis = true;
    nowy.zmieniony = true;
    nowy.nazwa = nazwa.trimmed();
    nowy.wartosc = wartosc;
    // New entries go after the section's last entry, before trailing blank lines.
    auto miejsce = k->wiersze.end();
    // Only blank lines are stepped over: after a=1, a comment and a blank line, the new entry
    // lands between the comment and the blank.
    while (miejsce != k->wiersze.begin() && !std::prev(miejsce)->wpis
           && std::prev(miejsce)->surowy.trimmed().isEmpty())
        --miejsce;
    k->wiersze.insert(miejsce, std::move(nowy));
    return true;
}

bool PlikIni::usun_wartosc(const QString &sekcja, const QString &nazwa)
{
    const QString s = sekcja.trimmed();
    const QString n = nazwa.trimmed();
    if (n.isEmpty())
        return false;
    bool byla = false;
    for (Sekcja &k : sekcje_) {
        if (k.bez_naglowka || !rowne(k.nazwa, s))
            continue;
        const auto przed = k.wiersze.size();
        // Every copy goes, in each section of that name; if only the first went, znajdz would
        // return the next one and the old value would reappear.
        std::erase_if(k.wiersze, [&](const Wiersz &w) { return w.wpis && rowne(w.nazwa, n); });
        byla = byla || k.wiersze.size() != przed;
    }
    return byla;
}

bool PlikIni::usun_sekcje(const QString &sekcja)
{
    const QString s = sekcja.trimmed();
    const auto przed = sekcje_.size();
    // Repeats go too, with their comments. Without the bez_naglowka test an empty name would also
    // match the lines before the first heading.
    std::erase_if(sekcje_, [&](const Sekcja &k) { return !k.bez_naglowka && rowne(k.nazwa, s); });
    return sekcje_.size() != przed;
}

} // namespace platform
