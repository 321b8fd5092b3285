// The FTP upload: the command "Plik" > "Wyślij na serwer FTP", the send
// button's preparation (publishing/Unit23.h) and the job that sends the
// files on a worker thread. The job hands every change of the dialog, the
// cursor, every message and question to the GUI thread and waits for it, so
// the user sees them in order; it never touches a widget itself.
#pragma once

#include "KlientFtp.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class TForm1;
class TForm23;

namespace marlune {

// What a job needs, handed over when it starts.
struct DaneWysylania {
    ftp::Ustawienia ustawienia;
    QString katalog;       // remote folder as typed
    QString separator;     // "" when the folder ends in "/", else "/"
    bool nie_pytaj = false;   // replace without asking
    bool zamknij = true;      // close the dialog after a flawless upload
    bool wszystkie = false;   // every open document, not only the active one
    QStringList pliki;        // full paths, documents left out already dropped
    quint32 liczba_plikow_do_wyslania = 0;
};

// The remote name of a local file: folder, separator, the file name (the
// text after the last "/").
QString zdalna_nazwa(const QString &katalog, const QString &separator, const QString &sciezka);
QString nazwa_pliku_w_komunikacie(const QString &sciezka);
QString tekst_postepu(quint32 wyslane, quint32 do_wyslania);
int wartosc_paska(quint32 wyslane, quint32 do_wyslania);
// The first "src" attribute whose value starts with an absolute local path
// (file://, a drive letter and ":/" or ":\"), as start and end offsets.
std::optional<std::pair<int, int>> sciezka_bezwzgledna(const QString &tekst);

class ZadanieWysylania {
public:
    ZadanieWysylania(TForm23 &dialog, DaneWysylania dane);
    // Aborts a job still running (its transfer ends at curl's next call of
    // the progress callback) and waits for the thread, answering nothing
    // the job asks meanwhile.
    ~ZadanieWysylania();
    ZadanieWysylania(const ZadanieWysylania &) = delete;
    ZadanieWysylania &operator=(const ZadanieWysylania &) = delete;

    void uruchom();
    bool trwa() const { return trwa_.load(); }

private:
    void praca();
    void biezacy_plik();
    void wszystkie_pliki();
    void zatrzymaj_wszystkie();
    // Runs on the GUI thread and waits; nothing once the job is aborted.
    void na_gui(const std::function<void()> &krok);
    int komunikat(const QString &tekst, unsigned flagi);
    void raport();
    void zamknij_po_sukcesie();
    void zakoncz();
    bool pytanie_o_zastapienie(const QString &sciezka);
    void blad_zapisu(const QString &tekst);
    void zglos_blad(const ftp::Odpowiedz &o, const QString &logowanie, const QString &zapis);
    std::optional<ftp::Odpowiedz> pierwsze_polaczenie(const QString &sciezka, const QString &zdalna);

    TForm23 &dialog_;
    DaneWysylania dane_;
    std::unique_ptr<QObject> most_;
    std::unique_ptr<QThread> watek_;
    std::atomic<bool> przerwij_{false};
    std::atomic<bool> trwa_{false};
    std::mutex mutex_;
    std::condition_variable budzik_;

    // Upload state, written only by the job.
    quint32 liczba_wyslanych_plikow = 0;
    quint32 liczba_plikow_do_wyslania = 0;
    bool blad_wysylania = false;
    bool plik_jest_na_serwerze = false;
    bool zapis_wykonany = false;
    bool pokazano_blad = false;
    bool wyslac_po_pytaniu = false;
};

void MenuItem252Click(TForm1 &okno, QObject *nadawca);

} // namespace marlune
