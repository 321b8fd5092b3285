// A save ended at each of its file steps as a crash ends it: the editor
// (a child of the test, forked with the document open and changed) killed
// with SIGKILL right before the step, or right after the last, on every
// path a save takes. The document's name then holds its old text or its
// new one whole; only where the file system leaves no order of steps that
// keeps it so (in place, the file is written over; without hard links,
// the exchange and RENAME_NOREPLACE, the name stands empty between two
// renames) may it not, and then the next open says where the text is and
// gives it back on "Tak". The next open names every file the save left
// with text of its own, by the visible name it gives it; the next save
// leaves nothing of it beside, nor a second name of the document. And a
// save without the exchange that fails to put the new file under the name
// leaves the old one there.
#include "ProgramTestow.h"

#include "KrokiZapisu.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <set>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;

namespace {

struct Ukryty {
    QByteArray bajty;
    nlink_t dowiazania = 0;
};

// The hidden files of a folder.
std::map<QString, Ukryty> ukryte(const QString &folder)
{
    std::map<QString, Ukryty> wynik;
    for (const QString &f : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!f.startsWith(QLatin1Char('.')))
            continue;
        const QString s = folder + QLatin1Char('/') + f;
        struct stat st {};
        if (::lstat(QFile::encodeName(s).constData(), &st) == 0)
            wynik[s] = {test::czytaj(s), st.st_nlink};
    }
    return wynik;
}

// The paths the messages name, between quotes.
QStringList nazwane(const QStringList &teksty)
{
    static const QRegularExpression cytat(QStringLiteral("'([^']+)'"));
    QStringList wynik;
    for (const QString &t : teksty)
        for (const QRegularExpressionMatch &m : cytat.globalMatch(t))
            wynik << m.captured(1);
    return wynik;
}

nlink_t dowiazania(const QString &sciezka)
{
    struct stat st {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 ? st.st_nlink : 0;
}

// Waits for the child to end (at most `ms`); its status, or -1 where it
// did not end (it is killed then).
int czekaj_na(pid_t pid, int ms)
{
    int status = 0;
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        const QDeadlineTimer koniec(ms);
        while (::poll(&p, 1, int(koniec.remainingTime())) < 0 && errno == EINTR) {
        }
        ::close(fd);
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return ::waitpid(pid, &status, 0) == pid ? status : -1;
}

} // namespace

class TestPrzerwanyZapis : public QObject, private test::KrokiZapisu {
    Q_OBJECT

    void zamknij_wszystkie()
    {
        TForm1 &o = *okno_;
        for (int i = 0; i < o.PageControl1->count(); ++i)
            if (TSynEdit *e = o.edytor_karty(i))
                e->setModified(false);
        o.uruchom(QStringLiteral("MenuItem672Click"));
    }

    // A new empty folder of the test's; empty where none could be made.
    QString pusty_folder(const QString &nazwa) const
    {
        const QString folder = sciezka(nazwa);
        QDir(folder).removeRecursively();
        return QDir().mkpath(folder) ? folder : QString();
    }

    using Krok = std::function<bool(KrokPliku, const QString &)>;

    // "Zapisz" in a child of this process, killed right before the first
    // step `przed` picks, or right after one `po` picks.
    QString zabij_zapis(const Krok &przed, const Krok &po = nullptr)
    {
        const pid_t pid = ::fork();
        if (pid < 0)
            return QStringLiteral("fork");
        if (pid == 0) {
            okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
                if (przed(k, s))
                    ::kill(::getpid(), SIGKILL);
            };
            okno_->dokumenty->po_kroku_pliku = [&](KrokPliku k, const QString &s) {
                if (po && po(k, s))
                    ::kill(::getpid(), SIGKILL);
            };
            okno_->uruchom(QStringLiteral("MenuItem6Click"));
            ::_exit(3);
        }
        const int status = czekaj_na(pid, 20000);
        if (status == -1)
            return QStringLiteral("proces zapisu nie skończył się");
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return QStringLiteral("zapis skończył się przed krokiem");
        return {};
    }

    // The same, killed right before step `i` of the save (right after the
    // last where `i` is the number of steps `n`).
    QString zabij_przy_kroku(size_t i, size_t n)
    {
        size_t licznik = 0;
        return zabij_zapis([&](KrokPliku, const QString &) { return licznik++ == i; },
                           [&](KrokPliku, const QString &) { return i == n && licznik == n; });
    }

    // One save killed before step `i`, then the next open and save.
    QString przypadek(const test::WarunkiZapisu &w, size_t i, size_t n)
    {
        const Pliki p = pliki(w, sciezka(QStringLiteral("przerwany")));
        TSynEdit *e = przygotuj_plik(p, w);
        if (!e)
            return QStringLiteral("nie przygotowano pliku");
        const QByteArray nowy = e->bajty_utf8().toByteArray();
        const std::optional<QByteArray> stary = w.usuniety ? std::nullopt : std::optional(test::STRONA_KROKOW);
        QString blad = zabij_przy_kroku(i, n);
        zamknij_wszystkie();
        if (!blad.isEmpty())
            return blad;
        // Where no order of the steps keeps the name whole.
        const bool bez_kolejnosci = w.droga == test::DrogaZapisu::WMiejscu || (w.bez_wymiany && w.bez_dowiazan);
        const std::optional<QByteArray> po = test::plik_na_dysku(p.cel);
        const bool caly = po == stary || po == nowy;
        if (!caly && !bez_kolejnosci)
            blad += QStringLiteral(" pod nazwą ani stary, ani nowy tekst: ")
                    + (po ? QString::fromUtf8(*po) : QStringLiteral("<brak>")) + QLatin1Char(';');
        const std::map<QString, Ukryty> pozostale = ukryte(p.folder);
        // A name free before the save, and nothing of its text written yet:
        // nothing to open.
        if (!po && std::none_of(pozostale.begin(), pozostale.end(), [](const auto &u) {
                return u.second.dowiazania == 1 && !u.second.bajty.isEmpty();
            })) {
            if (stary)
                blad += QStringLiteral(" nic nie zostało;");
            return blad;
        }

        // The next open names every hidden file with text of its own (by
        // the visible name it gets, or where the name was left empty, by
        // its own), and "Tak" gives it back.
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        const marlune::WynikOtwarcia otwarcie = otworz_plik_w_karcie(*okno_, p.nazwa);
        const QStringList nazwy = nazwane(komunikaty_->teksty());
        std::vector<QByteArray> podane;
        for (const QString &n : nazwy)
            if (const std::optional<QByteArray> b = test::plik_na_dysku(n); b && n != p.nazwa && n != p.cel)
                podane.push_back(*b);
        for (const auto &[s, u] : pozostale)
            if (nazwy.contains(s))
                podane.push_back(u.bajty);
        for (const auto &[s, u] : pozostale) {
            if (u.dowiazania == 1 && !u.bajty.isEmpty() && u.bajty != po
                && std::find(podane.begin(), podane.end(), u.bajty) == podane.end())
                blad += QStringLiteral(" otwarcie nie mówi o pliku ") + QFileInfo(s).fileName() + QLatin1Char(';');
        }
        // Each text the open tells of is what it says it is: the newer one
        // the text the save wrote, the older one what the file held.
        auto tresc = [&](const QString &n) {
            const auto u = pozostale.find(n);
            return u != pozostale.end() ? std::optional(u->second.bajty) : test::plik_na_dysku(n);
        };
        for (const QString &t : komunikaty_->teksty()) {
            for (const auto &[znacznik, oczekiwany] :
                 {std::pair{QStringLiteral("Nowszy tekst, który był wtedy do niego zapisywany, został zachowany obok w pliku '"),
                            std::optional(nowy)},
                  std::pair{QStringLiteral("Starszy tekst, który był wtedy w nim zastępowany, został zachowany obok w pliku '"),
                            stary},
                  std::pair{QStringLiteral("jego tekst sprzed zapisu został zachowany obok w pliku '"), stary},
                  std::pair{QStringLiteral("Nowszy tekst tego pliku pozostał w ukrytym pliku '"), std::optional(nowy)},
                  std::pair{QStringLiteral("', a starszy w ukrytym pliku '"), stary}}) {
                const qsizetype k = t.indexOf(znacznik);
                if (k < 0)
                    continue;
                const qsizetype od = k + znacznik.size();
                const QString n = t.mid(od, t.indexOf(QLatin1Char('\''), od) - od);
                if (tresc(n) != oczekiwany)
                    blad += QStringLiteral(" pytanie mówi nieprawdę o pliku ") + QFileInfo(n).fileName() + QLatin1Char(';');
            }
        }
        if (otwarcie != marlune::WynikOtwarcia::Otwarty)
            blad += QStringLiteral(" plik się nie otworzył;");
        const std::optional<QByteArray> oddany = test::plik_na_dysku(p.cel);
        if (!caly) {
            const bool podany = std::any_of(podane.begin(), podane.end(),
                                            [&](const QByteArray &b) { return b == stary || b == nowy; });
            if (!podany)
                blad += QStringLiteral(" otwarcie nie podało pliku z całym tekstem;");
            // Put back under the name, or kept beside under a visible one.
            bool jest = oddany == stary || oddany == nowy;
            for (const QString &f : QDir(p.folder).entryList(QDir::Files))
                jest = jest || test::czytaj(p.folder + QLatin1Char('/') + f) == stary
                       || test::czytaj(p.folder + QLatin1Char('/') + f) == nowy;
            if (!jest)
                blad += QStringLiteral(" tekst nie oddany po \"Tak\";");
        }

        // The next save leaves nothing beside.
        if (TSynEdit *d = okno_->aktywny_edytor(); d && otwarcie == marlune::WynikOtwarcia::Otwarty) {
            d->setCaretXY(1, 1);
            wpisz(QStringLiteral("z"));
            komunikaty_->wyczysc();
            okno_->uruchom(QStringLiteral("MenuItem6Click"));
            // (A line end goes after the last line.)
            QByteArray tekst = d->bajty_utf8().toByteArray();
            if (!tekst.endsWith('\n'))
                tekst += '\n';
            if (test::plik_na_dysku(p.cel) != tekst || d->Modified())
                blad += QStringLiteral(" następny zapis nie zapisał: ") + komunikaty_->teksty().join(QLatin1Char('|'))
                        + QLatin1Char(';');
            for (const auto &[s, u] : ukryte(p.folder))
                blad += QStringLiteral(" po następnym zapisie pozostał ") + QFileInfo(s).fileName() + QLatin1Char(';');
            if (dowiazania(p.cel) != (p.twarde.isEmpty() ? 1 : 2))
                blad += QStringLiteral(" dokument ma %1 nazwy;").arg(dowiazania(p.cel));
        }
        zamknij_wszystkie();
        return blad;
    }

    // The step changes what is on disk.
    static bool zmienia(KrokPliku k)
    {
        return k != KrokPliku::Stat && k != KrokPliku::Otwarcie && k != KrokPliku::Odczyt && k != KrokPliku::Dzierzawa
               && k != KrokPliku::Sterowanie && k != KrokPliku::Pozycja;
    }

    // Every step of one save's walk: a kill before a step that follows one
    // changing nothing on disk (a stat, a read) leaves what a kill before
    // that one does, and is not made again.
    QStringList przejdz_kroki(const test::WarunkiZapisu &w)
    {
        const std::vector<KrokZapisu> wzor = kroki_zapisu(w);
        if (wzor.empty())
            return {QStringLiteral("zapis bez przerwania się nie udał")};
        QStringList bledy;
        for (size_t i = 0; i <= wzor.size(); ++i) {
            if (i > 0 && !zmienia(wzor[i - 1].krok))
                continue;
            const QString b = przypadek(w, i, wzor.size());
            if (b.isEmpty())
                continue;
            QStringList opis;
            for (size_t j = 0; j < wzor.size(); ++j)
                opis << QStringLiteral("%1%2 %3").arg(j == i ? QStringLiteral("> ") : QString(),
                                                      QString::fromLatin1(test::nazwa_kroku(wzor[j].krok)),
                                                      QFileInfo(wzor[j].sciezka).fileName());
            bledy << QStringLiteral("krok %1:%2\n  kroki: %3").arg(i).arg(b, opis.join(QStringLiteral(", ")));
        }
        return bledy;
    }

    // The paths and file systems walked; `bez_wymiany`: only those with a
    // file under the name and no exchange.
    // `bez_wymiany`: only the file systems without the exchange; and
    // `bez_dowiazan`: of those, only the ones without hard links too.
    static void wiersze_systemow(bool bez_wymiany = false, bool bez_dowiazan = false)
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("bez_wymiany");
        QTest::addColumn<bool>("z_bez_zastapienia");
        QTest::addColumn<bool>("bez_dowiazan");
        QTest::addColumn<bool>("usuniety");
        QTest::addColumn<bool>("bez_dzierzawy");
        using test::DrogaZapisu;
        const int nowy = int(DrogaZapisu::NowyPlik);
        if (!bez_wymiany) {
            QTest::newRow("wymiana") << nowy << false << false << false << false << false;
            QTest::newRow("w miejscu") << int(DrogaZapisu::WMiejscu) << false << false << false << false << false;
            QTest::newRow("w miejscu bez dzierżawy") << int(DrogaZapisu::WMiejscu) << false << false << false << false << true;
        }
        if (!bez_dowiazan) {
            QTest::newRow("bez wymiany, z RENAME_NOREPLACE") << nowy << true << true << false << false << false;
            QTest::newRow("bez wymiany, z dowiązaniem") << nowy << true << false << false << false << false;
        }
        QTest::newRow("bez wymiany i dowiązań, z RENAME_NOREPLACE") << nowy << true << true << true << false << false;
        QTest::newRow("bez wymiany, RENAME_NOREPLACE i dowiązań") << nowy << true << false << true << false << false;
        if (bez_wymiany)
            return;
        QTest::newRow("przez dowiązanie symboliczne bez wymiany, RENAME_NOREPLACE i dowiązań")
            << int(DrogaZapisu::Dowiazanie) << true << false << true << false << false;
        QTest::newRow("wolna nazwa bez wymiany, z dowiązaniem") << nowy << true << false << false << true << false;
        QTest::newRow("wolna nazwa bez wymiany, RENAME_NOREPLACE i dowiązań") << nowy << true << false << true << true << false;
    }

    test::WarunkiZapisu warunki()
    {
        QFETCH(int, droga);
        QFETCH(bool, bez_wymiany);
        QFETCH(bool, z_bez_zastapienia);
        QFETCH(bool, bez_dowiazan);
        QFETCH(bool, usuniety);
        QFETCH(bool, bez_dzierzawy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu(droga);
        w.bez_wymiany = bez_wymiany;
        w.z_bez_zastapienia = z_bez_zastapienia;
        w.bez_dowiazan = bez_dowiazan;
        w.usuniety = usuniety;
        w.bez_dzierzawy = bez_dzierzawy;
        return w;
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void przy_kazdym_kroku_data() { wiersze_systemow(); }
    void przy_kazdym_kroku() { zglos(przejdz_kroki(warunki())); }

    // Without the exchange, the new file put under the name fails (a full
    // volume refuses the new entry): the old file, taken away first where
    // there are no hard links, is back under the name, and nothing is left.
    void nowy_plik_nie_wstawiony_data() { wiersze_systemow(true); }
    void nowy_plik_nie_wstawiony()
    {
        const test::WarunkiZapisu w = warunki();
        const Pliki p = pliki(w, sciezka(QStringLiteral("pelny")));
        TSynEdit *e = przygotuj_plik(p, w);
        QVERIFY(e);
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        // The first rename made to the name (not one the file system
        // refuses for want of the exchange or the refusal) is the one
        // putting the new file there.
        bool odmowiony = false;
        okno_->dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Wymiana || (k == KrokPliku::BezZastapienia && !w.z_bez_zastapienia))
                return EINVAL;
            if (k == KrokPliku::Dowiazanie && w.bez_dowiazan)
                return EPERM;
            if (!odmowiony && s == p.cel && (k == KrokPliku::ZmianaNazwy || k == KrokPliku::BezZastapienia)) {
                odmowiony = true;
                return ENOSPC;
            }
            return 0;
        };
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->blad_kroku_pliku = nullptr;
        QVERIFY(odmowiony);
        QCOMPARE(test::plik_na_dysku(p.cel), std::optional(test::STRONA_KROKOW));
        QVERIFY(e->Modified());
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY2(komunikaty_->teksty()[0].contains(QStringLiteral("Brak miejsca na dysku.")),
                 qPrintable(komunikaty_->teksty()[0]));
        QVERIFY(ukryte(p.folder).empty());
        QCOMPARE(dowiazania(p.cel), nlink_t(1));
        // And the next save, with room again, writes the text.
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QCOMPARE(test::czytaj(p.cel), tekst);
        zamknij_wszystkie();
    }

    // The same failure, and another program's file put under the name
    // before the old one could go back: the old one is kept beside, and the
    // user is told where, besides the failure.
    void nazwa_zajeta_przed_powrotem_data() { wiersze_systemow(true, true); }
    void nazwa_zajeta_przed_powrotem()
    {
        const test::WarunkiZapisu w = warunki();
        const Pliki p = pliki(w, sciezka(QStringLiteral("zajeta")));
        TSynEdit *e = przygotuj_plik(p, w);
        QVERIFY(e);
        const QByteArray obcy = "<p>inny program</p>\n";
        bool odmowiony = false, wstawiony = false;
        okno_->dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Wymiana || (k == KrokPliku::BezZastapienia && !w.z_bez_zastapienia))
                return EINVAL;
            if (k == KrokPliku::Dowiazanie)
                return EPERM;
            if (!odmowiony && s == p.cel && (k == KrokPliku::ZmianaNazwy || k == KrokPliku::BezZastapienia)) {
                odmowiony = true;
                return ENOSPC;
            }
            return 0;
        };
        // Right after the refusal, before the old file is put back.
        okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku, const QString &s) {
            if (odmowiony && !wstawiony && s == p.cel) {
                wstawiony = true;
                QVERIFY(test::zapisz(p.cel, obcy));
            }
        };
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->blad_kroku_pliku = nullptr;
        okno_->dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(wstawiony);
        QCOMPARE(test::plik_na_dysku(p.cel), std::optional(obcy));
        QVERIFY(e->Modified());
        // The name a save before this one kept is taken: the next is used.
        const QString zachowany = p.folder + QStringLiteral("/strona (zachowany 2).html");
        QCOMPARE(test::plik_na_dysku(zachowany), std::optional(test::STRONA_KROKOW));
        const QStringList t = komunikaty_->teksty();
        QCOMPARE(t.size(), 2);
        QVERIFY2(t[0].contains(QStringLiteral("Brak miejsca na dysku.")), qPrintable(t[0]));
        QVERIFY2(t[1].contains(QLatin1Char('\'') + zachowany + QStringLiteral("'.")), qPrintable(t[1]));
        QVERIFY(ukryte(p.folder).empty());
        zamknij_wszystkie();
    }

    // What interrupted saves left beside a document: the open gives a file
    // with text of its own (none empty, none a second name of the
    // document, none holding what the document holds) a visible name,
    // which its question names, and "Tak" opens it; the next save removes
    // the others, and the document, no longer linked to a hidden name, is
    // renamed over again. One left while the document is open (another
    // copy of the editor ended in its save) stays hidden at the save, for
    // the next open to name. A user's own dot-file and another document's
    // leftover stay.
    void pozostalosci_przy_otwarciu_i_zapisie_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("Tak") << int(platform::IDYES);
        QTest::newRow("Nie") << int(platform::IDNO);
    }
    void pozostalosci_przy_otwarciu_i_zapisie()
    {
        QFETCH(int, odpowiedz);
        const QString folder = pusty_folder(QStringLiteral("pozostalosci"));
        QVERIFY(!folder.isEmpty());
        auto w_folderze = [&](const char *nazwa) { return folder + QLatin1Char('/') + QString::fromUtf8(nazwa); };
        const QString dokument = w_folderze("strona.html");
        const QByteArray stary = "<meta charset=\"utf-8\">\n<p>stary</p>\n", przerwany = "<p>przerwany</p>\n";
        QVERIFY(test::zapisz(dokument, stary));
        QVERIFY(test::zapisz(w_folderze(".strona.html.marlune-pusty0"), {}));
        QVERIFY(test::zapisz(w_folderze(".strona.html.marlune-taki00"), stary));
        QVERIFY(test::zapisz(w_folderze(".strona.html.marlune-inny00"), przerwany));
        QCOMPARE(::link(QFile::encodeName(dokument).constData(),
                        QFile::encodeName(w_folderze(".strona.html.marlune-link00")).constData()),
                 0);
        const std::map<QString, QByteArray> obce{
            {w_folderze(".strona.html.backup"), "<p>kopia użytkownika</p>\n"},
            {w_folderze(".strona.html.marlune-krotk"), "<p>nie nasza</p>\n"},
            {w_folderze(".inna.html.marlune-abc123"), "<p>inny dokument</p>\n"}};
        for (const auto &[f, b] : obce)
            QVERIFY(test::zapisz(f, b));
        const QString zachowany = w_folderze("strona (zachowany).html");

        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(odpowiedz);
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), marlune::WynikOtwarcia::Otwarty);
        const QString ukryty = w_folderze(".strona.html.marlune-inny00");
        auto pytanie = [&](const QString &nazwa) {
            return QStringList{QStringLiteral("Zapis pliku '") + dokument
                               + QStringLiteral("' został przerwany. Tekst, który był wtedy zapisywany do tego pliku "
                                                "lub w nim zastępowany, został zachowany obok w pliku '")
                               + nazwa + QStringLiteral("'.\r\n\r\nCzy otworzyć go?")};
        };
        QCOMPARE(komunikaty_->teksty(), pytanie(zachowany));
        const bool tak = odpowiedz == platform::IDYES;
        QVERIFY(!QFileInfo::exists(ukryty));
        QCOMPARE(test::czytaj(zachowany), przerwany);
        QCOMPARE(okno_->PageControl1->count(), tak ? 2 : 1);
        QCOMPARE(okno_->biezacy_plik, dokument);
        if (tak)
            QCOMPARE(okno_->sciezki_kart.at(1), zachowany);
        const QString pozniejszy = w_folderze(".strona.html.marlune-pozn00");
        const QByteArray pozniej = "<p>zapisywany w innym oknie</p>\n";
        QVERIFY(test::zapisz(pozniejszy, pozniej));

        struct stat przed {};
        QCOMPARE(::stat(QFile::encodeName(dokument).constData(), &przed), 0);
        wpisz(QStringLiteral("x"));
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QCOMPARE(test::czytaj(zachowany), przerwany);
        struct stat po {};
        QCOMPARE(::stat(QFile::encodeName(dokument).constData(), &po), 0);
        QCOMPARE(po.st_nlink, nlink_t(1));
        QVERIFY(po.st_ino != przed.st_ino);
        std::map<QString, QByteArray> pozostale;
        for (const auto &[f, u] : ukryte(folder))
            pozostale[f] = u.bajty;
        std::map<QString, QByteArray> oczekiwane = obce;
        oczekiwane[pozniejszy] = pozniej;
        QCOMPARE(pozostale, oczekiwane);

        zamknij_wszystkie();
        komunikaty_->wyczysc();
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), WynikOtwarcia::Otwarty);
        const QString drugi = w_folderze("strona (zachowany 2).html");
        QCOMPARE(komunikaty_->teksty(), pytanie(drugi));
        QCOMPARE(test::czytaj(drugi), pozniej);
        zamknij_wszystkie();
    }

    // Saves of one document killed one after another, "Nie" at each open
    // between them: every kept copy the editor makes beside the document
    // is named by a message, none left by a save that never got to its
    // message.
    void przerwane_po_kolei_data()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("bez_wymiany");
        QTest::addColumn<bool>("z_bez_zastapienia");
        QTest::addColumn<bool>("bez_dowiazan");
        QTest::addColumn<bool>("usuniety");
        QTest::addColumn<bool>("bez_dzierzawy");
        const int nowy = int(test::DrogaZapisu::NowyPlik);
        QTest::newRow("wymiana") << nowy << false << false << false << false << false;
        QTest::newRow("bez wymiany, RENAME_NOREPLACE i dowiązań") << nowy << true << false << true << false << false;
    }
    void przerwane_po_kolei()
    {
        const test::WarunkiZapisu w = warunki();
        const Pliki p = pliki(w, sciezka(QStringLiteral("po_kolei")));
        QVERIFY(przygotuj_plik(p, w));
        constexpr int RUNDY = 10;
        QStringList teksty;
        for (int runda = 0; runda < RUNDY; ++runda) {
            // Killed before the first rename or link to the name: the new
            // text whole in a hidden file beside, the old one under the name.
            const QString blad = zabij_zapis([&](KrokPliku k, const QString &s) {
                return s == p.cel
                       && (k == KrokPliku::ZmianaNazwy || k == KrokPliku::Wymiana || k == KrokPliku::BezZastapienia
                           || k == KrokPliku::Dowiazanie);
            });
            QVERIFY2(blad.isEmpty(), qPrintable(blad));
            zamknij_wszystkie();
            komunikaty_->wyczysc();
            komunikaty_->ustaw_domyslna(platform::IDNO);
            QCOMPARE(otworz_plik_w_karcie(*okno_, p.nazwa), WynikOtwarcia::Otwarty);
            teksty << komunikaty_->teksty();
            QCOMPARE(okno_->PageControl1->count(), 1);
            okno_->aktywny_edytor()->setCaretXY(1, 1);
            wpisz(QString::number(runda));
        }
        zamknij_wszystkie();
        const QStringList nazwy = nazwane(teksty);
        int kopie = 0;
        for (const QString &f : QDir(p.folder).entryList(QDir::Files)) {
            const QString s = p.folder + QLatin1Char('/') + f;
            if (s == p.nazwa || s == p.zachowany)
                continue;
            QVERIFY2(nazwy.contains(s), qPrintable(f + QStringLiteral(" nie nazwany: ") + teksty.join(QLatin1Char('\n'))));
            ++kopie;
        }
        QCOMPARE(kopie, RUNDY);
        QVERIFY(ukryte(p.folder).empty());
        QCOMPARE(test::plik_na_dysku(p.nazwa), std::optional(test::STRONA_KROKOW));
    }

    // A file under the editor's hidden name of a document but of another
    // user (root runs the editor) is none of the editor's: never named,
    // renamed, put back or removed, at the open nor at the save. One of
    // the document's own owner is (the editor's new file takes that owner).
    void plik_innego_uzytkownika_data()
    {
        QTest::addColumn<bool>("jest_dokument");
        QTest::addColumn<bool>("dokument_innego");
        QTest::newRow("obok dokumentu") << true << false;
        QTest::newRow("pod pustą nazwą") << false << false;
        QTest::newRow("obok dokumentu tego użytkownika") << true << true;
    }
    void plik_innego_uzytkownika()
    {
        QFETCH(bool, jest_dokument);
        QFETCH(bool, dokument_innego);
        constexpr uid_t INNY = 4321;
        const QString folder = pusty_folder(QStringLiteral("inny_uzytkownik"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString obcy = folder + QStringLiteral("/.strona.html.marlune-obcy00");
        const QString pusty = folder + QStringLiteral("/.strona.html.marlune-pusty0");
        const QString zachowany = folder + QStringLiteral("/strona (zachowany).html");
        const QByteArray tekst = "<meta charset=\"utf-8\">\n<p>dokument</p>\n", cudzy = "<p>innego użytkownika</p>\n";
        QVERIFY(test::zapisz(obcy, cudzy));
        QVERIFY(test::zapisz(pusty, {}));
        if (::chown(QFile::encodeName(obcy).constData(), INNY, INNY) != 0) {
            if (::geteuid() != 0)
                QSKIP("Bez uprawnień do zmiany właściciela pliku.");
            QFAIL("chown");
        }
        QCOMPARE(::chown(QFile::encodeName(pusty).constData(), INNY, INNY), 0);
        if (jest_dokument)
            QVERIFY(test::zapisz(dokument, tekst));
        if (dokument_innego)
            QCOMPARE(::chown(QFile::encodeName(dokument).constData(), INNY, INNY), 0);

        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        const WynikOtwarcia otwarcie = otworz_plik_w_karcie(*okno_, dokument);
        if (dokument_innego) {
            QCOMPARE(otwarcie, WynikOtwarcia::Otwarty);
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY2(nazwane(komunikaty_->teksty()).contains(zachowany), qPrintable(komunikaty_->teksty()[0]));
            QCOMPARE(test::czytaj(zachowany), cudzy);
            QVERIFY(!QFileInfo::exists(obcy));
            zamknij_wszystkie();
            return;
        }
        for (const QString &t : komunikaty_->teksty())
            QVERIFY2(!t.contains(QStringLiteral("przerwany")) && !t.contains(QStringLiteral(".marlune-")), qPrintable(t));
        QCOMPARE(otwarcie == WynikOtwarcia::Otwarty, jest_dokument);
        if (jest_dokument) {
            wpisz(QStringLiteral("x"));
            komunikaty_->wyczysc();
            okno_->uruchom(QStringLiteral("MenuItem6Click"));
            QCOMPARE(komunikaty_->teksty(), QStringList());
            QVERIFY(!okno_->aktywny_edytor()->Modified());
        } else {
            QVERIFY(!QFileInfo::exists(dokument));
        }
        QCOMPARE(test::plik_na_dysku(obcy), std::optional(cudzy));
        QCOMPARE(test::plik_na_dysku(pusty), std::optional(QByteArray()));
        QVERIFY(!QFileInfo::exists(zachowany));
        zamknij_wszystkie();
    }

    // The name left empty and two texts hidden beside it (the old file
    // taken aside, the new one written, as a save without hard links leaves
    // them): the new text is the one the save named so, whatever the two
    // files' times (the old one dated ahead, as a clock two hours ahead or
    // a far date gives, or both written within one second) and whichever
    // came first in the folder. The question says which is which, "Tak"
    // puts back the new text, and the old one is named and kept beside.
    void przywrocony_nowszy_tekst_data()
    {
        QTest::addColumn<bool>("nowszy_pierwszy");
        QTest::addColumn<qint64>("czas_nowego");
        QTest::addColumn<qint64>("czas_starego");
        QTest::addColumn<QString>("nazwa_starego");
        // Seconds and nanoseconds.
        const qint64 teraz = 1700000000LL * 1000000000LL;
        const qint64 sekunda = 1000000000LL;
        QTest::newRow("nowszy pierwszy, starszy wcześniej") << true << teraz + 600 * sekunda << teraz << "stary-zzzzzz";
        QTest::newRow("starszy pierwszy, starszy wcześniej") << false << teraz + 600 * sekunda << teraz << "stary-zzzzzz";
        QTest::newRow("starszy dwie godziny do przodu") << true << teraz << teraz + 7200 * sekunda << "stary-zzzzzz";
        QTest::newRow("starszy w 2030 roku") << false << teraz << 1900000000LL * sekunda << "stary-zzzzzz";
        QTest::newRow("w jednej sekundzie, starszy później") << true << teraz + 1000 << teraz + 900000000 << "stary-zzzzzz";
        QTest::newRow("w jednej sekundzie, nowszy pierwszy") << false << teraz + 900000000 << teraz + 1000 << "stary-zzzzzz";
        QTest::newRow("w tej samej chwili") << false << teraz << teraz << "stary-zzzzzz";
        QTest::newRow("starszy bez roli w nazwie, później") << true << teraz << teraz + 600 * sekunda << "zzzzzz";
    }
    void przywrocony_nowszy_tekst()
    {
        QFETCH(bool, nowszy_pierwszy);
        QFETCH(qint64, czas_nowego);
        QFETCH(qint64, czas_starego);
        QFETCH(QString, nazwa_starego);
        const QString folder = pusty_folder(QStringLiteral("nowszy"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString nowszy = folder + QStringLiteral("/.strona.html.marlune-nowy-aaaaaa");
        const QString starszy = folder + QStringLiteral("/.strona.html.marlune-") + nazwa_starego;
        const QByteArray nowy = "<meta charset=\"utf-8\">\n<p>nowy</p>\n", stary = "<meta charset=\"utf-8\">\n<p>stary</p>\n";
        for (const auto &[f, b] : nowszy_pierwszy ? std::vector{std::pair{nowszy, nowy}, std::pair{starszy, stary}}
                                                   : std::vector{std::pair{starszy, stary}, std::pair{nowszy, nowy}})
            QVERIFY(test::zapisz(f, b));
        for (const auto &[f, c] : {std::pair{nowszy, czas_nowego}, std::pair{starszy, czas_starego}}) {
            const timespec czasy[2] = {{time_t(c / 1000000000), long(c % 1000000000)},
                                       {time_t(c / 1000000000), long(c % 1000000000)}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), czasy, 0), 0);
        }
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), WynikOtwarcia::Otwarty);
        QCOMPARE(test::plik_na_dysku(dokument), std::optional(nowy));
        const QString zachowany = folder + QStringLiteral("/strona (zachowany).html");
        QCOMPARE(test::plik_na_dysku(zachowany), std::optional(stary));
        const QStringList t = komunikaty_->teksty();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0], QStringLiteral("Zapis pliku '") + dokument
                           + QStringLiteral("' został przerwany i pod jego nazwą nie ma teraz pliku.\r\nNowszy tekst "
                                            "tego pliku pozostał w ukrytym pliku '")
                           + nowszy + QStringLiteral("', a starszy w ukrytym pliku '") + starszy
                           + QStringLiteral("'.\r\n\r\nCzy przywrócić nowszy tekst pod nazwą '") + dokument
                           + QStringLiteral("'? Starszy pozostanie obok."));
        QVERIFY2(nazwane({t[1]}).contains(zachowany), qPrintable(t[1]));
        QCOMPARE(okno_->PageControl1->count(), 2);
        QCOMPARE(okno_->sciezki_kart.at(0), dokument);
        QVERIFY(ukryte(folder).empty());
        zamknij_wszystkie();
    }

    // "Nie" at the question of an empty name, and texts of which none is
    // known to be the newer (no save's new text among them, or two): none
    // is put back, and every one gets a name the user sees beside the
    // document, which a message gives; nothing stays hidden. A file of the
    // user's under the first such name stays as it is. That message is the
    // only one, whether the file was opened by command or from the recent
    // list: it says all there is.
    void teksty_pod_widocznymi_nazwami_data()
    {
        QTest::addColumn<QStringList>("ukryte_nazwy");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QString>("poczatek");
        QTest::addColumn<bool>("zajety");
        QTest::addColumn<bool>("z_listy");
        for (const bool z_listy : {false, true}) {
            const char *const droga = z_listy ? ", z listy ostatnich" : "";
            const QString nie = QStringLiteral("Teksty pliku '%1' zostały zachowane obok w plikach: '");
            const QString nie_wiadomo = QStringLiteral("Zapis pliku '%1' został przerwany i pod jego nazwą nie ma teraz "
                                                       "pliku.\r\nNie wiadomo, który z jego tekstów jest nowszy; wszystkie "
                                                       "zostały zachowane obok w plikach: '");
            QTest::addRow("\"Nie\", nowy i stary%s", droga)
                << QStringList{"nowy-aaaaaa", "stary-bbbbbb"} << int(platform::IDNO) << nie << false << z_listy;
            QTest::addRow("\"Nie\", nazwa zajęta%s", droga)
                << QStringList{"nowy-aaaaaa", "stary-bbbbbb"} << int(platform::IDNO) << nie << true << z_listy;
            QTest::addRow("\"Nie\", jeden%s", droga) << QStringList{"nowy-aaaaaa"} << int(platform::IDNO)
                                                    << QStringLiteral("Tekst pliku '%1' został zachowany obok w pliku '")
                                                    << false << z_listy;
            QTest::addRow("dwa nowe%s", droga) << QStringList{"nowy-aaaaaa", "nowy-bbbbbb"} << int(platform::IDYES)
                                               << nie_wiadomo << false << z_listy;
            QTest::addRow("bez ról w nazwach%s", droga)
                << QStringList{"aaaaaa", "bbbbbb"} << int(platform::IDYES) << nie_wiadomo << true << z_listy;
            QTest::addRow("stary i kopia%s", droga) << QStringList{"stary-aaaaaa", "kopia-bbbbbb"} << int(platform::IDYES)
                                                    << nie_wiadomo << false << z_listy;
        }
    }
    void teksty_pod_widocznymi_nazwami()
    {
        QFETCH(QStringList, ukryte_nazwy);
        QFETCH(int, odpowiedz);
        QFETCH(QString, poczatek);
        QFETCH(bool, zajety);
        QFETCH(bool, z_listy);
        const QString folder = pusty_folder(QStringLiteral("widoczne"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString uzytkownika = folder + QStringLiteral("/strona (zachowany).html");
        const QByteArray wlasny = "<p>plik użytkownika</p>\n";
        if (zajety)
            QVERIFY(test::zapisz(uzytkownika, wlasny));
        std::set<QByteArray> teksty;
        for (const QString &n : ukryte_nazwy) {
            const QByteArray b = "<p>" + n.toUtf8() + "</p>\n";
            QVERIFY(test::zapisz(folder + QStringLiteral("/.strona.html.marlune-") + n, b));
            teksty.insert(b);
        }
        if (z_listy)
            update_ostatnio_otwierane(*okno_, dokument);
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(odpowiedz);
        if (z_listy)
            ost_otwierane(*okno_, 1);
        else
            otworz_plik_w_karcie(*okno_, dokument);
        QVERIFY(!QFileInfo::exists(dokument));
        QVERIFY(ukryte(folder).empty());
        const QStringList t = komunikaty_->teksty();
        // The question (where asked), then the one message.
        const qsizetype i = t.size() - 1;
        QVERIFY2(i >= 0 && i <= 1 && t[i].startsWith(poczatek.arg(dokument))
                     && (i == 0 || odpowiedz == platform::IDNO),
                 qPrintable(t.join(QLatin1Char('\n'))));
        // Every text under a name the message gives, and no other file.
        const QStringList nazwy = nazwane({t[i]});
        std::set<QByteArray> podane;
        for (const QString &n : nazwy)
            if (n != dokument)
                podane.insert(test::czytaj(n));
        QCOMPARE(podane, teksty);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 ukryte_nazwy.size() + (zajety ? 1 : 0));
        if (zajety)
            QCOMPARE(test::czytaj(uzytkownika), wlasny);
        zamknij_wszystkie();
    }

    // A look at the document's name that fails with anything but "no such
    // file" (the first, at where a link leads, or the second, at what is
    // under the name) is never taken for a missing file: by command or
    // from the recent list, one message gives the true reason, nothing is
    // put back or asked, and the hidden text stays as it was.
    void spojrzenie_na_nazwe_nieudane_data()
    {
        QTest::addColumn<int>("blad");
        QTest::addColumn<int>("ktore");
        QTest::addColumn<bool>("z_listy");
        QTest::addColumn<QString>("powod");
        const QString niedostepny = QStringLiteral(
            "System plików, w którym leży plik, jest niedostępny (na przykład zerwano połączenie z dyskiem sieciowym).");
        for (const bool z_listy : {false, true}) {
            const char *const droga = z_listy ? ", z listy ostatnich" : "";
            for (const int ktore : {0, 1}) {
                QTest::addRow("EIO, spojrzenie %d%s", ktore, droga)
                    << EIO << ktore << z_listy << QStringLiteral("Błąd wejścia-wyjścia.");
                QTest::addRow("EACCES, spojrzenie %d%s", ktore, droga)
                    << EACCES << ktore << z_listy << QStringLiteral("Brak uprawnień.");
                QTest::addRow("ESTALE, spojrzenie %d%s", ktore, droga) << ESTALE << ktore << z_listy << niedostepny;
            }
        }
    }
    void spojrzenie_na_nazwe_nieudane()
    {
        QFETCH(int, blad);
        QFETCH(int, ktore);
        QFETCH(bool, z_listy);
        QFETCH(QString, powod);
        const QString folder = pusty_folder(QStringLiteral("spojrzenie"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString ukryty = folder + QStringLiteral("/.strona.html.marlune-nowy-aaaaaa");
        const QByteArray nowy = "<meta charset=\"utf-8\">\n<p>nowy</p>\n";
        QVERIFY(test::zapisz(ukryty, nowy));
        if (z_listy)
            update_ostatnio_otwierane(*okno_, dokument);
        Dokumenty &d = *okno_->dokumenty;
        int spojrzenia = 0;
        d.blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            return k == KrokPliku::Stat && s == dokument && spojrzenia++ == ktore ? blad : 0;
        };
        const auto bez_haka = qScopeGuard([&] { d.blad_kroku_pliku = nullptr; });
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        if (z_listy)
            ost_otwierane(*okno_, 1);
        else
            QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), WynikOtwarcia::Blad);
        d.blad_kroku_pliku = nullptr;
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można otworzyć pliku '") + dokument
                                                    + QStringLiteral("'.\r\n") + powod});
        QVERIFY(!QFileInfo::exists(dokument));
        const std::map<QString, Ukryty> zostaly = ukryte(folder);
        QCOMPARE(zostaly.size(), size_t(1));
        QCOMPARE(zostaly.begin()->first, ukryty);
        QCOMPARE(zostaly.begin()->second.bajty, nowy);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
        QCOMPARE(okno_->PageControl1->count(), 1);
        // Looked at again without a failure: the question comes.
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), WynikOtwarcia::Otwarty);
        QCOMPARE(test::plik_na_dysku(dokument), std::optional(nowy));
        zamknij_wszystkie();
    }

    // A file under the name and a text of an interrupted save beside it:
    // the open's question says which text that is by what the save did with
    // it (the one it was writing, newer; the one it was replacing, older,
    // also a new file's name the exchange gave to the old file; the copy
    // made before a write in place, the file then maybe holding part of
    // the new text), or neither where the name tells no role.
    void pytanie_mowi_ktory_tekst_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("zdanie");
        const QString nowszy = QStringLiteral("Nowszy tekst, który był wtedy do niego zapisywany, został zachowany obok");
        const QString starszy = QStringLiteral("Starszy tekst, który był wtedy w nim zastępowany, został zachowany obok");
        QTest::newRow("nowy") << "nowy-aaaaaa" << nowszy;
        QTest::newRow("nowy, zastępujący inny plik") << "nowy-1-aaaaaa" << nowszy;
        QTest::newRow("nowy po wymianie nazw") << "nowy-%1-aaaaaa" << starszy;
        QTest::newRow("stary") << "stary-aaaaaa" << starszy;
        QTest::newRow("kopia") << "kopia-aaaaaa"
                               << "Plik może zawierać tylko część tekstu, który był wtedy do niego zapisywany; jego "
                                  "tekst sprzed zapisu został zachowany obok";
        QTest::newRow("bez roli") << "aaaaaa"
                                  << "Tekst, który był wtedy zapisywany do tego pliku lub w nim zastępowany, został "
                                     "zachowany obok";
    }
    void pytanie_mowi_ktory_tekst()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, zdanie);
        const QString folder = pusty_folder(QStringLiteral("ktory_tekst"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString zachowany = folder + QStringLiteral("/strona (zachowany).html");
        const QByteArray pod_nazwa = "<meta charset=\"utf-8\">\n<p>pod nazwą</p>\n", obok = "<p>obok</p>\n";
        QVERIFY(test::zapisz(dokument, pod_nazwa));
        const QString tymczasowy = folder + QStringLiteral("/obok.tmp");
        QVERIFY(test::zapisz(tymczasowy, obok));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(tymczasowy).constData(), &st), 0);
        const QString ukryty = folder + QStringLiteral("/.strona.html.marlune-")
                               + (nazwa.contains(QStringLiteral("%1")) ? nazwa.arg(quint64(st.st_ino)) : nazwa);
        QCOMPARE(::rename(QFile::encodeName(tymczasowy).constData(), QFile::encodeName(ukryty).constData()), 0);
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDNO);
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), WynikOtwarcia::Otwarty);
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Zapis pliku '") + dokument + QStringLiteral("' został przerwany. ") + zdanie
                             + QStringLiteral(" w pliku '") + zachowany + QStringLiteral("'.\r\n\r\nCzy otworzyć go?")});
        QCOMPARE(test::plik_na_dysku(zachowany), std::optional(obok));
        QCOMPARE(test::plik_na_dysku(dokument), std::optional(pod_nazwa));
        QVERIFY(ukryte(folder).empty());
        zamknij_wszystkie();
    }

    // "Plik > Otwórz" with the name typed in its dialog of a file an
    // interrupted save left without one: the request lets the dialog take
    // that name (one of no file without such text stays refused, as Qt's
    // dialog refuses it), and the open offers the text back.
    void otwarcie_z_menu_wpisanej_nazwy_data()
    {
        QTest::addColumn<bool>("pozostalosc");
        QTest::newRow("tekst przerwanego zapisu obok") << true;
        QTest::newRow("nic obok") << false;
    }
    void otwarcie_z_menu_wpisanej_nazwy()
    {
        QFETCH(bool, pozostalosc);
        const QString folder = pusty_folder(QStringLiteral("z_menu"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QByteArray nowy = "<meta charset=\"utf-8\">\n<p>nowy</p>\n";
        if (pozostalosc)
            QVERIFY(test::zapisz(folder + QStringLiteral("/.strona.html.marlune-nowy-aaaaaa"), nowy));
        bool zapytany = false, przyjeta = false;
        const platform::ObslugaWyboruPliku poprzednia =
            platform::ustaw_obsluge_wyboru_pliku([&](const platform::ZapytanieOPlik &z) {
                // What the dialog does with a typed name of no file.
                zapytany = true;
                przyjeta = z.przyjmij_brakujacy && z.przyjmij_brakujacy(dokument);
                platform::WyborPliku w;
                w.ok = przyjeta;
                if (przyjeta)
                    w.pliki = QStringList{dokument};
                return w;
            });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_wyboru_pliku(poprzednia); });
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        okno_->uruchom(QStringLiteral("MenuItem4Click"));
        QVERIFY(zapytany);
        QCOMPARE(przyjeta, pozostalosc);
        QCOMPARE(test::plik_na_dysku(dokument), pozostalosc ? std::optional(nowy) : std::nullopt);
        if (pozostalosc) {
            QCOMPARE(okno_->biezacy_plik, dokument);
            QVERIFY2(komunikaty_->teksty().value(0).contains(QStringLiteral("Czy przywrócić go pod nazwą '") + dokument),
                     qPrintable(komunikaty_->teksty().join(QLatin1Char('\n'))));
        }
        QVERIFY(ukryte(folder).empty());
        zamknij_wszystkie();
    }

    // What stands under the editor's hidden name of a document but is no
    // regular file (a symbolic link to a file with text, a FIFO) is none of
    // the editor's: never offered, put back, named or removed, at the open
    // nor at the save.
    void pozostalosc_nie_zwykly_plik_data()
    {
        QTest::addColumn<bool>("jest_dokument");
        QTest::newRow("pod pustą nazwą") << false;
        QTest::newRow("obok dokumentu") << true;
    }
    void pozostalosc_nie_zwykly_plik()
    {
        QFETCH(bool, jest_dokument);
        const QString folder = pusty_folder(QStringLiteral("nie_zwykly"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString cudzy = folder + QStringLiteral("/cudzy.txt");
        const QString dowiazanie = folder + QStringLiteral("/.strona.html.marlune-nowy-aaaaaa");
        const QString kolejka = folder + QStringLiteral("/.strona.html.marlune-stary-bbbbbb");
        const QByteArray tresc = "<p>cudzy plik</p>\n";
        QVERIFY(test::zapisz(cudzy, tresc));
        QCOMPARE(::symlink("cudzy.txt", QFile::encodeName(dowiazanie).constData()), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(kolejka).constData(), 0600), 0);
        if (jest_dokument)
            QVERIFY(test::zapisz(dokument, "<meta charset=\"utf-8\">\n<p>dokument</p>\n"));
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument) == WynikOtwarcia::Otwarty, jest_dokument);
        for (const QString &t : komunikaty_->teksty())
            QVERIFY2(!t.contains(QStringLiteral("przerwany")) && !t.contains(QStringLiteral(".marlune-")), qPrintable(t));
        if (jest_dokument) {
            wpisz(QStringLiteral("x"));
            komunikaty_->wyczysc();
            okno_->uruchom(QStringLiteral("MenuItem6Click"));
            QCOMPARE(komunikaty_->teksty(), QStringList());
        } else {
            QVERIFY(!QFileInfo::exists(dokument));
        }
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(dowiazanie).constData(), &st), 0);
        QVERIFY(S_ISLNK(st.st_mode));
        QCOMPARE(::lstat(QFile::encodeName(kolejka).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(test::czytaj(cudzy), tresc);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), jest_dokument ? 4 : 3);
        zamknij_wszystkie();
    }

    // The hidden file asked about is replaced while the question waits (a
    // save of another copy of the editor): "Tak" puts nothing under the
    // name, since what was asked about is gone, and "Nie" names nothing it
    // did not ask about; the file stays hidden, to be asked about at the
    // next open.
    void ukryty_zastapiony_w_czasie_pytania_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("Tak") << int(platform::IDYES);
        QTest::newRow("Nie") << int(platform::IDNO);
    }
    void ukryty_zastapiony_w_czasie_pytania()
    {
        QFETCH(int, odpowiedz);
        const QString folder = pusty_folder(QStringLiteral("zastapiony_w_czasie_pytania"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString ukryty = folder + QStringLiteral("/.strona.html.marlune-nowy-aaaaaa");
        const QString obok = folder + QStringLiteral("/inny.tmp");
        const QByteArray nowy = "<p>nowy</p>\n", inny = "<p>zapisany w czasie pytania</p>\n";
        QVERIFY(test::zapisz(ukryty, nowy));
        bool zastapiony = false;
        const platform::ObslugaKomunikatu poprzednia =
            platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
                if (!zastapiony && k.tekst.contains(QStringLiteral("Czy przywrócić"))) {
                    zastapiony = test::zapisz(obok, inny)
                                 && ::rename(QFile::encodeName(obok).constData(), QFile::encodeName(ukryty).constData()) == 0;
                    return odpowiedz;
                }
                return int((k.flagi & 0xF) == platform::MB_YESNO ? platform::IDNO : platform::IDOK);
            });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(poprzednia); });
        otworz_plik_w_karcie(*okno_, dokument);
        QVERIFY(zastapiony);
        QVERIFY(!QFileInfo::exists(dokument));
        QCOMPARE(test::plik_na_dysku(ukryty), std::optional(inny));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
        zamknij_wszystkie();
    }

    // A save that goes through but cannot remove the file of the old text
    // it leaves (the old file under a hidden name, the copy made before a
    // write in place, beside or in the temporary folder): the document is
    // saved, and a message names that file, which holds the old text, and
    // says why.
    void nieusuniety_stary_tekst_data()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("bez_wymiany");
        QTest::addColumn<bool>("bez_dowiazan");
        QTest::addColumn<bool>("tymczasowy");
        const int nowy = int(test::DrogaZapisu::NowyPlik), w_miejscu = int(test::DrogaZapisu::WMiejscu);
        QTest::newRow("wymiana") << nowy << false << false << false;
        QTest::newRow("bez wymiany, z dowiązaniem") << nowy << true << false << false;
        QTest::newRow("bez wymiany i dowiązań") << nowy << true << true << false;
        QTest::newRow("w miejscu") << w_miejscu << false << false << false;
        QTest::newRow("w miejscu, kopia w folderze tymczasowym") << w_miejscu << false << false << true;
    }
    void nieusuniety_stary_tekst()
    {
        QFETCH(int, droga);
        QFETCH(bool, bez_wymiany);
        QFETCH(bool, bez_dowiazan);
        QFETCH(bool, tymczasowy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu(droga);
        w.bez_wymiany = bez_wymiany;
        w.bez_dowiazan = bez_dowiazan;
        const Pliki p = pliki(w, sciezka(QStringLiteral("nieusuniety")));
        TSynEdit *e = przygotuj_plik(p, w);
        QVERIFY(e);
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        const auto system = okno_->dokumenty->blad_kroku_pliku;
        QStringList nieusuniete;
        okno_->dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            const bool ukryty = QFileInfo(s).fileName().contains(QStringLiteral(".marlune-"));
            if (tymczasowy && k == KrokPliku::Utworzenie && ukryty && s.startsWith(p.folder))
                return EACCES;
            if (k == KrokPliku::Usuniecie && ukryty) {
                nieusuniete << s;
                return EACCES;
            }
            return system(k, s);
        };
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->blad_kroku_pliku = nullptr;
        const auto usun = qScopeGuard([&] {
            for (const QString &n : nieusuniete)
                QFile::remove(n);
        });
        QVERIFY(!e->Modified());
        QCOMPARE(nieusuniete.size(), 1);
        const QString stary = nieusuniete.front();
        QCOMPARE(stary.startsWith(p.folder + QLatin1Char('/')), !tymczasowy);
        QCOMPARE(test::czytaj(p.cel).left(tekst.size()), tekst);
        QCOMPARE(test::plik_na_dysku(stary), std::optional(test::STRONA_KROKOW));
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Plik '") + p.nazwa + QStringLiteral("' został zapisany, ale nie można usunąć pliku '")
                             + stary + QStringLiteral("', który zawiera jego poprzednią zawartość.\r\nBrak uprawnień.")});
        zamknij_wszystkie();
    }

    // Another program puts a file under the empty name while the question
    // waits: "Tak" leaves that file as it is and says so, and the hidden
    // text is named and kept beside.
    void nazwa_zajeta_w_czasie_pytania()
    {
        const QString folder = pusty_folder(QStringLiteral("zajeta_w_czasie_pytania"));
        QVERIFY(!folder.isEmpty());
        const QString dokument = folder + QStringLiteral("/strona.html");
        const QString ukryty = folder + QStringLiteral("/.strona.html.marlune-nowy00");
        const QString zachowany = folder + QStringLiteral("/strona (zachowany).html");
        const QByteArray nowy = "<p>nowy</p>\n", obcy = "<p>inny program</p>\n";
        QVERIFY(test::zapisz(ukryty, nowy));
        QStringList teksty;
        bool zapisany = false;
        const platform::ObslugaKomunikatu poprzednia =
            platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
                teksty << k.tekst;
                if (k.tekst.contains(QStringLiteral("Czy przywrócić"))) {
                    zapisany = test::zapisz(dokument, obcy);
                    return int(platform::IDYES);
                }
                return int((k.flagi & 0xF) == platform::MB_YESNO ? platform::IDNO : platform::IDOK);
            });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(poprzednia); });
        QCOMPARE(otworz_plik_w_karcie(*okno_, dokument), WynikOtwarcia::Otwarty);
        QVERIFY(zapisany);
        QCOMPARE(test::plik_na_dysku(dokument), std::optional(obcy));
        QCOMPARE(okno_->aktywny_edytor()->bajty_utf8().toByteArray(), obcy);
        QCOMPARE(test::plik_na_dysku(zachowany), std::optional(nowy));
        QCOMPARE(teksty.size(), 3);
        QCOMPARE(teksty[1], QStringLiteral("Nie przywrócono pliku '") + dokument
                                + QStringLiteral("'.\r\nW czasie pytania inny program zapisał plik pod tą nazwą; "
                                                 "zostanie on otwarty bez zmian. Tekst z ukrytego pliku '")
                                + ukryty + QStringLiteral("' pozostał obok."));
        QVERIFY2(nazwane({teksty[2]}).contains(zachowany), qPrintable(teksty[2]));
        QVERIFY(ukryte(folder).empty());
        zamknij_wszystkie();
    }

    // In place without a lease, another program writes into the file right
    // before the editor's first call over it, at each of its tries: the
    // save stops before any of its bytes went in, so the file holds what
    // the other program wrote, and the copy of the old content goes
    // without a name, none beside.
    void w_miejscu_zatrzymany_przed_pierwszym_bajtem()
    {
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu::WMiejscu;
        w.bez_dzierzawy = true;
        const std::vector<KrokZapisu> wzor = kroki_zapisu(w);
        QVERIFY(!wzor.empty());
        // The look right before that first call ends a run of stats.
        const QString wzor_cel = pliki(w, sciezka(QStringLiteral("wzor"))).cel;
        const auto pierwszy = std::find_if(wzor.begin(), wzor.end(), [&](const KrokZapisu &k) {
            return (k.krok == KrokPliku::Zapis || k.krok == KrokPliku::Obciecie) && k.sciezka == wzor_cel;
        });
        QVERIFY(pierwszy != wzor.end());
        size_t staty = 0;
        for (auto i = pierwszy; i != wzor.begin() && (i - 1)->krok == KrokPliku::Stat; --i)
            ++staty;
        QVERIFY(staty > 1);

        const Pliki p = pliki(w, sciezka(QStringLiteral("zatrzymany")));
        TSynEdit *e = przygotuj_plik(p, w);
        QVERIFY(e);
        int zmiany = 0;
        size_t z_rzedu = 0;
        bool w_miejscu = false;
        QByteArray obcy;
        okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &) {
            w_miejscu = w_miejscu || k == KrokPliku::Dzierzawa;
            z_rzedu = k == KrokPliku::Stat ? z_rzedu + 1 : 0;
            if (!w_miejscu || z_rzedu != staty)
                return;
            // Four bytes written in place, others each time.
            obcy = QByteArray(4, char('A' + zmiany++));
            const int fd = ::open(QFile::encodeName(p.cel).constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                if (::pwrite(fd, obcy.constData(), size_t(obcy.size()), 0) != obcy.size())
                    obcy.clear();
                ::close(fd);
            }
        };
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->przed_krokiem_pliku = nullptr;
        QCOMPARE(zmiany, 4);
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(p.cel), obcy + test::STRONA_KROKOW.mid(obcy.size()));
        const QStringList t = komunikaty_->teksty();
        QVERIFY(!t.isEmpty());
        QVERIFY2(t.last().contains(QStringLiteral("zapisywanie przerwano")), qPrintable(t.join(QLatin1Char('\n'))));
        // None of the editor's bytes went in, and the message says so.
        QVERIFY2(t.last().contains(QStringLiteral("nic z tekstu z edytora nie zostało do niego zapisane")),
                 qPrintable(t.last()));
        QVERIFY2(!t.join(QLatin1Char('\n')).contains(QStringLiteral("zachowany")), qPrintable(t.join(QLatin1Char('\n'))));
        QCOMPARE(QDir(p.folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("strona (zachowany).html"), QStringLiteral("strona.html"),
                              QStringLiteral("strona.html.twarde")}));
        QCOMPARE(test::czytaj(p.zachowany), ZACHOWANY_WCZESNIEJ);
        zamknij_wszystkie();
    }

    // Without the exchange, a name free at the look, another program's
    // file made there right before the new one goes in, and the rename of
    // the new one over it failing: the hidden second name that file got
    // first is removed while the file is still under the name, and kept
    // and named where a third file took the name meanwhile (its only name
    // then).
    void nieudana_zamiana_bez_wymiany_data()
    {
        QTest::addColumn<bool>("zastapiony");
        QTest::newRow("plik wciąż pod nazwą") << false;
        QTest::newRow("pod nazwą trzeci plik") << true;
    }
    void nieudana_zamiana_bez_wymiany()
    {
        QFETCH(bool, zastapiony);
        test::WarunkiZapisu w;
        w.bez_wymiany = true;
        w.usuniety = true;
        const Pliki p = pliki(w, sciezka(QStringLiteral("nieudana_zamiana")));
        TSynEdit *e = przygotuj_plik(p, w);
        QVERIFY(e);
        const QByteArray obcy = "<p>inny program</p>\n", trzeci = "<p>trzeci program</p>\n";
        const QString tymczasowy = p.folder + QStringLiteral("/trzeci.tmp");
        QVERIFY(test::zapisz(tymczasowy, trzeci));
        bool utworzony = false, odmowiony = false;
        okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            // Right before the new file is linked under the free name.
            if (!utworzony && k == KrokPliku::Dowiazanie && s == p.cel)
                utworzony = test::zapisz(p.cel, obcy);
        };
        okno_->dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Wymiana || k == KrokPliku::BezZastapienia)
                return EINVAL;
            if (utworzony && !odmowiony && k == KrokPliku::ZmianaNazwy && s == p.cel) {
                odmowiony = true;
                if (zastapiony)
                    ::rename(QFile::encodeName(tymczasowy).constData(), QFile::encodeName(p.cel).constData());
                return EIO;
            }
            return 0;
        };
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        okno_->dokumenty->przed_krokiem_pliku = nullptr;
        okno_->dokumenty->blad_kroku_pliku = nullptr;
        QVERIFY(utworzony && odmowiony);
        QVERIFY(e->Modified());
        QCOMPARE(test::plik_na_dysku(p.cel), std::optional(zastapiony ? trzeci : obcy));
        QCOMPARE(dowiazania(p.cel), nlink_t(1));
        const QString zachowany = p.folder + QStringLiteral("/strona (zachowany 2).html");
        const QStringList t = komunikaty_->teksty();
        QCOMPARE(nazwane(t).contains(zachowany), zastapiony);
        QCOMPARE(test::plik_na_dysku(zachowany), zastapiony ? std::optional(obcy) : std::nullopt);
        if (zastapiony)
            QCOMPARE(dowiazania(zachowany), nlink_t(1));
        QVERIFY(ukryte(p.folder).empty());
        zamknij_wszystkie();
    }
};

MARLUNE_TEST_MAIN(TestPrzerwanyZapis)
#include "test_przerwany_zapis.moc"
