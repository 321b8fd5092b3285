// Writing documents: "Zapisz", "Zapisz jako..." and "Zapisz wszystkie".
#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "shell/FiltrZapisu.h"
#include "shell/Unit1.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTabWidget>
#include <cstring>
#include <dialogi.h>
#include <komunikat.h>
#include <stdexcept>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

void blad(TForm1 &okno, const QString &tekst)
{
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

const QString INNA_NAZWA = QStringLiteral("\r\nProszę użyć innej nazwy i spróbować ponownie.");

void komunikat_bledu_zapisu(TForm1 &okno, const QString &sciezka)
{
    const QFileInfo info(sciezka);
    const bool istnieje = info.exists();
    const bool tylko_do_odczytu = plik_tylko_do_odczytu(sciezka);
    if (tylko_do_odczytu && istnieje)
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("', ponieważ ma on ustawiony atrybut \"tylko do odczytu\".\r\n"
                                        "Spróbuj zapisać plik pod inną nazwą lub usuń atrybut \"tylko do "
                                        "odczytu\" i spróbuj ponownie."));
    else if (tylko_do_odczytu)
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("'. Wybrana lokalizacja jest zabezpieczona przed zapisem lub brak "
                                        "uprawnień do zapisywania w wybranej lokalizacji."));
    else
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'."));
}

// File-name part: after the last path separator.
QString nazwa_pliku(const QString &sciezka)
{
    const qsizetype k = std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\')));
    return sciezka.mid(k + 1);
}

// The name completed by the chosen filter line (the shell's rule, shared
// with the save at shut-down): a name that ends with a pattern the filter
// offers is kept as typed; otherwise the line's first extension is added.
QString popraw_rozszerzenie(const QString &nazwa, const QString &filtr, int indeks)
{
    return uzupelnij_nazwe_z_filtra(nazwa, filtr, indeks);
}

// A filter position beyond the filter list is an error of the command, as
// the error report shows it.
void sprawdz_indeks_filtra(const QString &filtr, int indeks)
{
    if (indeks < 1 || 2 * qsizetype(indeks) - 1 >= filtr.split(QLatin1Char('|')).size())
        throw std::out_of_range("Access violation");
}

bool nazwa_zastrzezona(TForm1 &okno, const QString &sciezka)
{
    if (nazwa_pliku(sciezka).toUpper() != QLatin1String("BEZ NAZWY"))
        return false;
    blad(okno, QStringLiteral("Nie można zapisać pliku pod nazwą '") + sciezka + QStringLiteral("'.") + INNA_NAZWA);
    return true;
}

bool nazwa_zajeta(TForm1 &okno, const QString &sciezka, int pomin)
{
    const int strony = okno.PageControl1->count();
    for (int k = 0; k < strony && k < int(okno.sciezki_kart.size()); ++k) {
        const QString &s = okno.sciezki_kart.at(k);
        if (k == pomin || s.isEmpty() || s == BEZ_NAZWY || !te_same_sciezki(s, sciezka))
            continue;
        blad(okno, QStringLiteral("Plik o podanej nazwie jest otwarty w innej karcie.") + INNA_NAZWA);
        return true;
    }
    return false;
}

// A name completed by the filter may name another existing file, which the
// dialog did not ask about.
bool zastapic_dopisany(TForm1 &okno, const QString &wybrana, const QString &poprawiona)
{
    if (wybrana == poprawiona || !QFileInfo::exists(poprawiona))
        return true;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Plik '") + poprawiona + QStringLiteral("' już istnieje.\r\nCzy chcesz go zastąpić?"),
        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    return okno.odpowiedz_komunikatu == platform::IDYES;
}

platform::WyborPliku pokaz_okno_zapisu(TForm1 &okno, const TFileDialog &d)
{
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Zapisz;
    z.tytul = d.Title;
    z.filtr = d.Filter;
    z.indeks_filtra = d.FilterIndex;
    z.folder = d.InitialDir;
    z.nazwa = d.FileName;
    z.pytaj_o_nadpisanie = true;
    return platform::wybierz_plik(&okno, z);
}

void po_zapisie_bez_nazwy(TForm1 &okno, const QString &sciezka)
{
    okno.biezacy_plik = sciezka;
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setModified(false);
    const int i = okno.PageControl1->currentIndex();
    okno.PageControl1->setTabText(i, podpis_karty(sciezka));
    okno.sciezki_kart.at(i) = sciezka;
    okno.tylko_do_odczytu_kart.at(i) =
        sciezka.isEmpty() || sciezka == BEZ_NAZWY ? false : plik_tylko_do_odczytu(sciezka);
    update_ostatnio_otwierane(okno, sciezka);
    ustaw_tytul_okna(okno, sciezka, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
}

void fokus(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// The untitled road of "Zapisz": dialog, name checks, write, until written
// or cancelled. True when the document was written.
bool zapisz_bez_nazwy(TForm1 &okno, bool wszystkie)
{
    TFileDialog &d = okno.SaveDialog1;
    for (;;) {
        if (wszystkie)
            ustaw_filtr_zapisu(okno);
        else
            okno.slad(QStringLiteral("1:497:2"));
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!w.ok || w.pliki.isEmpty()) {
            fokus(okno);
            return false;
        }
        d.FilterIndex = w.indeks_filtra;
        sprawdz_indeks_filtra(d.Filter, d.FilterIndex);
        const QString sciezka = popraw_rozszerzenie(w.pliki.front(), d.Filter, d.FilterIndex);
        d.FileName = sciezka;
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:7"));
        if (nazwa_zastrzezona(okno, sciezka) || nazwa_zajeta(okno, sciezka, -1))
            continue;
        if (!zastapic_dopisany(okno, w.pliki.front(), sciezka))
            continue;
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:8"));
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (wynik == WynikZapisu::Blad)
            continue;
        if (wynik == WynikZapisu::Porzucono) {
            fokus(okno);
            return false;
        }
        po_zapisie_bez_nazwy(okno, sciezka);
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:14"));
        return true;
    }
}

// The titled road: the file of the document is written again.
bool zapisz_z_nazwa(TForm1 &okno, bool wszystkie)
{
    if (!wszystkie)
        okno.slad(QStringLiteral("1:497:15"));
    const QString sciezka = okno.biezacy_plik;
    okno.PageControl1->setTabText(okno.PageControl1->currentIndex(), podpis_karty(sciezka));
    if (zapisz_plik(okno, sciezka) != WynikZapisu::Zapisano) {
        fokus(okno);
        return false;
    }
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setModified(false);
    update_ostatnio_otwierane(okno, sciezka);
    ustaw_tytul_okna(okno, sciezka, plik_tylko_do_odczytu(sciezka));
    return true;
}

} // namespace

namespace marlune::dokumenty {

QByteArray tekst_do_zapisu(QByteArrayView utf8, bool *bez_zmian)
{
    const char *p = utf8.data();
    const qsizetype n = utf8.size();
    bool samotny = false;
    for (const char *q = p; n && !samotny && (q = static_cast<const char *>(std::memchr(q, '\n', p + n - q)));
         ++q)
        samotny = q == p || q[-1] != '\r';
    for (const char *q = p; n && !samotny && (q = static_cast<const char *>(std::memchr(q, '\r', p + n - q)));
         ++q)
        samotny = q + 1 == p + n || q[1] != '\n';
    const bool konczy = n == 0 || p[n - 1] == '\n';
    if (bez_zmian)
        *bez_zmian = !samotny && konczy;
    if (!samotny && konczy)
        return {};
    QByteArray wynik = samotny ? ujednolic_konce_linii(utf8.toByteArray()) : utf8.toByteArray();
    if (!wynik.isEmpty() && !wynik.endsWith('\n'))
        wynik.append("\r\n", 2);
    return wynik;
}

WynikZapisu zapisz_plik(TForm1 &okno, const QString &sciezka)
{
    TSynEdit *e = okno.aktywny_edytor();
    auto nieudany = [&] {
        odswiez_stan(okno);
        komunikat_bledu_zapisu(okno, sciezka);
        return WynikZapisu::Blad;
    };
    if (!e)
        return nieudany();
    // A file without its owner's write permission is never replaced, even
    // where the system would let it be.
    const QFileInfo info(sciezka);
    if (info.exists() && !info.isDir() && !info.permission(QFileDevice::WriteOwner))
        return nieudany();

    const bool tylko_do_odczytu = e->isReadOnly();
    e->setReadOnly(false);
    zapisz_kodowanie_i_zakladki(okno, QStringLiteral("z"));
    e->setReadOnly(tylko_do_odczytu);

    const QByteArrayView tekst = e->bajty_utf8();
    bool bez_zmian = false;
    QByteArray bufor = tekst_do_zapisu(tekst, &bez_zmian);
    okno.slad(SLAD_KONWERSJA);
    QByteArray zakodowany;
    bool bez_kodowania = true;
    if (!koduj_do_zapisu(okno, bez_zmian ? tekst : QByteArrayView(bufor), zakodowany, bez_kodowania))
        return WynikZapisu::Porzucono;
    if (!bez_kodowania) {
        bufor = std::move(zakodowany);
        bez_zmian = false;
    }
    const QByteArrayView dane = bez_zmian ? tekst : QByteArrayView(bufor);

    // Written beside the file and renamed over it, so a failed write leaves
    // the old file whole (never written in place, not even where the folder
    // takes no new file); a symbolic link keeps pointing at the written file.
    const QString cel = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : sciezka;
    QSaveFile plik(cel);
    plik.setDirectWriteFallback(false);
    if (!plik.open(QIODevice::WriteOnly))
        return nieudany();
    if (plik.write(dane.data(), dane.size()) != dane.size()) {
        plik.cancelWriting();
        plik.commit();
        return nieudany();
    }
    if (!plik.commit())
        return nieudany();
    e->setModified(false);
    e->oznacz_zmiany_jako_zapisane();

    // Failures of the neighbours' refreshes do not make the save fail.
    for (const char *sasiad : {"MenuItem677Click", "BitBtn2Click"}) {
        try {
            uruchom_sasiada(okno, sasiad);
        } catch (const std::exception &) {
        }
    }
    return WynikZapisu::Zapisano;
}

} // namespace marlune::dokumenty

void MenuItem6Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:497"));
    Zajetosc zajetosc(okno);
    ustaw_filtr_zapisu(okno);
    okno.slad(QStringLiteral("1:497:1"));
    okno.SaveDialog1.FileName.clear();
    if (okno.biezacy_plik == BEZ_NAZWY) {
        if (!zapisz_bez_nazwy(okno, false))
            return;
    } else {
        zapisz_z_nazwa(okno, false);
    }
    odswiez_stan(okno);
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
    fokus(okno);
}

void MenuItem117Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:220"));
    Zajetosc zajetosc(okno);
    TFileDialog &d = okno.SaveDialog2;
    QString sciezka;
    for (;;) {
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!w.ok || w.pliki.isEmpty())
            return;
        d.FilterIndex = w.indeks_filtra;
        sciezka = popraw_rozszerzenie(w.pliki.front(), d.Filter, d.FilterIndex);
        d.FileName = sciezka;
        if (nazwa_zastrzezona(okno, sciezka)
            || nazwa_zajeta(okno, sciezka, okno.PageControl1->currentIndex()))
            continue;
        if (!zastapic_dopisany(okno, w.pliki.front(), sciezka))
            continue;
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (wynik == WynikZapisu::Blad)
            continue;
        if (wynik == WynikZapisu::Porzucono)
            return;
        break;
    }
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setModified(false);
    const int i = okno.PageControl1->currentIndex();
    okno.sciezki_kart.at(i) = sciezka;
    okno.tylko_do_odczytu_kart.at(i) = sciezka.isEmpty() || sciezka == BEZ_NAZWY ? false : plik_tylko_do_odczytu(sciezka);
    okno.biezacy_plik = sciezka;
    okno.PageControl1->setTabText(i, podpis_karty(sciezka));
    odswiez_stan(okno);
    update_ostatnio_otwierane(okno, sciezka);
    ustaw_tytul_okna(okno, sciezka, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
    ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(okno, sciezka, false);
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
    fokus(okno);
}

void MenuItem727Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:602"));
    Zajetosc zajetosc(okno);
    QTabWidget *p = okno.PageControl1;
    const int poprzednia = p->currentIndex();
    const int n = liczba_dokumentow(okno);
    for (int k = 0; k < n; ++k) {
        okno.SaveDialog1.FileName.clear();
        p->setCurrentIndex(k);
        if (okno.biezacy_plik == BEZ_NAZWY)
            zapisz_bez_nazwy(okno, true);
        else
            zapisz_z_nazwa(okno, true);
        odswiez_stan(okno);
    }
    p->setCurrentIndex(poprzednia);
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
}
