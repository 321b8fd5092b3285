/*
 * Checks the translation of design filters into Qt's, the behaviour of a file dialog driven
 * without a user, and what its rows and columns show. A design filter alternates descriptions and
 * patterns between bars; filtry compares its translation directly, while the other tests put such
 * a string into a ZapytanieOPlik and work on a dialog made from it. Where a test makes both a
 * temporary folder and a dialog, the folder is declared first, so the dialog goes away before the
 * folder it lists. Some tests change the default QLocale, which the whole process shares, so it is
 * put back after each one.
 */
#include "ProgramTestow.h"

#include "dialogi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include "OknoPlikow.h"

// Qt Test runs each private slot by itself. A slot x_data() fills a table and x() is then called
// once per row, taking the row's values with QFETCH. The names and types in QFETCH must match
// those in addColumn, which the compiler cannot check: a mismatch shows only when the test runs.
class TestDialogi : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every row of every test, also after a failed one, so a Polish
    // locale set in one row cannot change the texts seen by the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // Each line of a design filter becomes one Qt filter whose text shows
    // its patterns once, in the parentheses Qt reads them from.
    void filtry_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QStringList>("qt");
        QTest::newRow("description with its pattern")
            << "Dokument (X)HTML (*.html)|*.html|Dokument (X)HTML (*.htm)|*.htm"
            << QStringList{"Dokument (X)HTML (*.html)", "Dokument (X)HTML (*.htm)"};
        // The caption names *.png first, the pattern part *.gif first. Both hold the same
        // patterns, so the caption's order is kept and only the separator changes, from semicolon
        // to the blank Qt expects.
        QTest::newRow("patterns written with semicolons, in the caption's order")
            << "Obrazy (*.png; *.gif)|*.gif;*.png" << QStringList{"Obrazy (*.png *.gif)"};
        QTest::newRow("patterns written with commas")
            << "Pliki XML, RSS, PHP (*.xml, *rss, *.php)|*.xml;*rss;*.php"
            << QStringList{"Pliki XML, RSS, PHP (*.xml *rss *.php)"};
        QTest::newRow("semicolons without blanks") << "Obrazy (*.png;*.gif)|*.gif;*.png"
                                                   << QStringList{"Obrazy (*.png *.gif)"};
        QTest::newRow("description without patterns")
            << "Arkusz stylów|*.css|Wszystkie pliki|*.*"
            << QStringList{"Arkusz stylów (*.css)", "Wszystkie pliki (*)"};
        // As a wildcard *.* asks for a dot in the name, so a file called Makefile would be missing
        // under it; the lone * takes every name.
        QTest::newRow("any file, in the caption too") << "Wszystkie pliki (*.*)|*.*"
                                                      << QStringList{"Wszystkie pliki (*)"};
        // Only a pattern that is exactly *.* turns into *. The longer *.*.bak merely begins with
        // it and has to stay, or its line would list every file.
        QTest::newRow("any file among other patterns")
            << "Strony (*.html; *.*)|*.html;*.*|Inne (*.*.bak)|*.*.bak"
            << QStringList{"Strony (*.html *)", "Inne (*.*.bak)"};
        // The caption shows *.js but the line also takes *.mjs. Its parentheses therefore stay as
        // plain description and a second pair with the full list follows, because Qt reads the
        // patterns from the last one.
        QTest::newRow("parentheses with other patterns")
            << "Skrypt (*.js)|*.js;*.mjs"
            << QStringList{"Skrypt (*.js) (*.js *.mjs)"};
        QTest::newRow("parentheses inside the description")
            << "Dokument (X)HTML|*.html"
            << QStringList{"Dokument (X)HTML (*.html)"};
        // Three parts make one whole pair and a description with no patterns after it; the
        // leftover gives no filter line.
        QTest::newRow("odd part left over") << "Tekst|*.txt|Bez wzorca" << QStringList{"Tekst (*.txt)"};
    }
    void filtry()
    {
        QFETCH(QString, filtr);
        QFETCH(QStringList, qt);
        QCOMPARE(platform::filtry_qt(filtr), qt);
    }

    // A name of no file typed into the open dialog: refused as Qt's dialog
    // refuses it (its message box closed at once), unless the request takes
    // that name, which is then chosen as typed.
    void brakujacy_plik_data()
    {
        // The enum travels as an int, which Qt Test can store and print as it is; brakujacy_plik()
        // casts it back.
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<bool>("przyjety");
        QTest::newRow("one file, taken") << int(platform::ZapytanieOPlik::Otworz) << true;
        QTest::newRow("many files, taken") << int(platform::ZapytanieOPlik::OtworzWiele) << true;
        QTest::newRow("many files, not taken") << int(platform::ZapytanieOPlik::OtworzWiele) << false;
    }
    void brakujacy_plik()
    {
        QFETCH(int, rodzaj);
        QFETCH(bool, przyjety);
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        // This file is never created. The dialog gets only the bare name, while this full path is
        // what the callback and selectedFiles() have to deliver.
        const QString brak = katalog.filePath(QStringLiteral("brak.html"));
        platform::ZapytanieOPlik z;
        z.rodzaj = platform::ZapytanieOPlik::Rodzaj(rodzaj);
        z.folder = katalog.path();
        z.filtr = QStringLiteral("Dokument HTML|*.html");
        QStringList pytane;
        // Each question is recorded, so the comparison after accept() proves that the callback was
        // asked exactly once and with the full path, whichever answer it gave.
        z.przyjmij_brakujacy = [&](const QString &s) {
            pytane << s;
            return przyjety;
        };
        const std::unique_ptr<QFileDialog> d = platform::okno_plikow(nullptr, z);
        d->selectFile(QStringLiteral("brak.html"));
        // When the name is refused, accept() opens a message box with its own event loop and does
        // not return until that box closes. The timer fires inside that loop and closes the active
        // modal window, sparing the dialog under test.
        QTimer zamykacz;
        QObject::connect(&zamykacz, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w != d.get())
                w->close();
        });
        // The timer repeats, so it does not matter when the box appears. The call that follows
        // goes through QDialog because accept() is protected in QFileDialog; being virtual, it
        // still runs the file dialog's own checks.
        zamykacz.start(10);
        // The dialog's OK, as its button gives it.
        static_cast<QDialog *>(d.get())->accept();
        QCOMPARE(pytane, QStringList{brak});
        // A dialog's result starts as Rejected, so a refused name shows as a result that accept()
        // left unchanged.
        QCOMPARE(d->result(), przyjety ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (przyjety)
            QCOMPARE(d->selectedFiles(), QStringList{brak});
    }

    // Qt's own dialog lists under each filter line exactly the files its
    // patterns name, and the line chosen reads back as the same line.
    void okno_pokazuje_pliki_filtra_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<bool>("tylko_programy");
        QTest::addColumn<QString>("jezyk");
        // The cases stand in a table of their own because each is repeated for every language in
        // the loop after it: 6 cases under 2 locales make 12 rows, named like "programs, pl_PL".
        const struct {
            const char *nazwa, *filtr;
            platform::ZapytanieOPlik::Rodzaj rodzaj;
            bool programy;
        } przypadki[] = {
            {"open, patterns with semicolons",
             "Wszystkie obsługiwane pliki (*.xht*; *.htm*; *.css; *.js; *.sql; *.php*; *.xml; *.xsd; *.xsl; "
             "*.xslt; *.dtd)|*.xht*;*.htm*;*.css;*.js;*.sql;*.php*;*.xml;*.xsd;*.xsl;*.xslt;*.dtd|"
             "Dokumenty (X)HTML (*.xht*; *.htm*)|*.xht*;*.htm*|Dokumenty PHP (*.php*)|*.php*|"
             "Pliki SQL (*.sql)|*.sql|Wszystkie pliki (*.*)|*.*",
             platform::ZapytanieOPlik::OtworzWiele, false},
            {"caption in another order than the patterns",
             "Pliki graficzne (*.jpeg; *.jpg; *.gif; *.png)|*.png;*.gif;*.jpg;*.jpeg",
             platform::ZapytanieOPlik::Otworz, false},
            {"patterns with commas", "Pliki XML, RSS, PHP (*.xml, *rss, *.php)|*.xml;*rss;*.php",
             platform::ZapytanieOPlik::Otworz, false},
            {"save, one pattern a line, equal captions of other patterns",
             "Dowolny plik (*.*)|*.*|Dokument (X)HTML (*.html)|*.html|Dokument (X)HTML (*.htm)|*.htm|"
             "Dokument XML (*.xml)|*.xml|Dokument XML (*.xsd)|*.xsd",
             platform::ZapytanieOPlik::Zapisz, false},
            {"caption without patterns", "Arkusz stylów|*.css;*.scss|Skrypt (*.js)|*.js;*.mjs",
             platform::ZapytanieOPlik::Otworz, false},
            {"programs", "Programy|*", platform::ZapytanieOPlik::Otworz, true},
        };
        for (const char *jezyk : {"C", "pl_PL"})
            for (const auto &p : przypadki)
                QTest::addRow("%s, %s", p.nazwa, jezyk)
                    << QString::fromUtf8(p.filtr) << int(p.rodzaj) << p.programy << QString::fromLatin1(jezyk);
    }
    void okno_pokazuje_pliki_filtra()
    {
        QFETCH(QString, filtr);
        QFETCH(int, rodzaj);
        QFETCH(bool, tylko_programy);
        QFETCH(QString, jezyk);
        // The locale has to be set before the helper makes its dialog, which takes its texts and
        // formats while being built and filled.
        QLocale::setDefault(QLocale(jezyk));
        platform::ZapytanieOPlik z;
        z.rodzaj = platform::ZapytanieOPlik::Rodzaj(rodzaj);
        z.tytul = QStringLiteral("Otwórz");
        z.filtr = filtr;
        z.tylko_programy = tylko_programy;
        // An empty list is a pass. Otherwise the texts, joined by line ends, become the failure
        // message, so one run shows all of them for the row.
        const QStringList bledy = test::bledy_filtrow(z);
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
    }

    // Choosing the line of every file keeps a save's name as typed: Qt puts
    // a line's extension in place of the name's, and "*.*" made "strona.*".
    void zapis_pod_kazdym_plikiem_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("with an extension") << "strona.html";
        QTest::newRow("without a dot") << "Makefile";
    }
    void zapis_pod_kazdym_plikiem()
    {
        QFETCH(QString, nazwa);
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        platform::ZapytanieOPlik z;
        z.rodzaj = platform::ZapytanieOPlik::Zapisz;
        z.filtr = QStringLiteral("Dowolny plik (*.*)|*.*|Dokument (X)HTML (*.html)|*.html");
        // Filter lines count from 1, so the dialog opens on the HTML line. Moving to the first
        // line is then a real change, the one after which Qt rewrites the typed name.
        z.indeks_filtra = 2;
        z.nazwa = nazwa;
        const auto d = test::pokaz_okno_plikow(z, katalog.path(), QFileDialog::Detail);
        QVERIFY(d);
        // fileTypeCombo is the object name Qt's own widget dialog gives its filter box. The lookup
        // gives null if Qt renames it or if a native dialog is used.
        auto *typy = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(typy);
        // A key press makes the combo box emit activated, as a user's choice does, and the dialog
        // reacts to that signal. A plain setCurrentIndex() would not emit it, and the test would
        // pass without trying anything.
        QTest::keyClick(typy, Qt::Key_Home);
        QCOMPARE(platform::wybrany_filtr(*d, z), 1);
        QCOMPARE(d->selectedFiles(), QStringList{QDir(katalog.path()).filePath(nazwa)});
    }

    // The user's choice of another filter line in the shown dialog brings
    // other rows ("Makefile": "Plik budowania Makefile"); their types show
    // whole too, not only those of the folder as first read.
    void inna_linia_filtra()
    {
        QLocale::setDefault(QLocale(QStringLiteral("pl_PL")));
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        // Of these names only strona.html fits the first filter line, through *.htm*; the second
        // line takes all three. Makefile is the one that brings a longer type text into the
        // column.
        for (const char *n : {"strona.html", "Makefile", "README"}) {
            QFile f(QDir(katalog.path()).filePath(QString::fromLatin1(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        platform::ZapytanieOPlik z;
        z.rodzaj = platform::ZapytanieOPlik::Otworz;
        z.filtr = QStringLiteral("Dokumenty (X)HTML (*.xht*; *.htm*)|*.xht*;*.htm*|Wszystkie pliki (*.*)|*.*");
        z.indeks_filtra = 1;
        const auto d = test::pokaz_okno_plikow(z, katalog.path(), QFileDialog::Detail);
        QVERIFY(d);
        QCOMPARE(test::wiersze_okna(*d), QStringList{QStringLiteral("strona.html")});
        auto *typy = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(typy);
        QTest::keyClick(typy, Qt::Key_End);
        // The rows change and the columns are adjusted while events run, so both are polled in
        // this order: first the three rows, then no column work pending. Widths looked at earlier
        // could be those of the old rows.
        QTRY_COMPARE(test::wiersze_okna(*d).size(), 3);
        QTRY_VERIFY(!platform::kolumny_czekaja(*d));
        QVERIFY2(test::obciete_kolumny(*d).isEmpty(), qPrintable(test::obciete_kolumny(*d).join(u'\n')));
    }

    // The size column under the program's Polish locale: a size under
    // 1 KiB takes the form its number asks for, larger ones Qt's units.
    void rozmiary_data()
    {
        QTest::addColumn<qint64>("bajty");
        QTest::addColumn<QString>("tekst");
        // The number's last digits choose the Polish form. 1 alone takes "bajt"; numbers ending in
        // 2, 3 or 4 take "bajty" unless they end in 12, 13 or 14; the rest take "bajtów". So 22
        // and 122 give "bajty", 112 gives "bajtów", and so do 21 and 101 although they end in 1.
        // The switch of units lies at 1024, not 1000, and 14285 / 1024 is 13,95.
        const struct {
            qint64 bajty;
            const char *tekst;
        } rozmiary[] = {
            {0, "0 bajtów"},     {1, "1 bajt"},       {2, "2 bajty"},      {4, "4 bajty"},
            {5, "5 bajtów"},     {11, "11 bajtów"},   {12, "12 bajtów"},   {13, "13 bajtów"},
            {14, "14 bajtów"},   {21, "21 bajtów"},   {22, "22 bajty"},    {24, "24 bajty"},
            {25, "25 bajtów"},   {101, "101 bajtów"}, {102, "102 bajty"},  {112, "112 bajtów"},
            {114, "114 bajtów"}, {122, "122 bajty"},  {138, "138 bajtów"}, {276, "276 bajtów"},
            {1000, "1000 bajtów"}, {1023, "1023 bajty"}, {1024, "1,00 KiB"}, {14285, "13,95 KiB"},
        };
        for (const auto &r : rozmiary)
            QTest::addRow("%lld", r.bajty) << r.bajty << QString::fromUtf8(r.tekst);
    }
    void rozmiary()
    {
        QFETCH(qint64, bajty);
        QFETCH(QString, tekst);
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        QFile f(katalog.filePath(QStringLiteral("plik")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // For the row of 0 the array is empty and write() returns 0, so the same comparison covers
        // the empty file.
        QCOMPARE(f.write(QByteArray(bajty, 'a')), bajty);
        // Closing flushes Qt's buffer. Without it the dialog could read the size of a file whose
        // bytes have not yet reached the disk.
        f.close();
        platform::ZapytanieOPlik z;
        z.filtr = QStringLiteral("Wszystkie pliki|*");
        const auto d = test::pokaz_okno_plikow(z, katalog.path(), QFileDialog::Detail);
        QVERIFY(d);
        QCOMPARE(test::wiersze_okna(*d), QStringList{QStringLiteral("plik")});
        // Column 1 is the size column of Qt's file system model; column 0, checked just before,
        // holds the names.
        QCOMPARE(test::wiersze_okna(*d, 1), QStringList{tekst});
    }
};

// The moc output is included after this line because a class with Q_OBJECT defined in a .cpp file
// has no header from which the build would compile it separately. Without it the class has no
// meta-object and the program does not link.
MARLUNE_TEST_MAIN(TestDialogi)
#include "test_dialogi.moc"
