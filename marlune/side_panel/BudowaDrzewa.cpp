#include "BudowaDrzewa.h"

#include "css/Znaczniki.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace drzewo_kodu {

namespace {

// The text the scans work on: a copy whose every line ends in CR LF, as
// the editor's lines joined with CR LF would give (a lone CR or LF is a
// line end in the editor too), so the n-th LF closes the n-th line.
QByteArray tekst_roboczy(QByteArrayView t)
{
    qsizetype konce = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if ((t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')) || (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')))
            ++konce;
    QByteArray w;
    w.reserve(t.size() + konce);
    qsizetype od = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\r') {
            if (i + 1 < t.size() && t[i + 1] == '\n') {
                ++i;
                continue;
            }
            w.append(t.sliced(od, i - od)).append("\r\n", 2);
            od = i + 1;
        } else if (c == '\n' && (i == 0 || t[i - 1] != '\r')) {
            w.append(t.sliced(od, i - od)).append("\r\n", 2);
            od = i + 1;
        }
    }
    w.append(t.sliced(od));
    return w;
}

// Overwrites every span from `otwarcie` to the end of `zamkniecie` (or to
// the end of the text) with "x", line ends kept, so the scan sees no tag
// there and every later tag keeps its line.
void zaslon(QByteArray &w, const char *otwarcie, const char *zamkniecie)
{
    const qsizetype dl_zamkniecia = qsizetype(std::strlen(zamkniecie));
    char *b = w.data();
    qsizetype od = 0;
    for (;;) {
        const qsizetype i = w.indexOf(otwarcie, od);
        if (i < 0)
            return;
        const qsizetype j = w.indexOf(zamkniecie, i);
        const qsizetype koniec = j < 0 ? w.size() : j + dl_zamkniecia;
        for (qsizetype k = i; k < koniec; ++k)
            if (b[k] != '\r' && b[k] != '\n')
                b[k] = 'x';
        od = koniec;
    }
}

qsizetype znajdz(const char *b, qsizetype n, char c, qsizetype od)
{
    if (od >= n)
        return n;
    const void *r = std::memchr(b + od, c, size_t(n - od));
    return r ? static_cast<const char *>(r) - b : n;
}

// The first position from a growing start that holds a character which
// can only disappear (a ">" turned into "#"), never appear: each byte is
// passed once over the whole scan. n stands for none.
struct Kursor {
    char c;
    qsizetype poz = -1;
    qsizetype pierwszy(const char *b, qsizetype n, qsizetype od)
    {
        if (poz < od)
            poz = znajdz(b, n, c, od);
        while (poz < n && b[poz] != c)
            poz = znajdz(b, n, c, poz + 1);
        return poz;
    }
};

// Line of a position: the line ends before it, counted once over the scan.
struct Wiersze {
    qsizetype poz = 0;
    int wiersz = 0;
    int przed(const char *b, qsizetype p)
    {
        for (;;) {
            const void *r = std::memchr(b + poz, '\n', size_t(p - poz));
            if (!r)
                break;
            ++wiersz;
            poz = static_cast<const char *>(r) - b + 1;
        }
        poz = p;
        return wiersz;
    }
};

// Only the void names matter: any other element stays open until a
// closing tag, a name the tables do not know too.
struct Nazwy {
    std::vector<QByteArrayView> puste;
    Nazwy()
    {
        for (const char *z : marlune::znaczniki_puste())
            puste.emplace_back(z);
    }
};

const Nazwy &nazwy()
{
    static const Nazwy n;
    return n;
}

constexpr qsizetype NAJDLUZSZA_NAZWA = 16;

// Whether the text, in lower case, is one of the names.
bool w_tabeli(QByteArrayView t, const std::vector<QByteArrayView> &tabela)
{
    if (t.isEmpty() || t.size() > NAJDLUZSZA_NAZWA)
        return false;
    char male[NAJDLUZSZA_NAZWA];
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t[i];
        male[i] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    const QByteArrayView m(male, t.size());
    return std::find(tabela.begin(), tabela.end(), m) != tabela.end();
}

bool pusty(QByteArrayView t) { return w_tabeli(t, nazwy().puste); }

bool bialy(char c) { return static_cast<unsigned char>(c) <= 32; }

class Zbieracz {
public:
    Zbieracz(Wpisy &w, int limit) : wpisy(w), limit(std::max(limit, 4)) {}

    // Appends the entry; false once the list is past its bound.
    bool dodaj(RodzajWpisu r, int wiersz, QByteArrayView t)
    {
        if (wpisy.lista.size() >= size_t(MAKS_WPISOW)) {
            wpisy.blad = true;
            return false;
        }
        const qsizetype od = wpisy.teksty.size();
        wpisy.teksty.append(t);
        wpisy.lista.push_back({r, wiersz, int(od), int(t.size())});
        return true;
    }

    // Appends a tag text taken from [od, do_): cut to the limit, then
    // trimmed and without its CR LF pairs when `oczysc`.
    // `spacja_za_wierszem`: a line break between two non-blanks leaves one
    // blank, so "div" and "class" on two lines do not run together.
    bool dodaj_obrobiony(RodzajWpisu r, int wiersz, const char *b, qsizetype od, qsizetype do_,
                         bool oczysc, bool spacja_za_wierszem = false)
    {
        bool obciety = false;
        if (do_ - od > limit) {
            qsizetype k = od + limit;
            // Never inside a UTF-8 sequence.
            while (k > od && (static_cast<unsigned char>(b[k]) & 0xC0) == 0x80)
                --k;
            do_ = k;
            obciety = true;
        }
        if (oczysc) {
            while (od < do_ && bialy(b[od]))
                ++od;
            while (do_ > od && bialy(b[do_ - 1]))
                --do_;
        }
        bufor.clear();
        for (qsizetype i = od; i < do_; ++i) {
            if (oczysc && b[i] == '\r' && i + 1 < do_ && b[i + 1] == '\n') {
                ++i;
                if (spacja_za_wierszem && !bufor.isEmpty() && !bialy(bufor.back()) && i + 1 < do_
                    && !bialy(b[i + 1]))
                    bufor.append(' ');
                continue;
            }
            bufor.append(b[i]);
        }
        if (obciety)
            bufor.append("…");
        return dodaj(r, wiersz, bufor);
    }

private:
    Wpisy &wpisy;
    int limit;
    QByteArray bufor;
};

} // namespace

namespace {

bool litera(char c)
{
    const char m = char(c | 0x20);
    return m >= 'a' && m <= 'z';
}

// The blanks that end a tag name or an attribute.
bool odstep(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

qsizetype znajdz_tekst(const QByteArray &w, const char *szukany, qsizetype od)
{
    const qsizetype i = w.indexOf(szukany, od);
    return i < 0 ? w.size() : i;
}

// Past the name of a tag that begins at i: the position of the ">" that
// ends it, reading its attributes as a browser does (a ">" inside a quoted
// value belongs to the value), or n when the text ends first. `samo` tells
// a "/>" outside a value.
qsizetype koniec_znacznika(const char *b, qsizetype n, qsizetype i, bool &samo)
{
    samo = false;
    for (;;) {
        while (i < n && (odstep(b[i]) || b[i] == '/')) {
            if (b[i] == '/' && i + 1 < n && b[i + 1] == '>') {
                samo = true;
                return i + 1;
            }
            ++i;
        }
        if (i >= n || b[i] == '>')
            return i;
        // An attribute's name (a leading "=" is part of it), then its value.
        ++i;
        while (i < n && !odstep(b[i]) && b[i] != '/' && b[i] != '>' && b[i] != '=')
            ++i;
        while (i < n && odstep(b[i]))
            ++i;
        if (i >= n || b[i] != '=')
            continue;
        ++i;
        while (i < n && odstep(b[i]))
            ++i;
        if (i >= n)
            return n;
        if (b[i] == '"' || b[i] == '\'') {
            i = znajdz(b, n, b[i], i + 1);
            if (i >= n)
                return n;
            ++i;
        } else {
            while (i < n && !odstep(b[i]) && b[i] != '>')
                ++i;
        }
    }
}

// Elements whose content is text up to their own closing tag: a "<" in a
// script or a style is no tag.
bool tekst_do_zamkniecia(QByteArrayView nazwa)
{
    static const char *const nazwy[] = {"script", "style", "textarea", "title",
                                        "xmp", "iframe", "noembed", "noframes"};
    for (const char *z : nazwy)
        if (nazwa.compare(QByteArrayView(z), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Where the closing tag of the text element `nazwa` begins, from i on; n
// when it never comes.
qsizetype zamkniecie_tekstu(const char *b, qsizetype n, qsizetype i, QByteArrayView nazwa)
{
    const qsizetype d = nazwa.size();
    for (;;) {
        i = znajdz(b, n, '<', i);
        if (i >= n)
            return n;
        if (i + 2 + d <= n && b[i + 1] == '/'
            && QByteArrayView(b + i + 2, d).compare(nazwa, Qt::CaseInsensitive) == 0
            && (i + 2 + d == n || odstep(b[i + 2 + d]) || b[i + 2 + d] == '/' || b[i + 2 + d] == '>'))
            return i;
        ++i;
    }
}

} // namespace

Wpisy wpisy_html(QByteArrayView tekst, int limit_podpisu)
{
    // A tokenizer's reading of the markup: a tag ends at the ">" that closes
    // it, not at the first ">" of the text, so "=>" or "->" in the text and
    // a ">" in an attribute value hide no tag.
    Wpisy wpisy;
    const QByteArray w = tekst_roboczy(tekst);
    const char *b = w.constData();
    const qsizetype n = w.size();
    Zbieracz z(wpisy, limit_podpisu);
    Wiersze wiersze;
    qsizetype i = 0;
    for (;;) {
        const qsizetype p = znajdz(b, n, '<', i);
        if (p + 1 >= n)
            break;
        const char c = b[p + 1];
        if (c == '!') {
            // Comments and CDATA to their end (or to the end of the text),
            // a document type or any other declaration to its ">".
            if (w.sliced(p).startsWith("<!--"))
                i = znajdz_tekst(w, "-->", p + 2) + 3;
            else if (w.sliced(p).startsWith("<![CDATA["))
                i = znajdz_tekst(w, "]]>", p + 9) + 3;
            else
                i = znajdz(b, n, '>', p + 2) + 1;
            continue;
        }
        if (c == '?') {
            i = znajdz(b, n, '>', p + 2) + 1;
            continue;
        }
        const bool zamykajacy = c == '/';
        const qsizetype t0 = zamykajacy ? p + 2 : p + 1;
        if (t0 >= n || !litera(b[t0])) {
            // "</>" is dropped, "</" before anything else reads as a
            // comment; a "<" before anything else is text.
            i = !zamykajacy ? p + 1 : b[t0] == '>' ? t0 + 1 : znajdz(b, n, '>', t0) + 1;
            continue;
        }
        qsizetype k = t0 + 1;
        while (k < n && !odstep(b[k]) && b[k] != '/' && b[k] != '>')
            ++k;
        const QByteArrayView nazwa(b + t0, k - t0);
        bool samo = false;
        const qsizetype g = koniec_znacznika(b, n, k, samo);
        if (g >= n)
            break; // a tag cut off by the end of the text is none
        const int wiersz = wiersze.przed(b, p);
        bool dobrze = true;
        if (zamykajacy) {
            if (!pusty(nazwa))
                dobrze = z.dodaj(RodzajWpisu::Zamykajacy, wiersz, QByteArrayView(b + p + 1, k - p - 1));
            i = g + 1;
        } else {
            const bool bez_zamkniecia = samo || pusty(nazwa);
            const qsizetype koniec = samo ? g - 1 : bez_zamkniecia && b[g - 1] == '/' ? g - 1 : g;
            dobrze = z.dodaj_obrobiony(bez_zamkniecia ? RodzajWpisu::Pusty : RodzajWpisu::Parzysty, wiersz,
                                       b, t0, koniec, true, true);
            i = g + 1;
            if (!samo && tekst_do_zamkniecia(nazwa))
                i = zamkniecie_tekstu(b, n, i, nazwa);
        }
        if (!dobrze)
            return wpisy;
    }
    return wpisy;
}

Wpisy wpisy_xml(QByteArrayView tekst, int limit_podpisu)
{
    Wpisy wpisy;
    QByteArray w = tekst_roboczy(tekst);
    zaslon(w, "<!--", "-->");
    zaslon(w, "<![CDATA[", "]]>");
    zaslon(w, "<?xml", "?>");
    char *b = w.data();
    const qsizetype n = w.size();
    Zbieracz z(wpisy, limit_podpisu);
    Wiersze wiersze;
    Kursor gt{'>'};
    qsizetype f = 0;
    for (;;) {
        const qsizetype p = znajdz(b, n, '<', f);
        if (p >= n)
            break;
        const int wiersz = wiersze.przed(b, p);
        const qsizetype g = gt.pierwszy(b, n, f);
        const qsizetype t0 = p + 1;
        const qsizetype t1 = g < n && g > t0 ? g : t0;
        bool dobrze;
        if (t1 > t0 && b[t1 - 1] == '/') {
            dobrze = z.dodaj_obrobiony(RodzajWpisu::Pusty, wiersz, b, t0, t1 - 1, true);
        } else if (t1 == t0) {
            wpisy.blad = true;
            return wpisy;
        } else {
            dobrze = z.dodaj_obrobiony(b[t0] == '/' ? RodzajWpisu::Zamykajacy : RodzajWpisu::Parzysty,
                                       wiersz, b, t0, t1, false);
        }
        if (!dobrze)
            return wpisy;
        b[g] = '#';
        f = p + 1;
    }
    return wpisy;
}

namespace {

bool zaczyna(QByteArrayView t, const char *poczatek) { return t.startsWith(QByteArrayView(poczatek)); }

bool slowo(QByteArrayView t, const char *nazwa)
{
    const QByteArrayView n(nazwa);
    return t == n || (t.startsWith(n) && t.size() > n.size() && t[n.size()] == ' ');
}

int ikona_pola(QByteArrayView m)
{
    static const std::array<std::pair<const char *, int>, 22> typy = {{
        {"tel", 143}, {"number", 146}, {"range", 148}, {"password", 150}, {"hidden", 149},
        {"radio", 145}, {"checkbox", 144}, {"datetime-local", 58}, {"datetime", 58},
        {"date", 99}, {"time", 58}, {"month", 99}, {"week", 99}, {"url", 50},
        {"email", 102}, {"search", 14}, {"file", 147}, {"color", 57}, {"button", 122},
        {"image", 122}, {"reset", 122}, {"submit", 122},
    }};
    static const char *const przed[] = {"type=", "type =", "type= ", "type = ", "type=\"",
                                        "type =\"", "type= \"", "type = \""};
    QByteArray wzor;
    wzor.reserve(32);
    for (const auto &[wartosc, ikona] : typy)
        for (const char *p : przed) {
            wzor = QByteArray(p) + wartosc;
            if (m.contains(wzor))
                return ikona;
        }
    return 107;
}

} // namespace

int ikona_html(QByteArrayView podpis)
{
    QByteArray m = podpis.toByteArray();
    for (char &c : m)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    // Every test that holds sets the icon; a later one wins.
    int ikona = IKONA_ZNACZNIKA;
    if (zaczyna(m, "body"))
        ikona = 215;
    if (zaczyna(m, "table"))
        ikona = 53;
    for (char h = '1'; h <= '6'; ++h)
        if (m.size() >= 2 && m[0] == 'h' && m[1] == h)
            ikona = 65 + (h - '1');
    if (zaczyna(m, "form"))
        ikona = 56;
    for (const char *s : {"div", "aside", "header", "footer", "nav", "figure"})
        if (zaczyna(m, s))
            ikona = 113;
    if (zaczyna(m, "main"))
        ikona = 221;
    if (zaczyna(m, "menu"))
        ikona = 113;
    if (zaczyna(m, "menuitem"))
        ikona = 216;
    if (zaczyna(m, "section"))
        ikona = 113;
    if (zaczyna(m, "map"))
        ikona = 109;
    if (zaczyna(m, "img"))
        ikona = 51;
    if (slowo(m, "p"))
        ikona = 60;
    if (zaczyna(m, "span"))
        ikona = 156;
    if (zaczyna(m, "audio"))
        ikona = 110;
    if (zaczyna(m, "video"))
        ikona = 111;
    if (zaczyna(m, "article"))
        ikona = 93;
    if (slowo(m, "a")) {
        if (m.contains(" href") || m.contains("href=") || m.contains("href ="))
            ikona = m.contains("mailto:") ? 102 : 50;
        else
            ikona = 86;
    }
    if (zaczyna(m, "bgsound"))
        ikona = 110;
    if (zaczyna(m, "canvas"))
        ikona = 160;
    if (zaczyna(m, "datalist"))
        ikona = 118;
    if (zaczyna(m, "q"))
        ikona = 31;
    if (zaczyna(m, "blockquote"))
        ikona = 126;
    if (zaczyna(m, "ol"))
        ikona = 54;
    if (zaczyna(m, "dl") || zaczyna(m, "ul"))
        ikona = 121;
    if (slowo(m, "li"))
        ikona = 216;
    if (zaczyna(m, "font"))
        ikona = 22;
    if (zaczyna(m, "select"))
        ikona = 118;
    if (zaczyna(m, "script"))
        ikona = 97;
    if (zaczyna(m, "noscript"))
        ikona = 105;
    if (zaczyna(m, "style"))
        ikona = 38;
    if (zaczyna(m, "frameset"))
        ikona = 55;
    if (zaczyna(m, "dialog"))
        ikona = 166;
    if (zaczyna(m, "hr"))
        ikona = 63;
    if (zaczyna(m, "basefont"))
        ikona = 22;
    if (zaczyna(m, "textarea"))
        ikona = 124;
    if (zaczyna(m, "button"))
        ikona = 122;
    if (zaczyna(m, "meter"))
        ikona = 92;
    if (zaczyna(m, "progress"))
        ikona = 123;
    if (zaczyna(m, "link"))
        ikona = 50;
    if (zaczyna(m, "keygen"))
        ikona = 91;
    if (zaczyna(m, "address"))
        ikona = 98;
    if (zaczyna(m, "marquee"))
        ikona = 176;
    if (zaczyna(m, "input"))
        ikona = ikona_pola(m);
    return ikona;
}

namespace {

// The html element itself, its name in lower case (a custom element whose
// name begins with "html" is another).
bool element_html(QByteArrayView podpis)
{
    return podpis.startsWith("html") && (podpis.size() == 4 || bialy(podpis[4]));
}

} // namespace

Drzewo drzewo_z_wpisow(Wpisy &&wpisy, bool html)
{
    Drzewo d;
    if (wpisy.blad) {
        d.stan = Drzewo::Blad;
        return d;
    }
    d.wezly.reserve(wpisy.lista.size());
    // stos[k]: the node held at level k + 1.
    std::vector<int> stos;
    stos.reserve(64);
    int glebokosc = 1;
    bool byl_html = false;
    for (const Wpis &w : wpisy.lista) {
        if (html && w.rodzaj != RodzajWpisu::Zamykajacy && element_html(wpisy.tekst(w))) {
            if (byl_html) {
                d.stan = Drzewo::Przerwane;
                break;
            }
            byl_html = true;
        }
        // Every node keeps its own line, the root too whatever its kind.
        const Wezel wezel{-1, BEZ_IKONY, w.wiersz, w.od, w.dlugosc};
        if (d.wezly.empty()) {
            d.wezly.push_back(wezel);
            stos.assign(1, 0);
            continue;
        }
        if (w.rodzaj == RodzajWpisu::Zamykajacy) {
            if (glebokosc >= 2)
                --glebokosc;
            continue;
        }
        ++glebokosc;
        if (glebokosc > MAKS_WPISOW) {
            d = Drzewo();
            d.stan = Drzewo::Blad;
            return d;
        }
        Wezel nowy = wezel;
        nowy.rodzic = stos[size_t(glebokosc - 2)];
        const int numer = int(d.wezly.size());
        d.wezly.push_back(nowy);
        if (stos.size() < size_t(glebokosc))
            stos.resize(size_t(glebokosc));
        stos[size_t(glebokosc - 1)] = numer;
        if (w.rodzaj == RodzajWpisu::Pusty && glebokosc > 1)
            --glebokosc;
    }
    d.podpisy = std::move(wpisy.teksty);
    if (d.stan == Drzewo::Przerwane)
        return d;
    for (size_t i = 0; i < d.wezly.size(); ++i)
        d.wezly[i].ikona = html ? ikona_html(d.podpis_utf8(int(i))) : IKONA_ZNACZNIKA;
    return d;
}

Drzewo drzewo_html(QByteArrayView tekst)
{
    return drzewo_z_wpisow(wpisy_html(tekst), true);
}

Drzewo drzewo_xml(QByteArrayView tekst)
{
    return drzewo_z_wpisow(wpisy_xml(tekst), false);
}

namespace {

struct RekordCss {
    char grupa;
    int wiersz;
    int od, dlugosc;
};

// The style-sheet scan: comments and strings are skipped wherever they
// stand, every rule's selector (a rule inside "@media" too) and every
// at-rule is kept, each line of a selector written over several lines as a
// record of its own, as the tree has always shown them.
class SkanCss {
public:
    explicit SkanCss(QByteArrayView t) : tekst(t) {}

    // False when the records pass their bound.
    bool czytaj()
    {
        const qsizetype n = tekst.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = tekst[i];
            if (c == '/' && i + 1 < n && tekst[i + 1] == '*') {
                i = komentarz(i + 2);
                continue;
            }
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < n && tekst[i + 1] == '\n')
                    ++i;
                ++i;
                ++wiersz;
                nowy_kawalek();
                continue;
            }
            if (c == '"' || c == '\'') {
                i = napis(i);
                continue;
            }
            if (c == '\\') {
                dopisz(c);
                if (i + 1 < n && tekst[i + 1] != '\r' && tekst[i + 1] != '\n')
                    dopisz(tekst[++i]);
                ++i;
                continue;
            }
            if (c == '{') {
                const bool wyliczane = wyliczaj();
                if (wyliczane && !zapisz(false))
                    return false;
                // The steps of an animation are no rules of the sheet.
                bloki.push_back(wyliczane && !klatki());
                wyczysc();
            } else if (c == ';') {
                if (wyliczaj() && at_regula() && !zapisz(true))
                    return false;
                wyczysc();
            } else if (c == '}') {
                if (!bloki.empty())
                    bloki.pop_back();
                wyczysc();
            } else {
                dopisz(c);
            }
            ++i;
        }
        // An at-rule may end with the text; a selector without its block
        // is no rule.
        return !(wyliczaj() && at_regula()) || zapisz(false);
    }

    std::vector<RekordCss> rekordy;
    QByteArray teksty;

private:
    struct Kawalek {
        QByteArray tekst;
        int wiersz = -1; // of its first non-blank
    };

    bool wyliczaj() const { return bloki.empty() || bloki.back(); }

    qsizetype komentarz(qsizetype i)
    {
        const qsizetype n = tekst.size();
        for (; i < n; ++i) {
            if (tekst[i] == '*' && i + 1 < n && tekst[i + 1] == '/')
                break;
            if (tekst[i] == '\n' || (tekst[i] == '\r' && (i + 1 == n || tekst[i + 1] != '\n')))
                ++wiersz;
        }
        // A comment parts the words around it.
        if (!kawalki.empty() && !kawalki.back().tekst.isEmpty() && !bialy(kawalki.back().tekst.back()))
            kawalki.back().tekst.append(' ');
        po_komentarzu = true;
        return qMin(i + 2, n);
    }

    // The length of the line end at i (CR LF, LF, CR or FF), 0 for none.
    qsizetype koniec_wiersza(qsizetype i) const
    {
        if (i >= tekst.size())
            return 0;
        if (tekst[i] == '\r')
            return i + 1 < tekst.size() && tekst[i + 1] == '\n' ? 2 : 1;
        return tekst[i] == '\n' || tekst[i] == '\f' ? 1 : 0;
    }

    // A string is copied whole, as CSS reads it: a "\" before a line end
    // continues it on the next line (both are left out of the copy, as
    // they are of its value), before any other character escapes that one.
    // It ends at its quote, or at a line end without a "\" (a bad string:
    // the text goes on from that line end), or with the text.
    qsizetype napis(qsizetype i)
    {
        const qsizetype n = tekst.size();
        const char cudzyslow = tekst[i];
        dopisz(cudzyslow);
        for (++i; i < n; ++i) {
            const char c = tekst[i];
            if (koniec_wiersza(i))
                return i;
            if (c == '\\' && i + 1 < n) {
                if (const qsizetype k = koniec_wiersza(i + 1)) {
                    // A form feed is no line of the editor.
                    if (tekst[i + 1] != '\f')
                        ++wiersz;
                    i += k;
                    continue;
                }
                dopisz(c);
                dopisz(tekst[++i]);
                continue;
            }
            dopisz(c);
            if (c == cudzyslow)
                return i + 1;
        }
        return n;
    }

    void dopisz(char c)
    {
        if (kawalki.empty())
            nowy_kawalek();
        Kawalek &k = kawalki.back();
        if (bialy(c)) {
            if (po_komentarzu && !k.tekst.isEmpty() && bialy(k.tekst.back()))
                return;
        } else {
            po_komentarzu = false;
            if (k.wiersz < 0)
                k.wiersz = wiersz;
        }
        k.tekst.append(c);
    }

    void nowy_kawalek()
    {
        if (!kawalki.empty() && kawalki.back().wiersz < 0)
            kawalki.back().tekst.clear();
        else
            kawalki.emplace_back();
        po_komentarzu = false;
    }

    void wyczysc()
    {
        kawalki.clear();
        po_komentarzu = false;
    }

    const Kawalek *pierwszy() const
    {
        for (const Kawalek &k : kawalki)
            if (k.wiersz >= 0)
                return &k;
        return nullptr;
    }

    bool at_regula() const
    {
        const Kawalek *k = pierwszy();
        if (!k)
            return false;
        QByteArrayView t(k->tekst);
        while (!t.isEmpty() && bialy(t.front()))
            t = t.sliced(1);
        return t.startsWith('@');
    }

    bool klatki() const
    {
        if (!at_regula())
            return false;
        QByteArrayView t(pierwszy()->tekst);
        while (!t.isEmpty() && bialy(t.front()))
            t = t.sliced(1);
        qsizetype k = 1;
        while (k < t.size() && !bialy(t[k]) && t[k] != '(')
            ++k;
        return t.first(k).endsWith("keyframes");
    }

    // One record per line of the pending selector; `srednik` keeps the ";"
    // that ends an at-rule.
    bool zapisz(bool srednik)
    {
        int ostatni = -1;
        for (size_t j = 0; j < kawalki.size(); ++j)
            if (kawalki[j].wiersz >= 0)
                ostatni = int(j);
        for (int j = 0; j <= ostatni; ++j) {
            const Kawalek &k = kawalki[size_t(j)];
            if (k.wiersz < 0)
                continue;
            QByteArrayView s(k.tekst);
            while (!s.isEmpty() && bialy(s.front()))
                s = s.sliced(1);
            while (!s.isEmpty() && bialy(s.back()))
                s.chop(1);
            if (s.isEmpty() || s.startsWith("*/"))
                continue;
            const char grupa = s.front() == '@' ? 'r' : s.front() == '.' ? 'k' : s.front() == '#' ? 'i' : 'e';
            if (rekordy.size() >= size_t(MAKS_WPISOW))
                return false;
            // Cut as a tag's caption is, between characters.
            qsizetype dl = s.size();
            if (dl > DLUGOSC_PODPISU) {
                dl = DLUGOSC_PODPISU;
                while (dl > 0 && (static_cast<unsigned char>(s[dl]) & 0xC0) == 0x80)
                    --dl;
            }
            const int od = int(teksty.size());
            teksty.append(s.first(dl));
            if (dl < s.size())
                teksty.append("…");
            else if (srednik && j == ostatni)
                teksty.append(';');
            rekordy.push_back({grupa, k.wiersz, od, int(teksty.size()) - od});
        }
        return true;
    }

    QByteArrayView tekst;
    int wiersz = 0;
    std::vector<Kawalek> kawalki;
    bool po_komentarzu = false;
    // Open blocks: whether the rules inside are listed.
    std::vector<bool> bloki;
};

} // namespace

Drzewo drzewo_css(QByteArrayView tekst)
{
    SkanCss skan(tekst);
    if (!skan.czytaj()) {
        Drzewo d;
        d.stan = Drzewo::Blad;
        return d;
    }
    std::vector<RekordCss> &rekordy = skan.rekordy;
    QByteArray &teksty = skan.teksty;

    Drzewo d;
    if (rekordy.empty())
        return d;
    static const std::array<std::pair<char, const char *>, 4> grupy = {{
        {'r', "Reguły"}, {'e', "Elementy"}, {'k', "Klasy"}, {'i', "Identyfikatory"}}};
    std::array<int, 4> ile{};
    for (const RekordCss &r : rekordy)
        for (size_t g = 0; g < grupy.size(); ++g)
            if (grupy[g].first == r.grupa)
                ++ile[g];
    d.wezly.reserve(rekordy.size() + 4);
    for (size_t g = 0; g < grupy.size(); ++g) {
        if (!ile[g])
            continue;
        const int od = int(teksty.size());
        teksty.append(grupy[g].second);
        const int rodzic = int(d.wezly.size());
        d.wezly.push_back({-1, IKONA_GRUPY, BEZ_WIERSZA, od, int(teksty.size()) - od});
        for (const RekordCss &r : rekordy)
            if (r.grupa == grupy[g].first)
                d.wezly.push_back({rodzic, IKONA_SELEKTORA, r.wiersz, r.od, r.dlugosc});
    }
    d.podpisy = std::move(teksty);
    return d;
}

} // namespace drzewo_kodu
