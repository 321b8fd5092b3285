/*
 * Turns what the dialogs collect into HTML text and checks it beforehand. The sprawdz_ functions
 * return a refusal with a message and a field number, or an empty one when the input will do; the
 * tekst_ functions then build the markup, some returning a Wstawka that also carries the caret's
 * offset in the text. They share a few helpers: atrybut drops empty attributes, wartosc escapes a
 * value unless the document is PHP, and zakoduj makes percent triples. The rest gathers anchor
 * labels from a document and serves the constant tables of protocols, messengers, frame layouts
 * and media types. No function here keeps state between calls apart from those tables.
 */
#include "TekstyKreatorow.h"

#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"

#include <algorithm>
#include <vector>

namespace odsylacze {

namespace {

// The leading blank belongs to the attribute, so an empty value leaves no trace: "class" with
// "menu" gives a blank and class="menu", with an empty value nothing. `w` is pasted as it is and
// must be escaped by the caller.
QString atrybut(const char *nazwa, const QString &w)
{
    if (w.isEmpty())
        return QString();
    return QLatin1Char(' ') + QLatin1String(nazwa) + QStringLiteral("=\"") + w + QLatin1Char('"');
}

// The upper four bits pick the first digit and the lower four the second: 0x2F gives 2 and 15,
// hence "%2F".
QString procent(uchar b)
{
    static const char cyfry[] = "0123456789ABCDEF";
    QString w(3, QLatin1Char('%'));
    w[1] = QLatin1Char(cyfry[b >> 4]);
    w[2] = QLatin1Char(cyfry[b & 15]);
    return w;
}

// Every ASCII character for which `koduj` holds as a percent triple; a
// character beyond ASCII as the triples of its UTF-8 bytes when `koduj`
// holds for 0x80, else as it stands.
template <typename F>
QString zakoduj(const QString &tekst, F koduj)
{
    QString w;
    w.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar z = tekst.at(i);
        if (z.unicode() < 0x80) {
            if (koduj(uchar(z.unicode())))
                w += procent(uchar(z.unicode()));
            else
                w += z;
            continue;
        }
        qsizetype dl = 1;
        // A character beyond the basic plane takes two QChars, and they must be converted together
        // because half a pair has no UTF-8 form.
        if (z.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate())
            dl = 2;
        const QString znak = tekst.mid(i, dl);
        // The loop adds the last step itself, so only the extra half of a pair is skipped here.
        i += dl - 1;
        if (!koduj(uchar(0x80))) {
            w += znak;
            continue;
        }
        // One triple for each byte: "ł" is C5 82 in UTF-8 and becomes "%C5%82".
        for (char b : znak.toUtf8())
            w += procent(uchar(b));
    }
    return w;
}

} // namespace

// In a PHP document the value may be code, which escaping would break, so it passes unchanged.
QString wartosc(const QString &tekst, bool php)
{
    return php ? tekst : wartosc_atrybutu(tekst);
}

// --- link -------------------------------------------------------------------

const QStringList &przedrostki_protokolow()
{
    // Each entry is a complete prefix, because sprawdz_adres_odsylacza compares the whole address
    // with it to find one that has nothing after the protocol.
    static const QStringList p = {
        QStringLiteral("http://"),   QStringLiteral("https://"), QStringLiteral("ftp://"),
        QStringLiteral("mailto:"),   QStringLiteral("news:"),    QStringLiteral("newsrc://"),
        QStringLiteral("gopher://"), QStringLiteral("telnet://"), QStringLiteral("wais://"),
        QStringLiteral("nntp://"),   QStringLiteral("ssh://"),   QStringLiteral("javascript:")};
    return p;
}

namespace {

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters stay as they are and the
// locale plays no part.
inline char mala(char z)
{
    return (z >= 'A' && z <= 'Z') ? char(z + ('a' - 'A')) : z;
}

// The bytes before `koniec` (exclusive) read `wzor` (lower case), letter
// case ignored, not reaching before `od`.
bool konczy_sie(const char *d, qsizetype od, qsizetype koniec, const char *wzor, qsizetype dl)
{
    // Keeps the comparison within the current line: with five bytes on the line a pattern of seven
    // cannot match, and nothing before `od` is read.
    if (koniec - dl < od)
        return false;
    for (qsizetype k = 0; k < dl; ++k)
        if (mala(d[koniec - dl + k]) != wzor[k])
            return false;
    return true;
}

qsizetype znajdz(const char *d, qsizetype od, qsizetype koniec, char z)
{
    // An empty range is answered here, so a start already past the line's end does not turn into a
    // huge size_t length.
    if (od >= koniec)
        return -1;
    const void *p = memchr(d + od, z, size_t(koniec - od));
    // The offset counts from `d`, not from `od`, so callers can use it directly as an index.
    return p ? static_cast<const char *>(p) - d : -1;
}

// The value that follows a prefix ending at `s`, on the line ending at
// `koniec`, read as pobierz_etykiete2 reads it.
QString wartosc_po(const char *d, qsizetype s, qsizetype koniec)
{
    if (s >= koniec)
        return QString();
    qsizetype a = s, b = -1;
    // A value in single quotes is taken exactly between them. If the closing quote is not on this
    // line, the value is empty.
    if (d[s] == '\'') {
        b = znajdz(d, s + 1, koniec, '\'');
        if (b < 0)
            return QString();
        return QString::fromUtf8(d + s + 1, b - s - 1);
    }
    if (d[s] == '"') {
        b = znajdz(d, s + 1, koniec, '"');
    } else {
        // Without quotes the value ends at the nearer of a blank and a closing bracket. The search
        // starts one byte in, so the first byte always belongs to the value.
        const qsizetype blank = znajdz(d, s + 1, koniec, ' ');
        const qsizetype zamkniecie = znajdz(d, s + 1, koniec, '>');
        b = blank < 0 ? zamkniecie : zamkniecie < 0 ? blank : std::min(blank, zamkniecie);
    }
    // No end was found on the line, so the value is not guessed from what follows.
    if (b < 0)
        return QString();
    // For a value in double quotes `a` is still at the opening quote: for "top" it moves from 0 to
    // 1 while `b` is 4, leaving the three letters.
    if (a < b && d[a] == '"')
        ++a;
    // Matters for a value without an opening quote: for top" before the closing bracket `b` goes
    // from 4 to 3 and the stray quote is dropped.
    if (a < b && d[b - 1] == '"')
        --b;
    return QString::fromUtf8(d + a, b - a);
}

} // namespace

// Returns the labels with "#" in front, sorted without regard to letter case and without repeats.
// Matches are buffered as offsets until their line ends, because a value may not run past the
// line; then they are read, grouped by kind and added to the result.
QStringList zbierz_etykiety(QByteArrayView utf8)
{
    // One pass: every "=" is looked at from behind, so a long document is
    // read once whatever it holds.
    const char *d = utf8.data();
    const qsizetype n = utf8.size();
    QStringList zebrane;
    // Within a line "<a name=" comes first, then "<a id=", then " id=".
    QStringList rodzaje[3];
    // Start of the current line; the patterns may not reach back over it.
    qsizetype poczatek = 0;
    auto zamknij_linie = [&] {
        for (QStringList &r : rodzaje) {
            zebrane += r;
            r.clear();
        }
    };
    struct Trafienie {
        qsizetype koniec; // after "="
        int rodzaj;
    };
    std::vector<Trafienie> linia;
    // Runs one step past the data and treats that step as a line break, so a last line without one
    // is closed like the others.
    for (qsizetype i = 0; i <= n; ++i) {
        const char z = i < n ? d[i] : '\n';
        if (z == '\n' || z == '\r') {
            for (const Trafienie &t : linia) {
                const QString w = wartosc_po(d, t.koniec, i);
                // Only the two anchor kinds are filtered: a value containing "href" in any letter
                // case is left out, while a plain id is kept whatever it holds.
                if (t.rodzaj < 2 && w.contains(QLatin1String("href"), Qt::CaseInsensitive))
                    continue;
                rodzaje[t.rodzaj] << QLatin1Char('#') + w;
            }
            linia.clear();
            zamknij_linie();
            // With CR LF the LF closes a second, empty line, which adds nothing.
            poczatek = i + 1;
            continue;
        }
        if (z != '=')
            continue;
        // The order of the tests matters: the text of an anchor's id also ends in " id", so the
        // longer pattern must come first or every such anchor would be filed as kind 2. The blank
        // in the last pattern keeps out names that merely end in id, such as "data-id".
        if (konczy_sie(d, poczatek, i, "<a name", 7))
            linia.push_back({i + 1, 0});
        else if (konczy_sie(d, poczatek, i, "<a id", 5))
            linia.push_back({i + 1, 1});
        else if (konczy_sie(d, poczatek, i, " id", 3))
            linia.push_back({i + 1, 2});
    }
    // Each label is folded once; comparing folded keys is far cheaper than
    // folding both sides in every comparison of the sort. The sort is
    // stable, so of labels equal but for letter case the one met first
    // stays.
    struct Wpis {
        // The folded key serves sorting and comparing; the index leads back to the label as it was
        // written.
        QString klucz;
        qsizetype indeks;
    };
    std::vector<Wpis> wpisy;
    wpisy.reserve(size_t(zebrane.size()));
    for (qsizetype i = 0; i < zebrane.size(); ++i)
        wpisy.push_back({zebrane[i].toCaseFolded(), i});
    std::stable_sort(wpisy.begin(), wpisy.end(),
                     [](const Wpis &a, const Wpis &b) { return a.klucz < b.klucz; });
    QStringList wynik;
    wynik.reserve(zebrane.size());
    // Equal keys are neighbours after the sort, so comparing with the previous one is enough.
    // "#Top" followed later by "#top" share the key "#top", and only "#Top" goes into the result.
    for (size_t i = 0; i < wpisy.size(); ++i)
        if (i == 0 || wpisy[i].klucz != wpisy[i - 1].klucz)
            wynik << zebrane[wpisy[i].indeks];
    return wynik;
}

Odmowa sprawdz_adres_odsylacza(const QString &adres)
{
    // The checks look at the address after the same conversion that tekst_odsylacza applies, not
    // at the raw text.
    const QString a = zamien_niedozwolone_znaki_na_encje(adres);
    bool sam_przedrostek = false;
    for (const QString &p : przedrostki_protokolow())
        sam_przedrostek = sam_przedrostek || a.toUpper() == p.toUpper();
    if (a.isEmpty() || sam_przedrostek)
        return {QStringLiteral("Nie wpisano adresu URL lub etykiety."), 0};
    // The first seven characters are the length of "mailto:". Both signs must occur somewhere
    // after the conversion, so "mailto:a@host" is refused for want of a dot.
    if (a.left(7).compare(QLatin1String("mailto:"), Qt::CaseInsensitive) == 0
        && (!a.contains(QLatin1Char('@')) || !a.contains(QLatin1Char('.'))))
        return {QStringLiteral("Niepoprawny adres e-mail."), 0};
    // An empty refusal means the address is accepted.
    return {};
}

// The link's content is built first, as either an image or a text, and the start tag afterwards;
// the caret's offset can be worked out only when both lengths are known.
Wstawka tekst_odsylacza(const Odsylacz &o)
{
    QString tresc;
    // Stays at -1 unless there is an image, for which the caret goes between the quotes of its
    // empty alt.
    qsizetype kursor_w_tresci = -1;
    if (!o.obrazek.isEmpty()) {
        // `rozmiar` stands directly before "alt", so when it is not empty it must end with its own
        // blank.
        tresc = QStringLiteral("<img src=\"") + wartosc(o.obrazek, o.php)
                + QStringLiteral("\" style=\"border: 0\" ") + o.rozmiar + QStringLiteral("alt=\"");
        kursor_w_tresci = tresc.size();
        tresc += QLatin1Char('"') + o.zamkniecie + QLatin1Char('>');
    } else {
        tresc = zamien_niedozwolone_znaki_na_encje2(o.tekst);
    }
    QString t = QStringLiteral("<a href=\"")
                + wartosc(zamien_niedozwolone_znaki_na_encje(o.adres), o.php) + QLatin1Char('"')
                + (o.z_celem ? atrybut("target", wartosc(o.cel, o.php)) : QString())
                + atrybut("class", wartosc(o.klasa, o.php))
                + atrybut("title", wartosc(zamien_niedozwolone_znaki_na_encje(o.opis), o.php))
                + QLatin1Char('>');
    Wstawka w;
    // The position inside the content is shifted by the length of the start tag. With no image and
    // no text the caret goes between the tags; with address "a" and no other attributes that is
    // offset 12. When there is a text, the default of Wstawka stands.
    if (kursor_w_tresci >= 0)
        w.kursor = t.size() + kursor_w_tresci;
    else if (tresc.isEmpty())
        w.kursor = t.size();
    w.tekst = t + tresc + QStringLiteral("</a>");
    return w;
}

// --- mailto link -------------------------------------------------------------

bool poprawny_adres_email(const QString &adres)
{
    // A rough test only: one "@" and one dot anywhere, in either order.
    return adres.contains(QLatin1Char('@')) && adres.contains(QLatin1Char('.'));
}

QString zakoduj_element_url(const QString &tekst)
{
    // A typed line break is one CR LF whatever the field gave.
    QString t = tekst;
    // The order matters. CR LF is reduced to LF first; if lone CRs were replaced before that, one
    // typed break would turn into two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    static const QByteArray znaki("\"%<>[\\]^`{|}#&+/:;=?@");
    // Since 0x80 satisfies the condition, letters beyond ASCII are encoded too. A blank becomes
    // "%20", a line break "%0D%0A", and the percent sign is in the list, so a typed "%20" comes
    // out as "%2520" and reads back as typed.
    return zakoduj(t, [](uchar b) { return b <= 32 || b >= 127 || znaki.contains(char(b)); });
}

QString zakoduj_adres(const QString &adres)
{
    // "@" is missing from the list because it separates the parts of an address, while "?" and "&"
    // are in it because they would start or split the query of the link. The test for 127 is an
    // equality, so 0x80 fails it and non-ASCII letters pass.
    static const QByteArray znaki("\"%<>&?#");
    // Letters beyond ASCII stay letters.
    return zakoduj(adres, [](uchar b) { return b <= 32 || b == 127 || znaki.contains(char(b)); });
}

// The fields are tested from top to bottom and the first fault is returned with the field's
// number. Only the recipient is required; the copies are checked when filled in.
Odmowa sprawdz_odsylacz_pocztowy(const OdsylaczPocztowy &o)
{
    if (o.odbiorca.isEmpty())
        return {QStringLiteral("Nie wpisano adresu e-mail odbiorcy wiadomości."), 1};
    if (!poprawny_adres_email(o.odbiorca))
        return {QStringLiteral("Niepoprawny adres e-mail odbiorcy wiadomości."), 1};
    if (!o.kopia.isEmpty() && !poprawny_adres_email(o.kopia))
        return {QStringLiteral("Niepoprawny adres e-mail odbiorcy kopii wiadomości."), 2};
    if (!o.ukryta_kopia.isEmpty() && !poprawny_adres_email(o.ukryta_kopia))
        return {QStringLiteral("Niepoprawny adres e-mail odbiorcy ukrytej kopii wiadomości."), 3};
    return {};
}

Wstawka tekst_odsylacza_pocztowego(const OdsylaczPocztowy &o)
{
    // In PHP the addresses may be code and stay as typed.
    auto adres = [&](const QString &a) { return o.php ? a : zakoduj_adres(a); };
    QString zapytanie;
    auto dodaj = [&](const char *klucz, const QString &w) {
        // The first parameter opens the query with "?", the later ones follow an ampersand written
        // as an entity, because all this stands inside an attribute. Subject "A b" and body "c"
        // give ?subject=A%20b, the entity, then body=c.
        zapytanie += (zapytanie.isEmpty() ? QStringLiteral("?") : QStringLiteral("&amp;"))
                     + QLatin1String(klucz) + QLatin1Char('=') + w;
    };
    if (!o.temat.isEmpty())
        dodaj("subject", zakoduj_element_url(o.temat));
    if (!o.kopia.isEmpty())
        dodaj("cc", adres(o.kopia));
    if (!o.ukryta_kopia.isEmpty())
        dodaj("bcc", adres(o.ukryta_kopia));
    if (!o.tresc.isEmpty())
        dodaj("body", zakoduj_element_url(o.tresc));
    const QString t = QStringLiteral("<a href=\"mailto:") + adres(o.odbiorca) + zapytanie
                      + QLatin1Char('"') + atrybut("class", wartosc(o.klasa, o.php))
                      + atrybut("title", wartosc(zamien_niedozwolone_znaki_na_encje(o.opis), o.php))
                      + QLatin1Char('>');
    const QString tresc = zamien_niedozwolone_znaki_na_encje(o.tekst);
    // With no link text the caret goes between the tags; -1 stands for no caret position.
    return {t + tresc + QStringLiteral("</a>"), tresc.isEmpty() ? t.size() : -1};
}

// --- anchor label ------------------------------------------------------------

QString tekst_etykiety(const QString &nazwa, const QString &tekst, bool atrybut_id, bool php)
{
    // The name is an attribute value and passes through `wartosc` as well; the visible text gets
    // the entity conversion only.
    return (atrybut_id ? QStringLiteral("<a id=\"") : QStringLiteral("<a name=\""))
           + wartosc(zamien_niedozwolone_znaki_na_encje(nazwa), php) + QStringLiteral("\">")
           + zamien_niedozwolone_znaki_na_encje(tekst) + QStringLiteral("</a>");
}

// --- messenger status badge --------------------------------------------------

const QList<Komunikator> &komunikatory()
{
    // The position of a row is its service number everywhere: in KreatoryOdsylaczy::identyfikator,
    // in the trail number 268 + index and in the registered handlers. Rows must not be reordered,
    // and a sixth would need its own identifier there. The third and fourth texts go before and
    // after the user's identifier in the image address; Skype has nothing after it.
    static const QList<Komunikator> k = {
        {"Status komunikatora GG", "MenuItem268Click",
         "http://status.gadu-gadu.pl/users/status.asp?id=", "&amp;styl=0", "Status GG"},
        {"Status komunikatora Tlen", "MenuItem269Click", "http://status.tlen.pl/?u=", "&amp;t=1",
         "Status Tlen"},
        {"Status komunikatora ICQ", "MenuItem270Click", "http://status.icq.com/online.gif?icq=",
         "&amp;img=5", "Status ICQ"},
        {"Status komunikatora Skype", "MenuItem271Click", "http://mystatus.skype.com/smallicon/", "",
         "Status Skype"},
        {"Status komunikatora Spik", "MenuItem272Click", "http://status.spik.pl/status.html?login=",
         "&amp;styl=0", "Status Spik"},
    };
    return k;
}

// The way back from a caption to the service number, by exact comparison. An unknown caption gives
// -1, which must not be passed on to tekst_statusu, as that indexes the table with it.
int komunikator(const QString &podpis)
{
    const QList<Komunikator> &k = komunikatory();
    for (int i = 0; i < k.size(); ++i)
        if (podpis == QString::fromUtf8(k[i].podpis))
            return i;
    return -1;
}

QString tekst_statusu(int usluga, const QString &identyfikator, const QString &zamkniecie)
{
    const Komunikator &k = komunikatory().at(usluga);
    // The identifier as typed: the user may mean an encoded form already.
    return QStringLiteral("<img src=\"") + QLatin1String(k.adres) + wartosc_atrybutu(identyfikator)
           + QLatin1String(k.po) + QStringLiteral("\" style=\"border: 0\" alt=\"")
           + QLatin1String(k.opis) + QLatin1Char('"') + zamkniecie + QLatin1Char('>');
}

// --- frameset ----------------------------------------------------------------

const UkladRamek &uklad_ramek(int numer)
{
    // Makes plain frames, whose name is filled in and whose nested part is empty.
    auto ramki = [](std::initializer_list<const char *> nazwy) {
        QList<ElementRamek> w;
        for (const char *n : nazwy)
            w.append({QString::fromLatin1(n), false, {}, {}});
        return w;
    };
    // Makes a nested frameset, marked by its empty frame name; tekst_ramek tells the two kinds
    // apart by that.
    auto zagniezdzony = [](bool wiersze, const char *rozmiary, QStringList nazwy) {
        return ElementRamek{QString(), wiersze, QString::fromLatin1(rozmiary), nazwy};
    };
    const QString g = QStringLiteral("gorna"), l = QStringLiteral("lewa"),
                  s = QStringLiteral("glowna"), p = QStringLiteral("prawa"),
                  d = QStringLiteral("dolna");
    // Ten layouts in the order of their numbers. True means rows and false columns, and the count
    // of sizes must match the count of elements that follow. Layout 1, for example, is a 20% row
    // with the frame "gorna" above a row split into a 25% column "lewa" and the remaining
    // "glowna".
    static const QList<UkladRamek> uklady = {
        {true, QStringLiteral("20%,*%"), ramki({"gorna"}) << zagniezdzony(false, "25%,*%", {l, s})},
        {false, QStringLiteral("25%,*%"), ramki({"lewa"}) << zagniezdzony(true, "20%,*%", {g, s})},
        {true, QStringLiteral("20%,*%"), ramki({"gorna", "glowna"})},
        {false, QStringLiteral("25%,*%"),
         ramki({"lewa"}) << zagniezdzony(true, "20%,*%,15%", {g, s, d})},
        {false, QStringLiteral("25%,*%"), ramki({"lewa", "glowna"})},
        {true, QStringLiteral("20%,*%,15%"), ramki({"gorna", "glowna", "dolna"})},
        {true, QStringLiteral("20%,*%"),
         ramki({"gorna"}) << zagniezdzony(false, "25%,*%,25%", {l, s, p})},
        {true, QStringLiteral("20%,*%,15%"),
         ramki({"gorna"}) << zagniezdzony(false, "25%,*%,25%", {l, s, p}) << ramki({"dolna"})},
        {true, QStringLiteral("20%,*%,15%"),
         ramki({"gorna"}) << zagniezdzony(false, "25%,*%", {l, s}) << ramki({"dolna"})},
        {false, QStringLiteral("*%,25%"), ramki({"glowna", "prawa"})},
    };
    // Numbers count from 1. One out of range takes the nearest layout: 0 gives the first, 11 the
    // tenth.
    return uklady.at(std::clamp(numer, 1, 10) - 1);
}

Wstawka tekst_ramek(const Ramki &r)
{
    static const char *suwaki[] = {"auto", "yes", "no"};
    // The clamp keeps the index inside the table: -1 reads as "auto" and 5 as "no".
    const QString przewijanie = QLatin1String(suwaki[std::clamp(r.suwaki, 0, 2)]);
    const QString skalowanie =
        r.bez_skalowania ? QStringLiteral("noresize=\"noresize\" ") : QString();
    // The frame's name serves as its source file too: "lewa" loads "lewa.html". In XHTML it is
    // written as id instead of name.
    auto ramka = [&](const QString &wciecie, const QString &nazwa) {
        const QString nazwy = QLatin1String(r.xhtml ? "id" : "name") + QStringLiteral("=\"")
                              + nazwa + QLatin1Char('"');
        return wciecie + QStringLiteral("<frame ") + skalowanie + nazwy + QStringLiteral(" src=\"")
               + nazwa + QStringLiteral(".html\" scrolling=\"") + przewijanie + QLatin1Char('"')
               + r.zamkniecie + QLatin1Char('>');
    };
    auto otwarcie = [](bool wiersze, const QString &rozmiary) {
        return (wiersze ? QStringLiteral("<frameset rows=\"") : QStringLiteral("<frameset cols=\""))
               + rozmiary + QStringLiteral("\">");
    };
    const UkladRamek &u = uklad_ramek(r.uklad);
    QStringList linie{otwarcie(u.wiersze, u.rozmiary)};
    for (const ElementRamek &e : u.zawartosc) {
        // A filled name is a plain frame; an empty one is a nested frameset, written with its own
        // frames two blanks deeper. The tables go only one level down, so no recursion is needed.
        if (!e.ramka.isEmpty()) {
            linie << ramka(QStringLiteral("  "), e.ramka);
            continue;
        }
        linie << QStringLiteral("  ") + otwarcie(e.wiersze, e.rozmiary);
        for (const QString &n : e.ramki)
            linie << ramka(QStringLiteral("    "), n);
        linie << QStringLiteral("  </frameset>");
    }
    // The line of four blanks leaves room for the text shown where frames are not supported.
    linie << QStringLiteral("  <noframes>") << QStringLiteral("    ")
          << QStringLiteral("  </noframes>") << QStringLiteral("</frameset>");
    // Offset 16 is the length of the opening up to and including the quote of the first attribute.
    // It is the same for rows and cols, both being four letters, so the caret stands before the
    // first size.
    return {linie.join(QLatin1Char('\n')), 16};
}

// --- marquee -----------------------------------------------------------------

Wstawka tekst_marquee(const Marquee &m)
{
    // Entry 0 of both tables only fills the place of "not chosen"; the range tests below leave the
    // attribute out for it and for a number past the end.
    static const char *zachowania[] = {"", "scroll", "slide", "alternate"};
    static const char *kierunki[] = {"", "left", "right", "up", "down"};
    QString t = QStringLiteral("<marquee");
    if (m.zachowanie > 0 && m.zachowanie < 4)
        t += atrybut("behavior", QLatin1String(zachowania[m.zachowanie]));
    if (m.kierunek > 0 && m.kierunek < 5)
        t += atrybut("direction", QLatin1String(kierunki[m.kierunek]));
    // The numbers have flags of their own because atrybut drops only empty texts: a 0 would be
    // written, so it cannot mean "not set".
    if (m.z_powtorzeniami)
        t += atrybut("loop", QString::number(m.powtorzenia));
    if (m.kolor != marlune::clNone)
        t += atrybut("style", QStringLiteral("background-color: ") + kod_koloru(m.kolor, m.rgb));
    if (m.ze_skokiem)
        t += atrybut("scrollamount", QString::number(m.skok));
    // The two attributes go together: without truespeed, browsers raise a delay below 60
    // milliseconds to 60.
    if (m.z_opoznieniem)
        t += atrybut("truespeed", QStringLiteral("truespeed"))
             + atrybut("scrolldelay", QString::number(m.opoznienie));
    t += QLatin1Char('>');
    // The caret goes between the tags, where the moving text is to be typed.
    return {t + QStringLiteral("</marquee>"), t.size()};
}

// --- Flash and media-player objects ------------------------------------------

QString tekst_flash(const ObiektFlash &f)
{
    static const char *jakosci[] = {"low", "high"};
    const QString adres = wartosc(f.adres, f.php);
    // A number other than 0 or 1 leaves the quality attribute out and so does not reach the table.
    const QString jakosc = (f.jakosc == 0 || f.jakosc == 1)
                               ? atrybut("quality", QLatin1String(jakosci[f.jakosc]))
                               : QString();
    const QString z = f.zamkniecie;
    // The address is written twice, as a parameter of the object and as the source of the embed
    // inside it, because a browser uses one or the other. Both come from the same escaped value.
    return QStringLiteral(
               "<object id=\"movie\" classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" "
               "codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/"
               "swflash.cab#version=6,0,0,0\" width=\"400\" height=\"300\">\n")
           + QStringLiteral("  <param name=\"movie\" value=\"") + adres + QLatin1Char('"') + z
           + QStringLiteral(">\n  <param name=\"loop\" value=\"")
           + (f.petla ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('"') + z
           + QStringLiteral(">\n  <embed src=\"") + adres + QLatin1Char('"') + jakosc
           + QStringLiteral(" width=\"400\" height=\"300\" name=\"movie\" "
                            "type=\"application/x-shockwave-flash\" "
                            "pluginspage=\"https://www.macromedia.com/go/getflashplayer\"")
           + z + QStringLiteral(">\n</object>");
}

QString tekst_odtwarzacza(const QString &adres_pliku, const QString &z, bool php)
{
    const QString adres = wartosc(adres_pliku, php);
    // `w` goes into the attribute unchanged, so a value from outside must be escaped first, as
    // `adres` is above.
    auto parametr = [&](const char *nazwa, const QString &w) {
        return QStringLiteral("  <param name=\"") + QLatin1String(nazwa) + QStringLiteral("\" value=\"")
               + w + QLatin1Char('"') + z + QStringLiteral(">\n");
    };
    return QStringLiteral(
               "<object id=\"mediaplayer1\" classid=\"clsid:22d6f312-b0f6-11d0-94ab-0080c74c7e95\" "
               "codebase=\"https://activex.microsoft.com/activex/controls/mplayer/en/"
               "nsmp2inf.cab#version=6,0,02,902\" standby=\"Loading Microsoft&reg; Windows&reg; "
               "Media Player components...\" type=\"application/x-oleobject\">\n")
           + parametr("filename", adres) + parametr("animationatstart", QStringLiteral("true"))
           + parametr("transparentatstart", QStringLiteral("true"))
           + parametr("showcontrols", QStringLiteral("true"))
           + parametr("volume", QStringLiteral("0"))
           + QStringLiteral("  <embed type=\"application/x-mplayer2\" "
                            "pluginspage=\"https://www.microsoft.com/windows/mediaplayer/\" src=\"")
           + adres + QStringLiteral("\" name=\"mediaplayer1\" autostart=\"true\"") + z
           + QStringLiteral(">\n</object>");
}

// --- HTML 5 video and audio --------------------------------------------------

namespace {

// Extensions are written in lower case with their dot; szukaj compares them exactly with a lowered
// one, so an entry with capitals would not be found.
struct Typ {
    const char *rozszerzenie;
    const char *typ;
};

// Used twice: for looking up the type and for the file dialog's filter, so a new row extends both,
// and the order here is the order shown to the user.
const Typ typy_wideo[] = {
    {".avi", "video/x-msvideo"},
    {".dif", "video/x-dv"},
    {".dv", "video/x-dv"},
    {".m4v", "video/x-m4v"},
    {".mov", "video/quicktime"},
    {".m4u", "video/vnd.mpegurl"},
    {".movie", "video/x-sgi-movie"},
    {".mp4", "video/mp4"},
    {".mpe", "video/mpeg"},
    {".mpeg", "video/mpeg"},
    {".mpg", "video/mpeg"},
    {".flv", "video/x-flv"},
    {".mxu", "video/vnd.mpegurl"},
    {".qt", "video/quicktime"},
    {".wmv", "video/x-ms-wmv"},
    {".3gp", "video/3gpp"},
    {".mkv", "video/x-matroska"},
    {".rm", "application/vnd.rn-realmedia"},
    {".rmvb", "application/vnd.rn-realmedia-vbr"},
    {".ogv", "video/ogg"},
    {".webm", "video/webm"},
};

// ".m4a", ".m4b" and ".m4p" are MPEG-4 audio files: "audio/mp4" is the
// type browsers play ("audio/mp4a-latm" names an RTP payload).
const Typ typy_audio[] = {
    {".aif", "audio/x-aiff"},
    {".aifc", "audio/x-aiff"},
    {".aiff", "audio/x-aiff"},
    {".au", "audio/basic"},
    {".kar", "audio/midi"},
    {".mid", "audio/midi"},
    {".midi", "audio/midi"},
    {".mp2", "audio/mpeg"},
    {".mp3", "audio/mpeg"},
    {".mpga", "audio/mpeg"},
    {".ra", "audio/x-pn-realaudio"},
    {".ram", "audio/x-pn-realaudio"},
    {".snd", "audio/basic"},
    {".wav", "audio/x-wav"},
    {".m3u", "audio/x-mpegurl"},
    {".m4a", "audio/mp4"},
    {".m4b", "audio/mp4"},
    {".m4p", "audio/mp4"},
    {".wma", "audio/x-ms-wma"},
    {".ogg", "audio/ogg"},
    {".aac", "audio/aac"},
    {".asf", "audio/x-ms-asf"},
    {".weba", "audio/webm"},
};

// Gives the extension with its dot in lower case, or an empty text when the last part of the path
// has none. "film.MP4" gives ".mp4".
QString rozszerzenie(const QString &nazwa)
{
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    qsizetype folder = -1;
    for (QChar z : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        folder = std::max(folder, nazwa.lastIndexOf(z));
    // A dot before the last separator belongs to a folder: in C:\v1.2\film the dot is at 5 and the
    // last separator at 7, so there is no extension.
    if (kropka < 0 || kropka < folder)
        return QString();
    QString r = nazwa.mid(kropka);
    for (QChar &z : r)
        if (z >= QLatin1Char('A') && z <= QLatin1Char('Z'))
            z = QChar(z.unicode() + ('a' - 'A'));
    return r;
}

// An extension outside the table gives an empty text, which atrybut then leaves out when it is
// used as a type. The table's length is deduced, so rows can be added freely.
template <std::size_t N>
QString szukaj(const Typ (&tabela)[N], const QString &nazwa)
{
    const QString r = rozszerzenie(nazwa);
    for (const Typ &t : tabela)
        if (r == QLatin1String(t.rozszerzenie))
            return QLatin1String(t.typ);
    return QString();
}

// The patterns appear twice, for reading in the brackets and for matching after the bar. The first
// two audio rows alone would give "Pliki audio (*.aif; *.aifc)|*.aif;*.aifc".
template <std::size_t N>
QString filtr(const char *opis, const Typ (&tabela)[N])
{
    QStringList wzory;
    for (const Typ &t : tabela)
        wzory << QLatin1Char('*') + QLatin1String(t.rozszerzenie);
    return QLatin1String(opis) + QStringLiteral(" (") + wzory.join(QStringLiteral("; "))
           + QStringLiteral(")|") + wzory.join(QLatin1Char(';'));
}

// Begins with a bar, so it can be appended directly to a finished entry.
const QString wszystkie = QStringLiteral("|Wszystkie pliki (*.*)|*.*");

} // namespace

QString typ_mime_wideo(const QString &nazwa)
{
    return szukaj(typy_wideo, nazwa);
}

QString typ_mime_audio(const QString &nazwa)
{
    return szukaj(typy_audio, nazwa);
}

QString filtr_wideo()
{
    return filtr("Pliki wideo", typy_wideo) + wszystkie;
}

QString filtr_audio()
{
    return filtr("Pliki audio", typy_audio) + wszystkie;
}

QString filtr_audio_wideo()
{
    // Audio must stay first and video second, since otworz_odtwarzacz_z_adresem selects them by
    // FilterIndex 1 and 2.
    return filtr("Pliki audio", typy_audio) + QLatin1Char('|') + filtr("Pliki wideo", typy_wideo)
           + wszystkie;
}

QString filtr_plakatu()
{
    // Holds a single entry, without the all-files choice the other filters end with.
    return QStringLiteral("Pliki graficzne (*.jpeg; *.jpg; *.gif; *.bmp; *.png; *.ppm; *.pgm; "
                          "*.pbm; *.xpm; *.ico)|*.jpeg;*.jpg;*.ico;*.ppm;*.pgm;*.pbm;*.png;*.xpm;"
                          "*.bmp;*.gif");
}

QString tekst_elementu_medialnego(const ElementMedialny &m)
{
    static const char *wczytywanie[] = {"auto", "metadata", "none"};
    const QString znacznik = m.wideo ? QStringLiteral("video") : QStringLiteral("audio");
    QString t = QLatin1Char('<') + znacznik;
    // On-off attributes repeat their name as the value, a form valid in both HTML and XHTML
    // syntax.
    if (m.przyciski)
        t += atrybut("controls", QStringLiteral("controls"));
    if (m.wczytywanie >= 0 && m.wczytywanie < 3)
        t += atrybut("preload", QLatin1String(wczytywanie[m.wczytywanie]));
    if (m.autoodtwarzanie)
        t += atrybut("autoplay", QStringLiteral("autoplay"));
    // The poster and the dimensions belong to video alone and are ignored for audio even when they
    // are set.
    if (m.wideo && !m.plakat.isEmpty())
        t += atrybut("poster", wartosc(m.plakat, m.php));
    if (m.wideo && m.wymiary)
        t += atrybut("width", QString::number(m.szerokosc))
             + atrybut("height", QString::number(m.wysokosc));
    if (m.petla)
        t += atrybut("loop", QStringLiteral("loop"));
    if (m.wyciszenie)
        t += atrybut("muted", QStringLiteral("muted"));
    t += QStringLiteral(">\n");
    // The order of the sources counts: a browser plays the first one it can.
    for (const ElementMedialny::Zrodlo &z : m.zrodla)
        // An unknown type is left out: an empty one makes browsers skip the source.
        t += QStringLiteral("  <source src=\"") + wartosc(z.adres, m.php) + QLatin1Char('"')
             + atrybut("type", z.typ) + QStringLiteral(">\n");
    t += QStringLiteral("  Twoja przeglądarka nie obsługuje tagu \"") + znacznik
         + QStringLiteral("\".\n</") + znacznik + QLatin1Char('>');
    return t;
}

Odmowa sprawdz_pliki(const QString &a, const QString &b, const QString &c)
{
    const QString dwie = QStringLiteral("Wykryto dwie takie same nazwy plików.");
    // The triple must be tested before the pairs, or three equal names would be reported as two.
    // Empty names are not duplicates: one file with two empty fields is accepted.
    if (!a.isEmpty() && a == b && a == c)
        return {QStringLiteral("Wykryto trzy takie same nazwy plików."), 1};
    if (!a.isEmpty() && a == b)
        return {dwie, 1};
    if (!a.isEmpty() && a == c)
        return {dwie, 1};
    // Comes before the test for a missing first name, so an empty `a` with equal `b` and `c` is
    // reported as a duplicate at field 2.
    if (!b.isEmpty() && b == c)
        return {dwie, 2};
    if (a.isEmpty())
        return {QStringLiteral("Nie podano nazwy pliku."), 1};
    return {};
}

} // namespace odsylacze
