/*
 * Finds and replaces plain text or regular expressions, in a string or in an editor. Wyszukiwarka
 * checks and compiles the pattern once, then answers searches over a range of UTF-16 offsets.
 * Forward searches go through w_zakresie, which hands expressions to w_linii, either one line at a
 * time or with the whole text as a single subject. Backward expression searches collect forward
 * matches and keep the last. SearchReplace and zamien_wszystko build on this and validate the
 * replacement template before changing text. A bad pattern or group number is reported by throwing
 * BladWzorca.
 */
#include "Szukanie.h"

#include "shell/Edytor.h"

namespace marlune {

namespace {

bool koniec_linii(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// How far to move on from an empty match so that the search always ends
// and never stops inside a CR LF pair or a surrogate pair.
qsizetype krok(QStringView t, qsizetype p)
{
    // At or next to the end of the text the step is 1, which carries the position past the end and
    // so stops the callers' loops.
    if (p + 1 < t.size()) {
        if (t[p] == QLatin1Char('\r') && t[p + 1] == QLatin1Char('\n'))
            return 2;
        if (t[p].isHighSurrogate() && t[p + 1].isLowSurrogate())
            return 2;
    }
    return 1;
}

bool znak_slowa(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Lengths of the common start and end of two texts, never splitting a
// surrogate pair.
qsizetype wspolny_poczatek(QStringView a, QStringView b)
{
    qsizetype n = 0;
    const qsizetype m = std::min(a.size(), b.size());
    while (n < m && a[n] == b[n])
        ++n;
    // Two characters can share a high surrogate and differ in the low one, as U+1F600 and U+1F601
    // do; the shared half is then given back.
    if (n > 0 && a[n - 1].isHighSurrogate())
        --n;
    return n;
}

qsizetype wspolny_koniec(QStringView a, QStringView b)
{
    qsizetype n = 0;
    const qsizetype m = std::min(a.size(), b.size());
    while (n < m && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    // Here n counts from the end, so this is the first unit of the common tail. A low surrogate
    // there means that the high halves differ.
    if (n > 0 && a[a.size() - n].isLowSurrogate())
        --n;
    return n;
}

qsizetype poczatek_linii(QStringView t, qsizetype p)
{
    while (p > 0 && !koniec_linii(t[p - 1]))
        --p;
    return p;
}

qsizetype koniec_tekstu_linii(QStringView t, qsizetype p)
{
    while (p < t.size() && !koniec_linii(t[p]))
        ++p;
    return p;
}

// Start of the line after the one whose text ends at `p`.
qsizetype nastepna_linia(QStringView t, qsizetype p)
{
    if (p < t.size() && t[p] == QLatin1Char('\r'))
        ++p;
    if (p < t.size() && t[p] == QLatin1Char('\n'))
        ++p;
    return p;
}

QString opis_bledu(const QRegularExpression &w)
{
    // The offset counts from 0, the position shown to the user from 1.
    return QStringLiteral("%1 (pozycja %2)").arg(w.errorString()).arg(w.patternErrorOffset() + 1);
}

QRegularExpression::PatternOptions opcje_wzorca(quint32 opcje, bool caly_tekst)
{
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (!(opcje & ssoMatchCase))
        o |= QRegularExpression::CaseInsensitiveOption;
    // Makes ^ and $ match at inner line breaks. Line-by-line searching does not need it, since
    // each line is then a subject of its own.
    if (caly_tekst)
        o |= QRegularExpression::MultilineOption;
    return o;
}

// A line break typed into a multi-line pattern stands for any line break.
QString wzorzec_wieloliniowy(const QString &wzorzec)
{
    QString w;
    w.reserve(wzorzec.size() + 16);
    // Line ends are CR, LF and CR LF for ^, $ and the dot as well.
    w += QStringLiteral("(*ANYCRLF)");
    for (qsizetype i = 0; i < wzorzec.size(); ++i) {
        const QChar c = wzorzec[i];
        if (koniec_linii(c)) {
            // CR LF is consumed as one break; otherwise the pattern would demand two breaks in a
            // row.
            if (c == QLatin1Char('\r') && i + 1 < wzorzec.size() && wzorzec[i + 1] == QLatin1Char('\n'))
                ++i;
            w += QStringLiteral("(?:\\r\\n|\\r|\\n)");
        } else {
            w += c;
        }
    }
    return w;
}

// One piece of a replacement template: either literal text or the number of a group to insert,
// where 0 is the whole match.
struct CzescSzablonu {
    QString tekst;
    int grupa = -1; // -1: literal text
};

// Splits a template into literals and group references. "a$12" gives "a", group 1 and "2", because
// the short form takes one digit; "${12}" means group 12. Only "\\" and "\$" are escapes, so any
// other backslash stays as typed.
QList<CzescSzablonu> rozbierz_szablon(const QString &s)
{
    QList<CzescSzablonu> czesci;
    QString dosl;
    // Ends the literal collected so far, so that it comes out before the group that follows; empty
    // literals are not stored.
    auto zamknij = [&] {
        if (!dosl.isEmpty())
            czesci.append({dosl, -1});
        dosl.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\') && i + 1 < s.size()
            && (s[i + 1] == QLatin1Char('\\') || s[i + 1] == QLatin1Char('$'))) {
            dosl += s[++i];
        } else if (c == QLatin1Char('$') && i + 1 < s.size() && s[i + 1].isDigit()
                   && s[i + 1].unicode() < 128) {
            zamknij();
            czesci.append({QString(), s[++i].unicode() - '0'});
        } else if (c == QLatin1Char('$') && i + 1 < s.size() && s[i + 1] == QLatin1Char('{')) {
            const qsizetype z = s.indexOf(QLatin1Char('}'), i + 2);
            bool ok = false;
            // The comparison covers both a missing "}" (-1) and an empty "${}". When no valid
            // number is found, only the "$" is added as text and the loop goes on with the rest,
            // so "${x}" comes out unchanged.
            const int n = z > i + 2 ? s.mid(i + 2, z - i - 2).toInt(&ok) : 0;
            if (ok && n >= 0) {
                zamknij();
                czesci.append({QString(), n});
                i = z;
            } else {
                dosl += c;
            }
        } else {
            dosl += c;
        }
    }
    zamknij();
    return czesci;
}

} // namespace

QString z_koncami_crlf(const QString &tekst)
{
    QString t = tekst;
    // The order matters: all breaks are reduced to LF first and expanded afterwards. Starting with
    // the single CR would turn one CR LF into two breaks. "a\r\nb\rc" becomes "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void sprawdz_wyrazenie(const QString &wzorzec, bool wieloliniowe)
{
    // Letter case has no effect on whether a pattern is valid, so a fixed case option will do.
    QRegularExpression w(wzorzec, opcje_wzorca(ssoMatchCase, wieloliniowe));
    if (!w.isValid())
        throw BladWzorca(opis_bledu(w).toStdString());
}

// Sets up one search, throwing BladWzorca for an invalid expression. The multi-line option has
// effect only together with ssoRegExpr. A plain search returns early and leaves wzorzec_ unused.
Wyszukiwarka::Wyszukiwarka(const QString &szukany, quint32 opcje)
    : szukany_(szukany), opcje_(opcje), wyrazenie_(opcje & ssoRegExpr),
      wieloliniowe_((opcje & ssoRegExpr) && (opcje & ssoRegExprMultiLine))
{
    if (!wyrazenie_)
        return;
    // Checked as typed first, so the error position is the user's.
    sprawdz_wyrazenie(szukany, wieloliniowe_);
    wzorzec_ = QRegularExpression(wieloliniowe_ ? wzorzec_wieloliniowy(szukany) : szukany,
                                  opcje_wzorca(opcje, wieloliniowe_));
    if (!wzorzec_.isValid())
        throw BladWzorca(opis_bledu(wzorzec_).toStdString());
    // Compiles the pattern now rather than during the matching, as it may be applied to many
    // lines.
    wzorzec_.optimize();
}

// Looks only at the characters just outside the match, so "kot" is refused in "kotek" and "kot_1"
// but accepted in "(kot)". The edges of the text count as boundaries.
bool Wyszukiwarka::cale_slowo(QStringView t, qsizetype poczatek, qsizetype koniec) const
{
    if (!(opcje_ & ssoWholeWord))
        return true;
    if (poczatek > 0 && znak_slowa(t[poczatek - 1]))
        return false;
    if (koniec < t.size() && znak_slowa(t[koniec]))
        return false;
    return true;
}

// Spares repeated searches of one long text the UTF-16 check on every match. A text is recognised
// by address and length, so its characters must stay the same between calls. Only a well-formed
// text is remembered; for another one the library's own check stays on.
QRegularExpression::MatchOptions Wyszukiwarka::opcje_dopasowania(QStringView t) const
{
    if (t.data() == sprawdzony_ && t.size() == sprawdzony_rozmiar_)
        return QRegularExpression::DontCheckSubjectStringMatchOption;
    // Well-formed UTF-16: no surrogate without its partner.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
            ++i;
        else if (t[i].isSurrogate())
            return QRegularExpression::NoMatchOption;
    }
    sprawdzony_ = t.data();
    sprawdzony_rozmiar_ = t.size();
    return QRegularExpression::DontCheckSubjectStringMatchOption;
}

// Searches one subject, which runs from poczatek_linii to koniec, starting at od. The subject
// begins at the line start even when od is further on, so ^ and lookbehind see the real beginning.
// It ends at koniec, so a match cannot run beyond the range. Results are offsets in the whole
// text.
Dopasowanie Wyszukiwarka::w_linii(QStringView t, qsizetype poczatek_linii, qsizetype od,
                                  qsizetype koniec, bool puste) const
{
    const QStringView linia = t.sliced(poczatek_linii, koniec - poczatek_linii);
    // A whole text is checked once; a single line is short enough to let
    // the library check it.
    const QRegularExpression::MatchOptions opcje =
        wieloliniowe_ ? opcje_dopasowania(t) : QRegularExpression::NoMatchOption;
    qsizetype p = od - poczatek_linii;
    while (p <= linia.size()) {
        QRegularExpressionMatch m = wzorzec_.match(linia, p, QRegularExpression::NormalMatch, opcje);
        if (!m.hasMatch())
            return {};
        const qsizetype s = m.capturedStart(), e = m.capturedEnd();
        // The word test uses `t`, not the cut subject, so a letter just behind the range still
        // counts as a neighbour.
        if ((s == e && !puste) || !cale_slowo(t, poczatek_linii + s, poczatek_linii + e)) {
            // Goes on just behind the start of the refused match, not behind its end, so a later
            // match overlapping it can still be found.
            p = s + krok(linia, s);
            continue;
        }
        return {poczatek_linii + s, e - s, m};
    }
    return {};
}

Dopasowanie Wyszukiwarka::w_zakresie(QStringView t, qsizetype od, qsizetype koniec, bool puste) const
{
    // An empty search text or an impossible range finds nothing instead of failing.
    if (szukany_.isEmpty() || od < 0 || od > koniec || koniec > t.size())
        return {};
    if (!wyrazenie_) {
        const Qt::CaseSensitivity cs = (opcje_ & ssoMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Cutting at koniec keeps the whole match inside the range, while positions remain valid
        // for `t`.
        const QStringView zakres = t.first(koniec);
        qsizetype p = od;
        while (true) {
            const qsizetype i = zakres.indexOf(QStringView(szukany_), p, cs);
            if (i < 0)
                return {};
            if (cale_slowo(t, i, i + szukany_.size()))
                return {i, szukany_.size(), {}};
            p = i + 1;
        }
    }
    if (wieloliniowe_)
        return w_linii(t, 0, od, koniec, puste);
    // The search may begin in the middle of a line, but the line start is needed for ^; from the
    // second line on both positions are the same.
    qsizetype linia = poczatek_linii(t, od);
    qsizetype p = od;
    while (linia <= koniec) {
        const qsizetype kl = koniec_tekstu_linii(t, linia);
        if (p <= kl) {
            Dopasowanie d = w_linii(t, linia, p, std::min(kl, koniec), puste);
            if (d.znalezione())
                return d;
        }
        const qsizetype nast = nastepna_linia(t, kl);
        // If nothing was skipped, the text has ended. A line starting exactly at koniec is still
        // tried, because an empty match can stand there.
        if (nast == kl || nast > koniec) // no further line within the range
            return {};
        linia = p = nast;
    }
    return {};
}

Dopasowanie Wyszukiwarka::nastepne(QStringView t, qsizetype od, qsizetype koniec, bool puste) const
{
    return w_zakresie(t, od, koniec, puste);
}

// Finds the last match between poczatek and do_. Plain text is searched from the back, so "aa" in
// "aaa" is found at 1. Expressions are matched forwards and the last result taken: for \d+ in "a
// 123" that is "123", not just "3".
Dopasowanie Wyszukiwarka::poprzednie(QStringView t, qsizetype poczatek, qsizetype do_, bool puste) const
{
    if (szukany_.isEmpty() || poczatek < 0 || poczatek > do_ || do_ > t.size())
        return {};
    if (!wyrazenie_) {
        const Qt::CaseSensitivity cs = (opcje_ & ssoMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QStringView zakres = t.first(do_);
        qsizetype od = zakres.size() - szukany_.size();
        // Also covers a range shorter than the search text, and keeps `od` from going negative,
        // which lastIndexOf would count from the end.
        while (od >= poczatek) {
            const qsizetype i = zakres.lastIndexOf(QStringView(szukany_), od, cs);
            if (i < poczatek)
                return {};
            if (cale_slowo(t, i, i + szukany_.size()))
                return {i, szukany_.size(), {}};
            od = i - 1;
        }
        return {};
    }
    if (!wieloliniowe_) {
        // Line by line from the end, the last match of the first line that has one.
        qsizetype kl = do_;
        while (true) {
            // The first line is cut at poczatek, yet ^ cannot match at the cut, since w_zakresie
            // looks up the true line start again.
            const qsizetype linia = std::max(poczatek_linii(t, kl), poczatek);
            Dopasowanie ostatnie;
            for (const Dopasowanie &d : wszystkie(t, linia, std::min(kl, do_), puste))
                ostatnie = d;
            if (ostatnie.znalezione())
                return ostatnie;
            if (linia <= poczatek)
                return {};
            // Back over the line break in front of this line.
            kl = linia - 1;
            // Between CR and LF would be a false empty line, so the position moves back to the CR,
            // where the previous line's text ends.
            if (kl > 0 && t[kl] == QLatin1Char('\n') && t[kl - 1] == QLatin1Char('\r'))
                --kl;
            if (kl < poczatek)
                return {};
        }
    }
    // A multi-line match can cross lines, so the range cannot be taken in pieces and is searched
    // as a whole.
    Dopasowanie ostatnie;
    for (const Dopasowanie &d : wszystkie(t, poczatek, do_, puste))
        ostatnie = d;
    return ostatnie;
}

QList<Dopasowanie> Wyszukiwarka::wszystkie(QStringView t, qsizetype od, qsizetype koniec, bool puste) const
{
    QList<Dopasowanie> wynik;
    qsizetype p = od;
    while (p <= koniec) {
        Dopasowanie d = w_zakresie(t, p, koniec, puste);
        if (!d.znalezione())
            break;
        // Matches do not overlap. An empty one moves on by a whole character or line break,
        // otherwise it would be found again for ever.
        p = d.dlugosc > 0 ? d.koniec() : d.poczatek + krok(t, d.poczatek);
        wynik.append(std::move(d));
    }
    return wynik;
}

// In a plain search the template is used as it is, so "$1" stays literal. In an expression a group
// that took no part in the match inserts nothing.
QString Wyszukiwarka::zamiennik(const Dopasowanie &d, const QString &szablon) const
{
    if (!wyrazenie_)
        return szablon;
    QString wynik;
    for (const CzescSzablonu &c : rozbierz_szablon(szablon))
        wynik += c.grupa < 0 ? c.tekst : d.wynik.captured(c.grupa);
    return wynik;
}

// Throws for a group number the pattern does not have; $0 always passes. Callers run it before
// replacing, so a bad template leaves the text unchanged.
void Wyszukiwarka::sprawdz_zamiennik(const QString &szablon) const
{
    if (!wyrazenie_)
        return;
    for (const CzescSzablonu &c : rozbierz_szablon(szablon))
        if (c.grupa > wzorzec_.captureCount())
            throw BladWzorca(
                QStringLiteral("Odwołanie do nieistniejącej grupy: $%1").arg(c.grupa).toStdString());
}

// Replaces all matches in a string and returns their number; without a match the string is left as
// it was. Replacing the expression a* with "x" in "baaac" matches at 0, 1 to 4, 4 and 5, which
// gives "xbxxcx" and 4.
qsizetype zamien_wszystko(QString &tekst, const QString &szukany, const QString &zamiennik,
                          quint32 opcje)
{
    const Wyszukiwarka w(szukany, opcje);
    w.sprawdz_zamiennik(zamiennik);
    QString wynik;
    qsizetype p = 0, ile = 0, skopiowane = 0;
    while (p <= tekst.size()) {
        const Dopasowanie d = w.nastepne(tekst, p, tekst.size(), true);
        if (!d.znalezione())
            break;
        // skopiowane is kept apart from `p` because after an empty match the search skips a
        // character that still has to be copied.
        wynik += QStringView(tekst).sliced(skopiowane, d.poczatek - skopiowane);
        wynik += w.zamiennik(d, zamiennik);
        skopiowane = d.koniec();
        p = d.dlugosc > 0 ? d.koniec() : d.poczatek + krok(tekst, d.poczatek);
        ++ile;
    }
    if (ile) {
        wynik += QStringView(tekst).sliced(skopiowane);
        tekst = wynik;
    }
    return ile;
}

namespace {

void zaznacz(TSynEdit &e, qsizetype poczatek, qsizetype koniec, bool wstecz)
{
    if (wstecz)
        e.setSelection(int(koniec), int(poczatek));
    else
        e.setSelection(int(poczatek), int(koniec));
}

// The matches were found in the text as it was before the question: it
// stays so until the answer.
TSynReplaceAction zapytaj(TSynEdit &e, const PytanieOZamiane &pytanie)
{
    const TSynEdit::Wstrzymanie staly(&e);
    return pytanie(e);
}

} // namespace

// Runs a search or replacement in the editor and returns how many matches were handled. This is
// not the number replaced: a match that the user skips counts as well. An invalid pattern or
// template throws before the editor is touched.
int SearchReplace(TSynEdit &e, const QString &szukany, const QString &zamiennik, quint32 opcje,
                  const PytanieOZamiane &pytanie)
{
    const Wyszukiwarka w(szukany, opcje);
    const bool zamiana = opcje & (ssoReplace | ssoReplaceAll);
    if (zamiana)
        w.sprawdz_zamiennik(zamiennik);
    const QString tekst = e.Text();
    const bool wstecz = opcje & ssoBackwards;
    // The range [a, b] starts as the whole text. Without ssoEntireScope it begins at the caret
    // going forwards, or ends there going backwards. ssoSelectedOnly without a selection falls
    // back to these rules.
    qsizetype a = 0, b = tekst.size();
    if ((opcje & ssoSelectedOnly) && e.SelAvail()) {
        // The selection is the range; the caret does not count then.
        a = e.SelStart();
        b = e.SelEnd();
    } else if (!(opcje & ssoEntireScope)) {
        qsizetype biezaca = e.CaretPos();
        if ((opcje & ssoFindContinue) && e.SelAvail())
            biezaca = wstecz ? e.SelStart() : e.SelEnd();
        (wstecz ? b : a) = biezaca;
    }

    if (!zamiana) {
        const Dopasowanie d = wstecz ? w.poprzednie(tekst, a, b) : w.nastepne(tekst, a, b);
        if (!d.znalezione())
            return 0;
        zaznacz(e, d.poczatek, d.koniec(), wstecz);
        return 1;
    }

    // Without a question to call, ssoPrompt has no effect and replacing goes ahead unasked.
    const bool pytaj = (opcje & ssoPrompt) && pytanie;
    if (!(opcje & ssoReplaceAll)) {
        const Dopasowanie d = wstecz ? w.poprzednie(tekst, a, b, true) : w.nastepne(tekst, a, b, true);
        if (!d.znalezione())
            return 0;
        TSynReplaceAction akcja = TSynReplaceAction::raReplace;
        if (pytaj) {
            zaznacz(e, d.poczatek, d.koniec(), wstecz);
            akcja = zapytaj(e, pytanie);
        }
        if (akcja == TSynReplaceAction::raReplace || akcja == TSynReplaceAction::raReplaceAll) {
            e.setSelection(int(d.poczatek), int(d.koniec()));
            e.setSelText(w.zamiennik(d, zamiennik));
            // With the caret in front of the new text, the next backward search from the caret
            // does not run into the replacement.
            if (wstecz)
                e.setCaretPos(int(d.poczatek));
        }
        return 1;
    }

    if (!pytaj) {
        // Every match in one pass over the text, applied as one undo step.
        // Only what differs is rewritten, so lines, and bookmarks on them,
        // that a match and its replacement share stay as they are.
        QList<TSynEdit::Zamiana> zamiany;
        qsizetype p = a, przesuniecie = 0, ile = 0, koniec_ostatniej = -1, poczatek_pierwszej = -1;
        // Runs forwards even for a backward replacement; the direction then decides only where the
        // caret ends.
        while (p <= b) {
            const Dopasowanie d = w.nastepne(tekst, p, b, true);
            if (!d.znalezione())
                break;
            if (++ile == 1)
                poczatek_pierwszej = d.poczatek;
            const QString r = w.zamiennik(d, zamiennik);
            // The shift turns old offsets into new ones. Replacing "a" with "bcd" in "a-a" shifts
            // by 2 and then 4, so the last replacement ends at 3 + 4 = 7. The first match needs no
            // shift, as nothing before it changes.
            przesuniecie += r.size() - d.dlugosc;
            koniec_ostatniej = d.koniec() + przesuniecie;
            const QStringView stary = QStringView(tekst).sliced(d.poczatek, d.dlugosc);
            const qsizetype przod = wspolny_poczatek(stary, r);
            // The tail is measured on what the common start leaves over, so the two never overlap.
            // For "color" to "colour" the start is 4 and the tail 1, and only "u" is inserted. A
            // replacement equal to its match adds no change but is still counted.
            const qsizetype tyl = wspolny_koniec(stary.sliced(przod), QStringView(r).sliced(przod));
            if (przod + tyl < std::max(stary.size(), r.size()))
                zamiany.append({int(d.poczatek + przod), int(d.koniec() - tyl),
                                r.mid(przod, r.size() - przod - tyl)});
            p = d.dlugosc > 0 ? d.koniec() : d.poczatek + krok(tekst, d.poczatek);
        }
        if (ile == 0)
            return 0;
        e.zamien_zakresy(tekst, zamiany);
        // Forwards the caret ends behind the last replacement, backwards in
        // front of the first.
        e.setCaretPos(int(wstecz ? poczatek_pierwszej : koniec_ostatniej));
        return int(ile);
    }

    // Asking before each one: the matches of the text as it was, each shown
    // selected where it now stands.
    QList<Dopasowanie> lista = w.wszystkie(tekst, a, b, true);
    // The list is built forwards for both directions, so going backwards visits the same matches
    // in reverse.
    if (wstecz)
        std::reverse(lista.begin(), lista.end());
    int licznik = 0;
    qsizetype przesuniecie = 0;
    e.BeginUndoBlock();
    for (const Dopasowanie &d : lista) {
        ++licznik;
        const qsizetype s = d.poczatek + przesuniecie;
        zaznacz(e, s, s + d.dlugosc, wstecz);
        const TSynReplaceAction akcja = zapytaj(e, pytanie);
        // Leaves the loop rather than the function, so the undo block is still closed; the
        // cancelled match is already in the count.
        if (akcja == TSynReplaceAction::raCancel)
            break;
        if (akcja == TSynReplaceAction::raSkip)
            continue;
        const QString r = w.zamiennik(d, zamiennik);
        e.setSelection(int(s), int(s + d.dlugosc));
        e.setSelText(r);
        if (wstecz)
            e.setCaretPos(int(s));
        else
            przesuniecie += r.size() - d.dlugosc;
    }
    e.EndUndoBlock();
    return licznik;
}

} // namespace marlune
