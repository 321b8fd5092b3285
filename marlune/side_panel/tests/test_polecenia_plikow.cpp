// Commands on a file chosen in the "Pliki" tab, on real files in temporary
// folders: opening (double click, Enter, "Otwórz plik", a drop on an
// editor), renaming that never replaces, the real trash under the test's
// own data folder, the read-only attribute, and the insertions of its
// address checked exactly and by tidy.
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "Sprawdzanie.h"

#include "documents/Dokumenty.h"
#include "documents/Unit43.h"
#include "html/Wstawianie.h"
#include "shell/Start.h"
#include "shell/StanEdytora.h"
#include "shell/Unit1.h"
#include "side_panel/PanelPlikow.h"
#include "side_panel/PlikiPanelu.h"
#include "wizards_links/AdresyPlikow.h"
#include "wizards_links/KreatoryOdsylaczy.h"
#include "wizards_links/KreatorMediow.h"
#include "wizards_links/Unit10.h"
#include "wizards_links/Unit20.h"
#include "wizards_links/Unit21.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

using namespace marlune;

namespace {

// Declared UTF-8, so opening asks nothing about the code page.
const QByteArray STRONA = "<meta charset=\"utf-8\"><p>x</p>";

// Missing parent folders are created first, so a test may name a path such as "strony/index.html"
// at once. The result is false when the open fails or fewer bytes are taken than given, so callers
// wrap it in QVERIFY.
bool zapisz_plik(const QString &sciezka, const QByteArray &tresc = STRONA)
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(tresc) == tresc.size();
}

// A file that cannot be opened reads as "<brak>", so a comparison tells a missing file from an
// empty one.
QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
}

// The owner's write bit is read from the mode itself. Asking whether the current user may write
// would be true for root even on a read-only file. A missing file gives false.
bool zapis_wlasciciela(const QString &sciezka)
{
    struct stat st {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 && (st.st_mode & S_IWUSR);
}

// Holds an environment variable at a new value for one scope. The old value is read in the
// initialiser list, before the body overwrites it, and the destructor puts it back even when a
// failed QCOMPARE returns early.
struct Zmienna {
    QByteArray nazwa, stara;
    Zmienna(const char *n, const QByteArray &wartosc) : nazwa(n), stara(qgetenv(n)) { qputenv(n, wartosc); }
    ~Zmienna() { qputenv(nazwa.constData(), stara); }
};

} // namespace

// Every test function, and each data row, runs between init() and cleanup(), so it gets its own
// window, folder and dialog script. The helpers act on the window's real widgets and handlers, and
// the tests then compare the files on disk, the tabs and the recorded messages.
class TestPoleceniaPlikow : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    QString folder;
    // Raised once per init(), so folders are named f1, f2 and so on. Tests reuse the number for
    // paths that must lie beside the listed folder and not in it.
    int licznik = 0;
    // Counts calls of the handler that init() registers. Opening and listing may add to it, so a
    // test sets it to zero just before the command it measures.
    int odswiezenia_css = 0;
    // Every dialog of ours answered at once; a test sets its script.
    std::unique_ptr<test::SkryptDialogow> dialogi;

    TForm1 &o() { return *s.okno; }
    PanelPlikow &p() { return panel_plikow(o()); }
    QString w(const QString &nazwa) const { return folder + QLatin1Char('/') + nazwa; }

    // The folder shown with every file listed.
    void pokaz(const QString &f)
    {
        // Each combo box is set and its change handler is then called directly. Setting a value
        // the box already has emits no change signal, so relying on the signal could leave the
        // panel as it was.
        o().ComboBox1->setCurrentText(QStringLiteral("Dyski"));
        p().ComboBox1Change(o().ComboBox1);
        // A failed QVERIFY in a helper returns from the helper only. The test is marked as failed
        // but its remaining lines still run.
        QVERIFY(p().SelectNode(o().ShellTreeView1, f, QStringLiteral("/")));
        o().ComboBox2->setCurrentIndex(11);
        p().ComboBox2Change(o().ComboBox2);
    }
    void wybierz(const QString &nazwa)
    {
        // Looks only at the list as last filled. A file made since then is not found until the
        // list is refreshed, which is why the tests run MenuItem677Click after writing files. A
        // deleted file can still be chosen, and some tests depend on that.
        const QList<QListWidgetItem *> i = o().FileListBox1->findItems(nazwa, Qt::MatchExactly);
        QVERIFY2(i.size() == 1, qPrintable(nazwa));
        // Only moves the current item; nothing is opened until a test sends the double click, the
        // key or the menu command.
        o().FileListBox1->setCurrentItem(i.first());
    }
    // Runs a handler by its registered name with the window as the sender. A false result fails
    // the test, so a mistyped name cannot pass as a command that did nothing.
    void polecenie(const char *obsluga) { QVERIFY(o().uruchom(QString::fromLatin1(obsluga), &o())); }
    int karty() { return liczba_dokumentow(o()); }
    QString podpis(int k) { return o().PageControl1->tabText(k); }
    void zmien_tekst()
    {
        // With no selection this inserts at the caret, and with one it replaces the selected text.
        // The editor state is then refreshed by hand, so the marks of a modified document are up
        // to date before the next check.
        o().aktywny_edytor()->setSelText(QStringLiteral("zmiana "));
        odswiez_stan_edytora(o());
    }
    // The menu as the list prepares it, and the insert item clicked.
    void wstaw(const char *pozycja = "MenuItem689")
    {
        // The menu must be prepared for the current item first, because the visibility checked
        // below depends on the chosen file.
        p().przygotuj_menu_listy();
        QAction *a = o().pozycja(QString::fromLatin1(pozycja));
        // A hidden item fails here, so each insertion test also proves that the command is offered
        // for that kind of file.
        QVERIFY(a && a->isVisible());
        a->trigger();
    }
    QString tekst() { return o().aktywny_edytor()->text(); }

private slots:
    void initTestCase()
    {
        s.przygotuj();
        // tidy's messages in one language whatever the machine's.
        qputenv("LC_ALL", "C");
    }
    void init()
    {
        // The order matters. The folder and the ready answers exist before the window opens, the
        // counter is registered on the window once it is there, and the folder is shown last.
        folder = s.katalog.filePath(QStringLiteral("f%1").arg(++licznik));
        QVERIFY(QDir().mkpath(folder));
        dialogi = std::make_unique<test::SkryptDialogow>();
        // Each request for a file is answered at once with a default WyborPliku, so no chooser can
        // stop the run waiting for a person.
        platform::ustaw_obsluge_wyboru_pliku([](const platform::ZapytanieOPlik &) { return platform::WyborPliku{}; });
        s.otworz();
        odswiezenia_css = 0;
        // Commands that ask for the CSS tools' list by this name reach the counter, so a test can
        // tell how many times a command asked for the refresh.
        o().rejestr.dodaj(QStringLiteral("odswiez_liste_plikow_xhtml_dla_css"), [this](QObject *) { ++odswiezenia_css; });
        pokaz(folder);
    }
    void cleanup()
    {
        // Undoes the comparison set in sciezki_bezwzgledne(). It belongs here and not at the end
        // of that test, which a failed check would leave early, letting the replacement reach the
        // tests after it.
        odsylacze::ustaw_porownanie_systemow_plikow({});
        // The window closes while the dialog script still exists, so a dialog raised by closing is
        // still answered. Resetting the script first would lose that.
        s.zamknij();
        dialogi.reset();
    }

    // --- opening ------------------------------------------------------------------------------------

    void otwieranie()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("a&b.html"))));
        // The @charset rule does for a style sheet what the meta element does for STRONA: the code
        // page is declared, so no question comes up.
        QVERIFY(zapisz_plik(w(QStringLiteral("c.css")), "@charset \"utf-8\";\np { }"));
        // The files were written after init() had listed the folder, so the list has to be read
        // again before they can be chosen.
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a&b.html"));
        // The untouched untitled tab takes the file.
        emit o().FileListBox1->itemDoubleClicked(o().FileListBox1->currentItem());
        QCOMPARE(karty(), 1);
        QCOMPARE(o().sciezki_kart.at(0), w(QStringLiteral("a&b.html")));
        // A single ampersand in a tab label marks a shortcut letter and is not drawn, so it is
        // doubled: "a&b.html" becomes "a&&b.html". The stored path above keeps the single one.
        QCOMPARE(podpis(0), QStringLiteral("a&&b.html"));
        QCOMPARE(o().biezacy_plik, w(QStringLiteral("a&b.html")));
        // The folder is kept with a closing slash, unlike the `folder` member, so it is added for
        // the comparison.
        QCOMPARE(o().dokumenty->ostatni_katalog, folder + QLatin1Char('/'));

        wybierz(QStringLiteral("c.css"));
        QTest::keyClick(o().FileListBox1, Qt::Key_Return);
        // The first tab now holds a named file, so this one needs a tab of its own and the count
        // goes from 1 to 2.
        QCOMPARE(karty(), 2);
        QCOMPARE(o().PageControl1->currentIndex(), 1);
        QCOMPARE(o().rodzaj_dokumentu, QStringLiteral("CSS"));

        // Already open: its tab, nothing read again.
        wybierz(QStringLiteral("a&b.html"));
        p().przygotuj_menu_listy();
        QVERIFY(o().pozycja(QStringLiteral("MenuItem722"))->isVisible());
        o().pozycja(QStringLiteral("MenuItem722"))->trigger();
        QCOMPARE(karty(), 2);
        QCOMPARE(o().PageControl1->currentIndex(), 0);
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void otwarty_przed_limitem_kart()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("a.html"))));
        QVERIFY(zapisz_plik(w(QStringLiteral("b.html"))));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a.html"));
        p().FileListBox1DblClick();
        // Fills the window with new tabs up to the limit. The file opened first stays at index 0,
        // which the check after the second double click relies on.
        while (karty() < MAKS_KART)
            QVERIFY(otworz_nowa_karte(o()));
        // The file already open is shown, the limit does not stand in the way.
        p().FileListBox1DblClick();
        QCOMPARE(o().PageControl1->currentIndex(), 0);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        wybierz(QStringLiteral("b.html"));
        p().FileListBox1DblClick();
        // b.html is not open yet, so it would need one tab more than allowed. The count stays at
        // the limit and exactly one message explains it.
        QCOMPARE(karty(), MAKS_KART);
        QCOMPARE(s.komunikaty->teksty().size(), 1);
    }

    void plik_ktory_zniknal_lub_jest_fifo()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("znika.html"))));
        QVERIFY(zapisz_plik(w(QStringLiteral("rura.html"))));
        QVERIFY(zapisz_plik(w(QStringLiteral("inny.html"))));
        polecenie("MenuItem677Click");
        // Another file takes the untouched untitled tab first. A failed open would then have to
        // add a tab, so a count of 1 shows that none was left over.
        wybierz(QStringLiteral("inny.html"));
        p().FileListBox1DblClick();
        // Removed after the list was filled, so its name can still be chosen although nothing is
        // on disk.
        QVERIFY(QFile::remove(w(QStringLiteral("znika.html"))));
        wybierz(QStringLiteral("znika.html"));
        p().FileListBox1DblClick();
        // No tab left behind, the full path in the message.
        QCOMPARE(karty(), 1);
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można otworzyć pliku '") + w(QStringLiteral("znika.html"))
                             + QStringLiteral("'.")});
        // A listed file replaced by a FIFO: refused without waiting.
        QVERIFY(QFile::remove(w(QStringLiteral("rura.html"))));
        // Opening a FIFO for reading normally blocks until a writer appears, so an attempt to read
        // it like a plain file would hang the test. mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(w(QStringLiteral("rura.html"))).constData(), 0600), 0);
        wybierz(QStringLiteral("rura.html"));
        p().FileListBox1DblClick();
        QCOMPARE(karty(), 1);
        QCOMPARE(s.komunikaty->teksty().size(), 2);
    }

    void upuszczenie_na_edytor()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("a.html"))));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a.html"));
        // In a scroll area the viewport receives drag and drop events, so they are sent there and
        // not to the editor itself.
        QWidget *cel = o().aktywny_edytor()->viewport();
        // Imitates a drag with two synchronous events. As in a real drag, the drop is sent only if
        // the enter event was accepted. Neither event owns the data, so it is deleted after both,
        // and the caller must not use it again.
        auto upusc = [&](QMimeData *dane) {
            QDragEnterEvent wejscie(QPoint(5, 5), Qt::CopyAction, dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cel, &wejscie);
            const bool przyjete = wejscie.isAccepted();
            if (przyjete) {
                QDropEvent upuszczenie(QPointF(5, 5), Qt::CopyAction, dane, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(cel, &upuszczenie);
            }
            delete dane;
            return przyjete;
        };
        // A mark of another window is not this list's drag.
        auto *obce = new QMimeData;
        obce->setData(PanelPlikow::format_przeciagania(), "1:obce");
        QVERIFY(!upusc(obce));
        QVERIFY(upusc(p().dane_przeciagania()));
        // Polls instead of comparing once, because the file may be opened only after the drop
        // handler has returned to the event loop.
        QTRY_COMPARE(o().sciezki_kart.at(0), w(QStringLiteral("a.html")));
    }

    // --- rename ------------------------------------------------------------------------------------

    void zmiana_nazwy()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("a.html"))));
        QVERIFY(zapisz_plik(w(QStringLiteral("b.html")), "B"));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a.html"));
        p().FileListBox1DblClick();
        // The tab is modified before any renaming, so the checks below can show that the changed
        // text and its asterisk survive the new name.
        zmien_tekst();
        QString nowa;
        int pokazane = 0;
        // Runs for each dialog the command opens. `nowa` is captured by reference, so a test step
        // picks the name to be typed by setting it before the command.
        dialogi->skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm43 *>(d);
            QVERIFY(f);
            ++pokazane;
            QCOMPARE(f->windowTitle(), QStringLiteral("Zmiana nazwy pliku"));
            f->Edit1->setText(nowa);
            f->Button1->click();
        };
        // Onto an existing name: refused, both files as they were.
        nowa = QStringLiteral("b.html");
        odswiezenia_css = 0;
        polecenie("MenuItem678Click");
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można zmienić nazwy pliku 'a.html' na 'b.html'.\r\n"
                                            "Plik o takiej nazwie już istnieje.")});
        QCOMPARE(czytaj(w(QStringLiteral("b.html"))), QByteArray("B"));
        QCOMPARE(czytaj(w(QStringLiteral("a.html"))), STRONA);
        // The list for the CSS tools is refreshed once even though the rename was refused.
        QCOMPARE(odswiezenia_css, 1);

        // A change of letter case is a new name; the modified tab follows.
        nowa = QStringLiteral("A.html");
        wybierz(QStringLiteral("a.html"));
        polecenie("MenuItem678Click");
        QVERIFY(QFileInfo::exists(w(QStringLiteral("A.html"))));
        // Holds only where file names are case-sensitive; elsewhere the old spelling would still
        // find the renamed file.
        QVERIFY(!QFileInfo::exists(w(QStringLiteral("a.html"))));
        QCOMPARE(o().sciezki_kart.at(0), w(QStringLiteral("A.html")));
        QCOMPARE(podpis(0), QStringLiteral("*A.html"));
        QCOMPARE(o().windowTitle(), QStringLiteral("Marlune - ") + w(QStringLiteral("A.html")));
        QVERIFY(!o().FileListBox1->findItems(QStringLiteral("A.html"), Qt::MatchExactly).isEmpty());
        QCOMPARE(odswiezenia_css, 2);

        // The same name: nothing at all.
        wybierz(QStringLiteral("A.html"));
        polecenie("MenuItem678Click");
        QCOMPARE(odswiezenia_css, 2);
        // The dialog opened for all three commands: the refused name, the change of case and the
        // unchanged name. Only the last left the refresh count alone.
        QCOMPARE(pokazane, 3);
    }

    // --- trash -------------------------------------------------------------------------------------

    void usuwanie_do_kosza()
    {
        // Lies beside the listed folder, so the trash made in it cannot show up among the listed
        // files.
        const QString dane = s.katalog.filePath(QStringLiteral("dane%1").arg(licznik));
        // The home trash of a Linux desktop is the Trash folder under XDG_DATA_HOME. Setting the
        // variable before any deletion keeps the user's own trash out of the test.
        const Zmienna xdg("XDG_DATA_HOME", dane.toUtf8());
        // Each file ends with its own name, so the copy found in the trash can be recognised by
        // its content and not only by where it lies.
        for (const char *n : {"a.html", "b.html", "c.html"})
            QVERIFY(zapisz_plik(w(QString::fromLatin1(n)), STRONA + n));
        polecenie("MenuItem677Click");
        for (const char *n : {"a.html", "b.html", "c.html"}) {
            wybierz(QString::fromLatin1(n));
            p().FileListBox1DblClick();
        }
        QCOMPARE(karty(), 3);
        zmien_tekst();   // c.html, active, modified
        // Index 2 is already current after the third file was opened. Going to 1 modifies b.html,
        // and going back to 2 leaves b.html as a modified tab in the background with c.html
        // active.
        o().PageControl1->setCurrentIndex(2);
        o().PageControl1->setCurrentIndex(1);
        zmien_tekst();
        o().PageControl1->setCurrentIndex(2);

        // No: nothing deleted, the CSS tools' list still refreshed.
        wybierz(QStringLiteral("b.html"));
        odswiezenia_css = 0;
        // The answers are used in the order given, one for each question. Here there is just the
        // question whether to delete.
        s.komunikaty->odpowiadaj({platform::IDNO});
        polecenie("MenuItem744Click");
        QVERIFY(QFileInfo::exists(w(QStringLiteral("b.html"))));
        QCOMPARE(odswiezenia_css, 1);
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Czy na pewno usunąć plik '") + w(QStringLiteral("b.html"))
                             + QStringLiteral("'?")});

        // Yes: into the trash; its tab closes without the save question
        // (only whether to keep the changed copy), the active tab stays
        // active one place to the left.
        s.komunikaty->wyczysc();
        s.komunikaty->odpowiadaj({platform::IDYES, platform::IDNO});
        polecenie("MenuItem744Click");
        QVERIFY(!QFileInfo::exists(w(QStringLiteral("b.html"))));
        // The trash holds the file as it was on disk. The "zmiana " typed into its tab was never
        // saved, so it is not there.
        QCOMPARE(czytaj(dane + QStringLiteral("/Trash/files/b.html")), STRONA + "b.html");
        QCOMPARE(s.komunikaty->teksty().size(), 2);
        QVERIFY(s.komunikaty->teksty().at(1).contains(QStringLiteral("został usunięty")));
        QCOMPARE(karty(), 2);
        // Closing index 1 moves c.html from index 2 to 1, and the current index has to move with
        // it to keep the same document active.
        QCOMPARE(o().sciezki_kart.at(1), w(QStringLiteral("c.html")));
        QCOMPARE(o().PageControl1->currentIndex(), 1);
        QVERIFY(o().FileListBox1->findItems(QStringLiteral("b.html"), Qt::MatchExactly).isEmpty());

        // The active tab's file: the first tab becomes active.
        wybierz(QStringLiteral("c.html"));
        s.komunikaty->odpowiadaj({platform::IDYES, platform::IDNO});
        polecenie("MenuItem744Click");
        QCOMPARE(karty(), 1);
        QCOMPARE(o().sciezki_kart.at(0), w(QStringLiteral("a.html")));
    }

    void kosz_niedostepny()
    {
        // A data folder that is a plain file: no trash can be made, so the
        // file stays, whoever runs the test.
        const QString zwykly = s.katalog.filePath(QStringLiteral("zwykly%1").arg(licznik));
        QVERIFY(zapisz_plik(zwykly, "plik"));
        // The data folder would lie below a plain file, and no folder can be created there even by
        // root. Taking away permissions would not stop root.
        const Zmienna xdg("XDG_DATA_HOME", (zwykly + QStringLiteral("/dane")).toUtf8());
        QVERIFY(zapisz_plik(w(QStringLiteral("a.html")), "A"));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a.html"));
        s.komunikaty->odpowiadaj({platform::IDYES});
        polecenie("MenuItem744Click");
        QCOMPARE(czytaj(w(QStringLiteral("a.html"))), QByteArray("A"));
        // The first message is the question, the second reports the failure.
        QCOMPARE(s.komunikaty->teksty().size(), 2);
        QVERIFY(s.komunikaty->teksty().at(1).startsWith(QStringLiteral("Nie można usunąć pliku '")
                                                        + w(QStringLiteral("a.html")) + QStringLiteral("'.")));
    }

    // --- read-only --------------------------------------------------------------------------------

    void tylko_do_odczytu()
    {
        const QString a = w(QStringLiteral("a.html"));
        QVERIFY(zapisz_plik(a));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a.html"));
        // The popup handler words the item by the chosen file's state, so it is called before each
        // check of the text.
        p().PM_PlikiPoleWyboruFolderowIPlikowPopup();
        QCOMPARE(o().pozycja(QStringLiteral("MenuItem978"))->text(),
                 QStringLiteral("Dodaj atrybut \"tylko do odczytu\""));
        p().FileListBox1DblClick();
        zmien_tekst();
        // Modified: asked first; No changes nothing.
        s.komunikaty->odpowiadaj({platform::IDNO});
        // One command does both directions: it adds the attribute to a writable file and takes it
        // off a read-only one.
        polecenie("MenuItem978Click");
        QVERIFY(zapis_wlasciciela(a));
        QCOMPARE(s.komunikaty->teksty().size(), 1);
        s.komunikaty->odpowiadaj({platform::IDYES});
        polecenie("MenuItem978Click");
        QVERIFY(!zapis_wlasciciela(a));
        // The open tab must follow the file, so the tab's flag, the editor and the window title
        // are checked along with the mode on disk.
        QVERIFY(o().tylko_do_odczytu_kart.at(0));
        QVERIFY(o().aktywny_edytor()->isReadOnly());
        QCOMPARE(o().windowTitle(), QStringLiteral("Marlune - [tylko do odczytu] ") + a);
        p().PM_PlikiPoleWyboruFolderowIPlikowPopup();
        QCOMPARE(o().pozycja(QStringLiteral("MenuItem978"))->text(),
                 QStringLiteral("Usuń atrybut \"tylko do odczytu\""));

        polecenie("MenuItem978Click");
        QVERIFY(zapis_wlasciciela(a));
        QVERIFY(!o().tylko_do_odczytu_kart.at(0));
        QVERIFY(!o().aktywny_edytor()->isReadOnly());
        QCOMPARE(o().windowTitle(), QStringLiteral("Marlune - ") + a);
        // Still the two questions asked before the attribute was set; taking it off asked nothing.
        QCOMPARE(s.komunikaty->teksty().size(), 2);

        // A file gone since it was listed counts as read-only, and the
        // attribute cannot be taken off it.
        QVERIFY(zapisz_plik(w(QStringLiteral("b.html"))));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("b.html"));
        QVERIFY(QFile::remove(w(QStringLiteral("b.html"))));
        p().PM_PlikiPoleWyboruFolderowIPlikowPopup();
        QCOMPARE(o().pozycja(QStringLiteral("MenuItem978"))->text(),
                 QStringLiteral("Usuń atrybut \"tylko do odczytu\""));
        polecenie("MenuItem978Click");
        QCOMPARE(s.komunikaty->ostatni().tekst,
                 QStringLiteral("Nie można usunąć atrybutu \"tylko do odczytu\" dla pliku '")
                     + w(QStringLiteral("b.html")) + QStringLiteral("'."));
    }

    // --- insertions --------------------------------------------------------------------------------

    void wstawianie_obrazka_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("adres");
        // Holds what stands before the closing bracket, which is " /" for XHTML and nothing for
        // the HTML versions.
        QTest::addColumn<QString>("zamkniecie");
        QTest::newRow("HTML 4") << "HTML 4" << "logo.png" << "obrazy/logo.png" << "";
        QTest::newRow("XHTML") << "XHTML" << "logo.png" << "obrazy/logo.png" << " /";
        // Each awkward character is escaped by its byte value: space %20, # %23, & %26, the quote
        // %22 and the percent sign %25. An unescaped # would begin a fragment and a quote would
        // end the attribute.
        QTest::newRow("awkward name") << "HTML 5" << "a #&\"% b.png" << "obrazy/a%20%23%26%22%25%20b.png" << "";
    }
    void wstawianie_obrazka()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, nazwa);
        QFETCH(QString, adres);
        QFETCH(QString, zamkniecie);
        // The inserted width and height are expected to match this 120 by 60 image, so the size
        // here and in the expected text must change together.
        QImage obraz(120, 60, QImage::Format_RGB32);
        obraz.fill(Qt::red);
        QVERIFY(QDir().mkpath(w(QStringLiteral("obrazy"))));
        QVERIFY(obraz.save(w(QStringLiteral("obrazy/")) + nazwa, "PNG"));
        QVERIFY(zapisz_plik(w(QStringLiteral("index.html")), "<meta charset=\"utf-8\">"));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("index.html"));
        p().FileListBox1DblClick();
        // The document is emptied so that the whole text can be compared with the insertion. It
        // keeps its file name, which the relative address starts from.
        o().aktywny_edytor()->setText(QString());
        ustaw_jezyk_dokumentu(o(), jezyk);
        QVERIFY(p().SelectNode(o().ShellTreeView1, w(QStringLiteral("obrazy")), QStringLiteral("/")));
        wybierz(nazwa);
        wstaw();
        const QString oczekiwany = QStringLiteral("<img src=\"") + adres
                                   + QStringLiteral("\" style=\"border: 0\" width=\"120\" height=\"60\" alt=\"\"")
                                   + zamkniecie + QStringLiteral(">");
        QCOMPARE(tekst(), oczekiwany);
        // The caret between the quotes of alt.
        QCOMPARE(o().aktywny_edytor()->CaretX() - 1, oczekiwany.indexOf(QStringLiteral("alt=\"")) + 5);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        // The page built below has only HTML doctypes, so the XHTML row ends with the exact
        // comparison.
        if (jezyk == QLatin1String("XHTML"))
            return;
        const QString strona = (jezyk == QLatin1String("HTML 5")
                                    ? QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head>")
                                    : QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                                     "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
                                                     "<html><head><title>t</title></head>"))
                               + QStringLiteral("<body><p>") + tekst() + QStringLiteral("</p></body></html>\n");
        QCOMPARE(test::tidy(strona), QString());
    }

    void wstawianie_arkuszy_i_skryptu()
    {
        // The page lies one folder below the style sheet and the script, so their addresses have
        // to climb with "../".
        QVERIFY(zapisz_plik(w(QStringLiteral("strony/index.html")), "<meta charset=\"utf-8\">"));
        QVERIFY(zapisz_plik(w(QStringLiteral("moj arkusz&#1.css")), "p {}"));
        QVERIFY(zapisz_plik(w(QStringLiteral("s%\".js")), ""));
        polecenie("MenuItem677Click");
        QVERIFY(p().SelectNode(o().ShellTreeView1, w(QStringLiteral("strony")), QStringLiteral("/")));
        wybierz(QStringLiteral("index.html"));
        p().FileListBox1DblClick();
        o().aktywny_edytor()->setText(QString());
        ustaw_jezyk_dokumentu(o(), QStringLiteral("HTML 4"));
        pokaz(folder);
        wybierz(QStringLiteral("moj arkusz&#1.css"));
        wstaw();
        const QString arkusz = QStringLiteral("../moj%20arkusz%26%231.css");
        QCOMPARE(tekst(), QStringLiteral("<link rel=\"Stylesheet\" href=\"") + arkusz
                              + QStringLiteral("\" type=\"text/css\">"));
        // With everything selected, the next insertion replaces the first link and the whole text
        // can be compared again.
        o().aktywny_edytor()->selectAll();
        wstaw("MenuItem721");
        QCOMPARE(tekst(), QStringLiteral("<link rel=\"Alternate stylesheet\" href=\"") + arkusz
                              + QStringLiteral("\" type=\"text/css\" title=\"\">"));
        // The text ends with title="">, so two characters from the end is the place between the
        // quotes.
        QCOMPARE(o().aktywny_edytor()->CaretX() - 1, tekst().size() - 2);
        // The caret was left inside title. It goes to the end with an empty selection, or the
        // script element would land within the attribute.
        o().aktywny_edytor()->setSelection(int(tekst().size()), int(tekst().size()));
        wybierz(QStringLiteral("s%\".js"));
        wstaw();
        QVERIFY(tekst().endsWith(QStringLiteral("<script type=\"text/javascript\" src=\"../s%25%22.js\"></script>")));
        const QString strona = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                              "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html><head>")
                               + tekst() + QStringLiteral("<title>t</title></head><body><p>x</p></body></html>\n");
        QCOMPARE(test::tidy(strona), QString());
        QCOMPARE(odsylacze::dokument_bez_nazwy(o().biezacy_plik), false);
    }

    void sciezki_bezwzgledne()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("a b.css")), ""));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a b.css"));
        const QString bezwzgledny = QStringLiteral("file://") + QString(w(QStringLiteral("a%20b.css")));
        // Untitled: the note, then a file:/// address; Cancel inserts nothing.
        s.komunikaty->odpowiadaj({platform::IDCANCEL});
        wstaw();
        QCOMPARE(tekst(), QString());
        s.komunikaty->odpowiadaj({platform::IDOK});
        wstaw();
        QCOMPARE(tekst(), QStringLiteral("<link rel=\"Stylesheet\" href=\"") + bezwzgledny
                              + QStringLiteral("\" type=\"text/css\">"));
        QVERIFY(tekst().startsWith(QStringLiteral("<link rel=\"Stylesheet\" href=\"file:///")));
        QVERIFY(s.komunikaty->teksty().at(0).startsWith(QStringLiteral("Edytowany dokument nie został")));
        // One note for each attempt, the cancelled one and the accepted one.
        QCOMPARE(s.komunikaty->teksty().size(), 2);

        // Another file system: the warning, then the same address.
        QVERIFY(zapisz_plik(w(QStringLiteral("index.html")), "<meta charset=\"utf-8\">"));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("index.html"));
        p().FileListBox1DblClick();
        // Reports any two paths as lying on different file systems, so the warning can be tested
        // without a second disk.
        odsylacze::ustaw_porownanie_systemow_plikow([](const QString &, const QString &) { return false; });
        wybierz(QStringLiteral("a b.css"));
        s.komunikaty->wyczysc();
        s.komunikaty->odpowiadaj({platform::IDOK});
        wstaw();
        QCOMPARE(s.komunikaty->teksty().size(), 1);
        QVERIFY(s.komunikaty->teksty().at(0).startsWith(QStringLiteral("Wybrany plik znajduje się na innym dysku")));
        QVERIFY(tekst().contains(bezwzgledny));
    }

    void tylko_do_odczytu_odmawia_przed_pytaniami()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("a.css")), ""));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("a.css"));
        // The tab's flag and the editor are set directly and the file is left alone. The document
        // is also untitled, which would normally bring up the note on absolute addresses, so a
        // single message shows that the refusal came first.
        o().tylko_do_odczytu_kart.at(0) = true;
        o().aktywny_edytor()->setReadOnly(true);
        wstaw();
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QCOMPARE(tekst(), QString());
    }

    void kreatory_z_plikiem()
    {
        QVERIFY(zapisz_plik(w(QStringLiteral("index.html")), "<meta charset=\"utf-8\">"));
        for (const char *n : {"strona 2.html", "film.mp4", "dzwiek.ogg", "anim.swf"})
            QVERIFY(zapisz_plik(w(QString::fromLatin1(n)), "x"));
        polecenie("MenuItem677Click");
        wybierz(QStringLiteral("index.html"));
        p().FileListBox1DblClick();
        ustaw_jezyk_dokumentu(o(), QStringLiteral("HTML 5"));
        // Turns off the warning about non-standard elements, so the check for no messages at the
        // end concerns the insertions alone.
        zapisz_do_rejestru_Marlune(klucz_glowny, QStringLiteral("Ostrzegaj przed wstawianiem niestandardowych i "
                                                                "nieobsługiwanych elementów"),
                                   QStringLiteral("0"));
        QString pole;
        int filtr = 0;
        int pokazane = 0;
        // Copies out what the opened dialog was given. The type decides which field is read, and a
        // dialog of another type leaves `pole` empty, so the comparison fails.
        dialogi->skrypt = [&](QDialog *d) {
            ++pokazane;
            if (auto *f = qobject_cast<TForm10 *>(d))
                pole = f->ComboBox2->currentText();
            else if (auto *f = qobject_cast<TForm21 *>(d)) {
                pole = f->FileNameEdit1->text();
                filtr = f->FileNameEdit1->FilterIndex;
            } else if (auto *f = qobject_cast<TForm20 *>(d))
                pole = f->FileNameEdit1->text();
            else if (auto *f = qobject_cast<KreatorMediow *>(d))
                pole = f->FileNameEdit1->text();
        };
        // A filter of 0 means it is not compared. A non-zero value can only come from the TForm21
        // branch, so those rows also prove which dialog opened.
        const struct {
            const char *plik, *pozycja, *pole;
            int filtr;
        } przypadki[] = {
            {"strona 2.html", "MenuItem689", "strona%202.html", 0},
            {"film.mp4", "MenuItem689", "film.mp4", 2},
            {"film.mp4", "MenuItem721", "film.mp4", 0},
            {"dzwiek.ogg", "MenuItem689", "dzwiek.ogg", 1},
            {"dzwiek.ogg", "MenuItem721", "dzwiek.ogg", 0},
        };
        for (const auto &c : przypadki) {
            // Cleared for each case, because film.mp4 and dzwiek.ogg come twice with the same
            // address and an old value would pass for a new one.
            pole.clear();
            filtr = 0;
            wybierz(QString::fromLatin1(c.plik));
            wstaw(c.pozycja);
            QCOMPARE(pole, QString::fromLatin1(c.pole));
            if (c.filtr)
                QCOMPARE(filtr, c.filtr);
            // The mark that the file panel made the call must be down again after each dialog, or
            // a later ordinary call would look like one from the panel.
            QVERIFY(!kreatory_odsylaczy(o()).wywolanie_z_panelu_plikow);
        }
        QCOMPARE(pokazane, 5);
        // Flash: the full path, which the dialog makes an address of itself.
        wybierz(QStringLiteral("anim.swf"));
        wstaw();
        QCOMPARE(pole, QStringLiteral("anim.swf"));
        QCOMPARE(kreatory_odsylaczy(o()).plik_z_panelu_plikow, w(QStringLiteral("anim.swf")));
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }
};

// Q_OBJECT is used in this .cpp, so the moc output is included here, after the class it refers to.
MARLUNE_TEST_MAIN(TestPoleceniaPlikow)
#include "test_polecenia_plikow.moc"
