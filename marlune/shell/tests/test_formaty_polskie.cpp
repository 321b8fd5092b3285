// Qt's dialogs and controls show dates, numbers and sizes in Polish whatever
// the system's locale: the program's start-up makes Polish (Poland) the
// default locale. What follows the user's regional settings (the inserted
// weekday) still does. Each case runs in a child process started under
// LANG=C.UTF-8, set up as the program sets itself up.
#include "ProgramTestow.h"

#include "testy/Magazyn.h"

#include "shell/Aplikacja.h"
#include "shell/Edytor.h"
#include "shell/Uruchamianie.h"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

namespace {

const char *const TRYB_FORMATOW = "--formaty";
const char *const TRYB_DNIA = "--dzien-tygodnia";

// This program again in `tryb`, under the C locale of a system without
// Polish regional settings; its standard output.
QStringList wyjscie_potomka(const char *tryb)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &k : env.keys())
        if (k.startsWith(QLatin1String("LC_")) || k == QLatin1String("LANGUAGE"))
            env.remove(k);
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), marlune::testy::argumenty_potomka({QString::fromLatin1(tryb)}));
    if (!p.waitForFinished(::marlune::testy::limit_ms(120000)) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {QStringLiteral("<potomek nie zakończył się poprawnie>")};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void wypisz(const QString &tekst)
{
    std::fputs(qPrintable(tekst + QLatin1Char('\n')), stdout);
}

} // namespace

class TestFormatyPolskie : public QObject {
    Q_OBJECT

private slots:
    void domyslny_jezyk_polski()
    {
        const QStringList w = wyjscie_potomka(TRYB_FORMATOW);
        QCOMPARE(w.value(0), QStringLiteral("C")); // the system's own locale stays as it is
        QCOMPARE(w.value(1), QStringLiteral("pl_PL"));
        QCOMPARE(w.value(2), QStringLiteral("1,5"));
        QCOMPARE(w.value(3), QStringLiteral("13,95 KiB"));
        QCOMPARE(w.value(4), QStringLiteral("15 gru 2026"));
        // Numbers written into files and code keep the C form.
        QCOMPARE(w.value(5), QStringLiteral("1.5"));
    }

    // "Wstaw" > "Data, czas": the weekday in the system's language.
    void dzien_tygodnia_z_ustawien_systemu()
    {
        const QStringList w = wyjscie_potomka(TRYB_DNIA);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\w+), (\\d\\d\\.\\d\\d\\.\\d{4})$")).match(w.value(0));
        QVERIFY2(m.hasMatch(), qPrintable(w.join(QLatin1Char('|'))));
        const QDate dzien = QDate::fromString(m.captured(2), QStringLiteral("dd.MM.yyyy"));
        QVERIFY(dzien.isValid());
        QCOMPARE(m.captured(1), QLocale::c().dayName(dzien.dayOfWeek()));
    }
};

namespace {

int wejscie_formatow(int argc, char **argv)
{
    const QByteArray tryb = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (tryb == TRYB_FORMATOW) {
        marlune::Aplikacja aplikacja(argc, argv);
        marlune::przygotuj_aplikacje(aplikacja);
        const QLocale l;
        wypisz(QLocale::system().name());
        wypisz(l.name());
        wypisz(l.toString(1.5));
        wypisz(l.formattedDataSize(14285));
        wypisz(l.toString(QDate(2026, 12, 15), QStringLiteral("d MMM yyyy")));
        wypisz(QString::number(1.5));
        return 0;
    }
    if (tryb == TRYB_DNIA) {
        marlune::Aplikacja aplikacja(argc, argv);
        marlune::przygotuj_aplikacje(aplikacja);
        test::Stanowisko s;
        s.przygotuj();
        s.otworz();
        TSynEdit *e = s.okno->aktywny_edytor();
        if (!e)
            return 1;
        e->setTextAll(QString());
        if (!s.okno->uruchom(QStringLiteral("MenuItem143Click")))
            return 1;
        wypisz(e->Text());
        s.zamknij();
        return 0;
    }
    marlune::Aplikacja aplikacja(argc, argv);
    TestFormatyPolskie test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

MARLUNE_TEST_WEJSCIE(wejscie_formatow)

#include "test_formaty_polskie.moc"
