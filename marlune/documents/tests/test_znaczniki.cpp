// The encoding declaration and the bookmark comment kept inside documents.
#include "ProgramTestow.h"

#include "Wspolne.h"

using marlune::WynikOtwarcia;

namespace {

// Both ends are inclusive, and an od above do_ gives an empty array. Since a one-line header
// precedes linie(2, 45), the text "linia n" stands on line n of the document.
QByteArray linie(int od, int do_)
{
    QByteArray b;
    for (int i = od; i <= do_; ++i)
        b += "linia " + QByteArray::number(i) + "\r\n";
    return b;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row as well as every plain test, so rows
// don't share a window or its bookmarks. The slots ending in _data fill the table that the slot of
// the same name reads with QFETCH.
class TestZnaczniki : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT
    void nowe_okno()
    {
        // The new window is built before the old one is destroyed, and pointers to editors of the
        // old window must not be used afterwards.
        okno_ = std::make_unique<TForm1>();
    }

    // Gives the line of each bookmark slot in the current editor, with 0 for a slot that is not
    // set. Lines are counted from 1, so 0 cannot be mistaken for a real position. This is also the
    // order and meaning of the ten numbers in the BOOKMARKS list.
    std::array<int, 10> zakladki()
    {
        std::array<int, 10> z{};
        // A slot is put back to 0 when GetBookMark reports failure, so the result does not depend
        // on what the call leaves in its output argument.
        for (int n = 0; n < 10; ++n)
            if (!okno_->aktywny_edytor()->GetBookMark(n, &z[n]))
                z[n] = 0;
        return z;
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init()
    {
        // Both options are switched on before the window is created. A test that needs another
        // value in an existing window uses the overload of test::ustaw that takes the window, as
        // bez_zapisywania_zakladek does.
        test::ustaw("Zapisuj pozycje zakładek w plikach", QStringLiteral("1"));
        test::ustaw("Zapisuj kodowanie w plikach CSS, JavaScript i SQL", QStringLiteral("1"));
        utworz_okno();
    }
    // A failed QVERIFY or QCOMPARE returns from the test early, but Qt Test still calls cleanup(),
    // so the window is torn down then too.
    void cleanup() { zniszcz_okno(); }

    // Written before the save in the comment form of the kind, read back on
    // the next open.
    void komentarz_zakladek_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("naglowek");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QByteArray>("komentarz");
        // Every header in this table declares an encoding, because the test queues no choice in
        // dialogi_. An empty jezyk keeps the language picked on opening.
        QTest::newRow("HTML 5") << "a.html" << QByteArray("<!DOCTYPE html><meta charset=utf-8>\r\n") << ""
                                << QByteArray("<!-- Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] -->");
        QTest::newRow("XHTML") << "a.xhtml" << QByteArray("<meta charset=\"utf-8\" />\r\n") << ""
                               << QByteArray("<!-- <![CDATA[ Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] ]]> -->");
        QTest::newRow("PHP z XHTML") << "a.php" << QByteArray("<meta charset=\"utf-8\" />\r\n") << ""
                                     << QByteArray("<!-- <![CDATA[ Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] ]]> -->");
        // The language is set by hand here: the same extension with a header closed by "/>" gets
        // the CDATA form in the row above, while this one must get the plain form.
        QTest::newRow("PHP z HTML 4") << "b.php" << QByteArray("<meta charset=\"utf-8\">\r\n") << "PHP z HTML 4"
                                      << QByteArray("<!-- Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] -->");
        QTest::newRow("XML") << "a.xml" << QByteArray("<?xml encoding=\"utf-8\"?>\r\n") << ""
                             << QByteArray("<!-- Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] -->");
        QTest::newRow("CSS") << "a.css" << QByteArray("@charset \"UTF-8\";\r\n") << ""
                             << QByteArray("/* Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] */");
        QTest::newRow("JS") << "a.js" << QByteArray("/* encoding=\"UTF-8\" */\r\n") << ""
                            << QByteArray("/* Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] */");
        QTest::newRow("SQL") << "a.sql" << QByteArray("/* encoding=\"UTF-8\" */\r\n") << ""
                             << QByteArray("/* Marlune BOOKMARKS[12,0,0,0,0,0,0,0,0,40] */");
    }

    void komentarz_zakladek()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, naglowek);
        QFETCH(QString, jezyk);
        QFETCH(QByteArray, komentarz);
        const QString p = sciezka(nazwa);
        // The document has 45 lines, so bookmarks on 12 and 40 both fall inside it.
        const QByteArray tresc = naglowek + linie(2, 45);
        QVERIFY(test::zapisz(p, tresc));
        QCOMPARE(otworz_plik_w_karcie(*okno_, p), WynikOtwarcia::Otwarty);
        if (!jezyk.isEmpty())
            ustaw_jezyk_dokumentu(*okno_, jezyk);
        TSynEdit *e = okno_->aktywny_edytor();
        e->SetBookMark(0, 12);
        e->SetBookMark(9, 40);
        e->setCaretXY(3, 20);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QVERIFY(komunikaty_->teksty().isEmpty());
        // The content already ends with a line break, so the comment gets a line of its own after
        // it and no existing line shifts.
        QCOMPARE(test::czytaj(p), tresc + komentarz + "\r\n");
        // The caret stays where it was.
        QCOMPARE(e->CaretY(), 20);
        QCOMPARE(e->CaretX(), 3);
        QVERIFY(!e->Modified());

        // A fresh window ensures that the bookmarks checked below come from the file and not from
        // the editor that set them. The pointer e belongs to the replaced window, hence the new
        // calls to aktywny_edytor().
        nowe_okno();
        QCOMPARE(otworz_plik_w_karcie(*okno_, p), WynikOtwarcia::Otwarty);
        const std::array<int, 10> oczekiwane{12, 0, 0, 0, 0, 0, 0, 0, 0, 40};
        QCOMPARE(zakladki(), oczekiwane);
        QVERIFY(okno_->pozycja(QStringLiteral("MenuItem304"))->isChecked());
        QVERIFY(okno_->pozycja(QStringLiteral("MenuItem320"))->isEnabled());
        QVERIFY(!okno_->aktywny_edytor()->Modified());

        // Unchanged bookmarks leave the file as it is; none left remove the
        // comment together with its line.
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), tresc + komentarz + "\r\n");
        usun_wszystkie_zakladki(*okno_);
        // Removing bookmarks has to mark the document as modified by itself, before any save
        // rewrites the comment.
        QVERIFY(okno_->aktywny_edytor()->Modified());
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), tresc);
    }

    // A comment moved by the user is updated where it stands.
    void komentarz_na_poczatku()
    {
        const QString p = sciezka(QStringLiteral("gora.html"));
        QVERIFY(test::zapisz(p, "<!-- Marlune BOOKMARKS[2,0,0,0,0,0,0,0,0,0] --> <p>x</p>\r\n<meta charset=utf-8>\r\n"
                                "linia 3\r\n"));
        QCOMPARE(otworz_plik_w_karcie(*okno_, p), WynikOtwarcia::Otwarty);
        QCOMPARE(zakladki()[0], 2);
        okno_->aktywny_edytor()->SetBookMark(4, 3);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), QByteArray("<!-- Marlune BOOKMARKS[2,0,0,0,3,0,0,0,0,0] --> <p>x</p>\r\n"
                                             "<meta charset=utf-8>\r\nlinia 3\r\n"));
        // Cleared: the comment is cut out, the rest of the line stays.
        usun_wszystkie_zakladki(*okno_);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        // The space that followed the comment remains in front of the paragraph. The line goes
        // away as a whole only when nothing but the comment stood on it.
        QCOMPARE(test::czytaj(p), QByteArray(" <p>x</p>\r\n<meta charset=utf-8>\r\nlinia 3\r\n"));
    }

    void przebudowa_linii_data()
    {
        QTest::addColumn<QString>("linia");
        QTest::addColumn<QString>("po_zapisie");
        QTest::addColumn<QString>("po_usunieciu");
        // With no closing bracket the list is put straight after the opening one and no bracket is
        // added. Such a line is not recognised for removal, so clearing the bookmarks leaves the
        // last list in place.
        QTest::newRow("bez nawiasu") << "<!-- Marlune BOOKMARKS[ --> koniec"
                                     << "<!-- Marlune BOOKMARKS[1,0,0,0,0,0,0,0,0,0 --> koniec"
                                     << "<!-- Marlune BOOKMARKS[1,0,0,0,0,0,0,0,0,0 --> koniec";
        // The list is replaced even outside a known comment form, 5 giving way to the ten numbers.
        // Removal needs the complete form, so here the old numbers stay after the bookmark is
        // gone.
        QTest::newRow("obca forma") << "x Marlune BOOKMARKS[5] y" << "x Marlune BOOKMARKS[1,0,0,0,0,0,0,0,0,0] y"
                                    << "x Marlune BOOKMARKS[1,0,0,0,0,0,0,0,0,0] y";
        // The CDATA wrapper counts as part of the comment and is cut out with it, leaving just
        // "z".
        QTest::newRow("CDATA") << "<!-- <![CDATA[ Marlune BOOKMARKS[7] ]]> -->z"
                               << "<!-- <![CDATA[ Marlune BOOKMARKS[1,0,0,0,0,0,0,0,0,0] ]]> -->z" << "z";
    }

    // Calls the writing function directly, without a file. The second call works on the line
    // produced by the first, so po_usunieciu follows from po_zapisie and not from linia.
    void przebudowa_linii()
    {
        QFETCH(QString, linia);
        QFETCH(QString, po_zapisie);
        QFETCH(QString, po_usunieciu);
        TForm1 &o = *okno_;
        TSynEdit *e = o.aktywny_edytor();
        // The tested line sits between two others, which are compared at the end to show that
        // neither writing nor removal touches its neighbours.
        e->ustaw_bajty_utf8(QStringLiteral("pierwsza\r\n%1\r\nostatnia").arg(linia).toUtf8());
        e->SetBookMark(0, 1);
        zapisz_kodowanie_i_zakladki(o, QStringLiteral("z"));
        QCOMPARE(e->LineText(2), po_zapisie);
        e->ClearBookMark(0);
        zapisz_kodowanie_i_zakladki(o, QStringLiteral("z"));
        QCOMPARE(e->LineText(2), po_usunieciu);
        QCOMPARE(e->LineText(1), QStringLiteral("pierwsza"));
        QCOMPARE(e->LineText(3), QStringLiteral("ostatnia"));
    }

    void dodanie_na_koncu_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QByteArray>("z_komentarzem");
        const QByteArray k = "<!-- Marlune BOOKMARKS[1,0,0,0,0,0,0,0,0,0] -->";
        // Text ending with a line break has an empty last line. The comment fills it, and no break
        // is added after it.
        QTest::newRow("koniec linii na końcu") << QByteArray("a\r\n") << QByteArray("a\r\n") + k;
        // Without a final break one is inserted first, so that the comment does not join the text
        // "a".
        QTest::newRow("bez końca linii") << QByteArray("a") << QByteArray("a\r\n") + k;
        // The blank line is taken over by the comment and keeps its own break, so the number of
        // lines does not grow.
        QTest::newRow("pusta linia na końcu") << QByteArray("a\r\n\r\n") << QByteArray("a\r\n") + k + "\r\n";
        QTest::newRow("sama pusta linia") << QByteArray("\r\n") << k + "\r\n";
    }

    void dodanie_na_koncu()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QByteArray, z_komentarzem);
        TForm1 &o = *okno_;
        // The language decides the form of the comment, so it is set before the text is written
        // out; k is the HTML form.
        ustaw_jezyk_dokumentu(o, QStringLiteral("HTML 5"));
        TSynEdit *e = o.aktywny_edytor();
        e->ustaw_bajty_utf8(tekst);
        e->SetBookMark(0, 1);
        zapisz_kodowanie_i_zakladki(o, QStringLiteral("z"));
        QCOMPARE(e->bajty_utf8().toByteArray(), z_komentarzem);
        QVERIFY(e->GetBookMark(0, nullptr));
    }

    void bez_zapisywania_zakladek()
    {
        // Overrides the value from init() for the window that already exists.
        test::ustaw(*okno_, &marlune::StanUstawien::zapisuj_zakladki, QStringLiteral("0"));
        const QString p = sciezka(QStringLiteral("bez.html"));
        const QByteArray tresc = "<meta charset=utf-8>\r\na\r\nb\r\n<!-- Marlune BOOKMARKS[3,0,0,0,0,0,0,0,0,0] -->\r\n";
        QVERIFY(test::zapisz(p, tresc));
        QCOMPARE(otworz_plik_w_karcie(*okno_, p), WynikOtwarcia::Otwarty);
        // Still read on opening.
        QCOMPARE(zakladki()[0], 3);
        // A new bookmark in slot 1 must not reach the file: with the option off, the comment is
        // neither updated here nor removed after both bookmarks are cleared below.
        okno_->aktywny_edytor()->SetBookMark(1, 2);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), tresc);
        okno_->aktywny_edytor()->ClearBookMark(0);
        okno_->aktywny_edytor()->ClearBookMark(1);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(test::czytaj(p), tresc);
    }

    void odczyt_listy_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QList<int>>("oczekiwane");
        QTest::addColumn<bool>("blad");
        QTest::newRow("pełna") << "1,2,3,0,0,0,0,0,9,10" << QList<int>{1, 2, 3, 0, 0, 0, 0, 0, 9, 10} << false;
        // Numbers read before the list ends too early are kept: slot 0 gets 12 although the error
        // is reported.
        QTest::newRow("trzy liczby") << "12,0,0" << QList<int>{12, 0, 0, 0, 0, 0, 0, 0, 0, 0} << true;
        // Reading stops at the first bad element, so the valid 3 after "x" is not used and slot 2
        // stays empty.
        QTest::newRow("litera") << "1,x,3,0,0,0,0,0,0,0" << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0} << true;
        // With an eleventh number present, slot 9 stays empty instead of taking the 2, and the
        // error is reported.
        QTest::newRow("jedenaście liczb") << "1,0,0,0,0,0,0,0,0,2,3" << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0} << true;
        QTest::newRow("pusta") << "" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << true;
        // Positions outside the text are dropped silently: 99 is past the last line and -1 is
        // before the first, but the list itself is well formed.
        QTest::newRow("poza tekstem") << "99,0,0,0,0,0,0,0,0,-1" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << false;
    }

    void odczyt_listy()
    {
        QFETCH(QString, lista);
        QFETCH(QList<int>, oczekiwane);
        QFETCH(bool, blad);
        TForm1 &o = *okno_;
        QByteArray t;
        // Fourteen short lines plus the comment make 15 lines, enough for the highest valid
        // position in the table, 10.
        for (int i = 1; i <= 14; ++i)
            t += "l\r\n";
        t += "<!-- Marlune BOOKMARKS[" + lista.toUtf8() + "] -->";
        o.aktywny_edytor()->ustaw_bajty_utf8(t);
        ustaw_zakladki(o);
        // The whole list of messages is compared, so a faulty list must give exactly one message,
        // not one per bad number.
        QCOMPARE(komunikaty_->teksty(), blad ? QStringList{QStringLiteral("Błąd odczytu pozycji zakładek.")} : QStringList{});
        for (int n = 0; n < 10; ++n)
            QCOMPARE(zakladki()[n], oczekiwane[n]);
    }

    // The marker is matched with regard to letter case, so a lower-case one sets no bookmark.
    void znacznik_innymi_literami()
    {
        TForm1 &o = *okno_;
        o.aktywny_edytor()->ustaw_bajty_utf8("a\r\n<!-- marlune bookmarks[1,0,0,0,0,0,0,0,0,0] -->");
        ustaw_zakladki(o);
        QCOMPARE(zakladki()[0], 0);
    }

    // The declaration of CSS, JavaScript and SQL documents after opening.
    void deklaracja_kodowania_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QString>("wybor");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("zmieniony");
        QTest::newRow("CSS") << "d.css" << QByteArray("body {}\r\n") << "UTF-8" << "@charset \"UTF-8\";\r\nbody {}\r\n" << true;
        QTest::newRow("JS z pustą pierwszą linią") << "d.js" << QByteArray("\r\nvar a;\r\n") << "Windows-1250"
                                                   << "/* encoding=\"Windows-1250\" */\r\nvar a;\r\n" << true;
        QTest::newRow("SQL") << "d.sql" << QByteArray("SELECT 1;") << "ISO-8859-2"
                             << "/* encoding=\"ISO-8859-2\" */\r\nSELECT 1;" << true;
        // A declaration in capitals and with another encoding is accepted as it is: no choice is
        // queued, and the text stays unmodified.
        QTest::newRow("CSS z inną deklaracją") << "e.css" << QByteArray("@CHARSET \"koi8-r\";\r\n") << ""
                                               << "@CHARSET \"koi8-r\";\r\n" << false;
        // In an empty document the declaration is the whole text, with no line break after it.
        QTest::newRow("pusty JS") << "e.js" << QByteArray() << "UTF-8" << "/* encoding=\"UTF-8\" */" << true;
        // An encoding is chosen here as well, but HTML gets no inserted declaration and the
        // document is not marked as modified.
        QTest::newRow("HTML bez deklaracji") << "e.html" << QByteArray("<p>\r\n") << "UTF-8" << "<p>\r\n" << false;
    }

    void deklaracja_kodowania()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, tresc);
        QFETCH(QString, wybor);
        QFETCH(QString, tekst);
        QFETCH(bool, zmieniony);
        const QString p = sciezka(nazwa);
        QVERIFY(test::zapisz(p, tresc));
        // The answer has to be queued before the file is opened, since the encoding is asked for
        // during opening.
        if (!wybor.isEmpty())
            dialogi_->kodowania.push_back(wybor);
        QCOMPARE(otworz_plik_w_karcie(*okno_, p), WynikOtwarcia::Otwarty);
        QCOMPARE(okno_->aktywny_edytor()->Text(), tekst);
        QCOMPARE(okno_->aktywny_edytor()->Modified(), zmieniony);
        // "Cofnij" takes the inserted line away whole, its line break too.
        if (zmieniony) {
            QVERIFY(okno_->uruchom(QStringLiteral("MenuItem40Click")));
            QCOMPARE(okno_->aktywny_edytor()->Text(), QString::fromUtf8(tresc));
        }
    }

    // A declaration inserted on opening does not move the bookmarks off
    // their lines.
    void zakladki_po_wstawionej_deklaracji()
    {
        const QString p = sciezka(QStringLiteral("z.css"));
        // The stored positions 2 and 3 refer to the file as it is on disk, where they mark "b {}"
        // and "c {}".
        QVERIFY(test::zapisz(p, "a {}\r\nb {}\r\nc {}\r\n/* Marlune BOOKMARKS[2,3,0,0,0,0,0,0,0,0] */\r\n"));
        dialogi_->kodowania.push_back(QStringLiteral("UTF-8"));
        QCOMPARE(otworz_plik_w_karcie(*okno_, p), WynikOtwarcia::Otwarty);
        TSynEdit *e = okno_->aktywny_edytor();
        QCOMPARE(e->LineText(1), QStringLiteral("@charset \"UTF-8\";"));
        int l0 = 0, l1 = 0;
        QVERIFY(e->GetBookMark(0, &l0));
        QVERIFY(e->GetBookMark(1, &l1));
        QCOMPARE(e->LineText(l0), QStringLiteral("b {}"));
        QCOMPARE(e->LineText(l1), QStringLiteral("c {}"));
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        // The save writes the shifted positions, 2,3 becoming 3,4, so they match the file that now
        // contains the declaration.
        QCOMPARE(test::czytaj(p), QByteArray("@charset \"UTF-8\";\r\na {}\r\nb {}\r\nc {}\r\n"
                                             "/* Marlune BOOKMARKS[3,4,0,0,0,0,0,0,0,0] */\r\n"));
    }
};

MARLUNE_TEST_MAIN(TestZnaczniki)
#include "test_znaczniki.moc"
