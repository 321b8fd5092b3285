#include "Edytor.h"
#include "DopasowanieNawiasow.h"
#include "DostepEdytora.h"
#include "PasekNawigacyjny.h"
#include <komunikat.h>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <algorithm>
#include <cstring>
#include <utility>
#include <functional>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int UTF16 = 2; // SC_LINECHARACTERINDEX_UTF16

QPixmap obrazek_zakladki(int nr)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x30, 0x70, 0xd0));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(0, 0, 13, 13, 2, 2);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, 13, 13), Qt::AlignCenter, QString::number(nr));
    return p;
}
} // namespace

TSynEdit::TSynEdit(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, UTF16);
    setEolMode(EolWindows);
    setAutoIndent(true);
    // Ours, not QScintilla's: that one searches the whole document per key.
    marlune::DopasowanieNawiasow::dla(this)->ustaw_tryb(StrictBraceMatch);
    setIndentationsUseTabs(false);
    setTabWidth(2);
    setCaretLineVisible(true);
    setMarginType(0, SymbolMargin);
    setMarginWidth(0, 24);
    setMarginMarkerMask(0, 0x3FF);
    setMarginType(1, NumberMargin);
    setMarginLineNumbers(1, true);
    setMarginWidth(1, QStringLiteral("00000"));
    // Marks have columns of their own: none is painted over the line numbers.
    setMarginMarkerMask(1, 0);
    setMarginType(MARGINES_ZMIAN, SymbolMargin);
    setMarginWidth(MARGINES_ZMIAN, 4);
    setMarginMarkerMask(MARGINES_ZMIAN, (1 << MARKER_ZMIANY) | (1 << MARKER_ZAPISANEJ_ZMIANY));
    setFolding(BoxedTreeFoldStyle, 3);
    for (int i = 0; i < 10; ++i)
        markerDefine(obrazek_zakladki(i), MARKER_ZAKLADKI + i);
    for (const auto &[nr, kolor] : {std::pair{MARKER_ZMIANY, kolor_zmiany()},
                                    std::pair{MARKER_ZAPISANEJ_ZMIANY, kolor_zapisanej_zmiany()}}) {
        markerDefine(FullRectangle, nr);
        setMarkerBackgroundColor(kolor, nr);
        setMarkerForegroundColor(kolor, nr);
    }
    ustaw_tabele_klawiszy();
    // A changed line is laid out whole again at every key; in a long line
    // (a minified page) that means measuring every run of text of it. Runs
    // measured once are kept, far more of them than QScintilla keeps, and
    // more again once a long line comes in (see dostosuj_pamiec_pozycji).
    // An empty editor starts with QScintilla's own size: a million bytes
    // of entries made and freed with each editor of a dialog cost more than
    // the measuring they would save.
    // The layouts themselves stay cached for the caret's line only: one
    // costs several bytes per character, so keeping those of a screen of
    // long lines would hold hundreds of megabytes.
    SendScintilla(SCI_SETPOSITIONCACHE, pamiec_pozycji_);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int pozycja, int rodzaj, const char *tekst, int dlugosc) {
        if ((rodzaj & SC_MOD_INSERTCHECK) && tekst && std::memchr(tekst, 0, size_t(dlugosc))) {
            QByteArray bez_nul(tekst, dlugosc);
            usun_znaki_nul(bez_nul);
            SendScintilla(SCI_CHANGEINSERTION, static_cast<unsigned long>(bez_nul.size()), bez_nul.constData());
            return;
        }
        // Text before the remembered caret column changes it.
        if ((rodzaj & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
            && pozycja < kolumna_.pozycja)
            kolumna_.pozycja = -1;
        if (rodzaj & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
            // Large documents: see PROG_DUZEGO_DOKUMENTU.
            if (duzy_dokument_)
                zaplanuj_powiadomienie();
            zapamietaj_zmiane(pozycja, dlugosc, rodzaj & SC_MOD_BEFOREINSERT);
        } else if (rodzaj & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
            oznacz_zmiane();
        }
    });
    connect(this, &QsciScintilla::textChanged, this, &TSynEdit::dostosuj_powiadomienia);
    // QScintilla reports a moved caret with its column counted from the
    // line's start, a walk over the whole line at every key of a minified
    // page. The column is counted on from the last one here instead. Its
    // own brace matching, the other work of that handler, is never on:
    // braces are matched by DopasowanieNawiasow.
    disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        const long pos = SendScintilla(SCI_GETCURRENTPOS);
        if (pos == pozycja_kursora_)
            return;
        pozycja_kursora_ = pos;
        emit cursorPositionChanged(int(SendScintilla(SCI_LINEFROMPOSITION, pos)), CaretX() - 1);
    });
    przygotuj_dostepnosc();
}

namespace {

// The length in bytes of the longest line of a text. Lines end at LF, CR LF
// or CR; only lines long enough to matter (over `prog` bytes) are looked
// at for a lone CR.
long najdluzsza_linia(const char *tekst, long dlugosc, long prog)
{
    long najdluzsza = 0;
    const char *const koniec = tekst + dlugosc;
    for (const char *p = tekst;;) {
        const auto *n = static_cast<const char *>(std::memchr(p, '\n', size_t(koniec - p)));
        const char *k = n ? n : koniec;
        if (k - p > prog) {
            while (const auto *r = static_cast<const char *>(std::memchr(p, '\r', size_t(k - p)))) {
                if (r + 1 == k && n)
                    break; // CR LF
                najdluzsza = std::max(najdluzsza, long(r - p));
                p = r + 1;
            }
        }
        najdluzsza = std::max(najdluzsza, long(k - p));
        if (!n)
            return najdluzsza;
        p = n + 1;
    }
}

} // namespace

void TSynEdit::dostosuj_pamiec_pozycji_do_tekstu()
{
    // The text is whole after the gap once loaded or set.
    const long dlugosc = SendScintilla(SCI_GETLENGTH);
    if (dlugosc < 3 * POZYCJE_W_PAMIECI || pamiec_pozycji_ >= POZYCJE_NAJWIECEJ) {
        dostosuj_pamiec_pozycji(0);
        return;
    }
    const auto *tekst = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    dostosuj_pamiec_pozycji(najdluzsza_linia(tekst, dlugosc, 3 * POZYCJE_W_PAMIECI));
}

void TSynEdit::dostosuj_pamiec_pozycji(long dlugosc_linii) const
{
    // About one run of text in three bytes, and room to spare: the cache
    // keeps each run in one of two places.
    long potrzeba = pamiec_pozycji_;
    if (potrzeba < POZYCJE_W_PAMIECI && SendScintilla(SCI_GETLENGTH) >= PROG_PAMIECI_POZYCJI)
        potrzeba = POZYCJE_W_PAMIECI;
    while (potrzeba < dlugosc_linii / 3 && potrzeba < POZYCJE_NAJWIECEJ)
        potrzeba *= 2;
    if (potrzeba > pamiec_pozycji_) {
        pamiec_pozycji_ = potrzeba;
        SendScintilla(SCI_SETPOSITIONCACHE, pamiec_pozycji_);
    }
}

void TSynEdit::setTextAll(const QString &t)
{
    oczekujaca_.pozycja = -1;
    bez_znacznikow_zmian_ = true;
    setText(t);
    bez_znacznikow_zmian_ = false;
    oczekujaca_.pozycja = -1;
    dostosuj_pamiec_pozycji_do_tekstu();
    usun_znaczniki_zmian();
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

void TSynEdit::zapamietaj_zmiane(long pozycja, long dlugosc, bool wstawienie)
{
    if (bez_znacznikow_zmian_)
        return;
    oznacz_zmiane();
    oczekujaca_ = {pozycja, dlugosc, wstawienie};
}

void TSynEdit::oznacz_zmiane() const
{
    if (oczekujaca_.pozycja < 0)
        return;
    const OczekujacaZmiana z = oczekujaca_;
    oczekujaca_.pozycja = -1;
    const long dlugosc = SendScintilla(SCI_GETLENGTH);
    const long poczatek = std::min(z.pozycja, dlugosc);
    const long od = SendScintilla(SCI_LINEFROMPOSITION, poczatek);
    long do_ = od;
    if (z.wstawienie) {
        const long koniec = std::min(poczatek + z.dlugosc, dlugosc);
        do_ = SendScintilla(SCI_LINEFROMPOSITION, koniec);
        // Whole lines put in before a line leave that line's text as it was.
        if (do_ > od && koniec == SendScintilla(SCI_POSITIONFROMLINE, do_)
            && poczatek == SendScintilla(SCI_POSITIONFROMLINE, od))
            --do_;
    }
    // A long text put in may make a line long enough to need more of the
    // cache of measured text.
    const bool dlugi_tekst = z.wstawienie && z.dlugosc >= POZYCJE_W_PAMIECI;
    long najdluzsza = 0;
    for (long linia = od; linia <= do_; ++linia) {
        if (dlugi_tekst)
            najdluzsza = std::max(najdluzsza, long(SendScintilla(SCI_LINELENGTH, linia)));
        const unsigned long znaczniki = static_cast<unsigned long>(SendScintilla(SCI_MARKERGET, linia));
        if (znaczniki & (1u << MARKER_ZMIANY))
            continue;
        if (znaczniki & (1u << MARKER_ZAPISANEJ_ZMIANY))
            SendScintilla(SCI_MARKERDELETE, linia, MARKER_ZAPISANEJ_ZMIANY);
        SendScintilla(SCI_MARKERADD, linia, MARKER_ZMIANY);
        sa_znaczniki_zmian_ = true;
    }
    if (dlugi_tekst)
        dostosuj_pamiec_pozycji(najdluzsza);
}

TSynEdit::Zmiana TSynEdit::ZmianaLinii(int linia) const
{
    oznacz_zmiane();
    if (linia < 1 || linia > lines())
        return Zmiana::Brak;
    const unsigned long znaczniki = static_cast<unsigned long>(SendScintilla(SCI_MARKERGET, linia - 1));
    if (znaczniki & (1u << MARKER_ZMIANY))
        return Zmiana::Niezapisana;
    if (znaczniki & (1u << MARKER_ZAPISANEJ_ZMIANY))
        return Zmiana::Zapisana;
    return Zmiana::Brak;
}

void TSynEdit::oznacz_zmiany_jako_zapisane()
{
    oznacz_zmiane();
    const unsigned maska = 1u << MARKER_ZMIANY;
    for (int linia = markerFindNext(0, maska); linia >= 0; linia = markerFindNext(linia + 1, maska)) {
        SendScintilla(SCI_MARKERDELETE, linia, MARKER_ZMIANY);
        SendScintilla(SCI_MARKERADD, linia, MARKER_ZAPISANEJ_ZMIANY);
    }
}

void TSynEdit::usun_znaczniki_zmian()
{
    oczekujaca_.pozycja = -1;
    // Each removal walks every line: skipped while there is nothing to remove.
    if (!sa_znaczniki_zmian_)
        return;
    sa_znaczniki_zmian_ = false;
    SendScintilla(SCI_MARKERDELETEALL, MARKER_ZMIANY);
    SendScintilla(SCI_MARKERDELETEALL, MARKER_ZAPISANEJ_ZMIANY);
}

void TSynEdit::ustaw_pasek_nawigacyjny(bool widoczny)
{
    if (!pasek_) {
        if (!widoczny)
            return;
        pasek_ = new PasekNawigacyjny(this);
    }
    setViewportMargins(0, 0, widoczny ? PasekNawigacyjny::SZEROKOSC : 0, 0);
    pasek_->setVisible(widoczny);
    pasek_->dopasuj_polozenie();
}

bool TSynEdit::pasek_nawigacyjny_widoczny() const
{
    return pasek_ && !pasek_->isHidden();
}

int TSynEdit::CaretX() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long linia = SendScintilla(SCI_LINEFROMPOSITION, pos);
    const long poczatek = SendScintilla(SCI_POSITIONFROMLINE, linia);
    const long tab = SendScintilla(SCI_GETTABWIDTH);
    // The column counts every character from the line's start, which in a
    // one-line document is the whole text at each key: it is counted on
    // from the column last asked for on the same line when that lies near.
    Kolumna &k = kolumna_;
    long kolumna = -1;
    if (k.pozycja >= 0 && k.poczatek_linii == poczatek && k.tab == tab && k.pozycja >= poczatek) {
        if (pos >= k.pozycja && pos - k.pozycja <= k.pozycja - poczatek)
            kolumna = kolumny_od(k.pozycja, k.kolumna, pos);
        else if (pos < k.pozycja && k.pozycja - pos <= pos - poczatek)
            kolumna = kolumny_przed(pos, k.pozycja, k.kolumna);
    }
    if (kolumna < 0)
        kolumna = SendScintilla(SCI_GETCOLUMN, pos);
    k = {pos, poczatek, tab, kolumna};
    return int(kolumna) + 1;
}

long TSynEdit::kolumny_od(long od, long kolumna, long do_) const
{
    // Scintilla's own rule: a tab goes on to the next tab stop, every other
    // character (a UTF-8 sequence, or a stray byte) is one column.
    const long tab = std::max(1L, long(SendScintilla(SCI_GETTABWIDTH)));
    const auto *b = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, od, do_ - od));
    if (!b)
        return -1;
    long p = od;
    while (p < do_) {
        const void *t = std::memchr(b + (p - od), '\t', size_t(do_ - p));
        const long koniec = t ? od + long(static_cast<const char *>(t) - b) : do_;
        kolumna += SendScintilla(SCI_COUNTCHARACTERS, p, koniec);
        if (!t)
            break;
        kolumna = (kolumna / tab + 1) * tab;
        p = koniec + 1;
    }
    return kolumna;
}

long TSynEdit::kolumny_przed(long od, long do_, long kolumna) const
{
    // Backwards only without a tab between: a tab's width depends on what
    // comes before it.
    const auto *b = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, od, do_ - od));
    if (!b || std::memchr(b, '\t', size_t(do_ - od)))
        return -1;
    return kolumna - SendScintilla(SCI_COUNTCHARACTERS, od, do_);
}

int TSynEdit::CaretY() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    return int(SendScintilla(SCI_LINEFROMPOSITION, pos)) + 1;
}

void TSynEdit::setCaretXY(int x, int y)
{
    y = std::clamp(y, 1, std::max(1, lines()));
    const long pos = SendScintilla(SCI_FINDCOLUMN, y - 1, std::max(0, x - 1));
    SendScintilla(SCI_GOTOPOS, pos);
}

QString TSynEdit::LineText(int linia) const
{
    if (linia < 1 || linia > lines())
        return {};
    QString t = text(linia - 1);
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

int TSynEdit::ZnakWKolumnie(int linia, int kolumna) const
{
    if (linia < 1 || linia > lines())
        return 0;
    const long poczatek = SendScintilla(SCI_POSITIONFROMLINE, linia - 1);
    const long pozycja = SendScintilla(SCI_FINDCOLUMN, linia - 1, std::max(0, kolumna - 1));
    return znak_z_bajtu(int(pozycja)) - znak_z_bajtu(int(poczatek));
}

int TSynEdit::znak_z_bajtu(int bajt) const
{
    const long linia = SendScintilla(SCI_LINEFROMPOSITION, bajt);
    const long poczatek = SendScintilla(SCI_POSITIONFROMLINE, linia);
    return int(SendScintilla(SCI_INDEXPOSITIONFROMLINE, linia, UTF16)
               + SendScintilla(SCI_COUNTCODEUNITS, poczatek, bajt));
}

int TSynEdit::bajt_ze_znaku(int znak) const
{
    const long linia = SendScintilla(SCI_LINEFROMINDEXPOSITION, znak, UTF16);
    const long baza = SendScintilla(SCI_INDEXPOSITIONFROMLINE, linia, UTF16);
    const long poczatek = SendScintilla(SCI_POSITIONFROMLINE, linia);
    const long wynik = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, poczatek, znak - baza);
    if (wynik == 0 && znak - baza > 0) // past the end
        return int(SendScintilla(SCI_GETLENGTH));
    return int(wynik);
}

int TSynEdit::SelStart() const
{
    return znak_z_bajtu(int(SendScintilla(SCI_GETSELECTIONSTART)));
}

int TSynEdit::SelEnd() const
{
    return znak_z_bajtu(int(SendScintilla(SCI_GETSELECTIONEND)));
}

void TSynEdit::setSelection(int start, int end)
{
    SendScintilla(SCI_SETSEL, bajt_ze_znaku(start), bajt_ze_znaku(end));
}

int TSynEdit::CaretPos() const
{
    return znak_z_bajtu(int(SendScintilla(SCI_GETCURRENTPOS)));
}

void TSynEdit::setCaretPos(int pos)
{
    SendScintilla(SCI_GOTOPOS, bajt_ze_znaku(pos));
}

TSynEdit::Zaznaczenie TSynEdit::zaznaczenie() const
{
    return {znak_z_bajtu(int(SendScintilla(SCI_GETANCHOR))), CaretPos()};
}

void TSynEdit::setSelText(const QString &t)
{
    beginUndoAction();
    replaceSelectedText(t);
    endUndoAction();
}

void TSynEdit::SetBookMark(int nr, int linia, int kolumna)
{
    if (nr < 0 || nr > 9)
        return;
    markerDeleteAll(MARKER_ZAKLADKI + nr);
    markerAdd(linia - 1, MARKER_ZAKLADKI + nr);
    kolumny_zakladek_[nr] = std::max(1, kolumna);
}

void TSynEdit::ClearBookMark(int nr)
{
    if (nr >= 0 && nr <= 9)
        markerDeleteAll(MARKER_ZAKLADKI + nr);
}

bool TSynEdit::GetBookMark(int nr, int *linia, int *kolumna) const
{
    if (nr < 0 || nr > 9)
        return false;
    const long l = const_cast<TSynEdit *>(this)->markerFindNext(0, 1u << (MARKER_ZAKLADKI + nr));
    if (l < 0)
        return false;
    if (linia)
        *linia = int(l) + 1;
    if (kolumna)
        *kolumna = kolumny_zakladek_[nr];
    return true;
}

bool TSynEdit::MaZakladki() const
{
    return const_cast<TSynEdit *>(this)->markerFindNext(0, 0x3FFu << MARKER_ZAKLADKI) >= 0;
}

namespace {
// UTF-8 length of a stretch of UTF-16 text.
long dlugosc_utf8(QStringView t)
{
    long n = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
            n += 4;
            ++i;
        } else
            n += 3;
    }
    return n;
}
} // namespace

void TSynEdit::zamien_zakresy(QStringView tekst, const QList<Zamiana> &zamiany)
{
    if (zamiany.isEmpty())
        return;
    // Byte offsets of every entry in one walk, then the edits from the last
    // to the first so that the offsets still ahead stay valid.
    std::vector<std::pair<long, long>> bajty(size_t(zamiany.size()));
    long bajt = 0;
    qsizetype znak = 0;
    for (qsizetype i = 0; i < zamiany.size(); ++i) {
        const Zamiana &z = zamiany[i];
        bajt += dlugosc_utf8(tekst.mid(znak, z.poczatek - znak));
        const long poczatek = bajt;
        bajt += dlugosc_utf8(tekst.mid(z.poczatek, z.koniec - z.poczatek));
        bajty[size_t(i)] = {poczatek, bajt};
        znak = z.koniec;
    }
    beginUndoAction();
    for (qsizetype i = zamiany.size() - 1; i >= 0; --i) {
        const QByteArray u = zamiany[i].tekst.toUtf8();
        SendScintilla(SCI_SETTARGETRANGE, bajty[size_t(i)].first, bajty[size_t(i)].second);
        SendScintilla(SCI_REPLACETARGET, u.size(), u.constData());
    }
    endUndoAction();
}

int TSynEdit::StylZnaku(int pos) const
{
    return int(SendScintilla(SCI_GETSTYLEAT, bajt_ze_znaku(pos)));
}

int TSynEdit::OdpowiadajacyNawias(int pos) const
{
    // The match counts styles, so the text must be styled that far.
    SendScintilla(SCI_COLOURISE, SendScintilla(SCI_GETENDSTYLED), -1L);
    const long b = SendScintilla(SCI_BRACEMATCH, bajt_ze_znaku(pos), 0L);
    return b < 0 ? -1 : znak_z_bajtu(int(b));
}

QString TSynEdit::KoniecLinii() const
{
    switch (eolMode()) {
    case EolUnix:
        return QStringLiteral("\n");
    case EolMac:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\r\n");
    }
}

void TSynEdit::UstawZmodyfikowany()
{
    const bool bylo = Modified();
    zmieniony_ = true;
    if (!bylo)
        emit modificationChanged(true);
}

void TSynEdit::setReadOnly(bool ro)
{
    if (wstrzymania_) {
        tylko_do_odczytu_ = ro;
        return;
    }
    QsciScintilla::setReadOnly(ro);
}

void TSynEdit::zglos_stan_edycji() const
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State zmiana;
    zmiana.readOnly = true;
    zmiana.editable = true;
    QAccessibleStateChangeEvent z(const_cast<TSynEdit *>(this), zmiana);
    QAccessible::updateAccessibility(&z);
}

TSynEdit::Wstrzymanie::Wstrzymanie(TSynEdit *e) : e_(e)
{
    if (!e || e->wstrzymania_++)
        return;
    e->tylko_do_odczytu_ = e->isReadOnly();
    e->SendScintilla(SCI_SETREADONLY, 1UL);
    if (!e->tylko_do_odczytu_)
        e->zglos_stan_edycji();
}

TSynEdit::Wstrzymanie::~Wstrzymanie()
{
    if (!e_ || --e_->wstrzymania_)
        return;
    e_->QsciScintilla::setReadOnly(e_->tylko_do_odczytu_);
    if (!e_->tylko_do_odczytu_)
        e_->zglos_stan_edycji();
}

TSynEdit::ZmianaWlasna::ZmianaWlasna(TSynEdit *e) : e_(e)
{
    if (e && e->wstrzymania_)
        e->SendScintilla(SCI_SETREADONLY, e->tylko_do_odczytu_ ? 1UL : 0UL);
}

TSynEdit::ZmianaWlasna::~ZmianaWlasna()
{
    if (e_ && e_->wstrzymania_)
        e_->SendScintilla(SCI_SETREADONLY, 1UL);
}

void TSynEdit::setModified(bool m)
{
    if (!m)
        zmieniony_ = false;
    QsciScintilla::setModified(m);
}

QByteArrayView TSynEdit::bajty_utf8() const
{
    const long dlugosc = SendScintilla(SCI_GETLENGTH);
    const auto *wsk = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    if (!wsk || dlugosc <= 0)
        return {};
    return QByteArrayView(wsk, dlugosc);
}

void TSynEdit::ustaw_bajty_utf8(QByteArrayView utf8)
{
    zacznij_wczytywanie(utf8.size());
    dopisz_wczytywane(utf8);
    zakoncz_wczytywanie();
}

void TSynEdit::zacznij_wczytywanie(qsizetype rozmiar, EolMode styl)
{
    // A load changes the text without change notifications; whoever keeps
    // something found in the text compares this count.
    setProperty("numer_wczytania", property("numer_wczytania").toULongLong() + 1);
    setEolMode(styl);
    // No undo step: it would keep a second copy of the whole file. No change
    // notification either: QScintilla would copy the text twice more for it.
    maska_wczytywania_ = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, maska_wczytywania_
                                           & ~(ZMIANY_TEKSTU | SC_MOD_INSERTCHECK | SC_MOD_BEFOREINSERT
                                               | SC_MOD_BEFOREDELETE));
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    kolumna_.pozycja = -1;
    // The caret stays at the start while the text comes in after it; its
    // x for up and down is taken now, while the line is empty (see
    // zakoncz_wczytywanie).
    SendScintilla(SCI_SETXOFFSET, 0L);
    SendScintilla(SCI_CHOOSECARETX);
    // One line is left, so this costs nothing.
    usun_znaczniki_zmian();
    // Room for the text and for the first edits, so that neither appending
    // the pieces nor the first keys typed copy the whole buffer again. The
    // room is bounded: the editor fills it in, so it is resident memory.
    if (rozmiar > 0)
        SendScintilla(SCI_ALLOCATE,
                      static_cast<unsigned long>(rozmiar + std::min<qsizetype>(rozmiar / 8, 256 * 1024) + 4096));
}

void TSynEdit::dopisz_wczytywane(QByteArrayView utf8)
{
    if (!utf8.isEmpty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
}

void TSynEdit::zakoncz_wczytywanie()
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_SETMODEVENTMASK, maska_wczytywania_);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // A load is not heard of as a change.
    dostosuj_pamiec_pozycji_do_tekstu();
    // Not SCI_GOTOPOS: that lays out the first line at once to show the
    // caret, and the first paint lays it out again once it is highlighted;
    // a one-line file of megabytes would be measured twice.
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0L);
    SendScintilla(SCI_SETXOFFSET, 0L);
    setModified(false);
    emit textChanged();
    emit linesChanged();
    pokaz_zajetosc_do_malowania();
}

QString TSynEdit::komunikat_znakow_nul()
{
    return QStringLiteral("Wstawiany tekst zawierał znaki o kodzie 0 (NUL). Zostały pominięte: plik z takimi "
                          "znakami nie jest plikiem tekstowym.\r\nReszta tekstu została wstawiona.");
}

bool TSynEdit::usun_znaki_nul(QByteArray &bajty) const
{
    if (!bajty.contains('\0'))
        return false;
    bajty.replace(QByteArrayView("\0", 1), QByteArrayView());
    zglos_znaki_nul();
    return true;
}

QString TSynEdit::bez_znakow_nul(const QString &tekst) const
{
    if (!tekst.contains(QChar(0)))
        return tekst;
    zglos_znaki_nul();
    return QString(tekst).remove(QChar(0));
}

QByteArray TSynEdit::fromMimeData(const QMimeData *zrodlo, bool &prostokat) const
{
    QByteArray bajty = QsciScintilla::fromMimeData(zrodlo, prostokat);
    usun_znaki_nul(bajty);
    return bajty;
}

void TSynEdit::zglos_znaki_nul() const
{
    // Told after the edit, never from inside Scintilla's change; one
    // message for all the edits of one turn of the event loop.
    if (nul_do_zgloszenia_)
        return;
    nul_do_zgloszenia_ = true;
    auto *e = const_cast<TSynEdit *>(this);
    QMetaObject::invokeMethod(
        e,
        [e] {
            e->nul_do_zgloszenia_ = false;
            pokaz_komunikat(e->window(), komunikat_znakow_nul(), QStringLiteral("Marlune"),
                            platform::MB_OK | platform::MB_ICONWARNING);
        },
        Qt::QueuedConnection);
}

void TSynEdit::pokaz_zajetosc_do_malowania()
{
    // The first paint highlights and lays out every line it shows whole; a
    // line of megabytes takes seconds in one call nothing can interrupt.
    // The busy cursor says so until that paint has ended.
    if (!isVisible() || zajetosc_pokazana_)
        return;
    const long na_ekranie = std::max(1L, long(SendScintilla(SCI_LINESONSCREEN)));
    bool dluga = false;
    for (long linia = 0; linia < std::min<long>(lines(), na_ekranie + 1) && !dluga; ++linia)
        dluga = SendScintilla(SCI_LINELENGTH, linia) > DLUGA_LINIA_WCZYTANIA;
    if (!dluga)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    zajetosc_pokazana_ = true;
    po_malowaniu_ = connect(this, &QsciScintillaBase::SCN_PAINTED, this, &TSynEdit::zakoncz_zajetosc);
}

void TSynEdit::zakoncz_zajetosc()
{
    disconnect(po_malowaniu_);
    if (!zajetosc_pokazana_)
        return;
    zajetosc_pokazana_ = false;
    QApplication::restoreOverrideCursor();
}

TSynEdit::~TSynEdit()
{
    zakoncz_zajetosc();
}

void TSynEdit::dostosuj_powiadomienia()
{
    oznacz_zmiane();
    if (pamiec_pozycji_ < POZYCJE_W_PAMIECI)
        dostosuj_pamiec_pozycji(0);
    const bool duzy = SendScintilla(SCI_GETLENGTH) > PROG_DUZEGO_DOKUMENTU;
    if (duzy == duzy_dokument_)
        return;
    duzy_dokument_ = duzy;
    const long wszystkie = SC_MODEVENTMASKALL;
    SendScintilla(SCI_SETMODEVENTMASK, duzy ? wszystkie & ~ZMIANY_TEKSTU : wszystkie);
}

void TSynEdit::przygotuj_dostepnosc()
{
    static bool przygotowana = false;
    if (przygotowana)
        return;
    przygotowana = true;
    // Asked before QScintilla's factory, which the base class has installed.
    QAccessible::installFactory([](const QString &klasa, QObject *obiekt) -> QAccessibleInterface * {
        if (klasa != QLatin1String("TSynEdit") || !obiekt || !obiekt->isWidgetType())
            return nullptr;
        auto *w = static_cast<QWidget *>(obiekt);
        if (QAccessible::isActive())
            return marlune::dostep_edytora(w);
        return new QAccessibleWidget(w, QAccessible::EditableText);
    });
    struct Obserwator : QAccessible::ActivationObserver {
        void accessibilityActiveChanged(bool aktywna) override
        {
            if (!aktywna)
                return;
            for (QWidget *w : QApplication::allWidgets())
                if (qobject_cast<TSynEdit *>(w))
                    if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w))
                        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
        }
    };
    static Obserwator obserwator;
    QAccessible::installActivationObserver(&obserwator);
}

void TSynEdit::zaplanuj_powiadomienie()
{
    if (powiadomienie_zaplanowane_)
        return;
    powiadomienie_zaplanowane_ = true;
    linie_przed_zmiana_ = lines();
    QMetaObject::invokeMethod(
        this,
        [this] {
            powiadomienie_zaplanowane_ = false;
            emit textChanged();
            if (lines() != linie_przed_zmiana_)
                emit linesChanged();
        },
        Qt::QueuedConnection);
}

int TSynEdit::ZnajdzLinie(QByteArrayView wzorzec, bool wielkosc_liter) const
{
    const QByteArrayView tekst = bajty_utf8();
    if (wzorzec.isEmpty() || tekst.size() < wzorzec.size())
        return 0;
    auto male = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    const auto koniec = tekst.end();
    auto it = wielkosc_liter
                  ? std::search(tekst.begin(), koniec,
                                std::boyer_moore_horspool_searcher(wzorzec.begin(), wzorzec.end()))
                  : std::search(tekst.begin(), koniec, wzorzec.begin(), wzorzec.end(),
                                [&](char a, char b) { return male(a) == male(b); });
    if (it == koniec)
        return 0;
    return int(SendScintilla(SCI_LINEFROMPOSITION, long(it - tekst.begin()))) + 1;
}

void TSynEdit::ZamienLinie(int linia, const QString &tekst)
{
    if (linia < 1 || linia > lines())
        return;
    const long poczatek = SendScintilla(SCI_POSITIONFROMLINE, linia - 1);
    const long koniec = SendScintilla(SCI_GETLINEENDPOSITION, linia - 1);
    const QByteArray utf8 = tekst.toUtf8();
    beginUndoAction();
    SendScintilla(SCI_SETTARGETSTART, poczatek);
    SendScintilla(SCI_SETTARGETEND, koniec);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    endUndoAction();
}

void TSynEdit::UsunLinie(int linia)
{
    const int n = lines();
    if (linia < 1 || linia > n || n < 2)
        return;
    long od, do_;
    if (linia < n) {
        od = SendScintilla(SCI_POSITIONFROMLINE, linia - 1);
        do_ = SendScintilla(SCI_POSITIONFROMLINE, linia);
    } else {
        od = SendScintilla(SCI_GETLINEENDPOSITION, linia - 2);
        do_ = SendScintilla(SCI_GETLENGTH);
    }
    beginUndoAction();
    SendScintilla(SCI_DELETERANGE, od, do_ - od);
    endUndoAction();
}

int TSynEdit::PrzewiniecieWPionie() const
{
    return int(SendScintilla(SCI_GETFIRSTVISIBLELINE));
}

int TSynEdit::PrzewiniecieWPoziomie() const
{
    return int(SendScintilla(SCI_GETXOFFSET));
}

void TSynEdit::Przewin(int pionowo, int poziomo)
{
    SendScintilla(SCI_SETFIRSTVISIBLELINE, std::max(0, pionowo));
    SendScintilla(SCI_SETXOFFSET, std::max(0, poziomo));
}

void TSynEdit::ustaw_podswietlacz(const QString &nazwa)
{
    if (nazwa == podswietlacz_)
        return;
    QsciLexer *lekser = nullptr;
    if (!nazwa.isEmpty()) {
        lekser = leksery_.value(nazwa);
        if (!lekser) {
            if (nazwa == QLatin1String("SynMultiSynHTML") || nazwa == QLatin1String("SynMultiSynPHP"))
                lekser = new QsciLexerHTML(this);
            else if (nazwa == QLatin1String("SynCssSyn1"))
                lekser = new QsciLexerCSS(this);
            else if (nazwa == QLatin1String("SynJScriptSyn1"))
                lekser = new QsciLexerJavaScript(this);
            else if (nazwa.startsWith(QLatin1String("SynSQLSyn")))
                lekser = new QsciLexerSQL(this);
            else if (nazwa == QLatin1String("SynXMLSyn"))
                lekser = new QsciLexerXML(this);
            if (!lekser)
                return;
            lekser->setObjectName(nazwa);
            leksery_.insert(nazwa, lekser);
        }
    }
    // A lexer change resets the editor's font and colours; keep them.
    const QFont czcionka = font();
    const QColor tlo = paper();
    const QColor tekst = color();
    setLexer(lekser);
    if (!lekser) {
        setFont(czcionka);
        setPaper(tlo);
        setColor(tekst);
    }
    podswietlacz_ = nazwa;
    emit podswietlaczUstawiony(lekser);
}

void TSynEdit::setFont(const QFont &czcionka)
{
    QsciScintilla::setFont(czcionka);
    QWidget::setFont(czcionka);
    if (QsciLexer *l = lexer()) {
        l->setDefaultFont(czcionka);
        for (int styl = 0; styl <= QsciScintillaBase::STYLE_MAX; ++styl) {
            QFont f = l->font(styl);
            f.setFamily(czcionka.family());
            f.setPointSizeF(czcionka.pointSizeF());
            l->setFont(f, styl);
        }
    }
}

void TSynEdit::WyczyscWskaznik(int nr)
{
    SendScintilla(SCI_SETINDICATORCURRENT, nr);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
}

void TSynEdit::pokaz_znaczniki_walidacji(bool widoczne)
{
    setMarginMarkerMask(0, widoczne ? 0x3FF | (1 << MARKER_WALIDACJI) : 0x3FF);
}

void TSynEdit::keyPressEvent(QKeyEvent *zdarzenie)
{
    // A key left out of the key table still counts as the editor's (bound
    // to nothing), so Escape would never reach a dialog holding an editor.
    // An open list or call tip is closed first.
    if (zdarzenie->key() == Qt::Key_Escape && !(zdarzenie->modifiers() & ~Qt::KeypadModifier)
        && qobject_cast<QDialog *>(window())) {
        if (isListActive() || isCallTipActive()) {
            SendScintilla(SCI_CANCEL);
            zdarzenie->accept();
        } else {
            zdarzenie->ignore();
        }
        return;
    }
    QsciScintilla::keyPressEvent(zdarzenie);
}

void TSynEdit::ustaw_tabele_klawiszy()
{
    QsciCommandSet *zestaw = standardCommands();
    zestaw->clearKeys();
    zestaw->clearAlternateKeys();
    const int S = Qt::SHIFT, C = Qt::CTRL;
    const struct {
        QsciCommand::Command polecenie;
        int klawisz;
        int alternatywny;
    } tabela[] = {
        {QsciCommand::LineDown, Qt::Key_Down, 0},
        {QsciCommand::LineDownExtend, Qt::Key_Down | S, 0},
        {QsciCommand::LineUp, Qt::Key_Up, 0},
        {QsciCommand::LineUpExtend, Qt::Key_Up | S, 0},
        {QsciCommand::CharLeft, Qt::Key_Left, 0},
        {QsciCommand::CharLeftExtend, Qt::Key_Left | S, 0},
        {QsciCommand::CharRight, Qt::Key_Right, 0},
        {QsciCommand::CharRightExtend, Qt::Key_Right | S, 0},
        {QsciCommand::PageUp, Qt::Key_PageUp, 0},
        {QsciCommand::PageUpExtend, Qt::Key_PageUp | S, 0},
        {QsciCommand::PageDown, Qt::Key_PageDown, 0},
        {QsciCommand::PageDownExtend, Qt::Key_PageDown | S, 0},
        {QsciCommand::Home, Qt::Key_Home, 0},
        {QsciCommand::HomeExtend, Qt::Key_Home | S, 0},
        {QsciCommand::LineEnd, Qt::Key_End, 0},
        {QsciCommand::LineEndExtend, Qt::Key_End | S, 0},
        {QsciCommand::LineScrollUp, Qt::Key_Up | C, 0},
        {QsciCommand::LineScrollDown, Qt::Key_Down | C, 0},
        {QsciCommand::WordLeft, Qt::Key_Left | C, 0},
        {QsciCommand::WordLeftExtend, Qt::Key_Left | C | S, 0},
        {QsciCommand::WordRight, Qt::Key_Right | C, 0},
        {QsciCommand::WordRightExtend, Qt::Key_Right | C | S, 0},
        {QsciCommand::StutteredPageUp, Qt::Key_PageUp | C, 0},
        {QsciCommand::StutteredPageUpExtend, Qt::Key_PageUp | C | S, 0},
        {QsciCommand::StutteredPageDown, Qt::Key_PageDown | C, 0},
        {QsciCommand::StutteredPageDownExtend, Qt::Key_PageDown | C | S, 0},
        {QsciCommand::DocumentStart, Qt::Key_Home | C, 0},
        {QsciCommand::DocumentStartExtend, Qt::Key_Home | C | S, 0},
        {QsciCommand::DocumentEnd, Qt::Key_End | C, 0},
        {QsciCommand::DocumentEndExtend, Qt::Key_End | C | S, 0},
        {QsciCommand::DeleteBack, Qt::Key_Backspace, 0},
        {QsciCommand::DeleteWordLeft, Qt::Key_Backspace | C, 0},
        {QsciCommand::Tab, Qt::Key_Tab, 0},
        {QsciCommand::Backtab, Qt::Key_Backtab | S, Qt::Key_Tab | S},
        {QsciCommand::SelectionCut, Qt::Key_Delete | S, 0},
        {QsciCommand::Paste, Qt::Key_Insert | S, 0},
        {QsciCommand::SelectionCopy, Qt::Key_Insert | C, 0},
        // A line break is not a menu command, so Enter stays with the editor.
        {QsciCommand::Newline, Qt::Key_Return, Qt::Key_Enter},
    };
    for (const auto &w : tabela) {
        if (QsciCommand *c = zestaw->find(w.polecenie)) {
            c->setKey(w.klawisz);
            if (w.alternatywny)
                c->setAlternateKey(w.alternatywny);
        }
    }
}
