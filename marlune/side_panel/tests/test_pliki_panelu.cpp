// The plain functions of the "Pliki" tab: masks, what a folder lists, the
// pictures of volumes, the menu of a chosen file and the inserted texts.
#include "ProgramTestow.h"

#include "side_panel/PlikiPanelu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace pliki_panelu;

// These tests need no main window: they call the functions of pliki_panelu directly and compare
// plain values. Masks, volume pictures and file menus are driven by tables of rows, so a new case
// there is a new row. The folder test builds its own temporary directory, and the volume list is
// read from the machine the test runs on.
class TestPlikiPanelu : public QObject {
    Q_OBJECT

private slots:
    // A mask is a list of patterns split by semicolons, and one match is enough: "a.xhtml" fits
    // *.xht* though not *.htm*. The whole name has to fit, so "a.css.bak" fails *.css. "*.*" also
    // takes names without a dot, while an empty mask takes nothing.
    void maski_data()
    {
        QTest::addColumn<QString>("maska");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("pasuje");
        QTest::newRow("extension, other case") << "*.jpg;*.png" << "FOTO.JPG" << true;
        QTest::newRow("star after the dot") << "*.xht*;*.htm*" << "a.xhtml" << true;
        QTest::newRow("star after the dot, nothing more") << "*.htm*" << "a.htm" << true;
        QTest::newRow("ends elsewhere") << "*.css" << "a.css.bak" << false;
        QTest::newRow("all, no dot") << "*.*" << "Makefile" << true;
        QTest::newRow("all, plain star") << "*" << "x" << true;
        QTest::newRow("question mark") << "?.js" << "a.js" << true;
        QTest::newRow("question mark, two letters") << "?.js" << "ab.js" << false;
        QTest::newRow("blanks around patterns") << " *.sql ; *.xml " << "a.XML" << true;
        QTest::newRow("Polish letters ignore case") << "*.ŻÓŁ" << "plik.żół" << true;
        QTest::newRow("empty mask") << "" << "a.html" << false;
        // The name holds no b, so the match must fail. A matcher that backtracks over every star
        // would try each way of placing four letters among 200, about 65 million, before giving
        // up.
        QTest::newRow("many stars") << "*a*a*a*a*b" << QString(200, QLatin1Char('a')) << false;
    }
    void maski()
    {
        QFETCH(QString, maska);
        QFETCH(QString, nazwa);
        QFETCH(bool, pasuje);
        QCOMPARE(Maska(maska).pasuje(nazwa), pasuje);
    }

    // Every entry that must be left out has a name that fits the mask or is hidden, so the name
    // alone cannot explain its absence.
    void zawartosc_folderu()
    {
        QTemporaryDir d;
        auto plik = [&d](const char *n) {
            QFile f(d.filePath(QString::fromUtf8(n)));
            return f.open(QIODevice::WriteOnly);
        };
        for (const char *n : {"b.html", "A.html", "a.html", ".ukryty.html", "ąb.html", "x.txt"})
            QVERIFY(plik(n));
        QVERIFY(QDir().mkpath(d.filePath(QStringLiteral("folder.html"))));
        QVERIFY(QDir().mkpath(d.filePath(QStringLiteral(".ukryty"))));
        QCOMPARE(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("rura.html"))).constData(), 0600), 0);
        // Links are judged by what they lead to. c.html leads to a file and is listed, dowiazany
        // leads to a folder and counts as a subfolder, d.html leads to the FIFO and e.html to
        // nothing, so both are left out.
        QVERIFY(QFile::link(d.filePath(QStringLiteral("b.html")), d.filePath(QStringLiteral("c.html"))));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("folder.html")), d.filePath(QStringLiteral("dowiazany"))));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("rura.html")), d.filePath(QStringLiteral("d.html"))));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("nic")), d.filePath(QStringLiteral("e.html"))));
        // The order ignores the local alphabet: "ąb.html" comes after "c.html", where Polish
        // sorting would put it before "b.html". The two names that differ in case alone have a
        // fixed order too, the capital first.
        QCOMPARE(pliki_folderu(d.path(), Maska(QStringLiteral("*.htm*"))),
                 (QStringList{"A.html", "a.html", "b.html", "c.html", "ąb.html"}));
        QCOMPARE(podfoldery(d.path()), (QStringList{"dowiazany", "folder.html"}));
        QCOMPARE(pliki_folderu(d.filePath(QStringLiteral("brak")), Maska()), QStringList());
        // An empty path has to give an empty list. QDir takes an empty path as the current folder,
        // so without care the files of the working directory would appear.
        QCOMPARE(pliki_folderu(QString(), Maska()), QStringList());
    }

    // The type of the file system goes before the mount point: the iso9660 row lies under /media
    // and still gets the CD picture, not the one for removable volumes. sshfs counts as a network
    // volume even inside a home folder. When neither type nor place says anything, the disk
    // picture is used.
    void obrazki_woluminow_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("urzadzenie");
        QTest::addColumn<QString>("punkt");
        QTest::addColumn<int>("obrazek");
        QTest::newRow("root") << "ext4" << "/dev/nvme0n1p2" << "/" << int(OBRAZEK_DYSK);
        QTest::newRow("CD") << "iso9660" << "/dev/sr0" << "/media/u/CD" << int(OBRAZEK_CD);
        QTest::newRow("DVD") << "udf" << "/dev/sr0" << "/mnt/dvd" << int(OBRAZEK_CD);
        QTest::newRow("NFS") << "nfs4" << "serwer:/dom" << "/mnt/dom" << int(OBRAZEK_SIEC);
        QTest::newRow("Samba") << "cifs" << "//serwer/udzial" << "/mnt/u" << int(OBRAZEK_SIEC);
        QTest::newRow("sshfs") << "fuse.sshfs" << "u@h:" << "/home/u/zdalny" << int(OBRAZEK_SIEC);
        QTest::newRow("RAM") << "tmpfs" << "tmpfs" << "/tmp" << int(OBRAZEK_RAM);
        QTest::newRow("stick") << "vfat" << "/dev/nieznane1" << "/media/u/PENDRIVE" << int(OBRAZEK_WYMIENNY);
        QTest::newRow("stick under /run/media") << "exfat" << "/dev/x" << "/run/media/u/K" << int(OBRAZEK_WYMIENNY);
        QTest::newRow("unknown") << "" << "" << "/srv" << int(OBRAZEK_DYSK);
    }
    void obrazki_woluminow()
    {
        QFETCH(QString, typ);
        QFETCH(QString, urzadzenie);
        QFETCH(QString, punkt);
        QFETCH(int, obrazek);
        QCOMPARE(obrazek_woluminu(typ, urzadzenie, punkt), obrazek);
    }

    // The volumes differ from machine to machine, so just the rules are checked: "/" comes first,
    // every mount point is a folder, and nothing under /proc is offered. The check for an empty
    // list has to stay before front(), which is undefined on an empty vector.
    void woluminy_od_korzenia()
    {
        const std::vector<Wolumin> w = woluminy();
        QVERIFY(!w.empty());
        QCOMPARE(w.front().punkt_montowania, QStringLiteral("/"));
        for (const Wolumin &v : w) {
            QVERIFY2(QFileInfo(v.punkt_montowania).isDir(), qPrintable(v.punkt_montowania));
            QVERIFY(!v.punkt_montowania.startsWith(QLatin1String("/proc")));
        }
    }

    // The last extension decides: "a.old.html" is a page, "a.html.bak" is not, and "a.tar.gz"
    // offers nothing. A name that is all extension, like ".css", still counts as a style sheet. An
    // empty text with picture -1 means there is no entry for inserting. For audio and video, the
    // html5 flag adds the second entry and leaves the first as it was.
    void menu_pliku_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("html5");
        QTest::addColumn<bool>("otworz");
        QTest::addColumn<QString>("wstaw1");
        QTest::addColumn<int>("obrazek1");
        QTest::addColumn<QString>("wstaw2");
        QTest::newRow("page, any case") << "INDEX.Html" << false << true << podpis::ODSYLACZ << 50 << "";
        QTest::newRow("old page") << "a.old.html" << false << true << podpis::ODSYLACZ << 50 << "";
        QTest::newRow("backup of a page") << "a.html.bak" << false << false << "" << -1 << "";
        QTest::newRow("PHP 5") << "x.php5" << false << true << podpis::ODSYLACZ << 50 << "";
        QTest::newRow("style sheet") << "a.css" << false << true << podpis::ARKUSZ << 147
                                     << podpis::ARKUSZ_ALTERNATYWNY;
        QTest::newRow("only the extension") << ".css" << false << true << podpis::ARKUSZ << 147
                                            << podpis::ARKUSZ_ALTERNATYWNY;
        QTest::newRow("script") << "s.js" << false << true << podpis::SKRYPT << 147 << "";
        QTest::newRow("XML") << "a.xml" << false << true << "" << -1 << "";
        QTest::newRow("SQL") << "a.SQL" << false << true << "" << -1 << "";
        QTest::newRow("picture") << "a.jpeg" << false << false << podpis::OBRAZEK << 51 << "";
        QTest::newRow("Flash") << "f.swf" << true << false << podpis::FLASH << 112 << "";
        QTest::newRow("audio in XHTML") << "a.mp3" << false << false << podpis::AUDIO_EMBED << 52 << "";
        QTest::newRow("audio in HTML 5") << "a.mp3" << true << false << podpis::AUDIO_EMBED << 52
                                         << podpis::AUDIO_HTML5;
        QTest::newRow("AAC is audio") << "a.aac" << false << false << podpis::AUDIO_EMBED << 52 << "";
        QTest::newRow("video in HTML 5") << "a.WEBM" << true << false << podpis::WIDEO_EMBED << 52
                                         << podpis::WIDEO_HTML5;
        QTest::newRow("tarball") << "a.tar.gz" << true << false << "" << -1 << "";
        QTest::newRow("no dot") << "Makefile" << true << false << "" << -1 << "";
        QTest::newRow("Polish letters stay") << "żółw.HTML" << false << true << podpis::ODSYLACZ << 50 << "";
    }
    void menu_pliku()
    {
        QFETCH(QString, nazwa);
        QFETCH(bool, html5);
        QFETCH(bool, otworz);
        QFETCH(QString, wstaw1);
        QFETCH(int, obrazek1);
        QFETCH(QString, wstaw2);
        // The namespace is spelled out because this test method has the same name and would hide
        // the function.
        const MenuPliku m = pliki_panelu::menu_pliku(nazwa, html5);
        QCOMPARE(m.otworz, otworz);
        QCOMPARE(m.wstaw1, wstaw1);
        QCOMPARE(m.obrazek1, obrazek1);
        QCOMPARE(m.wstaw2, wstaw2);
    }

    // The last argument closes the tag: an empty string gives ">" and " /" gives " />". The script
    // element takes no such argument, since it ends with its own closing tag.
    void wstawki()
    {
        Wstawka w = tekst_obrazka(QStringLiteral("obrazy/a.png"), 640, 480, QString());
        QCOMPARE(w.tekst, QStringLiteral("<img src=\"obrazy/a.png\" style=\"border: 0\" width=\"640\" "
                                         "height=\"480\" alt=\"\">"));
        // The cursor is an offset into the text. What follows it starts with the closing quote, so
        // it stands inside the empty alt="" and the user can type the description at once. In the
        // alternate style sheet it stands inside title="" in the same way.
        QCOMPARE(w.tekst.mid(w.kursor), QStringLiteral("\">"));
        // A size of 0 by 0 leaves out width and height altogether; writing zeros would make the
        // picture invisible.
        w = tekst_obrazka(QStringLiteral("a.png"), 0, 0, QStringLiteral(" /"));
        QCOMPARE(w.tekst, QStringLiteral("<img src=\"a.png\" style=\"border: 0\" alt=\"\" />"));
        QCOMPARE(w.tekst.mid(w.kursor), QStringLiteral("\" />"));
        QCOMPARE(tekst_arkusza(QStringLiteral("s.css"), QString()).tekst,
                 QStringLiteral("<link rel=\"Stylesheet\" href=\"s.css\" type=\"text/css\">"));
        QCOMPARE(tekst_arkusza(QStringLiteral("s.css"), QStringLiteral(" /")).tekst,
                 QStringLiteral("<link rel=\"Stylesheet\" href=\"s.css\" type=\"text/css\" />"));
        w = tekst_arkusza_alternatywnego(QStringLiteral("s.css"), QStringLiteral(" /"));
        QCOMPARE(w.tekst, QStringLiteral("<link rel=\"Alternate stylesheet\" href=\"s.css\" type=\"text/css\" "
                                         "title=\"\" />"));
        QCOMPARE(w.tekst.mid(w.kursor), QStringLiteral("\" />"));
        QCOMPARE(tekst_skryptu(QStringLiteral("../a.js")).tekst,
                 QStringLiteral("<script type=\"text/javascript\" src=\"../a.js\"></script>"));
    }
};

MARLUNE_TEST_MAIN(TestPlikiPanelu)
#include "test_pliki_panelu.moc"
