// One editor per user: a later start, a real second process running the
// program entry, hands its parameters to the running instance (this test
// process, with its main window) and ends. Also the block's layout, the
// text limits, a crashed instance's leftovers and a hung instance.
#include "Srodowisko.h"
#include "documents/Dokumenty.h"
#include "shell/JednaKopia.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <dialogi.h>
#include <komunikat.h>
#include <QDialog>
#include <memory>

using namespace marlune;

namespace {

QProcessEnvironment srodowisko_procesu()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

class TestJednejKopii : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<JednaKopia> kopia;
    QTemporaryDir pliki;
    platform::ObslugaDialogu poprzednia_obsluga;

    QString plik(const QString &nazwa, const QByteArray &tresc = "<p>tekst</p>")
    {
        QFile f(pliki.filePath(nazwa));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(tresc);
        return f.fileName();
    }

    // A second start of the program with these parameters; it must end by
    // itself once the running instance has handled them.
    void drugi_start(const QStringList &parametry, const QString &katalog = QString())
    {
        QProcess p;
        p.setProcessEnvironment(srodowisko_procesu());
        if (!katalog.isEmpty())
            p.setWorkingDirectory(katalog);
        p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--drugi-start")} + parametry);
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 30000);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // It created no window of its own: the program entry reports the
        // handlers still to build only when it makes its main window.
        QVERIFY(!p.readAllStandardError().contains("unbound handler"));
    }

    QStringList sciezki_kart() const
    {
        QStringList s;
        for (int i = 0; i < okno->PageControl1->count(); ++i)
            s << okno->sciezki_kart.at(std::size_t(i));
        return s;
    }

private slots:
    void init()
    {
        // The encoding question of a file without a declaration: closed,
        // which leaves UTF-8.
        poprzednia_obsluga = platform::ustaw_obsluge_dialogow([](QDialog *) { return int(QDialog::Rejected); });
        komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        usun_z_rejestru_Marlune(klucz_glowny, USTAWIENIE_WIELU_KOPII);
        okno = std::make_unique<TForm1>();
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        kopia = std::make_unique<JednaKopia>();
        QVERIFY(opublikuj_okno(*kopia, *okno));
        komunikaty->wyczysc();
    }
    void cleanup()
    {
        kopia.reset();
        okno.reset();
        komunikaty.reset();
        platform::ustaw_obsluge_dialogow(poprzednia_obsluga);
    }

    // --- the text of the block ------------------------------------------------

    void tekst_parametrow_data()
    {
        QTest::addColumn<QStringList>("parametry");
        QTest::addColumn<QByteArray>("tekst");
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("two") << QStringList{"/a.html", "/b c.css"} << QByteArray("/a.html\r\n/b c.css\r\n");
        QTest::newRow("UTF-8") << QStringList{"/źdźbło.html"} << QByteArray("/\xc5\xba" "d\xc5\xba" "b\xc5\x82o.html\r\n");
        QTest::newRow("exactly 1023 bytes") << QStringList{QString(1021, 'x')} << QByteArray(1021, 'x') + "\r\n";
        QTest::newRow("one byte more: left out") << QStringList{QString(1022, 'x')} << QByteArray();
        QTest::newRow("whole lines only") << QStringList{"a", QString(1020, 'x'), "b"} << QByteArray("a\r\n");
        QTest::newRow("multi-byte, 1022 bytes fit")
            << QStringList{QString(510, QChar(0x0105))} << QString(510, QChar(0x0105)).toUtf8() + "\r\n";
        QTest::newRow("a multi-byte character is never cut")
            << QStringList{QString(511, QChar(0x0105))} << QByteArray();
    }
    void tekst_parametrow()
    {
        QFETCH(QStringList, parametry);
        QFETCH(QByteArray, tekst);
        QCOMPARE(marlune::tekst_parametrow(parametry), tekst);
        QVERIFY(tekst.size() <= ROZMIAR_TEKSTU - 1);
    }

    void pierwsza_sciezka_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QString>("sciezka");
        QTest::newRow("three lines") << QByteArray("/a\r\n/b\r\n/c\r\n") << "/a";
        QTest::newRow("no line break") << QByteArray("/a") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("an empty first parameter") << QByteArray("\r\n/b\r\n") << QString();
        QTest::newRow("UTF-8") << QByteArray("/\xc4\x85.html\r\n") << QStringLiteral("/ą.html");
    }
    void pierwsza_sciezka()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QString, sciezka);
        QCOMPARE(marlune::pierwsza_sciezka(tekst), sciezka);
    }

    // The block as a later start finds it.
    void uklad_bloku()
    {
        QSharedMemory blok;
        blok.setNativeKey(kopia->sciezka_bloku());
        QVERIFY(blok.attach(QSharedMemory::ReadOnly));
        QCOMPARE(blok.size(), qsizetype(ROZMIAR_BLOKU));
        const auto *d = static_cast<const uchar *>(blok.constData());
        QCOMPARE(qFromLittleEndian<quint32>(d), quint32(okno->winId()));
        QCOMPARE(qFromLittleEndian<quint32>(d + 4), 0u);
        const double czas = std::bit_cast<double>(qFromLittleEndian<quint64>(d + 8));
        QVERIFY(qAbs(czas - marlune::czas_bloku(QDateTime::currentDateTime())) < 1.0 / 24 / 60);
        for (int i = 0; i < ROZMIAR_TEKSTU; ++i)
            QCOMPARE(d[POCZATEK_TEKSTU + i], uchar(0));

        const QString a = plik(QStringLiteral("a.html"));
        drugi_start({a, QStringLiteral("/b.html")});
        QCOMPARE(kopia->pobierz_przekazane_pliki(), (a + QStringLiteral("\r\n/b.html\r\n")).toUtf8());
        blok.detach();
    }

    void czas_bloku_data()
    {
        QTest::addColumn<QDateTime>("czas");
        QTest::addColumn<double>("dni");
        QTest::newRow("the day itself") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon of 1 January 1900") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << 2.5;
        QTest::newRow("2024-02-29 06:00") << QDateTime(QDate(2024, 2, 29), QTime(6, 0)) << 45351.25;
    }
    void czas_bloku()
    {
        QFETCH(QDateTime, czas);
        QFETCH(double, dni);
        QCOMPARE(marlune::czas_bloku(czas), dni);
    }

    // Only the same user reaches the block and the socket.
    void tylko_ten_sam_uzytkownik()
    {
        const QFileInfo folder(QFileInfo(kopia->sciezka_gniazda()).path());
        QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QCOMPARE(folder.absoluteFilePath(), QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
        const QFileInfo gniazdo(kopia->sciezka_gniazda());
        QVERIFY(gniazdo.exists());
        QCOMPARE(gniazdo.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // --- hand-over between two processes ------------------------------------

    void okno_wraca_data()
    {
        QTest::addColumn<QString>("stan");
        QTest::newRow("minimised") << "min";
        QTest::newRow("maximised, then minimised: back normal") << "max-min";
        QTest::newRow("hidden") << "ukryte";
    }
    void okno_wraca()
    {
        QFETCH(QString, stan);
        if (stan == QLatin1String("min")) {
            okno->showMinimized();
        } else if (stan == QLatin1String("max-min")) {
            okno->showMaximized();
            okno->showMinimized();
        } else {
            okno->hide();
        }
        const QString a = plik(QStringLiteral("wraca.html"), "<p>wraca</p>");
        drugi_start({a});
        QVERIFY(okno->isVisible());
        QVERIFY(!okno->isMinimized());
        QVERIFY(!okno->isMaximized());
        // The untouched untitled tab takes the file.
        QCOMPARE(sciezki_kart(), QStringList{a});
        QCOMPARE(okno->SynEdit1->Text(), QStringLiteral("<p>wraca</p>"));
        QVERIFY(std::find(okno->slad_polecen.begin(), okno->slad_polecen.end(), QStringLiteral("1:850"))
                != okno->slad_polecen.end());
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    void tylko_pierwsza_sciezka()
    {
        const QString a = plik(QStringLiteral("pierwszy.html"));
        const QString b = plik(QStringLiteral("drugi.html"));
        const QString c = plik(QStringLiteral("trzeci.html"));
        drugi_start({a, b, c});
        QCOMPARE(sciezki_kart(), QStringList{a});
        QCOMPARE(okno->biezacy_plik, a);
    }

    // A file that is open already: its tab comes up with its unsaved changes.
    void plik_juz_otwarty()
    {
        const QString a = plik(QStringLiteral("otwarty.html"), "<p>z dysku</p>");
        const QString b = plik(QStringLiteral("inny.html"));
        QCOMPARE(otworz_plik_w_karcie(*okno, a), WynikOtwarcia::Otwarty);
        okno->aktywny_edytor()->setTextAll(QStringLiteral("<p>zmiana</p>"));
        okno->aktywny_edytor()->setModified(true);
        QCOMPARE(otworz_plik_w_karcie(*okno, b), WynikOtwarcia::Otwarty);
        QCOMPARE(okno->PageControl1->currentIndex(), 1);

        drugi_start({a});
        QCOMPARE(okno->PageControl1->count(), 2);
        QCOMPARE(okno->PageControl1->currentIndex(), 0);
        QCOMPARE(okno->biezacy_plik, a);
        QCOMPARE(okno->aktywny_edytor()->Text(), QStringLiteral("<p>zmiana</p>"));
        QVERIFY(okno->aktywny_edytor()->Modified());
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    // A dialog of another command is open: the handed-over file waits for
    // it, so that command cannot write into the newly opened tab.
    void czeka_na_otwarty_dialog()
    {
        const QString a = plik(QStringLiteral("po_dialogu.html"));
        QDialog dialog(okno.get());
        dialog.setModal(true);
        dialog.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
        DefaultHandler(*okno, QFile::encodeName(a) + "\r\n");
        QTest::qWait(500);
        QVERIFY(!sciezki_kart().contains(a));
        dialog.accept();
        QTRY_COMPARE(okno->biezacy_plik, a);
        QCOMPARE(sciezki_kart().count(a), 1);
    }

    void bez_parametrow()
    {
        okno->showMinimized();
        QSignalSpy przekazania(kopia.get(), &JednaKopia::przekazanie);
        drugi_start({});
        QCOMPARE(przekazania.size(), 1);
        QVERIFY(!okno->isMinimized());
        QCOMPARE(okno->PageControl1->count(), 1);
        QCOMPARE(okno->biezacy_plik, QStringLiteral("Bez nazwy"));
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    void sciezka_nie_istnieje()
    {
        const QString brak = pliki.filePath(QStringLiteral("nie ma.html"));
        drugi_start({brak});
        QCOMPARE(komunikaty->teksty(), QStringList{QStringLiteral("Nie można otworzyć pliku '") + brak
                                                   + QStringLiteral("'.")});
        QCOMPARE(komunikaty->ostatni().flagi & 0xF0u, unsigned(platform::MB_ICONERROR));
        QCOMPARE(okno->PageControl1->count(), 1);
        QCOMPARE(okno->biezacy_plik, QStringLiteral("Bez nazwy"));
    }

    // The later start sends full paths: the running instance has another
    // current folder.
    void sciezka_wzgledna()
    {
        const QString a = plik(QStringLiteral("wzgledny.html"));
        QVERIFY(QDir::currentPath() != pliki.path());
        drugi_start({QStringLiteral("wzgledny.html")}, pliki.path());
        QCOMPARE(sciezki_kart(), QStringList{a});
    }

    void wiele_kopii_dozwolone()
    {
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, USTAWIENIE_WIELU_KOPII, QStringLiteral("1")));
        QSignalSpy przekazania(kopia.get(), &JednaKopia::przekazanie);
        QProcess p;
        p.setProcessEnvironment(srodowisko_procesu());
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--drugi-start"), plik(QStringLiteral("x.html"))});
        QVERIFY(p.waitForStarted());
        // A full instance of its own: its window waits for the user.
        QTest::qWait(2000);
        QCOMPARE(p.state(), QProcess::Running);
        QCOMPARE(przekazania.size(), 0);
        p.kill();
        p.waitForFinished();
    }

    // A crashed instance leaves its block and socket behind; the next start
    // finds nobody listening and becomes the running instance itself.
    void porzucony_blok_i_gniazdo()
    {
        kopia.reset();
        QProcess porzucony;
        porzucony.setProcessEnvironment(srodowisko_procesu());
        porzucony.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--porzucony-blok")});
        QVERIFY(porzucony.waitForReadyRead(30000));
        QCOMPARE(porzucony.readLine().trimmed(), QByteArray("gotowy"));
        porzucony.kill();
        QVERIFY(porzucony.waitForFinished());

        // Left behind: the block's key and the socket nobody listens on.
        JednaKopia sprawdzenie;
        QVERIFY(QFileInfo::exists(sprawdzenie.sciezka_bloku()));
        QVERIFY(QFileInfo::exists(sprawdzenie.sciezka_gniazda()));
        {
            QLocalSocket g;
            g.connectToServer(sprawdzenie.sciezka_gniazda());
            QVERIFY(!g.waitForConnected(1000));
            QCOMPARE(g.error(), QLocalSocket::ConnectionRefusedError);
        }

        QProcess nowy;
        nowy.setProcessEnvironment(srodowisko_procesu());
        nowy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--drugi-start")});
        QVERIFY(nowy.waitForStarted());
        // Once it listens, it answers later starts.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QLocalSocket g;
                g.connectToServer(sprawdzenie.sciezka_gniazda());
                return g.waitForConnected(200);
            }(),
            30000);
        JednaKopia pozniejszy;
        QVERIFY(pozniejszy.czy_dziala_inna_kopia_programu());
        const WynikPrzekazania wynik = pozniejszy.przekaz_parametry_pierwszej_kopii({}, 10000);
        QCOMPARE(wynik, WynikPrzekazania::Przekazano);
        QCOMPARE(nowy.state(), QProcess::Running);
        nowy.kill();
        QVERIFY(nowy.waitForFinished());
    }

    // An instance that never answers: the later start gives up in time.
    void kopia_nie_odpowiada()
    {
        QTemporaryDir folder;
        JednaKopia zawieszona(folder.path());
        QVERIFY(zawieszona.utworz_pamiec_wspoldzielona(1));
        JednaKopia pozniejsza(folder.path());
        QVERIFY(pozniejsza.czy_dziala_inna_kopia_programu());
        QElapsedTimer zegar;
        zegar.start();
        // This thread does not run the event loop meanwhile, so the
        // published instance hangs.
        QCOMPARE(pozniejsza.przekaz_parametry_pierwszej_kopii({QStringLiteral("/a")}, 400),
                 WynikPrzekazania::BrakOdpowiedzi);
        QVERIFY(zegar.elapsed() < 5000);
    }

    void slad_tylko_gdy_inny()
    {
        okno->slad(QStringLiteral("1:1"));
        DefaultHandler(*okno, QByteArray());
        DefaultHandler(*okno, QByteArray());
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:850"));
        QCOMPARE(okno->slad_polecen[1], QStringLiteral("1:1"));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--drugi-start") == 0) {
        // A later start of the program, run by the tests below.
        std::vector<char *> argumenty{argv[0]};
        for (int i = 2; i < argc; ++i)
            argumenty.push_back(argv[i]);
        argumenty.push_back(nullptr);
        int n = argc - 1;
        return uruchom_program(n, argumenty.data(), [](int &c, char **v) {
            return std::make_unique<QApplication>(c, v);
        });
    }
    if (argc > 1 && qstrcmp(argv[1], "--porzucony-blok") == 0) {
        // An instance that publishes itself and is then killed.
        QCoreApplication app(argc, argv);
        JednaKopia kopia;
        if (!kopia.utworz_pamiec_wspoldzielona(1))
            return 1;
        std::printf("gotowy\n");
        std::fflush(stdout);
        return app.exec();
    }
    QTemporaryDir dom;
    if (!przygotuj_srodowisko(dom))
        return 1;
    QApplication app(argc, argv);
    TestJednejKopii test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_jedna_kopia.moc"
