// Form23, "Wysyłanie na serwer FTP".
// The FTP upload dialog "Wysyłanie na serwer FTP": saved connections (host,
// user, remote folder, port, mode; the password in the system keyring), what
// to send and how, and the progress of a running upload. The upload itself
// runs as a job on a worker thread (publishing/WysylanieFtp.h); while it runs
// the dialog is locked and refuses to close.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TForm1;

namespace marlune {
class ZadanieWysylania;
// The message of a save that wrote the connection but whose password the
// keyring did not keep: it refused it, or gave no answer in time.
QString komunikat_haslo_nie_zapisane(bool bez_odpowiedzi);
}

class TForm23 : public QDialog {
    Q_OBJECT
public:
    explicit TForm23(TForm1 &okno);
    ~TForm23() override;

    QLabel *Label7 = nullptr;         // "Połączenie"
    QComboBox *ComboBox2 = nullptr;   // saved connections
    QLabel *Image1 = nullptr;
    QPushButton *BitBtn1 = nullptr;   // "Nowe"
    QPushButton *BitBtn2 = nullptr;   // "Zapisz"
    QPushButton *BitBtn3 = nullptr;   // "Usuń"
    QLabel *Label8 = nullptr;
    QLineEdit *Edit6 = nullptr;       // connection name
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;       // host
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;       // user
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr;       // password
    QCheckBox *CheckBox5 = nullptr;   // "zapisz hasło"
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox3 = nullptr;   // remote folder
    QLabel *Label9 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;    // port
    QCheckBox *CheckBox2 = nullptr;   // passive mode
    QGroupBox *RadioGroup1 = nullptr; // "Do wysłania"
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;   // look for absolute paths
    QCheckBox *CheckBox1 = nullptr;   // do not ask before replacing
    QCheckBox *CheckBox4 = nullptr;   // close after a flawless upload
    QLabel *Label5 = nullptr;         // progress text
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr;   // "Wyślij"
    QPushButton *Button2 = nullptr;   // "Zamknij"

    // The connection list has been built in this run.
    bool polaczenia_wczytane = false;

    void FormShow();
    // False while a transfer runs (the dialog stays open).
    bool FormClose();
    void ComboBox2Change(QObject *nadawca);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button2Click();
    // The send button (publishing/WysylanieFtp.cpp).
    void Button1Click();

    void zablokuj_kontrolki_ftp();
    void odblokuj_kontrolki_ftp();

    // Prepared by the send button for the job (documents numbered from 1).
    std::array<bool, 51> opuszczony_dokument{};
    int liczba_opuszczonych = 0;
    int karta_powrotu = 0;

    // The running or last job; its end is announced by `wysylanie_zakonczone`.
    bool wysylanie_trwa() const;

    // Hourglass while a job works; "normal cursor" any number of times.
    void kursor_zajety();
    void kursor_zwykly();

signals:
    // A job ended (after its last step on this thread).
    void wysylanie_zakonczone();

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    void reject() override;

private:
    friend class marlune::ZadanieWysylania;
    void zbuduj_liste();
    void ustaw_fokus(bool z_polaczeniem);
    void wyczysc_pola();
    void pokaz(const QString &tekst, unsigned flagi);
    bool zapisz_przed_wysylaniem(const QString &pytanie, void (*zapisz)(TForm1 &, QObject *));
    void uruchom_zadanie(bool wszystkie);

    TForm1 &okno_;
    bool kursor_zajety_ = false;
    bool haslo_nie_zapisane_ = false;
    std::unique_ptr<marlune::ZadanieWysylania> zadanie_;
};

namespace marlune {
// Registers dialog 23 and the upload command.
void zarejestruj_wysylanie_ftp(TForm1 &okno);
}
