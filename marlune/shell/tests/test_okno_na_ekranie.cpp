// The main window on a small screen, as the program's entry shows it: on
// a screen of the given size (the offscreen platform's, from a
// configuration file), at the first start and with a size and place
// stored from a larger screen or from a monitor no longer there, the whole
// window, frame and all, lies on the screen, as large as it was where the
// screen holds it; "Zakończ program" stores that, and the next start shows
// the same. The program runs as a child, in folders of its own.
#include "ProgramTestow.h"

#include "JednaKopiaProgramy.h"
#include "shell/Aplikacja.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The child: the program's entry; once the start-up has run, the window's
// frame and client area and the screen's available area, then "Zakończ
// program".
int start_na_ekranie(int, char **argv)
{
    std::vector<char *> argumenty{argv[0], nullptr};
    int n = 1;
    return marlune::uruchom_program(n, argumenty.data(), [](int &c, char **v) -> std::unique_ptr<QApplication> {
        auto app = std::make_unique<marlune::Aplikacja>(c, v);
        auto *straz = new QTimer(app.get());
        straz->setInterval(10);
        QObject::connect(straz, &QTimer::timeout, straz, [straz] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *okno = qobject_cast<TForm1 *>(w);
                if (!okno || !okno->isVisible() || !okno->powloka || !okno->powloka->uruchamianie_zakonczone)
                    continue;
                straz->stop();
                const QRect r = okno->frameGeometry();
                const QRect e = okno->screen()->availableGeometry();
                std::printf("%d %d %d %d %d %d %d %d %d %d\n", r.x(), r.y(), r.width(), r.height(), okno->width(),
                            okno->height(), e.x(), e.y(), e.width(), e.height());
                std::fflush(stdout);
                okno->uruchom(QStringLiteral("MenuItem361Click"));
                return;
            }
        });
        straz->start();
        return app;
    });
}

struct Widok {
    QRect ramka;
    QSize okno;
    QRect ekran;
};

} // namespace

class TestOknaNaEkranie : public QObject {
    Q_OBJECT

    // One start of the program on the screen `plik_ekranu` describes; on
    // failure, what went wrong with the child and what it printed.
    static QString start(const QTemporaryDir &dom, const QString &plik_ekranu, Widok &w)
    {
        QProcess p;
        QProcessEnvironment s = QProcessEnvironment::systemEnvironment();
        s.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + plik_ekranu);
        s.insert(QStringLiteral("XDG_CONFIG_HOME"), dom.filePath(QStringLiteral("config")));
        s.insert(QStringLiteral("XDG_RUNTIME_DIR"), dom.filePath(QStringLiteral("runtime")));
        p.setProcessEnvironment(s);
        p.start(QCoreApplication::applicationFilePath(), marlune::testy::argumenty_potomka({QStringLiteral("--start")}));
        // It shows the window, reports and ends by itself.
        if (!marlune::testy::czekaj_na_koniec(p))
            return QStringLiteral("the child did not end");
        const QByteArray wyjscie = p.readAllStandardOutput();
        const QString opis = QStringLiteral("exit %1 (%2), printed \"%3\", on its error output \"%4\"")
                                 .arg(p.exitCode())
                                 .arg(p.exitStatus() == QProcess::NormalExit ? "normal" : "crash")
                                 .arg(QString::fromLocal8Bit(wyjscie).trimmed(),
                                      QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return opis;
        const QList<QByteArray> liczby = wyjscie.simplified().split(' ');
        if (liczby.size() != 10)
            return opis;
        int l[10];
        for (int i = 0; i < 10; ++i)
            l[i] = liczby[i].toInt();
        w = {QRect(l[0], l[1], l[2], l[3]), QSize(l[4], l[5]), QRect(l[6], l[7], l[8], l[9])};
        return QString();
    }

private slots:
    void okno_na_ekranie_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QRect>("zapisane"); // left, top, width, height; null: nothing stored
        QTest::addColumn<QPoint>("miejsce"); // where the frame lies; (-1, -1): as far left and up as it goes
        QTest::newRow("800x600, first start") << QSize(800, 600) << QRect() << QPoint(-1, -1);
        QTest::newRow("560x400, first start") << QSize(560, 400) << QRect() << QPoint(-1, -1);
        QTest::newRow("800x600, stored on a 1920x1080 screen")
            << QSize(800, 600) << QRect(500, 300, 1200, 900) << QPoint(-1, -1);
        QTest::newRow("560x400, stored on a monitor no longer there")
            << QSize(560, 400) << QRect(2200, 150, 874, 633) << QPoint(-1, -1);
        // Where the design size fits it stays, centred, or where it was
        // put as far as the screen reaches.
        QTest::newRow("1280x1024, first start") << QSize(1280, 1024) << QRect() << QPoint(203, 195);
        QTest::newRow("1280x1024, stored past its right edge")
            << QSize(1280, 1024) << QRect(1000, 100, 874, 633) << QPoint(1280, 100);
    }
    void okno_na_ekranie()
    {
        QFETCH(QSize, ekran);
        QFETCH(QRect, zapisane);
        QFETCH(QPoint, miejsce);
        QTemporaryDir dom;
        QVERIFY(dom.isValid());
        QVERIFY(QDir().mkpath(dom.filePath(QStringLiteral("runtime"))));
        QFile::setPermissions(dom.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString plik_ekranu = dom.filePath(QStringLiteral("ekran.json"));
        QFile f(plik_ekranu);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"ekran\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2}]}")
                    .arg(ekran.width())
                    .arg(ekran.height())
                    .toUtf8());
        f.close();
        bool zapisano = true;
        w_magazynie(dom.filePath(QStringLiteral("config")), [&] {
            zapisano = zapisz_do_rejestru_Marlune(klucz_glowny, AUTOMATYCZNE_SPRAWDZANIE, QStringLiteral("0"));
            if (zapisane.isNull())
                return;
            for (auto [nazwa, wartosc] : {std::pair{"Window left", zapisane.x()}, {"Window top", zapisane.y()},
                                          {"Window width", zapisane.width()}, {"Window height", zapisane.height()}})
                zapisano = zapisano && zapisz_do_rejestru_Marlune(klucz_glowny, QString::fromLatin1(nazwa),
                                                                  QString::number(wartosc));
        });
        QVERIFY(zapisano);

        Widok pierwszy;
        const QString bez_raportu = start(dom, plik_ekranu, pierwszy);
        QVERIFY2(bez_raportu.isEmpty(), qPrintable(QStringLiteral("no report of the window: ") + bez_raportu));
        QCOMPARE(pierwszy.ekran, QRect(QPoint(0, 0), ekran));
        const QSize brzeg = pierwszy.ramka.size() - pierwszy.okno;
        const QSize chciany = zapisane.isNull() ? QSize(874, 633) : zapisane.size();
        QCOMPARE(pierwszy.okno, chciany.boundedTo(ekran - brzeg));
        QVERIFY2(pierwszy.ekran.contains(pierwszy.ramka),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(pierwszy.ramka.x())
                                .arg(pierwszy.ramka.y())
                                .arg(pierwszy.ramka.width())
                                .arg(pierwszy.ramka.height())));
        if (miejsce == QPoint(-1, -1))
            QCOMPARE(pierwszy.ramka.topLeft(), QPoint(0, 0));
        else
            QCOMPARE(pierwszy.ramka.topLeft(),
                     QPoint(std::min(miejsce.x(), ekran.width() - pierwszy.ramka.width()), miejsce.y()));

        // "Zakończ program" stored what was shown; the next start shows it.
        Widok drugi;
        const QString bez_drugiego = start(dom, plik_ekranu, drugi);
        QVERIFY2(bez_drugiego.isEmpty(),
                 qPrintable(QStringLiteral("no report of the window at the next start: ") + bez_drugiego));
        QCOMPARE(drugi.ramka, pierwszy.ramka);
        QCOMPARE(drugi.okno, pierwszy.okno);
    }
};

namespace {

int wejscie_okna_na_ekranie(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--start") == 0)
        return start_na_ekranie(argc, argv);
    QApplication app(argc, argv);
    TestOknaNaEkranie test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_okna_na_ekranie)

#include "test_okno_na_ekranie.moc"
