// The "Zdarzenia" commands with their HTML 5 rules, the pop-up twins and
// drop-downs of the toolbar, and the blocking of the body tag.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "scripts/Skrypty.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// The insertion rules are checked over the whole command range by counting outcomes, and single
// cases then cover undo, locked documents, menus and the body tag. Inserted text and caret are
// compared through opis_stanu, where "|" is the caret and "[x]" a selection.
class TestZdarzenia : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    TSynEdit *e = nullptr;

    static inline const QString TYLKO_HTML5 = QStringLiteral("Dostępne tylko w HTML 5 i PHP z HTML 5.");
    static inline const QString NIE_W_HTML5 = QStringLiteral("Niedostępne w HTML 5.");

private slots:
    void initTestCase() { s.przygotuj(); }
    // Each row starts as HTML 4, so a test that needs the HTML 5 rules must switch the language
    // itself.
    void init()
    {
        s.otworz();
        e = s.okno->aktywny_edytor();
        QVERIFY(e);
        ustaw_jezyk(*s.okno, QStringLiteral("HTML"), 0, QStringLiteral("HTML 4"));
    }
    void cleanup() { s.zamknij(); }

    // All 70 commands on one document kind: 18 insert anywhere, 51 only in
    // HTML 5, "onreset" never there.
    void reguly_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<bool>("html5");
        QTest::newRow("HTML 4") << "HTML" << "HTML 4" << false;
        QTest::newRow("HTML 5") << "HTML 5" << "HTML 5" << true;
        // The document kind is plain "PHP" here, and only the language named in the panel mentions
        // HTML 5. The expected true shows that this is enough for the HTML 5 rules to apply.
        QTest::newRow("PHP z HTML 5 wg panelu") << "PHP" << "PHP z HTML 5" << true;
        // A style sheet gets the same result as HTML 4: the commands only ask whether HTML 5
        // applies, not whether the text is markup at all.
        QTest::newRow("CSS") << "CSS" << "CSS" << false;
    }
    void reguly()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, jezyk);
        QFETCH(bool, html5);
        ustaw_jezyk(*s.okno, rodzaj, 0, jezyk);
        int wstawione = 0, tylko_html5 = 0, nie_w_html5 = 0;
        // The handlers are numbered without a gap, 903 - 834 + 1 = 70, and the trace ids run in
        // step with them: 834 gives "1:660" and 903 gives "1:729". Inserting a command in the
        // middle would shift this mapping.
        for (int n = 834; n <= 903; ++n) {
            ustaw_stan(e, QStringLiteral("<p |>"));
            // Messages pile up over the loop, so the count from before the call is what tells an
            // insertion from a refusal.
            const int komunikaty = int(s.komunikaty->teksty().size());
            QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem%1Click").arg(n)));
            QCOMPARE(s.okno->slad_polecen[0], QStringLiteral("1:%1").arg(n - 834 + 660));
            if (s.komunikaty->teksty().size() == komunikaty) {
                // The item's label doubles as the attribute name, so the expected text is built
                // from the menu itself and not from a second list.
                const QString nazwa = s.okno->pozycja(QStringLiteral("MenuItem%1").arg(n))->text();
                QCOMPARE(opis_stanu(e), QStringLiteral("<p ") + nazwa + QStringLiteral("=\"|\">"));
                ++wstawione;
            } else {
                // A refused command must leave both text and caret alone and explain itself with
                // an information box. Only the two known texts are accepted, and "not in HTML 5"
                // only from item 859; anything else fails with the message shown.
                QCOMPARE(opis_stanu(e), QStringLiteral("<p |>"));
                const QString t = s.komunikaty->ostatni().tekst;
                QCOMPARE(s.komunikaty->ostatni().flagi,
                         unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
                if (t == TYLKO_HTML5)
                    ++tylko_html5;
                else if (t == NIE_W_HTML5 && n == 859)
                    ++nie_w_html5;
                else
                    QFAIL(qPrintable(t));
            }
        }
        // Outside HTML 5 the 18 general commands and "onreset" insert, which makes 19. In HTML 5
        // it is 18 + 51 = 69, with "onreset" refused.
        QCOMPARE(wstawione, html5 ? 69 : 19);
        QCOMPARE(tylko_html5, html5 ? 0 : 51);
        QCOMPARE(nie_w_html5, html5 ? 1 : 0);
    }

    // The selected "x" is replaced by the attribute, and one undo must bring it back, so deletion
    // and insertion have to form a single undo step.
    void zaznaczenie_i_cofniecie()
    {
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 5"), 0, QStringLiteral("HTML 5"));
        ustaw_stan(e, QStringLiteral("<body [x]>"));
        QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem839Click")));
        QCOMPARE(opis_stanu(e), QStringLiteral("<body onload=\"|\">"));
        QCOMPARE(s.okno->kursor_x, 16);
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("<body x>"));
        // Both "onerror" items insert the same text under their own ids.
        ustaw_stan(e, QStringLiteral("|"));
        QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem887Click")));
        // The id follows the same mapping as in reguly(): 887 - 834 + 660 = 713.
        QCOMPARE(s.okno->slad_polecen[0], QStringLiteral("1:713"));
        QCOMPARE(opis_stanu(e), QStringLiteral("onerror=\"|\""));
    }

    void tylko_do_odczytu()
    {
        ustaw_stan(e, QStringLiteral("<body|>"));
        e->setReadOnly(true);
        for (const char *n : {"MenuItem834Click", "MenuItem865Click", "MenuItem794Click"})
            QVERIFY(s.okno->uruchom(QString::fromLatin1(n)));
        // Two event commands and a body-tag command must each answer with READ_ONLY exactly once,
        // so the lock has to be reported in place of any other message.
        QCOMPARE(s.komunikaty->teksty(), QStringList(3, READ_ONLY));
        QCOMPARE(opis_stanu(e), QStringLiteral("<body|>"));
    }

    // The pop-up twins run the main-menu handlers; the drop-down buttons
    // open their pop-ups whatever the document.
    void rozwijane_menu()
    {
        QMenu *zdarzenia = s.okno->popup(QStringLiteral("PM_JS_Zdarzenia"));
        QVERIFY(zdarzenia);
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 5"), 0, QStringLiteral("HTML 5"));
        ustaw_stan(e, QStringLiteral("|"));
        // Items are taken by position, and the label is compared straight after, so a reordered
        // menu fails here with a clear text and not later with a wrong insertion.
        QAction *mysz = zdarzenia->actions().at(3);
        QCOMPARE(mysz->text(), QStringLiteral("mysz"));
        QAction *ondrop = mysz->menu()->actions().at(8);
        QCOMPARE(ondrop->text(), QStringLiteral("ondrop"));
        ondrop->trigger();
        QCOMPARE(opis_stanu(e), QStringLiteral("ondrop=\"|\""));
        // Id 699 belongs to main-menu item 873 by the mapping in reguly(), since 873 - 834 + 660 =
        // 699. The pop-up item thus leaves the same trace as its twin.
        QCOMPARE(s.okno->slad_polecen[0], QStringLiteral("1:699"));

        // Locked from here on: opening a menu changes no text, so the buttons must work without a
        // READ_ONLY message.
        e->setReadOnly(true);
        for (const auto &[obsluga, menu, slad] :
             {std::tuple{"SpeedButton148Click", "PM_JS_Zdarzenia", "1:11"},
              std::tuple{"SpeedButton24Click", "PM_PrzyciskJSDataCzas", "1:533"}}) {
            QMenu *m = s.okno->popup(QString::fromLatin1(menu));
            QVERIFY(s.okno->uruchom(QString::fromLatin1(obsluga)));
            QCOMPARE(s.okno->slad_polecen[0], QString::fromLatin1(slad));
            // The pop-up may appear only once the event loop has run, so its visibility is polled.
            // It is hidden afterwards so that it does not stay open over the next pass.
            QTRY_VERIFY(m->isVisible());
            m->hide();
        }
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    // Every item of both menus, their toolbar pages and the date drop-down
    // runs a handler.
    void wszystko_zwiazane()
    {
        // A set, because a toolbar button and a menu item can share one handler, and each handler
        // should count once.
        QSet<QString> nazwy;
        for (const QString &sciezka : s.okno->sciezki_menu())
            if (sciezka.startsWith(QLatin1String("5.")) || sciezka.startsWith(QLatin1String("6.")))
                nazwy << s.okno->pozycja_sciezki(sciezka)->property("obsluga").toString();
        for (const char *b : {"SpeedButton43", "SpeedButton1", "SpeedButton147", "SpeedButton19",
                              "SpeedButton145", "SpeedButton20", "SpeedButton21", "SpeedButton22",
                              "SpeedButton23", "SpeedButton24", "SpeedButton148", "SpeedButton116",
                              "SpeedButton119", "SpeedButton138", "SpeedButton133", "SpeedButton134"})
            nazwy << s.okno->przycisk(QString::fromLatin1(b))->property("obsluga").toString();
        for (QAction *a : s.okno->popup(QStringLiteral("PM_PrzyciskJSDataCzas"))->actions())
            nazwy << a->property("obsluga").toString();
        // Entries without the "obsluga" property, such as separators, yield an empty name, which
        // is no handler.
        nazwy.remove(QString());
        // The exact count protects the check below: if the lookups found too few items, a list of
        // unbound handlers could be empty for the wrong reason.
        QCOMPARE(nazwy.size(), 167);
        QCOMPARE(s.okno->rejestr.niezwiazane(nazwy), QStringList());
    }

    void blokada_data()
    {
        QTest::addColumn<QStringList>("polecenia");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::newRow("menu kontekstowe") << QStringList{"MenuItem794Click"} << "<body>"
                                          << "<body oncontextmenu=\"return false\">";
        // The tag is found whatever its case and written back as "<body", with the new attributes
        // placed before those already there.
        QTest::newRow("wielkie litery")
            << QStringList{"MenuItem795Click"} << "<BODY bgcolor=\"white\">"
            << "<body onselectstart=\"return false\" onselect=\"return false\" bgcolor=\"white\">";
        QTest::newRow("dwa razy") << QStringList{"MenuItem794Click", "MenuItem794Click"} << "<body>"
                                  << "<body oncontextmenu=\"return false\" oncontextmenu=\"return "
                                     "false\">";
        // New attributes go directly behind "<body", so the command run last ends up first in the
        // tag.
        QTest::newRow("kontekst i przeciąganie")
            << QStringList{"MenuItem794Click", "MenuItem796Click"} << "<body>"
            << "<body ondragstart=\"return false\" ondrag=\"return false\" oncontextmenu=\"return "
               "false\">";
        QTest::newRow("pierwsze wystąpienie, też w dłuższym słowie")
            << QStringList{"MenuItem794Click"} << "<!-- <bodyx --><body>"
            << "<!-- <body oncontextmenu=\"return false\"x --><body>";
    }
    void blokada()
    {
        QFETCH(QStringList, polecenia);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        ustaw_stan(e, przed);
        for (const QString &p : polecenia)
            QVERIFY(s.okno->uruchom(p));
        QCOMPARE(e->Text(), po);
        QVERIFY(s.komunikaty->teksty().isEmpty());
        e->undo();
        // One undo takes back one command, so the original text can be expected only for rows with
        // a single command. The row with two attributes and a changed tag name shows that all of
        // it is one step.
        if (polecenia.size() == 1)
            QCOMPARE(e->Text(), przed);
    }

    // Without a body tag the command must explain why nothing was inserted and leave the text and
    // caret untouched.
    void blokada_bez_body()
    {
        ustaw_stan(e, QStringLiteral("p { color: red }|"));
        QVERIFY(s.okno->uruchom(QStringLiteral("MenuItem796Click")));
        QCOMPARE(s.okno->slad_polecen[0], QStringLiteral("1:648"));
        QCOMPARE(s.okno->slad_polecen[1], QStringLiteral("1:647"));
        QCOMPARE(opis_stanu(e), QStringLiteral("p { color: red }|"));
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie odnaleziono znacznika <body> w dokumencie.\r\n"
                                            "Nie można wstawić skryptu blokady.")});
    }
};

MARLUNE_TEST_MAIN(TestZdarzenia)
#include "test_zdarzenia.moc"
