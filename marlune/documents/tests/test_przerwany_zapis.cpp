// A save ended at each of its file steps as a crash ends it: the editor
// (a child of the test, forked with the document open and changed) killed
// with SIGKILL right before the step, or right after the last, on every
// path a save takes. The document's name then holds its old text or its
// new one whole; only where the file system leaves no order of steps that
// keeps it so (in place, the file is written over; without hard links,
// the exchange and RENAME_NOREPLACE, the name stands empty between two
// renames) may it not, and then the next open says where the text is and
// gives it back on "Tak". The next open tells of every file the save left
// with text of its own; the next save leaves nothing of it beside, nor a
// second name of the document. And a save without the exchange that fails
// to put the new file under the name leaves the old one there.
#include "KrokiZapisu.h"
#include "ProgramTestow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <algorithm>
#include <csignal>
#include <map>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>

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

    // "Zapisz" in a child of this process, killed right before step `i` of
    // the save (right after the last where `i` is the number of steps `n`).
    QString zabij_przy_kroku(size_t i, size_t n)
    {
        const pid_t pid = ::fork();
        if (pid < 0)
            return QStringLiteral("fork");
        if (pid == 0) {
            size_t licznik = 0;
            okno_->dokumenty->przed_krokiem_pliku = [&](KrokPliku, const QString &) {
                if (licznik++ == i)
                    ::kill(::getpid(), SIGKILL);
            };
            okno_->dokumenty->po_kroku_pliku = [&](KrokPliku, const QString &) {
                if (i == n && licznik == n)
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

        // The next open tells of every hidden file with text of its own,
        // and "Tak" gives it back.
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDYES);
        const marlune::WynikOtwarcia otwarcie = otworz_plik_w_karcie(*okno_, p.nazwa);
        const QStringList teksty = komunikaty_->teksty();
        const QString razem = teksty.join(QLatin1Char('\n'));
        std::vector<QByteArray> podane;
        for (const auto &[s, u] : pozostale) {
            if (razem.contains(s + QLatin1Char('\''))) {
                podane.push_back(u.bajty);
                continue;
            }
            if (u.dowiazania == 1 && !u.bajty.isEmpty() && u.bajty != po)
                blad += QStringLiteral(" otwarcie nie mówi o pliku ") + QFileInfo(s).fileName() + QLatin1Char(';');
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
        return k != KrokPliku::Stat && k != KrokPliku::Otwarcie && k != KrokPliku::Odczyt && k != KrokPliku::Dzierzawa;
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
    static void wiersze_systemow(bool bez_wymiany = false)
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
        QTest::newRow("bez wymiany, z RENAME_NOREPLACE") << nowy << true << true << false << false << false;
        QTest::newRow("bez wymiany, z dowiązaniem") << nowy << true << false << false << false << false;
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

    // What interrupted saves left beside a document: the open tells only of
    // a file with text of its own (none empty, none a second name of the
    // document, none holding what the document holds), and "Tak" gives it
    // a visible name and opens it; the next save removes the others, or
    // names it where "Nie" left it, and the document, no longer linked to
    // a hidden name, is renamed over again. A user's own dot-file and
    // another document's leftover stay.
    void pozostalosci_przy_otwarciu_i_zapisie_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("Tak") << int(platform::IDYES);
        QTest::newRow("Nie") << int(platform::IDNO);
    }
    void pozostalosci_przy_otwarciu_i_zapisie()
    {
        QFETCH(int, odpowiedz);
        const QString folder = sciezka(QStringLiteral("pozostalosci"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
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
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Zapis pliku '") + dokument
                             + QStringLiteral("' został przerwany. Tekst, który był wtedy zapisywany do tego pliku lub "
                                              "w nim zastępowany, pozostał w ukrytym pliku '")
                             + ukryty
                             + QStringLiteral("'.\r\n\r\nCzy zachować go obok pod widoczną nazwą i otworzyć?")});
        const bool tak = odpowiedz == platform::IDYES;
        QCOMPARE(QFileInfo::exists(ukryty), !tak);
        QCOMPARE(okno_->PageControl1->count(), tak ? 2 : 1);
        QCOMPARE(okno_->biezacy_plik, dokument);
        if (tak) {
            QCOMPARE(test::czytaj(zachowany), przerwany);
            QCOMPARE(okno_->sciezki_kart.at(1), zachowany);
        }

        struct stat przed {};
        QCOMPARE(::stat(QFile::encodeName(dokument).constData(), &przed), 0);
        wpisz(QStringLiteral("x"));
        komunikaty_->wyczysc();
        okno_->uruchom(QStringLiteral("MenuItem6Click"));
        QCOMPARE(komunikaty_->teksty(),
                 tak ? QStringList()
                     : QStringList{QStringLiteral("Poprzedni zapis pliku '") + dokument
                                   + QStringLiteral("' został przerwany. Tekst, który po nim pozostał, został "
                                                    "zachowany w pliku '")
                                   + zachowany + QStringLiteral("'.")});
        QCOMPARE(test::czytaj(zachowany), przerwany);
        struct stat po {};
        QCOMPARE(::stat(QFile::encodeName(dokument).constData(), &po), 0);
        QCOMPARE(po.st_nlink, nlink_t(1));
        QVERIFY(po.st_ino != przed.st_ino);
        std::map<QString, QByteArray> pozostale;
        for (const auto &[f, u] : ukryte(folder))
            pozostale[f] = u.bajty;
        QCOMPARE(pozostale, obce);
        zamknij_wszystkie();
    }
};

MARLUNE_TEST_MAIN(TestPrzerwanyZapis)
#include "test_przerwany_zapis.moc"
