// Bringing files into tabs: the one open routine with its recovery, the
// "Otwórz" command, dropped files, and the recent-files list.
#include "Dokumenty.h"
#include "Straznicy.h"
#include "Wewnetrzne.h"
#include "shell/Funkcje.h"
#include "shell/OknoPliku.h"
#include "shell/Polecenia.h"
#include "shell/Unit1.h"
#include "shell/Transakcja.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dialogi.h>
#include <komunikat.h>
#include <stdexcept>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

struct BladWczytania : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file is read twice, a piece at a time: first to learn its code page,
// then into the editor, so that it never sits whole in memory beside the
// editor's own copy. Every step goes through the window's file steps.
struct Plik {
    const KrokiPliku &kroki;
    QString sciezka;
    int fd = -1;
    QByteArray bufor;
    // Taken before the first byte is read: a change while reading makes the
    // file differ from it, so the next save asks.
    struct stat stan {};
    // The next piece's size: a small file is read in one piece of its own
    // size (a byte more shows its end); one that turns out longer than it
    // was when opened, in pieces that double up to the size asked for.
    qint64 nastepna = 0;
    qint64 pozycja = 0, koniec = -1;
    Plik(const QString &s, const KrokiPliku &k) : kroki(k), sciezka(s)
    {
        // A FIFO or a device is refused before it could block or never end.
        fd = otworz_zwykly_plik(kroki, sciezka, stan).wartosc;
        if (fd < 0)
            throw BladWczytania("open");
        nastepna = std::max<qint64>(stan.st_size, 0) + 1;
    }
    ~Plik() { ::close(fd); }
    Plik(const Plik &) = delete;
    Plik &operator=(const Plik &) = delete;
    // The next piece behind `zachowane` bytes kept from the last one; empty
    // at the end of the file.
    QByteArrayView porcja(qsizetype rozmiar, QByteArrayView zachowane)
    {
        const qsizetype z = zachowane.size();
        qsizetype ile = qsizetype(std::min<qint64>(rozmiar, nastepna));
        if (koniec >= 0)
            ile = qsizetype(std::min<qint64>(ile, koniec - pozycja));
        if (bufor.size() < z + ile)
            bufor.resize(z + ile);
        if (z > 0)
            std::memmove(bufor.data(), zachowane.data(), size_t(z));
        const qint64 n = ile > 0 ? kroki.czytaj(fd, sciezka, bufor.data() + z, ile, off_t(pozycja)).wartosc : 0;
        if (n < 0)
            throw BladWczytania("read");
        if (n == ile)
            nastepna = std::min<qint64>(rozmiar, 2 * qint64(ile));
        pozycja += n;
        return QByteArrayView(bufor.constData(), z + n);
    }
    // Back to the start; the reading then ends at `do_bajtu` (-1: at the
    // file's end).
    void od_poczatku(qint64 do_bajtu = -1)
    {
        pozycja = 0;
        koniec = do_bajtu;
    }
    // Back to the start for a reading anew, its stat taken again first.
    void od_nowa()
    {
        if (!kroki.fstat(fd, sciezka, stan))
            throw BladWczytania("stat");
        od_poczatku();
        nastepna = std::max<qint64>(stan.st_size, 0) + 1;
    }
};

// What the first reading learns of a file.
struct Analiza {
    int wzorzec = 0;            // the declaration found, as znajdz_deklaracje counts
    bool nie_ascii = false;
    bool poprawny = true;       // well-formed UTF-8
    bool bom = false;           // the byte-order mark of UTF-16 or UTF-32
    bool bom_utf8 = false;      // the byte-order mark of UTF-8
    bool zera = false;          // NUL bytes
    qint64 cr_lf = 0, lf = 0, cr = 0; // line ends of each kind
    qint64 rozmiar = 0;
    std::array<qint64, 128> wysokie{}; // bytes 0x80 to 0xFF, for the decoded length
    // The file's own line-end style: the most frequent kind (CR LF where
    // none or equal), which the text is read and written back in.
    QsciScintilla::EolMode styl() const
    {
        if (lf > cr_lf && lf >= cr)
            return QsciScintilla::EolUnix;
        if (cr > cr_lf && cr > lf)
            return QsciScintilla::EolMac;
        return QsciScintilla::EolWindows;
    }
    // UTF-16 or UTF-32, or bytes of no text: the editor cannot save this
    // over its file. Any NUL byte counts, whatever the line ends: UTF-16 or
    // UTF-32 without a byte-order mark may have LF bytes just like ours.
    bool obcy() const { return bom || zera; }
    // Some line end is of another kind than the style.
    bool mieszane() const
    {
        switch (styl()) {
        case QsciScintilla::EolUnix:
            return cr_lf || cr;
        case QsciScintilla::EolMac:
            return cr_lf || lf;
        default:
            return lf || cr;
        }
    }
};

// `skrot` gets the digest of the bytes read.
Analiza analizuj(Plik &p, bool css, qsizetype rozmiar_porcji, SkrotTresci &skrot)
{
    // Declarations are looked for in a window of the new bytes behind the
    // last ones of the pieces before; a word near the window's end waits for
    // the next window, so that every declaration is read whole.
    constexpr qsizetype DOSTEP = 32; // room a declaration needs behind its word
    constexpr qsizetype OGON = 40;
    Analiza a;
    QByteArray niepelny, okno;
    // The first bytes, for the byte-order marks, whatever size the first
    // pieces had (a file empty when opened is read a byte first).
    QByteArray poczatek;
    bool cr_na_koncu = false;
    auto lepszy = [&](int w) {
        if (w && (!a.wzorzec || w < a.wzorzec))
            a.wzorzec = w;
    };
    for (;;) {
        const QByteArrayView v = p.porcja(rozmiar_porcji, niepelny);
        const qsizetype nowe = v.size() - niepelny.size();
        if (nowe == 0)
            break;
        const QByteArrayView swieze = v.sliced(niepelny.size());
        skrot.dodaj(swieze);
        if (poczatek.size() < 4)
            poczatek.append(swieze.first(std::min<qsizetype>(4 - poczatek.size(), swieze.size())));
        if (!a.zera && std::memchr(swieze.data(), 0, size_t(swieze.size())))
            a.zera = true;
        a.rozmiar += nowe;
        okno.append(swieze.data(), swieze.size());
        if (okno.size() > DOSTEP) {
            lepszy(dokumenty::znajdz_deklaracje_przed(okno, css, okno.size() - DOSTEP));
            okno.remove(0, std::max<qsizetype>(0, okno.size() - OGON));
        }
        // Line ends: every LF and every CR counted, CR LF pairs apart; a CR
        // that ends the piece is paired with what begins the next.
        const char *d = swieze.data();
        const qsizetype n = swieze.size();
        qint64 pary = 0, cr = 0;
        if (cr_na_koncu) {
            if (d[0] == '\n')
                ++pary;
            else
                ++a.cr;
        }
        cr_na_koncu = d[n - 1] == '\r';
        const char *koniec = d + n - (cr_na_koncu ? 1 : 0);
        for (const char *q = d; (q = static_cast<const char *>(std::memchr(q, '\r', koniec - q))); ++q) {
            ++cr;
            if (q[1] == '\n')
                ++pary, --cr;
        }
        a.cr_lf += pary;
        a.lf += std::count(d, d + n, '\n') - pary;
        a.cr += cr;
        // UTF-8, a character cut by the piece's end going on with the next.
        if (ma_znaki_spoza_ascii(swieze)) {
            a.nie_ascii = true;
            for (const char c : swieze)
                if (c & 0x80)
                    ++a.wysokie[static_cast<unsigned char>(c) - 0x80];
        }
        const qsizetype k = niepelny_znak(v);
        if (a.poprawny)
            a.poprawny = poprawny_utf8(v.first(v.size() - k));
        niepelny = v.last(k).toByteArray();
    }
    lepszy(znajdz_deklaracje(okno, css));
    a.bom = poczatek.startsWith("\xFF\xFE") || poczatek.startsWith("\xFE\xFF")
            || poczatek.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
    a.bom_utf8 = poczatek.startsWith(BOM_UTF8);
    // A character cut off by the end alone is the file still being written,
    // not bytes of another code page.
    if (!niepelny.isEmpty() && !poczatek_znaku_utf8(niepelny))
        a.poprawny = false;
    if (cr_na_koncu)
        ++a.cr;
    return a;
}

// Appends `in` to `out` with CR, LF and CR LF each written as `koniec`;
// `bylo_cr` carries a CR that ended the last piece.
void dopisz_z_koncami(QByteArrayView in, QByteArray &out, bool &bylo_cr, QByteArrayView koniec)
{
    for (const char c : in) {
        if (bylo_cr) {
            bylo_cr = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r') {
            out.append(koniec);
            bylo_cr = true;
        } else if (c == '\n') {
            out.append(koniec);
        } else {
            out.append(c);
        }
    }
}

// The second reading: the text, in UTF-8 with the file's line ends (each of
// another kind made one of the majority), into the editor; a UTF-8
// byte-order mark stays out of it. It reads as many bytes as the first
// did: a file that grew since (another program appends to it) is read as
// it was then. `skrot` gets the digest of the bytes read; true when a mark
// was left out.
bool wczytaj_do_edytora(Plik &p, TSynEdit *e, const Analiza &a, StronaKodowa strona, qsizetype rozmiar_porcji,
                        SkrotTresci &skrot)
{
    p.od_poczatku(a.rozmiar);
    const QsciScintilla::EolMode styl = a.styl();
    const bool bez_bom = strona == StronaKodowa::UTF8 && a.bom_utf8;
    qsizetype pominiete = bez_bom ? 0 : BOM_UTF8.size();
    // The exact length the editor will hold: room left over stays resident.
    qint64 dlugosc = dlugosc_utf8(strona, a.wysokie, a.rozmiar) - (bez_bom ? BOM_UTF8.size() : 0);
    if (a.mieszane() && styl == QsciScintilla::EolWindows)
        dlugosc += a.lf + a.cr;
    e->zacznij_wczytywanie(dlugosc, styl);
    const QByteArrayView koniec = znaki_konca_linii(styl);
    const bool mieszane = a.mieszane();
    QByteArray niepelny, zdekodowany, wynik;
    bool bylo_cr = false;
    for (;;) {
        QByteArrayView v = p.porcja(rozmiar_porcji, niepelny);
        if (v.size() == niepelny.size())
            break;
        skrot.dodaj(v.sliced(niepelny.size()));
        // The mark's bytes, however the pieces cut them (nothing is held
        // back before it is passed).
        while (pominiete < BOM_UTF8.size() && !v.isEmpty() && v[0] == BOM_UTF8[pominiete]) {
            v = v.sliced(1);
            ++pominiete;
        }
        if (pominiete < BOM_UTF8.size() && !v.isEmpty())
            throw BladWczytania("changed while read");
        QByteArrayView tekst = v;
        if (strona == StronaKodowa::UTF8) {
            const qsizetype k = niepelny_znak(v);
            tekst = v.first(v.size() - k);
            niepelny = v.last(k).toByteArray();
        } else {
            dekoduj_do_utf8(v, strona, zdekodowany);
            tekst = zdekodowany;
        }
        if (mieszane) {
            wynik.resize(0);
            dopisz_z_koncami(tekst, wynik, bylo_cr, koniec);
            tekst = wynik;
        }
        e->dopisz_wczytywane(tekst);
    }
    e->dopisz_wczytywane(niepelny);
    e->zakoncz_wczytywanie();
    return bez_bom && pominiete == BOM_UTF8.size();
}

// The open of `sciezka` into the tab of `karta` failed: the tab is emptied
// and, unless it is the first tab at start-up, closed once the user has
// read why.
WynikOtwarcia naprawa(TForm1 &okno, const QString &sciezka, WariantOtwarcia wariant, KartaPolecenia *karta)
{
    if (karta && !karta->wroc())
        return WynikOtwarcia::Blad;
    if (TSynEdit *e = okno.aktywny_edytor()) {
        e->setReadOnly(false);
        zapomnij_plik(e);
        e->ustaw_bajty_utf8({});
    }
    odswiez_stan(okno);
    ustaw_zakladki(okno);
    okno.biezacy_plik = BEZ_NAZWY;
    ustaw_tytul_okna(okno, BEZ_NAZWY, false);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->ustaw_podswietlacz(QStringLiteral("SynMultiSynHTML"));
    okno.rodzaj_dokumentu = QStringLiteral("HTML");
    ustaw_html_lub_xhtml(okno);
    const int i = okno.PageControl1->currentIndex();
    if (i >= 0) {
        okno.sciezki_kart.at(i) = BEZ_NAZWY;
        okno.tylko_do_odczytu_kart.at(i) = false;
        okno.kodowanie_kart.at(i) = etykieta_kodowania(StronaKodowa::UTF8);
    }
    okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno, QStringLiteral("Nie można otworzyć pliku '") + sciezka + QStringLiteral("'."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    if (karta && !karta->wroc())
        return WynikOtwarcia::Blad;
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
    if (wariant == WariantOtwarcia::WierszPolecen) {
        // The first tab stays, an empty untitled HTML 5 document.
        if (i >= 0)
            okno.ustaw_podpis_karty(i, BEZ_NAZWY);
        ustaw_jezyk_dokumentu(okno, QStringLiteral("HTML 5"));
        return WynikOtwarcia::Blad;
    }
    zamknij_aktywna_karte(okno);
    return WynikOtwarcia::Blad;
}

// The active tab may take a file in place of a new tab: it is an untouched
// untitled one, and no command waiting to run will act on it.
bool karta_do_wziecia(TForm1 &okno)
{
    return nietknieta_karta_bez_nazwy(okno) && !okno.polecenia->czeka_na(okno.PageControl1->currentWidget());
}

WynikOtwarcia zaladuj(TForm1 &okno, const QString &sciezka, WariantOtwarcia wariant)
{
    // The tab the file goes into: whatever the user makes active while asked
    // about the file's code page, the file, its name and state go there.
    std::optional<KartaPolecenia> karta;
    try {
        if (wariant == WariantOtwarcia::WierszPolecen)
            okno.PageControl1->setCurrentIndex(0);
        else if (!karta_do_wziecia(okno) && !otworz_nowa_karte(okno))
            return WynikOtwarcia::Odmowa;
        karta.emplace(okno);
        schowaj_wyniki_walidacji(okno);
        const KrokiPliku kroki(stan(okno));
        Plik plik(sciezka, kroki);
        const qsizetype porcja = std::max<qsizetype>(stan(okno).porcja_odczytu, 1);
        const bool css = podswietlacz_dla_nazwy(sciezka, false) == QLatin1String("SynCssSyn1");
        SkrotTresci pierwszy;
        Analiza analiza = analizuj(plik, css, porcja, pierwszy);
        TSynEdit *e = karta->edytor();
        if (!e)
            throw BladWczytania("editor");
        // The tab holds the file's name from now on: made active again, it
        // shows it.
        const int indeks = karta->indeks();
        const bool tylko_do_odczytu = plik_tylko_do_odczytu(sciezka);
        okno.sciezki_kart.at(indeks) = sciezka;
        okno.tylko_do_odczytu_kart.at(indeks) = false;
        okno.kodowanie_kart.at(indeks) = etykieta_kodowania(StronaKodowa::UTF8);
        okno.biezacy_plik = sciezka;
        ustaw_tytul_okna(okno, sciezka, tylko_do_odczytu);
        okno.ustaw_podpis_karty(indeks, podpis_karty(sciezka));
        e->setReadOnly(false);
        zapomnij_plik(e);
        e->setProperty(KODOWANIE_OBCE, analiza.obcy());
        e->ustaw_bajty_utf8({});
        // The highlighter goes on while the editor is empty: set later, it
        // would colour the whole text at once instead of what is shown.
        e->ustaw_podswietlacz(podswietlacz_dla_nazwy(sciezka, false));
        okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
        okno.StatusBar1->ustaw_tekst(7, QString());
        odswiez_stan(okno);
        ustal_rodzaj_dokumentu_na_podstawie_rozszerzenia(okno, okno.biezacy_plik);
        okno.slad(SLAD_KONWERSJA);
        // The code page, the line ends and the text come from one reading of
        // the file: one changed between the two readings (while the user
        // chose its code page, say) is read again, and the choice the user
        // made stands.
        std::optional<StronaKodowa> wybrana;
        SkrotTresci skrot;
        bool bom = false;
        for (int proba = 1;; ++proba) {
            StronaKodowa strona;
            {
                // The file's text takes the tab's place once the code page
                // is chosen: nothing typed there meanwhile would stay.
                const TSynEdit::Wstrzymanie pusty(e);
                strona = strona_odczytu(okno, analiza.wzorzec, analiza.nie_ascii, analiza.poprawny,
                                        analiza.bom_utf8, &wybrana);
            }
            skrot = SkrotTresci();
            bom = wczytaj_do_edytora(plik, e, analiza, strona, porcja, skrot);
            if (skrot.dlugosc() == pierwszy.dlugosc() && skrot.wynik() == pierwszy.wynik())
                break;
            if (proba == 5)
                throw BladWczytania("changing while read");
            plik.od_nowa();
            pierwszy = SkrotTresci();
            analiza = analizuj(plik, css, porcja, pierwszy);
            e->setProperty(KODOWANIE_WYMUSZONE, false);
            e->setProperty(KODOWANIE_OBCE, analiza.obcy());
            e->ustaw_bajty_utf8({});
            okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
        }
        // The code page question over, the file goes on into its own tab.
        if (!wroc_po_wyborze_kodowania(okno, *karta, sciezka))
            throw BladWczytania("tab gone");
        e->setProperty(ZNACZNIK_BOM, bom);
        // Stat as taken before the first byte of that reading: a change while
        // reading makes the file differ from it, and its bytes are then
        // compared with those read.
        StanPliku stan_pliku;
        stan_pliku.ustaw_stat(plik.stan, stan(okno).zegar_plikow);
        stan_pliku.ustaw_tresc(skrot);
        stan_pliku.sciezka = sciezka;
        stan_pliku.cel = cel_nazwy(sciezka, kroki);
        zapamietaj_stan(okno, e, stan_pliku);
        // Bookmarks first: a declaration line inserted above then moves
        // them with their lines.
        ustaw_zakladki(okno);
        // No declaration goes into a file that cannot be saved as it is.
        if (!analiza.obcy())
            zapisz_kodowanie_i_zakladki(okno, QStringLiteral("o"));
        odswiez_stan(okno);
        if (analiza.rozmiar >= PROG_ODDAWANIA_PAMIECI)
            oddaj_wolna_pamiec();
        if (wariant == WariantOtwarcia::Upuszczenie)
            stan(okno).ostatni_katalog = QFileInfo(sciezka).absolutePath() + QLatin1Char('/');
    } catch (const std::exception &) {
        return naprawa(okno, sciezka, wariant, karta ? &*karta : nullptr);
    }

    const int i = karta->indeks();
    okno.sciezki_kart.at(i) = sciezka;
    okno.tylko_do_odczytu_kart.at(i) =
        sciezka.isEmpty() || sciezka == BEZ_NAZWY ? false : plik_tylko_do_odczytu(sciezka);
    okno.kodowanie_kart.at(i) = okno.StatusBar1->tekst(6);
    ustaw_tytul_okna(okno, okno.biezacy_plik, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
    if (wariant != WariantOtwarcia::Ostatnie)
        update_ostatnio_otwierane(okno, sciezka);
    // (Its store may have failed with a message.)
    if (!karta->wroc())
        return WynikOtwarcia::Otwarty;
    ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(okno, okno.biezacy_plik, false);
    odswiez_stan(okno);
    uaktualnij_kodowanie(okno);
    return WynikOtwarcia::Otwarty;
}

// Activates the tab that holds the file; false when none does.
bool aktywuj_otwarta(TForm1 &okno, const QString &sciezka)
{
    const int n = liczba_dokumentow(okno);
    for (int k = 0; k < n; ++k) {
        if (!te_same_sciezki(okno.sciezki_kart.at(k), sciezka))
            continue;
        okno.PageControl1->setCurrentIndex(k);
        okno.biezacy_plik = sciezka;
        ustaw_tytul_okna(okno, sciezka, okno.tylko_do_odczytu_kart.at(k));
        if (TSynEdit *e = okno.edytor_karty(k))
            e->setFocus();
        return true;
    }
    return false;
}

bool mozna_otworzyc(TForm1 &okno)
{
    return karta_do_wziecia(okno) || czy_mozna_otworzyc_nowa_karte(okno);
}

void otworz_upuszczone(TForm1 &okno, const QStringList &pliki)
{
    if (!mozna_otworzyc(okno))
        return;
    for (const QString &p : pliki)
        if (otworz_plik_w_karcie(okno, p, WariantOtwarcia::Upuszczenie) == WynikOtwarcia::Odmowa)
            return;
    przebuduj_drzewo_kodu(okno);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// Items of the ten recent entries, in menu order.
constexpr const char *pozycje_ostatnich[10] = {"MenuItem127", "MenuItem130", "MenuItem136", "MenuItem135",
                                               "MenuItem134", "MenuItem138", "MenuItem139", "MenuItem140",
                                               "MenuItem141", "MenuItem142"};

QString z_podpisu(const QString &podpis)
{
    QString s = podpis;
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return s;
}

QString do_podpisu(const QString &sciezka)
{
    QString s = sciezka;
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

void pokaz_menu_ostatnich(TForm1 &okno)
{
    Dokumenty &s = stan(okno);
    for (int k = 9; k >= 0; --k) {
        if (QAction *a = pozycja(okno, pozycje_ostatnich[k])) {
            a->setText(do_podpisu(s.lista_ostatnio_otwieranych[k]));
            a->setVisible(!s.lista_ostatnio_otwieranych[k].isEmpty());
        }
    }
    if (QAction *a = pozycja(okno, "MenuItem125"))
        a->setVisible(s.liczba_ostatnio_otwieranych > 0);
    if (QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton62")))
        b->setEnabled(s.liczba_ostatnio_otwieranych > 0);
}

void zapisz_liste_ostatnich(TForm1 &okno)
{
    Dokumenty &s = stan(okno);
    bool rozne = false;
    for (int k = 0; k < 10 && !rozne; ++k)
        rozne = pobierz_z_rejestru_Marlune(klucz_ostatnio_otwieranych, QString::number(k + 1))
                != s.lista_ostatnio_otwieranych[k];
    if (!rozne)
        return;
    // The ten entries in one commit: one write of the store per opened file
    // (a session opens fifty), and never a list half old, half new.
    TransakcjaUstawien zmiana;
    for (int k = 0; k < 10; ++k)
        zmiana.zapisz(klucz_ostatnio_otwieranych, QString::number(k + 1), s.lista_ostatnio_otwieranych[k]);
    errno = 0;
    if (zmiana.zatwierdz())
        return;
    okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, opis_bledu_zapisu_ustawien(errno), QStringLiteral("Marlune"),
                                                platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

namespace marlune::dokumenty {

// Bytes at the end of `v` that begin a UTF-8 character without ending it.
qsizetype niepelny_znak(QByteArrayView v)
{
    for (qsizetype k = 1; k <= 3 && k <= v.size(); ++k) {
        const auto b = static_cast<unsigned char>(v[v.size() - k]);
        if ((b & 0xC0) == 0x80)
            continue;
        const int dlugosc = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return dlugosc > k ? k : 0;
    }
    return 0;
}

// `v` is the start of a well-formed UTF-8 character that the file's end
// cut off: the rest may still be on its way from a program writing it.
bool poczatek_znaku_utf8(QByteArrayView v)
{
    if (v.isEmpty() || v.size() > 3)
        return false;
    const auto b = static_cast<unsigned char>(v[0]);
    const int dlugosc = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (dlugosc <= v.size())
        return false;
    for (qsizetype i = 1; i < v.size(); ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        unsigned char od = 0x80, do_ = 0xBF;
        if (i == 1) {
            // No overlong form, no surrogate, nothing beyond U+10FFFF.
            if (b == 0xE0)
                od = 0xA0;
            else if (b == 0xED)
                do_ = 0x9F;
            else if (b == 0xF0)
                od = 0x90;
            else if (b == 0xF4)
                do_ = 0x8F;
        }
        if (c < od || c > do_)
            return false;
    }
    return true;
}

qsizetype uciety_znak_utf8(QByteArrayView v)
{
    const qsizetype k = niepelny_znak(v);
    return k > 0 && poczatek_znaku_utf8(v.last(k)) ? k : 0;
}

QByteArray ujednolic_konce_linii(QByteArray bajty)
{
    const char *p = bajty.constData();
    const qsizetype n = bajty.size();
    // Most files already use CR LF throughout: then nothing is copied.
    bool samotny = false;
    for (const char *q = p; !samotny && (q = static_cast<const char *>(std::memchr(q, '\n', p + n - q)));
         ++q)
        samotny = q == p || q[-1] != '\r';
    for (const char *q = p; !samotny && (q = static_cast<const char *>(std::memchr(q, '\r', p + n - q)));
         ++q)
        samotny = q + 1 == p + n || q[1] != '\n';
    if (!samotny)
        return bajty;
    QByteArray wynik;
    wynik.reserve(n + n / 16 + 2);
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\r') {
            wynik.append("\r\n", 2);
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            wynik.append("\r\n", 2);
        } else {
            wynik.append(c);
        }
    }
    return wynik;
}

} // namespace marlune::dokumenty

namespace marlune {

int otworz_zwykly_plik(const QString &sciezka)
{
    struct stat st {};
    const dokumenty::WartoscKroku<int> fd = dokumenty::otworz_zwykly_plik(dokumenty::KrokiPliku(), sciezka, st);
    if (!fd)
        errno = fd.blad;
    return fd.wartosc;
}

bool istnieje_lecz_nie_plik(const QString &sciezka)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode);
}

} // namespace marlune

namespace {

// The file read into its tab, with what an interrupted save of it left:
// its text put back where the name was left empty, and what holds text of
// its own told of, and opened after it on "Tak".
WynikOtwarcia zaladuj_po_przerwanym(TForm1 &okno, const QString &sciezka, WariantOtwarcia wariant)
{
    // Its message said where the text is, or why the name could not be
    // looked at: the open has nothing to add. (The first tab at start-up
    // is left to the open's own failure, which makes it untitled.)
    if (przywroc_przerwany_zapis(okno, sciezka) == PrzerwanyZapis::Zgloszony
        && wariant != WariantOtwarcia::WierszPolecen)
        return WynikOtwarcia::Blad;
    const WynikOtwarcia w = zaladuj(okno, sciezka, wariant);
    if (w != WynikOtwarcia::Otwarty)
        return w;
    const QStringList zachowane = zglos_pozostalosci(okno, sciezka);
    for (const QString &z : zachowane)
        if (!mozna_otworzyc(okno) || zaladuj(okno, z, WariantOtwarcia::Polecenie) == WynikOtwarcia::Odmowa)
            break;
    if (!zachowane.isEmpty())
        aktywuj_otwarta(okno, sciezka);
    return w;
}

WynikOtwarcia otworz_plik_teraz(TForm1 &okno, const QString &sciezka, WariantOtwarcia wariant)
{
    if (wariant == WariantOtwarcia::WierszPolecen)
        return zaladuj_po_przerwanym(okno, sciezka, wariant);
    // A file already open needs no new tab, so for these the limit comes second.
    const bool najpierw_otwarte = wariant == WariantOtwarcia::Ostatnie || wariant == WariantOtwarcia::Sesja
                                  || wariant == WariantOtwarcia::PanelPlikow;
    if (!najpierw_otwarte && !mozna_otworzyc(okno))
        return WynikOtwarcia::Odmowa;
    if (aktywuj_otwarta(okno, sciezka))
        return WynikOtwarcia::JuzOtwarty;
    if (najpierw_otwarte && !mozna_otworzyc(okno))
        return WynikOtwarcia::Odmowa;
    return zaladuj_po_przerwanym(okno, sciezka, wariant);
}

} // namespace

WynikOtwarcia otworz_plik_w_karcie(TForm1 &okno, const QString &sciezka, WariantOtwarcia wariant)
{
    // An open may wait for the user (the code page, a warning): whatever
    // calls it, what is given meanwhile waits for it.
    WynikOtwarcia wynik = WynikOtwarcia::Blad;
    okno.polecenia->jako_polecenie([&] { wynik = otworz_plik_teraz(okno, sciezka, wariant); });
    return wynik;
}

void FormDropFiles(TForm1 &okno, QObject *, const QStringList &pliki)
{
    okno.slad(SLAD_UPUSZCZENIE);
    if (pliki.isEmpty())
        return;
    // Dropped files come from outside: a command waiting for the user ends
    // first (shell/Polecenia.h).
    TForm1 *o = &okno;
    okno.polecenia->wykonaj([o, pliki] { otworz_upuszczone(*o, pliki); }, Polecenia::Karta::Zbedna,
                            Polecenia::Zrodlo::Zewnatrz);
}

void MenuItem4Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:377"));
    if (!mozna_otworzyc(okno))
        return;
    okno.slad(QStringLiteral("1:377:1"));
    Dokumenty &s = stan(okno);
    TFileDialog &d = okno.OpenDialog1;
    d.InitialDir = s.ostatni_katalog;
    platform::ZapytanieOPlik z = zapytanie_o_plik(d, platform::ZapytanieOPlik::OtworzWiele);
    // A name typed for a file an interrupted save left without one: the
    // open offers its text back.
    z.przyjmij_brakujacy = jest_tekst_przerwanego_zapisu;
    const platform::WyborPliku w = platform::wybierz_plik(&okno, z);
    if (w.ok && !w.pliki.isEmpty()) {
        d.FilterIndex = w.indeks_filtra;
        d.Files = w.pliki;
        d.FileName = w.pliki.front();
        s.ostatni_katalog = QDir::toNativeSeparators(QFileInfo(w.pliki.front()).absolutePath());
        for (const QString &p : w.pliki)
            if (otworz_plik_w_karcie(okno, p, WariantOtwarcia::Polecenie) == WynikOtwarcia::Odmowa)
                return;
    }
    przebuduj_drzewo_kodu(okno);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// --- recent files -----------------------------------------------------------------

void update_ostatnio_otwierane(TForm1 &okno, const QString &sciezka)
{
    okno.slad(SLAD_UPDATE_OSTATNIO);
    Dokumenty &s = stan(okno);
    std::array<QString, 10> podpisy;
    for (int k = 0; k < 10; ++k) {
        const QAction *a = pozycja(okno, pozycje_ostatnich[k]);
        podpisy[k] = a ? z_podpisu(a->text()) : s.lista_ostatnio_otwieranych[k];
    }
    bool dopasowano = false;
    const std::array<QString, 10> wpisy = s.lista_ostatnio_otwieranych;
    for (int k = 0; k < 10; ++k) {
        if (!te_same_sciezki(sciezka, wpisy[k]))
            continue;
        dopasowano = true;
        if (k == 0)
            continue;
        // Entry k moves to the top in its own letter case.
        s.lista_ostatnio_otwieranych[0] = podpisy[k];
        for (int j = 1; j <= k; ++j)
            s.lista_ostatnio_otwieranych[j] = podpisy[j - 1];
        for (int j = 0; j <= k; ++j)
            if (QAction *a = pozycja(okno, pozycje_ostatnich[j]))
                a->setText(do_podpisu(s.lista_ostatnio_otwieranych[j]));
    }
    if (!dopasowano) {
        for (int k = 9; k > 0; --k)
            s.lista_ostatnio_otwieranych[k] = s.lista_ostatnio_otwieranych[k - 1];
        s.lista_ostatnio_otwieranych[0] = sciezka;
        s.liczba_ostatnio_otwieranych = int(std::count_if(s.lista_ostatnio_otwieranych.begin(),
                                                          s.lista_ostatnio_otwieranych.end(),
                                                          [](const QString &p) { return !p.isEmpty(); }));
        pokaz_menu_ostatnich(okno);
    }
    zapisz_liste_ostatnich(okno);
}

void ost_otwierane(TForm1 &okno, int n)
{
    okno.slad(SLAD_OST_OTWIERANE);
    if (n < 1 || n > 10)
        throw std::out_of_range("recent entry");
    QAction *a = pozycja(okno, pozycje_ostatnich[n - 1]);
    auto zakoncz = [&] {
        odswiez_stan(okno);
        uaktualnij_kodowanie(okno);
        przebuduj_drzewo_kodu(okno);
    };
    if (!a || !a->isVisible()) {
        zakoncz();
        return;
    }
    const QString sciezka = z_podpisu(a->text());
    // What exists and is no regular file (a FIFO, a device) is refused by
    // the open routine with its cannot-open message.
    const QFileInfo info(sciezka);
    const PrzerwanyZapis p = info.exists() ? PrzerwanyZapis::Plik : przywroc_przerwany_zapis(okno, sciezka);
    if (p != PrzerwanyZapis::Plik || info.isDir()) {
        // (Where the restore spoke, its message is the only one.)
        if (p != PrzerwanyZapis::Zgloszony)
            okno.odpowiedz_komunikatu = pokaz_komunikat(
                &okno, QStringLiteral("Nie można odnaleźć pliku '") + sciezka + QStringLiteral("'."),
                QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
        if (TSynEdit *e = okno.aktywny_edytor())
            e->setFocus();
        return;
    }
    if (otworz_plik_w_karcie(okno, sciezka, WariantOtwarcia::Ostatnie) != WynikOtwarcia::Otwarty)
        return;
    if (n >= 2)
        update_ostatnio_otwierane(okno, sciezka);
    schowaj_wyniki_walidacji(okno);
    zakoncz();
}

void wczytaj_ostatnio_otwierane(TForm1 &okno)
{
    Dokumenty &s = stan(okno);
    s.liczba_ostatnio_otwieranych = 0;
    for (int k = 0; k < 10; ++k) {
        s.lista_ostatnio_otwieranych[k] =
            pobierz_z_rejestru_Marlune(klucz_ostatnio_otwieranych, QString::number(k + 1));
        if (!s.lista_ostatnio_otwieranych[k].isEmpty())
            ++s.liczba_ostatnio_otwieranych;
    }
    pokaz_menu_ostatnich(okno);
}
