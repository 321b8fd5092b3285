/*
 * Turns the entries of a ParametrySzkieletu into the complete text of an empty web page and says
 * where the caret should land in it. The document type is looked up in a fixed table, and flags
 * drawn from it choose between the HTML 5, XHTML and HTML 4 forms of each line. Lines gather in
 * one list, in page order, and are joined at the end, so moving a block moves its output. Values
 * typed by the user pass through small escaping helpers before they enter an attribute. The
 * remaining functions derive the type list, the language code, the tab's language and the version
 * text, and keep no state beyond one cached list.
 */
#include "Szkielet.h"

#include "GeneratoryKreatorow.h"
#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"

namespace {

// One row of the type table. nazwa is both the text shown in the list and the key that p.typ is
// compared with; systemowy is read only where publiczny is set.
struct Typ {
    const char *nazwa;
    const char *publiczny;  // nullptr: HTML 5
    const char *systemowy;
};

// Row order is the order of the type list, and row 0 is what an unknown name falls back to. The
// names also carry meaning: generuj_szkielet() searches p.typ for "XHTML", "XHTML 1.0" and
// "Frameset", so rewording a name changes the markup written for it.
const Typ typy[] = {
    {"HTML 5", nullptr, nullptr},
    {"XHTML 1.0 Strict", "-//W3C//DTD XHTML 1.0 Strict//EN",
     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"},
    {"XHTML 1.0 Transitional", "-//W3C//DTD XHTML 1.0 Transitional//EN",
     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"},
    {"XHTML 1.0 Frameset", "-//W3C//DTD XHTML 1.0 Frameset//EN",
     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd"},
    {"XHTML 1.1", "-//W3C//DTD XHTML 1.1//EN", "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd"},
    {"HTML 4.01 Strict", "-//W3C//DTD HTML 4.01//EN", "http://www.w3.org/TR/html4/strict.dtd"},
    {"HTML 4.01 Transitional", "-//W3C//DTD HTML 4.01 Transitional//EN",
     "http://www.w3.org/TR/html4/loose.dtd"},
    {"HTML 4.01 Frameset", "-//W3C//DTD HTML 4.01 Frameset//EN",
     "http://www.w3.org/TR/html4/frameset.dtd"},
};

// A value of a double-quoted attribute: escaped as the field's own rule
// says, then its double quotes made entities.
QString w(const QString &t)
{
    return wartosc_atrybutu(t);
}

// A file name or address as the field holds it: a picked file is already
// percent-encoded; a typed one keeps its text, with "&" and quotes escaped.
QString wp(const QString &t)
{
    return wartosc_atrybutu(zamien_niedozwolone_znaki_na_encje2(t));
}

// Free text such as a description or an author. It differs from wp() in the entity function
// applied first; the attribute step comes last in both.
QString we(const QString &t)
{
    return wartosc_atrybutu(zamien_niedozwolone_znaki_na_encje(t));
}

// An address inside url('...'): quotes and parentheses cannot end it.
QString w_url_css(const QString &adres)
{
    QString a = adres;
    // The result stays a valid address because percent codes stand for the same characters:
    // "a(1).png" becomes "a%281%29.png".
    a.replace(QLatin1Char('\''), QLatin1String("%27"));
    a.replace(QLatin1Char('"'), QLatin1String("%22"));
    a.replace(QLatin1Char('('), QLatin1String("%28"));
    a.replace(QLatin1Char(')'), QLatin1String("%29"));
    return a;
}

} // namespace

const QStringList &typy_dokumentow()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const QStringList l = [] {
        QStringList t;
        for (const Typ &x : typy)
            t << QString::fromLatin1(x.nazwa);
        return t;
    }();
    return l;
}

QString kod_jezyka(const QString &tekst)
{
    // For "polski [pl]" a is 7 and b is 10, so mid(8, 2) gives "pl".
    const qsizetype a = tekst.indexOf(QLatin1Char('[')), b = tekst.indexOf(QLatin1Char(']'));
    // One missing bracket is enough to return the text whole, which lets a user type a bare code
    // such as "en".
    if (a < 0 || b < 0)
        return tekst;
    // A "]" standing before the first "[" gives an empty code, and so does "[]".
    return b > a ? tekst.mid(a + 1, b - a - 1) : QString();
}

QString jezyk_po_szkielecie(const QString &typ, bool php)
{
    // "XHTML" is tested first and by content, HTML 5 by exact name; whatever is left counts as
    // HTML 4. With php set, "XHTML 1.1" gives "PHP z XHTML".
    const QString j = typ.contains(QLatin1String("XHTML"))  ? QStringLiteral("XHTML")
                      : typ == QLatin1String("HTML 5") ? QStringLiteral("HTML 5")
                                                       : QStringLiteral("HTML 4");
    return php ? QStringLiteral("PHP z ") + j : j;
}

QString wersja_generatora(const QString &wersja)
{
    // Nine characters are cut from the end, the length of " portable" with its space: "8.6
    // Portable" has 12, so "8.6" is left. The lower bound of 0 matters for a bare "portable",
    // where 8 - 9 is -1 and left() would return the whole string.
    if (wersja.toLower().contains(QLatin1String("portable")))
        return wersja.left(std::max<qsizetype>(0, wersja.size() - 9));
    return wersja;
}

TekstSzkieletu generuj_szkielet(const ParametrySzkieletu &p)
{
    const Typ *typ = &typy[0];
    for (const Typ &x : typy)
        if (p.typ == QLatin1String(x.nazwa))
            typ = &x;
    // This flag comes from the table row, the next three from the text of p.typ. XHTML 1.1 sets
    // xhtml but not xhtml10, which decides the lang attribute and the MIME type below.
    const bool html5 = !typ->publiczny;
    const bool xhtml = p.typ.contains(QLatin1String("XHTML"));
    const bool xhtml10 = p.typ.contains(QLatin1String("XHTML 1.0"));
    const bool frameset = p.typ.contains(QLatin1String("Frameset"));
    // XHTML needs empty elements closed, so meta() puts this before the ">".
    const QString c = xhtml ? QStringLiteral(" /") : QString();
    const QString kod = w(kod_jezyka(p.jezyk));
    const QString xmlns = QStringLiteral("http://www.w3.org/1999/xhtml");
    const QString enc = w(p.kodowanie);

    QStringList l;
    // Writes one indented empty element of the head; base and link go through it as well as meta.
    auto meta = [&](const QString &srodek) { l << QStringLiteral("    <") + srodek + c + QLatin1Char('>'); };
    // An XML declaration is valid only at the very start of a document, so this precedes the
    // DOCTYPE. The style sheet named here is linked again in the head.
    if (xhtml) {
        l << QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(enc);
        if (!p.arkusz.isEmpty())
            l << QStringLiteral("<?xml-stylesheet type=\"text/css\" href=\"%1\"?>").arg(wp(p.arkusz));
    }
    l << (html5 ? QStringLiteral("<!DOCTYPE html>")
                : QStringLiteral("<!DOCTYPE html PUBLIC \"%1\" \"%2\">")
                      .arg(QLatin1String(typ->publiczny), QLatin1String(typ->systemowy)));
    // XHTML 1.0 carries the language in both xml:lang and lang, XHTML 1.1 in xml:lang alone. HTML
    // 4 gets no attribute here and relies on the Content-Language line further down.
    if (html5)
        l << QStringLiteral("<html lang=\"%1\">").arg(kod);
    else if (xhtml10)
        l << QStringLiteral("<html xmlns=\"%1\" xml:lang=\"%2\" lang=\"%2\">").arg(xmlns, kod);
    else if (xhtml)
        l << QStringLiteral("<html xmlns=\"%1\" xml:lang=\"%2\">").arg(xmlns, kod);
    else
        l << QStringLiteral("<html>");
    l << QStringLiteral("  <head>");
    // Element text, not an attribute, so the quote step of we() is left out.
    const QString tytul = zamien_niedozwolone_znaki_na_encje(p.tytul);
    l << QStringLiteral("    <title>") + (tytul.isEmpty() ? QStringLiteral("Bez nazwy") : tytul)
             + QStringLiteral("</title>");
    if (!p.kodowanie.isEmpty()) {
        if (html5)
            l << QStringLiteral("    <meta charset=\"%1\">").arg(enc);
        else
            meta(QStringLiteral("meta http-equiv=\"Content-Type\" content=\"%1; charset=%2\"")
                     .arg(xhtml && !(xhtml10 && p.mime_text_html) ? QStringLiteral("application/xhtml+xml")
                                                                  : QStringLiteral("text/html"),
                          enc));
    }
    if (!p.opis.isEmpty())
        meta(QStringLiteral("meta name=\"Description\" content=\"%1\"").arg(we(p.opis)));
    if (!p.slowa_kluczowe.isEmpty())
        meta(QStringLiteral("meta name=\"Keywords\" content=\"%1\"").arg(we(p.slowa_kluczowe)));
    if (!html5 && !p.jezyk.isEmpty())
        meta(QStringLiteral("meta http-equiv=\"Content-Language\" content=\"%1\"").arg(kod));
    if (!p.autor.isEmpty())
        meta(QStringLiteral("meta name=\"Author\" content=\"%1\"").arg(we(p.autor)));
    if (!html5) {
        if (!p.email.isEmpty())
            meta(QStringLiteral("meta http-equiv=\"Reply-To\" content=\"%1\"").arg(w(p.email)));
        if (p.utworzenie)
            meta(QStringLiteral("meta http-equiv=\"Creation-Date\" content=\"%1\"")
                     .arg(tekst_rfc1123(*p.utworzenie)));
        if (p.bez_pamieci_podrecznej) {
            // Skipped when a date is given, because the dated Expires line follows below; the page
            // thus carries one Expires value.
            if (!p.wygasanie)
                meta(QStringLiteral("meta http-equiv=\"Expires\" content=\"0\""));
            meta(QStringLiteral("meta http-equiv=\"Pragma\" content=\"no-cache\""));
            meta(QStringLiteral("meta http-equiv=\"Pragma-Directive\" content=\"no-cache\""));
            meta(QStringLiteral("meta http-equiv=\"Cache-Control\" content=\"no-store, no-cache, must-revalidate\""));
            meta(QStringLiteral("meta http-equiv=\"Cache-Directive\" content=\"no-cache\""));
        }
        if (p.wygasanie)
            meta(QStringLiteral("meta http-equiv=\"Expires\" content=\"%1\"").arg(w(p.data_wygasniecia)));
    }
    if (p.generator)
        meta(QStringLiteral("meta name=\"Generator\" content=\"Marlune %1\"").arg(w(p.wersja)));
    meta(QStringLiteral("meta name=\"Robots\" content=\"%1\"").arg(w(p.indeksowanie)));
    QStringList roboty;
    if (p.nosnippet)
        roboty << QStringLiteral("nosnippet");
    if (p.noarchive)
        roboty << QStringLiteral("noarchive");
    if (p.noimageindex)
        roboty << QStringLiteral("noimageindex");
    if (!roboty.isEmpty())
        meta(QStringLiteral("meta name=\"Googlebot\" content=\"%1\"").arg(roboty.join(QStringLiteral(", "))));
    // Both Refresh lines would appear if both flags were set. TForm4 prevents that by unchecking
    // one box when the other is checked.
    if (p.odswiezanie)
        meta(QStringLiteral("meta http-equiv=\"Refresh\" content=\"%1\"").arg(p.odswiezanie_co));
    // The number is filled in first on purpose: it can't contain a "%", whereas an address with
    // "%2F" put in first would be scanned again by the next arg().
    if (p.przekierowanie)
        meta(QStringLiteral("meta http-equiv=\"Refresh\" content=\"%1; url=%2\"")
                 .arg(p.przekierowanie_po)
                 .arg(we(p.adres_przekierowania)));
    if (p.adres_bazowy)
        meta(QStringLiteral("base href=\"%1\"").arg(we(p.baza)));
    if (!p.arkusz.isEmpty())
        meta(QStringLiteral("link rel=\"Stylesheet\" href=\"%1\" type=\"text/css\"").arg(wp(p.arkusz)));
    if (p.z_ikona && !p.ikona.isEmpty())
        meta(QStringLiteral("link rel=\"Shortcut icon\" href=\"%1\"").arg(wp(p.ikona)));
    if (!p.rss.isEmpty())
        meta(QStringLiteral("link rel=\"Alternate\" type=\"application/rss+xml\" title=\"Kanał "
                            "informacyjny RSS\" href=\"%1\"")
                 .arg(wp(p.rss)));
    if (!p.atom.isEmpty())
        meta(QStringLiteral("link rel=\"Alternate\" type=\"application/atom+xml\" title=\"Kanał "
                            "informacyjny Atom\" href=\"%1\"")
                 .arg(wp(p.atom)));
    // Bypasses meta() because script needs a separate end tag.
    if (!p.skrypt.isEmpty())
        l << QStringLiteral("    <script type=\"text/javascript\" src=\"%1\"></script>").arg(wp(p.skrypt));
    l << QStringLiteral("  </head>");

    TekstSzkieletu t;
    // A frameset page gets no body, just one line of spaces for the frames, so the caret goes one
    // line above "</html>" instead of the default two.
    if (frameset) {
        l << QStringLiteral("    ");
        t.wierszy_nad_koncem = 1;
        t.kolumna = 3;
    } else {
        // Builds a single background declaration in the order colour, picture, repeat. With no
        // colour and a picture repeated across it reads "background: url('t.png') repeat-x"; the
        // repeat words are never written without a picture.
        QString styl;
        if (p.kolor_tla != marlune::clNone)
            styl = QStringLiteral("background: ") + kod_koloru(p.kolor_tla, p.kody_rgb);
        if (!p.tlo.isEmpty()) {
            styl += (styl.isEmpty() ? QStringLiteral("background: url('") : QStringLiteral(" url('"))
                    + w_url_css(p.tlo) + QStringLiteral("')");
            switch (p.powtorzenie) {
            case PowtorzenieTla::NiePowtarzaj: styl += QStringLiteral(" no-repeat"); break;
            case PowtorzenieTla::WPoziomieIPionie: styl += QStringLiteral(" repeat"); break;
            case PowtorzenieTla::WPionie: styl += QStringLiteral(" repeat-y"); break;
            case PowtorzenieTla::WPoziomie: styl += QStringLiteral(" repeat-x"); break;
            case PowtorzenieTla::Nieokreslone: break;
            }
        }
        // The picture's own quotes are already percent codes by now, so the apostrophes that reach
        // wp() from it are the delimiters of url('...').
        l << (styl.isEmpty() ? QStringLiteral("  <body>")
                             : QStringLiteral("  <body style=\"%1\">").arg(wp(styl)));
        l << QStringLiteral("    ");
        l << QStringLiteral("  </body>");
    }
    l << QStringLiteral("</html>");
    // No line break follows the last line, so the end of the text lies on "</html>", the line from
    // which wierszy_nad_koncem counts.
    t.tekst = l.join(QStringLiteral("\r\n"));
    return t;
}
