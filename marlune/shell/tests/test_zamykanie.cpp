// Closing the main window: what it stores, the question for every modified
// tab, and when the window stays open. Documents are real files in a
// temporary folder; the save dialog and message boxes answer from scripts.
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "documents/Dokumenty.h"
#include "shell/Edytor.h"
#include "shell/Polecenia.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "shell/Zamykanie.h"

#include <dialogi.h>
#include <komunikat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTabWidget>
#include <QtTest>

using namespace marlune;

namespace {

// Builds the expected text of the save question. An empty path stands for an untitled document:
// pytanie("/t/a.css") names the file in quotes, while pytanie(QString()) says only that the file
// was changed.
QString pytanie(const QString &sciezka)
{
    // The parentheses keep the second sentence in both cases: + binds tighter than ?:, so without
    // them the untitled text would end after its first sentence.
    return (sciezka.isEmpty() ? QStringLiteral("Plik został zmieniony.")
                              : QStringLiteral("Plik '") + sciezka + QStringLiteral("' został zmieniony."))
           + QStringLiteral("\r\nCzy chcesz go zapisać?");
}

// A file that cannot be opened reads as empty, just like an empty one, so the tests compare the
// result with text they expect to find.
QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An existing file is truncated. The bytes are flushed and the file closed when f leaves scope, so
// a caller may open the path right after. A failed QVERIFY returns from this helper only; the
// calling test runs on, already marked as failed.
void zapisz(const QString &sciezka, const QByteArray &dane)
{
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dane);
}

// Save dialogs answered from a list: a path, or an empty text for Cancel.
class SkryptZapisu {
public:
    // Installs itself as the file dialog for as long as the object lives. The handler holds this,
    // so the object has to stay where it was built until its destructor takes the handler out
    // again.
    explicit SkryptZapisu(QStringList odpowiedzi) : odpowiedzi_(std::move(odpowiedzi))
    {
        poprzednia_ = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            // Recorded before the answer is chosen, so cancelled dialogs are counted in zapytania
            // too.
            zapytania << z;
            platform::WyborPliku w;
            // Answers are used from the front, one for each dialog. Once the list is used up every
            // further dialog is cancelled, so a loop that asks again after a refused name can
            // still end.
            const QString o = odpowiedzi_.isEmpty() ? QString() : odpowiedzi_.takeFirst();
            w.ok = !o.isEmpty();
            if (w.ok)
                w.pliki << o;
            // The filter goes back as it was offered, as if the user had not touched it.
            w.indeks_filtra = z.indeks_filtra;
            return w;
        });
    }
    // Puts back the handler found at construction; the lambda must not stay installed, as it would
    // use a destroyed object.
    ~SkryptZapisu() { platform::ustaw_obsluge_wyboru_pliku(poprzednia_); }
    QList<platform::ZapytanieOPlik> zapytania;

private:
    QStringList odpowiedzi_;
    platform::ObslugaWyboruPliku poprzednia_;
};

} // namespace

// Each test gets a new window over an empty settings store and an empty folder. Most call
// FormClose directly, where true means the window may close, then look at the recorded messages,
// the bytes on disk and the flags left in the window. Only zdarzenie_zamkniecia goes through Qt's
// close event and the event loop.
class TestZamykanie : public QObject {
    Q_OBJECT
    QTemporaryDir dom_;
    std::unique_ptr<testy_powloki::CzystyMagazyn> magazyn_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<QTemporaryDir> pliki_;
    // Number of times the window asked for its session to be stored; init sets it back to zero.
    int sesje_ = 0;

    QString plik(const QString &nazwa) const { return pliki_->filePath(nazwa); }

    // A named document in a tab of its own, changed by typing.
    TSynEdit *otworz_zmieniony(const QString &nazwa, const QByteArray &tresc)
    {
        // The file has to exist before it is opened. A result other than Otwarty gives nullptr,
        // which the tests check before they go on.
        zapisz(plik(nazwa), tresc);
        if (otworz_plik_w_karcie(*okno_, plik(nazwa)) != WynikOtwarcia::Otwarty)
            return nullptr;
        TSynEdit *e = okno_->aktywny_edytor();
        // With the caret at the start the typed word comes first, so a saved file is told from an
        // unsaved one by its first bytes.
        e->setCaretPos(0);
        e->setSelText(QStringLiteral("zmiana "));
        return e;
    }

    // A new untitled tab, its slots filled as the new-document commands do.
    bool nowy_dokument()
    {
        if (!otworz_nowa_karte(*okno_))
            return false;
        const int i = okno_->PageControl1->currentIndex();
        // The tab's own slot and biezacy_plik are set to the same name, so the current tab and the
        // current file agree when the close goes through the tabs.
        okno_->sciezki_kart.at(i) = QStringLiteral("Bez nazwy");
        okno_->biezacy_plik = QStringLiteral("Bez nazwy");
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dom_.isValid());
        // Done before the first window is built, so that no test works on the real user's folders.
        testy_powloki::przenies_katalogi_uzytkownika(dom_);
        // Stays in place for the whole run: a QDialog that goes through this hook is answered with
        // Accepted at once and does not wait for a user. File dialogs have a hook of their own,
        // see SkryptZapisu.
        platform::ustaw_obsluge_dialogow([](QDialog *) { return int(QDialog::Accepted); });
    }
    void init()
    {
        // The store is made before the window and, in cleanup, dropped after it, so the window has
        // it for its whole life.
        magazyn_ = std::make_unique<testy_powloki::CzystyMagazyn>();
        pliki_ = std::make_unique<QTemporaryDir>();
        okno_ = std::make_unique<TForm1>();
        sesje_ = 0;
        // Replaces the real storing of the session with a counter, so the tests see that it was
        // asked for without depending on what it writes.
        okno_->powloka->zapisz_sesje_auto = [this] { ++sesje_; };
        // Four different numbers for size and position, so a value stored under the wrong name
        // shows up.
        okno_->resize(700, 500);
        okno_->move(30, 40);
    }
    void cleanup()
    {
        okno_.reset();
        magazyn_.reset();
    }

    // Nothing modified: no question; geometry, file browser and session stored.
    void bez_zmian()
    {
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny,
                                           QString::fromUtf8("Otwieraj ostatnio edytowane pliki po uruchomieniu edytora"),
                                           "1"));
        // The window was built in init, before the setting above was stored, so its own copy of
        // the settings is changed as well.
        okno_->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("1");
        okno_->powloka->folder_panelu_plikow = QStringLiteral("/srv/strony");
        // Has to exist before FormClose runs, as it records the messages shown from here on.
        platform::RejestratorKomunikatow komunikaty;
        QVERIFY(FormClose(*okno_, okno_.get()));
        QVERIFY(komunikaty.teksty().isEmpty());
        QCOMPARE(sesje_, 1);
        // Compared with the window as it stands and not with the 700 asked for in init, since a
        // layout or window system may have changed the size.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window width"), QString::number(okno_->width()));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window height"), QString::number(okno_->height()));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window left"), QString::number(okno_->x()));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window top"), QString::number(okno_->y()));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Katalog panelu Pliki"), QStringLiteral("/srv/strony"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Root panelu Pliki"), QStringLiteral("Dyski"));
        // An accepted close leaves this at 1 and the flag below set; tak_potem_anuluj shows both
        // unset after a Cancel.
        QCOMPARE(okno_->powloka->wstrzymaj_stan_edytora, 1);
        QVERIFY(okno_->zamykanie_programu);
    }

    // Maximised: "max" twice; the position stays from the last normal close.
    void zmaksymalizowane()
    {
        // Stands for an earlier close of a normal window. Since init moved the window to 30, 40, a
        // position written by mistake would differ from 12 and 34.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, "Window left", "12"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, "Window top", "34"));
        okno_->showMaximized();
        // The window system may maximise the window later than the call, so the test waits until
        // the state is reported.
        QTRY_VERIFY(okno_->isMaximized());
        QVERIFY(FormClose(*okno_, okno_.get()));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window width"), QStringLiteral("max"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window height"), QStringLiteral("max"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window left"), QStringLiteral("12"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, "Window top"), QStringLiteral("34"));
    }

    void odpowiedz_dla_nazwanego_data()
    {
        // For each answer: whether the window may close and whether the file is written. No is the
        // one answer where the two differ, as the window closes and the change is dropped.
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("zamyka");
        QTest::addColumn<bool>("zapisany");
        QTest::newRow("tak") << int(platform::IDYES) << true << true;
        QTest::newRow("nie") << int(platform::IDNO) << true << false;
        QTest::newRow("anuluj") << int(platform::IDCANCEL) << false << false;
    }
    void odpowiedz_dla_nazwanego()
    {
        QFETCH(int, odpowiedz);
        QFETCH(bool, zamyka);
        QFETCH(bool, zapisany);
        // The text declares its encoding, so no question about that joins the single message
        // expected below.
        TSynEdit *e = otworz_zmieniony(QStringLiteral("a.html"), "<meta charset=\"utf-8\"><p>a</p>\r\n");
        QVERIFY(e);
        platform::RejestratorKomunikatow komunikaty;
        komunikaty.odpowiadaj({odpowiedz});
        QCOMPARE(FormClose(*okno_, okno_.get()), zamyka);
        // The whole list is compared, so a second question about the same tab would fail here too.
        QCOMPARE(komunikaty.teksty(), QStringList{pytanie(plik("a.html"))});
        QCOMPARE(komunikaty.ostatni().flagi,
                 unsigned(platform::MB_YESNOCANCEL | platform::MB_ICONWARNING));
        QCOMPARE(komunikaty.ostatni().tytul, QStringLiteral("Marlune"));
        // True only when the typed word reached the disk, so one line covers both the saved and
        // the unsaved rows.
        QCOMPARE(czytaj(plik("a.html")).startsWith("zmiana <meta charset=\"utf-8\"><p>a</p>"), zapisany);
        QCOMPARE(okno_->odpowiedz_komunikatu, odpowiedz);
        QCOMPARE(okno_->zamykanie_programu, zamyka);
        // After No the document still counts as modified although the window closes: the answer
        // skips the save and does not clear the mark.
        QCOMPARE(e->Modified(), !zapisany);
    }

    // Three tabs, the second modified and named, the third modified and
    // untitled; Yes, then Cancel: the second is saved, the third stays active.
    void tak_potem_anuluj()
    {
        okno_->ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("1");
        // The window starts with one untouched tab, so this file becomes the second.
        TSynEdit *drugi = otworz_zmieniony(QStringLiteral("b.css"), "@charset \"utf-8\";\r\np {}\r\n");
        QVERIFY(drugi);
        QVERIFY(nowy_dokument());
        TSynEdit *trzeci = okno_->aktywny_edytor();
        trzeci->setSelText(QStringLiteral("<p>nowy</p>"));
        const int indeks_trzeciego = okno_->PageControl1->currentIndex();
        platform::RejestratorKomunikatow komunikaty;
        // Used in order of asking: Yes belongs to b.css, Cancel to the untitled tab.
        komunikaty.odpowiadaj({platform::IDYES, platform::IDCANCEL});
        QVERIFY(!FormClose(*okno_, okno_.get()));
        // The session is stored once even though the close ends in a Cancel.
        QCOMPARE(sesje_, 1);
        QCOMPARE(komunikaty.teksty(), (QStringList{pytanie(plik("b.css")), pytanie(QString())}));
        QVERIFY(czytaj(plik("b.css")).startsWith("zmiana @charset \"utf-8\";\r\np {}"));
        // The Cancel does not undo what was done for earlier tabs: b.css stays written and is no
        // longer modified.
        QVERIFY(!drugi->Modified());
        QVERIFY(trzeci->Modified());
        QCOMPARE(okno_->PageControl1->currentIndex(), indeks_trzeciego);
        QVERIFY(!okno_->zamykanie_programu);
        // Both values are those of a window in use, so work can go on after the refused close.
        QCOMPARE(okno_->powloka->wstrzymaj_stan_edytora, 0);
    }

    // The save dialog of an untitled document cancelled: the window stays
    // open and the text is kept.
    void anulowany_zapis_bez_nazwy_zostawia_okno()
    {
        // SynEdit1 is the editor of the tab the window starts with; it has no file, so Yes has to
        // ask for a name.
        okno_->SynEdit1->setSelText(QStringLiteral("ważny tekst"));
        platform::RejestratorKomunikatow komunikaty;
        komunikaty.odpowiadaj({platform::IDYES});
        // The single empty answer is a Cancel in the save dialog, given after the Yes in the
        // message box.
        SkryptZapisu dialog({QString()});
        QVERIFY(!FormClose(*okno_, okno_.get()));
        QCOMPARE(dialog.zapytania.size(), 1);
        QCOMPARE(dialog.zapytania.first().tytul, QStringLiteral("Zapisz"));
        QVERIFY(dialog.zapytania.first().filtr.startsWith(QStringLiteral("Dokument (X)HTML (*.html)|*.html")));
        QCOMPARE(okno_->SynEdit1->Text(), QStringLiteral("ważny tekst"));
        QVERIFY(okno_->SynEdit1->Modified());
        QVERIFY(!okno_->zamykanie_programu);
    }

    // An untitled document saved under a name another tab holds: the
    // message, the dialog again, then a free name is written.
    void zapis_bez_nazwy_pod_zajeta_nazwa()
    {
        zapisz(plik("zajety.html"), "<meta charset=\"utf-8\">x\r\n");
        // Opened but not changed, so this tab holds the name without causing a question of its
        // own.
        QCOMPARE(otworz_plik_w_karcie(*okno_, plik("zajety.html")), WynikOtwarcia::Otwarty);
        QVERIFY(nowy_dokument());
        okno_->aktywny_edytor()->setSelText(QStringLiteral("<p>nowy</p>"));
        platform::RejestratorKomunikatow komunikaty;
        komunikaty.odpowiadaj({platform::IDYES});
        // The first name is refused because the other tab holds it, the second is free, which
        // makes two dialogs in all.
        SkryptZapisu dialog({plik("zajety.html"), plik("wolny.html")});
        QVERIFY(FormClose(*okno_, okno_.get()));
        QCOMPARE(dialog.zapytania.size(), 2);
        QVERIFY(komunikaty.teksty().contains(
            QStringLiteral("Plik o podanej nazwie jest otwarty w innej karcie.\r\n"
                           "Proszę użyć innej nazwy i spróbować ponownie.")));
        QVERIFY(czytaj(plik("wolny.html")).startsWith("<p>nowy</p>"));
        // The refused name must leave the other tab's file as it was, byte for byte.
        QCOMPARE(czytaj(plik("zajety.html")), QByteArray("<meta charset=\"utf-8\">x\r\n"));
    }

    // A named document whose file is read-only: Yes leaves the window open.
    void plik_tylko_do_odczytu()
    {
        TSynEdit *e = otworz_zmieniony(QStringLiteral("ro.html"), "<meta charset=\"utf-8\"><p>ro</p>\r\n");
        QVERIFY(e);
        // Only now, because otworz_zmieniony has to write the file itself first.
        QFile::setPermissions(plik("ro.html"), QFile::ReadOwner | QFile::ReadGroup);
        platform::RejestratorKomunikatow komunikaty;
        komunikaty.odpowiadaj({platform::IDYES});
        QVERIFY(!FormClose(*okno_, okno_.get()));
        // The question comes first and the failed save second; at(1) below is the error, compared
        // by its opening words only.
        QCOMPARE(komunikaty.teksty().size(), 2);
        QVERIFY(komunikaty.teksty().at(1).startsWith(QStringLiteral("Nie można zapisać pliku '")));
        QCOMPARE(czytaj(plik("ro.html")), QByteArray("<meta charset=\"utf-8\"><p>ro</p>\r\n"));
        QVERIFY(e->Modified());
    }

    // The window's close request (its close button, a close() call) is the
    // quit command: nothing is asked inside the close, which the window
    // refuses; the command asks right after. Cancel keeps the window, No
    // closes it. Requests given together ask once.
    void zdarzenie_zamkniecia()
    {
        // Shown for real, since windowHandle() below needs the native window to exist.
        okno_->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
        okno_->SynEdit1->setSelText(QStringLiteral("tekst"));
        platform::RejestratorKomunikatow komunikaty;
        komunikaty.odpowiadaj({platform::IDCANCEL});
        QVERIFY(!okno_->close());
        QCloseEvent zdarzenie;
        // A second request, sent straight to the native window as the window system does it, while
        // the first still waits for its question.
        QApplication::sendEvent(okno_->windowHandle(), &zdarzenie);
        QVERIFY(!zdarzenie.isAccepted());
        // The event loop has not run since close(), so a message here would mean the question was
        // asked inside the close event.
        QVERIFY(komunikaty.teksty().isEmpty());
        // QTRY_COMPARE runs the event loop, which lets the waiting command start. Two requests
        // were made, yet one question is expected.
        QTRY_COMPARE(komunikaty.teksty().size(), 1);
        // The recorded text appears while the command may still be running; the next close request
        // is made only once it has ended.
        QTRY_VERIFY(okno_->polecenia->wolne());
        QVERIFY(okno_->isVisible());
        QVERIFY(!okno_->zamykanie_programu);
        komunikaty.odpowiadaj({platform::IDNO});
        // Refused again, although the answer will be No: the window goes away later, when the
        // command itself closes it.
        QVERIFY(!okno_->close());
        QTRY_VERIFY(!okno_->isVisible());
        // One question for each round: the two joined requests gave the first, this last close()
        // the second.
        QCOMPARE(komunikaty.teksty(), QStringList(2, pytanie(QString())));
        QVERIFY(okno_->zamykanie_programu);
    }
};

MARLUNE_TEST_MAIN(TestZamykanie)
#include "test_zamykanie.moc"
