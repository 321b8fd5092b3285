// The "Pliki" tab on a real main window over real folders in the test's
// own HOME: roots, the folder tree read as it is expanded, the filters,
// the path selection, the refresh and the start-up restore.
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "Widzety.h"

#include "documents/Dokumenty.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "shell/Ustawienia.h"
#include "side_panel/PanelPlikow.h"
#include "side_panel/PlikiPanelu.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;

namespace {

// Makes the missing parent folders first, so one call can lay down a whole branch such as
// sklep/css/stare/a.css. The result of mkpath is not looked at: if the folder is missing, the open
// below fails and the function returns false. A short write counts as a failure too.
bool zapisz(const QString &sciezka, const QByteArray &tresc = "x")
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(tresc) == tresc.size();
}

using test::elementy;

} // namespace

// Each test gets its own main window, opened in init() and closed in cleanup(), while the folders
// made in initTestCase() are shared by all of them. A test that adds something under those folders
// therefore removes it again through a scope guard, because other tests compare exact listings.
// The helpers put a value in a combo box and call the panel's handler themselves; the checks then
// read the tree, the file list and the state kept in powloka and dokumenty.
class TestPanelPlikow : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Absolute paths without a closing slash, set in initTestCase(). Checks on ostatni_katalog
    // have to add the slash themselves.
    QString pulpit, dokumenty;

    TForm1 &o() { return *s.okno; }
    PanelPlikow &p() { return panel_plikow(o()); }
    QTreeView *drzewo() { return o().ShellTreeView1; }
    QAbstractItemModel *model() { return drzewo()->model(); }

    // The handler is called directly, so the root is read again even when the name was already
    // current, a case in which Qt emits no change signal. The comparison before it catches a name
    // the combo box did not take.
    void korzen(const QString &nazwa)
    {
        o().ComboBox1->setCurrentText(nazwa);
        QCOMPARE(o().ComboBox1->currentText(), nazwa);
        p().ComboBox1Change(o().ComboBox1);
    }
    // As with korzen(), the direct call makes the handler run even if the index stays the same.
    // filtr_zapisywany_po_starcie relies on this when it sets index 3 twice.
    void filtr(int indeks)
    {
        o().ComboBox2->setCurrentIndex(indeks);
        p().ComboBox2Change(o().ComboBox2);
    }
    // With nothing chosen the index is invalid and its data turns into an empty string, so "" in
    // the expected values means "no node chosen".
    QString wybrany() { return p().wybrany_wezel().data().toString(); }
    QStringList gorne()
    {
        QStringList t;
        for (int r = 0; r < model()->rowCount(); ++r)
            t << model()->index(r, 0).data().toString();
        return t;
    }
    QString sklep() { return pulpit + QStringLiteral("/sklep"); }

private slots:
    // The fixture holds entries that must stay out of the listings as well as ones that must show.
    // With the default filter the Desktop lists strona.html but not notatka.txt, and sklep is its
    // one visible subfolder because .ukryty is hidden.
    void initTestCase()
    {
        s.przygotuj();
        pulpit = s.katalog.filePath(QStringLiteral("Desktop"));
        dokumenty = s.katalog.filePath(QStringLiteral("Documents"));
        QVERIFY(zapisz(pulpit + QStringLiteral("/strona.html")));
        QVERIFY(zapisz(pulpit + QStringLiteral("/notatka.txt")));
        QVERIFY(zapisz(sklep() + QStringLiteral("/index.htm")));
        QVERIFY(zapisz(sklep() + QStringLiteral("/css/styl.css")));
        QVERIFY(zapisz(sklep() + QStringLiteral("/css/stare/a.css")));
        QVERIFY(zapisz(dokumenty + QStringLiteral("/list.xml")));
        QVERIFY(QDir().mkpath(pulpit + QStringLiteral("/.ukryty")));
    }
    // The three stored values are removed so that no test inherits what an earlier one saved. For
    // example, filtr_zapisywany_po_starcie starts by expecting an empty stored filter.
    void init()
    {
        s.otworz();
        o().ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        o().ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("0");
        for (const char *n : {"Katalog panelu Pliki", "Root panelu Pliki", "Filtr plików w panelu Pliki"})
            usun_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(n));
    }
    void cleanup() { s.zamknij(); }

    void korzenie_i_pierwsze_wypisanie()
    {
        QCOMPARE(o().ComboBox1->count(), 3);
        QCOMPARE(o().ComboBox1->itemText(1), QStringLiteral("Pulpit"));
        korzen(QStringLiteral("Pulpit"));
        // One top node, the Desktop folder, open; nothing chosen; its files listed.
        QCOMPARE(gorne(), QStringList{pulpit});
        QVERIFY(drzewo()->isExpanded(model()->index(0, 0)));
        QStringList podfoldery;
        for (int r = 0; r < model()->rowCount(model()->index(0, 0)); ++r)
            podfoldery << model()->index(r, 0, model()->index(0, 0)).data().toString();
        QCOMPARE(podfoldery, QStringList{QStringLiteral("sklep")});
        QVERIFY(!p().wybrany_wezel().isValid());
        QCOMPARE(elementy(o().FileListBox1), QStringList{QStringLiteral("strona.html")});
        // While no node is chosen, this holds the full path of the Desktop. Choosing the top node
        // makes it empty instead, as wybor_folderu_zapamietuje_sciezke checks, so the two states
        // can be told apart. The last folder of the documents is the Desktop in both.
        QCOMPARE(o().powloka->folder_panelu_plikow, pulpit);
        QCOMPARE(o().dokumenty->ostatni_katalog, pulpit + QLatin1Char('/'));

        korzen(QStringLiteral("Dyski"));
        // "/" first, every volume collapsed, no folder and no files.
        QCOMPARE(gorne().value(0), QStringLiteral("/"));
        for (int r = 0; r < model()->rowCount(); ++r)
            QVERIFY(!drzewo()->isExpanded(model()->index(r, 0)));
        QCOMPARE(o().FileListBox1->count(), 0);
        QCOMPARE(p().folder_listy(), QString());
        QCOMPARE(o().powloka->folder_panelu_plikow, QString());
    }

    // The name in the combo box stays "Pulpit" although the tree shows the volumes, so the name
    // alone does not tell which kind of tree is loaded.
    void korzen_ktorego_nie_ma()
    {
        o().powloka->katalog_pulpitu = s.katalog.filePath(QStringLiteral("nie-ma/"));
        korzen(QStringLiteral("Pulpit"));
        // The volumes, under the chosen name, without a message.
        QCOMPARE(o().ComboBox1->currentText(), QStringLiteral("Pulpit"));
        QCOMPARE(gorne().value(0), QStringLiteral("/"));
        QVERIFY(s.komunikaty->komunikaty().empty());
    }

    void wybor_folderu_zapamietuje_sciezke()
    {
        korzen(QStringLiteral("Pulpit"));
        // Under the Desktop the path given and the path remembered are relative to the root, here
        // "sklep/css", while ostatni_katalog gets the absolute path with a closing slash. Under
        // the volumes, further down, the remembered path is absolute.
        QVERIFY(p().SelectNode(drzewo(), QStringLiteral("sklep/css"), QStringLiteral("/")));
        QCOMPARE(wybrany(), QStringLiteral("css"));
        QCOMPARE(o().powloka->folder_panelu_plikow, QStringLiteral("sklep/css"));
        QCOMPARE(o().dokumenty->ostatni_katalog, sklep() + QStringLiteral("/css/"));
        QCOMPARE(elementy(o().FileListBox1), QStringList{QStringLiteral("styl.css")});
        // The folder chosen is opened.
        QVERIFY(drzewo()->isExpanded(p().wybrany_wezel()));

        // The root folder itself: nothing below it, the root's files.
        drzewo()->setCurrentIndex(model()->index(0, 0));
        QCOMPARE(o().powloka->folder_panelu_plikow, QString());
        QCOMPARE(o().dokumenty->ostatni_katalog, pulpit + QLatin1Char('/'));
        QCOMPARE(elementy(o().FileListBox1), QStringList{QStringLiteral("strona.html")});

        korzen(QStringLiteral("Dyski"));
        QVERIFY(p().SelectNode(drzewo(), sklep(), QStringLiteral("/")));
        QCOMPARE(o().powloka->folder_panelu_plikow, sklep());
        QCOMPARE(o().dokumenty->ostatni_katalog, sklep() + QLatin1Char('/'));
        QCOMPARE(elementy(o().FileListBox1), QStringList{QStringLiteral("index.htm")});
    }

    // On a failure the deepest folder that was found stays chosen: "sklep/css/brak/stare" returns
    // false and leaves css. If the first step already fails, as with "Sklep/css" in the wrong
    // case, nothing is chosen. A star stands for the absolute path of sklep, which select_node()
    // fills in. Under the Desktop a leading slash is dropped, but under the volumes "/" is itself
    // the name of a node.
    void select_node_data()
    {
        QTest::addColumn<QString>("korzen");
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<bool>("wynik");
        QTest::addColumn<QString>("wybrany");
        QTest::newRow("three folders below the root") << "Pulpit" << "sklep/css/stare" << true << "stare";
        QTest::newRow("a leading delimiter is dropped") << "Pulpit" << "/sklep/css" << true << "css";
        QTest::newRow("a trailing delimiter") << "Pulpit" << "sklep/css/" << true << "css";
        QTest::newRow("a missing middle folder") << "Pulpit" << "sklep/css/brak/stare" << false << "css";
        QTest::newRow("a missing last folder") << "Pulpit" << "sklep/css/nowe" << false << "css";
        QTest::newRow("one name") << "Pulpit" << "sklep" << true << "sklep";
        QTest::newRow("one name not there") << "Pulpit" << "nic" << false << "";
        QTest::newRow("letter case counts") << "Pulpit" << "Sklep/css" << false << "";
        QTest::newRow("empty") << "Pulpit" << "" << false << "";
        QTest::newRow("absolute under the volumes") << "Dyski" << "*/css/stare" << true << "stare";
        QTest::newRow("absolute, a folder missing") << "Dyski" << "*/brak/stare" << false << "sklep";
        QTest::newRow("the volume itself") << "Dyski" << "/" << true << "/";
    }
    void select_node()
    {
        QFETCH(QString, korzen);
        QFETCH(QString, sciezka);
        QFETCH(bool, wynik);
        QFETCH(QString, wybrany);
        sciezka.replace(QLatin1Char('*'), sklep());
        // The fetched variables korzen and wybrany hide the helper methods of the same names, so
        // both are reached through this->.
        this->korzen(korzen);
        QCOMPARE(p().SelectNode(drzewo(), sciezka, QStringLiteral("/")), wynik);
        QCOMPARE(this->wybrany(), wybrany);
        // The shell and the sessions reach the same routine.
        if (!wybrany.isEmpty())
            QCOMPARE(p().folder_listy(), p().sciezka_wezla(p().wybrany_wezel()));
    }

    // The link znowu points back to the folder that holds it, so the path petla/znowu/znowu/...
    // has no end. A panel that read the whole tree in advance would go round in it. The FIFO
    // carries an .html name, so its name alone would let it through the filter.
    void petla_dowiazan_i_fifo()
    {
        const QString petla = pulpit + QStringLiteral("/petla");
        QVERIFY(QDir().mkpath(petla));
        QVERIFY(QFile::link(petla, petla + QStringLiteral("/znowu")));
        QCOMPARE(::mkfifo(QFile::encodeName(pulpit + QStringLiteral("/rura.html")).constData(), 0600), 0);
        // The guard also runs when a check fails and leaves the test early. Without it petla would
        // stay on the Desktop and sort before sklep, which obrazki_folderow expects as the first
        // subfolder. removeRecursively() deletes the link inside petla and does not follow it.
        const auto sprzatanie = qScopeGuard([&] {
            QDir(petla).removeRecursively();
            QFile::remove(pulpit + QStringLiteral("/rura.html"));
        });
        korzen(QStringLiteral("Pulpit"));
        // Each step reads one more level; nothing walks what is not read.
        QVERIFY(p().SelectNode(drzewo(), QStringLiteral("petla/znowu/znowu/znowu"), QStringLiteral("/")));
        QCOMPARE(wybrany(), QStringLiteral("znowu"));
        // A search that fails at its first step does not lose the earlier choice: after the
        // refresh the tree still stands on znowu.
        QVERIFY(!p().SelectNode(drzewo(), QStringLiteral("nigdzie/x"), QStringLiteral("/")));
        p().MenuItem677Click(&o());
        QCOMPARE(wybrany(), QStringLiteral("znowu"));
        // A FIFO is never listed, whatever its name.
        drzewo()->setCurrentIndex(model()->index(0, 0));
        filtr(11);
        QVERIFY(!elementy(o().FileListBox1).contains(QStringLiteral("rura.html")));
        QVERIFY(elementy(o().FileListBox1).contains(QStringLiteral("strona.html")));
    }

    // The expected lists also fix the order, which ignores letter case: film.wmv, FOTO.JPG,
    // ikona.Ico. A plain comparison of character codes would put FOTO.JPG and Makefile before
    // a.HTML.
    void filtry_data()
    {
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QStringList>("pliki");
        QTest::newRow("supported documents")
            << 0 << QStringList{"a.HTML", "b.css", "d.xhtml", "link.html", "p.php5", "s.js", "x.xsd"};
        QTest::newRow("(X)HTML") << 1 << QStringList{"a.HTML", "d.xhtml", "link.html"};
        QTest::newRow("style sheets") << 3 << QStringList{"b.css"};
        QTest::newRow("pictures, any case") << 7 << QStringList{"FOTO.JPG", "ikona.Ico"};
        QTest::newRow("video") << 9 << QStringList{"c.qt", "film.wmv"};
        QTest::newRow("all files")
            << 11
            << QStringList{"a.HTML", "b.css", "c.qt", "d.xhtml", "film.wmv", "FOTO.JPG", "ikona.Ico",
                           "link.html", "Makefile", "p.php5", "s.js", "x.xsd"};
    }
    // Besides the eleven visible files the folder gets a working link, a broken link, a hidden
    // file and a folder, all with .html names. Of these four just link.html may be listed, which
    // makes the twelve names of the "all files" row.
    void filtry()
    {
        QFETCH(int, indeks);
        QFETCH(QStringList, pliki);
        QTemporaryDir d;
        for (const char *n : {"a.HTML", "b.css", "c.qt", "d.xhtml", "film.wmv", "FOTO.JPG", "ikona.Ico",
                              "Makefile", "p.php5", "s.js", "x.xsd", ".ukryty.html"})
            QVERIFY(zapisz(d.filePath(QString::fromLatin1(n))));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("a.HTML")), d.filePath(QStringLiteral("link.html"))));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("nie-ma")), d.filePath(QStringLiteral("zerwany.html"))));
        QVERIFY(QDir().mkpath(d.filePath(QStringLiteral("folder.html"))));
        // The temporary folder is reached by its absolute path, which needs the tree of the
        // volumes. The filter is set after the folder is chosen, so the handler has to list the
        // current folder again.
        korzen(QStringLiteral("Dyski"));
        QVERIFY(p().SelectNode(drzewo(), d.path(), QStringLiteral("/")));
        filtr(indeks);
        QCOMPARE(elementy(o().FileListBox1), pliki);
    }

    // Before the start-up has finished, a change of filter must not be stored, or restoring could
    // overwrite the user's saved value. Once the flag is set, the same index is stored counted
    // from one: index 3 becomes "4".
    void filtr_zapisywany_po_starcie()
    {
        auto zapisany = [] {
            return pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Filtr plików w panelu Pliki"));
        };
        QVERIFY(!o().powloka->uruchamianie_zakonczone);
        filtr(3);
        QCOMPARE(zapisany(), QString());
        o().powloka->uruchamianie_zakonczone = true;
        filtr(3);
        QCOMPARE(zapisany(), QStringLiteral("4"));
        // A position the table lacks: every file, under its own name.
        o().ComboBox2->setCurrentIndex(-1);
        p().ComboBox2Change(&o());
        QCOMPARE(o().ComboBox2->currentText(), QStringLiteral("Wszystkie pliki (*.*)"));
        // Index -1 falls back to the last filter, index 11, and is stored as 12.
        QCOMPARE(zapisany(), QStringLiteral("12"));
    }

    void odswiezanie()
    {
        korzen(QStringLiteral("Pulpit"));
        QVERIFY(p().SelectNode(drzewo(), QStringLiteral("sklep/css"), QStringLiteral("/")));
        QVERIFY(zapisz(sklep() + QStringLiteral("/css/nowy.css")));
        QVERIFY(QDir().mkpath(sklep() + QStringLiteral("/js")));
        // Both additions go away again because przywracanie_przy_starcie expects styl.css alone in
        // sklep/css.
        const auto sprzatanie = qScopeGuard([&] {
            QFile::remove(sklep() + QStringLiteral("/css/nowy.css"));
            QDir().rmdir(sklep() + QStringLiteral("/js"));
        });
        // The list was read when css was chosen and does not follow the disk by itself. Here
        // nowy.css already exists but shows up after the refresh.
        QVERIFY(!elementy(o().FileListBox1).contains(QStringLiteral("nowy.css")));
        // This call goes through the window's lookup by handler name, while the later ones call
        // the panel directly, so both ways in are covered.
        o().uruchom(QStringLiteral("MenuItem677Click"), &o());
        QCOMPARE(wybrany(), QStringLiteral("css"));
        QCOMPARE(elementy(o().FileListBox1), (QStringList{"nowy.css", "styl.css"}));
        // The new folder is read too.
        QVERIFY(p().SelectNode(drzewo(), QStringLiteral("sklep/js"), QStringLiteral("/")));

        // The top node chosen: nothing chosen afterwards, the root listed.
        drzewo()->setCurrentIndex(model()->index(0, 0));
        p().MenuItem677Click(&o());
        QVERIFY(!p().wybrany_wezel().isValid());
        QCOMPARE(elementy(o().FileListBox1), QStringList{QStringLiteral("strona.html")});

        // Nothing chosen under the volumes: the volumes again.
        korzen(QStringLiteral("Dyski"));
        p().MenuItem677Click(&o());
        QCOMPARE(gorne().value(0), QStringLiteral("/"));
        QCOMPARE(o().FileListBox1->count(), 0);

        // A chosen folder that vanished: the tree as far as it goes.
        QTemporaryDir d;
        QVERIFY(QDir().mkpath(d.filePath(QStringLiteral("znika"))));
        QVERIFY(p().SelectNode(drzewo(), d.filePath(QStringLiteral("znika")), QStringLiteral("/")));
        // The folder is removed while it is the chosen node. The refresh looks for the old path,
        // finds everything but its last part, and so ends on the parent, whose files are then
        // listed.
        QVERIFY(QDir().rmdir(d.filePath(QStringLiteral("znika"))));
        p().MenuItem677Click(&o());
        QCOMPARE(wybrany(), QFileInfo(d.path()).fileName());
        QCOMPARE(p().folder_listy(), d.path());
    }

    void obrazki_folderow()
    {
        korzen(QStringLiteral("Pulpit"));
        auto *m = qobject_cast<QStandardItemModel *>(model());
        QVERIFY(m);
        const QModelIndex gora = model()->index(0, 0);
        // The role under which the tree keeps the picture number of a node. It has to match the
        // one the panel writes.
        const int rola = Qt::UserRole + 3;
        QCOMPARE(gora.data(rola).toInt(), int(pliki_panelu::OBRAZEK_FOLDER_OTWARTY));
        // The same index is used before and after expanding and collapsing. That holds as long as
        // those steps do not rebuild the rows under the Desktop node, since a plain QModelIndex
        // does not follow such a change.
        const QModelIndex sklep_w = model()->index(0, 0, gora);
        QCOMPARE(sklep_w.data(rola).toInt(), int(pliki_panelu::OBRAZEK_FOLDER));
        drzewo()->expand(sklep_w);
        QCOMPARE(sklep_w.data(rola).toInt(), int(pliki_panelu::OBRAZEK_FOLDER_OTWARTY));
        drzewo()->collapse(sklep_w);
        QCOMPARE(sklep_w.data(rola).toInt(), int(pliki_panelu::OBRAZEK_FOLDER));
        korzen(QStringLiteral("Dyski"));
        // Volumes keep their pictures.
        const int obraz = model()->index(0, 0).data(rola).toInt();
        // Which picture "/" gets depends on the machine, so the check accepts a range. It relies
        // on the volume pictures being numbered in one run from OBRAZEK_DYSK to OBRAZEK_WYMIENNY.
        QVERIFY(obraz >= pliki_panelu::OBRAZEK_DYSK && obraz <= pliki_panelu::OBRAZEK_WYMIENNY);
    }

    // The tree and the file list share one popup menu. The test first prepares it for a chosen
    // file, so that MenuItem678 is visible, and then asks for it over the tree, where the entries
    // for files must be hidden again.
    void menu_drzewa()
    {
        korzen(QStringLiteral("Pulpit"));
        filtr(11);
        o().FileListBox1->setCurrentRow(0);
        p().przygotuj_menu_listy();
        QVERIFY(o().pozycja(QStringLiteral("MenuItem678"))->isVisible());
        QContextMenuEvent z(QContextMenuEvent::Keyboard, QPoint(1, 1), drzewo()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(drzewo(), &z);
        QMenu *menu = o().popup(QStringLiteral("PM_PlikiPoleWyboruFolderowIPlikow"));
        QTRY_VERIFY(menu->isVisible());
        QStringList widoczne;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                widoczne << a->text();
        // The menu is closed before the comparison, because a failed QCOMPARE leaves the function
        // and would leave the popup open. The texts are gathered earlier, while the menu is still
        // showing.
        menu->close();
        QCOMPARE(widoczne, QStringList{QStringLiteral("Odśwież listę")});
    }

    // The column "filtr" holds the stored text, counted from one, and "indeks_filtra" the index
    // expected from it: "4" gives 3 and "12" gives 11. Text that is no number, such as "x", and an
    // empty value both give 0. A folder that is gone leaves nothing chosen and an empty remembered
    // path. A star stands for the full path of sklep/css.
    void przywracanie_przy_starcie_data()
    {
        QTest::addColumn<QString>("korzen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QString>("wybrany");
        QTest::addColumn<QString>("zostaje");
        QTest::addColumn<int>("indeks_filtra");
        QTest::newRow("desktop, a relative path") << "Pulpit" << "sklep/css" << "4" << "css" << "sklep/css" << 3;
        QTest::newRow("desktop, one folder") << "Pulpit" << "sklep" << "x" << "sklep" << "sklep" << 0;
        QTest::newRow("desktop, a folder gone") << "Pulpit" << "brak" << "" << "" << "" << 0;
        QTest::newRow("volumes, a full path") << "Dyski" << "*" << "12" << "css" << "*" << 11;
        QTest::newRow("volumes, a volume") << "Dyski" << "/" << "1" << "/" << "/" << 0;
        QTest::newRow("volumes, a folder gone") << "Dyski" << "/nie/ma/go" << "2" << "" << "" << 1;
    }
    void przywracanie_przy_starcie()
    {
        QFETCH(QString, korzen);
        QFETCH(QString, folder);
        QFETCH(QString, filtr);
        QFETCH(QString, wybrany);
        QFETCH(QString, zostaje);
        QFETCH(int, indeks_filtra);
        const QString css = sklep() + QStringLiteral("/css");
        folder.replace(QLatin1Char('*'), css);
        zostaje.replace(QLatin1Char('*'), css);
        test::zapisz_ustawienie("Root panelu Pliki", korzen);
        test::zapisz_ustawienie("Katalog panelu Pliki", folder);
        test::zapisz_ustawienie("Filtr plików w panelu Pliki", filtr);
        // The values are stored first and the window is then closed and opened again, so that they
        // are read by a fresh window. The two settings made in init() belong to the window just
        // closed and have to be made again.
        s.zamknij();
        s.otworz();
        o().ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("0");
        o().ustawienia.otwieraj_ostatnie_pliki = QStringLiteral("0");
        o().show();
        QVERIFY(QTest::qWaitForWindowExposed(&o()));
        // The start-up step is called directly instead of waiting for its timer. The folder, the
        // filter and the finished flag are checked after it.
        uruchamianie(o()).Timer1Timer();
        QCOMPARE(o().ComboBox1->currentText(), korzen);
        QCOMPARE(this->wybrany(), wybrany);
        QCOMPARE(o().powloka->folder_panelu_plikow, zostaje);
        QCOMPARE(o().ComboBox2->currentIndex(), indeks_filtra);
        QVERIFY(o().powloka->uruchamianie_zakonczone);
        if (wybrany == QLatin1String("css"))
            QCOMPARE(elementy(o().FileListBox1), QStringList{QStringLiteral("styl.css")});
        // Restoring stores nothing: the value read stays.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Filtr plików w panelu Pliki")), filtr);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc file has to be included after it.
MARLUNE_TEST_MAIN(TestPanelPlikow)
#include "test_panel_plikow.moc"
