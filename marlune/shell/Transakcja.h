// Several values of the settings store changed as one: either every write
// and deletion of a command reaches the store, or none does and the store
// keeps what it held. Commands that store many values at once (the
// settings dialog's apply, the shortcut restore, the user data) use it, so
// a failure never leaves half of their values behind.
#pragma once

#include <QString>
#include <vector>

namespace marlune {

class TransakcjaUstawien {
public:
    void zapisz(const QString &klucz, const QString &nazwa, const QString &wartosc);
    void usun(const QString &klucz, const QString &nazwa);
    // Removes the whole key below the main one: every value and subkey of
    // it (a section of its portable file). Later writes to the key in the
    // same commit land in it again, so a record can be replaced whole.
    void usun_klucz(const QString &klucz);
    int liczba_zmian() const { return int(zmiany_.size()); }

    // Stores every queued change (later changes of one value win). Registry
    // form: one sync of the settings file, then every value read back; a
    // failed sync or a value that does not read back puts back what each
    // value was. Portable form: each INI file replaced whole; a failure
    // puts the files already replaced back. False (errno the reason) when
    // nothing was stored. The queue is empty afterwards.
    bool zatwierdz();

private:
    enum class Rodzaj { zapis, usuniecie, usuniecie_klucza };
    struct Zmiana {
        QString klucz, nazwa, wartosc;
        Rodzaj rodzaj = Rodzaj::zapis;
    };
    bool zatwierdz_w_rejestrze(const std::vector<Zmiana> &zmiany);
    bool zatwierdz_w_plikach(const std::vector<Zmiana> &zmiany);
    std::vector<Zmiana> zmiany_;
};

} // namespace marlune
