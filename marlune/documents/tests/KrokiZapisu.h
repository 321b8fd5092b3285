// Another program acting between the file steps of a save, for the tests
// that walk every step in turn: for every step k (every stat, open, new
// file, read, write, sync, truncate, rename, link, removal and lease the
// save makes, as Dokumenty::przed_krokiem_pliku announces it, and after
// the last) and every kind of change, one save with the other program
// acting right before that step; a rewrite also spans steps (the file cut
// at one, its page written at the next one or after the save). The other
// program's bytes are never lost without a word: the save asks, or they
// stay in the file, or the save's message names the file they were kept
// in (and every file it names holds them), or the save stops, says so and
// leaves the document unsaved. A change before the new bytes
// are written and synced (in place: before the copy of the old ones is) is
// always asked about. A second save then asks exactly when the file holds
// other bytes than those the editor last wrote or read there. The file
// system a walk meets is set through the steps themselves: renames that
// neither exchange nor refuse a replacement (as on NTFS through FUSE, NFS
// or SMB), no write lease granted, reads and writes in small calls.
#pragma once

#include "InnyProgram.h"
#include "documents/Wewnetrzne.h"

#include <QDir>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace test {

using marlune::dokumenty::KrokPliku;

enum class DrogaZapisu { NowyPlik, WMiejscu, Dowiazanie };

// The save walked and the file system it meets.
struct WarunkiZapisu {
    DrogaZapisu droga = DrogaZapisu::NowyPlik;
    bool pewny = false;         // the file's state is trusted by its times
    bool krotszy = false;       // the text gets shorter than the file
    bool bez_wymiany = false;   // no rename exchanges two names or refuses a replacement (EINVAL)
    bool bez_dzierzawy = false; // no write lease is granted (EAGAIN)
    bool bez_dowiazan = false;  // no hard link is made (EPERM, as on exFAT or SMB without unix extensions)
    bool z_bez_zastapienia = false; // with bez_wymiany: a rename still refuses a replacement
    bool usuniety = false;      // the file is gone before the save: its name is free at every look
    qsizetype porcja_odczytu = 0, porcja_zapisu = 0; // the calls' sizes; 0: the editor's own
};

// Pyta: the save asked (and "Nie" kept the file). Zachowany: the message
// names the file the other program's bytes were kept in. Przetrwala: they
// are in the file. Nadpisana: the file holds the editor's text and nothing
// of the other program's (it wrote no bytes, or they came where the editor
// cannot see them: see oczekiwane). Przerwany: (in place) the write
// stopped at the other program's change, the document stays unsaved, and
// the message names the copy of the file's content from before the save.
enum class WynikZmiany { Pyta, Zachowany, Przetrwala, Nadpisana, Przerwany };

inline const char *nazwa_wyniku(WynikZmiany w)
{
    switch (w) {
    case WynikZmiany::Pyta: return "pyta";
    case WynikZmiany::Zachowany: return "zachowany";
    case WynikZmiany::Przetrwala: return "zmiana w pliku";
    case WynikZmiany::Nadpisana: return "tekst edytora";
    case WynikZmiany::Przerwany: return "zapis przerwany";
    }
    return "";
}

inline const char *nazwa_kroku(KrokPliku k)
{
    switch (k) {
    case KrokPliku::Stat: return "stat";
    case KrokPliku::Otwarcie: return "open";
    case KrokPliku::Utworzenie: return "create";
    case KrokPliku::Odczyt: return "read";
    case KrokPliku::Zapis: return "write";
    case KrokPliku::Synchronizacja: return "fsync";
    case KrokPliku::Obciecie: return "truncate";
    case KrokPliku::ZmianaNazwy: return "rename";
    case KrokPliku::Wymiana: return "exchange";
    case KrokPliku::BezZastapienia: return "noreplace";
    case KrokPliku::Dowiazanie: return "link";
    case KrokPliku::Usuniecie: return "unlink";
    case KrokPliku::Dzierzawa: return "lease";
    case KrokPliku::OdczytAtrybutow: return "getxattr";
    case KrokPliku::ZmianaWlasciciela: return "fchown";
    case KrokPliku::ZmianaTrybu: return "fchmod";
    case KrokPliku::UstawienieAtrybutu: return "fsetxattr";
    case KrokPliku::UsuniecieAtrybutu: return "fremovexattr";
    case KrokPliku::Sterowanie: return "fcntl";
    case KrokPliku::Pozycja: return "lseek";
    }
    return "";
}

// A rewrite that spans steps.
inline bool rozciagnieta(ZmianaPliku z)
{
    return z == ZmianaPliku::ObetnijIPiszDalej || z == ZmianaPliku::ObetnijIPiszPoZapisie;
}

// The file a message names after `znacznik`, up to "'."; empty where none.
inline QString plik_po(const QString &tekst, const QString &znacznik)
{
    const qsizetype k = tekst.indexOf(znacznik);
    if (k < 0)
        return {};
    return tekst.mid(k + znacznik.size(), tekst.indexOf(QStringLiteral("'."), k + znacznik.size()) - k - znacznik.size());
}

// The files the save's messages say another program's bytes were kept in.
inline QStringList zachowane_w_komunikatach(const QStringList &teksty)
{
    QStringList wynik;
    for (const QString &t : teksty) {
        for (const QString &znacznik : {QStringLiteral("została zachowana w pliku '"),
                                       QStringLiteral("została zachowana w plikach: '")}) {
            const qsizetype k = t.indexOf(znacznik);
            if (k < 0)
                continue;
            const qsizetype koniec = t.indexOf(QStringLiteral("'."), k + znacznik.size());
            wynik << t.mid(k + znacznik.size(), koniec - k - znacznik.size()).split(QStringLiteral("', '"));
        }
    }
    return wynik;
}

class KrokiZapisu : public PrzyrzadDokumentow {
protected:
    struct KrokZapisu {
        KrokPliku krok;
        QString sciezka;
    };

    // One save's files: the document's name, the file it leads to, the
    // other names, and bytes an earlier save kept beside.
    struct Pliki {
        QString folder, nazwa, cel, twarde, zachowany;
    };
    static inline const QByteArray ZACHOWANY_WCZESNIEJ = "<p>zachowany przy wcześniejszym zapisie</p>\n";

    Pliki pliki(const WarunkiZapisu &w, const QString &folder) const
    {
        Pliki p;
        p.folder = folder;
        p.zachowany = folder + QStringLiteral("/strona (zachowany).html");
        p.nazwa = folder + QStringLiteral("/strona.html");
        p.cel = w.droga == DrogaZapisu::Dowiazanie ? folder + QStringLiteral("/cel.html") : p.nazwa;
        if (w.droga == DrogaZapisu::WMiejscu)
            p.twarde = folder + QStringLiteral("/strona.html.twarde");
        return p;
    }

    // The file system the save meets, set through its steps.
    void ustaw_system(const WarunkiZapisu &w)
    {
        Dokumenty &d = *okno_->dokumenty;
        if (w.porcja_odczytu > 0)
            d.porcja_odczytu = w.porcja_odczytu;
        if (w.porcja_zapisu > 0)
            d.porcja_zapisu = w.porcja_zapisu;
        d.blad_kroku_pliku = [w](KrokPliku k, const QString &) {
            if (w.bez_wymiany && (k == KrokPliku::Wymiana || (k == KrokPliku::BezZastapienia && !w.z_bez_zastapienia)))
                return EINVAL;
            if (w.bez_dowiazan && k == KrokPliku::Dowiazanie)
                return EPERM;
            if (w.bez_dzierzawy && k == KrokPliku::Dzierzawa)
                return EAGAIN;
            return 0;
        };
    }

    // A fresh file opened in a tab and changed there; the state of the file
    // is trusted when `pewny` (its times then count as old enough at once),
    // and no state taken later is.
    TSynEdit *przygotuj_plik(const Pliki &p, const WarunkiZapisu &w)
    {
        QDir(p.folder).removeRecursively();
        QDir().mkpath(p.folder);
        if (!zapisz(p.cel, STRONA_KROKOW) || !zapisz(p.zachowany, ZACHOWANY_WCZESNIEJ))
            return nullptr;
        if (w.droga == DrogaZapisu::Dowiazanie && ::symlink("cel.html", QFile::encodeName(p.nazwa).constData()) != 0)
            return nullptr;
        if (w.droga == DrogaZapisu::WMiejscu
            && ::link(QFile::encodeName(p.nazwa).constData(), QFile::encodeName(p.twarde).constData()) != 0)
            return nullptr;
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {0, w.pewny ? 0 : 3600000};
        ustaw_system(w);
        if (otworz_plik_w_karcie(o, p.nazwa) != marlune::WynikOtwarcia::Otwarty)
            return nullptr;
        o.dokumenty->zegar_plikow = {0, 3600000};
        TSynEdit *e = o.aktywny_edytor();
        if (w.krotszy) {
            // The second line goes: the text gets shorter than the file.
            const int od = int(STRONA_KROKOW.indexOf("<p>ala"));
            e->setSelection(od, int(STRONA_KROKOW.indexOf("<p>drugi")));
            e->setSelText(QString());
        } else {
            e->setCaretXY(1, 2);
            wpisz(QStringLiteral("<b>edytor</b>"));
        }
        if (w.usuniety && ::unlink(QFile::encodeName(p.cel).constData()) != 0)
            return nullptr;
        return e;
    }

    // The steps of one save with no other program about.
    std::vector<KrokZapisu> kroki_zapisu(const WarunkiZapisu &w)
    {
        const Pliki p = pliki(w, sciezka(QStringLiteral("wzor")));
        TSynEdit *e = przygotuj_plik(p, w);
        std::vector<KrokZapisu> kroki;
        if (!e)
            return kroki;
        okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) { kroki.push_back({k, s}); };
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->przed_krokiem_pliku = nullptr;
        if (!komunikaty_->teksty().isEmpty() || czytaj(p.nazwa) != e->bajty_utf8().toByteArray())
            kroki.clear();
        zamknij_karte();
        return kroki;
    }

    void zamknij_karte()
    {
        if (TSynEdit *e = okno_->aktywny_edytor())
            e->setModified(false);
        okno_->uruchom(QStringLiteral("MenuItem601Click"));
    }

    // Where in the save a change lands decides what may come of it.
    // `pierwsza_synchronizacja`: the new file (in place: the copy of the old
    // bytes) is written and synced by then; `podmiana`: the step that puts
    // the editor's bytes under the name (the rename, exchange or link that
    // does; in place, the first byte written over).
    // `ostatni_stat_nazwy`: the last stat of the document's name before
    // that step, after which the editor cannot tell another file put there.
    // `sprawdzenie`: in place, the last stat before that first call over
    // the file (a cut where the text got shorter, else a write), after
    // which nothing tells a change from the editor's own; `pierwszy_zapis`:
    // the first write call over it, which writes over what came before it
    // unseen. `koniec_odczytu`: in place, the stat that ends the reading
    // back of the file written.
    struct Kotwice {
        size_t pierwsza_synchronizacja = 0, podmiana = 0, ostatni_stat_nazwy = 0, sprawdzenie = 0, koniec_odczytu = 0,
               pierwszy_zapis = 0;
    };
    static Kotwice kotwice(const std::vector<KrokZapisu> &kroki, const WarunkiZapisu &w, const Pliki &p)
    {
        Kotwice k{kroki.size(), kroki.size(), 0, 0, kroki.size(), kroki.size()};
        for (size_t i = 0; i < kroki.size(); ++i) {
            if (kroki[i].krok == KrokPliku::Synchronizacja && k.pierwsza_synchronizacja == kroki.size())
                k.pierwsza_synchronizacja = i;
            if (w.droga == DrogaZapisu::WMiejscu) {
                // The first call over the file: a cut, or a write.
                if ((kroki[i].krok == KrokPliku::Zapis || kroki[i].krok == KrokPliku::Obciecie)
                    && kroki[i].sciezka == p.cel && k.podmiana == kroki.size())
                    k.podmiana = i;
                if (kroki[i].krok == KrokPliku::Zapis && kroki[i].sciezka == p.cel && k.pierwszy_zapis == kroki.size())
                    k.pierwszy_zapis = i;
            } else if (kroki[i].sciezka == p.cel
                       && (kroki[i].krok == KrokPliku::ZmianaNazwy || kroki[i].krok == KrokPliku::Wymiana
                           || kroki[i].krok == KrokPliku::BezZastapienia || kroki[i].krok == KrokPliku::Dowiazanie)) {
                // The last of them: those before it failed.
                k.podmiana = i;
            }
        }
        for (size_t i = 0; i < k.podmiana && i < kroki.size(); ++i) {
            if (kroki[i].krok == KrokPliku::Stat && kroki[i].sciezka == p.nazwa)
                k.ostatni_stat_nazwy = i;
            if (kroki[i].krok == KrokPliku::Stat && kroki[i].sciezka == p.cel)
                k.sprawdzenie = i;
        }
        // The copy of the old bytes goes once the file is read back.
        for (size_t i = k.podmiana; w.droga == DrogaZapisu::WMiejscu && i < kroki.size(); ++i) {
            if (kroki[i].krok == KrokPliku::Usuniecie)
                break;
            if (kroki[i].krok == KrokPliku::Stat && kroki[i].sciezka == p.cel)
                k.koniec_odczytu = i;
        }
        return k;
    }

    // What may come of a change before step `i`.
    static std::set<WynikZmiany> oczekiwane(ZmianaPliku z, const WarunkiZapisu &warunki, size_t i, const Kotwice &k)
    {
        using W = WynikZmiany;
        const bool w_miejscu = warunki.droga == DrogaZapisu::WMiejscu;
        // The name led elsewhere before the editor's bytes got there: that
        // file is asked about.
        if (z == ZmianaPliku::Przekieruj)
            return i <= k.podmiana ? std::set<W>{W::Pyta} : std::set<W>{W::Pyta, W::Przetrwala};
        if (z == ZmianaPliku::Usun)
            // Nothing of the other program's to lose: written anew, or gone
            // after the editor's write (or written anew when that was still
            // under way).
            return i <= k.podmiana ? std::set<W>{W::Nadpisana} : std::set<W>{W::Przetrwala, W::Nadpisana};
        // Without the exchange, the one step that puts the new file over
        // the name takes whatever another program put there right before
        // it: over the old file kept by a hidden link (a file put in its
        // place), or, without hard links and RENAME_NOREPLACE, over a name
        // looked at right before (any file made there).
        const bool przed_zastapieniem = warunki.bez_wymiany && i == k.podmiana;
        if (przed_zastapieniem && warunki.bez_dowiazan && !warunki.z_bez_zastapienia) {
            std::set<W> w = oczekiwane(z, WarunkiZapisu{}, i, k);
            w.insert(W::Nadpisana);
            return w;
        }
        if (z == ZmianaPliku::Utworz)
            // A file made under a name that was free: asked about, or kept
            // beside; once the editor's file is there, no new one is made.
            return {W::Pyta, W::Zachowany};
        if (i <= k.pierwsza_synchronizacja)
            return {W::Pyta};
        // In place without a lease, a change the editor's looks or its
        // reading back see between its first write over the file and the
        // end of that reading stops the write, unless it only appended.
        const bool obcy = z == ZmianaPliku::Nadpisz || z == ZmianaPliku::Obetnij || rozciagnieta(z);
        const bool bez_dzierzawy = w_miejscu && warunki.bez_dzierzawy;
        if (bez_dzierzawy && obcy && i > k.pierwszy_zapis && i <= k.koniec_odczytu)
            return {W::Przerwany};
        std::set<W> w{W::Zachowany, W::Przetrwala};
        if (i <= k.podmiana || (w_miejscu && z == ZmianaPliku::Zastap))
            w.insert(W::Pyta);
        // A truncate writes no bytes of its own.
        if (z == ZmianaPliku::Obetnij)
            w.insert(W::Nadpisana);
        if (z == ZmianaPliku::Zastap && przed_zastapieniem && !warunki.bez_dowiazan)
            w.insert(W::Nadpisana);
        // In place without a lease, bytes written in the instant before a
        // call over the file or right after it, where the editor writes
        // later, are written over, and an append before the cut is cut off:
        // nothing tells them from the editor's own. A change its next look
        // sees stops the write; a rewrite whose page comes after the save
        // lands over the start of the editor's text, which the next save
        // asks about.
        if (bez_dzierzawy && i > k.sprawdzenie && i <= k.pierwszy_zapis) {
            if (obcy || (z == ZmianaPliku::Dopisz && warunki.krotszy))
                w.insert(W::Nadpisana);
            if (obcy)
                w.insert(W::Przerwany);
        }
        return w;
    }

    // One save with the other program acting before step `i` (after the
    // last one where `i` is the number of steps).
    QString przypadek(const WarunkiZapisu &warunki, ZmianaPliku z, size_t i, const std::vector<KrokZapisu> &wzor)
    {
        const Pliki p = pliki(warunki, sciezka(QStringLiteral("przypadek")));
        TSynEdit *e = przygotuj_plik(p, warunki);
        if (!e)
            return QStringLiteral("nie przygotowano pliku");
        const auto zamknij = qScopeGuard([this] { zamknij_karte(); });
        TForm1 &o = *okno_;
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        const Kotwice k = kotwice(wzor, warunki, pliki(warunki, sciezka(QStringLiteral("wzor"))));
        const std::optional<QByteArray> twarde_przed = p.twarde.isEmpty() ? std::nullopt : plik_na_dysku(p.twarde);
        size_t licznik = 0;
        bool zmieniony = false, wstrzymana = false;
        SkutekZmiany skutek = SkutekZmiany::Niemozliwa;
        std::optional<QByteArray> po_zmianie, twarde_po_zmianie;
        bool twarde_znane = false;
        std::vector<KrokZapisu> kroki;
        const QString zmieniany = z == ZmianaPliku::Przekieruj ? p.nazwa : p.cel;
        auto migawka = [&] {
            plik_bez_czekania(p.nazwa, po_zmianie);
            if (p.twarde.isEmpty())
                return;
            twarde_znane = plik_bez_czekania(p.twarde, twarde_po_zmianie);
            // Held by the editor's lease: nothing of its own is written
            // there before its first write over the file.
            if (!twarde_znane && licznik <= k.podmiana + 1) {
                twarde_po_zmianie = twarde_przed;
                twarde_znane = true;
            }
        };
        PrzepisywanieWToku w_toku;
        auto zmien = [&] {
            zmieniony = true;
            if (rozciagnieta(z)) {
                skutek = w_toku.zacznij(zmieniany);
                return;
            }
            skutek = zmien_plik(z, zmieniany, p.nazwa);
            if (skutek == SkutekZmiany::Zrobiona)
                migawka();
        };
        // The page of a rewrite that spans steps: what it leaves is its
        // page, wherever the file it opened went.
        auto dokoncz = [&] {
            if (!w_toku.trwa())
                return;
            w_toku.dokoncz();
            migawka();
            po_zmianie = ZASTEPCZY_KROKOW;
        };
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku kr, const QString &s) {
            kroki.push_back({kr, s});
            if (z == ZmianaPliku::ObetnijIPiszDalej && licznik == i + 1)
                dokoncz();
            if (licznik++ == i)
                zmien();
        };
        o.dokumenty->po_kroku_pliku = [&](KrokPliku, const QString &) {
            if (!zmieniony && i == wzor.size() && licznik == i)
                zmien();
        };
        const auto bez_hakow = qScopeGuard([&] {
            o.dokumenty->przed_krokiem_pliku = nullptr;
            o.dokumenty->po_kroku_pliku = nullptr;
        });
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDNO);
        o.uruchom(QStringLiteral("MenuItem6Click"));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        o.dokumenty->po_kroku_pliku = nullptr;
        if (!zmieniony)
            return QStringLiteral("zmiana nie nastąpiła");
        if (skutek == SkutekZmiany::Wstrzymana) {
            // Kept out by the editor's lease: the other program goes on
            // once the write has ended.
            wstrzymana = true;
            skutek = rozciagnieta(z) ? w_toku.zacznij(zmieniany) : zmien_plik(z, zmieniany, p.nazwa);
            if (skutek != SkutekZmiany::Zrobiona)
                return QStringLiteral("wstrzymana zmiana nie nastąpiła po zapisie");
            migawka();
        }
        dokoncz();
        // Nothing there to change at that moment (or, for a new file, a
        // file there already): the save goes on as though none came.
        const bool bez_zmiany = skutek == SkutekZmiany::Niemozliwa;
        if (bez_zmiany && z == ZmianaPliku::Zastap)
            return QStringLiteral("zmiana nie nastąpiła");

        // What came of it.
        const QStringList teksty = komunikaty_->teksty();
        const qsizetype pytania = std::count_if(teksty.begin(), teksty.end(), [](const QString &t) {
            return t.contains(QStringLiteral("został zmieniony przez inny program"));
        });
        const QStringList zachowane = zachowane_w_komunikatach(teksty);
        const auto przerwanie = std::find_if(teksty.begin(), teksty.end(), [](const QString &t) {
            return t.contains(QStringLiteral("zapisywanie przerwano"));
        });
        const std::optional<QByteArray> teraz = plik_na_dysku(p.nazwa);
        auto slad = [&](const std::optional<QByteArray> &b) {
            switch (z) {
            case ZmianaPliku::Dopisz: return b && b->endsWith(DOPISANE_KROKOW);
            case ZmianaPliku::Nadpisz: return b && b->mid(NADPISANE_OD, ZAMIANA_KROKOW.size()) == ZAMIANA_KROKOW;
            // Bytes the editor wrote past its page may follow it.
            case ZmianaPliku::ObetnijIPiszDalej:
            case ZmianaPliku::ObetnijIPiszPoZapisie: return b && b->startsWith(ZASTEPCZY_KROKOW);
            default: return b == po_zmianie;
            }
        };
        QString blad, kopia;
        WynikZmiany wynik;
        if (pytania > 0) {
            wynik = WynikZmiany::Pyta;
            if (teraz != po_zmianie)
                blad += QStringLiteral(" plik zmieniony mimo odpowiedzi \"Nie\";");
            if (!e->Modified())
                blad += QStringLiteral(" dokument bez zmian mimo odpowiedzi \"Nie\";");
        } else if (przerwanie != teksty.end()) {
            wynik = WynikZmiany::Przerwany;
            if (!e->Modified())
                blad += QStringLiteral(" dokument bez zmian mimo przerwanego zapisu;");
            // The other program's change stays (a cut, made where the
            // editor had written, leaves nothing of its own to find).
            if (z != ZmianaPliku::Obetnij && !slad(teraz))
                blad += QStringLiteral(" plik nie ma zmiany innego programu;");
            // The file's content from before the save, whole.
            kopia = plik_po(*przerwanie, QStringLiteral("sprzed zapisywania, jest w pliku '"));
            if (kopia.isEmpty() || plik_na_dysku(kopia) != STRONA_KROKOW)
                blad += QStringLiteral(" brak poprzedniej zawartości w pliku '") + kopia + QStringLiteral("';");
        } else if (!zachowane.isEmpty()) {
            wynik = WynikZmiany::Zachowany;
            // Every file named holds what the other program left, whole.
            for (const QString &f : zachowane) {
                if (plik_na_dysku(f) != po_zmianie)
                    blad += QStringLiteral(" zachowany plik ") + QFileInfo(f).fileName()
                            + QStringLiteral(" nie ma bajtów innego programu;");
            }
            if (teraz != tekst)
                blad += QStringLiteral(" plik nie ma tekstu edytora;");
        } else if (!bez_zmiany && teraz != tekst && slad(teraz)) {
            wynik = WynikZmiany::Przetrwala;
        } else if (teraz == tekst) {
            wynik = WynikZmiany::Nadpisana;
        } else {
            return QStringLiteral("plik nie ma ani tekstu edytora, ani zmiany innego programu: ")
                   + (teraz ? QString::fromUtf8(*teraz) : QStringLiteral("<brak>"));
        }
        if (pytania == 0 && e->Modified() && wynik != WynikZmiany::Przerwany)
            blad += QStringLiteral(" dokument nie zapisany bez pytania;");
        if (teksty.size() > pytania + (zachowane.isEmpty() ? 0 : 1)
            && !std::all_of(teksty.begin(), teksty.end(), [](const QString &t) {
                   return t.contains(QStringLiteral("inny program"));
               }))
            blad += QStringLiteral(" komunikat: ") + teksty.join(QStringLiteral(" | "));
        // The editor's bytes go into a file no longer under the document's
        // name (replaced or removed there, kept by its second name) only
        // when that came after the last look at the name.
        if (!p.twarde.isEmpty() && (z == ZmianaPliku::Zastap || z == ZmianaPliku::Usun) && twarde_znane
            && twarde_po_zmianie) {
            const std::optional<QByteArray> twarde = plik_na_dysku(p.twarde);
            if (twarde != twarde_po_zmianie && (i <= k.ostatni_stat_nazwy || twarde != tekst))
                blad += QStringLiteral(" tekst edytora w pliku, który nie jest już dokumentem;");
        }
        // What an earlier save kept stays as it was.
        if (zachowane.contains(p.zachowany) || plik_na_dysku(p.zachowany) != ZACHOWANY_WCZESNIEJ)
            blad += QStringLiteral(" plik zachowany wcześniej zastąpiony;");
        // Nothing of the save's own is left beside.
        for (const QString &f : QDir(p.folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString s = p.folder + QLatin1Char('/') + f;
            if (f.startsWith(QLatin1Char('.')) && !zachowane.contains(s) && s != kopia)
                blad += QStringLiteral(" pozostał plik ") + f + QLatin1Char(';');
        }
        const std::set<WynikZmiany> dozwolone = bez_zmiany  ? std::set<WynikZmiany>{WynikZmiany::Nadpisana}
                                                : wstrzymana ? std::set<WynikZmiany>{WynikZmiany::Przetrwala}
                                                             : oczekiwane(z, warunki, i, k);
        if (!dozwolone.count(wynik))
            blad += QStringLiteral(" wynik: ") + QString::fromLatin1(nazwa_wyniku(wynik));

        // A second save asks exactly when the file holds other bytes than
        // those the editor last wrote or read there.
        const std::optional<QByteArray> przed_drugim = plik_na_dysku(p.nazwa);
        const QByteArray znane = e->Modified() ? STRONA_KROKOW : tekst;
        e->setCaretXY(1, 1);
        wpisz(QStringLiteral("y"));
        komunikaty_->wyczysc();
        o.uruchom(QStringLiteral("MenuItem6Click"));
        const bool drugie_pyta = komunikaty_->teksty().size() > 0
                                 && komunikaty_->teksty()[0].contains(QStringLiteral("został zmieniony przez inny program"));
        const bool powinno = przed_drugim && *przed_drugim != znane;
        if (drugie_pyta != powinno)
            blad += QStringLiteral(" drugi zapis %1;").arg(drugie_pyta ? QStringLiteral("pyta bez powodu")
                                                                       : QStringLiteral("nie pyta"));
        if (blad.isEmpty())
            return {};
        QStringList opis;
        for (size_t j = 0; j < kroki.size(); ++j)
            opis << QStringLiteral("%1%2 %3").arg(j == i ? QStringLiteral("> ") : QString(),
                                                  QString::fromLatin1(nazwa_kroku(kroki[j].krok)),
                                                  QFileInfo(kroki[j].sciezka).fileName());
        return blad + QStringLiteral("\n  kroki: ") + opis.join(QStringLiteral(", "));
    }

    // Every change before every step of the save (and after the last); the
    // cases that came out wrong, or none.
    QStringList przejdz(const WarunkiZapisu &w)
    {
        const std::vector<KrokZapisu> wzor = kroki_zapisu(w);
        if (wzor.empty())
            return {QStringLiteral("zapis bez innego programu się nie udał")};
        std::vector<ZmianaPliku> zmiany{ZmianaPliku::Dopisz,  ZmianaPliku::Nadpisz,           ZmianaPliku::Zastap,
                                        ZmianaPliku::Obetnij, ZmianaPliku::ObetnijIPiszDalej, ZmianaPliku::ObetnijIPiszPoZapisie,
                                        ZmianaPliku::Usun};
        if (w.usuniety)
            zmiany = {ZmianaPliku::Utworz, ZmianaPliku::Dopisz};
        else if (w.droga == DrogaZapisu::Dowiazanie)
            zmiany.push_back(ZmianaPliku::Przekieruj);
        QStringList bledy;
        for (size_t i = 0; i <= wzor.size(); ++i) {
            for (const ZmianaPliku z : zmiany) {
                const QString b = przypadek(w, z, i, wzor);
                if (b.isEmpty())
                    continue;
                const QString krok = i < wzor.size() ? QString::fromLatin1(nazwa_kroku(wzor[i].krok)) + QLatin1Char(' ')
                                                           + QFileInfo(wzor[i].sciezka).fileName()
                                                     : QStringLiteral("po ostatnim");
                bledy << QStringLiteral("krok %1 (%2), %3:%4").arg(i).arg(krok, QString::fromUtf8(nazwa_zmiany(z)), b);
            }
        }
        return bledy;
    }

    // The cases that came out wrong, in full on stderr (QtTest cuts a long
    // message short) and the first as the failure.
    static void zglos(const QStringList &bledy)
    {
        if (bledy.isEmpty())
            return;
        std::fprintf(stderr, "%s\n", qPrintable(bledy.join(QLatin1Char('\n'))));
        QFAIL(qPrintable(QStringLiteral("%1 przypadków: ").arg(bledy.size()) + bledy.first()));
    }
};

} // namespace test
