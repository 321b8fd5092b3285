#include "Zadania.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string_view>

namespace marlune {

FormaZadania forma_zadania(const QString &rodzaj_dokumentu, int tryb_xhtml)
{
    if (rodzaj_dokumentu == QLatin1String("HTML") || rodzaj_dokumentu == QLatin1String("HTML 5"))
        return tryb_xhtml == 1 ? FormaZadania::Cdata : FormaZadania::Komentarz;
    if (rodzaj_dokumentu == QLatin1String("XML"))
        return FormaZadania::Komentarz;
    return FormaZadania::Gwiazdka;
}

bool komentarz_xml(const QString &rodzaj_dokumentu, int tryb_xhtml)
{
    return forma_zadania(rodzaj_dokumentu, tryb_xhtml) == FormaZadania::Cdata
           || rodzaj_dokumentu == QLatin1String("XML");
}

QString tekst_zadania(FormaZadania forma, int priorytet, const QString &opis)
{
    const QString znacznik = QStringLiteral("TODO[%1]: ").arg(priorytet);
    switch (forma) {
    case FormaZadania::Cdata:
        return QStringLiteral("<!-- <![CDATA[ ") + znacznik + opis + QStringLiteral(" ]]> -->");
    case FormaZadania::Komentarz:
        return QStringLiteral("<!-- ") + znacznik + opis + QStringLiteral(" -->");
    case FormaZadania::Gwiazdka:
        break;
    }
    return QStringLiteral("/* ") + znacznik + opis + QStringLiteral(" */");
}

int dlugosc_zamkniecia(FormaZadania forma)
{
    switch (forma) {
    case FormaZadania::Cdata:
        return 8;
    case FormaZadania::Komentarz:
        return 4;
    case FormaZadania::Gwiazdka:
        break;
    }
    return 3;
}

QString niebezpieczne_w_opisie(FormaZadania forma, bool xml, const QString &opis)
{
    QStringList zle;
    switch (forma) {
    case FormaZadania::Gwiazdka:
        zle << QStringLiteral("*/");
        break;
    case FormaZadania::Cdata:
        zle << QStringLiteral("]]>");
        break;
    case FormaZadania::Komentarz:
        zle << QStringLiteral("-->") << QStringLiteral("--!>");
        break;
    }
    if (xml && forma != FormaZadania::Gwiazdka)
        zle << QStringLiteral("--");
    qsizetype najblizej = -1;
    QString wynik;
    for (const QString &z : zle) {
        const qsizetype i = opis.indexOf(z);
        if (i >= 0 && (najblizej < 0 || i < najblizej || (i == najblizej && z.size() > wynik.size()))) {
            najblizej = i;
            wynik = z;
        }
    }
    return wynik;
}

namespace {

using std::string_view;

constexpr std::array<string_view, 3> otwarcia{"<!-- <![CDATA[", "<!--", "/*"};
constexpr std::array<string_view, 3> zamkniecia{"]]> -->", "-->", "*/"};
constexpr qsizetype DLUGOSC_ZNACZNIKA = 8;

char wielka(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The priority of a marker whose "[" stands at `i`, 0 when none stands there.
int priorytet_znacznika(const char *d, qsizetype n, qsizetype i)
{
    if (i < 4 || i + 3 >= n)
        return 0;
    if (wielka(d[i - 4]) != 'T' || wielka(d[i - 3]) != 'O' || wielka(d[i - 2]) != 'D'
        || wielka(d[i - 1]) != 'O')
        return 0;
    if (d[i + 2] != ']' || d[i + 3] != ':')
        return 0;
    const char p = d[i + 1];
    return p >= '1' && p <= '3' ? p - '0' : 0;
}

struct Znacznik {
    qsizetype pozycja;   // of "TODO["
    int priorytet;
    int wiersz;
    qsizetype poczatek_wiersza;
};

// Line breaks as the editor counts them: LF, CR LF, and a CR on its own.
class Wiersze {
public:
    explicit Wiersze(QByteArrayView t)
        : d_(t.data()), n_(t.size()), ma_cr_(t.size() && std::memchr(t.data(), '\r', size_t(t.size())))
    {
    }
    // Moves on to `cel` (not before the current place).
    void do_pozycji(qsizetype cel)
    {
        while (pozycja_ < cel) {
            const auto *lf = static_cast<const char *>(std::memchr(d_ + pozycja_, '\n', size_t(cel - pozycja_)));
            const qsizetype koniec = lf ? lf - d_ : cel;
            if (ma_cr_)
                samotne_cr(pozycja_, koniec);
            if (!lf) {
                pozycja_ = cel;
                break;
            }
            ++wiersz_;
            poczatek_ = koniec + 1;
            pozycja_ = koniec + 1;
        }
    }
    int wiersz() const { return wiersz_; }
    qsizetype poczatek() const { return poczatek_; }
    // The end of the line holding `pozycja`, before its break.
    qsizetype koniec_wiersza(qsizetype pozycja) const
    {
        const auto *lf = static_cast<const char *>(std::memchr(d_ + pozycja, '\n', size_t(n_ - pozycja)));
        qsizetype koniec = lf ? lf - d_ : n_;
        if (ma_cr_)
            if (const auto *cr = static_cast<const char *>(std::memchr(d_ + pozycja, '\r', size_t(koniec - pozycja))))
                koniec = cr - d_;
        return koniec;
    }

private:
    // CRs in [od, do_) not followed by LF end lines too.
    void samotne_cr(qsizetype od, qsizetype do_)
    {
        while (od < do_) {
            const auto *cr = static_cast<const char *>(std::memchr(d_ + od, '\r', size_t(do_ - od)));
            if (!cr)
                return;
            const qsizetype i = cr - d_;
            if (i + 1 < n_ && d_[i + 1] == '\n')
                return; // the CR of a CR LF; the LF ends this run
            ++wiersz_;
            poczatek_ = i + 1;
            od = i + 1;
        }
    }

    const char *d_;
    qsizetype n_;
    bool ma_cr_;
    qsizetype pozycja_ = 0;
    qsizetype poczatek_ = 0;
    int wiersz_ = 1;
};

qsizetype znajdz(const QByteArray &w, string_view co, qsizetype od)
{
    return w.indexOf(QByteArrayView(co.data(), qsizetype(co.size())), od);
}

bool konczy_sie_na(QByteArrayView w, qsizetype koniec, string_view co)
{
    const qsizetype d = qsizetype(co.size());
    return koniec >= d && w.sliced(koniec - d, d) == QByteArrayView(co.data(), d);
}

bool odstep(char c)
{
    return c == ' ' || c == '\t';
}

// The first occurrence of a text at or after a place in a line that does
// not change, remembered: the markers of a line are visited left to right,
// so a closer that is far off, or missing, is searched for across the line
// once rather than once for every marker.
class Wystapienia {
public:
    Wystapienia(QByteArrayView w, string_view co) : w_(w), co_(co.data(), qsizetype(co.size())) {}
    qsizetype od(qsizetype p)
    {
        if (od_ >= 0 && p >= od_ && (wynik_ < 0 || p <= wynik_))
            return wynik_;
        od_ = p;
        wynik_ = w_.indexOf(co_, p);
        return wynik_;
    }

private:
    QByteArrayView w_;
    QByteArrayView co_;
    qsizetype od_ = -1;
    qsizetype wynik_ = -1;
};

struct ZamknieciaWiersza {
    Wystapienia cdata, komentarz, gwiazdka;
    explicit ZamknieciaWiersza(QByteArrayView w) : cdata(w, "]]>"), komentarz(w, "-->"), gwiazdka(w, "*/") {}
};

// The description as the list shows it: at most MAKS_ZNAKOW_OPISU
// characters, "…" after them when there are more.
QString tekst_opisu(QByteArrayView opis)
{
    qsizetype znaki = 0;
    for (qsizetype i = 0; i < opis.size(); ++i) {
        if ((static_cast<unsigned char>(opis[i]) & 0xC0) == 0x80)
            continue;
        if (znaki == MAKS_ZNAKOW_OPISU)
            return QString::fromUtf8(opis.first(i)) + QChar(0x2026);
        ++znaki;
    }
    return QString::fromUtf8(opis);
}

// The comment around a marker at `m` (line bytes), when its opener stands
// before the marker with only blanks between, and its closer after the
// marker: the range from opener to closer, else {-1, -1}.
std::pair<qsizetype, qsizetype> komentarz_wokol(QByteArrayView w, qsizetype m, ZamknieciaWiersza &zamkniecia_w)
{
    qsizetype p = m;
    while (p > 0 && odstep(w[p - 1]))
        --p;
    auto po_odstepach = [&w](qsizetype i) {
        while (i < w.size() && odstep(w[i]))
            ++i;
        return i;
    };
    auto zaczyna = [&w](qsizetype i, string_view co) {
        return i + qsizetype(co.size()) <= w.size()
               && w.sliced(i, qsizetype(co.size())) == QByteArrayView(co.data(), qsizetype(co.size()));
    };
    const qsizetype za = m + DLUGOSC_ZNACZNIKA;
    if (konczy_sie_na(w, p, "<![CDATA[")) {
        qsizetype q = p - 9;
        while (q > 0 && odstep(w[q - 1]))
            --q;
        if (konczy_sie_na(w, q, "<!--")) {
            for (qsizetype c = zamkniecia_w.cdata.od(za); c >= 0; c = zamkniecia_w.cdata.od(c + 1)) {
                const qsizetype z = po_odstepach(c + 3);
                if (zaczyna(z, "-->"))
                    return {q - 4, z + 3};
            }
            return {-1, -1};
        }
    }
    if (konczy_sie_na(w, p, "<!--")) {
        const qsizetype c = zamkniecia_w.komentarz.od(za);
        return c >= 0 ? std::pair{p - 4, c + 3} : std::pair<qsizetype, qsizetype>{-1, -1};
    }
    if (konczy_sie_na(w, p, "/*")) {
        const qsizetype c = zamkniecia_w.gwiazdka.od(za);
        return c >= 0 ? std::pair{p - 2, c + 2} : std::pair<qsizetype, qsizetype>{-1, -1};
    }
    return {-1, -1};
}

// The tasks of one priority in one line, in order (`znaczniki` relative to
// the line's start).
void opisz_wiersz(QByteArrayView wiersz, const std::vector<qsizetype> &wszystkie_znaczniki,
                  const Znacznik *od, const Znacznik *do_, qsizetype poczatek, qsizetype koniec_wiersza,
                  std::vector<Zadanie> &wynik)
{
    QByteArray roboczy(wiersz.data(), wiersz.size());
    std::array<qsizetype, 3> kursory{0, 0, 0};
    // A closer missing behind a cursor stays missing: the working line only
    // loses text to "x" characters, which make no closer.
    std::array<bool, 3> bez_zamkniecia{false, false, false};
    ZamknieciaWiersza zamkniecia_w(wiersz);
    const qsizetype dl = wiersz.size();
    for (const Znacznik *z = od; z != do_; ++z) {
        const qsizetype m = z->pozycja - poczatek; // 0-based
        const qsizetype n = m + 1;                 // 1-based, as the format counts
        std::memset(roboczy.data() + m, 'x', DLUGOSC_ZNACZNIKA);

        Zadanie zad;
        zad.priorytet = z->priorytet;
        zad.wiersz = z->wiersz;
        zad.poczatek_wiersza = poczatek;
        zad.koniec_wiersza = koniec_wiersza;
        zad.znacznik = z->pozycja;
        zad.kolumna = int(n + 9);

        qsizetype dlugosc = dl - n - 8;
        bool znalezione = false;
        qsizetype komentarz_od = -1, komentarz_do = -1;
        for (int s = 0; s < 3; ++s) {
            const auto otwarcie = otwarcia[size_t(s)];
            if (!konczy_sie_na(roboczy, m - 1, otwarcie))
                continue;
            const auto zamkniecie = zamkniecia[size_t(s)];
            qsizetype c;
            do {
                c = bez_zamkniecia[size_t(s)] ? -1 : znajdz(roboczy, zamkniecie, kursory[size_t(s)]);
                if (c < 0)
                    bez_zamkniecia[size_t(s)] = true;
                if (c >= 0) {
                    if (c + 1 > n) {
                        dlugosc = c + 1 - n - 9;
                        komentarz_od = m - 1 - qsizetype(otwarcie.size());
                        komentarz_do = c + qsizetype(zamkniecie.size());
                    }
                    std::memset(roboczy.data() + c, 'x', zamkniecie.size());
                    kursory[size_t(s)] = c + qsizetype(zamkniecie.size());
                    znalezione = true;
                }
            } while (c >= 0 && c + 1 <= n);
        }

        auto wycinek = [&wiersz, dl](qsizetype od0, qsizetype ile) {
            if (ile <= 0 || od0 >= dl)
                return QByteArrayView();
            return wiersz.sliced(od0, std::min(ile, dl - od0));
        };
        auto pusty = [](QByteArrayView v) { return v.isEmpty() || v == " "; };
        if (m + 8 < dl && wiersz[m + 8] == ' ') {
            const QByteArrayView opis = wycinek(m + 9, dlugosc);
            zad.opis = pusty(opis) ? BRAK_OPISU_ZADANIA : tekst_opisu(opis);
        } else {
            zad.kolumna = int(n + 8);
            const QByteArrayView opis = wycinek(m + 8, dlugosc + 1);
            if (!pusty(opis)) {
                zad.opis = tekst_opisu(opis);
            } else {
                zad.opis = BRAK_OPISU_ZADANIA;
                if (!znalezione)
                    zad.kolumna = int(n + 9);
            }
        }

        // What "Usuń zadanie" removes.
        if (komentarz_od < 0) {
            const auto [k_od, k_do] = komentarz_wokol(wiersz, m, zamkniecia_w);
            komentarz_od = k_od;
            komentarz_do = k_do;
        }
        if (komentarz_od >= 0) {
            zad.usun_od = poczatek + komentarz_od;
            zad.usun_do = poczatek + komentarz_do;
        } else {
            // No comment of its own: the marker and its description, up to
            // a closer of the comment it may stand in, or the next marker.
            qsizetype k = dl;
            for (Wystapienia *c : {&zamkniecia_w.komentarz, &zamkniecia_w.gwiazdka, &zamkniecia_w.cdata}) {
                const qsizetype i = c->od(m + DLUGOSC_ZNACZNIKA);
                if (i >= 0)
                    k = std::min(k, i);
            }
            const auto nastepny = std::upper_bound(wszystkie_znaczniki.begin(), wszystkie_znaczniki.end(), m);
            if (nastepny != wszystkie_znaczniki.end())
                k = std::min(k, *nastepny);
            zad.usun_od = poczatek + m;
            zad.usun_do = poczatek + k;
        }
        wynik.push_back(std::move(zad));
    }
}

} // namespace

ZadaniaDokumentu znajdz_zadania(QByteArrayView tekst, int limit)
{
    ZadaniaDokumentu wynik;
    const char *d = tekst.data();
    const qsizetype n = tekst.size();
    std::vector<Znacznik> znaczniki;
    Wiersze wiersze(tekst);
    for (qsizetype i = 0; i < n;) {
        const auto *nawias = static_cast<const char *>(std::memchr(d + i, '[', size_t(n - i)));
        if (!nawias)
            break;
        const qsizetype j = nawias - d;
        if (const int p = priorytet_znacznika(d, n, j)) {
            wiersze.do_pozycji(j - 4);
            znaczniki.push_back({j - 4, p, wiersze.wiersz(), wiersze.poczatek()});
            i = j + 4;
        } else {
            i = j + 1;
        }
    }
    wynik.wszystkich = int(std::min<size_t>(znaczniki.size(), size_t(INT_MAX)));

    // List order: priority, then place in the document.
    std::stable_sort(znaczniki.begin(), znaczniki.end(),
                     [](const Znacznik &a, const Znacznik &b) { return a.priorytet < b.priorytet; });
    if (qsizetype(znaczniki.size()) > limit)
        znaczniki.resize(size_t(std::max(limit, 0)));

    // One line of one priority at a time; its working copy is made once.
    std::vector<qsizetype> w_wierszu; // every marker of the line, any priority
    for (size_t a = 0; a < znaczniki.size();) {
        size_t b = a + 1;
        while (b < znaczniki.size() && znaczniki[b].priorytet == znaczniki[a].priorytet
               && znaczniki[b].poczatek_wiersza == znaczniki[a].poczatek_wiersza)
            ++b;
        const qsizetype poczatek = znaczniki[a].poczatek_wiersza;
        const qsizetype koniec = wiersze.koniec_wiersza(znaczniki[a].pozycja);
        const QByteArrayView wiersz = tekst.sliced(poczatek, koniec - poczatek);
        w_wierszu.clear();
        for (qsizetype i = 0; i < wiersz.size();) {
            const qsizetype j = wiersz.indexOf('[', i);
            if (j < 0)
                break;
            if (priorytet_znacznika(wiersz.data(), wiersz.size(), j)) {
                w_wierszu.push_back(j - 4);
                i = j + 4;
            } else {
                i = j + 1;
            }
        }
        opisz_wiersz(wiersz, w_wierszu, &znaczniki[a], &znaczniki[a] + (b - a), poczatek, koniec,
                     wynik.zadania);
        a = b;
    }
    return wynik;
}

} // namespace marlune
