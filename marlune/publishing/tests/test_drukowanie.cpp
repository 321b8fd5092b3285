// Printing: the print command and its dialog end to end on a pseudo printer
// that writes PDF, the result read back with pdfinfo, pdftotext and pdffonts;
// the system's own printers where the machine has none.
#include "ProgramTestow.h"

#include "documents/Dokumenty.h"
#include "documents/Unit13.h"
#include "publishing/Drukarki.h"
#include "publishing/Drukowanie.h"
#include "publishing/Unit25.h"
#include "shell/Unit1.h"
#include "Magazyn.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace marlune;

namespace {

// A program that cannot be started, runs past the limit or exits with an error gives a marker such
// as "<błąd pdfinfo>", so a failing comparison names the tool instead of showing an empty string.
QString uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(::marlune::testy::limit_ms(20000)) || p.exitCode() != 0)
        return QStringLiteral("<błąd %1>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the first output line that starts with the field name and a colon: "Pages:   2" gives "2".
// If the tool failed, its marker has no such line, and the result is "<brak Pages>".
QString pole_pdfinfo(const QString &pdf, const QString &pole)
{
    for (const QString &w : uruchom(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (w.startsWith(pole + QLatin1Char(':')))
            return w.mid(pole.size() + 1).trimmed();
    return QStringLiteral("<brak %1>").arg(pole);
}

// The non-empty lines of one page, trimmed.
QStringList strona(const QString &pdf, int n)
{
    // The same number for -f and -l limits the output to one page, -layout keeps a printed line on
    // one line of text, and the final "-" sends it to standard output.
    const QString tekst = uruchom(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                   QStringLiteral("-l"), QString::number(n), pdf, QStringLiteral("-")});
    QStringList wiersze;
    for (const QString &w : tekst.split(QLatin1Char('\n'))) {
        // A piece holding nothing but the form feed at the end of a page becomes empty here and is
        // dropped. Indentation and blank lines are therefore invisible to the comparisons.
        const QString t = w.trimmed().remove(QLatin1Char('\f'));
        if (!t.isEmpty())
            wiersze.append(t);
    }
    return wiersze;
}

// Both ends are included, and an end below the start gives an empty list. wiersze(1, 0) thus
// serves as the content of a document with no lines and as the expected lines of its page.
QStringList wiersze(int od, int do_)
{
    QStringList w;
    for (int i = od; i <= do_; ++i)
        w.append(QStringLiteral("wiersz %1").arg(i));
    return w;
}

// A printer of the test: every job becomes a PDF file.
struct PseudoDrukarka {
    // Read anew for each printer handed out, like the page size, so a test may change either of
    // them until it starts the print.
    QString pdf;
    QPageSize rozmiar{QPageSize::A4};
    QStringList nazwy{QStringLiteral("Pseudo PDF")};
    // The index most recently asked for. The start value -2 differs from both 0, the first entry
    // of the list, and -1, which the tests see when no entry is chosen yet, so an unused printer
    // cannot pass for either.
    int indeks = -2;
    WarstwaDrukarek poprzednia;
    explicit PseudoDrukarka(const QString &plik) : pdf(plik)
    {
        // Both functions capture this, so the object has to stay at its address while the layer is
        // installed; the fixture keeps it on the heap for that.
        WarstwaDrukarek w;
        w.nazwy = [this] { return nazwy; };
        w.drukarka = [this](int i, const QString &) {
            indeks = i;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            p->setPageSize(rozmiar);
            return p;
        };
        poprzednia = ustaw_drukarki(w);
    }
    // Puts back the layer that was active before. A test can destroy the object early to work with
    // that layer, as bledy_drukarki does.
    ~PseudoDrukarka() { ustaw_drukarki(poprzednia); }
};

} // namespace

// Every test gets a new window, temporary folder and pseudo printer. A test opens a document, sets
// up a dialog script and then calls drukuj(); the script has to exist beforehand, because it
// answers the print dialog while the command is still running.
class TestDrukowanie : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    std::unique_ptr<QTemporaryDir> pliki;
    std::unique_ptr<PseudoDrukarka> drukarka;

    TForm1 &okno() { return *s.okno; }
    QString plik(const QString &nazwa) const { return pliki->filePath(nazwa); }

    // Writes the lines as UTF-8, each ended by CR LF, and opens the file in a tab. An empty list
    // gives a file of zero bytes.
    void otworz(const QString &sciezka, const QStringList &linie)
    {
        QByteArray tresc;
        for (const QString &l : linie)
            tresc += l.toUtf8() + "\r\n";
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(tresc) == tresc.size());
        // Closing flushes the buffered bytes; otherwise the editor could read an incomplete file.
        f.close();
        // A file without a declaration asks for its code page: UTF-8.
        test::SkryptDialogow kodowanie;
        kodowanie.skrypt = [](QDialog *d) {
            if (auto *f = qobject_cast<TForm13 *>(d))
                f->Button1->click();
        };
        QCOMPARE(otworz_plik_w_karcie(okno(), sciezka), WynikOtwarcia::Otwarty);
        // A modified document would bring up the question about saving before the print dialog,
        // and the tests that count dialogs and messages would fail.
        QVERIFY(!okno().aktywny_edytor()->Modified());
    }
    void drukuj() { okno().uruchom(QStringLiteral("MenuItem61Click"), okno().pozycja(QStringLiteral("MenuItem61"))); }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        pliki = std::make_unique<QTemporaryDir>();
        QVERIFY(pliki->isValid());
        // Needs the temporary folder, since plik() builds the path inside it.
        drukarka = std::make_unique<PseudoDrukarka>(plik(QStringLiteral("wydruk.pdf")));
    }
    void cleanup()
    {
        // The printer layer goes back first, then the window closes while the folder of its
        // documents still exists, and the folder is removed last. The reset does nothing if the
        // test has already dropped the printer.
        drukarka.reset();
        s.zamknij();
        pliki.reset();
    }

    // Each row holds a raw error and its text from two separate tables. The print table knows both
    // wordings of a pair, such as "Printer printing" and "Printer is printing"; where "lista"
    // repeats the English text, the table for the printer list does not know that wording.
    void tabele_bledow_data()
    {
        QTest::addColumn<QString>("blad");
        QTest::addColumn<QString>("drukowanie");
        QTest::addColumn<QString>("lista");
        QTest::newRow("in use") << "Printer printing" << "Drukarka w użyciu." << "Drukarka drukuje.";
        QTest::newRow("is printing") << "Printer is printing" << "Drukarka w użyciu." << "Printer is printing";
        QTest::newRow("not printing") << "Printer not printing" << "Drukarka nie drukuje." << "Drukarka nie drukuje.";
        QTest::newRow("is not printing") << "Printer is not printing" << "Drukarka nie drukuje."
                                         << "Printer is not printing";
        QTest::newRow("none found") << "No printers found" << "Nie znaleziono żadnej drukarki."
                                    << "No printers found";
        QTest::newRow("no printer found") << "No printer found" << "Nie znaleziono żadnej drukarki."
                                          << "Nie znaleziono żadnej drukarki.";
        QTest::newRow("default") << "Unable to set default printer" << "Nie można wybrać drukarki domyślnej."
                                 << "Nie można wybrać drukarki domyślnej.";
        QTest::newRow("none defined") << "No printers defined" << "Nie znaleziono żadnej drukarki."
                                      << "Nie znaleziono żadnej drukarki.";
        QTest::newRow("doesn't exist") << "Printer \"Biuro 2\" doesn't exist"
                                       << "Drukarka 'Biuro 2' nie została znaleziona."
                                       << "Printer \"Biuro 2\" doesn't exist";
        // The name moves from double to single quotes, and what follows it, here "(index 3)", is
        // lost.
        QTest::newRow("doesn't exists") << "Printer \"HP\" doesn't exists (index 3)"
                                        << "Drukarka 'HP' nie została znaleziona."
                                        << "Drukarka 'HP' nie została znaleziona.";
        // An error that neither table knows comes back unchanged.
        QTest::newRow("other") << "Out of paper" << "Out of paper" << "Out of paper";
    }
    void tabele_bledow()
    {
        QFETCH(QString, blad);
        QFETCH(QString, drukowanie);
        QFETCH(QString, lista);
        QCOMPARE(komunikat_bledu_drukowania(blad), drukowanie);
        QCOMPARE(komunikat_bledu_listy_drukarek(blad), lista);
    }

    void strony_wydruku_data()
    {
        QTest::addColumn<int>("linie");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QList<int>>("koniec_stron");  // last line of each page
        QTest::newRow("64 on A4") << 64 << false << QList<int>{64};
        QTest::newRow("65 on A4") << 65 << false << QList<int>{64, 65};
        QTest::newRow("65 on Letter") << 65 << true << QList<int>{62, 65};
        // An empty document still prints one page, which carries the title alone.
        QTest::newRow("no lines") << 0 << false << QList<int>{0};
    }
    void strony_wydruku()
    {
        QFETCH(int, linie);
        QFETCH(bool, letter);
        QFETCH(QList<int>, koniec_stron);
        if (letter)
            drukarka->rozmiar = QPageSize(QPageSize::Letter);
        const QString sciezka = plik(QStringLiteral("tekst.txt"));
        otworz(sciezka, wiersze(1, linie));
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm25 *>(d);
            QVERIFY(f);
            // The list is filled after the dialog appears, so the script lets events run until the
            // entry is there. Clicking earlier would print with index -1 instead of the 0 checked
            // below.
            QTRY_COMPARE(f->ComboBox1->count(), 1);
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Pseudo PDF"));
            f->Button1->click();
        };
        drukuj();
        // Also proves that the script ran; its own checks would otherwise be skipped unnoticed.
        QCOMPARE(dialogi.pokazane, 1);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        QCOMPARE(drukarka->indeks, 0);
        const QString pdf = drukarka->pdf;
        QCOMPARE(pole_pdfinfo(pdf, QStringLiteral("Pages")), QString::number(koniec_stron.size()));
        // The suggested title is the full path. It arrives whole only up to 80 characters, so the
        // temporary folder's path has to be short.
        QCOMPARE(pole_pdfinfo(pdf, QStringLiteral("Title")), sciezka);
        int od = 1;
        for (int n = 0; n < koniec_stron.size(); ++n) {
            QStringList oczekiwane = wiersze(od, koniec_stron.at(n));
            if (n == 0)
                oczekiwane.prepend(sciezka);
            QCOMPARE(strona(pdf, n + 1), oczekiwane);
            od = koniec_stron.at(n) + 1;
        }
        // The title in the bold face of the editor's font, the lines in its
        // regular face.
        const QString czcionki = uruchom(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(czcionki.contains(QStringLiteral("Bold")), qPrintable(czcionki));
        // Two entries are the bold and the regular face. Without lines only the title is printed,
        // so the regular face need not occur.
        if (linie > 0)
            QVERIFY2(czcionki.count(QStringLiteral("Mono")) >= 2, qPrintable(czcionki));
    }

    void tytul_wydruku_data()
    {
        QTest::addColumn<int>("dlugosc");
        QTest::newRow("80 characters") << 80;
        QTest::newRow("81 characters") << 81;
    }
    void tytul_wydruku()
    {
        QFETCH(int, dlugosc);
        const QString folder = plik(QStringLiteral("żółw"));
        QVERIFY(QDir().mkpath(folder));
        // Takes off the slash (1) and ".txt" (4). With a folder path of 30 characters and a length
        // of 81, 46 letters remain. The Polish letters take two bytes each in UTF-8, so a limit
        // counted in bytes would cut the title too early.
        const int reszta = dlugosc - liczba_znakow(folder) - 1 - 4;
        QVERIFY(reszta > 0);
        const QString sciezka = folder + QLatin1Char('/') + QString(reszta, QChar(u'ś')) + QStringLiteral(".txt");
        QCOMPARE(liczba_znakow(sciezka), dlugosc);
        otworz(sciezka, {QStringLiteral("a")});
        // A path of 80 characters stays whole; one of 81 loses its last "t".
        const QString tytul = sciezka.left(80);
        QString w_oknie;
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [&w_oknie](QDialog *d) {
            auto *f = qobject_cast<TForm25 *>(d);
            w_oknie = f->Edit1->text();
            QCOMPARE(f->Edit1->selectedText(), w_oknie);
            f->Button1->click();
        };
        drukuj();
        QCOMPARE(w_oknie, tytul);
        QCOMPARE(pole_pdfinfo(drukarka->pdf, QStringLiteral("Title")), tytul);
        QCOMPARE(strona(drukarka->pdf, 1).value(0), tytul);
        if (dlugosc == 80) {
            QVERIFY(s.komunikaty->teksty().isEmpty());
        } else {
            // The warning does not stop the print: the shortened title was already found in the
            // PDF above.
            QCOMPARE(s.komunikaty->teksty(),
                     QStringList{QStringLiteral("Tytuł wydruku był za długi i został obcięty do 80 znaków.")});
            QCOMPARE(s.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONWARNING));
        }
    }

    // The script clicks without waiting for the list, so the print goes out with index -1. The
    // title typed in the dialog also has to remain in the window's print state afterwards.
    void tytul_z_okna_i_drukarka_domyslna_przed_lista()
    {
        otworz(plik(QStringLiteral("a.txt")), {QStringLiteral("tekst")});
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm25 *>(d);
            f->Edit1->setText(QStringLiteral("Mój wydruk"));
            f->Button1->click();
        };
        drukuj();
        QCOMPARE(drukarka->indeks, -1);
        QCOMPARE(pole_pdfinfo(drukarka->pdf, QStringLiteral("Title")), QStringLiteral("Mój wydruk"));
        QCOMPARE(drukowanie(okno()).tytul_wydruku, QStringLiteral("Mój wydruk"));
    }

    void nic_nie_drukuje_data()
    {
        QTest::addColumn<QString>("przypadek");
        QTest::addColumn<QStringList>("komunikaty");
        const QString zapisz = QStringLiteral(
            "Przed wykonaniem wybranej operacji należy zapisać dokument.\r\nCzy chcesz teraz zapisać "
            "dokument?\r\nJeżeli wybierzesz 'Nie' uruchamianie wybranej operacji zostanie anulowane.");
        QTest::newRow("Zamknij") << "zamknij" << QStringList();
        QTest::newRow("No to long lines")
            << "dlugie" << QStringList{QStringLiteral("Wiersze zawierające więcej niż 80 znaków zostaną na "
                                                      "wydruku obcięte.\r\nCzy chcesz kontynuować?")};
        QTest::newRow("unsaved changes, No") << "zmiany" << QStringList{zapisz};
        QTest::newRow("untitled, No") << "bez nazwy" << QStringList{zapisz};
    }
    void nic_nie_drukuje()
    {
        QFETCH(QString, przypadek);
        QFETCH(QStringList, komunikaty);
        // The second line has 81 characters, one above the limit, in every case with a file. The
        // question about it comes only after Button1: "zamknij" never reaches it, and "zmiany"
        // stops earlier at the question about saving.
        if (przypadek != QLatin1String("bez nazwy"))
            otworz(plik(QStringLiteral("a.txt")), {QStringLiteral("krótki"), QString(81, QChar(u'ł'))});
        if (przypadek == QLatin1String("zmiany"))
            okno().aktywny_edytor()->setSelText(QStringLiteral("x"));
        // Answers every question with No.
        s.komunikaty->ustaw_domyslna(platform::IDNO);
        test::SkryptDialogow dialogi;
        dialogi.skrypt = [przypadek](QDialog *d) {
            auto *f = qobject_cast<TForm25 *>(d);
            (przypadek == QLatin1String("zamknij") ? f->Button2 : f->Button1)->click();
        };
        drukuj();
        QCOMPARE(s.komunikaty->teksty(), komunikaty);
        QVERIFY(!QFile::exists(drukarka->pdf));
        // The question about saving comes before the dialog, so after No the dialog is not shown
        // at all; the other two cases show it once.
        QCOMPARE(dialogi.pokazane, int(przypadek == QLatin1String("zamknij") || przypadek == QLatin1String("dlugie")));
    }

    void bledy_drukarki_data()
    {
        QTest::addColumn<QString>("przypadek");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("no print queue") << "brak" << "Nie znaleziono żadnej drukarki.";
        QTest::newRow("printer gone") << "znikla" << "Drukarka 'Zniknięta' nie została znaleziona.";
        QTest::newRow("job cannot begin") << "poczatek" << "Drukarka nie drukuje.";
    }
    void bledy_drukarki()
    {
        QFETCH(QString, przypadek);
        QFETCH(QString, komunikat);
        otworz(plik(QStringLiteral("a.txt")), {QStringLiteral("tekst")});
        if (przypadek == QLatin1String("poczatek")) {
            // The folder does not exist, so the PDF cannot be created and the job fails at its
            // start.
            drukarka->pdf = plik(QStringLiteral("nie/ma/folderu.pdf"));
        } else {
            // The system's own printers.
            drukarka.reset();
            // Both remaining cases expect messages that depend on a system without printers;
            // "poczatek" runs on any machine.
            if (!QPrinterInfo::availablePrinterNames().isEmpty())
                QSKIP("this machine has printers");
        }
        test::SkryptDialogow dialogi;
        bool zamkniety = false;
        dialogi.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm25 *>(d);
            if (przypadek == QLatin1String("brak")) {
                // Without a print queue the dialog closes by itself. If it does not, the macro
                // leaves the script here and zamkniety stays false, which is checked after the
                // print.
                QTRY_VERIFY(!f->isVisible());
                zamkniety = true;
                return;
            }
            if (przypadek == QLatin1String("znikla")) {
                // With the timer stopped, its handler cannot change the list any more, and the
                // invented name stays selected for the click.
                f->Timer1->stop();
                f->ComboBox1->addItem(QStringLiteral("Zniknięta"));
                f->ComboBox1->setCurrentIndex(0);
            }
            f->Button1->click();
        };
        drukuj();
        QCOMPARE(s.komunikaty->teksty(), QStringList{komunikat});
        QCOMPARE(s.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(s.komunikaty->ostatni().tytul, QStringLiteral("Marlune"));
        if (przypadek == QLatin1String("brak")) {
            QVERIFY(zamkniety);
            QCOMPARE(s.komunikaty->ostatni().wlasciciel, drukowanie(okno()).Form25());
        }
        // Uses the path given in init() and not drukarka->pdf, because drukarka is null in the
        // cases with the system's printers.
        QVERIFY(!QFile::exists(plik(QStringLiteral("wydruk.pdf"))));
    }

    void polecenie_jest_zwiazane()
    {
        // The list may name other handlers without failing this test; only the print command must
        // be missing from it.
        const QStringList wolne = okno().rejestr.niezwiazane(okno().uzyte_obslugi());
        QVERIFY(!wolne.contains(QStringLiteral("MenuItem61Click")));
    }
};

MARLUNE_TEST_MAIN(TestDrukowanie)
#include "test_drukowanie.moc"
