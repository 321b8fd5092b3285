// Renaming, trashing and protecting the active tab's file on real files in
// a temporary folder (the trash under a temporary XDG_DATA_HOME), copying
// its name, and the checks of the name dialog in both its modes.
#include "ProgramTestow.h"

#include "WspolneDodatki.h"

#include "Czytnik.h"
#include "PetlaOkna.h"

#include "documents/OperacjePlikowe.h"
#include "documents/Wewnetrzne.h"

#include <QClipboard>
#include <QGuiApplication>

#include <sys/stat.h>

namespace {

// Gives the permission bits with the file type masked off, so a plain file whose st_mode is
// 0100644 yields 0644. A failed stat() yields 0, which the tests expect for no file, so a missing
// file fails the comparison instead of passing unnoticed. Symbolic links are followed to their
// target.
mode_t tryb(const QString &sciezka)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// An environment value for the length of a scope.
struct Zmienna {
    // The name is kept as a copy, so the destructor does not depend on the caller's pointer. byla
    // is needed beside stara because qgetenv() returns an empty array both for an unset variable
    // and for one set to nothing.
    QByteArray nazwa, stara;
    bool byla;
    // The members are initialised in the order of their declaration and before the body runs, so
    // the old value is read before qputenv() replaces it.
    Zmienna(const char *n, const QByteArray &wartosc) : nazwa(n), stara(qgetenv(n)), byla(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, wartosc);
    }
    // Puts the old state back, removing the variable if it was not set before. As a destructor it
    // also runs when a failed QCOMPARE or QVERIFY returns early from a test, so the next test does
    // not inherit the changed environment.
    ~Zmienna()
    {
        if (byla)
            qputenv(nazwa.constData(), stara);
        else
            qunsetenv(nazwa.constData());
    }
};

} // namespace

// Drives a whole TForm1 with scripted answers in place of a user. A test opens files through
// otworz(), queues the texts and button answers, triggers a menu item or a named handler, and then
// compares the messages shown, the files on disk and the form's per-tab lists. Answers must be
// queued before the trigger, because the checks right after it expect the dialogs to be over.
class TestOperacjePlikowe : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<test::OdpowiedziDialogow> dialogi_;
    std::unique_ptr<test::OdpowiedziNazw> nazwy_;
    // Grows on each init(), which Qt Test calls for every data row too, so the six rows of
    // zmiana_nazwy work in six separate folders, f1, f2 and so on, inside one temporary directory.
    int licznik_ = 0;

    // A fresh folder for each test, so that names never collide.
    QString folder_;
    QString sciezka(const QString &nazwa) const { return folder_ + QLatin1Char('/') + nazwa; }
    // Writes the file, opens it in a tab and returns its full path. An empty string means that the
    // write, the opening or the wait for the menu failed. The file is written first, so content
    // already at that path is replaced by tresc.
    QString otworz(const QString &nazwa, const QByteArray &tresc = "<p>treść</p>\r\n")
    {
        const QString s = sciezka(nazwa);
        if (!test::zapisz(s, tresc) || otworz_plik_w_karcie(*okno_, s) != marlune::WynikOtwarcia::Otwarty)
            return QString();
        // The file items follow the tab on the next turn of the event loop,
        // before the user can give them.
        if (!QTest::qWaitFor([this] { return test::poz(*okno_, "MenuItem746")->isEnabled(); },
                             ::marlune::testy::limit_ms(5000)))
            return QString();
        return s;
    }
    // Edits through the selection, then refreshes the form's state at once instead of leaving it
    // to the event loop, so a caption or menu item used on the next line already reflects the
    // change.
    void zmien_tekst()
    {
        okno_->aktywny_edytor()->setSelText(QStringLiteral("nowe "));
        marlune::dokumenty::odswiez_stan(*okno_);
    }

private slots:
    // Runs once, before the first init(). The directory belongs to the test object, so the folders
    // of all tests stay until that object is destroyed.
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    // The message recorder and the dialog answers are made before the form, so they are already in
    // place while it is constructed.
    void init()
    {
        folder_ = katalog_.filePath(QStringLiteral("f%1").arg(++licznik_));
        QVERIFY(QDir().mkpath(folder_));
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<test::OdpowiedziDialogow>();
        nazwy_ = std::make_unique<test::OdpowiedziNazw>();
        okno_ = std::make_unique<TForm1>();
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init(): the form goes first, while the objects
        // that answer its dialogs and record its messages still exist.
        okno_.reset();
        nazwy_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }

    // --- rename ------------------------------------------------------------

    void zmiana_nazwy_data()
    {
        QTest::addColumn<QString>("stara");
        QTest::addColumn<bool>("zmiany");
        QTest::addColumn<QString>("nowa");
        // The expected tab caption, not the file name. A leading '*' marks unsaved changes and an
        // ampersand is doubled, since a single one would be taken as a shortcut mark: "Q&A.html"
        // is shown as "Q&&A.html".
        QTest::addColumn<QString>("podpis");
        QTest::newRow("zwykła") << "a.html" << false << "b.html" << "b.html";
        QTest::newRow("z niezapisanymi zmianami") << "a.html" << true << "b.html" << "*b.html";
        QTest::newRow("z ampersandem") << "R&D.html" << false << "Q&A.html" << "Q&&A.html";
        QTest::newRow("na PHP zostaje HTML") << "a.html" << false << "a.php" << "a.php";
        // The blanks at both ends must survive, in the caption as in the path on disk: the rename
        // does not trim what was typed.
        QTest::newRow("polskie litery i spacje") << "a.html" << false << " żółw ąę.html " << " żółw ąę.html ";
        // A caption cannot tell this name from a modified "x.html".
        QTest::newRow("gwiazdka na początku nazwy") << "*x.html" << false << "y.html" << "y.html";
    }
    // Checks that a rename moves the file and updates the tab's path, the current file, the window
    // title and the caption, while the document itself is left alone. Unsaved changes stay
    // unsaved.
    void zmiana_nazwy()
    {
        QFETCH(QString, stara);
        QFETCH(bool, zmiany);
        QFETCH(QString, nowa);
        QFETCH(QString, podpis);
        TForm1 &o = *okno_;
        const QByteArray tresc = "<!DOCTYPE html>\r\n<p>x</p>\r\n";
        const QString s = otworz(stara, tresc);
        QVERIFY(!s.isEmpty());
        // Taken before the rename for the comparison at the end. In the row from "a.html" to
        // "a.php" they show that the new extension does not switch the kind or language of the
        // open document.
        const QString rodzaj = o.rodzaj_dokumentu;
        const QString jezyk = o.jezyk_kart.at(0);
        if (zmiany)
            zmien_tekst();
        // Read after the optional edit, so in the modified row it differs from tresc. The file
        // under the new name must still hold tresc, and the editor this text: renaming does not
        // save.
        const QString tekst = o.aktywny_edytor()->Text();
        nazwy_->teksty = {nowa};
        test::poz(o, "MenuItem757")->trigger();
        QCOMPARE(nazwy_->tytuly, QStringList({"Zmiana nazwy pliku"}));
        // The dialog starts with the bare file name. For "*x.html" the star has to be there, as it
        // is part of the name and not the mark of a modified document.
        QCOMPARE(nazwy_->teksty_startowe, QStringList({stara}));
        QCOMPARE(komunikaty_->teksty(), QStringList());
        const QString nowa_sciezka = sciezka(nowa);
        QVERIFY(!QFileInfo::exists(s));
        QCOMPARE(test::czytaj(nowa_sciezka), tresc);
        QCOMPARE(o.sciezki_kart.at(0), nowa_sciezka);
        QCOMPARE(o.biezacy_plik, nowa_sciezka);
        QCOMPARE(o.windowTitle(), QStringLiteral("Marlune - ") + nowa_sciezka);
        QCOMPARE(test::podpis(o), podpis);
        QCOMPARE(o.aktywny_edytor()->Text(), tekst);
        QCOMPARE(o.aktywny_edytor()->Modified(), zmiany);
        // The document keeps its kind and language; the recent list its old path.
        QCOMPARE(o.rodzaj_dokumentu, rodzaj);
        QCOMPARE(o.jezyk_kart.at(0), jezyk);
        QCOMPARE(o.dokumenty->lista_ostatnio_otwieranych[0], s);
    }

    // A screen reader changes the document while the new name is asked for
    // (its editable text passes the dialog): the renamed tab still shows
    // the document as modified.
    void zmiana_nazwy_i_edycja_w_oknie()
    {
        TForm1 &o = *okno_;
        const QString s = otworz(QStringLiteral("a.html"));
        QVERIFY(!s.isEmpty());
        test::Czytnik czytnik;
        // Starts false and is set only inside the callback, so the later check fails both when the
        // insertion is refused and when the dialog never ran the callback.
        bool przyjete = false;
        // The callback runs while the name dialog is open, after the rename has begun and before
        // it has its answer. State remembered before the dialog would miss this edit, and the
        // caption would come out as "b.html" instead of "*b.html".
        test::WPetliDialogow w_oknie([&](QDialog *) {
            przyjete = czytnik.wstaw(o.aktywny_edytor(), 0, QStringLiteral("<p>czytnik</p>\r\n"));
        });
        nazwy_->teksty = {QStringLiteral("b.html")};
        test::poz(o, "MenuItem757")->trigger();
        QCOMPARE(w_oknie.pokazane(), 1);
        QVERIFY(przyjete);
        QCOMPARE(o.sciezki_kart.at(0), sciezka(QStringLiteral("b.html")));
        QVERIFY(o.aktywny_edytor()->Text().startsWith(QStringLiteral("<p>czytnik</p>")));
        QVERIFY(o.aktywny_edytor()->Modified());
        QCOMPARE(test::podpis(o), QStringLiteral("*b.html"));
    }

    // After the editor's own rename the file under the new name is the one
    // the editor knows: a save asks nothing while its bytes are those
    // known, and a change by another program is asked about as such, never
    // as a name that leads to another file now (also for a document opened
    // through a symbolic link, the link renamed).
    void zapis_po_zmianie_nazwy_data()
    {
        QTest::addColumn<bool>("dowiazanie");
        QTest::addColumn<bool>("inny_program");
        QTest::newRow("bez zmian") << false << false;
        QTest::newRow("zmieniony przez inny program") << false << true;
        QTest::newRow("dowiązanie, bez zmian") << true << false;
        QTest::newRow("dowiązanie, zmieniony przez inny program") << true << true;
    }
    void zapis_po_zmianie_nazwy()
    {
        QFETCH(bool, dowiazanie);
        QFETCH(bool, inny_program);
        TForm1 &o = *okno_;
        // The content declares utf-8, and the saved file is later compared byte for byte with the
        // editor's UTF-8 text.
        const QByteArray tresc = "<meta charset=\"utf-8\">\r\n<p>x</p>\r\n";
        const QString cel = sciezka(QStringLiteral("cel.html"));
        QString a;
        if (dowiazanie) {
            QVERIFY(test::zapisz(cel, tresc));
            a = sciezka(QStringLiteral("a.html"));
            // The link target is relative, so it is resolved in the link's own folder and still
            // leads to cel.html after the link is renamed there. This branch does not use
            // otworz(), which would write to the path before opening it.
            QVERIFY(QFile::link(QStringLiteral("cel.html"), a));
            QCOMPARE(otworz_plik_w_karcie(o, a), marlune::WynikOtwarcia::Otwarty);
        } else {
            a = otworz(QStringLiteral("a.html"), tresc);
        }
        nazwy_->teksty = {QStringLiteral("b.html")};
        test::poz(o, "MenuItem757")->trigger();
        const QString b = sciezka(QStringLiteral("b.html"));
        QCOMPARE(o.biezacy_plik, b);
        // The file that holds the bytes. Renaming a link moves only the link, so with a link the
        // content stays in cel.html and a save through b.html must arrive there. Without one the
        // file itself is now b.html.
        const QString plik = dowiazanie ? cel : b;
        QByteArray na_dysku = tresc;
        if (inny_program) {
            // Appending changes both the length and the bytes, so the file can no longer pass for
            // the version the editor knows.
            na_dysku += "<p>inny program</p>\r\n";
            QVERIFY(test::zapisz(plik, na_dysku));
        }
        zmien_tekst();
        komunikaty_->wyczysc();
        // Queued for every row but needed only where a question is expected. The messages are
        // cleared just before it, so the counts below cover the save alone.
        komunikaty_->odpowiadaj({platform::IDNO});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        if (!inny_program) {
            QCOMPARE(komunikaty_->teksty(), QStringList());
            // No question was asked and the edited text reached the disk, in the link rows through
            // the link.
            QCOMPARE(test::czytaj(plik), o.aktywny_edytor()->bajty_utf8().toByteArray());
            return;
        }
        QCOMPARE(komunikaty_->teksty().size(), 1);
        const QString pytanie = komunikaty_->teksty().at(0);
        QVERIFY(pytanie.startsWith(QStringLiteral("Plik '") + b + QStringLiteral("' został zmieniony przez inny program")));
        QVERIFY2(!pytanie.contains(QStringLiteral("prowadzi teraz do innego pliku")), qPrintable(pytanie));
        // The answer was No, so the other program's version must remain untouched.
        QCOMPARE(test::czytaj(plik), na_dysku);
    }

    // The one-byte contents "A" and "B" show that a refused rename neither overwrites the existing
    // file nor swaps the two. The tab keeps its old path and an unmodified caption.
    void zmiana_nazwy_na_istniejaca()
    {
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("a.html"), "A");
        QVERIFY(test::zapisz(sciezka(QStringLiteral("b.html")), "B"));
        nazwy_->teksty = {QStringLiteral("b.html")};
        test::poz(o, "MenuItem746")->trigger();
        QCOMPARE(komunikaty_->teksty(),
                 QStringList({"Nie można zmienić nazwy pliku 'a.html' na 'b.html'.\r\nPlik o takiej nazwie już istnieje."}));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(test::czytaj(a), QByteArray("A"));
        QCOMPARE(test::czytaj(sciezka(QStringLiteral("b.html"))), QByteArray("B"));
        QCOMPARE(o.sciezki_kart.at(0), a);
        QCOMPARE(test::podpis(o), QStringLiteral("a.html"));
    }

    void zmiana_nazwy_bez_skutku_data()
    {
        QTest::addColumn<QStringList>("odpowiedzi"); // empty: "Anuluj"
        // A name that differs only in case counts as no change: there is no rename and no message,
        // just as for the identical name.
        QTest::newRow("inna wielkość liter") << QStringList({"A.HTML"});
        QTest::newRow("ta sama nazwa") << QStringList({"a.html"});
        QTest::newRow("anulowane") << QStringList();
    }
    void zmiana_nazwy_bez_skutku()
    {
        QFETCH(QStringList, odpowiedzi);
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("a.html"));
        nazwy_->teksty = {odpowiedzi.begin(), odpowiedzi.end()};
        test::poz(o, "MenuItem746")->trigger();
        QCOMPARE(nazwy_->pokazane, 1);
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QVERIFY(QFileInfo::exists(a));
        // Lists the whole folder instead of asking about one path, so a file renamed to "A.HTML"
        // or an extra copy beside the original would both be noticed.
        QCOMPARE(QDir(folder_).entryList(QDir::Files), QStringList({"a.html"}));
        QCOMPARE(o.sciezki_kart.at(0), a);
    }

    // The file vanishes between the opening and the rename. The dialog is still answered, the
    // failure is reported once, and the tab keeps its old path. Only the start of the message is
    // compared, with the check that it does not blame an existing file of the new name.
    void zmiana_nazwy_usunietego_pliku()
    {
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("a.html"));
        QVERIFY(QFile::remove(a));
        nazwy_->teksty = {QStringLiteral("b.html")};
        test::poz(o, "MenuItem746")->trigger();
        QCOMPARE(komunikaty_->teksty().size(), 1);
        QVERIFY(komunikaty_->teksty().at(0).startsWith(
            QStringLiteral("Nie można zmienić nazwy pliku 'a.html' na 'b.html'.\r\n")));
        QVERIFY(!komunikaty_->teksty().at(0).contains(QStringLiteral("już istnieje")));
        QCOMPARE(o.sciezki_kart.at(0), a);
    }

    void bez_pliku_nic_sie_nie_dzieje_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const char *n : {"MenuItem746Click", "MenuItem747Click", "MenuItem976Click", "MenuItem525Click",
                              "MenuItem653Click"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    // The handlers are called by name, which bypasses the disabled menu items, so each has to cope
    // by itself with a document that has no file.
    void bez_pliku_nic_sie_nie_dzieje()
    {
        QFETCH(QString, obsluga);
        TForm1 &o = *okno_;
        // A known text on the clipboard reveals a handler that copies something, or empties it,
        // although there is no file name to copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("bez zmian"));
        zmien_tekst(); // "*Bez nazwy"
        QVERIFY(o.uruchom(obsluga, &o));
        QCOMPARE(nazwy_->pokazane, 0);
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bez zmian"));
        QCOMPARE(liczba_dokumentow(o), 1);
    }

    // --- the name dialog -------------------------------------------------------

    void okno_nazwy_data()
    {
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("tekst");
        // The session names the dialog is told exist already. They matter only in the rows about a
        // duplicate name.
        QTest::addColumn<QStringList>("sesje");
        QTest::addColumn<int>("odpowiedz"); // to a replace question
        QTest::addColumn<QString>("komunikat"); // empty: accepted
        const QString plik = QStringLiteral("Zmiana nazwy pliku");
        const QString zapis = QStringLiteral("Zapisywanie bieżącej sesji");
        const QString zmiana = QStringLiteral("Zmiana nazwy sesji");
        const QString znaki = QStringLiteral("Nieprawidłowa nazwa pliku.\r\nNazwa pliku nie może zawierać znaków: "
                                             "\\ / : * ? \" < > |");
        QTest::newRow("plik: pusty") << plik << "" << QStringList() << 0 << "Nie podano nazwy pliku.";
        QTest::newRow("plik: same odstępy") << plik << " \t " << QStringList() << 0 << "Nie podano nazwy pliku.";
        // The placeholder name of an unsaved document is refused whatever its letter case.
        QTest::newRow("plik: Bez nazwy") << plik << "bez NAZWY" << QStringList() << 0 << "Nieprawidłowa nazwa pliku.";
        QTest::newRow("plik: ukośnik") << plik << "a/b.html" << QStringList() << 0 << znaki;
        QTest::newRow("plik: dwukropek") << plik << "a:b.html" << QStringList() << 0 << znaki;
        QTest::newRow("plik: gwiazdka") << plik << "*.html" << QStringList() << 0 << znaki;
        QTest::newRow("plik: dobra") << plik << " strona (2).html" << QStringList() << 0 << "";
        QTest::newRow("sesja: pusta") << zapis << "  " << QStringList() << 0 << "Nie podano nazwy sesji.";
        QTest::newRow("sesja: auto") << zapis << "Auto" << QStringList() << 0
                                     << "Nazwa \"auto\" jest zastrzeżona dla sesji tworzonej automatycznie podczas "
                                        "zamykania programu.\r\nProszę podać inną nazwę.";
        QTest::newRow("sesja: podkreślenie") << zapis << "moja_sesja" << QStringList() << 0
                                            << "Nazwa sesji nie może zawierać znaku '_'.";
        // A colon is accepted in a session name, while the same character in a file name is
        // refused a few rows above. The two modes have separate rules.
        QTest::newRow("sesja: data i numer") << zapis << "2024-05-01 12:30 (2)" << QStringList() << 0 << "";
        QTest::newRow("sesja: polskie litery") << zmiana << "Zażółć gęślą jaźń ŁÓDŹ" << QStringList() << 0 << "";
        // The typed name and the existing one differ only in case, Polish letters included, and
        // still count as the same. When renaming a session a duplicate is refused outright. When
        // saving a new one, as in the next two rows, the user is asked whether to replace it.
        QTest::newRow("sesja: istniejąca przy zmianie nazwy")
            << zmiana << "łÓDŹ" << QStringList({"", "Łódź"}) << 0
            << "Sesja o takiej nazwie już istnieje.\r\nProszę podać inną nazwę.";
        QTest::newRow("sesja: zastąpić, nie") << zapis << "praca" << QStringList({"PRACA"}) << int(platform::IDNO)
                                              << "Sesja o takiej nazwie już istnieje.\r\nCzy chcesz ją zastąpić?";
        QTest::newRow("sesja: zastąpić, tak") << zapis << "praca" << QStringList({"PRACA"}) << int(platform::IDYES)
                                              << "Sesja o takiej nazwie już istnieje.\r\nCzy chcesz ją zastąpić?";
    }
    void okno_nazwy()
    {
        QFETCH(QString, tytul);
        QFETCH(QString, tekst);
        QFETCH(QStringList, sesje);
        QFETCH(int, odpowiedz);
        QFETCH(QString, komunikat);
        TForm43 *d = dokumenty_dodatki(*okno_).Form43();
        // The dialog asks for the session names through this function. It holds its own copy of
        // the list from the data row.
        d->nazwy_sesji = [sesje] { return sesje; };
        const bool plik = tytul == TForm43::TYTUL_PLIKU;
        // The mode follows from the title in the data row: the file title gives Plik, the session
        // rename title gives ZmienianaSesja, and any other title gives NowaSesja.
        const TForm43::Nazywane co = plik                                  ? TForm43::Nazywane::Plik
                                     : tytul == TForm43::TYTUL_ZMIANY_SESJI ? TForm43::Nazywane::ZmienianaSesja
                                                                           : TForm43::Nazywane::NowaSesja;
        d->przygotuj(co, tytul, QStringLiteral("Nazwa"), plik ? 254 : 100, QStringLiteral("stara"));
        d->show();
        // The dialog counts as cancelled from the moment it is shown. Only an accepted name clears
        // the flag, so closing it in another way needs no handling of its own.
        QVERIFY(d->okno_anulowane);
        QCOMPARE(d->Edit1->selectedText(), QStringLiteral("stara"));
        d->Edit1->setText(tekst);
        if (odpowiedz)
            komunikaty_->odpowiadaj({odpowiedz});
        d->Button1->click();
        // A name passes when there is no message, or when the message was the replace question and
        // the answer Yes. "praca" with IDNO therefore gives false, and the dialog must stay open
        // for another try, while IDYES gives true and closes it.
        const bool przyjeta = komunikat.isEmpty() || odpowiedz == platform::IDYES;
        QCOMPARE(!d->okno_anulowane, przyjeta);
        QCOMPARE(d->isVisible(), !przyjeta);
        QCOMPARE(komunikaty_->teksty(), komunikat.isEmpty() ? QStringList() : QStringList({komunikat}));
        if (odpowiedz)
            QCOMPARE(okno_->odpowiedz_komunikatu, odpowiedz);
        // The name is taken as typed, blanks included.
        QCOMPARE(d->Edit1->text(), tekst);
        // Closes the dialog in the rows where it stayed open after a refusal. In the accepted rows
        // it is already hidden and must remain so.
        d->Button2->click();
        QVERIFY(!d->isVisible());
    }

    void poprawna_nazwa_pliku_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("poprawna");
        QTest::newRow("pusta") << "" << false;
        // One row for each forbidden character, placed inside an otherwise good name: the colon
        // gives "a:b". The character itself is the name of the row.
        for (const char *z : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(z) << QStringLiteral("a%1b").arg(QLatin1String(z)) << false;
        // Dots and blanks alone pass this check. The blank-only name is turned down by the
        // dialog's own test in okno_nazwy, with a different message.
        QTest::newRow("kropki i odstępy") << " .. " << true;
        QTest::newRow("polska") << "źdźbło.html" << true;
    }
    void poprawna_nazwa_pliku()
    {
        QFETCH(QString, nazwa);
        QFETCH(bool, poprawna);
        QCOMPARE(dokumenty_dodatki(*okno_).Form43()->poprawna_nazwa_pliku(nazwa), poprawna);
        // The trace entry is expected after a good and a bad name alike, so it records the call
        // and not its result.
        QCOMPARE(okno_->slad_polecen[0], QStringLiteral("43:1"));
    }

    // --- delete ------------------------------------------------------------

    void usuniecie_do_kosza()
    {
        TForm1 &o = *okno_;
        // Must stay in scope until the trash has been checked. The variable decides where the
        // trash lies, and without it the test would use the trash of the account it runs under.
        const Zmienna dane("XDG_DATA_HOME", (folder_ + QStringLiteral("/dane")).toUtf8());
        // Opened first, so that b.html is the active tab when the delete is triggered and one tab
        // is left to show that only the right one was closed.
        otworz(QStringLiteral("a.html"));
        const QString b = otworz(QStringLiteral("b.html"), "B");
        komunikaty_->odpowiadaj({platform::IDYES});
        test::poz(o, "MenuItem758")->trigger();
        QCOMPARE(komunikaty_->teksty(), QStringList({QStringLiteral("Czy na pewno usunąć plik '") + b + "'?"}));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        QVERIFY(!QFileInfo::exists(b));
        const QString kosz = folder_ + QStringLiteral("/dane/Trash");
        QCOMPARE(test::czytaj(kosz + QStringLiteral("/files/b.html")), QByteArray("B"));
        // The trash format percent-encodes the path, so comparing it with the plain name works
        // only while the temporary path has no characters that need encoding.
        QVERIFY(test::czytaj(kosz + QStringLiteral("/info/b.html.trashinfo")).contains("Path=" + QFile::encodeName(b)));
        // The tab went with the file.
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(QFileInfo(o.sciezki_kart.at(0)).fileName(), QStringLiteral("a.html"));
        // The flag is in force only during the close that follows a delete. It must be down again
        // afterwards, or later closes would be taken for such a close too.
        QVERIFY(!o.dokumenty->zamykanie_po_usunieciu_pliku);
    }

    void usuniecie_zmienionego_pliku()
    {
        TForm1 &o = *okno_;
        const Zmienna dane("XDG_DATA_HOME", (folder_ + QStringLiteral("/dane")).toUtf8());
        otworz(QStringLiteral("a.html"));
        const QString b = otworz(QStringLiteral("b.html"));
        // The edit goes to b.html, the active tab, so deleting it brings a second question. The
        // answers below are queued in the order in which the questions come.
        zmien_tekst();
        // Yes to the delete, No to keeping the changed copy.
        komunikaty_->odpowiadaj({platform::IDYES, platform::IDNO});
        test::poz(o, "MenuItem747")->trigger();
        QVERIFY(!QFileInfo::exists(b));
        QCOMPARE(komunikaty_->teksty().size(), 2);
        QVERIFY(komunikaty_->teksty().at(1).contains(QStringLiteral("został usunięty")));
        QCOMPARE(liczba_dokumentow(o), 1);
        QVERIFY(!o.dokumenty->zamykanie_po_usunieciu_pliku);
    }

    // One refusal ends the whole operation: the file and its tab stay, and no further message
    // follows.
    void usuniecie_odmowione()
    {
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("a.html"));
        komunikaty_->odpowiadaj({platform::IDNO});
        test::poz(o, "MenuItem747")->trigger();
        QVERIFY(QFileInfo::exists(a));
        QCOMPARE(o.sciezki_kart.at(0), a);
        QCOMPARE(komunikaty_->teksty().size(), 1);
    }

    void kosz_niedostepny()
    {
        TForm1 &o = *okno_;
        // The data folder cannot exist below a plain file: no trash at all.
        const QString zwykly = folder_ + QStringLiteral("/zwykły");
        QVERIFY(test::zapisz(zwykly, "x"));
        const Zmienna dane("XDG_DATA_HOME", (zwykly + QStringLiteral("/dane")).toUtf8());
        const QString roboczy = QDir::currentPath();
        // The working folder is moved to a place the test can inspect, so a stray "files" folder
        // made relative to it would be found by the check below.
        QVERIFY(QDir::setCurrent(folder_));
        otworz(QStringLiteral("a.html"));
        const QString b = otworz(QStringLiteral("b.html"), "B");
        komunikaty_->odpowiadaj({platform::IDYES});
        test::poz(o, "MenuItem747")->trigger();
        // Restored before the checks, since a failed one returns from the function at once and
        // would leave the later tests in the wrong working folder.
        QDir::setCurrent(roboczy);
        QCOMPARE(komunikaty_->teksty().size(), 2);
        QVERIFY(komunikaty_->teksty().at(1).startsWith(QStringLiteral("Nie można usunąć pliku '") + b + "'."));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        // Never deleted instead, never left beside the working folder.
        QCOMPARE(test::czytaj(b), QByteArray("B"));
        QVERIFY(!QFileInfo::exists(folder_ + QStringLiteral("/files")));
        QCOMPARE(liczba_dokumentow(o), 2);
        QCOMPARE(o.sciezki_kart.at(1), b);
    }

    void kosz_w_nowym_folderze_danych()
    {
        // A fresh account has no data folder yet: the trash is made there.
        const QString dane = folder_ + QStringLiteral("/nowe/dane");
        const Zmienna zmienna("XDG_DATA_HOME", dane.toUtf8());
        const QString roboczy = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_));
        const QString a = sciezka(QStringLiteral("a.html"));
        QVERIFY(test::zapisz(a, "A"));
        int blad = -1;
        // The function is called directly, without the form or its questions. The result is kept
        // in a variable so that the working folder can be restored before anything is verified.
        const bool ok = marlune::przenies_do_kosza(a, blad);
        QDir::setCurrent(roboczy);
        QVERIFY(ok);
        QCOMPARE(test::czytaj(dane + QStringLiteral("/Trash/files/a.html")), QByteArray("A"));
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(!QFileInfo::exists(folder_ + QStringLiteral("/files")));
        // A folder is never taken.
        QVERIFY(QDir().mkpath(sciezka(QStringLiteral("folder"))));
        QVERIFY(!marlune::przenies_do_kosza(sciezka(QStringLiteral("folder")), blad));
        QVERIFY(QFileInfo(sciezka(QStringLiteral("folder"))).isDir());
    }

    void kosz_zajety_przez_plik()
    {
        // The data folder exists, but "Trash" in it is a plain file: Qt then
        // moves the file into "files" below the working folder and calls it
        // a success. The move is taken back and reported as a failure.
        const QString dane = folder_ + QStringLiteral("/dane");
        QVERIFY(QDir().mkpath(dane));
        QVERIFY(test::zapisz(dane + QStringLiteral("/Trash"), "nie folder"));
        const Zmienna zmienna("XDG_DATA_HOME", dane.toUtf8());
        // A separate, empty working folder: whatever is found in it afterwards was left by the
        // move. The closing check lists every kind of entry, so even an emptied "files" folder
        // would fail it.
        const QString roboczy = folder_ + QStringLiteral("/roboczy");
        QVERIFY(QDir().mkpath(roboczy));
        const QString poprzedni = QDir::currentPath();
        QVERIFY(QDir::setCurrent(roboczy));
        const QString a = sciezka(QStringLiteral("a.html"));
        QVERIFY(test::zapisz(a, "A"));
        int blad = -1;
        const bool ok = marlune::przenies_do_kosza(a, blad);
        QDir::setCurrent(poprzedni);
        QVERIFY(!ok);
        QCOMPARE(test::czytaj(a), QByteArray("A"));
        QCOMPARE(QDir(roboczy).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // --- read-only attribute -------------------------------------------------------

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<int>("tryb_przed");
        QTest::addColumn<bool>("zmiany");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<int>("tryb_po");
        QTest::addColumn<bool>("pytanie");
        // Setting the attribute clears only the owner's write bit, 0200, and leaves the group's
        // alone, so 0664 becomes 0464 and not 0444.
        QTest::newRow("ustawienie") << 0664 << false << 0 << 0464 << false;
        // Clearing the attribute gives back the owner's write bit only: 0444 becomes 0644, and in
        // the next row 0440 becomes 0640.
        QTest::newRow("usunięcie") << 0444 << false << 0 << 0644 << false;
        // Making a file writable cannot stand in the way of saving, so unsaved changes bring no
        // question here. They do in the two rows below, where the attribute is being set.
        QTest::newRow("usunięcie przy zmianach bez pytania") << 0440 << true << 0 << 0640 << false;
        QTest::newRow("zmiany, nie") << 0644 << true << int(platform::IDNO) << 0644 << true;
        QTest::newRow("zmiany, tak") << 0644 << true << int(platform::IDYES) << 0444 << true;
    }
    void tylko_do_odczytu()
    {
        QFETCH(int, tryb_przed);
        QFETCH(bool, zmiany);
        QFETCH(int, odpowiedz);
        QFETCH(int, tryb_po);
        QFETCH(bool, pytanie);
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("a.html"));
        QVERIFY(::chmod(QFile::encodeName(a).constData(), mode_t(tryb_przed)) == 0);
        // The mode was changed behind the form's back after the file was opened, so the tab's flag
        // is matched by hand. For 0440 the write bit is missing and the flag becomes true, for
        // 0664 it is false.
        o.tylko_do_odczytu_kart.at(0) = !(tryb_przed & 0200);
        if (zmiany)
            zmien_tekst();
        if (odpowiedz)
            komunikaty_->odpowiadaj({odpowiedz});
        test::poz(o, "MenuItem976")->trigger();
        QCOMPARE(int(tryb(a)), tryb_po);
        if (pytanie) {
            QCOMPARE(komunikaty_->teksty(),
                     QStringList({"Plik 'a.html' został zmodyfikowany. Ustawienie atrybutu \"tylko do odczytu\" dla "
                                  "tego pliku uniemożliwi zapisanie zmian.\r\nCzy na pewno ustawić atrybut \"tylko do "
                                  "odczytu\" dla tego pliku?"}));
            QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
        } else {
            QCOMPARE(komunikaty_->teksty(), QStringList());
        }
        // The expected state is worked out from the final mode. The tab's flag, the window title
        // and the editor's ReadOnly() must all agree with it, also when the user answered No and
        // nothing changed.
        const bool tylko_odczyt = !(tryb_po & 0200);
        QCOMPARE(o.tylko_do_odczytu_kart.at(0), tylko_odczyt);
        QCOMPARE(o.windowTitle(), (tylko_odczyt ? QStringLiteral("Marlune - [tylko do odczytu] ")
                                               : QStringLiteral("Marlune - ")) + a);
        QCOMPARE(o.aktywny_edytor()->ReadOnly(), tylko_odczyt);
    }

    // With the file gone the mode cannot be changed. The failure is reported, no file is created
    // in its place, and the tab's flag stays as it was.
    void tylko_do_odczytu_brak_pliku()
    {
        TForm1 &o = *okno_;
        const QString a = otworz(QStringLiteral("a.html"));
        QVERIFY(QFile::remove(a));
        test::poz(o, "MenuItem976")->trigger();
        QCOMPARE(komunikaty_->teksty(),
                 QStringList({"Nie można usunąć atrybutu \"tylko do odczytu\" dla pliku 'a.html'."}));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(!o.tylko_do_odczytu_kart.at(0));
    }

    // --- copying names ---------------------------------------------------------

    void kopiowanie_nazwy_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("zwykła") << "index.html";
        QTest::newRow("z ampersandem") << "R&D.html";
        // The star has to reach the clipboard as part of the name. Text taken from the caption
        // with its modified mark stripped would lose it, and in the row above the ampersand would
        // be copied doubled.
        QTest::newRow("gwiazdka na początku") << "*x.css";
    }
    void kopiowanie_nazwy()
    {
        QFETCH(QString, nazwa);
        TForm1 &o = *okno_;
        const QString s = otworz(nazwa);
        QVERIFY(!s.isEmpty());
        // This item copies the bare file name, and MenuItem749 below copies the full path. Both
        // run on the same tab, so the second also shows that the clipboard is replaced.
        test::poz(o, "MenuItem525")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), nazwa);
        test::poz(o, "MenuItem749")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), s);
    }
};

// The .moc file included below holds the meta-object code for the Q_OBJECT class. It has to be
// included here because the class is defined in a source file and not in a header.
MARLUNE_TEST_MAIN(TestOperacjePlikowe)
#include "test_operacje_plikowe.moc"
