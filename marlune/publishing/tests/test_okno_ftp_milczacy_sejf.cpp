// A keyring that never answers (as one that waits to be unlocked with
// nobody to ask): "Zapisz" with "zapisz hasło" waits a bounded time under
// the busy cursor, then keeps the connection without its password and says
// so; loading such a connection gives an empty password without a message.
#include "ProgramTestow.h"

#include "publishing/PolaczeniaFtp.h"
#include "publishing/SejfHasel.h"
#include "publishing/Unit23.h"
#include "shell/RejestrOkien.h"
#include "Magazyn.h"
#include "SejfTestowy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace marlune;

namespace {

// Owns the Secret Service's name on the private bus, takes every call and
// answers none.
class MilczacySejf : public QDBusVirtualObject {
public:
    int pytania = 0;
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override
    {
        ++pytania;
        return true; // taken, never answered
    }
};

} // namespace

class TestOknoFtpMilczacySejf : public QObject {
    Q_OBJECT

    test::SejfTestowy magistrala_;
    MilczacySejf sejf_;
    test::Stanowisko s_;

    TForm23 *dialog() { return qobject_cast<TForm23 *>(rejestr_okien(*s_.okno).formularz(23)); }

private slots:
    void initTestCase()
    {
        QVERIFY(magistrala_.uruchom_magistrale());
        QDBusConnection polaczenie =
            QDBusConnection::connectToBus(magistrala_.adres(), QStringLiteral("milczacy-sejf"));
        QVERIFY(polaczenie.isConnected());
        QVERIFY(polaczenie.registerVirtualObject(QStringLiteral("/"), &sejf_, QDBusConnection::SubPath));
        QVERIFY(polaczenie.registerService(QStringLiteral("org.freedesktop.secrets")));
        s_.przygotuj();
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("milczacy-sejf"));
        magistrala_.zatrzymaj();
    }

    void init() { s_.otworz(); }
    void cleanup()
    {
        s_.zamknij();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void zapis_bez_odpowiedzi_sejfu()
    {
        TForm23 *d = dialog();
        d->show();
        d->Edit6->setText(QStringLiteral("Serwer"));
        d->Edit1->setText(QStringLiteral("ftp.pl"));
        d->Edit3->setText(QStringLiteral("tajne-haslo-123"));
        d->CheckBox5->setChecked(true);
        // What the cursor is while the save waits.
        Qt::CursorShape kursor = Qt::ArrowCursor;
        QTimer podglad;
        connect(&podglad, &QTimer::timeout, this, [&] {
            if (const QCursor *k = QApplication::overrideCursor())
                kursor = k->shape();
        });
        podglad.start(50);
        d->BitBtn2Click();
        podglad.stop();

        QTRY_VERIFY(sejf_.pytania > 0);
        QCOMPARE(kursor, Qt::WaitCursor);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(s_.komunikaty->teksty(),
                 QStringList{QStringLiteral("Połączenie zostało zapisane, ale hasło nie zostało zapamiętane.\r\n"
                                            "Systemowy magazyn haseł nie odpowiedział w ciągu 5 s (być może "
                                            "czeka na odblokowanie).\r\n"
                                            "Hasła nie zapisano w żadnym innym miejscu.")});
        QCOMPARE(s_.komunikaty->ostatni().flagi, unsigned(platform::MB_OK | platform::MB_ICONWARNING));
        QCOMPARE(*lista_polaczen_ftp(), QStringList{QStringLiteral("Serwer")});
        QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("Serwer"));
        QCOMPARE(d->Edit1->text(), QStringLiteral("ftp.pl"));
        QCOMPARE(d->Edit3->text(), QStringLiteral("tajne-haslo-123"));
        QVERIFY(d->isEnabled() && d->BitBtn2->isEnabled());
        // Nowhere on disk.
        QCOMPARE(test::plik_z_tekstem(s_.katalog.path(), "tajne-haslo-123"), QString());

        // Chosen again, it loads without its password and without a message.
        s_.komunikaty->wyczysc();
        d->ComboBox2Change(d->ComboBox2);
        QCOMPARE(d->Edit1->text(), QStringLiteral("ftp.pl"));
        QCOMPARE(d->Edit3->text(), QString());
        QCOMPARE(s_.komunikaty->teksty(), QStringList());
    }

    void warstwa_sejfu_bez_odpowiedzi()
    {
        QCOMPARE(zapisz_haslo_w_sejfie(QStringLiteral("FTP x"), QStringLiteral("hasło")), StanSejfu::BezOdpowiedzi);
        QCOMPARE(odczytaj_z_sejfu(QStringLiteral("FTP x")).stan, StanSejfu::BezOdpowiedzi);
        QVERIFY(!usun_z_sejfu(QStringLiteral("FTP x")));
    }
};

MARLUNE_TEST_MAIN(TestOknoFtpMilczacySejf)
#include "test_okno_ftp_milczacy_sejf.moc"
