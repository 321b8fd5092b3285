// Shared by the tests of the editor's subsystems: the settings store in a
// temporary folder (the process itself already runs with private folders),
// settings written before a window is made, and our own modal dialogs
// answered by a script instead of waiting for a user.
#pragma once

#include "ProgramTestow.h"

#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <dialogi.h>
#include <functional>
#include <komunikat.h>
#include <memory>

namespace test {

// Points the settings store (both forms) at a temporary folder.
inline void przygotuj_srodowisko(const QTemporaryDir &katalog)
{
    QVERIFY(katalog.isValid());
    qputenv("XDG_CONFIG_HOME", katalog.filePath(QStringLiteral("config")).toUtf8());
    qputenv("HOME", katalog.path().toUtf8());
    qputenv("TEMP", katalog.path().toUtf8());
    marlune::KonfiguracjaMagazynu k;
    k.katalog_konfiguracji = katalog.filePath(QStringLiteral("config"));
    k.katalog_programu = katalog.filePath(QStringLiteral("program"));
    QDir().mkpath(k.katalog_konfiguracji);
    QDir().mkpath(k.katalog_programu);
    marlune::ustaw_konfiguracje_magazynu(k);
}

// A value of the main key, as the user's earlier run would have left it.
inline void zapisz_ustawienie(const char *nazwa, const QString &wartosc)
{
    QVERIFY(marlune::zapisz_do_rejestru_Marlune(marlune::klucz_glowny, QString::fromUtf8(nazwa),
                                                wartosc));
}

// Our modal dialogs: each exec() runs the script with the dialog shown
// (so its show handler runs) and returns what the dialog ended with.
struct SkryptDialogow {
    std::function<void(QDialog *)> skrypt;
    int pokazane = 0;
    platform::ObslugaDialogu poprzednia;
    SkryptDialogow()
    {
        poprzednia = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            ++pokazane;
            d->setResult(QDialog::Rejected);
            d->show();
            if (skrypt)
                skrypt(d);
            if (d->isVisible())
                d->reject();
            return d->result();
        });
    }
    ~SkryptDialogow() { platform::ustaw_obsluge_dialogow(poprzednia); }
    SkryptDialogow(const SkryptDialogow &) = delete;
    SkryptDialogow &operator=(const SkryptDialogow &) = delete;
};

// The usual test bench: settings in a temporary folder for the whole test
// case, and for each test function a fresh main window with its message
// boxes recorded.
struct Stanowisko {
    QTemporaryDir katalog;
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;

    void przygotuj() { test::przygotuj_srodowisko(katalog); }
    void otworz()
    {
        komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        okno = std::make_unique<TForm1>();
    }
    void zamknij()
    {
        okno.reset();
        komunikaty.reset();
    }
};

// The first file below `katalog` whose bytes hold `tekst`, or "" when none
// does: a secret that must never reach the disk.
inline QString plik_z_tekstem(const QString &katalog, const QByteArray &tekst)
{
    QDirIterator pliki(katalog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (pliki.hasNext()) {
        QFile f(pliki.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(tekst))
            return f.fileName();
    }
    return QString();
}

} // namespace test
