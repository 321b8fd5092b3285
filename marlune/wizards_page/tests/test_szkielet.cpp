// "Szkielet strony": the page text for the types and options that matter,
// every type checked by tidy (and XHTML by xmllint against its DTD), hostile
// entries kept inside their values, and the wizard run from its commands:
// the seven checks, the type choice, the dependencies, picked files and the
// language the tab ends in.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Sprawdzanie.h"

#include "documents/Dokumenty.h"
#include "documents/Unit27.h"
#include "html/KodyKolorow.h"
#include "wizards_links/OknoKreatora.h"
#include "wizards_page/KreatoryStrony.h"
#include "wizards_page/Szkielet.h"
#include "wizards_page/Unit4.h"
#include "wizards_page/Unit49.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

using marlune::TColor;

namespace {

// Every option on, with texts that must stay inside their values.
ParametrySzkieletu wszystko(const QString &typ)
{
    // The entries hold quotes, ampersands, angle brackets and Polish letters, while the addresses
    // are already percent-encoded where they need it. The result has to stay valid in each
    // document type, so an entry added here must be acceptable to the strictest of them.
    ParametrySzkieletu p;
    p.typ = typ;
    p.tytul = QStringLiteral("Tytuł & <coś> \"x\"");
    p.opis = QStringLiteral("Opis \"cytat\" & <b> 'a' #1");
    p.slowa_kluczowe = QStringLiteral("a, b & c, \"d\"");
    p.autor = QStringLiteral("Zażółć \"Gęślą\" <Jaźń>");
    p.email = QStringLiteral("a\"b@c.pl");
    // Given in UTC, so the date written into the page doesn't depend on the time zone of the
    // machine.
    p.utworzenie = QDateTime(QDate(2026, 12, 13), QTime(18, 54, 37), Qt::UTC);
    p.bez_pamieci_podrecznej = true;
    p.wygasanie = true;
    p.data_wygasniecia = QStringLiteral("Thu, 05 Mar 2026 13:07:00 GMT");
    p.nosnippet = p.noarchive = p.noimageindex = true;
    p.przekierowanie = true;
    // The ampersand is raw on purpose: the generator has to write it as an entity.
    p.adres_przekierowania = QStringLiteral("http://example.com/?a=1&b=2");
    p.adres_bazowy = true;
    p.baza = QStringLiteral("http://example.com/");
    p.arkusz = QStringLiteral("css/styl%201.css");
    p.skrypt = QStringLiteral("a&b.js");
    p.z_ikona = true;
    p.ikona = QStringLiteral("favicon.ico");
    p.rss = QStringLiteral("kana%C5%82y/rss.xml");
    p.atom = QStringLiteral("file:///home/ala/atom.xml");
    p.tlo = QStringLiteral("img/t%C5%82o.png");
    // The red part is in the lowest byte, the reverse of the order in HTML: 0x0000FF comes out as
    // #FF0000.
    p.kolor_tla = 0x0000FF;  // red
    p.powtorzenie = PowtorzenieTla::WPoziomie;
    return p;
}

// A frameset in place of the body's line, as the author goes on.
QString z_ramkami(const QString &strona, bool xhtml)
{
    QString s = strona;
    // XHTML needs the frame element closed, while HTML 4.01 has no such form, so there are two
    // texts.
    const QString ramki = xhtml ? QStringLiteral("<frameset cols=\"*\"><frame src=\"a.html\" /></frameset>")
                                : QStringLiteral("<frameset cols=\"*\"><frame src=\"a.html\"></frameset>");
    // Looks for the line of four spaces that the generator leaves for the author. Pages with a
    // body contain the same line inside it, so this is meant for frameset types alone; where the
    // line is absent the text comes back unchanged.
    s.replace(QStringLiteral("\r\n    \r\n"), QStringLiteral("\r\n") + ramki + QStringLiteral("\r\n"));
    return s;
}

} // namespace

// Tests the generator on its own first, by filling in its parameters, and then the dialog that
// fills them in from its controls. init() and cleanup() run around each data row, so what is
// typed, remembered or set in one row doesn't reach the next.
class TestSzkielet : public QObject {
    Q_OBJECT
    test::Stanowisko s;

private slots:
    void initTestCase() { s.przygotuj(); }
    void init()
    {
        s.otworz();
        // Several tests depend on the language of the document, because it decides which type the
        // wizard offers. A fixed start keeps them independent of whatever a new window begins
        // with.
        ustaw_jezyk(*s.okno, QStringLiteral("HTML 4"));
    }
    void cleanup() { s.zamknij(); }

    // --- the text ------------------------------------------------------------------

    void html5_domyslnie()
    {
        // Only the title is set, so the expected text below records the defaults: HTML 5, Polish,
        // UTF-8 and indexing allowed.
        ParametrySzkieletu p;
        p.tytul = QStringLiteral("Start");
        const TekstSzkieletu t = generuj_szkielet(p);
        QCOMPARE(t.tekst, linie({"<!DOCTYPE html>", "<html lang=\"pl\">", "  <head>",
                                 "    <title>Start</title>", "    <meta charset=\"UTF-8\">",
                                 "    <meta name=\"Generator\" content=\"Marlune 8.6\">",
                                 "    <meta name=\"Robots\" content=\"index\">", "  </head>",
                                 "  <body>", "    ", "  </body>", "</html>"}));
        // The caret is given as a distance from the end, which holds however many header lines the
        // options add. Above "</html>" come "</body>" and then the blank line, so the distance is
        // 2.
        QCOMPARE(t.wierszy_nad_koncem, 2);
        // Behind the four spaces of the blank line.
        QCOMPARE(t.kolumna, 5);
    }

    void xhtml10_strict()
    {
        ParametrySzkieletu p;
        p.typ = QStringLiteral("XHTML 1.0 Strict");
        p.tytul = QStringLiteral("Start");
        // The language appears three times here, as xml:lang, as lang and in a meta line, while
        // HTML 5 above has the one attribute.
        QCOMPARE(generuj_szkielet(p).tekst,
                 linie({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
                        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">",
                        "  <head>", "    <title>Start</title>",
                        "    <meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=UTF-8\" />",
                        "    <meta http-equiv=\"Content-Language\" content=\"pl\" />",
                        "    <meta name=\"Generator\" content=\"Marlune 8.6\" />",
                        "    <meta name=\"Robots\" content=\"index\" />", "  </head>", "  <body>",
                        "    ", "  </body>", "</html>"}));
        // Changes the declared type to text/html; the encoding next to it stays.
        p.mime_text_html = true;
        QVERIFY(generuj_szkielet(p).tekst.contains(QLatin1String("content=\"text/html; charset=UTF-8\" />")));
        // XHTML 1.1 has no lang attribute and is always application/xhtml+xml.
        p.typ = QStringLiteral("XHTML 1.1");
        const QString t = generuj_szkielet(p).tekst;
        QVERIFY(t.contains(QLatin1String("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\">\r\n")));
        QVERIFY(t.contains(QLatin1String("application/xhtml+xml")));
    }

    void html401_i_ramki()
    {
        ParametrySzkieletu p;
        p.typ = QStringLiteral("HTML 4.01 Strict");
        p.kolor_tla = 0xFFFFFF;
        QString t = generuj_szkielet(p).tekst;
        // In HTML 4.01 the html tag carries no language; the meta line checked next does.
        QVERIFY(t.contains(QLatin1String("\r\n<html>\r\n")));
        QVERIFY(t.contains(QLatin1String("<meta http-equiv=\"Content-Language\" content=\"pl\">")));
        // A closing slash anywhere would mean that a line was written in the XHTML form.
        QVERIFY(!t.contains(QLatin1String(" />")));
        QVERIFY(t.contains(QLatin1String("<title>Bez nazwy</title>")));
        QVERIFY(t.contains(QLatin1String("<body style=\"background: #FFFFFF\">")));
        p.kody_rgb = true;
        // The same colour in the other notation: decimal parts in red, green, blue order instead
        // of hexadecimal digits.
        QVERIFY(generuj_szkielet(p).tekst.contains(QLatin1String("<body style=\"background: rgb(255,255,255)\">")));

        // The parameters still carry the background colour from above. A frameset page has no body
        // to hold it, so it has to vanish without a trace.
        p.typ = QStringLiteral("HTML 4.01 Frameset");
        const TekstSzkieletu r = generuj_szkielet(p);
        QVERIFY(r.tekst.endsWith(QLatin1String("\r\n  </head>\r\n    \r\n</html>")));
        // Searches for the bare word, which covers the opening tag, the closing tag and the style
        // on it at once.
        QVERIFY(!r.tekst.contains(QLatin1String("body")));
        // With no "</body>" the blank line is directly above the last one. The column is 3 here,
        // not 5 as in pages with a body.
        QCOMPARE(r.wierszy_nad_koncem, 1);
        QCOMPARE(r.kolumna, 3);
    }

    void wiersze_data()
    {
        // A keyword that wiersze() translates into parameters. A new keyword needs a branch there,
        // or the row tests a plain page.
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QStringList>("sa");
        QTest::addColumn<QStringList>("nie_ma");
        // Both options write an Expires line. The given date must win, and the zero that the cache
        // option writes by itself must not appear next to it.
        QTest::newRow("no-cache z datą wygaśnięcia") << "nocache+wygasa"
            << QStringList{"<meta http-equiv=\"Pragma\" content=\"no-cache\">",
                           "<meta http-equiv=\"Pragma-Directive\" content=\"no-cache\">",
                           "<meta http-equiv=\"Cache-Control\" content=\"no-store, no-cache, must-revalidate\">",
                           "<meta http-equiv=\"Cache-Directive\" content=\"no-cache\">",
                           "<meta http-equiv=\"Expires\" content=\"Thu, 05 Mar 2026 13:07:00 GMT\">"}
            << QStringList{"content=\"0\""};
        QTest::newRow("no-cache sam") << "nocache" << QStringList{"<meta http-equiv=\"Expires\" content=\"0\">"}
                                      << QStringList{};
        // The robot values are joined with commas, and this one is the last of the three. On its
        // own it must not keep the comma that would part it from the others.
        QTest::newRow("Googlebot: tylko noimageindex") << "noimageindex"
            << QStringList{"<meta name=\"Googlebot\" content=\"noimageindex\">"} << QStringList{", noimageindex"};
        // Colour, picture and repetition share one background value, in this order.
        QTest::newRow("kolor i obrazek") << "tlo"
            << QStringList{"<body style=\"background: #FF0000 url('bg.png') repeat-x\">"} << QStringList{};
        // With neither colour nor repetition set, no default is written for them and the picture
        // stands alone.
        QTest::newRow("obrazek bez koloru, bez powtórzenia") << "tlo-bez-koloru"
            << QStringList{"<body style=\"background: url('bg.png')\">"} << QStringList{};
        // The test enters 19:54:37 in Warsaw, which is an hour ahead of UTC in December, so
        // 18:54:37 is expected.
        QTest::newRow("data utworzenia w UTC") << "utworzenie"
            << QStringList{"<meta http-equiv=\"Creation-Date\" content=\"Sun, 13 Dec 2026 18:54:37 GMT\">"}
            << QStringList{};
        // The options for these lines are switched on, but this type has no place for them: they
        // are left out even though the parameters ask for them.
        QTest::newRow("HTML 5 bez ukrytych wierszy") << "html5-wszystko"
            << QStringList{"<meta name=\"Description\""}
            << QStringList{"Reply-To", "Creation-Date", "Expires", "Pragma", "Cache", " />"};
        // The word after the version number must not reach the page.
        QTest::newRow("wersja przenośna") << "portable"
            << QStringList{"content=\"Marlune 8.6\""} << QStringList{"portable"};
        QTest::newRow("kod języka bez nawiasów i pusty") << "jezyk"
            << QStringList{"<html lang=\"x-klingon\">"} << QStringList{};
        // A refresh without a redirection gives just the number of seconds, 30 unless set
        // otherwise, and no address.
        QTest::newRow("odświeżanie") << "odswiez"
            << QStringList{"<meta http-equiv=\"Refresh\" content=\"30\">"} << QStringList{"url="};
    }

    void wiersze()
    {
        QFETCH(QString, ustawienie);
        ParametrySzkieletu p;
        // The starting type for the rows; the two that need HTML 5 replace it further down.
        p.typ = QStringLiteral("HTML 4.01 Transitional");
        // The beginning of the keyword is tested here and the end below, so "nocache+wygasa"
        // switches on both options and "nocache" only the first.
        if (ustawienie.startsWith(QLatin1String("nocache")))
            p.bez_pamieci_podrecznej = true;
        if (ustawienie.endsWith(QLatin1String("wygasa"))) {
            p.wygasanie = true;
            p.data_wygasniecia = QStringLiteral("Thu, 05 Mar 2026 13:07:00 GMT");
        }
        if (ustawienie == QLatin1String("noimageindex"))
            p.noimageindex = true;
        // Matches both background rows; the colour and the repetition are then added for the exact
        // keyword alone.
        if (ustawienie.startsWith(QLatin1String("tlo"))) {
            p.tlo = QStringLiteral("bg.png");
            if (ustawienie == QLatin1String("tlo")) {
                p.kolor_tla = 0x0000FF;
                p.powtorzenie = PowtorzenieTla::WPoziomie;
            }
        }
        // A date with a zone other than UTC, so a generator that printed the local hour would be
        // caught.
        if (ustawienie == QLatin1String("utworzenie"))
            p.utworzenie = QDateTime(QDate(2026, 12, 13), QTime(19, 54, 37), QTimeZone("Europe/Warsaw"));
        if (ustawienie == QLatin1String("html5-wszystko")) {
            // Replaces the whole set, the type chosen above included.
            p = wszystko(QStringLiteral("HTML 5"));
            p.przekierowanie = false;
        }
        if (ustawienie == QLatin1String("portable"))
            p.wersja = wersja_generatora(QStringLiteral("8.6 portable"));
        if (ustawienie == QLatin1String("jezyk")) {
            p.typ = QStringLiteral("HTML 5");
            p.jezyk = QStringLiteral("x-klingon");
            // The code is read from between brackets. Here the closing one comes before the
            // opening one, so there is nothing between them and the result is empty.
            QCOMPARE(kod_jezyka(QStringLiteral("a ]b[")), QString());
        }
        if (ustawienie == QLatin1String("odswiez"))
            p.odswiezanie = true;
        const QString t = generuj_szkielet(p).tekst;
        QFETCH(QStringList, sa);
        QFETCH(QStringList, nie_ma);
        // Looks for pieces anywhere in the text: their order and number aren't checked. The whole
        // page goes into the message, so a failure can be read without running the test again.
        for (const QString &w : sa)
            QVERIFY2(t.contains(w), qPrintable(w + QLatin1Char('\n') + t));
        for (const QString &w : nie_ma)
            QVERIFY2(!t.contains(w), qPrintable(w + QLatin1Char('\n') + t));
    }

    // What the user typed or picked never ends its attribute value.
    void wrogie_teksty()
    {
        // Begins with the full set and then puts raw quotes into the addresses, the language, the
        // robots value and the date, which are harmless there.
        ParametrySzkieletu p = wszystko(QStringLiteral("XHTML 1.0 Transitional"));
        p.adres_przekierowania = QStringLiteral("http://example.com/?a=1&b=\"2\"");
        p.baza = QStringLiteral("http://example.com/\"x\"/");
        p.arkusz = QStringLiteral("style \"1\".css");
        p.rss = QStringLiteral("kanał #1.xml");
        p.atom = QStringLiteral("atom'.xml");
        p.tlo = QStringLiteral("tło ('a').png");
        // An attempt to add an attribute of its own: the quote has to come out as an entity, so
        // the rest remains part of the language value.
        p.jezyk = QStringLiteral("pl\" onload=\"x");
        p.indeksowanie = QStringLiteral("index\"");
        p.data_wygasniecia = QStringLiteral("\"jutro\"");
        const QString t = generuj_szkielet(p).tekst;
        // Three kinds of place need three treatments. In the title a quote may stay and only the
        // ampersand and angle brackets change. In attributes the double quote becomes an entity.
        // In the background address the apostrophes and parentheses are percent-encoded as well,
        // since they would end url('...') before the HTML attribute does.
        for (const char *w :
             {"<title>Tytuł &amp; &lt;coś&gt; \"x\"</title>",
              "content=\"Opis &quot;cytat&quot; &amp; &lt;b&gt; 'a' #1\"",
              "content=\"a, b &amp; c, &quot;d&quot;\"", "content=\"Zażółć &quot;Gęślą&quot; &lt;Jaźń&gt;\"",
              "<meta http-equiv=\"Reply-To\" content=\"a&quot;b@c.pl\" />",
              "content=\"10; url=http://example.com/?a=1&amp;b=&quot;2&quot;\"",
              "<base href=\"http://example.com/&quot;x&quot;/\" />",
              "<?xml-stylesheet type=\"text/css\" href=\"style &quot;1&quot;.css\"?>",
              "href=\"style &quot;1&quot;.css\" type=\"text/css\" />", "src=\"a&amp;b.js\"",
              "href=\"kanał #1.xml\"", "href=\"atom'.xml\"",
              "style=\"background: #FF0000 url('tło %28%27a%27%29.png') repeat-x\"",
              "xml:lang=\"pl&quot; onload=&quot;x\"", "content=\"index&quot;\"",
              "content=\"&quot;jutro&quot;\""})
            QVERIFY2(t.contains(QString::fromUtf8(w)), w);
        // No "file://" is made up for a name with a colon.
        p.arkusz = QStringLiteral("http://example.com/a.css");
        QVERIFY(generuj_szkielet(p).tekst.contains(QLatin1String("href=\"http://example.com/a.css\"")));
        QVERIFY(!generuj_szkielet(p).tekst.contains(QLatin1String("file:")));
    }

    void sprawdzenie_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("wszystko");
        // Runs through the program's own list of types, so a type added there is tested without a
        // change here. Each type comes once with the defaults and once with the full set.
        for (const QString &t : typy_dokumentow()) {
            QTest::newRow(qPrintable(t + QStringLiteral(", domyślnie"))) << t << false;
            QTest::newRow(qPrintable(t + QStringLiteral(", wszystko"))) << t << true;
        }
    }

    void sprawdzenie()
    {
        QFETCH(QString, typ);
        QFETCH(bool, wszystko);
        // The leading colons are needed: the local flag has the same name as the function and
        // hides it.
        ParametrySzkieletu p = wszystko ? ::wszystko(typ) : ParametrySzkieletu{};
        // The default set knows nothing of the row's type, so it is given here for both cases.
        p.typ = typ;
        QString strona = generuj_szkielet(p).tekst;
        const bool xhtml = typ.contains(QLatin1String("XHTML"));
        // A frameset page straight from the generator has an empty line where the frameset
        // belongs, and it can't be valid until the author fills it in.
        if (typ.contains(QLatin1String("Frameset")))
            strona = z_ramkami(strona, xhtml);
        const QString t = test::tidy(strona);
        QVERIFY2(t.isEmpty(), qPrintable(t + QLatin1Char('\n') + strona));
        // Tidy looks at each type, but only XHTML is XML and can be given to xmllint as well.
        if (xhtml) {
            const QString x = test::xmllint(strona);
            QVERIFY2(x.isEmpty(), qPrintable(x + QLatin1Char('\n') + strona));
        }
    }

    // --- the wizard -------------------------------------------------------------------

    void kontrole_data()
    {
        // The script in kontrole() makes the mistake that belongs to this number. For 0 it makes
        // mistakes 2, 5, 6 and 7 together.
        QTest::addColumn<int>("blad");  // which entry is wrong; 0: several
        QTest::addColumn<QString>("komunikat");
        // The page of the wizard, counted from 0, that must be in front after the message.
        QTest::addColumn<int>("strona");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("1 e-mail") << 1 << "Niepoprawny adres e-mail autora strony." << 0 << "ComboBox6";
        QTest::newRow("2 adres bazowy") << 2 << "Nie podano adresu bazowego strony." << 0 << "Edit10";
        QTest::newRow("3 ikona") << 3 << "Nie podano nazwy pliku z ikoną strony." << 1 << "FileNameEdit3_pole";
        QTest::newRow("5 przekierowanie") << 5 << "Nie podano adresu strony, na którą ma nastąpić przekierowanie." << 1 << "Edit7";
        // No field is named, because a missing date is handled by opening the date dialog again.
        QTest::newRow("6 data wygaśnięcia") << 6 << "Nie podano daty i godziny utraty ważności dokumentu." << 1 << "";
        QTest::newRow("7 kod koloru") << 7 << "Niepoprawny kod koloru." << 1 << "Edit9";
        // With four mistakes at once there is a single message, for the base address: the checks
        // run in a fixed order and stop at the first failure.
        QTest::newRow("pierwszy wygrywa") << 0 << "Nie podano adresu bazowego strony." << 0 << "Edit10";
    }

    void kontrole()
    {
        QFETCH(int, blad);
        QFETCH(QString, komunikat);
        QFETCH(int, strona);
        QFETCH(QString, fokus);
        TForm1 &okno = *s.okno;
        TSynEdit *e = okno.aktywny_edytor();
        e->setText(QStringLiteral("zostaje"));
        test::SkryptDialogow skrypt;
        int daty = 0;
        QString nazwa_fokusu;
        bool otwarty = false;
        // Called for each dialog that opens, also for the date dialog that opens while the script
        // for the wizard is still running. Leaving that one without a choice is what makes the
        // date missing.
        skrypt.skrypt = [&](QDialog *d) {
            if (qobject_cast<TForm49 *>(d)) {
                ++daty;
                return;
            }
            auto *f = qobject_cast<TForm4 *>(d);
            QVERIFY(f);
            // HTML 5 hides the author's address and the expiry date, so the mistakes are made in a
            // type that shows them.
            f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("XHTML 1.0 Strict")));
            f->Edit1->setText(QStringLiteral("wpisany tytuł"));
            if (blad == 1)
                f->ComboBox6->setEditText(QStringLiteral("ktoś@gdzieś"));
            // The prefix already in the field isn't an address: ticking the box without typing
            // more counts as an empty entry.
            if (blad == 2 || blad == 0)
                f->CheckBox8->setChecked(true);  // "http://" stays
            if (blad == 3) {
                f->CheckBox5->setChecked(true);
                f->FileNameEdit3->setText(QString());
            }
            if (blad == 5 || blad == 0) {
                // The second box has to clear the first, which is ticked beforehand so that there
                // is something to clear.
                f->CheckBox1->setChecked(true);
                f->CheckBox2->setChecked(true);
                QVERIFY(!f->CheckBox1->isChecked());  // they exclude each other
                // In capitals, to show that the prefix alone is recognised as empty whatever its
                // case.
                f->Edit7->setText(QStringLiteral("HTTP://"));
            }
            if (blad == 6 || blad == 0) {
                // The date dialog has been opened and closed by the time this call returns, so the
                // count can be checked in the next line.
                f->CheckBox10->setChecked(true);  // opens the date dialog at once
                QCOMPARE(daty, 1);
            }
            if (blad == 7 || blad == 0) {
                // A colour is chosen first and its code is then overwritten with one that is too
                // short.
                f->ColorBox1->setSelected(0x0000FF);
                f->Edit9->setText(QStringLiteral("#12"));
            }
            // Turns to the other of the two pages, so the wizard has to come back by itself to the
            // one with the mistake.
            f->PageControl1->setCurrentIndex(1 - strona);
            f->Button3->click();
            // The window must stay open after the message, or the entries would be lost. The
            // variable starts as false, so the check further down also fails if the script never
            // ran.
            otwarty = f->isVisible();
            QCOMPARE(f->PageControl1->currentIndex(), strona);
            QWidget *fw = f->focusWidget();
            nazwa_fokusu = fw ? fw->objectName() : QString();
            // The focus of an editable combo box may rest on its inner line edit, so that is given
            // the name of the box.
            if (fw && fw == f->ComboBox6->lineEdit())
                nazwa_fokusu = QStringLiteral("ComboBox6");
            // The wrong entry is selected, so that typing replaces it. The colour code is the
            // exception and isn't tested for that.
            if (auto *pole = qobject_cast<QLineEdit *>(fw); pole && blad != 7)
                QCOMPARE(pole->selectedText(), pole->text());
            QCOMPARE(f->Edit1->text(), QStringLiteral("wpisany tytuł"));
        };
        okno.pozycja(QStringLiteral("MenuItem66"))->trigger();
        QVERIFY(otwarty);
        // Compared as a whole list: a second message would fail the test just as a wrong one
        // would.
        QCOMPARE(s.komunikaty->teksty(), QStringList{komunikat});
        QCOMPARE(e->text(), QStringLiteral("zostaje"));
        // Once when the box was ticked and once more from the button that creates the page.
        if (blad == 6)
            QCOMPARE(daty, 2);  // asked again for the missing date
        else
            QCOMPARE(nazwa_fokusu, fokus);
    }

    void wybor_typu_data()
    {
        // The language of the document, the type left in the wizard from before, and the type
        // expected once it opens.
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("wczesniej");
        QTest::addColumn<QString>("typ");
        // For a style sheet the wizard goes to XHTML 1.0 Strict, unless some XHTML type was
        // already chosen, as in the next row.
        QTest::newRow("CSS") << "CSS" << "HTML 4.01 Strict" << "XHTML 1.0 Strict";
        QTest::newRow("CSS, XHTML wybrany wcześniej") << "CSS" << "XHTML 1.1" << "XHTML 1.1";
        // A document in HTML 5, with PHP or without, allows one type, so the earlier choice is
        // overruled.
        QTest::newRow("HTML 5 zawsze") << "HTML 5" << "XHTML 1.1" << "HTML 5";
        QTest::newRow("PHP z HTML 5") << "PHP z HTML 5" << "HTML 4.01 Strict" << "HTML 5";
        // The earlier choice is kept as long as it belongs to the document's family; otherwise the
        // Strict type of that family is taken, as the next row shows.
        QTest::newRow("HTML 4 zostaje") << "HTML 4" << "HTML 4.01 Transitional" << "HTML 4.01 Transitional";
        QTest::newRow("HTML 4 po HTML 5") << "HTML 4" << "HTML 5" << "HTML 4.01 Strict";
        QTest::newRow("PHP z XHTML") << "PHP z XHTML" << "HTML 5" << "XHTML 1.0 Strict";
    }

    void wybor_typu()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, wczesniej);
        TForm4 *f = kreatory_strony(*s.okno).Form4();
        // The earlier choice must be in place before FormShow() runs, because that is the step
        // that weighs it against the language. Calling it directly spares the test a modal dialog.
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(wczesniej));
        ustaw_jezyk(*s.okno, jezyk);
        f->FormShow();
        QTEST(f->ComboBox1->currentText(), "typ");
        QCOMPARE(f->PageControl1->currentIndex(), 0);
    }

    void zaleznosci()
    {
        TForm4 *f = kreatory_strony(*s.okno).Form4();
        f->show();
        f->FormShow();
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("HTML 4.01 Strict")));
        // isHidden() tells whether a control was hidden itself. A control on the page that isn't
        // in front is not visible either, so isVisible() would give the wrong answer here.
        QVERIFY(!f->ComboBox6->isHidden() && !f->CheckBox3->isHidden() && !f->Edit8->isHidden());
        QVERIFY(!f->CheckBox9->isEnabled());
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("XHTML 1.0 Transitional")));
        QVERIFY(f->CheckBox9->isEnabled());
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("HTML 5")));
        for (QWidget *w : std::initializer_list<QWidget *>{f->Label13, f->ComboBox6, f->CheckBox3, f->CheckBox6,
                                                           f->CheckBox10, f->Edit8, f->BitBtn1})
            QVERIFY(w->isHidden());

        // Robots.
        f->CheckBox4->setChecked(true);
        f->ComboBox4->setCurrentIndex(f->ComboBox4->findText(QStringLiteral("noindex, nofollow")));
        for (QCheckBox *c : {f->CheckBox4, f->CheckBox11, f->CheckBox12})
            QVERIFY(!c->isChecked() && !c->isEnabled());
        // Going back to the first entry makes the boxes usable again but doesn't bring the lost
        // tick back.
        f->ComboBox4->setCurrentIndex(0);
        for (QCheckBox *c : {f->CheckBox4, f->CheckBox11, f->CheckBox12})
            QVERIFY(!c->isChecked() && c->isEnabled());

        // Background picture and its repetition.
        QVERIFY(!f->RadioButton1->isEnabled() && f->RadioButton5->isChecked());
        f->FileNameEdit6->setText(QStringLiteral("bg.png"));
        QVERIFY(f->RadioButton1->isEnabled());
        // Moves the choice away from its default, so the change to a frameset type has something
        // to reset.
        f->RadioButton2->setChecked(true);
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("HTML 4.01 Frameset")));
        // The entries are emptied and not just disabled, so nothing left in them can get into a
        // frameset page, which has no body.
        QCOMPARE(f->FileNameEdit6->text(), QString());
        QVERIFY(!f->FileNameEdit6->isEnabled() && f->RadioButton5->isChecked() && !f->RadioButton5->isEnabled());

        // The wheel turns the pages round.
        QWheelEvent w(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(f->PageControl1->tabBar(), &w);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QApplication::sendEvent(f->PageControl1->tabBar(), &w);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        f->hide();
    }

    void wybrane_pliki()
    {
        TForm1 &okno = *s.okno;
        TForm4 *f = kreatory_strony(okno).Form4();
        f->FormShow();
        // The handler below captures this by reference, so changing the name before a click
        // decides which file that click returns.
        QString wybrany;
        // Replaces the system's file dialog. The handler applies to the whole program, so the
        // earlier one is kept and put back at the end.
        const auto stara = platform::ustaw_obsluge_wyboru_pliku([&](const platform::ZapytanieOPlik &z) {
            platform::WyborPliku w;
            w.ok = true;
            w.pliki << wybrany;
            Q_UNUSED(z);
            return w;
        });
        // Untitled: the warning, then the absolute address; Cancel empties the field.
        wybrany = QStringLiteral("/home/ala/strona/css/styl \"nowy\".css");
        // The answers are used in the order of the questions: OK for the style sheet, Cancel for
        // the feed.
        s.komunikaty->odpowiadaj({platform::IDOK, platform::IDCANCEL});
        f->FileNameEdit1->Przycisk->click();
        // The space and the quotes are percent-encoded. The third slash is the beginning of the
        // absolute path.
        QCOMPARE(f->FileNameEdit1->text(), QStringLiteral("file:///home/ala/strona/css/styl%20%22nowy%22.css"));
        f->FileNameEdit4->Przycisk->click();
        QCOMPARE(f->FileNameEdit4->text(), QString());
        QCOMPARE(s.komunikaty->teksty().size(), 2);
        QVERIFY(s.komunikaty->teksty().at(0).startsWith(QStringLiteral("Edytowany dokument nie został jeszcze zapisany")));
        // A saved document: relative, no question; RSS too.
        okno.biezacy_plik = QStringLiteral("/home/ala/strona/index.html");
        wybrany = QStringLiteral("/home/ala/strona/kanały/rss #1.xml");
        f->FileNameEdit4->Przycisk->click();
        // The common directory is dropped. Each letter outside ASCII is encoded by its UTF-8
        // bytes, so "ł" gives %C5%82. The "#" becomes %23, because it would otherwise start a
        // fragment and cut the file name short.
        QCOMPARE(f->FileNameEdit4->text(), QStringLiteral("kana%C5%82y/rss%20%231.xml"));
        // Still the two messages from before: this choice raised no question.
        QCOMPARE(s.komunikaty->teksty().size(), 2);
        platform::ustaw_obsluge_wyboru_pliku(stara);
    }

    void z_menu_do_karty_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("typ");
        // The language as the status bar and the tab name it.
        QTest::addColumn<QString>("panel");
        // The broader kind of the document, which stays PHP when only the HTML inside it changes.
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("pozycja");  // the checked language item
        // Choosing a type moves the document to the matching language, and the matching menu item
        // becomes the checked one. A PHP document moves to another PHP language and doesn't turn
        // into plain HTML.
        QTest::newRow("CSS staje się XHTML") << "CSS" << "XHTML 1.0 Strict" << "XHTML" << "HTML" << "MenuItem287";
        QTest::newRow("HTML 4 na HTML 5") << "HTML 4" << "HTML 5" << "HTML 5" << "HTML 5" << "MenuItem493";
        QTest::newRow("PHP z XHTML na HTML 4.01") << "PHP z XHTML" << "HTML 4.01 Strict" << "PHP z HTML 4" << "PHP" << "MenuItem518";
        QTest::newRow("PHP z HTML 4 na XHTML") << "PHP z HTML 4" << "XHTML 1.1" << "PHP z XHTML" << "PHP" << "MenuItem364";
    }

    void z_menu_do_karty()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, typ);
        QFETCH(QString, panel);
        QFETCH(QString, rodzaj);
        QFETCH(QString, pozycja);
        TForm1 &okno = *s.okno;
        ustaw_jezyk_dokumentu(okno, jezyk);
        TSynEdit *e = okno.aktywny_edytor();
        e->setText(QStringLiteral("przed ZAZNACZENIE po"));
        // "przed " has six characters and the selected word eleven, hence 6 and 17.
        e->QsciScintilla::setSelection(0, 6, 0, 17);
        // Results of an earlier validation are put away.
        okno.ListBox1->addItem(QStringLiteral("line 1 column 1 - Warning: x"));
        okno.ListBox1->show();
        // The list and this flag describe the same messages and have to be cleared together, so
        // both are set here and checked again at the end.
        okno.dokumenty->sa_komunikaty_walidacji = true;
        test::SkryptDialogow skrypt;
        skrypt.skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm4 *>(d);
            QVERIFY(f);
            // The old messages are gone as soon as the wizard opens, before anything is inserted.
            QVERIFY(!okno.ListBox1->isVisible());
            f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(typ));
            // An encoding other than the default, so the status bar shows whether the choice
            // reached the document.
            f->ComboBox2->setCurrentIndex(1);  // ISO-8859-2
            f->ComboBox5->setEditText(QStringLiteral("Jan Kowalski"));
            f->Button3->click();
        };
        okno.przycisk(QStringLiteral("SpeedButton38"))->click();
        QCOMPARE(skrypt.pokazane, 1);
        // Correct entries must go through without any message or question.
        QVERIFY(s.komunikaty->teksty().isEmpty());
        QCOMPARE(okno.StatusBar1->tekst(7), QStringLiteral(" Język dokumentu: ") + panel);
        QCOMPARE(okno.jezyk_kart.at(0), panel);
        QCOMPARE(okno.rodzaj_dokumentu, rodzaj);
        QVERIFY(okno.pozycja(pozycja)->isChecked());
        // Two separate modes, both 0 for HTML 4.01; at most one of them is expected to be on.
        QCOMPARE(okno.tryb_xhtml, typ.contains(QLatin1String("XHTML")) ? 1 : 0);
        QCOMPARE(okno.tryb_html5, typ == QLatin1String("HTML 5") ? 1 : 0);
        QCOMPARE(okno.StatusBar1->tekst(6), QStringLiteral(" Kodowanie: ISO-8859-2"));
        QVERIFY(!okno.ListBox1->isVisible());
        QVERIFY(!okno.dokumenty->sa_komunikaty_walidacji);
        const QString t = e->text();
        QVERIFY(t.startsWith(QLatin1String("przed ")));
        // The page takes the place of the selection exactly, and the text behind it follows on the
        // last line. That line therefore stays the last one, which the caret check below relies
        // on.
        QVERIFY(t.endsWith(QLatin1String("</html> po")));
        QVERIFY(!t.contains(QLatin1String("ZAZNACZENIE")));
        const int ostatni = e->lines();
        // The line count equals the number of the last line, counted from 1, and the blank line is
        // two above it, as the generator's distance from the end says.
        QCOMPARE(e->CaretY(), ostatni - (typ.contains(QLatin1String("Frameset")) ? 1 : 2));
        // The page started in column 7, but its later lines aren't shifted by that, so the caret
        // is simply behind four spaces.
        QCOMPARE(e->CaretX(), 5);
        // The author is remembered for the run.
        TForm4 *f = kreatory_strony(okno).Form4();
        QVERIFY(f->ComboBox5->findText(QStringLiteral("Jan Kowalski")) >= 0);
        // Taking back the page is one step and restores the selected word as well.
        e->undo();
        QCOMPARE(e->text(), QStringLiteral("przed ZAZNACZENIE po"));
    }

    void zamknij_nic_nie_wstawia()
    {
        TSynEdit *e = s.okno->aktywny_edytor();
        e->setText(QStringLiteral("x"));
        test::SkryptDialogow skrypt;
        skrypt.skrypt = [](QDialog *d) { qobject_cast<TForm4 *>(d)->Button2->click(); };
        s.okno->uruchom(QStringLiteral("MenuItem66Click"));
        QCOMPARE(skrypt.pokazane, 1);
        QCOMPARE(e->text(), QStringLiteral("x"));
        // The count stays at 1 afterwards: for a read-only document the wizard isn't opened at all
        // and a message appears in its place.
        e->setReadOnly(true);
        s.okno->uruchom(QStringLiteral("MenuItem66Click"));
        QCOMPARE(skrypt.pokazane, 1);
        QCOMPARE(s.komunikaty->teksty().size(), 1);
    }

    void nowy_dokument_data()
    {
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("okno");
        // The setting decides which dialog follows the choice of a type, the wizard for "1" and
        // Form13 for "0".
        QTest::newRow("1: szkielet") << "1" << "Form4";
        QTest::newRow("0: kodowanie") << "0" << "Form13";
    }

    void nowy_dokument()
    {
        QFETCH(QString, ustawienie);
        QFETCH(QString, okno);
        s.okno->ustawienia.okno_szkieletu_strony = ustawienie;
        test::SkryptDialogow skrypt;
        QStringList pokazane;
        // Two dialogs open one after the other from a single command. The script answers each by
        // its class and records the names in the order of appearance; Form13 is recorded and
        // nothing more.
        skrypt.skrypt = [&](QDialog *d) {
            pokazane << d->objectName();
            if (auto *f = qobject_cast<TForm27 *>(d)) {
                f->ListView1->setCurrentRow(0);  // HTML 5
                f->Button1->click();
            }
            if (auto *f = qobject_cast<TForm4 *>(d)) {
                // The type chosen in the first dialog must already be selected here without the
                // user repeating it.
                QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("HTML 5"));
                f->Button3->click();
            }
        };
        // "Plik" > "Nowy" > "Okienko wyboru", then the type chosen there.
        s.okno->pozycja(QStringLiteral("MenuItem570"))->trigger();
        // The extra parentheses keep the comma inside the braces from being read as one between
        // macro arguments.
        QCOMPARE(pokazane, (QStringList{QStringLiteral("Form27"), okno}));
        if (okno == QLatin1String("Form4"))
            QVERIFY(s.okno->aktywny_edytor()->text().startsWith(QLatin1String("<!DOCTYPE html>")));
    }

    void pomoc()
    {
        TForm4 *f = kreatory_strony(*s.okno).Form4();
        test::SkryptDialogow skrypt;
        QString tytul;
        skrypt.skrypt = [&](QDialog *d) { tytul = d->windowTitle(); };
        // The wizard itself isn't shown; its button opens the help as a dialog of its own, and the
        // script reads the title from it.
        f->BitBtn2->click();
        QCOMPARE(tytul, QStringLiteral("Pomoc - Szkielet strony"));
    }
};

MARLUNE_TEST_MAIN(TestSzkielet)
#include "test_szkielet.moc"
