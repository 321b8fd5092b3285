// "Dane użytkownika": the address check, what OK keeps and stores (both
// values or neither), and what "Zamknij" drops.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "settings/Unit16.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace marlune;

// Drives the dialog through the main window's menu command and checks what reaches the running
// settings and the store. A test hands w_oknie a step that runs while the dialog is shown; what
// has to hold afterwards is read from the window's settings and, past them, from the store itself.
// The init step removes the stored group before it builds the window, so a test starts with both
// texts empty unless it sets them itself.
class TestDaneUzytkownika : public QObject {
    Q_OBJECT
    test::Stanowisko s_;
    std::unique_ptr<test::SkryptDialogow> dialogi_;

    TForm16 *okno_danych() { return qobject_cast<TForm16 *>(rejestr_okien(*s_.okno).formularz(16)); }

    // Shows the dialog from its menu command and runs `krok` in it.
    void w_oknie(const std::function<void(TForm16 *)> &krok)
    {
        // The script has to be in place before the command runs, because the dialog is expected to
        // have been shown by the time uruchom returns. A failed check inside the step ends only
        // the step, not the test around it.
        dialogi_->skrypt = [&](QDialog *d) { krok(qobject_cast<TForm16 *>(d)); };
        QVERIFY(s_.okno->uruchom(QStringLiteral("MenuItem167Click")));
        QCOMPARE(dialogi_->pokazane, 1);
        // Back to zero so that a test can call w_oknie again and still expect exactly one showing.
        dialogi_->pokazane = 0;
    }
    static QString zapisane(const char *nazwa)
    {
        // The names hold Polish letters, as in "Imię i nazwisko", so they are read as UTF-8. An
        // absent value and an empty one both come back as an empty text.
        return pobierz_z_rejestru_Marlune(klucz_danych_uzytkownika, QString::fromUtf8(nazwa));
    }

private slots:
    void initTestCase() { s_.przygotuj(); }
    void init()
    {
        // Repeated here although cleanup does it too: with a folder left in place of the file, the
        // removal below could not be written.
        test::odblokuj_magazyn();
        auto magazyn = otworz_ustawienia_rejestru();
        // Removing a group name in QSettings takes the values under it along, and sync writes that
        // out before the window is built.
        magazyn->remove(QStringLiteral("Dane użytkownika"));
        magazyn->sync();
        s_.otworz();
        dialogi_ = std::make_unique<test::SkryptDialogow>();
    }
    void cleanup()
    {
        dialogi_.reset();
        s_.zamknij();
        test::odblokuj_magazyn();
    }

    // The note above the fields: its three lines, each whole on one line.
    void opis_w_trzech_wierszach()
    {
        w_oknie([](TForm16 *d) {
            const QStringList wiersze = d->Label3->text().split(QLatin1Char('\n'));
            QCOMPARE(wiersze.size(), 3);
            QCOMPARE(wiersze.at(2), QStringLiteral("okien \"Szkielet strony\" i \"Odsyłacz pocztowy\"."));
            // Measured in the label's own font; a line wider than the label's contents could not
            // be shown whole on one line.
            const QFontMetrics miara(d->Label3->font());
            for (const QString &w : wiersze)
                QVERIFY2(miara.horizontalAdvance(w.trimmed()) <= d->Label3->contentsRect().width(), qPrintable(w));
        });
    }

    void adres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("przyjety");
        // Empty is accepted, otherwise both a dot and an at sign are needed, in any order: ".@"
        // passes. A single space is not empty and has neither, so it is refused.
        QTest::newRow("pusty") << "" << true;
        QTest::newRow("zwykły") << "jan@example.com" << true;
        QTest::newRow("kropka i małpa") << ".@" << true;
        QTest::newRow("bez kropki") << "jan@example" << false;
        QTest::newRow("bez małpy") << "jan.example.com" << false;
        QTest::newRow("spacja") << " " << false;
    }
    void adres()
    {
        QFETCH(QString, adres);
        QFETCH(bool, przyjety);
        QCOMPARE(adres_email_przyjety(adres), przyjety);
        w_oknie([&](TForm16 *d) {
            d->Edit1->setText(QStringLiteral("Jan Kowalski"));
            d->Edit2->setText(adres);
            d->Button1->click();
            // An accepted address closes the dialog. A refused one leaves it open, the name
            // untouched and the whole address selected for retyping.
            QCOMPARE(d->isVisible(), !przyjety);
            if (!przyjety) {
                QCOMPARE(s_.komunikaty->teksty(), QStringList{QStringLiteral("Niepoprawny adres e-mail.")});
                QCOMPARE(d->Edit1->text(), QStringLiteral("Jan Kowalski"));
                QCOMPARE(d->Edit2->selectedText(), adres);
            }
        });
        const StanUstawien &u = s_.okno->ustawienia;
        // A refused address holds back the name as well: after "jan@example" both texts are still
        // empty, in the settings and in the store.
        QCOMPARE(u.imie_i_nazwisko, przyjety ? QStringLiteral("Jan Kowalski") : QString());
        QCOMPARE(u.adres_email, przyjety ? adres : QString());
        QCOMPARE(zapisane("Imię i nazwisko"), u.imie_i_nazwisko);
        QCOMPARE(zapisane("Adres e-mail"), u.adres_email);
        if (przyjety)
            QVERIFY(s_.komunikaty->teksty().isEmpty());
    }

    // Empty fields against absent values are no change: nothing is written;
    // a change of the name alone writes both values.
    void zapis_tylko_przy_zmianie()
    {
        w_oknie([](TForm16 *d) { d->Button1->click(); });
        QVERIFY(test::wartosci_klucza(klucz_danych_uzytkownika).isEmpty());

        w_oknie([](TForm16 *d) {
            QCOMPARE(d->Edit1->text(), QString());
            d->Edit1->setText(QStringLiteral("Zażółć Gęślą"));
            d->Button1->click();
        });
        const QMap<QString, QString> zapis = test::wartosci_klucza(klucz_danych_uzytkownika);
        // The count shows that the address was written too, since zapisane alone cannot tell an
        // empty value from a missing one.
        QCOMPARE(zapis.size(), 2);
        QCOMPARE(zapisane("Imię i nazwisko"), QStringLiteral("Zażółć Gęślą"));
        QCOMPARE(zapisane("Adres e-mail"), QString());
    }

    // "Zamknij" drops what was typed; the next showing has the kept texts.
    void zamknij_porzuca()
    {
        // Set in the running settings only, so the empty store at the end shows that neither
        // showing wrote anything.
        s_.okno->ustawienia.imie_i_nazwisko = QStringLiteral("Anna");
        s_.okno->ustawienia.adres_email = QStringLiteral("a@b.pl");
        w_oknie([](TForm16 *d) {
            QCOMPARE(d->Edit1->text(), QStringLiteral("Anna"));
            QCOMPARE(d->Edit1->selectedText(), QStringLiteral("Anna"));
            d->Edit1->setText(QStringLiteral("Inna"));
            // This address would pass the check, so the text is dropped because of the button and
            // not because it was refused.
            d->Edit2->setText(QStringLiteral("x@y.z"));
            d->Button2->click();
        });
        QCOMPARE(s_.okno->ustawienia.imie_i_nazwisko, QStringLiteral("Anna"));
        w_oknie([](TForm16 *d) {
            QCOMPARE(d->Edit1->text(), QStringLiteral("Anna"));
            QCOMPARE(d->Edit2->text(), QStringLiteral("a@b.pl"));
        });
        QVERIFY(test::wartosci_klucza(klucz_danych_uzytkownika).isEmpty());
    }

    // A store that cannot be written: one message, the texts kept for this
    // run, neither value half stored.
    void magazyn_nie_do_zapisu()
    {
        // Has to come before the store is locked, as it must succeed.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_danych_uzytkownika, QStringLiteral("Imię i nazwisko"),
                                           QStringLiteral("Stare")));
        test::zablokuj_magazyn();
        w_oknie([](TForm16 *d) {
            d->Edit1->setText(QStringLiteral("Nowe"));
            d->Edit2->setText(QStringLiteral("n@o.pl"));
            d->Button1->click();
            // The failed write does not keep the dialog open.
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać ustawień programu do rejestru systemowego.")});
        QCOMPARE(s_.okno->ustawienia.imie_i_nazwisko, QStringLiteral("Nowe"));
        // Only the new texts are ruled out, so the check holds whether a read gives the old value
        // or none.
        QVERIFY(zapisane("Imię i nazwisko") != QLatin1String("Nowe"));
        QVERIFY(zapisane("Adres e-mail") != QLatin1String("n@o.pl"));
    }
};

MARLUNE_TEST_MAIN(TestDaneUzytkownika)
#include "test_dane_uzytkownika.moc"
