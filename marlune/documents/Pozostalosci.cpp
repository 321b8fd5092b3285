// What an interrupted save left beside a document (the editor ended in the
// middle of it: killed, out of memory, power lost): files under the
// editor's own hidden names (ukryta_nazwa). The next open gives those that
// hold text of their own visible names and names them in its question, so
// that a later save ended before its message cannot leave a copy the user
// never heard of; the next save removes the others. Which text a file
// holds is told by the role its name was given by the save that made it
// (RolaUkrytej), never by its times: a file dated ahead (another time
// zone, a wrong clock) or two written within one tick of the clock say
// nothing of which text is newer.
#include "Dokumenty.h"
#include "Wewnetrzne.h"
#include "Zapis.h"
#include "shell/Unit1.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <komunikat.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace marlune::dokumenty {

namespace {

struct Pozostalosc {
    QString sciezka;
    struct stat st {};
    RolaUkrytej rola = RolaUkrytej::Nieznana;
};

bool litera_ukrytej_nazwy(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The role of the hidden name `n` of the file name `nazwa`, and for a new
// text, the number of the file it was to replace (0 where none); nullopt
// where the name is none of the editor's.
std::optional<std::pair<RolaUkrytej, quint64>> rola_nazwy(QByteArrayView n, const QString &nazwa)
{
    for (const RolaUkrytej r : {RolaUkrytej::Nowy, RolaUkrytej::Stary, RolaUkrytej::Kopia, RolaUkrytej::Nieznana}) {
        const QByteArray poczatek = QFile::encodeName(poczatek_ukrytej_nazwy(nazwa, r));
        if (!n.startsWith(poczatek))
            continue;
        QByteArrayView reszta = n.sliced(poczatek.size());
        quint64 numer = 0;
        if (r == RolaUkrytej::Nowy && reszta.size() > ZNAKI_UKRYTEJ_NAZWY + 1
            && reszta[reszta.size() - ZNAKI_UKRYTEJ_NAZWY - 1] == '-') {
            const QByteArrayView cyfry = reszta.first(reszta.size() - ZNAKI_UKRYTEJ_NAZWY - 1);
            bool ok = false;
            numer = cyfry.toByteArray().toULongLong(&ok);
            if (!ok || numer == 0 || !std::all_of(cyfry.begin(), cyfry.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            reszta = reszta.last(ZNAKI_UKRYTEJ_NAZWY);
        }
        if (reszta.size() == ZNAKI_UKRYTEJ_NAZWY && std::all_of(reszta.begin(), reszta.end(), litera_ukrytej_nazwy))
            return std::pair(r, numer);
    }
    return std::nullopt;
}

// The regular files under the editor's hidden names of `cel` beside it:
// the new text first, then the old, then those of no role; by name within
// a role. Only names the editor makes count, a user's own
// dot-file never does; and only files of the editor's own user, or of the
// owner of the file under the name (a new file takes the old one's owner,
// and the old one and its second name keep it): another user's file named
// so is none of the editor's.
std::vector<Pozostalosc> pozostalosci(const KrokiPliku &k, const QString &cel)
{
    std::vector<Pozostalosc> wynik;
    const uid_t ja = ::geteuid();
    struct stat dokument {};
    const bool jest_dokument = bool(k.lstat(cel, dokument));
    const QFileInfo info(cel);
    const QString folder = info.absolutePath();
    DIR *const d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return wynik;
    while (const dirent *w = ::readdir(d)) {
        const auto rola = rola_nazwy(QByteArrayView(w->d_name), info.fileName());
        if (!rola)
            continue;
        Pozostalosc p;
        p.rola = rola->first;
        if (::fstatat(::dirfd(d), w->d_name, &p.st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(p.st.st_mode))
            continue;
        if (p.st.st_uid != ja && !(jest_dokument && p.st.st_uid == dokument.st_uid))
            continue;
        // The file the new text was to replace, under its name since the
        // exchange of the two: the old text.
        if (rola->second != 0 && quint64(p.st.st_ino) == rola->second)
            p.rola = RolaUkrytej::Stary;
        p.sciezka = folder + QLatin1Char('/') + QFile::decodeName(w->d_name);
        wynik.push_back(std::move(p));
    }
    ::closedir(d);
    // Nowy, Stary, Kopia, Nieznana: in the order of the enum's values after
    // the first.
    auto klucz = [](const Pozostalosc &p) {
        return std::pair((int(p.rola) + 3) % 4, p.sciezka);
    };
    std::sort(wynik.begin(), wynik.end(), [&](const Pozostalosc &a, const Pozostalosc &b) { return klucz(a) < klucz(b); });
    return wynik;
}

// Holds nothing of its own: empty, or a second name of a file (a hidden
// link left beside the document, or beside a kept file).
bool bez_wlasnej_tresci(const Pozostalosc &p)
{
    return p.st.st_size == 0 || p.st.st_nlink > 1;
}

std::optional<SkrotTresci> skrot_pliku(const KrokiPliku &k, const QString &sciezka)
{
    struct stat st {};
    const WartoscKroku<int> fd = otworz_zwykly_plik(k, sciezka, st);
    if (!fd)
        return std::nullopt;
    const ZamknijPlik zamknij{fd.wartosc};
    SkrotTresci s;
    if (!skrot_z_deskryptora(k, fd.wartosc, sciezka, s))
        return std::nullopt;
    return s;
}

bool te_same_tresci(const std::optional<SkrotTresci> &a, const std::optional<SkrotTresci> &b)
{
    return a && b && a->dlugosc() == b->dlugosc() && a->wynik() == b->wynik();
}

// The leftovers beside `cel` with text of their own: none empty, none a
// second name, none holding what `cel` holds.
std::vector<Pozostalosc> z_tekstem(const KrokiPliku &k, const QString &cel)
{
    std::vector<Pozostalosc> lista = pozostalosci(k, cel);
    std::erase_if(lista, bez_wlasnej_tresci);
    if (lista.empty())
        return lista;
    const std::optional<SkrotTresci> plik = skrot_pliku(k, cel);
    std::erase_if(lista, [&](const Pozostalosc &p) { return te_same_tresci(skrot_pliku(k, p.sciezka), plik); });
    return lista;
}

QString nazwy_pozostalosci(const std::vector<Pozostalosc> &lista, qsizetype od = 0)
{
    QStringList nazwy;
    for (qsizetype i = od; i < qsizetype(lista.size()); ++i)
        nazwy << lista[size_t(i)].sciezka;
    return nazwy.join(QStringLiteral("', '"));
}

// Still the file found under its name (nothing put another there since).
bool na_miejscu(const KrokiPliku &k, const Pozostalosc &p)
{
    struct stat teraz {};
    return k.lstat(p.sciezka, teraz) && teraz.st_ino == p.st.st_ino && teraz.st_dev == p.st.st_dev;
}

// The texts of a document whose name stands empty, given kept names beside
// it where the user sees them (none is put back), and named by a message
// that begins with `poczatek`.
void nazwij_pozostawione(TForm1 &okno, const KrokiPliku &k, const QString &cel, const std::vector<Pozostalosc> &lista,
                         const QString &poczatek)
{
    QStringList nazwy;
    for (const Pozostalosc &p : lista)
        nazwy << zapis::nadaj_nazwe_zachowanego(k, p.sciezka, cel);
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        poczatek
            + (nazwy.size() == 1 ? QStringLiteral("został zachowany obok w pliku '")
                                 : QStringLiteral("zostały zachowane obok w plikach: '"))
            + nazwy.join(QStringLiteral("', '")) + QStringLiteral("'."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
}

} // namespace

void zapis::sprzatnij_pozostalosci(const KrokiPliku &k, const QString &cel, DaneZapisu dane, SkutkiZapisu &s)
{
    const std::vector<Pozostalosc> lista = pozostalosci(k, cel);
    if (lista.empty())
        return;
    std::optional<SkrotTresci> nowy{std::in_place};
    nowy->dodaj(dane.bom);
    nowy->dodaj(dane.tekst);
    std::optional<std::optional<SkrotTresci>> obecny;
    for (const Pozostalosc &p : lista) {
        // Kept by this save already (an attempt before this one left it).
        if (s.zachowane.contains(p.sciezka) || s.kopia == p.sciezka)
            continue;
        bool zbedna = bez_wlasnej_tresci(p);
        if (!zbedna) {
            const std::optional<SkrotTresci> t = skrot_pliku(k, p.sciezka);
            if (!te_same_tresci(t, nowy)) {
                if (!obecny)
                    obecny = skrot_pliku(k, cel);
                zbedna = te_same_tresci(t, *obecny);
            } else {
                zbedna = true;
            }
        }
        // Text of its own stays hidden for the next open to name: a kept
        // name given here would go untold were the save to end before its
        // message.
        if (zbedna)
            k.usun(p.sciezka);
    }
}

QStringList zglos_pozostalosci(TForm1 &okno, const QString &sciezka)
{
    const KrokiPliku k(stan(okno));
    // Looked for outside the open's own steps: most opens find nothing.
    const QString cel = cel_nazwy(sciezka);
    const std::vector<Pozostalosc> lista = z_tekstem(k, cel);
    if (lista.empty())
        return {};
    // Each text said as what the save did with it: the one it was writing
    // (newer than the file's), the one it was replacing (older), a copy of
    // the bytes it wrote over in place (the file may hold part of the new
    // text only).
    QStringList nazwy;
    QString tekst = QStringLiteral("Zapis pliku '") + sciezka + QStringLiteral("' został przerwany.");
    for (const RolaUkrytej r : {RolaUkrytej::Nowy, RolaUkrytej::Stary, RolaUkrytej::Kopia, RolaUkrytej::Nieznana}) {
        QStringList grupa;
        for (const Pozostalosc &p : lista)
            if (p.rola == r)
                grupa << zapis::nadaj_nazwe_zachowanego(k, p.sciezka, cel);
        if (grupa.isEmpty())
            continue;
        nazwy << grupa;
        const QString gdzie = (grupa.size() == 1 ? QStringLiteral("w pliku '") : QStringLiteral("w plikach: '"))
                              + grupa.join(QStringLiteral("', '")) + QStringLiteral("'.");
        switch (r) {
        case RolaUkrytej::Nowy:
            tekst += QStringLiteral(" Nowszy tekst, który był wtedy do niego zapisywany, został zachowany obok ") + gdzie;
            break;
        case RolaUkrytej::Stary:
            tekst += QStringLiteral(" Starszy tekst, który był wtedy w nim zastępowany, został zachowany obok ") + gdzie;
            break;
        case RolaUkrytej::Kopia:
            tekst += QStringLiteral(" Plik może zawierać tylko część tekstu, który był wtedy do niego zapisywany; "
                                    "jego tekst sprzed zapisu został zachowany obok ")
                     + gdzie;
            break;
        case RolaUkrytej::Nieznana:
            tekst += QStringLiteral(" Tekst, który był wtedy zapisywany do tego pliku lub w nim zastępowany, został "
                                    "zachowany obok ")
                     + gdzie;
            break;
        }
    }
    tekst += nazwy.size() == 1 ? QStringLiteral("\r\n\r\nCzy otworzyć go?") : QStringLiteral("\r\n\r\nCzy otworzyć je?");
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    return okno.odpowiedz_komunikatu == platform::IDYES ? nazwy : QStringList();
}

} // namespace marlune::dokumenty

bool jest_tekst_przerwanego_zapisu(const QString &sciezka)
{
    namespace d = marlune::dokumenty;
    if (sciezka.isEmpty())
        return false;
    const d::KrokiPliku k;
    const QString cel = d::cel_nazwy(sciezka, k);
    struct stat st {};
    if (const d::WynikKroku w = k.lstat(cel, st); w || w.blad != ENOENT)
        return false;
    std::vector<d::Pozostalosc> lista = d::pozostalosci(k, cel);
    std::erase_if(lista, d::bez_wlasnej_tresci);
    return !lista.empty();
}

PrzerwanyZapis przywroc_przerwany_zapis(TForm1 &okno, const QString &sciezka)
{
    namespace d = marlune::dokumenty;
    if (sciezka.isEmpty())
        return PrzerwanyZapis::Brak;
    const d::KrokiPliku k(d::stan(okno));
    int blad = 0;
    const QString cel = d::cel_nazwy(sciezka, k, blad);
    struct stat st {};
    // (What is there but no regular file, a folder say, is no file the
    // caller can open.)
    if (const d::WynikKroku w = blad ? d::WynikKroku{blad} : k.lstat(cel, st); w)
        return S_ISREG(st.st_mode) ? PrzerwanyZapis::Plik : PrzerwanyZapis::Brak;
    else if (w.blad != ENOENT) {
        // Not known whether a file is there: never said to be missing.
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno, QStringLiteral("Nie można otworzyć pliku '") + sciezka + QStringLiteral("'.\r\n") + d::powod_bledu(w.blad),
            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
        return PrzerwanyZapis::Zgloszony;
    }
    std::vector<d::Pozostalosc> lista = d::pozostalosci(k, cel);
    std::erase_if(lista, d::bez_wlasnej_tresci);
    if (lista.empty())
        return PrzerwanyZapis::Brak;
    const QString przerwany = QStringLiteral("Zapis pliku '") + sciezka
                              + QStringLiteral("' został przerwany i pod jego nazwą nie ma teraz pliku.\r\n");
    // The new text is the one the save wrote (its name says so; listed
    // first); the older ones stay beside, to be named once the file is
    // open. Without one such text among several, which is newer is not
    // known: none is put back, and all get names the user sees.
    const auto nowe = std::count_if(lista.begin(), lista.end(),
                                    [](const d::Pozostalosc &p) { return p.rola == d::RolaUkrytej::Nowy; });
    if (lista.size() > 1 && nowe != 1) {
        d::nazwij_pozostawione(okno, k, cel, lista,
                               przerwany + QStringLiteral("Nie wiadomo, który z jego tekstów jest nowszy; wszystkie "));
        return PrzerwanyZapis::Zgloszony;
    }
    const d::Pozostalosc &z = lista.front();
    QString tekst = przerwany;
    if (lista.size() == 1) {
        tekst += QStringLiteral("Tekst tego pliku pozostał w ukrytym pliku '") + z.sciezka
                 + QStringLiteral("'.\r\n\r\nCzy przywrócić go pod nazwą '") + sciezka + QStringLiteral("'?");
    } else {
        const bool jeden = lista.size() == 2;
        tekst += QStringLiteral("Nowszy tekst tego pliku pozostał w ukrytym pliku '") + z.sciezka
                 + (jeden ? QStringLiteral("', a starszy w ukrytym pliku '")
                          : QStringLiteral("', a starsze w ukrytych plikach: '"))
                 + d::nazwy_pozostalosci(lista, 1) + QStringLiteral("'.\r\n\r\nCzy przywrócić nowszy tekst pod nazwą '")
                 + sciezka
                 + (jeden ? QStringLiteral("'? Starszy pozostanie obok.") : QStringLiteral("'? Starsze pozostaną obok."));
    }
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    if (okno.odpowiedz_komunikatu != platform::IDYES) {
        // Kept where the user sees them, as the files they are.
        std::erase_if(lista, [&](const d::Pozostalosc &p) { return !d::na_miejscu(k, p); });
        if (lista.empty())
            return PrzerwanyZapis::Brak;
        d::nazwij_pozostawione(okno, k, cel, lista,
                               lista.size() == 1 ? QStringLiteral("Tekst pliku '") + sciezka + QStringLiteral("' ")
                                                 : QStringLiteral("Teksty pliku '") + sciezka + QStringLiteral("' "));
        return PrzerwanyZapis::Zgloszony;
    }
    // Replaced while the question was open: told of again at the next open.
    if (!d::na_miejscu(k, z))
        return PrzerwanyZapis::Brak;
    // Only while the name is free: a file another program put there
    // meanwhile is opened as it stands, and this one stays beside.
    const d::WynikKroku w = d::zapis::wstaw_bez_zastepowania(k, z.sciezka, cel);
    if (w)
        return PrzerwanyZapis::Plik;
    if (w.blad == EEXIST) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Nie przywrócono pliku '") + sciezka
                + QStringLiteral("'.\r\nW czasie pytania inny program zapisał plik pod tą nazwą; zostanie on otwarty "
                                 "bez zmian. Tekst z ukrytego pliku '")
                + z.sciezka + QStringLiteral("' pozostał obok."),
            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
        return PrzerwanyZapis::Plik;
    }
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Nie można przywrócić pliku '") + sciezka + QStringLiteral("'.\r\nJego tekst pozostał w pliku '")
            + z.sciezka + QStringLiteral("'."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    return PrzerwanyZapis::Zgloszony;
}
