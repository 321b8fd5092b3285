// The program's questions as the tests of one command at a time answer
// them: message boxes, the encoding choice, the name dialog and the file
// choosers go through one script, in the order they come. An answer may
// first give commands "during" its question, through a loop of its own as
// a screen reader's action arrives inside the box's loop
// (test::w_petli_okna), or at the question's own level (what the command
// itself would do).
#pragma once

#include "Wspolne.h"

#include "PetlaOkna.h"
#include "documents/Unit43.h"

#include <QLineEdit>
#include <deque>
#include <functional>
#include <vector>

namespace test {

struct Rozmowa {
    enum class Rodzaj { Komunikat, Kodowanie, Nazwa, PlikOtworz, PlikZapisz, Inny };
    struct Pytanie {
        Rodzaj rodzaj;
        QString tekst;   // the message, or the dialog's object name
    };
    struct Odpowiedz {
        Rodzaj rodzaj = Rodzaj::Komunikat;
        int przycisk = platform::IDOK;  // a box's button
        QString tekst;                  // a code page, a file, a name; empty: cancelled
        std::function<void()> w_trakcie;
        bool w_petli = true;            // given through a loop of its own
    };

    std::deque<Odpowiedz> skrypt;
    std::vector<Pytanie> pytania;
    QStringList bledy;  // questions that came other than the script said

    Rozmowa()
    {
        komunikaty_ = platform::ustaw_obsluge_komunikatow([this](const platform::Komunikat &k) {
            const unsigned przyciski = k.flagi & 0xF;
            // A plain message waits for no answer of the script.
            if (przyciski == platform::MB_OK && (skrypt.empty() || skrypt.front().rodzaj != Rodzaj::Komunikat)) {
                pytania.push_back({Rodzaj::Komunikat, k.tekst});
                return int(platform::IDOK);
            }
            const Odpowiedz o = nastepna(Rodzaj::Komunikat, k.tekst);
            if (o.rodzaj != Rodzaj::Komunikat)
                return int(przyciski == platform::MB_YESNOCANCEL ? platform::IDCANCEL : platform::IDNO);
            return o.przycisk;
        });
        dialogi_ = platform::ustaw_obsluge_dialogow([this](QDialog *d) -> int {
            if (auto *f = qobject_cast<TForm13 *>(d)) {
                const Odpowiedz o = nastepna(Rodzaj::Kodowanie, d->objectName());
                if (o.rodzaj != Rodzaj::Kodowanie || o.tekst.isEmpty()) {
                    f->Button2->click();
                    return int(QDialog::Rejected);
                }
                f->ComboBox1->setCurrentText(o.tekst);
                f->Button1->click();
                return int(QDialog::Accepted);
            }
            if (auto *f = qobject_cast<TForm43 *>(d)) {
                const Odpowiedz o = nastepna(Rodzaj::Nazwa, d->objectName());
                f->show();
                if (o.rodzaj != Rodzaj::Nazwa || o.tekst.isEmpty()) {
                    f->Button2->click();
                } else {
                    f->Edit1->setText(o.tekst);
                    f->Button1->click();
                }
                f->hide();
                return f->result();
            }
            nastepna(Rodzaj::Inny, d->objectName());
            return int(QDialog::Rejected);
        });
        pliki_ = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            const Rodzaj r = z.rodzaj == platform::ZapytanieOPlik::Zapisz ? Rodzaj::PlikZapisz : Rodzaj::PlikOtworz;
            const Odpowiedz o = nastepna(r, z.tytul);
            if (o.rodzaj != r || o.tekst.isEmpty())
                return platform::WyborPliku{};
            return platform::WyborPliku{true, {o.tekst}, 1};
        });
    }
    ~Rozmowa()
    {
        platform::ustaw_obsluge_komunikatow(komunikaty_);
        platform::ustaw_obsluge_dialogow(dialogi_);
        platform::ustaw_obsluge_wyboru_pliku(pliki_);
    }
    Rozmowa(const Rozmowa &) = delete;
    Rozmowa &operator=(const Rozmowa &) = delete;

    void odpowiedz(Rodzaj r, int przycisk, const QString &tekst = {}, std::function<void()> w_trakcie = {},
                   bool w_petli = true)
    {
        skrypt.push_back({r, przycisk, tekst, std::move(w_trakcie), w_petli});
    }
    // The questions asked so far of one kind, as they were worded.
    QStringList teksty(Rodzaj r) const
    {
        QStringList w;
        for (const Pytanie &p : pytania)
            if (p.rodzaj == r)
                w << p.tekst;
        return w;
    }

private:
    Odpowiedz nastepna(Rodzaj r, const QString &tekst)
    {
        pytania.push_back({r, tekst});
        if (skrypt.empty() || skrypt.front().rodzaj != r) {
            bledy << QStringLiteral("niespodziewane pytanie: ") + tekst;
            return Odpowiedz{Rodzaj::Inny, 0, {}, {}, true};
        }
        Odpowiedz o = std::move(skrypt.front());
        skrypt.pop_front();
        if (o.w_trakcie) {
            if (o.w_petli)
                w_petli_okna(o.w_trakcie);
            else
                o.w_trakcie();
        }
        return o;
    }

    platform::ObslugaKomunikatu komunikaty_;
    platform::ObslugaDialogu dialogi_;
    platform::ObslugaWyboruPliku pliki_;
};

} // namespace test
