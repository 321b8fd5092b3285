// Shared set-up of the start-up, shortcut and shut-down tests: the user's
// folders and the settings store point at temporary folders, a fresh store
// per test.
#pragma once

#include "ProgramTestow.h"

#include "shell/Ustawienia.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace testy_powloki {

// HOME, the XDG folders and TEMP in a folder of the test; call first in
// initTestCase, before anything reads a setting.
inline void przenies_katalogi_uzytkownika(const QTemporaryDir &dom)
{
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dom.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (dom.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (dom.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("TEMP", (dom.path() + QStringLiteral("/tmp")).toUtf8());
    QDir().mkpath(dom.path() + QStringLiteral("/config"));
    QDir().mkpath(dom.path() + QStringLiteral("/tmp"));
}

// An empty settings store of its own; the previous one is left behind.
class CzystyMagazyn {
public:
    explicit CzystyMagazyn(const QString &wersja = QStringLiteral("8.6"))
    {
        marlune::KonfiguracjaMagazynu k;
        k.wersja = wersja;
        k.katalog_programu = katalog_.filePath(QStringLiteral("program"));
        k.katalog_konfiguracji = katalog_.filePath(QStringLiteral("konfiguracja"));
        QDir().mkpath(k.katalog_programu);
        marlune::ustaw_konfiguracje_magazynu(k);
    }
    CzystyMagazyn(const CzystyMagazyn &) = delete;
    CzystyMagazyn &operator=(const CzystyMagazyn &) = delete;

    QString katalog() const { return katalog_.path(); }
    QString katalog_programu() const { return katalog_.filePath(QStringLiteral("program")); }

    // Every stored value of the registry form: "group/name" -> text.
    static QMap<QString, QString> wszystko()
    {
        QMap<QString, QString> wynik;
        auto s = marlune::otworz_ustawienia_rejestru();
        for (const QString &k : s->allKeys())
            wynik.insert(k, s->value(k).toString());
        return wynik;
    }
    // The values of one key, by name.
    static QMap<QString, QString> klucz(const QString &grupa)
    {
        QMap<QString, QString> wynik;
        auto s = marlune::otworz_ustawienia_rejestru();
        s->beginGroup(grupa);
        for (const QString &k : s->childKeys())
            wynik.insert(k, s->value(k).toString());
        return wynik;
    }

private:
    QTemporaryDir katalog_;
};

// A test case's own home for the user's folders, with one empty settings
// store for the whole test case.
struct DomZMagazynem {
    QTemporaryDir dom_;
    std::unique_ptr<CzystyMagazyn> magazyn_;

    // For initTestCase, before anything reads a setting.
    void przygotuj_dom()
    {
        QVERIFY(dom_.isValid());
        przenies_katalogi_uzytkownika(dom_);
        magazyn_ = std::make_unique<CzystyMagazyn>();
    }
};

// A store that cannot be written: its folder would have to be made below a
// plain file.
class NiezapisywalnyMagazyn {
public:
    NiezapisywalnyMagazyn()
    {
        const QString plik = katalog_.filePath(QStringLiteral("plik"));
        QFile f(plik);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        f.close();
        marlune::KonfiguracjaMagazynu k;
        k.wersja = QStringLiteral("8.6");
        k.katalog_programu = katalog_.path();
        k.katalog_konfiguracji = plik + QStringLiteral("/konfiguracja");
        marlune::ustaw_konfiguracje_magazynu(k);
    }

private:
    QTemporaryDir katalog_;
};

} // namespace testy_powloki
