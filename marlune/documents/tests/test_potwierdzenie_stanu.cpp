// When the editor trusts a file's stat for the bytes it knows there: the
// state's times must be old enough, its change time as much as its
// modification time (a file copied or unpacked with its times kept has an
// old modification time and a new change time), and the confirmation off
// the save trusts a state only when its reading came once the times were
// old enough and the file stood still through it. The file system's clock
// is made coarse here (times rounded to the hour), so that another
// program's rewrite in that hour, its size and modification time kept,
// leaves stat as it was: only a reading of the file tells it, and the next
// save must ask.
#include "ProgramTestow.h"

#include "InnyProgram.h"
#include "documents/PotwierdzenieStanu.h"
#include "documents/Wewnetrzne.h"

#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;
using marlune::dokumenty::PotwierdzenieStanu;
using marlune::dokumenty::StanPliku;

namespace {

constexpr qint64 GODZINA = 3600 * 1000;

} // namespace

class TestPotwierdzeniaStanu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString plik_;

    StanPliku stan() const
    {
        return okno_->aktywny_edytor()->property(marlune::dokumenty::STAN_PLIKU).value<StanPliku>();
    }

    // The page written afresh (its modification time set back to
    // `modyfikacja` where given) and opened in a tab, the file system's
    // clock ticking by the hour: the state is not trusted by its times
    // for the next hour or two.
    TSynEdit *otworz(std::optional<time_t> modyfikacja)
    {
        folder_ = std::make_unique<QTemporaryDir>(sciezka(QStringLiteral("ps-XXXXXX")));
        plik_ = folder_->filePath(QStringLiteral("strona.html"));
        if (!test::zapisz(plik_, test::STRONA_KROKOW))
            return nullptr;
        if (modyfikacja) {
            const struct timespec czasy[2] = {{0, UTIME_OMIT}, {*modyfikacja, 0}};
            if (::utimensat(AT_FDCWD, QFile::encodeName(plik_).constData(), czasy, 0) != 0)
                return nullptr;
        }
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {GODZINA, 2 * GODZINA};
        if (otworz_plik_w_karcie(o, plik_) != WynikOtwarcia::Otwarty)
            return nullptr;
        TSynEdit *e = o.aktywny_edytor();
        e->setCaretXY(1, 2);
        wpisz(QStringLiteral("<b>edytor</b>"));
        return e;
    }

    void zamknij_karte()
    {
        okno_->aktywny_edytor()->setModified(false);
        okno_->uruchom(QStringLiteral("MenuItem601Click"));
    }

    // Stat says of the file what it said when the state was taken, as the
    // clock has it: false once the hour has ended meanwhile (the case is
    // then tried again in the next one).
    bool stat_jak_w_stanie() const
    {
        struct stat st {};
        return marlune::dokumenty::stat_pliku(okno_->dokumenty->zegar_plikow, plik_, st) && stan().rowny(st);
    }

    // Another program rewrites four bytes, size and modification time kept.
    bool przepisz() const
    {
        return test::zmien_plik(test::ZmianaPliku::Nadpisz, plik_) == test::SkutekZmiany::Zrobiona;
    }

    // The page opened (see otworz), then `zmiana` (another program's, with
    // whatever comes before it) made in the hour the state was taken in;
    // tried again in the next hour where that one ended meanwhile. The
    // editor (none where a step failed); `po_zmianie` gets the file's
    // bytes after.
    TSynEdit *zmieniony_w_tej_godzinie(std::optional<time_t> modyfikacja, QByteArray &po_zmianie,
                                       const std::function<bool(TSynEdit *)> &zmiana)
    {
        for (int proba = 0; proba < 3; ++proba) {
            TSynEdit *e = otworz(modyfikacja);
            if (!e || !zmiana(e))
                return nullptr;
            po_zmianie = test::czytaj(plik_);
            if (stat_jak_w_stanie())
                return e;
            zamknij_karte();
        }
        return nullptr;
    }

    // The confirmation's timer fires now, before its time (as a coarse
    // timer may), with `po_kroku` after each step of its reading; true once
    // what it read is weighed.
    bool potwierdz_teraz(TSynEdit *e, std::function<void(KrokPliku)> po_kroku = {})
    {
        auto *p = e->findChild<PotwierdzenieStanu *>(QString(), Qt::FindDirectChildrenOnly);
        QTimer *zegar = p ? p->findChild<QTimer *>() : nullptr;
        if (!zegar || !zegar->isActive())
            return false;
        const auto zaczety = std::make_shared<std::atomic<bool>>(false);
        p->przed_krokiem = [zaczety](KrokPliku) { *zaczety = true; };
        p->po_kroku = std::move(po_kroku);
        zegar->start(0);
        // Weighed: the timer set again for later, or the confirmation over.
        const bool zwazony = QTest::qWaitFor([&] { return zaczety->load(); }, 20000)
                             && QTest::qWaitFor(
                                 [&] { return zegar->isActive() || !marlune::dokumenty::potwierdzanie_trwa(e); }, 20000);
        p->przed_krokiem = nullptr;
        p->po_kroku = nullptr;
        return zwazony;
    }

    // The save asks, and "Nie" keeps the other program's bytes.
    void zapis_pyta(TSynEdit *e, const QByteArray &po_zmianie)
    {
        komunikaty_->wyczysc();
        komunikaty_->odpowiadaj({platform::IDNO});
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].contains(QStringLiteral("został zmieniony przez inny program")));
        QCOMPARE(test::czytaj(plik_), po_zmianie);
        QVERIFY(e->Modified());
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup()
    {
        zniszcz_okno();
        folder_.reset();
    }

    // A file whose modification time is years old but whose change time
    // is new (copied or unpacked with its times kept) is not trusted by
    // its times: another program's rewrite in the same tick of the clock
    // is asked about.
    void stary_czas_modyfikacji()
    {
        QByteArray po_zmianie;
        TSynEdit *e = zmieniony_w_tej_godzinie(time_t(978307200), po_zmianie, // 2001-01-01
                                               [&](TSynEdit *) { return przepisz(); });
        QVERIFY(e);
        zapis_pyta(e, po_zmianie);
    }

    // The confirmation reads the file before its times are old enough (its
    // timer fired early): it does not trust the state, and another
    // program's rewrite right after the reading, in the same tick, is
    // asked about.
    void odczyt_przed_czasem()
    {
        QByteArray po_zmianie;
        TSynEdit *e = zmieniony_w_tej_godzinie(std::nullopt, po_zmianie,
                                               [&](TSynEdit *ed) { return potwierdz_teraz(ed) && przepisz(); });
        QVERIFY(e);
        zapis_pyta(e, po_zmianie);
    }

    // A file system whose clock runs behind the machine's (a file server's):
    // the state's times look old enough at once. Another program appends
    // to the file while the confirmation reads it, behind what it has read
    // already; the confirmation's second stat, taken once the reading is
    // done, sees the file moved and does not trust the state. The other
    // program then cuts the file back to its size with other bytes and its
    // modification time put back, in the same tick: stat says what it said
    // when the state was taken, and the save asks.
    void zmiana_w_czasie_odczytu()
    {
        QByteArray po_zmianie;
        TSynEdit *e = zmieniony_w_tej_godzinie(std::nullopt, po_zmianie, [&](TSynEdit *ed) {
            struct stat przed {};
            if (::stat(QFile::encodeName(plik_).constData(), &przed) != 0)
                return false;
            okno_->dokumenty->zegar_plikow = {GODZINA, 0};
            const auto dopisany = std::make_shared<std::atomic<bool>>(false);
            const auto raz = std::make_shared<std::atomic<bool>>(false);
            const QString plik = plik_;
            // Once, after the first read call.
            if (!potwierdz_teraz(ed, [dopisany, raz, plik](KrokPliku k) {
                    if (k == KrokPliku::Odczyt && !raz->exchange(true))
                        *dopisany = test::zmien_plik(test::ZmianaPliku::Dopisz, plik) == test::SkutekZmiany::Zrobiona;
                })
                || !*dopisany)
                return false;
            const int fd = ::open(QFile::encodeName(plik_).constData(), O_WRONLY | O_CLOEXEC);
            const struct timespec czasy[2] = {przed.st_atim, przed.st_mtim};
            const bool cofniety = fd >= 0 && ::ftruncate(fd, przed.st_size) == 0
                                  && ::pwrite(fd, test::ZAMIANA_KROKOW.constData(), size_t(test::ZAMIANA_KROKOW.size()),
                                              test::NADPISANE_OD)
                                         == test::ZAMIANA_KROKOW.size()
                                  && ::futimens(fd, czasy) == 0;
            if (fd >= 0)
                ::close(fd);
            return cofniety;
        });
        QVERIFY(e);
        QVERIFY(po_zmianie != test::STRONA_KROKOW);
        zapis_pyta(e, po_zmianie);
    }
};

MARLUNE_TEST_MAIN(TestPotwierdzeniaStanu)
#include "test_potwierdzenie_stanu.moc"
