// "Zapisz" of untitled documents, "Zapisz jako...", "Zapisz wszystkie",
// characters the code page lacks, and how the file on disk is replaced.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "SprawdzanieCss.h"
#include "documents/Wewnetrzne.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <csignal>
#include <map>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include "PetlaOkna.h"
#include "shell/Polecenia.h"

using marlune::WynikOtwarcia;

namespace {

// The names of a style sheet's type selectors, as css-tree reads them.
const char *const SELEKTORY_CSS = R"JS(
function przetworz(dane) {
  const nazwy = [];
  csstree.walk(csstree.parse(dane), { visit: 'TypeSelector', enter(node) { nazwy.push(JSON.stringify(node.name)); } });
  return nazwy.join('\n');
}
)JS";

// Another program at work on the file: a shell command given the path as $1
// (and `drugi` as $2).
bool inny_program(const QString &polecenie, const QString &plik, const QString &drugi = QString())
{
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), polecenie, QStringLiteral("sh"), plik, drugi});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Bytes this process has read from files so far (its reads of a file the
// save should not read show there).
qint64 przeczytane_bajty()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &w : f.readAll().split('\n'))
        if (w.startsWith("rchar: "))
            return w.mid(7).toLongLong();
    return -1;
}

const QString ZMIENIONY = QStringLiteral("został zmieniony przez inny program");

} // namespace

class TestZapis : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void nazwa_z_filtra_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("wpisana");
        QTest::addColumn<int>("filtr");
        QTest::addColumn<QString>("zapisana");
        QTest::newRow("bez rozszerzenia") << "HTML 5" << "index" << 1 << "index.html";
        QTest::newRow("htm pod html") << "HTML 5" << "a.htm" << 1 << "a.htm";
        QTest::newRow("htm pod htm") << "HTML 5" << "a.htm" << 2 << "a.htm";
        QTest::newRow("wielkie litery") << "HTML 5" << "Index.HTML" << 1 << "Index.HTML";
        QTest::newRow("obce rozszerzenie") << "HTML 5" << "a.txt" << 1 << "a.txt.html";
        QTest::newRow("xsd pod XML") << "XML" << "schema.xsd" << 1 << "schema.xsd";
        QTest::newRow("XML bez rozszerzenia") << "XML" << "schema" << 1 << "schema.xml";
        QTest::newRow("PHP czwarta pozycja") << "PHP z HTML 5" << "strona" << 4 << "strona.php3";
        QTest::newRow("CSS") << "CSS" << "styl" << 1 << "styl.css";
    }

    void nazwa_z_filtra()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, wpisana);
        QFETCH(int, filtr);
        QFETCH(QString, zapisana);
        TForm1 &o = *okno_;
        ustaw_jezyk_dokumentu(o, jezyk);
        wpisz(QStringLiteral("tekst"));
        pliki_->wybierz({sciezka(wpisana)}, filtr);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(pliki_->zapytania.size(), size_t(1));
        QCOMPARE(pliki_->zapytania[0].tytul, QStringLiteral("Zapisz"));
        QCOMPARE(pliki_->zapytania[0].rodzaj, platform::ZapytanieOPlik::Zapisz);
        QVERIFY(komunikaty_->teksty().isEmpty());
        const QString p = sciezka(zapisana);
        QCOMPARE(test::czytaj(p), QByteArray("tekst\r\n"));
        QCOMPARE(o.biezacy_plik, p);
        QCOMPARE(o.sciezki_kart.at(0), p);
        QCOMPARE(test::podpis(o), zapisana);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + p);
        QVERIFY(!o.aktywny_edytor()->Modified());
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[0], p);
        // The kind stays as it was; only "Zapisz jako..." derives it again.
        QCOMPARE(o.jezyk_kart.at(0), jezyk);
        QFile::remove(p);
    }

    void filtr_okna_zapisu()
    {
        TForm1 &o = *okno_;
        ustaw_jezyk_dokumentu(o, QStringLiteral("XML"));
        wpisz(QStringLiteral("<a/>"));
        pliki_->anuluj();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(pliki_->zapytania[0].filtr, QStringLiteral("Dokument XML (*.xml; *.xsd; *.xsl; *.xslt; *.dtd)|"
                                                           "*.xml;*.xsd;*.xsl;*.xslt;*.dtd"));
        QCOMPARE(o.SaveDialog1.DefaultExt, QStringLiteral(".xml"));
        // Cancelled: the document stays untitled and modified.
        QCOMPARE(o.biezacy_plik, QStringLiteral("Bez nazwy"));
        QVERIFY(o.aktywny_edytor()->Modified());
    }

    void bledny_indeks_filtra()
    {
        TForm1 &o = *okno_;
        wpisz(QStringLiteral("x"));
        pliki_->wybierz({sciezka(QStringLiteral("f"))}, 9);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, MenuItem6Click(o, nullptr));
        QVERIFY(!QFileInfo::exists(sciezka(QStringLiteral("f"))));
        QCOMPARE(o.biezacy_plik, QStringLiteral("Bez nazwy"));
    }

    // Refused names bring the dialog back; cancelling it keeps the tab
    // untitled. "Zapisz" of an untitled document and "Zapisz jako..." alike.
    void odrzucone_nazwy_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("komunikat");
        for (const char *polecenie : {"MenuItem6Click", "MenuItem117Click"}) {
            QTest::addRow("%s: otwarta w innej karcie", polecenie)
                << polecenie << "zajeta"
                << "Plik o podanej nazwie jest otwarty w innej karcie.\r\nProszę użyć innej nazwy i spróbować ponownie.";
            QTest::addRow("%s: niedostępne miejsce", polecenie)
                << polecenie << "miejsce"
                << "Nie można zapisać pliku '%1'. Wybrana lokalizacja jest zabezpieczona przed zapisem lub brak "
                   "uprawnień do zapisywania w wybranej lokalizacji.";
        }
    }

    void odrzucone_nazwy()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, rodzaj);
        QFETCH(QString, komunikat);
        TForm1 &o = *okno_;
        QString p;
        if (rodzaj == QLatin1String("zajeta")) {
            const QString inny = sciezka(QStringLiteral("zajety.html"));
            QVERIFY(test::zapisz(inny, "charset=utf-8"));
            QCOMPARE(otworz_plik_w_karcie(o, inny), WynikOtwarcia::Otwarty);
            QVERIFY(o.uruchom(QStringLiteral("MenuItem563Click")));
            QCOMPARE(liczba_dokumentow(o), 2);
            p = inny;
        } else {
            p = sciezka(QStringLiteral("nie/ma/takiego/folderu.html"));
        }
        wpisz(QStringLiteral("nowy"));
        pliki_->wybierz({p}, 1);
        pliki_->anuluj();
        QVERIFY(o.uruchom(polecenie));
        QCOMPARE(pliki_->zapytania.size(), size_t(2));
        QCOMPARE(komunikaty_->teksty(), QStringList{QString(komunikat).replace(QStringLiteral("%1"), p)});
        QCOMPARE(o.biezacy_plik, QStringLiteral("Bez nazwy"));
        QVERIFY(o.aktywny_edytor()->Modified());
        // The dialog came back with the name chosen last.
        QCOMPARE(pliki_->zapytania[1].nazwa, p);
    }

    void zastrzezona_nazwa_w_zapisz_jako()
    {
        TForm1 &o = *okno_;
        wpisz(QStringLiteral("x"));
        const QString p = sciezka(QStringLiteral("bez nazwy"));
        pliki_->wybierz({p}, 1);
        pliki_->anuluj();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać pliku pod nazwą '") + p
                             + QStringLiteral("'.\r\nProszę użyć innej nazwy i spróbować ponownie.")});
        QVERIFY(!QFileInfo::exists(p));
    }

    void dopisane_rozszerzenie_nie_zastepuje_bez_pytania()
    {
        TForm1 &o = *okno_;
        const QString istniejacy = sciezka(QStringLiteral("istniejacy.html"));
        QVERIFY(test::zapisz(istniejacy, "stary"));
        wpisz(QStringLiteral("nowy"));
        // "istniejacy" becomes "istniejacy.html", which the dialog never named.
        komunikaty_->odpowiadaj({platform::IDNO});
        pliki_->wybierz({sciezka(QStringLiteral("istniejacy"))}, 1);
        pliki_->anuluj();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Plik '") + istniejacy + QStringLiteral("' już istnieje.\r\nCzy chcesz go zastąpić?")});
        QCOMPARE(test::czytaj(istniejacy), QByteArray("stary"));
        komunikaty_->odpowiadaj({platform::IDYES});
        pliki_->wybierz({sciezka(QStringLiteral("istniejacy"))}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(istniejacy), QByteArray("nowy\r\n"));
    }

    // Characters the code page lacks: the user decides before anything is
    // written.
    void znaki_spoza_strony_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("tak") << int(platform::IDYES);
        QTest::newRow("nie") << int(platform::IDNO);
    }

    void znaki_spoza_strony()
    {
        QFETCH(int, odpowiedz);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("cyrylica.html"));
        QVERIFY(test::zapisz(p, "<meta charset=\"windows-1250\">\r\n"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        o.aktywny_edytor()->setCaretXY(1, 2);
        wpisz(QStringLiteral("ąЖЯ"));
        komunikaty_->odpowiadaj({odpowiedz});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Liczba znaków, których nie można zapisać w kodowaniu Windows-1250: 2.\r\n"
                                            "Jeśli dokument zostanie zapisany w tym kodowaniu, znaki te zostaną "
                                            "pominięte.\r\nCzy chcesz mimo to zapisać plik?")});
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        if (odpowiedz == platform::IDYES) {
            QCOMPARE(test::czytaj(p), QByteArray("<meta charset=\"windows-1250\">\r\n\xb9\r\n"));
            QVERIFY(!o.aktywny_edytor()->Modified());
        } else {
            QCOMPARE(test::czytaj(p), QByteArray("<meta charset=\"windows-1250\">\r\n"));
            QVERIFY(o.aktywny_edytor()->Modified());
        }
        // The editor keeps every character.
        QVERIFY(o.aktywny_edytor()->Text().contains(QStringLiteral("ЖЯ")));
    }

    void uprawnienia_i_dowiazania()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("prawa.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8\r\n"));
        const auto prawa = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(p, prawa));
        const QString dowiazanie = sciezka(QStringLiteral("wskaznik.html"));
        QVERIFY(QFile::link(p, dowiazanie));
        QCOMPARE(otworz_plik_w_karcie(o, dowiazanie), WynikOtwarcia::Otwarty);
        wpisz(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QVERIFY(QFileInfo(dowiazanie).isSymLink());
        QCOMPARE(test::czytaj(p), QByteArray("xcharset=utf-8\r\n"));
        QCOMPARE(QFileInfo(p).permissions() & QFileDevice::Permissions(0x7077), prawa);
    }

    // The saved file keeps its owner, group, mode and extended attributes;
    // a file with a second name (hard link) is written in place, so both
    // names hold the new text. No copy is left beside it. Root saving
    // another user's file keeps its set-user-ID and set-group-ID bits,
    // which a change of owner clears.
    void wlasciciel_atrybuty_i_dowiazania_twarde_data()
    {
        QTest::addColumn<bool>("inny_wlasciciel");
        QTest::addColumn<bool>("drugie_dowiazanie");
        QTest::addColumn<uint>("tryb");
        QTest::newRow("właściciel nobody") << true << false << 0664u;
        QTest::newRow("właściciel nobody, bity set-id") << true << false << 06775u;
        QTest::newRow("drugie dowiązanie twarde") << false << true << 0664u;
        QTest::newRow("oba") << true << true << 0664u;
    }

    void wlasciciel_atrybuty_i_dowiazania_twarde()
    {
        QFETCH(bool, inny_wlasciciel);
        QFETCH(bool, drugie_dowiazanie);
        QFETCH(uint, tryb);
        if (inny_wlasciciel && ::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        TForm1 &o = *okno_;
        QTemporaryDir folder(sciezka(QStringLiteral("wl-XXXXXX")));
        const QString p = folder.filePath(QStringLiteral("cudzy.html"));
        const QByteArray n = QFile::encodeName(p);
        QVERIFY(test::zapisz(p, "charset=utf-8\n<p>\n"));
        const uid_t nobody = 65534;
        if (inny_wlasciciel)
            QCOMPARE(::chown(n.constData(), nobody, nobody), 0);
        QCOMPARE(::chmod(n.constData(), mode_t(tryb)), 0);
        const bool atrybut = ::setxattr(n.constData(), "user.marlune", "x1", 2, 0) == 0;
        const QString drugi = folder.filePath(QStringLiteral("drugi.html"));
        if (drugie_dowiazanie)
            QCOMPARE(::link(n.constData(), QFile::encodeName(drugi).constData()), 0);

        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        wpisz(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QCOMPARE(test::czytaj(p), QByteArray("xcharset=utf-8\n<p>\n"));
        struct stat st {};
        QCOMPARE(::stat(n.constData(), &st), 0);
        QCOMPARE(st.st_uid, inny_wlasciciel ? nobody : ::geteuid());
        QCOMPARE(st.st_gid, inny_wlasciciel ? nobody : ::getegid());
        QCOMPARE(st.st_mode & 07777, mode_t(tryb));
        if (atrybut) {
            char wartosc[8] = {};
            QCOMPARE(::getxattr(n.constData(), "user.marlune", wartosc, sizeof wartosc), ssize_t(2));
            QCOMPARE(QByteArray(wartosc), QByteArray("x1"));
        }
        if (drugie_dowiazanie) {
            QCOMPARE(st.st_nlink, nlink_t(2));
            QCOMPARE(test::czytaj(drugi), QByteArray("xcharset=utf-8\n<p>\n"));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), drugie_dowiazanie ? 2 : 1);
    }

    // A write in place that fails (here: over the file-size limit) puts the
    // old content back, removes the copy it was kept in and says why.
    void nieudany_zapis_w_miejscu()
    {
        TForm1 &o = *okno_;
        QTemporaryDir folder(sciezka(QStringLiteral("wm-XXXXXX")));
        const QString p = folder.filePath(QStringLiteral("dwie_nazwy.html"));
        const QString drugi = folder.filePath(QStringLiteral("druga_nazwa.html"));
        const QByteArray stary = "charset=utf-8\r\n<p>stary</p>\r\n";
        QVERIFY(test::zapisz(p, stary));
        QCOMPARE(::link(QFile::encodeName(p).constData(), QFile::encodeName(drugi).constData()), 0);
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        wpisz(QString(4000, QLatin1Char('x')));
        const auto sygnal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        rlimit maly = limit;
        maly.rlim_cur = 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &maly), 0);
        const bool uruchomiony = o.uruchom(QStringLiteral("MenuItem6Click"));
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, sygnal);
        QVERIFY(uruchomiony);
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można zapisać pliku '") + p
                                                    + QStringLiteral("'.\r\nPlik jest za duży.")});
        QCOMPARE(test::czytaj(p), stary);
        QCOMPARE(test::czytaj(drugi), stary);
        QVERIFY(o.aktywny_edytor()->Modified());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void zapis_znikajacego_pliku()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("zniknie.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8\r\n"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        QVERIFY(QFile::remove(p));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), QByteArray("charset=utf-8\r\n"));
    }

    void nieudany_zapis_z_nazwa()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("bedzie_folderem.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8\r\n"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        wpisz(QStringLiteral("zmiana"));
        QVERIFY(QFile::remove(p));
        QVERIFY(QDir().mkpath(p));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można zapisać pliku '") + p + QStringLiteral("'.")});
        QVERIFY(o.aktywny_edytor()->Modified());
        QCOMPARE(test::podpis(o), QStringLiteral("*bedzie_folderem.html"));
        QVERIFY(QFileInfo(p).isDir());
    }

    void zapisz_jako()
    {
        TForm1 &o = *okno_;
        test::ustaw(*okno_, &marlune::StanUstawien::zapisuj_zakladki, QStringLiteral("1"));
        const QString stary = sciezka(QStringLiteral("stary.css"));
        QVERIFY(test::zapisz(stary, "@charset \"ISO-8859-2\";\r\np { }\r\na { }\r\n"));
        QVERIFY(QFile::setPermissions(stary, QFileDevice::ReadOwner));
        QCOMPARE(otworz_plik_w_karcie(o, stary), WynikOtwarcia::Otwarty);
        QVERIFY(o.aktywny_edytor()->ReadOnly());
        o.aktywny_edytor()->SetBookMark(1, 2);
        const QString nowy = sciezka(QStringLiteral("styl"));
        pliki_->wybierz({nowy}, 3); // "Dokument (X)HTML (*.htm)"
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QCOMPARE(pliki_->zapytania[0].tytul, QStringLiteral("Zapisz jako..."));
        QVERIFY(komunikaty_->teksty().isEmpty());
        // Written in its code page with the comment of the kind it had.
        QCOMPARE(test::czytaj(nowy + QStringLiteral(".htm")),
                 QByteArray("@charset \"ISO-8859-2\";\r\np { }\r\na { }\r\n/* Marlune BOOKMARKS[0,2,0,0,0,0,0,0,0,0] */\r\n"));
        QCOMPARE(test::czytaj(stary), QByteArray("@charset \"ISO-8859-2\";\r\np { }\r\na { }\r\n"));
        QCOMPARE(o.biezacy_plik, nowy + QStringLiteral(".htm"));
        QCOMPARE(test::podpis(o), QStringLiteral("styl.htm"));
        QVERIFY(!o.tylko_do_odczytu_kart.at(0));
        QVERIFY(!o.aktywny_edytor()->ReadOnly());
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + nowy + QStringLiteral(".htm"));
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("XHTML"));
        QCOMPARE(o.aktywny_edytor()->podswietlacz(), QStringLiteral("SynMultiSynHTML"));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[0], nowy + QStringLiteral(".htm"));
        // Its own name again is allowed; a name of another tab is not.
        pliki_->wybierz({nowy + QStringLiteral(".htm")}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QFile::setPermissions(stary, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void zapisz_jako_php()
    {
        TForm1 &o = *okno_;
        ustaw_jezyk_dokumentu(o, QStringLiteral("PHP z HTML 5"));
        wpisz(QStringLiteral("<?php ?>"));
        const QString p = sciezka(QStringLiteral("strona.php"));
        pliki_->wybierz({p}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QCOMPARE(test::czytaj(p), QByteArray("<?php ?>\r\n"));
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: PHP z XHTML"));
        // Cancelled: nothing changes.
        pliki_->anuluj();
        wpisz(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QCOMPARE(o.biezacy_plik, p);
        QVERIFY(o.aktywny_edytor()->Modified());
    }

    void zapisz_wszystkie()
    {
        TForm1 &o = *okno_;
        QStringList nazwy;
        for (const char *n : {"w1.html", "w2.html", "w3.html"}) {
            nazwy << sciezka(QString::fromLatin1(n));
            QVERIFY(test::zapisz(nazwy.back(), "charset=utf-8\r\n"));
            QCOMPARE(otworz_plik_w_karcie(o, nazwy.back()), WynikOtwarcia::Otwarty);
            QVERIFY(test::zapisz(nazwy.back(), "stare"));
        }
        // An untitled document, a read-only file and one saved under a name
        // another tab holds.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem563Click")));
        wpisz(QStringLiteral("bez nazwy"));
        QVERIFY(QFile::setPermissions(nazwy[2], QFileDevice::ReadOwner));
        o.PageControl1->setCurrentIndex(1);
        pliki_->wybierz({nazwy[0]}, 1);
        pliki_->wybierz({sciezka(QStringLiteral("w4"))}, 1);
        // The files changed on disk since they were read: each writable one
        // is asked about, and "Tak" writes it.
        komunikaty_->odpowiadaj({platform::IDYES, platform::IDYES});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem727Click")));
        QCOMPARE(test::czytaj(nazwy[0]), QByteArray("charset=utf-8\r\n"));
        QCOMPARE(test::czytaj(nazwy[1]), QByteArray("charset=utf-8\r\n"));
        QCOMPARE(test::czytaj(nazwy[2]), QByteArray("stare"));
        QCOMPARE(test::czytaj(sciezka(QStringLiteral("w4.html"))), QByteArray("bez nazwy\r\n"));
        QCOMPARE(komunikaty_->teksty().size(), 4);
        for (int k = 0; k < 2; ++k)
            QVERIFY(komunikaty_->teksty()[k].startsWith(QStringLiteral("Plik '") + nazwy[k]
                                                        + QStringLiteral("' został zmieniony przez inny program")));
        QVERIFY(komunikaty_->teksty()[2].contains(QStringLiteral("tylko do odczytu")));
        QVERIFY(komunikaty_->teksty()[3].startsWith(QStringLiteral("Plik o podanej nazwie jest otwarty w innej karcie.")));
        QCOMPARE(test::aktywna(o), 1);
        QCOMPARE(o.biezacy_plik, nazwy[1]);
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[0], sciezka(QStringLiteral("w4.html")));
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[1], nazwy[1]);
        QFile::setPermissions(nazwy[2], QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Files the editor cannot write back as they were read: text in
    // UTF-16 or UTF-32, with or without a byte-order mark, whatever its
    // line ends, and files of no text with NUL bytes. A CSS, JavaScript or
    // SQL file among them gets no encoding declaration either.
    void obce_kodowanie_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("bajty");
        const QString tekst = QStringLiteral("<html>\r\n<p>zażółć</p>\r\n</html>\r\n");
        auto utf16 = [](QSysInfo::Endian k, bool bom, const QString &t) {
            QByteArray b;
            if (bom)
                b = k == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
            for (const QChar c : t) {
                const char16_t u = c.unicode();
                const char lo = char(u & 0xFF), hi = char(u >> 8);
                b.append(k == QSysInfo::LittleEndian ? lo : hi).append(k == QSysInfo::LittleEndian ? hi : lo);
            }
            return b;
        };
        auto utf32 = [](QSysInfo::Endian k, bool bom, const QString &t) {
            QByteArray b;
            if (bom)
                b = k == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray("\0\0\xFE\xFF", 4);
            for (const char32_t u : t.toUcs4()) {
                const char z[4] = {char(u >> 24), char((u >> 16) & 0xFF), char((u >> 8) & 0xFF), char(u & 0xFF)};
                for (int k2 = 0; k2 < 4; ++k2)
                    b.append(k == QSysInfo::LittleEndian ? z[3 - k2] : z[k2]);
            }
            return b;
        };
        QTest::newRow("UTF-16LE") << "utf16le.html" << utf16(QSysInfo::LittleEndian, true, tekst);
        QTest::newRow("UTF-16LE bez BOM") << "utf16le.xml" << utf16(QSysInfo::LittleEndian, false, tekst);
        QTest::newRow("UTF-16BE") << "utf16be.html" << utf16(QSysInfo::BigEndian, true, tekst);
        // No NUL byte at all: only the mark tells.
        QTest::newRow("UTF-16LE bez zer") << "polskie.html" << utf16(QSysInfo::LittleEndian, true, QStringLiteral("ąęłńśźż"));
        QTest::newRow("UTF-32LE") << "utf32le.html" << utf32(QSysInfo::LittleEndian, true, tekst);
        QTest::newRow("UTF-32BE") << "utf32be.css" << utf32(QSysInfo::BigEndian, true, tekst);
        QTest::newRow("bajty zerowe w .js")
            << "program.js" << QByteArray("\x7F" "ELF\x02\x01\x01\0\r\n\0\x0D\xFF\x0A\x0D\0abc\r\r\n\x0A", 21);

        // Without a byte-order mark, each shape as a page and as a style
        // sheet, where the declaration would be put.
        const QString linie = QStringLiteral("body {\ncolor: red; /* zażółć */\n}");
        struct Uklad {
            const char *nazwa;
            QSysInfo::Endian kolejnosc;
            bool utf32;
        };
        for (const Uklad u : {Uklad{"UTF-16BE", QSysInfo::BigEndian, false},
                              Uklad{"UTF-16LE", QSysInfo::LittleEndian, false},
                              Uklad{"UTF-32BE", QSysInfo::BigEndian, true}}) {
            for (const char *konce : {"LF", "CR LF"}) {
                for (const bool na_koncu : {true, false}) {
                    QString t = linie + (na_koncu ? QStringLiteral("\n") : QString());
                    if (qstrcmp(konce, "CR LF") == 0)
                        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
                    const QByteArray b = u.utf32 ? utf32(u.kolejnosc, false, t) : utf16(u.kolejnosc, false, t);
                    const QString wiersz =
                        QStringLiteral("%1 bez BOM, %2%3")
                            .arg(QLatin1String(u.nazwa), QLatin1String(konce),
                                 na_koncu ? QString() : QStringLiteral(", bez końca wiersza"));
                    for (const char *rozszerzenie : {"html", "css"})
                        QTest::newRow(qPrintable(wiersz + QStringLiteral(" .") + QLatin1String(rozszerzenie)))
                            << QStringLiteral("tekst.") + QLatin1String(rozszerzenie) << b;
                }
            }
        }
        // A small compiled time-zone file: NUL bytes, no CR, a LF at the end.
        QByteArray strefa("TZif2", 5);
        strefa += QByteArray(15, '\0');
        strefa += QByteArray("\0\0\0\x01\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\x04", 24);
        strefa += QByteArray("\0\0\0\0\0\0UTC\0", 10);
        strefa += "\nUTC0\n";
        for (const char *rozszerzenie : {"js", "css", "sql"})
            QTest::newRow(qPrintable(QStringLiteral("strefa czasowa .") + QLatin1String(rozszerzenie)))
                << QStringLiteral("UTC.") + QLatin1String(rozszerzenie) << strefa;
    }

    void obce_kodowanie()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, bajty);
        TForm1 &o = *okno_;
        test::ustaw(o, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("1"));
        const QString p = sciezka(nazwa);
        QVERIFY(test::zapisz(p, bajty));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        // No declaration went into it.
        QVERIFY(!e->Modified());
        QVERIFY(!e->bajty_utf8().contains("charset"));
        QVERIFY(!e->bajty_utf8().contains("encoding="));
        komunikaty_->wyczysc();

        // Unchanged: "Zapisz wszystkie" leaves it alone without a word.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem727Click")));
        QCOMPARE(test::czytaj(p), bajty);
        QVERIFY(komunikaty_->teksty().isEmpty());

        // "Zapisz" and, once changed, "Zapisz wszystkie" tell why nothing
        // was written; the document stays as it is.
        const QString powod = QStringLiteral("Nie zapisano pliku '") + p + QStringLiteral("'.\r\n");
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), bajty);
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].startsWith(powod));
        QVERIFY(komunikaty_->teksty()[0].contains(QStringLiteral("\"Zapisz jako...\"")));
        // "Zapisz jako..." refuses NUL as well, so the advice says to remove them first.
        QCOMPARE(komunikaty_->teksty()[0].contains(QStringLiteral("usuń najpierw te znaki")),
                 e->bajty_utf8().contains('\0'));
        QVERIFY(!e->Modified());
        wpisz(QStringLiteral("x"));
        for (const char *polecenie : {"MenuItem727Click", "MenuItem6Click"}) {
            komunikaty_->wyczysc();
            QVERIFY(o.uruchom(QString::fromLatin1(polecenie)));
            QCOMPARE(test::czytaj(p), bajty);
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY(komunikaty_->teksty()[0].startsWith(powod));
            QVERIFY(e->Modified());
            QCOMPARE(o.biezacy_plik, p);
        }
    }

    // A file whose bytes another program has changed since the editor read
    // or last saved it is written over only when the user says so; saying
    // no keeps the file and the editor's text, still modified. Times and
    // sizes alone decide nothing: a file touched, its mode changed or moved
    // back in place with the same bytes asks nothing; one rewritten at the
    // same size with its time put back asks. A file gone meanwhile and
    // "Zapisz jako..." write without a question. Each case is tried right
    // after opening and after a first save, which must not switch the check
    // off.
    void zmieniony_przez_inny_program_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::addColumn<bool>("wpisany");
        QTest::addColumn<bool>("dowiazanie");
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QList<int>>("odpowiedzi");
        QTest::addColumn<bool>("pytanie");
        QTest::addColumn<bool>("zapisany");
        QTest::addColumn<bool>("po_zapisie");
        const int tak = platform::IDYES, nie = platform::IDNO;
        struct Wiersz {
            const char *nazwa, *zmiana;
            bool wpisany, dowiazanie;
            const char *polecenie;
            QList<int> odpowiedzi;
            bool pytanie, zapisany;
        };
        const Wiersz wiersze[] = {
            {"dopisany, Zapisz, nie", "dopisany", true, false, "MenuItem6Click", {nie}, true, false},
            {"dopisany, Zapisz, tak", "dopisany", true, false, "MenuItem6Click", {tak}, true, true},
            {"dopisany, Zapisz wszystkie, nie", "dopisany", true, false, "MenuItem727Click", {nie}, true, false},
            {"dopisany, Zapisz wszystkie, tak", "dopisany", true, false, "MenuItem727Click", {tak}, true, true},
            {"dopisany, bez zmian w edytorze, Zapisz wszystkie, nie", "dopisany", false, false, "MenuItem727Click", {nie}, true, false},
            {"dopisany, drugie dowiązanie, Zapisz, nie", "dopisany", true, true, "MenuItem6Click", {nie}, true, false},
            {"dopisany, drugie dowiązanie, Zapisz, tak", "dopisany", true, true, "MenuItem6Click", {tak}, true, true},
            {"dopisany, drugie dowiązanie, Zapisz wszystkie, nie", "dopisany", true, true, "MenuItem727Click", {nie}, true, false},
            // "Tak" to closing the tab saves, "Nie" to the question keeps the tab.
            {"dopisany, zamknięcie karty, nie", "dopisany", true, false, "MenuItem601Click", {tak, nie}, true, false},
            {"ten sam rozmiar, inny czas, Zapisz, nie", "czas", true, false, "MenuItem6Click", {nie}, true, false},
            {"ten sam rozmiar i czas, Zapisz, nie", "ten_sam_czas", true, false, "MenuItem6Click", {nie}, true, false},
            {"ten sam rozmiar i czas, drugie dowiązanie, Zapisz, nie", "ten_sam_czas", true, true, "MenuItem6Click", {nie}, true, false},
            {"zastąpiony przez rename, ten sam rozmiar i czas, Zapisz, nie", "rename", true, false, "MenuItem6Click", {nie}, true, false},
            {"zastąpiony przez rename, ten sam rozmiar i czas, Zapisz, tak", "rename", true, false, "MenuItem6Click", {tak}, true, true},
            {"dowiązanie symboliczne do innego pliku, Zapisz, nie", "symlink", true, false, "MenuItem6Click", {nie}, true, false},
            {"dowiązanie symboliczne do innego pliku, Zapisz, tak", "symlink", true, false, "MenuItem6Click", {tak}, true, true},
            {"tylko dotknięty, Zapisz", "touch", true, false, "MenuItem6Click", {}, false, true},
            {"tylko dotknięty, drugie dowiązanie, Zapisz", "touch", true, true, "MenuItem6Click", {}, false, true},
            {"te same bajty przez rename, Zapisz", "kopia", true, false, "MenuItem6Click", {}, false, true},
            {"zmienione prawa, Zapisz", "chmod", true, false, "MenuItem6Click", {}, false, true},
            {"usunięty, Zapisz", "usuniety", true, false, "MenuItem6Click", {}, false, true},
            {"bez zmiany, Zapisz", "", true, false, "MenuItem6Click", {}, false, true},
            {"bez zmiany, drugie dowiązanie, Zapisz", "", true, true, "MenuItem6Click", {}, false, true},
            {"dopisany, Zapisz jako", "dopisany", true, false, "MenuItem117Click", {}, false, false},
        };
        for (const bool po_zapisie : {false, true})
            for (const Wiersz &w : wiersze)
                QTest::newRow(qPrintable(QString::fromUtf8(w.nazwa) + (po_zapisie ? QStringLiteral(" (po zapisie)") : QString())))
                    << QString::fromLatin1(w.zmiana) << w.wpisany << w.dowiazanie << QString::fromLatin1(w.polecenie)
                    << w.odpowiedzi << w.pytanie << w.zapisany << po_zapisie;
    }

    void zmieniony_przez_inny_program()
    {
        QFETCH(QString, zmiana);
        QFETCH(bool, wpisany);
        QFETCH(bool, dowiazanie);
        QFETCH(QString, polecenie);
        QFETCH(QList<int>, odpowiedzi);
        QFETCH(bool, pytanie);
        QFETCH(bool, zapisany);
        QFETCH(bool, po_zapisie);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("strona.html"));
        const QString link = sciezka(QStringLiteral("dowiazanie.html"));
        const QString inna = sciezka(QStringLiteral("inna.html"));
        const QByteArray poczatek("<meta charset=\"utf-8\">\n<p>a</p>\n");
        QFile::remove(p);
        QFile::remove(link);
        QFile::remove(inna);
        QVERIFY(test::zapisz(p, poczatek));
        if (dowiazanie)
            QCOMPARE(::link(QFile::encodeName(p).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        if (po_zapisie) {
            wpisz(QStringLiteral("z"));
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            QVERIFY(komunikaty_->teksty().isEmpty());
            QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
        }
        if (wpisany)
            wpisz(QStringLiteral("x"));
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        const QByteArray na_dysku_przed = test::czytaj(p);

        // The other program: a shell given the path as $1; bytes of the same
        // size as the file's, each one other, as $2.
        QByteArray inne_bajty = na_dysku_przed;
        for (char &c : inne_bajty)
            if (c == 'a')
                c = 'b';
        QVERIFY(inne_bajty != na_dysku_przed);
        QVERIFY(test::zapisz(sciezka(QStringLiteral("inne_bajty")), inne_bajty));
        const QString inne = sciezka(QStringLiteral("inne_bajty"));
        const std::map<QString, QString> polecenia{
            {QStringLiteral("dopisany"), QStringLiteral("printf '<p>inny program</p>\\n' >> \"$1\"")},
            {QStringLiteral("usuniety"), QStringLiteral("rm -- \"$1\"")},
            // As many bytes, written in place (its time is then put a
            // nanosecond off the one read).
            {QStringLiteral("czas"), QStringLiteral("cat \"$2\" 1<> \"$1\"")},
            // cp -p, an edit in place, touch -r: size and times as they were.
            {QStringLiteral("ten_sam_czas"), QStringLiteral("touch -r \"$1\" \"$1.ref\" && cat \"$2\" 1<> \"$1\" "
                                                            "&& touch -r \"$1.ref\" \"$1\" && rm \"$1.ref\"")},
            // What sync tools do: a new file of the same size and times
            // renamed over the old one.
            {QStringLiteral("rename"), QStringLiteral("cp \"$2\" \"$1.new\" && touch -r \"$1\" \"$1.new\" && mv \"$1.new\" \"$1\"")},
            {QStringLiteral("kopia"), QStringLiteral("cp \"$1\" \"$1.new\" && mv \"$1.new\" \"$1\"")},
            {QStringLiteral("symlink"), QStringLiteral("cp \"$2\" \"$1.cel\" && ln -sf \"$(basename \"$1\").cel\" \"$1\"")},
            {QStringLiteral("touch"), QStringLiteral("touch -d '+1 hour' \"$1\"")},
            {QStringLiteral("chmod"), QStringLiteral("chmod 0640 \"$1\"")},
        };
        struct stat przed {};
        QCOMPARE(::stat(QFile::encodeName(p).constData(), &przed), 0);
        if (!zmiana.isEmpty()) {
            QVERIFY(polecenia.count(zmiana));
            QVERIFY(inny_program(polecenia.at(zmiana), p, inne));
        }
        if (zmiana == QLatin1String("czas")) {
            struct timespec czasy[2] = {przed.st_atim, przed.st_mtim};
            czasy[1].tv_nsec += czasy[1].tv_nsec % 1000000 == 999999 ? -1 : 1;
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), czasy, 0), 0);
        }
        struct stat po {};
        const bool jest = ::stat(QFile::encodeName(p).constData(), &po) == 0;
        if (zmiana == QLatin1String("ten_sam_czas") || zmiana == QLatin1String("rename")) {
            QCOMPARE(po.st_size, przed.st_size);
            QCOMPARE(po.st_mtim.tv_sec, przed.st_mtim.tv_sec);
            QCOMPARE(po.st_mtim.tv_nsec, przed.st_mtim.tv_nsec);
        } else if (zmiana == QLatin1String("czas")) {
            QCOMPARE(po.st_size, przed.st_size);
            QVERIFY(po.st_mtim.tv_sec != przed.st_mtim.tv_sec || po.st_mtim.tv_nsec != przed.st_mtim.tv_nsec);
        }
        QCOMPARE(jest, zmiana != QLatin1String("usuniety"));
        const QByteArray na_dysku = test::czytaj(p);
        // The question comes exactly when the bytes are others.
        if (jest && polecenie != QLatin1String("MenuItem117Click"))
            QCOMPARE(na_dysku != na_dysku_przed, pytanie);

        komunikaty_->wyczysc();
        for (const int odp : odpowiedzi)
            komunikaty_->odpowiadaj({odp});
        if (polecenie == QLatin1String("MenuItem117Click"))
            pliki_->wybierz({inna}, 1);
        QVERIFY(o.uruchom(polecenie));

        // A name that leads to another file now says which file would be written.
        const QString inny_plik =
            zmiana == QLatin1String("symlink")
                ? QStringLiteral("Nazwa '") + p + QStringLiteral("' prowadzi teraz do innego pliku: '")
                      + QFileInfo(p + QStringLiteral(".cel")).canonicalFilePath()
                      + QStringLiteral("'. Zapisanie dokumentu zastąpi zawartość tego pliku.\r\n")
                : QString();
        const QString pytanie_o_plik = QStringLiteral("Plik '") + p
                                       + QStringLiteral("' został zmieniony przez inny program od czasu ostatniego "
                                                        "wczytania lub zapisania go w programie Marlune.\r\n")
                                       + inny_plik
                                       + QStringLiteral("Czy chcesz go zastąpić tekstem z edytora? Zmiany wprowadzone "
                                                        "przez inny program zostaną utracone.");
        QCOMPARE(komunikaty_->teksty().count(pytanie_o_plik), pytanie ? 1 : 0);
        QCOMPARE(komunikaty_->teksty().size(), int(odpowiedzi.size()));
        if (pytanie)
            QCOMPARE(komunikaty_->ostatni().flagi,
                     unsigned(platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2));
        QCOMPARE(o.aktywny_edytor(), e);
        QCOMPARE(e->bajty_utf8().toByteArray(), tekst);
        if (zapisany) {
            QCOMPARE(test::czytaj(p), tekst);
            QVERIFY(!e->Modified());
        } else {
            QCOMPARE(test::czytaj(p), na_dysku);
            QCOMPARE(e->Modified(), wpisany && polecenie != QLatin1String("MenuItem117Click"));
        }
        if (dowiazanie && zmiana != QLatin1String("rename"))
            QCOMPARE(test::czytaj(link), test::czytaj(p));
        if (polecenie == QLatin1String("MenuItem117Click"))
            QCOMPARE(test::czytaj(inna), tekst);

        // What the editor wrote is what it remembers: the next save asks
        // nothing, and the one after another change asks again.
        if (zapisany || polecenie == QLatin1String("MenuItem117Click")) {
            for (int runda = 0; runda < 2; ++runda) {
                komunikaty_->wyczysc();
                wpisz(QStringLiteral("y"));
                QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
                QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
                QVERIFY(!e->Modified());
                QCOMPARE(test::czytaj(o.biezacy_plik), e->bajty_utf8().toByteArray());
            }
            QVERIFY(inny_program(polecenia.at(QStringLiteral("dopisany")), o.biezacy_plik, inne));
            const QByteArray dopisany = test::czytaj(o.biezacy_plik);
            wpisz(QStringLiteral("w"));
            komunikaty_->odpowiadaj({platform::IDNO});
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY(komunikaty_->teksty()[0].contains(QStringLiteral("został zmieniony przez inny program")));
            QCOMPARE(test::czytaj(o.biezacy_plik), dopisany);
            QVERIFY(e->Modified());
        }
    }

    // What another program does while a question of the save is open is
    // seen too: the file is compared last, right before the bytes go out,
    // and again after a "Tak" that let it be replaced. Bytes that are the
    // same as those the user agreed to replace ask nothing more.
    void zmiana_w_czasie_pytania_data()
    {
        QTest::addColumn<QByteArray>("strona");
        QTest::addColumn<bool>("zmiana_przed");
        QTest::addColumn<QList<int>>("odpowiedzi");
        QTest::addColumn<QStringList>("w_czasie");    // what the other program does during each question
        QTest::addColumn<QStringList>("pytania");     // "strona" or "plik", in order
        QTest::addColumn<bool>("zapisany");
        const int tak = platform::IDYES, nie = platform::IDNO;
        const QString dopisz = QStringLiteral("dopisz"), touch = QStringLiteral("touch"), nic;
        const QString strona = QStringLiteral("strona"), plik = QStringLiteral("plik");
        QTest::newRow("strona kodowa: tak, w jej czasie dopisany; nie")
            << QByteArray("iso-8859-2") << false << QList<int>{tak, nie} << QStringList{dopisz, nic}
            << QStringList{strona, plik} << false;
        QTest::newRow("strona kodowa: tak, w jej czasie dopisany; tak")
            << QByteArray("iso-8859-2") << false << QList<int>{tak, tak} << QStringList{dopisz, nic}
            << QStringList{strona, plik} << true;
        QTest::newRow("strona kodowa: tak, w jej czasie dotknięty")
            << QByteArray("iso-8859-2") << false << QList<int>{tak} << QStringList{touch} << QStringList{strona} << true;
        QTest::newRow("strona kodowa: nie, w jej czasie dopisany")
            << QByteArray("iso-8859-2") << false << QList<int>{nie} << QStringList{dopisz} << QStringList{strona}
            << false;
        QTest::newRow("plik: tak, w jego czasie dopisany; nie")
            << QByteArray("utf-8") << true << QList<int>{tak, nie} << QStringList{dopisz, nic}
            << QStringList{plik, plik} << false;
        QTest::newRow("plik: tak, w jego czasie dopisany; tak")
            << QByteArray("utf-8") << true << QList<int>{tak, tak} << QStringList{dopisz, nic}
            << QStringList{plik, plik} << true;
        QTest::newRow("plik: tak, w jego czasie dotknięty")
            << QByteArray("utf-8") << true << QList<int>{tak} << QStringList{touch} << QStringList{plik} << true;
        QTest::newRow("obie: tak, tak, w czasie drugiej dopisany; tak")
            << QByteArray("iso-8859-2") << true << QList<int>{tak, tak, tak} << QStringList{nic, dopisz, nic}
            << QStringList{strona, plik, plik} << true;
    }

    void zmiana_w_czasie_pytania()
    {
        QFETCH(QByteArray, strona);
        QFETCH(bool, zmiana_przed);
        QFETCH(QList<int>, odpowiedzi);
        QFETCH(QStringList, w_czasie);
        QFETCH(QStringList, pytania);
        QFETCH(bool, zapisany);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("pytania.html"));
        QVERIFY(test::zapisz(p, "<meta charset=\"" + strona + "\">\n<p>a</p>\n"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        // A character no single-byte page has: the code page's question.
        e->setCaretXY(1, 2);
        wpisz(QStringLiteral("✓"));
        const QString dopisz = QStringLiteral("printf '<p>inny</p>\\n' >> \"$1\"");
        if (zmiana_przed)
            QVERIFY(inny_program(dopisz, p));

        QStringList rodzaje;
        QByteArray na_dysku = test::czytaj(p);
        const platform::ObslugaKomunikatu poprzednia =
            platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
                const int n = int(rodzaje.size());
                rodzaje << (k.tekst.startsWith(QStringLiteral("Liczba znaków")) ? QStringLiteral("strona")
                            : k.tekst.contains(QStringLiteral("został zmieniony przez inny program")) ? QStringLiteral("plik")
                                                                                                     : k.tekst);
                if (n < w_czasie.size() && w_czasie[n] == QLatin1String("dopisz"))
                    inny_program(dopisz, p);
                else if (n < w_czasie.size() && w_czasie[n] == QLatin1String("touch"))
                    inny_program(QStringLiteral("touch -d '+1 hour' \"$1\""), p);
                na_dysku = test::czytaj(p);
                return n < odpowiedzi.size() ? odpowiedzi[n] : int(platform::IDNO);
            });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(poprzednia); });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(rodzaje, pytania);
        if (zapisany) {
            const QByteArray tekst = e->bajty_utf8().toByteArray();
            QCOMPARE(test::czytaj(p), strona == "utf-8" ? tekst : marlune::koduj_z_utf8(tekst, marlune::StronaKodowa::ISO88592));
            QVERIFY(!e->Modified());
        } else {
            QCOMPARE(test::czytaj(p), na_dysku);
            QVERIFY(na_dysku.contains("<p>inny</p>"));
            QVERIFY(e->Modified());
        }
    }

    // A UTF-8 byte-order mark is no part of the editor's text, however the
    // pieces of the reading cut it: nothing can be typed before it, an
    // encoding declaration comes after it, and every save writes it back as
    // the file's first bytes and nowhere else.
    void bom_utf8_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("tresc");     // after the mark
        QTest::addColumn<QByteArray>("zapisane");  // after the mark, saved with no edit
        QTest::addColumn<int>("porcja");
        for (const int porcja : {1 << 20, 1, 2}) {
            const QByteArray n = " / " + QByteArray::number(porcja);
            QTest::newRow("css" + n) << "w.css" << QByteArray("body { color: red; }\n")
                                     << QByteArray("@charset \"UTF-8\";\nbody { color: red; }\n") << porcja;
            QTest::newRow("js" + n) << "w.js" << QByteArray("var a = 'ż';\r\n")
                                    << QByteArray("/* encoding=\"UTF-8\" */\r\nvar a = 'ż';\r\n") << porcja;
            QTest::newRow("sql" + n) << "w.sql" << QByteArray("SELECT 1;\n")
                                     << QByteArray("/* encoding=\"UTF-8\" */\nSELECT 1;\n") << porcja;
            QTest::newRow("html" + n) << "w.html" << QByteArray("<meta charset=\"utf-8\">\n<p>ż</p>\n")
                                      << QByteArray("<meta charset=\"utf-8\">\n<p>ż</p>\n") << porcja;
            // The mark says UTF-8 whatever the rest: a byte that is no
            // UTF-8, or a declaration of another code page, changes nothing
            // of it, and such bytes come back as they were.
            QTest::newRow("css, bajt spoza UTF-8" + n)
                << "n.css" << QByteArray("body { color: red; } /* caf\xe9 */\n")
                << QByteArray("@charset \"UTF-8\";\nbody { color: red; } /* caf\xe9 */\n") << porcja;
            QTest::newRow("js, bajt spoza UTF-8" + n) << "n.js" << QByteArray("var a = 'caf\xe9';\n")
                                                      << QByteArray("/* encoding=\"UTF-8\" */\nvar a = 'caf\xe9';\n") << porcja;
            QTest::newRow("html, deklaracja ISO-8859-2" + n)
                << "n.html" << QByteArray("<meta charset=\"iso-8859-2\">\n<p>\xbf\xf3\xb3w</p>\n")
                << QByteArray("<meta charset=\"iso-8859-2\">\n<p>\xbf\xf3\xb3w</p>\n") << porcja;
        }
    }

    void bom_utf8()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, tresc);
        QFETCH(QByteArray, zapisane);
        QFETCH(int, porcja);
        TForm1 &o = *okno_;
        o.dokumenty->porcja_odczytu = porcja;
        test::ustaw(o, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("1"));
        const QByteArray bom("\xEF\xBB\xBF");
        const QString p = sciezka(nazwa);
        QVERIFY(test::zapisz(p, bom + tresc));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(!e->bajty_utf8().contains(bom));
        QVERIFY(komunikaty_->teksty().isEmpty());

        QVERIFY(o.uruchom(QStringLiteral("MenuItem727Click")));
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QCOMPARE(test::czytaj(p), bom + zapisane);
        if (nazwa.endsWith(QLatin1String(".css"))) {
            // A style sheet reader finds the rule's selector as it was.
            QCOMPARE(test::detail::uruchom_css_tree(QStringLiteral("arkusz"), QString::fromUtf8(test::czytaj(p)),
                                                    SELEKTORY_CSS),
                     QStringLiteral("\"body\""));
        }

        // Typed at the very start, the text goes after the mark, in UTF-8;
        // "Zapisz jako..." keeps it too.
        e->setCaretXY(1, 1);
        wpisz(QStringLiteral("/*ż*/"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), bom + "/*ż*/" + zapisane);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        const QString kopia = sciezka(QStringLiteral("kopia_") + nazwa);
        pliki_->wybierz({kopia}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QCOMPARE(test::czytaj(kopia), bom + "/*ż*/" + zapisane);
        QVERIFY(komunikaty_->teksty().isEmpty());
    }

    // A document emptied of all its text is saved as no bytes at all (after
    // the UTF-8 mark its file began with), whatever its line ends; so is a
    // new document saved empty. Opened again, it is empty.
    void pusty_dokument_data()
    {
        QTest::addColumn<QByteArray>("tresc"); // of the file opened; empty: a new document
        QTest::addColumn<QByteArray>("zapisane");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("nowy dokument") << QByteArray() << QByteArray();
        for (const auto &[koniec, nazwa] : {std::pair{"\r\n", "CR LF"}, std::pair{"\n", "LF"}, std::pair{"\r", "CR"}}) {
            const QByteArray tresc = QByteArray("<p>a</p>") + koniec + "<p>b</p>" + koniec;
            QTest::addRow("%s", nazwa) << tresc << QByteArray();
            QTest::addRow("%s, znacznik BOM", nazwa) << bom + tresc << bom;
        }
    }

    void pusty_dokument()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(QByteArray, zapisane);
        TForm1 &o = *okno_;
        test::ustaw(o, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("0"));
        test::ustaw(o, &marlune::StanUstawien::zapisuj_zakladki, QStringLiteral("0"));
        const QString p = sciezka(QStringLiteral("pusty.html"));
        QFile::remove(p);
        if (tresc.isEmpty()) {
            pliki_->wybierz({p}, 1);
        } else {
            QVERIFY(test::zapisz(p, tresc));
            QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        }
        TSynEdit *e = o.aktywny_edytor();
        e->selectAll();
        e->setSelText(QString());
        QVERIFY(e->bajty_utf8().isEmpty());
        // Marked changed also where it was empty already.
        e->setModified(true);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QVERIFY(!e->Modified());
        QCOMPARE(test::czytaj(p), zapisane);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem672Click")));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        QVERIFY(o.aktywny_edytor()->bajty_utf8().isEmpty());
    }

    // Line breaks of other kinds put into the page (a CR or an LF inserted
    // alone, also between the CR and the LF of one break, as a screen
    // reader's insertion does): once saved, the page holds the line ends
    // the file does, so what shows as saved is what is on disk (the file
    // adds only the break after the last line). Generated edits, every
    // style of the document.
    void obce_konce_linii_po_zapisie_data()
    {
        QTest::addColumn<QByteArray>("koniec");
        QTest::addColumn<quint32>("ziarno");
        for (const auto &[koniec, nazwa] : {std::pair{"\r\n", "CR LF"}, std::pair{"\n", "LF"}, std::pair{"\r", "CR"}})
            for (const quint32 z : {1u, 2u, 3u})
                QTest::addRow("%s, ziarno %u", nazwa, z) << QByteArray(koniec) << z;
    }
    void obce_konce_linii_po_zapisie()
    {
        QFETCH(QByteArray, koniec);
        QFETCH(quint32, ziarno);
        TForm1 &o = *okno_;
        test::ustaw(o, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("0"));
        test::ustaw(o, &marlune::StanUstawien::zapisuj_zakladki, QStringLiteral("0"));
        const QString p = sciezka(QStringLiteral("konce.html"));
        QVERIFY(test::zapisz(p, "<meta charset=\"utf-8\">" + koniec + "<p>ala</p>" + koniec + "<p>ma</p>" + koniec));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        QRandomGenerator los(ziarno);
        const char *wstawki[] = {"\r", "\n", "\r\n", "x", "ż"};
        for (int zapis = 0; zapis < 4; ++zapis) {
            for (int k = 0; k < 6; ++k) {
                // The middle of a CR LF when there is one, else anywhere.
                const QByteArray tekst = e->bajty_utf8().toByteArray();
                qsizetype gdzie = los.bounded(int(tekst.size()) + 1);
                const qsizetype crlf = tekst.indexOf("\r\n", gdzie);
                if (crlf >= 0 && los.bounded(2))
                    gdzie = crlf + 1;
                while (gdzie > 0 && gdzie < tekst.size() && (static_cast<unsigned char>(tekst.at(gdzie)) & 0xC0) == 0x80)
                    --gdzie;
                e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(gdzie),
                                 wstawki[los.bounded(5)]);
            }
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
            QVERIFY(!e->Modified());
            QByteArray strona = e->bajty_utf8().toByteArray();
            if (!strona.endsWith(koniec))
                strona += koniec;
            QCOMPARE(test::czytaj(p), strona);
        }
    }

    // A byte that is no UTF-8, kept as the open read it (the start of a
    // character the file's end cut off, here typed after), goes back
    // unchanged into a single-byte code page, alone: the bytes after it
    // stay, and no character is counted as one the page lacks.
    void bajt_spoza_utf8_w_stronie_jednobajtowej()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("uciety_do_iso.html"));
        QVERIFY(test::zapisz(p, "<meta charset=\"utf-8\">\n<p>caf\xc3"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        TSynEdit *e = o.aktywny_edytor();
        // The declaration made ISO-8859-2, the paragraph closed after the byte.
        const int od = int(e->bajty_utf8().indexOf("utf-8"));
        e->setSelection(od, od + 5);
        wpisz(QStringLiteral("iso-8859-2"));
        uaktualnij_kodowanie(o);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: ISO-8859-2"));
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        wpisz(QStringLiteral("</p>\n"));
        komunikaty_->wyczysc();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QCOMPARE(test::czytaj(p), QByteArray("<meta charset=\"iso-8859-2\">\n<p>caf\xc3</p>\n"));
    }

    // Another program that writes the file while the editor writes its own
    // bytes (they are out and synced, the file not yet replaced) is seen:
    // the question comes as for a change before the save, "Nie" keeps the
    // file with the other program's line and the document modified, "Tak"
    // writes. Three rounds each, for a file renamed over and for one
    // written in place (it has a second hard link) where no write lease is
    // granted: a lease would keep the other program out until the write
    // has ended (test_zapis_w_miejscu).
    void zmiana_w_czasie_zapisu_data()
    {
        QTest::addColumn<bool>("dowiazanie");
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("nowy plik, nie") << false << int(platform::IDNO);
        QTest::newRow("nowy plik, tak") << false << int(platform::IDYES);
        QTest::newRow("w miejscu, nie") << true << int(platform::IDNO);
        QTest::newRow("w miejscu, tak") << true << int(platform::IDYES);
    }

    void zmiana_w_czasie_zapisu()
    {
        QFETCH(bool, dowiazanie);
        QFETCH(int, odpowiedz);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("w_czasie_zapisu.html"));
        const QString link = sciezka(QStringLiteral("w_czasie_zapisu_2.html"));
        QFile::remove(p);
        QFile::remove(link);
        QByteArray strona("<meta charset=\"utf-8\">\n");
        while (strona.size() < (4 << 20))
            strona += "<p>wiersz strony, która zapisuje się chwilę</p>\n";
        QVERIFY(test::zapisz(p, strona));
        if (dowiazanie)
            QCOMPARE(::link(QFile::encodeName(p).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        QByteArray znane = strona;
        QByteArray w_czasie;
        o.dokumenty->blad_kroku_pliku = [](marlune::dokumenty::KrokPliku krok, const QString &) {
            return krok == marlune::dokumenty::KrokPliku::Dzierzawa ? EAGAIN : 0;
        };
        // Once the new file (or, in place, the copy of the old bytes) is
        // written and synced.
        o.dokumenty->przed_krokiem_pliku = [&](marlune::dokumenty::KrokPliku krok, const QString &) {
            if (krok != marlune::dokumenty::KrokPliku::Synchronizacja || !w_czasie.isEmpty())
                return;
            QVERIFY(inny_program(QStringLiteral("printf '<p>inny program</p>\\n' >> \"$1\""), p));
            w_czasie = test::czytaj(p);
        };
        for (int runda = 0; runda < 3; ++runda) {
            w_czasie.clear();
            komunikaty_->wyczysc();
            e->setCaretXY(1, 2);
            wpisz(QStringLiteral("<b>%1</b>").arg(runda));
            komunikaty_->odpowiadaj({odpowiedz});
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            QVERIFY(w_czasie.endsWith("<p>inny program</p>\n"));
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY(komunikaty_->teksty()[0].contains(ZMIENIONY));
            if (odpowiedz == platform::IDYES) {
                QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
                QVERIFY(!e->Modified());
                znane = test::czytaj(p);
            } else {
                QCOMPARE(test::czytaj(p), w_czasie);
                QVERIFY(e->Modified());
            }
            if (dowiazanie)
                QCOMPARE(test::czytaj(link), test::czytaj(p));
            // The other program takes its line back (in place, keeping the
            // link): the next round starts from the bytes the editor knows.
            QVERIFY(inny_program(QStringLiteral("cat \"$2\" 1<> \"$1\" && truncate -s $(stat -c %s \"$2\") \"$1\""), p,
                                 [&] { const QString k = sciezka(QStringLiteral("znane")); test::zapisz(k, znane); return k; }()));
        }
        // No other program: nothing is asked.
        o.dokumenty->przed_krokiem_pliku = nullptr;
        komunikaty_->wyczysc();
        QVERIFY(inny_program(QStringLiteral("printf '\\n' >> \"$1\""), p));
        komunikaty_->odpowiadaj({platform::IDYES});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        komunikaty_->wyczysc();
        wpisz(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
    }

    // What is no regular file (a FIFO, a folder) put under the name while a
    // question of the save is open, or while the editor writes, is never
    // replaced: the save says it cannot write there.
    void nie_plik_w_czasie_zapisu_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<bool>("w_czasie_pytania");
        QTest::newRow("FIFO w czasie pytania") << "fifo" << true;
        QTest::newRow("folder w czasie pytania") << "folder" << true;
        QTest::newRow("FIFO w czasie zapisu") << "fifo" << false;
    }

    void nie_plik_w_czasie_zapisu()
    {
        QFETCH(QString, rodzaj);
        QFETCH(bool, w_czasie_pytania);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("nie_plik_") + rodzaj + (w_czasie_pytania ? "_1.html" : "_2.html"));
        QVERIFY(test::zapisz(p, "<meta charset=\"utf-8\">\n<p>a</p>\n"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        wpisz(QStringLiteral("x"));
        const QString polecenie = rodzaj == QLatin1String("fifo") ? QStringLiteral("rm -f \"$1\" && mkfifo \"$1\"")
                                                                  : QStringLiteral("rm -f \"$1\" && mkdir \"$1\"");
        if (w_czasie_pytania)
            QVERIFY(inny_program(QStringLiteral("printf 'inny\\n' >> \"$1\""), p));
        else
            o.dokumenty->przed_krokiem_pliku = [&, raz = true](marlune::dokumenty::KrokPliku krok, const QString &) mutable {
                if (krok == marlune::dokumenty::KrokPliku::Synchronizacja && std::exchange(raz, false))
                    QVERIFY(inny_program(polecenie, p));
            };
        QStringList teksty;
        const platform::ObslugaKomunikatu poprzednia =
            platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
                teksty << k.tekst;
                if (k.tekst.contains(ZMIENIONY))
                    inny_program(polecenie, p);
                return int(platform::IDYES);
            });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(poprzednia); });
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(teksty.size(), w_czasie_pytania ? 2 : 1);
        QCOMPARE(teksty.last(), QStringLiteral("Nie można zapisać pliku '") + p + QStringLiteral("'."));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(p).constData(), &st), 0);
        QVERIFY(rodzaj == QLatin1String("fifo") ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        QVERIFY(o.aktywny_edytor()->Modified());
        o.dokumenty->przed_krokiem_pliku = nullptr;
    }

    // The file's stat alone vouches for its bytes only when its times are
    // old enough that no write since could have left them as they were;
    // then a save costs one stat and reads nothing, also after the editor's
    // own write (once that is confirmed, off the save). Every field of stat
    // counts, and a change within the clock's tick is still seen. The
    // file system's ticks and the wait are made short here.
    void stan_z_czasow_pliku_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::addColumn<bool>("po_zapisie");
        QTest::addColumn<qint64>("takt");
        QTest::addColumn<bool>("pytanie");
        for (const bool po_zapisie : {false, true}) {
            const QString z = po_zapisie ? QStringLiteral(" (po zapisie)") : QString();
            QTest::newRow(qPrintable(QStringLiteral("ten sam rozmiar, inny czas") + z)) << "czas" << po_zapisie << qint64(0) << true;
            QTest::newRow(qPrintable(QStringLiteral("ten sam rozmiar i czas modyfikacji") + z)) << "ctime" << po_zapisie << qint64(0) << true;
            QTest::newRow(qPrintable(QStringLiteral("w tym samym takcie zegara") + z)) << "takt" << po_zapisie << qint64(2000) << true;
            QTest::newRow(qPrintable(QStringLiteral("bez zmiany") + z)) << "" << po_zapisie << qint64(0) << false;
        }
    }

    void stan_z_czasow_pliku()
    {
        QFETCH(QString, zmiana);
        QFETCH(bool, po_zapisie);
        QFETCH(qint64, takt);
        QFETCH(bool, pytanie);
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {takt, takt + 300};
        const QString p = sciezka(QStringLiteral("czasy.html"));
        QFile::remove(p);
        // Large where what the save reads is counted.
        QByteArray strona("<meta charset=\"utf-8\">\n");
        while (strona.size() < (zmiana.isEmpty() ? 8 << 20 : 64 << 10))
            strona += "<p>aaaa</p>\n";
        QByteArray inne = strona;
        inne[inne.size() - 6] = 'b';
        const QString plik_inne = sciezka(QStringLiteral("czasy_inne"));
        QVERIFY(test::zapisz(plik_inne, inne));
        TSynEdit *e = nullptr;
        auto stan = [&] { return e->property(marlune::dokumenty::STAN_PLIKU).value<marlune::dokumenty::StanPliku>(); };
        // A write within one tick of the file system's clock: the file
        // written, opened (and saved) early in a tick, and the other
        // program's write in the same tick. A try that the tick's end cut
        // is made again.
        for (int proba = 0;; ++proba) {
            const qint64 tik = takt ? marlune::dokumenty::teraz_ms() / takt : 0;
            QVERIFY(test::zapisz(p, strona));
            QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
            e = o.aktywny_edytor();
            if (po_zapisie) {
                QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
                QVERIFY(komunikaty_->teksty().isEmpty());
            }
            if (zmiana != QLatin1String("takt"))
                break;
            // Same size, the modification time put back: stat says what it
            // said, in the tick the state was taken in.
            QVERIFY(inny_program(QStringLiteral("touch -r \"$1\" \"$1.ref\" && cat \"$2\" 1<> \"$1\" && touch -r \"$1.ref\" \"$1\""),
                                 p, plik_inne));
            if (marlune::dokumenty::teraz_ms() / takt == tik) {
                QVERIFY(!stan().pewny);
                struct stat st {};
                QVERIFY(marlune::dokumenty::stat_pliku(o.dokumenty->zegar_plikow, p, st));
                QVERIFY(stan().rowny(st));
                break;
            }
            QVERIFY(proba < 5);
            QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
            QTRY_VERIFY_WITH_TIMEOUT(marlune::dokumenty::teraz_ms() % takt < takt / 4, int(2 * takt));
        }
        const QByteArray znane = strona;
        // Whatever the confirmation of the state found, it is done.
        QTRY_VERIFY_WITH_TIMEOUT(!marlune::dokumenty::potwierdzanie_trwa(e), 20000);
        QCOMPARE(stan().pewny, zmiana != QLatin1String("takt"));
        if (zmiana == QLatin1String("czas"))
            QVERIFY(inny_program(QStringLiteral("cat \"$2\" 1<> \"$1\""), p, plik_inne));
        else if (zmiana == QLatin1String("ctime"))
            QVERIFY(inny_program(QStringLiteral("touch -r \"$1\" \"$1.ref\" && cat \"$2\" 1<> \"$1\" && touch -r \"$1.ref\" \"$1\""),
                                 p, plik_inne));
        komunikaty_->wyczysc();
        komunikaty_->odpowiadaj({platform::IDNO});
        wpisz(QStringLiteral("y"));
        const qint64 przed_zapisem = przeczytane_bajty();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        const qint64 przeczytane = przeczytane_bajty() - przed_zapisem;
        QCOMPARE(komunikaty_->teksty().size(), pytanie ? 1 : 0);
        if (pytanie) {
            QVERIFY(komunikaty_->teksty()[0].contains(ZMIENIONY));
            QCOMPARE(test::czytaj(p), inne);
        } else {
            QVERIFY(znane != inne);
            QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
            // One stat, not a reading of the 8 MB.
            QVERIFY2(przeczytane < (1 << 20), qPrintable(QString::number(przeczytane)));
        }
    }

    // A save whose state the file's times cannot vouch for yet (right after
    // the open or the last save) reads the old file once, whatever looks
    // it takes at it: renamed over or written in place (its copy is that
    // reading).
    void jedno_czytanie_na_zapis_data()
    {
        QTest::addColumn<bool>("w_miejscu");
        QTest::addColumn<bool>("po_zapisie");
        QTest::newRow("nowy plik, po otwarciu") << false << false;
        QTest::newRow("nowy plik, po zapisie") << false << true;
        QTest::newRow("w miejscu, po otwarciu") << true << false;
        QTest::newRow("w miejscu, po zapisie") << true << true;
    }

    void jedno_czytanie_na_zapis()
    {
        QFETCH(bool, w_miejscu);
        QFETCH(bool, po_zapisie);
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {0, 3600000};
        const QString p = sciezka(QStringLiteral("jedno_czytanie.html"));
        const QString link = p + QStringLiteral(".twarde");
        QFile::remove(p);
        QFile::remove(link);
        QByteArray strona("<meta charset=\"utf-8\">\n");
        while (strona.size() < (8 << 20))
            strona += "<p>wiersz strony czytanej raz</p>\n";
        QVERIFY(test::zapisz(p, strona));
        if (w_miejscu)
            QCOMPARE(::link(QFile::encodeName(p).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = o.aktywny_edytor();
        if (po_zapisie) {
            wpisz(QStringLiteral("a"));
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        }
        QVERIFY(!e->property(marlune::dokumenty::STAN_PLIKU).value<marlune::dokumenty::StanPliku>().pewny);
        wpisz(QStringLiteral("b"));
        const qint64 przed = przeczytane_bajty();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        const qint64 przeczytane = przeczytane_bajty() - przed;
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
        QVERIFY2(przeczytane >= strona.size() && przeczytane < strona.size() + (1 << 20),
                 qPrintable(QString::number(przeczytane)));
    }

    // The confirmation of a state is found on its editor by its type: any
    // other object there, of whatever name, is never taken for it.
    void potwierdzenie_obok_obcego_obiektu()
    {
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {0, 300};
        const QString p = sciezka(QStringLiteral("potwierdzenie.html"));
        QVERIFY(test::zapisz(p, "<meta charset=\"utf-8\">\n<p>a</p>\n"));
        TSynEdit *e = o.aktywny_edytor();
        (new QObject(e))->setObjectName(QStringLiteral("PotwierdzenieStanu"));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        QCOMPARE(o.aktywny_edytor(), e);
        QVERIFY(marlune::dokumenty::potwierdzanie_trwa(e));
        QTRY_VERIFY(e->property(marlune::dokumenty::STAN_PLIKU).value<marlune::dokumenty::StanPliku>().pewny);
        QVERIFY(!marlune::dokumenty::potwierdzanie_trwa(e));
    }

    // Another file put under the name, of the same size and with the same
    // times as the clock shows them (its ticks coarse, an hour, coarser
    // than any file system's, and the state trusted at once): the file's
    // number alone tells it apart, and the save asks.
    void zastapiony_w_tym_samym_takcie()
    {
        TForm1 &o = *okno_;
        constexpr qint64 takt = 3600 * 1000;
        o.dokumenty->zegar_plikow = {takt, 0};
        const QString p = sciezka(QStringLiteral("takt_zastapiony.html"));
        const QByteArray stare("<meta charset=\"utf-8\">\n<p>stary plik</p>\n");
        const QByteArray nowe("<meta charset=\"utf-8\">\n<p>nowy plik</p>\n\n");
        QCOMPARE(stare.size(), nowe.size());
        auto stan = [&] {
            return o.aktywny_edytor()->property(marlune::dokumenty::STAN_PLIKU).value<marlune::dokumenty::StanPliku>();
        };
        for (int proba = 0;; ++proba) {
            QVERIFY(proba < 3);
            const qint64 tik = marlune::dokumenty::teraz_ms() / takt;
            QFile::remove(p);
            QVERIFY(test::zapisz(p, stare));
            QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
            QVERIFY(stan().pewny);
            // Written beside, its modification time put back, renamed over.
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(p).constData(), &st), 0);
            const QString obok = p + QStringLiteral(".nowy");
            QVERIFY(test::zapisz(obok, nowe));
            const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(obok).constData(), czasy, 0), 0);
            QCOMPARE(::rename(QFile::encodeName(obok).constData(), QFile::encodeName(p).constData()), 0);
            struct stat po {};
            QVERIFY(marlune::dokumenty::stat_pliku(o.dokumenty->zegar_plikow, p, po));
            if (marlune::dokumenty::teraz_ms() / takt == tik) {
                // All the clock shows is as it was; only the number differs.
                po.st_ino = ino_t(stan().wezel);
                QVERIFY(stan().rowny(po));
                break;
            }
            // The hour ended meanwhile: again, in the next one.
            o.aktywny_edytor()->setModified(false);
            QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        }
        wpisz(QStringLiteral("x"));
        komunikaty_->odpowiadaj({platform::IDNO});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].contains(ZMIENIONY));
        QCOMPARE(test::czytaj(p), nowe);
    }

    // A command that writes or closes documents, reached while a file is
    // still being opened (its encoding question or warning is shown; a
    // screen reader's actions pass a modal box) never writes the document
    // whose text is not there yet: it runs once the open has ended, on the
    // tab that was active when it was given, the one being opened.
    void polecenie_w_czasie_otwierania_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<bool>("ostrzezenie"); // during the warning, not the encoding question
        QTest::newRow("Zapisz wszystkie, wybór kodowania") << "MenuItem727Click" << false;
        QTest::newRow("Zapisz wszystkie, ostrzeżenie") << "MenuItem727Click" << true;
        QTest::newRow("Zapisz, wybór kodowania") << "MenuItem6Click" << false;
        QTest::newRow("zamknięcie karty, wybór kodowania") << "MenuItem601Click" << false;
        QTest::newRow("zamknięcie wszystkich kart, ostrzeżenie") << "MenuItem672Click" << true;
    }

    void polecenie_w_czasie_otwierania()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, ostrzezenie);
        TForm1 &o = *okno_;
        const QString inny = sciezka(QStringLiteral("otwarty_wczesniej.html"));
        QVERIFY(test::zapisz(inny, "<meta charset=\"utf-8\">\n<p>a</p>\n"));
        QCOMPARE(otworz_plik_w_karcie(o, inny), WynikOtwarcia::Otwarty);
        wpisz(QStringLiteral("x"));
        const QString p = sciezka(ostrzezenie ? QStringLiteral("otwierany.html") : QStringLiteral("otwierany.css"));
        const QByteArray bajty = ostrzezenie ? QByteArray("<meta charset=\"utf-8\">\n<p>caf\xe9</p>\n")
                                             : QByteArray("body { color: red; }\n");
        QVERIFY(test::zapisz(p, bajty));
        int uruchomione = 0;
        auto w_czasie = [&] {
            if (uruchomione++ == 0)
                test::w_petli_okna([&] { QVERIFY(o.uruchom(polecenie)); });
        };
        const platform::ObslugaDialogu poprzedni = platform::ustaw_obsluge_dialogow([&](QDialog *d) {
            auto *f = qobject_cast<TForm13 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            w_czasie();
            f->ComboBox1->setCurrentText(QStringLiteral("UTF-8"));
            f->Button1->click();
            return int(QDialog::Accepted);
        });
        const auto przywroc_dialogi = qScopeGuard([&] { platform::ustaw_obsluge_dialogow(poprzedni); });
        QStringList teksty;
        const platform::ObslugaKomunikatu poprzednia =
            platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
                teksty << k.tekst;
                if (k.tekst.startsWith(QStringLiteral("Program Marlune nie obsługuje kodowania")))
                    w_czasie();
                // Closing asks about the modified documents: kept as they are.
                return int(platform::IDNO);
            });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(poprzednia); });
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        QCOMPARE(uruchomione, 1);
        // The open ended whole: its text, its name, its tab.
        QCOMPARE(o.biezacy_plik, p);
        QWidget *strona = o.PageControl1->currentWidget();
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(e->bajty_utf8().contains("body") || e->bajty_utf8().contains("caf"));
        QCOMPARE(test::czytaj(p), bajty);
        // Then the command.
        QTRY_VERIFY(o.polecenia->wolne());
        const bool zapis = polecenie == QLatin1String("MenuItem727Click") || polecenie == QLatin1String("MenuItem6Click");
        if (zapis) {
            // The document opened was saved whole, as the editor has it (in
            // Windows-1250 the bytes it was read from).
            const int k = o.PageControl1->indexOf(strona);
            QVERIFY(k >= 0);
            QVERIFY(!o.edytor_karty(k)->Modified());
            QCOMPARE(test::czytaj(p), ostrzezenie ? bajty : o.edytor_karty(k)->bajty_utf8().toByteArray());
        } else {
            QCOMPARE(test::czytaj(p), bajty);
        }
        if (polecenie == QLatin1String("MenuItem727Click")) {
            QCOMPARE(test::czytaj(inny), QByteArray("x<meta charset=\"utf-8\">\n<p>a</p>\n"));
            QVERIFY(!o.edytor_karty(0)->Modified());
            QCOMPARE(o.sciezki_kart.at(0), inny);
        }
        if (polecenie == QLatin1String("MenuItem601Click") || polecenie == QLatin1String("MenuItem672Click")) {
            for (int k = 0; k < liczba_dokumentow(o); ++k)
                QVERIFY(o.sciezki_kart.at(k) != p);
        } else {
            QCOMPARE(o.biezacy_plik, p);
        }
    }

    // A text with NUL is never written, not even by "Zapisz jako..." to a
    // file of the user's choice: that file would open as no text, which
    // the editor does not save over. The user is told; nothing changes.
    void obce_kodowanie_zapisz_jako()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("zera.html"));
        const QByteArray bajty("<p>a\0b</p>\r\n<p>c</p>\n", 21);
        QVERIFY(test::zapisz(p, bajty));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        const QString nowa = sciezka(QStringLiteral("zera2.html"));
        komunikaty_->wyczysc();
        pliki_->wybierz({nowa}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QVERIFY(!QFileInfo::exists(nowa));
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty()[0].startsWith(QStringLiteral("Nie zapisano pliku '") + nowa
                                                    + QStringLiteral("'.\r\nDokument zawiera znaki o kodzie 0")));
        QCOMPARE(o.biezacy_plik, p);
        QCOMPARE(test::czytaj(p), bajty);
        QVERIFY(QDir(katalog_.path())
                    .entryList({QStringLiteral("*zera2*")}, QDir::Files | QDir::Hidden | QDir::System)
                    .isEmpty());
    }

    // What the user pastes with a NUL goes in without it (and the user is
    // told): saved and opened again, the file is text, saved as any other.
    void wklejony_nul_zapis_i_odczyt()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("wklejony.html"));
        auto *dane = new QMimeData;
        dane->setText(QStringLiteral("<p>ą") + QChar(0) + QStringLiteral("ę</p>"));
        QGuiApplication::clipboard()->setMimeData(dane);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem28Click")));
        QTRY_COMPARE(komunikaty_->teksty(), QStringList{TSynEdit::komunikat_znakow_nul()});
        komunikaty_->wyczysc();
        pliki_->wybierz({p}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        const QByteArray zapisane = test::czytaj(p);
        QVERIFY(zapisane.contains("<p>\xC4\x85\xC4\x99</p>"));
        QVERIFY(!zapisane.contains('\0'));

        QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
        QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        wpisz(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QVERIFY(!o.aktywny_edytor()->Modified());
        QCOMPARE(test::czytaj(p), o.aktywny_edytor()->bajty_utf8().toByteArray());
    }
};

MARLUNE_TEST_MAIN(TestZapis)
#include "test_zapis.moc"
