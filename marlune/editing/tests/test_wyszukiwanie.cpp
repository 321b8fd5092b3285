// The find, find-next and replace commands with their dialogs, in one
// document and through all open documents.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "Czytnik.h"
#include "PetlaOkna.h"

using namespace marlune;

namespace {
// Shown when a search finds no match at all. NIE_MA_WIECEJ below is for a pass that has already
// found something and then runs out. The tests compare the whole text, line break included, so a
// changed wording in the program has to be changed here too.
const QString NIE_ZNALEZIONO = QStringLiteral("Wyszukiwanie zakończone.\nNie znaleziono szukanego tekstu.");
const QString NIE_MA_WIECEJ = QStringLiteral("Wyszukiwanie zakończone.\nNie znaleziono więcej dopasowań.");
const QString ZAMIANA_NIC = QStringLiteral("Zamienianie zakończone.\nNie znaleziono szukanego tekstu.");
const QString PYTANIE = QStringLiteral("Czy zamienić znaleziony tekst?");

// Dialog settings for one run; whatever a test doesn't name stays off. The field order matters:
// callers use designated initialisers, which must follow the order of declaration, and
// opcje_w_jednym_dokumencie fills the first seven fields by position.
struct Opcje {
    bool wielkosc = false, slowa = false, wyrazenia = false, wszystkie = false, od_kursora = false,
         zaznaczenie = false, wstecz = false, pytaj = false;
};

// Sets the options shared by both dialogs through their common base class, unticked ones included,
// because a dialog can keep a setting from its previous use within the same window.
void ustaw(OknoSzukania *f, const Opcje &o)
{
    f->CheckBox1->setChecked(o.wielkosc);
    f->CheckBox4->setChecked(o.slowa);
    f->CheckBox5->setChecked(o.wyrazenia);
    f->CheckBox3->setChecked(o.wszystkie);
    f->CheckBox2->setChecked(o.od_kursora);
    f->CheckBox6->setChecked(o.zaznaczenie);
    (o.wstecz ? f->RadioButton2 : f->RadioButton1)->setChecked(true);
    // CheckBox7, the question before a replacement, is set only on the replace dialog. With the
    // find dialog the cast gives null and o.pytaj has no effect.
    if (auto *z = qobject_cast<TForm8 *>(f))
        z->CheckBox7->setChecked(o.pytaj);
}
} // namespace

// Drives the real main window through its menu handlers. A test first stores a script in dialogi_,
// then runs a command; the script fills in and clicks the dialog while the command is still
// running. Message boxes are answered and recorded by komunikaty_, so results are read from the
// editors, the recorder and the search state in edycja once the command has returned.
class TestWyszukiwanie : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    // The members are declared with the window first, so default destruction would remove the
    // recorder and the script before it. cleanup() therefore resets them explicitly in the
    // opposite order.
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<test::SkryptDialogow> dialogi_;

    TForm1 &o() { return *okno_; }
    // Looks up the active editor on every call. Commands that run through all documents switch
    // tabs, so a pointer kept from before such a command may belong to another tab than the active
    // one.
    TSynEdit *e() { return okno_->aktywny_edytor(); }

    // "Znajdź" with the text typed on the single-line page.
    void znajdz(const QString &tekst, const Opcje &opcje = {})
    {
        // The script stays in dialogi_ after this method has returned, so it captures its
        // arguments by value. A reference would dangle if a later command opened a dialog without
        // a new script.
        dialogi_->skrypt = [tekst, opcje](QDialog *d) {
            auto *f = qobject_cast<TForm15 *>(d);
            // A failed QVERIFY returns only from the lambda. The test function goes on after the
            // command, so a wrong dialog type can show up as further failures there.
            QVERIFY(f);
            // The page is chosen explicitly because a selection over several lines makes the
            // dialog open on the multi-line page, where ComboBox1 is not the source of the text.
            f->PageControl1->setCurrentIndex(0);
            f->ComboBox1->setCurrentText(tekst);
            ustaw(f, opcje);
            f->Button1->click();
        };
        test::uruchom(o(), "MenuItem131Click");
    }
    // Counterpart of znajdz() for the replace dialog: wszystko picks Button2, which replaces all
    // matches, otherwise Button1 replaces one. The script is stored even if the command refuses to
    // open the dialog, which tylko_do_odczytu_nie_otwiera_okna relies on.
    void zamien(const QString &tekst, const QString &zamiennik, bool wszystko, const Opcje &opcje = {})
    {
        dialogi_->skrypt = [=](QDialog *d) {
            auto *f = qobject_cast<TForm8 *>(d);
            QVERIFY(f);
            f->PageControl1->setCurrentIndex(0);
            f->ComboBox1->setCurrentText(tekst);
            f->ComboBox2->setCurrentText(zamiennik);
            ustaw(f, opcje);
            (wszystko ? f->Button2 : f->Button1)->click();
        };
        test::uruchom(o(), "MenuItem132Click");
    }

private slots:
    // Runs once before the tests; the temporary directory lives as long as the test object. The
    // helpers above are not slots, so Qt Test does not run them as tests.
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    // Runs before each test and each data row, so search history, dialog settings and the pass in
    // progress start afresh. The recorder and the script holder are created before the window so
    // that they are in place for its whole life.
    void init()
    {
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<test::SkryptDialogow>();
        okno_ = std::make_unique<TForm1>();
    }
    void cleanup()
    {
        // The window goes first, while the recorder and the script holder still exist for anything
        // it shows when closing.
        okno_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }

    // --- find ----------------------------------------------------------------

    void znajdz_i_znajdz_nastepny()
    {
        e()->setTextAll(QStringLiteral("kot, Kot i KOT"));
        // Find-next is enabled only during a pass: off before the first search, on after a hit,
        // and off again once the matches run out.
        QVERIFY(!test::wlaczona(o(), "MenuItem147"));
        znajdz(QStringLiteral("kot"));
        QCOMPARE(e()->SelStart(), 0);
        QCOMPARE(e()->SelText(), QStringLiteral("kot"));
        QVERIFY(test::wlaczona(o(), "MenuItem147"));
        QVERIFY(test::wlaczony_przycisk(o(), "SpeedButton65"));
        QCOMPARE(o().edycja->szukany_tekst, QStringLiteral("kot"));
        test::uruchom(o(), "MenuItem147Click");
        // Letter case is ignored by default, so the matches in "kot, Kot i KOT" start at 0, 5 and
        // 11. The fourth step finds nothing and ends the pass.
        QCOMPARE(e()->SelStart(), 5);
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(e()->SelStart(), 11);
        QVERIFY(komunikaty_->teksty().isEmpty());
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(komunikaty_->teksty(), QStringList{NIE_MA_WIECEJ});
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
        QCOMPARE(komunikaty_->ostatni().wlasciciel, &o());
        QVERIFY(!test::wlaczona(o(), "MenuItem147"));
        QVERIFY(!test::wlaczony_przycisk(o(), "SpeedButton65"));
        // The end of the pass also clears the stored option bits, not just the enabled state of
        // the menu item and the button.
        QCOMPARE(o().edycja->opcje_szukania, 0u);
    }

    void znajdz_nastepny_za_zaznaczeniem_i_wstecz()
    {
        e()->setTextAll(QStringLiteral("kot kot kot kot"));
        // The matches start at 0, 4, 8 and 12. The selection set next ends at 9, inside the third
        // match, so the search continues from 9 and the next full match is the one at 12.
        znajdz(QStringLiteral("kot"), {.od_kursora = true});
        // Whatever is selected now, the search goes on behind it.
        e()->setSelection(6, 9);
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(e()->SelStart(), 12);
        // Backwards: before the selection.
        dialogi_->skrypt = [](QDialog *d) {
            // Only the direction is changed here. The searched text is left as the dialog holds it
            // from the previous search, since nothing is selected when it opens.
            auto *f = qobject_cast<TForm15 *>(d);
            f->RadioButton2->setChecked(true);
            f->Button1->click();
        };
        // The caret is at the end of the 15-character text, so the last match, 12 to 15, is the
        // first one met going backwards.
        e()->setCaretPos(15);
        test::uruchom(o(), "MenuItem131Click");
        QCOMPARE(e()->SelStart(), 12);
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(e()->SelStart(), 8);
        // After a backward hit the caret stands at the start of the match, not at its end.
        QCOMPARE(e()->CaretPos(), 8);
    }

    // One row per option, all on the same 17-character text, where "kota" starts at 0, "Kot" at 5,
    // "kot" at 9 and "KOT" at 14. A start of -1 for the selection means that there is none and the
    // caret is placed instead.
    void opcje_w_jednym_dokumencie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("zaznaczenie_od");
        QTest::addColumn<int>("zaznaczenie_do");
        QTest::addColumn<int>("kursor");
        QTest::addColumn<bool>("wielkosc");
        QTest::addColumn<bool>("slowa");
        QTest::addColumn<bool>("wyrazenia");
        QTest::addColumn<bool>("od_kursora");
        QTest::addColumn<bool>("zaznaczenie");
        QTest::addColumn<bool>("wstecz");
        QTest::addColumn<int>("znaleziony"); // -1: not found
        // "kota Kot kot, KOT"
        const int brak = -1;
        // The caret at 10 must not matter without the "from the caret" option: the first hit is
        // still at 0, inside "kota".
        QTest::newRow("whole document") << "kot" << brak << 0 << 10 << false << false << false << false << false << false << 0;
        QTest::newRow("from the caret") << "kot" << brak << 0 << 3 << false << false << false << true << false << false << 5;
        QTest::newRow("letter case") << "KOT" << brak << 0 << 0 << true << false << false << false << false << false << 14;
        // "kota" at 0 contains the text but is a longer word, so the first whole word is "Kot" at
        // 5.
        QTest::newRow("whole words") << "kot" << brak << 0 << 0 << false << true << false << false << false << false << 5;
        // The pattern needs a k, three more word characters and a word boundary. "kota" fits
        // exactly, while the three-letter words are too short.
        QTest::newRow("regular expression") << "k\\w{3}\\b" << brak << 0 << 0 << false << false << true << false << false << false << 0;
        // The match at 9 ends exactly at the caret, 12, and still counts as lying before it. The
        // next row starts from the end of the document although its caret is at 0.
        QTest::newRow("backwards from the caret") << "kot" << brak << 0 << 12 << false << false << false << true << false << true << 9;
        QTest::newRow("backwards, whole document") << "kot" << brak << 0 << 0 << false << false << false << false << false << true << 14;
        // The selection from 3 to 12 covers "a Kot kot", so the hit is at 5. In the next row
        // "kota" starts before the selection and only its last letter is inside, so it is not
        // found.
        QTest::newRow("in the selection") << "kot" << 3 << 12 << 0 << false << false << false << false << true << false << 5;
        QTest::newRow("in the selection, none") << "kota" << 3 << 12 << 0 << false << false << false << false << true << false << -1;
    }
    void opcje_w_jednym_dokumencie()
    {
        QFETCH(QString, tekst);
        QFETCH(int, zaznaczenie_od);
        QFETCH(int, zaznaczenie_do);
        QFETCH(int, kursor);
        QFETCH(bool, wielkosc);
        QFETCH(bool, slowa);
        QFETCH(bool, wyrazenia);
        QFETCH(bool, od_kursora);
        QFETCH(bool, zaznaczenie);
        QFETCH(bool, wstecz);
        QFETCH(int, znaleziony);
        e()->setTextAll(QStringLiteral("kota Kot kot, KOT"));
        if (zaznaczenie_od >= 0)
            e()->setSelection(zaznaczenie_od, zaznaczenie_do);
        else
            e()->setCaretPos(kursor);
        dialogi_->skrypt = [=](QDialog *d) {
            auto *f = qobject_cast<TForm15 *>(d);
            // Only a single-line selection fills the text; the dialog then
            // offers "Tylko w zaznaczonym tekście".
            QCOMPARE(f->CheckBox6->isEnabled(), zaznaczenie_od >= 0);
            f->PageControl1->setCurrentIndex(0);
            f->ComboBox1->setCurrentText(tekst);
            // Filled by position in the order of the fields of Opcje; the literal false stands for
            // wszystkie. The values are all bool, so the compiler would not notice two swapped
            // ones.
            ustaw(f, {wielkosc, slowa, wyrazenia, false, od_kursora, zaznaczenie, wstecz});
            f->Button1->click();
        };
        test::uruchom(o(), "MenuItem131Click");
        // An unsuccessful first search reports NIE_ZNALEZIONO and starts no pass, so find-next
        // stays disabled.
        if (znaleziony < 0) {
            QCOMPARE(komunikaty_->teksty(), QStringList{NIE_ZNALEZIONO});
            QVERIFY(!test::wlaczona(o(), "MenuItem147"));
            return;
        }
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(e()->SelStart(), znaleziony);
    }

    // Opens the find dialog three times in one window: with a selection in one line, with one over
    // two lines, and with none. It checks what the dialog takes from the selection and what it
    // keeps from the previous opening.
    void okno_znajdz_przy_otwarciu()
    {
        e()->setTextAll(QStringLiteral("jeden (dwa\r\ntrzy"));
        // A single-line selection fills the combo box.
        e()->setSelection(0, 5);
        dialogi_->skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm15 *>(d);
            QCOMPARE(f->PageControl1->currentIndex(), 0);
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("jeden"));
            QVERIFY(f->CheckBox6->isEnabled());
            QVERIFY(!f->CheckBox6->isChecked());
            QVERIFY(f->CheckBox5->isEnabled());
            QVERIFY(!f->CheckBox5->isChecked());
            QVERIFY(f->RadioButton1->isChecked());
            f->CheckBox1->setChecked(true);
            f->CheckBox5->setChecked(true);
            f->RadioButton2->setChecked(true);
            // Closing this way leaves szukany_tekst empty, but the ticked CheckBox1 is remembered,
            // as the second opening checks.
            f->Button2->click(); // "Zamknij"
        };
        test::uruchom(o(), "MenuItem131Click");
        QCOMPARE(o().edycja->szukany_tekst, QString());
        // A selection over lines: the multi-line page, always a pattern,
        // always downwards; regular expressions cleared again on page 1.
        e()->setSelection(6, 16);
        // Positions count the line break as two characters, so 6 to 16 is "(dwa", the break and
        // "trzy". The memo gives the same text back with a single \n.
        dialogi_->skrypt = [this](QDialog *d) {
            auto *f = qobject_cast<TForm15 *>(d);
            QCOMPARE(f->PageControl1->currentIndex(), 1);
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("(dwa\ntrzy"));
            QVERIFY(f->CheckBox5->isChecked());
            QVERIFY(!f->CheckBox5->isEnabled());
            QVERIFY(!f->RadioGroup1->isEnabled());
            QVERIFY(f->RadioButton1->isChecked());
            QVERIFY(f->CheckBox1->isChecked()); // kept from before
            // The selection is a pattern: its bracket is unbalanced.
            f->Button1->click();
            // A faulty pattern keeps the dialog open so that it can be corrected. The message
            // belongs to the dialog, not to the main window as in a finished search.
            QVERIFY(f->isVisible());
            QVERIFY(komunikaty_->ostatni().tekst.startsWith(QStringLiteral("Błąd w wyrażeniu regularnym.\n")));
            QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
            QCOMPARE(komunikaty_->ostatni().wlasciciel, d);
            // Going back to the single-line page releases what the multi-line page had forced: the
            // regular expression option is cleared and can be changed again, and so can the
            // direction.
            f->PageControl1->setCurrentIndex(0);
            QVERIFY(!f->CheckBox5->isChecked());
            QVERIFY(f->CheckBox5->isEnabled());
            QVERIFY(f->RadioGroup1->isEnabled());
            // With nothing selected the option is off and disabled.
            f->ComboBox1->setCurrentText(QString());
            f->Button1->click();
            QCOMPARE(komunikaty_->ostatni().tekst, QStringLiteral("Nie podano tekstu."));
            QVERIFY(f->isVisible());
            f->reject(); // the window's close button: nothing starts
        };
        test::uruchom(o(), "MenuItem131Click");
        QVERIFY(!o().edycja->wyszukiwanie_rozpoczete);
        e()->setCaretPos(0);
        dialogi_->skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm15 *>(d);
            QVERIFY(!f->CheckBox6->isEnabled());
            QVERIFY(!f->CheckBox6->isChecked());
            // "Szukaj we wszystkich otwartych plikach" hides what it does not use.
            f->CheckBox3->setChecked(true);
            QVERIFY(f->CheckBox2->isHidden());
            QVERIFY(f->CheckBox6->isHidden());
            QVERIFY(f->RadioGroup1->isHidden());
            // Unticking the option must bring the hidden controls back. isHidden() is used because
            // it tells the control's own state, whatever the visibility of its parents.
            f->CheckBox3->setChecked(false);
            QVERIFY(!f->CheckBox2->isHidden());
            f->reject();
        };
        test::uruchom(o(), "MenuItem131Click");
    }

    // A repeated text is kept once and the newest comes first. The comparison is case-sensitive,
    // so "kot", "kot", "Kot" leaves two entries with "Kot" on top.
    void historia_wyszukiwania()
    {
        e()->setTextAll(QStringLiteral("Kot kot"));
        znajdz(QStringLiteral("kot"));
        znajdz(QStringLiteral("kot"));
        znajdz(QStringLiteral("Kot"));
        QComboBox *h = o().edycja->Form15()->ComboBox1;
        QCOMPARE(h->count(), 2);
        QCOMPARE(h->itemText(0), QStringLiteral("Kot"));
        QCOMPARE(h->itemText(1), QStringLiteral("kot"));
    }

    // The pass starts at tab 0 although tab 2 is active, passes over "nic", then visits 0 and 6 in
    // tab 1 and the single match in tab 2. karta_wyszukiwania follows the tab being searched and
    // returns to 0 when the pass ends.
    void wszystkie_dokumenty()
    {
        test::dokumenty(o(), {"nic", "kot i kot", "kot"});
        o().PageControl1->setCurrentIndex(2);
        znajdz(QStringLiteral("kot"), {.wszystkie = true});
        // From the first tab on, whichever was active.
        QCOMPARE(o().PageControl1->currentIndex(), 1);
        QCOMPARE(o().edycja->karta_wyszukiwania, 1);
        QCOMPARE(e()->SelStart(), 0);
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(o().PageControl1->currentIndex(), 1);
        QCOMPARE(e()->SelStart(), 6);
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(o().PageControl1->currentIndex(), 2);
        QCOMPARE(o().edycja->karta_wyszukiwania, 2);
        QVERIFY(komunikaty_->teksty().isEmpty());
        test::uruchom(o(), "MenuItem147Click");
        QCOMPARE(komunikaty_->teksty(), QStringList{NIE_MA_WIECEJ});
        QCOMPARE(o().edycja->karta_wyszukiwania, 0);
        QVERIFY(!test::wlaczona(o(), "MenuItem147"));
    }

    void wszystkie_dokumenty_bez_wyniku()
    {
        test::dokumenty(o(), {"a", "b", "c"});
        znajdz(QStringLiteral("zzz"), {.wszystkie = true});
        QCOMPARE(komunikaty_->teksty(), QStringList{NIE_ZNALEZIONO});
        // The last tab searched stays active.
        QCOMPARE(o().PageControl1->currentIndex(), 2);
        QVERIFY(!test::wlaczona(o(), "MenuItem147"));
    }

    // The \n typed in the memo has to match the document's \r\n. The first <p> is followed by
    // "tekst", so only the second paragraph fits, and the selected text keeps the document's own
    // line break.
    void wieloliniowe()
    {
        e()->setTextAll(QStringLiteral("<p>\r\n  tekst\r\n</p>\r\n<p>\r\n  inny\r\n</p>"));
        dialogi_->skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm15 *>(d);
            f->PageControl1->setCurrentIndex(1);
            f->Memo1->setPlainText(QStringLiteral("<p>\n\\s+inny"));
            f->Button1->click();
        };
        test::uruchom(o(), "MenuItem131Click");
        QCOMPARE(e()->SelText(), QStringLiteral("<p>\r\n  inny"));
    }

    // --- replace -----------------------------------------------------------------

    void zamien_wszystko()
    {
        e()->setTextAll(QStringLiteral("kot Kot KOT kotlet"));
        // With whole words only, three words are replaced in any letter case and "kotlet" is left
        // alone.
        zamien(QStringLiteral("kot"), QStringLiteral("pies"), true, {.slowa = true});
        QCOMPARE(e()->Text(), QStringLiteral("pies pies pies kotlet"));
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Zamienianie zakończone.\nZamieniono 3 raz(y).")});
        QCOMPARE(o().edycja->tryb_zamiany, quint8(2));
        QVERIFY(!test::wlaczona(o(), "MenuItem147"));
        // The three replacements form one undo step: a single undo restores the whole text.
        e()->undo();
        QCOMPARE(e()->Text(), QStringLiteral("kot Kot KOT kotlet"));
        // The count from the first run is removed, so that the list holds only the message of the
        // second one.
        komunikaty_->wyczysc();
        zamien(QStringLiteral("pies"), QStringLiteral("x"), true);
        QCOMPARE(komunikaty_->teksty(), QStringList{ZAMIANA_NIC});
    }

    // A single replacement changes the first match behind the caret and reports nothing.
    // tryb_zamiany is 1 here and 2 after replacing all.
    void zamien_raz()
    {
        e()->setTextAll(QStringLiteral("a kot b kot"));
        e()->setSelection(0, 1); // not a match: not compared
        zamien(QStringLiteral("kot"), QStringLiteral("pies"), false, {.od_kursora = true});
        QCOMPARE(e()->Text(), QStringLiteral("a pies b kot"));
        QVERIFY(komunikaty_->teksty().isEmpty());
        QCOMPARE(o().edycja->tryb_zamiany, quint8(1));
    }

    void pytania()
    {
        e()->setTextAll(QStringLiteral("kot kot kot"));
        // The answers are used in order, one per question. Refusing the second match skips it and
        // the run goes on to the third, whose position has already moved by one because "pies" is
        // longer than "kot".
        komunikaty_->odpowiadaj({platform::IDYES, platform::IDNO, platform::IDYES});
        zamien(QStringLiteral("kot"), QStringLiteral("pies"), true, {.pytaj = true});
        QCOMPARE(e()->Text(), QStringLiteral("pies kot pies"));
        // Three questions, no count afterwards.
        QCOMPARE(komunikaty_->teksty(), (QStringList{PYTANIE, PYTANIE, PYTANIE}));
        QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION));
        QCOMPARE(komunikaty_->ostatni().wlasciciel, &o());
        QCOMPARE(o().slad_polecen[0], QStringLiteral("1:576"));
    }

    // A screen reader edits the document while "Czy zamienić znaleziony
    // tekst?" is shown (its editable text passes the box): the edit is
    // refused and it is told the editor is read-only meanwhile, every
    // match is replaced where it stands, one "Cofnij" takes back the
    // replacements and nothing else, and the tab's mark and the document's
    // own read-only state show as they were.
    void edycja_w_pytaniu_o_zamiane_data()
    {
        QTest::addColumn<bool>("wszystko");
        QTest::addColumn<bool>("wszystkie_pliki");
        QTest::addColumn<bool>("usuniecie");
        QTest::addColumn<QString>("po");
        QTest::newRow("Zamień wszystko, wstawienie") << true << false << false
                                                     << QStringLiteral("BARR BARR BARR\nBARR");
        QTest::newRow("Zamień wszystko, usunięcie całego tekstu")
            << true << false << true << QStringLiteral("BARR BARR BARR\nBARR");
        QTest::newRow("Zamień, wstawienie") << false << false << false << QStringLiteral("BARR foo foo\nfoo");
        QTest::newRow("Zamień wszystko we wszystkich plikach")
            << true << true << false << QStringLiteral("BARR BARR BARR\nBARR");
    }
    // The callback runs while a question is open and tries to edit the document as a screen reader
    // would. The counters are checked after the command, along with the text, the undo history and
    // the tab captions.
    void edycja_w_pytaniu_o_zamiane()
    {
        QFETCH(bool, wszystko);
        QFETCH(bool, wszystkie_pliki);
        QFETCH(bool, usuniecie);
        QFETCH(QString, po);
        const QString przed = QStringLiteral("foo foo foo\nfoo");
        test::dokumenty(o(), wszystkie_pliki ? QStringList{przed, przed} : QStringList{przed});
        // Clears the modified flag left by the setup, so that the tab mark seen during the
        // questions can come only from the replacements.
        for (int i = 0; i < (wszystkie_pliki ? 2 : 1); ++i)
            o().edytor_karty(i)->setModified(false);
        // The caption without a mark is taken from the first tab and later compared with both, so
        // the two documents must carry the same caption.
        const QString podpis = o().PageControl1->tabText(0);
        test::Czytnik czytnik;
        int wstawione = 0, odmowy = 0;
        test::WPetliKomunikatow w_pytaniu([&](int nr, const platform::Komunikat &k) {
            QCOMPARE(k.tekst, PYTANIE);
            TSynEdit *ed = e();
            const QString tekst = ed->Text();
            // Both attempts add their result to one counter, which must stay at 0. The unchanged
            // text is compared as well, in case an edit is made but reported as refused.
            wstawione += usuniecie ? czytnik.usun(ed, 0, int(tekst.size())) : czytnik.wstaw(ed, 0, QStringLiteral("XYZ "));
            odmowy += czytnik.tylko_do_odczytu(ed);
            QCOMPARE(ed->Text(), tekst);
            // What the user sees of the document stays: its mark, the
            // document's own state, the title.
            QCOMPARE(o().PageControl1->tabText(o().PageControl1->currentIndex()).startsWith(u'*'), ed->Modified());
            // Each document has four matches and is unmodified until its first replacement.
            // Questions 1 and 5 are therefore asked before any change to the first and the second
            // document, and the others after one.
            QCOMPARE(ed->Modified(), nr > 1 && nr != 5);
            // The refusal is visible to the assistive client only: the document's own read-only
            // state and the window title must not change during the question.
            QVERIFY(!ed->ReadOnly());
            QVERIFY(!o().windowTitle().contains(QStringLiteral("tylko do odczytu")));
        });
        komunikaty_->ustaw_domyslna(platform::IDYES);
        zamien(QStringLiteral("foo"), QStringLiteral("BARR"), wszystko, {.wszystkie = wszystkie_pliki, .pytaj = true});
        const int pytania = wszystko ? 4 : 1;
        QCOMPARE(w_pytaniu.pokazane(), wszystkie_pliki ? 2 * pytania : pytania);
        QCOMPARE(wstawione, 0);
        QCOMPARE(odmowy, w_pytaniu.pokazane());
        for (int i = 0; i < (wszystkie_pliki ? 2 : 1); ++i) {
            o().PageControl1->setCurrentIndex(i);
            TSynEdit *ed = o().edytor_karty(i);
            QCOMPARE(ed->Text(), po);
            QVERIFY(ed->Modified());
            // Polled with QTRY_COMPARE because the caption may be refreshed only after the event
            // loop has run.
            QTRY_COMPARE(o().PageControl1->tabText(i), QStringLiteral("*") + podpis);
            ed->undo();
            QCOMPARE(ed->Text(), przed);
            // One undo must bring back the original text and leave nothing more to undo, which
            // shows that the refused edits added no steps of their own.
            QVERIFY(!ed->isUndoAvailable());
            QVERIFY(!ed->isReadOnly());
            QTRY_COMPARE(o().PageControl1->tabText(i), podpis);
        }
        // Once the command has ended the document takes edits again.
        TSynEdit *pierwszy = o().edytor_karty(0);
        QVERIFY(!czytnik.tylko_do_odczytu(pierwszy));
        QVERIFY(czytnik.wstaw(pierwszy, 0, QStringLiteral("XYZ ")));
        QCOMPARE(pierwszy->Text(), QStringLiteral("XYZ ") + przed);
    }

    void anulowanie_konczy_przebieg_przez_dokumenty()
    {
        test::dokumenty(o(), {"kot kot", "kot", "kot"});
        // The first match is replaced and the second question is cancelled. That ends the whole
        // run: the replacement already made stays, and the two remaining documents are neither
        // changed nor asked about.
        komunikaty_->odpowiadaj({platform::IDYES, platform::IDCANCEL});
        zamien(QStringLiteral("kot"), QStringLiteral("pies"), true, {.wszystkie = true, .pytaj = true});
        QCOMPARE(o().edytor_karty(0)->Text(), QStringLiteral("pies kot"));
        QCOMPARE(o().edytor_karty(1)->Text(), QStringLiteral("kot"));
        QCOMPARE(o().edytor_karty(2)->Text(), QStringLiteral("kot"));
        QCOMPARE(komunikaty_->teksty(), (QStringList{PYTANIE, PYTANIE}));
        QVERIFY(!o().edycja->wyszukiwanie_rozpoczete);
        QVERIFY(!test::wlaczona(o(), "MenuItem147"));
    }

    void wszystkie_dokumenty_pomijaja_tylko_do_odczytu()
    {
        test::dokumenty(o(), {"kot", "kot kot", "kot kot kot"});
        // The flag is kept per tab in the window. The marked document is skipped without a
        // message, and its two matches are left out of the count: 1 + 3 gives 4.
        o().tylko_do_odczytu_kart.at(1) = true;
        o().PageControl1->setCurrentIndex(2);
        zamien(QStringLiteral("kot"), QStringLiteral("pies"), true, {.wszystkie = true});
        QCOMPARE(o().edytor_karty(0)->Text(), QStringLiteral("pies"));
        QCOMPARE(o().edytor_karty(1)->Text(), QStringLiteral("kot kot"));
        QCOMPARE(o().edytor_karty(2)->Text(), QStringLiteral("pies pies pies"));
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Zamienianie zakończone.\nZamieniono 4 raz(y).")});
        QCOMPARE(o().PageControl1->currentIndex(), 2);
        // "Zamień" takes the first match of every document, reporting nothing.
        komunikaty_->wyczysc();
        o().tylko_do_odczytu_kart.at(1) = false;
        // Tab 1 can be edited again but holds no "pies", so only tabs 0 and 2 change, and tab 2
        // only in its first match.
        zamien(QStringLiteral("pies"), QStringLiteral("kot"), false, {.wszystkie = true});
        QCOMPARE(o().edytor_karty(0)->Text(), QStringLiteral("kot"));
        QCOMPARE(o().edytor_karty(2)->Text(), QStringLiteral("kot pies pies"));
        QVERIFY(komunikaty_->teksty().isEmpty());
    }

    void tylko_do_odczytu_nie_otwiera_okna()
    {
        e()->setTextAll(QStringLiteral("kot"));
        o().tylko_do_odczytu_kart.at(0) = true;
        // The idle handler is called directly, because the test sets the flag by hand and does not
        // wait for the event loop to become idle.
        o().edycja->ApplicationProperties1Idle();
        zamien(QStringLiteral("kot"), QStringLiteral("pies"), true);
        // The command stops before creating a dialog run, so the script stored by zamien() is
        // never used and only the message appears.
        QCOMPARE(dialogi_->pokazane, 0);
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".")});
        QCOMPARE(e()->Text(), QStringLiteral("kot"));
    }

    void zamiana_wyrazeniem()
    {
        e()->setTextAll(QStringLiteral("<b>a</b> <b>bb</b>"));
        // The lazy group ends at the nearest closing tag, giving two matches. A greedy one would
        // run from the first <b> to the last </b> and replace once.
        zamien(QStringLiteral("<b>(.*?)</b>"), QStringLiteral("<strong>$1</strong>"), true, {.wyrazenia = true});
        QCOMPARE(e()->Text(), QStringLiteral("<strong>a</strong> <strong>bb</strong>"));
        // An empty replacement deletes the matches.
        zamien(QStringLiteral("</?strong>"), QString(), true, {.wyrazenia = true});
        QCOMPARE(e()->Text(), QStringLiteral("a bb"));
        // The empty replacement is remembered too and comes first; otherwise the text of the
        // previous replacement would still be at index 0.
        QCOMPARE(o().edycja->Form8()->ComboBox2->itemText(0), QString());
    }

    void tab_z_tekstu_do_zamiany()
    {
        TForm8 *f = o().edycja->Form8();
        f->show();
        // Keyboard focus is given only in an active window, so the test has to wait for that
        // before setting it.
        QVERIFY(QTest::qWaitForWindowActive(f));
        // A compound control such as an editable combo box may pass the focus to a child widget,
        // so a focused descendant counts as well.
        auto ma_fokus = [](QWidget *w) {
            QWidget *z = QApplication::focusWidget();
            return z && (z == w || w->isAncestorOf(z));
        };
        for (int strona : {0, 1}) {
            f->PageControl1->setCurrentIndex(strona);
            QWidget *tekst = strona == 0 ? static_cast<QWidget *>(f->ComboBox1) : f->Memo1;
            QWidget *zamiana = strona == 0 ? static_cast<QWidget *>(f->ComboBox2) : f->Memo2;
            tekst->setFocus();
            QTRY_VERIFY(ma_fokus(tekst));
            // Tab has to leave the search text on both pages. In a multi-line field the key could
            // otherwise insert a tab character instead of moving on to the replacement.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(ma_fokus(zamiana));
        }
        f->hide();
    }

    void bledy_w_oknie_zamiany()
    {
        e()->setTextAll(QStringLiteral("abc"));
        // Tries three faulty inputs in one opening: no text, an unbalanced bracket, and $2 with a
        // pattern that has only one group. After each the dialog must still accept another try,
        // and the document stays unchanged.
        dialogi_->skrypt = [this](QDialog *d) {
            auto *f = qobject_cast<TForm8 *>(d);
            f->ComboBox1->setCurrentText(QString());
            f->Button2->click();
            QCOMPARE(komunikaty_->ostatni().tekst, QStringLiteral("Nie podano tekstu, który ma zostać zamieniony."));
            QCOMPARE(komunikaty_->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONERROR));
            QVERIFY(f->isVisible());
            f->CheckBox5->setChecked(true);
            f->ComboBox1->setCurrentText(QStringLiteral("a(b"));
            f->Button1->click();
            QVERIFY(komunikaty_->ostatni().tekst.startsWith(QStringLiteral("Błąd w wyrażeniu regularnym.\n")));
            f->ComboBox1->setCurrentText(QStringLiteral("(a)b"));
            f->ComboBox2->setCurrentText(QStringLiteral("$2"));
            f->Button1->click();
            QVERIFY(komunikaty_->ostatni().tekst.startsWith(QStringLiteral("Błąd w wyrażeniu regularnym.\n")));
            QVERIFY(f->isVisible());
            f->Button3->click(); // "Zamknij"
        };
        test::uruchom(o(), "MenuItem132Click");
        QCOMPARE(e()->Text(), QStringLiteral("abc"));
        QCOMPARE(komunikaty_->teksty().size(), 3);
        QVERIFY(!o().edycja->wyszukiwanie_rozpoczete);
    }

    // The matched item and closing tag are replaced by three lines. The line breaks typed as \n in
    // the memo go into the document as \r\n, and $1 carries over the captured "a".
    void zamiana_wieloliniowa()
    {
        e()->setTextAll(QStringLiteral("<ul>\r\n<li>a</li>\r\n</ul>"));
        dialogi_->skrypt = [](QDialog *d) {
            auto *f = qobject_cast<TForm8 *>(d);
            f->PageControl1->setCurrentIndex(1);
            QVERIFY(f->CheckBox5->isChecked());
            f->Memo1->setPlainText(QStringLiteral("<li>(\\w)</li>\n</ul>"));
            f->Memo2->setPlainText(QStringLiteral("<li>$1</li>\n<li>b</li>\n</ul>"));
            f->Button2->click();
        };
        test::uruchom(o(), "MenuItem132Click");
        QCOMPARE(e()->Text(), QStringLiteral("<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, as the next line does.
MARLUNE_TEST_MAIN(TestWyszukiwanie)
#include "test_wyszukiwanie.moc"
