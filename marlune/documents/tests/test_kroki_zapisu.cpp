// Another program acting before each file step of a save in turn: for every
// step k (every stat, open, read, write, sync, truncate, rename and
// removal the save makes, as Dokumenty::przed_krokiem_pliku announces it)
// and every kind of change (an append; a rewrite of the same size with the
// modification time put back; a replace by rename; a truncate; a delete;
// through a symbolic link, the link led elsewhere), a save of a file
// renamed over, written in place (a second hard link) and opened through a
// symbolic link, its state trusted or not. The other program's bytes are
// never lost without a word: the save asks, or they stay in the file, or
// the save's message names the file they were kept in. A change before the
// new bytes are written and synced (in place: before the copy of the old
// ones is) is always asked about. A second save then asks exactly when the
// file holds other bytes than those the editor last wrote or read there.
#include "InnyProgram.h"
#include "documents/Wewnetrzne.h"

#include <QScopeGuard>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include "ProgramTestow.h"

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;

namespace {

using test::ZmianaPliku;

enum class DrogaZapisu { NowyPlik, WMiejscu, Dowiazanie };
// Pyta: the save asked (and "Nie" kept the file). Zachowany: the message
// names the file the other program's bytes were kept in. Przetrwala: they
// are in the file. Nadpisana: the file holds the editor's text and nothing
// of the other program's (it wrote no bytes, or they came where the editor
// cannot see them: see oczekiwane).
enum class WynikZmiany { Pyta, Zachowany, Przetrwala, Nadpisana };

const char *nazwa_wyniku(WynikZmiany w)
{
    switch (w) {
    case WynikZmiany::Pyta: return "pyta";
    case WynikZmiany::Zachowany: return "zachowany";
    case WynikZmiany::Przetrwala: return "zmiana w pliku";
    case WynikZmiany::Nadpisana: return "tekst edytora";
    }
    return "";
}

const char *nazwa_kroku(KrokPliku k)
{
    switch (k) {
    case KrokPliku::Stat: return "stat";
    case KrokPliku::Otwarcie: return "open";
    case KrokPliku::Odczyt: return "read";
    case KrokPliku::Zapis: return "write";
    case KrokPliku::Synchronizacja: return "fsync";
    case KrokPliku::Obciecie: return "truncate";
    case KrokPliku::ZmianaNazwy: return "rename";
    case KrokPliku::Usuniecie: return "unlink";
    }
    return "";
}

struct KrokZapisu {
    KrokPliku krok;
    QString sciezka;
};

} // namespace

class TestKrokiZapisu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    // One save's files: the document's name, the file it leads to, the
    // other names.
    struct Pliki {
        QString folder, nazwa, cel, twarde;
    };

    Pliki pliki(DrogaZapisu droga, const QString &folder) const
    {
        Pliki p;
        p.folder = folder;
        p.nazwa = folder + QStringLiteral("/strona.html");
        p.cel = droga == DrogaZapisu::Dowiazanie ? folder + QStringLiteral("/cel.html") : p.nazwa;
        if (droga == DrogaZapisu::WMiejscu)
            p.twarde = folder + QStringLiteral("/strona.html.twarde");
        return p;
    }

    // A fresh file opened in a tab and changed there; the state of the file
    // is trusted when `pewny` (its times then count as old enough at once),
    // and no state taken later is.
    TSynEdit *przygotuj_plik(const Pliki &p, DrogaZapisu droga, bool pewny, bool krotszy)
    {
        QDir(p.folder).removeRecursively();
        QDir().mkpath(p.folder);
        if (!test::zapisz(p.cel, test::STRONA_KROKOW))
            return nullptr;
        if (droga == DrogaZapisu::Dowiazanie && ::symlink("cel.html", QFile::encodeName(p.nazwa).constData()) != 0)
            return nullptr;
        if (droga == DrogaZapisu::WMiejscu
            && ::link(QFile::encodeName(p.nazwa).constData(), QFile::encodeName(p.twarde).constData()) != 0)
            return nullptr;
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {0, pewny ? 0 : 3600000};
        if (otworz_plik_w_karcie(o, p.nazwa) != WynikOtwarcia::Otwarty)
            return nullptr;
        o.dokumenty->zegar_plikow = {0, 3600000};
        TSynEdit *e = o.aktywny_edytor();
        if (krotszy) {
            // The second line goes: the text gets shorter than the file.
            const int od = int(test::STRONA_KROKOW.indexOf("<p>ala"));
            e->setSelection(od, int(test::STRONA_KROKOW.indexOf("<p>drugi")));
            e->setSelText(QString());
        } else {
            e->setCaretXY(1, 2);
            wpisz(QStringLiteral("<b>edytor</b>"));
        }
        return e;
    }

    // The steps of one save with no other program about.
    std::vector<KrokZapisu> kroki_zapisu(DrogaZapisu droga, bool pewny, bool krotszy)
    {
        const Pliki p = pliki(droga, sciezka(QStringLiteral("wzor")));
        TSynEdit *e = przygotuj_plik(p, droga, pewny, krotszy);
        std::vector<KrokZapisu> kroki;
        if (!e)
            return kroki;
        okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) { kroki.push_back({k, s}); };
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->przed_krokiem_pliku = nullptr;
        if (!komunikaty_->teksty().isEmpty() || test::czytaj(p.nazwa) != e->bajty_utf8().toByteArray())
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
    // the editor's bytes under the name (the rename; in place, the first
    // byte written over).
    // `ostatni_stat_nazwy`: the last stat of the document's name before
    // that step, after which the editor cannot tell another file put there.
    struct Kotwice {
        size_t pierwsza_synchronizacja = 0, podmiana = 0, ostatni_stat_nazwy = 0;
    };
    static Kotwice kotwice(const std::vector<KrokZapisu> &kroki, DrogaZapisu droga, const Pliki &p)
    {
        Kotwice k{kroki.size(), kroki.size(), 0};
        for (size_t i = 0; i < kroki.size(); ++i) {
            if (kroki[i].krok == KrokPliku::Synchronizacja && k.pierwsza_synchronizacja == kroki.size())
                k.pierwsza_synchronizacja = i;
            const bool podmiana = droga == DrogaZapisu::WMiejscu
                                      ? kroki[i].krok == KrokPliku::Zapis && kroki[i].sciezka == p.cel
                                      : kroki[i].krok == KrokPliku::ZmianaNazwy && kroki[i].sciezka == p.cel;
            if (podmiana && k.podmiana == kroki.size())
                k.podmiana = i;
            if (k.podmiana == kroki.size() && kroki[i].krok == KrokPliku::Stat && kroki[i].sciezka == p.nazwa)
                k.ostatni_stat_nazwy = i;
        }
        return k;
    }

    // What may come of a change before step `i`.
    static std::set<WynikZmiany> oczekiwane(ZmianaPliku z, DrogaZapisu droga, size_t i, const Kotwice &k)
    {
        using W = WynikZmiany;
        // The name led elsewhere before the editor's bytes got there: that
        // file is asked about.
        if (z == ZmianaPliku::Przekieruj)
            return i <= k.podmiana ? std::set<W>{W::Pyta} : std::set<W>{W::Pyta, W::Przetrwala};
        if (z == ZmianaPliku::Usun)
            // Nothing of the other program's to lose: written anew, or gone
            // after the editor's write (or written anew when that was still
            // under way).
            return i <= k.podmiana ? std::set<W>{W::Nadpisana} : std::set<W>{W::Przetrwala, W::Nadpisana};
        if (i <= k.pierwsza_synchronizacja)
            return {W::Pyta};
        std::set<W> w{W::Zachowany, W::Przetrwala};
        if (i <= k.podmiana || (droga == DrogaZapisu::WMiejscu && z == ZmianaPliku::Zastap))
            w.insert(W::Pyta);
        // A truncate writes no bytes of its own.
        if (z == ZmianaPliku::Obetnij)
            w.insert(W::Nadpisana);
        // In place, a change that lands between the last look and the first
        // byte written over can be written over: the editor's own write
        // leaves nothing to tell it by.
        if (droga == DrogaZapisu::WMiejscu && i <= k.podmiana && (z == ZmianaPliku::Nadpisz || z == ZmianaPliku::Dopisz))
            w.insert(W::Nadpisana);
        return w;
    }

    // One save with the other program acting before step `i`.
    QString przypadek(DrogaZapisu droga, bool pewny, bool krotszy, ZmianaPliku z, size_t i, const std::vector<KrokZapisu> &wzor)
    {
        const Pliki p = pliki(droga, sciezka(QStringLiteral("przypadek")));
        TSynEdit *e = przygotuj_plik(p, droga, pewny, krotszy);
        if (!e)
            return QStringLiteral("nie przygotowano pliku");
        TForm1 &o = *okno_;
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        size_t licznik = 0;
        bool zmieniony = false, udana = false;
        std::optional<QByteArray> po_zmianie, twarde_po_zmianie;
        std::vector<KrokZapisu> kroki;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            kroki.push_back({k, s});
            if (licznik++ != i)
                return;
            zmieniony = true;
            udana = test::zmien_plik(z, z == ZmianaPliku::Przekieruj ? p.nazwa : p.cel, p.nazwa);
            po_zmianie = test::plik_na_dysku(p.nazwa);
            if (!p.twarde.isEmpty())
                twarde_po_zmianie = test::plik_na_dysku(p.twarde);
        };
        const auto bez_haka = qScopeGuard([&] { o.dokumenty->przed_krokiem_pliku = nullptr; });
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDNO);
        o.uruchom(QStringLiteral("MenuItem6Click"));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        if (!zmieniony || !udana)
            return QStringLiteral("zmiana nie nastąpiła");

        // What came of it.
        const QStringList teksty = komunikaty_->teksty();
        const qsizetype pytania = std::count_if(teksty.begin(), teksty.end(), [](const QString &t) {
            return t.contains(QStringLiteral("został zmieniony przez inny program"));
        });
        QString zachowany;
        for (const QString &t : teksty) {
            const QString znacznik = QStringLiteral("została zachowana w pliku '");
            if (const qsizetype k = t.indexOf(znacznik); k >= 0)
                zachowany = t.mid(k + znacznik.size()).chopped(2);
        }
        const std::optional<QByteArray> teraz = test::plik_na_dysku(p.nazwa);
        auto slad = [&](const std::optional<QByteArray> &b) {
            switch (z) {
            case ZmianaPliku::Dopisz: return b && b->endsWith(test::DOPISANE_KROKOW);
            case ZmianaPliku::Nadpisz: return b && b->mid(test::NADPISANE_OD, test::ZAMIANA_KROKOW.size()) == test::ZAMIANA_KROKOW;
            default: return b == po_zmianie;
            }
        };
        QString blad;
        WynikZmiany wynik;
        if (pytania > 0) {
            wynik = WynikZmiany::Pyta;
            if (teraz != po_zmianie)
                blad += QStringLiteral(" plik zmieniony mimo odpowiedzi \"Nie\";");
            if (!e->Modified())
                blad += QStringLiteral(" dokument bez zmian mimo odpowiedzi \"Nie\";");
        } else if (!zachowany.isEmpty()) {
            wynik = WynikZmiany::Zachowany;
            if (test::plik_na_dysku(zachowany) != po_zmianie)
                blad += QStringLiteral(" zachowany plik nie ma bajtów innego programu;");
            if (teraz != tekst)
                blad += QStringLiteral(" plik nie ma tekstu edytora;");
        } else if (teraz != tekst && slad(teraz)) {
            wynik = WynikZmiany::Przetrwala;
        } else if (teraz == tekst) {
            wynik = WynikZmiany::Nadpisana;
        } else {
            return QStringLiteral("plik nie ma ani tekstu edytora, ani zmiany innego programu: ")
                   + (teraz ? QString::fromUtf8(*teraz) : QStringLiteral("<brak>"));
        }
        if (pytania == 0 && e->Modified())
            blad += QStringLiteral(" dokument nie zapisany bez pytania;");
        if (teksty.size() > pytania + (zachowany.isEmpty() ? 0 : 1)
            && !std::all_of(teksty.begin(), teksty.end(), [](const QString &t) {
                   return t.contains(QStringLiteral("inny program"));
               }))
            blad += QStringLiteral(" komunikat: ") + teksty.join(QStringLiteral(" | "));
        const Kotwice k = kotwice(wzor, droga, pliki(droga, sciezka(QStringLiteral("wzor"))));
        // The editor's bytes go into a file no longer under the document's
        // name (replaced or removed there, kept by its second name) only
        // when that came after the last look at the name.
        if (droga == DrogaZapisu::WMiejscu && (z == ZmianaPliku::Zastap || z == ZmianaPliku::Usun) && twarde_po_zmianie) {
            const std::optional<QByteArray> twarde = test::plik_na_dysku(p.twarde);
            if (twarde != twarde_po_zmianie && (i <= k.ostatni_stat_nazwy || twarde != tekst))
                blad += QStringLiteral(" tekst edytora w pliku, który nie jest już dokumentem;");
        }
        // Nothing of the save's own is left beside.
        for (const QString &f : QDir(p.folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString s = p.folder + QLatin1Char('/') + f;
            if (f.startsWith(QLatin1Char('.')) && s != zachowany)
                blad += QStringLiteral(" pozostał plik ") + f + QLatin1Char(';');
        }
        const std::set<WynikZmiany> dozwolone = oczekiwane(z, droga, i, k);
        if (!dozwolone.count(wynik))
            blad += QStringLiteral(" wynik: ") + QString::fromLatin1(nazwa_wyniku(wynik));

        // A second save asks exactly when the file holds other bytes than
        // those the editor last wrote or read there.
        const std::optional<QByteArray> przed_drugim = test::plik_na_dysku(p.nazwa);
        const QByteArray znane = e->Modified() ? test::STRONA_KROKOW : tekst;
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
        zamknij_karte();
        if (blad.isEmpty())
            return {};
        QStringList opis;
        for (size_t j = 0; j < kroki.size(); ++j)
            opis << QStringLiteral("%1%2 %3").arg(j == i ? QStringLiteral("> ") : QString(),
                                                  QString::fromLatin1(nazwa_kroku(kroki[j].krok)),
                                                  QFileInfo(kroki[j].sciezka).fileName());
        return blad + QStringLiteral("\n  kroki: ") + opis.join(QStringLiteral(", "));
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void przed_kazdym_krokiem_data()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("pewny");
        QTest::addColumn<bool>("krotszy");
        for (const bool pewny : {true, false}) {
            const QString s = pewny ? QStringLiteral(", stan pewny") : QStringLiteral(", stan niepewny");
            QTest::newRow(qPrintable(QStringLiteral("nowy plik") + s)) << int(DrogaZapisu::NowyPlik) << pewny << false;
            QTest::newRow(qPrintable(QStringLiteral("w miejscu") + s)) << int(DrogaZapisu::WMiejscu) << pewny << false;
            QTest::newRow(qPrintable(QStringLiteral("w miejscu, tekst krótszy") + s))
                << int(DrogaZapisu::WMiejscu) << pewny << true;
            QTest::newRow(qPrintable(QStringLiteral("dowiązanie symboliczne") + s))
                << int(DrogaZapisu::Dowiazanie) << pewny << false;
        }
    }

    void przed_kazdym_krokiem()
    {
        QFETCH(int, droga);
        QFETCH(bool, pewny);
        QFETCH(bool, krotszy);
        const DrogaZapisu d = DrogaZapisu(droga);
        const std::vector<KrokZapisu> wzor = kroki_zapisu(d, pewny, krotszy);
        QVERIFY2(!wzor.empty(), "zapis bez innego programu się nie udał");
        std::vector<ZmianaPliku> zmiany{ZmianaPliku::Dopisz, ZmianaPliku::Nadpisz, ZmianaPliku::Zastap, ZmianaPliku::Obetnij, ZmianaPliku::Usun};
        if (d == DrogaZapisu::Dowiazanie)
            zmiany.push_back(ZmianaPliku::Przekieruj);
        QStringList bledy;
        for (size_t i = 0; i < wzor.size(); ++i) {
            for (const ZmianaPliku z : zmiany) {
                const QString b = przypadek(d, pewny, krotszy, z, i, wzor);
                if (!b.isEmpty())
                    bledy << QStringLiteral("krok %1 (%2 %3), %4:%5")
                                 .arg(i)
                                 .arg(QString::fromLatin1(nazwa_kroku(wzor[i].krok)), QFileInfo(wzor[i].sciezka).fileName(),
                                      QString::fromUtf8(test::nazwa_zmiany(z)), b);
            }
        }
        if (!bledy.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(bledy.join(QLatin1Char('\n'))));
            QFAIL(qPrintable(QStringLiteral("%1 przypadków: ").arg(bledy.size()) + bledy.first()));
        }
    }
};

MARLUNE_TEST_MAIN(TestKrokiZapisu)
#include "test_kroki_zapisu.moc"
