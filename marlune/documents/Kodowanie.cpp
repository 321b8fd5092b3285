// Code pages of documents: UTF-8, ISO-8859-2 and Windows-1250, the
// declarations that name them inside a document, and the encoding label of
// the active tab.
#include "Dokumenty.h"
#include "Unit13.h"
#include "Wewnetrzne.h"
#include "shell/Unit1.h"

#include <QDialog>
#include <algorithm>
#include <memory>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// Characters of bytes 0x80..0xFF. Windows-1250 leaves 0x81, 0x83, 0x88, 0x90
// and 0x98 undefined; they stand for the control characters of the same
// value, so every byte reads and writes back unchanged.
constexpr char16_t windows_1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t iso_8859_2[128] = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087,
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F,
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F,
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const char16_t *tablica(StronaKodowa s)
{
    return s == StronaKodowa::Windows1250 ? windows_1250 : iso_8859_2;
}

// Character -> byte for one code page; 0 where the page has no byte for
// the character (no character beyond ASCII has a byte below 0x80).
struct Odwrotna {
    std::array<unsigned char, 0x10000> bajty{};
    explicit Odwrotna(const char16_t *t)
    {
        for (int i = 0; i < 128; ++i)
            bajty[t[i]] = static_cast<unsigned char>(0x80 + i);
    }
    int bajt(char32_t znak) const
    {
        if (znak > 0xFFFF || !bajty[znak])
            return -1;
        return bajty[znak];
    }
};

const Odwrotna &odwrotna(StronaKodowa s)
{
    static const auto w1250 = std::make_unique<Odwrotna>(windows_1250);
    static const auto iso = std::make_unique<Odwrotna>(iso_8859_2);
    return s == StronaKodowa::Windows1250 ? *w1250 : *iso;
}

void dopisz_utf8(char *&wy, char32_t z)
{
    if (z < 0x80) {
        *wy++ = char(z);
    } else if (z < 0x800) {
        *wy++ = char(0xC0 | (z >> 6));
        *wy++ = char(0x80 | (z & 0x3F));
    } else {
        *wy++ = char(0xE0 | (z >> 12));
        *wy++ = char(0x80 | ((z >> 6) & 0x3F));
        *wy++ = char(0x80 | (z & 0x3F));
    }
}

// The character of well-formed UTF-8 at `p`, `p` advanced past it; -1 for
// a byte that begins none (an odd byte, a cut or overlong form, a
// surrogate), `p` advanced past that byte alone: the bytes after it are
// read on their own.
constexpr char32_t ZADEN_ZNAK = char32_t(-1);
// Past the lead byte `b` of anything but a two-byte character.
char32_t czytaj_dluzszy_utf8(unsigned char b, const unsigned char *&p, const unsigned char *koniec)
{
    const int dalej = b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
    if (dalej == 0 || koniec - p < dalej)
        return ZADEN_ZNAK;
    // The second byte's range leaves out overlong forms, surrogates and
    // what lies beyond U+10FFFF.
    const unsigned char od = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const unsigned char do_ = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (p[0] < od || p[0] > do_)
        return ZADEN_ZNAK;
    for (int i = 1; i < dalej; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return ZADEN_ZNAK;
    char32_t z = b & (0x3F >> dalej);
    for (int i = 0; i < dalej; ++i)
        z = (z << 6) | (*p++ & 0x3F);
    return z;
}
// Most letters of the two code pages take two bytes: kept small, so that
// it is inlined in the loops over whole documents.
inline char32_t czytaj_utf8(const unsigned char *&p, const unsigned char *koniec)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    if (b >= 0xC2 && b <= 0xDF && p != koniec && (*p & 0xC0) == 0x80)
        return char32_t(b & 0x1F) << 6 | (*p++ & 0x3F);
    return b >= 0xC2 && b <= 0xDF ? ZADEN_ZNAK : czytaj_dluzszy_utf8(b, p, koniec);
}

// Each of the searched anchors, classified by what follows it.
struct Wzorzec {
    const char *tekst;   // lower case
    int numer;
    bool css;
};

int dopasuj(QByteArrayView reszta, std::initializer_list<std::pair<const char *, int>> dalsze)
{
    auto male = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    for (const auto &[tekst, numer] : dalsze) {
        const QByteArrayView w(tekst);
        if (reszta.size() >= w.size()
            && std::equal(w.begin(), w.end(), reszta.begin(), [&](char a, char b) { return a == male(b); }))
            return numer;
    }
    return 0;
}

// Every occurrence of an ASCII word, letters compared in lower case.
template <class F>
void dla_kazdego(QByteArrayView tekst, const char *slowo, F &&f)
{
    const QByteArrayView w(slowo);
    qsizetype od = 0;
    while ((od = szukaj_bez_wielkosci_liter(tekst, w, od)) >= 0) {
        if (!f(od, od + w.size()))
            return;
        ++od;
    }
}

const QString TEKST_OSTRZEZENIA = QStringLiteral(
    "Program Marlune nie obsługuje kodowania zastosowanego w otwieranym dokumencie lub deklaracja "
    "strony kodowej w tym dokumencie zawiera błędy.\r\nDokument wyświetlony zostanie w kodowaniu "
    "Windows-1250.");


} // namespace

namespace marlune::dokumenty {

void dekoduj_do_utf8(QByteArrayView bajty, StronaKodowa s, QByteArray &wynik)
{
    if (s == StronaKodowa::UTF8) {
        wynik = bajty.toByteArray();
        return;
    }
    const char16_t *t = tablica(s);
    wynik.resize(bajty.size() * 3);
    char *wy = wynik.data();
    for (char c : bajty) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            *wy++ = c;
        else
            dopisz_utf8(wy, t[b - 0x80]);
    }
    wynik.resize(wy - wynik.data());
}

qsizetype szukaj_bez_wielkosci_liter(QByteArrayView tekst, QByteArrayView wzorzec, qsizetype od)
{
    // Boyer-Moore-Horspool over ASCII-lower-cased bytes.
    auto male = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    const qsizetype m = wzorzec.size();
    if (m == 0 || od < 0 || tekst.size() - od < m)
        return -1;
    std::array<qsizetype, 256> skok;
    skok.fill(m);
    for (qsizetype i = 0; i + 1 < m; ++i) {
        const int c = male(static_cast<unsigned char>(wzorzec[i]));
        skok[c] = m - 1 - i;
        if (c >= 'a' && c <= 'z')
            skok[c - 32] = m - 1 - i;
    }
    const auto *t = reinterpret_cast<const unsigned char *>(tekst.data());
    const auto *w = reinterpret_cast<const unsigned char *>(wzorzec.data());
    const int ostatni = male(w[m - 1]);
    for (qsizetype i = od; i + m <= tekst.size();) {
        const unsigned char c = t[i + m - 1];
        if (male(c) == ostatni) {
            qsizetype j = m - 2;
            while (j >= 0 && male(t[i + j]) == male(w[j]))
                --j;
            if (j < 0)
                return i;
        }
        i += skok[c];
    }
    return -1;
}

} // namespace marlune::dokumenty

namespace marlune {

QString nazwa_strony_kodowej(StronaKodowa s)
{
    switch (s) {
    case StronaKodowa::UTF8: return QStringLiteral("UTF-8");
    case StronaKodowa::ISO88592: return QStringLiteral("ISO-8859-2");
    case StronaKodowa::Windows1250: return QStringLiteral("Windows-1250");
    }
    return {};
}

QString etykieta_kodowania(StronaKodowa s)
{
    return PRZEDROSTEK_KODOWANIA + nazwa_strony_kodowej(s);
}

bool strona_z_etykiety(const QString &etykieta, StronaKodowa &s)
{
    for (StronaKodowa k : {StronaKodowa::UTF8, StronaKodowa::ISO88592, StronaKodowa::Windows1250})
        if (etykieta == etykieta_kodowania(k)) {
            s = k;
            return true;
        }
    return false;
}

bool poprawny_utf8(QByteArrayView bajty)
{
    auto *p = reinterpret_cast<const unsigned char *>(bajty.data());
    const unsigned char *koniec = p + bajty.size();
    while (p < koniec) {
        // Runs of ASCII eight bytes at a time.
        while (koniec - p >= 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            if (v & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= koniec)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int dalej;
        char32_t z, min;
        if (b >= 0xC2 && b <= 0xDF) {
            dalej = 1, z = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            dalej = 2, z = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            dalej = 3, z = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (koniec - p <= dalej)
            return false;
        for (int i = 1; i <= dalej; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            z = (z << 6) | (p[i] & 0x3F);
        }
        if (z < min || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
            return false;
        p += dalej + 1;
    }
    return true;
}

QByteArray dekoduj_do_utf8(QByteArrayView bajty, StronaKodowa s)
{
    QByteArray wynik;
    dokumenty::dekoduj_do_utf8(bajty, s, wynik);
    return wynik;
}

qint64 dlugosc_utf8(StronaKodowa s, const std::array<qint64, 128> &wysokie, qint64 rozmiar)
{
    if (s == StronaKodowa::UTF8)
        return rozmiar;
    const char16_t *t = tablica(s);
    qint64 n = rozmiar;
    for (int i = 0; i < 128; ++i)
        n += wysokie[i] * (t[i] < 0x800 ? 1 : 2);
    return n;
}

QByteArray koduj_z_utf8(QByteArrayView utf8, StronaKodowa s, qsizetype *pominiete)
{
    if (pominiete)
        *pominiete = 0;
    if (s == StronaKodowa::UTF8)
        return utf8.toByteArray();
    const Odwrotna &o = odwrotna(s);
    QByteArray wynik;
    wynik.resize(utf8.size());
    char *wy = wynik.data();
    auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *koniec = p + utf8.size();
    while (p < koniec) {
        if (*p < 0x80) {
            *wy++ = char(*p++);
            continue;
        }
        const unsigned char *poczatek = p;
        const char32_t z = czytaj_utf8(p, koniec);
        // A byte that is no UTF-8 was kept by the open as it was in the
        // file (a cut character, an odd byte under a UTF-8 mark): it goes
        // back as it was.
        const int b = z == ZADEN_ZNAK ? *poczatek : o.bajt(z);
        if (b >= 0)
            *wy++ = char(b);
        else if (pominiete)
            ++*pominiete;
    }
    wynik.resize(wy - wynik.data());
    return wynik;
}

qsizetype znaki_spoza_strony(QByteArrayView utf8, StronaKodowa s)
{
    if (s == StronaKodowa::UTF8)
        return 0;
    const Odwrotna &o = odwrotna(s);
    qsizetype n = 0;
    auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *koniec = p + utf8.size();
    while (p < koniec) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const char32_t z = czytaj_utf8(p, koniec);
        if (z != ZADEN_ZNAK && o.bajt(z) < 0)
            ++n;
    }
    return n;
}

int znajdz_deklaracje(QByteArrayView tekst, bool css, int do_wzorca)
{
    return dokumenty::znajdz_deklaracje_przed(tekst, css, tekst.size(), do_wzorca);
}

} // namespace marlune

namespace marlune::dokumenty {

int znajdz_deklaracje_przed(QByteArrayView tekst, bool css, qsizetype granica, int do_wzorca)
{
    int najlepszy = 0;
    auto lepszy = [&](int numer) {
        if (numer && numer <= do_wzorca && (!najlepszy || numer < najlepszy))
            najlepszy = numer;
        return najlepszy != 1; // pattern 1 cannot be beaten
    };
    dla_kazdego(tekst, "encoding=", [&](qsizetype pocz, qsizetype kon) {
        if (pocz >= granica)
            return false;
        const QByteArrayView reszta = tekst.sliced(kon);
        int n = dopasuj(reszta, {{"\"utf-8\"", 1}, {"\"iso-8859-2\"", 6}, {"\"windows-1250\"", 11}});
        return lepszy(n ? n : 16);
    });
    if (najlepszy == 1)
        return 1;
    dla_kazdego(tekst, "charset", [&](qsizetype pocz, qsizetype kon) {
        if (pocz >= granica)
            return false;
        const QByteArrayView reszta = tekst.sliced(kon);
        if (!reszta.isEmpty() && reszta.front() == '=') {
            const int n = dopasuj(reszta.sliced(1), {{"utf-8", 2},
                                                     {"\"utf-8", 3},
                                                     {"\\\"utf-8", 4},
                                                     {"iso-8859-2", 7},
                                                     {"\"iso-8859-2", 8},
                                                     {"\\\"iso-8859-2", 9},
                                                     {"windows-1250", 12},
                                                     {"\"windows-1250", 13},
                                                     {"\\\"windows-1250", 14}});
            if (!lepszy(n ? n : 17))
                return false;
        }
        if (css && pocz > 0 && tekst[pocz - 1] == '@' && reszta.startsWith(" \"")) {
            const int n = dopasuj(reszta.sliced(2), {{"utf-8\"", 5}, {"iso-8859-2\"", 10}, {"windows-1250\"", 15}});
            if (!lepszy(n ? n : 18))
                return false;
        }
        return true;
    });
    return najlepszy;
}

} // namespace marlune::dokumenty

namespace marlune {

} // namespace marlune

bool konwersja(TForm1 &okno, int tryb, QByteArray &wiersze_pliku)
{
    okno.slad(SLAD_KONWERSJA);
    if (tryb == 1) {
        QByteArray wynik;
        bool bez_zmian = true;
        if (!koduj_do_zapisu(okno, wiersze_pliku, wynik, bez_zmian))
            return false;
        if (!bez_zmian)
            wiersze_pliku = std::move(wynik);
        return true;
    }
    if (tryb != 2)
        return true;

    if (TSynEdit *e = okno.aktywny_edytor())
        e->setProperty(KODOWANIE_WYMUSZONE, false);
    const int wzorzec = znajdz_deklaracje(wiersze_pliku, okno.rodzaj_dokumentu == QLatin1String("CSS"));
    const StronaKodowa s = strona_odczytu(okno, wzorzec, ma_znaki_spoza_ascii(wiersze_pliku),
                                          poprawny_utf8(wiersze_pliku), wiersze_pliku.startsWith(BOM_UTF8));
    if (s != StronaKodowa::UTF8)
        wiersze_pliku = dekoduj_do_utf8(wiersze_pliku, s);
    return true;
}

namespace marlune::dokumenty {

StronaKodowa strona_odczytu(TForm1 &okno, int wzorzec, bool nie_ascii, bool poprawny, bool bom_utf8,
                            std::optional<StronaKodowa> *wybrana)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (bom_utf8) {
        okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
        if (e)
            e->setProperty(KODOWANIE_WYMUSZONE, true);
        return StronaKodowa::UTF8;
    }
    auto jako_1250 = [&] {
        okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, TEKST_OSTRZEZENIA, QStringLiteral("Marlune"),
                                                    platform::MB_OK | platform::MB_ICONWARNING);
        okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::Windows1250));
        return StronaKodowa::Windows1250;
    };
    if (wzorzec >= 16) {
        // A declaration of another code page. Text that is well-formed UTF-8
        // with letters beyond ASCII is UTF-8 whatever it declares: reading it
        // as Windows-1250 would spoil it at the next save.
        if (nie_ascii && poprawny)
            return StronaKodowa::UTF8;
        return jako_1250();
    }
    StronaKodowa s = StronaKodowa::UTF8;
    if (wzorzec >= 11) {
        s = StronaKodowa::Windows1250;
    } else if (wzorzec >= 6) {
        s = StronaKodowa::ISO88592;
    } else if (wzorzec == 0 && wybrana && *wybrana) {
        s = **wybrana;
        okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(s));
    } else if (wzorzec == 0) {
        // The choice made in the dialog, else the label as it stood: the
        // label shown may be another tab's by the time the dialog ends.
        const QString przed = okno.StatusBar1->tekst(6);
        TForm13 *f = stan(okno).Form13();
        f->wybrana_etykieta.clear();
        platform::wykonaj_dialog(f);
        const QString etykieta = f->wybrana_etykieta.isEmpty() ? przed : f->wybrana_etykieta;
        if (okno.StatusBar1->tekst(6) != etykieta)
            okno.StatusBar1->ustaw_tekst(6, etykieta);
        if (!strona_z_etykiety(etykieta, s))
            s = StronaKodowa::UTF8;
        if (wybrana)
            *wybrana = s;
    }
    if (s != StronaKodowa::UTF8 || poprawny)
        return s;
    // Bytes that are no UTF-8 cannot be kept in UTF-8 text: read them as
    // Windows-1250, which gives every byte back unchanged on saving, and
    // keep that label whatever the text declares.
    jako_1250();
    if (e)
        e->setProperty(KODOWANIE_WYMUSZONE, true);
    return StronaKodowa::Windows1250;
}

bool koduj_do_zapisu(TForm1 &okno, QByteArrayView utf8, QByteArray &wynik, bool &bez_zmian)
{
    bez_zmian = true;
    StronaKodowa s;
    if (!strona_z_etykiety(okno.StatusBar1->tekst(6), s) || s == StronaKodowa::UTF8)
        return true;
    // One pass: the bytes and the count of characters left out.
    qsizetype brak = 0;
    QByteArray zakodowany = koduj_z_utf8(utf8, s, &brak);
    if (brak > 0) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Liczba znaków, których nie można zapisać w kodowaniu %1: %2.\r\n"
                           "Jeśli dokument zostanie zapisany w tym kodowaniu, znaki te zostaną "
                           "pominięte.\r\nCzy chcesz mimo to zapisać plik?")
                .arg(nazwa_strony_kodowej(s))
                .arg(brak),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDYES)
            return false;
    }
    wynik = std::move(zakodowany);
    bez_zmian = false;
    return true;
}

bool ma_znaki_spoza_ascii(QByteArrayView b)
{
    return std::any_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace marlune::dokumenty

namespace {

// The declaration found in an editor's text, kept between calls: the label
// is refreshed at every key, and a key changes a few bytes of a text that
// may be megabytes long. Each change is looked at around where it happens,
// before it (a declaration it may break) and after it (one it may make);
// the whole text is searched again only when a change touches the words
// a declaration starts with, when it is large, or after a load.
class PamiecDeklaracji : public QObject {
public:
    explicit PamiecDeklaracji(TSynEdit *e)
        : QObject(e), e_(e)
    {
        setObjectName(QStringLiteral("PamiecDeklaracji"));
        connect(e, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int pozycja, int rodzaj, const char *, int dlugosc) { zmiana(pozycja, rodzaj, dlugosc); });
    }

    int wynik(bool css)
    {
        const long dlugosc = e_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        if (wazny_ && oczekujace_.second > oczekujace_.first && zawiera_slowo(oczekujace_.first, oczekujace_.second))
            wazny_ = false;
        oczekujace_ = {0, 0};
        if (!wazny_ || css != css_ || dlugosc != dlugosc_ || e_->property("numer_wczytania").toULongLong() != wczytanie_) {
            wynik_ = znajdz_deklaracje(e_->bajty_utf8(), css, 15);
            css_ = css;
            dlugosc_ = dlugosc;
            wczytanie_ = e_->property("numer_wczytania").toULongLong();
            wazny_ = true;
        }
        return wynik_;
    }

private:
    // Longer than any declaration from its first byte ("@") to its last.
    static constexpr long MARGINES = 48;
    static constexpr long DUZA_ZMIANA = 1 << 16;

    void zmiana(long pozycja, int rodzaj, long dlugosc)
    {
        const bool wstawienie = rodzaj & QsciScintillaBase::SC_MOD_BEFOREINSERT;
        if (!wstawienie && !(rodzaj & QsciScintillaBase::SC_MOD_BEFOREDELETE))
            return;
        if (!wazny_)
            return;
        // The previous change is complete by now: its surroundings as they became.
        if (oczekujace_.second > oczekujace_.first && zawiera_slowo(oczekujace_.first, oczekujace_.second)) {
            wazny_ = false;
            return;
        }
        if (dlugosc > DUZA_ZMIANA
            || zawiera_slowo(pozycja - MARGINES, pozycja + (wstawienie ? 0 : dlugosc) + MARGINES)) {
            wazny_ = false;
            return;
        }
        dlugosc_ += wstawienie ? dlugosc : -dlugosc;
        oczekujace_ = {pozycja - MARGINES, pozycja + (wstawienie ? dlugosc : 0) + MARGINES};
    }

    bool zawiera_slowo(long od, long do_) const
    {
        using S = QsciScintillaBase;
        const long dlugosc = e_->SendScintilla(S::SCI_GETLENGTH);
        od = std::max(0L, od);
        do_ = std::min(dlugosc, do_);
        if (do_ <= od)
            return false;
        const char *p = reinterpret_cast<const char *>(e_->SendScintilla(S::SCI_GETRANGEPOINTER, od, do_ - od));
        if (!p)
            return true;
        const QByteArrayView t(p, do_ - od);
        return szukaj_bez_wielkosci_liter(t, "encoding=", 0) >= 0 || szukaj_bez_wielkosci_liter(t, "charset", 0) >= 0;
    }

    TSynEdit *e_;
    bool wazny_ = false;
    bool css_ = false;
    int wynik_ = 0;
    long dlugosc_ = -1;
    quint64 wczytanie_ = 0;
    std::pair<long, long> oczekujace_{0, 0};
};

int deklaracja_edytora(TSynEdit *e, bool css)
{
    // By its type, not its name: another child may bear the name.
    PamiecDeklaracji *p = nullptr;
    for (QObject *dziecko : e->children())
        if ((p = dynamic_cast<PamiecDeklaracji *>(dziecko)))
            break;
    if (!p)
        p = new PamiecDeklaracji(e);
    return p->wynik(css);
}

} // namespace

void uaktualnij_kodowanie(TForm1 &okno)
{
    okno.slad(SLAD_UAKTUALNIJ_KODOWANIE);
    TSynEdit *e = okno.aktywny_edytor();
    const int i = okno.PageControl1->currentIndex();
    if (!e || i < 0)
        return;
    if (!e->property(KODOWANIE_WYMUSZONE).toBool()) {
        const int w = deklaracja_edytora(e, okno.rodzaj_dokumentu == QLatin1String("CSS"));
        if (w >= 1)
            okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(w <= 5    ? StronaKodowa::UTF8
                                                               : w <= 10 ? StronaKodowa::ISO88592
                                                                         : StronaKodowa::Windows1250));
    }
    okno.kodowanie_kart.at(i) = okno.StatusBar1->tekst(6);
}
