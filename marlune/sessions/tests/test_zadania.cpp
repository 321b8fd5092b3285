// To-do tasks: the written form of the new-task dialog for every document
// language, the reader, and the list window's go-to, priority change and
// deletion in the real editor; documents with a task written into them
// and deleted again are checked by the real tools that read them (tidy,
// xmllint, node, php -l, css-tree).
#include "ProgramTestow.h"

#include "Czytnik.h"
#include "Magazyn.h"
#include "PetlaOkna.h"
#include "Sprawdzanie.h"
#include "SprawdzanieCss.h"

#include "sessions/Unit33.h"
#include "sessions/Unit34.h"
#include "sessions/Zadania.h"
#include "shell/PodpowiedziList.h"
#include "shell/RejestrOkien.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

using namespace marlune;

namespace {

// One row of the table ustaw_jezyk works from: nazwa is both the lookup key and the text of the
// status panel, rodzaj goes into rodzaj_dokumentu and xhtml into tryb_xhtml.
struct Jezyk {
    const char *nazwa; // as the language panel names it
    const char *rodzaj;
    int xhtml;
};

// Rows may share a rodzaj: HTML 4 and XHTML are both "HTML" and differ in the xhtml flag, while
// PHP z HTML 4 and PHP z HTML 5 agree in both values, so in the window only the panel text tells
// them apart.
const Jezyk jezyki[] = {
    {"HTML 4", "HTML", 0},       {"XHTML", "HTML", 1},       {"HTML 5", "HTML 5", 0},
    {"XML", "XML", 1},           {"CSS", "CSS", 1},          {"JavaScript", "JS", 1},
    {"PHP z XHTML", "PHP", 1},   {"PHP z HTML 4", "PHP", 0}, {"PHP z HTML 5", "PHP", 0},
    {"MySQL", "SQL", 1},         {"SQLite", "SQL", 1},       {"PostgreSQL", "SQL", 1},
};

// Linear search by the full name. The reference points into the static table, so it stays valid
// for the caller. An unknown name ends the program through qFatal, which makes a misspelt name in
// a data row show at once.
const Jezyk &jezyk(const QString &nazwa)
{
    for (const Jezyk &j : jezyki)
        if (nazwa == QString::fromUtf8(j.nazwa))
            return j;
    qFatal("unknown language");
}

// Runs a checker on the text in a file; its complaints, empty when none.
QString sprawdz(const QString &program, const QStringList &argumenty, const QByteArray &tekst,
                const QString &rozszerzenie)
{
    // A missing tool comes back as a complaint, not as an empty string, so the comparison in
    // sprawdzanie fails and the row is not passed over in silence.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return program + QStringLiteral(" is not installed (scripts/setup.sh)");
    // The directory and the file in it are removed when the function returns, whichever return is
    // taken.
    QTemporaryDir d;
    const QString plik = d.filePath(QStringLiteral("dokument.") + rozszerzenie);
    QFile f(plik);
    // A short write counts as a failure too; otherwise the tool would judge a truncated document.
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size())
        return QStringLiteral("cannot write");
    // QFile buffers its writes, so the file has to be closed before another process reads it.
    f.close();
    QProcess p;
    // Tools may complain on standard error; merging the channels lets the single readAll below
    // collect both streams.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, QStringList(argumenty) << plik);
    // waitForFinished also returns false when the process could not be started, so that case ends
    // here with the same text. A process still running is killed when p is destroyed.
    if (!p.waitForFinished(::marlune::testy::limit_ms(30000)))
        return program + QStringLiteral(" does not answer");
    const QString wyjscie = QString::fromUtf8(p.readAll());
    // Only the exit status decides: output with exit code 0 is dropped as no complaint. A tool
    // that fails without a word yields "exit code N", so a failure never looks like the empty
    // string that means success.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return wyjscie.isEmpty() ? QStringLiteral("exit code %1").arg(p.exitCode()) : wyjscie;
    return {};
}

} // namespace

// The cases share one main window. Each puts its own text into the editor, drives a command
// through okno->uruchom and looks at the text, the caret and the recorded messages. The document
// language stays as the last ustaw_jezyk left it, so a case that depends on it must set it.
class TestZadania : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;
    std::unique_ptr<TForm1> okno;
    // Records the message boxes; the answers they get are queued beforehand with odpowiadaj, and
    // teksty and ostatni give back what was shown.
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;
    // Drives the dialogs: skrypt is called with the dialog that a command opens, and pokazane
    // counts the dialogs shown.
    std::unique_ptr<test::SkryptDialogow> dialogi;

    TSynEdit *e() const { return okno->aktywny_edytor(); }
    TForm33 *lista() const { return qobject_cast<TForm33 *>(rejestr_okien(*okno).formularz(33)); }

    // Writes the language straight into the window's state, without going through a command. All
    // three places are set together, since the two PHP z HTML names differ in the panel text
    // alone.
    void ustaw_jezyk(const QString &nazwa)
    {
        const Jezyk &j = jezyk(nazwa);
        okno->rodzaj_dokumentu = QString::fromUtf8(j.rodzaj);
        okno->tryb_xhtml = j.xhtml;
        okno->StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: ") + nazwa);
    }
    // The text with "|" as the caret (the shared editor-state helper reads
    // "[" as a selection, which every task marker holds).
    void ustaw_tekst(const QString &t)
    {
        QString bez = t;
        // Only the first bar is taken as the caret and removed: "a|b" becomes "ab" with the caret
        // at 1. Without a bar the caret goes to 0.
        const qsizetype kursor = bez.indexOf(QLatin1Char('|'));
        if (kursor >= 0)
            bez.remove(kursor, 1);
        e()->setTextAll(bez);
        e()->setCaretPos(kursor >= 0 ? int(kursor) : 0);
    }
    // The reverse of ustaw_tekst: puts a bar at the caret so that text and caret are compared in
    // one string. It works on a copy, and the document is not changed.
    QString z_kursorem() const
    {
        QString t = e()->Text();
        t.insert(e()->CaretPos(), QLatin1Char('|'));
        return t;
    }
    // The new-task command with the dialog filled in as the user would.
    void wstaw_zadanie(const QString &opis, int priorytet, const char *polecenie = "MenuItem453Click")
    {
        // The two checks at the start pin down the state of a newly opened dialog: medium priority
        // and an empty field, whatever an earlier insertion had chosen. The values are captured by
        // copy.
        dialogi->skrypt = [opis, priorytet](QDialog *d) {
            auto *f = qobject_cast<TForm34 *>(d);
            QVERIFY(f->RadioButton2->isChecked());
            QVERIFY(f->Edit1->text().isEmpty());
            f->Edit1->setText(opis);
            QRadioButton *r[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3};
            // Priority 1 is r[0] and priority 3 is r[2]; a value outside 1 to 3 would read past
            // the array.
            r[priorytet - 1]->setChecked(true);
            f->Button1->click();
        };
        okno->uruchom(QString::fromLatin1(polecenie));
        // The script is dropped once the command returns, so a dialog opened later is not filled
        // in by it.
        dialogi->skrypt = nullptr;
    }
    // The list window shown as its command shows it, the script run in it.
    void w_liscie(const std::function<void(TForm33 *)> &skrypt, const char *polecenie = "MenuItem151Click")
    {
        // The script runs inside uruchom below, before this function returns, which is why callers
        // may capture their local variables by reference.
        dialogi->skrypt = [skrypt](QDialog *d) { skrypt(qobject_cast<TForm33 *>(d)); };
        okno->uruchom(QString::fromLatin1(polecenie));
        dialogi->skrypt = nullptr;
    }
    // Undoes the window's last steps while it is still open, as no user can
    // (the window holds the text): the test steps back between its cases.
    void cofnij(int ile)
    {
        // The guard has to outlive the loop, as it is what lets the undo steps into a text the
        // window holds. The list is not reloaded here: a caller that goes on using the rows must
        // call wczytaj_zadania afterwards.
        const TSynEdit::ZmianaWlasna wlasna(e());
        for (int i = 0; i < ile; ++i)
            e()->undo();
    }
    // The item texts in row order, so one comparison covers the number of items, their
    // descriptions and their sorting.
    static QStringList pozycje(const TForm33 *f)
    {
        QStringList w;
        for (int i = 0; i < f->ListBox1->count(); ++i)
            w << f->ListBox1->item(i)->text();
        return w;
    }

private slots:
    void initTestCase()
    {
        // The environment is prepared before anything else, and the window is created last, so the
        // message recorder and the dialog script are in place for its whole life.
        test::przygotuj_srodowisko(katalog);
        komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi = std::make_unique<test::SkryptDialogow>();
        okno = std::make_unique<TForm1>();
        okno->show();
    }
    void cleanupTestCase()
    {
        // The explicit order matters: members are destroyed in reverse of their declaration, which
        // would take the script and the recorder away first and leave the window running without
        // them.
        okno.reset();
        dialogi.reset();
        komunikaty.reset();
    }
    // Qt Test calls this before each data row as well as before each plain case. The read-only
    // flag must be cleared because some cases end with it set; the text and the language are left
    // alone.
    void init()
    {
        e()->setReadOnly(false);
        komunikaty->wyczysc();
        dialogi->pokazane = 0;
    }

    // ---- the new-task dialog ----

    void forma_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<int>("priorytet");
        QTest::addColumn<QString>("po");
        // The rule behind the expected texts: with an empty description the caret lands where the
        // description belongs, ready for typing, and with a filled one it lands behind the whole
        // comment.
        const QString gwiazdka_pusta = QStringLiteral("a/* TODO[2]: | */b");
        QTest::newRow("HTML 4") << "HTML 4" << "abc" << 1 << "a<!-- TODO[1]: abc -->|b";
        QTest::newRow("HTML 4 pusty") << "HTML 4" << "" << 2 << "a<!-- TODO[2]: | -->b";
        QTest::newRow("XHTML") << "XHTML" << "abc" << 1 << "a<!-- <![CDATA[ TODO[1]: abc ]]> -->|b";
        QTest::newRow("XHTML pusty") << "XHTML" << "" << 3 << "a<!-- <![CDATA[ TODO[3]: | ]]> -->b";
        QTest::newRow("HTML 5") << "HTML 5" << "Żółć" << 3 << "a<!-- TODO[3]: Żółć -->|b";
        QTest::newRow("XML") << "XML" << "" << 2 << "a<!-- TODO[2]: | -->b";
        // These languages all take the slash-star form, whatever their xhtml value, so each gets
        // the same two rows: an empty description at priority 2 and "x y" at priority 1.
        for (const char *j : {"CSS", "JavaScript", "PHP z XHTML", "PHP z HTML 4", "PHP z HTML 5", "MySQL",
                              "SQLite", "PostgreSQL"}) {
            QTest::newRow(j) << j << "" << 2 << gwiazdka_pusta;
            QTest::newRow(qPrintable(QStringLiteral("%1 z opisem").arg(QString::fromUtf8(j))))
                << j << "x y" << 1 << "a/* TODO[1]: x y */|b";
        }
    }

    void forma()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, opis);
        QFETCH(int, priorytet);
        QFETCH(QString, po);
        ustaw_jezyk(jezyk);
        ustaw_tekst(QStringLiteral("a|b"));
        wstaw_zadanie(opis, priorytet);
        QCOMPARE(z_kursorem(), po);
        QVERIFY(komunikaty->teksty().isEmpty());
        // A single undo has to bring back "ab", which shows that marker, description and comment
        // signs go in as one step.
        e()->undo();
        QCOMPARE(e()->Text(), QStringLiteral("ab"));
    }

    // The selection is replaced; the pop-up twin does the same; a read-only
    // document refuses without the dialog.
    void zaznaczenie_i_tylko_do_odczytu()
    {
        ustaw_jezyk(QStringLiteral("CSS"));
        e()->setTextAll(QStringLiteral("a xyz b"));
        // Positions 2 to 5 hold "xyz"; the blanks around the selection must survive, so the
        // comment ends up with exactly one blank on each side.
        e()->setSelection(2, 5);
        wstaw_zadanie(QStringLiteral("q"), 2, "MenuItem456Click");
        QCOMPARE(e()->Text(), QStringLiteral("a /* TODO[2]: q */ b"));
        QVERIFY(std::find(okno->slad_polecen.begin(), okno->slad_polecen.end(), QStringLiteral("1:166"))
                != okno->slad_polecen.end());
        QVERIFY(std::find(okno->slad_polecen.begin(), okno->slad_polecen.end(), QStringLiteral("1:165"))
                != okno->slad_polecen.end());
        e()->undo();
        QCOMPARE(e()->Text(), QStringLiteral("a xyz b"));
        e()->setReadOnly(true);
        // The counter still holds the dialog opened above, so it is reset for the comparison with
        // 0 to speak of the refused command alone.
        dialogi->pokazane = 0;
        okno->uruchom(QStringLiteral("MenuItem453Click"));
        QCOMPARE(dialogi->pokazane, 0);
        QCOMPARE(komunikaty->teksty(),
                 QStringList{"Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\"."});
    }

    // A description that would end the comment early is asked about; "Nie"
    // returns to the field, "Tak" writes it as typed.
    void zamkniecie_w_opisie_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QString>("zle");
        // The last column is the sequence the message must quote. When several are present the
        // longer one is named: "a --> b" in XML contains two hyphens as well, yet the full closing
        // mark is reported. In XML two hyphens are asked about even at the very end of the
        // description.
        QTest::newRow("CSS */") << "CSS" << "a */ b" << "*/";
        QTest::newRow("HTML 5 -->") << "HTML 5" << "a --> b" << "-->";
        QTest::newRow("HTML 4 --!>") << "HTML 4" << "a --!> b" << "--!>";
        QTest::newRow("XHTML ]]>") << "XHTML" << "a ]]> b" << "]]>";
        QTest::newRow("XHTML --") << "XHTML" << "a -- b" << "--";
        QTest::newRow("XML --") << "XML" << "i--" << "--";
        QTest::newRow("XML -->") << "XML" << "a --> b" << "-->";
    }

    void zamkniecie_w_opisie()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, opis);
        QFETCH(QString, zle);
        ustaw_jezyk(jezyk);
        ustaw_tekst(QStringLiteral("|"));
        // The answer is queued before the command starts, because the question comes up inside the
        // click on Button1 while the script is still running.
        komunikaty->odpowiadaj({platform::IDNO});
        // Both flags start as false and are set in the script but checked after the command, so a
        // dialog that never opened fails the test too.
        bool otwarte = false;
        bool fokus = false;
        dialogi->skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm34 *>(d);
            f->Edit1->setText(opis);
            f->Button1->click();
            otwarte = f->isVisible();
            fokus = f->focusWidget() == f->Edit1;
        };
        okno->uruchom(QStringLiteral("MenuItem453Click"));
        QVERIFY(otwarte);
        QVERIFY(fokus);
        // After "Nie" nothing may have reached the document, not even the marker with an empty
        // description.
        QCOMPARE(e()->Text(), QString());
        QVERIFY(komunikaty->ostatni().tekst.contains(QStringLiteral("\"%1\"").arg(zle)));
        QVERIFY(komunikaty->ostatni().tekst.endsWith(QStringLiteral("Czy mimo to wstawić zadanie?")));
        komunikaty->odpowiadaj({platform::IDYES});
        wstaw_zadanie(opis, 2);
        QVERIFY(e()->Text().contains(opis));
        // A safe description is not asked about.
        QCOMPARE(niebezpieczne_w_opisie(FormaZadania::Gwiazdka, false, QStringLiteral("a -- b <!-- c")), QString());
        // Two hyphens alone pass here, with Komentarz and false, while the XHTML and XML rows
        // above are asked about them.
        QCOMPARE(niebezpieczne_w_opisie(FormaZadania::Komentarz, false, QStringLiteral("a -- b")), QString());
    }

    // ---- the reader ----

    void odczyt_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<QStringList>("lista"); // "priority|line|description"
        QTest::newRow("małe litery, bez odstępu, bez komentarza")
            << QByteArray("a todo[3]:y") << QStringList{"3|1|y"};
        // Of the two blanks one is skipped after the colon and the other does not count as a
        // description, so the placeholder is shown. In the next row the blank behind "abc" is
        // kept: trailing blanks are not trimmed from a real description.
        QTest::newRow("pusty opis") << QByteArray("<!-- TODO[1]:  -->") << QStringList{"1|1|<brak opisu zadania>"};
        QTest::newRow("opis z odstępem na końcu") << QByteArray("<!-- TODO[1]: abc -->") << QStringList{"1|1|abc "};
        QTest::newRow("dwa zadania w wierszu HTML")
            << QByteArray("<p><!-- TODO[1]: a --> x <!-- TODO[1]: bb --></p>") << QStringList{"1|1|a ", "1|1|bb "};
        QTest::newRow("kolejność priorytetów")
            << QByteArray("/* TODO[3]: c */\n/* TODO[1]: a */\n/* ToDo[2]: b */")
            << QStringList{"1|2|a ", "2|3|b ", "3|1|c "};
        // The description ends at the CDATA closing mark and not at the comment's own end, which
        // would leave the brackets in the text.
        QTest::newRow("CDATA") << QByteArray("<!-- <![CDATA[ TODO[2]: Żółw ]]> -->") << QStringList{"2|1|Żółw "};
        QTest::newRow("zamknięcie w opisie") << QByteArray("/* TODO[2]: a */ b */") << QStringList{"2|1|a "};
        // The comment closes only on the next line, and a description never goes past its line, so
        // it stops at the line break.
        QTest::newRow("niezamknięty komentarz") << QByteArray("<!-- TODO[2]: abc\n-->") << QStringList{"2|1|abc"};
        // Each line breaks the marker in one way: a digit outside 1 to 3, a blank before the
        // bracket or before the colon, no colon, a letter after the word, two digits. None of them
        // may be listed.
        QTest::newRow("złe znaczniki")
            << QByteArray("TODO[4]: a\nTODO [1]: b\nTODO[1] : c\nTODO[1]\nTODO[0]: d\nTODOx[1]: e\nTODO[12]: f")
            << QStringList{};
        QTest::newRow("wiersze CR, LF i CR LF")
            << QByteArray("a\rb\r\nc\nTODO[2]: x\r\rTODO[2]: y") << QStringList{"2|4|x", "2|6|y"};
        QTest::newRow("zadania różnych priorytetów w komentarzu")
            << QByteArray("<!-- TODO[2]: a --> <!-- TODO[1]: b -->") << QStringList{"1|1|b ", "2|1|a "};
        // The letter takes two bytes in UTF-8, so the 250 letters are 500 bytes. The cut after 200
        // letters shows that the limit counts characters and does not split one.
        QTest::newRow("długi opis skrócony")
            << (QByteArray("/* TODO[2]: ") + QString(250, QChar(0x105)).toUtf8() + " */")
            << QStringList{"2|1|" + QString(200, QChar(0x105)) + QChar(0x2026)};
        QTest::newRow("opis do końca wiersza skrócony")
            << (QByteArray("a TODO[1]: ") + QByteArray(300, 'z') + "\nb")
            << QStringList{"1|1|" + QString(200, QLatin1Char('z')) + QChar(0x2026)};
        // The boundary: exactly 200 characters are kept whole, without the ellipsis.
        QTest::newRow("200 znaków bez skrótu")
            << (QByteArray("todo[3]:") + QByteArray(200, 'y')) << QStringList{"3|1|" + QString(200, QLatin1Char('y'))};
    }

    void odczyt()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(QStringList, lista);
        const ZadaniaDokumentu z = znajdz_zadania(dokument);
        QStringList w;
        for (const Zadanie &t : z.zadania)
            w << QStringLiteral("%1|%2|%3").arg(t.priorytet).arg(t.wiersz).arg(t.opis);
        QCOMPARE(w, lista);
        QCOMPARE(z.wszystkich, int(lista.size()));
    }

    // Beyond what 16 bits hold: a task at line 70000 and at byte 70000 of a line.
    void dalekie_zadanie()
    {
        QByteArray d;
        for (int i = 1; i < 70000; ++i)
            d += "x\n";
        d += QByteArray(70000, ' ') + "/* TODO[3]: daleko */";
        const ZadaniaDokumentu z = znajdz_zadania(d);
        QCOMPARE(z.zadania.size(), size_t(1));
        QCOMPARE(z.zadania[0].wiersz, 70000);
        // Columns count from 1: 70000 blanks, 3 characters for the comment opening with its blank,
        // 9 for the marker with its blank, plus 1 give the first letter of the description.
        QCOMPARE(z.zadania[0].kolumna, 70000 + 3 + 9 + 1);
        QCOMPARE(z.zadania[0].opis, QStringLiteral("daleko "));

        // The same document goes through the window as well, since the line and column must also
        // survive the way from the reader to the caret.
        e()->setTextAll(QString::fromUtf8(d));
        komunikaty->wyczysc();
        w_liscie([](TForm33 *f) {
            QCOMPARE(f->ListBox1->count(), 1);
            f->Button2->click();
        });
        QCOMPARE(e()->CaretY(), 70000);
        QCOMPARE(e()->Text().mid(e()->CaretPos()), QStringLiteral("daleko */"));
        QVERIFY(komunikaty->teksty().isEmpty());
    }

    // ---- the list window ----

    // A page of one line whose task descriptions run to its end: each item
    // shows the start of its description and "…", and going to a task puts
    // the caret at its description in the line.
    void jeden_wiersz()
    {
        ustaw_jezyk(QStringLiteral("JavaScript"));
        QString t;
        // Everything stays on one line and in no comment, so each description would run on through
        // all the tasks behind it. The priorities cycle 1, 2, 3: tasks 1, 4 and 7 have priority 2
        // and fill rows 4 to 6.
        for (int i = 0; i < 10; ++i)
            t += QStringLiteral("var a%1; TODO[%2]: zadanie %1 ").arg(i).arg(i % 3 + 1) + QString(2000, QLatin1Char('x'));
        e()->setTextAll(t);
        // Rows 0 to 3 are the high-priority tasks 0, 3, 6, 9; row 5 is task 4.
        const QString szukane = QStringLiteral("TODO[2]: zadanie 4 ");
        const int cel = int(t.indexOf(szukane)) + 9;
        w_liscie([](TForm33 *f) {
            QCOMPARE(f->ListBox1->count(), 10);
            for (int i = 0; i < f->ListBox1->count(); ++i) {
                const QString opis = f->ListBox1->item(i)->text();
                // 200 characters of the description and the ellipsis.
                QCOMPARE(opis.size(), 201);
                QVERIFY(opis.endsWith(QChar(0x2026)));
            }
            QVERIFY(f->ListBox1->item(5)->text().startsWith(QStringLiteral("zadanie 4 xxx")));
            f->ListBox1->setCurrentRow(5);
            f->Button2->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(e()->Text(), t);
        QCOMPARE(e()->CaretY(), 1);
        QCOMPARE(e()->CaretPos(), cel);
    }

    // 101 tasks: the message, the first 100 in list order, none selected.
    void sto_jeden()
    {
        QString t;
        // The task with priority 1 is the last in the document but must come first in the list.
        // That proves the limit is applied after sorting: z100 takes row 0, z0 to z98 fill the
        // rest, and z99 is the one left out.
        for (int i = 0; i < 101; ++i)
            t += QStringLiteral("/* TODO[%1]: z%2 */\r\n").arg(i == 100 ? 1 : 2).arg(i);
        e()->setTextAll(t);
        w_liscie([this](TForm33 *f) {
            // The message is already recorded when the script starts, and the list window must own
            // it, so that it is shown in front of that window.
            QCOMPARE(komunikaty->teksty(),
                     QStringList{"W dokumencie znaleziono więcej niż 100 zadań do wykonania.\r\n"
                                 "Zostanie wyświetlonych pierwsze 100."});
            QCOMPARE(komunikaty->ostatni().wlasciciel, f);
            QCOMPARE(f->ListBox1->count(), 100);
            QCOMPARE(f->ListBox1->item(0)->text(), QStringLiteral("z100 "));
            QCOMPARE(f->ListBox1->item(99)->text(), QStringLiteral("z98 "));
            QVERIFY(f->ListBox1->selectedItems().isEmpty());
            QVERIFY(!f->Button2->isEnabled());
            // Brings the menu items up to date, so it has to be called before their state is
            // checked.
            f->ListBox1ContextPopup();
            QVERIFY(!f->MenuItem7->isEnabled());
        });
    }

    void pusty_dokument()
    {
        e()->setTextAll(QStringLiteral("<p>nic</p>"));
        // Opened through the toolbar button this time, whose command must leave 1:559 in the
        // trace.
        w_liscie(
            [](TForm33 *f) {
                QCOMPARE(f->ListBox1->count(), 0);
                QVERIFY(!f->Button2->isEnabled());
                f->ListBox1ContextPopup();
                for (QAction *a : {f->MenuItem1, f->MenuItem3, f->MenuItem4, f->MenuItem5, f->MenuItem7}) {
                    QVERIFY(!a->isEnabled());
                    QVERIFY(!a->isChecked());
                }
            },
            "SpeedButton56Click");
        QVERIFY(std::find(okno->slad_polecen.begin(), okno->slad_polecen.end(), QStringLiteral("1:559"))
                != okno->slad_polecen.end());
    }

    // Go to: the caret stands where the description starts, with tabs and
    // Polish letters before the marker; without a blank after the colon it
    // stands one character into the description.
    void przejdz_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("po");
        QTest::newRow("tabulatory i polskie litery")
            << "ąę\r\n\tŻółć\t\t<!-- TODO[2]: opis -->" << "ąę\r\n\tŻółć\t\t<!-- TODO[2]: |opis -->";
        // The caret goes two places past the colon whatever stands there. Here that is behind the
        // "y"; in the other rows the skipped character is the blank.
        QTest::newRow("bez odstępu") << "\tź todo[1]:yz" << "\tź todo[1]:y|z";
        QTest::newRow("pusty opis") << "ł/* TODO[3]:  */" << "ł/* TODO[3]: | */";
        // The emoji takes four bytes in UTF-8 but two units in a QString, the unit the caret
        // counts in, so a byte offset used as it is would miss the description.
        QTest::newRow("znak spoza BMP") << "😀\t/* TODO[2]: x */" << "😀\t/* TODO[2]: |x */";
    }

    void przejdz()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, po);
        e()->setTextAll(dokument);
        w_liscie([](TForm33 *f) {
            QCOMPARE(f->ListBox1->count(), 1);
            // Nothing was selected by the script: a list that fits is opened with a task ready to
            // go to, unlike the one cut at 100 tasks.
            QVERIFY(f->Button2->isEnabled());
            f->ListBox1ContextPopup();
            f->MenuItem1->trigger();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(z_kursorem(), po);
    }

    // Priority change and deletion, each one undo step; the list follows.
    void priorytet_i_usuwanie()
    {
        ustaw_jezyk(QStringLiteral("PHP z HTML 5"));
        // Mixes the hard cases: an HTML comment in PHP, a comment with other spacing and a marker
        // in no comment. With the other spacing the description is read to the end of the line,
        // past the closing mark, so it contains the last task, which is still listed on its own.
        const QString dokument = QStringLiteral(
            "<?php /* TODO[3]: c */ ?>\r\n\t<p>Żó<!-- TODO[2]: html w PHP --></p>\r\n/*   todo[1]: odstępy  */ x "
            "TODO[2]: bez komentarza");
        e()->setTextAll(dokument);
        w_liscie([&](TForm33 *f) {
            QCOMPARE(pozycje(f), (QStringList{"odstępy  */ x TODO[2]: bez komentarza", "html w PHP ", "bez komentarza", "c "}));
            const int kursor = e()->CaretPos();
            f->ListBox1->setCurrentRow(3);
            f->ListBox1ContextPopup();
            QVERIFY(f->MenuItem5->isChecked());
            f->MenuItem5->trigger(); // the priority it has: nothing, not even the caret
            QCOMPARE(e()->Text(), dokument);
            QCOMPARE(e()->CaretPos(), kursor);
            f->MenuItem3->trigger();
            // Both c and odstępy now have priority 1, and c stands earlier in the document, so it
            // moves from row 3 to row 0. The selection must move with the task and not stay on the
            // old row.
            QCOMPARE(pozycje(f), (QStringList{"c ", "odstępy  */ x TODO[2]: bez komentarza", "html w PHP ", "bez komentarza"}));
            QCOMPARE(f->ListBox1->currentRow(), 0);
            QVERIFY(e()->Text().startsWith(QStringLiteral("<?php /* TODO[1]: c */")));
            cofnij(1);
            QCOMPARE(e()->Text(), dokument);
            // The undo changed only the document. Without reloading, the rows would keep the order
            // from before it and row 1 would be a different task.
            f->wczytaj_zadania();

            // Each deletion takes the task's own text and nothing else.
            f->ListBox1->setCurrentRow(1); // the HTML comment in a PHP document
            f->MenuItem7->trigger();
            QCOMPARE(e()->Text(), QString(dokument).remove(QStringLiteral("<!-- TODO[2]: html w PHP -->")));
            QCOMPARE(pozycje(f), (QStringList{"odstępy  */ x TODO[2]: bez komentarza", "bez komentarza", "c "}));
            f->ListBox1->setCurrentRow(0); // other spacing
            f->MenuItem7->trigger();
            f->ListBox1->setCurrentRow(0); // in no comment
            f->MenuItem7->trigger();
            // The second deletion removed just the comment, although the description shown for it
            // ran to the end of the line; the third took its marker and the text up to the line
            // end. What remains between them is " x ".
            QCOMPARE(e()->Text(), QStringLiteral("<?php /* TODO[3]: c */ ?>\r\n\t<p>Żó</p>\r\n x "));
            cofnij(3);
            QCOMPARE(e()->Text(), dokument);
            QVERIFY(f->isVisible());
        });
    }

    // A screen reader edits the document while the list is shown (its
    // editable text passes the window): the edit is refused and it is told
    // the editor is read-only, so going to, deleting and changing the
    // priority of a task act where the list found it; the window's own
    // changes go in, each one undo step.
    void edycja_w_oknie_listy()
    {
        const QString dokument = QStringLiteral("a\r\n/* TODO[2]: pierwsze */\r\nb /* TODO[3]: drugie */\r\n");
        e()->setTextAll(dokument);
        // Cleared so that the check for Modified at the end can only be satisfied by the window's
        // own changes.
        e()->setModified(false);
        test::Czytnik czytnik;
        // Both start with the opposite of the expected value, so the test fails if the code in the
        // window's loop never runs.
        bool przyjete = true, tylko = false;
        w_liscie([&](TForm33 *f) {
            test::w_petli_okna([&] {
                // The deletion is tried only after the insertion was refused; przyjete is false
                // only when both were refused.
                przyjete = czytnik.wstaw(e(), 0, QStringLiteral("/* wstawione */\r\n"))
                           || czytnik.usun(e(), 0, 3);
                tylko = czytnik.tylko_do_odczytu(e());
                // The editor's own flag must stay clear: the read-only answer is for the screen
                // reader, and the window's changes below still have to go in.
                QVERIFY(!e()->ReadOnly());
            });
            QCOMPARE(e()->Text(), dokument);
            // Row 1 is "drugie". Raised to priority 1 it moves to row 0, which puts "pierwsze" in
            // row 1 for the deletion that follows.
            f->ListBox1->setCurrentRow(1);
            f->MenuItem3->trigger();
            QCOMPARE(pozycje(f), (QStringList{"drugie ", "pierwsze "}));
            f->ListBox1->setCurrentRow(1);
            f->MenuItem7->trigger();
            QCOMPARE(pozycje(f), QStringList{"drugie "});
            QVERIFY(komunikaty->teksty().isEmpty());
            f->Button2->click();
        });
        QVERIFY(!przyjete);
        QVERIFY(tylko);
        // Only the comment is deleted, so its line stays behind empty. The caret stands at the
        // description of the task that the button went to.
        QCOMPARE(z_kursorem(), QStringLiteral("a\r\n\r\nb /* TODO[1]: |drugie */\r\n"));
        QVERIFY(e()->Modified());
        // Undo runs backwards: the first step returns the deleted task while the other keeps its
        // new priority, the second returns that priority.
        e()->undo();
        QCOMPARE(e()->Text(), QStringLiteral("a\r\n/* TODO[2]: pierwsze */\r\nb /* TODO[1]: drugie */\r\n"));
        e()->undo();
        QCOMPARE(e()->Text(), dokument);
        // The window closed, the document takes edits again.
        QVERIFY(!czytnik.tylko_do_odczytu(e()));
        QVERIFY(czytnik.wstaw(e(), 0, QStringLiteral("x")));
    }

    void tylko_do_odczytu()
    {
        const QString dokument = QStringLiteral("/* TODO[2]: a */");
        e()->setTextAll(dokument);
        e()->setReadOnly(true);
        w_liscie([this](TForm33 *f) {
            f->MenuItem3->trigger();
            f->MenuItem7->trigger();
            // One message for the priority change and one for the deletion. The window itself
            // opens on a read-only document, unlike the new-task dialog.
            QCOMPARE(komunikaty->teksty().size(), 2);
            QCOMPARE(komunikaty->ostatni().wlasciciel, f);
            f->Button2->click(); // going to a task still works
        });
        QCOMPARE(e()->Text(), dokument);
        QCOMPARE(z_kursorem(), QStringLiteral("/* TODO[2]: |a */"));
    }

    // The whole text of an item wider than the list is its hint.
    void podpowiedz()
    {
        e()->setTextAll(QStringLiteral("/* TODO[2]: krótkie */\n/* TODO[2]: ") + QString(300, QLatin1Char('w'))
                        + QStringLiteral(" */"));
        w_liscie([](TForm33 *f) {
            const QListWidget *l = f->ListBox1;
            // An item that fits has an empty hint, so nothing is shown that the list does not
            // already show.
            QCOMPARE(f->podpowiedzi->podpowiedz(l->visualItemRect(l->item(0)).center()), QString());
            // The hint is the item's own text, which the reader has already cut to 200 characters
            // and an ellipsis, and not the full 300 letters from the document.
            QCOMPARE(f->podpowiedzi->podpowiedz(l->visualItemRect(l->item(1)).center()), l->item(1)->text());
            const QPoint p = l->visualItemRect(l->item(1)).center();
            // The move event is sent straight to the viewport, so the test does not depend on
            // where the real pointer is.
            QMouseEvent ruch(QEvent::MouseMove, p, l->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &ruch);
            QCOMPARE(f->podpowiedzi->ostatnia_pozycja_pod_mysza(), 1);
        });
    }

    // ---- what the tools that read the documents say ----

    void sprawdzanie_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("narzedzie");
        // The bar in each document marks where the task goes, and it must be a place where the
        // language allows a comment.
        const QString html4 = QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
            "<html lang=\"pl\">\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "<title>Test</title>\n</head>\n<body>\n<p>Żółw</p>\n|</body>\n</html>\n");
        const QString html5 = QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>Test</title>\n"
            "</head>\n<body>\n<p>Żółw</p>\n|</body>\n</html>\n");
        const QString xhtml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n<head>\n"
            "<title>Test</title>\n</head>\n<body>\n<p>Żółw</p>\n|</body>\n</html>\n");
        QTest::newRow("HTML 4, tidy") << "HTML 4" << html4 << "tidy";
        QTest::newRow("HTML 5, tidy") << "HTML 5" << html5 << "tidy";
        QTest::newRow("XHTML, tidy") << "XHTML" << xhtml << "tidy";
        // The last column is a key compared as a whole in sprawdzanie, not a command line: this
        // one selects test::xmllint, and plain "xmllint" the call without validation.
        QTest::newRow("XHTML, xmllint") << "XHTML" << xhtml << "xmllint --valid";
        QTest::newRow("XML, xmllint") << "XML"
                                      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>\n  <b>Żółw</b>\n  |\n</a>\n"
                                      << "xmllint";
        QTest::newRow("JavaScript, node")
            << "JavaScript" << "var a = 1;\n|\nfunction f() { return a; }\n" << "node";
        QTest::newRow("PHP, php -l") << "PHP z HTML 5" << "<?php\n$a = 'Żółw';\n|\necho $a;\n" << "php";
        QTest::newRow("CSS, css-tree") << "CSS" << "p { color: red; }\n|\na { color: blue; }\n" << "css";
        // No tool is named for SQL, so this row checks only that the task is written, listed and
        // deleted without a trace.
        QTest::newRow("SQL") << "MySQL" << "SELECT 1;\n|\n" << "";
    }

    void sprawdzanie()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, dokument);
        QFETCH(QString, narzedzie);
        ustaw_jezyk(jezyk);
        // Returns the complaints of the chosen tool, empty when there are none. A key that matches
        // no branch also gives an empty string, so a new tool needs its own branch here.
        auto sprawdz_tekst = [&narzedzie](const QByteArray &t) -> QString {
            if (narzedzie == QLatin1String("tidy"))
                return test::tidy(QString::fromUtf8(t));
            if (narzedzie == QLatin1String("xmllint --valid"))
                return test::xmllint(QString::fromUtf8(t));
            // With --noout the document is not printed, so only complaints come back, and --nonet
            // keeps the tool from fetching anything over the network.
            if (narzedzie == QLatin1String("xmllint"))
                return sprawdz(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet")}, t,
                               QStringLiteral("xml"));
            // The --check option parses the script without running it. For PHP below, -l does the
            // same and -n leaves out php.ini, so local settings have no influence.
            if (narzedzie == QLatin1String("node"))
                return sprawdz(QStringLiteral("node"), {QStringLiteral("--check")}, t, QStringLiteral("js"));
            if (narzedzie == QLatin1String("css"))
                return test::bledy_css(QString::fromUtf8(t));
            if (narzedzie == QLatin1String("php"))
                return sprawdz(QStringLiteral("php"), {QStringLiteral("-n"), QStringLiteral("-l")}, t,
                               QStringLiteral("php"));
            return {};
        };
        // The first text has Polish letters and a hyphen between blanks, which comes close to the
        // sequences that are asked about; the second is the empty description.
        for (const QString &opis : {QStringLiteral("Poprawić nagłówek - pilne"), QString()}) {
            ustaw_tekst(dokument);
            const QByteArray przed = e()->bajty_utf8().toByteArray();
            // The document must pass before the task is written; otherwise a later complaint could
            // not be put down to the task.
            QCOMPARE(sprawdz_tekst(przed), QString());
            wstaw_zadanie(opis, 1);
            const QByteArray z_zadaniem = e()->bajty_utf8().toByteArray();
            QVERIFY(z_zadaniem.contains("TODO[1]:"));
            QCOMPARE(sprawdz_tekst(z_zadaniem), QString());
            w_liscie([&](TForm33 *f) {
                // The blank before the closing mark belongs to the description as read, hence the
                // added blank; an empty description is listed as the placeholder.
                QCOMPARE(pozycje(f), QStringList{opis.isEmpty() ? BRAK_OPISU_ZADANIA : opis + QLatin1Char(' ')});
                f->MenuItem7->trigger();
                QCOMPARE(f->ListBox1->count(), 0);
            });
            // Compared byte for byte, so a blank or a line end left over or lost by the deletion
            // fails the test.
            QCOMPARE(e()->bajty_utf8().toByteArray(), przed);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code moc generates for it has to be
// included by hand, after the class.
MARLUNE_TEST_MAIN(TestZadania)
#include "test_zadania.moc"
