// Pictures, graphic links, the relative path of a file and the table of
// contents built from the document's anchors.
#include "PoleceniaWlasne.h"
#include "Wstawianie.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "documents/Straznicy.h"
#include "shell/Unit1.h"

#include <QByteArrayView>
#include <QSet>
#include <QImageReader>
#include <dialogi.h>
#include <komunikat.h>

#include <algorithm>

namespace {

const QString bez_nazwy = QStringLiteral("Bez nazwy");

// The file the user picks, empty when cancelled.
QString wybierz(TForm1 &okno, const QString &tytul, const QString &filtr)
{
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = tytul;
    z.filtr = filtr;
    z.folder = ostatni_katalog_okna(okno);
    const platform::WyborPliku w = platform::wybierz_plik(&okno, z);
    return w.ok && !w.pliki.isEmpty() ? w.pliki.first() : QString();
}

// The chosen picture as the document refers to it; empty after a Cancel.
// File names reach the markup only percent-encoded, so no name can end the
// attribute; an untitled document gets an absolute file:/// address.
QString odwolanie(TForm1 &okno, const QString &plik)
{
    if (okno.biezacy_plik == bez_nazwy) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Edytowany dokument nie został jeszcze zapisany na dysku. Zostanie "
                           "wstawiona ścieżka bezwzględna. Pamiętaj, by zmienić ją przed wysłaniem "
                           "dokumentu na serwer."),
            QStringLiteral("Marlune"), platform::MB_OKCANCEL | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDOK)
            return QString();
    }
    return ExtractRelativePath2(okno.biezacy_plik, plik);
}

// The picture's start: the chosen file's reference and size; false when the
// user cancelled somewhere.
bool przygotuj_obrazek(TForm1 &okno, QString &zrodlo, QString &rozmiar)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return false;
    const QString plik = wybierz(okno, QStringLiteral("Wybierz plik graficzny"), filtr_obrazkow());
    if (plik.isEmpty()) {
        daj_fokus_edytorowi(okno);
        return false;
    }
    rozmiar = rozmiar_obrazka(plik);
    zrodlo = odwolanie(okno, plik);
    return !zrodlo.isEmpty();
}

QString obrazek(const TForm1 &okno, const QString &zrodlo, const QString &rozmiar, bool kursor)
{
    return QStringLiteral("<img src=\"") + zrodlo + QStringLiteral("\" style=\"border: 0\" ")
           + rozmiar + QStringLiteral("alt=\"") + (kursor ? QStringLiteral("|") : QString())
           + QStringLiteral("\"") + okno.zamkniecie_znacznika_pustego + QLatin1Char('>');
}

} // namespace

QString filtr_obrazkow()
{
    QStringList wzory;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        wzory << QStringLiteral("*.") + QString::fromLatin1(f);
    return QStringLiteral("Obrazy (") + wzory.join(QLatin1Char(' ')) + QStringLiteral(")|")
           + wzory.join(QLatin1Char(';')) + QStringLiteral("|Dowolny plik (*.*)|*.*");
}

QString rozmiar_obrazka(const QString &plik)
{
    // The header tells the size; the picture itself is never decoded.
    QImageReader czytnik(plik);
    const QSize r = czytnik.size();
    if (r.width() <= 0 || r.height() <= 0)
        return QString();
    return QStringLiteral("width=\"%1\" height=\"%2\" ").arg(r.width()).arg(r.height());
}

void MenuItem522Click(TForm1 &okno, QObject *)
{
    QString zrodlo, rozmiar;
    if (!przygotuj_obrazek(okno, zrodlo, rozmiar))
        return;
    QString t = obrazek(okno, zrodlo, rozmiar, true);
    const qsizetype kursor = t.indexOf(QLatin1String("alt=\"|")) + 5;
    t.remove(kursor, 1);
    wstaw_tekst(okno, t, kursor);
}

void MenuItem296Click(TForm1 &okno, QObject *)
{
    QString zrodlo, rozmiar;
    if (!przygotuj_obrazek(okno, zrodlo, rozmiar))
        return;
    // The caret waits in the link's empty target.
    wstaw_tekst(okno,
                QStringLiteral("<a href=\"\">") + obrazek(okno, zrodlo, rozmiar, false)
                    + QStringLiteral("</a>"),
                9);
}

void MenuItem367Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    if (okno.biezacy_plik == bez_nazwy) {
        pokaz_komunikat(&okno,
                        QStringLiteral("Aby wstawić ścieżkę względną, należy najpierw zapisać dokument."),
                        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    const QString plik = wybierz(okno, QStringLiteral("Wybierz plik"),
                                 QStringLiteral("Dowolny plik (*.*)|*.*"));
    if (!plik.isEmpty())
        okno.aktywny_edytor()->setSelText(ExtractRelativePath2(okno.biezacy_plik, plik));
    daj_fokus_edytorowi(okno);
}

// --- table of contents ---------------------------------------------------------------

namespace {

// The first `znak` at or after a position, found again only when a later
// question starts past the last answer: asked in the order of the text, each
// finder reads the text once, however long its lines.
class Nastepny {
public:
    Nastepny(QByteArrayView t, char znak) : t_(t), znak_(znak) {}
    // The index of the first `znak` at or after `od`; the text's size when none.
    qsizetype od(qsizetype poczatek)
    {
        if (od_ < 0 || poczatek < od_ || poczatek > gdzie_) {
            od_ = poczatek;
            gdzie_ = poczatek >= t_.size() ? t_.size() : t_.indexOf(znak_, poczatek);
            if (gdzie_ < 0)
                gdzie_ = t_.size();
        }
        return gdzie_;
    }

private:
    QByteArrayView t_;
    char znak_;
    qsizetype od_ = -1, gdzie_ = -1;
};

bool pasuje(QByteArrayView t, qsizetype i, QLatin1StringView wzor)
{
    if (i + wzor.size() > t.size())
        return false;
    for (qsizetype k = 0; k < wzor.size(); ++k) {
        char z = t[i + k];
        if (z >= 'A' && z <= 'Z')
            z = char(z + ('a' - 'A'));
        if (z != wzor[k].toLatin1())
            return false;
    }
    return true;
}

struct Kotwica {
    qsizetype koniec_linii; // the line it stands on, by where that line ends
    int rodzaj;             // 0 "<a name=", 1 "<a id=": a line's names come before its ids
    qsizetype od, do_;      // the name's bytes
};

// A name as a fragment of an address: what may not stand in one (blanks,
// quotes, "<", ">", "%", "#" and the like) percent-encoded; the browser
// decodes it again to find the anchor.
QString fragment(const QString &nazwa)
{
    static const QString zakazane = QStringLiteral("\"<>%#\\^`{|}");
    const auto koduj = [](QChar z) {
        return z.unicode() <= 0x20 || z.unicode() == 0x7f || zakazane.contains(z);
    };
    if (std::none_of(nazwa.begin(), nazwa.end(), koduj))
        return nazwa;
    QString wynik;
    wynik.reserve(nazwa.size());
    for (QChar z : nazwa) {
        const char16_t u = z.unicode();
        if (koduj(z))
            wynik += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            wynik += z;
    }
    return wynik;
}

} // namespace

SpisTresci spis_tresci(const QString &dokument, int wciecie)
{
    const QByteArray utf8 = dokument.toUtf8();
    return spis_tresci(QByteArrayView(utf8), wciecie);
}

SpisTresci spis_tresci(QByteArrayView t, int wciecie)
{
    static const QLatin1StringView przedrostki[] = {QLatin1StringView("<a name="),
                                                    QLatin1StringView("<a id=")};
    // One pass over the text, in its order: each anchor's value is read as
    // pobierz_etykiete2 reads it from the anchor's line, without copying the
    // line (a page of one line would copy it once per anchor).
    Nastepny nowy_wiersz(t, '\n'), cudzyslow(t, '"'), apostrof(t, '\''), spacja(t, ' '),
        zamkniecie(t, '>');
    QList<Kotwica> kotwice;
    for (qsizetype i = 0; i < t.size(); ++i) {
        i = t.indexOf('<', i);
        if (i < 0)
            break;
        int r = 0;
        while (r < 2 && !pasuje(t, i, przedrostki[r]))
            ++r;
        if (r == 2)
            continue;
        const qsizetype nl = nowy_wiersz.od(i);
        qsizetype koniec = nl;
        if (koniec > i && t[koniec - 1] == '\r')
            --koniec;
        const qsizetype start = i + przedrostki[r].size();
        qsizetype od = 0, do_ = 0; // the value's bytes
        if (start < koniec) {
            const char z = t[start];
            if (z == '\'') {
                const qsizetype k = apostrof.od(start + 1);
                if (k < koniec) {
                    od = start + 1;
                    do_ = k;
                }
                kotwice.append({nl, r, od, do_});
                continue;
            }
            qsizetype k = -1;
            if (z == '"') {
                k = cudzyslow.od(start + 1);
            } else {
                k = std::min(spacja.od(start + 1), zamkniecie.od(start + 1));
            }
            if (k < koniec) {
                od = start;
                do_ = k;
            }
        }
        if (do_ > od && t[od] == '"')
            ++od;
        if (do_ > od && t[do_ - 1] == '"')
            --do_;
        kotwice.append({nl, r, od, do_});
    }
    std::stable_sort(kotwice.begin(), kotwice.end(), [](const Kotwica &a, const Kotwica &b) {
        return a.koniec_linii != b.koniec_linii ? a.koniec_linii < b.koniec_linii : a.rodzaj < b.rodzaj;
    });

    struct Wpis {
        QString nazwa;
        QString male; // in lower case
        bool ascii;
    };
    QList<Wpis> wpisy;
    wpisy.reserve(kotwice.size());
    QSet<QString> znane; // names in lower case
    znane.reserve(kotwice.size());
    QString powtorzona;
    bool powtorzenie = false, bez_nazwy = false;
    for (const Kotwica &k : kotwice) {
        const QByteArrayView bajty = t.sliced(k.od, k.do_ - k.od);
        const bool ascii = std::all_of(bajty.begin(), bajty.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const QString nazwa = ascii ? QString::fromLatin1(bajty) : QString::fromUtf8(bajty);
        // The entry is the name, "\">" and the name: it holds "href" when the name does.
        if (nazwa.contains(QLatin1String("href"), Qt::CaseInsensitive))
            continue;
        QString male = nazwa.toLower();
        const qsizetype przed = znane.size();
        znane.insert(male);
        if (znane.size() == przed) {
            powtorzona = nazwa;
            powtorzenie = true;
        }
        if (nazwa.isEmpty())
            bez_nazwy = true;
        wpisy.append({nazwa, std::move(male), ascii});
    }

    SpisTresci wynik;
    const QString nie_mozna = QStringLiteral("\r\nNie można utworzyć spisu treści.");
    if (wpisy.isEmpty()) {
        wynik.blad = QStringLiteral("Nie znaleziono żadnej etykiety w dokumencie.") + nie_mozna;
        return wynik;
    }
    wynik.ikona_bledu = true;
    if (bez_nazwy) {
        wynik.blad = QStringLiteral("W dokumencie znaleziono co najmniej jedną etykietę bez nazwy.")
                     + nie_mozna;
        return wynik;
    }
    if (powtorzenie) {
        wynik.blad = QStringLiteral("W dokumencie znaleziono co najmniej dwie etykiety o nazwie '")
                     + powtorzona + QStringLiteral("'.") + nie_mozna;
        return wynik;
    }
    wynik.ikona_bledu = false;
    // Ordered without regard to letter case; two ASCII names compare as
    // their lower-case forms do, which is the same order, folded once.
    std::sort(wpisy.begin(), wpisy.end(), [](const Wpis &a, const Wpis &b) {
        if (a.ascii && b.ascii)
            return QString::compare(a.male, b.male, Qt::CaseSensitive) < 0;
        return QString::compare(a.nazwa, b.nazwa, Qt::CaseInsensitive) < 0;
    });
    // Names come from the page as they stand: encoded and escaped, so none
    // can leave the attribute or add markup.
    const QString odstep(std::max(0, wciecie), QLatin1Char(' '));
    QString &s = wynik.tekst;
    s.reserve(wpisy.size() * 48);
    s += QLatin1String("<ul>\r\n");
    for (const Wpis &w : wpisy) {
        const QString &n = w.nazwa;
        s += odstep;
        s += QLatin1String("  <li><a href=\"#");
        s += zamien_niedozwolone_znaki_na_encje(fragment(n));
        s += QLatin1String("\">");
        s += zamien_niedozwolone_znaki_na_encje(n);
        s += QLatin1String("</a></li>\r\n");
    }
    s += odstep;
    s += QLatin1String("</ul>");
    return wynik;
}

namespace {

// The list in place of the selection, the caret after it, as one undo step.
// Not SCI_REPLACESEL: bringing the caret into view lays out the caret's
// whole line, and in a page of one line of megabytes that line is the page
// (seconds). In a long line the view only follows the caret down, which
// needs no layout; the caret stands a few columns right of where the list
// began, so it stays in view sideways.
void wstaw_spis(TSynEdit &e, const QString &tekst)
{
    using S = QsciScintillaBase;
    if (e.SendScintilla(S::SCI_GETSELECTIONS) > 1 || e.SendScintilla(S::SCI_SELECTIONISRECTANGLE)) {
        e.setSelText(tekst);
        return;
    }
    const QByteArray utf8 = tekst.toUtf8();
    e.beginUndoAction();
    e.SendScintilla(S::SCI_TARGETFROMSELECTION);
    e.SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    const long koniec = e.SendScintilla(S::SCI_GETTARGETEND);
    e.SendScintilla(S::SCI_SETEMPTYSELECTION, koniec);
    e.endUndoAction();
    const long linia = e.SendScintilla(S::SCI_LINEFROMPOSITION, koniec);
    if (e.SendScintilla(S::SCI_LINELENGTH, linia) <= TSynEdit::DLUGA_LINIA) {
        e.SendScintilla(S::SCI_SCROLLCARET);
        return;
    }
    const long widoczna = e.SendScintilla(S::SCI_VISIBLEFROMDOCLINE, linia);
    const long pierwsza = e.SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    if (widoczna < pierwsza || widoczna >= pierwsza + e.SendScintilla(S::SCI_LINESONSCREEN))
        e.SendScintilla(S::SCI_VERTICALCENTRECARET);
}

} // namespace

void MenuItem462Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    poczatek_wstawienia(okno, okno.kursor_x, okno.kursor_y);
    // The editor's own bytes: no copy of a document of megabytes.
    const SpisTresci s = spis_tresci(e->bajty_utf8(), okno.kursor_x - 1);
    if (!s.blad.isEmpty())
        pokaz_komunikat(&okno, s.blad, QStringLiteral("Marlune"),
                        platform::MB_OK
                            | (s.ikona_bledu ? platform::MB_ICONERROR : platform::MB_ICONINFORMATION));
    else
        wstaw_spis(*e, s.tekst);
    daj_fokus_edytorowi(okno);
}
