// The "Pomoc" menu, the help window with its topics and the About window.
// Pages and mail open through the desktop's URL handlers, which the test
// replaces with a recorder; the helper library's own pages go through its
// opener, replaced the same way.
#include "ProgramTestow.h"

#include "Srodowisko.h"
#include "shell/Pomoc.h"
#include "shell/Unit1.h"
#include "shell/Unit2.h"
#include "shell/Unit7.h"
#include "shell/Uruchamianie.h"

#include "orvo_wewn.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <dialogi.h>
#include <komunikat.h>
#include <memory>
#include <mutex>
#include <orvo.h>

using namespace marlune;

// Stands in for the desktop's browser and mail program.
class Otwieracz : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival. The recorder is one member shared by the tests, so init() empties
    // this list before each of them and a test can compare the whole list.
    QList<QUrl> adresy;
public slots:
    // QDesktopServices finds this slot by the name "otworz" given in ustaw_obsluge_url(), so a
    // rename or another parameter list breaks the tests at run time, not at compile time.
    void otworz(const QUrl &adres) { adresy << adres; }
};

namespace {

// The library's page opener, recording.
struct StronyOrvo {
    // Guards `adresy`: the recording lambda and kopia() both lock it, so reading stays valid even
    // if the library calls the opener from another thread.
    std::mutex mutex;
    QStringList adresy;
    // The opener that was installed before, handed back by ustaw_otwieracz() and put back by the
    // destructor.
    orvo::testy::Otwieracz poprzedni;
    StronyOrvo()
    {
        // The lambda keeps `this`, so the object has to stay where it is while installed; the
        // mutex member already makes it impossible to copy.
        poprzedni = orvo::testy::ustaw_otwieracz([this](const QString &a) {
            std::lock_guard lock(mutex);
            adresy << a;
            return true;
        });
    }
    // Runs before the members are destroyed, so the lambda is replaced while the mutex and list it
    // uses still exist. It also runs when a failed check leaves the test early.
    ~StronyOrvo() { orvo::testy::ustaw_otwieracz(poprzedni); }
    // Returns a copy made under the lock, so the caller can count and index it without holding the
    // mutex.
    QStringList kopia()
    {
        std::lock_guard lock(mutex);
        return adresy;
    }
};

// A dialog of another subsystem with its help button.
struct OknoZPrzyciskiem {
    // Must stay declared before `przycisk`: the button is created with this dialog as its parent,
    // and members are initialised in order of declaration. The dialog then deletes the button.
    QDialog okno;
    QPushButton *przycisk;
    OknoZPrzyciskiem(const QString &formularz, const QString &nazwa) : przycisk(new QPushButton(&okno))
    {
        // The two object names select the topic: "BitBtn3" gives border-style in "Form57" and the
        // link target in "Form10". The dialog itself is never shown.
        okno.setObjectName(formularz);
        przycisk->setObjectName(nazwa);
    }
};

} // namespace

class TestPomocy : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;
    std::unique_ptr<TForm1> okno;
    // Must outlive its registration as URL handler; cleanup() takes the registration back after
    // each test.
    Otwieracz otwieracz;
    // The dialog handler found by init(), for cleanup() to put back.
    platform::ObslugaDialogu poprzednia_obsluga;

    // What the help window showed, taken while it is on the screen.
    struct Widok {
        QString podpis, tekst;
        // Heights of the window and of Memo1. Zero means that no help window was shown since the
        // last cleanup(), so a check against a real height fails instead of passing on old data.
        int wysokosc = 0, wysokosc_tekstu = 0;
        bool obraz1 = false, obraz2 = false;
        QPoint srodek;
    };
    // Filled by the dialog handler set in init() and overwritten by every further help window, so
    // a test comparing two windows has to copy the first one.
    Widok widok;

    // Without the handlers QDesktopServices::openUrl() falls back to the platform's own service.
    // The tests that pass false expect that to fail and wait for the error message.
    void ustaw_obsluge_url(bool wlaczona)
    {
        // Handlers are registered per scheme; an address with a scheme outside this list would
        // bypass the recorder.
        for (const char *s : {"http", "https", "mailto"}) {
            if (wlaczona)
                QDesktopServices::setUrlHandler(QString::fromLatin1(s), &otwieracz, "otworz");
            else
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
        }
    }

    // faq() moves the window through this and then opens it from the menu, so it relies on getting
    // the same object that the menu command shows.
    TForm7 *pomoc() { return Form7(*okno); }

private slots:
    void init()
    {
        // Made before the main window, so it is in place for messages during construction;
        // wyczysc() below drops those, because the tests compare the full list of texts.
        komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        okno = std::make_unique<TForm1>();
        otwieracz.adresy.clear();
        ustaw_obsluge_url(true);
        komunikaty->wyczysc();
        // A dialog is shown for a moment, looked at and closed.
        poprzednia_obsluga = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            // The dialog must be on the screen before the pictures are looked at: isVisible() of a
            // child is false while its window is hidden.
            d->show();
            // Other dialogs are shown and closed as well but leave `widok` untouched.
            if (auto *f = qobject_cast<TForm7 *>(d)) {
                widok.podpis = f->windowTitle();
                widok.tekst = f->tekst();
                widok.wysokosc = f->height();
                widok.wysokosc_tekstu = f->Memo1->height();
                widok.obraz1 = f->Image1->isVisible();
                widok.obraz2 = f->Image2->isVisible();
                widok.srodek = f->frameGeometry().center();
            }
            d->hide();
            // No event loop runs here, so a triggered command returns at once and `widok` can be
            // checked on the next line.
            return int(QDialog::Accepted);
        });
    }
    void cleanup()
    {
        // Comes first, so that no dialog handler of the test outlives what it captured. This
        // matters most after o_programie(), whose handler refers to local variables.
        platform::ustaw_obsluge_dialogow(poprzednia_obsluga);
        ustaw_obsluge_url(false);
        // The window goes before the message recorder, the reverse of init(), so the recorder
        // still exists while the window is being destroyed.
        okno.reset();
        komunikaty.reset();
        widok = Widok();
    }

    // --- pages ---------------------------------------------------------------

    void strony_online_data()
    {
        QTest::addColumn<QString>("pozycja");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("slad");
        // Position in the list, from which the expected trail entry follows: the first page gives
        // "1:852", the tenth "1:861". Reordering the pages therefore changes what the rows expect.
        int i = 0;
        for (const StronaPomocy &s : strony_pomocy_online())
            QTest::newRow(s.pozycja) << QString::fromLatin1(s.pozycja) << QString::fromLatin1(s.adres)
                                     << QStringLiteral("1:%1").arg(852 + i++);
        // A page added or removed has to be noticed here, since the numbers after these ten are
        // taken: the FAQ is 1:862, mail 1:863, the change log 1:864 and About 1:865.
        QCOMPARE(i, 10);
    }
    void strony_online()
    {
        QFETCH(QString, pozycja);
        QFETCH(QString, adres);
        QFETCH(QString, slad);
        QAction *a = okno->pozycja(pozycja);
        // Stops the test on an unknown menu item before the pointer is used.
        QVERIFY(a);
        a->trigger();
        QCOMPARE(otwieracz.adresy, QList<QUrl>{QUrl(adres)});
        // The comparison above builds its expected value with the same parser, so a malformed
        // address could pass it; this check excludes that.
        QVERIFY(QUrl(adres).isValid());
        // Index 0 is the newest entry of the trail, older ones follow; faq() checks two in a row.
        QCOMPARE(okno->slad_polecen[0], slad);
        QVERIFY(komunikaty->teksty().isEmpty());

        // Without a browser: one message, nothing else.
        ustaw_obsluge_url(false);
        // The second trigger is the one that fails. As the list of texts was empty until now,
        // comparing it with one element also proves that the message came once.
        a->trigger();
        QCOMPARE(komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można uruchomić domyślnej przeglądarki w systemie.\r\n"
                                            "Sprawdź, czy w systemie jest zainstalowana przeglądarka "
                                            "internetowa i czy jest ustawiona jako domyślna.")});
        QCOMPARE(komunikaty->ostatni().tytul, QStringLiteral("Marlune"));
        QCOMPARE(komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QCOMPARE(komunikaty->ostatni().wlasciciel, static_cast<QWidget *>(okno.get()));
    }

    void poczta_do_autora()
    {
        okno->pozycja(QStringLiteral("MenuItem596"))->trigger();
        QCOMPARE(otwieracz.adresy.size(), 1);
        // Compared as encoded bytes, so the %20 for the spaces in the subject is checked too. The
        // version number appears here and again in o_programie(), so both change together.
        QCOMPARE(otwieracz.adresy[0].toEncoded(),
                 QByteArray("mailto:") + Moj_adres_email() + "?subject=Edytor%20Marlune%208.6");
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:863"));
        ustaw_obsluge_url(false);
        okno->pozycja(QStringLiteral("MenuItem596"))->trigger();
        QCOMPARE(komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można uruchomić programu do obsługi poczty e-mail.\r\n"
                                            "Sprawdź, czy w systemie jest zainstalowany program do "
                                            "obsługi poczty e-mail.")});
    }

    // The notice comes first; only Yes reaches the library.
    void zgloszenia_data()
    {
        QTest::addColumn<QString>("pozycja");
        QTest::addColumn<QString>("pierwszy_wiersz");
        QTest::addColumn<QString>("pytanie");
        // Just a part of the address, looked for with contains(), so the rest of the page address
        // may change without touching this test.
        QTest::addColumn<QString>("strona");
        QTest::newRow("bug report") << "MenuItem112" << "ZNANE PROBLEMY, CZYLI JAKICH BŁĘDÓW NIE NALEŻY ZGŁASZAĆ"
                                    << "Czy nadal chcesz zgłosić błąd?" << "/zgloszenie_bledu.php";
        QTest::newRow("suggestion") << "MenuItem488"
                                    << "ZNANE BRAKI FUNKCJI, CZYLI JAKICH PROPOZYCJI NIE NALEŻY ZGŁASZAĆ"
                                    << "Czy nadal chcesz zgłosić propozycję?" << "/zgloszenie_propozycji.php";
    }
    void zgloszenia()
    {
        QFETCH(QString, pozycja);
        QFETCH(QString, pierwszy_wiersz);
        QFETCH(QString, pytanie);
        QFETCH(QString, strona);
        // Needed because these pages go through the library's opener, not through the URL handlers
        // that init() replaces.
        StronyOrvo strony;
        // A known entry at the front of the trail: if either command wrote one of its own, index 0
        // would no longer be "1:1".
        okno->slad(QStringLiteral("1:1"));
        // The answer has to be set before the trigger, as the command asks its question while
        // trigger() is running.
        komunikaty->odpowiadaj({platform::IDNO});
        okno->pozycja(pozycja)->trigger();
        QCOMPARE(komunikaty->teksty().size(), 1);
        const platform::Komunikat k = komunikaty->ostatni();
        // The notice is a heading, an empty line and a list whose items begin with "- "; the next
        // check wants another empty line and the question at its end.
        QVERIFY(k.tekst.startsWith(pierwszy_wiersz + QStringLiteral("\r\n\r\n- ")));
        QVERIFY(k.tekst.endsWith(QStringLiteral("\r\n\r\n") + pytanie));
        QCOMPARE(k.flagi, unsigned(platform::MB_YESNO | platform::MB_ICONINFORMATION));
        QCOMPARE(k.tytul, QStringLiteral("Marlune"));
        QVERIFY(strony.kopia().isEmpty());
        // These two leave no trail entry.
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:1"));

        komunikaty->odpowiadaj({platform::IDYES});
        okno->pozycja(pozycja)->trigger();
        // One in total over both runs: the run answered with No added nothing, the run answered
        // with Yes added one page.
        QCOMPARE(strony.kopia().size(), 1);
        QVERIFY(strony.kopia()[0].contains(strona));
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:1"));
    }

    void rejestr_zmian()
    {
        StronyOrvo strony;
        okno->pozycja(QStringLiteral("MenuItem281"))->trigger();
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("1:864"));
        QCOMPARE(strony.kopia().size(), 1);
        QVERIFY(strony.kopia()[0].contains(QStringLiteral("/changelog.php")));
    }

    // --- the help window -------------------------------------------------------

    void faq()
    {
        // A dialog's help first, then the FAQ: caption and text are the FAQ's.
        OknoZPrzyciskiem kreator(QStringLiteral("Form57"), QStringLiteral("BitBtn6"));
        // Opens the window with another caption and a height of 300, so the checks below show that
        // the FAQ command sets both anew and does not inherit them.
        pokaz_pomoc(*okno, kreator.przycisk, 300);
        QCOMPARE(widok.podpis, QStringLiteral("Pomoc - Kreator stylów CSS"));
        okno->pozycja(QStringLiteral("MenuItem607"))->trigger();
        // The menu command writes its entry first and the help window then adds its own, so the
        // window's entry is the newer one.
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("7:1"));
        QCOMPARE(okno->slad_polecen[1], QStringLiteral("1:862"));
        // For the FAQ the sender is the main window itself, not a button of some dialog.
        QCOMPARE(okno->nadawca_pomocy.data(), static_cast<QObject *>(okno.get()));
        QCOMPARE(widok.podpis, QStringLiteral("Pomoc - FAQ"));
        QCOMPARE(widok.tekst, tekst_faq());
        QCOMPARE(widok.wysokosc, 555);
        // Without a picture the text field is 50 lower than the window: 555 gives 505 here, 200
        // gives 150 and 120 gives 70 in the topic tests.
        QCOMPARE(widok.wysokosc_tekstu, 505);
        QVERIFY(!widok.obraz1 && !widok.obraz2);
        // Centred on the main window, wherever the window was before.
        okno->setGeometry(130, 90, 874, 640);
        pomoc()->move(0, 0);
        okno->pozycja(QStringLiteral("MenuItem607"))->trigger();
        const QPoint srodek_okna = okno->frameGeometry().center();
        // The distance is the sum over both axes, so 2 allows one pixel of rounding on each;
        // centres of odd and even sizes cannot always meet exactly.
        QVERIFY2((widok.srodek - srodek_okna).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4").arg(widok.srodek.x()).arg(widok.srodek.y())
                                .arg(srodek_okna.x()).arg(srodek_okna.y())));

        // value() is used for the lines because it gives an empty string past the end where
        // operator[] would assert.
        const QStringList wiersze = tekst_faq().split(QStringLiteral("\r\n"));
        QCOMPARE(wiersze.value(0), QStringLiteral("FAQ - ODPOWIEDZI NA NAJCZĘŚCIEJ ZADAWANE PYTANIA"));
        QCOMPARE(wiersze.value(1), QString());
        QStringList pytania;
        // Takes the number from lines such as "3. ...", a single digit followed by a dot; a tenth
        // question would not be picked up by this test.
        for (const QString &w : wiersze)
            if (w.size() > 2 && w.at(0).isDigit() && w.at(1) == QLatin1Char('.'))
                pytania << w.left(2);
        QCOMPARE(pytania, (QStringList{"1.", "2.", "3.", "4.", "5.", "6."}));
        QVERIFY(tekst_faq().contains(QStringLiteral("Profesjonalna struktura zapisu nawiasów klamrowych")));
        QVERIFY(tekst_faq().contains(QStringLiteral("Domyślny styl edycyjny")));
        QVERIFY(tekst_faq().contains(QStringLiteral("Komentarz (wstaw/usuń)")));
        // Two empty lines after the third question, one after the others.
        const qsizetype trzecie = wiersze.indexOf(wiersze.filter(QRegularExpression(QStringLiteral("^3\\."))).value(0));
        QCOMPARE(wiersze.value(trzecie + 1), QString());
        QCOMPARE(wiersze.value(trzecie + 2), QString());
        QVERIFY(!wiersze.value(trzecie + 3).isEmpty());
    }

    // The topics as the dialogs' help buttons ask for them.
    void tematy_kreatora_stylow_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("poczatek");
        QTest::addColumn<int>("obrazek");
        const struct {
            // One or more button names separated by spaces; "BitBtn5 BitBtn44" makes two rows that
            // expect the same topic.
            const char *przyciski;
            const char *poczatek;
            // 0 for no picture, 1 for Image1, 2 for Image2.
            int obrazek;
        } t[] = {{"BitBtn3", "border-style", 1}, {"BitBtn5 BitBtn44", "border-radius", 2},
                 {"BitBtn6", "font-size", 0}, {"BitBtn8", "font-weight", 0},
                 {"BitBtn4", "border-width", 0}, {"BitBtn9", "text-transform", 0},
                 {"BitBtn7", "font-variant", 0}, {"BitBtn10", "background-repeat", 0},
                 {"BitBtn11", "background-position", 0}, {"BitBtn12", "background-attachment", 0},
                 {"BitBtn13", "list-style-type", 0}, {"BitBtn14", "list-style-position", 0},
                 {"BitBtn25 BitBtn33", "width", 0}, {"BitBtn26 BitBtn34", "height", 0},
                 {"BitBtn29", "margin-top, margin-right, margin-bottom, margin-left", 0},
                 {"BitBtn30", "padding-top, padding-right, padding-bottom, padding-left", 0},
                 {"BitBtn27", "float", 0}, {"BitBtn28", "clear", 0},
                 {"BitBtn15", "word-spacing", 0}, {"BitBtn16", "letter-spacing", 0},
                 {"BitBtn17", "line-height", 0}, {"BitBtn18", "text-indent", 0},
                 {"BitBtn22", "vertical-align", 0}, {"BitBtn23", "white-space", 0},
                 {"BitBtn24", "display", 0}, {"BitBtn19", "overflow", 0},
                 {"BitBtn20", "overflow-x", 0}, {"BitBtn21", "overflow-y", 0},
                 {"BitBtn31", "top, right, bottom, left", 0},
                 {"BitBtn32", "clip: rect(top,right,bottom,left)", 0}, {"BitBtn37", "position", 0},
                 {"BitBtn38", "opacity", 0}, {"BitBtn35", "visibility", 0},
                 {"BitBtn36", "z-index", 0}, {"BitBtn42", "empty-cells", 0},
                 {"BitBtn43", "user-select", 0}, {"BitBtn40", "page-break-before", 0},
                 {"BitBtn41", "page-break-after", 0}, {"BitBtn39", "cursor", 0}};
        int przyciskow = 0;
        for (const auto &w : t)
            for (const QString &p : QString::fromLatin1(w.przyciski).split(QLatin1Char(' '))) {
                QTest::newRow(qPrintable(p)) << p << QString::fromLatin1(w.poczatek) << w.obrazek;
                ++przyciskow;
            }
        // The table has 39 entries, three of them with two buttons, which makes 42: BitBtn3 to
        // BitBtn44 without a gap. A name lost from the table shows up here.
        QCOMPARE(przyciskow, 42);
    }
    void tematy_kreatora_stylow()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, poczatek);
        QFETCH(int, obrazek);
        OknoZPrzyciskiem kreator(QStringLiteral("Form57"), przycisk);
        // A topic with a picture is asked for at 555, where there is room under the text; the
        // others at 200.
        pokaz_pomoc(*okno, kreator.przycisk, obrazek ? 555 : 200);
        QCOMPARE(widok.podpis, QStringLiteral("Pomoc - Kreator stylów CSS"));
        // The " - " belongs to the check: it keeps "overflow" from matching the text for
        // "overflow-x", and "width" from matching a longer name.
        QVERIFY(widok.tekst.startsWith(poczatek + QStringLiteral(" - ")));
        const QStringList wiersze = widok.tekst.split(QStringLiteral("\r\n"));
        QCOMPARE(wiersze.value(1), QString());
        // The text ends with an empty line and its source, so the last two lines are checked from
        // the end, whatever the length of the topic.
        QVERIFY(wiersze.last().startsWith(QStringLiteral("Źródło: ")));
        QCOMPARE(wiersze.value(wiersze.size() - 2), QString());
        QCOMPARE(widok.obraz1, obrazek == 1);
        QCOMPARE(widok.obraz2, obrazek == 2);
        QCOMPARE(widok.wysokosc, obrazek ? 555 : 200);
        // With a picture the text field gets 220 instead of the 505 that a window of 555 otherwise
        // gives it.
        QCOMPARE(widok.wysokosc_tekstu, obrazek ? 220 : 150);
        // pokaz_pomoc() is called directly, so the help window's own entry is the newest and no
        // menu entry is expected.
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("7:1"));
    }

    void tematy_innych_okien_data()
    {
        QTest::addColumn<QString>("formularz");
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<QString>("poczatek");
        QTest::newRow("page skeleton") << "Form4" << "BitBtn2" << "Pomoc - Szkielet strony"
                                       << "Indeksowanie strony przez roboty sieciowe:\r\n\"index\" - strona będzie indeksowana,";
        QTest::newRow("form method") << "Form19" << "BitBtn7" << "Pomoc - Kreator formularza" << "GET - ";
        QTest::newRow("form target") << "Form19" << "BitBtn8" << "Pomoc - Kreator formularza" << "_self - ";
        QTest::newRow("link target") << "Form10" << "BitBtn3" << "Pomoc - Odsyłacz" << "_self - ";
        QTest::newRow("form encoding") << "Form19" << "BitBtn9" << "Pomoc - Kreator formularza"
                                       << "application/x-www-form-urlencoded - ";
        QTest::newRow("autocomplete")
            << "Form19" << "BitBtn10" << "Pomoc - Kreator formularza"
            << "Włącza lub wyłącza funkcję autouzupełniania danych w formularzu w przeglądarce "
               "internetowej.\r\nDostępne tylko w HTML 5 i PHP z HTML 5.";
        QTest::newRow("validation")
            << "Form19" << "BitBtn11" << "Pomoc - Kreator formularza"
            << "Włącza lub wyłącza funkcję sprawdzania przez przeglądarkę internetową poprawności "
               "danych, wprowadzonych w formularzu.\r\nDostępne tylko w HTML 5 i PHP z HTML 5.";
        // BitBtn45 is the first number after those in the style table; an unknown button still
        // opens the window, with a substitute text.
        QTest::newRow("a button without a topic") << "Form57" << "BitBtn45" << "Pomoc - Kreator stylów CSS"
                                                  << "DLA WYBRANEJ POZYCJI NIE OPRACOWANO JESZCZE POMOCY";
        // The button's name alone is not enough to find a topic: under "Form33" BitBtn3 gets the
        // substitute text, and the caption is the style creator's here too.
        QTest::newRow("another window's BitBtn3") << "Form33" << "BitBtn3" << "Pomoc - Kreator stylów CSS"
                                                  << "DLA WYBRANEJ POZYCJI NIE OPRACOWANO JESZCZE POMOCY";
    }
    void tematy_innych_okien()
    {
        QFETCH(QString, formularz);
        QFETCH(QString, przycisk);
        QFETCH(QString, podpis);
        QFETCH(QString, poczatek);
        OknoZPrzyciskiem okno_dialogu(formularz, przycisk);
        pokaz_pomoc(*okno, okno_dialogu.przycisk, 120);
        QCOMPARE(widok.podpis, podpis);
        QVERIFY2(widok.tekst.startsWith(poczatek), qPrintable(widok.tekst));
        QVERIFY(!widok.obraz1 && !widok.obraz2);
        QCOMPARE(widok.wysokosc, 120);
        QCOMPARE(widok.wysokosc_tekstu, 70);
    }

    void ten_sam_tekst_pod_innym_podpisem()
    {
        OknoZPrzyciskiem odsylacz(QStringLiteral("Form10"), QStringLiteral("BitBtn3"));
        OknoZPrzyciskiem formularz(QStringLiteral("Form19"), QStringLiteral("BitBtn8"));
        pokaz_pomoc(*okno, odsylacz.przycisk, 200);
        // A copy, since the next call overwrites `widok`.
        const Widok a = widok;
        pokaz_pomoc(*okno, formularz.przycisk, 200);
        QCOMPARE(a.tekst, widok.tekst);
        QVERIFY(a.podpis != widok.podpis);
        // Asking for the topic of no button at all is allowed and yields nothing.
        QVERIFY(!temat_pomocy(nullptr));
    }

    // The border-style picture shows under a lower text field; the next
    // topic hides it again.
    void obrazek_znika_przy_nastepnym_temacie()
    {
        OknoZPrzyciskiem styl(QStringLiteral("Form57"), QStringLiteral("BitBtn3"));
        OknoZPrzyciskiem kursor(QStringLiteral("Form57"), QStringLiteral("BitBtn39"));
        // Both topics are shown at the same height, so the change of the text field from 220 to
        // 505 can come only from the picture going away.
        pokaz_pomoc(*okno, styl.przycisk, 555);
        QVERIFY(widok.obraz1);
        QCOMPARE(widok.wysokosc_tekstu, 220);
        pokaz_pomoc(*okno, kursor.przycisk, 555);
        QVERIFY(!widok.obraz1 && !widok.obraz2);
        QCOMPARE(widok.wysokosc_tekstu, 505);
    }

    void zamykanie_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Zamknij") << false;
    }
    void zamykanie()
    {
        QFETCH(bool, escape);
        TForm7 *f = pomoc();
        // The window is shown directly here and not by the menu command, so the test sets the
        // sender itself, to the value the FAQ command leaves.
        okno->nadawca_pomocy = okno.get();
        f->show();
        QVERIFY(f->isVisible());
        // focusWidget() of the window names the child chosen for the focus even when the window is
        // not active, so the check does not depend on a window manager.
        QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->Button1));
        if (escape) {
            QTest::keyClick(f, Qt::Key_Escape);
        } else {
            QCOMPARE(f->Button1->text(), QStringLiteral("Zamknij"));
            f->Button1->click();
            // Checked for the button alone; the Escape branch makes no claim about the trail.
            QCOMPARE(okno->slad_polecen[0], QStringLiteral("7:2"));
        }
        QVERIFY(!f->isVisible());
    }

    // --- About -----------------------------------------------------------------

    void adres_strony_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("pokazany");
        QTest::newRow("http://www.") << "http://www.orvo-software.pl" << "www.orvo-software.pl";
        QTest::newRow("without www") << "http://orvo-software.pl" << "http://orvo-software.pl";
        QTest::newRow("https") << "https://www.orvo-software.pl" << "https://www.orvo-software.pl";
        QTest::newRow("http://www. anywhere: the first seven characters go")
            << "strona http://www.x.pl" << "http://www.x.pl";
    }
    void adres_strony()
    {
        QFETCH(QString, adres);
        QFETCH(QString, pokazany);
        QCOMPARE(adres_strony_do_wyswietlenia(adres), pokazany);
    }

    void o_programie()
    {
        okno->show();
        okno->setGeometry(100, 50, 900, 700);
        TForm2 *f = nullptr;
        QRect geometria;
        // Replaces the handler from init() and captures local variables by reference, so it must
        // not be called after this test; cleanup() installs the earlier one again.
        platform::ustaw_obsluge_dialogow([&](QDialog *d) {
            f = qobject_cast<TForm2 *>(d);
            d->show();
            // pos() includes the frame and size() does not, the same mixture as x(), y(), width()
            // and height() of the main window in the checks below.
            geometria = QRect(d->pos(), d->size());
            d->hide();
            return int(QDialog::Accepted);
        });
        okno->pozycja(QStringLiteral("MenuItem216"))->trigger();
        // Null if no dialog was shown or it was of another class; the checks below use the
        // pointer.
        QVERIFY(f);
        QCOMPARE(f, Form2(*okno));
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("2:2"));
        QCOMPARE(okno->slad_polecen[1], QStringLiteral("1:865"));
        QCOMPARE(f->windowTitle(), QStringLiteral("O programie"));
        QCOMPARE(f->Label1->text(), QStringLiteral("Marlune"));
        QVERIFY(f->Label1->font().bold());
        QCOMPARE(f->Label1->font().pointSize(), 10);
        QCOMPARE(f->Label3->text(), QStringLiteral("Wersja 8.6"));
        QCOMPARE(f->Label3->font().pointSize(), 10);
        QCOMPARE(f->Label4->text(), QStringLiteral("Autor programu: Tavin Oreck"));
        QCOMPARE(f->Label11->text(), QString::fromUtf8(Moj_adres_email()));
        QCOMPARE(f->Label12->text(), adres_strony_do_wyswietlenia(QString::fromUtf8(Moja_strona_WWW())));
        // Label9 and Label10 continue the line that Label15 begins, each starting where the one
        // before it ends, so the link reads as part of the sentence.
        QCOMPARE(f->Label9->x(), f->Label15->x() + f->Label15->width());
        QCOMPARE(f->Label10->x(), f->Label9->x() + f->Label9->width());
        QCOMPARE(f->Label9->y(), f->Label15->y());
        QCOMPARE(f->Button1->text(), QStringLiteral("OK"));
        QCOMPARE(f->height(), f->Button1->y() + f->Button1->height() + 5);
        // With the main window at y = 50 and 700 high, a dialog 300 high would have to start at 50
        // + (700 - 300) / 2 = 250.
        QCOMPARE(geometria.y(), okno->y() + (okno->height() - f->height()) / 2);
        QCOMPARE(geometria.x(), okno->x() + (okno->width() - f->width()) / 2);
        // Shown again after the main window has moved: centred on it there.
        okno->setGeometry(300, 120, 800, 600);
        // The handler runs again and refreshes `geometria`, so the next comparison is with the new
        // place, not the one from the first showing.
        okno->pozycja(QStringLiteral("MenuItem216"))->trigger();
        QCOMPARE(geometria.topLeft(), QPoint(okno->x() + (okno->width() - f->width()) / 2,
                                             okno->y() + (okno->height() - f->height()) / 2));
        // Each label sits under the one before it.
        const QList<QLabel *> kolejne{f->Label1, f->Label3, f->Label4,  f->Label5, f->Label11, f->Label6,
                                      f->Label12, f->Label7, f->Label15, f->Label8, f->Label13, f->Label14};
        // Label9 and Label10 are left out of the list because they stand beside Label15, not under
        // it.
        for (qsizetype i = 1; i < kolejne.size(); ++i)
            QVERIFY(kolejne[i]->y() >= kolejne[i - 1]->y() + kolejne[i - 1]->height());
    }

    void odnosniki_data()
    {
        QTest::addColumn<QString>("etykieta");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("slad");
        QTest::addColumn<bool>("poczta");
        QTest::newRow("mail") << "Label11" << QStringLiteral("mailto:") + QString::fromUtf8(Moj_adres_email())
                              << "2:3" << true;
        QTest::newRow("author's site") << "Label12" << QString::fromUtf8(Moja_strona_WWW()) << "2:4" << false;
        QTest::newRow("toolkit") << "Label9" << QString::fromUtf8(Strona_WWW_Ferroxa()) << "2:5" << false;
        QTest::newRow("icons") << "Label13" << ADRES_ZESTAWU_IKON << "2:6" << false;
    }
    void odnosniki()
    {
        QFETCH(QString, etykieta);
        QFETCH(QString, adres);
        QFETCH(QString, slad);
        QFETCH(bool, poczta);
        TForm2 *f = Form2(*okno);
        f->show();
        auto *l = f->findChild<QLabel *>(etykieta);
        QVERIFY(l);
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);

        QTest::mouseMove(l, QPoint(2, 2));
        QVERIFY(l->font().underline());
        // Position of the link, 0 to 3, from its click entry. For "2:4" it is 1, so entering must
        // give "2:8" and leaving "2:12".
        const int nr = slad.mid(2).toInt() - 3;
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("2:%1").arg(7 + nr));
        // Sent by hand, so the test does not depend on the pointer really moving off the label.
        QEvent wyjscie(QEvent::Leave);
        QApplication::sendEvent(l, &wyjscie);
        QVERIFY(!l->font().underline());
        QCOMPARE(okno->slad_polecen[0], QStringLiteral("2:%1").arg(11 + nr));

        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(otwieracz.adresy, QList<QUrl>{QUrl(adres)});
        QCOMPARE(okno->slad_polecen[0], slad);

        ustaw_obsluge_url(false);
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(komunikaty->teksty().size(), 1);
        // The message belongs to the About window in which the link was clicked, while the menu
        // commands use the main window as owner.
        QCOMPARE(komunikaty->ostatni().wlasciciel, static_cast<QWidget *>(f));
        QCOMPARE(komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
        QVERIFY(komunikaty->ostatni().tekst.startsWith(
            poczta ? QStringLiteral("Nie można uruchomić programu do obsługi poczty e-mail.")
                   : QStringLiteral("Nie można uruchomić domyślnej przeglądarki w systemie.")));
        f->hide();
    }
};

MARLUNE_TEST_WEJSCIE(wykonaj_w_domu<TestPomocy>)

#include "test_pomoc.moc"
