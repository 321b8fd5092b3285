// Opening real files: bad input, read-only files, drops, the command line
// and the state a loaded tab gets.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "shell/JednaKopia.h"

#include <QAction>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUrl>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include "shell/Polecenia.h"

using marlune::WariantOtwarcia;
using marlune::WynikOtwarcia;

namespace {

// The test's thread gives up for a while the capabilities that let root
// read and search every file (a user's own rights are unchanged).
class BezPrawRoota {
public:
    BezPrawRoota()
    {
        // Without root there is nothing to give up: this counts as success, and zmienione_ stays
        // false so the destructor restores nothing.
        if (::geteuid() != 0) {
            udane_ = true;
            return;
        }
        // If the current sets cannot be read, udane_ stays false and the test that depends on it
        // fails by its own check.
        if (::syscall(SYS_capget, &naglowek_, dane_) != 0)
            return;
        // The change is made on a copy, because dane_ has to keep the original sets for the
        // destructor.
        __user_cap_data_struct nowe[2] = {dane_[0], dane_[1]};
        // Both capabilities have numbers below 32 (1 and 2), so their bits lie in the first
        // element and the mask clears 2 | 4 = 6. Only the effective set changes; the permitted set
        // keeps them, which is what allows the destructor to raise them again.
        nowe[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        zmienione_ = udane_ = ::syscall(SYS_capset, &naglowek_, nowe) == 0;
    }
    ~BezPrawRoota()
    {
        // Restores only after a successful capset. Otherwise dane_ may hold nothing but zeros, and
        // writing it would take away all capabilities of the thread.
        if (zmienione_)
            ::syscall(SYS_capset, &naglowek_, dane_);
    }
    // A copy would restore the capabilities a second time, possibly while the first object still
    // needs them dropped.
    BezPrawRoota(const BezPrawRoota &) = delete;
    BezPrawRoota &operator=(const BezPrawRoota &) = delete;
    bool udane() const { return udane_; }

private:
    // Process number 0 means the calling thread, so other threads keep their rights.
    __user_cap_header_struct naglowek_{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface passes 64-bit sets as two 32-bit halves, hence two elements.
    __user_cap_data_struct dane_[2]{};
    bool zmienione_ = false, udane_ = false;
};

} // namespace

// Tests write real files, open them through otworz(), the menu handlers or drop events, and
// compare the state kept for each tab with the window and with the bytes on disk. Dialogs and
// messages are answered by the fixture, which also records them. Each test and data row starts in
// a new window with one untouched untitled tab, but the folder is common to them, so names are
// reused and anything that cannot be written over must be removed.
class TestPliki : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT
    WynikOtwarcia otworz(const QString &p) { return otworz_plik_w_karcie(*okno_, p); }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void stan_po_otwarciu_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("podswietlacz");
        // Nearly every row declares UTF-8 in some form, which keeps the encoding question away, so
        // that just the language, the kind and the highlighter are tested.
        QTest::newRow("XHTML bez DOCTYPE") << "a.htm" << QByteArray("<meta charset=utf-8>") << "XHTML" << "HTML" << "SynMultiSynHTML";
        QTest::newRow("HTML 5 małymi literami") << "b.HTM" << QByteArray("<!doctype html><meta charset=utf-8>") << "HTML 5" << "HTML 5" << "SynMultiSynHTML";
        // One space before ">" is enough for the HTML 5 DOCTYPE not to be recognised, and the file
        // counts as XHTML.
        QTest::newRow("HTML 5 z odstępem") << "c.html" << QByteArray("<!DOCTYPE html ><meta charset=utf-8>") << "XHTML" << "HTML" << "SynMultiSynHTML";
        QTest::newRow("HTML 4 i HTML 5") << "d.html"
                                         << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><!DOCTYPE html>charset=utf-8")
                                         << "HTML 4" << "HTML" << "SynMultiSynHTML";
        // The extension decides before the content: with the HTML 5 DOCTYPE inside, the file is
        // still PHP.
        QTest::newRow("PHP") << "INDEX.PHP" << QByteArray("<!DOCTYPE html>charset=utf-8") << "PHP z XHTML" << "PHP" << "SynMultiSynPHP";
        QTest::newRow("php5") << "index.php5" << QByteArray("charset=utf-8") << "PHP z XHTML" << "PHP" << "SynMultiSynPHP";
        QTest::newRow("CSS") << "s.CSS" << QByteArray("@charset \"utf-8\";") << "CSS" << "CSS" << "SynCssSyn1";
        QTest::newRow("JS") << "s.js" << QByteArray("/* encoding=\"UTF-8\" */") << "JavaScript" << "JS" << "SynJScriptSyn1";
        QTest::newRow("SQL") << "s.sql" << QByteArray("/* encoding=\"UTF-8\" */") << "MySQL" << "SQL" << "SynSQLSyn1";
        QTest::newRow("XSLT") << "s.xslt" << QByteArray("<?xml encoding=\"utf-8\"?>") << "XML" << "XML" << "SynXMLSyn";
        QTest::newRow("DTD") << "s.DTD" << QByteArray("encoding=\"utf-8\"") << "XML" << "XML" << "SynXMLSyn";
        // Only the last extension counts, so ".xsd" in the middle does not make the file XML.
        QTest::newRow("xsd.txt") << "s.xsd.txt" << QByteArray("charset=utf-8") << "XHTML" << "HTML" << "SynMultiSynHTML";
        QTest::newRow("ampersand") << "R&D.html" << QByteArray("charset=utf-8") << "XHTML" << "HTML" << "SynMultiSynHTML";
    }

    void stan_po_otwarciu()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, bajty);
        QFETCH(QString, jezyk);
        QFETCH(QString, rodzaj);
        QFETCH(QString, podswietlacz);
        TForm1 &o = *okno_;
        const QString p = sciezka(nazwa);
        QVERIFY(test::zapisz(p, bajty));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        // The untouched untitled tab took it.
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.sciezki_kart.at(0), p);
        QCOMPARE(o.biezacy_plik, p);
        QCOMPARE(o.jezyk_kart.at(0), jezyk);
        QCOMPARE(o.rodzaj_dokumentu, rodzaj);
        QCOMPARE(test::jezyk(o), QStringLiteral(" Język dokumentu: ") + jezyk);
        QCOMPARE(o.aktywny_edytor()->podswietlacz(), podswietlacz);
        QString oczekiwany = nazwa;
        // A single "&" in a tab label marks a shortcut letter in Qt, so the label must hold it
        // doubled: "R&D.html" is shown from "R&&D.html". The paths and the window title keep the
        // plain name.
        oczekiwany.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QCOMPARE(test::podpis(o), oczekiwany);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + p);
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[0], p);
        QVERIFY(!o.tylko_do_odczytu_kart.at(0));
        QVERIFY(!o.aktywny_edytor()->ReadOnly());
        // The next file needs a tab of its own.
        const QString drugi = sciezka(QStringLiteral("drugi.html"));
        QVERIFY(test::zapisz(drugi, "charset=utf-8"));
        QCOMPARE(otworz(drugi), WynikOtwarcia::Otwarty);
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(test::aktywna(o), 1);
    }

    void juz_otwarty()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("raz.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8\r\n"));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        // This unsaved text would be lost if opening the file again loaded it from disk.
        o.aktywny_edytor()->setSelText(QStringLiteral("niezapisane "));
        // Another tab becomes the active one, so that going back to tab 0 can be seen.
        QVERIFY(otworz_nowa_karte(o));
        // The same file, also through a symbolic link, only activates its tab.
        const QString dowiazanie = sciezka(QStringLiteral("dowiazanie.html"));
        QVERIFY(QFile::link(p, dowiazanie));
        QCOMPARE(otworz(dowiazanie), WynikOtwarcia::JuzOtwarty);
        QCOMPARE(test::aktywna(o), 0);
        // The tab is found by the file behind the link, but the current name becomes the one the
        // file was asked for by.
        QCOMPARE(o.biezacy_plik, dowiazanie);
        QVERIFY(o.aktywny_edytor()->Text().startsWith(QStringLiteral("niezapisane ")));
        QCOMPARE(otworz(p), WynikOtwarcia::JuzOtwarty);
        QCOMPARE(liczba_dokumentow(o), 2);
        // Names differing in letter case are different files here.
        const QString wielkie = sciezka(QStringLiteral("RAZ.html"));
        QVERIFY(test::zapisz(wielkie, "charset=utf-8\r\n"));
        QCOMPARE(otworz(wielkie), WynikOtwarcia::Otwarty);
        QCOMPARE(liczba_dokumentow(o), 3);
    }

    void polskie_nazwy_plikow()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("źródło łąka.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8\r\n"));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(test::podpis(o), QStringLiteral("źródło łąka.html"));
        o.aktywny_edytor()->setSelText(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        // Reading through the original path proves that saving wrote to the same name, Polish
        // letters included, and did not create another file.
        QCOMPARE(test::czytaj(p), QByteArray("xcharset=utf-8\r\n"));
    }

    void plik_tylko_do_odczytu()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("chroniony.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8\r\n"));
        // No write bit is left, and that alone marks the tab as read-only. The mark does not
        // depend on whether this user could write: root could.
        QVERIFY(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - [tylko do odczytu] ") + p);
        QVERIFY(o.tylko_do_odczytu_kart.at(0));
        QVERIFY(o.aktywny_edytor()->ReadOnly());
        // Saving it is refused, even for a user the system would let write.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać pliku '") + p
                             + QStringLiteral("', ponieważ ma on ustawiony atrybut \"tylko do odczytu\".\r\n"
                                              "Spróbuj zapisać plik pod inną nazwą lub usuń atrybut \"tylko do "
                                              "odczytu\" i spróbuj ponownie.")});
        QCOMPARE(test::czytaj(p), QByteArray("charset=utf-8\r\n"));
        // The file becomes writable again, because the folder is still used by the tests that
        // follow.
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void zle_pliki_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::newRow("brak pliku") << "brak";
        QTest::newRow("folder") << "folder";
        QTest::newRow("bez prawa odczytu") << "nieczytelny";
        QTest::newRow("FIFO") << "fifo";
        // This device can be opened and gives bytes without end, so it has to be refused by its
        // kind; waiting for a read error or the end of the file would not finish.
        QTest::newRow("urządzenie /dev/zero") << "zero";
    }

    // A file that cannot be read is reported and its tab closed again; the
    // next file still opens.
    void zle_pliki()
    {
        QFETCH(QString, rodzaj);
        TForm1 &o = *okno_;
        QString p = sciezka(QStringLiteral("zly_") + rodzaj);
        // Root (as in CI) reads every file: for this row it does not.
        const BezPrawRoota bez_praw_roota;
        // The row "brak" matches none of the branches, so nothing is created and the path stays
        // missing.
        if (rodzaj == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(p));
        } else if (rodzaj == QLatin1String("nieczytelny")) {
            QVERIFY(test::zapisz(p, "x"));
            QVERIFY(QFile::setPermissions(p, {}));
            QVERIFY(bez_praw_roota.udane());
            // Confirms that the file really cannot be opened by this thread before the editor is
            // blamed or praised for it.
            QVERIFY(::open(QFile::encodeName(p).constData(), O_RDONLY) < 0);
        } else if (rodzaj == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        } else if (rodzaj == QLatin1String("zero")) {
            p = QStringLiteral("/dev/zero");
        }
        const QString dobry = sciezka(QStringLiteral("dobry.html"));
        QVERIFY(test::zapisz(dobry, "charset=utf-8\r\n"));
        // A changed tab cannot be taken over, so the failing file first gets a tab of its own, and
        // closing that one must leave this text alone.
        o.aktywny_edytor()->setSelText(QStringLiteral("moje"));
        QCOMPARE(otworz(p), WynikOtwarcia::Blad);
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można otworzyć pliku '") + p + QStringLiteral("'.")});
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("moje"));
        // The path list must shrink together with the tabs: with one tab left, index 1 is out of
        // range and at() throws.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, o.sciezki_kart.at(1));
        QCOMPARE(otworz(dobry), WynikOtwarcia::Otwarty);
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(o.sciezki_kart.at(1), dobry);
    }

    // Every way into a tab refuses a FIFO at once with the cannot-open
    // message (reading it would wait for a writer for good).
    void fifo_kazda_droga_data()
    {
        QTest::addColumn<QString>("droga");
        QTest::newRow("Otwórz") << "otworz";
        QTest::newRow("upuszczenie") << "upuszczenie";
        QTest::newRow("ostatnie pliki") << "ostatnie";
    }
    void fifo_kazda_droga()
    {
        QFETCH(QString, droga);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("potok.html"));
        QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        // The rows share one file name and mkfifo fails when the name exists, so the FIFO is
        // removed also when a comparison ends the test early.
        const auto usun = qScopeGuard([&] { QFile::remove(p); });
        o.aktywny_edytor()->setSelText(QStringLiteral("moje"));
        if (droga == QLatin1String("otworz")) {
            // Sets in advance what the file dialog will return to the "Otwórz" command.
            pliki_->wybierz({p});
            QVERIFY(o.uruchom(QStringLiteral("MenuItem4Click")));
        } else if (droga == QLatin1String("upuszczenie")) {
            FormDropFiles(o, &o, {p});
        } else {
            // The path is put at the head of the recent list, and entry 1 of the menu then opens
            // it: the menu counts from 1, the list from 0.
            update_ostatnio_otwierane(o, p);
            ost_otwierane(o, 1);
        }
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można otworzyć pliku '") + p + QStringLiteral("'.")});
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("moje"));
    }

    // Here the untouched tab itself receives the file. After the failure it must be back to its
    // untitled state in each place that holds a name: the label, the path list, the current file
    // and the title.
    void nieudane_otwarcie_do_jedynej_karty()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("nie_ma.html"));
        QCOMPARE(otworz(p), WynikOtwarcia::Blad);
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(test::podpis(o), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.biezacy_plik, QStringLiteral("Bez nazwy"));
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - Bez nazwy"));
        QCOMPARE(o.kodowanie_kart.at(0), QStringLiteral(" Kodowanie: UTF-8"));
        QVERIFY(o.aktywny_edytor()->Text().isEmpty());
        // The recent list has to stay free of a file that could not be opened.
        for (const QString &w : o.dokumenty->lista_ostatnio_otwieranych)
            QVERIFY(w != p);
    }

    void pusty_plik()
    {
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("pusty.html"));
        QVERIFY(test::zapisz(p, QByteArray()));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        // No declaration: the encoding dialog was asked; closed, it leaves UTF-8.
        QCOMPARE(dialogi_->pokazane_kodowania, 1);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: UTF-8"));
        QVERIFY(o.aktywny_edytor()->Text().isEmpty());
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        // An empty document is saved as zero bytes, with no line end added.
        QCOMPARE(test::czytaj(p), QByteArray());
    }

    // Bytes that are no UTF-8 where UTF-8 would be used are read as
    // Windows-1250 after the warning, and written back unchanged; with NUL
    // bytes among them "Zapisz" refuses to write the file at all.
    void niepoprawny_utf8_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("odmowa");
        QByteArray binarny;
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator los(7);
        for (int i = 0; i < 4096; ++i) {
            const char c = char(los.bounded(256));
            // Line ends are left out because a lone CR or LF could be changed to CRLF on saving,
            // and the comparison of bytes would then fail for another reason.
            if (c != '\r' && c != '\n')
                binarny.append(c);
        }
        QByteArray bez_zer = binarny;
        bez_zer.replace('\0', QByteArray());
        // The letters are in Windows-1250. The byte bf cannot begin a character in UTF-8, so the
        // declared encoding is disproved by the content, and no question is asked because a
        // declaration exists.
        QTest::newRow("zadeklarowany UTF-8") << QByteArray("<meta charset=\"utf-8\">\r\n<p>za\xbf\xf3\xb3\xe6</p>\r\n") << false << false;
        // The length 4 is given explicitly, since the literal begins with a zero byte and would
        // otherwise be taken as empty.
        QTest::newRow("plik binarny") << QByteArray("\0\x01\xff\xfe", 4) + binarny + "\r\n" << true << true;
        QTest::newRow("plik binarny bez bajtów zerowych") << QByteArray("\x01\xff\xfe") + bez_zer + "\r\n" << true << false;
    }

    void niepoprawny_utf8()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(bool, dialog);
        QFETCH(bool, odmowa);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("zepsuty.html"));
        QVERIFY(test::zapisz(p, bajty));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(dialogi_->pokazane_kodowania, dialog ? 1 : 0);
        // One warning is expected in every row, also where the dialog came first: closed without a
        // choice it leaves UTF-8, which these bytes do not fit.
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Program Marlune nie obsługuje kodowania zastosowanego w otwieranym "
                                            "dokumencie lub deklaracja strony kodowej w tym dokumencie zawiera "
                                            "błędy.\r\nDokument wyświetlony zostanie w kodowaniu Windows-1250.")});
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONWARNING));
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: Windows-1250"));
        // The label holds also after the declaration is looked at again.
        uaktualnij_kodowanie(o);
        QCOMPARE(test::etykieta(o), QStringLiteral(" Kodowanie: Windows-1250"));
        // Clears the warning from opening, so what is collected next comes from saving alone.
        komunikaty_->wyczysc();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        if (odmowa) {
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY(komunikaty_->teksty()[0].startsWith(QStringLiteral("Nie zapisano pliku '") + p + QStringLiteral("'.")));
        } else {
            QVERIFY(komunikaty_->teksty().isEmpty());
        }
        // Holds for both outcomes: a refused save leaves the file as it was, and a completed one
        // writes the same bytes back.
        QCOMPARE(test::czytaj(p), bajty.endsWith('\n') ? bajty : bajty + "\r\n");
    }

    // A declaration the editor does not know, over well-formed UTF-8.
    void nieznana_deklaracja_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QString>("etykieta");
        QTest::addColumn<bool>("ostrzezenie");
        // The declaration is in single quotes and is not recognised. The Polish letters form valid
        // multi-byte sequences, and that is evidence enough for UTF-8, without a warning.
        QTest::newRow("UTF-8 z polskimi literami")
            << QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\r\n<a>żółw</a>\r\n").toUtf8() << " Kodowanie: UTF-8" << false;
        // Pure ASCII reads the same in both encodings and gives no such evidence, so Windows-1250
        // is used and the warning shown.
        QTest::newRow("sam ASCII") << QByteArray("<?xml version='1.0' encoding='UTF-8'?>\r\n<a/>\r\n")
                                   << " Kodowanie: Windows-1250" << true;
        // The bytes b9 and 9c can only continue a character in UTF-8, never start one, so the text
        // is not valid UTF-8.
        QTest::newRow("Windows-1250") << QByteArray("<meta charset=cp1250>\r\n\xb9\x9c\r\n") << " Kodowanie: Windows-1250" << true;
    }

    void nieznana_deklaracja()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QString, etykieta);
        QFETCH(bool, ostrzezenie);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("obca.xml"));
        QVERIFY(test::zapisz(p, bajty));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(komunikaty_->teksty().size(), ostrzezenie ? 1 : 0);
        QCOMPARE(test::etykieta(o), etykieta);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), bajty);
    }

    void deklaracja_dodana_do_css_data()
    {
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QByteArray>("zapisane");
        // The encoding chosen in the dialog is written as a first @charset line. With the setting
        // off the file must come back byte for byte.
        QTest::newRow("zapisywana") << "1" << QByteArray("@charset \"ISO-8859-2\";\r\nbody { color: red }\r\n");
        QTest::newRow("niezapisywana") << "0" << QByteArray("body { color: red }\r\n");
    }

    void deklaracja_dodana_do_css()
    {
        QFETCH(QString, ustawienie);
        QFETCH(QByteArray, zapisane);
        test::ustaw(*okno_, &marlune::StanUstawien::zapisuj_kodowanie, ustawienie);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("styl.css"));
        QVERIFY(test::zapisz(p, "body { color: red }\r\n"));
        // The file declares nothing, so the encoding question will appear; this is the answer
        // waiting for it.
        dialogi_->kodowania.push_back(QStringLiteral("ISO-8859-2"));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        // An added declaration is a change to the document, so the tab is modified, with a star in
        // its label, before the user has typed anything.
        QCOMPARE(o.aktywny_edytor()->Modified(), ustawienie == QLatin1String("1"));
        QCOMPARE(test::podpis(o).startsWith(QLatin1Char('*')), ustawienie == QLatin1String("1"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), zapisane);
        test::ustaw(*okno_, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("1"));
    }

    void wiersz_polecen()
    {
        TForm1 &o = *okno_;
        QVERIFY(otworz_nowa_karte(o));
        // The second tab is active and changed. A file from the command line must still go to the
        // first tab and leave this one alone.
        o.aktywny_edytor()->setSelText(QStringLiteral("zmiany"));
        const QString p = sciezka(QStringLiteral("start.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8"));
        QCOMPARE(otworz_plik_w_karcie(o, p, WariantOtwarcia::WierszPolecen), WynikOtwarcia::Otwarty);
        QCOMPARE(test::aktywna(o), 0);
        QCOMPARE(o.sciezki_kart.at(0), p);
        // A failure leaves the first tab an empty untitled HTML 5 document.
        QCOMPARE(otworz_plik_w_karcie(o, sciezka(QStringLiteral("brak.html")), WariantOtwarcia::WierszPolecen),
                 WynikOtwarcia::Blad);
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(test::podpis(o, 0), QStringLiteral("Bez nazwy"));
        QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("HTML 5"));
        QCOMPARE(o.sciezki_kart.at(0), QStringLiteral("Bez nazwy"));
    }

    void upuszczone_pliki()
    {
        TForm1 &o = *okno_;
        QStringList nazwy;
        for (const char *n : {"u1.html", "u2.html", "u3.html"}) {
            nazwy << sciezka(QString::fromLatin1(n));
            QVERIFY(test::zapisz(nazwy.back(), "charset=utf-8"));
        }
        const QString folder = sciezka(QStringLiteral("upuszczony_folder"));
        QVERIFY(QDir().mkpath(folder));
        // The folder stands second on purpose: its failure must not stop the two files after it.
        FormDropFiles(o, &o, {nazwy[0], folder, nazwy[1], nazwy[2]});
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można otworzyć pliku '") + folder + QStringLiteral("'.")});
        QCOMPARE(liczba_dokumentow(o), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(o.sciezki_kart.at(i), nazwy[i]);
        // A drop stores the folder with a slash at its end, while the file dialog stores it
        // without one, as polecenie_otworz_przy_limicie() shows. Code reading this value must
        // accept both forms.
        QCOMPARE(o.dokumenty->ostatni_katalog, katalog_.path() + QLatin1Char('/'));
        // An open file only activates its tab.
        FormDropFiles(o, &o, {nazwy[0]});
        QCOMPARE(test::aktywna(o), 0);
        QCOMPARE(liczba_dokumentow(o), 3);
    }

    // Files dropped on the window or on an editor: the drop events reach the
    // open routine.
    void upuszczenie_zdarzeniami_data()
    {
        QTest::addColumn<bool>("na_edytor");
        QTest::newRow("okno") << false;
        QTest::newRow("edytor") << true;
    }

    void upuszczenie_zdarzeniami()
    {
        QFETCH(bool, na_edytor);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("upuszczony.html"));
        QVERIFY(test::zapisz(p, "charset=utf-8"));
        QMimeData dane;
        dane.setUrls({QUrl::fromLocalFile(p)});
        // Drop events for an editor arrive at its viewport, not at the editor widget itself, so
        // that is where they are sent.
        QWidget *cel = na_edytor ? o.aktywny_edytor()->viewport() : static_cast<QWidget *>(&o);
        QDragEnterEvent wejscie(QPoint(5, 5), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cel, &wejscie);
        // In a real drag Qt delivers the drop only to a widget that accepted the enter event.
        // sendEvent skips that rule, so it is checked here.
        QVERIFY(wejscie.isAccepted());
        QDropEvent upuszczenie(QPointF(5, 5), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cel, &upuszczenie);
        QCOMPARE(o.sciezki_kart.at(0), p);
        QCOMPARE(o.aktywny_edytor()->Text(), QStringLiteral("charset=utf-8"));
        // Text dragged without files is not taken for files.
        QMimeData tekst;
        tekst.setText(QStringLiteral("abc"));
        QDragEnterEvent z_tekstem(QPoint(5, 5), Qt::CopyAction, &tekst, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&o, &z_tekstem);
        QVERIFY(!z_tekstem.isAccepted());
    }

    void polecenie_otworz_przy_limicie()
    {
        TForm1 &o = *okno_;
        // The first tab is changed so that it is no longer free to take a file. The loop then adds
        // 48 tabs, which makes 49.
        o.aktywny_edytor()->setSelText(QStringLiteral("x"));
        for (int i = 1; i < 49; ++i)
            QVERIFY(otworz_nowa_karte(o));
        // The last new tab is changed for the same reason, leaving room for exactly one more tab
        // when three files are chosen.
        o.aktywny_edytor()->setSelText(QStringLiteral("x"));
        QStringList nazwy;
        for (const char *n : {"l1.html", "l2.html", "l3.html"}) {
            nazwy << sciezka(QString::fromLatin1(n));
            QVERIFY(test::zapisz(nazwy.back(), "charset=utf-8"));
        }
        pliki_->wybierz(nazwy);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem4Click")));
        QCOMPARE(pliki_->zapytania.size(), size_t(1));
        QCOMPARE(pliki_->zapytania[0].tytul, QStringLiteral("Otwórz"));
        QCOMPARE(pliki_->zapytania[0].rodzaj, platform::ZapytanieOPlik::OtworzWiele);
        QCOMPARE(liczba_dokumentow(o), 50);
        QCOMPARE(o.sciezki_kart.at(49), nazwy[0]);
        // The first file fills the last place, the second meets the limit and the third is not
        // tried, so there is one message and not two.
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->ostatni().tekst.startsWith(QStringLiteral("Nie można otworzyć więcej niż 50 kart.")));
        QCOMPARE(o.dokumenty->ostatni_katalog, katalog_.path());
        // At the limit the dialog is not shown at all.
        o.aktywny_edytor()->setSelText(QStringLiteral("x"));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem4Click")));
        // Still one request for files in total: the second call ended with the message before the
        // dialog.
        QCOMPARE(pliki_->zapytania.size(), size_t(1));
        QCOMPARE(komunikaty_->teksty().size(), 2);
    }

    // A file handed over by a second start, or dropped, while a dialog or a
    // question of another command waits for the user is opened after that
    // command; the waiting command ends on its own document.
    void otwarcie_w_trakcie_innego_polecenia_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("nadejscie");
        QTest::addColumn<int>("pytania");          // encoding questions in all
        QTest::addColumn<int>("karta_drugiego");   // where the waiting file opens
        // Neither file declares an encoding, so each asks once, which makes two questions. The
        // first file keeps tab 0 and the waiting one opens in tab 1.
        QTest::newRow("przekazanie przy pytaniu o kodowanie") << "otworz" << "przekazanie" << 2 << 1;
        QTest::newRow("upuszczenie przy pytaniu o kodowanie") << "otworz" << "upuszczenie" << 2 << 1;
        // Saving asks for a file name and not for an encoding, so the one question belongs to the
        // waiting file.
        QTest::newRow("przekazanie przy oknie zapisu") << "zapisz" << "przekazanie" << 1 << 1;
        QTest::newRow("upuszczenie przy oknie zapisu") << "zapisz" << "upuszczenie" << 1 << 1;
        QTest::newRow("przekazanie przy nowym arkuszu CSS") << "nowy" << "przekazanie" << 2 << 1;
        // Closing or deleting the single document leaves an untouched untitled tab, and the
        // waiting file takes it, hence tab 0. The first question was asked while the document was
        // being opened.
        QTest::newRow("przekazanie przy pytaniu o zapis zmian") << "zamknij" << "przekazanie" << 2 << 0;
        QTest::newRow("przekazanie przy pytaniu o usunięcie") << "usun" << "przekazanie" << 2 << 0;
    }

    void otwarcie_w_trakcie_innego_polecenia()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, nadejscie);
        QFETCH(int, pytania);
        QFETCH(int, karta_drugiego);
        TForm1 &o = *okno_;
        const QString pierwszy = sciezka(QStringLiteral("pierwszy.html"));
        const QString drugi = sciezka(QStringLiteral("drugi.html"));
        const QString zapisany = sciezka(QStringLiteral("zapisany.html"));
        QVERIFY(test::zapisz(pierwszy, "<p>pierwszy</p>\r\n"));
        QVERIFY(test::zapisz(drugi, "<p>drugi</p>\r\n"));

        // Arrives once, inside the first dialog or question of the command.
        bool czuwa = false, nadeszlo = false;
        qsizetype czekajace = 0;
        // czuwa stays false while a case prepares its document, so dialogs of the preparation
        // bring nothing. nadeszlo limits the arrival to one, otherwise the encoding question of
        // the second file would send it again.
        auto w_trakcie = [&] {
            if (!czuwa || nadeszlo)
                return;
            nadeszlo = true;
            if (nadejscie == QLatin1String("przekazanie"))
                marlune::DefaultHandler(o, {drugi});
            else
                FormDropFiles(o, &o, {drugi});
            // Read while the dialog is still open, when the file must already be queued and not
            // opened.
            czekajace = o.polecenia->czekajace();
        };
        int pokazane = 0, glebokosc = 0, najglebiej = 0;
        const auto dialogi = platform::ustaw_obsluge_dialogow([&](QDialog *d) {
            auto *f = qobject_cast<TForm13 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            ++pokazane;
            // Counts how many encoding dialogs are open at once. A maximum of 1 at the end proves
            // that the second file did not ask its question inside the first one.
            najglebiej = std::max(najglebiej, ++glebokosc);
            w_trakcie();
            f->ComboBox1->setCurrentText(QStringLiteral("UTF-8"));
            f->Button1->click();
            --glebokosc;
            return int(QDialog::Accepted);
        });
        // Each of these setters returns the handler used before, which is kept for the restoring
        // below.
        const auto pliki = platform::ustaw_obsluge_wyboru_pliku([&](const platform::ZapytanieOPlik &) {
            w_trakcie();
            return platform::WyborPliku{true, {zapisany}, 1};
        });
        // "Czy chcesz go zapisać?" is answered No, "Czy na pewno usunąć" Yes.
        QStringList pytania_tak_nie;
        const auto komunikaty = platform::ustaw_obsluge_komunikatow([&](const platform::Komunikat &k) {
            // The low four bits of the flags hold the set of buttons, the higher ones the icon.
            // Messages with neither Yes/No set are plain notices and get OK without bringing the
            // file.
            const unsigned przyciski = k.flagi & 0xF;
            if (przyciski != platform::MB_YESNO && przyciski != platform::MB_YESNOCANCEL)
                return int(platform::IDOK);
            pytania_tak_nie << k.tekst;
            w_trakcie();
            return int(przyciski == platform::MB_YESNO ? platform::IDYES : platform::IDNO);
        });
        // The handlers refer to local variables of this test. The guard is declared after those
        // variables, so it runs before they are gone, also when a comparison returns early.
        const auto przywroc = qScopeGuard([&] {
            platform::ustaw_obsluge_dialogow(dialogi);
            platform::ustaw_obsluge_wyboru_pliku(pliki);
            platform::ustaw_obsluge_komunikatow(komunikaty);
        });

        // These starting values, no name and no text, are what remains after closing or deleting;
        // the other cases replace what differs.
        QString sciezka_po = marlune::BEZ_NAZWY, tekst_po;
        if (polecenie == QLatin1String("otworz")) {
            czuwa = true;
            QCOMPARE(otworz(pierwszy), WynikOtwarcia::Otwarty);
            sciezka_po = pierwszy;
            tekst_po = QStringLiteral("<p>pierwszy</p>\r\n");
        } else if (polecenie == QLatin1String("zapisz")) {
            o.aktywny_edytor()->setSelText(QStringLiteral("niezapisany\r\n"));
            czuwa = true;
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            // The save finished with its own text and under the chosen name, although another file
            // arrived while the dialog was open.
            QCOMPARE(test::czytaj(zapisany), QByteArray("niezapisany\r\n"));
            sciezka_po = zapisany;
            tekst_po = QStringLiteral("niezapisany\r\n");
        } else if (polecenie == QLatin1String("nowy")) {
            test::ustaw(o, &marlune::StanUstawien::zapisuj_kodowanie, QStringLiteral("1"));
            czuwa = true;
            QVERIFY(o.uruchom(QStringLiteral("MenuItem564Click")));
            QCOMPARE(o.jezyk_kart.at(0), QStringLiteral("CSS"));
            tekst_po = QStringLiteral("@charset \"UTF-8\";");
        } else {
            QCOMPARE(otworz(pierwszy), WynikOtwarcia::Otwarty);
            // Without an unsaved change closing would ask nothing, and there would be no moment
            // for the file to arrive in.
            if (polecenie == QLatin1String("zamknij"))
                o.aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
            czuwa = true;
            QVERIFY(o.uruchom(polecenie == QLatin1String("zamknij") ? QStringLiteral("MenuItem601Click")
                                                                      : QStringLiteral("MenuItem747Click")));
            QCOMPARE(pytania_tak_nie.size(), 1);
            // The document asked about is the one the command ended.
            QCOMPARE(QFileInfo::exists(pierwszy), polecenie == QLatin1String("zamknij"));
        }
        QVERIFY(nadeszlo);
        QCOMPARE(czekajace, qsizetype(1));
        // Nothing of the waiting file yet.
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(o.sciezki_kart.at(0), sciezka_po);
        QCOMPARE(o.edytor_karty(0)->Text(), tekst_po);

        // Queued files open from the event loop, which QTRY_VERIFY keeps running. The count is
        // tested first, because at() throws for a tab that does not exist yet.
        QTRY_VERIFY(liczba_dokumentow(o) > karta_drugiego && o.sciezki_kart.at(karta_drugiego) == drugi);
        QCOMPARE(o.polecenia->czekajace(), qsizetype(0));
        QCOMPARE(liczba_dokumentow(o), karta_drugiego + 1);
        QCOMPARE(o.edytor_karty(karta_drugiego)->Text(), QStringLiteral("<p>drugi</p>\r\n"));
        // With index 0 the second file has taken this tab, so the earlier text is rightly gone.
        if (karta_drugiego > 0)
            QCOMPARE(o.edytor_karty(0)->Text(), tekst_po);
        QCOMPARE(test::aktywna(o), karta_drugiego);
        QCOMPARE(pokazane, pytania);
        QCOMPARE(najglebiej, 1);
        // The first file is either unchanged, as the answer to saving was No, or deleted, in which
        // case czytaj() returns its text for a missing file.
        QCOMPARE(test::czytaj(pierwszy), QFileInfo::exists(pierwszy) ? QByteArray("<p>pierwszy</p>\r\n")
                                                                        : QByteArray("<brak pliku>"));
    }
};

MARLUNE_TEST_MAIN(TestPliki)
#include "test_pliki.moc"
