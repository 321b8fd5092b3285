// The dialogs run from the menu offscreen: read-only refusal, the HTML 5
// gates and the standards questions, each dialog's fields, refusals and
// insertion, and the Files tab's entries.
#include "ProgramTestow.h"

#include "Magazyn.h"

#include "html/KodyKolorow.h"
#include "wizards_links/AdresyPlikow.h"
#include "wizards_links/KreatorMediow.h"
#include "wizards_links/KreatoryOdsylaczy.h"
#include "wizards_links/TekstyKreatorow.h"
#include "wizards_links/Unit10.h"
#include "wizards_links/Unit11.h"
#include "wizards_links/Unit12.h"
#include "wizards_links/Unit17.h"
#include "wizards_links/Unit20.h"
#include "wizards_links/Unit21.h"
#include "wizards_links/Unit44.h"
#include "wizards_links/Unit6.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <dialogi.h>
#include <functional>
#include <komunikat.h>
#include "Czytnik.h"
#include "PetlaOkna.h"

namespace {

// Runs the window's menu commands by handler name and checks what each leaves behind: the editor's
// text with its caret, the recorded messages and the names of the dialogs shown. Two hooks put in
// by initTestCase stand in for modal dialogs and the file picker, so a command runs from start to
// end inside one call. A case sets up document, language, settings and queued answers, puts its
// work inside the dialog into w_oknie, starts the command and then compares. The window is shared
// between cases, so init has to put back the state they change.
const char *const obslugi[] = {"MenuItem15Click",  "MenuItem60Click",  "MenuItem286Click",
                               "MenuItem268Click", "MenuItem269Click", "MenuItem270Click",
                               "MenuItem271Click", "MenuItem272Click", "MenuItem273Click",
                               "MenuItem489Click", "MenuItem214Click", "MenuItem232Click",
                               "MenuItem496Click", "MenuItem495Click"};

// Compared with the whole list of messages, not only with its last entry, so a read-only document
// must give this text and no other message.
const QString odmowa_odczytu =
    QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".");

// The documents subsystem's values for a language.
void ustaw_jezyk_okna(TForm1 &okno, const QString &jezyk)
{
    // The name is read from both ends. "PHP z HTML 5" starts with PHP, so the document type is
    // PHP, and ends with HTML 5, so tryb_html5 is 1 as well. "PHP z HTML 4" gives the type PHP
    // with both flags at 0.
    const bool php = jezyk.startsWith(QLatin1String("PHP"));
    const bool xhtml = jezyk.endsWith(QLatin1String("XHTML"));
    // "HTML 4" and "XHTML" both end up as the type "HTML"; only tryb_xhtml and the ending of empty
    // tags tell them apart.
    okno.rodzaj_dokumentu = php ? QStringLiteral("PHP")
                          : jezyk == QLatin1String("HTML 5") ? QStringLiteral("HTML 5")
                                                             : QStringLiteral("HTML");
    okno.tryb_xhtml = xhtml ? 1 : 0;
    okno.tryb_html5 = jezyk.endsWith(QLatin1String("HTML 5")) ? 1 : 0;
    // Goes before the ">" of a tag without content. The XHTML cases depend on it for endings such
    // as alt="" /> and value="0" />, while in the other languages it is empty.
    okno.zamkniecie_znacznika_pustego = xhtml ? QStringLiteral(" /") : QString();
    // Set together with the fields, so the status bar never names one language while the flags
    // hold another.
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: ") + jezyk);
}

// The editor's text with "|" at the caret.
QString stan(TSynEdit *e)
{
    // Works on a copy, so the document stays as it was. With the text "abc" and the caret at 2 the
    // result is "ab|c", which lets one comparison check both text and caret.
    QString t = e->Text();
    return t.insert(e->CaretPos(), QLatin1Char('|'));
}

} // namespace

// Qt Test calls initTestCase once, then init, the case and cleanup for each case or data row, in
// the order of declaration. The dialogs keep some values between openings, so the order of the
// cases matters in places.
class TestOkna : public QObject {
    Q_OBJECT
    test::Stanowisko s;
    // Fetched again by init for each case and owned by the window, so it is not deleted here.
    TSynEdit *e = nullptr;
    // The handlers that were active before the test, returned when its own are installed and put
    // back by cleanupTestCase.
    platform::ObslugaDialogu stara;
    platform::ObslugaWyboruPliku stary_wybor;
    // What each shown dialog does; its object name is recorded.
    std::function<void(QDialog *)> w_oknie;
    // Filled before w_oknie runs. A command that is refused before its dialog is shown therefore
    // leaves the list empty, which is how the cases prove that nothing opened.
    QStringList pokazane;
    // Whether the dialog was still visible when w_oknie had finished. False means that its own
    // button closed it, since the handler hides it only after this is read.
    bool otwarte_po = false;
    // The file dialog's answers, in turn; empty: Cancel.
    QStringList pliki;
    // Each request is recorded before its answer is chosen, so title, filter and filter index can
    // be checked for a cancelled pick too.
    QList<platform::ZapytanieOPlik> zapytania;
    int indeks_wyboru = 1;

    // A failed QVERIFY returns from this helper only. The calling case is marked as failed but
    // goes on with its next line.
    void uruchom(const char *obsluga) { QVERIFY(s.okno->uruchom(QString::fromLatin1(obsluga))); }

    // Makes an empty file, with its folders, inside the test's directory and returns the path.
    // Cases that need the file to be absent, or to have real content, take s.katalog.filePath
    // instead.
    QString sciezka(const QString &nazwa)
    {
        const QString p = s.katalog.filePath(nazwa);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        // Opening for writing truncates, so a file that already exists is left alone and keeps its
        // content.
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.close();
        return p;
    }

private slots:
    void initTestCase()
    {
        s.przygotuj();
        // Stands in for running a dialog modally: it shows the dialog, lets w_oknie act on it at
        // once and returns the result, without waiting for a user.
        stara = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            pokazane << d->objectName();
            // Set before showing, so a dialog that w_oknie neither accepts nor rejects counts as
            // cancelled, and a result left from an earlier opening of the same dialog cannot be
            // taken for a new one.
            d->setResult(QDialog::Rejected);
            d->show();
            if (w_oknie)
                w_oknie(d);
            otwarte_po = d->isVisible();
            const int wynik = d->result();
            // Also hides a dialog that refused its input and stayed open; otherwise it would still
            // be on screen for the next command.
            d->hide();
            return wynik;
        });
        // Answers each file request from the front of pliki. The filter index is returned for a
        // cancelled request as well.
        stary_wybor = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            zapytania << z;
            platform::WyborPliku w;
            if (!pliki.isEmpty()) {
                const QString p = pliki.takeFirst();
                // An empty string in the queue cancels just that one request. With {QString(),
                // cel} the first pick is cancelled and the second returns cel.
                w.ok = !p.isEmpty();
                if (w.ok)
                    w.pliki << p;
            }
            w.indeks_filtra = indeks_wyboru;
            return w;
        });
    }
    void cleanupTestCase()
    {
        // The window is closed while the hooks are still in place, so anything it might show on
        // closing goes through them and cannot wait for a user. Only then do the earlier handlers
        // return.
        s.zamknij();
        platform::ustaw_obsluge_dialogow(stara);
        platform::ustaw_obsluge_wyboru_pliku(stary_wybor);
    }
    // One window for every case: the dialogs reset their fields at each
    // opening; what the cases set outside them is put back here.
    void init()
    {
        // "1" is the state in which the standards question is asked. Cases that only care about
        // the dialog itself write "0" after this to get straight to it.
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("1"));
        test::zapisz_ustawienie("Kody kolorów w formacie RGB", QStringLiteral("0"));
        // The window is created for the first case and reused by the later ones. The messages are
        // cleared after this step, so those from opening the window are not counted in a case.
        if (!s.okno)
            s.otworz();
        s.komunikaty->wyczysc();
        e = s.okno->aktywny_edytor();
        // tylko_do_odczytu leaves the editor read-only, so this is undone before the text is
        // emptied.
        e->setReadOnly(false);
        e->setTextAll(QString());
        // An untitled document has no folder from which a relative address could be worked out.
        // Cases that expect relative addresses set a path under www first.
        s.okno->biezacy_plik = QStringLiteral("Bez nazwy");
        s.okno->ustawienia.adres_email.clear();
        // Cases that choose no language of their own run in HTML 4, and their expected markup
        // relies on that, for example on tags without " /".
        ustaw_jezyk_okna(*s.okno, QStringLiteral("HTML 4"));
        // With no action set, the handler only records the dialog and reports it as rejected,
        // which is enough for the cases that check whether a dialog opens at all.
        w_oknie = nullptr;
        pokazane.clear();
        pliki.clear();
        zapytania.clear();
        indeks_wyboru = 1;
    }
    // Runs after a failed case too, so the comparison that wideo replaces, which answers false for
    // every pair of paths, cannot reach the next case.
    void cleanup() { odsylacze::ustaw_porownanie_systemow_plikow({}); }

    // --- the commands as a whole -------------------------------------------------

    void obslugi_zwiazane()
    {
        const QStringList wolne = s.okno->rejestr.niezwiazane(s.okno->uzyte_obslugi());
        // Checks only the commands listed in obslugi; other unbound handlers of the window do not
        // fail the case. The name is passed as the message, so a failure tells which one is
        // missing.
        for (const char *n : obslugi)
            QVERIFY2(!wolne.contains(QLatin1String(n)), n);
    }

    void tylko_do_odczytu_data()
    {
        QTest::addColumn<QString>("obsluga");
        for (const char *n : obslugi)
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void tylko_do_odczytu()
    {
        QFETCH(QString, obsluga);
        // HTML 5 is chosen on purpose: here the frames command would be refused and marquee would
        // ask its question. As the only message expected is the read-only one, that check has to
        // come before the language gates and the questions.
        ustaw_jezyk_okna(*s.okno, QStringLiteral("HTML 5"));
        e->setTextAll(QStringLiteral("abc"));
        e->setReadOnly(true);
        QVERIFY(s.okno->uruchom(obsluga));
        QCOMPARE(s.komunikaty->teksty(), QStringList(odmowa_odczytu));
        QVERIFY(pokazane.isEmpty());
        QCOMPARE(e->Text(), QStringLiteral("abc"));
    }

    void bramki_html5_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("okno");
        const QString tylko = QStringLiteral("Dostępne tylko w HTML 5 i PHP z HTML 5.");
        const QString nie = QStringLiteral("Niedostępne w HTML 5.");
        // The plain literals may go into QString columns because QTestData converts const char *
        // to QString. Each row fills either the message or the dialog name, never both.
        QTest::newRow("frames in HTML 5") << "MenuItem273Click" << "HTML 5" << nie << "";
        QTest::newRow("frames in PHP with HTML 5") << "MenuItem273Click" << "PHP z HTML 5" << nie << "";
        QTest::newRow("video in HTML 4") << "MenuItem496Click" << "HTML 4" << tylko << "";
        QTest::newRow("audio in XHTML") << "MenuItem495Click" << "XHTML" << tylko << "";
        QTest::newRow("video in PHP with HTML 5") << "MenuItem496Click" << "PHP z HTML 5" << "" << "Form47";
        QTest::newRow("audio in HTML 5") << "MenuItem495Click" << "HTML 5" << "" << "Form48";
    }
    void bramki_html5()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, jezyk);
        QFETCH(QString, komunikat);
        QFETCH(QString, okno);
        ustaw_jezyk_okna(*s.okno, jezyk);
        QVERIFY(s.okno->uruchom(obsluga));
        // Both lists are compared whole. A gate that gave its message and still opened the dialog
        // would fail, as would a dialog that opened with an extra message.
        QCOMPARE(s.komunikaty->teksty(), komunikat.isEmpty() ? QStringList() : QStringList(komunikat));
        QCOMPARE(pokazane, okno.isEmpty() ? QStringList() : QStringList(okno));
    }

    // The standards question: asked only under "1" and where the document lacks the markup.
    void pytania_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("ustawienie");
        QTest::addColumn<QString>("pytanie");  // its start, empty: none
        QTest::addColumn<QString>("okno");
        // Only the beginning of each question is kept, because the check uses startsWith; the rest
        // of the wording can change without touching the table.
        const QString marquee = QStringLiteral("Znacznika 'marquee' nie ma");
        const QString embed = QStringLiteral("Zostanie użyty znacznik 'embed'");
        const QString ramki = QStringLiteral("Definicji ramek można używać");
        QTest::newRow("marquee 1") << "MenuItem489Click" << "HTML 5" << "1" << marquee << "Form44";
        QTest::newRow("marquee 0") << "MenuItem489Click" << "HTML 4" << "0" << "" << "Form44";
        QTest::newRow("frames 1") << "MenuItem273Click" << "XHTML" << "1" << ramki << "Form12";
        QTest::newRow("frames 0") << "MenuItem273Click" << "HTML 4" << "0" << "" << "Form12";
        QTest::newRow("flash 1") << "MenuItem214Click" << "HTML 4" << "1" << embed << "Form20";
        // Flash and player ask about 'embed' in HTML 4 but not in HTML 5, even with the setting at
        // "1". The marquee row above shows the opposite: its question is asked in HTML 5 too.
        QTest::newRow("flash 1 in HTML 5") << "MenuItem214Click" << "HTML 5" << "1" << "" << "Form20";
        QTest::newRow("flash 0") << "MenuItem214Click" << "XHTML" << "0" << "" << "Form20";
        QTest::newRow("player 1") << "MenuItem232Click" << "PHP z HTML 4" << "1" << embed << "Form21";
        QTest::newRow("player 1 in PHP with HTML 5") << "MenuItem232Click" << "PHP z HTML 5" << "1" << ""
                                                     << "Form21";
        QTest::newRow("player 0") << "MenuItem232Click" << "HTML 4" << "0" << "" << "Form21";
    }
    void pytania()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, jezyk);
        QFETCH(QString, ustawienie);
        QFETCH(QString, pytanie);
        QFETCH(QString, okno);
        // Written after init, whose "1" it replaces for the rows with "0".
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                ustawienie);
        ustaw_jezyk_okna(*s.okno, jezyk);
        // No: the dialog stays closed.
        s.komunikaty->odpowiadaj({platform::IDNO});
        QVERIFY(s.okno->uruchom(obsluga));
        // For rows without a question the queued No must stay unused: the dialog opens although No
        // was waiting.
        if (pytanie.isEmpty()) {
            QVERIFY(s.komunikaty->teksty().isEmpty());
            QCOMPARE(pokazane, QStringList(okno));
            // Where nothing is asked, the answer field still has to read Yes, so code that looks
            // at it afterwards goes on as if the user had agreed.
            QCOMPARE(s.okno->odpowiedz_komunikatu, int(platform::IDYES));
            return;
        }
        QCOMPARE(s.komunikaty->teksty().size(), 1);
        QVERIFY(s.komunikaty->ostatni().tekst.startsWith(pytanie));
        QCOMPARE(s.komunikaty->ostatni().flagi, platform::MB_YESNO | platform::MB_ICONWARNING);
        QVERIFY(pokazane.isEmpty());
        // Yes: it opens.
        s.komunikaty->odpowiadaj({platform::IDYES});
        QVERIFY(s.okno->uruchom(obsluga));
        // One entry after two runs: the run answered No added nothing and the run answered Yes
        // added the dialog.
        QCOMPARE(pokazane, QStringList(okno));
    }

    // --- link --------------------------------------------------------------------------

    void odsylacz()
    {
        // Three forms of a label: a quoted name, an unquoted one in upper case, and an id on
        // another element. The document order is top, dol, menu, which differs from the order
        // expected in the list.
        e->setTextAll(QStringLiteral("<a name=\"top\">t</a>\r\n<A NAME=dol>\r\n<div id=\"menu\">Ala</div>"));
        e->setSelection(int(e->Text().indexOf(QLatin1String("Ala"))), int(e->Text().indexOf(QLatin1String("Ala"))) + 3);
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm10 *>(d);
            QVERIFY(f);
            QCOMPARE(f->Edit1->text(), QStringLiteral("Ala"));
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("http://"));
            // Twelve fixed entries at rows 0 to 11 and three labels make 15. The labels are
            // sorted, so "#dol" is at row 12 and "#top" at 14, which leaves row 13 for the id
            // "menu".
            QCOMPARE(f->ComboBox2->count(), 15);
            QCOMPARE(f->ComboBox2->itemText(0), QStringLiteral("http://"));
            QCOMPARE(f->ComboBox2->itemText(12), QStringLiteral("#dol"));
            QCOMPARE(f->ComboBox2->itemText(14), QStringLiteral("#top"));
            QCOMPARE(f->ComboBox2->maxVisibleItems(), 20);
            // A bare prefix is refused and the dialog stays.
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Nie wpisano adresu URL lub etykiety."));
            QVERIFY(f->isVisible());
            f->ComboBox2->setEditText(QStringLiteral("#top"));
            f->ComboBox1->setEditText(QStringLiteral("_top"));
            f->Edit2->setText(QStringLiteral("k\""));
            // The "_top" target raises a question about the 'target' attribute. No does not cancel
            // the link: it is inserted without that attribute, as the expected text below shows.
            s.komunikaty->odpowiadaj({platform::IDNO});
            f->Button1->click();
        };
        uruchom("MenuItem15Click");
        QVERIFY(!otwarte_po);
        QVERIFY(s.komunikaty->ostatni().tekst.startsWith(QStringLiteral("Atrybutu okna docelowego 'target'")));
        // The link replaces the selected "Ala" and the caret ends behind it. The quote typed in
        // the class field comes out as &quot;, so it cannot end the attribute early.
        QVERIFY(stan(e).endsWith(QStringLiteral("<div id=\"menu\"><a href=\"#top\" class=\"k&quot;\">Ala</a>|</div>")));

        // Opened again: the labels are listed once, the fields start afresh.
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm10 *>(d);
            // Still 15: the link inserted before adds an href but no label, and the entries of the
            // first opening are not added a second time.
            QCOMPARE(f->ComboBox2->count(), 15);
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("http://"));
            QVERIFY(f->Edit2->text().isEmpty());
            QVERIFY(f->ComboBox1->currentText().isEmpty());
        };
        uruchom("MenuItem15Click");
    }

    void odsylacz_z_plikiem_i_obrazkiem()
    {
        // The document's folder www is the base for the addresses below, so www/dok/a b.pdf is
        // expected as dok/a%20b.pdf, with the space encoded.
        s.okno->biezacy_plik = sciezka(QStringLiteral("www/index.html"));
        const QString cel = sciezka(QStringLiteral("www/dok/a b.pdf"));
        const QString obraz = s.katalog.filePath(QStringLiteral("www/img/logo.png"));
        QDir().mkpath(QFileInfo(obraz).absolutePath());
        // A real picture, as its size is read back: 120 by 60 has to turn up as width and height.
        // The file zepsuty.png made below is empty and cannot be read as a picture.
        QImage(120, 60, QImage::Format_RGB32).save(obraz);
        const QString zepsuty = sciezka(QStringLiteral("www/img/zepsuty.png"));
        ustaw_jezyk_okna(*s.okno, QStringLiteral("XHTML"));
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm10 *>(d);
            pliki = {QString(), cel};
            f->BitBtn1Click();  // cancelled
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("http://"));
            f->BitBtn1Click();
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("dok/a%20b.pdf"));
            QCOMPARE(zapytania.last().tytul, QStringLiteral("Wybierz plik"));
            // A picture that cannot be read goes in without a size.
            pliki = {zepsuty};
            f->BitBtn2Click();
            QCOMPARE(f->Edit4->text(), QStringLiteral("img/zepsuty.png"));
            QVERIFY(f->atrybuty_rozmiaru_grafiki.isEmpty());
            pliki = {obraz};
            // Link text and picture exclude each other. Typing text empties the picture field, and
            // choosing a picture a few lines on empties the text.
            f->Edit1->setText(QStringLiteral("x"));
            QVERIFY(f->Edit4->text().isEmpty());
            f->BitBtn2Click();
            QVERIFY(f->Edit1->text().isEmpty());
            QCOMPARE(f->Edit4->text(), QStringLiteral("img/logo.png"));
            QCOMPARE(f->atrybuty_rozmiaru_grafiki, QStringLiteral("width=\"120\" height=\"60\" "));
            f->Button1->click();
        };
        uruchom("MenuItem15Click");
        // With a picture and no text the caret lands inside the empty alt, ready for a
        // description. The size attributes come from the file and the " />" from XHTML.
        QCOMPARE(stan(e), QStringLiteral("<a href=\"dok/a%20b.pdf\"><img src=\"img/logo.png\" "
                                         "style=\"border: 0\" width=\"120\" height=\"60\" alt=\"|\" /></a>"));
        // The unreadable picture must not raise a message either; it only goes in without its
        // size.
        QVERIFY(s.komunikaty->teksty().isEmpty());
    }

    void odsylacz_z_panelu_plikow()
    {
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm10 *>(d);
            QCOMPARE(f->ComboBox2->currentText(), QStringLiteral("img/a%20b.png"));
            QVERIFY(!kreatory_odsylaczy(*s.okno).wywolanie_z_panelu_plikow);
        };
        otworz_odsylacz_z_adresem(*s.okno, QStringLiteral("img/a%20b.png"));
        QCOMPARE(pokazane, QStringList(QStringLiteral("Form10")));
        QVERIFY(!kreatory_odsylaczy(*s.okno).wywolanie_z_panelu_plikow);
        w_oknie = [&](QDialog *d) {
            QCOMPARE(static_cast<TForm10 *>(d)->ComboBox2->currentText(), QStringLiteral("http://"));
        };
        uruchom("MenuItem15Click");
    }

    // --- mailto link --------------------------------------------------------------------

    void pocztowy()
    {
        s.okno->ustawienia.adres_email = QStringLiteral("ja@marlune.pl");
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm6 *>(d);
            QVERIFY(f);
            // Used recipients stay in this list as long as the window lives. The count of one
            // holds because edycja_w_oknie, which enters the same address, is declared later and
            // so runs after this case.
            QCOMPARE(f->ComboBox1->count(), 1);
            QCOMPARE(f->ComboBox2->itemText(0), QStringLiteral("ja@marlune.pl"));
            QVERIFY(f->ComboBox1->currentText().isEmpty());
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Nie wpisano adresu e-mail odbiorcy wiadomości."));
            QCOMPARE(s.komunikaty->ostatni().flagi, platform::MB_OK | platform::MB_ICONERROR);
            f->ComboBox1->setEditText(QStringLiteral("a@b.pl"));
            f->ComboBox3->setEditText(QStringLiteral("zle"));
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst,
                     QStringLiteral("Niepoprawny adres e-mail odbiorcy ukrytej kopii wiadomości."));
            // The field at fault should get the focus, but offscreen the window may not be active
            // and then no widget has it. The focus is therefore required only of an active window.
            QVERIFY(f->ComboBox3->hasFocus() || !f->isActiveWindow());
            QVERIFY(f->isVisible());
            f->ComboBox3->setEditText(QString());
            f->Edit3->setText(QStringLiteral("Ala & kot"));
            f->Memo1->setPlainText(QStringLiteral("a\nb"));
            f->Button1->click();
        };
        uruchom("MenuItem60Click");
        // Spaces and the & of the subject are percent-encoded, and the line break of the body
        // becomes %0D%0A. The & that separates subject from body is written &amp;, as it stands in
        // an attribute. Without link text the caret is left between the tags.
        QCOMPARE(stan(e), QStringLiteral("<a href=\"mailto:a@b.pl?subject=Ala%20%26%20kot&amp;body=a%0D%0Ab\">|</a>"));
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm6 *>(d);
            // The address just used is now first in the recipients' list, while the list with the
            // user's own address still has one entry, so that address was not added twice.
            QCOMPARE(f->ComboBox1->count(), 2);
            QCOMPARE(f->ComboBox1->itemText(0), QStringLiteral("a@b.pl"));
            QCOMPARE(f->ComboBox2->count(), 1);
            QVERIFY(f->Edit3->text().isEmpty());
            QVERIFY(f->Memo1->toPlainText().isEmpty());
        };
        uruchom("MenuItem60Click");
    }

    // --- anchor and badge -----------------------------------------------------------------

    void etykieta_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("wynik");
        // HTML 4 marks the anchor with name, XHTML and HTML 5 with id; PHP follows the HTML
        // version it is combined with.
        QTest::newRow("HTML 4") << "HTML 4" << "<p><a name=\"n&amp;1\">&lt;b&gt;</a>|</p>";
        QTest::newRow("PHP with HTML 4") << "PHP z HTML 4" << "<p><a name=\"n&amp;1\">&lt;b&gt;</a>|</p>";
        QTest::newRow("XHTML") << "XHTML" << "<p><a id=\"n&amp;1\">&lt;b&gt;</a>|</p>";
        QTest::newRow("PHP with HTML 5") << "PHP z HTML 5" << "<p><a id=\"n&amp;1\">&lt;b&gt;</a>|</p>";
    }
    void etykieta()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, wynik);
        ustaw_jezyk_okna(*s.okno, jezyk);
        e->setTextAll(QStringLiteral("<p><b></p>"));
        // In "<p><b></p>" the positions 3 to 6 hold "<b>". The dialog shows it as it is, and only
        // the inserted text has it escaped as &lt;b&gt;.
        e->setSelection(3, 6);
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm17 *>(d);
            QVERIFY(f);
            QCOMPARE(f->Edit2->text(), QStringLiteral("<b>"));
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Nie podano nazwy etykiety."));
            f->Edit1->setText(QStringLiteral("n&1"));
            f->Button1->click();
        };
        uruchom("MenuItem286Click");
        QCOMPARE(stan(e), wynik);
    }

    // --- the selection shown in a field ---------------------------------------------------

    // The link, mail link and label dialogs show the selection in a field
    // and put their text in its place. A screen reader edits the document
    // while the dialog is open (its editable text passes the dialog):
    // inside the selected text, or the whole text away. The edit is refused
    // and the editor tells it it is read-only meanwhile, so the dialog's
    // text goes in place of the selection it showed, as without the edit;
    // one "Cofnij" takes back that and nothing else, and the tab's mark
    // follows what the document holds.
    void edycja_w_oknie_data()
    {
        QTest::addColumn<QString>("okno");
        QTest::addColumn<bool>("usuniecie");
        // Four ways in with two kinds of edit give eight rows. The last way opens the link dialog
        // from the Files tab, so its value is the dialog's name plus a description, and the case
        // takes the first word as the name.
        for (const char *o : {"Form10", "Form6", "Form17", "Form10 z panelu plików"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, wstawienie").arg(QLatin1String(o))))
                << QString::fromLatin1(o) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, usunięcie całego tekstu").arg(QLatin1String(o))))
                << QString::fromLatin1(o) << true;
        }
    }
    void edycja_w_oknie()
    {
        QFETCH(QString, okno);
        QFETCH(bool, usuniecie);
        const QString przed = QStringLiteral("<p>Ala ma kota</p>");
        const int od = 7, do_ = 9; // "ma"
        test::Czytnik czytnik;
        // Counters kept outside the dialog's action: edits the editor accepted, and the times it
        // reported itself as read-only. The case expects 0 and 1.
        int przyjete = 0, odmowy = 0;
        // Off in the first run of polecenie, which gives the reference text, and on in the second,
        // which must give the same text.
        bool czytnik_pisze = false;
        QString pole;
        w_oknie = [&](QDialog *d) {
            if (czytnik_pisze)
                test::w_petli_okna([&] {
                    // Position od + 1 is 8, between the two letters of "ma". An edit accepted
                    // there would change the very text the dialog is about to replace.
                    przyjete += usuniecie ? czytnik.usun(e, 0, int(e->Text().size()))
                                          : czytnik.wstaw(e, od + 1, QStringLiteral("XYZ"));
                    odmowy += czytnik.tylko_do_odczytu(e);
                    // Checked while the dialog is still open: a refused edit must leave no trace
                    // in the text, in the modified flag or in the star on the tab.
                    QCOMPARE(e->Text(), przed);
                    QVERIFY(!e->Modified());
                    QVERIFY(!s.okno->PageControl1->tabText(0).startsWith(u'*'));
                });
            if (auto *f = qobject_cast<TForm10 *>(d)) {
                pole = f->Edit1->text();
                if (!okno.contains(QLatin1String("panelu")))
                    f->ComboBox2->setEditText(QStringLiteral("http://marlune.pl/"));
                f->Button1->click();
            } else if (auto *f = qobject_cast<TForm6 *>(d)) {
                pole = f->Edit1->text();
                f->ComboBox1->setEditText(QStringLiteral("a@b.pl"));
                f->Button1->click();
            } else if (auto *f = qobject_cast<TForm17 *>(d)) {
                pole = f->Edit2->text();
                f->Edit1->setText(QStringLiteral("n"));
                f->Button1->click();
            }
        };
        // One full run from a fresh, unmodified document: select "ma", open the dialog by the way
        // named in the row, then check that it showed the selection, closed itself and changed the
        // document.
        auto polecenie = [&] {
            e->setTextAll(przed);
            e->setModified(false);
            e->setSelection(od, do_);
            // The tab's mark may follow the document with a delay, so the case waits for the star
            // to go. The caption taken next is then the bare one, and the star can be expected in
            // front of it at the end.
            QTRY_VERIFY(!s.okno->PageControl1->tabText(0).startsWith(u'*'));
            const QString podpis = s.okno->PageControl1->tabText(0);
            pokazane.clear();
            if (okno == QLatin1String("Form10"))
                uruchom("MenuItem15Click");
            else if (okno == QLatin1String("Form6"))
                uruchom("MenuItem60Click");
            else if (okno == QLatin1String("Form17"))
                uruchom("MenuItem286Click");
            else
                otworz_odsylacz_z_adresem(*s.okno, QStringLiteral("dok.html"));
            QCOMPARE(pokazane, QStringList(okno.section(QLatin1Char(' '), 0, 0)));
            QCOMPARE(pole, QStringLiteral("ma"));
            QVERIFY(!otwarte_po);
            QVERIFY(e->Modified());
            QTRY_COMPARE(s.okno->PageControl1->tabText(0), QStringLiteral("*") + podpis);
        };
        // What the dialog puts in without a screen reader.
        polecenie();
        const QString po = stan(e);
        QVERIFY2(po.contains(QLatin1String(">ma<")), qPrintable(po));

        czytnik_pisze = true;
        polecenie();
        QCOMPARE(przyjete, 0);
        QCOMPARE(odmowy, 1);
        // Text and caret are the same as in the run without the reader, so the attempted edit did
        // not shift the place of insertion.
        QCOMPARE(stan(e), po);
        e->undo();
        QCOMPARE(e->Text(), przed);
        // After a single undo nothing is left to take back: the dialog's insertion was one step,
        // and the refused edit added none.
        QVERIFY(!e->isUndoAvailable());
        QVERIFY(!e->Modified());
        QTRY_VERIFY(!s.okno->PageControl1->tabText(0).startsWith(u'*'));
        // The dialog closed, the document takes edits again.
        QVERIFY(!e->ReadOnly());
        QVERIFY(!czytnik.tylko_do_odczytu(e));
        // The same reader can write now. This shows that the earlier refusal came from the open
        // dialog and not from a reader that cannot edit at all.
        QVERIFY(czytnik.wstaw(e, 0, QStringLiteral("XYZ")));
        QCOMPARE(e->Text(), QStringLiteral("XYZ") + przed);
    }

    void status()
    {
        auto wpisz = [&](const QString &id, bool wstaw) {
            // Copies id and wstaw, because this inner function runs only when the command opens
            // the dialog, after wpisz has returned.
            w_oknie = [=](QDialog *d) {
                auto *f = static_cast<TForm11 *>(d);
                f->Edit1->setText(id);
                if (wstaw)
                    f->Button1->click();
                else
                    f->reject();
            };
        };
        wpisz(QString(), true);
        uruchom("MenuItem268Click");
        QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Nie podano identyfikatora użytkownika."));
        // The dialog is rejected, yet the number has to be remembered. The next command stores
        // another number for a second messenger, and the later openings check that each gets its
        // own back: 123 for GG and 456 for ICQ.
        wpisz(QStringLiteral("123"), false);
        uruchom("MenuItem268Click");
        wpisz(QStringLiteral("456"), false);
        uruchom("MenuItem270Click");
        QString tytul, pole;
        // Serves both commands that follow; title and field are noted before the button closes the
        // dialog.
        w_oknie = [&](QDialog *d) {
            tytul = d->windowTitle();
            pole = static_cast<TForm11 *>(d)->Edit1->text();
            static_cast<TForm11 *>(d)->Button1->click();
        };
        uruchom("MenuItem268Click");
        QCOMPARE(tytul, QStringLiteral("Status komunikatora GG"));
        QCOMPARE(pole, QStringLiteral("123"));
        QCOMPARE(e->Text(), odsylacze::tekst_statusu(0, QStringLiteral("123"), QString()));
        uruchom("MenuItem270Click");
        QCOMPARE(tytul, QStringLiteral("Status komunikatora ICQ"));
        QCOMPARE(pole, QStringLiteral("456"));
    }

    // --- frameset and marquee --------------------------------------------------------------

    void ramki()
    {
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        // A selection made backwards: the block starts where the selection does.
        e->setTextAll(QStringLiteral("    xyz\r\n"));
        e->setSelection(7, 4);
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm12 *>(d);
            QVERIFY(f);
            QVERIFY(f->RadioButton[0]->isChecked());
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("automatycznie"));
            QVERIFY(f->CheckBox1->isChecked());
            // The pictures act as labels: a click on picture 2 has to select radio button 2.
            QTest::mouseClick(f->Image[2], Qt::LeftButton);
            QVERIFY(f->RadioButton[2]->isChecked());
            f->ComboBox1->setCurrentIndex(2);
            f->CheckBox1->setChecked(false);
            f->Button1->click();
        };
        uruchom("MenuItem273Click");
        // The selected "xyz" is replaced, and the lines after the first get the four spaces that
        // stood before it. The caret is put in front of the first size in rows, and the last line
        // break is the document's own.
        QCOMPARE(stan(e), QStringLiteral(
            "    <frameset rows=\"|20%,*%\">\r\n"
            "      <frame name=\"gorna\" src=\"gorna.html\" scrolling=\"no\">\r\n"
            "      <frame name=\"glowna\" src=\"glowna.html\" scrolling=\"no\">\r\n"
            "      <noframes>\r\n        \r\n      </noframes>\r\n    </frameset>\r\n"));
        // Every opening starts from the defaults.
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm12 *>(d);
            QVERIFY(f->RadioButton[0]->isChecked());
            QCOMPARE(f->ComboBox1->currentIndex(), 0);
            QVERIFY(f->CheckBox1->isChecked());
        };
        uruchom("MenuItem273Click");
    }

    void marquee()
    {
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        e->setTextAll(QStringLiteral("<p>abc</p>"));
        e->setSelection(3, 6);
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm44 *>(d);
            QVERIFY(f);
            // The number of repeats can be edited only while CheckBox1 is ticked.
            QVERIFY(!f->SpinEdit1->isEnabled());
            f->CheckBox1->setChecked(true);
            QVERIFY(f->SpinEdit1->isEnabled());
            f->SpinEdit1->setValue(3);
            // Ticked and cleared again, it must leave nothing in the markup; the expected tag has
            // only loop and the style.
            f->CheckBox3->setChecked(true);
            f->CheckBox3->setChecked(false);
            f->ColorBox1->setSelected(0x800000);
            // The typed code counts over the colour picked before it: although that colour is set,
            // "#00" is refused and the dialog stays open.
            f->Edit9->setText(QStringLiteral("#00"));
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Niepoprawny kod koloru."));
            QVERIFY(f->isVisible());
            f->Edit9->setText(QStringLiteral("#000080"));
            f->Button1->click();
        };
        uruchom("MenuItem489Click");
        // The selected "abc" is not kept as the content of the element: the caret stands between
        // empty tags. One undo then has to bring it back.
        QCOMPARE(stan(e), QStringLiteral(
            "<p><marquee loop=\"3\" style=\"background-color: #000080\">|</marquee></p>"));
        e->undo();
        QCOMPARE(e->Text(), QStringLiteral("<p>abc</p>"));
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm44 *>(d);
            QVERIFY(!f->CheckBox1->isChecked());
            QCOMPARE(f->SpinEdit1->value(), 1);
            // The dialog returns to its defaults at the next opening, and clNone stands for no
            // colour picked.
            QCOMPARE(f->ColorBox1->Selected(), marlune::clNone);
            QVERIFY(f->Edit9->text().isEmpty());
        };
        uruchom("MenuItem489Click");
    }

    // --- Flash and media player -----------------------------------------------------------------

    void flash()
    {
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        s.okno->biezacy_plik = sciezka(QStringLiteral("www/index.html"));
        const QString film = sciezka(QStringLiteral("www/f/a b.swf"));
        // Two spaces before the caret set the indentation: the closing tag is expected with two
        // and the nested param with four.
        e->setTextAll(QStringLiteral("  "));
        e->setCaretPos(2);
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm20 *>(d);
            QVERIFY(f);
            QVERIFY(f->FileNameEdit1->text().isEmpty());
            QVERIFY(!f->ComboBox1->isEnabled());
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Nie podano nazwy pliku."));
            pliki = {film};
            f->FileNameEdit1->wybierz();
            QCOMPARE(f->FileNameEdit1->text(), QStringLiteral("f/a%20b.swf"));
            QCOMPARE(zapytania.last().filtr, QStringLiteral("Pliki multimedialne Flash (*.swf)|*.swf"));
            QCOMPARE(zapytania.last().tytul, QStringLiteral("Wstawianie obiektu multimedialnego Flash"));
            f->CheckBox2->setChecked(true);
            f->Button1->click();
        };
        uruchom("MenuItem214Click");
        const QStringList linie = e->Text().split(QStringLiteral("\r\n"));
        // Exactly five pieces also means that no line break was added after the closing tag; one
        // more would give a sixth, empty piece.
        QCOMPARE(linie.size(), 5);
        QCOMPARE(linie[1], QStringLiteral("    <param name=\"movie\" value=\"f/a%20b.swf\">"));
        QVERIFY(linie[3].contains(QStringLiteral("quality=\"high\"")));
        QCOMPARE(linie[4], QStringLiteral("  </object>"));

        // A typed absolute path of an existing file gets file:///, a typed
        // address stays as typed.
        for (const QString &wpisany : {film, QStringLiteral("http://host/a.swf")}) {
            e->setTextAll(QString());
            w_oknie = [&](QDialog *d) {
                auto *f = static_cast<TForm20 *>(d);
                f->FileNameEdit1->setText(wpisany);
                f->Button1->click();
            };
            uruchom("MenuItem214Click");
            QVERIFY2(e->Text().contains(QStringLiteral("value=\"")
                                        + (wpisany == film ? QStringLiteral("file://")
                                                                 + QString(film).replace(QLatin1Char(' '), QLatin1String("%20"))
                                                           : wpisany)
                                        + QLatin1Char('"')),
                     qPrintable(e->Text()));
        }
    }

    void flash_z_panelu_plikow()
    {
        const QString film = sciezka(QStringLiteral("a.swf"));
        // Untitled: the warning comes while the dialog opens; Cancel closes it.
        s.komunikaty->odpowiadaj({platform::IDYES, platform::IDCANCEL});
        otworz_flash_z_plikiem(*s.okno, film);
        // The second answer, Cancel, arrives before the dialog reaches the handler, so no name was
        // recorded even though the command had got past the question about 'embed'.
        QVERIFY(pokazane.isEmpty());
        QCOMPARE(s.komunikaty->teksty().size(), 2);
        QVERIFY(s.komunikaty->teksty()[0].startsWith(QStringLiteral("Zostanie użyty znacznik 'embed'")));
        // Cleared on the cancelled way too; if it stayed set, the next menu command would be taken
        // for a call from the Files tab.
        QVERIFY(!kreatory_odsylaczy(*s.okno).wywolanie_z_panelu_plikow);
        s.komunikaty->odpowiadaj({platform::IDYES, platform::IDOK});
        w_oknie = [&](QDialog *d) {
            QCOMPARE(static_cast<TForm20 *>(d)->FileNameEdit1->text(), QStringLiteral("file://") + film);
        };
        otworz_flash_z_plikiem(*s.okno, film);
        QCOMPARE(pokazane, QStringList(QStringLiteral("Form20")));
        // The path itself is still stored after the dialog closes. Only the cleared flag keeps it
        // out of the field when the command next comes from the menu.
        QCOMPARE(kreatory_odsylaczy(*s.okno).plik_z_panelu_plikow, film);
        // From the menu the field is empty again.
        s.komunikaty->odpowiadaj({platform::IDYES});
        w_oknie = [&](QDialog *d) { QVERIFY(static_cast<TForm20 *>(d)->FileNameEdit1->text().isEmpty()); };
        uruchom("MenuItem214Click");
    }

    void odtwarzacz_z_panelu_plikow()
    {
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        ustaw_jezyk_okna(*s.okno, QStringLiteral("XHTML"));
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm21 *>(d);
            QVERIFY(f);
            QCOMPARE(f->FileNameEdit1->text(), QStringLiteral("film.avi"));
            f->Button1->click();
        };
        otworz_odtwarzacz_z_adresem(*s.okno, QStringLiteral("film.avi"), true);
        // The address is needed twice, so a field that filled only one of the places would fail
        // here.
        QCOMPARE(e->Text().count(QStringLiteral("film.avi")), 2);
        QVERIFY(e->Text().contains(QStringLiteral("<param name=\"volume\" value=\"0\" />")));
        // The next opening from the menu: empty field, the video entry of the filter.
        w_oknie = [&](QDialog *d) {
            auto *f = static_cast<TForm21 *>(d);
            QVERIFY(f->FileNameEdit1->text().isEmpty());
            // A cancelled pick is enough, because the request is recorded before it is answered
            // and only its filter and index matter here.
            pliki = {QString()};
            f->FileNameEdit1->wybierz();
        };
        uruchom("MenuItem232Click");
        QCOMPARE(zapytania.last().indeks_filtra, 2);
        QCOMPARE(zapytania.last().filtr, odsylacze::filtr_audio_wideo());
    }

    // A path typed into a media wizard's file field is an absolute path by
    // its first "/", its file there or not yet: the address is file:///.
    void wpisana_sciezka_bezwzgledna_data()
    {
        QTest::addColumn<QString>("obsluga");
        QTest::addColumn<QString>("jezyk");
        QTest::newRow("Audio, wideo <embed>") << "MenuItem232Click" << "HTML 4";
        QTest::newRow("obiekt Flash") << "MenuItem214Click" << "HTML 4";
        QTest::newRow("wideo <video>") << "MenuItem496Click" << "HTML 5";
        QTest::newRow("audio <audio>") << "MenuItem495Click" << "HTML 5";
    }
    void wpisana_sciezka_bezwzgledna()
    {
        QFETCH(QString, obsluga);
        QFETCH(QString, jezyk);
        test::zapisz_ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                                QStringLiteral("0"));
        ustaw_jezyk_okna(*s.okno, jezyk);
        s.okno->biezacy_plik = sciezka(QStringLiteral("www/index.html"));
        // Takes the path without creating anything. The address must be recognised by its form
        // alone, and the check below makes sure that no such file exists.
        const QString film = s.katalog.filePath(QStringLiteral("m/film.mp4"));
        QVERIFY(!QFileInfo::exists(film));
        e->setTextAll(QString());
        w_oknie = [&](QDialog *d) {
            // Generic, since the four dialogs are different types that share only the names of the
            // field and the button used here.
            auto wpisz = [&](auto *f) {
                f->FileNameEdit1->setText(film);
                f->Button1->click();
            };
            if (auto *f20 = qobject_cast<TForm20 *>(d))
                wpisz(f20);
            else if (auto *f21 = qobject_cast<TForm21 *>(d))
                wpisz(f21);
            else if (auto *f47 = qobject_cast<TForm47 *>(d))
                wpisz(f47);
            else if (auto *f48 = qobject_cast<TForm48 *>(d))
                wpisz(f48);
            else
                QFAIL("no media wizard shown");
        };
        // uruchom takes const char *; the temporary byte array lives until the call ends, so the
        // pointer stays valid throughout.
        uruchom(obsluga.toLatin1().constData());
        const QString t = e->Text();
        QVERIFY2(t.contains(QLatin1Char('"') + QStringLiteral("file://") + film + QLatin1Char('"')), qPrintable(t));
        QCOMPARE(t.count(film), t.count(QStringLiteral("file://") + film));
    }

    // --- HTML 5 video and audio ---------------------------------------------------------------

    void wideo()
    {
        ustaw_jezyk_okna(*s.okno, QStringLiteral("HTML 5"));
        s.okno->biezacy_plik = sciezka(QStringLiteral("www/index.html"));
        // The extension is in capitals on purpose: the address keeps "film.MP4", while the type
        // must still come out as video/mp4.
        const QString film = sciezka(QStringLiteral("www/film.MP4"));
        e->setTextAll(QStringLiteral("        "));
        e->setCaretPos(8);
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm47 *>(d);
            QVERIFY(f);
            QVERIFY(f->CheckBox5->isChecked());
            QCOMPARE(f->SpinEdit1->value(), 240);
            QVERIFY(!f->SpinEdit1->isEnabled());
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Nie podano nazwy pliku."));
            // The same name in the second and third field is refused although the first is empty,
            // so the comparison covers the fields that are filled in.
            f->FileNameEdit2->setText(QStringLiteral("b.webm"));
            f->FileNameEdit3->setText(QStringLiteral("b.webm"));
            f->Button1->click();
            QCOMPARE(s.komunikaty->ostatni().tekst, QStringLiteral("Wykryto dwie takie same nazwy plików."));
            QVERIFY(f->FileNameEdit2->Edit->hasFocus() || !f->isActiveWindow());
            // Leaves the second field empty and the third filled. The expected markup therefore
            // has b.webm directly after the film, with no source element for the gap.
            f->FileNameEdit2->clear();
            // Cancel on the warning keeps the field.
            odsylacze::ustaw_porownanie_systemow_plikow([](const QString &, const QString &) { return false; });
            // With the comparison answering false, picking the file raises a warning, and Cancel
            // there must leave the field as it was: empty. Once the default comparison is back,
            // the same pick is accepted.
            s.komunikaty->odpowiadaj({platform::IDCANCEL});
            pliki = {film};
            f->FileNameEdit1->wybierz();
            QVERIFY(f->FileNameEdit1->text().isEmpty());
            QVERIFY(f->isVisible());
            odsylacze::ustaw_porownanie_systemow_plikow({});
            pliki = {film};
            f->FileNameEdit1->wybierz();
            QCOMPARE(f->FileNameEdit1->text(), QStringLiteral("film.MP4"));
            QCOMPARE(zapytania.last().tytul, QStringLiteral("Wstawianie pliku wideo"));
            f->CheckBox6->setChecked(true);
            f->CheckBox4->setChecked(true);
            f->ComboBox1->setCurrentIndex(2);
            f->Button1->click();
        };
        uruchom("MenuItem496Click");
        // The lines follow the eight spaces before the caret, and the sources follow the order of
        // the fields. Width and height are the dialog's starting values, which the case never
        // changed.
        QCOMPARE(stan(e), QStringLiteral(
            "        <video controls=\"controls\" preload=\"none\" width=\"240\" height=\"192\">\r\n"
            "          <source src=\"film.MP4\" type=\"video/mp4\">\r\n"
            "          <source src=\"b.webm\" type=\"video/webm\">\r\n"
            "          Twoja przeglądarka nie obsługuje tagu \"video\".\r\n"
            "        </video>|"));
    }

    void audio_z_panelu_plikow()
    {
        ustaw_jezyk_okna(*s.okno, QStringLiteral("HTML 5"));
        w_oknie = [&](QDialog *d) {
            auto *f = qobject_cast<TForm48 *>(d);
            QVERIFY(f);
            QCOMPARE(f->FileNameEdit1->text(), QStringLiteral("m/a.m4a"));
            QVERIFY(!f->CheckBox1->isChecked());
            f->Button1->click();
        };
        // The last argument chooses the dialog: false opens the audio one here. The address is
        // passed ready for use and goes into the field and the markup unchanged, while the type
        // audio/mp4 is derived from the extension m4a.
        otworz_element_html5_z_adresem(*s.okno, QStringLiteral("m/a.m4a"), false);
        QVERIFY(e->Text().contains(QStringLiteral("<source src=\"m/a.m4a\" type=\"audio/mp4\">")));
        QVERIFY(!kreatory_odsylaczy(*s.okno).wywolanie_z_panelu_plikow);
        w_oknie = [&](QDialog *d) { QVERIFY(static_cast<TForm48 *>(d)->FileNameEdit1->text().isEmpty()); };
        uruchom("MenuItem495Click");
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here as well;
// without it the class's meta-object would be undefined when linking.
MARLUNE_TEST_MAIN(TestOkna)
#include "test_okna.moc"
