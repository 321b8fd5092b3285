// A file written in place (it has a second hard link), its bytes put out in
// several write calls, while another program changes it between two of
// them: it appends, rewrites it with truncation (as a shell's ">" does) or
// rewrites four bytes in place. With a write lease the other program is
// kept out until the write has ended, and then goes on; without one (none
// granted: EAGAIN, as while another program holds the file open; EACCES,
// as for a file of another owner) the file is read back once written:
// appended bytes stay behind the text and the message counts them, and a
// file rewritten or written into is kept beside as it then stood before
// the text is written again. A kept copy that cannot be made stops the
// save with a message and leaves nothing half made; so does the copy of
// the old content. A real program that opens the file during the write
// waits for its end.
#include "InnyProgram.h"
#include "documents/Wewnetrzne.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include "ProgramTestow.h"

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;
using test::ZmianaPliku;

namespace {

// The write calls' size: the page goes out in four, the text added at its
// end in three more.
constexpr qsizetype PORCJA_W_MIEJSCU = 16 << 10;
// The other program acts before this write call over the file (from 0):
// in the part written over the old bytes, or in the part appended.
constexpr int W_NADPISYWANEJ = 1, W_DOPISYWANEJ = 5;

QByteArray strona_w_miejscu(qsizetype rozmiar)
{
    QByteArray b("<meta charset=\"utf-8\">\n");
    for (int i = 0; b.size() < rozmiar; ++i)
        b += "<p>wiersz " + QByteArray::number(i) + " strony zapisywanej w miejscu</p>\n";
    return b;
}

const QString ZMIENIONY_W_MIEJSCU = QStringLiteral("został zmieniony przez inny program");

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

    // Runs `dzialanie` right before write call `ktory` over the file.
    void przed_zapisem(int ktory, std::function<void()> dzialanie)
    {
        okno_->dokumenty->przed_krokiem_pliku = [this, ktory, dzialanie, n = 0](KrokPliku k, const QString &s) mutable {
            if (k == KrokPliku::Zapis && s == plik_ && n++ == ktory)
                dzialanie();
        };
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
        std::optional<test::SkutekZmiany> skutek;
        przed_zapisem(ktory, [&] { skutek = test::zmien_plik(z, plik_); });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QVERIFY(skutek);
        const QStringList teksty = komunikaty_->teksty();
        QVERIFY2(!e->Modified(), qPrintable(teksty.join(QLatin1Char('|'))));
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
            // The file as the other program left it, with what the editor
            // had written by then, is kept beside; the text is written
            // again.
            QCOMPARE(*skutek, test::SkutekZmiany::Zrobiona);
            QCOMPARE(test::czytaj(plik_), tekst);
            QCOMPARE(teksty, QStringList{QStringLiteral("Plik '") + plik_
                                         + QStringLiteral("' został zapisany, ale w czasie zapisywania inny program "
                                                          "zmienił jego zawartość.\r\nZawartość pliku po tej zmianie, "
                                                          "zmieszana z częścią tekstu z edytora, została zachowana w "
                                                          "pliku '")
                                         + zachowany + QStringLiteral("'.")});
            const QByteArray b = test::czytaj(zachowany);
            if (z == ZmianaPliku::Przepisz)
                QVERIFY(b.startsWith(test::ZASTEPCZY_KROKOW));
            else
                QCOMPARE(b.mid(test::NADPISANE_OD, test::ZAMIANA_KROKOW.size()), test::ZAMIANA_KROKOW);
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

    // Another program's change that no kept copy can hold (too little free
    // space for it): the save stops there, says so and what the file holds,
    // and leaves no part of a copy.
    void kopia_zmiany_nieudana_data()
    {
        QTest::addColumn<int>("krok");
        QTest::newRow("nowy plik") << int(KrokPliku::Utworzenie);
        QTest::newRow("zapis") << int(KrokPliku::Zapis);
    }

    void kopia_zmiany_nieudana()
    {
        QFETCH(int, krok);
        TSynEdit *e = przygotuj_strone(EAGAIN);
        QVERIFY(e);
        TForm1 &o = *okno_;
        o.dokumenty->blad_kroku_pliku = [krok](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Dzierzawa)
                return EAGAIN;
            return int(k) == krok && s.contains(QStringLiteral("(zachowany")) ? ENOSPC : 0;
        };
        przed_zapisem(W_NADPISYWANEJ, [&] { QCOMPARE(test::zmien_plik(ZmianaPliku::Przepisz, plik_), test::SkutekZmiany::Zrobiona); });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać pliku '") + plik_
                             + QStringLiteral("'.\r\nW czasie zapisywania inny program zmieniał zawartość tego pliku. "
                                              "Plik zawiera teraz zmiany wprowadzone przez inny program i część "
                                              "tekstu z edytora.\r\nNie można zachować jej w osobnym pliku: Brak "
                                              "miejsca na dysku.")});
        QVERIFY(e->Modified());
        QVERIFY(test::czytaj(plik_).startsWith(test::ZASTEPCZY_KROKOW));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("druga_nazwa.html"), QStringLiteral("strona.html")}));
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
        przed_zapisem(W_NADPISYWANEJ, [&] {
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
        o.dokumenty->przed_krokiem_pliku = nullptr;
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
};

MARLUNE_TEST_MAIN(TestZapisWMiejscu)
#include "test_zapis_w_miejscu.moc"
