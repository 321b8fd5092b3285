/*
 * Pure text rewrites: each takes a string and returns a new one, leaving its argument alone and
 * sharing no changing state. The title-case rewrite walks whole code points through the two
 * helpers above it, while the others use QString's own operations or a pass over UTF-16 units,
 * which is enough because the characters they look for take one unit each.
 */
#include "Przeksztalcenia.h"

namespace marlune {

namespace {

// Calls `f` for each character (code point) of the text.
template <class F>
void dla_znakow(const QString &t, F f)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        char32_t c = t[i].unicode();
        // A surrogate without its partner fails this test and reaches `f` as its own value, which
        // dopisz then writes back as one unit.
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(t[i], t[i + 1]);
            ++i;
        }
        f(c);
    }
}

void dopisz(QString &w, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        w += QChar(QChar::highSurrogate(c));
        w += QChar(QChar::lowSurrogate(c));
    } else {
        w += QChar(char16_t(c));
    }
}

bool poczatek_slowa_po(char32_t c)
{
    switch (c) {
    case U' ': case U'\n': case U'\t': case U'(': case U'[': case U'<': case U'"': case U'\'':
    case U'\u201D': case U'\u2022': case U'\u00A8': case U'\u00A9':
        return true;
    default:
        return false;
    }
}

} // namespace

QString litery_na_wielkie(const QString &t)
{
    return t.toUpper();
}

QString litery_na_male(const QString &t)
{
    return t.toLower();
}

QString pierwsze_litery_na_wielkie(const QString &t)
{
    QString w;
    w.reserve(t.size());
    bool pierwszy = true;
    char32_t poprzedni = 0;
    dla_znakow(t, [&](char32_t c) {
        // The rule looks at the character before as it was, not as changed.
        const bool wielka = pierwszy || poczatek_slowa_po(poprzedni);
        // Upper and lower case are mapped one character to one here, so "ß" stays "ß", whereas
        // toUpper on a whole string makes it "SS". For example "(ala MA-KOTA" becomes "(Ala
        // Ma-kota": the hyphen starts no word.
        dopisz(w, wielka ? QChar::toUpper(c) : QChar::toLower(c));
        pierwszy = false;
        poprzedni = c;
    });
    return w;
}

QString ukosniki_na_prawe(const QString &t)
{
    QString w = t;
    w.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return w;
}

QString spacje_na_procent20(const QString &t)
{
    QString w = t;
    w.replace(QLatin1Char(' '), QStringLiteral("%20"));
    return w;
}

QString nawiasy_ostre_na_encje(const QString &t)
{
    QString w;
    w.reserve(t.size());
    for (const QChar c : t) {
        if (c == QLatin1Char('<'))
            w += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            w += QStringLiteral("&gt;");
        else
            w += c;
    }
    return w;
}

QString podwojne_myslniki_na_ndash(const QString &t)
{
    QString w = t;
    // Pairs do not overlap, so "---" becomes "&ndash;-".
    w.replace(QStringLiteral("--"), QStringLiteral("&ndash;"));
    return w;
}

QString cudzyslowy_na_encje(const QString &t)
{
    QString w = t;
    w.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return w;
}

QString ampersandy_na_encje(const QString &t)
{
    QString w;
    w.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        // At the last character sliced gets the text's length, which is allowed and gives an empty
        // view, so a closing "&" is escaped too. "a&b &amp;" becomes "a&amp;b &amp;".
        if (t[i] == QLatin1Char('&') && QStringView(t).sliced(i + 1).left(4) != QLatin1String("amp;"))
            w += QStringLiteral("&amp;");
        else
            w += t[i];
    }
    return w;
}

QString usun_polskie_znaki(const QString &t)
{
    static const QString polskie = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString lacinskie = QStringLiteral("acelnoszzACELNOSZZ");
    QString w = t;
    for (QChar &c : w) {
        // The two strings run in parallel, so a letter's index in one picks its replacement in the
        // other; they must stay equally long and in the same order.
        const qsizetype i = polskie.indexOf(c);
        if (i >= 0)
            c = lacinskie[i];
    }
    return w;
}

} // namespace marlune
