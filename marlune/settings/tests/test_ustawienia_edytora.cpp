// "Ustawienia edytora": what each page shows of the stored settings, the
// syntax page, and "Zastosuj" on a window with several tabs (settings in
// every editor, documents untouched, one commit of the store).
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "documents/Dokumenty.h"
#include "html/KodyKolorow.h"
#include "settings/Unit3.h"
#include "shell/Kolory.h"
#include "shell/PodpowiedziList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtEndian>

using namespace marlune;

namespace {
// A second maker of an installed font: a copy of its file under another
// vendor id, which Qt then lists as "Family [Foundry]" beside the first.
// Returns the family, or empty when no font file could be used.
QString czcionka_drugiego_producenta()
{
    // Tries one font file after another, since a file may be unreadable, lack the needed table or
    // be refused by Qt. The first one that Qt shows as a second foundry ends the search.
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray dane = f.readAll();
        // The font header takes 12 bytes; a shorter file has no table count to read.
        if (dane.size() < 12)
            continue;
        const int tabele = qFromBigEndian<quint16>(dane.constData() + 4);
        bool zmieniony = false;
        // The table records follow the header, 16 bytes each. Record 0 ends at byte 28, so a file
        // cut off there is read no further, whatever count it states.
        for (int i = 0; i < tabele && 12 + 16 * (i + 1) <= dane.size(); ++i) {
            const char *r = dane.constData() + 12 + 16 * i;
            // In a record the tag is at 0, the checksum at 4 and the table's offset at 8, in
            // big-endian order.
            const quint32 poczatek = qFromBigEndian<quint32>(r + 8);
            // The tag has no closing zero, hence the length of 4. The vendor id takes bytes 58 to
            // 61 of the table, so 62 bytes must be there.
            if (QByteArray(r, 4) == "OS/2" && poczatek + 62 <= quint32(dane.size())) {
                // Four bytes replace four, so the offsets of the other tables stay right.
                dane.replace(qsizetype(poczatek) + 58, 4, "Zzzz"); // achVendID
                zmieniony = true;
            }
        }
        if (!zmieniony)
            continue;
        // A refused font gives the id -1, which has no families, so the name is empty and the
        // search goes on.
        const int id = QFontDatabase::addApplicationFontFromData(dane);
        const QString rodzina = QFontDatabase::applicationFontFamilies(id).value(0);
        // Qt adds the foundry to the name when it knows more than one maker of the family. Finding
        // the bracketed name therefore proves that both makers are listed, which the test of the
        // font list depends on.
        if (!rodzina.isEmpty() && QFontDatabase::families().contains(rodzina + QStringLiteral(" [Zzzz]")))
            return rodzina;
    }
    return {};
}

// The background the editor draws its text on.
QColor tlo(TSynEdit *e)
{
    const long bgr = e->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                      static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT));
    // Scintilla keeps a colour as blue, green, red from the high byte down. For 0xFFFF00 the low
    // byte gives red 0 and the other two give 255, which is cyan.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
} // namespace

// Each test and data row gets a newly opened window. The tests set values in the window's settings
// or in the store, show the dialog through w_oknie, and then look at three places: the dialog, the
// window with its editors, and the stored values.
class TestUstawieniaEdytora : public QObject {
    Q_OBJECT
    test::Stanowisko s_;
    std::unique_ptr<test::SkryptDialogow> dialogi_;

    // Shows the dialog from its menu command and runs `krok` in it.
    void w_oknie(const std::function<void(TForm3 *)> &krok)
    {
        // Must be set before the command, which does not return until the dialog has been dealt
        // with. A failed check in the step ends the step alone, so clean-up code after w_oknie
        // still runs.
        dialogi_->skrypt = [&](QDialog *d) { krok(qobject_cast<TForm3 *>(d)); };
        QVERIFY(s_.okno->uruchom(QStringLiteral("MenuItem64Click")));
    }
    // Asks the store and not the window's settings, so a value that was put into effect but not
    // written is noticed.
    static QString zapisane(const char *nazwa)
    {
        return pobierz_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(nazwa));
    }
    // The raw bytes show a change to any value, including ones a test does not name. A file that
    // cannot be opened counts as empty.
    static QByteArray plik_magazynu()
    {
        QFile f(test::plik_magazynu());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init()
    {
        // Done before the window opens, so that its start meets a store that can be written.
        test::odblokuj_magazyn();
        s_.otworz();
        dialogi_ = std::make_unique<test::SkryptDialogow>();
    }
    void cleanup()
    {
        dialogi_.reset();
        s_.zamknij();
        // The test with the locked store does not unlock it itself; this runs also when that test
        // fails halfway.
        test::odblokuj_magazyn();
    }

    void strony()
    {
        w_oknie([](TForm3 *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Ustawienia edytora"));
            QStringList podpisy;
            for (int i = 0; i < d->PageControl1->count(); ++i)
                podpisy << d->PageControl1->tabText(i);
            QCOMPARE(podpisy, (QStringList{"Ogólne", "Edycja", "Obszar edycji", "Podświetlenie składni",
                                           "Style edycyjne", "Przeglądarki"}));
            // Both lists have a special entry at an end: "inny..." is at 0 here, and
            // "nieokreślony" is at 17 in ColorBox6.
            QCOMPARE(d->ColorBox1->count(), 18);
            QCOMPARE(d->ColorBox1->itemText(0), QStringLiteral("inny..."));
            QCOMPARE(d->ColorBox6->itemText(17), QStringLiteral("nieokreślony"));
            QVERIFY(d->Button1->isDefault());
            // The wheel turns the pages round.
            d->PageControl1->setCurrentIndex(5);
            // One notch down, 120 units, on the last page: the turn has to go from 5 round to 0
            // instead of stopping.
            QWheelEvent w(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(d->PageControl1->tabBar(), &w);
            QCOMPARE(d->PageControl1->currentIndex(), 0);
            // Left on a page other than the first, or the next showing could not tell a remembered
            // page from a fresh start.
            d->PageControl1->setCurrentIndex(5);
        });
        // The page of the last closing stays.
        w_oknie([](TForm3 *d) { QCOMPARE(d->PageControl1->currentIndex(), 5); });
    }

    // Stored texts beside what the dialog shows for them. A size that is not offered, such as "13"
    // or "x", shows as 10, and a tab width such as "0" or "11" shows as 2, while "48" and "10" are
    // kept.
    void wartosci_spoza_list_data()
    {
        QTest::addColumn<QString>("paski");
        QTest::addColumn<bool>("narzedziowy");
        QTest::addColumn<bool>("szybka");
        QTest::addColumn<QString>("rozmiar");
        QTest::addColumn<QString>("pokazany_rozmiar");
        QTest::addColumn<QString>("tabulator");
        QTest::addColumn<QString>("pokazany_tabulator");
        QTest::newRow("oba") << "1" << true << true << "12" << "12" << "4" << "4";
        QTest::newRow("narzędziowy") << "2" << true << false << "13" << "10" << "0" << "2";
        QTest::newRow("szybka edycja") << "3" << false << true << "x" << "10" << "11" << "2";
        QTest::newRow("żaden") << "0" << false << false << "" << "10" << "" << "2";
        QTest::newRow("inny tekst") << "x" << true << true << "48" << "48" << "10" << "10";
    }
    void wartosci_spoza_list()
    {
        QFETCH(QString, paski);
        QFETCH(bool, narzedziowy);
        QFETCH(bool, szybka);
        QFETCH(QString, rozmiar);
        QFETCH(QString, pokazany_rozmiar);
        QFETCH(QString, tabulator);
        QFETCH(QString, pokazany_tabulator);
        // Changed in the window's memory alone; the dialog shows these values, and the store still
        // has its own.
        StanUstawien &u = s_.okno->ustawienia;
        u.paski_narzedziowe = paski;
        u.rozmiar_czcionki = rozmiar;
        u.szerokosc_tabulatora = tabulator;
        const QByteArray przed = plik_magazynu();
        w_oknie([&](TForm3 *d) {
            QCOMPARE(d->CheckBox[29]->isChecked(), narzedziowy);
            QCOMPARE(d->CheckBox[30]->isChecked(), szybka);
            QCOMPARE(d->ComboBox2->currentText(), pokazany_rozmiar);
            QCOMPARE(d->ComboBox3->currentText(), pokazany_tabulator);
            d->Button2->click();
        });
        // Showing a replacement value and closing with Button2 must not write that replacement.
        QCOMPARE(plik_magazynu(), przed);
        QCOMPARE(paski_z_ustawienia(paski), std::make_pair(narzedziowy, szybka));
        // "x" is left out because it does not come back: it reads as both bars, and both bars are
        // written as "1".
        if (paski != QLatin1String("x"))
            QCOMPARE(ustawienie_paskow(narzedziowy, szybka), paski);
    }

    // A colour that is valid but not listed shows as "inny...", and so does a system colour; "-"
    // and a text that is no colour both show as "nieokreślony".
    void kolory_data()
    {
        QTest::addColumn<QString>("zapis");
        QTest::addColumn<QString>("pozycja");
        QTest::newRow("nazwany") << "$000000FF" << "czerwony";
        QTest::newRow("spoza listy") << "$00FF0080" << "inny...";
        QTest::newRow("systemowy") << "$8000000D" << "inny...";
        QTest::newRow("brak") << "-" << "nieokreślony";
        QTest::newRow("nie kolor") << "zielonkawy" << "nieokreślony";
    }
    // A colour shows as its entry and comes back from "Zastosuj" as it was
    // (a system colour stays a system colour).
    void kolory()
    {
        QFETCH(QString, zapis);
        QFETCH(QString, pozycja);
        s_.okno->ustawienia.kolor_tla_zaznaczenia = zapis;
        w_oknie([&](TForm3 *d) {
            QCOMPARE(d->ColorBox5->currentText(), pozycja);
            d->Button1->click();
        });
        // The expected text goes through the same two conversions as the program's, so a row whose
        // text is not in the usual form is compared with what they make of it.
        const QString oczekiwany = colortostring2(stringtocolor2(zapis));
        QCOMPARE(s_.okno->ustawienia.kolor_tla_zaznaczenia, oczekiwany);
        // The setting must be right in both places: the line above looks at the window, this one
        // at the store.
        QCOMPARE(zapisane("Kolor tła zaznaczonego tekstu"), oczekiwany);
    }

    // Changed and closed with "Zamknij": the next showing has the stored one.
    void zamknij_porzuca_zmiany()
    {
        w_oknie([](TForm3 *d) {
            d->ColorBox1->setSelected(0x0000FF);
            // ColorBox7 works on the chosen syntax element, so a language is chosen before the
            // colour is set.
            d->ListBox1->setCurrentRow(0);
            d->ColorBox7->setSelected(0x00FF00);
            d->Button2->click();
        });
        w_oknie([](TForm3 *d) {
            QCOMPARE(d->ColorBox1->currentText(), QStringLiteral("biały"));
            // The dialog's table must be filled again at each showing, or the green set before
            // would still be here. The stored value has blue 80, green 80 and red 0, which the
            // list calls "morski".
            QCOMPARE(d->tablica[0][0][0], QStringLiteral("$00808000"));
            QCOMPARE(d->ColorBox7->currentText(), QStringLiteral("morski"));
        });
    }

    // Escape in the preview closes as "Zamknij" does: nothing applied.
    void escape_w_podgladzie()
    {
        // Taken before the dialog is shown, so any write during the showing or the closing is
        // seen.
        const QByteArray przed = plik_magazynu();
        w_oknie([](TForm3 *d) {
            d->ColorBox1->setSelected(0x0000FF);
            d->PageControl1->setCurrentWidget(d->TabSheet2);
            d->SynEdit1->setFocus();
            QCOMPARE(d->focusWidget(), d->SynEdit1);
            // The key goes to the preview editor and not to the dialog; the editor must not keep
            // it for itself.
            QTest::keyClick(d->SynEdit1, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
            // Rejected tells this closing from one that applied the settings.
            QCOMPARE(d->result(), int(QDialog::Rejected));
        });
        QCOMPARE(plik_magazynu(), przed);
        w_oknie([](TForm3 *d) { QCOMPARE(d->ColorBox1->currentText(), QStringLiteral("biały")); });
    }

    // A version text with "BETA" or "rc" in it counts as a test version, and a bare number does
    // not.
    void wersja_testowa_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<bool>("testowa");
        QTest::newRow("wydanie") << "8.6" << false;
        QTest::newRow("BETA") << "8.6 BETA 2" << true;
        QTest::newRow("rc") << "8.6 rc1" << true;
    }
    void wersja_testowa()
    {
        QFETCH(QString, wersja);
        QFETCH(bool, testowa);
        // A changed copy is put in force for this row and the old version is put back at the end.
        // The checks in between leave just the dialog step when they fail, so the restoring is
        // still reached.
        KonfiguracjaMagazynu k = konfiguracja_magazynu();
        const QString stara = k.wersja;
        k.wersja = wersja;
        ustaw_konfiguracje_magazynu(k);
        w_oknie([&](TForm3 *d) {
            // The two boxes take each other's place: box 1 in a release, box 12 in a test version.
            // Box 12 is checked and cannot be changed, whichever of them is shown.
            QCOMPARE(d->CheckBox[1]->isVisible(), !testowa);
            QCOMPARE(d->CheckBox[12]->isVisible(), testowa);
            QVERIFY(d->CheckBox[12]->isChecked() && !d->CheckBox[12]->isEnabled());
        });
        k.wersja = stara;
        ustaw_konfiguracje_magazynu(k);
    }

    void strona_skladni()
    {
        // Written before the dialog is shown, which reads the syntax values then. The key is
        // language, element and part, so 4.3.2 is the third part of element 3 in language 4.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_podswietlenia_skladni, QStringLiteral("4.3.2"),
                                           QStringLiteral("SB")));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_podswietlenia_skladni, QStringLiteral("4.3.0"),
                                           QStringLiteral("clNone")));
        w_oknie([](TForm3 *d) {
            QCOMPARE(d->ListBox1->currentRow(), 0);
            QCOMPARE(d->ListBox2->count(), 12);
            // Changing the language must fill the second list anew; language 5 has a single
            // element.
            d->ListBox1->setCurrentRow(5);
            QCOMPARE(d->ListBox2->count(), 1);
            // The wide item has the three-line hint, a short one none.
            d->ListBox2->setFixedWidth(60);
            // The hint helper the page installed, with its description lines.
            PodpowiedziListy *podpowiedzi = wlacz_podpowiedzi_listy(d->ListBox2);
            // Two line breaks make three lines. The width of 60 is too small for this entry, and
            // that is what brings the hint.
            QCOMPARE(podpowiedzi->podpowiedz_wiersza(0).count(QStringLiteral("\r\n")), 2);
            d->ListBox1->setCurrentRow(4);
            QCOMPARE(d->ListBox2->count(), 14);
            d->ListBox2->setFixedWidth(400);
            // At a width of 400 this entry fits, so there is no hint.
            QCOMPARE(podpowiedzi->podpowiedz_wiersza(12), QString());
            d->ListBox2->setCurrentRow(3);
            // "SB" must check two boxes and leave the two between them clear.
            QVERIFY(d->CheckBox[14]->isChecked() && d->CheckBox[17]->isChecked());
            QVERIFY(!d->CheckBox[15]->isChecked() && !d->CheckBox[16]->isChecked());
            // The "clNone" stored above counts as no colour.
            QCOMPARE(d->ColorBox7->currentText(), QStringLiteral("nieokreślony"));
            d->CheckBox[17]->setChecked(false);
            // The table changes as soon as the box does, before "Zastosuj". With box 17 cleared
            // the "S" goes and the "B" of box 14 stays.
            QCOMPARE(d->tablica[4][3][2], QStringLiteral("B"));
            d->ListBox2->setCurrentRow(4);
            d->CheckBox[14]->setChecked(false);
            // Without a letter left the entry becomes "-" and not an empty text.
            QCOMPARE(d->tablica[4][4][2], QStringLiteral("-"));
            d->Button1->click();
        });
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_podswietlenia_skladni, QStringLiteral("4.3.2")),
                 QStringLiteral("B"));
        // "clNone" is replaced in the store by the form "-", although this colour was not touched
        // in the dialog.
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_podswietlenia_skladni, QStringLiteral("4.3.0")),
                 QStringLiteral("-"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_podswietlenia_skladni, QStringLiteral("4.4.2")),
                 QStringLiteral("-"));
        // The window keeps its own copy of the table for its editors, and it has to get the new
        // value along with the store.
        QCOMPARE(s_.okno->powloka->tablica_kolorow_skladni[4][3][2], QStringLiteral("B"));
    }

    // The "Tekst" element of (X)HTML colours the preview's sample text.
    void podglad()
    {
        w_oknie([](TForm3 *d) {
            QCOMPARE(d->SynEdit1->Text(), tekst_podgladu());
            QVERIFY(d->SynEdit1->isReadOnly());
            d->ListBox1->setCurrentRow(0);
            // Element 8 of language 0 is the one the sample text is drawn with.
            d->ListBox2->setCurrentRow(8);
            d->ColorBox7->setSelected(0x0000FF);
            d->PageControl1->setCurrentWidget(d->TabSheet2);
            // The style number is asked from the first character, so the test does not rest on the
            // lexer's numbering.
            const int styl = d->SynEdit1->StylZnaku(0);
            // 0x0000FF has its red in the low byte, so it must come out as Qt's red and not as
            // blue.
            QCOMPARE(d->SynEdit1->lexer()->color(styl), QColor(Qt::red));
            d->ComboBox2->setCurrentText(QStringLiteral("20"));
            // The preview follows the dialog at once, with no "Zastosuj".
            QCOMPARE(d->SynEdit1->font().pointSize(), 20);
            // Blue and green are full and red is 0, so cyan is expected; with the bytes in the
            // wrong order it would be yellow.
            d->ColorBox1->setSelected(0xFFFF00);
            QCOMPARE(tlo(d->SynEdit1), QColor(0, 0xFF, 0xFF));
        });
    }

    // One column of line numbers, with the settings as a first start leaves them.
    void numery_linii_podgladu()
    {
        w_oknie([](TForm3 *d) {
            // A margin counts when it is of the number type and wider than 0, since a margin of
            // width 0 is not seen.
            int kolumny = 0;
            for (int m = 0; m < d->SynEdit1->margins(); ++m)
                if (d->SynEdit1->marginType(m) == QsciScintilla::NumberMargin && d->SynEdit1->marginWidth(m) > 0)
                    ++kolumny;
            QCOMPARE(kolumny, 1);
            QVERIFY(d->SynEdit1->lines() == 3);
        });
    }

    // A family that two foundries make is listed once, by its name; a name
    // stored with the foundry by an earlier run finds it, and "Zastosuj"
    // stores the family name.
    void lista_czcionek_data()
    {
        // The text put after the family name in the setting: nothing, the foundry added by the
        // helper, or one that the family need not have.
        QTest::addColumn<QString>("przyrostek");
        QTest::newRow("rodzina") << "";
        QTest::newRow("z producentem") << " [Zzzz]";
        QTest::newRow("z nieznanym producentem") << " [urw]";
    }
    void lista_czcionek()
    {
        QFETCH(QString, przyrostek);
        const QString rodzina = czcionka_drugiego_producenta();
        if (rodzina.isEmpty())
            QSKIP("no font file here can be added as a second foundry's");
        // The window from init was opened before the second foundry was added, so it is closed and
        // opened again.
        s_.zamknij();
        s_.otworz(); // the dialog lists the fonts as they are now
        s_.okno->ustawienia.czcionka_edycyjna = rodzina + przyrostek;
        w_oknie([&](TForm3 *d) {
            QStringList pozycje;
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                pozycje << d->ComboBox1->itemText(i);
            // No entry may carry a foundry, whichever family it belongs to.
            for (const QString &p : pozycje)
                QVERIFY2(!p.contains(QStringLiteral(" [")), qPrintable(p));
            QCOMPARE(pozycje.count(rodzina), 1);
            // A set drops repeated names, so equal sizes mean that no name is in the list twice.
            QCOMPARE(QSet<QString>(pozycje.begin(), pozycje.end()).size(), pozycje.size());
            QCOMPARE(d->ComboBox1->currentText(), rodzina);
            d->Button1->click();
        });
        // The suffix is gone from the setting as well, so the old form is replaced by the first
        // "Zastosuj".
        QCOMPARE(s_.okno->ustawienia.czcionka_edycyjna, rodzina);
        QCOMPARE(zapisane("Czcionka edycyjna"), rodzina);
    }

    // Three tabs besides the first: modified with undo history, read-only,
    // zoomed. After "Zastosuj" every editor has every setting and every
    // document is as it was.
    void zastosuj_w_kartach()
    {
        TForm1 &o = *s_.okno;
        // What must stay the same in a document. It is read in the same way before and after, so
        // the two can be compared field by field.
        struct Stan {
            QString tekst;
            bool zmieniony, cofanie, tylko_odczyt;
            int pozycja, od, do_;
            int zakladka;
        };
        // Index 0 is the tab that the window opens with; the loop adds 1 to 3. The tabs stay open
        // through the test, so the pointers can be used again afterwards.
        std::vector<TSynEdit *> edytory{o.aktywny_edytor()};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(otworz_nowa_karte(o));
            edytory.push_back(o.aktywny_edytor());
        }
        edytory[1]->setTextAll(QStringLiteral("<p>pierwszy</p>\r\n<p>drugi</p>"));
        edytory[1]->setSelection(3, 8);
        // The replacement makes the document modified and gives it something to undo. The next
        // line selects again, so that a selection is also there to be kept.
        edytory[1]->setSelText(QStringLiteral("zmiana"));
        edytory[1]->setSelection(2, 6);
        edytory[1]->SetBookMark(3, 2);
        edytory[2]->setTextAll(QStringLiteral("tylko do odczytu"));
        edytory[2]->setReadOnly(true);
        edytory[3]->setTextAll(QStringLiteral("powiększony"));
        // Zoom belongs to the view and not to the document, so it is the one thing here that
        // "Zastosuj" has to undo.
        edytory[3]->zoomIn(4);
        std::vector<Stan> przed;
        for (TSynEdit *e : edytory) {
            int z = 0;
            e->GetBookMark(3, &z);
            przed.push_back({e->Text(), e->Modified(), e->isUndoAvailable(), e->isReadOnly(), e->CaretPos(),
                             e->SelStart(), e->SelEnd(), z});
        }
        // Without this the comparisons below could pass with false on both sides and prove nothing
        // about the undo history.
        QVERIFY(przed[1].zmieniony && przed[1].cofanie);

        w_oknie([](TForm3 *d) {
            d->ComboBox2->setCurrentText(QStringLiteral("14"));
            d->ComboBox3->setCurrentText(QStringLiteral("5"));
            d->ColorBox1->setSelected(0xC0C0C0);
            // These two cleared boxes are checked below as an editor without an edge line and with
            // tabs used for indentation.
            d->CheckBox[26]->setChecked(false);
            d->CheckBox[23]->setChecked(false);
            d->Button1->click();
            QVERIFY(!d->isVisible());
        });
        for (std::size_t i = 0; i < edytory.size(); ++i) {
            TSynEdit *e = edytory[i];
            int z = 0;
            e->GetBookMark(3, &z);
            const Stan po{e->Text(), e->Modified(), e->isUndoAvailable(), e->isReadOnly(), e->CaretPos(),
                          e->SelStart(), e->SelEnd(), z};
            QCOMPARE(po.tekst, przed[i].tekst);
            QCOMPARE(po.zmieniony, przed[i].zmieniony);
            QCOMPARE(po.cofanie, przed[i].cofanie);
            QCOMPARE(po.tylko_odczyt, przed[i].tylko_odczyt);
            QCOMPARE(po.pozycja, przed[i].pozycja);
            QCOMPARE(po.od, przed[i].od);
            QCOMPARE(po.do_, przed[i].do_);
            QCOMPARE(po.zakladka, przed[i].zakladka);
            QCOMPARE(e->font().pointSize(), 14);
            // With a zoom of 4 left over, a size of 14 would be drawn as 18.
            QCOMPARE(int(e->SendScintilla(QsciScintillaBase::SCI_GETZOOM)), 0);
            QCOMPARE(e->tabWidth(), 5);
            QCOMPARE(tlo(e), QColor(0xC0, 0xC0, 0xC0));
            QCOMPARE(e->edgeMode(), QsciScintilla::EdgeNone);
            QVERIFY(e->indentationsUseTabs());
        }
        // The designed editor too: new tabs copy it.
        QCOMPARE(o.SynEdit1->font().pointSize(), 14);
        // The window keeps the size as a number too, and it must agree with the stored text "14".
        QCOMPARE(o.ustawienia.standardowy_rozmiar_czcionki, 14);
        QCOMPARE(zapisane("Rozmiar czcionki edycyjnej"), QStringLiteral("14"));
        // A cleared box is stored as "0".
        QCOMPARE(zapisane("Wyświetlaj prawy margines (zakres wydruku)"), QStringLiteral("0"));
    }

    // Nothing changed: nothing written, no message; the settings still
    // reach the editors (a zoomed one returns to its size).
    void zastosuj_bez_zmian()
    {
        w_oknie([](TForm3 *d) { d->Button1->click(); }); // the store as this dialog writes it
        // Taken after the first "Zastosuj", which may put stored values into the form the dialog
        // writes, such as "-" for "clNone". The second one then has nothing left to change.
        const QByteArray przed = plik_magazynu();
        s_.okno->aktywny_edytor()->zoomIn(3);
        w_oknie([](TForm3 *d) { d->Button1->click(); });
        QCOMPARE(plik_magazynu(), przed);
        QVERIFY(s_.komunikaty->teksty().isEmpty());
        QCOMPARE(int(s_.okno->aktywny_edytor()->SendScintilla(QsciScintillaBase::SCI_GETZOOM)), 0);
    }

    // One changed box writes every value; a yes/no text other than "0"
    // and "1" stays under a clear box.
    void zastosuj_pisze_wszystko()
    {
        // The store is edited behind the window's back: the whole syntax section goes, so its
        // return can come from nothing but the dialog's writing.
        auto magazyn = otworz_ustawienia_rejestru();
        magazyn->remove(QStringLiteral("Podświetlenie składni"));
        magazyn->setValue(QStringLiteral("Kody kolorów w formacie RGB"), QStringLiteral("x"));
        magazyn->sync();
        // Closed before the dialog opens, so that the two do not hold the store at the same time.
        magazyn.reset();
        // The window read its settings when it was opened, so the odd text has to be put there as
        // well.
        s_.okno->ustawienia.kody_kolorow_rgb = QStringLiteral("x");
        w_oknie([](TForm3 *d) {
            QVERIFY(!d->CheckBox[7]->isChecked());
            // Both bars were on, which is "1"; without the quick-edit bar the setting becomes "2".
            d->CheckBox[30]->setChecked(false);
            d->Button1->click();
        });
        QCOMPARE(zapisane("Paski narzędziowe"), QStringLiteral("2"));
        // The box was clear and stays clear, so the text must not be turned into "0".
        QCOMPARE(zapisane("Kody kolorów w formacie RGB"), QStringLiteral("x"));
        // The removed section is complete again: 66 elements with three parts each.
        QCOMPARE(test::wartosci_klucza(klucz_podswietlenia_skladni).size(), 198);
        // isVisibleTo asks whether the bar would show with its window, so the answer does not
        // depend on the window being on screen.
        QVERIFY(s_.okno->ToolBar1->isVisibleTo(s_.okno.get()));
        QVERIFY(!s_.okno->PageControl2->isVisibleTo(s_.okno.get()));
    }

    // The side panel moves to the chosen side only.
    void strona_panelu()
    {
        TForm1 &o = *s_.okno;
        // The panel must not start at the left, or the check for index 0 below would pass without
        // a move.
        QVERIFY(o.Splitter1->indexOf(o.PageControl3) != 0);
        w_oknie([](TForm3 *d) {
            d->CheckBox[28]->setChecked(false);
            d->Button1->click();
        });
        QCOMPARE(o.Splitter1->indexOf(o.PageControl3), 0);
        // The same side applied again: the panel must stay where it is and not change places a
        // second time.
        w_oknie([](TForm3 *d) { d->Button1->click(); });
        QCOMPARE(o.Splitter1->indexOf(o.PageControl3), 0);
        w_oknie([](TForm3 *d) {
            d->CheckBox[28]->setChecked(true);
            d->Button1->click();
        });
        // The right side is the last place in the splitter, however many parts it has.
        QCOMPARE(o.Splitter1->indexOf(o.PageControl3), o.Splitter1->count() - 1);
    }

    // A store that cannot be written: one message, everything in effect,
    // the dialog closed, nothing of the new values stored.
    void zastosuj_z_magazynem_nie_do_zapisu()
    {
        // Locked after init has opened the window, so the dialog's writing is what fails.
        test::zablokuj_magazyn();
        w_oknie([](TForm3 *d) {
            d->ComboBox2->setCurrentText(QStringLiteral("16"));
            d->Button1->click();
            QVERIFY(!d->isVisible());
        });
        // Many values fail to be written, but the list must hold a single message.
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego.")});
        QCOMPARE(s_.okno->aktywny_edytor()->font().pointSize(), 16);
        // The window now works with 16 while the store does not have it, so the new size lasts
        // until the settings are read again.
        QVERIFY(zapisane("Rozmiar czcionki edycyjnej") != QLatin1String("16"));
    }

    // The browser commands: a chosen file that is no program is refused.
    void przegladarki()
    {
        QTemporaryDir katalog;
        const QString program = katalog.filePath(QStringLiteral("przegladarka"));
        const QString tekst = katalog.filePath(QStringLiteral("opis.txt"));
        // Both files get the same contents, so the right to execute, given to one of them below,
        // is what tells them apart.
        for (const QString &p : {program, tekst}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
        }
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QString wybrany;
        platform::ZapytanieOPlik zapytanie;
        // This handler uses local variables by reference, so the former one has to be put back
        // before the test returns.
        auto poprzednia = platform::ustaw_obsluge_wyboru_pliku([&](const platform::ZapytanieOPlik &z) {
            zapytanie = z;
            platform::WyborPliku w;
            w.ok = true;
            w.pliki = QStringList{wybrany};
            return w;
        });
        w_oknie([&](TForm3 *d) {
            wybrany = tekst;
            // The index counts from 0 and the stored names from 1: field 4 is written as browser
            // "5".
            d->wybierz_przegladarke(4);
            QCOMPARE(zapytanie.tytul, QStringLiteral("Lokalizacja przeglądarki"));
            QVERIFY(zapytanie.tylko_programy);
            // After the refusal the field stays empty; the path of the text file must not be left
            // in it.
            QCOMPARE(d->FileNameEdit[4]->text(), QString());
            QCOMPARE(s_.komunikaty->teksty().size(), 1);
            wybrany = program;
            d->wybierz_przegladarke(4);
            QCOMPARE(d->FileNameEdit[4]->text(), program);
            d->FileNameEdit[5]->clear();
            d->Button1->click();
        });
        // Put back before the last two checks, because a failing one would end the test here.
        platform::ustaw_obsluge_wyboru_pliku(poprzednia);
        QCOMPARE(s_.okno->ustawienia.sciezka_przegladarki_5, program);
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_przegladarek, QStringLiteral("5")), program);
    }
};

MARLUNE_TEST_MAIN(TestUstawieniaEdytora)
#include "test_ustawienia_edytora.moc"
