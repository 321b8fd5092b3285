/*
 * Holds independent generators for the wizards: a quick table and a list as HTML text with a caret
 * position, the Polish caption of a table size, and a GMT date string with the conversion from
 * local time to UTC. They share no changing state, and each works from its arguments alone. The
 * HTML generators indent later lines to the caret column and put no line break after the last
 * line. For a date typed in local time, czas_lokalny_na_utc yields the instant, which
 * tekst_rfc1123 can then format.
 */
#include "GeneratoryKreatorow.h"

#include "html/Wstawianie.h"

#include <QRegularExpression>
#include <set>

namespace {

const QLatin1String CRLF("\r\n");

// The text between the first "[" and the first "]", or the whole text
// without them.
QString w_nawiasach(const QString &t)
{
    // "x [disc]" gives "disc". When both brackets are present but the closing one comes first, the
    // result is empty, not the whole text.
    const qsizetype a = t.indexOf(QLatin1Char('[')), b = t.indexOf(QLatin1Char(']'));
    if (a < 0 || b < 0)
        return t;
    return b > a ? t.mid(a + 1, b - a - 1) : QString();
}

} // namespace

// --- quick table -----------------------------------------------------------------

SzybkaTabela szybka_tabela(int C, int R, bool obramowanie, bool nbsp, bool numerowanie,
                           int kolumna)
{
    const QString I(std::max(0, kolumna - 1), QLatin1Char(' '));
    const QString N = nbsp ? QStringLiteral("&nbsp;") : QString();
    QString t;
    // Only an estimate of the size: 30 characters and the indentation for each line, with two
    // lines per cell when cells are numbered.
    t.reserve((I.size() + 30) * (R * C * (numerowanie ? 2 : 1) + 2 * R + 4));
    t += QStringLiteral("<table") + (obramowanie ? QStringLiteral(" border=\"1\"") : QString())
         + QLatin1Char('>');
    t += CRLF + I + QStringLiteral("  <tbody>");
    for (int r = 1; r <= R; ++r) {
        t += CRLF + I + QStringLiteral("    <tr>");
        for (int c = 1; c <= C; ++c) {
            if (numerowanie)
                t += CRLF + I + QStringLiteral("      <!-- wiersz %1, kolumna %2 -->").arg(r).arg(c);
            t += CRLF + I + QStringLiteral("      <td>") + N + QStringLiteral("</td>");
        }
        t += CRLF + I + QStringLiteral("    </tr>");
    }
    t += CRLF + I + QStringLiteral("  </tbody>");
    t += CRLF + I + QStringLiteral("</table>");
    // Table, tbody and tr come before the first cell, so it is 3 lines down, or 4 with its
    // comment. For kolumna = 5 the line has 4 spaces and the 10 characters of "      <td>", so the
    // caret is in column 15, before any &nbsp;.
    return {t, numerowanie ? 4 : 3, kolumna + 10};
}

// Reads columns first, then rows: "12x3" gives 12 columns and 3 rows. Text that does not match,
// such as "100x2", leaves both outputs untouched, but "0x5" matches, sets them to 0 and 5 and
// still returns false, so use them only after true.
bool rozmiar_z_podpisu(const QString &podpis, int &kolumny, int &wiersze)
{
    static const QRegularExpression wzor(QStringLiteral("^(\\d{1,2})x(\\d{1,2})$"));
    const auto m = wzor.match(podpis);
    if (!m.hasMatch())
        return false;
    kolumny = m.captured(1).toInt();
    wiersze = m.captured(2).toInt();
    return kolumny >= 1 && wiersze >= 1;
}

QString liczba_z_rzeczownikiem(int n, const QString &jeden, const QString &kilka,
                               const QString &wiele)
{
    const int j = n % 10, d = n % 100;
    // Polish plural forms: 1 takes the first, numbers ending in 2 to 4 the second, except 12 to
    // 14, and the rest the third. So 22 gives "kolumny", while 0, 12 and 21 give "kolumn".
    const QString &r = n == 1 ? jeden : (j >= 2 && j <= 4 && !(d >= 12 && d <= 14)) ? kilka : wiele;
    return QString::number(n) + QLatin1Char(' ') + r;
}

QString nazwa_szybkiej_tabeli(int kolumny, int wiersze)
{
    return QStringLiteral("Tabela: ")
           + liczba_z_rzeczownikiem(kolumny, QStringLiteral("kolumna"), QStringLiteral("kolumny"),
                                    QStringLiteral("kolumn"))
           + QStringLiteral(", ")
           + liczba_z_rzeczownikiem(wiersze, QStringLiteral("wiersz"), QStringLiteral("wiersze"),
                                    QStringLiteral("wierszy"));
}

// --- lists ---------------------------------------------------------------------------

QStringList linie_pola(const QString &tekst)
{
    // Splits at CR, LF or the pair CR LF. Empty lines in between are kept, but a break at the very
    // end adds no further line: "a\r\n\r\nb\n" gives "a", "" and "b".
    QStringList l;
    if (tekst.isEmpty())
        return l;
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar z = tekst.at(i);
        if (z == QLatin1Char('\r') || z == QLatin1Char('\n')) {
            l << tekst.mid(poczatek, i - poczatek);
            // Skips the LF of a pair, which would otherwise count as a second break and add an
            // empty line.
            if (z == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n'))
                ++i;
            poczatek = i + 1;
        }
    }
    if (poczatek < n)
        l << tekst.mid(poczatek);
    return l;
}

TekstListy generuj_liste(const ParametryListy &p)
{
    const bool dl = p.rodzaj == RodzajListy::Definicyjna;
    const QString znacznik = dl ? QStringLiteral("dl")
                           : p.rodzaj == RodzajListy::Numerowana ? QStringLiteral("ol")
                                                                 : QStringLiteral("ul");
    // Text made from a selection gets no indentation; otherwise later lines line up with the caret
    // column.
    const QString I = p.zaznaczenie ? QString() : QString(std::max(0, p.kolumna - 1), QLatin1Char(' '));

    QString pozycje;
    qsizetype dlugosc = 0;
    for (const QString &l : p.pozycje)
        dlugosc += l.size() + I.size() + 16;
    pozycje.reserve(dlugosc + 32);
    for (qsizetype i = 0; i < p.pozycje.size(); ++i) {
        const QString linia = zamien_niedozwolone_znaki_na_encje(p.pozycje.at(i));
        if (!dl)
            pozycje += I + QStringLiteral("  <li>") + linia + QStringLiteral("</li>") + CRLF;
        else if (i % 2 == 0)
            pozycje += I + QStringLiteral("  <dt>") + linia + QStringLiteral("</dt>") + CRLF;
        else
            pozycje += I + QStringLiteral("    <dd>") + linia + QStringLiteral("</dd>") + CRLF;
    }
    // An odd number of entries leaves the last term alone, so it gets an empty description.
    if (dl && p.pozycje.size() % 2 == 1)
        pozycje += I + QStringLiteral("    <dd></dd>") + CRLF;

    QString styl;
    // The marker style applies to ol and ul only; the CSS value is the part of the list text in
    // brackets.
    if (!dl && !p.wyroznik.isEmpty())
        styl = QStringLiteral(" style=\"list-style-type: ") + wartosc_atrybutu(w_nawiasach(p.wyroznik))
               + QLatin1Char('"');
    QString tekst = QLatin1Char('<') + znacznik + atrybut_gdy_niepusty("id", p.identyfikator) + styl
                    + atrybut_gdy_niepusty("class", p.klasa) + QLatin1Char('>') + CRLF;
    TekstListy wynik;
    // An empty list gets one blank line for typing, and the caret goes after its two spaces: with
    // kolumna = 5 that is 4 + 2 characters, so column 7. The caret fields are set only in this
    // case.
    if (p.pozycje.isEmpty()) {
        tekst += I + QStringLiteral("  ") + CRLF;
        wynik.wiersz_kursora = 1;
        wynik.kolumna_kursora = int(I.size()) + 3;
    } else {
        tekst += pozycje;
    }
    tekst += I + QStringLiteral("</") + znacznik + QLatin1Char('>');
    wynik.tekst = tekst;
    return wynik;
}

// --- GMT date -----------------------------------------------------------------------

QString tekst_rfc1123(const QDateTime &chwila)
{
    // The names are fixed in English because the format requires it, whatever the user's locale.
    // QDate counts weekdays from Monday = 1 and months from 1, hence the - 1 in both lookups;
    // chwila has to be a valid time for that to hold.
    static const char *const dni[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const miesiace[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime u = chwila.toUTC();
    const QDate d = u.date();
    const QTime t = u.time();
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 GMT")
        .arg(QLatin1String(dni[d.dayOfWeek() - 1]))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(miesiace[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> czas_lokalny_na_utc(int dzien, int miesiac, int rok, int godzina,
                                             int minuta, int sekunda, const QTimeZone &strefa)
{
    const QDate data(rok, miesiac, dzien);
    const QTime czas(godzina, minuta, sekunda);
    // Rejects values that do not exist, such as 30 February or hour 24, before any arithmetic is
    // done with them.
    if (!data.isValid() || !czas.isValid() || !strefa.isValid())
        return std::nullopt;
    // The local time read as if it were UTC; the instant is that minus the
    // offset in force then. Every offset the zone uses around that date is
    // tried, and the earliest instant that really has it wins.
    const qint64 lokalne = QDateTime(data, czas, Qt::UTC).toSecsSinceEpoch();
    const qint64 doba = 86400;
    std::set<int> przesuniecia;
    // The window reaches two days to each side, more than any zone's offset, so the real instant
    // lies inside it. The offset at its start is added separately, because the transitions list
    // only the changes within it.
    const QDateTime od = QDateTime::fromSecsSinceEpoch(lokalne - 2 * doba, Qt::UTC);
    przesuniecia.insert(strefa.offsetFromUtc(od));
    for (const QTimeZone::OffsetData &z :
         strefa.transitions(od, QDateTime::fromSecsSinceEpoch(lokalne + 2 * doba, Qt::UTC)))
        przesuniecia.insert(z.offsetFromUtc);
    std::optional<qint64> najwczesniejsza;
    for (int o : przesuniecia) {
        const qint64 u = lokalne - o;
        // Each candidate is checked against the offset the zone really has at that instant. If
        // clocks go from +2 h back to +1 h at 01:00 UTC, local 02:30 occurs at 00:30 and 01:30
        // UTC; both pass, and 00:30 wins.
        if (strefa.offsetFromUtc(QDateTime::fromSecsSinceEpoch(u, Qt::UTC)) == o
            && (!najwczesniejsza || u < *najwczesniejsza))
            najwczesniejsza = u;
    }
    // No candidate passes for a local time that the clocks skip. If they go from +1 h to +2 h at
    // 01:00 UTC, 02:30 gives 01:30 or 00:30 UTC, and neither has the offset it was computed with.
    if (!najwczesniejsza)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*najwczesniejsza, Qt::UTC);
}
