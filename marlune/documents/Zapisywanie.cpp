// Writing documents: "Zapisz", "Zapisz jako..." and "Zapisz wszystkie".
#include "Dokumenty.h"
#include "StrazZmian.h"
#include "Wewnetrzne.h"
#include "Zapis.h"
#include "shell/FiltrZapisu.h"
#include "shell/Funkcje.h"
#include "shell/OknoPliku.h"
#include "shell/Unit1.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTabWidget>
#include <cerrno>
#include <cstring>
#include <dialogi.h>
#include <functional>
#include <optional>
#include <algorithm>
#include <komunikat.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

using zapis::DaneZapisu;
using zapis::SkutkiZapisu;
using zapis::StrazZmian;
using zapis::WynikDanych;

void blad(TForm1 &okno, const QString &tekst)
{
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

const QString INNA_NAZWA = QStringLiteral("\r\nProszę użyć innej nazwy i spróbować ponownie.");

} // namespace

// Why a file step failed, in the user's words; what is seldom met by the
// error's name and number, never in the system's own (English) words.
QString marlune::dokumenty::powod_bledu(int e)
{
    switch (e) {
    case 0: return {};
    case ENOSPC: return QStringLiteral("Brak miejsca na dysku.");
    case EDQUOT: return QStringLiteral("Wyczerpany przydział miejsca na dysku.");
    case EACCES:
    case EPERM: return QStringLiteral("Brak uprawnień.");
    case ENAMETOOLONG: return QStringLiteral("Nazwa pliku jest za długa.");
    case EROFS: return QStringLiteral("System plików jest tylko do odczytu.");
    case EFBIG: return QStringLiteral("Plik jest za duży.");
    case EIO: return QStringLiteral("Błąd wejścia-wyjścia.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zbyt wiele otwartych plików.");
    case EAGAIN: return QStringLiteral("Plik jest chwilowo zablokowany przez inny program.");
    case ELOOP: return QStringLiteral("Zbyt wiele poziomów dowiązań symbolicznych.");
    case ENOENT: return QStringLiteral("Plik lub folder nie istnieje.");
    case ENOTDIR: return QStringLiteral("Część ścieżki nie jest folderem.");
    case EISDIR: return QStringLiteral("Podana nazwa jest nazwą folderu.");
    case EEXIST: return QStringLiteral("Plik o tej nazwie już istnieje.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Plik jest używany przez inny program.");
    case EXDEV: return QStringLiteral("Plik leży w innym systemie plików.");
    case EMLINK: return QStringLiteral("Plik ma zbyt wiele dowiązań.");
    case ENOMEM: return QStringLiteral("Brak pamięci.");
    case ENOTSUP: return QStringLiteral("System plików nie obsługuje tej operacji.");
    case ENOTCONN:
    case ESTALE:
    case ENODEV:
    case ENXIO:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ECONNABORTED:
    case ECONNRESET:
    case ETIMEDOUT:
        return QStringLiteral("System plików, w którym leży plik, jest niedostępny (na przykład zerwano połączenie "
                              "z dyskiem sieciowym).");
    default: {
        const char *nazwa = ::strerrorname_np(e);
        return QStringLiteral("Błąd systemu (%1, kod %2).")
            .arg(nazwa ? QString::fromLatin1(nazwa) : QStringLiteral("nieznany"))
            .arg(e);
    }
    }
}

namespace {

void komunikat_bledu_zapisu(TForm1 &okno, const QString &sciezka, const QString &kopia = {}, int przyczyna = 0,
                            const QString &tymczasowy = {})
{
    const QString powod = powod_bledu(przyczyna);
    const QString dopisek = powod.isEmpty() ? QString() : QStringLiteral("\r\n") + powod;
    if (!tymczasowy.isEmpty()) {
        // Not the document's folder: the temporary one, where the copy of
        // the old content was to be made.
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("'.\r\nNie można utworzyć kopii poprzedniej zawartości pliku w folderze "
                                        "tymczasowym '")
                       + tymczasowy + QStringLiteral("'.") + dopisek);
        return;
    }
    if (!kopia.isEmpty()) {
        // The old text could not be put back: say where it is kept.
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'.") + dopisek
                       + QStringLiteral("\r\nPoprzednia zawartość pliku została zachowana w pliku '") + kopia
                       + QStringLiteral("'."));
        return;
    }
    const QFileInfo info(sciezka);
    const bool istnieje = info.exists();
    // A reason of its own (no space, a name too long) says more than what
    // the path looks like now; a place that cannot be written (no
    // permission, no such folder) is said as such.
    const bool tylko_do_odczytu =
        plik_tylko_do_odczytu(sciezka)
        && (przyczyna == 0 || przyczyna == EACCES || przyczyna == EPERM || przyczyna == EROFS || przyczyna == ENOENT
            || przyczyna == ENOTDIR);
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
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka + QStringLiteral("'.") + dopisek);
}

// Writes `dane` as the file `cel` by one of the save's two paths: into a
// new file beside it, put in its place, so that a failed write leaves the
// old file whole, the new file taking the old one's owner, group, mode and
// extended attributes; or, where a new file could not stand for the old
// one (the file has other names, its owner or attributes cannot be kept,
// its folder lets no new file be made), over the file itself. Either way
// the file is looked at last right before the new bytes replace its own,
// so that whatever another program wrote into it during the write is
// seen, and what it writes after is kept (beside; in place, behind the
// text). `s.po` gets the state of the file written.
WynikDanych zapisz_dane(const QString &cel, DaneZapisu dane, StrazZmian &straz, SkutkiZapisu &s)
{
    const KrokiPliku &k = straz.kroki();
    s.przyczyna = 0;
    // First, so that a hidden second name left by one does not make the
    // file look hard-linked.
    zapis::sprzatnij_pozostalosci(k, cel, dane, s);
    struct stat stary {};
    const WynikKroku st = k.stat(cel, stary);
    // Only "no such file" says there is none: a file that could not be
    // looked at is never written as a new one, without its owner, mode and
    // other names.
    if (!st && st.blad != ENOENT) {
        s.przyczyna = st.blad;
        return WynikDanych::Blad;
    }
    const bool istnieje = st && S_ISREG(stary.st_mode);
    if (!istnieje || stary.st_nlink <= 1) {
        if (const std::optional<WynikDanych> w = zapis::zapisz_z_podmiana(cel, dane, istnieje ? &stary : nullptr, straz, s))
            return *w;
    }
    return zapis::zapisz_w_miejscu(cel, dane, straz, s);
}

// What the editor knows of its file once `dane` went there as `po`: the
// file under its name now, when that is still the one written; otherwise
// (another program came between) the bytes are compared at the next save.
StanPliku stan_po_zapisie(const QString &sciezka, const QString &cel, DaneZapisu dane, struct stat po,
                          const ZegarPlikow &zegar, const KrokiPliku &kroki)
{
    StanPliku wynik;
    SkrotTresci skrot;
    skrot.dodaj(dane.bom);
    skrot.dodaj(dane.tekst);
    wynik.ustaw_tresc(skrot);
    wynik.sciezka = sciezka;
    wynik.cel = cel;
    zgrub_czasy(zegar, po);
    struct stat teraz {};
    if (po.st_ino != 0 && stat_pliku(zegar, sciezka, teraz, kroki) && teraz.st_dev == po.st_dev
        && teraz.st_ino == po.st_ino && teraz.st_size == po.st_size && teraz.st_mtim.tv_sec == po.st_mtim.tv_sec
        && teraz.st_mtim.tv_nsec == po.st_mtim.tv_nsec) {
        wynik.ustaw_stat(teraz, zegar);
    } else {
        wynik.ustaw_stat(po, zegar);
        wynik.pewny = false;
    }
    return wynik;
}

// Another program changed the file while the editor replaced it: its bytes
// were kept beside, or (in place) behind the text, and the user is told
// where.
void komunikat_zachowania(TForm1 &okno, const QString &sciezka, const SkutkiZapisu &s)
{
    QString tekst = QStringLiteral("Plik '") + sciezka
                    + QStringLiteral("' został zapisany, ale w czasie zapisywania inny program ");
    if (!s.zachowane.isEmpty()) {
        tekst += QStringLiteral("zmienił jego zawartość.\r\nZawartość pliku ze zmianami wprowadzonymi przez inny program ")
                 + (s.zachowane.size() == 1 ? QStringLiteral("została zachowana w pliku '")
                                            : QStringLiteral("została zachowana w plikach: '"))
                 + s.zachowane.join(QStringLiteral("', '")) + QStringLiteral("'.");
        if (s.dopisane > 0)
            tekst += QStringLiteral("\r\nInny program dopisał też do pliku dane (bajtów: %1), zachowane na końcu "
                                    "pliku, za tekstem dokumentu.")
                         .arg(s.dopisane);
    } else {
        tekst += QStringLiteral("dopisał do niego dane (bajtów: %1).\r\nDane te zostały zachowane na końcu pliku, "
                                "za tekstem dokumentu.")
                     .arg(s.dopisane);
    }
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
}

// A save that went through but left a file of the old content it could
// not remove: the user is told which, as it may be read by others where
// it lies (a hidden name beside, the temporary folder).
void komunikat_nieusunietych(TForm1 &okno, const QString &sciezka, const SkutkiZapisu &s)
{
    const bool jeden = s.nieusuniete.size() == 1;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Plik '") + sciezka + QStringLiteral("' został zapisany, ale nie można usunąć ")
            + (jeden ? QStringLiteral("pliku '") : QStringLiteral("plików: '"))
            + s.nieusuniete.join(QStringLiteral("', '"))
            + (jeden ? QStringLiteral("', który zawiera") : QStringLiteral("', które zawierają"))
            + QStringLiteral(" jego poprzednią zawartość.\r\n") + powod_bledu(s.przyczyna_nieusuniecia),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
}

// A save that failed after it had to keep a file beside the document (the
// old one, where another program's file took the name before it could go
// back; or that program's file): the user is told where, as after a save.
void komunikat_zachowanych_po_bledzie(TForm1 &okno, const QString &sciezka, const QStringList &zachowane)
{
    if (zachowane.isEmpty())
        return;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("W czasie zapisywania pliku '") + sciezka
            + QStringLiteral("' inny program zmienił jego zawartość lub umieścił pod jego nazwą inny plik.\r\n")
            + (zachowane.size() == 1 ? QStringLiteral("Zawartość, której nie można było pozostawić pod tą nazwą, "
                                                      "została zachowana w pliku '")
                                     : QStringLiteral("Zawartość, której nie można było pozostawić pod tą nazwą, "
                                                      "została zachowana w plikach: '"))
            + zachowane.join(QStringLiteral("', '")) + QStringLiteral("'."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
}

// A write in place that another program's change stopped: the document
// stays unsaved, and the user is told what the file may hold and where
// its content from before the save is.
void komunikat_mieszaniny(TForm1 &okno, const QString &sciezka, const SkutkiZapisu &s)
{
    QString tekst = QStringLiteral("Nie można zapisać pliku '") + sciezka
                    + QStringLiteral("'.\r\nW czasie zapisywania inny program zmienił zawartość tego pliku, więc "
                                     "zapisywanie przerwano: ten program mógł jeszcze zapisywać plik. ")
                    + (s.nasze_w_pliku ? QStringLiteral("Plik może zawierać teraz zmiany wprowadzone przez inny "
                                                        "program i część tekstu z edytora. ")
                                       : QStringLiteral("Plik zawiera zmiany wprowadzone przez inny program; nic z "
                                                        "tekstu z edytora nie zostało do niego zapisane. "))
                    + QStringLiteral("Tekst dokumentu nie został zapisany.");
    if (!s.kopia.isEmpty())
        tekst += QStringLiteral("\r\nPoprzednia zawartość pliku, sprzed zapisywania, jest w pliku '") + s.kopia
                 + QStringLiteral("'.");
    blad(okno, tekst);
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
    for (int k = 0; k < strony; ++k) {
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
    return platform::wybierz_plik(&okno, zapytanie_o_plik(d, platform::ZapytanieOPlik::Zapisz));
}

void po_zapisie_bez_nazwy(TForm1 &okno, const QString &sciezka)
{
    okno.biezacy_plik = sciezka;
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setModified(false);
    const int i = okno.PageControl1->currentIndex();
    okno.ustaw_podpis_karty(i, podpis_karty(sciezka));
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

// The steps of the name loop a save may mark: before the dialog shows,
// once a name is chosen, before the write.
enum class KrokNazwy { PrzedOknem, Wybrana, PrzedZapisem };

// The save's name loop: the dialog `d`, the name checks, the write, again
// until a name is written or the user cancels. The path written; empty when
// none was (cancelled, the write abandoned, or the tab of `karta` gone).
QString zapisz_pod_wybrana_nazwa(TForm1 &okno, TFileDialog &d, KartaPolecenia &karta,
                                 const std::function<void(KrokNazwy)> &krok)
{
    for (;;) {
        krok(KrokNazwy::PrzedOknem);
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!karta.wroc() || !w.ok || w.pliki.isEmpty())
            return QString();
        d.FilterIndex = w.indeks_filtra;
        krok(KrokNazwy::Wybrana);
        const QString sciezka = popraw_rozszerzenie(w.pliki.front(), d.Filter, d.FilterIndex);
        d.FileName = sciezka;
        if (nazwa_zastrzezona(okno, sciezka) || nazwa_zajeta(okno, sciezka, karta.indeks()))
            continue;
        const bool zastapic = zastapic_dopisany(okno, w.pliki.front(), sciezka);
        if (!karta.wroc())
            return QString();
        if (!zastapic)
            continue;
        krok(KrokNazwy::PrzedZapisem);
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (!karta.wroc())
            return QString();
        if (wynik == WynikZapisu::Blad)
            continue;
        if (wynik == WynikZapisu::Porzucono)
            return QString();
        return sciezka;
    }
}

// The untitled road of "Zapisz": the name loop. True when the document was
// written.
bool zapisz_bez_nazwy(TForm1 &okno, bool wszystkie)
{
    TFileDialog &d = okno.SaveDialog1;
    // Every answer is about this tab's document.
    KartaPolecenia karta(okno);
    const QString sciezka = zapisz_pod_wybrana_nazwa(okno, d, karta, [&](KrokNazwy k) {
        switch (k) {
        case KrokNazwy::PrzedOknem:
            if (wszystkie)
                ustaw_filtr_zapisu(okno);
            else
                okno.slad(QStringLiteral("1:497:2"));
            break;
        case KrokNazwy::Wybrana:
            sprawdz_indeks_filtra(d.Filter, d.FilterIndex);
            if (!wszystkie)
                okno.slad(QStringLiteral("1:497:7"));
            break;
        case KrokNazwy::PrzedZapisem:
            if (!wszystkie)
                okno.slad(QStringLiteral("1:497:8"));
            break;
        }
    });
    if (sciezka.isEmpty()) {
        if (karta.indeks() >= 0)
            fokus(okno);
        return false;
    }
    po_zapisie_bez_nazwy(okno, sciezka);
    if (!wszystkie)
        okno.slad(QStringLiteral("1:497:14"));
    return true;
}

// A document read from a file the editor cannot write back (UTF-16,
// UTF-32, bytes of no text) is never written over that file: its bytes
// would not come back as they were. "Zapisz wszystkie" passes over it
// while it is unchanged; otherwise the user is told and nothing is written.
bool zapis_wstrzymany(TForm1 &okno, bool wszystkie)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e || !e->property(KODOWANIE_OBCE).toBool())
        return false;
    if (wszystkie && !e->Modified())
        return true;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Nie zapisano pliku '") + okno.biezacy_plik
            + QStringLiteral("'.\r\nPlik jest zapisany w kodowaniu, którego program Marlune nie obsługuje "
                             "(na przykład UTF-16 lub UTF-32), lub nie jest plikiem tekstowym. Zapisanie "
                             "dokumentu w tym pliku zmieniłoby jego zawartość.\r\n")
            // "Zapisz jako..." refuses a text with NUL too: say what it needs first.
            + (e->bajty_utf8().contains('\0')
                   ? QStringLiteral("Dokument zawiera znaki o kodzie 0 (NUL): aby zapisać go w kodowaniu ")
                         + okno.StatusBar1->tekst(6).mid(PRZEDROSTEK_KODOWANIA.size())
                         + QStringLiteral(", usuń najpierw te znaki, a następnie użyj polecenia \"Zapisz jako...\" "
                                          "i wybierz plik.")
                   : QStringLiteral("Aby zapisać dokument w kodowaniu ")
                         + okno.StatusBar1->tekst(6).mid(PRZEDROSTEK_KODOWANIA.size())
                         + QStringLiteral(", użyj polecenia \"Zapisz jako...\" i wybierz plik.")),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

// The titled road: the file of the document is written again.
bool zapisz_z_nazwa(TForm1 &okno, bool wszystkie)
{
    if (!wszystkie)
        okno.slad(QStringLiteral("1:497:15"));
    // The document written is this tab's, and the save ends on it.
    KartaPolecenia karta(okno);
    if (zapis_wstrzymany(okno, wszystkie)) {
        karta.wroc();
        fokus(okno);
        return false;
    }
    const QString sciezka = okno.biezacy_plik;
    const WynikZapisu wynik = zapisz_plik(okno, sciezka);
    if (!karta.wroc())
        return false;
    if (wynik != WynikZapisu::Zapisano) {
        fokus(okno);
        return false;
    }
    if (TSynEdit *e = karta.edytor())
        e->setModified(false);
    // Only now: while the save asks, the tab still shows its changes.
    okno.ustaw_podpis_karty(karta.indeks(), podpis_karty(sciezka));
    update_ostatnio_otwierane(okno, sciezka);
    if (!karta.wroc())
        return true;
    ustaw_tytul_okna(okno, sciezka, plik_tylko_do_odczytu(sciezka));
    return true;
}

} // namespace

namespace marlune::dokumenty {

QByteArray tekst_do_zapisu(QByteArrayView utf8, bool *bez_zmian, QsciScintilla::EolMode styl)
{
    const char *p = utf8.data();
    const qsizetype n = utf8.size();
    const QByteArrayView koniec = znaki_konca_linii(styl);
    // Is every line end already of the style? Most often it is, and then
    // nothing is copied.
    bool obcy = false;
    if (styl == QsciScintilla::EolUnix) {
        obcy = n && std::memchr(p, '\r', size_t(n));
    } else if (styl == QsciScintilla::EolMac) {
        obcy = n && std::memchr(p, '\n', size_t(n));
    } else {
        for (const char *q = p; n && !obcy && (q = static_cast<const char *>(std::memchr(q, '\n', p + n - q)));
             ++q)
            obcy = q == p || q[-1] != '\r';
        for (const char *q = p; n && !obcy && (q = static_cast<const char *>(std::memchr(q, '\r', p + n - q)));
             ++q)
            obcy = q + 1 == p + n || q[1] != '\n';
    }
    // A character cut off by the file's end (another program was still
    // writing it) stays its last bytes: a line end after it would make the
    // file no UTF-8 at all.
    const bool uciety = uciety_znak_utf8(utf8) > 0;
    const bool konczy = n == 0 || utf8.endsWith(koniec) || uciety;
    if (bez_zmian)
        *bez_zmian = !obcy && konczy;
    if (!obcy && konczy)
        return {};
    QByteArray wynik;
    if (obcy) {
        wynik.reserve(n + n / 16 + 2);
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\r' || c == '\n') {
                wynik.append(koniec);
                if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
                    ++i;
            } else {
                wynik.append(c);
            }
        }
    } else {
        wynik = utf8.toByteArray();
    }
    if (!wynik.isEmpty() && !wynik.endsWith(koniec) && !uciety)
        wynik.append(koniec);
    return wynik;
}

WynikZapisu zapisz_plik(TForm1 &okno, const QString &sciezka)
{
    TSynEdit *e = okno.aktywny_edytor();
    auto nieudany = [&](int przyczyna = 0) {
        odswiez_stan(okno);
        komunikat_bledu_zapisu(okno, sciezka, {}, przyczyna);
        return WynikZapisu::Blad;
    };
    if (!e)
        return nieudany();
    // What the user answers is about this tab's document: what follows
    // each question (its file's name, its code page) is read there again.
    KartaPolecenia karta(okno);
    // A file without its owner's write permission is never replaced, even
    // where the system would let it be; nor is what is no regular file (a
    // folder, a FIFO).
    const KrokiPliku kroki(stan(okno));
    // Also a file that could not be looked at (`przyczyna`).
    int przyczyna = 0;
    auto zabezpieczony = [&] {
        struct stat st {};
        const WynikKroku w = kroki.stat(sciezka, st);
        przyczyna = w || w.blad == ENOENT ? 0 : w.blad;
        return przyczyna != 0 || (w && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)));
    };
    if (zabezpieczony())
        return nieudany(przyczyna);
    // A file with a NUL byte opens as no text, which the editor does not
    // save over: it never writes one (a document read from such a file
    // holds them; nothing else brings them in).
    if (e->bajty_utf8().contains('\0')) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Nie zapisano pliku '") + sciezka
                + QStringLiteral("'.\r\nDokument zawiera znaki o kodzie 0 (NUL). Plik z takimi znakami nie jest "
                                 "plikiem tekstowym: program Marlune otworzyłby go, ale nie zapisałby go "
                                 "ponownie.\r\nTekst wklejony do innego dokumentu traci te znaki."),
            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
        return WynikZapisu::Porzucono;
    }

    const bool tylko_do_odczytu = e->isReadOnly();
    e->setReadOnly(false);
    zapisz_kodowanie_i_zakladki(okno, QStringLiteral("z"));
    e->setReadOnly(tylko_do_odczytu);

    // The bytes written are the editor's own, not a copy of a large
    // document: nothing may change them while the save's questions wait.
    const TSynEdit::Wstrzymanie staly(e);
    const QByteArrayView tekst = e->bajty_utf8();
    bool bez_zmian = false;
    QByteArray bufor = tekst_do_zapisu(tekst, &bez_zmian, e->eolMode());
    okno.slad(SLAD_KONWERSJA);
    QByteArray zakodowany;
    bool bez_kodowania = true;
    const bool dalej = koduj_do_zapisu(okno, bez_zmian ? tekst : QByteArrayView(bufor), zakodowany, bez_kodowania);
    if (!karta.wroc() || !dalej)
        return WynikZapisu::Porzucono;
    if (!bez_kodowania) {
        bufor = std::move(zakodowany);
        bez_zmian = false;
    }
    // The mark goes back only before the UTF-8 it announces.
    const DaneZapisu dane{e->property(ZNACZNIK_BOM).toBool() && bez_kodowania ? BOM_UTF8 : QByteArrayView(),
                          bez_zmian ? tekst : QByteArrayView(bufor)};

    // Last before the bytes go out, so that nothing another program does
    // while a question of this save is open goes unseen; and once more in
    // the middle of the write, right before the file is replaced.
    StrazZmian straz(okno, e, sciezka);
    const bool zastapic = straz.sprawdz();
    if (!karta.wroc())
        return WynikZapisu::Porzucono;
    if (!zastapic)
        return straz.blad() ? nieudany(straz.blad()) : WynikZapisu::Porzucono;
    QString cel;
    SkutkiZapisu skutki;
    for (int proba = 1;; ++proba) {
        if (zabezpieczony())
            return nieudany(przyczyna);
        // A symbolic link keeps pointing at the written file; one that
        // could not be looked at is never written over as a file.
        cel = cel_nazwy(sciezka, kroki, przyczyna);
        if (przyczyna)
            return nieudany(przyczyna);
        const WynikDanych w = zapisz_dane(cel, dane, straz, skutki);
        if (w == WynikDanych::Zapisano)
            break;
        if (w == WynikDanych::Porzucono)
            return WynikZapisu::Porzucono;
        if (w == WynikDanych::Ponow && proba < 5)
            continue;
        odswiez_stan(okno);
        if (skutki.mieszanina)
            komunikat_mieszaniny(okno, sciezka, skutki);
        else
            komunikat_bledu_zapisu(okno, sciezka, skutki.kopia, skutki.przyczyna, skutki.folder_tymczasowy);
        komunikat_zachowanych_po_bledzie(okno, sciezka, skutki.zachowane);
        return WynikZapisu::Blad;
    }
    zapamietaj_stan(okno, e, stan_po_zapisie(sciezka, cel, dane, skutki.po, stan(okno).zegar_plikow, kroki));
    if (!bez_zmian) {
        // The page takes the line ends the file got: what shows as saved
        // is what is on disk. The save's own change, in a read-only
        // document too.
        const TSynEdit::ZmianaWlasna wlasna(e);
        e->SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 0UL);
        e->SendScintilla(QsciScintillaBase::SCI_CONVERTEOLS, e->SendScintilla(QsciScintillaBase::SCI_GETEOLMODE));
    }
    e->setModified(false);
    e->oznacz_zmiany_jako_zapisane();
    if (!skutki.zachowane.isEmpty() || skutki.dopisane > 0)
        komunikat_zachowania(okno, sciezka, skutki);
    if (!skutki.nieusuniete.isEmpty())
        komunikat_nieusunietych(okno, sciezka, skutki);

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
    // The name chosen is this tab's document's, and the save ends on it.
    KartaPolecenia karta(okno);
    const QString sciezka = zapisz_pod_wybrana_nazwa(okno, okno.SaveDialog2, karta, [](KrokNazwy) {});
    if (sciezka.isEmpty())
        return;
    if (TSynEdit *e = okno.aktywny_edytor()) {
        e->setModified(false);
        // The file chosen now holds what the editor wrote.
        e->setProperty(KODOWANIE_OBCE, false);
    }
    const int i = okno.PageControl1->currentIndex();
    okno.sciezki_kart.at(i) = sciezka;
    okno.tylko_do_odczytu_kart.at(i) = sciezka.isEmpty() || sciezka == BEZ_NAZWY ? false : plik_tylko_do_odczytu(sciezka);
    okno.biezacy_plik = sciezka;
    okno.ustaw_podpis_karty(i, podpis_karty(sciezka));
    odswiez_stan(okno);
    update_ostatnio_otwierane(okno, sciezka);
    if (!karta.wroc())
        return;
    ustaw_tytul_okna(okno, sciezka, okno.tylko_do_odczytu_kart.at(i));
    zastosuj_tylko_do_odczytu(okno, i);
    ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(okno, sciezka, false);
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
    fokus(okno);
}

void MenuItem727Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:602"));
    QTabWidget *p = okno.PageControl1;
    KartaPolecenia poprzednia(okno);
    // The documents as they stand now, in tab order.
    QList<QPointer<QWidget>> strony;
    const int n = liczba_dokumentow(okno);
    for (int k = 0; k < n; ++k)
        strony << p->widget(k);
    for (const QPointer<QWidget> &strona : strony) {
        if (!strona || p->indexOf(strona) < 0)
            continue;
        okno.SaveDialog1.FileName.clear();
        p->setCurrentWidget(strona);
        if (okno.biezacy_plik == BEZ_NAZWY)
            zapisz_bez_nazwy(okno, true);
        else
            zapisz_z_nazwa(okno, true);
        odswiez_stan(okno);
    }
    poprzednia.wroc();
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
}
