// The keys typed into a document editor: tag completion after ">", closing
// quotes and brackets, the tag list after "<" and a letter; the hint
// commands and the ids and classes after "." and "#" in style sheets; the
// tag around the caret and where the hint window goes.
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "Widzety.h"
#include "StanEdytora.h"
#include "../../html/tests/Wspolne.h"

#include "documents/Dokumenty.h"
#include "shell/Start.h"
#include "side_panel/Podpowiedzi.h"
#include "side_panel/Unit56.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

using test::aktywuj;
using test::elementy;

} // namespace

// Editor states are written as text with "|" at the caret: ustaw_stan puts one into the editor and
// opis_stanu reads it back. Windows opened by a key or command are handled by a SkryptDialogow on
// the test's stack, which counts them in pokazane and runs skrypt while each one is open.
class TestKlawiszePodpowiedzi : public QObject {
    Q_OBJECT
    test::Stanowisko st;
    // Taken again in init before each test, because edytor_nowej_karty leaves a different editor
    // active in the shared window.
    TSynEdit *e = nullptr;
    StanPodpowiedzi *s = nullptr;

    // The settings are kept as the strings "1" and "0". The order of the arguments is the order of
    // the digits in the klawisze table: "1011" turns off the end tags alone.
    void ustawienia(bool podpowiedzi, bool znaczniki, bool cudzyslowy, bool nawiasy)
    {
        auto &u = st.okno->ustawienia;
        u.wyswietlaj_podpowiedzi = podpowiedzi ? QStringLiteral("1") : QStringLiteral("0");
        u.auto_znaczniki_zamykajace = znaczniki ? QStringLiteral("1") : QStringLiteral("0");
        u.auto_zamykanie_cudzyslowow = cudzyslowy ? QStringLiteral("1") : QStringLiteral("0");
        u.auto_zamykanie_nawiasow = nawiasy ? QStringLiteral("1") : QStringLiteral("0");
    }

private slots:
    // One window for the whole case: each test starts from a clean editor.
    void initTestCase()
    {
        st.przygotuj();
        st.otworz();
        QVERIFY(pokaz_okno(*st.okno));
        // The state belongs to the window, so this pointer holds for as long as the one window of
        // the case is open.
        s = &podpowiedzi(*st.okno);
    }
    void init()
    {
        // The old recorder is destroyed before the new one is constructed; plain assignment would
        // do it the other way round and have both alive for a moment. A new recorder also starts
        // the message count from zero, which obsluga_polecen relies on.
        st.komunikaty.reset();
        st.komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        e = st.okno->aktywny_edytor();
        // The lines from here to the focus undo what earlier tests may have left in the shared
        // window: a read-only editor, the CSS highlighter, another document kind, changed settings
        // and the filled id and class lists.
        e->setReadOnly(false);
        e->ustaw_podswietlacz(QString());
        ustaw_rodzaj(*st.okno, QStringLiteral("HTML 5"));
        ustawienia(true, true, true, true);
        st.okno->ListBox3->clear();
        st.okno->ListBox4->clear();
        // A combo box takes edit text when it is editable, so this has to come first. Empty text
        // stands for "no document chosen" in klasy_w_arkuszu.
        st.okno->ComboBox3->setEditable(true);
        st.okno->ComboBox3->setEditText(QString());
        e->setFocus();
    }
    void cleanupTestCase() { st.zamknij(); }

    void klawisze_data();
    void klawisze();
    void w_dlugiej_linii_data();
    void w_dlugiej_linii();
    void lista_znacznikow_po_literze_data();
    void lista_znacznikow_po_literze();
    void div_miedzy_znacznikami();
    void edytor_nowej_karty();
    void wstrzymanie_przy_zamykaniu_zostaje();
    void tylko_do_odczytu();
    void w_znaczniku_data();
    void w_znaczniku();
    void polozenie_okna_data();
    void polozenie_okna();
    void polecenie_html_data();
    void polecenie_html();
    void polecenie_css_data();
    void polecenie_css();
    void wlasciwosc_potem_wartosci();
    void klasy_w_arkuszu_data();
    void klasy_w_arkuszu();
    void obsluga_polecen();
};

void TestKlawiszePodpowiedzi::klawisze_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<QString>("ustawienia"); // hints, end tags, quotes, brackets
    QTest::addColumn<QString>("stan");
    QTest::addColumn<QString>("klawisze");
    QTest::addColumn<QString>("wynik");
    QTest::newRow("div gets its end tag") << "HTML 5" << "1111" << "<div|" << ">" << "<div>|</div>";
    // An empty attribute value draws the caret into it, between the quotes; with several, as in
    // the img row, the first one is taken. A value already filled, as in title="ę", leaves the
    // caret between the tags.
    QTest::newRow("caret into the empty value") << "HTML 4" << "1111" << "<div class=\"\"|" << ">"
                                                << "<div class=\"|\"></div>";
    QTest::newRow("before an existing >") << "HTML 5" << "1111" << "<div|>" << ">" << "<div>|</div>";
    QTest::newRow("capitals") << "HTML 5" << "1111" << "<DIV|" << ">" << "<DIV>|</div>";
    // With hints on, the ">" already there is swallowed even though end tags are off; the next row
    // turns hints off too and both characters stay.
    QTest::newRow("end tags off, one > stays") << "HTML 5" << "1011" << "<div|>" << ">" << "<div>|";
    QTest::newRow("end tags off, hints off") << "HTML 5" << "0011" << "<div|>" << ">" << "<div>|>";
    // In XHTML an empty element is closed with " />" whatever the settings, as the "0000" rows
    // show. A blank already typed is not doubled, and "<br/" is left as it is.
    QTest::newRow("XHTML br") << "XHTML" << "1111" << "<br|" << ">" << "<br />|";
    QTest::newRow("XHTML br after a blank") << "XHTML" << "1111" << "<br |" << ">" << "<br />|";
    QTest::newRow("XHTML br already closed") << "XHTML" << "1111" << "<br/|" << ">" << "<br/>|";
    QTest::newRow("XHTML br, end tags off") << "XHTML" << "0000" << "<br|" << ">" << "<br />|";
    QTest::newRow("XHTML br before >") << "XHTML" << "0000" << "<br|>" << ">" << "<br />|";
    QTest::newRow("HTML 5 br") << "HTML 5" << "1111" << "<br|" << ">" << "<br>|";
    QTest::newRow("img with its values") << "XHTML" << "1111" << "<img src=\"\" alt=\"\"|" << ">"
                                         << "<img src=\"|\" alt=\"\" />";
    QTest::newRow("after -") << "HTML 5" << "1111" << "<!--|" << ">" << "<!-->|";
    QTest::newRow("after >") << "HTML 5" << "1111" << "<b>|" << ">" << "<b>>|";
    // The opening "<" is looked for on the caret's line alone, so this row and the next, whose tag
    // began a line earlier, get the bare ">" and no move into the empty value.
    QTest::newRow("no < on the line") << "HTML 5" << "1111" << "a=\"\" b|" << ">" << "a=\"\" b>|";
    QTest::newRow("tag over two lines") << "HTML 5" << "1111" << "<div\nid=\"\"|" << ">" << "<div\nid=\"\">|";
    QTest::newRow("tab-indented line") << "HTML 5" << "1111" << "<ul>\n\t\t<li|" << ">"
                                       << "<ul>\n\t\t<li>|</li>";
    // Each of these Polish letters takes two bytes in UTF-8, so the row fails if byte positions
    // and character columns are mixed up.
    QTest::newRow("multi-byte letters before") << "HTML 5" << "1111" << "żółć <p title=\"ę\"|" << ">"
                                               << "żółć <p title=\"ę\">|</p>";
    QTest::newRow("not a known element") << "HTML 5" << "1111" << "<divx|" << ">" << "<divx>|";
    QTest::newRow("CSS gets no end tag") << "CSS" << "1111" << "<div|" << ">" << "<div>|";
    QTest::newRow("PHP gets the end tag") << "PHP z HTML 4" << "1111" << "<p|" << ">" << "<p>|</p>";
    QTest::newRow("double quote") << "HTML 5" << "1111" << "a=|" << "\"" << "a=\"|\"";
    QTest::newRow("apostrophe") << "CSS" << "1111" << "a=|" << "'" << "a='|'";
    QTest::newRow("quotes off") << "HTML 5" << "1100" << "a=|" << "\"" << "a=\"|";
    QTest::newRow("round bracket") << "CSS" << "1111" << "f|" << "(" << "f(|)";
    QTest::newRow("square bracket") << "XHTML" << "1111" << "a|" << "[" << "a[|]";
    QTest::newRow("brace") << "HTML 4" << "1111" << "a |" << "{" << "a {|}";
    // A bracket that already follows is not counted as the partner: "f|)" becomes "f(|))".
    QTest::newRow("bracket already closed") << "HTML 5" << "1111" << "f|)" << "(" << "f(|))";
    QTest::newRow("bracket inside a line") << "HTML 5" << "1111" << "a f| b" << "(" << "a f(|) b";
    QTest::newRow("end tag inside a line") << "HTML 5" << "1111" << "a <div| b" << ">" << "a <div>|</div> b";
    QTest::newRow("brackets off") << "HTML 5" << "1110" << "f|" << "(" << "f(|";
    QTest::newRow("quote at the line start") << "HTML 5" << "1111" << "a\n|" << "\"" << "a\n\"|\"";
    // From here to the end of the table are keys after "<" that must not open the tag list:
    // characters other than letters, a letter with hints off, and a letter in a style sheet.
    QTest::newRow("digit after <") << "HTML 5" << "1111" << "<|" << "1" << "<1|";
    QTest::newRow("slash after <") << "HTML 5" << "1111" << "<|" << "/" << "</|";
    QTest::newRow("blank after <") << "HTML 5" << "1111" << "<|" << " " << "< |";
    QTest::newRow("letter, hints off") << "HTML 5" << "0111" << "<|" << "d" << "<d|";
    QTest::newRow("letter in a style sheet") << "CSS" << "1111" << "<|" << "d" << "<d|";
}

void TestKlawiszePodpowiedzi::klawisze()
{
    QFETCH(QString, jezyk);
    QFETCH(QString, ustawienia);
    QFETCH(QString, stan);
    QFETCH(QString, klawisze);
    QFETCH(QString, wynik);
    ustaw_rodzaj(*st.okno, jezyk);
    // The fetched column ustawienia hides the method of the same name, hence the this->.
    this->ustawienia(ustawienia[0] == QLatin1Char('1'), ustawienia[1] == QLatin1Char('1'),
                     ustawienia[2] == QLatin1Char('1'), ustawienia[3] == QLatin1Char('1'));
    ustaw_stan(e, stan);
    test::SkryptDialogow d;
    // keyClick sends both the press and the release. Both are needed, since the completion on
    // short lines is done when the key comes up.
    for (QChar k : klawisze)
        QTest::keyClick(e, char(k.unicode()));
    QCOMPARE(opis_stanu(e), wynik);
    QCOMPARE(d.pokazane, 0);
    // Undo takes everything back.
    while (e->isUndoAvailable())
        e->undo();
    // The loop runs until nothing is left to undo, so this also requires that ustaw_stan leaves no
    // undo step of its own behind.
    QCOMPARE(e->Text(), QString(stan).remove(QLatin1Char('|')));
}

// In a line longer than the editor's long-line mark the closing character
// goes in as the key goes down; the result, the undo and the settings are
// those of a short line, and the release adds nothing more.
void TestKlawiszePodpowiedzi::w_dlugiej_linii_data()
{
    QTest::addColumn<QString>("ustawienia"); // quotes, brackets
    QTest::addColumn<QString>("klawisz");
    QTest::addColumn<QString>("wynik");
    QTest::newRow("round bracket") << "11" << "(" << "(|)";
    QTest::newRow("brace") << "11" << "{" << "{|}";
    QTest::newRow("square bracket") << "11" << "[" << "[|]";
    QTest::newRow("double quote") << "11" << "\"" << "\"|\"";
    QTest::newRow("apostrophe") << "11" << "'" << "'|'";
    QTest::newRow("brackets off") << "10" << "(" << "(|";
    QTest::newRow("quotes off") << "01" << "\"" << "\"|";
    QTest::newRow("other character") << "11" << ")" << ")|";
}

void TestKlawiszePodpowiedzi::w_dlugiej_linii()
{
    QFETCH(QString, ustawienia);
    QFETCH(QString, klawisz);
    QFETCH(QString, wynik);
    this->ustawienia(true, true, ustawienia[0] == QLatin1Char('1'), ustawienia[1] == QLatin1Char('1'));
    // "<p>", DLUGA_LINIA letters and a blank make the part before the caret four characters longer
    // than the mark, so the line counts as long whatever value the constant has.
    const QString przed = QStringLiteral("<p>") + QString(int(TSynEdit::DLUGA_LINIA), QLatin1Char('x')) + QLatin1Char(' ');
    const QString po = QStringLiteral(" koniec</p>");
    ustaw_stan(e, przed + QLatin1Char('|') + po);
    test::SkryptDialogow d;
    QTest::keyClick(e, char(klawisz.at(0).unicode()));
    QCOMPARE(opis_stanu(e), przed + wynik + po);
    QCOMPARE(d.pokazane, 0);
    // The next key on a short line closes as ever.
    ustaw_stan(e, QStringLiteral("a|"));
    QTest::keyClick(e, char(klawisz.at(0).unicode()));
    // The same key gives the same pair here, so nothing remembered from the long line may suppress
    // the closing character or add it twice.
    QCOMPARE(opis_stanu(e), QLatin1Char('a') + wynik);
    ustaw_stan(e, przed + QLatin1Char('|') + po);
    QTest::keyClick(e, char(klawisz.at(0).unicode()));
    // The closing character goes in during the press on a long line, and undo must still take back
    // both it and the typed one.
    while (e->isUndoAvailable())
        e->undo();
    QCOMPARE(e->Text(), przed + po);
    // The view scrolled along the long line: back for the cases after.
    ustaw_stan(e, QStringLiteral("|"));
    e->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0L);
}

void TestKlawiszePodpowiedzi::lista_znacznikow_po_literze_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<int>("modyfikatory");
    QTest::addColumn<int>("pokazane");
    QTest::addColumn<int>("wierszy");
    // The row count pins the tag table chosen by the document kind: 301 entries for HTML 5, 189
    // for XHTML and for PHP with HTML 4. Shift still opens the list, while Ctrl and Alt mark a
    // shortcut and open nothing.
    QTest::newRow("HTML 5, d") << "HTML 5" << int(Qt::Key_D) << int(Qt::NoModifier) << 1 << 301;
    QTest::newRow("XHTML, capital D") << "XHTML" << int(Qt::Key_D) << int(Qt::ShiftModifier) << 1 << 189;
    QTest::newRow("PHP z HTML 4") << "PHP z HTML 4" << int(Qt::Key_P) << int(Qt::NoModifier) << 1 << 189;
    QTest::newRow("Ctrl held") << "HTML 5" << int(Qt::Key_D) << int(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("Alt held") << "HTML 5" << int(Qt::Key_D) << int(Qt::AltModifier) << 0 << 0;
}

void TestKlawiszePodpowiedzi::lista_znacznikow_po_literze()
{
    QFETCH(QString, jezyk);
    QFETCH(int, klawisz);
    QFETCH(int, modyfikatory);
    QFETCH(int, pokazane);
    QFETCH(int, wierszy);
    ustaw_rodzaj(*st.okno, jezyk);
    // The letter is in the text already when its key comes up.
    QString litera = QString(QChar(klawisz));
    // Qt's codes for letter keys are those of the capitals, so Key_D gives "D" and has to be
    // lowered unless Shift is held.
    if (!(modyfikatory & Qt::ShiftModifier))
        litera = litera.toLower();
    ustaw_stan(e, QStringLiteral("x <") + litera + QLatin1Char('|'));
    test::SkryptDialogow d;
    int lista = -1;
    QString tytul, zaznaczone;
    QPoint miejsce;
    // The values are copied out while the window is open, because the selection in the editor and
    // the window's place can be checked in that state alone.
    d.skrypt = [&](QDialog *o) {
        auto *f = static_cast<TForm56 *>(o);
        tytul = f->windowTitle();
        lista = f->ListBox1->count();
        zaznaczone = e->SelText();
        miejsce = f->pos();
    };
    // The release handler is called directly: the letter is in the text already, and a full key
    // click would type it a second time.
    s->SynEdit1KeyUp(e, klawisz, Qt::KeyboardModifiers(modyfikatory), litera);
    QCOMPARE(d.pokazane, pokazane);
    if (!pokazane)
        return;
    QCOMPARE(tytul, QStringLiteral("Podpowiedzi znaczników (X)HTML"));
    QCOMPARE(lista, wierszy);
    // The typed letter was selected, so the choice replaces it.
    QCOMPARE(zaznaczone, litera);
    // Below the caret's line.
    const QPoint kursor = e->viewport()->mapToGlobal(
        QPoint(int(e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 4L)),
               int(e->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 4L))));
    // Position 4 lies after the letter: "x <d" is four one-byte characters. The window starts in
    // that column and lower than the top of that line.
    QVERIFY(miejsce.y() > kursor.y());
    QCOMPARE(miejsce.x(), kursor.x());
    // Esc left the letter in place, the caret after it.
    QCOMPARE(opis_stanu(e), QStringLiteral("x <") + litera + QLatin1Char('|'));
}

void TestKlawiszePodpowiedzi::div_miedzy_znacznikami()
{
    ustaw_stan(e, QStringLiteral("<body>\n|\n</body>"));
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *o) {
        auto *f = static_cast<TForm56 *>(o);
        aktywuj(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Podpowiedzi znaczników (X)HTML"));
        // Typing narrows the list to a current item, and Return in the same field accepts it, so
        // the whole choice is made from the keyboard.
        QTest::keyClicks(f->Edit1, QStringLiteral("div"));
        QVERIFY(f->ListBox1->currentItem());
        QCOMPARE(f->ListBox1->currentItem()->text(), QStringLiteral("div"));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    };
    QTest::keyClick(e, '<');
    QTest::keyClick(e, 'd');
    // One window for two keys: "<" alone opens nothing, the letter after it does.
    QCOMPARE(d.pokazane, 1);
    // QTRY_ keeps the event loop running until the values match, so the test holds even if the
    // insertion and the return of focus come after the key click has ended.
    QTRY_COMPARE(opis_stanu(e), QStringLiteral("<body>\n<div>|</div>\n</body>"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
}

void TestKlawiszePodpowiedzi::edytor_nowej_karty()
{
    QVERIFY(otworz_nowa_karte(*st.okno));
    TSynEdit *nowy = st.okno->aktywny_edytor();
    QVERIFY(nowy && nowy != e);
    // The kind is set after the new tab is opened because it applies to the active document. The
    // keys must then work in an editor that did not exist when the window was set up.
    ustaw_rodzaj(*st.okno, QStringLiteral("HTML 5"));
    ustaw_stan(nowy, QStringLiteral("<p|"));
    QTest::keyClick(nowy, '>');
    QCOMPARE(opis_stanu(nowy), QStringLiteral("<p>|</p>"));
    // Auto-repeated releases are not keys of their own.
    ustaw_stan(nowy, QStringLiteral("x|"));
    QKeyEvent powtorzenie(QEvent::KeyRelease, Qt::Key_ParenLeft, Qt::NoModifier, QStringLiteral("("), true);
    // The bracket is inserted as text, so the release sent next is the only key event. Its last
    // argument marks it as auto-repeat, and no ")" may follow.
    nowy->insert(QStringLiteral("("));
    QApplication::sendEvent(nowy, &powtorzenie);
    QCOMPARE(nowy->Text(), QStringLiteral("x("));
}

void TestKlawiszePodpowiedzi::wstrzymanie_przy_zamykaniu_zostaje()
{
    st.okno->powloka->wstrzymaj_stan_edytora = 1; // shut-down's hold
    ustaw_stan(e, QStringLiteral("<div|"));
    QTest::keyClick(e, '>');
    QCOMPARE(opis_stanu(e), QStringLiteral("<div>|</div>"));
    // Completion has to put back the hold it found, not clear it: 1 before gives 1 after, and
    // below 0 gives 0.
    QCOMPARE(st.okno->powloka->wstrzymaj_stan_edytora, 1);
    st.okno->powloka->wstrzymaj_stan_edytora = 0;
    QTest::keyClick(e, 'x');
    QCOMPARE(st.okno->powloka->wstrzymaj_stan_edytora, 0);
}

void TestKlawiszePodpowiedzi::tylko_do_odczytu()
{
    // The quote and the tag were there before: a read-only text is left alone.
    test::SkryptDialogow d;
    for (const char *stan : {"a=\"|", "<div>|", "<d|"}) {
        ustaw_stan(e, QString::fromUtf8(stan));
        e->setReadOnly(true);
        // The last character before the "|" is the one whose key is released: in the first state,
        // four characters long, that is index 2, the quote. For such punctuation Qt's key code
        // equals the character code, while a letter needs Key_D.
        const QChar z = QString::fromUtf8(stan).at(int(qstrlen(stan)) - 2);
        s->SynEdit1KeyUp(e, z.isLetter() ? int(Qt::Key_D) : z.unicode(), Qt::NoModifier, QString(z));
        QCOMPARE(opis_stanu(e), QString::fromUtf8(stan));
    }
    QCOMPARE(d.pokazane, 0);
    e->setReadOnly(false);
}

void TestKlawiszePodpowiedzi::w_znaczniku_data()
{
    QTest::addColumn<QString>("stan");
    QTest::addColumn<QString>("wynik");
    QTest::newRow("after an attribute name") << "<div class|=\"\">" << "div";
    QTest::newRow("capitals before >") << "<DIV|>" << "div";
    QTest::newRow("end tag without >") << "</div|" << "/div";
    // With the caret right after "<" or "</" the name keeps its capitals, as "/Div" here and
    // "Span" below; with the caret behind the name it comes back in small letters, as "<DIV|>"
    // gives "div".
    QTest::newRow("right after </") << "<|/Div>" << "/Div";
    QTest::newRow("comment") << "<!--|" << "";
    QTest::newRow("PHP block") << "<?php|" << "";
    QTest::newRow("after the >") << "<div>|" << "";
    QTest::newRow("right after <, on a name") << "<|Span>" << "Span";
    // In column 1 nothing stands before the caret, so the tag that follows does not count.
    QTest::newRow("column 1") << "|<div>" << "";
    QTest::newRow("tab and multi-byte text") << "\tżółw <p title=\"ą\" |" << "p";
    QTest::newRow("no < on the line") << "żółw|" << "";
}

void TestKlawiszePodpowiedzi::w_znaczniku()
{
    QFETCH(QString, stan);
    QFETCH(QString, wynik);
    ustaw_stan(e, stan);
    // The leading :: reaches the free function, which the test method of the same name hides.
    QCOMPARE(::w_znaczniku(*st.okno), wynik);
    QCOMPARE(opis_stanu(e), stan); // nothing in the editor changes
}

void TestKlawiszePodpowiedzi::polozenie_okna_data()
{
    QTest::addColumn<QRect>("obszar");
    QTest::addColumn<QPoint>("wynik");
    QTest::addColumn<QSize>("rozmiar");
    const QPoint pod(500, 320);  // the caret's column, one line down
    Q_UNUSED(pod);
    const QSize projekt(454, 159);
    QTest::newRow("room below") << QRect(0, 0, 1920, 1080) << QPoint(500, 320) << projekt;
    // 320 + 159 = 479 passes the bottom at 400, so the window goes above the line, with its lower
    // edge at 260 and its top at 101.
    QTest::newRow("near the bottom: above the line") << QRect(0, 0, 1920, 400) << QPoint(500, 260 - 159) << projekt;
    // 500 + 454 = 954 passes the right edge at 800, so the window moves left until it ends there,
    // at x = 346.
    QTest::newRow("near the right edge") << QRect(0, 0, 800, 1080) << QPoint(800 - 454, 320) << projekt;
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 1024) << QPoint(500, 320) << projekt;
    // This screen lies left of the main one and ends at x = 0, so the window starts at 0 - 454 =
    // -454. Negative coordinates are valid results.
    QTest::newRow("second screen, its right edge") << QRect(-1280, 0, 1280, 1024) << QPoint(-454, 320) << projekt;
    // Made larger than the caret's screen: on it, from its top or left edge.
    QTest::newRow("too tall for the room above the line") << QRect(0, 0, 1920, 400) << QPoint(500, 0)
                                                          << QSize(454, 300);
    // Moving left to end at 400 would give 400 - 900 = -500, outside the screen, so x stops at the
    // left edge, 0. The next row stops at -400 in the same way.
    QTest::newRow("wider than the screen") << QRect(0, 0, 400, 1080) << QPoint(0, 320) << QSize(900, 159);
    QTest::newRow("wider than a second screen") << QRect(-400, 0, 400, 1080) << QPoint(-400, 320)
                                                << QSize(900, 159);
}

// The function takes its geometry as plain numbers, so screens that the test machine does not have
// can be tried.
void TestKlawiszePodpowiedzi::polozenie_okna()
{
    QFETCH(QRect, obszar);
    QFETCH(QPoint, wynik);
    QFETCH(QSize, rozmiar);
    // Lines 20 pixels high: line Y+1 at 320, Y+2 at 340, Y-2 at 260.
    QCOMPARE(pozycja_okna_podpowiedzi(QPoint(500, 320), 340, 260, rozmiar, obszar), wynik);
}

void TestKlawiszePodpowiedzi::polecenie_html_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<QString>("stan");
    QTest::addColumn<QString>("tryb");    // "" for no window
    QTest::addColumn<QString>("wybor");   // item to choose, "" for Esc
    QTest::addColumn<QString>("wynik");
    // The mode depends on where the caret is: right after "<" or on the tag's name gives
    // "(x)html2", blank text outside tags "(x)html3", and a blank inside a tag the attribute list.
    // A word outside tags and the inside of quotes give no window.
    QTest::newRow("after <") << "HTML 4" << "<|" << "(x)html2" << "" << "<|";
    QTest::newRow("plain text outside tags") << "HTML 4" << "ab |" << "(x)html3" << "" << "ab |";
    QTest::newRow("on a word outside tags") << "HTML 4" << "ab|c" << "" << "" << "ab|c";
    QTest::newRow("between empty quotes") << "HTML 5" << "<p id=\"|\">" << "" << "" << "<p id=\"|\">";
    QTest::newRow("attributes of p") << "HTML 5" << "<p |>" << "atrybut lub zdarzenie" << "title=\"\""
                                     << "<p title=\"|\">";
    // Attributes are offered if the document kind knows the element: font gets them in HTML 4 but
    // not in HTML 5, and section the other way round.
    QTest::newRow("font in HTML 4") << "HTML 4" << "<font |>" << "atrybut lub zdarzenie" << "" << "<font |>";
    QTest::newRow("font in HTML 5") << "HTML 5" << "<font |>" << "" << "" << "<font |>";
    QTest::newRow("section in HTML 4") << "HTML 4" << "<section |>" << "" << "" << "<section |>";
    QTest::newRow("section in HTML 5") << "HTML 5" << "<section |>" << "atrybut lub zdarzenie" << ""
                                       << "<section |>";
    QTest::newRow("marquee anywhere") << "HTML 5" << "<marquee |>" << "" << "" << "<marquee |>";
    QTest::newRow("end tag") << "HTML 5" << "<|/p>" << "" << "" << "<|/p>";
    QTest::newRow("not an (X)HTML document") << "CSS" << "<|" << "" << "" << "<|";
    // The choice replaces the part of the name already typed: "sp" gives way to "span", and the
    // existing "<" is used. In the next row there is no "<" yet, so the whole tag goes in.
    QTest::newRow("on the tag's name") << "HTML 5" << "<sp|" << "(x)html2" << "span" << "<span>|</span>";
    QTest::newRow("tag list away from words") << "HTML 5" << "x |" << "(x)html3" << "b" << "x <b>|</b>";
}

void TestKlawiszePodpowiedzi::polecenie_html()
{
    QFETCH(QString, jezyk);
    QFETCH(QString, stan);
    QFETCH(QString, tryb);
    QFETCH(QString, wybor);
    QFETCH(QString, wynik);
    ustaw_rodzaj(*st.okno, jezyk);
    ustaw_stan(e, stan);
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *o) {
        auto *f = static_cast<TForm56 *>(o);
        // The mode is compared while the window is open, which is when the list has been filled
        // for it.
        QCOMPARE(s->rodzaj_podpowiedzi, tryb);
        if (wybor.isEmpty()) {
            QTest::keyClick(f->Edit1, Qt::Key_Escape);
            return;
        }
        const int i = elementy(f->ListBox1).indexOf(wybor);
        // A failed check here leaves the lambda, not the test; the comparison of the final text
        // then reports the missing insertion too.
        QVERIFY2(i >= 0, qPrintable(wybor));
        f->ListBox1->setCurrentRow(i);
        f->wstaw();
    };
    st.okno->uruchom(QStringLiteral("MenuItem685Click"));
    QCOMPARE(d.pokazane, tryb.isEmpty() ? 0 : 1);
    QTRY_COMPARE(opis_stanu(e), wynik);
    // A leftover selection would be overwritten by the next key typed.
    QVERIFY(!e->SelAvail());
}

void TestKlawiszePodpowiedzi::polecenie_css_data()
{
    QTest::addColumn<QString>("stan");
    QTest::addColumn<QString>("tryb");
    QTest::addColumn<QString>("lista_zawiera");
    // A colon before the caret asks for the values of the property named in front of it; after ";"
    // or on an empty line the properties themselves are listed. An unknown name, or a colon with
    // no name before it, opens nothing.
    QTest::newRow("value of color") << "p { color: |" << "wartość właściwości CSS" << "[kolor]";
    QTest::newRow("after a declaration") << "p { color: red; |" << "właściwość CSS" << "color";
    QTest::newRow("column 1") << "|" << "właściwość CSS" << "color";
    QTest::newRow("CSS 3 property gets its values") << "a { border-radius: |" << "wartość właściwości CSS"
                                                     << "[długość]";
    QTest::newRow("unknown property") << "p { kolorek: |" << "" << "";
    QTest::newRow(": in column 1") << ": |" << "" << "";
}

void TestKlawiszePodpowiedzi::polecenie_css()
{
    QFETCH(QString, stan);
    QFETCH(QString, tryb);
    QFETCH(QString, lista_zawiera);
    ustaw_rodzaj(*st.okno, QStringLiteral("CSS"));
    ustaw_stan(e, stan);
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *o) {
        auto *f = static_cast<TForm56 *>(o);
        QCOMPARE(s->rodzaj_podpowiedzi, tryb);
        QVERIFY2(elementy(f->ListBox1).contains(lista_zawiera), qPrintable(lista_zawiera));
        QTest::keyClick(f->Edit1, Qt::Key_Escape);
    };
    st.okno->uruchom(QStringLiteral("MenuItem974Click"));
    QCOMPARE(d.pokazane, tryb.isEmpty() ? 0 : 1);
    // Opening the list and leaving it with Esc must change neither the text nor the caret.
    QCOMPARE(opis_stanu(e), stan);
}

void TestKlawiszePodpowiedzi::wlasciwosc_potem_wartosci()
{
    ustaw_rodzaj(*st.okno, QStringLiteral("CSS"));
    ustaw_stan(e, QStringLiteral("p { |"));
    test::SkryptDialogow d;
    QStringList tryby;
    QPoint pierwsze;
    d.skrypt = [&](QDialog *o) {
        auto *f = static_cast<TForm56 *>(o);
        tryby << s->rodzaj_podpowiedzi;
        // The script runs once per window, so the size of tryby tells the first, for the property,
        // from the second, for its value.
        if (tryby.size() == 1) {
            pierwsze = f->pos();
            f->Edit1->setText(QStringLiteral("displ"));
        } else {
            // The caret has moved past "display: " by now, yet the second window opens where the
            // first one stood.
            QCOMPARE(f->pos(), pierwsze);
            f->Edit1->setText(QStringLiteral("block"));
        }
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    };
    st.okno->uruchom(QStringLiteral("MenuItem974Click"));
    // One command leads to both windows, in this order. The extra parentheses keep the macro from
    // splitting the braced list at its comma.
    QCOMPARE(tryby, (QStringList{QStringLiteral("właściwość CSS"), QStringLiteral("wartość właściwości CSS")}));
    QCOMPARE(opis_stanu(e), QStringLiteral("p { display: block|"));
    // The property name passed from the first window to the second must be cleared at the end, or
    // a later command could take its values from it.
    QVERIFY(s->wlasciwosc_css_podpowiedzi.isEmpty());
}

void TestKlawiszePodpowiedzi::klasy_w_arkuszu_data()
{
    QTest::addColumn<QString>("stan");
    QTest::addColumn<QString>("znak");
    QTest::addColumn<QString>("dokument");
    QTest::addColumn<int>("pokazane");
    // The last column is the number of windows expected: one for "." or "#" in style sheet code,
    // none inside a comment or when ComboBox3 names no document.
    QTest::newRow("class at the line end") << "p|" << "." << "a.html" << 1;
    QTest::newRow("id in the middle") << "|{}" << "#" << "a.html" << 1;
    QTest::newRow("inside a comment") << "/* x |y */" << "." << "a.html" << 0;
    QTest::newRow("inside a comment at the line end") << "/* x |" << "." << "a.html" << 0;
    QTest::newRow("no document chosen") << "p|" << "." << "" << 0;
}

void TestKlawiszePodpowiedzi::klasy_w_arkuszu()
{
    QFETCH(QString, stan);
    QFETCH(QString, znak);
    QFETCH(QString, dokument);
    QFETCH(int, pokazane);
    ustaw_rodzaj(*st.okno, QStringLiteral("CSS"));
    e->ustaw_podswietlacz(QStringLiteral("SynCssSyn1"));
    st.okno->ComboBox3->setEditText(dokument);
    // ListBox3 holds the ids offered after "#" and ListBox4 the classes offered after "."; their
    // different lengths, 1 and 2, show which one filled the window.
    st.okno->ListBox3->addItems({QStringLiteral("naglowek")});
    st.okno->ListBox4->addItems({QStringLiteral("ramka"), QStringLiteral("ważne")});
    ustaw_stan(e, stan);
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *o) {
        auto *f = static_cast<TForm56 *>(o);
        QCOMPARE(f->windowTitle(), znak == QStringLiteral(".") ? QStringLiteral("Podpowiedzi klas")
                                                               : QStringLiteral("Podpowiedzi identyfikatorów"));
        QCOMPARE(f->ListBox1->count(), znak == QStringLiteral(".") ? 2 : 1);
        // No row is chosen first, so the insertion takes the first entry: "ramka" after "." and
        // "naglowek" after "#".
        f->wstaw();
    };
    QTest::keyClick(e, znak.at(0).toLatin1());
    QCOMPARE(d.pokazane, pokazane);
    if (pokazane)
        QVERIFY(e->Text().contains(znak + (znak == QStringLiteral(".") ? QStringLiteral("ramka")
                                                                        : QStringLiteral("naglowek"))));
}

void TestKlawiszePodpowiedzi::obsluga_polecen()
{
    // The commands are run by name, so a handler missing from the register is reported here before
    // the calls below depend on it.
    for (const char *n : {"MenuItem685Click", "MenuItem974Click", "MenuItem987Click", "MenuItem807Click"})
        QVERIFY2(st.okno->rejestr.ma(QString::fromLatin1(n)), n);
    // Read-only documents are refused with the one message.
    ustaw_stan(e, QStringLiteral("<|"));
    e->setReadOnly(true);
    test::SkryptDialogow d;
    st.okno->uruchom(QStringLiteral("MenuItem685Click"));
    st.okno->uruchom(QStringLiteral("MenuItem974Click"));
    QCOMPARE(d.pokazane, 0);
    // Two refused commands leave two messages, one each, and no hint window.
    QCOMPARE(st.komunikaty->komunikaty().size(), size_t(2));
    // No selection: the wrap command does nothing at all.
    e->setReadOnly(false);
    st.okno->uruchom(QStringLiteral("MenuItem987Click"));
    QCOMPARE(d.pokazane, 0);
    // The count is still two: without a selection the command is silent, unlike the refusal of a
    // read-only document.
    QCOMPARE(st.komunikaty->komunikaty().size(), size_t(2));
    // Not in a style sheet either.
    ustaw_rodzaj(*st.okno, QStringLiteral("CSS"));
    ustaw_stan(e, QStringLiteral("[p]"));
    st.okno->uruchom(QStringLiteral("MenuItem987Click"));
    QCOMPARE(d.pokazane, 0);
}

MARLUNE_TEST_MAIN(TestKlawiszePodpowiedzi)
#include "test_klawisze_podpowiedzi.moc"
