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

// The same for the pair "/>".
struct KursorUkosnika {
    qsizetype poz = -1;
    qsizetype pierwszy(const char *b, qsizetype n, qsizetype od)
    {
        if (poz < od)
            poz = od;
        else if (poz >= n)
            return n;
        for (;;) {
            poz = znajdz(b, n, '/', poz);
            if (poz >= n - 1)
                return poz = n;
            if (b[poz + 1] == '>')
                return poz;
            ++poz;
        }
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

struct Nazwy {
    std::vector<QByteArrayView> puste, zamykane;
    Nazwy()
    {
        for (const char *z : marlune::znaczniki_puste())
            puste.emplace_back(z);
        for (const char *z : marlune::znaczniki_zamykane())
            zamykane.emplace_back(z);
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
bool zamykany(QByteArrayView t) { return w_tabeli(t, nazwy().zamykane); }

bool bialy(char c) { return static_cast<unsigned char>(c) <= 32; }

bool konczy_sie_cr_lf(const char *b, qsizetype od, qsizetype do_)
{
    return do_ - od >= 2 && b[do_ - 2] == '\r' && b[do_ - 1] == '\n';
}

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
    bool dodaj_obrobiony(RodzajWpisu r, int wiersz, const char *b, qsizetype od, qsizetype do_,
                         bool oczysc)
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

Wpisy wpisy_html(QByteArrayView tekst, int limit_podpisu)
{
    Wpisy wpisy;
    QByteArray w = tekst_roboczy(tekst);
    zaslon(w, "<!--", "-->");
    zaslon(w, "<![CDATA[", "]]>");
    char *b = w.data();
    const qsizetype n = w.size();
    Zbieracz z(wpisy, limit_podpisu);
    Wiersze wiersze;
    Kursor gt_tekstu{'>'}, gt_znacznika{'>'}, spacja{' '};
    KursorUkosnika ukosnik;
    qsizetype f = 0; // where the working text begins: what lies before is consumed
    for (;;) {
        const qsizetype p = znajdz(b, n, '<', f);
        if (p >= n)
            break;
        const int wiersz = wiersze.przed(b, p);
        const qsizetype t0 = p + 1;
        bool dalej = true;

        // The self-closing form: up to the first "/>".
        const qsizetype s = ukosnik.pierwszy(b, n, f);
        if (s < n && s > p) {
            qsizetype t1 = s;
            if (t1 > t0 && (spacja.pierwszy(b, n, t0) < t1 || gt_znacznika.pierwszy(b, n, t0) < t1))
                t1 = t0;
            if (t1 > t0 && konczy_sie_cr_lf(b, t0, t1))
                t1 -= 2;
            if (t1 > t0) {
                const QByteArrayView t(b + t0, t1 - t0);
                if (pusty(t) && !z.dodaj(RodzajWpisu::Pusty, wiersz, t))
                    return wpisy;
                b[s + 1] = '#';
                dalej = false;
            }
        }

        // The plain form: up to the first ">".
        if (dalej) {
            const qsizetype g = gt_tekstu.pierwszy(b, n, f);
            qsizetype t1 = g < n && g > p ? g : t0;
            if (t1 > t0 && spacja.pierwszy(b, n, t0) < t1)
                t1 = t0;
            if (t1 > t0 && konczy_sie_cr_lf(b, t0, t1))
                t1 -= 2;
            if (t1 > t0) {
                const QByteArrayView t(b + t0, t1 - t0);
                bool dobrze = true;
                if (t[0] == '/') {
                    if (zamykany(t.sliced(1)))
                        dobrze = z.dodaj(RodzajWpisu::Zamykajacy, wiersz, t);
                } else if (pusty(t)) {
                    dobrze = z.dodaj(RodzajWpisu::Pusty, wiersz, t);
                } else if (zamykany(t)) {
                    dobrze = z.dodaj(RodzajWpisu::Parzysty, wiersz, t);
                }
                if (!dobrze)
                    return wpisy;
                b[g] = '#';
                dalej = false;
            }
        }

        // A tag with attributes: the name ends at the first blank.
        if (dalej) {
            const qsizetype bl = spacja.pierwszy(b, n, t0);
            if (bl < n && bl > t0) {
                const QByteArrayView nazwa(b + t0, bl - t0);
                const qsizetype g = gt_znacznika.pierwszy(b, n, t0);
                const qsizetype t1 = g < n ? g : bl;
                bool dobrze = true;
                if (pusty(nazwa)) {
                    dobrze = z.dodaj_obrobiony(RodzajWpisu::Pusty, wiersz, b, t0,
                                               b[t1 - 1] == '/' ? t1 - 1 : t1, true);
                } else if (zamykany(nazwa)) {
                    dobrze = z.dodaj_obrobiony(RodzajWpisu::Parzysty, wiersz, b, t0, t1, true);
                }
                if (!dobrze)
                    return wpisy;
                const qsizetype pierwszy = gt_tekstu.pierwszy(b, n, f);
                if (pierwszy < n && pierwszy > p)
                    b[pierwszy] = '#';
            }
        }
        f = p + 1;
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
        if (html && w.rodzaj != RodzajWpisu::Zamykajacy && wpisy.tekst(w).startsWith("html")) {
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

Drzewo drzewo_css(QByteArrayView tekst)
{
    struct Rekord {
        char grupa;
        int wiersz;
        int od, dlugosc;
    };
    std::vector<Rekord> rekordy;
    QByteArray teksty;
    bool w_komentarzu = false, w_regule = false;
    int wiersz = 0;
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    while (poczatek <= n) {
        // One editor line: up to CR LF, a lone CR or a lone LF.
        qsizetype koniec = poczatek;
        while (koniec < n && tekst[koniec] != '\r' && tekst[koniec] != '\n')
            ++koniec;
        qsizetype nastepny = koniec + 1;
        if (koniec < n && tekst[koniec] == '\r' && koniec + 1 < n && tekst[koniec + 1] == '\n')
            ++nastepny;
        QByteArrayView s = tekst.sliced(poczatek, koniec - poczatek);
        while (!s.isEmpty() && bialy(s.front()))
            s = s.sliced(1);
        while (!s.isEmpty() && bialy(s.back()))
            s.chop(1);
        if (s.startsWith("/*"))
            w_komentarzu = true;
        bool zapisany = false;
        if (!s.isEmpty() && !w_komentarzu && !w_regule) {
            const qsizetype klamra = s.indexOf('{');
            if (klamra >= 0) {
                if (!s.contains('}'))
                    w_regule = true;
                s = s.first(klamra);
                while (!s.isEmpty() && bialy(s.back()))
                    s.chop(1);
            }
            char grupa = 0;
            if (!s.isEmpty()) {
                switch (s.front()) {
                case '@': grupa = 'r'; break;
                case '.': grupa = 'k'; break;
                case '#': grupa = 'i'; break;
                default:
                    if (!s.startsWith("}") && !s.startsWith("*/"))
                        grupa = 'e';
                }
            }
            if (grupa) {
                if (rekordy.size() >= size_t(MAKS_WPISOW)) {
                    Drzewo d;
                    d.stan = Drzewo::Blad;
                    return d;
                }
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
                rekordy.push_back({grupa, wiersz, od, int(teksty.size()) - od});
                zapisany = true;
            }
        }
        if (!zapisany) {
            if (s.contains("*/"))
                w_komentarzu = false;
            if (s.contains('}'))
                w_regule = false;
        }
        ++wiersz;
        if (koniec >= n)
            break;
        poczatek = nastepny;
    }

    Drzewo d;
    if (rekordy.empty())
        return d;
    static const std::array<std::pair<char, const char *>, 4> grupy = {{
        {'r', "Reguły"}, {'e', "Elementy"}, {'k', "Klasy"}, {'i', "Identyfikatory"}}};
    std::array<int, 4> ile{};
    for (const Rekord &r : rekordy)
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
        for (const Rekord &r : rekordy)
            if (r.grupa == grupy[g].first)
                d.wezly.push_back({rodzic, IKONA_SELEKTORA, r.wiersz, r.od, r.dlugosc});
    }
    d.podpisy = std::move(teksty);
    return d;
}

} // namespace drzewo_kodu
