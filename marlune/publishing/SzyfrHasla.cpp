/*
 * Scrambles a password into five text pieces and joins it back from them. Scrambling swaps
 * neighbouring characters, reverses the text, applies base64 three times with a reversal after
 * each, swaps again and then replaces some base64 characters with ones outside that alphabet.
 * Unscrambling undoes these steps from the last to the first and needs no key, because each
 * substitute names its source. The random draws change how the pieces look, not the password read
 * back.
 */
#include "SzyfrHasla.h"

#include "documents/Dokumenty.h"

#include <QRandomGenerator>
#include <algorithm>

namespace marlune {
namespace {

// Every substitute lies outside the base64 alphabet and appears once in all
// the tables, so each one leads back to its source whatever was drawn.
struct Losowa {
    char zrodlo;
    std::array<char, 4> zamienniki;
    // Number of usable substitutes; the last table has three, and its closing zero must be neither
    // drawn nor translated back.
    int ile;
};

constexpr std::array<Losowa, 6> tabele_losowe{{
    {'A', {'!', '#', '$', '%'}, 4},
    {'e', {'&', '(', ')', '*'}, 4},
    {'M', {',', '-', '.', ':'}, 4},
    {'z', {';', '<', '>', '?'}, 4},
    {'0', {'@', '[', ']', '^'}, 4},
    {'Q', {'_', '`', '{', 0}, 3},
}};

// The first character is drawn again from T1 when it is one of T1's own
// substitutes, so it still leads back to T1's source.
constexpr std::array<char, 4> pierwsze_znaki{'!', '#', '$', '%'};

struct Para {
    char zrodlo;
    char zamiennik;
};

// The first pair replaces every occurrence, the others only the first one found. The codes above
// 0x7F need the cast, as they do not fit a signed char.
constexpr std::array<Para, 10> pary{{
    {'=', '|'},
    {'k', '}'},
    {'G', '~'},
    {'5', '\''},
    {'w', '"'},
    {'b', '\\'},
    {'R', static_cast<char>(0xA3)},
    {'9', static_cast<char>(0xA5)},
    {'/', static_cast<char>(0xAF)},
    {'+', static_cast<char>(0xB3)},
}};

// Printable ASCII without '"' and '\\'.
QByteArray alfabet_wypelnienia()
{
    QByteArray a;
    for (char c = 33; c < 127; ++c)
        if (c != '"' && c != '\\')
            a.append(c);
    return a;
}

char losuj(const Losowa &t)
{
    return t.zamienniki[QRandomGenerator::global()->bounded(t.ile)];
}

void zamien_wszystkie(QByteArray &t, char z, char na)
{
    std::replace(t.begin(), t.end(), z, na);
}

void zamien_pierwszy(QByteArray &t, char z, char na)
{
    const qsizetype i = t.indexOf(z);
    if (i >= 0)
        t[i] = na;
}

QByteArray z_cp1250(const QString &tekst)
{
    return koduj_z_utf8(tekst.toUtf8(), StronaKodowa::Windows1250);
}

QString do_cp1250(const QByteArray &bajty)
{
    return QString::fromUtf8(dekoduj_do_utf8(bajty, StronaKodowa::Windows1250));
}

// Lengths of the head and the middle by the length of the scrambled text.
struct Pasmo {
    qsizetype glowa, srodek;
};

// The tail takes what is left. A password of 10 bytes grows through base64 to 16, 24 and 32
// characters, which gives a head of 8, a middle of 12 and a tail of 12.
Pasmo pasmo(qsizetype dlugosc)
{
    if (dlugosc <= 24)
        return {4, 6};
    if (dlugosc <= 64)
        return {8, 12};
    return {16, 24};
}

constexpr int dodatek_pierwszego = 5;
constexpr int dodatek_drugiego = 3;

} // namespace

QByteArray odwroc_tekst(const QByteArray &tekst)
{
    QByteArray wynik = tekst;
    std::reverse(wynik.begin(), wynik.end());
    return wynik;
}

QByteArray zamien_pary_znakow(const QByteArray &tekst)
{
    QByteArray wynik = tekst;
    for (qsizetype i = 0; i + 1 < wynik.size(); i += 2)
        std::swap(wynik[i], wynik[i + 1]);
    return wynik;
}

QByteArray losowy_tekst(quint16 ile)
{
    static const QByteArray alfabet = alfabet_wypelnienia();
    QByteArray wynik;
    wynik.reserve(ile);
    for (quint16 i = 0; i < ile; ++i)
        wynik.append(alfabet[QRandomGenerator::global()->bounded(int(alfabet.size()))]);
    return wynik;
}

QByteArray zaszyfruj_haslo(const QByteArray &haslo)
{
    if (haslo.isEmpty())
        return {};
    QByteArray t = odwroc_tekst(zamien_pary_znakow(haslo));
    // Base64 works in groups of three bytes, so even a one-byte password grows to 4, 8 and then 12
    // characters.
    for (int i = 0; i < 3; ++i)
        t = odwroc_tekst(t.toBase64());
    t = zamien_pary_znakow(t);

    zamien_wszystkie(t, tabele_losowe[0].zrodlo, losuj(tabele_losowe[0]));
    if (!t.isEmpty() && std::find(pierwsze_znaki.begin(), pierwsze_znaki.end(), t[0])
                            != pierwsze_znaki.end())
        t[0] = losuj(tabele_losowe[0]);
    for (int i = 1; i <= 4; ++i)
        zamien_wszystkie(t, tabele_losowe[i].zrodlo, losuj(tabele_losowe[i]));
    zamien_wszystkie(t, pary[0].zrodlo, pary[0].zamiennik);
    zamien_pierwszy(t, pary[1].zrodlo, pary[1].zamiennik);
    zamien_wszystkie(t, tabele_losowe[5].zrodlo, losuj(tabele_losowe[5]));
    for (int i = 2; i < 10; ++i)
        zamien_pierwszy(t, pary[i].zrodlo, pary[i].zamiennik);
    return t;
}

QByteArray odszyfruj_haslo(const QByteArray &tekst)
{
    if (tekst.isEmpty())
        return {};
    QByteArray t = tekst;
    // Every substitute of a table is tried, since the text does not record which one was drawn.
    for (int i = 5; i >= 0; --i)
        for (int j = 0; j < tabele_losowe[i].ile; ++j)
            zamien_wszystkie(t, tabele_losowe[i].zamienniki[j], tabele_losowe[i].zrodlo);
    zamien_wszystkie(t, pary[0].zamiennik, pary[0].zrodlo);
    // Scrambling wrote each of these substitutes at most once, so replacing the first one found
    // restores the text, in whatever order the pairs are taken.
    for (int i : {1, 2, 3, 4, 7, 8, 9, 5, 6})
        zamien_pierwszy(t, pary[i].zamiennik, pary[i].zrodlo);
    t = odwroc_tekst(zamien_pary_znakow(t));
    // Damaged pieces give an empty password rather than a wrong one.
    for (int i = 0; i < 3; ++i) {
        auto wynik = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
        if (!wynik)
            return {};
        t = odwroc_tekst(*wynik);
    }
    return zamien_pary_znakow(t);
}

std::array<QString, 5> kawalki_hasla(const QString &haslo)
{
    const QByteArray s = zaszyfruj_haslo(z_cp1250(haslo));
    if (s.isEmpty())
        return {};
    const Pasmo p = pasmo(s.size());
    const QByteArray glowa = s.left(p.glowa);
    const QByteArray srodek = s.mid(p.glowa, p.srodek);
    const QByteArray ogon = s.mid(p.glowa + p.srodek);
    auto *los = QRandomGenerator::global();
    // The upper bound of bounded() is exclusive, hence the + 1: a head of 8 allows 0 to 13 filler
    // characters, a tail of 12 allows 0 to 15 in the second filler.
    const auto pierwszy = quint16(los->bounded(int(glowa.size()) + dodatek_pierwszego + 1));
    const auto drugi = quint16(los->bounded(int(ogon.size()) + dodatek_drugiego + 1));
    return {do_cp1250(losowy_tekst(pierwszy)), do_cp1250(ogon), do_cp1250(losowy_tekst(drugi)),
            do_cp1250(odwroc_tekst(glowa)), do_cp1250(srodek)};
}

QString haslo_z_kawalkow(const std::array<QString, 5> &kawalki)
{
    // Head (stored reversed in the fourth piece), middle (fifth) and tail (second) are joined; the
    // first and third pieces are filler and are ignored.
    const QByteArray s =
        odwroc_tekst(z_cp1250(kawalki[3])) + z_cp1250(kawalki[4]) + z_cp1250(kawalki[1]);
    return do_cp1250(odszyfruj_haslo(s));
}

} // namespace marlune
