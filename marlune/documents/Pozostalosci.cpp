// What an interrupted save left beside a document (the editor ended in the
// middle of it: killed, out of memory, power lost): files under the
// editor's own hidden names (ukryta_nazwa). The next open gives those that
// hold text of their own visible names and names them in its question, so
// that a later save ended before its message cannot leave a copy the user
// never heard of; the next save removes the others.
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
};

bool litera_ukrytej_nazwy(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The regular files under the editor's hidden names of `cel` beside it,
// the newest first. Only names the editor makes count, a user's own
// dot-file never does; and only files of the editor's own user, or of the
// owner of the file under the name (a new file takes the old one's owner,
// and the old one and its second name keep it): another user's file named
// so is none of the editor's.
std::vector<Pozostalosc> pozostalosci(const QString &cel)
{
    std::vector<Pozostalosc> wynik;
    const uid_t ja = ::geteuid();
    struct stat dokument {};
    const bool jest_dokument = ::lstat(QFile::encodeName(cel).constData(), &dokument) == 0;
    const QFileInfo info(cel);
    const QString folder = info.absolutePath();
    const QByteArray poczatek = QFile::encodeName(poczatek_ukrytej_nazwy(info.fileName()));
    DIR *const d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return wynik;
    while (const dirent *w = ::readdir(d)) {
        const QByteArrayView n(w->d_name);
        if (n.size() != poczatek.size() + ZNAKI_UKRYTEJ_NAZWY || !n.startsWith(poczatek))
            continue;
        const QByteArrayView litery = n.sliced(poczatek.size());
        if (!std::all_of(litery.begin(), litery.end(), litera_ukrytej_nazwy))
            continue;
        Pozostalosc p;
        if (::fstatat(::dirfd(d), w->d_name, &p.st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(p.st.st_mode))
            continue;
        if (p.st.st_uid != ja && !(jest_dokument && p.st.st_uid == dokument.st_uid))
            continue;
        p.sciezka = folder + QLatin1Char('/') + QFile::decodeName(w->d_name);
        wynik.push_back(std::move(p));
    }
    ::closedir(d);
    std::sort(wynik.begin(), wynik.end(), [](const Pozostalosc &a, const Pozostalosc &b) {
        return std::pair(a.st.st_mtim.tv_sec, a.st.st_mtim.tv_nsec) > std::pair(b.st.st_mtim.tv_sec, b.st.st_mtim.tv_nsec);
    });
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
    std::vector<Pozostalosc> lista = pozostalosci(cel);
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

} // namespace

void zapis::sprzatnij_pozostalosci(const KrokiPliku &k, const QString &cel, DaneZapisu dane, SkutkiZapisu &s)
{
    const std::vector<Pozostalosc> lista = pozostalosci(cel);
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
    QStringList nazwy;
    for (const Pozostalosc &p : lista)
        nazwy << zapis::nadaj_nazwe_zachowanego(k, p.sciezka, cel);
    if (nazwy.isEmpty())
        return {};
    const bool jeden = nazwy.size() == 1;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Zapis pliku '") + sciezka
            + QStringLiteral("' został przerwany. Tekst, który był wtedy zapisywany do tego pliku lub w nim "
                             "zastępowany, został zachowany obok ")
            + (jeden ? QStringLiteral("w pliku '") : QStringLiteral("w plikach: '"))
            + nazwy.join(QStringLiteral("', '"))
            + (jeden ? QStringLiteral("'.\r\n\r\nCzy otworzyć go?") : QStringLiteral("'.\r\n\r\nCzy otworzyć je?")),
        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    return okno.odpowiedz_komunikatu == platform::IDYES ? nazwy : QStringList();
}

} // namespace marlune::dokumenty

bool przywroc_przerwany_zapis(TForm1 &okno, const QString &sciezka)
{
    namespace d = marlune::dokumenty;
    if (sciezka.isEmpty())
        return false;
    const QString cel = d::cel_nazwy(sciezka);
    struct stat st {};
    if (::lstat(QFile::encodeName(cel).constData(), &st) == 0 || errno != ENOENT)
        return false;
    std::vector<d::Pozostalosc> lista = d::pozostalosci(cel);
    std::erase_if(lista, d::bez_wlasnej_tresci);
    if (lista.empty())
        return false;
    // The newest: the new file, written whole before the old one went; the
    // older ones stay beside, to be named once the file is open.
    const d::Pozostalosc &z = lista.front();
    QString tekst = QStringLiteral("Zapis pliku '") + sciezka
                    + QStringLiteral("' został przerwany i pod jego nazwą nie ma teraz pliku.\r\n");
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
    if (okno.odpowiedz_komunikatu != platform::IDYES)
        return false;
    const d::KrokiPliku k(d::stan(okno));
    // Replaced while the question was open: told of again at the next open.
    if (!d::na_miejscu(k, z))
        return false;
    // Only while the name is free: a file another program put there
    // meanwhile is opened as it stands, and this one stays beside.
    const d::WynikKroku w = d::zapis::wstaw_bez_zastepowania(k, z.sciezka, cel);
    if (w)
        return true;
    if (w.blad == EEXIST) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Nie przywrócono pliku '") + sciezka
                + QStringLiteral("'.\r\nW czasie pytania inny program zapisał plik pod tą nazwą; zostanie on otwarty "
                                 "bez zmian. Tekst z ukrytego pliku '")
                + z.sciezka + QStringLiteral("' pozostał obok."),
            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
        return true;
    }
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Nie można przywrócić pliku '") + sciezka + QStringLiteral("'.\r\nJego tekst pozostał w pliku '")
            + z.sciezka + QStringLiteral("'."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    return false;
}
