// One editor per user. Later starts are the built program itself, real
// processes: handing their paths to the running instance (this test
// process, with its main window, or another start of the built program)
// and ending at once. Also the wire format, the block, a crashed
// instance's leftovers, a hung instance and what others could leave in the
// way. Both sides the built program: test_jedna_kopia_programy.
//
// The programs started here run against folders of their own and with the
// automatic update check off, so none of them reaches the network.
#include "ProgramTestow.h"

#include "JednaKopiaProgramy.h"
#include "Srodowisko.h"
#include "documents/Dokumenty.h"
#include "shell/JednaKopia.h"
#include "shell/Polecenia.h"
#include "shell/Sygnaly.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <dialogi.h>
#include <komunikat.h>
#include <memory>

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A block as a crashed instance leaves it: whole, the user's, mode 0600.
bool utworz_porzucony_blok(const QByteArray &sciezka)
{
    const int fd = ::open(sciezka.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray blok(ROZMIAR_BLOKU, '\0');
    const bool zapisany = ::write(fd, blok.constData(), size_t(blok.size())) == ssize_t(blok.size());
    ::close(fd);
    return zapisany;
}

// Whether somebody waits for a lock on the folder (the kernel's list of
// locks marks a waiter with "->"; the folder by its inode).
bool czeka_na_blokade(const QString &folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    QFile blokady(QStringLiteral("/proc/locks"));
    if (!blokady.open(QIODevice::ReadOnly))
        return false;
    const QByteArray koniec = ':' + QByteArray::number(quint64(st.st_ino));
    for (const QByteArray &wiersz : blokady.readAll().split('\n')) {
        const QList<QByteArray> pola = wiersz.simplified().split(' ');
        if (pola.size() > 6 && pola.at(1) == "->" && pola.at(2) == "FLOCK" && pola.at(6).endsWith(koniec))
            return true;
    }
    return false;
}

} // namespace

class TestJednejKopii : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<JednaKopia> kopia;
    QTemporaryDir pliki;
    platform::ObslugaDialogu poprzednia_obsluga;

    QString plik(const QString &nazwa, const QByteArray &zawartosc = tresc("tekst"))
    {
        QFile f(pliki.filePath(nazwa));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(zawartosc);
        return f.fileName();
    }

    // A later start of the built program with these parameters; it must
    // end by itself, with 0, soon after the running instance took them.
    void drugi_start(const QStringList &parametry, const QString &katalog = QString())
    {
        QProcess p;
        p.setProcessEnvironment(srodowisko_procesu());
        if (!katalog.isEmpty())
            p.setWorkingDirectory(katalog);
        p.start(program(), parametry);
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, LIMIT_POZNIEJSZEGO_MS);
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
    void initTestCase()
    {
        QVERIFY(QFileInfo(program()).isExecutable());
        // Every program started here reads this store: no update check.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, AUTOMATYCZNE_SPRAWDZANIE, QStringLiteral("0")));
    }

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

    // --- the hand-over's bytes ---------------------------------------------------

    void zapytanie_i_odczyt_data()
    {
        QTest::addColumn<QStringList>("parametry");
        QTest::newRow("none") << QStringList();
        QTest::newRow("an empty one") << QStringList{QString()};
        QTest::newRow("two") << QStringList{"/a.html", "/b c.css"};
        QTest::newRow("UTF-8") << QStringList{"/źdźbło.html"};
        QTest::newRow("CR LF inside") << QStringList{"/raport\r\n.html", "/x"};
        QTest::newRow("2,000 bytes") << QStringList{QLatin1Char('/') + QString(1999, 'x')};
        QTest::newRow("100 000 bytes, multi-byte") << QStringList{QString(50000, QChar(0x0105))};
        QStringList sto;
        for (int i = 0; i < 100; ++i)
            sto << QStringLiteral("/p%1.html").arg(i);
        QTest::newRow("a hundred") << sto;
    }
    void zapytanie_i_odczyt()
    {
        QFETCH(QStringList, parametry);
        const QByteArray z = zapytanie_przekazania(parametry);
        QVERIFY(z.startsWith(QByteArray(NAZWA_KOMUNIKATU) + '\n'));
        QCOMPARE(qFromLittleEndian<quint32>(z.constData() + 39), quint32(parametry.size()));
        // Whole, and a byte at a time.
        OdczytPrzekazania calosc;
        QCOMPARE(calosc.dodaj(z), OdczytPrzekazania::Stan::Gotowy);
        QCOMPARE(calosc.parametry(), parametry);
        OdczytPrzekazania po_bajcie;
        for (qsizetype i = 0; i + 1 < z.size(); ++i)
            QCOMPARE(po_bajcie.dodaj(z.sliced(i, 1)), OdczytPrzekazania::Stan::Czeka);
        QCOMPARE(po_bajcie.dodaj(z.last(1)), OdczytPrzekazania::Stan::Gotowy);
        QCOMPARE(po_bajcie.parametry(), parametry);
    }

    void odczyt_bledny_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        const QByteArray naglowek = QByteArray(NAZWA_KOMUNIKATU) + '\n';
        auto liczba = [](quint32 n) {
            QByteArray b(4, '\0');
            qToLittleEndian<quint32>(n, b.data());
            return b;
        };
        QTest::newRow("another request") << QByteArray("GET / HTTP/1.0\r\n\r\n");
        QTest::newRow("the old request line alone, then garbage") << naglowek + "xyzw" + QByteArray(8, 'x');
        QTest::newRow("more after the last parameter") << naglowek + liczba(1) + liczba(1) + "ab";
        QTest::newRow("a count beyond the limit") << naglowek + liczba(0xFFFFFFFFu);
        QTest::newRow("a length beyond the limit") << naglowek + liczba(1) + liczba(0x7FFFFFFFu);
    }
    void odczyt_bledny()
    {
        QFETCH(QByteArray, bajty);
        OdczytPrzekazania o;
        QCOMPARE(o.dodaj(bajty), OdczytPrzekazania::Stan::Bledny);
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

    // --- the block and the socket --------------------------------------------------

    // The block as a file of the private folder, mapped; no System V
    // segment anywhere.
    void uklad_bloku()
    {
        const QByteArray b = kopia->blok();
        QCOMPARE(b.size(), qsizetype(ROZMIAR_BLOKU));
        const auto *d = reinterpret_cast<const uchar *>(b.constData());
        QCOMPARE(qFromLittleEndian<quint32>(d), quint32(okno->winId()));
        QCOMPARE(qFromLittleEndian<quint32>(d + 4), 0u);
        const double czas = std::bit_cast<double>(qFromLittleEndian<quint64>(d + 8));
        QVERIFY(qAbs(czas - marlune::czas_bloku(QDateTime::currentDateTime())) < 1.0 / 24 / 60);
        QCOMPARE(b.mid(POCZATEK_TEKSTU), QByteArray(ROZMIAR_TEKSTU, '\0'));

        QFile f(kopia->sciezka_bloku());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), b);
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(kopia->sciezka_bloku()).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_uid, geteuid());
        QCOMPARE(st.st_mode & 07777, mode_t(0600));

        // A hand-over leaves the block as it was: the paths go on the socket.
        drugi_start({plik(QStringLiteral("a.html")), QStringLiteral("/b.html")});
        QCOMPARE(kopia->blok(), b);
        QCOMPARE(segmenty_procesu(QCoreApplication::applicationPid()), 0);
    }

    // Only the same user reaches the block and the socket.
    void tylko_ten_sam_uzytkownik()
    {
        const QFileInfo folder(QFileInfo(kopia->sciezka_gniazda()).path());
        QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QCOMPARE(folder.absoluteFilePath(), QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
        QVERIFY(kopia->folder_prywatny());
        const QFileInfo gniazdo(kopia->sciezka_gniazda());
        QVERIFY(gniazdo.exists());
        QCOMPARE(gniazdo.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // A folder others may enter is used for nothing.
    void folder_otwarty_dla_innych()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                         | QFileDevice::ExeGroup));
        JednaKopia k(folder.path());
        QVERIFY(!k.folder_prywatny());
        QVERIFY(!k.utworz_pamiec_wspoldzielona(1));
        QVERIFY(!QFileInfo::exists(k.sciezka_gniazda()));
        QVERIFY(!QFileInfo::exists(k.sciezka_bloku()));
        QVERIFY(!k.czy_dziala_inna_kopia_programu());
    }

    // --- hand-over from the built program ------------------------------------------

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
        QTRY_COMPARE(sciezki_kart(), QStringList{a});
        QVERIFY(okno->isVisible());
        QVERIFY(!okno->isMinimized());
        QVERIFY(!okno->isMaximized());
        // The untouched untitled tab took the file.
        QCOMPARE(okno->SynEdit1->Text(), QStringLiteral("<p>wraca</p>"));
        QVERIFY(std::find(okno->slad_polecen.begin(), okno->slad_polecen.end(), QStringLiteral("1:850"))
                != okno->slad_polecen.end());
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    // The later start ends before the running instance has asked its
    // question about the file (here the code page of a file without a
    // declaration), not after the user has answered it.
    void konczy_sie_przed_pytaniem()
    {
        int pytania = 0;
        bool pozniejszy_zakonczony = false;
        QProcess p;
        const auto dialogi = platform::ustaw_obsluge_dialogow([&](QDialog *) {
            // The question waits for the user; the later start must not.
            ++pytania;
            pozniejszy_zakonczony = p.waitForFinished(LIMIT_POZNIEJSZEGO_MS) && p.exitCode() == 0;
            return int(QDialog::Rejected);
        });
        const QString a = plik(QStringLiteral("bez_deklaracji.html"), "<p>bez</p>");
        p.setProcessEnvironment(srodowisko_procesu());
        p.start(program(), {a});
        QVERIFY(p.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(sciezki_kart(), QStringList{a}, LIMIT_POZNIEJSZEGO_MS);
        platform::ustaw_obsluge_dialogow(dialogi);
        QCOMPARE(pytania, 1);
        QVERIFY(pozniejszy_zakonczony);
    }

    void tylko_pierwsza_sciezka()
    {
        const QString a = plik(QStringLiteral("pierwszy.html"));
        const QString b = plik(QStringLiteral("drugi.html"));
        const QString c = plik(QStringLiteral("trzeci.html"));
        QSignalSpy przekazania(kopia.get(), &JednaKopia::przekazanie);
        drugi_start({a, b, c});
        // All three came, and the command of the hand-over has run.
        QTRY_COMPARE(przekazania.size(), 1);
        QCOMPARE(przekazania.at(0).at(0).toStringList(), (QStringList{a, b, c}));
        QTRY_VERIFY(okno->polecenia->wolne());
        QCOMPARE(sciezki_kart(), QStringList{a});
        QCOMPARE(okno->biezacy_plik, a);
    }

    // Ten starts at once: each one's file opens, each start ends with 0.
    void dziesiec_naraz()
    {
        QStringList oczekiwane;
        std::vector<std::unique_ptr<QProcess>> starty;
        for (int i = 0; i < 10; ++i) {
            oczekiwane << plik(QStringLiteral("f%1.html").arg(i), tresc(QByteArray::number(i)));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(srodowisko_procesu());
            starty.push_back(std::move(p));
        }
        for (int i = 0; i < 10; ++i)
            starty[std::size_t(i)]->start(program(), {oczekiwane.at(i)});
        for (auto &p : starty) {
            QTRY_VERIFY_WITH_TIMEOUT(p->state() == QProcess::NotRunning, LIMIT_DZIESIECIU_MS);
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        QTRY_COMPARE(sciezki_kart().size(), 10);
        QStringList otwarte = sciezki_kart();
        otwarte.sort();
        oczekiwane.sort();
        QCOMPARE(otwarte, oczekiwane);
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    // A path with CR LF opens that very file, never the one named by its
    // first part.
    void sciezka_z_crlf()
    {
        const QString pierwsza_czesc = plik(QStringLiteral("raport"), tresc("nie ten"));
        const QString a = plik(QStringLiteral("raport\r\n.html"), tresc("ten"));
        QVERIFY(QFileInfo::exists(pierwsza_czesc));
        drugi_start({a});
        QTRY_COMPARE(sciezki_kart(), QStringList{a});
        QVERIFY(okno->SynEdit1->Text().contains(QStringLiteral("<p>ten</p>")));
        QCOMPARE(okno->biezacy_plik, a);
    }

    // A path far longer than the Part's block (2,000 bytes) opens.
    void dluga_sciezka()
    {
        QString folder = pliki.path();
        while (folder.size() < 1800)
            folder += QLatin1Char('/') + QString(100, QLatin1Char('d'));
        QVERIFY(QDir().mkpath(folder));
        QString sciezka = folder + QLatin1Char('/');
        sciezka += QString(2000 - sciezka.size() - 5, QLatin1Char('p')) + QStringLiteral(".html");
        QCOMPARE(QFile::encodeName(sciezka).size(), 2000);
        {
            QFile f(sciezka);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tresc("długa"));
        }
        drugi_start({sciezka});
        QTRY_COMPARE(sciezki_kart(), QStringList{sciezka});
        QVERIFY(okno->SynEdit1->Text().contains(QStringLiteral("<p>długa</p>")));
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
        QTRY_COMPARE(okno->PageControl1->currentIndex(), 0);
        QCOMPARE(okno->PageControl1->count(), 2);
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
        DefaultHandler(*okno, {a});
        // Kept, and kept at each turn of the event loop the dispatcher takes
        // to try it while the dialog is shown.
        QCOMPARE(okno->polecenia->czekajace(), qsizetype(1));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(okno->polecenia->czekajace(), qsizetype(1));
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
        QTRY_COMPARE(przekazania.size(), 1);
        QCOMPARE(przekazania.at(0).at(0).toStringList(), QStringList());
        QTRY_VERIFY(!okno->isMinimized());
        QCOMPARE(okno->PageControl1->count(), 1);
        QCOMPARE(okno->biezacy_plik, QStringLiteral("Bez nazwy"));
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    void sciezka_nie_istnieje()
    {
        const QString brak = pliki.filePath(QStringLiteral("nie ma.html"));
        drugi_start({brak});
        QTRY_COMPARE(komunikaty->teksty(), QStringList{QStringLiteral("Nie można otworzyć pliku '") + brak
                                                       + QStringLiteral("'.")});
        QCOMPARE(komunikaty->ostatni().flagi & 0xF0u, unsigned(platform::MB_ICONERROR));
        QCOMPARE(okno->PageControl1->count(), 1);
        QCOMPARE(okno->biezacy_plik, QStringLiteral("Bez nazwy"));
    }

    // What is no regular file is refused with the cannot-open message, at
    // once: the editor never waits in open(2) for a FIFO's writer and never
    // reads a device without end. It goes on answering.
    void nie_zwykly_plik_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("/dev/zero") << "zero";
        QTest::newRow("folder") << "folder";
    }
    void nie_zwykly_plik()
    {
        QFETCH(QString, rodzaj);
        QString sciezka;
        if (rodzaj == QLatin1String("fifo")) {
            sciezka = pliki.filePath(QStringLiteral("p.html"));
            QCOMPARE(::mkfifo(QFile::encodeName(sciezka).constData(), 0600), 0);
        } else if (rodzaj == QLatin1String("zero")) {
            sciezka = QStringLiteral("/dev/zero");
        } else {
            sciezka = pliki.filePath(QStringLiteral("folder.html"));
            QVERIFY(QDir().mkpath(sciezka));
        }
        drugi_start({sciezka});
        QTRY_COMPARE(komunikaty->teksty(), QStringList{QStringLiteral("Nie można otworzyć pliku '") + sciezka
                                                       + QStringLiteral("'.")});
        QCOMPARE(okno->PageControl1->count(), 1);
        QCOMPARE(okno->biezacy_plik, QStringLiteral("Bez nazwy"));
        const QString a = plik(QStringLiteral("po.html"));
        drugi_start({a});
        QTRY_COMPARE(sciezki_kart(), QStringList{a});
        if (rodzaj == QLatin1String("fifo"))
            QVERIFY(QFile::remove(sciezka));
    }

    // The later start sends full paths: the running instance has another
    // current folder.
    void sciezka_wzgledna()
    {
        const QString a = plik(QStringLiteral("wzgledny.html"));
        QVERIFY(QDir::currentPath() != pliki.path());
        drugi_start({QStringLiteral("wzgledny.html")}, pliki.path());
        QTRY_COMPARE(sciezki_kart(), QStringList{a});
    }

    void wiele_kopii_dozwolone()
    {
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, USTAWIENIE_WIELU_KOPII, QStringLiteral("1")));
        QSignalSpy przekazania(kopia.get(), &JednaKopia::przekazanie);
        const QString x = plik(QStringLiteral("x.html"));
        const int obserwator = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(obserwator >= 0);
        const auto zamknij = qScopeGuard([obserwator] { ::close(obserwator); });
        QVERIFY(::inotify_add_watch(obserwator, QFile::encodeName(x).constData(), IN_OPEN) >= 0);
        QProcess p;
        p.setProcessEnvironment(srodowisko_procesu());
        p.start(program(), {x});
        QVERIFY(p.waitForStarted());
        // A full instance of its own: it reads the file itself (handed over,
        // this instance would, and the hand-over would be counted first),
        // and its window waits for the user.
        bool otwarty = false;
        const auto czytany = [&] {
            alignas(struct inotify_event) char bufor[4096];
            otwarty = otwarty || ::read(obserwator, bufor, sizeof bufor) > 0;
            return otwarty;
        };
        QTRY_VERIFY_WITH_TIMEOUT(czytany(), marlune::testy::limit_ms(marlune::testy::CZAS_POTOMKA_MS / 4));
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
        porzucony.start(QCoreApplication::applicationFilePath(),
                marlune::testy::argumenty_potomka({QStringLiteral("--porzucony-blok")}));
        QVERIFY(marlune::testy::czekaj_na_wiersz(porzucony));
        QCOMPARE(porzucony.readLine().trimmed(), QByteArray("gotowy"));
        porzucony.kill();
        QVERIFY(porzucony.waitForFinished());

        // Left behind: the block and the socket nobody listens on.
        JednaKopia sprawdzenie;
        QVERIFY(QFileInfo::exists(sprawdzenie.sciezka_bloku()));
        QVERIFY(QFileInfo::exists(sprawdzenie.sciezka_gniazda()));
        QVERIFY(sprawdzenie.czy_dziala_inna_kopia_programu());
        QCOMPARE(sprawdzenie.przekaz_parametry_pierwszej_kopii({}, 1000), WynikPrzekazania::BrakKopii);

        QProcess nowy;
        nowy.setProcessEnvironment(srodowisko_procesu());
        nowy.start(program(), {});
        QVERIFY(nowy.waitForStarted());
        // Once it listens, it answers later starts.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QLocalSocket g;
                g.connectToServer(sprawdzenie.sciezka_gniazda());
                return g.waitForConnected(200);
            }(),
            60000);
        JednaKopia pozniejszy;
        QVERIFY(pozniejszy.czy_dziala_inna_kopia_programu());
        QCOMPARE(pozniejszy.przekaz_parametry_pierwszej_kopii({}, 10000), WynikPrzekazania::Przekazano);
        QCOMPARE(nowy.state(), QProcess::Running);
        nowy.terminate();
        QVERIFY(nowy.waitForFinished(::marlune::testy::limit_ms(10000)));
        QVERIFY(!QFileInfo::exists(sprawdzenie.sciezka_gniazda()));
        QVERIFY(!QFileInfo::exists(sprawdzenie.sciezka_bloku()));
    }

    // An instance replacing a crashed one's block and socket, or publishing
    // in an empty folder: the block's place is never empty nor holds a
    // short block (the block is sized and written under another name and
    // renamed into place: nothing changes the file under the block's name
    // after), and the block is there before the socket is, so
    // a later start the socket answers always finds the block. The folder's
    // entries as the kernel reports them, in order.
    void blok_przed_gniazdem_data()
    {
        QTest::addColumn<bool>("porzucone");
        QTest::newRow("over a crashed instance's") << true;
        QTest::newRow("in an empty folder") << false;
    }
    void blok_przed_gniazdem()
    {
        QFETCH(bool, porzucone);
        QTemporaryDir folder;
        JednaKopia nowa(folder.path());
        const QByteArray blok = QFile::encodeName(nowa.sciezka_bloku());
        const QByteArray gniazdo = QFile::encodeName(nowa.sciezka_gniazda());
        if (porzucone) {
            QVERIFY(utworz_porzucony_blok(blok));
            // A socket nobody listens on any more.
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            struct sockaddr_un adres {};
            adres.sun_family = AF_UNIX;
            std::memcpy(adres.sun_path, gniazdo.constData(), size_t(gniazdo.size()));
            QCOMPARE(::bind(s, reinterpret_cast<const sockaddr *>(&adres), sizeof adres), 0);
            ::close(s);
        }
        const int obserwator = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(obserwator >= 0);
        QVERIFY(::inotify_add_watch(obserwator, QFile::encodeName(folder.path()).constData(),
                                    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY)
                >= 0);
        QVERIFY(nowa.utworz_pamiec_wspoldzielona(7));
        QStringList zdarzenia;
        alignas(struct inotify_event) char bufor[4096];
        for (ssize_t n; (n = ::read(obserwator, bufor, sizeof bufor)) > 0;)
            for (ssize_t i = 0; i < n;) {
                const auto *z = reinterpret_cast<const struct inotify_event *>(bufor + i);
                const QByteArray nazwa = z->len ? QByteArray(z->name) : QByteArray();
                const char *rodzaj = (z->mask & IN_MODIFY)       ? "zmieniony"
                                     : (z->mask & IN_CREATE)     ? "utworzony"
                                     : (z->mask & IN_DELETE)     ? "usunięty"
                                     : (z->mask & IN_MOVED_FROM) ? "przeniesiony stąd"
                                                                 : "przeniesiony tu";
                if (nazwa == NAZWA_BLOKU || nazwa == NAZWA_KOMUNIKATU)
                    zdarzenia << QString::fromLatin1(nazwa == NAZWA_BLOKU ? "blok " : "gniazdo ")
                                     + QString::fromUtf8(rodzaj);
                i += ssize_t(sizeof(struct inotify_event)) + z->len;
            }
        ::close(obserwator);
        const QString opis = zdarzenia.join(QStringLiteral(", "));
        QVERIFY2(!zdarzenia.contains(QStringLiteral("blok usunięty"))
                     && !zdarzenia.contains(QStringLiteral("blok przeniesiony stąd"))
                     && !zdarzenia.contains(QStringLiteral("blok utworzony"))
                     && !zdarzenia.contains(QStringLiteral("blok zmieniony")),
                 qPrintable(opis));
        const qsizetype blok_na_miejscu = zdarzenia.indexOf(QStringLiteral("blok przeniesiony tu"));
        qsizetype gniazdo_na_miejscu = zdarzenia.indexOf(QStringLiteral("gniazdo utworzony"));
        if (gniazdo_na_miejscu < 0)
            gniazdo_na_miejscu = zdarzenia.indexOf(QStringLiteral("gniazdo przeniesiony tu"));
        QVERIFY2(blok_na_miejscu >= 0 && gniazdo_na_miejscu > blok_na_miejscu, qPrintable(opis));
        JednaKopia pozniejsza(folder.path());
        QVERIFY(pozniejsza.czy_dziala_inna_kopia_programu());
        QCOMPARE(QFileInfo(nowa.sciezka_bloku()).size(), qint64(ROZMIAR_BLOKU));
        nowa.zwolnij();
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A later start that finds the block but nobody listening yet, while
    // an instance publishes (its block in place, the folder's lock held,
    // its socket not yet listening), waits for that publication instead of
    // taking the block for a crashed instance's and running as a second
    // one. Here the test is that instance.
    void publikacja_w_toku()
    {
        QTemporaryDir folder;
        JednaKopia pozniejsza(folder.path());
        QVERIFY(utworz_porzucony_blok(QFile::encodeName(pozniejsza.sciezka_bloku())));
        const int zamek = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(zamek >= 0);
        QCOMPARE(::flock(zamek, LOCK_EX), 0);
        QVERIFY(pozniejsza.czy_dziala_inna_kopia_programu());
        std::atomic<int> wynik{-1};
        std::thread start([&] {
            wynik = int(pozniejsza.przekaz_parametry_pierwszej_kopii({QStringLiteral("/a.html")},
                                                                      ::marlune::testy::limit_ms(10000)));
        });
        // Until it waits for the lock, or has given up without it; either
        // way on to the end, which releases it.
        bool czeka = false;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                czeka = czeka_na_blokade(folder.path());
                return czeka || wynik != -1;
            },
            ::marlune::testy::limit_ms(10000)));
        // The publication completes: the socket listens, then the lock goes.
        QLocalServer serwer;
        serwer.setSocketOptions(QLocalServer::UserAccessOption);
        const bool slucha = serwer.listen(pozniejsza.sciezka_gniazda());
        QStringList przekazane;
        OdczytPrzekazania odczyt;
        connect(&serwer, &QLocalServer::newConnection, &serwer, [&] {
            QLocalSocket *g = serwer.nextPendingConnection();
            const auto czytaj = [&, g] {
                if (odczyt.dodaj(g->readAll()) == OdczytPrzekazania::Stan::Gotowy) {
                    przekazane = odczyt.parametry();
                    g->write("OK\n");
                    g->flush();
                }
            };
            connect(g, &QLocalSocket::readyRead, g, czytaj);
            czytaj();
        });
        ::close(zamek);
        const bool skonczyl = QTest::qWaitFor([&] { return wynik != -1; }, ::marlune::testy::limit_ms(20000));
        start.join();
        QVERIFY(slucha);
        QVERIFY2(czeka, qPrintable(QStringLiteral("wynik %1 bez czekania").arg(wynik.load())));
        QVERIFY(skonczyl);
        QCOMPARE(WynikPrzekazania(wynik.load()), WynikPrzekazania::Przekazano);
        QCOMPARE(przekazane, QStringList{QStringLiteral("/a.html")});
    }

    // An instance publishes under the folder's lock: while another holds it
    // (a later start making sure nobody listens, another instance
    // publishing or releasing), it waits and puts nothing in place, so
    // two instances never replace each other's socket and a later start
    // waiting for the lock finds the publication whole. Here the test
    // holds the lock.
    void publikacja_pod_blokada()
    {
        QTemporaryDir folder;
        JednaKopia sprawdzenie(folder.path());
        int zamek = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(zamek >= 0);
        QCOMPARE(::flock(zamek, LOCK_EX), 0);
        std::atomic<int> wynik{-1};
        QSemaphore koniec_instancji;
        // The instance lives and ends on a thread of its own.
        std::unique_ptr<QThread> watek(QThread::create([&] {
            JednaKopia nowa(folder.path());
            wynik = nowa.utworz_pamiec_wspoldzielona(3) ? 1 : 0;
            koniec_instancji.acquire();
        }));
        watek->start();
        const auto sprzatanie = qScopeGuard([&] {
            if (zamek >= 0)
                ::close(zamek);
            koniec_instancji.release();
            watek->wait();
        });
        QVERIFY(QTest::qWaitFor([&] { return czeka_na_blokade(folder.path()) || wynik != -1; },
                                ::marlune::testy::limit_ms(10000)));
        QCOMPARE(wynik.load(), -1);
        QVERIFY(!QFileInfo::exists(sprawdzenie.sciezka_bloku()));
        QVERIFY(!QFileInfo::exists(sprawdzenie.sciezka_gniazda()));
        ::close(zamek);
        zamek = -1;
        QVERIFY(QTest::qWaitFor([&] { return wynik != -1; }, ::marlune::testy::limit_ms(10000)));
        QCOMPARE(wynik.load(), 1);
        QVERIFY(sprawdzenie.czy_dziala_inna_kopia_programu());
        QVERIFY(QFileInfo::exists(sprawdzenie.sciezka_gniazda()));
    }

    // While an instance answers on the socket, a second one does not take
    // it over (it would remove the first one's socket when it ends).
    void druga_publikacja_nie_przejmuje()
    {
        JednaKopia druga;
        QVERIFY(!druga.utworz_pamiec_wspoldzielona(7));
        QVERIFY(!druga.opublikowana());
        druga.zwolnij();
        QVERIFY(QFileInfo::exists(kopia->sciezka_gniazda()));
        QCOMPARE(qFromLittleEndian<quint32>(kopia->blok().constData()), quint32(okno->winId()));
        const QString a = plik(QStringLiteral("nadal.html"));
        drugi_start({a});
        QTRY_COMPARE(sciezki_kart(), QStringList{a});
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
        QVERIFY(zegar.elapsed() < ::marlune::testy::limit_ms(5000));
    }

    // ... and tells the user so, ending with 1, instead of ending quietly.
    void brak_odpowiedzi_zgloszony()
    {
        QTemporaryDir folder;
        JednaKopia zawieszona(folder.path());
        QVERIFY(zawieszona.utworz_pamiec_wspoldzielona(1));
        QProcess p;
        QProcessEnvironment env = srodowisko_procesu();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        p.setProcessEnvironment(env);
        const QString a = plik(QStringLiteral("czeka.html"));
        p.start(QCoreApplication::applicationFilePath(),
                marlune::testy::argumenty_potomka({QStringLiteral("--pozniejszy-z-limitem"), a}));
        // No event loop here meanwhile: the published instance hangs.
        QVERIFY(p.waitForFinished(::marlune::testy::limit_ms(30000)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString wyjscie = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(wyjscie.trimmed(), komunikat_brak_odpowiedzi({a}).replace(QLatin1String("\r\n"), QLatin1String("|"))
                                        + QStringLiteral(" flagi=")
                                        + QString::number(platform::MB_OK | platform::MB_ICONWARNING));
        QVERIFY(komunikat_brak_odpowiedzi({a}).contains(QStringLiteral("nie odpowiada")));
        QVERIFY(komunikat_brak_odpowiedzi({a}).contains(a));
    }

    // What another user could leave in the way (only root can place it in
    // the private folder to try): a block and a socket that are not the
    // user's are never used, and the running instance replaces them. A
    // System V segment under the old key, made by another user with mode
    // 0666, never sees a handed-over path.
    void obce_obiekty()
    {
        if (geteuid() != 0)
            QSKIP("needs root to make files and a segment of another user");
        const uid_t nikt = 65534;
        QTemporaryDir folder;
        const QByteArray blok = QFile::encodeName(folder.filePath(QLatin1String(NAZWA_BLOKU)));
        const QByteArray gniazdo = QFile::encodeName(folder.filePath(QLatin1String(NAZWA_KOMUNIKATU)));
        {
            QFile f(QFile::decodeName(blok));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(ROZMIAR_BLOKU, '\0'));
        }
        QCOMPARE(::chown(blok.constData(), nikt, nikt), 0);
        QCOMPARE(::chmod(blok.constData(), 0666), 0);
        QLocalServer obcy;
        QVERIFY(obcy.listen(QFile::decodeName(gniazdo)));
        QCOMPARE(::chown(gniazdo.constData(), nikt, nikt), 0);

        JednaKopia pozniejsza(folder.path());
        QVERIFY(!pozniejsza.czy_dziala_inna_kopia_programu());
        QCOMPARE(pozniejsza.przekaz_parametry_pierwszej_kopii({QStringLiteral("/tajne.html")}, 1000),
                 WynikPrzekazania::BrakKopii);
        // A connection would be in the listener's queue already: the
        // hand-over connects before it returns.
        QVERIFY(!obcy.waitForNewConnection(0));
        QVERIFY(!obcy.hasPendingConnections());

        JednaKopia nowa(folder.path());
        QVERIFY(nowa.utworz_pamiec_wspoldzielona(5));
        struct stat st {};
        QCOMPARE(::lstat(blok.constData(), &st), 0);
        QCOMPARE(st.st_uid, geteuid());
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(::lstat(gniazdo.constData(), &st), 0);
        QCOMPARE(st.st_uid, geteuid());
        nowa.zwolnij();

        // The old key of the block, taken first by another user.
        const key_t klucz = ::ftok(QFile::encodeName(kopia->sciezka_bloku()).constData(), 'Q');
        QVERIFY(klucz != key_t(-1));
        const pid_t dziecko = ::fork();
        if (dziecko == 0) {
            if (::setgid(nikt) != 0 || ::setuid(nikt) != 0)
                ::_exit(2);
            ::_exit(::shmget(klucz, ROZMIAR_BLOKU, IPC_CREAT | IPC_EXCL | 0666) >= 0 ? 0 : 3);
        }
        int stan = 0;
        QCOMPARE(::waitpid(dziecko, &stan, 0), dziecko);
        QVERIFY(WIFEXITED(stan));
        QCOMPARE(WEXITSTATUS(stan), 0);
        const int id = ::shmget(klucz, 0, 0);
        QVERIFY(id >= 0);
        const QString a = plik(QStringLiteral("jawny.html"));
        drugi_start({a});
        QTRY_COMPARE(sciezki_kart(), QStringList{a});
        struct shmid_ds opis {};
        QCOMPARE(::shmctl(id, IPC_STAT, &opis), 0);
        QCOMPARE(opis.shm_nattch, shmatt_t(0));
        QCOMPARE(opis.shm_lpid, pid_t(0)); // nobody ever attached it
        void *d = ::shmat(id, nullptr, SHM_RDONLY);
        QVERIFY(d != reinterpret_cast<void *>(-1));
        const QByteArray zawartosc(static_cast<const char *>(d), ROZMIAR_BLOKU);
        ::shmdt(d);
        ::shmctl(id, IPC_RMID, nullptr);
        QCOMPARE(zawartosc, QByteArray(ROZMIAR_BLOKU, '\0'));
    }

    void slad_tylko_gdy_inny()
    {
        okno->slad(QStringLiteral("1:1"));
        DefaultHandler(*okno, {});
        DefaultHandler(*okno, {});
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:850"));
        QCOMPARE(okno->slad_polecen[1], QStringLiteral("1:1"));
    }
};

namespace {

// A later start of the program entry with a short wait for the answer;
// prints the messages it showed, one a line.
int pozniejszy_z_limitem(int argc, char **argv)
{
    platform::RejestratorKomunikatow komunikaty;
    limit_przekazania_ms = 500;
    std::vector<char *> argumenty{argv[0]};
    for (int i = 2; i < argc; ++i)
        argumenty.push_back(argv[i]);
    argumenty.push_back(nullptr);
    int n = argc - 1;
    const int wynik = uruchom_program(n, argumenty.data(), [](int &c, char **v) {
        return std::make_unique<QApplication>(c, v);
    });
    for (const platform::Komunikat &k : komunikaty.komunikaty())
        std::printf("%s flagi=%u\n", qPrintable(QString(k.tekst).replace(QLatin1String("\r\n"), QLatin1String("|"))),
                    k.flagi);
    return wynik;
}

} // namespace

namespace {

int wejscie_jedna_kopia(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--pozniejszy-z-limitem") == 0)
        return pozniejszy_z_limitem(argc, argv);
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

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_jedna_kopia)

#include "test_jedna_kopia.moc"
