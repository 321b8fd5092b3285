// What the two MySQL wizards write, run for real: the mysql_query() call
// through php with a stub that prints its query, and that query on a
// MariaDB server of this test alone (a private socket in a temporary
// folder, no network), started once and stopped by its pid at the end.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "scripts/Generatory.h"
#include "scripts/Unit51.h"
#include "scripts/Unit53.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

using namespace skrypty;

namespace {

// Owns a temporary MariaDB installation and its process. uruchom must succeed before sql is of
// use, and zatrzymaj is to be called before the object goes away. Root logs in without a password,
// over the socket in the temporary folder.
struct Serwer {
    // Declared before proces on purpose of order: members are destroyed in reverse, so the process
    // object goes first and the folder with its data, socket and log is removed after it.
    QTemporaryDir katalog;
    QProcess proces;

    // Unix socket paths have room for only about a hundred bytes, so a long file name or a deeper
    // folder here could keep the server from starting.
    QString gniazdo() const { return katalog.filePath(QStringLiteral("s.sock")); }

    // Creates the data folder, starts the server and polls until a query succeeds. It returns
    // false if the installation fails, the process does not start or ends early, or no answer
    // comes within 60 seconds.
    bool uruchom()
    {
        // The server runs as whoever runs the test (root in CI, as `--user` allows).
        const passwd *konto = getpwuid(getuid());
        // getpwuid returns null when the user id has no account entry, as can happen in a
        // container; "root" is then used.
        const QString uzytkownik = QString::fromLocal8Bit(konto ? konto->pw_name : "root");
        const QString dane = katalog.filePath(QStringLiteral("data"));
        // The "normal" method gives root a login without a password instead of one tied to the
        // Unix account, which sql() relies on with its plain -uroot. --no-defaults has to be the
        // first option, and keeps the machine's own configuration out.
        const Wynik instalacja = ::uruchom(
            QStringLiteral("mariadb-install-db"),
            {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dane,
             QStringLiteral("--auth-root-authentication-method=normal"),
             QStringLiteral("--skip-test-db"), QStringLiteral("--user=") + uzytkownik});
        if (instalacja.kod != 0) {
            qWarning() << instalacja.wyjscie;
            return false;
        }
        // Output settings take effect at start, so they come before it. Both streams go to a log
        // file, and no pipe needs to be read while the server runs.
        proces.setProcessChannelMode(QProcess::MergedChannels);
        proces.setStandardOutputFile(katalog.filePath(QStringLiteral("serwer.log")));
        proces.start(QStringLiteral("mariadbd"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dane,
                      QStringLiteral("--socket=") + gniazdo(), QStringLiteral("--skip-networking"),
                      QStringLiteral("--pid-file=") + katalog.filePath(QStringLiteral("m.pid")),
                      QStringLiteral("--user=") + uzytkownik});
        if (!proces.waitForStarted(::marlune::testy::limit_ms(10000)))
            return false;
        // Bounded wait until the server answers on its socket.
        const QDeadlineTimer termin(60000);
        // The process state is checked too, so a server that exits at once ends the wait instead
        // of using up the whole time.
        while (!termin.hasExpired() && proces.state() == QProcess::Running) {
            // The socket file can exist before queries are served, so a real SELECT decides; the
            // file check merely spares starting a client too early.
            if (QFileInfo::exists(gniazdo()) && sql(QStringLiteral("SELECT 1;")).kod == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    void zatrzymaj()
    {
        // Covers both a server that was never started and one that has already ended.
        if (proces.state() == QProcess::NotRunning)
            return;
        proces.terminate();   // SIGTERM to the server's own pid
        // A server that does not end in time after SIGTERM is killed, and that is waited for as
        // well, so that it no longer uses the folder when it is removed.
        if (!proces.waitForFinished(::marlune::testy::limit_ms(30000))) {
            proces.kill();
            proces.waitForFinished(::marlune::testy::limit_ms(5000));
        }
    }

    // Sends the statements to a new client process on its standard input. Each call is a session
    // of its own, so a USE has to be part of the same text as the statements that depend on it.
    // The batch client stops at the first error and its exit code reports it.
    Wynik sql(const QString &polecenia) const
    {
        // --raw keeps the client from doubling backslashes in its output, -N drops the column
        // names, and utf8mb4 matches the UTF-8 bytes written to the input.
        return ::uruchom(QStringLiteral("mariadb"),
                         {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + gniazdo(),
                          QStringLiteral("-uroot"), QStringLiteral("--batch"), QStringLiteral("--raw"),
                          QStringLiteral("-N"), QStringLiteral("--default-character-set=utf8mb4")},
                         polecenia.toUtf8());
    }
};

} // namespace

// Fills in the wizards, runs the PHP they insert and passes the query it prints to one MariaDB
// server shared by all tests. initTestCase starts the server and creates the schemas and the user;
// cleanupTestCase stops it. The window is opened anew for each row, but databases and tables
// persist between rows, so every row needs its own table name.
class TestMysql : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    Serwer serwer;
    QTemporaryDir katalog;
    TSynEdit *e = nullptr;

    // The SQL that the inserted PHP hands to mysql_query().
    QString zapytanie_z_php(const QString &php)
    {
        // The stub echoes its argument after PHP has resolved the double-quoted string, so a
        // wrongly escaped quote, backslash or dollar sign shows up in the SQL. It returns true, so
        // an "or die" part does not run. PHP 7 and later have no mysql_query of their own that it
        // would clash with.
        const QString plik = zapisz_plik(
            katalog, QStringLiteral("zapytanie.php"),
            QStringLiteral("<?php\nfunction mysql_query($q){echo $q; return true;}\n") + php
                + QLatin1Char('\n'));
        const Wynik w = uruchom(QStringLiteral("php"), {plik});
        // A PHP failure comes back as ordinary text with this prefix, not as a failed check;
        // callers have to look for the prefix or let the server reject the text.
        if (w.kod != 0)
            return QStringLiteral("BŁĄD PHP: ") + w.wyjscie + QLatin1Char('\n') + php;
        return w.wyjscie;
    }

private slots:
    void initTestCase()
    {
        s.przygotuj();
        QVERIFY(serwer.katalog.isValid());
        QVERIFY2(serwer.uruchom(), "the MariaDB server did not start");
        // The user is there for the examples on privileges, and the table for those that read and
        // change rows. Its utf8mb4 columns let Polish letters survive the round trip.
        const Wynik w = serwer.sql(QStringLiteral(
            "CREATE DATABASE proba_tabel; CREATE DATABASE proba_zapytan; "
            "CREATE USER 'uzytkownik'; "
            "CREATE TABLE proba_zapytan.tabela (id INT, nazwa VARCHAR(20)) CHARACTER SET utf8mb4;"));
        QVERIFY2(w.kod == 0, qPrintable(w.wyjscie));
    }
    void cleanupTestCase() { serwer.zatrzymaj(); }
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        QVERIFY(e);
    }
    void cleanup() { s.zamknij(); }

    // Tables composed in the wizard, created on the server; the values come
    // back as typed.
    void tabela_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("komentarz");
        QTest::addColumn<QString>("mechanizm");
        QTest::addColumn<QString>("porownywanie");
        QTest::addColumn<QString>("nawiasy");
        // name|type|length|attribute|null|default|auto|index|comment
        QTest::addColumn<QStringList>("pola");
        // Fragments that must each occur somewhere in the output of SHOW CREATE TABLE; their order
        // does not matter.
        QTest::addColumn<QStringList>("oczekiwane");
        // Defaults and comments are typed as plain text: O'Brien comes back as 'O''Brien', and a
        // single backslash is shown doubled. ENUM values are typed as SQL, so their backslash is
        // already doubled on input. The server adds details of its own, such as int(10) and the
        // name utf8mb3.
        QTest::newRow("InnoDB, utf8_polish_ci")
            << "osoby" << "Tabela O'Brien" << "InnoDB" << "utf8_polish_ci" << "1"
            << QStringList{"id|INT||UNSIGNED|0||1|PRIMARY|klucz",
                           "nazwisko|VARCHAR|50||1|O'Brien||INDEX|a\"b$c\\d",
                           "kod|VARCHAR|20||0|a\"b$c\\d||UNIQUE|",
                           "e|ENUM|'a','\\\\xyz'||0|a|||Zażółć",
                           "u|TIMESTAMP||on update CURRENT_TIMESTAMP|0|CURRENT_TIMESTAMP|||",
                           "n|INT||| 1|NULL|||"}
            << QStringList{"`id` int(10) unsigned NOT NULL AUTO_INCREMENT COMMENT 'klucz'",
                           "`nazwisko` varchar(50) DEFAULT 'O''Brien' COMMENT 'a\"b$c\\\\d'",
                           "`kod` varchar(20) NOT NULL DEFAULT 'a\"b$c\\\\d'",
                           "enum('a','\\\\xyz') NOT NULL DEFAULT 'a' COMMENT 'Zażółć'",
                           "DEFAULT current_timestamp() ON UPDATE current_timestamp()",
                           "PRIMARY KEY (`id`)", "UNIQUE KEY `kod` (`kod`)",
                           "KEY `nazwisko` (`nazwisko`)", "ENGINE=InnoDB",
                           "COLLATE=utf8mb3_polish_ci", "COMMENT='Tabela O''Brien'"};
        // The backtick in the name must be doubled. In the comment, $x and the two characters \n
        // would be changed by PHP if they were not escaped; the server shows that backslash
        // doubled.
        QTest::newRow("MyISAM, ascii, nazwa z `")
            << "ta`b" << "" << "MyISAM" << "ascii_general_ci" << "0"
            << QStringList{"x|CHAR|1||0|'||UNIQUE|", "y|DECIMAL|10,2||1|NULL|||$x \\n"}
            << QStringList{"CREATE TABLE `ta``b`", "`x` char(1) NOT NULL DEFAULT ''''",
                           "`y` decimal(10,2) DEFAULT NULL COMMENT '$x \\\\n'", "ENGINE=MyISAM",
                           "CHARSET=ascii"};
        // With the binary character set the server turns VARCHAR(10) into varbinary(10), which is
        // what the fragment expects.
        QTest::newRow("MEMORY, binary, polska nazwa")
            << "żółć" << "" << "MEMORY" << "binary" << "1"
            << QStringList{"b|VARCHAR|10|BINARY|0||||", "s|SET|'x','y'||1|x,y|||"}
            << QStringList{"CREATE TABLE `żółć`", "`b` varbinary(10) NOT NULL",
                           "set('x','y') DEFAULT 'x,y'", "ENGINE=MEMORY", "CHARSET=binary"};
        // ZEROFILL pads the default 7 to the column's width of 10 digits: 0000000007.
        QTest::newRow("MRG_MYISAM, latin2_bin")
            << "laczona" << "" << "MRG_MYISAM" << "latin2_bin" << "0"
            << QStringList{"i|INT||UNSIGNED ZEROFILL|0|7|||"}
            << QStringList{"`i` int(10) unsigned zerofill NOT NULL DEFAULT 0000000007",
                           "ENGINE=MRG_MyISAM", "COLLATE=latin2_bin"};
    }
    void tabela()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, komentarz);
        QFETCH(QString, mechanizm);
        QFETCH(QString, porownywanie);
        QFETCH(QString, nawiasy);
        QFETCH(QStringList, pola);
        QFETCH(QStringList, oczekiwane);
        test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych", nawiasy);
        ustaw_stan(e, QStringLiteral("<?php\n  |\n?>"));
        test::SkryptDialogow d;
        d.skrypt = [&](QDialog *okno) {
            auto *f = qobject_cast<TForm51 *>(okno);
            QVERIFY(f);
            f->LabeledEdit1->setText(nazwa);
            f->LabeledEdit4->setText(komentarz);
            f->ComboBox2->setCurrentText(mechanizm);
            f->ComboBox5->setEditText(porownywanie);
            for (const QString &p : pola) {
                // Empty parts are kept, and c[8] is read below, so every field needs all eight
                // separators. No value may contain '|' itself.
                const QStringList c = p.split(QLatin1Char('|'));
                f->LabeledEdit2->setText(c[0]);
                f->ComboBox1->setCurrentText(c[1]);
                f->LabeledEdit3->setText(c[2]);
                f->ComboBox3->setCurrentText(c[3]);
                // Trimmed because one row has " 1" here.
                f->CheckBox2->setChecked(c[4].trimmed() == QLatin1String("1"));
                f->ComboBox6->setEditText(c[5]);
                f->CheckBox1->setChecked(c[6] == QLatin1String("1"));
                f->ComboBox4->setCurrentText(c[7]);
                f->LabeledEdit5->setText(c[8]);
                f->BitBtn1->click();
            }
            // Fewer items than fields would mean that the wizard refused one.
            QCOMPARE(f->ListBox1->count(), pola.size());
            f->Button1->click();
        };
        QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem592Click")));
        QVERIFY(s.komunikaty->teksty().isEmpty());
        const QString tekst = e->Text();
        QVERIFY(tekst.startsWith(QStringLiteral("<?php\n  mysql_query(\"CREATE TABLE ")));
        QCOMPARE(blad_php(katalog, tekst), QString());
        // Cuts the six characters of "<?php" with its line break and the three of the closing line
        // break with "?>"; zapytanie_z_php supplies an opening tag of its own.
        const QString zapytanie = zapytanie_z_php(tekst.mid(6).chopped(3));
        // The query and SHOW CREATE TABLE go in one text because the database chosen by USE lasts
        // for that session. nazwa_sql quotes the name, without which ta`b would break the
        // statement.
        const Wynik w = serwer.sql(QStringLiteral("USE proba_tabel;\n") + zapytanie
                                   + QStringLiteral("\nSHOW CREATE TABLE ") + nazwa_sql(nazwa)
                                   + QStringLiteral(";\n"));
        QVERIFY2(w.kod == 0, qPrintable(w.wyjscie + QLatin1Char('\n') + zapytanie));
        for (const QString &o : oczekiwane)
            QVERIFY2(w.wyjscie.contains(o), qPrintable(o + QStringLiteral("\n---\n") + w.wyjscie));
    }

    // Every example query, its placeholders filled in, runs on a prepared
    // schema and user.
    void szablony()
    {
        // Placeholder and replacement, applied in this order, so no replacement may contain a
        // later placeholder. "(pola)" has its parentheses so that it cannot match inside
        // nazwa_pola. The backslash in O\'B stays in the PHP string and escapes the quote for SQL.
        const QList<std::pair<QString, QString>> wartosci = {
            {"nazwa_bazy_danych", "nowa_baza"}, {"lista_praw_dostępu", "SELECT"},
            {"nazwa_użytkownika", "uzytkownik"}, {"nazwa_tabeli", "tabela"},
            {"lista_wartości", "1,'żółw'"}, {"nazwy_kolumn", "id,nazwa"},
            {"ilość_lub_zakres_wierszy", "0,1"}, {"kryterium", "id"}, {"warunek", "id=1"},
            {"nazwa_pola", "nazwa"}, {"zbiór_wartości", "1,2"}, {"nowa_wartość", "O\\'B"},
            {"wyrażenie", "ż%"}, {"(pola)", "(id INT)"}, {" od AND do", " 1 AND 5"}};
        const QList<SzablonZapytania> &lista = szablony_zapytan();
        // Create and drop at the right moments of one session.
        const QList<int> kolejnosc = {0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 5, 6, 16, 3, 4, 2};
        // A template added to or removed from the list fails here until the order above is
        // adjusted.
        QCOMPARE(kolejnosc.size(), lista.size());
        QString skrypt = QStringLiteral("USE proba_zapytan;\n");
        for (int i : kolejnosc) {
            test::SkryptDialogow d;
            d.skrypt = [&](QDialog *okno) {
                auto *f = qobject_cast<TForm53 *>(okno);
                QVERIFY(f);
                f->CheckBox1->setChecked(true);
                // Entry 0 of the box is not an example, so template i is entry i + 1.
                f->ComboBox1->setCurrentIndex(i + 1);
                f->ComboBox1Change();
                // The first placeholder is selected: typing replaces it.
                const QString zaznaczone = f->SynEdit1->SelText();
                bool znany = false;
                for (const auto &[p, w] : wartosci)
                    if (p == zaznaczone) {
                        f->SynEdit1->setSelText(w);
                        znany = true;
                    }
                // Catches an example whose first placeholder has no value in the table, or where
                // nothing was selected.
                QVERIFY2(znany, qPrintable(zaznaczone));
                QString t = f->SynEdit1->Text();
                // Fills in the remaining placeholders; the first was already replaced through the
                // selection.
                for (const auto &[p, w] : wartosci)
                    t.replace(p, w);
                f->SynEdit1->setTextAll(t);
                f->Button1->click();
            };
            // Emptied before each example, so the text passed to PHP holds one call.
            e->setTextAll(QString());
            QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem594Click")));
            const QString zapytanie = zapytanie_z_php(e->Text());
            QVERIFY2(!zapytanie.startsWith(QStringLiteral("BŁĄD")), qPrintable(zapytanie));
            skrypt += zapytanie + QLatin1Char('\n');
        }
        // All examples run in one session, so the effects of earlier ones, such as a created
        // database, are there for later ones.
        const Wynik w = serwer.sql(skrypt);
        QVERIFY2(w.kod == 0, qPrintable(w.wyjscie + QStringLiteral("\n---\n") + skrypt));
        // The Polish value went in and came back through LIKE and IN.
        QVERIFY2(w.wyjscie.contains(QStringLiteral("1\tżółw")), qPrintable(w.wyjscie));
    }
};

MARLUNE_TEST_MAIN(TestMysql)
#include "test_mysql.moc"
