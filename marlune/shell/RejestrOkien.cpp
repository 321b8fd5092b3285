/*
 * Keeps one slot for each dialog number and fills it on demand. zglos_okno stores a factory;
 * formularz runs it when the slot holds no live widget, then applies the common treatment and the
 * queued steps. The registry is itself a named child of the window, which is how rejestr_okien
 * finds it again.
 */
#include "RejestrOkien.h"

#include <QWidget>

#include <utility>

using namespace marlune;

namespace {

RejestrOkien::Poczatek &poczatek_rejestru()
{
    // A local static is built on first use, so it is ready even for a call made during static
    // initialisation.
    static RejestrOkien::Poczatek p;
    return p;
}

} // namespace

RejestrOkien::RejestrOkien(QObject &okno) : QObject(&okno)
{
    setObjectName(QStringLiteral("RejestrOkien"));
    // Parent and name are already set here, so a call to rejestr_okien from inside the callback
    // finds this object instead of making a second one.
    if (const Poczatek &p = poczatek_rejestru())
        p(*this);
}

RejestrOkien::Poczatek RejestrOkien::ustaw_poczatek(Poczatek poczatek)
{
    return std::exchange(poczatek_rejestru(), std::move(poczatek));
}

RejestrOkien &rejestr_okien(QObject &okno)
{
    if (auto *r = okno.findChild<RejestrOkien *>(QStringLiteral("RejestrOkien"), Qt::FindDirectChildrenOnly))
        return *r;
    return *new RejestrOkien(okno);
}

void RejestrOkien::zglos_okno(int numer, FabrykaOkna fabryka, TworzenieOkna kiedy)
{
    Wpis &w = wpisy_.at(std::size_t(numer));
    // A window already made and the queued steps stay as they are; the new factory matters only
    // for a later creation.
    w.fabryka = std::move(fabryka);
    w.kiedy = kiedy;
}

QWidget *RejestrOkien::formularz(int numer)
{
    Wpis &w = wpisy_.at(std::size_t(numer));
    if (!w.okno && w.fabryka) {
        QWidget *nowe = w.fabryka();
        // Stored before the steps run, so a step that asks for the same number gets this window
        // and does not start the factory again.
        w.okno = nowe;
        if (nowe) {
            if (obrobka_)
                obrobka_(numer, nowe);
            // A step may ask for another dialog, which can register more.
            const auto kroki = w.kroki;
            for (const auto &k : kroki)
                k(nowe);
        }
    }
    return w.okno.data();
}

QWidget *RejestrOkien::istniejacy(int numer) const
{
    return wpisy_.at(std::size_t(numer)).okno.data();
}

bool RejestrOkien::zgloszony(int numer) const
{
    return bool(wpisy_.at(std::size_t(numer)).fabryka);
}

bool RejestrOkien::przy_starcie(int numer) const
{
    const Wpis &w = wpisy_.at(std::size_t(numer));
    return w.fabryka && w.kiedy == TworzenieOkna::PrzyStarcie;
}

int RejestrOkien::liczba_zgloszonych() const
{
    int n = 0;
    for (const Wpis &w : wpisy_)
        n += w.fabryka ? 1 : 0;
    return n;
}

int RejestrOkien::liczba_utworzonych() const
{
    int n = 0;
    for (const Wpis &w : wpisy_)
        n += w.okno ? 1 : 0;
    return n;
}

void RejestrOkien::po_utworzeniu(int numer, std::function<void(QWidget *)> krok)
{
    Wpis &w = wpisy_.at(std::size_t(numer));
    if (!w.fabryka && !w.okno)
        return;
    if (w.okno)
        krok(w.okno.data());
    else
        w.kroki.push_back(std::move(krok));
}

void RejestrOkien::ustaw_obrobke(std::function<void(int, QWidget *)> obrobka)
{
    obrobka_ = std::move(obrobka);
}

void RejestrOkien::utworz_przy_starcie(int pomin)
{
    for (int n = 0; n <= NAJWYZSZY_NUMER; ++n)
        if (n != pomin && wpisy_[std::size_t(n)].kiedy == TworzenieOkna::PrzyStarcie)
            formularz(n);
}
