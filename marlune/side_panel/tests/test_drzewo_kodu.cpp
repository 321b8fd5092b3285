// The "Drzewo kodu" tab in a real window: which builder takes the active
// document, the rebuild only while the tab shows, the message nodes, the
// filter and the move to a clicked node's line (mouse and Enter).
#include "ProgramTestow.h"

#include "../../html/tests/Wspolne.h"

#include "documents/Dokumenty.h"
#include "side_panel/DrzewoKodu.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using namespace drzewo_kodu;

namespace {

// Node captions by depth ("  " a level), as the view's model shows them.
QStringList obraz(const QAbstractItemModel *m, const QModelIndex &rodzic = {}, int glebokosc = 0)
{
    // The walk is depth first, so a parent's caption stands directly before those of its children
    // and the list fixes both order and nesting. An empty model gives an empty list.
    QStringList l;
    for (int i = 0; i < m->rowCount(rodzic); ++i) {
        const QModelIndex k = m->index(i, 0, rodzic);
        l << QString(glebokosc * 2, QLatin1Char(' ')) + k.data().toString();
        l << obraz(m, k, glebokosc + 1);
    }
    return l;
}

// Line first, then column, both counted from 1. This is the reverse of setCaretXY(x, y): after
// setCaretXY(3, 4) the result is "4:3".
QString miejsce(const TSynEdit *e)
{
    return QString::number(e->CaretY()) + QLatin1Char(':') + QString::number(e->CaretX());
}

// Depth-first search for an exact, case-sensitive caption. With duplicate captions the first in
// tree order wins, and an invalid index means there is none, so callers check it or use captions
// known to be present.
QModelIndex znajdz(const QAbstractItemModel *m, const QString &podpis, const QModelIndex &rodzic = {})
{
    for (int i = 0; i < m->rowCount(rodzic); ++i) {
        const QModelIndex k = m->index(i, 0, rodzic);
        if (k.data().toString() == podpis)
            return k;
        if (const QModelIndex g = znajdz(m, podpis, k); g.isValid())
            return g;
    }
    return {};
}

} // namespace

// QtTest runs init and cleanup around each test and each data row, so every case here gets a
// window of its own and leaves no tree, filter or current tab to the next.
class TestDrzewoKodu : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    TForm1 *o = nullptr;
    test::SkryptDialogow dialogi;

    // Asked from the view at each call, so the tests compare the rows left after filtering, not
    // the full tree behind them.
    QAbstractItemModel *model() const { return o->TreeView1->model(); }
    // The active document as the documents subsystem leaves it.
    void dokument(const QString &podpis, const QString &rodzaj, const QByteArray &tekst)
    {
        // Three things feed the choice of builder: the tab's caption (a file name, perhaps with a
        // leading "*"), the document kind and the text. The tests press BitBtn3 afterwards to have
        // the tree built from them.
        o->PageControl1->setTabText(o->PageControl1->currentIndex(), podpis);
        o->rodzaj_dokumentu = rodzaj;
        o->aktywny_edytor()->ustaw_bajty_utf8(tekst);
    }
    void pokaz_zakladke() { o->PageControl3->setCurrentWidget(o->TabSheet14); }
    void kliknij(const QString &podpis)
    {
        // Runs the click handler by name on the current node, with no mouse event, so the node may
        // sit in a collapsed group. A failed check leaves this helper but not the test that called
        // it.
        const QModelIndex i = znajdz(model(), podpis);
        QVERIFY2(i.isValid(), qPrintable(podpis));
        o->TreeView1->setCurrentIndex(i);
        QVERIFY(o->uruchom(QStringLiteral("TreeView1Click"), o->TreeView1));
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        o = s.okno.get();
    }
    void cleanup() { s.zamknij(); }

    void tylko_gdy_zakladka_widoczna()
    {
        // The test depends on another page being current at the start; otherwise the empty model
        // below would prove nothing.
        QVERIFY(o->PageControl3->currentWidget() != o->TabSheet14);
        dokument(QStringLiteral("a.html"), QStringLiteral("HTML"), "<p>\n<br>");
        o->BitBtn3->click();
        QCOMPARE(model()->rowCount(), 0);
        pokaz_zakladke();
        // Showing the page builds the tree without another press of the button. The p has no end
        // tag, so br becomes its child.
        QCOMPARE(obraz(model()), QStringList({"p", "  br"}));

        // Hidden again: a refresh keeps what was shown.
        o->PageControl3->setCurrentWidget(o->TabSheet11);
        dokument(QStringLiteral("b.html"), QStringLiteral("HTML"), "<div>");
        o->BitBtn3->click();
        QCOMPARE(obraz(model()), QStringList({"p", "  br"}));
        pokaz_zakladke();
        QCOMPARE(obraz(model()), QStringList({"div"}));
    }

    // A named file goes by its extension in any letter case, an untitled one by its kind: "b.txt"
    // of kind CSS is refused, while "Bez nazwy" of kind CSS gets the style sheet tree. A leading
    // "*" does not count. The icon also follows the name: a.xsl has 125 and a.xhtml 60, though
    // both are of kind XML.
    void budowniczy_data()
    {
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("pierwszy");
        QTest::addColumn<int>("ikona");
        const QString css = QStringLiteral("Elementy"), p = QStringLiteral("p"),
                      brak = QStringLiteral("Ten typ pliku nie jest obsługiwany");
        QTest::newRow("style sheet in any case") << "a.CsS" << "HTML" << css << 113;
        QTest::newRow("untitled style sheet") << "Bez nazwy" << "CSS" << css << 113;
        QTest::newRow("modified untitled style sheet") << "*Bez nazwy" << "CSS" << css << 113;
        QTest::newRow("saved text file of kind CSS") << "b.txt" << "CSS" << brak << 48;
        QTest::newRow("modified page") << "*a.html" << "HTML" << p << 60;
        QTest::newRow("untitled HTML 5") << "Bez nazwy" << "HTML 5" << p << 60;
        QTest::newRow("untitled PHP") << "Bez nazwy" << "PHP" << brak << 48;
        QTest::newRow("saved PHP") << "a.php" << "HTML" << brak << 48;
        QTest::newRow("XML") << "a.xsl" << "XML" << p << 125;
        QTest::newRow("page set to XML") << "a.xhtml" << "XML" << p << 60;
        QTest::newRow("ampersand in the name") << "a&&b.shtml" << "HTML" << p << 60;
    }
    void budowniczy()
    {
        QFETCH(QString, podpis);
        QFETCH(QString, rodzaj);
        pokaz_zakladke();
        // One text serves all the rows: the markup builders find the element p in it and the style
        // sheet builder opens with the group "Elementy", so the first caption tells which of them
        // ran.
        dokument(podpis, rodzaj, "<p>\n.a { }");
        QVERIFY(o->uruchom(QStringLiteral("BitBtn3Click"), o->BitBtn3));
        const QModelIndex i = model()->index(0, 0);
        QFETCH(QString, pierwszy);
        QCOMPARE(i.data().toString(), pierwszy);
        QFETCH(int, ikona);
        QCOMPARE(i.data(ROLA_IKONY).toInt(), ikona);
        // The branch handles at the root go away when the single node is the refusal message,
        // recognised here by icon 48.
        QCOMPARE(o->TreeView1->rootIsDecorated(), i.data(ROLA_IKONY).toInt() != 48);
    }

    // A document dropped on the window while the tab shows gets its tree.
    void otwarcie_pliku()
    {
        pokaz_zakladke();
        const QString sciezka = s.katalog.filePath(QStringLiteral("arkusz.CSS"));
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("@charset \"utf-8\";\r\n#a { }\r\n");
        f.close();
        // No button is pressed after the drop, so opening the file has to build the tree by
        // itself. Groups with nothing in them are left out: there is no "Elementy" or "Klasy"
        // here.
        FormDropFiles(*o, o, {sciezka});
        QCOMPARE(obraz(model()), QStringList({"Reguły", "  @charset \"utf-8\";", "Identyfikatory", "  #a"}));
        // Group nodes are not expanded by the build.
        QVERIFY(!o->TreeView1->isExpanded(model()->index(0, 0)));
    }

    void nawigacja()
    {
        // Keyboard focus and mouse clicks need a window that is really on the screen.
        QVERIFY(pokaz_okno(*o));
        pokaz_zakladke();
        dokument(QStringLiteral("a.css"), QStringLiteral("CSS"), "h1 { }\n\n  .b,\n.c { }");
        // The lines are 1 "h1 { }", 2 empty, 3 "  .b," and 4 ".c { }"; the places expected below
        // follow from this.
        o->BitBtn3->click();
        TSynEdit *e = o->aktywny_edytor();
        e->setCaretXY(3, 4);
        o->TreeView1->setFocus();
        // A group node: nothing.
        kliknij(QStringLiteral("Klasy"));
        QCOMPARE(miejsce(e), QStringLiteral("4:3"));
        QVERIFY(!e->hasFocus());
        kliknij(QStringLiteral(".b,"));
        // The move goes to column 1 of the node's line, not to the selector, which starts in
        // column 3.
        QCOMPARE(miejsce(e), QStringLiteral("3:1"));
        QVERIFY(e->hasFocus());

        // The mouse, and Enter on the current node.
        o->TreeView1->setFocus();
        // A node inside a collapsed group has no rectangle on the screen, so visualRect would give
        // the mouse click nothing to hit.
        o->TreeView1->expandAll();
        const QModelIndex h1 = znajdz(model(), QStringLiteral("h1"));
        QTest::mouseClick(o->TreeView1->viewport(), Qt::LeftButton, {},
                          o->TreeView1->visualRect(h1).center());
        QCOMPARE(miejsce(e), QStringLiteral("1:1"));
        QVERIFY(e->hasFocus());
        o->TreeView1->setFocus();
        o->TreeView1->setCurrentIndex(znajdz(model(), QStringLiteral(".c")));
        QTest::keyClick(o->TreeView1, Qt::Key_Return);
        QCOMPARE(miejsce(e), QStringLiteral("4:1"));

        // The message node: nothing.
        dokument(QStringLiteral("a.txt"), QStringLiteral("JS"), "x");
        o->BitBtn3->click();
        e->setCaretXY(1, 1);
        kliknij(QStringLiteral("Ten typ pliku nie jest obsługiwany"));
        QCOMPARE(miejsce(e), QStringLiteral("1:1"));
    }

    void filtr()
    {
        pokaz_zakladke();
        dokument(QStringLiteral("a.html"), QStringLiteral("HTML"),
                 "<div>\n<p>\n<span>x</span>\n</p>\n<b>\n</b>\n<span class=\"z\">\n</div>");
        o->BitBtn3->click();
        const QStringList calosc = {"div", "  p", "    span", "  b", "  span class=\"z\""};
        QCOMPARE(obraz(model()), calosc);
        o->TreeFilterEdit1->setText(QStringLiteral("SPAN C"));
        // The filter ignores case and matches part of a caption: "SPAN C" hits the last span but
        // not the plain one. Its parent div stays although it does not match, and is expanded so
        // that the hit can be seen.
        QCOMPARE(obraz(model()), QStringList({"div", "  span class=\"z\""}));
        QVERIFY(o->TreeView1->isExpanded(model()->index(0, 0)));
        // The node keeps its own line when its neighbours are hidden.
        kliknij(QStringLiteral("span class=\"z\""));
        QCOMPARE(miejsce(o->aktywny_edytor()), QStringLiteral("7:1"));
        o->TreeFilterEdit1->setText(QStringLiteral("nic takiego"));
        QCOMPARE(model()->rowCount(), 0);
        o->TreeFilterEdit1->clear();
        QCOMPARE(obraz(model()), calosc);

        o->TreeFilterEdit1->setText(QStringLiteral("b"));
        o->BitBtn3->click();
        // A rebuild empties the filter field, so the new tree appears whole.
        QVERIFY(o->TreeFilterEdit1->text().isEmpty());
        QCOMPARE(obraz(model()), calosc);
    }

    void wezel_bledu()
    {
        pokaz_zakladke();
        dokument(QStringLiteral("a.xml"), QStringLiteral("XML"), "<a>\n<>\n</a>");
        o->BitBtn3->click();
        QCOMPARE(obraz(model()), QStringList({"Nie udało się utworzyć drzewa kodu"}));
        QCOMPARE(model()->index(0, 0).data(ROLA_IKONY).toInt(), 206);
        QVERIFY(!o->TreeView1->rootIsDecorated());
        QVERIFY(!model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

        // A second html element: the nodes so far, without pictures.
        dokument(QStringLiteral("a.html"), QStringLiteral("HTML"), "<html><head></head><html><body>");
        o->BitBtn3->click();
        // Building stops at the second html, so the body after it is missing, yet no message node
        // replaces what was already found.
        QCOMPARE(obraz(model()), QStringList({"html", "  head"}));
        QVERIFY(model()->index(0, 0).data(Qt::DecorationRole).isNull());
    }
};

MARLUNE_TEST_MAIN(TestDrzewoKodu)
#include "test_drzewo_kodu.moc"
