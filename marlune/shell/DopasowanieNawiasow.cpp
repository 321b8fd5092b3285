#include "DopasowanieNawiasow.h"

#include <Qsci/qscilexer.h>
#include <algorithm>
#include <cstring>
#include <limits>

namespace marlune {

namespace {
using S = QsciScintillaBase;

char partner_znaku(char c)
{
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    default: return 0;
    }
}
} // namespace

DopasowanieNawiasow::DopasowanieNawiasow(QsciScintilla *edytor) : QObject(edytor), edytor_(edytor)
{
    setObjectName(QStringLiteral("DopasowanieNawiasow"));
    edytor->setBraceMatching(QsciScintilla::NoBraceMatch);
    dalsze_szukanie_.setSingleShot(true);
    dalsze_szukanie_.setInterval(0);
    connect(&dalsze_szukanie_, &QTimer::timeout, this, &DopasowanieNawiasow::dalej);
    connect(edytor, &QsciScintillaBase::SCN_UPDATEUI, this, &DopasowanieNawiasow::przy_zmianie);
    connect(edytor, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int rodzaj) {
        // Large documents hear only of the changes to come (see the editor).
        if (rodzaj & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT | S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE)) {
            ++zmiany_;
            // The positions the search holds are stale now.
            dalsze_szukanie_.stop();
        }
    });
}

DopasowanieNawiasow *DopasowanieNawiasow::dla(QsciScintilla *edytor)
{
    if (!edytor)
        return nullptr;
    if (auto *d = edytor->findChild<DopasowanieNawiasow *>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    return new DopasowanieNawiasow(edytor);
}

void DopasowanieNawiasow::ustaw_tryb(QsciScintilla::BraceMatch tryb)
{
    tryb_ = tryb;
    if (edytor_)
        edytor_->setBraceMatching(QsciScintilla::NoBraceMatch);
    odswiez();
}

void DopasowanieNawiasow::ustaw_kolor_tla(const QColor &kolor)
{
    kolor_tla_ = kolor;
    if (pokazane_.nawias >= 0 && !pokazane_.zly)
        ustaw_wyglad(pokazane_.nawias, false);
}

void DopasowanieNawiasow::przy_zmianie()
{
    QsciScintilla *e = edytor_;
    if (!e)
        return;
    // Scrolling and repainting alone leave the answer as it was (and a
    // search under way goes on).
    if (klucz() == klucz_)
        return;
    odswiez();
}

DopasowanieNawiasow::Klucz DopasowanieNawiasow::klucz() const
{
    const QsciScintilla *e = edytor_;
    // The editor counts its loads, which change the text without notices.
    return {long(e->SendScintilla(S::SCI_GETCURRENTPOS)), long(e->SendScintilla(S::SCI_GETLENGTH)), zmiany_,
            e->property("numer_wczytania").toULongLong(), e->lexer()};
}

long DopasowanieNawiasow::nawias_przy(long pos) const
{
    const QsciScintilla *e = edytor_;
    const char c = char(e->SendScintilla(S::SCI_GETCHARAT, pos));
    if (!c || !std::strchr("[](){}<>", c))
        return -1;
    const int styl_nawiasow = e->lexer() ? e->lexer()->braceStyle() : -1;
    if (styl_nawiasow >= 0 && (int(e->SendScintilla(S::SCI_GETSTYLEAT, pos)) & 0x1f) != styl_nawiasow)
        return -1;
    return pos;
}

void DopasowanieNawiasow::odswiez()
{
    dalsze_szukanie_.stop();
    szukanie_ = {};
    QsciScintilla *e = edytor_;
    if (!e)
        return;
    const long kursor = e->SendScintilla(S::SCI_GETCURRENTPOS);
    klucz_ = klucz();
    if (tryb_ == QsciScintilla::NoBraceMatch) {
        pokaz(-1, -1);
        return;
    }
    long nawias = kursor > 0 ? nawias_przy(kursor - 1) : -1;
    if (nawias < 0 && tryb_ == QsciScintilla::SloppyBraceMatch)
        nawias = nawias_przy(kursor);
    if (nawias < 0) {
        pokaz(-1, -1);
        return;
    }
    szukanie_ = poczatek(e, nawias);
    long wynik = -1;
    if (szukaj(e, szukanie_, okno, wynik)) {
        pokaz(nawias, wynik);
        return;
    }
    // Not decided yet: nothing is lit rather than a wrong "no partner".
    pokaz(-1, -1);
    dalsze_szukanie_.start();
}

void DopasowanieNawiasow::dalej()
{
    QsciScintilla *e = edytor_;
    // A load sends no change notices; its count stops a stale search.
    if (!e || szukanie_.nawias < 0 || klucz() != klucz_)
        return;
    long wynik = -1;
    if (szukaj(e, szukanie_, porcja, wynik))
        pokaz(szukanie_.nawias, wynik);
    else
        dalsze_szukanie_.start();
}

DopasowanieNawiasow::Szukanie DopasowanieNawiasow::poczatek(const QsciScintilla *e, long nawias)
{
    Szukanie s;
    s.nawias = nawias;
    s.znak = char(e->SendScintilla(S::SCI_GETCHARAT, nawias));
    s.szukany = partner_znaku(s.znak);
    s.styl = int(e->SendScintilla(S::SCI_GETSTYLEAT, nawias));
    s.kierunek = std::strchr("([{<", s.znak) ? 1 : -1;
    s.pozycja = nawias + s.kierunek;
    return s;
}

bool DopasowanieNawiasow::szukaj(const QsciScintilla *e, Szukanie &s, long ile, long &wynik)
{
    wynik = -1;
    if (!s.szukany)
        return true;
    const long dlugosc = e->SendScintilla(S::SCI_GETLENGTH);
    // Past the end of styling every brace counts, as in Scintilla's own
    // search: the styles there are not known yet.
    const long koniec_stylu = e->SendScintilla(S::SCI_GETENDSTYLED);
    auto liczy_sie = [&](long p) {
        return p > koniec_stylu || int(e->SendScintilla(S::SCI_GETSTYLEAT, p)) == s.styl;
    };
    if (s.kierunek > 0) {
        const long od = s.pozycja;
        const long do_ = std::min(dlugosc, od + ile);
        if (od >= do_)
            return true;
        // The text of a range without a copy; it moves the buffer's gap
        // at most across this range.
        const auto *b = reinterpret_cast<const char *>(e->SendScintilla(S::SCI_GETRANGEPOINTER, od, do_ - od));
        for (long p = od; p < do_; ++p) {
            const char c = b[p - od];
            if ((c == s.znak || c == s.szukany) && liczy_sie(p)) {
                s.glebokosc += c == s.znak ? 1 : -1;
                if (s.glebokosc == 0) {
                    wynik = p;
                    return true;
                }
            }
        }
        s.pozycja = do_;
        return do_ >= dlugosc;
    }
    const long do_ = s.pozycja; // inclusive
    if (do_ < 0)
        return true;
    const long od = std::max(0L, do_ - ile + 1);
    const auto *b = reinterpret_cast<const char *>(e->SendScintilla(S::SCI_GETRANGEPOINTER, od, do_ + 1 - od));
    for (long p = do_; p >= od; --p) {
        const char c = b[p - od];
        if ((c == s.znak || c == s.szukany) && liczy_sie(p)) {
            s.glebokosc += c == s.znak ? 1 : -1;
            if (s.glebokosc == 0) {
                wynik = p;
                return true;
            }
        }
    }
    s.pozycja = od - 1;
    return od == 0;
}

long DopasowanieNawiasow::partner(long pos) const
{
    const QsciScintilla *e = edytor_;
    if (!e || pos < 0 || pos >= long(e->SendScintilla(S::SCI_GETLENGTH)))
        return -1;
    Szukanie s = poczatek(e, pos);
    long wynik = -1;
    szukaj(e, s, std::numeric_limits<long>::max() / 2, wynik);
    return wynik;
}

void DopasowanieNawiasow::pokaz(long nawias, long partner)
{
    QsciScintilla *e = edytor_;
    const Podswietlenie nowe{nawias, nawias >= 0 ? partner : -1, nawias >= 0 && partner < 0};
    if (!e)
        return;
    if (nowe.nawias >= 0)
        ustaw_wyglad(nowe.nawias, nowe.zly);
    if (nowe == pokazane_)
        return;
    pokazane_ = nowe;
    if (nowe.zly) {
        e->SendScintilla(S::SCI_BRACEBADLIGHT, nawias);
        e->SendScintilla(S::SCI_SETHIGHLIGHTGUIDE, 0L);
        return;
    }
    e->SendScintilla(S::SCI_BRACEHIGHLIGHT, nowe.nawias, nowe.partner);
    // The guide shows only with the indentation guides on; the column costs
    // a walk along the line, which in a one-line file is the whole file.
    long kolumna = 0;
    if (nowe.nawias >= 0 && e->SendScintilla(S::SCI_GETINDENTATIONGUIDES) != 0)
        kolumna = std::min(long(e->SendScintilla(S::SCI_GETCOLUMN, nowe.nawias)),
                           long(e->SendScintilla(S::SCI_GETCOLUMN, nowe.partner)));
    e->SendScintilla(S::SCI_SETHIGHLIGHTGUIDE, kolumna);
}

void DopasowanieNawiasow::ustaw_wyglad(long nawias, bool zly)
{
    QsciScintilla *e = edytor_;
    // Each attribute is set only when it differs: setting one lays out the
    // whole view again and forgets every run of text measured.
    const unsigned long styl = e->SendScintilla(S::SCI_GETSTYLEAT, nawias);
    const unsigned long jasny = zly ? S::STYLE_BRACEBAD : S::STYLE_BRACELIGHT;
    struct Zmiana {
        unsigned int ustaw;
        long wartosc;
    };
    Zmiana kolory[2];
    int ile_kolorow = 0;
    Zmiana uklad[3];
    int ile_ukladu = 0;
    auto rozne = [&](unsigned int pobierz, long wartosc) { return long(e->SendScintilla(pobierz, jasny)) != wartosc; };
    auto kolor = [&](unsigned int pobierz, unsigned int ustaw, long wartosc) {
        if (rozne(pobierz, wartosc))
            kolory[ile_kolorow++] = {ustaw, wartosc};
    };
    auto wymiar = [&](unsigned int pobierz, unsigned int ustaw, long wartosc) {
        if (rozne(pobierz, wartosc))
            uklad[ile_ukladu++] = {ustaw, wartosc};
    };
    // A brace without a partner keeps QScintilla's look: red on its own
    // background.
    const long tlo_nawiasu = long(e->SendScintilla(S::SCI_STYLEGETBACK, styl));
    if (zly) {
        kolor(S::SCI_STYLEGETFORE, S::SCI_STYLESETFORE, 0x0000ff);
        kolor(S::SCI_STYLEGETBACK, S::SCI_STYLESETBACK, tlo_nawiasu);
        wymiar(S::SCI_STYLEGETBOLD, S::SCI_STYLESETBOLD, 0);
    } else {
        kolor(S::SCI_STYLEGETFORE, S::SCI_STYLESETFORE, long(e->SendScintilla(S::SCI_STYLEGETFORE, styl)));
        kolor(S::SCI_STYLEGETBACK, S::SCI_STYLESETBACK,
              kolor_tla_.isValid() ? long(kolor_tla_.red() | (kolor_tla_.green() << 8) | (kolor_tla_.blue() << 16))
                                   : tlo_nawiasu);
        wymiar(S::SCI_STYLEGETBOLD, S::SCI_STYLESETBOLD, 1);
    }
    wymiar(S::SCI_STYLEGETITALIC, S::SCI_STYLESETITALIC, long(e->SendScintilla(S::SCI_STYLEGETITALIC, styl)));
    wymiar(S::SCI_STYLEGETSIZEFRACTIONAL, S::SCI_STYLESETSIZEFRACTIONAL,
           long(e->SendScintilla(S::SCI_STYLEGETSIZEFRACTIONAL, styl)));
    char czcionka[128] = {};
    char obecna[128] = {};
    bool inna_czcionka = false;
    if (e->SendScintilla(S::SCI_STYLEGETFONT, styl, static_cast<void *>(nullptr)) < long(sizeof czcionka)) {
        e->SendScintilla(S::SCI_STYLEGETFONT, styl, static_cast<void *>(czcionka));
        if (e->SendScintilla(S::SCI_STYLEGETFONT, jasny, static_cast<void *>(nullptr)) < long(sizeof obecna))
            e->SendScintilla(S::SCI_STYLEGETFONT, jasny, static_cast<void *>(obecna));
        inna_czcionka = std::strcmp(czcionka, obecna) != 0;
    }
    // In a long line (a minified page) laying out again costs as much as
    // typing a key there, at every move between braces of two colours: the
    // pair keeps the colours it has unless its font must change anyway.
    if (ile_ukladu == 0 && !inna_czcionka && ile_kolorow > 0) {
        const long linia = e->SendScintilla(S::SCI_LINEFROMPOSITION, nawias);
        if (e->SendScintilla(S::SCI_LINELENGTH, linia) > DLUGA_LINIA)
            return;
    }
    for (int i = 0; i < ile_kolorow; ++i)
        e->SendScintilla(kolory[i].ustaw, jasny, kolory[i].wartosc);
    for (int i = 0; i < ile_ukladu; ++i)
        e->SendScintilla(uklad[i].ustaw, jasny, uklad[i].wartosc);
    if (inna_czcionka)
        e->SendScintilla(S::SCI_STYLESETFONT, jasny, static_cast<const char *>(czcionka));
}

} // namespace marlune
