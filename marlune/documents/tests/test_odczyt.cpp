// Reading real files: byte-exact round trips through the three code pages,
// files read in small pieces, and the line-end style a file keeps.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include <QAction>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

using marlune::WariantOtwarcia;
using marlune::WynikOtwarcia;

namespace {

// Every byte from `od` on but the two line-end bytes, in lines of 32, each
// ended by `koniec`.
QByteArray wszystkie_bajty(const QByteArray &koniec = "\r\n", int od = 0)
{
    QByteArray b;
    int w_linii = 0;
    for (int i = od; i < 256; ++i) {
        if (i == '\r' || i == '\n')
            continue;
        b.append(char(i));
        if (++w_linii == 32) {
            b.append(koniec);
            w_linii = 0;
        }
    }
    return b + koniec;
}

} // namespace

class TestOdczyt : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT
    WynikOtwarcia otworz(const QString &p) { return otworz_plik_w_karcie(*okno_, p); }

private slots:
    void initTestCase() { przygotuj(); }
    void init()
    {
        // These open the file in windows of their own.
        const QByteArray funkcja = QTest::currentTestFunction();
        utworz_okno(funkcja != "czytanie_porcjami" && funkcja != "znak_uciety_na_koncu");
    }
    void cleanup() { zniszcz_okno(); }

    // Open, then "Zapisz": the file keeps every byte. (NUL is left out: a
    // file holding one is never written back.)
    void tam_i_z_powrotem_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QString>("wybor");       // answer of the encoding dialog
        QTest::addColumn<QString>("etykieta");
        QTest::addColumn<QString>("poczatek");    // first characters in the editor
        const QByteArray b = wszystkie_bajty("\r\n", 1);
        QTest::newRow("UTF-8") << (QByteArray("<meta charset=\"utf-8\">\r\n")
                                   + QStringLiteral("<p>zażółć gęślą jaźń € ✓ \U0001F600</p>\r\n").toUtf8())
                               << "" << " Kodowanie: UTF-8" << "<meta";
        QTest::newRow("UTF-8 z BOM") << QByteArray("\xef\xbb\xbf<?xml encoding=\"UTF-8\"?>\r\n<a/>\r\n") << ""
                                     << " Kodowanie: UTF-8" << QStringLiteral("<?xml");
        QTest::newRow("ISO-8859-2, każdy bajt")
            << QByteArray("<meta charset=\"iso-8859-2\">\r\n") + b << "" << " Kodowanie: ISO-8859-2" << "<meta";
        QTest::newRow("Windows-1250, każdy bajt")
            << QByteArray("<meta charset=\"windows-1250\">\r\n") + b << "" << " Kodowanie: Windows-1250" << "<meta";
        QTest::newRow("bez deklaracji, wybrane ISO-8859-2")
            << QByteArray("<p>\xb1\xe6\xea</p>\r\n") + b << "ISO-8859-2" << " Kodowanie: ISO-8859-2"
            << QStringLiteral("<p>ąćę");
        QTest::newRow("bez deklaracji, wybrane Windows-1250")
            << QByteArray("<p>\xb9\x9c\x9f</p>\r\n") + b << "Windows-1250" << " Kodowanie: Windows-1250"
            << QStringLiteral("<p>ąśź");
        QTest::newRow("bez deklaracji, UTF-8") << QStringLiteral("<p>łódź</p>\r\n").toUtf8() << "UTF-8"
                                               << " Kodowanie: UTF-8" << QStringLiteral("<p>łódź");
        QTest::newRow("pusta linia na końcu") << QByteArray("<meta charset=utf-8>\r\n\r\n") << ""
                                              << " Kodowanie: UTF-8" << "<meta";
        QTest::newRow("sama linia") << QByteArray("\r\n") << "UTF-8" << " Kodowanie: UTF-8" << "";
        // Files with LF line ends come back as they were, in every code page.
        const QByteArray b_lf = wszystkie_bajty("\n", 1);
        QTest::newRow("UTF-8, LF") << QStringLiteral("<meta charset=\"utf-8\">\n<p>zażółć gęślą jaźń € ✓ \U0001F600</p>\n\n")
                                          .toUtf8()
                                   << "" << " Kodowanie: UTF-8" << "<meta";
        QTest::newRow("ISO-8859-2, każdy bajt, LF")
            << QByteArray("<meta charset=\"iso-8859-2\">\n") + b_lf << "" << " Kodowanie: ISO-8859-2" << "<meta";
        QTest::newRow("Windows-1250, każdy bajt, LF")
            << QByteArray("<meta charset=\"windows-1250\">\n") + b_lf << "" << " Kodowanie: Windows-1250"
            << "<meta";
        QTest::newRow("bez deklaracji, wybrane Windows-1250, LF")
            << QByteArray("<p>\xb9\x9c\x9f</p>\n") + b_lf << "Windows-1250" << " Kodowanie: Windows-1250"
            << QStringLiteral("<p>ąśź");
        QTest::newRow("Windows-1250, CR") << QByteArray("<meta charset=\"windows-1250\">\r") + wszystkie_bajty("\r", 1)
                                          << "" << " Kodowanie: Windows-1250" << "<meta";
        QTest::newRow("bardzo długa linia")
            << QByteArray("<meta charset=utf-8>") + QByteArray(2 * 1024 * 1024, 'x') + "\r\n" << ""
            << " Kodowanie: UTF-8" << "<meta";
    }

    void tam_i_z_powrotem()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QString, wybor);
        QFETCH(QString, etykieta);
        QFETCH(QString, poczatek);
        TForm1 &o = *okno_;
        const QString p = sciezka(QStringLiteral("wt.html"));
        QVERIFY(test::zapisz(p, bajty));
        if (!wybor.isEmpty())
            dialogi_->kodowania.push_back(wybor);
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(dialogi_->pokazane_kodowania, wybor.isEmpty() ? 0 : 1);
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QCOMPARE(test::etykieta(o), etykieta);
        QCOMPARE(o.kodowanie_kart.at(0), etykieta);
        TSynEdit *e = o.aktywny_edytor();
        QVERIFY(e->Text().startsWith(poczatek));
        QVERIFY(!e->Modified());
        // Gone from the disk, the file is written anew from the editor alone.
        QVERIFY(QFile::remove(p));
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY2(komunikaty_->teksty().isEmpty(), qPrintable(komunikaty_->teksty().join(QLatin1Char('|'))));
        QCOMPARE(test::czytaj(p), bajty);
        QVERIFY(!e->Modified());
    }

    // Files read in small pieces give what one piece gives: declarations,
    // characters and line ends cut by a piece's end included.
    void czytanie_porcjami_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QString>("wybor");
        QTest::addColumn<int>("porcja");
        const QByteArray polski = QStringLiteral("zażółć gęślą jaźń ✓ \U0001F600\r\n").toUtf8();
        const QByteArray b = wszystkie_bajty();
        for (int porcja : {16, 17, 23, 64}) {
            const QByteArray p = QByteArray::number(porcja);
            QTest::newRow("UTF-8 " + p) << QByteArray("<meta charset=\"utf-8\">\r\n") + polski.repeated(20) << "" << porcja;
            for (int przesuniecie = 0; przesuniecie < 24; przesuniecie += 5)
                QTest::newRow("deklaracja na styku " + p + "/" + QByteArray::number(przesuniecie))
                    << QByteArray(przesuniecie, 'x') + QByteArray("<meta charset=\"iso-8859-2\">\r\n\xb1\xe6\r\n") << "" << porcja;
            QTest::newRow("@charset na styku " + p) << QByteArray(15, ' ') + "@charset \"windows-1250\";\r\n\xb9\r\n" << ""
                                                    << porcja;
            QTest::newRow("ISO-8859-2 " + p) << QByteArray("<meta charset=iso-8859-2>\r\n") + b << "" << porcja;
            QTest::newRow("LF i CR " + p) << QByteArray("<meta charset=utf-8>\na\rb\r\nc\n\n\r\r").repeated(5) << "" << porcja;
            QTest::newRow("CR na końcu " + p) << QByteArray("<meta charset=utf-8>\r\nabc\r") << "" << porcja;
            QTest::newRow("zły UTF-8 " + p) << QByteArray("<meta charset=utf-8>\r\n") + polski.left(20) + "\xc5\r\n" << "" << porcja;
            QTest::newRow("bez deklaracji " + p) << polski.repeated(3) << "UTF-8" << porcja;
            QTest::newRow("obca deklaracja " + p) << QByteArray("<?xml encoding='utf-8'?>\r\n") + polski << "" << porcja;
        }
        // Byte-order marks are looked for in the file's first bytes, not in
        // its first piece.
        for (int porcja : {1, 2, 3}) {
            const QByteArray p = QByteArray::number(porcja);
            QTest::newRow("BOM UTF-8 " + p) << QByteArray("\xef\xbb\xbf@charset \"utf-8\";\r\n") + polski << "" << porcja;
            QTest::newRow("BOM UTF-16LE " + p) << QByteArray("\xff\xfe\x05\x01\x07\x01") << "" << porcja;
        }
    }

    void czytanie_porcjami()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QString, wybor);
        QFETCH(int, porcja);
        const QString p = sciezka(QStringLiteral("porcje.css"));
        QVERIFY(test::zapisz(p, bajty));
        auto otworz_w = [&](qsizetype rozmiar, QByteArray &tekst, QString &etykieta, QStringList &teksty) {
            TForm1 o;
            o.dokumenty->porcja_odczytu = rozmiar;
            komunikaty_->wyczysc();
            if (!wybor.isEmpty())
                dialogi_->kodowania.push_back(wybor);
            QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
            tekst = o.aktywny_edytor()->bajty_utf8().toByteArray();
            etykieta = test::etykieta(o);
            teksty = komunikaty_->teksty();
        };
        QByteArray caly, w_porcjach;
        QString etykieta_calego, etykieta_porcji;
        QStringList komunikaty_calego, komunikaty_porcji;
        otworz_w(1 << 20, caly, etykieta_calego, komunikaty_calego);
        otworz_w(porcja, w_porcjach, etykieta_porcji, komunikaty_porcji);
        QCOMPARE(w_porcjach, caly);
        QCOMPARE(etykieta_porcji, etykieta_calego);
        QCOMPARE(komunikaty_porcji, komunikaty_calego);
        QVERIFY(marlune::poprawny_utf8(caly));
        // Every line end is of one kind.
        const qsizetype cr_lf = caly.count("\r\n");
        QVERIFY(cr_lf == caly.count('\n') || caly.count('\r') == 0 || caly.count('\n') == 0);
        QVERIFY(cr_lf == caly.count('\r') || caly.count('\r') == 0 || caly.count('\n') == 0);
    }

    // A file another program is still writing may end in the middle of a
    // UTF-8 character: that alone does not make it other than UTF-8, and the
    // cut bytes are kept, still the file's last: a line end after them
    // would make the next open read the file as Windows-1250. Bytes no
    // character can begin with, even at the end, still do.
    void znak_uciety_na_koncu_data()
    {
        QTest::addColumn<QByteArray>("koniec");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("1 z 2") << QByteArray("\xc5") << true;
        QTest::newRow("1 z 3") << QByteArray("\xe2") << true;
        QTest::newRow("2 z 3") << QByteArray("\xe2\x9c") << true;
        QTest::newRow("3 z 4") << QByteArray("\xf0\x9f\x98") << true;
        QTest::newRow("nie może zacząć znaku") << QByteArray("\xff") << false;
        QTest::newRow("sam bajt dalszy") << QByteArray("\x9c") << false;
        QTest::newRow("zbyt długa postać") << QByteArray("\xe0\x80") << false;
        QTest::newRow("surogat") << QByteArray("\xed\xa0") << false;
    }

    void znak_uciety_na_koncu()
    {
        QFETCH(QByteArray, koniec);
        QFETCH(bool, utf8);
        const QString p = sciezka(QStringLiteral("dopisywany.html"));
        const QByteArray bajty = QStringLiteral("<meta charset=\"utf-8\">\r\n<p>zażółć</p>\r\n").toUtf8() + koniec;
        QVERIFY(test::zapisz(p, bajty));
        for (const qsizetype porcja : {qsizetype(1) << 20, qsizetype(2)}) {
            TForm1 o;
            o.dokumenty->porcja_odczytu = porcja;
            komunikaty_->wyczysc();
            QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
            QCOMPARE(test::etykieta(o), utf8 ? QStringLiteral(" Kodowanie: UTF-8") : QStringLiteral(" Kodowanie: Windows-1250"));
            QCOMPARE(komunikaty_->teksty().size(), utf8 ? 0 : 1);
            if (utf8)
                QCOMPARE(o.aktywny_edytor()->bajty_utf8().toByteArray(), bajty);
            else
                QVERIFY(komunikaty_->teksty()[0].startsWith(QStringLiteral("Program Marlune nie obsługuje kodowania")));
            komunikaty_->wyczysc();
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            QVERIFY(komunikaty_->teksty().isEmpty());
            const QByteArray zapisane = utf8 ? bajty : bajty + "\r\n";
            QCOMPARE(test::czytaj(p), zapisane);
            // Opened again: the same code page and text, no message; the
            // letters typed then go in as UTF-8.
            TForm1 drugie;
            drugie.dokumenty->porcja_odczytu = porcja;
            QCOMPARE(otworz_plik_w_karcie(drugie, p), WynikOtwarcia::Otwarty);
            QCOMPARE(test::etykieta(drugie), test::etykieta(o));
            QCOMPARE(komunikaty_->teksty().size(), utf8 ? 0 : 1);
            QCOMPARE(drugie.aktywny_edytor()->bajty_utf8().toByteArray(),
                     o.aktywny_edytor()->bajty_utf8().toByteArray() + (utf8 ? "" : "\r\n"));
            if (utf8) {
                drugie.aktywny_edytor()->setCaretXY(1, 1);
                drugie.aktywny_edytor()->setSelText(QStringLiteral("ż"));
                QVERIFY(drugie.uruchom(QStringLiteral("MenuItem6Click")));
                QCOMPARE(test::czytaj(p), "\xc5\xbc" + bajty);
            }
            QVERIFY(test::zapisz(p, bajty));
        }
    }

    // A file keeps the line-end style it was opened with (the majority where
    // mixed); Enter types it, and text put in with CR LF by a command is
    // written in it too. A file without a line end gets CR LF.
    void konce_linii_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QByteArray>("zapisane");
        QTest::addColumn<QByteArray>("po_enterze"); // saved after Enter and "x" at the end
        const QByteArray m = "<meta charset=utf-8>";
        QTest::newRow("LF") << m + "\na\nb\n" << m + "\na\nb\n" << m + "\na\nb\n\nx\n";
        QTest::newRow("CR") << m + "\ra\r" << m + "\ra\r" << m + "\ra\r\rx\r";
        QTest::newRow("CR LF") << m + "\r\na\r\n" << m + "\r\na\r\n" << m + "\r\na\r\n\r\nx\r\n";
        QTest::newRow("mieszane, przewaga LF") << m + "\r\na\nb\rc\nd\n" << m + "\na\nb\nc\nd\n"
                                               << m + "\na\nb\nc\nd\n\nx\n";
        QTest::newRow("mieszane, przewaga CR LF") << m + "\r\na\nb\rc\r\nd\r\n"
                                                  << m + "\r\na\r\nb\r\nc\r\nd\r\n"
                                                  << m + "\r\na\r\nb\r\nc\r\nd\r\n\r\nx\r\n";
        QTest::newRow("mieszane, remis") << m + "\na\r\n" << m + "\r\na\r\n" << m + "\r\na\r\n\r\nx\r\n";
        QTest::newRow("bez końca ostatniej, LF") << m + "\na" << m + "\na\n" << m + "\na\nx\n";
        QTest::newRow("bez końca ostatniej") << m + "\r\na" << m + "\r\na\r\n" << m + "\r\na\r\nx\r\n";
        QTest::newRow("jedna linia") << m << m + "\r\n" << m + "\r\nx\r\n";
    }

    void konce_linii()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QByteArray, zapisane);
        QFETCH(QByteArray, po_enterze);
        const QString p = sciezka(QStringLiteral("konce.html"));
        QVERIFY(test::zapisz(p, bajty));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), zapisane);
        TSynEdit *e = okno_->aktywny_edytor();
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClick(e, Qt::Key_X);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), po_enterze);
        // A command's CR LF is written in the file's style as well.
        e->setSelText(QStringLiteral("\r\ny"));
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), po_enterze + QByteArray(po_enterze.endsWith("\r\n") ? "y\r\n"
                                                           : po_enterze.endsWith('\n') ? "y\n" : "y\r"));
    }

    // New documents keep CR LF, also in the editor an LF file was closed in.
    void nowy_dokument_cr_lf()
    {
        const QString p = sciezka(QStringLiteral("lf.html"));
        QVERIFY(test::zapisz(p, "<p>\n"));
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(okno_->aktywny_edytor()->eolMode(), QsciScintilla::EolUnix);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem563Click")));
        QCOMPARE(okno_->aktywny_edytor()->eolMode(), QsciScintilla::EolWindows);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem601Click")));
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem601Click")));
        QCOMPARE(liczba_dokumentow(*okno_), 1);
        QCOMPARE(okno_->sciezki_kart.at(0), marlune::BEZ_NAZWY);
        QCOMPARE(okno_->aktywny_edytor()->eolMode(), QsciScintilla::EolWindows);
    }

    // The text, its line ends, its code page and what the editor remembers
    // of the file come from one reading: a file rewritten while the user
    // chooses its code page is read again (the choice stands), and a file
    // another program appends to meanwhile is shown as it was when first
    // read, so that the next save asks.
    void zmiana_miedzy_odczytami_data()
    {
        QTest::addColumn<QString>("polecenie"); // what the other program does while the dialog is open
        QTest::addColumn<QByteArray>("tekst");   // what the editor then shows
        QTest::addColumn<bool>("pytanie");       // the next save asks about the file
        QTest::newRow("LF na CR LF w miejscu")
            << "printf '<p>ala</p>\\r\\n<p>ma</p>\\r\\n' 1<> \"$1\"" << QByteArray("<p>ala</p>\r\n<p>ma</p>\r\n") << false;
        QTest::newRow("zastąpiony przez rename")
            << "printf '<p>kot</p>\\r\\n' > \"$1.n\" && mv \"$1.n\" \"$1\"" << QByteArray("<p>ala</p>\n<p>ma</p>\n") << true;
        QTest::newRow("dopisany") << "printf '<p>kota</p>\\n' >> \"$1\"" << QByteArray("<p>ala</p>\n<p>ma</p>\n") << true;
    }

    void zmiana_miedzy_odczytami()
    {
        QFETCH(QString, polecenie);
        QFETCH(QByteArray, tekst);
        QFETCH(bool, pytanie);
        const QString p = sciezka(QStringLiteral("miedzy.html"));
        QVERIFY(test::zapisz(p, "<p>ala</p>\n<p>ma</p>\n"));
        int pokazane = 0;
        bool zmieniony = false;
        const platform::ObslugaDialogu poprzedni = platform::ustaw_obsluge_dialogow([&](QDialog *d) {
            auto *f = qobject_cast<TForm13 *>(d);
            if (!f)
                return int(QDialog::Rejected);
            if (pokazane++ == 0) {
                QProcess sh;
                sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), polecenie, QStringLiteral("sh"), p});
                zmieniony = sh.waitForFinished(30000) && sh.exitCode() == 0;
            }
            f->ComboBox1->setCurrentText(QStringLiteral("ISO-8859-2"));
            f->Button1->click();
            return int(QDialog::Accepted);
        });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_dialogow(poprzedni); });
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QVERIFY(zmieniony);
        QCOMPARE(pokazane, 1);
        TSynEdit *e = okno_->aktywny_edytor();
        QCOMPARE(e->bajty_utf8().toByteArray(), tekst);
        QCOMPARE(e->eolMode(), tekst.contains('\r') ? QsciScintilla::EolWindows : QsciScintilla::EolUnix);
        QCOMPARE(test::etykieta(*okno_), QStringLiteral(" Kodowanie: ISO-8859-2"));
        const QByteArray na_dysku = test::czytaj(p);
        komunikaty_->wyczysc();
        komunikaty_->odpowiadaj({platform::IDNO});
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty().size(), pytanie ? 1 : 0);
        QCOMPARE(test::czytaj(p), na_dysku);
    }

    // A file the system gives a size of 0 but that has bytes (as those of
    // /proc do) is read whole: the pieces grow from one byte.
    void plik_bez_rozmiaru()
    {
        const QString p = QStringLiteral("/proc/self/mountinfo");
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            QSKIP("no /proc here");
        const QByteArray bajty = f.readAll();
        QVERIFY(bajty.size() > 100);
        QCOMPARE(QFileInfo(p).size(), 0);
        QCOMPARE(otworz(p), WynikOtwarcia::Otwarty);
        QCOMPARE(okno_->aktywny_edytor()->bajty_utf8().toByteArray(), bajty);
    }
};

MARLUNE_TEST_MAIN(TestOdczyt)
#include "test_odczyt.moc"
