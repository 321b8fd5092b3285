// A screen reader's actions reach the program while a modal box waits for
// the user: they arrive through the box's own event loop, one level deeper
// than the command that showed it. The seams answer boxes at once, with no
// loop of their own; a test gives a command "during" a box by running it
// inside a loop of its own, as the box's would.
#pragma once

#include "ProgramTestow.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QDialog>
#include <dialogi.h>
#include <functional>
#include <komunikat.h>

namespace test {

inline void w_petli_okna(const std::function<void()> &akcja)
{
    const int poziom = QThread::currentThread()->loopLevel();
    QEventLoop petla;
    bool glebiej = false;
    QTimer::singleShot(0, &petla, [&] {
        glebiej = QThread::currentThread()->loopLevel() > poziom;
        akcja();
        petla.quit();
    });
    petla.exec();
    QVERIFY(glebiej);
}

// Runs `akcja` inside the loop of every message box shown meanwhile (its
// number, from 1, and the box), then lets the handler set before answer.
class WPetliKomunikatow {
public:
    explicit WPetliKomunikatow(std::function<void(int, const platform::Komunikat &)> akcja)
        : akcja_(std::move(akcja))
    {
        poprzednia_ = platform::ustaw_obsluge_komunikatow([this](const platform::Komunikat &k) {
            const int nr = ++pokazane_;
            w_petli_okna([&] { akcja_(nr, k); });
            return poprzednia_ ? poprzednia_(k) : int(platform::pierwszy_przycisk(k.flagi));
        });
    }
    ~WPetliKomunikatow() { platform::ustaw_obsluge_komunikatow(poprzednia_); }
    WPetliKomunikatow(const WPetliKomunikatow &) = delete;
    WPetliKomunikatow &operator=(const WPetliKomunikatow &) = delete;
    int pokazane() const { return pokazane_; }

private:
    std::function<void(int, const platform::Komunikat &)> akcja_;
    platform::ObslugaKomunikatu poprzednia_;
    int pokazane_ = 0;
};

// The same for every dialog shown through the dialog seam: `akcja` runs in
// its loop, then the handler set before shows and answers it.
class WPetliDialogow {
public:
    explicit WPetliDialogow(std::function<void(QDialog *)> akcja) : akcja_(std::move(akcja))
    {
        poprzednia_ = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            ++pokazane_;
            w_petli_okna([&] { akcja_(d); });
            return poprzednia_ ? poprzednia_(d) : int(QDialog::Rejected);
        });
    }
    ~WPetliDialogow() { platform::ustaw_obsluge_dialogow(poprzednia_); }
    WPetliDialogow(const WPetliDialogow &) = delete;
    WPetliDialogow &operator=(const WPetliDialogow &) = delete;
    int pokazane() const { return pokazane_; }

private:
    std::function<void(QDialog *)> akcja_;
    platform::ObslugaDialogu poprzednia_;
    int pokazane_ = 0;
};

} // namespace test
