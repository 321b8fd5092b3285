// The link, anchor, badge, frameset, marquee and media dialogs of "Wstaw":
// their state, one object per main window, the commands that open them and
// the entries through which the side panel's Files tab opens them with a
// file.
#pragma once

#include <QObject>
#include <QString>

class TForm1;
class TForm6;
class TForm10;
class TForm11;
class TForm12;
class TForm17;
class TForm20;
class TForm21;
class TForm44;
class TForm47;
class TForm48;
class QWidget;

class KreatoryOdsylaczy : public QObject {
    Q_OBJECT
public:
    explicit KreatoryOdsylaczy(TForm1 &okno);

    TForm1 &okno;

    // True while the Files tab shows a dialog with a file it put there;
    // the dialog's FormShow keeps that file and clears the flag.
    bool wywolanie_z_panelu_plikow = false;
    // The full path the Files tab hands to the Flash dialog.
    QString plik_z_panelu_plikow;
    // The last address made from a chosen file.
    QString sciezka_wzgledna;

    // The messenger of the badge dialog's current opening and the
    // identifier last left in the dialog for each (for the run only).
    QString nazwa_komunikatora;
    QString numer_gg, identyfikator_tlen, numer_icq, identyfikator_skype, identyfikator_spik;
    QString *identyfikator(int usluga);

    // The dialogs, made on first use and kept for the run.
    TForm6 *Form6();
    TForm10 *Form10();
    TForm11 *Form11();
    TForm12 *Form12();
    TForm17 *Form17();
    TForm20 *Form20();
    TForm21 *Form21();
    TForm44 *Form44();
    TForm47 *Form47();
    TForm48 *Form48();
};

KreatoryOdsylaczy &kreatory_odsylaczy(TForm1 &okno);

// Asks, from the dialog `rodzic`, before a "target" attribute goes into a
// document whose standard may forbid it; with the warning setting off the
// answer is Yes unasked. The answer stays in okno.odpowiedz_komunikatu;
// true for Yes.
bool atrybut_target_dozwolony(TForm1 &okno, QWidget *rodzic);

// Registers the commands and the dialogs.
void zarejestruj_wizards_links(TForm1 &okno);

// --- the commands (handlers of their menu items and buttons) -----------------
void MenuItem15Click(TForm1 &okno);   // "Odsyłacz" > "zwykły"
void MenuItem60Click(TForm1 &okno);   // "Odsyłacz" > "pocztowy"
void MenuItem286Click(TForm1 &okno);  // "Etykieta"
void otworz_status_komunikatora(TForm1 &okno, int usluga); // MenuItem268Click .. MenuItem272Click
void MenuItem273Click(TForm1 &okno);  // "Ramka" > "Nowa definicja ramek"
void MenuItem489Click(TForm1 &okno);  // "Animacja marquee"
void MenuItem214Click(TForm1 &okno);  // "Obiekt multimedialny Flash"
void MenuItem232Click(TForm1 &okno);  // "Audio, wideo <embed>"
void MenuItem496Click(TForm1 &okno);  // "Wideo <video>"
void MenuItem495Click(TForm1 &okno);  // "Audio <audio>"

// --- entries of the Files tab ---------------------------------------------------
// The caller has made its checks and computed the address (see
// adres_wybranego_pliku). Each entry raises wywolanie_z_panelu_plikow,
// shows the dialog with the file in its field, clears the flag when the
// dialog has returned (also when it was not shown) and gives the editor
// the focus.

// The link dialog with `adres` as its address.
void otworz_odsylacz_z_adresem(TForm1 &okno, const QString &adres);
// The Flash dialog with the file's full path, after the embed question
// where the document needs it; the dialog turns the path into an address
// with its own warnings.
void otworz_flash_z_plikiem(TForm1 &okno, const QString &plik);
// The media-player dialog with `adres`, its file dialog on the audio or
// the video entry, after the embed question where the document needs it.
void otworz_odtwarzacz_z_adresem(TForm1 &okno, const QString &adres, bool wideo);
// The HTML 5 video or audio dialog with `adres` as its primary file.
void otworz_element_html5_z_adresem(TForm1 &okno, const QString &adres, bool wideo);
