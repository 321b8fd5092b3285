// The FTP upload against real servers on 127.0.0.1 (pyftpdlib: plain, without
// SIZE, one that drops the connection at STOR, ones that refuse a store after
// its data, ones that answer 421 at one point of the session, FTPS with a
// throwaway certificate, one with a greeting of several lines): the dialog's send button, the jobs on their worker thread,
// their messages and questions, progress and what arrives on the server.
#include "ProgramTestow.h"

#include "publishing/KlientFtp.h"
#include "publishing/Unit23.h"
#include "publishing/WysylanieFtp.h"
#include "shell/RejestrOkien.h"
#include "SerwerTestowy.h"
#include "Wspolne.h"
#include "biblioteka_curl.h"

#include <QApplication>
#include <QProcess>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <map>

using namespace marlune;
using platform::IDNO;
using platform::IDYES;

namespace {

// Base texts of the connection and login errors. Where a reason is known, the expected message is
// one of them followed by a line break and the reason; a wrong password gives the login text
// alone.
const QString problem = QStringLiteral("Problem z połączeniem z serwerem.");
const QString bez_logowania = QStringLiteral("Nie można zalogować się na serwer FTP.");

// Runs the Python server script as a child process for as long as the object lives. The destructor
// stops it, so a test may return early from a failed check without leaving a server running.
class SerwerFtp {
public:
    ~SerwerFtp() { zatrzymaj(); }
    // Starts the script with the directory to serve, the mode and any further arguments, and
    // returns the port the server listens on. It returns 0 when the process does not start or
    // prints no number, so callers can put the call straight into QVERIFY.
    int uruchom(const QString &katalog, const QString &tryb, const QStringList &reszta = {})
    {
        proces_.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{test::dane_testu(QStringLiteral("serwer_ftp.py")), katalog, tryb}
                          + reszta);
        // The first line the script prints is its port. Waiting for that line also means that no
        // test connects before the server has chosen its port.
        if (!proces_.waitForStarted(-1) || !marlune::testy::czekaj_na_wiersz(proces_))
            return 0;
        return port_ = proces_.readLine().trimmed().toInt();
    }
    void zatrzymaj()
    {
        if (proces_.state() != QProcess::NotRunning) {
            // Waiting after the kill makes sure the process is gone, and its listening socket with
            // it, when the function returns. serwer_zatrzymany_podczas_pytania() relies on this to
            // get a refused connection.
            proces_.kill();
            proces_.waitForFinished();
        }
    }
    int port() const { return port_; }

private:
    QProcess proces_;
    int port_ = 0;
};

QByteArray zawartosc(const QString &sciezka)
{
    // A file that cannot be opened gives a text of its own and not empty bytes, so a missing
    // upload is told apart from an empty one in the comparison.
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

// Creates a self-signed certificate, nazwa.pem, and its key, nazwa.key, valid for one day. The key
// has no passphrase, so the server can load it unattended. The address stands in subjectAltName
// because clients match an IP address there. A self-signed certificate is its own issuer, so the
// .pem file can also serve as the CA file.
bool certyfikat(const QString &katalog, const QString &nazwa)
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
             QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), katalog + QLatin1Char('/') + nazwa + QStringLiteral(".key"),
             QStringLiteral("-out"), katalog + QLatin1Char('/') + nazwa + QStringLiteral(".pem")});
    // waitForFinished() also returns false when openssl could not be started, so a missing program
    // is reported as a failure here.
    return p.waitForFinished(::marlune::testy::limit_ms(60000)) && p.exitCode() == 0;
}

} // namespace

// The servers start once and run through all tests, while the window is opened anew for each one.
// A typical test opens documents with dokument(), fills in the dialog with przygotuj(), sends with
// wyslij(), and then compares the messages, the progress display and the files in the server's
// directory.
class TestWysylanieFtp : public QObject {
    Q_OBJECT

    test::Stanowisko s_;
    // Local documents and server directories are kept apart, so an uploaded file cannot be
    // mistaken for its source. Files stay on the servers between tests, which is why the tests use
    // their own file names or write the old content again first.
    QTemporaryDir dokumenty_;
    QTemporaryDir serwery_;
    // Members are destroyed in reverse order, so the server processes end before the directory
    // they serve is removed.
    SerwerFtp zwykly_, bez_size_, zrywa_, tls_, powitanie_;
    // Each answers 421 and closes the connection at its point.
    std::map<QString, SerwerFtp> zamykajace_;

    QString katalog(const char *nazwa) const { return serwery_.filePath(QString::fromLatin1(nazwa)); }

    // Gives a null pointer if form 23 in the register is not a TForm23.
    TForm23 *dialog()
    {
        return qobject_cast<TForm23 *>(rejestr_okien(*s_.okno).formularz(23));
    }

    // The dialog shown (not modally: the test drives it), filled in for a
    // server.
    TForm23 *przygotuj(int port, const QString &folder = QStringLiteral("/"))
    {
        // Settings shared by the tests. CheckBox1, CheckBox2 and the radio buttons are not touched
        // here; a test that needs them sets them after this call, as it does to replace a host or
        // password.
        TForm23 *d = dialog();
        d->show();
        d->Edit1->setText(QStringLiteral("127.0.0.1"));
        d->Edit2->setText(QStringLiteral("marlune"));
        d->Edit3->setText(QStringLiteral("sekret123"));
        d->SpinEdit1->setValue(port);
        d->ComboBox3->setCurrentText(folder);
        // With CheckBox4 checked the dialog closes after a successful upload. It is off by default
        // here so that tests can still look at the visible dialog afterwards.
        d->CheckBox4->setChecked(false);
        d->CheckBox3->setChecked(true);
        return d;
    }

    // Presses the send button and waits up to 30 seconds for the job to end, keeping the event
    // loop running so that questions and progress are handled. The result says whether sending
    // came to an end, not whether it succeeded; tests judge that by the messages and files.
    bool wyslij(TForm23 *d)
    {
        // The spy has to exist before the click, or a signal emitted early would be missed.
        QSignalSpy koniec(d, &TForm23::wysylanie_zakonczone);
        d->Button1Click();
        if (!d->wysylanie_trwa())
            return true; // stopped before a job
        return koniec.wait(30000);
    }

    // Opens the content as one more document in the window. Several calls in one test therefore
    // leave several open documents, which the tests that send all of them count on.
    QString dokument(const QString &nazwa, const QByteArray &tresc)
    {
        test::SkryptDialogow strona_kodowa; // text without a declaration: UTF-8
        return test::otworz_dokument(*s_.okno, dokumenty_, nazwa, tresc);
    }

private slots:
    void initTestCase()
    {
        s_.przygotuj();
        // The directory "zamyka" is shared by the five servers that answer 421. That causes no
        // conflict, since their tests expect no file to arrive.
        for (const char *k : {"zwykly", "bez_size", "zrywa", "tls", "powitanie", "zamyka"})
            QVERIFY(QDir().mkpath(katalog(k)));
        QVERIFY(certyfikat(serwery_.path(), QStringLiteral("serwer")));
        // The second certificate has no relation to the TLS server. It is used as the CA file when
        // the server has to be rejected.
        QVERIFY(certyfikat(serwery_.path(), QStringLiteral("obcy")));
        QVERIFY(zwykly_.uruchom(katalog("zwykly"), QStringLiteral("zwykly")));
        QVERIFY(bez_size_.uruchom(katalog("bez_size"), QStringLiteral("bez_size")));
        QVERIFY(zrywa_.uruchom(katalog("zrywa"), QStringLiteral("zrywa_stor")));
        QVERIFY(powitanie_.uruchom(katalog("powitanie"), QStringLiteral("powitanie_230")));
        QVERIFY(tls_.uruchom(katalog("tls"), QStringLiteral("tls"),
                             {serwery_.filePath(QStringLiteral("serwer.pem")),
                              serwery_.filePath(QStringLiteral("serwer.key"))}));
        // operator[] constructs each server inside the map, which is needed because an object
        // holding a QProcess cannot be copied. The key is the point of the session and also the
        // end of the mode name, for example "zamyka_STOR".
        for (const char *punkt : {"powitanie", "USER", "PASS", "SIZE", "STOR"})
            QVERIFY(zamykajace_[QString::fromLatin1(punkt)].uruchom(
                katalog("zamyka"), QStringLiteral("zamyka_") + QLatin1String(punkt)));
        // The server's own certificate becomes the accepted CA for the whole run.
        // ftps_obcy_certyfikat_nic_nie_wysyla() swaps it for a moment and must put it back.
        ftp::testy::ustaw_plik_ca(serwery_.filePath(QStringLiteral("serwer.pem")));
    }

    void init() { s_.otworz(); }
    // Checking the cursor here covers every test: an override cursor set for a job and not removed
    // would outlive the closed window and stay for the application.
    void cleanup()
    {
        s_.zamknij();
        QVERIFY(!QApplication::overrideCursor());
    }

    // A path in an FTP URL is relative to the login directory, so an absolute folder needs its
    // first slash written as %2F. The relative folder "www" therefore gives /www/a.html, and
    // "/www" gives /%2Fwww/a.html.
    void nazwy_i_sciezki_data()
    {
        QTest::addColumn<QString>("katalog");
        QTest::addColumn<QString>("zdalna");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("folder /www") << QStringLiteral("/www") << QStringLiteral("/www/a.html")
                                     << QByteArray("/%2Fwww/a.html");
        QTest::newRow("folder /") << QStringLiteral("/") << QStringLiteral("/a.html")
                                  << QByteArray("/%2Fa.html");
        QTest::newRow("pusty folder") << QString() << QStringLiteral("/a.html")
                                      << QByteArray("/%2Fa.html");
        QTest::newRow("względny") << QStringLiteral("www") << QStringLiteral("www/a.html")
                                  << QByteArray("/www/a.html");
    }

    void nazwy_i_sciezki()
    {
        QFETCH(QString, katalog);
        QFETCH(QString, zdalna);
        QFETCH(QByteArray, url);
        // The separator is added when the folder does not already end in a slash. For "/" it stays
        // empty and for an empty folder it is "/", so both lead to the remote name /a.html.
        const QString separator = katalog.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
        QCOMPARE(zdalna_nazwa(katalog, separator, QStringLiteral("/dom/jan/a.html")), zdalna);
        QCOMPARE(ftp::sciezka_url(zdalna), url);
    }

    // Characters with a meaning in a URL must be escaped: an unescaped # or ? would end the path,
    // and % would start an escape. The letter ę becomes its two UTF-8 bytes, %C4%99, and the slash
    // between folder and file stays.
    void znaki_specjalne_w_adresie()
    {
        QCOMPARE(ftp::sciezka_url(QStringLiteral("/k ę/a#b?c%d.html")),
                 QByteArray("/%2Fk%20%C4%99/a%23b%3Fc%25d.html"));
        // FTP commands end at a line break, so this name would be split and its second part sent
        // as a DELE command. Such names, and names with a null character, are refused before
        // sending.
        QVERIFY(!ftp::nazwa_do_wyslania(QStringLiteral("/a\r\nDELE b")));
        QVERIFY(!ftp::nazwa_do_wyslania(QStringLiteral("/a") + QChar(0)));
        // In a local path only the slash separates folders; a backslash or a colon is part of the
        // file name and must remain in the message.
        QCOMPARE(nazwa_pliku_w_komunikacie(QStringLiteral("/dom/a\\b:c.html")),
                 QStringLiteral("a\\b:c.html"));
    }

    // The expected text runs from the attribute name to the end of the absolute prefix. Letter
    // case, spaces around the equals sign and a space after the quote do not prevent a match. An
    // empty expectation means no match, as for single quotes, href and a relative path.
    void sciezki_bezwzgledne_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("znalezione");
        QTest::newRow("file://") << QStringLiteral("<img SRC = \" file:///x.png\">")
                                 << QStringLiteral("SRC = \" file://");
        QTest::newRow("dysk z /") << QStringLiteral("<img src=\"C:/x.png\">") << QStringLiteral("src=\"C:/");
        QTest::newRow("dysk z \\") << QStringLiteral("<img src=d:\\x.png>") << QStringLiteral("src=d:\\");
        QTest::newRow("apostrofy") << QStringLiteral("<img src='C:/x.png'>") << QString();
        QTest::newRow("href") << QStringLiteral("<a href=\"C:/x.html\">") << QString();
        QTest::newRow("względna") << QStringLiteral("<img src=\"obrazy/x.png\">") << QString();
    }

    void sciezki_bezwzgledne()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, znalezione);
        const auto m = sciezka_bezwzgledna(tekst);
        // The result is a start and an end position, the end not included. For the first row they
        // are 5 and 20: the match begins after the five characters of the opening "<img " and is
        // 15 characters long.
        QCOMPARE(m ? tekst.mid(m->first, m->second - m->first) : QString(), znalezione);
    }

    // The plain case: the file is not on the server, so no question comes up, and the counter, the
    // progress bar and the controls must show a finished job.
    void brak_pliku_na_serwerze_wyslany()
    {
        const QString p = dokument(QStringLiteral("nowy.html"), "<p>nowy</p>\n");
        TForm23 *d = przygotuj(zwykly_.port());
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
        QCOMPARE(d->Label5->text(), QStringLiteral("Wysłano plików: 1 z 1"));
        QCOMPARE(d->ProgressBar1->value(), 100);
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/nowy.html")), zawartosc(p));
        QVERIFY(d->Button1->isEnabled() && d->Edit6->isEnabled() && d->isVisible());
    }

    void plik_na_serwerze_pytanie_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("tak zastępuje") << int(IDYES);
        QTest::newRow("nie zostawia") << int(IDNO);
    }

    void plik_na_serwerze_pytanie()
    {
        QFETCH(int, odpowiedz);
        // Written again for each row, because the "yes" row leaves the new content on a server
        // that keeps running.
        QVERIFY(test::zapisz_plik(katalog("zwykly") + QStringLiteral("/jest.html"), "stary"));
        dokument(QStringLiteral("jest.html"), "nowy");
        TForm23 *d = przygotuj(zwykly_.port());
        s_.komunikaty->odpowiadaj({odpowiedz});
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Plik o nazwie 'jest.html' już znajduje się na serwerze "
                                            "FTP.\r\nZastąpić go?")});
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONQUESTION));
        const bool tak = odpowiedz == IDYES;
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/jest.html")),
                 tak ? QByteArray("nowy") : QByteArray("stary"));
        // After "no" nothing was sent, so the label returns to its resting text and the bar to 0,
        // and no count of sent files is shown.
        QCOMPARE(d->Label5->text(),
                 tak ? QStringLiteral("Wysłano plików: 1 z 1") : QStringLiteral("Postęp wysyłania plików"));
        QCOMPARE(d->ProgressBar1->value(), tak ? 100 : 0);
        QVERIFY(d->Button1->isEnabled());
    }

    // Three ways of not getting in. The server's refusal of the password brings the bare login
    // text, while a refused connection and a host name that cannot be resolved add their reason
    // and number.
    void bledy_logowania_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<bool>("zamkniety_port");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("złe hasło") << QStringLiteral("127.0.0.1") << QStringLiteral("zle") << false
                                   << bez_logowania;
        QTest::newRow("zamknięty port") << QStringLiteral("127.0.0.1") << QStringLiteral("sekret123") << true
                                        << bez_logowania
                                               + QStringLiteral("\r\nPołączenie zostało odrzucone (błąd 10061).");
        QTest::newRow("host nie do przyjęcia") << QStringLiteral("zły host!") << QStringLiteral("sekret123")
                                               << false
                                               << bez_logowania
                                                      + QStringLiteral("\r\nNie odnaleziono serwera (błąd 11001).");
    }

    void bledy_logowania()
    {
        QFETCH(QString, host);
        QFETCH(QString, haslo);
        QFETCH(bool, zamkniety_port);
        QFETCH(QString, komunikat);
        dokument(QStringLiteral("logowanie.html"), "x");
        int port = zwykly_.port();
        if (zamkniety_port) {
            // Listening without a port number lets the system choose a free one. The server closes
            // at the end of this block, so nothing listens on that port when the dialog connects
            // to it.
            QTcpServer wolny;
            QVERIFY(wolny.listen(QHostAddress::LocalHost));
            port = wolny.serverPort();
        }
        TForm23 *d = przygotuj(port);
        d->Edit1->setText(host);
        d->Edit3->setText(haslo);
        // Closing after success is switched on deliberately: the check at the end can then show
        // that a failed login leaves the dialog open.
        d->CheckBox4->setChecked(true);
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList{komunikat});
        QVERIFY(!QFileInfo::exists(katalog("zwykly") + QStringLiteral("/logowanie.html")));
        // A failure never closes the dialog.
        QVERIFY(d->isVisible() && d->Button1->isEnabled());
    }

    // A reply 421 (service not available, closing control connection) ends
    // the session at once, which curl reports as a timeout: before the login
    // it is the server refusing the connection, after it a connection
    // problem, and the message comes without waiting for any time limit.
    void odpowiedz_421_data()
    {
        QTest::addColumn<QString>("punkt");
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<QString>("komunikat");
        const QString odrzucone =
            bez_logowania + QStringLiteral("\r\nPołączenie zostało odrzucone (błąd 10061).");
        // Up to PASS the login is not complete, so these three points share the login message with
        // the refused connection as its reason. From SIZE on the user is logged in and the text
        // changes to the connection problem.
        for (const char *punkt : {"powitanie", "USER", "PASS"})
            QTest::newRow(punkt) << QString::fromLatin1(punkt) << true << odrzucone;
        QTest::newRow("SIZE") << QStringLiteral("SIZE") << true << problem;
        QTest::newRow("STOR") << QStringLiteral("STOR") << false << problem;
    }

    void odpowiedz_421()
    {
        QFETCH(QString, punkt);
        QFETCH(bool, pytanie);
        QFETCH(QString, komunikat);
        dokument(QStringLiteral("zamyka.html"), "x");
        // The name must be one started in initTestCase(). For any other, operator[] would add a
        // server that was never started, with port 0.
        TForm23 *d = przygotuj(zamykajace_[punkt].port());
        // A checked CheckBox1 means files are replaced without asking. The SIZE row needs it
        // unchecked, so that the server is asked about the file before the store.
        d->CheckBox1->setChecked(!pytanie);
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList{komunikat});
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QVERIFY(!QFileInfo::exists(katalog("zamyka") + QStringLiteral("/zamyka.html")));
        QVERIFY(d->isVisible() && d->Button1->isEnabled());
    }

    // A greeting of several lines is one reply up to its line "220 ": a
    // line "230 ..." inside it is text, not a login, so the password is
    // sent and the server's answer to it decides.
    void powitanie_z_wierszem_230_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<bool>("aktywny");
        QTest::addColumn<QStringList>("komunikaty");
        QTest::newRow("dobre hasło") << QStringLiteral("sekret123") << false << QStringList();
        QTest::newRow("dobre hasło, tryb aktywny") << QStringLiteral("sekret123") << true << QStringList();
        QTest::newRow("złe hasło") << QStringLiteral("zle") << false << QStringList{bez_logowania};
    }
    void powitanie_z_wierszem_230()
    {
        QFETCH(QString, haslo);
        QFETCH(bool, aktywny);
        QFETCH(QStringList, komunikaty);
        // The password and the mode become part of the name, for example powitaniezle0.html. A
        // file left by one row on the running server can then not pass for the upload of another.
        const QString nazwa = QStringLiteral("powitanie%1%2.html").arg(haslo).arg(int(aktywny));
        const QString p = dokument(nazwa, "<p>powitanie</p>");
        TForm23 *d = przygotuj(powitanie_.port());
        d->Edit3->setText(haslo);
        // CheckBox2 selects passive mode, so active mode means leaving it unchecked.
        d->CheckBox2->setChecked(!aktywny);
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), komunikaty);
        const QString na_serwerze = katalog("powitanie") + QLatin1Char('/') + nazwa;
        if (komunikaty.isEmpty())
            QCOMPARE(zawartosc(na_serwerze), zawartosc(p));
        else
            QVERIFY(!QFileInfo::exists(na_serwerze));
    }

    // Without the network library the login fails with the reason, and
    // nothing else is lost.
    void bez_biblioteki_sieci()
    {
        dokument(QStringLiteral("biblioteka.html"), "x");
        TForm23 *d = przygotuj(zwykly_.port());
        d->CheckBox4->setChecked(true);
        platform::curl::testy::ustaw_plik_biblioteki(QStringLiteral("/nieistniejacy/libcurl.so.4"));
        const bool zakonczone = wyslij(d);
        // Reset before the first check, since a failing check returns at once and the later tests
        // would be left without the library.
        platform::curl::testy::ustaw_plik_biblioteki(QString());
        QVERIFY(zakonczone);
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{bez_logowania
                             + QStringLiteral("\r\nNie można wczytać biblioteki /nieistniejacy/libcurl.so.4, "
                                              "potrzebnej do połączeń sieciowych. Zainstaluj pakiet libcurl4.")});
        QVERIFY(!QFileInfo::exists(katalog("zwykly") + QStringLiteral("/biblioteka.html")));
        QVERIFY(d->isVisible() && d->Button1->isEnabled());
    }

    // The empty host is found before a job starts, so wyslij() returns through its early exit
    // without waiting for the signal.
    void pusty_host()
    {
        dokument(QStringLiteral("a.html"), "x");
        TForm23 *d = przygotuj(zwykly_.port(), QStringLiteral("/nowy folder"));
        d->Edit1->clear();
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList{QStringLiteral("Nie podano nazwy hosta.")});
        // The folder went to the history before the host was checked.
        QCOMPARE(d->ComboBox3->itemText(0), QStringLiteral("/nowy folder"));
        QVERIFY(d->Button1->isEnabled());
    }

    // The server disappears between the question and the answer, so the store needs a connection
    // that can no longer be made. The server is separate but serves the same directory as zwykly_,
    // which therefore keeps running for the other tests.
    void serwer_zatrzymany_podczas_pytania()
    {
        SerwerFtp znikajacy;
        QVERIFY(test::zapisz_plik(katalog("zwykly") + QStringLiteral("/znika.html"), "stary"));
        QVERIFY(znikajacy.uruchom(katalog("zwykly"), QStringLiteral("zwykly")));
        dokument(QStringLiteral("znika.html"), "nowy");
        TForm23 *d = przygotuj(znikajacy.port());
        QStringList teksty;
        // The handler runs while the question is open: it stops the server and then answers "yes".
        // Its second call only records the error message, as stopping a stopped server does
        // nothing.
        auto poprzednia = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
            teksty << k.tekst;
            znikajacy.zatrzymaj();
            return int(IDYES);
        });
        const bool ok = wyslij(d);
        // The handler refers to local variables of this function, so it is replaced before any
        // check can return.
        platform::ustaw_obsluge_komunikatow(poprzednia);
        QVERIFY(ok);
        // The number of messages is checked first because the next line reads the second one.
        QCOMPARE(teksty.size(), 2);
        QCOMPARE(teksty[1], problem + QStringLiteral("\r\nPołączenie zostało odrzucone (błąd 10061)."));
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/znika.html")), QByteArray("stary"));
    }

    // Sends all open documents and refuses the second. The label is read at each question, which
    // shows the state between files and not just the final one.
    void wszystkie_drugi_odrzucony()
    {
        for (const char *n : {"w1.html", "w2.html", "w3.html"}) {
            QVERIFY(test::zapisz_plik(katalog("zwykly") + QLatin1Char('/') + QLatin1String(n), "stary"));
            dokument(QString::fromLatin1(n), "nowy");
        }
        TForm23 *d = przygotuj(zwykly_.port());
        d->RadioButton2->setChecked(true);
        QStringList postep;
        // The answers are for w1, w2 and w3 in turn. An unexpected fourth question would get "no"
        // and make the recorded list too long.
        const QList<int> odpowiedzi{IDYES, IDNO, IDYES};
        auto poprzednia = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &) {
            postep << d->Label5->text();
            return odpowiedzi.value(postep.size() - 1, IDNO);
        });
        const bool ok = wyslij(d);
        platform::ustaw_obsluge_komunikatow(poprzednia);
        QVERIFY(ok);
        // A sent file raises the first number and a refused one lowers the total. After w1 is sent
        // the label shows 1 of 3, after w2 is declined 1 of 2, and at the end 2 of 2.
        QCOMPARE(postep, (QStringList{QStringLiteral("Wysłano plików: 0 z 3"),
                                      QStringLiteral("Wysłano plików: 1 z 3"),
                                      QStringLiteral("Wysłano plików: 1 z 2")}));
        QCOMPARE(d->Label5->text(), QStringLiteral("Wysłano plików: 2 z 2"));
        QCOMPARE(d->ProgressBar1->value(), 100);
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/w1.html")), QByteArray("nowy"));
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/w2.html")), QByteArray("stary"));
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/w3.html")), QByteArray("nowy"));
    }

    // Two documents are sent to a server that cuts the connection at STOR. The user gets one
    // connection message and one closing message for the whole batch, and the progress display
    // goes back to its resting state.
    void zerwanie_przy_zapisie()
    {
        dokument(QStringLiteral("z1.html"), "1");
        dokument(QStringLiteral("z2.html"), "2");
        TForm23 *d = przygotuj(zrywa_.port());
        d->RadioButton2->setChecked(true);
        d->CheckBox1->setChecked(true);
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(),
                 (QStringList{problem, QStringLiteral("Wysyłanie plików zakończyło się niepowodzeniem.\r\n"
                                                      "Proszę spróbować wysłać jeszcze raz.")}));
        QCOMPARE(d->Label5->text(), QStringLiteral("Postęp wysyłania plików"));
        QCOMPARE(d->ProgressBar1->value(), 0);
    }

    // The server takes the data, then refuses the store in its final reply:
    // the user is told the store failed; a data connection the server
    // reports as cut stays a connection problem.
    void odmowa_po_danych_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<QString>("komunikat");
        for (const char *kod : {"451", "452"}) {
            // The wording depends on the mode: without questions the message speaks of sending the
            // file, after a question of replacing it.
            QTest::addRow("%s, bez pytania", kod)
                << QString::fromLatin1(kod) << false << QStringLiteral("Wysyłanie pliku 'odmowa.html' nie powiodło się.");
            QTest::addRow("%s, po pytaniu", kod)
                << QString::fromLatin1(kod) << true << QStringLiteral("Zastępowanie pliku 'odmowa.html' nie powiodło się.");
        }
        QTest::newRow("426, bez pytania") << QStringLiteral("426") << false << problem;
    }

    void odmowa_po_danych()
    {
        QFETCH(QString, kod);
        QFETCH(bool, pytanie);
        QFETCH(QString, komunikat);
        // Each row gets its own directory, such as odmowa4510 or odmowa4511, because only the rows
        // with a question may find an existing file there.
        const QString folder = katalog("odmowa") + kod + QString::number(int(pytanie));
        QVERIFY(QDir().mkpath(folder));
        SerwerFtp serwer;
        QVERIFY(serwer.uruchom(folder, QStringLiteral("odmowa_") + kod));
        if (pytanie)
            QVERIFY(test::zapisz_plik(folder + QStringLiteral("/odmowa.html"), "stary"));
        dokument(QStringLiteral("odmowa.html"), "nowy");
        TForm23 *d = przygotuj(serwer.port());
        d->CheckBox1->setChecked(!pytanie);
        s_.komunikaty->odpowiadaj({IDYES});
        QVERIFY(wyslij(d));
        QStringList teksty{komunikat};
        // The question comes before the refusal, so it is placed first in the expected list.
        if (pytanie)
            teksty.prepend(QStringLiteral("Plik o nazwie 'odmowa.html' już znajduje się na serwerze FTP.\r\n"
                                          "Zastąpić go?"));
        QCOMPARE(s_.komunikaty->teksty(), teksty);
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QVERIFY(d->isVisible() && d->Button1->isEnabled());
    }

    // Neither the folder nor the file name is pure ASCII, and both contain a space. Finding the
    // file under the same names on disk shows that escaping and decoding agree.
    void polskie_nazwy_dochodza()
    {
        QVERIFY(QDir().mkpath(katalog("zwykly") + QStringLiteral("/katalog ę")));
        const QString p = dokument(QStringLiteral("zażółć gęślą.html"), "<p>ż</p>");
        TForm23 *d = przygotuj(zwykly_.port(), QStringLiteral("/katalog ę"));
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/katalog ę/zażółć gęślą.html")), zawartosc(p));
    }

    // No question is shown, as there is no such file, yet the message speaks of replacing. The
    // wording follows the setting of CheckBox1 and not whether a question actually appeared.
    void brak_folderu_na_serwerze()
    {
        dokument(QStringLiteral("gdzie.html"), "x");
        TForm23 *d = przygotuj(zwykly_.port(), QStringLiteral("/nie ma"));
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Zastępowanie pliku 'gdzie.html' nie powiodło się.")});
    }

    void serwer_bez_size_data()
    {
        QTest::addColumn<bool>("jest");
        QTest::newRow("plik jest") << true;
        QTest::newRow("pliku nie ma") << false;
    }

    // Without SIZE the client must learn in another way whether the file exists. The two rows
    // catch both wrong guesses: taking the file as missing would overwrite "stary", and taking it
    // as present would ask a needless question and, with the answer "no", send nothing.
    void serwer_bez_size()
    {
        QFETCH(bool, jest);
        const QString nazwa = jest ? QStringLiteral("bs_jest.html") : QStringLiteral("bs_brak.html");
        if (jest)
            QVERIFY(test::zapisz_plik(katalog("bez_size") + QLatin1Char('/') + nazwa, "stary"));
        dokument(nazwa, "nowy");
        TForm23 *d = przygotuj(bez_size_.port());
        s_.komunikaty->odpowiadaj({IDNO});
        QVERIFY(wyslij(d));
        // Asked only when the file is there; declined, it stays.
        QCOMPARE(s_.komunikaty->teksty().size(), jest ? 1 : 0);
        QCOMPARE(zawartosc(katalog("bez_size") + QLatin1Char('/') + nazwa),
                 jest ? QByteArray("stary") : QByteArray("nowy"));
    }

    // The dialog gets the same settings as for the plain servers and differs only in the port. The
    // transfer needs no confirmation because initTestCase() made the server's certificate the
    // accepted CA.
    void ftps_pasywnie()
    {
        const QString p = dokument(QStringLiteral("tls.html"), "tajne");
        TForm23 *d = przygotuj(tls_.port());
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
        QCOMPARE(zawartosc(katalog("tls") + QStringLiteral("/tls.html")), QByteArray("tajne"));
    }

    void ftps_obcy_certyfikat_nic_nie_wysyla()
    {
        dokument(QStringLiteral("obcy.html"), "x");
        ftp::testy::ustaw_plik_ca(serwery_.filePath(QStringLiteral("obcy.pem")));
        TForm23 *d = przygotuj(tls_.port());
        // With questions off, the rejected certificate is the only thing left that can stop the
        // upload.
        d->CheckBox1->setChecked(true);
        const bool ok = wyslij(d);
        // The accepted CA is put back before the checks, so a failure here does not spoil other
        // TLS tests.
        ftp::testy::ustaw_plik_ca(serwery_.filePath(QStringLiteral("serwer.pem")));
        QVERIFY(ok);
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{bez_logowania + QStringLiteral("\r\nPołączenie zostało odrzucone (błąd 10061).")});
        QVERIFY(!QFileInfo::exists(katalog("tls") + QStringLiteral("/obcy.html")));
    }

    void tryb_aktywny()
    {
        dokument(QStringLiteral("aktywny.html"), "a");
        TForm23 *d = przygotuj(zwykly_.port());
        // In active mode the server opens the data connection back to the client, so this covers a
        // different path from the other plain uploads.
        d->CheckBox2->setChecked(false);
        QVERIFY(wyslij(d));
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/aktywny.html")), QByteArray("a"));
    }

    // Counterpart of the failure tests: with CheckBox4 checked and the file sent, the dialog
    // closes by itself.
    void zamkniecie_po_sukcesie()
    {
        dokument(QStringLiteral("zamknij.html"), "z");
        TForm23 *d = przygotuj(zwykly_.port());
        d->CheckBox4->setChecked(true);
        QVERIFY(wyslij(d));
        QVERIFY(!d->isVisible());
        QCOMPARE(zawartosc(katalog("zwykly") + QStringLiteral("/zamknij.html")), QByteArray("z"));
    }

    // Closes the window while a job is blocked on the network. The job has to be stopped along
    // with the dialog, without waiting for an answer that never comes, and its cursor has to be
    // removed.
    void koniec_programu_przerywa_zadanie()
    {
        // A server that takes connections and never answers.
        QTcpServer milczacy;
        QVERIFY(milczacy.listen(QHostAddress::LocalHost));
        dokument(QStringLiteral("przerwany.html"), "x");
        TForm23 *d = przygotuj(milczacy.serverPort());
        d->Button1Click();
        // The job runs on its own thread, so the click returns while the upload is still in
        // progress.
        QVERIFY(d->wysylanie_trwa());
        // The job has reached the server and waits for its greeting.
        QTRY_VERIFY(milczacy.hasPendingConnections());
        // Checked again after the connection was made: a job that had already given up would make
        // the closing below prove nothing.
        QVERIFY(d->wysylanie_trwa());
        // cleanup() calls zamknij() once more after this test, so that function has to accept a
        // window that is already closed.
        s_.zamknij(); // the window goes, with the dialog and its job
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

// As the Q_OBJECT class is defined in a .cpp file, its moc output is included after the
// definition.
MARLUNE_TEST_MAIN(TestWysylanieFtp)
#include "test_wysylanie_ftp.moc"
