// Without a reachable keyring (no session bus at all) a password is never
// stored elsewhere: the save says so, keeps the connection and the typed
// password, and loading gives an empty password without a message.
#include "ProgramTestow.h"

#include "publishing/PolaczeniaFtp.h"
#include "publishing/SejfHasel.h"
#include "publishing/Unit23.h"
#include "shell/RejestrOkien.h"
#include "Magazyn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace marlune;

class TestOknoFtpBezSejfu : public QObject {
    Q_OBJECT

    test::Stanowisko s_;

private slots:
    void initTestCase()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marlune-brak-magistrali");
        qunsetenv("XDG_CURRENT_DESKTOP");
        s_.przygotuj();
    }

    void init() { s_.otworz(); }
    void cleanup() { s_.zamknij(); }

    void warstwa_sejfu_odmawia()
    {
        QVERIFY(!zapisz_w_sejfie(QStringLiteral("FTP x"), QStringLiteral("hasło")));
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP x")).stan, StanSejfu::Blad);
    }

    void zapis_hasla_bez_sejfu()
    {
        auto *d = qobject_cast<TForm23 *>(rejestr_okien(*s_.okno).formularz(23));
        d->show();
        d->Edit6->setText(QStringLiteral("Serwer"));
        d->Edit1->setText(QStringLiteral("ftp.pl"));
        d->Edit3->setText(QStringLiteral("tajne-haslo-123"));
        d->CheckBox5->setChecked(true);
        d->BitBtn2Click();
        // The message says what failed: only the password was not kept.
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Połączenie zostało zapisane, ale hasło nie zostało zapamiętane.\r\n"
                                            "Systemowy magazyn haseł nie przyjął hasła.\r\n"
                                            "Hasła nie zapisano w żadnym innym miejscu.")});
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONWARNING));
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("Serwer")});
        QCOMPARE(d->Edit3->text(), QStringLiteral("tajne-haslo-123"));
        // Nowhere on disk.
        QCOMPARE(test::plik_z_tekstem(s_.katalog.path(), "tajne-haslo-123"), QString());
        s_.komunikaty->wyczysc();
        d->ComboBox2Change(d->ComboBox2);
        QCOMPARE(d->Edit3->text(), QString());
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
    }
};

MARLUNE_TEST_MAIN(TestOknoFtpBezSejfu)
#include "test_okno_ftp_bez_sejfu.moc"
