// A file written in place (it has a second hard link), its bytes put out in
// several write calls, while another program changes it between two of
// them: it appends, rewrites it with truncation (as a shell's ">" does) or
// rewrites four bytes in place. With a write lease the other program is
// kept out until the write has ended, and then goes on; without one (none
// granted: EAGAIN, as while another program holds the file open; EACCES,
// as for a file of another owner) each call is looked at first and the
// file is read back once written: appended bytes stay behind the text and
// the message counts them; a file rewritten or written into is written no
// more (the other program may still be writing), the document stays
// unsaved, and the message names the file's content from before the save,
// kept whole. A copy of the old content that cannot be made stops the save
// with a message and leaves nothing half made. A real program that opens
// the file during the write waits for its end; the lease is let go while
// the save asks, and one the system takes back during the write leaves the
// file read back.
#include "ProgramTestow.h"

#include "InnyProgram.h"
#include "documents/Wewnetrzne.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <komunikat.h>

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;
using test::ZmianaPliku;

namespace {

// The write calls' size: the page (a little over 64 kB) goes out in five,
// the text added at its end in three more.
constexpr qsizetype PORCJA_W_MIEJSCU = 16 << 10;
// The other program acts right after this write call over the file (from
// 0): in the part written over the old bytes, or in the part appended.
constexpr int W_NADPISYWANEJ = 0, W_DOPISYWANEJ = 5;

QByteArray strona_w_miejscu(qsizetype rozmiar)
{
    QByteArray b("<meta charset=\"utf-8\">\n");
    for (int i = 0; b.size() < rozmiar; ++i)
        b += "<p>wiersz " + QByteArray::number(i) + " strony zapisywanej w miejscu</p>\n";
    return b;
}

const QString ZMIENIONY_W_MIEJSCU = QStringLiteral("został zmieniony przez inny program");

// The message of a write in place that another program's change stopped;
// `kopia` holds the file's content from before the save.
QString komunikat_przerwania(const QString &plik, const QString &kopia)
{
    return QStringLiteral("Nie można zapisać pliku '") + plik
           + QStringLiteral("'.\r\nW czasie zapisywania inny program zmienił zawartość tego pliku, więc zapisywanie "
                            "przerwano: ten program mógł jeszcze zapisywać plik. Plik może zawierać teraz zmiany "
                            "wprowadzone przez inny program i część tekstu z edytora. Tekst dokumentu nie został "
                            "zapisany.\r\nPoprzednia zawartość pliku, sprzed zapisywania, jest w pliku '")
           + kopia + QStringLiteral("'.");
}

} // namespace

class TestZapisWMiejscu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString plik_, drugi_;

    // A page of 64 kB with a second name, open in a tab, 40 kB of text
    // added at its end; written in calls of 16 kB. `dzierzawa`: the error
    // a write lease is refused with (0: granted).
    TSynEdit *przygotuj_strone(int dzierzawa)
    {
        folder_ = std::make_unique<QTemporaryDir>(sciezka(QStringLiteral("wm-XXXXXX")));
        plik_ = folder_->filePath(QStringLiteral("strona.html"));
        drugi_ = folder_->filePath(QStringLiteral("druga_nazwa.html"));
        if (!test::zapisz(plik_, strona_w_miejscu(64 << 10))
            || ::link(QFile::encodeName(plik_).constData(), QFile::encodeName(drugi_).constData()) != 0)
            return nullptr;
        TForm1 &o = *okno_;
        if (otworz_plik_w_karcie(o, plik_) != WynikOtwarcia::Otwarty)
            return nullptr;
        TSynEdit *e = o.aktywny_edytor();
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        wpisz(QString::fromUtf8(strona_w_miejscu(40 << 10).mid(23)));
        o.dokumenty->porcja_zapisu = PORCJA_W_MIEJSCU;
        o.dokumenty->blad_kroku_pliku = [dzierzawa](KrokPliku k, const QString &) {
            return k == KrokPliku::Dzierzawa ? dzierzawa : 0;
        };
        return e;
    }

    // Runs `dzialanie` right after write call `ktory` over the file.
    void po_zapisie(int ktory, std::function<void()> dzialanie)
    {
        okno_->dokumenty->po_kroku_pliku = [this, ktory, dzialanie, n = 0](KrokPliku k, const QString &s) mutable {
            if (k == KrokPliku::Zapis && s == plik_ && n++ == ktory)
                dzialanie();
        };
    }

    // Rows with a write lease and without one (EAGAIN).
    static void z_dzierzawa_i_bez()
    {
        QTest::addColumn<int>("dzierzawa");
        QTest::newRow("z dzierżawą") << 0;
        QTest::newRow("bez dzierżawy") << EAGAIN;
    }

    // The hidden files a save leaves beside the page, and files kept.
    QStringList ukryte() const
    {
        return QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression(QStringLiteral("^\\.")));
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup()
    {
        zniszcz_okno();
        folder_.reset();
    }

    void zmiana_miedzy_zapisami_data()
    {
        QTest::addColumn<int>("zmiana");
        QTest::addColumn<int>("ktory");
        QTest::addColumn<int>("dzierzawa");
        for (const auto &[dzierzawa, d] : {std::pair{0, "z dzierżawą"}, std::pair{EAGAIN, "bez dzierżawy (EAGAIN)"},
                                           std::pair{EACCES, "bez dzierżawy (EACCES)"}})
            for (const ZmianaPliku z : {ZmianaPliku::Dopisz, ZmianaPliku::Przepisz, ZmianaPliku::Nadpisz})
                for (const auto &[ktory, g] : {std::pair{W_NADPISYWANEJ, "w części nadpisywanej"},
                                               std::pair{W_DOPISYWANEJ, "w części dopisywanej"}})
                    QTest::addRow("%s, %s, %s", test::nazwa_zmiany(z), g, d) << int(z) << ktory << dzierzawa;
    }

    void zmiana_miedzy_zapisami()
    {
        QFETCH(int, zmiana);
        QFETCH(int, ktory);
        QFETCH(int, dzierzawa);
        const ZmianaPliku z = ZmianaPliku(zmiana);
        TSynEdit *e = przygotuj_strone(dzierzawa);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        const QByteArray stary = test::czytaj(plik_);
        std::optional<test::SkutekZmiany> skutek;
        po_zapisie(ktory, [&] { skutek = test::zmien_plik(z, plik_); });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->po_kroku_pliku = nullptr;
        QVERIFY(skutek);
        const QStringList teksty = komunikaty_->teksty();
        const bool przerwany = dzierzawa != 0 && z != ZmianaPliku::Dopisz;
        QVERIFY2(e->Modified() == przerwany, qPrintable(teksty.join(QLatin1Char('|'))));
        QCOMPARE(ukryte(), QStringList());
        const QString zachowany = folder_->filePath(QStringLiteral("strona (zachowany).html"));
        if (dzierzawa == 0) {
            // Kept out while the editor wrote; it goes on once the write
            // has ended, over the editor's text.
            QCOMPARE(*skutek, test::SkutekZmiany::Wstrzymana);
            QCOMPARE(teksty, QStringList());
            QCOMPARE(test::czytaj(plik_), tekst);
            QCOMPARE(test::zmien_plik(z, plik_), test::SkutekZmiany::Zrobiona);
        } else if (z == ZmianaPliku::Dopisz) {
            QCOMPARE(*skutek, test::SkutekZmiany::Zrobiona);
            QCOMPARE(test::czytaj(plik_), tekst + test::DOPISANE_KROKOW);
            QCOMPARE(teksty, QStringList{QStringLiteral("Plik '") + plik_
                                         + QStringLiteral("' został zapisany, ale w czasie zapisywania inny program "
                                                          "dopisał do niego dane (bajtów: %1).\r\nDane te zostały "
                                                          "zachowane na końcu pliku, za tekstem dokumentu.")
                                               .arg(test::DOPISANE_KROKOW.size())});
            QVERIFY(!QFileInfo::exists(zachowany));
        } else {
            // Written no more: the rewritten file is the other program's
            // page alone (the cut is seen before the next call), and four
            // bytes written into the editor's stay (the reading back sees
            // them). The content from before the save is kept whole.
            QCOMPARE(*skutek, test::SkutekZmiany::Zrobiona);
            QCOMPARE(teksty, QStringList{komunikat_przerwania(plik_, zachowany)});
            if (z == ZmianaPliku::Przepisz)
                QCOMPARE(test::czytaj(plik_), test::ZASTEPCZY_KROKOW);
            else
                QCOMPARE(test::czytaj(plik_).mid(test::NADPISANE_OD, test::ZAMIANA_KROKOW.size()), test::ZAMIANA_KROKOW);
            QCOMPARE(test::czytaj(zachowany), stary);
        }
        // One file under both names.
        QCOMPARE(test::czytaj(drugi_), test::czytaj(plik_));
        // The next save asks exactly when the file holds other bytes than
        // the editor's.
        const bool inne = test::czytaj(plik_) != tekst;
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDNO);
        wpisz(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(!komunikaty_->teksty().isEmpty() && komunikaty_->teksty()[0].contains(ZMIENIONY_W_MIEJSCU), inne);
    }

    // The copy of the old content cannot get a free kept name (the folder
    // refuses new names): the message names it where it is, whole.
    void kopia_pod_ukryta_nazwa()
    {
        TSynEdit *e = przygotuj_strone(EAGAIN);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray stary = test::czytaj(plik_);
        o.dokumenty->blad_kroku_pliku = [](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Dzierzawa)
                return EAGAIN;
            return (k == KrokPliku::BezZastapienia || k == KrokPliku::Dowiazanie) && s.contains(QStringLiteral("(zachowany"))
                       ? EACCES
                       : 0;
        };
        po_zapisie(W_NADPISYWANEJ, [&] { QCOMPARE(test::zmien_plik(ZmianaPliku::Przepisz, plik_), test::SkutekZmiany::Zrobiona); });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(plik_), test::ZASTEPCZY_KROKOW);
        QCOMPARE(ukryte().size(), 1);
        const QString kopia = folder_->filePath(ukryte().front());
        QCOMPARE(komunikaty_->teksty(), QStringList{komunikat_przerwania(plik_, kopia)});
        QCOMPARE(test::czytaj(kopia), stary);
    }

    // Another program appends twice while the editor appends its text:
    // once between two of its calls, once after its last. Both runs stay
    // behind the text, in their order, and the message counts them.
    void dopisane_dwa_razy()
    {
        TSynEdit *e = przygotuj_strone(EAGAIN);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        const QByteArray drugie = "<p>drugi dopisek</p>\n";
        po_zapisie(W_DOPISYWANEJ, [&] { QCOMPARE(test::zmien_plik(ZmianaPliku::Dopisz, plik_), test::SkutekZmiany::Zrobiona); });
        // After the last call, right before the file is synced.
        o.dokumenty->przed_krokiem_pliku = [&, raz = false](KrokPliku k, const QString &s) mutable {
            if (k == KrokPliku::Synchronizacja && s == plik_ && !raz) {
                raz = true;
                QFile f(plik_);
                QVERIFY(f.open(QIODevice::Append));
                QCOMPARE(f.write(drugie), drugie.size());
            }
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->po_kroku_pliku = nullptr;
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(!e->Modified());
        QCOMPARE(test::czytaj(plik_), tekst + test::DOPISANE_KROKOW + drugie);
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Plik '") + plik_
                                                    + QStringLiteral("' został zapisany, ale w czasie zapisywania inny "
                                                                     "program dopisał do niego dane (bajtów: %1).\r\nDane "
                                                                     "te zostały zachowane na końcu pliku, za tekstem "
                                                                     "dokumentu.")
                                                          .arg(test::DOPISANE_KROKOW.size() + drugie.size())});
        QCOMPARE(ukryte(), QStringList());
    }

    // While the save asks whether to write over another program's change,
    // the file is not held: another program opens it without waiting.
    void dzierzawa_puszczona_na_czas_pytania()
    {
        TSynEdit *e = przygotuj_strone(0);
        QVERIFY(e);
        TForm1 &o = *okno_;
        // Right before the lease is taken: the last look asks.
        o.dokumenty->przed_krokiem_pliku = [&, raz = false](KrokPliku k, const QString &) mutable {
            if (k == KrokPliku::Dzierzawa && !raz) {
                raz = true;
                QCOMPARE(test::zmien_plik(ZmianaPliku::Dopisz, plik_), test::SkutekZmiany::Zrobiona);
            }
        };
        const QByteArray po_zmianie = test::czytaj(plik_) + test::DOPISANE_KROKOW;
        int otwarty = -2;
        platform::ObslugaKomunikatu rejestrator;
        rejestrator = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
            if (k.tekst.contains(ZMIENIONY_W_MIEJSCU)) {
                const int fd = test::otworz_bez_czekania(plik_, O_WRONLY | O_APPEND);
                otwarty = fd >= 0 ? 0 : errno;
                if (fd >= 0)
                    ::close(fd);
            }
            return rejestrator(k);
        });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(rejestrator); });
        komunikaty_->ustaw_domyslna(platform::IDNO);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QCOMPARE(otwarty, 0);
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(plik_), po_zmianie);
    }

    // The lease taken back during the write (as the system does once a
    // program has waited for it long enough) and the file written into
    // meanwhile: the file is read back, and the write stops there.
    void dzierzawa_odebrana_w_czasie_zapisu()
    {
        TSynEdit *e = przygotuj_strone(0);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray stary = test::czytaj(plik_);
        po_zapisie(W_NADPISYWANEJ + 1, [&] {
            // The editor's descriptor of the file: the only one, or the
            // lease would not have been granted.
            const QString cel = QFileInfo(plik_).canonicalFilePath();
            int fd = -1;
            for (const QFileInfo &i : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
                if (i.symLinkTarget() == cel)
                    fd = i.fileName().toInt();
            QVERIFY(fd >= 0);
            QCOMPARE(::fcntl(fd, F_GETLEASE), F_WRLCK);
            QCOMPARE(::fcntl(fd, F_SETLEASE, F_UNLCK), 0);
            QCOMPARE(test::zmien_plik(ZmianaPliku::Nadpisz, plik_), test::SkutekZmiany::Zrobiona);
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->po_kroku_pliku = nullptr;
        const QString zachowany = folder_->filePath(QStringLiteral("strona (zachowany).html"));
        QCOMPARE(komunikaty_->teksty(), QStringList{komunikat_przerwania(plik_, zachowany)});
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(plik_).mid(test::NADPISANE_OD, test::ZAMIANA_KROKOW.size()), test::ZAMIANA_KROKOW);
        QCOMPARE(test::czytaj(zachowany), stary);
    }

    // The set-up of a page another program holds open (an indexer, a
    // viewer: the system then grants no lease), rewritten by a real shell
    // as `slow_command > page` does: cut during the editor's write, its
    // page written only once the save has ended. The editor writes no more
    // after the cut: the page ends whole, the document stays unsaved, and
    // the content from before the save is kept whole.
    void prawdziwy_program_przepisuje_otwarty_plik()
    {
        TSynEdit *e = przygotuj_strone(0);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray stary = test::czytaj(plik_);
        const QString sh = QStringLiteral("sh"), c = QStringLiteral("-c");
        QProcess trzyma, przepisuje;
        trzyma.start(sh, {c, QStringLiteral("exec 3<\"$1\"; echo otwarty; exec sleep 3000"), sh, plik_});
        const auto zakoncz = qScopeGuard([&] {
            trzyma.kill();
            trzyma.waitForFinished();
            przepisuje.kill();
            przepisuje.waitForFinished();
        });
        QVERIFY(marlune::testy::czekaj_na_wiersz(trzyma));
        po_zapisie(W_NADPISYWANEJ, [&] {
            przepisuje.start(sh, {c, QStringLiteral("exec 4>\"$1\"; echo obciety; read x; printf '%s' \"$2\" >&4"), sh,
                                  plik_, QString::fromUtf8(test::ZASTEPCZY_KROKOW)});
            QVERIFY(marlune::testy::czekaj_na_wiersz(przepisuje));
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->po_kroku_pliku = nullptr;
        przepisuje.write("\n");
        przepisuje.closeWriteChannel();
        QVERIFY(marlune::testy::czekaj_na_koniec(przepisuje));
        QCOMPARE(przepisuje.exitCode(), 0);
        const QString zachowany = folder_->filePath(QStringLiteral("strona (zachowany).html"));
        QCOMPARE(komunikaty_->teksty(), QStringList{komunikat_przerwania(plik_, zachowany)});
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(plik_), test::ZASTEPCZY_KROKOW);
        QCOMPARE(test::czytaj(zachowany), stary);
        QCOMPARE(ukryte(), QStringList());
    }

    // The copy of the old content, made before the first byte is written
    // over, cannot be made: nothing is written, and the message says why.
    void kopia_starej_tresci_nieudana()
    {
        TSynEdit *e = przygotuj_strone(0);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray stary = test::czytaj(plik_);
        o.dokumenty->blad_kroku_pliku = [](KrokPliku k, const QString &s) {
            return k == KrokPliku::Zapis && QFileInfo(s).fileName().startsWith(QLatin1Char('.')) ? ENOSPC : 0;
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można zapisać pliku '") + plik_
                                                    + QStringLiteral("'.\r\nBrak miejsca na dysku.")});
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(plik_), stary);
        QCOMPARE(ukryte(), QStringList());
    }

    // A program that opens the file while the editor writes it in place
    // (a shell appending a line) waits until the write has ended, then
    // appends behind the editor's text; the save says nothing of it, and
    // the next save asks.
    void inny_program_czeka_na_koniec_zapisu()
    {
        TSynEdit *e = przygotuj_strone(0);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(plik_).constData(), &st), 0);
        const QString lease = QStringLiteral(":%1 ").arg(st.st_ino);
        QProcess inny;
        bool czeka = false;
        po_zapisie(W_NADPISYWANEJ, [&] {
            inny.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '<p>inny program</p>\\n' >> \"$1\""),
                                              QStringLiteral("sh"), plik_});
            // Until the system holds it back for the editor's lease.
            const QDeadlineTimer termin(marlune::testy::limit_ms(marlune::testy::CZAS_POTOMKA_MS));
            while (!czeka && !termin.hasExpired() && inny.state() != QProcess::NotRunning) {
                const QStringList blokady = QString::fromLatin1(test::czytaj(QStringLiteral("/proc/locks"))).split(QLatin1Char('\n'));
                czeka = std::any_of(blokady.begin(), blokady.end(), [&](const QString &w) {
                    return w.contains(QStringLiteral("LEASE  BREAKING")) && w.contains(lease);
                });
                if (!czeka)
                    QThread::msleep(1);
            }
        });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->po_kroku_pliku = nullptr;
        QVERIFY2(czeka, qPrintable(marlune::testy::opis_potomka(inny)));
        QVERIFY(marlune::testy::czekaj_na_koniec(inny));
        QCOMPARE(inny.exitCode(), 0);
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QVERIFY(!e->Modified());
        QCOMPARE(test::czytaj(plik_), tekst + test::DOPISANE_KROKOW);
        QCOMPARE(test::czytaj(drugi_), tekst + test::DOPISANE_KROKOW);
        wpisz(QStringLiteral("x"));
        komunikaty_->ustaw_domyslna(platform::IDNO);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].contains(ZMIENIONY_W_MIEJSCU));
    }

    // Without a lease, another program writes into the part of the file
    // the editor has not written over yet, between two of its calls,
    // keeping the file's size (its change time moves). The look before the
    // next call sees it: the write stops there, the other program's bytes
    // stay, and the content from before the save is kept whole.
    void zmiana_tego_samego_rozmiaru_przed_wywolaniem()
    {
        TSynEdit *e = przygotuj_strone(EAGAIN);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QByteArray stary = test::czytaj(plik_);
        const QByteArray obce = "<p>inny program</p>";
        // Past the first call's bytes, in the old page.
        const off_t gdzie = 3 * PORCJA_W_MIEJSCU / 2;
        std::optional<test::SkutekZmiany> skutek;
        // Once the stat after the editor's first call is taken: only the
        // look before its second one can see the change.
        o.dokumenty->po_kroku_pliku = [&, zapisy = 0](KrokPliku k, const QString &s) mutable {
            if (s != plik_)
                return;
            zapisy += k == KrokPliku::Zapis;
            if (k == KrokPliku::Stat && zapisy == 1 && !skutek)
                skutek = test::nadpisz_w_pliku(plik_, gdzie, obce);
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->po_kroku_pliku = nullptr;
        QVERIFY(skutek);
        QCOMPARE(*skutek, test::SkutekZmiany::Zrobiona);
        const QString zachowany = folder_->filePath(QStringLiteral("strona (zachowany).html"));
        QCOMPARE(komunikaty_->teksty(), QStringList{komunikat_przerwania(plik_, zachowany)});
        QVERIFY(e->Modified());
        QCOMPARE(test::czytaj(plik_).mid(gdzie, obce.size()), obce);
        QCOMPARE(test::czytaj(zachowany), stary);
        QCOMPARE(ukryte(), QStringList());
    }

    // A page that begins with the UTF-8 mark, made shorter and written in
    // place without a lease (nor with one): cut to the mark and the text
    // together, it is saved whole, and nothing is taken for another
    // program's change.
    void krotsza_strona_ze_znacznikiem_bom_data() { z_dzierzawa_i_bez(); }

    void krotsza_strona_ze_znacznikiem_bom()
    {
        QFETCH(int, dzierzawa);
        folder_ = std::make_unique<QTemporaryDir>(sciezka(QStringLiteral("wm-XXXXXX")));
        plik_ = folder_->filePath(QStringLiteral("strona.html"));
        drugi_ = folder_->filePath(QStringLiteral("druga_nazwa.html"));
        const QByteArray bom("\xEF\xBB\xBF");
        QVERIFY(test::zapisz(plik_, bom + "<meta charset=\"utf-8\">\n<p>pierwszy</p>\n<p>drugi akapit</p>\n"));
        QCOMPARE(::link(QFile::encodeName(plik_).constData(), QFile::encodeName(drugi_).constData()), 0);
        TForm1 &o = *okno_;
        QCOMPARE(otworz_plik_w_karcie(o, plik_), WynikOtwarcia::Otwarty);
        o.dokumenty->blad_kroku_pliku = [dzierzawa](KrokPliku k, const QString &) {
            return k == KrokPliku::Dzierzawa ? dzierzawa : 0;
        };
        TSynEdit *e = o.aktywny_edytor();
        e->setSelection(2, 0, 3, 0);
        e->setSelText(QString());
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        QCOMPARE(tekst, QByteArray("<meta charset=\"utf-8\">\n<p>pierwszy</p>\n"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QVERIFY(!e->Modified());
        QCOMPARE(test::czytaj(plik_), bom + tekst);
        QCOMPARE(test::czytaj(drugi_), bom + tekst);
        QCOMPARE(ukryte(), QStringList());
    }

    // The file written in place is synced after its last write and before
    // the copy of its old content goes: a power cut after the save said so
    // leaves the new text whole, never half of it with no copy beside.
    void synchronizacja_przed_usunieciem_kopii_data() { z_dzierzawa_i_bez(); }

    void synchronizacja_przed_usunieciem_kopii()
    {
        QFETCH(int, dzierzawa);
        TSynEdit *e = przygotuj_strone(dzierzawa);
        QVERIFY(e);
        TForm1 &o = *okno_;
        QStringList kroki;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            if (s == plik_ && (k == KrokPliku::Zapis || k == KrokPliku::Synchronizacja))
                kroki << (k == KrokPliku::Zapis ? QStringLiteral("zapis") : QStringLiteral("synchronizacja"));
            else if (k == KrokPliku::Usuniecie && QFileInfo(s).fileName().startsWith(QStringLiteral(".strona.html.")))
                kroki << QStringLiteral("usunięcie kopii");
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(!e->Modified());
        QCOMPARE(komunikaty_->teksty(), QStringList());
        const qsizetype kopia = kroki.indexOf(QStringLiteral("usunięcie kopii"));
        QVERIFY2(kopia > 0, qPrintable(kroki.join(QLatin1Char(','))));
        QCOMPARE(kroki.mid(kopia - 2), (QStringList{QStringLiteral("zapis"), QStringLiteral("synchronizacja"),
                                                    QStringLiteral("usunięcie kopii")}));
    }
};

MARLUNE_TEST_MAIN(TestZapisWMiejscu)
#include "test_zapis_w_miejscu.moc"
