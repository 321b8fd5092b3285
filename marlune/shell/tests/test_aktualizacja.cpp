// The update check against the helper library and a site on 127.0.0.1:
// the automatic and the manual check, the refusal while a document is
// modified, the 4 s no-answer report, test builds, and the updater (a
// stand-in script that writes down its arguments).
#include "ProgramTestow.h"

#include "PetlaOkna.h"
#include "Srodowisko.h"
#include "documents/Dokumenty.h"
#include "shell/Aktualizacja.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"

#include "orvo_wewn.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <komunikat.h>
#include <biblioteka_curl.h>
#include <siec.h>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>
#include "SciezkiProgramow.h"
#include "shell/Polecenia.h"

using namespace marlune;

namespace {

// The author's site: python's own HTTP server over a folder of ours.
class Serwer {
public:
    bool uruchom()
    {
        if (!katalog_.isValid())
            return false;
        proces_.start(QStringLiteral("python3"),
                      {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                       QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("--directory"), katalog_.path()});
        // It names its port once it listens, or ends.
        if (!proces_.waitForStarted(-1) || !marlune::testy::czekaj_na_wiersz(proces_))
            return false;
        const QByteArray wiersz = proces_.readLine();
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        const qsizetype p = wiersz.indexOf(" port ");
        if (p < 0)
            return false;
        port_ = wiersz.mid(p + 6).split(' ').value(0).toInt();
        return port_ > 0;
    }
    ~Serwer()
    {
        proces_.kill();
        proces_.waitForFinished();
    }
    QByteArray adres() const { return "http://127.0.0.1:" + QByteArray::number(port_); }
    void opublikuj(const QByteArray &wersja)
    {
        QFile f(katalog_.filePath(QStringLiteral("Orvo_software_update.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write("[Marlune]\r\nversion=" + wersja + "\r\nurl=http://127.0.0.1/\r\n");
    }
    // Requests for the update file so far.
    int zapytania()
    {
        dziennik_ += proces_.readAllStandardError();
        return int(dziennik_.count("GET /Orvo_software_update.ini"));
    }
    // Every request answered before this call is in the log: the server
    // logs a request before it answers, so the log has them before a
    // request of our own sent now, and that one is waited for.
    bool wczesniejsze_w_dzienniku()
    {
        const QByteArray znacznik = "GET /znacznik-" + QByteArray::number(++znaczniki_) + ' ';
        platform::ZapytanieHttp z;
        z.adres = QString::fromLatin1(adres() + znacznik.mid(4).trimmed());
        platform::pobierz_http_osobno(z);
        const QDeadlineTimer termin(marlune::testy::limit_ms(5000));
        while (!(dziennik_ += proces_.readAllStandardError()).contains(znacznik)) {
            if (termin.hasExpired())
                return false;
            proces_.waitForReadyRead(int(std::max<qint64>(1, termin.remainingTime())));
        }
        return true;
    }

private:
    QTemporaryDir katalog_;
    QProcess proces_;
    QByteArray dziennik_;
    int port_ = 0;
    int znaczniki_ = 0;
};

// Records every message with the thread that showed it and answers with
// `tak` to the library's yes/no questions.
struct Komunikaty {
    struct Wpis {
        QString tekst;
        unsigned flagi;
        bool w_watku_gui;
    };
    std::mutex mutex;
    QList<Wpis> wpisy;
    int odpowiedz_na_pytanie = platform::IDYES;
    platform::ObslugaKomunikatu poprzednia;

    Komunikaty()
    {
        poprzednia = platform::ustaw_obsluge_komunikatow([this](const platform::Komunikat &k) {
            std::lock_guard lock(mutex);
            wpisy << Wpis{k.tekst, k.flagi, QThread::currentThread() == qApp->thread()};
            return (k.flagi & 0xF) == platform::MB_YESNO ? odpowiedz_na_pytanie : int(platform::IDOK);
        });
    }
    ~Komunikaty() { platform::ustaw_obsluge_komunikatow(poprzednia); }
    QStringList teksty()
    {
        std::lock_guard lock(mutex);
        QStringList t;
        for (const Wpis &w : wpisy)
            t << w.tekst;
        return t;
    }
    QList<Wpis> kopia()
    {
        std::lock_guard lock(mutex);
        return wpisy;
    }
};

// Takes the main window's close request, so that no test ends the
// application; it only notes that the window was asked to close.
class ZamkniecieOkna : public QObject {
public:
    bool zamkniete = false;

protected:
    bool eventFilter(QObject *, QEvent *z) override
    {
        if (z->type() == QEvent::Close) {
            zamkniete = true;
            z->ignore();
            return true;
        }
        return false;
    }
};

const QString PYTANIE_O_AKTUALIZACJE = QStringLiteral("Czy chcesz zaktualizować program?");

// The check's threads still running in this process, by the name they
// give themselves.
// How long this thread has run or waited to run, in ms (/proc's
// schedstat): a thread that keeps busy has it grow with the clock, however
// loaded the machine; one that sleeps, not.
qint64 czas_gotowosci_ms()
{
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> p = f.readAll().simplified().split(' ');
    return (p.value(0).toLongLong() + p.value(1).toLongLong()) / 1000000;
}

int watki_sprawdzania()
{
    int n = 0;
    const QDir watki(QStringLiteral("/proc/self/task"));
    for (const QString &t : watki.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nazwa(watki.filePath(t + QStringLiteral("/comm")));
        if (nazwa.open(QIODevice::ReadOnly) && nazwa.readAll().trimmed() == marlune::WATEK_SPRAWDZANIA)
            ++n;
    }
    return n;
}

// Answers the request on `s` once it has come whole: an update file that
// names `wersja`, and the connection closed.
void odpowiedz(QTcpSocket *s, const QByteArray &wersja)
{
    auto zapytanie = std::make_shared<QByteArray>();
    auto gotowe = [s, wersja, zapytanie] {
        *zapytanie += s->readAll();
        if (!zapytanie->contains("\r\n\r\n") || s->property("odpowiedziano").toBool())
            return;
        s->setProperty("odpowiedziano", true);
        const QByteArray tresc = "[Marlune]\r\nversion=" + wersja + "\r\nurl=http://127.0.0.1/\r\n";
        s->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(tresc.size())
                 + "\r\nConnection: close\r\n\r\n" + tresc);
        s->disconnectFromHost();
    };
    QObject::connect(s, &QTcpSocket::readyRead, s, gotowe);
    gotowe();
}

} // namespace

class TestAktualizacji : public QObject {
    Q_OBJECT

    Serwer serwer;
    QTemporaryDir folder;
    std::unique_ptr<Komunikaty> komunikaty;
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<ZamkniecieOkna> zamkniecie;
    KlientAktualizacji *klient = nullptr;
    QString argumenty_aktualizatora;

    // The updater's stand-in in a folder whose name has blanks and quotes.
    QString zastepca()
    {
        const QString katalog = folder.filePath(QStringLiteral("program z odstępem i 'cudzysłowem'"));
        QDir().mkpath(katalog);
        const QString skrypt = katalog + QStringLiteral("/nuvator");
        QFile f(skrypt);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.argumenty\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        argumenty_aktualizatora = skrypt + QStringLiteral(".argumenty");
        QFile::remove(argumenty_aktualizatora);
        return skrypt;
    }

    QByteArray argumenty()
    {
        QFile f(argumenty_aktualizatora);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not started)");
    }

    void koniec_sprawdzania() { QTRY_VERIFY_WITH_TIMEOUT(!klient->trwa_sprawdzanie(), ::marlune::testy::limit_ms(20000)); }

    QAction *menu() const { return okno->pozycja(QStringLiteral("MenuItem255")); }

    void zmodyfikuj_druga_karte()
    {
        QVERIFY(otworz_nowa_karte(*okno));
        okno->aktywny_edytor()->setTextAll(QStringLiteral("<p>niezapisany</p>"));
        okno->aktywny_edytor()->setModified(true);
        QVERIFY(otworz_nowa_karte(*okno));
        okno->PageControl1->setCurrentIndex(0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(serwer.uruchom());
        platform::testy::ustaw_program_http(QStringLiteral(MARLUNE_PROGRAM_HTTP));
        // The server's first answer is its slowest; the checks have 3 s.
        serwer.opublikuj("9.9");
        platform::ZapytanieHttp z;
        z.adres = QString::fromLatin1(serwer.adres() + "/Orvo_software_update.ini");
        QVERIFY(platform::pobierz_http_osobno(z).ok);
    }

    void init()
    {
        orvo::testy::ustaw_korzen_strony(serwer.adres());
        serwer.opublikuj("9.9");
        komunikaty = std::make_unique<Komunikaty>();
        okno = std::make_unique<TForm1>();
        zamkniecie = std::make_unique<ZamkniecieOkna>();
        okno->installEventFilter(zamkniecie.get());
        okno->show();
        klient = uruchamianie(*okno).aktualizacja;
        klient->sciezka_aktualizatora = zastepca();
        komunikaty->wpisy.clear();
    }
    void cleanup()
    {
        if (klient)
            koniec_sprawdzania();
        okno.reset();
        zamkniecie.reset();
        komunikaty.reset();
        klient = nullptr;
        orvo::testy::ustaw_korzen_strony(QByteArray());
        // Every check made its request in the helper program: the network
        // library never entered this process.
        QVERIFY(!platform::curl::zaladowana());
    }

    // --- automatic check -------------------------------------------------

    void automatyczne_uruchamia_aktualizator()
    {
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        koniec_sprawdzania();
        QCOMPARE(komunikaty->teksty().size(), 1);
        QVERIFY(komunikaty->teksty()[0].contains(PYTANIE_O_AKTUALIZACJE));
        // The library asks on the check's thread; the box (here its
        // stand-in) is answered on the GUI thread, as the real one is.
        QVERIFY(komunikaty->kopia()[0].w_watku_gui);
        // The updater is started detached: it writes its arguments when it
        // runs, which on a busy machine is a moment later.
        QTRY_COMPARE(argumenty(), QByteArray("1\n"));
        QVERIFY(zamkniecie->zamkniete);
        QCOMPARE(menu()->text(), MENU_SPRAWDZ);
        QVERIFY(menu()->isEnabled());
        QVERIFY(std::find(okno->slad_polecen.begin(), okno->slad_polecen.end(), QStringLiteral("1:340"))
                != okno->slad_polecen.end());
    }

    void automatyczne_odmowa_przy_zmienionym_dokumencie()
    {
        zmodyfikuj_druga_karte();
        QList<bool> zmiany_w_watku_gui;
        connect(okno->PageControl1, &QTabWidget::currentChanged, this,
                [&] { zmiany_w_watku_gui << (QThread::currentThread() == qApp->thread()); });
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        koniec_sprawdzania();
        const auto k = komunikaty->kopia();
        QCOMPARE(k.size(), 2);
        QCOMPARE(k[1].tekst, QStringLiteral("Przed wykonaniem aktualizacji programu należy zapisać "
                                            "wszystkie zmodyfikowane pliki.\r\nZapisz i spróbuj ponownie."));
        QCOMPARE(k[1].flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
        QVERIFY(k[1].w_watku_gui);
        // The tab of the modified document stays active.
        QCOMPARE(okno->PageControl1->currentIndex(), 1);
        QVERIFY(!zmiany_w_watku_gui.isEmpty());
        QVERIFY(!zmiany_w_watku_gui.contains(false));
        QCOMPARE(argumenty(), QByteArray("(not started)"));
        QVERIFY(!zamkniecie->zamkniete);
        QCOMPARE(menu()->text(), MENU_SPRAWDZ);
        QVERIFY(menu()->isEnabled());
    }

    // The check's end comes while "Zamknij kartę" asks about the second of
    // two changed documents (its thread's steps run in the question's
    // loop): it makes the first one's tab active to show it. "Nie" still
    // closes the document asked about; the other keeps its text and mark.
    void automatyczne_w_pytaniu_zamkniecia()
    {
        okno->aktywny_edytor()->setTextAll(QStringLiteral("<p>pierwszy</p>"));
        okno->aktywny_edytor()->setModified(true);
        QVERIFY(otworz_nowa_karte(*okno));
        okno->aktywny_edytor()->setTextAll(QStringLiteral("<p>drugi</p>"));
        okno->aktywny_edytor()->setModified(true);
        int karta_w_pytaniu = -1;
        platform::ObslugaKomunikatu poprzednia;
        poprzednia = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
            if ((k.flagi & 0xF) != platform::MB_YESNOCANCEL)
                return poprzednia(k);
            test::w_petli_okna([&] {
                klient->watek_automatycznego_sprawdzania_aktualizacji();
                koniec_sprawdzania();
                karta_w_pytaniu = okno->PageControl1->currentIndex();
            });
            return int(platform::IDNO);
        });
        QVERIFY(okno->uruchom(QStringLiteral("MenuItem601Click")));
        platform::ustaw_obsluge_komunikatow(poprzednia);
        QCOMPARE(karta_w_pytaniu, 0);
        QVERIFY(komunikaty->teksty().contains(QStringLiteral(
            "Przed wykonaniem aktualizacji programu należy zapisać wszystkie zmodyfikowane pliki.\r\nZapisz i "
            "spróbuj ponownie.")));
        QCOMPARE(liczba_dokumentow(*okno), 1);
        QCOMPARE(okno->edytor_karty(0)->Text(), QStringLiteral("<p>pierwszy</p>"));
        QVERIFY(okno->edytor_karty(0)->Modified());
        QCOMPARE(argumenty(), QByteArray("(not started)"));
    }

    // The check's end comes while "Zakończ program" or "Zamknij wszystkie
    // karty" asks about the first of two changed documents: it only says
    // to save first. Both documents are asked about, the program ends (or
    // every tab closes) after the second answer, and no updater starts.
    void automatyczne_w_pytaniu_konca_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::newRow("Zakończ program") << "MenuItem361Click";
        QTest::newRow("Zamknij wszystkie karty") << "MenuItem672Click";
    }
    void automatyczne_w_pytaniu_konca()
    {
        QFETCH(QString, polecenie);
        okno->aktywny_edytor()->setTextAll(QStringLiteral("<p>pierwszy</p>"));
        okno->aktywny_edytor()->setModified(true);
        QVERIFY(otworz_nowa_karte(*okno));
        okno->aktywny_edytor()->setTextAll(QStringLiteral("<p>drugi</p>"));
        okno->aktywny_edytor()->setModified(true);
        okno->PageControl1->setCurrentIndex(0);
        QStringList pytania;
        platform::ObslugaKomunikatu poprzednia;
        poprzednia = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
            if ((k.flagi & 0xF) != platform::MB_YESNOCANCEL)
                return poprzednia(k);
            pytania << k.tekst;
            if (pytania.size() == 1)
                test::w_petli_okna([&] {
                    klient->watek_automatycznego_sprawdzania_aktualizacji();
                    koniec_sprawdzania();
                });
            return int(platform::IDNO);
        });
        QVERIFY(okno->uruchom(polecenie));
        QTRY_VERIFY(okno->polecenia->wolne());
        platform::ustaw_obsluge_komunikatow(poprzednia);
        QCOMPARE(pytania.size(), 2);
        QVERIFY(komunikaty->teksty().contains(KOMUNIKAT_ZAPISZ_PRZED_AKTUALIZACJA));
        QCOMPARE(argumenty(), QByteArray("(not started)"));
        if (polecenie == QLatin1String("MenuItem361Click")) {
            QVERIFY(okno->zamykanie_programu);
            QVERIFY(zamkniecie->zamkniete);
        } else {
            QVERIFY(!okno->zamykanie_programu);
            QCOMPARE(liczba_dokumentow(*okno), 1);
            QVERIFY(!okno->aktywny_edytor()->Modified());
        }
    }

    void automatyczne_uzytkownik_nie_chce()
    {
        komunikaty->odpowiedz_na_pytanie = platform::IDNO;
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        koniec_sprawdzania();
        QCOMPARE(komunikaty->teksty().size(), 1);
        QCOMPARE(argumenty(), QByteArray("(not started)"));
        QVERIFY(!zamkniecie->zamkniete);
        QVERIFY(menu()->isEnabled());
    }

    void automatyczne_raz_na_uruchomienie()
    {
        serwer.opublikuj("8.6");
        const int przed = serwer.zapytania();
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        koniec_sprawdzania();
        QVERIFY(klient->aktualizacja_sprawdzona());
        QTRY_COMPARE(serwer.zapytania(), przed + 1);
        okno->slad_polecen.fill(QStringLiteral("0:0"));
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        koniec_sprawdzania();
        QVERIFY(serwer.wczesniejsze_w_dzienniku());
        QCOMPARE(serwer.zapytania(), przed + 1);
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("0:0"));
        QVERIFY(komunikaty->teksty().isEmpty());
        QVERIFY(menu()->isEnabled());
    }

    void automatyczne_brak_aktualizatora()
    {
        klient->sciezka_aktualizatora = folder.filePath(QStringLiteral("nie ma/nuvator"));
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        koniec_sprawdzania();
        const auto k = komunikaty->kopia();
        QCOMPARE(k.size(), 2);
        QCOMPARE(k[1].tekst, QStringLiteral("Nie można uruchomić programu aktualizującego '")
                                 + klient->sciezka_aktualizatora + QStringLiteral("'."));
        QCOMPARE(k[1].flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        // The editor stays open.
        QVERIFY(!zamkniecie->zamkniete);
        QVERIFY(okno->isVisible());
        QVERIFY(menu()->isEnabled());
    }

    // A test build asks anyway but never updates; at start-up it checks
    // even with automatic notification off, without changing the setting.
    void wersja_testowa_przy_starcie()
    {
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny,
                                           QStringLiteral("Automatyczne powiadomienie o nowej wersji programu"),
                                           QStringLiteral("0")));
        okno->ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("0");
        klient->wersja = QStringLiteral("8.6 beta");
        komunikaty->odpowiedz_na_pytanie = platform::IDNO;
        const int przed = serwer.zapytania();
        uruchamianie(*okno).Timer1Timer();
        QCOMPARE(okno->ustawienia.powiadomienie_o_nowej_wersji, QStringLiteral("1"));
        koniec_sprawdzania();
        QVERIFY(klient->aktualizacja_sprawdzona());
        QTRY_COMPARE(serwer.zapytania(), przed + 1);
        QCOMPARE(komunikaty->teksty().size(), 1);
        QVERIFY(komunikaty->teksty()[0].startsWith(QStringLiteral("Posiadasz obecnie wersję testową")));
        QCOMPARE(argumenty(), QByteArray("(not started)"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny,
                                            QStringLiteral("Automatyczne powiadomienie o nowej wersji programu")),
                 QStringLiteral("0"));
    }

    // A final build with notification on starts the check from the tick;
    // with reopening on, the session timer is left to start it.
    void start_sprawdza_gdy_wlaczone()
    {
        okno->ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("1");
        okno->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("0");
        komunikaty->odpowiedz_na_pytanie = platform::IDNO;
        uruchamianie(*okno).Timer1Timer();
        QVERIFY(klient->trwa_sprawdzanie() || klient->aktualizacja_sprawdzona());
        koniec_sprawdzania();
        QVERIFY(klient->aktualizacja_sprawdzona());
        QVERIFY(!okno->Timer2->isActive());
    }

    // --- manual check -------------------------------------------------------

    void reczne_uruchamia_aktualizator_z_jedynka()
    {
        okno->pozycja(QStringLiteral("MenuItem255"))->trigger();
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:341"));
        QVERIFY(okno->TimerUakt->isActive());
        koniec_sprawdzania();
        QTRY_COMPARE(argumenty(), QByteArray("1\n1\n"));
        QVERIFY(zamkniecie->zamkniete);
        QVERIFY(!klient->brak_odpowiedzi());
        QVERIFY(menu()->isEnabled());
        // The timer's tick afterwards reports nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!okno->TimerUakt->isActive(), ::marlune::testy::limit_ms(8000));
        QCOMPARE(komunikaty->teksty().size(), 1);
    }

    void reczne_odmowa_przy_zmienionym_dokumencie()
    {
        zmodyfikuj_druga_karte();
        okno->pozycja(QStringLiteral("MenuItem255"))->trigger();
        koniec_sprawdzania();
        QCOMPARE(komunikaty->teksty().size(), 2);
        QVERIFY(komunikaty->teksty()[1].startsWith(QStringLiteral("Przed wykonaniem aktualizacji")));
        QCOMPARE(okno->PageControl1->currentIndex(), 1);
        QCOMPARE(argumenty(), QByteArray("(not started)"));
        QVERIFY(menu()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!okno->TimerUakt->isActive(), ::marlune::testy::limit_ms(8000));
        QCOMPARE(komunikaty->teksty().size(), 2);
    }

    // Without an agreement the command comes back with the timer's tick,
    // 4 s after the command, which reports a check that got no answer.
    void reczne_bez_aktualizacji_data()
    {
        QTest::addColumn<QString>("strona");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<unsigned>("ikona");
        QTest::newRow("the newest version")
            << "najnowsza" << "Posiadasz najnowszą wersję programu." << unsigned(platform::MB_ICONINFORMATION);
        QTest::newRow("nobody at that port")
            << "odmowa" << "Nie można ustalić, czy jest dostępna nowsza wersja programu."
            << unsigned(platform::MB_ICONERROR);
        QTest::newRow("a server that never answers")
            << "milczy" << "Nie można połączyć się z serwerem aktualizacyjnym." << unsigned(platform::MB_ICONERROR);
    }
    void reczne_bez_aktualizacji()
    {
        QFETCH(QString, strona);
        QFETCH(QString, komunikat);
        QFETCH(unsigned, ikona);
        QTcpServer milczacy;
        if (strona == QLatin1String("najnowsza")) {
            serwer.opublikuj("8.6");
        } else {
            QVERIFY(milczacy.listen(QHostAddress::LocalHost));
            const QByteArray adres = "http://127.0.0.1:" + QByteArray::number(milczacy.serverPort());
            if (strona == QLatin1String("odmowa"))
                milczacy.close();
            orvo::testy::ustaw_korzen_strony(adres);
        }
        okno->pozycja(QStringLiteral("MenuItem255"))->trigger();
        QTRY_COMPARE(menu()->text(), MENU_TRWA);
        QVERIFY(!menu()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!okno->TimerUakt->isActive(), ::marlune::testy::limit_ms(8000));
        koniec_sprawdzania();
        const auto k = komunikaty->kopia();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].tekst, komunikat);
        QCOMPARE(k[0].flagi & 0xF0u, ikona);
        QCOMPARE(menu()->text(), MENU_SPRAWDZ);
        QVERIFY(menu()->isEnabled());
        QCOMPARE(argumenty(), QByteArray("(not started)"));
    }

    void reczne_w_wersji_testowej()
    {
        klient->wersja = QStringLiteral("8.6 beta");
        const int przed = serwer.zapytania();
        okno->pozycja(QStringLiteral("MenuItem255"))->trigger();
        koniec_sprawdzania();
        // The library's test-build message, and the command back at once.
        QCOMPARE(komunikaty->teksty().size(), 1);
        QCOMPARE(komunikaty->teksty()[0],
                 QStringLiteral("Wybrana funkcja nie jest dostępna w wersji beta programu."));
        QVERIFY(menu()->isEnabled());
        QCOMPARE(menu()->text(), MENU_SPRAWDZ);
        QCOMPARE(serwer.zapytania(), przed);
        QTRY_VERIFY_WITH_TIMEOUT(!okno->TimerUakt->isActive(), ::marlune::testy::limit_ms(8000));
        QCOMPARE(komunikaty->teksty().size(), 1);
    }

    // Closing the editor while the automatic check waits for the server:
    // the program ends normally once the check has ended.
    void zamkniecie_programu_w_trakcie_sprawdzania()
    {
        QTcpServer milczacy;
        QVERIFY(milczacy.listen(QHostAddress::LocalHost));
        // The program's own settings: the automatic check on, no session.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny,
                                           QStringLiteral("Automatyczne powiadomienie o nowej wersji programu"),
                                           QStringLiteral("1")));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny,
                                           QStringLiteral("Otwieraj ostatnio edytowane pliki po uruchomieniu edytora"),
                                           QStringLiteral("0")));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("STRONA_TESTU"),
                   QStringLiteral("http://127.0.0.1:%1").arg(milczacy.serverPort()));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(),
                marlune::testy::argumenty_potomka({QStringLiteral("--program")}));
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, ::marlune::testy::limit_ms(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray wyjscie = program.readAllStandardOutput();
        QVERIFY2(wyjscie.startsWith("koniec "), wyjscie.constData());
        const QList<QByteArray> czasy = wyjscie.mid(7).simplified().split(' ');
        QCOMPARE(czasy.size(), 2);
        // The check was still waiting for the server when the window closed,
        // and the program slept while it waited.
        QVERIFY2(czasy.at(0).toInt() > 1000, wyjscie.constData());
        QVERIFY2(czasy.at(0).toInt() - czasy.at(1).toInt() > 1000, wyjscie.constData());
    }

    // The program's end waits for every check that runs, and only while
    // they run: the end of one of two leaves the wait going, the end of the
    // last one ends it. The manual check is held by the site until the
    // automatic one, started meanwhile as the start-up starts it, has ended.
    void zamkniecie_czeka_na_kazde_sprawdzanie()
    {
        QTcpServer strona;
        QVERIFY(strona.listen(QHostAddress::LocalHost));
        orvo::testy::ustaw_korzen_strony("http://127.0.0.1:" + QByteArray::number(strona.serverPort()));
        okno->pozycja(QStringLiteral("MenuItem255"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(strona.hasPendingConnections(), ::marlune::testy::limit_ms(20000));
        QTcpSocket *reczne = strona.nextPendingConnection();
        QObject obserwator;
        connect(&strona, &QTcpServer::newConnection, &obserwator,
                [&strona] { odpowiedz(strona.nextPendingConnection(), "8.6"); });
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        // Whether a check still ran at each end; the first end lets the
        // site answer the manual check.
        QList<bool> konce;
        connect(klient, &KlientAktualizacji::sprawdzanie_zakonczone, &obserwator, [&] {
            konce << klient->trwa_sprawdzanie();
            if (konce.size() == 1)
                odpowiedz(reczne, "8.6");
        });
        // A wait that outlives its checks is ended here, and fails.
        bool przekroczona = false;
        QTimer straz;
        straz.setSingleShot(true);
        connect(&straz, &QTimer::timeout, &obserwator, [&] {
            przekroczona = true;
            emit klient->sprawdzanie_zakonczone();
        });
        straz.start(::marlune::testy::limit_ms(60000));
        klient->zaczekaj_na_koniec_sprawdzania();
        straz.stop();
        QVERIFY2(!przekroczona, "the wait went on after the last check had ended");
        QCOMPARE(konce, (QList<bool>{true, false}));
        QVERIFY(!klient->trwa_sprawdzanie());
        // With none running the wait returns at once.
        klient->zaczekaj_na_koniec_sprawdzania();
        QCOMPARE(konce.size(), 2);
    }

    // A window that goes away while a check runs does not take the
    // program with it.
    void okno_znika_w_trakcie()
    {
        QTcpServer milczacy;
        QVERIFY(milczacy.listen(QHostAddress::LocalHost));
        orvo::testy::ustaw_korzen_strony("http://127.0.0.1:" + QByteArray::number(milczacy.serverPort()));
        QTRY_COMPARE(watki_sprawdzania(), 0);
        klient->watek_automatycznego_sprawdzania_aktualizacji();
        // The check waits for the server's answer.
        QTRY_VERIFY_WITH_TIMEOUT(milczacy.hasPendingConnections(), ::marlune::testy::limit_ms(20000));
        QCOMPARE(watki_sprawdzania(), 1);
        okno.reset();
        klient = nullptr;
        // The thread gives up waiting, finds the window gone and ends quietly.
        QTRY_COMPARE_WITH_TIMEOUT(watki_sprawdzania(), 0, ::marlune::testy::limit_ms(20000));
        QCoreApplication::processEvents();
        QVERIFY(komunikaty->teksty().isEmpty());
    }
};

// The program itself, closed as soon as its start-up has begun the
// automatic check against the site of STRONA_TESTU.
int program(char **argv)
{
    orvo::testy::ustaw_korzen_strony(qgetenv("STRONA_TESTU"));
    QElapsedTimer od_zamkniecia;
    qint64 gotowosc_przy_zamknieciu = 0;
    std::vector<char *> argumenty{argv[0]};
    argumenty.push_back(nullptr);
    int n = 1;
    const int wynik = uruchom_program(n, argumenty.data(), [&](int &c, char **v) {
        auto app = std::make_unique<QApplication>(c, v);
        auto *straz = new QTimer(app.get());
        straz->setInterval(10);
        auto *zegar = new QElapsedTimer;
        zegar->start();
        QObject::connect(straz, &QTimer::timeout, straz, [straz, zegar, &od_zamkniecia, &gotowosc_przy_zamknieciu] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *okno = qobject_cast<TForm1 *>(w);
                // Closed once the check runs, or anyway after 30 s.
                if (okno && okno->isVisible()
                    && (uruchamianie(*okno).aktualizacja->trwa_sprawdzanie() || zegar->elapsed() > 30000)) {
                    delete zegar;
                    straz->stop();
                    if (uruchamianie(*okno).aktualizacja->trwa_sprawdzanie()) {
                        od_zamkniecia.start();
                        gotowosc_przy_zamknieciu = czas_gotowosci_ms();
                    }
                    okno->close();
                    return;
                }
            }
        });
        straz->start();
        return app;
    });
    // The time since the close, and how much of it this thread was busy.
    std::printf("koniec %lld %lld\n", od_zamkniecia.isValid() ? od_zamkniecia.elapsed() : -1LL,
                czas_gotowosci_ms() - gotowosc_przy_zamknieciu);
    return wynik;
}

namespace {

int wejscie_aktualizacja(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return program(argv);
    return wykonaj_w_domu<TestAktualizacji>(argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_aktualizacja)

#include "test_aktualizacja.moc"
