// The window manager's close of the main window while "Zakończ program"
// asks about a changed document, as a real X server delivers it: the
// program runs as a child on a private X server (Xvfb) with three changed
// documents, and this test, as a window manager does, sends the main
// window WM_DELETE_WINDOW twice while a question is shown. The program
// must go on: each document asked about once, the answers written to
// disk as they say, the end only after the last answer. A close given
// when no question is shown is the quit command itself.
#include "ProgramTestow.h"

#include "JednaKopiaProgramy.h"
#include "SerwerX.h"
#include "shell/Aplikacja.h"
#include "shell/Polecenia.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"
#include "documents/Dokumenty.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char *const PLIKI[] = {"a.html", "b.html", "c.html"};
const QByteArray ZMIANA = "zmiana ";
// A key no box of the program answers: its arrival at the box tells the
// test that what it sent before has been handled.
constexpr xcb_keycode_t KLAWISZ_ZNACZNIKA = 96; // F12

QByteArray tresc_pliku(const char *nazwa)
{
    return "<meta charset=\"utf-8\">\n<p>" + QByteArray(nazwa) + "</p>\n";
}

// Reports, one line each on standard output: "okno <id>" (the main
// window's X window), "pytanie <id> <text>" at every message box shown,
// "znacznik" when the marker key reaches a box.
class Obserwator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Show) {
            if (auto *pytanie = qobject_cast<QMessageBox *>(obiekt)) {
                std::printf("pytanie %llu %s\n", static_cast<unsigned long long>(pytanie->winId()),
                            pytanie->text().simplified().toUtf8().constData());
                std::fflush(stdout);
            }
        } else if (zdarzenie->type() == QEvent::KeyPress && obiekt->isWindowType()
                   && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_F12) {
            // Told once, as the window gets it, not again as each widget does.
            std::printf("znacznik\n");
            std::fflush(stdout);
        }
        return false;
    }
};

// The child: the program's entry. Once the start-up has run, the three
// files of `folder` are opened and changed, and "Zakończ program" is given
// through its menu item. A line on standard input presses that button of
// the box shown; "?" asks for "wolne".
int program_z_pytaniem(int, char **argv)
{
    const QString folder = QString::fromLocal8Bit(argv[2]);
    std::vector<char *> argumenty{argv[0], nullptr};
    int n = 1;
    return marlune::uruchom_program(n, argumenty.data(), [folder](int &c, char **v) -> std::unique_ptr<QApplication> {
        auto app = std::make_unique<marlune::Aplikacja>(c, v);
        app->installEventFilter(new Obserwator(app.get()));
        auto *wejscie = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, app.get());
        auto bufor = std::make_shared<QByteArray>();
        auto *wolne = new QTimer(app.get());
        wolne->setInterval(10);
        QObject::connect(wolne, &QTimer::timeout, wolne, [wolne] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *okno = qobject_cast<TForm1 *>(w); okno && !okno->polecenia->trwa()) {
                    wolne->stop();
                    std::printf("wolne\n");
                    std::fflush(stdout);
                }
        });
        QObject::connect(wejscie, &QSocketNotifier::activated, wejscie, [wejscie, bufor, wolne] {
            char znaki[256];
            const ssize_t ile = ::read(STDIN_FILENO, znaki, sizeof znaki);
            if (ile <= 0) {
                wejscie->setEnabled(false);
                return;
            }
            bufor->append(znaki, qsizetype(ile));
            for (qsizetype koniec; (koniec = bufor->indexOf('\n')) >= 0;) {
                const QString przycisk = QString::fromUtf8(bufor->left(koniec));
                bufor->remove(0, koniec + 1);
                if (przycisk == QLatin1String("?")) {
                    wolne->start();
                    continue;
                }
                auto *pytanie = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                for (QAbstractButton *b : pytanie ? pytanie->buttons() : QList<QAbstractButton *>())
                    if (b->text() == przycisk)
                        b->click();
            }
        });
        auto *straz = new QTimer(app.get());
        straz->setInterval(10);
        QObject::connect(straz, &QTimer::timeout, straz, [straz, folder] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *okno = qobject_cast<TForm1 *>(w);
                if (!okno || !okno->isVisible() || !okno->powloka || !okno->powloka->uruchamianie_zakonczone)
                    continue;
                straz->stop();
                for (const char *p : PLIKI) {
                    if (otworz_plik_w_karcie(*okno, folder + QLatin1Char('/') + QLatin1String(p))
                        != marlune::WynikOtwarcia::Otwarty)
                        return;
                    okno->aktywny_edytor()->setCaretPos(0);
                    okno->aktywny_edytor()->setSelText(QString::fromLatin1(ZMIANA));
                }
                std::printf("okno %llu\n", static_cast<unsigned long long>(okno->winId()));
                std::fflush(stdout);
                okno->pozycja(QStringLiteral("MenuItem361"))->trigger();
                return;
            }
        });
        straz->start();
        return app;
    });
}

// A client of the X server that sends what a window manager and a keyboard
// would.
class KlientX {
public:
    explicit KlientX(const QByteArray &ekran) : c_(xcb_connect(ekran.constData(), nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        protokoly_ = atom("WM_PROTOCOLS");
        zamkniecie_ = atom("WM_DELETE_WINDOW");
        korzen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~KlientX() { xcb_disconnect(c_); }
    KlientX(const KlientX &) = delete;
    KlientX &operator=(const KlientX &) = delete;

    bool gotowy() const { return !xcb_connection_has_error(c_) && protokoly_ && zamkniecie_; }

    // The window manager's close: the client message it sends when the
    // user presses the window's close button.
    void zamknij(xcb_window_t okno)
    {
        xcb_client_message_event_t z;
        std::memset(&z, 0, sizeof z);
        z.response_type = XCB_CLIENT_MESSAGE;
        z.format = 32;
        z.window = okno;
        z.type = protokoly_;
        z.data.data32[0] = zamkniecie_;
        z.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, okno, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&z));
        xcb_flush(c_);
    }
    void klawisz(xcb_window_t okno, xcb_keycode_t kod)
    {
        for (const uint8_t typ : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t z;
            std::memset(&z, 0, sizeof z);
            z.response_type = typ;
            z.detail = kod;
            z.root = korzen_;
            z.event = okno;
            z.same_screen = 1;
            xcb_send_event(c_, 0, okno, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&z));
        }
        xcb_flush(c_);
    }

private:
    xcb_atom_t atom(const char *nazwa)
    {
        xcb_intern_atom_reply_t *o =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(nazwa)), nazwa), nullptr);
        const xcb_atom_t a = o ? o->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(o);
        return a;
    }

    xcb_connection_t *c_;
    xcb_atom_t protokoly_ = XCB_ATOM_NONE, zamkniecie_ = XCB_ATOM_NONE;
    xcb_window_t korzen_ = XCB_WINDOW_NONE;
};

} // namespace

class TestZamknieciaOkna : public QObject {
    Q_OBJECT

    QProcess x_;
    QByteArray ekran_;
    QProcess program_;

    // The child's next line.
    QString wiersz()
    {
        if (!marlune::testy::czekaj_na_wiersz(program_) || !program_.canReadLine())
            return QString();
        return QString::fromUtf8(program_.readLine()).chopped(1);
    }
    // The next question: its box's window, once its text is the question
    // about `plik`.
    xcb_window_t pytanie(const QString &plik)
    {
        const QString w = wiersz();
        const QString oczekiwany = QStringLiteral("Plik '") + plik + QStringLiteral("' został zmieniony. Czy chcesz go zapisać?");
        if (!w.startsWith(QLatin1String("pytanie ")) || w.section(QLatin1Char(' '), 2) != oczekiwany) {
            qWarning("expected the question about %s, got \"%s\"", qPrintable(plik), qPrintable(w));
            return XCB_WINDOW_NONE;
        }
        return xcb_window_t(w.section(QLatin1Char(' '), 1, 1).toULongLong());
    }

private slots:
    void initTestCase()
    {
        ekran_ = test::uruchom_serwer_x(x_).toLatin1();
        QVERIFY2(!ekran_.isEmpty(), "Xvfb (scripts/setup.sh) did not start");
        // No update check from the child, which reads this store.
        QVERIFY(zapisz_do_rejestru_Marlune(klucz_glowny, AUTOMATYCZNE_SPRAWDZANIE, QStringLiteral("0")));
    }
    void cleanup() { test::zakoncz_proces(program_); }
    void cleanupTestCase() { test::zakoncz_proces(x_); }

    // The answers, one per document in turn ("" ends the row); the close
    // is sent twice during question `w_pytaniu`. After "Anuluj" the close
    // is sent once more, with no question shown: it asks again from the
    // first document, and the second list answers.
    void zamkniecie_w_pytaniu_data()
    {
        QTest::addColumn<QStringList>("odpowiedzi");
        QTest::addColumn<int>("w_pytaniu");
        QTest::addColumn<QStringList>("po_anulowaniu");
        QTest::newRow("w pierwszym pytaniu") << QStringList{"Tak", "Nie", "Tak"} << 0 << QStringList();
        QTest::newRow("w drugim pytaniu") << QStringList{"Tak", "Tak", "Tak"} << 1 << QStringList();
        QTest::newRow("anulowane, potem zamknięcie bez pytania")
            << QStringList{"Anuluj"} << 0 << QStringList{"Nie", "Tak", "Nie"};
    }
    void zamkniecie_w_pytaniu()
    {
        QFETCH(QStringList, odpowiedzi);
        QFETCH(int, w_pytaniu);
        QFETCH(QStringList, po_anulowaniu);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList sciezki;
        for (const char *p : PLIKI) {
            sciezki << folder.filePath(QString::fromLatin1(p));
            QFile f(sciezki.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tresc_pliku(p));
        }
        KlientX x(ekran_);
        QVERIFY2(x.gotowy(), "no connection to the private X server");

        QProcessEnvironment s = QProcessEnvironment::systemEnvironment();
        s.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(ekran_));
        s.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program_.setProcessEnvironment(s);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QCoreApplication::applicationFilePath(),
                       marlune::testy::argumenty_potomka({QStringLiteral("--program"), folder.path()}));
        QVERIFY(program_.waitForStarted());
        const QString okno = wiersz();
        QVERIFY2(okno.startsWith(QLatin1String("okno ")), qPrintable(okno));
        const auto glowne = xcb_window_t(okno.mid(5).toULongLong());

        // Each document asked about once, in turn, whatever the closes.
        auto odpowiadaj = [&](const QStringList &lista, int zamkniecia_w) {
            for (int k = 0; k < lista.size(); ++k) {
                const xcb_window_t pudelko = pytanie(sciezki[k]);
                QVERIFY(pudelko != XCB_WINDOW_NONE);
                if (k == zamkniecia_w) {
                    x.zamknij(glowne);
                    x.zamknij(glowne);
                    x.klawisz(pudelko, KLAWISZ_ZNACZNIKA);
                    // The closes were handled before the key: still here.
                    QCOMPARE(wiersz(), QStringLiteral("znacznik"));
                    QCOMPARE(program_.state(), QProcess::Running);
                }
                program_.write(lista[k].toUtf8() + '\n');
            }
        };
        odpowiadaj(odpowiedzi, w_pytaniu);
        QStringList koncowe = odpowiedzi;
        if (!po_anulowaniu.isEmpty()) {
            // Nothing more is asked, and the program stays.
            program_.write("?\n");
            QCOMPARE(wiersz(), QStringLiteral("wolne"));
            x.zamknij(glowne);
            odpowiadaj(po_anulowaniu, -1);
            koncowe = po_anulowaniu;
        }
        QVERIFY2(marlune::testy::czekaj_na_koniec(program_), "the program did not end after the last answer");
        QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program_.exitCode(), 0);
        QCOMPARE(program_.readAll(), QByteArray());
        for (int k = 0; k < sciezki.size(); ++k) {
            QFile f(sciezki[k]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), (koncowe[k] == QLatin1String("Tak") ? ZMIANA : QByteArray()) + tresc_pliku(PLIKI[k]));
        }
    }
};

namespace {

int wejscie_zamkniecia_okna(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--program") == 0)
        return program_z_pytaniem(argc, argv);
    QApplication app(argc, argv);
    TestZamknieciaOkna test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_zamkniecia_okna)

#include "test_zamkniecie_okna.moc"
