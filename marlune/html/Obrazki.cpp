// Pictures, graphic links, the relative path of a file and the table of
// contents built from the document's anchors.
#include "PoleceniaWlasne.h"
#include "Wstawianie.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "documents/Straznicy.h"
#include "shell/Unit1.h"

#include <QHash>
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

struct Kotwica {
    int linia;
    int rodzaj; // 0 "<a name=", 1 "<a id=": a line's names come before its ids
    qsizetype pozycja;
};

bool pasuje(QStringView tekst, qsizetype i, QLatin1StringView wzor)
{
    if (i + wzor.size() > tekst.size())
        return false;
    for (qsizetype k = 0; k < wzor.size(); ++k) {
        char16_t z = tekst[i + k].unicode();
        if (z >= 'A' && z <= 'Z')
            z += 'a' - 'A';
        if (z != char16_t(wzor[k].unicode()))
            return false;
    }
    return true;
}

// A name as a fragment of an address: what may not stand in one (blanks,
// quotes, "<", ">", "%", "#" and the like) percent-encoded; the browser
// decodes it again to find the anchor.
QString fragment(const QString &nazwa)
{
    static const QString zakazane = QStringLiteral("\"<>%#\\^`{|}");
    QString wynik;
    wynik.reserve(nazwa.size());
    for (QChar z : nazwa) {
        const char16_t u = z.unicode();
        if (u <= 0x20 || u == 0x7f || zakazane.contains(z))
            wynik += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            wynik += z;
    }
    return wynik;
}

} // namespace

SpisTresci spis_tresci(const QString &dokument, int wciecie)
{
    static const QLatin1StringView przedrostki[] = {QLatin1StringView("<a name="),
                                                    QLatin1StringView("<a id=")};
    // One pass over the text finds every anchor with its line.
    QList<Kotwica> kotwice;
    QList<qsizetype> poczatki_linii{0};
    const QStringView t(dokument);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar z = t[i];
        if (z == QLatin1Char('\n')) {
            poczatki_linii << i + 1;
        } else if (z == QLatin1Char('<')) {
            for (int r = 0; r < 2; ++r)
                if (pasuje(t, i, przedrostki[r])) {
                    kotwice.append({int(poczatki_linii.size() - 1), r, i});
                    break;
                }
        }
    }
    std::stable_sort(kotwice.begin(), kotwice.end(), [](const Kotwica &a, const Kotwica &b) {
        return a.linia != b.linia ? a.linia < b.linia : a.rodzaj < b.rodzaj;
    });

    QStringList wpisy;
    QHash<QString, bool> znane; // entries in lower case
    QString powtorzona;
    bool bez_nazwy = false;
    for (const Kotwica &k : kotwice) {
        const qsizetype poczatek = poczatki_linii[k.linia];
        qsizetype koniec = k.linia + 1 < poczatki_linii.size() ? poczatki_linii[k.linia + 1] - 1
                                                                : dokument.size();
        if (koniec > poczatek && dokument.at(koniec - 1) == QLatin1Char('\r'))
            --koniec;
        const QString linia = dokument.mid(poczatek, koniec - poczatek);
        const QString przedrostek = QString(przedrostki[k.rodzaj]);
        const quint32 p = quint32(k.pozycja - poczatek + 1);
        const QString nazwa = pobierz_etykiete2(przedrostek, p, linia, 0);
        const QString wpis = nazwa + QStringLiteral("\">") + nazwa;
        if (wpis.contains(QLatin1String("href"), Qt::CaseInsensitive))
            continue;
        const QString klucz = wpis.toLower();
        if (znane.contains(klucz))
            powtorzona = nazwa;
        znane.insert(klucz, true);
        if (nazwa.isEmpty())
            bez_nazwy = true;
        wpisy << nazwa;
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
    if (!powtorzona.isNull()) {
        wynik.blad = QStringLiteral("W dokumencie znaleziono co najmniej dwie etykiety o nazwie '")
                     + powtorzona + QStringLiteral("'.") + nie_mozna;
        return wynik;
    }
    wynik.ikona_bledu = false;
    std::sort(wpisy.begin(), wpisy.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Names come from the page as they stand: encoded and escaped, so none
    // can leave the attribute or add markup.
    const QString odstep(std::max(0, wciecie), QLatin1Char(' '));
    QString &s = wynik.tekst;
    s.reserve(wpisy.size() * 48);
    s += QStringLiteral("<ul>\r\n");
    for (const QString &n : wpisy)
        s += odstep + QStringLiteral("  <li><a href=\"#") + zamien_niedozwolone_znaki_na_encje(fragment(n)) + QStringLiteral("\">")
             + zamien_niedozwolone_znaki_na_encje(n) + QStringLiteral("</a></li>\r\n");
    s += odstep + QStringLiteral("</ul>");
    return wynik;
}

void MenuItem462Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    poczatek_wstawienia(okno, okno.kursor_x, okno.kursor_y);
    const SpisTresci s = spis_tresci(e->Text(), okno.kursor_x - 1);
    if (!s.blad.isEmpty())
        pokaz_komunikat(&okno, s.blad, QStringLiteral("Marlune"),
                        platform::MB_OK
                            | (s.ikona_bledu ? platform::MB_ICONERROR : platform::MB_ICONINFORMATION));
    else
        e->setSelText(s.tekst);
    daj_fokus_edytorowi(okno);
}
