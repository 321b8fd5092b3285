/*
 * Chooses what the save dialog offers for a document kind and completes a name picked in it.
 * ustaw_filtr_okna_zapisu passes the form's kind and XHTML settings to filtr_okna_zapisu and
 * copies a found filter and extension into SaveDialog1. uzupelnij_nazwe_z_filtra reads such a
 * filter text back: split at "|", it has descriptions at even positions and patterns at odd ones,
 * and the chosen line's pattern yields the extension.
 */
#include "FiltrZapisu.h"

#include "Funkcje.h"
#include "Unit1.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace marlune {
namespace {

const QString html = QStringLiteral("Dokument (X)HTML (*.html)|*.html|Dokument (X)HTML (*.htm)|*.htm");
const QString xhtml = QStringLiteral("Dokument XHTML (*.xhtml)|*.xhtml");
const QString php = QStringLiteral(
    "Dokument PHP (*.php)|*.php|Dokument PHP5 (*.php5)|*.php5|Dokument PHP4 (*.php4)|*.php4|"
    "Dokument PHP3 (*.php3)|*.php3");

// The HTML types in the order the mode and the setting give them.
QString typy_html(int tryb_xhtml, const QString &rozszerzenie_xhtml)
{
    if (tryb_xhtml != 1)
        return html;
    if (rozszerzenie_xhtml == QLatin1String("1"))
        return xhtml + QLatin1Char('|') + html;
    return html + QLatin1Char('|') + xhtml;
}

// Extension of a file name: from the last "." of its name part on, "" when
// there is none.
QString rozszerzenie_nazwy(const QString &nazwa)
{
    const QString plik = QFileInfo(nazwa).fileName();
    // The folders are already cut off, so a dot in a folder name does not count: "/a.b/plik" gives
    // "", "x.tar.gz" gives ".gz".
    const qsizetype kropka = plik.lastIndexOf(QLatin1Char('.'));
    return kropka < 0 ? QString() : plik.mid(kropka);
}

bool pasuje_do_wzorca(const QString &plik, const QString &wzorzec)
{
    // The expression has to cover the whole name. The trim allows blanks after ";" in a pattern
    // list, and "A.HTML" matches "*.html" because case is ignored.
    const QRegularExpression wyrazenie(
        QRegularExpression::wildcardToRegularExpression(wzorzec.trimmed()),
        QRegularExpression::CaseInsensitiveOption);
    return wyrazenie.isValid() && wyrazenie.match(plik).hasMatch();
}

} // namespace

std::optional<FiltrOknaZapisu> filtr_okna_zapisu(const QString &r, int tryb_xhtml,
                                                 const QString &rozszerzenie_xhtml)
{
    const QString typy = typy_html(tryb_xhtml, rozszerzenie_xhtml);
    if (r == QLatin1String("HTML") || r == QLatin1String("HTML 5")) {
        // This must stay the same condition as the one in typy_html that puts XHTML first, or the
        // default extension would no longer belong to the first filter line.
        const bool xhtml_pierwszy = tryb_xhtml == 1 && rozszerzenie_xhtml == QLatin1String("1");
        return FiltrOknaZapisu{typy, xhtml_pierwszy ? QStringLiteral(".xhtml") : QStringLiteral(".html")};
    }
    if (r == QLatin1String("CSS"))
        return FiltrOknaZapisu{
            QStringLiteral("Arkusz stylów CSS (*.css)|*.css|") + typy + QLatin1Char('|') + php,
            QStringLiteral(".css")};
    if (r == QLatin1String("JS"))
        return FiltrOknaZapisu{
            QStringLiteral("Plik skryptu JavaScript (*.js)|*.js|") + typy + QLatin1Char('|') + php,
            QStringLiteral(".js")};
    if (r == QLatin1String("SQL"))
        return FiltrOknaZapisu{QStringLiteral("Plik SQL (*.sql)|*.sql|") + php,
                               QStringLiteral(".sql")};
    if (r == QLatin1String("PHP"))
        return FiltrOknaZapisu{php, QStringLiteral(".php")};
    // A single filter line with five patterns; uzupelnij_nazwe_z_filtra appends the first of them,
    // so a bare name becomes .xml.
    if (r == QLatin1String("XML"))
        return FiltrOknaZapisu{QStringLiteral("Dokument XML (*.xml; *.xsd; *.xsl; *.xslt; *.dtd)|"
                                              "*.xml;*.xsd;*.xsl;*.xslt;*.dtd"),
                               QStringLiteral(".xml")};
    return std::nullopt;
}

QString uzupelnij_nazwe_z_filtra(const QString &nazwa, const QString &filtr, int indeks_filtra)
{
    const TTableString czesci = podziel_tekst(filtr, QStringLiteral("|"));
    const QString plik = QFileInfo(nazwa).fileName();
    const QString rozszerzenie = rozszerzenie_nazwy(nazwa);
    // A name that already carries one of the offered types stays as it is.
    if (!rozszerzenie.isEmpty())
        for (qsizetype i = 1; i < czesci.size(); i += 2)
            for (const QString &wzorzec : czesci.at(i).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (pasuje_do_wzorca(plik, wzorzec))
                    return nazwa;
    const qsizetype pozycja = 2 * qsizetype(indeks_filtra) - 1;
    if (indeks_filtra < 1 || pozycja >= czesci.size())
        return nazwa;
    QString doklejane = czesci.at(pozycja).section(QLatin1Char(';'), 0, 0).trimmed();
    // The first "*" goes: "*.html" becomes ".html", while "*.*" becomes ".*", which still holds a
    // wildcard and is turned away by the next test.
    doklejane.remove(doklejane.indexOf(QLatin1Char('*')), doklejane.contains(QLatin1Char('*')) ? 1 : 0);
    if (doklejane.isEmpty() || doklejane == QLatin1String(".") || doklejane.contains(QLatin1Char('*'))
        || doklejane.contains(QLatin1Char('?')))
        return nazwa;
    // An equal extension can get this far when the pattern is a bare ".html", which does not match
    // "x.html" above; it is then replaced instead of doubled.
    if (rozszerzenie.compare(doklejane, Qt::CaseInsensitive) == 0)
        return nazwa.left(nazwa.size() - rozszerzenie.size()) + doklejane;
    return nazwa + doklejane;
}

} // namespace marlune

void ustaw_filtr_okna_zapisu(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:12"));
    const auto f = marlune::filtr_okna_zapisu(okno.rodzaj_dokumentu, okno.tryb_xhtml,
                                              okno.ustawienia.rozszerzenie_xhtml);
    if (!f)
        return;
    okno.SaveDialog1.Filter = f->filtr;
    okno.SaveDialog1.DefaultExt = f->rozszerzenie;
}
