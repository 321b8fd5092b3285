// What a save's looks at the file must not take for the bytes they know: a
// file another program keeps rewriting through every look (asked about as
// it stands once it has moved during a few looks in a row), a rewrite that
// lands in the part of the last look's reading already read (the file's
// stat after the reading tells it), and another file of the same size and
// times put under the name right as the save ends (its number tells it).
// Renamed over with the exchange and without, and written in place where
// no lease is granted.
#include "ProgramTestow.h"

#include "KrokiZapisu.h"
#include "documents/Wewnetrzne.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;

namespace {

enum class DrogaSpojrzenia { NowyPlik, BezWymiany, WMiejscu };

const QString PYTANIE_SPOJRZENIA = QStringLiteral("został zmieniony przez inny program");

// Another program's rewrite of one byte in place, the file's size kept.
bool przepisz_bajt(const QString &plik, char znak)
{
    const int fd = ::open(QFile::encodeName(plik).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    const bool ok = fd >= 0 && ::pwrite(fd, &znak, 1, 40) == 1;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

class TestSpojrzeniaZapisu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString plik_;

    // A fresh page open in a tab and changed there, saved as the row says.
    // `pewny`: its state is trusted by its times.
    TSynEdit *przygotuj_strone(DrogaSpojrzenia droga, bool pewny)
    {
        folder_ = std::make_unique<QTemporaryDir>(sciezka(QStringLiteral("sp-XXXXXX")));
        plik_ = folder_->filePath(QStringLiteral("strona.html"));
        if (!test::zapisz(plik_, test::STRONA_KROKOW))
            return nullptr;
        if (droga == DrogaSpojrzenia::WMiejscu
            && ::link(QFile::encodeName(plik_).constData(), QFile::encodeName(plik_ + QStringLiteral(".twarde")).constData()) != 0)
            return nullptr;
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {0, pewny ? 0 : 3600000};
        if (otworz_plik_w_karcie(o, plik_) != WynikOtwarcia::Otwarty)
            return nullptr;
        o.dokumenty->zegar_plikow = {0, 3600000};
        o.dokumenty->porcja_odczytu = 48;
        o.dokumenty->blad_kroku_pliku = [droga](KrokPliku k, const QString &) {
            if (droga == DrogaSpojrzenia::BezWymiany && (k == KrokPliku::Wymiana || k == KrokPliku::BezZastapienia))
                return EINVAL;
            return droga == DrogaSpojrzenia::WMiejscu && k == KrokPliku::Dzierzawa ? EAGAIN : 0;
        };
        TSynEdit *e = o.aktywny_edytor();
        e->setCaretXY(1, 2);
        wpisz(QStringLiteral("<b>edytor</b>"));
        return e;
    }

    // The number of steps of the save the row makes with no other program
    // about (`pewny_po_zapisie`: the state it leaves trusted at once); 0
    // where it failed.
    size_t kroki_zapisu(DrogaSpojrzenia droga, bool pewny, bool pewny_po_zapisie)
    {
        TForm1 &o = *okno_;
        size_t n = 0;
        if (!przygotuj_strone(droga, pewny))
            return 0;
        if (pewny_po_zapisie)
            o.dokumenty->zegar_plikow = {0, 0};
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku, const QString &) { ++n; };
        const bool zapisany = o.uruchom(QStringLiteral("MenuItem6Click")) && komunikaty_->teksty().isEmpty();
        o.dokumenty->przed_krokiem_pliku = nullptr;
        o.aktywny_edytor()->setModified(false);
        return o.uruchom(QStringLiteral("MenuItem601Click")) && zapisany ? n : 0;
    }

    static void wiersze(int odpowiedz_nie)
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<int>("odpowiedz");
        for (const auto &[d, n] : {std::pair{DrogaSpojrzenia::NowyPlik, "nowy plik"},
                                   std::pair{DrogaSpojrzenia::BezWymiany, "bez wymiany"},
                                   std::pair{DrogaSpojrzenia::WMiejscu, "w miejscu bez dzierżawy"}}) {
            QTest::addRow("%s, nie", n) << int(d) << odpowiedz_nie;
            QTest::addRow("%s, tak", n) << int(d) << int(platform::IDYES);
        }
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup()
    {
        zniszcz_okno();
        folder_.reset();
    }

    // Another program rewrites the file during every reading of it: after
    // a few looks in a row during which it moved, the save asks about the
    // file as it stands; "Nie" leaves it so, "Tak" writes the text.
    void plik_w_ruchu_data() { wiersze(platform::IDNO); }

    void plik_w_ruchu()
    {
        QFETCH(int, droga);
        QFETCH(int, odpowiedz);
        TSynEdit *e = przygotuj_strone(DrogaSpojrzenia(droga), false);
        QVERIFY(e);
        TForm1 &o = *okno_;
        bool rusza = true;
        int ruchy = 0;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            if (rusza && k == KrokPliku::Odczyt && s == plik_)
                QVERIFY(przepisz_bajt(plik_, ++ruchy % 2 ? 'A' : 'B'));
        };
        QByteArray pytany;
        QStringList teksty;
        const platform::ObslugaKomunikatu poprzednia = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &m) {
            teksty << m.tekst;
            rusza = false;
            pytany = test::czytaj(plik_);
            return odpowiedz;
        });
        const bool uruchomiony = o.uruchom(QStringLiteral("MenuItem6Click"));
        platform::ustaw_obsluge_komunikatow(poprzednia);
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(uruchomiony);
        QCOMPARE(teksty.size(), 1);
        QVERIFY(teksty[0].contains(PYTANIE_SPOJRZENIA));
        QVERIFY(ruchy > 3);
        if (odpowiedz == platform::IDNO) {
            QCOMPARE(test::czytaj(plik_), pytany);
            QVERIFY(e->Modified());
        } else {
            QCOMPARE(test::czytaj(plik_), e->bajty_utf8().toByteArray());
            QVERIFY(!e->Modified());
        }
    }

    // The file's state is trusted; another program touches it while the
    // new bytes are written (so that the last look reads it), then rewrites
    // four bytes, its times put back, in the part of that reading already
    // read: the save asks. Written in place, the last look's reading is
    // the copy of the old bytes, made whatever the state.
    void przepisany_w_czasie_czytania_data() { wiersze(platform::IDNO); }

    void przepisany_w_czasie_czytania()
    {
        QFETCH(int, droga);
        QFETCH(int, odpowiedz);
        const bool w_miejscu = DrogaSpojrzenia(droga) == DrogaSpojrzenia::WMiejscu;
        TSynEdit *e = przygotuj_strone(DrogaSpojrzenia(droga), true);
        QVERIFY(e);
        TForm1 &o = *okno_;
        int dotkniety = w_miejscu ? 1 : 0, odczyty = 0;
        bool przepisany = false;
        QByteArray po_zmianie;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Synchronizacja && dotkniety++ == 0) {
                const struct timespec czasy[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 10, 0}};
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(plik_).constData(), czasy, 0), 0);
            } else if (dotkniety > 0 && k == KrokPliku::Odczyt && s == plik_ && ++odczyty == 2) {
                QCOMPARE(test::zmien_plik(test::ZmianaPliku::Nadpisz, plik_), test::SkutekZmiany::Zrobiona);
                przepisany = true;
                po_zmianie = test::czytaj(plik_);
            }
        };
        komunikaty_->odpowiadaj({odpowiedz});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(przepisany);
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].contains(PYTANIE_SPOJRZENIA));
        QCOMPARE(test::czytaj(plik_), odpowiedz == platform::IDNO ? po_zmianie : e->bajty_utf8().toByteArray());
        QCOMPARE(e->Modified(), odpowiedz == platform::IDNO);
    }

    // Right as the save ends, another program puts a file of the same size
    // and modification time under the name: what the editor keeps of its
    // file is not that file's stat, and the next save asks.
    void zastapiony_na_koniec_zapisu_data()
    {
        QTest::addColumn<int>("droga");
        QTest::newRow("nowy plik") << int(DrogaSpojrzenia::NowyPlik);
        QTest::newRow("bez wymiany") << int(DrogaSpojrzenia::BezWymiany);
        QTest::newRow("w miejscu bez dzierżawy") << int(DrogaSpojrzenia::WMiejscu);
    }

    void zastapiony_na_koniec_zapisu()
    {
        QFETCH(int, droga);
        TForm1 &o = *okno_;
        const size_t n = kroki_zapisu(DrogaSpojrzenia(droga), true, true);
        QVERIFY(n > 0);
        TSynEdit *e = przygotuj_strone(DrogaSpojrzenia(droga), true);
        QVERIFY(e);
        o.dokumenty->zegar_plikow = {0, 0};
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        QByteArray inny = tekst;
        inny[30] = inny[30] == 'Q' ? 'R' : 'Q';
        size_t krok = 0;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku, const QString &) {
            if (++krok != n)
                return;
            struct stat st {};
            const QString obok = plik_ + QStringLiteral(".inny");
            QCOMPARE(::stat(QFile::encodeName(plik_).constData(), &st), 0);
            QVERIFY(test::zapisz(obok, inny));
            const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(obok).constData(), czasy, 0), 0);
            QCOMPARE(::rename(QFile::encodeName(obok).constData(), QFile::encodeName(plik_).constData()), 0);
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QCOMPARE(krok, n);
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QCOMPARE(test::czytaj(plik_), inny);
        wpisz(QStringLiteral("x"));
        komunikaty_->ustaw_domyslna(platform::IDNO);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].contains(PYTANIE_SPOJRZENIA));
        QCOMPARE(test::czytaj(plik_), inny);
    }

    static void wiersze_podmiany()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("pewny");
        for (const auto &[d, n] : {std::pair{DrogaSpojrzenia::NowyPlik, "nowy plik"},
                                   std::pair{DrogaSpojrzenia::BezWymiany, "bez wymiany"}}) {
            QTest::addRow("%s", n) << int(d) << false;
            QTest::addRow("%s, stan pewny", n) << int(d) << true;
        }
    }

    // Another program rewrites four bytes of the file, its size and
    // modification time kept, right after one step of the save, for each
    // step in turn (right after the last look's closing stat among them):
    // its bytes are asked about ("Nie" keeps them), kept in a file the
    // message names, or left in the file.
    void przepisany_po_kroku_data() { wiersze_podmiany(); }

    void przepisany_po_kroku()
    {
        QFETCH(int, droga);
        QFETCH(bool, pewny);
        TForm1 &o = *okno_;
        const size_t n = kroki_zapisu(DrogaSpojrzenia(droga), pewny, false);
        QVERIFY(n > 0);
        QStringList bledy;
        for (size_t i = 0; i < n; ++i) {
            TSynEdit *e = przygotuj_strone(DrogaSpojrzenia(droga), pewny);
            QVERIFY(e);
            size_t krok = 0;
            std::optional<QByteArray> po_zmianie;
            o.dokumenty->po_kroku_pliku = [&](KrokPliku, const QString &) {
                if (krok++ == i && test::zmien_plik(test::ZmianaPliku::Nadpisz, plik_) == test::SkutekZmiany::Zrobiona)
                    po_zmianie = test::czytaj(plik_);
            };
            komunikaty_->wyczysc();
            komunikaty_->ustaw_domyslna(platform::IDNO);
            const bool uruchomiony = o.uruchom(QStringLiteral("MenuItem6Click"));
            o.dokumenty->po_kroku_pliku = nullptr;
            QVERIFY(uruchomiony);
            const QStringList teksty = komunikaty_->teksty();
            const QByteArray teraz = test::czytaj(plik_);
            const QStringList zachowane = test::zachowane_w_komunikatach(teksty);
            const bool pyta = !teksty.isEmpty() && teksty[0].contains(PYTANIE_SPOJRZENIA);
            const bool jest = !po_zmianie
                              || (pyta ? teraz == *po_zmianie && e->Modified()
                                       : teraz.mid(test::NADPISANE_OD, test::ZAMIANA_KROKOW.size()) == test::ZAMIANA_KROKOW
                                             || std::any_of(zachowane.begin(), zachowane.end(), [&](const QString &z) {
                                                    return test::czytaj(z) == *po_zmianie;
                                                }));
            if (!jest)
                bledy << QStringLiteral("po kroku %1: %2").arg(i).arg(teksty.join(QStringLiteral(" | ")));
            e->setModified(false);
            QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        }
        QVERIFY2(bledy.isEmpty(), qPrintable(QStringLiteral("bajty innego programu utracone ") + bledy.join(QStringLiteral("; "))));
    }

    // Another program writes into the file while the last look's question
    // is open; "Tak" gives up the file only as it stood when asked: it is
    // asked about again, and "Nie" then keeps both changes.
    void zmieniony_w_czasie_pytania_data() { wiersze_podmiany(); }

    void zmieniony_w_czasie_pytania()
    {
        QFETCH(int, droga);
        QFETCH(bool, pewny);
        TSynEdit *e = przygotuj_strone(DrogaSpojrzenia(droga), pewny);
        QVERIFY(e);
        TForm1 &o = *okno_;
        // Once the new file is written and synced: the last look asks.
        bool zmieniony = false;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &) {
            if (k == KrokPliku::Synchronizacja && !zmieniony) {
                zmieniony = true;
                QCOMPARE(test::zmien_plik(test::ZmianaPliku::Dopisz, plik_), test::SkutekZmiany::Zrobiona);
            }
        };
        QStringList teksty;
        QByteArray po_drugiej;
        const platform::ObslugaKomunikatu poprzednia = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &m) {
            teksty << m.tekst;
            if (teksty.size() > 1)
                return int(platform::IDNO);
            if (test::zmien_plik(test::ZmianaPliku::Dopisz, plik_) == test::SkutekZmiany::Zrobiona)
                po_drugiej = test::czytaj(plik_);
            return int(platform::IDYES);
        });
        const bool uruchomiony = o.uruchom(QStringLiteral("MenuItem6Click"));
        platform::ustaw_obsluge_komunikatow(poprzednia);
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(uruchomiony);
        QVERIFY(zmieniony);
        QVERIFY(!po_drugiej.isEmpty());
        QCOMPARE(teksty.size(), 2);
        QVERIFY2(teksty[0].contains(PYTANIE_SPOJRZENIA) && teksty[1].contains(PYTANIE_SPOJRZENIA),
                 qPrintable(teksty.join(QStringLiteral(" | "))));
        QCOMPARE(test::czytaj(plik_), po_drugiej);
        QVERIFY(e->Modified());
    }
};

MARLUNE_TEST_MAIN(TestSpojrzeniaZapisu)
#include "test_spojrzenia_zapisu.moc"
