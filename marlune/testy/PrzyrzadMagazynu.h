// For tests of what the settings store keeps in both its forms (the
// settings file and a portable ".ini" beside the program): each test gets a
// fresh store of the form it names and a shown window that read it, with
// its message boxes recorded and its dialogs scripted.
#pragma once

#include "Magazyn.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <komunikat.h>
#include <memory>

namespace test {

struct PrzyrzadMagazynu {
    // The two forms, as the program's version names them.
    static inline const QString rejestrowa = QStringLiteral("8.6");
    static inline const QString przenosna = QStringLiteral("8.6 portable");

    // `plik_przenosny`: the portable form's file of what the tests look at.
    explicit PrzyrzadMagazynu(const QString &plik_przenosny) : plik_przenosny_(plik_przenosny) {}

    std::unique_ptr<QTemporaryDir> katalog;
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty;
    std::unique_ptr<SkryptDialogow> dialogi;

    // A fresh store of the given form, filled by `przygotowanie`, and a
    // window that read it.
    void uruchom(const QString &wersja, const std::function<void()> &przygotowanie = {})
    {
        okno.reset();
        katalog = std::make_unique<QTemporaryDir>();
        przygotuj_srodowisko(*katalog);
        marlune::KonfiguracjaMagazynu k = marlune::konfiguracja_magazynu();
        k.wersja = wersja;
        marlune::ustaw_konfiguracje_magazynu(k);
        if (przygotowanie)
            przygotowanie();
        // The old recorders go first: each puts back what it replaced.
        dialogi.reset();
        komunikaty.reset();
        komunikaty = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi = std::make_unique<SkryptDialogow>();
        okno = std::make_unique<TForm1>();
        okno->show();
    }
    // Window first, then the recorders and the folder.
    void zamknij()
    {
        okno.reset();
        dialogi.reset();
        komunikaty.reset();
        katalog.reset();
    }

    // The settings file of the form in use.
    QString plik_magazynu() const
    {
        if (marlune::magazyn_przenosny())
            return marlune::sciezka_pliku_przenosnego(plik_przenosny_);
        return QDir(marlune::konfiguracja_magazynu().katalog_konfiguracji)
            .filePath(QStringLiteral("Orvo_Software/Marlune.conf"));
    }

private:
    QString plik_przenosny_;
};

} // namespace test
