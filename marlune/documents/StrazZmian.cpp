// The change guard of a save: see StrazZmian.h.
#include "StrazZmian.h"
#include "Dokumenty.h"
#include "shell/Unit1.h"

#include <algorithm>
#include <komunikat.h>

namespace marlune::dokumenty::zapis {

StrazZmian::StrazZmian(TForm1 &okno, TSynEdit *e, const QString &sciezka)
    : okno_(okno), sciezka_(sciezka), zegar_(stan(okno).zegar_plikow), kroki_(stan(okno))
{
    const QVariant zapamietany = e->property(STAN_PLIKU);
    if (zapamietany.isValid() && te_same_sciezki(sciezka, okno.biezacy_plik))
        znany_ = zapamietany.value<StanPliku>();
}

int StrazZmian::otworz(const QString &nazwa, struct stat &st)
{
    const WartoscKroku<int> fd = otworz_zwykly_plik(kroki_, nazwa, st);
    if (!fd && fd.blad != ENOENT && fd.blad != EISDIR && fd.blad != ENXIO)
        blad_ = fd.blad;
    return fd.wartosc;
}

bool StrazZmian::sprawdz()
{
    blad_ = 0;
    if (!znany_)
        return true;
    for (;;) {
        struct stat przed {};
        const int fd = otworz(sciezka_, przed);
        if (fd < 0)
            return blad_ == 0;
        const ZamknijPlik zamknij{fd};
        if (!(przed.st_mode & S_IWUSR))
            return true;
        // A file written in place is copied whole first, and the look
        // after the copy reads the copy: it is not read twice.
        const Wynik w = ocen(fd, sciezka_, przed, nullptr, nullptr, przed.st_nlink <= 1);
        if (w.ocena == Ocena::Blad)
            return false;
        if (w.ocena == Ocena::Znane || w.ocena == Ocena::Pozniej)
            return true;
        // Another file under the name by now, or none: looked at anew.
        if (w.ocena == Ocena::Ponownie || !pod_nazwa(sciezka_, w.po))
            continue;
        if (!zapytaj())
            return false;
        przyjmij(w);
    }
}

Podmiana StrazZmian::przed_podmiana(const QString &cel, StaryPlik &stary)
{
    for (;;) {
        stary.zamknij();
        blad_ = 0;
        if (!znany_)
            return sprawdz_nazwe(cel, nullptr, false);
        struct stat przed {};
        stary.fd = otworz(cel, przed);
        if (stary.fd < 0)
            return blad_ ? Podmiana::Blad : sprawdz_nazwe(cel, nullptr, false);
        if (!(przed.st_mode & S_IWUSR))
            return Podmiana::Blad;
        const Wynik w = ocen(stary.fd, cel, przed, nullptr, &stary);
        if (w.ocena == Ocena::Blad)
            return Podmiana::Blad;
        if (w.ocena == Ocena::Ponownie)
            continue;
        // Nothing is asked about a file no longer under the name: the
        // name's own file is written, and asked about, instead.
        if (w.ocena == Ocena::Pytaj && !pod_nazwa(sciezka_, w.po))
            return sprawdz_nazwe(cel, &w.po, false);
        if (w.ocena != Ocena::Znane) {
            if (!zapytaj())
                return Podmiana::Porzuc;
            przyjmij(w);
            continue;
        }
        stary.st = w.po;
        return sprawdz_nazwe(cel, &w.po, false);
    }
}

Podmiana StrazZmian::przed_zapisem_w_miejscu(const QString &cel, int fd, const struct stat &przed, const SkrotTresci &kopia,
                                                 struct stat &po, const std::function<void()> &przed_pytaniem)
{
    blad_ = 0;
    if (!znany_) {
        if (const WynikKroku w = kroki_.fstat(fd, cel, po); !w)
            return nieudana(w);
        return sprawdz_nazwe(cel, &po, true);
    }
    const Wynik w = ocen(fd, cel, przed, &kopia, nullptr);
    if (w.ocena == Ocena::Blad)
        return Podmiana::Blad;
    po = w.po;
    if (w.ocena == Ocena::Znane || (w.ocena == Ocena::Pytaj && !pod_nazwa(sciezka_, po)))
        return sprawdz_nazwe(cel, &po, true);
    if (w.ocena != Ocena::Ponownie) {
        przed_pytaniem();
        if (!zapytaj())
            return Podmiana::Porzuc;
        przyjmij(w);
    }
    // Copied again: the copy is what is put back if the write fails.
    return Podmiana::Znowu;
}

Podmiana StrazZmian::sprawdz_nazwe(const QString &cel, const struct stat *plik, bool w_miejscu)
{
    blad_ = 0;
    int blad = 0;
    const QString teraz = cel_nazwy(sciezka_, kroki_, blad);
    if (blad)
        return nieudana({blad});
    if (teraz != cel)
        return Podmiana::Ponow;
    struct stat st {};
    if (const WynikKroku w = kroki_.stat(sciezka_, st); !w) {
        if (w.blad != ENOENT)
            return nieudana(w);
        return w_miejscu ? Podmiana::Ponow : Podmiana::Dalej;
    }
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
        return Podmiana::Blad;
    if (plik && (st.st_dev != plik->st_dev || st.st_ino != plik->st_ino))
        return Podmiana::Ponow;
    return Podmiana::Dalej;
}

bool StrazZmian::pod_nazwa(const QString &nazwa, const struct stat &plik) const
{
    struct stat st {};
    return kroki_.stat(nazwa, st) && st.st_dev == plik.st_dev && st.st_ino == plik.st_ino;
}

bool StrazZmian::znany_stat(const struct stat &st) const
{
    struct stat z = st;
    zgrub_czasy(zegar_, z);
    return znany_->ten_sam(z)
           || std::any_of(widziane_.begin(), widziane_.end(), [&](const Widziany &w) { return te_same_staty(w.st, st); });
}

bool StrazZmian::znana_tresc(const SkrotTresci &t) const
{
    return znany_->ta_sama_tresc(t)
           || std::any_of(widziane_.begin(), widziane_.end(), [&](const Widziany &w) { return w.tresc.ta_sama_tresc(t); });
}

bool StrazZmian::moze_byc_znana(const struct stat &st) const
{
    return qint64(st.st_size) == znany_->dlugosc
           || std::any_of(widziane_.begin(), widziane_.end(), [&](const Widziany &w) { return qint64(st.st_size) == w.tresc.dlugosc; });
}

StrazZmian::Wynik StrazZmian::ocen(int fd, const QString &nazwa, const struct stat &przed, const SkrotTresci *kopia, StaryPlik *stary,
                                     bool czytac)
{
    Wynik w;
    const bool po_stacie = znany_stat(przed);
    bool przeczytany = false;
    if (kopia) {
        w.tresc = *kopia;
        przeczytany = true;
    } else if (!po_stacie && moze_byc_znana(przed)) {
        if (!czytac) {
            w.ocena = Ocena::Pozniej;
            return w;
        }
        SkrotTresci t;
        if (const WynikKroku r = skrot_z_deskryptora(kroki_, fd, nazwa, t); !r)
            return nieudana_ocena(w, r);
        w.tresc = t;
        przeczytany = true;
    }
    if (stary)
        stary->obserwuj();
    if (const WynikKroku r = kroki_.fstat(fd, nazwa, w.po); !r)
        return nieudana_ocena(w, r);
    if (!te_same_staty(przed, w.po)) {
        // Written during the look: what was read is not what is there.
        // Looked at again; a file still moving after a few looks is
        // asked about as it stands.
        w.tresc.reset();
        w.ocena = ++ruchy_ <= 3 ? Ocena::Ponownie : Ocena::Pytaj;
        return w;
    }
    ruchy_ = 0;
    if (po_stacie) {
        w.ocena = Ocena::Znane;
    } else if (w.tresc && znana_tresc(*w.tresc)) {
        // Touched, copied back or moved in place: the same bytes are no
        // change, and this stat vouches for them for the rest of the save.
        przyjmij(w);
        w.ocena = Ocena::Znane;
    } else if (!przeczytany) {
        // The bytes the user is asked about, read before anything can
        // change them while the question is open: "Tak" lets them go,
        // whatever stat they are found under later.
        SkrotTresci t;
        struct stat po {};
        WynikKroku r = skrot_z_deskryptora(kroki_, fd, nazwa, t);
        if (r)
            r = kroki_.fstat(fd, nazwa, po);
        if (!r)
            return nieudana_ocena(w, r);
        if (te_same_staty(w.po, po))
            w.tresc = t;
    }
    return w;
}

StrazZmian::Wynik StrazZmian::nieudana_ocena(Wynik wynik, WynikKroku w)
{
    blad_ = w.blad;
    wynik.ocena = Ocena::Blad;
    wynik.tresc.reset();
    return wynik;
}

void StrazZmian::przyjmij(const Wynik &w)
{
    Widziany s;
    s.st = w.po;
    if (w.tresc)
        s.tresc.ustaw_tresc(*w.tresc);
    widziane_.push_back(s);
}

bool StrazZmian::zapytaj()
{
    // A name that leads to another file now (a symbolic link put in its
    // place): the question says which file would be written.
    const QString cel = cel_nazwy(sciezka_, kroki_);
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

} // namespace marlune::dokumenty::zapis
