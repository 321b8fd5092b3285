/*
 * Turns an editor style into INI-like text and reads such text back. Both directions share the
 * section names, the key names and the element counts in liczby, so a style reads back fully only
 * with the counts it was written with. Reading checks size and header line first, then parses the
 * lines into a lower-case table, fills a local style from it and hands that over only if it is
 * complete.
 */
#include "StylEdycyjny.h"

#include "shell/Kolory.h"

#include <QHash>
#include <QStringDecoder>

namespace marlune {

namespace {

const QString sekcja_obszaru = QStringLiteral("Obszar edycji");
const QString sekcja_skladni = QStringLiteral("Podświetlenie składni");

QString linia_tekstu(const QByteArray &linia)
{
    // Stateless makes a sequence cut off at the end of the line an error instead of holding it for
    // a later call, so such a line also falls through to the other encoding.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(linia);
    if (!utf8.hasError())
        return t;
    // The choice is made per line, so one file may mix encodings. Latin-1 is the last resort where
    // the converter is unavailable; byte 0xB9 is then read as a superscript one, not as "ą".
    QStringDecoder cp1250("windows-1250");
    return cp1250.isValid() ? cp1250.decode(linia) : QString::fromLatin1(linia);
}

// Section (lower case) -> name (lower case) -> value; the first of two
// equal names counts.
using Ini = QHash<QString, QHash<QString, QString>>;

Ini rozbierz(const QByteArray &dane)
{
    Ini wynik;
    QString sekcja;
    bool w_sekcji = false;
    for (QByteArray surowa : dane.split('\n')) {
        if (surowa.endsWith('\r'))
            surowa.chop(1);
        const QString linia = linia_tekstu(surowa).trimmed();
        if (linia.isEmpty() || linia.startsWith(QLatin1Char(';')))
            continue;
        if (linia.startsWith(QLatin1Char('['))) {
            const qsizetype koniec = linia.indexOf(QLatin1Char(']'));
            // A header without "]" gives koniec -1, and the entries below it are skipped until the
            // next proper header.
            w_sekcji = koniec > 0;
            sekcja = w_sekcji ? linia.mid(1, koniec - 1).trimmed().toLower() : QString();
            continue;
        }
        const qsizetype rowna = linia.indexOf(QLatin1Char('='));
        // Drops lines with no "=" (-1) and lines with an empty name (0).
        if (!w_sekcji || rowna <= 0)
            continue;
        const QString nazwa = linia.left(rowna).trimmed().toLower();
        auto &wartosci = wynik[sekcja];
        // Only the first "=" separates, so "a=b=c" stores "b=c" under "a". A section that appears
        // twice is merged, and its earlier values win.
        if (!wartosci.contains(nazwa))
            wartosci.insert(nazwa, linia.mid(rowna + 1).trimmed());
    }
    return wynik;
}

} // namespace

bool tekst_koloru_rozpoznany(const QString &tekst)
{
    // A result of clNone does not tell unreadable text from a deliberate "no colour", so the
    // accepted spellings of the latter are compared below. The single space is tested on the
    // untrimmed text, since trimming would empty it.
    if (stringtocolor2(tekst) != clNone)
        return true;
    const QString t = tekst.trimmed();
    return t == QLatin1String("-") || t == QLatin1String("clNone") || tekst == QLatin1String(" ")
           || tekst == QString(QChar(0));
}

QByteArray tekst_stylu(const StylEdycyjny &s, const LiczbyElementowSkladni &liczby)
{
    QString t = QString::fromLatin1(naglowek_stylu) + QStringLiteral("\r\n\r\n[") + sekcja_obszaru
                + QStringLiteral("]\r\n");
    const std::pair<const char *, const QString *> obszar[] = {
        {"cze", &s.czcionka}, {"toe", &s.tlo}, {"tlk", &s.linia}, {"tpn", &s.podswietlenie},
        {"czt", &s.tekst_zaznaczenia}, {"tzt", &s.tlo_zaznaczenia}, {"rcz", &s.rozmiar},
        {"szt", &s.tabulator}};
    for (const auto &[nazwa, wartosc] : obszar)
        t += QLatin1String(nazwa) + QLatin1Char('=') + *wartosc + QStringLiteral("\r\n");
    t += QStringLiteral("\r\n[") + sekcja_skladni + QStringLiteral("]\r\n");
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int p = 0; p < 3; ++p)
                t += nazwa_wartosci_skladni(j, e, p) + QLatin1Char('=')
                     + s.tablica.at(j).at(e).at(p) + QStringLiteral("\r\n");
    return t.toUtf8();
}

OdczytStylu odczytaj_styl(const QByteArray &dane, const LiczbyElementowSkladni &liczby,
                          StylEdycyjny &wynik)
{
    // Checked before any parsing, so an oversized file costs no decoding; a file of exactly the
    // limit passes.
    if (dane.size() > najwiekszy_plik_stylu)
        return OdczytStylu::NieStyl;
    QByteArray pierwsza = dane.left(dane.indexOf('\n') < 0 ? dane.size() : dane.indexOf('\n'));
    if (pierwsza.endsWith('\r'))
        pierwsza.chop(1);
    // The comparison is exact, so even a space after the header makes the data NieStyl.
    if (pierwsza != naglowek_stylu)
        return OdczytStylu::NieStyl;

    const Ini ini = rozbierz(dane);
    const auto obszar = ini.value(sekcja_obszaru.toLower());
    StylEdycyjny s;
    bool kompletny = true;
    auto kolor = [&](const char *nazwa, QString &pole) {
        // A missing key comes back as an empty string, so absent and blank colours both make the
        // style incomplete.
        pole = obszar.value(QLatin1String(nazwa));
        if (pole.isEmpty() || !tekst_koloru_rozpoznany(pole))
            kompletny = false;
    };
    s.czcionka = obszar.value(QStringLiteral("cze"));
    if (s.czcionka.isEmpty())
        kompletny = false;
    kolor("toe", s.tlo);
    kolor("tlk", s.linia);
    kolor("tpn", s.podswietlenie);
    kolor("czt", s.tekst_zaznaczenia);
    kolor("tzt", s.tlo_zaznaczenia);
    // These two are not checked: a style lacking them can still be Poprawny, with empty strings
    // here.
    s.rozmiar = obszar.value(QStringLiteral("rcz"));
    s.tabulator = obszar.value(QStringLiteral("szt"));

    const auto skladnia = ini.value(sekcja_skladni.toLower());
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int p = 0; p < 3; ++p)
                s.tablica.at(j).at(e).at(p) = skladnia.value(nazwa_wartosci_skladni(j, e, p));
    // Files of versions without CSS "Jednostka".
    auto &jednostka = s.tablica.at(2).at(7);
    // Each missing colour is borrowed from element 2 of the same language. This has to run after
    // the table is loaded and before the completeness check, which would otherwise reject the
    // file.
    for (int p = 0; p < 2; ++p)
        if (jednostka.at(p).isEmpty())
            jednostka.at(p) = s.tablica.at(2).at(2).at(p);
    for (int j = 0; j < liczba_jezykow_skladni; ++j)
        for (int e = 0; e < liczby.at(j); ++e)
            for (int p = 0; p < 3; ++p) {
                const QString &w = s.tablica.at(j).at(e).at(p);
                if (j == 2 && e == 7 && p == 2)
                    continue; // may stay empty
                // Values 0 and 1 must be readable colours, while value 2 only has to be non-empty.
                if (w.isEmpty() || (p < 2 && !tekst_koloru_rozpoznany(w)))
                    kompletny = false;
            }
    if (!kompletny)
        return OdczytStylu::Niekompletny;
    // The sole write to the caller's style, so any other outcome leaves it as it was.
    wynik = s;
    return OdczytStylu::Poprawny;
}

} // namespace marlune
