// Confirms the state of one editor's file once its times can vouch for it
// (see zapamietaj_stan in Wewnetrzne.h). Private to the documents subsystem.
#pragma once

#include "Wewnetrzne.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class Dokumenty;
class TSynEdit;

namespace marlune::dokumenty {

struct OdczytStanu;

// A child of the editor whose state it confirms: the file is read on Qt's
// thread pool between two stats, and the state is marked trusted when stat
// and bytes are still those known.
class PotwierdzenieStanu : public QObject {
    Q_OBJECT
public:
    PotwierdzenieStanu(TSynEdit *e, Dokumenty *d);
    ~PotwierdzenieStanu() override;

    bool trwa() const;
    void zaplanuj();

    // Called on the reading's thread right before and right after each of
    // its file steps (the stats, the open, each read), as taken when the
    // reading starts: tests let another program act between them.
    std::function<void(KrokPliku krok)> przed_krokiem, po_kroku;

private:
    StanPliku biezacy() const;
    void czytaj();
    void przeczytany(OdczytStanu &o);

    TSynEdit *e_;
    QPointer<Dokumenty> d_;
    // A child, so that tests can make it fire early (as a coarse timer may).
    QTimer zegar_{this};
    std::shared_ptr<OdczytStanu> odczyt_;
    StanPliku czytany_;
    bool ponownie_ = false;
};

} // namespace marlune::dokumenty
