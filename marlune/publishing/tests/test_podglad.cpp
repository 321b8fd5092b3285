// Preview in browsers: the browser items built from the settings, and the
// preview run end to end with a stand-in browser (a shell script that
// records its arguments and copies the file it was given).
#include "ProgramTestow.h"

#include "documents/Dokumenty.h"
#include "publishing/Podglad.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "Magazyn.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;

namespace {

// The tests compare both texts whole against the list of recorded messages, so each word and each
// \r\n here has to equal what the program shows.
const QString NIE_HTML = QStringLiteral("Nie można wykonać podglądu.\r\nPlik nie jest dokumentem (X)HTML.");
const QString BLAD_PLIKU = QStringLiteral("Nie można zapisać danych do pliku tymczasowego, na potrzeby "
                                          "podglądu.\r\nZapisz plik i spróbuj ponownie.");

// A file that cannot be opened reads as "<brak pliku>" instead of no bytes. That keeps "empty"
// apart from "absent": the empty-document row expects a copy of zero bytes, and it must not pass
// when no copy was made.
QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

// Creates missing parent folders first, so a test can name a path such as
// "xdg/data/applications/x.desktop" in one step. Returns false when the open fails, when fewer
// bytes than given were taken, or when the permissions cannot be set. With `prawa` left empty the
// file keeps the permissions it was created with.
bool zapisz(const QString &sciezka, const QByteArray &bajty, QFile::Permissions prawa = {})
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bajty) != bajty.size())
        return false;
    f.close();
    return !prawa || f.setPermissions(prawa);
}

// A browser stand-in: its folder gets "kopia" (the file it was given) and
// then "argumenty" (the count and each argument on a line).
struct Przegladarka {
    QString katalog;
    QString program;
    // `k` has to be a folder under the test's own temporary folder, because the script and its two
    // result files stay there. The script's name holds a Polish letter, so previews through it
    // also exercise a command path that is not plain ASCII.
    explicit Przegladarka(const QString &k) : katalog(k), program(k + QStringLiteral("/przeglądarka"))
    {
        // The script finds its folder from $0, so no path has to be quoted into its text. It
        // copies first, then writes the arguments under another name and renames that file last.
        // Once "argumenty" exists, its text is complete and the copying is over; writing it
        // directly would let a test read half a list.
        zapisz(program,
               "#!/bin/sh\n"
               "d=$(dirname \"$0\")\n"
               "cp \"$1\" \"$d/kopia\"\n"
               "printf '%s\\n' \"$#\" \"$@\" > \"$d/argumenty.tmp\"\n"
               "mv \"$d/argumenty.tmp\" \"$d/argumenty\"\n",
               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The file's presence is the sign that a run has finished, which is why a test that previews
    // twice deletes it in between.
    QString argumenty_plik() const { return katalog + QStringLiteral("/argumenty"); }
    // The arguments of the run, waited for within a bound.
    QStringList argumenty() const
    {
        if (!QTest::qWaitFor([this] { return QFile::exists(argumenty_plik()); }, ::marlune::testy::limit_ms(15000)))
            return {QStringLiteral("<nie uruchomiono>")};
        QStringList w = QString::fromUtf8(czytaj(argumenty_plik())).split(QLatin1Char('\n'));
        // printf ends each line with a line feed, so splitting "1\n/x/a.html\n" gives "1",
        // "/x/a.html" and an empty string; the last one is no argument and is dropped.
        w.removeLast();
        return w;
    }
    // Read this after argumenty() has returned, since that wait is what shows that the copying is
    // over.
    QByteArray kopia() const { return czytaj(katalog + QStringLiteral("/kopia")); }
    // Looks once and does not wait; it is meant for the tests in which the browser must not be
    // started.
    bool uruchomiona() const { return QFile::exists(argumenty_plik()); }
};

} // namespace

class TestPodglad : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    std::unique_ptr<QTemporaryDir> pliki;
    std::unique_ptr<Przegladarka> przegladarka;

    TForm1 &okno() { return *s.okno; }
    QString plik(const QString &nazwa) const { return pliki->filePath(nazwa); }
    // Builds the expected path from the rule itself instead of asking the program: user 1000 gets
    // "temp/marlune-1000/tymczasowy.html". A change of that naming rule in the program has to be
    // repeated here.
    QString plik_podgladu() const
    {
        return plik(QStringLiteral("temp/marlune-%1/tymczasowy.html").arg(::getuid()));
    }
    // The refresh belongs to the change: captions, icons and the enabled state of the menu items
    // are worked out from the settings by that call.
    void ustaw_slot5(const QString &polecenie)
    {
        okno().ustawienia.sciezka_przegladarki_5 = polecenie;
        odswiez_liste_przegladarek_w_menu(okno());
    }
    // Runs the handler with its own main-menu item as the sender; the test of a modified document
    // passes the pop-up item to the same handler instead.
    void podglad_slotu5() { okno().uruchom(QStringLiteral("MenuItem754Click"), okno().pozycja(QStringLiteral("MenuItem754"))); }
    // Opens the file and makes sure the editor counts it as unmodified. The preview depends on
    // that state, because a modified document goes to the temporary file and not to its own path.
    void otworz(const QString &sciezka, const QByteArray &tresc)
    {
        QVERIFY(zapisz(sciezka, tresc));
        QCOMPARE(otworz_plik_w_karcie(okno(), sciezka), WynikOtwarcia::Otwarty);
        QVERIFY(!okno().aktywny_edytor()->Modified());
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        pliki = std::make_unique<QTemporaryDir>();
        QVERIFY(pliki->isValid());
        QDir().mkpath(plik(QStringLiteral("temp")));
        okno().powloka->katalog_tymczasowy = plik(QStringLiteral("temp/"));
        QDir().mkpath(plik(QStringLiteral("przegladarka")));
        przegladarka = std::make_unique<Przegladarka>(plik(QStringLiteral("przegladarka")));
        ustaw_slot5(przegladarka->program);
    }
    // The window is closed before the folder is deleted, so open tabs do not lose their files
    // while the window is still alive.
    void cleanup()
    {
        s.zamknij();
        przegladarka.reset();
        pliki.reset();
    }

    // A known program name gives a fixed caption and an icon of its own, from 169 to 174. Another
    // name is used as the caption: the folder and ".exe" are cut and the first letter is raised,
    // so "/opt/inne/mojaprzegladarka.exe" becomes "Mojaprzegladarka" with icon 6. Blank commands
    // also have icon 6, so only `ustawiona` tells an unset slot from an unknown browser.
    void opis_przegladarki_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<bool>("ustawiona");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<int>("obraz");
        QTest::newRow("own exe") << "/opt/inne/mojaprzegladarka.exe" << true << "Mojaprzegladarka" << 6;
        QTest::newRow("SeaMonkey.EXE") << "/opt/SeaMonkey.EXE" << true << "SeaMonkey" << 174;
        QTest::newRow("bare safari") << "safari" << true << "Safari" << 173;
        QTest::newRow("firefox") << "/usr/bin/firefox" << true << "Mozilla Firefox" << 170;
        QTest::newRow("iexplore.exe") << "iexplore.exe" << true << "Internet Explorer" << 169;
        QTest::newRow("opera") << "opera" << true << "Opera" << 172;
        QTest::newRow("\\ and : are name characters") << "/opt/a\\b:c" << true << "A\\b:c" << 6;
        QTest::newRow("blanks") << "   \t" << false << "<nie ustawiono>" << 6;
        QTest::newRow("empty") << "" << false << "<nie ustawiono>" << 6;
    }
    void opis_przegladarki()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, ustawiona);
        QFETCH(QString, podpis);
        QFETCH(int, obraz);
        // The qualifier is needed because this slot has the same name; without it the lookup would
        // stop at the class member.
        const OpisPrzegladarki o = marlune::opis_przegladarki(polecenie);
        QCOMPARE(o.ustawiona, ustawiona);
        QCOMPARE(o.podpis, podpis);
        QCOMPARE(o.obraz, obraz);
    }

    // Slots 1 to 4 keep their caption and icon whatever the command is: "xdg-open" in slot 1 still
    // reads "Internet Explorer". A blank command, spaces and tabs included, only disables them.
    // Slots 5 and 6 take both from the command, so "/usr/lib/SeaMonkey.EXE" gives "SeaMonkey" with
    // icon 174.
    void menu_przegladarek()
    {
        StanUstawien &u = okno().ustawienia;
        u.sciezka_przegladarki_1 = QStringLiteral("xdg-open");
        u.sciezka_przegladarki_2 = QStringLiteral(" \t ");
        u.sciezka_przegladarki_3 = QStringLiteral("chromium");
        u.sciezka_przegladarki_4 = QString();
        u.sciezka_przegladarki_5 = QStringLiteral("/usr/lib/SeaMonkey.EXE");
        u.sciezka_przegladarki_6 = QStringLiteral("  ");
        odswiez_liste_przegladarek_w_menu(okno());
        // Each row pairs a main-menu item with its pop-up twin, whose number is lower by 12: 750
        // goes with 738, 755 with 743.
        const struct {
            const char *glowna, *popup, *podpis;
            bool wlaczona;
            int obraz;
        } oczekiwane[] = {
            {"MenuItem750", "MenuItem738", "Internet Explorer", true, 169},
            {"MenuItem751", "MenuItem739", "Mozilla Firefox", false, 170},
            {"MenuItem752", "MenuItem740", "Google Chrome", true, 171},
            {"MenuItem753", "MenuItem741", "Opera", false, 172},
            {"MenuItem754", "MenuItem742", "SeaMonkey", true, 174},
            {"MenuItem755", "MenuItem743", "<nie ustawiono>", false, 6},
        };
        for (const auto &o : oczekiwane) {
            QAction *g = okno().pozycja(QString::fromLatin1(o.glowna));
            QAction *p = okno().pozycja(QString::fromLatin1(o.popup));
            // A misspelt item name ends the test here instead of dereferencing a null pointer
            // below.
            QVERIFY(g && p);
            QCOMPARE(g->text(), QString::fromUtf8(o.podpis));
            QCOMPARE(g->isEnabled(), o.wlaczona);
            QCOMPARE(p->isEnabled(), o.wlaczona);
            QCOMPARE(g->property("ImageIndex").toInt(), o.obraz);
            QCOMPARE(p->property("ImageIndex").toInt(), g->property("ImageIndex").toInt());
        }
        // The pop-up twins took the captions at start-up and each runs the
        // handler of its main-menu item.
        QCOMPARE(okno().pozycja(QStringLiteral("MenuItem742"))->text(), QStringLiteral("SeaMonkey"));
        QCOMPARE(okno().pozycja(QStringLiteral("MenuItem738"))->text(), QStringLiteral("Internet Explorer"));
        QCOMPARE(okno().pozycja(QStringLiteral("MenuItem742"))->property("obsluga").toString(),
                 QStringLiteral("MenuItem754Click"));
        // None of the eight handlers may be in the list the registry returns for the handlers in
        // use. QVERIFY2 prints the name that was found, which a plain QVERIFY inside a loop would
        // not tell.
        const QStringList wolne = okno().rejestr.niezwiazane(okno().uzyte_obslugi());
        for (const char *obsluga : {"MenuItem750Click", "MenuItem751Click", "MenuItem752Click", "MenuItem753Click",
                                    "MenuItem754Click", "MenuItem755Click", "MenuItem762Click", "SpeedButton69Click"})
            QVERIFY2(!wolne.contains(QLatin1String(obsluga)), obsluga);
    }

    void przycisk_rozwija_liste_przegladarek()
    {
        // The window has to be on screen first, because both the menu's visibility and the
        // button's global position are checked.
        okno().show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno()));
        QToolButton *b = okno().przycisk(QStringLiteral("SpeedButton69"));
        QMenu *m = okno().popup(QStringLiteral("PM_Przegladarki"));
        QVERIFY(b && m);
        b->click();
        QTRY_VERIFY(m->isVisible());
        // The menu opens directly under the button and one pixel to the left of it: for a button
        // 24 pixels high the local point is (-1, 24).
        QCOMPARE(m->pos(), b->mapToGlobal(QPoint(-1, b->height())));
        m->hide();
    }

    // The path has spaces and a Polish letter. An argument count of "1" shows that it was not
    // split, and the absent preview file shows that no temporary copy was made.
    void zapisany_bez_zmian_otwiera_sie_z_wlasnej_sciezki()
    {
        const QString sciezka = plik(QStringLiteral("moje strony/strona ząb.html"));
        otworz(sciezka, "<!DOCTYPE html>\r\n<meta charset=\"utf-8\">\r\n<p>x</p>\r\n");
        podglad_slotu5();
        QCOMPARE(przegladarka->argumenty(), QStringList({QStringLiteral("1"), sciezka}));
        QVERIFY(!QFile::exists(plik_podgladu()));
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    // A modified document is previewed without being saved: the browser gets the editor's text
    // from the temporary file, while the document on disk, its name and its modified state stay as
    // they were.
    void zmieniony_idzie_przez_plik_tymczasowy_w_kodowaniu_karty()
    {
        const QString sciezka = plik(QStringLiteral("strona.htm"));
        otworz(sciezka, "<html><head><meta charset=\"windows-1250\"></head>\r\n<body>\xb9</body></html>\r\n");
        // Confirms that the tab took its encoding from the meta element; the byte comparison
        // further down depends on it.
        QCOMPARE(okno().StatusBar1->tekst(6), QStringLiteral(" Kodowanie: Windows-1250"));
        TSynEdit *e = okno().aktywny_edytor();
        e->setCaretXY(1, 2);
        e->setSelText(QStringLiteral("żółć\n"));
        QVERIFY(e->Modified());
        okno().uruchom(QStringLiteral("MenuItem754Click"), okno().pozycja(QStringLiteral("MenuItem742")));
        QCOMPARE(przegladarka->argumenty(), QStringList({QStringLiteral("1"), plik_podgladu()}));
        // In windows-1250 "żółć" is BF F3 B3 E6 and the old "ą" is B9. The line feed that was
        // typed in comes out as \r\n, like the other line ends of the file.
        const QByteArray oczekiwane =
            "<html><head><meta charset=\"windows-1250\"></head>\r\n\xbf\xf3\xb3\xe6\r\n<body>\xb9</body></html>\r\n";
        QCOMPARE(przegladarka->kopia(), oczekiwane);
        QCOMPARE(czytaj(plik_podgladu()), oczekiwane);
        QVERIFY(e->Modified());
        QCOMPARE(okno().biezacy_plik, sciezka);
        QCOMPARE(czytaj(sciezka), QByteArray("<html><head><meta charset=\"windows-1250\"></head>\r\n<body>\xb9</body></html>\r\n"));

        // Private to the user: the folder 0700, the file 0600.
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(plik_podgladu()).absolutePath()).constData(), &st), 0);
        // The mask 07777 drops the file type but keeps the setuid, setgid and sticky bits, so one
        // of those being set would fail the check too.
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QCOMPARE(::stat(QFile::encodeName(plik_podgladu()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }

    void bez_nazwy_html5_i_pusty_dokument_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("plik");
        // An untitled HTML 5 document is written in UTF-8, where "ą" is C4 85. The last line gets
        // a line end although the text has none, but an empty document gives a file of zero bytes,
        // without a line end.
        QTest::newRow("HTML 5") << QStringLiteral("<!DOCTYPE html>\n<p>ą</p>") << QByteArray("<!DOCTYPE html>\r\n<p>\xc4\x85</p>\r\n");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void bez_nazwy_html5_i_pusty_dokument()
    {
        QFETCH(QString, tekst);
        QFETCH(QByteArray, plik);
        // A new window starts with an untitled HTML 5 document. Having no path of its own, it has
        // to go through the temporary file.
        QCOMPARE(okno().biezacy_plik, BEZ_NAZWY);
        QCOMPARE(okno().rodzaj_dokumentu, QStringLiteral("HTML 5"));
        okno().aktywny_edytor()->setTextAll(tekst);
        podglad_slotu5();
        QCOMPARE(przegladarka->argumenty(), QStringList({QStringLiteral("1"), plik_podgladu()}));
        QCOMPARE(przegladarka->kopia(), plik);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    // For a saved file the extension decides and not the content, so "strona.php" is refused
    // although it holds HTML. An untitled document has no extension and is judged by its language.
    void inne_dokumenty_sa_odrzucane_data()
    {
        QTest::addColumn<QString>("nazwa");  // empty: untitled
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QByteArray>("tresc");
        const QByteArray html = "<!DOCTYPE html>\r\n<meta charset=\"utf-8\">\r\n<p>x</p>\r\n";
        QTest::newRow("untitled CSS") << QString() << "CSS" << QByteArray();
        QTest::newRow("saved .php holding HTML") << "strona.php" << QString() << html;
        QTest::newRow("saved .css") << "styl.css" << QString() << QByteArray("@charset \"utf-8\";\r\np { }\r\n");
    }
    void inne_dokumenty_sa_odrzucane()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, jezyk);
        QFETCH(QByteArray, tresc);
        // An empty name means the untitled tab that init() left open: only its language is changed
        // and no file is written.
        if (nazwa.isEmpty())
            ustaw_jezyk_dokumentu(okno(), jezyk);
        else
            otworz(plik(nazwa), tresc);
        podglad_slotu5();
        QCOMPARE(s.komunikaty->teksty(), QStringList{NIE_HTML});
        // Both checks are needed: the document must be refused before the browser is started and
        // also before its text reaches the temporary folder.
        QVERIFY(!przegladarka->uruchomiona());
        QVERIFY(!QFile::exists(plik_podgladu()));
    }

    void rozszerzenia_html_data()
    {
        QTest::addColumn<QString>("nazwa");
        // The mixed case in "a.Xhtml" and "a.XHT" shows that extensions match regardless of case,
        // while the browser still gets the name in its original spelling.
        for (const char *n : {"a.htm", "a.Xhtml", "a.shtml", "a.XHT", "a.xhtm", "a.dhtml"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void rozszerzenia_html()
    {
        QFETCH(QString, nazwa);
        otworz(plik(nazwa), "<meta charset=\"utf-8\"><p>x</p>\r\n");
        podglad_slotu5();
        QCOMPARE(przegladarka->argumenty(), QStringList({QStringLiteral("1"), plik(nazwa)}));
    }

    // Four commands that cannot be started, split between the answers Yes and No. "<plik>" is a
    // placeholder: Qt Test builds the rows before init() runs, so the temporary folder's path is
    // not known yet and the test fills it in.
    void przegladarka_nie_do_uruchomienia_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("missing, No") << "/nie/ma/takiej/przegladarki" << int(platform::IDNO);
        QTest::newRow("not on PATH, Yes") << "przegladarka-ktorej-nie-ma" << int(platform::IDYES);
        QTest::newRow("a folder") << "/tmp" << int(platform::IDNO);
        QTest::newRow("not executable") << "<plik>" << int(platform::IDYES);
    }
    void przegladarka_nie_do_uruchomienia()
    {
        QFETCH(QString, polecenie);
        QFETCH(int, odpowiedz);
        if (polecenie == QLatin1String("<plik>")) {
            polecenie = plik(QStringLiteral("zwykly.sh"));
            // No execute bit is set for anyone, so even root cannot start this file.
            QVERIFY(zapisz(polecenie, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner));
        }
        ustaw_slot5(polecenie);
        const QString sciezka = plik(QStringLiteral("a.html"));
        otworz(sciezka, "<meta charset=\"utf-8\"><p>x</p>\r\n");
        // The answer is queued beforehand because the question is asked while the preview handler
        // is still running.
        s.komunikaty->odpowiadaj({odpowiedz});
        test::SkryptDialogow dialogi;
        QString strona;
        // Notes the title of the page that is open when the settings dialog appears. After No
        // there is no dialog, so `strona` keeps its null value, which compares equal to the empty
        // QString() expected below.
        dialogi.skrypt = [&](QDialog *d) {
            if (auto *strony = d->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
                strona = strony->tabText(strony->currentIndex());
        };
        podglad_slotu5();
        // The message names the browser by its menu caption and not by the command, so "/tmp" is
        // reported as "Tmp".
        const QString podpis = marlune::opis_przegladarki(polecenie).podpis;
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można wykonać podglądu dokumentu w przeglądarce '") + podpis
                             + QStringLiteral("'.\r\nWygląda na to, że nie zainstalowano tej przeglądarki lub "
                                              "polecenie uruchomienia jest błędne.\r\nCzy chcesz przejść do "
                                              "karty konfiguracyjnej \"Przeglądarki\" i sprawdzić polecenie "
                                              "uruchomienia?")});
        QCOMPARE(s.komunikaty->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONERROR));
        // Yes opens the editor settings at their browsers page.
        QCOMPARE(dialogi.pokazane, odpowiedz == platform::IDYES ? 1 : 0);
        QCOMPARE(strona, odpowiedz == platform::IDYES ? QStringLiteral("Przeglądarki") : QString());
        QVERIFY(!okno().aktywny_edytor()->Modified());
    }

    void domyslny_program_systemu()
    {
        // xdg-open with a display named and no desktop known reads the
        // default handler of text/html from the private XDG folders.
        const QByteArray dane = qgetenv("XDG_DATA_HOME");
        const QByteArray konfiguracja = qgetenv("XDG_CONFIG_HOME");
        const QByteArray ekran = qgetenv("DISPLAY");
        const QString xdg = plik(QStringLiteral("xdg"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(xdg + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg + QStringLiteral("/config")));
        qputenv("DISPLAY", ":97");
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The entry's file name must be the one that mimeapps.list gives for text/html. %f stands
        // for a single file path, and the document's folder has a space in its name, so a path
        // split on the way would change the argument count.
        QVERIFY(zapisz(xdg + QStringLiteral("/data/applications/podglad-testowy.desktop"),
                       "[Desktop Entry]\nType=Application\nName=Podgląd\nMimeType=text/html;\nExec="
                           + QFile::encodeName(przegladarka->program) + " %f\n"));
        QVERIFY(zapisz(xdg + QStringLiteral("/config/mimeapps.list"),
                       "[Default Applications]\ntext/html=podglad-testowy.desktop\n"));
        const QString sciezka = plik(QStringLiteral("z odstępem/strona.html"));
        otworz(sciezka, "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>x</body></html>\r\n");
        okno().uruchom(QStringLiteral("MenuItem762Click"), okno().przycisk(QStringLiteral("SpeedButton16")));
        const QStringList argumenty = przegladarka->argumenty();
        // The result is already in a variable, and the variables are put back before the first
        // comparison: a failing QCOMPARE returns at once and would leave the private folders set
        // for later tests.
        qputenv("XDG_DATA_HOME", dane);
        qputenv("XDG_CONFIG_HOME", konfiguracja);
        // A variable that was not set reads as a null array. Writing that back would define
        // DISPLAY as empty, so it is removed instead.
        if (ekran.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", ekran);
        QCOMPARE(argumenty, QStringList({QStringLiteral("1"), sciezka}));
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    // In both cases the preview has to give up with the message about the temporary file: either
    // no folder can be made under TEMP, or the name of the preview file itself is taken by a link.
    void katalog_tymczasowy_niedostepny_data()
    {
        QTest::addColumn<QString>("przypadek");
        QTest::newRow("TEMP is a file") << "plik";
        QTest::newRow("file is a link") << "plik-dowiazanie";
    }
    void katalog_tymczasowy_niedostepny()
    {
        QFETCH(QString, przypadek);
        const QString prywatny = QFileInfo(plik_podgladu()).absolutePath();
        const QString cudzy = plik(QStringLiteral("cudzy"));
        QVERIFY(QDir().mkpath(cudzy));
        if (przypadek == QLatin1String("plik")) {
            QVERIFY(zapisz(plik(QStringLiteral("temp-plik")), "x"));
            // The path now runs through an ordinary file, so no folder can be created below it.
            okno().powloka->katalog_tymczasowy = plik(QStringLiteral("temp-plik/"));
        } else {
            QVERIFY(QDir().mkpath(prywatny));
            // Mode 0700 is set explicitly, whatever the umask, to leave the link as the only
            // obstacle. With wider permissions the program would turn to another folder, as
            // katalog_zajety_zapasowy shows.
            QCOMPARE(::chmod(QFile::encodeName(prywatny).constData(), 0700), 0);
            // The link's target does not exist. Writing through the link would create it in
            // `cudzy`, and the last check, that this folder is empty, would notice.
            QVERIFY(QFile::link(cudzy + QStringLiteral("/ukradziony.html"), plik_podgladu()));
        }
        okno().aktywny_edytor()->setTextAll(QStringLiteral("<p>tajne</p>"));
        podglad_slotu5();
        QCOMPARE(s.komunikaty->teksty(), QStringList{BLAD_PLIKU});
        QVERIFY(!przegladarka->uruchomiona());
        QVERIFY(QDir(cudzy).isEmpty());
    }

    // Someone else holds the fixed folder's name: the text goes to a fresh
    // private folder of random name, and the next preview of the run finds
    // that same folder; what was planted is left alone.
    void katalog_zajety_zapasowy_data()
    {
        QTest::addColumn<QString>("przypadek");
        QTest::newRow("folder is a link") << "dowiazanie";
        QTest::newRow("folder open to others") << "prawa";
        QTest::newRow("folder of another user") << "wlasciciel";
    }
    void katalog_zajety_zapasowy()
    {
        QFETCH(QString, przypadek);
        const QString prywatny = QFileInfo(plik_podgladu()).absolutePath();
        const QString cudzy = plik(QStringLiteral("cudzy"));
        QVERIFY(QDir().mkpath(cudzy));
        if (przypadek == QLatin1String("dowiazanie")) {
            QVERIFY(QFile::link(cudzy, prywatny));
        } else if (przypadek == QLatin1String("prawa")) {
            QVERIFY(QDir().mkpath(prywatny));
            QCOMPARE(::chmod(QFile::encodeName(prywatny).constData(), 0755), 0);
        } else {
            QVERIFY(QDir().mkpath(prywatny));
            QCOMPARE(::chmod(QFile::encodeName(prywatny).constData(), 0700), 0);
            // Changing a folder's owner needs root, so for other users this row is skipped and not
            // failed.
            if (::chown(QFile::encodeName(prywatny).constData(), ::getuid() + 1, ::getgid()) != 0)
                QSKIP("only root can hand the folder to another user");
        }
        okno().aktywny_edytor()->setTextAll(QStringLiteral("<p>pierwszy</p>"));
        podglad_slotu5();
        // Checked before waiting for the browser: a refused preview shows its message here,
        // without the test first running into the timeout.
        QCOMPARE(s.komunikaty->teksty(), QStringList());
        const QStringList pierwszy = przegladarka->argumenty();
        QCOMPARE(pierwszy.size(), 2);
        const QFileInfo plik1(pierwszy.at(1));
        QCOMPARE(plik1.fileName(), QStringLiteral("tymczasowy.html"));
        const QString zapas = plik1.absolutePath();
        QVERIFY(zapas != prywatny);
        // The replacement lies beside the fixed folder in the same TEMP. For user 1000 its name
        // starts with "marlune-1000-", and the second hyphen sets it apart from "marlune-1000".
        QCOMPARE(QFileInfo(zapas).absolutePath(), QFileInfo(prywatny).absolutePath());
        QVERIFY(QFileInfo(zapas).fileName().startsWith(QStringLiteral("marlune-%1-").arg(::getuid())));
        struct stat st{};
        // lstat does not follow links, so a link to a folder would fail the S_ISDIR check instead
        // of passing as its target.
        QCOMPARE(::lstat(QFile::encodeName(zapas).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(int(st.st_mode & 07777), 0700);
        QCOMPARE(przegladarka->kopia(), QByteArray("<p>pierwszy</p>\r\n"));
        QVERIFY(QDir(cudzy).isEmpty());

        // The first run's file would end the next wait at once and give the old arguments, so it
        // is removed. The old "kopia" may stay, since the script overwrites it before a new
        // "argumenty" appears.
        QFile::remove(przegladarka->argumenty_plik());
        okno().aktywny_edytor()->setTextAll(QStringLiteral("<p>drugi</p>"));
        podglad_slotu5();
        QCOMPARE(s.komunikaty->teksty(), QStringList());
        // value(1) gives an empty string when the list holds only the timeout marker, so the
        // comparison fails normally where at(1) would be out of range.
        QCOMPARE(przegladarka->argumenty().value(1), pierwszy.at(1));
        QCOMPARE(przegladarka->kopia(), QByteArray("<p>drugi</p>\r\n"));
        QVERIFY(QDir(cudzy).isEmpty());
        // The pattern asks for two hyphens and so passes over the fixed "marlune-<uid>". Exactly
        // one match shows that the second preview reused the folder and made no other.
        QCOMPARE(QDir(QFileInfo(prywatny).absolutePath())
                     .entryList({QStringLiteral("marlune-*-*")}, QDir::Dirs | QDir::Hidden | QDir::System)
                     .size(),
                 1);
    }
};

MARLUNE_TEST_MAIN(TestPodglad)
#include "test_podglad.moc"
