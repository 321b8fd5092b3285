// Colour codes in both notations, the colour box with its list and the
// pairing of a box with its code field, as the dialogs use them.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "html/KodyKolorow.h"
#include "html/Wstawianie.h"

#include <QLineEdit>
#include <dialogi.h>

using namespace marlune;

// Checks how colours move between three forms: a TColor number, its code text in "#" or rgb
// notation, and an entry of the colour box. The first tests call the conversion, validation and
// key filter functions directly; the later ones join a QLineEdit and a TColorBox and drive the
// pair from one side while reading the other. Methods ending in _data supply the rows for the test
// of the same name. The pair tests write the notation setting before joining the widgets, and the
// temporary folder lives as long as the test object because the settings are kept there.
class TestKolory : public QObject {
    Q_OBJECT
    QTemporaryDir katalog;

    // The setting is stored as the text "1" or "0". Call this before polacz_pare_kolorow and
    // dlugosc_pola_kodu_koloru, which receive no notation argument.
    void tryb_rgb(bool rgb)
    {
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", rgb ? QStringLiteral("1")
                                                           : QStringLiteral("0"));
    }

private slots:
    void initTestCase()
    {
        // QVERIFY returns from the method on failure, so the environment is not prepared on top of
        // a folder that could not be created.
        QVERIFY(katalog.isValid());
        test::przygotuj_srodowisko(katalog);
    }

    // The number holds red in its lowest byte, while both codes start with red. In the last row
    // 0x0A0B0C splits into blue 10, green 11 and red 12, giving "#0C0B0A" and "rgb(12,11,10)"; it
    // also shows that one-digit hex parts are padded with a zero.
    void kod_data()
    {
        QTest::addColumn<uint>("kolor");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("rgb");
        QTest::newRow("czerwony") << 0x0000FFu << "#FF0000" << "rgb(255,0,0)";
        QTest::newRow("granatowy") << 0x800000u << "#000080" << "rgb(0,0,128)";
        QTest::newRow("czarny") << 0u << "#000000" << "rgb(0,0,0)";
        QTest::newRow("jedna cyfra") << 0x0A0B0Cu << "#0C0B0A" << "rgb(12,11,10)";
    }
    void kod()
    {
        QFETCH(uint, kolor);
        QFETCH(QString, hex);
        QFETCH(QString, rgb);
        QCOMPARE(kod_koloru(kolor, false), hex);
        QCOMPARE(kod_koloru(kolor, true), rgb);
        // The generated text goes back through the validator in the same notation, so the two
        // functions cannot drift apart unnoticed.
        QVERIFY(poprawny_kod_koloru(hex, false));
        QVERIFY(poprawny_kod_koloru(rgb, true));
    }

    // The same text can be right in one notation and wrong in the other, so the rgb column belongs
    // to the input. Empty text is not a valid code in either notation, although a joined field
    // treats it as "nieokreślony".
    void poprawnosc_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<bool>("poprawny");
        QTest::newRow("małe litery") << "#ff8000" << false << true;
        QTest::newRow("6 znaków") << "#FF800" << false << false;
        QTest::newRow("bez #") << "FF8000" << false << false;
        QTest::newRow("litera za F") << "#FF80G0" << false << false;
        QTest::newRow("pusty") << "" << false << false;
        QTest::newRow("rgb w trybie #") << "rgb(1,2,3)" << false << false;
        QTest::newRow("rgb") << "rgb(0,0,128)" << true << true;
        QTest::newRow("256") << "rgb(256,0,0)" << true << false;
        QTest::newRow("dwie części") << "rgb(255,0)" << true << false;
        QTest::newRow("wielkie litery") << "RGB(255,0,0)" << true << false;
        // Blanks and tabs may stand before a number but not between a number and the comma after
        // it, as the next two rows show.
        QTest::newRow("spacje po przecinkach") << "rgb(255, 0, 0)" << true << true;
        QTest::newRow("tabulator przed liczbą") << "rgb(\t1,2,3)" << true << true;
        QTest::newRow("spacja przed przecinkiem") << "rgb(255 ,0,0)" << true << false;
        QTest::newRow("ujemna") << "rgb(-1,0,0)" << true << false;
        // A sign is read as part of the number: "+1" is 1 and passes, while "-1" falls below the
        // range 0 to 255.
        QTest::newRow("znak plus") << "rgb(+1,0,0)" << true << true;
        QTest::newRow("bez nawiasu") << "rgb(1,2,3" << true << false;
        // This number does not fit in 32 bits. It has to be refused, not cut down to a value that
        // might land within 0 to 255.
        QTest::newRow("ogromna liczba") << "rgb(99999999999999,0,0)" << true << false;
        QTest::newRow("# w trybie rgb") << "#FF0000" << true << false;
        QTest::newRow("pusty rgb") << "" << true << false;
    }
    void poprawnosc()
    {
        QFETCH(QString, kod);
        QFETCH(bool, rgb);
        QFETCH(bool, poprawny);
        QCOMPARE(poprawny_kod_koloru(kod, rgb), poprawny);
    }

    // The text is "$" with six hex digits, red first, and the result has red lowest: "$FF8000"
    // becomes 0x0080FF. A wrong prefix, a wrong length or a wrong digit gives 0, which is also the
    // number for black, so the result alone does not tell a caller that the text was bad.
    void string_to_color()
    {
        QCOMPARE(StringToColor_(QStringLiteral("$FF8000")), TColor(0x0080FF));
        QCOMPARE(StringToColor_(QStringLiteral("$000080")), TColor(0x800000));
        QCOMPARE(StringToColor_(QStringLiteral("#FF8000")), TColor(0));
        QCOMPARE(StringToColor_(QStringLiteral("$FF80")), TColor(0));
        QCOMPARE(StringToColor_(QStringLiteral("$GGGGGG")), TColor(0));
    }

    void klawisze_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("wpisane");
        QTest::addColumn<QString>("przepuszczone");
        // In "#" notation hex letters come out in upper case; g, z, the blank, the comma, the
        // brackets and the control character are dropped.
        QTest::newRow("# cyfry i litery") << false << "#09afAFgz ,()\x01" << "#09AFAF";
        // In rgb notation the letters r, g and b come out in lower case, and "#", the blank, a and
        // f are dropped. Backspace has to pass in both notations or the field could not be
        // corrected.
        QTest::newRow("rgb") << true << "rgb(RGB,09)# af\x16" << "rgb(rgb,09)";
        QTest::newRow("backspace") << false << "\b" << "\b";
        QTest::newRow("backspace rgb") << true << "\b" << "\b";
    }
    void klawisze()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, wpisane);
        QFETCH(QString, przepuszczone);
        QString wynik;
        // The filter changes the character it is given, either to another case or to null when the
        // key is to be swallowed. The loop variable is a copy, so the row's text stays as it was.
        for (QChar z : wpisane) {
            blokada_klawiszy_w_polu_kodu_koloru(z, rgb);
            if (!z.isNull())
                wynik += z;
        }
        QCOMPARE(wynik, przepuszczone);
    }

    void lista()
    {
        TColorBox box;
        box.wypelnij();
        QCOMPARE(box.count(), 18);
        const QStringList podpisy = {"inny...", "czarny", "bordowy", "zielony", "oliwkowy",
                                     "granatowy", "fioletowy", "morski", "szary", "srebrny",
                                     "czerwony", "jasnozielony", "żółty", "niebieski", "różowy",
                                     "błękitny", "biały", "nieokreślony"};
        for (int i = 0; i < 18; ++i)
            QCOMPARE(box.itemText(i), podpisy[i]);
        // Right after filling no entry is current, yet Selected() gives clNone, the same value as
        // for "nieokreślony". The index is what tells the two states apart.
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(box.Selected(), clNone);
        box.setSelected(0x0000FF);
        QCOMPARE(box.currentText(), QStringLiteral("czerwony"));
        box.setSelected(0);
        QCOMPARE(box.currentText(), QStringLiteral("czarny"));
        // 0x0080FF is not among the named colours, so the box falls back to its first entry but
        // still remembers the exact number.
        box.setSelected(0x0080FF);
        QCOMPARE(box.currentText(), QStringLiteral("inny..."));
        QCOMPARE(box.Selected(), TColor(0x0080FF));
        box.setSelected(clNone);
        QCOMPARE(box.currentText(), QStringLiteral("nieokreślony"));
        // Filling again forgets the selection.
        box.wypelnij();
        QCOMPARE(box.Selected(), clNone);
        QCOMPARE(TColorBox::kolory_wlasne_dialogu().size(), 16);
        // QColor takes red first, so this is the dark red that a TColor would hold as 0x000080.
        QCOMPARE(TColorBox::kolory_wlasne_dialogu().at(1), QColor(0x80, 0, 0));
    }

    void para_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("pozycja");
        QTest::newRow("małe litery #") << false << "#ff8000" << "inny...";
        QTest::newRow("granatowy rgb") << true << "rgb(0,0,128)" << "granatowy";
        QTest::newRow("fioletowy rgb") << true << "rgb(128,0,128)" << "fioletowy";
        QTest::newRow("czerwony #") << false << "#FF0000" << "czerwony";
        QTest::newRow("niepoprawny nie zmienia") << false << "#FF00" << "biały";
        QTest::newRow("rgb w trybie # nie zmienia") << false << "rgb(0,0,128)" << "biały";
        QTest::newRow("pusty") << false << "" << "nieokreślony";
        QTest::newRow("pusty rgb") << true << "" << "nieokreślony";
    }
    void para()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, kod);
        QFETCH(QString, pozycja);
        // The notation is set before the widgets are joined, so the pair and kod_koloru below work
        // in the same one.
        tryb_rgb(rgb);
        TColorBox box;
        QLineEdit pole;
        polacz_pare_kolorow(&pole, &box);
        box.wypelnij();
        // White is a known starting point: a row whose code is invalid expects the box to stay on
        // "biały", which shows that the bad text was ignored and did not clear the selection.
        pole.setText(kod_koloru(0xFFFFFF, rgb));
        QCOMPARE(box.currentText(), QStringLiteral("biały"));
        pole.setText(kod);
        QCOMPARE(box.currentText(), pozycja);
        // For "inny..." the entry's name says nothing about the colour, so the number is compared
        // too: "#ff8000" has red FF, green 80 and blue 00, hence 0x0080FF.
        if (pozycja == QLatin1String("inny..."))
            QCOMPARE(box.Selected(), TColor(0x0080FF));
    }

    void wybor_z_listy_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("pozycja");
        QTest::addColumn<QString>("kod");
        QTest::newRow("czerwony #") << false << "czerwony" << "#FF0000";
        QTest::newRow("czerwony rgb") << true << "czerwony" << "rgb(255,0,0)";
        QTest::newRow("nieokreślony") << false << "nieokreślony" << "";
    }
    void wybor_z_listy()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, pozycja);
        QFETCH(QString, kod);
        tryb_rgb(rgb);
        TColorBox box;
        QLineEdit pole;
        polacz_pare_kolorow(&pole, &box);
        box.wypelnij();
        // The field starts with some text so that the "nieokreślony" row, which expects an empty
        // field, proves that the text was cleared.
        pole.setText(QStringLiteral("#123456"));
        const int i = box.findText(pozycja);
        box.setCurrentIndex(i);
        // QComboBox sends activated when a user picks an entry, not when the program sets the
        // index, so the test has to send it itself.
        emit box.activated(i);
        QCOMPARE(pole.text(), kod);
    }

    void inny_kolor()
    {
        tryb_rgb(false);
        TColorBox box;
        QLineEdit pole;
        polacz_pare_kolorow(&pole, &box);
        box.wypelnij();
        QList<QColor> podane;
        int wywolan = 0;
        QColor odpowiedz;
        // Stands in for the colour dialog: it notes the colour the dialog would open with, then
        // either cancels, when odpowiedz is invalid, or puts the answer into k. On a cancel k
        // keeps the colour it came with.
        auto stara = platform::ustaw_obsluge_koloru([&](QColor &k) {
            ++wywolan;
            podane << k;
            if (!odpowiedz.isValid())
                return false;
            k = odpowiedz;
            return true;
        });
        // Cancelled the first time: black, shown as the named entry.
        box.setCurrentIndex(0);
        emit box.activated(0);
        QCOMPARE(wywolan, 1);
        QCOMPARE(podane.last(), QColor(0, 0, 0));
        QCOMPARE(box.currentText(), QStringLiteral("czarny"));
        QCOMPARE(pole.text(), QStringLiteral("#000000"));
        // A colour outside the list stays with "inny...".
        odpowiedz = QColor(0x12, 0x34, 0x56);
        // The index has to be set to "inny..." again because the cancelled run moved the box to
        // "czarny".
        box.setCurrentIndex(0);
        emit box.activated(0);
        QCOMPARE(box.currentText(), QStringLiteral("inny..."));
        QCOMPARE(pole.text(), QStringLiteral("#123456"));
        // The dialog opens preset with the entry's colour.
        odpowiedz = QColor();
        box.setCurrentIndex(0);
        emit box.activated(0);
        // The preset is the colour accepted in the step before. Cancelling keeps it, just as the
        // first cancel kept the black preset, so the field still reads "#123456".
        QCOMPARE(podane.last(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(pole.text(), QStringLiteral("#123456"));
        // The handler refers to local variables of this method, so the previous one is put back
        // before they go out of scope.
        platform::ustaw_obsluge_koloru(stara);
    }

    void pisanie_w_polu_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("klawisze");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("pozycja");
        // The blanks are swallowed by the key filter, so nine keystrokes leave the seven
        // characters that the field can hold.
        QTest::newRow("# małymi literami") << false << "#ff 00 00" << "#FF0000" << "czerwony";
        QTest::newRow("rgb wielkimi literami") << true << "RGB(0, 0, 128)" << "rgb(0,0,128)"
                                               << "granatowy";
    }
    void pisanie_w_polu()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, klawisze);
        QFETCH(QString, tekst);
        QFETCH(QString, pozycja);
        tryb_rgb(rgb);
        QWidget okno;
        // The box and the field are children of okno and are deleted together with it.
        auto *box = new TColorBox(&okno);
        auto *pole = new QLineEdit(&okno);
        pole->setMaxLength(dlugosc_pola_kodu_koloru());
        polacz_pare_kolorow(pole, box);
        box->wypelnij();
        QTest::keyClicks(pole, klawisze);
        QCOMPARE(pole->text(), tekst);
        QCOMPARE(box->currentText(), pozycja);
        // "rgb(255,255,255)" takes 16 characters, and "#" with six digits takes 7.
        QCOMPARE(pole->maxLength(), rgb ? 16 : 7);
        // Backspace and Delete still edit the field.
        QTest::keyClick(pole, Qt::Key_Backspace);
        QCOMPARE(pole->text(), tekst.chopped(1));
    }

    // The name up to the first blank is inserted in lower case over the selection: "Navy -
    // granatowy" turns "color: [red];" into "color: navy|;". Without a blank that part is empty,
    // so the selection is deleted and nothing takes its place. Square brackets mark the selection
    // and "|" the caret.
    void wstawienie_koloru()
    {
        TForm1 okno;
        TSynEdit *e = okno.aktywny_edytor();
        ustaw_stan(e, QStringLiteral("color: [red];"));
        wstaw_kolor(okno, QStringLiteral("Navy - granatowy"));
        QCOMPARE(opis_stanu(e), QStringLiteral("color: navy|;"));
        ustaw_stan(e, QStringLiteral("a[b]c"));
        wstaw_kolor(okno, QStringLiteral("bezspacji"));
        QCOMPARE(opis_stanu(e), QStringLiteral("a|c"));
    }
};

// The class uses Q_OBJECT inside a source file, so the generated moc file has to be included
// below, after the class is complete.
MARLUNE_TEST_MAIN(TestKolory)
#include "test_kolory.moc"
