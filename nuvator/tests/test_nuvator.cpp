#include "ProgramTestow.h"

#include "Unit1.h"
#include "helper_nuvator.h"
#include "klucz_testowy.h"

#include "komunikat.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace nuvator;

namespace {

// Compared letter for letter with what the window shows, so a change of a text there must be made
// here too.
const QString kom_blad = QStringLiteral("Nie udało się pobrać pliku instalatora programu.");
const QString kom_ponowic = kom_blad + QStringLiteral("\nSpróbować ponownie?");
const QString kom_podpis = QStringLiteral("Pobrany plik instalatora nie ma prawidłowego podpisu "
                                          "wydawcy programu. Plik został usunięty i nie zostanie "
                                          "uruchomiony.");
const QString kom_uruchomienie = QStringLiteral("Nie udało się uruchomić programu instalacyjnego.");

} // namespace

// The private slots are the tests, and a slot ending in _data gives the rows for its namesake. The
// paths are set in initTestCase and stay the same for the whole run; serwer_ is made when needed
// and dropped in cleanup.
class TestNuvator : public QObject {
    Q_OBJECT

    QTemporaryDir katalog_;
    QString witryna_;     // the site's files
    QString tymczasowy_;  // where the updater makes its private folder
    QString wynik_;       // what the stand-in installer writes
    QString zastepcy_;    // stand-in programs
    // Declared after katalog_, so it is destroyed, and the server stopped, before the folder it
    // serves is removed.
    std::unique_ptr<testy::SerwerHttp> serwer_;
    // Unique, so the end mode never meets anything the test did not start.
    QString nazwa_ = QStringLiteral("Probny%1").arg(QCoreApplication::applicationPid());

    Konfiguracja konfiguracja(const QStringList &argumenty, const QString &strona)
    {
        Konfiguracja k;
        k.argumenty = argumenty;
        const QString nazwa = nazwa_;
        k.nazwa_dla_id = [nazwa](const QString &id) {
            if (id == QLatin1String("1"))
                return QStringLiteral("Marlune");
            if (id == QLatin1String("7"))
                return nazwa;
            return QString();
        };
        k.strona_www = strona;
        // Must belong to the private key initTestCase signs with, or even the "ok" scenario is
        // refused.
        k.klucz_wydawcy = QByteArray(klucz_testowy_pem);
        k.folder_programu = QCoreApplication::applicationDirPath();
        k.folder_tymczasowy = tymczasowy_;
        // Shorter than the defaults of 30000 and 5000 ms, so that a test that runs into a limit
        // ends soon.
        k.limit_oczekiwania_ms = 3000;
        k.limit_zakonczenia_ms = 500;
        return k;
    }

    // Starts the site on first use in a test: the "krotki" folder counts
    // requests, so every test gets a fresh one.
    QString strona(const QString &scenariusz)
    {
        if (scenariusz == QLatin1String("nieosiagalny"))
            return QStringLiteral("http://127.0.0.1:%1").arg(testy::wolny_port());
        if (!serwer_) {
            serwer_ = std::make_unique<testy::SerwerHttp>();
            // QVERIFY returns without a value and cannot stand in a function that returns QString,
            // so a failed start is only logged.
            if (!serwer_->uruchom(witryna_))
                qWarning("the test web site did not start");
        }
        return serwer_->adres() + u'/' + scenariusz;
    }

    // Publishes `tresc` as the installer of scenario `folder`, signed with
    // `klucz` (no signature when empty), the served file optionally altered.
    void opublikuj(const QString &folder, const QByteArray &tresc, const QByteArray &klucz,
                   const QByteArray &podana = QByteArray())
    {
        // The path follows the address the window builds: site, "/exe/", program name, ".exe".
        const QString plik = witryna_ + u'/' + folder + QStringLiteral("/exe/") + nazwa_
                             + QStringLiteral(".exe");
        // A null podana means that tresc itself is served. The signature below is made over tresc
        // in either case, so a differing podana no longer fits it.
        QVERIFY(testy::zapisz_plik(plik, podana.isNull() ? tresc : podana));
        if (!klucz.isEmpty())
            QVERIFY(testy::zapisz_plik(plik + QStringLiteral(".sig"), testy::podpisz(tresc, klucz)));
    }

    QStringList prywatne_foldery() const
    {
        return QDir(tymczasowy_).entryList({QStringLiteral("nuvator-*")}, QDir::Dirs);
    }

    // Whether a process runs the file (a script's interpreter has its path
    // among its arguments).
    static bool dziala(const QString &plik)
    {
        const QByteArray szukany = QFile::encodeName(plik);
        const QDir procesy(QStringLiteral("/proc"));
        for (const QString &pid : procesy.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile f(procesy.filePath(pid + QStringLiteral("/cmdline")));
            // Arguments in cmdline are separated by zero bytes; splitting there compares whole
            // arguments, so a longer path with the same beginning does not match.
            if (f.open(QIODevice::ReadOnly) && f.readAll().split('\0').contains(szukany))
                return true;
        }
        return false;
    }

    QStringList czytaj_wynik() const
    {
        QFile f(wynik_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The first line is the script's own path, the next ones its arguments; the last newline
        // leaves an empty part, which is dropped.
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(katalog_.isValid());
        witryna_ = katalog_.filePath(QStringLiteral("witryna"));
        // The private folder lands in a path with blanks and Polish letters.
        tymczasowy_ = katalog_.filePath(QStringLiteral("folder z odstępami"));
        wynik_ = katalog_.filePath(QStringLiteral("wynik.txt"));
        zastepcy_ = katalog_.filePath(QStringLiteral("zastepcy"));
        QVERIFY(QDir().mkpath(tymczasowy_));
        QVERIFY(QDir().mkpath(zastepcy_));

        const testy::ParaKluczy wydawca = testy::klucz_testowy();
        QVERIFY(!wydawca.prywatny.isEmpty());
        // 1500 bytes are more than one and less than two kilobytes, so the rounding down shows:
        // the progress bar's maximum must be 1.
        const QByteArray instalator = testy::skrypt_instalatora(wynik_, 1500);
        QCOMPARE(instalator.size(), 1500);
        opublikuj(QStringLiteral("ok"), instalator, wydawca.prywatny);
        opublikuj(QStringLiteral("duzy"), testy::skrypt_instalatora(wynik_, 1048576),
                  wydawca.prywatny);
        QByteArray zmieniony = instalator;
        // Same length and one changed byte, so the size check passes and only the signature can
        // tell.
        zmieniony.replace("exit 0", "exit 1");
        opublikuj(QStringLiteral("zmieniony"), instalator, wydawca.prywatny, zmieniony);
        opublikuj(QStringLiteral("niepodpisany"), instalator, QByteArray());
        // A proper signature, but by a key the window is not given.
        opublikuj(QStringLiteral("obcy"), instalator, testy::nowa_para_kluczy().prywatny);
        // Signed and intact, but starting it fails because its interpreter does not exist. Its 38
        // bytes are less than 1 KB, and the progress bar is still expected to have a maximum of 1.
        opublikuj(QStringLiteral("zly_interpreter"),
                  QByteArray("#!/nie/ma/takiego/interpretera\nexit 0\n"), wydawca.prywatny);
    }

    // Without this a result left by the previous case would pass for a new one.
    void init() { QFile::remove(wynik_); }

    void cleanup()
    {
        serwer_.reset();
        // A started installer keeps its folder after the window is gone, so it is removed here.
        for (const QString &f : prywatne_foldery())
            QDir(tymczasowy_ + u'/' + f).removeRecursively();
    }

    // dalej is what FormCreate returns; an empty komunikat means that no message may appear. tryb
    // is empty when there is no usable argument but "0" for an unknown id, so the mode is expected
    // to be set even when the id is refused.
    void wiersz_polecen_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<bool>("dalej");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<unsigned>("flagi");
        QTest::addColumn<QString>("tryb");
        const QString info = QStringLiteral(
            "Program \"Nuvator\" służy do pobierania najnowszych wersji aplikacji Tavina Orecka."
            "\n\nTen program jest uruchamiany automatycznie z aplikacji, która ma zostać "
            "uaktualniona.");
        const QString nieznany = QStringLiteral("Nie rozpoznano programu, który ma zostać uaktualniony.");
        const unsigned blad = platform::MB_OK | platform::MB_ICONERROR;
        QTest::newRow("bez argumentów") << QStringList{} << false << info
                                        << unsigned(platform::MB_OK | platform::MB_ICONINFORMATION)
                                        << QString();
        QTest::newRow("pusty argument") << QStringList{QString()} << false << info
                                        << unsigned(platform::MB_OK | platform::MB_ICONINFORMATION)
                                        << QString();
        QTest::newRow("nieznany id") << QStringList{"99"} << false << nieznany << blad << "0";
        // Arguments are taken as they are, without trimming: "1 " is neither id 1 nor, further
        // down, mode 1.
        QTest::newRow("id z odstępem") << QStringList{"1 "} << false << nieznany << blad << "0";
        QTest::newRow("tryb zakończenia") << QStringList{"1"} << true << QString() << 0u << "0";
        QTest::newRow("tryb sprawdzenia") << QStringList{"1", "1"} << true << QString() << 0u << "1";
        QTest::newRow("drugi argument 0") << QStringList{"1", "0"} << true << QString() << 0u << "0";
        QTest::newRow("drugi argument 1 z odstępem")
            << QStringList{"1", "1 "} << true << QString() << 0u << "0";
        QTest::newRow("dalsze argumenty pominięte")
            << QStringList{"1", "1", "x"} << true << QString() << 0u << "1";
    }
    void wiersz_polecen()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(bool, dalej);
        QFETCH(QString, komunikat);
        QFETCH(unsigned, flagi);
        QFETCH(QString, tryb);
        platform::RejestratorKomunikatow rejestrator;
        // The window is never shown in this test; the site's address only has to turn up in
        // adres_instalatora.
        TForm1 okno(konfiguracja(argumenty, QStringLiteral("http://witryna.example")));
        QCOMPARE(okno.FormCreate(), dalej);
        QCOMPARE(okno.windowTitle(), QStringLiteral("Nuvator 1.6"));
        if (!komunikat.isEmpty()) {
            QCOMPARE(rejestrator.teksty(), QStringList{komunikat});
            QCOMPARE(rejestrator.ostatni().tytul, QStringLiteral("Nuvator 1.6"));
            QCOMPARE(rejestrator.ostatni().flagi, flagi);
            QCOMPARE(rejestrator.ostatni().wlasciciel, &okno);
        } else {
            QVERIFY(rejestrator.teksty().isEmpty());
        }
        QCOMPARE(okno.tryb_aktualizacji, tryb);
        if (!dalej)
            return;
        QCOMPARE(okno.nazwa_programu, QStringLiteral("Marlune"));
        QCOMPARE(okno.Label2->text(), QStringLiteral("Aktualizowanie programu 'Marlune'"));
        QCOMPARE(okno.Label1->text(),
                 QStringLiteral("Oczekiwanie na zakończenie programu 'Marlune'"));
        QCOMPARE(okno.adres_instalatora, QStringLiteral("http://witryna.example/exe/Marlune.exe"));
        QCOMPARE(okno.Button1->text(), QStringLiteral("Anuluj"));
        QCOMPARE(okno.Button1->accessibleName(), QStringLiteral("Anuluj"));
        QCOMPARE(okno.size(), QSize(398, 126));

        // The download goes to a private folder made for this run.
        QVERIFY(okno.folder_tymczasowy.startsWith(tymczasowy_ + QStringLiteral("/nuvator-")));
        // The trailing slash is part of the value, since the file name follows it directly.
        QVERIFY(okno.folder_tymczasowy.endsWith(u'/'));
        QCOMPARE(okno.sciezka_instalatora, okno.folder_tymczasowy + QStringLiteral("Marlune.exe"));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(okno.folder_tymczasowy).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        // The mask takes in the set-id and sticky bits too, so the mode must be exactly 0700: open
        // to the owner alone.
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QCOMPARE(prywatne_foldery().size(), 1);
    }

    // An empty updater folder must make FormCreate refuse and leave no private folder behind.
    void bez_folderu_programu()
    {
        platform::RejestratorKomunikatow rejestrator;
        Konfiguracja k = konfiguracja({"1"}, QStringLiteral("http://witryna.example"));
        k.folder_programu.clear();
        TForm1 okno(std::move(k));
        QVERIFY(!okno.FormCreate());
        QCOMPARE(rejestrator.teksty(),
                 QStringList{QStringLiteral("Nieprawidłowa ścieżka do folderu programu.")});
        QVERIFY(prywatne_foldery().isEmpty());
    }

    // odpowiedzi are the buttons pressed in the messages, komunikaty the messages expected in
    // order, and maksimum the progress bar's maximum in KB, where -1 leaves the bar unchecked.
    void pobieranie_data()
    {
        QTest::addColumn<QString>("scenariusz");
        QTest::addColumn<QList<int>>("odpowiedzi");
        QTest::addColumn<QStringList>("komunikaty");
        QTest::addColumn<bool>("uruchomiony");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("maksimum");
        QTest::addColumn<bool>("plik"); // the installer file is there at the end
        const QList<int> brak;
        const QString koniec = QStringLiteral("Pobieranie zakończone");
        const QString blad = QStringLiteral("Błąd pobierania");
        // The bar counts whole kilobytes: 1500 bytes give 1, and 1048576 in the next row give
        // 1024.
        QTest::newRow("podpisany, 1500 bajtów") << "ok" << brak << QStringList{} << true << koniec << 1 << true;
        QTest::newRow("podpisany, 1 MiB") << "duzy" << brak << QStringList{} << true << koniec << 1024 << true;
        QTest::newRow("zmieniony") << "zmieniony" << brak << QStringList{kom_podpis} << false
                                   << koniec << 1 << false;
        // The missing .sig file comes back as an empty signature, refused with the same message as
        // a wrong one.
        QTest::newRow("niepodpisany") << "niepodpisany" << brak << QStringList{kom_podpis}
                                      << false << koniec << 1 << false;
        QTest::newRow("podpisany innym kluczem") << "obcy" << brak << QStringList{kom_podpis}
                                                 << false << koniec << 1 << false;
        QTest::newRow("404") << "brak" << brak << QStringList{kom_blad} << false << blad << -1 << false;
        QTest::newRow("strona błędu 404") << "blad" << brak << QStringList{kom_blad} << false
                                          << blad << -1 << false;
        // Without a usable length the download ends as Blad, so no retry is offered, unlike the
        // broken transfers below.
        QTest::newRow("bez Content-Length") << "bezdlugosci" << brak << QStringList{kom_blad}
                                            << false << blad << -1 << false;
        QTest::newRow("Content-Length 0") << "zero" << brak << QStringList{kom_blad} << false
                                          << blad << -1 << false;
        QTest::newRow("serwer nieosiągalny") << "nieosiagalny" << brak << QStringList{kom_blad}
                                             << false << blad << -1 << false;
        // Fewer bytes than announced give Niepelne and the question; after IDYES the second
        // attempt brings the whole file.
        QTest::newRow("przerwane, ponów") << "krotki" << QList<int>{platform::IDYES}
                                          << QStringList{kom_ponowic} << true << koniec << 1 << true;
        QTest::newRow("przerwane, nie ponawiaj") << "krotki" << QList<int>{platform::IDNO}
                                                 << QStringList{kom_ponowic} << false << blad << 1 << false;
        // The download and the signature are good, so the status stays "Pobieranie zakończone" and
        // the file lasts until the window is destroyed.
        QTest::newRow("instalator nie startuje") << "zly_interpreter" << brak
                                                 << QStringList{kom_uruchomienie} << false
                                                 << koniec << 1 << true;
    }
    void pobieranie()
    {
        QFETCH(QString, scenariusz);
        QFETCH(QList<int>, odpowiedzi);
        QFETCH(QStringList, komunikaty);
        QFETCH(bool, uruchomiony);
        QFETCH(QString, status);
        QFETCH(int, maksimum);
        QFETCH(bool, plik);

        platform::RejestratorKomunikatow rejestrator;
        for (int o : odpowiedzi)
            rejestrator.odpowiadaj({o});
        QString sciezka;
        {
            // The second argument "1" selects check mode. The block ends the window's life, after
            // which the folder of an installer that was not started must be gone.
            TForm1 okno(konfiguracja({"7", "1"}, strona(scenariusz)));
            QVERIFY(okno.FormCreate());
            sciezka = okno.sciezka_instalatora;
            // The spy is connected before show(), so no early signal is missed.
            QSignalSpy koniec(&okno, &TForm1::koniec);
            okno.show();
            QVERIFY(koniec.wait(20000));
            QCOMPARE(koniec.size(), 1);
            QCOMPARE(rejestrator.teksty(), komunikaty);
            for (const auto &k : rejestrator.komunikaty()) {
                QCOMPARE(k.tytul, QStringLiteral("Nuvator"));
                QCOMPARE(k.wlasciciel, &okno);
                // Only the bits under 0xF0 are compared, so the icon must be the error one
                // whatever buttons the message has.
                QCOMPARE(k.flagi & 0xF0u, unsigned(platform::MB_ICONERROR));
            }
            QCOMPARE(okno.Label1->text(), status);
            QCOMPARE(okno.Label2->text(),
                     QStringLiteral("Pobieranie instalatora '%1.exe'").arg(nazwa_));
            if (maksimum >= 0) {
                QCOMPARE(okno.ProgressBar1->maximum(), maksimum);
                if (uruchomiony)
                    QCOMPARE(okno.ProgressBar1->value(), maksimum);
            }
            // Only a checked installer is kept, and only while it runs.
            QCOMPARE(QFile::exists(sciezka), plik);
            if (!uruchomiony)
                QVERIFY(!QFile::exists(wynik_));
        }
        if (uruchomiony) {
            // The script renames its finished file into place, so existing means complete.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(wynik_), ::marlune::testy::limit_ms(10000));
            QCOMPARE(czytaj_wynik(), (QStringList{sciezka, QStringLiteral("/SILENT")}));
            // The blank comes from tymczasowy_; together with the check above it proves that the
            // path reached the script in one piece.
            QVERIFY(sciezka.contains(u' '));
            // The window is gone, but its folder must stay because the installer runs from it.
            QCOMPARE(prywatne_foldery().size(), 1);
        } else {
            // An installer is started before the end: it would still run
            // now, or have written its result (looked at in that order).
            QVERIFY(!dziala(sciezka));
            QVERIFY(!QFile::exists(wynik_));
            QVERIFY(prywatne_foldery().isEmpty());
        }
    }

    void blad_zapisu()
    {
        // A file size limit makes the write fail part-way, as a full disk would.
        platform::RejestratorKomunikatow rejestrator;
        rlimit stary {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &stary), 0);
        // SIGXFSZ would end the test process by default; when it is ignored, the write fails with
        // EFBIG instead.
        const auto stara_obsluga = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nowy = stary;
        // 65536 bytes, far below the 1048576 of "duzy". Only the soft limit is lowered, so the old
        // value can be set again without privileges.
        nowy.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &nowy), 0);
        bool zakonczony = false;
        {
            TForm1 okno(konfiguracja({"7", "1"}, strona(QStringLiteral("duzy"))));
            QVERIFY(okno.FormCreate());
            QSignalSpy koniec(&okno, &TForm1::koniec);
            okno.show();
            // The answer is only stored here: a failed QVERIFY returns at once and would leave the
            // limit and the signal handling changed.
            zakonczony = koniec.wait(20000);
            ::setrlimit(RLIMIT_FSIZE, &stary);
            std::signal(SIGXFSZ, stara_obsluga);
            QVERIFY(zakonczony);
            QCOMPARE(okno.Label1->text(), QStringLiteral("Błąd pobierania"));
            QVERIFY(!QFile::exists(okno.sciezka_instalatora));
        }
        // The errno of the failed write must reach the user as the system's own text.
        QCOMPARE(rejestrator.teksty(),
                 QStringList{QStringLiteral("Nie udało się zapisać pliku instalatora programu.\n")
                             + QString::fromLocal8Bit(std::strerror(EFBIG))});
        QVERIFY(!QFile::exists(wynik_));
        QVERIFY(prywatne_foldery().isEmpty());
    }

    void przerwanie_data()
    {
        QTest::addColumn<QString>("sposob");
        QTest::newRow("Anuluj") << "przycisk";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("zamknięcie okna") << "zamkniecie";
    }
    void przerwanie()
    {
        QFETCH(QString, sposob);
        platform::RejestratorKomunikatow rejestrator;
        {
            TForm1 okno(konfiguracja({"7", "1"}, strona(QStringLiteral("wolny"))));
            QVERIFY(okno.FormCreate());
            QSignalSpy koniec(&okno, &TForm1::koniec);
            okno.show();
            // Waits for the first progress text, so that the cancel meets a transfer under way.
            QTRY_VERIFY_WITH_TIMEOUT(okno.Label1->text().startsWith(QStringLiteral("Pobrano ")),
                                     ::marlune::testy::limit_ms(10000));
            QVERIFY(okno.Label1->text().endsWith(QStringLiteral(" KB z 48828 KB")));
            // 50,000,000 bytes / 1024 = 48828.125, and the fraction is dropped.
            QCOMPARE(okno.ProgressBar1->maximum(), 48828);
            if (sposob == QLatin1String("przycisk"))
                okno.Button1->click();
            else if (sposob == QLatin1String("enter"))
                QTest::keyClick(&okno, Qt::Key_Return);
            else
                okno.close();
            // No waiting here: koniec must have been emitted by the time the click, key or close
            // call returns.
            QCOMPARE(koniec.size(), 1);
            QVERIFY(okno.czy_zakonczony());
            // The download stops, long before its 50 MB would have come,
            // and reports back; the ended window acts on nothing it says.
            QTRY_VERIFY_WITH_TIMEOUT(okno.pobieranie_zakonczone(), ::marlune::testy::limit_ms(5000));
        }
        QVERIFY(rejestrator.teksty().isEmpty());
        QVERIFY(!QFile::exists(wynik_));
        QVERIFY(prywatne_foldery().isEmpty());
    }

    void tryb_sprawdzenia_czeka_na_zamkniecie()
    {
        platform::RejestratorKomunikatow rejestrator;
        auto program = testy::uruchom_zastepce(zastepcy_, nazwa_);
        QVERIFY(program);
        TForm1 okno(konfiguracja({"7", "1"}, strona(QStringLiteral("ok"))));
        QVERIFY(okno.FormCreate());
        QSignalSpy koniec(&okno, &TForm1::koniec);
        okno.show();
        // 300 ms lie well within the 3000 ms limit, so the window must still be waiting.
        QTest::qWait(300);
        QCOMPARE(okno.Label1->text(),
                 QStringLiteral("Oczekiwanie na zakończenie programu '%1'").arg(nazwa_));
        program->terminate(); // the editor closes itself a moment after starting us
        QVERIFY(program->waitForFinished(::marlune::testy::limit_ms(5000)));
        QVERIFY(koniec.wait(20000));
        QVERIFY(rejestrator.teksty().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(wynik_), ::marlune::testy::limit_ms(10000));
    }

    void tryb_sprawdzenia_program_nie_konczy_sie()
    {
        platform::RejestratorKomunikatow rejestrator;
        auto program = testy::uruchom_zastepce(zastepcy_, nazwa_);
        QVERIFY(program);
        Konfiguracja k = konfiguracja({"7", "1"}, strona(QStringLiteral("ok")));
        k.limit_oczekiwania_ms = 300;
        TForm1 okno(std::move(k));
        QVERIFY(okno.FormCreate());
        QSignalSpy koniec(&okno, &TForm1::koniec);
        okno.show();
        // The look gives up after its limit and reports back: the window
        // waits for the user; nothing is ended or downloaded.
        QTRY_VERIFY_WITH_TIMEOUT(okno.procesy_sprawdzone(), ::marlune::testy::limit_ms(10000));
        QVERIFY(!okno.pobieranie_rozpoczete());
        QCOMPARE(koniec.size(), 0);
        QVERIFY(rejestrator.teksty().isEmpty());
        QCOMPARE(okno.Label1->text(),
                 QStringLiteral("Oczekiwanie na zakończenie programu '%1'").arg(nazwa_));
        // Check mode must not end the program, even after the time-out.
        QCOMPARE(program->state(), QProcess::Running);
        okno.Button1->click();
        QCOMPARE(koniec.size(), 1);
        program->kill();
        program->waitForFinished(::marlune::testy::limit_ms(5000));
        QVERIFY(!QFile::exists(wynik_));
    }

    void tryb_zakonczenia_data()
    {
        QTest::addColumn<int>("grzecznych");
        QTest::addColumn<bool>("uparty");
        QTest::newRow("żaden nie działa") << 0 << false;
        QTest::newRow("dwa działają") << 2 << false;
        QTest::newRow("jeden ignoruje SIGTERM") << 1 << true;
    }
    void tryb_zakonczenia()
    {
        QFETCH(int, grzecznych);
        QFETCH(bool, uparty);
        platform::RejestratorKomunikatow rejestrator;
        std::vector<std::unique_ptr<QProcess>> programy;
        // The upper case name here and the lower case one below prove that running programs are
        // matched without regard to case.
        const QStringList nazwy{nazwa_, nazwa_.toUpper()};
        for (int i = 0; i < grzecznych; ++i)
            programy.push_back(testy::uruchom_zastepce(zastepcy_, nazwy[i]));
        if (uparty)
            programy.push_back(testy::uruchom_zastepce(zastepcy_, nazwa_.toLower(), true));
        for (const auto &p : programy)
            QVERIFY(p);
        {
            TForm1 okno(konfiguracja({"7"}, strona(QStringLiteral("ok"))));
            QVERIFY(okno.FormCreate());
            QCOMPARE(okno.tryb_aktualizacji, QStringLiteral("0"));
            QSignalSpy koniec(&okno, &TForm1::koniec);
            okno.show();
            QVERIFY(koniec.wait(20000));
        }
        // QProcess learns of the end through the event loop, so its state may lag behind the
        // koniec signal.
        for (const auto &p : programy)
            QTRY_COMPARE_WITH_TIMEOUT(p->state(), QProcess::NotRunning, ::marlune::testy::limit_ms(5000));
        QVERIFY(rejestrator.teksty().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(wynik_), ::marlune::testy::limit_ms(10000));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is declared in a .cpp file.
MARLUNE_TEST_MAIN(TestNuvator)
#include "test_nuvator.moc"
