// "Data i czas GMT": local times turned into RFC 1123 dates by the rules of
// the chosen zone for that date, and the dialog run from the menu and for a
// field of another dialog.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "wizards_page/GeneratoryKreatorow.h"
#include "wizards_page/KreatoryStrony.h"
#include "wizards_page/Unit49.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Checks how a local date and time becomes an RFC 1123 text in GMT. The table of cases calls
// czas_lokalny_na_utc and tekst_rfc1123 directly with a named zone; the other tests run the
// dialog, whose result replaces the selection in the editor or goes into a line edit of another
// window. The dialog tests that convert a time set the zone themselves, so that the result does
// not depend on the computer. The form and its editor are opened before each test and closed after
// it.
class TestDataGmt : public QObject {
    Q_OBJECT
    test::Stanowisko s;

    // Takes "dd.mm.yyyy" and "hh:mm:ss". The parts are looked up as text, so they need their
    // leading zeros: a text that is not in the list gives -1 and leaves the box with no choice.
    // The boxes are set one by one, so 31.04 can be chosen too. Seconds are in ComboBox7.
    static void ustaw(TForm49 *f, const QString &data, const QString &czas)
    {
        const QStringList d = data.split(QLatin1Char('.')), c = czas.split(QLatin1Char(':'));
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(d[0]));
        f->ComboBox2->setCurrentIndex(f->ComboBox2->findText(d[1]));
        f->ComboBox3->setCurrentIndex(f->ComboBox3->findText(d[2]));
        f->ComboBox4->setCurrentIndex(f->ComboBox4->findText(c[0]));
        f->ComboBox5->setCurrentIndex(f->ComboBox5->findText(c[1]));
        f->ComboBox7->setCurrentIndex(f->ComboBox7->findText(c[2]));
    }

private slots:
    void initTestCase() { s.przygotuj(); }
    void init() { s.otworz(); }
    void cleanup() { s.zamknij(); }

    void przeliczenie_data()
    {
        QTest::addColumn<QString>("strefa");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("czas");
        QTest::addColumn<QString>("wynik");  // empty: "Nieprawidłowa data."
        const char *W = "Europe/Warsaw";
        // Warsaw is one hour ahead of UTC in winter and two in summer, so 14:07 becomes 13:07 here
        // and 12:07 in the next row.
        QTest::newRow("Warszawa zimą") << W << "05.03.2026" << "14:07:00" << "Thu, 05 Mar 2026 13:07:00 GMT";
        QTest::newRow("Warszawa latem") << W << "05.07.2026" << "14:07:00" << "Sun, 05 Jul 2026 12:07:00 GMT";
        // Taking off one hour goes back past midnight, so the day, month, year and weekday all
        // change.
        QTest::newRow("poprzedni dzień i rok") << W << "01.01.2026" << "00:30:00" << "Wed, 31 Dec 2025 23:30:00 GMT";
        // An offset that is not a whole hour: 03:00:09 less 5:30 is 21:30:09 on the day before.
        QTest::newRow("Kalkuta") << "Asia/Kolkata" << "01.01.2026" << "03:00:09" << "Wed, 31 Dec 2025 21:30:09 GMT";
        QTest::newRow("Nowy Jork") << "America/New_York" << "31.12.2025" << "20:00:00" << "Thu, 01 Jan 2026 01:00:00 GMT";
        QTest::newRow("Nowy Jork latem") << "America/New_York" << "04.07.2026" << "20:00:00" << "Sun, 05 Jul 2026 00:00:00 GMT";
        // The clock goes from 02:00 straight to 03:00 that night, so 02:30 does not exist and is
        // refused, not moved.
        QTest::newRow("luka wiosną") << W << "29.03.2026" << "02:30:00" << "";
        QTest::newRow("tuż przed luką") << W << "29.03.2026" << "01:59:59" << "Sun, 29 Mar 2026 00:59:59 GMT";
        // One second after the row above in real time: the offset has grown from one hour to two,
        // so 03:00:00 is 01:00:00 GMT.
        QTest::newRow("tuż po luce") << W << "29.03.2026" << "03:00:00" << "Sun, 29 Mar 2026 01:00:00 GMT";
        // 02:30 comes twice that night. The first, still in summer time, is taken: 00:30 GMT,
        // where the second would be 01:30.
        QTest::newRow("powtórzona godzina: pierwsza") << W << "25.10.2026" << "02:30:00" << "Sun, 25 Oct 2026 00:30:00 GMT";
        QTest::newRow("31 kwietnia") << W << "31.04.2026" << "12:00:00" << "";
        QTest::newRow("29 lutego 2027") << W << "29.02.2027" << "12:00:00" << "";
        QTest::newRow("29 lutego 2028") << W << "29.02.2028" << "12:00:00" << "Tue, 29 Feb 2028 11:00:00 GMT";
        QTest::newRow("UTC") << "UTC" << "31.12.2100" << "23:59:59" << "Fri, 31 Dec 2100 23:59:59 GMT";
    }

    void przeliczenie()
    {
        QFETCH(QString, strefa);
        QFETCH(QString, data);
        QFETCH(QString, czas);
        QFETCH(QString, wynik);
        const QTimeZone z(strefa.toLatin1());
        // Without time zone data no row could be computed, so the message names what is missing.
        QVERIFY2(z.isValid(), "tzdata (scripts/setup.sh)");
        const QStringList d = data.split(QLatin1Char('.')), c = czas.split(QLatin1Char(':'));
        const auto u = czas_lokalny_na_utc(d[0].toInt(), d[1].toInt(), d[2].toInt(), c[0].toInt(),
                                           c[1].toInt(), c[2].toInt(), z);
        // A refused time gives no value and is compared as an empty text.
        QCOMPARE(u ? tekst_rfc1123(*u) : QString(), wynik);
    }

    // The system's Polish time format must not reach the text.
    void nazwy_i_dwukropki_w_kazdym_jezyku()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // Day, hour, minute and second are all single digits, so the leading zeros are checked
        // too.
        const QDateTime u(QDate(2026, 5, 4), QTime(9, 8, 7), Qt::UTC);
        QCOMPARE(tekst_rfc1123(u), QStringLiteral("Mon, 04 May 2026 09:08:07 GMT"));
        QLocale::setDefault(QLocale::c());
    }

    void z_menu_zastepuje_zaznaczenie()
    {
        TForm1 &okno = *s.okno;
        TSynEdit *e = okno.aktywny_edytor();
        e->setText(QStringLiteral("Wygasa teraz."));
        // Columns 7 to 12 cover "teraz" without the full stop, which must remain after the date.
        e->QsciScintilla::setSelection(0, 7, 0, 12);
        test::SkryptDialogow skrypt;
        QStringList lata;
        // Must be set before the menu item is triggered, as it works the dialog while that is
        // open.
        skrypt.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm49 *>(d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QStringLiteral("Data i czas GMT"));
            // Preset from the clock.
            QCOMPARE(f->ComboBox3->currentText().toInt(), QDate::currentDate().year());
            QCOMPARE(f->ComboBox3->count(), 101);
            f->strefa = QTimeZone("Europe/Warsaw");
            ustaw(f, QStringLiteral("31.04.2026"), QStringLiteral("14:07:00"));
            f->Button1->click();
            QVERIFY(f->isVisible());  // stays open for a correction
            ustaw(f, QStringLiteral("05.03.2026"), QStringLiteral("14:07:00"));
            f->Button1->click();
        };
        okno.pozycja(QStringLiteral("MenuItem568"))->trigger();
        QCOMPARE(skrypt.pokazane, 1);
        QCOMPARE(s.komunikaty->teksty(), QStringList{QStringLiteral("Nieprawidłowa data.")});
        QCOMPARE(e->text(), QStringLiteral("Wygasa Thu, 05 Mar 2026 13:07:00 GMT."));
        // 7 characters stay in front and the date has 29, so the caret stands after 36 characters;
        // CaretX counts from 1.
        QCOMPARE(e->CaretX(), 37);
        // A single undo brings the old text back, so removing the selection and inserting the date
        // form one step.
        e->undo();
        QCOMPARE(e->text(), QStringLiteral("Wygasa teraz."));
    }

    void do_pola_innego_okna_i_zamknij()
    {
        TForm1 &okno = *s.okno;
        TSynEdit *e = okno.aktywny_edytor();
        e->setText(QStringLiteral("x"));
        KreatoryStrony &k = kreatory_strony(okno);
        QLineEdit pole;
        // These two fields choose where the result goes and must be set before Button1 is clicked:
        // the text then lands in the line edit and the editor stays as it was.
        k.data_gmt_do_edytora = false;
        k.pole_daty_gmt = &pole;
        TForm49 *f = k.Form49();
        f->strefa = QTimeZone("UTC");
        // Opened with show(), the dialog does not block, so the test can work it directly without
        // a script.
        f->show();
        ustaw(f, QStringLiteral("01.01.2026"), QStringLiteral("00:30:00"));
        f->Button1->click();
        QCOMPARE(pole.text(), QStringLiteral("Thu, 01 Jan 2026 00:30:00 GMT"));
        QCOMPARE(e->text(), QStringLiteral("x"));

        // "Zamknij" writes nothing anywhere.
        test::SkryptDialogow skrypt;
        skrypt.skrypt = [](QDialog *d) { qobject_cast<TForm49 *>(d)->Button2->click(); };
        okno.pozycja(QStringLiteral("MenuItem568"))->trigger();
        QCOMPARE(e->text(), QStringLiteral("x"));
        QCOMPARE(pole.text(), QStringLiteral("Thu, 01 Jan 2026 00:30:00 GMT"));
    }

    void tylko_do_odczytu()
    {
        TSynEdit *e = s.okno->aktywny_edytor();
        e->setReadOnly(true);
        test::SkryptDialogow skrypt;
        s.okno->uruchom(QStringLiteral("MenuItem568Click"));
        // The refusal comes before the dialog, so the user does not fill it in for nothing.
        QCOMPARE(skrypt.pokazane, 0);
        QCOMPARE(s.komunikaty->teksty(),
                 QStringList{QStringLiteral(
                     "Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
    }
};

MARLUNE_TEST_MAIN(TestDataGmt)
#include "test_data_gmt.moc"
