// The upload dialog's saved connections: the list, loading, new, save
// (with its checks, the replace question, rename and letter case), delete,
// the remembered connection, passwords in a private Secret Service; and the
// upload command that opens the dialog.
#include "ProgramTestow.h"

#include "publishing/PolaczeniaFtp.h"
#include "publishing/SejfHasel.h"
#include "publishing/SzyfrHasla.h"
#include "publishing/Unit23.h"
#include "shell/RejestrOkien.h"
#include "SejfTestowy.h"
#include "Wspolne.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace marlune;
using platform::IDNO;
using platform::IDYES;

// Each test fills the dialog and calls its button handlers directly, then compares three places
// that must agree: the list in the form, the stored settings and the password in the Secret
// Service. BitBtn1Click empties the form for a new connection, BitBtn2Click saves, BitBtn3Click
// deletes and Button2Click closes.
class TestOknoFtp : public QObject {
    Q_OBJECT

    test::SejfTestowy sejf_;
    // Declared after the Secret Service, so it is destroyed before it: the window never outlives
    // the service it may ask.
    test::Stanowisko s_;
    // A pointer, so that init can give each test a fresh directory; the previous one is removed
    // when the new one takes its place.
    std::unique_ptr<QTemporaryDir> katalog_;

    // Gives null if the form registered under 23 is of another type.
    TForm23 *dialog() { return qobject_cast<TForm23 *>(rejestr_okien(*s_.okno).formularz(23)); }

    // Returns the names in the order the box shows them, so a comparison also catches duplicates
    // and a wrong order.
    QStringList lista(TForm23 *d)
    {
        QStringList l;
        for (int i = 0; i < d->ComboBox2->count(); ++i)
            l << d->ComboBox2->itemText(i);
        return l;
    }

    // The port 2121, the folder "/www" and the cleared CheckBox2 differ from what an empty form
    // shows (21, "/" and checked), so a loading that does nothing cannot pass for a correct one.
    // By default there is no password and none is to be stored.
    void wypelnij(TForm23 *d, const QString &nazwa, const QString &host, const QString &haslo = {},
                  bool zapisz_haslo = false)
    {
        d->Edit6->setText(nazwa);
        d->Edit1->setText(host);
        d->Edit2->setText(QStringLiteral("jan"));
        d->Edit3->setText(haslo);
        d->CheckBox5->setChecked(zapisz_haslo);
        d->ComboBox3->setCurrentText(QStringLiteral("/www"));
        d->SpinEdit1->setValue(2121);
        d->CheckBox2->setChecked(false);
    }

    void wybierz(TForm23 *d, const QString &nazwa)
    {
        // The search is exact, letter case included; a name not in the list gives -1, which clears
        // the choice.
        d->ComboBox2->setCurrentIndex(d->ComboBox2->findText(nazwa));
        // Called by hand, because choosing the entry that is already current changes no index and
        // sends no signal. zapis_bez_hasla_zostawia_wpisane relies on this to load the same
        // connection again.
        d->ComboBox2Change(d->ComboBox2);
    }

private slots:
    // Started once for the whole class, so what one test stores in it stays there until it is
    // deleted.
    void initTestCase() { QVERIFY(sejf_.uruchom()); }

    void init()
    {
        // The new directory is prepared before the window opens, so no settings are read before
        // their place is set up.
        katalog_ = std::make_unique<QTemporaryDir>();
        test::przygotuj_srodowisko(*katalog_);
        s_.otworz();
    }

    void cleanup()
    {
        // The window goes first, so nothing it does on closing can bring back a connection deleted
        // below.
        s_.zamknij();
        // The loop runs over its own copy of the list, so deleting does not disturb it; if the
        // list cannot be read, it counts as empty.
        for (const QString &n : lista_polaczen_ftp().value_or(QStringList{}))
            usun_polaczenie_ftp(n);
        ustaw_konfiguracje_magazynu({});
    }

    // These are the values of a form with no connection chosen. Deleting is disabled, as there is
    // nothing to delete, and the focus waits in the name field.
    void pierwsze_pokazanie_bez_polaczen()
    {
        TForm23 *d = dialog();
        d->show();
        QCOMPARE(d->ComboBox2->count(), 0);
        QVERIFY(!d->BitBtn3->isEnabled());
        QCOMPARE(d->focusWidget(), d->Edit6);
        QCOMPARE(d->Label5->text(), QStringLiteral("Postęp wysyłania plików"));
        QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("/"));
        QCOMPARE(d->SpinEdit1->value(), 21);
        QVERIFY(d->CheckBox2->isChecked() && d->CheckBox3->isChecked() && d->CheckBox4->isChecked());
        QVERIFY(!d->CheckBox1->isChecked() && !d->CheckBox5->isChecked());
        QCOMPARE(d->Edit3->echoMode(), QLineEdit::Password);
    }

    void zapamietane_polaczenie_data()
    {
        QTest::addColumn<QString>("ustawione");
        QTest::addColumn<QString>("wybrane");
        QTest::newRow("na liście") << QStringLiteral("Drugi") << QStringLiteral("Drugi");
        // The remembered name has to match exactly. Saving is different: there, names that differ
        // only in letter case are one connection.
        QTest::newRow("inna wielkość liter") << QStringLiteral("drugi") << QString();
        QTest::newRow("brak na liście") << QStringLiteral("Trzeci") << QString();
    }

    void zapamietane_polaczenie()
    {
        QFETCH(QString, ustawione);
        QFETCH(QString, wybrane);
        PolaczenieFtp p;
        p.host = QStringLiteral("pierwszy.pl");
        QVERIFY(zapisz_polaczenie_ftp(QStringLiteral("Pierwszy"), p));
        p.host = QStringLiteral("drugi.pl");
        QVERIFY(zapisz_polaczenie_ftp(QStringLiteral("Drugi"), p));
        // Only "Drugi" gets a password, so finding it in the field shows that it was looked up
        // under the name of the chosen connection.
        QVERIFY(zapisz_w_sejfie(nazwa_klucza_ftp(QStringLiteral("Drugi")), QStringLiteral("tajne hasło")));
        // Written before the dialog is shown, because the remembered choice is taken up on
        // showing.
        test::zapisz_ustawienie("Ustawione połączenie FTP", ustawione);
        TForm23 *d = dialog();
        d->show();
        // Without a match nothing is chosen: the dialog does not fall back to the first entry, and
        // the host and password stay empty.
        QCOMPARE(d->ComboBox2->currentText(), wybrane);
        QCOMPARE(d->Edit1->text(), wybrane.isEmpty() ? QString() : QStringLiteral("drugi.pl"));
        QCOMPARE(d->Edit3->text(), wybrane.isEmpty() ? QString() : QStringLiteral("tajne hasło"));
        QCOMPARE(d->BitBtn3->isEnabled(), !wybrane.isEmpty());
        // Closing remembers what is chosen, an empty choice too.
        d->BitBtn1Click();
        // Emptying the choice first matters: closing must overwrite the name stored above with an
        // empty one, not leave "Drugi" in place.
        d->Button2Click();
        QVERIFY(!d->isVisible());
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz_glowny, ustawione_polaczenie_ftp), QString());
    }

    void sprawdzanie_przy_zapisie_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QStringList>("komunikaty");
        QTest::addColumn<bool>("zapisane");
        // Blanks alone count as no name, just as they count as no host and no password in the next
        // rows. A refused save gives one message and stores nothing.
        QTest::newRow("same odstępy") << QStringLiteral("   ") << QStringLiteral("h") << QString()
                                      << QStringList{QStringLiteral("Nie podano nazwy połączenia.")} << false;
        QTest::newRow("bez hosta") << QStringLiteral("A") << QStringLiteral(" ") << QString()
                                   << QStringList{QStringLiteral("Nie podano nazwy hosta.")} << false;
        QTest::newRow("bez hasła") << QStringLiteral("A") << QStringLiteral("h") << QStringLiteral("  ")
                                   << QStringList{QStringLiteral("Nie podano hasła.")} << false;
        // This is a warning, not a refusal: the connection is stored all the same. The limit lies
        // between the next two rows, 7 characters with the warning and 8 without.
        const QString krotkie = QStringLiteral("Ustawianie krótkich haseł nie jest bezpieczne.\r\n"
                                               "Zalecana jest zmiana hasła na posiadające minimum 8 znaków.");
        QTest::newRow("7 znaków") << QStringLiteral("A") << QStringLiteral("h") << QStringLiteral("1234567")
                                  << QStringList{krotkie} << true;
        QTest::newRow("8 znaków") << QStringLiteral("A") << QStringLiteral("h") << QStringLiteral("12345678")
                                  << QStringList{} << true;
        QTest::newRow("podkreślenie") << QStringLiteral("a_b") << QStringLiteral("h") << QStringLiteral("12345678")
                                      << QStringList{QStringLiteral("Nazwa połączenia nie może zawierać znaku '_'.")}
                                      << false;
        // Letters outside ASCII are allowed in a name; it must also work as part of the key in the
        // Secret Service.
        QTest::newRow("polska litera") << QStringLiteral("źródło") << QStringLiteral("h")
                                       << QStringLiteral("12345678") << QStringList{} << true;
    }

    void sprawdzanie_przy_zapisie()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, host);
        QFETCH(QString, haslo);
        QFETCH(QStringList, komunikaty);
        QFETCH(bool, zapisane);
        TForm23 *d = dialog();
        d->show();
        // The password is to be stored in every row, since its checks belong to that choice:
        // zastapienie_innego saves with the box cleared and an empty password, and hears nothing
        // about it.
        wypelnij(d, nazwa, host, haslo, true);
        d->BitBtn2Click();
        QCOMPARE(s_.komunikaty->teksty(), komunikaty);
        // Counts what was really stored, not what the form shows.
        QCOMPARE(lista_polaczen_ftp()->size(), zapisane ? 1 : 0);
        if (zapisane) {
            QCOMPARE(d->ComboBox2->currentText(), nazwa);
            QCOMPARE(odczytaj_z_sejfu(nazwa_klucza_ftp(nazwa)).haslo, haslo);
        }
    }

    void zapis_i_wczytanie_z_haslem()
    {
        TForm23 *d = dialog();
        d->show();
        // The password as typed, blanks included.
        wypelnij(d, QStringLiteral("  Mój serwer "), QStringLiteral(" ftp.pl "), QStringLiteral(" hasło 123 "),
                 true);
        d->BitBtn2Click();
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
        QCOMPARE(lista(d), QStringList{QStringLiteral("Mój serwer")});
        // The key is written out in full here, so a change in how nazwa_klucza_ftp builds it,
        // which would lose stored passwords, is noticed.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Mój serwer")).haslo, QStringLiteral(" hasło 123 "));
        const QString klucz = klucz_polaczenia_ftp(QStringLiteral("Mój serwer"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz, QStringLiteral("Nazwa hosta")), QStringLiteral("ftp.pl"));
        // S1 to S5 are where older settings keep the pieces of a password; a newly saved one must
        // leave nothing there.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(pobierz_z_rejestru_Marlune(klucz, QStringLiteral("S%1").arg(i)), QString());
        // The form is emptied before the connection is chosen, so the values checked afterwards
        // come from storage and not from what was typed.
        d->BitBtn1Click();
        QCOMPARE(d->Edit1->text(), QString());
        QCOMPARE(d->Edit3->text(), QString());
        QVERIFY(!d->BitBtn3->isEnabled());
        wybierz(d, QStringLiteral("Mój serwer"));
        QCOMPARE(d->Edit3->text(), QStringLiteral(" hasło 123 "));
        QCOMPARE(d->SpinEdit1->value(), 2121);
        QVERIFY(!d->CheckBox2->isChecked());
        QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("/www"));
    }

    void zapis_bez_hasla_zostawia_wpisane()
    {
        TForm23 *d = dialog();
        d->show();
        wypelnij(d, QStringLiteral("Bez"), QStringLiteral("h"), QStringLiteral("wpisane"), true);
        d->BitBtn2Click();
        // The second save must do two things: remove the password stored by the first one and
        // leave the newly typed one in the field, so that it can still be used.
        d->CheckBox5->setChecked(false);
        d->Edit3->setText(QStringLiteral("inne wpisane"));
        d->BitBtn2Click();
        QCOMPARE(d->Edit3->text(), QStringLiteral("inne wpisane"));
        // Not stored any more: choosing the connection again empties the field.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Bez")).stan, StanSejfu::Brak);
        wybierz(d, QStringLiteral("Bez"));
        QCOMPARE(d->Edit3->text(), QString());
    }

    void zmiana_nazwy_przenosi_polaczenie()
    {
        TForm23 *d = dialog();
        d->show();
        wypelnij(d, QStringLiteral("Stara"), QStringLiteral("h"), QStringLiteral("12345678"), true);
        d->BitBtn2Click();
        // The saved connection is still the chosen one, so saving under another name renames it.
        // After BitBtn1Click the same step would make a second connection.
        d->Edit6->setText(QStringLiteral("Nowa"));
        d->BitBtn2Click();
        QCOMPARE(lista(d), QStringList{QStringLiteral("Nowa")});
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("Nowa")});
        // The password moves with the name: nothing may be left under the old key.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Stara")).stan, StanSejfu::Brak);
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Nowa")).haslo, QStringLiteral("12345678"));
        // Only the letter case: the same connection, one spelling left.
        d->Edit6->setText(QStringLiteral("NOWA"));
        d->BitBtn2Click();
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
        QCOMPARE(lista(d), QStringList{QStringLiteral("NOWA")});
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("NOWA")});
        // The keys in the Secret Service do tell letter case apart, so the old spelling has to be
        // deleted even though the list treats both as one connection.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Nowa")).stan, StanSejfu::Brak);
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP NOWA")).haslo, QStringLiteral("12345678"));
    }

    void zastapienie_innego_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("tak") << int(IDYES);
        QTest::newRow("nie") << int(IDNO);
    }

    void zastapienie_innego()
    {
        QFETCH(int, odpowiedz);
        TForm23 *d = dialog();
        d->show();
        wypelnij(d, QStringLiteral("Serwer"), QStringLiteral("stary.pl"), QStringLiteral("12345678"), true);
        d->BitBtn2Click();
        // The form now describes a new connection, so the same name in other letters belongs to
        // someone else and calls for a question. In zmiana_nazwy_przenosi_polaczenie the chosen
        // connection itself changes its spelling, and no question is asked.
        d->BitBtn1Click();
        wypelnij(d, QStringLiteral("SERWER"), QStringLiteral("nowy.pl"));
        // The answer is queued before the save, which asks its question while the handler runs.
        s_.komunikaty->odpowiadaj({odpowiedz});
        d->BitBtn2Click();
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Już istnieje połączenie o nazwie 'Serwer'.\r\nCzy chcesz je zastąpić?")});
        if (odpowiedz == IDYES) {
            QCOMPARE(lista(d), QStringList{QStringLiteral("SERWER")});
            QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("SERWER")});
            QCOMPARE(wczytaj_polaczenie_ftp(QStringLiteral("SERWER")).host, QStringLiteral("nowy.pl"));
            // The replacing connection has no password, so the old one must go and not be taken
            // over.
            QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Serwer")).stan, StanSejfu::Brak);
        } else {
            // After a refusal the old host is still stored, and the focus goes to the name field
            // so that another name can be typed.
            QCOMPARE(lista(d), QStringList{QStringLiteral("Serwer")});
            QCOMPARE(wczytaj_polaczenie_ftp(QStringLiteral("Serwer")).host, QStringLiteral("stary.pl"));
            QCOMPARE(d->focusWidget(), d->Edit6);
        }
    }

    void usuwanie()
    {
        TForm23 *d = dialog();
        d->show();
        wypelnij(d, QStringLiteral("Do usunięcia"), QStringLiteral("h"), QStringLiteral("12345678"), true);
        d->BitBtn2Click();
        // The answers are used in order: the first deletion is refused and the second accepted.
        s_.komunikaty->odpowiadaj({IDNO, IDYES});
        d->BitBtn3Click();
        // The refused deletion has to leave the list as it was; otherwise the second call would
        // have nothing to delete.
        QCOMPARE(lista(d).size(), 1);
        d->BitBtn3Click();
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList(2, QStringLiteral("Czy na pewno usunąć aktualne połączenie FTP?")));
        QCOMPARE(lista(d), QStringList());
        QCOMPARE(*lista_polaczen_ftp(), QStringList());
        // The password is deleted with the connection, and the form returns to its empty values.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Do usunięcia")).stan, StanSejfu::Brak);
        QCOMPARE(d->Edit1->text(), QString());
        QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("/"));
        QVERIFY(!d->BitBtn3->isEnabled());
    }

    void stare_haslo_przechodzi_do_sejfu()
    {
        // The old form of a connection is built by hand: the host and the five pieces of the
        // password in the settings, with nothing in the Secret Service.
        const QString klucz = klucz_polaczenia_ftp(QStringLiteral("Dawne"));
        QVERIFY(zapisz_do_rejestru_Marlune(klucz, QStringLiteral("Nazwa hosta"), QStringLiteral("h")));
        const auto k = kawalki_hasla(QStringLiteral("dawne hasło"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(zapisz_do_rejestru_Marlune(klucz, QStringLiteral("S%1").arg(i + 1), k[i]));
        TForm23 *d = dialog();
        d->show();
        wybierz(d, QStringLiteral("Dawne"));
        QCOMPARE(d->Edit3->text(), QStringLiteral("dawne hasło"));
        // Merely choosing the connection moves the password, without a save: it is put together
        // from the pieces, stored under the usual key and cleared from the settings. S2 is checked
        // below for all the pieces.
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP Dawne")).haslo, QStringLiteral("dawne hasło"));
        QCOMPARE(pobierz_z_rejestru_Marlune(klucz, QStringLiteral("S2")), QString());
    }

    void polecenie_wymaga_zapisanego_pliku_data()
    {
        QTest::addColumn<bool>("zapisany");
        QTest::addColumn<int>("pokazane");
        QTest::newRow("zapisany") << true << 1;
        QTest::newRow("zmieniony, bez zapisu") << false << 0;
    }

    void polecenie_wymaga_zapisanego_pliku()
    {
        QFETCH(bool, zapisany);
        QFETCH(int, pokazane);
        // The document gets a directory of its own, apart from the one the settings use.
        QTemporaryDir pliki;
        test::otworz_dokument(*s_.okno, pliki, QStringLiteral("a.html"), "<meta charset=\"utf-8\">");
        // Sets the modified mark without changing the text, which is enough for the command to
        // treat the document as unsaved.
        if (!zapisany)
            s_.okno->aktywny_edytor()->UstawZmodyfikowany();
        test::SkryptDialogow skrypt;
        // Answers the question asked for the modified document; in the other row no question comes
        // and the answer is left over.
        s_.komunikaty->odpowiadaj({IDNO});
        // True is expected in both rows, so a declined question does not count as a failure to run
        // the command.
        QVERIFY(s_.okno->uruchom(QStringLiteral("MenuItem252Click")));
        // Declining to save must also keep the upload dialog from opening, since the file on disk
        // is older than the document.
        QCOMPARE(skrypt.pokazane, pokazane);
        QCOMPARE(s_.komunikaty->teksty().size(), zapisany ? 0 : 1);
    }
};

MARLUNE_TEST_MAIN(TestOknoFtp)
#include "test_okno_ftp.moc"
