// Shared by the library's tests: the author's site on 127.0.0.1 and a
// stand-in browser that records what it was asked to open.
#pragma once

#include "ProgramTestow.h"

#include "komunikat.h"
#include "orvo_wewn.h"
#include "SerwerTestowy.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>

class SerwerAktualizacji {
public:
    bool uruchom();
    // http://127.0.0.1:port, no trailing "/"
    QByteArray baza() const { return baza_; }
    // Publishes the update file under baza()/katalog/ and returns that root.
    QByteArray opublikuj(const QByteArray &katalog, const QByteArray &tresc);

private:
    QTemporaryDir pliki_;
    test::SerwerTestowy serwer_;
    QByteArray baza_;
};

// Records the pages opened, answers with `wynik`, and notes whether each
// opening ran on the GUI thread.
class Przegladarka {
public:
    Przegladarka();
    ~Przegladarka();
    Przegladarka(const Przegladarka &) = delete;
    Przegladarka &operator=(const Przegladarka &) = delete;

    QStringList otwarte() const;
    bool zawsze_w_watku_gui() const { return w_watku_gui_; }
    std::atomic<bool> wynik{true};

private:
    mutable std::mutex mutex_;
    QStringList otwarte_;
    std::atomic<bool> w_watku_gui_{true};
    orvo::testy::Otwieracz poprzedni_;
};
