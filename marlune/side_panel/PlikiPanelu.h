// Plain functions of the side panel's "Pliki" tab: the file masks, the
// listing of a folder, the picture of a mounted volume, the pop-up menu
// for a chosen file and the texts inserted for it. None touches a widget.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace pliki_panelu {

// Pictures of the window's image list the tab uses.
enum Obrazek : int {
    OBRAZEK_ODSYLACZ = 50,
    OBRAZEK_OBRAZEK = 51,
    OBRAZEK_EMBED = 52,
    OBRAZEK_AUDIO = 110,
    OBRAZEK_WIDEO = 111,
    OBRAZEK_FLASH = 112,
    OBRAZEK_DODAJ_ODCZYT = 140,
    OBRAZEK_ARKUSZ = 147,
    OBRAZEK_USUN_ODCZYT = 205,
    OBRAZEK_DYSK = 222,
    OBRAZEK_CD = 223,
    OBRAZEK_SIEC = 224,
    OBRAZEK_RAM = 225,
    OBRAZEK_WYMIENNY = 226,
    OBRAZEK_FOLDER = 227,
    OBRAZEK_FOLDER_OTWARTY = 228,
};

// A filter mask such as "*.xht*;*.htm*": "*" and "?" wildcards, letter case
// ignored. "*.*" and "*" take every name, also one without a dot.
class Maska {
public:
    explicit Maska(const QString &maska = QStringLiteral("*.*"));
    bool pasuje(const QString &nazwa) const;
    const QString &tekst() const { return tekst_; }

private:
    QString tekst_;
    std::vector<QString> wzorce_;   // case-folded
    bool wszystko_ = false;
};

// The names of the regular files of a folder (links to regular files too)
// that match the mask, sorted ignoring letter case. Dot files, folders,
// FIFOs, devices and sockets are left out; nothing is opened but the
// folder. An unreadable folder gives an empty list.
QStringList pliki_folderu(const QString &folder, const Maska &maska);
// The folders (links to folders too) inside a folder, dot folders left
// out, sorted ignoring letter case.
QStringList podfoldery(const QString &folder);

// A mounted volume shown under "Dyski".
struct Wolumin {
    QString punkt_montowania;   // "/", "/media/cd"
    int obrazek = OBRAZEK_DYSK;
};
// The picture of a volume by its file system type, device and mount point:
// CD, network, RAM disk, removable, or fixed (also when unknown).
int obrazek_woluminu(const QString &typ_systemu, const QString &urzadzenie, const QString &punkt);
// "/" first, then the other mounted folders by mount point (the system's
// own ones such as /proc and /sys left out).
std::vector<Wolumin> woluminy();

// The path of `nazwa` inside `folder` (one "/" between them).
QString w_folderze(const QString &folder, const QString &nazwa);

// --- the pop-up menu of a chosen file ------------------------------------
// Upper case by the ASCII rule (other letters stay as they are).
QString wielkie_ascii(const QString &tekst);
// The name ends in one of the extensions (".HTML" ...), compared after
// wielkie_ascii.
bool ma_rozszerzenie(const QString &nazwa, std::initializer_list<const char *> rozszerzenia);
// A kind of document the editor opens ("Otwórz plik" is offered).
bool plik_do_otwarcia(const QString &nazwa);

// Captions of the two insert items: the handlers choose their action by
// them, so both sides take them from here.
namespace podpis {
inline const QString OBRAZEK = QStringLiteral("Wstaw jako obrazek");
inline const QString FLASH = QStringLiteral("Wstaw jako obiekt Flash");
inline const QString ODSYLACZ = QStringLiteral("Wstaw jako odsyłacz");
inline const QString ARKUSZ = QStringLiteral("Wstaw jako zewnętrzny arkusz stylów");
inline const QString SKRYPT = QStringLiteral("Wstaw jako zewnętrzny plik JavaScript");
inline const QString AUDIO_EMBED = QStringLiteral("Wstaw jako audio <embed>");
inline const QString WIDEO_EMBED = QStringLiteral("Wstaw jako wideo <embed>");
inline const QString ARKUSZ_ALTERNATYWNY = QStringLiteral("Wstaw jako alternatywny arkusz stylów");
inline const QString AUDIO_HTML5 = QStringLiteral("Wstaw jako audio <audio>");
inline const QString WIDEO_HTML5 = QStringLiteral("Wstaw jako wideo <video>");
} // namespace podpis

// What the menu offers for a chosen file.
struct MenuPliku {
    bool otworz = false;               // "Otwórz plik"
    QString wstaw1;                    // MenuItem689, empty: hidden
    int obrazek1 = -1;
    QString wstaw2;                    // MenuItem721, empty: hidden
    int obrazek2 = -1;
};
// `html5`: the active document counts as HTML 5 (the audio and video
// elements are offered).
MenuPliku menu_pliku(const QString &nazwa, bool html5);

// --- texts inserted for a file ----------------------------------------------
// `adres` is the address as it goes into the attribute, `zamkniecie` the
// void-tag closer (" /" in XHTML). `kursor` gets the caret's place in the
// text, -1 for after it.
struct Wstawka {
    QString tekst;
    qsizetype kursor = -1;
};
// A picture of that many pixels (0 when its size is unknown).
Wstawka tekst_obrazka(const QString &adres, int szerokosc, int wysokosc, const QString &zamkniecie);
Wstawka tekst_arkusza(const QString &adres, const QString &zamkniecie);
Wstawka tekst_arkusza_alternatywnego(const QString &adres, const QString &zamkniecie);
Wstawka tekst_skryptu(const QString &adres);

} // namespace pliki_panelu
