// Shared by the tests of the documents subsystem: a fresh main window over
// temporary settings, recorded message boxes, scripted file dialogs and
// scripted answers of our own dialogs.
#pragma once

#include "ProgramTestow.h"

#include "documents/Dokumenty.h"
#include "documents/Unit13.h"
#include "documents/Unit27.h"
#include "shell/TabelaUstawien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "Magazyn.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <deque>
#include <dialogi.h>
#include <functional>
#include <komunikat.h>
#include <memory>

namespace test {

inline void ustaw(const char *nazwa, const QString &wartosc)
{
    zapisz_ustawienie(nazwa, wartosc);
}

// A setting of the window that is already made, and of the store.
inline void ustaw(TForm1 &okno, QString marlune::StanUstawien::*pole, const QString &wartosc)
{
    okno.ustawienia.*pole = wartosc;
    const marlune::Ustawienie *u = marlune::znajdz_ustawienie(pole);
    QVERIFY(u);
    ustaw(u->nazwa, wartosc);
}

inline QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<brak pliku>");
    return f.readAll();
}

inline bool zapisz(const QString &sciezka, const QByteArray &bajty)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bajty) == bajty.size();
}

// Answers of the file dialogs, in order; an empty list is a cancelled dialog.
struct OdpowiedziPlikow {
    std::deque<platform::WyborPliku> kolejka;
    std::vector<platform::ZapytanieOPlik> zapytania;
    platform::ObslugaWyboruPliku poprzednia;
    OdpowiedziPlikow()
    {
        poprzednia = platform::ustaw_obsluge_wyboru_pliku([this](const platform::ZapytanieOPlik &z) {
            zapytania.push_back(z);
            if (kolejka.empty())
                return platform::WyborPliku{};
            platform::WyborPliku w = kolejka.front();
            kolejka.pop_front();
            return w;
        });
    }
    ~OdpowiedziPlikow() { platform::ustaw_obsluge_wyboru_pliku(poprzednia); }
    void wybierz(const QStringList &pliki, int indeks_filtra = 1)
    {
        kolejka.push_back({true, pliki, indeks_filtra});
    }
    void anuluj() { kolejka.push_back({}); }
};

// exec() of our dialogs: the encoding choice answers with the queued entry
// ("" closes it with "Zamknij"); the chooser picks the queued type (-1
// closes it).
struct OdpowiedziDialogow {
    std::deque<QString> kodowania;
    std::deque<int> typy;
    int pokazane_kodowania = 0;
    int pokazane_wybory = 0;
    std::vector<QString> inne;
    platform::ObslugaDialogu poprzednia;
    OdpowiedziDialogow()
    {
        poprzednia = platform::ustaw_obsluge_dialogow([this](QDialog *d) {
            if (auto *f = qobject_cast<TForm13 *>(d)) {
                ++pokazane_kodowania;
                const QString k = kodowania.empty() ? QString() : kodowania.front();
                if (!kodowania.empty())
                    kodowania.pop_front();
                if (k.isEmpty()) {
                    f->Button2->click();
                    return int(QDialog::Rejected);
                }
                f->ComboBox1->setCurrentText(k);
                f->Button1->click();
                return int(QDialog::Accepted);
            }
            if (auto *f = qobject_cast<TForm27 *>(d)) {
                ++pokazane_wybory;
                const int t = typy.empty() ? -1 : typy.front();
                if (!typy.empty())
                    typy.pop_front();
                if (t < 0) {
                    f->Button2->click();
                    return int(QDialog::Rejected);
                }
                f->ListView1->setCurrentRow(t);
                f->Button1->click();
                return int(QDialog::Accepted);
            }
            inne.push_back(d->objectName());
            return int(QDialog::Rejected);
        });
    }
    ~OdpowiedziDialogow() { platform::ustaw_obsluge_dialogow(poprzednia); }
};

// What the file tests hold: a folder and a fresh window for each test,
// with a recorder of its messages and stand-ins for its dialogs and file
// choosers; torn down window first.
struct PrzyrzadDokumentow {
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<OdpowiedziDialogow> dialogi_;
    std::unique_ptr<OdpowiedziPlikow> pliki_;

    QString sciezka(const QString &nazwa) const { return katalog_.filePath(nazwa); }
    void wpisz(const QString &tekst) { okno_->aktywny_edytor()->setSelText(tekst); }

    void przygotuj() { przygotuj_srodowisko(katalog_); }
    // Without the window for a test that builds windows of its own.
    void utworz_okno(bool z_oknem = true)
    {
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        dialogi_ = std::make_unique<OdpowiedziDialogow>();
        pliki_ = std::make_unique<OdpowiedziPlikow>();
        if (z_oknem)
            okno_ = std::make_unique<TForm1>();
    }
    void zniszcz_okno()
    {
        okno_.reset();
        pliki_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }
};

inline QString etykieta(TForm1 &okno)
{
    return okno.StatusBar1->tekst(6);
}

inline QString jezyk(TForm1 &okno)
{
    return okno.StatusBar1->tekst(7);
}

inline int aktywna(TForm1 &okno)
{
    return okno.PageControl1->currentIndex();
}

inline QString podpis(TForm1 &okno, int i = -1)
{
    return okno.PageControl1->tabText(i < 0 ? aktywna(okno) : i);
}

// The two tabs a document read in may go to: a new one, or the untouched
// untitled one it takes.
inline void karta_wczytania_data()
{
    QTest::addColumn<bool>("nowa_karta");
    QTest::newRow("nowa karta") << true;
    QTest::newRow("nietknięta karta bez nazwy") << false;
}

} // namespace test
