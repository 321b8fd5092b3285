// Shared by the tests of the settings dialogs: a fresh main window over a
// settings store in a temporary folder, and a store that can no longer be
// written.
#pragma once

#include "testy/Magazyn.h"

#include "shell/RejestrOkien.h"
#include "shell/Start.h"
#include "shell/Ustawienia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace test {

// The registry form's file.
inline QString plik_magazynu()
{
    return marlune::otworz_ustawienia_rejestru()->fileName();
}

// The store's file replaced by a folder: every later write fails, reads
// give what this process last saw.
inline void zablokuj_magazyn()
{
    const QString plik = plik_magazynu();
    QFile::remove(plik);
    QVERIFY(QDir().mkpath(plik));
}

inline void odblokuj_magazyn()
{
    const QString plik = plik_magazynu();
    if (QFileInfo(plik).isDir())
        QDir(plik).removeRecursively();
}

// Every value of one key of the store: name -> text.
inline QMap<QString, QString> wartosci_klucza(const QString &klucz)
{
    QMap<QString, QString> wynik;
    auto s = marlune::otworz_ustawienia_rejestru();
    const auto grupa = marlune::grupa_klucza(klucz);
    if (!grupa)
        return wynik;
    if (!grupa->isEmpty())
        s->beginGroup(*grupa);
    for (const QString &k : s->childKeys())
        wynik.insert(k, s->value(k).toString());
    return wynik;
}

} // namespace test
