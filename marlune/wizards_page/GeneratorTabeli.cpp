/*
 * Builds the HTML text of a table from one set of field values and a callback that supplies the
 * cell contents, and works out where the caret belongs in the first cell. generuj_tabele first
 * turns the values into attribute strings and style declarations, then appends the lines in order
 * to one buffer through a local lambda. The caret row is not measured from the text but counted
 * alongside it, so a line added or dropped before the first cell needs the same change in the
 * count. The footer is written before the body, so a written row and its source row can differ.
 */
#include "GeneratorTabeli.h"

#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"

#include <QStringList>
#include <QStringView>

using namespace marlune;

namespace {

// The leading space lets results be joined straight onto "<table", and an attribute left as an
// empty string leaves no gap. The value goes in as it is, so typed text has to pass through
// wartosc_atrybutu before it gets here.
QString atrybut(const char *nazwa, const QString &wartosc)
{
    return QLatin1Char(' ') + QLatin1String(nazwa) + QStringLiteral("=\"") + wartosc
           + QLatin1Char('"');
}

} // namespace

QString wartosc_frame(const QString &t)
{
    // The keys are read as UTF-8 because "górna" holds a letter outside ASCII. The match is exact,
    // so "górna" gives "above", while other capitals or an extra space fall through to the empty
    // string.
    static const struct { const char *lista, *wartosc; } tabela[] = {
        {"brak", "void"},    {"wszystkie", "box"}, {"poziome", "hsides"}, {"pionowe", "vsides"},
        {"górna", "above"},  {"dolna", "below"},   {"lewa", "lhs"},       {"prawa", "rhs"},
    };
    for (const auto &w : tabela)
        if (t == QString::fromUtf8(w.lista))
            return QString::fromLatin1(w.wartosc);
    return QString();
}

QString wartosc_rules(const QString &t)
{
    // The space and parentheses of "wybrane (grupy)" are part of the key, so the wording of the
    // list and this table have to change together.
    static const struct { const char *lista, *wartosc; } tabela[] = {
        {"brak", "none"}, {"wszystkie", "all"}, {"poziome", "rows"}, {"pionowe", "cols"},
        {"wybrane (grupy)", "groups"},
    };
    for (const auto &w : tabela)
        if (t == QString::fromUtf8(w.lista))
            return QString::fromLatin1(w.wartosc);
    return QString();
}

TekstTabeli generuj_tabele(const ParametryTabeli &p,
                           const std::function<QString(int c, int r)> &komorka)
{
    const int R = p.wiersze, C = p.kolumny;
    // Columns count from 1, so a caret in column 5 gives 4 spaces. The clamp keeps a column of 0
    // from asking for a negative length.
    const QString I(std::max(0, p.kursor_x - 1), QLatin1Char(' '));
    const bool wysrodkowana = p.wyrownanie == QLatin1String("wycentrowanie");
    // Centring wraps the table in a div, and these two spaces put the table's lines one level
    // inside it.
    const QString P = wysrodkowana ? QStringLiteral("  ") : QString();
    const QString wciecie = P + I;
    // Id and class go in as typed (an entity or a template placeholder is
    // meant); only a double quote would end the value.
    const QString id = wartosc_atrybutu(p.identyfikator);

    // Attributes.
    QString a_id, a_border, a_class, a_cellpadding, a_cellspacing, a_rules, a_frame, a_summary;
    QString id_selektora;
    // The two branches differ in more than spelling: summary, frame and rules are written only for
    // the older documents, and in HTML 5 both cell distances become CSS further down.
    if (p.html5) {
        if (p.obramowanie > 0)
            a_border = atrybut("border", QStringLiteral("1"));
        if (!p.identyfikator.isEmpty()) {
            a_id = atrybut("id", id);
            id_selektora = p.identyfikator;
        } else if (p.odstep_w_komorce) {
            // The padding rule below selects the table by its id, so a table without one is given
            // "table1" here, and the same name goes into the selector.
            a_id = atrybut("id", QStringLiteral("table1"));
            id_selektora = QStringLiteral("table1");
        }
    } else {
        if (p.obramowanie > 0)
            a_border = atrybut("border", QString::number(p.obramowanie));
        // The flag decides, not the number: a chosen distance of 0 is still written, as
        // cellpadding="0".
        if (p.odstep_w_komorce)
            a_cellpadding = atrybut("cellpadding", QString::number(p.odstep_w_komorce_px));
        if (p.odstep_komorek)
            a_cellspacing = atrybut("cellspacing", QString::number(p.odstep_komorek_px));
        if (!p.opis.isEmpty())
            a_summary = atrybut("summary",
                                wartosc_atrybutu(zamien_niedozwolone_znaki_na_encje(p.opis)));
        if (!p.identyfikator.isEmpty())
            a_id = atrybut("id", id);
        if (!p.frame.isEmpty())
            a_frame = atrybut("frame", wartosc_frame(p.frame));
        if (!p.rules.isEmpty())
            a_rules = atrybut("rules", wartosc_rules(p.rules));
    }
    if (!p.klasa.isEmpty())
        a_class = atrybut("class", wartosc_atrybutu(p.klasa));

    // Style declarations, joined by "; ".
    QStringList deklaracje;
    if (p.html5 && p.odstep_komorek)
        deklaracje << QStringLiteral("border-spacing: %1px").arg(p.odstep_komorek_px);
    // Pixels win when both widths are set. In the percent form only %1 is replaced and the last %
    // stays, so 50 gives "width: 50%".
    if (p.szerokosc_px > 0)
        deklaracje << QStringLiteral("width: %1px").arg(p.szerokosc_px);
    else if (p.szerokosc_procent > 0)
        deklaracje << QStringLiteral("width: %1%").arg(p.szerokosc_procent);
    if (p.wyrownanie == QLatin1String("do lewej"))
        deklaracje << QStringLiteral("float: left");
    else if (p.wyrownanie == QLatin1String("do prawej"))
        deklaracje << QStringLiteral("float: right");
    else if (wysrodkowana)
        deklaracje << QStringLiteral("margin: auto");
    if (p.kolor_tla != clNone)
        deklaracje << QStringLiteral("background-color: ") + kod_koloru(p.kolor_tla, p.kody_rgb);
    const QString a_style =
        deklaracje.isEmpty() ? QString() : atrybut("style", deklaracje.join(QStringLiteral("; ")));

    // The text is built in one buffer: a table may have a million cells.
    QString tekst;
    // The cast comes first so that the product is computed in qsizetype and not in int. A negative
    // R counts as 0, and C counts as at least 1 because even a row without cells writes its tr
    // lines. The sizes are estimates; longer contents only make the buffer grow.
    tekst.reserve(qsizetype(std::max(R, 0)) * std::max(C, 1)
                      * (24 + wciecie.size() + (p.numerowanie ? 40 + wciecie.size() : 0))
                  + 1024);
    bool pierwsza = true;
    // Every line after the first begins with P and I.
    auto linia = [&](QStringView a, QStringView b = {}, QStringView c = {}) {
        // The line break goes before each line but the first, so the text ends without one. The
        // first line also gets no indentation, since it starts at the caret itself.
        if (!pierwsza) {
            tekst += QLatin1String("\r\n");
            tekst += wciecie;
        }
        pierwsza = false;
        tekst += a;
        tekst += b;
        tekst += c;
    };

    if (wysrodkowana)
        linia(u"<div style=\"text-align: center\">");
    linia(QStringLiteral("<table") + a_id + a_border + a_class + a_cellpadding + a_cellspacing
          + a_style + a_rules + a_frame + a_summary + QLatin1Char('>'));
    // With nothing optional, the lines after "<table" are the section tag, "<tr>" and the first
    // cell, hence 3. Each optional part written before that cell adds its own number of lines.
    int wiersz_kursora = 3;
    if (!p.tytul.isEmpty()) {
        linia(u"  <caption>", zamien_niedozwolone_znaki_na_encje(p.tytul), u"</caption>");
        ++wiersz_kursora;
    }
    if (p.html5 && p.odstep_w_komorce) {
        linia(u"  <style type=\"text/css\">");
        linia(u"    <!--");
        if (p.profesjonalne_nawiasy) {
            linia(u"      table#", id_selektora, u" td {");
            // Counts the whole style block: two opening lines, the selector, the padding, the
            // brace and two closing lines make 7. The other layout gives the opening brace a line
            // of its own, hence 8.
            wiersz_kursora += 7;
        } else {
            linia(u"      table#", id_selektora, u" td");
            linia(u"      {");
            wiersz_kursora += 8;
        }
        linia(u"        padding: ", QString::number(p.odstep_w_komorce_px), u"px;");
        linia(u"      }");
        linia(u"    -->");
        linia(u"  </style>");
    }
    if (wysrodkowana)
        ++wiersz_kursora;
    if (p.numerowanie)
        ++wiersz_kursora;

    // With both sections the body starts at written row 3, with one of them at row 2, and with
    // neither at row 1.
    const bool oba = p.naglowek && p.stopka;
    const bool jeden = p.naglowek != p.stopka;
    bool stopka_otwarta = false, stopka_gotowa = false;
    for (int i = 1; i <= R; ++i) {
        const bool wiersz_naglowka = p.naglowek && i == 1;
        // The footer is written as the first row after the header, or as the very first row
        // without one. With both chosen and R = 1 only the header appears, as row 2 is never
        // reached.
        const bool wiersz_stopki = p.stopka && ((p.naglowek && i == 2) || (!p.naglowek && i == 1));
        if (wiersz_naglowka)
            linia(u"  <thead>");
        if (wiersz_stopki) {
            linia(u"  <tfoot>");
            stopka_otwarta = true;
        }
        if ((i == 1 && !p.naglowek && !p.stopka) || (i == 2 && jeden) || (i == 3 && oba))
            linia(u"  <tbody>");
        linia(u"    <tr>");
        const QString numer_wiersza = QString::number(i);
        for (int j = 1; j <= C; ++j) {
            if (p.numerowanie) {
                // The lambda takes three pieces, so the column number and the end of the comment
                // are appended directly, which keeps them on the same line.
                linia(u"      <!-- wiersz ", numer_wiersza, u", kolumna ");
                tekst += QString::number(j);
                tekst += QLatin1String(" -->");
            }
            if (wiersz_naglowka) {
                linia(u"      <th>", zamien_niedozwolone_znaki_na_encje(komorka(j, 1)), u"</th>");
                continue;
            }
            // Maps the written row to its source row. With header, footer and R = 4, written rows
            // 1, 2, 3, 4 take source rows 1, 4, 2, 3: the footer fetches the last row early, and
            // the body rows after it lag by one.
            int zrodlo = i;
            if (stopka_otwarta && !stopka_gotowa) {
                zrodlo = R;
                // The footer row ends with its last column; from the next row on, the i - 1 branch
                // applies.
                if (j == C)
                    stopka_gotowa = true;
            } else if (stopka_otwarta) {
                zrodlo = i - 1;
            }
            linia(u"      <td>", zamien_niedozwolone_znaki_na_encje(komorka(j, zrodlo)), u"</td>");
        }
        linia(u"    </tr>");
        if (wiersz_naglowka)
            linia(u"  </thead>");
        if (wiersz_stopki)
            linia(u"  </tfoot>");
        // The body is closed only if it was opened: a single row used as header or footer, or two
        // rows used as both, leave no body row.
        if (i == R && !(R == 1 && (p.naglowek || p.stopka)) && !(R == 2 && oba))
            linia(u"  </tbody>");
    }
    linia(u"</table>");
    if (wysrodkowana) {
        // The div's end tag takes the caret's indentation alone.
        tekst += QLatin1String("\r\n");
        tekst += I;
        tekst += QLatin1String("</div>");
        return {tekst, wiersz_kursora, p.kursor_x + 12};
    }
    // The indentation is kursor_x - 1 characters and "      <td>" or "      <th>" adds 10, so the
    // caret stands in column kursor_x + 10. The centred form above adds the 2 spaces of P.
    return {tekst, wiersz_kursora, p.kursor_x + 10};
}
