// Writing documents: "Zapisz", "Zapisz jako..." and "Zapisz wszystkie".
#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "shell/FiltrZapisu.h"
#include "shell/OknoPliku.h"
#include "shell/Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <dialogi.h>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <komunikat.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

void blad(TForm1 &okno, const QString &tekst)
{
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

const QString INNA_NAZWA = QStringLiteral("\r\nProszę użyć innej nazwy i spróbować ponownie.");

void komunikat_bledu_zapisu(TForm1 &okno, const QString &sciezka, const QString &kopia = {})
{
    if (!kopia.isEmpty()) {
        // The old text could not be put back: say where it is kept.
        blad(okno, QStringLiteral("Nie można zapisać pliku '") + sciezka
                       + QStringLiteral("'.\r\nPoprzednia zawartość pliku została zachowana w pliku '") + kopia
                       + QStringLiteral("'."));
        return;
    }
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

// --- writing the bytes, keeping what the file was ---------------------------

struct Atrybut {
    QByteArray nazwa;
    QByteArray wartosc;
};

// The extended attributes of a file (ACLs and security labels among them);
// false when they cannot be read.
bool atrybuty_pliku(const QByteArray &sciezka, std::vector<Atrybut> &wynik)
{
    wynik.clear();
    QByteArray nazwy;
    for (;;) {
        const ssize_t n = listxattr(sciezka.constData(), nullptr, 0);
        if (n < 0)
            return errno == ENOTSUP;
        if (n == 0)
            return true;
        nazwy.resize(n);
        const ssize_t m = listxattr(sciezka.constData(), nazwy.data(), size_t(n));
        if (m >= 0) {
            nazwy.resize(m);
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    for (const QByteArray &nazwa : nazwy.split('\0')) {
        if (nazwa.isEmpty())
            continue;
        Atrybut a{nazwa, {}};
        for (;;) {
            const ssize_t n = getxattr(sciezka.constData(), nazwa.constData(), nullptr, 0);
            if (n < 0)
                return false;
            a.wartosc.resize(n);
            const ssize_t m = getxattr(sciezka.constData(), nazwa.constData(), a.wartosc.data(), size_t(n));
            if (m >= 0) {
                a.wartosc.resize(m);
                break;
            }
            if (errno != ERANGE)
                return false;
        }
        wynik.push_back(std::move(a));
    }
    return true;
}

// Gives the new file written beside `stary` the owner, group, mode bits and
// extended attributes of the old one; false where any of them cannot be kept.
bool przenies_wlasciwosci(int fd, const struct stat &stary, const std::vector<Atrybut> &atrybuty)
{
    struct stat nowy {};
    if (::fstat(fd, &nowy) != 0)
        return false;
    if (nowy.st_uid != stary.st_uid || nowy.st_gid != stary.st_gid) {
        if (::fchown(fd, stary.st_uid, stary.st_gid) != 0)
            return false;
    }
    // A change of owner may clear the set-id bits: the old mode is set last.
    if (::fchmod(fd, stary.st_mode & 07777) != 0)
        return false;
    for (const Atrybut &a : atrybuty)
        if (::fsetxattr(fd, a.nazwa.constData(), a.wartosc.constData(), size_t(a.wartosc.size()), 0) != 0)
            return false;
    return true;
}

bool zapisz_wszystko(int fd, const char *dane, qsizetype n, off_t od = 0)
{
    while (n > 0) {
        const ssize_t k = ::pwrite(fd, dane, size_t(std::min<qsizetype>(n, 1 << 24)), od);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        dane += k;
        n -= k;
        od += k;
    }
    return true;
}

// Copies the whole content of `z` to `do_` from the start; the size of `do_`
// becomes that of the copy.
bool kopiuj_tresc(int z, int do_)
{
    std::vector<char> bufor(1 << 20);
    off_t od = 0;
    for (;;) {
        const ssize_t k = ::pread(z, bufor.data(), bufor.size(), od);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return false;
        if (k == 0)
            break;
        if (!zapisz_wszystko(do_, bufor.data(), k, od))
            return false;
        od += k;
    }
    return ::ftruncate(do_, od) == 0 && ::fsync(do_) == 0;
}

// The bytes of a save: a byte-order mark, then the text.
struct DaneZapisu {
    QByteArrayView bom, tekst;
    qsizetype size() const { return bom.size() + tekst.size(); }
};

// What the last look at the file, taken right before the new bytes replace
// it, allows: go on, keep the file (the user's "Nie"), start the write again
// (the name leads to another file now), or refuse with the write's message.
enum class Podmiana { Dalej, Porzuc, Ponow, Blad };
// `w_miejscu`: the file about to be written over in place (its stat); none
// when a new file is to be renamed over the name.
using OstatnieSpojrzenie = std::function<Podmiana(const struct stat *w_miejscu)>;
enum class WynikDanych { Zapisano, Blad, Porzucono, Ponow };

WynikDanych po_spojrzeniu(Podmiana p)
{
    return p == Podmiana::Porzuc ? WynikDanych::Porzucono : p == Podmiana::Ponow ? WynikDanych::Ponow : WynikDanych::Blad;
}

// Writes over the file itself, for a file whose other names (hard links) or
// owner a new file could not keep. A complete copy of the old content is
// made beside it first and is put back if the write fails; it is removed
// once the file holds the new text, or kept (its path in `kopia`) when even
// putting it back failed. The file is last looked at after the copy, right
// before its first byte is written over. `po` gets the written file's state.
WynikDanych zapisz_w_miejscu(const QString &cel, DaneZapisu dane, QString &kopia, struct stat &po,
                             const OstatnieSpojrzenie &spojrzenie)
{
    const int fd = ::open(QFile::encodeName(cel).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return WynikDanych::Blad;
    const ZamknijPlik zamknij{fd};
    const QFileInfo info(cel);
    QTemporaryFile zapas(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    zapas.setAutoRemove(false);
    if (!zapas.open())
        return WynikDanych::Blad;
    const int fz = zapas.handle();
    struct stat otwarty {};
    if (!kopiuj_tresc(fd, fz) || ::fstat(fd, &otwarty) != 0) {
        zapas.remove();
        return WynikDanych::Blad;
    }
    if (const Podmiana p = spojrzenie(&otwarty); p != Podmiana::Dalej) {
        zapas.remove();
        return po_spojrzeniu(p);
    }
    if (zapisz_wszystko(fd, dane.bom.data(), dane.bom.size())
        && zapisz_wszystko(fd, dane.tekst.data(), dane.tekst.size(), off_t(dane.bom.size()))
        && ::ftruncate(fd, off_t(dane.size())) == 0 && ::fsync(fd) == 0) {
        zapas.remove();
        if (::fstat(fd, &po) != 0)
            po = {};
        return WynikDanych::Zapisano;
    }
    if (kopiuj_tresc(fz, fd))
        zapas.remove();
    else
        kopia = zapas.fileName();
    return WynikDanych::Blad;
}

// Writes `dane` as the file `cel`: into a new file beside it, renamed over
// it, so a failed write leaves the old file whole; the new file takes the
// old one's owner, group and extended attributes. Where it could not keep
// them, or the file has other names, the file is written in place instead.
// The file is last looked at once the new bytes are out and synced, right
// before the rename: whatever another program wrote into it during the
// write is seen. `po` gets the state of the file written (all zero where it
// could not be read).
WynikDanych zapisz_dane(const QString &cel, DaneZapisu dane, QString &kopia, struct stat &po,
                        const OstatnieSpojrzenie &spojrzenie)
{
    const QByteArray nazwa = QFile::encodeName(cel);
    struct stat stary {};
    const bool istnieje = ::stat(nazwa.constData(), &stary) == 0 && S_ISREG(stary.st_mode);
    std::vector<Atrybut> atrybuty;
    if (istnieje && (stary.st_nlink > 1 || !atrybuty_pliku(nazwa, atrybuty)))
        return zapisz_w_miejscu(cel, dane, kopia, po, spojrzenie);
    QSaveFile plik(cel);
    // Never written in place, not even where the folder takes no new file.
    plik.setDirectWriteFallback(false);
    if (!plik.open(QIODevice::WriteOnly))
        return WynikDanych::Blad;
    auto porzuc = [&](WynikDanych w) {
        plik.cancelWriting();
        plik.commit();
        return w;
    };
    if (istnieje && !przenies_wlasciwosci(plik.handle(), stary, atrybuty)) {
        porzuc(WynikDanych::Blad);
        return zapisz_w_miejscu(cel, dane, kopia, po, spojrzenie);
    }
    if (plik.write(dane.bom.data(), dane.bom.size()) != dane.bom.size()
        || plik.write(dane.tekst.data(), dane.tekst.size()) != dane.tekst.size() || !plik.flush()
        || ::fsync(plik.handle()) != 0)
        return porzuc(WynikDanych::Blad);
    // Read from the new file itself, the last write done: giving it the old
    // name changes neither its size nor its modification time (only its
    // change time), so a program writing the file right after is told
    // apart from it.
    if (::fstat(plik.handle(), &po) != 0)
        po = {};
    if (const Podmiana p = spojrzenie(nullptr); p != Podmiana::Dalej)
        return porzuc(po_spojrzeniu(p));
    return plik.commit() ? WynikDanych::Zapisano : WynikDanych::Blad;
}

// What the editor knows of its file once `dane` went there as `po`: the
// file under its name now, when that is still the one written; otherwise
// (another program came between) the bytes are compared at the next save.
StanPliku stan_po_zapisie(const QString &sciezka, const QString &cel, DaneZapisu dane, struct stat po,
                          const ZegarPlikow &zegar)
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
    if (po.st_ino != 0 && stat_pliku(zegar, sciezka, teraz) && teraz.st_dev == po.st_dev
        && teraz.st_ino == po.st_ino && teraz.st_size == po.st_size && teraz.st_mtim.tv_sec == po.st_mtim.tv_sec
        && teraz.st_mtim.tv_nsec == po.st_mtim.tv_nsec) {
        wynik.ustaw_stat(teraz, zegar);
    } else {
        wynik.ustaw_stat(po, zegar);
        wynik.pewny = false;
    }
    return wynik;
}

// Another program's bytes in a document's file during one save. A file
// whose bytes are no longer those the editor last read or wrote there is
// replaced only when the user says so; the default answer keeps it. The
// file is looked at right before the bytes go out, after every other
// question of the save, and again right before the new bytes take its
// place. A file gone meanwhile holds nothing to lose and is written again;
// what the write refuses anyway (a folder or a FIFO now, no write
// permission) is left to its message.
class StrazZmian {
public:
    StrazZmian(TForm1 &okno, TSynEdit *e, const QString &sciezka)
        : okno_(okno), sciezka_(sciezka), zegar_(stan(okno).zegar_plikow)
    {
        const QVariant zapamietany = e->property(STAN_PLIKU);
        if (zapamietany.isValid() && te_same_sciezki(sciezka, okno.biezacy_plik))
            znany_ = zapamietany.value<StanPliku>();
    }

    // False when the user kept the file ("Nie").
    bool sprawdz()
    {
        if (!znany_)
            return true;
        for (;;) {
            struct stat st {};
            if (!stat_pliku(zegar_, sciezka_, st) || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
                return true;
            if (znany_->ten_sam(st)
                || std::any_of(przyjete_.begin(), przyjete_.end(), [&](const StanPliku &s) { return s.ten_sam(st); }))
                return true;
            // Touched, copied back or moved in place: the same bytes are no
            // change. Of another size they cannot be the same.
            SkrotTresci tresc;
            int przeczytany = -1; // not yet, then 0 or 1
            auto czytaj = [&] {
                if (przeczytany < 0)
                    przeczytany = skrot_pliku(sciezka_, tresc) ? 1 : 0;
                return przeczytany == 1;
            };
            auto ta_sama = [&](const StanPliku &s) {
                return qint64(st.st_size) == s.dlugosc && czytaj() && s.ta_sama_tresc(tresc);
            };
            // The bytes found are remembered under this stat, so that the
            // last look costs a stat.
            auto przyjmij = [&] {
                StanPliku p;
                p.ustaw_stat(st, zegar_);
                if (przeczytany == 1)
                    p.ustaw_tresc(tresc);
                przyjete_.push_back(p);
            };
            if (ta_sama(*znany_) || std::any_of(przyjete_.begin(), przyjete_.end(), ta_sama)) {
                przyjmij();
                return true;
            }
            // The bytes the user is asked about, before anything can change
            // them while the question is open.
            czytaj();
            if (!zapytaj())
                return false;
            // "Tak" gives up the file as it stood when asked: one changed
            // again while the question was open is asked about again.
            przyjmij();
        }
    }

    // The last look, right before the new bytes replace the file `cel`.
    Podmiana ostatnie_spojrzenie(const QString &cel, const struct stat *w_miejscu)
    {
        if (const auto &h = stan(okno_).przed_ostatnim_spojrzeniem)
            h(sciezka_);
        if (!sprawdz())
            return Podmiana::Porzuc;
        // The name leads to another file now (or, a link gone, to none):
        // its own write, and its own question, follow.
        if (cel_nazwy(sciezka_) != cel)
            return Podmiana::Ponow;
        struct stat st {};
        if (::stat(QFile::encodeName(sciezka_).constData(), &st) != 0)
            // Gone meanwhile: a file written in place would vanish with it.
            return w_miejscu ? Podmiana::Ponow : Podmiana::Dalej;
        if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
            return Podmiana::Blad;
        // Another file stands under the name than the one written in place.
        if (w_miejscu && (st.st_dev != w_miejscu->st_dev || st.st_ino != w_miejscu->st_ino))
            return Podmiana::Ponow;
        return Podmiana::Dalej;
    }

private:
    bool zapytaj()
    {
        // A name that leads to another file now (a symbolic link put in its
        // place): the question says which file would be written.
        const QString cel = cel_nazwy(sciezka_);
        const QString inny =
            cel != znany_->cel && !znany_->cel.isEmpty()
                ? QStringLiteral("Nazwa '") + sciezka_ + QStringLiteral("' prowadzi teraz do innego pliku: '") + cel
                      + QStringLiteral("'. Zapisanie dokumentu zastąpi zawartość tego pliku.\r\n")
                : QString();
        okno_.odpowiedz_komunikatu = pokaz_komunikat(
            &okno_,
            QStringLiteral("Plik '") + sciezka_
                + QStringLiteral("' został zmieniony przez inny program od czasu ostatniego wczytania lub "
                                 "zapisania go w programie Marlune.\r\n")
                + inny
                + QStringLiteral("Czy chcesz go zastąpić tekstem z edytora? Zmiany wprowadzone przez inny program "
                                 "zostaną utracone."),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2);
        return okno_.odpowiedz_komunikatu == platform::IDYES;
    }

    TForm1 &okno_;
    QString sciezka_;
    const ZegarPlikow &zegar_;
    std::optional<StanPliku> znany_;
    // What this save found there with the known bytes, or was let replace.
    std::vector<StanPliku> przyjete_;
};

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

// The untitled road of "Zapisz": dialog, name checks, write, until written
// or cancelled. True when the document was written.
bool zapisz_bez_nazwy(TForm1 &okno, bool wszystkie)
{
    TFileDialog &d = okno.SaveDialog1;
    // Every answer is about this tab's document.
    KartaPolecenia karta(okno);
    for (;;) {
        if (wszystkie)
            ustaw_filtr_zapisu(okno);
        else
            okno.slad(QStringLiteral("1:497:2"));
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!karta.wroc())
            return false;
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
        const bool zastapic = zastapic_dopisany(okno, w.pliki.front(), sciezka);
        if (!karta.wroc())
            return false;
        if (!zastapic)
            continue;
        if (!wszystkie)
            okno.slad(QStringLiteral("1:497:8"));
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (!karta.wroc())
            return false;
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
                             "dokumentu w tym pliku zmieniłoby jego zawartość.\r\nAby zapisać dokument w "
                             "kodowaniu ")
            + okno.StatusBar1->tekst(6).mid(PRZEDROSTEK_KODOWANIA.size())
            + QStringLiteral(", użyj polecenia \"Zapisz jako...\" i wybierz plik."),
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
    okno.ustaw_podpis_karty(okno.PageControl1->currentIndex(), podpis_karty(sciezka));
    const WynikZapisu wynik = zapisz_plik(okno, sciezka);
    if (!karta.wroc())
        return false;
    if (wynik != WynikZapisu::Zapisano) {
        fokus(okno);
        return false;
    }
    if (TSynEdit *e = karta.edytor())
        e->setModified(false);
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
    auto nieudany = [&] {
        odswiez_stan(okno);
        komunikat_bledu_zapisu(okno, sciezka);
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
    auto zabezpieczony = [&] {
        const QFileInfo info(sciezka);
        return istnieje_lecz_nie_plik(sciezka)
               || (info.exists() && !info.isDir() && !info.permission(QFileDevice::WriteOwner));
    };
    if (zabezpieczony())
        return nieudany();

    const bool tylko_do_odczytu = e->isReadOnly();
    e->setReadOnly(false);
    zapisz_kodowanie_i_zakladki(okno, QStringLiteral("z"));
    e->setReadOnly(tylko_do_odczytu);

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
    if (!karta.wroc() || !zastapic)
        return WynikZapisu::Porzucono;
    QString cel, kopia;
    struct stat po {};
    for (int proba = 1;; ++proba) {
        if (zabezpieczony())
            return nieudany();
        // A symbolic link keeps pointing at the written file.
        cel = cel_nazwy(sciezka);
        const WynikDanych w = zapisz_dane(cel, dane, kopia, po, [&](const struct stat *w_miejscu) {
            return straz.ostatnie_spojrzenie(cel, w_miejscu);
        });
        if (w == WynikDanych::Zapisano)
            break;
        if (w == WynikDanych::Porzucono)
            return WynikZapisu::Porzucono;
        if (w == WynikDanych::Ponow && proba < 5)
            continue;
        odswiez_stan(okno);
        komunikat_bledu_zapisu(okno, sciezka, kopia);
        return WynikZapisu::Blad;
    }
    zapamietaj_stan(okno, e, stan_po_zapisie(sciezka, cel, dane, po, stan(okno).zegar_plikow));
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
    TFileDialog &d = okno.SaveDialog2;
    QString sciezka;
    // The name chosen is this tab's document's, and the save ends on it.
    KartaPolecenia karta(okno);
    for (;;) {
        const platform::WyborPliku w = pokaz_okno_zapisu(okno, d);
        if (!karta.wroc() || !w.ok || w.pliki.isEmpty())
            return;
        d.FilterIndex = w.indeks_filtra;
        sciezka = popraw_rozszerzenie(w.pliki.front(), d.Filter, d.FilterIndex);
        d.FileName = sciezka;
        if (nazwa_zastrzezona(okno, sciezka)
            || nazwa_zajeta(okno, sciezka, okno.PageControl1->currentIndex()))
            continue;
        const bool zastapic = zastapic_dopisany(okno, w.pliki.front(), sciezka);
        if (!karta.wroc())
            return;
        if (!zastapic)
            continue;
        const WynikZapisu wynik = zapisz_plik(okno, sciezka);
        if (!karta.wroc())
            return;
        if (wynik == WynikZapisu::Blad)
            continue;
        if (wynik == WynikZapisu::Porzucono)
            return;
        break;
    }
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
