// The multi-clipboard: the snippet list, its pop-up and copy commands and
// the snippet dialog, against the real settings store in both its forms
// (the settings file and the portable "Wstawki.ini"), including a store
// that cannot be written.
#include "ProgramTestow.h"

#include "PrzyrzadMagazynu.h"
#include "Widzety.h"

#include "sessions/Multischowek.h"
#include "sessions/Unit55.h"
#include "publishing/Drukowanie.h"
#include "shell/RejestrOkien.h"
#include "shell/Start.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <ini.h>

using namespace marlune;

namespace {

// The 50 stored values "0" .. "49".
QStringList zapisane()
{
    // Reads every index instead of stopping at the first empty value, so a snippet left behind at
    // a higher key after a deletion breaks the comparison.
    QStringList w;
    for (int i = 0; i < MAKS_WSTAWEK; ++i)
        w << pobierz_z_rejestru_Marlune(klucz_wstawek, QString::number(i));
    return w;
}

// Expected lists are padded to the full length because QCOMPARE also compares sizes: {"a", "c"}
// becomes those two followed by 48 empty strings, which match values that are absent or empty in
// the store.
QStringList z_pustymi(QStringList w)
{
    while (w.size() < MAKS_WSTAWEK)
        w << QString();
    return w;
}

using test::elementy;

} // namespace

// Drives the snippet commands of a real main window and compares two views of the result: the rows
// of the list box and the values read back from the store. The fixture supplies the window, a
// recorder that answers message boxes from a queue, and a hook that runs a script inside a dialog
// while it is shown. A test therefore sets answers and script before it runs a command, since the
// command returns only after its boxes and dialogs are done.
class TestMultischowek : public QObject, private test::PrzyrzadMagazynu {
    Q_OBJECT
public:
    TestMultischowek() : PrzyrzadMagazynu(QStringLiteral("Wstawki.ini")) {}

private:
    // A fresh store of the given form holding `wartosci`, and a window that
    // loaded it.
    void uruchom(const QString &wersja, const QMap<QString, QString> &wartosci = {})
    {
        // The values go in through a callback so that they are stored when the window loads its
        // list. It holds the map by reference, so it must run before this call returns.
        PrzyrzadMagazynu::uruchom(wersja, [&wartosci] {
            for (auto it = wartosci.begin(); it != wartosci.end(); ++it)
                QVERIFY(zapisz_do_rejestru_Marlune(klucz_wstawek, it.key(), it.value()));
        });
    }
    void uruchom_ponownie()
    {
        // The new window is built before the old one is destroyed, so it can show only what the
        // commands had already written, not something saved on the way out.
        okno = std::make_unique<TForm1>();
        okno->show();
    }

    QListWidget *lista() const { return okno->ListBox2; }
    TSynEdit *e() const { return okno->aktywny_edytor(); }
    Multischowek &m() const { return multischowek(*okno); }

    // A press of the mouse on row `wiersz` (-1: below the last item).
    void nacisnij(int wiersz, Qt::MouseButton przycisk = Qt::RightButton)
    {
        // An empty list has no row to measure from, so any point inside it serves. With rows, -1
        // starts from the bottom left corner of the last one and goes 20 pixels further down,
        // where no item lies.
        QPoint p(5, 5);
        if (wiersz >= 0)
            p = lista()->visualItemRect(lista()->item(wiersz)).center();
        else if (lista()->count() > 0)
            p = lista()->visualItemRect(lista()->item(lista()->count() - 1)).bottomLeft() + QPoint(5, 20);
        // Item views take mouse events on their viewport, and visualItemRect gives viewport
        // coordinates, so the events go there and not to the list box itself.
        QTest::mousePress(lista()->viewport(), przycisk, {}, p);
        QTest::mouseRelease(lista()->viewport(), przycisk, {}, p);
    }
    bool wlaczona(const char *nazwa) const { return okno->pozycja(QString::fromLatin1(nazwa))->isEnabled(); }

    // The snippet dialog through its command: the text typed, then OK.
    void nowa_przez_dialog(const QString &tekst)
    {
        dialogi->skrypt = [tekst](QDialog *d) {
            auto *f = qobject_cast<TForm55 *>(d);
            f->Memo1->setPlainText(tekst);
            f->Button2->click();
        };
        okno->uruchom(QStringLiteral("MenuItem686Click"));
        // A script left in place would type this text into the next dialog the test opens.
        dialogi->skrypt = nullptr;
    }

private slots:
    // Qt Test calls this after every data row as well as after every plain test, so each row
    // starts from its own store.
    void cleanup() { zamknij(); }

    // The Part's cases, each in both store forms: what is stored first, what
    // the user does, then the list and the 50 stored values.
    void przypadki_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<QString>("przypadek");
        // Two store forms times eight cases give sixteen rows. The texts are also the keys by
        // which the test picks its branch, so a renamed case must change in both places.
        for (const QString &w : {rejestrowa, przenosna}) {
            const char *forma = w == przenosna ? "Wstawki.ini" : "plik ustawień";
            for (const char *p : {"luka zamyka się", "usunięcie drugiej z trzech", "usuń wszystkie: jedna",
                                  "usuń wszystkie: pytanie", "kopia 1500 znaków", "wielowierszowa",
                                  "znaki spoza BMP", "edycja"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(forma),
                                                                       QString::fromUtf8(p))))
                    << w << QString::fromUtf8(p);
        }
    }

    void przypadki()
    {
        QFETCH(QString, wersja);
        QFETCH(QString, przypadek);
        if (przypadek == QStringLiteral("luka zamyka się")) {
            // Key "2" is missing. Loading joins the rows to a, b, c, and adding d writes the
            // closed list back: "2" becomes c and "3" changes from c to d.
            uruchom(wersja, {{"0", "a"}, {"1", "b"}, {"3", "c"}});
            QCOMPARE(elementy(lista()), (QStringList{"a", "b", "c"}));
            nowa_przez_dialog(QStringLiteral("d"));
            QCOMPARE(elementy(lista()), (QStringList{"a", "b", "c", "d"}));
            QCOMPARE(zapisane(), z_pustymi({"a", "b", "c", "d"}));
        } else if (przypadek == QStringLiteral("usunięcie drugiej z trzech")) {
            uruchom(wersja, {{"0", "a"}, {"1", "b"}, {"2", "c"}});
            nacisnij(1);
            komunikaty->odpowiadaj({platform::IDYES});
            okno->uruchom(QStringLiteral("MenuItem725Click"));
            QCOMPARE(komunikaty->ostatni().tekst, QStringLiteral("Czy na pewno usunąć aktualnie wybraną wstawkę?"));
            QCOMPARE(elementy(lista()), (QStringList{"a", "c"}));
            // The third snippet moves down to key "1" and key "2" is emptied; without that the old
            // value would come back as a second c at the next start.
            QCOMPARE(zapisane(), z_pustymi({"a", "c"}));
        } else if (przypadek == QStringLiteral("usuń wszystkie: jedna")) {
            uruchom(wersja, {{"0", "a"}});
            okno->uruchom(QStringLiteral("MenuItem732Click"));
            // A single snippet goes without a question; the next case shows that two ask first.
            QVERIFY(komunikaty->teksty().isEmpty());
            QCOMPARE(lista()->count(), 0);
            QCOMPARE(zapisane(), z_pustymi({}));
        } else if (przypadek == QStringLiteral("usuń wszystkie: pytanie")) {
            uruchom(wersja, {{"0", "a"}, {"1", "b"}});
            komunikaty->odpowiadaj({platform::IDNO});
            okno->uruchom(QStringLiteral("MenuItem732Click"));
            QCOMPARE(komunikaty->ostatni().tekst, QStringLiteral("Czy na pewno usunąć wszystkie wstawki?"));
            QCOMPARE(lista()->count(), 2);
            komunikaty->odpowiadaj({platform::IDYES});
            okno->uruchom(QStringLiteral("MenuItem732Click"));
            QCOMPARE(lista()->count(), 0);
            QCOMPARE(zapisane(), z_pustymi({}));
        } else if (przypadek == QStringLiteral("kopia 1500 znaków")) {
            uruchom(wersja);
            const QString tekst = QString(1500, QLatin1Char('x'));
            e()->setTextAll(tekst);
            e()->selectAll();
            okno->uruchom(QStringLiteral("MenuItem729Click"));
            QCOMPARE(komunikaty->ostatni().tekst, komunikat_dlugosci_wstawki());
            QCOMPARE(komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONWARNING));
            // The 1500 characters are cut, not refused: the warning is shown and the first 1024
            // are still added and stored.
            QCOMPARE(elementy(lista()), QStringList{tekst.left(1024)});
            QCOMPARE(zapisane().first(), tekst.left(1024));
        } else if (przypadek == QStringLiteral("wielowierszowa")) {
            uruchom(wersja);
            const QString tekst = QStringLiteral("<ul>\r\n  <li>Żółć</li>\r\n</ul>");
            e()->setTextAll(tekst);
            e()->selectAll();
            okno->uruchom(QStringLiteral("MenuItem730Click"));
            QVERIFY(komunikaty->teksty().isEmpty());
            uruchom_ponownie();
            QCOMPARE(elementy(lista()), QStringList{tekst});
            e()->setTextAll(QStringLiteral("ab"));
            // With the caret between a and b, the snippet lands inside the text and not at an end.
            // A single undo then removes it whole, so the paste has to be one step of the editor's
            // history.
            e()->setCaretPos(1);
            nacisnij(0, Qt::LeftButton);
            okno->uruchom(QStringLiteral("MenuItem726Click"));
            QCOMPARE(e()->Text(), QStringLiteral("a") + tekst + QStringLiteral("b"));
            e()->undo();
            QCOMPARE(e()->Text(), QStringLiteral("ab"));
        } else if (przypadek == QStringLiteral("znaki spoza BMP")) {
            // Characters, not bytes or UTF-16 units: the cut keeps a pair whole.
            uruchom(wersja);
            const QString znak = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP
            // 1023 letters, one character of two UTF-16 units and one more letter make 1025
            // characters in 1026 units. The cut to 1024 characters keeps 1025 units; a cut at 1024
            // units would leave half of the pair.
            const QString tekst = QString(1023, QChar(u'ł')) + znak + QStringLiteral("ą");
            e()->setTextAll(tekst);
            e()->selectAll();
            okno->uruchom(QStringLiteral("MenuItem729Click"));
            QCOMPARE(lista()->item(0)->text(), QString(1023, QChar(u'ł')) + znak);
            QCOMPARE(zapisane().first(), QString(1023, QChar(u'ł')) + znak);
        } else if (przypadek == QStringLiteral("edycja")) {
            uruchom(wersja, {{"0", "a"}, {"1", "b\r\nc"}});
            nacisnij(1);
            // Starts at -1 so that the comparison after the command also fails when the script
            // never ran or ended early at one of its own checks.
            int kursor = -1;
            dialogi->skrypt = [&kursor](QDialog *d) {
                auto *f = qobject_cast<TForm55 *>(d);
                QCOMPARE(f->windowTitle(), QStringLiteral("Edytowanie wstawki"));
                // The text box separates lines with "\n" while snippets are kept with "\r\n", so
                // the text is converted on the way in and back again on OK.
                QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("b\nc"));
                kursor = f->Memo1->textCursor().position();
                f->Memo1->setPlainText(QStringLiteral("B\nC"));
                f->Button2->click();
            };
            okno->uruchom(QStringLiteral("MenuItem724Click"));
            QCOMPARE(kursor, 2); // the start of the second line
            QCOMPARE(elementy(lista()), (QStringList{"a", "B\r\nC"}));
            QCOMPARE(zapisane(), z_pustymi({"a", "B\r\nC"}));
        } else {
            // Without this a row whose text matches no branch would pass with nothing tested.
            QFAIL("unknown case");
        }
    }

    // 50 snippets: both copy commands and the new one refuse, nothing added.
    void pelna_lista()
    {
        QMap<QString, QString> w;
        for (int i = 0; i < MAKS_WSTAWEK; ++i)
            w.insert(QString::number(i), QStringLiteral("w%1").arg(i));
        uruchom(rejestrowa, w);
        // Selected text gives the copy commands something to add, so their refusal can come only
        // from the full list.
        e()->setTextAll(QStringLiteral("nowa"));
        e()->selectAll();
        for (const char *h : {"MenuItem686Click", "MenuItem729Click", "MenuItem730Click"}) {
            komunikaty->wyczysc();
            okno->uruchom(QString::fromLatin1(h));
            QCOMPARE(komunikaty->teksty(), QStringList{komunikat_limitu_wstawek()});
            QCOMPARE(komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
        }
        QCOMPARE(dialogi->pokazane, 0);
        QCOMPARE(lista()->count(), MAKS_WSTAWEK);
    }

    // The enabled state after a press, and the commands on no selection.
    void nacisniecia()
    {
        uruchom(rejestrowa);
        nacisnij(-1);
        QVERIFY(!wlaczona("MenuItem726") && !wlaczona("MenuItem724") && !wlaczona("MenuItem725")
                && !wlaczona("MenuItem732"));
        QVERIFY(wlaczona("MenuItem686"));

        uruchom(rejestrowa, {{"0", "a"}, {"1", "b"}});
        nacisnij(0);
        QCOMPARE(m().wybrana(), 0);
        QVERIFY(wlaczona("MenuItem726") && wlaczona("MenuItem724") && wlaczona("MenuItem725"));
        // A press below the rows takes the selection away, and with it the three commands that
        // need a snippet; deleting all stays available as long as the list has rows.
        nacisnij(-1);
        QCOMPARE(m().wybrana(), -1);
        QVERIFY(!wlaczona("MenuItem726") && !wlaczona("MenuItem724") && !wlaczona("MenuItem725"));
        QVERIFY(wlaczona("MenuItem732") && wlaczona("MenuItem686"));

        // From the keyboard with nothing selected: paste, edit and delete do nothing.
        e()->setTextAll(QStringLiteral("x"));
        // The handlers are run by name, past the disabled menu entries, so each must check for a
        // selection itself.
        for (const char *h : {"MenuItem726Click", "MenuItem724Click", "MenuItem725Click"})
            okno->uruchom(QString::fromLatin1(h));
        QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {},
                           lista()->visualItemRect(lista()->item(1)).bottomLeft() + QPoint(5, 40));
        QCOMPARE(e()->Text(), QStringLiteral("x"));
        QVERIFY(komunikaty->teksty().isEmpty());
        QCOMPARE(dialogi->pokazane, 0);
        QCOMPARE(lista()->count(), 2);

        // A double click (its first press selects) pastes; in a read-only
        // document it refuses.
        auto dwuklik = [this](int wiersz) {
            const QPoint p = lista()->visualItemRect(lista()->item(wiersz)).center();
            QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, p);
        };
        dwuklik(1);
        QCOMPARE(e()->Text(), QStringLiteral("bx"));
        e()->setReadOnly(true);
        dwuklik(1);
        QCOMPARE(e()->Text(), QStringLiteral("bx"));
        QCOMPARE(komunikaty->teksty(),
                 QStringList{"Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\"."});
    }

    // The dialog: empty text refused, the 1024-character cap when typing
    // and pasting, "Zamknij" changes nothing.
    void dialog()
    {
        uruchom(przenosna);
        e()->setTextAll(QStringLiteral("zaznaczony"));
        e()->selectAll();
        dialogi->skrypt = [this](QDialog *d) {
            auto *f = qobject_cast<TForm55 *>(d);
            QCOMPARE(f->windowTitle(), QStringLiteral("Nowa wstawka"));
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("zaznaczony"));
            f->Memo1->clear();
            f->Button2->click();
            QCOMPARE(komunikaty->ostatni().tekst, QStringLiteral("Nie podano treści wstawki."));
            QVERIFY(f->isVisible());
            f->Memo1->insertPlainText(QString(1000, QLatin1Char('a')));
            // Only 24 of these 37 characters fit after the first 1000: the paste is cut at 1024,
            // and the line break and the last word fall away with the rest.
            f->Memo1->insertPlainText(QString(30, QChar(u'ż')) + QStringLiteral("\nkoniec"));
            QCOMPARE(f->Memo1->toPlainText(), QString(1000, QLatin1Char('a')) + QString(24, QChar(u'ż')));
            QTest::keyClicks(f->Memo1, QStringLiteral("xyz"));
            QCOMPARE(liczba_znakow(f->Memo1->toPlainText()), 1024);
            f->Button1->click();
        };
        okno->uruchom(QStringLiteral("MenuItem686Click"));
        QCOMPARE(lista()->count(), 0);
        QCOMPARE(zapisane(), z_pustymi({}));
    }

    // A store that cannot be written (its file replaced by a folder of that
    // name): the list stays as the store holds it, the dialog keeps the
    // text, and once the store is back a second OK adds the snippet once.
    void nieudany_zapis_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::newRow("plik ustawień") << rejestrowa;
        QTest::newRow("Wstawki.ini") << przenosna;
    }

    void nieudany_zapis()
    {
        QFETCH(QString, wersja);
        uruchom(wersja, {{"0", "a"}, {"1", "b"}});
        const QString plik = plik_magazynu();
        const QString kopia = plik + QStringLiteral(".kopia");
        QVERIFY(QFile::rename(plik, kopia));
        // A folder under the file's name makes writing fail for every user, while a read-only flag
        // would not stop root.
        QVERIFY(QDir().mkdir(plik));
        // Put back as a new file: a settings file of the same size and time
        // as the one read last is taken as unchanged.
        auto przywroc = [&] {
            QVERIFY(QDir().rmdir(plik));
            QVERIFY(QFile::copy(kopia, plik) && QFile::remove(kopia));
        };

        const QString blad = wersja == przenosna
                                 ? QStringLiteral("Nie można zapisać wstawek do pliku konfiguracyjnego 'Wstawki.ini'.")
                                 : QStringLiteral("Nie można zapisać wstawek do rejestru systemowego.");
        int ok = 0;
        dialogi->skrypt = [&](QDialog *d) {
            auto *f = qobject_cast<TForm55 *>(d);
            f->Memo1->setPlainText(QStringLiteral("c"));
            f->Button2->click();
            QVERIFY(komunikaty->ostatni().tekst.startsWith(blad));
            QCOMPARE(komunikaty->ostatni().wlasciciel, f);
            QVERIFY(f->isVisible());
            QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("c"));
            QCOMPARE(elementy(lista()), (QStringList{"a", "b"}));
            // The store comes back while the dialog is still open, so the second OK repeats the
            // same save with the text that was kept.
            przywroc();
            QCOMPARE(zapisane(), z_pustymi({"a", "b"}));
            f->Button2->click();
            // Read here because the dialog may be gone once the command returns; 0 stays if a
            // check above ended the script.
            ok = f->result();
        };
        okno->uruchom(QStringLiteral("MenuItem686Click"));
        QCOMPARE(ok, int(QDialog::Accepted));
        QCOMPARE(elementy(lista()), (QStringList{"a", "b", "c"}));
        QCOMPARE(zapisane(), z_pustymi({"a", "b", "c"}));

        // Deleting and copying against the failing store change nothing either.
        QVERIFY(QFile::rename(plik, kopia));
        QVERIFY(QDir().mkdir(plik));
        nacisnij(0);
        komunikaty->wyczysc();
        komunikaty->odpowiadaj({platform::IDYES});
        okno->uruchom(QStringLiteral("MenuItem725Click"));
        e()->setTextAll(QStringLiteral("d"));
        e()->selectAll();
        okno->uruchom(QStringLiteral("MenuItem729Click"));
        // Three messages in order: the question before deleting, the failed delete, the failed
        // copy. The list may change only after a write has succeeded, which the unchanged rows
        // below confirm.
        QCOMPARE(komunikaty->teksty().size(), 3);
        QVERIFY(komunikaty->teksty().at(1).startsWith(blad));
        QVERIFY(komunikaty->teksty().at(2).startsWith(blad));
        QCOMPARE(elementy(lista()), (QStringList{"a", "b", "c"}));
        przywroc();
        QCOMPARE(zapisane(), z_pustymi({"a", "b", "c"}));
    }

    // A hand-edited "Wstawki.ini": values that are no hexadecimal text are
    // skipped, values beyond "49" are never read and stay in the file.
    void reczna_edycja()
    {
        uruchom(przenosna);
        // The window goes first, so nothing it does on closing can overwrite the file written by
        // hand below.
        okno.reset();
        QFile f(sciezka_pliku_przenosnego(QStringLiteral("Wstawki.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Key 0 has an odd number of digits and key 1 holds letters that are no hexadecimal
        // digits, so both are passed over and the one good value moves up to the first row.
        f.write("[Wstawki]\n0=3C623\n1=ZZ\n2=" + QByteArray("<i>").toHex().toUpper() + "\n50="
                + QByteArray("x").toHex() + "\n");
        f.close();
        uruchom_ponownie();
        QCOMPARE(elementy(lista()), QStringList{"<i>"});
        okno->uruchom(QStringLiteral("MenuItem732Click"));
        QCOMPARE(lista()->count(), 0);
        platform::PlikIni ini;
        QVERIFY(ini.wczytaj(sciezka_pliku_przenosnego(QStringLiteral("Wstawki.ini"))));
        // Deleting all touches only keys "0" to "49", so key "50" must survive the rewrite with
        // its text untouched.
        QCOMPARE(ini.wartosc(QStringLiteral("Wstawki"), QStringLiteral("50")), QStringLiteral("78"));
    }
};

MARLUNE_TEST_MAIN(TestMultischowek)
#include "test_multischowek.moc"
