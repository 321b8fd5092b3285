// Shared by the tests of the script commands: editor states written with
// markers, document kinds, and the real checkers (node, php) run on what
// the commands generate.
#pragma once

#include "ProgramTestow.h"

#include "Magazyn.h"
#include "StanEdytora.h"
#include "shell/Unit1.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>

// The document kind as the documents subsystem sets it.
inline void ustaw_jezyk(TForm1 &okno, const QString &rodzaj, int xhtml, const QString &jezyk)
{
    okno.rodzaj_dokumentu = rodzaj;
    okno.tryb_xhtml = xhtml;
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: ") + jezyk);
}

// The "professional" brace layout on ("1") or off ("0").
inline void nawiasy(const char *wartosc)
{
    test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych",
                            QString::fromLatin1(wartosc));
}

inline const QString READ_ONLY =
    QStringLiteral("Zablokowane, ponieważ plik ma ustawiony atrybut \"tylko do odczytu\".");

// Runs a checker on `tekst` written to a file of the folder; its exit code
// and everything it printed.
struct Wynik {
    int kod = -1;
    QString wyjscie;
};
inline Wynik uruchom(const QString &program, const QStringList &argumenty,
                     const QByteArray &wejscie = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    if (!p.waitForStarted(::marlune::testy::limit_ms(10000)))
        return {-1, QStringLiteral("nie uruchomiono ") + program};
    if (!wejscie.isEmpty())
        p.write(wejscie);
    p.closeWriteChannel();
    if (!p.waitForFinished(::marlune::testy::limit_ms(30000))) {
        p.kill();
        p.waitForFinished(::marlune::testy::limit_ms(2000));
        return {-1, QStringLiteral("przekroczono czas")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

inline QString zapisz_plik(const QTemporaryDir &katalog, const QString &nazwa, const QString &tekst)
{
    const QString sciezka = katalog.filePath(nazwa);
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(tekst.toUtf8());
    return sciezka;
}

// `php -l` on a PHP text; empty when it passes, else what php said.
inline QString blad_php(const QTemporaryDir &katalog, const QString &kod)
{
    const QString plik = zapisz_plik(katalog, QStringLiteral("sprawdz.php"), kod);
    const Wynik w = uruchom(QStringLiteral("php"), {QStringLiteral("-l"), plik});
    return w.kod == 0 ? QString() : w.wyjscie + QStringLiteral("\n") + kod;
}

// `node --check` on a JavaScript text; empty when it passes.
inline QString blad_js(const QTemporaryDir &katalog, const QString &kod)
{
    const QString plik = zapisz_plik(katalog, QStringLiteral("sprawdz.js"), kod);
    const Wynik w = uruchom(QStringLiteral("node"), {QStringLiteral("--check"), plik});
    return w.kod == 0 ? QString() : w.wyjscie + QStringLiteral("\n") + kod;
}

// Runs a command whose dialog `skrypt` fills in; how many dialogs it showed.
template <class D>
int z_oknem(TForm1 &okno, const char *obsluga, std::function<void(D *)> skrypt)
{
    test::SkryptDialogow d;
    d.skrypt = [&](QDialog *dialog) {
        auto *dd = qobject_cast<D *>(dialog);
        QVERIFY(dd);
        skrypt(dd);
    };
    [&] { QVERIFY(okno.uruchom(QString::fromLatin1(obsluga))); }();
    return d.pokazane;
}
